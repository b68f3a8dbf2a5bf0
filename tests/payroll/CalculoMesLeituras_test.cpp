// The month's run reads each employee's fixed items once and takes the taxable income of the
// income tax from the header it has just read: the items and the tax are those of an item
// posted after another of the same code (the last one stands), of formula items valued on
// the items posted before them, and of an income that differs from the IRRF base (alimony
// and INSS), in "Calcular Todos" and "Calcular Um" alike.
#include "FolhaDoMesFixture.h"

#include "payroll/CabecalhoUnico.h"
#include "payroll/CalculoFolha.h"
#include "payroll/LancaRde.h"
#include "payroll/PreparaMes.h"

#include <gtest/gtest.h>

#include <map>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;
using zuzaz::test::moeda;

namespace {

class LeiturasDoCalculo : public FolhaDoMes {
public:
    void SetUp() override
    {
        FolhaDoMes::SetUp();
        // The table of 2026: INSS tiers up to 8475,55, the IRRF bands, the simplified
        // discount of 607,20 and the reduction (up to 7350,00: 978,62 less 13,3145 % of the
        // income).
        exec(QStringLiteral(
            "UPDATE TABPARAMETROS SET FAIXA1INSS = 1621, FAIXA2INSSF = 2902.84, FAIXA3INSSF = 4354.27, "
            "FAIXA4INSSF = 8475.55, ALQINSS1 = 7.5, ALQINSS2 = 9, ALQINSS3 = 12, ALQINSS4 = 14, MAXINSS = 988.09, "
            "FAIXA1IRRF = 2428.80, ALQ1IRRF = 0, DEDUC1IRRF = 0, FAIXA2IRRFF = 2826.65, ALQ2IRRF = 7.5, "
            "DEDUC2IRRF = 182.16, FAIXA3IRRFF = 3751.05, ALQ3IRRF = 15, DEDUC3IRRF = 394.16, FAIXA4IRRFI = 3751.06, "
            "FAIXA4IRRFF = 4664.68, ALQ4IRRF = 22.5, DEDUC4IRRF = 675.49, FAIXA5IRRF = 4664.69, ALQ5IRRF = 27.5, "
            "DEDUC5IRRF = 908.73, DEDDEP = 189.59, DESCSIMPIRRF = 607.20, REDIRRFISENTO = 5000, REDIRRFMAX = 312.89, "
            "REDIRRFLIMITE = 7350, REDIRRFCONST = 978.62, REDIRRFPERC = 13.3145"));
        for (const char *codigo : {"160", "170"})
            rubrica(codigo, "SSSSSNNSS");
        // alimony: a deduction from the IRRF base that is not taxable income
        rubrica("520", "NSNNNNNNN");
        exec(QStringLiteral("UPDATE EMPRESA SET COD_PENSAO = '520' WHERE CODIGO = 1"));
        exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO) VALUES ('160', '101')"));
        exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO) VALUES ('160', '150')"));
        exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO) VALUES ('170', '101')"));

        empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
        empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
        // Ana's items, each pair of the same code written in this order, their keys the
        // other way round: the one written last stands.
        fixo(20, "150", "V", " ", "1000");
        fixo(10, "150", "V", " ", "2000");
        fixo(40, "520", "V", nullptr, "500");
        // 10 % and then 20 % of the salary and item 150 as posted (5000,00)
        fixo(30, "160", "P", "D", "10");
        fixo(5, "160", "P", "D", "20");
        // an amount, and a formula of the same code posted after it: 10 % of the salary
        fixo(50, "170", "V", "N", "700");
        fixo(45, "170", "P", "D", "10");
        // an item already paid in full is not read
        exec(QStringLiteral("INSERT INTO RDEFIXAS (CODIGO, MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, "
                            "OCORRE) VALUES (60, 1, 1, '150', 'V', ' ', 9000, 3, 3)"));
        PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
        abreLista();
    }
    void fixo(int codigo, const char *codrde, const char *tiprde, const char *incide, const char *valrde)
    {
        exec(QStringLiteral("INSERT INTO RDEFIXAS (CODIGO, MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, "
                            "OCORRE) VALUES (?, 1, 1, ?, ?, ?, ?, 0, 999)"),
             {codigo, QString::fromLatin1(codrde), QString::fromLatin1(tiprde),
              incide ? QVariant(QString::fromLatin1(incide)) : QVariant(), QVariant::fromValue(moeda(valrde))});
    }
    db::Connection &conn() { return dados->TOLV.connection(); }
};

Currency coluna(ClientDataSet &d, const char *nome)
{
    return d.fieldByName(QString::fromLatin1(nome)).asCurrency();
}

// Ana's month: 6300,00 of taxable income (101, 150, 160, 170), INSS 683,51 on it, the
// alimony of 500,00. IRRF base 6300,00 - 683,51 - 500,00 = 5116,49 (below the income less
// the simplified discount): 5116,49 x 27,5 % - 908,73 = 498,30, less the reduction on the
// income, 978,62 - 13,3145 % of 6300,00 = 139,81: 358,50 (on the base it would be 200,91).
const QStringList mesDaAna = {
    "101 k0 t0 3000,00", "150 k0 t0 2000,00", "160 k0 t0 1000,00", "170 k0 t0 300,00",
    "501 k0 t0 683,51",  "502 k0 t0 358,50",  "520 k0 t0 500,00",
};

