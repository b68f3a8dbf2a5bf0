// Averages of a variable pay item over the released months of a period: the least number
// of months, the average per unit of quantity, and overtime valued on the hour.
#include "data/ModuloDadosFixture.h"

#include "payroll/MediasFerias.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

// The text must be a number Currency::parse accepts, with a point for the decimals, because the
// result is dereferenced at once.
Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// One row of the table for ValorMedia. Amounts are kept as text and go through money, so a figure
// such as 333.3333 is compared as an exact decimal and not as a rounded double.
struct Caso {
    const char *nome;
    const char *codigo;
    // When false the item is passed as an empty optional, and meses, quantidade, valor and ferias
    // of the row are not used.
    bool achado;
    int meses;
    const char *quantidade;
    const char *valor;
    const char *ferias;
    // Least number of months asked; a row with exactly that many passes (6 of 6), one with fewer
    // gives zero (5 of 6). Zero asks for no minimum.
    int mediaMeses;
    const char *hora;
    const char *esperado;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Caso;
// without it a failing case is shown as raw bytes instead of its name.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

// Per unit the result is valor / quantidade: 1200 / 60 = 20. Overtime marked S takes the monthly
// quantity times the hour plus its percentage: 24 / 12 x 10 x 1.5 = 30 for 110, 18 / 12 x 9.6273 x
// 2 = 28.8819 for 125. The 999 in those rows is a decoy: per unit it would give 999 / 24 = 41.625.
const Caso casos[] = {
    {"sem lancamentos no periodo", "120", false, 0, "0", "0", "N", 0, "0", "0"},
    {"menos meses que o minimo", "120", true, 5, "50", "1000", "N", 6, "0", "0"},
    {"meses no minimo: valor por unidade", "120", true, 6, "60", "1200", "N", 6, "0", "20"},
    {"valor por unidade arredonda a 4 casas", "120", true, 12, "3", "1000", "N", 0, "0", "333.3333"},
    {"marca M nao entra na media", "120", true, 12, "60", "1200", "M", 0, "0", "0"},
    {"marca vazia: valor por unidade", "120", true, 12, "60", "1200", "", 0, "0", "20"},
    {"sem quantidade", "120", true, 12, "0", "1200", "N", 0, "0", "0"},
    {"marca S de outro codigo: valor por unidade", "120", true, 12, "60", "1200", "S", 0, "10", "20"},
    {"extra 110 sobre a hora com 50%", "110", true, 12, "24", "999", "S", 0, "10", "30"},
    {"extra 125 sobre a hora com 100%", "125", true, 12, "18", "999", "S", 0, "9.6273", "28.8819"},
    {"extra 110 com marca N fica no valor por unidade", "110", true, 12, "24", "480", "N", 0, "10", "20"},
    {"extra 110 sem hora", "110", true, 12, "24", "999", "S", 0, "0", "0"},
    {"extra 110 abaixo do minimo de meses", "110", true, 3, "24", "999", "S", 4, "10", "0"},
};

class ValorDaMedia : public ::testing::TestWithParam<Caso> {};

TEST_P(ValorDaMedia, Media)
{
    const Caso &c = GetParam();
    std::optional<ItemApurado> item;
    if (c.achado)
        item = ItemApurado{c.meses, money(c.quantidade), money(c.valor), QString::fromLatin1(c.ferias)};
    // The last two arguments are the overtime percentages, 50 for code 110 and 100 for code 125,
    // the same in every case.
    EXPECT_EQ(ValorMedia(QString::fromLatin1(c.codigo), item, c.mediaMeses, money(c.hora), money("50"), money("100")),
              money(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Casos, ValorDaMedia, ::testing::ValuesIn(casos));

class MediasDoPeriodo : public ModuloDados {
protected:
    void SetUp() override
    {
        ModuloDados::SetUp();
        // MEDIA_MESES 9 equals the number of months anoComMesesFaltando writes, so that year
        // passes exactly at the limit and a test only has to raise it to 10 to fail it.
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, EXTR110, EXTR125, MEDIA_MESES) "
                            "VALUES (1, 'EMPRESA', 50, 100, 9)"));
        // One code for each mark: N is averaged per unit, S is overtime on the hour, M stays out
        // of averages.
        catalogo("120", "N");
        catalogo("110", "S");
        catalogo("130", "M");
        funcionario(7, QStringLiteral("JOAO"));  // JORNADA 220
        funcionario(8, QStringLiteral("MARIA"));
    }
    void catalogo(const char *codigo, const char *ferias, int empresa = 1)
    {
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, FERIAS) VALUES (?, ?, 'ITEM', ?)"),
             {QString::fromLatin1(codigo), empresa, QString::fromLatin1(ferias)});
    }
    // mesano (month then year, as 032025) and datini (ISO) are given separately, so a test can
    // pair a month number such as 13 with a date inside the period.
    void liberado(int matfun, const char *mesano, const char *datini, const char *codrde, const char *quant,
                  const char *valor, int empresa = 1, int tiporde = 0)
    {
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR, DATINI) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {matfun, empresa, QString::fromLatin1(mesano), QString::fromLatin1(codrde), tiporde,
              QVariant::fromValue(money(quant)), QVariant::fromValue(money(valor)),
              QDate::fromString(QString::fromLatin1(datini), Qt::ISODate)});
    }
    // Item 120 in 2025: nine of the twelve months (March, June and October missing).
    void anoComMesesFaltando()
    {
        // Kept as two-digit text because each is joined into both the MMYYYY month and the ISO
        // date.
        const char *meses[] = {"01", "02", "04", "05", "07", "08", "09", "11", "12"};
        for (const char *m : meses) {
            const QByteArray mesano = QByteArray(m) + "2025";
            const QByteArray datini = "2025-" + QByteArray(m) + "-01";
            liberado(7, mesano.constData(), datini.constData(), "120", "10", "150");
        }
    }
    Currency media(int matfun, const char *codigo, const char *incluiFixos = "N", const char *salario = "2000")
    {
        return MediasFerias(*dados, matfun, QString::fromLatin1(codigo), QString::fromLatin1(incluiFixos),
                            QDate(2025, 1, 1), QDate(2025, 12, 31), money(salario));
    }
};

