/*
 * Checks the record's look-up lists: account types limited to the employee's bank, health plans,
 * SEFIP categories and RAIS link types. The account types follow the employee data set, so moving
 * func() is enough to change them. For the other lists the plain code box is searched for by name
 * and must be gone. Rows a list needs are inserted before the record opens.
 */
#include "RegistroFixture.h"
#include "employees/screens/FuncListas.h"

#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class ListasDoRegistro : public test::RegistroFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 13));
    }
    // Gives each bank once, so one entry means that no other bank's types are listed. It walks the
    // shared data set and leaves it at the end.
    QStringList bancosDasContas()
    {
        QStringList b;
        ClientDataSet &c = *DMDados->CDS_Contas;
        for (c.first(); !c.eof(); c.next())
            b << c.fieldByName(QStringLiteral("BANCO")).asString().trimmed();
        b.removeDuplicates();
        return b;
    }
};

TEST_F(ListasDoRegistro, AccountTypesFollowTheEmployeesBank)
{
    // Bank 237 gets a type, which must stay out of employee 1's list and then be the one shown for
    // employee 2.
    exec(QStringLiteral("insert into TIPOSCONTAS (BANCO, CODIGO, DESCRICAO) values ('237', '01', 'CORRENTE')"));
    abreRegistro(1);
    ASSERT_NE(tela->Listas->LCTIPOCTADEP, nullptr);
    ASSERT_TRUE(DMDados->CDS_Contas->active());
    EXPECT_EQ(bancosDasContas(), QStringList{QStringLiteral("104")});
    EXPECT_EQ(DMDados->CDS_Contas->recordCount(), 3);
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA"); !pasta.isEmpty()) {
        tela->resize(1366, 768);
        tela->show();
        tela->PageControl1->setCurrentWidget(tela->DADOS);
        // Climbs from the list to the nearest scroll area around it and scrolls there, so the list
        // is in the picture.
        for (QWidget *w = tela->Listas->LCTIPOCTADEP; w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(tela->Listas->LCTIPOCTADEP, 50, 200);
                break;
            }
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        tela->grab().save(QDir(pasta).filePath(QStringLiteral("dados-funcionais.png")));
    }

    ASSERT_TRUE(func().locate(QStringLiteral("CODIGO"), {2}));
    EXPECT_EQ(bancosDasContas(), QStringList{QStringLiteral("237")});

    // Employee 6's bank has no types. The list must become empty and not keep those of the
    // employee before.
    ASSERT_TRUE(func().locate(QStringLiteral("CODIGO"), {6}));
    EXPECT_EQ(DMDados->CDS_Contas->recordCount(), 0) << "a bank without account types lists none";
}

TEST_F(ListasDoRegistro, HealthPlanIsChosenFromTheList)
{
    // The database gives the plan its code, so it is read back and not assumed.
    const auto r = exec(QStringLiteral("insert into PLANO_SAUDE (NOME, CNPJ) values ('SAUDE DO VALE', '11222333000181') "
                                       "returning CODIGO"));
    const int plano = r.rows[0][0].toInt();
    exec(QStringLiteral("update FUNCIONARIOS set PLANO_SAUDE = ? where CODIGO = 4"), {plano});
    // Plan and employee are both written by now, so the record opens on employee 4 with the link
    // in place.
    carrega();
    abreRegistro(4);
    DBLookupComboBox *lista = tela->Listas->LCPLANO_SAUDE;
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(tela->findChild<DBEdit *>(QStringLiteral("DBPLANO_SAUDE")), nullptr) << "the list takes the code's place";
    EXPECT_EQ(tela->Listas->Planos_CDS->recordCount(), 1);
    EXPECT_TRUE(lista->currentText().contains(QStringLiteral("SAUDE DO VALE"))) << lista->currentText().toStdString();
}

} // namespace

namespace {

// The SEFIP category and the RAIS link type are chosen from their lists, each item
// showing the code and its description.
TEST_F(ListasDoRegistro, SefipCategoryAndRaisLinkAreChosenFromTheirLists)
{
    abreRegistro(1);
    auto *categoria = tela->findChild<DBLookupComboBox *>(QStringLiteral("LCCODCAT"));
    auto *vinculo = tela->findChild<DBLookupComboBox *>(QStringLiteral("LCRAIS_VINC"));
    ASSERT_NE(categoria, nullptr);
    ASSERT_NE(vinculo, nullptr);
    EXPECT_EQ(tela->findChild<DBEdit *>(QStringLiteral("DBCODCAT")), nullptr) << "the list takes the code's place";
    EXPECT_EQ(tela->findChild<DBEdit *>(QStringLiteral("DBRAIS_VINC")), nullptr);
    // Code and description are checked apart, leaving the separator between them free. Employee 1
    // has category 01 and link type 30.
    EXPECT_TRUE(categoria->currentText().startsWith(QStringLiteral("01"))) << categoria->currentText().toStdString();
    EXPECT_TRUE(categoria->currentText().contains(QStringLiteral("Empregado"))) << categoria->currentText().toStdString();
    EXPECT_TRUE(vinculo->currentText().startsWith(QStringLiteral("30"))) << vinculo->currentText().toStdString();
    EXPECT_TRUE(vinculo->currentText().contains(QStringLiteral("Regime Jurídico Único")))
        << vinculo->currentText().toStdString();
}

} // namespace
