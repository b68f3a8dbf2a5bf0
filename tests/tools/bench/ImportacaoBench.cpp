// The console's loops over employees against the bare writes they end in, on 1,000
// employees: the import of another system's month (a payroll record and ten items each,
// read from the other system's database) beside a prepared INSERT of the same header and
// item rows; and "Gravar Extra Geral" (three overtime items a month) beside a prepared
// INSERT of the same EXTGERAL rows; "Atz Provisões" (twelve months each) beside a prepared
// UPDATE of the same columns; "Dif Abono" beside a prepared INSERT of the same month items.
// Each in one transaction, as the passes run.

#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "support/TestDatabase.h"
#include "tools/CorrecoesColunas.h"
#include "tools/ImportaOutroSistema.h"
#include "tools/ReconstrucoesRotinas.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace zuzaz;

namespace {

// QStringLiteral builds its string at compile time and so needs a literal argument; the SQL texts
// looped over as const char * further down go through QString::fromUtf8 instead.
#define S QStringLiteral

// limpa, the direct inserts and the two preparing functions spell 71 inside their SQL text, so a
// new value here has to be carried into those literals too.
constexpr int Empresa = 71;
constexpr int ItensPorFuncionario = 10;

// A pair of databases for one number of employees: the main one behind principal and the other
// system's file at the path outro. QTemporaryDir deletes its folder when destroyed, so this object
// must outlive the connections opened on that path.
struct Ambiente {
    std::unique_ptr<test::TestDatabase> principal;
    QTemporaryDir dir;
    QString outro;
};

// Pads the number with zeros to eleven digits: 1 gives 00000000001. Both databases get the same
// text for the same i, which is what ties an employee to his counterpart.
QString cpf(int i) { return S("%1").arg(i, 11, 10, QLatin1Char('0')); }

// Builds the databases on the first call for n and hands back the same ones afterwards, so
// benchmarks of equal size share their data and whatever an earlier one left behind. The
// benchmarks call it before their timing loop, which keeps the seeding out of the measured time.
Ambiente &ambiente(int n)
{
    // Lives until the process ends, so the references handed out stay valid for the whole run.
    static std::map<int, std::unique_ptr<Ambiente>> ambientes;
    auto &a = ambientes[n];
    if (a)
        return *a;
    a = std::make_unique<Ambiente>();
    a->principal = std::make_unique<test::TestDatabase>();
    db::Connection &c = a->principal->connection();
    c.execute(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (?, 'BENCH')"), {Empresa});
    // One transaction covers the seeding; the inner block destroys the prepared statements before
    // the commit.
    c.startTransaction();
    {
        db::PreparedStatement f(c, S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, SETOR, FUNCAO) VALUES (?, ?, ?, ?, '01', '01.001')"));
        for (int i = 1; i <= n; ++i)
            f.execute({i, Empresa, S("FUNCIONARIO %1").arg(i), cpf(i)});
        for (int k = 0; k < ItensPorFuncionario; ++k) {
            // Items k = 0 to 7 become 101 to 108, and k = 8 and 9 become 501 and 502, while the
            // other system numbers the same items 1 to 10. BM_ImportaDireto repeats this formula,
            // so the two must change together.
            const QString nosso = QString::number(k < 8 ? 101 + k : 501 + k - 8);
            c.execute(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS) VALUES (?, ?, ?, 'S', 'S', 'S')"),
                      {nosso, Empresa, S("ITEM ") + nosso});
            c.execute(S("INSERT INTO TABREMDEPARA (NOSSO_COD, COD_OUT, TIPOLAN) VALUES (?, ?, 0)"), {nosso, QString::number(k + 1)});
        }
        // Three overtime items a month for "Gravar Extra Geral".
        db::PreparedStatement r(c, S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) "
                                     "VALUES (?, ?, '011990', ?, 0, 1, 10, 100)"));
        // limpa removes the RDEGERAL rows of 032026 alone, so these rows of 011990 survive the
        // iterations and need seeding just once.
        for (int i = 1; i <= n; ++i)
            for (const char *cod : {"110", "111", "125"})
                r.execute({i, Empresa, QString::fromUtf8(cod)});
    }
    c.commit();

    a->outro = a->dir.filePath(S("OUTRO.FDB"));
    db::ConnectionParams p;
    p.database = a->outro;
    db::Connection::createDatabase(p);
    db::Connection o;
    o.open(p);
    // The tables are created before startTransaction because Firebird cannot insert into a table
    // within the transaction that creates it.
    for (const char *sql :
         {"CREATE TABLE FPREMESSA (ID_REMESSA INTEGER NOT NULL PRIMARY KEY, MES_PROC SMALLINT, ANO_PROC INTEGER)",
          "CREATE TABLE FPFUNC (COD_FUNC INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(70), NRO_CPF VARCHAR(11), DTA_ADM DATE)",
          "CREATE TABLE FPFICHAF (COD_FUNC INTEGER NOT NULL, ID_REMESSA INTEGER NOT NULL, PROVENTOS NUMERIC(15,3), "
          "DESCONTOS NUMERIC(15,3), LIQUIDO NUMERIC(15,3), SAL_FAM NUMERIC(15,3), BASE_INSS NUMERIC(15,3), BASE_IRRF NUMERIC(15,3))",
          "CREATE TABLE FPEVENTO (ID_EVENTO INTEGER NOT NULL PRIMARY KEY, COD_EVENTO INTEGER, NOME VARCHAR(60), TP_EVENTO CHAR(1))",
          "CREATE TABLE FPFICHA_EVENTO (ID INTEGER NOT NULL PRIMARY KEY, COD_FUNC INTEGER, ID_REMESSA INTEGER, ID_EVENTO INTEGER, "
          "REFERENCIA NUMERIC(15,3), VR_PROCESSADO NUMERIC(15,3), INC_INSS CHAR(1), FERIAS CHAR(1))",
          "CREATE TABLE FPFERIAS (COD_FUNC INTEGER, ID_REMESSA INTEGER, DTA_INI_GOZO DATE)",
          "CREATE TABLE FPRESCISAO (COD_FUNC INTEGER, ID_REMESSA INTEGER, DTA_DEMISSAO DATE)",
          "CREATE INDEX IDX_FPFICHA_EVENTO ON FPFICHA_EVENTO (ID_REMESSA, COD_FUNC)"})
        o.execute(QString::fromUtf8(sql));
    // Batch 1 is March 2026. The month passed to ImportaFolhaOutroSistema and the 032026 in limpa
    // and BM_ImportaDireto have to agree with it.
    o.execute(S("INSERT INTO FPREMESSA VALUES (1, 3, 2026)"));
    o.startTransaction();
    {
        for (int k = 0; k < ItensPorFuncionario; ++k)
            o.execute(S("INSERT INTO FPEVENTO VALUES (?, ?, ?, ?)"), {k + 1, k + 1, S("EVENTO %1").arg(k + 1), k < 8 ? S("P") : S("D")});
        db::PreparedStatement f(o, S("INSERT INTO FPFUNC VALUES (?, ?, ?, '2020-01-01')"));
        // The totals agree with the items: eight of 100 marked P give 800, two marked D give 200,
        // and 600 remains.
        db::PreparedStatement h(o, S("INSERT INTO FPFICHAF VALUES (?, 1, 800, 200, 600, 0, 800, 600)"));
        db::PreparedStatement it(o, S("INSERT INTO FPFICHA_EVENTO VALUES (?, ?, 1, ?, 1, 100, 'S', 'N')"));
        // Runs on across the employees because ID is the primary key: employee 1 takes 1 to 10,
        // employee 2 starts at 11.
        int id = 0;
        for (int i = 1; i <= n; ++i) {
            f.execute({i, S("FUNCIONARIO %1").arg(i), cpf(i)});
            h.execute({i});
            for (int k = 0; k < ItensPorFuncionario; ++k)
                it.execute({++id, i, k + 1});
        }
    }
    o.commit();
    // Just the path is kept; the import benchmark opens its own connection to the file in each
    // iteration.
    o.close();
    return *a;
}

