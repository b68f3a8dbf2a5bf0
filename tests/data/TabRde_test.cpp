/*
 * Tests the pay-item catalogue held in TABREMDESC: the rules for choosing and accepting a code,
 * the catalogue screen with its formula, termination, pairing and accounting pages, the rubric
 * search and the printed list. Most tests insert rows by SQL, open the screen, move the shared
 * catalogue dataset to an item and drive buttons or handlers. Results are then read from the
 * database, from the dataset and from the messages the prompter recorded. The dataset hangs from
 * the global data module, so its cursor is shared by the screen, the look-up dialogs and the test.
 * An answer to a dialog or question has to be queued before the call that raises it.
 */
#include "app/ShellFixture.h"
#include "data/screens/PrintTabRde.h"
#include "data/screens/TabRde.h"
#include "data/screens/TabRubricas.h"
#include "data/ItemMes.h"
#include "data/RegrasTabRde.h"
#include "esocial/ESocialDM.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Common ground for the tests: it owns the eSocial module and the screen, and offers short helpers
// for seeding rows, reading them back and playing the dialogs.
class Catalogo : public test::ShellFixture {
protected:
    std::unique_ptr<TDM_ESocial> esocial;
    std::unique_ptr<TFR_TabRde> tela;

    void SetUp() override
    {
        // The base fixture goes first because the eSocial module is built from the data module it
        // provides.
        ShellFixture::SetUp();
        esocial = std::make_unique<TDM_ESocial>(*dados);
        // The global is a plain pointer to the module; ownership stays with the unique_ptr, so
        // TearDown has to clear it.
        DM_ESocial = esocial.get();
        // Company 1 is also the default of item() and coluna(), so rows seeded without a company
        // belong to the session's company.
        sessao().CodEmpresa = 1;
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of creation: the screen goes while the eSocial module
        // still exists, the global is cleared before the module is freed, and the base fixture
        // with its data module goes last.
        tela.reset();
        DM_ESocial = nullptr;
        esocial.reset();
        ShellFixture::TearDown();
    }

    // Seeds one catalogue row straight into the table, bypassing the screen's checks, so system
    // codes and other companies' items can be planted freely. Without a description the code
    // supplies one: "160" becomes "ITEM 160".
    void item(const QString &codigo, int empresa = 1, const QString &descricao = QString(), int tipo = 0,
              const QString &es21 = QStringLiteral("1"))
    {
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, TIPO, ES1010_21) VALUES (?, ?, ?, ?, ?)"),
             {codigo, empresa, descricao.isEmpty() ? QStringLiteral("ITEM ") + codigo : descricao, tipo, es21});
    }
    // Reads one column from the table and not from the dataset, so it proves what was really
    // written. The column name is spliced into the SQL because an identifier cannot be a bound
    // parameter; pass literal names.
    QVariant coluna(const QString &col, const QString &codigo, int empresa = 1)
    {
        return scalar(QStringLiteral("select %1 from TABREMDESC where CODIGO = ? and EMPRESA = ?").arg(col),
                      {codigo, empresa});
    }
    int count(const QString &sql, const std::vector<QVariant> &params = {}) { return scalar(sql, params).toInt(); }

    // Opens the screen by calling its show handler directly. When a screen is already open, the
    // new one is built before the assignment destroys the old one; call tela.reset() first where
    // the two must not overlap.
    void abre()
    {
        tela = std::make_unique<TFR_TabRde>();
        tela->FormShow();
    }
    // The screen works on this same dataset, so moving it here changes the item the screen's
    // buttons act on.
    ClientDataSet &rde() { return *DMDados->CDS_TabRde; }
    CadastroPadrao &cad() { return tela->Barra->cadastro(); }
    // The assertion returns from this helper alone: if the code is not found the test is marked as
    // failed, but the calling test goes on with the cursor elsewhere.
    void vaiPara(const QString &codigo) { ASSERT_TRUE(rde().locate(QStringLiteral("CODIGO"), {codigo})) << codigo.toStdString(); }
    // The pay-item look-up, played: it moves the catalogue to the code and closes with it
    // chosen; an empty code cancels.
    void pesquisaEscolhe(const QString &codigo)
    {
        // The code is captured by value because the answer runs later, when the screen opens its
        // dialog. Result 1 means chosen and 2 means cancelled.
        prompter->answerModal([codigo](QObject *) {
            if (codigo.isEmpty())
                return 2;
            // This moves the very cursor that stood on the item being defined, which is why the
            // tests check afterwards that the screen came back to that item.
            DMDados->CDS_TabRde->locate(QStringLiteral("CODIGO"), {codigo});
            return 1;
        });
    }
};

// With ordinary codes present the next code is the highest of the kind plus one; with none it is
// the first ordinary code, 151 for earnings and 551 for deductions.
TEST_F(Catalogo, NextCodeOfEachKindOverEveryCompany)
{
    auto &c = dados->TOLV.connection();
    EXPECT_EQ(ProximoCodigoRde(c, TipoCodigoRde::Remuneracao), QStringLiteral("151"));
    EXPECT_EQ(ProximoCodigoRde(c, TipoCodigoRde::Desconto), QStringLiteral("551"));
    // These are codes at the two ends of each system block, 101 to 150 and 501 to 550, so a limit
    // wrong by one would change the results below.
    for (const char *codigo : {"101", "150", "501", "550"})
        item(QString::fromLatin1(codigo));
    // System codes alone still give the first free code of the kind.
    EXPECT_EQ(ProximoCodigoRde(c, TipoCodigoRde::Remuneracao), QStringLiteral("151"));
    EXPECT_EQ(ProximoCodigoRde(c, TipoCodigoRde::Desconto), QStringLiteral("551"));
    item(QStringLiteral("612"));
    item(QStringLiteral("205"), 2);  // another company's code counts too
    // 205 + 1 = 206 although 205 belongs to company 2, and 612 + 1 = 613 for the deductions.
    EXPECT_EQ(ProximoCodigoRde(c, TipoCodigoRde::Remuneracao), QStringLiteral("206"));
    EXPECT_EQ(ProximoCodigoRde(c, TipoCodigoRde::Desconto), QStringLiteral("613"));
}

