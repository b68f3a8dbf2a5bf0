// The credit in account of the demo client's December, calculated and released as a
// clerk would, then sent to Bradesco: the file, the rows left out and the record of
// what was sent, on embedded Firebird and without a screen.
#include "CreditoDemoFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using test::CreditoDemo;
using test::leArquivo;

namespace {

TEST_F(CreditoDemo, DecemberToBradescoWritesTheGoldenFileAndRecordsItInOneStep)
{
    EXPECT_EQ(pedido().arquivo, QStringLiteral("BAN_122026_012.TXT"));
    const ResultadoCredito r = GravaCreditoConta(con(), pedido(), relogio());
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.deixados.isEmpty()) << r.deixados.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.enviados, 2);  // JOSÉ ROBERTO DA SILVA and LUÍS FERNANDO COSTA bank at Bradesco
    EXPECT_EQ(r.total, liquido(2) + liquido(8));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("BAN_122026_012.TXT")});

    const QByteArray gerado = leArquivo(r.caminho);
    test::comparaComGolden(gerado, QStringLiteral(ZUZAZ_GOLDEN_DIR), QStringLiteral("cnab240_credito_dezembro_demo.rem"));

    // Each segment A carries the released net to the cent; the batch trailer their sum.
    const QList<QByteArray> linhas = gerado.split('\n');
    ASSERT_EQ(linhas.size(), 2 * 2 + 4 + 1);  // records + the empty piece after the last CR LF
    QStringList valores;
    for (const QByteArray &l : linhas)
        if (l.size() > 14 && l[7] == '3' && l[13] == 'A')
            valores << QString::fromLatin1(l.mid(119, 15));
    EXPECT_EQ(valores, (QStringList{liquido(2).toBrazilianPlain(2).remove(QLatin1Char(',')).rightJustified(15, QLatin1Char('0')),
                                    liquido(8).toBrazilianPlain(2).remove(QLatin1Char(',')).rightJustified(15, QLatin1Char('0'))}));
    const QByteArray trailerLote = linhas[6];
    EXPECT_EQ(trailerLote.mid(23, 18),
              (liquido(2) + liquido(8)).toBrazilianPlain(2).remove(QLatin1Char(',')).rightJustified(18, QLatin1Char('0')).toLatin1());
    EXPECT_EQ(linhas[7].mid(23, 12), QByteArray("000008000002"));

    // Sent rows: STATUS 8 with the remittance (the file number), the others still to pay.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(MATFUN) FROM (SELECT MATFUN FROM FOLGERAL WHERE STATUS = 8 "
                                   "AND REMERSSA = '1' ORDER BY MATFUN)")).toString(),
              QStringLiteral("2,8"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE STATUS = 2 AND MESANO = '122026'")).toInt(), 17);
    EXPECT_EQ(valor(QStringLiteral("SELECT ARQUIVO FROM BANCOS WHERE CODIGO = '237'")).toInt(), 1);
    const auto doc = exec(QStringLiteral("SELECT QUANT_ENV, VALOR_ENV, BANCO, REMERSSA, DATA_PAG FROM LOTE_DOCPAG "
                                         "WHERE EMPRESA = 1 AND MESANO = '122026' AND LOTE = 12"));
    ASSERT_EQ(doc.rows.size(), 1u);
    EXPECT_EQ(doc.rows[0][0].toInt(), 2);
    EXPECT_EQ(*Currency::fromVariant(doc.rows[0][1]), r.total);
    EXPECT_EQ(doc.rows[0][2].toString(), QStringLiteral("237"));
    EXPECT_EQ(doc.rows[0][3].toString(), QStringLiteral("1"));
    EXPECT_EQ(doc.rows[0][4].toDate(), QDate(2026, 12, 30));
}

