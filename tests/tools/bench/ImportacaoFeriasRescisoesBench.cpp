// The imports of the other system's vacations and terminations over 1,000 and 10,000
// employees (one vacation or one termination each, ten items in the other system's batch,
// three of them vacation items), beside the raw Firebird cost of the same rows: the other
// system's record and items read per employee, the employee found by CPF, and the rows the
// import adds (RECFER, FOLGERAL, RDEGERAL, RDEFER; RDERES and the payment date of the
// termination) written with prepared statements in one transaction. Round trips per
// employee beside the time.
//   ZUZAZ_DB_DIR=db build/tests/tools/bench/zuzaz_tools_folhas_bench --benchmark_filter=Ferias\|Rescis

#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/Viagens.h"
#include "support/TestDatabase.h"
#include "tools/ImportaOutroSistema.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace zuzaz;

namespace {

// The argument must be a literal; adjacent pieces of a long SQL text are joined by the compiler
// first, so they count as one.
#define S QStringLiteral

// Repeated as 72 in the SQL of limpa and of the direct benchmarks, which must be changed along
// with it.
constexpr int Empresa = 72;
constexpr int Itens = 10;
constexpr int ItensDeFerias = 3;  // the first three items of the batch are vacation items

// Employee 1 gets 00000500001. base writes the same text into FUNCIONARIOS and FPFUNC, and the
// direct benchmarks rely on that to find the employee.
QString cpf(int i) { return S("%1").arg(500000 + i, 11, 10, QLatin1Char('0')); }
// Takes an index from 0: 0 to 7 give 101 to 108, 8 and 9 give 501 and 502. The other system's
// event codes start at 1, so callers holding one subtract 1 first: event 9 becomes index 8 and
// code 501.
QString codigoNosso(int k) { return QString::number(k < 8 ? 101 + k : 501 + k - 8); }

// Keeps the main database, the temporary folder and the path of the other system's file together,
// because the folder is deleted with its QTemporaryDir and the path is useless after that.
struct Base {
    std::unique_ptr<test::TestDatabase> principal;
    QTemporaryDir dir;
    QString outro;
};

// Returns the databases for n employees, building them on the first call. The vacation and
// termination benchmarks share them, so each employee is given both a vacation and a termination,
// and limpa has to undo one benchmark's output before the next.
Base &base(int n)
{
    // Holds the sets for 1,000 and 10,000 employees side by side until the process ends.
    static std::map<int, std::unique_ptr<Base>> bases;
    auto &b = bases[n];
    if (b)
        return *b;
    b = std::make_unique<Base>();
    b->principal = std::make_unique<test::TestDatabase>();
    db::Connection &c = b->principal->connection();
    c.execute(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (?, 'BENCH')"), {Empresa});
    c.startTransaction();
    {
        db::PreparedStatement f(c, S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, SETOR, FUNCAO, CODCON, CODAFT) "
                                     "VALUES (?, ?, ?, ?, '01', '01.001', 1, 0)"));
        // The termination already exists in the main database, with the same leaving date as in
        // FPRESCISAO. The direct benchmark therefore updates its payment date and adds items to
        // it, and inserts no termination.
        db::PreparedStatement r(c, S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, MESANO, STATUS) "
                                     "VALUES (?, ?, 1, '2026-03-15', '032026', 1)"));
        for (int i = 1; i <= n; ++i) {
            f.execute({i, Empresa, S("FUNCIONARIO %1").arg(i), cpf(i)});
            r.execute({i, Empresa});
        }
        for (int k = 0; k < Itens; ++k) {
            c.execute(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS) VALUES (?, ?, ?, 'S', 'S', 'S')"),
                      {codigoNosso(k), Empresa, S("ITEM ") + codigoNosso(k)});
            c.execute(S("INSERT INTO TABREMDEPARA (NOSSO_COD, COD_OUT, TIPOLAN) VALUES (?, ?, 0)"),
                      {codigoNosso(k), QString::number(k + 1)});
        }
    }
    c.commit();

    // The file lies in the temporary folder and disappears with it.
    b->outro = b->dir.filePath(S("OUTRO.FDB"));
    db::ConnectionParams p;
    p.database = b->outro;
    db::Connection::createDatabase(p);
    db::Connection o;
    o.open(p);
    // The other system's tables with the keys its own database has on them.
    for (const char *sql :
         {"CREATE TABLE FPREMESSA (ID_REMESSA INTEGER NOT NULL PRIMARY KEY, MES_PROC SMALLINT, ANO_PROC INTEGER)",
          "CREATE TABLE FPFUNC (COD_FUNC INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(70), NRO_CPF VARCHAR(11), DTA_ADM DATE)",
          "CREATE TABLE FPFICHAF (COD_FUNC INTEGER NOT NULL, ID_REMESSA INTEGER NOT NULL, PROVENTOS NUMERIC(15,3), "
          "DESCONTOS NUMERIC(15,3), LIQUIDO NUMERIC(15,3), SAL_FAM NUMERIC(15,3), BASE_INSS NUMERIC(15,3), "
          "BASE_IRRF NUMERIC(15,3), PRIMARY KEY (ID_REMESSA, COD_FUNC))",
          "CREATE TABLE FPEVENTO (ID_EVENTO INTEGER NOT NULL PRIMARY KEY, COD_EVENTO INTEGER, NOME VARCHAR(60), TP_EVENTO CHAR(1))",
          "CREATE TABLE FPFICHA_EVENTO (ID INTEGER NOT NULL PRIMARY KEY, COD_FUNC INTEGER, ID_REMESSA INTEGER, ID_EVENTO INTEGER, "
          "REFERENCIA NUMERIC(15,3), VR_PROCESSADO NUMERIC(15,3), INC_INSS CHAR(1), FERIAS CHAR(1))",
          "CREATE TABLE FPFERIAS (COD_FUNC INTEGER, ID_REMESSA INTEGER, DTA_INI_PER_AQUIS DATE, DTA_FIN_PER_AQUIS DATE, "
          "DTA_INI_GOZO DATE, DTA_FIN_GOZO DATE, NR_DIAS_FERIAS INTEGER)",
          "CREATE TABLE FPRESCISAO (COD_FUNC INTEGER, ID_REMESSA INTEGER, DTA_DEMISSAO DATE)",
          "CREATE INDEX IDX_FPFICHA_EVENTO ON FPFICHA_EVENTO (ID_REMESSA, COD_FUNC)",
          "CREATE INDEX IDX_FPFERIAS_GOZO ON FPFERIAS (DTA_INI_GOZO)",
          "CREATE INDEX IDX_FPRESCISAO_DEMISSAO ON FPRESCISAO (DTA_DEMISSAO)"})
        o.execute(QString::fromUtf8(sql));
    // Batch 1 is March 2026, the month the imports are asked for and the fixed batch number in the
    // direct queries.
    o.execute(S("INSERT INTO FPREMESSA VALUES (1, 3, 2026)"));
    o.startTransaction();
    {
        for (int k = 0; k < Itens; ++k)
            o.execute(S("INSERT INTO FPEVENTO VALUES (?, ?, ?, ?)"), {k + 1, k + 1, S("EVENTO %1").arg(k + 1), k < 8 ? S("P") : S("D")});
        db::PreparedStatement f(o, S("INSERT INTO FPFUNC VALUES (?, ?, ?, '2020-01-01')"));
        // Eight earnings of 100 and two deductions of 100: the net of 600 adds up.
        db::PreparedStatement h(o, S("INSERT INTO FPFICHAF VALUES (?, 1, 800, 200, 600, 0, 800, 600)"));
        // The last column is T for the first three items and N for the other seven;
        // BM_FeriasDireto reads it to decide which items also go to RDEFER.
        db::PreparedStatement it(o, S("INSERT INTO FPFICHA_EVENTO VALUES (?, ?, 1, ?, 1, 100, 'S', ?)"));
        // Leave from 2 to 31 March, both days included, makes the 30 days stored. Its start lies
        // within the March range that BM_FeriasDireto searches.
        db::PreparedStatement fe(o, S("INSERT INTO FPFERIAS VALUES (?, 1, '2025-01-01', '2025-12-31', '2026-03-02', '2026-03-31', 30)"));
        db::PreparedStatement re(o, S("INSERT INTO FPRESCISAO VALUES (?, 1, '2026-03-15')"));
        // Not reset per employee, as ID is the primary key: with ten items each, employee 10,000
        // ends at 100,000.
        int id = 0;
        for (int i = 1; i <= n; ++i) {
            f.execute({i, S("FUNCIONARIO %1").arg(i), cpf(i)});
            h.execute({i});
            for (int k = 0; k < Itens; ++k)
                it.execute({++id, i, k + 1, k < ItensDeFerias ? S("T") : S("N")});
            fe.execute({i});
            re.execute({i});
        }
    }
    o.commit();
    // The benchmarks reach this file again through the stored path, each iteration with its own
    // connection.
    o.close();
    return *b;
}