// The item look-up the calculation runs for every item: the session's company's row of the
// code, whatever order the catalogue list was left in, and the list in code order after it;
// an item added to the list since is found too.
TEST_F(Catalogo, ItemLookUpFindsTheCompanysRowInCodeOrder)
{
    // The descriptions make company 2's row sort first by DESCRICAO, so a look-up that compared
    // the code alone would stop at the wrong 205.
    item(QStringLiteral("205"), 2, QStringLiteral("A OUTRA EMPRESA"));
    item(QStringLiteral("205"), 1, QStringLiteral("Z DESTA EMPRESA"));
    item(QStringLiteral("120"), 1, QStringLiteral("M DESTA EMPRESA"));
    ClientDataSet &cat = rde();
    cat.open();
    // Checks one look-up in full: the row found is company 1's, its description matches, and the
    // list is left ordered by CODIGO.
    const auto confere = [&](const QString &codigo, const QString &descricao) {
        ASSERT_TRUE(LocalizaRubrica(*dados, codigo)) << codigo.toStdString();
        EXPECT_EQ(cat.fieldByName(QStringLiteral("EMPRESA")).asInteger(), 1) << codigo.toStdString();
        EXPECT_EQ(cat.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed(), descricao);
        EXPECT_EQ(cat.indexFieldNames(), QStringLiteral("CODIGO"));
    };
    // Puts the list in another order on purpose, so the first look-up has to bring back the code
    // order by itself.
    cat.setIndexFieldNames(QStringLiteral("DESCRICAO"));
    confere(QStringLiteral("205"), QStringLiteral("Z DESTA EMPRESA"));
    // In code order 120 comes before both rows of 205; in description order the first row would
    // have been company 2's 205.
    cat.first();
    EXPECT_EQ(cat.fieldByName(QStringLiteral("CODIGO")).asString().trimmed(), QStringLiteral("120"));
    confere(QStringLiteral("120"), QStringLiteral("M DESTA EMPRESA"));
    confere(QStringLiteral("205"), QStringLiteral("Z DESTA EMPRESA"));

    // This row is posted to the dataset without being applied to the table, so the look-up must
    // see the current list and not an index or copy made earlier. As 110 it also has to sort ahead
    // of 120.
    cat.append();
    cat.fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("110"));
    cat.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(1);
    cat.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("NOVO"));
    cat.post();
    confere(QStringLiteral("110"), QStringLiteral("NOVO"));
    cat.first();
    EXPECT_EQ(cat.fieldByName(QStringLiteral("CODIGO")).asString().trimmed(), QStringLiteral("110"));
    EXPECT_FALSE(LocalizaRubrica(*dados, QStringLiteral("999")));
    // Discards the appended row, so no pending change stays in the shared dataset.
    cat.cancelUpdates();
}

// The last code of a range is taken: the next is the first free code of the range, never
// a system code ("501") nor one CODIGO cannot hold ("1000"); a full range says so.
TEST_F(Catalogo, NextCodeStaysInsideItsRange)
{
    auto &c = dados->TOLV.connection();
    // 500 and 999 are the last codes of their ranges, so highest plus one would give 501 and 1000.
    // The search falls back to the first gap: 151 and 152 are taken, which leaves 153, and after
    // 551 comes 552.
    for (const char *codigo : {"151", "152", "154", "500", "551", "999"})
        item(QString::fromLatin1(codigo));
    EXPECT_EQ(ProximoCodigoRde(c, TipoCodigoRde::Remuneracao), QStringLiteral("153"));
    EXPECT_EQ(ProximoCodigoRde(c, TipoCodigoRde::Desconto), QStringLiteral("552"));

    exec(QStringLiteral("delete from TABREMDESC"));
    // Fills the whole deduction range in one server-side block, 551 to 999, which is 449 rows.
    exec(QStringLiteral("execute block as declare n integer = 551; begin while (n <= 999) do begin "
                        "insert into TABREMDESC (CODIGO, EMPRESA, DESCRICAO) values (:n, 1, 'D'); n = n + 1; end end"));
    EXPECT_EQ(ProximoCodigoRde(c, TipoCodigoRde::Desconto), QString()) << "every deduction code is taken";
    abre();
    // Position 1 of the group asks for a deduction code and position 0 for an earning.
    tela->RGProxCod->setItemIndex(1);
    EXPECT_FALSE(cad().click(CadastroPadrao::Novo));
    EXPECT_EQ(prompter->messages(), QStringList{TextoFaixaCodigosCheia});
    // The refusal comes without leaving an insert open, so there is nothing for the user to
    // cancel.
    EXPECT_EQ(rde().state(), DataSetState::Browse);
}

