#include "support/ScriptedPrompter.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/FbConnection.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuzaz;

namespace {

class Handler : public ::testing::Test {
protected:
    void TearDown() override { setErrorTranslator(nullptr); }
    test::ScopedPrompter prompter;
};

TEST_F(Handler, AnExceptionInAButtonHandlerReachesThePrompter)
{
    QPushButton button(QStringLiteral("Salvar"));
    bool after = false;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        guarded([&] {
            throw DataSetError(QStringLiteral("Campo 'NOME' deve ter um valor."));
            after = true;
        });
    });
    button.click();
    EXPECT_FALSE(after);
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Campo 'NOME' deve ter um valor.")});
}

TEST_F(Handler, EachKindOfErrorIsShownAndAbortIsSilent)
{
    EXPECT_FALSE(guarded([] { throw db::DbError(QStringLiteral("violation of PRIMARY or UNIQUE KEY"), -803, 335544665); }));
    EXPECT_FALSE(guarded([] { throw std::runtime_error("disco cheio"); }));
    EXPECT_FALSE(guarded([] { throw 42; }));
    EXPECT_FALSE(guarded([] { throw Abort(); }));
    EXPECT_TRUE(guarded([] {}));
    EXPECT_EQ(prompter->messages(),
              (QStringList{QStringLiteral("violation of PRIMARY or UNIQUE KEY"), QStringLiteral("disco cheio"),
                           QStringLiteral("Ocorreu um erro inesperado.")}));
}

TEST_F(Handler, TheInstalledTranslatorGivesTheText)
{
    setErrorTranslator([](const std::exception &e) -> QString {
        if (const auto *dbe = dynamic_cast<const db::DbError *>(&e); dbe && dbe->sqlCode() == -803)
            return QStringLiteral("Atenção Já Existe um registro com este código.");
        if (dynamic_cast<const std::logic_error *>(&e))
            throw std::runtime_error("the translator itself failed");
        return QString();  // nothing to say: the exception's own text
    });
    guarded([] { throw db::DbError(QStringLiteral("violation of PRIMARY or UNIQUE KEY"), -803, 335544665); });
    guarded([] { throw std::logic_error("conta"); });
    guarded([] { throw std::runtime_error("outro"); });
    EXPECT_EQ(prompter->messages(),
              (QStringList{QStringLiteral("Atenção Já Existe um registro com este código."), QStringLiteral("conta"),
                           QStringLiteral("outro")}));
}

// A widget whose event handling throws, as a screen's handler may.
class ThrowingWidget : public QWidget {
protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw DataSetError(QStringLiteral("'31/02/2026' não é uma data válida."));
        return QWidget::event(e);
    }
};

TEST_F(Handler, AnExceptionThrownWhileQtDeliversAnEventReachesTheHandler)
{
    // What ZuzazApplication::notify does around Qt's own delivery.
    ThrowingWidget w;
    QEvent e(QEvent::User);
    const bool result = ZuzazApplication::deliverGuarded([&] { return qApp->QApplication::notify(&w, &e); });
    EXPECT_FALSE(result);
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida.")});

    QEvent paint(QEvent::Polish);
    EXPECT_TRUE(ZuzazApplication::deliverGuarded([&] {
        qApp->QApplication::notify(&w, &paint);
        return true;
    }));
    EXPECT_EQ(prompter->messages().size(), 1);
}

} // namespace
