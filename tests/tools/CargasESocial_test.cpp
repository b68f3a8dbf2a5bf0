// The console's "E_Social" tab: worksheet loaders of reference tables, the bank return codes
// and the rebuild of the eSocial send log, each a whole pass that can run again.
#include "tools/CargasESocial.h"
#include "tools/screens/Rotinas.h"

#include "data/Sessao.h"
#include "platform/db/FbConnection.h"
#include "platform/widgets/GradeTexto.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

class CargasESocialTest : public ::testing::Test {
protected:
    test::TestDatabase db;
    db::Connection &con() { return db.connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    int conta(const QString &tabela) { return exec(S("SELECT COUNT(*) FROM ") + tabela).rows.at(0)[0].toInt(); }
};

TEST_F(CargasESocialTest, EachLoaderWritesItsColumnsAndARunAgainUpdatesInsteadOfDoubling)
{
    struct Caso {
        CargaPlanilha qual;
        QList<QStringList> linhas;
        const char *tabela;
        const char *consulta;  // the row written, as text
        const char *esperado;
    };
    const Caso casos[] = {
        {CargaPlanilha::Minutos, {{S("61"), S(""), S(""), S("1.0167")}}, "TAB_MINUTOS", "SELECT CAST(FATOR AS VARCHAR(20)) FROM TAB_MINUTOS WHERE MINUTO = 61",
         "1.0167"},
        {CargaPlanilha::MatMed, {{S("90012345"), S("1234567890123")}}, "MATMED_ANVISA",
         "SELECT CODTUSS FROM MATMED_ANVISA WHERE CODANVISA = '1234567890123'", "90012345"},
        {CargaPlanilha::Siope, {{S("77"), S("ESCOLA MUNICIPAL CENTRO")}}, "SIOPE_LOCAIS",
         "SELECT DESCRICAO FROM SIOPE_LOCAIS WHERE COD_SIOPE = '77'", "ESCOLA MUNICIPAL CENTRO"},
        {CargaPlanilha::SigaTemp, {{S("4321.0"), S("AUXILIAR")}}, "SIGA_TEMP", "SELECT DESCRICAO FROM SIGA_TEMP WHERE CODSIGA = 4321",
         "AUXILIAR"},
        {CargaPlanilha::SigaCargos, {{S("42"), S("2"), S("PROFESSOR")}}, "SIGA_CARGOS",
         "SELECT SIGADESC || '/' || TIPO FROM SIGA_CARGOS WHERE SIGACOD = '0000000042'", "PROFESSOR/2"},
        // The cities' first row is the heading; the code is column B followed by column C.
        {CargaPlanilha::Ibge, {{S("UF"), S("COD UF"), S("COD MUN"), S("NOME")}, {S("BA"), S("29"), S("05"), S("CIDADE NOVA")}},
         "CIDADES_IBGE", "SELECT CIDADE || '/' || UF FROM CIDADES_IBGE WHERE CODIGO = '2905'", "CIDADE NOVA/BA"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.tabela);
        const QString tabela = QString::fromLatin1(k.tabela);
        const int antes = conta(tabela);
        EXPECT_EQ(CarregaPlanilha(con(), k.qual, k.linhas).mensagem(), S("Lançamento concluído.\n%1: 1 linha incluída").arg(tabela));
        EXPECT_EQ(conta(tabela), antes + 1);
        EXPECT_EQ(exec(QString::fromLatin1(k.consulta)).rows.at(0)[0].toString().trimmed(), QString::fromUtf8(k.esperado));
        // The same worksheet again: nothing to do, said naming the table.
        EXPECT_EQ(CarregaPlanilha(con(), k.qual, k.linhas).mensagem(),
                  S("Lançamento concluído.\nA tabela %1 já tem as linhas da planilha com os mesmos valores: nada a fazer.").arg(tabela));
        EXPECT_EQ(conta(tabela), antes + 1);
    }
    // A value changed in the worksheet: that row is altered.
    EXPECT_EQ(CarregaPlanilha(con(), CargaPlanilha::Minutos, {{S("61"), S(""), S(""), S("1.0200")}}).mensagem(),
              S("Lançamento concluído.\nTAB_MINUTOS: 1 linha alterada"));
    EXPECT_EQ(exec(S("SELECT CAST(FATOR AS VARCHAR(20)) FROM TAB_MINUTOS WHERE MINUTO = 61")).rows.at(0)[0].toString().trimmed(), S("1.0200"));
    // Only the heading: nothing written.
    EXPECT_EQ(CarregaPlanilha(con(), CargaPlanilha::Ibge, {{S("UF")}}).mensagem(),
              S("Lançamento concluído.\nA tabela CIDADES_IBGE já tem as linhas da planilha com os mesmos valores: nada a fazer."));
}

TEST_F(CargasESocialTest, ACellThatIsNoNumberRefusesTheWholeWorksheet)
{
    const int antes = conta(S("TAB_MINUTOS"));
    try {
        CarregaPlanilha(con(), CargaPlanilha::Minutos,
                        {{S("70"), S(""), S(""), S("1.1667")}, {}, {S("setenta e um"), S(""), S(""), S("1.1833")}});
        ADD_FAILURE() << "not refused";
    } catch (const RecusaLancamento &e) {
        EXPECT_EQ(e.texto(), S("Planilha, linha 3, coluna A: \"setenta e um\" não é um número inteiro. Nada foi gravado."));
    }
    EXPECT_EQ(conta(S("TAB_MINUTOS")), antes);
    EXPECT_TRUE(exec(S("SELECT 1 FROM TAB_MINUTOS WHERE MINUTO = 70")).rows.empty());
}

TEST_F(CargasESocialTest, BankReturnCodesAreAddedOnceAndTheSendLogRebuiltOnce)
{
    const int antes = conta(S("BANCOS_RETORNO"));
    const QStringList arquivo{S("    00    Crédito efetivado (texto do banco)"), S("    ZZ    Código novo do banco"),
                              S("    ZY    Outro código"), S("linha curta")};
    EXPECT_EQ(CarregaRetornosBanco(con(), arquivo).mensagem(), S("Lançamento concluído.\nBANCOS_RETORNO: 2 linhas incluídas"));
    EXPECT_EQ(conta(S("BANCOS_RETORNO")), antes + 2);
    EXPECT_EQ(exec(S("SELECT DESCRICAO FROM BANCOS_RETORNO WHERE CODIGO = 'ZZ'")).rows.at(0)[0].toString(), S("Código novo do banco"));
    EXPECT_EQ(CarregaRetornosBanco(con(), arquivo).mensagem(),
              S("Lançamento concluído.\nA tabela BANCOS_RETORNO já tem os códigos do arquivo: nada a fazer."));

    // Two sends of the old table, one with two return codes, one already in the log.
    exec(S("INSERT INTO S_1200 (CODIGO, EVENTO, DATA_ENVIO, HORA_ENVIO, PROTOCOLO, MATFUN, MESANO, RECIBO, STATUS) "
           "VALUES (1, 'S1200', '2026-03-05', '10:00:00', 'P1', 7, '022026', 'R-1', '2')"));
    exec(S("INSERT INTO S_1200 (CODIGO, EVENTO, DATA_ENVIO, HORA_ENVIO, PROTOCOLO, MATFUN, MESANO, RECIBO, STATUS) "
           "VALUES (2, 'S1200', '2026-03-04', '09:00:00', 'P0', 8, '022026', 'R-0', '2')"));
    exec(S("INSERT INTO S_1200RETORNO (ID_S1200, COD_RET) VALUES (1, '201')"));
    exec(S("INSERT INTO S_1200RETORNO (ID_S1200, COD_RET) VALUES (1, '202')"));
    exec(S("INSERT INTO ES_CONTROLE (ARQUIVO, RECIBO, MATFUN) VALUES ('S-1200', 'R-0', 8)"));
    const int log = conta(S("ES_CONTROLE"));
    EXPECT_EQ(RefazControleESocial(con()).mensagem(),
              S("Lançamento concluído.\nES_CONTROLE: 1 linha incluída\nES_CONTROLERET: 2 linhas incluídas"));
    const db::Row c = exec(S("SELECT CODIGO, ARQUIVO, DATA_ENV, PROTOCOLO, MATFUN, MESANO, SIT_ES FROM ES_CONTROLE WHERE RECIBO = 'R-1'")).rows.at(0);
    EXPECT_EQ(c[1].toString().trimmed(), S("S-1200"));
    EXPECT_EQ(c[2].toDate(), QDate(2026, 3, 5));
    EXPECT_EQ(c[4].toInt(), 7);
    EXPECT_EQ(c[5].toString().trimmed(), S("022026"));
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM ES_CONTROLERET WHERE ID_CONTROLE = ?"), {c[0]}).rows.at(0)[0].toInt(), 2);
    EXPECT_EQ(RefazControleESocial(con()).mensagem(),
              S("Lançamento concluído.\nO controle do eSocial (ES_CONTROLE) já tem todos os envios do S-1200: nada a fazer."));
    EXPECT_EQ(conta(S("ES_CONTROLE")), log + 1);
}

// The bank's return-code list from the file the clerk chose: a file that is not that text
// says what is wrong with it, and nothing is written.
TEST_F(CargasESocialTest, ABadReturnCodeFileSaysWhatIsWrongAndWritesNothing)
{
    QTemporaryDir pasta;
    const int antes = conta(S("BANCOS_RETORNO"));
    struct Caso {
        const char *nome;
        QByteArray bytes;
        QString mensagem;  // after "O arquivo <path> " unless it is the list's own refusal
    };
    const Caso casos[] = {
        {"binário", QByteArray("PK\x03\x04\x00\x00", 6), S("não é um arquivo de texto: byte 0x00 na linha 1. Nada foi gravado.")},
        {"linha longa", QByteArray(5000, 'x'),
         S("tem uma linha longa demais: a linha 1 passa de 4.096 caracteres. Nada foi gravado.")},
        {"vazio", QByteArray("\r\n"), S("está vazio. Nada foi gravado.")},
        {"outro arquivo", QByteArray("Nome;Valor\r\nJoao;10\r\n"), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = pasta.filePath(QLatin1String(c.nome));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        try {
            CarregaRetornosBancoDoArquivo(con(), caminho);
            ADD_FAILURE() << "loaded";
        } catch (const RecusaLancamento &e) {
            EXPECT_EQ(e.texto(), c.mensagem.isEmpty()
                                     ? S("O arquivo não traz código de retorno em nenhuma linha (o código nas colunas 5 "
                                         "e 6, a descrição da coluna 11 em diante): não é a lista de códigos de retorno "
                                         "do banco. Nada foi gravado.")
                                     : S("O arquivo %1 ").arg(caminho) + c.mensagem);
        }
    }
    EXPECT_EQ(conta(S("BANCOS_RETORNO")), antes);
    // the list itself, from its file
    QFile f(pasta.filePath(S("retornos.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("    ZX    C\xf3" "digo do banco\r\n");
    f.close();
    EXPECT_EQ(CarregaRetornosBancoDoArquivo(con(), f.fileName()).mensagem(),
              S("Lançamento concluído.\nBANCOS_RETORNO: 1 linha incluída"));
    EXPECT_EQ(exec(S("SELECT DESCRICAO FROM BANCOS_RETORNO WHERE CODIGO = 'ZX'")).rows.at(0)[0].toString(),
              S("Código do banco"));
}

TEST_F(CargasESocialTest, TheTabLoadsTheWorksheetItIsGiven)
{
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    QTemporaryDir dir;
    const QString txt = QDir(dir.path()).filePath(S("retorno.txt"));
    {
        QFile f(txt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("    ZX    Retorno de teste\r\n");
    }
    auto anterior = TFR_Rotinas::escolheArquivo;
    TFR_Rotinas::escolheArquivo = [&](QWidget *, bool planilha) { return planilha ? QString() : txt; };
    tela.PageControl1->setCurrentWidget(tela.TabESocial);
    tela.BtRetornoBancoClick();
    EXPECT_EQ(prompts->messages(), (QStringList{S("Lançamento concluído.\nBANCOS_RETORNO: 1 linha incluída"), S("Valores gravados com sucesso")}));

    // A loader with its own worksheet stops when none is chosen; one on the grid reads it.
    const int antes = conta(S("SIGA_TEMP"));
    tela.CarregaGradeES(CargaPlanilha::SigaTemp, true);
    EXPECT_EQ(conta(S("SIGA_TEMP")), antes);
    PreencheGrade(tela.GradeES, {{S("0"), S("1")}, {S("901"), S("MOTORISTA")}, {S("902"), S("VIGIA")}});
    tela.CarregaGradeES(CargaPlanilha::SigaTemp, false);
    EXPECT_EQ(prompts->messages().last(), S("Lançamento concluído.\nSIGA_TEMP: 2 linhas incluídas"));
    TFR_Rotinas::escolheArquivo = anterior;

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.resize(1366, 740);
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-ESocial.png")));
    }
}

// "Bingo": the cards go into the import-source database, whose CARTELAS table is created
// there when missing; a bad number refuses the sheet naming row and column; a second load
// finds nothing to do, and a card changed in the sheet is updated instead of doubled.
TEST(CargaCartelas, IntoTheImportSourceDatabaseCreatingItsTable)
{
    test::TestDatabase origem{S("web")};  // any database without CARTELAS
    auto linha = [](const char *codigo, const char *numero, int base) {
        QStringList l{QString::fromLatin1(codigo), QString::fromLatin1(numero)};
        for (int p = 0; p < 25; ++p)
            l << QString::number(base + p);
        return l;
    };
    QList<QStringList> planilha{QStringList{S("Código"), S("Número")}, linha("1", "A-001", 1), linha("2", "A-002", 26)};
    QList<QStringList> ruim = planilha;
    ruim[2][5] = S("x");
    try {
        CarregaCartelas(origem.connection(), ruim);
        ADD_FAILURE() << "a bad number must refuse the sheet";
    } catch (const RecusaLancamento &e) {
        EXPECT_TRUE(e.texto().contains(S("linha 3: coluna F \"x\" não é um número inteiro"))) << e.texto().toStdString();
    }
    EXPECT_TRUE(origem.connection().execute(S("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CARTELAS'")).rows.empty())
        << "nothing created for a refused sheet";

    const ResultadoLancamento r = CarregaCartelas(origem.connection(), planilha);
    EXPECT_EQ(r.incluidas.at(S("CARTELAS")), 2);
    const auto c = origem.connection().execute(S("SELECT NUMERO, PEDRA01, PEDRA25 FROM CARTELAS WHERE CODIGO = 2"));
    ASSERT_EQ(c.rows.size(), 1u);
    EXPECT_EQ(c.rows[0][0].toString(), S("A-002"));
    EXPECT_EQ(c.rows[0][1].toInt(), 26);
    EXPECT_EQ(c.rows[0][2].toInt(), 50);

    const ResultadoLancamento de_novo = CarregaCartelas(origem.connection(), planilha);
    EXPECT_EQ(de_novo.mensagem(),
              S("Lançamento concluído.\nA tabela CARTELAS já tem as cartelas da planilha com os mesmos números: nada a fazer."));
    EXPECT_EQ(origem.connection().execute(S("SELECT COUNT(*) FROM CARTELAS")).rows[0][0].toInt(), 2);

    planilha[2][26] = S("99");  // card 2's last number changed
    const ResultadoLancamento mudou = CarregaCartelas(origem.connection(), planilha);
    EXPECT_EQ(mudou.mensagem(), S("Lançamento concluído.\nCARTELAS: 1 linha alterada"));
    EXPECT_EQ(origem.connection().execute(S("SELECT PEDRA25 FROM CARTELAS WHERE CODIGO = 2")).rows[0][0].toInt(), 99);
    EXPECT_EQ(origem.connection().execute(S("SELECT COUNT(*) FROM CARTELAS")).rows[0][0].toInt(), 2);
}

} // namespace
