// Vacation receipts on real Firebird: the enjoyment periods and the days of right, the
// averages of variable pay of the acquisition period, the receipt's items (salary, one
// third, averages, fixed items, INSS and IRRF on the vacation) exact to the cent, the
// refusals that leave the receipt as it was, the release, and a released receipt
// calculated into its month.
#include "FolhaDoMesFixture.h"

#include "payroll/CalculoFolha.h"
#include "payroll/MediasVariaveis.h"
#include "payroll/PreparaMes.h"
#include "payroll/ReciboFerias.h"
#include "employees/screens/PrintAbono.h"
#include "employees/screens/PrintAvisoFer.h"
#include "employees/screens/PrintFerias.h"
#include "employees/screens/PrintPerdaFerias.h"
#include "payroll/FaltasFerias.h"
#include "payroll/screens/CalcMedias.h"
#include "payroll/screens/PrintMediasRescisao.h"
#include "platform/report/Report.h"
#include "platform/dataset/ClientDataSet.h"

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;
using zuzaz::test::moeda;

namespace {

struct CasoGozo {
    const char *nome;
    QDate inicio;
    int direito;
    QDate fim1;
    int dias1;
    QDate inicio2, fim2;
    int dias2;
    const char *mesPer1, *mesPer2;
    int trabIni, trabFim;
};

void PrintTo(const CasoGozo &c, std::ostream *os)
{
    *os << c.nome;
}

const CasoGozo casosGozo[] = {
    // 10/03 + 30 days: March holds 22 (10..31), April the other 8 (01..08); 9 days of work
    // before it in March, 30 - 8 = 22 after it in April (a 30-day month: nothing added).
    {"cruza o fim do mes", QDate(2026, 3, 10), 30, QDate(2026, 3, 31), 22, QDate(2026, 4, 1), QDate(2026, 4, 8), 8,
     "032026", "042026", 9, 22},
    // 20/06 + 30 days: 11 in June (19 worked before), 19 in July (to 19/07); 30 - 19 = 11,
    // + 1 for July's 31 days.
    {"retorno em mes de 31 dias", QDate(2026, 6, 20), 30, QDate(2026, 6, 30), 11, QDate(2026, 7, 1),
     QDate(2026, 7, 19), 19, "062026", "072026", 19, 12},
    // on the 1st: the whole right in the month, nothing worked.
    {"inicio no dia primeiro", QDate(2026, 4, 1), 30, QDate(2026, 4, 30), 30, QDate(), QDate(), 0, "042026", "", 0,
     0},
    // 20 days of right from 01/12: ends 20/12 (before the month end), 10 days of work.
    {"direito menor que o mes", QDate(2026, 12, 1), 20, QDate(2026, 12, 20), 20, QDate(), QDate(), 0, "122026", "",
     10, 0},
    // February: 19 days (10..28), 11 in March to 11/03; 30 - 11 = 19, + 1 for March.
    {"fevereiro", QDate(2026, 2, 10), 30, QDate(2026, 2, 28), 19, QDate(2026, 3, 1), QDate(2026, 3, 11), 11, "022026",
     "032026", 9, 20},
};

class PeriodosDeGozo : public ::testing::TestWithParam<CasoGozo> {};

TEST_P(PeriodosDeGozo, SplitPerCalendarMonth)
{
    const CasoGozo &c = GetParam();
    const PeriodosGozo p = CalculaPeriodosGozo(c.inicio, c.direito, true);
    EXPECT_EQ(p.fim1, c.fim1);
    EXPECT_EQ(p.dias1, c.dias1);
    EXPECT_EQ(p.inicio2, c.inicio2);
    EXPECT_EQ(p.fim2, c.fim2);
    EXPECT_EQ(p.dias2, c.dias2);
    EXPECT_EQ(p.mesPer1, QString::fromLatin1(c.mesPer1));
    EXPECT_EQ(p.mesPer2, QString::fromLatin1(c.mesPer2));
    EXPECT_EQ(p.diasTrabIni, c.trabIni);
    EXPECT_EQ(p.diasTrabFim, c.trabFim);
}

INSTANTIATE_TEST_SUITE_P(Ferias, PeriodosDeGozo, ::testing::ValuesIn(casosGozo));

TEST(PeriodosDeGozoSemDia31, ReturnMonthOf31DaysAddsNothing)
{
    EXPECT_EQ(CalculaPeriodosGozo(QDate(2026, 6, 20), 30, false).diasTrabFim, 11);
}

TEST(AvisoDeFerias, LogKeyIsYearFirst)
{
    EXPECT_EQ(MesAnoAvisoFerias(QDate(2024, 3, 15)), QStringLiteral("202403"));
}

class ReciboDeFerias : public FolhaDoMes {
public:
    void SetUp() override
    {
        FolhaDoMes::SetUp();
        // the receipt's link is the person's second (SEQCPF 2); her first is in company 2
        empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"), 1, 2);
        empregado(1, QStringLiteral("OUTRA ANA"), QStringLiteral("11111111111"), 2);
        // the one third enters INSS and IRRF; the average of overtime (131) INSS, IRRF, the
        // vacation base and the third
        rubrica("121", "SSSNNNNNN");
        rubrica("131", "SSSNNNNNS");
        rubrica("506", "NNNNNNNNN");
        rubrica("123", "NNNNNNNNN");
        rubrica("142", "NNNNNNNNN");
        rubrica("120", "NNNNNNNNN");
        exec(QStringLiteral("UPDATE TABREMDESC SET UMTERCO = 'S' WHERE CODIGO IN ('101', '131')"));
        exec(QStringLiteral("UPDATE TABREMDESC SET COD_MEDIA = '131' WHERE CODIGO = '110'"));
        parametro("PAGA_UMTER", "S");
    }
    QDate recibo(const QDate &inicio, int direito, const QDate &iniAqu = QDate(2025, 4, 1), int diasAbono = 0)
    {
        const PeriodosGozo p = CalculaPeriodosGozo(inicio, direito, true);
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, INIAQU, FIMAQU, FIMG01, DIAS01, INIG02, "
                            "FIMG02, DIAS02, MESPER1, MESPER2, DIASTRAB_INI, DIASTRAB_FIM, DIASABO, SITREC) "
                            "VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
             {inicio, iniAqu, iniAqu.addDays(364), p.fim1, p.dias1, p.inicio2.isValid() ? QVariant(p.inicio2) : QVariant(),
              p.fim2.isValid() ? QVariant(p.fim2) : QVariant(), p.dias2, p.mesPer1,
              p.mesPer2.isEmpty() ? QVariant() : QVariant(p.mesPer2), p.diasTrabIni, p.diasTrabFim, diasAbono});
        return inicio;
    }
    // The receipt's items as "code v1 v2", by code.
    QStringList itensRecibo(const QDate &inig01)
    {
        QStringList r;
        for (const auto &row : exec(QStringLiteral("SELECT CODRDE, VALOR01, VALOR02, TIPO FROM RDEFER WHERE MATFUN = 1 "
                                                   "AND EMPRESA = 1 AND INIG01 = ? ORDER BY CODRDE"),
                                    {inig01})
                                   .rows)
            r << QStringLiteral("%1 %2 %3%4")
                     .arg(row[0].toString().trimmed(), Currency::fromVariant(row[1])->toBrazilianPlain(4),
                          Currency::fromVariant(row[2])->toBrazilianPlain(4),
                          row[3].toInt() == 1 ? QStringLiteral(" mao") : QString());
        return r;
    }
    QString totais(const QDate &inig01)
    {
        const auto r = exec(QStringLiteral("SELECT LIQU01, LIQU02 FROM RECFER WHERE MATFUN = 1 AND EMPRESA = 1 AND "
                                           "INIG01 = ?"),
                            {inig01});
        return Currency::fromVariant(r.rows[0][0])->toBrazilianPlain(2) + QLatin1Char('/') +
               Currency::fromVariant(r.rows[0][1])->toBrazilianPlain(2);
    }
    bool calcula(const QDate &inig01, const std::vector<ResumoMedia> &medias = {})
    {
        return CalculaReciboFerias(dados->TOLV.connection(), 1, inig01, medias);
    }
    // Overtime (110) paid in the released months: company 1 ten months of 120,00 inside
    // the acquisition period 01/04/2025 .. 31/03/2026, plus rows that must not count.
    void horasExtras()
    {
        for (int i = 0; i < 10; ++i) {
            const QDate ini = QDate(2025, 5, 1).addMonths(i);
            exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR, DATINI, "
                                "DATFIM) VALUES (1, 1, ?, '110', 0, 10, 120, ?, ?)"),
                 {ini.toString(QStringLiteral("MMyyyy")), ini, ini.addMonths(1).addDays(-1)});
        }
        // a 13th-salary run and another company's history
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR, DATINI, "
                            "DATFIM) VALUES (1, 1, '132025', '110', 0, 10, 999, '2025-12-01', '2025-12-31')"));
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR, DATINI, "
                            "DATFIM) VALUES (1, 2, '062025', '110', 0, 10, 777, '2025-06-01', '2025-06-30')"));
    }
    PeriodoMedia periodo()
    {
        return {1, 1, QDate(2025, 4, 1), QDate(2026, 3, 31), FinalidadeMedia::Ferias, QDate(2026, 3, 31)};
    }
};

