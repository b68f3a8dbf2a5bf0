#include "RescisaoFixture.h"

#include "events/ItemRescisao.h"

namespace zuzaz::test {
namespace {

TEST(ReflexoRescisao, ValueOverWorkingDaysTimesRestDaysRoundedOnce)
{
    EXPECT_EQ(ValorReflexo(dinheiro("300.00"), 20, 5), dinheiro("100.00"));   // W 15
    EXPECT_EQ(ValorReflexo(dinheiro("300.00"), 20, 2), dinheiro("33.3333"));  // W 18
    EXPECT_EQ(ValorReflexo(dinheiro("300.00"), 3, 4), std::nullopt);          // no working day left
    EXPECT_EQ(ValorReflexo(dinheiro("300.00"), 4, 4), std::nullopt);
    // April 2026: Sundays 5, 12, 19 and 26
    EXPECT_EQ(DomingosDoMes(QDate(2026, 4, 20), 30), 4);
    EXPECT_EQ(DomingosDoMes(QDate(2026, 4, 20), 20), 3);
    EXPECT_EQ(DomingosDoMes(QDate(2026, 4, 20), 4), 0);
}

TEST(ItemManualRescisao, CalculatedItemsOfTheOpenMonthAreNotTouchedByHand)
{
    EXPECT_EQ(VerificaItemManual(0, QStringLiteral("032026"), QStringLiteral("032026"), false), TextoCalculadoAlterar);
    EXPECT_EQ(VerificaItemManual(0, QStringLiteral("032026"), QStringLiteral("032026"), true), TextoCalculadoExcluir);
    EXPECT_EQ(VerificaItemManual(1, QStringLiteral("032026"), QStringLiteral("032026"), true), QString());
    EXPECT_EQ(VerificaItemManual(0, QStringLiteral("022026"), QStringLiteral("032026"), true), QString());
}

class GravaItem : public RescisaoFixture {
protected:
    void SetUp() override
    {
        RescisaoFixture::SetUp();
        catalogo("110", "S", "N");
        catalogo("120", "S", "S", "125");
        catalogo("125", "S", "N");
        catalogo("501", "N", "N");
        funcionario(10, 1, QDate(2020, 1, 6));
        funcionario(10, 2, QDate(2020, 1, 6));
        exec(QStringLiteral("update funcionarios set pgdsr = 0 where codigo = 10"));
        rescisao(10, 1, 1, 0, QStringLiteral("042026"), 2, QDate(2026, 4, 20));
        rescisao(10, 2, 1, 0, QStringLiteral("042026"), 2, QDate(2026, 4, 20));
        item(10, 2, 1, "110", "999.00");  // the same termination key in company 2
        // one holiday in April 2026 (the 21st)
        exec(QStringLiteral("insert into feriados (id_fer, data, ano) values (1, ?, '2026')"), {QDate(2026, 4, 21)});
        ClientDataSet &cds = abreRescisoes();
        ASSERT_TRUE(cds.locate(QStringLiteral("CODIGO;VIARES"), {10, 1}));
    }
    void catalogo(const char *codigo, const char *inss, const char *rsr, const char *codRef = nullptr)
    {
        exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts, extra, rsr, cod_ref) "
                            "values (?, 1, 'ITEM', ?, 'S', 'S', 'N', ?, ?)"),
             {QString::fromLatin1(codigo), QString::fromLatin1(inss), QString::fromLatin1(rsr),
              codRef ? QVariant(QString::fromLatin1(codRef)) : QVariant(QMetaType(QMetaType::QString))});
    }
    db::QueryResult itens(int emp = 1)
    {
        return exec(QStringLiteral("select codrde, tipolan, tipo, quant, valor, valrem, valdes, incinss, mesano "
                                   "from rderes where codigo = 10 and empresa = ? and viares = 1 "
                                   "order by codrde, tipolan"),
                    {emp});
    }
};

TEST_F(GravaItem, ZeroOrNegativeValueWritesNothing)
{
    GravaRdeRes(*dados, QStringLiteral("110"), QString(), dinheiro("1"), Currency(), 0, 0);
    GravaRdeRes(*dados, QStringLiteral("120"), QString(), dinheiro("1"), dinheiro("-5"), 0, 0);
    EXPECT_TRUE(itens().rows.empty());
}

