#include "CredConta.h"

#include "PrintBanco.h"
#include "banking/CreditoConta.h"
#include "banking/ImpressaoCredito.h"
#include "reports/DMRelatorios.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include "data/RotinasDialogos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/CampoMesAno.h"
#include "platform/widgets/FormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

DBRadioGroup *grupo(QWidget *pai, const char *nome, const QString &titulo, const QStringList &itens, int colunas)
{
    auto *g = new DBRadioGroup(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    g->setItems(itens);
    g->setColumns(colunas);
    return g;
}

QString situacao(int status)
{
    switch (status) {
    case StatusAPagar: return S("A Pagar");
    case StatusCondicionado: return S("Condicionado");
    case 4: return S("Não Autorizado");
    case StatusEnviado: return S("Enviado");
    case StatusPago: return S("PAG-OK");
    default: return QString::number(status);
    }
}

} // namespace

TFR_CredConta::TFR_CredConta(db::Connection *con, int empresa, const QString &mesAno, int lote, QWidget *parent)
    : QDialog(parent)
    , m_con(con)
    , m_empresa(empresa)
{
    setObjectName(S("FR_CredConta"));
    setWindowTitle(S("TOLV - Credito em Conta Corrente"));

    Folha_CDS = new ClientDataSet(S("Folha_CDS"), this);
    Conta_CDS = new ClientDataSet(S("Conta_CDS"), this);
    if (con) {
        Folha_CDS->setConnection(con);
        Conta_CDS->setConnection(con);
    }
    Folha_CDS->setCommandText(ConsultaCreditoConta());
    Folha_CDS->persistentField(S("LIQUIDO")).setDisplayFormat(S("#,##0.00"));
    Folha_CDS->persistentField(S("LIQUIDOCOMP")).setDisplayFormat(S("#,##0.00"));
    Folha_CDS->persistentField(S("STATUS")).onGetText = [](const Field &f) { return situacao(int(f.asInteger())); };
    Folha_CDS->persistentField(S("IMPRIM")).onGetText = [](const Field &f) {
        return f.asString() == MarcaCreditar ? S("Sim") : S("Não");
    };
    Conta_CDS->setCommandText(S("SELECT * FROM CONTA_DEB WHERE BANCO = :wbco AND CONVENIO IS NOT NULL ORDER BY CODIGO"));
    DS_Folha = new DataSource(Folha_CDS, this);
    DS_Conta = new DataSource(Conta_CDS, this);

    // The payroll chosen: month and batch.
    EdMesAno = campoMesAno(this, mesAno);  // "12/2026"
    EdMesAno->setObjectName(S("EdMesAno"));
    EdLote = new QSpinBox(this);
    EdLote->setObjectName(S("EdLote"));
    EdLote->setRange(0, 9999);
    EdLote->setValue(lote);
    BTCarrega = botao(this, "BTCarrega", S("Carregar"));
    auto *linhaFolha = new QHBoxLayout;
    linhaFolha->addWidget(new QLabel(S("Folha (Mês/Ano)"), this));
    linhaFolha->addWidget(EdMesAno);
    linhaFolha->addWidget(new QLabel(S("Lote"), this));
    linhaFolha->addWidget(EdLote);
    linhaFolha->addWidget(BTCarrega);
    linhaFolha->addStretch(1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    TabZuzaz = new QWidget(PageControl1);
    TabZuzaz->setObjectName(S("TabZuzaz"));
    PageControl1->addTab(TabZuzaz, S("Zuzaz Pagto"));
    TabOutros = new QWidget(PageControl1);
    TabOutros->setObjectName(S("TabOutros"));
    PageControl1->addTab(TabOutros, S("Outros_Férias_Rescisão"));
    TabRetorno = new QWidget(PageControl1);
    TabRetorno->setObjectName(S("TabRetorno"));
    PageControl1->addTab(TabRetorno, S("Retorno"));
    montaRetorno();

    // Other values: vacation nets to add to the file.
    CDS_OutrosVl = new ClientDataSet(S("CDS_OutrosVl"), this);
    CDS_OutrosVl->addFieldDef(S("MATFUN"), FieldType::Integer);
    CDS_OutrosVl->addFieldDef(S("NOME"), FieldType::String, 40);
    CDS_OutrosVl->addFieldDef(S("VALOR"), FieldType::Currency);
    CDS_OutrosVl->addFieldDef(S("ORIG_PAG"), FieldType::String, 10);
    CDS_OutrosVl->addFieldDef(S("imprim"), FieldType::String, 3);
    CDS_OutrosVl->persistentField(S("VALOR")).setDisplayFormat(S("##,##0.00"));
    CDS_OutrosVl->createDataSet();
    DS_OutrosVl = new DataSource(CDS_OutrosVl, this);
    Ferias_CDS = new ClientDataSet(S("Ferias_CDS"), this);
    if (con)
        Ferias_CDS->setConnection(con);
    Ferias_CDS->setCommandText(ConsultaFeriasCredito());
    Ferias_CDS->persistentField(S("LIQU01")).setDisplayFormat(S("#,##0.00"));
    Ferias_CDS->persistentField(S("LIQU02")).setDisplayFormat(S("#,##0.00"));
    DS_Ferias = new DataSource(Ferias_CDS, this);

    auto *grOutros = new QGroupBox(S("Valorres a Deositar"), TabOutros);
    DBGrid5 = new DBGrid(DS_OutrosVl, grOutros);
    DBGrid5->setObjectName(S("DBGrid5"));
    DBGrid5->setReadOnly(true);
    DBGrid5->addColumn(S("MATFUN"), S("Código"), 60);
    DBGrid5->addColumn(S("NOME"), S("Nome"), 260);
    DBGrid5->addColumn(S("VALOR"), S("Valor"), 90);
    DBGrid5->addColumn(S("ORIG_PAG"), S("Origem"), 80);
    DBGrid5->addColumn(S("imprim"), S("Creditar"), 60);
    BTExcluir = botao(grOutros, "BTExcluir", S("&Excluir"));
    BTLimpar = botao(grOutros, "BTLimpar", S("Limpar"));
    auto *lo = new QVBoxLayout(grOutros);
    lo->addWidget(DBGrid5, 1);
    auto *lob = new QHBoxLayout;
    lob->addWidget(BTExcluir);
    lob->addWidget(BTLimpar);
    lob->addStretch(1);
    lo->addLayout(lob);
    auto *grFerias = new QGroupBox(S("Férias a Incluir"), TabOutros);
    DBGrid6 = new DBGrid(DS_Ferias, grFerias);
    DBGrid6->setObjectName(S("DBGrid6"));
    DBGrid6->setReadOnly(true);
    DBGrid6->setRowSelect(true);
    DBGrid6->addColumn(S("MATFUN"), S("Código"), 60);
    DBGrid6->addColumn(S("NOME"), S("Nome"), 240);
    DBGrid6->addColumn(S("INIG01"), S("Inicio Gozo"), 85);
    DBGrid6->addColumn(S("LIQU01"), S("Líquido 01"), 90);
    DBGrid6->addColumn(S("LIQU02"), S("Líquido 02"), 90);
    RadioGroup6 = grupo(grFerias, "RadioGroup6", S("Mês Férias"),
                        {S("Jan"), S("Fev"), S("Mar"), S("Abr"), S("Mai"), S("Jun"), S("Jul"), S("Ago"), S("Set"),
                         S("Out"), S("Nov"), S("Dez")},
                        12);
    SpinAno = new QSpinBox(grFerias);
    SpinAno->setObjectName(S("SpinAno"));
    SpinAno->setRange(1997, 2099);
    BitBtn6 = botao(grFerias, "BitBtn6", S("Incluir"));
    auto *lf = new QVBoxLayout(grFerias);
    lf->addWidget(DBGrid6, 1);
    lf->addWidget(RadioGroup6);
    auto *lfb = new QHBoxLayout;
    lfb->addWidget(new QLabel(S("Ano"), grFerias));
    lfb->addWidget(SpinAno);
    lfb->addWidget(BitBtn6);
    lfb->addStretch(1);
    lf->addLayout(lfb);
    auto *lOutros = new QHBoxLayout(TabOutros);
    lOutros->addWidget(grOutros, 4);
    lOutros->addWidget(grFerias, 5);

    // Rows of the batch.
    DBGrid1 = new DBGrid(DS_Folha, TabZuzaz);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn(S("MATFUN"), S("Código"), 55);
    DBGrid1->addColumn(S("NOME"), S("Nome"), 250);
    DBGrid1->addColumn(S("BCOSAL"), S("Banco"), 50);
    DBGrid1->addColumn(S("AGESAL"), S("Agência"), 60);
    DBGrid1->addColumn(S("DVAGESAL"), S("DV"), 30);
    DBGrid1->addColumn(S("TIPOCTADEP"), S("Tipo"), 40);
    DBGrid1->addColumn(S("CTASAL"), S("Conta Nr"), 90);
    DBGrid1->addColumn(S("DIGCTA"), S("DV"), 30);
    DBGrid1->addColumn(S("LIQUIDO"), S("Liquido"), 85);
    DBGrid1->addColumn(S("LIQUIDOCOMP"), S("Complemento"), 95);
    DBGrid1->addColumn({S("IMPRIM"), S("Creditar"), 60, true, false, Qt::AlignCenter});
    DBGrid1->addColumn(S("LINHA"), S("Linha"), 45);
    DBGrid1->addColumn({S("STATUS"), S("Situação"), 100, true, false, Qt::AlignLeft | Qt::AlignVCenter});
    DBGrid1->addColumn(S("FUNCAO"), S("Função"), 60);
    LbDica = new QLabel(S("Clique duplo para marcar/desmarcar  (envio ou reenvio ao banco)"), TabZuzaz);
    RadioGroup3 = grupo(TabZuzaz, "RadioGroup3", S("Todos"), {S("Marcar"), S("Desmarcar")}, 2);
    EdTotal = new QLineEdit(TabZuzaz);
    EdTotal->setObjectName(S("EdTotal"));
    EdTotal->setReadOnly(true);
    EdTotal->setAlignment(Qt::AlignRight);
    EdTotal->setMaximumWidth(130);
    auto *linhaGrade = new QHBoxLayout;
    linhaGrade->addWidget(LbDica, 1);
    linhaGrade->addWidget(new QLabel(S("Valor Total"), TabZuzaz));
    linhaGrade->addWidget(EdTotal);

    // Bank, debit account, folder and file.
    CkBanco = new QCheckBox(S("Selecionar Banco ?"), TabZuzaz);
    CkBanco->setObjectName(S("CkBanco"));
    DBLookupComboBox4 = new QComboBox(TabZuzaz);
    DBLookupComboBox4->setObjectName(S("DBLookupComboBox4"));
    DBLookupComboBox4->setMinimumWidth(240);
    DBLookupComboBox4->hide();
    GrContaDeb = new QGroupBox(S("Conta Para Débito"), TabZuzaz);
    GrContaDeb->setObjectName(S("GrContaDeb"));
    DBGrid2 = new DBGrid(DS_Conta, GrContaDeb);
    DBGrid2->setObjectName(S("DBGrid2"));
    DBGrid2->setReadOnly(true);
    DBGrid2->setRowSelect(true);
    DBGrid2->addColumn(S("BANCO"), S("Banco"), 50);
    DBGrid2->addColumn(S("AGENCIA"), S("Agência"), 60);
    DBGrid2->addColumn(S("DVAGE"), S("dv"), 30);
    DBGrid2->addColumn(S("CONTA"), S("Conta"), 90);
    DBGrid2->addColumn(S("DVCONTA"), S("DV"), 30);
    DBGrid2->addColumn(S("TITULAR"), S("Titular"), 200);
    GrContaDeb->setMaximumHeight(200);
    auto *contaLayout = new QVBoxLayout(GrContaDeb);
    contaLayout->addWidget(DBGrid2);
    contaLayout->addWidget(new QLabel(S("Sem conta marcada: a conta de salários da empresa."), GrContaDeb));

    EdPasta = new QLineEdit(paths::localPath(S("C:\\VELMO\\ZUZAZ")), TabZuzaz);
    EdPasta->setObjectName(S("EdPasta"));
    EdArquivo = new QLineEdit(TabZuzaz);
    EdArquivo->setObjectName(S("EdArquivo"));
    EdRemessa = new QLineEdit(TabZuzaz);
    EdRemessa->setObjectName(S("EdRemessa"));
    EdRemessa->setMaxLength(15);
    BitBtn2 = botao(TabZuzaz, "BitBtn2", S("Confirmar Remerssa"));
    BitBtn5 = botao(TabZuzaz, "BitBtn5", S("Conferir Remessa"));
    BitBtn5->setToolTip(S("Confere um arquivo de remessa com os líquidos da folha"));
    DataCredito = new QDateEdit(TabZuzaz);
    DataCredito->setObjectName(S("DataCredito"));
    setupDatePicker(DataCredito);
    RgZuzaz = grupo(TabZuzaz, "RgZuzaz", S("Zuzaz"), {S("Normal"), S("Complementar")}, 2);
    RgZuzaz->setItemIndex(0);
    RgTipoBB = grupo(TabZuzaz, "RgTipoBB", S("Tipo "), {S("Completo"), S("Pagamento")}, 2);
    RgTipoBB->setItemIndex(1);
    RgTipoBB->setEnabled(false);
    RgModelo = grupo(TabZuzaz, "RgModelo", S("Modelo A Imprimir"), {S("Alfa Geral"), S("Alfa Setor")}, 2);
    RgModelo->setItemIndex(0);
    RgFiltro = grupo(TabZuzaz, "RgFiltro", S("Filtro"), {S("Todos"), S("A Pagar")}, 2);
    BTImp = botao(TabZuzaz, "BTImp", S("&Imprimir"));
    BTImp->hide();
    CkPasta = new QCheckBox(S("Selecionar Pasta para gravação"), TabZuzaz);
    CkPasta->setObjectName(S("CkPasta"));
    CkPasta->hide();

    auto *escolha = new QFormLayout;
    auto *linhaBanco = new QHBoxLayout;
    linhaBanco->addWidget(CkBanco);
    linhaBanco->addWidget(DBLookupComboBox4, 1);
    escolha->addRow(linhaBanco);
    escolha->addRow(S("Pasta"), EdPasta);
    escolha->addRow(CkPasta);
    escolha->addRow(S("Nome do Arquivo"), EdArquivo);
    auto *linhaRemessa = new QHBoxLayout;
    linhaRemessa->addWidget(EdRemessa);
    linhaRemessa->addWidget(BitBtn2);
    linhaRemessa->addWidget(BitBtn5);
    escolha->addRow(S("Remerssa"), linhaRemessa);
    escolha->addRow(S("Data Crédito"), DataCredito);

    // Writing (shown once a bank is chosen).
    PanelGrava = new QWidget(TabZuzaz);
    PanelGrava->setObjectName(S("PanelGrava"));
    SpinEdit1 = new QSpinBox(PanelGrava);
    SpinEdit1->setObjectName(S("SpinEdit1"));
    SpinEdit1->setRange(0, 9999);
    RgAmbiente = grupo(PanelGrava, "RgAmbiente", S("Ambiente"), {S("Teste"), S("Produção")}, 2);
    RgAmbiente->setItemIndex(1);
    RgHSBC = grupo(PanelGrava, "RgHSBC", S("Cliente HSBC"), {S("Sim"), S("Não")}, 2);
    RgHSBC->setItemIndex(1);
    BTGrv = botao(PanelGrava, "BTGrv", S("Gravar Arquivo"));
    auto *grava = new QHBoxLayout(PanelGrava);
    grava->setContentsMargins(0, 0, 0, 0);
    grava->addWidget(new QLabel(S("Arquivo Nr"), PanelGrava));
    grava->addWidget(SpinEdit1);
    grava->addWidget(RgAmbiente);
    grava->addWidget(RgHSBC);
    grava->addStretch(1);
    grava->addWidget(BTGrv);
    PanelGrava->hide();

    auto *direita = new QVBoxLayout;
    direita->addWidget(RgZuzaz);
    direita->addWidget(RgTipoBB);
    direita->addWidget(RadioGroup3);
    direita->addWidget(RgModelo);
    direita->addWidget(RgFiltro);
    direita->addWidget(BTImp);
    direita->addStretch(1);

    auto *baixo = new QHBoxLayout;
    baixo->addLayout(escolha, 3);
    baixo->addWidget(GrContaDeb, 3);
    baixo->addLayout(direita, 1);

    auto *zuzaz = new QVBoxLayout(TabZuzaz);
    zuzaz->addWidget(DBGrid1, 1);
    zuzaz->addLayout(linhaGrade);
    zuzaz->addLayout(baixo);
    zuzaz->addWidget(PanelGrava);

    BTFec = botao(this, "BTFec", S("&Fechar"));
    setLeavesWithoutChecks(BTFec);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BTFec);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(linhaFolha);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    resize(1200, 700);

    connect(BTCarrega, &QPushButton::clicked, this, [this] { guarded([this] { Carrega(); }); });
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(RadioGroup3, &DBRadioGroup::itemChosen, this, [this](int i) { guarded([this, i] { RadioGroup3Click(i); }); });
    connect(CkBanco, &QCheckBox::toggled, DBLookupComboBox4, &QWidget::setVisible);
    connect(DBLookupComboBox4, &QComboBox::activated, this, [this] { guarded([this] { DBLookupComboBox4Exit(); }); });
    connect(RgZuzaz, &DBRadioGroup::itemChosen, this, [this] { guarded([this] { AtualizaTotal(); }); });
    connect(BTGrv, &QPushButton::clicked, this, [this] { guarded([this] { BTGrvClick(); }); });
    connect(RgFiltro, &DBRadioGroup::itemChosen, BTImp, &QWidget::show);
    connect(BTImp, &QPushButton::clicked, this, [this] { guarded([this] { BTImpClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
    connect(BTFec, &QPushButton::clicked, this, &QDialog::accept);
    connect(RadioGroup6, &DBRadioGroup::itemChosen, this, [this](int i) { guarded([this, i] { RadioGroup6Click(i); }); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn6Click(); }); });
    connect(DBGrid6, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid6DblClick(); }); });
    connect(BTExcluir, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (!CDS_OutrosVl->isEmpty())
                CDS_OutrosVl->deleteRecord();
        });
    });
    connect(BTLimpar, &QPushButton::clicked, this, [this] { guarded([this] { CDS_OutrosVl->emptyDataSet(); }); });
}

