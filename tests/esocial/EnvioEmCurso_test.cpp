// An event handed to the monitor is never sent twice without the clerk's word: its
// "being sent" row is committed before the handover and goes away only with its log row
// and the sender's mark, in one transaction. A run killed after the monitor answered
// leaves the row; the next send asks before sending again.
#include "RemuneracaoMonitor.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "support/ProcessoFilho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

const char *const BancoFilho = "ZUZAZ_TESTE_S1200_FILHO";

QList<LinhaFolhaES> linhasDoBanco(db::Connection &c, const QString &mesAno)
{
    QList<LinhaFolhaES> r;
    for (const auto &row : c.execute(QStringLiteral("SELECT g.MATFUN, f.NOME, g.INSS, g.BRUTO FROM FOLGERAL g "
                                                    "JOIN FUNCIONARIOS f ON f.CODIGO = g.MATFUN AND f.EMP = g.EMPRESA "
                                                    "WHERE g.EMPRESA = 1 AND g.MESANO = ? ORDER BY g.MATFUN"),
                                     {mesAno})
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

// A stand-in for the monitor's road: every send is answered with its own protocol.
monitor::Envio respondido(int n)
{
    EstadoESocial &e = estadoESocial();
    e.wProtocolo = QStringLiteral("1.2.202611.%1").arg(n, 11, 10, QLatin1Char('0'));
    e.wXmlGerado = QStringLiteral("ID%1-S1200.xml").arg(n);
    monitor::Envio envio;
    envio.resultado = monitor::ResultadoEnvio::Respondido;
    return envio;
}

// --- what the child runs -------------------------------------------------------------

// The batch of the payroll page on three employees; the monitor answers the second send
// and the workstation dies before that answer is recorded.
TEST(ChildProcess, SendsTheS1200BatchAndDiesAfterTheSecondAnswer)
{
    const QString banco = qEnvironmentVariable(BancoFilho);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by the interrupted send test only";
    ScopedPrompter prompter;
    prompter->answerConfirm(true);
    sessao() = Sessao();
    sessao().CodEmpresa = 1;
    sessao().CodUsuario = 1;
    TDMDados dados;
    dados.TOLV.setDatabase(banco);
    dados.TOLV.connect();
    DMDados = &dados;
    TDM_ESocial esocial(dados);
    DM_ESocial = &esocial;
    LoteS1200 l(esocial, dados.TOLV.connection());
    l.empresa = 1;
    l.numTabParametros = 1;
    l.verProc = QStringLiteral("02_05_00");
    int n = 0;
    l.envia = [&](const QString &, const monitor::VarianteEnvio &, const std::function<bool(ArquivoEvento &)> &) {
        const monitor::Envio envio = respondido(++n);
        if (n == 2)
            std::raise(SIGKILL);
        return envio;
    };
    l.envia50(linhasDoBanco(dados.TOLV.connection(), QStringLiteral("112026")), QStringLiteral("112026"));
    ADD_FAILURE() << "the batch ended without stopping at the second employee";
}

// --- the tests -------------------------------------------------------------------------

class EnvioEmCurso : public Remuneracao {
protected:
    void SetUp() override
    {
        Remuneracao::SetUp();
        for (int m = 1; m <= 3; ++m) {
            funcionario(m, QStringLiteral("FUNCIONÁRIO %1").arg(m));
            folha(m, QStringLiteral("112026"));
            item(m, QStringLiteral("112026"), "101", "30", "1800");
            item(m, QStringLiteral("112026"), "501", "9", "140");
        }
    }
    int emCurso(int matFun)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ES_ENVIANDO WHERE EMPRESA = 1 AND ARQUIVO = 'S-1200' "
                                     "AND MESANO = '112026' AND MATFUN = ?"),
                      {matFun})
            .toInt();
    }
    int marcados()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '112026' "
                                     "AND IDEPG_ES = '112026'"))
            .toInt();
    }
    QList<LinhaFolhaES> so(std::initializer_list<int> matFuns)
    {
        QList<LinhaFolhaES> r;
        for (const LinhaFolhaES &l : linhas(QStringLiteral("112026")))
            if (std::find(matFuns.begin(), matFuns.end(), l.matFun) != matFuns.end())
                r << l;
        return r;
    }
};

