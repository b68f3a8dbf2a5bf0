#include "Main.h"

#include "DataModules.h"
#include "DemoClient.h"
#include "InstalaCliente.h"
#include "Menu.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/QtPrompter.h"
#include "platform/widgets/QtTranslations.h"
#include "platform/widgets/ReconcileDialog.h"
#include "data/DataModule.h"

#include <QLocale>
#include <QTextStream>

#include <cerrno>

#include <termios.h>
#include <unistd.h>

namespace zuzaz {

namespace {

int createDemo(int argc, char *argv[], const QString &root)
{
    QCoreApplication app(argc, argv);
    const QString error = demo::create(root);
    if (!error.isEmpty()) {
        QTextStream(stderr) << "Erro ao criar o cliente de demonstração: " << error << Qt::endl;
        return 1;
    }
    return 0;
}

const char *const UsoComandos =
    "Uso:\n"
    "  zuzaz --criar-demo PASTA_RAIZ\n"
    "  zuzaz --criar-cliente DESTINO [--demo] [opções]\n"
    "  zuzaz --mover-para-servidor PASTA_LOCAL SERVIDOR:PASTA [opções]\n"
    "DESTINO: uma pasta deste computador ou servidor:pasta (servidor/porta:pasta).\n"
    "Opções: --usuario USUARIO (padrão SYSDBA), --nome DESCRIÇÃO e --lista CONFVELMO.TXT\n"
    "        (grava a linha do cliente na lista). A senha do usuário é pedida no terminal\n"
    "        ou lida da primeira linha da entrada padrão (vazia: masterkey).\n";

// The password of the administrator's commands: asked on the terminal without echo, or the
// first line of the standard input when it is not a terminal; empty when none was given.
// No more than a password may hold is read (cliente::MaximoBytesSenha and its line end):
// a longer line is refused as it stands, the rest of the input never read (what was typed
// after it at the terminal is thrown away, so it never reaches the shell), and the
// password is never shown.
struct SenhaLida {
    QString senha;
    QString erro;
};

SenhaLida senhaDaEntrada(const QString &usuario)
{
    const bool terminal = ::isatty(STDIN_FILENO);
    QTextStream err(stderr);
    termios antes{};
    if (terminal) {
        err << "Senha do usuário " << usuario << " (Enter: masterkey): " << Qt::flush;
        ::tcgetattr(STDIN_FILENO, &antes);
        termios semEco = antes;
        semEco.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &semEco);
    }
    // Byte by byte, so that nothing past the line (or past the bound) is taken.
    QByteArray linha;
    while (linha.size() <= cliente::MaximoBytesSenha + 1) {
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            break;
        linha += c;
    }
    if (linha.endsWith('\r'))
        linha.chop(1);
    const bool longa = linha.size() > cliente::MaximoBytesSenha;
    if (terminal) {
        if (longa)
            ::tcflush(STDIN_FILENO, TCIFLUSH);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        err << Qt::endl;
    }
    SenhaLida lida;
    if (longa)
        lida.erro = cliente::textoSenhaLonga();
    else
        lida.senha = QString::fromLocal8Bit(linha);
    linha.fill('\0');
    return lida;
}

// The administrator's commands on clients: create one (--criar-cliente) or move one
// to a server (--mover-para-servidor).
int comandoCliente(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    QTextStream err(stderr);
    QTextStream out(stdout);
    const QString comando = args.value(0);
    QStringList posicionais;
    cliente::Opcoes opcoes;
    bool demo = false;
    bool senhaInformada = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        auto valor = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        std::optional<QString> v;
        if (a == QLatin1String("--demo")) {
            demo = true;
            continue;
        }
        if (a == QLatin1String("--usuario") || a == QLatin1String("--senha") || a == QLatin1String("--nome")
            || a == QLatin1String("--lista")) {
            v = valor();
            if (!v) {
                err << "Falta o valor de " << a << "\n" << UsoComandos;
                return 2;
            }
            if (a == QLatin1String("--usuario"))
                opcoes.usuario = *v;
            else if (a == QLatin1String("--senha")) {
                // Kept for the scripts that pass it; the command line shows in the process list.
                err << "Aviso: a senha informada em --senha fica visível na lista de processos deste computador; "
                       "omita --senha para digitá-la ou enviá-la pela entrada padrão.\n"
                    << Qt::flush;
                opcoes.senha = *v;
                senhaInformada = true;
            }
            else if (a == QLatin1String("--nome"))
                opcoes.nome = *v;
            else
                opcoes.lista = *v;
            continue;
        }
        if (a.startsWith(QLatin1String("--"))) {
            err << "Opção desconhecida: " << a << "\n" << UsoComandos;
            return 2;
        }
        posicionais << a;
    }
    if (!senhaInformada) {
        const SenhaLida lida = senhaDaEntrada(opcoes.usuario);
        if (!lida.erro.isEmpty()) {
            err << "Erro: " << lida.erro << Qt::endl;
            return 1;
        }
        if (!lida.senha.isEmpty())
            opcoes.senha = lida.senha;
    }
    const auto informa = [&out](const QString &texto) { out << texto << Qt::endl; };
    QString erro;
    if (comando == QLatin1String("--criar-cliente")) {
        if (posicionais.size() != 1) {
            err << UsoComandos;
            return 2;
        }
        erro = cliente::criaCliente(posicionais[0], demo, opcoes, informa);
    } else {
        if (posicionais.size() != 2 || demo) {
            err << UsoComandos;
            return 2;
        }
        erro = cliente::moveParaServidor(posicionais[0], posicionais[1], opcoes, informa);
    }
    if (!erro.isEmpty()) {
        err << "Erro: " << erro << Qt::endl;
        return 1;
    }
    out << "Concluído." << Qt::endl;
    return 0;
}

} // namespace

int runMain(int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--criar-demo"))
            return createDemo(argc, argv, QString::fromLocal8Bit(argv[i + 1]));
    if (argc > 1) {
        const QString primeiro = QString::fromLocal8Bit(argv[1]);
        if (primeiro == QLatin1String("--criar-cliente") || primeiro == QLatin1String("--mover-para-servidor"))
            return comandoCliente(argc, argv);
    }

    ZuzazApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zuzaz"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zuzaz"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    installQtTranslations(app);
    installPrompter(std::make_shared<QtPrompter>());
    installReconcileDialog(&reconcileWithDialog);

    // One running copy per workstation: a second one says so and ends before
    // anything else is shown.
    SingleInstance instance;
    if (!instance.tryAcquire()) {
        ShowMessage(SingleInstance::AlreadyRunningMessage);
        return 0;
    }

    // The main form first, then the data modules, as the system creates them.
    auto menu = std::make_unique<TFR_Menu>();
    FR_Menu = menu.get();
    createDataModules();

    menu->showMaximized();
    const int result = app.exec();

    FR_Menu = nullptr;
    menu.reset();
    destroyDataModules();
    return result;
}

} // namespace zuzaz
