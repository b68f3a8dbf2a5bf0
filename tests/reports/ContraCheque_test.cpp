// The pay slip: its rules as tables of cases, the form read back through the kit's text
// model on the report fixture, and the PDF files of a month's slips.
#include "RelatorioFixture.h"

#include "platform/dataset/LeituraEmBlocos.h"
#include "platform/report/Report.h"
#include "reports/ContraCheque.h"
#include "reports/screens/PrintCCheque.h"
#include "reports/screens/TelasReports.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::Relatorio;
using zuzaz::test::dinheiro;

namespace {

TEST(ContraChequeRegras, ColumnsDescriptionsUnitsAndFgts)
{
    EXPECT_TRUE(ItemDeProvento(QStringLiteral("001")));
    EXPECT_TRUE(ItemDeProvento(QStringLiteral("500")));
    EXPECT_FALSE(ItemDeProvento(QStringLiteral("501")));
    EXPECT_FALSE(ItemDeProvento(QStringLiteral("999")));

    EXPECT_EQ(DescricaoItemContraCheque(QStringLiteral("SALARIO"), 0, QStringLiteral("Férias"), QString()),
              QStringLiteral("SALARIO"));
    EXPECT_EQ(DescricaoItemContraCheque(QStringLiteral("SALARIO "), 1, QString::fromUtf8("Férias"), QStringLiteral("1/3")),
              QString::fromUtf8("SALARIO (Férias) 1/3"));
    EXPECT_EQ(DescricaoItemContraCheque(QStringLiteral("EMPRESTIMO"), -1, QStringLiteral("X"), QStringLiteral("BANCO")),
              QStringLiteral("EMPRESTIMO BANCO"));

    struct {
        const char *cod;
        int recibos;
        const char *esperado;
    } unidades[] = {{"101", 1, "Dias"}, {"101", 0, "Hs"}, {"101", 2, "Hs"}, {"110", 1, "Hs"}};
    for (const auto &u : unidades)
        EXPECT_EQ(UnidadeItemContraCheque(QString::fromLatin1(u.cod), QStringLiteral("Hs"), u.recibos),
                  QString::fromLatin1(u.esperado))
            << u.cod << " " << u.recibos;

    EXPECT_EQ(FgtsDoMes(dinheiro("1000.00"), QStringLiteral("07")), dinheiro("20.00"));
    EXPECT_EQ(FgtsDoMes(dinheiro("1000.00"), QStringLiteral("01")), dinheiro("80.00"));
    EXPECT_EQ(FgtsDoMes(dinheiro("1000.00"), QString()), dinheiro("80.00"));
    EXPECT_EQ(FgtsDoMes(dinheiro("1234.56"), QStringLiteral("01")), dinheiro("98.76")); // 98,7648

    EXPECT_EQ(CaminhoPdfContraCheque(QStringLiteral("/tmp/cc"), QStringLiteral("122026"), 42),
              QStringLiteral("/tmp/cc/2026/12/00042.pdf"));
}

TEST(ContraChequeRegras, MessageLinesAndTheBirthdayGreeting)
{
    const QString lin1 = QStringLiteral("Linha um"), lin2 = QStringLiteral("Linha dois");
    const QDate dezembro(1990, 12, 5), maio(1990, 5, 5);
    auto m = MensagemDoContraCheque(QStringLiteral("S"), lin1, lin2, dezembro, QStringLiteral("122026"));
    EXPECT_TRUE(m.visivel);
    EXPECT_EQ(m.linha1, QString::fromUtf8(TextoAniversario));
    EXPECT_TRUE(m.linha2.isEmpty());
    m = MensagemDoContraCheque(QStringLiteral("S"), lin1, lin2, maio, QStringLiteral("122026"));
    EXPECT_EQ(m.linha1, lin1);
    EXPECT_EQ(m.linha2, lin2);
    m = MensagemDoContraCheque(QStringLiteral("N"), lin1, lin2, dezembro, QStringLiteral("122026"));
    EXPECT_TRUE(m.visivel);
    EXPECT_EQ(m.linha1, lin1) << "no greeting without MEN_CC S";
    m = MensagemDoContraCheque(QStringLiteral("N"), QString(), lin2, dezembro, QStringLiteral("122026"));
    EXPECT_FALSE(m.visivel);
    EXPECT_EQ(m.linha2, lin2);
}

class ContraCheque : public Relatorio {
protected:
    void SetUp() override
    {
        Relatorio::SetUp();
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '12345678000190', MEN_CC = 'S', LIN1_MEN = 'Bom trabalho',"
                            " LIN2_MEN = 'Segunda linha' WHERE CODIGO = 1"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET DNASCTO = '1990-12-10', CODCAT = '07' WHERE CODIGO = 5 AND EMP = 1"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET DNASCTO = '1990-03-10', CODCAT = '01' WHERE CODIGO = 4 AND EMP = 1"));
        exec(QStringLiteral("UPDATE TABREMDESC SET TIPO_LANC = 'Hs' WHERE CODIGO = '101'"));
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('110', 1, 'ADICIONAL')"));
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('500', 1, 'ULTIMO PROVENTO')"));
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, MESPER1) VALUES (5, 1, '2026-12-01',"
                            " '2026-12-30', '122026')"));
        item(1, 4, Mes, "500", "10.00");
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
        abreZuzaz();
    }
    PreparedReport imprime(const QString &filtro)
    {
        ClientDataSet &z = *relat->CDS_Zuzaz;
        z.setFilter(filtro);
        z.setFiltered(true);
        TFR_PrintCCheque form(*relat, *dados);
        form.RLLabel3->setCaption(QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026"));
        return form.RLReport1->prepare();
    }
    static QStringList textos(const PreparedReport &p, int pagina, const char *elemento)
    {
        QStringList r;
        for (const TextEntry &t : p.textModel())
            if (t.page == pagina && t.element == QString::fromLatin1(elemento))
                r << t.text;
        return r;
    }
};

