// Vacations and leaves on the maintenance console: the run of yearly acquisition periods
// proposed in memory, then written at once as released receipts, or not at all; another
// system's vacation receipt and leaves keyed beside its month.
#include "tools/LancaFeriasAfastamentos.h"
#include "tools/PeriodosFerias.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace zuzaz;

namespace {

// Expands to a macro that accepts string literals only, so text held in a `const char *`, such as
// the case tables below, goes through `QString::fromUtf8` or `fromLatin1` instead.
#define S QStringLiteral

// Day first, the reverse of QDate's own order. All three are plain ints, so swapped arguments
// compile and give another date or an invalid one.
QDate d(int dia, int mes, int ano) { return QDate(ano, mes, dia); }

TEST(GeraPeriodosFerias, EachPeriodIsTheTwelveMonthsAfterThePrevious)
{
    struct Caso {
        QDate ini, fim;
        int anos;
        QList<QPair<QDate, QDate>> esperado;
    };
    // The end has to be taken from each period's start, not from the previous end. A year after
    // 28/02/2019 is 28/02/2020, which would leave out 29/02/2020; the day before 01/03/2020 is the
    // 29th.
    const Caso casos[] = {
        // A first period ending on a leap day: the next ones end on 28 February.
        {d(1, 3, 2015), d(29, 2, 2016), 3,
         {{d(1, 3, 2015), d(29, 2, 2016)}, {d(1, 3, 2016), d(28, 2, 2017)}, {d(1, 3, 2017), d(28, 2, 2018)}}},
        // A period over a leap year keeps its anniversary: no day is lost from 2020 on.
        {d(1, 3, 2018), d(28, 2, 2019), 3,
         {{d(1, 3, 2018), d(28, 2, 2019)}, {d(1, 3, 2019), d(29, 2, 2020)}, {d(1, 3, 2020), d(28, 2, 2021)}}},
        {d(15, 8, 2023), d(14, 8, 2024), 1, {{d(15, 8, 2023), d(14, 8, 2024)}}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.ini.toString(Qt::ISODate).toStdString());
        const QList<PeriodoFerias> l = GeraPeriodosFerias(k.ini, k.fim, k.anos);
        // ASSERT rather than EXPECT: the loop indexes `esperado` by the size of `l`, so a longer
        // result would read past its end.
        ASSERT_EQ(l.size(), k.esperado.size());
        for (int i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].iniAqu, k.esperado[i].first) << i;
            EXPECT_EQ(l[i].fimAqu, k.esperado[i].second) << i;
            EXPECT_EQ(l[i].dias, 30);
            // The enjoyment start comes out unset. The caller has to fill it in before
            // `LiberaPeriodosFerias`, which refuses a period without it.
            EXPECT_FALSE(l[i].iniG.isValid());
        }
    }

    // Refused input proposes nothing.
    EXPECT_THROW(GeraPeriodosFerias(d(1, 3, 2016), d(28, 2, 2016), 2), RecusaLancamento);
    EXPECT_THROW(GeraPeriodosFerias(d(1, 3, 2015), d(29, 2, 2016), 0), RecusaLancamento);
    EXPECT_THROW(GeraPeriodosFerias(d(1, 3, 2015), d(29, 2, 2016), 51), RecusaLancamento);
    // A default QDate is invalid, which is how a start left blank arrives here.
    EXPECT_THROW(GeraPeriodosFerias(QDate(), d(29, 2, 2016), 1), RecusaLancamento);
}

