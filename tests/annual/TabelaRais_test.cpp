#include "AnualFixture.h"

#include "annual/TabelaRais.h"
#include "platform/dataset/ClientDataSet.h"
#include "support/Golden.h"

namespace zuzaz::test {
namespace {

// The year 2024 of company 1:
//  ANA (1): January to March, overtime in February, union fee in March, the
//           confederative contribution, a 13th salary whose base equals the advance;
//  BRUNO (2): admitted in June, every month with salary 0, 13th-salary advances
//             in June and July and no final base;
//  CAIO (3): January to April and a termination in April with notice, 13th
//            salary and indemnified vacation;
//  company 2's employee 1 (same code as ANA) stays out.
class TabelaRaisTest : public AnualFixture {
protected:
    void SetUp() override
    {
        AnualFixture::SetUp();
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJSIN_FUNC = '44555666000177' WHERE CODIGO = 1"));
        for (int empresa : {1, 2})
            exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01, "
                                "SALARIO02, CODCBO) VALUES ('001', ?, 1, 'AUXILIAR', 1800, 2100, '411010')"),
                 {empresa});
    }

    void funcionario(int empresa, int codigo, const QString &nome, int nivel)
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, ADMISSAO, PIS, FUNCAO, NIVSAL, "
                            "CNPJSIND) VALUES (?, ?, ?, '12345678909', '2020-01-02', ?, '001', ?, '55666777000188')"),
             {codigo, empresa, nome, QStringLiteral("1234567890%1").arg(codigo), nivel});
    }
    void lanc(int empresa, int matfun, const QString &mesano, const QString &codigo, const QString &valor,
              const QString &incInss = QStringLiteral("N"), const QVariant &quant = {})
    {
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCINSS, QUANT) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {matfun, empresa, mesano, codigo, moeda(valor), incInss, quant});
    }

    void anoRais()
    {
        funcionario(1, 1, QStringLiteral("ANA SOUZA"), 1);
        funcionario(1, 2, QStringLiteral("BRUNO LIMA"), 2);
        funcionario(1, 3, QStringLiteral("CAIO REIS"), 1);
        funcionario(2, 1, QStringLiteral("OUTRA EMPRESA"), 1);
        for (const char *m : {"012024", "022024", "032024"}) {
            folha(1, 1, QLatin1String(m), QStringLiteral("3000"));
            lanc(1, 1, QLatin1String(m), QStringLiteral("101"), QStringLiteral("3000"), QStringLiteral("S"));
        }
        lanc(1, 1, QStringLiteral("022024"), QStringLiteral("110"), QStringLiteral("150"), QStringLiteral("S"),
             moeda(QStringLiteral("10.6")));
        lanc(1, 1, QStringLiteral("032024"), QStringLiteral("504"), QStringLiteral("30"));
        lanc(1, 1, QStringLiteral("022024"), QStringLiteral("505"), QStringLiteral("15"));
        lanc(1, 1, QStringLiteral("122023"), QStringLiteral("505"), QStringLiteral("99"));  // another year
        folha(1, 1, QStringLiteral("132024"), QStringLiteral("3000"));
        lanc(1, 1, QStringLiteral("132024"), QStringLiteral("101"), QStringLiteral("1500"), QStringLiteral("S"));
        lanc(1, 1, QStringLiteral("132024"), QStringLiteral("522"), QStringLiteral("1500"));

        for (const char *m : {"062024", "072024"}) {
            folha(1, 2, QLatin1String(m), QStringLiteral("0"));
            lanc(1, 2, QLatin1String(m), QStringLiteral("101"), QStringLiteral("1000"), QStringLiteral("S"));
        }
        lanc(1, 2, QStringLiteral("062024"), QStringLiteral("109"), QStringLiteral("500"));
        lanc(1, 2, QStringLiteral("072024"), QStringLiteral("109"), QStringLiteral("600"));

        for (const char *m : {"012024", "022024", "032024", "042024"}) {
            folha(1, 3, QLatin1String(m), QStringLiteral("2500"));
            lanc(1, 3, QLatin1String(m), QStringLiteral("101"), QLatin1String(m) == QLatin1String("042024") ? QStringLiteral("800") : QStringLiteral("2500"),
                 QStringLiteral("S"));
        }
        exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SALARIO, STATUS, SAIDA) "
                            "VALUES (3, 1, 1, '042024', 2500, 1, '2024-04-10')"));
        itemRescisao(3, QStringLiteral("042024"), QStringLiteral("001"), QStringLiteral("2500"));
        itemRescisao(3, QStringLiteral("042024"), QStringLiteral("003"), QStringLiteral("625"));
        itemRescisao(3, QStringLiteral("042024"), QStringLiteral("005"), QStringLiteral("300"));
        itemRescisao(3, QStringLiteral("042024"), QStringLiteral("006"), QStringLiteral("100"));

        folha(2, 1, QStringLiteral("022024"), QStringLiteral("9000"));
        lanc(2, 1, QStringLiteral("022024"), QStringLiteral("101"), QStringLiteral("9000"), QStringLiteral("S"));
        lanc(2, 1, QStringLiteral("032024"), QStringLiteral("504"), QStringLiteral("90"));
        lanc(2, 1, QStringLiteral("022024"), QStringLiteral("505"), QStringLiteral("45"));
    }

    bool executa()
    {
        TabelaRais t(*dados);
        return t.executa({QStringLiteral("2024"), 1, 1, 11, 12, QStringLiteral("505")});
    }

    QVariant rais(int codigo, const QString &coluna)
    {
        return valor(QStringLiteral("SELECT %1 FROM RAIS WHERE ANO = '2024' AND EMPRESA = 1 AND CODIGO = ?")
                         .arg(coluna),
                     {codigo});
    }
    Currency dinheiro(int codigo, const QString &coluna)
    {
        return Currency::fromVariant(rais(codigo, coluna)).value_or(Currency::fromInt(-999999));
    }
};

