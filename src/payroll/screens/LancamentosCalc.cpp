#include "LancamentosCalc.h"
#include "AdiantamentoCalc.h"
#include "ComplementarCalc.h"
#include "LiquidoCalc.h"

#include "AcordoCalc.h"
#include "MesAnteriorCalc.h"
#include "CadastroCalc.h"
#include "CalcZuzaz.h"
#include "ExtraInd.h"
#include "ImportarItensCalc.h"
#include "LotesCalc.h"
#include "TotaisCodigoCalc.h"

#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/ItemMes.h"
#include "data/Sessao.h"
#include "payroll/AuditoriaItens.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FuncCalc.h"
#include "payroll/ItensManuais.h"
#include "payroll/PreparaMes.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/Manutencao.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QLineEdit *edit(QWidget *pai, const char *nome, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

// The month after "MMYYYY".
QString mesSeguinte(const QString &mesAno)
{
    const QDate d = QDate(mesAno.mid(2).toInt(), mesAno.left(2).toInt(), 1).addMonths(1);
    return QStringLiteral("%1%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year());
}

} // namespace

PainelLancamentos::PainelLancamentos(TFR_CalcZuzaz &tela, TDMDados &dados, TFuncCalc_DM &calc, DBGrid *itens)
    : QWidget(nullptr)
    , m_tela(tela)
    , m_dados(dados)
    , m_calc(calc)
{
    setObjectName(QStringLiteral("PainelLancamentos"));
    BTIncR = botao(this, "BTIncR", QStringLiteral("&Incluir"));
    BTAltR = botao(this, "BTAltR", QStringLiteral("&Alterar"));
    BtExcr = botao(this, "BtExcr", QStringLiteral("Excluir"));
    BTIncE = botao(this, "BTIncE", QStringLiteral("Extras"));
    BitBtn11 = botao(this, "BitBtn11", QStringLiteral("Gerar Valores"));
    BTSal = botao(this, "BTSal", QStringLiteral("Salvar"));
    BTcan = botao(this, "BTcan", QStringLiteral("Cancelar"));
    setLeavesWithoutChecks(BTcan);

    m_entrada = new QWidget(this);
    m_entrada->setObjectName(QStringLiteral("PanelEntrada"));
    EdCodigo = edit(m_entrada, "EdCodigo", 50);
    BTLoc = botao(m_entrada, "BTLoc", QStringLiteral("&Localizar Rem Desc"));
    CBTipoRde = new QComboBox(m_entrada);
    CBTipoRde->setObjectName(QStringLiteral("CBTipoRde"));
    const std::pair<int, const char *> tipos[] = {{0, "Salário"},       {1, "Férias"},        {2, "Maternidade"},
                                                  {3, "Afastamento"},   {4, "Mês Anterior"},  {8, "13º Salário"},
                                                  {10, "Acordo MP936"}};
    for (const auto &[codigo, nome] : tipos)
        CBTipoRde->addItem(QString::number(codigo) + QStringLiteral(" - ") + QString::fromUtf8(nome), codigo);
    EdQuant = edit(m_entrada, "EdQuant", 60);
    EdValor = edit(m_entrada, "EdValor", 100);
    EdObs = edit(m_entrada, "EdObs", 220);
    EdObs->setMaxLength(40);
    CBMes = new QComboBox(m_entrada);
    CBMes->setObjectName(QStringLiteral("CBMes"));
    CBMes->addItems({QStringLiteral("Atual"), QStringLiteral("Próximo")});
    CBMes->setEnabled(false);
    // the item being entered (shown only while it is), in two lines
    auto *g = new QGridLayout(m_entrada);
    g->setContentsMargins(0, 0, 0, 0);
    auto rotulo = [this](const QString &t) { return new QLabel(t, m_entrada); };
    EdValor->setMinimumWidth(100);
    EdQuant->setMinimumWidth(60);
    g->addWidget(rotulo(QStringLiteral("Cód")), 0, 0);
    g->addWidget(EdCodigo, 0, 1);
    g->addWidget(BTLoc, 0, 2);
    g->addWidget(rotulo(QStringLiteral("Tipo (RDE)")), 0, 3);
    g->addWidget(CBTipoRde, 0, 4);
    g->addWidget(rotulo(QStringLiteral("P/ o Mês ")), 0, 5);
    g->addWidget(CBMes, 0, 6);
    g->addWidget(rotulo(QStringLiteral("Qtde.")), 1, 0);
    g->addWidget(EdQuant, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Valor")), 1, 3);
    g->addWidget(EdValor, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Observação")), 1, 5);
    g->addWidget(EdObs, 1, 6);
    g->setColumnStretch(7, 1);

    GBFuncionario = new QGroupBox(this);
    GBFuncionario->setObjectName(QStringLiteral("GBFuncionario"));
    BitBtn8 = botao(GBFuncionario, "BitBtn8", QStringLiteral("&Incluir"));
    BTExc = botao(GBFuncionario, "BTExc", QStringLiteral("Excluir"));
    GBFuncionario->setFlat(true);
    GBFuncionario->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *gf = new QHBoxLayout(GBFuncionario);
    gf->setContentsMargins(4, 0, 4, 0);
    gf->addWidget(new QLabel(QStringLiteral("Funcionário na folha:"), GBFuncionario));
    gf->addWidget(BitBtn8);
    gf->addWidget(BTExc);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BTIncR, BTAltR, BtExcr, BTIncE, BitBtn11, BTSal, BTcan})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(GBFuncionario);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(itens, 1);
    itens->show();  // it was a page of the tabs before
    layout->addWidget(m_entrada);
    layout->addLayout(botoes);

    auto liga = [this](QPushButton *b, void (PainelLancamentos::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([&] { (this->*f)(); }); });
    };
    liga(BTIncR, &PainelLancamentos::BTIncRClick);
    liga(BTLoc, &PainelLancamentos::BTLocClick);
    liga(BTAltR, &PainelLancamentos::BTAltRClick);
    liga(BTSal, &PainelLancamentos::BTSalClick);
    liga(BTcan, &PainelLancamentos::BTcanClick);
    liga(BtExcr, &PainelLancamentos::BtExcrClick);
    liga(BTIncE, &PainelLancamentos::BTIncEClick);
    liga(BitBtn11, &PainelLancamentos::BitBtn11Click);
    liga(BitBtn8, &PainelLancamentos::BitBtn8Click);
    liga(BTExc, &PainelLancamentos::BTExcClick);
    onExit(EdQuant, [this] { DBEdit2Exit(); });
    connect(itens, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid2DblClick(); }); });
    mostraEdicao(Modo::Nenhum);
}