// Runs the save rule by itself, with no screen or catalogue row. A system code is refused when a
// level 1 user includes it, but accepted from level 9 or when the item already exists. A marked
// DSR without its code is refused even for level 9.
TEST_F(Catalogo, WhatASaveRefuses)
{
    const struct {
        const char *name;
        // rsr is the "S" or "N" mark of the DSR and codRef the code that goes with it.
        const char *codigo, *rsr, *codRef;
        bool incluindo;
        int nivel;
        RecusaSalvarRde esperado;
    } casos[] = {
        {"system earning by a clerk", "120", "N", "", true, 1, RecusaSalvarRde::CodigoSistema},
        {"system earning by level 9", "120", "N", "", true, 9, RecusaSalvarRde::Nenhuma},
        {"first free earning", "151", "N", "", true, 1, RecusaSalvarRde::Nenhuma},
        {"system deduction", "549", "N", "", true, 1, RecusaSalvarRde::CodigoSistema},
        {"first free deduction", "551", "N", "", true, 1, RecusaSalvarRde::Nenhuma},
        {"changing a system item", "120", "N", "", false, 1, RecusaSalvarRde::Nenhuma},
        {"DSR without its code", "151", "S", "", false, 9, RecusaSalvarRde::FaltaCodigoDsr},
        {"DSR with its code", "151", "S", "105", true, 1, RecusaSalvarRde::Nenhuma},
    };
    for (const auto &c : casos) {
        // Adds the case's name to a failure message, since every row runs through the same
        // expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VerificaSalvarRde(QString::fromLatin1(c.codigo), QString::fromLatin1(c.rsr),
                                    QString::fromLatin1(c.codRef), c.incluindo, c.nivel),
                  c.esperado);
    }
}

// Code 101 exists in both companies, so an item is identified by code and company together. Of the
// three rows one is listed, and saving it must leave company 2's 101 untouched.
TEST_F(Catalogo, TheScreenListsOnlyTheCompanysItems)
{
    item(QStringLiteral("101"), 1, QStringLiteral("SALARIO"));
    item(QStringLiteral("101"), 2, QStringLiteral("SALARIO OUTRA"));
    item(QStringLiteral("151"), 2);
    abre();
    EXPECT_EQ(rde().recordCount(), 1);
    vaiPara(QStringLiteral("101"));
    ASSERT_TRUE(cad().click(CadastroPadrao::Alterar));
    rde().fieldByName(QStringLiteral("SIGLA")).setAsString(QStringLiteral("SAL"));
    ASSERT_TRUE(cad().click(CadastroPadrao::Salvar)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(QStringLiteral("SIGLA"), QStringLiteral("101")).toString(), QStringLiteral("SAL"));
    // An update that matched on the code alone would have written "SAL" here too.
    EXPECT_TRUE(coluna(QStringLiteral("SIGLA"), QStringLiteral("101"), 2).isNull());
    EXPECT_EQ(coluna(QStringLiteral("DESCRICAO"), QStringLiteral("101"), 2).toString(), QStringLiteral("SALARIO OUTRA"));
}

TEST_F(Catalogo, NewItemAsksTheKindThenTakesTheNextCode)
{
    item(QStringLiteral("612"));
    abre();
    // No kind is marked yet, so Novo refuses with a message and the dataset stays in Browse.
    EXPECT_FALSE(cad().click(CadastroPadrao::Novo));
    EXPECT_EQ(prompter->messages(), QStringList{TextoEscolhaTipoCodigo});
    EXPECT_EQ(rde().state(), DataSetState::Browse);

    tela->RGProxCod->setItemIndex(0);
    ASSERT_TRUE(cad().click(CadastroPadrao::Novo));
    EXPECT_EQ(rde().fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("151"));
    // Leaves the insert, so the next Novo starts again from Browse with the other kind.
    ASSERT_TRUE(cad().click(CadastroPadrao::Cancelar));

    tela->RGProxCod->setItemIndex(1);
    ASSERT_TRUE(cad().click(CadastroPadrao::Novo));
    // 612 is the highest deduction in the table, so the suggestion is 613.
    EXPECT_EQ(rde().fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("613"));
    rde().fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("CONVENIO"));
    ASSERT_TRUE(cad().click(CadastroPadrao::Salvar)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    // The test typed just the description; the rubric table and rubric code are filled in on the
    // way to the database, the latter with the item's own code.
    EXPECT_EQ(coluna(QStringLiteral("ES1010_15"), QStringLiteral("613")).toString(), QStringLiteral("GA0001"));
    EXPECT_EQ(coluna(QStringLiteral("ES1010_14"), QStringLiteral("613")).toString(), QStringLiteral("613"));
    EXPECT_EQ(coluna(QStringLiteral("DESCRICAO"), QStringLiteral("613")).toString(), QStringLiteral("CONVENIO"));
}

// The same entry is tried by two levels. Level 1 has to run first: its count must be 0, and the
// level 9 pass leaves the row behind.
TEST_F(Catalogo, OnlyLevelNineCreatesSystemCodes)
{
    for (int nivel : {1, 9}) {
        SCOPED_TRACE(nivel);
        // The login comes before the screen is opened, so the screen works under the new user's
        // level from the start.
        logaUsuario(nivel == 9 ? 1 : 7, QStringLiteral("CLARA"), nivel);
        prompter->clear();
        abre();
        tela->RGProxCod->setItemIndex(0);
        ASSERT_TRUE(cad().click(CadastroPadrao::Novo));
        // Replaces the suggested 151 with a code from the system block, as a user could by typing
        // over it.
        rde().fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("120"));
        rde().fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("HORA EXTRA 100"));
        const bool salvo = cad().click(CadastroPadrao::Salvar);
        EXPECT_EQ(salvo, nivel == 9);
        // Both outcomes end in Browse: a refused system code drops the insert altogether, unlike a
        // missing DSR code, which keeps the item in edit.
        EXPECT_EQ(rde().state(), DataSetState::Browse);
        EXPECT_EQ(prompter->messages(), nivel == 9 ? QStringList() : QStringList{TextoCodigoSistema});
        EXPECT_EQ(count(QStringLiteral("select count(*) from TABREMDESC where CODIGO = '120'")), nivel == 9 ? 1 : 0);
        // The dataset is checked as well as the table, because a refused row left in the list
        // would look saved to the user.
        EXPECT_EQ(rde().locate(QStringLiteral("CODIGO"), {QStringLiteral("120")}), nivel == 9);
    }
}