// Removes what earlier passes wrote, since the database is shared and repeated inserts would
// otherwise pile up or collide. It deletes the company's FOLGERAL rows of all months, so a
// benchmark that needs headers must insert them after this call.
void limpa(db::Connection &c)
{
    for (const char *t : {"DELETE FROM FOLGERAL WHERE EMPRESA = 71", "DELETE FROM RDEGERAL WHERE EMPRESA = 71 AND MESANO = '032026'",
                          "DELETE FROM ERROS_IMPFOL", "DELETE FROM FOL_CONF", "DELETE FROM EXTGERAL"})
        c.execute(QString::fromUtf8(t));
}

// Microseconds per employee beside the time of the whole pass.
void porFuncionario(benchmark::State &state)
{
    // The rate multiplies the employees by the iterations and divides by the measured time, and
    // kInvert turns that into seconds per employee. Three passes of 0.6 s over 1,000 employees
    // give 3000 / 1.8, inverted 0.0006 s, shown as 600u.
    state.counters["func"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
}

// Times the import from reading the other database to writing the main one. No transaction is
// opened here, unlike in BM_ImportaDireto, because the pass runs in its own.
void BM_ImportaOutroSistema(benchmark::State &state)
{
    Ambiente &a = ambiente(int(state.range(0)));
    db::Connection &c = a.principal->connection();
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        // A fresh connection in each iteration, opened while the clock is stopped so that
        // connecting does not count as import time.
        db::Connection outro;
        AbreBancoOutroSistema(outro, a.outro);
        state.ResumeTiming();
        const ResultadoFolhaOutroSistema r = ImportaFolhaOutroSistema(c, outro, Empresa, 3, 2026, FormaImportacao::Mes, {});
        benchmark::DoNotOptimize(r.funcionarios);
    }
    porFuncionario(state);
}