void TFR_CredConta::RadioGroup6Click(int indice)
{
    if (indice < 0 || !m_con)
        return;
    Ferias_CDS->close();
    Ferias_CDS->paramByName(S("wemp")).setAsInteger(m_empresa);
    Ferias_CDS->paramByName(S("wmes")).setAsString(QString::number(indice + 1).rightJustified(2, QLatin1Char('0')) +
                                                    QString::number(SpinAno->value()));
    Ferias_CDS->open();
}

void TFR_CredConta::BitBtn6Click()
{
    if (!Ferias_CDS->active())
        return;
    CDS_OutrosVl->emptyDataSet();
    for (Ferias_CDS->first(); !Ferias_CDS->eof(); Ferias_CDS->next()) {
        CDS_OutrosVl->append();
        CDS_OutrosVl->fieldByName(S("imprim")).setAsString(S("Sim"));
        CDS_OutrosVl->fieldByName(S("MATFUN")).setAsInteger(Ferias_CDS->fieldByName(S("MATFUN")).asInteger());
        CDS_OutrosVl->fieldByName(S("NOME")).setAsString(Ferias_CDS->fieldByName(S("NOME")).asString());
        CDS_OutrosVl->fieldByName(S("ORIG_PAG")).setAsString(S("Férias"));
        CDS_OutrosVl->fieldByName(S("VALOR"))
            .setAsCurrency(Ferias_CDS->fieldByName(S("LIQU01")).asCurrency() +
                           Ferias_CDS->fieldByName(S("LIQU02")).asCurrency());
        CDS_OutrosVl->post();
    }
    Ferias_CDS->first();
}

