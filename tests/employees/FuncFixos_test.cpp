/*
 * Exercises adding, altering and deleting an employee's fixed pay items through the page's
 * cadastro(), whose run() tells whether the operation went through. Answers to look-ups and
 * questions are queued in the prompter before the operation that asks for them, and refusals are
 * read from its messages. The data set's state shows what became of the item: Browse when it was
 * refused or dropped, Insert while it still waits for a correction. What was really stored is read
 * from RDEFIXAS by SQL.
 */
#include "RegistroFixture.h"
#include "support/SegundaEmpresa.h"
#include "employees/screens/FuncFixos.h"
#include "employees/screens/Funcionarios.h"
#include "employees/RegrasFixos.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBGrid.h"
#include "statutory/DadosSIGA.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// The employee record on the demo company with its fixed pay items' page.
class Fixos : public test::RegistroFixture {
protected:
    PaginaFixos *pag = nullptr;

    void SetUp() override
    {
        ShellFixture::SetUp();
        // The working day is in June while the processing month is December, so a start date taken
        // from the wrong one would show. The DATINI checks below rest on this day.
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 6, 15));
    }

    // The record on the employee's "Rem_Desc Fixos ".
    void abre(int codigo)
    {
        abreRegistro(codigo);
        // A failed ASSERT inside abreRegistro returns from that function only, so without this
        // check the lines below would go on with a record that did not open.
        if (HasFatalFailure())
            return;
        pag = tela->Fixos;
        ASSERT_NE(pag, nullptr);
        tela->PageControl1->setCurrentWidget(tela->FIXOS);
        ASSERT_TRUE(fix().active());
    }
    ClientDataSet &fix() { return *DMDados->CDS_RdeFix; }
    Field &campo(const char *nome) { return fix().fieldByName(QString::fromLatin1(nome)); }
    // The pay-item look-up answers with this item.
    void escolhe(const char *codigo)
    {
        const QString c = QString::fromLatin1(codigo);
        // The code is copied into the lambda, which runs later, when the look-up opens. Returning
        // 1 accepts the row located in CDS_TabRde.
        prompter->answerModal([c](QObject *) {
            DMDados->CDS_TabRde->locate(QStringLiteral("CODIGO"), {c});
            return 1;
        });
    }
    void formula(int codigo, const char *codRde, int dependQtd = 1)
    {
        exec(QStringLiteral("insert into FORMULAS (CODIGO, CODRDE, DEPEND_QTD) values (?, ?, ?)"),
             {codigo, QString::fromLatin1(codRde), dependQtd});
    }
    // Counts by employee code in whatever company, so it suits only tests where no other company
    // has items under that code.
    int fixosNoBanco(int matfun)
    {
        return dados->TOLV.connection()
            .execute(QStringLiteral("select count(*) from RDEFIXAS where MATFUN = ?"), {matfun})
            .rows[0][0]
            .toInt();
    }
};

TEST_F(Fixos, ThePageListsTheEmployeesFixedItems)
{
    abre(2);
    QStringList titulos;
    for (int i = 0; i < pag->DBGridFixos->columnCount(); ++i)
        titulos << pag->DBGridFixos->columnTitle(i);
    EXPECT_EQ(titulos, QStringList({S("Cód"), S("Descrição Remuneração/Desconto"), S("Tipo"), S("Incide"),
                                    S("Valor/Perc"), S("Desc"), S("Total"), S("Dt. Inicio")}));
    // Demo employee 2 has this single item. The tests that alter and delete an item rely on it
    // too.
    ASSERT_EQ(fix().recordCount(), 1);
    EXPECT_EQ(campo("CODRDE").asString(), QStringLiteral("104"));
    EXPECT_EQ(pag->BTNovoFix->text(), S("&Novo"));
    // While browsing, New is offered and Save is hidden; starting a new item brings Save out.
    EXPECT_TRUE(visivel(pag->BTNovoFix));
    EXPECT_FALSE(visivel(pag->BTSalvarFix));
}

