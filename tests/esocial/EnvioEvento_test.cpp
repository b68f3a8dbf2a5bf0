/*
 * Runs single event sends and a protocol query through a temporary exchange folder, with a
 * simulated monitor driven by the checks of the wait object. A send goes in steps: remove the old
 * answer, ask the caller's check, write the event's INI file, write the command to ENT.TXT, then
 * wait for an answer and parse it. Tests break one step at a time and look at the result code, the
 * files left in the folder, the number of checks asked and the messages shown. Settings on the
 * monitor and the wait must be made before the send, since the send does not return until its wait
 * has ended.
 */
#include "Golden.h"
#include "MonitorFixture.h"
#include "esocial/EnvioEvento.h"
#include "payroll/FuncCalc.h"
#include "support/ScriptedPrompter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::monitor;
using namespace zuzaz::test;

namespace {

// The tests expect protocolo from the text after the equals sign, and xmlGerado as the part of the
// OK path after its last backslash. The final line break adds no empty fifth line.
const QByteArray RespostaEnvio = "[ENVIO]\r\n"
                                 "Protocolo=1.2.202603.0000000000098765432\r\n"
                                 "OK: C:\\ACBrMonitorPLUS\\Arqs\\11222333000181\\eSocial\\032026\\eSocial\\"
                                 "ID1123456780000002026031012000000001-S1010.xml\r\n"
                                 "Mensagem=Lote Aguardando Processamento\r\n";

// The trailing underscore keeps the fixture's name apart from monitor::Envio, which the tests use
// unqualified through the using directive; with equal names that lookup would be ambiguous.
class Envio_ : public ::testing::Test {
protected:
    // Collects the messages a send shows, so a test can check their wording and also that a send
    // stayed silent. They pile up over several sends until clear().
    ScopedPrompter prompter;
    PastaTroca troca;
    // Must be declared after troca: members are built in declaration order and this one takes
    // troca in its constructor.
    MonitorSimulado monitor{troca};
    Espera espera;
    ArquivoEvento arq;
    // Tells a refusal made before the check was asked (count unchanged) from one made by the check
    // itself (count one higher).
    int validacoes = 0;
    bool validaResposta = true;

    void SetUp() override
    {
        // The default answer. A test may replace respostas later, as long as it does so before its
        // send.
        monitor.respostas = {{QStringLiteral("SAI.TXT"), RespostaEnvio}};
        monitor.instala(espera);
    }
    std::function<bool()> valida()
    {
        // Captures the fixture by pointer, so validaResposta is read when the send asks, not when
        // valida() is called.
        return [this] {
            ++validacoes;
            return validaResposta;
        };
    }
    // The smallest event the tests need: one section with one key. The return value tells the send
    // whether the event is complete; false ends it as NaoGravou, as
    // EventoNaoGravadoNaoChegaAoMonitor shows.
    static bool escreveRubrica(ArquivoEvento &a)
    {
        a.secao(QStringLiteral("evtTabRubrica"));
        a.chave(QStringLiteral("codRubr"), QStringLiteral("101"));
        return true;
    }
};

} // namespace

