// The month's pay-item writers: proration and the zero test, the kinds some items take,
// replacing or adding an item, the incidence flags copied from the catalogue, the header
// totals the database keeps, the rest-day reflex, the loan link and the hand entry.
#include "ItensMesFixture.h"

#include "data/Regras.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Viagens.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::dinheiro;
using zuzaz::test::MesDoFuncionario;

namespace {

class Lancamento : public MesDoFuncionario {
protected:
    void SetUp() override
    {
        MesDoFuncionario::SetUp();
        rubrica("101", "SSSSSNNSS");
        rubrica("110", "SSSNSNNSS");
        rubrica("004", "SSSNNNNNN");
        rubrica("109", "NNSNNNNNN");
        rubrica("501", "NNNNNNNNN");
        rubrica("520", "NNNNNNNNN");
    }
};

TEST_F(Lancamento, ValueQuantityAndKindAsWritten)
{
    struct Caso {
        const char *nome;
        int proRata;
        int tipo;
        const char *codigo;
        const char *quant;
        const char *valor;
        QStringList esperado;
    } casos[] = {
        {"pro rata 30: 3000 for 15 days", 30, 0, "101", "15", "3000", {"101 k0 t0 1500,00 q15,00"}},
        {"pro rata 1 is on too", 1, 0, "101", "10", "3000", {"101 k0 t0 1000,00 q10,00"}},
        {"without pro rata the value stays", 0, 3, "101", "15", "3000", {"101 k3 t0 3000,00 q15,00"}},
        {"pro rata rounds once to the fourth decimal", 30, 0, "101", "7", "1000", {"101 k0 t0 233,33 q7,00"}},
        {"a value of 0,004 writes nothing", 0, 0, "110", "1", "0.004", {}},
        {"a value of 0,005 shows as 0,01 and is written", 0, 0, "110", "1", "0.005", {"110 k0 t0 0,01 q1,00"}},
        {"zero writes nothing", 0, 0, "110", "1", "0", {}},
        {"a negative value writes nothing", 0, 0, "110", "1", "-50", {}},
        {"pro rata on 0 days writes nothing", 30, 0, "101", "0", "3000", {}},
        {"109 passed with kind 8 stays 8", 0, 8, "109", "1", "500", {"109 k8 t0 500,00 q1,00"}},
        {"004 passed with kind 0 is stored with kind 8", 0, 0, "004", "1", "400", {"004 k8 t0 400,00 q1,00"}},
    };
    for (const Caso &c : casos) {
        exec(QStringLiteral("DELETE FROM RDEMES"));
        lanca->LancaRde(7, c.proRata, c.tipo, QString::fromLatin1(c.codigo), dinheiro(c.quant), dinheiro(c.valor));
        EXPECT_EQ(itens(), c.esperado) << c.nome;
    }
    // The item is money paid, stored in cents: 1000 / 30 x 7 = 233,3333 is kept as 233,33,
    // and 1000 / 30 x 8 = 266,6667 as 266,67.
    exec(QStringLiteral("DELETE FROM RDEMES"));
    lanca->LancaRde(7, 30, 0, QStringLiteral("101"), dinheiro("7"), dinheiro("1000"));
    EXPECT_EQ(*Currency::fromVariant(colunaItem("VALOR", "101", 0)), dinheiro("233.33"));
    lanca->LancaRde(7, 30, 0, QStringLiteral("101"), dinheiro("8"), dinheiro("1000"));
    EXPECT_EQ(*Currency::fromVariant(colunaItem("VALOR", "101", 0)), dinheiro("266.67"));
    EXPECT_EQ(total("BRUTO"), dinheiro("266.67")) << "the header adds the cents";
}

TEST_F(Lancamento, ReplacingOrAddingAnItem)
{
    struct Caso {
        const char *nome;
        std::function<void(Lancamento &)> antes;
        const char *valor;
        QStringList esperado;
    } casos[] = {
        {"no item yet: one is added as calculated", [](Lancamento &) {}, "250", {"110 k0 t0 250,00 q2,00"}},
        {"a calculated item of the key is overwritten", [](Lancamento &t) { t.item("110", 0, 0, "90"); }, "250",
         {"110 k0 t0 250,00 q2,00"}},
        {"a hand item of the key is overwritten and stays a hand item",
         [](Lancamento &t) { t.item("110", 0, 1, "90"); }, "250", {"110 k0 t1 250,00 q2,00"}},
        {"with both, the calculated one is overwritten and the hand one kept",
         [](Lancamento &t) {
             t.item("110", 0, 1, "90");
             t.item("110", 0, 0, "80");
         },
         "250", {"110 k0 t0 250,00 q2,00", "110 k0 t1 90,00 q0,00"}},
        {"another kind is another item", [](Lancamento &t) { t.item("110", 3, 0, "90"); }, "250",
         {"110 k0 t0 250,00 q2,00", "110 k3 t0 90,00 q0,00"}},
        {"a value rounding to zero leaves the old one", [](Lancamento &t) { t.item("110", 0, 0, "90"); }, "0.001",
         {"110 k0 t0 90,00 q0,00"}},
    };
    for (Caso &c : casos) {
        exec(QStringLiteral("DELETE FROM RDEMES"));
        c.antes(*this);
        lanca->LancaRde(7, 0, 0, QStringLiteral("110"), dinheiro("2"), dinheiro(c.valor));
        EXPECT_EQ(itens(), c.esperado) << c.nome;
    }
}

TEST_F(Lancamento, ThirteenthSalaryCodesWrittenTwiceStayOneItem)
{
    lanca->LancaRde(7, 0, 0, QStringLiteral("004"), dinheiro("1"), dinheiro("400"));
    lanca->LancaRde(7, 0, 0, QStringLiteral("004"), dinheiro("1"), dinheiro("450"));
    EXPECT_EQ(itens(), QStringList{QStringLiteral("004 k8 t0 450,00 q1,00")});
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

// In the month's run an item the writers add goes with the employee's next read, without
// a round trip of its own; the item list holds the row as the database stored it (value in
// cents, earning/deduction split, the table's defaults, padded codes), so a later write of
// the same item in the same calculation finds and changes the stored row.
TEST_F(Lancamento, RunItemsAreHeldAndTheListHoldsTheRowAsStored)
{
    db::Connection &c = dados->TOLV.connection();
    lanca->ItensEmMemoria = true;
    lanca->ReleItem = false;
    ItensSemReleitura(*dados, true);
    c.startTransaction();
    {
        db::AdiaEscritas adia(c);
        // the first write reads the catalogue and the employee's items
        lanca->LancaRde(7, 0, 0, QStringLiteral("101"), dinheiro("1"), dinheiro("1000"));
        const int retidas = db::escritasRetidas(c);
        const long viagens = db::viagensAoBanco();
        lanca->LancaRde(7, 0, 0, QStringLiteral("110"), dinheiro("2"), dinheiro("250.005"));
        lanca->LancaRde(7, 0, 0, QStringLiteral("520"), dinheiro("1"), dinheiro("30.125"));
        EXPECT_EQ(db::viagensAoBanco(), viagens) << "a new item costs no round trip";
        EXPECT_EQ(db::escritasRetidas(c), retidas + 2);
        // the same items written again in the same calculation
        lanca->LancaRde(7, 0, 0, QStringLiteral("110"), dinheiro("3"), dinheiro("300"));
        lanca->LancaRde(7, 0, 0, QStringLiteral("520"), dinheiro("1"), dinheiro("30.125"));
        c.commit();
    }
    ItensSemReleitura(*dados, false);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("101 k0 t0 1000,00 q1,00"), QStringLiteral("110 k0 t0 300,00 q3,00"),
                                    QStringLiteral("520 k0 t0 30,13 q1,00")}));
    EXPECT_EQ(*Currency::fromVariant(colunaItem("VALDES", "520", 0)), dinheiro("30.13"));

    ClientDataSet &lista = *dados->CDS_RdeMes;
    ClientDataSet lido(QStringLiteral("lido"));
    lido.setConnection(&c);
    lido.setCommandText(QStringLiteral("SELECT * FROM RDEMES WHERE MATFUN = 7 AND EMPRESA = 1 AND MESANO = '032026'"));
    lido.open();
    ASSERT_EQ(lido.recordCount(), 3);
    ASSERT_EQ(lista.recordCount(), 3);
    for (lido.first(); !lido.eof(); lido.next()) {
        const QString codigo = lido.fieldByName(QStringLiteral("CODRDE")).asString();
        ASSERT_TRUE(lista.locate(QStringLiteral("CODRDE"), {codigo})) << codigo.toStdString();
        for (int i = 0; i < lido.fieldCount(); ++i) {
            const Field &noBanco = lido.field(i);
            const Field *naLista = lista.findField(noBanco.fieldName());
            ASSERT_NE(naLista, nullptr) << noBanco.fieldName().toStdString();
            EXPECT_EQ(naLista->isNull(), noBanco.isNull()) << codigo.toStdString() << " " << noBanco.fieldName().toStdString();
            EXPECT_EQ(naLista->asString(), noBanco.asString()) << codigo.toStdString() << " " << noBanco.fieldName().toStdString();
        }
    }
}