// INSS of the parameter table (progressive) on 4000,00:
//   1045,00 x 7,5 % = 78,375; 1044,60 x 9 % = 94,014; 1044,80 x 12 % = 125,376;
//   865,60 x 14 % = 121,184; total 418,949 -> 418,95.
// IRRF: base 4000,00 - 418,95 = 3581,05 (band 3: 15 % - 354,80) = 537,1575 - 354,80
//   = 182,3575 -> 182,36. Net 4000,00 - 418,95 - 182,36 = 3398,69.
TEST_F(ReciboDeFerias, ThirtyDaysWithOneThirdInssAndIrrf)
{
    const QDate d = recibo(QDate(2026, 4, 1), 30);
    ASSERT_TRUE(calcula(d)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(itensRecibo(d), (QStringList{"101 3000,0000 0,0000", "121 1000,0000 0,0000", "502 182,3600 0,0000",
                                           "506 418,9500 0,0000"}));
    EXPECT_EQ(totais(d), QStringLiteral("3398,69/0,00"));
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SALMES FROM RECFER WHERE MATFUN = 1 AND EMPRESA = 1"))),
              moeda("3000"));
    // calculating again rebuilds the same items
    ASSERT_TRUE(calcula(d));
    EXPECT_EQ(totais(d), QStringLiteral("3398,69/0,00"));
}

// 10/03 + 30 days: 22 days in March, 8 in April.
//   101: 3000 / 30 x 8 = 800,00 in April, 2200,00 in March.
//   121: 1000,00 x 8 / 30 = 266,6667 -> 266,67 in April, 733,33 in March.
//   506: the same INSS 418,95 split: 418,95 x 8 / 30 = 111,72 in April, 307,23 in March.
//   502: (2200 + 733,33 - 307,23) + (800 + 266,67) - 111,72 = 3581,05 -> 182,36, as above.
TEST_F(ReciboDeFerias, SplitAcrossTwoMonths)
{
    const QDate d = recibo(QDate(2026, 3, 10), 30);
    ASSERT_TRUE(calcula(d)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(itensRecibo(d), (QStringList{"101 2200,0000 800,0000", "121 733,3300 266,6700", "502 182,3600 0,0000",
                                           "506 307,2300 111,7200"}));
    // March: 2933,33 - 307,23 - 182,36 = 2443,74; April: 1066,67 - 111,72 = 954,95
    EXPECT_EQ(totais(d), QStringLiteral("2443,74/954,95"));
}

// Averages: ten months of 120,00 of overtime = 1200,00 / 12 = 100,00 paid as 131 (the
// 13th-salary run and company 2 left out).
//   third: (3000 + 100) / 3 = 1033,3333 -> 1033,33; INSS base 4133,33:
//   78,375 + 94,014 + 125,376 + (4133,33 - 3134,40) x 14 % = 139,8502 -> 437,6152 -> 437,62
//   IRRF: 4133,33 - 437,62 = 3695,71 x 15 % = 554,3565 - 354,80 = 199,5565 -> 199,56.
TEST_F(ReciboDeFerias, AveragesOfTenMonthsOfOvertimeDividedByTwelve)
{
    horasExtras();
    // a termination's averages of the same period must not count
    exec(QStringLiteral("INSERT INTO MEDIAS (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, DATAINI, DATAFIM, PAGAR, "
                        "MEDIA_PARA) VALUES (1, 1, '202506', '110', 5000, '2025-04-01', '2026-03-31', 'V', '0')"));
    db::Connection &c = dados->TOLV.connection();
    EXPECT_EQ(ApuraMedias(c, periodo()), 10);
    const auto resumo = ResumoMedias(c, periodo());
    ASSERT_EQ(resumo.size(), 1u);
    EXPECT_EQ(resumo[0].meses, 10);
    EXPECT_EQ(resumo[0].pagar, QStringLiteral("V"));
    EXPECT_EQ(resumo[0].media(), moeda("100"));
    EXPECT_EQ(resumo[0].mediaQt(), moeda("8.3333"));

    const QDate d = recibo(QDate(2026, 4, 1), 30);
    ASSERT_TRUE(calcula(d, resumo)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(itensRecibo(d), (QStringList{"101 3000,0000 0,0000", "121 1033,3300 0,0000", "131 100,0000 0,0000",
                                           "502 199,5600 0,0000", "506 437,6200 0,0000"}));
}

TEST_F(ReciboDeFerias, ExcludedMonthLeavesTheAverageAndRecalculationRestoresIt)
{
    horasExtras();
    db::Connection &c = dados->TOLV.connection();
    ApuraMedias(c, periodo());
    const int codigo = valor(QStringLiteral("SELECT MIN(CODIGO) FROM MEDIAS WHERE MEDIA_PARA = '1'")).toInt();
    ExcluiMesMedia(c, 1, codigo);
    // 9 months: 1080,00 / 12 = 90,00
    EXPECT_EQ(ResumoMedias(c, periodo()).at(0).media(), moeda("90"));
    EXPECT_EQ(RecalculaMedias(c, periodo()), 10);
    EXPECT_EQ(ResumoMedias(c, periodo()).at(0).media(), moeda("100"));
}

TEST_F(ReciboDeFerias, CashAllowanceAndFixedItemShares)
{
    // a fixed earning of 300,00 paid proportionally, one paid whole, one not on vacation
    rubrica("160", "NNNNNNNNN");
    rubrica("161", "NNNNNNNNN");
    rubrica("162", "NNNNNNNNN");
    for (const auto &[codigo, pagfer] : {std::pair{"160", "P"}, std::pair{"161", "T"}, std::pair{"162", "N"}})
        exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, OCORRE, NUMVEZ, PAGFER) "
                            "VALUES (1, 1, ?, 'V', 300, 99, 0, ?)"),
             {QString::fromLatin1(codigo), QString::fromLatin1(pagfer)});
    exec(QStringLiteral("UPDATE TABREMDESC SET FERIAS = 'S' WHERE CODIGO = '101'"));
    const QDate d = recibo(QDate(2026, 3, 10), 30, QDate(2025, 4, 1), 10);
    ASSERT_TRUE(calcula(d)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const QStringList i = itensRecibo(d);
    // 160: 300 / 30 x 8 = 80,00 in April, 220,00 in March; 161 whole in March; 162 none
    EXPECT_TRUE(i.contains(QStringLiteral("160 220,0000 80,0000"))) << i.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(i.contains(QStringLiteral("161 300,0000 0,0000"))) << i.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(i.join(QLatin1Char('|')).contains(QStringLiteral("162 ")));
    // cash allowance: vacation base 2200 + 800 = 3000 / 30 days = 100,00 a day x 10 = 1000,00;
    // its third 333,3333 -> 333,33
    EXPECT_TRUE(i.contains(QStringLiteral("123 1000,0000 0,0000"))) << i.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(i.contains(QStringLiteral("142 333,3300 0,0000"))) << i.join(QLatin1Char('|')).toStdString();
}