TEST_F(Envio_, RubricaEnviadaERespostaLida)
{
    // The lower-case name differs from the SAI.TXT the monitor writes, so on a case-sensitive file
    // system both could lie side by side. Were this one read, the protocol below would be ANTIGO.
    troca.escreve(QStringLiteral("sai.txt"), "Protocolo=ANTIGO\r\n");  // a stale answer of an earlier send
    const Envio e = enviaEvento(troca.pasta(), QStringLiteral("S1010"), varianteTabela(QStringLiteral("S1010")),
                                valida(), arq, escreveRubrica, espera);
    ASSERT_EQ(e.resultado, ResultadoEnvio::Respondido);
    EXPECT_EQ(monitor.respondeu, 2);  // the answer came at the 3rd check (and again at pause step 3)
    EXPECT_EQ(e.resposta.protocolo, QStringLiteral("1.2.202603.0000000000098765432"));
    EXPECT_EQ(e.resposta.xmlGerado, QStringLiteral("ID1123456780000002026031012000000001-S1010.xml"));
    EXPECT_EQ(e.resposta.linhas.size(), 4);
    // After an answered send the event file and the command are still in the folder, so their
    // exact bytes, CRLF line ends included, can be compared.
    EXPECT_EQ(troca.le(QStringLiteral("S1010.INI")), QByteArray("[evtTabRubrica]\r\ncodRubr=101\r\n"));
    EXPECT_TRUE(confereGolden(QStringLiteral("ENT_S1010.TXT"), troca.le(QStringLiteral("ENT.TXT"))));
    EXPECT_EQ(validacoes, 1);
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(Envio_, RespostaAntigaQueNaoSaiNadaEnviado)
{
    troca.escreve(QStringLiteral("SAI.TXT"), "Protocolo=ANTIGO\r\n");
    // The replacement is set through a static member, so it is not tied to this fixture and would
    // outlast the test.
    TFuncCalc_DM::defineRemocaoArquivo([](const QString &) { return false; });
    const Envio e = enviaEvento(troca.pasta(), QStringLiteral("S1010"), varianteTabela(QStringLiteral("S1010")),
                                valida(), arq, escreveRubrica, espera);
    // Undone right after the send, before the expectations. Left in place, a later test's send
    // would fail to remove its old answer and end as NaoApagou.
    TFuncCalc_DM::defineRemocaoArquivo(nullptr);
    EXPECT_EQ(e.resultado, ResultadoEnvio::NaoApagou);
    EXPECT_FALSE(troca.tem(QStringLiteral("S1010.INI")));
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    // Zero shows the order: S1010 removes the old answer first, and when that fails the check is
    // not asked at all.
    EXPECT_EQ(validacoes, 0);
    EXPECT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().startsWith(QStringLiteral("Não foi possivel excluir o arquivo - ")));
}

TEST_F(Envio_, EscolhaRecusadaNadaEscrito)
{
    validaResposta = false;
    troca.escreve(QStringLiteral("SAI.TXT"), "velho\r\n");
    // The table senders delete the old answer first, then check.
    Envio e = enviaEvento(troca.pasta(), QStringLiteral("S1020"), varianteTabela(QStringLiteral("S1020")), valida(),
                          arq, escreveRubrica, espera);
    EXPECT_EQ(e.resultado, ResultadoEnvio::Recusado);
    EXPECT_FALSE(troca.tem(QStringLiteral("SAI.TXT")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S1020.INI")));
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));

    // Senders that check first keep the old answer when the check refuses.
    troca.escreve(QStringLiteral("SAI.TXT"), "velho\r\n");
    VarianteEnvio v;
    v.validaAntesDeApagar = true;
    e = enviaEvento(troca.pasta(), QStringLiteral("S2200"), v, valida(), arq, escreveRubrica, espera);
    EXPECT_EQ(e.resultado, ResultadoEnvio::Recusado);
    EXPECT_TRUE(troca.tem(QStringLiteral("SAI.TXT")));
    // Counts over both sends. A refused check ends the send before any wait, so the simulated
    // monitor had no check at which to answer.
    EXPECT_EQ(monitor.respondeu, 0);
}

TEST_F(Envio_, EsperaLimitadaDoS1005)
{
    monitor.aposVerificacoes = -1;  // the monitor never answers
    const Envio e = enviaEvento(troca.pasta(), QStringLiteral("S1005"), varianteTabela(QStringLiteral("S1005")),
                                valida(), arq, escreveRubrica, espera);
    EXPECT_EQ(e.resultado, ResultadoEnvio::LimiteEsgotado);
    // The limit for S1005 counts checks, not milliseconds: limite is 10000, and the wait gives up
    // at the first check beyond it, 10000 + 1.
    EXPECT_EQ(espera.verificacoes(), 10001);
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Tempo de consulta ao web service esgotado arquivonão foi gerado")});
    EXPECT_TRUE(e.resposta.linhas.isEmpty());
}

