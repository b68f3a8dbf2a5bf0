#include "GRRF.h"

#include "statutory/ArquivoSeguroDesemprego.h"
#include "statutory/LeituraGRRF.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDateEdit>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

TFR_GRRF::TFR_GRRF(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(QStringLiteral("FR_GRRF"));
    setWindowTitle(QStringLiteral("Gerar Arquivo GRRF"));
    resize(820, 560);

    Pasta = new QLineEdit(paths::localPath(QStringLiteral("C:\\VELMO\\ZUZAZ\\GRRF")), this);
    Pasta->setObjectName(QStringLiteral("Pasta"));
    Arquivo = new QLineEdit(QStringLiteral("GRRF.RE"), this);
    Arquivo->setObjectName(QStringLiteral("Arquivo"));
    DTRec = new QDateEdit(QDate::currentDate(), this);
    DTRec->setObjectName(QStringLiteral("DTRec"));
    DTRec->setCalendarPopup(true);
    DTRec->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTRec->setVisible(false);

    WSeguro = new ClientDataSet(QStringLiteral("WSeguro"), this);
    WSeguro->addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer);
    WSeguro->addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
    WSeguro->addFieldDef(QStringLiteral("ADMISSAO"), FieldType::Date);
    WSeguro->addFieldDef(QStringLiteral("SAIDA"), FieldType::Date);
    WSeguro->addFieldDef(QStringLiteral("CATEG"), FieldType::String, 2);
    WSeguro->addFieldDef(QStringLiteral("PIS"), FieldType::String, 20);
    WSeguro->createDataSet();
    WSeguro->setIndexFieldNames(QStringLiteral("CODIGO"));
    DS_WSeguro = new DataSource(WSeguro, this);
    DBGrid1 = new DBGrid(DS_WSeguro, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 260);
    DBGrid1->addColumn(QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 80);
    DBGrid1->addColumn(QStringLiteral("SAIDA"), QStringLiteral("Saída"), 80);
    DBGrid1->addColumn(QStringLiteral("CATEG"), QStringLiteral("Categ"), 50);
    DBGrid1->addColumn(QStringLiteral("PIS"), QStringLiteral("PIS"), 110);
    DBGrid1->setReadOnly(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // the file's columns line up

    auto botao = [this](const char *nome, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    BitBtn2 = botao("BitBtn2", "Incluir");
    BitBtn3 = botao("BitBtn3", "Excluir");
    GrvGRRF = botao("GrvGRRF", "GRRF");
    GRVSeg = botao("GRVSeg", "Seguro Desemprego");
    FecGRRF = botao("FecGRRF", "Fechar");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Pasta"), Pasta);
    form->addRow(QStringLiteral("Arquivo"), Arquivo);
    form->addRow(QStringLiteral("Data de recolhimento"), DTRec);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn2, BitBtn3, GrvGRRF, GRVSeg, FecGRRF})
        botoes->addWidget(b);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(DBGrid1, 2);
    layout->addLayout(botoes);
    layout->addWidget(Memo1, 1);

    connect(BitBtn2, &QPushButton::clicked, this, &TFR_GRRF::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFR_GRRF::BitBtn3Click);
    connect(GrvGRRF, &QPushButton::clicked, this, &TFR_GRRF::GrvGRRFClick);
    connect(GRVSeg, &QPushButton::clicked, this, &TFR_GRRF::GRVSegClick);
    connect(FecGRRF, &QPushButton::clicked, this, &TFR_GRRF::FecGRRFClick);
    FormShow();
}

void TFR_GRRF::FormShow()
{
    DTRec->setDate(QDate::currentDate());
    WSeguroDataChange();
}

void TFR_GRRF::WSeguroDataChange()
{
    const bool temLinhas = !WSeguro->isEmpty();
    GrvGRRF->setVisible(temLinhas);
    GRVSeg->setVisible(temLinhas);
}

