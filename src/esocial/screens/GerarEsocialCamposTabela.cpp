#include "GerarEsocialCamposTabela.h"

#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zuzaz {

DBEdit *campoTabela(QGridLayout *campos, QWidget *pai, DataSource *fonte, const char *campo, const QString &rotulo,
                    int linha, int coluna, int largura, int colunas)
{
    auto *e = new DBEdit(fonte, QLatin1String(campo), pai);
    e->setObjectName(QStringLiteral("DBEdit_") + QLatin1String(campo));
    e->setMinimumWidth(largura);
    campos->addWidget(new QLabel(rotulo, pai), linha, coluna);
    campos->addWidget(e, linha, coluna + 1, 1, colunas);
    return e;
}

DBRadioGroup *radioTabela(QWidget *pai, DataSource *fonte, const char *campo, const QString &titulo,
                          const QStringList &itens, const QStringList &valores, int colunas)
{
    auto *r = new DBRadioGroup(titulo, pai);
    r->setObjectName(QStringLiteral("RG_") + QLatin1String(campo));
    r->setItems(itens);
    r->setValues(valores);
    r->setColumns(colunas);
    r->setDataSource(fonte);
    r->setDataField(QLatin1String(campo));
    return r;
}

QGroupBox *historicoTabela(QWidget *pai, DataSource *controle, DBGrid *&grade, QPlainTextEdit *&memo,
                           const char *nomeGrade, const char *nomeMemo)
{
    auto *caixa = new QGroupBox(QStringLiteral("Historico de Envios"), pai);
    grade = new DBGrid(controle, caixa);
    grade->setObjectName(QLatin1String(nomeGrade));
    grade->addColumn(QStringLiteral("ARQUIVO"), QStringLiteral("Evento"));
    grade->addColumn(QStringLiteral("DATA_ENV"), QStringLiteral("Data Envio"));
    grade->addColumn(QStringLiteral("HORA_ENV"), QStringLiteral("H. Envio"));
    grade->addColumn(QStringLiteral("PROTOCOLO"), QStringLiteral("Protocolo"), 160);
    grade->addColumn(QStringLiteral("RECIBO"), QStringLiteral("Recibo"), 160);
    grade->setReadOnly(true);
    grade->setMinimumHeight(60);
    auto *mensagem = new QGroupBox(QStringLiteral("Mensagem Envio/Retorno"), caixa);
    memo = new QPlainTextEdit(mensagem);
    memo->setObjectName(QLatin1String(nomeMemo));
    memo->setReadOnly(true);
    memo->setMinimumHeight(60);
    (new QVBoxLayout(mensagem))->addWidget(memo);
    auto *layout = new QHBoxLayout(caixa);
    layout->addWidget(grade, 3);
    layout->addWidget(mensagem, 2);
    return caixa;
}

} // namespace zuzaz
