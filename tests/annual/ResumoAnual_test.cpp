#include "AnualFixture.h"

#include "annual/ResumoAnual.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Viagens.h"

#include <map>

namespace zuzaz::test {
namespace {

class ResumoAnualTest : public AnualFixture {
protected:
    bool executa(const QString &ano = QStringLiteral("2024"))
    {
        ResumoAnual r(*dados);
        return r.executa({ano, 1, 11, 12});
    }
};

TEST_F(ResumoAnualTest, BuildsOneRowPerBeneficiaryFromHistoryTerminationsAndVacations)
{
    anoExemplo();
    ASSERT_TRUE(executa());

    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RESUMO_ANUAL")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RESUMO_ANUAL WHERE CPF = '99999999808'")).toInt(), 0);

    const QString ana = QStringLiteral("11111111200");
    const struct {
        const char *coluna;
        const char *esperado;
    } casosAna[] = {
        {"RENDJAN", "3000"}, {"RENDFEV", "3000"}, {"RENDMAR", "3000"}, {"RENDNOV", "0"},
        {"RENDDEC", "3000"},  // the 13th-salary month's gross
        {"IRRFJAN", "100"},  {"IRRFDEC", "150"},  {"INSSMAR", "300"}, {"INSSDEC", "330"},
        {"ACJAN", "0"},      // company 2's travel aid of the same employee code stays out
        {"ACFEV", "50"},     {"PENMAR", "200"},   {"TOTFEV", "3050"}, {"TOTNOV", "1500"},
        {"RENDTOT", "12000"}, {"IRRFTOT", "450"}, {"INSSTOT", "1230"}, {"TOTRAIS", "13550"},
        {"ADIDEC", "1500"},  {"PLANO_SAUDE", "300"}, {"ULT_SAL", "3000"}, {"DEDJAN", "0"},
    };
    for (const auto &c : casosAna)
        EXPECT_EQ(resumo(ana, QLatin1String(c.coluna)), R(c.esperado)) << c.coluna;

    const QString bruno = QStringLiteral("22222222303");
    const struct {
        const char *coluna;
        const char *esperado;
    } casosBruno[] = {
        {"RENDJAN", "2000"}, {"INSSJAN", "160"},
        {"RENDFEV", "1000"},    // the termination's taxable items only
        {"INSSFEV", "80"},      // item 501 of the termination, counted once
        {"IRRFFEV", "10"},      // item 502, the 13th's tax (545) goes to the 13th slot
        {"IDFEV", "2333.33"},   // notice and 13th salary
        {"APFEV", "400"},       // vacation cash allowance paid in the month
        {"RENDDEC", "333.33"},  {"INSSDEC", "20"}, {"IRRFDEC", "5"},
        {"TOTFEV", "3333.33"},  {"ULT_SAL", "2000"}, {"RENDTOT", "3333.33"}, {"INSSTOT", "260"},
        {"IRRFTOT", "15"},      {"PLANO_SAUDE", "0"},
    };
    for (const auto &c : casosBruno)
        EXPECT_EQ(resumo(bruno, QLatin1String(c.coluna)), R(c.esperado)) << c.coluna;

    const auto linha = exec(QStringLiteral("SELECT CODIGO, MESADI, PAGDEC, IMPRIM FROM RESUMO_ANUAL WHERE CPF = ?"),
                            {ana});
    ASSERT_EQ(linha.rows.size(), 1u);
    EXPECT_EQ(linha.rows[0][0].toInt(), 1);
    EXPECT_EQ(linha.rows[0][1].toString(), QStringLiteral("11"));
    EXPECT_EQ(linha.rows[0][2].toString(), QStringLiteral("12"));
    EXPECT_EQ(linha.rows[0][3].toInt(), 1);  // a new beneficiary starts unselected
}

