#include "statutory/SalarioContribuicao.h"

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency R(const char *v)
{
    return *Currency::parse(QString::fromLatin1(v));
}

TEST(GuiaGPSFGTS, EmployerRateAddsRatTimesFapOrFapAlone)
{
    struct Caso {
        const char *inc, *rat, *fap, *esperado;
    };
    for (const Caso &c : {Caso{"20", "2", "1.5", "23"}, Caso{"20", "0", "1.5", "21.5"},
                          Caso{"20", "3", "0.5", "21.5"}, Caso{"20", "0", "0", "20"}}) {
        AliquotasGuia a;
        a.incidenciaEmpresa = R(c.inc);
        a.rat = R(c.rat);
        a.fap = R(c.fap);
        EXPECT_EQ(AliquotaEmpresaGuia(a), R(c.esperado)) << c.rat << " x " << c.fap;
    }
}

TEST(GuiaGPSFGTS, DueDateIsTheTwentiethOfTheNextMonth)
{
    struct Caso {
        const char *mesAno;
        QDate esperado;
    };
    for (const Caso &c : {Caso{"062026", QDate(2026, 7, 20)}, Caso{"122026", QDate(2027, 1, 20)},
                          Caso{"132026", QDate(2026, 12, 20)}, Caso{"012027", QDate(2027, 2, 20)},
                          Caso{"142026", QDate()}, Caso{"", QDate()}, Caso{"AB2026", QDate()}})
        EXPECT_EQ(VencimentoGuia(QString::fromLatin1(c.mesAno)), c.esperado) << c.mesAno;
}

TEST(GuiaGPSFGTS, TotalsSplitTheFgtsBasesAndTheGpsLessFamilyAllowanceAndMaternityPay)
{
    AliquotasGuia a;
    a.incidenciaEmpresa = R("20");
    a.rat = R("2");
    a.fap = R("1.5");
    a.terceiros = R("5.8");
    TotaisGuia folha8{false, R("10000"), R("11000"), R("10000"), R("100"), R("1500"), R("900")};
    TotaisGuia folha2{true, R("1000"), R("1000"), R("1000"), R("0"), R("0"), R("75")};
    TotaisGuia rescisao8{false, R("2000"), R("2000"), R("3000"), R("20"), R("0"), R("160")};
    const GuiaGPSFGTS g = CalculaGuia(1, QStringLiteral("062026"), a, {folha8, folha2, rescisao8, TotaisGuia{}});
    EXPECT_EQ(g.aliquotaEmpresa, R("23"));
    EXPECT_EQ(g.aliquotaOutras, R("5.8"));
    EXPECT_EQ(g.baseInssEmpresa, R("14000"));
    EXPECT_EQ(g.baseInssFuncionario, R("13000"));
    EXPECT_EQ(g.baseFgts8, R("13000"));
    EXPECT_EQ(g.baseFgts2, R("1000"));
    EXPECT_EQ(g.fgts8, R("1040"));
    EXPECT_EQ(g.fgts2, R("20"));
    EXPECT_EQ(g.totalFgts, R("1060"));
    EXPECT_EQ(g.inssSegurados, R("1135"));
    EXPECT_EQ(g.inssEmpresa, R("3220"));       // 14000 x 23 %
    EXPECT_EQ(g.outrasEntidades, R("754"));    // 13000 x 5.8 %: the other entities on the INSS base
    EXPECT_EQ(g.salFam, R("120"));
    EXPECT_EQ(g.salMat, R("1500"));
    EXPECT_EQ(g.totalGps, R("3489"));          // 1135 + 3220 + 754 - (1500 + 120)
    EXPECT_FALSE(g.dataRecolhimento.isValid());
}

class SalarioContribuicaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, RSOCIAL, INCEMPRESA, ALQRAT, ALQFAP, TERCEIROS) "
                                 "VALUES (1, 'PREFEITURA', 20, 2, 1.5, 5.8)"));
        c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, RSOCIAL, INCEMPRESA, ALQRAT, ALQFAP, TERCEIROS) "
                                 "VALUES (2, 'CAMARA', 20, 1, 1, 0)"));
        funcionario(10, 1, "01");
        funcionario(11, 1, "07");
        funcionario(10, 2, "01");
    }

    void funcionario(int codigo, int emp, const char *categoria)
    {
        db.connection().execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODCAT) VALUES (?, ?, ?, ?)"),
                                {codigo, emp, QStringLiteral("FUNCIONARIO %1").arg(codigo), QString::fromLatin1(categoria)});
    }

    // A released payroll row: INSS base, INSS, employer base, FGTS base, family allowance, maternity pay.
    void folha(int matfun, int empresa, const char *mesAno, const char *basInss, const char *inss,
               const char *basEmp = "0", const char *basFgts = "0", const char *salFam = "0", const char *salMat = "0")
    {
        db.connection().execute(
            QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS, INSS, BASEMP, BASFGTS, SALFAM, "
                           "SALMAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {matfun, empresa, QString::fromLatin1(mesAno), QVariant::fromValue(R(basInss)),
             QVariant::fromValue(R(inss)), QVariant::fromValue(R(basEmp)), QVariant::fromValue(R(basFgts)),
             QVariant::fromValue(R(salFam)), QVariant::fromValue(R(salMat))});
    }

    void rescisao(int codigo, int empresa, int via, const char *mesAno, const char *basInss, const char *basFgts,
                  const char *inss, const char *inssDec)
    {
        db.connection().execute(
            QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, STATUS, BASINSS, BASEMP, BASFGTS, "
                           "INSS, INSSDEC, SALFAM) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 10)"),
            {codigo, empresa, via, QString::fromLatin1(mesAno), QVariant::fromValue(R(basInss)),
             QVariant::fromValue(R(basInss)), QVariant::fromValue(R(basFgts)), QVariant::fromValue(R(inss)),
             QVariant::fromValue(R(inssDec))});
    }

    test::TestDatabase db;
    test::ScopedPrompter prompter;
};

TEST_F(SalarioContribuicaoTest, MonthsComeByYearThenMonthWithoutTheFirstInstalmentAndWithTheCompanyGuideDate)
{
    folha(10, 1, "022026", "1500", "120");
    folha(10, 1, "122025", "1400", "112");
    folha(10, 1, "132025", "1400", "112");
    folha(10, 1, "142025", "700", "0");      // first 13th-salary instalment: never listed
    folha(10, 1, "012026", "1500", "120");
    folha(10, 2, "012026", "9999", "999");   // the same worker number in another company
    folha(11, 1, "012026", "1000", "75");    // another worker
    auto &c = db.connection();
    c.execute(QStringLiteral("INSERT INTO GUIASGPSFGTS (MESANO, EMPRESA, DATA_REC) VALUES ('012026', 1, '2026-02-18')"));
    // Another company's guide of the same month neither repeats the month nor dates it.
    c.execute(QStringLiteral("INSERT INTO GUIASGPSFGTS (MESANO, EMPRESA, DATA_REC) VALUES ('012026', 2, '2026-02-10')"));
    c.execute(QStringLiteral("INSERT INTO GUIASGPSFGTS (MESANO, EMPRESA, DATA_REC) VALUES ('022026', 2, '2026-03-10')"));

    const auto meses = MesesContribuicao(c, 1, 10);
    ASSERT_EQ(meses.size(), 4u);
    EXPECT_EQ(meses[0].anoMes(), QStringLiteral("202512"));
    EXPECT_EQ(meses[1].anoMes(), QStringLiteral("202513"));
    EXPECT_EQ(meses[2].anoMes(), QStringLiteral("202601"));
    EXPECT_EQ(meses[3].anoMes(), QStringLiteral("202602"));
    EXPECT_EQ(meses[0].salario, R("1400"));
    EXPECT_EQ(meses[0].contribuicao, R("112"));
    EXPECT_EQ(meses[2].pagamento, QDate(2026, 2, 18));
    EXPECT_FALSE(meses[3].pagamento.isValid());
    EXPECT_TRUE(MesesContribuicao(c, 1, 99).empty());
}

