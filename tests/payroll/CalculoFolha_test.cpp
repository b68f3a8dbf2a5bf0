// The month's runs on real Firebird: the month prepared once, one transaction per
// employee (a refused write leaves that employee exactly as before and stops the run),
// released headers left alone, the benefit and deduction steps, and the links of one
// person in two companies.
#include "FolhaDoMesFixture.h"

#include "payroll/CalculoFolha.h"
#include "payroll/PreparaMes.h"
#include "payroll/Vinculos.h"
#include "support/LinhasGravadas.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;
using zuzaz::test::moeda;

namespace {

class CalculoDaFolha : public FolhaDoMes {
public:
    void SetUp() override
    {
        FolhaDoMes::SetUp();
        empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
        empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
        empregado(3, QStringLiteral("CARLA"), QStringLiteral("33333333333"));
    }
    int prepara(int empresa = 1)
    {
        return PreparaMes(dados->TOLV.connection(), empresa, QStringLiteral("032026"));
    }
};

TEST_F(CalculoDaFolha, MonthIsPreparedOnce)
{
    empregado(4, QStringLiteral("DANI"), QStringLiteral("44444444444"), 1, 1, 5);    // terminated
    empregado(5, QStringLiteral("EDU"), QStringLiteral("55555555555"), 1, 1, 116);   // on leave
    empregado(6, QStringLiteral("FABI"), QStringLiteral("66666666666"), 1, 1, 100);  // on vacation
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET TIPO_SALARIO = 5, JORNADA = 120 WHERE CODIGO = 3"));
    EXPECT_EQ(prepara(), 5);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(MATFUN, ',') FROM (SELECT MATFUN FROM FOLMES WHERE EMPRESA = 1 "
                                   "ORDER BY MATFUN)"))
                  .toString(),
              QStringLiteral("1,2,3,5,6"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT DIASTRAB FROM FOLMES WHERE MATFUN = 3")), moeda("120"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT DIASTRAB FROM FOLMES WHERE MATFUN = 1")), moeda("30"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CODSET FROM FOLMES WHERE MATFUN = 1")).toString(), QStringLiteral("001001001"));

    // activated again, with a new employee and with the list showing nothing (sector unmarked)
    empregado(7, QStringLiteral("GUGA"), QStringLiteral("77777777777"));
    exec(QStringLiteral("UPDATE SETORES SET IMPRIM = 1"));
    abreLista();
    EXPECT_TRUE(dados->CDS_FolMes->isEmpty());
    EXPECT_EQ(prepara(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE EMPRESA = 1")).toInt(), 5);

    // another company and a month that is not current
    EXPECT_EQ(prepara(2), 0) << "company 2 has no employee";
    exec(QStringLiteral("UPDATE MES_PROC SET ATUAL = 'N'"));
    exec(QStringLiteral("DELETE FROM FOLMES"));
    EXPECT_EQ(prepara(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES")).toInt(), 0);
}

TEST_F(CalculoDaFolha, EveryoneCalculatedOneTransactionEach)
{
    prepara();
    abreLista();
    CalculoFolha run(*dados, *calc);
    const auto r = run.CalculaTodos();
    EXPECT_EQ(r.calculados, 3);
    EXPECT_FALSE(r.interrompido);
    for (int matfun : {1, 2, 3}) {
        const QStringList i = itens(matfun);
        ASSERT_GE(i.size(), 2);
        EXPECT_EQ(i[0], QStringLiteral("101 k0 t0 3000,00"));
        EXPECT_EQ(i[1], QStringLiteral("501 k0 t0 281,64"));
        // the header's totals as the database keeps them, SALMES the base salary
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT BRUTO - DESCTO - LIQUIDO FROM FOLMES WHERE MATFUN = ?"), {matfun}),
                  Currency());
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT DESCTO - INSS - IRRF FROM FOLMES WHERE MATFUN = ?"), {matfun}),
                  Currency());
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT SALMES FROM FOLMES WHERE MATFUN = ?"), {matfun}), moeda("3000"));
    }
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), 3);
    EXPECT_EQ(dados->CDS_FolMes->filter(), QString());
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

// The job-retention agreement's adjustment takes INSS and IRRF again: the tax on the
// month's taxable income, as the month's own calculation takes it (Lei 9.250/1995 arts.
// 3º-A and 4º, worded by Lei 15.270/2025). Level 3 paid 9.500,00 with the simplified
// discount of 607,20 in the table: INSS at the ceiling 713,10; the base 9.500,00 - 713,10
// = 8.786,90 is below the simplified 8.892,80; 8.786,90 x 27,5 % - 869,36 = 1.547,0375;
// no reduction above 7.350,00. (On the base taken for the income the adjustment took the
// simplified discount on top of the INSS: 1.380,06.)
TEST_F(CalculoDaFolha, TheAgreementAdjustmentTakesTheIncomeTaxAsTheMonthDoes)
{
    exec(QStringLiteral("UPDATE TABPARAMETROS SET DESCSIMPIRRF = 607.20, REDIRRFISENTO = 5000, REDIRRFMAX = 312.89, "
                        "REDIRRFLIMITE = 7350, REDIRRFCONST = 978.62, REDIRRFPERC = 13.3145"));
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 9500 WHERE EMPRESA = 1"));
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS_MP936 (CODIGO, MATFUN, EMPRESA, MESANO, PER_RED, PER_SUSP, DIAS_RED, "
                        "DIAS_SUSP, DIAS_TRAB) VALUES (1, 2, 1, '032026', 0, 0, 0, 0, 30)"));
    prepara();
    abreLista();
    CalculoFolha run(*dados, *calc);
    ASSERT_FALSE(run.CalculaTodos().interrompido);
    for (int matfun : {1, 2}) {
        SCOPED_TRACE(matfun == 2 ? "with the agreement" : "without");
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALOR FROM RDEMES WHERE MATFUN = ? AND CODRDE = '501'"), {matfun}),
                  moeda("713.10"));
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALOR FROM RDEMES WHERE MATFUN = ? AND CODRDE = '502'"), {matfun}),
                  moeda("1547.04"));
    }
}

