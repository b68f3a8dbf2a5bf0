// The registry report centre's computed prints, spreadsheets and salary refresh: the
// operating cost by sector (charges, category 11, totals of the lines printed), the head
// count by contract type and secretariat, the work-card labels, the spreadsheets of the
// listed employees and of a user report, and "Atz Salários" in one transaction. With
// ZUZAZ_RELATORIOS_PDF set to a folder, each form is also written there as PDF and PNG;
// with ZUZAZ_GRAB_DIR, the two side tabs as pictures.
#include "data/ModuloDadosFixture.h"
#include "platform/currency/DisplayMask.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "platform/office/Spreadsheet.h"
#include "platform/report/PageRenderer.h"
#include "platform/widgets/DBGrid.h"
#include "reports/CadastroRelatorios.h"
#include "reports/DMRelatorios.h"
#include "reports/PlanilhasRelZuzaz.h"
#include "reports/screens/PrintRelCad.h"
#include "reports/screens/PrintRelCadResumos.h"
#include "reports/screens/RelCad.h"
#include "TextosRelatorio.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace zuzaz;
using namespace zuzaz::report;
using namespace zuzaz::test;

namespace {

Currency R(const char *t)
{
    return *Currency::parse(QString::fromLatin1(t));
}

QString texto(const Currency &c)
{
    return formatMask(c, QStringLiteral("#,##0.00"));
}

TEST(CustoOperacional, ChargesLeaveCategory11OutAndLinesAddUp)
{
    const relat::TaxasCusto taxas{R("20"), R("5.8"), R("0.5"), R("1"), R("2"), R("1")};
    const std::vector<relat::FuncionarioCusto> f{
        {QStringLiteral("001001001"), QStringLiteral("GABINETE"), QStringLiteral("01"), R("1000"), R("8")},
        {QStringLiteral("001001001"), QStringLiteral("GABINETE"), QStringLiteral("11"), R("2000"), R("8")},
        {QStringLiteral("002001001"), QStringLiteral("ESCOLA"), QStringLiteral("07"), R("1500"), R("2")},
        {QStringLiteral("001002001"), QStringLiteral("ALMOXARIFADO"), QStringLiteral("11"), R("700"), R("8")},
    };
    const auto l = relat::CustoOperacional(f, taxas);
    ASSERT_EQ(l.size(), 3u);
    const struct {
        const char *codigo, *codSec;
        int qtd;
        const char *bruto, *fgts, *gps, *pis, *prov, *total;
    } esperado[] = {
        // 1000 x 29,3 % = 293; provision 1000 / 12 x 2 = 166,67; the category 11 salary is
        // in the gross and the total, not in the charges
        {"001001001", "001", 2, "3000", "80", "293", "10", "166.67", "3539.67"},
        // a sector of category 11 only bears no charge
        {"001002001", "001", 1, "700", "0", "0", "0", "0", "700"},
        // FGTS at the employee's own rate (2 %)
        {"002001001", "002", 1, "1500", "30", "439.5", "15", "250", "2219.5"},
    };
    for (size_t i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(esperado[i].codigo);
        EXPECT_EQ(l[i].codigo, QString::fromLatin1(esperado[i].codigo));
        EXPECT_EQ(l[i].codSec, QString::fromLatin1(esperado[i].codSec));
        EXPECT_EQ(l[i].qtd, esperado[i].qtd);
        EXPECT_EQ(l[i].bruto, R(esperado[i].bruto));
        EXPECT_EQ(l[i].fgts, R(esperado[i].fgts));
        EXPECT_EQ(l[i].gps, R(esperado[i].gps));
        EXPECT_EQ(l[i].pis, R(esperado[i].pis));
        EXPECT_EQ(l[i].provisao, R(esperado[i].prov));
        EXPECT_EQ(l[i].total, R(esperado[i].total));
    }
}

TEST(ResumoTipoContrato, SecretariatSummaryRepeatsTheTotal)
{
    const auto l = relat::ResumoTipoContrato(
        {{QStringLiteral("EFETIVO"), 5}, {QStringLiteral("COMISSIONADO"), 2}},
        {{QStringLiteral("COMISSIONADO"), QStringLiteral("001"), QStringLiteral("GABINETE"), 2},
         {QStringLiteral("EFETIVO"), QStringLiteral("001"), QStringLiteral("GABINETE"), 1},
         {QStringLiteral("EFETIVO"), QStringLiteral("002"), QStringLiteral("EDUCAÇÃO"), 4}});
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[2].nomeSetor, QStringLiteral("TOTAL"));
    EXPECT_EQ(l[2].quant, 7);
    EXPECT_EQ(l[3].nomeSetor, QStringLiteral("RESUMO POR SECRETARIA"));
    EXPECT_EQ(l[3].quant, l[2].quant);
    EXPECT_EQ(l[6].codigo, QStringLiteral("002"));
    EXPECT_EQ(l[6].descricao, QStringLiteral("EFETIVO"));
    EXPECT_EQ(l[6].nomeSetor, QString::fromUtf8("EDUCAÇÃO"));
}