// The termination's header repeats its items' contribution and tax, and the month's
// payroll items are the payroll row's: each amount is counted once, and the totals
// are the sums of the months.
TEST_F(ResumoAnualTest, PayrollAndTerminationInOneMonthCountEachAmountOnce)
{
    empregado(1, 2, QStringLiteral("BRUNO"), QStringLiteral("22222222303"));
    folha(1, 2, QStringLiteral("032024"), QStringLiteral("2000"));
    item(1, 2, QStringLiteral("032024"), QStringLiteral("101"), QStringLiteral("1000"), QStringLiteral("S"));
    item(1, 2, QStringLiteral("032024"), QStringLiteral("501"), QStringLiteral("75"));
    item(1, 2, QStringLiteral("032024"), QStringLiteral("502"), QStringLiteral("12"));
    rescisao(2, QStringLiteral("032024"), QStringLiteral("2000"));
    itemRescisao(2, QStringLiteral("032024"), QStringLiteral("050"), QStringLiteral("600"), QStringLiteral("S"));
    itemRescisao(2, QStringLiteral("032024"), QStringLiteral("501"), QStringLiteral("45"));
    itemRescisao(2, QStringLiteral("032024"), QStringLiteral("502"), QStringLiteral("8"));
    ASSERT_TRUE(executa());
    const QString cpf = QStringLiteral("22222222303");
    const struct {
        const char *coluna;
        const char *esperado;
    } casos[] = {
        {"RENDMAR", "1600"}, {"INSSMAR", "120"}, {"IRRFMAR", "20"}, {"TOTMAR", "1600"},
        {"RENDTOT", "1600"}, {"INSSTOT", "120"}, {"IRRFTOT", "20"}, {"TOTRAIS", "1600"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(resumo(cpf, QLatin1String(c.coluna)), R(c.esperado)) << c.coluna;
}

// A termination brought in with its income tax on the header and no tax item keeps
// that tax; one with tax items takes them and not the header as well.
TEST_F(ResumoAnualTest, TerminationTaxOnTheHeaderOnlyIsNotLost)
{
    empregado(1, 2, QStringLiteral("BRUNO"), QStringLiteral("22222222303"));
    empregado(1, 3, QStringLiteral("CAIO"), QStringLiteral("33333333414"));
    rescisao(2, QStringLiteral("052024"), QStringLiteral("2000"));
    itemRescisao(2, QStringLiteral("052024"), QStringLiteral("050"), QStringLiteral("2500"), QStringLiteral("S"));
    exec(QStringLiteral("UPDATE RESCISOES SET IRRF = 87.5 WHERE CODIGO = 2 AND EMPRESA = 1"));
    rescisao(3, QStringLiteral("062024"), QStringLiteral("3000"));
    itemRescisao(3, QStringLiteral("062024"), QStringLiteral("050"), QStringLiteral("3000"), QStringLiteral("S"));
    itemRescisao(3, QStringLiteral("062024"), QStringLiteral("502"), QStringLiteral("40"));
    itemRescisao(3, QStringLiteral("062024"), QStringLiteral("545"), QStringLiteral("6"));
    ASSERT_TRUE(executa());
    const struct {
        const char *cpf;
        const char *coluna;
        const char *esperado;
    } casos[] = {
        {"22222222303", "IRRFMAI", "87.5"}, {"22222222303", "IRRFTOT", "87.5"}, {"22222222303", "IRRFDEC", "0"},
        {"33333333414", "IRRFJUN", "40"},   {"33333333414", "IRRFDEC", "6"},    {"33333333414", "IRRFTOT", "46"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(resumo(QLatin1String(c.cpf), QLatin1String(c.coluna)), R(c.esperado)) << c.cpf << " " << c.coluna;
}

TEST_F(ResumoAnualTest, AYearAlreadyBuiltIsOnlyOpened)
{
    anoExemplo();
    ASSERT_TRUE(executa());
    item(1, 1, QStringLiteral("042024"), QStringLiteral("101"), QStringLiteral("999"), QStringLiteral("S"));
    folha(1, 1, QStringLiteral("042024"), QStringLiteral("3000"));
    EXPECT_FALSE(executa());
    EXPECT_EQ(resumo(QStringLiteral("11111111200"), QStringLiteral("RENDTOT")), R("12000"));
    EXPECT_EQ(dados->CDS_DIRF->recordCount(), 2);
}

TEST_F(ResumoAnualTest, TwoRegistrationsWithOneCpfShareOneRowWithTheFirstCode)
{
    empregado(1, 5, QStringLiteral("CARLA"), QStringLiteral("33333333414"));
    empregado(1, 8, QStringLiteral("CARLA 2º VINCULO"), QStringLiteral("33333333414"));
    for (int codigo : {8, 5}) {
        folha(1, codigo, QStringLiteral("052024"), QStringLiteral("1000"));
        item(1, codigo, QStringLiteral("052024"), QStringLiteral("101"), QStringLiteral("1000"), QStringLiteral("S"));
    }
    ASSERT_TRUE(executa());
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO FROM RESUMO_ANUAL WHERE CPF = '33333333414'")).toInt(), 5);
    EXPECT_EQ(resumo(QStringLiteral("33333333414"), QStringLiteral("RENDMAI")), R("2000"));
    EXPECT_EQ(resumo(QStringLiteral("33333333414"), QStringLiteral("RENDTOT")), R("2000"));
}

TEST_F(ResumoAnualTest, HistoryOfAnEmployeeMissingFromTheRegisterOrWithoutCpfIsGivenToNobody)
{
    empregado(1, 1, QStringLiteral("ANA"), QStringLiteral("11111111200"));
    empregado(1, 3, QStringLiteral("SEM CPF 1"), QString());
    empregado(1, 4, QStringLiteral("SEM CPF 2"), QStringLiteral(" "));
    for (int codigo : {1, 3, 4, 7}) {  // employee 7 was removed from the register
        folha(1, codigo, QStringLiteral("012024"), QStringLiteral("5000"));
        item(1, codigo, QStringLiteral("012024"), QStringLiteral("101"), QStringLiteral("5000"), QStringLiteral("S"));
    }
    ResumoAnual r(*dados);
    ASSERT_TRUE(r.executa({QStringLiteral("2024"), 1, 11, 12}));
    EXPECT_EQ(resumo(QStringLiteral("11111111200"), QStringLiteral("RENDJAN")), R("5000"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RESUMO_ANUAL")).toInt(), 1);
    EXPECT_EQ(r.semCadastro(), (QList<int>{3, 4, 7}));
}

TEST_F(ResumoAnualTest, AMonthNameThatNamesNoColumnStopsTheBuild)
{
    anoExemplo();
    exec(QStringLiteral("UPDATE MESES SET NOME = 'XYZ' WHERE MES = 2"));
    EXPECT_ANY_THROW(executa());
}

// The row is saved after each history row and each termination, and the next one adds
// to the amounts as stored in cents (the server rounds half away from zero): sub-cent
// parts of different sources never add up to a cent the stored row did not have.
TEST_F(ResumoAnualTest, EachSourceAddsToTheAmountsAsStoredInCents)
{
    const struct {
        const char *folha;     // taxable item of the January payroll
        const char *rescisao;  // taxable item of the January termination
        const char *rendJan;
        const char *rendTot;
    } casos[] = {
        {"100.004", "0.004", "100", "100"},        // 100.008 reckoned at once would be 100.01
        {"100.005", "0", "100.01", "100.01"},      // half a cent goes up
        {"100.0049", "0.0049", "100", "100"},
        {"0.006", "0.006", "0.02", "0.02"},        // 0.01 stored, then 0.016
    };
    int codigo = 10;
    for (const auto &c : casos) {
        ++codigo;
        const QString cpf = QStringLiteral("%1").arg(qint64(40000000000) + codigo * 101);
        empregado(1, codigo, QStringLiteral("CASO %1").arg(codigo), cpf);
        folha(1, codigo, QStringLiteral("012024"), QStringLiteral("1000"));
        item(1, codigo, QStringLiteral("012024"), QStringLiteral("101"), QLatin1String(c.folha), QStringLiteral("S"));
        rescisao(codigo, QStringLiteral("012024"), QStringLiteral("1000"));
        itemRescisao(codigo, QStringLiteral("012024"), QStringLiteral("050"), QLatin1String(c.rescisao),
                     QStringLiteral("S"));
    }
    ASSERT_TRUE(executa());
    codigo = 10;
    for (const auto &c : casos) {
        ++codigo;
        const QString cpf = QStringLiteral("%1").arg(qint64(40000000000) + codigo * 101);
        EXPECT_EQ(resumo(cpf, QStringLiteral("RENDJAN")), R(c.rendJan)) << c.folha << " + " << c.rescisao;
        EXPECT_EQ(resumo(cpf, QStringLiteral("RENDTOT")), R(c.rendTot)) << c.folha << " + " << c.rescisao;
    }
}

// With more than one 13th-salary advance in the year the first the database returns is
// kept (the one written first), whatever the months.
TEST_F(ResumoAnualTest, SeveralAdvancesKeepTheFirstTheDatabaseReturns)
{
    empregado(1, 1, QStringLiteral("ANA"), QStringLiteral("11111111200"));
    empregado(1, 2, QStringLiteral("BRUNO"), QStringLiteral("22222222303"));
    for (int codigo : {1, 2})
        for (const char *m : {"112024", "122024"})
            folha(1, codigo, QLatin1String(m), QStringLiteral("1000"));
    item(1, 1, QStringLiteral("122024"), QStringLiteral("109"), QStringLiteral("700"));
    item(1, 1, QStringLiteral("112024"), QStringLiteral("109"), QStringLiteral("1500"));
    item(1, 2, QStringLiteral("112024"), QStringLiteral("109"), QStringLiteral("800"));
    ASSERT_TRUE(executa());
    EXPECT_EQ(resumo(QStringLiteral("11111111200"), QStringLiteral("ADIDEC")), R("700"));
    EXPECT_EQ(resumo(QStringLiteral("22222222303"), QStringLiteral("ADIDEC")), R("800"));
}

// Only the company's rows of the base year count, whatever the month code of the year (the
// pay items of codes 00 and 14 to 99 count where the year's items count): the same employee
// codes in another company, and the employees' other years, never do. The advances of
// another year and of another company were written before the year's own.
TEST_F(ResumoAnualTest, RowsOfOtherYearsAndCompaniesNeverCount)
{
    item(1, 1, QStringLiteral("112023"), QStringLiteral("109"), QStringLiteral("3333"));
    item(2, 1, QStringLiteral("112024"), QStringLiteral("109"), QStringLiteral("4444"));
    anoExemplo();
    item(1, 1, QStringLiteral("122024"), QStringLiteral("109"), QStringLiteral("700"));  // a second advance
    for (const char *m : {"002024", "152024", "992024"})
        item(1, 1, QLatin1String(m), QStringLiteral("560"), QStringLiteral("10"));  // health plan, odd codes
    // Ana's other years, every source a month of 2024 reads
    for (const char *m : {"012023", "132023", "012025", "142025", "002025"}) {
        const QString mes = QLatin1String(m);
        folha(1, 1, mes, QStringLiteral("9999"));
        item(1, 1, mes, QStringLiteral("101"), QStringLiteral("5000"), QStringLiteral("S"));
        item(1, 1, mes, QStringLiteral("501"), QStringLiteral("500"));
        item(1, 1, mes, QStringLiteral("502"), QStringLiteral("400"));
        item(1, 1, mes, QStringLiteral("114"), QStringLiteral("70"));
        item(1, 1, mes, QStringLiteral("540"), QStringLiteral("60"));
        item(1, 1, mes, QStringLiteral("560"), QStringLiteral("1000"));
    }
    // Bruno's termination of 2023 and company 2's of its own employee 2, in the months of his
    const struct {
        int empresa, via;
        const char *mesano;
    } rescisoes[] = {{1, 2, "022023"}, {2, 1, "022024"}, {2, 2, "122025"}};
    for (const auto &r : rescisoes) {
        exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SALARIO, STATUS, SAIDA, DECIMO, "
                            "INSSDEC, IRRF) VALUES (2, ?, ?, ?, 7777, 1, '2024-02-15', 900, 90, 45)"),
             {r.empresa, r.via, QLatin1String(r.mesano)});
        const char *itens[][3] = {{"050", "5000", "S"}, {"001", "999", "N"}, {"115", "33", "N"},
                                  {"501", "55", "N"},   {"502", "44", "N"},  {"545", "22", "N"}};
        for (const auto &i : itens)
            exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, MESANO, CODRDE, VALOR, INCIRRF) "
                                "VALUES (2, ?, ?, ?, ?, ?, ?)"),
                 {r.empresa, r.via, QLatin1String(r.mesano), QLatin1String(i[0]), moeda(QLatin1String(i[1])),
                  QLatin1String(i[2])});
    }
    ASSERT_TRUE(executa());

    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RESUMO_ANUAL")).toInt(), 2);
    const struct {
        const char *cpf;
        const char *coluna;
        const char *esperado;
    } casos[] = {
        // Ana: her 2024 of company 1 alone
        {"11111111200", "RENDJAN", "3000"},     {"11111111200", "RENDDEC", "3000"},
        {"11111111200", "IRRFJAN", "100"},      {"11111111200", "INSSDEC", "330"},
        {"11111111200", "ACJAN", "0"},          {"11111111200", "ACFEV", "50"},
        {"11111111200", "PENJAN", "0"},         {"11111111200", "PENMAR", "200"},
        {"11111111200", "RENDTOT", "12000"},    {"11111111200", "IRRFTOT", "450"},
        {"11111111200", "INSSTOT", "1230"},     {"11111111200", "TOTRAIS", "13550"},
        {"11111111200", "ULT_SAL", "3000"},     // the year's last month, not 2025's
        {"11111111200", "ADIDEC", "1500"},      // the year's first advance written, not another's
        {"11111111200", "PLANO_SAUDE", "330"},  // 300 + codes 00, 15 and 99 of the year
        // Bruno: his 2024 termination alone
        {"22222222303", "RENDFEV", "1000"},     {"22222222303", "INSSFEV", "80"},
        {"22222222303", "IRRFFEV", "10"},       {"22222222303", "IDFEV", "2333.33"},
        {"22222222303", "ACFEV", "0"},          {"22222222303", "APFEV", "400"},
        {"22222222303", "RENDDEC", "333.33"},   {"22222222303", "INSSDEC", "20"},
        {"22222222303", "IRRFDEC", "5"},        {"22222222303", "IDDEZ", "0"},
        {"22222222303", "RENDTOT", "3333.33"},  {"22222222303", "TOTFEV", "3333.33"},
        {"22222222303", "ULT_SAL", "2000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(resumo(QLatin1String(c.cpf), QLatin1String(c.coluna)), R(c.esperado)) << c.cpf << " " << c.coluna;
}

// The year is read once for the company, whatever the number of employees, and through
// the month indexes: no read of the history walks a whole table or index, or looks up the
// company alone (all its years).
TEST_F(ResumoAnualTest, TheYearIsReadOnceThroughTheMonthIndexes)
{
    anoExemplo();
    item(1, 1, QStringLiteral("122024"), QStringLiteral("109"), QStringLiteral("700"));  // the advances' own read
    const auto leituras = leiturasDaHistoria(dados->TOLV.connection(), [&] { return executa(); },
                                             {QStringLiteral("RDEGERAL"), QStringLiteral("RDERES"),
                                              QStringLiteral("FOLGERAL"), QStringLiteral("RESCISOES")});
    ASSERT_TRUE(leituras);
    for (const auto &l : *leituras) {
        EXPECT_EQ(l.vezes, 1) << l.sql.toStdString();
        EXPECT_EQ(leituraAlemDoAno(l.plano).toStdString(), "") << l.sql.toStdString() << "\n" << l.plano.toStdString();
    }
    // the pay items grouped, the advances, the payroll months with the terminations'
    // headers, the terminations' items, the terminations grouped
    EXPECT_GE(leituras->size(), 5u);
}

// What the build reads of each history table is the base year's rows, however many
// other years and companies the history holds.
TEST_F(ResumoAnualTest, WhatIsReadOfTheHistoryDoesNotGrowWithOtherYears)
{
    anoExemplo();
    item(1, 1, QStringLiteral("122024"), QStringLiteral("109"), QStringLiteral("700"));
    // ten employees of both companies, every month of six other years, and a termination a year
    exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE E INTEGER; DECLARE F INTEGER; DECLARE A INTEGER; DECLARE M INTEGER; "
        "DECLARE MA CHAR(6); BEGIN E = 1; WHILE (E <= 2) DO BEGIN F = 1; WHILE (F <= 10) DO BEGIN "
        "A = 2019; WHILE (A <= 2025) DO BEGIN IF (A <> 2024) THEN BEGIN M = 1; WHILE (M <= 13) DO BEGIN "
        "MA = LPAD(M, 2, '0') || A; "
        "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES) VALUES (:F, :E, :MA, 1000); "
        "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCIRRF) VALUES (:F, :E, :MA, '101', 1000, 'S'); "
        "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (:F, :E, :MA, '109', 10); "
        "M = M + 1; END "
        "MA = '06' || A; "
        "INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SALARIO, STATUS) VALUES (:F, :E, :A, :MA, 1000, 1); "
        "INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, MESANO, CODRDE, VALOR, INCIRRF) "
        "VALUES (:F, :E, :A, :MA, '050', 1000, 'S'); "
        "INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, MESANO, CODRDE, VALOR) VALUES (:F, :E, :A, :MA, '501', 90); "
        "END A = A + 1; END F = F + 1; END E = E + 1; END END"));
    const auto lidas = [this](const char *tabela) {
        return valor(QStringLiteral("SELECT COALESCE(SUM(r.MON$RECORD_IDX_READS + r.MON$RECORD_SEQ_READS), 0) "
                                    "FROM MON$TABLE_STATS t JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = "
                                    "t.MON$RECORD_STAT_ID JOIN MON$ATTACHMENTS a ON a.MON$STAT_ID = t.MON$STAT_ID "
                                    "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND t.MON$TABLE_NAME = ?"),
                     {QLatin1String(tabela)})
            .toLongLong();
    };
    const char *tabelas[] = {"RDEGERAL", "FOLGERAL", "RESCISOES", "RDERES"};
    std::map<QString, qlonglong> antes;
    for (const char *t : tabelas)
        antes[QLatin1String(t)] = lidas(t);
    ASSERT_TRUE(executa());
    for (const char *t : tabelas) {
        const qlonglong leituras = lidas(t) - antes[QLatin1String(t)];
        // each table is read at most twice, and then only the year's months (of both companies)
        const qlonglong doAno =
            valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SUBSTRING(MESANO FROM 3 FOR 4) = '2024'")
                      .arg(QLatin1String(t)))
                .toLongLong();
        EXPECT_GT(leituras, 0) << t;
        EXPECT_LE(leituras, 2 * doAno) << t << ": " << leituras << " rows read, " << doAno << " of the year";
    }
    EXPECT_EQ(resumo(QStringLiteral("11111111200"), QStringLiteral("RENDTOT")), R("12000"));
    EXPECT_EQ(resumo(QStringLiteral("11111111200"), QStringLiteral("ADIDEC")), R("1500"));
}