// Saving corrects some fields without asking. Overtime item 110 gets "S" for vacation and
// thirteenth whatever was marked, and an item whose DSR is unmarked loses its COD_REF.
TEST_F(Catalogo, SaveForcesOvertimeIntoVacationAndThirteenthAndDropsAnUnusedDsrCode)
{
    item(QStringLiteral("110"));
    item(QStringLiteral("160"));
    // Item 160 starts with the DSR marked and a code set, so unmarking it has something to clear.
    exec(QStringLiteral("update TABREMDESC set RSR = 'S', COD_REF = '105' where CODIGO = '160'"));
    abre();
    vaiPara(QStringLiteral("110"));
    ASSERT_TRUE(cad().click(CadastroPadrao::Alterar));
    tela->RGDecimo->setItemIndex(1);  // "Não"
    tela->RGFerias->setItemIndex(2);  // "Média"
    ASSERT_TRUE(cad().click(CadastroPadrao::Salvar));
    EXPECT_EQ(coluna(QStringLiteral("DECIMO"), QStringLiteral("110")).toString(), QStringLiteral("S"));
    EXPECT_EQ(coluna(QStringLiteral("FERIAS"), QStringLiteral("110")).toString(), QStringLiteral("S"));

    vaiPara(QStringLiteral("160"));
    ASSERT_TRUE(cad().click(CadastroPadrao::Alterar));
    tela->CKRsr->click();  // unmarked
    ASSERT_TRUE(cad().click(CadastroPadrao::Salvar));
    EXPECT_EQ(coluna(QStringLiteral("RSR"), QStringLiteral("160")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(coluna(QStringLiteral("COD_REF"), QStringLiteral("160")).isNull());

    // Marked again without a code: refused and still editing.
    ASSERT_TRUE(cad().click(CadastroPadrao::Alterar));
    // The previous save cleared COD_REF, so marking the DSR again leaves the item with no code to
    // go with it.
    tela->CKRsr->click();
    EXPECT_FALSE(cad().click(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList{TextoFaltaCodigoDsr});
    EXPECT_EQ(rde().state(), DataSetState::Edit);
    // The table keeps "N" from the earlier save; the refused mark lives in the open edit and
    // nowhere else.
    EXPECT_EQ(coluna(QStringLiteral("RSR"), QStringLiteral("160")).toString(), QStringLiteral("N"));
}

// Both items have an entry in RDEMES, but just 160's belongs to the session's company, so 160
// alone brings the notice. The notice does not stop the save.
TEST_F(Catalogo, ChangingAnItemHandEnteredThisMonthAsksForANewCalculation)
{
    item(QStringLiteral("160"));
    item(QStringLiteral("170"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (1, 1, '122026', '160', 0, 1, 10)"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (1, 2, '122026', '170', 0, 1, 10)"));  // another company's
    abre();
    for (const char *codigo : {"160", "170"}) {
        prompter->clear();
        vaiPara(QString::fromLatin1(codigo));
        // Nothing is altered between Alterar and Salvar: saving the item is enough to bring the
        // notice.
        ASSERT_TRUE(cad().click(CadastroPadrao::Alterar));
        ASSERT_TRUE(cad().click(CadastroPadrao::Salvar));
        EXPECT_EQ(prompter->messages(),
                  QString::fromLatin1(codigo) == QLatin1String("160") ? QStringList{TextoRecalculeFolha} : QStringList())
            << codigo;
    }
}

TEST_F(Catalogo, DsrCodeComesFromTheLookUpAndIsSavedOnTheItemBeingDefined)
{
    item(QStringLiteral("105"), 1, QStringLiteral("DSR"));
    item(QStringLiteral("160"));
    abre();
    vaiPara(QStringLiteral("160"));
    ASSERT_TRUE(cad().click(CadastroPadrao::Alterar));
    // The DSR is not marked yet, so the button answers with a message; no dialog answer is queued
    // at this point.
    tela->BTDefCodClick();
    EXPECT_EQ(prompter->messages(), QStringList{TextoDsrNaoMarcado});

    tela->CKRsr->click();
    pesquisaEscolhe(QString());  // cancelled
    tela->BTDefCodClick();
    // A cancelled look-up must not write a code to the table.
    EXPECT_TRUE(coluna(QStringLiteral("COD_REF"), QStringLiteral("160")).isNull());

    // Either state is accepted after a cancelled look-up; when the screen has left edit, it is
    // opened again so the next step starts from the same place.
    if (rde().state() == DataSetState::Browse) {
        ASSERT_TRUE(cad().click(CadastroPadrao::Alterar));
    }
    pesquisaEscolhe(QStringLiteral("105"));
    tela->BTDefCodClick();
    // The handler saves by itself: the item is back in Browse without a click on Salvar.
    EXPECT_EQ(rde().state(), DataSetState::Browse);
    // The look-up left the cursor on 105, so the screen must return to 160 before it writes.
    EXPECT_EQ(rde().fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("160"));
    EXPECT_EQ(coluna(QStringLiteral("COD_REF"), QStringLiteral("160")).toString(), QStringLiteral("105"));
    EXPECT_EQ(coluna(QStringLiteral("RSR"), QStringLiteral("160")).toString(), QStringLiteral("S"));
    EXPECT_EQ(coluna(QStringLiteral("EMPRESA"), QStringLiteral("160")).toInt(), 1);
    // Had the code been written where the look-up stopped, it would have landed on item 105.
    EXPECT_TRUE(coluna(QStringLiteral("COD_REF"), QStringLiteral("105")).isNull());
}

TEST_F(Catalogo, AverageCodeIsWrittenOnTheItemNotOnTheChosenOne)
{
    item(QStringLiteral("103"));
    item(QStringLiteral("180"));
    abre();
    vaiPara(QStringLiteral("180"));
    pesquisaEscolhe(QStringLiteral("103"));
    // Called from Browse, without Alterar: the handler opens, fills and saves the item on its own.
    tela->BTMediaClick();
    EXPECT_EQ(rde().fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("180"));
    EXPECT_EQ(coluna(QStringLiteral("COD_MEDIA"), QStringLiteral("180")).toString(), QStringLiteral("103"));
    EXPECT_TRUE(coluna(QStringLiteral("COD_MEDIA"), QStringLiteral("103")).isNull());
}

TEST_F(Catalogo, FormulaIsCreatedAfterTheQuestionWithTheTablesDefaults)
{
    item(QStringLiteral("190"), 1, QStringLiteral("INSALUBRIDADE"));
    abre();
    vaiPara(QStringLiteral("190"));
    // Changing the page is what makes the screen decide between offering to create and offering to
    // change a formula.
    tela->PageControl1->setCurrentWidget(tela->TabFormula);
    // isHidden reads the widget's own flag, so it gives an answer even when the window itself is
    // not on the screen, where isVisible would be false for every child.
    EXPECT_FALSE(tela->BTCriar->isHidden());
    EXPECT_TRUE(tela->BTAltForm->isHidden());

    tela->BTCriarClick();
    EXPECT_FALSE(tela->BTSalForm->isHidden());
    // Base 3 is the sum of chosen codes, so the box that lists them appears as soon as it is
    // marked.
    tela->RGBaseCalc->setItemIndex(3);
    EXPECT_FALSE(tela->GBSoma->isHidden());
    tela->RGBaseOper->setItemIndex(1);
    Field &fator = DMdados1->CDS_Formula->fieldByName(QStringLiteral("FATOR"));
    EXPECT_EQ(fator.asInteger(), 100);
    // A zero factor is warned about on leaving the field but is not corrected, so the value
    // remains 0 until the user changes it.
    fator.setAsInteger(0);
    tela->EdFatorExit();
    EXPECT_EQ(prompter->messages(), QStringList{TextoFatorZero});
    EXPECT_EQ(fator.asInteger(), 0);  // the value stays
    fator.setAsInteger(40);

    // Answering no writes nothing but keeps the formula being typed, which lets the second attempt
    // below save the same values.
    prompter->answerConfirm(false);
    tela->BTSalFormClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORMULAS")), 0);
    EXPECT_EQ(prompter->questions(),
              QStringList{QStringLiteral("Voce quer realmente criar uma formula para o codigo\r190 - INSALUBRIDADE")});

    prompter->answerConfirm(true);
    tela->BTSalFormClick();
    const auto r = exec(QStringLiteral("select CODRDE, BASE_CALC, BASE_OPERACAO, FATOR, DEPEND_QTD, EXTRAS from FORMULAS"));
    // 3, 1 and 40 are what the test entered. DEPEND_QTD 1 and EXTRAS 0 were not set here and come
    // from the defaults.
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("190"));
    EXPECT_EQ(r.rows[0][1].toInt(), 3);
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    // Compared as currency so the column's scale does not matter; a value that cannot be converted
    // becomes zero and fails against 40.
    EXPECT_EQ(Currency::fromVariant(r.rows[0][3]).value_or(Currency()), Currency::fromInt(40));
    EXPECT_EQ(r.rows[0][4].toInt(), 1);
    EXPECT_EQ(r.rows[0][5].toInt(), 0);
    // Creating the formula takes the user back to the table page.
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->TabTabela);

    // Coming back to the page reads the stored formula: the offer is now to change it, and the sum
    // box shows because its base is 3.
    tela->PageControl1->setCurrentWidget(tela->TabFormula);
    EXPECT_TRUE(tela->BTCriar->isHidden());
    EXPECT_FALSE(tela->BTAltForm->isHidden());
    EXPECT_FALSE(tela->GBSoma->isHidden());
}

TEST_F(Catalogo, FormulaWithoutItsBasesIsRefused)
{
    item(QStringLiteral("190"));
    abre();
    vaiPara(QStringLiteral("190"));
    tela->PageControl1->setCurrentWidget(tela->TabFormula);
    tela->BTCriarClick();
    // The question is answered yes, so the exception, and not the user's refusal, is what keeps
    // FORMULAS empty.
    prompter->answerConfirm(true);
    EXPECT_ANY_THROW(tela->BTSalFormClick());
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORMULAS")), 0);
}

// A code enters the sum if some employee has it as a fixed item. 101 is accepted with no row in
// RDEFIXAS, while 210, also without one, is refused.
TEST_F(Catalogo, SummedCodesMustBeFixedItemsOfSomeoneAndAppearOnce)
{
    item(QStringLiteral("101"), 1, QStringLiteral("SALARIO"));
    item(QStringLiteral("190"));
    item(QStringLiteral("200"), 1, QStringLiteral("GRATIFICACAO"));
    item(QStringLiteral("210"));
    item(QStringLiteral("560"), 1, QStringLiteral("FALTAS"));
    // Employee 1 holds 200 and 560 as fixed items, which is what makes these two eligible.
    exec(QStringLiteral("INSERT INTO RDEFIXAS (CODIGO, MATFUN, EMPRESA, CODRDE) VALUES (1, 1, 1, '200')"));
    exec(QStringLiteral("INSERT INTO RDEFIXAS (CODIGO, MATFUN, EMPRESA, CODRDE) VALUES (2, 1, 1, '560')"));
    exec(QStringLiteral("INSERT INTO FORMULAS (CODIGO, CODRDE, BASE_CALC, BASE_OPERACAO) VALUES (1, '190', 3, 2)"));
    abre();
    vaiPara(QStringLiteral("190"));
    tela->PageControl1->setCurrentWidget(tela->TabFormula);

    const struct {
        const char *escolhido;
        QString mensagem;  // empty: included
    } casos[] = {
        {"210", TextoSoCodigosFixos},
        {"200", QString()},
        {"200", TextoCodigoJaNaFormula},
        {"101", QString()},
        {"560", QString()},
    };
    // The cases build on one another, so their order matters: the second 200 is refused because
    // the first was included.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escolhido);
        prompter->clear();
        pesquisaEscolhe(QString::fromLatin1(c.escolhido));
        tela->BTIncCodClick();
        EXPECT_EQ(prompter->messages(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // Each look-up moves the catalogue, so the formula's own item has to be restored after an
        // inclusion and after a refusal alike.
        EXPECT_EQ(rde().fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("190"));
    }
    const auto r = exec(QStringLiteral("select CODIGO, DESCRICAO, TIPO from FORMULAS_COD where CODREF = '190' order by CODIGO"));
    // In code order the rows are 101, 200 and 560. The description is copied from the catalogue,
    // and the type is "R" for the earning 200 and "D" for the deduction 560.
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("101"));
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("GRATIFICACAO"));
    EXPECT_EQ(r.rows[1][2].toString(), QStringLiteral("R"));
    EXPECT_EQ(r.rows[2][2].toString(), QStringLiteral("D"));
}

