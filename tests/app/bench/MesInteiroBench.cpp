// The clerk's whole month on a company of many employees, step by step, each step beside
// the raw Firebird cost of its own reads and writes: the month prepared, "Calcular Todos",
// "Liberar Todos", the 13th salary's run, the pay slips to PDF, the bank credit file, SEFIP
// (rows, file) and its FGTS guides, the S-1200 batch, the month close, the RAIS table and
// the annual summary the DIRF and the income statements read.
//
// Each step runs the program's own engine functions; its raw pair then does the same work
// as a careful engineer would write it by hand: after reading what the step reads, it
// writes the same rows again in the step's own units of work (one transaction for all, or
// one per employee), each unit's writes held and sent together with its commit, an
// employee's items between the procedures that defer the header's totals to the end of his
// run as the program's are, and a step the program does in one statement in one statement.
// For a step that leaves rows, they are read before the pair runs and removed, so that the
// pair writes exactly what the step wrote (the tables' triggers fire alike); what the pair
// leaves in every table the step writes is then compared with what the step left (every
// stored column but a generator's key and the clock's time), and the run fails when they
// differ. The close's pair runs before it, in a transaction that is rolled back. Printed per employee: time, CPU (the
// whole process: embedded, the engine's work too) and round trips to the database (the
// client's calls, platform/db/Viagens.h; over the slow link also the messages the relay
// carried), for the step and its pair, and their ratios.
//
// The company is the demo client's, its employees (with their fixed items and dependants)
// copied until it has the size asked, every CPF and PIS with valid check digits.
//   ZUZAZ_BENCH_FUNCIONARIOS=10000 build/tests/app/bench/zuzaz_mes_bench
//   ZUZAZ_BENCH_SERVIDOR=1 (on the test server: scripts/servidor-teste.sh iniciar)
//   ZUZAZ_BENCH_ELO_LENTO=1 as well (through a relay holding each message 0.5 ms each way)
//   ZUZAZ_BENCH_ATE=contracheques ZUZAZ_BENCH_REPETE=5 (the month up to that step, run 5 times;
//   ZUZAZ_BENCH_ATE=calcular: only prepare and calculate)
//   ZUZAZ_BENCH_COMANDOS=1 the statements "Calcular Todos" ran per employee (and of them
//   answered from memory), with their plans
//   ZUZAZ_BENCH_COLETA=1 the CPU the engine's own threads (its cleaner) spent in each part
//   ZUZAZ_BENCH_ES=1 each part's pages written, file writes and reads (calls, bytes), time off the
//   CPU (waiting for the disk, or for a loaded machine), CPU in the program and in the kernel,
//   memory pages first touched, and the engine's per-table record counts: firm counts where
//   times move (TMPDIR on a memory file system takes the disk out of the times)
//   valgrind --tool=callgrind --instr-atstart=no build/tests/app/bench/zuzaz_mes_bench: the
//   instructions of each part alone, one dump per part named "<step> - programa|bruto"
// Run by the test suite at a few hundred employees: it fails when a step does nothing or its
// pair leaves other rows than it.

#include "annual/ResumoAnual.h"
#include "annual/TabelaRais.h"
#include "banking/CreditoConta.h"
#include "data/Dados.h"
#include "data/RegistroFixo.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "esocial/LoteS1200.h"
#include "esocial/TrocaMonitor.h"
#include "events/ViraMes.h"
#include "payroll/CalculoFolha.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/FuncCalc.h"
#include "payroll/LiberaFolha.h"
#include "payroll/PreparaMes.h"
#include "payroll/TotaisPorLote.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/db/LeituraAntecipada.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/Schema.h"
#include "platform/db/Viagens.h"
#include "platform/report/Report.h"
#include "reports/ContraCheque.h"
#include "reports/DMRelatorios.h"
#include "reports/RegrasRelZuzaz.h"
#include "reports/screens/ImpressaoRelatorio.h"
#include "reports/screens/PrintCCheque.h"
#include "statutory/ArquivoSEFIP.h"
#include "statutory/ConferenciaGuiasSEFIP.h"
#include "statutory/TabelaSEFIP.h"

#include "esocial/bench/GravacaoBrutaS1200.h"
#include "payroll/bench/Retransmissor.h"
#include "support/EmpresaGrande.h"
#include "support/LinhasGravadas.h"
#include "support/ScriptedPrompter.h"
#include "support/ServidorTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZUZAZ_BENCH_CALLGRIND 1
#else
#define ZUZAZ_BENCH_CALLGRIND 0
#endif

using namespace zuzaz;

namespace {

const QString Mes = QStringLiteral("122026");
const QString Ano = QStringLiteral("2026");

// Where the databases are: embedded copies by default; with ZUZAZ_BENCH_SERVIDOR set,
// copies on the test server reached through 127.0.0.1 like a workstation, and with
// ZUZAZ_BENCH_ELO_LENTO as well, through the relay.
struct Ambiente {
    std::unique_ptr<test::TestDatabase> principal, log;
    std::unique_ptr<test::BancoNoServidor> principalRemoto, logRemoto;
    std::unique_ptr<test::Retransmissor> elo;
    test::ScopedPrompter prompter;
    QTemporaryDir pasta;
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TFuncCalc_DM> calc;
    std::unique_ptr<TDM_ESocial> esocial;

    Ambiente()
    {
        dados = std::make_unique<TDMDados>();
        if (!qEnvironmentVariableIsEmpty("ZUZAZ_BENCH_SERVIDOR")) {
            const QString motivo = test::ServidorTeste::motivoIndisponivel();
            if (!motivo.isEmpty())
                throw std::runtime_error("servidor de teste indisponivel: " + motivo.toStdString());
            principalRemoto = std::make_unique<test::BancoNoServidor>();
            logRemoto = std::make_unique<test::BancoNoServidor>(QStringLiteral("log"));
            if (!qEnvironmentVariableIsEmpty("ZUZAZ_BENCH_ELO_LENTO")) {
                const QString host = test::ServidorTeste::host();
                const int barra = host.indexOf(QLatin1Char('/'));
                elo = std::make_unique<test::Retransmissor>(barra < 0 ? 3050 : host.mid(barra + 1).toInt(),
                                                            std::chrono::microseconds(500));
            }
            conecta(dados->TOLV, *principalRemoto);
            conecta(dados->TOLV_LOG, *logRemoto);
        } else {
            principal = std::make_unique<test::TestDatabase>();
            log = std::make_unique<test::TestDatabase>(QStringLiteral("log"));
            conecta(dados->TOLV, principal->path());
            conecta(dados->TOLV_LOG, log->path());
        }
    }
    ~Ambiente()
    {
        DMDados = nullptr;
        FuncCalc_DM = nullptr;
        DM_ESocial = nullptr;
    }
    bool noServidor() const { return principalRemoto != nullptr; }
    db::Connection &c() { return dados->TOLV.connection(); }
    const char *modo() const
    {
        return elo ? "servidor pelo elo lento (0,5 ms em cada sentido)" : noServidor() ? "servidor" : "embutido";
    }

private:
    void conecta(db::Database &banco, const test::BancoNoServidor &remoto)
    {
        if (elo)
            conecta(banco, QStringLiteral("127.0.0.1/%1:%2").arg(elo->porta()).arg(remoto.arquivo()));
        else
            conecta(banco, remoto.caminho());
    }
    void conecta(db::Database &banco, const QString &caminho)
    {
        banco.setDatabase(caminho);
        if (noServidor())
            banco.setPassword(test::ServidorTeste::senha());
        banco.connect();
    }
};

// Time, CPU and round trips of a part of a run.
struct Medida {
    double segundos = 0, cpu = 0;
    long viagens = 0, mensagens = 0;
};

double cpuDoProcesso()
{
    // The C library's clock() is the process's CPU time, every thread included.
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Under callgrind (valgrind --tool=callgrind --instr-atstart=no), each measured part is
// counted alone: the counters zeroed as it starts and dumped under its name as it ends,
// every thread's work (the engine's cleaner too) in the dump; nothing is counted between
// parts. Outside valgrind the requests cost nothing.
void comecaContagem()
{
#if ZUZAZ_BENCH_CALLGRIND
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
#endif
}

void terminaContagem([[maybe_unused]] const QString &rotulo)
{
#if ZUZAZ_BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(rotulo.toUtf8().constData());
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
}

// The CPU time, in clock ticks, of the process's threads other than the calling one: the
// embedded engine's own (the cleaner that collects removed and old record versions, the
// cache writer).
long cpuDoMotor()
{
    const QString eu = QString::number(long(syscall(SYS_gettid)));
    const QDir tarefas(QStringLiteral("/proc/self/task"));
    long total = 0;
    for (const QString &t : tarefas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (t == eu)
            continue;
        QFile f(tarefas.filePath(t + QStringLiteral("/stat")));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // past the thread's name (in parentheses): state, ... utime (the 12th), stime
        const QByteArray linha = f.readAll();
        const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
        if (campos.size() > 12)
            total += campos[11].toLong() + campos[12].toLong();
    }
    return total;
}

// The process's input and output so far (/proc/self/io): read and write calls, bytes that
// reached the disk.
struct Es {
    long leituras = 0, escritas = 0, bytesLidos = 0, bytesEscritos = 0;
    // and from the kernel's accounts: CPU in the program's own code and in the kernel's on
    // its behalf (ms), pages of memory first touched, switches of thread
    double usuario = 0, sistema = 0;
    long faltas = 0, trocas = 0;
};

Es esDoProcesso()
{
    Es e;
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) == 0) {
        e.usuario = double(u.ru_utime.tv_sec) * 1000 + double(u.ru_utime.tv_usec) / 1000;
        e.sistema = double(u.ru_stime.tv_sec) * 1000 + double(u.ru_stime.tv_usec) / 1000;
        e.faltas = u.ru_minflt + u.ru_majflt;
        e.trocas = u.ru_nvcsw + u.ru_nivcsw;
    }
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly))
        return e;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        const QList<QByteArray> par = linha.split(':');
        if (par.size() != 2)
            continue;
        const long v = par[1].trimmed().toLong();
        if (par[0] == "syscr")
            e.leituras = v;
        else if (par[0] == "syscw")
            e.escritas = v;
        else if (par[0] == "read_bytes")
            e.bytesLidos = v;
        else if (par[0] == "write_bytes")
            e.bytesEscritos = v;
    }
    return e;
}