void TFR_CredConta::DBGrid6DblClick()
{
    if (!Ferias_CDS->active() || Ferias_CDS->isEmpty())
        return;
    CDS_OutrosVl->append();
    CDS_OutrosVl->fieldByName(S("MATFUN")).setAsInteger(Ferias_CDS->fieldByName(S("MATFUN")).asInteger());
    CDS_OutrosVl->fieldByName(S("NOME")).setAsString(Ferias_CDS->fieldByName(S("NOME")).asString());
    CDS_OutrosVl->fieldByName(S("ORIG_PAG")).setAsString(S("Férias"));
    CDS_OutrosVl->fieldByName(S("VALOR")).setAsCurrency(Ferias_CDS->fieldByName(S("LIQU01")).asCurrency());
    CDS_OutrosVl->post();
}

TFR_CredConta::~TFR_CredConta() = default;

void TFR_CredConta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_CredConta::FormShow()
{
    DataCredito->setDate(QDate::currentDate());
    SpinAno->setValue(QDate::currentDate().year());
    DBLookupComboBox4->clear();
    if (!m_con)
        return;
    for (const auto &l : m_con->execute(S("SELECT CODIGO, DESCRICAO FROM BANCOS ORDER BY DESCRICAO")).rows)
        DBLookupComboBox4->addItem(l[1].toString().trimmed(), l[0].toString().trimmed());
    DBLookupComboBox4->setCurrentIndex(-1);
    const auto pasta = m_con->execute(S("SELECT PASTA FROM EMPRESA WHERE CODIGO = ?"), {m_empresa});
    if (!pasta.rows.empty() && !pasta.rows[0][0].toString().trimmed().isEmpty())
        EdPasta->setText(paths::localPath(pasta.rows[0][0].toString().trimmed()));
    Carrega();
    // The bank the company pays salaries through, when the caller proposes it ("wBanco").
    const QString proposto = property("wBanco").toString().trimmed();
    if (const int i = proposto.isEmpty() ? -1 : DBLookupComboBox4->findData(proposto); i >= 0) {
        DBLookupComboBox4->setCurrentIndex(i);
        DBLookupComboBox4Exit();
    }
}