TEST_F(GravaItem, SameCodeAndKindIsRewrittenAndTheHeaderKeepsTheTotals)
{
    GravaRdeRes(*dados, QStringLiteral("110"), QString(), dinheiro("10"), dinheiro("500.00"), 0, 0);
    GravaRdeRes(*dados, QStringLiteral("110"), QStringLiteral("SALDO"), dinheiro("20"), dinheiro("800.00"), 0, 0);
    GravaRdeRes(*dados, QStringLiteral("501"), QString(), dinheiro("7.5"), dinheiro("60.00"), 0, 0);
    const auto r = itens();
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("110"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][3]), dinheiro("20"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][4]), dinheiro("800.00"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][5]), dinheiro("800.00"));
    EXPECT_EQ(r.rows[0][7].toString(), QStringLiteral("S"));
    EXPECT_EQ(r.rows[0][8].toString(), QStringLiteral("042026"));
    EXPECT_EQ(Currency::fromVariant(r.rows[1][6]), dinheiro("60.00"));  // 501 a deduction
    // the header read back after the items
    ClientDataSet &cds = *dados->CDS_Rescisoes;
    EXPECT_EQ(cds.fieldByName(QStringLiteral("BRUTO")).asCurrency(), dinheiro("800.00"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("LIQUIDO")).asCurrency(), dinheiro("740.00"));
    // company 2's item of the same key is untouched
    EXPECT_EQ(Currency::fromVariant(itens(2).rows.at(0)[4]), dinheiro("999.00"));
}

TEST_F(GravaItem, RestDayItemWritesItsReflexUnderTheReferenceCode)
{
    // exit on 20/04/2026: 4 Sundays in the month + 1 holiday = 5 rest days, 15 working days
    GravaRdeRes(*dados, QStringLiteral("120"), QString(), dinheiro("10"), dinheiro("300.00"), 0, 0);
    const auto r = itens();
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1][0].toString(), QStringLiteral("125"));
    EXPECT_EQ(r.rows[1][1].toInt(), 1);  // launch kind 1
    EXPECT_EQ(r.rows[1][2].toInt(), 0);  // calculated
    EXPECT_EQ(Currency::fromVariant(r.rows[1][3]), dinheiro("1"));
    EXPECT_EQ(Currency::fromVariant(r.rows[1][4]), dinheiro("100.00"));
}

TEST_F(GravaItem, NoReflexForAnEmployeeWhoseRestDaysAreNotPaidRefusedWithoutWorkingDays)
{
    exec(QStringLiteral("update funcionarios set pgdsr = 1 where codigo = 10 and emp = 1"));
    GravaRdeRes(*dados, QStringLiteral("120"), QString(), dinheiro("10"), dinheiro("300.00"), 0, 0);
    EXPECT_EQ(itens().rows.size(), 1u);

    exec(QStringLiteral("update funcionarios set pgdsr = 0 where codigo = 10 and emp = 1"));
    exec(QStringLiteral("update rescisoes set saida = ? where codigo = 10 and empresa = 1"), {QDate(2026, 4, 3)});
    dados->CDS_Rescisoes->refresh();
    // 3 days less 5 rest days: nothing to divide by; refused, naming the employee
    try {
        GravaRdeRes(*dados, QStringLiteral("120"), QString(), dinheiro("10"), dinheiro("300.00"), 0, 0);
        ADD_FAILURE() << "no refusal";
    } catch (const RecusaRescisao &r) {
        EXPECT_TRUE(r.mensagem().contains(QStringLiteral("10 - FUNCIONARIO 10"))) << r.mensagem().toStdString();
    }
}

