// The help manual: searching subjects, opening a topic's document, and the support
// user's upkeep of subjects and topics.
#include "tools/screens/Ajudas.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

class AjudasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior = sessao();
        sessao().NivelUsuario = 9;
        auto &c = db.connection();
        c.execute(S("INSERT INTO AJUDAS_GRUPO (DESCRICAO) VALUES ('FOLHA DE PAGAMENTO')"));
        c.execute(S("INSERT INTO AJUDAS_GRUPO (DESCRICAO) VALUES ('FÉRIAS')"));
        c.execute(S("INSERT INTO AJUDAS_GRUPO (DESCRICAO) VALUES ('RESCISÃO DE CONTRATO')"));
        c.execute(S("INSERT INTO AJUDAS_SUBGR (ID_GRUPO, DESCRICAO, ARQUIVO) VALUES ((SELECT CODIGO FROM AJUDAS_GRUPO WHERE DESCRICAO = 'FOLHA DE PAGAMENTO'), 'Calcular a folha', ?)"),
                  {pasta.filePath(S("calculo.pdf"))});
        c.execute(S("INSERT INTO AJUDAS_SUBGR (ID_GRUPO, DESCRICAO, ARQUIVO) VALUES ((SELECT CODIGO FROM AJUDAS_GRUPO WHERE DESCRICAO = 'FOLHA DE PAGAMENTO'), 'Liberar a folha', ?)"),
                  {pasta.filePath(S("sumiu.pdf"))});
        QFile f(pasta.filePath(S("calculo.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        unregisterAction(S("TFR_VerPDF"));
        registerAction(S("TFR_VerPDF"), [this](QWidget *caller, const QVariantMap &args) -> QVariant {
            abertos << args.value(S("documento")).toString();
            escondidaAoAbrir = caller && !caller->isVisible();
            return true;
        });
        escolhaAnterior = TFR_Ajudas::escolheArquivo;
    }
    void TearDown() override
    {
        unregisterAction(S("TFR_VerPDF"));
        TFR_Ajudas::escolheArquivo = escolhaAnterior;
        sessao() = anterior;
    }

    QStringList descricoes(ClientDataSet *c)
    {
        QStringList r;
        for (c->first(); !c->eof(); c->next())
            r << c->fieldByName(S("DESCRICAO")).asString().trimmed();
        return r;
    }
    qlonglong conta(const QString &sql)
    {
        return db.connection().execute(sql).rows[0][0].toLongLong();
    }

    Sessao anterior;
    QTemporaryDir pasta;
    test::TestDatabase db;
    test::ScopedPrompter prompts;
    QStringList abertos;
    bool escondidaAoAbrir = false;
    std::function<QString(QWidget *)> escolhaAnterior;
};

TEST_F(AjudasTest, SearchListsTheSubjectsHoldingTheTypedTextInCapitals)
{
    TFR_Ajudas tela(&db.connection());
    tela.show();
    EXPECT_EQ(tela.Ajudas_CDS->recordCount(), 3);
    const struct {
        const char *digitado;
        QStringList esperados;
    } casos[] = {
        {"pagamento", {S("FOLHA DE PAGAMENTO")}},
        {"ÉRI", {S("FÉRIAS")}},
        {"DE", {S("FOLHA DE PAGAMENTO"), S("RESCISÃO DE CONTRATO")}},
        {"' OR 1=1 --", {}},  // searched for as typed, never run
        {"", {S("FOLHA DE PAGAMENTO"), S("FÉRIAS"), S("RESCISÃO DE CONTRATO")}},  // sorted as text
    };
    for (const auto &caso : casos) {
        tela.Edit1->setText(QString::fromUtf8(caso.digitado));
        QStringList achados = descricoes(tela.Ajudas_CDS);
        achados.sort();
        EXPECT_EQ(achados, caso.esperados) << caso.digitado;
    }
    EXPECT_TRUE(prompts->messages().isEmpty()) << prompts->messages().join(S(" | ")).toStdString();
}

TEST_F(AjudasTest, ATopicOpensItsDocumentAndAMissingOneSaysSo)
{
    TFR_Ajudas tela(&db.connection());
    tela.show();
    ASSERT_TRUE(tela.Ajudas_CDS->locate(S("DESCRICAO"), {S("FOLHA DE PAGAMENTO")}));
    EXPECT_EQ(descricoes(tela.AjudasDet_CDS), (QStringList{S("Calcular a folha"), S("Liberar a folha")}));

    ASSERT_TRUE(tela.AjudasDet_CDS->locate(S("DESCRICAO"), {S("Calcular a folha")}));
    tela.DBGrid2DblClick();
    EXPECT_EQ(abertos, QStringList{pasta.filePath(S("calculo.pdf"))});
    EXPECT_TRUE(escondidaAoAbrir);
    EXPECT_TRUE(tela.isVisible());

    ASSERT_TRUE(tela.AjudasDet_CDS->locate(S("DESCRICAO"), {S("Liberar a folha")}));
    tela.DBGrid2DblClick();
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(prompts->messages(), QStringList{S("Arquivo de Ajuda não localizado")});
}

TEST_F(AjudasTest, OnlySupportUsersSeeTheUpkeepPanels)
{
    for (int nivel : {1, 8, 9}) {
        sessao().NivelUsuario = nivel;
        TFR_Ajudas tela(&db.connection());
        tela.show();
        EXPECT_EQ(tela.PanelGrupo->isVisible(), nivel == 9) << nivel;
        EXPECT_EQ(tela.PanelTopico->isVisible(), nivel == 9) << nivel;
    }
}

TEST_F(AjudasTest, SubjectsAndTopicsAreKeptAndRemovalsWrittenAtOnce)
{
    TFR_Ajudas tela(&db.connection());
    tela.show();

    tela.IncGClick();
    EXPECT_TRUE(tela.SalG->isVisible());
    EXPECT_FALSE(tela.IncG->isVisible());
    tela.Ajudas_CDS->fieldByName(S("DESCRICAO")).setAsString(S("ESOCIAL"));
    tela.SalGClick();
    EXPECT_TRUE(tela.IncG->isVisible());
    const auto novo = db.connection().execute(S("SELECT CODIGO FROM AJUDAS_GRUPO WHERE DESCRICAO = 'ESOCIAL'"));
    ASSERT_EQ(novo.rows.size(), 1u);
    const int grupo = novo.rows[0][0].toInt();

    // A topic: the file chosen, under the current subject.
    ASSERT_TRUE(tela.Ajudas_CDS->locate(S("CODIGO"), {grupo}));
    TFR_Ajudas::escolheArquivo = [](QWidget *) { return S("/manuais/s1200.pdf"); };
    tela.IncSubClick();
    tela.AjudasDet_CDS->fieldByName(S("DESCRICAO")).setAsString(S("Enviar a remuneração"));
    tela.SalSubClick();
    const auto topico = db.connection().execute(S("SELECT ID_GRUPO, ARQUIVO FROM AJUDAS_SUBGR WHERE DESCRICAO = ?"),
                                                {S("Enviar a remuneração")});
    ASSERT_EQ(topico.rows.size(), 1u);
    EXPECT_EQ(topico.rows[0][0].toInt(), grupo);
    EXPECT_EQ(topico.rows[0][1].toString().trimmed(), S("/manuais/s1200.pdf"));

    // No file chosen: nothing appended.
    TFR_Ajudas::escolheArquivo = [](QWidget *) { return QString(); };
    tela.IncSubClick();
    EXPECT_FALSE(tela.SalSub->isVisible());

    // A subject that still holds topics stays, and the clerk is told why.
    tela.ExcGClick();
    EXPECT_EQ(conta(S("SELECT COUNT(*) FROM AJUDAS_GRUPO")), 4);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_TRUE(prompts->messages()[0].contains(S("ESOCIAL"))) << prompts->messages()[0].toStdString();

    // Removals reach the database without a later save.
    tela.ExcSubClick();
    EXPECT_EQ(conta(S("SELECT COUNT(*) FROM AJUDAS_SUBGR WHERE ID_GRUPO = ") + QString::number(grupo)), 0);
    tela.ExcGClick();
    EXPECT_EQ(conta(S("SELECT COUNT(*) FROM AJUDAS_GRUPO")), 3);
    tela.BitBtn1Click();
    EXPECT_FALSE(tela.Ajudas_CDS->active());
}

} // namespace