// The number the database gives its next transaction (the one asking it counts as one).
qint64 proximaTransacao(db::Connection &c)
{
    return c.execute(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).rows.at(0).at(0).toLongLong();
}

// What every attachment has done to each table so far (the engine's own counts): inserts,
// updates, deletes, back-outs, old versions purged and removed records expunged (garbage
// collected), records read; and the pages the database has written.
using Mexidas = std::map<QString, std::array<qint64, 7>>;

Mexidas mexidas(db::Connection &c, qint64 &paginasEscritas)
{
    Mexidas m;
    const db::QueryResult r = c.execute(QStringLiteral(
        "SELECT TRIM(t.MON$TABLE_NAME), SUM(r.MON$RECORD_INSERTS), SUM(r.MON$RECORD_UPDATES), "
        "SUM(r.MON$RECORD_DELETES), SUM(r.MON$RECORD_BACKOUTS), SUM(r.MON$RECORD_PURGES), SUM(r.MON$RECORD_EXPUNGES), "
        "SUM(r.MON$RECORD_IDX_READS + r.MON$RECORD_SEQ_READS) "
        "FROM MON$TABLE_STATS t JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
        "WHERE t.MON$STAT_GROUP = 1 GROUP BY 1"));
    for (const auto &linha : r.rows)
        for (int i = 0; i < 7; ++i)
            m[linha.at(0).toString()][size_t(i)] = linha.at(i + 1).toLongLong();
    paginasEscritas =
        c.execute(QStringLiteral("SELECT MON$PAGE_WRITES FROM MON$IO_STATS WHERE MON$STAT_GROUP = 0")).rows.at(0).at(0).toLongLong();
    return m;
}

void imprimeMexidas(const QString &rotulo, const Mexidas &antes, const Mexidas &depois, qint64 paginas)
{
    std::printf("es: %-38s %9lld paginas escritas;", qPrintable(rotulo), paginas);
    static const char *const Nomes[] = {"ins", "upd", "del", "bko", "purg", "expg", "lidos"};
    for (const auto &[tabela, v] : depois) {
        const auto a = antes.find(tabela);
        QStringList partes;
        for (size_t i = 0; i < 7; ++i) {
            const qint64 d = v[i] - (a == antes.end() ? 0 : a->second[i]);
            if (d)
                partes << QStringLiteral("%1 %2").arg(QLatin1String(Nomes[i])).arg(d);
        }
        if (!partes.isEmpty() && !tabela.startsWith(QLatin1String("MON$")) && !tabela.startsWith(QLatin1String("RDB$")))
            std::printf(" %s(%s)", qPrintable(tabela), qPrintable(partes.join(QLatin1Char(' '))));
    }
    std::printf("\n");
}

// Waits until the engine's own threads have done nothing for half a second (a minute at
// most): what a part left for the cleaner is not paid by the next part's clock.
void esperaMotorParado()
{
    const auto inicio = std::chrono::steady_clock::now();
    long antes = cpuDoMotor();
    for (int parado = 0; parado < 5 && std::chrono::steady_clock::now() - inicio < std::chrono::minutes(1);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long agora = cpuDoMotor();
        parado = agora == antes ? parado + 1 : 0;
        antes = agora;
    }
}

// Before a part's clock starts: the old versions the previous parts left in the month's
// tables collected by a read of each (a reader collects what it finds) and the engine's
// cleaner left to finish, so that each part pays for its own versions only.
void assenta(db::Connection &c)
{
    for (const char *t : {"FOLMES", "RDEMES", "FOLGERAL", "RDEGERAL"})
        c.execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t)));
    esperaMotorParado();
}

Medida mede(const Ambiente &a, const QString &rotulo, const std::function<void()> &trecho)
{
    assenta(a.dados->TOLV.connection());
    // ZUZAZ_BENCH_COLETA=1: the engine's own threads' CPU while the part ran
    static const bool coleta = !qEnvironmentVariableIsEmpty("ZUZAZ_BENCH_COLETA");
    static const bool es = !qEnvironmentVariableIsEmpty("ZUZAZ_BENCH_ES");
    const long motor = cpuDoMotor();
    db::Connection &c = a.dados->TOLV.connection();
    const qint64 transacoes = es ? proximaTransacao(c) : 0;
    qint64 paginas = 0;
    const Mexidas mexidasAntes = es ? mexidas(c, paginas) : Mexidas();
    const Es esAntes = esDoProcesso();
    comecaContagem();
    const auto inicio = std::chrono::steady_clock::now();
    const double cpu = cpuDoProcesso();
    const long viagens = db::viagensAoBanco();
    const long mensagens = a.elo ? a.elo->mensagensDoCliente() : 0;
    trecho();
    Medida m;
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    m.cpu = cpuDoProcesso() - cpu;
    m.viagens = db::viagensAoBanco() - viagens;
    m.mensagens = a.elo ? a.elo->mensagensDoCliente() - mensagens : 0;
    terminaContagem(rotulo);
    if (coleta)
        std::printf("motor: %-34s %8.0f ms de CPU das linhas do motor em %8.0f ms de CPU\n", qPrintable(rotulo),
                    double(cpuDoMotor() - motor) * 1000 / double(sysconf(_SC_CLK_TCK)), m.cpu * 1000);
    if (es) {
        const Es depois = esDoProcesso();
        std::printf("es: %-38s %7lld transacoes %9ld escritas %9ld KB no disco %9ld leituras %9ld KB do disco "
                    "%8.0f ms fora da CPU\n",
                    qPrintable(rotulo), proximaTransacao(c) - transacoes - 1, depois.escritas - esAntes.escritas,
                    (depois.bytesEscritos - esAntes.bytesEscritos) / 1024, depois.leituras - esAntes.leituras,
                    (depois.bytesLidos - esAntes.bytesLidos) / 1024, qMax(0.0, m.segundos - m.cpu) * 1000);
        std::printf("es: %-38s %8.0f ms no programa %8.0f ms no sistema %9ld paginas de memoria %9ld trocas\n",
                    qPrintable(rotulo), depois.usuario - esAntes.usuario, depois.sistema - esAntes.sistema,
                    depois.faltas - esAntes.faltas, depois.trocas - esAntes.trocas);
        qint64 paginasDepois = 0;
        const Mexidas mexidasDepois = mexidas(c, paginasDepois);
        imprimeMexidas(rotulo, mexidasAntes, mexidasDepois, paginasDepois - paginas);
    }
    return m;
}

// The item and row versions a step left removed collected before the next clock starts
// (otherwise the database's cleaner does it during whichever part runs next, and that
// part pays for it): the table read whole, and the cleaner's thread given a moment and
// then until it has stopped.
void limpaRemovidos(db::Connection &c, const QStringList &tabelas)
{
    for (const QString &t : tabelas)
        c.execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    esperaMotorParado();
}

// The stored (not computed) columns of a table, in their order.

// The raw writes of a step: rows read as the step left them, written again in the step's
// own units of work (one transaction for all, or one per employee, in the order the tables
// were given, each employee's rows together), as a careful engineer sends them: the writes
// of a unit held and sent together with its commit (db::AdiaEscritas: one block of at most
// 60 writes a round trip), and, given the step's grouping, a run of item writes between
// the procedures that defer the header's totals to its end, as the program sends its own.
class Regravacao {
public:
    enum class Unidade { Unica, PorFuncionario };

