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

// The other system's tables, as a small database of its own: the terminations of the
// period by name and an employee's items of the run, without the events 61 and 19 and
// the zero values, then carried through the comparison into our termination.
TEST_F(ImportaRescisao, ReadsTheOtherSystemsTerminationAndItsItems)
{
    TestDatabase outroBanco(QStringLiteral("out"));
    EXPECT_EQ(ConectaOutroSistema(QString(), outroBanco.params()), nullptr);
    EXPECT_EQ(ConectaOutroSistema(outroBanco.path() + QStringLiteral(".nao"), outroBanco.params()), nullptr);
    EXPECT_EQ(prompter->messages().size(), 2);
    prompter->clear();
    const auto conexaoOutro = ConectaOutroSistema(outroBanco.path(), outroBanco.params());
    ASSERT_NE(conexaoOutro, nullptr);
    db::Connection &outro = *conexaoOutro;
    for (const char *ddl :
         {"create table fpfunc (cod_func integer, nome varchar(60), nro_cpf varchar(11))",
          "create table fpremessa (id_remessa integer, mes_proc integer, ano_proc integer)",
          "create table fprescisao (cod_func integer, id_remessa integer, dta_av_previo date, dta_demissao date, "
          "cod_afa varchar(5))",
          "create table fpevento (cod_evento integer, nome varchar(40), tipo integer)",
          "create table fpficha_evento (cod_func integer, id_remessa integer, cod_evento integer, referencia numeric(18,4), "
          "vr_processado numeric(18,4))"})
        outro.execute(QString::fromLatin1(ddl));
    for (const char *dml :
         {"insert into fpfunc values (1, 'ZULMIRA', '11122233344')", "insert into fpfunc values (2, 'ANTONIO', '99988877766')",
          "insert into fpremessa values (7, 3, 2026)",
          "insert into fprescisao values (1, 7, '2026-02-18', '2026-03-20', 'I1')",
          "insert into fprescisao values (2, 7, '2026-02-01', '2026-03-01', 'I1')",
          "insert into fprescisao values (2, 7, '2026-01-01', '2026-02-28', 'I1')",  // before the period
          "insert into fpevento values (9001, 'SALDO', 0)", "insert into fpevento values (9002, 'INSS', 1)",
          "insert into fpevento values (61, 'BASE', 0)", "insert into fpevento values (9003, 'ZERO', 0)",
          "insert into fpficha_evento values (1, 7, 9002, 0, 120)", "insert into fpficha_evento values (1, 7, 9001, 20, 1500)",
          "insert into fpficha_evento values (1, 7, 61, 0, 5000)", "insert into fpficha_evento values (1, 7, 9003, 0, 0)",
          "insert into fpficha_evento values (2, 7, 9001, 30, 999)"})
        outro.execute(QString::fromLatin1(dml));
    const auto r = RescisoesOutroSistema(outro, QDate(2026, 2, 28), QDate(2026, 3, 31));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].rescisao.nome, QStringLiteral("ANTONIO"));
    const RescisaoOutroSistema &z = r[1];
    EXPECT_EQ(z.rescisao.cpf, QStringLiteral("11122233344"));
    EXPECT_EQ(z.rescisao.demissao, QDate(2026, 3, 20));
    EXPECT_EQ(z.rescisao.mes, 3);
    const auto itens = ItensOutroSistema(outro, z.codFunc, z.idRemessa);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].codOut, QStringLiteral("9001"));
    EXPECT_EQ(itens[1].codOut, QStringLiteral("9002"));
    const auto l = MontaComparacao(conexao(), itens);
    ASSERT_TRUE(PodeImportar(l));
    deles = z.rescisao;
    ASSERT_TRUE(importa(l, 1));
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("select liquido from rescisoes where codigo = 10 and empresa = 1"))),
              dinheiro("1380.00"));
}

} // namespace
} // namespace zuzaz::test
