// The month's calculation of a whole company against the bare writes it ends in: 1,000
// and 10,000 generated employees of about fifteen items each (salary, ten fixed items, a
// loan instalment, union dues, INSS and IRRF), calculated by "Calcular Todos" (one
// transaction per employee), beside a prepared INSERT of the same item rows and an
// UPDATE of the same header fields, one transaction per employee. Prints the ratio of
// the two and how the time per employee grows from 1,000 to 10,000. Each run prints per
// employee its time, its CPU (the whole process: embedded, the engine's work too) and its
// round trips to the database (the client calls counted by the Firebird layer; over the
// slow link also the messages the relay carried).
//
// Where: embedded by default; ZUZAZ_BENCH_SERVIDOR=1 on the test server; with
// ZUZAZ_BENCH_ELO_LENTO=1 as well, through a relay of the benchmark's own that holds each
// message 0.5 ms each way (an office network). ZUZAZ_BENCH_COMANDOS=1 prints the
// statements the calculation of 1,000 ran, by text, most run first.
//
// Beside them, the same pairs for the writers of many month items in one transaction: the
// salary advance and the items spreadsheet of the whole company, each beside a prepared
// INSERT of the rows it wrote.

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/Adiantamento.h"
#include "payroll/CalculoFolha.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/FuncCalc.h"
#include "payroll/ItensManuais.h"
#include "payroll/PreparaMes.h"
#include "platform/db/ComandosGuardados.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/LeituraAntecipada.h"
#include "platform/db/Viagens.h"
#include "platform/ui/Prompter.h"
#include "support/ScriptedPrompter.h"
#include "support/ServidorTeste.h"
#include "support/TestDatabase.h"
#include "Retransmissor.h"

#include <QCoreApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <thread>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

using namespace zuzaz;

namespace {

const QString Mes = QStringLiteral("032026");

// The databases of the run: embedded by default; with ZUZAZ_BENCH_SERVIDOR set, copies
// on the test server that ./test starts (scripts/servidor-teste.sh iniciar prints the
// variables it reads: ZUZAZ_TESTE_SERVIDOR, ZUZAZ_TESTE_SERVIDOR_DADOS,
// ZUZAZ_TESTE_SERVIDOR_SENHA), reached through 127.0.0.1 like a workstation.
struct Ambiente {
    std::unique_ptr<test::TestDatabase> principal, log;
    std::unique_ptr<test::BancoNoServidor> principalRemoto, logRemoto;
    std::unique_ptr<test::Retransmissor> elo;
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TFuncCalc_DM> calc;

    bool noServidor() const { return principalRemoto != nullptr; }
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

// The company of a size: 1 holds 1,000 employees, 2 holds 10,000.
int empresaDe(int n)
{
    return n == 1000 ? 1 : 2;
}

void geraEmpresa(db::Connection &c, int empresa, int n)
{
    c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, CNPJ, TABPARAMETROS, PG31DIASADM, EXTR110, EXTR125, "
                             "PROV_FER, MULTA_FGTS, DIV_MULTAFGTS, DESC_VT) VALUES (?, ?, 1, 0, 50, 100, 11.11, 40, "
                             "100, 0)"),
              {empresa, QStringLiteral("1111111100019%1").arg(empresa)});
    c.execute(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, IMPRIM) VALUES ('001001001', ?, 0)"), {empresa});
    c.execute(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, IMPRIM) VALUES ('001001002', ?, 0)"), {empresa});
    c.execute(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, IMPRIM) VALUES (1, ?, 0)"), {empresa});
    c.execute(QStringLiteral("INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, FERIASDOS, UTIL, DIAS) "
                             "VALUES ('032026', ?, 4, 1, 25, 31)"),
              {empresa});
    c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, SALARIO01, SALARIO03) "
                             "VALUES ('01001', ?, 1, 1000, 3000)"),
              {empresa});
    auto rubrica = [&](const QString &codigo, const char *flag) {
        const QString f = QString::fromLatin1(flag);
        c.execute(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS, SINDICAL, EXTRA, "
                                 "RSR, ADC, DECIMO, FERIAS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N', ?, ?)"),
                  {codigo, empresa, QStringLiteral("ITEM ") + codigo, f, f, f, f, f, f, f});
    };
    rubrica(QStringLiteral("101"), "S");
    for (int k = 151; k <= 160; ++k)
        rubrica(QString::number(k), "S");
    for (const char *codigo : {"501", "502", "503", "512", "530"})
        rubrica(QString::fromLatin1(codigo), "N");
    c.execute(QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
                  "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, FUNCAO, NIVSAL, TIPO_SALARIO, JORNADA, CPF, SEQCPF, "
                  "CODAFT, SETOR, CODCON, ADMISSAO, PROLABORE, PGDSR, DESC_IR, CNPJSIND) VALUES (:I, %2, "
                  "'FUNCIONARIO ' || :I, '01001', 3, 1, 220, LPAD(:I + %2 * 100000, 11, '0'), 1, 0, "
                  "IIF(:I <= 1000, '001001001', '001001002'), 1, "
                  "DATE '2020-05-04', '101', 0, 'S', '99888777000166'); "
                  "K = 151; WHILE (K <= 160) DO BEGIN "
                  "INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, VALOR, OCORRE, NUMVEZ) "
                  "VALUES (:I, %2, :K, 'V', (:K - 150) * 10, (:K - 150) * 10, 999, 0); K = K + 1; END "
                  "INSERT INTO EMPRESTIMOS (MATFUN, EMPRESA, CODRDE, VALOR_PAR, TOTAL_PAR, TOTAL_APAG, STATUS) "
                  "VALUES (:I, %2, '530', 100, 10, 2, 'A'); "
                  "I = I + 1; END END")
                  .arg(n)
                  .arg(empresa));
    PreparaMes(c, empresa, Mes);
}