// One double click writes code 250 in three places: the item gets the field's CODRES, the field
// gets the item, and the rights that share that CODRES get the item too.
TEST_F(Catalogo, TerminationFieldLinkReachesTheFieldAndItsRights)
{
    item(QStringLiteral("250"));
    // (a new database has the form's field of the notice not worked already: another code)
    exec(QStringLiteral("INSERT INTO RESCISOES_CAMPOS (CODIGO, CODRES, DESCRICAO) VALUES (901, '050', 'GRATIFICACOES')"));
    exec(QStringLiteral("INSERT INTO RESCISOES_DIREITOS (CODIGO, CODAFT, CODRES) VALUES (1, 2, '050')"));
    // This right belongs to field 051, so it shows that the update does not spread to the other
    // rights of the same CODAFT.
    exec(QStringLiteral("INSERT INTO RESCISOES_DIREITOS (CODIGO, CODAFT, CODRES) VALUES (2, 2, '051')"));
    abre();
    vaiPara(QStringLiteral("250"));
    // The double click acts on the dataset's current row, so the cursor has to be put on the field
    // first.
    ASSERT_TRUE(DMdados1->CDS_CodRes->locate(QStringLiteral("CODIGO"), {901}));
    tela->DBGridCamposDblClick();
    EXPECT_EQ(coluna(QStringLiteral("CODRES"), QStringLiteral("250")).toString(), QStringLiteral("050"));
    EXPECT_EQ(scalar(QStringLiteral("select CODRDE from RESCISOES_CAMPOS where CODIGO = 901")).toString(),
              QStringLiteral("250"));
    EXPECT_EQ(scalar(QStringLiteral("select CODRDE from RESCISOES_DIREITOS where CODIGO = 1")).toString(),
              QStringLiteral("250"));
    EXPECT_TRUE(scalar(QStringLiteral("select CODRDE from RESCISOES_DIREITOS where CODIGO = 2")).isNull());
    EXPECT_EQ(rde().fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("250"));
}

