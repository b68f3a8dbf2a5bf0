#include "statutory/FolhasMANAD.h"
#include "statutory/screens/Manad.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Company 1 in March 2026: a worker with his month, one without net pay, one on leave,
// one admitted after the month, one of another company; sectors and pay items of both
// companies.
class ManadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior = sessao();
        sessao().CodEmpresa = 1;
        sessao().NumTabSalarios = 1;
        qputenv("VELMO_HOME", pasta.path().toUtf8());
        auto &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, UF, CODIBGE) "
                                 "VALUES (1, 'PREFEITURA', '13927581000153', 'BA', '2927408')"));
        c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, UF) VALUES (2, 'CAMARA', '22333444000155', 'BA')"));
        c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO) "
                                 "VALUES ('101', 1, 1, 'AUXILIAR', '411010')"));
        for (const auto &[cod, emp, nome] : {std::tuple{"0101", 1, "ADMINISTRAÇÃO"}, std::tuple{"0201", 1, "SAÚDE"},
                                             std::tuple{"0901", 2, "PLENARIO"}})
            c.execute(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES (?, ?, ?)"),
                      {QString::fromLatin1(cod), emp, QString::fromUtf8(nome)});
        for (const auto &[cod, emp, nome] : {std::tuple{"001", 1, "SALARIO"}, std::tuple{"501", 1, "INSS"},
                                             std::tuple{"001", 2, "SUBSIDIO"}})
            c.execute(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES (?, ?, ?)"),
                      {QString::fromLatin1(cod), emp, QString::fromLatin1(nome)});
        funcionario(1, 1, "ANA", "2019-03-11", 0, 3000);
        funcionario(2, 1, "BRUNO SEM LIQUIDO", "2019-03-11", 0, 0);
        funcionario(3, 1, "CARLA AFASTADA", "2019-03-11", 115, 3000);
        funcionario(4, 1, "DIEGO ADMITIDO DEPOIS", "2026-04-01", 0, 3000);
        funcionario(1, 2, "ELSA OUTRA EMPRESA", "2019-03-11", 0, 3000);
        item(1, 1, "001", "2000");
        item(1, 1, "001", "500");  // a second kind of the same code: summed
        item(1, 1, "501", "212");
        item(1, 2, "001", "9999");
    }
    void TearDown() override
    {
        sessao() = anterior;
        qunsetenv("VELMO_HOME");
    }

    void funcionario(int codigo, int emp, const char *nome, const char *admissao, int codaft, int liquido)
    {
        auto &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, ADMISSAO, CODAFT, FUNCAO, SETOR, CPF, "
                                 "PIS, CODCAT, MANAD) VALUES (?, ?, ?, ?, ?, '101', '0101', '52998224725', "
                                 "'12073456180', '01', 'S')"),
                  {codigo, emp, QString::fromUtf8(nome), QDate::fromString(QString::fromLatin1(admissao), Qt::ISODate),
                   codaft});
        c.execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO, LIQUIDO) "
                                 "VALUES (?, ?, '032026', ?, ?)"),
                  {codigo, emp, liquido + 212, liquido});
    }
    void item(int matfun, int emp, const char *codigo, const char *valor)
    {
        static int tipo = 0;
        db.connection().execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                                               "VALUES (?, ?, '032026', ?, ?, ?)"),
                                {matfun, emp, QString::fromLatin1(codigo), ++tipo, QString::fromLatin1(valor)});
    }
    int linhasManad()
    {
        return db.connection().execute(QStringLiteral("SELECT COUNT(*) FROM MANAD")).rows[0][0].toInt();
    }

    Sessao anterior;
    QTemporaryDir pasta;
    test::TestDatabase db;
    test::ScopedPrompter prompter;
};

} // namespace

TEST_F(ManadTest, ListsOnlyTheCompanyWorkersWithPayAndWithoutLeave)
{
    const auto folhas = ListaFolhasMANAD(db.connection(), 1, QStringLiteral("032026"), QDate(2026, 3, 31));
    ASSERT_EQ(folhas.size(), 1u);
    EXPECT_EQ(folhas[0].nome, QStringLiteral("ANA"));
    EXPECT_TRUE(folhas[0].manad);

    // Executing twice registers each worker once, with his admission.
    PreparaMANAD(db.connection(), 1, QStringLiteral("032026"), QDate(2026, 3, 31));
    PreparaMANAD(db.connection(), 1, QStringLiteral("032026"), QDate(2026, 3, 31));
    EXPECT_EQ(linhasManad(), 1);
    EXPECT_EQ(db.connection().execute(QStringLiteral("SELECT DTINC FROM MANAD")).rows[0][0].toDate(),
              QDate(2019, 3, 11));

    // The flag switches the worker of this company only.
    EXPECT_TRUE(AlternaMarcaMANAD(db.connection(), 1, 1));
    EXPECT_EQ(db.connection()
                  .execute(QStringLiteral("SELECT EMP, MANAD FROM FUNCIONARIOS WHERE CODIGO = 1 ORDER BY EMP"))
                  .rows[1][1]
                  .toString(),
              QStringLiteral("S"));
    EXPECT_FALSE(ListaFolhasMANAD(db.connection(), 1, QStringLiteral("032026"), QDate(2026, 3, 31))[0].manad);
    EXPECT_FALSE(AlternaMarcaMANAD(db.connection(), 1, 99));
}

