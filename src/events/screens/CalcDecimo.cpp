#include "CalcDecimo.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FiltroFolha.h"
#include "payroll/FuncCalc.h"
#include "payroll/ItensDecimo.h"
#include "payroll/LiberaFolha.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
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

} // namespace

TFR_CalcDecimo::TFR_CalcDecimo(TDMDados &dados, TFuncCalc_DM &calc, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
    , m_calc(calc)
{
    setObjectName(QStringLiteral("FR_CalcDecimo"));
    setWindowTitle(QStringLiteral("TOLV - Cálculos Décimo Terceiro Salário"));
    const Sessao &s = sessao();

    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(2009, 2099);
    SpinEdit1->setValue(s.MesAno.size() == 6 ? s.MesAno.mid(2).toInt() : QDate::currentDate().year());
    auto *parcela = new QGroupBox(QStringLiteral(" Parcela "), this);
    parcela->setObjectName(QStringLiteral("RadioGroup1"));
    Primeira = new QRadioButton(QStringLiteral("Primeira"), parcela);
    Primeira->setObjectName(QStringLiteral("Primeira"));
    Segunda = new QRadioButton(QStringLiteral("Segunda"), parcela);
    Segunda->setObjectName(QStringLiteral("Segunda"));
    auto *lp = new QHBoxLayout(parcela);
    lp->addWidget(Primeira);
    lp->addWidget(Segunda);
    DateTimePicker1 = new QDateEdit(QDate::currentDate(), this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePicker1->setCalendarPopup(true);
    ProporT = new QCheckBox(QStringLiteral("Calc Propor Data Todos"), this);
    ProporT->setObjectName(QStringLiteral("ProporT"));

    DBGrid1 = new DBGrid(m_dados.DS_FolMes, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumnSearch(true);
    DBGrid1->setColumns({{QStringLiteral("MATFUN"), QStringLiteral("Código"), 60},
                         {QStringLiteral("NOMEFUN"), QStringLiteral("Nome"), 260},
                         {QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 80},
                         {QStringLiteral("BRUTO"), QStringLiteral("Bruto"), 90},
                         {QStringLiteral("DESCTO"), QStringLiteral("Desconto"), 90},
                         {QStringLiteral("LIQUIDO"), QStringLiteral("Líquido"), 90},
                         {QStringLiteral("STATUS"), QStringLiteral("Lib"), 35}});

    Itens_CDS = new ClientDataSet(QStringLiteral("Itens_CDS"), this);
    Itens_CDS->setConnection(&m_dados.TOLV.connection());
    Itens_CDS->setCommandText(QStringLiteral(
        "SELECT R.CODRDE, R.TIPO, T.DESCRICAO, R.TIPORDE, R.QUANT, R.VALOR, IIF(R.TIPO = 1, 'Digitado', 'Calculado') AS ORIGEM, "
        "R.INCINSS, R.INCIRRF, R.INCFGTS, R.INCEXTRA FROM RDEMES R LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE "
        "AND T.EMPRESA = R.EMPRESA WHERE R.MATFUN = :WMAT AND R.MESANO = :WMES AND R.EMPRESA = :WEMP "
        "ORDER BY R.CODRDE, R.TIPORDE"));
    m_itensDS = new DataSource(Itens_CDS, this);
    DBGrid2 = new DBGrid(m_itensDS, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setReadOnly(true);
    DBGrid2->setColumns({{QStringLiteral("CODRDE"), QStringLiteral("Cód"), 45},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 230},
                         {QStringLiteral("TIPORDE"), QStringLiteral("Tipo Lanc"), 60},
                         {QStringLiteral("QUANT"), QStringLiteral("Quant"), 60},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90},
                         {QStringLiteral("ORIGEM"), QStringLiteral("Tipo"), 75},
                         {QStringLiteral("INCINSS"), QStringLiteral("INSS"), 40},
                         {QStringLiteral("INCIRRF"), QStringLiteral("IR"), 35},
                         {QStringLiteral("INCFGTS"), QStringLiteral("FG"), 35},
                         {QStringLiteral("INCEXTRA"), QStringLiteral("EXT"), 40}});

    Setores_CDS = new ClientDataSet(QStringLiteral("Setores_CDS"), this);
    Setores_CDS->setConnection(&m_dados.TOLV.connection());
    Setores_CDS->setCommandText(QStringLiteral("SELECT CODIGO, NOMESETOR, IIF(IMPRIM = 1, 'N', 'S') AS OK FROM SETORES "
                                               "WHERE EMPRESA = :WEMP ORDER BY CODIGO"));
    GradeSetores = new DBGrid(new DataSource(Setores_CDS, this), this);
    GradeSetores->setObjectName(QStringLiteral("GradeSetores"));
    GradeSetores->setReadOnly(true);
    GradeSetores->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 80},
                              {QStringLiteral("NOMESETOR"), QStringLiteral("Descrição"), 160},
                              {QStringLiteral("OK"), QStringLiteral("OK"), 30}});
    auto *filtro = new QGroupBox(QStringLiteral("Filtro"), this);
    filtro->setObjectName(QStringLiteral("GBFiltro"));
    auto *lf = new QVBoxLayout(filtro);
    lf->addWidget(GradeSetores);
    for (const bool marcar : {true, false}) {
        auto *grupo = new QGroupBox(marcar ? QStringLiteral("Marcar") : QStringLiteral("Desmarcar"), filtro);
        auto *lg = new QHBoxLayout(grupo);
        const std::pair<const char *, AlcanceSetor> escolhas[] = {
            {"Um", AlcanceSetor::Um}, {"Secretaria", AlcanceSetor::Secretaria}, {"Todos", AlcanceSetor::Todos}};
        for (const auto &[texto, alcance] : escolhas) {
            auto *b = botao(grupo, "", QString::fromLatin1(texto));
            b->setObjectName((marcar ? QStringLiteral("BTMarca") : QStringLiteral("BTDesmarca")) +
                             QString::fromLatin1(texto));
            lg->addWidget(b);
            connect(b, &QPushButton::clicked, this,
                    [this, marcar, a = alcance] { guarded([this, marcar, a] { MarcaSetorClick(marcar, a); }); });
        }
        lf->addWidget(grupo);
    }

    LbNrFunc = new QLabel(this);
    LbNrFunc->setObjectName(QStringLiteral("LbNrFunc"));
    LbSituacao = new QLabel(QStringLiteral("Normal"), this);
    LbSituacao->setObjectName(QStringLiteral("LbSituacao"));

    BTCalcUm = botao(this, "BTCalcUm", QStringLiteral("Calcula Um"));
    BTCalcTodos = botao(this, "BTCalcTodos", QStringLiteral("Calcula Todos"));
    BTIncluir = botao(this, "BTIncluir", QStringLiteral(" Incluir "));
    BTExcluirFunc = botao(this, "BTExcluirFunc", QStringLiteral("Excluir"));
    BTIncItem = botao(this, "BTIncItem", QStringLiteral("&Incluir"));
    BTAltItem = botao(this, "BTAltItem", QStringLiteral("&Alterar"));
    BTExcItem = botao(this, "BTExcItem", QStringLiteral("Excluir"));
    BTLiberaUm = botao(this, "BTLiberaUm", QStringLiteral("Liberar UM"));
    BTLiberaTodos = botao(this, "BTLiberaTodos", QStringLiteral("Liberar Todos"));
    BTRecalcular = botao(this, "BTRecalcular", QStringLiteral("Recalcular"));
    BTFechar = botao(this, "BTFechar", QStringLiteral("Fechar"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Ano"), this));
    topo->addWidget(SpinEdit1);
    topo->addWidget(parcela);
    topo->addWidget(new QLabel(QStringLiteral("Data Ref Calculos Proporc"), this));
    topo->addWidget(DateTimePicker1);
    topo->addWidget(ProporT);
    topo->addStretch();
    auto *paraCalcular = new QGroupBox(QStringLiteral("Para Calcular"), this);
    paraCalcular->setObjectName(QStringLiteral("GBCalcular"));
    auto *lc = new QVBoxLayout(paraCalcular);
    lc->addWidget(BTCalcUm);
    lc->addWidget(BTCalcTodos);
    lc->addWidget(BTIncluir);
    lc->addWidget(BTExcluirFunc);
    auto *paraLiberar = new QGroupBox(QStringLiteral("Para Liberar"), this);
    paraLiberar->setObjectName(QStringLiteral("GBLiberar"));
    auto *ll = new QVBoxLayout(paraLiberar);
    ll->addWidget(BTLiberaUm);
    ll->addWidget(BTLiberaTodos);
    ll->addWidget(BTRecalcular);
    auto *lado = new QVBoxLayout;
    lado->addWidget(paraCalcular);
    lado->addWidget(paraLiberar);
    lado->addWidget(filtro, 1);
    lado->addWidget(BTFechar);
    auto *meio = new QHBoxLayout;
    auto *grades = new QVBoxLayout;
    grades->addWidget(DBGrid1, 3);
    auto *info = new QHBoxLayout;
    info->addWidget(LbNrFunc);
    info->addStretch();
    info->addWidget(LbSituacao);
    grades->addLayout(info);
    auto *linhaItens = new QHBoxLayout;
    linhaItens->addWidget(DBGrid2, 1);
    auto *botoesItens = new QVBoxLayout;
    botoesItens->addWidget(BTIncItem);
    botoesItens->addWidget(BTAltItem);
    botoesItens->addWidget(BTExcItem);
    botoesItens->addStretch();
    linhaItens->addLayout(botoesItens);
    grades->addLayout(linhaItens, 2);
    meio->addLayout(grades, 1);
    meio->addLayout(lado);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(meio);
    resize(1100, 680);

    // the payroll list as the screen found it, restored on close
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    m_listaAberta = fol.active();
    m_mesAnterior = fol.paramByName(QStringLiteral("wmes")).asString();
    m_empresaAnterior = fol.paramByName(QStringLiteral("wemp")).value().toInt();

    // every sector and contract of the company included
    db::Connection &c = m_dados.TOLV.connection();
    c.execute(QStringLiteral("UPDATE SETORES SET IMPRIM = 0 WHERE EMPRESA = ?"), {s.CodEmpresa});
    c.execute(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 0 WHERE EMPRESA = ?"), {s.CodEmpresa});
    const auto par = c.execute(QStringLiteral("SELECT COUNT(*) FROM TABPARAMETROS P JOIN EMPRESA E ON "
                                              "E.TABPARAMETROS = P.NUMERO WHERE E.CODIGO = ?"),
                               {s.CodEmpresa});
    m_temParametros = !par.rows.empty() && par.rows[0][0].toLongLong() > 0;
    Setores_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    Setores_CDS->open();
    for (QWidget *w : {static_cast<QWidget *>(paraCalcular), static_cast<QWidget *>(paraLiberar)})
        w->setEnabled(false);

    connect(Primeira, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            guarded([this] { EscolheParcela(); });
    });
    connect(Segunda, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            guarded([this] { EscolheParcela(); });
    });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
        if (Primeira->isChecked() || Segunda->isChecked())
            guarded([this] { EscolheParcela(); });
    });
    connect(&fol, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { AtualizaRdeDec(); }); });
    connect(BTCalcUm, &QPushButton::clicked, this, [this] { guarded([this] { CalculaUmClick(); }); });
    connect(BTCalcTodos, &QPushButton::clicked, this, [this] { guarded([this] { CalculaTodosClick(); }); });
    connect(BTIncluir, &QPushButton::clicked, this, [this] { guarded([this] { IncluirClick(); }); });
    connect(BTExcluirFunc, &QPushButton::clicked, this, [this] { guarded([this] { ExcluirFuncClick(); }); });
    connect(BTIncItem, &QPushButton::clicked, this, [this] { guarded([this] { IncItemClick(); }); });
    connect(BTAltItem, &QPushButton::clicked, this, [this] { guarded([this] { AltItemClick(); }); });
    connect(BTExcItem, &QPushButton::clicked, this, [this] { guarded([this] { ExcItemClick(); }); });
    connect(BTLiberaUm, &QPushButton::clicked, this, [this] { guarded([this] { LiberaUmClick(); }); });
    connect(BTLiberaTodos, &QPushButton::clicked, this, [this] { guarded([this] { LiberaTodosClick(); }); });
    connect(BTRecalcular, &QPushButton::clicked, this, [this] { guarded([this] { RecalcularClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { reject(); });
    connect(Primeira, &QRadioButton::toggled, paraCalcular, [paraCalcular, paraLiberar, this] {
        paraCalcular->setEnabled(m_temParametros);
        paraLiberar->setEnabled(m_temParametros);
    });
    connect(Segunda, &QRadioButton::toggled, paraCalcular, [paraCalcular, paraLiberar, this] {
        paraCalcular->setEnabled(m_temParametros);
        paraLiberar->setEnabled(m_temParametros);
    });
}

TFR_CalcDecimo::~TFR_CalcDecimo()
{
    try {
        ClientDataSet &fol = *m_dados.CDS_FolMes;
        fol.close();
        fol.paramByName(QStringLiteral("wmes")).setAsString(m_mesAnterior);
        fol.paramByName(QStringLiteral("wemp")).setAsInteger(m_empresaAnterior);
        if (m_listaAberta)
            fol.open();
    } catch (...) {
        handleCurrentException();
    }
}

OpcoesDecimo TFR_CalcDecimo::opcoes() const
{
    const Sessao &s = sessao();
    OpcoesDecimo o;
    o.empresa = s.CodEmpresa;
    o.ano = SpinEdit1->value();
    o.parcela = Primeira->isChecked() ? ParcelaDecimo::Primeira : ParcelaDecimo::Segunda;
    o.referencia = DateTimePicker1->date();
    o.proporcionalData = ProporT->isChecked();
    o.permiteDesligado = s.PermiteIncDesligado.trimmed() == QLatin1String("S");
    o.tabParametros = s.NumTabParametros;
    o.tabSalarios = s.NumTabSalarios;
    return o;
}

int TFR_CalcDecimo::matFunAtual() const
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active() || fol.isEmpty())
        return 0;
    return int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
}

