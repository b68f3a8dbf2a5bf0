// The web payroll mirror: a released month of 1,000 and 10,000 employees (a header and two
// items each) copied into the mirror one employee per transaction, as the copy runs, beside
// the raw Firebird cost of writing the same rows with prepared statements, one transaction
// per employee.
//   ZUZAZ_DB_DIR=db build/tests/banking/bench/zuzaz_banking_bench

#include "banking/EspelhoWeb.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

using namespace zuzaz;

namespace {

const QString Mes = QStringLiteral("122026");

struct Bancos {
    test::TestDatabase principal;
    test::TestDatabase espelho{QStringLiteral("espelho")};
};

Bancos &bancos(int funcionarios)
{
    static std::map<int, std::unique_ptr<Bancos>> todos;
    auto &b = todos[funcionarios];
    if (b)
        return *b;
    b = std::make_unique<Bancos>();
    db::Connection &p = b->principal.connection();
    p.execute(QStringLiteral("INSERT INTO MESES (MESANO, NOME, MES) VALUES ('122026', 'DEZEMBRO', 12)"));
    b->espelho.connection().execute(QStringLiteral(
        "INSERT INTO FUNCIONARIOS_FUNCOES (CODIGO, NOME_FUNCAO, CODANT) VALUES (40, 'AUXILIAR', '01001')"));
    b->espelho.connection().execute(
        QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, DESC_SETOR, CODANT) VALUES (50, 1, 'ADM', '001001001')"));
    db::TransactionScope tr(p);
    db::PreparedStatement folha(p, QStringLiteral(
        "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, CODCON, BASFGTS, BRUTO, DESCTO, LIQUIDO, "
        "STATUS, LOTE) VALUES (?, 1, ?, '001001001', '01001', 1, 1500, 1500, 200, 1300, 9, 12)"));
    db::PreparedStatement item(p, QStringLiteral(
        "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT, INCFGTS) "
        "VALUES (?, 1, ?, ?, 0, ?, 30, 'S')"));
    for (int i = 0; i < funcionarios; ++i) {
        folha.execute({1000 + i, Mes});
        item.execute({1000 + i, Mes, QStringLiteral("101"), QVariant::fromValue(Currency::fromInt(1500))});
        item.execute({1000 + i, Mes, QStringLiteral("601"), QVariant::fromValue(Currency::fromInt(200))});
    }
    tr.commit();
    return *b;
}

void limpa(db::Connection &e)
{
    e.execute(QStringLiteral("DELETE FROM ZUZAZ_REMDESC"));
    e.execute(QStringLiteral("DELETE FROM ZUZAZ_ESPELHO"));
}

void BM_EspelhoWebMes(benchmark::State &state)
{
    const int n = int(state.range(0));
    Bancos &b = bancos(n);
    db::Connection &p = b.principal.connection(), &e = b.espelho.connection();
    int copiados = 0;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(e);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        copiados = 0;
        for (int i = 0; i < n; ++i)
            copiados += ImportaFolhaEspelho(p, e, 1, 1000 + i, Mes) ? 1 : 0;
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (copiados != n)
        state.SkipWithError("not every month was copied");
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

void BM_GravacaoBrutaEspelho(benchmark::State &state)
{
    const int n = int(state.range(0));
    Bancos &b = bancos(n);
    db::Connection &e = b.espelho.connection();
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(e);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        db::PreparedStatement cab(e, QStringLiteral(
            "INSERT INTO ZUZAZ_ESPELHO (EMPRESA, MATRICULA, MESANO, MES, TIPO, BASE_FGTS, BRUTO, DESCONTOS, LIQUIDO, "
            "FGTS, LOTE, STATUS, CONTRATO, COD_FUNCAO, FUNCAO, COD_SETOR, SETOR) "
            "VALUES (1, ?, '202612', 'DEZEMBRO', 'M', 1500, 1500, 200, 1300, 120, 12, 9, 1, 40, 40, 50, 50)"));
        db::PreparedStatement item(e, QStringLiteral(
            "INSERT INTO ZUZAZ_REMDESC (COD_REMDESC, EMPRESA, MATRICULA, MESANO, INC_FGTS, QUANTIDADE, TIPO_REMDESC, "
            "VALOR) VALUES (?, 1, ?, '202612', 'S', 30, 0, ?)"));
        for (int i = 0; i < n; ++i) {
            db::TransactionScope tr(e);
            cab.execute({1000 + i});
            item.execute({QStringLiteral("101"), 1000 + i, QVariant::fromValue(Currency::fromInt(1500))});
            item.execute({QStringLiteral("601"), 1000 + i, QVariant::fromValue(Currency::fromInt(200))});
            tr.commit();
        }
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

BENCHMARK(BM_EspelhoWebMes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GravacaoBrutaEspelho)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