TEST_F(ManadTest, ContentHoldsTheCompanyTablesAndTheItemsSummedPerCode)
{
    const auto c = LeConteudoMANAD(db.connection(), 1, 1, PeriodoMANAD{3, 2026, 0, QStringLiteral("61"), QDate(2026, 3, 31)},
                                   0, QString());
    EXPECT_EQ(c.empresa.cnpj, QStringLiteral("13927581000153"));
    ASSERT_EQ(c.setores.size(), 2u);  // not the other company's
    ASSERT_EQ(c.rubricas.size(), 2u);
    ASSERT_EQ(c.trabalhadores.size(), 1u);
    const auto &ana = c.trabalhadores[0];
    EXPECT_EQ(ana.cbo, QStringLiteral("411010"));
    ASSERT_EQ(ana.itens.size(), 2u);
    EXPECT_EQ(ana.itens[0].codigo, QStringLiteral("001"));
    EXPECT_EQ(ana.itens[0].valor, Currency::fromInt(2500));
    EXPECT_EQ(ArquivoMANAD::baseInss(ana), Currency::fromInt(2500));
}

TEST_F(ManadTest, ScreenWritesTheFileAndLogsEveryGeneration)
{
    TFR_Manad tela(&db.connection());
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("TOLV - Arquivo digital MANAD"));
    tela.BTGerarClick();
    EXPECT_EQ(prompter->messages().value(0), QStringLiteral("Clique em Executar antes de gerar o arquivo."));

    tela.CBMes->setCurrentIndex(2);
    tela.SEAno->setValue(2026);
    tela.BTExecutarClick();
    ASSERT_EQ(tela.CDS_Manad->recordCount(), 1);
    EXPECT_EQ(tela.CDS_Manad->fieldByName(QStringLiteral("MANAD")).asString(), QStringLiteral("Sim"));

    tela.BTGerarClick();
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Arquivo Gravado com sucesso"));
    const QString arquivo = pasta.filePath(QStringLiteral("MANAD/FL_CNPJ_032026.TXT"));
    ASSERT_TRUE(QFile::exists(arquivo));
    // One K050, two K100, two K150, one K250, two K300.
    EXPECT_EQ(tela.CDS_Linhas->recordCount(), 8);
    tela.CDS_Linhas->first();
    EXPECT_EQ(tela.CDS_Linhas->fieldByName(QStringLiteral("LINHA")).asInteger(), 9);

    // A worker taken out leaves the second file without him; both logs stay.
    tela.DBGrid1DblClick();
    EXPECT_EQ(tela.CDS_Manad->fieldByName(QStringLiteral("MANAD")).asString(), QStringLiteral("Não"));
    tela.BTGerarClick();
    EXPECT_EQ(tela.CDS_Linhas->recordCount(), 8 + 4);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("\r\nK050|"));

    // Pictures of the tabs, when asked for.
    if (const QString fotos = qEnvironmentVariable("ZUZAZ_GRAB_DIR"); !fotos.isEmpty()) {
        tela.resize(1366, 768);
        tela.show();
        for (int i = 0; i < tela.PageControl1->count(); ++i) {
            tela.PageControl1->setCurrentIndex(i);
            EXPECT_TRUE(tela.grab().save(fotos + QStringLiteral("/TFR_Manad_%1.png").arg(i)));
        }
    }
}

// The period offered is the processing month and its days (not a fixed year nor
// 01/01/2000), December and January alike; "Executar" then lists that month's rows.
TEST_F(ManadTest, ThePeriodOpensOnTheProcessingMonth)
{
    const struct {
        const char *mesAno;
        int mes, ano;
        QDate inicio, fim;
    } casos[] = {{"122026", 12, 2026, QDate(2026, 12, 1), QDate(2026, 12, 31)},
                 {"012027", 1, 2027, QDate(2027, 1, 1), QDate(2027, 1, 31)},
                 {"022028", 2, 2028, QDate(2028, 2, 1), QDate(2028, 2, 29)}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mesAno);
        sessao().MesAno = QString::fromLatin1(c.mesAno);
        TFR_Manad tela(&db.connection());
        EXPECT_EQ(tela.CBMes->currentIndex() + 1, c.mes);
        EXPECT_EQ(tela.SEAno->value(), c.ano);
        EXPECT_EQ(tela.DTIni->date(), c.inicio);
        EXPECT_EQ(tela.DTFim->date(), c.fim);
    }
    sessao().MesAno = QStringLiteral("032026");
    TFR_Manad tela(&db.connection());
    tela.BTExecutarClick();
    EXPECT_EQ(tela.CDS_Manad->recordCount(), 1);
}