TEST_F(Fixos, NewRefusesAutomaticAndRepeatedItems)
{
    // Written before the record opens, so 512 is already fixed when New is asked for it. Item 101
    // is refused for another reason: it is automatic and can never be fixed.
    exec(QStringLiteral("insert into RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, VALOR, OCORRE) "
                        "values (5, 1, '512', 'V', 10, 10, 999)"));
    abre(5);
    const struct {
        const char *codigo;
        QString mensagem;
    } casos[] = {
        {"101", S("Este Código - 101 - SALÁRIO BASE Não Pode ser lançado como fixo")},
        {"103", TextoFixoJaLancadoFuncionario},
        {"512", TextoFixoJaLancadoFuncionario},
    };
    for (const auto &c : casos) {
        // Messages pile up and the whole list is compared, so those of the previous case are
        // cleared first.
        prompter->clear();
        escolhe(c.codigo);
        EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Novo)) << c.codigo;
        EXPECT_EQ(prompter->messages(), QStringList({c.mensagem})) << c.codigo;
        // A refusal must not leave a half-made item open in the data set.
        EXPECT_EQ(fix().state(), DataSetState::Browse) << c.codigo;
    }
    prompter->answerModal([](QObject *) { return 2; });
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Novo)) << "look-up cancelled";
}

// Employee 5 of another company has item 512 fixed: company 1's employee 5 is another
// person, and may have it fixed too.
TEST_F(Fixos, AnotherCompanysFixedItemOfTheSameCodeIsNoRefusal)
{
    test::criaSegundaEmpresa(dados->TOLV.connection(), 2, {5});
    // Same employee code and same item, differing only in EMPRESA: the check for repeated items
    // has to compare the company as well.
    exec(QStringLiteral("insert into RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, VALOR, OCORRE) "
                        "values (5, 2, '512', 'V', 10, 10, 999)"));
    abre(5);
    escolhe("512");
    EXPECT_TRUE(pag->cadastro().run(CadastroPadrao::Novo));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(campo("CODRDE").asString(), QStringLiteral("512"));
    pag->cadastro().run(CadastroPadrao::Cancelar);
}

TEST_F(Fixos, NewTakesTheItemAndItsFormulaBase)
{
    // One formula for 512, two for 530 and none for 551. With exactly one the base is settled:
    // INCIDE becomes D and the type box stays hidden. With two or none the user has to choose, so
    // the box appears.
    formula(1, "512");
    formula(2, "530");
    formula(3, "530");
    abre(5);
    escolhe("512");
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Novo));
    EXPECT_EQ(campo("CODRDE").asString(), QStringLiteral("512"));
    EXPECT_EQ(campo("EMPRESA").asInteger(), 1);
    EXPECT_EQ(campo("INCIDE").asString(), QStringLiteral("D")) << "one formula";
    EXPECT_FALSE(visivel(pag->GBTipo));
    EXPECT_TRUE(visivel(pag->BTSalvarFix));
    // Cancelling closes the open insert, so the next New starts from browsing.
    pag->cadastro().run(CadastroPadrao::Cancelar);

    for (const char *codigo : {"530", "551"}) {
        escolhe(codigo);
        ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Novo)) << codigo;
        EXPECT_TRUE(visivel(pag->GBTipo)) << codigo << ": two formulas or none ask for the type";
        EXPECT_NE(campo("INCIDE").asString(), QStringLiteral("D")) << codigo;
        pag->cadastro().run(CadastroPadrao::Cancelar);
    }
}