void TFR_CredConta::Carrega()
{
    Folha_CDS->close();
    Folha_CDS->paramByName(S("wemp")).setAsInteger(m_empresa);
    Folha_CDS->paramByName(S("wmes")).setAsString(mesAnoDoCampo(EdMesAno));
    Folha_CDS->paramByName(S("wlote")).setAsInteger(EdLote->value());
    Folha_CDS->open();
    filtraBanco();
}

void TFR_CredConta::filtraBanco()
{
    if (!Folha_CDS->active())
        return;
    QString filtro = S("LIQUIDO > 0");
    if (!m_banco.isEmpty())
        filtro = S("BCOSAL = '%1' AND ").arg(m_banco) + filtro;
    Folha_CDS->setFilter(filtro);
    Folha_CDS->setFiltered(true);
    Folha_CDS->first();
    AtualizaTotal();
}

QList<int> TFR_CredConta::marcados() const
{
    QList<int> r;
    ClientDataSet &f = *Folha_CDS;
    if (!f.active())
        return r;
    const bool filtrado = f.filtered();
    f.setFiltered(false);
    for (f.first(); !f.eof(); f.next())
        if (f.fieldByName(S("IMPRIM")).asString() == MarcaCreditar)
            r << int(f.fieldByName(S("MATFUN")).asInteger());
    f.setFiltered(filtrado);
    f.first();
    return r;
}