TEST_F(Lancamento, IncidenceFlagsCopiedFromTheCompanysCatalogue)
{
    // Company 2 has the same code with every flag on: the company's own row counts.
    rubrica("130", "SNSNSNSNS");
    rubrica("130", "SSSSSSSSS", 2);
    lanca->LancaRde(7, 0, 0, QStringLiteral("130"), dinheiro("1"), dinheiro("100"));
    QStringList flags;
    for (const char *c : {"INCINSS", "INCIRRF", "INCFGTS", "INCSINDICAL", "INCEXTRA", "INCRSR", "INCADC", "DECIMO",
                          "FERIAS"})
        flags << colunaItem(c, "130", 0).toString();
    EXPECT_EQ(flags.join(QString()), QStringLiteral("SNSNSNSNS"));
    EXPECT_EQ(colunaItem("CODSET", "130", 0).toString(), QStringLiteral("001001001"));
    EXPECT_EQ(colunaItem("TOTPARC", "130", 0).toString(), QStringLiteral("000000"));
    EXPECT_TRUE(colunaItem("ORIGEM", "130", 0).isNull());

    // A code the catalogue does not know enters no base.
    lanca->LancaRde(7, 0, 0, QStringLiteral("199"), dinheiro("1"), dinheiro("70"));
    flags.clear();
    for (const char *c : {"INCINSS", "INCIRRF", "INCFGTS", "INCSINDICAL", "INCEXTRA", "INCRSR", "INCADC", "DECIMO",
                          "FERIAS"})
        flags << colunaItem(c, "199", 0).toString();
    EXPECT_EQ(flags.join(QString()), QStringLiteral("NNNNNNNNN"));
    EXPECT_EQ(total("BASINSS"), dinheiro("100"));
    EXPECT_EQ(total("BRUTO"), dinheiro("170"));
}

