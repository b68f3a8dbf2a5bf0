#include "statutory/MovimentosCAGED.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class MovimentosCAGEDTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, CNPJ, RSOCIAL, NUMCEP, UF, FONE, ATIVIDADE, "
                                 "PORTE_CAGED, REGZ_CAGED) VALUES (1, '13927581000153', 'PREFEITURA', '44990000', "
                                 "'BA', '7533400000', '8411600', 3, ?)"),
                  {QStringLiteral("Z  fim ")});
        c.execute(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO, CAGED) VALUES (1, 'SEM JUSTA CAUSA', '31')"));
        c.execute(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO, CAGED) VALUES (115, 'MATERNIDADE', NULL)"));
        c.execute(QStringLiteral("UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (1, 'PRIMEIRO EMPREGO', '10') MATCHING (CODIGO)"));
        c.execute(QStringLiteral("UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (2, 'REEMPREGO', '20') MATCHING (CODIGO)"));
        c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO) "
                                 "VALUES ('101', 1, 1, 'AUXILIAR', '411010')"));
        c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO) "
                                 "VALUES ('101', 1, 2, 'AUXILIAR', '999999')"));
    }

    void funcionario(int codigo, int emp, const char *nome, const char *admissao, const char *deslig, int codaft,
                     int codcon, int tipoAdmissao)
    {
        db.connection().execute(
            QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SEXO, ADMISSAO, DESLIG, CODAFT, CODCON, "
                           "TIPOADMISSAO, FUNCAO, SALARIO, PIS) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, '101', 1518.5, "
                           "'12073456180')"),
            {codigo, emp, QString::fromUtf8(nome), QDate::fromString(QString::fromLatin1(admissao), Qt::ISODate),
             deslig ? QVariant(QDate::fromString(QString::fromLatin1(deslig), Qt::ISODate)) : QVariant(),
             codaft, codcon, tipoAdmissao});
    }

    test::TestDatabase db;
};

TEST_F(MovimentosCAGEDTest, ListsTheCompanyAdmissionsAndDismissalsOfThePeriod)
{
    funcionario(1, 1, "BRUNO ADMITIDO", "2026-11-03", nullptr, 0, 1, 1);
    funcionario(2, 1, "CARLA DEMITIDA", "2020-02-01", "2026-11-28", 1, 1, 2);
    funcionario(3, 1, "DIEGO ESTAGIARIO", "2026-11-10", nullptr, 0, 2, 1);       // contract type 2
    funcionario(4, 2, "ELSA OUTRA EMPRESA", "2020-02-01", "2026-11-15", 1, 1, 2);  // another company
    funcionario(5, 1, "FABIO AFASTADO", "2020-02-01", "2026-11-15", 115, 1, 2);    // a leave, not a dismissal
    funcionario(6, 1, "GIL OUTRO MES", "2026-10-31", "2026-12-01", 1, 1, 1);
    funcionario(7, 1, "ANA ENTROU E SAIU", "2026-11-02", "2026-11-20", 1, 1, 2);

    const auto lista = ListaMovimentosCAGED(db.connection(), 1, QDate(2026, 11, 1), QDate(2026, 11, 30), 1);
    ASSERT_EQ(lista.size(), 4u);
    // Admitted and dismissed in the month: one admission row and one dismissal row.
    EXPECT_EQ(lista[0].nome, QStringLiteral("ANA ENTROU E SAIU"));
    EXPECT_EQ(lista[0].cagedOcorrencia, QString());
    EXPECT_EQ(lista[0].cagedAdmissao, QStringLiteral("20"));
    EXPECT_EQ(lista[1].nome, QStringLiteral("ANA ENTROU E SAIU"));
    EXPECT_EQ(lista[1].cagedOcorrencia, QStringLiteral("31"));
    EXPECT_EQ(lista[2].nome, QStringLiteral("BRUNO ADMITIDO"));
    EXPECT_EQ(lista[2].cagedAdmissao, QStringLiteral("10"));
    EXPECT_EQ(lista[2].cbo, QStringLiteral("411010"));  // salary table 1
    EXPECT_EQ(lista[2].salario, *Currency::parseBrazilian(QStringLiteral("1518,50")));
    EXPECT_EQ(lista[3].nome, QStringLiteral("CARLA DEMITIDA"));
    EXPECT_EQ(lista[3].cagedOcorrencia, QStringLiteral("31"));
    EXPECT_EQ(lista[3].desligamento, QDate(2026, 11, 28));
    for (const auto &m : lista)
        EXPECT_TRUE(m.selecionado);

    // The same month for company 2 lists only its own dismissal.
    const auto outra = ListaMovimentosCAGED(db.connection(), 2, QDate(2026, 11, 1), QDate(2026, 11, 30), 1);
    ASSERT_EQ(outra.size(), 1u);
    EXPECT_EQ(outra[0].nome, QStringLiteral("ELSA OUTRA EMPRESA"));
}

// A worker admitted in November and dismissed in December: November's file declares the
// admission (its type's code and day "00"), December's the dismissal.
TEST_F(MovimentosCAGEDTest, AdmissionOfAWorkerDismissedInALaterMonthIsDeclaredAsAnAdmission)
{
    funcionario(1, 1, "HUGO SAIU DEPOIS", "2026-11-05", "2026-12-10", 1, 1, 1);

    const auto novembro = ListaMovimentosCAGED(db.connection(), 1, QDate(2026, 11, 1), QDate(2026, 11, 30), 1);
    ASSERT_EQ(novembro.size(), 1u);
    EXPECT_EQ(novembro[0].cagedOcorrencia, QString());
    EXPECT_EQ(novembro[0].cagedAdmissao, QStringLiteral("10"));

    DadosCAGED d;
    d.mes = 11;
    d.ano = 2026;
    d.movimentos = novembro;
    const QString c = ArquivoCAGED(d).registroC(novembro[0], 3);
    EXPECT_EQ(c.mid(57, 12), QStringLiteral("051120261000"));  // admission date, type 10, day 00

    const auto dezembro = ListaMovimentosCAGED(db.connection(), 1, QDate(2026, 12, 1), QDate(2026, 12, 31), 1);
    ASSERT_EQ(dezembro.size(), 1u);
    EXPECT_EQ(dezembro[0].cagedOcorrencia, QStringLiteral("31"));
    EXPECT_EQ(dezembro[0].desligamento, QDate(2026, 12, 10));
}

TEST_F(MovimentosCAGEDTest, CompanyRowAndFirstDayFigureComeFromTheDatabase)
{
    const EmpresaCAGED e = EmpresaCAGEDDe(db.connection(), 1);
    EXPECT_EQ(e.cnpj, QStringLiteral("13927581000153"));
    EXPECT_EQ(e.porte, QStringLiteral("3"));
    EXPECT_EQ(e.registroZ, QStringLiteral("Z  fim "));  // kept as stored
    funcionario(1, 1, "BRUNO", "2020-01-01", nullptr, 0, 1, 1);
    funcionario(2, 1, "CARLA", "2020-01-01", nullptr, 0, 1, 1);
    auto &c = db.connection();
    c.execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 1, '112026')"));
    c.execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (2, 1, '112026')"));
    c.execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (2, 1, '102026')"));
    EXPECT_EQ(PrimeiroDiaCAGED(c, 1, QStringLiteral("112026")), QStringLiteral("00002"));
    EXPECT_EQ(PrimeiroDiaCAGED(c, 2, QStringLiteral("112026")), QStringLiteral("00000"));
}

} // namespace
