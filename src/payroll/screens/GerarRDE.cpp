#include "GerarRDE.h"

#include "PrintLancamentos.h"

#include "data/Dados.h"
#include "data/Regras.h"
#include "data/Sessao.h"
#include "payroll/LotesLancamento.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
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

QLineEdit *edit(QWidget *pai, const char *nome, int largura = 120)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

QButtonGroup *radios(QWidget *pai, QBoxLayout *layout, const QStringList &textos)
{
    auto *g = new QButtonGroup(pai);
    for (int i = 0; i < textos.size(); ++i) {
        auto *r = new QRadioButton(textos[i], pai);
        g->addButton(r, i);
        layout->addWidget(r);
    }
    return g;
}

QComboBox *meses(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    const char *const nomes[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    for (int m = 0; m < 12; ++m)
        c->addItem(QString::fromLatin1(nomes[m]), m + 1);
    return c;
}

QSpinBox *ano(QWidget *pai, const char *nome)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(2000, 2100);
    s->setValue(QDate::currentDate().year());
    return s;
}

Currency numero(const QLineEdit *e)
{
    return Currency::parseBrazilian(e->text().trimmed()).value_or(Currency());
}

} // namespace

TFR_GerarRDE::TFR_GerarRDE(TDMDados &dados, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("FR_GerarRDE"));
    setWindowTitle(QStringLiteral("TOLV - Gerar Valores"));
    resize(1000, 640);
    const Sessao &s = sessao();
    db::Connection &c = dados.TOLV.connection();
    // no pay item of the company is marked for the base when the screen opens
    c.execute(QStringLiteral("UPDATE TABREMDESC SET IMPRIM = 1 WHERE EMPRESA = ?"), {s.CodEmpresa});

    auto cds = [&](const char *nome, const QString &sql, const QString &tabela, const QString &chave) {
        auto *d = new ClientDataSet(QString::fromLatin1(nome), this);
        d->setConnection(&c);
        d->setCommandText(sql);
        if (!tabela.isEmpty()) {
            d->setUpdateTable(tabela);
            d->setKeyFields(chave);
        }
        defineTextoCodigos(d->persistentField(QStringLiteral("IMPRIM")), {{QStringLiteral("1"), QStringLiteral("Não")}},
                           QStringLiteral("Sim"));
        return d;
    };
    auto grade = [&](QWidget *pai, ClientDataSet *d, const char *nome, const QList<QPair<QString, QString>> &colunas) {
        auto *g = new DBGrid(new DataSource(d, this), pai);
        g->setObjectName(QString::fromLatin1(nome));
        for (const auto &[campo, titulo] : colunas)
            g->addColumn(campo, titulo);
        g->setReadOnly(true);
        return g;
    };
    const QString marca = QStringLiteral("IMPRIM");

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // criteria
    auto *criterios = new QWidget;
    Setores_CDS = cds("Setores_CDS",
                      QStringLiteral("SELECT CODIGO, EMPRESA, NOMESETOR, IMPRIM FROM SETORES WHERE EMPRESA = :wemp ORDER BY CODIGO"),
                      QStringLiteral("SETORES"), QStringLiteral("CODIGO;EMPRESA"));
    Cargos_CDS = cds("Cargos_CDS",
                     QStringLiteral("SELECT CODIGO, EMPRESA, TABELA, NOMECARGO, IMPRIM FROM CARGOSSALARIOS "
                                    "WHERE EMPRESA = :wemp AND TABELA = :wtab ORDER BY CODIGO"),
                     QStringLiteral("CARGOSSALARIOS"), QStringLiteral("CODIGO;EMPRESA;TABELA"));
    Contratos_CDS = cds("Contratos_CDS",
                        QStringLiteral("SELECT CODIGO, EMPRESA, DESCRICAO, IMPRIM FROM TIPOCONTRATO WHERE EMPRESA = :wemp "
                                       "ORDER BY CODIGO"),
                        QStringLiteral("TIPOCONTRATO"), QStringLiteral("CODIGO;EMPRESA"));
    for (ClientDataSet *d : {Setores_CDS, Cargos_CDS, Contratos_CDS}) {
        d->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
        if (d == Cargos_CDS)
            d->paramByName(QStringLiteral("wtab")).setAsInteger(s.NumTabSalarios);
        d->open();
    }
    GridSetores = grade(criterios, Setores_CDS, "GridSetores",
                        {{QStringLiteral("CODIGO"), QStringLiteral("Setor")}, {QStringLiteral("NOMESETOR"), QStringLiteral("Nome")}, {marca, QStringLiteral("Marca")}});
    GridCargos = grade(criterios, Cargos_CDS, "GridCargos",
                       {{QStringLiteral("CODIGO"), QStringLiteral("Cargo")}, {QStringLiteral("NOMECARGO"), QStringLiteral("Nome")}, {marca, QStringLiteral("Marca")}});
    GridContratos = grade(criterios, Contratos_CDS, "GridContratos",
                          {{QStringLiteral("CODIGO"), QStringLiteral("Tipo")}, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}, {marca, QStringLiteral("Marca")}});
    BTExecutar = botao(criterios, "BTExecutar", QStringLiteral("Executar"));
    auto *lc = new QGridLayout(criterios);
    lc->addWidget(GridSetores, 0, 0);
    lc->addWidget(GridCargos, 0, 1);
    lc->addWidget(GridContratos, 0, 2);
    lc->addWidget(new QLabel(QStringLiteral("Duplo clique marca ou desmarca"), criterios), 1, 0, 1, 2);
    lc->addWidget(BTExecutar, 1, 2, Qt::AlignRight);
    PageControl1->addTab(criterios, QStringLiteral("Critérios de Seleção"));
    connect(GridSetores, &DBGrid::rowDoubleClicked, this, [this] {
        guarded([&] { alternaMarca(*Setores_CDS, QStringLiteral("SETORES"), QString()); });
    });
    connect(GridCargos, &DBGrid::rowDoubleClicked, this, [this] {
        guarded([&] { alternaMarca(*Cargos_CDS, QStringLiteral("CARGOSSALARIOS"), QString()); });
    });
    connect(GridContratos, &DBGrid::rowDoubleClicked, this, [this] {
        guarded([&] { alternaMarca(*Contratos_CDS, QStringLiteral("TIPOCONTRATO"), QString()); });
    });

    // selected employees
    auto *selecionados = new QWidget;
    FuncRDE_CDS = new ClientDataSet(QStringLiteral("CDS_FuncRDE"), this);
    defineTextoCodigos(FuncRDE_CDS->persistentField(QStringLiteral("IMPRIM")), {{QStringLiteral("1"), QStringLiteral("Não")}},
                       QStringLiteral("Sim"));
    for (const char *f : {"BASE", "VALOR"})
        FuncRDE_CDS->persistentField(QString::fromLatin1(f)).setDisplayFormat(QStringLiteral("#,##0.00"));
    GridFunc = grade(selecionados, FuncRDE_CDS, "GridFunc",
                     {{QStringLiteral("MATFUN"), QStringLiteral("Mat")}, {QStringLiteral("NOME"), QStringLiteral("Nome")},
                      {QStringLiteral("IMPRIM"), QStringLiteral("Gerar")}, {QStringLiteral("BASE"), QStringLiteral("Base")},
                      {QStringLiteral("VALOR"), QStringLiteral("Valor")}});
    auto *gbBase = new QGroupBox(QStringLiteral("Base de Calculos"), selecionados);
    auto *lb = new QVBoxLayout(gbBase);
    RGBase = radios(gbBase, lb, {QStringLiteral("Mínimo"), QStringLiteral("Salário Base"), QStringLiteral("Bruto"),
                                 QStringLiteral("Selecionar"), QStringLiteral("Sal Base + Fixos")});
    auto *gbForma = new QGroupBox(QStringLiteral("Forma de Calculos"), selecionados);
    auto *lf = new QVBoxLayout(gbForma);
    RGForma = radios(gbForma, lf, {QStringLiteral("Percentual "), QStringLiteral("Valor"), QStringLiteral("Calcular %")});
    RGForma->button(0)->setChecked(true);
    EdPerVal = edit(selecionados, "EdPerVal");
    EdCodigo = edit(selecionados, "EdCodigo", 60);
    BTCalcular = botao(selecionados, "BTCalcular", QStringLiteral("&Calcular"));
    BTGravar = botao(selecionados, "BTGravar", QStringLiteral("&Gravar"));
    BTGravar->hide();
    auto *direita = new QVBoxLayout;
    direita->addWidget(gbBase);
    direita->addWidget(gbForma);
    auto *fd = new QFormLayout;
    fd->addRow(QStringLiteral("Inf % ou Valor"), EdPerVal);
    fd->addRow(QStringLiteral("Gravar como ?"), EdCodigo);
    direita->addLayout(fd);
    direita->addWidget(BTCalcular);
    direita->addWidget(BTGravar);
    direita->addStretch();
    auto *ls = new QHBoxLayout(selecionados);
    ls->addWidget(GridFunc, 1);
    ls->addLayout(direita);
    PageControl1->addTab(selecionados, QStringLiteral("Funcionários Selecionados"));
    connect(GridFunc, &DBGrid::rowDoubleClicked, this, [this] { guarded([&] { GridFuncDblClick(); }); });

    // readjustment
    auto *reajuste = new QWidget;
    EdPercReaj = edit(reajuste, "EdPercReaj", 80);
    EdAnoReaj = ano(reajuste, "EdAnoReaj");
    CBMesReaj = meses(reajuste, "CBMesReaj");
    EdCodRef = edit(reajuste, "EdCodRef", 60);
    CBSindicato = new QComboBox(reajuste);
    CBSindicato->setObjectName(QStringLiteral("CBSindicato"));
    CBSindicato->addItem(QStringLiteral("Todos"), QString());
    for (const auto &l : c.execute(QStringLiteral("SELECT CNPJ, NOME FROM SINDICATOS ORDER BY NOME")).rows)
        CBSindicato->addItem(l[1].toString().trimmed(), l[0].toString().trimmed());
    CBTipoReaj = new QComboBox(reajuste);
    CBTipoReaj->setObjectName(QStringLiteral("CBTipoReaj"));
    const std::pair<int, const char *> tipos[] = {{0, "Salário"}, {4, "Mês Anterior"}, {8, "13º Salário"}};
    for (const auto &[codigo, nome] : tipos)
        CBTipoReaj->addItem(QString::number(codigo) + QStringLiteral(" - ") + QString::fromUtf8(nome), codigo);
    EdCodReajGravar = edit(reajuste, "EdCodReajGravar", 60);
    EdObsReaj = edit(reajuste, "EdObsReaj", 260);
    EdObsReaj->setMaxLength(40);
    BTExecReaj = botao(reajuste, "BTExecReaj", QStringLiteral("Executar"));
    BTImpReaj = botao(reajuste, "BTImpReaj", QStringLiteral("Imprimir"));
    BTGravaReaj = botao(reajuste, "BTGravaReaj", QStringLiteral("Gravar"));
    Reaj_CDS = new ClientDataSet(QStringLiteral("MesPG_CDS"), this);
    GridReaj = grade(reajuste, Reaj_CDS, "GridReaj",
                     {{QStringLiteral("MATFUN"), QStringLiteral("Mat")}, {QStringLiteral("NOME"), QStringLiteral("Nome")},
                      {QStringLiteral("PERCEN"), QStringLiteral("%")}, {QStringLiteral("VL_PG"), QStringLiteral("Vl. Pago")},
                      {QStringLiteral("DIF_PG"), QStringLiteral("Diferença")}});
    auto *fr = new QFormLayout;
    fr->addRow(QStringLiteral("% A Reajustar"), EdPercReaj);
    auto *mesAnoR = new QHBoxLayout;
    mesAnoR->addWidget(CBMesReaj);
    mesAnoR->addWidget(EdAnoReaj);
    fr->addRow(QStringLiteral("Mês / Ano"), mesAnoR);
    fr->addRow(QStringLiteral("Código de Ref Para Cálculos"), EdCodRef);
    fr->addRow(QStringLiteral("Sindicato"), CBSindicato);
    fr->addRow(BTExecReaj);
    fr->addRow(QStringLiteral("Tipo de Lançamento"), CBTipoReaj);
    fr->addRow(QStringLiteral("Gravar com o código"), EdCodReajGravar);
    fr->addRow(QStringLiteral("Observação"), EdObsReaj);
    auto *br = new QHBoxLayout;
    br->addWidget(BTGravaReaj);
    br->addWidget(BTImpReaj);
    fr->addRow(br);
    auto *lr = new QHBoxLayout(reajuste);
    lr->addLayout(fr);
    lr->addWidget(GridReaj, 1);
    PageControl1->addTab(reajuste, QStringLiteral("Calcular Diferença"));

    // difference between months
    auto *diferenca = new QWidget;
    EdAnoDif = ano(diferenca, "EdAnoDif");
    CBMesDif = meses(diferenca, "CBMesDif");
    EdCodDif = edit(diferenca, "EdCodDif", 60);
    EdCodDifGravar = edit(diferenca, "EdCodDifGravar", 60);
    EdObsDif = edit(diferenca, "EdObsDif", 260);
    EdObsDif->setMaxLength(40);
    BTExecDif = botao(diferenca, "BTExecDif", QStringLiteral("Executar"));
    BTImpDif = botao(diferenca, "BTImpDif", QStringLiteral("Imprimir"));
    BTGravaDif = botao(diferenca, "BTGravaDif", QStringLiteral("Gravar"));
    BTAltDif = botao(diferenca, "BTAltDif", QStringLiteral("Alterar"));
    BTSalDif = botao(diferenca, "BTSalDif", QStringLiteral("Salvar"));
    BTCanDif = botao(diferenca, "BTCanDif", QStringLiteral("Cancelar"));
    EdDifPg = edit(diferenca, "EdDifPg", 100);
    Dif_CDS = new ClientDataSet(QStringLiteral("DifPg_CDS"), this);
    GridDif = grade(diferenca, Dif_CDS, "GridDif",
                    {{QStringLiteral("MATFUN"), QStringLiteral("Mat")}, {QStringLiteral("NOME"), QStringLiteral("Nome")},
                     {QStringLiteral("VL_PG"), QStringLiteral("Vl. Pago")}, {QStringLiteral("VL_DEV"), QStringLiteral("Vl. Devido")},
                     {QStringLiteral("DIF_PG"), QStringLiteral("Dif. a Pagar")}});
    auto *fdif = new QFormLayout;
    auto *mesAnoD = new QHBoxLayout;
    mesAnoD->addWidget(CBMesDif);
    mesAnoD->addWidget(EdAnoDif);
    fdif->addRow(QStringLiteral("Mês / Ano"), mesAnoD);
    fdif->addRow(QStringLiteral("Código"), EdCodDif);
    fdif->addRow(BTExecDif);
    fdif->addRow(QStringLiteral("Gravar com o código"), EdCodDifGravar);
    fdif->addRow(QStringLiteral("Observações"), EdObsDif);
    fdif->addRow(QStringLiteral("Dif. a Pagar"), EdDifPg);
    auto *bd = new QHBoxLayout;
    bd->addWidget(BTAltDif);
    bd->addWidget(BTSalDif);
    bd->addWidget(BTCanDif);
    bd->addWidget(BTGravaDif);
    bd->addWidget(BTImpDif);
    fdif->addRow(bd);
    mostraEdicaoDif(false);
    auto *ld = new QHBoxLayout(diferenca);
    ld->addLayout(fdif);
    ld->addWidget(GridDif, 1);
    PageControl1->addTab(diferenca, QStringLiteral("Diferença Entre Códigos"));

    // codes of the base
    auto *codigos = new QWidget;
    Codigos_CDS = cds("CDS_RDEMes",
                      QStringLiteral("SELECT R.CODRDE, T.DESCRICAO, SUM(R.VALOR) AS VLTOT, T.IMPRIM, T.CODIGO, T.EMPRESA "
                                     "FROM RDEMES R INNER JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                                     "WHERE R.EMPRESA = :wemp AND R.MESANO = :wmes AND R.CODRDE < '501' "
                                     "GROUP BY R.CODRDE, T.DESCRICAO, T.IMPRIM, T.CODIGO, T.EMPRESA ORDER BY R.CODRDE"),
                      QStringLiteral("TABREMDESC"), QStringLiteral("CODIGO;EMPRESA"));
    Codigos_CDS->persistentField(QStringLiteral("VLTOT")).setDisplayFormat(QStringLiteral("#,##0.00"));
    Codigos_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    Codigos_CDS->paramByName(QStringLiteral("wmes")).setAsString(s.MesAno);
    Codigos_CDS->open();
    GridCodigos = grade(codigos, Codigos_CDS, "GridCodigos",
                        {{QStringLiteral("CODRDE"), QStringLiteral("Cód")}, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                         {QStringLiteral("VLTOT"), QStringLiteral("Vl. Total")}, {marca, QStringLiteral("Marca")}});
    (new QVBoxLayout(codigos))->addWidget(GridCodigos);
    PageControl1->addTab(codigos, QStringLiteral("Selecionar RDE Para Base de Calculos"));
    connect(GridCodigos, &DBGrid::rowDoubleClicked, this, [this] { guarded([&] { GridCodigosDblClick(); }); });

    BTFechar = botao(this, "BTFechar", QStringLiteral("&Fechar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BTFechar);
    layout->addLayout(rodape);

    auto liga = [this](QPushButton *b, void (TFR_GerarRDE::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([&] { (this->*f)(); }); });
    };
    liga(BTExecutar, &TFR_GerarRDE::BTExecutarClick);
    liga(BTCalcular, &TFR_GerarRDE::BTCalcularClick);
    liga(BTGravar, &TFR_GerarRDE::BTGravarClick);
    liga(BTExecReaj, &TFR_GerarRDE::BTExecReajClick);
    liga(BTGravaReaj, &TFR_GerarRDE::BTGravaReajClick);
    liga(BTImpReaj, &TFR_GerarRDE::BTImpReajClick);
    liga(BTExecDif, &TFR_GerarRDE::BTExecDifClick);
    liga(BTGravaDif, &TFR_GerarRDE::BTGravaDifClick);
    liga(BTImpDif, &TFR_GerarRDE::BTImpDifClick);
    liga(BTAltDif, &TFR_GerarRDE::BTAltDifClick);
    liga(BTSalDif, &TFR_GerarRDE::BTSalDifClick);
    liga(BTCanDif, &TFR_GerarRDE::BTCanDifClick);
    connect(BTFechar, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFR_GerarRDE::mesRef(QComboBox *mes, QSpinBox *a) const
{
    return QStringLiteral("%1%2").arg(mes->currentData().toInt(), 2, 10, QLatin1Char('0')).arg(a->value());
}

void TFR_GerarRDE::alternaMarca(ClientDataSet &d, const QString &, const QString &)
{
    if (!d.active() || d.isEmpty())
        return;
    d.edit();
    Field &m = d.fieldByName(QStringLiteral("IMPRIM"));
    m.setAsInteger(m.asInteger() == 0 && !m.isNull() ? 1 : 0);
    d.post();
    d.applyUpdates(0);
}

void TFR_GerarRDE::preencheFuncionarios()
{
    ClientDataSet &d = *FuncRDE_CDS;
    d.close();
    d.clearFieldDefs();
    d.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    d.addFieldDef(QStringLiteral("NOME"), FieldType::String, 50);
    d.addFieldDef(QStringLiteral("IMPRIM"), FieldType::Integer);
    d.addFieldDef(QStringLiteral("BASE"), FieldType::Currency);
    d.addFieldDef(QStringLiteral("VALOR"), FieldType::Currency);
    d.createDataSet();
    for (const FuncionarioGeracao &f : m_lista) {
        d.append();
        d.fieldByName(QStringLiteral("MATFUN")).setAsInteger(f.matFun);
        d.fieldByName(QStringLiteral("NOME")).setAsString(f.nome);
        d.fieldByName(QStringLiteral("IMPRIM")).setAsInteger(f.selecionado ? 0 : 1);
        d.fieldByName(QStringLiteral("BASE")).setAsCurrency(f.base);
        d.fieldByName(QStringLiteral("VALOR")).setAsCurrency(f.valor);
        d.post();
    }
    d.first();
}

void TFR_GerarRDE::BTExecutarClick()
{
    const Sessao &s = sessao();
    m_lista = PopulacaoGeracao(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, s.NumTabSalarios);
    m_calculado = false;
    BTGravar->hide();
    preencheFuncionarios();
    PageControl1->setCurrentIndex(1);
}

void TFR_GerarRDE::GridFuncDblClick()
{
    ClientDataSet &d = *FuncRDE_CDS;
    if (!d.active() || d.isEmpty())
        return;
    const int mat = int(d.fieldByName(QStringLiteral("MATFUN")).asInteger());
    for (FuncionarioGeracao &f : m_lista)
        if (f.matFun == mat)
            f.selecionado = !f.selecionado;
    d.edit();
    d.fieldByName(QStringLiteral("IMPRIM")).setAsInteger(d.fieldByName(QStringLiteral("IMPRIM")).asInteger() == 1 ? 0 : 1);
    d.post();
}

void TFR_GerarRDE::BTCalcularClick()
{
    const Currency perVal = numero(EdPerVal);
    if (perVal.isZero() && RGBase->checkedId() < 0 && RGForma->checkedId() != 1) {
        ShowMessage(QStringLiteral("Informe um valor ou percentual e marque base de calculos..."));
        return;
    }
    bool algum = false;
    for (const FuncionarioGeracao &f : m_lista)
        algum = algum || f.selecionado;
    if (!algum) {
        ShowMessage(QStringLiteral("Não exite nenum fucnionario selecionado para gerar valores"));
        return;
    }
    const Sessao &s = sessao();
    const BaseGeracao base = BaseGeracao(std::max(0, RGBase->checkedId()));
    const FormaGeracao forma = FormaGeracao(std::max(0, RGForma->checkedId()));
    CalculaGeracao(m_dados, s.CodEmpresa, s.MesAno, s.NumTabParametros, base, forma, perVal, m_lista);
    preencheFuncionarios();
    m_calculado = true;
    ShowMessage(QStringLiteral("Calculo concluido clique em gravar..."));
    BTGravar->show();
}

void TFR_GerarRDE::BTGravarClick()
{
    const Sessao &s = sessao();
    if (RGBase->checkedId() == int(BaseGeracao::Bruto) &&
        !MesCalculadoGeracao(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno)) {
        ShowMessage(QStringLiteral("Não existe calculos calcule antes de escolher Forma Bruto"));
        return;
    }
    const QString codigo = EdCodigo->text().trimmed();
    const auto t = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT COUNT(*) FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ? "
                       "AND ((CODIGO > '150' AND CODIGO < '501') OR CODIGO > '550')"),
        {codigo, s.CodEmpresa});
    if (t.rows.empty() || t.rows[0][0].toInt() == 0) {
        ShowMessage(QStringLiteral("Código de remuneração não definido"));
        EdCodigo->setFocus();
        return;
    }
    bool algum = false;
    for (const FuncionarioGeracao &f : m_lista)
        algum = algum || (f.selecionado && f.valor > Currency());
    if (!m_calculado || !algum) {
        ShowMessage(QStringLiteral("Nenhum valor calculado"));
        return;
    }
    const ResultadoGeracao r = GravaGeracao(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, codigo, m_lista);
    for (const QString &a : r.avisos)
        ShowMessage(a);
    ShowMessage(QStringLiteral("Valores Gravados com sucesso.. Recalcule todos funcionáios"));
    accept();
}