    Regravacao(db::Connection &c, Unidade unidade, std::shared_ptr<const db::Agrupamento> grupo = {})
        : m_c(c), m_unidade(unidade), m_grupo(std::move(grupo))
    {
    }

    // The rows of the table that match the filter, inserted again (removed by tira()); with
    // columns given, only those (the others take their defaults).
    void insere(const QString &tabela, const QString &filtro, const std::vector<QVariant> &params,
                const QString &funcionario = QStringLiteral("MATFUN"), const QStringList &colunas = {})
    {
        const QStringList cols = colunas.isEmpty() ? test::colunasGravadas(m_c, tabela) : colunas;
        QStringList marcas;
        for (qsizetype i = 0; i < cols.size(); ++i)
            marcas << QStringLiteral("?");
        adiciona(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabela, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                 tabela, cols, filtro, params, funcionario);
        m_removidas.push_back({tabela, filtro, params});
    }
    // The columns of the matching rows written again over them, found by their keys.
    void atualiza(const QString &tabela, const QStringList &colunas, const QStringList &chaves, const QString &filtro,
                  const std::vector<QVariant> &params, const QString &funcionario = QStringLiteral("MATFUN"))
    {
        QStringList sets, ondes;
        for (const QString &col : colunas)
            sets << col + QStringLiteral(" = ?");
        for (const QString &ch : chaves)
            ondes << ch + QStringLiteral(" = ?");
        adiciona(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                     .arg(tabela, sets.join(QStringLiteral(", ")), ondes.join(QStringLiteral(" AND "))),
                 tabela, colunas + chaves, filtro, params, funcionario);
    }
    // The rows to insert again removed, the last table given first; their removed
    // versions collected.
    void tira()
    {
        QStringList tabelas;
        for (auto it = m_removidas.rbegin(); it != m_removidas.rend(); ++it) {
            m_c.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(it->tabela, it->filtro), it->params);
            tabelas << it->tabela;
        }
        if (!tabelas.isEmpty())
            limpaRemovidos(m_c, tabelas);
    }
    // The timed part: every row written.
    void grava()
    {
        if (m_unidade == Unidade::Unica) {
            unidade([&](const Escrita &e, const auto &escreve) {
                for (const auto &[chave, linhas] : e.porFuncionario)
                    for (const db::Row &l : linhas)
                        escreve(l);
            });
            return;
        }
        std::map<QString, bool> funcionarios;
        for (const Escrita &e : m_escritas)
            for (const auto &[chave, linhas] : e.porFuncionario)
                funcionarios[chave] = true;
        for (const auto &[chave, _] : funcionarios)
            unidade([&](const Escrita &e, const auto &escreve) {
                const auto it = e.porFuncionario.find(chave);
                if (it != e.porFuncionario.end())
                    for (const db::Row &l : it->second)
                        escreve(l);
            });
    }
    long linhas() const
    {
        long n = 0;
        for (const Escrita &e : m_escritas)
            for (const auto &[chave, linhas] : e.porFuncionario)
                n += long(linhas.size());
        return n;
    }

private:
    struct Escrita {
        QString sql;
        bool insercao = false;
        std::map<QString, std::vector<db::Row>> porFuncionario;
    };
    struct Removida {
        QString tabela, filtro;
        std::vector<QVariant> params;
    };
    // One transaction: each table's rows that `linhasDe` hands over, in the tables' order,
    // held and sent with the commit.
    template <typename F>
    void unidade(const F &linhasDe)
    {
        db::TransactionScope t(m_c);
        db::AdiaEscritas adia(m_c, m_grupo);
        for (const Escrita &e : m_escritas)
            linhasDe(e, [&](const db::Row &l) {
                if (e.insercao)
                    m_c.execute(e.sql, l);
                else
                    db::escreveSemContagem(m_c, e.sql, l);
            });
        t.commit();
    }
    void adiciona(const QString &sql, const QString &tabela, const QStringList &cols, const QString &filtro,
                  const std::vector<QVariant> &params, const QString &funcionario)
    {
        Escrita e{sql, sql.startsWith(QLatin1String("INSERT")), {}};
        const auto r = m_c.execute(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4").arg(funcionario, cols.join(QStringLiteral(", ")), tabela, filtro),
            params);
        for (const db::Row &l : r.rows) {
            // the employee's key, zero-filled so that the map keeps the codes in order
            const QString chave = l[0].toString().trimmed().rightJustified(11, QLatin1Char('0'));
            e.porFuncionario[chave].push_back(db::Row(l.begin() + 1, l.end()));
        }
        m_escritas.push_back(std::move(e));
    }

    db::Connection &m_c;
    Unidade m_unidade;
    std::shared_ptr<const db::Agrupamento> m_grupo;
    std::vector<Escrita> m_escritas;
    std::vector<Removida> m_removidas;
};

// What a step leaves in the tables it writes, to be compared with what its pair leaves
// (support/LinhasGravadas.h: every value as its exact text, money to the ten-thousandth).
using Tabela = test::TabelaComparada;
using test::colunasGravadas;
using test::diferencas;
using test::Impressao;
using test::impressao;

// Reads a statement's rows whole, as a program that needs them would.
size_t le(db::Connection &c, const QString &sql, const std::vector<QVariant> &params = {})
{
    return c.execute(sql, params).rows.size();
}

int conta(db::Connection &c, const QString &sql, const std::vector<QVariant> &params = {})
{
    return c.execute(sql, params).rows.at(0).at(0).toInt();
}

// One step of the month: what the program did (how many rows, pages or employees) and
// the two measures.
struct Passo {
    QString nome;
    long feitos = 0;
    Medida programa = {}, bruto = {};
    // where the pair's rows differ from the program's
    QStringList diferencas = {};
};

// The company: the demo client with its December rows, its employees copied until it has
// n, and documents with valid check digits; the session on company 1 and December.
void geraEmpresa(Ambiente &a, int n)
{
    db::Connection &c = a.c();
    db::schema::apply(c, QStringLiteral("demo"));
    db::schema::apply(c, QStringLiteral("demo_folha"));
    test::multiplicaFuncionarios(c, n,
                                 {{QStringLiteral("RDEFIXAS"), QStringLiteral("MATFUN"), QStringLiteral("EMPRESA")},
                                  {QStringLiteral("DEPENDENTES"), QStringLiteral("MATFUN"), QStringLiteral("EMP")}});
    test::documentosValidos(c, 1, 0);
    // every copy its own person (its own CPF): no second link of a CPF, which "Calcular Todos"
    // leaves to "Calcular Um"
    c.execute(QStringLiteral("UPDATE FUNCIONARIOS SET SEQCPF = 1 WHERE EMP = 1"));
    Sessao &s = sessao();
    s = Sessao();
    s.CodEmpresa = 1;
    s.MesAno = Mes;
    s.MesAnterior = QStringLiteral("112026");
    s.NumTabSalarios = 1;
    s.NumTabParametros = conta(c, QStringLiteral("SELECT TABPARAMETROS FROM EMPRESA WHERE CODIGO = 1"));
    s.SalarioMinimo = Currency::fromVariant(c.execute(QStringLiteral("SELECT SALMIN FROM TABPARAMETROS WHERE NUMERO = ?"),
                                                      {s.NumTabParametros})
                                                .rows.at(0)
                                                .at(0))
                          .value_or(Currency());
    s.CodUsuario = 1;  // the demo's user with every sector
    s.NomeUsuario = QStringLiteral("SUPORTE");
    s.NivelUsuario = 9;
    a.calc = std::make_unique<TFuncCalc_DM>(*a.dados);
    a.esocial = std::make_unique<TDM_ESocial>(*a.dados);
    DMDados = a.dados.get();
    FuncCalc_DM = a.calc.get();
    DM_ESocial = a.esocial.get();
    for (const char *tabela : {"FUNCIONARIOS", "RDEFIXAS", "DEPENDENTES"})
        c.execute(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(tabela)));
    std::this_thread::sleep_for(std::chrono::seconds(2));
}

const std::vector<QVariant> &doMes()
{
    static const std::vector<QVariant> p{1, Mes};
    return p;
}
const QString FiltroMes = QStringLiteral("EMPRESA = ? AND MESANO = ?");

