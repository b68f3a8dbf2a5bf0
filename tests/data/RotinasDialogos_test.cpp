#include "data/RotinasDialogos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBGrid.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Records the caption of each question as well (the scripted prompter keeps only
// the texts).
class PrompterComTitulo : public test::ScriptedPrompter {
public:
    bool confirm(const QString &text, const QString &caption) override
    {
        titulos << caption;
        return ScriptedPrompter::confirm(text, caption);
    }
    std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &valor) override
    {
        titulos << caption;
        padroes << valor;
        return ScriptedPrompter::inputBox(caption, prompt, valor);
    }
    QStringList titulos;
    QStringList padroes;
};

class RotinasDialogos : public ::testing::Test {
protected:
    void SetUp() override { anterior = installPrompter(prompter); }
    void TearDown() override { installPrompter(anterior); }

    std::shared_ptr<PrompterComTitulo> prompter = std::make_shared<PrompterComTitulo>();
    std::shared_ptr<Prompter> anterior;
};

TEST_F(RotinasDialogos, ConfirmaSimNaoIsTrueOnlyForYes)
{
    prompter->answerConfirm(true);
    prompter->answerConfirm(false);
    EXPECT_TRUE(ConfirmaSimNao(QStringLiteral("Confirma?"), QStringLiteral("Título")));
    EXPECT_FALSE(ConfirmaSimNao(QStringLiteral("Confirma?"), QStringLiteral("Título")));
    EXPECT_EQ(prompter->titulos, (QStringList{QStringLiteral("Título"), QStringLiteral("Título")}));
}

TEST_F(RotinasDialogos, DeleteQuestion)
{
    ClientDataSet ds(QStringLiteral("CDS_Teste"));
    ds.addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer);
    ds.createDataSet();
    // An empty dataset: a message, no question, nothing deleted.
    EXPECT_FALSE(ConfirmaExclusao(ds));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo Vazio Excluir ???")});
    EXPECT_TRUE(prompter->questions().isEmpty());

    for (int code : {1, 2}) {
        ds.append();
        ds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(code);
        ds.post();
    }
    prompter->answerConfirm(true);
    EXPECT_TRUE(ConfirmaExclusao(ds));
    EXPECT_EQ(ds.recordCount(), 1);
    prompter->answerConfirm(false);
    EXPECT_FALSE(ConfirmaExclusao(ds));
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(prompter->questions(),
              (QStringList{QStringLiteral("Excluir Este Registro ?"), QStringLiteral("Excluir Este Registro ?")}));
    EXPECT_EQ(prompter->titulos.value(0), QStringLiteral("Exclusão de Registro"));
}

TEST_F(RotinasDialogos, LocalizarPrompt)
{
    ClientDataSet ds(QStringLiteral("CDS_Teste"));
    ds.addFieldDef(QStringLiteral("NOME"), FieldType::String, 30);
    ds.createDataSet();
    for (const char *nome : {"ANA", "SILVA", "ZECA"}) {
        ds.append();
        ds.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromLatin1(nome));
        ds.post();
    }
    prompter->answerInput(QStringLiteral("silva"));
    prompter->answerInput(std::nullopt);
    EXPECT_TRUE(LocalizaColuna(ds, QStringLiteral("NOME"), QStringLiteral("Nome")));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SILVA"));
    EXPECT_FALSE(LocalizaColuna(ds, QStringLiteral("NOME"), QStringLiteral("Nome")));
    EXPECT_EQ(prompter->questions().value(0), QStringLiteral("Informe Nome"));
    EXPECT_EQ(prompter->titulos.value(0), QStringLiteral("Localizar"));
    EXPECT_EQ(prompter->padroes.value(0), QString());
}

} // namespace
