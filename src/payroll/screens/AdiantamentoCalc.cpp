#include "AdiantamentoCalc.h"
#include "CalcZuzaz.h"

#include "banking/RemessaDeposito.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/Adiantamento.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QGroupBox *grupoRadio(QWidget *pai, const QString &titulo, QButtonGroup *grupo, const QStringList &opcoes)
{
    auto *g = new QGroupBox(titulo, pai);
    auto *l = new QHBoxLayout(g);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *r = new QRadioButton(opcoes[i], g);
        r->setChecked(i == 0);
        grupo->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}

} // namespace

AbaAdiantamento::AbaAdiantamento(TFR_CalcZuzaz &tela, TDMDados &dados)
    : m_tela(tela)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("TabAdiantamento"));
    RadioGroup4 = new QButtonGroup(this);
    RadioGroup5 = new QButtonGroup(this);
    auto *sobre = grupoRadio(this, QStringLiteral("Calcular Sobre"), RadioGroup4,
                             {QStringLiteral("Apenas Sal Base"), QStringLiteral("Salário + Fixos")});
    auto *em = grupoRadio(this, QStringLiteral("Fazer Calculos Em:"), RadioGroup5,
                          {QStringLiteral("Dias"), QStringLiteral("Percentual")});
    LabelNumero = new QLabel(QStringLiteral("Qtd Dias"), this);
    EdNumero = new QLineEdit(QStringLiteral("0"), this);
    EdNumero->setObjectName(QStringLiteral("EdNumero"));
    EdNumero->setMaximumWidth(70);
    EdNumero->setAlignment(Qt::AlignRight);
    BitBtn13 = botao(this, "BitBtn13", QStringLiteral("Calcular"));

    Adiant_CDS = new ClientDataSet(QStringLiteral("Adiant_CDS"), this);
    Adiant_CDS->setConnection(&dados.TOLV.connection());
    Adiant_CDS->setCommandText(SqlAdiantamentos);
    Adiant_CDS->persistentField(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,##0.00"));
    Adiant_DS = new DataSource(Adiant_CDS, this);
    DBGrid9 = new DBGrid(Adiant_DS, this);
    DBGrid9->setObjectName(QStringLiteral("DBGrid9"));
    DBGrid9->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Código"), 56);
    DBGrid9->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome do Funcionário"), 240);
    DBGrid9->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 96);
    DBGrid9->addColumn(QStringLiteral("BCOSAL"), QStringLiteral("Banco"), 48);
    DBGrid9->addColumn(QStringLiteral("AGESAL"), QStringLiteral("Agência"), 56);
    DBGrid9->addColumn(QStringLiteral("DVAGESAL"), QStringLiteral("DV"), 28);
    DBGrid9->addColumn(QStringLiteral("CTASAL"), QStringLiteral("Conta"), 90);
    DBGrid9->addColumn(QStringLiteral("DIGCTA"), QStringLiteral("DV"), 28);
    DBGrid9->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid9->addColumn(QStringLiteral("STATUS"), QStringLiteral("Gerar"), 50);
    DBGrid9->setReadOnly(true);
    DBGrid9->setColumnSearch(true);

    PanelBanco = new QGroupBox(QStringLiteral("Arquivo Para o Banco"), this);
    PanelBanco->setObjectName(QStringLiteral("PanelBanco"));
    DBLookupComboBox5 = new QComboBox(PanelBanco);
    DBLookupComboBox5->setObjectName(QStringLiteral("DBLookupComboBox5"));
    DBLookupComboBox5->setMinimumWidth(220);
    EdPasta = new QLineEdit(QStringLiteral("C:\\VELMO\\ZUZAZ"), PanelBanco);
    EdPasta->setObjectName(QStringLiteral("EdPasta"));
    EdData = new QDateEdit(QDate::currentDate(), PanelBanco);
    EdData->setObjectName(QStringLiteral("EdData"));
    setupDatePicker(EdData);
    BtBco = botao(PanelBanco, "BtBco", QStringLiteral("Gerar Arq"));
    Banco = botao(PanelBanco, "Banco", QStringLiteral("Banco"));
    BtBco->hide();
    Banco->hide();
    auto *bancoForm = new QFormLayout(PanelBanco);
    bancoForm->addRow(QStringLiteral("Banco"), DBLookupComboBox5);
    bancoForm->addRow(QStringLiteral("Gravar Na Pasta"), EdPasta);
    bancoForm->addRow(QStringLiteral("Data Crédito"), EdData);
    auto *bancoBotoes = new QHBoxLayout;
    bancoBotoes->addWidget(BtBco);
    bancoBotoes->addWidget(Banco);
    bancoBotoes->addStretch();
    bancoForm->addRow(bancoBotoes);
    PanelBanco->hide();

    auto *numero = new QHBoxLayout;
    numero->addWidget(LabelNumero);
    numero->addWidget(EdNumero);
    numero->addWidget(BitBtn13);
    numero->addStretch();
    auto *escolhas = new QVBoxLayout;
    escolhas->addWidget(sobre);
    escolhas->addWidget(em);
    escolhas->addLayout(numero);
    escolhas->addWidget(PanelBanco);
    escolhas->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid9, 1);
    layout->addLayout(escolhas);

    connect(BitBtn13, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn13Click(); }); });
    connect(RadioGroup5, &QButtonGroup::idClicked, this, [this](int) { guarded([this] { RadioGroup5Click(); }); });
    connect(DBLookupComboBox5, &QComboBox::activated, this,
            [this](int) { guarded([this] { DBLookupComboBox5Click(); }); });
    connect(BtBco, &QPushButton::clicked, this, [this] { guarded([this] { BtBcoClick(); }); });
    connect(Banco, &QPushButton::clicked, this, [this] { guarded([this] { BancoClick(); }); });
}