// One database serves the whole suite and nothing is rolled back between tests, so receipts
// written by one are still there for the next. The tests therefore work on chosen employees and
// years, and mostly compare with a snapshot taken beforehand rather than with fixed totals.
class FeriasConsoleTest : public ::testing::Test {
protected:
    // Runs once, before the first test. None of the tests inserts the employees it uses, so they
    // depend on what the schema is applied with here.
    static void SetUpTestSuite()
    {
        s_db = new test::TestDatabase;
        db::schema::apply(s_db->connection(), S("demo"));
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }
    db::Connection &con() { return s_db->connection(); }
    // Flattens each receipt into one line of seven values separated by spaces, so that whole lists
    // can be compared and a failure prints readable rows. Dates come out as dd/MM/yyyy, the rest
    // trimmed so that column padding does not matter; a null becomes an empty string.
    QStringList recibos(int matfun, int empresa = 1)
    {
        QStringList l;
        for (const db::Row &r : con()
                                    .execute(S("SELECT INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, MESPER1, SITREC FROM RECFER "
                                               "WHERE MATFUN = ? AND EMPRESA = ? ORDER BY INIG01"),
                                             {matfun, empresa})
                                    .rows) {
            QStringList c;
            for (const QVariant &v : r)
                c << (v.typeId() == QMetaType::QDate ? v.toDate().toString(S("dd/MM/yyyy")) : v.toString().trimmed());
            l << c.join(QLatin1Char(' '));
        }
        return l;
    }
    // Static because the suite's set-up and tear-down are static and run outside any test object.
    static test::TestDatabase *s_db;
};

test::TestDatabase *FeriasConsoleTest::s_db = nullptr;

TEST_F(FeriasConsoleTest, WritesOneReleasedReceiptPerPeriodInOnePass)
{
    // The three periods cover the three ways of fixing the end of the enjoyment: the default 30
    // days, an end date typed, and a number of days typed.
    QList<PeriodoFerias> l = GeraPeriodosFerias(d(1, 3, 2015), d(29, 2, 2016), 3);
    l[0].iniG = d(10, 1, 2017);  // end from the 30 days
    l[1].iniG = d(1, 6, 2017);
    // Both dates count, so 1 to 20 June is 20 days, and that replaces the 30 the period was
    // generated with.
    l[1].fimG = d(20, 6, 2017);  // 20 days typed: the days follow the dates
    l[2].iniG = d(2, 5, 2018);
    l[2].dias = 15;
    // Whatever employee 2 already has is kept in the expected list, so the test also shows that
    // older receipts are left alone.
    const QStringList antes = recibos(2);
    const ResultadoLancamento r = LiberaPeriodosFerias(con(), 1, 2, l);
    EXPECT_EQ(r.mensagem(), S("Lançamento concluído.\nRECFER: 3 linhas incluídas"));
    QStringList esperado = antes;
    // The end is start + days - 1: 22 days from 10 to 31 January plus 8 in February make 30. The
    // sixth value is the month in which the enjoyment starts, and the last is 2 for each released
    // receipt.
    esperado << S("01/03/2015 29/02/2016 10/01/2017 08/02/2017 30 012017 2")
             << S("01/03/2016 28/02/2017 01/06/2017 20/06/2017 20 062017 2")
             << S("01/03/2017 28/02/2018 02/05/2018 16/05/2018 15 052018 2");
    // The new rows were appended after the old ones while the query orders by enjoyment start.
    // Sorting both lists as text takes order out of the comparison.
    esperado.sort();
    QStringList depois = recibos(2);
    depois.sort();
    EXPECT_EQ(depois, esperado);
    // The same employee code in another company is another person.
    EXPECT_TRUE(recibos(2, 2).isEmpty());
}