TEST_F(Envio_, EsperaSemLimiteTerminaPorTempoOuCancelamento)
{
    monitor.aposVerificacoes = -1;
    espera.intervaloMs = 1;
    // S1010 waits with W::Simples and limite 0, so no number of checks ends the wait. Here the 40
    // ms do.
    espera.tempoMaximoMs = 40;
    Envio e = enviaEvento(troca.pasta(), QStringLiteral("S1010"), varianteTabela(QStringLiteral("S1010")), valida(),
                          arq, escreveRubrica, espera);
    EXPECT_EQ(e.resultado, ResultadoEnvio::TempoEsgotado);
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().startsWith(QStringLiteral("Tempo esgotado")));
    // the untaken command and its event are withdrawn: a monitor started later sends nothing
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S1010.INI")));

    prompter->clear();
    // Raised far above what 20 checks at 1 ms need, so that the cancellation ends this wait and
    // not the time limit.
    espera.tempoMaximoMs = 60000;
    espera.cancelada = [this] { return espera.verificacoes() >= 20; };
    e = enviaEvento(troca.pasta(), QStringLiteral("S1010"), varianteTabela(QStringLiteral("S1010")), valida(), arq,
                    escreveRubrica, espera);
    EXPECT_EQ(e.resultado, ResultadoEnvio::Cancelado);
    // The wait stops at the very check that makes cancelada true; there is no 21st.
    EXPECT_EQ(espera.verificacoes(), 20);
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().startsWith(QStringLiteral("Espera pelo monitor cancelada")));
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S1010.INI")));
}