void TFR_CalcDecimo::reabreCabecalhos(int matFun)
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    fol.close();
    fol.paramByName(QStringLiteral("wmes")).setAsString(opcoes().chave());
    fol.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    fol.open();
    fol.setIndexFieldNames(QStringLiteral("MATFUN"));
    if (matFun > 0)
        fol.locate(QStringLiteral("MATFUN"), {matFun});
    LbNrFunc->setText(QStringLiteral("Nr Funcionarios ") + StrZero(fol.recordCount(), 4));
    AtualizaRdeDec();
}

void TFR_CalcDecimo::EscolheParcela()
{
    if (!m_temParametros) {
        ShowMessage(QStringLiteral("Tabela de Parametros do Mês Não Existe"));
        return;
    }
    const OpcoesDecimo o = opcoes();
    if (o.parcela == ParcelaDecimo::Segunda) {
        DateTimePicker1->setDate(QDate(o.ano, 12, 31));
        DateTimePicker1->setEnabled(false);
    } else {
        DateTimePicker1->setEnabled(true);
        if (DateTimePicker1->date().year() != o.ano)
            DateTimePicker1->setDate(QDate::currentDate());
    }
    CriaFolhaDecimo(m_dados.TOLV.connection(), opcoes());
    reabreCabecalhos();
}

