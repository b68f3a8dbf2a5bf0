#include "Main.h"

#include "DemoClient.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/QtPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QStatusBar>
#include <QTextStream>
#include <QDir>

namespace zuzaz {

int runMain(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--criar-demo") && i + 1 < argc) {
            QCoreApplication app(argc, argv);
            const QString error = demo::create(QString::fromLocal8Bit(argv[i + 1]));
            if (!error.isEmpty()) {
                QTextStream(stderr) << "Erro ao criar o cliente de demonstração: " << error << Qt::endl;
                return 1;
            }
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zuzaz"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zuzaz"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    installPrompter(std::make_shared<QtPrompter>());

    SingleInstance instance;
    if (!instance.tryAcquire()) {
        ShowMessage(SingleInstance::AlreadyRunningMessage);
        return 0;
    }

    QMainWindow window;
    window.setObjectName(QStringLiteral("FR_Menu"));
    window.setWindowTitle(QStringLiteral("Zuzaz - Folha de Pagamento"));
    window.resize(1024, 700);
    window.statusBar()->showMessage(QStringLiteral("Pasta de trabalho: %1").arg(QDir::currentPath()));
    window.show();
    return app.exec();
}

} // namespace zuzaz