// The exchange folder never made is made by the send.
TEST_F(Envio_, PastaDeTrocaCriadaPeloEnvio)
{
    // Two levels deep, with neither ESocial nor nova there yet, so the send has to make the parent
    // folder as well.
    const QString pasta = troca.pasta() + QStringLiteral("/ESocial/nova");
    ASSERT_FALSE(QFileInfo::exists(pasta));
    monitor.pastaVigiada = pasta;  // the monitor answers in the folder the send made
    const Envio e = enviaEvento(pasta, QStringLiteral("S1010"), varianteTabela(QStringLiteral("S1010")), valida(), arq,
                                escreveRubrica, espera);
    EXPECT_EQ(e.resultado, ResultadoEnvio::Respondido);
    EXPECT_EQ(e.resposta.protocolo, QStringLiteral("1.2.202603.0000000000098765432"));
    // At least one, not an exact number: the monitor can answer again during the pause S1010 makes
    // after its answer.
    EXPECT_GE(monitor.respondeu, 1);
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/S1010.INI")));
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/ENT.TXT")));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

// An event eSocial no longer receives is refused before anything: no check asked, the old
// answer kept, no event file, no command; the message says where its data goes now.
TEST_F(Envio_, EventoQueOESocialNaoRecebeMaisRecusadoAntesDeTudo)
{
    // The names come with and without the hyphen, because both spellings must be recognised.
    for (const char *evento : {"S1030", "S-1035", "S1040", "S1050", "S1060", "S1295", "S-2250"}) {
        prompter->clear();
        troca.escreve(QStringLiteral("SAI.TXT"), "Protocolo=ANTIGO\r\n");
        // validacoes is not reset between passes, so each pass compares with its own starting
        // count.
        const int antes = validacoes;
        const Envio e = enviaEvento(troca.pasta(), QLatin1String(evento), varianteTabela(QLatin1String(evento)),
                                    valida(), arq, escreveRubrica, espera);
        EXPECT_EQ(e.resultado, ResultadoEnvio::Recusado) << evento;
        EXPECT_EQ(validacoes, antes) << evento;
        EXPECT_TRUE(troca.tem(QStringLiteral("SAI.TXT"))) << evento;
        EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT"))) << evento;
        EXPECT_FALSE(troca.tem(nomeArquivoEvento(QLatin1String(evento)))) << evento;
        ASSERT_EQ(prompter->messages().size(), 1) << evento;
        EXPECT_TRUE(prompter->messages().first().startsWith(QStringLiteral("O eSocial não recebe mais o evento S-")))
            << evento;
    }
    // The counter-check: an empty text means the event is still accepted, again in either
    // spelling.
    EXPECT_TRUE(eventoNaoRecebido(QStringLiteral("S1020")).isEmpty());
    EXPECT_TRUE(eventoNaoRecebido(QStringLiteral("S-2299")).isEmpty());
}

// An event without file layout: the send deletes the old answer and runs the checks,
// and then writes nothing for the monitor and waits for nothing.
TEST_F(Envio_, EventoSemArquivoNaoGravaNemComanda)
{
    troca.escreve(QStringLiteral("SAI.TXT"), "Protocolo=ANTIGO\r\n");
    // Starts from the S1070 entry, which would otherwise wait for an answer in SAI1070.txt, and
    // changes the one flag, so the difference in behaviour comes from semEvento alone.
    VarianteEnvio semEvento = varianteTabela(QStringLiteral("S1070"));
    semEvento.semEvento = true;
    const Envio e = enviaEvento(troca.pasta(), QStringLiteral("S1070"), semEvento, valida(), arq, escreveRubrica,
                                espera);
    EXPECT_EQ(e.resultado, ResultadoEnvio::SemEvento);
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(monitor.respondeu, 0);
    EXPECT_FALSE(QFile::exists(troca.arq(QStringLiteral("SAI.TXT"))));
    EXPECT_FALSE(QFile::exists(troca.arq(QStringLiteral("S1070.INI"))));
    EXPECT_FALSE(QFile::exists(troca.arq(QStringLiteral("ENT.TXT"))));
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(Envio_, RespostaDoEventoOuSaiTxt)
{
    // The monitor wrote both files: the event's own answer is read.
    monitor.respostas = {{QStringLiteral("SAI.TXT"), "Protocolo=GERAL\r\n"},
                         {QStringLiteral("SAI1000.txt"), "Protocolo=DO-EVENTO\r\n"}};
    // The S1000 entry names SAI1000.txt as its answer file, and that file wins over SAI.TXT when
    // both exist.
    Envio e = enviaEvento(troca.pasta(), QStringLiteral("S1000"), varianteTabela(QStringLiteral("S1000")), valida(),
                          arq, escreveRubrica, espera);
    ASSERT_EQ(e.resultado, ResultadoEnvio::Respondido);
    EXPECT_EQ(e.resposta.protocolo, QStringLiteral("DO-EVENTO"));

    // Only SAI.TXT: read instead of stopping at a missing file.
    QFile::remove(troca.arq(QStringLiteral("SAI1000.txt")));
    // SAI1000.txt is now gone from the folder and from the monitor's answers, so GERAL can come
    // only from falling back to SAI.TXT.
    monitor.respostas = {{QStringLiteral("SAI.TXT"), "Protocolo=GERAL\r\n"}};
    e = enviaEvento(troca.pasta(), QStringLiteral("S1000"), varianteTabela(QStringLiteral("S1000")), valida(), arq,
                    escreveRubrica, espera);
    ASSERT_EQ(e.resultado, ResultadoEnvio::Respondido);
    EXPECT_EQ(e.resposta.protocolo, QStringLiteral("GERAL"));
}

TEST_F(Envio_, EventoNaoGravadoNaoChegaAoMonitor)
{
    const Envio e = enviaEvento(troca.pasta(), QStringLiteral("S1010"), varianteTabela(QStringLiteral("S1010")),
                                valida(), arq,
                                [](ArquivoEvento &a) {
                                    a.secao(QStringLiteral("evtTabRubrica"));
                                    return false;  // the writer found the data incomplete
                                },
                                espera);
    // The writer had already opened a section when it gave up, yet no half-filled S1010.INI stays
    // behind and no command is written.
    EXPECT_EQ(e.resultado, ResultadoEnvio::NaoGravou);
    EXPECT_FALSE(troca.tem(QStringLiteral("S1010.INI")));
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));

    // (A folder that does not exist is made by the send now: PastaDeTrocaCriadaPeloEnvio.)
}

TEST_F(Envio_, ConsultaDeProtocolo)
{
    // Encoded explicitly because the accented letters must reach the file as UTF-8 bytes, which
    // the line check below expects to read back intact.
    monitor.respostas = {{QStringLiteral("SAI.TXT"), QStringLiteral("[CONSULTA]\r\nnrRecibo=1.1.0000000000123456789\r\n"
                                                                    "Descrição=Sucesso\r\n")
                                                         .toUtf8()}};
    const Envio e = consultaProtocolo(troca.pasta(), QStringLiteral("1.2.3"), espera);
    ASSERT_EQ(e.resultado, ResultadoEnvio::Respondido);
    EXPECT_EQ(e.resposta.recibo, QStringLiteral("1.1.0000000000123456789"));
    EXPECT_EQ(e.resposta.linhas.at(2), QStringLiteral("Descrição=Sucesso"));  // decoded from UTF-8
    EXPECT_EQ(troca.le(QStringLiteral("ENT.TXT")), QByteArray("eSocial.ConsultareSocial(1.2.3)\r\n"));

    troca.escreve(QStringLiteral("SAI.TXT"), "x");
    TFuncCalc_DM::defineRemocaoArquivo([](const QString &) { return false; });
    const Envio f = consultaProtocolo(troca.pasta(), QStringLiteral("1.2.3"), espera);
    TFuncCalc_DM::defineRemocaoArquivo(nullptr);
    EXPECT_EQ(f.resultado, ResultadoEnvio::NaoApagou);
    ASSERT_EQ(prompter->messages().size(), 2);
    // The failed query adds its own message after an earlier one, where a failed event send shows
    // just one. The total of two also proves that the first, answered query showed nothing.
    EXPECT_EQ(prompter->messages().at(1), QStringLiteral("Não foi possivel excluir o arquivo de retorno Consulte novamente"));
}

