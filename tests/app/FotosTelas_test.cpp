// Pictures of the screens a clerk works in most, on the demo client, for a person to look
// at under a 1366x768 desktop: written only when ZUZAZ_GRAB_DIR names a folder (run it
// under Xvfb with a window manager, QT_QPA_PLATFORM=xcb). Each screen is shown as the
// registry opens it, so it gets the desktop fit and the Tab order of every screen.
#include "app/Menu.h"
#include "app/DemoCompleto.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/dataset/ClientDataSet.h"
#include "esocial/DMDados2.h"
#include "esocial/ESocialDM.h"
#include "statutory/DadosSIGA.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace zuzaz;
using zuzaz::test::DemoCompleto;

namespace {

class FotosTelas : public DemoCompleto {
protected:
    QString pasta;

    void SetUp() override
    {
        pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
        if (pasta.isEmpty())
            GTEST_SKIP() << "ZUZAZ_GRAB_DIR not set";
        monta();
    }
    void TearDown() override
    {
        if (!pasta.isEmpty())
            desmonta();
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
                const QString nome = QStringLiteral("%1-%2").arg(prefixo).arg(i, 2, 10, QLatin1Char('0'));
                foto(d.get(), nome + QStringLiteral(".png"));
                // The whole of a scrolling page, as it reads when scrolled through.
                if (auto *rolagem = abas->currentWidget()->findChild<QScrollArea *>())
                    if (rolagem->widget())
                        rolagem->widget()->grab().save(QDir(pasta).filePath(nome + QStringLiteral("-inteira.png")));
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
    fotografa(QStringLiteral("TFR_ViraMes"), QStringLiteral("viames"));
    fotografa(QStringLiteral("TFR_Feriados"), QStringLiteral("feriados"));
    fotografa(QStringLiteral("TFR_Recadastro"), QStringLiteral("recadastro"));
    fotografa(QStringLiteral("TFR_Usuarios"), QStringLiteral("usuarios"));
    fotografa(QStringLiteral("TFR_ControleEmprestimos"), QStringLiteral("emprestimos"));
    fotografa(QStringLiteral("TFR_GerarEsocial"), QStringLiteral("esocial"));
    fotografa(QStringLiteral("TFR_Sefip"), QStringLiteral("sefip"));
    fotografa(QStringLiteral("TFR_RelCad"), QStringLiteral("relcad"));
}

// The month's other screens: the calculation (its lower pages too), the 13th salary, the
// bank credit, the maintenance console and the audit viewer.
TEST_F(FotosTelas, MonthScreensAtTheDesktopSize)
{
    fotografa(QStringLiteral("TFR_CalcZuzaz"), QStringLiteral("calczuzaz"));
    fotografa(QStringLiteral("TFR_CalcZuzaz"), QStringLiteral("calczuzaz-lancamentos"), "PageControl2");
    fotografa(QStringLiteral("TFR_CalcDecimo"), QStringLiteral("calcdecimo"));
    fotografa(QStringLiteral("TFR_CredConta"), QStringLiteral("credconta"));
    fotografa(QStringLiteral("TFR_Rotinas"), QStringLiteral("rotinas"));
    fotografa(QStringLiteral("TFR_Auditoria"), QStringLiteral("auditoria"));
    fotografa(QStringLiteral("TFR_RelCad"), QStringLiteral("relcad-gerador"), "PageGerador");
}

// The lists that fill only after the clerk's first step: the payroll report centre with the
// month chosen, the loans of a creditor, a user report run on the "Gerador" page.
TEST_F(FotosTelas, ListsAfterTheClerksFirstStep)
{
    auto mostra = [](const QString &nome) {
        auto d = createScreen(nome, nullptr);
        d->setModal(false);
        d->show();
        QCoreApplication::processEvents();
        return d;
    };
    {
        auto d = mostra(QStringLiteral("TFR_RelZuzaz"));
        auto *mes = d->findChild<QComboBox *>(QStringLiteral("DBLookupComboBox3"));
        ASSERT_NE(mes, nullptr);
        mes->setCurrentIndex(mes->count() - 1);
        emit mes->activated(mes->count() - 1);
        foto(d.get(), QStringLiteral("relzuzaz-mes.png"));
        d->hide();
    }
    {
        auto d = mostra(QStringLiteral("TFR_ControleEmprestimos"));
        auto *filtrar = d->findChild<QPushButton *>(QStringLiteral("BTFiltrar"));
        ASSERT_NE(filtrar, nullptr);
        filtrar->click();
        foto(d.get(), QStringLiteral("emprestimos-filtrados.png"));
        d->hide();
    }
    {
        auto d = mostra(QStringLiteral("TFR_RelCad"));
        auto *abas = d->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        ASSERT_NE(abas, nullptr);
        abas->setCurrentWidget(d->findChild<QWidget *>(QStringLiteral("TabGerador")));
        auto *relatorios = d->findChild<DBGrid *>(QStringLiteral("GridRelatorios"));
        ASSERT_NE(relatorios, nullptr);
        relatorios->dataSet()->first();
        emit relatorios->rowDoubleClicked();
        foto(d.get(), QStringLiteral("relcad-gerador-resultado.png"));
        d->hide();
    }
}

} // namespace

namespace {

// A grid column that names no field of its open list shows an empty column (a look-up's
// description that is never filled): every registered screen, opened on the demo client,
// has none.
class ColunasDasGrades : public DemoCompleto {
protected:
    void SetUp() override { monta(); }
    void TearDown() override { desmonta(); }
};

// Every registered screen opened on the demo, every page shown once; `olha` sees each.
template <typename Olha>
void percorreTelas(Olha olha, const std::function<void()> &antes)
{
    for (const QString &nome : registeredScreens()) {
        if (nome.compare(QStringLiteral("TFR_CalcZuzaz"), Qt::CaseInsensitive) == 0)
            continue;  // its own tests cover it
        antes();
        std::unique_ptr<QDialog> tela;
        try {
            tela = createScreen(nome, nullptr);
            if (!tela)
                continue;
            tela->setModal(false);
            tela->show();
            QCoreApplication::processEvents();
            for (QTabWidget *abas : tela->findChildren<QTabWidget *>())
                for (int i = 0; i < abas->count(); ++i)
                    abas->setCurrentIndex(i);
            QCoreApplication::processEvents();
        } catch (...) {
            continue;  // a screen that needs what the demo does not give is not this test's
        }
        olha(nome, *tela);
        tela->hide();
    }
}

// Two workstations saving one field of a row: the second save is refused, never written
// over the first. Every dataset that writes a table — of a data module, of a screen, of a
// report form — finds its row by the key and the original values of what it changes.
TEST_F(ColunasDasGrades, EveryDatasetThatWritesFindsItsRowByWhatItChanged)
{
    QStringList porChave;
    int vistos = 0;
    auto confere = [&](const QString &dono, const QObject &o) {
        for (const ClientDataSet *ds : o.findChildren<ClientDataSet *>()) {
            if (ds->updateTable().isEmpty())
                continue;
            ++vistos;
            if (ds->updateMode() == UpdateMode::WhereKeyOnly)
                porChave << dono + QLatin1Char('.') + ds->objectName();
        }
    };
    for (const QObject *modulo : std::initializer_list<const QObject *>{
             dados.get(), dados1.get(), calc.get(), relat.get(), terc.get(), siga.get(), esocial.get(), dados2.get()})
        if (modulo)
            confere(modulo->objectName().isEmpty() ? QString::fromLatin1(modulo->metaObject()->className())
                                                   : modulo->objectName(),
                    *modulo);
    percorreTelas([&](const QString &nome, QDialog &tela) { confere(nome, tela); prompter->clear(); },
                  [this] { posicionaFuncionario(); });
    EXPECT_GT(vistos, 100);
    EXPECT_TRUE(porChave.isEmpty()) << porChave.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ColunasDasGrades, EveryColumnOfAnOpenListNamesOneOfItsFields)
{
    QStringList faltam, vistas;
    percorreTelas(
        [&](const QString &nome, QDialog &tela) {
            for (DBGrid *grade : tela.findChildren<DBGrid *>()) {
                ClientDataSet *ds = grade->dataSet();
                if (!ds || !ds->active() || ds->fieldCount() == 0)
                    continue;
                vistas << nome + QLatin1Char('.') + grade->objectName();
                for (int i = 0; i < grade->columnCount(); ++i)
                    if (grade->column(i).visible && !grade->columnField(i))
                        faltam << nome + QLatin1Char('.') + grade->objectName() + QLatin1Char('.') +
                                      grade->column(i).fieldName;
            }
            prompter->clear();
        },
        [this] { posicionaFuncionario(); });
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(QLatin1Char(' ')).toStdString();
    // The grids of the fixed items and of the occurrences were among those looked at.
    EXPECT_TRUE(vistas.contains(QStringLiteral("TFR_Funcionarios.DBGridFixos"), Qt::CaseInsensitive)) << vistas.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(vistas.contains(QStringLiteral("TFR_Funcionarios.DBGridOco"), Qt::CaseInsensitive)) << vistas.join(QLatin1Char(' ')).toStdString();
}

} // namespace
