/*
 * Drives the filters beside the employee list and compares the rows left in func() with counts
 * taken from FUNCIONARIOS by SQL. Choosing an item of a radio group filters the list at once, and
 * the choices add up: a unit narrows the situation already chosen, and a search narrows both. Each
 * step therefore starts from what the one before left, and their order matters.
 */
#include "RegistroFixture.h"
#include "employees/screens/FuncFiltros.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace zuzaz::test {
namespace {

// The list's filters on the record, over the demo company: each choice lists what the
// database holds for it and the count under the list follows.
class Filtros : public RegistroFixture {
protected:
    void SetUp() override
    {
        RegistroFixture::SetUp();
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 15));
        abreRegistro(1);
        f = tela->Filtros;
        ASSERT_NE(f, nullptr);
    }
    // The condition is pasted into the SQL as it stands, after the company's, so it must be a
    // complete condition written as a literal.
    int conta(const char *onde)
    {
        return scalar(QStringLiteral("select count(*) from FUNCIONARIOS where EMP = 1 and ") + QString::fromLatin1(onde))
            .toInt();
    }
    // What the work-unit look-up answers: the secretariat given, or a cancel.
    void unidadeEscolhida(const QString &codigo)
    {
        // Queued before the choice that opens the look-up. Returning 1 accepts the row the cursor
        // was left on, 2 cancels. The code is captured by value because the lambda runs after this
        // method has returned.
        prompter->answerModal([codigo](QObject *) {
            if (codigo.isEmpty())
                return 2;
            DMDados->CDS_Secretarias->locate(QStringLiteral("CODIGO"), {codigo});
            return 1;
        });
    }
    FiltrosLista *f = nullptr;
};

TEST_F(Filtros, SituationUnitAndSearchLists)
{
    // Takes two employees out of CODAFT 0 before the active ones are counted, so choices 2 and 3
    // have one row each to list.
    exec(QStringLiteral("update FUNCIONARIOS set CODAFT = 5 where CODIGO = 2 and EMP = 1"));
    exec(QStringLiteral("update FUNCIONARIOS set CODAFT = 102 where CODIGO = 3 and EMP = 1"));
    const int ativos = conta("CODAFT = 0");
    f->RGFiltro->setItemIndex(1);
    EXPECT_EQ(func().recordCount(), ativos);
    // The count is padded with zeros to five digits: 7 would read "00007 Funcionários".
    EXPECT_EQ(tela->LBContagem->text(), QStringLiteral("%1 Funcionários").arg(ativos, 5, 10, QLatin1Char('0')));
    f->RGFiltro->setItemIndex(2);
    EXPECT_EQ(func().recordCount(), 1);
    f->RGFiltro->setItemIndex(3);
    EXPECT_EQ(func().recordCount(), 1);

    // The unit is the first three characters of SETOR, taken from an active employee so that unit
    // and situation together cannot list nothing.
    const QString unidade =
        scalar(QStringLiteral("select first 1 substring(SETOR from 1 for 3) from FUNCIONARIOS where EMP = 1 and CODAFT = 0"))
            .toString();
    unidadeEscolhida(unidade);
    f->RGFiltro->setItemIndex(1);
    f->RGLocalTrab->setItemIndex(1);
    EXPECT_EQ(f->unidade(), unidade);
    EXPECT_EQ(func().recordCount(),
              scalar(QStringLiteral("select count(*) from FUNCIONARIOS where EMP = 1 and CODAFT = 0 and SETOR starting with ?"),
                     {unidade})
                  .toInt());
    unidadeEscolhida(QString());
    f->RGLocalTrab->setItemIndex(0);
    EXPECT_EQ(func().recordCount(), ativos) << "back to every unit, still the active ones";
    f->RGLocalTrab->setItemIndex(1);
    EXPECT_EQ(f->RGLocalTrab->itemIndex(), 0) << "a cancelled choice keeps the list as it was";
    EXPECT_EQ(func().recordCount(), ativos);

    f->RGPesquisa->setItemIndex(0);
    f->EdPesquisa->setText(QStringLiteral("maria"));
    // The handler is called directly, so the result does not depend on which signal of the edit it
    // is wired to.
    f->EdPesquisaChange();
    ASSERT_EQ(func().recordCount(), 1);
    EXPECT_EQ(func().fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);

    const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA");
    if (!pasta.isEmpty()) {
        f->EdPesquisa->clear();
        f->EdPesquisaChange();
        tela->resize(1366, 768);
        tela->show();
        tela->PageControl1->setCurrentWidget(tela->IDENT);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        tela->grab().save(QDir(pasta).filePath(QStringLiteral("identificacao-filtros.png")));
    }
}

} // namespace
} // namespace zuzaz::test
