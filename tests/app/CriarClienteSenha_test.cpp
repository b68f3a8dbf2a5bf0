// The password of "zuzaz --criar-cliente", given on the standard input, run as the
// program itself: no more of the input is read than a password may hold, and the
// password never appears in what the program writes.
#include "app/InstalaCliente.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace zuzaz;

namespace {

struct Execucao {
    int codigo = -1;
    QString saida;          // standard output and error together
    qint64 entregues = 0;   // bytes of the input the program took (the pipe holds some 64 KB)
};

// Runs the program with `argumentos`, its standard input a pipe fed with `entrada` for as
// long as the program takes it; the pipe is closed when the input is all written or the
// program has ended.
Execucao executa(const QStringList &argumentos, const QByteArray &entrada)
{
    std::signal(SIGPIPE, SIG_IGN);
    int tubo[2];
    EXPECT_EQ(::pipe2(tubo, O_CLOEXEC), 0);  // the program gets the reading end alone, as its input
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    const int leitura = tubo[0];
    p.setChildProcessModifier([leitura] { ::dup2(leitura, STDIN_FILENO); });
    p.start(QStringLiteral(ZUZAZ_PROGRAMA), argumentos);
    EXPECT_TRUE(p.waitForStarted());
    ::close(tubo[0]);
    ::fcntl(tubo[1], F_SETFL, O_NONBLOCK);
    Execucao e;
    QElapsedTimer relogio;
    relogio.start();
    while (e.entregues < entrada.size() && relogio.elapsed() < 120000) {
        const ssize_t n = ::write(tubo[1], entrada.constData() + e.entregues, size_t(entrada.size() - e.entregues));
        if (n > 0) {
            e.entregues += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN)
            break;  // the program ended: nobody reads the pipe any more
        if (p.waitForFinished(10))
            break;
    }
    ::close(tubo[1]);
    if (p.state() != QProcess::NotRunning) {
        EXPECT_TRUE(p.waitForFinished(120000));
    }
    e.codigo = p.exitCode();
    e.saida = QString::fromUtf8(p.readAll());
    return e;
}

// Each password as a clerk or a script gives it, with --lista (whose column holds 12
// characters): what the program says. A password it takes leads it on to the destination,
// where a database already stands (nothing is written over it), so no client is made.
TEST(CriarClienteSenha, ThePasswordIsReadWithinItsBoundAndNeverShown)
{
    const QString modelo = test::TestDatabase::templatePath(QStringLiteral("main"));
    const QByteArray duzentosMB(200LL * 1024 * 1024, 'x');
    struct Caso {
        const char *nome;
        QByteArray entrada;
        QByteArray segredo;  // what must never appear in the output (empty: nothing to hide)
        QString mensagem;    // the first line of the output
    };
    const QString aceita = QStringLiteral("Erro: Já existe:");
    const std::vector<Caso> casos = {
        {"13 characters", "senhaSecreta1\n", "senhaSecreta1",
         QStringLiteral("Erro: A senha tem mais de 12 caracteres, o que cabe na lista de clientes.")},
        {"200 MB without a line end", duzentosMB, QByteArray(64, 'x'),
         QStringLiteral("Erro: A senha passa de 255 bytes, o máximo que o banco de dados aceita.")},
        {"256 characters and a line end", QByteArray(256, 'y') + "\n", QByteArray(64, 'y'),
         QStringLiteral("Erro: A senha passa de 255 bytes, o máximo que o banco de dados aceita.")},
        {"a control character", "segr\x1b" "edo\n", "segr",
         QStringLiteral("Erro: A senha tem um caractere de controle (código 27, na posição 5); digite-a sem ele.")},
        {"a NUL", QByteArray("segr\0edo\n", 9), "segr",
         QStringLiteral("Erro: A senha tem um caractere de controle (código 0, na posição 5); digite-a sem ele.")},
        {"empty: the default", "\n", {}, aceita},
        {"nothing at all: the default", {}, {}, aceita},
        {"valid, CR LF", "Segr3do\r\n", "Segr3do", aceita},
        {"12 characters", "Segr3do12345\n", "Segr3do12345", aceita},
    };
    for (const Caso &c : casos) {
        // A short folder: the list's column holds 20 characters.
        QTemporaryDir pasta(QStringLiteral("/tmp/zcXXXXXX"));
        ASSERT_TRUE(pasta.isValid());
        const QString destino = pasta.filePath(QStringLiteral("C"));
        ASSERT_TRUE(QDir().mkpath(destino));
        const QString principal = QDir(destino).filePath(cliente::ArquivoPrincipal);
        ASSERT_TRUE(QFile::copy(modelo, principal));
        const QString lista = pasta.filePath(QStringLiteral("CONFVELMO.TXT"));
        const Execucao e = executa({QStringLiteral("--criar-cliente"), destino, QStringLiteral("--nome"),
                                    QStringLiteral("CLIENTE TESTE"), QStringLiteral("--lista"), lista},
                                   c.entrada);
        EXPECT_EQ(e.codigo, 1) << c.nome << ": " << e.saida.toStdString();
        EXPECT_EQ(e.saida.section(QLatin1Char('\n'), 0, 0), c.mensagem) << c.nome << ": " << e.saida.toStdString();
        if (!c.segredo.isEmpty()) {
            EXPECT_FALSE(e.saida.toUtf8().contains(c.segredo)) << c.nome;
        }
        EXPECT_LT(e.saida.size(), 2000) << c.nome;
        // Of 200 MB, no more than the pipe holds and the bound was taken.
        EXPECT_LT(e.entregues, 1024 * 1024) << c.nome;
        EXPECT_FALSE(QFile::exists(lista)) << c.nome;
        EXPECT_EQ(QDir(destino).entryList(QDir::Files), QStringList{cliente::ArquivoPrincipal}) << c.nome;
    }
}

} // namespace
