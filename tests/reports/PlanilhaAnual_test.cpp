// The annual sheet (one value per employee and month of the year, for the user's
// selection) and the payroll check (headers against the sums of their items).
#include "RelatorioFixture.h"

#include "payroll/FuncCalc.h"
#include "reports/PlanilhaAnual.h"
#include "reports/RegrasRelZuzaz.h"
#include "reports/screens/RelZuzazAnual.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QComboBox>
#include <QTabWidget>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class Planilha : public Relatorio {
protected:
    void SetUp() override
    {
        Relatorio::SetUp();
        // ANA: January in another sector and contract, November, December (fixture), the
        // 13th salary and a month of the year before
        folha(1, 1, QStringLiteral("012026"), "002001001", 3, "01001");
        item(1, 1, QStringLiteral("012026"), "101", "1500.00");
        folha(1, 1, QStringLiteral("132026"), "001001001", 1, "01001");
        item(1, 1, QStringLiteral("132026"), "101", "1000.00");
        folha(1, 1, QStringLiteral("122025"), "001001001", 1, "01001");
        item(1, 1, QStringLiteral("122025"), "101", "900.00");
        // FABIO: March only
        folha(1, 6, QStringLiteral("032026"), "001001001", 1, "01001");
        item(1, 6, QStringLiteral("032026"), "101", "1234.56");
        item(1, 6, QStringLiteral("032026"), "501", "100.00");
    }
    FiltroPlanilhaAnual filtro(ValorPlanilha valor, int mes1 = 10, int mes2 = 11)
    {
        FiltroPlanilhaAnual f;
        f.empresa = 1;
        f.ano = QStringLiteral("2026");
        f.tabela = 1;
        f.usuario = Usuario;
        f.valor = valor;
        f.mes1 = mes1;
        f.mes2 = mes2;
        return f;
    }
    Currency coluna(ClientDataSet &p, int mes) { return p.fieldByName(ColunaMesPlanilha(mes)).asCurrency(); }
};

// The twelve month columns of each employee are his history rows of the year, the 13th
// salary and the year before left out; the sector and contract are those of his first month;
// DIF is month 1 minus month 2 once every month is in.
TEST_F(Planilha, MonthsAreTheHistoryRowsOfTheYear)
{
    ClientDataSet p(QStringLiteral("ResumoAnual1_CDS"));
    CriaPlanilhaAnual(p);
    int avisos = 0;
    EXPECT_EQ(MontaPlanilhaAnual(dados->TOLV.connection(), filtro(ValorPlanilha::Bruto), p,
                                 [&](int feitas, int total) { avisos = feitas; EXPECT_LE(feitas, total); }),
              2);
    EXPECT_EQ(avisos, 5);   // ANA's four rows of 2026 and FABIO's
    ASSERT_EQ(p.recordCount(), 2);   // the others are outside the user's sectors, contracts or jobs

    ASSERT_TRUE(p.locate(QStringLiteral("MATFUN"), {1}));
    EXPECT_EQ(p.fieldByName(QStringLiteral("SETOR")).asString(), QStringLiteral("ESCOLA"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("CONTRATO")).asString(), QStringLiteral("COMISSIONADO"));
    // the codes the print groups by are the employee's sector now
    EXPECT_EQ(p.fieldByName(QStringLiteral("CODSET")).asString(), QStringLiteral("001001001"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("CODSEC")).asString(), QStringLiteral("001"));
    EXPECT_EQ(coluna(p, 0), dinheiro("1500.00"));
    EXPECT_EQ(coluna(p, 10), dinheiro("2000.00"));
    EXPECT_EQ(coluna(p, 11), dinheiro("2345.67"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("DIF")).asCurrency(), dinheiro("-345.67"));
    EXPECT_TRUE(p.fieldByName(QStringLiteral("DEC")).isNull());

    // every employee: the twelve columns add up to his history of months 01 to 12
    for (p.first(); !p.eof(); p.next()) {
        Currency soma;
        for (int m = 0; m < 12; ++m)
            soma += coluna(p, m);
        const auto h = exec(QStringLiteral("SELECT SUM(BRUTO) FROM FOLGERAL WHERE EMPRESA = 1 AND MATFUN = ?"
                                           " AND SUBSTRING(MESANO FROM 3 FOR 4) = '2026' AND MESANO < '13'"),
                            {p.fieldByName(QStringLiteral("MATFUN")).value()});
        EXPECT_EQ(soma, Currency::fromVariant(h.rows.at(0)[0]).value_or(Currency()));
    }

    // net pay, and a DIF of months without a row
    MontaPlanilhaAnual(dados->TOLV.connection(), filtro(ValorPlanilha::Liquido, 2, 4), p);
    ASSERT_TRUE(p.locate(QStringLiteral("MATFUN"), {6}));
    EXPECT_EQ(coluna(p, 2), dinheiro("1134.56"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("DIF")).asCurrency(), dinheiro("1134.56"));
    ASSERT_TRUE(p.locate(QStringLiteral("MATFUN"), {1}));
    EXPECT_EQ(coluna(p, 11), dinheiro("2158.02"));
}

