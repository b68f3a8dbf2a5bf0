#include "RescisaoDireitos.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
const QString TextoNaoAlterar = QStringLiteral("Não é permitido alterar este item ele será calculado pelo sistema");
}

TFR_RescisaoDireitos::TFR_RescisaoDireitos(TDMDados &dados, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("FR_RescisaoDireitos"));
    setWindowTitle(QStringLiteral("TOLV - Direitos Rescisórios"));
    PageControl1 = new QTabWidget(this);
    auto pagina = [this](QWidget *&p, const char *nome, const QString &titulo) {
        p = new QWidget(PageControl1);
        p->setObjectName(QString::fromLatin1(nome));
        PageControl1->addTab(p, titulo);
    };
    pagina(TabComposicao, "TabComposicao", QStringLiteral("Composição Salário"));
    pagina(TabIdentificacao, "TabIdentificacao", QStringLiteral("Identificação"));
    pagina(TabVerbas, "TabVerbas", QStringLiteral("Vebas (Pagar/Descontar)"));

    Composicao_CDS = new ClientDataSet(QStringLiteral("Composicao_CDS"), this);
    Composicao_CDS->addFieldDef(QStringLiteral("COD"), FieldType::String, 3);
    Composicao_CDS->addFieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 60);
    Composicao_CDS->addFieldDef(QStringLiteral("VALOR"), FieldType::Currency);
    Composicao_CDS->createDataSet();
    DBGridComposicao = new DBGrid(new DataSource(Composicao_CDS, this), TabComposicao);
    DBGridComposicao->setObjectName(QStringLiteral("DBGridComposicao"));
    DBGridComposicao->setReadOnly(true);
    DBGridComposicao->addColumn(QStringLiteral("COD"), QStringLiteral("Código"), 60);
    DBGridComposicao->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    DBGridComposicao->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 110);
    BTConfirmar = new QPushButton(QStringLiteral("Confirmar"), TabComposicao);
    BTConfirmar->setObjectName(QStringLiteral("BTConfirmar"));
    auto *lc = new QVBoxLayout(TabComposicao);
    lc->addWidget(DBGridComposicao, 1);
    lc->addWidget(BTConfirmar, 0, Qt::AlignRight);

    auto rotulo = [this](QLabel *&l) {
        l = new QLabel(TabIdentificacao);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    };
    for (QLabel **l : {&LBFuncionario, &LBCausa, &LBSaida, &LBUltFerias, &LBBase, &LBDias, &LBContagens})
        rotulo(*l);
    BTCalcular = new QPushButton(QStringLiteral("Confirmar/Calcular"), TabIdentificacao);
    BTCalcular->setObjectName(QStringLiteral("BTCalcular"));
    auto *gi = new QGridLayout(TabIdentificacao);
    const std::pair<const char *, QLabel *> linhas[] = {{"Funcionário", LBFuncionario}, {"Causa", LBCausa},
                                                         {"Saída", LBSaida},             {"Últimas Férias", LBUltFerias},
                                                         {"Remuneração Base", LBBase},   {"Dias Salário", LBDias},
                                                         {"Férias / 13º", LBContagens}};
    int linha = 0;
    for (const auto &[texto, l] : linhas) {
        gi->addWidget(new QLabel(QString::fromUtf8(texto), TabIdentificacao), linha, 0);
        gi->addWidget(l, linha++, 1);
    }
    gi->addWidget(BTCalcular, linha++, 1, Qt::AlignLeft);
    gi->setRowStretch(linha, 1);
    gi->setColumnStretch(1, 1);

    Direitos_CDS = new ClientDataSet(QStringLiteral("Direitos_CDS"), this);
    Direitos_CDS->addFieldDef(QStringLiteral("INDICE"), FieldType::Integer);
    Direitos_CDS->addFieldDef(QStringLiteral("CODRES"), FieldType::String, 5);
    Direitos_CDS->addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
    Direitos_CDS->addFieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 60);
    Direitos_CDS->addFieldDef(QStringLiteral("QUANT"), FieldType::Currency);
    Direitos_CDS->addFieldDef(QStringLiteral("VALORPG"), FieldType::Currency);
    Direitos_CDS->createDataSet();
    auto *dsDir = new DataSource(Direitos_CDS, this);
    DBGridDireitos = new DBGrid(dsDir, TabVerbas);
    DBGridDireitos->setObjectName(QStringLiteral("DBGridDireitos"));
    DBGridDireitos->setReadOnly(true);
    DBGridDireitos->addColumn(QStringLiteral("CODRES"), QStringLiteral("Campo"), 60);
    DBGridDireitos->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Nosso Cód"), 70);
    DBGridDireitos->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 280);
    DBGridDireitos->addColumn(QStringLiteral("QUANT"), QStringLiteral("Quant"), 70);
    DBGridDireitos->addColumn(QStringLiteral("VALORPG"), QStringLiteral("Valor"), 110);
    DBQUANT = new DBEdit(dsDir, QStringLiteral("QUANT"), TabVerbas);
    DBQUANT->setObjectName(QStringLiteral("DBQUANT"));
    DBVALORPG = new DBEdit(dsDir, QStringLiteral("VALORPG"), TabVerbas);
    DBVALORPG->setObjectName(QStringLiteral("DBVALORPG"));
    auto botao = [this](QPushButton *&b, const char *nome, const QString &texto, QWidget *pai) {
        b = new QPushButton(texto, pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
    };
    botao(BTAltDir, "BTAltDir", QStringLiteral("Alterar"), TabVerbas);
    botao(BTSalDir, "BTSalDir", QStringLiteral("Salvar"), TabVerbas);
    botao(BTCanDir, "BTCanDir", QStringLiteral("Cancelar"), TabVerbas);
    auto *lv = new QVBoxLayout(TabVerbas);
    lv->addWidget(DBGridDireitos, 1);
    auto *edicao = new QHBoxLayout;
    edicao->addWidget(new QLabel(QStringLiteral("Quant"), TabVerbas));
    edicao->addWidget(DBQUANT);
    edicao->addWidget(new QLabel(QStringLiteral("Valor"), TabVerbas));
    edicao->addWidget(DBVALORPG);
    edicao->addStretch(1);
    for (QPushButton *b : {BTAltDir, BTSalDir, BTCanDir})
        edicao->addWidget(b);
    lv->addLayout(edicao);

    botao(BTFechar, "BTFechar", QStringLiteral("Fechar"), this);
    botao(BTGravar, "BTGravar", QStringLiteral("Fechar e Gravar Valores"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BTGravar);
    botoes->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(botoes);
    resize(760, 520);

    auto liga = [this](QPushButton *b, void (TFR_RescisaoDireitos::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { guarded([this, h] { (this->*h)(); }); });
    };
    liga(BTConfirmar, &TFR_RescisaoDireitos::BTConfirmarClick);
    liga(BTCalcular, &TFR_RescisaoDireitos::BTCalcularClick);
    liga(BTAltDir, &TFR_RescisaoDireitos::BTAltDirClick);
    liga(BTSalDir, &TFR_RescisaoDireitos::BTSalDirClick);
    liga(BTGravar, &TFR_RescisaoDireitos::BTGravarClick);
    connect(BTCanDir, &QPushButton::clicked, this, [this] {
        Direitos_CDS->cancel();
        BTSalDir->setEnabled(false);
    });
    connect(BTFechar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    onExit(DBQUANT, [this] {
        if (Direitos_CDS->state() != DataSetState::Edit || !DBQUANT->commit())
            return;
        if (const auto v = ValorDireitoPorQuantidade(Direitos_CDS->fieldByName(QStringLiteral("CODRES")).asString(),
                                                     m_rembas,
                                                     Direitos_CDS->fieldByName(QStringLiteral("QUANT")).asCurrency()))
            Direitos_CDS->fieldByName(QStringLiteral("VALORPG")).setAsCurrency(*v);
    });
    BTSalDir->setEnabled(false);
    BTGravar->setVisible(false);
    FormShow();
}

void TFR_RescisaoDireitos::FormShow()
{
    ClientDataSet &cab = *m_dados.CDS_Rescisoes;
    if (!cab.active() || cab.isEmpty())
        return;
    auto h = [&cab](const char *n) -> Field & { return cab.fieldByName(QString::fromLatin1(n)); };
    db::Connection &c = m_dados.TOLV.connection();
    const Sessao &s = sessao();
    const int matFun = int(h("CODIGO").asInteger());
    m_contagens = ContaDireitos(c, s.CodEmpresa, s.NumTabSalarios, matFun, int(h("CODAFT").asInteger()),
                                h("SAIDA").asDate(), h("MESANO").asString(), int(h("FERVEN").asInteger()),
                                int(h("FERPRO").asInteger()));
    m_composicao = ComposicaoSalario(c, s.CodEmpresa, matFun, m_contagens.salario);
    Composicao_CDS->emptyDataSet();
    for (const auto &i : m_composicao) {
        Composicao_CDS->append();
        Composicao_CDS->fieldByName(QStringLiteral("COD")).setAsString(i.codigo);
        Composicao_CDS->fieldByName(QStringLiteral("DESCRICAO")).setAsString(i.descricao);
        Composicao_CDS->fieldByName(QStringLiteral("VALOR")).setAsCurrency(i.valor);
        Composicao_CDS->post();
    }
    Composicao_CDS->first();
    m_rembas = SomaComposicao(m_composicao);
    LBFuncionario->setText(QStringLiteral("%1 - %2").arg(matFun).arg(h("NOME").asString().trimmed()));
    LBCausa->setText(QStringLiteral("%1 - %2").arg(h("CODAFT").asInteger()).arg(h("DESCRICAO").asString().trimmed()));
    LBSaida->setText(h("SAIDA").asDate().toString(QStringLiteral("dd/MM/yyyy")));
    const auto fim = c.execute(QStringLiteral("select max(fimaqu) from recfer where matfun = ? and empresa = ?"),
                               {matFun, s.CodEmpresa});
    LBUltFerias->setText(fim.rows.empty() ? QString() : fim.rows[0][0].toDate().toString(QStringLiteral("dd/MM/yyyy")));
    LBDias->setText(QString::number(m_contagens.diasSalario));
    LBContagens->setText(QStringLiteral("Férias vencidas: %1   Proporcionais: %2/12   13º: %3/12")
                             .arg(m_contagens.ferVen)
                             .arg(m_contagens.ferPro)
                             .arg(m_contagens.decPro));
    LBBase->setText(m_rembas.toBrazilian());
    PageControl1->setCurrentWidget(TabComposicao);
    PageControl1->setTabVisible(PageControl1->indexOf(TabVerbas), false);
}

void TFR_RescisaoDireitos::BTConfirmarClick()
{
    m_rembas = SomaComposicao(m_composicao);
    LBBase->setText(m_rembas.toBrazilian());
    PageControl1->setCurrentWidget(TabIdentificacao);
}

void TFR_RescisaoDireitos::BTCalcularClick()
{
    ClientDataSet &cab = *m_dados.CDS_Rescisoes;
    auto h = [&cab](const char *n) -> Field & { return cab.fieldByName(QString::fromLatin1(n)); };
    db::Connection &c = m_dados.TOLV.connection();
    const int causa = int(h("CODAFT").asInteger());
    m_direitos = DireitosDaCausa(c, causa);
    const BaseDireitos b = BaseDaRescisao(cab, m_contagens, m_rembas);
    const int via = int(h("VIARES").asInteger());
    ValoraDireitos(m_direitos, m_composicao, b,
                   via > 1 ? PagoEmViasAnteriores(c, sessao().CodEmpresa, int(h("CODIGO").asInteger()), via)
                           : std::map<QString, Currency>{});
    mostraDireitos();
    PageControl1->setTabVisible(PageControl1->indexOf(TabVerbas), true);
    PageControl1->setCurrentWidget(TabVerbas);
    BTGravar->setVisible(true);
}

void TFR_RescisaoDireitos::mostraDireitos()
{
    Direitos_CDS->emptyDataSet();
    for (size_t i = 0; i < m_direitos.size(); ++i) {
        const auto &d = m_direitos[i];
        Direitos_CDS->append();
        Direitos_CDS->fieldByName(QStringLiteral("INDICE")).setAsInteger(qint64(i));
        Direitos_CDS->fieldByName(QStringLiteral("CODRES")).setAsString(d.codRes);
        Direitos_CDS->fieldByName(QStringLiteral("CODRDE")).setAsString(d.codRde);
        Direitos_CDS->fieldByName(QStringLiteral("DESCRICAO")).setAsString(d.descricao);
        Direitos_CDS->fieldByName(QStringLiteral("QUANT")).setAsCurrency(d.quant);
        Direitos_CDS->fieldByName(QStringLiteral("VALORPG")).setAsCurrency(d.valorPg);
        Direitos_CDS->post();
    }
    Direitos_CDS->first();
}

void TFR_RescisaoDireitos::leDireitos()
{
    const int i = int(Direitos_CDS->fieldByName(QStringLiteral("INDICE")).asInteger());
    if (i < 0 || i >= int(m_direitos.size()))
        return;
    m_direitos[size_t(i)].quant = Direitos_CDS->fieldByName(QStringLiteral("QUANT")).asCurrency();
    m_direitos[size_t(i)].valorPg = Direitos_CDS->fieldByName(QStringLiteral("VALORPG")).asCurrency();
}

void TFR_RescisaoDireitos::BTAltDirClick()
{
    if (Direitos_CDS->isEmpty())
        return;
    const int i = int(Direitos_CDS->fieldByName(QStringLiteral("INDICE")).asInteger());
    if (m_direitos.at(size_t(i)).alterar) {
        ShowMessage(TextoNaoAlterar);
        return;
    }
    Direitos_CDS->edit();
    BTSalDir->setEnabled(true);
    DBQUANT->setFocus();
}

void TFR_RescisaoDireitos::BTSalDirClick()
{
    if (Direitos_CDS->state() != DataSetState::Edit)
        return;
    for (DBEdit *e : {DBQUANT, DBVALORPG})
        if (!e->commit())
            return;
    Direitos_CDS->post();
    leDireitos();
    TercoFeriasDireitos(m_direitos);
    const int atual = Direitos_CDS->recNo();
    mostraDireitos();
    Direitos_CDS->setRecNo(atual);
    BTSalDir->setEnabled(false);
}

void TFR_RescisaoDireitos::BTGravarClick()
{
    if (Direitos_CDS->state() == DataSetState::Edit)
        BTSalDirClick();
    if (!GravaDireitosRescisao(m_dados, m_contagens, m_rembas, m_direitos))
        return;
    m_gravou = true;
    done(mrOk);
}

} // namespace zuzaz