TEST_F(CreditoDemo, AnEmployeeWithoutAccountIsListedByNameAndStaysUnsent)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CTASAL = NULL WHERE CODIGO = 8 AND EMP = 1"));
    PedidoCredito p = pedido();
    p.remessa = QStringLiteral("000045");
    const ResultadoCredito r = GravaCreditoConta(con(), p, relogio());
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.deixados, QStringList{QStringLiteral("LUÍS FERNANDO COSTA sem nr de conta ou agência corrija")});
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE MATFUN = 8 AND MESANO = '122026'")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT REMERSSA FROM FOLGERAL WHERE MATFUN = 2 AND MESANO = '122026'")).toString(),
              QStringLiteral("000045"));
}

TEST_F(CreditoDemo, ARefusedFileListsEveryBadRowAndChangesNothing)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '123' WHERE CODIGO = 2 AND EMP = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET NUMERO = '1234567' WHERE CODIGO = 8 AND EMP = 1"));
    const PedidoCredito p = pedido();
    QFile anterior(p.pasta + QLatin1Char('/') + p.arquivo);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("REMESSA ANTERIOR\r\n");
    anterior.close();
    const QString antes = estado();

    const ResultadoCredito r = GravaCreditoConta(con(), p, relogio());
    EXPECT_FALSE(r.gravado);
    ASSERT_EQ(r.falhas.size(), 2) << r.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.falhas[0].startsWith(QStringLiteral("JOSÉ ROBERTO DA SILVA - CPF"))) << r.falhas[0].toStdString();
    EXPECT_TRUE(r.falhas[1].startsWith(QStringLiteral("LUÍS FERNANDO COSTA - Número do endereço")))
        << r.falhas[1].toStdString();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(leArquivo(p.pasta + QLatin1Char('/') + p.arquivo), QByteArray("REMESSA ANTERIOR\r\n"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(CreditoDemo, NothingMarkedOrNoLayoutWritesNothing)
{
    const QString antes = estado();
    PedidoCredito p = pedido();
    p.marcados.clear();
    ResultadoCredito r = GravaCreditoConta(con(), p, relogio());
    EXPECT_EQ(r.falhas, QStringList{TextoNenhumFuncionario});

    p = pedido();
    p.banco = QStringLiteral("341");  // Itaú: no layout of its own here
    r = GravaCreditoConta(con(), p, relogio());
    EXPECT_FALSE(r.gravado);
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_TRUE(r.falhas[0].startsWith(QStringLiteral("Não há arquivo de crédito para o banco 341")));
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(CreditoDemo, ResendingAsksAndAPaidRowIsNeverWritten)
{
    ASSERT_TRUE(GravaCreditoConta(con(), pedido(), relogio()).gravado);
    // Read again, nobody is marked: a sent row asks before it is marked again.
    const auto linhas = exec(ConsultaCreditoConta().replace(QStringLiteral(":wemp"), QStringLiteral("1"))
                                 .replace(QStringLiteral(":wmes"), QStringLiteral("'122026'"))
                                 .replace(QStringLiteral(":wlote"), QStringLiteral("12")));
    for (const auto &l : linhas.rows)
        EXPECT_EQ(l[linhas.columnIndex(QStringLiteral("IMPRIM"))].toString(), MarcaNaoCreditar);

    prompter->answerConfirm(false);
    EXPECT_EQ(AlternaMarcaCredito(StatusEnviado, MarcaNaoCreditar, QStringLiteral("JOSÉ ROBERTO DA SILVA ")),
              MarcaNaoCreditar);
    EXPECT_EQ(prompter->questions(), QStringList{QStringLiteral("Quer mesmo reenviar o pagamento de - JOSÉ ROBERTO DA SILVA")});
    prompter->answerConfirm(true);
    EXPECT_EQ(AlternaMarcaCredito(StatusEnviado, MarcaNaoCreditar, QStringLiteral("JOSÉ ROBERTO DA SILVA")),
              MarcaCreditar);
    EXPECT_EQ(AlternaMarcaCredito(StatusEnviado, MarcaCreditar, QStringLiteral("X")), MarcaNaoCreditar);  // unmark: no question
    EXPECT_EQ(AlternaMarcaCredito(StatusAPagar, MarcaNaoCreditar, QStringLiteral("X")), MarcaCreditar);
    EXPECT_EQ(prompter->questions().size(), 2);
    EXPECT_EQ(AlternaMarcaCredito(StatusCondicionado, MarcaNaoCreditar, QStringLiteral("X")), MarcaNaoCreditar);
    EXPECT_EQ(prompter->messages(), QStringList{TextoCondicionado});
    EXPECT_EQ(MarcaTodosCredito(StatusPago, MarcaNaoCreditar, QStringLiteral("X"), true), MarcaNaoCreditar);
    EXPECT_EQ(MarcaTodosCredito(StatusEnviado, MarcaNaoCreditar, QStringLiteral("X"), true), MarcaCreditar);

    // Sent again once confirmed; a paid row stays out even when marked.
    exec(QStringLiteral("UPDATE FOLGERAL SET STATUS = 9 WHERE MATFUN = 8 AND MESANO = '122026'"));
    PedidoCredito p = pedido();
    p.sequencia = 2;
    const ResultadoCredito r = GravaCreditoConta(con(), p, relogio());
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT REMERSSA FROM FOLGERAL WHERE MATFUN = 2 AND MESANO = '122026'")).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT QUANT_ENV FROM LOTE_DOCPAG")).toInt(), 1);
}