// "Todos" of the jobs marks the company's salary table only.
TEST_F(Planilha, JobMarksStayInTheCompanysTable)
{
    MarcaCargosTabela(dados->TOLV.connection(), 1, 1, 1);
    const auto r = exec(QStringLiteral("SELECT EMPRESA, TABELA, CODIGO, IMPRIM FROM CARGOSSALARIOS ORDER BY 1, 2, 3"));
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][3].toInt(), 1);   // 1/1 AUXILIAR
    EXPECT_EQ(r.rows[1][3].toInt(), 1);   // 1/1 MOTORISTA
    EXPECT_EQ(r.rows[2][3].toInt(), 0);   // 1/2 the other table
}

TEST(ChecagemFolha, FlagsHeadersWhoseItemsDoNotAddUp)
{
    auto cab = [](qint64 m, const char *nome, const char *b, const char *d, const char *l) {
        return CabecalhoFolha{m, QString::fromLatin1(nome), dinheiro(b), dinheiro(d), dinheiro(l)};
    };
    auto soma = [](qint64 m, const char *b, const char *d) {
        return SomaItensFolha{m, dinheiro(b), dinheiro(d), dinheiro(b) - dinheiro(d)};
    };
    const std::vector<CabecalhoFolha> folha = {
        cab(3, "CARLA", "100.00", "0.00", "100.00"),   // no items
        cab(1, "ANA", "1000.00", "100.00", "900.00"),  // adds up
        cab(2, "BRUNO", "1000.00", "100.00", "900.01"),
    };
    const std::vector<SomaItensFolha> somas = {soma(9, "50.00", "0.00"), soma(2, "1000.00", "100.00"),
                                               soma(1, "1000.00", "100.00")};
    EXPECT_EQ(ChecaFolha(folha, somas),
              (QStringList{QStringLiteral("Verifique a folha de - 2-BRUNO"), QStringLiteral("Verifique a matricula - 9"),
                           QStringLiteral("Verifique a folha de - 2-BRUNO"), QStringLiteral("Verifique a folha de - 3-CARLA")}));
    EXPECT_TRUE(ChecaFolha({cab(1, "ANA", "1000.00", "100.00", "900.00")}, {soma(1, "1000.00", "100.00")}).isEmpty());
}

// On the database: the centre's list against the company's items of the month; a header
// changed by hand is flagged, a complementary item is not, employees outside the list are
// named by their number.
TEST_F(Relatorio, PayrollCheckOnTheCentresList)
{
    item(1, 1, Mes, "120", "60.00", 9);   // complementary: kept apart from the header totals
    exec(QStringLiteral("UPDATE FOLGERAL SET LIQUIDO = LIQUIDO + 0.01 WHERE EMPRESA = 1 AND MATFUN = 1 AND MESANO = ?"),
         {Mes});
    ClientDataSet &z = abreZuzaz();
    std::vector<CabecalhoFolha> folha;
    for (z.first(); !z.eof(); z.next())
        folha.push_back({z.fieldByName(QStringLiteral("MATFUN")).asInteger(),
                         z.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
                         z.fieldByName(QStringLiteral("BRUTO")).asCurrency(),
                         z.fieldByName(QStringLiteral("DESCTO")).asCurrency(),
                         z.fieldByName(QStringLiteral("LIQUIDO")).asCurrency()});
    ASSERT_EQ(folha.size(), 3u);   // ANA, DIEGO, ELISA
    const auto somas = SomasItensFolha(dados->TOLV.connection(), 1, Mes);
    ASSERT_EQ(somas.size(), 5u);   // this company's employees 1 to 5
    EXPECT_EQ(somas[0].vlb, dinheiro("2345.67"));
    EXPECT_EQ(ChecaFolha(folha, somas),
              (QStringList{QStringLiteral("Verifique a folha de - 1-ANA"), QStringLiteral("Verifique a matricula - 2"),
                           QStringLiteral("Verifique a matricula - 3"), QStringLiteral("Verifique a folha de - 1-ANA")}));
}

} // namespace

namespace {

// The tab on its own page, over the report modules of the fixture.
class AbaAnual : public Planilha {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;
    QTabWidget abas;
    QWidget *pagina = nullptr;
    AbaPlanilhaAnual *aba = nullptr;

