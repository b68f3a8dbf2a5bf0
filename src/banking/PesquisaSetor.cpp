#include "PesquisaSetor.h"

#include "employees/PesqFuncao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QTabWidget>

namespace zuzaz {

QString EscolheSetor(QWidget *parent)
{
    QString setor;
    openScreen(
        QStringLiteral("TFR_PesqFuncao"), parent,
        [](QDialog &d) {
            auto *pesq = qobject_cast<TFR_PesqFuncao *>(&d);
            if (!pesq)
                return;
            QTabWidget *paginas = pesq->PageControl1;
            paginas->setTabVisible(paginas->indexOf(pesq->TabFuncao), false);
            paginas->setTabVisible(paginas->indexOf(pesq->TabLotes), false);
            paginas->setCurrentWidget(pesq->TabSetor);
        },
        [&setor](QDialog &d, int resultado) {
            auto *pesq = qobject_cast<TFR_PesqFuncao *>(&d);
            if (resultado == mrCancel || !pesq)
                return;
            ClientDataSet &setores = *pesq->Setores_CDS;
            if (setores.active() && !setores.isEmpty())
                setor = setores.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
        });
    return setor;
}

} // namespace zuzaz