TEST_F(EnvioEmCurso, KilledAfterTheMonitorAnsweredTheNextSendAsksFirst)
{
    dados->disconnectAll();
    {
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(BancoFilho), db.path());
        auto p = iniciaFilho(QStringLiteral("ChildProcess.SendsTheS1200BatchAndDiesAfterTheSecondAnswer"), env);
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::CrashExit);
    }
    dados->TOLV.connect();
    // The first employee whole (log row and mark), the second only "being sent".
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MATFUN FROM ES_CONTROLE")).toInt(), 1);
    EXPECT_EQ(folgeral(1, QStringLiteral("112026"), "IDEPG_ES"), QStringLiteral("112026"));
    EXPECT_EQ(folgeral(2, QStringLiteral("112026"), "IDEPG_ES"), QString());
    EXPECT_EQ(emCurso(1), 0);
    EXPECT_EQ(emCurso(2), 1);
    EXPECT_EQ(emCurso(3), 0);

    // Sent again, the clerk keeps the earlier send: nothing goes to the monitor.
    prompter->answerConfirm(true);
    prompter->answerConfirm(false);
    ResultadoLote r = lote().envia50(so({2, 3}), QStringLiteral("112026"));
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.matFunParada, 2);
    EXPECT_EQ(r.enviados, 0);
    EXPECT_EQ(exchanges, 0);
    ASSERT_EQ(prompter->questions().size(), 2);
    EXPECT_TRUE(prompter->questions()[1].startsWith(
        QStringLiteral("O S-1200 do funcionário 2 de 11/2026 foi entregue ao monitor em ")))
        << prompter->questions()[1].toStdString();
    EXPECT_TRUE(prompter->questions()[1].endsWith(QStringLiteral("Enviar de novo?")));
    EXPECT_EQ(r.motivo, QStringLiteral("Envio do S-1200 interrompido no funcionário 2 - FUNCIONÁRIO 2: o envio "
                                       "anterior dele ainda não tem resposta registrada. 0 funcionários enviados "
                                       "antes dele."));
    EXPECT_EQ(emCurso(2), 1);
    EXPECT_EQ(logRows(), 1);

    // Checked in the monitor and sent again on "Sim": both recorded, nothing left "being sent".
    prompter->clear();
    prompter->answerConfirm(true);
    prompter->answerConfirm(true);
    r = lote().envia50(so({2, 3}), QStringLiteral("112026"));
    EXPECT_FALSE(r.interrompido) << r.motivo.toStdString();
    EXPECT_EQ(r.enviados, 2);
    EXPECT_EQ(exchanges, 2);
    EXPECT_EQ(prompter->questions().size(), 2) << "only the employee with an unanswered send is asked about";
    EXPECT_EQ(logRows(), 3);
    EXPECT_EQ(marcados(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ES_ENVIANDO")).toInt(), 0);
}

// What the monitor may have received stays "being sent"; what never reached it does not.
TEST_F(EnvioEmCurso, TheRowStaysOnlyWhenTheMonitorMayHaveTheEvent)
{
    using R = monitor::ResultadoEnvio;
    const struct {
        R resultado;
        bool fica;
        const char *motivo;
    } casos[] = {
        {R::NaoApagou, false, "o arquivo de retorno anterior não pôde ser excluído"},
        {R::NaoGravou, false, "o monitor não respondeu"},
        {R::ErroComando, false, "o monitor não respondeu"},
        {R::Cancelado, true, "o monitor não respondeu"},
        {R::TempoEsgotado, true, "o monitor não respondeu"},
        {R::LimiteEsgotado, true, "o monitor não respondeu"},
        {R::SemResposta, true, "o monitor não respondeu"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.resultado));
        exec(QStringLiteral("DELETE FROM ES_ENVIANDO"));
        prompter->clear();
        LoteS1200 l = lote();
        l.envia = [&](const QString &, const monitor::VarianteEnvio &, const std::function<bool(ArquivoEvento &)> &) {
            monitor::Envio envio;
            envio.resultado = c.resultado;
            return envio;
        };
        const ResultadoLote r = l.envia50(so({1}), QStringLiteral("112026"));
        EXPECT_TRUE(r.interrompido);
        EXPECT_TRUE(r.motivo.contains(QString::fromUtf8(c.motivo))) << r.motivo.toStdString();
        EXPECT_EQ(emCurso(1), c.fica ? 1 : 0);
        EXPECT_EQ(logRows(), 0);
        EXPECT_EQ(marcados(), 0);
    }
}

// The log row and the payroll row's mark are one: a mark the database refuses leaves no log
// row, and the answered event stays "being sent" for the next send to ask about.
TEST_F(EnvioEmCurso, ARefusedMarkLeavesNoLogRow)
{
    exec(QStringLiteral("CREATE EXCEPTION E_MARCA_RECUSADA 'marca recusada'"));
    exec(QStringLiteral("CREATE TRIGGER FOLGERAL_RECUSA FOR FOLGERAL BEFORE UPDATE AS BEGIN "
                        "IF (NEW.IDEPG_ES IS NOT NULL AND NEW.MATFUN = 2) THEN EXCEPTION E_MARCA_RECUSADA; END"));
    prompter->answerConfirm(true);
    LoteS1200 l = lote();
    int n = 0;
    l.envia = [&](const QString &, const monitor::VarianteEnvio &, const std::function<bool(ArquivoEvento &)> &) {
        return respondido(++n);
    };
    EXPECT_ANY_THROW(l.envia50(so({1, 2, 3}), QStringLiteral("112026")));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MATFUN FROM ES_CONTROLE")).toInt(), 1);
    EXPECT_EQ(marcados(), 1);
    EXPECT_EQ(emCurso(1), 0);
    EXPECT_EQ(emCurso(2), 1);
    EXPECT_EQ(esocial->Controle_CDS->changeCount(), 0) << "no log row left pending for a later save";
}

} // namespace
