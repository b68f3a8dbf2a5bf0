// The remittance of the bank-deposit list: the reduced Bradesco CNAB 240 form that the
// termination screen and the payroll advance write, on the demo client's registry.
#include "banking/RemessaDeposito.h"
#include "banking/RemessaCaixaPar.h"
#include "CreditoDemoFixture.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using test::leArquivo;

namespace {

// Runs GravaArqBanco() on a list built by hand over the demo registry. A test first adjusts the
// registry with exec(), then adds rows with deposita() and writes with grava(); the texts shown to
// the user are collected in prompter. The list carries the account and the amount, while details
// such as the address number or the account's operation are changed in FUNCIONARIOS and reach the
// writer from there.
class RemessaDeposito : public test::ModuloDados {
protected:
    // GoogleTest builds a new fixture object for each test, so folder and list start empty every
    // time.
    QTemporaryDir pasta;
    ClientDataSet lista{QStringLiteral("CDS_ArqBco")};

    // The base class goes first, because dados and exec() are used right after it. The schema must
    // be in place before the UPDATE, and the columns must be defined before createDataSet().
    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        // A recognisable file number, looked for later as 000017 in the file header.
        exec(QStringLiteral("UPDATE BANCOS SET ARQUIVO = 17 WHERE CODIGO = '237'"));
        // The deposit list's columns the writer reads.
        for (const char *c : {"NOME", "CPF", "AGESAL", "DVAGESAL", "CTASAL", "DIGCTA", "BCOSAL", "MESANO"})
            lista.addFieldDef(QString::fromLatin1(c), FieldType::String, 50);
        lista.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
        lista.addFieldDef(QStringLiteral("LIQUIDO"), FieldType::Currency);
        lista.createDataSet();
    }
    // A row as the list's writer appends it: the registry's account as it is now.
    void deposita(int matFun, const char *valor)
    {
        // The employee must exist in company 1, as the first row of the result is read without a
        // check.
        const auto r = exec(QStringLiteral("SELECT NOME, CPF, AGESAL, DVAGESAL, CTASAL, DIGCTA, BCOSAL FROM FUNCIONARIOS "
                                           "WHERE CODIGO = ? AND EMP = 1"),
                            {matFun});
        lista.append();
        int i = 0;
        // The names must stay in the order of the SELECT, because i walks through the row by
        // position.
        for (const char *c : {"NOME", "CPF", "AGESAL", "DVAGESAL", "CTASAL", "DIGCTA", "BCOSAL"})
            lista.fieldByName(QString::fromLatin1(c)).setAsString(r.rows[0][i++].toString());
        lista.fieldByName(QStringLiteral("MATFUN")).setAsInteger(matFun);
        lista.fieldByName(QStringLiteral("MESANO")).setAsString(QStringLiteral("122026"));
        lista.fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(*Currency::parseBrazilian(QString::fromLatin1(valor)));
        lista.post();
    }
    static RemessaCNAB240::Relogio relogio()
    {
        return [] { return QDateTime(QDate(2026, 12, 28), QTime(9, 15, 0)); };
    }
    // Returns the path of the written file, or an empty text when nothing was written. The "0003"
    // goes into the file name, and the credit date is two days after the clock's date.
    QString grava(const QString &descricao, const QString &banco = QStringLiteral("237"))
    {
        return GravaArqBanco(dados->TOLV.connection(), 1, lista, QStringLiteral("0003"), descricao, banco, pasta.path(),
                             QDate(2026, 12, 30), relogio());
    }
};

TEST_F(RemessaDeposito, TerminationsToBradescoMatchTheGoldenCopy)
{
    deposita(2, "8.912,47");
    deposita(8, "1.204,30");
    // The description is padded to 16 characters. The Bradesco file name drops the trailing
    // blanks, while the record keeps its fixed width.
    const QString caminho = grava(QStringLiteral("Rescisões       "));
    ASSERT_EQ(caminho, pasta.path() + QStringLiteral("/Rescisões0003.TXT")) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Arquivo gerado com sucesso na pasta c:\\velmo com o nome ") + caminho});
    const QByteArray gerado = leArquivo(caminho);
    test::comparaComGolden(gerado, QStringLiteral(ZUZAZ_GOLDEN_DIR), QStringLiteral("cnab240_deposito_rescisoes.rem"));

    // Eight records, but nine pieces, since the last record also ends with a line break. From here
    // on mid() counts from 0, so mid(71, 1) is column 72 of the layout.
    const QList<QByteArray> r = gerado.split('\n');
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[0].mid(71, 1), QByteArray("0"));
    EXPECT_EQ(r[0].mid(157, 6), QByteArray("000017"));  // the bank's file number
    EXPECT_EQ(r[1].mid(7, 11), QByteArray("1C3001040 2"));
    EXPECT_EQ(r[2].mid(13, 7), QByteArray("A000000"));
    // Column 43 is 0 in this form, where the segment A built by RemessaCNAB240 leaves a blank.
    EXPECT_EQ(r[2].mid(42, 1), QByteArray("0"));
    // The file has one byte per letter, õ being F5 in Windows-1252. The literal is split after
    // \xf5 because the e that follows is a hexadecimal digit and would be read as part of the
    // escape.
    EXPECT_EQ(r[2].mid(73, 20), QByteArray("Rescis\xf5" "es") + QByteArray(11, ' '));  // description, then 4 blanks
    EXPECT_EQ(r[6].mid(23, 18), QByteArray("000000000001011677"));  // 8.912,47 + 1.204,30
    // Eight records in the file, then two people.
    EXPECT_EQ(r[7].mid(23, 12), QByteArray("000008000002"));
}