TEST_F(FeriasConsoleTest, ARefusedPassWritesNoReceipt)
{
    QList<PeriodoFerias> base = GeraPeriodosFerias(d(1, 2, 2019), d(31, 1, 2020), 2);
    base[0].iniG = d(3, 3, 2020);
    base[1].iniG = d(1, 3, 2021);
    LiberaPeriodosFerias(con(), 1, 4, {base[0]});  // a receipt already there

    struct Caso {
        const char *nome;
        int matfun;
        QList<PeriodoFerias> l;
        const char *texto;
    };
    // The first period of this list is already received by the time the cases run, yet the refusal
    // expected is the missing enjoyment of period 2. The list itself is thus checked before the
    // receipts in the database, and periods are numbered from 1 in the message.
    QList<PeriodoFerias> semGozo = base;
    semGozo[1].iniG = QDate();
    QList<PeriodoFerias> invertido = base;
    invertido[1].fimG = d(1, 2, 2021);
    QList<PeriodoFerias> mesmoDia = base;
    // 03/03/2020 plus 20 days is 23/03/2020: different days but the same month, which is enough to
    // refuse the pair.
    mesmoDia[1].iniG = mesmoDia[0].iniG.addDays(20);
    QList<PeriodoFerias> aquisicaoJaPaga = GeraPeriodosFerias(d(1, 2, 2020), d(31, 1, 2021), 2);
    aquisicaoJaPaga[0].iniG = d(1, 4, 2021);
    // This period is valid on its own and goes first in its case, ahead of one already received.
    // If receipts were written one by one as they were checked, it would stay behind after the
    // refusal.
    aquisicaoJaPaga[1].iniG = d(1, 4, 2022);
    QList<PeriodoFerias> seguinte = GeraPeriodosFerias(d(1, 2, 2020), d(31, 1, 2021), 2);
    seguinte[0].iniG = d(1, 4, 2021);
    // The acquisition period is new, so only the month can clash: 25/03/2021 against the receipt
    // starting on 01/03/2021, whose date the message quotes.
    seguinte[1].iniG = d(25, 3, 2021);  // the month of a receipt already there
    const Caso casos[] = {
        {"a period without enjoyment", 4, semGozo, "Defina todos os periodos de gozo\n(funcionário 4, período 2"},
        {"an enjoyment ending before it starts", 4, invertido, "O fim do gozo (01/02/2021)"},
        {"two periods starting in the same month", 4, mesmoDia, "Dois períodos começam o gozo no mês 03/2020"},
        {"an acquisition period already received, after a good one", 4,
         QList<PeriodoFerias>{aquisicaoJaPaga[1], base[0]}, "aquisição iniciada em 01/02/2019"},
        {"an enjoyment month already used", 4, QList<PeriodoFerias>{seguinte[1]}, "Já existe recibo de férias com gozo em 01/03/2021"},
        {"an employee of no such code", 999, base, "Funcionário 999 não cadastrado"},
        {"nothing generated", 4, {}, "Gere os períodos"},
    };
    // Needed before the loop: the case of the enjoyment month already used relies on this receipt
    // of March 2021.
    LiberaPeriodosFerias(con(), 1, 4, {base[1]});
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QStringList antes = recibos(4);
        try {
            LiberaPeriodosFerias(con(), 1, k.matfun, k.l);
            // Records the failure and goes on, so the remaining cases still run. An exception of
            // another type is not caught here and ends the test.
            ADD_FAILURE() << "not refused";
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(k.texto))) << e.texto().toStdString();
        }
        // Equality of the full rows, not just of their number, so a changed receipt would show as
        // well as an added one.
        EXPECT_EQ(recibos(4), antes);
    }
}

} // namespace