Ambiente &ambiente()
{
    static Ambiente *a = [] {
        auto *amb = new Ambiente();
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.NumTabSalarios = 1;
        s.NumTabParametros = 1;
        s.CodUsuario = 1;
        s.NivelUsuario = 9;
        s.SalarioMinimo = Currency::fromInt(1412);
        s.MesAno = Mes;
        s.MesAnterior = QStringLiteral("022026");
        amb->dados = std::make_unique<TDMDados>();
        if (!qEnvironmentVariableIsEmpty("ZUZAZ_BENCH_SERVIDOR")) {
            const QString motivo = test::ServidorTeste::motivoIndisponivel();
            if (!motivo.isEmpty())
                throw std::runtime_error("servidor de teste indisponivel: " + motivo.toStdString());
            amb->principalRemoto = std::make_unique<test::BancoNoServidor>();
            amb->logRemoto = std::make_unique<test::BancoNoServidor>(QStringLiteral("log"));
            if (!qEnvironmentVariableIsEmpty("ZUZAZ_BENCH_ELO_LENTO")) {
                const QString host = test::ServidorTeste::host();
                const int barra = host.indexOf(QLatin1Char('/'));
                amb->elo = std::make_unique<test::Retransmissor>(
                    barra < 0 ? 3050 : host.mid(barra + 1).toInt(), std::chrono::microseconds(500));
            }
            amb->conecta(amb->dados->TOLV, *amb->principalRemoto);
            amb->conecta(amb->dados->TOLV_LOG, *amb->logRemoto);
        } else {
            amb->principal = std::make_unique<test::TestDatabase>();
            amb->log = std::make_unique<test::TestDatabase>(QStringLiteral("log"));
            amb->conecta(amb->dados->TOLV, amb->principal->path());
            amb->conecta(amb->dados->TOLV_LOG, amb->log->path());
        }
        std::printf("banco: %s%s\n", qPrintable(amb->dados->TOLV.resolvedPath()),
                    amb->elo ? " (pelo elo lento: 0,5 ms em cada sentido)" : "");
        amb->calc = std::make_unique<TFuncCalc_DM>(*amb->dados);
        db::Connection &c = amb->dados->TOLV.connection();
        c.execute(QStringLiteral("INSERT INTO MES_PROC (CODIGO, MESANO, ATUAL) VALUES (1, '032026', 'S')"));
        c.execute(QStringLiteral(
            "INSERT INTO TABPARAMETROS (NUMERO, DATAINI, SALMIN, FAIXA1INSS, FAIXA2INSSF, FAIXA3INSSF, FAIXA4INSSF, "
            "ALQINSS1, ALQINSS2, ALQINSS3, ALQINSS4, MAXINSS, MAXIRRF, FAIXA1IRRF, ALQ1IRRF, DEDUC1IRRF, "
            "FAIXA2IRRFF, ALQ2IRRF, DEDUC2IRRF, FAIXA3IRRFF, ALQ3IRRF, DEDUC3IRRF, FAIXA4IRRFI, FAIXA4IRRFF, "
            "ALQ4IRRF, DEDUC4IRRF, FAIXA5IRRF, ALQ5IRRF, DEDUC5IRRF, AUX_CRECHE, VLALIMENT, PERCENALIMENT) "
            "VALUES (1, '2020-03-01', 1412, 1045, 2089.60, 3134.40, 6101.06, 7.5, 9, 12, 14, 713.10, 10, 1903.98, 0, "
            "0, 2826.65, 7.5, 142.80, 3751.05, 15, 354.80, 3751.06, 4664.68, 22.5, 636.13, 4664.69, 27.5, 869.36, "
            "0, 0, 0)"));
        c.execute(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME, PERCENTUAL, TIPO, CODRDE, AUX_CRECHE) "
                                 "VALUES (1, '99888777000166', 'SINDICATO', 2, 0, '512', 0)"));
        geraEmpresa(c, 1, 1000);
        geraEmpresa(c, 2, 10000);
        // Grow the file once by as many item rows as the runs write (in a month without
        // headers, so no total moves), and free them again: a database in use has grown
        // long ago, and the first timed writer should not pay for it alone.
        c.execute(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN WHILE (I <= 11000) DO BEGIN "
            "K = 0; WHILE (K < 16) DO BEGIN "
            "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, INCINSS, INCIRRF, "
            "INCSINDICAL, INCFGTS, FERIAS, DECIMO, CODSET) VALUES (:I, 3, '012026', 100 + :K, 0, 0, 100, 1, 'S', "
            "'S', 'S', 'S', 'S', 'S', '001001001'); K = K + 1; END I = I + 1; END END"));
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = 3 AND MESANO = '012026'"));
        c.execute(QStringLiteral("SELECT COUNT(*) FROM RDEMES"));
        return amb;
    }();
    return *a;
}