class RelCadResumosDemo : public ModuloDados {
protected:
    std::unique_ptr<TDMRelat> relat;

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        sessao().CodUsuario = 1;
        sessao().CodEmpresa = 1;
        sessao().NumTabSalarios = 1;
        relat = std::make_unique<TDMRelat>(*dados);
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
    }
    void TearDown() override
    {
        relat.reset();
        ModuloDados::TearDown();
    }

    PreparedReport prepara(Report *r, const char *nome)
    {
        gravaPdfSePedido(r, nome);
        PreparedReport p = r->prepare();
        const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
        if (!pasta.isEmpty() && p.pageCount() > 0)
            renderPage(p.pages[0], 110).save(QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".png")));
        return p;
    }
    QAction *itemMenu(TFR_RelCad &tela, const char *texto)
    {
        for (QAction *a : tela.MenuImprimir->actions())
            if (a->text() == QString::fromUtf8(texto))
                return a;
        return nullptr;
    }
    void foto(QWidget &w, const char *nome)
    {
        if (const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR"); !pasta.isEmpty())
            w.grab().save(QDir(pasta).filePath(QString::fromLatin1(nome)));
    }
};

TEST_F(RelCadResumosDemo, OperatingCostTotalsAreThoseOfTheLinesPrinted)
{
    // one employee of category 11: counted and in the gross, without charges
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODCAT = '11' WHERE EMP = 1 AND CODIGO = 2"));
    db::Connection &con = dados->TOLV.connection();
    const auto linhas = relat::CustoOperacional(relat::FuncionariosCusto(con, 1), relat::TaxasCustoEmpresa(con, 1));
    ASSERT_GE(linhas.size(), 2u);
    const auto ativos = exec(QStringLiteral("SELECT COUNT(*), SUM(SALTOTAL) FROM FUNCIONARIOS WHERE EMP = 1 AND CODAFT = 0"));
    int qtd = 0;
    for (const auto &l : linhas)
        qtd += l.qtd;
    EXPECT_EQ(qtd, ativos.rows[0][0].toInt());

    TFR_RelCad tela(*dados, *relat);
    tela.show();
    QAction *acao = itemMenu(tela, "1.6 - Custo Operacional Setor");
    ASSERT_NE(acao, nullptr);
    const PreparedReport p = previaDe(*prompter, [&] { acao->trigger(); });
    ASSERT_GT(p.pageCount(), 0);
    EXPECT_EQ(p.pages[0].sizeMm.width(), 297);
    EXPECT_EQ(textosDoElemento(p, "TituloRelatorio").value(0),
              QString::fromUtf8("RELATÓRIO DE CUSTO OPERACIONAL POR UNIDADE"));

    // per secretariat and overall: the sums of the lines printed in it
    std::map<QString, relat::LinhaCustoOperacional> porSec;
    relat::LinhaCustoOperacional geral;
    QStringList totaisLinhas, cabecalhos;
    for (const auto &l : linhas) {
        auto &s = porSec[l.codSec];
        for (auto *t : {&s, &geral}) {
            t->qtd += l.qtd;
            t->bruto += l.bruto;
            t->fgts += l.fgts;
            t->gps += l.gps;
            t->pis += l.pis;
            t->provisao += l.provisao;
            t->total += l.total;
        }
        totaisLinhas << texto(l.total);
    }
    // FGTS at each employee's category rate (none of the demo has a rate of his own), 8 %
    // of the remuneration of category 01 (Lei 8.036/1990 art. 15): it was 0,00 everywhere
    const Currency base = *Currency::fromVariant(
        valor(QStringLiteral("SELECT SUM(SALTOTAL) FROM FUNCIONARIOS WHERE EMP = 1 AND CODAFT = 0 AND CODCAT = '01'")));
    const Currency diferenca = geral.fgts - base.percent(Currency::fromInt(8));
    EXPECT_GT(geral.fgts, Currency());
    const Currency tolerancia = Currency::fromInt(1).mulDiv(qint64(linhas.size()), 100);  // a cent a line
    EXPECT_LE(diferenca, tolerancia);
    EXPECT_GE(diferenca, -tolerancia);
    QStringList qtds, brutos, gps, totais;
    for (const auto &[codSec, s] : porSec) {
        cabecalhos << TextoSecretaria(con, 1, codSec);
        qtds << QString::number(s.qtd);
        brutos << texto(s.bruto);
        gps << texto(s.gps);
        totais << texto(s.total);
    }
    EXPECT_EQ(textosDoElemento(p, "RLDBText1"), cabecalhos);
    EXPECT_EQ(textosDoElemento(p, "RLDBText10"), totaisLinhas);
    EXPECT_EQ(textosDoElemento(p, "RLDBResult11"), qtds);
    EXPECT_EQ(textosDoElemento(p, "RLDBResult12"), brutos);
    EXPECT_EQ(textosDoElemento(p, "RLDBResult14"), gps);
    EXPECT_EQ(textosDoElemento(p, "RLDBResult17"), totais);
    EXPECT_EQ(textosDoElemento(p, "RLDBResult21").value(0), QString::number(ativos.rows[0][0].toInt()));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult22").value(0),
              texto(Currency::fromVariant(ativos.rows[0][1]).value_or(Currency())));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult27").value(0), texto(geral.total));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult23").value(0), texto(geral.fgts));
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF"); !pasta.isEmpty()) {
        renderPage(p.pages[0], 110).save(QDir(pasta).filePath(QStringLiteral("relcad-custo-operacional.png")));
        TFR_PrintCustoOpe form(dados->CDS_Empresa, nullptr);
        form.preenche(linhas);
        gravaPdfSePedido(form.RLReport1, "relcad-custo-operacional");
    }
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(RelCadResumosDemo, HeadCountByContractTypeFollowsTheMarksOfItsTab)
{
    TFR_RelCad tela(*dados, *relat);
    tela.resize(1366, 768);
    tela.show();
    tela.PageControl1->setCurrentWidget(tela.TabTipoContrato);
    foto(tela, "relcad-tipo-contrato-tela.png");
    auto contados = [&] {
        int n = 0;
        for (int i = 0; i < tela.GridPorTipo->rowCount(); ++i)
            n += tela.GridPorTipo->item(i, 1)->text().toInt();
        return n;
    };
    const QString ativos = QStringLiteral(
        "SELECT COUNT(*) FROM FUNCIONARIOS fu JOIN SETORES st ON st.CODIGO = fu.SETOR AND st.EMPRESA = fu.EMP"
        " JOIN TIPOCONTRATO tc ON tc.CODIGO = fu.CODCON AND tc.EMPRESA = fu.EMP"
        " WHERE fu.EMP = 1 AND fu.CODAFT = 0 AND st.IMPRIM = 0 AND tc.IMPRIM = 0");
    const int todos = valor(ativos).toInt();
    ASSERT_GT(todos, 1);
    EXPECT_EQ(contados(), todos);

    // a double click on the sector of employee 1 unmarks it: its employees leave the count
    const QString setor = valor(QStringLiteral("SELECT SETOR FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 1")).toString();
    ASSERT_TRUE(tela.GridSetoresTipo->dataSet()->locate(QStringLiteral("CODIGO"), {setor}));
    emit tela.GridSetoresTipo->rowDoubleClicked();
    const int sem = valor(ativos).toInt();
    EXPECT_LT(sem, todos);
    EXPECT_EQ(contados(), sem);

    const PreparedReport p = previaDe(*prompter, [&] { tela.BTImprimirTipo->click(); });
    ASSERT_GT(p.pageCount(), 0);
    const QStringList nomes = textosDoElemento(p, "RLDBText3");
    const QStringList quant = textosDoElemento(p, "RLDBText4");
    const int iTotal = int(nomes.indexOf(QStringLiteral("TOTAL")));
    ASSERT_GE(iTotal, 1);
    EXPECT_EQ(quant[iTotal], QString::number(sem));
    EXPECT_EQ(nomes[iTotal + 1], QStringLiteral("RESUMO POR SECRETARIA"));
    EXPECT_EQ(quant[iTotal + 1], QString::number(sem));
    int porSecretaria = 0;
    for (int i = iTotal + 2; i < quant.size(); ++i)
        porSecretaria += quant[i].toInt();
    EXPECT_EQ(porSecretaria, sem);
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF"); !pasta.isEmpty()) {
        renderPage(p.pages[0], 110).save(QDir(pasta).filePath(QStringLiteral("relcad-resumo-tipo-contrato.png")));
        db::Connection &con = dados->TOLV.connection();
        TFR_PrintTipoContR form(dados->CDS_Empresa);
        form.preenche(relat::ResumoTipoContrato(relat::ContagemPorTipoContrato(con, 1),
                                                relat::ContagemPorSecretaria(con, 1)));
        gravaPdfSePedido(form.RLReport1, "relcad-resumo-tipo-contrato");
    }
}

