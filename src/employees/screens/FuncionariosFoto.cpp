// The employee's photo on the record: attach a picture file, enlarge it, clear it.
#include "Funcionarios.h"

#include "data/Dados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFileDialog>

namespace zuzaz {

namespace {

Field &localFoto()
{
    return DMDados->CDS_Funcionarios->fieldByName(QStringLiteral("LOCAL_FOTO"));
}

} // namespace

void TFR_Funcionarios::BtFotoClick()
{
    if (!DMDados || !DMDados->CDS_Funcionarios->active() || DMDados->CDS_Funcionarios->isEmpty())
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    // "Ampliar": a photo on file.
    if (!localFoto().asString().trimmed().isEmpty()) {
        openScreen(QStringLiteral("TFR_FotoFunc"), this);
        return;
    }
    // "Anexar Foto". A cancelled choice leaves the row in edit for the bar's save or cancel.
    if (!editando())
        func.edit();
    const QString arquivo =
        escolheFoto ? escolheFoto()
                    : QFileDialog::getOpenFileName(this, QString::fromUtf8("Foto do Funcionário"), QString(),
                                                   QStringLiteral("Imagens (*.jpg *.jpeg *.bmp *.png)"));
    if (arquivo.isEmpty())
        return;
    localFoto().setAsString(arquivo);
    func.post();
    func.applyUpdates(0);
    mostraFoto();
    openScreen(QStringLiteral("TFR_FotoFunc"), this);
}

void TFR_Funcionarios::LimpFotoClick()
{
    if (!DMDados || !DMDados->CDS_Funcionarios->active() || DMDados->CDS_Funcionarios->isEmpty())
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    // While the clerk edits the record the photo goes with the record's own save: saving
    // here would write his other changes without their checks.
    if (editando()) {
        localFoto().clear();
        return;
    }
    func.edit();
    localFoto().clear();
    func.post();
    func.applyUpdates(0);
    mostraFoto();
}

} // namespace zuzaz
