// The payroll report centre is opened by its form name; its print entries reach their
// report forms (a placeholder while a form is not there).
#include "app/Menu.h"
#include "reports/screens/RelZuzaz.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

QAction *acao(QMenu *menu, const QString &texto)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == texto)
            return a;
        if (a->menu())
            if (QAction *dentro = acao(a->menu(), texto))
                return dentro;
    }
    return nullptr;
}

TEST(CentroRelatorios, RegisteredUnderItsFormNameWithThePrintMenu)
{
    ScopedPrompter prompter;
    registraTelasShell();
    ASSERT_TRUE(isScreenRegistered(QStringLiteral("TFR_RelZuzaz")));
    auto tela = createScreen(QStringLiteral("TFR_RelZuzaz"));
    auto *centro = dynamic_cast<TFR_RelZuzaz *>(tela.get());
    ASSERT_NE(centro, nullptr);

    QAction *liquidos = acao(centro->PopupMenu1, QStringLiteral("1.07 - Liquidos Geral Setor"));
    ASSERT_NE(liquidos, nullptr);
    liquidos->trigger();
    QAction *porCodigo = acao(centro->PopupMenu1, QString::fromUtf8("1.99.04 - Resumo anual por setor"));
    ASSERT_NE(porCodigo, nullptr);
    porCodigo->trigger();
    // both forms are built: no placeholder opens (without a month loaded nothing prints)
    EXPECT_TRUE(prompter->modalForms().isEmpty());
    EXPECT_TRUE(prompter->messages().isEmpty());
}

} // namespace