TEST_F(ReciboDeFerias, HandItemOfACalculatedCodeRefusesTheWholeCalculation)
{
    const QDate d = recibo(QDate(2026, 4, 1), 30);
    ASSERT_TRUE(calcula(d));
    // the clerk replaces the calculated third by one typed by hand
    exec(QStringLiteral("DELETE FROM RDEFER WHERE MATFUN = 1 AND CODRDE = '121'"));
    exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, TIPO, VALOR01) "
                        "VALUES (1, 1, '2026-04-01', '121', 1, 50)"));
    const QStringList antes = itensRecibo(d);
    const QString totaisAntes = totais(d);
    EXPECT_FALSE(calcula(d));
    EXPECT_EQ(prompter->messages(),
              QStringList{"Código - 121  ITEM 121 Já Lançado Corrija\nFuncionário: 1 - ANA"});
    // nothing half written: the items calculated before are all there, as they were
    EXPECT_EQ(itensRecibo(d), antes);
    EXPECT_TRUE(antes.contains(QStringLiteral("121 50,0000 0,0000 mao"))) << antes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(totais(d), totaisAntes);
}

TEST_F(ReciboDeFerias, MissingAveragesCodeIsFoundBeforeAnythingIsWritten)
{
    const QDate d = recibo(QDate(2026, 4, 1), 30);
    ASSERT_TRUE(calcula(d));
    const QStringList antes = itensRecibo(d);
    ResumoMedia semCodigo{QStringLiteral("125"), QStringLiteral("V"), 10, moeda("20"), moeda("600")};
    rubrica("125", "SSSNNNNNS");
    EXPECT_FALSE(calcula(d, {semCodigo}));
    EXPECT_EQ(prompter->messages(),
              QStringList{"Defina o Código para pagamento de medias do Código - 125\nFuncionário: 1 - ANA"});
    EXPECT_EQ(itensRecibo(d), antes);
}

TEST_F(ReciboDeFerias, ReleasedReceiptIsNotCalculatedAgainAndReleasedOnce)
{
    const QDate d = recibo(QDate(2026, 4, 1), 30);
    ASSERT_TRUE(calcula(d));
    db::Connection &c = dados->TOLV.connection();
    prompter->answerConfirm(false);
    EXPECT_FALSE(LiberaReciboFerias(c, 1, d));
    EXPECT_EQ(valor(QStringLiteral("SELECT SITREC FROM RECFER WHERE MATFUN = 1")).toInt(), 0);

    prompter->answerConfirm(true);
    EXPECT_TRUE(LiberaReciboFerias(c, 1, d));
    EXPECT_EQ(valor(QStringLiteral("SELECT SITREC FROM RECFER WHERE MATFUN = 1")).toInt(), 2);
    // due date: end of the acquisition period 31/03/2026 + 365 days
    EXPECT_EQ(valor(QStringLiteral("SELECT VENCFER FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 1")).toDate(),
              QDate(2027, 3, 31));
    EXPECT_TRUE(valor(QStringLiteral("SELECT VENCFER FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 2")).isNull());

    EXPECT_FALSE(LiberaReciboFerias(c, 1, d));
    EXPECT_FALSE(calcula(d));
    EXPECT_EQ(prompter->messages().mid(prompter->messages().size() - 2),
              (QStringList{"Recibo já foi liberado", "Férias liberada impossivel Calcular\nFuncionário: 1 - ANA"}));
}

TEST_F(ReciboDeFerias, SecondReceiptInAMonthAndDeleteRules)
{
    db::Connection &c = dados->TOLV.connection();
    const QDate d = recibo(QDate(2026, 4, 1), 30);
    ASSERT_TRUE(calcula(d));
    EXPECT_EQ(RecusaInicioFerias(c, 1, QDate(2026, 4, 20), QDate()),
              QStringLiteral("Já existe férias lançada neste período refaça"));
    // the receipt itself, changed within its month, is not a second one
    EXPECT_TRUE(RecusaInicioFerias(c, 1, QDate(2026, 4, 5), d).isEmpty());
    EXPECT_TRUE(RecusaInicioFerias(c, 1, QDate(2026, 5, 1), QDate()).isEmpty());

    EXPECT_EQ(RecusaExclusaoFerias(QStringLiteral("042026"), 2, QStringLiteral("032026")),
              QStringLiteral("Férias não é do mês em calculos"));
    EXPECT_TRUE(RecusaExclusaoFerias(QStringLiteral("042026"), 0, QStringLiteral("032026")).isEmpty());
    EXPECT_TRUE(RecusaExclusaoFerias(QStringLiteral("032026"), 2, QStringLiteral("032026")).isEmpty());

    ExcluiReciboFerias(c, 1, d);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RECFER WHERE MATFUN = 1")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEFER WHERE MATFUN = 1")).toInt(), 0);
}

TEST_F(ReciboDeFerias, DaysOfRightByAbsences)
{
    db::Connection &c = dados->TOLV.connection();
    const std::pair<int, int> casos[] = {{0, 30}, {5, 30}, {6, 24}, {14, 24}, {15, 18}, {23, 18},
                                         {24, 12}, {32, 12}, {33, 0}};
    for (const auto &[faltas, dias] : casos)
        EXPECT_EQ(DiasDeDireito(c, faltas), dias) << faltas;
}