void TFR_GerarRDE::BTExecReajClick()
{
    const Currency perc = numero(EdPercReaj);
    if (perc <= Currency()) {
        ShowMessage(QStringLiteral("Informe um percentual antes de marcar o codigo"));
        EdPercReaj->setFocus();
        return;
    }
    m_reajuste = DiferencasReajuste(m_dados.TOLV.connection(), sessao().CodEmpresa, mesRef(CBMesReaj, EdAnoReaj),
                                    EdCodRef->text().trimmed(), perc, CBSindicato->currentData().toString());
    PreencheDiferencas(*Reaj_CDS, m_reajuste);
}

void TFR_GerarRDE::BTGravaReajClick()
{
    QString codigo = EdCodReajGravar->text().trimmed();
    if (codigo.isEmpty())
        codigo = EdCodRef->text().trimmed();  // "Selecionado": under the reference code
    if (m_reajuste.empty()) {
        ShowMessage(QStringLiteral("Marque o(s) Código RDE para calcular a diferença a pagar"));
        return;
    }
    if (!prompter().confirm(QStringLiteral("Confirma Gravação dos valores.."), QStringLiteral("Dif Salário")))
        return;
    if (EdObsReaj->text().trimmed().isEmpty() &&
        !prompter().confirm(QStringLiteral("Voce não informou a referência continua assim mesmo"), QStringLiteral("Dif Salário")))
        return;
    const Sessao &s = sessao();
    const ResultadoGeracao r = GravaDiferencas(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, codigo,
                                               CBTipoReaj->currentData().toInt(), EdObsReaj->text().trimmed(), m_reajuste);
    for (const QString &a : r.avisos)
        ShowMessage(a);
    accept();
}