Passo preparaMes(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("preparar o mes")};
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] { p.feitos = PreparaMes(c, 1, Mes); });
    const std::vector<Tabela> tabelas{{QStringLiteral("FOLMES"), FiltroMes, doMes()}};
    const Impressao programa = impressao(c, tabelas);
    c.execute(QStringLiteral("DELETE FROM FOLMES WHERE ") + FiltroMes, doMes());
    limpaRemovidos(c, {QStringLiteral("FOLMES")});
    // The month's headers made by the database from the registry in one statement.
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] {
        c.execute(QStringLiteral("INSERT INTO FOLMES (MATFUN, NOMEFUN, EMPRESA, CODSET, MESANO, FUNCAO, CODCON, DIASTRAB) "
                                 "SELECT CODIGO, NOME, EMP, SETOR, ?, FUNCAO, CODCON, "
                                 "CASE WHEN TIPO_SALARIO = 5 THEN JORNADA ELSE 30 END FROM FUNCIONARIOS "
                                 "WHERE EMP = 1 AND (CODAFT = 0 OR CODAFT > 99)"),
                  {Mes});
    });
    p.diferencas = diferencas(programa, impressao(c, tabelas));
    ClientDataSet &fol = *a.dados->CDS_FolMes;
    fol.close();
    fol.paramByName(QStringLiteral("wmes")).setAsString(Mes);
    fol.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    fol.open();
    fol.setIndexFieldNames(QStringLiteral("MATFUN"));
    return p;
}

// What "Calcular Todos" reads to calculate the month, read whole for the company as a
// program calculating everyone at once would: the month's headers with their employees'
// registry rows, sectors and contract types and the income the IRRF is computed on (the
// database's procedure, once per header); the fixed items; the vacation receipts touching
// the month; the month's entries and extra headers; the pending occurrences; the other
// links' INSS; the transport vouchers; the open loans; the company, its calendar, the pay
// items' catalogue with its formulas and the parameters' table.
void leEntradasDoCalculo(db::Connection &c)
{
    const std::vector<QVariant> mes{Mes};
    le(c, QStringLiteral("SELECT folmes.*, funcionarios.*, setores.LOTE, (SELECT RENDIMENTO FROM "
                         "FOLHA_RENDIMENTO_IRRF(folmes.MATFUN, folmes.EMPRESA, folmes.MESANO)) FROM FOLMES folmes "
                         "JOIN FUNCIONARIOS funcionarios ON funcionarios.CODIGO = folmes.MATFUN AND "
                         "funcionarios.EMP = folmes.EMPRESA JOIN SETORES setores ON setores.CODIGO = folmes.CODSET AND "
                         "setores.EMPRESA = folmes.EMPRESA JOIN TIPOCONTRATO t ON t.CODIGO = folmes.CODCON AND "
                         "t.EMPRESA = folmes.EMPRESA WHERE folmes.EMPRESA = 1 AND folmes.MESANO = ? AND "
                         "setores.IMPRIM = 0 AND t.IMPRIM = 0"),
       mes);
    le(c, QStringLiteral("SELECT * FROM RDEFIXAS WHERE EMPRESA = 1 AND NUMVEZ <= OCORRE"));
    le(c, QStringLiteral("SELECT * FROM RECFER WHERE EMPRESA = 1 AND (MESPER1 = ? OR MESPER2 = ?)"), {Mes, Mes});
    le(c, QStringLiteral("SELECT * FROM RDEMES WHERE EMPRESA = 1 AND MESANO = ? AND TIPORDE <> 9"), mes);
    le(c, QStringLiteral("SELECT * FROM EXTMES WHERE EMPRESA = 1 AND MESANO = ? AND STATUS = 9"), mes);
    le(c, QStringLiteral("SELECT * FROM OCORRENCIAS WHERE EMPRESA = 1 AND STATUS = 0 AND CODIGO > 100"));
    le(c, QStringLiteral("SELECT MATFUN, SUM(INSSDESC), SUM(ES1200_24) FROM FUNCIONARIOS_VINC WHERE (EMPRESA = 1 OR "
                         "EMPRESA IS NULL) AND DATA_INI <= ? AND DATA_FIM >= ? GROUP BY MATFUN"),
       {QDate(2026, 12, 31), QDate(2026, 12, 1)});
    le(c, QStringLiteral("SELECT CODIGO, REGISTRO, QUANT, QUANT2, CUSTO FROM VALETRANSP WHERE EMPRESA = 1 AND MESANO = ?"),
       mes);
    le(c, QStringLiteral("SELECT E.* FROM EMPRESTIMOS E WHERE E.EMPRESA = 1 AND E.TOTAL_APAG < E.TOTAL_PAR AND "
                         "COALESCE(E.STATUS, '') <> 'Q' AND NOT EXISTS (SELECT 1 FROM EMPRESTIMO_PULA P WHERE "
                         "P.ID_EMPREST = E.CODIGO AND P.MESANO = ?)"),
       mes);
    le(c, QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = 1"));
    le(c, QStringLiteral("SELECT * FROM CALENDARIO WHERE EMPRESA = 1"));
    le(c, QStringLiteral("SELECT * FROM TABREMDESC WHERE EMPRESA = 1"));
    le(c, QStringLiteral("SELECT * FROM FORMULAS_COD"));
    le(c, QStringLiteral("SELECT * FROM TABPARAMETROS WHERE NUMERO = ?"), {sessao().NumTabParametros});
}

Passo calculaTodos(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("calcular todos")};
    // ZUZAZ_BENCH_COMANDOS=1: the statements the run sent, by text, most run first, each
    // with the plan the server chose for it
    const bool listaComandos = !qEnvironmentVariableIsEmpty("ZUZAZ_BENCH_COMANDOS");
    std::map<QString, long> porTexto, daMemoria;
    long ultimaResposta = db::respostasDaMemoria();
    if (listaComandos)
        // a statement answered from memory reaches the observer right after it is counted
        c.setAoExecutar([&](const QString &sql) {
            ++porTexto[sql];
            if (db::respostasDaMemoria() != ultimaResposta)
                ++daMemoria[sql];
            ultimaResposta = db::respostasDaMemoria();
        });
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] {
        CalculoFolha run(*a.dados, *a.calc);
        const auto r = run.CalculaTodos();
        p.feitos = r.interrompido ? 0 : r.calculados;
    });
    if (listaComandos) {
        c.setAoExecutar({});
        std::vector<std::pair<long, QString>> lista;
        for (const auto &[texto, vezes] : porTexto)
            lista.emplace_back(vezes, texto);
        std::sort(lista.rbegin(), lista.rend());
        for (const auto &[vezes, texto] : lista) {
            QString plano;
            try {
                plano = c.plano(texto);
            } catch (const std::exception &e) {
                plano = QString::fromUtf8(e.what());
            }
            const double n = double(std::max<long>(1, p.feitos));
            std::printf("%8.2f %8.2f  %s\n%s\n", double(vezes) / n, double(daMemoria[texto]) / n, qPrintable(texto),
                        qPrintable(plano));
        }
    }
    // What the calculation reads, then the month's items and the header's fields it sets, one
    // transaction per employee; the header totals follow the items by the database's triggers.
    // The items run between the procedures that defer the header's totals, as the program's.
    const std::vector<Tabela> tabelas{{QStringLiteral("RDEMES"), FiltroMes, doMes()},
                                      {QStringLiteral("FOLMES"), FiltroMes, doMes()}};
    const Impressao programa = impressao(c, tabelas);
    Regravacao r(c, Regravacao::Unidade::PorFuncionario, totaisDoCabecalhoPorLote());
    r.insere(QStringLiteral("RDEMES"), FiltroMes, doMes());
    r.atualiza(QStringLiteral("FOLMES"), {QStringLiteral("SALMES"), QStringLiteral("CODSET"), QStringLiteral("FUNCAO")},
               {QStringLiteral("MATFUN"), QStringLiteral("EMPRESA"), QStringLiteral("MESANO")}, FiltroMes, doMes());
    r.tira();
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] {
        leEntradasDoCalculo(c);
        r.grava();
    });
    p.diferencas = diferencas(programa, impressao(c, tabelas));
    return p;
}

Passo liberaTodos(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("liberar todos")};
    a.prompter->answerConfirm(true);
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] { p.feitos = LiberacaoFolha(*a.dados, *a.calc).LiberaTodos(); });
    a.prompter->clear();
    // Per employee: the history header, its items (the header's totals deferred to the end of
    // the run, as the program's) and the header's status.
    const std::vector<Tabela> tabelas{{QStringLiteral("FOLGERAL"), FiltroMes, doMes()},
                                      {QStringLiteral("RDEGERAL"), FiltroMes, doMes()},
                                      {QStringLiteral("FOLMES"), FiltroMes, doMes()}};
    const Impressao programa = impressao(c, tabelas);
    Regravacao r(c, Regravacao::Unidade::PorFuncionario, totaisDoHistoricoPorLote());
    r.insere(QStringLiteral("FOLGERAL"), FiltroMes, doMes());
    r.insere(QStringLiteral("RDEGERAL"), FiltroMes, doMes());
    r.atualiza(QStringLiteral("FOLMES"), {QStringLiteral("STATUS")},
               {QStringLiteral("MATFUN"), QStringLiteral("EMPRESA"), QStringLiteral("MESANO")}, FiltroMes, doMes());
    r.tira();
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] {
        le(c, QStringLiteral("SELECT * FROM FOLMES WHERE EMPRESA = 1 AND MESANO = ?"), {Mes});
        r.grava();
    });
    p.diferencas = diferencas(programa, impressao(c, tabelas));
    return p;
}

