// The sector comparison: one row per sector of the session company and year, each
// month in its column, the chosen base summed, and the print grouped by secretariat.
#include "tools/ComparativoSetores.h"
#include "tools/screens/CompSetor.h"
#include "tools/screens/PrintCompSetores.h"

#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBRadioGroup.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

class CompSetorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior = sessao();
        sessao().CodEmpresa = 1;
        for (int emp : {1, 2}) {
            exec(S("UPDATE OR INSERT INTO EMPRESA (CODIGO, NOME) VALUES (?, ?) MATCHING (CODIGO)"),
                 {emp, S("EMPRESA %1").arg(emp)});
            exec(S("INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('001', ?, ?)"),
                 {emp, emp == 1 ? S("SECRETARIA DE ADMINISTRAÇÃO") : S("SECRETARIA DA OUTRA")});
            exec(S("INSERT INTO DEPARTAMENTO (CODIGO, CODSEC, EMPRESA, NOMEDEP) VALUES ('001001', '001', ?, ?)"),
                 {emp, emp == 1 ? S("RECURSOS HUMANOS") : S("DEPARTAMENTO DA OUTRA")});
            exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, CODDEP, CODSEC, NOMESETOR) VALUES ('001001001', ?, '001001', '001', ?)"),
                 {emp, emp == 1 ? S("SETOR DE PESSOAL") : S("SETOR DA OUTRA")});
        }
        exec(S("INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('002', 1, 'SECRETARIA DE SAÚDE')"));
        exec(S("INSERT INTO DEPARTAMENTO (CODIGO, CODSEC, EMPRESA, NOMEDEP) VALUES ('002001', '002', 1, 'ATENÇÃO BÁSICA')"));
        exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, CODDEP, CODSEC, NOMESETOR) VALUES ('002001001', 1, '002001', '002', 'POSTO CENTRAL')"));
        exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, CODDEP, CODSEC, NOMESETOR) VALUES ('001001002', 1, '001001', '001', 'TESOURARIA')"));
    }
    void TearDown() override { sessao() = anterior; }

    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return db.connection().execute(sql, params);
    }
    // One employee's month in the payroll history (base, gross, net).
    void folha(int matfun, int emp, const QString &mesano, const QString &setor, const char *salmes,
               const char *bruto, const char *liquido)
    {
        exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET) VALUES (?, ?, ?, ?)"),
             {matfun, emp, mesano, setor});
        exec(S("UPDATE FOLGERAL SET SALMES = ?, BRUTO = ?, LIQUIDO = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
             {QVariant::fromValue(*Currency::parse(QString::fromLatin1(salmes))), QVariant::fromValue(*Currency::parse(QString::fromLatin1(bruto))),
              QVariant::fromValue(*Currency::parse(QString::fromLatin1(liquido))), matfun, emp, mesano});
    }
    QString valor(ClientDataSet &l, const QString &setor, const QString &campo)
    {
        if (!l.locate(S("CODIGO"), {setor}))
            return S("(sem linha)");
        return l.fieldByName(campo).asCurrency().toPlainText();
    }

    Sessao anterior;
    test::TestDatabase db;
    test::ScopedPrompter prompts;
};

TEST_F(CompSetorTest, OneRowPerSectorWithEveryMonthInItsColumnAndTheYearsTotal)
{
    folha(1, 1, S("012024"), S("001001001"), "1000", "1200.50", "900");
    folha(2, 1, S("012024"), S("001001001"), "2000", "2300.25", "1800");  // same sector and month: summed
    folha(1, 1, S("032024"), S("001001001"), "1000", "1100", "850");
    folha(1, 1, S("122024"), S("001001001"), "1000", "1500", "1000");      // December counts
    folha(1, 1, S("132024"), S("001001001"), "1000", "999", "999");        // 13th salary: no month column
    folha(3, 1, S("072024"), S("002001001"), "3000", "3100.10", "2500");   // only after March
    folha(1, 1, S("012023"), S("001001001"), "1000", "777", "700");        // another year
    folha(1, 2, S("012024"), S("001001001"), "1000", "5555", "5000");      // another company

    TFR_CompSetor tela(&db.connection(), nullptr);
    tela.SpinEdit1->setValue(2024);
    tela.BitBtn1Click();
    ClientDataSet &l = *tela.CDS_Setores;
    ASSERT_EQ(l.recordCount(), 2);
    EXPECT_EQ(valor(l, S("001001001"), S("JAN")), S("3500.75"));
    EXPECT_EQ(valor(l, S("001001001"), S("FEV")), S("0.00"));
    EXPECT_EQ(valor(l, S("001001001"), S("MAR")), S("1100.00"));
    EXPECT_EQ(valor(l, S("001001001"), S("DEZ")), S("1500.00"));
    EXPECT_EQ(valor(l, S("001001001"), S("TOT")), S("6100.75"));
    EXPECT_EQ(l.fieldByName(S("SETOR")).asString(), S("SETOR DE PESSOAL"));
    EXPECT_EQ(l.fieldByName(S("NOMSEC")).asString(), S("SECRETARIA DE ADMINISTRAÇÃO"));
    EXPECT_EQ(l.fieldByName(S("NOMDEP")).asString(), S("RECURSOS HUMANOS"));
    EXPECT_EQ(l.fieldByName(S("CODDEP")).asString(), S("001001"));
    EXPECT_EQ(l.fieldByName(S("CODSEC")).asString(), S("001"));
    EXPECT_EQ(valor(l, S("002001001"), S("JAN")), S("0.00"));
    EXPECT_EQ(valor(l, S("002001001"), S("JUL")), S("3100.10"));
    EXPECT_EQ(valor(l, S("002001001"), S("TOT")), S("3100.10"));

    // Running the year again starts over rather than adding to the rows.
    tela.BitBtn1Click();
    EXPECT_EQ(l.recordCount(), 2);
    EXPECT_EQ(valor(l, S("001001001"), S("TOT")), S("6100.75"));
}

