#include "SefipConferencia.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

const QString Moeda = S("#,##0.00");

QPushButton *botao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

template <typename T, typename F>
void liga(QPushButton *b, T *alvo, F f)
{
    QObject::connect(b, &QPushButton::clicked, alvo, [alvo, f] { guarded([alvo, f] { (alvo->*f)(); }); });
}

QString moeda(const Currency &c)
{
    return c.toBrazilian(2);
}

// A field the clerk cannot type in looks like the window behind it; a difference
// that is not zero shows in red.
void aparencia(QLineEdit *e, bool leitura, bool destaque = false)
{
    e->setReadOnly(leitura);
    QString estilo = leitura ? S("background: palette(window);") : QString();
    if (destaque)
        estilo += S(" color: #c00000; font-weight: bold;");
    e->setStyleSheet(estilo);
}

} // namespace

// ---- "Confrência SEFIP" ---------------------------------------------------------------

AbaConferenciaSEFIP::AbaConferenciaSEFIP(db::Connection *conexao, FonteCompetenciaSEFIP competencia, QWidget *parent)
    : QWidget(parent)
    , m_conexao(conexao)
    , m_competencia(std::move(competencia))
{
    BitBtn7 = botao("BitBtn7", S("Calcular"), this);
    BitBtn10 = botao("BitBtn10", S("Gerar Excel"), this);
    RadioGroup3 = new QGroupBox(S("Filtro"), this);
    RadioGroup3->setObjectName(S("RadioGroup3"));
    RBTodos = new QRadioButton(S("Todos"), RadioGroup3);
    RBTodos->setObjectName(S("RBTodos"));
    RBTotais = new QRadioButton(S("Totais"), RadioGroup3);
    RBTotais->setObjectName(S("RBTotais"));
    RBTodos->setChecked(true);
    auto *lf = new QHBoxLayout(RadioGroup3);
    lf->addWidget(RBTodos);
    lf->addWidget(RBTotais);

    Conf_CDS = new ClientDataSet(S("Conf_CDS"), this);
    Conf_CDS->addFieldDef(S("MATFUN"), FieldType::Integer);
    Conf_CDS->addFieldDef(S("NOME"), FieldType::String, 50);
    for (const char *campo : {"BFGTS", "BINSS", "FGTS", "INSS", "DECIMO", "INSSDEC"})
        Conf_CDS->addFieldDef(QString::fromLatin1(campo), FieldType::Currency);
    Conf_CDS->createDataSet();
    for (const char *campo : {"BFGTS", "BINSS", "FGTS", "INSS", "DECIMO", "INSSDEC"})
        Conf_CDS->fieldByName(QString::fromLatin1(campo)).setDisplayFormat(Moeda);
    DBGridConf = new DBGrid(new DataSource(Conf_CDS, this), this);
    DBGridConf->setObjectName(S("DBGridConf"));
    for (const auto &[campo, titulo, largura] : std::initializer_list<std::tuple<const char *, const char *, int>>{
             {"MATFUN", "Código", 60}, {"NOME", "Nome", 280}, {"BFGTS", "Base FGTS", 100}, {"BINSS", "Base INSS", 100},
             {"FGTS", "FGTS", 90}, {"INSS", "INSS", 90}, {"DECIMO", "Décimo", 90}, {"INSSDEC", "INSS Déc.", 90}})
        DBGridConf->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    DBGridConf->setReadOnly(true);

    auto *barra = new QHBoxLayout;
    barra->addWidget(BitBtn7);
    barra->addWidget(BitBtn10);
    barra->addWidget(RadioGroup3);
    barra->addStretch(1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(barra);
    l->addWidget(DBGridConf, 1);

    liga(BitBtn7, this, &AbaConferenciaSEFIP::BitBtn7Click);
    liga(BitBtn10, this, &AbaConferenciaSEFIP::BitBtn10Click);
    for (QRadioButton *r : {RBTodos, RBTotais})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                guarded([this] { RadioGroup3Click(); });
        });
}

void AbaConferenciaSEFIP::BitBtn7Click()
{
    if (!m_conexao)
        return;
    m_lista = ListaConferenciaSEFIP(*m_conexao, sessao().CodEmpresa, m_competencia());
    RadioGroup3Click();
}