Passo decimoTerceiro(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("13o salario")};
    OpcoesDecimo o;
    o.empresa = 1;
    o.ano = 2026;
    o.parcela = ParcelaDecimo::Segunda;
    o.referencia = QDate(2026, 12, 31);
    o.tabParametros = sessao().NumTabParametros;
    o.tabSalarios = 1;
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] {
        CriaFolhaDecimo(c, o);
        const auto r = CalculoDecimo(c, o).calculaTodos();
        p.feitos = r.interrompido ? 0 : r.calculados;
    });
    // The run's headers in one transaction, as the run creates them (before any item: their
    // totals are the database's, from the items), then its items one transaction per
    // employee, the header's totals deferred to the end of each employee's run, as the
    // program's.
    const std::vector<QVariant> chave{1, o.chave()};
    const std::vector<Tabela> tabelas{{QStringLiteral("FOLMES"), FiltroMes, chave},
                                      {QStringLiteral("RDEMES"), FiltroMes, chave}};
    const Impressao programa = impressao(c, tabelas);
    Regravacao cabecalhos(c, Regravacao::Unidade::Unica);
    cabecalhos.insere(QStringLiteral("FOLMES"), FiltroMes, chave, QStringLiteral("MATFUN"),
                      QStringList{QStringLiteral("MATFUN"), QStringLiteral("NOMEFUN"), QStringLiteral("EMPRESA"),
                                  QStringLiteral("CODSET"), QStringLiteral("MESANO"), QStringLiteral("ADMISSAO"),
                                  QStringLiteral("STATUS"), QStringLiteral("FUNCAO"), QStringLiteral("CODCON")});
    Regravacao itens(c, Regravacao::Unidade::PorFuncionario, totaisDoCabecalhoPorLote());
    itens.insere(QStringLiteral("RDEMES"), FiltroMes, chave);
    itens.tira();
    cabecalhos.tira();
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] {
        le(c, QStringLiteral("SELECT * FROM RDEGERAL WHERE EMPRESA = 1 AND MESANO = ?"), {Mes});
        cabecalhos.grava();
        itens.grava();
    });
    p.diferencas = diferencas(programa, impressao(c, tabelas));
    return p;
}

// The raw cost of the pay slips: the rows read whole (the company, the month's payroll rows
// with their employees, the items with their captions), then the same texts and lines drawn
// straight onto a PDF with QPdfWriter and QPainter at fixed positions, one page per employee
// as the slip prints, with the same fonts, resolution and logo. It runs after the program in
// the same process, so with the C library's allocator limits the report kit's PDF writer
// leaves behind (platform/report/PdfExport.cpp): the PDF engine's page buffers are not handed
// back to the kernel page by page in either.
void contraChequesBrutos(db::Connection &c, const QString &arquivo)
{
    const db::QueryResult empresa =
        c.execute(QStringLiteral("SELECT NOME, CNPJ, LOGO FROM EMPRESA WHERE CODIGO = 1"));
    const db::QueryResult folha = c.execute(
        QStringLiteral("SELECT f.*, g.*, s.NOMESETOR FROM FOLGERAL g JOIN FUNCIONARIOS f ON f.CODIGO = g.MATFUN AND "
                       "f.EMP = g.EMPRESA LEFT JOIN SETORES s ON s.CODIGO = g.CODSET AND s.EMPRESA = g.EMPRESA "
                       "WHERE g.EMPRESA = 1 AND g.MESANO = ? ORDER BY f.NOME"),
        {Mes});
    const db::QueryResult itens = c.execute(
        QStringLiteral("SELECT r.MATFUN, r.CODRDE, t.DESCRICAO, r.TOTPARC, r.QUANT, t.TIPO_LANC, r.VALOR "
                       "FROM RDEGERAL r LEFT JOIN TABREMDESC t ON t.CODIGO = r.CODRDE AND t.EMPRESA = r.EMPRESA "
                       "WHERE r.EMPRESA = 1 AND r.MESANO = ? AND r.TIPORDE <> 9 ORDER BY r.MATFUN, r.CODRDE"),
        {Mes});
    std::map<qint64, std::vector<const db::Row *>> porFuncionario;
    for (const db::Row &l : itens.rows)
        porFuncionario[l[0].toLongLong()].push_back(&l);

    QString nomeEmpresa, cnpj;
    QImage logo;
    if (!empresa.rows.empty()) {
        nomeEmpresa = empresa.rows[0][0].toString();
        cnpj = empresa.rows[0][1].toString();
        logo = QImage::fromData(empresa.rows[0][2].toByteArray());
    }
    auto coluna = [&folha](const char *nome) { return folha.columnIndex(QString::fromLatin1(nome)); };
    const int cMat = coluna("MATFUN"), cNome = coluna("NOME"), cAdm = coluna("ADMISSAO"), cCtps = coluna("CTPS"),
              cSerie = coluna("SERIE"), cCpf = coluna("CPF"), cSetor = coluna("NOMESETOR"), cFuncao = coluna("FUNCAO"),
              cClasse = coluna("CLASSE"), cBruto = coluna("BRUTO"), cDescto = coluna("DESCTO"),
              cInss = coluna("BASINSS"), cFgts = coluna("BASFGTS"), cIrrf = coluna("BASIRRF"),
              cLiquido = coluna("LIQUIDO");
    auto texto = [](const db::Row &l, int i) { return i < 0 ? QString() : l[size_t(i)].toString(); };
    auto dinheiro = [](const QVariant &v) { return Currency::fromVariant(v).value_or(Currency()).toBrazilian(2); };

    QFile arquivoPdf(arquivo);
    if (!arquivoPdf.open(QIODevice::WriteOnly))
        throw std::runtime_error("nao abriu o PDF bruto");
    QPdfWriter pdf(&arquivoPdf);
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(210, 279), QPageSize::Millimeter), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p(&pdf);
    const double k = 1200 / 25.4;
    const double escalaFonte = k * 25.4 / pdf.logicalDpiY();
    auto fonte = [&](double pontos, bool negrito) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(pontos * escalaFonte);
        f.setBold(negrito);
        return f;
    };
    const QFont f6 = fonte(6, false), f7 = fonte(7, false), f8 = fonte(8, false), f8n = fonte(8, true),
                f9 = fonte(9, false), f9n = fonte(9, true), f10n = fonte(10, true), f11n = fonte(11, true);
    QPen caneta(Qt::black);
    caneta.setWidthF(0.2 * k);
    // a text in a frame given in millimetres from the page's printable corner (10, 8)
    auto escreve = [&](const QFont &f, double x, double y, double w, double h, int alinha, const QString &t) {
        p.setFont(f);
        p.drawText(QRectF((10 + x) * k, (8 + y) * k, w * k, h * k), alinha | Qt::AlignVCenter | Qt::TextDontClip, t);
    };
    auto linha = [&](double x, double y, double w) {
        p.setPen(caneta);
        p.drawLine(QLineF((10 + x) * k, (8 + y) * k, (10 + x + w) * k, (8 + y) * k));
    };
    const int E = Qt::AlignLeft, D = Qt::AlignRight, C = Qt::AlignHCenter;
    bool primeira = true;
    for (const db::Row &l : folha.rows) {
        if (!primeira)
            pdf.newPage();
        primeira = false;
        p.fillRect(QRectF(0, 0, 210 * k, 279 * k), Qt::white);
        p.setPen(caneta);
        p.drawRect(QRectF(10 * k, 8 * k, 190 * k, 45 * k));
        if (!logo.isNull())
            p.drawImage(QRectF(11 * k, 9 * k, 18 * k, 14 * k), logo);
        p.setPen(Qt::black);
        escreve(f10n, 21, 1.5, 100, 5, E, nomeEmpresa);
        escreve(f8, 21, 7, 14, 4.5, E, QStringLiteral("C.N.P.J -"));
        escreve(f8, 35, 7, 60, 4.5, E, cnpj);
        escreve(f11n, 110, 1.5, 79, 5.5, D, QStringLiteral("COMPROVANTE DE PAGAMENTO"));
        escreve(f9, 110, 8, 79, 4.5, D, QStringLiteral(" Ref. ao Mês..: Dezembro/2026"));
        linha(0, 16, 190);
        p.setPen(Qt::black);
        const double topos[] = {16.5, 25.5};
        const std::pair<double, const char *> rotulos[] = {{1, "Matricula"}, {18, "Nome"}, {87, "Admissão "},
                                                          {106, "CTPS Nr/Série"}, {128, "C.P.F"}, {152, "Contrato"}};
        for (const auto &[x, r] : rotulos)
            escreve(f6, x, topos[0], 16, 3.5, E, QString::fromUtf8(r));
        escreve(f9n, 1, 20, 16, 4.5, E, texto(l, cMat).rightJustified(5, QLatin1Char('0')));
        escreve(f9n, 18, 20, 68, 4.5, E, texto(l, cNome));
        escreve(f8, 87, 20, 18, 4.5, E, cAdm < 0 ? QString() : l[size_t(cAdm)].toDate().toString(QStringLiteral("dd/MM/yyyy")));
        escreve(f8, 106, 20, 13, 4.5, E, texto(l, cCtps));
        escreve(f8, 119, 20, 8, 4.5, E, texto(l, cSerie));
        escreve(f8, 128, 20, 23, 4.5, E, texto(l, cCpf));
        escreve(f7, 152, 20, 37, 4.5, E, QString());
        linha(0, 25, 190);
        p.setPen(Qt::black);
        const std::pair<double, const char *> rotulos2[] = {{1, "Setor"}, {82, "Função "}, {163, "Classe"}};
        for (const auto &[x, r] : rotulos2)
            escreve(f6, x, topos[1], 30, 3.5, E, QString::fromUtf8(r));
        escreve(f8, 1, 29, 80, 4.5, E, texto(l, cSetor));
        escreve(f8, 82, 29, 80, 4.5, E, texto(l, cFuncao));
        escreve(f8, 163, 29, 26, 4.5, E, texto(l, cClasse));
        linha(0, 34.5, 190);
        p.setPen(Qt::black);
        const std::tuple<double, double, int, const char *> titulos[] = {
            {1, 10, E, "CÓD"},     {12, 78, E, "DESCRIÇÃO"}, {91, 16, C, "PARCELA"},  {108, 16, D, "REF."},
            {126, 14, C, "TIPO"}, {141, 23, D, "PROVENTO"}, {166, 23, D, "DESCONTO"}};
        for (const auto &[x, w, a, t] : titulos)
            escreve(f8n, x, 36, w, 7, a, QString::fromUtf8(t));
        double y = 45;
        for (const db::Row *item : porFuncionario[l[size_t(cMat)].toLongLong()]) {
            const db::Row &i = *item;
            const QString cod = i[1].toString();
            escreve(f8, 1, y, 10, 4.5, E, cod);
            escreve(f8, 12, y, 78, 4.5, E, i[2].toString());
            escreve(f8, 91, y, 16, 4.5, C, i[3].toString());
            if (Currency::fromVariant(i[4]).value_or(Currency()) != Currency())
                escreve(f8, 108, y, 16, 4.5, D, dinheiro(i[4]));
            escreve(f8, 126, y, 14, 4.5, C, i[5].toString());
            escreve(f8, ItemDeProvento(cod) ? 141 : 166, y, 23, 4.5, D, dinheiro(i[6]));
            y += 4.5;
        }
        linha(0, y + 0.5, 190);
        p.setPen(Qt::black);
        escreve(f8n, 108, y + 1, 32, 5, D, QStringLiteral("TOTAIS"));
        escreve(f8n, 141, y + 1, 23, 5, D, dinheiro(l[size_t(cBruto)]));
        escreve(f8n, 166, y + 1, 23, 5, D, dinheiro(l[size_t(cDescto)]));
        p.setPen(caneta);
        p.drawRect(QRectF(10 * k, (8 + y + 7) * k, 190 * k, 11 * k));
        p.drawLine(QLineF(150 * k, (8 + y + 7) * k, 150 * k, (8 + y + 18) * k));
        p.setPen(Qt::black);
        const std::tuple<double, const char *, int> bases[] = {
            {2, "Base  INSS", cInss}, {36, "Base FGTS", cFgts}, {70, "FGTS Rec.", cFgts}, {104, "Base IRRF", cIrrf}};
        for (const auto &[x, r, col] : bases) {
            escreve(f6, x, y + 7.5, 30, 3.5, E, QString::fromUtf8(r));
            escreve(f8, x, y + 11.5, 30, 5, E, dinheiro(l[size_t(col)]));
        }
        escreve(f6, 142, y + 7.5, 46, 3.5, E, QStringLiteral("Líquido"));
        escreve(f11n, 142, y + 11.5, 46, 6, D, dinheiro(l[size_t(cLiquido)]));
        escreve(f8, 2, y + 20, 60, 5, E, QStringLiteral("Assinatura    ___/___/___."));
        linha(64, y + 24, 124);
    }
    p.end();
}