TEST_F(RelCadResumosDemo, WorkCardLabelsTwoPerRowWithTheEmployer)
{
    // employee 3's job has no row in the salary table: his label's job stays blank
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET FUNCAO = '99999' WHERE EMP = 1 AND CODIGO = 3"));
    TFR_RelCad tela(*dados, *relat);
    tela.resize(1366, 768);
    tela.show();
    tela.PageControl1->setCurrentWidget(tela.TabEtiqueta);
    for (int codigo : {1, 2, 3})
        tela.incluiEtiqueta(codigo);
    tela.incluiEtiqueta(999);   // no such employee: nothing added
    ASSERT_EQ(tela.GridEtiquetas->rowCount(), 3);
    foto(tela, "relcad-etiquetas-tela.png");

    const PreparedReport p = previaDe(*prompter, [&] { tela.BTImprimirEtq->click(); });
    ASSERT_GT(p.pageCount(), 0);
    EXPECT_EQ(p.pages[0].sizeMm.width(), 210);
    QList<TextEntry> registros;
    for (const TextEntry &t : p.textModel())
        if (t.element == QStringLiteral("RLDBText7"))
            registros << t;
    ASSERT_EQ(registros.size(), 3);
    EXPECT_EQ(registros[0].text, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(registros[0].rect.top(), registros[1].rect.top());
    EXPECT_GT(registros[1].rect.left(), registros[0].rect.left());
    // the odd one alone on the next row, in the first column
    EXPECT_DOUBLE_EQ(registros[2].rect.left(), registros[0].rect.left());
    EXPECT_GT(registros[2].rect.top(), registros[0].rect.top());

    // the third label's job is blank (nothing drawn there)
    const QStringList cargos = textosDoElemento(p, "RLDBText5");
    EXPECT_EQ(cargos.size(), 2);
    EXPECT_EQ(cargos.value(0), valor(QStringLiteral("SELECT c.NOMECARGO FROM FUNCIONARIOS fu JOIN CARGOSSALARIOS c"
                                                    " ON c.CODIGO = fu.FUNCAO AND c.EMPRESA = 1 AND c.TABELA = 1"
                                                    " WHERE fu.EMP = 1 AND fu.CODIGO = 1"))
                                   .toString()
                                   .trimmed());
    EXPECT_EQ(textosDoElemento(p, "RLDBText1").value(0),
              valor(QStringLiteral("SELECT RSOCIAL FROM EMPRESA WHERE CODIGO = 1")).toString());
    EXPECT_EQ(textosDoElemento(p, "RLDBText4").value(0), QStringLiteral("VALE DO RIO CLARO - BA"));
    EXPECT_EQ(textosDoElemento(p, "RLDBText10").value(0),
              texto(Currency::fromVariant(valor(QStringLiteral("SELECT SALTOTAL FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 1")))
                        .value_or(Currency())));
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF"); !pasta.isEmpty()) {
        renderPage(p.pages[0], 110).save(QDir(pasta).filePath(QStringLiteral("relcad-etiquetas-ctps.png")));
        TFR_EtqCTPS form(dados->CDS_Empresa);
        QList<relat::EtiquetaCarteira> e;
        for (int c : {1, 2, 3}) {
            relat::EtiquetaCarteira x;
            relat::EtiquetaDoFuncionario(dados->TOLV.connection(), 1, 1, c, x);
            e << x;
        }
        form.preenche(e);
        gravaPdfSePedido(form.RLReport1, "relcad-etiquetas-ctps");
    }
}