// A receipt of March released, then the month calculated: its items are paid in the
// month (101 of the vacation as 133, the receipt's INSS as 501), the 13th-salary advance
// asked for the month beside them.
TEST_F(ReciboDeFerias, ReleasedReceiptIsCalculatedIntoTheMonth)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET PAGDEC = 'M' WHERE CODIGO = 1 AND EMP = 1"));
    const QDate d = recibo(QDate(2026, 3, 1), 30);
    ASSERT_TRUE(calcula(d));
    prompter->answerConfirm(true);
    ASSERT_TRUE(LiberaReciboFerias(dados->TOLV.connection(), 1, d));
    PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
    abreLista();
    ASSERT_TRUE(vaiPara(1));
    CalculoFolha run(*dados, *calc);
    ASSERT_TRUE(run.CalculaUm()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const QStringList i = itens(1);
    const QString todos = i.join(QLatin1Char('|'));
    // 01/03 + 30 days: 30 days enjoyed, the 31st worked; the vacation's 3000,00 + 1000,00
    // third: 133 4000,00, 121 1000,00, INSS of the receipt 418,95, its IRRF 182,36
    EXPECT_TRUE(i.contains(QStringLiteral("121 k1 t0 1000,00"))) << todos.toStdString();
    EXPECT_TRUE(i.contains(QStringLiteral("501 k1 t0 418,95"))) << todos.toStdString();
    EXPECT_TRUE(i.contains(QStringLiteral("502 k1 t0 182,36"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("133 k1 t0"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("109 k8 t0"))) << todos.toStdString();
}

// The receipt's INSS takes the person's other links of the month of departure into
// account as the month's calculation does (30 days from 01/04/2026, base 4000,00, alone
// 418,95):
//  - her first link (the same CPF in this database) with a calculated header of April
//    (released, or calculating with its items) withheld 300,00 on no base: 418,95 - 300,00
//    = 118,95; 500,00: nothing left to withhold;
//  - a header never calculated (STATUS 0 and no item) or of another month does not count;
//  - a link elsewhere (FUNCIONARIOS_VINC) covering 01/04 that withheld 200,00 on 2000,00:
//    the tiers on 6000,00 = 78,375 + 94,014 + 125,376 + 2865,60 x 14 % (401,184) = 698,949,
//    less 200,00 = 498,949 -> 498,95; one that ended in March does not count.
struct CasoVinculoINSS {
    const char *nome;
    std::vector<const char *> sql;
    const char *inss;  // the receipt's 506, "" when none is written
};

void PrintTo(const CasoVinculoINSS &c, std::ostream *os)
{
    *os << c.nome;
}

const char *const outroCabecalho =
    "INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 2, '042026', 1)";

const CasoVinculoINSS casosVinculo[] = {
    {"Sozinho", {}, "418,9500"},
    {"OutroVinculoRetem300",
     {outroCabecalho, "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                      "VALUES (1, 2, '042026', '501', 0, 0, 300)"},
     "118,9500"},
    {"OutroVinculoJaRetemTudo",
     {outroCabecalho, "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                      "VALUES (1, 2, '042026', '501', 0, 0, 500)"},
     ""},
    {"OutroVinculoNaoCalculado", {"INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 2, '042026', 0)"},
     "418,9500"},
    {"OutroVinculoEmCalculo",
     {"INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 2, '042026', 0)",
      "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
      "VALUES (1, 2, '042026', '501', 0, 0, 300)"},
     "118,9500"},
    {"OutroVinculoDeOutroMes",
     {"INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 2, '032026', 1)",
      "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
      "VALUES (1, 2, '032026', '501', 0, 0, 300)"},
     "418,9500"},
    {"VinculoExterno",
     {"INSERT INTO FUNCIONARIOS_VINC (CODIGO, MATFUN, TIPOINSC, CNPJ, NOME, DATA_INI, DATA_FIM, ES1200_24, INSSDESC) "
      "VALUES (1, 1, '1', '33333333000191', 'OUTRA LOJA', '2026-01-01', '2026-12-31', 2000, 200)"},
     "498,9500"},
    {"VinculoExternoEncerrado",
     {"INSERT INTO FUNCIONARIOS_VINC (CODIGO, MATFUN, TIPOINSC, CNPJ, NOME, DATA_INI, DATA_FIM, ES1200_24, INSSDESC) "
      "VALUES (1, 1, '1', '33333333000191', 'OUTRA LOJA', '2026-01-01', '2026-03-31', 2000, 200)"},
     "418,9500"},
};

class ReciboDeFeriasVinculos : public ReciboDeFerias, public ::testing::WithParamInterface<CasoVinculoINSS> {};

TEST_P(ReciboDeFeriasVinculos, InssLessWhatOtherLinksWithheld)
{
    for (const char *sql : GetParam().sql)
        exec(QString::fromLatin1(sql));
    const QDate d = recibo(QDate(2026, 4, 1), 30);
    ASSERT_TRUE(calcula(d)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const QStringList i = itensRecibo(d);
    const QString esperado = QString::fromLatin1(GetParam().inss);
    if (esperado.isEmpty())
        EXPECT_FALSE(i.join(QLatin1Char('|')).contains(QStringLiteral("506 "))) << i.join(QLatin1Char('|')).toStdString();
    else
        EXPECT_TRUE(i.contains(QStringLiteral("506 ") + esperado + QStringLiteral(" 0,0000")))
            << i.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ferias, ReciboDeFeriasVinculos, ::testing::ValuesIn(casosVinculo),
                         [](const auto &info) { return std::string(info.param.nome); });

// With 118,95 of INSS the income tax falls in the fourth band:
//   4000,00 - 118,95 = 3881,05 x 22,5 % = 873,23625 - 636,13 = 237,10625 -> 237,11.
TEST_F(ReciboDeFerias, IncomeTaxOnTheInssLeftAfterTheOtherLink)
{
    exec(QString::fromLatin1(outroCabecalho));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (1, 2, '042026', '501', 0, 0, 300)"));
    const QDate d = recibo(QDate(2026, 4, 1), 30);
    ASSERT_TRUE(calcula(d)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(itensRecibo(d), (QStringList{"101 3000,0000 0,0000", "121 1000,0000 0,0000", "502 237,1100 0,0000",
                                           "506 118,9500 0,0000"}));
}

// A vacation receipt of one link while the other is paid in the month, on the 2026 table
// (INSS 7,5 % to 1.621,00, 9 % to 2.902,84, 12 % to 4.354,27, 14 % to 8.475,55, ceiling
// 988,09; IRRF 27,5 % - 908,73 above 4.664,68 and the reduction of Lei 15.270/2025, no
// simplified discount). The receipt: 30 days from 01/04/2026 on a salary of 4.000,00 with
// its third, base 5.333,33; alone INSS 548,1806 -> 548,18.
//  - her first link's April calculated, 6.000,00 withholding 641,51: the month's INSS of
//    both is the ceiling 988,09 (Lei 8.212/1991 art. 28 I and §5º), the receipt 346,58;
//  - her first link not calculated yet: the receipt alone 548,18 (the link's payroll of
//    April gives back what it withheld beyond her due once the month is whole);
//  - the receipt of her first link, the second's April calculated: the receipt alone
//    548,18, and the second's April is marked to be calculated again;
//  - her first link alone at the ceiling (9.000,00, 988,09): nothing.
// The income tax stays the receipt's own (RIR/2018 art. 682): its taxable income less its
// INSS, whatever the other link earns: 4.986,75 x 27,5 % = 1.371,3562 - 908,73 = 462,6262,
// reduced by 978,62 - 5.333,33 x 13,3145 % (710,1062) = 268,5138: 194,11; on 4.785,15:
// 1.315,9162 - 908,73 - 268,5138 = 138,67; on 5.333,33: 1.466,6658 - 908,73 - 268,5138 =
// 289,42.
TEST_F(ReciboDeFerias, ReceiptBesideTheOtherLinksMonthWithholdsTheSumsInss)
{
    tabela2026();
    exec(QStringLiteral("UPDATE TABPARAMETROS SET DESCSIMPIRRF = 0"));
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 4000 WHERE EMPRESA = 1"));
    struct Caso {
        const char *nome;
        int seqReceita;        // the receipt's link's SEQCPF (the other link has the other)
        const char *outro;     // the other link's April: salary and INSS withheld, nullptr for none
        const char *inss, *irrf;
        const char *marcaOutro;
    } casos[] = {
        {"o primeiro vínculo calculado", 2, "6000;641.51", "346,58", "194,11", "-"},
        {"o primeiro vínculo ainda não calculado", 2, nullptr, "548,18", "138,67", ""},
        {"o recibo do primeiro vínculo, o segundo calculado", 1, "6000;346.58", "548,18", "138,67", "S"},
        {"o primeiro vínculo sozinho no teto", 2, "9000;988.09", "0,00", "289,42", "-"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        exec(QStringLiteral("DELETE FROM RDEMES"));
        exec(QStringLiteral("DELETE FROM FOLMES"));
        exec(QStringLiteral("DELETE FROM RDEFER"));
        exec(QStringLiteral("DELETE FROM RECFER"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET SEQCPF = ? WHERE CODIGO = 1 AND EMP = 1"), {k.seqReceita});
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET SEQCPF = ? WHERE CODIGO = 1 AND EMP = 2"), {3 - k.seqReceita});
        if (k.outro) {
            const QStringList v = QString::fromLatin1(k.outro).split(QLatin1Char(';'));
            exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 2, '042026', 0)"));
            exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCINSS, "
                                "INCIRRF) VALUES (1, 2, '042026', '101', 0, 0, ?, 'S', 'S')"),
                 {QVariant::fromValue(*Currency::parse(v[0]))});
            exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                                "VALUES (1, 2, '042026', '501', 0, 0, ?)"),
                 {QVariant::fromValue(*Currency::parse(v[1]))});
        }
        prompter->clear();
        const QDate d = recibo(QDate(2026, 4, 1), 30);
        ASSERT_TRUE(calcula(d)) << prompter->messages().join(QLatin1Char('|')).toStdString();
        auto item = [&](const char *codigo) {
            return Currency::fromVariant(valor(QStringLiteral("SELECT SUM(VALOR01 + VALOR02) FROM RDEFER WHERE "
                                                              "MATFUN = 1 AND EMPRESA = 1 AND CODRDE = ?"),
                                               {QString::fromLatin1(codigo)}))
                .value_or(Currency())
                .toBrazilianPlain(2);
        };
        EXPECT_EQ(item("506"), QString::fromLatin1(k.inss));
        EXPECT_EQ(item("502"), QString::fromLatin1(k.irrf));
        EXPECT_GE(Currency::fromVariant(valor(QStringLiteral("SELECT LIQU01 + LIQU02 FROM RECFER WHERE MATFUN = 1 "
                                                             "AND EMPRESA = 1")))
                      .value_or(Currency()),
                  Currency());
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(IMPOSTOS_PENDENTES, '-') FROM FOLMES WHERE MATFUN = 1 AND "
                                       "EMPRESA = 2"))
                      .toString()
                      .trimmed(),
                  QString::fromLatin1(k.marcaOutro));
        const bool avisou = prompter->messages().join(QLatin1Char('|')).contains(
            QStringLiteral("O INSS do mês de 1 - OUTRA ANA (empresa 2) depende destas férias do mesmo CPF"));
        EXPECT_EQ(avisou, QString::fromLatin1(k.marcaOutro) == QLatin1String("S"));
    }
}

// A formula fixed item is valued on its components, not on nothing: 10 % of the salary
// (3000,00) plus the fixed item 160 (300,00) = 330,00; paid proportionally, 8 of the 30
// days fall in April: 330 / 30 x 8 = 88,00 there, 242,00 in March. A formula whose
// components he does not hold at all (180: only 999) is worth nothing and not written.
TEST_F(ReciboDeFerias, FormulaFixedItemOnItsComponents)
{
    rubrica("160", "NNNNNNNNN");
    rubrica("170", "NNNNNNNNN");
    rubrica("180", "NNNNNNNNN");
    exec(QStringLiteral("INSERT INTO RDEFIXAS (CODIGO, MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, OCORRE, NUMVEZ, PAGFER) "
                        "VALUES (1, 1, 1, '160', 'V', 300, 99, 0, 'T')"));
    exec(QStringLiteral("INSERT INTO RDEFIXAS (CODIGO, MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, OCORRE, NUMVEZ, "
                        "PAGFER) VALUES (2, 1, 1, '170', 'P', 'D', 10, 99, 0, 'P')"));
    exec(QStringLiteral("INSERT INTO RDEFIXAS (CODIGO, MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, OCORRE, NUMVEZ, "
                        "PAGFER) VALUES (3, 1, 1, '180', 'P', 'D', 10, 99, 0, 'P')"));
    for (const char *par : {"170101", "170160", "180999"})
        exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO, VLCOD) VALUES (?, ?, 7777)"),
             {QString::fromLatin1(par).left(3), QString::fromLatin1(par).mid(3)});
    const QDate d = recibo(QDate(2026, 3, 10), 30);
    ASSERT_TRUE(calcula(d)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const QStringList i = itensRecibo(d);
    EXPECT_TRUE(i.contains(QStringLiteral("170 242,0000 88,0000"))) << i.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(i.contains(QStringLiteral("160 300,0000 0,0000"))) << i.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(i.join(QLatin1Char('|')).contains(QStringLiteral("180 "))) << i.join(QLatin1Char('|')).toStdString();
}