TEST_F(CalculoDaFolha, RefusedItemLeavesThatEmployeeAsBeforeAndStopsTheRun)
{
    prepara();
    abreLista();
    // Bruno's month before this run: a hand item and an older calculation
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCINSS, INCIRRF, "
                        "INCFGTS) VALUES (2, 1, '032026', '150', 0, 1, 200, 'S', 'S', 'S')"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCINSS, INCIRRF, "
                        "INCFGTS) VALUES (2, 1, '032026', '101', 0, 0, 2500, 'S', 'S', 'S')"));
    const QStringList itensAntes = itens(2);
    const QString cabecalhoAntes = cabecalho(2);
    // the database refuses his INSS, written late in his calculation
    exec(QStringLiteral("CREATE EXCEPTION E_RECUSA 'Desconto recusado pelo banco'"));
    exec(QStringLiteral("CREATE TRIGGER RDEMES_RECUSA FOR RDEMES ACTIVE BEFORE INSERT POSITION 10 AS BEGIN "
                        "IF (NEW.MATFUN = 2 AND NEW.CODRDE = '501') THEN EXCEPTION E_RECUSA; END"));
    abreLista();

    CalculoFolha run(*dados, *calc);
    const auto r = run.CalculaTodos();
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.calculados, 1);
    EXPECT_EQ(itens(2), itensAntes) << "no partial items";
    EXPECT_EQ(cabecalho(2), cabecalhoAntes) << "header totals unchanged";
    EXPECT_EQ(itens(1).size(), 3) << "the employee before stays calculated";
    EXPECT_TRUE(itens(3).isEmpty()) << "the run stopped at the refusal";
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("Cálculo interrompido no funcionário 2 - BRUNO:")))
        << prompter->messages()[0].toStdString();
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("RDEMES_RECUSA")))
        << prompter->messages()[0].toStdString();

    // the list is usable again: Calcular Um on the first employee works
    ASSERT_TRUE(vaiPara(1));
    EXPECT_TRUE(run.CalculaUm());
}

