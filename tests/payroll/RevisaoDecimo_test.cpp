// The January revision of the 13th salary's variable pay on real Firebird (Decreto
// 57.155/1965 art. 2 sole paragraph): the 13th of 2025 calculated and released before
// December's variable pay, December released after it, and January 2026 paying (or
// deducting) the difference with the 13th's own INSS and income tax, once however often
// it is calculated.
#include "FolhaDoMesFixture.h"
#include "payroll/CalculoFolha.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/LiberaFolha.h"
#include "payroll/PreparaMes.h"
#include "payroll/RevisaoDecimo.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;
using zuzaz::test::moeda;

namespace {

// Salary 6000,00 on the 2026 table (INSS 7,5 % to 1621,00, 9 % to 2902,84, 12 % to
// 4354,27, 14 % to 8475,55; IRRF bands of May 2025 and the reduction of Lei 15.270/2025 on
// the 13th's own income), variable item 160 averaged into the 13th.
//  Employees 1, 2 and 4: 950,00 of item 160 in each month of January to November 2025;
//  the 13th calculated before December pays 1/11 of 10450,00 = 950,00. Its INSS on
//  6950,00: 121,575 + 115,3656 + 174,1716 + 2595,73 x 14 % (363,4022) = 774,5144 ->
//  774,51. Its IRRF: (6950 - 774,51) x 27,5 % - 908,73 = 789,5298 less the reduction
//  978,62 - 6950 x 13,3145 % (925,3578) = 53,2622: 736,2675 -> 736,27.
//  Employee 1, December with 1850,00: 1/12 of 12300,00 = 1025,00, 75,00 more. The 13th's
//  INSS on 7025,00: 785,0144 -> 785,01, 10,50 more (75,00 x 14 %); its IRRF on 7025 -
//  785,01 = 6239,99: 1715,9973 - 908,73 = 807,2673 less 978,62 - 935,3436 = 43,2764:
//  763,9909 -> 763,99, 27,72 more.
//  Employee 2, December released without item 160: 1/12 of 10450,00 = 870,8333, 79,17
//  less. INSS on 6870,83: 763,4306 -> 763,43, 11,08 less; IRRF on 6107,40: 1679,535 -
//  908,73 = 770,805 less 978,62 - 914,8067 = 63,8133: 706,9917 -> 707,00, 29,27 less.
//  Employee 3: no variable pay. Employee 4: December not released yet.
class RevisaoJaneiro : public FolhaDoMes {
public:
    void SetUp() override
    {
        FolhaDoMes::SetUp();
        sessao().NumTabSalarios = 1;
        rubrica("160", "SSSNNNNMN");
        for (const char *codigo : {"146", "546"})
            rubrica(codigo, "NNSNNNNNN");
        for (const char *codigo : {"143", "144", "522", "536", "545"})
            rubrica(codigo, "NNNNNNNNN");
        exec(QStringLiteral("UPDATE EMPRESA SET MEDIA_MESES = 6"));
        exec(QStringLiteral("UPDATE TABPARAMETROS SET FAIXA1INSS = 1621, FAIXA2INSSF = 2902.84, FAIXA3INSSF = 4354.27, "
                            "FAIXA4INSSF = 8475.55, MAXINSS = 988.09, FAIXA1IRRF = 2428.80, FAIXA2IRRFF = 2826.65, "
                            "DEDUC2IRRF = 182.16, DEDUC3IRRF = 394.16, DEDUC4IRRF = 675.49, FAIXA5IRRF = 4664.69, "
                            "DEDUC5IRRF = 908.73, DEDDEP = 189.59, DESCSIMPIRRF = 607.20, REDIRRFISENTO = 5000, "
                            "REDIRRFMAX = 312.89, REDIRRFLIMITE = 7350, REDIRRFCONST = 978.62, REDIRRFPERC = 13.3145"));
        exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 6000"));
        for (int codigo : {1, 2, 3, 4})
            empregado(codigo, QStringLiteral("EMPREGADO %1").arg(codigo), QString(11, QLatin1Char(char('0' + codigo))));
        for (int codigo : {1, 2, 4})
            for (int mes = 1; mes <= 11; ++mes)
                exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, QUANT, VALOR) "
                                    "VALUES (?, ?, 1, '160', 0, 1, 950)"),
                     {codigo, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QStringLiteral("2025")});
        // the 13th of 2025 calculated and released before December's payroll
        OpcoesDecimo o;
        o.empresa = 1;
        o.ano = 2025;
        o.referencia = QDate(2025, 12, 31);
        o.tabParametros = 1;
        o.tabSalarios = 1;
        db::Connection &c = dados->TOLV.connection();
        ASSERT_EQ(CriaFolhaDecimo(c, o), 4);
        ASSERT_EQ(CalculoDecimo(c, o).calculaTodos().calculados, 4);
        ClientDataSet &fol = *dados->CDS_FolMes;
        fol.close();
        fol.paramByName(QStringLiteral("wmes")).setAsString(QStringLiteral("132025"));
        fol.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        fol.open();
        LiberacaoFolha libera(*dados, *calc);
        ASSERT_EQ(LiberaDecimo(*dados, libera, {1, 2, 3, 4}), 4);
        // December released afterwards (employee 4's not yet)
        for (int codigo : {1, 2, 3})
            exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (?, 1, '122025')"), {codigo});
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, QUANT, VALOR) "
                            "VALUES (1, '122025', 1, '160', 0, 1, 1850)"));
    }
    QStringList itensDe(int matfun, const QString &mesAno, const char *tabela = "RDEMES")
    {
        QStringList r;
        for (const auto &row : exec(QStringLiteral("SELECT CODRDE, TIPORDE, VALOR FROM %1 WHERE MATFUN = ? AND EMPRESA = 1 "
                                                   "AND MESANO = ? ORDER BY CODRDE, TIPORDE")
                                        .arg(QString::fromLatin1(tabela)),
                                    {matfun, mesAno})
                                   .rows)
            r << QStringLiteral("%1 k%2 %3")
                     .arg(row[0].toString(), row[1].toString(), Currency::fromVariant(row[2])->toBrazilianPlain(2));
        return r;
    }
    // January 2026 opened, prepared and calculated for everyone as the calculation screen does.
    void calculaJaneiro()
    {
        exec(QStringLiteral("UPDATE MES_PROC SET MESANO = '012026'"));
        exec(QStringLiteral("UPDATE OR INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, FERIASDOS, UTIL, DIAS) "
                            "VALUES ('012026', 1, 4, 1, 26, 31) MATCHING (MESANO, EMPRESA)"));
        sessao().MesAno = QStringLiteral("012026");
        sessao().MesAnterior = QStringLiteral("122025");
        sessao().CodEmpresa = 1;
        PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("012026"));
        ClientDataSet &fol = *dados->CDS_FolMes;
        fol.close();
        fol.paramByName(QStringLiteral("wmes")).setAsString(QStringLiteral("012026"));
        fol.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        fol.open();
        fol.setIndexFieldNames(QStringLiteral("MATFUN"));
        CalculoFolha run(*dados, *calc);
        const auto r = run.CalculaTodos();
        ASSERT_FALSE(r.interrompido) << prompter->messages().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(r.calculados, 4);
    }
    // The items of January the revision writes, kind 8.
    QStringList revisao(int matfun)
    {
        QStringList r;
        for (const QString &i : itensDe(matfun, QStringLiteral("012026")))
            if (i.contains(QLatin1String(" k8 ")))
                r << i;
        return r;
    }
};

