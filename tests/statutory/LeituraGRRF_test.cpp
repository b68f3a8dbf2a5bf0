#include "statutory/LeituraGRRF.h"

#include "platform/db/FbConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QVariant data(const char *iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

QVariant moeda(const char *v)
{
    return QVariant::fromValue(*Currency::parse(QString::fromLatin1(v)));
}

Currency reais(const char *v)
{
    return *Currency::parse(QString::fromLatin1(v));
}

// Worker 12 has a draft copy of his termination (copy 1) and the released one (copy 2),
// each with its notice items; worker 13 only a draft and no schedule row; company 2
// has a worker 12 of its own.
class LeituraGRRF : public ::testing::Test {
protected:
    test::TestDatabase db;

    void exec(const QString &sql, const std::vector<QVariant> &params = {}) { db.connection().execute(sql, params); }

    void SetUp() override
    {
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, TIPOINSC, CNPJ, NOME, RSOCIAL, RESPON, ENDERECO, NUMERO, "
                            "BAIRRO, NUMCEP, CIDADE, UF, FONE, EMAIL_RESPONSAVEL, ATIVIDADE, SIMPLES, CODFPAS) VALUES "
                            "(1, 1, '13927581000153', 'CONFECCOES', 'CONFECÇÕES SÃO JOÃO LTDA', 'MÁRCIA', 'AV. BRASIL', "
                            "'10', 'CENTRO', '44990-000', 'FEIRA DE SANTANA', 'BA', '(75)3333-1000', 'rh@c.com.br', "
                            "'1412601', 1, '515')"));
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, CNPJ, NOME) VALUES (2, '11222333000181', 'OUTRA')"));
        exec(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO, CODSEFIP, CODSAQUE) "
                            "VALUES (2, 'SEM JUSTA CAUSA', 'I1', '01')"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO) "
                            "VALUES ('101', 1, 1, 'COSTUREIRO', '763215')"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO) "
                            "VALUES ('101', 1, 2, 'OUTRA TABELA', '999999')"));
        exec(QStringLiteral("INSERT INTO HORARIO (CODIGO, DESCRICAO, JORSEMANAL) VALUES (3, 'COMERCIAL', 44)"));
        for (int empresa : {1, 2})
            exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, PIS, CPF, ADMISSAO, CODCAT, FUNCAO, "
                                "HORARIO, JORNADA, SEXO, MAE, GRAU, DNASCTO) VALUES (12, ?, ?, '12073456180', "
                                "'31847620507', '2021-03-01', '01', '101', 3, 220, 1, 'MARIA', '07', '1990-04-12')"),
                 {empresa, empresa == 1 ? QStringLiteral("  JOSÉ CARLOS") : QStringLiteral("OUTRO")});
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, PIS, FUNCAO, HORARIO) "
                            "VALUES (13, 1, 'SEM HORARIO', '10987654320', '101', 99)"));
        rescisao(12, 1, 1, 0, "2026-11-20", "1000.00");
        rescisao(12, 1, 2, 1, "2026-11-30", "2612.35");
        rescisao(13, 1, 1, 0, "2026-11-30", "1500.00");
        rescisao(12, 2, 1, 1, "2026-10-31", "9999.00");
        item(12, 1, 1, "001", "700.00");
        item(12, 1, 2, "001", "2940.00");
        item(12, 1, 2, "002", "500.00");
        item(12, 2, 1, "001", "8888.00");
    }

    void rescisao(int codigo, int empresa, int via, int status, const char *saida, const char *remAtual)
    {
        exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SAIDA, AVISO, DATA_GRRF, CODAFT, "
                            "STATUS, REM_ANT, REM_PENULTIMO, REM_ATUAL, MESES_TRAB, PERC_FGTS_PENSAO, VL_PENSAO, "
                            "SALDO_RESCISAO) VALUES (?, ?, ?, '112026', ?, ?, ?, 2, ?, ?, ?, ?, 36, ?, ?, ?)"),
             {codigo, empresa, via, data(saida), data(saida), data(saida), status, moeda("2450.00"),
              moeda("2450.00"), moeda(remAtual), moeda("8.00"), moeda("0"), moeda("18740.12")});
    }

    void item(int codigo, int empresa, int via, const char *rde, const char *valor)
    {
        exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, VALOR) VALUES (?, ?, ?, ?, ?)"),
             {codigo, empresa, via, QString::fromLatin1(rde), moeda(valor)});
    }
};