TEST_F(CalculoDaFolha, ReleasedHeadersAreNotCalculated)
{
    prepara();
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = 1"));
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 3 WHERE MATFUN = 3"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (1, 1, '032026', '101', 0, 0, 1234)"));
    abreLista();
    ASSERT_TRUE(vaiPara(1));
    CalculoFolha run(*dados, *calc);
    EXPECT_FALSE(run.CalculaUm());
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Calculo deste funcionário já liberado")});
    EXPECT_EQ(itens(1), QStringList{"101 k0 t0 1234,00"});

    const auto r = run.CalculaTodos();
    EXPECT_EQ(r.calculados, 1);
    EXPECT_EQ(r.liberadosDeixados, 2);
    EXPECT_EQ(itens(1), QStringList{"101 k0 t0 1234,00"});
    EXPECT_TRUE(itens(3).isEmpty());
    EXPECT_EQ(itens(2).size(), 3);
}

TEST_F(CalculoDaFolha, SecondLinkIsCalculatedOnlyOnItsOwn)
{
    empregado(4, QStringLiteral("ANA"), QStringLiteral("11111111111"), 1, 2);
    prepara();
    abreLista();
    CalculoFolha run(*dados, *calc);
    EXPECT_EQ(run.CalculaTodos().calculados, 3);
    EXPECT_TRUE(itens(4).isEmpty());
    ASSERT_TRUE(vaiPara(4));
    EXPECT_TRUE(run.CalculaUm());
    EXPECT_FALSE(itens(4).isEmpty());
}

TEST_F(CalculoDaFolha, BenefitsAndDeductionsOfTheMonth)
{
    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME, PERCENTUAL, TIPO, CODRDE, AUX_CRECHE) "
                        "VALUES (1, '99888777000166', 'SIND', 2, 0, '512', 150)"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '99888777000166', AUX_CRECHE = 2, PAGDEC = 'M' "
                        "WHERE CODIGO = 1"));
    // a loan with 2 of 10 instalments paid, one skipped this month, one settled
    exec(QStringLiteral("INSERT INTO EMPRESTIMOS (CODIGO, MATFUN, EMPRESA, CODRDE, VALOR_PAR, TOTAL_PAR, TOTAL_APAG, "
                        "STATUS) VALUES (10, 1, 1, '530', 150, 10, 2, 'A')"));
    exec(QStringLiteral("INSERT INTO EMPRESTIMOS (CODIGO, MATFUN, EMPRESA, CODRDE, VALOR_PAR, TOTAL_PAR, TOTAL_APAG, "
                        "STATUS) VALUES (11, 1, 1, '530', 90, 10, 2, 'A')"));
    exec(QStringLiteral("INSERT INTO EMPRESTIMO_PULA (ID_EMPREST, MESANO) VALUES (11, '032026')"));
    exec(QStringLiteral("INSERT INTO EMPRESTIMOS (CODIGO, MATFUN, EMPRESA, CODRDE, VALOR_PAR, TOTAL_PAR, TOTAL_APAG, "
                        "STATUS) VALUES (12, 1, 1, '530', 70, 10, 2, 'Q')"));
    // transport voucher: 6 % of 3000 = 180, capped at the cost 100
    exec(QStringLiteral("INSERT INTO VALETRANSP (EMPRESA, MESANO, CODIGO, QUANT, QUANT2, CUSTO) "
                        "VALUES (1, '032026', 1, 10, 10, 100)"));
    // the same employee code of company 2 has a voucher of its own that must not be read
    exec(QStringLiteral("INSERT INTO VALETRANSP (EMPRESA, MESANO, CODIGO, QUANT, QUANT2, CUSTO) "
                        "VALUES (2, '032026', 2, 10, 10, 50)"));
    prepara();
    abreLista();
    ASSERT_TRUE(vaiPara(1));
    CalculoFolha run(*dados, *calc);
    ASSERT_TRUE(run.CalculaUm());
    const QStringList i = itens(1);
    EXPECT_TRUE(i.contains(QStringLiteral("133 k0 t0 300,00"))) << i.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(i.contains(QStringLiteral("505 k0 t0 100,00"))) << i.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(i.contains(QStringLiteral("512 k0 t0 60,00"))) << i.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(i.contains(QStringLiteral("530 k0 t0 150,00"))) << i.join(QLatin1Char('|')).toStdString();
    // 13th advance: the base of the month's 13th items written before it (salary 3000) / 12 x 12
    EXPECT_TRUE(i.contains(QStringLiteral("109 k8 t0 3000,00"))) << i.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTPARC || '/' || ORIGEM FROM RDEMES WHERE MATFUN = 1 AND CODRDE = '530'"))
                  .toString(),
              QStringLiteral("003010/10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTPARC FROM RDEMES WHERE MATFUN = 1 AND CODRDE = '512'")).toString(),
              QStringLiteral("000000"));

    // a company discounting the voucher by day: 3000 x 6 % / 30 x 22 = 132 (cost 200)
    exec(QStringLiteral("UPDATE EMPRESA SET DESC_VT = 1"));
    exec(QStringLiteral("UPDATE VALETRANSP SET QUANT = 20, QUANT2 = 2, CUSTO = 200 WHERE CODIGO = 1"));
    ASSERT_TRUE(run.CalculaUm());
    EXPECT_TRUE(itens(1).contains(QStringLiteral("505 k0 t0 132,00")));
}

