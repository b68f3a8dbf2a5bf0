// The SIOPE month of a school network of 1,000 and 10,000 professionals (each with a
// released payroll header and two items), beside the raw Firebird cost of the same work:
// the month's sources read, every professional added under the cover and the file's lines
// read back and laid out (raw: the same SIOPE rows written with one prepared statement in
// one transaction, and read back).
//   ZUZAZ_DB_DIR=db build/tests/statutory/bench/zuzaz_statutory_bench --benchmark_filter=SIOPE

#include "statutory/ArquivoSIOPE.h"
#include "statutory/LancamentosSIOPE.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

using namespace zuzaz;

namespace {

// Bound to the payroll rows and to the raw SIOPE rows. The SIOPE_CAPA insert in rede() repeats the
// month as a literal, so a change here has to be made there too, or the cover and the payroll
// would fall in different months.
const QString MesPro = QStringLiteral("032026");

// Keeps a seeded database and its connection together. c refers to the connection of db, so db
// must stay declared above it.
struct Rede {
    std::unique_ptr<test::TestDatabase> db = std::make_unique<test::TestDatabase>();
    db::Connection &c = db->connection();
};

Rede &rede(int profissionais)
{
    // One database per size, filled on first request and shared by both benchmarks. A new key
    // starts as a null pointer, which is how an unfilled size is recognised.
    static std::map<int, std::unique_ptr<Rede>> bancos;
    auto &r = bancos[profissionais];
    if (r)
        return *r;
    r = std::make_unique<Rede>();
    db::Connection &c = r->c;
    // Reference rows that the professionals below point to: sector 002001001, and code 1 for both
    // the place and the category. The two item codes, 101 and 501, are the ones given to each
    // professional. The text goes through fromUtf8 because SALÁRIO has a letter outside ASCII.
    for (const char *sql : {
             "INSERT INTO EMPRESA (CODIGO, NOME) VALUES (1, 'PREFEITURA')",
             "INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, CLASSE) VALUES ('002001001', 1, 'ESCOLA', 'E')",
             "INSERT INTO SIOPE_LOCAIS (CODIGO, COD_SIOPE, DESCRICAO) VALUES (1, '29000001', 'ESCOLA MUNICIPAL')",
             "INSERT INTO SIOPE_CAT (CODIGO, ID_CAT, DESCRICAO) VALUES (1, '1', 'DOCENTE')",
             "INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INC_SIOPE) VALUES ('101', 1, 'SALÁRIO', 'S')",
             "INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INC_SIOPE) VALUES ('501', 1, 'INSS', 'S')",
             "INSERT INTO SIOPE_CAPA (CODIGO, EMPRESA, MESANO, ORDEM, RECURSO, MESPRO, STATUS) "
             "VALUES (1, 1, '032026', '01', '002', '032026', '0')",
         })
        c.execute(QString::fromUtf8(sql));
    db::TransactionScope tr(c);
    db::PreparedStatement func(c, QStringLiteral(
        "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, SETOR, FUNCAO, CODCON, JORNADA, SIOPE_LOC, SIOPE_TPCAT, "
        "SIOPE_CAT) VALUES (?, 1, ?, '52998224725', '002001001', '101', 1, 200, 1, 1, 1)"));
    // The net amount follows from the items seeded below, 3000 - 253.41 = 2746.59, and the raw
    // SIOPE rows carry the same three figures.
    db::PreparedStatement folha(c, QStringLiteral(
        "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, LOTE, BRUTO, DESCTO, LIQUIDO, SALFAM, STATUS) "
        "VALUES (?, 1, ?, '002001001', '101', 1, 3000, 253.41, 2746.59, 0, 2)"));
    db::PreparedStatement item(c, QStringLiteral(
        "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) VALUES (?, 1, ?, ?, 0, ?)"));
    for (int i = 0; i < profissionais; ++i) {
        const int codigo = 1000 + i;
        func.execute({codigo, QStringLiteral("PROFESSOR %1").arg(codigo)});
        folha.execute({codigo, MesPro});
        item.execute({codigo, MesPro, QStringLiteral("101"), QVariant::fromValue(Currency::fromInt(3000))});
        item.execute({codigo, MesPro, QStringLiteral("501"), QVariant::fromValue(*Currency::parse(QStringLiteral("253.41")))});
    }
    tr.commit();
    return *r;
}

void BM_MesSIOPE(benchmark::State &state)
{
    const int n = int(state.range(0));
    db::Connection &c = rede(n).c;
    int lancados = 0;
    qsizetype linhas = 0;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM SIOPE"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // The steps depend on each other: the cover is read first, the month's sources are added
        // under it, and the lines are then read back by the cover's own month before being laid
        // out. Reading earlier would find the table just emptied.
        const CapaSIOPE capa = CapaSIOPEDe(c, 1, 1);
        lancados = LancaServidoresSIOPE(c, 1, capa, FontesSIOPE(c, 1, MesPro, SomaSIOPE::Normal));
        const auto lidas = LinhasArquivoSIOPE(c, 1, capa.mesAno);
        linhas = ArquivoSIOPE::registros(3, lidas).size();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // The number added must equal n exactly, while the file may hold more lines than
    // professionals. Either failure marks the run as an error, so that an incomplete month is not
    // taken for a fast one.
    if (lancados != n || linhas < n)
        state.SkipWithError("not one row and one line per professional");
    state.counters["linhas"] = double(linhas);
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

void BM_GravacaoBrutaSIOPE(benchmark::State &state)
{
    const int n = int(state.range(0));
    db::Connection &c = rede(n).c;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM SIOPE"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        db::TransactionScope tr(c);
        // Apart from the worker's code and the two months, the values are constants, so the loop
        // measures mostly the database and little preparation of data.
        db::PreparedStatement ins(c, QStringLiteral(
            "INSERT INTO SIOPE (EMPRESA, MATFUN, CODSET, MESPRO, MESENV, STATUS, C06, C07, C10, C11, C12, C13, C14, "
            "C15, BRUTO, DESCTO, LIQUIDO, ORDEM, RECURSO, SIOPE_LOC, SIOPE_CAT, SALFAM, VALDED, FUNDEB40, FUNDEB60, "
            "OUTROS, TOTAL) VALUES (1, ?, '002001001', ?, ?, '0', '29000001', 'ESCOLA MUNICIPAL', 'DOCENTE', 1, "
            "'DOCENTE', 1, 'EFETIVO', 3000, 3000, 253.41, 2746.59, '01', '002', 1, 1, 0, 0, 0, 3000, 0, 3000)"));
        for (int i = 0; i < n; ++i)
            ins.execute({1000 + i, MesPro, MesPro});
        tr.commit();
        // The read comes after the commit, inside the same timed span, to mirror the write and
        // read of BM_MesSIOPE. The inner join keeps a row only if its worker exists, which holds
        // because both sides number from 1000.
        const auto lidas = c.execute(QStringLiteral("SELECT S.MATFUN, F.CPF, F.NOME, S.BRUTO FROM SIOPE S JOIN FUNCIONARIOS F "
                                                    "ON F.CODIGO = S.MATFUN AND F.EMP = S.EMPRESA WHERE S.EMPRESA = 1 "
                                                    "AND S.MESENV = ? ORDER BY F.NOME"),
                                     {MesPro});
        benchmark::DoNotOptimize(lidas.rows.size());
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Covers the write and the read together: 3 s for one pass over 10,000 professionals gives 300
    // microseconds each.
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
}

// A single pass per size, measured in elapsed time. Whichever benchmark first asks for a size also
// fills its database, but before its loop starts, so the order of these lines does not shift that
// cost into a result.
BENCHMARK(BM_MesSIOPE)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GravacaoBrutaSIOPE)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