void AbaConferenciaSEFIP::RadioGroup3Click()
{
    const auto linhas = RBTotais->isChecked() ? SubtotaisConferenciaSEFIP(m_lista) : m_lista;
    Conf_CDS->disableControls();
    Conf_CDS->emptyDataSet();
    for (const LinhaListaConferenciaSEFIP &l : linhas) {
        Conf_CDS->append();
        Conf_CDS->fieldByName(S("MATFUN")).setAsInteger(l.matfun);
        Conf_CDS->fieldByName(S("NOME")).setAsString(l.nome);
        Conf_CDS->fieldByName(S("BFGTS")).setAsCurrency(l.bfgts);
        Conf_CDS->fieldByName(S("INSS")).setAsCurrency(l.inss);
        Conf_CDS->fieldByName(S("DECIMO")).setAsCurrency(l.decimo);
        Conf_CDS->fieldByName(S("INSSDEC")).setAsCurrency(l.inssDec);
        if (l.subtotal()) {
            Conf_CDS->fieldByName(S("BINSS")).setAsCurrency(l.binss);
            Conf_CDS->fieldByName(S("FGTS")).setAsCurrency(l.fgts);
        }
        Conf_CDS->post();
    }
    Conf_CDS->first();
    Conf_CDS->enableControls();
}