TEST_F(LeiturasDoCalculo, FixedItemsAndIncomeTaxOfTheRunAndOfOneEmployee)
{
    struct Caso {
        const char *nome;
        bool todos;
    } casos[] = {{"Calcular Todos", true}, {"Calcular Um", false}};
    for (const Caso &c : casos) {
        exec(QStringLiteral("DELETE FROM RDEMES"));
        exec(QStringLiteral("UPDATE RDEFIXAS SET VALOR = 0"));
        abreLista();
        std::map<QString, int> vistos;
        conn().setAoExecutar([&](const QString &sql) { ++vistos[sql]; });
        CalculoFolha run(*dados, *calc);
        if (c.todos) {
            const auto r = run.CalculaTodos();
            EXPECT_EQ(r.calculados, 2) << c.nome;
            EXPECT_FALSE(r.interrompido) << c.nome;
        } else {
            ASSERT_TRUE(vaiPara(1)) << c.nome;
            EXPECT_TRUE(run.CalculaUm()) << c.nome;
        }
        conn().setAoExecutar(nullptr);
        EXPECT_EQ(itens(1), mesDaAna) << c.nome;
        EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();

        // the formula items valued and stored on the fixed items, the others as given
        QStringList valores;
        for (const auto &row : exec(QStringLiteral("SELECT CODIGO, VALOR FROM RDEFIXAS WHERE MATFUN = 1 AND INCIDE = 'D' "
                                                   "ORDER BY CODIGO"))
                                   .rows)
            valores << row[0].toString() + QLatin1Char('=') + Currency::fromVariant(row[1])->toBrazilianPlain(2);
        EXPECT_EQ(valores, (QStringList{"5=1000,00", "30=500,00", "45=300,00"})) << c.nome;

        // his fixed items read once; the income taken from the header read with them
        int fixos = 0, rendimento = 0;
        for (const auto &[sql, n] : vistos) {
            if (sql.contains(QLatin1String("from RDEFIXAS where MATFUN = ? and EMPRESA = ? and NUMVEZ < OCORRE")))
                fixos += n;
            if (sql.startsWith(QLatin1String("SELECT RENDIMENTO FROM FOLHA_RENDIMENTO_IRRF")))
                rendimento += n;
        }
        EXPECT_EQ(fixos, c.todos ? 2 : 1) << c.nome;
        EXPECT_EQ(rendimento, 0) << c.nome;
        // Bruno: the salary and its INSS, no tax
        if (c.todos)
            EXPECT_EQ(itens(2), (QStringList{"101 k0 t0 3000,00", "501 k0 t0 248,60"}));
    }
}

TEST_F(LeiturasDoCalculo, HeaderCarriesTheIncomeOfTheMomentItWasRead)
{
    const QString procedimento = QStringLiteral("SELECT RENDIMENTO FROM FOLHA_RENDIMENTO_IRRF(1, 1, '032026')");
    ClientDataSet &fol = *dados->CDS_FolMes;
    {
        CabecalhoUnico unico(fol, CabecalhoUnico::Colunas::DaLista);
        ASSERT_TRUE(unico.abre(1));
        EXPECT_EQ(fol.findField(QLatin1String(ColunaRendimentoIRRF)), nullptr) << "the other runs read as before";
    }
    {
        CabecalhoUnico unico(fol);
        ASSERT_TRUE(unico.abre(1));
        ASSERT_NE(fol.findField(QLatin1String(ColunaRendimentoIRRF)), nullptr);
        EXPECT_EQ(coluna(fol, ColunaRendimentoIRRF), Currency());

        AbreFuncionario(*dados);
        LancamentoRde lanca(*dados);
        lanca.ItensEmMemoria = true;
        EXPECT_FALSE(lanca.cabecalhoSemEscritaDepois()) << "not read by the writer yet";
        lanca.LancaRde(1, 0, 0, QStringLiteral("101"), moeda("30"), moeda("3000"));
        lanca.LancaRde(1, 0, 0, QStringLiteral("520"), moeda("1"), moeda("400"));
        lanca.AtualizaCabecalho();
        EXPECT_TRUE(lanca.cabecalhoSemEscritaDepois());
        EXPECT_EQ(coluna(fol, ColunaRendimentoIRRF), moeda("3000"));
        EXPECT_EQ(coluna(fol, ColunaRendimentoIRRF), dinheiro(procedimento));
        EXPECT_EQ(coluna(fol, "BASIRRF"), moeda("2600"));
        // a read changes nothing; any write (here another employee's) may
        EXPECT_EQ(dinheiro(procedimento), moeda("3000"));
        EXPECT_TRUE(lanca.cabecalhoSemEscritaDepois());
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET JORNADA = 200 WHERE CODIGO = 2"));
        EXPECT_FALSE(lanca.cabecalhoSemEscritaDepois());

        // the header is written back without its computed column
        fol.edit();
        fol.fieldByName(QStringLiteral("SALMES")).setAsCurrency(moeda("3000"));
        fol.post();
        fol.applyUpdates(0);
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT SALMES FROM FOLMES WHERE MATFUN = 1 AND EMPRESA = 1")), moeda("3000"));
        ASSERT_TRUE(unico.abre(1));
        EXPECT_EQ(coluna(fol, ColunaRendimentoIRRF), moeda("3000"));
    }
    EXPECT_EQ(fol.findField(QLatin1String(ColunaRendimentoIRRF)), nullptr) << "the list is read as it was";
    EXPECT_EQ(fol.recordCount(), 2);
}

} // namespace