Passo contraCheques(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("contracheques em PDF")};
    const QString pdf = a.pasta.filePath(QStringLiteral("contracheques.pdf"));
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] {
        TDMRelat relat(*a.dados);
        DMRelat = &relat;
        a.dados->CDS_Empresa->close();
        a.dados->CDS_Empresa->open();
        a.dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
        CarregaFolhaRelatorio(relat, Mes);
        relat.CDS_Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
        TFR_PrintCCheque form(relat, *a.dados);
        form.RLLabel3->setCaption(QStringLiteral(" Ref. ao Mês..: Dezembro/2026"));
        GravaRelatorio(*form.RLReport1, c, pdf);
        p.feitos = form.RLReport1->prepared().pageCount();
        DMRelat = nullptr;
    });
    if (QFileInfo(pdf).size() == 0)
        p.feitos = 0;
    const QString bruto = a.pasta.filePath(QStringLiteral("contracheques-bruto.pdf"));
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] { contraChequesBrutos(c, bruto); });
    std::printf("contracheques: PDF do programa %lld bytes, bruto %lld bytes\n", QFileInfo(pdf).size(),
                QFileInfo(bruto).size());
    return p;
}

Passo creditoConta(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("arquivo de credito")};
    PedidoCredito pedido;
    pedido.empresa = 1;
    pedido.mesAno = Mes;
    pedido.lote = 12;
    pedido.banco = QStringLiteral("237");
    // the clerk's marks: every released row
    for (const auto &l : c.execute(QStringLiteral("SELECT MATFUN FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"), {Mes}).rows)
        pedido.marcados << l[0].toInt();
    pedido.sequencia = 1;
    pedido.dataCredito = QDate(2026, 12, 30);
    pedido.pasta = a.pasta.path();
    pedido.arquivo = NomeArquivoCredito(pedido.banco, QStringLiteral("BANCO BRADESCO S.A."), pedido.mesAno, pedido.lote);
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] {
        const ResultadoCredito r =
            GravaCreditoConta(c, pedido, [] { return QDateTime(QDate(2026, 12, 28), QTime(9, 15)); });
        p.feitos = r.gravado ? r.enviados : 0;
        if (!r.gravado)
            std::fprintf(stderr, "credito recusado: %s\n", qPrintable(r.falhas.join(QLatin1Char('|'))));
    });
    // The list read, and the sent rows marked in one transaction.
    const std::vector<Tabela> tabelasCredito{{QStringLiteral("FOLGERAL"), FiltroMes, doMes()}};
    const Impressao programaCredito = impressao(c, tabelasCredito);
    Regravacao r(c, Regravacao::Unidade::Unica);
    r.atualiza(QStringLiteral("FOLGERAL"), {QStringLiteral("STATUS"), QStringLiteral("REMERSSA")},
               {QStringLiteral("MATFUN"), QStringLiteral("EMPRESA"), QStringLiteral("MESANO")},
               FiltroMes + QStringLiteral(" AND STATUS = 8"), doMes());
    const db::ParsedSql lista = db::parseNamedParameters(ConsultaCreditoConta());
    std::vector<QVariant> valores;
    for (const QString &nome : lista.parameterNames) {
        const QString n = nome.toLower();
        valores.push_back(n == QLatin1String("wemp") ? QVariant(1) : n == QLatin1String("wmes") ? QVariant(Mes) : QVariant(12));
    }
    // The bank's file: its lines written again, as a file of pay data is written.
    QStringList linhasArquivo;
    {
        QFile f(QDir(pedido.pasta).filePath(pedido.arquivo));
        if (f.open(QIODevice::ReadOnly))
            linhasArquivo = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    const QString copia = a.pasta.filePath(QStringLiteral("credito_bruto.txt"));
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] {
        le(c, lista.sql, valores);
        r.grava();
        QString erro;
        if (!GravaLinhasArquivo(linhasArquivo, copia, QString(), &erro))
            std::fprintf(stderr, "arquivo bruto: %s\n", qPrintable(erro));
    });
    p.diferencas = diferencas(programaCredito, impressao(c, tabelasCredito));
    return p;
}