TEST_F(SalarioContribuicaoTest, NewGuideSumsTheMonthPayrollAndTerminationsOfTheCompanyByCategory)
{
    folha(10, 1, "062026", "3000", "270", "3000", "3000", "50", "0");
    folha(11, 1, "062026", "1000", "75", "1000", "1000", "0", "1000");  // all of it maternity pay
    folha(10, 1, "052026", "8888", "888", "8888", "8888");   // another month
    folha(10, 2, "062026", "7777", "777", "7777", "7777");   // another company
    folha(12, 1, "062026", "500", "40", "500", "500");       // no registry row: with the 8 % workers
    rescisao(10, 1, 1, "062026", "2000", "2500", "160", "40");
    rescisao(10, 1, 2, "062026", "100", "100", "8", "0");    // a later payment of the same termination
    rescisao(11, 1, 1, "062026", "400", "400", "30", "0");
    rescisao(10, 2, 1, "062026", "5555", "5555", "555", "0");

    bool nova = false;
    const GuiaGPSFGTS g = AbreGuiaDoMes(db.connection(), 1, QStringLiteral("062026"), &nova);
    EXPECT_TRUE(nova);
    EXPECT_EQ(g.codigo, 0);
    EXPECT_EQ(g.mesAno, QStringLiteral("062026"));
    EXPECT_EQ(g.empresa, 1);
    EXPECT_EQ(g.aliquotaEmpresa, R("23"));
    EXPECT_EQ(g.aliquotaFap, R("1.5"));
    EXPECT_EQ(g.aliquotaRat, R("2"));
    EXPECT_EQ(g.baseInssFuncionario, R("7000"));   // 3000 + 1000 + 500 + 2000 + 100 + 400
    // the employer's base leaves 11's maternity pay out (the database's BASEMP)
    EXPECT_EQ(g.baseInssEmpresa, R("6000"));       // 3000 + 0 + 500 + 2000 + 100 + 400
    EXPECT_EQ(g.baseFgts8, R("6100"));             // 3000 + 500 + 2500 + 100
    EXPECT_EQ(g.baseFgts2, R("1400"));             // 1000 + 400
    EXPECT_EQ(g.inssSegurados, R("623"));          // 270 + 75 + 40 + (160 + 40) + 8 + 30
    EXPECT_EQ(g.salFam, R("80"));                  // 50 + three terminations of 10
    EXPECT_EQ(g.salMat, R("1000"));
    EXPECT_EQ(g.fgts8, R("488"));
    EXPECT_EQ(g.fgts2, R("28"));
    EXPECT_EQ(g.inssEmpresa, R("1380"));           // 6000 x 23 %
    EXPECT_EQ(g.outrasEntidades, R("406"));        // 7000 x 5,8 %: the other entities keep the maternity pay
    EXPECT_EQ(g.totalGps, R("1329"));              // 623 + 1380 + 406 - 1080

    // A month without payroll or terminations: a guide of zeros with the company's rates.
    const GuiaGPSFGTS vazia = AbreGuiaDoMes(db.connection(), 1, QStringLiteral("072026"));
    EXPECT_TRUE(vazia.baseInssEmpresa.isZero());
    EXPECT_TRUE(vazia.totalGps.isZero());
    EXPECT_EQ(vazia.aliquotaEmpresa, R("23"));
}

TEST_F(SalarioContribuicaoTest, AStoredGuideKeepsItsTotalsAndASecondNewGuideOfTheMonthIsRefused)
{
    folha(10, 1, "062026", "3000", "270", "3000", "3000");
    auto &c = db.connection();
    GuiaGPSFGTS g = AbreGuiaDoMes(c, 1, QStringLiteral("062026"));
    g.prolabore = R("5000");
    g.dataRecolhimento = QDate(2026, 7, 20);
    ASSERT_TRUE(GravaGuia(c, g));
    EXPECT_GT(g.codigo, 0);

    // Later payroll changes do not touch the stored guide.
    folha(11, 1, "062026", "1000", "75", "1000", "1000");
    bool nova = true;
    GuiaGPSFGTS lida = AbreGuiaDoMes(c, 1, QStringLiteral("062026"), &nova);
    EXPECT_FALSE(nova);
    EXPECT_EQ(lida.codigo, g.codigo);
    EXPECT_EQ(lida.baseInssEmpresa, R("3000"));
    EXPECT_EQ(lida.prolabore, R("5000"));
    EXPECT_EQ(lida.dataRecolhimento, QDate(2026, 7, 20));
    EXPECT_EQ(lida.totalGps, g.totalGps);

    // A payment date changed and saved again.
    lida.dataRecolhimento = QDate(2026, 7, 18);
    ASSERT_TRUE(GravaGuia(c, lida));
    EXPECT_EQ(GuiaDoMes(c, 1, QStringLiteral("062026"))->dataRecolhimento, QDate(2026, 7, 18));

    // Another workstation that opened the month before the guide was stored.
    GuiaGPSFGTS outra = CalculaGuia(1, QStringLiteral("062026"), AliquotasGuiaEmpresa(c, 1), {});
    EXPECT_FALSE(GravaGuia(c, outra));
    EXPECT_EQ(outra.codigo, 0);
    ASSERT_EQ(prompter->messages().size(), 1u);
    EXPECT_EQ(prompter->messages().front(), TextoGuiaJaIncluida.arg(QStringLiteral("06"), QStringLiteral("2026")));
    EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM GUIASGPSFGTS")).rows[0][0].toInt(), 1);

    // The same month of another company is a guide of its own.
    GuiaGPSFGTS segunda = AbreGuiaDoMes(c, 2, QStringLiteral("062026"));
    ASSERT_TRUE(GravaGuia(c, segunda));
    EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM GUIASGPSFGTS")).rows[0][0].toInt(), 2);

    // A guide deleted meanwhile is not reported as saved.
    c.execute(QStringLiteral("DELETE FROM GUIASGPSFGTS WHERE CODIGO = ?"), {lida.codigo});
    EXPECT_FALSE(GravaGuia(c, lida));
    EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM GUIASGPSFGTS")).rows[0][0].toInt(), 1);
}

} // namespace
