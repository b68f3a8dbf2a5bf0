// The DOS version's imports over 1,000 employees, and a previous payroll system's
// ";"-separated register of 1,000 employees: "Cadastro" writing each employee from
// the work list and FUNC, and a year's payroll tables (one header and three items per
// employee and month) into the history, each beside the raw Firebird cost of writing the
// same rows with one prepared statement in one transaction.
//   ZUZAZ_DB_DIR=db build/tests/tools/bench/zuzaz_tools_bench

#include "tools/ImportaOutraFolha.h"
#include "tools/ImportaTerceiros.h"
#include "tools/IntegraDos.h"

#include "platform/db/PreparedStatement.h"
#include "support/DbfTeste.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace zuzaz;

namespace {

// Times bulk imports against hand-written inserts on one test database that the six benchmarks
// share, built on first use by fixture(). Each benchmark empties the tables it fills while timing
// is paused, then measures with its own steady_clock and reports microseconds per employee, so an
// import and its raw counterpart compare directly. Rows left by one benchmark are input to a later
// one: the payroll pair needs employees coded from 1000 up, and garanteFuncionarios imports them
// when too few are present. This constant sizes the generated files, the raw loops and the divisor
// of the counter, which keeps the three in step.
constexpr int Funcionarios = 1000;
// Defined after the includes so that the one-letter macro cannot alter the headers. It accepts
// string literals only, since QStringLiteral builds the string at compile time.
#define S QStringLiteral

// Member order matters: c binds to the connection owned by db, so db has to be declared first. The
// temporary folder lives as long as the fixture, which keeps the generated files available to
// every benchmark.
struct Fixture {
    test::TestDatabase db;
    db::Connection &c = db.connection();
    QTemporaryDir dir;
    Fixture()
    {
        // The codes seeded here return later: sector 000000010 and job 00020 are the targets of
        // the two assignments that end the constructor, and 101, 110 and 501 are the item codes of
        // each employee's payroll.
        c.execute(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('000000010', 1, 'ADM')"));
        c.execute(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01) VALUES ('00020', 1, 1, 'AUX', 1500)"));
        c.execute(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('101', 1, 'SALARIO')"));
        c.execute(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('110', 1, 'EXTRAS')"));
        c.execute(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('501', 1, 'INSS')"));
        std::vector<std::vector<QByteArray>> func, fl, rd;
        for (int i = 0; i < Funcionarios; ++i) {
            const QByteArray cod = QByteArray::number(1000 + i);
            // Values are positional and must follow the column list given to CriaDbf for FUNC.DBF.
            // Sector A1, function 010 and salary 850.00 are the same in every row, so one sector
            // and one function assignment cover all 1000 employees.
            func.push_back({cod, "FUNCIONARIO " + cod, "A1", "010", "0", "850.00", "19950302", "19700521", "52998224725",
                            "", "02", "F", "RUA DAS FLORES 10", "SAO PAULO", "SP"});
            // The totals agree with each other: 2000 salary plus 100 of item 110 gives 2100 gross,
            // 220 plus 130 gives 350 deducted, and 2100 less 350 leaves 1750 net. Only March 2002
            // is filled, so the year's import handles 1000 headers and 3000 items.
            fl.push_back({cod, "X", "200203", "001", "2000", "2100", "1900", "2100", "2100", "350", "220", "168", "130",
                          "0", "0", "M", "1750"});
            rd.push_back({cod, "101", "200203", "30", "2000"});
            rd.push_back({cod, "110", "200203", "10", "100"});
            rd.push_back({cod, "501", "200203", "0", "220"});
        }
        test::CriaDbf(dir.filePath(S("FUNC.DBF")),
                      {{"COD", 'N', 5}, {"NOME", 'C', 40}, {"CSETOR", 'C', 4}, {"CODF", 'C', 3}, {"AFT", 'N', 2},
                       {"SALARIO", 'N', 12, 2}, {"ADMISSAO", 'D', 8}, {"DNASC", 'D', 8}, {"CIC", 'C', 11}, {"PIS", 'C', 11},
                       {"EC", 'C', 2}, {"SEXO", 'C', 1}, {"END", 'C', 40}, {"CID", 'C', 30}, {"UF", 'C', 2}},
                      func);
        test::CriaDbf(dir.filePath(S("TABFUN.DBF")), {{"COD", 'C', 3}, {"CODCBO", 'C', 6}, {"CODSEF", 'C', 5}},
                      {{"010", "411005", "41100"}});
        test::CriaDbf(dir.filePath(S("FL2002.DBF")),
                      {{"MAT", 'C', 5}, {"NOME", 'C', 35}, {"MESANO", 'C', 6}, {"EMP", 'C', 3}, {"SALARIO", 'N', 12, 2},
                       {"BINSS", 'N', 12, 2}, {"BIRRF", 'N', 12, 2}, {"BFGTS", 'N', 12, 2}, {"TBRUTO", 'N', 12, 2},
                       {"TDESC", 'N', 12, 2}, {"INSS", 'N', 12, 2}, {"FGTS", 'N', 12, 2}, {"IRRF", 'N', 12, 2},
                       {"SALMAT", 'N', 12, 2}, {"SALFAM", 'N', 12, 2}, {"FPAG", 'C', 1}, {"LIQUIDO", 'N', 12, 2}},
                      fl);
        test::CriaDbf(dir.filePath(S("RD2002.DBF")),
                      {{"MAT", 'C', 5}, {"COD", 'C', 3}, {"MESANO", 'C', 6}, {"QUANT", 'N', 10, 2}, {"VALOR", 'N', 12, 2}},
                      rd);
        // The tables must be on disk before this call, and the list must exist before the
        // assignments, which name the DOS codes found in FUNC.DBF. The function is matched on code
        // 010 together with salary 850, and is given job 00020.
        MontaListaDos(c, PastaDos{dir.path(), 1});
        AtribuiSetorDos(c, 1, S("A1"), S("000000010"));
        AtribuiFuncaoDos(c, 1, S("010"), Currency::fromInt(850), S("00020"), 1, 1);
    }
};

Fixture &fixture()
{
    // Built once, on the first call, which each benchmark makes ahead of its timed loop, so the
    // setup is not measured. The object is never deleted, so no destructor runs during static
    // teardown, after the QCoreApplication in main is gone.
    static Fixture *f = new Fixture;
    return *f;
}

void BM_CadastroDos(benchmark::State &state)
{
    Fixture &f = fixture();
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.c.execute(S("DELETE FROM FUNCIONARIOS"));
        // Clearing the import date makes the list rows pending again. Without it, the AImportar
        // filter would have nothing left to import from the second iteration on.
        f.c.execute(S("UPDATE INTEGDOSWIN SET DATAIMP = NULL"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = ImportaCadastroDos(f.c, PastaDos{f.dir.path(), 1}, FiltroListaDos::AImportar, QDate(2026, 12, 13));
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!r.gravou())
            state.SkipWithError(qPrintable(r.mensagem()));
    }
    // Total seconds, divided by iterations and by employees, in microseconds: 1.5 s over 3
    // iterations is 0.5 s a run, or 500 us per employee.
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
}

void BM_GravacaoBrutaCadastro(benchmark::State &state)
{
    Fixture &f = fixture();
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.c.execute(S("DELETE FROM FUNCIONARIOS"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // Preparing both statements and committing fall inside the measured interval. The scope is
        // declared before the statements, so they are destroyed before it does.
        db::TransactionScope tr(f.c);
        // Only code and name vary; the rest are literals holding the converted values. The salary
        // is 1500, the SALARIO01 of job 00020, not the 850.00 of the DBF row.
        db::PreparedStatement ins(f.c, S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SALARIO, SETOR, FUNCAO, NIVSAL, CPF, "
                                         "ADMISSAO, DNASCTO, ENDERECO, NOMCID, UF, ESTCIV, SEXO, INCSIN) VALUES "
                                         "(?, 1, ?, 1500, '000000010', '00020', 1, '52998224725', '1995-03-02', "
                                         "'1970-05-21', 'RUA DAS FLORES 10', 'SAO PAULO', 'SP', 2, 1, '1')"));
        // Stamps the list row as well, so this side writes two rows per employee: one insert and
        // one update.
        db::PreparedStatement marca(f.c, S("UPDATE INTEGDOSWIN SET DATAIMP = '2026-12-13' WHERE CODIGO = ? AND EMPRESA = 1"));
        for (int i = 0; i < Funcionarios; ++i) {
            ins.execute({1000 + i, S("FUNCIONARIO %1").arg(1000 + i)});
            marca.execute({1000 + i});
        }
        tr.commit();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
}

void garanteFuncionarios(Fixture &f)
{
    // Tests only the number of rows, not their codes. After the register benchmarks 1000 rows are
    // present and nothing is done; when a filter runs a payroll benchmark alone, the table is
    // empty and the import fills it, outside the timed loop.
    if (f.c.execute(S("SELECT COUNT(*) FROM FUNCIONARIOS")).rows[0][0].toInt() < Funcionarios) {
        f.c.execute(S("DELETE FROM FUNCIONARIOS"));
        f.c.execute(S("UPDATE INTEGDOSWIN SET DATAIMP = NULL"));
        ImportaCadastroDos(f.c, PastaDos{f.dir.path(), 1}, FiltroListaDos::AImportar, QDate(2026, 12, 13));
    }
}

void BM_FolhaDos(benchmark::State &state)
{
    Fixture &f = fixture();
    garanteFuncionarios(f);
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying both tables makes each iteration insert the same rows again instead of meeting
        // those of the previous one.
        f.c.execute(S("DELETE FROM RDEGERAL"));
        f.c.execute(S("DELETE FROM FOLGERAL"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // The year selects the files, here FL2002.DBF and RD2002.DBF.
        const auto r = ImportaFolhaDos(f.c, f.dir.path(), 2002, 1);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!r.gravou())
            state.SkipWithError(qPrintable(r.mensagem()));
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
}

void BM_GravacaoBrutaFolha(benchmark::State &state)
{
    Fixture &f = fixture();
    garanteFuncionarios(f);
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.c.execute(S("DELETE FROM RDEGERAL"));
        f.c.execute(S("DELETE FROM FOLGERAL"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        db::TransactionScope tr(f.c);
        // The month is stored as 032002, month first, while the DBF rows carry 200203, year first.
        db::PreparedStatement cab(f.c, S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS, BASIRRF, BRUTO, LIQUIDO, "
                                         "CODSET, NOME, FUNCAO, LOTE, STATUS) VALUES (?, 1, '032002', 2100, 1900, 2100, 1750, "
                                         "'000000010', 'X', '00020', 20, 2)"));
        // The three items share one quantity and value, since only the cost of writing a row
        // matters here. With the header that makes four inserts per employee, 4000 in the
        // transaction, yet the counter still divides by 1000.
        db::PreparedStatement item(f.c, S("INSERT INTO RDEGERAL (MATFUN, CODRDE, EMPRESA, MESANO, TIPORDE, QUANT, VALOR, "
                                          "VALREM, VALDES, CODSET) VALUES (?, ?, 1, '032002', 0, 1, 100, 100, 0, '000000010')"));
        for (int i = 0; i < Funcionarios; ++i) {
            cab.execute({1000 + i});
            for (const char *cod : {"101", "110", "501"})
                item.execute({1000 + i, QString::fromLatin1(cod)});
        }
        tr.commit();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
}

// The register file: one employee a line, every field filled and checked.
QString arquivoCadastroOutro(Fixture &f)
{
    const QString p = f.dir.filePath(S("CADOUTRO.TXT"));
    // The file doubles as a marker that the setup was done. Both register benchmarks call this
    // function, and the check keeps the second call from inserting the sector and the job again.
    if (!QFile::exists(p)) {
        QFile a(p);
        a.open(QIODevice::WriteOnly);
        for (int i = 0; i < Funcionarios; ++i)
            a.write(QByteArray::number(5000 + i) + ";FUNCIONARIO " + QByteArray::number(i)
                    + ";52998224725;12345;12030256902;1234567;RUA DAS FLORES 10;CENTRO;01001-000;SAO PAULO;JOSE;MARIA;"
                      "150370;020395;1.500,00\r\n");
        // Sector 010001001 and job 99001 are the ones the raw insert stores on each employee, so
        // they are created along with the file.
        f.c.execute(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('010001001', 1, 'IMPORTADOS')"));
        f.c.execute(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01) VALUES ('99001', 1, 1, 'IMP', 0)"));
    }
    return p;
}

void BM_CadastroOutroSistema(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString p = arquivoCadastroOutro(f);
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Only the employees need clearing, as this import reads its text file directly and has no
        // work list to reset.
        f.c.execute(S("DELETE FROM FUNCIONARIOS"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = ImportaCadastroOutroSistema(f.c, p, 1, S("010"), QDate(2026, 12, 13));
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!r.gravou())
            state.SkipWithError(qPrintable(r.mensagem()));
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
}

void BM_GravacaoBrutaCadastroOutro(benchmark::State &state)
{
    Fixture &f = fixture();
    arquivoCadastroOutro(f);
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.c.execute(S("DELETE FROM FUNCIONARIOS"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        db::TransactionScope tr(f.c);
        // The literals are the file's fields already converted: 150370 becomes 1970-03-15, 020395
        // becomes 1995-03-02, 01001-000 loses its hyphen and 1.500,00 becomes 1500.
        db::PreparedStatement ins(f.c, S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, CARTAO, NOME, CPF, CTPS, PIS, RG, ENDERECO, "
                                         "BAIRRO, NUMCEP, NOMCID, PAI, MAE, DNASCTO, ADMISSAO, SALARIO, DATAFGTS, SETOR, FUNCAO, "
                                         "NIVSAL, JORNADA, CODCAT, NACIONALIDADE, RACA, RAIS_VINC, CODAFT, IMPRIM, DATACAD, "
                                         "OBSERVACAO) VALUES (?, 1, ?, ?, '52998224725', '12345', '12030256902', '1234567', "
                                         "'RUA DAS FLORES 10', 'CENTRO', '01001000', 'SAO PAULO', 'JOSE', 'MARIA', '1970-03-15', "
                                         "'1995-03-02', 1500, '1995-03-02', '010001001', '99001', 1, 220, '01', '10', 2, 1, 0, "
                                         "'N', '2026-12-13', 'Importado Outro Sistema')"));
        for (int i = 0; i < Funcionarios; ++i)
            ins.execute({i + 1, 5000 + i, S("FUNCIONARIO %1").arg(i)});
        tr.commit();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / Funcionarios * 1e6;
}

// Benchmarks run in the order registered, and that order counts: the payroll pair must precede the
// other-system pair, whose raw insert leaves 1000 employees coded from 1, enough to satisfy
// garanteFuncionarios but not the codes the payroll rows use. Three fixed iterations stop the
// library from choosing its own, much larger, number.
BENCHMARK(BM_CadastroDos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GravacaoBrutaCadastro)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FolhaDos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GravacaoBrutaFolha)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CadastroOutroSistema)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GravacaoBrutaCadastroOutro)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Created before any benchmark runs, so that the application object exists when the fixture
    // opens the database. Initialize then takes the benchmark options out of the arguments.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
