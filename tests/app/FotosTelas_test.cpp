// Pictures of the screens a clerk works in most, on the demo client, for a person to look
// at under a 1366x768 desktop: written only when ZUZAZ_GRAB_DIR names a folder (run it
// under Xvfb with a window manager, QT_QPA_PLATFORM=xcb). Each screen is shown as the
// registry opens it, so it gets the desktop fit and the Tab order of every screen.
#include "app/Menu.h"
#include "app/ShellFixture.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/widgets/ScreenRegistry.h"
#include "statutory/DadosSIGA.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class FotosTelas : public test::ShellFixture {
protected:
    std::unique_ptr<TDados_SIGA> siga;
    QString pasta;

    void SetUp() override
    {
        pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
        if (pasta.isEmpty())
            GTEST_SKIP() << "ZUZAZ_GRAB_DIR not set";
        ShellFixture::SetUp();
        demo();
        siga = std::make_unique<TDados_SIGA>(*dados);
        Dados_SIGA = siga.get();
        registraTelasShell();
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.MesAno = QStringLiteral("122026");
        s.NumTabSalarios = 1;
        s.NumTabParametros = 1;
        s.DataHoje = QDate(2026, 12, 10);
        ClientDataSet &f = *DMDados->CDS_Funcionarios;
        f.close();
        f.setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP= :WEMP"));
        f.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
        f.open();
        f.locate(QStringLiteral("CODIGO"), {2});
    }
    void TearDown() override
    {
        if (pasta.isEmpty())
            return;
        Dados_SIGA = nullptr;
        siga.reset();
        ShellFixture::TearDown();
    }

    void foto(QWidget *w, const QString &nome)
    {
        QCoreApplication::processEvents();
        w->grab().save(QDir(pasta).filePath(nome));
    }

    // Shows the screen, then each page of its first page control in turn.
    void fotografa(const QString &tela, const QString &prefixo, const char *paginas = "PageControl1")
    {
        auto d = createScreen(tela, nullptr);
        ASSERT_NE(d, nullptr) << tela.toStdString();
        if (auto *form = dynamic_cast<QDialog *>(d.get()))
            form->setModal(false);
        d->show();
        QCoreApplication::processEvents();
        // The screen fits the desktop it is shown on.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(d->width(), area.width()) << tela.toStdString();
        EXPECT_LE(d->height(), area.height()) << tela.toStdString();
        auto *abas = d->findChild<QTabWidget *>(QString::fromLatin1(paginas));
        if (!abas) {
            foto(d.get(), prefixo + QStringLiteral(".png"));
        } else {
            for (int i = 0; i < abas->count(); ++i) {
                abas->setCurrentIndex(i);
                prompter->clear();
                foto(d.get(), QStringLiteral("%1-%2.png").arg(prefixo).arg(i, 2, 10, QLatin1Char('0')));
            }
        }
        d->hide();
    }
};

TEST_F(FotosTelas, RegistryScreensAtTheDesktopSize)
{
    fotografa(QStringLiteral("TFR_Funcionarios"), QStringLiteral("funcionarios"));
    fotografa(QStringLiteral("TFR_Empresa"), QStringLiteral("empresa"));
    fotografa(QStringLiteral("TFR_RelZuzaz"), QStringLiteral("relzuzaz"));
    fotografa(QStringLiteral("TFR_Rescisoes"), QStringLiteral("rescisoes"));
}

} // namespace
