// The remuneration batch (S-1200) over 1,000 and 10,000 employees of one month: the
// payroll page's send, 50 employees a click, each event handed to a monitor played here
// (it takes the command at once and answers with a protocol), logged in ES_CONTROLE and
// marked in the employee's payroll row; beside the raw cost of the same reads and writes
// in the same units of work (the employees, their items and other links read 50 at a time;
// per employee the "being sent" row committed before the hand-over, the event and command
// files, the answer read, the log row, the two marks and the removal of the "being sent"
// row in one transaction).
//   ZUZAZ_DB_DIR=db build/tests/esocial/bench/zuzaz_esocial_bench --benchmark_filter=S1200

#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "esocial/LoteS1200.h"
#include "esocial/TrocaMonitor.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/Viagens.h"
#include "esocial/bench/GravacaoBrutaS1200.h"
#include "support/EmpresaGrande.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

using namespace zuzaz;

namespace {

const QString MesAno = QStringLiteral("112026");

struct Folha {
    test::TestDatabase banco;
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TDM_ESocial> esocial;
    QTemporaryDir troca;
};

// The company, its rubrics and the month's released payroll: a header and four items
// each (salary, overtime, INSS, transport deduction), every tenth employee with another
// employment link.
Folha &folha(int funcionarios)
{
    static std::map<int, std::unique_ptr<Folha>> bancos;
    auto &k = bancos[funcionarios];
    if (k)
        return *k;
    k = std::make_unique<Folha>();
    db::Connection &c = k->banco.connection();
    c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, COD_ES, LOTTRIB_ES, EXTR110, EXTR125, TABPARAMETROS) "
                             "VALUES (1, 'PREFEITURA', '11222333000181', 'ZZ', 'LOT01', 50, 100, 1)"));
    c.execute(QStringLiteral("INSERT INTO TABPARAMETROS (NUMERO, MAXINSS, FAIXA4IRRFI, FAIXA4IRRFF, DEDUC4IRRF, FAIXA5IRRF, "
                             "DEDUC5IRRF, AUX_CRECHE, VLALIMENT, PERCENALIMENT) VALUES (1, 908.86, 0, 0, 0, 0, 0, 0, 0, 0)"));
    for (const char *cod : {"101", "110", "501", "505"})
        c.execute(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, ATIVO, SIT_ES, ES1010_14, ES1010_15) "
                                 "VALUES (?, 1, ?, 'S', '0', ?, 'TAB01')"),
                  {QString::fromLatin1(cod), QStringLiteral("ITEM ") + QString::fromLatin1(cod),
                   QStringLiteral("ZZ") + QString::fromLatin1(cod)});
    db::TransactionScope tr(c);
    db::PreparedStatement func(c, QStringLiteral(
        "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, PIS, ES2200_152, ES2200_108, ES1200_70) "
        "VALUES (?, 1, ?, ?, ?, '101', ?, '1')"));
    db::PreparedStatement cab(c, QStringLiteral(
        "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SIT_ES, INSS, BRUTO) VALUES (?, 1, ?, '0', 140, 2100)"));
    db::PreparedStatement item(c, QStringLiteral(
        "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR) VALUES (?, 1, ?, ?, 0, ?, ?)"));
    db::PreparedStatement vinc(c, QStringLiteral(
        "INSERT INTO FUNCIONARIOS_VINC (MATFUN, TIPOINSC, CNPJ, NOME, ES1200_23, DATA_INI, DATA_FIM, ES1200_24, INSSDESC) "
        "VALUES (?, '1', '98765432000198', 'OUTRA EMPRESA', '101', '2026-01-01', '2026-12-31', 1000, 75.52)"));
    for (int i = 0; i < funcionarios; ++i) {
        const int codigo = 1000 + i;
        func.execute({codigo, QStringLiteral("SERVIDOR %1").arg(codigo), test::cpfValido(codigo), test::pisValido(codigo),
                      QStringLiteral("MAT%1").arg(codigo)});
        cab.execute({codigo, MesAno});
        item.execute({codigo, MesAno, QStringLiteral("101"), 30, 1800});
        item.execute({codigo, MesAno, QStringLiteral("110"), 10, 300});
        item.execute({codigo, MesAno, QStringLiteral("501"), 9, 140});
        item.execute({codigo, MesAno, QStringLiteral("505"), 6, 108});
        if (i % 10 == 0)
            vinc.execute({codigo});
    }
    tr.commit();
    sessao() = Sessao();
    sessao().CodEmpresa = 1;
    sessao().CodUsuario = 1;
    sessao().NumTabParametros = 1;
    k->dados = std::make_unique<TDMDados>();
    k->dados->TOLV.setDatabase(k->banco.path());
    k->dados->TOLV.connect();
    k->esocial = std::make_unique<TDM_ESocial>(*k->dados);
    return *k;
}