void TFR_CalcDecimo::AtualizaRdeDec()
{
    const int matFun = matFunAtual();
    Itens_CDS->close();
    Itens_CDS->paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    Itens_CDS->paramByName(QStringLiteral("WMES")).setAsString(opcoes().chave());
    Itens_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    Itens_CDS->open();
    const bool liberado =
        matFun > 0 && m_dados.CDS_FolMes->fieldByName(QStringLiteral("STATUS")).asInteger() == 2;
    BTCalcUm->setVisible(!liberado);
    BTLiberaUm->setVisible(!liberado);
    BTRecalcular->setVisible(liberado);
    for (QPushButton *b : {BTIncItem, BTAltItem, BTExcItem})
        b->setVisible(matFun > 0 && !liberado);
    // the employee's open leave, when he has exactly one
    const auto oco = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT T.DESCRICAO, O.DATINI, O.DATFIM FROM OCORRENCIAS O LEFT JOIN TABOCO T ON T.CODIGO = "
                       "O.CODIGO WHERE O.MATFUN = ? AND O.EMPRESA = ? AND O.STATUS = 0 AND O.CODIGO > 100"),
        {matFun, sessao().CodEmpresa});
    if (oco.rows.size() == 1) {
        const auto &r = oco.rows[0];
        LbSituacao->setText(r[0].toString().trimmed() + QStringLiteral(" ") +
                            r[1].toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                            r[2].toDate().toString(QStringLiteral("dd/MM/yyyy")));
        LbSituacao->setStyleSheet(QStringLiteral("color: red"));
    } else {
        LbSituacao->setText(QStringLiteral("Normal"));
        LbSituacao->setStyleSheet(QString());
    }
}