// The year is read whole a few times and each beneficiary costs its transaction's three
// round trips (start, the row, commit), however many months and terminations he has.
TEST_F(ResumoAnualTest, RoundTripsPerBeneficiaryStayAtHisTransaction)
{
    // year, first employee code, employees
    const struct {
        const char *ano;
        int primeiro, quantos;
    } anos[] = {{"2023", 100, 4}, {"2024", 200, 8}, {"2025", 300, 24}};
    for (const auto &a : anos) {
        for (int codigo = a.primeiro; codigo < a.primeiro + a.quantos; ++codigo) {
            empregado(1, codigo, QStringLiteral("FUNC %1").arg(codigo),
                      QStringLiteral("%1").arg(qint64(50000000000) + codigo * 37), 1);
            for (int m = 1; m <= 13; ++m) {
                const QString mes = QStringLiteral("%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(QLatin1String(a.ano));
                folha(1, codigo, mes, QStringLiteral("2000"));
                item(1, codigo, mes, QStringLiteral("101"), QStringLiteral("2000"), QStringLiteral("S"));
                item(1, codigo, mes, QStringLiteral("501"), QStringLiteral("180"));
                item(1, codigo, mes, QStringLiteral("560"), QStringLiteral("90"));
            }
            if (codigo % 3 == 0) {
                const QString mes = QStringLiteral("06") + QLatin1String(a.ano);
                rescisao(codigo, mes, QStringLiteral("2000"));
                itemRescisao(codigo, mes, QStringLiteral("050"), QStringLiteral("1500"), QStringLiteral("S"));
                itemRescisao(codigo, mes, QStringLiteral("501"), QStringLiteral("120"));
            }
        }
    }
    std::map<QString, long> viagens;
    for (const auto &a : anos) {
        const long antes = db::viagensAoBanco();
        ASSERT_TRUE(executa(QLatin1String(a.ano)));
        viagens[QLatin1String(a.ano)] = db::viagensAoBanco() - antes;
        ASSERT_EQ(dados->CDS_DIRF->recordCount(), a.quantos);
    }
    // 16 more beneficiaries, 208 more history rows
    const double porBeneficiario = double(viagens[QStringLiteral("2025")] - viagens[QStringLiteral("2024")]) / 16;
    EXPECT_LE(porBeneficiario, 3.5) << viagens[QStringLiteral("2024")] << " -> " << viagens[QStringLiteral("2025")];
    EXPECT_LE(viagens[QStringLiteral("2025")], 10 * 24);
}

// A beneficiary's row the database refuses stops the build naming the employee; the
// rows written before it stay and the summary shows them.
TEST_F(ResumoAnualTest, ARefusedRowStopsTheBuildNamingItsEmployee)
{
    anoExemplo();
    exec(QStringLiteral("ALTER TABLE RESUMO_ANUAL ADD CONSTRAINT CK_TESTE_RECUSA CHECK (CPF <> '22222222303')"));
    ResumoAnual r(*dados);
    try {
        r.executa({QStringLiteral("2024"), 1, 11, 12});
        FAIL() << "a recusa não chegou";
    } catch (const RecusaResumoAnual &e) {
        EXPECT_TRUE(e.mensagem().startsWith(
            QStringLiteral("O resumo anual do funcionário 2 - BRUNO LIMA (CPF 22222222303) não foi gravado: ")))
            << qPrintable(e.mensagem());
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RESUMO_ANUAL")).toInt(), 1);
    EXPECT_EQ(resumo(QStringLiteral("11111111200"), QStringLiteral("RENDTOT")), R("12000"));
    EXPECT_FALSE(dados->TOLV.connection().inTransaction());
    EXPECT_EQ(dados->CDS_DIRF->recordCount(), 1);
}

TEST_F(ResumoAnualTest, MarkingSelectsEveryoneAtOrAboveTheThreshold)
{
    anoExemplo();
    ASSERT_TRUE(executa());
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0"));
    MarcaAcimaDe(*dados, QStringLiteral("2024"), 1, R("12000"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM RESUMO_ANUAL WHERE CPF = '11111111200'")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM RESUMO_ANUAL WHERE CPF = '22222222303'")).toInt(), 1);
    MarcaAcimaDe(*dados, QStringLiteral("2024"), 1, R("3333.33"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RESUMO_ANUAL WHERE IMPRIM = 0")).toInt(), 2);

    ClientDataSet &dirf = *dados->CDS_DIRF;
    dirf.first();
    AlternaSelecao(dirf);
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM RESUMO_ANUAL WHERE CPF = '11111111200'")).toInt(), 1);
}

} // namespace
} // namespace zuzaz::test
