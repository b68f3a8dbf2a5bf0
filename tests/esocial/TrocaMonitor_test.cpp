#include "MonitorFixture.h"
#include "esocial/TrocaMonitor.h"
#include "payroll/FuncCalc.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zuzaz;
using namespace zuzaz::monitor;
using namespace zuzaz::test;

TEST(TrocaMonitor, ComandosDeEnvioConsultaEEmail)
{
    struct Caso {
        const char *evento;
        const char *linha;
    };
    const Caso casos[] = {
        {"S1010", "eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1010.ini\",1)"},
        {"S-1000", "eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1000.ini\",1)"},
        {"S2190", "eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S2190.ini\",1)"},
        {"S2299", "eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S2299.ini\",2)"},
        {"S3000", "eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S3000.ini\",2)"},
        // the other worker events are non-periodic too: group 2
        {"S2205", "eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S2205.ini\",2)"},
        {"S2210", "eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S2210.ini\",2)"},
        {"S2220", "eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S2220.ini\",2)"},
        {"S1210", "eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1210.ini\",3)"},
        {"S1298", "eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1298.ini\",3)"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(comandoEnvio(QString::fromLatin1(c.evento)), QString::fromLatin1(c.linha)) << c.evento;
    EXPECT_EQ(nomeArquivoEvento(QStringLiteral("S-1010")), QStringLiteral("S1010.INI"));
    EXPECT_EQ(comandoConsulta(QStringLiteral("1.2.201901.0000000000012345678")),
              QStringLiteral("eSocial.ConsultareSocial(1.2.201901.0000000000012345678)"));
    EXPECT_EQ(comandosEmail(QStringLiteral("a@b.com"), QStringLiteral("Assunto, com vírgula"), QStringLiteral("Texto"),
                            QStringLiteral("/tmp/x.pdf")),
              (QStringList{QStringLiteral("EMAIL.Novo(\"CONF_EMAIL.INI\""), QStringLiteral("EMAIL.ConfirmarLeitura(True)"),
                           QStringLiteral("EMAIL.AdicionaPara(a@b.com)"),
                           QStringLiteral("EMAIL.Assunto(Assunto, com vírgula)"),
                           QStringLiteral("EMAIL.TextoMensagem(Texto)"),
                           QStringLiteral("EMAIL.AdicionaAnexo(/tmp/x.pdf)"), QStringLiteral("EMAIL.Enviar")}));
}

TEST(TrocaMonitor, LinhasDeRespostaReconhecidas)
{
    const QString pastas = QStringLiteral("OK: C:\\ACBrMonitorPLUS\\Arqs\\11222333000181\\eSocial\\012026\\eSocial\\");
    ASSERT_EQ(pastas.size(), 66);  // the file name begins at column 67
    const QString cem = QString(100, QLatin1Char('7'));

    Resposta r;
    interpretaLinha(QStringLiteral("Protocolo=") + cem + QStringLiteral("89"), r, false);
    interpretaLinha(pastas + QStringLiteral("ID1234-S1010.xml"), r, false);
    interpretaLinha(QStringLiteral("nrRecibo=1.1.0000000000123456789"), r, false);
    interpretaLinha(QStringLiteral("[Envio]"), r, false);
    EXPECT_EQ(r.protocolo, cem);  // cut at 100 characters
    EXPECT_EQ(r.xmlGerado, QStringLiteral("ID1234-S1010.xml"));
    EXPECT_TRUE(r.recibo.isEmpty());  // only a consult takes the receipt
    EXPECT_EQ(r.linhas.size(), 4);

    Resposta c;
    interpretaLinha(QStringLiteral("nrRecibo=1.1.0000000000123456789"), c, true);
    interpretaLinha(QStringLiteral("OK: C:\\ACBr\\curto.xml"), c, true);
    interpretaLinha(QStringLiteral("Protocol"), c, true);
    EXPECT_EQ(c.recibo, QStringLiteral("1.1.0000000000123456789"));
    EXPECT_TRUE(c.temXml);
    EXPECT_TRUE(c.xmlGerado.isEmpty());  // shorter than column 67
    EXPECT_FALSE(c.temProtocolo);

    Resposta e;
    interpretaLinha(QStringLiteral("OK: E-mail enviado com sucesso!"), e, false);
    EXPECT_TRUE(e.emailEnviado);
    Resposta e2;
    interpretaLinha(QStringLiteral("E-mail enviado com sucesso!"), e2, false);
    EXPECT_FALSE(e2.emailEnviado);  // must stand at columns 5 to 31
}

// A protocol or a receipt goes back to the monitor in the next command: one carrying a
// control character or a blank is not taken; an answer file past its bound or that is not
// a regular file is not read at all.
TEST(TrocaMonitor, RespostaForaDoQueOMonitorEscreveNaoETomada)
{
    const struct {
        QString linha;
        bool consulta;
        bool tomado;
    } casos[] = {
        {QStringLiteral("Protocolo=1.2.202612.0000000000012345678"), false, true},
        {QStringLiteral("Protocolo=1.2.2026") + QChar(0) + QStringLiteral("12.00001"), false, false},
        {QStringLiteral("Protocolo=1.2\u001b[2J"), false, false},
        {QStringLiteral("Protocolo=1.2 \")\neSocial.Apagar(\"x"), false, false},
        {QStringLiteral("nrRecibo=1.1.0000000000123456789"), true, true},
        {QStringLiteral("nrRecibo=1.1.00") + QChar(0x7F) + QStringLiteral("123"), true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha.toStdString());
        Resposta r;
        interpretaLinha(c.linha, r, c.consulta);
        EXPECT_EQ(c.consulta ? r.temRecibo : r.temProtocolo, c.tomado);
        if (!c.tomado)
            EXPECT_TRUE(r.protocolo.isEmpty() && r.recibo.isEmpty());
        EXPECT_EQ(r.linhas.size(), 1);  // shown all the same
    }

    QTemporaryDir dir;
    const QString grande = dir.filePath(QStringLiteral("SAI.TXT"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Protocolo=1.2.3\r\n");
        ASSERT_TRUE(f.resize(LimiteRespostaMonitor + 1));
    }
    EXPECT_FALSE(leResposta(grande, false).has_value());
    const QString fila = dir.filePath(QStringLiteral("FILA.TXT"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    EXPECT_FALSE(leResposta(fila, true).has_value());  // at once, not waiting for a writer
}

TEST(TrocaMonitor, NomesSemDistinguirCaixaEApagaArquivo)
{
    ScopedPrompter prompter;
    PastaTroca t;
    t.escreve(QStringLiteral("Sai.txt"), "velho\r\n");
    EXPECT_TRUE(existe(t.pasta(), QStringLiteral("SAI.TXT")));
    EXPECT_EQ(caminho(t.pasta(), QStringLiteral("sai.TXT")), t.arq(QStringLiteral("Sai.txt")));
    EXPECT_TRUE(ApagaArquivo(t.pasta(), QStringLiteral("SAI.TXT")));
    EXPECT_FALSE(existe(t.pasta(), QStringLiteral("sai.txt")));
    EXPECT_TRUE(ApagaArquivo(t.pasta(), QStringLiteral("SAI.TXT")));  // not there: true
    EXPECT_TRUE(prompter->messages().isEmpty());
}

// What counts as a spelling of a file: any entry of the folder but a folder or a link to one
// (a broken link counts); the files among them are deleted.
TEST(TrocaMonitor, GrafiasSaoOsArquivosDaPastaNuncaUmaPasta)
{
    PastaTroca t;
    QDir(t.pasta()).mkdir(QStringLiteral("sai.txt"));  // a folder of the same name
    EXPECT_FALSE(existe(t.pasta(), QStringLiteral("SAI.TXT")));
    EXPECT_EQ(caminho(t.pasta(), QStringLiteral("SAI.TXT")), t.arq(QStringLiteral("SAI.TXT")));
    QFile::link(t.arq(QStringLiteral("sai.txt")), t.arq(QStringLiteral("sAi.txt")));  // a link to it
    EXPECT_FALSE(existe(t.pasta(), QStringLiteral("SAI.TXT")));
    QFile::link(t.arq(QStringLiteral("nada")), t.arq(QStringLiteral("SAI.txt")));  // a broken link
    EXPECT_TRUE(existe(t.pasta(), QStringLiteral("SAI.TXT")));
    t.escreve(QStringLiteral("Sai.Txt"), "velho\r\n");
    t.escreve(QStringLiteral("SAI.TXT.bak"), "outro\r\n");
    apagaSeExistir(t.pasta(), QStringLiteral("sai.txt"));
    EXPECT_FALSE(QFileInfo::exists(t.arq(QStringLiteral("Sai.Txt"))));
    EXPECT_TRUE(QFileInfo(t.arq(QStringLiteral("sai.txt"))).isDir());
    EXPECT_TRUE(QFileInfo(t.arq(QStringLiteral("sAi.txt"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(t.arq(QStringLiteral("SAI.TXT.bak"))));
}

TEST(TrocaMonitor, ApagaArquivoQueNaoPodeSerExcluido)
{
    ScopedPrompter prompter;
    PastaTroca t;
    t.escreve(QStringLiteral("SAI.TXT"), "x");
    TFuncCalc_DM::defineRemocaoArquivo([](const QString &) { return false; });  // a file locked by another program
    const bool ok = ApagaArquivo(t.pasta(), QStringLiteral("sai.txt"));
    apagaSeExistir(t.pasta(), QStringLiteral("sai.txt"));  // the older senders ignore it
    TFuncCalc_DM::defineRemocaoArquivo(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Não foi possivel excluir o arquivo - ") + t.arq(QStringLiteral("SAI.TXT"))});
}

TEST(TrocaMonitor, ComandoReescritoAcadaEscrita)
{
    PastaTroca t;
    t.escreve(QStringLiteral("ent.txt"), "comando antigo\r\nsegunda\r\n");
    ASSERT_TRUE(escreveComando(t.pasta(), QStringLiteral("eSocial.ConsultareSocial(123)")));
    EXPECT_FALSE(t.tem(QStringLiteral("ent.txt")));
    EXPECT_EQ(t.le(QStringLiteral("ENT.TXT")), QByteArray("eSocial.ConsultareSocial(123)\r\n"));

    QString erro;
    EXPECT_FALSE(escreveComando(t.arq(QStringLiteral("nao_existe")), QStringLiteral("x"), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST(TrocaMonitor, EsperasLimitadasCanceladasEPorTempo)
{
    PastaTroca t;
    Espera espera;
    espera.intervaloMs = 0;

    // The count limit: the wait ends after limit + 1 unsuccessful checks, counted from
    // this wait's start whatever earlier waits counted.
    EXPECT_EQ(espera.aguardaArquivo(t.pasta(), QStringLiteral("SAI.TXT"), 50), FimEspera::LimiteVerificacoes);
    EXPECT_EQ(espera.verificacoes(), 51);
    EXPECT_EQ(espera.aguardaArquivo(t.pasta(), QStringLiteral("SAI.TXT"), 10), FimEspera::LimiteVerificacoes);
    EXPECT_EQ(espera.verificacoes(), 11);

    // Cancelled by the user.
    int perguntas = 0;
    espera.cancelada = [&] { return ++perguntas == 5; };
    EXPECT_EQ(espera.aguardaArquivo(t.pasta(), QStringLiteral("SAI.TXT")), FimEspera::Cancelada);
    EXPECT_EQ(espera.verificacoes(), 5);
    espera.cancelada = nullptr;

    // A wait with no count limit still ends on its time limit.
    espera.intervaloMs = 2;
    espera.tempoMaximoMs = 30;
    EXPECT_EQ(espera.aguardaArquivo(t.pasta(), QStringLiteral("SAI.TXT")), FimEspera::TempoEsgotado);
    EXPECT_NE(mensagemFimEspera(FimEspera::TempoEsgotado, QStringLiteral("SAI.TXT")).indexOf(QStringLiteral("Tempo esgotado")),
              -1);

    // The answer arriving during the wait.
    espera.intervaloMs = 0;
    espera.tempoMaximoMs = 5000;
    espera.aCadaVerificacao = [&](qint64 n) {
        if (n == 7)
            t.escreve(QStringLiteral("sai.txt"), "Protocolo=1\r\n");
    };
    EXPECT_EQ(espera.aguardaArquivo(t.pasta(), QStringLiteral("SAI.TXT"), 10), FimEspera::Chegou);
    EXPECT_EQ(espera.verificacoes(), 7);
}

TEST(TrocaMonitor, SequenciaDeEmail)
{
    ScopedPrompter prompter;
    PastaTroca t;
    t.escreve(QStringLiteral("SAI.TXT"), "resposta antiga\r\n");
    MonitorSimulado monitor{t};
    monitor.apagaComando = true;
    monitor.aposVerificacoes = 2;
    Espera espera;
    monitor.instala(espera);
    // A first command waits for nobody: the monitor takes each one later.
    EXPECT_TRUE(enviaEmail(t.pasta(), QStringLiteral("rh@cliente.com.br"), QStringLiteral("Assunto"),
                           QStringLiteral("Texto"), QStringLiteral("/tmp/a.pdf"), espera));
    EXPECT_FALSE(t.tem(QStringLiteral("SAI.TXT")));  // the old answer went first
    EXPECT_EQ(monitor.comandosRecebidos.size(), 7);
    EXPECT_EQ(monitor.comandosRecebidos.first(), QStringLiteral("EMAIL.Novo(\"CONF_EMAIL.INI\"\r\n"));
    EXPECT_EQ(monitor.comandosRecebidos.last(), QStringLiteral("EMAIL.Enviar\r\n"));
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST(TrocaMonitor, EmailComUltimoComandoNaoTomado)
{
    ScopedPrompter prompter;
    PastaTroca t;
    int tomados = 0;
    Espera espera;
    espera.intervaloMs = 0;
    // The monitor takes the first six commands, never the seventh.
    espera.aCadaVerificacao = [&](qint64) {
        if (tomados < 6 && t.tem(QStringLiteral("ENT.TXT"))) {
            QFile::remove(t.arq(QStringLiteral("ENT.TXT")));
            ++tomados;
        }
    };
    EXPECT_FALSE(enviaEmail(t.pasta(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                            QStringLiteral("d"), espera));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Tempo Esgotado")});
    EXPECT_EQ(espera.verificacoes(), 50000);
    EXPECT_EQ(t.le(QStringLiteral("ENT.TXT")), QByteArray("EMAIL.Enviar\r\n"));
}

TEST(TrocaMonitor, PastaDoSistemaSemDistinguirCaixa)
{
    QTemporaryDir home;
    const QByteArray anterior = qgetenv("VELMO_HOME");
    qputenv("VELMO_HOME", home.path().toLocal8Bit());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Esocial/Ret_Xml")));
    // The parameter row spells the folder "C:\VELMO\ESocial"; the monitor's is "C:\Velmo\Esocial\".
    EXPECT_EQ(pastaLocal(QStringLiteral("C:\\VELMO\\ESocial")), home.path() + QStringLiteral("/Esocial"));
    EXPECT_EQ(caminhoLocal(QStringLiteral("C:\\Velmo\\ESOCIAL\\ret_xml\\eSocial-sit.xml")),
              home.path() + QStringLiteral("/Esocial/Ret_Xml/eSocial-sit.xml"));
    EXPECT_EQ(caminhoLocal(QStringLiteral("C:\\Velmo\\Esocial\\Xml_Ret\\S1210_x.xml")),
              home.path() + QStringLiteral("/Esocial/Xml_Ret/S1210_x.xml"));
    ASSERT_TRUE(escreveComando(QStringLiteral("C:\\VELMO\\ESocial"), QStringLiteral("EMAIL.Enviar")));
    EXPECT_TRUE(existe(PastaMonitor, ArquivoComando));
    if (anterior.isEmpty())
        qunsetenv("VELMO_HOME");
    else
        qputenv("VELMO_HOME", anterior);
}

TEST(TrocaMonitor, RespostaLidaSoDepoisDeCompleta)
{
    PastaTroca t;
    t.escreve(QStringLiteral("SAI.TXT"), "[ENVIO]\r\n");
    Espera espera;
    espera.estavelMs = 60;
    int passos = 0;
    // The monitor is still writing: the protocol line comes after the first look (at the
    // first check, so a loaded machine cannot find the file still for 60 ms before it).
    espera.aCadaVerificacao = [&](qint64) {
        if (++passos == 1) {
            QFile f(t.arq(QStringLiteral("SAI.TXT")));
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("Protocolo=1.2.3\r\n");
        }
    };
    espera.aguardaCompleto(t.pasta(), QStringLiteral("sai.txt"));
    const auto r = leResposta(t.arq(QStringLiteral("SAI.TXT")), false);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->protocolo, QStringLiteral("1.2.3"));
    EXPECT_GE(passos, 2);
}

// A line break typed into an e-mail's address, subject or text never writes a command of its
// own; a character the command file cannot hold refuses the e-mail before anything is written.
TEST(TrocaMonitor, EmailComTextoHostil)
{
    struct Caso {
        const char *nome;
        QString para, assunto, texto;
        QString assuntoEscrito;  // the subject's command; empty: refused
        const char *campo;
    };
    const QString para = QStringLiteral("rh@cliente.com.br");
    const Caso casos[] = {
        {"quebra_de_linha", para, QStringLiteral("Contra Cheque\r\nEMAIL.Enviar"), QStringLiteral("T"),
         QStringLiteral("EMAIL.Assunto(Contra Cheque EMAIL.Enviar)"), nullptr},
        {"so_lf_e_tab", para, QStringLiteral("a\nb\tc"), QStringLiteral("T"), QStringLiteral("EMAIL.Assunto(a b c)"),
         nullptr},
        {"colchete", para, QStringLiteral("[ideEmpregador]"), QStringLiteral("T"),
         QStringLiteral("EMAIL.Assunto([ideEmpregador])"), nullptr},
        {"endereco_com_segundo_destino", QStringLiteral("a@b.com\r\nEMAIL.AdicionaPara(x@y.com)"),
         QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("EMAIL.Assunto(S)"), nullptr},
        {"fora_do_windows_1252", para, QStringLiteral("Aprovado ✓"), QStringLiteral("T"), QString(), "o assunto"},
        {"emoji_no_texto", para, QStringLiteral("S"), QStringLiteral("Olá 😀"), QString(), "o texto"},
    };
    for (const Caso &c : casos) {
        const QStringList cmds = comandosEmail(c.para, c.assunto, c.texto, QStringLiteral("/tmp/a.pdf"));
        ASSERT_EQ(cmds.size(), 7) << c.nome;
        for (const QString &l : cmds)
            EXPECT_FALSE(l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')) || l.contains(QLatin1Char('\t')))
                << c.nome;
        ScopedPrompter prompter;
        PastaTroca t;
        MonitorSimulado monitor{t};
        monitor.apagaComando = true;
        monitor.aposVerificacoes = 1;
        Espera espera;
        monitor.instala(espera);
        const bool ok = enviaEmail(t.pasta(), c.para, c.assunto, c.texto, QStringLiteral("/tmp/a.pdf"), espera);
        if (c.campo) {
            EXPECT_FALSE(ok) << c.nome;
            EXPECT_TRUE(monitor.comandosRecebidos.isEmpty()) << c.nome;
            EXPECT_FALSE(t.tem(QStringLiteral("ENT.TXT"))) << c.nome;
            ASSERT_EQ(prompter->messages().size(), 1) << c.nome;
            EXPECT_TRUE(prompter->messages().first().contains(QLatin1String(c.campo))) << c.nome;
            continue;
        }
        EXPECT_TRUE(ok) << c.nome;
        ASSERT_EQ(monitor.comandosRecebidos.size(), 7) << c.nome;
        EXPECT_EQ(monitor.comandosRecebidos.at(3), c.assuntoEscrito + QStringLiteral("\r\n")) << c.nome;
        for (const QString &l : monitor.comandosRecebidos)
            EXPECT_EQ(l.count(QStringLiteral("\r\n")), 1) << c.nome << ": one line per command";
    }
}