void TFR_CalcDecimo::CalculaUmClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0)
        return;
    try {
        CalculoDecimo(m_dados.TOLV.connection(), opcoes()).calcula(matFun);
    } catch (const RecusaCalculo &e) {
        ShowMessage(e.mensagem());
    }
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::CalculaTodosClick()
{
    std::vector<int> lista;
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    for (fol.first(); !fol.eof(); fol.next())
        lista.push_back(int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger()));
    if (lista.empty())
        return;
    const auto r = CalculoDecimo(m_dados.TOLV.connection(), opcoes()).calculaTodos(lista);
    reabreCabecalhos();
    if (r.interrompido)
        ShowMessage(r.mensagem);
    else
        ShowMessage(QStringLiteral("Cálculo concluído: %1 funcionário(s) calculado(s).").arg(r.calculados));
}

void TFR_CalcDecimo::IncluirClick()
{
    const auto codigo = InputBox(QStringLiteral("Incluir"), QStringLiteral("Código do funcionário"), QString());
    if (!codigo || codigo->trimmed().isEmpty())
        return;
    bool ok = false;
    const int matFun = codigo->trimmed().toInt(&ok);
    if (!ok || matFun <= 0) {
        ShowMessage(QStringLiteral("Informe o código do funcionário"));
        return;
    }
    const QString recusa = IncluiNaFolhaDecimo(m_dados.TOLV.connection(), opcoes(), matFun);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    reabreCabecalhos(matFun);
    CalculaUmClick();
}