TEST_F(TabelaRaisTest, BuildsOneRowPerEmployeeOfTheCompany)
{
    anoRais();
    ASSERT_TRUE(executa());

    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RAIS")).toInt(), 3);
    EXPECT_EQ(dados->CDS_Rais->recordCount(), 3);

    const struct {
        int codigo;
        const char *coluna;
        const char *esperado;
    } valores[] = {
        {1, "TOTJAN", "3000"},   {1, "TOTFEV", "3150"}, {1, "TOTMAR", "3000"},
        {1, "TOTDEC", "0"},      // the 13th-salary month is not remuneration of a month
        {1, "RENDTOT", "9150"},  {1, "ULT_SAL", "3000"},
        {1, "ADIDEC", "1500"},   {1, "SEGDEC", "0"},
        {1, "VALOR_SINDICATO", "30"},               // company 2's fee of the same code stays out
        {1, "VALOR_SIND_CONT_CONFEDERATIVA", "15"}, // the base year and company only
        {2, "TOTJUN", "1000"},   {2, "TOTJAN", "0"},    {2, "RENDTOT", "2000"},
        {2, "ULT_SAL", "2100"},  // no salary in any month: the salary table's, level 2
        {2, "ADIDEC", "500"},    {2, "SEGDEC", "1"},    // final base below the advance
        {3, "TOTABR", "800"},
        {3, "RENDTOT", "8300"},  // the termination month counts once
        {3, "ULT_SAL", "2500"},  {3, "SEGDEC", "625"},  {3, "ADIDEC", "0"},
        {3, "VAL_AVISO_PREVIO", "2500"}, {3, "VAL_FERIAS_INDENIZADAS", "400"},
    };
    for (const auto &c : valores)
        EXPECT_EQ(dinheiro(c.codigo, QLatin1String(c.coluna)), R(c.esperado)) << c.codigo << " " << c.coluna;

    const struct {
        int codigo;
        const char *coluna;
        const char *esperado;
    } textos[] = {
        {1, "MESADI", "11"}, {1, "PAGDEC", "00"}, {1, "NUMPIS", "12345678901"},
        {1, "CNPJ_SINDICATO", "44555666000177"}, {1, "CNPJ_SIND_CONT_CONFEDERATIVA", "55666777000188"},
        {2, "MESADI", "06"}, {2, "PAGDEC", "12"}, {3, "PAGDEC", "12"}, {1, "EXTRA_FEV", "11"},
        {1, "EXTRA_JAN", "0"}, {1, "IMPRIM", "1"},
    };
    for (const auto &c : textos)
        EXPECT_EQ(rais(c.codigo, QLatin1String(c.coluna)).toString().trimmed(), QLatin1String(c.esperado))
            << c.codigo << " " << c.coluna;
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(TabelaRaisTest, AStoredYearIsRebuiltOnlyWhenTheUserAgrees)
{
    anoRais();
    ASSERT_TRUE(executa());
    exec(QStringLiteral("UPDATE RAIS SET ULT_SAL = 1, IMPRIM = 0 WHERE CODIGO = 1"));

    prompter->answerConfirm(false);
    EXPECT_FALSE(executa());
    EXPECT_EQ(prompter->questions(), QStringList{QStringLiteral("O arquivo RAIS já foi gerado, deseja gerar novamente?")});
    EXPECT_EQ(dinheiro(1, QStringLiteral("ULT_SAL")), R("1"));
    EXPECT_EQ(dados->CDS_Rais->recordCount(), 3);

    // A row the dataset does not show (the job left the salary table) is deleted too.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET FUNCAO = '999' WHERE CODIGO = 3 AND EMP = 1"));
    prompter->answerConfirm(true);
    EXPECT_TRUE(executa());
    EXPECT_EQ(dinheiro(1, QStringLiteral("ULT_SAL")), R("3000"));
    EXPECT_EQ(rais(1, QStringLiteral("IMPRIM")).toInt(), 1);
    EXPECT_EQ(dinheiro(3, QStringLiteral("RENDTOT")), R("8300"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RAIS")).toInt(), 3);
    EXPECT_EQ(dados->CDS_Rais->recordCount(), 2);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(TabelaRaisTest, AnEmployeeWithoutLevelGetsTheLevelMessageAndNoSalary)
{
    funcionario(1, 4, QStringLiteral("DORA"), 1);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET NIVSAL = NULL WHERE CODIGO = 4"));
    folha(1, 4, QStringLiteral("052024"), QStringLiteral("0"));
    ASSERT_TRUE(executa());
    EXPECT_EQ(dinheiro(4, QStringLiteral("ULT_SAL")), R("0"));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Nivel salarial do funcionário DORA não definido")});
}

// A row that cannot be written is left out and its employee named, and only his: the
// others of the year are written and the build ends as built.
TEST_F(TabelaRaisTest, ARowThatCannotBeWrittenLeavesOutOnlyItsEmployee)
{
    const struct {
        int codigo;
        const char *mesano;
        const char *remuneracao;
        const char *porque;
    } casos[] = {
        {4, "002024", "1000", "a month with no column of its own"},
        {5, "052024", "2000000000", "an amount past any payroll value"},
        {6, "052024", "30000000", "an amount the column cannot hold"},
    };
    anoRais();
    for (const auto &c : casos) {
        funcionario(1, c.codigo, QStringLiteral("RECUSADO %1").arg(c.codigo), 1);
        folha(1, c.codigo, QLatin1String(c.mesano), QStringLiteral("1000"));
        lanc(1, c.codigo, QLatin1String(c.mesano), QStringLiteral("101"), QLatin1String(c.remuneracao), QStringLiteral("S"));
    }
    ASSERT_TRUE(executa());

    QStringList nomeados;
    for (const auto &c : casos) {
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE CODIGO = ?"), {c.codigo}).toInt(), 0) << c.porque;
        nomeados << QString::number(c.codigo);
    }
    EXPECT_EQ(prompter->messages(), nomeados);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RAIS")).toInt(), 3);
    EXPECT_EQ(dinheiro(1, QStringLiteral("RENDTOT")), R("9150"));
    EXPECT_EQ(dinheiro(3, QStringLiteral("RENDTOT")), R("8300"));
}

// Every column of every row of the year, against the golden copy: the sample year with
// the overtime of EXTGERAL, a 100% overtime item, a termination's 13th-salary advance, a
// 13th-salary advance paid in the month (109) of an employee with one and an employee whose
// every month has salary 0.
TEST_F(TabelaRaisTest, TheWholeTableMatchesItsGoldenCopy)
{
    anoRais();
    exec(QStringLiteral("INSERT INTO EXTGERAL (MATFUN, EMPRESA, MESANO, QTDEXT, QTDEXT1) VALUES (1, 1, '032024', 4.5, 2)"));
    exec(QStringLiteral("INSERT INTO EXTGERAL (MATFUN, EMPRESA, MESANO, QTDEXT, QTDEXT1) VALUES (1, 2, '022024', 9, 9)"));
    lanc(1, 3, QStringLiteral("022024"), QStringLiteral("125"), QStringLiteral("80"), QStringLiteral("S"), moeda(QStringLiteral("3.4")));
    lanc(1, 3, QStringLiteral("032024"), QStringLiteral("110"), QStringLiteral("40"), QStringLiteral("S"), moeda(QStringLiteral("2")));
    lanc(1, 3, QStringLiteral("032024"), QStringLiteral("125"), QStringLiteral("60"), QStringLiteral("S"), moeda(QStringLiteral("7")));
    itemRescisao(3, QStringLiteral("042024"), QStringLiteral("522"), QStringLiteral("200"));
    itemRescisao(3, QStringLiteral("042024"), QStringLiteral("004"), QStringLiteral("50"));
    itemRescisao(3, QStringLiteral("042024"), QStringLiteral("007"), QStringLiteral("25"));
    lanc(1, 1, QStringLiteral("022024"), QStringLiteral("109"), QStringLiteral("700"));
    lanc(1, 2, QStringLiteral("032024"), QStringLiteral("504"), QStringLiteral("12"));
    funcionario(1, 5, QStringLiteral("EVA"), 2);
    for (const char *m : {"082024", "092024", "132024"})
        folha(1, 5, QLatin1String(m), QStringLiteral("0"));
    lanc(1, 5, QStringLiteral("092024"), QStringLiteral("101"), QStringLiteral("700"), QStringLiteral("S"));
    ASSERT_TRUE(executa());

    const auto linhas = exec(QStringLiteral("SELECT * FROM RAIS ORDER BY ANO, EMPRESA, CODIGO"));
    QByteArray tabela;
    for (const auto &linha : linhas.rows) {
        for (size_t c = 0; c < linhas.columns.size(); ++c) {
            const QVariant &v = linha[c];
            const QString texto = v.isNull() ? QStringLiteral("<null>")
                                  : Currency::fromVariant(v) && linhas.columns[c].scale > 0
                                      ? Currency::fromVariant(v)->toBrazilianPlain(4)
                                      : v.toString().trimmed();
            tabela += (linhas.columns[c].name + QLatin1Char('=') + texto + QLatin1Char('\n')).toUtf8();
        }
        tabela += "--\n";
    }
    comparaComGolden(tabela, QStringLiteral(ZUZAZ_GOLDEN_DIR), QStringLiteral("TabelaRais2024.txt"));
    EXPECT_EQ(prompter->messages(), QStringList{});
}

// The year's items are found under every month code of the year, not only 01 to 13: the
// first instalment's month (14) and any other code "00" to "99" followed by the year; the
// same codes of another year or of another company with the same employee codes stay out.
TEST_F(TabelaRaisTest, TheYearsItemsCountUnderEveryMonthCodeOfTheYearOnly)
{
    anoRais();
    const struct {
        int empresa;
        const char *mesano;
        const char *valor;
    } contribuicoes[] = {
        {1, "142024", "7"}, {1, "002024", "2"}, {1, "992024", "3"},  // the year's: 15 + 12
        {1, "142023", "100"}, {1, "992025", "200"},                  // other years
        {2, "142024", "1000"}, {2, "992024", "2000"},                // company 2's employee 1
    };
    for (const auto &c : contribuicoes)
        lanc(c.empresa, 1, QLatin1String(c.mesano), QStringLiteral("505"), QLatin1String(c.valor));
    // the 13th's advance paid: its first month of the year is the earliest code
    lanc(1, 3, QStringLiteral("142024"), QStringLiteral("109"), QStringLiteral("400"));
    lanc(1, 3, QStringLiteral("142023"), QStringLiteral("109"), QStringLiteral("900"));
    lanc(2, 3, QStringLiteral("052024"), QStringLiteral("109"), QStringLiteral("800"));
    exec(QStringLiteral("INSERT INTO EXTGERAL (MATFUN, EMPRESA, MESANO, QTDEXT, QTDEXT1) VALUES (1, 1, '012024', 3, 1)"));
    exec(QStringLiteral("INSERT INTO EXTGERAL (MATFUN, EMPRESA, MESANO, QTDEXT, QTDEXT1) VALUES (1, 1, '012023', 9, 9)"));
    exec(QStringLiteral("INSERT INTO EXTGERAL (MATFUN, EMPRESA, MESANO, QTDEXT, QTDEXT1) VALUES (1, 2, '012024', 8, 8)"));
    itemRescisao(3, QStringLiteral("142024"), QStringLiteral("007"), QStringLiteral("50"));
    itemRescisao(3, QStringLiteral("042023"), QStringLiteral("004"), QStringLiteral("70"));
    ASSERT_TRUE(executa());

    EXPECT_EQ(dinheiro(1, QStringLiteral("VALOR_SIND_CONT_CONFEDERATIVA")), R("27"));
    EXPECT_EQ(rais(1, QStringLiteral("EXTRA_JAN")).toInt(), 4);
    EXPECT_EQ(dinheiro(3, QStringLiteral("ADIDEC")), R("400"));
    EXPECT_EQ(rais(3, QStringLiteral("MESADI")).toString(), QStringLiteral("14"));
    EXPECT_EQ(dinheiro(3, QStringLiteral("SEGDEC")), R("225"));  // 625 of the year's termination less the advance
    EXPECT_EQ(dinheiro(3, QStringLiteral("VAL_FERIAS_INDENIZADAS")), R("450"));
}

// The history is read once for the year, whatever the number of employees, and through
// the month indexes: no statement on the history tables runs per employee, none walks a
// whole key in order or reads a table from end to end.
TEST_F(TabelaRaisTest, TheHistoryIsReadOnceThroughTheMonthIndexes)
{
    anoRais();
    const auto leituras = leiturasDaHistoria(
        dados->TOLV.connection(), [&] { return executa(); },
        {QStringLiteral("RDEGERAL"), QStringLiteral("RDERES"), QStringLiteral("EXTGERAL")});
    ASSERT_TRUE(leituras);
    for (const auto &l : *leituras) {
        EXPECT_EQ(l.vezes, 1) << l.sql.toStdString();
        EXPECT_FALSE(l.plano.contains(QLatin1String(" ORDER ")) || l.plano.contains(QLatin1String("NATURAL")))
            << l.sql.toStdString() << "\n" << l.plano.toStdString();
        EXPECT_EQ(leituraAlemDoAno(l.plano).toStdString(), "") << l.sql.toStdString() << "\n" << l.plano.toStdString();
    }
    // the year's items (one read for remuneration, overtime, advances and contribution),
    // EXTGERAL, March's union fee, the 13th's advance deducted, the terminations' items
    EXPECT_GE(leituras->size(), 5u);
}

} // namespace
} // namespace zuzaz::test