void AbaAdiantamento::abre()
{
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    if (DBLookupComboBox5->count() == 0)
        for (const db::Row &b : c.execute(QStringLiteral("SELECT CODIGO, DESCRICAO FROM BANCOS ORDER BY CODIGO")).rows)
            DBLookupComboBox5->addItem(b[0].toString().trimmed() + QStringLiteral(" - ") + b[1].toString().trimmed(),
                                       b[0].toString().trimmed());
    DBLookupComboBox5->setCurrentIndex(-1);
    Adiant_CDS->close();
    Adiant_CDS->paramByName(QStringLiteral("wmes")).setAsString(s.MesAno);
    Adiant_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    Adiant_CDS->open();
    Adiant_DSDataChange();
}

void AbaAdiantamento::RadioGroup5Click()
{
    LabelNumero->setText(RadioGroup5->checkedId() == 1 ? QStringLiteral("% A Calcular") : QStringLiteral("Qtd Dias"));
}

void AbaAdiantamento::Adiant_DSDataChange()
{
    PanelBanco->setVisible(Adiant_CDS->active() && !Adiant_CDS->isEmpty());
}

void AbaAdiantamento::DBLookupComboBox5Click()
{
    BtBco->setVisible(Adiant_CDS->active() && !Adiant_CDS->isEmpty() && DBLookupComboBox5->currentIndex() >= 0);
}

void AbaAdiantamento::BitBtn13Click()
{
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    bool inteiro = false;
    const int n = EdNumero->text().trimmed().toInt(&inteiro);
    if (!inteiro) {
        ShowMessage(QStringLiteral("'") + EdNumero->text() + QStringLiteral("' não é um número inteiro válido"));
        return;
    }
    if (ExisteAdiantamento(c, s.CodEmpresa, s.MesAno) &&
        !prompter().confirm(QStringLiteral("Já existe adiantamento calculado quer refazer tudo ??"),
                            QStringLiteral("Adiantamento")))
        return;
    // the headers of the list, as the screen's filter shows them
    std::vector<int> lista;
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (fol.active()) {
        const QVariant atual = fol.isEmpty() ? QVariant() : fol.fieldByName(QStringLiteral("MATFUN")).value();
        for (fol.first(); !fol.eof(); fol.next())
            lista.push_back(int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger()));
        if (atual.isValid())
            fol.locate(QStringLiteral("MATFUN"), {atual});
    }
    const ResultadoAdiantamento r =
        GeraAdiantamento(c, s.CodEmpresa, s.MesAno, lista,
                         RadioGroup4->checkedId() == 1 ? BaseAdiantamento::SalarioMaisFixos : BaseAdiantamento::SalarioBase,
                         RadioGroup5->checkedId() == 1 ? ModoAdiantamento::Percentual : ModoAdiantamento::Dias, n);
    if (!r.recusa.isEmpty()) {
        ShowMessage(r.recusa);
        return;
    }
    m_tela.DS_FolMesDataChange();
    abre();
}

void AbaAdiantamento::BtBcoClick()
{
    if (!DMRelat || !DMRelat->CDS_ArqBco || DBLookupComboBox5->currentIndex() < 0)
        return;
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    ClientDataSet &lista = *DMRelat->CDS_ArqBco;
    PreencheDepositosAdiantamento(c, s.CodEmpresa, s.MesAno, lista);
    const QString banco = DBLookupComboBox5->currentData().toString();
    lista.setFilter(QStringLiteral("BCOSAL ='") + banco + QStringLiteral("'"));
    lista.setFiltered(true);
    GravaArqBanco(c, s.CodEmpresa, lista, QStringLiteral("0000"), QStringLiteral("Adiant  - ") + s.MesAno, banco,
                  paths::mapPath(EdPasta->text().trimmed()), EdData->date());
    Banco->show();
    lista.setFiltered(false);
}

void AbaAdiantamento::BancoClick()
{
    runAction(QStringLiteral("TFR_PrintRelBco"), this,
              {{QStringLiteral("titulo"), TituloListaAdiantamento(sessao().MesAno)}});
}

AbaAdiantamento *instalaAdiantamentoCalc(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    auto *aba = new AbaAdiantamento(tela, dados);
    tela.PageControl1->addTab(aba, QStringLiteral("Adiantamento"));
    QObject::connect(tela.PageControl1, &QTabWidget::currentChanged, aba, [aba, &tela](int) {
        if (tela.PageControl1->currentWidget() == aba)
            guarded([&] { aba->abre(); });
    });
    tela.PageControl1->setTabVisible(tela.PageControl1->indexOf(aba), false);
    return aba;
}

void mostraAbaAdiantamento(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    auto *aba = tela.findChild<AbaAdiantamento *>();
    if (!aba)
        return;
    const auto r = dados.TOLV.connection().execute(
        QStringLiteral("SELECT FIRST 1 1 FROM TABREMDESC WHERE CODIGO = '141' AND EMPRESA = ?"), {sessao().CodEmpresa});
    tela.PageControl1->setTabVisible(tela.PageControl1->indexOf(aba), !r.rows.empty());
}

} // namespace zuzaz
