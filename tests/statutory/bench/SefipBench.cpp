// The statutory files of a company of 1,000 and 10,000 workers (each with a released payroll
// header and two items), each beside the raw Firebird cost of the same writes or reads:
// the SEFIP rows of a competence (ConstroiSEFIP; raw: the same rows written with one
// prepared statement in one transaction) and the MANAD file (the register, the content read
// and every line; raw: the register's rows written and the month's items read), and the FGTS
// guides of the competence (GeraGuiasSEFIP; raw: the month's bases grouped by the database).
//   ZUZAZ_DB_DIR=db build/tests/statutory/bench/zuzaz_statutory_bench --benchmark_filter=SEFIP

#include "statutory/ConferenciaGuiasSEFIP.h"
#include "statutory/FolhasMANAD.h"
#include "statutory/TabelaSEFIP.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "support/EmpresaGrande.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

using namespace zuzaz;

namespace {

// Binds the seeded payroll rows and the raw queries to one month. BM_ConstroiSEFIP and
// BM_ArquivoMANAD also state that month as the numbers 3 and 2026, and the seed writes March dates
// in DATINI and DATFIM, so all of these have to change together or a build would look for a month
// with no payroll.
const QString Mes = QStringLiteral("032026");

// Owns one test database for as long as the entry in empresa() lives. The order of the members
// matters: c is bound from db, so db has to be declared, and therefore constructed, first.
struct Empresa {
    std::unique_ptr<test::TestDatabase> db = std::make_unique<test::TestDatabase>();
    db::Connection &c = db->connection();
};

// One database per size, filled once.
Empresa &empresa(int funcionarios)
{
    // Being static, the map keeps its databases until the program ends, and benchmarks of the same
    // size share one. Rows written by one benchmark are still there for the next, which is why the
    // writing benchmarks empty their table before each timed pass.
    static std::map<int, std::unique_ptr<Empresa>> bancos;
    // On the first call for a size, operator[] inserts a null pointer. Since e is a reference into
    // the map, the assignment below fills that slot and later calls return early.
    auto &e = bancos[funcionarios];
    if (e)
        return *e;
    e = std::make_unique<Empresa>();
    db::Connection &c = e->c;
    c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, TIPOINSC, CNPJ, NOME, RSOCIAL, CODFPAS, CODRECSEFIP) "
                             "VALUES (1, 1, '13927581000153', 'PREFEITURA', 'MUNICIPIO', '582', '115')"));
    c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO) "
                             "VALUES ('101', 1, 1, 'AUXILIAR ADMINISTRATIVO', '411010')"));
    // A single transaction covers the four inserts made per worker, so 10,000 workers mean 40,000
    // rows and one commit. The company and job rows above are written before it opens.
    db::TransactionScope tr(c);
    db::PreparedStatement func(c, QStringLiteral(
        "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, PIS, CODCAT, ADMISSAO, CTPS, SERIE, DATAFGTS, DNASCTO, CODOCO, "
        "FUNCAO, RECFGTS, CODCEI, CODAFT, SETOR, CPF, MANAD) VALUES (?, 1, ?, ?, '01', '2015-02-10', '0012345', "
        "'00012', '2015-02-10', '1985-03-14', '', '101', 0, 0, 0, '001001001', '52998224725', 'S')"));
    // The header agrees with the two items inserted below: 3000 gross less 253.41 deducted leaves
    // 2746.59 net.
    db::PreparedStatement folha(c, QStringLiteral(
        "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, CODAFT, DATINI, DATFIM, BASFGTS, BASEMP, "
        "BASINSS, INSS, SALFAM, SALMAT, BRUTO, DESCTO, LIQUIDO) VALUES (?, 1, ?, '001001001', '101', 0, "
        "'2026-03-01', '2026-03-31', 3000, 3000, 3000, 253.41, 0, 0, 3000, 253.41, 2746.59)"));
    db::PreparedStatement item(c, QStringLiteral(
        "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, DECIMO) VALUES (?, 1, ?, ?, ?, 'N')"));
    for (int i = 0; i < funcionarios; ++i) {
        // Worker codes run upwards from 1000. The raw writers rebuild the same codes from 1000 +
        // i, so their rows match workers who exist here.
        const int codigo = 1000 + i;
        func.execute({codigo, QStringLiteral("SERVIDOR %1").arg(codigo), test::pisValido(codigo)});
        folha.execute({codigo, Mes});
        item.execute({codigo, Mes, QStringLiteral("101"), QVariant::fromValue(Currency::fromInt(3000))});
        item.execute({codigo, Mes, QStringLiteral("501"), QVariant::fromValue(*Currency::parse(QStringLiteral("253.41")))});
    }
    tr.commit();
    return *e;
}