TEST_F(Catalogo, PairingWithAnotherSystemsCode)
{
    item(QStringLiteral("250"), 1, QStringLiteral("GRATIFICACAO"));
    item(QStringLiteral("260"), 1, QStringLiteral("PREMIO"));
    // One row of each kind, "P" and "D", so that the earning 250 has one partner it may take and
    // one it may not.
    exec(QStringLiteral("INSERT INTO RDE_OUTROS (CODIGO, COD_OUTRO, DESCRICAO, TIPORDE) VALUES (1, 77, 'GRATIF OUTRO', 'P')"));
    exec(QStringLiteral("INSERT INTO RDE_OUTROS (CODIGO, COD_OUTRO, DESCRICAO, TIPORDE) VALUES (2, 88, 'DESC OUTRO', 'D')"));
    abre();
    vaiPara(QStringLiteral("250"));

    // An earning with a deduction of the other system.
    ASSERT_TRUE(tela->Outros_CDS->locate(QStringLiteral("CODIGO"), {2}));
    tela->DBGridOutrosDblClick();
    EXPECT_EQ(prompter->messages(), QStringList{TextoTiposDivergem});
    // The kinds are compared before anything is written, so the item stays unpaired.
    EXPECT_TRUE(coluna(QStringLiteral("COD_TERCEIRO"), QStringLiteral("250")).isNull());

    prompter->clear();
    ASSERT_TRUE(tela->Outros_CDS->locate(QStringLiteral("CODIGO"), {1}));
    tela->DBGridOutrosDblClick();
    EXPECT_TRUE(prompter->messages().isEmpty());
    // A pairing is recorded on both sides, COD_TERCEIRO here and NOSSOCOD on the other system's
    // row, and once more in TABREMDEPARA with both codes and descriptions.
    EXPECT_EQ(coluna(QStringLiteral("COD_TERCEIRO"), QStringLiteral("250")).toInt(), 77);
    EXPECT_EQ(scalar(QStringLiteral("select NOSSOCOD from RDE_OUTROS where CODIGO = 1")).toString(), QStringLiteral("250"));
    const auto par = exec(QStringLiteral("select NOSSO_COD, COD_OUT, NOSSA_DESC, DESC_OUT, TIPOLAN from TABREMDEPARA"));
    ASSERT_EQ(par.rows.size(), 1u);
    EXPECT_EQ(par.rows[0][0].toString(), QStringLiteral("250"));
    EXPECT_EQ(par.rows[0][1].toString(), QStringLiteral("77"));
    EXPECT_EQ(par.rows[0][2].toString(), QStringLiteral("GRATIFICACAO"));
    EXPECT_EQ(par.rows[0][3].toString(), QStringLiteral("GRATIF OUTRO"));
    EXPECT_EQ(par.rows[0][4].toInt(), 0);

    // The same code again, now on another item.
    prompter->clear();
    // Moving the catalogue leaves the other system's list on code 77, which is already paired with
    // 250; the message names that item by its description.
    vaiPara(QStringLiteral("260"));
    tela->DBGridOutrosDblClick();
    EXPECT_EQ(prompter->messages(), QStringList{TextoCodigoJaAssociado + QStringLiteral("GRATIFICACAO")});
    EXPECT_TRUE(coluna(QStringLiteral("COD_TERCEIRO"), QStringLiteral("260")).isNull());

    // One of the two outside codes is paired, so the filters show 1 not associated, 1 associated
    // and 2 in all.
    tela->RGFiltroOutros->setItemIndex(2);  // "Não Associados"
    EXPECT_EQ(tela->Outros_CDS->recordCount(), 1);
    tela->RGFiltroOutros->setItemIndex(1);  // "Associados"
    EXPECT_EQ(tela->Outros_CDS->recordCount(), 1);
    tela->RGFiltroOutros->setItemIndex(0);
    EXPECT_EQ(tela->Outros_CDS->recordCount(), 2);
}

