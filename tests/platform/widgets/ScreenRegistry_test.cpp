#include "support/ScriptedPrompter.h"
#include "platform/ui/Legenda.h"
#include "platform/widgets/QtPrompter.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/widgets/WindowTitleFit.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

TEST(Screens, APlaceholderOpensAndClosesWithModalResultCancel)
{
    test::ScopedPrompter prompter;
    QString caption, text;
    const auto reads = [&](QObject *form) {
        auto *screen = qobject_cast<PlaceholderScreen *>(form);
        EXPECT_NE(screen, nullptr);
        caption = screen->windowTitle();
        text = screen->Label1->text();
        screen->BTFec->click();
        return screen->result();
    };
    prompter->answerModal(reads);
    prompter->answerModal(reads);
    const int result = openScreen(QStringLiteral("TFR_Usuarios"));
    EXPECT_EQ(result, mrCancel);
    // Without a caption the clerk knows, the form name is never shown.
    EXPECT_EQ(caption, QStringLiteral("Tela não disponível"));
    EXPECT_EQ(text, QStringLiteral("Esta tela ainda não está disponível nesta versão."));

    setScreenCaption(QStringLiteral("TFR_Usuarios"), QStringLiteral("&Usuarios"));
    openScreen(QStringLiteral("TFR_Usuarios"));
    EXPECT_EQ(caption, QStringLiteral("Usuarios"));
    EXPECT_EQ(text, QStringLiteral("A tela \u201CUsuarios\u201D ainda não está disponível nesta versão."));
}

TEST(Screens, CaptionsLoseShortcutsNumberingAndDots)
{
    const struct {
        const char *caption, *plain;
    } cases[] = {
        {"&Relatórios", "Relatórios"},
        {"9.01 - Cesta Básica", "Cesta Básica"},
        {"1 - Zuzaz de Pagto Mensal", "Zuzaz de Pagto Mensal"},
        {"Importar...", "Importar"},
        {"Salários && Cargos", "Salários & Cargos"},
        {"G.R.R.F.", "G.R.R.F."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plainCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.plain)) << c.caption;
}