TEST(VariantesDasTabelas, ComoCadaRemetenteEnvia)
{
    using A = VarianteEnvio::Apagar;
    using W = VarianteEnvio::Aguardar;
    struct Caso {
        const char *evento;
        A apagar;
        W aguardar;
        // Number of checks allowed to a W::Limitada wait; 0 in the rows with another kind of wait.
        qint64 limite;
        int pausa;
        // The event's own answer file, empty where the entry names none. The comparison is
        // case-sensitive, so sai1020.txt must stay in lower case.
        const char *resposta;
        bool registra;
        bool mostraRetorno;
    };
    // The four A::ApagaArquivo rows are also the ones with a pause. S1030 to S1060 keep their
    // entries although enviaEvento refuses these events before using them.
    const Caso casos[] = {
        {"S1000", A::SeExistir, W::Simples, 0, 0, "SAI1000.txt", true, true},
        {"S1005", A::SeExistir, W::Limitada, 10000, 0, "SAI1005.txt", true, true},
        {"S1010", A::ApagaArquivo, W::Simples, 0, 2500, "", true, false},
        {"S1020", A::SeExistir, W::Simples, 0, 0, "sai1020.txt", true, true},
        {"S1030", A::SeExistir, W::Limitada, 500000, 0, "SAI1030.txt", true, true},
        {"S1035", A::SeExistir, W::Limitada, 500000, 0, "SAI1035.txt", true, true},
        {"S1040", A::SeExistir, W::Limitada, 500000, 0, "SAI1040.txt", true, true},
        {"S1050", A::SeExistir, W::Simples, 0, 0, "SAI1050.txt", false, true},
        {"S1060", A::SeExistir, W::Nenhuma, 0, 0, "", false, false},
        {"S1070", A::SeExistir, W::Simples, 0, 0, "SAI1070.txt", true, true},
        {"S2299", A::ApagaArquivo, W::Simples, 0, 2500, "", true, false},
        {"S1200", A::ApagaArquivo, W::Simples, 0, 5000, "", true, false},
        {"S1210", A::ApagaArquivo, W::Simples, 0, 15000, "", true, false},
    };
    for (const Caso &c : casos) {
        const VarianteEnvio v = varianteTabela(QString::fromLatin1(c.evento));
        SCOPED_TRACE(c.evento);
        EXPECT_EQ(v.apagar, c.apagar);
        EXPECT_EQ(v.aguardar, c.aguardar);
        EXPECT_EQ(v.limite, c.limite);
        EXPECT_EQ(v.pausa, c.pausa);
        EXPECT_EQ(v.arquivoResposta, QString::fromLatin1(c.resposta));
        EXPECT_EQ(v.registraEnvio, c.registra);
        EXPECT_EQ(v.mostraRetorno, c.mostraRetorno);
    }
    EXPECT_EQ(varianteTabela(QStringLiteral("S1030")).mensagemLimite,
              QStringLiteral("Não foi possivel gerar os arquivos xml contate o suporte"));
    // The second argument changes the pause: the table entry for S1210 has 15000, and with true it
    // is 5000.
    EXPECT_EQ(pausaDoEvento(QStringLiteral("S-1210"), true), 5000);
}

