/*
 * Drives the salary-period screen through its register commands and checks the list on screen, the
 * prompter's messages and the rows in TAB_SALARIOS. SetUp stores periods for employees 1 and 2 and
 * opens the screen for employee 1; funcionario() reopens it for someone else. New periods go
 * through novo(), which runs Novo, fills the fields and runs Salvar, so the screen's own test
 * decides whether the row is stored.
 */
#include "app/Menu.h"
#include "app/ShellFixture.h"
#include "employees/screens/TabSal.h"
#include "support/SegundaEmpresa.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class TabSal : public test::ShellFixture {
protected:
    // Built on pointers to calc's data sets, so it must go before the base fixture's data does;
    // TearDown resets it first.
    std::unique_ptr<TFR_TabSal> tela;

    void SetUp() override
    {
        ShellFixture::SetUp();
        demo();
        sessao().CodEmpresa = 1;
        periodo(1, QDate(2026, 1, 1), QDate(2026, 12, 31), "3000");
        periodo(1, QDate(2025, 1, 1), QDate(2025, 12, 31), "2800");
        // Employee 2's row shows up a list that ignores the employee: employee 1 would then have
        // three periods instead of two.
        periodo(2, QDate(2026, 3, 1), QDate(2026, 3, 31), "9000");
        funcionario(1);
    }
    void TearDown() override
    {
        tela.reset();
        ShellFixture::TearDown();
    }
    // Writes the row directly, past the screen and its overlap test. The parse result is
    // dereferenced unchecked, so valor must be a well-formed amount.
    void periodo(int matFun, QDate ini, QDate fim, const char *valor)
    {
        exec(QStringLiteral("INSERT INTO TAB_SALARIOS (MATFUN, DATA_INI, DATA_FIM, MOTIVO, VALOR) VALUES (?, ?, ?, 'X', ?)"),
             {matFun, ini, fim, QVariant::fromValue(*Currency::parse(QString::fromLatin1(valor)))});
    }
    // Makes the given employee the current row and opens a new screen on him. The constructor
    // receives only the two period data sets, so the employee comes from the row located here.
    void funcionario(int codigo)
    {
        ClientDataSet &f = *dados->CDS_Funcionarios;
        // Closed before WEMP is set, so that the reopened query runs for company 1.
        f.close();
        f.paramByName(QStringLiteral("WEMP")).setValue(1);
        f.open();
        // A failed ASSERT leaves only this helper: the calling test goes on with the screen it
        // had, or with none.
        ASSERT_TRUE(f.locate(QStringLiteral("CODIGO"), {codigo}));
        tela = std::make_unique<TFR_TabSal>(calc->TabSal_CDS, calc->TabSal1_CDS);
        tela->FormShow();
    }
    ClientDataSet &lista() { return *calc->TabSal_CDS; }
    // Fetched anew on each call, because funcionario() replaces the screen and a kept reference
    // would point into the old one.
    CadastroPadrao &cad() { return tela->Barra->cadastro(); }
    // False means that either Novo or Salvar was refused. After a refused Salvar the data set is
    // still in Insert, and the caller has to run Cancelar before going on.
    bool novo(QDate ini, QDate fim)
    {
        if (!cad().run(CadastroPadrao::Novo))
            return false;
        lista().fieldByName(QStringLiteral("DATA_INI")).setAsDate(ini);
        lista().fieldByName(QStringLiteral("DATA_FIM")).setAsDate(fim);
        lista().fieldByName(QStringLiteral("VALOR")).setAsCurrency(Currency::fromInt(3100));
        return cad().run(CadastroPadrao::Salvar);
    }
    // Counts by MATFUN alone, so rows of the same code in another company are counted too.
    int periodos(int matFun) { return scalar(QStringLiteral("select count(*) from TAB_SALARIOS where MATFUN = ?"), {matFun}).toInt(); }
};

TEST_F(TabSal, ListsTheEmployeesPeriodsNewestFirst)
{
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("TOLV - Tabela de Salários (Modelo II)"));
    EXPECT_EQ(tela->LBNome->text(), QStringLiteral("MARIA DAS DORES OLIVEIRA"));
    ASSERT_EQ(lista().recordCount(), 2);
    EXPECT_EQ(lista().fieldByName(QStringLiteral("DATA_INI")).asDate(), QDate(2026, 1, 1));
    EXPECT_TRUE(tela->Fecha->isVisibleTo(tela.get()));
    funcionario(3);  // no periods
    EXPECT_TRUE(lista().isEmpty());
    registraTelasShell();
    EXPECT_TRUE(isScreenRegistered(QStringLiteral("TFR_TabSal")));
}