void TFR_CalcDecimo::LiberaUmClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0)
        return;
    if (!prompter().confirm(QStringLiteral("Quer realmente Liberar este funcionário"),
                            QStringLiteral("Liberação de Calculos")))
        return;
    LiberacaoFolha libera(m_dados, m_calc);
    LiberaDecimo(m_dados, libera, {matFun});
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::LiberaTodosClick()
{
    if (!prompter().confirm(QStringLiteral("Quer realmente Liberar este funcionário"),
                            QStringLiteral("Liberação de Calculos")))
        return;
    std::vector<int> lista;
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    for (fol.first(); !fol.eof(); fol.next())
        lista.push_back(int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger()));
    LiberacaoFolha libera(m_dados, m_calc);
    LiberaDecimo(m_dados, libera, lista);
    reabreCabecalhos();
}

void TFR_CalcDecimo::RecalcularClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0)
        return;
    if (!prompter().confirm(QStringLiteral("Tem Certeza que quer recalcular..."), QStringLiteral("Calculos Zuzaz")))
        return;
    const QString recusa = DesfazLiberacaoDecimo(m_dados.TOLV.connection(), opcoes(), matFun);
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::ExcluirFuncClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || !prompter().confirm(QStringLiteral("Quer Realmente Excluir"), QStringLiteral("Décimo")))
        return;
    const QString recusa = RemoveDaFolhaDecimo(m_dados.TOLV.connection(), opcoes(), matFun);
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    reabreCabecalhos(recusa.isEmpty() ? 0 : matFun);
}

namespace {

// Quantity and value typed by the clerk; nullopt when cancelled or not a number (said).
std::optional<std::pair<Currency, Currency>> PedeQuantValor(const QString &codigo, const QString &quant,
                                                            const QString &valor)
{
    const auto q = InputBox(QStringLiteral("Código - ") + codigo, QStringLiteral("Quantidade"), quant);
    if (!q)
        return std::nullopt;
    const auto v = InputBox(QStringLiteral("Código - ") + codigo, QStringLiteral("Valor"), valor);
    if (!v)
        return std::nullopt;
    const auto cq = Currency::parseBrazilian(q->trimmed().isEmpty() ? QStringLiteral("0") : *q);
    const auto cv = Currency::parseBrazilian(*v);
    if (!cq || !cv) {
        ShowMessage(QStringLiteral("Código - ") + codigo + QStringLiteral(": quantidade ou valor inválido"));
        return std::nullopt;
    }
    return std::make_pair(*cq, *cv);
}

} // namespace