// Deletes what the vacation and termination passes add, and sets the payment date back to NULL
// where deleting would lose the seeded termination. Employees, item codes and terminations stay,
// since base writes them just once.
void limpa(db::Connection &c)
{
    for (const char *t : {"DELETE FROM RDEFER WHERE EMPRESA = 72", "DELETE FROM RECFER WHERE EMPRESA = 72",
                          "DELETE FROM RDEGERAL WHERE EMPRESA = 72", "DELETE FROM FOLGERAL WHERE EMPRESA = 72",
                          "DELETE FROM RDERES WHERE EMPRESA = 72", "DELETE FROM ERROS_IMPFOL",
                          "UPDATE RESCISOES SET DATA_PAG_VERBAS = NULL WHERE EMPRESA = 72"})
        c.execute(QString::fromUtf8(t));
}

// Time, and round trips to both databases, per employee.
struct Medida {
    // Both totals grow over the iterations, while inicio holds the trip count at the start of the
    // current stretch. Calls to comeca and para must come in pairs.
    double segundos = 0;
    long viagens = 0;
    QElapsedTimer relogio;
    long inicio = 0;
    void comeca()
    {
        // The trip counter keeps running for the process, so a stretch is measured as the
        // difference between two readings.
        inicio = db::viagensAoBanco();
        relogio.start();
    }
    void para()
    {
        // The clock is read before the trip counter, so reading the counter is not part of the
        // time.
        segundos += double(relogio.nsecsElapsed()) / 1e9;
        viagens += db::viagensAoBanco() - inicio;
    }
    void informa(benchmark::State &state) const
    {
        // The averages are computed here, so the counters need no rate flags. One pass of 20 s
        // over 10,000 employees gives 20 / 10,000 * 1e6 = 2,000 microseconds each.
        const double n = double(state.range(0)) * double(state.iterations());
        state.counters["us_por_funcionario"] = segundos / n * 1e6;
        state.counters["viagens_por_funcionario"] = double(viagens) / n;
    }
};

