// The console's "Zuzaz Geral" tab: the released payroll of the month chosen on "Lançar",
// each employee's month confirmed or back to payable with the chosen sector stamped.
#include "Rotinas.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "reports/ConsultasRelatorios.h"
#include "tools/FolhaGeral.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
QString cinco(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }
} // namespace

void TFR_Rotinas::montaGeral()
{
    TabGeral = new QWidget(PageControl1);
    TabGeral->setObjectName(S("TabGeral"));
    PageControl1->addTab(TabGeral, S("Zuzaz Geral"));
    BtGeralCarregar = botaoNomeado(TabGeral, "BtGeralCarregar", S("Carregar"));
    BtGeralAtualizar = botaoNomeado(TabGeral, "BtGeralAtualizar", S("Atualizar"));
    BtGeralExcluir = botaoNomeado(TabGeral, "BtGeralExcluir", S("Excluir"));
    LbLiberados = new QLabel(TabGeral);
    LbLiberados->setObjectName(S("LbLiberados"));
    LbALiberar = new QLabel(TabGeral);
    LbALiberar->setObjectName(S("LbALiberar"));
    LbTotal = new QLabel(TabGeral);
    LbTotal->setObjectName(S("LbTotal"));

    CDS_Geral = new ClientDataSet(S("CDS_Geral"), this);
    CDS_Geral->setConnection(m_conexao);
    CDS_Geral->setCommandText(relat::sqlZuzaz());
    DS_Geral = new DataSource(CDS_Geral, this);
    DBGridGeral = new DBGrid(DS_Geral, TabGeral);
    DBGridGeral->setObjectName(S("DBGridGeral"));
    DBGridGeral->addColumn(S("MATFUN"), S("Código"), 60);
    DBGridGeral->addColumn(S("NOME"), S("Nome"), 260);
    DBGridGeral->addColumn(S("BASINSS"), S("Base INSS"), 95);
    DBGridGeral->addColumn(S("BASFGTS"), S("Base FGTS"), 95);
    DBGridGeral->addColumn(S("BASIRRF"), S("Base IRRF"), 95);
    DBGridGeral->addColumn(S("BRUTO"), S("Bruto"), 95);
    DBGridGeral->addColumn(S("DESCTO"), S("Desconto"), 95);
    DBGridGeral->addColumn(S("LIQUIDO"), S("Líquido"), 95);
    DBGridGeral->addColumn(S("STATUS"), S("Status"), 50);
    DBGridGeral->addColumn(S("CODSET"), S("Setor"), 85);
    DBGridGeral->setReadOnly(true);
    DBGridGeral->setColumnSearch(true);

    auto *topo = new QHBoxLayout;
    topo->addWidget(BtGeralCarregar);
    topo->addWidget(BtGeralAtualizar);
    topo->addWidget(BtGeralExcluir);
    topo->addSpacing(24);
    topo->addWidget(LbLiberados);
    topo->addSpacing(12);
    topo->addWidget(LbALiberar);
    topo->addSpacing(12);
    topo->addWidget(LbTotal);
    topo->addStretch();
    auto *l = new QVBoxLayout(TabGeral);
    l->addLayout(topo);
    l->addWidget(new QLabel(S("Mês, ano e setor do Lançar. Clique duplo: conferido (9) ou a pagar (2), com o setor escolhido."),
                            TabGeral));
    l->addWidget(DBGridGeral, 1);

    auto liga = [this](QPushButton *b, void (TFR_Rotinas::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BtGeralCarregar, &TFR_Rotinas::BtGeralCarregarClick);
    liga(BtGeralAtualizar, &TFR_Rotinas::BtGeralAtualizarClick);
    liga(BtGeralExcluir, &TFR_Rotinas::BtGeralExcluirClick);
    connect(DBGridGeral, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridGeralDblClick(); }); });
}

void TFR_Rotinas::BtGeralCarregarClick()
{
    const Sessao &s = sessao();
    CDS_Geral->close();
    CDS_Geral->setFiltered(false);
    CDS_Geral->setFilter(QString());
    CDS_Geral->paramByName(S("wmes")).setAsString(mesAno());
    CDS_Geral->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    CDS_Geral->paramByName(S("wusu")).setAsInteger(s.CodUsuario);
    CDS_Geral->paramByName(S("wtab")).setAsInteger(s.NumTabSalarios);
    CDS_Geral->setIndexFieldNames(S("MATFUN"));
    CDS_Geral->open();
    CDS_Geral->first();
    LbLiberados->clear();
    LbALiberar->clear();
    LbTotal->clear();
}

void TFR_Rotinas::DBGridGeralDblClick()
{
    if (!CDS_Geral->active() || CDS_Geral->isEmpty())
        return;
    const int matFun = int(CDS_Geral->fieldByName(S("MATFUN")).asInteger());
    const int linha = CDS_Geral->recNo();
    try {
        AlternaConferenciaMes(*m_conexao, sessao().CodEmpresa, matFun, mesAno(), CBSetor->currentData().toString());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
        return;
    }
    CDS_Geral->refresh();
    CDS_Geral->setRecNo(linha);
    CDS_Geral->next();
    if (m_matFun == matFun)
        mostraMes();
}

void TFR_Rotinas::BtGeralAtualizarClick()
{
    const QString setor = CBSetor->currentData().toString();
    if (setor.isEmpty()) {
        ShowMessage(S("Escolha o setor no Lançar."));
        return;
    }
    const ContagemSetor c = ContaSetor(*m_conexao, sessao().CodEmpresa, mesAno(), setor);
    LbLiberados->setText(S("Liberados - ") + cinco(c.liberados));
    LbALiberar->setText(S("A Liberar - ") + cinco(c.aLiberar));
    LbTotal->setText(S("Total - ") + cinco(c.total));
    if (CDS_Geral->active()) {
        CDS_Geral->setFilter(S("CODSET='%1'").arg(QString(setor).replace(QLatin1Char('\''), S("''"))));
        CDS_Geral->setFiltered(true);
    }
}

void TFR_Rotinas::BtGeralExcluirClick()
{
    if (!CDS_Geral->active() || CDS_Geral->isEmpty()) {
        ShowMessage(S("Arquivo Vazio Excluir ???"));
        return;
    }
    const int matFun = int(CDS_Geral->fieldByName(S("MATFUN")).asInteger());
    if (!ConfirmaExclusao())
        return;
    try {
        const ResultadoLancamento r = ExcluiMesHistorico(*m_conexao, sessao().CodEmpresa, matFun, mesAno());
        CDS_Geral->refresh();
        if (m_matFun == matFun)
            mostraMes();
        ShowMessage(r.mensagem());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

} // namespace zuzaz
