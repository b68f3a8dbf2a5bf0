#include "LancRde.h"

#include "PrintLancamentos.h"

#include "data/Dados.h"
#include "data/Regras.h"
#include "data/RegrasSalario.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "payroll/LotesLancamento.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

Field &campo(ClientDataSet &d, const char *nome)
{
    return d.fieldByName(QString::fromLatin1(nome));
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

bool editando(const ClientDataSet &d)
{
    return d.state() == DataSetState::Insert || d.state() == DataSetState::Edit;
}

} // namespace

TFR_LancRde::TFR_LancRde(TDMDados &dados, TFuncCalc_DM &calc, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
    , m_calc(calc)
{
    setObjectName(QStringLiteral("FR_LancRde"));
    setWindowTitle(QStringLiteral("TOLV - Lançameto de Remuneração e Descontos"));
    resize(980, 620);
    const Sessao &s = sessao();

    auto *info = new QGroupBox(QStringLiteral(" Informações "), this);
    CBMes = new QComboBox(info);
    CBMes->setObjectName(QStringLiteral("CBMes"));
    for (int m = 1; m <= 14; ++m)
        CBMes->addItem(NomeMesLote(m), m);
    CBMes->setCurrentIndex(std::max(0, s.MesAno.left(2).toInt() - 1));
    EdAno = new QSpinBox(info);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setRange(2000, 2100);
    EdAno->setValue(s.MesAno.size() == 6 ? s.MesAno.mid(2).toInt() : QDate::currentDate().year());
    BTExecutar = botao(info, "BTExecutar", QStringLiteral("&Executar"));
    auto *li = new QHBoxLayout(info);
    li->addWidget(CBMes);
    li->addWidget(EdAno);
    li->addWidget(BTExecutar);
    li->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *aba1 = new QWidget;
    DBGrid1 = new DBGrid(dados.DS_Lotes, aba1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Matric"), 56);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 220);
    DBGrid1->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Código"), 50);
    DBGrid1->addColumn(QStringLiteral("DESCRDE"), QStringLiteral("Descrição"), 200);
    DBGrid1->addColumn(QStringLiteral("QUANT"), QStringLiteral("Quant"), 56);
    DBGrid1->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid1->addColumn(QStringLiteral("PARCELAS"), QStringLiteral("Parcelas"), 60);
    DBGrid1->addColumn(QStringLiteral("STATUS"), QStringLiteral("Situação"), 80);
    DBGrid1->setReadOnly(true);
    LbDescricao = new QLabel(aba1);
    LbDescricao->setObjectName(QStringLiteral("LbDescricao"));
    EdQuant = new DBEdit(dados.DS_Lotes, QStringLiteral("QUANT"), aba1);
    EdQuant->setObjectName(QStringLiteral("EdQuant"));
    EdValor = new DBEdit(dados.DS_Lotes, QStringLiteral("VALOR"), aba1);
    EdValor->setObjectName(QStringLiteral("EdValor"));
    EdParcelas = new DBEdit(dados.DS_Lotes, QStringLiteral("PARCELAS"), aba1);
    EdParcelas->setObjectName(QStringLiteral("EdParcelas"));
    CBTipoRde = new QComboBox(aba1);
    CBTipoRde->setObjectName(QStringLiteral("CBTipoRde"));
    const std::pair<int, const char *> tipos[] = {{0, "Salário"}, {1, "Férias"}, {3, "Afastamento"},
                                                  {4, "Mês Anterior"}, {8, "13º Salário"}};
    for (const auto &[codigo, nome] : tipos)
        CBTipoRde->addItem(QString::number(codigo) + QStringLiteral(" - ") + QString::fromUtf8(nome), codigo);
    MemoObs = new DBMemo(dados.DS_Lotes, QStringLiteral("OBSERVACAO"), aba1);
    MemoObs->setObjectName(QStringLiteral("MemoObs"));
    MemoObs->setMaximumHeight(60);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Descrição Rem ou Descto"), LbDescricao);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Quant"), aba1));
    linha->addWidget(EdQuant);
    linha->addWidget(new QLabel(QStringLiteral("Valor"), aba1));
    linha->addWidget(EdValor);
    linha->addWidget(new QLabel(QStringLiteral("Parcelas"), aba1));
    linha->addWidget(EdParcelas);
    linha->addWidget(new QLabel(QStringLiteral("Tipo (RDE)"), aba1));
    linha->addWidget(CBTipoRde);
    linha->addStretch();
    form->addRow(linha);
    form->addRow(QStringLiteral("Observações Para Este Lançamento"), MemoObs);
    BTIncluir = botao(aba1, "BTIncluir", QStringLiteral("&Incluir"));
    BTExcluir = botao(aba1, "BTExcluir", QStringLiteral("&Excluir"));
    BTSalvar = botao(aba1, "BTSalvar", QStringLiteral("&Salvar"));
    BTCancelar = botao(aba1, "BTCancelar", QStringLiteral("&Cancelar"));
    BTPesquisar = botao(aba1, "BTPesquisar", QStringLiteral("&Pesquisar"));
    BTImprimir = botao(aba1, "BTImprimir", QStringLiteral("&Imprimir"));
    setLeavesWithoutChecks(BTCancelar);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BTIncluir, BTExcluir, BTSalvar, BTCancelar, BTPesquisar, BTImprimir})
        botoes->addWidget(b);
    botoes->addStretch();
    auto *l1 = new QVBoxLayout(aba1);
    l1->addWidget(DBGrid1, 1);
    l1->addLayout(form);
    l1->addLayout(botoes);
    PageControl1->addTab(aba1, QStringLiteral("Remunerações e Descontos"));

    auto *aba2 = new QWidget;
    LbFuncionario = new QLabel(aba2);
    LbFuncionario->setObjectName(QStringLiteral("LbFuncionario"));
    LbFuncionario->setTextFormat(Qt::PlainText);
    Fixos_CDS = new ClientDataSet(QStringLiteral("Fixos_CDS"), this);
    Fixos_CDS->setConnection(&dados.TOLV.connection());
    Fixos_CDS->setCommandText(QStringLiteral(
        "SELECT R.CODRDE, T.DESCRICAO, R.TIPRDE, R.VALRDE, R.VALOR, R.NUMVEZ, R.OCORRE FROM RDEFIXAS R "
        "LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
        "WHERE R.MATFUN = :wmat AND R.EMPRESA = :wemp ORDER BY R.CODRDE"));
    for (const char *f : {"VALRDE", "VALOR"})
        Fixos_CDS->persistentField(QString::fromLatin1(f)).setDisplayFormat(QStringLiteral("#,##0.00"));
    Fixos_DS = new DataSource(Fixos_CDS, this);
    DBGridFixos = new DBGrid(Fixos_DS, aba2);
    DBGridFixos->setObjectName(QStringLiteral("DBGridFixos"));
    DBGridFixos->setReadOnly(true);
    auto *l2 = new QVBoxLayout(aba2);
    l2->addWidget(LbFuncionario);
    l2->addWidget(DBGridFixos, 1);
    PageControl1->addTab(aba2, QStringLiteral("Salário Base/Fixos"));

    BTFechar = botao(this, "BTFechar", QStringLiteral("&Fechar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(PageControl1, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BTFechar);
    layout->addLayout(rodape);

    auto liga = [this](QPushButton *b, void (TFR_LancRde::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([&] { (this->*f)(); }); });
    };
    liga(BTExecutar, &TFR_LancRde::BTExecutarClick);
    liga(BTIncluir, &TFR_LancRde::BTIncluirClick);
    liga(BTExcluir, &TFR_LancRde::BTExcluirClick);
    liga(BTSalvar, &TFR_LancRde::BTSalvarClick);
    liga(BTCancelar, &TFR_LancRde::BTCancelarClick);
    liga(BTPesquisar, &TFR_LancRde::BTPesquisarClick);
    liga(BTImprimir, &TFR_LancRde::BTImprimirClick);
    connect(BTFechar, &QPushButton::clicked, this, [this] {
        if (editando(*m_dados.CDS_Lotes))
            m_dados.CDS_Lotes->cancel();
        reject();
    });
    onExit(EdQuant, [this] { EdQuantExit(); });
    connect(dados.DS_Lotes, &DataSource::stateChanged, this, [this] { estado(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            guarded([&] { mostraFixos(); });
    });
    guarded([&] { BTExecutarClick(); });
}

QString TFR_LancRde::mesAnoEscolhido() const
{
    return QStringLiteral("%1%2").arg(CBMes->currentData().toInt(), 2, 10, QLatin1Char('0')).arg(EdAno->value());
}

void TFR_LancRde::estado()
{
    const bool e = editando(*m_dados.CDS_Lotes);
    BTIncluir->setVisible(!e);
    BTExcluir->setVisible(!e);
    BTImprimir->setVisible(!e);
    BTSalvar->setVisible(e);
    BTCancelar->setVisible(e);
    BTPesquisar->setVisible(e);
    CBTipoRde->setEnabled(e);
    ClientDataSet &l = *m_dados.CDS_Lotes;
    LbDescricao->setText(l.active() && !l.isEmpty() ? campo(l, "CODRDE").asString().trimmed() + QStringLiteral(" - ") +
                                                          campo(l, "DESCRDE").asString().trimmed()
                                                    : QString());
}

void TFR_LancRde::BTExecutarClick()
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    if (editando(lotes))
        lotes.cancel();
    lotes.close();
    lotes.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    lotes.paramByName(QStringLiteral("WANO")).setAsString(mesAnoEscolhido());
    lotes.open();
    estado();
}