// Times the vacation import and checks its outcome, so that a pass which skipped employees cannot
// appear as a fast one. The other database is opened with the clock stopped and before comeca,
// which keeps connecting out of both measurements.
void BM_ImportaFeriasOutroSistema(benchmark::State &state)
{
    const int n = int(state.range(0));
    Base &b = base(n);
    db::Connection &c = b.principal->connection();
    Medida m;
    int trazidas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        db::Connection outro;
        AbreBancoOutroSistema(outro, b.outro);
        state.ResumeTiming();
        m.comeca();
        const ResultadoFeriasOutroSistema r = ImportaFeriasOutroSistema(c, outro, Empresa, 3, 2026, 0, {});
        m.para();
        trazidas = int(r.resumo.size());
        // A reported difference means that the pass did not handle the seeded data as expected, so
        // the benchmark is marked as failed with the first message.
        if (!r.diferencas.isEmpty())
            state.SkipWithError(qPrintable(r.diferencas.front().observacao));
    }
    // trazidas keeps the count of the last iteration; each seeded employee has one vacation, so it
    // must equal n.
    if (trazidas != n)
        state.SkipWithError("not one vacation per employee");
    m.informa(state);
}

// Per employee this runs three queries (record, employee by CPF, items) and fifteen inserts: one
// in RECFER, one in FOLGERAL, ten in RDEGERAL and three in RDEFER. The amounts written are
// constants equal to the seeded ones.
void BM_FeriasDireto(benchmark::State &state)
{
    const int n = int(state.range(0));
    Base &b = base(n);
    db::Connection &c = b.principal->connection();
    Medida m;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        db::Connection outro;
        AbreBancoOutroSistema(outro, b.outro);
        state.ResumeTiming();
        m.comeca();
        // BETWEEN includes both ends, so the whole of March is covered. The query runs once per
        // pass, and its rows then drive the loop over the employees.
        const auto ferias = outro.execute(S("SELECT V.COD_FUNC, V.DTA_INI_GOZO, V.DTA_FIN_GOZO, V.NR_DIAS_FERIAS FROM FPFERIAS V "
                                            "JOIN FPFUNC U ON U.COD_FUNC = V.COD_FUNC WHERE V.DTA_INI_GOZO BETWEEN ? AND ? "
                                            "ORDER BY U.NOME"),
                                          {QDate(2026, 3, 1), QDate(2026, 3, 31)});
        // Opened after the list has been read from the other database. The inner block ends the
        // prepared statements before the commit, and the commit comes before para, so its cost is
        // counted.
        db::TransactionScope tr(c);
        {
            db::PreparedStatement rec(c, S("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, MESPER1) "
                                           "VALUES (?, 72, '2025-01-01', '2025-12-31', '2026-03-02', '2026-03-31', 30, '032026')"));
            db::PreparedStatement cab(c, S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO, DESCTO, LIQUIDO, CODSET, NOME, "
                                           "STATUS, CODAFT) VALUES (?, 72, '032026', 800, 200, 600, '01', ?, 9, 21)"));
            db::PreparedStatement it(c, S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) "
                                          "VALUES (?, 72, '032026', ?, ?, 0, 1, 100)"));
            db::PreparedStatement fer(c, S("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, TIPO, QUANT, VALOR01) "
                                           "VALUES (?, 72, '2026-03-02', ?, 0, 1, 100)"));
            for (const auto &v : ferias.rows) {
                const int cod = v[0].toInt();
                const auto ficha = outro.execute(S("SELECT F.PROVENTOS, F.DESCONTOS, F.LIQUIDO, U.NOME, U.NRO_CPF FROM FPFICHAF F "
                                                   "JOIN FPFUNC U ON U.COD_FUNC = F.COD_FUNC WHERE F.ID_REMESSA = 1 AND F.COD_FUNC = ?"),
                                                 {cod});
                // Column 4 of the record is the CPF. Taking rows[0] without a test relies on base
                // having put each CPF into both databases.
                const auto func = c.execute(S("SELECT FIRST 1 CODIGO, SETOR FROM FUNCIONARIOS WHERE CPF = ? AND EMP = 72"),
                                            {ficha.rows[0][4]});
                const int mat = func.rows[0][0].toInt();
                const auto itens = outro.execute(S("SELECT E.COD_EVENTO, I.VR_PROCESSADO, I.FERIAS FROM FPFICHA_EVENTO I "
                                                   "JOIN FPEVENTO E ON E.ID_EVENTO = I.ID_EVENTO "
                                                   "WHERE I.ID_REMESSA = 1 AND I.COD_FUNC = ? ORDER BY E.COD_EVENTO"),
                                                 {cod});
                rec.execute({mat});
                cab.execute({mat, ficha.rows[0][3]});
                for (const auto &i : itens.rows) {
                    // The event code counts from 1 and codigoNosso from 0: event 3 becomes index 2
                    // and code 103.
                    const QString nosso = codigoNosso(i[0].toInt() - 1);
                    const bool deFerias = i[2].toString() == S("T");
                    // All ten items go to RDEGERAL, with TIPORDE 1 for vacation items and 0 for
                    // the rest; the three vacation items, 101 to 103, are written a second time to
                    // RDEFER.
                    it.execute({mat, nosso, deFerias ? 1 : 0});
                    if (deFerias)
                        fer.execute({mat, nosso});
                }
            }
        }
        tr.commit();
        m.para();
    }
    m.informa(state);
}

