// The console's employee-walking column fixes over 1,000 employees, each beside the raw
// Firebird cost of the same writes (one prepared UPDATE per row, one transaction):
// "Atz Campo Salario]" and "Atz Salarios" (the shared employee set walked, the save rule or
// the level salary with the fixed item valued per employee), "Ajustar Niv" and "SEFIP".
//   ZUZAZ_DB_DIR=db build/tests/tools/bench/zuzaz_tools_correcoes_bench
// ZUZAZ_BENCH_COMANDOS=1 lists the statements run once or more per employee.

#include "tools/CorrecoesCliente.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/Viagens.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

using namespace zuzaz;

namespace {

// Both the number of rows created and the number of changes each pass must report; the
// per-employee figures are divided by it.
constexpr int Funcionarios = 1000;
#define S QStringLiteral

// Builds the main database and a second one, origem, that serves as the source for the RECFGTS
// copy. Declaration order counts: c refers to the connection of db, so db must come first.
// TDMDados opens a connection of its own to the same file, so the rows have to be committed before
// it connects.
struct Fixture {
    test::TestDatabase db;
    test::TestDatabase origem{S("origem")};
    std::unique_ptr<TDMDados> dados;
    db::Connection &c = db.connection();
    Fixture()
    {
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.NumTabSalarios = 1;
        s.SalarioMinimo = Currency::fromInt(1518);
        s.MesAno = S("032026");
        // RDB$DATABASE always has one row, which lets the INSERT carry a condition: company 1 is
        // added only if it is not there yet.
        c.execute(S("INSERT INTO EMPRESA (CODIGO, NOME) SELECT 1, 'E' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM EMPRESA "
                    "WHERE CODIGO = 1)"));
        // The employees below have this job code and level 3, so their level salary is the one in
        // SALARIO03, 2345.67.
        c.execute(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO03) VALUES ('01001', 1, 1, 'AUX', 2345.67)"));
        origem.connection().execute(S("CREATE TABLE FUNCIONARIOS (CODIGO INTEGER, NOME VARCHAR(60), CODAFT INTEGER, RECFGTS INTEGER)"));
        db::TransactionScope tr(c);
        db::PreparedStatement f(c, S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, FUNCAO, NIVSAL, TIPO_SALARIO, CODAFT, CODCON, "
                                     "JORNADA, ADMISSAO, CODOCO) VALUES (?, 1, ?, '01001', 3, 1, 0, 3, 220, ?, '01')"));
        db::PreparedStatement fx(c, S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, OCORRE, VALOR) "
                                      "VALUES (?, 1, '120', 'V', ' ', 100, 0, 999, 0)"));
        for (int i = 1; i <= Funcionarios; ++i) {
            // Years run from 2010 to 2019 and days stop at 28, so the date is valid in any month.
            // For i = 25 it is 26 February 2015.
            f.execute({i, S("FUNCIONARIO %1").arg(i), QDate(2010 + i % 10, 1 + i % 12, 1 + i % 28)});
            fx.execute({i});
        }
        tr.commit();
        db::TransactionScope to(origem.connection());
        db::PreparedStatement o(origem.connection(), S("INSERT INTO FUNCIONARIOS VALUES (?, ?, 0, ?)"));
        // 1 + i % 9 gives 1 to 9 and never 0, the value desfaz() resets to, so each copied row is
        // a real change.
        for (int i = 1; i <= Funcionarios; ++i)
            o.execute({i, S("FUNCIONARIO %1").arg(i), 1 + i % 9});
        to.commit();
        dados = std::make_unique<TDMDados>();
        dados->TOLV.setDatabase(db.path());
        dados->TOLV.connect();
    }
    // Puts back the columns the passes write, so that every iteration starts from the same state
    // and has all employees to change again.
    void desfaz()
    {
        c.execute(S("UPDATE FUNCIONARIOS SET SALARIO = 0, FIXOS = 0, SALTOTAL = 0, ES2200_156 = 0, DATALT = NULL, RECFGTS = 0"));
        c.execute(S("UPDATE RDEFIXAS SET VALOR = 0"));
    }
};

// Built on the first call and shared by all the benchmarks. mede() calls it before its loop, so
// the set-up is not timed.
Fixture &fixture()
{
    static Fixture *f = new Fixture;
    return *f;
}

// Runs a pass once per iteration with the reset left out of the timing. The pass must return how
// many employees it changed; any number other than Funcionarios turns the result into an error, so
// a pass that skipped rows cannot look fast.
template <typename F>
void mede(benchmark::State &state, F &&passe)
{
    Fixture &f = fixture();
    double segundos = 0;
    long viagens = 0;
    std::map<QString, long> porTexto;
    const bool listaComandos = !qEnvironmentVariableIsEmpty("ZUZAZ_BENCH_COMANDOS");
    for (auto _ : state) {
        state.PauseTiming();
        f.desfaz();
        if (listaComandos)
            f.dados->TOLV.connection().setAoExecutar([&](const QString &sql) { ++porTexto[sql]; });
        // Read after the reset, so the reset's round trips are not counted.
        const long v0 = db::viagensAoBanco();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const long n = passe(f);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        viagens += db::viagensAoBanco() - v0;
        f.dados->TOLV.connection().setAoExecutar({});
        if (n != Funcionarios)
            state.SkipWithError("not every employee changed");
    }
    // For example, 0.3 s in all over 3 iterations is 0.1 s a pass, or 100 microseconds for each of
    // the 1,000 employees.
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
    state.counters["viagens_por_funcionario"] = double(viagens) / double(state.iterations()) / Funcionarios;
    for (const auto &[sql, n] : porTexto)
        if (n >= Funcionarios)
            fprintf(stderr, "%6ld %s\n", n / long(state.iterations()), qPrintable(sql.left(160)));
}

