#include "EscolheFuncionario.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

bool EscolheFuncionario(QWidget *pai, int filtro)
{
    if (!DMDados)
        return false;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
        func.open();
    }
    const int resultado = openScreen(QStringLiteral("TFR_PesquisaFunc"), pai, [filtro](QDialog &d) {
        if (auto *f = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            f->setItemIndex(filtro);
    });
    return resultado != mrCancel && func.active() && !func.isEmpty();
}

} // namespace zuzaz
