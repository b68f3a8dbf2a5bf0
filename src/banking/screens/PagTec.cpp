#include "PagTec.h"

#include "banking/ReciboTerceiro.h"
#include "banking/screens/PrintServTerceiros.h"

#include "data/Dados.h"
#include "data/RegrasIRRF.h"
#include "data/MesProcessamento.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/report/Report.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

bool editando(const ClientDataSet &c)
{
    return c.active() && c.state() != DataSetState::Browse;
}

// Fields in a grid of label/editor pairs, two pairs a line.
DBEdit *campo(DataSource *ds, QGridLayout *grade, int &n, const char *nome, const char *rotulo, QWidget *pai)
{
    auto *e = new DBEdit(ds, QString::fromLatin1(nome), pai);
    e->setObjectName(S("Ed") + QString::fromLatin1(nome));
    grade->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), n / 2, (n % 2) * 2);
    grade->addWidget(e, n / 2, (n % 2) * 2 + 1);
    ++n;
    return e;
}

} // namespace

TFR_PagTec::TFR_PagTec(db::Connection *conexao, ClientDataSet *terceiros, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
    , m_terceiros(terceiros)
{
    setObjectName(S("FR_PagTec"));
    setWindowTitle(S("KVD - Pagamentos Terceiros"));
    resize(900, 640);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));

    // "Reecibos": the month's receipts of the company.
    TabRecibos = new QWidget(PageControl1);
    TabRecibos->setObjectName(S("TabRecibos"));
    PageControl1->addTab(TabRecibos, S("Reecibos"));
    RGMes = new QComboBox(TabRecibos);
    RGMes->setObjectName(S("RGMes"));
    RGMes->addItems({S("Jan"), S("Fev"), S("Mar"), S("Abr"), S("Mai"), S("Jun"), S("Jul"), S("Ago"), S("Set"),
                     S("Out"), S("Nov"), S("Dez")});
    RGMes->setCurrentIndex(-1);
    SEAno = new QSpinBox(TabRecibos);
    SEAno->setObjectName(S("SEAno"));
    SEAno->setRange(2000, 2100);
    TerceirosFinCDS = new ClientDataSet(S("TerceirosFinCDS"), this);
    if (m_conexao)
        TerceirosFinCDS->setConnection(m_conexao);
    TerceirosFinCDS->setCommandText(ConsultaRecibosMes());
    TerceirosFinCDS->setUpdateTable(S("TERCEIROS_FIN"));
    TerceirosFinCDS->setKeyFields(S("CODIGO"));
    TerceirosFinDS = new DataSource(TerceirosFinCDS, this);
    DBGridRecibos = new DBGrid(TerceirosFinDS, TabRecibos);
    DBGridRecibos->setObjectName(S("DBGridRecibos"));
    DBGridRecibos->addColumn(S("CPF"), S("CPF"), 110);
    DBGridRecibos->addColumn(S("NOME"), S("Nome"), 280);
    DBGridRecibos->addColumn(S("VL_BRUTO"), S("Bruto"), 100);
    DBGridRecibos->addColumn(S("VL_DESCTO"), S("Desconto"), 100);
    DBGridRecibos->addColumn(S("VL_LIQUIDO"), S("Líquido"), 100);
    DBGridRecibos->setReadOnly(true);
    auto *gr = new QGridLayout;
    int n = 0;
    EdBruto = campo(TerceirosFinDS, gr, n, "VL_BRUTO", "Bruto", TabRecibos);
    EdInssPercen = campo(TerceirosFinDS, gr, n, "INSS_PERCEN", "% INSS", TabRecibos);
    EdIssPercen = campo(TerceirosFinDS, gr, n, "ISS_PERCEN", "% ISS", TabRecibos);
    EdIss = campo(TerceirosFinDS, gr, n, "ISS_VALOR", "ISS", TabRecibos);
    EdIss->setReadOnly(true);
    EdInss = campo(TerceirosFinDS, gr, n, "INSS_VALOR", "INSS", TabRecibos);
    EdIrrf = campo(TerceirosFinDS, gr, n, "IR_VALOR", "IRRF", TabRecibos);
    EdDocumento = campo(TerceirosFinDS, gr, n, "DOCUMENTO", "Nr Documento", TabRecibos);
    EdData = campo(TerceirosFinDS, gr, n, "DATA", "Data", TabRecibos);
    BarraRecibos = new MaintenanceBar(TerceirosFinDS, TabRecibos);
    BarraRecibos->setObjectName(S("BarraRecibos"));
    BarraRecibos->BTExcluir->setText(S("Exclui"));
    BTImprimir = BarraRecibos->addButton(S("BTImprimir"), S("Imprimir"), MaintenanceBar::Shown::WhileBrowsing);
    BTFecharRecibos = BarraRecibos->addButton(S("BTFecharRecibos"), S("Fechar"), MaintenanceBar::Shown::WhileBrowsing);
    auto *topoRec = new QHBoxLayout;
    topoRec->addWidget(new QLabel(S("Mês"), TabRecibos));
    topoRec->addWidget(RGMes);
    topoRec->addWidget(new QLabel(S("Ano"), TabRecibos));
    topoRec->addWidget(SEAno);
    topoRec->addStretch(1);
    auto *lrec = new QVBoxLayout(TabRecibos);
    lrec->addLayout(topoRec);
    lrec->addWidget(DBGridRecibos, 1);
    lrec->addLayout(gr);
    lrec->addWidget(BarraRecibos);

    // "Cadastro": the providers.
    TabCadastro = new QWidget(PageControl1);
    TabCadastro->setObjectName(S("TabCadastro"));
    PageControl1->addTab(TabCadastro, S("Cadastro"));
    TerceirosDS = new DataSource(m_terceiros, this);
    DBGridTerceiros = new DBGrid(TerceirosDS, TabCadastro);
    DBGridTerceiros->setObjectName(S("DBGridTerceiros"));
    DBGridTerceiros->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridTerceiros->addColumn(S("CNPJ"), S("CNPJ"), 130);
    DBGridTerceiros->addColumn(S("NOME"), S("Nome"), 300);
    DBGridTerceiros->setReadOnly(true);
    RGTipoPessoa = new DBRadioGroup(TerceirosDS, S("TIPO_PESSOA"), S("Tipo de Pessoa"), TabCadastro);
    RGTipoPessoa->setObjectName(S("RGTipoPessoa"));
    RGTipoPessoa->setItems({S("Física"), S("Júridica")});
    RGTipoPessoa->setValues({S("F"), S("J")});
    RGTipoPessoa->setColumns(2);
    auto *gc = new QGridLayout;
    n = 0;
    EdCPF = campo(TerceirosDS, gc, n, "CPF", "CPF", TabCadastro);
    EdCNPJ = campo(TerceirosDS, gc, n, "CNPJ", "CNPJ", TabCadastro);
    for (const auto &[nome, rotulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"NOME", "Nome"}, {"ENDERECO", "Endereço"}, {"NUMERO", "Número"}, {"BAIRRO", "Bairro"},
             {"CEP", "CEP"}, {"CIDADE", "Cidade"}, {"UF", "UF"}, {"FONE", "Fone"}, {"EMAIL", "E-mail"},
             {"NASCTO", "Nascimento"}, {"NIS", "NIS (PIS)"}, {"NRPIS", "PIS"}, {"SERVICO", "Serviço"},
             {"PIS", "% PIS"}, {"COFINS", "% COFINS"}, {"CSLL", "% CSLL"}, {"ISS", "% ISS"}, {"IR", "% IR"},
             {"INSS", "% INSS"}, {"CODCBO", "CBO"}, {"CODCAT", "Categoria SEFIP"}, {"CODOCO", "Ocorrência SEFIP"}})
        campo(TerceirosDS, gc, n, nome, rotulo, TabCadastro);
    BarraTerceiros = new MaintenanceBar(TerceirosDS, TabCadastro);
    BarraTerceiros->setObjectName(S("BarraTerceiros"));
    BarraTerceiros->BTCancelar->setText(S("Cancela"));
    Fechar_Sai = BarraTerceiros->addButton(S("Fechar_Sai"), S("Fechar"), MaintenanceBar::Shown::WhileBrowsing);
    auto *lcad = new QVBoxLayout(TabCadastro);
    lcad->addWidget(DBGridTerceiros, 1);
    lcad->addWidget(RGTipoPessoa);
    lcad->addLayout(gc);
    lcad->addWidget(BarraTerceiros);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    connect(RGMes, &QComboBox::activated, this, [this] { guarded([this] { RGMesClick(); }); });
    connect(SEAno, &QSpinBox::valueChanged, this, [this] {
        if (m_shown && RGMes->currentIndex() >= 0)
            guarded([this] { RGMesClick(); });
    });
    onExit(EdBruto, [this] { EdBrutoExit(); });
    onExit(EdInss, [this] { EdInssExit(); });
    onExit(EdCPF, [this] { EdCPFExit(); });
    connect(RGTipoPessoa, &DBRadioGroup::itemChosen, this, [this] { TipoPessoaMudou(); });
    connect(m_terceiros, &ClientDataSet::afterScrolled, this, [this] { TipoPessoaMudou(); });
    for (QPushButton *fechar : {Fechar_Sai, BTFecharRecibos})
        connect(fechar, &QPushButton::clicked, this, [this] {
            m_terceiros->close();
            done(2);
        });
    connect(BTImprimir, &QPushButton::clicked, this, [this] { guarded([this] { BTImprimirClick(); }); });

    CadastroPadrao &rec = BarraRecibos->cadastro();
    rec.setTabela(S("TERCEIROS_FIN"));
    rec.setAction(CadastroPadrao::Novo, [this] { NovoRecibo(); });
    rec.setBefore(CadastroPadrao::Salvar, [this] {
        ReciboTerceiro r;
        r.bruto = TerceirosFinCDS->fieldByName(S("VL_BRUTO")).asCurrency();
        r.issValor = TerceirosFinCDS->fieldByName(S("ISS_VALOR")).asCurrency();
        r.inssValor = TerceirosFinCDS->fieldByName(S("INSS_VALOR")).asCurrency();
        r.irValor = TerceirosFinCDS->fieldByName(S("IR_VALOR")).asCurrency();
        FechaRecibo(r);
        TerceirosFinCDS->fieldByName(S("VL_DESCTO")).setAsCurrency(r.descto);
        TerceirosFinCDS->fieldByName(S("VL_LIQUIDO")).setAsCurrency(r.liquido);
        return true;
    });
    rec.setAfter(CadastroPadrao::Salvar, [this] { TerceirosFinCDS->refresh(); });

    CadastroPadrao &ter = BarraTerceiros->cadastro();
    ter.setTabela(S("TERCEIROS"));
    ter.setAfter(CadastroPadrao::Novo, [this] {
        m_terceiros->fieldByName(S("CODCBO")).setAsString(S("225125"));
        RGTipoPessoa->setFocus();
    });
    ter.setBefore(CadastroPadrao::Salvar, [this] {
        if (m_terceiros->fieldByName(S("TIPO")).asInteger() == 0)
            m_terceiros->fieldByName(S("CNPJ")).setAsString(m_terceiros->fieldByName(S("CPF")).asString());
        return true;
    });
    ter.setAfter(CadastroPadrao::Salvar, [this] {
        m_terceiros->refresh();
        m_terceiros->last();
    });
}

