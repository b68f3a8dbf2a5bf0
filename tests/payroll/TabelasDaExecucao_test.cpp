// The tables a calculation run keeps on real Firebird: each key with its company (the
// same job or contract type code of two companies holds other values), read once per
// key, and the people known to hold a single payroll header of the month.
#include "FolhaDoMesFixture.h"

#include "payroll/PreparaMes.h"
#include "payroll/TabelasDaExecucao.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Viagens.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;
using zuzaz::test::moeda;

namespace {

class TabelasDaRun : public FolhaDoMes {
public:
    db::Connection &con() { return dados->TOLV.connection(); }
};

TEST_F(TabelasDaRun, EachKeyHoldsItsCompanysRowReadOnce)
{
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 5000, CARGA_HORARIA = 180 WHERE EMPRESA = 2"));
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET CODTCM = ' TA ' WHERE EMPRESA = 1"));
    for (const char *sql : {"INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME, PERCENTUAL, TIPO, CODRDE, AUX_CRECHE) "
                            "VALUES (7, '99888777000166', 'SEGUNDO', 3, 1, '513', 10)",
                            "INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME, PERCENTUAL, TIPO, CODRDE, AUX_CRECHE) "
                            "VALUES (4, '99888777000166', 'PRIMEIRO', 2, 0, '512', 150)"})
        exec(QString::fromLatin1(sql));
    TabelasDaExecucao t(con());

    const CargoTabela &um = t.cargo(1, 1, QStringLiteral("01001"));
    const CargoTabela &dois = t.cargo(2, 1, QStringLiteral("01001"));
    EXPECT_TRUE(um.existe);
    EXPECT_EQ(um.salario(3), moeda("3000"));
    EXPECT_EQ(um.salario(1), moeda("1000"));
    EXPECT_EQ(um.cargaHoraria, 0);
    EXPECT_EQ(dois.salario(3), moeda("5000"));
    EXPECT_EQ(dois.cargaHoraria, 180);
    for (int nivel : {0, 13, -1})
        EXPECT_EQ(um.salario(nivel), Currency()) << nivel;
    EXPECT_FALSE(t.cargo(1, 2, QStringLiteral("01001")).existe) << "another salary table";
    EXPECT_EQ(t.cargo(1, 2, QStringLiteral("01001")).salario(3), Currency());
    EXPECT_EQ(t.codigoTipoContrato(1, 1), QStringLiteral("TA"));
    EXPECT_EQ(t.codigoTipoContrato(2, 1), QString());
    EXPECT_EQ(t.codigoTipoContrato(1, 9), QString()) << "no such type";
    // the first union with the CNPJ by its code
    const auto s = t.sindicato(1, QStringLiteral("99888777000166"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->codrde, QStringLiteral("512"));
    EXPECT_EQ(s->percentual, moeda("2"));
    EXPECT_EQ(s->auxCreche, moeda("150"));
    EXPECT_FALSE(t.sindicato(1, QStringLiteral("00000000000000")));

    // asked again (the code with blanks on its right as the database compares it): no read
    const long antes = db::viagensAoBanco();
    EXPECT_EQ(t.cargo(2, 1, QStringLiteral("01001  ")).salario(3), moeda("5000"));
    EXPECT_EQ(t.cargo(1, 1, QStringLiteral("01001")).salario(3), moeda("3000"));
    EXPECT_EQ(t.codigoTipoContrato(1, 1), QStringLiteral("TA"));
    EXPECT_FALSE(t.sindicato(1, QStringLiteral("00000000000000")));
    EXPECT_EQ(t.sindicato(1, QStringLiteral("99888777000166"))->tipo, 0);
    EXPECT_EQ(db::viagensAoBanco(), antes);
}

TEST_F(TabelasDaRun, PeopleWithASingleHeaderOfTheMonth)
{
    empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
    empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
    empregado(3, QStringLiteral("CARLA"), QStringLiteral("33333333333"), 1, 2);       // her second link, same company
    empregado(4, QStringLiteral("CARLA"), QStringLiteral("33333333333"));
    empregado(8, QStringLiteral("ANA"), QStringLiteral("11111111111"), 2);            // another company
    empregado(9, QStringLiteral("DUDA"), QStringLiteral("44444444444"), 2);
    empregado(10, QStringLiteral("EDU"), QStringLiteral("55555555555"));
    PreparaMes(con(), 1, QStringLiteral("032026"));
    PreparaMes(con(), 2, QStringLiteral("032026"));
    exec(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = 9"));  // Duda has no header this month
    TabelasDaExecucao t(con());

    struct Caso {
        const char *cpf, *mes;
        bool umSo;
    };
    for (const Caso &c : {Caso{"11111111111", "032026", false}, Caso{"33333333333", "032026", false},
                          Caso{"22222222222", "032026", true}, Caso{"22222222222 ", "032026", true},
                          Caso{"44444444444", "032026", true}, Caso{"55555555555", "032026", true},
                          // what the count cannot tell: ask the database
                          Caso{" 22222222222", "032026", false}, Caso{"", "032026", false},
                          Caso{"22222222222", "042026", false}})
        EXPECT_EQ(t.umVinculoSo(QString::fromLatin1(c.mes), QString::fromLatin1(c.cpf)), c.umSo)
            << "'" << c.cpf << "' " << c.mes;
}

} // namespace