TEST_F(CreditoDemo, ConfirmingWithoutANumberPutsTheMarkedRowsBackToPay)
{
    EXPECT_EQ(ConfirmaRemessa(con(), 1, QStringLiteral("122026"), 12, {2, 8}, QStringLiteral("77")), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE STATUS = 8 AND REMERSSA = '77'")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT REMERSSA FROM LOTE_DOCPAG WHERE LOTE = 12")).toString(), QStringLiteral("77"));
    EXPECT_EQ(ConfirmaRemessa(con(), 1, QStringLiteral("122026"), 12, {8}, QString()), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE MATFUN = 8 AND MESANO = '122026'")).toInt(), 2);
    EXPECT_TRUE(valor(QStringLiteral("SELECT REMERSSA FROM FOLGERAL WHERE MATFUN = 8 AND MESANO = '122026'")).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE MATFUN = 2 AND MESANO = '122026'")).toInt(), 8);
}

TEST_F(CreditoDemo, TheComplementaryPayrollTakesEveryRowWithAComplementaryNetWithoutMarks)
{
    exec(QStringLiteral("UPDATE FOLGERAL SET LIQUIDOCOMP = 150.25 WHERE MATFUN = 2 AND MESANO = '122026'"));
    PedidoCredito p = pedido();
    p.marcados.clear();
    p.complementar = true;
    const ResultadoCredito r = GravaCreditoConta(con(), p, relogio());
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(r.total, *Currency::parseBrazilian(QStringLiteral("150,25")));
    const QList<QByteArray> l = leArquivo(r.caminho).split('\n');
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[2].mid(119, 15), QByteArray("000000000015025"));
    // The row's own net is still to pay: its status is left alone.
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE MATFUN = 2 AND MESANO = '122026'")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT REMERSSA FROM LOTE_DOCPAG WHERE LOTE = 12")).toString(), QStringLiteral("1"));
}