TEST_F(TabSal, ANewPeriodInsideAStoredOneIsRefusedAPartialOverlapIsNot)
{
    // March 2026 lies wholly inside the stored period of 1 January to 31 December 2026.
    EXPECT_FALSE(novo(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_EQ(prompter->messages(), QStringList{TextoPeriodoSalarioExiste});
    EXPECT_EQ(lista().state(), DataSetState::Insert);
    EXPECT_FALSE(tela->Fecha->isVisibleTo(tela.get()));
    cad().run(CadastroPadrao::Cancelar);
    EXPECT_EQ(periodos(1), 2);

    prompter->clear();
    // Shares December 2026 with the stored period but runs a month past its end, so it is not
    // contained in it and is accepted.
    EXPECT_TRUE(novo(QDate(2026, 12, 1), QDate(2027, 1, 31)));
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(periodos(1), 3);
    EXPECT_EQ(lista().recordCount(), 3);
    // novo() never fills MATFUN; the stored 1 shows that the screen supplied it.
    EXPECT_EQ(scalar(QStringLiteral("select MATFUN from TAB_SALARIOS where DATA_INI = '2026-12-01'")).toInt(), 1);

    // Another employee's period is not his.
    funcionario(3);
    // These days fall inside periods of both employee 1 and employee 2, so a test that forgot the
    // employee would refuse them.
    EXPECT_TRUE(novo(QDate(2026, 3, 10), QDate(2026, 3, 20)));
    EXPECT_EQ(periodos(3), 1);
}

// Employee 1 of another company has his own salary periods: company 1's employee 1
// neither lists them, nor is refused a period for them, nor is paid by them.
TEST_F(TabSal, AnotherCompanysPeriodsOfTheSameCodeAreNotHis)
{
    test::criaSegundaEmpresa(dados->TOLV.connection(), 2, {1});
    exec(QStringLiteral("INSERT INTO TAB_SALARIOS (MATFUN, EMPRESA, DATA_INI, DATA_FIM, MOTIVO, VALOR) "
                        "VALUES (1, 2, '2027-01-01', '2027-12-31', 'X', 9999)"));
    funcionario(1);
    EXPECT_EQ(lista().recordCount(), 2);
    // March 2027 lies inside company 2's period for 2027 and would be refused if the test compared
    // MATFUN alone.
    EXPECT_TRUE(novo(QDate(2027, 3, 1), QDate(2027, 3, 31)));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select EMPRESA from TAB_SALARIOS where MATFUN = 1 and DATA_INI = '2027-03-01'"))
                  .toInt(),
              1);
    // MesAno is month then year. Only company 2's 9999 covers June 2027, so a zero salary proves
    // that it was not picked up; March 2027 then finds the 3100 stored by novo().
    sessao().MesAno = QStringLiteral("062027");
    EXPECT_EQ(calc->SalarioNoMes(1), Currency()) << "no period of his own in June 2027";
    sessao().MesAno = QStringLiteral("032027");
    EXPECT_EQ(calc->SalarioNoMes(1), Currency::fromInt(3100));
}

TEST_F(TabSal, ChangingAStoredPeriodSkipsTheTestEvenAfterACancelledNewOne)
{
    // An insert begun and cancelled must not leave the overlap test switched on for the next save.
    // If it did, the 2026 period would be found inside itself and the change refused.
    ASSERT_TRUE(cad().run(CadastroPadrao::Novo));
    cad().run(CadastroPadrao::Cancelar);
    ASSERT_TRUE(lista().locate(QStringLiteral("DATA_INI"), {QDate(2026, 1, 1)}));
    ASSERT_TRUE(cad().run(CadastroPadrao::Alterar));
    lista().fieldByName(QStringLiteral("VALOR")).setAsCurrency(Currency::fromInt(3200));
    EXPECT_TRUE(cad().run(CadastroPadrao::Salvar));
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select VALOR from TAB_SALARIOS where MATFUN = 1 and DATA_INI = '2026-01-01'"))
                  .value<Currency>(),
              Currency::fromInt(3200));

    // The answer is queued before Excluir asks for it. Of the two periods from SetUp one is left.
    prompter->answerConfirm(true);
    EXPECT_TRUE(cad().run(CadastroPadrao::Excluir));
    EXPECT_EQ(periodos(1), 1);
}

} // namespace