void PainelLancamentos::DBGrid2DblClick()
{
    ClientDataSet &item = *m_dados.CDS_RdeMes;
    const int matFun = matFunAtual();
    if (m_modo != Modo::Nenhum || matFun == 0 || !item.active() || item.isEmpty())
        return;
    MarcaDiferencaImportacao(m_dados.TOLV.connection(), int(m_dados.CDS_FolMes->fieldByName(QStringLiteral("EMPRESA")).asInteger()),
                             matFun, m_dados.CDS_FolMes->fieldByName(QStringLiteral("MESANO")).asString(),
                             item.fieldByName(QStringLiteral("CODRDE")).asString().trimmed(),
                             item.fieldByName(QStringLiteral("VALOR")).asCurrency());
    // the difference is then worked out on the net-to-gross tab
    if (auto *liquido = m_tela.findChild<AbaLiquido *>())
        m_tela.PageControl2->setCurrentWidget(liquido);
}

void PainelLancamentos::mostraEdicao(Modo modo)
{
    m_modo = modo;
    const bool editando = modo != Modo::Nenhum;
    for (QPushButton *b : {BTIncR, BTAltR, BtExcr, BTIncE, BitBtn11})
        b->setVisible(!editando);
    BTSal->setVisible(editando);
    BTcan->setVisible(editando);
    m_entrada->setVisible(editando);
    EdCodigo->setReadOnly(modo != Modo::Novo);
    BTLoc->setEnabled(modo == Modo::Novo);
    CBTipoRde->setEnabled(modo == Modo::Novo);
    GBFuncionario->setVisible(!editando);
    if (!editando) {
        CBMes->setCurrentIndex(0);
        CBMes->setEnabled(false);
    }
}