// The month as it was before any send: no log rows, no marks.
void limpa(Folha &k)
{
    k.esocial->Controle_CDS->close();
    db::Connection &c = k.banco.connection();
    c.execute(QStringLiteral("DELETE FROM ES_CONTROLE"));
    c.execute(QStringLiteral("DELETE FROM ES_ENVIANDO"));
    c.execute(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = NULL, SIT_ES = '0'"));
}

void BM_LoteS1200(benchmark::State &state)
{
    const int n = int(state.range(0));
    Folha &k = folha(n);
    db::Connection &c = k.banco.connection();
    test::ScopedPrompter prompter;
    const QDir pasta(k.troca.path());
    // The monitor: takes the command at the wait's first check and answers.
    int trocas = 0;
    monitor::Espera espera;
    espera.intervaloMs = 0;
    espera.estavelMs = 0;
    espera.aCadaVerificacao = test::monitorS1200(pasta, trocas);
    int enviados = 0;
    double segundos = 0;
    long viagens = 0;
    QString motivo;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(k);
        estadoESocial() = EstadoESocial();
        estadoESocial().wVerProc = QStringLiteral("02_05_00");
        enviados = 0;
        state.ResumeTiming();
        const long v0 = db::viagensAoBanco();
        const auto t0 = std::chrono::steady_clock::now();
        const QList<LinhaFolhaES> linhas = test::listaFolhaS1200(c, MesAno);
        for (qsizetype de = 0; de < linhas.size(); de += LoteS1200::MaximoPorLote) {
            prompter->answerConfirm(true);
            LoteS1200 l(*k.esocial, c);
            l.empresa = 1;
            l.numTabParametros = 1;
            l.verProc = QStringLiteral("02_05_00");
            l.envia = enviadorDaPasta(k.troca.path(), espera, k.esocial->Arquivo);
            const ResultadoLote r = l.envia50(linhas.mid(de, LoteS1200::MaximoPorLote), MesAno);
            enviados += r.enviados;
            if (r.interrompido || r.recusado) {
                motivo = r.motivo + prompter->messages().join(QLatin1Char('|'));
                break;
            }
        }
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        viagens += db::viagensAoBanco() - v0;
    }
    if (enviados != n)
        state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 sent: %3").arg(enviados).arg(n).arg(motivo)));
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
    state.counters["viagens_por_funcionario"] = double(viagens) / double(state.iterations()) / n;
}

void BM_GravacaoBrutaS1200(benchmark::State &state)
{
    const int n = int(state.range(0));
    Folha &k = folha(n);
    db::Connection &c = k.banco.connection();
    const QDir pasta(k.troca.path());
    double segundos = 0;
    long viagens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        limpa(k);
        state.ResumeTiming();
        const long v0 = db::viagensAoBanco();
        const auto t0 = std::chrono::steady_clock::now();
        const QList<LinhaFolhaES> linhas = test::listaFolhaS1200(c, MesAno);
        test::gravacaoBrutaS1200(c, linhas, pasta, MesAno);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        viagens += db::viagensAoBanco() - v0;
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
    state.counters["viagens_por_funcionario"] = double(viagens) / double(state.iterations()) / n;
}

// 100: small enough for a profile under callgrind.
BENCHMARK(BM_LoteS1200)->Arg(100)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GravacaoBrutaS1200)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