TEST_F(CalculoDaFolha, LinksOfOnePersonSumAcrossCompanies)
{
    empregado(8, QStringLiteral("ANA"), QStringLiteral("11111111111"), 2);
    prepara(1);
    prepara(2);
    abreLista(2);
    CalculoFolha run(*dados, *calc);
    ASSERT_TRUE(vaiPara(8));
    ASSERT_TRUE(run.CalculaUm());
    abreLista(1);
    ASSERT_TRUE(vaiPara(1));
    ASSERT_TRUE(run.CalculaUm());

    const auto v = exec(QStringLiteral("SELECT CPF, DATAINI, DATAFIN, BASINSS, INSS, CNPJ FROM VINCULOS"));
    ASSERT_EQ(v.rows.size(), 1u);
    EXPECT_EQ(v.rows[0][0].toString(), QStringLiteral("11111111111"));
    EXPECT_EQ(v.rows[0][1].toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(v.rows[0][2].toDate(), QDate(2026, 3, 31));
    const Currency somaBases = dinheiro(QStringLiteral("SELECT SUM(BASINSS) FROM FOLMES WHERE MATFUN IN (1, 8)"));
    const Currency somaInss = dinheiro(QStringLiteral("SELECT SUM(INSS) FROM FOLMES WHERE MATFUN IN (1, 8)"));
    EXPECT_EQ(*Currency::fromVariant(v.rows[0][3]), somaBases);
    EXPECT_EQ(somaBases, moeda("6000"));
    EXPECT_EQ(*Currency::fromVariant(v.rows[0][4]), somaInss);
    EXPECT_EQ(v.rows[0][5].toString(), QStringLiteral("11111111000191"));
    EXPECT_EQ(run.bases.headers, 2);
}

// "Calcular Todos" keeps what it read of the company's tables for the whole run: each
// company's own job and contract type (same codes, other values), the union by its CNPJ,
// the sums of a person's links only for the person who has another header; nothing of
// it outlives the run. Calculating each employee again on his own gives the very same
// items and headers.
TEST_F(CalculoDaFolha, RunKeepsEachCompanysTablesAndEachPersonsLinks)
{
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 5000 WHERE EMPRESA = 2"));
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET CODTCM = 'TA' WHERE EMPRESA = 1"));
    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME, PERCENTUAL, TIPO, CODRDE, AUX_CRECHE) "
                        "VALUES (1, '99888777000166', 'SIND', 2, 0, '512', 0)"));
    empregado(8, QStringLiteral("ANA"), QStringLiteral("11111111111"), 2);  // Ana's second link
    empregado(9, QStringLiteral("DUDA"), QStringLiteral("99999999999"), 2);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '99888777000166' WHERE CODIGO IN (1, 8)"));
    prepara(1);
    prepara(2);
    CalculoFolha run(*dados, *calc);
    // Ana's second link is calculated before her first and again after it: its INSS is
    // the contribution on both links' pay less what the first withheld, which it waits for
    for (int empresa : {2, 1, 2}) {
        abreLista(empresa);
        EXPECT_EQ(run.CalculaTodos().calculados, empresa == 1 ? 3 : 2);
    }

    const std::vector<std::pair<int, int>> todos = {{1, 1}, {1, 2}, {1, 3}, {2, 8}, {2, 9}};
    std::map<std::pair<int, int>, QStringList> itensDaExecucao;
    std::map<std::pair<int, int>, QString> cabecalhosDaExecucao;
    for (const auto &[empresa, matfun] : todos) {
        itensDaExecucao[{empresa, matfun}] = itens(matfun, empresa);
        cabecalhosDaExecucao[{empresa, matfun}] = cabecalho(matfun, empresa);
    }
    const auto tem = [&](int empresa, int matfun, const char *item) {
        const QStringList &i = itensDaExecucao[{empresa, matfun}];
        EXPECT_TRUE(i.contains(QString::fromLatin1(item)))
            << empresa << "/" << matfun << ": " << i.join(QLatin1Char('|')).toStdString();
    };
    struct Caso {
        int empresa, matfun;
        const char *salario, *inss, *sindicato;
    };
    // company 1: 3000,00 and the flat 11 % of its contract type (Ana's first link: 11 % of
    // its own 3000,00, 330,00); company 2: 5000,00 and the progressive table (1045 x 7,5 % +
    // 1044,60 x 9 % + 1044,80 x 12 % + 1865,60 x 14 %); Ana's second link the progressive
    // INSS on both links' 8000,00 (the tiers up to 6101,06: 78,375 + 94,014 + 125,376 +
    // 415,3324 = 713,0974 -> 713,10) less the 330,00 her first link withheld: 383,10
    for (const Caso &c : {Caso{1, 1, "101 k0 t0 3000,00", "501 k0 t0 330,00", "512 k0 t0 60,00"},
                          Caso{1, 2, "101 k0 t0 3000,00", "501 k0 t0 330,00", nullptr},
                          Caso{2, 8, "101 k0 t0 5000,00", "501 k0 t0 383,10", "512 k0 t0 100,00"},
                          Caso{2, 9, "101 k0 t0 5000,00", "501 k0 t0 558,95", nullptr}}) {
        tem(c.empresa, c.matfun, c.salario);
        tem(c.empresa, c.matfun, c.inss);
        if (c.sindicato)
            tem(c.empresa, c.matfun, c.sindicato);
        else
            EXPECT_FALSE((itensDaExecucao[{c.empresa, c.matfun}].join(QLatin1Char('|')).contains(QStringLiteral("512"))));
    }
    // Ana's two headers are summed and recorded; nobody else has a second one
    const auto v = exec(QStringLiteral("SELECT CPF, BASINSS FROM VINCULOS"));
    ASSERT_EQ(v.rows.size(), 1u);
    EXPECT_EQ(v.rows[0][0].toString(), QStringLiteral("11111111111"));
    EXPECT_EQ(*Currency::fromVariant(v.rows[0][1]),
              dinheiro(QStringLiteral("SELECT SUM(BASINSS) FROM FOLMES WHERE MATFUN IN (1, 8)")));
    EXPECT_EQ(*Currency::fromVariant(v.rows[0][1]), moeda("8000"));

    // each one calculated again on his own: the same items and header
    for (const auto &[empresa, matfun] : todos) {
        abreLista(empresa);
        ASSERT_TRUE(vaiPara(matfun));
        ASSERT_TRUE(run.CalculaUm());
        EXPECT_EQ(itens(matfun, empresa), (itensDaExecucao[{empresa, matfun}])) << empresa << "/" << matfun;
        EXPECT_EQ(cabecalho(matfun, empresa), (cabecalhosDaExecucao[{empresa, matfun}])) << empresa << "/" << matfun;
        if (matfun == 2 || matfun == 9)
            EXPECT_EQ(run.bases.headers, 1);
    }

    // the next run reads the tables again
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 3500 WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET CODTCM = NULL WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE SINDICATOS SET PERCENTUAL = 1"));
    abreLista(1);
    EXPECT_EQ(run.CalculaTodos().calculados, 3);
    const QStringList i = itens(1);
    EXPECT_TRUE(i.contains(QStringLiteral("101 k0 t0 3500,00"))) << i.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(i.contains(QStringLiteral("512 k0 t0 35,00"))) << i.join(QLatin1Char('|')).toStdString();
    // the contract type is no longer "TA": Ana's first link the progressive INSS on its own
    // 3500,00, 78,375 + 94,014 + 125,376 + 365,60 x 14 % = 348,949 -> 348,95
    EXPECT_TRUE(i.contains(QStringLiteral("501 k0 t0 348,95"))) << i.join(QLatin1Char('|')).toStdString();
}

