// Vacation periods of the console's "Diversos" tab: the run of yearly acquisition periods
// proposed in memory, then written at once as released receipts, or not at all.
#include "tools/PeriodosFerias.h"

#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

QDate d(int dia, int mes, int ano) { return QDate(ano, mes, dia); }

TEST(GeraPeriodosFerias, EachPeriodIsTheTwelveMonthsAfterThePrevious)
{
    struct Caso {
        QDate ini, fim;
        int anos;
        QList<QPair<QDate, QDate>> esperado;
    };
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
        ASSERT_EQ(l.size(), k.esperado.size());
        for (int i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].iniAqu, k.esperado[i].first) << i;
            EXPECT_EQ(l[i].fimAqu, k.esperado[i].second) << i;
            EXPECT_EQ(l[i].dias, 30);
            EXPECT_FALSE(l[i].iniG.isValid());
        }
    }

    // Refused input proposes nothing.
    EXPECT_THROW(GeraPeriodosFerias(d(1, 3, 2016), d(28, 2, 2016), 2), RecusaLancamento);
    EXPECT_THROW(GeraPeriodosFerias(d(1, 3, 2015), d(29, 2, 2016), 0), RecusaLancamento);
    EXPECT_THROW(GeraPeriodosFerias(d(1, 3, 2015), d(29, 2, 2016), 51), RecusaLancamento);
    EXPECT_THROW(GeraPeriodosFerias(QDate(), d(29, 2, 2016), 1), RecusaLancamento);
}

class LiberaFeriasTest : public ::testing::Test {
protected:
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
    static test::TestDatabase *s_db;
};

test::TestDatabase *LiberaFeriasTest::s_db = nullptr;

TEST_F(LiberaFeriasTest, WritesOneReleasedReceiptPerPeriodInOnePass)
{
    QList<PeriodoFerias> l = GeraPeriodosFerias(d(1, 3, 2015), d(29, 2, 2016), 3);
    l[0].iniG = d(10, 1, 2017);  // end from the 30 days
    l[1].iniG = d(1, 6, 2017);
    l[1].fimG = d(20, 6, 2017);  // 20 days typed: the days follow the dates
    l[2].iniG = d(2, 5, 2018);
    l[2].dias = 15;
    const QStringList antes = recibos(2);
    const ResultadoLancamento r = LiberaPeriodosFerias(con(), 1, 2, l);
    EXPECT_EQ(r.mensagem(), S("Lançamento concluído.\nRECFER: 3 linhas incluídas"));
    QStringList esperado = antes;
    esperado << S("01/03/2015 29/02/2016 10/01/2017 08/02/2017 30 012017 2")
             << S("01/03/2016 28/02/2017 01/06/2017 20/06/2017 20 062017 2")
             << S("01/03/2017 28/02/2018 02/05/2018 16/05/2018 15 052018 2");
    esperado.sort();
    QStringList depois = recibos(2);
    depois.sort();
    EXPECT_EQ(depois, esperado);
    // The same employee code in another company is another person.
    EXPECT_TRUE(recibos(2, 2).isEmpty());
}

TEST_F(LiberaFeriasTest, ARefusedPassWritesNoReceipt)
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
    QList<PeriodoFerias> semGozo = base;
    semGozo[1].iniG = QDate();
    QList<PeriodoFerias> invertido = base;
    invertido[1].fimG = d(1, 2, 2021);
    QList<PeriodoFerias> mesmoDia = base;
    mesmoDia[1].iniG = mesmoDia[0].iniG;
    QList<PeriodoFerias> aquisicaoJaPaga = GeraPeriodosFerias(d(1, 2, 2020), d(31, 1, 2021), 2);
    aquisicaoJaPaga[0].iniG = d(1, 4, 2021);
    aquisicaoJaPaga[1].iniG = d(1, 4, 2022);
    QList<PeriodoFerias> seguinte = GeraPeriodosFerias(d(1, 2, 2020), d(31, 1, 2021), 2);
    seguinte[0].iniG = d(1, 4, 2021);
    seguinte[1].iniG = d(1, 3, 2021);  // the day of a receipt of the same pass written first
    const Caso casos[] = {
        {"a period without enjoyment", 4, semGozo, "Defina todos os periodos de gozo\n(funcionário 4, período 2"},
        {"an enjoyment ending before it starts", 4, invertido, "O fim do gozo (01/02/2021)"},
        {"two periods starting the same day", 4, mesmoDia, "Dois períodos começam o gozo em 03/03/2020"},
        {"an acquisition period already received, after a good one", 4,
         QList<PeriodoFerias>{aquisicaoJaPaga[1], base[0]}, "aquisição iniciada em 01/02/2019"},
        {"an enjoyment day already used", 4, QList<PeriodoFerias>{seguinte[1], base[1]}, "Já existe recibo de férias com gozo em 01/03/2021"},
        {"an employee of no such code", 999, base, "Funcionário 999 não cadastrado"},
        {"nothing generated", 4, {}, "Gere os períodos"},
    };
    LiberaPeriodosFerias(con(), 1, 4, {base[1]});
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QStringList antes = recibos(4);
        try {
            LiberaPeriodosFerias(con(), 1, k.matfun, k.l);
            ADD_FAILURE() << "not refused";
        } catch (const RecusaLancamento &e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(k.texto))) << e.texto().toStdString();
        }
        EXPECT_EQ(recibos(4), antes);
    }
}

} // namespace