void TFR_GerarRDE::BTImpReajClick()
{
    if (!Reaj_CDS->active())
        return;
    MontaPrintReajuste(*Reaj_CDS, m_dados.CDS_Empresa)->preview();
}

void TFR_GerarRDE::BTExecDifClick()
{
    const Sessao &s = sessao();
    m_diferencas = DiferencasEntreMeses(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, mesRef(CBMesDif, EdAnoDif),
                                        EdCodDif->text().trimmed());
    PreencheDiferencas(*Dif_CDS, m_diferencas);
    mostraEdicaoDif(false);
}

void TFR_GerarRDE::BTGravaDifClick()
{
    const QString codigo = EdCodDifGravar->text().trimmed();
    if (codigo.isEmpty()) {
        ShowMessage(QStringLiteral("Código de remuneração não definido"));
        return;
    }
    if (!prompter().confirm(QStringLiteral("Confirma gravação dos valores calculados ?"), QStringLiteral("Sif. Salário")))
        return;
    const Sessao &s = sessao();
    const ResultadoGeracao r = GravaDiferencas(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, codigo, 0,
                                               EdObsDif->text().trimmed(), m_diferencas);
    for (const QString &a : r.avisos)
        ShowMessage(a);
    ShowMessage(QStringLiteral("Valores Gravados com sucesso.. Recalcule todos funcionáios"));
    accept();
}