// Seconds per employee of each run, by kind and size.
std::map<std::pair<QString, int>, double> &porFuncionario()
{
    static std::map<std::pair<QString, int>, double> m;
    return m;
}

double cpuDoProcesso()
{
    // The C library's clock() is the process's CPU time, every thread included.
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Time, CPU and round trips of the timed parts of a run, summed over its iterations.
struct Medida {
    double segundos = 0, cpu = 0;
    long viagens = 0, mensagens = 0;

    struct Trecho {
        Medida &m;
        const Ambiente &a;
        std::chrono::steady_clock::time_point inicio = std::chrono::steady_clock::now();
        double cpu = cpuDoProcesso();
        long viagens = db::viagensAoBanco();
        long mensagens = a.elo ? a.elo->mensagensDoCliente() : 0;
        ~Trecho()
        {
            m.segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
            m.cpu += cpuDoProcesso() - cpu;
            m.viagens += db::viagensAoBanco() - viagens;
            if (a.elo)
                m.mensagens += a.elo->mensagensDoCliente() - mensagens;
        }
    };

    void publica(benchmark::State &state, const Ambiente &a, int n, const QString &nome) const
    {
        const double porFunc = double(state.iterations()) * n;
        state.counters["us_por_funcionario"] = segundos / porFunc * 1e6;
        state.counters["cpu_us_por_funcionario"] = cpu / porFunc * 1e6;
        state.counters["viagens_por_funcionario"] = double(viagens) / porFunc;
        if (a.elo)
            state.counters["mensagens_no_elo_por_funcionario"] = double(mensagens) / porFunc;
        porFuncionario()[{nome, n}] = segundos / porFunc;
        porFuncionario()[{nome + QStringLiteral("_cpu"), n}] = cpu / porFunc;
        porFuncionario()[{nome + QStringLiteral("_viagens"), n}] = double(viagens) / porFunc;
    }
};

void abreLista(Ambiente &a, int empresa)
{
    sessao().CodEmpresa = empresa;
    ClientDataSet &fol = *a.dados->CDS_FolMes;
    fol.close();
    fol.paramByName(QStringLiteral("wmes")).setAsString(Mes);
    fol.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    fol.open();
    fol.setIndexFieldNames(QStringLiteral("MATFUN"));
    a.dados->CDS_Calend->close();
    a.dados->CDS_Parametros->close();
}

// Pages the database has written so far (all attachments): with forced writes each one
// is a synchronous write to the disk, which is most of the time of a run on a busy disk.
long paginasEscritas(db::Connection &c)
{
    return c.execute(QStringLiteral("SELECT MON$PAGE_WRITES FROM MON$IO_STATS WHERE MON$STAT_GROUP = 0"))
        .rows.at(0)
        .at(0)
        .toLongLong();
}

// Collects the item rows the run before left removed, before the clock starts: otherwise
// the database's cleaner does it during whichever run comes next, at a cost that is
// neither run's own. The reading walks them; the cleaner's thread gets a moment to end.
void limpaRemovidos(db::Connection &c)
{
    c.execute(QStringLiteral("SELECT COUNT(*) FROM RDEMES"));
    std::this_thread::sleep_for(std::chrono::seconds(3));
}

int itensDaEmpresa(db::Connection &c, int empresa)
{
    return c.execute(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE EMPRESA = ? AND MESANO = ?"), {empresa, Mes})
        .rows[0][0]
        .toInt();
}

// Runs "Calcular Todos" on the company; on a run of more than 1,000 employees prints the
// time per employee of each thousand, so that a cost growing along the run shows.
void calcula(Ambiente &a, int empresa)
{
    abreLista(a, empresa);
    CalculoFolha run(*a.dados, *a.calc);
    auto inicio = std::chrono::steady_clock::now();
    const auto r = run.CalculaTodos([&](int feitos, int total) {
        if (total <= 1000 || feitos % 1000 != 0)
            return;
        const auto agora = std::chrono::steady_clock::now();
        std::printf("  funcionarios %5d a %5d: %.0f us/func\n", feitos - 999, feitos,
                    std::chrono::duration<double>(agora - inicio).count() / 1000 * 1e6);
        std::fflush(stdout);
        inicio = agora;
    });
    if (r.interrompido)
        throw std::runtime_error("calculation stopped");
}

void BM_CalculaTodos(benchmark::State &state)
{
    Ambiente &a = ambiente();
    const int n = int(state.range(0));
    const int empresa = empresaDe(n);
    db::Connection &c = a.dados->TOLV.connection();
    Medida m;
    long preparados = 0, reaproveitados = 0, paginas = 0;
    const bool listaComandos = n == 1000 && !qEnvironmentVariableIsEmpty("ZUZAZ_BENCH_COMANDOS");
    std::map<QString, long> porTexto, daMemoria;
    long respostas = 0, ultimaResposta = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = ? AND MESANO = ?"), {empresa, Mes});
        limpaRemovidos(c);
        abreLista(a, empresa);
        const auto antes = db::estatisticasComandos(c);
        const long paginasAntes = paginasEscritas(c);
        if (listaComandos) {
            // a statement answered from memory reaches the observer right after it is counted
            ultimaResposta = db::respostasDaMemoria();
            c.setAoExecutar([&](const QString &sql) {
                ++porTexto[sql];
                if (db::respostasDaMemoria() != ultimaResposta)
                    ++daMemoria[sql];
                ultimaResposta = db::respostasDaMemoria();
            });
        }
        const long respostasAntes = db::respostasDaMemoria();
        state.ResumeTiming();
        {
            Medida::Trecho t{m, a};
            calcula(a, empresa);
        }
        state.PauseTiming();
        respostas += db::respostasDaMemoria() - respostasAntes;
        c.setAoExecutar({});
        paginas += paginasEscritas(c) - paginasAntes;
        const auto depois = db::estatisticasComandos(c);
        preparados += depois.preparados - antes.preparados;
        reaproveitados += depois.reaproveitados - antes.reaproveitados;
        state.ResumeTiming();
    }
    if (listaComandos) {
        std::vector<std::pair<long, QString>> lista;
        long total = 0;
        for (const auto &[texto, vezes] : porTexto) {
            lista.emplace_back(vezes, texto);
            total += vezes;
        }
        std::sort(lista.rbegin(), lista.rend());
        std::printf("comandos por funcionario: %.1f (second column: of them answered from memory)\n",
                    double(total) / double(state.iterations()) / n);
        for (const auto &[vezes, texto] : lista)
            std::printf("%8.2f %8.2f  %s\n", double(vezes) / double(state.iterations()) / n,
                        double(daMemoria[texto]) / double(state.iterations()) / n,
                        qPrintable(texto.simplified().left(160)));
    }
    state.counters["paginas_escritas_por_funcionario"] = double(paginas) / double(state.iterations()) / n;
    // statements prepared and statements run again without a prepare, per employee
    state.counters["preparados_por_funcionario"] = double(preparados) / double(state.iterations()) / n;
    state.counters["reaproveitados_por_funcionario"] = double(reaproveitados) / double(state.iterations()) / n;
    const int itens = itensDaEmpresa(c, empresa);
    state.counters["itens_por_funcionario"] = double(itens) / n;
    // reads answered from the block read ahead, with no round trip
    state.counters["da_memoria_por_funcionario"] = double(respostas) / double(state.iterations()) / n;
    m.publica(state, a, n, QStringLiteral("calculo"));
}

// The same rows written bare: per employee one transaction with a prepared INSERT per item
// and a prepared UPDATE of the header (SALMES, CODSET, FUNCAO); the database keeps the
// header totals by the same triggers.
void BM_InsercaoDireta(benchmark::State &state)
{
    Ambiente &a = ambiente();
    const int n = int(state.range(0));
    const int empresa = empresaDe(n);
    db::Connection &c = a.dados->TOLV.connection();
    if (itensDaEmpresa(c, empresa) == 0)
        calcula(a, empresa);
    const auto linhas = c.execute(
        QStringLiteral("SELECT MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, INCINSS, INCIRRF, "
                       "INCSINDICAL, INCFGTS, INCEXTRA, INCRSR, INCADC, FERIAS, DECIMO, TOTPARC, ORIGEM, CODSET "
                       "FROM RDEMES WHERE EMPRESA = ? AND MESANO = ? ORDER BY MATFUN, CODRDE"),
        {empresa, Mes});
    const auto cabecalhos = c.execute(QStringLiteral("SELECT MATFUN, SALMES, CODSET, FUNCAO FROM FOLMES "
                                                     "WHERE EMPRESA = ? AND MESANO = ? ORDER BY MATFUN"),
                                      {empresa, Mes});
    Medida m;
    long paginas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = ? AND MESANO = ?"), {empresa, Mes});
        limpaRemovidos(c);
        const long paginasAntes = paginasEscritas(c);
        state.ResumeTiming();
        {
            Medida::Trecho t{m, a};
            db::PreparedStatement insere(
                c, QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, "
                                  "INCINSS, INCIRRF, INCSINDICAL, INCFGTS, INCEXTRA, INCRSR, INCADC, FERIAS, DECIMO, "
                                  "TOTPARC, ORIGEM, CODSET) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?)"));
            db::PreparedStatement atualiza(
                c, QStringLiteral("UPDATE FOLMES SET SALMES = ?, CODSET = ?, FUNCAO = ? WHERE MATFUN = ? AND EMPRESA = ? "
                                  "AND MESANO = ?"));
            size_t l = 0;
            for (const auto &cab : cabecalhos.rows) {
                const int matfun = cab[0].toInt();
                c.startTransaction();
                for (; l < linhas.rows.size() && linhas.rows[l][0].toInt() == matfun; ++l)
                    insere.execute(linhas.rows[l]);
                atualiza.execute({cab[1], cab[2], cab[3], matfun, empresa, Mes});
                c.commit();
            }
        }
        state.PauseTiming();
        paginas += paginasEscritas(c) - paginasAntes;
        state.ResumeTiming();
    }
    state.counters["paginas_escritas_por_funcionario"] = double(paginas) / double(state.iterations()) / n;
    state.counters["itens_por_funcionario"] = double(linhas.rows.size()) / n;
    m.publica(state, a, n, QStringLiteral("direto"));
}
// In this order, so that each size's bare writes follow its calculation.
BENCHMARK(BM_CalculaTodos)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_InsercaoDireta)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// The second 13th-salary instalment of a company: "Calcula Todos" of the run, one
// transaction per employee (salary, ten fixed items, union dues, INSS, IRRF, advance).
OpcoesDecimo opcoesDecimo(int empresa)
{
    OpcoesDecimo o;
    o.empresa = empresa;
    o.ano = 2026;
    o.parcela = ParcelaDecimo::Segunda;
    o.referencia = QDate(2026, 12, 31);
    o.tabParametros = 1;
    o.tabSalarios = 1;
    return o;
}

