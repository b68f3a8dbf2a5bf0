#include "RescisaoDireitos.h"

#include "data/Dados.h"
#include "events/FeriasNaoGozadas.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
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
    pagina(TabJaPago, "TabJaPago", QStringLiteral("Já Pago"));
    pagina(TabVerbas, "TabVerbas", QStringLiteral("Vebas (Pagar/Descontar)"));
    pagina(TabMedias, "TabMedias", QStringLiteral("Médias a Pagar"));

    auto grade = [this](ClientDataSet *cds, QWidget *pai, const char *nome) {
        auto *g = new DBGrid(new DataSource(cds, this), pai);
        g->setObjectName(QString::fromLatin1(nome));
        g->setReadOnly(true);
        return g;
    };
    JaPago_CDS = new ClientDataSet(QStringLiteral("JaPago_CDS"), this);
    JaPago_CDS->addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
    JaPago_CDS->addFieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 60);
    JaPago_CDS->addFieldDef(QStringLiteral("WQTD"), FieldType::Currency);
    JaPago_CDS->addFieldDef(QStringLiteral("WVLP"), FieldType::Currency);
    JaPago_CDS->createDataSet();
    DBGridJaPago = grade(JaPago_CDS, TabJaPago, "DBGridJaPago");
    DBGridJaPago->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Código"), 60);
    DBGridJaPago->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    DBGridJaPago->addColumn(QStringLiteral("WQTD"), QStringLiteral("Quant"), 80);
    DBGridJaPago->addColumn(QStringLiteral("WVLP"), QStringLiteral("Valor"), 110);
    (new QVBoxLayout(TabJaPago))->addWidget(DBGridJaPago);

    Medias_CDS = new ClientDataSet(QStringLiteral("Medias_CDS"), this);
    Medias_CDS->addFieldDef(QStringLiteral("MESANO"), FieldType::String, 6);
    Medias_CDS->addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
    Medias_CDS->addFieldDef(QStringLiteral("QUANT"), FieldType::Currency);
    Medias_CDS->addFieldDef(QStringLiteral("VALOR"), FieldType::Currency);
    Medias_CDS->addFieldDef(QStringLiteral("MEDIA"), FieldType::Currency);
    Medias_CDS->addFieldDef(QStringLiteral("PAGAR"), FieldType::String, 1);
    Medias_CDS->addFieldDef(QStringLiteral("DATAINI"), FieldType::Date);
    Medias_CDS->addFieldDef(QStringLiteral("DATAFIM"), FieldType::Date);
    Medias_CDS->createDataSet();
    DBGridMedias = grade(Medias_CDS, TabMedias, "DBGridMedias");
    DBGridMedias->addColumn(QStringLiteral("MESANO"), QStringLiteral("Mês/Ano"), 70);
    DBGridMedias->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Código"), 60);
    DBGridMedias->addColumn(QStringLiteral("QUANT"), QStringLiteral("Quant"), 70);
    DBGridMedias->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    DBGridMedias->addColumn(QStringLiteral("MEDIA"), QStringLiteral("Valor / 12"), 100);
    DBGridMedias->addColumn(QStringLiteral("PAGAR"), QStringLiteral("Pagar"), 50);
    DBGridMedias->addColumn(QStringLiteral("DATAINI"), QStringLiteral("Início"), 90);
    DBGridMedias->addColumn(QStringLiteral("DATAFIM"), QStringLiteral("Fim"), 90);
    ResumoMedias_CDS = new ClientDataSet(QStringLiteral("ResumoMedias_CDS"), this);
    ResumoMedias_CDS->addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
    ResumoMedias_CDS->addFieldDef(QStringLiteral("PAGAR"), FieldType::String, 1);
    ResumoMedias_CDS->addFieldDef(QStringLiteral("MESES"), FieldType::Integer);
    ResumoMedias_CDS->addFieldDef(QStringLiteral("QUANT"), FieldType::Currency);
    ResumoMedias_CDS->addFieldDef(QStringLiteral("VALOR"), FieldType::Currency);
    ResumoMedias_CDS->addFieldDef(QStringLiteral("MEDIA"), FieldType::Currency);
    ResumoMedias_CDS->createDataSet();
    DBGridResumoMedias = grade(ResumoMedias_CDS, TabMedias, "DBGridResumoMedias");
    DBGridResumoMedias->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Código"), 50);
    DBGridResumoMedias->addColumn(QStringLiteral("PAGAR"), QStringLiteral("Pagar"), 45);
    DBGridResumoMedias->addColumn(QStringLiteral("MESES"), QStringLiteral("Meses"), 45);
    DBGridResumoMedias->addColumn(QStringLiteral("QUANT"), QStringLiteral("Quant"), 70);
    DBGridResumoMedias->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGridResumoMedias->addColumn(QStringLiteral("MEDIA"), QStringLiteral("Valor / 12"), 90);
    Ferias_CDS = new ClientDataSet(QStringLiteral("Ferias_CDS"), this);
    for (const char *f : {"INIAQU", "FIMAQU", "INIGOZO", "FIMGOZO"})
        Ferias_CDS->addFieldDef(QString::fromLatin1(f), FieldType::Date);
    Ferias_CDS->createDataSet();
    DBGridFerias = grade(Ferias_CDS, TabMedias, "DBGridFerias");
    DBGridFerias->addColumn(QStringLiteral("INIAQU"), QStringLiteral("Início Aquisitivo"), 100);
    DBGridFerias->addColumn(QStringLiteral("FIMAQU"), QStringLiteral("Fim Aquisitivo"), 100);
    DBGridFerias->addColumn(QStringLiteral("INIGOZO"), QStringLiteral("Início Gozo"), 85);
    DBGridFerias->addColumn(QStringLiteral("FIMGOZO"), QStringLiteral("Fim Gozo"), 85);
    auto *lm = new QVBoxLayout(TabMedias);
    lm->addWidget(new QLabel(QStringLiteral("Médias calculadas"), TabMedias));
    lm->addWidget(DBGridMedias, 3);
    auto *baixo = new QGridLayout;
    baixo->addWidget(new QLabel(QStringLiteral("Resumo por código (todos os períodos)"), TabMedias), 0, 0);
    baixo->addWidget(new QLabel(QStringLiteral("Férias não gozadas"), TabMedias), 0, 1);
    baixo->addWidget(DBGridResumoMedias, 1, 0);
    baixo->addWidget(DBGridFerias, 1, 1);
    baixo->setColumnStretch(0, 1);
    baixo->setColumnStretch(1, 1);
    lm->addLayout(baixo, 2);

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
    CBDescontaAviso = new QCheckBox(QStringLiteral("Descontar os dias do aviso prévio não cumprido pelo empregado"),
                                    TabIdentificacao);
    CBDescontaAviso->setObjectName(QStringLiteral("CBDescontaAviso"));
    CBDescontaAviso->setToolTip(QStringLiteral("Pedido de demissão sem cumprir o aviso: o empregador pode descontar o "
                                               "salário dos dias não trabalhados (CLT art. 487 §2º)."));
    gi->addWidget(CBDescontaAviso, linha++, 1, Qt::AlignLeft);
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
    RGMostrar = new QGroupBox(QStringLiteral("Mostrar ?"), TabVerbas);
    RGMostrar->setObjectName(QStringLiteral("RGMostrar"));
    RBTodos = new QRadioButton(QStringLiteral("Todos"), RGMostrar);
    RBTodos->setObjectName(QStringLiteral("RBTodos"));
    RBComValor = new QRadioButton(QStringLiteral("Apenas Com Valor"), RGMostrar);
    RBComValor->setObjectName(QStringLiteral("RBComValor"));
    RBTodos->setChecked(true);
    auto *lg = new QHBoxLayout(RGMostrar);
    lg->addWidget(RBTodos);
    lg->addWidget(RBComValor);
    edicao->addWidget(RGMostrar);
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
    resize(900, 560);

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
    for (QRadioButton *r : {RBTodos, RBComValor})
        connect(r, &QRadioButton::clicked, this, [this] { guarded([this] { RGMostrarClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { guarded([this] { mostraFerias(); }); });
    onExit(DBQUANT, [this] {
        if (Direitos_CDS->state() != DataSetState::Edit || !DBQUANT->commit())
            return;
        if (const auto v = ValorDireitoPorQuantidade(Direitos_CDS->fieldByName(QStringLiteral("CODRES")).asString(),
                                                     m_rembas,
                                                     Direitos_CDS->fieldByName(QStringLiteral("QUANT")).asCurrency(),
                                                     m_contagens.decimoVariavel))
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
    // The deduction is the employer's choice, never made for him; only a resignation owes it.
    CBDescontaAviso->setChecked(false);
    CBDescontaAviso->setEnabled(m_contagens.avisoCausa == AvisoDaCausa::PedidoDemissao);
    mostraJaPago();
    mostraMedias();
    mostraFerias();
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
    BaseDireitos b = BaseDaRescisao(cab, m_contagens, m_rembas);
    b.descontaAvisoNaoCumprido = CBDescontaAviso->isEnabled() && CBDescontaAviso->isChecked();
    if (b.descontaAvisoNaoCumprido && !DireitoPagavel(m_direitos, QStringLiteral("103")))
        ShowMessage(QStringLiteral("A causa %1 não tem o direito \"103\" (aviso prévio não cumprido a descontar) entre "
                                   "os que paga: inclua-o nos direitos da causa para descontar o aviso.")
                        .arg(causa));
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

void TFR_RescisaoDireitos::mostraJaPago()
{
    ClientDataSet &cab = *m_dados.CDS_Rescisoes;
    JaPago_CDS->emptyDataSet();
    const auto pago = JaPagoViasAnteriores(m_dados.TOLV.connection(), sessao().CodEmpresa,
                                           int(cab.fieldByName(QStringLiteral("CODIGO")).asInteger()),
                                           int(cab.fieldByName(QStringLiteral("VIARES")).asInteger()));
    for (const auto &p : pago) {
        JaPago_CDS->append();
        JaPago_CDS->fieldByName(QStringLiteral("CODRDE")).setAsString(p.codRde);
        JaPago_CDS->fieldByName(QStringLiteral("DESCRICAO")).setAsString(p.descricao);
        JaPago_CDS->fieldByName(QStringLiteral("WQTD")).setAsCurrency(p.quant);
        JaPago_CDS->fieldByName(QStringLiteral("WVLP")).setAsCurrency(p.valor);
        JaPago_CDS->post();
    }
    JaPago_CDS->first();
}

void TFR_RescisaoDireitos::mostraMedias()
{
    db::Connection &c = m_dados.TOLV.connection();
    const int empresa = sessao().CodEmpresa;
    const int matFun = int(m_dados.CDS_Rescisoes->fieldByName(QStringLiteral("CODIGO")).asInteger());
    Medias_CDS->emptyDataSet();
    for (const auto &m : MediasDoFuncionario(c, empresa, matFun)) {
        Medias_CDS->append();
        Medias_CDS->fieldByName(QStringLiteral("MESANO")).setAsString(m.mesAno);
        Medias_CDS->fieldByName(QStringLiteral("CODRDE")).setAsString(m.codRde);
        Medias_CDS->fieldByName(QStringLiteral("QUANT")).setAsCurrency(m.quant);
        Medias_CDS->fieldByName(QStringLiteral("VALOR")).setAsCurrency(m.valor);
        Medias_CDS->fieldByName(QStringLiteral("MEDIA")).setAsCurrency(m.media());
        Medias_CDS->fieldByName(QStringLiteral("PAGAR")).setAsString(m.pagar);
        if (m.inicio.isValid())
            Medias_CDS->fieldByName(QStringLiteral("DATAINI")).setAsDate(m.inicio);
        if (m.fim.isValid())
            Medias_CDS->fieldByName(QStringLiteral("DATAFIM")).setAsDate(m.fim);
        Medias_CDS->post();
    }
    Medias_CDS->first();
    ResumoMedias_CDS->emptyDataSet();
    for (const auto &r : ResumoTodasMedias(c, empresa, matFun)) {
        ResumoMedias_CDS->append();
        ResumoMedias_CDS->fieldByName(QStringLiteral("CODRDE")).setAsString(r.codigo);
        ResumoMedias_CDS->fieldByName(QStringLiteral("PAGAR")).setAsString(r.pagar);
        ResumoMedias_CDS->fieldByName(QStringLiteral("MESES")).setAsInteger(r.meses);
        ResumoMedias_CDS->fieldByName(QStringLiteral("QUANT")).setAsCurrency(r.quantidade);
        ResumoMedias_CDS->fieldByName(QStringLiteral("VALOR")).setAsCurrency(r.valor);
        ResumoMedias_CDS->fieldByName(QStringLiteral("MEDIA")).setAsCurrency(r.media());
        ResumoMedias_CDS->post();
    }
    ResumoMedias_CDS->first();
}

void TFR_RescisaoDireitos::mostraFerias()
{
    ClientDataSet &cab = *m_dados.CDS_Rescisoes;
    Ferias_CDS->emptyDataSet();
    if (!cab.active() || cab.isEmpty())
        return;
    const auto ferias = FeriasNaoGozadas(m_dados.TOLV.connection(), sessao().CodEmpresa,
                                         int(cab.fieldByName(QStringLiteral("CODIGO")).asInteger()),
                                         cab.fieldByName(QStringLiteral("SAIDA")).asDate(), InicioSemFerias::NoVencimento);
    for (const auto &f : ferias) {
        Ferias_CDS->append();
        const std::pair<const char *, QDate> datas[] = {
            {"INIAQU", f.iniAqu}, {"FIMAQU", f.fimAqu}, {"INIGOZO", f.iniGozo}, {"FIMGOZO", f.fimGozo}};
        for (const auto &[campo, data] : datas)
            if (data.isValid())
                Ferias_CDS->fieldByName(QString::fromLatin1(campo)).setAsDate(data);
        Ferias_CDS->post();
    }
    Ferias_CDS->first();
}

void TFR_RescisaoDireitos::RGMostrarClick()
{
    if (Direitos_CDS->state() == DataSetState::Edit)
        Direitos_CDS->cancel();
    BTSalDir->setEnabled(false);
    if (RBComValor->isChecked()) {
        Direitos_CDS->setFilter(QStringLiteral("VALORPG > 0"));
        Direitos_CDS->setFiltered(true);
    } else {
        Direitos_CDS->setFiltered(false);
    }
}

void TFR_RescisaoDireitos::done(int r)
{
    Direitos_CDS->setFiltered(false);
    RBTodos->setChecked(true);
    QDialog::done(r);
}

} // namespace zuzaz