// Gives 0 when the table is missing from the result, which mede() then reports as an error,
// instead of letting at() throw.
long alteradas(const ResultadoCorrecao &r) { return r.linhas.alteradas.count(S("FUNCIONARIOS")) ? r.linhas.alteradas.at(S("FUNCIONARIOS")) : 0; }

void BM_AtzCampoSalario(benchmark::State &state)
{
    mede(state, [](Fixture &f) { return alteradas(RegravaFuncionarios(*f.dados, 1, {})); });
}

void BM_AtzSalarios(benchmark::State &state)
{
    mede(state, [](Fixture &f) { return alteradas(AtualizaSalariosNivel(*f.dados, 1, {})); });
}

// The same rows both salary fixes write: the employee's salary columns and his fixed item.
void BM_SalariosDireto(benchmark::State &state)
{
    mede(state, [](Fixture &f) {
        db::TransactionScope tr(f.c);
        db::PreparedStatement fun(f.c, S("UPDATE FUNCIONARIOS SET SALARIO = ?, FIXOS = ?, SALTOTAL = ?, ES2200_156 = ? WHERE CODIGO = ? AND EMP = 1"));
        db::PreparedStatement fixo(f.c, S("UPDATE RDEFIXAS SET VALOR = ? WHERE MATFUN = ? AND EMPRESA = 1 AND CODRDE = '120'"));
        long n = 0;
        const QVariant sal = QVariant::fromValue(*Currency::parse(S("2345.67")));
        const QVariant cem = QVariant::fromValue(Currency::fromInt(100));
        // The salary plus the fixed item: 2345.67 + 100 = 2445.67.
        const QVariant tot = QVariant::fromValue(*Currency::parse(S("2445.67")));
        for (int i = 1; i <= Funcionarios; ++i) {
            // Only the employee rows are counted. Adding the fixed items would give 2,000 and fail
            // the check in mede().
            n += fun.execute({sal, cem, tot, sal, i});
            fixo.execute({cem, i});
        }
        tr.commit();
        return n;
    });
}

void BM_AjustarNiv(benchmark::State &state)
{
    QList<AnoNivel> tabela;
    // One entry for each admission year the fixture uses, 2010 to 2019, paired with the year five
    // years later.
    for (int a = 2010; a < 2020; ++a)
        tabela << AnoNivel{a, a + 5, 0};
    mede(state, [tabela](Fixture &f) { return alteradas(AjustaNiveis(f.c, 1, tabela, {})); });
}

void BM_AjustarNivDireto(benchmark::State &state)
{
    mede(state, [](Fixture &f) {
        db::TransactionScope tr(f.c);
        db::PreparedStatement upd(f.c, S("UPDATE FUNCIONARIOS SET DATALT = ? WHERE CODIGO = ? AND EMP = 1"));
        long n = 0;
        // The admission date moved five years on, with the same day and month, to match the table
        // used by BM_AjustarNiv.
        for (int i = 1; i <= Funcionarios; ++i)
            n += upd.execute({QDate(2015 + i % 10, 1 + i % 12, 1 + i % 28), i});
        tr.commit();
        return n;
    });
}

void BM_Sefip(benchmark::State &state)
{
    mede(state, [](Fixture &f) { return alteradas(CopiaRecFgtsOrigem(f.c, f.origem.connection(), 1, {})); });
}

void BM_SefipDireto(benchmark::State &state)
{
    mede(state, [](Fixture &f) {
        const db::QueryResult fonte = f.origem.connection().execute(S("SELECT CODIGO, RECFGTS FROM FUNCIONARIOS ORDER BY NOME"));
        db::TransactionScope tr(f.c);
        db::PreparedStatement upd(f.c, S("UPDATE FUNCIONARIOS SET RECFGTS = ? WHERE CODIGO = ? AND EMP = 1"));
        long n = 0;
        for (const db::Row &r : fonte.rows)
            n += upd.execute({r[1], r[0]});
        tr.commit();
        return n;
    });
}

// Real time is used because waiting for the database does not show up as CPU time. The fixed count
// of 3 gives each fix and its direct counterpart the same number of passes.
BENCHMARK(BM_AtzCampoSalario)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AtzSalarios)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SalariosDireto)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AjustarNiv)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AjustarNivDireto)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Sefip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SefipDireto)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The application object and the Brazilian locale are in place before the fixture exists,
    // since it is only built once the benchmarks run.
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    // An unknown option ends the program here, before any database is created.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