void TFR_LancRde::BTIncluirClick()
{
    const Sessao &s = sessao();
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
        func.open();
    }
    if (openScreen(QStringLiteral("TFR_PesquisaFunc"), this) == mrCancel || func.isEmpty())
        return;
    novoLancamento(int(campo(func, "CODIGO").asInteger()));
    BTPesquisarClick();
}

void TFR_LancRde::novoLancamento(int matFun)
{
    const Sessao &s = sessao();
    const auto f = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT NOME, EMP FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {matFun, s.CodEmpresa});
    if (f.rows.empty())
        return;
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    if (!lotes.active())
        BTExecutarClick();
    lotes.append();
    campo(lotes, "MATFUN").setAsInteger(matFun);
    campo(lotes, "MESANO").setAsString(mesAnoEscolhido());
    campo(lotes, "NOME").setAsString(f.rows[0][0].toString().trimmed());
    campo(lotes, "EMPRESA").setAsInteger(f.rows[0][1].toInt());
    campo(lotes, "CODUSU").setAsInteger(s.CodUsuario);
    campo(lotes, "STATUS").setAsInteger(0);
    campo(lotes, "PARCELAS").setAsInteger(1);
    CBTipoRde->setCurrentIndex(0);
}

void TFR_LancRde::BTPesquisarClick()
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    if (!editando(lotes))
        return;
    ClientDataSet &cat = *m_dados.CDS_TabRde;
    const int r = openScreen(QStringLiteral("TFR_PesqRde"), this, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            filtro->setItemIndex(3);
    });
    if (r == mrCancel || !cat.active() || cat.isEmpty()) {
        cat.setFiltered(false);
        lotes.cancel();
        return;
    }
    const QString codigo = campo(cat, "CODIGO").asString().trimmed();
    cat.setFiltered(false);
    defineCodigo(codigo);
}