TEST_F(LeituraGRRF, TheReleasedTerminationWithItsOwnNoticeItems)
{
    const auto t = CarregaRescindidoGRRF(db.connection(), 1, 1, 12, false);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->nome.trimmed(), QStringLiteral("JOSÉ CARLOS"));
    EXPECT_EQ(t->saida, QDate(2026, 11, 30));
    EXPECT_EQ(t->remAtual, reais("2612.35"));
    // Only copy 2's notice item: neither the draft's nor the other company's.
    ASSERT_TRUE(t->avisoIndenizado.has_value());
    EXPECT_EQ(*t->avisoIndenizado, reais("2940.00"));
    EXPECT_EQ(t->movimento, QStringLiteral("I1"));
    EXPECT_EQ(t->saque, QStringLiteral("01"));
    EXPECT_EQ(t->cbo, QStringLiteral("763215"));  // the company's salary table, not table 2
    EXPECT_EQ(t->horasSemanais, std::optional<int>(44));
    EXPECT_EQ(t->jornada, 220);
    EXPECT_EQ(t->sexo, 1);
    EXPECT_EQ(t->mesesTrabalhados, 36);
    EXPECT_EQ(t->percentualPensao, reais("8.00"));
}

TEST_F(LeituraGRRF, DraftOnlyWorkersAndMissingScheduleRows)
{
    auto &con = db.connection();
    // The GRRF takes the first copy whatever its status; the request file only a released one.
    const auto rascunho = CarregaRescindidoGRRF(con, 1, 1, 13, false);
    ASSERT_TRUE(rascunho.has_value());
    EXPECT_FALSE(rascunho->avisoIndenizado.has_value());
    EXPECT_FALSE(rascunho->horasSemanais.has_value());  // schedule 99 does not exist
    EXPECT_FALSE(CarregaRescindidoGRRF(con, 1, 1, 13, true).has_value());
    EXPECT_FALSE(CarregaRescindidoGRRF(con, 1, 1, 77, false).has_value());

    EXPECT_EQ(SaidaRescisaoLiberada(con, 1, 12), std::optional<QDate>(QDate(2026, 11, 30)));
    EXPECT_FALSE(SaidaRescisaoLiberada(con, 1, 13).has_value());
    EXPECT_EQ(SaidaRescisaoLiberada(con, 2, 12), std::optional<QDate>(QDate(2026, 10, 31)));
}

TEST_F(LeituraGRRF, CompanyRowAndAFileFromTheDatabase)
{
    auto &con = db.connection();
    DadosGRRF d;
    d.empresa = CarregaEmpresaGRRF(con, 1);
    EXPECT_EQ(d.empresa.razaoSocial, QStringLiteral("CONFECÇÕES SÃO JOÃO LTDA"));
    EXPECT_EQ(d.empresa.email, QStringLiteral("rh@c.com.br"));
    EXPECT_EQ(d.empresa.fpas, QStringLiteral("515"));
    d.recolhimento = QDate(2026, 12, 7);
    d.trabalhadores.push_back(*CarregaRescindidoGRRF(con, 1, 1, 12, false));
    QString erro;
    const QStringList linhas = ArquivoGRRF(d).registros(&erro);
    ASSERT_EQ(linhas.size(), 4) << erro.toStdString();
    EXPECT_EQ(linhas[2].mid(175, 1), QStringLiteral("2"));
    EXPECT_EQ(linhas[2].mid(238, 15), QStringLiteral("000000000294000"));
}

} // namespace