void AbaConferenciaSEFIP::BitBtn10Click()
{
    if (m_lista.empty()) {
        prompter().showMessage(S("Calcule a conferência antes de gerar a planilha."));
        return;
    }
    QFileDialog dialogo(this, S("Salvar planilha"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilter(S("Planilhas (*.xlsx)"));
    dialogo.setDefaultSuffix(S("xlsx"));
    dialogo.selectFile(S("Conferencia_SEFIP_") + m_competencia() + S(".xlsx"));
    if (ShowModal(&dialogo) != mrOk || dialogo.selectedFiles().isEmpty())
        return;
    QString erro;
    if (!SalvaPlanilhaConferenciaSEFIP(m_lista, dialogo.selectedFiles().first(), &erro))
        prompter().showMessage(erro, Prompter::Icon::Error);
}

// ---- "Comp com SEFIP" -------------------------------------------------------------------

AbaComparacaoSEFIP::AbaComparacaoSEFIP(db::Connection *conexao, FonteCompetenciaSEFIP competencia, QWidget *parent)
    : QWidget(parent)
    , m_conexao(conexao)
    , m_competencia(std::move(competencia))
{
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(S("<b>Zuzaz</b>"), this), 0, 1);
    g->addWidget(new QLabel(S("<b>SEFIP</b>"), this), 0, 2);
    g->addWidget(new QLabel(S("<b>Diferença</b>"), this), 0, 3);
    for (int i = 0; i < QuantidadesComparadasSEFIP; ++i) {
        const ColunasComparacaoSEFIP &q = ColunasComparadasSEFIP()[i];
        auto campo = [this](const char *nome, bool leitura) {
            auto *e = new QLineEdit(this);
            e->setObjectName(S("Ed") + QString::fromLatin1(nome));
            aparencia(e, leitura);
            e->setAlignment(Qt::AlignRight);
            e->setMaximumWidth(160);
            return e;
        };
        EdSistema[i] = campo(q.sistema, true);
        EdSefip[i] = campo(q.sefip, true);
        EdDiferenca[i] = campo(q.diferenca, true);
        g->addWidget(new QLabel(QString::fromUtf8(q.titulo), this), i + 1, 0);
        g->addWidget(EdSistema[i], i + 1, 1);
        g->addWidget(EdSefip[i], i + 1, 2);
        g->addWidget(EdDiferenca[i], i + 1, 3);
    }
    g->setColumnStretch(4, 1);
    CalcSef = botao("CalcSef", S("Calcular"), this);
    AltSef = botao("AltSef", S("Editar"), this);
    SalSef = botao("SalSef", S("Salvar"), this);
    CanSef = botao("CanSef", S("Cancelar"), this);
    LbSituacao = new QLabel(this);
    LbSituacao->setObjectName(S("LbSituacao"));
    auto *barra = new QHBoxLayout;
    for (QPushButton *b : {CalcSef, AltSef, SalSef, CanSef})
        barra->addWidget(b);
    barra->addSpacing(20);
    barra->addWidget(LbSituacao, 1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(barra);
    l->addLayout(g);
    l->addStretch(1);
    editando(false);

    liga(CalcSef, this, &AbaComparacaoSEFIP::CalcSefClick);
    liga(AltSef, this, &AbaComparacaoSEFIP::AltSefClick);
    liga(SalSef, this, &AbaComparacaoSEFIP::SalSefClick);
    liga(CanSef, this, &AbaComparacaoSEFIP::CanSefClick);
}

void AbaComparacaoSEFIP::editando(bool sim)
{
    CalcSef->setVisible(!sim);
    AltSef->setVisible(!sim);
    SalSef->setVisible(sim);
    CanSef->setVisible(sim);
    for (QLineEdit *e : EdSefip)
        aparencia(e, !sim);
    if (sim)
        EdSefip[0]->setFocus();
}

void AbaComparacaoSEFIP::mostra(const ComparacaoSEFIP &c)
{
    for (int i = 0; i < QuantidadesComparadasSEFIP; ++i) {
        const ValorComparadoSEFIP &v = c.valores[i];
        EdSistema[i]->setText(moeda(v.sistema));
        EdSefip[i]->setText(moeda(v.sefip));
        EdDiferenca[i]->setText(moeda(v.diferenca));
        aparencia(EdDiferenca[i], true, v.diverge());
    }
    if (!c.existe)
        LbSituacao->setText(S("Competência ainda não calculada."));
    else if (!c.informada())
        LbSituacao->setText(S("Informe os valores do SEFIP em \"Editar\"."));
    else if (c.diverge())
        LbSituacao->setText(S("<span style='color:#c00000'><b>Há diferenças entre a Zuzaz e o SEFIP.</b></span>"));
    else
        LbSituacao->setText(S("Sem diferenças."));
}

void AbaComparacaoSEFIP::mostra()
{
    editando(false);
    if (m_conexao)
        mostra(LeComparacaoSEFIP(*m_conexao, sessao().CodEmpresa, m_competencia()));
}

void AbaComparacaoSEFIP::CalcSefClick()
{
    if (m_conexao)
        mostra(CalculaComparacaoSEFIP(*m_conexao, sessao().CodEmpresa, m_competencia()));
}

void AbaComparacaoSEFIP::AltSefClick()
{
    editando(true);
}

void AbaComparacaoSEFIP::SalSefClick()
{
    if (!m_conexao)
        return;
    std::array<Currency, QuantidadesComparadasSEFIP> sefip{};
    for (int i = 0; i < QuantidadesComparadasSEFIP; ++i) {
        const QString texto = EdSefip[i]->text().trimmed();
        const auto v = texto.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parseBrazilian(texto);
        if (!v) {
            prompter().showMessage(S("Valor inválido em ") + QString::fromUtf8(ColunasComparadasSEFIP()[i].titulo) +
                                       S(": ") + texto,
                                   Prompter::Icon::Warning);
            EdSefip[i]->setFocus();
            return;
        }
        sefip[i] = *v;
    }
    editando(false);
    mostra(SalvaComparacaoSEFIP(*m_conexao, sessao().CodEmpresa, m_competencia(), sefip));
}

void AbaComparacaoSEFIP::CanSefClick()
{
    mostra();
}

// ---- "Guias" --------------------------------------------------------------------------------

AbaGuiasSEFIP::AbaGuiasSEFIP(db::Connection *conexao, FonteCompetenciaSEFIP competencia, QWidget *parent)
    : QWidget(parent)
    , m_conexao(conexao)
    , m_competencia(std::move(competencia))
{
    LotTrib_CDS = new ClientDataSet(S("LotTrib_CDS"), this);
    Guias_CDS = new ClientDataSet(S("Guias_CDS"), this);
    if (m_conexao) {
        LotTrib_CDS->setConnection(m_conexao);
        Guias_CDS->setConnection(m_conexao);
    }
    LotTrib_CDS->setCommandText(S("SELECT CODIGO, DESCRICAO, ES1020_10 FROM TAB_LOTTRIB WHERE EMPRESA = :wemp "
                                  "ORDER BY CODIGO"));
    Guias_CDS->setCommandText(S("SELECT ID, MESANO, LOTTRIB, INSCRICAO, NRFUNC, BASE_FGTS8, FGTS_8, BASE_FGTS2, "
                                "FGTS_2, INSS_FUNC, OUT_ENT, PATRONAL_FUNC, RAT FROM SEFIP_GUIAS "
                                "WHERE EMPRESA = :wemp AND MESANO = :wmes AND LOTTRIB = :wlot ORDER BY ID"));
    DBGridLotTrib = new DBGrid(new DataSource(LotTrib_CDS, this), this);
    DBGridLotTrib->setObjectName(S("DBGridLotTrib"));
    DBGridLotTrib->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridLotTrib->addColumn(S("DESCRICAO"), S("Lotação Tributária"), 300);
    DBGridLotTrib->addColumn(S("ES1020_10"), S("Inscrição"), 140);
    DBGridLotTrib->setReadOnly(true);
    DBGridGuias = new DBGrid(new DataSource(Guias_CDS, this), this);
    DBGridGuias->setObjectName(S("DBGridGuias"));
    for (const auto &[campo, titulo, largura] : std::initializer_list<std::tuple<const char *, const char *, int>>{
             {"MESANO", "Competência", 95}, {"INSCRICAO", "Inscrição", 120}, {"NRFUNC", "Nº Func.", 60},
             {"BASE_FGTS8", "Base FGTS 8%", 100}, {"FGTS_8", "FGTS 8%", 90}, {"BASE_FGTS2", "Base FGTS 2%", 100},
             {"FGTS_2", "FGTS 2%", 90}, {"INSS_FUNC", "INSS Func.", 90}, {"OUT_ENT", "Out. Ent.", 80},
             {"PATRONAL_FUNC", "Patronal", 80}, {"RAT", "RAT", 70}})
        DBGridGuias->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    DBGridGuias->setReadOnly(true);
    GerGuia = botao("GerGuia", S("Gerar"), this);

    auto *barra = new QHBoxLayout;
    barra->addWidget(GerGuia);
    barra->addStretch(1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(barra);
    l->addWidget(DBGridLotTrib, 1);
    l->addWidget(new QLabel(S("Guias de FGTS da lotação"), this));
    l->addWidget(DBGridGuias, 2);

    liga(GerGuia, this, &AbaGuiasSEFIP::GerGuiaClick);
    connect(LotTrib_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { mostraGuias(); }); });
}

void AbaGuiasSEFIP::abre()
{
    if (!m_conexao)
        return;
    LotTrib_CDS->close();
    LotTrib_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    LotTrib_CDS->open();
    mostraGuias();
}

void AbaGuiasSEFIP::mostraGuias()
{
    if (!m_conexao)
        return;
    Guias_CDS->close();
    Guias_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    Guias_CDS->paramByName(S("wmes")).setAsString(m_competencia());
    const bool temLotacao = LotTrib_CDS->active() && !LotTrib_CDS->isEmpty();
    Guias_CDS->paramByName(S("wlot")).setAsInteger(temLotacao ? LotTrib_CDS->fieldByName(S("CODIGO")).asInteger() : -1);
    Guias_CDS->open();
    for (const char *campo : {"BASE_FGTS8", "FGTS_8", "BASE_FGTS2", "FGTS_2", "INSS_FUNC", "OUT_ENT", "PATRONAL_FUNC", "RAT"})
        Guias_CDS->fieldByName(QString::fromLatin1(campo)).setDisplayFormat(Moeda);
}

void AbaGuiasSEFIP::GerGuiaClick()
{
    if (!m_conexao)
        return;
    GeraGuiasSEFIP(*m_conexao, sessao().CodEmpresa, m_competencia());
    abre();
}

// ---- "Guia de Recolhimento" ----------------------------------------------------------------

GrupoGuiaRecolhimentoSEFIP::GrupoGuiaRecolhimentoSEFIP(db::Connection *conexao, FonteCompetenciaSEFIP competencia,
                                                       QWidget *parent)
    : QGroupBox(S("Guia de Recolhimento"), parent)
    , m_conexao(conexao)
    , m_competencia(std::move(competencia))
{
    setObjectName(S("GBGuia"));
    LbGuia = new QLabel(this);
    LbGuia->setObjectName(S("LbGuia"));
    LbGuia->setWordWrap(true);
    LbVencimento = new QLabel(this);
    LbVencimento->setObjectName(S("LbVencimento"));
    EdDataRec = new QDateEdit(this);
    EdDataRec->setObjectName(S("EdDataRec"));
    setupDatePicker(EdDataRec);
    // The earliest date stands for an empty payment date.
    EdDataRec->setMinimumDate(QDate(1900, 1, 1));
    EdDataRec->setSpecialValueText(S(" "));
    EdDataRec->setDate(EdDataRec->minimumDate());
    BTGuiaE = botao("BTGuiaE", S("Inf. Pagto"), this);
    BTGuiaS = botao("BTGuiaS", S("Salvar"), this);
    BTGuiaC = botao("BTGuiaC", S("Cancelar"), this);

    auto *l = new QGridLayout(this);
    l->addWidget(LbGuia, 0, 0, 1, 6);
    l->addWidget(LbVencimento, 1, 0);
    l->addWidget(new QLabel(S("Pagamento"), this), 1, 1);
    l->addWidget(EdDataRec, 1, 2);
    l->addWidget(BTGuiaE, 1, 3);
    l->addWidget(BTGuiaS, 1, 4);
    l->addWidget(BTGuiaC, 1, 5);
    l->setColumnStretch(0, 1);
    editando(false);

    liga(BTGuiaE, this, &GrupoGuiaRecolhimentoSEFIP::BTGuiaEClick);
    liga(BTGuiaS, this, &GrupoGuiaRecolhimentoSEFIP::BTGuiaSClick);
    liga(BTGuiaC, this, &GrupoGuiaRecolhimentoSEFIP::BTGuiaCClick);
}

void GrupoGuiaRecolhimentoSEFIP::editando(bool sim)
{
    BTGuiaE->setVisible(!sim);
    BTGuiaS->setVisible(sim);
    BTGuiaC->setVisible(sim);
    EdDataRec->setEnabled(sim);
    BTGuiaE->setEnabled(m_guia.has_value());
}

void GrupoGuiaRecolhimentoSEFIP::mostra()
{
    m_guia.reset();
    if (m_conexao)
        m_guia = LeGuiaRecolhimentoSEFIP(*m_conexao, sessao().CodEmpresa, m_competencia());
    if (!m_guia) {
        LbGuia->setText(S("Sem guia de recolhimento para ") + CompetenciaLegivelSEFIP(m_competencia()) + S("."));
        LbVencimento->clear();
        EdDataRec->setDate(EdDataRec->minimumDate());
    } else {
        const GuiaRecolhimentoSEFIP &g = *m_guia;
        LbGuia->setText(S("Base INSS Empresa: %1   Base INSS Func.: %2   Base FGTS 8%: %3   Base FGTS 2%: %4   "
                          "Pró-labore: %5\nAlíq. Empresa: %6   Alíq. Outras: %7   FAP: %8   RAT: %9   "
                          "Nº Funcionários: %10")
                            .arg(moeda(g.baseInssEmpresa), moeda(g.baseInssFuncionario), moeda(g.baseFgts8),
                                 moeda(g.baseFgts2), moeda(g.prolabore), g.aliquotaEmpresa.toBrazilian(2),
                                 g.aliquotaOutras.toBrazilian(2), g.aliquotaFap.toBrazilian(2),
                                 g.aliquotaRat.toBrazilian(2))
                            .arg(g.trabalhadores));
        LbVencimento->setText(S("Vencimento: ") + g.vencimento.toString(S("dd/MM/yyyy")));
        EdDataRec->setDate(g.recolhimento.isValid() ? g.recolhimento : EdDataRec->minimumDate());
    }
    editando(false);
}

void GrupoGuiaRecolhimentoSEFIP::BTGuiaEClick()
{
    if (!m_guia)
        return;
    editando(true);
    EdDataRec->setFocus();
}

void GrupoGuiaRecolhimentoSEFIP::BTGuiaSClick()
{
    if (!m_conexao)
        return;
    const QDate data = EdDataRec->date() == EdDataRec->minimumDate() ? QDate() : EdDataRec->date();
    switch (PagaGuiaSEFIP(*m_conexao, sessao().CodEmpresa, m_competencia(), data)) {
    case PagamentoGuiaSEFIP::SemData:
        EdDataRec->setFocus();
        return;
    case PagamentoGuiaSEFIP::Desistiu:
        return;  // still editing
    case PagamentoGuiaSEFIP::SemGuia:
        mostra();
        return;
    case PagamentoGuiaSEFIP::Pago:
        mostra();
        if (aposPagamento)
            aposPagamento();
        return;
    }
}

void GrupoGuiaRecolhimentoSEFIP::BTGuiaCClick()
{
    mostra();
}

} // namespace zuzaz