// The floor for the import: one header and ten items per employee, 11,000 inserts for 1,000
// employees, with the seeded amounts as constants and nothing read from the other database.
void BM_ImportaDireto(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ambiente &a = ambiente(n);
    db::Connection &c = a.principal->connection();
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        state.ResumeTiming();
        // Start and commit both fall inside the timed part, so the price of the commit is included
        // in the comparison.
        c.startTransaction();
        {
            db::PreparedStatement h(c, S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO, DESCTO, LIQUIDO, STATUS) "
                                         "VALUES (?, 71, '032026', 800, 200, 600, 9)"));
            db::PreparedStatement it(c, S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) "
                                          "VALUES (?, 71, '032026', ?, 0, 0, 1, 100)"));
            for (int i = 1; i <= n; ++i) {
                h.execute({i});
                for (int k = 0; k < ItensPorFuncionario; ++k)
                    it.execute({i, QString::number(k < 8 ? 101 + k : 501 + k - 8)});
            }
        }
        c.commit();
    }
    porFuncionario(state);
}

// The input is the overtime seeded in 011990 by ambiente. EXTGERAL is emptied before each pass, so
// each one has the same rows to add.
void BM_GravaExtraGeral(benchmark::State &state)
{
    Ambiente &a = ambiente(int(state.range(0)));
    db::Connection &c = a.principal->connection();
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        state.ResumeTiming();
        benchmark::DoNotOptimize(GravaExtraGeral(c, Empresa, {}).incluidas.size());
    }
    porFuncionario(state);
}

// One row per employee holds what three items hold in RDEGERAL: each item's quantity 10 and value
// 100 fill one pair of columns, so 3,000 items correspond to 1,000 inserts.
void BM_ExtraGeralDireto(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ambiente &a = ambiente(n);
    db::Connection &c = a.principal->connection();
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        state.ResumeTiming();
        c.startTransaction();
        {
            db::PreparedStatement e(c, S("INSERT INTO EXTGERAL (MATFUN, EMPRESA, MESANO, QTDEXT, VALEXT, QTDADC, VALADC, QTDEXT1, "
                                         "VALEXT1) VALUES (?, 71, '011990', 10, 100, 10, 100, 10, 100)"));
            for (int i = 1; i <= n; ++i)
                e.execute({i});
        }
        c.commit();
    }
    porFuncionario(state);
}

// "Atz Provisões" over twelve history months of every employee (all of them change),
// beside a prepared UPDATE of the same three columns of the same rows.
void cabecalhosProvisoes(db::Connection &c, int n)
{
    // The pattern matches the twelve months written below, 011989 to 121989, so calling the
    // function again does not double them.
    c.execute(S("DELETE FROM FOLGERAL WHERE EMPRESA = 71 AND MESANO LIKE '%1989'"));
    // With the base of 1234.56 below, these rates lead to constants in BM_ProvisoesDireto: 11.11%
    // is 137.159616, written as 137.1596, and 40% is 493.824.
    c.execute(S("UPDATE EMPRESA SET PROV_FER = 11.11, MULTA_FGTS = 40, DIV_MULTAFGTS = 100 WHERE CODIGO = 71"));
    c.startTransaction();
    {
        // The provision columns are left out of the insert, so the pass finds them unfilled in 12
        // rows per employee, 12,000 for 1,000 employees.
        db::PreparedStatement h(c, S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASFGTS) VALUES (?, 71, ?, 1234.56)"));
        for (int i = 1; i <= n; ++i)
            for (int m = 1; m <= 12; ++m)
                h.execute({i, S("%1").arg(m, 2, 10, QLatin1Char('0')) + S("1989")});
    }
    c.commit();
}

// The headers are rebuilt for each iteration with the clock stopped, because a finished pass
// leaves corrected values and the next would have nothing to change.
void BM_AtzProvisoes(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ambiente &a = ambiente(n);
    db::Connection &c = a.principal->connection();
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        cabecalhosProvisoes(c, n);
        state.ResumeTiming();
        ConstantesCorrecao k;
        benchmark::DoNotOptimize(CorrigeColuna(c, CorrecaoColuna::Provisoes, Empresa, k, {}).linhas.alteradas.size());
    }
    porFuncionario(state);
}