TFR_PagTec::~TFR_PagTec() = default;

void TFR_PagTec::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_PagTec::FormShow()
{
    SEAno->setValue(diaDoProcessamento().year());  // the processing month's year, not the clock's
    if (!m_terceiros->active())
        m_terceiros->open();
    m_parametros = new ClientDataSet(S("Parametros_CDS"), this);
    if (m_conexao) {
        m_parametros->setConnection(m_conexao);
        m_parametros->setCommandText(S("SELECT * FROM TABPARAMETROS WHERE NUMERO = :wnum"));
        m_parametros->paramByName(S("wnum")).setAsInteger(sessao().NumTabParametros);
        m_parametros->open();
    }
    TipoPessoaMudou();
}

void TFR_PagTec::RGMesClick()
{
    if (RGMes->currentIndex() < 0)
        return;
    const QString mesAno = QString::number(RGMes->currentIndex() + 1).rightJustified(2, QLatin1Char('0')) +
                           QString::number(SEAno->value());
    TerceirosFinCDS->close();
    TerceirosFinCDS->paramByName(S("wmes")).setAsString(mesAno);
    TerceirosFinCDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    TerceirosFinCDS->open();
}

void TFR_PagTec::BTImprimirClick()
{
    if (!TerceirosFinCDS->active()) {
        ShowMessage(S("Escolha o mês dos recibos."));
        return;
    }
    ClientDataSet *empresa = DMDados ? DMDados->CDS_Empresa : nullptr;
    if (empresa && !empresa->active())
        empresa->open();
    TFR_PrintServTerceiros impressao(TerceirosFinCDS, empresa);
    impressao.RLReport1->preview();
}

