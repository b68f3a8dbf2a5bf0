#include "PesquisaFixture.h"
#include "employees/screens/PrintContSin.h"
#include "employees/RegrasSindicatos.h"
#include "employees/screens/Sindicatos.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "reports/DMRelatorios.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

const QString CnpjDemo = QStringLiteral("05714823000100");

TEST(UnionRules, FeeMonthAndHeading)
{
    EXPECT_EQ(MesAnoContribuicao(3, QStringLiteral("2024")), QStringLiteral("032024"));
    EXPECT_EQ(MesAnoContribuicao(12, QStringLiteral(" 2026")), QStringLiteral("122026"));
    EXPECT_EQ(TituloContribuicao(QStringLiteral("MARÇO"), QStringLiteral("2024")),
              QStringLiteral("Mensalidade Sindical Desc. Mês - MARÇO/2024"));
}

class Unions : public test::PesquisaFixture {
protected:
    std::unique_ptr<TDMRelat> relat;
    std::unique_ptr<TFR_Sindicatos> tela;

    void SetUp() override
    {
        PesquisaFixture::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        relat = std::make_unique<TDMRelat>();
        DMRelat = relat.get();
        tela = std::make_unique<TFR_Sindicatos>(relat->CDS_Associados, relat->CDS_Contrib, relat->CDS_RemDesc);
        tela->FormShow();
        tela->FormActivate();
    }
    void TearDown() override
    {
        tela.reset();
        DMRelat = nullptr;
        relat.reset();
        PesquisaFixture::TearDown();
    }
    ClientDataSet &sind() { return *dados->CDS_Sindicatos; }
    QVariant scalar(const QString &sql, const std::vector<QVariant> &params = {})
    {
        const auto r = exec(sql, params);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
    void digita(DBEdit *edit, const QString &texto)
    {
        edit->setText(texto);
        Q_EMIT edit->textEdited(texto);
        ASSERT_TRUE(edit->commit());
    }
};

TEST_F(Unions, ANewUnionGetsTheDefaultsAndTheCnpjAsDigits)
{
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("TOLV - Cadastro de terceiros"));
    EXPECT_EQ(sind().recordCount(), 1);
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Novo));
    EXPECT_FALSE(tela->BTNov->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->BTFec->isVisibleTo(tela.get()));
    EXPECT_TRUE(tela->BTSal->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->EdCNPJ->dataReadOnly());
    digita(tela->EdCNPJ, QStringLiteral("11.222.333/0001-81"));
    digita(tela->EdNome, QStringLiteral("SIND. D'AGUA"));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tela->BTFec->isVisibleTo(tela.get()));

    const auto r = exec(QStringLiteral("select CODIGO, CODRDE, DIASPGAVISO, CONT_DECIMO, AUX_CRECHE, NOME from SINDICATOS "
                                       "where CNPJ = '11222333000181'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_GT(r.rows[0][0].toInt(), 0);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("512"));
    EXPECT_EQ(r.rows[0][2].toInt(), 0);
    EXPECT_EQ(r.rows[0][3].toInt(), 1);
    EXPECT_EQ(r.rows[0][4].value<Currency>(), Currency());
    EXPECT_EQ(r.rows[0][5].toString(), QStringLiteral("SIND. D'AGUA"));
    EXPECT_EQ(sind().recordCount(), 2);  // refreshed
}

TEST_F(Unions, TheSecondInstalmentBoxStoresZeroWhenTickedAndTheCnpjStaysOnAlter)
{
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    EXPECT_TRUE(tela->EdCNPJ->dataReadOnly());
    tela->CKContDecimo->setChecked(true);
    EXPECT_EQ(sind().fieldByName(QStringLiteral("CONT_DECIMO")).asInteger(), 0);
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(scalar(QStringLiteral("select CONT_DECIMO from SINDICATOS where CNPJ = ?"), {CnpjDemo}).toInt(), 0);

    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    tela->CKContDecimo->setChecked(false);
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(scalar(QStringLiteral("select CONT_DECIMO from SINDICATOS where CNPJ = ?"), {CnpjDemo}).toInt(), 1);
}

TEST_F(Unions, AUnionWithoutCnpjOrDayCareAidIsRefused)
{
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Novo));
    digita(tela->EdNome, QStringLiteral("SEM CNPJ"));
    EXPECT_FALSE(tela->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages().size(), 1);
    tela->cadastro().click(CadastroPadrao::Cancelar);

    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Novo));
    digita(tela->EdCNPJ, QStringLiteral("11.222.333/0001-81"));
    sind().fieldByName(QStringLiteral("AUX_CRECHE")).clear();
    EXPECT_FALSE(tela->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages().size(), 2);
    tela->cadastro().click(CadastroPadrao::Cancelar);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SINDICATOS")).toInt(), 1);
}

// A union its employees still belong to is kept, naming how many; its terminated employees
// do not hold it.
TEST_F(Unions, AUnionItsEmployeesBelongToIsKept)
{
    const int membros = scalar(QStringLiteral("select count(*) from FUNCIONARIOS where CNPJSIND = ? and "
                                              "COALESCE(CODAFT, 0) NOT BETWEEN 1 AND 99"),
                               {CnpjDemo})
                            .toInt();
    ASSERT_GT(membros, 0);
    EXPECT_FALSE(tela->cadastro().click(CadastroPadrao::Excluir));
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("ainda tem %1 funcionário(s) não desligado(s); não "
                                                                "pode ser excluído.")
                                                     .arg(membros)))
        << prompter->messages()[0].toStdString();
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SINDICATOS")).toInt(), 1);

    exec(QStringLiteral("update FUNCIONARIOS set CODAFT = 1, DESLIG = '2026-11-30' where CNPJSIND = ?"), {CnpjDemo});
    prompter->answerConfirm(true);
    EXPECT_TRUE(tela->cadastro().click(CadastroPadrao::Excluir));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SINDICATOS")).toInt(), 0);
}