void TFR_GerarRDE::mostraEdicaoDif(bool editando)
{
    BTAltDif->setVisible(!editando);
    BTGravaDif->setVisible(!editando);
    BTImpDif->setVisible(!editando);
    BTSalDif->setVisible(editando);
    BTCanDif->setVisible(editando);
    EdDifPg->setEnabled(editando);
    if (!editando)
        EdDifPg->clear();
}

void TFR_GerarRDE::BTAltDifClick()
{
    if (!Dif_CDS->active() || Dif_CDS->isEmpty())
        return;
    EdDifPg->setText(Dif_CDS->fieldByName(QStringLiteral("DIF_PG")).asCurrency().toBrazilian(2));
    mostraEdicaoDif(true);
    EdDifPg->setFocus();
}

void TFR_GerarRDE::BTSalDifClick()
{
    const auto v = Currency::parseBrazilian(EdDifPg->text().trimmed());
    if (!v) {
        ShowMessage(QStringLiteral("Valor inválido: ") + EdDifPg->text().trimmed());
        EdDifPg->setFocus();
        return;
    }
    const int matFun = int(Dif_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger());
    Dif_CDS->edit();
    Dif_CDS->fieldByName(QStringLiteral("DIF_PG")).setAsCurrency(*v);
    Dif_CDS->post();
    // "Gravar" writes the list the rows show
    for (DiferencaFuncionario &d : m_diferencas)
        if (d.matFun == matFun)
            d.diferenca = *v;
    mostraEdicaoDif(false);
}

void TFR_GerarRDE::BTCanDifClick()
{
    mostraEdicaoDif(false);
}

void TFR_GerarRDE::BTImpDifClick()
{
    if (!Dif_CDS->active())
        return;
    const QString ref = mesRef(CBMesDif, EdAnoDif);
    const QString codigo = EdCodDif->text().trimmed();
    const QString descricao = m_diferencas.empty() ? QString() : m_diferencas.front().descricao;
    MontaPrintDifPg(*Dif_CDS, m_dados.CDS_Empresa, ref.left(2) + QStringLiteral("/") + ref.mid(2),
                    codigo + QStringLiteral(" - ") + descricao)
        ->preview();
}

void TFR_GerarRDE::GridCodigosDblClick()
{
    ClientDataSet &d = *Codigos_CDS;
    if (!d.active() || d.isEmpty())
        return;
    const QString codigo = d.fieldByName(QStringLiteral("CODRDE")).asString();
    alternaMarca(d, QString(), QString());
    d.refresh();
    d.locate(QStringLiteral("CODRDE"), {codigo});
}

} // namespace zuzaz