TEST_F(CalculoDaFolha, CalendarWithoutWorkingDaysRefusesTheReflex)
{
    exec(QStringLiteral("UPDATE TABREMDESC SET RSR = 'S', COD_REF = '105' WHERE CODIGO = '150'"));
    exec(QStringLiteral("UPDATE CALENDARIO SET UTIL = 0"));
    prepara();
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (1, 1, '032026', '150', 0, 1, 300)"));
    abreLista();
    ASSERT_TRUE(vaiPara(1));
    CalculoFolha run(*dados, *calc);
    EXPECT_FALSE(run.CalculaUm());
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("não tem dias úteis")));
    EXPECT_EQ(itens(1), QStringList{"150 k0 t1 300,00"});

    // with working days: 300 / 25 x (4 + 1) = 60
    exec(QStringLiteral("UPDATE CALENDARIO SET UTIL = 25"));
    dados->CDS_Calend->close();
    EXPECT_TRUE(run.CalculaUm());
    EXPECT_TRUE(itens(1).contains(QStringLiteral("105 k0 t0 60,00"))) << itens(1).join(QLatin1Char('|')).toStdString();
}

// The run reads the header's totals only when a step asks for one: the union dues on the
// union base take every item written before them (salary, fixed item, the hand item kept,
// never the complementary payroll's), and the stored totals are those the database
// recomputes from the items, on a first calculation and on a recalculation alike.
TEST_F(CalculoDaFolha, TotalsReadDuringTheRunTakeEveryItemWrittenBefore)
{
    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME, PERCENTUAL, TIPO, CODRDE, AUX_CRECHE) "
                        "VALUES (1, '99888777000166', 'SIND', 2, 2, '512', 0)"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '99888777000166' WHERE CODIGO = 1"));
    exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, VALOR, OCORRE, NUMVEZ) "
                        "VALUES (1, 1, '150', 'V', 500, 500, 999, 0)"));
    prepara();
    for (const auto &[codigo, tipoRde, valor] : {std::tuple{"133", 0, "200"}, std::tuple{"110", 9, "1000"}})
        exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, "
                            "INCINSS, INCIRRF, INCFGTS, INCSINDICAL, INCEXTRA) "
                            "VALUES (1, 1, '032026', ?, ?, 1, ?, 1, 'S', 'S', 'S', 'S', 'S')"),
             {QString::fromLatin1(codigo), tipoRde, QString::fromLatin1(valor)});
    abreLista();
    CalculoFolha run(*dados, *calc);
    for (int vez = 1; vez <= 2; ++vez) {
        ASSERT_TRUE(vaiPara(1));
        ASSERT_TRUE(run.CalculaUm()) << "run " << vez;
        const QStringList i = itens(1);
        const std::string lista = std::to_string(vez) + ": " + i.join(QLatin1Char('|')).toStdString();
        // 2 % of 3000,00 + 500,00 + 200,00
        EXPECT_TRUE(i.contains(QStringLiteral("512 k0 t0 74,00"))) << lista;
        EXPECT_TRUE(i.contains(QStringLiteral("133 k0 t1 200,00"))) << lista;
        EXPECT_TRUE(i.contains(QStringLiteral("110 k9 t1 1000,00"))) << lista;
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT BASSIND FROM FOLMES WHERE MATFUN = 1")), moeda("3700"));
        const QString guardado = cabecalho(1);
        exec(QStringLiteral("EXECUTE PROCEDURE FOLMES_TOTAIS(1, 1, '032026')"));
        EXPECT_EQ(cabecalho(1), guardado) << "run " << vez;
    }
}