TEST_F(RelCadResumosDemo, SpreadsheetsOfTheListedEmployeesAndOfAUserReport)
{
    QTemporaryDir pasta;
    TFR_RelCad tela(*dados, *relat);
    tela.show();
    tela.PageControl1->setCurrentWidget(tela.TabSelecionados);
    ClientDataSet &lista = *relat->CDS_RelCad;
    ASSERT_GE(lista.recordCount(), 3);
    QString arquivo;
    tela.escolheArquivo = [&](const QString &) { return arquivo; };

    arquivo = pasta.filePath(QStringLiteral("cadastro.xlsx"));
    tela.BTExcel->click();
    const office::ReadResult folha = office::readFirstSheet(arquivo);
    ASSERT_TRUE(folha.ok) << folha.error.toStdString();
    const office::Sheet &f = folha.sheet;
    ASSERT_EQ(f.rowCount(), lista.recordCount() + 1);
    ASSERT_EQ(f.columnCount(), 39);
    EXPECT_EQ(f.at(0, 26).text, QStringLiteral("PAI"));
    EXPECT_EQ(f.at(0, 27).text, QStringLiteral("MAE"));
    EXPECT_EQ(f.at(0, 38).text, QStringLiteral("NIVEL"));
    // in the list's order (by name), the parents' names under "PAI" and "MAE"
    lista.first();
    EXPECT_EQ(f.at(1, 1).text, lista.fieldByName(QStringLiteral("NOME")).asString().trimmed());
    EXPECT_EQ(f.at(1, 26).text, lista.fieldByName(QStringLiteral("PAI")).asString().trimmed());
    EXPECT_EQ(f.at(1, 27).text, lista.fieldByName(QStringLiteral("MAE")).asString().trimmed());
    EXPECT_EQ(f.at(1, 9).text, lista.fieldByName(QStringLiteral("CTPS")).asString().trimmed() + QStringLiteral("-")
                                   + lista.fieldByName(QStringLiteral("SERIE")).asString().trimmed());
    EXPECT_EQ(f.at(1, 2).kind, office::CellKind::Date);
    EXPECT_EQ(f.at(1, 2).date, lista.fieldByName(QStringLiteral("ADMISSAO")).asDate());
    Currency soma;
    for (int i = 1; i < f.rowCount(); ++i)
        soma += f.at(i, 15).currency().value_or(Currency());
    Currency esperado;
    for (lista.first(); !lista.eof(); lista.next())
        esperado += lista.fieldByName(QStringLiteral("SALTOTAL")).asCurrency();
    EXPECT_EQ(soma, esperado);
    EXPECT_EQ((QFile::permissions(arquivo) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)).toInt(), 0);

    arquivo = pasta.filePath(QStringLiteral("rde.xlsx"));
    tela.BTPlanilhaRde->click();
    const office::ReadResult rde = office::readFirstSheet(arquivo);
    ASSERT_TRUE(rde.ok) << rde.error.toStdString();
    ASSERT_EQ(rde.sheet.rowCount(), lista.recordCount() + 1);
    QStringList cab;
    for (int c = 0; c < 7; ++c)
        cab << rde.sheet.at(0, c).text;
    EXPECT_EQ(cab, (QStringList{QStringLiteral("MATRIC"), QStringLiteral("NOME"), QString::fromUtf8("FUNÇÃO"),
                                QStringLiteral("SETOR"), QStringLiteral("COD_RDE"), QStringLiteral("TIPO"),
                                QStringLiteral("VALOR")}));

    // cancelling the save dialog writes nothing
    arquivo = pasta.filePath(QStringLiteral("nada.xlsx"));
    tela.escolheArquivo = [](const QString &) { return QString(); };
    tela.BTExcel->click();
    EXPECT_FALSE(QFile::exists(arquivo));

    // "Excel" of "Gerador": the rows of the last run under their column names
    exec(QStringLiteral("INSERT INTO MEUS_RELATORIOS (TITULO, TIPO, TAM_FONTE, COMANDOSQL) VALUES ('SAL', 'V', 8,"
                        " 'SELECT CODIGO, NOME, SALARIO, ADMISSAO FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO')"));
    tela.PageControl1->setCurrentWidget(tela.TabGerador);
    ClientDataSet *meus = tela.GridRelatorios->dataSet();
    meus->refresh();
    ASSERT_TRUE(meus->locate(QStringLiteral("TITULO"), {QStringLiteral("SAL")}));
    tela.escolheArquivo = [&](const QString &) { return arquivo; };
    tela.BTExcelGer->click();   // nothing run yet
    EXPECT_FALSE(QFile::exists(arquivo));
    tela.executaRelatorio();
    tela.BTExcelGer->click();
    const office::ReadResult ger = office::readFirstSheet(arquivo);
    ASSERT_TRUE(ger.ok) << ger.error.toStdString();
    const int n = valor(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = 1")).toInt();
    ASSERT_EQ(ger.sheet.rowCount(), n + 1);
    EXPECT_EQ(ger.sheet.at(0, 2).text, QStringLiteral("SALARIO"));
    EXPECT_EQ(ger.sheet.at(1, 3).kind, office::CellKind::Date);
    EXPECT_EQ(ger.sheet.at(1, 2).currency().value_or(Currency()),
              Currency::fromVariant(valor(QStringLiteral("SELECT SALARIO FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 1")))
                  .value_or(Currency()));
}