void BM_ConstroiSEFIP(benchmark::State &state)
{
    const int n = int(state.range(0));
    // Fetched before the loop, so that filling the database on first use stays out of the measured
    // time.
    db::Connection &c = empresa(n).c;
    test::ScopedPrompter prompter;
    ParametrosSEFIP p;
    p.empresa = 1;
    p.mes = 3;
    p.ano = 2026;
    p.tabelaSalarios = 1;
    int linhas = 0;
    double segundos = 0;
    for (auto _ : state) {
        // The delete runs with the library's timer paused and before t0 is taken, so neither clock
        // counts it.
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM SEFIP"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        linhas = ConstroiSEFIP(c, p).linhas;
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // This checks the last pass. A build that skipped or doubled workers would otherwise be
    // reported as a plausible timing.
    if (linhas != n)
        state.SkipWithError("the build did not give one row per worker");
    state.counters["linhas"] = linhas;
    // Total seconds become microseconds per worker and pass: 2 s over 1 pass and 1,000 workers
    // gives 2 / 1 / 1000 * 1e6 = 2000.
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

void BM_GravacaoBrutaSEFIP(benchmark::State &state)
{
    const int n = int(state.range(0));
    db::Connection &c = empresa(n).c;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM SEFIP"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // The transaction, the preparation and the commit all belong to the timed work. Both
        // objects are destroyed at the end of the loop body, after segundos has been read, so
        // their cleanup shows in the library's time but not in the counter.
        db::TransactionScope tr(c);
        db::PreparedStatement ins(c, QStringLiteral(
            "INSERT INTO SEFIP (MESANO, EMPRESA, CODIGO, CBOSEFIP, CODCAT, FUNCAO, BASFGTS_FOL, BASINSS_FOL, INSS_FOL, "
            "STATUS, REC_FGTS, NUMPIS, NOME, DNASCTO, ADMISSAO, DATAFGTS, CTPS, SERIE, COD_CEI, CODSET) "
            "VALUES (?, 1, ?, '411010', '01', '101', 3000, 3000, 253.41, 'P', 'Sim', ?, ?, '1985-03-14', "
            "'2015-02-10', '2015-02-10', '0012345', '00012', 0, '001001001')"));
        for (int i = 0; i < n; ++i)
            ins.execute({Mes, 1000 + i, test::pisValido(1000 + i), QStringLiteral("SERVIDOR %1").arg(1000 + i)});
        tr.commit();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

void BM_ArquivoMANAD(benchmark::State &state)
{
    const int n = int(state.range(0));
    db::Connection &c = empresa(n).c;
    PeriodoMANAD periodo;
    periodo.mes = 3;
    periodo.ano = 2026;
    periodo.ultimoDia = QDate(2026, 3, 31);
    qsizetype linhas = 0;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM MANAD"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // The register has to be prepared before the content is read, because the delete above
        // left MANAD empty for this company.
        PreparaMANAD(c, 1, Mes, periodo.ultimoDia);
        const ArquivoMANAD arquivo(LeConteudoMANAD(c, 1, 1, periodo, 0, QString()));
        linhas = arquivo.registros().size();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Asks for at least n lines, not exactly n as in the SEFIP build, so a file with further kinds
    // of line still passes.
    if (linhas < n)
        state.SkipWithError("the file did not give a line per worker");
    state.counters["linhas"] = double(linhas);
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

void BM_GravacaoBrutaMANAD(benchmark::State &state)
{
    const int n = int(state.range(0));
    db::Connection &c = empresa(n).c;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM MANAD"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        db::TransactionScope tr(c);
        db::PreparedStatement ins(c, QStringLiteral("INSERT INTO MANAD (CODIGO, EMPRESA, DTINC) VALUES (?, 1, '2015-02-10')"));
        for (int i = 0; i < n; ++i)
            ins.execute({1000 + i});
        tr.commit();
        // Runs after the commit and groups by worker and item code. With two codes seeded per
        // worker, 1,000 workers give 2,000 result rows.
        const auto itens = c.execute(QStringLiteral("SELECT MATFUN, CODRDE, SUM(VALOR) FROM RDEGERAL WHERE EMPRESA = 1 "
                                                    "AND MESANO = ? GROUP BY MATFUN, CODRDE"),
                                     {Mes});
        // Uses the row count so that the compiler can't treat the result as unused.
        benchmark::DoNotOptimize(itens.rows.size());
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

void BM_GuiasSEFIP(benchmark::State &state)
{
    const int n = int(state.range(0));
    db::Connection &c = empresa(n).c;
    std::size_t guias = 0;
    double segundos = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        guias = GeraGuiasSEFIP(c, 1, Mes).size();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Guides are not one per worker, so the count can't be compared with n; the check just rejects
    // an empty result.
    if (guias == 0)
        state.SkipWithError("no guide for the competence");
    state.counters["guias"] = double(guias);
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

void BM_LeituraBrutaGuiasSEFIP(benchmark::State &state)
{
    const int n = int(state.range(0));
    db::Connection &c = empresa(n).c;
    double segundos = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // GROUP BY 1, 2 refers to positions in the select list, so reordering the columns would
        // change the grouping. The seed gives all workers CODCAT 01 and a BASFGTS of 3000, so the
        // sums for 1,000 workers add up to 3,000,000.
        const auto r = c.execute(QStringLiteral("SELECT F.ES1200_47, F.CODCAT, COUNT(*), SUM(G.BASFGTS) FROM FOLGERAL G "
                                                "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
                                                "WHERE G.MESANO = ? AND G.EMPRESA = 1 GROUP BY 1, 2"),
                                 {Mes});
        benchmark::DoNotOptimize(r.rows.size());
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

// Arg supplies the worker count read through state.range(0). UseRealTime reports elapsed time,
// since CPU time would miss the waits on the database. One pass is fixed here because each pass
// rewrites a whole table.
BENCHMARK(BM_ConstroiSEFIP)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GravacaoBrutaSEFIP)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ArquivoMANAD)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GravacaoBrutaMANAD)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
// The guide benchmarks have no table to empty between passes, so three passes run back to back and
// the counter averages them.
BENCHMARK(BM_GuiasSEFIP)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LeituraBrutaGuiasSEFIP)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
