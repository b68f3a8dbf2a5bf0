// The console's tabs "TabSheet10" (the town of birth written as text turned into its IBGE
// code, for every employee of the company born there at once) and "SPDATA" (a workbook
// shown in StringGrid2 while the city codes, the postal-code ranges or the anonymous
// names are written by their passes).
#include "Rotinas.h"

#include "data/Dados1.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/office/Spreadsheet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/GradeTexto.h"
#include "tools/CorrecoesColunas.h"
#include "tools/ImportaTerceiros.h"
#include "tools/NaturalidadeIbge.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

const QString TodasCidades = S("SELECT * FROM CIDADES_IBGE ORDER BY CIDADE");
} // namespace

void TFR_Rotinas::montaTabSheet10()
{
    TabSheet10 = new QWidget(PageControl1);
    TabSheet10->setObjectName(S("TabSheet10"));
    PageControl1->addTab(TabSheet10, S("Naturalidade IBGE"));

    Funcion_CDS = new ClientDataSet(S("Funcion_CDS"), this);
    Funcion_CDS->setConnection(m_conexao);
    Funcion_CDS->setCommandText(SqlFuncionariosSemCodigoNaturalidade());
    DS_Funcion = new DataSource(Funcion_CDS, this);
    DBGridFuncion = new DBGrid(DS_Funcion, TabSheet10);
    DBGridFuncion->setObjectName(S("DBGridFuncion"));
    DBGridFuncion->addColumn(S("CODIGO"), S("Código"), 70);
    DBGridFuncion->addColumn(S("NOME"), S("Nome"), 300);
    DBGridFuncion->addColumn(S("NATURALIDADE"), S("Naturalidade"), 230);

    // The register's IBGE town list when the data modules are up; the console's own otherwise.
    if (DMdados1) {
        CDS_CodIbge = DMdados1->CDS_CodIbge;
        DS_CodIbge = DMdados1->DS_CodIbge;
    } else {
        CDS_CodIbge = new ClientDataSet(S("CDS_CodIbge"), this);
        CDS_CodIbge->setConnection(m_conexao);
        CDS_CodIbge->setCommandText(TodasCidades);
        DS_CodIbge = new DataSource(CDS_CodIbge, this);
    }
    DBGrid23 = new DBGrid(DS_CodIbge, TabSheet10);
    DBGrid23->setObjectName(S("DBGrid23"));
    DBGrid23->addColumn(S("CODIGO"), S("Código"), 80);
    DBGrid23->addColumn(S("CIDADE"), S("Cidade"), 300);
    DBGrid23->addColumn(S("UF"), S("UF"), 45);
    DBGrid23->setColumnSearch(true);  // a title orders by its column and asks what to look for
    DBGrid23->setToolTip(S("Clique no título para ordenar e localizar; duplo clique na cidade grava o seu código"));

    LbNaturalidade = new QLabel(TabSheet10);
    LbNaturalidade->setObjectName(S("LbNaturalidade"));
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(S("Funcionários sem o código IBGE da naturalidade"), TabSheet10));
    esquerda->addWidget(DBGridFuncion, 1);
    esquerda->addWidget(LbNaturalidade);
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(S("Cidades IBGE (duplo clique grava o código para todos os funcionários da naturalidade "
                                    "escolhida à esquerda)"),
                                  TabSheet10));
    direita->addWidget(DBGrid23, 1);
    auto *l = new QHBoxLayout(TabSheet10);
    l->addLayout(esquerda, 1);
    l->addLayout(direita, 1);

    connect(DBGrid23, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid23DblClick(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TabSheet10)
            guarded([this] { abreTabSheet10(); });
    });
    // The town list is the register's: its order goes back as it was when the console closes.
    connect(this, &QObject::destroyed, CDS_CodIbge, [cds = QPointer<ClientDataSet>(CDS_CodIbge), ordem = m_ordemCidades] {
        if (cds && *ordem)
            cds->setIndexFieldNames(**ordem);
    });
}

void TFR_Rotinas::abreTabSheet10()
{
    if (!*m_ordemCidades)
        *m_ordemCidades = CDS_CodIbge->indexFieldNames();
    // A search screen may have left the list on a few towns.
    if (!CDS_CodIbge->active() || CDS_CodIbge->commandText() != TodasCidades) {
        CDS_CodIbge->close();
        CDS_CodIbge->setCommandText(TodasCidades);
        CDS_CodIbge->open();
    }
    reabreFuncion();
}

void TFR_Rotinas::reabreFuncion()
{
    Funcion_CDS->close();
    Funcion_CDS->paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
    Funcion_CDS->open();
    LbNaturalidade->setText(Funcion_CDS->isEmpty() ? S("Todos os funcionários com naturalidade já têm o código IBGE.")
                                                   : S("%1 funcionário(s)").arg(Funcion_CDS->recordCount()));
}