void TFR_CalcDecimo::IncItemClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0)
        return;
    ClientDataSet &cat = *m_dados.CDS_TabRde;
    const int resultado = openScreen(QStringLiteral("TFR_PesqRde"), this, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            filtro->setItemIndex(3);
    });
    const bool escolhido = resultado != mrCancel && cat.active() && !cat.isEmpty();
    const QString codigo = escolhido ? cat.fieldByName(QStringLiteral("CODIGO")).asString().trimmed() : QString();
    if (cat.active())
        cat.setFiltered(false);
    if (codigo.isEmpty())
        return;
    // the months due as counted from the admission (a leave may change them)
    const OpcoesDecimo o = opcoes();
    const QDate admissao = m_dados.CDS_FolMes->fieldByName(QStringLiteral("ADMISSAO")).asDate();
    const int meios = meiosMesesDecimo(admissao, o.ano, o.parcela, o.referencia, o.proporcionalData);
    const auto qv = PedeQuantValor(codigo, Currency::fromRaw(meios * Currency::Scale / 2).toBrazilianPlain(1),
                                   QString());
    if (!qv)
        return;
    const QString recusa =
        IncluiItemDecimo(m_dados.TOLV.connection(), o, {matFun, codigo, 0, qv->first, qv->second, QString()});
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::AltItemClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || !Itens_CDS->active() || Itens_CDS->isEmpty())
        return;
    if (Itens_CDS->fieldByName(QStringLiteral("TIPO")).asInteger() != 1) {
        ShowMessage(QStringLiteral("Não é possivel alterar este lançamento"));
        return;
    }
    const QString codigo = Itens_CDS->fieldByName(QStringLiteral("CODRDE")).asString().trimmed();
    const int tipoRde = int(Itens_CDS->fieldByName(QStringLiteral("TIPORDE")).asInteger());
    const auto antigo = [this](const char *campo) {
        const auto c = Currency::fromVariant(Itens_CDS->fieldByName(QString::fromLatin1(campo)).value());
        return c ? c->toBrazilianPlain(2) : QString();
    };
    const auto qv = PedeQuantValor(codigo, antigo("QUANT"), antigo("VALOR"));
    if (!qv)
        return;
    const QString recusa = AlteraItemDecimo(m_dados.TOLV.connection(), opcoes(),
                                            {matFun, codigo, tipoRde, qv->first, qv->second, QString()});
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::ExcItemClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || !Itens_CDS->active() || Itens_CDS->isEmpty())
        return;
    if (Itens_CDS->fieldByName(QStringLiteral("TIPO")).asInteger() != 1) {
        ShowMessage(QStringLiteral("Não é possivel excluir este lançamento"));
        return;
    }
    if (!ConfirmaExclusao())
        return;
    const QString recusa =
        ExcluiItemDecimo(m_dados.TOLV.connection(), opcoes(), matFun,
                         Itens_CDS->fieldByName(QStringLiteral("CODRDE")).asString().trimmed(),
                         int(Itens_CDS->fieldByName(QStringLiteral("TIPORDE")).asInteger()));
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::MarcaSetorClick(bool marcar, AlcanceSetor alcance)
{
    const QString setor =
        Setores_CDS->active() && !Setores_CDS->isEmpty() ? Setores_CDS->fieldByName(QStringLiteral("CODIGO")).asString()
                                                         : QString();
    if (alcance != AlcanceSetor::Todos && setor.isEmpty())
        return;
    const MarcacaoSetor m = MarcacaoDaEscolha((marcar ? MarcarTodos : DesmarTodos) + int(alcance), setor);
    m_calc.MarcaSetores(m.marca, m.codigo, sessao().CodEmpresa);
    Setores_CDS->close();
    Setores_CDS->open();
    if (!setor.isEmpty())
        Setores_CDS->locate(QStringLiteral("CODIGO"), {setor});
    if (Primeira->isChecked() || Segunda->isChecked())
        reabreCabecalhos(matFunAtual());
}

} // namespace zuzaz