namespace {

TEST_F(FeriasConsoleTest, AnotherSystemsReceiptTakesTheMonthsVacationItemsButTheAdvance)
{
    // Employee 6's April 2026 keyed with its vacation items (kind 1): two rows of 121 make one.
    LancamentoOutroSistema l;
    l.empresa = 1;
    l.matFun = 6;
    l.mes = 4;
    l.ano = 2026;
    l.tabParametros = 1;
    // The month has to be keyed before its vacation: the same call for a month without this step
    // is refused below with "Funcionário não Localizado no mês".
    LancaOutroSistema(con(), l);
    // The result of `parse` is dereferenced at once, so each amount in this list must be one it
    // accepts, written with a decimal point.
    for (const auto &[cod, valor] : std::vector<std::pair<const char *, const char *>>{
             {"121", "2000"}, {"133", "666.67"}, {"506", "180.10"}, {"521", "1000"}})
        con().execute(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) "
                        "VALUES (6, 1, '042026', ?, 1, 1, 1, ?)"),
                      {QString::fromLatin1(cod), QVariant::fromValue(*Currency::parse(QString::fromLatin1(valor)))});
    con().execute(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) "
                    "VALUES (6, 1, '042026', '121', 2, 1, 1, 10)"));  // not a vacation row

    // Both end dates are left blank to be derived. The acquisition from 01/03/2025 ends on
    // 28/02/2026; the enjoyment from 06/04/2026 takes 30 days, 25 in April and 5 in May, and ends
    // on 05/05/2026.
    FeriasOutroSistema f{1, 6, 4, 2026, d(1, 3, 2025), QDate(), d(6, 4, 2026), QDate()};
    const ResultadoLancamento r = LancaFeriasOutroSistema(con(), f);
    EXPECT_EQ(r.mensagem(), S("Lançamento concluído.\nRDEFER: 3 linhas incluídas\nRECFER: 1 linha incluída"));
    const db::Row rec = con().execute(S("SELECT FIMAQU, FIMG01, DIAS01, MESPER1, BRUTO1 FROM RECFER "
                                        "WHERE MATFUN = 6 AND EMPRESA = 1 AND INIG01 = '2026-04-06'")).rows.at(0);
    EXPECT_EQ(rec[0].toDate(), d(28, 2, 2026));
    EXPECT_EQ(rec[1].toDate(), d(5, 5, 2026));
    EXPECT_EQ(rec[2].toInt(), 30);
    EXPECT_EQ(rec[3].toString(), S("042026"));
    QStringList itens;
    for (const db::Row &i : con().execute(S("SELECT CODRDE, VALOR01, INCFER FROM RDEFER WHERE MATFUN = 6 AND EMPRESA = 1 "
                                            "AND INIG01 = '2026-04-06' ORDER BY CODRDE")).rows)
        itens << S("%1 %2").arg(i[0].toString().trimmed(), Currency::fromVariant(i[1])->toBrazilian());
    // Item 521 is absent, being the advance, and 121 stays at 2.000,00 because the row of 10 was
    // not added to it. That gives the three RDEFER rows announced in the message.
    EXPECT_EQ(itens, (QStringList{S("121 2.000,00"), S("133 666,67"), S("506 180,10")}));

    // Refusals leave the receipts as they were.
    const auto contagem = [&] {
        // RDB$DATABASE is Firebird's one-row system table, used here to bring both counts back in
        // a single row. They cover the whole tables, so a stray row for another employee would be
        // noticed too.
        return con().execute(S("SELECT (SELECT COUNT(*) FROM RECFER), (SELECT COUNT(*) FROM RDEFER) FROM RDB$DATABASE")).rows.at(0);
    };
    const db::Row antes = contagem();
    struct Caso {
        const char *nome;
        FeriasOutroSistema f;
        const char *texto;
    };
    // Each case is built to meet one refusal only. The first starts on the 20th, not the 6th,
    // since the clash is by month; the later ones use July or August so that the April receipt
    // does not answer first.
    const Caso casos[] = {
        {"a receipt already in that month", {1, 6, 4, 2026, QDate(), QDate(), d(20, 4, 2026), QDate()},
         "Já existe férias lançada neste período refaça (funcionário 6, mês 04/2026"},
        {"a month not keyed", {1, 6, 5, 2026, QDate(), QDate(), d(1, 7, 2026), QDate()}, "Funcionário não Localizado no mês"},
        {"no enjoyment start", {1, 6, 4, 2026, QDate(), QDate(), QDate(), QDate()}, "Informe o início do gozo"},
        {"an enjoyment ending before it starts", {1, 6, 4, 2026, QDate(), QDate(), d(1, 8, 2026), d(1, 7, 2026)},
         "O fim do gozo (01/07/2026)"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        try {
            LancaFeriasOutroSistema(con(), k.f);
            ADD_FAILURE() << "not refused";
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(k.texto))) << e.texto().toStdString();
        }
        EXPECT_EQ(contagem(), antes);
    }
}