TEST_F(CompSetorTest, TheChosenBaseIsTheColumnSummed)
{
    folha(1, 1, S("022024"), S("001001001"), "1000", "1200", "900");
    TFR_CompSetor tela(&db.connection(), nullptr);
    tela.SpinEdit1->setValue(2024);
    const struct {
        int item;
        const char *esperado;
    } casos[] = {{0, "1000.00"}, {1, "1200.00"}, {2, "900.00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        tela.RadioGroup1->setItemIndex(c.item);
        tela.BitBtn1Click();
        EXPECT_EQ(valor(*tela.CDS_Setores, S("001001001"), S("FEV")), QString::fromLatin1(c.esperado));
    }
}

TEST_F(CompSetorTest, YearRunsToNextYearAndAnEmptyYearIsSaid)
{
    TFR_CompSetor tela(&db.connection(), nullptr);
    EXPECT_EQ(tela.SpinEdit1->maximum(), QDate::currentDate().year() + 1);
    EXPECT_EQ(tela.SpinEdit1->minimum(), 2009);
    tela.SpinEdit1->setValue(2019);
    tela.BitBtn1Click();
    tela.BitBtn3Click();
    EXPECT_EQ(prompts->messages(),
              (QStringList{S("Nenhuma folha encontrada no ano de 2019."),
                           S("Clique em Executar para calcular o comparativo do ano antes de imprimir.")}));
    EXPECT_TRUE(prompts->modalForms().isEmpty());
}

TEST_F(CompSetorTest, PrintGroupsBySecretariatAndDepartmentWithEveryMonth)
{
    folha(1, 1, S("012024"), S("002001001"), "1000", "1000", "900");
    folha(2, 1, S("012024"), S("001001002"), "1000", "2000", "900");
    folha(3, 1, S("112024"), S("001001001"), "1000", "1234.56", "900");
    TFR_CompSetor tela(&db.connection(), nullptr);
    tela.SpinEdit1->setValue(2024);
    tela.BitBtn1Click();

    tela.CDS_Setores->setIndexFieldNames(S("CODSEC;CODDEP;CODIGO"));
    TFR_PrintCompSetores form(tela.CDS_Setores, nullptr);
    const report::PreparedReport pag = form.RLReport1->prepare();
    ASSERT_EQ(pag.pageCount(), 1) << pag.dump().toStdString();
    const QStringList t = pag.pageTexts(1);
    const std::string tudo = t.join(u'|').toStdString();
    const QStringList ordem{S("ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA"), S("SECRETARIA DE ADMINISTRAÇÃO"),
                            S("RECURSOS HUMANOS"), S("SETOR DE PESSOAL"), S("1.234,56"), S("TESOURARIA"),
                            S("2.000,00"), S("SECRETARIA DE SAÚDE"), S("ATENÇÃO BÁSICA"), S("POSTO CENTRAL")};
    int anterior = -1;
    for (const QString &texto : ordem) {
        const int i = t.indexOf(texto, anterior + 1);
        EXPECT_GT(i, anterior) << texto.toStdString() << " in " << tudo;
        anterior = std::max(anterior, i);
    }
    EXPECT_TRUE(t.contains(S("001.001.001"))) << tudo;
    EXPECT_TRUE(t.contains(S("002.001"))) << tudo;
    EXPECT_TRUE(t.contains(S("NOV"))) << tudo;
    EXPECT_TRUE(t.contains(S("TOT"))) << tudo;
}

} // namespace