void TFR_PagTec::NovoRecibo()
{
    if (!TerceirosFinCDS->active()) {
        ShowMessage(S("Escolha o mês dos recibos."));
        return;
    }
    // The provider is chosen in the general look-up, on its providers' tab alone.
    const int r = openScreen(S("TFR_Pesquisa"), this, [](QDialog &d) {
        auto *abas = d.findChild<QTabWidget *>(S("PageControl1"));
        if (!abas)
            return;
        for (int i = abas->count() - 1; i >= 0; --i)
            if (abas->widget(i)->objectName() != S("TERCEIRO"))
                setPageVisible(abas, abas->widget(i), false);
    });
    if (r != mrOk || !m_terceiros->active() || m_terceiros->isEmpty())
        return;
    TerceirosFinCDS->append();
    TerceirosFinCDS->fieldByName(S("SERVICO")).setAsString(m_terceiros->fieldByName(S("SERVICO")).asString());
    TerceirosFinCDS->fieldByName(S("DATA")).setAsDate(QDate::currentDate());
    TerceirosFinCDS->fieldByName(S("ID_TERCEIRO")).setAsInteger(m_terceiros->fieldByName(S("CODIGO")).asInteger());
    TerceirosFinCDS->fieldByName(S("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    TerceirosFinCDS->fieldByName(S("INSS_PERCEN")).setAsCurrency(m_terceiros->fieldByName(S("INSS")).asCurrency());
    TerceirosFinCDS->fieldByName(S("ISS_PERCEN")).setAsCurrency(m_terceiros->fieldByName(S("ISS")).asCurrency());
    TerceirosFinCDS->fieldByName(S("MESANO")).setAsString(TerceirosFinCDS->paramByName(S("wmes")).asString());
    EdBruto->setFocus();
}

void TFR_PagTec::EdBrutoExit()
{
    if (!editando(*TerceirosFinCDS))
        return;
    ReciboTerceiro r;
    r.bruto = TerceirosFinCDS->fieldByName(S("VL_BRUTO")).asCurrency();
    r.inssPercen = TerceirosFinCDS->fieldByName(S("INSS_PERCEN")).asCurrency();
    r.issPercen = TerceirosFinCDS->fieldByName(S("ISS_PERCEN")).asCurrency();
    const Currency maxInss = m_parametros && m_parametros->active() && !m_parametros->isEmpty()
                                 ? m_parametros->fieldByName(S("MAXINSS")).asCurrency()
                                 : Currency();
    CalculaImpostosRecibo(r, maxInss);
    TerceirosFinCDS->fieldByName(S("INSS_VALOR")).setAsCurrency(r.inssValor);
    TerceirosFinCDS->fieldByName(S("ISS_VALOR")).setAsCurrency(r.issValor);
}

void TFR_PagTec::EdInssExit()
{
    if (!editando(*TerceirosFinCDS) || !m_parametros || !m_parametros->active() || m_parametros->isEmpty())
        return;
    ReciboTerceiro r;
    r.bruto = TerceirosFinCDS->fieldByName(S("VL_BRUTO")).asCurrency();
    r.inssValor = TerceirosFinCDS->fieldByName(S("INSS_VALOR")).asCurrency();
    CalculaIRRFRecibo(r, tabelaIRRF(*m_parametros));
    TerceirosFinCDS->fieldByName(S("IR_VALOR")).setAsCurrency(r.irValor);
}

void TFR_PagTec::EdCPFExit()
{
    if (!m_conexao || !editando(*m_terceiros))
        return;
    const QString cpf = EdCPF->text().trimmed();
    if (cpf.isEmpty())
        return;
    if (!m_conexao->execute(S("SELECT FIRST 1 CODIGO FROM TERCEIROS WHERE CPF = ?"), {cpf}).rows.empty())
        ShowMessage(S("CPF Já Cadastrado"));
}

void TFR_PagTec::TipoPessoaMudou()
{
    const bool juridica = m_terceiros->active() && m_terceiros->fieldByName(S("TIPO_PESSOA")).asString() == S("J");
    EdCPF->setVisible(!juridica);
    EdCNPJ->setVisible(juridica);
}

} // namespace zuzaz