bool TFR_GRRF::incluiFuncionario(int codigo, const QString &nome, const QDate &admissao, const QString &categoria,
                                 const QString &pis)
{
    if (!m_conexao)
        return false;
    const std::optional<QDate> saida = SaidaRescisaoLiberada(*m_conexao, sessao().CodEmpresa, codigo);
    if (!saida) {
        ShowMessage(QStringLiteral("Rescisão não localizada "));
        return false;
    }
    if (WSeguro->locate(QStringLiteral("CODIGO"), {codigo})) {
        ShowMessage(QStringLiteral("Funbcionário já conta na lista"));
        return false;
    }
    WSeguro->append();
    WSeguro->fieldByName(QStringLiteral("CODIGO")).setAsInteger(codigo);
    WSeguro->fieldByName(QStringLiteral("NOME")).setAsString(nome.trimmed().left(60));
    WSeguro->fieldByName(QStringLiteral("ADMISSAO")).setAsDate(admissao);
    WSeguro->fieldByName(QStringLiteral("SAIDA")).setAsDate(*saida);
    WSeguro->fieldByName(QStringLiteral("CATEG")).setAsString(categoria.trimmed().left(2));
    WSeguro->fieldByName(QStringLiteral("PIS")).setAsString(pis.trimmed().left(20));
    WSeguro->post();
    WSeguroDataChange();
    return true;
}

void TFR_GRRF::BitBtn2Click()
{
    if (!DMDados)
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
        func.open();
    }
    if (openScreen(QStringLiteral("TFR_PesquisaFunc"), this) == mrCancel || func.isEmpty())
        return;
    incluiFuncionario(int(func.fieldByName(QStringLiteral("CODIGO")).asInteger()),
                      func.fieldByName(QStringLiteral("NOME")).asString(),
                      func.fieldByName(QStringLiteral("ADMISSAO")).asDate(),
                      func.fieldByName(QStringLiteral("CODCAT")).asString(),
                      func.fieldByName(QStringLiteral("PIS")).asString());
}

void TFR_GRRF::BitBtn3Click()
{
    if (WSeguro->isEmpty())
        return;
    WSeguro->deleteRecord();
    WSeguroDataChange();
}

namespace {

// The listed workers as the files read them, in the list's current order; a worker
// whose row or termination is gone is named and stops the file.
bool lista(db::Connection &con, ClientDataSet &ws, bool soLiberada, std::vector<RescindidoGRRF> *saida)
{
    const Sessao &s = sessao();
    ws.first();
    while (!ws.eof()) {
        const int codigo = int(ws.fieldByName(QStringLiteral("CODIGO")).asInteger());
        const std::optional<RescindidoGRRF> t = CarregaRescindidoGRRF(con, s.CodEmpresa, s.NumTabSalarios, codigo,
                                                                      soLiberada);
        if (!t) {
            ShowMessage(QStringLiteral("Rescisão não localizada ") + QStringLiteral("(funcionário %1). Arquivo não gerado.")
                                                                          .arg(codigo));
            return false;
        }
        saida->push_back(*t);
        ws.next();
    }
    return true;
}

} // namespace

void TFR_GRRF::GrvGRRFClick()
{
    if (!m_conexao || WSeguro->isEmpty())
        return;
    Memo1->clear();
    WSeguro->setIndexFieldNames(QStringLiteral("PIS;ADMISSAO;CATEG"));
    DadosGRRF dados;
    dados.empresa = CarregaEmpresaGRRF(*m_conexao, sessao().CodEmpresa);
    dados.recolhimento = DTRec->date();
    if (!lista(*m_conexao, *WSeguro, false, &dados.trabalhadores))
        return;
    QStringList linhas;
    if (GravaArquivoGRRF(dados, paths::mapPath(Pasta->text()), &linhas))
        Memo1->setPlainText(linhas.join(QLatin1Char('\n')));
}

void TFR_GRRF::GRVSegClick()
{
    if (!m_conexao || WSeguro->isEmpty())
        return;
    std::vector<RescindidoGRRF> trabalhadores;
    if (!lista(*m_conexao, *WSeguro, true, &trabalhadores))
        return;
    GravaArquivoSeguroDesemprego(CarregaEmpresaGRRF(*m_conexao, sessao().CodEmpresa), trabalhadores,
                                 paths::mapPath(Pasta->text()), Arquivo->text());
}

void TFR_GRRF::FecGRRFClick()
{
    if (DMDados)
        DMDados->CDS_Funcionarios->close();
    reject();
}

} // namespace zuzaz