// Length of service, 5 % split like the salary (10/03: 22 days in March, 8 in April):
//   on the salary (kind 1): 150,00 for the 30 days; 150 x 8 / 30 = 40,00 in April, 110,00 in March;
//   on the minimum wage 1412,00 (kind 0): 70,60; 1412 x 5 % x 8 / 30 = 18,8267 -> 18,83; 51,77;
//   on the formula of "105" over the receipt's items (kind 2: 101 = 3000,00): as kind 1;
//   a formula with no item of the receipt: nothing.
TEST_F(ReciboDeFerias, LengthOfServiceSplitLikeTheSalary)
{
    struct Caso {
        int inc;
        const char *componente;
        const char *item;
    };
    const Caso casos[] = {{1, nullptr, "105 110,0000 40,0000"},
                          {0, nullptr, "105 51,7700 18,8300"},
                          {2, "101", "105 110,0000 40,0000"},
                          {2, "999", nullptr}};
    for (const Caso &caso : casos) {
        exec(QStringLiteral("DELETE FROM FORMULAS_COD"));
        if (caso.componente)
            exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO) VALUES ('105', ?)"),
                 {QString::fromLatin1(caso.componente)});
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET TEMPOSER = 5, INCTEMPOSER = ? WHERE CODIGO = 1 AND EMP = 1"),
             {caso.inc});
        exec(QStringLiteral("DELETE FROM RDEFER"));
        exec(QStringLiteral("DELETE FROM RECFER"));
        const QDate d = recibo(QDate(2026, 3, 10), 30);
        ASSERT_TRUE(calcula(d)) << prompter->messages().join(QLatin1Char('|')).toStdString();
        const QStringList i = itensRecibo(d);
        if (caso.item)
            EXPECT_TRUE(i.contains(QString::fromLatin1(caso.item))) << caso.inc << " " << i.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_FALSE(i.join(QLatin1Char('|')).contains(QStringLiteral("105 "))) << i.join(QLatin1Char('|')).toStdString();
    }
}