int PainelLancamentos::matFunAtual() const
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active() || fol.isEmpty())
        return 0;
    return int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
}

bool PainelLancamentos::emFerias(int matFun) const
{
    const Sessao &s = sessao();
    const auto r = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT COUNT(*) FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND MESPER1 = ?"),
        {matFun, s.CodEmpresa, s.MesAno});
    return !r.rows.empty() && r.rows[0][0].toInt() == 1;
}

void PainelLancamentos::BTIncRClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || !verificaAcesso(Operacao::Incluir, QStringLiteral("RDEMES")))
        return;
    EdCodigo->clear();
    EdQuant->setText(QStringLiteral("30"));
    EdValor->clear();
    EdObs->clear();
    CBTipoRde->setCurrentIndex(0);
    if (emFerias(matFun)) {
        CBMes->setEnabled(true);
        CBMes->setCurrentIndex(1);
        if (!prompter().confirm(QStringLiteral("Funcionário está em férias neste mês quer lançar assim mesmo ??"),
                                QStringLiteral("Calculos"))) {
            mostraEdicao(Modo::Nenhum);
            return;
        }
    }
    mostraEdicao(Modo::Novo);
    CBMes->setEnabled(emFerias(matFun));
    EdCodigo->setFocus();
}

void PainelLancamentos::BTLocClick()
{
    ClientDataSet &cat = *m_dados.CDS_TabRde;
    const int resultado = openScreen(QStringLiteral("TFR_PesqRde"), this, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            filtro->setItemIndex(3);
    });
    if (resultado == mrCancel || !cat.active() || cat.isEmpty()) {
        cat.setFiltered(false);
        return;
    }
    EdCodigo->setText(cat.fieldByName(QStringLiteral("CODIGO")).asString().trimmed());
    cat.setFiltered(false);
    EdQuant->setFocus();
}

void PainelLancamentos::DBEdit2Exit()
{
    ClientDataSet &item = *m_dados.CDS_RdeMes;
    const QString codigo = EdCodigo->text().trimmed();
    if (m_modo == Modo::Nenhum || codigo.isEmpty() || !item.active())
        return;
    const auto quant = Currency::parseBrazilian(EdQuant->text().trimmed());
    if (!quant)
        return;
    // the calculation's own formula valuation, on a row that is never posted
    item.append();
    item.fieldByName(QStringLiteral("MATFUN")).setAsInteger(matFunAtual());
    item.fieldByName(QStringLiteral("CODRDE")).setAsString(codigo);
    item.fieldByName(QStringLiteral("QUANT")).setAsCurrency(*quant);
    CalculoFolha run(m_dados, m_calc);
    run.RecalcFormula();
    const Field &valor = item.fieldByName(QStringLiteral("VALOR"));
    const bool valorado = !valor.isNull();
    const Currency v = valor.asCurrency();
    item.cancel();
    if (valorado)
        EdValor->setText(v.toBrazilian(2));
}

