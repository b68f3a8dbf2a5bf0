// Import of a termination paid by another payroll system.
#include "RescisaoFixture.h"

#include "events/ImportaRescisao.h"

namespace zuzaz::test {
namespace {

ItemTerceiro itemOut(const char *cod, const char *valor, const char *quant = "0")
{
    return {QString::fromLatin1(cod), QStringLiteral("EVENTO ") + QString::fromLatin1(cod), dinheiro(quant), dinheiro(valor)};
}

class ImportaRescisao : public RescisaoFixture {
protected:
    RescisaoTerceiro deles;
    void SetUp() override
    {
        RescisaoFixture::SetUp();
        funcionario(10, 1, QDate(2020, 1, 6));
        funcionario(10, 2, QDate(2020, 1, 6));
        funcionario(11, 2, QDate(2020, 1, 6));
        exec(QStringLiteral("update funcionarios set cpf = '11122233344' where codigo = 10"));
        exec(QStringLiteral("update funcionarios set cpf = '55566677788' where codigo = 11"));  // company 2 only
        for (const char *c : {"101", "150", "501"})
            exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, extra, fgts, inss, ir, codres) "
                                "values (?, 1, 'ITEM', 'N', 'S', 'S', 'N', '50')"),
                 {QString::fromLatin1(c)});
        exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao) values ('160', 2, 'OUTRA')"));
        for (const auto &[de, para] : {std::pair{"9001", "101"}, {"9002", "501"}, {"9003", "150"}, {"9004", "160"}})
            exec(QStringLiteral("insert into tabremdepara (cod_out, nosso_cod) values (?, ?)"),
                 {QString::fromLatin1(de), QString::fromLatin1(para)});
        exec(QStringLiteral("insert into taboco (codigo, descricao, codaft) values (7, 'DISPENSA', 'I1')"));
        deles.cpf = QStringLiteral("11122233344");
        deles.aviso = QDate(2026, 2, 18);
        deles.demissao = QDate(2026, 3, 20);
        deles.mes = 3;
        deles.ano = 2026;
        deles.codAfastamento = QStringLiteral("I1");
    }
    bool importa(const std::vector<LinhaComparacao> &l, int empresa = 1)
    {
        prompter->answerConfirm(true);
        return ImportaRescisaoTerceiro(conexao(), empresa, deles, l);
    }
    int rescisoes() { return scalar(QStringLiteral("select count(*) from rescisoes")).toInt(); }
};

// Their codes through the map: mapped rows carry their value, an unmapped one leaves a
// difference (and the message); associating it by hand settles the total.
TEST_F(ImportaRescisao, ComparisonFollowsTheCodeMapAndDifferencesMustSettle)
{
    auto l = MontaComparacao(conexao(), {itemOut("9001", "1500.00", "20"), itemOut("7777", "40.00")});
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].nossoCod, QStringLiteral("101"));
    EXPECT_EQ(l[0].diferenca(), Currency());
    EXPECT_EQ(l[1].nossoCod, QString());
    EXPECT_EQ(l[1].diferenca(), dinheiro("40.00"));
    EXPECT_EQ(prompter->messages(), QStringList{TextoCodigoNaoLocalizado});
    EXPECT_FALSE(PodeImportar(l));
    AssociaCodigo(l[1], QStringLiteral("150"));
    EXPECT_TRUE(PodeImportar(l));
    // +10 and -10 settle as well
    LinhaComparacao a, b;
    a.valorOut = dinheiro("10.00");
    b.nossoValor = dinheiro("10.00");
    EXPECT_TRUE(PodeImportar({a, b}));
}

TEST_F(ImportaRescisao, WritesHeaderAndHandItemsInTheSessionCompany)
{
    const auto l = MontaComparacao(conexao(), {itemOut("9001", "1500.00", "20"), itemOut("9002", "120.00")});
    ASSERT_TRUE(importa(l)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter->questions(), QStringList{TextoConfirmaImportacao});
    const auto h = exec(QStringLiteral("select viares, status, aviso, saida, data_grrf, mesano, codaft, motivo1, recfgts "
                                       "from rescisoes where codigo = 10 and empresa = 1"));
    ASSERT_EQ(h.rows.size(), 1u);
    EXPECT_EQ(h.rows[0][0].toInt(), 1);
    EXPECT_EQ(h.rows[0][1].toInt(), 0);
    EXPECT_EQ(h.rows[0][2].toDate(), QDate(2026, 2, 18));
    EXPECT_EQ(h.rows[0][3].toDate(), QDate(2026, 3, 20));
    EXPECT_EQ(h.rows[0][4].toDate(), QDate(2026, 3, 20));
    EXPECT_EQ(h.rows[0][5].toString(), QStringLiteral("032026"));
    EXPECT_EQ(h.rows[0][6].toInt(), 7);
    EXPECT_EQ(h.rows[0][7].toString(), MotivoImportado);
    const auto i = exec(QStringLiteral("select codrde, tipo, codres, incfgts, quant, valor, valrem, valdes "
                                       "from rderes where codigo = 10 and empresa = 1 order by codrde"));
    ASSERT_EQ(i.rows.size(), 2u);
    EXPECT_EQ(i.rows[0][0].toString(), QStringLiteral("101"));
    EXPECT_EQ(i.rows[0][1].toInt(), 1);
    EXPECT_EQ(i.rows[0][2].toString(), QStringLiteral("50"));
    EXPECT_EQ(i.rows[0][3].toString(), QStringLiteral("S"));
    EXPECT_EQ(Currency::fromVariant(i.rows[0][4]), dinheiro("20"));
    EXPECT_EQ(Currency::fromVariant(i.rows[0][6]), dinheiro("1500.00"));
    EXPECT_EQ(Currency::fromVariant(i.rows[1][7]), dinheiro("120.00"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rescisoes where empresa = 2")).toInt(), 0);
}

// Refusals leave no header and no item: an employee of another company only, a second
// import, a row without our code or with a code of another company's catalogue, two rows
// on one code (each named by its line).
TEST_F(ImportaRescisao, RefusalsNameTheLineAndWriteNothing)
{
    auto ok = MontaComparacao(conexao(), {itemOut("9001", "1500.00")}, false);

    deles.cpf = QStringLiteral("55566677788");
    EXPECT_FALSE(importa(ok));
    EXPECT_EQ(prompter->messages().last(), TextoCpfNaoCadastrado);
    deles.cpf = QStringLiteral("11122233344");

    auto l = MontaComparacao(conexao(), {itemOut("9001", "1500.00"), itemOut("7777", "40.00"), itemOut("9004", "5.00"),
                                         itemOut("9001", "2.00")},
                             false);
    l[1].nossoValor = l[1].valorOut;  // settled in value but never associated
    EXPECT_FALSE(importa(l));
    const QString m = prompter->messages().last();
    EXPECT_TRUE(m.contains(QStringLiteral("Linha 2: código 7777"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Linha 3: código 160 não cadastrado"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Linha 4: código 101 já associado na linha 1"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("Linha 1:")));
    EXPECT_EQ(rescisoes(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rderes")).toInt(), 0);

    ASSERT_TRUE(importa(ok));
    EXPECT_TRUE(FuncionarioPorCpf(conexao(), 1, deles.cpf).temRescisao);
    EXPECT_FALSE(importa(ok));
    EXPECT_EQ(prompter->messages().last(), TextoJaExisteRescisao);
    EXPECT_EQ(rescisoes(), 1);
}

} // namespace
} // namespace zuzaz::test