// The constants depend on the base and rates of cabecalhosProvisoes and must follow them; the
// 102.88 is 1234.56 / 12.
void BM_ProvisoesDireto(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ambiente &a = ambiente(n);
    db::Connection &c = a.principal->connection();
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        cabecalhosProvisoes(c, n);
        state.ResumeTiming();
        c.startTransaction();
        {
            db::PreparedStatement u(c, S("UPDATE FOLGERAL SET PROV_FER = 137.1596, PROV_DEC = 102.88, MULTA_FGTS = 493.824 "
                                         "WHERE MATFUN = ? AND EMPRESA = 71 AND MESANO = ?"));
            for (int i = 1; i <= n; ++i)
                for (int m = 1; m <= 12; ++m)
                    u.execute({i, S("%1").arg(m, 2, 10, QLatin1Char('0')) + S("1989")});
        }
        c.commit();
    }
    porFuncionario(state);
}

// "Dif Abono": every employee paid the bonus 12,50 short (one item each into the month in
// process), beside a prepared INSERT of the same RDEMES rows.
void preparaAbono(db::Connection &c, int n)
{
    // limpa does not reach RDEMES, FOLMES or the 022025 items, so they are cleared here before
    // being inserted again. MESPROC stays at 032025 for whatever runs afterwards on the same
    // database.
    for (const char *sql : {"DELETE FROM RDEMES WHERE EMPRESA = 71 AND MESANO = '032025'", "DELETE FROM FOLMES WHERE EMPRESA = 71 AND MESANO = '032025'",
                            "DELETE FROM RDEGERAL WHERE EMPRESA = 71 AND MESANO = '022025'", "DELETE FROM FOLGERAL WHERE EMPRESA = 71 AND MESANO = '022025'",
                            "UPDATE EMPRESA SET MESPROC = '032025' WHERE CODIGO = 71"})
        c.execute(QString::fromUtf8(sql));
    c.startTransaction();
    {
        db::PreparedStatement h(c, S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES, CODSET) VALUES (?, 71, '022025', 2000, '01')"));
        // The 227.5 paid here and the 12.5 inserted by BM_DifAbonoDireto add up to 240, which is
        // 12% of the salary of 2000.
        db::PreparedStatement i(c, S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (?, 71, '022025', '108', 0, 1, 227.5)"));
        db::PreparedStatement m(c, S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (?, 71, '032025', 0)"));
        for (int k = 1; k <= n; ++k) {
            h.execute({k});
            i.execute({k});
            m.execute({k});
        }
    }
    c.commit();
}

// preparaAbono has to come after limpa, which would delete the 022025 headers it inserts.
void BM_DifAbono(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ambiente &a = ambiente(n);
    db::Connection &c = a.principal->connection();
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        preparaAbono(c, n);
        state.ResumeTiming();
        // The month 022025 and item 108 must match the rows of preparaAbono; 108 and 502 are both
        // among the codes seeded in TABREMDESC.
        const ParametrosAbono par{S("022025"), S("01"), S("01"), S("108"), S("502")};
        benchmark::DoNotOptimize(DiferencaAbono(c, Empresa, par, {}).incluidas.size());
    }
    porFuncionario(state);
}

// One insert per employee, with the month's rows cleared by preparaAbono beforehand so that no
// earlier difference is still there.
void BM_DifAbonoDireto(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ambiente &a = ambiente(n);
    db::Connection &c = a.principal->connection();
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        preparaAbono(c, n);
        state.ResumeTiming();
        c.startTransaction();
        {
            db::PreparedStatement i(c, S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCINSS, INCIRRF, "
                                         "INCFGTS) VALUES (?, 71, '032025', '108', 0, 1, 12.5, 'S', 'S', 'S')"));
            for (int k = 1; k <= n; ++k)
                i.execute({k});
        }
        c.commit();
    }
    porFuncionario(state);
}

// A fixed count of three passes replaces the library's own search for an iteration count. Real
// time is used because waiting on the database would not show up in this thread's CPU time.
BENCHMARK(BM_ImportaOutroSistema)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportaDireto)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_GravaExtraGeral)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExtraGeralDireto)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AtzProvisoes)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ProvisoesDireto)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DifAbono)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DifAbonoDireto)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

// Runs the benchmarks of other sources linked into the same program as well, since BENCHMARK
// registers them during static initialization, before main starts.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the flags it knows out of argv, so anything left is unknown and
    // ends the program before a database is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