TEST_F(RevisaoJaneiro, TheThirteenthPaidOneEleventhBeforeDecember)
{
    // the 13th as released: 950,00 of averages, INSS and IRRF of the hand figures above
    EXPECT_EQ(itensDe(1, QStringLiteral("132025"), "RDEGERAL"),
              (QStringList{"101 k0 6000,00", "160 k7 950,00", "501 k0 774,51", "502 k0 736,27"}));
    EXPECT_EQ(itensDe(3, QStringLiteral("132025"), "RDEGERAL").size(), 3);
}

TEST_F(RevisaoJaneiro, TheDifferenceToOneTwelfthWithTheThirteenthsOwnTaxes)
{
    db::Connection &c = dados->TOLV.connection();
    struct Caso {
        const char *nome;
        int matfun;
        const char *diferenca, *inss, *irrf;
    } casos[] = {
        {"December raised the average: 1025,00 against 950,00", 1, "75", "10.50", "27.72"},
        {"December without variable pay: 870,83 against 950,00", 2, "-79.17", "-11.08", "-29.27"},
        {"no variable pay", 3, "0", "0", "0"},
        {"December not released yet", 4, "0", "0", "0"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const RevisaoDecimo r = RevisaoVariaveisDecimo(c, 1, k.matfun, 2025, 1);
        EXPECT_EQ(r.diferenca, moeda(k.diferenca));
        EXPECT_EQ(r.inss, moeda(k.inss));
        EXPECT_EQ(r.irrf, moeda(k.irrf));
    }
    // another company's employee of the same code has nothing of it
    EXPECT_TRUE(RevisaoVariaveisDecimo(c, 2, 1, 2025, 1).vazia());
}

TEST_F(RevisaoJaneiro, JanuaryPaysOrDeductsItOnceAndOnlyInJanuary)
{
    calculaJaneiro();
    EXPECT_EQ(revisao(1), (QStringList{"146 k8 75,00", "536 k8 10,50", "545 k8 27,72"}));
    EXPECT_EQ(revisao(2), (QStringList{"143 k8 11,08", "144 k8 29,27", "546 k8 79,17"}));
    EXPECT_TRUE(revisao(3).isEmpty());
    EXPECT_TRUE(revisao(4).isEmpty());
    // the difference is the 13th's: out of January's INSS and IRRF bases, in its FGTS base
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT BASINSS FROM FOLMES WHERE MATFUN = 1 AND EMPRESA = 1 AND MESANO = '012026'")),
              moeda("6000"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT BASFGTS FROM FOLMES WHERE MATFUN = 1 AND EMPRESA = 1 AND MESANO = '012026'")),
              moeda("6075"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT BASFGTS FROM FOLMES WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '012026'")),
              moeda("5920.83"));
    EXPECT_EQ(itensDe(1, QStringLiteral("012026")).filter(QStringLiteral("501 ")),
              itensDe(3, QStringLiteral("012026")).filter(QStringLiteral("501 ")))
        << "January's own INSS is the same as without the revision";

    // calculated again: the same items, never twice
    const QStringList antes = itensDe(1, QStringLiteral("012026"));
    calculaJaneiro();
    EXPECT_EQ(itensDe(1, QStringLiteral("012026")), antes);
    EXPECT_EQ(revisao(2), (QStringList{"143 k8 11,08", "144 k8 29,27", "546 k8 79,17"}));
}

} // namespace