void TFR_Rotinas::DBGrid23DblClick()
{
    if (!Funcion_CDS->active())
        abreTabSheet10();
    if (Funcion_CDS->isEmpty() || !CDS_CodIbge->active() || CDS_CodIbge->isEmpty()) {
        ShowMessage(S("Escolha na lista da esquerda a naturalidade e, à direita, a cidade."));
        return;
    }
    const QString naturalidade = Funcion_CDS->fieldByName(S("NATURALIDADE")).asString();
    const QString cidade = CDS_CodIbge->fieldByName(S("CODIGO")).asString();
    executaPasse(S("Naturalidade"), S("FUNCIONARIOS"), [&](const PerguntaPasse &p) {
        return CodigoIbgeDaNaturalidade(*m_conexao, sessao().CodEmpresa, naturalidade, cidade, p);
    });
    reabreFuncion();
    Funcion_CDS->locate(S("NATURALIDADE"), {naturalidade});
}

void TFR_Rotinas::montaSPDATA()
{
    TabSPDATA = new QWidget(PageControl1);
    TabSPDATA->setObjectName(S("TabSPDATA"));
    PageControl1->addTab(TabSPDATA, S("SPDATA"));

    // "Abrir Cad Func" is one of the column fixes: its button, made with the others, lives here.
    BitBtn116 = nullptr;
    for (int i = 0; i < CorrecoesColunas().size() && i < BotoesCorrecao.size(); ++i)
        if (CorrecoesColunas()[i].correcao == CorrecaoColuna::NomesAnonimos)
            BitBtn116 = BotoesCorrecao[i];
    if (BitBtn116)
        BitBtn116->setParent(TabSPDATA);
    BitBtn129 = botaoNomeado(TabSPDATA, "BitBtn129", S("CODIBGE Zuzaz"));
    BitBtn129->setToolTip(S("Cidades IBGE da planilha: UF na coluna A, código na H, cidade na I"));
    BitBtn128 = botaoNomeado(TabSPDATA, "BitBtn128", S("CEPFAT"));
    BitBtn128->setToolTip(S("Faixas de CEP da planilha: prefixo de 5 dígitos na coluna A, cidade na B, UF na C"));
    StringGrid2 = new QTableWidget(TabSPDATA);
    StringGrid2->setObjectName(S("StringGrid2"));
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2->verticalHeader()->hide();
    StringGrid2->horizontalHeader()->hide();
    LbSPDATA = new QLabel(TabSPDATA);
    LbSPDATA->setObjectName(S("LbSPDATA"));

    auto *botoes = new QHBoxLayout;
    if (BitBtn116)
        botoes->addWidget(BitBtn116);
    botoes->addWidget(BitBtn129);
    botoes->addWidget(BitBtn128);
    botoes->addSpacing(16);
    botoes->addWidget(LbSPDATA, 1);
    auto *l = new QVBoxLayout(TabSPDATA);
    l->addLayout(botoes);
    l->addWidget(StringGrid2, 1);

    connect(BitBtn129, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn129Click(); }); });
    connect(BitBtn128, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn128Click(); }); });
    // After the fix (connected with the other fixes) the clerk may look at a workbook.
    if (BitBtn116)
        connect(BitBtn116, &QPushButton::clicked, this, [this] { guarded([this] { carregaStringGrid2(); }); });
}

QString TFR_Rotinas::carregaStringGrid2()
{
    const QString planilha = escolheArquivo ? escolheArquivo(this, true) : QString();
    if (planilha.isEmpty())
        return QString();
    const office::ReadResult lido = office::readFirstSheet(planilha);
    if (!lido.ok)
        throw std::runtime_error(lido.error.toStdString());
    PreencheGrade(StringGrid2, office::toImportGrid(lido.sheet));
    StringGrid2->resizeColumnsToContents();
    LbSPDATA->setText(S("%1: %2 linha(s)").arg(planilha).arg(std::max(0, StringGrid2->rowCount() - 1)));
    return planilha;
}

void TFR_Rotinas::BitBtn129Click()
{
    const QString planilha = carregaStringGrid2();
    if (!planilha.isEmpty())
        importaTabela(TabelaPlanilha::IbgeZuzaz, planilha);
}

void TFR_Rotinas::BitBtn128Click()
{
    const QString planilha = carregaStringGrid2();
    if (!planilha.isEmpty())
        ShowMessage(ImportaFaixasCep(*m_conexao, planilha).mensagem());
}

} // namespace zuzaz