Passo sefip(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("SEFIP e guias")};
    ParametrosSEFIP ps;
    ps.empresa = 1;
    ps.mes = 12;
    ps.ano = 2026;
    ps.tabelaSalarios = 1;
    a.prompter->answerConfirm(false);  // workers with missing documents, if any: go on without the list
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] {
        const ConstrucaoSEFIP construcao = ConstroiSEFIP(c, ps);
        if (construcao.resultado != ConstrucaoSEFIP::Resultado::Construida)
            return;
        DadosSEFIP ds = CarregaDadosSEFIP(c, 1, sessao().CodUsuario, 12, 2026);
        ds.indicadorFgts = OpcoesIndicadorFgtsSEFIP().at(1).second;  // "1 - GRF no Prazo"
        ds.indicadorPrevidencia = OpcoesIndicadorPrevidenciaSEFIP().front().second;
        QString erro;
        if (!ArquivoSEFIP(ds).grava(a.pasta.filePath(ArquivoSEFIP::nomeArquivo()), &erro)) {
            std::fprintf(stderr, "SEFIP recusada: %s\n", qPrintable(erro));
            return;
        }
        if (!GeraGuiasSEFIP(c, 1, Mes).empty())
            p.feitos = construcao.linhas;
    });
    a.prompter->clear();
    // The competence's rows written in one transaction after the month's headers were
    // read; the rows read back for the file; the guides' bases grouped by the database.
    const std::vector<Tabela> tabelasSefip{{QStringLiteral("SEFIP"), FiltroMes, doMes()}};
    const Impressao programaSefip = impressao(c, tabelasSefip);
    Regravacao r(c, Regravacao::Unidade::Unica);
    r.insere(QStringLiteral("SEFIP"), FiltroMes, doMes(), QStringLiteral("CODIGO"));
    r.tira();
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] {
        le(c, QStringLiteral("SELECT f.*, g.* FROM FOLGERAL g JOIN FUNCIONARIOS f ON f.CODIGO = g.MATFUN AND "
                             "f.EMP = g.EMPRESA WHERE g.EMPRESA = 1 AND g.MESANO = ?"),
           {Mes});
        r.grava();
        le(c, QStringLiteral("SELECT * FROM SEFIP WHERE EMPRESA = 1 AND MESANO = ?"), {Mes});
        le(c, QStringLiteral("SELECT F.ES1200_47, F.CODCAT, COUNT(*), SUM(G.BASFGTS) FROM FOLGERAL G "
                             "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
                             "WHERE G.MESANO = ? AND G.EMPRESA = 1 GROUP BY 1, 2"),
           {Mes});
    });
    p.diferencas = diferencas(programaSefip, impressao(c, tabelasSefip));
    return p;
}

// The payroll page's list of the month: the employees paid, in code order.

Passo loteS1200(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("lote S-1200")};
    QTemporaryDir troca;
    const QDir pasta(troca.path());
    // The monitor: takes the command at the wait's first check and answers.
    int trocas = 0;
    monitor::Espera espera;
    espera.intervaloMs = 0;
    espera.estavelMs = 0;
    espera.aCadaVerificacao = test::monitorS1200(pasta, trocas);
    estadoESocial() = EstadoESocial();
    estadoESocial().wModoLancamento = QStringLiteral("inclusao");
    estadoESocial().wVerProc = QStringLiteral("S-1.3");
    // The payroll rows' marks before the send, to put back before the pair's.
    const db::QueryResult marcasAntes = c.execute(
        QStringLiteral("SELECT IDEPG_ES, SIT_ES, MATFUN FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"), {Mes});
    QString motivo;
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] {
        const QList<LinhaFolhaES> linhas = test::listaFolhaS1200(c, Mes);
        for (qsizetype de = 0; de < linhas.size(); de += LoteS1200::MaximoPorLote) {
            a.prompter->answerConfirm(true);  // "Confirma seleção de..: N Funcionários Para envio ?"
            LoteS1200 l(*a.esocial, c);
            l.empresa = 1;
            l.numTabParametros = sessao().NumTabParametros;
            l.verProc = QStringLiteral("S-1.3");
            l.envia = enviadorDaPasta(troca.path(), espera, a.esocial->Arquivo);
            const ResultadoLote r = l.envia50(linhas.mid(de, LoteS1200::MaximoPorLote), Mes);
            p.feitos += r.enviados;
            if (r.interrompido || r.recusado) {
                motivo = r.motivo + a.prompter->messages().join(QLatin1Char('|'));
                p.feitos = 0;
                break;
            }
        }
    });
    if (!motivo.isEmpty())
        std::fprintf(stderr, "S-1200 parado: %s\n", qPrintable(motivo));
    a.prompter->clear();
    // The log rows (but their number, given by a generator, and the clock's date and time),
    // the payroll rows' marks and the "being sent" rows left.
    const std::vector<Tabela> tabelasS1200{
        {QStringLiteral("ES_CONTROLE"), QStringLiteral("MESANO = ?"), {Mes},
         {QStringLiteral("CODIGO"), QStringLiteral("DATA_ENV"), QStringLiteral("HORA_ENV")}},
        {QStringLiteral("FOLGERAL"), FiltroMes, doMes()},
        {QStringLiteral("ES_ENVIANDO"), QStringLiteral("MESANO = ?"), {Mes}, {QStringLiteral("INICIO")}}};
    const Impressao programaS1200 = impressao(c, tabelasS1200);
    // The month as it was before the send: no log rows, no marks.
    a.esocial->Controle_CDS->close();
    c.execute(QStringLiteral("DELETE FROM ES_CONTROLE"));
    c.execute(QStringLiteral("DELETE FROM ES_ENVIANDO"));
    c.startTransaction();
    for (const db::Row &l : marcasAntes.rows)
        c.execute(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = ?, SIT_ES = ? WHERE MATFUN = ? AND EMPRESA = 1 AND "
                                 "MESANO = ?"),
                  {l[0], l[1], l[2], Mes});
    c.commit();
    limpaRemovidos(c, {QStringLiteral("ES_CONTROLE"), QStringLiteral("ES_ENVIANDO"), QStringLiteral("FOLGERAL")});
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] { test::gravacaoBrutaS1200(c, test::listaFolhaS1200(c, Mes), pasta, Mes); });
    p.diferencas = diferencas(programaS1200, impressao(c, tabelasS1200));
    return p;
}

Passo fechaMes(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("fechamento do mes")};
    // The pair first: the checks read, the month's working rows deleted (the headers first,
    // so the items' triggers find no totals to keep) and the month moved on in one transaction, rolled back (in place of its commit) so the close finds the
    // month as it was.
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] {
        le(c, QStringLiteral("SELECT MATFUN, NOMEFUN FROM FOLMES WHERE EMPRESA = 1 AND MESANO = ? AND STATUS <> 2"), {Mes});
        le(c, QStringLiteral("SELECT g.MATFUN, g.LIQUIDO, SUM(r.VALREM - r.VALDES) FROM FOLGERAL g JOIN RDEGERAL r ON "
                             "r.MATFUN = g.MATFUN AND r.EMPRESA = g.EMPRESA AND r.MESANO = g.MESANO WHERE g.EMPRESA = 1 "
                             "AND g.MESANO = ? GROUP BY g.MATFUN, g.LIQUIDO"),
           {Mes});
        c.startTransaction();
        for (const char *tabela : {"FOLMES", "EXTMES", "RDEMES"})
            c.execute(QStringLiteral("DELETE FROM %1 WHERE EMPRESA = ? AND MESANO = ?").arg(QString::fromLatin1(tabela)),
                      doMes());
        c.execute(QStringLiteral("UPDATE EMPRESA SET MESPROC = '012027' WHERE CODIGO = 1"));
        c.execute(QStringLiteral("UPDATE MES_PROC SET STATUS = 'F' WHERE MESANO = ?"), {Mes});
        c.rollback();
    });
    limpaRemovidos(c, {QStringLiteral("RDEMES"), QStringLiteral("FOLMES")});
    a.dados->CDS_FolMes->close();
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] {
        const ResultadoVirada r = ViraMes(c, 1, Mes, sessao().CodUsuario, QStringLiteral("10.0.0.1"));
        if (!r.virou)
            std::fprintf(stderr, "fechamento recusado: %s\n", qPrintable(r.mensagem));
        else
            p.feitos = conta(c, QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"), {Mes});
    });
    return p;
}