TEST_F(Lancamento, EachWriteMovesTheHeaderTotalsReadBack)
{
    struct Passo {
        const char *nome;
        int tipo;
        const char *codigo;
        const char *valor;
        const char *bruto, *descto, *liquido, *basinss, *basfgts, *basext, *bassind, *basfer, *basdec, *decimo;
    } passos[] = {
        // code  kind value    BRUTO    DESCTO  LIQUIDO  BASINSS  BASFGTS  BASEXT   BASSIND  BASFER   BASDEC   DECIMO
        {"salary 3000", 0, "101", "3000", "3000", "0", "3000", "3000", "3000", "3000", "3000", "3000", "3000", "0"},
        {"overtime 250", 0, "110", "250", "3250", "0", "3250", "3250", "3250", "3250", "3000", "3250", "3250", "0"},
        {"INSS 300 (a deduction)", 0, "501", "300", "3250", "300", "2950", "3250", "3250", "3250", "3000", "3250",
         "3250", "0"},
        {"13th advance 500 (kind 8)", 8, "109", "500", "3750", "300", "3450", "3250", "3750", "3250", "3000", "3250",
         "3250", "500"},
        {"salary rewritten as 2000", 0, "101", "2000", "2750", "300", "2450", "2250", "2750", "2250", "2000", "2250",
         "2250", "500"},
    };
    for (const Passo &p : passos) {
        lanca->LancaRde(7, 0, p.tipo, QString::fromLatin1(p.codigo), dinheiro("1"), dinheiro(p.valor));
        EXPECT_EQ(total("BRUTO"), dinheiro(p.bruto)) << p.nome;
        EXPECT_EQ(total("DESCTO"), dinheiro(p.descto)) << p.nome;
        EXPECT_EQ(total("LIQUIDO"), dinheiro(p.liquido)) << p.nome;
        EXPECT_EQ(total("BASINSS"), dinheiro(p.basinss)) << p.nome;
        EXPECT_EQ(total("BASFGTS"), dinheiro(p.basfgts)) << p.nome;
        EXPECT_EQ(total("BASEXT"), dinheiro(p.basext)) << p.nome;
        EXPECT_EQ(total("BASSIND"), dinheiro(p.bassind)) << p.nome;
        EXPECT_EQ(total("BASFER"), dinheiro(p.basfer)) << p.nome;
        EXPECT_EQ(total("BASDEC"), dinheiro(p.basdec)) << p.nome;
        EXPECT_EQ(total("DECIMO"), dinheiro(p.decimo)) << p.nome;
        EXPECT_EQ(total("INSS"), dinheiro(p.descto)) << p.nome;
    }
    EXPECT_EQ(dados->CDS_FolMes->fieldByName(QStringLiteral("MATFUN")).asInteger(), 7) << "the header stays current";
}

