// The extra account credits (CRED_CONTA) in the salary-credit files of the demo
// December: which rows a bank's file carries, the record of the file that carried them,
// and the second batch of the month that must not pay them again.
#include "CreditoDemoFixture.h"
#include "banking/CreditosExtras.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using test::CreditoDemo;
using test::leArquivo;

namespace {

class CreditosExtrasDemo : public CreditoDemo {
protected:
    void SetUp() override
    {
        CreditoDemo::SetUp();
        if (HasFatalFailure())
            return;
        // Standing credits: two at Bradesco (one switched off), one at Caixa, one of the
        // other company, one without a bank.
        const char *linhas[][8] = {
            {"1", "11", "0237", "3310", "0951", "0041234", "7", "PENSAO JOANA MARIA SILVA"},
            {"1", "12", "0237", "3310", "0951", "0041235", "8", "DESLIGADO PELO ESCRITORIO"},
            {"1", "13", "104", "1234", "037", "00055512", "1", "BOLSA ESTUDO CARLOS"},
            {"2", "14", "0237", "3310", "0951", "0041236", "9", "OUTRA EMPRESA"},
            {"1", "15", "", "3310", "0951", "0041237", "0", "SEM BANCO"},
        };
        const char *valores[] = {"450.25", "300", "210.10", "999", "50"};
        const int dep[] = {0, 1, 0, 0, 0};
        for (int i = 0; i < 5; ++i)
            exec(QStringLiteral("INSERT INTO CRED_CONTA (EMPRESA, CODIGOCXA, BANCO, AGENCIA, TIPO, CONTA, CONTA_DIG, "
                                "NOME, VALOR, MESANO, DEP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '122026', ?)"),
                 {QString::fromLatin1(linhas[i][0]).toInt(), QString::fromLatin1(linhas[i][1]).toInt(),
                  QString::fromLatin1(linhas[i][2]), QString::fromLatin1(linhas[i][3]),
                  QString::fromLatin1(linhas[i][4]), QString::fromLatin1(linhas[i][5]),
                  QString::fromLatin1(linhas[i][6]), QString::fromLatin1(linhas[i][7]),
                  QVariant::fromValue(*Currency::parseBrazilian(QString::fromLatin1(valores[i]).replace('.', ','))),
                  dep[i]});
    }
};

TEST(CreditosExtras, BankCodesCompareAsNumbers)
{
    EXPECT_EQ(BancoNormalizado(QStringLiteral("0237")), BancoNormalizado(QStringLiteral("237")));
    EXPECT_NE(BancoNormalizado(QStringLiteral("0237")), BancoNormalizado(QStringLiteral("104")));
    EXPECT_TRUE(BancoNormalizado(QStringLiteral(" ")).isEmpty());
    EXPECT_TRUE(BancoNormalizado(QStringLiteral("BRAD")).isEmpty());
}

// Bradesco's 200 positions: the company's credit of that bank after the payroll's rows,
// code 000000, in the trailer's total; switched-off, other banks' and other companies'
// rows stay out; a row without a bank is listed.
TEST_F(CreditosExtrasDemo, Bradesco200CarriesTheCompanysCreditsOfTheBankAndRecordsThem)
{
    exec(QStringLiteral("UPDATE BANCOS SET PADRAO = 0 WHERE CODIGO = '237'"));
    exec(QStringLiteral("UPDATE EMPRESA SET CODPGSAL = '04521', AGESALARIOS = '3310', CTASALARIOS = '0012345' "
                        "WHERE CODIGO = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET TIPOCTADEP = '0951' WHERE EMP = 1 AND BCOSAL = '237'"));
    const ResultadoCredito r = GravaCreditoConta(con(), pedido(), relogio());
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.enviados, 2);
    const Currency extra = *Currency::parseBrazilian(QStringLiteral("450,25"));
    EXPECT_EQ(r.total, liquido(2) + liquido(8) + extra);
    EXPECT_EQ(r.deixados, QStringList{QStringLiteral("SEM BANCO (crédito extra) - banco não informado")});

    const QList<QByteArray> l = leArquivo(r.caminho).split('\n');
    ASSERT_EQ(l.size(), 1 + 2 + 1 + 1 + 1);  // header, two payroll rows, one extra credit, trailer
    const QByteArray credito = l[3];
    EXPECT_EQ(credito.mid(82, 24), QByteArray("PENSAO JOANA MARIA SILVA"));
    EXPECT_EQ(credito.mid(120, 6), QByteArray("000000"));
    EXPECT_EQ(credito.mid(126, 13), QByteArray("0000000045025"));
    EXPECT_EQ(credito.mid(62, 18), QByteArray("033100951000412347"));
    EXPECT_EQ(l[4].mid(1, 13), (liquido(2) + liquido(8) + extra).toBrazilianPlain(2).remove(QLatin1Char(',')).rightJustified(13, QLatin1Char('0')).toLatin1());
    EXPECT_EQ(valor(QStringLiteral("SELECT ENVIO_MESANO || '/' || ENVIO_LOTE FROM CRED_CONTA WHERE CODIGOCXA = 11")).toString(),
              QStringLiteral("122026/12"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT ENVIO_LOTE FROM CRED_CONTA WHERE CODIGOCXA = 12")).isNull());

    // The same batch written again carries it again; another batch of the month does not.
    EXPECT_TRUE(GravaCreditoConta(con(), pedido(), relogio()).gravado);
    exec(QStringLiteral("UPDATE FOLGERAL SET LOTE = 13, STATUS = 2 WHERE MATFUN = 8 AND MESANO = '122026'"));
    PedidoCredito outro = pedido();
    outro.lote = 13;
    const ResultadoCredito r2 = GravaCreditoConta(con(), outro, relogio());
    ASSERT_TRUE(r2.gravado) << r2.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r2.total, liquido(8));
    EXPECT_TRUE(r2.deixados.contains(QStringLiteral("PENSAO JOANA MARIA SILVA (crédito extra) - já creditado no lote 12 deste mês")))
        << r2.deixados.join(QLatin1Char('|')).toStdString();
}

// Caixa's pair: the credit of Caixa as a payment line under its Caixa code, with no
// registration line.
TEST_F(CreditosExtrasDemo, CaixaPairPaysTheCreditUnderItsCode)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET TIPOCTADEP = '037' WHERE EMP = 1 AND BCOSAL = '104'"));
    PedidoCredito p = pedido();
    p.banco = QStringLiteral("104");
    p.arquivo = NomeArquivoCredito(p.banco, QStringLiteral("CAIXA"), p.mesAno, p.lote);
    const ResultadoCredito r = GravaCreditoConta(con(), p, relogio());
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    ASSERT_GT(r.enviados, 0);
    const auto nomes = std::pair{pasta.path() + QStringLiteral("/CXA_Cadastro122612.TXT"),
                                 pasta.path() + QStringLiteral("/CXA_Pagto122612.TXT")};
    EXPECT_EQ(r.caminho, nomes.first + QStringLiteral(" e ") + nomes.second);
    const QList<QByteArray> cadastro = leArquivo(nomes.first).split('\n');
    const QList<QByteArray> pagamento = leArquivo(nomes.second).split('\n');
    ASSERT_EQ(cadastro.size(), r.enviados + 1);
    ASSERT_EQ(pagamento.size(), r.enviados + 2);  // one more line: the extra credit
    EXPECT_EQ(pagamento[r.enviados].left(52), QByteArray("000013FPAG122026          BRL00000000002101030122026"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
}

} // namespace