// Items typed by hand: split by the days of each period when the vacation crosses a
// month, refused before anything is written when they would clash.
TEST_F(ReciboDeFerias, HandItemsSplitAndRefusals)
{
    db::Connection &c = dados->TOLV.connection();
    const QDate cruza = recibo(QDate(2026, 3, 10), 30);  // 22 + 8 days
    struct Caso {
        const char *codigo;
        const char *valor;
        const char *recusa;  // "" when written
    };
    const Caso casos[] = {
        {"150", "100", ""},
        {"150", "50", "Código - 150  ITEM 150 Já Lançado Corrija"},
        {"101", "10", ""},  // a code the calculation writes is accepted here; the calculation refuses it
        {"777", "10", "Código - 777 não cadastrado na tabela de Remunerações e Descontos"},
        {"121", "0", "Informe o valor do código 121"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(GravaItemManualFerias(c, 1, cruza, QString::fromLatin1(caso.codigo), moeda("1"),
                                        moeda(caso.valor)),
                  QString::fromUtf8(caso.recusa))
            << caso.codigo << " " << caso.valor;
    // 100 / 30 x 22 = 73,3333 -> 73,33 in March, 26,67 in April
    EXPECT_EQ(itensRecibo(cruza), (QStringList{"101 7,3300 2,6700 mao", "150 73,3300 26,6700 mao"}));
    EXPECT_FALSE(calcula(cruza));
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Código - 101  ITEM 101 Já Lançado Corrija\nFuncionário: 1 - ANA"));
    EXPECT_EQ(itensRecibo(cruza), (QStringList{"101 7,3300 2,6700 mao", "150 73,3300 26,6700 mao"}));

    // a vacation inside one month keeps the whole value in the first period
    const QDate abril = recibo(QDate(2026, 5, 1), 30);
    EXPECT_EQ(GravaItemManualFerias(c, 1, abril, QStringLiteral("150"), moeda("1"), moeda("100")), QString());
    EXPECT_EQ(itensRecibo(abril), QStringList{"150 100,0000 0,0000 mao"});
    // the hand item enters the recalculated receipt with its incidences: INSS base 4000 + 100
    ASSERT_TRUE(calcula(abril)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itensRecibo(abril).contains(QStringLiteral("150 100,0000 0,0000 mao")));

    // a released receipt takes no more items, and its items are not deleted
    prompter->answerConfirm(true);
    ASSERT_TRUE(LiberaReciboFerias(c, 1, abril));
    EXPECT_EQ(GravaItemManualFerias(c, 1, abril, QStringLiteral("130"), moeda("1"), moeda("10")),
              QStringLiteral("Recibo já foi liberado"));
    EXPECT_EQ(RecusaExclusaoItemFerias(1, 2), QStringLiteral("Valor calculado não exclui"));
    EXPECT_EQ(RecusaExclusaoItemFerias(0, 0), QStringLiteral("Valor calculado não exclui"));
    EXPECT_EQ(RecusaExclusaoItemFerias(1, 0), QString());
}

// "Ajustar Esocial": the receipt's first-period items become the vacation items of the
// month's history, once however often it runs; a month without history is refused.
TEST_F(ReciboDeFerias, AdjustForESocialCopiesTheReceiptIntoTheMonthsHistoryOnce)
{
    db::Connection &c = dados->TOLV.connection();
    const QDate d = recibo(QDate(2026, 3, 10), 30);
    ASSERT_TRUE(calcula(d));
    EXPECT_EQ(AjustaEsocialFerias(c, 1, d),
              QStringLiteral("Folha de 03/2026 não liberada para este funcionário: não há histórico para ajustar"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, DATINI, DATFIM) "
                        "VALUES (1, 1, '032026', '001001001', '2026-03-01', '2026-03-31')"));
    // the month's own salary item stays; another company's history is not touched
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                        "VALUES (1, 1, '032026', '101', 0, 300)"));
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                        "VALUES (1, 2, '032026', '133', 1, 999)"));
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(AjustaEsocialFerias(c, 1, d), QString());
    QStringList h;
    for (const auto &row : exec(QStringLiteral("SELECT EMPRESA, CODRDE, TIPORDE, VALOR, VALREM, VALDES, INCINSS, "
                                               "INCFGTS, INCIRRF, CODSET, DATFIM FROM RDEGERAL WHERE MATFUN = 1 "
                                               "ORDER BY EMPRESA, TIPORDE, CODRDE"))
                               .rows)
        h << QStringLiteral("%1 %2 %3 %4 %5 %6 %7%8%9 %10 %11")
                 .arg(row[0].toString(), row[1].toString().trimmed(), row[2].toString(),
                      Currency::fromVariant(row[3])->toBrazilianPlain(2), Currency::fromVariant(row[4])->toBrazilianPlain(2),
                      Currency::fromVariant(row[5])->toBrazilianPlain(2), row[6].toString(), row[7].toString(),
                      row[8].toString(), row[9].toString().trimmed(), row[10].toDate().toString(Qt::ISODate));
    EXPECT_EQ(h, (QStringList{"1 101 0 300,00 300,00 0,00 NNN  ",
                              "1 101 1 2200,00 2200,00 0,00 SSS 001001001 2026-03-31",
                              "1 121 1 733,33 733,33 0,00 SSS 001001001 2026-03-31",
                              "1 502 1 182,36 0,00 182,36 NNN 001001001 2026-03-31",
                              "1 506 1 307,23 0,00 307,23 NNN 001001001 2026-03-31",
                              "2 133 1 999,00 999,00 0,00 NNN  "}))
        << h.join(QLatin1Char('|')).toStdString();
}