TEST_F(RelCadResumosDemo, SalaryRefreshAsksFirstWritesOnceAndSaysWhatItChanged)
{
    // employee 1 with a stale salary; employee 2 without a level: left as he is and named
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SALARIO = 1, FIXOS = 2, SALTOTAL = 3 WHERE EMP = 1 AND CODIGO = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET NIVSAL = NULL, SALARIO = 11, FIXOS = 12, SALTOTAL = 23"
                        " WHERE EMP = 1 AND CODIGO = 2"));
    const auto nivel1 = exec(QStringLiteral(
        "SELECT c.SALARIO01, c.SALARIO02, c.SALARIO03, c.SALARIO04, fu.NIVSAL FROM FUNCIONARIOS fu"
        " JOIN CARGOSSALARIOS c ON c.CODIGO = fu.FUNCAO AND c.EMPRESA = fu.EMP AND c.TABELA = 1"
        " WHERE fu.EMP = 1 AND fu.CODIGO = 1"));
    ASSERT_EQ(nivel1.rows.size(), 1u);
    const Currency salarioTabela =
        Currency::fromVariant(nivel1.rows[0][size_t(nivel1.rows[0][4].toInt() - 1)]).value_or(Currency());
    ASSERT_FALSE(salarioTabela.isZero());
    auto linha = [&](int c) {
        return exec(QStringLiteral("SELECT SALARIO, FIXOS, SALTOTAL FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = ?"), {c})
            .rows[0];
    };

    TFR_RelCad tela(*dados, *relat);
    tela.show();
    tela.PageControl1->setCurrentWidget(tela.TabSelecionados);
    const int listados = relat->CDS_RelCad->recordCount();
    tela.CBAtzSal->setCurrentIndex(0);   // "Sim"

    // "Não" to the question: nothing written
    prompter->answerConfirm(false);
    tela.BTExecutar->click();
    ASSERT_EQ(prompter->questions().size(), 1);
    const QString pergunta = prompter->questions()[0];
    EXPECT_TRUE(pergunta.contains(QStringLiteral("FUNCIONARIOS"))) << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("RDEFIXAS")));
    EXPECT_TRUE(pergunta.contains(QStringLiteral("%1 funcionário(s)").arg(listados)));
    EXPECT_TRUE(pergunta.contains(QStringLiteral("empresa 1 - PREFEITURA DE VALE DO RIO CLARO")));
    EXPECT_EQ(Currency::fromVariant(linha(1)[0]).value_or(Currency()), Currency::fromInt(1));

    prompter->answerConfirm(true);
    tela.BTExecutar->click();
    const auto l1 = linha(1);
    const Currency salario = Currency::fromVariant(l1[0]).value_or(Currency());
    const Currency fixos = Currency::fromVariant(l1[1]).value_or(Currency());
    EXPECT_EQ(salario, salarioTabela);
    EXPECT_EQ(Currency::fromVariant(l1[2]).value_or(Currency()), salario + fixos);
    EXPECT_EQ(Currency::fromVariant(linha(2)[2]).value_or(Currency()), Currency::fromInt(23));
    EXPECT_EQ(tela.ProgressBar1->value(), listados);
    ASSERT_FALSE(prompter->messages().isEmpty());
    const QString fim = prompter->messages().last();
    const QString nome2 = valor(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 2")).toString();
    const bool listado2 = relat->CDS_RelCad->locate(QStringLiteral("CODIGO"), {2});
    EXPECT_TRUE(fim.startsWith(QStringLiteral("%1 funcionário(s) atualizado(s).").arg(listados - (listado2 ? 1 : 0))))
        << fim.toStdString();
    if (listado2) {
        EXPECT_TRUE(fim.contains(QStringLiteral("2 - ") + nome2.trimmed()));
    }
    // the list shows the new values
    ASSERT_TRUE(relat->CDS_RelCad->locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_EQ(relat->CDS_RelCad->fieldByName(QStringLiteral("SALARIO")).asCurrency(), salarioTabela);
}

TEST_F(RelCadResumosDemo, SalaryRefreshIsUndoneWholeOnFailure)
{
    // the second employee's write fails: the first one's is undone with it
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SALARIO = 1, FIXOS = 0, SALTOTAL = 1 WHERE EMP = 1 AND CODIGO IN (1, 3)"));
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_SALARIO 'recusado'"));
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_SALARIO FOR FUNCIONARIOS BEFORE UPDATE AS BEGIN"
                        " IF (NEW.CODIGO = 3 AND NEW.SALARIO <> OLD.SALARIO) THEN EXCEPTION E_TESTE_SALARIO; END"));
    EXPECT_ANY_THROW(relat::AtualizaSalarios(dados->TOLV.connection(), 1, 1, {1, 3}, Currency::fromInt(1518)));
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SALARIO FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 1"))),
              Currency::fromInt(1));
    EXPECT_FALSE(dados->TOLV.connection().inTransaction());
}

} // namespace