TEST_F(FeriasConsoleTest, ALeaveIsKeyedOnlyWhereTheEmployeeIsInNoOtherOccurrence)
{
    // Employee 3 is on leave 115 from 15/10/2026 to 12/02/2027.
    const auto ocorrencias = [&] {
        QStringList l;
        // The one-argument `arg` fills %1, then the two-argument one fills %2 and %3 together. A
        // null end date prints as nothing, so an open-ended leave is a row with a blank end.
        for (const db::Row &r : con().execute(S("SELECT CODIGO, DATINI, DATFIM FROM OCORRENCIAS WHERE MATFUN = 3 AND EMPRESA = 1 "
                                                "ORDER BY DATINI")).rows)
            l << S("%1 %2 %3").arg(r[0].toInt()).arg(r[1].toDate().toString(Qt::ISODate), r[2].toDate().toString(Qt::ISODate));
        return l;
    };
    // Also sets up an obstacle: the case starting on 20/04/2025 has to collide with this leave.
    EXPECT_EQ(LancaAfastamentoOutroSistema(con(), 1, 3, 116, d(2, 3, 2025), d(20, 4, 2025)).mensagem(),
              S("Lançamento concluído.\nOCORRENCIAS: 1 linha incluída"));
    const QStringList antes = ocorrencias();
    // The leave of code 115 and the one just keyed. The cases below name both, so going on without
    // them would make no sense.
    ASSERT_EQ(antes.size(), 2);
    struct Caso {
        const char *nome;
        int codigo;
        QDate ini, fim;
        const char *texto;
    };
    // Both ends of a leave belong to it, so one starting on 20/04/2025 meets the leave ending that
    // day. A blank end has no limit: from 01/09/2026 it reaches the leave that starts on
    // 15/10/2026.
    const Caso casos[] = {
        {"inside the maternity leave", 116, d(1, 12, 2026), d(5, 12, 2026), "encontra a ocorrência 115 de 15/10/2026 a 12/02/2027"},
        {"open-ended before it", 118, d(1, 9, 2026), QDate(), "encontra a ocorrência 115"},
        {"over the leave keyed above", 111, d(20, 4, 2025), d(21, 4, 2025), "encontra a ocorrência 116 de 02/03/2025"},
        {"a termination reason is no leave", 2, d(1, 6, 2025), d(2, 6, 2025), "não é um afastamento"},
        {"an unknown kind", 199, d(1, 6, 2025), d(2, 6, 2025), "não é um afastamento"},
        {"an end before the start", 116, d(1, 6, 2025), d(2, 5, 2025), "O fim do afastamento (02/05/2025)"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        try {
            LancaAfastamentoOutroSistema(con(), 1, 3, k.codigo, k.ini, k.fim);
            ADD_FAILURE() << "not refused";
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(k.texto))) << e.texto().toStdString();
        }
        EXPECT_EQ(ocorrencias(), antes);
    }
    // Right after the maternity leave, open-ended; then deleted.
    LancaAfastamentoOutroSistema(con(), 1, 3, 118, d(13, 2, 2027), QDate());
    // 13/02/2027 is the day after the other leave ends, so touching without sharing a day is
    // accepted.
    EXPECT_EQ(ocorrencias().size(), 3);
    // The employee, the code and the start date are enough to find the leave; its end is not asked
    // for.
    EXPECT_EQ(ExcluiAfastamentoOutroSistema(con(), 1, 3, 118, d(13, 2, 2027)).mensagem(),
              S("Lançamento concluído.\nOCORRENCIAS: 1 linha excluída"));
    EXPECT_EQ(ocorrencias(), antes);
    // Deleting what is no longer there is refused, not passed over in silence.
    EXPECT_THROW(ExcluiAfastamentoOutroSistema(con(), 1, 3, 118, d(13, 2, 2027)), RecusaLancamento);
}