int itensDoDecimo(db::Connection &c, const OpcoesDecimo &o)
{
    return c.execute(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE EMPRESA = ? AND MESANO = ?"),
                     {o.empresa, o.chave()})
        .rows[0][0]
        .toInt();
}

void calculaDecimo(db::Connection &c, const OpcoesDecimo &o)
{
    if (c.execute(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE EMPRESA = ? AND MESANO = ?"), {o.empresa, o.chave()})
            .rows[0][0]
            .toInt()
        == 0)
        CriaFolhaDecimo(c, o);
    if (CalculoDecimo(c, o).calculaTodos().interrompido)
        throw std::runtime_error("13th-salary run stopped");
}

void BM_DecimoTodos(benchmark::State &state)
{
    Ambiente &a = ambiente();
    const int n = int(state.range(0));
    db::Connection &c = a.dados->TOLV.connection();
    const OpcoesDecimo o = opcoesDecimo(empresaDe(n));
    Medida m;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = ? AND MESANO = ?"), {o.empresa, o.chave()});
        limpaRemovidos(c);
        state.ResumeTiming();
        Medida::Trecho t{m, a};
        calculaDecimo(c, o);
    }
    state.counters["itens_por_funcionario"] = double(itensDoDecimo(c, o)) / n;
    m.publica(state, a, n, QStringLiteral("decimo"));
}

