#include "GED.h"

#include "data/MesProcessamento.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Manutencao.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "tools/DocumentosFolha.h"

#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTime>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

std::function<QString(QWidget *)> TFR_GED::escolheArquivo = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, S("Folha Digitalizada"), QString(),
                                        S("Documentos (*.pdf *.jpg *.jpeg *.png *.tif *.tiff);;Todos os arquivos (*)"));
};

namespace {

bool emEdicao(ClientDataSet *c)
{
    return c->active() && (c->state() == DataSetState::Insert || c->state() == DataSetState::Edit);
}

} // namespace

TFR_GED::TFR_GED(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_GED"));
    setWindowTitle(S("TOLV - Gerir Documentos"));

    ZuzazDOC_CDS = new ClientDataSet(S("ZuzazDOC_CDS"), this);
    ZuzazDOC_CDS->setConnection(m_conexao);
    ZuzazDOC_CDS->setCommandText(ConsultaDocumentosFolha);
    ZuzazDOC_CDS->setUpdateTable(S("ZUZAZ_DOC"));
    ZuzazDOC_CDS->setKeyFields(S("CODIGO"));
    ZuzazPAG_CDS = new ClientDataSet(S("ZuzazPAG_CDS"), this);
    ZuzazPAG_CDS->setConnection(m_conexao);
    ZuzazPAG_CDS->setCommandText(ConsultaPagamentosDocumento);
    ZuzazPAG_CDS->setUpdateTable(S("ZUZAZ_PAG"));
    ZuzazPAG_CDS->setKeyFields(S("CODIGO"));
    ZuzazPAG_CDS->setMasterSource(ZuzazDOC_CDS, S("CODIGO"), S("WDOC"));
    // The month shows "01/2024" ("13/2024" the 13th salary).
    ZuzazDOC_CDS->persistentField(S("MESANO")).onGetText = [](const Field &f) {
        const QString m = f.asString().trimmed();
        return m.size() == 6 ? m.left(2) + QLatin1Char('/') + m.mid(2) : m;
    };
    m_dsDoc = new DataSource(ZuzazDOC_CDS, this);
    m_dsPag = new DataSource(ZuzazPAG_CDS, this);

    DBGrid1 = new DBGrid(m_dsDoc, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("CODIGO"), S("Código"), 60);
    DBGrid1->addColumn(S("MESANO"), S("Mês/Ano"), 70);
    DBGrid1->addColumn(S("DATA"), S("Data"), 85);
    DBGrid1->addColumn(S("HORA"), S("Hora"), 70);
    DBGrid1->addColumn(S("PASTA"), S("Arquivo"), 420);
    DBGrid1->setReadOnly(true);

    PanelFunc = new QGroupBox(S("Funcionários da Folha"), this);
    PanelFunc->setObjectName(S("PanelFunc"));
    DBGrid2 = new DBGrid(m_dsPag, PanelFunc);
    DBGrid2->setObjectName(S("DBGrid2"));
    DBGrid2->addColumn(S("MATFUN"), S("Matrícula"), 70);
    DBGrid2->addColumn(S("NOME"), S("Nome"), 260);
    DBGrid2->addColumn(S("BRUTO"), S("Bruto"), 90);
    DBGrid2->addColumn(S("DESCTO"), S("Descontos"), 90);
    DBGrid2->addColumn(S("LIQUIDO"), S("Líquido"), 90);
    DBGrid2->addColumn(S("BASE"), S("Base"), 90);
    DBGrid2->addColumn(S("INSS"), S("INSS"), 90);
    DBGrid2->setReadOnly(true);
    auto *lf = new QVBoxLayout(PanelFunc);
    lf->addWidget(DBGrid2);

    ComboMes = new QComboBox(this);
    ComboMes->setObjectName(S("ComboMes"));
    for (int m = 1; m <= 13; ++m)
        ComboMes->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m);
    SpinAno = new QSpinBox(this);
    SpinAno->setObjectName(S("SpinAno"));
    SpinAno->setRange(1900, 9999);
    // The processing month's sheets first.
    ComboMes->setCurrentIndex(diaDoProcessamento().month() - 1);
    SpinAno->setValue(diaDoProcessamento().year());

    NovDoc = botaoNomeado(this, "NovDoc", S("Novo"));
    SalDoc = botaoNomeado(this, "SalDoc", S("Salvar"));
    CanDoc = botaoNomeado(this, "CanDoc", S("Canclar"));
    setLeavesWithoutChecks(CanDoc);
    ExcDoc = botaoNomeado(this, "ExcDoc", S("Excluir"));
    VerDoc = botaoNomeado(this, "VerDoc", S("Ver Doc"));
    BTFec = botaoNomeado(this, "BTFec", S("Fechar"));

    auto *mesAno = new QHBoxLayout;
    mesAno->addWidget(new QLabel(S("Mês"), this));
    mesAno->addWidget(ComboMes);
    mesAno->addWidget(new QLabel(S("Ano"), this));
    mesAno->addWidget(SpinAno);
    mesAno->addSpacing(20);
    for (QPushButton *b : {NovDoc, SalDoc, CanDoc, ExcDoc, VerDoc})
        mesAno->addWidget(b);
    mesAno->addStretch();
    mesAno->addWidget(BTFec);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(mesAno);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(PanelFunc, 1);
    resize(960, 620);

    auto liga = [this](QPushButton *b, void (TFR_GED::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(NovDoc, &TFR_GED::NovDocClick);
    liga(SalDoc, &TFR_GED::SalDocClick);
    liga(CanDoc, &TFR_GED::CanDocClick);
    liga(ExcDoc, &TFR_GED::ExcDocClick);
    liga(VerDoc, &TFR_GED::VerDocClick);
    liga(BTFec, &TFR_GED::BTFecClick);
    connect(ZuzazDOC_CDS, &ClientDataSet::stateChanged, this, [this] { mostraBotoes(); });
    connect(ZuzazDOC_CDS, &ClientDataSet::afterScrolled, this, [this] { mostraMesAno(); });
    mostraBotoes();
}

TFR_GED::~TFR_GED() = default;

void TFR_GED::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_GED::FormShow()
{
    ZuzazDOC_CDS->close();
    ZuzazDOC_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    ZuzazDOC_CDS->open();
    // The detail follows the current sheet from here on.
    ZuzazPAG_CDS->close();
    ZuzazPAG_CDS->paramByName(S("wdoc")).setValue(
        ZuzazDOC_CDS->isEmpty() ? QVariant(0) : ZuzazDOC_CDS->fieldByName(S("CODIGO")).value());
    ZuzazPAG_CDS->open();
    mostraMesAno();
    mostraBotoes();
}

void TFR_GED::mostraBotoes()
{
    const bool editando = emEdicao(ZuzazDOC_CDS);
    SalDoc->setVisible(editando);
    CanDoc->setVisible(editando);
    for (QWidget *w : std::initializer_list<QWidget *>{NovDoc, ExcDoc, VerDoc, BTFec, PanelFunc})
        w->setVisible(!editando);
    DBGrid1->setEnabled(!editando);
}

void TFR_GED::mostraMesAno()
{
    // While browsing, the month and year show the current sheet's.
    if (!ZuzazDOC_CDS->active() || ZuzazDOC_CDS->isEmpty() || emEdicao(ZuzazDOC_CDS))
        return;
    const QString mesano = ZuzazDOC_CDS->fieldByName(S("MESANO")).asString().trimmed();
    const int i = ComboMes->findData(mesano.left(2).toInt());
    if (i >= 0)
        ComboMes->setCurrentIndex(i);
    if (mesano.size() == 6)
        SpinAno->setValue(mesano.mid(2).toInt());
}

void TFR_GED::NovDocClick()
{
    if (!ZuzazDOC_CDS->active())
        FormShow();
    const QString arquivo = escolheArquivo ? escolheArquivo(this) : QString();
    if (arquivo.isEmpty())
        return;
    if (arquivo.size() > 80) {
        ShowMessage(S("O caminho do arquivo tem mais de 80 caracteres e não pode ser gravado:\n") + arquivo);
        return;
    }
    ZuzazDOC_CDS->append();
    ZuzazDOC_CDS->fieldByName(S("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    ZuzazDOC_CDS->fieldByName(S("DATA")).setValue(QDate::currentDate());
    ZuzazDOC_CDS->fieldByName(S("HORA")).setValue(QTime::currentTime());
    ZuzazDOC_CDS->fieldByName(S("PASTA")).setAsString(arquivo);
    const QString mesAno = sessao().MesAno;
    const int mes = ComboMes->findData(mesAno.left(2).toInt());
    if (mes >= 0)
        ComboMes->setCurrentIndex(mes);
    if (mesAno.size() == 6)
        SpinAno->setValue(mesAno.mid(2).toInt());
    ComboMes->setFocus();
}

void TFR_GED::SalDocClick()
{
    if (!emEdicao(ZuzazDOC_CDS))
        return;
    const int mes = ComboMes->currentData().toInt();
    const int ano = SpinAno->value();
    const QString recusa = RecusaMesAnoDocumento(mes, ano);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        ComboMes->setFocus();
        return;
    }
    ZuzazDOC_CDS->fieldByName(S("MESANO")).setAsString(MesAnoDocumento(mes, ano));
    ZuzazDOC_CDS->post();
    ZuzazDOC_CDS->applyUpdates(0);
    ZuzazDOC_CDS->refresh();
}

void TFR_GED::CanDocClick()
{
    ZuzazDOC_CDS->cancel();
    mostraMesAno();
}

void TFR_GED::ExcDocClick()
{
    // Asks "Excluir Este Registro ?" and removes the sheet at once; its employee lines
    // go with it.
    if (ConfirmaExclusao(*ZuzazDOC_CDS))
        ZuzazDOC_CDS->refresh();
}

void TFR_GED::VerDocClick()
{
    if (!ZuzazDOC_CDS->active() || ZuzazDOC_CDS->isEmpty())
        return;
    const QString pasta = ZuzazDOC_CDS->fieldByName(S("PASTA")).asString().trimmed();
    if (pasta.isEmpty() || !QFileInfo::exists(pasta)) {
        ShowMessage(S("Arquivo da folha digitalizada não encontrado:\n") + pasta);
        return;
    }
    runAction(S("TFR_VerPDF"), this,
              {{S("documento"), pasta},
               {S("descricao"), S("Folha ") + ZuzazDOC_CDS->fieldByName(S("MESANO")).asString().trimmed()}});
}

void TFR_GED::BTFecClick()
{
    if (emEdicao(ZuzazDOC_CDS))
        ZuzazDOC_CDS->cancel();
    ZuzazPAG_CDS->close();
    ZuzazDOC_CDS->close();
    done(2);
}

} // namespace zuzaz