void PainelLancamentos::BTAltRClick()
{
    ClientDataSet &item = *m_dados.CDS_RdeMes;
    const int matFun = matFunAtual();
    if (matFun == 0 || !item.active() || item.isEmpty() || !verificaAcesso(Operacao::Alterar, QStringLiteral("RDEMES")))
        return;
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    const QString codigo = item.fieldByName(QStringLiteral("CODRDE")).asString().trimmed();
    // an hourly employee's salary item: his worked hours
    const auto f = c.execute(QStringLiteral("SELECT TIPO_SALARIO FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                             {matFun, s.CodEmpresa});
    if (codigo == QLatin1String("101") && !f.rows.empty() && f.rows[0][0].toInt() == 5) {
        ClientDataSet &fol = *m_dados.CDS_FolMes;
        const auto horas = InputBox(QStringLiteral(" Hs Trabalhadas"), QStringLiteral("Pressione Tab Para Gravar"),
                                    fol.fieldByName(QStringLiteral("DIASTRAB")).asCurrency().toBrazilianPlain(2));
        if (!horas)
            return;
        const auto h = Currency::parseBrazilian(*horas);
        if (!h || *h < Currency()) {
            ShowMessage(QStringLiteral("Horas trabalhadas inválidas: ") + *horas);
            return;
        }
        c.execute(QStringLiteral("UPDATE FOLMES SET DIASTRAB = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                  {QVariant::fromValue(*h), matFun, s.CodEmpresa, s.MesAno});
        m_tela.BTCalcUMClick();
        return;
    }
    m_origemOriginal = int(item.fieldByName(QStringLiteral("TIPO")).asInteger());
    if (m_origemOriginal == ItemCalculado) {
        const auto mes = c.execute(QStringLiteral("SELECT ATUAL, ALTERA FROM MES_PROC WHERE MESANO = ?"), {s.MesAno});
        const bool atual = !mes.rows.empty() && mes.rows[0][0].toString().trimmed() == QLatin1String("S");
        const bool altera = !mes.rows.empty() && mes.rows[0][1].toString().trimmed() == QLatin1String("S");
        if (atual && !altera) {
            ShowMessage(QStringLiteral("Codigo não pode ser alterado"));
            return;
        }
    }
    m_codigoOriginal = codigo;
    m_tipoOriginal = int(item.fieldByName(QStringLiteral("TIPORDE")).asInteger());
    EdCodigo->setText(codigo);
    CBTipoRde->setCurrentIndex(std::max(0, CBTipoRde->findData(m_tipoOriginal)));
    EdQuant->setText(item.fieldByName(QStringLiteral("QUANT")).asCurrency().toBrazilianPlain(2));
    EdValor->setText(item.fieldByName(QStringLiteral("VALOR")).asCurrency().toBrazilian(2));
    EdObs->setText(item.fieldByName(QStringLiteral("OBSERVACAO")).asString());
    mostraEdicao(Modo::Alterando);
    EdValor->setFocus();
}

void PainelLancamentos::BTcanClick()
{
    mostraEdicao(Modo::Nenhum);
}

void PainelLancamentos::BTSalClick()
{
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    const int matFun = matFunAtual();
    const QString codigo = EdCodigo->text().trimmed();
    const auto quant = Currency::parseBrazilian(EdQuant->text().trimmed().isEmpty() ? QStringLiteral("0")
                                                                                     : EdQuant->text().trimmed());
    const auto valor = Currency::parseBrazilian(EdValor->text().trimmed());
    if (!LocalizaRubrica(m_dados, codigo)) {
        ShowMessage(QStringLiteral("Código de Rem/Descto não informado"));
        EdCodigo->setFocus();
        return;
    }
    if (!quant) {
        ShowMessage(QStringLiteral("Quantidade inválida: ") + EdQuant->text());
        EdQuant->setFocus();
        return;
    }
    if (!valor) {
        ShowMessage(QStringLiteral("Valor inválido: ") + EdValor->text());
        EdValor->setFocus();
        return;
    }
    const QString mesAno = CBMes->currentIndex() == 1 ? mesSeguinte(s.MesAno) : s.MesAno;
    if (m_modo == Modo::Novo) {
        const auto ja = c.execute(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = ? AND EMPRESA = ? "
                                                 "AND MESANO = ? AND CODRDE = ?"),
                                  {matFun, s.CodEmpresa, mesAno, codigo});
        if (!ja.rows.empty() && ja.rows[0][0].toInt() > 0) {
            ShowMessage(QStringLiteral("Codigo já lançado"));
            return;
        }
        const ItemManual novo{matFun, codigo, CBTipoRde->currentData().toInt(), *quant, *valor,
                              EdObs->text().trimmed()};
        AlteraItemMesAuditado(m_dados,
                              {matFun, s.CodEmpresa, mesAno, codigo, TipoRdeDoCodigo(codigo, novo.tipoRde), ItemDigitado},
                              LogInclusao, [&] {
                                  GravaItemManual(c, s.CodEmpresa, mesAno, novo);
                                  return QString();
                              });
    } else if (m_modo == Modo::Alterando) {
        // An altered calculated item becomes a hand item the calculation keeps (ALTERADO
        // "S", shown as "Alterado"): the clerk who alters it means the value typed. It
        // replaces a hand row of its key.
        AlteraItemMesAuditado(
            m_dados, {matFun, s.CodEmpresa, s.MesAno, m_codigoOriginal, m_tipoOriginal, ItemDigitado}, LogAlteracao,
            [&] {
                if (m_origemOriginal == ItemCalculado)
                    c.execute(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? "
                                             "AND CODRDE = ? AND TIPORDE = ? AND TIPO = 1"),
                              {matFun, s.CodEmpresa, s.MesAno, m_codigoOriginal, m_tipoOriginal});
                const QString marca = m_origemOriginal == ItemCalculado ? QStringLiteral("ALTERADO = 'S', ")
                                                                        : QString();
                c.execute(QStringLiteral("UPDATE RDEMES SET ") + marca +
                              QStringLiteral("TIPO = 1, QUANT = ?, VALOR = ?, OBSERVACAO = ? WHERE MATFUN = ? "
                                             "AND EMPRESA = ? AND MESANO = ? AND CODRDE = ? AND TIPORDE = ? AND TIPO = ?"),
                          {QVariant::fromValue(*quant), QVariant::fromValue(*valor), EdObs->text().trimmed().left(40),
                           matFun, s.CodEmpresa, s.MesAno, m_codigoOriginal, m_tipoOriginal, m_origemOriginal});
                return QString();
            });
    }
    mostraEdicao(Modo::Nenhum);
    m_tela.BTCalcUMClick();
}

void PainelLancamentos::BtExcrClick()
{
    ClientDataSet &item = *m_dados.CDS_RdeMes;
    if (matFunAtual() == 0 || !item.active() || item.isEmpty() ||
        !verificaAcesso(Operacao::Excluir, QStringLiteral("RDEMES")))
        return;
    if (item.fieldByName(QStringLiteral("TIPO")).asInteger() == ItemCalculado) {
        ShowMessage(QStringLiteral("Codigo não pode ser excluido"));
        return;
    }
    if (!prompter().confirm(TextoExcluirRegistro, QStringLiteral("Exclusão de Registro")))
        return;
    const Sessao &s = sessao();
    const ChaveItemMes chave{matFunAtual(), s.CodEmpresa, item.fieldByName(QStringLiteral("MESANO")).asString(),
                             item.fieldByName(QStringLiteral("CODRDE")).asString(),
                             int(item.fieldByName(QStringLiteral("TIPORDE")).asInteger()),
                             int(item.fieldByName(QStringLiteral("TIPO")).asInteger())};
    db::Connection &c = m_dados.TOLV.connection();
    AlteraItemMesAuditado(m_dados, chave, LogExclusao, [&] {
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND CODRDE = ? "
                                 "AND TIPORDE = ? AND TIPO = ?"),
                  {chave.matFun, chave.empresa, chave.mesAno, chave.codigo, chave.tipoRde, chave.tipo});
        return QString();
    });
    m_tela.BTCalcUMClick();
}