// The same 13th-salary rows written bare: per employee one transaction with a prepared
// INSERT per item; the database keeps the header totals by the same triggers.
void BM_DecimoDireto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    const int n = int(state.range(0));
    db::Connection &c = a.dados->TOLV.connection();
    const OpcoesDecimo o = opcoesDecimo(empresaDe(n));
    if (itensDoDecimo(c, o) == 0)
        calculaDecimo(c, o);
    const auto linhas = c.execute(
        QStringLiteral("SELECT MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, INCADC, INCEXTRA, INCFGTS, "
                       "INCINSS, INCIRRF, INCRSR, INCSINDICAL, DECIMO, FERIAS FROM RDEMES WHERE EMPRESA = ? AND "
                       "MESANO = ? ORDER BY MATFUN, CODRDE"),
        {o.empresa, o.chave()});
    Medida m;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = ? AND MESANO = ?"), {o.empresa, o.chave()});
        limpaRemovidos(c);
        state.ResumeTiming();
        Medida::Trecho t{m, a};
        db::PreparedStatement insere(
            c, QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, INCADC, "
                              "INCEXTRA, INCFGTS, INCINSS, INCIRRF, INCRSR, INCSINDICAL, DECIMO, FERIAS) VALUES (?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (size_t l = 0; l < linhas.rows.size();) {
            const int matfun = linhas.rows[l][0].toInt();
            c.startTransaction();
            for (; l < linhas.rows.size() && linhas.rows[l][0].toInt() == matfun; ++l)
                insere.execute(linhas.rows[l]);
            c.commit();
        }
    }
    state.counters["itens_por_funcionario"] = double(linhas.rows.size()) / n;
    m.publica(state, a, n, QStringLiteral("decimo_direto"));
}
BENCHMARK(BM_DecimoTodos)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_DecimoDireto)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// The first 1,000 employees of the company of 10,000 (the others' sector unmarked, so the
// list holds 1,000 while the tables hold 10,000): the time per employee at the larger size
// without calculating all of it.
void BM_MilNaEmpresaDeDezMil(benchmark::State &state)
{
    Ambiente &a = ambiente();
    db::Connection &c = a.dados->TOLV.connection();
    c.execute(QStringLiteral("UPDATE SETORES SET IMPRIM = 1 WHERE EMPRESA = 2 AND CODIGO = '001001002'"));
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = 2 AND MESANO = ?"), {Mes});
        abreLista(a, 2);
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        calcula(a, 2);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
    c.execute(QStringLiteral("UPDATE SETORES SET IMPRIM = 0 WHERE EMPRESA = 2"));
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / 1000 * 1e6;
    porFuncionario()[{QStringLiteral("calculo_mil_de_dez_mil"), 1000}] = segundos / double(state.iterations()) / 1000;
}
BENCHMARK(BM_MilNaEmpresaDeDezMil)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CalculaTodos)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_InsercaoDireta)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_DecimoTodos)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_DecimoDireto)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Each run of `executa` timed, after `apaga` removed (off the clock) what the run before wrote.
Medida medeAposApagar(benchmark::State &state, Ambiente &a, const std::function<void()> &apaga,
                      const std::function<void()> &executa)
{
    db::Connection &c = a.dados->TOLV.connection();
    Medida m;
    for (auto _ : state) {
        state.PauseTiming();
        apaga();
        limpaRemovidos(c);
        state.ResumeTiming();
        Medida::Trecho t{m, a};
        executa();
    }
    return m;
}