void TFR_CredConta::AtualizaTotal()
{
    ClientDataSet &f = *Folha_CDS;
    if (!f.active()) {
        EdTotal->clear();
        return;
    }
    const bool comp = RgZuzaz->itemIndex() == 1;
    Currency total;
    const Bookmark marca = f.bookmark();
    for (f.first(); !f.eof(); f.next())
        if (comp || f.fieldByName(S("IMPRIM")).asString() == MarcaCreditar)
            total += f.fieldByName(comp ? S("LIQUIDOCOMP") : S("LIQUIDO")).asCurrency();
    if (f.bookmarkValid(marca))
        f.gotoBookmark(marca);
    EdTotal->setText(total.toBrazilian(2));
}

void TFR_CredConta::DBGrid1DblClick()
{
    ClientDataSet &f = *Folha_CDS;
    if (!f.active() || f.isEmpty())
        return;
    const QString atual = f.fieldByName(S("IMPRIM")).asString();
    const QString nova = AlternaMarcaCredito(int(f.fieldByName(S("STATUS")).asInteger()), atual,
                                             f.fieldByName(S("NOME")).asString());
    if (nova == atual)
        return;
    f.edit();
    f.fieldByName(S("IMPRIM")).setAsString(nova);
    f.post();
    AtualizaTotal();
}