TEST_F(Fixos, SavingChecksInstalmentsAndBase)
{
    abre(5);
    // The starting count is kept because employee 5 may already have fixed items; only the
    // difference matters.
    const int antes = fixosNoBanco(5);
    escolhe("108");
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Novo));
    campo("TIPRDE").setAsString(QStringLiteral("V"));
    campo("VALRDE").setAsString(QStringLiteral("50"));
    // A fixed item has to occur more than once. With 1 it is refused and thrown away, so the next
    // step starts again with New.
    campo("OCORRE").setAsInteger(1);
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList({TextoFixoUmaVez}));
    EXPECT_EQ(fix().state(), DataSetState::Browse) << "a one-time item is dropped";
    EXPECT_EQ(fixosNoBanco(5), antes);

    prompter->clear();
    escolhe("108");
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Novo));
    // A percentage needs a base to be taken from, and INCIDE is blank. Unlike the one-time item,
    // this one stays in the insert, so the steps below go on with the same row.
    campo("TIPRDE").setAsString(QStringLiteral("P"));
    campo("INCIDE").setAsString(QStringLiteral(" "));
    campo("VALRDE").setAsString(QStringLiteral("5"));
    campo("OCORRE").setAsInteger(2);
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList({TextoFixoInformeIncidir}));
    EXPECT_EQ(fix().state(), DataSetState::Insert) << "stays for the base";

    // With a base given, saving gets as far as the confirmation. No stores nothing and keeps the
    // insert open for the Yes that follows.
    prompter->answerConfirm(false);
    campo("INCIDE").setAsString(QStringLiteral("S"));
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(fix().state(), DataSetState::Insert) << "No to the question keeps the item in edit";

    prompter->answerConfirm(true);
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->questions().last(), S("Confirma Dados"));
    // Of the four attempts to save, only the last wrote a row.
    EXPECT_EQ(fixosNoBanco(5), antes + 1);
    const auto r = dados->TOLV.connection().execute(
        QStringLiteral("select MATFUN, DATINI, OCORRE, PAGDEC from RDEFIXAS where MATFUN = 5 and CODRDE = '108'"), {});
    ASSERT_EQ(r.rows.size(), 1u);
    // The test never set DATINI or PAGDEC: the first is the working day and the second comes from
    // the item's catalogue entry. OCORRE is the 2 typed above.
    EXPECT_EQ(r.rows[0][1].toDate(), QDate(2026, 6, 15));
    EXPECT_EQ(r.rows[0][2].toInt(), 2);
    EXPECT_EQ(r.rows[0][3].toString().trimmed(), QStringLiteral("N")) << "the catalogue's 13th treatment";
}

TEST_F(Fixos, AlteringMovesTheStartToToday)
{
    abre(2);
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Alterar));
    campo("VALRDE").setAsString(QStringLiteral("900"));
    prompter->answerConfirm(true);
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Salvar));
    // Only the value was changed, yet the start date moves to the working day.
    EXPECT_EQ(campo("DATINI").asDate(), QDate(2026, 6, 15));
}

TEST_F(Fixos, AnItemAlreadyPostedIsNotDeleted)
{
    // NUMVEZ counts the times the item was posted, and the refusal quotes it. Any count above zero
    // is meant to block the deletion; here it is 1.
    exec(QStringLiteral("update RDEFIXAS set NUMVEZ = 1 where MATFUN = 2"));
    abre(2);
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->messages(), QStringList({S("Já houve lançamento(s) 1 Imposivel excluir")}));
    EXPECT_EQ(fixosNoBanco(2), 1);

    exec(QStringLiteral("update RDEFIXAS set NUMVEZ = 0 where MATFUN = 2"));
    // The count was reset by SQL, so the data set still holds the old 1 until it is refreshed.
    fix().refresh();
    prompter->answerConfirm(true);
    EXPECT_TRUE(pag->cadastro().run(CadastroPadrao::Excluir));
    EXPECT_EQ(fixosNoBanco(2), 0);
}

TEST_F(Fixos, RoutinesSetTheHealthPlanFromTheFixedItems)
{
    // Inserted with 556 first, so the result for employee 2 cannot come from the order of
    // insertion. Item 552 stands for plan 1 and 556 for plan 2.
    for (const char *codigo : {"556", "552"})
        exec(QStringLiteral("insert into RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, VALOR, OCORRE) "
                            "values (2, 1, ?, 'V', 10, 10, 999)"),
             {QString::fromLatin1(codigo)});
    exec(QStringLiteral("insert into RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, VALOR, OCORRE) "
                        "values (5, 1, '552', 'V', 10, 10, 999)"));
    abre(2);
    pag->BTRotinasClick();
    const auto plano = [&](int matfun) {
        return dados->TOLV.connection()
            .execute(QStringLiteral("select PLANO_SAUDE from FUNCIONARIOS where CODIGO = ?"), {matfun})
            .rows[0][0]
            .toInt();
    };
    // The routine works through the employees, not just the one on screen: employee 5, with 552
    // alone, gets plan 1. It must then return to the employee it started from.
    EXPECT_EQ(plano(2), 2) << "552 and 556: the last in code order wins";
    EXPECT_EQ(plano(5), 1);
    EXPECT_EQ(func().fieldByName(QStringLiteral("CODIGO")).asInteger(), 2) << "back on the employee";
}

} // namespace