TEST_F(FeriasConsoleTest, AlteringAReceiptMovesItsItemsWithItsEnjoymentStart)
{
    QList<PeriodoFerias> l = GeraPeriodosFerias(d(1, 4, 2010), d(31, 3, 2011), 2);
    l[0].iniG = d(2, 5, 2011);
    l[1].iniG = d(2, 5, 2012);
    LiberaPeriodosFerias(con(), 1, 6, l);
    // An item has no link to its receipt other than employee, company and enjoyment start. If the
    // start changed in RECFER alone, this row would be left without a receipt.
    con().execute(S("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) VALUES (6, 1, ?, '101', 1000)"), {d(2, 5, 2011)});
    auto itens = [&](const QDate &ini) {
        return con().execute(S("SELECT COUNT(*) FROM RDEFER WHERE MATFUN = 6 AND EMPRESA = 1 AND INIG01 = ?"), {ini}).rows.at(0)[0].toInt();
    };

    // Refused, nothing changed: the start of the other receipt, an enjoyment ending before it
    // starts, a receipt gone.
    PeriodoFerias p{d(1, 4, 2010), d(31, 3, 2011), d(2, 5, 2012), d(31, 5, 2012), 0};
    // The days are 0 in each of these periods because both enjoyment dates are given and the days
    // follow from them.
    PeriodoFerias invertido{d(1, 4, 2010), d(31, 3, 2011), d(10, 6, 2011), d(1, 6, 2011), 0};
    const QStringList antes = recibos(6);
    // The first date is the enjoyment start the receipt has now, which is its key; the period
    // holds the new values. The last case would also clash with the receipt of 02/05/2012, but the
    // missing receipt is reported first.
    for (const auto &[ini, q, texto] : std::initializer_list<std::tuple<QDate, PeriodoFerias, const char *>>{
             {d(2, 5, 2011), p, "Já existe recibo de férias com gozo em 02/05/2012"},
             {d(2, 5, 2011), invertido, "O fim do gozo (01/06/2011) é anterior"},
             {d(3, 3, 2003), p, "O recibo não existe mais"}}) {
        try {
            AlteraReciboFerias(con(), 1, 6, ini, q);
            ADD_FAILURE() << texto;
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(texto))) << e.texto().toStdString();
        }
        EXPECT_EQ(recibos(6), antes);
        // The item must still be under the old start: a refusal after the items had moved would
        // leave the two tables apart.
        EXPECT_EQ(itens(d(2, 5, 2011)), 1);
    }

    // Moved to June with 20 days: the item goes along; the pay month stays as it was paid.
    const PeriodoFerias junho{d(1, 4, 2010), d(31, 3, 2011), d(6, 6, 2011), d(25, 6, 2011), 0};
    EXPECT_EQ(AlteraReciboFerias(con(), 1, 6, d(2, 5, 2011), junho).mensagem(),
              S("Lançamento concluído.\nRDEFER: 1 linha alterada\nRECFER: 1 linha alterada"));
    // Zero under the old start and one under the new shows the item was moved, not copied.
    EXPECT_EQ(itens(d(2, 5, 2011)), 0);
    EXPECT_EQ(itens(d(6, 6, 2011)), 1);
    // 6 to 25 June is 20 days counting both ends. The month remains 052011, set when the receipt
    // was released with its start on 02/05/2011.
    EXPECT_TRUE(recibos(6).contains(S("01/04/2010 31/03/2011 06/06/2011 25/06/2011 20 052011 2"))) << recibos(6).join(u'|').toStdString();

    // Saved again as it is: nothing to do, said so.
    const QStringList depois = recibos(6);
    // The receipt is now looked up by its June start, since the May key no longer exists. Equal
    // dates are answered with a message, not with a `RecusaLancamento`, so the caller needs no
    // special handling.
    EXPECT_EQ(AlteraReciboFerias(con(), 1, 6, d(6, 6, 2011), junho).mensagem(),
              S("Lançamento concluído.\nO recibo de férias do funcionário 6, recibo com gozo em 06/06/2011 (RECFER, empresa 1) já "
                "tem essas datas: nada a fazer."));
    EXPECT_EQ(recibos(6), depois);
    EXPECT_EQ(itens(d(6, 6, 2011)), 1);
}

} // namespace