// "Calcular Todos" writes each header without reading it back first (its write returns it):
// every column stored, and the header the list shows afterwards, are those of each
// employee's calculation on its own; a second run over a calculated month changes nothing.
TEST_F(CalculoDaFolha, TheRunLeavesEveryHeaderAsEachEmployeesOwnCalculation)
{
    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME, PERCENTUAL, TIPO, CODRDE, AUX_CRECHE) "
                        "VALUES (1, '99888777000166', 'SIND', 2, 2, '512', 0)"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '99888777000166' WHERE CODIGO IN (1, 3)"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SETOR = '001001002', FUNCAO = 'X1' WHERE CODIGO = 2"));
    exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('001001002', 1, 'OUTRO')"));
    exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, VALOR, OCORRE, NUMVEZ) "
                        "VALUES (3, 1, '150', 'V', 500, 500, 999, 0)"));
    prepara();
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, INCINSS, "
                        "INCIRRF, INCFGTS, INCSINDICAL, INCEXTRA) VALUES (1, 1, '032026', '133', 0, 1, 200, 1, 'S', 'S', "
                        "'S', 'S', 'S')"));
    const auto linha = [&](int matfun) {
        const auto lida = exec(QStringLiteral("SELECT * FROM FOLMES WHERE MATFUN = ? AND EMPRESA = 1"), {matfun});
        QStringList r;
        for (const QVariant &v : lida.rows.at(0))
            r << test::textoExato(v);
        return r.join(QLatin1Char('|'));
    };
    const auto naLista = [&](int matfun) {
        EXPECT_TRUE(vaiPara(matfun));
        QStringList r;
        for (const char *c : {"SALMES", "CODSET", "FUNCAO", "BRUTO", "DESCTO", "LIQUIDO", "BASINSS", "BASIRRF", "BASSIND"})
            r << dados->CDS_FolMes->fieldByName(QString::fromLatin1(c)).asString();
        return r.join(QLatin1Char('|'));
    };

    std::map<int, std::tuple<QString, QStringList, QString>> sozinho, naExecucao;
    abreLista();
    CalculoFolha run(*dados, *calc);
    for (int matfun : {1, 2, 3}) {
        ASSERT_TRUE(vaiPara(matfun));
        ASSERT_TRUE(run.CalculaUm());
    }
    for (int matfun : {1, 2, 3})
        sozinho[matfun] = {linha(matfun), itens(matfun), naLista(matfun)};

    // the month as prepared again, then the run
    exec(QStringLiteral("DELETE FROM RDEMES WHERE TIPO = 0"));
    exec(QStringLiteral("UPDATE FOLMES SET SALMES = 0, CODSET = '001001001', FUNCAO = NULL"));
    for (int vez = 1; vez <= 2; ++vez) {
        abreLista();
        const auto r = run.CalculaTodos();
        EXPECT_EQ(r.calculados, 3);
        EXPECT_FALSE(r.interrompido);
        for (int matfun : {1, 2, 3}) {
            naExecucao[matfun] = {linha(matfun), itens(matfun), naLista(matfun)};
            EXPECT_EQ(naExecucao[matfun], sozinho[matfun]) << "run " << vez << ", employee " << matfun;
        }
    }
    EXPECT_EQ(std::get<2>(sozinho[2]).section(QLatin1Char('|'), 1, 2), QStringLiteral("001001002|X1"));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

} // namespace
