// The contract run over 500 marked employees (one filled .docx each, then the contract
// number stored on each), beside the raw Firebird cost of the same 500 updates with one
// prepared statement in one transaction.
//   ZUZAZ_DB_DIR=db build/tests/employees/bench/zuzaz_employees_bench

#include "employees/ContratoWord.h"
#include "platform/db/PreparedStatement.h"
#include "platform/office/PacoteZip.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace zuzaz;

namespace {

// Sets the number of rows seeded, the number updated by the raw run and the divisor of both
// per-employee figures.
constexpr int Funcionarios = 500;

// The database, the folder and the contract template that both benchmarks share. db has to stay
// declared before c, whose initializer calls it.
struct Fixture {
    test::TestDatabase db;
    db::Connection &c = db.connection();
    QTemporaryDir pasta;
    QString modelo;

    Fixture()
    {
        db::TransactionScope tr(c);
        // IMPRIM 'S' marks each employee for the contract run. Codes go from 1000 to 1499, the
        // same range the raw update walks.
        db::PreparedStatement func(c, QStringLiteral(
                                          "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, ADMISSAO, FUNCAO, SETOR, "
                                          "JORNADA, IMPRIM, CODAFT, SALARIO, ENDERECO, NUMERO, NOMCID) VALUES (?, 1, ?, "
                                          "'52998224725', '2015-02-10', '01001', '010101', 200, 'S', 0, 3000, "
                                          "'RUA DAS FLORES', '10', 'PALMAS')"));
        for (int i = 0; i < Funcionarios; ++i)
            func.execute({1000 + i, QStringLiteral("EMPREGADO %1").arg(1000 + i)});
        tr.commit();
        // One paragraph per marker, 20 in all, with @CIDADE appearing twice. @NOME and @CARGO are
        // also the beginnings of @NOME1 and @CARGO1, so a replacement that took the short ones
        // first would leave a stray 1 in the text.
        QString corpo;
        for (const char *k : {"@NOME", "@NOME1", "@NACI", "@ECIV", "@ENDERECO", "@CARGO", "@CPF", "@RG", "@CTPS",
                              "@SERIE", "@CEP", "@CIDADE", "@SALARIO", "@CONTRATO", "@JORNADA", "@CARGO1", "@LINHA1",
                              "@LINHA2", "@LINHA3", "@CIDADE"})
            corpo += QStringLiteral("<w:p><w:r><w:t>Cláusula com %1 no meio do texto.</w:t></w:r></w:p>").arg(QLatin1String(k));
        modelo = pasta.filePath(QStringLiteral("CONTRATO.DOCX"));
        // The package holds a single part, the document body, encoded as UTF-8 because of the
        // accents in the clauses.
        office::gravaPacote(modelo,
                            {{QStringLiteral("word/document.xml"),
                              (QStringLiteral("<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas."
                                              "openxmlformats.org/wordprocessingml/2006/main\"><w:body>") +
                               corpo + QStringLiteral("</w:body></w:document>"))
                                  .toUtf8()}},
                            false);
    }
};

// Built on the first call and reused afterwards. Both benchmarks call it before their loop, so
// neither seeding nor writing the template is timed.
Fixture &fixture()
{
    static Fixture *f = new Fixture;
    return *f;
}

// Times the whole run for company 1, from reading the employees to the last file. Each iteration
// is given the same DOC folder and the same contract number.
void BM_GeraContratos(benchmark::State &state)
{
    Fixture &f = fixture();
    const TextoContrato contrato{QStringLiteral("001/2026"), QStringLiteral("PALMAS"), QStringLiteral("A"),
                                 QStringLiteral("B"), QStringLiteral("C")};
    double segundos = 0;
    int arquivos = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Keeps the count of the latest iteration only; it is reported beside the time and should
        // be read against the 500 employees seeded.
        arquivos = int(geraContratos(f.c, 1, 1, contrato, f.modelo, f.pasta.filePath(QStringLiteral("DOC"))).arquivos.size());
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["arquivos"] = arquivos;
    // The total is divided by the iterations and then by the employees: 1.5 s over 3 iterations of
    // 500 gives 1000 microseconds.
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
}

// The database share of the contract run alone: the same contract number stored on the same
// employees, with no document produced.
void BM_GravacaoBrutaContratos(benchmark::State &state)
{
    Fixture &f = fixture();
    double segundos = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Opened after t0, so beginning the transaction, preparing the statement and committing
        // count towards the cost per employee, as they do for any real batch.
        db::TransactionScope tr(f.c);
        db::PreparedStatement upd(f.c, QStringLiteral("UPDATE FUNCIONARIOS SET CONTRATO = ? WHERE EMP = 1 AND CODIGO = ?"));
        for (int i = 0; i < Funcionarios; ++i)
            upd.execute({QStringLiteral("001/2026"), 1000 + i});
        tr.commit();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
}

// A fixed three iterations, instead of letting the library choose a number, keeps the count of
// generated documents bounded.
BENCHMARK(BM_GeraContratos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GravacaoBrutaContratos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The entry point of the whole benchmark program, so the salary account benchmarks run through it
// as well.
int main(int argc, char **argv)
{
    // Created before any benchmark runs and alive until main returns, since the code measured uses
    // Qt. It also takes argc by reference and removes Qt's own options before the benchmark
    // library reads the rest.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