// The averages screen on the same history: "Calcular" offered on an empty period, the
// summary 1200,00 / 12 after it, a month left out with "Excluir" leaves 1080,00 / 12, and
// "Recalcular" (confirmed) restores it; a period with nothing to average closes cancelled.
TEST_F(ReciboDeFerias, AveragesScreenCalculatesExcludesAndRecalculates)
{
    horasExtras();
    TFR_CalcMedias tela(dados->TOLV.connection());
    tela.prepara(periodo(), false);
    EXPECT_FALSE(tela.BTCalcular->isHidden());
    EXPECT_TRUE(tela.BTRecalcular->isHidden());
    tela.BTCalcularClick();
    EXPECT_EQ(tela.Medias_CDS->recordCount(), 10);
    auto media = [&] { return tela.CDS_ResMedia->fieldByName(QStringLiteral("MEDIA")).asCurrency(); };
    ASSERT_EQ(tela.CDS_ResMedia->recordCount(), 1);
    EXPECT_EQ(media(), moeda("100"));
    EXPECT_EQ(tela.CDS_ResMedia->fieldByName(QStringLiteral("PAGAR")).displayText(), QStringLiteral("Vencidas"));
    EXPECT_TRUE(tela.BTCalcular->isHidden());
    tela.BTExcluirClick();
    EXPECT_EQ(media(), moeda("90"));
    prompter->answerConfirm(true);
    tela.BTRecalcularClick();
    EXPECT_EQ(media(), moeda("100"));

    PeriodoMedia vazio = periodo();
    vazio.inicio = QDate(2020, 1, 1);
    vazio.fim = QDate(2020, 12, 31);
    TFR_CalcMedias outra(dados->TOLV.connection());
    outra.prepara(vazio, true);
    EXPECT_TRUE(outra.PermCalc->isHidden());
    bool fechou = false;
    QObject::connect(&outra, &QDialog::rejected, [&] { fechou = true; });
    outra.BTCalcularClick();
    EXPECT_TRUE(fechou);
    EXPECT_EQ(outra.Medias_CDS->recordCount(), 0);
}