// No monitor watches the folder: the command lies untaken and the clerk is told within the
// monitor's time, not after the wait's limit; the send is withdrawn. A monitor that took the
// command and answers later is waited for.
TEST_F(Envio_, MonitorQueNaoPegaOComandoAvisadoEmSegundos)
{
    monitor.aposVerificacoes = -1;
    espera.intervaloMs = 1;
    espera.tempoMaximoMs = 60000;
    // Far below the 60000 ms of the wait, so a command nobody takes ends the send as
    // MonitorAusente and not as TempoEsgotado.
    espera.prazoMonitorMs = 150;
    QElapsedTimer relogio;
    relogio.start();
    Envio e = enviaEvento(troca.pasta(), QStringLiteral("S1200"), VarianteEnvio{}, valida(), arq, escreveRubrica,
                          espera);
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(e.resultado, ResultadoEnvio::MonitorAusente);
    ASSERT_EQ(prompter->messages().size(), 1);
    const QString aviso = prompter->messages().first();
    // The text speaks of whole seconds: a limit of 150 ms is shown as 1 and not as 0, with the
    // singular "segundo".
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("O monitor do eSocial não está respondendo: o comando ficou 1 "
                                                "segundo na pasta \"")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QDir::toNativeSeparators(troca.pasta()))) << aviso.toStdString();
    EXPECT_TRUE(aviso.endsWith(QStringLiteral("repita o envio. Nada foi enviado: o comando e o arquivo do evento foram "
                                              "retirados da pasta.")))
        << aviso.toStdString();
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S1200.INI")));

    // The monitor takes the command at once and answers after the monitor's time has passed.
    prompter->clear();
    // The clock sits behind a shared_ptr so that copies of the callback share it, and so that it
    // can be started from a lambda that is not mutable.
    espera.aCadaVerificacao = [this, relogio = std::make_shared<QElapsedTimer>()](qint64) {
        if (!relogio->isValid())
            relogio->start();
        // Taking the command is what stops the 150 ms limit from ending this wait. On later checks
        // the file is already gone and the removal does nothing.
        QFile::remove(troca.arq(QStringLiteral("ENT.TXT")));
        // 400 ms is well past the 150 ms allowed for taking the command, so a send that applied
        // that limit to the answer too would fail here. The second condition keeps the answer from
        // being written twice.
        if (relogio->elapsed() > 400 && !troca.tem(QStringLiteral("SAI.TXT")))
            troca.escreve(QStringLiteral("SAI.TXT"), RespostaEnvio);
    };
    e = enviaEvento(troca.pasta(), QStringLiteral("S1200"), VarianteEnvio{}, valida(), arq, escreveRubrica, espera);
    EXPECT_EQ(e.resultado, ResultadoEnvio::Respondido);
    EXPECT_EQ(e.resposta.protocolo, QStringLiteral("1.2.202603.0000000000098765432"));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

// Every wait of one batch ends by the batch's one limit: once it passed, the next send of the
// batch waits no more and is withdrawn.
TEST_F(Envio_, LimiteDoLoteValeParaTodasAsEsperas)
{
    monitor.aposVerificacoes = -1;
    espera.intervaloMs = 1;
    espera.tempoMaximoMs = 60000;
    // With 0 the untaken command does not end the wait as MonitorAusente, which leaves the batch
    // limit to end it.
    espera.prazoMonitorMs = 0;
    // Starts running here, not at the first send, so nothing slow should come between this line
    // and the sends.
    espera.fimDoLote = QDeadlineTimer(80);
    QElapsedTimer relogio;
    relogio.start();
    Envio e = enviaEvento(troca.pasta(), QStringLiteral("S1200"), VarianteEnvio{}, valida(), arq, escreveRubrica,
                          espera);
    EXPECT_EQ(e.resultado, ResultadoEnvio::TempoEsgotado);
    const qint64 primeira = relogio.elapsed();
    // Slightly under 80 because the deadline was already running when relogio started.
    EXPECT_GE(primeira, 70);
    relogio.restart();
    e = enviaEvento(troca.pasta(), QStringLiteral("S1200"), VarianteEnvio{}, valida(), arq, escreveRubrica, espera);
    EXPECT_EQ(e.resultado, ResultadoEnvio::TempoEsgotado);
    // tempoMaximoMs is still 60000, so a quick end can come only from the batch limit that has
    // already passed.
    EXPECT_LT(relogio.elapsed(), 1000) << "the batch's limit had passed: no second long wait";
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S1200.INI")));
}