void TFR_LancRde::defineCodigo(const QString &codigo)
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    const auto t = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT DESCRICAO FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"), {codigo, sessao().CodEmpresa});
    campo(lotes, "CODRDE").setAsString(codigo);
    campo(lotes, "DESCRDE").setAsString(t.rows.empty() ? QString() : t.rows[0][0].toString().trimmed());
    estado();
    EdQuant->setFocus();
}

void TFR_LancRde::EdQuantExit()
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    if (!editando(lotes))
        return;
    EdQuant->commit();
    // only a code with exactly one formula gives a value; otherwise the typed value stays
    const auto n = m_dados.TOLV.connection().execute(QStringLiteral("SELECT COUNT(*) FROM FORMULAS WHERE CODRDE = ?"),
                                                     {campo(lotes, "CODRDE").asString().trimmed()});
    if (n.rows.empty() || n.rows[0][0].toInt() != 1)
        return;
    campo(lotes, "VALOR").setAsCurrency(m_calc.ValorFormulaLote());
}

void TFR_LancRde::BTSalvarClick()
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    if (!editando(lotes))
        return;
    EdQuant->commit();
    EdValor->commit();
    EdParcelas->commit();
    EntradaLote e;
    e.matFun = int(campo(lotes, "MATFUN").asInteger());
    e.empresa = int(campo(lotes, "EMPRESA").asInteger());
    e.mesAno = campo(lotes, "MESANO").asString().trimmed();
    e.codigo = campo(lotes, "CODRDE").asString().trimmed();
    e.parcelas = int(campo(lotes, "PARCELAS").asInteger());
    if (e.codigo.isEmpty()) {
        ShowMessage(QStringLiteral("Código de Rem/Descto não informado"));
        return;
    }
    const QString recusa = RecusaLote(m_dados.TOLV.connection(), e);
    if (!recusa.isEmpty()) {
        lotes.cancel();
        ShowMessage(recusa);
        return;
    }
    campo(lotes, "TIPORDEMES").setAsInteger(CBTipoRde->currentData().toInt());
    lotes.post();
    lotes.applyUpdates(0);
    lotes.refresh();
}