void TFR_CredConta::RadioGroup3Click(int indice)
{
    ClientDataSet &f = *Folha_CDS;
    if (indice < 0 || !f.active())
        return;
    if (ConfirmaSimNao(TextoMarcarTodos, S("Credito"))) {
        for (f.first(); !f.eof(); f.next()) {
            const QString atual = f.fieldByName(S("IMPRIM")).asString();
            const QString nova = MarcaTodosCredito(int(f.fieldByName(S("STATUS")).asInteger()), atual,
                                                   f.fieldByName(S("NOME")).asString(), indice == 0);
            if (nova != atual) {
                f.edit();
                f.fieldByName(S("IMPRIM")).setAsString(nova);
                f.post();
            }
        }
    }
    f.first();
    RadioGroup3->clearItem();
    AtualizaTotal();
}

void TFR_CredConta::DBLookupComboBox4Exit()
{
    m_banco.clear();
    const QString codigo = DBLookupComboBox4->currentData().toString();
    if (codigo.isEmpty() || !m_con)
        return;
    const auto r = m_con->execute(S("SELECT DESCRICAO, PADRAO, ARQUIVO FROM BANCOS WHERE CODIGO = ?"), {codigo});
    if (r.rows.empty())
        return;
    Conta_CDS->close();
    Conta_CDS->paramByName(S("wbco")).setAsString(codigo);
    Conta_CDS->open();
    SpinEdit1->setValue(r.rows[0][2].toInt());
    m_nomeBanco = r.rows[0][0].toString().trimmed();
    m_padrao = r.rows[0][1].toInt();
    m_banco = codigo;
    filtraBanco();
    EdArquivo->setText(NomeArquivoCredito(codigo, m_nomeBanco, mesAnoDoCampo(EdMesAno), EdLote->value()));
    RgHSBC->setVisible(codigo == QLatin1String("237"));
    CkPasta->setVisible(codigo == QLatin1String("104"));
    if (codigo == QLatin1String("104")) {
        // Caixa's files go to the folder of the system parameter CRED_CXA when there is one.
        const auto par = m_con->execute(S("SELECT PAR_VLTEXTO FROM PAR_SISTEMA WHERE PAR_ID = 'CRED_CXA'"));
        if (!par.rows.empty() && !par.rows[0][0].toString().trimmed().isEmpty())
            EdPasta->setText(paths::localPath(par.rows[0][0].toString().trimmed()));
    }
    RgTipoBB->setEnabled(codigo == QLatin1String("001"));
    PanelGrava->show();
}

