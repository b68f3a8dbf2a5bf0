// The one-off copy of the salary accounts ("CTASAL.TXT") over 1,000 and 10,000 employees,
// each with a bank on his row, beside the raw Firebird cost of the same writes: one account
// row per employee and its audit record, each with one prepared statement in one
// transaction.
//   ZUZAZ_DB_DIR=db build/tests/employees/bench/zuzaz_employees_bench --benchmark_filter=Contas

#include "employees/CopiaContasSalario.h"

#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

using namespace zuzaz;

namespace {

// One populated pair of databases with the data modules connected to them. Members are destroyed
// in reverse order, so dados1 goes before the dados it was built on, and both go before the
// databases.
struct Cadastro {
    test::TestDatabase principal;
    test::TestDatabase log{QStringLiteral("log")};
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TDMdados1> dados1;
};

// Builds the databases for a given size once and hands the same ones to each later caller, so both
// benchmarks work on the same employees. Callers run it before their timed loop, which keeps the
// cost of filling the tables out of the figures.
Cadastro &cadastro(int funcionarios)
{
    static std::map<int, std::unique_ptr<Cadastro>> bancos;
    // A size not seen yet gets an empty pointer here, which is what the next test detects. The
    // objects live on the heap, so references returned earlier stay valid when the map grows.
    auto &k = bancos[funcionarios];
    if (k)
        return *k;
    k = std::make_unique<Cadastro>();
    db::Connection &c = k->principal.connection();
    c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (1, 'PREFEITURA')"));
    {
        db::TransactionScope tr(c);
        // Only the code, name and account differ from row to row: i = 42 gives code 1042 and
        // account 0000042. Each row has a bank, so each one must yield an account.
        db::PreparedStatement func(c, QStringLiteral(
            "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, BCOSAL, AGESAL, DVAGESAL, CTASAL, DIGCTA, TIPOCTADEP) "
            "VALUES (?, 1, ?, '52998224725', '237', '0456', '7', ?, '1', '001')"));
        for (int i = 0; i < funcionarios; ++i)
            func.execute({1000 + i, QStringLiteral("SERVIDOR %1").arg(1000 + i), QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'))});
        tr.commit();
    }
    // The same company, user id and name that the raw benchmark writes into its own rows, so that
    // the two runs store comparable audit records.
    Sessao &s = sessao();
    s.CodEmpresa = 1;
    s.CodUsuario = 1;
    s.NomeUsuario = QStringLiteral("SUPORTE");
    k->dados = std::make_unique<TDMDados>();
    // The data modules open connections of their own to the same files; principal and log keep
    // theirs for the set-up, the clean-up and the raw writes.
    k->dados->TOLV.setDatabase(k->principal.path());
    k->dados->TOLV.connect();
    k->dados->TOLV_LOG.setDatabase(k->log.path());
    k->dados->TOLV_LOG.connect();
    k->dados1 = std::make_unique<TDMdados1>(*k->dados);
    return *k;
}

// Empties the two destination tables so that each pass starts without accounts or audit rows. The
// employees stay, as they are the source of the copy.
void limpa(Cadastro &k)
{
    k.principal.connection().execute(QStringLiteral("DELETE FROM FUNCIONARIOS_CTASAL"));
    k.log.connection().execute(QStringLiteral("DELETE FROM TAB_LOG"));
}

void BM_CopiaContasSalario(benchmark::State &state)
{
    const int n = int(state.range(0));
    Cadastro &k = cadastro(n);
    test::ScopedPrompter prompter;
    int copiadas = 0;
    double segundos = 0;
    for (auto _ : state) {
        // The clean-up is kept out of both clocks: the library's is paused, and t0 is taken only
        // after it resumes.
        state.PauseTiming();
        limpa(k);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        copiadas = CopiaContasSalario(*k.dados, *k.dados1->CDS_FuncCtaSal).copiadas;
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // A copy that skipped employees would look faster than it is, so a wrong count marks the run
    // as an error.
    if (copiadas != n)
        state.SkipWithError("not one account per employee");
    // Seconds per pass, per employee, in microseconds: 2 s for one pass over 1000 employees gives
    // 2000.
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

// The floor to compare the copy with: the same rows read and written by plain statements, without
// the data modules. Reading, preparing and committing all fall inside the measured time.
void BM_GravacaoBrutaContas(benchmark::State &state)
{
    const int n = int(state.range(0));
    Cadastro &k = cadastro(n);
    db::Connection &c = k.principal.connection();
    db::Connection &l = k.log.connection();
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(k);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // The columns are selected in the order of the INSERT below, CODIGO feeding MATFUN and EMP
        // feeding EMPRESA, so r[0] to r[7] can be bound by position.
        const auto lidos = c.execute(QStringLiteral("SELECT CODIGO, EMP, BCOSAL, AGESAL, DVAGESAL, CTASAL, DIGCTA, TIPOCTADEP "
                                                    "FROM FUNCIONARIOS WHERE BCOSAL <> ''"));
        db::TransactionScope tr(c);
        // The audit table is in the other database, so it needs a transaction, a prepared
        // statement and a commit of its own.
        db::TransactionScope trLog(l);
        db::PreparedStatement conta(c, QStringLiteral(
            "INSERT INTO FUNCIONARIOS_CTASAL (MATFUN, EMPRESA, BANCO, AGENCIA, DVAGENCIA, CONTA, DIGITO, TIPOCTA) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        db::PreparedStatement auditoria(l, QStringLiteral(
            "INSERT INTO TAB_LOG (NOMETABELA, DATAMOV, HORAMOV, CODUSU, NOMEUSU, TIPOMOV, MATFUN, CONTEUDO) "
            "VALUES ('FUNCIONARIOS_CTASAL', CURRENT_DATE, CURRENT_TIME, 1, 'SUPORTE', 0, ?, ?)"));
        for (const auto &r : lidos.rows) {
            conta.execute({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
            // Bank and branch are the constants given to each seeded employee; only the account
            // comes from the row.
            auditoria.execute({r[0], QStringLiteral("BANCO: 237\r\nAGENCIA: 0456\r\nCONTA: ") + r[5].toString()});
        }
        trLog.commit();
        tr.commit();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

// One pass per size. Real time is reported because CPU time would miss what is spent waiting for
// the database.
BENCHMARK(BM_CopiaContasSalario)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GravacaoBrutaContas)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

