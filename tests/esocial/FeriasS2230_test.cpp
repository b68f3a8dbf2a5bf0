// The eSocial hand-off of a released vacation: the leave file of reason 15 byte for byte,
// the send through the company's own exchange folder with the protocol logged, and a
// monitor that does not answer (a stale answer left in the folder never counts): the log
// row without protocol and the clerk told to send it from the eSocial screens.
#include "ESocialFixture.h"
#include "Golden.h"
#include "esocial/FeriasS2230.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class FeriasS2230 : public ESocialFixture {
protected:
    monitor::Espera espera;
    MonitorSimulado monitorSimulado{troca};

    void SetUp() override
    {
        ESocialFixture::SetUp();
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, PASTASOCIAL, VERSAOESOCIAL) "
                            "VALUES (1, 'EMPRESA TESTE', '12345678000195', ?, 'S_1.2')"),
             {troca.pasta()});
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, PIS, ES2200_108) "
                            "VALUES (7, 1, 'ANA', '11122233396', '12345678901', 'MAT-7')"));
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, DATA_AVISO, SITREC) "
                            "VALUES (7, 1, '2024-04-01', '2024-03-02', 2)"));
        sessao().CodUsuario = 1;
        monitorSimulado.instala(espera);
    }
    QStringList controle()
    {
        QStringList r;
        for (const auto &row : exec(QStringLiteral("SELECT ARQUIVO, EVENTO, MATFUN, MESANO, PROTOCOLO, CODUSU FROM "
                                                   "ES_CONTROLE ORDER BY CODIGO"))
                                   .rows)
            r << QStringLiteral("%1 %2 %3 %4 [%5] %6")
                     .arg(row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(),
                          row[4].toString(), row[5].toString());
        return r;
    }
};

TEST_F(FeriasS2230, LeaveFileOfTheVacation)
{
    const DadosS2230Ferias d = LeDadosS2230Ferias(dados->TOLV.connection(), 7, QDate(2024, 4, 1));
    ArquivoEvento arq;
    ASSERT_TRUE(arq.abre(troca.pasta(), QStringLiteral("S2230")));
    EscreveS2230Ferias(arq, d);
    ASSERT_TRUE(arq.fecha());
    EXPECT_TRUE(confereGolden(QStringLiteral("S2230_ferias.INI"), troca.le(QStringLiteral("S2230.INI"))));
}

TEST_F(FeriasS2230, SentWithItsProtocolLogged)
{
    monitorSimulado.respostas = {{QStringLiteral("SAI.TXT"), "[ENVIO]\r\nProtocolo=1.2.202404.0000000000012345678\r\n"
                                                             "Mensagem=Lote Aguardando Processamento\r\n"}};
    const EnvioS2230Ferias r = EnviaS2230Ferias(dados->TOLV.connection(), 7, QDate(2024, 4, 1), espera);
    EXPECT_EQ(r.protocolo, QStringLiteral("1.2.202404.0000000000012345678"));
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Evento S-2230 Aviso de Férias enviado ao esocial consulte situação no modulo do eSocial"));
    EXPECT_EQ(QString::fromLatin1(troca.le(QStringLiteral("ENT.TXT"))).trimmed(),
              QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S2230.ini\",2)"));
    EXPECT_TRUE(troca.tem(QStringLiteral("S2230.INI")));
    // the notice of 02/03/2024 keys the log row year first
    EXPECT_EQ(controle(), QStringList{"S-2230 S-2230 7 202403 [1.2.202404.0000000000012345678] 1"});
    EXPECT_TRUE(exec(QStringLiteral("SELECT RETORNO FROM ES_CONTROLE")).rows.at(0).at(0).toString().contains(
        QStringLiteral("Lote Aguardando Processamento")));
}

TEST_F(FeriasS2230, StaleAnswerAndSilentMonitorLeaveTheLogWithoutProtocol)
{
    troca.escreve(QStringLiteral("SAI.TXT"), "Protocolo=9.9.999999.0000000000000000001\r\n");
    monitorSimulado.respostas.clear();
    espera.tempoMaximoMs = 300;
    const EnvioS2230Ferias r = EnviaS2230Ferias(dados->TOLV.connection(), 7, QDate(2024, 4, 1), espera);
    EXPECT_TRUE(r.protocolo.isEmpty());
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Evento S-2230 Aviso de Férias não enviado ao esocial envie no modulo do eSocial"));
    EXPECT_FALSE(troca.tem(QStringLiteral("SAI.TXT")));
    EXPECT_EQ(controle(), QStringList{"S-2230 S-2230 7 202403 [] 1"});
}

// A CPF or CNPJ eSocial would refuse (wrong check digits, one repeated digit) stops the
// hand-off before anything is written or logged, naming the employee and the number.
TEST_F(FeriasS2230, WrongDocumentNumbersRefusedBeforeAnythingIsWritten)
{
    struct Caso {
        const char *sql;
        const char *falta;
    };
    const Caso casos[] = {
        {"UPDATE FUNCIONARIOS SET CPF = '11122233397' WHERE CODIGO = 7",
         "CPF do funcionário válido (o informado, 11122233397, tem dígito verificador errado)"},
        {"UPDATE FUNCIONARIOS SET CPF = '11111111111' WHERE CODIGO = 7",
         "CPF do funcionário válido (o informado, 11111111111, tem dígito verificador errado)"},
        {"UPDATE FUNCIONARIOS SET CPF = NULL WHERE CODIGO = 7", "CPF do funcionário"},
        {"UPDATE EMPRESA SET CNPJ = '12345678000190' WHERE CODIGO = 1",
         "CNPJ da empresa válido (o informado, 12345678000190, tem dígito verificador errado)"},
        {"UPDATE EMPRESA SET CNPJ = '00000000000000' WHERE CODIGO = 1",
         "CNPJ da empresa válido (o informado, 00000000000000, tem dígito verificador errado)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '11122233396' WHERE CODIGO = 7"));
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '12345678000195' WHERE CODIGO = 1"));
        exec(QString::fromLatin1(c.sql));
        const EnvioS2230Ferias r = EnviaS2230Ferias(dados->TOLV.connection(), 7, QDate(2024, 4, 1), espera);
        EXPECT_TRUE(r.protocolo.isEmpty());
        EXPECT_EQ(r.mensagem, QStringLiteral("Evento S-2230 Aviso de Férias do funcionário 7 - ANA não enviado ao "
                                             "esocial: corrija no cadastro %1.")
                                  .arg(QString::fromUtf8(c.falta)));
        EXPECT_FALSE(troca.tem(QStringLiteral("S2230.INI")));
        EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
        EXPECT_EQ(controle(), QStringList());
    }
}

} // namespace
