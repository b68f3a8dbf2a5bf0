// The RAIS table of a year for 1,000 and 10,000 employees (twelve released months each,
// the salary item every month), beside the raw Firebird cost of the same reads and writes:
// the year's history read grouped by employee and month, and one RAIS row per employee
// written with one prepared statement in one transaction.
//   ZUZAZ_DB_DIR=db build/tests/annual/bench/zuzaz_annual_bench

#include "annual/TabelaRais.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/Viagens.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

using namespace zuzaz;

namespace {

struct Ano {
    test::TestDatabase principal;
    test::TestDatabase log{QStringLiteral("log")};
    std::unique_ptr<TDMDados> dados;
};

Ano &ano(int funcionarios)
{
    static std::map<int, std::unique_ptr<Ano>> bancos;
    auto &k = bancos[funcionarios];
    if (k)
        return *k;
    k = std::make_unique<Ano>();
    db::Connection &c = k->principal.connection();
    const char *nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO",   "ABRIL",    "MAIO",     "JUNHO",          "JULHO",
                           "AGOSTO",  "SETEMBRO",  "OUTUBRO", "NOVEMBRO", "DEZEMBRO", "DECIMO TERCEIRO"};
    for (int m = 1; m <= 13; ++m)
        c.execute(QStringLiteral("INSERT INTO MESES (MESANO, NOME, MES) VALUES (?, ?, ?)"),
                  {QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), QString::fromUtf8(nomes[m - 1]), m});
    c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (1, 'PREFEITURA')"));
    c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01, CODCBO) "
                             "VALUES ('001', 1, 1, 'AUXILIAR', 1800, '411010')"));
    db::TransactionScope tr(c);
    db::PreparedStatement func(c, QStringLiteral(
        "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, ADMISSAO, PIS, FUNCAO, NIVSAL) "
        "VALUES (?, 1, ?, '52998224725', '2020-01-02', '12345678900', '001', 1)"));
    db::PreparedStatement folha(c, QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES) VALUES (?, 1, ?, 1800)"));
    db::PreparedStatement item(c, QStringLiteral(
        "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCINSS) VALUES (?, 1, ?, '101', 1800, 'S')"));
    for (int i = 0; i < funcionarios; ++i) {
        const int codigo = 1000 + i;
        func.execute({codigo, QStringLiteral("SERVIDOR %1").arg(codigo)});
        for (int m = 1; m <= 12; ++m) {
            const QString mes = QStringLiteral("%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(2025);
            folha.execute({codigo, mes});
            item.execute({codigo, mes});
        }
    }
    tr.commit();
    Sessao &s = sessao();
    s.CodEmpresa = 1;
    s.CodUsuario = 1;
    k->dados = std::make_unique<TDMDados>();
    k->dados->TOLV.setDatabase(k->principal.path());
    k->dados->TOLV.connect();
    k->dados->TOLV_LOG.setDatabase(k->log.path());
    k->dados->TOLV_LOG.connect();
    return *k;
}

void BM_TabelaRais(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ano &k = ano(n);
    test::ScopedPrompter prompter;
    int linhas = 0;
    double segundos = 0;
    long viagens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        k.principal.connection().execute(QStringLiteral("DELETE FROM RAIS"));
        state.ResumeTiming();
        const long v0 = db::viagensAoBanco();
        const auto t0 = std::chrono::steady_clock::now();
        TabelaRais t(*k.dados);
        t.executa({QStringLiteral("2025"), 1, 1, 11, 12, QString()});
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        viagens += db::viagensAoBanco() - v0;
        state.PauseTiming();
        linhas = k.principal.connection().execute(QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE ANO = '2025'")).rows[0][0].toInt();
        state.ResumeTiming();
    }
    if (linhas != n)
        state.SkipWithError(qPrintable(QStringLiteral("%1 RAIS rows for %2 employees: %3")
                                           .arg(linhas)
                                           .arg(n)
                                           .arg(prompter->messages().mid(0, 3).join(QLatin1Char('|')))));
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
    state.counters["viagens_por_funcionario"] = double(viagens) / double(state.iterations()) / n;
}

void BM_GravacaoBrutaRais(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ano &k = ano(n);
    db::Connection &c = k.principal.connection();
    double segundos = 0;
    long viagens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM RAIS"));
        state.ResumeTiming();
        const long v0 = db::viagensAoBanco();
        const auto t0 = std::chrono::steady_clock::now();
        const auto meses = c.execute(QStringLiteral("SELECT MATFUN, MESANO, SUM(VALOR) FROM RDEGERAL WHERE EMPRESA = 1 AND "
                                                    "SUBSTRING(MESANO FROM 3 FOR 4) = '2025' GROUP BY MATFUN, MESANO"));
        std::map<int, Currency> total;
        for (const auto &r : meses.rows)
            total[r[0].toInt()] += Currency::fromVariant(r[2]).value_or(Currency());
        db::TransactionScope tr(c);
        db::PreparedStatement ins(c, QStringLiteral(
            "INSERT INTO RAIS (CODIGO, EMPRESA, ANO, TOTJAN, TOTFEV, TOTMAR, TOTABR, TOTMAI, TOTJUN, TOTJUL, TOTAGO, "
            "TOTSET, TOTOUT, TOTNOV, TOTDEZ) VALUES (?, 1, '2025', 1800, 1800, 1800, 1800, 1800, 1800, 1800, 1800, "
            "1800, 1800, 1800, 1800)"));
        for (const auto &[matfun, valor] : total)
            ins.execute({matfun});
        tr.commit();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        viagens += db::viagensAoBanco() - v0;
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
    state.counters["viagens_por_funcionario"] = double(viagens) / double(state.iterations()) / n;
}

BENCHMARK(BM_TabelaRais)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GravacaoBrutaRais)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