TEST_F(Unions, DeleteAsksFirstAndRemovesOnlyOnYes)
{
    // nobody belongs to the union any more
    exec(QStringLiteral("update FUNCIONARIOS set CNPJSIND = NULL"));
    prompter->answerConfirm(false);
    EXPECT_FALSE(tela->cadastro().click(CadastroPadrao::Excluir));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SINDICATOS")).toInt(), 1);
    prompter->answerConfirm(true);
    EXPECT_TRUE(tela->cadastro().click(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->questions(), (QStringList{QStringLiteral("Excluir Este Registro ?"),
                                                  QStringLiteral("Excluir Este Registro ?")}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SINDICATOS")).toInt(), 0);
}

TEST_F(Unions, MembersAreTheCompanysEmployeesEvenWithoutASectorOrAJobOfTheTable)
{
    // Employee 3 loses his sector, 4 gets a job the table does not have.
    exec(QStringLiteral("update FUNCIONARIOS set SETOR = '999999999' where CODIGO = 3 and EMP = 1"));
    exec(QStringLiteral("update FUNCIONARIOS set FUNCAO = 'XXXXX' where CODIGO = 4 and EMP = 1"));
    // Another company with the same sector code and a member of the same union.
    exec(QStringLiteral("insert into SETORES (CODIGO, EMPRESA, NOMESETOR) values ('001001001', 2, 'OUTRO SETOR')"));
    exec(QStringLiteral("insert into FUNCIONARIOS (CODIGO, EMP, SEQCPF, NOME, SETOR, FUNCAO, CNPJSIND) "
                        "values (9, 2, 1, 'OUTRA EMPRESA', '001001001', '01001', ?)"),
         {CnpjDemo});
    tela->DBGrid1DblClick();
    // Every member of the company once, 3 and 4 too (a missing sector or job only leaves
    // its name blank, so no member is lost from the list); the other company's not at all.
    QStringList codigos = coluna(*relat->CDS_Associados, QStringLiteral("CODIGO"));
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                                    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    ASSERT_TRUE(relat->CDS_Associados->locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_FALSE(relat->CDS_Associados->fieldByName(QStringLiteral("NOMECARGO")).asString().isEmpty());
    EXPECT_FALSE(relat->CDS_Associados->fieldByName(QStringLiteral("NOMESETOR")).asString().isEmpty());
}

TEST_F(Unions, FeesOfTheMonthListEachUnionsCodeAndPrintWithTheHeading)
{
    auto item = [&](int matfun, const char *mesano, const char *cod, const char *valor) {
        exec(QStringLiteral("insert into RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) values (?, 1, ?, ?, 0, ?)"),
             {matfun, QString::fromLatin1(mesano), QString::fromLatin1(cod), QString::fromLatin1(valor)});
    };
    item(1, "032024", "512", "15.94");
    item(3, "032024", "512", "48.68");
    item(3, "032024", "513", "99.00");  // another code
    item(4, "042024", "512", "18.38");  // another month
    item(2, "032024", "512", "7.00");   // not a member of any union

    ASSERT_TRUE(DMDados->CDS_Meses->active());
    EXPECT_EQ(DMDados->CDS_Meses->recordCount(), 12);
    tela->CBMes->setCurrentIndex(tela->CBMes->findData(3));
    tela->EdAno->setText(QStringLiteral("2024"));
    tela->BitBtn2Click();
    ClientDataSet &contrib = *relat->CDS_Contrib;
    EXPECT_EQ(contrib.paramByName(QStringLiteral("wmes")).value().toString(), QStringLiteral("032024"));
    EXPECT_EQ(coluna(contrib, QStringLiteral("MATFUN")), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
    ASSERT_FALSE(contrib.isEmpty());
    EXPECT_EQ(contrib.fieldByName(QStringLiteral("SINDICATO")).asString(), QStringLiteral("SIND SERV PUB MUN VALE DO RIO CLARO"));

    dados->CDS_Empresa->open();
    TFR_PrintContSin impressao(&contrib, dados->CDS_Empresa);
    impressao.RLLabel1->setCaption(TituloContribuicao(tela->CBMes->currentText(), tela->EdAno->text()));
    const QStringList textos = impressao.RLReport1->prepare().pageTexts(1);
    EXPECT_TRUE(textos.contains(QStringLiteral("Mensalidade Sindical Desc. Mês - MARÇO/2024")))
        << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("64,62")));
    EXPECT_TRUE(textos.contains(QStringLiteral("JOANA D'ARC SILVA")));

    // A code the report centre gave the list stays its code.
    contrib.paramByName(QStringLiteral("wcod")).setAsString(QStringLiteral("513"));
    tela->BitBtn2Click();
    EXPECT_EQ(coluna(contrib, QStringLiteral("VALOR")), QStringList{QStringLiteral("99")});

    tela->BTFecClick();
    EXPECT_EQ(tela->result(), 2);
    EXPECT_FALSE(contrib.active());
    EXPECT_FALSE(relat->CDS_Associados->active());
    EXPECT_FALSE(DMDados->CDS_TabRde->active());
    EXPECT_FALSE(DMDados->CDS_Meses->filtered());
}

} // namespace