void TFR_CredConta::BTGrvClick()
{
    if (m_banco.isEmpty() || !m_con)
        return;
    if (CkPasta->isVisible() && CkPasta->isChecked()) {
        const QString pasta = escolhePasta ? escolhePasta(this, paths::mapPath(EdPasta->text().trimmed())) : QString();
        if (pasta.isEmpty())
            return;  // the clerk cancelled: nothing written, the folder kept
        EdPasta->setText(pasta);
    }
    PedidoCredito p;
    p.empresa = m_empresa;
    p.mesAno = mesAnoDoCampo(EdMesAno);
    p.lote = EdLote->value();
    p.banco = m_banco;
    p.complementar = RgZuzaz->itemIndex() == 1;
    p.marcados = marcados();
    if (Conta_CDS->active() && !Conta_CDS->isEmpty() && DBGrid2->currentIndex().isValid())
        p.contaDebito = int(Conta_CDS->fieldByName(S("CODIGO")).asInteger());
    p.clienteHSBC = RgHSBC->itemIndex() == 0;
    p.ambienteTeste = RgAmbiente->itemIndex() == 0;
    p.formaBB = RgTipoBB->itemIndex() == 0 ? FormaRemessaBB::Completo : FormaRemessaBB::Pagamento;
    p.sequencia = SpinEdit1->value();
    p.dataCredito = DataCredito->date();
    p.pasta = paths::mapPath(EdPasta->text().trimmed());
    p.arquivo = EdArquivo->text().trimmed();
    p.remessa = EdRemessa->text().trimmed();
    const QString mesFerias = QString::number(RadioGroup6->itemIndex() + 1).rightJustified(2, QLatin1Char('0')) +
                              QString::number(SpinAno->value());
    for (CDS_OutrosVl->first(); !CDS_OutrosVl->eof(); CDS_OutrosVl->next())
        p.outros.push_back({int(CDS_OutrosVl->fieldByName(S("MATFUN")).asInteger()),
                            CDS_OutrosVl->fieldByName(S("VALOR")).asCurrency(), mesFerias,
                            CDS_OutrosVl->fieldByName(S("ORIG_PAG")).asString()});

    const ResultadoCredito r = GravaCreditoConta(*m_con, p);
    QString texto;
    if (r.gravado) {
        texto = S("Arquivo gerado com sucesso na pasta %1 com o nome %2\n%3 funcionário(s), total R$ %4.")
                    .arg(EdPasta->text().trimmed(), p.arquivo)
                    .arg(r.enviados)
                    .arg(r.total.toBrazilian(2));
    } else {
        texto = S("Arquivo não gravado:\n") + r.falhas.join(QLatin1Char('\n'));
    }
    if (!r.deixados.isEmpty())
        texto += S("\n\nFicaram fora do arquivo (não enviados):\n") + r.deixados.join(QLatin1Char('\n'));
    ShowMessage(texto);
    if (r.gravado)
        Carrega();
}