Passo tabelaRais(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("tabela RAIS")};
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] {
        TabelaRais t(*a.dados);
        if (t.executa({Ano, 1, 1, 11, 12, QString()}))
            p.feitos = conta(c, QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE EMPRESA = 1 AND ANO = ?"), {Ano});
    });
    // The year's history read grouped by employee and month; the rows in one transaction;
    // the year's table read back as the screen shows it (the step leaves it open on the
    // year for the clerk).
    const std::vector<Tabela> tabelasRais{{QStringLiteral("RAIS"), QStringLiteral("EMPRESA = ? AND ANO = ?"), {1, Ano}}};
    const Impressao programaRais = impressao(c, tabelasRais);
    Regravacao r(c, Regravacao::Unidade::Unica);
    r.insere(QStringLiteral("RAIS"), QStringLiteral("EMPRESA = ? AND ANO = ?"), {1, Ano}, QStringLiteral("CODIGO"));
    r.tira();
    const db::ParsedSql tela = db::parseNamedParameters(a.dados->CDS_Rais->commandText());
    std::vector<QVariant> valores;
    for (const QString &nome : tela.parameterNames)
        valores.push_back(nome.compare(QLatin1String("WANO"), Qt::CaseInsensitive) == 0 ? QVariant(Ano) : QVariant(1));
    a.dados->CDS_Rais->close();
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] {
        le(c, QStringLiteral("SELECT MATFUN, MESANO, SUM(VALOR) FROM RDEGERAL WHERE EMPRESA = 1 AND "
                             "SUBSTRING(MESANO FROM 3 FOR 4) = ? GROUP BY MATFUN, MESANO"),
           {Ano});
        r.grava();
        le(c, tela.sql, valores);
    });
    p.diferencas = diferencas(programaRais, impressao(c, tabelasRais));
    return p;
}

// The DIRF of the base year is read from the annual summary; the file itself has no
// layout for base years after 2020 (the DIRF was extinguished for payments from 2025 on,
// IN RFB 2.181/2024), so the step is the summary the income statements read as well.
Passo resumoAnual(Ambiente &a)
{
    db::Connection &c = a.c();
    Passo p{QStringLiteral("DIRF (resumo anual)")};
    p.programa = mede(a, p.nome + QStringLiteral(" - programa"), [&] {
        ResumoAnual r(*a.dados);
        if (r.executa({Ano, 1, 11, 12}))
            p.feitos = conta(c, QStringLiteral("SELECT COUNT(*) FROM RESUMO_ANUAL WHERE EMPRESA = 1 AND ANO = ?"), {Ano});
    });
    a.dados->CDS_DIRF->close();
    // The year's history read grouped by employee and month; each row saved on its own.
    const std::vector<Tabela> tabelasResumo{
        {QStringLiteral("RESUMO_ANUAL"), QStringLiteral("EMPRESA = ? AND ANO = ?"), {1, Ano}}};
    const Impressao programaResumo = impressao(c, tabelasResumo);
    Regravacao r(c, Regravacao::Unidade::PorFuncionario);
    r.insere(QStringLiteral("RESUMO_ANUAL"), QStringLiteral("EMPRESA = ? AND ANO = ?"), {1, Ano}, QStringLiteral("CPF"));
    r.tira();
    p.bruto = mede(a, p.nome + QStringLiteral(" - bruto"), [&] {
        le(c, QStringLiteral("SELECT MATFUN, MESANO, SUM(VALREM), SUM(VALDES) FROM RDEGERAL WHERE EMPRESA = 1 AND "
                             "SUBSTRING(MESANO FROM 3 FOR 4) = ? GROUP BY MATFUN, MESANO"),
           {Ano});
        r.grava();
    });
    p.diferencas = diferencas(programaResumo, impressao(c, tabelasResumo));
    return p;
}

QString cargaDaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The targets of a step against its pair: time within 1.3x, CPU within 2x, at most 10 round
// trips per employee.
QString foraDoAlvo(const Passo &p, int n)
{
    QStringList fora;
    if (p.bruto.segundos > 0 && p.programa.segundos / p.bruto.segundos > 1.3)
        fora << QStringLiteral("tempo");
    if (p.bruto.cpu > 0 && p.programa.cpu / p.bruto.cpu > 2)
        fora << QStringLiteral("CPU");
    if (double(p.programa.viagens) / n > 10)
        fora << QStringLiteral("viagens");
    return fora.join(QLatin1Char(','));
}

double razao(double a, double b)
{
    return b > 0 ? a / b : 0;
}

// The month walked on a company of n employees; false when a step did nothing.
bool roda(int tamanho)
{
    Ambiente a;
    const auto inicio = std::chrono::steady_clock::now();
    geraEmpresa(a, tamanho);
    std::printf("banco: %s (%s); empresa de %d funcionarios gerada em %.0f s; carga da maquina: %s\n",
                qPrintable(a.dados->TOLV.resolvedPath()), a.modo(), tamanho,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(),
                qPrintable(cargaDaMaquina()));
    std::fflush(stdout);
    std::vector<Passo> passos;
    const std::vector<std::function<Passo(Ambiente &)>> mes{preparaMes,   calculaTodos, liberaTodos, decimoTerceiro,
                                                            contraCheques, creditoConta, sefip,       loteS1200,
                                                            fechaMes,     tabelaRais,   resumoAnual};
    // per employee: the month's headers
    int n = tamanho;
    const auto linha = [&](const char *nome, long feitos, const Medida &m, const Medida &b, const QString &fora) {
        std::printf("%-22s %7ld | %9.0f %9.0f %8.2f | %9.0f %9.0f %8.2f | %5.2fx %5.2fx | %s\n", nome, feitos,
                    m.segundos / n * 1e6, m.cpu / n * 1e6, double(m.viagens) / n, b.segundos / n * 1e6, b.cpu / n * 1e6,
                    double(b.viagens) / n, razao(m.segundos, b.segundos), razao(m.cpu, b.cpu), qPrintable(fora));
        if (a.elo)
            std::printf("%-22s mensagens no elo por func: %.2f (bruto %.2f)\n", "", double(m.mensagens) / n,
                        double(b.mensagens) / n);
        std::fflush(stdout);
    };
    const char *cabecalho = "%-22s %7s | %9s %9s %8s | %9s %9s %8s | %6s %6s | %s\n";
    std::printf(cabecalho, "passo", "feitos", "us/func", "CPU us", "viagens", "bruto us", "CPU us", "viagens", "tempo",
                "CPU", "fora do alvo");
    // ZUZAZ_BENCH_ATE="contracheques" stops after the step whose name begins so, run
    // ZUZAZ_BENCH_REPETE times (a step that leaves nothing behind, to see its spread).
    const QString ate = qEnvironmentVariable("ZUZAZ_BENCH_ATE");
    const int repete = qMax(1, qEnvironmentVariableIntValue("ZUZAZ_BENCH_REPETE"));
    for (const auto &passo : mes) {
        bool ultimo = false;
        for (int vez = 0; vez < repete; ++vez) {
            passos.push_back(passo(a));
            const Passo &p = passos.back();
            if (passos.size() == 1 && p.feitos > 0)
                n = int(p.feitos);
            linha(qPrintable(p.nome), p.feitos, p.programa, p.bruto, foraDoAlvo(p, n));
            ultimo = !ate.isEmpty() && p.nome.startsWith(ate);
            if (!ultimo)
                break;
        }
        if (ultimo)
            break;
    }
    std::printf("\nMes inteiro, %d funcionarios no mes (%d no cadastro), %s; carga da maquina ao fim: %s\n", n,
                tamanho, a.modo(), qPrintable(cargaDaMaquina()));
    std::printf(cabecalho, "passo", "feitos", "us/func", "CPU us", "viagens", "bruto us", "CPU us", "viagens", "tempo",
                "CPU", "fora do alvo");
    bool ok = true;
    Medida total, totalBruto;
    for (const Passo &p : passos) {
        linha(qPrintable(p.nome), p.feitos, p.programa, p.bruto, foraDoAlvo(p, n));
        total.segundos += p.programa.segundos;
        total.cpu += p.programa.cpu;
        total.viagens += p.programa.viagens;
        total.mensagens += p.programa.mensagens;
        totalBruto.segundos += p.bruto.segundos;
        totalBruto.cpu += p.bruto.cpu;
        totalBruto.viagens += p.bruto.viagens;
        totalBruto.mensagens += p.bruto.mensagens;
        if (p.feitos <= 0) {
            std::fprintf(stderr, "%s: nada feito\n", qPrintable(p.nome));
            ok = false;
        }
        for (const QString &d : p.diferencas) {
            std::fprintf(stderr, "%s: o par gravou outras linhas que o programa - %s\n", qPrintable(p.nome),
                         qPrintable(d));
            ok = false;
        }
    }
    linha("mes inteiro", 0, total, totalBruto, QString());
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString tamanhos = qEnvironmentVariable("ZUZAZ_BENCH_FUNCIONARIOS", QStringLiteral("10000"));
    bool ok = true;
    for (const QString &t : tamanhos.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ok = roda(t.toInt()) && ok;
    return ok ? 0 : 1;
}
