#include "RegistroFixture.h"
#include "employees/screens/FuncRelatorios.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QMenu>
#include <QPushButton>

namespace zuzaz::test {
namespace {

// The record's printouts: each entry runs its form by name, with the employee list reduced
// to the current employee for the forms of one employee, and gives the list back after.
class Impressao : public RegistroFixture {
protected:
    void SetUp() override
    {
        RegistroFixture::SetUp();
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 15));
        abreRegistro(2);
        m = tela->Impressao;
        ASSERT_NE(m, nullptr);
        for (const QString &nome : MenusImpressao::formularios())
            registerAction(nome, [this, nome](QWidget *, const QVariantMap &args) {
                chamados << nome;
                linhasNaLista << func().recordCount();
                matfun << args.value(QStringLiteral("MATFUN")).toInt();
                return QVariant(true);
            });
    }
    void TearDown() override
    {
        for (const QString &nome : MenusImpressao::formularios())
            unregisterAction(nome);
        RegistroFixture::TearDown();
    }
    MenusImpressao *m = nullptr;
    QStringList chamados;
    QList<int> linhasNaLista, matfun;
};

TEST_F(Impressao, EachEntryRunsItsFormOnTheEmployee)
{
    const int total = func().recordCount();
    ASSERT_GT(total, 1);
    ASSERT_EQ(m->MenuRelatorios->actions().size(), 8);
    ASSERT_EQ(m->MenuDependentes->actions().size(), 2);
    for (QAction *a : m->MenuRelatorios->actions())
        a->trigger();
    for (QAction *a : m->MenuDependentes->actions())
        a->trigger();
    EXPECT_EQ(chamados, MenusImpressao::formularios()) << "1.1 prints nothing; the others in menu order";
    // The forms of one employee see the list reduced to him.
    EXPECT_EQ(linhasNaLista.value(0), 1);  // vale-transporte
    EXPECT_EQ(linhasNaLista.value(1), 1);  // ficha cadastral
    EXPECT_EQ(linhasNaLista.value(4), 1);  // ficha funcional
    EXPECT_EQ(linhasNaLista.value(5), 1);  // CTPS
    EXPECT_EQ(linhasNaLista.value(2), total);
    EXPECT_EQ(matfun.value(0), 2);
    EXPECT_EQ(func().recordCount(), total) << "the list is given back";
    EXPECT_EQ(func().fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    EXPECT_FALSE(m->BTImprimirDep->parentWidget() == nullptr) << "placed in the dependants' totals";
}

TEST_F(Impressao, FormNotBuiltSaysSo)
{
    unregisterAction(QStringLiteral("TFR_PrintFichaSF"));
    m->FichaSalarioFamilia();
    EXPECT_TRUE(chamados.isEmpty());
    EXPECT_EQ(prompter->modalForms().size(), 1) << "the placeholder tells the clerk";
}

} // namespace
} // namespace zuzaz::test
