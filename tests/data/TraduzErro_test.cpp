#include "data/TraduzErro.h"
#include "platform/db/FbConnection.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuzaz;
using zuzaz::db::DbError;

namespace {

TEST(TraduzErro, TextTableInItsOrder)
{
    const struct {
        const char *nome;
        const char *mensagem;
        const char *traduzida;
    } casos[] = {
        {"invalidDate", "'31/02/2020' is not a valid date", "Data inválida, proceda a correção"},
        {"mustHaveAValue", "Field 'NOME' must have a value", "É obrigatório o preenchimento do campo : NOME."},
        {"mustHaveAValueAnyCase", "FIELD 'Salario' MUST HAVE A VALUE", "É obrigatório o preenchimento do campo : Salario."},
        {"mustHaveAValueWithoutQuotes", "Field must have a value", "É obrigatório o preenchimento do campo : ."},
        // The field is cut from 7 characters after "COLUMN", as long as the position of "VALUE" minus one.
        {"fieldValueRequired", "Field Value Required: column NOME, value *** null ***",
         "Obrigatório o preenchimento do campo: NOME, "},
        {"keyViolation", "Key violation.", "Atenção Já Existe um registro com este código."},
        {"keyViolationUpperCase", "KEY VIOLATION ON INDEX", "Atenção Já Existe um registro com este código."},
        {"inputValue", "Invalid input value. Use escape key to abandon changes",
         "Campo preenchido com valor não válido. Proceda a correção."},
        {"invalidTime", "'25:00' is not a valid time", "Hora INVÁLIDA,proceda a correção"},
        {"dateBeforeInputValue", "input value '32/01/2020' is not a valid date", "Data inválida, proceda a correção"},
        // Firebird's own texts, when they come without their codes.
        {"firebirdDuplicate", "violation of PRIMARY or UNIQUE KEY constraint \"INTEG_2\" on table \"PAI\"",
         "Atenção Já Existe um registro com este código."},
        {"firebirdNull", "validation error for column \"PAI\".\"NOME\", value \"*** null ***\"",
         "Obrigatório o preenchimento do campo: NOME"},
        {"firebirdNullOlderText", "validation error for column NOME, value \"*** null ***\"",
         "Obrigatório o preenchimento do campo: NOME"},
        {"firebirdTruncation", "Dynamic SQL Error\nSQL error code = -303\narithmetic exception, numeric overflow, "
                               "or string truncation\nstring right truncation",
         "Campo preenchido com valor não válido. Proceda a correção."},
        // The same keys in the words of our dataset layer.
        {"datasetDate", "'31/02/2020' não é uma data válida.", "Data inválida, proceda a correção"},
        {"datasetDateTime", "'x' não é uma data e hora válida.", "Data inválida, proceda a correção"},
        {"datasetRequired", "Campo 'Nome' deve ter um valor.", "É obrigatório o preenchimento do campo : Nome."},
        {"datasetTime", "'25:61' não é uma hora válida.", "Hora INVÁLIDA,proceda a correção"},
        {"datasetIntegerFallsToGeneral", "'abc' não é um valor inteiro válido.",
         "Ocorreu o seguinte Erro:'ABC' NÃO É UM VALOR INTEIRO VÁLIDO."},
        // Already translated by the screen that raised it: shown as it is.
        {"alreadyTranslated", "Campo preenchido com valor não válido. Proceda a correção.",
         "Campo preenchido com valor não válido. Proceda a correção."},
        {"alreadyGeneral", "Ocorreu o seguinte Erro:FALHA", "Ocorreu o seguinte Erro:FALHA"},
        {"other", "Something went wrong: ação", "Ocorreu o seguinte Erro:SOMETHING WENT WRONG: AÇÃO"},
        {"empty", "", "Ocorreu o seguinte Erro:"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TraduzMensagemErro(QString::fromUtf8(c.mensagem)), QString::fromUtf8(c.traduzida)) << c.nome;
}

TEST(TraduzErro, ShowsOneMessageForAnyException)
{
    test::ScopedPrompter prompter;
    TraduzErro(std::runtime_error("'ab' is not a valid time"));
    TraduzErro(DbError(QStringLiteral("qualquer"), -803, 335544665));
    TraduzErro(QStringLiteral("falhou"));
    EXPECT_EQ(prompter->messages(), (QStringList{QStringLiteral("Hora INVÁLIDA,proceda a correção"),
                                                 QStringLiteral("Atenção Já Existe um registro com este código."),
                                                 QStringLiteral("Ocorreu o seguinte Erro:FALHOU")}));
}

// Errors raised by a real Firebird database, translated.
class TraduzErroFirebird : public ::testing::Test {
protected:
    test::TestDatabase database;
    db::Connection &conn() { return database.connection(); }

    void SetUp() override
    {
        conn().execute(QStringLiteral("CREATE TABLE PAI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20) NOT NULL, "
                                      "SIGLA CHAR(3), VALOR NUMERIC(4,2), CPF VARCHAR(11), "
                                      "CONSTRAINT UNQ_PAI_CPF UNIQUE (CPF))"));
        conn().execute(QStringLiteral("CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, "
                                      "PAI_ID INTEGER REFERENCES PAI (ID))"));
        conn().execute(QStringLiteral("INSERT INTO PAI (ID, NOME, CPF) VALUES (1, 'UM', '52998224725')"));
        conn().execute(QStringLiteral("INSERT INTO FILHO (ID, PAI_ID) VALUES (1, 1)"));
    }

    // The translated message of the error the statement raises.
    QString erroDe(const QString &sql, const std::vector<QVariant> &params = {})
    {
        try {
            conn().execute(sql, params);
        } catch (const DbError &e) {
            ultimo = e.message();
            return TraduzMensagemErro(e);
        }
        ADD_FAILURE() << "no error from " << sql.toStdString();
        return QString();
    }
    QString ultimo;
};

TEST_F(TraduzErroFirebird, DuplicateKeys)
{
    EXPECT_EQ(erroDe(QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES (1, 'OUTRO')")),
              QStringLiteral("Atenção Já Existe um registro com este código."));
    EXPECT_TRUE(ultimo.contains(QLatin1String("PRIMARY or UNIQUE KEY"))) << ultimo.toStdString();
    EXPECT_EQ(erroDe(QStringLiteral("INSERT INTO PAI (ID, NOME, CPF) VALUES (2, 'DOIS', ?)"), {QStringLiteral("52998224725")}),
              QStringLiteral("Atenção Já Existe um registro com este código."));
}

TEST_F(TraduzErroFirebird, MissingValueNamesTheColumn)
{
    EXPECT_EQ(erroDe(QStringLiteral("INSERT INTO PAI (ID) VALUES (2)")),
              QStringLiteral("Obrigatório o preenchimento do campo: NOME"));
    EXPECT_EQ(erroDe(QStringLiteral("UPDATE PAI SET NOME = ? WHERE ID = 1"), {QVariant()}),
              QStringLiteral("Obrigatório o preenchimento do campo: NOME"));
}

TEST_F(TraduzErroFirebird, ValuesThatDoNotFitOrConvert)
{
    const QString invalido = QStringLiteral("Campo preenchido com valor não válido. Proceda a correção.");
    // Text longer than the column.
    EXPECT_EQ(erroDe(QStringLiteral("INSERT INTO PAI (ID, NOME, SIGLA) VALUES (2, 'X', 'ABCDE')")), invalido);
    EXPECT_EQ(erroDe(QStringLiteral("UPDATE PAI SET NOME = ? WHERE ID = 1"), {QString(30, QLatin1Char('N'))}), invalido);
    // A number out of the column's range.
    EXPECT_EQ(erroDe(QStringLiteral("INSERT INTO PAI (ID, NOME, VALOR) VALUES (2, 'X', 1000)")), invalido);
    // A text that is not a number.
    EXPECT_EQ(erroDe(QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES ('abc', 'X')")), invalido);
}

TEST_F(TraduzErroFirebird, OtherErrorsShowFirebirdsTextInUpperCase)
{
    const QString semPai = erroDe(QStringLiteral("INSERT INTO FILHO (ID, PAI_ID) VALUES (2, 99)"));
    EXPECT_TRUE(semPai.startsWith(QStringLiteral("Ocorreu o seguinte Erro:VIOLATION OF FOREIGN KEY CONSTRAINT")))
        << semPai.toStdString();
    EXPECT_EQ(semPai, QStringLiteral("Ocorreu o seguinte Erro:") + ultimo.toUpper());

    const QString comFilhos = erroDe(QStringLiteral("DELETE FROM PAI WHERE ID = 1"));
    EXPECT_TRUE(comFilhos.startsWith(QStringLiteral("Ocorreu o seguinte Erro:VIOLATION OF FOREIGN KEY CONSTRAINT")))
        << comFilhos.toStdString();

    // Two workstations changing one row: the second meets the first one's lock.
    auto outra = database.newConnection();
    conn().startTransaction();
    conn().execute(QStringLiteral("UPDATE PAI SET NOME = 'A' WHERE ID = 1"));
    try {
        outra->execute(QStringLiteral("UPDATE PAI SET NOME = 'B' WHERE ID = 1"));
        ADD_FAILURE() << "no lock conflict";
    } catch (const DbError &e) {
        // read in Portuguese, not as Firebird's text
        EXPECT_EQ(TraduzMensagemErro(e), TextoConflitoGravacao) << e.message().toStdString();
    }
    conn().rollback();
}

} // namespace

namespace {

// A failing command of the schema-update script keeps the line that names it.
TEST(TraduzErro, AScriptCommandKeepsItsLine)
{
    EXPECT_EQ(TraduzMensagemErro(QStringLiteral("ATZ_BANCO.TXT, linha 12 (INSERT INTO X (A) VALUES (1)): "
                                                "violation of PRIMARY or UNIQUE KEY constraint \"PK_X\""),
                                 -803, 335544665),
              QStringLiteral("ATZ_BANCO.TXT, linha 12: Atenção Já Existe um registro com este código."));
}

} // namespace

namespace {

// The reasons a login gives for a database it could not connect, from the texts and
// codes Firebird answers with.
TEST(MotivoFalhaConexao, EachKnownFailureIsSaidInPortuguese)
{
    const QString banco = QStringLiteral("srv:C:\\Velmo\\CLI\\DAVRIN.FDB");
    const struct {
        const char *caso;
        long gds;
        const char *mensagem;
        const char *motivo;
    } casos[] = {
        {"file missing", 335544344L,
         "I/O error during \"open\" operation for file \"/srv/CLI/DAVRIN.FDB\"\n-Error while trying to open file\n"
         "-No such file or directory",
         "o arquivo não existe (confira a pasta do cliente no ConfVelmo.txt)."},
        {"file in use by another engine", 335544344L,
         "I/O error during \"lock\" operation for file \"/srv/CLI/DAVRIN.FDB\"\n"
         "-Database already opened with engine instance, incompatible with current",
         "o arquivo está em uso por outro programa."},
        {"no rights on the file", 335544344L,
         "I/O error during \"open\" operation for file \"/srv/CLI/DAVRIN.FDB\"\n-Error while trying to open file\n"
         "-Permission denied",
         "o usuário do banco não tem permissão para abrir o arquivo (confira as permissões da pasta e do arquivo)."},
        {"server down", 335544721L,
         "Unable to complete network request to host \"srv\".\n-Failed to establish a connection.\n"
         "-Connection refused",
         "o servidor não responde (confira se ele está ligado e se a rede chega até ele)."},
        {"wrong password", 335544472L,
         "Your user name and password are not defined. Ask your database administrator to set up a Firebird login.",
         "usuário ou senha do banco recusados pelo servidor (confira a senha do cliente no ConfVelmo.txt)."},
        {"no permission", 335544352L, "no permission for CONNECT access to DATABASE",
         "o usuário do banco não tem permissão para abri-lo."},
        {"read-only file", 335544352L,
         "no permission for read-write access to database /srv/CLI/DAVRIN.FDB\n"
         "-IProvider::attachDatabase failed when loading mapping cache",
         "o arquivo do banco está somente para leitura (ele, ou a pasta onde está, não permite gravar), e o sistema "
         "precisa gravar nele. Peça a quem cuida do servidor que libere a gravação no arquivo e na pasta e entre de "
         "novo."},
        {"shut down", 335544528L, "database /srv/CLI/DAVRIN.FDB shutdown", "o banco está fechado para manutenção (shutdown)."},
        {"not a database", 335544323L, "file /srv/CLI/DAVRIN.FDB is not a valid database",
         "o arquivo não é um banco de dados desta versão do Firebird."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(MotivoFalhaConexao(QString::fromUtf8(c.mensagem), c.gds, banco),
                  QStringLiteral("Não foi possível conectar o banco de dados %1: %2").arg(banco, QString::fromUtf8(c.motivo)));
    }
    // Anything else: the server's own text.
    EXPECT_EQ(MotivoFalhaConexao(QStringLiteral("something else"), 335544001L, banco),
              QStringLiteral("Não foi possível conectar o banco de dados %1: o servidor respondeu:\nsomething else").arg(banco));
}

} // namespace
