// The exclusion page (S-3000 of an event chosen by the clerk with its typed receipt).
#include "EventosPagamentoFixture.h"
#include "Golden.h"
#include "esocial/ExclusaoAvulsa.h"

using namespace zuzaz;
using namespace zuzaz::test;

TEST(ExclusaoAvulsa, ValoresPorEventoEPeriodo)
{
    struct Caso {
        const char *evento, *mesAno, *categoria;
        const char *nis, *indApuracao, *perApur;
    } casos[] = {
        {"S-1200", "132019", "101", "12073456107", "2", "2019"},
        {"S-1200", "032019", "101", "12073456107", "1", "2019-03"},
        {"S-1202", "032019", "101", "12073456107", "1", "2019-03"},
        {"S-1210", "032019", "101", "", "", "2019-03"},
        {"S-1210", "132019", "101", "", "", "2019-12"},
        {"S-1202", "132019", "101", "12073456107", "2", "2019"},
        {"S-2299", "032019", "101", "12073456107", "", ""},
        {"S-1200", "032019", "901", "", "1", "2019-03"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.evento) + " " + c.mesAno + " " + c.categoria);
        const EventoS3000 ev = exclusaoDaPagina(QLatin1String(c.evento), QStringLiteral(" 1.1.5 "), QLatin1String(c.mesAno),
                                                QStringLiteral("31847620507"), QStringLiteral("12073456107"),
                                                QLatin1String(c.categoria));
        EXPECT_EQ(ev.tpEvento, QLatin1String(c.evento));
        EXPECT_EQ(ev.nrRecEvt, QStringLiteral("1.1.5"));
        EXPECT_EQ(ev.nisTrab, QLatin1String(c.nis));
        EXPECT_EQ(ev.indApuracao, QLatin1String(c.indApuracao));
        EXPECT_EQ(ev.perApur, QLatin1String(c.perApur));
    }
    EXPECT_EQ(mesAnoExclusao(12, 2019), QStringLiteral("132019"));
    EXPECT_EQ(mesAnoExclusao(2, 2019), QStringLiteral("032019"));
    EXPECT_EQ(legendasEventosExcluiveis().size(), eventosExcluiveis().size());
}

namespace {

class Avulsa : public EventosPagamento {
protected:
    void SetUp() override
    {
        EventosPagamento::SetUp();
        arquivoEvento = QStringLiteral("S3000.INI");
        funcionario(7, QStringLiteral("ANA PAULA SANTOS"));
    }
    ExclusaoAvulsa exclusao()
    {
        ExclusaoAvulsa x(*esocial, dados->TOLV.connection());
        x.empresa = 1;
        x.verProc = QStringLiteral("02_05_00");
        x.envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
        x.valida = validaContando();
        return x;
    }
};

} // namespace

TEST_F(Avulsa, EnviaRegistraOEventoExcluidoGolden)
{
    const ResultadoExclusaoAvulsa r =
        exclusao().exclui(7, QStringLiteral("S-1200"), QStringLiteral("1.1.0000000000000000855"), QStringLiteral("132019"));
    ASSERT_TRUE(r.enviado) << r.motivo.toStdString();
    EXPECT_TRUE(confereGolden(QStringLiteral("S3000_pagina_decimo.INI"), ultimoEvento));
    const auto log = exec(QStringLiteral("SELECT ARQUIVO, EVENTO, MESANO, MATFUN FROM ES_CONTROLE"));
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows[0][0].toString().trimmed(), QStringLiteral("S-3000"));
    EXPECT_EQ(log.rows[0][1].toString().trimmed(), QStringLiteral("S-1200"));
    EXPECT_EQ(log.rows[0][2].toString(), QStringLiteral("132019"));
    EXPECT_EQ(log.rows[0][3].toInt(), 7);
    EXPECT_EQ(consultas, 0);
}

TEST_F(Avulsa, RecusasAntesDeEnviar)
{
    struct Caso {
        int matfun;
        const char *evento, *recibo, *mensagem;
    } casos[] = {
        {0, "S-1200", "1.1.5", "Escolha o funcionário do evento a excluir"},
        {7, "", "1.1.5", "Escolha o evento a excluir"},
        {7, "S-1200", " ", "Informe o número do recibo do evento a excluir"},
        {99, "S-1200", "1.1.5", "Funcionário 99 não encontrado no cadastro da empresa"},
    };
    for (const Caso &c : casos) {
        prompter->clear();
        const ResultadoExclusaoAvulsa r = exclusao().exclui(c.matfun, QLatin1String(c.evento),
                                                            QLatin1String(c.recibo), QStringLiteral("032026"));
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    EXPECT_EQ(exchanges, 0);
    EXPECT_EQ(validacoes, 0);
    EXPECT_EQ(logRows(QStringLiteral("S-3000")), 0);
}

TEST_F(Avulsa, NumerosDeDocumentoConferidosAntesDeEnviar)
{
    struct Caso {
        const char *sql, *mensagem;
    } casos[] = {
        {"UPDATE EMPRESA SET CNPJ = '11222333000182' WHERE CODIGO = 1",
         "Exclusão (S-3000) não enviada: informe o CNPJ da empresa válido (o informado, 11222333000182, tem dígito "
         "verificador errado)."},
        {"UPDATE FUNCIONARIOS SET CPF = '22222222222' WHERE CODIGO = 7",
         "Exclusão (S-3000) não enviada: informe o CPF do funcionário válido (o informado, 22222222222, tem dígito "
         "verificador errado)."},
    };
    const auto cnpj = exec(QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE CODIGO = 1")).rows.at(0).at(0);
    const auto cpf = exec(QStringLiteral("SELECT CPF FROM FUNCIONARIOS WHERE CODIGO = 7")).rows.at(0).at(0);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        exec(QString::fromUtf8(c.sql));
        prompter->clear();
        const ResultadoExclusaoAvulsa r = exclusao().exclui(7, QStringLiteral("S-1200"),
                                                            QStringLiteral("1.1.0000000000000000855"),
                                                            QStringLiteral("032026"));
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8(c.mensagem)});
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = ? WHERE CODIGO = 1"), {cnpj});
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = ? WHERE CODIGO = 7"), {cpf});
    }
    EXPECT_EQ(exchanges, 0);
    EXPECT_EQ(logRows(QStringLiteral("S-3000")), 0);
    // with both right again the exclusion goes
    EXPECT_TRUE(exclusao().exclui(7, QStringLiteral("S-1200"), QStringLiteral("1.1.0000000000000000855"),
                                  QStringLiteral("032026")).enviado);
}