void PainelLancamentos::BTIncEClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || !verificaAcesso(Operacao::Incluir, QStringLiteral("EXTMES")))
        return;
    const Sessao &s = sessao();
    const auto f = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {matFun, s.CodEmpresa});
    if (f.rows.size() != 1) {
        ShowMessage(QStringLiteral("Houve Erro Na localização do funcionário") +
                    m_dados.CDS_FolMes->fieldByName(QStringLiteral("NOMEFUN")).asString().trimmed() +
                    QStringLiteral(" cancelando operação"));
        return;
    }
    TFR_ExtraInd extras(m_dados, matFun, f.rows[0][0].toString().trimmed(), &m_tela);
    prompter().showModal(&extras);
    m_tela.BTCalcUMClick();
}

void PainelLancamentos::BitBtn11Click()
{
    if (!verificaAcesso(Operacao::Excluir, QStringLiteral("RDEMES")))
        return;
    m_tela.abreTelaFilha(QStringLiteral("TFR_GerarRDE"));
}

void PainelLancamentos::BitBtn8Click()
{
    if (!verificaAcesso(Operacao::Incluir, QStringLiteral("FOLMES")))
        return;
    const Sessao &s = sessao();
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
        func.open();
    }
    if (openScreen(QStringLiteral("TFR_PesquisaFunc"), this) == mrCancel || func.isEmpty())
        return;
    const int matFun = int(func.fieldByName(QStringLiteral("CODIGO")).asInteger());
    const qint64 codaft = func.fieldByName(QStringLiteral("CODAFT")).asInteger();
    if (codaft >= 1 && codaft <= 99) {
        ShowMessage(QStringLiteral("Voce quer incluir na folha um funcionário desligado em..: ") +
                    func.fieldByName(QStringLiteral("DESLIG")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        if (s.PermiteIncDesligado != QLatin1String("S"))
            return;
    }
    db::Connection &c = m_dados.TOLV.connection();
    const QString recusa = RecusaInclusaoNoMes(c, s.CodEmpresa, s.MesAno, matFun);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    IncluiCabecalho(c, s.CodEmpresa, s.MesAno, matFun);
    m_tela.reabreLista();
    if (m_dados.CDS_FolMes->locate(QStringLiteral("MATFUN"), {matFun}))
        m_tela.BTCalcUMClick();
}

void PainelLancamentos::BTExcClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || !verificaAcesso(Operacao::Excluir, QStringLiteral("FOLMES")))
        return;
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    const QString recusa = RecusaRemocaoDoMes(c, s.CodEmpresa, s.MesAno, matFun);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    if (!prompter().confirm(TextoExcluirRegistro, QStringLiteral("Exclusão de Registro")))
        return;
    RemoveFuncionarioDoMes(c, s.CodEmpresa, s.MesAno, matFun);
    m_tela.reabreLista();
}

void instalaLancamentosCalc(TFR_CalcZuzaz &tela, TDMDados &dados, TFuncCalc_DM &calc)
{
    QTabWidget *pc = tela.PageControl2;
    const int i = pc->indexOf(tela.DBGrid2);
    const QString titulo = pc->tabText(i);
    pc->removeTab(i);
    auto *painel = new PainelLancamentos(tela, dados, calc, tela.DBGrid2);
    pc->insertTab(i, painel, titulo);
    pc->setCurrentIndex(i);
    instalaImportarItens(tela, dados);
    instalaLotesCalc(tela, dados, calc);
    instalaAcordoCalc(tela, dados);
    instalaMesAnteriorCalc(tela, dados);
    instalaTotaisCodigo(tela, dados);
    instalaCadastroCalc(tela, dados);
    instalaLiquidoCalc(tela, dados);
    instalaAdiantamentoCalc(tela, dados);
    instalaComplementarCalc(tela, dados);
}

} // namespace zuzaz