// The notice and receipt printed: the items by period with the two totals, the day of
// return after the second period, the net in figures and words, the notice dated 30 days
// before the start and the receipt 2 days before it. With ZUZAZ_RELATORIOS_PDF set to a
// folder the page is written there as recibo_ferias.pdf to look at.
TEST_F(ReciboDeFerias, NoticeAndReceiptPrinted)
{
    exec(QStringLiteral("UPDATE EMPRESA SET RSOCIAL = 'COMERCIO MODELO LTDA', CIDADE = 'SALVADOR', UF = 'BA' "
                        "WHERE CODIGO = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CTPS = '1234567', SERIE = '0012', BCOSAL = '001', AGESAL = '1234', "
                        "CTASAL = '998877', DIGCTA = '5' WHERE CODIGO = 1 AND EMP = 1"));
    const QDate d = recibo(QDate(2026, 3, 10), 30);
    ASSERT_TRUE(calcula(d));
    TFR_PrintFerias impressao(dados->TOLV.connection());
    ASSERT_TRUE(impressao.abre(1, d));
    EXPECT_FALSE(impressao.abre(1, QDate(2026, 7, 1)));
    ASSERT_TRUE(impressao.abre(1, d));
    impressao.RLReport1->setPrintMoment(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    const report::PreparedReport p = impressao.RLReport1->prepare();
    ASSERT_EQ(p.pageCount(), 1);
    const QString t = p.pageTexts(1).join(QLatin1Char('|'));
    for (const char *esperado :
         {"AVISO E RECIBO DE FÉRIAS", "COMERCIO MODELO LTDA", "ANA", "Banco.. 001 Agência.: 1234 Conta.: 998877-5",
          "101|ITEM 101|2.200,00|800,00|3.000,00", "500|TOTAL DE REMUNERAÇÕES|2.933,33|1.066,67|4.000,00",
          "998|TOTAL DE DESCONTOS|489,59|111,72|601,31", "09/04/2026", "2.443,74|954,95|3.398,69",
          "ficando a sua disposição a importância de R$ 3.398,69", "SALVADOR-BA, 08/02/2026",
          "Recebí de COMERCIO MODELO LTDA R$ 3.398,69", "SALVADOR-BA, 08/03/2026"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << p.dump().toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Tres Mil, Trezentos e Noventa e Oito Reais, e Sessenta e Nove Centavos.")), 2)
        << p.dump().toStdString();
    const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
    if (!pasta.isEmpty())
        impressao.RLReport1->saveToFile(pasta + QStringLiteral("/recibo_ferias.pdf"));
}

// The cash allowance's request and receipt: the days sold (10 days a 100,00 = 1000,00,
// kept by the database as VLABONO), its value in words, the request dated on the end of
// the first period and the receipt two days before it.
TEST_F(ReciboDeFerias, CashAllowanceRequestAndReceiptPrinted)
{
    exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'COMERCIO MODELO', CIDADE = 'SALVADOR', UF = 'BA' WHERE CODIGO = 1"));
    const QDate d = recibo(QDate(2026, 3, 10), 30, QDate(2025, 4, 1), 10);
    exec(QStringLiteral("UPDATE RECFER SET INIABO = '2026-04-09', FIMABO = '2026-04-18' WHERE MATFUN = 1"));
    ASSERT_TRUE(calcula(d));
    TFR_PrintAbono abono(dados->TOLV.connection());
    ASSERT_TRUE(abono.abre(1, d));
    abono.RLReport1->setPrintMoment(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    const report::PreparedReport p = abono.RLReport1->prepare();
    ASSERT_EQ(p.pageCount(), 1);
    const QString t = p.pageTexts(1).join(QLatin1Char('|'));
    for (const char *esperado :
         {"SOLICITAÇÃO DE ABONO PECUNIÁRIO DE FÉRIAS", "RECIBO DE ABONO PECUNIÁRIO DE FÉRIAS", "COMERCIO MODELO",
          "09/04/2026|a|18/04/2026", "VALOR DO ABONO|1.000,00", "Mil Reais", "SALVADOR-BA, 31/03/2026",
          "SALVADOR-BA, 29/03/2026", "Corte Aqui"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << p.dump().toStdString();
    const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
    if (!pasta.isEmpty())
        abono.RLReport1->saveToFile(pasta + QStringLiteral("/abono_ferias.pdf"));
}

// The averages extract: the ten months of overtime by month, their totals and the
// average to pay (1200,00 / 12 = 100,00; 100 hours / 12 = 8,33); an excluded month is not
// printed nor summed.
TEST_F(ReciboDeFerias, AveragesExtractPrinted)
{
    exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'COMERCIO MODELO' WHERE CODIGO = 1"));
    horasExtras();
    db::Connection &c = dados->TOLV.connection();
    ApuraMedias(c, periodo());
    TFR_PrintMediasRescisao extrato(c);
    extrato.abre(periodo());
    extrato.RLReport1->setPrintMoment(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    report::PreparedReport p = extrato.RLReport1->prepare();
    QString t = p.pageTexts(1).join(QLatin1Char('|'));
    for (const char *esperado : {"EXTRATO DETALHADO PARA APURAÇÃO DAS MÉDIAS", "COMERCIO MODELO", "1  ANA",
                                 "Período de Apuração..: 01/04/2025 a 31/03/2026", "110|ITEM 110", "05/2025|10,00|120,00",
                                 "02/2026|10,00|120,00", "Totais|100,00|1.200,00", "Média Quant/Valor a Pagar|8,33|100,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << p.dump().toStdString();
    ExcluiMesMedia(c, 1, valor(QStringLiteral("SELECT MIN(CODIGO) FROM MEDIAS")).toInt());
    extrato.abre(periodo());
    p = extrato.RLReport1->prepare();
    t = p.pageTexts(1).join(QLatin1Char('|'));
    EXPECT_FALSE(t.contains(QStringLiteral("05/2025"))) << p.dump().toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Média Quant/Valor a Pagar|7,50|90,00"))) << p.dump().toStdString();
    const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
    if (!pasta.isEmpty())
        extrato.RLReport1->saveToFile(pasta + QStringLiteral("/extrato_medias.pdf"));
}

// The notice alone, the employer's and the employee's copy of one page.
TEST_F(ReciboDeFerias, NoticeAlonePrintedTwice)
{
    exec(QStringLiteral("UPDATE EMPRESA SET RSOCIAL = 'COMERCIO MODELO LTDA', CIDADE = 'SALVADOR' WHERE CODIGO = 1"));
    const QDate d = recibo(QDate(2026, 3, 10), 30);
    TFR_PrintAvisoFer aviso(dados->TOLV.connection());
    ASSERT_TRUE(aviso.abre(1, d));
    const report::PreparedReport p = aviso.RLReport1->prepare();
    ASSERT_EQ(p.pageCount(), 1);
    const QString t = p.pageTexts(1).join(QLatin1Char('|'));
    EXPECT_EQ(t.count(QStringLiteral("AVISO DE FÉRIAS")), 2) << p.dump().toStdString();
    EXPECT_EQ(t.count(QStringLiteral("01/04/2025    31/03/2026")), 2) << p.dump().toStdString();
    EXPECT_EQ(t.count(QStringLiteral("10/03/2026    31/03/2026")), 2) << p.dump().toStdString();
    EXPECT_EQ(t.count(QStringLiteral("SALVADOR   _______ de _________________ de __________.")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("Via do Empregador")));
    EXPECT_TRUE(t.contains(QStringLiteral("Via do Empregado")));
    const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
    if (!pasta.isEmpty())
        aviso.RLReport1->saveToFile(pasta + QStringLiteral("/aviso_ferias.pdf"));
}

// The absences notice counts item 507 of the employee's own history in the session's
// company with dates inside the acquisition period (01/04/2025 .. 31/03/2026), month by month.
TEST_F(ReciboDeFerias, AbsencesOfTheAcquisitionPeriodPrinted)
{
    exec(QStringLiteral("UPDATE EMPRESA SET RSOCIAL = 'COMERCIO MODELO LTDA', CIDADE = 'SALVADOR' WHERE CODIGO = 1"));
    empregado(2, QStringLiteral("BIA"), QStringLiteral("22222222222"));
    struct Linha {
        int matFun, empresa;
        const char *mesAno, *codigo, *ini, *fim;
        double quant;
    } linhas[] = {
        {1, 1, "032025", "507", "2025-03-01", "2025-03-31", 2},    // before the period
        {1, 1, "052025", "507", "2025-05-01", "2025-05-31", 3},
        {1, 1, "082025", "507", "2025-08-01", "2025-08-31", 2.5},
        {1, 1, "102025", "507", "2025-10-01", "2025-10-31", 1.5},
        {1, 1, "082025", "110", "2025-08-01", "2025-08-31", 9},    // another item
        {1, 2, "082025", "507", "2025-08-01", "2025-08-31", 10},   // another company
        {2, 1, "082025", "507", "2025-08-01", "2025-08-31", 10},   // another employee
        {1, 1, "042026", "507", "2026-04-01", "2026-04-30", 4},    // after the period
    };
    for (const Linha &l : linhas)
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR, DATINI, "
                            "DATFIM) VALUES (?, ?, ?, ?, 0, ?, 0, ?, ?)"),
             {l.matFun, l.empresa, QString::fromLatin1(l.mesAno), QString::fromLatin1(l.codigo), l.quant,
              QDate::fromString(QString::fromLatin1(l.ini), Qt::ISODate),
              QDate::fromString(QString::fromLatin1(l.fim), Qt::ISODate)});
    const QDate d = recibo(QDate(2026, 4, 6), 24);
    db::Connection &c = dados->TOLV.connection();
    const auto f = FaltasDoPeriodoAquisitivo(c, 1, d);
    ASSERT_TRUE(f.has_value());
    ASSERT_EQ(f->meses.size(), 3u);
    EXPECT_EQ(f->meses[0].mesAno, QStringLiteral("052025"));
    EXPECT_EQ(f->meses[1].quantidade, Currency::fromDouble(2.5));
    EXPECT_EQ(f->faltas, 7);
    EXPECT_EQ(f->diasDireito, 24);
    EXPECT_FALSE(FaltasDoPeriodoAquisitivo(c, 1, QDate(2026, 5, 4)).has_value());

    TFR_PerdaFerias aviso(c);
    ASSERT_TRUE(aviso.abre(1, d));
    const report::PreparedReport p = aviso.RLReport1->prepare();
    ASSERT_EQ(p.pageCount(), 1);
    const QString t = p.pageTexts(1).join(QLatin1Char('|'));
    for (const char *esperado :
         {"COMUNICADO PERDA DE FÉRIAS", "COMERCIO MODELO LTDA", "ANA", "01/04/2025|a|31/03/2026",
          "05/2025|01/05/2025|a|31/05/2025|3,00", "08/2025|01/08/2025|a|31/08/2025|2,50", "10/2025|01/10/2025|a|31/10/2025|1,50", "Total de faltas|7",
          "suas férias serão de 24 dias corridos, com a perda de 6 dia(s).", "SALVADOR   _______ de"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << p.dump().toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("03/2025"))) << p.dump().toStdString();
    const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
    if (!pasta.isEmpty())
        aviso.RLReport1->saveToFile(pasta + QStringLiteral("/perda_ferias.pdf"));
}

// The days left by the absences follow the bands of FERIAS_DIREITOS; beyond the last one the
// notice says the right is lost.
TEST_F(ReciboDeFerias, AbsencesBandsOfTheNotice)
{
    struct Caso {
        double faltas;
        int direito;
        const char *texto;
    } casos[] = {{0, 30, "suas férias serão de 30 dias corridos, com a perda de 0 dia(s)."},
                 {5.5, 30, "suas férias serão de 30 dias corridos, com a perda de 0 dia(s)."},
                 {6, 24, "suas férias serão de 24 dias corridos, com a perda de 6 dia(s)."},
                 {32, 12, "suas férias serão de 12 dias corridos, com a perda de 18 dia(s)."},
                 {33, 0, "o(a) senhor(a) perdeu o direito às férias deste período."}};
    const QDate d = recibo(QDate(2026, 4, 6), 30);
    db::Connection &c = dados->TOLV.connection();
    for (const Caso &k : casos) {
        exec(QStringLiteral("DELETE FROM RDEGERAL"));
        if (k.faltas > 0)
            exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR, DATINI, "
                                "DATFIM) VALUES (1, 1, '092025', '507', 0, ?, 0, '2025-09-01', '2025-09-30')"),
                 {k.faltas});
        EXPECT_EQ(FaltasDoPeriodoAquisitivo(c, 1, d)->diasDireito, k.direito) << k.faltas;
        TFR_PerdaFerias aviso(c);
        ASSERT_TRUE(aviso.abre(1, d));
        const report::PreparedReport p = aviso.RLReport1->prepare();
        EXPECT_TRUE(p.pageTexts(1).join(QLatin1Char('|')).contains(QString::fromUtf8(k.texto)))
            << k.faltas << "\n" << p.dump().toStdString();
    }
}

} // namespace
