#include "statutory/ListaImpExp.h"
#include "statutory/screens/ImpExp.h"

#include "employees/PesquisaFixture.h"
#include "employees/screens/TelasPesquisa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>

using namespace zuzaz;

namespace {

TEST(ListaImpExp, KeepsOneRowPerWorkerInOrderOfNumber)
{
    ClientDataSet lista(QStringLiteral("lista"));
    CriaListaImpExp(lista);
    EXPECT_TRUE(IncluiFuncionarioImpExp(lista, 7, QStringLiteral("  ANA CLÁUDIA RIBEIRO ")));
    EXPECT_TRUE(IncluiFuncionarioImpExp(lista, 2, QStringLiteral("JOSÉ ROBERTO DA SILVA")));
    EXPECT_FALSE(IncluiFuncionarioImpExp(lista, 7, QStringLiteral("OUTRO NOME")));
    ASSERT_EQ(lista.recordCount(), 2);
    lista.first();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    lista.next();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA CLÁUDIA RIBEIRO"));
}

TEST(ListaImpExp, CountCaption)
{
    struct Caso {
        int n;
        const char *texto;
    };
    for (const Caso &c : {Caso{0, "000 - Funcionarios Selecionados"}, Caso{7, "007 - Funcionarios Selecionados"},
                          Caso{125, "125 - Funcionarios Selecionados"}, Caso{1500, "1500 - Funcionarios Selecionados"}})
        EXPECT_EQ(RotuloSelecionadosImpExp(c.n), QString::fromLatin1(c.texto));
}

class ImpExpScreen : public test::PesquisaFixture {
protected:
    std::unique_ptr<TFR_ImpExp> tela;

    void SetUp() override
    {
        PesquisaFixture::SetUp();
        registraTelasPesquisa();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        tela = std::make_unique<TFR_ImpExp>();
    }
    void TearDown() override
    {
        tela.reset();
        PesquisaFixture::TearDown();
    }

    void escolhe(int acao, bool sim)
    {
        prompter->answerConfirm(sim);
        tela->RadioGroup1->setItemIndex(acao);
    }

    // The look-up answered with the worker; records the filter it was given.
    void inclui(int codigo)
    {
        prompter->answerModal([this, codigo](QObject *f) {
            if (auto *r = f->findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
                filtro = r->itemIndex();
            dados->CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {codigo});
            return int(mrYes);
        });
        tela->BitBtn1Click();
    }

    bool grupoVisivel() { return tela->GroupBox2->isVisibleTo(tela.get()); }

    int filtro = -1;
};

TEST_F(ImpExpScreen, TheActionIsConfirmedAndExportStartsAnEmptyList)
{
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Kesh - Importar ou Exporta Cadastro"));
    EXPECT_FALSE(grupoVisivel());

    escolhe(0, false);  // "Importar", answered No
    ASSERT_EQ(prompter->questions().size(), 1);
    EXPECT_EQ(prompter->questions().front(), QStringLiteral("Confirma Exportação"));
    EXPECT_FALSE(grupoVisivel());

    escolhe(1, true);  // "Exportar"
    EXPECT_TRUE(grupoVisivel());
    EXPECT_EQ(tela->Label1->text(), QStringLiteral("000 - Funcionarios Selecionados"));
    inclui(7);
    EXPECT_EQ(filtro, 0);  // "Todos"
    inclui(2);
    inclui(7);
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Voce já incluiu este funcionário...")});
    EXPECT_EQ(coluna(*tela->Funcionarios, QStringLiteral("NOME")),
              (QStringList{QStringLiteral("JOSÉ ROBERTO DA SILVA"), QStringLiteral("ANA CLÁUDIA RIBEIRO")}));
    EXPECT_EQ(tela->Label1->text(), QStringLiteral("002 - Funcionarios Selecionados"));
    if (const QString dir = qEnvironmentVariable("ZUZAZ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        tela->show();
        tela->grab().save(QDir(dir).filePath(QStringLiteral("TFR_ImpExp.png")));
    }

    // "Importar" keeps the list; "Exportar" again empties it.
    escolhe(0, true);
    EXPECT_EQ(tela->Funcionarios->recordCount(), 2);
    escolhe(1, true);
    EXPECT_EQ(tela->Funcionarios->recordCount(), 0);
    EXPECT_EQ(tela->Label1->text(), QStringLiteral("000 - Funcionarios Selecionados"));
}

TEST_F(ImpExpScreen, ExcluirRemovesTheCurrentRowAndACancelledLookUpAddsNothing)
{
    escolhe(0, true);
    inclui(3);
    inclui(5);
    ASSERT_TRUE(tela->Funcionarios->locate(QStringLiteral("CODIGO"), {3}));
    tela->BitBtn2Click();
    EXPECT_EQ(coluna(*tela->Funcionarios, QStringLiteral("CODIGO")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(tela->Label1->text(), QStringLiteral("001 - Funcionarios Selecionados"));

    prompter->answerModal([](QObject *) { return int(mrCancel); });
    tela->BitBtn1Click();
    EXPECT_EQ(tela->Funcionarios->recordCount(), 1);

    tela->BitBtn2Click();
    tela->BitBtn2Click();  // nothing left to remove
    EXPECT_EQ(tela->Funcionarios->recordCount(), 0);
    EXPECT_EQ(tela->Label1->text(), QStringLiteral("000 - Funcionarios Selecionados"));
}

} // namespace