// The same scheme as the vacation import, except that this one is given a range of dates, here the
// whole of March around the seeded 15 March, and returns its count directly in rescisoes.
void BM_ImportaRescisoesOutroSistema(benchmark::State &state)
{
    const int n = int(state.range(0));
    Base &b = base(n);
    db::Connection &c = b.principal->connection();
    Medida m;
    int trazidas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        db::Connection outro;
        AbreBancoOutroSistema(outro, b.outro);
        state.ResumeTiming();
        m.comeca();
        const ResultadoRescisoesOutroSistema r =
            ImportaRescisoesOutroSistema(c, outro, Empresa, QDate(2026, 3, 1), QDate(2026, 3, 31), {});
        m.para();
        trazidas = r.rescisoes;
        // Turns a reported difference into a failed benchmark, as the timing of an incomplete
        // import could not be compared with the direct writes.
        if (!r.diferencas.isEmpty())
            state.SkipWithError(qPrintable(r.diferencas.front().observacao));
    }
    if (trazidas != n)
        state.SkipWithError("not one termination per employee");
    m.informa(state);
}

// Two queries, one update and ten inserts per employee. The CPF already comes with the list of
// terminations, so the separate read of the employee's record that the vacations need is not made
// here.
void BM_RescisoesDireto(benchmark::State &state)
{
    const int n = int(state.range(0));
    Base &b = base(n);
    db::Connection &c = b.principal->connection();
    Medida m;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(c);
        db::Connection outro;
        AbreBancoOutroSistema(outro, b.outro);
        state.ResumeTiming();
        m.comeca();
        const auto rescisoes = outro.execute(S("SELECT R.COD_FUNC, U.NRO_CPF FROM FPRESCISAO R JOIN FPFUNC U ON U.COD_FUNC = R.COD_FUNC "
                                               "WHERE R.DTA_DEMISSAO BETWEEN ? AND ? ORDER BY U.NOME"),
                                             {QDate(2026, 3, 1), QDate(2026, 3, 31)});
        db::TransactionScope tr(c);
        {
            // The key of employee, company and VIARES 1 is the one base seeds. The date is a
            // constant, one day after the seeded termination.
            db::PreparedStatement pag(c, S("UPDATE RESCISOES SET DATA_PAG_VERBAS = '2026-03-16' WHERE CODIGO = ? AND EMPRESA = 72 "
                                           "AND VIARES = 1"));
            db::PreparedStatement it(c, S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, TIPO, MESANO, QUANT, VALOR) "
                                          "VALUES (?, 72, 1, ?, 0, 1, '032026', 1, 100)"));
            for (const auto &r : rescisoes.rows) {
                // r[1] is the CPF from the list. As with the vacations, rows[0] exists because
                // both databases were seeded with the same numbers.
                const auto func = c.execute(S("SELECT FIRST 1 CODIGO, SETOR FROM FUNCIONARIOS WHERE CPF = ? AND EMP = 72"), {r[1]});
                const int mat = func.rows[0][0].toInt();
                const auto itens = outro.execute(S("SELECT E.COD_EVENTO, I.VR_PROCESSADO FROM FPFICHA_EVENTO I "
                                                   "JOIN FPEVENTO E ON E.ID_EVENTO = I.ID_EVENTO "
                                                   "WHERE I.COD_FUNC = ? AND I.ID_REMESSA = 1 ORDER BY E.COD_EVENTO"),
                                                 {r[0]});
                pag.execute({mat});
                for (const auto &i : itens.rows)
                    it.execute({mat, codigoNosso(i[0].toInt() - 1)});
            }
        }
        tr.commit();
        m.para();
    }
    m.informa(state);
}

// A single pass for each size, so the figures per employee come from that pass alone. Comparing
// 1,000 with 10,000 shows whether the cost per employee stays level as the tables grow.
BENCHMARK(BM_ImportaFeriasOutroSistema)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FeriasDireto)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ImportaRescisoesOutroSistema)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RescisoesDireto)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