// A caption quoted in a message loses the mark of its shortcut and nothing else.
TEST(Screens, CaptionsQuotedInMessagesLoseOnlyTheirShortcutMark)
{
    const struct {
        const char *caption, *quoted;
    } cases[] = {
        {"&Alterar", "Alterar"},
        {"C&ancelar", "Cancelar"},
        {"Salários && Cargos", "Salários & Cargos"},
        {"&&&Sair", "&Sair"},
        {"Fim&", "Fim"},
        {"9.01 - Importar...", "9.01 - Importar..."},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(semAtalho(QString::fromUtf8(c.caption)), QString::fromUtf8(c.quoted)) << c.caption;
}

TEST(Screens, AButtonOrPageNotBuiltYetSaysSoUnderItsCaption)
{
    test::ScopedPrompter prompter;
    QDialog screen;
    QPushButton foto(QStringLiteral("Anexar &Foto"), &screen);
    wireNotAvailable(&foto);
    QString caption, text;
    prompter->answerModal([&](QObject *form) {
        auto *p = qobject_cast<PlaceholderScreen *>(form);
        EXPECT_NE(p, nullptr);
        caption = p ? p->windowTitle() : QString();
        text = p ? p->Label1->text() : QString();
        return int(mrCancel);
    });
    foto.click();
    EXPECT_EQ(caption, QStringLiteral("Anexar Foto"));
    EXPECT_EQ(text, QStringLiteral("A tela \u201CAnexar Foto\u201D ainda não está disponível nesta versão."));

    QWidget page;
    markPageNotAvailable(&page, QStringLiteral("Outras Informações"));
    auto *label = page.findChild<QLabel *>(QStringLiteral("LabelNaoDisponivel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("\u201COutras Informações\u201D ainda não está disponível nesta versão."));
}

TEST(Screens, ThePlaceholderRunsModallyWithTheQtDialogs)
{
    // The program's own prompter: a real modal loop, closed by its button.
    auto previous = installPrompter(std::make_shared<QtPrompter>());
    int result = -1;
    openScreen(QStringLiteral("TFR_Setores"), nullptr, [](QDialog &screen) {
        QTimer::singleShot(0, &screen, [&screen] { static_cast<PlaceholderScreen &>(screen).BTFec->click(); });
    }, [&](QDialog &, int r) { result = r; });
    installPrompter(previous);
    EXPECT_EQ(result, mrCancel);
}

class FakeScreen : public QDialog {
public:
    explicit FakeScreen(QWidget *parent) : QDialog(parent) { setObjectName(QStringLiteral("TFR_Fake")); }
    QString chosen;
};

TEST(Screens, ARegisteredScreenIsCreatedPreparedReadAndFreed)
{
    test::ScopedPrompter prompter;
    int created = 0;
    QPointer<QDialog> last;
    registerScreen(QStringLiteral("TFR_Fake"), [&](QWidget *parent) {
        ++created;
        auto *s = new FakeScreen(parent);
        last = s;
        return s;
    });
    EXPECT_TRUE(isScreenRegistered(QStringLiteral("tfr_fake")));
    prompter->answerModal([](QObject *form) {
        static_cast<FakeScreen *>(form)->chosen = QStringLiteral("001");
        return int(mrOk);
    });
    QString prepared, read;
    const int result = openScreen(
        QStringLiteral("TFR_Fake"), nullptr, [&](QDialog &s) { prepared = s.objectName(); },
        [&](QDialog &s, int) { read = static_cast<FakeScreen &>(s).chosen; });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(prepared, QStringLiteral("TFR_Fake"));
    EXPECT_EQ(read, QStringLiteral("001"));
    EXPECT_TRUE(last.isNull());  // freed after it closed
    EXPECT_EQ(prompter->modalForms(), QStringList{QStringLiteral("TFR_Fake")});

    unregisterScreen(QStringLiteral("TFR_Fake"));
    EXPECT_NE(dynamic_cast<PlaceholderScreen *>(createScreen(QStringLiteral("TFR_Fake")).get()), nullptr);
}

// A screen reaches what another library owns by name, with named arguments; a name
// nobody registered does nothing, and a registration does not replace a stand-in.
TEST(Screens, ActionsRunByNameWithTheirArgumentsAndAnswer)
{
    const QString nome = QStringLiteral("TFR_PrintTeste");
    EXPECT_FALSE(runAction(nome).isValid());

    QWidget chamador;
    QWidget *recebido = nullptr;
    QVariantMap argumentos;
    registerAction(nome, [&](QWidget *caller, const QVariantMap &args) -> QVariant {
        recebido = caller;
        argumentos = args;
        return QStringLiteral("feito");
    });
    EXPECT_TRUE(isActionRegistered(QStringLiteral("tfr_printteste")));
    EXPECT_EQ(runAction(nome, &chamador, {{QStringLiteral("ano"), 2024}}), QVariant(QStringLiteral("feito")));
    EXPECT_EQ(recebido, &chamador);
    EXPECT_EQ(argumentos.value(QStringLiteral("ano")).toInt(), 2024);

    registerActionOnce(nome, [](QWidget *, const QVariantMap &) -> QVariant { return QStringLiteral("outro"); });
    EXPECT_EQ(runAction(nome), QVariant(QStringLiteral("feito")));

    unregisterAction(nome);
    EXPECT_FALSE(isActionRegistered(nome));
    EXPECT_FALSE(runAction(nome).isValid());
}

TEST(Screens, RegisteringOnceKeepsTheScreenAlreadyThere)
{
    const QString nome = QStringLiteral("TFR_TelaTeste");
    registerScreen(nome, [](QWidget *p) -> QDialog * {
        auto *d = new QDialog(p);
        d->setObjectName(QStringLiteral("Primeira"));
        return d;
    });
    registerScreenOnce(nome, [](QWidget *p) -> QDialog * { return new QDialog(p); });
    EXPECT_EQ(createScreen(nome)->objectName(), QStringLiteral("Primeira"));
    unregisterScreen(nome);
    registerScreenOnce(nome, [](QWidget *p) -> QDialog * { return new QDialog(p); });
    EXPECT_TRUE(isScreenRegistered(nome));
    unregisterScreen(nome);
}

} // namespace

namespace {

TEST(Screens, AScreenTallerThanTheDesktopScrollsInsteadOfBeingCut)
{
    QDialog screen;
    auto *layout = new QVBoxLayout(&screen);
    auto *alto = new QLabel(QStringLiteral("Ficha"), &screen);
    alto->setMinimumSize(400, 3000);
    auto *ok = new QPushButton(QStringLiteral("OK"), &screen);
    layout->addWidget(alto, 1);
    layout->addWidget(ok);
    screen.show();
    QCoreApplication::processEvents();
    fitToDesktop(&screen);
    const QRect area = screen.screen()->availableGeometry();
    EXPECT_LE(screen.height(), area.height());
    EXPECT_LE(screen.width(), area.width());
    auto *scroll = screen.findChild<QScrollArea *>(QStringLiteral("AreaRolavel"));
    ASSERT_NE(scroll, nullptr);
    // Everything is still there, inside the scrolling area.
    EXPECT_TRUE(scroll->widget()->isAncestorOf(alto));
    EXPECT_TRUE(scroll->widget()->isAncestorOf(ok));

    // A screen that fits is left as it is.
    QDialog pequena;
    auto *l = new QVBoxLayout(&pequena);
    l->addWidget(new QLabel(QStringLiteral("Nome"), &pequena));
    pequena.show();
    QCoreApplication::processEvents();
    const QSize antes = pequena.size();
    fitToDesktop(&pequena);
    EXPECT_EQ(pequena.size(), antes);
    EXPECT_EQ(pequena.findChild<QScrollArea *>(), nullptr);
}

// A small dialog with a long title is widened until its title shows whole; one already wide
// enough keeps its size, and none grows past the desktop.
TEST(Screens, ASmallDialogIsAsWideAsItsTitle)
{
    QDialog pequena;
    pequena.setWindowTitle(QStringLiteral("TOLV - Lançamento Extras e Adcionais (Individual)"));
    (new QVBoxLayout(&pequena))->addWidget(new QLabel(QStringLiteral("Nome"), &pequena));
    pequena.adjustSize();
    QFont negrito = pequena.font();
    negrito.setBold(true);
    const int titulo = QFontMetrics(negrito).horizontalAdvance(pequena.windowTitle());
    ASSERT_LT(pequena.width(), titulo);
    fitTitle(&pequena);
    EXPECT_GE(pequena.width(), titulo + 100);

    QDialog larga;
    larga.setWindowTitle(QStringLiteral("Férias"));
    larga.resize(700, 300);
    fitTitle(&larga);
    EXPECT_EQ(larga.size(), QSize(700, 300));

    QDialog enorme;
    enorme.setWindowTitle(QString(400, QLatin1Char('W')));
    fitTitle(&enorme);
    EXPECT_LE(enorme.width(), enorme.screen()->availableGeometry().width());
}

} // namespace