TEST_F(Lancamento, AnotherCompanysItemAndHeaderAreNeverTouched)
{
    // The same employee code, month, item and kind in company 2.
    rubrica("110", "SSSNSNNSS", 2);
    item("110", 0, 0, "90", 2);
    exec(QStringLiteral("UPDATE RDEMES SET QUANT = 3 WHERE EMPRESA = 2"));
    const Currency bruto2 = totalNoBanco("BRUTO", 2);
    ASSERT_EQ(bruto2, dinheiro("90"));

    lanca->LancaRde(7, 0, 0, QStringLiteral("110"), dinheiro("2"), dinheiro("250"));
    lanca->LancaRdeSimples(7, 0, QStringLiteral("110"), dinheiro("2"), dinheiro("260"));
    dados1->GravaRdeMes(7, 3, 1, QStringLiteral("110"), dinheiro("10"));

    EXPECT_EQ(itens(2), QStringList{QStringLiteral("110 k0 t0 90,00 q3,00")});
    EXPECT_EQ(totalNoBanco("BRUTO", 2), bruto2);
    EXPECT_EQ(itens(1), (QStringList{QStringLiteral("110 k0 t0 260,00 q2,00"), QStringLiteral("110 k3 t1 10,00 q1,00")}));
    EXPECT_EQ(totalNoBanco("BRUTO", 1), dinheiro("270"));
}

