#include "GerarEsocialCampos.h"

#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/FormHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz::paginaES {

DBEdit *edita(QGridLayout *grade, int linha, int coluna, DataSource *ds, const char *campo, const QString &rotulo,
              int colunas)
{
    auto *caixa = new QWidget;
    auto *l = new QVBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    auto *r = new QLabel(rotulo, caixa);
    auto *e = new DBEdit(ds, QString::fromLatin1(campo), caixa);
    e->setObjectName(QStringLiteral("ED_") + QString::fromLatin1(campo));
    r->setBuddy(e);
    l->addWidget(r);
    l->addWidget(e);
    grade->addWidget(caixa, linha, coluna, 1, colunas);
    return e;
}

DBRadioGroup *opcoes(QWidget *pai, DataSource *ds, const char *campo, const QString &rotulo,
                     const QStringList &itens, const QStringList &valores, int colunas)
{
    auto *g = new DBRadioGroup(ds, QString::fromLatin1(campo), rotulo, pai);
    g->setObjectName(QStringLiteral("RG_") + QString::fromLatin1(campo));
    g->setItems(itens);
    if (!valores.isEmpty())
        g->setValues(valores);
    g->setColumns(colunas);
    return g;
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    return botaoNomeado(pai, nome, texto);
}

DBRadioGroup *situacao(QWidget *pai, DataSource *ds, const char *nome, bool valores)
{
    auto *g = new DBRadioGroup(ds, QStringLiteral("SIT_ES"), QStringLiteral("Situação eSocial"), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setItems({QStringLiteral("A Enviar"), QStringLiteral("Não Enviar"), QStringLiteral("Enviado"),
                 QStringLiteral("Aceito")});
    if (valores)
        g->setValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    g->setColumns(4);
    return g;
}

} // namespace zuzaz::paginaES