TEST_F(CreditoDemo, OtherValuesJoinTheBradescoFileOnlyForAccountsAtTheBank)
{
    PedidoCredito p = pedido();
    p.outros = {{2, *Currency::parseBrazilian(QStringLiteral("300,00")), QStringLiteral("122026"), QStringLiteral("Férias")},
                {1, *Currency::parseBrazilian(QStringLiteral("50,00")), QStringLiteral("122026"), QStringLiteral("Férias")},
                {12, *Currency::parseBrazilian(QStringLiteral("2428,67")), QStringLiteral("122026"), QStringLiteral("Férias")}};
    const ResultadoCredito r = GravaCreditoConta(con(), p, relogio());
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.enviados, 3);
    EXPECT_EQ(r.total, liquido(2) + liquido(8) + *Currency::parseBrazilian(QStringLiteral("300,00")));
    EXPECT_EQ(r.deixados, (QStringList{QStringLiteral("MARIA DAS DORES OLIVEIRA (Férias 50,00) - conta em outro banco (104)"),
                                       QStringLiteral("PATRÍCIA GOMES DE ALMEIDA sem nr de conta ou agência corrija")}));
    // The history rows marked are the payroll's alone.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE STATUS = 8")).toInt(), 2);

    // Banco do Brasil's file reads the payroll rows alone: the other values are listed, not dropped.
    p = pedido();
    p.banco = QStringLiteral("001");
    p.outros = {{3, *Currency::parseBrazilian(QStringLiteral("80,00")), QStringLiteral("122026"), QStringLiteral("Férias")}};
    const ResultadoCredito bb = GravaCreditoConta(con(), p, relogio());
    EXPECT_TRUE(bb.deixados.contains(QStringLiteral("JOANA D'ARC SILVA (Férias 80,00) - outros valores não entram no arquivo deste banco")))
        << bb.deixados.join(QLatin1Char('|')).toStdString();
}

// Caixa with its CNAB 240 (PADRAO 1): the covenant's debit account is needed; without it
// nothing is written or recorded. With it the file carries the account, the test
// environment letter, and the rows sent are recorded as for any bank.
TEST_F(CreditoDemo, CaixaCnab240NeedsItsCovenantAccountAndIsRecordedLikeAnyBank)
{
    exec(QStringLiteral("UPDATE BANCOS SET PADRAO = 1 WHERE CODIGO = '104'"));
    const QString antes = estado();
    PedidoCredito p = pedido();
    p.banco = QStringLiteral("104");
    p.arquivo = NomeArquivoCredito(p.banco, QStringLiteral("CAIXA"), p.mesAno, p.lote);
    ResultadoCredito r = GravaCreditoConta(con(), p, relogio());
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.falhas, QStringList{QStringLiteral("Escolha a conta para débito (convênio) da Caixa.")});
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());

    const auto conta = exec(QStringLiteral("INSERT INTO CONTA_DEB (BANCO, AGENCIA, DVAGE, CONTA, DVCONTA, CNPJ, TITULAR, "
                                           "CONVENIO, PARAMETRO, COMPROMISSO) VALUES ('104', '1234', '5', '300000789', "
                                           "'2', '13927581000153', 'PREFEITURA', '123456', '01', '0001') RETURNING CODIGO"));
    p.contaDebito = conta.rows[0][0].toInt();
    p.ambienteTeste = true;
    r = GravaCreditoConta(con(), p, relogio());
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    ASSERT_GT(r.enviados, 0);
    const QList<QByteArray> l = leArquivo(r.caminho).split('\n');
    ASSERT_EQ(l.size(), 2 * r.enviados + 4 + 1);
    EXPECT_EQ(l[0].mid(32, 9), QByteArray("12345601T"));  // covenant, parameter, test environment
    EXPECT_EQ(l[0].mid(52, 19), QByteArray("0123450003000007892"));
    EXPECT_EQ(l[2].mid(0, 20), QByteArray("1040001300001A000000"));
    EXPECT_EQ(l[2 * r.enviados + 2].mid(23, 18),
              r.total.toBrazilianPlain(2).remove(QLatin1Char(',')).rightJustified(18, QLatin1Char('0')).toLatin1());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE STATUS = 8 AND REMERSSA = '1'")).toInt(),
              r.enviados);
}

TEST(NomeArquivoCredito, ProposedNames)
{
    EXPECT_EQ(NomeArquivoCredito(QStringLiteral("104"), QStringLiteral("CAIXA"), QStringLiteral("122026"), 12),
              QStringLiteral("CXA_0012122026.REM"));
    EXPECT_EQ(NomeArquivoCredito(QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL S.A."), QStringLiteral("122026"), 3),
              QStringLiteral("BAN_122026_003.TXT"));
}

} // namespace