namespace {

// "Nomeados": the appointments of the period (active ones unless "Todos") with the month's
// earnings split into those of the appointment (the employee's fixed items with DESVIO 0)
// and the rest; another company's employee of the same code stays out; the print's totals
// are the sums of its lines.
TEST_F(RelCadResumosDemo, AppointeesWithTheMonthsValuesOfTheirCompanyOnly)
{
    db::Connection &c = dados->TOLV.connection();
    const int mat = c.execute(QStringLiteral("SELECT FIRST 1 CODIGO FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO"))
                        .rows.at(0)[0].toInt();
    const QString funcao = c.execute(QStringLiteral("SELECT FIRST 1 CODIGO FROM CARGOSSALARIOS WHERE EMPRESA = 1 AND TABELA = 1"))
                               .rows.at(0)[0].toString().trimmed();
    const QString setor = c.execute(QStringLiteral("SELECT FIRST 1 CODIGO FROM SETORES WHERE EMPRESA = 1"))
                              .rows.at(0)[0].toString().trimmed();
    for (const char *sql : {
             "INSERT INTO FUNCIONARIOS_NOMEIA (MATFUN, EMPRESA, DATA_INI, FUNCAO, NIVSAL, SETOR, STATUS) "
             "VALUES (?, 1, '2026-02-01', ?, 1, ?, 'A')",
             "INSERT INTO FUNCIONARIOS_NOMEIA (MATFUN, EMPRESA, DATA_INI, DATA_FIM, FUNCAO, NIVSAL, SETOR, STATUS) "
             "VALUES (?, 1, '2026-03-01', '2026-06-30', ?, 1, ?, 'B')",
             "INSERT INTO FUNCIONARIOS_NOMEIA (MATFUN, EMPRESA, DATA_INI, FUNCAO, NIVSAL, SETOR, STATUS) "
             "VALUES (?, 1, '2025-02-01', ?, 1, ?, 'A')",
         })
        c.execute(QString::fromLatin1(sql), {mat, funcao, setor});
    c.execute(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, DESVIO) VALUES (?, 1, '130', 0)"), {mat});
    c.execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (?, 1, '112026')"), {mat});
    c.execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                             "VALUES (?, 1, '112026', '101', 0, 2000)"), {mat});
    c.execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                             "VALUES (?, 1, '112026', '130', 0, 350.5)"), {mat});
    // the same code in another company: his month must not count
    c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (77, 'OUTRA')"));
    c.execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (?, 77, '112026')"), {mat});
    c.execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                             "VALUES (?, 77, '112026', '130', 0, 9999)"), {mat});

    const auto ativos = relat::Nomeados(c, 1, 1, QDate(2026, 1, 1), QDate(2026, 12, 31), false, QStringLiteral("112026"));
    ASSERT_EQ(ativos.size(), 1u) << "the period and the active filter";
    EXPECT_EQ(ativos[0].matfun, mat);
    EXPECT_EQ(ativos[0].valNomeia, R("350.50"));
    EXPECT_EQ(ativos[0].valAtual, R("2000"));
    EXPECT_EQ(ativos[0].diferenca, R("2350.50"));
    EXPECT_FALSE(ativos[0].funNomeia.isEmpty());
    EXPECT_EQ(relat::Nomeados(c, 1, 1, QDate(2026, 1, 1), QDate(2026, 12, 31), true, QStringLiteral("112026")).size(), 2u);

    TFR_RelCad tela(*dados, *relat);
    tela.DtNomeadosDe->setDate(QDate(2026, 1, 1));
    tela.DtNomeadosAte->setDate(QDate(2026, 12, 31));
    tela.CBFiltroNomeados->setCurrentIndex(1);
    tela.CBMesNomeados->setCurrentIndex(10);
    tela.SpinAnoNomeados->setValue(2026);
    tela.BTExecutarNomeados->click();
    ASSERT_EQ(tela.GridNomeados->rowCount(), 2);
    tela.resize(1366, 768);
    tela.PageControl1->setCurrentWidget(tela.TabNomeados);
    tela.show();
    foto(tela, "relcad-nomeados.png");

    TFR_PrintNomeados form(dados->CDS_Empresa);
    form.preenche(relat::Nomeados(c, 1, 1, QDate(2026, 1, 1), QDate(2026, 12, 31), true, QStringLiteral("112026")),
                  QStringLiteral("112026"));
    const PreparedReport p = prepara(form.RLReport1, "nomeados");
    EXPECT_EQ(textosDoElemento(p, "Referencia1").value(0), QString::fromUtf8("VALORES BASEADOS NO MÊS - 11/2026"));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult3").value(0), texto(R("4701.00")));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult2").value(0), texto(R("701.00")));
}

} // namespace
