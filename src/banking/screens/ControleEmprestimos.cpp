#include "ControleEmprestimos.h"

#include "PrintConsig.h"
#include "banking/ControleEmprestimos.h"
#include "data/Dados.h"
#include "data/RotinasDatas.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/ColunasInteiras.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

ClientDataSet *novoDataSet(const QString &nome, db::Connection &conexao, const QString &sql, QObject *dono)
{
    auto *cds = new ClientDataSet(nome, dono);
    cds->setConnection(&conexao);
    cds->setCommandText(sql);
    return cds;
}

} // namespace

TFR_ControleEmprestimos::TFR_ControleEmprestimos(TDMDados &dados, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
    , m_conexao(dados.TOLV.connection())
{
    setObjectName(S("FR_ControleEmprestimos"));
    setWindowTitle(QString::fromUtf8("TOLV - Relatório emprestimos"));

    Emprestimos_CDS = novoDataSet(S("Emprestimos_CDS"), m_conexao, SqlEmprestimosControle(), this);
    Emprestimos_CDS->setUpdateTable(S("EMPRESTIMOS"));
    Emprestimos_CDS->setKeyFields(S("CODIGO"));
    Emprestimos_DS = new DataSource(Emprestimos_CDS, this);
    EmpParc_CDS = novoDataSet(S("EmpParc_CDS"), m_conexao,
                              S("select r.CODRDE, r.MESANO, r.VALOR, r.TOTPARC, t.DESCRICAO from RDEGERAL r"
                                " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
                                " where r.EMPRESA = :wemp and r.MATFUN = :wmat and r.ORIGEM = :wori"
                                " order by r.TOTPARC"),
                              this);
    EmpParc_DS = new DataSource(EmpParc_CDS, this);
    EmprestPP_CDS = novoDataSet(S("EmprestPP_CDS"), m_conexao,
                                S("select * from EMPRESTIMO_PULA where ID_EMPREST = :wid order by MESANO"), this);
    EmprestPP_CDS->setUpdateTable(S("EMPRESTIMO_PULA"));
    EmprestPP_CDS->setKeyFields(S("CODIGO"));
    EmprestPP_DS = new DataSource(EmprestPP_CDS, this);
    // The months as the clerk reads them ("122026" shown 12/2026).
    for (ClientDataSet *meses : {EmpParc_CDS, EmprestPP_CDS})
        meses->persistentField(S("MESANO")).onGetText = [](const Field &f) { return CompetenciaLegivel(f.asString()); };

    // top bar
    CBBanco = new QComboBox(this);
    CBBanco->setObjectName(S("CBBanco"));
    CBBanco->setMinimumWidth(280);
    BTFiltrar = new QPushButton(S("Filtrar"), this);
    BTFiltrar->setObjectName(S("BTFiltrar"));
    RGTodos = new QGroupBox(S("Todos"), this);
    RGTodos->setObjectName(S("RGTodos"));
    RBTodosSim = new QRadioButton(S("Sim"), RGTodos);
    RBTodosSim->setObjectName(S("RBTodosSim"));
    RBTodosNao = new QRadioButton(QString::fromUtf8("Não"), RGTodos);
    RBTodosNao->setObjectName(S("RBTodosNao"));
    auto *todos = new QHBoxLayout(RGTodos);
    todos->addWidget(RBTodosSim);
    todos->addWidget(RBTodosNao);
    BTCalc = new QPushButton(S("Recalcular"), this);
    BTCalc->setObjectName(S("BTCalc"));
    BTFechar = new QPushButton(S("Fechar"), this);
    BTFechar->setObjectName(S("BTFechar"));

    // the loans
    DBGrid1 = new DBGrid(Emprestimos_DS, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("CODIGO"), S("ID"), 50);
    DBGrid1->addColumn(S("MATFUN"), S("Mat."), 50);
    DBGrid1->addColumn(S("NOME"), S("Nome"), 230);
    DBGrid1->addColumn(S("TOTAL_PAG"), QString::fromUtf8("Já Pg."), 50);
    DBGrid1->addColumn(S("PARC_CALC"), S("Descto"), 50);
    DBGrid1->addColumn(S("TOTAL_APAG"), S("Pagas"), 50);
    DBGrid1->addColumn(S("TOTAL_PAR"), S("Total"), 50);
    DBGrid1->addColumn(S("VALOR_PAR"), S("Valor"), 80);
    DBGrid1->addColumn(S("STATUS"), S("Status"), 60);
    DBGrid1->addColumn(S("CODRDE"), QString::fromUtf8("Cód"), 40);
    DBGrid1->addColumn(S("DESCRICAO"), QString::fromUtf8("Descrição"), 200);
    mostraColunasInteiras(*DBGrid1);  // the list keeps its columns whole beside the instalments
    DBGrid1->setVisible(false);

    // "Parcelas"
    GBParcelas = new QGroupBox(S("Parcelas"), this);
    GBParcelas->setObjectName(S("GBParcelas"));
    LBQtdeParcelas = new QLabel(S("0000"), GBParcelas);
    LBQtdeParcelas->setObjectName(S("LBQtdeParcelas"));
    DBGridParcelas = new DBGrid(EmpParc_DS, GBParcelas);
    DBGridParcelas->setObjectName(S("DBGridParcelas"));
    DBGridParcelas->addColumn(S("CODRDE"), QString::fromUtf8("Cód"), 40);
    DBGridParcelas->addColumn(S("MESANO"), QString::fromUtf8("Mês Ano"), 70);
    DBGridParcelas->addColumn(S("VALOR"), S("Vl. Pago"), 80);
    DBGridPula = new DBGrid(EmprestPP_DS, GBParcelas);
    DBGridPula->setObjectName(S("DBGridPula"));
    DBGridPula->addColumn(S("MESANO"), QString::fromUtf8("Mês Ano"), 70);
    DBGridPula->addColumn(S("VALOR"), S("Valor"), 80);
    BTExcluirPula = new QPushButton(S("Excluir"), GBParcelas);
    BTExcluirPula->setObjectName(S("BTExcluirPula"));
    auto *parcelas = new QVBoxLayout(GBParcelas);
    parcelas->addWidget(LBQtdeParcelas);
    parcelas->addWidget(DBGridParcelas, 2);
    parcelas->addWidget(new QLabel(S("Parcelas puladas"), GBParcelas));
    parcelas->addWidget(DBGridPula, 1);
    parcelas->addWidget(BTExcluirPula);

    // the correction
    GBCorrecao = new QGroupBox(QString::fromUtf8("Correção"), this);
    GBCorrecao->setObjectName(S("GBCorrecao"));
    EdJaPagou = new DBEdit(Emprestimos_DS, S("TOTAL_PAG"), GBCorrecao);
    EdJaPagou->setObjectName(S("EdJaPagou"));
    EdDescto = new DBEdit(Emprestimos_DS, S("PARC_CALC"), GBCorrecao);
    EdDescto->setObjectName(S("EdDescto"));
    EdPagas = new DBEdit(Emprestimos_DS, S("TOTAL_APAG"), GBCorrecao);
    EdPagas->setObjectName(S("EdPagas"));
    EdCodRef = new DBEdit(Emprestimos_DS, S("CODEMP"), GBCorrecao);
    EdCodRef->setObjectName(S("EdCodRef"));
    BTSalvar = new QPushButton(S("Salvar"), GBCorrecao);
    BTSalvar->setObjectName(S("BTSalvar"));
    BTPulaParc = new QPushButton(S("Pula Parc"), GBCorrecao);
    BTPulaParc->setObjectName(S("BTPulaParc"));
    auto *correcao = new QFormLayout(GBCorrecao);
    correcao->addRow(QString::fromUtf8("Já Pagou"), EdJaPagou);
    correcao->addRow(S("Descto"), EdDescto);
    correcao->addRow(S("Pagas"), EdPagas);
    correcao->addRow(S("Cod Ref"), EdCodRef);
    auto *botoesCorrecao = new QHBoxLayout;
    botoesCorrecao->addWidget(BTSalvar);
    botoesCorrecao->addWidget(BTPulaParc);
    correcao->addRow(botoesCorrecao);

    BTImprimir = new QPushButton(S("Imprimir"), this);
    BTImprimir->setObjectName(S("BTImprimir"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(S("Banco"), this));
    topo->addWidget(CBBanco);
    topo->addWidget(BTFiltrar);
    topo->addWidget(RGTodos);
    topo->addWidget(BTCalc);
    topo->addStretch();
    topo->addWidget(BTFechar);
    auto *lado = new QVBoxLayout;
    lado->addWidget(GBParcelas, 1);
    lado->addWidget(GBCorrecao);
    auto *meio = new QHBoxLayout;
    meio->addWidget(DBGrid1, 3);
    meio->addLayout(lado, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(BTImprimir);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(meio, 1);
    layout->addLayout(baixo);
    resize(1280, 640);

    auto liga = [this](QPushButton *b, void (TFR_ControleEmprestimos::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BTFiltrar, &TFR_ControleEmprestimos::BTFiltrarClick);
    liga(BTCalc, &TFR_ControleEmprestimos::BTCalcClick);
    liga(BTSalvar, &TFR_ControleEmprestimos::BTSalvarClick);
    liga(BTPulaParc, &TFR_ControleEmprestimos::BTPulaParcClick);
    liga(BTExcluirPula, &TFR_ControleEmprestimos::BTExcluirPulaClick);
    liga(BTImprimir, &TFR_ControleEmprestimos::BTImprimirClick);
    liga(BTFechar, &TFR_ControleEmprestimos::BTFecharClick);
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(Emprestimos_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { EmprestimoMudou(); }); });
    connect(Emprestimos_DS, &DataSource::stateChanged, this, [this] { mostraEdicao(); });
}

TFR_ControleEmprestimos::~TFR_ControleEmprestimos() = default;

void TFR_ControleEmprestimos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_ControleEmprestimos::FormShow()
{
    const Sessao &s = sessao();
    Emprestimos_CDS->close();
    Emprestimos_CDS->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    Emprestimos_CDS->open();
    CBBanco->clear();
    for (const auto &b : m_conexao.execute(S("select CODIGO, DESCRICAO from BANCOS order by CODIGO")).rows)
        CBBanco->addItem(b[0].toString().trimmed() + S(" - ") + b[1].toString().trimmed(), b[0].toString().trimmed());
    const bool suporte = s.NivelUsuario == 9;
    RGTodos->setVisible(suporte);
    BTCalc->setVisible(suporte);
    GBCorrecao->setVisible(suporte);
    mostraEdicao();
    EmprestimoMudou();
}

qint64 TFR_ControleEmprestimos::emprestimoAtual() const
{
    if (!Emprestimos_CDS->active() || Emprestimos_CDS->isEmpty())
        return 0;
    return Emprestimos_CDS->fieldByName(S("CODIGO")).asInteger();
}

int TFR_ControleEmprestimos::funcionarioAtual() const
{
    if (!Emprestimos_CDS->active() || Emprestimos_CDS->isEmpty())
        return 0;
    return int(Emprestimos_CDS->fieldByName(S("MATFUN")).asInteger());
}

void TFR_ControleEmprestimos::mostraEdicao()
{
    const bool editando = Emprestimos_CDS->active() && Emprestimos_CDS->state() != DataSetState::Browse;
    BTSalvar->setVisible(editando);
}

void TFR_ControleEmprestimos::BTFiltrarClick()
{
    const QString banco = CBBanco->currentData().toString();
    Emprestimos_CDS->setFilter(S("CREDOR = '%1'").arg(banco));
    Emprestimos_CDS->setFiltered(true);
    Emprestimos_CDS->first();
    if (sessao().NivelUsuario > 1)
        DBGrid1->setVisible(true);
    EmprestimoMudou();
}

void TFR_ControleEmprestimos::EmprestimoMudou()
{
    const qint64 id = emprestimoAtual();
    EmpParc_CDS->close();
    EmpParc_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    EmpParc_CDS->paramByName(S("wmat")).setAsInteger(funcionarioAtual());
    EmpParc_CDS->paramByName(S("wori")).setAsInteger(id);
    EmpParc_CDS->open();
    LBQtdeParcelas->setText(QString::number(EmpParc_CDS->recordCount()));
    EmprestPP_CDS->close();
    EmprestPP_CDS->paramByName(S("wid")).setAsInteger(id);
    EmprestPP_CDS->open();
}

void TFR_ControleEmprestimos::BTCalcClick()
{
    if (sessao().NivelUsuario != 9 || emprestimoAtual() == 0)
        return;
    const int empresa = sessao().CodEmpresa;
    if (RBTodosSim->isChecked())
        Emprestimos_CDS->first();
    QList<qint64> emprestimos;
    QList<int> funcionarios;
    // the loans to recount, taken before the list is refreshed under them
    for (; !Emprestimos_CDS->eof(); Emprestimos_CDS->next()) {
        emprestimos << emprestimoAtual();
        funcionarios << funcionarioAtual();
        if (RBTodosNao->isChecked())
            break;
    }
    int parcelas = 0;
    for (int i = 0; i < emprestimos.size(); ++i) {
        Emprestimos_CDS->locate(S("CODIGO"), {emprestimos[i]});
        m_dados.GravaLog(S("EMPRESTIMOS"), *Emprestimos_CDS, funcionarios[i], 1);
        parcelas += qMax(0, RecalculaEmprestimo(m_conexao, empresa, emprestimos[i]));
        Emprestimos_CDS->refresh();
        Emprestimos_CDS->locate(S("CODIGO"), {emprestimos[i]});
        m_dados.GravaLog(S("EMPRESTIMOS"), *Emprestimos_CDS, funcionarios[i], 1);
    }
    if (!emprestimos.isEmpty())
        Emprestimos_CDS->locate(S("CODIGO"), {emprestimos.first()});
    EmprestimoMudou();
    ShowMessage(QString::fromUtf8("Recálculo concluído: %1 empréstimo(s), %2 parcela(s) encontrada(s) no histórico.")
                    .arg(emprestimos.size())
                    .arg(parcelas));
}

void TFR_ControleEmprestimos::DBGrid1DblClick()
{
    if (sessao().NivelUsuario != 9 || emprestimoAtual() == 0)
        return;
    m_dados.GravaLog(S("EMPRESTIMOS"), *Emprestimos_CDS, funcionarioAtual(), 1);
    Emprestimos_CDS->edit();
    Emprestimos_CDS->fieldByName(S("PARC_CALC")).setAsInteger(EmpParc_CDS->recordCount());
    EdJaPagou->setFocus();
}

void TFR_ControleEmprestimos::BTSalvarClick()
{
    if (Emprestimos_CDS->state() == DataSetState::Browse)
        return;
    ClientDataSet &e = *Emprestimos_CDS;
    // whatever was typed into "Pagas", the total is what was paid before plus what was found
    e.fieldByName(S("TOTAL_APAG"))
        .setAsInteger(TotalParcelasPagas(int(e.fieldByName(S("TOTAL_PAG")).asInteger()),
                                         int(e.fieldByName(S("PARC_CALC")).asInteger())));
    const qint64 id = emprestimoAtual();
    e.post();
    e.applyUpdates(0);
    e.refresh();
    e.locate(S("CODIGO"), {id});
    m_dados.GravaLog(S("EMPRESTIMOS"), e, funcionarioAtual(), 1);
}

void TFR_ControleEmprestimos::BTPulaParcClick()
{
    const qint64 id = emprestimoAtual();
    if (sessao().NivelUsuario != 9 || id == 0)
        return;
    const Sessao &s = sessao();
    if (!PulaParcela(m_conexao, s.CodEmpresa, id, s.MesAno, QString::number(s.CodUsuario), QDate::currentDate())) {
        ShowMessage(QString::fromUtf8("Pula parcela já lançada"));
        return;
    }
    EmprestimoMudou();
    if (EmprestPP_CDS->locate(S("MESANO"), {s.MesAno}))
        m_dados.GravaLog(S("EMPRESTIMO_PULA"), *EmprestPP_CDS, funcionarioAtual(), 0);
}

void TFR_ControleEmprestimos::BTExcluirPulaClick()
{
    if (!EmprestPP_CDS->active() || EmprestPP_CDS->isEmpty())
        return;
    const int matfun = funcionarioAtual();
    // the audit record of the deleted month is taken once the clerk has confirmed
    EmprestPP_CDS->beforeDelete = [this, matfun](ClientDataSet &cds) {
        m_dados.GravaLog(S("EMPRESTIMO_PULA"), cds, matfun, 2);
    };
    m_dados.ConfirmaExclusao(*EmprestPP_CDS);
    EmprestPP_CDS->beforeDelete = nullptr;
}

void TFR_ControleEmprestimos::BTImprimirClick()
{
    if (!Emprestimos_CDS->active() || Emprestimos_CDS->isEmpty()) {
        ShowMessage(S("Nenhum registro encontrado para estes parametros"));
        return;
    }
    ClientDataSet empresa(S("EmpresaConsig"));
    empresa.setConnection(&m_conexao);
    empresa.setCommandText(S("SELECT * FROM EMPRESA WHERE CODIGO = :wemp"));
    empresa.paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    empresa.open();
    TFR_PrintConsig form(Emprestimos_CDS, &empresa, m_conexao);
    form.RLReport1->preview();
}

void TFR_ControleEmprestimos::BTFecharClick()
{
    Emprestimos_CDS->close();
    EmpParc_CDS->close();
    EmprestPP_CDS->close();
    accept();
}

} // namespace zuzaz