// The rows written bare after `apaga` removed them (not timed): a prepared INSERT of the
// columns a row, all in one transaction; the rows are removed again at the end.
Medida insercaoDireta(benchmark::State &state, Ambiente &a, const QString &colunas, const db::QueryResult &linhas,
                      const std::function<void()> &apaga)
{
    db::Connection &c = a.dados->TOLV.connection();
    const Medida m = medeAposApagar(state, a, apaga, [&] {
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.count(QLatin1Char(',')) + 1; ++i)
            marcas << QStringLiteral("?");
        db::PreparedStatement insere(c, QStringLiteral("INSERT INTO RDEMES (%1) VALUES (%2)")
                                            .arg(colunas, marcas.join(QStringLiteral(", "))));
        c.startTransaction();
        for (const auto &l : linhas.rows)
            insere.execute(l);
        c.commit();
    });
    apaga();
    state.counters["itens"] = double(linhas.rows.size());
    return m;
}

// The salary advance of a whole company (ten days of the salary for every employee with a
// header of the month: one item "141" each, all in one transaction) beside a prepared
// INSERT of the same rows in one transaction.
std::vector<int> funcionariosDaEmpresa(db::Connection &c, int empresa)
{
    std::vector<int> r;
    for (const db::Row &row : c.execute(QStringLiteral("SELECT MATFUN FROM FOLMES WHERE EMPRESA = ? AND MESANO = ? "
                                                       "ORDER BY MATFUN"),
                                        {empresa, Mes})
                                  .rows)
        r.push_back(row[0].toInt());
    return r;
}

