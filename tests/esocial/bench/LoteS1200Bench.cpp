// The remuneration batch (S-1200) over 1,000 and 10,000 employees of one month: the
// payroll page's send, 50 employees a click, each event handed to a monitor played here
// (it takes the command at once and answers with a protocol), logged in ES_CONTROLE and
// marked in the employee's payroll row; beside the raw cost of the same reads and writes
// (the employee, his items and other links, the "being sent" row committed before the
// hand-over, the event and command files, the answer read, the log row, the two marks and
// the removal of the "being sent" row in one transaction).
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

QString numero(qint64 base, int i) { return QStringLiteral("%1").arg(base + i, 11, 10, QLatin1Char('0')); }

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
        func.execute({codigo, QStringLiteral("SERVIDOR %1").arg(codigo), numero(31847620500LL, i), numero(12073456100LL, i),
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

// The page's list: the month's payroll rows with the employee, in employee order.
QList<LinhaFolhaES> lista(db::Connection &c)
{
    QList<LinhaFolhaES> r;
    for (const auto &row : c.execute(QStringLiteral("SELECT g.MATFUN, f.NOME, g.INSS, g.BRUTO FROM FOLGERAL g "
                                                    "JOIN FUNCIONARIOS f ON f.CODIGO = g.MATFUN AND f.EMP = g.EMPRESA "
                                                    "WHERE g.EMPRESA = 1 AND g.MESANO = ? ORDER BY g.MATFUN"),
                                     {MesAno})
                               .rows) {
        LinhaFolhaES l;
        l.matFun = row[0].toInt();
        l.nome = row[1].toString();
        l.inss = Currency::fromVariant(row[2]).value_or(Currency());
        l.bruto = Currency::fromVariant(row[3]).value_or(Currency());
        r << l;
    }
    return r;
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

QByteArray resposta(int n)
{
    return "[ENVIO]\r\nProtocolo=1.2.202611.0000000000" + QByteArray::number(100000 + n)
        + "\r\nOK: C:\\ACBrMonitorPLUS\\Arqs\\11222333000181\\eSocial\\112026\\eSocial\\ID1123456780000002026121012000000"
        + QByteArray::number(100000 + n) + "-S1200.xml\r\nMensagem=Lote Aguardando Processamento\r\n";
}

void grava(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void BM_LoteS1200(benchmark::State &state)
{
    const int n = int(state.range(0));
    Folha &k = folha(n);
    db::Connection &c = k.banco.connection();
    test::ScopedPrompter prompter;
    const QDir pasta(k.troca.path());
    // The monitor: takes the command as soon as it lies in the folder and answers.
    int trocas = 0;
    monitor::Espera espera;
    espera.intervaloMs = 0;
    espera.estavelMs = 0;
    espera.aCadaVerificacao = [&](qint64) {
        const QString comando = pasta.filePath(QStringLiteral("ENT.TXT"));
        if (!QFile::exists(comando))
            return;
        QFile::remove(comando);
        grava(pasta.filePath(QStringLiteral("SAI.TXT")), resposta(++trocas));
    };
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
        const QList<LinhaFolhaES> linhas = lista(c);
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
        const QList<LinhaFolhaES> linhas = lista(c);
        c.execute(QStringLiteral("select CNPJ, LOTTRIB_ES, EXTR110, EXTR125, COD_ES from EMPRESA where CODIGO = 1"));
        const QString func = QStringLiteral(
            "select CPF, PIS, ES2200_152, ES2200_108, ES1200_70 from FUNCIONARIOS where CODIGO = ? and EMP = 1");
        const QString itens = QStringLiteral(
            "select r.CODRDE, r.QUANT, r.VALOR, t.DESCRICAO, t.ES1010_14, t.ES1010_15 from RDEGERAL r "
            "left join TABREMDESC t on t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA "
            "where r.MATFUN = ? and r.EMPRESA = 1 and r.MESANO = ? order by r.CODRDE");
        const QString vinculos = QStringLiteral(
            "select TIPOINSC, CNPJ, ES1200_23, ES1200_24, INSSDESC from FUNCIONARIOS_VINC where MATFUN = ?");
        const QString emCurso = QStringLiteral(
            "select INICIO from ES_ENVIANDO where EMPRESA = 1 and ARQUIVO = 'S-1200' and REFERENCIA = '' and MESANO = ? "
            "and MATFUN = ?");
        db::PreparedStatement marca(c, QStringLiteral(
            "insert into ES_ENVIANDO (EMPRESA, ARQUIVO, REFERENCIA, MESANO, MATFUN, INICIO, CODUSU) "
            "values (1, 'S-1200', '', ?, ?, current_timestamp, 1)"));
        const QString log = QStringLiteral(
            "insert into ES_CONTROLE (ARQUIVO, EVENTO, DATA_ENV, HORA_ENV, NOME_XML, PROTOCOLO, MATFUN, PERAPUR, RETORNO, "
            "MESANO, CODUSU) values ('S-1200', '', current_date, current_time, ?, ?, ?, '', ?, ?, 1) returning CODIGO");
        db::PreparedStatement idepg(c, QStringLiteral(
            "update FOLGERAL set IDEPG_ES = ? where MATFUN = ? and EMPRESA = 1 and MESANO = ?"));
        db::PreparedStatement tira(c, QStringLiteral(
            "delete from ES_ENVIANDO where EMPRESA = 1 and ARQUIVO = 'S-1200' and REFERENCIA = '' and MESANO = ? "
            "and MATFUN = ?"));
        db::PreparedStatement sit(c, QStringLiteral(
            "update FOLGERAL set SIT_ES = '0' where MATFUN = ? and EMPRESA = 1 and MESANO = ?"));
        int i = 0;
        for (const LinhaFolhaES &l : linhas) {
            c.execute(func, {l.matFun});
            const auto lidos = c.execute(itens, {l.matFun, MesAno});
            c.execute(vinculos, {l.matFun});
            c.execute(emCurso, {MesAno, l.matFun});
            marca.execute({MesAno, l.matFun});
            // The event and the command, taken by the monitor, and its answer read.
            QByteArray evento = "[evtRemun]\r\n";
            for (const auto &r : lidos.rows)
                evento += "[itensRemun]\r\ncodRubr=" + r[4].toString().toLatin1() + "\r\nvrRubr=" + r[2].toString().toLatin1()
                    + "\r\n";
            evento += QByteArray(1200, 'x');
            grava(pasta.filePath(QStringLiteral("S1200.INI")), evento);
            grava(pasta.filePath(QStringLiteral("ENT.TXT")), "ESocial.CriarEnviareSocial(\"S1200.INI\", 1)");
            QFile::remove(pasta.filePath(QStringLiteral("ENT.TXT")));
            grava(pasta.filePath(QStringLiteral("SAI.TXT")), resposta(++i));
            QFile sai(pasta.filePath(QStringLiteral("SAI.TXT")));
            sai.open(QIODevice::ReadOnly);
            const QByteArray lida = sai.readAll();
            sai.close();
            QFile::remove(pasta.filePath(QStringLiteral("SAI.TXT")));
            db::TransactionScope tr(c);
            idepg.execute({MesAno, l.matFun, MesAno});
            c.execute(log, {QStringLiteral("ID1-S1200.xml"), QStringLiteral("1.2.202611"), l.matFun, QString::fromLatin1(lida), MesAno});
            tira.execute({MesAno, l.matFun});
            tr.commit();
            sit.execute({l.matFun, MesAno});
        }
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        viagens += db::viagensAoBanco() - v0;
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
    state.counters["viagens_por_funcionario"] = double(viagens) / double(state.iterations()) / n;
}

BENCHMARK(BM_LoteS1200)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GravacaoBrutaS1200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
