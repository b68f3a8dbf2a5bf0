// The federal registry's batch qualification check over 1,000 and 10,000 employees: the
// batch file written from the employees' rows and the registry's answer recorded
// (FUNCIONARIOS_QC), beside the raw Firebird cost of the same reads and writes (the rows
// read, the answers inserted with one prepared statement in one transaction).
//   ZUZAZ_DB_DIR=db build/tests/esocial/bench/zuzaz_esocial_bench

#include "esocial/QualificacaoCadastral.h"

#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

using namespace zuzaz;

namespace {

QString cpf(int n) { return QStringLiteral("%1").arg(n, 11, 10, QLatin1Char('0')); }

struct Cadastro {
    std::unique_ptr<test::TestDatabase> db = std::make_unique<test::TestDatabase>();
    db::Connection &c = db->connection();
};

Cadastro &cadastro(int funcionarios)
{
    static std::map<int, std::unique_ptr<Cadastro>> bancos;
    auto &k = bancos[funcionarios];
    if (k)
        return *k;
    k = std::make_unique<Cadastro>();
    db::Connection &c = k->c;
    c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (1, 'PREFEITURA')"));
    db::TransactionScope tr(c);
    db::PreparedStatement func(c, QStringLiteral(
        "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, PIS, DNASCTO) VALUES (?, 1, ?, ?, ?, '1985-03-14')"));
    for (int i = 0; i < funcionarios; ++i)
        func.execute({1000 + i, QStringLiteral("SERVIDOR %1").arg(1000 + i), cpf(100000 + i), cpf(200000 + i)});
    tr.commit();
    return *k;
}

const char *const Leitura = "SELECT CODIGO, CPF, PIS, NOME, DNASCTO FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY NOME";

void BM_QualificacaoCadastral(benchmark::State &state)
{
    const int n = int(state.range(0));
    Cadastro &k = cadastro(n);
    QTemporaryDir pasta;
    int gravadas = 0;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        k.c.execute(QStringLiteral("DELETE FROM FUNCIONARIOS_QC"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        QList<TrabalhadorQualificacao> lista;
        QList<RespostaQualificacao> respostas;
        for (const auto &r : k.c.execute(QString::fromLatin1(Leitura)).rows) {
            TrabalhadorQualificacao t;
            t.cpf = r[1].toString();
            t.matFun = r[0].toInt();
            t.pis = r[2].toString();
            t.nome = r[3].toString();
            t.nascimento = r[4].toDate();
            lista << t;
            RespostaQualificacao q;
            q.cpf = t.cpf;
            q.nome = t.nome;
            q.nisInvalido = QStringLiteral("1");
            respostas << q;
        }
        QString erro;
        if (!gravaArquivoQualificacao(lista, pasta.filePath(QStringLiteral("LOTE.TXT")), &erro))
            state.SkipWithError(qPrintable(erro));
        gravadas = gravaRespostaQualificacao(k.c, 1, respostas, QDate(2026, 12, 14));
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (gravadas != n)
        state.SkipWithError("not one answer row per employee");
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

void BM_GravacaoBrutaQualificacao(benchmark::State &state)
{
    const int n = int(state.range(0));
    Cadastro &k = cadastro(n);
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        k.c.execute(QStringLiteral("DELETE FROM FUNCIONARIOS_QC"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const auto lidos = k.c.execute(QString::fromLatin1(Leitura));
        db::TransactionScope tr(k.c);
        db::PreparedStatement ins(k.c, QStringLiteral(
            "INSERT INTO FUNCIONARIOS_QC (MATFUN, DATA_RET, CPF, COD_NIS_INV, COD_CPF_INV, COD_NOME_INV, COD_DN_INV) "
            "VALUES (?, '2026-12-14', ?, '1', '0', '0', '0')"));
        for (const auto &r : lidos.rows)
            ins.execute({r[0], r[1]});
        tr.commit();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

BENCHMARK(BM_QualificacaoCadastral)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GravacaoBrutaQualificacao)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