TEST_F(MediasDoPeriodo, TwelveMonthsWithMissingMonthsCountOnlyTheMonthsFound)
{
    anoComMesesFaltando();
    // left out: a 13th-salary month, months outside the period, another employee, another company
    liberado(7, "132025", "2025-12-01", "120", "100", "9000");
    // Its date is inside 2025, so the date alone would not exclude it. Each of these rows is worth
    // 90 per unit: a single one let in would move the average from 15 to 10 350 / 190 = 54.4737.
    liberado(7, "142025", "2025-12-20", "120", "100", "9000");
    liberado(7, "122024", "2024-12-01", "120", "100", "9000");
    liberado(7, "012026", "2026-01-01", "120", "100", "9000");
    liberado(8, "052025", "2025-05-01", "120", "100", "9000");
    liberado(7, "052025", "2025-05-01", "120", "100", "9000", 2);
    abreFuncionario(7);
    // nine months of 10 units worth 150,00: 1 350,00 / 90 = 15,00 per unit
    EXPECT_EQ(media(7, "120"), money("15"));

    // Changed after the employee was opened, and the next call must already see it.
    exec(QStringLiteral("UPDATE EMPRESA SET MEDIA_MESES = 10 WHERE CODIGO = 1"));
    EXPECT_EQ(media(7, "120"), Currency());  // nine months are fewer than the ten asked
}

TEST_F(MediasDoPeriodo, AComplementaryRowOfAMonthCountsAsARow)
{
    anoComMesesFaltando();
    // December already has its ordinary row, so this makes ten rows in nine distinct months.
    // Counting distinct months would miss the minimum of ten and give zero.
    liberado(7, "122025", "2025-12-01", "120", "5", "30", 1, 9);  // complementary payment of December
    abreFuncionario(7);
    exec(QStringLiteral("UPDATE EMPRESA SET MEDIA_MESES = 10 WHERE CODIGO = 1"));
    EXPECT_EQ(media(7, "120"), money("14.5263"));  // 1 380,00 / 95
}

TEST_F(MediasDoPeriodo, NothingFoundAndItemsKeptOutOfAverages)
{
    abreFuncionario(7);
    EXPECT_EQ(media(7, "120"), Currency());
    for (int m = 1; m <= 12; ++m) {
        const QByteArray mesano = QByteArray::number(m).rightJustified(2, '0') + "2025";
        const QByteArray datini = "2025-" + QByteArray::number(m).rightJustified(2, '0') + "-01";
        liberado(7, mesano.constData(), datini.constData(), "130", "1", "100");
        // Twelve rows of each code exceed the minimum of nine, so the zeros below come from the
        // mark M and from the absent catalogue row, not from too few months.
        liberado(7, mesano.constData(), datini.constData(), "140", "1", "100");  // not in the catalogue
    }
    EXPECT_EQ(media(7, "130"), Currency());
    EXPECT_EQ(media(7, "140"), Currency());
}

// The rows are worth 15 per unit (540 / 36), far from both results, so a fall back to the value
// per unit would show. The second figure also fixes the order of rounding: the hour is cut to
// 9.0909 before it is multiplied; unrounded, the result would be 40.9091.
TEST_F(MediasDoPeriodo, OvertimeOnTheHourWithOrWithoutTheFixedItems)
{
    for (int m = 1; m <= 12; ++m) {
        const QByteArray mesano = QByteArray::number(m).rightJustified(2, '0') + "2025";
        const QByteArray datini = "2025-" + QByteArray::number(m).rightJustified(2, '0') + "-01";
        liberado(7, mesano.constData(), datini.constData(), "110", "3", "45");
    }
    // fixed earnings: 200,00 counts; an exhausted item, a deduction and another company do not
    exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, OCORRE) "
                        "VALUES (7, 1, '120', 'V', ' ', 200, 0, 999)"));
    // NUMVEZ has reached OCORRE, which is what makes it exhausted. If it counted, the hour would
    // be 2 700 / 220 instead of 10.
    exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, OCORRE) "
                        "VALUES (7, 1, '121', 'V', ' ', 500, 4, 4)"));
    // Apart from the amount it differs from the first row only in its code, so TIPRDE 'V' is not
    // enough to take a row as an earning.
    exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, OCORRE) "
                        "VALUES (7, 1, '560', 'V', ' ', 300, 0, 999)"));
    exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, OCORRE) "
                        "VALUES (7, 2, '120', 'V', ' ', 700, 0, 999)"));
    abreFuncionario(7);
    // 36 hours over the year: 3 a month; hour (2 000 + 200) / 220 = 10,00, with 50 % 15,00
    EXPECT_EQ(media(7, "110", "S"), money("45"));
    // hour 2 000 / 220 = 9,0909; 36 / 12 x 9,0909 x 1,5 = 40,90905, a tie kept even
    EXPECT_EQ(media(7, "110", "N"), money("40.909"));
    // JORNADA divides the salary to give the hour; with zero there is no hour, and the average is
    // zero even though the overtime rows are still there.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET JORNADA = 0 WHERE CODIGO = 7"));
    EXPECT_EQ(media(7, "110", "S"), Currency());
}

} // namespace