TEST_F(Catalogo, AccountingChartKeepsItsNoPostingAccount)
{
    abre();
    ClientDataSet &contas = *tela->PlanoCta_CDS;
    // Nothing was seeded: opening the screen supplies the no-posting account 00000 by itself.
    ASSERT_EQ(contas.recordCount(), 1);
    EXPECT_EQ(contas.fieldByName(QStringLiteral("CONTAS")).asString(), QStringLiteral("00000"));
    CadastroPadrao &c = tela->BarraContas->cadastro();
    // The no-posting account refuses deletion, and the count below confirms that the row is still
    // in the table.
    EXPECT_FALSE(c.click(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->messages(), QStringList{TextoContaNaoExclui});
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANO_CONTAS")), 1);

    prompter->clear();
    ASSERT_TRUE(c.click(CadastroPadrao::Novo));
    // The account is typed with punctuation and stored without it: 3.1.01-2 becomes 31012.
    contas.fieldByName(QStringLiteral("CONTAS")).setAsString(QStringLiteral("3.1.01-2"));
    contas.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("SALARIOS"));
    ASSERT_TRUE(c.click(CadastroPadrao::Salvar));
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANO_CONTAS where CONTAS = '31012'")), 1);

    ASSERT_TRUE(c.click(CadastroPadrao::Novo));
    // The same account in plain digits is a duplicate, because the stored form is what counts. The
    // insert stays open after the refusal, so it has to be cancelled.
    contas.fieldByName(QStringLiteral("CONTAS")).setAsString(QStringLiteral("31012"));
    EXPECT_FALSE(c.click(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList{TextoContaJaCadastrada});
    ASSERT_TRUE(c.click(CadastroPadrao::Cancelar));
    // The two rows are 00000 and 31012.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANO_CONTAS")), 2);

    // A second opening does not add the no-posting account again.
    tela.reset();
    abre();
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANO_CONTAS")), 2);
}

TEST_F(Catalogo, EsocialIncidencesShowTheirDescriptionsAndRubricsAreCopied)
{
    demo();
    abre();
    vaiPara(QStringLiteral("101"));
    // The change goes straight to the table, so the dataset must be refreshed before the labels
    // are worked out again; a null code gives an empty label.
    exec(QStringLiteral("update TABREMDESC set ES1010_22 = NULL where CODIGO = '101'"));
    rde().refresh();
    tela->mostraIncidencias();
    EXPECT_TRUE(tela->LbInc22->text().isEmpty());

    // The demo rubrics of 101, 501 and 502 are copied; items without one stay.
    exec(QStringLiteral("update TABREMDESC set ES1010_20 = NULL, ES1010_23 = NULL where CODIGO in ('101', '103')"));
    rde().refresh();
    tela->BTAtualizarClick();
    // Item 101 has its cleared columns filled again from its rubric, and 103, which has no
    // matching rubric, keeps its null.
    EXPECT_EQ(coluna(QStringLiteral("ES1010_20"), QStringLiteral("101")).toString(), QStringLiteral("1000"));
    EXPECT_EQ(coluna(QStringLiteral("ES1010_22"), QStringLiteral("101")).toString(), QStringLiteral("11"));
    EXPECT_TRUE(coluna(QStringLiteral("ES1010_20"), QStringLiteral("103")).isNull());
    EXPECT_EQ(coluna(QStringLiteral("ES1010_23"), QStringLiteral("502")).toString(), QStringLiteral("31"));
    // The copy covers several items, yet the screen must end on the item the user was looking at.
    EXPECT_EQ(rde().fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("101"));
    tela->mostraIncidencias();
    EXPECT_EQ(tela->LbInc22->text(), QStringLiteral("Base de cálculo das contribuições sociais - Mensal"));
    EXPECT_EQ(tela->LbInc23->text(), QStringLiteral("Remuneração mensal"));
    EXPECT_EQ(tela->LbInc24->text(), QStringLiteral("Base de cálculo do FGTS mensal"));

    // The incidence picker writes the chosen code of the kind asked.
    ASSERT_TRUE(cad().click(CadastroPadrao::Alterar));
    // The picker is played on the incidence list itself: the answer places the cursor on code 12
    // and the screen takes the current row.
    prompter->answerModal([](QObject *) {
        DM_ESocial->Incid_CDS->locate(QStringLiteral("INCID_COD"), {QStringLiteral("12")});
        return 1;
    });
    tela->BTIncidenciaClick(2);
    // The row found has to be of the kind asked for. Argument 2 selects kind "2" and writes
    // ES1010_24, while argument 0, used below, concerns ES1010_22.
    EXPECT_EQ(DM_ESocial->Incid_CDS->fieldByName(QStringLiteral("INCID_SIGLA")).asString(), QStringLiteral("2"));
    EXPECT_EQ(rde().fieldByName(QStringLiteral("ES1010_24")).asString(), QStringLiteral("12"));
    prompter->answerModal([](QObject *) { return 2; });
    tela->BTIncidenciaClick(0);
    // A cancelled picker leaves the field with the 11 copied from the rubric.
    EXPECT_EQ(rde().fieldByName(QStringLiteral("ES1010_22")).asString(), QStringLiteral("11"));
}

TEST_F(Catalogo, RubricSearchCopiesTheChosenRubricIntoTheItem)
{
    demo();
    abre();
    vaiPara(QStringLiteral("103"));
    // The search writes into the catalogue's current record, so the item must be in edit before a
    // rubric is chosen.
    ASSERT_TRUE(cad().click(CadastroPadrao::Alterar));
    TFR_TabRubricas rubricas;
    rubricas.EdPesquisa->setText(QStringLiteral("RENDA"));
    // The change handler is called explicitly, so the search does not depend on the text box's
    // signal.
    rubricas.EdPesquisaChange();
    ASSERT_EQ(DM_ESocial->ES1010_CDS->recordCount(), 1);
    rubricas.BTSelecionarClick();
    EXPECT_EQ(rubricas.result(), 1);
    // Rubric 502 goes into item 103: the values come from the rubric found by its name, not from
    // the item's own code.
    EXPECT_EQ(rde().fieldByName(QStringLiteral("ES1010_14")).asString(), QStringLiteral("502"));
    EXPECT_EQ(rde().fieldByName(QStringLiteral("ES1010_21")).asString(), QStringLiteral("2"));
    // A name with an apostrophe is only a search text.
    rubricas.EdPesquisa->setText(QStringLiteral("D'AGUA"));
    rubricas.EdPesquisaChange();
    EXPECT_EQ(DM_ESocial->ES1010_CDS->recordCount(), 0);
}

TEST_F(Catalogo, PrintedListGroupsEarningsAndDeductions)
{
    item(QStringLiteral("101"), 1, QStringLiteral("SALARIO"), 0, QStringLiteral("1"));
    item(QStringLiteral("103"), 1, QStringLiteral("INSALUBRIDADE"), 0, QStringLiteral("1"));
    item(QStringLiteral("501"), 1, QStringLiteral("INSS"), 0, QStringLiteral("2"));
    item(QStringLiteral("700"), 1, QStringLiteral("INFORMATIVO"), 1, QStringLiteral("3"));
    item(QStringLiteral("800"), 1, QStringLiteral("DEDUTORA"), 0, QStringLiteral("4"));  // after a TIPO 1 group
    abre();
    // Groups break when ES1010_21 changes from one row to the next, so the list has to be sorted
    // by it first; CODIGO then orders the items within a group.
    rde().setIndexFieldNames(QStringLiteral("ES1010_21;CODIGO"));
    auto relatorio = MontaPrintTabRde(rde(), nullptr);
    const report::PreparedReport pronto = relatorio->prepare();
    QStringList titulos, codigos;
    // The prepared report is read as text: RLLabel3 entries are the group titles and DetCodigo
    // entries the item codes, both in printed order.
    for (const report::TextEntry &e : pronto.textModel()) {
        if (e.element == QLatin1String("RLLabel3"))
            titulos << e.text;
        if (e.element == QLatin1String("DetCodigo"))
            codigos << e.text;
    }
    // ES1010_21 takes the values 1 to 4, so there are four titles. The first group, with 101 and
    // 103, is headed as earnings and the other three as deductions, including 800, whose TIPO is
    // back to 0 after the TIPO 1 group.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("R  E  M U N E R A Ç Ã O"), QStringLiteral("D E S C O N T O S"),
                                    QStringLiteral("D E S C O N T O S"), QStringLiteral("D E S C O N T O S")}));
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("101"), QStringLiteral("103"), QStringLiteral("501"),
                                    QStringLiteral("700"), QStringLiteral("800")}));
}

// The dataset belongs to the data module and outlives the screen, so closing the screen must also
// close the dataset. Leaving by this button gives result 2, the same value the played dialogs use
// for cancelling.
TEST_F(Catalogo, ClosingLeavesTheCatalogueClosed)
{
    item(QStringLiteral("101"));
    abre();
    EXPECT_TRUE(rde().active());
    tela->BTFecClick();
    EXPECT_FALSE(rde().active());
    EXPECT_EQ(tela->result(), 2);
}

} // namespace
