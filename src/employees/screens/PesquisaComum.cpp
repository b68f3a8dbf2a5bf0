#include "PesquisaComum.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QValidator>

namespace zuzaz {

void AbreConsulta(ClientDataSet &dataSet, const ConsultaPesquisa &consulta)
{
    dataSet.close();
    dataSet.setCommandText(consulta.sql);
    for (auto it = consulta.params.cbegin(); it != consulta.params.cend(); ++it)
        dataSet.paramByName(it.key()).setValue(it.value());
    dataSet.open();
}

void AplicaFiltro(ClientDataSet &dataSet, const QString &filtro)
{
    dataSet.setFiltered(false);
    dataSet.setFilter(filtro);
    dataSet.setFiltered(true);
}

namespace {

// Turns what is typed to upper case before the edit takes it, so the text changes once.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

void DigitaMaiusculas(QLineEdit *edit)
{
    edit->setValidator(new Maiusculas(edit));
}

int abrePesqFuncao(QWidget *parent, const char *aba, const std::function<void(QDialog &)> &depois)
{
    return openScreen(
        QStringLiteral("TFR_PesqFuncao"), parent,
        [aba](QDialog &d) {
            auto *pages = d.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
            if (!pages)
                return;
            for (int i = pages->count() - 1; i >= 0; --i) {
                QWidget *page = pages->widget(i);
                const bool fica = page->objectName() == QString::fromLatin1(aba);
                setPageVisible(pages, page, fica);
                if (fica)
                    pages->setCurrentWidget(page);
            }
        },
        [depois](QDialog &d, int resultado) {
            if (resultado != mrCancel)
                depois(d);
        });
}

} // namespace zuzaz
