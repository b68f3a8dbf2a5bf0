#include "PesquisaSetor.h"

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
            // The look-up belongs to the employee registry: its parts are found by name.
            auto *paginas = d.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
            if (!paginas)
                return;
            paginas->setTabVisible(paginas->indexOf(d.findChild<QWidget *>(QStringLiteral("TabFuncao"))), false);
            paginas->setTabVisible(paginas->indexOf(d.findChild<QWidget *>(QStringLiteral("TabLotes"))), false);
            paginas->setCurrentWidget(d.findChild<QWidget *>(QStringLiteral("TabSetor")));
        },
        [&setor](QDialog &d, int resultado) {
            auto *pesq = d.findChild<ClientDataSet *>(QStringLiteral("Setores_CDS"));
            if (resultado == mrCancel || !pesq)
                return;
            ClientDataSet &setores = *pesq;
            if (setores.active() && !setores.isEmpty())
                setor = setores.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
        });
    return setor;
}

} // namespace zuzaz