TEST_F(ContraCheque, OnePagePerEmployeeWithEarningsAndDeductionsByCode)
{
    const PreparedReport p = imprime(QStringLiteral("MATFUN=4 or MATFUN=5"));
    ASSERT_EQ(p.pageCount(), 2) << p.dump().toStdString();
    EXPECT_EQ(textos(p, 1, "RLDBText2"), QStringList{QStringLiteral("DIEGO")});
    EXPECT_EQ(textos(p, 2, "RLDBText2"), QStringList{QStringLiteral("ELISA")});
    EXPECT_EQ(textos(p, 1, "RLDBText11"), (QStringList{QStringLiteral("101"), QStringLiteral("120"),
                                                      QStringLiteral("500"), QStringLiteral("501")}));
    // earnings up to "500", deductions above: each value in one column only
    EXPECT_EQ(textos(p, 1, "RLDBText16"),
              (QStringList{QStringLiteral("1.518,33"), QStringLiteral("65,00"), QStringLiteral("10,00")}));
    EXPECT_EQ(textos(p, 1, "RLDBText17"), QStringList{QStringLiteral("113,87")});
    // totals read from the header
    const auto bruto = exec(QStringLiteral("SELECT BRUTO, DESCTO, LIQUIDO FROM FOLGERAL WHERE MATFUN = 4 AND MESANO = ?"), {Mes});
    EXPECT_EQ(textos(p, 1, "RLDBText18"), QStringList{Currency::fromVariant(bruto.rows[0][0])->toBrazilian(2)});
    EXPECT_EQ(textos(p, 1, "RLDBText19"), QStringList{QStringLiteral("113,87")});
    EXPECT_EQ(textos(p, 1, "RLDBText25"), QStringList{Currency::fromVariant(bruto.rows[0][2])->toBrazilian(2)});
    EXPECT_EQ(textos(p, 1, "RLDBText21"), QStringList{QStringLiteral("12.345.678/0001-90")});
    EXPECT_EQ(textos(p, 1, "RLDBText6"), QStringList{QStringLiteral("123.456.789-09")});
    EXPECT_EQ(textos(p, 1, "RLLabel3"), QStringList{QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026")});
}

TEST_F(ContraCheque, HeaderTotalsAreNotResummedFromTheItems)
{
    // a header whose totals differ from its items (a month typed in by hand long ago)
    exec(QStringLiteral("UPDATE FOLGERAL SET BRUTO = 9999.99, BASFGTS = 1000 WHERE MATFUN = 5 AND MESANO = ?"), {Mes});
    abreZuzaz();
    const auto bruto = exec(QStringLiteral("SELECT BRUTO, BASFGTS FROM FOLGERAL WHERE MATFUN = 5 AND MESANO = ?"), {Mes});
    const PreparedReport p = imprime(QStringLiteral("MATFUN=5"));
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(textos(p, 1, "RLDBText18"), QStringList{Currency::fromVariant(bruto.rows[0][0])->toBrazilian(2)});
    // apprentice: 2 % of the FGTS base
    EXPECT_EQ(textos(p, 1, "RLLabel25"),
              QStringList{FgtsDoMes(*Currency::fromVariant(bruto.rows[0][1]), QStringLiteral("07")).toBrazilian(2)});
}

TEST_F(ContraCheque, UnitDescriptionBirthdayAndStamp)
{
    const PreparedReport p = imprime(QStringLiteral("MATFUN=4 or MATFUN=5"));
    ASSERT_EQ(p.pageCount(), 2);
    // ELISA has one vacation receipt in the month: her "101" is counted in days
    EXPECT_EQ(textos(p, 2, "RLDBText15").value(0), QStringLiteral("Dias"));
    EXPECT_EQ(textos(p, 1, "RLDBText15").value(0), QStringLiteral("Hs"));
    // the launch type's name follows the description of a vacation item
    const QStringList desc = textos(p, 2, "RLDBText12");
    EXPECT_TRUE(desc.contains(QStringLiteral("ADICIONAL (") + desc.filter(QStringLiteral("ADICIONAL (")).value(0).mid(11)))
        << desc.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(desc.filter(QStringLiteral("ADICIONAL (")).size() == 1) << desc.join(QLatin1Char('|')).toStdString();
    // born in December: the greeting on line 1, line 2 empty; DIEGO (March) gets the company's lines
    EXPECT_EQ(textos(p, 2, "RLLabel29"), QStringList{QString::fromUtf8(TextoAniversario)});
    EXPECT_TRUE(textos(p, 2, "RLLabel30").isEmpty());
    EXPECT_EQ(textos(p, 1, "RLLabel29"), QStringList{QStringLiteral("Bom trabalho")});
    EXPECT_EQ(textos(p, 1, "RLLabel30"), QStringList{QStringLiteral("Segunda linha")});
    // no stamp registered: no stamp texts
    EXPECT_TRUE(textos(p, 1, "RLDBText26").isEmpty());
}

TEST_F(ContraCheque, OnePdfPerEmployeeInTheYearAndMonthFolders)
{
    QTemporaryDir pasta;
    ClientDataSet &z = *relat->CDS_Zuzaz;
    z.setFilter(QStringLiteral("MATFUN <> 1"));
    z.setFiltered(true);
    const QStringList arquivos =
        GravaContraChequesPdf(*relat, *dados, pasta.path(), QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026"));
    EXPECT_EQ(arquivos, (QStringList{pasta.filePath(QStringLiteral("2026/12/00004.pdf")),
                                     pasta.filePath(QStringLiteral("2026/12/00005.pdf"))}));
    for (const QString &a : arquivos) {
        EXPECT_TRUE(QFileInfo(a).size() > 1000) << a.toStdString();
    }
    EXPECT_EQ(z.filter(), QStringLiteral("MATFUN <> 1")) << "the list's filter is given back";
    EXPECT_EQ(z.recordCount(), 2);
}

TEST_F(ContraCheque, HalfSheetGroupsAndTheBatchFilter)
{
    // five rows: group 1 prints rows 1 and 2, group 2 rows 3 to 5
    exec(QStringLiteral("UPDATE SETUSU SET IMPRIM = 0 WHERE CODUSU = ?"), {Usuario});
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 0"));
    ClientDataSet &z = abreZuzaz();
    ASSERT_EQ(z.recordCount(), 5);
    EXPECT_EQ(MarcaMeiaFolha(z, 1), 3);
    EXPECT_EQ(exec(QStringLiteral("SELECT LIST(MATFUN) FROM (SELECT MATFUN FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"
                                  " AND IMPRIM = '1' ORDER BY MATFUN)"), {Mes}).rows[0][0].toString(),
              QStringLiteral("3,4,5"));
    ZeraImpressaoMes(dados->TOLV.connection(), 1, Mes);
    z.refresh();
    EXPECT_EQ(MarcaMeiaFolha(z, 2), 2);
    EXPECT_EQ(exec(QStringLiteral("SELECT LIST(MATFUN) FROM (SELECT MATFUN FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"
                                  " AND IMPRIM = '1' ORDER BY MATFUN)"), {Mes}).rows[0][0].toString(),
              QStringLiteral("1,2"));
    // four rows: 1-2 and 3-4
    z.setFilter(QStringLiteral("MATFUN < 5"));
    z.setFiltered(true);
    ZeraImpressaoMes(dados->TOLV.connection(), 1, Mes);
    z.refresh();
    EXPECT_EQ(MarcaMeiaFolha(z, 1), 2);

    EXPECT_EQ(FiltroContraChequesLote(3, 0), QStringLiteral("LIQUIDO>0 AND IMPRIM='0' AND LOTE=3"));
    EXPECT_EQ(FiltroContraChequesLote(3, 1), QStringLiteral("LOTE=3"));

    // the name choice skips the names before the one located
    z.setFiltered(false);
    ZeraImpressaoMes(dados->TOLV.connection(), 1, Mes);
    z.refresh();
    z.setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(PulaAntesDoNome(z, QStringLiteral("CARLA")), 2);
    EXPECT_EQ(exec(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ? AND IMPRIM = '1'"), {Mes})
                  .rows[0][0].toInt(), 2);
}

TEST_F(ContraCheque, FirstThirteenthInstalmentCondensedIntoOneEarningsLine)
{
    const QString mes14 = QStringLiteral("142026");
    folha(1, 1, mes14, "001001001", 1, "01001");
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT) VALUES"
                        " (1, 1, ?, '101', 0, 1000, 11)"), {mes14});
    item(1, 1, mes14, "120", "234.56");
    item(1, 1, mes14, "501", "80.00");
    ClientDataSet &z = *relat->CDS_Zuzaz;
    z.close();
    z.paramByName(QStringLiteral("wmes")).setAsString(mes14);
    z.open();
    relat->CDS_RdeGeral->open();
    relat->CDS_RdeGeral->setFilter(QStringLiteral("TIPORDE <> 9"));
    relat->CDS_RdeGeral->setFiltered(true);
    ASSERT_TRUE(ResumeDecimo(0, mes14));
    EXPECT_FALSE(ResumeDecimo(0, QStringLiteral("132026")));
    EXPECT_FALSE(ResumeDecimo(1, mes14));
    TFR_PrintCCheque form(*relat, *dados);
    form.setResumeDecimo(true);
    const PreparedReport p = form.RLReport1->prepare();
    ASSERT_EQ(p.pageCount(), 1) << p.dump().toStdString();
    EXPECT_EQ(textos(p, 1, "RLDBText11"), (QStringList{QStringLiteral("109"), QStringLiteral("501")}));
    EXPECT_EQ(textos(p, 1, "RLDBText16"), QStringList{QStringLiteral("1.234,56")});
    EXPECT_EQ(textos(p, 1, "RLDBText14").value(0), QStringLiteral("11,00"));
    EXPECT_EQ(textos(p, 1, "RLDBText12").value(0), QString::fromUtf8("Décimo Terceiro Parcela I"));
    EXPECT_EQ(exec(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE CODRDE = '109'")).rows[0][0].toInt(), 0)
        << "the summary line is never written";
}

// The items of every slip are read for a block of the list's employees at a time: each
// slip still shows exactly its own employee's items of the list's company and month (the
// other company has the same employee codes, another month the same employee), an employee
// with two items of one code (their order is the database's own) reads his own, the pages
// are those of each employee read alone, and once printed the items follow the list again
// from the database.
TEST_F(ContraCheque, ItemsReadForABlockOfEmployeesEachSlipItsOwn)
{
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('120', 2, 'GRATIFICACAO DO FUNDO')"));
    item(2, 4, Mes, "120", "4444.44");
    item(2, 5, Mes, "101", "5555.55");
    item(1, 4, QStringLiteral("112026"), "120", "3333.33");
    item(1, 2, Mes, "101", "11.11", 1);
    // every sector and contract: the company's five rows
    exec(QStringLiteral("UPDATE SETUSU SET IMPRIM = 0 WHERE CODUSU = ?"), {Usuario});
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 0"));
    ASSERT_EQ(abreZuzaz().recordCount(), 5);

    int leiturasItens = 0, blocosItens = 0;
    dados->TOLV.connection().setAoExecutar([&](const QString &sql) {
        if (sql.contains(QStringLiteral("from RDEGERAL"))) {
            ++leiturasItens;
            blocosItens += sql.contains(QStringLiteral(" in ("));
        }
    });
    const auto imprimeTodos = [&](bool emBlocos) {
        ClientDataSet &z = *relat->CDS_Zuzaz;
        z.setFiltered(false);
        TFR_PrintCCheque form(*relat, *dados);
        form.RLLabel3->setCaption(QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026"));
        if (!emBlocos) {
            const Report::PrintHook antes = form.RLReport1->beforePrint();
            form.RLReport1->setBeforePrint([antes, this](Report *r, bool &imprime) {
                antes(r, imprime);
                setLeituraEmBlocos(*relat->CDS_RdeGeral, QString());
            });
        }
        leiturasItens = blocosItens = 0;
        return form.RLReport1->prepare();
    };
    const PreparedReport sos = imprimeTodos(false);
    const int leiturasSos = leiturasItens;
    const PreparedReport blocos = imprimeTodos(true);
    ASSERT_EQ(blocos.pageCount(), 5);
    EXPECT_EQ(blocos.dump(), sos.dump());
    EXPECT_GE(leiturasSos, blocos.pageCount());
    // one block; alone only the employee with the tie and, past the walk, the rows met again
    // (the list's row given back at the end)
    EXPECT_EQ(blocosItens, 1);
    EXPECT_LE(leiturasItens - blocosItens, 3) << "per employee: " << leiturasSos;

    const QList<int> diego = blocos.pagesWith(QStringLiteral("DIEGO"));
    ASSERT_EQ(diego.size(), 1);
    EXPECT_EQ(textos(blocos, diego[0], "RLDBText11"), (QStringList{QStringLiteral("101"), QStringLiteral("120"),
                                                                   QStringLiteral("500"), QStringLiteral("501")}));
    EXPECT_EQ(textos(blocos, diego[0], "RLDBText16"),
              (QStringList{QStringLiteral("1.518,33"), QStringLiteral("65,00"), QStringLiteral("10,00")}));
    const QList<int> elisa = blocos.pagesWith(QStringLiteral("ELISA"));
    ASSERT_EQ(elisa.size(), 1);
    EXPECT_FALSE(textos(blocos, elisa[0], "RLDBText16").contains(QStringLiteral("5.555,55")));
    EXPECT_FALSE(blocos.pageTexts(diego[0]).contains(QStringLiteral("4.444,44")));
    EXPECT_FALSE(blocos.pageTexts(diego[0]).contains(QStringLiteral("3.333,33")));
    EXPECT_TRUE(blocos.pagesWith(QStringLiteral("7.777,77")).isEmpty());

    // printed: a change of an employee's items is seen at his row
    exec(QStringLiteral("UPDATE RDEGERAL SET VALOR = 1600 WHERE MATFUN = 4 AND EMPRESA = 1 AND MESANO = ? "
                        "AND CODRDE = '101'"), {Mes});
    ClientDataSet &z = *relat->CDS_Zuzaz;
    ASSERT_TRUE(z.locate(QStringLiteral("MATFUN"), {4}));
    ClientDataSet &itens = *relat->CDS_RdeGeral;
    ASSERT_TRUE(itens.locate(QStringLiteral("CODRDE"), {QStringLiteral("101")}));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VALOR")).asCurrency(), dinheiro("1600.00"));
    dados->TOLV.connection().setAoExecutar(nullptr);
}

} // namespace

namespace {

// The slip of one employee's history month, as the employee record asks for it by name: the
// user's print selection is ticked whole first, so an employee of a sector the user had left
// out still gets his slip; a month without his payroll row prints nothing and says so.
TEST_F(Relatorio, SlipOfAHistoryMonthByName)
{
    registraTelasReports();
    DMDados = dados.get();
    DMRelat = relat.get();
    dados->CDS_Empresa->open();
    dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
    const QVariant impresso = runAction(QStringLiteral("TFR_PrintCCheque"), nullptr,
                                        {{QStringLiteral("MESANO"), Mes},
                                         {QStringLiteral("MATFUN"), 2},
                                         {QStringLiteral("REFERENCIA"), QStringLiteral(" Ref. ao Mês..: 12/2026")}});
    EXPECT_TRUE(impresso.toBool()) << "BRUNO's sector was left out of the user's selection";
    EXPECT_EQ(prompter->modalForms().size(), 1) << "the preview " << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(exec(QStringLiteral("select count(*) from SETUSU where CODUSU = ? and IMPRIM <> 0"), {Usuario})
                  .rows[0][0]
                  .toInt(),
              0);
    EXPECT_EQ(exec(QStringLiteral("select count(*) from SETUSU where CODUSU = 4 and IMPRIM <> 0")).rows[0][0].toInt(),
              3)
        << "another user's selection is kept";
    EXPECT_FALSE(relat->CDS_Zuzaz->filtered());

    EXPECT_FALSE(runAction(QStringLiteral("TFR_PrintCCheque"), nullptr,
                           {{QStringLiteral("MESANO"), QStringLiteral("012020")}, {QStringLiteral("MATFUN"), 2}})
                     .toBool());
    EXPECT_EQ(prompter->modalForms().size(), 1) << "nothing previewed";
    DMRelat = nullptr;
    DMDados = nullptr;
}

} // namespace
