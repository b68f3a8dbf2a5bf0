#include "TabelasESocial.h"

#include "data/Sessao.h"
#include "esocial/CargaTabelasESocial.h"
#include "events/ImportaRescisao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/office/Spreadsheet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

std::function<QString(QWidget *, const QString &)> TFR_EsocialTab::escolheArquivo =
    [](QWidget *parent, const QString &titulo) { return QFileDialog::getOpenFileName(parent, titulo); };

namespace {

// The first sheet of the workbook in the shape of the import grid (row 0 the column
// numbers), shown in the screen's string grid; empty, after telling why, when unreadable.
QList<QStringList> lePlanilha(QTableWidget *grade, const QString &arquivo)
{
    const office::ReadResult lida = office::readFirstSheet(arquivo);
    if (!lida.ok) {
        ShowMessage(lida.error);
        return {};
    }
    const QList<QStringList> linhas = office::toImportGrid(lida.sheet);
    const int colunas = linhas.isEmpty() ? 0 : int(linhas.first().size());
    grade->clear();
    grade->setRowCount(int(linhas.size()));
    grade->setColumnCount(colunas);
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < colunas && c < linhas[r].size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(linhas[r][c]));
    return linhas;
}

} // namespace

TFR_EsocialTab::TFR_EsocialTab(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , pasta(PastaTabelasESocial())
    , m_conexao(conexao)
{
    setObjectName(S("FR_EsocialTab"));
    setWindowTitle(S("TOLV - Tabelas do E Social"));

    Retorno_CDS = new ClientDataSet(S("Retorno_CDS"), this);
    Retorno_CDS->setConnection(m_conexao);
    Retorno_CDS->setCommandText(S("select * from TAB_RETORNO order by COD_RETORNO"));
    Retorno_CDS->setUpdateTable(S("TAB_RETORNO"));
    Retorno_CDS->setKeyFields(S("CODIGO"));
    m_dsRetorno = new DataSource(Retorno_CDS, this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));

    // "Tabelas": the return codes, the buttons and the work areas.
    auto *tabelas = new QWidget(PageControl1);
    DBGrid1 = new DBGrid(m_dsRetorno, tabelas);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("COD_RETORNO"), S("Código"), 70);
    DBGrid1->addColumn(S("DESC_RESUMIDA"), S("Descrição"), 520);
    DBGrid1->setReadOnly(true);
    DBMemo1 = new DBMemo(m_dsRetorno, S("DESC_RETORNO"), tabelas);
    DBMemo1->setObjectName(S("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(90);
    auto *importar = new QGroupBox(S("Importar"), tabelas);
    auto *gi = new QGridLayout(importar);
    QStringList nomes;
    nomes << S("Tab 01") << S("Tab 03");
    for (const TabelaTextoES &t : TabelasTextoESocial())
        if (t.botao != QLatin1String("Tab 01"))
            nomes << t.botao;
    nomes.insert(nomes.indexOf(S("Tab 24")), S("Tab 23"));
    nomes << S("Tab Retorno") << S("Cidades IBGE") << S("Rubricas");
    int i = 0;
    for (const QString &nome : nomes) {
        auto *b = new QPushButton(nome, importar);
        b->setObjectName(S("BT") + QString(nome).remove(QLatin1Char(' ')));
        botoes.insert(nome, b);
        gi->addWidget(b, i / 6, i % 6);
        ++i;
        connect(b, &QPushButton::clicked, this, [this, nome] { guarded([this, nome] { importa(nome); }); });
    }
    Memo1 = new QPlainTextEdit(tabelas);
    Memo1->setObjectName(S("Memo1"));
    Memo1->setMaximumHeight(70);
    StringGrid1 = new QTableWidget(tabelas);
    StringGrid1->setObjectName(S("StringGrid1"));
    StringGrid1->setMaximumHeight(110);
    auto *lt = new QVBoxLayout(tabelas);
    lt->addWidget(DBGrid1, 1);
    lt->addWidget(DBMemo1);
    lt->addWidget(importar);
    auto *trabalho = new QHBoxLayout;
    trabalho->addWidget(Memo1, 1);
    trabalho->addWidget(StringGrid1, 2);
    lt->addLayout(trabalho);
    PageControl1->addTab(tabelas, S("Tabelas"));

    // "Rotinas": the return codes kept by hand.
    auto *rotinas = new QWidget(PageControl1);
    DBGrid2 = new DBGrid(m_dsRetorno, rotinas);
    DBGrid2->setObjectName(S("DBGrid2"));
    DBGrid2->addColumn(S("CODIGO"), S("CODIGO"), 70);
    DBGrid2->addColumn(S("COD_RETORNO"), S("COD_RETORNO"), 100);
    DBGrid2->addColumn(S("DESC_RESUMIDA"), S("DESC_RESUMIDA"), 520);
    DBGrid2->setReadOnly(true);
    EdCodigo = new DBEdit(m_dsRetorno, S("COD_RETORNO"), rotinas);
    EdCodigo->setObjectName(S("EdCodigo"));
    EdDescricao = new DBEdit(m_dsRetorno, S("DESC_RESUMIDA"), rotinas);
    EdDescricao->setObjectName(S("EdDescricao"));
    MemoRetorno = new DBMemo(m_dsRetorno, S("DESC_RETORNO"), rotinas);
    MemoRetorno->setObjectName(S("MemoRetorno"));
    Barra = new MaintenanceBar(m_dsRetorno, rotinas);
    Barra->setObjectName(S("Barra"));
    Barra->BTNovo->setText(S("Incluir"));
    Barra->BTExcluir->hide();
    Barra->cadastro().setTabela(S("TAB_RETORNO"));
    Barra->cadastro().enableWhileBrowsing(DBGrid2);
    Barra->cadastro().setAfter(CadastroPadrao::Novo, [this] { EdCodigo->setFocus(); });
    Barra->cadastro().setAfter(CadastroPadrao::Salvar, [this] { Retorno_CDS->refresh(); });
    auto *form = new QFormLayout;
    form->addRow(S("Código"), EdCodigo);
    form->addRow(S("Descrição"), EdDescricao);
    auto *lr = new QVBoxLayout(rotinas);
    lr->addWidget(DBGrid2, 1);
    lr->addLayout(form);
    lr->addWidget(MemoRetorno);
    lr->addWidget(Barra);
    PageControl1->addTab(rotinas, S("Rotinas"));

    BTFechar = botaoNomeado(this, "BTFechar", S("Fechar"));
    connect(BTFechar, &QPushButton::clicked, this, [this] { done(2); });
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    resize(1000, 680);
}

TFR_EsocialTab::~TFR_EsocialTab() = default;

void TFR_EsocialTab::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_EsocialTab::FormShow()
{
    Retorno_CDS->close();
    Retorno_CDS->open();
}

void TFR_EsocialTab::informa(const QString &botao, const CargaTabelaES &carga)
{
    if (!carga.ok) {
        ShowMessage(carga.mensagem);
        return;
    }
    QString texto = S("%1: %2 registro(s) incluído(s)").arg(botao).arg(carga.incluidas);
    if (carga.existentes > 0)
        texto += S("; %1 já constava(m) da tabela e foi(ram) mantido(s)").arg(carga.existentes);
    if (carga.ocorrencias > 0)
        texto += S("; %1 código(s) de ocorrência incluído(s)").arg(carga.ocorrencias);
    ShowMessage(texto + QLatin1Char('.'));
}

void TFR_EsocialTab::importa(const QString &botao)
{
    if (!m_conexao)
        return;
    CargaTabelaES carga;
    if (const TabelaTextoES *t = TabelaTextoPorBotao(botao)) {
        carga = CarregaTabelaTextoES(*m_conexao, *t, pasta);
    } else if (botao == QLatin1String("Tab 23")) {
        carga = CarregaTabela23ES(*m_conexao, pasta);
    } else if (botao == QLatin1String("Tab 03")) {
        const QString arquivo = escolheArquivo(this, S("Tabela 03 - Natureza das Rubricas"));
        if (arquivo.isEmpty())
            return;
        carga = CarregaTabela03ES(*m_conexao, arquivo);
    } else if (botao == QLatin1String("Tab Retorno") || botao == QLatin1String("Cidades IBGE")) {
        const QString planilha = escolheArquivo(this, botao == QLatin1String("Tab Retorno")
                                                          ? S("Planilha dos Códigos de Retorno")
                                                          : S("Planilha das Cidades do IBGE"));
        if (planilha.isEmpty())
            return;
        const QList<QStringList> linhas = lePlanilha(StringGrid1, planilha);
        if (linhas.isEmpty())
            return;
        carga = botao == QLatin1String("Tab Retorno") ? CarregaRetornosES(*m_conexao, linhas, pasta)
                                                      : CarregaCidadesIBGE(*m_conexao, linhas);
        if (botao == QLatin1String("Tab Retorno"))
            Retorno_CDS->refresh();
    } else if (botao == QLatin1String("Rubricas")) {
        auto outro = ConectaOutroSistema(sessao().BancoOutroSistema, m_conexao->params());
        if (!outro)
            return;
        carga = CopiaRubricasOutroSistema(*m_conexao, *outro);
    } else {
        return;
    }
    informa(botao, carga);
}

} // namespace zuzaz