std::function<QString(QWidget *, const QString &)> TFR_CredConta::escolhePasta =
    [](QWidget *parent, const QString &inicial) {
        return QFileDialog::getExistingDirectory(parent, S("Pasta para gravação"), inicial);
    };

void TFR_CredConta::BTImpClick()
{
    if (!DMRelat || !m_con || !Folha_CDS->active())
        return;
    const bool porSetor = RgModelo->itemIndex() == 1;
    const bool comp = RgZuzaz->itemIndex() == 1;
    EscolhaImpressaoCredito e;
    e.aPagar = RgFiltro->itemIndex() == 1;
    e.complementar = comp;
    if (porSetor && CkBanco->isChecked())
        e.banco = m_banco;
    ClientDataSet &lista = *DMRelat->CDS_ArqBco;
    const bool filtrado = Folha_CDS->filtered();
    const QString filtro = Folha_CDS->filter();
    Folha_CDS->setFiltered(false);
    PreencheListaImpressaoCredito(*Folha_CDS, lista, e);
    Folha_CDS->setFilter(filtro);
    Folha_CDS->setFiltered(filtrado);
    Folha_CDS->first();

    ClientDataSet empresa(S("EmpresaCredConta"));
    empresa.setConnection(m_con);
    empresa.setCommandText(S("SELECT * FROM EMPRESA WHERE CODIGO = :wemp"));
    empresa.paramByName(S("wemp")).setAsInteger(m_empresa);
    empresa.open();
    m_ultimaImpressao.reset();
    if (porSetor) {
        lista.setIndexFieldNames(S("SETOR;NOME"));
        TFR_PrintLiqSet form(&lista, &empresa, m_con, m_empresa);
        form.RLLabel1->setCaption(TituloRelacaoPorSetor(e.banco, e.banco.isEmpty() ? QString() : m_nomeBanco));
        form.RLReport1->preview();
        m_ultimaImpressao = std::make_unique<report::PreparedReport>(form.RLReport1->prepared());
    } else {
        lista.setIndexFieldNames(S("BCOSAL;NOME"));
        TFR_PrintRelBco form(&lista, &empresa, m_con);
        form.RLLabel1->setCaption(
            TituloRelacaoBancaria(comp, mesAnoDoCampo(EdMesAno), property("wRemessa").toString()));
        form.RLReport1->preview();
        m_ultimaImpressao = std::make_unique<report::PreparedReport>(form.RLReport1->prepared());
    }
}

void TFR_CredConta::BitBtn2Click()
{
    if (!m_con)
        return;
    const QList<int> m = marcados();
    const int n = ConfirmaRemessa(*m_con, m_empresa, mesAnoDoCampo(EdMesAno), EdLote->value(), m,
                                  EdRemessa->text());
    ShowMessage(S("Remerssa registrada para %1 funcionário(s).").arg(n));
    Carrega();
}

} // namespace zuzaz