TEST_F(GravaItem, JobSalaryAtTheLevelAndTheFormulaValueOfAHandItem)
{
    exec(QStringLiteral("insert into cargossalarios (codigo, empresa, tabela, nomecargo, salario01, salario02, "
                        "carga_horaria) values ('AUX', 1, 1, 'AUXILIAR', 1500, 1800, 220)"));
    exec(QStringLiteral("update funcionarios set funcao = 'AUX', nivsal = 2, tipo_salario = 1, jornada = 220 "
                        "where codigo = 10"));
    db::Connection &c = conexao();
    EXPECT_EQ(SalarioCargoRescisao(c, 1, 1, 10), dinheiro("1800"));
    EXPECT_EQ(SalarioCargoRescisao(c, 1, 2, 10), Currency());  // another salary table
    exec(QStringLiteral("update funcionarios set tipo_salario = 5 where codigo = 10 and emp = 1"));
    EXPECT_EQ(SalarioCargoRescisao(c, 1, 1, 10), dinheiro("245.4545"));  // 1800 / 220 x 30
    exec(QStringLiteral("update funcionarios set nivsal = 7 where codigo = 10 and emp = 1"));
    EXPECT_EQ(SalarioCargoRescisao(c, 1, 1, 10), Currency());  // levels 1 to 6 only

    // formula: 2 = percentage of the base; BASE_CALC 3 job salary + fixed items
    exec(QStringLiteral("insert into formulas (codigo, codrde, base_calc, base_operacao, fator, extras) "
                        "values (1, '130', 3, 2, 10, 0)"));
    EXPECT_EQ(ValorFormulaItem(c, QStringLiteral("130"), 4, 220, dinheiro("1800"), dinheiro("200"), dinheiro("1518")),
              dinheiro("200"));
    exec(QStringLiteral("update formulas set base_calc = 1"));
    EXPECT_EQ(ValorFormulaItem(c, QStringLiteral("130"), 4, 220, dinheiro("1800"), dinheiro("200"), dinheiro("1518")),
              dinheiro("151.8"));
    EXPECT_EQ(ValorFormulaItem(c, QStringLiteral("110"), 4, 220, dinheiro("1800"), dinheiro("200"), dinheiro("1518")),
              std::nullopt);  // no formula
    exec(QStringLiteral("insert into formulas (codigo, codrde, base_calc, base_operacao, fator, extras) "
                        "values (2, '130', 0, 2, 10, 0)"));
    EXPECT_EQ(ValorFormulaItem(c, QStringLiteral("130"), 4, 220, dinheiro("1800"), dinheiro("200"), dinheiro("1518")),
              std::nullopt);  // more than one formula
    exec(QStringLiteral("insert into formulas (codigo, codrde, base_calc, base_operacao, fator, extras) "
                        "values (3, '530', 0, 2, 10, 0)"));
    EXPECT_EQ(ValorFormulaItem(c, QStringLiteral("530"), 4, 220, dinheiro("1800"), dinheiro("200"), dinheiro("1518")),
              std::nullopt);  // a deduction
}

// A hand item saved in June 2026 (Sundays 7 and 14 up to the 20th, no holiday).
TEST_F(GravaItem, HandRestDayItemRewritesItsReflexFromTheRestDaysUpToTheExit)
{
    exec(QStringLiteral("update funcionarios set pgdsr = 1 where codigo = 10 and emp = 1"));  // the hand save adds it
    exec(QStringLiteral("update rescisoes set saida = ?, mesano = '062026' where codigo = 10 and empresa = 1"),
         {QDate(2026, 6, 20)});
    dados->CDS_Rescisoes->refresh();
    item(10, 1, 1, "125", "999.00");  // an earlier reflex, replaced
    ClientDataSet &cdsItens = *dados->CDS_RdeRes;
    cdsItens.close();
    cdsItens.paramByName(QStringLiteral("WMAT")).setAsInteger(10);
    cdsItens.paramByName(QStringLiteral("WVIA")).setAsInteger(1);
    cdsItens.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    cdsItens.open();
    cdsItens.append();
    cdsItens.fieldByName(QStringLiteral("CODIGO")).setAsInteger(10);
    cdsItens.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(1);
    cdsItens.fieldByName(QStringLiteral("CODRDE")).setAsString(QStringLiteral("120"));
    cdsItens.fieldByName(QStringLiteral("TIPO")).setAsInteger(1);
    cdsItens.fieldByName(QStringLiteral("QUANT")).setAsCurrency(dinheiro("10"));
    cdsItens.fieldByName(QStringLiteral("VALOR")).setAsCurrency(dinheiro("300.00"));
    ASSERT_TRUE(GravaItemManual(*dados, QStringLiteral("S")));

    const auto r = itens();
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("120"));
    EXPECT_EQ(r.rows[0][8].toString(), QStringLiteral("062026"));
    EXPECT_EQ(r.rows[1][0].toString(), QStringLiteral("125"));
    EXPECT_EQ(r.rows[1][1].toInt(), 0);  // launch kind 0
    EXPECT_EQ(r.rows[1][2].toInt(), 1);  // by hand
    EXPECT_EQ(Currency::fromVariant(r.rows[1][4]), dinheiro("33.3333"));  // 300 / 18 x 2
    EXPECT_EQ(dados->CDS_Rescisoes->fieldByName(QStringLiteral("BRUTO")).asCurrency(), dinheiro("333.3333"));
}

} // namespace
} // namespace zuzaz::test

