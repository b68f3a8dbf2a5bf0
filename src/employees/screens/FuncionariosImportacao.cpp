// "Importar": an employee of another payroll system, chosen in its list.
#include "Funcionarios.h"

#include "data/Dados.h"
#include "data/RotinasDialogos.h"
#include "data/Sessao.h"
#include "employees/ImportaOutroSistema.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

// Imports the row that is current in CDS_OutFunc when the selection screen closes. The user
// confirms it by name, and the text in the result's recusa is the only outcome reported here, so
// an import without refusal ends without a message.
void TFR_Funcionarios::BitBtn28Click()
{
    if (!DMDados)
        return;
    // The import is handed CDS_Funcionarios itself, so a row still in edit or insert must be
    // settled first.
    if (editando()) {
        ShowMessage(QString::fromUtf8("Salve ou cancele as alterações do funcionário antes de importar."));
        return;
    }
    // Only mrCancel stops here; any other way of closing goes on, which is why the list is tested
    // next for being open and having a row.
    if (openScreen(QStringLiteral("TFR_ImpOutros"), this) == mrCancel)
        return;
    ClientDataSet &outros = *OutroSistema(*DMDados).CDS_OutFunc;
    if (!outros.active() || outros.isEmpty())
        return;
    if (!ConfirmaSimNao(QString::fromUtf8("Confirma Importação - ") +
                            outros.fieldByName(QStringLiteral("FU_NOME")).asString().trimmed(),
                        QStringLiteral("Importar Dados")))
        return;
    const Sessao &s = sessao();
    const ResultadoImportacao r =
        ImportaLinhaOutroSistema(*DMDados, *DMDados->CDS_Funcionarios, outros, CidadeImportacao(DMDados->TOLV.connection(), LeArquivoImportacao()),
                                 s.DataHoje.isValid() ? s.DataHoje : QDate::currentDate());
    if (!r.recusa.isEmpty())
        ShowMessage(r.recusa);
}

} // namespace zuzaz
