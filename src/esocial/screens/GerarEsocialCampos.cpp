#include "GerarEsocialCampos.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/FormHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuzaz::paginaES {

void rotulado(QGridLayout *grade, int linha, int coluna, QWidget *controle, const QString &rotulo, int colunas)
{
    auto *caixa = new QWidget;
    auto *l = new QVBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    auto *r = new QLabel(rotulo, caixa);
    r->setBuddy(controle);
    l->addWidget(r);
    controle->setParent(caixa);
    l->addWidget(controle);
    grade->addWidget(caixa, linha, coluna, 1, colunas);
}

DBEdit *edita(QGridLayout *grade, int linha, int coluna, DataSource *ds, const char *campo, const QString &rotulo,
              int colunas)
{
    auto *e = new DBEdit(ds, QString::fromLatin1(campo));
    e->setObjectName(QStringLiteral("ED_") + QString::fromLatin1(campo));
    rotulado(grade, linha, coluna, e, rotulo, colunas);
    return e;
}

DBLookupComboBox *escolhe(QGridLayout *grade, int linha, int coluna, DataSource *ds, const char *campo,
                          const QString &rotulo, DataSource *lista, const QString &chave, const QString &texto)
{
    auto *combo = new DBLookupComboBox;
    combo->setObjectName(QStringLiteral("LC_") + QString::fromLatin1(campo));
    combo->setDataSource(ds);
    combo->setDataField(QString::fromLatin1(campo));
    if (lista)
        combo->setLookup(lista, chave, texto);
    rotulado(grade, linha, coluna, combo, rotulo);
    return combo;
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

QWidget *corpoRolavel(QWidget *pagina, QScrollArea *&rolagem)
{
    rolagem = new QScrollArea(pagina);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *corpo = new QWidget;
    rolagem->setWidget(corpo);
    return corpo;
}

void ligaBotoes(CadastroPadrao &cadastro, QPushButton *novo, QPushButton *alterar, QPushButton *excluir,
                QPushButton *salvar, QPushButton *cancelar)
{
    const std::pair<CadastroPadrao::Acao, QPushButton *> botoes[] = {{CadastroPadrao::Novo, novo},
                                                                     {CadastroPadrao::Alterar, alterar},
                                                                     {CadastroPadrao::Excluir, excluir},
                                                                     {CadastroPadrao::Salvar, salvar},
                                                                     {CadastroPadrao::Cancelar, cancelar}};
    for (const auto &[acao, b] : botoes)
        if (b)
            cadastro.setButton(acao, b);
    cadastro.updateState();
}

void ConsultaDaEmpresa::abre(ClientDataSet *d, const QString &sql)
{
    if (!d)
        return;
    if (m_anterior.isEmpty())
        m_anterior = d->commandText();
    d->close();
    d->setFiltered(false);
    d->setCommandText(sql);
    d->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    d->open();
}

void ConsultaDaEmpresa::fecha(ClientDataSet *d)
{
    if (!d)
        return;
    d->close();
    if (!m_anterior.isEmpty())
        d->setCommandText(m_anterior);
    m_anterior.clear();
}

} // namespace zuzaz::paginaES