TEST_F(Lancamento, RestDayReflex)
{
    struct Caso {
        const char *nome;
        QVariant pgdsr;
        int util;
        int tipo;
        QStringList esperado;
    } casos[] = {
        {"reflex 1000 / 25 x (4 + 1) under 119, quantity 0", 0, 25, 0,
         {"110 k0 t0 1000,00 q10,00", "119 k0 t0 200,00 q0,00"}},
        {"a null PGDSR counts as 0", QVariant(), 25, 0, {"110 k0 t0 1000,00 q10,00", "119 k0 t0 200,00 q0,00"}},
        {"the reflex takes the item's kind", 0, 25, 3, {"110 k3 t0 1000,00 q10,00", "119 k3 t0 200,00 q0,00"}},
        {"rest days paid apart (PGDSR 1): no reflex", 1, 25, 0, {"110 k0 t0 1000,00 q10,00"}},
        {"a month without working days: no reflex", 0, 0, 0, {"110 k0 t0 1000,00 q10,00"}},
    };
    exec(QStringLiteral("DELETE FROM TABREMDESC WHERE CODIGO = '110'"));
    rubrica("110", "SSSNSSNSS", 1, "119");
    rubrica("119", "SSSNNNNSS");
    for (const Caso &c : casos) {
        exec(QStringLiteral("DELETE FROM RDEMES"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET PGDSR = ? WHERE CODIGO = 7 AND EMP = 1"), {c.pgdsr});
        exec(QStringLiteral("UPDATE CALENDARIO SET UTIL = ? WHERE EMPRESA = 1"), {c.util});
        abreMes(7);
        lanca->LancaRde(7, 0, c.tipo, QStringLiteral("110"), dinheiro("10"), dinheiro("1000"));
        EXPECT_EQ(itens(), c.esperado) << c.nome;
    }
    EXPECT_EQ(total("BRUTO"), dinheiro("1000"));
    // The reflex is in the totals read back too.
    exec(QStringLiteral("UPDATE CALENDARIO SET UTIL = 25 WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET PGDSR = 0 WHERE CODIGO = 7 AND EMP = 1"));
    abreMes(7);
    lanca->LancaRde(7, 0, 0, QStringLiteral("110"), dinheiro("10"), dinheiro("1000"));
    EXPECT_EQ(total("BRUTO"), dinheiro("1200"));
}

// Overtime at 50 % and at 100 % share the reflex item 119: it is the reflex of both,
// 25 working days and 5 rest days, whatever the order and however often they are written.
TEST_F(Lancamento, BothKindsOfOvertimeGiveTheirRestDayReflex)
{
    exec(QStringLiteral("DELETE FROM TABREMDESC WHERE CODIGO IN ('110', '125')"));
    rubrica("110", "SSSNSSNSS", 1, "119");
    rubrica("125", "SSSNSSNSS", 1, "119");
    rubrica("119", "SSSNNNNSS");
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET PGDSR = 0 WHERE CODIGO = 7 AND EMP = 1"));
    exec(QStringLiteral("UPDATE CALENDARIO SET UTIL = 25 WHERE EMPRESA = 1"));
    struct Caso {
        const char *nome;
        std::vector<std::pair<const char *, const char *>> escritos;  // code, value in order
        QStringList esperado;
    } casos[] = {
        // (347.29 + 231.53) / 25 x 5 = 115.764 -> 115.76; 110 alone gave 69.46, 125 alone 46.31
        {"110 then 125", {{"110", "347.29"}, {"125", "231.53"}},
         {"110 k0 t0 347,29 q1,00", "119 k0 t0 115,76 q0,00", "125 k0 t0 231,53 q1,00"}},
        {"125 then 110", {{"125", "231.53"}, {"110", "347.29"}},
         {"110 k0 t0 347,29 q1,00", "119 k0 t0 115,76 q0,00", "125 k0 t0 231,53 q1,00"}},
        {"110 written again with another value", {{"110", "347.29"}, {"125", "231.53"}, {"110", "100"}},
         {"110 k0 t0 100,00 q1,00", "119 k0 t0 66,31 q0,00", "125 k0 t0 231,53 q1,00"}},
    };
    for (const Caso &c : casos) {
        exec(QStringLiteral("DELETE FROM RDEMES"));
        abreMes(7);
        for (const auto &[codigo, valor] : c.escritos)
            lanca->LancaRde(7, 0, 0, QString::fromLatin1(codigo), dinheiro("1"), dinheiro(valor));
        EXPECT_EQ(itens(), c.esperado) << c.nome;
    }
}

TEST_F(Lancamento, MaternityItemsOfAnEmployeeOnMaternityLeaveTakeKindZero)
{
    rubrica("140", "SSSNNNNSS", 1, nullptr, 1);  // SALMAT 1
    rubrica("141", "SSSNNNNSS", 1, nullptr, 0);
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, STATUS) VALUES (7, 1, 115, ?, 0)"),
         {QDate(2026, 2, 1)});
    ClientDataSet &oco = *dados->CDS_Ocorrencias;
    oco.paramByName(QStringLiteral("Wfun")).setAsInteger(7);
    oco.open();

    lanca->LancaRde(7, 0, 2, QStringLiteral("140"), dinheiro("1"), dinheiro("100"));  // -> kind 0
    lanca->LancaRde(7, 0, 1, QStringLiteral("140"), dinheiro("1"), dinheiro("110"));  // vacation stays 1
    lanca->LancaRde(7, 0, 2, QStringLiteral("141"), dinheiro("1"), dinheiro("120"));  // not a maternity item
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("140 k0 t0 100,00 q1,00"), QStringLiteral("140 k1 t0 110,00 q1,00"),
                                    QStringLiteral("141 k2 t0 120,00 q1,00")}));
}

TEST_F(Lancamento, LoanItemCarriesTheLoanAndItsInstalment)
{
    ClientDataSet emprestimos;
    emprestimos.addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer);
    emprestimos.addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
    emprestimos.createDataSet();
    emprestimos.append();
    emprestimos.fieldByName(QStringLiteral("CODIGO")).setAsInteger(42);
    emprestimos.fieldByName(QStringLiteral("CODRDE")).setAsString(QStringLiteral("520"));
    emprestimos.post();
    lanca->Emprestimos = &emprestimos;
    lanca->Parcela = QStringLiteral("004012");

    lanca->LancaRde(7, 0, 0, QStringLiteral("520"), dinheiro("4"), dinheiro("150"));
    lanca->LancaRde(7, 0, 0, QStringLiteral("110"), dinheiro("1"), dinheiro("80"));
    EXPECT_EQ(colunaItem("ORIGEM", "520", 0).toInt(), 42);
    EXPECT_EQ(colunaItem("TOTPARC", "520", 0).toString(), QStringLiteral("004012"));
    EXPECT_TRUE(colunaItem("ORIGEM", "110", 0).isNull()) << "only the loan's own code";
    EXPECT_EQ(total("DESCTO"), dinheiro("150"));
}