void BM_Adiantamento(benchmark::State &state)
{
    Ambiente &a = ambiente();
    const int n = int(state.range(0));
    const int empresa = empresaDe(n);
    db::Connection &c = a.dados->TOLV.connection();
    const std::vector<int> funcionarios = funcionariosDaEmpresa(c, empresa);
    // the salary the calculation gives them (level 3), when it has not run yet
    c.execute(QStringLiteral("UPDATE FOLMES SET SALMES = 3000 WHERE EMPRESA = ? AND MESANO = ? AND COALESCE(SALMES, 0) = 0"),
              {empresa, Mes});
    int gravados = 0;
    const Medida m = medeAposApagar(state, a, [&] { ApagaAdiantamento(c, empresa, Mes); }, [&] {
        const ResultadoAdiantamento r =
            GeraAdiantamento(c, empresa, Mes, funcionarios, BaseAdiantamento::SalarioBase, ModoAdiantamento::Dias, 10);
        if (!r.recusa.isEmpty())
            throw std::runtime_error(r.recusa.toStdString());
        gravados = r.gravados;
    });
    state.counters["itens"] = gravados;
    m.publica(state, a, n, QStringLiteral("adiantamento"));
}

void BM_AdiantamentoDireto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    const int n = int(state.range(0));
    const int empresa = empresaDe(n);
    db::Connection &c = a.dados->TOLV.connection();
    const auto linhas = c.execute(QStringLiteral("SELECT MATFUN, EMPRESA, MESANO, CODRDE, TIPO, QUANT, VALOR, CODSET "
                                                 "FROM RDEMES WHERE EMPRESA = ? AND MESANO = ? AND CODRDE = '141' "
                                                 "ORDER BY MATFUN"),
                                  {empresa, Mes});
    insercaoDireta(state, a, QStringLiteral("MATFUN, EMPRESA, MESANO, CODRDE, TIPO, QUANT, VALOR, CODSET"), linhas,
                   [&] { ApagaAdiantamento(c, empresa, Mes); })
        .publica(state, a, n, QStringLiteral("adiantamento_direto"));
}
BENCHMARK(BM_Adiantamento)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_AdiantamentoDireto)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Adiantamento)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_AdiantamentoDireto)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The items spreadsheet of a whole company: three hand items per employee (two earnings
// and a deduction of the previous month), the sheet sorted by code as a clerk's often is,
// checked and written in one transaction; beside a prepared INSERT of the same rows in one
// transaction. The items are removed after each run (the calculation's runs keep theirs).
const char *const CodigosImportados[] = {"151", "152", "503"};

QList<QStringList> planilhaDaEmpresa(const std::vector<int> &funcionarios)
{
    QList<QStringList> g{{}, {QStringLiteral("MAT"), QStringLiteral("NOME"), QStringLiteral("COD")}};
    for (const char *codigo : CodigosImportados)
        for (int matfun : funcionarios)
            g << QStringList{QString::number(matfun), QStringLiteral("FUNCIONARIO"), QString::fromLatin1(codigo),
                             QStringLiteral("4"), QStringLiteral("1"),
                             QStringLiteral("%1,%2").arg(10 + matfun % 90).arg(matfun % 100, 2, 10, QLatin1Char('0'))};
    return g;
}

void apagaImportados(db::Connection &c, int empresa)
{
    c.execute(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = ? AND MESANO = ? AND TIPORDE = 4 AND TIPO = 1"),
              {empresa, Mes});
}

void BM_ImportaItens(benchmark::State &state)
{
    Ambiente &a = ambiente();
    const int n = int(state.range(0));
    const int empresa = empresaDe(n);
    db::Connection &c = a.dados->TOLV.connection();
    const QList<QStringList> grade = planilhaDaEmpresa(funcionariosDaEmpresa(c, empresa));
    // written and removed once before the clock starts: each timed run, here and in the raw
    // pair, then finds the rows of the run before removed
    ImportaItensGrade(c, empresa, Mes, grade);
    int gravados = 0;
    const Medida m = medeAposApagar(state, a, [&] { apagaImportados(c, empresa); }, [&] {
        const ResultadoImportacao r = ImportaItensGrade(c, empresa, Mes, grade);
        if (!r.ok())
            throw std::runtime_error(r.mensagem().toStdString());
        gravados = r.gravados;
    });
    state.counters["itens"] = gravados;
    m.publica(state, a, n, QStringLiteral("importacao"));
}

void BM_ImportaItensDireto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    const int n = int(state.range(0));
    const int empresa = empresaDe(n);
    db::Connection &c = a.dados->TOLV.connection();
    const char *const colunas = "MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR, TOTPARC, OBSERVACAO, "
                                "CODSET, INCADC, INCEXTRA, INCFGTS, INCINSS, INCIRRF, INCRSR, INCSINDICAL, DECIMO, FERIAS";
    const auto linhas = c.execute(QStringLiteral("SELECT %1 FROM RDEMES WHERE EMPRESA = ? AND MESANO = ? AND TIPORDE = 4 "
                                                 "AND TIPO = 1 ORDER BY MATFUN, CODRDE")
                                      .arg(QString::fromLatin1(colunas)),
                                  {empresa, Mes});
    insercaoDireta(state, a, QString::fromLatin1(colunas), linhas, [&] { apagaImportados(c, empresa); })
        .publica(state, a, n, QStringLiteral("importacao_direta"));
}
BENCHMARK(BM_ImportaItens)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ImportaItensDireto)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ImportaItens)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ImportaItensDireto)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    installPrompter(std::make_shared<test::ScriptedPrompter>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ambiente();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // the databases go (on the server too) once the data modules have let them go
    delete &ambiente();
    auto &m = porFuncionario();
    // a run beside its raw writes: time, CPU and round trips per employee
    const auto par = [&](const char *rotulo, const QString &nome, const QString &direto) {
        for (int n : {1000, 10000}) {
            const auto run = m.find({nome, n});
            const auto dir = m.find({direto, n});
            if (run == m.end() || dir == m.end())
                continue;
            const double cpuRun = m[{nome + QStringLiteral("_cpu"), n}], cpuDir = m[{direto + QStringLiteral("_cpu"), n}];
            std::printf("%6d funcionarios: %s %.0f us/func, direto %.0f us/func, razao %.2f; CPU %.0f e %.0f us/func, "
                        "razao %.2f; viagens ao banco %.1f e %.1f por func\n",
                        n, rotulo, run->second * 1e6, dir->second * 1e6, run->second / dir->second, cpuRun * 1e6,
                        cpuDir * 1e6, cpuDir > 0 ? cpuRun / cpuDir : 0.0, m[{nome + QStringLiteral("_viagens"), n}],
                        m[{direto + QStringLiteral("_viagens"), n}]);
        }
    };
    par("calculo", QStringLiteral("calculo"), QStringLiteral("direto"));
    par("decimo terceiro", QStringLiteral("decimo"), QStringLiteral("decimo_direto"));
    par("adiantamento", QStringLiteral("adiantamento"), QStringLiteral("adiantamento_direto"));
    par("planilha de itens", QStringLiteral("importacao"), QStringLiteral("importacao_direta"));
    const auto c1 = m.find({QStringLiteral("calculo"), 1000});
    const auto c10 = m.find({QStringLiteral("calculo"), 10000});
    if (c1 != m.end() && c10 != m.end())
        std::printf("tempo por funcionario 10000/1000: %.2f (alvo <= 1.3)\n", c10->second / c1->second);
    const auto parcial = m.find({QStringLiteral("calculo_mil_de_dez_mil"), 1000});
    if (c1 != m.end() && parcial != m.end())
        std::printf("tempo por funcionario, 1000 de uma empresa de 10000 / empresa de 1000: %.2f\n",
                    parcial->second / c1->second);
    return 0;
}
