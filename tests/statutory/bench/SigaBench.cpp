// The month's SIGA salary table of a public body of 1,000 classified employees (each with
// a payroll header and six items), built by MontaTabelaSIGA, beside the raw Firebird cost of
// writing the same 1,000 rows with one prepared statement in one transaction.
//   ZUZAZ_DB_DIR=db build/tests/statutory/bench/zuzaz_statutory_bench

#include "../SigaFixture.h"

#include "platform/db/PreparedStatement.h"
#include "statutory/TabelaSIGA.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace zuzaz;

namespace {

// Used by the seed, by the raw writer and as the divisor of both counters, so the figure per
// employee stays right if the size changes.
constexpr int Funcionarios = 1000;

test::SigaFixture &fixture()
{
    // The lambda runs once, on the first call, and both benchmarks then share the result. The
    // fixture is never deleted, so its destructor does not run after main has destroyed the
    // QCoreApplication.
    static test::SigaFixture *f = [] {
        auto *f = new test::SigaFixture;
        db::Connection &c = f->c;
        db::TransactionScope tr(c);
        db::PreparedStatement func(c, QStringLiteral(
                                          "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, ADMISSAO, DNASCTO, "
                                          "TIPO_CARGO, TIPO_SIGA, SIGA_CLASSE, FUNCAO, SETOR, JORNADA, IMPRIM, CODAFT, "
                                          "REGIME) VALUES (?, 1, ?, '52998224725', '2015-02-10', '1985-07-02', 1, 2, "
                                          "'A', '01001', '010101', 200, 'S', 0, 2)"));
        db::PreparedStatement folha(c, QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, "
                                                      "LOTE, SALMES, DIASTRAB) VALUES (?, 1, '032026', '010101', "
                                                      "'01001', 3, 3000, 30)"));
        db::PreparedStatement item(c, QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, "
                                                     "VALOR, VALREM, VALDES) VALUES (?, 1, '032026', ?, 0, ?, ?, ?)"));
        const Currency zero;
        for (int i = 0; i < Funcionarios; ++i) {
            const int codigo = 1000 + i;
            func.execute({codigo, QStringLiteral("SERVIDOR %1").arg(codigo)});
            folha.execute({codigo});
            // The first entry spells out std::pair so that the list's type can be deduced for the
            // others. Earnings add up to 3000 + 300 + 100 + 65 = 3465 and deductions to 330 + 10 =
            // 340, leaving 3125, the same totals that BM_GravacaoBrutaSIGA writes as constants.
            for (const auto &[cod, valor] : {std::pair{"101", 3000}, {"106", 300}, {"110", 100}, {"120", 65},
                                             {"501", 330}, {"560", 10}}) {
                const Currency v = Currency::fromInt(valor);
                // Codes are compared as text, which matches numeric order because they all have
                // three digits: 120 counts as an earning, 560 as a deduction. VALOR takes the
                // amount in both cases, while VALREM and VALDES take it on one side and zero on
                // the other.
                const bool desconto = QLatin1String(cod) >= QLatin1String("501");
                item.execute({codigo, QString::fromLatin1(cod), QVariant::fromValue(v),
                              QVariant::fromValue(desconto ? zero : v), QVariant::fromValue(desconto ? v : zero)});
            }
        }
        tr.commit();
        return f;
    }();
    return *f;
}

// Empties the whole table, with no filter by month or company. Both benchmarks write to the same
// fixture, so each pass needs this to start from no rows.
void limpa(db::Connection &c)
{
    c.execute(QStringLiteral("DELETE FROM SIGA_SALARIO"));
}

void BM_MontaTabelaSIGA(benchmark::State &state)
{
    db::Connection &c = fixture().c;
    int linhas = 0;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        linhas = MontaTabelaSIGA(c, 1, 1, QStringLiteral("032026"));
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["linhas"] = linhas;
    // Divides by passes and then by employees: 1.5 s over 3 passes and 1,000 employees gives 500
    // microseconds.
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
}

void BM_GravacaoBrutaSIGA(benchmark::State &state)
{
    db::Connection &c = fixture().c;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // Opened anew in each pass, so the cost of preparing and committing is part of the
        // baseline.
        db::TransactionScope tr(c);
        db::PreparedStatement ins(c, QStringLiteral("INSERT INTO SIGA_SALARIO (EMPRESA, MESANO, MATFUN, SAL_BASE, "
                                                    "SAL_BRUTO, DESCONTOS, LIQUIDO, CODSET, FUNCAO) "
                                                    "VALUES (1, '032026', ?, 3000, 3465, 340, 3125, '010101', '01001')"));
        for (int i = 0; i < Funcionarios; ++i)
            ins.execute({1000 + i});
        tr.commit();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
}

// Without UseRealTime the library's main figure rests on CPU time, whereas the counter comes from
// steady_clock and includes waits on the database.
BENCHMARK(BM_MontaTabelaSIGA)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GravacaoBrutaSIGA)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Benchmarks register themselves during static initialisation, so those in other source files
// linked into this executable also run from here. Initialize has to come before the run because it
// takes the library's own flags, such as --benchmark_filter, out of argv. The QCoreApplication is
// created first and outlives the whole run.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