void TFR_LancRde::BTCancelarClick()
{
    m_dados.CDS_Lotes->cancel();
}

void TFR_LancRde::BTExcluirClick()
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    if (!lotes.active() || lotes.isEmpty())
        return;
    if (campo(lotes, "STATUS").asInteger() == 9) {
        ShowMessage(QStringLiteral("Lançamento liberado..."));
        return;
    }
    m_dados.ConfirmaExclusao(lotes);
}

void TFR_LancRde::BTImprimirClick()
{
    ClientDataSet lista(QStringLiteral("ImpLotes_CDS"));
    const QString mes = mesAnoEscolhido();
    PreencheLotesImpressao(lista, m_dados.TOLV.connection(), sessao().CodEmpresa, mes);
    auto r = MontaPrintInfLanc(lista, m_dados.CDS_Empresa,
                               QStringLiteral("Para o Mês de - ") + mes.left(2) + QStringLiteral("/") + mes.mid(2));
    r->preview();
}

void TFR_LancRde::mostraFixos()
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    Fixos_CDS->close();
    if (!lotes.active() || lotes.isEmpty()) {
        LbFuncionario->clear();
        return;
    }
    const Sessao &s = sessao();
    const int matFun = int(campo(lotes, "MATFUN").asInteger());
    const auto f = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT F.CODIGO, F.NOME, F.ADMISSAO, F.NIVSAL, C.NOMECARGO, S.NOMESETOR, F.FUNCAO "
                       "FROM FUNCIONARIOS F "
                       "LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP AND C.TABELA = ? "
                       "LEFT JOIN SETORES S ON S.CODIGO = F.SETOR AND S.EMPRESA = F.EMP "
                       "WHERE F.CODIGO = ? AND F.EMP = ?"),
        {s.NumTabSalarios, matFun, s.CodEmpresa});
    if (f.rows.empty())
        return;
    const auto &r = f.rows[0];
    const int nivel = r[3].toInt();
    Currency salario;
    if (nivel >= 1 && nivel <= 12) {
        const auto sal = m_dados.TOLV.connection().execute(
            QStringLiteral("SELECT ") + colunaSalarioNivel(nivel) +
                QStringLiteral(" FROM CARGOSSALARIOS WHERE CODIGO = ? AND EMPRESA = ? AND TABELA = ?"),
            {r[6], s.CodEmpresa, s.NumTabSalarios});
        if (!sal.rows.empty())
            salario = Currency::fromVariant(sal.rows[0][0]).value_or(Currency());
    }
    LbFuncionario->setText(QStringLiteral("Código: %1    Nome: %2    Admissão: %3\nSalário Base: %4    Setor: %5    Função: %6")
                               .arg(r[0].toString(), r[1].toString().trimmed(),
                                    r[2].toDate().toString(QStringLiteral("dd/MM/yyyy")), salario.toBrazilian(2),
                                    r[5].toString().trimmed(), r[4].toString().trimmed()));
    Fixos_CDS->paramByName(QStringLiteral("wmat")).setAsInteger(matFun);
    Fixos_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    Fixos_CDS->open();
}

} // namespace zuzaz