TEST_F(RemessaDeposito, EveryFaultyRowIsListedAndNoFileIsWritten)
{
    // Six characters, one more than the address number may have. It spoils the first row, and the
    // zero amount below spoils the second.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET NUMERO = '1520-A' WHERE CODIGO = 2 AND EMP = 1"));
    deposita(2, "100,00");
    deposita(8, "0,00");
    EXPECT_TRUE(grava(QStringLiteral("Rescisões       ")).isEmpty());
    // Both faults arrive in a single message, so the user can correct the rows in one go.
    ASSERT_EQ(prompter->messages().size(), 1);
    const QString m = prompter->messages()[0];
    EXPECT_TRUE(m.contains(QStringLiteral("JOSÉ ROBERTO DA SILVA - Número do endereço"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("LUÍS FERNANDO COSTA - Valor a creditar"))) << m.toStdString();
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(RemessaDeposito, AnEmptyListGivesHeadersAndTrailersAndOtherBanksNoFile)
{
    const QString caminho = grava(QStringLiteral("Adiant  - 122026"));
    ASSERT_EQ(caminho, pasta.path() + QStringLiteral("/Adiant  - 1220260003.TXT"));
    const QList<QByteArray> r = leArquivo(caminho).split('\n');
    // Four records and the empty piece after the last line break.
    ASSERT_EQ(r.size(), 5);
    // With no segments the batch trailer counts just the batch header and itself.
    EXPECT_EQ(r[2].mid(17, 6), QByteArray("000002"));
    EXPECT_EQ(r[3].mid(23, 12), QByteArray("000004000000"));

    // Removes the success message of the first file, so that the check below sees what the second
    // call says.
    prompter->clear();
    deposita(2, "10,00");
    // Bank 001 has a row to pay and still gives no file and no message; the one file counted below
    // is from the first call.
    EXPECT_TRUE(grava(QStringLiteral("Rescisões       "), QStringLiteral("001")).isEmpty());
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
}

// Caixa with its own layout: the pair of files, the description as the payments'
// reference and in the names, the registry's operation code and phone, LINHA numbered.
TEST_F(RemessaDeposito, TerminationsToCaixaWriteThePairMatchingTheGoldenCopies)
{
    // SetUp() has already created the list, so it is closed and created again for the new column
    // to exist.
    lista.addFieldDef(QStringLiteral("LINHA"), FieldType::Integer);
    lista.close();
    lista.createDataSet();
    // The operation and the phone are not columns of the list, so they are set in the registry
    // before the files are written.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET TIPOCTADEP = '037', FONE = '7533400017' WHERE CODIGO IN (1, 4) "
                        "AND EMP = 1"));
    deposita(1, "1.520,35");
    deposita(4, "980,00");
    const QString cadastro = grava(QStringLiteral("Rescisões       "), QStringLiteral("104"));
    // Unlike the Bradesco name, this one keeps the blanks of the padded description. The path of
    // the registration file is returned, and the payment file's path is put together below.
    ASSERT_EQ(cadastro, pasta.path() + QStringLiteral("/CXA_CadastroRescisões       0003.TXT"))
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    const QString pagamento = pasta.path() + QStringLiteral("/CXA_PagtoRescisões       0003.TXT");
    EXPECT_EQ(prompter->messages(), QStringList{TextoCaixaGerado(cadastro, pagamento, pasta.path())});
    test::comparaComGolden(leArquivo(cadastro), QStringLiteral(ZUZAZ_GOLDEN_DIR), QStringLiteral("caixa_cadastro_rescisoes.txt"));
    test::comparaComGolden(leArquivo(pagamento), QStringLiteral(ZUZAZ_GOLDEN_DIR), QStringLiteral("caixa_pagto_rescisoes.txt"));
    const QList<QByteArray> c = leArquivo(cadastro).split('\n');
    ASSERT_EQ(c.size(), 3);
    // Splitting at the line feed leaves the carriage return at the end of the piece.
    EXPECT_EQ(c[0].size(), 261 + 1);  // the record and its CR
    EXPECT_EQ(c[0].mid(244, 3), QByteArray("037"));
    const QList<QByteArray> p = leArquivo(pagamento).split('\n');
    ASSERT_EQ(p.size(), 3);
    // The second payment, for employee 4: six digits of registration, FPAG, and the 16 characters
    // of the description.
    EXPECT_EQ(p[1].mid(0, 26), QByteArray("000004FPAGRescis\xf5" "es       "));
    EXPECT_EQ(p[1].mid(29, 15), QByteArray("000000000098000"));
    // The writer also changes the list itself, numbering the rows from 1 in LINHA.
    lista.first();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("LINHA")).asInteger(), 1);
    lista.next();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("LINHA")).asInteger(), 2);

    // An account without its three-digit operation is refused, named, and nothing is written.
    QDir(pasta.path()).removeRecursively();
    // The folder was deleted to get rid of the first pair, so it has to exist again for the empty
    // listing at the end to mean that the writer created nothing.
    QDir().mkpath(pasta.path());
    prompter->clear();
    // Employee 1 keeps a valid operation, which shows that one bad row stops the payment of the
    // others too.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET TIPOCTADEP = NULL WHERE CODIGO = 4 AND EMP = 1"));
    // Takes out the rows but leaves the columns, so deposita() can fill the list again.
    lista.emptyDataSet();
    deposita(1, "10,00");
    deposita(4, "20,00");
    EXPECT_TRUE(grava(QStringLiteral("Rescisões       "), QStringLiteral("104")).isEmpty());
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("ANTÔNIO CARLOS PEREIRA - Operação da conta (tipo)")))
        << prompter->messages()[0].toStdString();
    // The message also tells the user on which screen the operation is filled in.
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("Dados Funcionais › Tipo Conta")))
        << prompter->messages()[0].toStdString();
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
