#include "statutory/screens/GRRF.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Workers 1 and 2 have released terminations, worker 3 only a draft.
class GRRFScreenTest : public ::testing::Test {
protected:
    test::TestDatabase db;
    Sessao anterior;

    void SetUp() override
    {
        anterior = sessao();
        sessao().CodEmpresa = 1;
        sessao().NumTabSalarios = 1;
        auto &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, TIPOINSC, CNPJ, RSOCIAL, ENDERECO, NUMERO, NUMCEP, "
                                 "CIDADE, UF, FONE, ATIVIDADE, SIMPLES, CODFPAS) VALUES (1, 1, '13927581000153', "
                                 "'CONFECÇÕES SÃO JOÃO', 'RUA A', '1', '44990000', 'FEIRA', 'BA', '7533331000', "
                                 "'1412601', 1, '515')"));
        c.execute(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO, CODSEFIP, CODSAQUE) "
                                 "VALUES (2, 'SEM JUSTA CAUSA', 'I1', '01')"));
        c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO) "
                                 "VALUES ('101', 1, 1, 'COSTUREIRO', '763215')"));
        c.execute(QStringLiteral("INSERT INTO HORARIO (CODIGO, DESCRICAO, JORSEMANAL) VALUES (3, 'COMERCIAL', 44)"));
        funcionario(1, "BRUNO", "12073456180", "31847620507", 1);
        funcionario(2, "ANA", "10987654320", "58173402671", 1);
        funcionario(3, "CARLA", "11111111111", "11144477735", 0);
    }
    void TearDown() override { sessao() = anterior; }

    void funcionario(int codigo, const char *nome, const char *pis, const char *cpf, int status)
    {
        auto &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, PIS, CPF, ADMISSAO, CODCAT, FUNCAO, "
                                 "HORARIO, JORNADA, GRAU) VALUES (?, 1, ?, ?, ?, '2021-03-01', '01', '101', 3, 220, '07')"),
                  {codigo, QString::fromLatin1(nome), QString::fromLatin1(pis), QString::fromLatin1(cpf)});
        c.execute(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, DATA_GRRF, CODAFT, STATUS, "
                                 "REM_ATUAL) VALUES (?, 1, 1, '2026-11-30', '2026-11-30', 2, ?, 2000)"),
                  {codigo, status});
    }

    static QStringList linhas(const QString &caminho)
    {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_F(GRRFScreenTest, TheListTakesReleasedTerminationsOnceAndShowsTheFileButtons)
{
    test::ScopedPrompter prompter;
    TFR_GRRF tela(&db.connection());
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Gerar Arquivo GRRF"));
    EXPECT_TRUE(tela.GrvGRRF->isHidden());
    EXPECT_TRUE(tela.GRVSeg->isHidden());
    EXPECT_TRUE(tela.DTRec->isHidden());
    EXPECT_EQ(tela.DTRec->date(), QDate::currentDate());

    EXPECT_FALSE(tela.incluiFuncionario(3, QStringLiteral("CARLA"), QDate(2021, 3, 1), "01", "11111111111"));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Rescisão não localizada ")});
    EXPECT_TRUE(tela.incluiFuncionario(1, QStringLiteral("BRUNO"), QDate(2021, 3, 1), "01", "12073456180"));
    EXPECT_FALSE(tela.GrvGRRF->isHidden());
    EXPECT_FALSE(tela.GRVSeg->isHidden());
    prompter->clear();
    EXPECT_FALSE(tela.incluiFuncionario(1, QStringLiteral("BRUNO"), QDate(2021, 3, 1), "01", "12073456180"));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Funbcionário já conta na lista")});
    EXPECT_EQ(tela.WSeguro->recordCount(), 1);
    EXPECT_EQ(tela.WSeguro->fieldByName(QStringLiteral("SAIDA")).asDate(), QDate(2026, 11, 30));

    tela.BitBtn3Click();
    EXPECT_TRUE(tela.WSeguro->isEmpty());
    EXPECT_TRUE(tela.GrvGRRF->isHidden());
}

TEST_F(GRRFScreenTest, BothFilesAreWrittenFromTheList)
{
    QTemporaryDir dir;
    test::ScopedPrompter prompter;
    TFR_GRRF tela(&db.connection());
    ASSERT_TRUE(tela.incluiFuncionario(1, QStringLiteral("BRUNO"), QDate(2021, 3, 1), "01", "12073456180"));
    ASSERT_TRUE(tela.incluiFuncionario(2, QStringLiteral("ANA"), QDate(2021, 3, 1), "01", "10987654320"));

    // The request file in the list's order (worker number), before a GRRF reorders it.
    tela.Pasta->setText(dir.path() + QStringLiteral("/"));
    tela.Arquivo->setText(QStringLiteral("SEGDES_07122026"));
    tela.GRVSegClick();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo Gerado com sucesso...")});
    const QStringList sd = linhas(dir.filePath(QStringLiteral("SEGDES_07122026.SD")));
    ASSERT_EQ(sd.size(), 4);
    EXPECT_EQ(sd[1].mid(2, 11), QStringLiteral("31847620507"));
    EXPECT_EQ(sd[3].left(7), QStringLiteral("9900002"));

    // "GRRF" writes GRRF.RE into the folder typed, whatever the name field holds.
    prompter->clear();
    tela.Pasta->setText(dir.filePath(QStringLiteral("GRRF")));
    tela.DTRec->setDate(QDate(2026, 12, 7));
    tela.GrvGRRFClick();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Arquivo GRRF.RE Gravado com sucesso na pasta selecionada")});
    const QStringList grrf = linhas(dir.filePath(QStringLiteral("GRRF/GRRF.RE")));
    ASSERT_EQ(grrf.size(), 5);
    EXPECT_EQ(grrf[0].mid(291, 8), QStringLiteral("07122026"));
    EXPECT_EQ(grrf[2].mid(32, 11), QStringLiteral("10987654320"));
    EXPECT_EQ(tela.Memo1->toPlainText().split(QLatin1Char('\n')), grrf);
    // The list now follows the PIS order.
    tela.WSeguro->first();
    EXPECT_EQ(tela.WSeguro->fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
}

// The folder offered is the client's working folder on this machine, and the files go
// into the folder the field shows, never into a "C:\\" folder of another system.
TEST_F(GRRFScreenTest, TheFolderOfferedIsThisMachinesAndTheFilesGoWhereItShows)
{
    QTemporaryDir velmo;
    ASSERT_TRUE(QDir(velmo.path()).mkdir(QStringLiteral("ZUZAZ")));  // the working folder
    qputenv("VELMO_HOME", velmo.path().toUtf8());
    test::ScopedPrompter prompter;
    TFR_GRRF tela(&db.connection());
    const QString grrf = QDir::toNativeSeparators(velmo.path() + QStringLiteral("/ZUZAZ/GRRF"));
    EXPECT_EQ(tela.Pasta->text(), grrf);
    ASSERT_TRUE(tela.incluiFuncionario(1, QStringLiteral("BRUNO"), QDate(2021, 3, 1), "01", "12073456180"));
    tela.GrvGRRFClick();
    EXPECT_TRUE(QFile::exists(velmo.path() + QStringLiteral("/ZUZAZ/GRRF/GRRF.RE")));

    // A folder that cannot be made is named as it is on this machine.
    QFile arquivo(velmo.path() + QStringLiteral("/ocupado"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    prompter->clear();
    tela.Pasta->setText(QDir::toNativeSeparators(velmo.path() + QStringLiteral("/ocupado/SD/")));
    tela.GRVSegClick();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Não foi possivel criar o diretório ") + velmo.path() +
                          QStringLiteral("/ocupado/SD/ para gravar o Arquivo. Crie Manualmente...")});
    qunsetenv("VELMO_HOME");
}

TEST_F(GRRFScreenTest, PictureOfTheScreen)
{
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ZUZAZ_GRAB_DIR not set";
    QTemporaryDir dir;
    test::ScopedPrompter prompter;
    TFR_GRRF tela(&db.connection());
    tela.DTRec->setVisible(true);
    tela.incluiFuncionario(1, QStringLiteral("BRUNO"), QDate(2021, 3, 1), "01", "12073456180");
    tela.incluiFuncionario(2, QStringLiteral("ANA"), QDate(2021, 3, 1), "01", "10987654320");
    tela.Pasta->setText(dir.path());
    tela.GrvGRRFClick();
    tela.show();
    EXPECT_TRUE(tela.grab().save(pasta + QStringLiteral("/TFR_GRRF.png")));
}

} // namespace