    void SetUp() override
    {
        Planilha::SetUp();
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        DMDados = dados.get();
        FuncCalc_DM = calc.get();
        DMRelat = relat.get();
        sessao().MesAno = Mes;
        sessao().NumTabSalarios = 1;
        MesRelatorio = Mes;
        abas.addTab(new QWidget(&abas), QStringLiteral("Normal "));
        pagina = new QWidget(&abas);
        aba = new AbaPlanilhaAnual(&abas, pagina, &abas);
        abas.addTab(pagina, QStringLiteral("Planilha Anual"));
        abas.show();
        abas.setCurrentWidget(pagina);
    }
    void TearDown() override
    {
        MesRelatorio.clear();
        DMRelat = nullptr;
        FuncCalc_DM = nullptr;
        DMDados = nullptr;
        calc.reset();
        Planilha::TearDown();
    }
    QString marca(const char *sql) { return exec(QString::fromLatin1(sql)).rows.at(0)[0].toString(); }
    void constroi()
    {
        aba->BitBtn20Click();
        ASSERT_TRUE(aba->PainelImpressao->isVisibleTo(&abas));
    }
};

// The selections of the tab: a job, every job of the table, a sector by its own code (this
// group lists "Um Setor" before "Uma Sec."), a contract; each hides the print panel.
TEST_F(AbaAnual, SelectionsChangeTheMarksAndHideThePrintPanel)
{
    ClientDataSet &cargos = *dados->CDS_Cargos;
    ASSERT_EQ(cargos.recordCount(), 2);   // the company's table 1 (the entering of the tab)
    ASSERT_TRUE(cargos.locate(QStringLiteral("CODIGO"), {QStringLiteral("01002")}));
    constroi();
    aba->RadioGroup13->setItemIndex(0);   // "Marcar" "Um"
    EXPECT_EQ(marca("SELECT IMPRIM FROM CARGOSSALARIOS WHERE CODIGO = '01002' AND EMPRESA = 1 AND TABELA = 1"),
              QStringLiteral("0"));
    EXPECT_EQ(aba->RadioGroup13->itemIndex(), -1);
    EXPECT_FALSE(aba->PainelImpressao->isVisibleTo(&abas));

    constroi();
    EXPECT_EQ(aba->ResumoAnual1_CDS->recordCount(), 3);   // DIEGO's job now counts
    aba->RadioGroup14->setItemIndex(1);   // "Desmarcar" "Todos"
    EXPECT_EQ(marca("SELECT SUM(IMPRIM) FROM CARGOSSALARIOS WHERE EMPRESA = 1 AND TABELA = 1"), QStringLiteral("2"));
    EXPECT_EQ(marca("SELECT IMPRIM FROM CARGOSSALARIOS WHERE EMPRESA = 1 AND TABELA = 2"), QStringLiteral("0"));
    EXPECT_FALSE(aba->PainelImpressao->isVisibleTo(&abas));
    aba->BitBtn20Click();
    EXPECT_EQ(aba->ResumoAnual1_CDS->recordCount(), 0);
    aba->RadioGroup13->setItemIndex(1);   // "Marcar" "Todos"

    ClientDataSet &setUsu = *calc->SetUsu_CDS;
    ASSERT_TRUE(setUsu.locate(QStringLiteral("CODIGO"), {QStringLiteral("001001002")}));
    aba->RadioGroup18->setItemIndex(1);   // "Marcar Um Setor"
    EXPECT_EQ(marca("SELECT IMPRIM FROM SETUSU WHERE CODIGO = '001001002' AND EMPRESA = 1 AND CODUSU = 3"),
              QStringLiteral("0"));
    EXPECT_EQ(marca("SELECT IMPRIM FROM SETUSU WHERE CODIGO = '001001001' AND EMPRESA = 1 AND CODUSU = 3"),
              QStringLiteral("0"));
    EXPECT_EQ(aba->RadioGroup18->itemIndex(), -1);

    constroi();
    ASSERT_TRUE(dados->CDS_Contrato->locate(QStringLiteral("CODIGO"), {1}));
    aba->DBGrid18DblClick();
    EXPECT_EQ(marca("SELECT IMPRIM FROM TIPOCONTRATO WHERE CODIGO = 1 AND EMPRESA = 1"), QStringLiteral("1"));
    EXPECT_FALSE(aba->PainelImpressao->isVisibleTo(&abas));
    EXPECT_EQ(aba->linhaContratos(), QStringLiteral("TIPO DE CONTRATO >> COMISSIONADO - "));
}

} // namespace