TEST_F(Lancamento, PlainWriterWritesAnyValueAsGiven)
{
    lanca->Parcela = QStringLiteral("002005");
    lanca->LancaRdeSimples(7, 0, QStringLiteral("110"), dinheiro("0"), dinheiro("0"));
    lanca->LancaRdeSimples(7, 3, QStringLiteral("110"), dinheiro("1"), dinheiro("-12.5"));
    lanca->LancaRdeSimples(7, 0, QStringLiteral("004"), dinheiro("1"), dinheiro("40"));  // no kind rule
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("004 k0 t0 40,00 q1,00"), QStringLiteral("110 k0 t0 0,00 q0,00"),
                                    QStringLiteral("110 k3 t0 -12,50 q1,00")}));
    EXPECT_EQ(colunaItem("TOTPARC", "110", 3).toString(), QStringLiteral("002005"));
    EXPECT_EQ(colunaItem("INCINSS", "110", 3).toString(), QStringLiteral("S"));
    EXPECT_EQ(total("BRUTO"), dinheiro("27.5"));

    lanca->LancaRdeSimples(7, 3, QStringLiteral("110"), dinheiro("2"), dinheiro("30"));
    EXPECT_EQ(colunaItem("VALOR", "110", 3).value<Currency>(), dinheiro("30"));
    EXPECT_EQ(total("BRUTO"), dinheiro("70"));
}

TEST_F(Lancamento, HandEntryAlwaysAddsAndASecondOfTheSameKeyIsRefused)
{
    dados1->GravaRdeMes(7, 0, 3, QStringLiteral("110"), dinheiro("75"));
    dados1->GravaRdeMes(7, 0, 1, QStringLiteral("107"), dinheiro("60"));  // a 13th-salary code: kind 8
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("107 k8 t1 60,00 q1,00"), QStringLiteral("110 k0 t1 75,00 q3,00")}));
    EXPECT_EQ(colunaItem("INCEXTRA", "110", 0).toString(), QStringLiteral("S"));
    EXPECT_EQ(colunaItem("VALREM", "110", 0).value<Currency>(), dinheiro("75"));
    EXPECT_EQ(totalNoBanco("BRUTO", 1), dinheiro("135"));
    EXPECT_TRUE(prompter->messages().isEmpty());

    dados1->GravaRdeMes(7, 0, 5, QStringLiteral("110"), dinheiro("99"));
    ASSERT_EQ(prompter->messages().size(), 1) << "the refused row is shown with the database's reason";
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("107 k8 t1 60,00 q1,00"), QStringLiteral("110 k0 t1 75,00 q3,00")}));
    EXPECT_EQ(totalNoBanco("BRUTO", 1), dinheiro("135"));

    // The refused entry does not hold back the next ones.
    dados1->GravaRdeMes(7, 3, 2, QStringLiteral("110"), dinheiro("40"));
    EXPECT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("107 k8 t1 60,00 q1,00"), QStringLiteral("110 k0 t1 75,00 q3,00"),
                                    QStringLiteral("110 k3 t1 40,00 q2,00")}));
    EXPECT_EQ(dados->CDS_RdeMes->recordCount(), 3) << "the dataset holds what was applied";
}

TEST_F(Lancamento, OpensTheEmployeeOfTheCurrentHeaderInTheCompany)
{
    funcionario(8, QStringLiteral("RUI"));
    cabecalho(8, 1);
    abreMes(8);
    ClientDataSet &f = *dados->CDS_Funcionarios;
    EXPECT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.fieldByName(QStringLiteral("NOME")).asString().trimmed(), QStringLiteral("RUI"));
    abreMes(7);
    EXPECT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.fieldByName(QStringLiteral("EMP")).asInteger(), 1) << "not the same code of company 2";
    EXPECT_EQ(f.fieldByName(QStringLiteral("NOME")).asString().trimmed(), QStringLiteral("ANA"));
}

} // namespace
