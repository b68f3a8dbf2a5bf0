// Day counts of a leave occurrence in the processing month: the days the employer pays,
// the paid days of leave and the days with INSS and FGTS, by occurrence code.
#include "data/ModuloDadosFixture.h"

#include "payroll/DiasAfastamento.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

// One row of the table below. The three dates are ISO text that data() turns into QDate, codigo
// picks the counting rule, and nome labels a failing row.
struct Caso {
    const char *nome;
    int codigo;
    const char *inicioLicenca;
    const char *fimLicenca;  // empty: not ended
    const char *mes;         // first day of the processing month
    // Filled by position, so the braces in the table depend on the member order of
    // DiasDoAfastamento.
    DiasDoAfastamento esperado;  // pago, inss, fgts, pagoAfast
};

// An empty string gives a null QDate, which is how an open-ended leave reaches diasDoAfastamento.
// Text that is not a valid ISO date gives an invalid QDate as well, so a mistyped end date would
// pass for a leave without end. The pointer is dereferenced and must not be null.
QDate data(const char *iso)
{
    return *iso ? QDate::fromString(QString::fromLatin1(iso), Qt::ISODate) : QDate();
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Caso;
// a failure then shows the row's name instead of its raw bytes.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

// Illness from 10 to 20 September expects 30 - (20 - 10) = 20 in the first three counts; the
// accident on the same dates differs only in FGTS, 30. An end on the month's last day counts like
// no end: from the 10th, both give 9. In maternity rows begun by the month's end, pago and
// pagoAfast add up to the month, as 11 + 20 = 31 in March, while INSS and FGTS take all its days.
const Caso casos[] = {
    // illness (116) and work accident (113)
    {"doenca do dia 10 ao 20 de mes de 30 dias", 116, "2026-09-10", "2026-09-20", "2026-09-01", {20, 20, 20, 0}},
    {"acidente do dia 10 ao 20: FGTS do mes inteiro", 113, "2026-09-10", "2026-09-20", "2026-09-01", {20, 20, 30, 0}},
    {"doenca de mes anterior que passa do fim do mes", 116, "2026-08-20", "2026-10-05", "2026-09-01", {0, 0, 0, 0}},
    {"doenca de mes anterior sem fim", 116, "2026-08-20", "", "2026-09-01", {0, 0, 0, 0}},
    {"acidente de mes anterior sem fim: FGTS do mes", 113, "2026-08-20", "", "2026-09-01", {0, 0, 30, 0}},
    {"doenca de mes anterior terminada no dia 15", 116, "2026-08-20", "2026-09-15", "2026-09-01", {15, 15, 15, 0}},
    {"doenca de mes anterior terminada no ultimo dia", 116, "2026-08-20", "2026-09-30", "2026-09-01", {0, 0, 0, 0}},
    {"doenca iniciada no dia 10 sem fim", 116, "2026-09-10", "", "2026-09-01", {9, 9, 9, 0}},
    {"doenca iniciada no dia 10 terminada no ultimo dia", 116, "2026-09-10", "2026-09-30", "2026-09-01", {9, 9, 9, 0}},
    {"doenca iniciada no dia 10 que vai ao mes seguinte", 116, "2026-09-10", "2026-10-15", "2026-09-01", {9, 9, 9, 0}},
    {"doenca iniciada no dia 1 sem fim", 116, "2026-09-01", "", "2026-09-01", {0, 0, 0, 0}},
    {"doenca iniciada no ultimo dia do mes", 116, "2026-03-31", "", "2026-03-01", {30, 30, 30, 0}},
    {"doenca que comeca no mes seguinte", 116, "2026-10-02", "", "2026-09-01", {0, 0, 0, 0}},
    {"doenca terminada antes do mes: mes inteiro pago", 116, "2026-07-01", "2026-08-10", "2026-09-01", {30, 30, 30, 0}},
    {"doenca em fevereiro bissexto", 116, "2028-02-10", "2028-02-20", "2028-02-01", {19, 19, 19, 0}},
    {"acidente em fevereiro bissexto", 113, "2028-02-10", "2028-02-20", "2028-02-01", {19, 19, 29, 0}},
    {"acidente de janeiro terminado em 14 de fevereiro", 113, "2027-01-20", "2027-02-14", "2027-02-01", {14, 14, 28, 0}},
    {"doenca do dia 5 ao 25 de mes de 31 dias", 116, "2026-03-05", "2026-03-25", "2026-03-01", {11, 11, 11, 0}},
    // maternity (115)
    {"maternidade a partir do dia 11 de mes de 31 dias", 115, "2026-03-11", "2026-07-08", "2026-03-01", {11, 31, 31, 20}},
    {"maternidade de mes anterior terminada no dia 15", 115, "2026-05-20", "2026-09-15", "2026-09-01", {15, 30, 30, 15}},
    {"maternidade que cobre o mes todo", 115, "2026-08-01", "2026-11-28", "2026-09-01", {0, 30, 30, 30}},
    {"maternidade terminada no ultimo dia do mes", 115, "2026-06-02", "2026-09-30", "2026-09-01", {0, 30, 30, 30}},
    {"maternidade de mes anterior sem fim", 115, "2026-08-01", "", "2026-09-01", {0, 30, 30, 30}},
    {"maternidade iniciada no dia 1", 115, "2026-09-01", "2026-12-29", "2026-09-01", {1, 30, 30, 29}},
    {"maternidade iniciada no ultimo dia do mes", 115, "2026-09-30", "2027-01-27", "2026-09-01", {30, 30, 30, 0}},
    {"maternidade que comeca no mes seguinte", 115, "2026-10-05", "", "2026-09-01", {0, 0, 0, 0}},
    {"maternidade em fevereiro bissexto", 115, "2028-02-11", "2028-06-09", "2028-02-01", {11, 29, 29, 18}},
    {"maternidade terminada em 14 de fevereiro", 115, "2026-10-18", "2027-02-14", "2027-02-01", {14, 28, 28, 14}},
    {"maternidade terminada antes do mes", 115, "2026-03-01", "2026-07-29", "2026-09-01", {30, 30, 30, 0}},
    // paternity (112) and military service (114)
    {"paternidade iniciada no dia 10", 112, "2026-09-10", "2026-09-14", "2026-09-01", {9, 9, 9, 0}},
    {"servico militar iniciado no dia 10 sem fim", 114, "2026-09-10", "", "2026-09-01", {9, 9, 9, 0}},
    {"paternidade terminada antes do mes", 112, "2026-08-25", "2026-08-29", "2026-09-01", {27, 27, 27, 0}},
    {"servico militar: nunca mais que os dias do mes", 114, "2026-07-31", "2026-08-01", "2026-09-01", {30, 30, 30, 0}},
    // codes without a rule
    {"atestado medico (111)", 111, "2026-09-10", "2026-09-12", "2026-09-01", {0, 0, 0, 0}},
    {"acidente ate 15 dias (117)", 117, "2026-09-10", "2026-09-20", "2026-09-01", {0, 0, 0, 0}},
    {"ferias (101)", 101, "2026-09-10", "2026-09-29", "2026-09-01", {0, 0, 0, 0}},
};

// Built on plain TestWithParam, without the database fixture, since diasDoAfastamento takes all it
// needs as arguments.
class DiasDeAfastamento : public ::testing::TestWithParam<Caso> {};

TEST_P(DiasDeAfastamento, ContagemDoMes)
{
    const Caso &c = GetParam();
    const QDate inicio = data(c.mes);
    // The last day comes from the month itself, so 2028-02-01 gives 29 February; mes must hold the
    // first day, because inicio is passed on unchanged.
    const QDate fim(inicio.year(), inicio.month(), inicio.daysInMonth());
    const DiasDoAfastamento r = diasDoAfastamento(c.codigo, data(c.inicioLicenca), data(c.fimLicenca), inicio, fim);
    // EXPECT rather than ASSERT, so one run reports every count that differs in the row.
    EXPECT_EQ(r.pago, c.esperado.pago) << "DIAS_PG";
    EXPECT_EQ(r.inss, c.esperado.inss) << "DIAS_INSS";
    EXPECT_EQ(r.fgts, c.esperado.fgts) << "DIAS_FGTS";
    EXPECT_EQ(r.pagoAfast, c.esperado.pagoAfast) << "DIAS_PGAFT";
}

// A new row in casos becomes a test by itself. With no name generator the tests are numbered by
// position, so inserting a row in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Codigos, DiasDeAfastamento, ::testing::ValuesIn(casos));

class OcorrenciaDoMes : public ModuloDados {};

// Takes the counts through the dataset and back from the table: two stored occurrences are opened,
// counted one by one, posted, applied and read again with SQL.
TEST_F(OcorrenciaDoMes, CountsWrittenIntoTheCurrentOccurrenceAndStored)
{
    funcionario(7, QStringLiteral("JOANA"));
    // The counts start at 9, a value expected nowhere below, so a column left unwritten shows up
    // in the checks made on it.
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, DIAS_PG, DIAS_INSS, "
                        "DIAS_FGTS, DIAS_PGAFT) VALUES (7, 1, 115, '2026-03-11', '2026-07-08', 9, 9, 9, 9)"));
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, DIAS_PG, DIAS_INSS, "
                        "DIAS_FGTS, DIAS_PGAFT) VALUES (7, 1, 111, '2026-01-05', NULL, 9, 9, 9, 9)"));
    ClientDataSet &oc = *dados->CDS_Ocorrencias;
    // The parameter selects the employee and has to be set before the open that runs the query.
    oc.paramByName(QStringLiteral("Wfun")).setAsInteger(7);
    oc.open();
    const QDate inicio(2026, 3, 1), fim(2026, 3, 31);
    // DiasAfastamento receives no occurrence, only the module and the month's limits: it works on
    // the record the cursor stands on, hence the edit before it and the post after it for each
    // row.
    for (oc.first(); !oc.eof(); oc.next()) {
        oc.edit();
        EXPECT_FALSE(DiasAfastamento(*dados, inicio, fim));
        oc.post();
    }
    // The SELECT that follows reads the table, not the dataset, so the posted counts must be
    // applied first.
    oc.applyUpdates(0);

    const auto r = exec(QStringLiteral("SELECT CODIGO, DIAS_PG, DIAS_INSS, DIAS_FGTS, DIAS_PGAFT FROM OCORRENCIAS "
                                       "WHERE MATFUN = 7 ORDER BY CODIGO"));
    // ASSERT stops the test here if a row is missing, before the indexing below; ORDER BY CODIGO
    // puts 111 at index 0 and 115 at index 1.
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1].toInt(), 0);  // 111: no rule, every count zero
    EXPECT_EQ(r.rows[0][4].toInt(), 0);
    // Maternity from 11 March, as in the table above: 11 days paid by the employer and 31 - 11 =
    // 20 of paid leave, with INSS and FGTS on all 31.
    EXPECT_EQ(r.rows[1][1].toInt(), 11);
    EXPECT_EQ(r.rows[1][2].toInt(), 31);
    EXPECT_EQ(r.rows[1][3].toInt(), 31);
    EXPECT_EQ(r.rows[1][4].toInt(), 20);
}

} // namespace
