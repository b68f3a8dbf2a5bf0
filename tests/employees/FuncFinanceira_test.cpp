/*
 * Checks the payroll history page against rows written straight into FOLGERAL, RDEGERAL and the
 * termination tables. The current row of the month data set decides which items are listed, which
 * slip is asked for and which month the sheet takes. Those data sets belong to DMDados and are
 * shared with the screen, so the tests move them directly and then read the page. Rows written
 * after the tab was opened are picked up by leaving the tab and coming back, or by calling the
 * month handler.
 */
#include "RegistroFixture.h"
#include "employees/FichaFinanceira.h"
#include "employees/screens/FuncFinanceira.h"
#include "employees/screens/PrintFichaFin.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

namespace zuzaz::test {
namespace {

// The record's "Financeira" tab on a demo employee with a small payroll history of two years
// and one termination. ZUZAZ_CAPTURA=<folder> writes screenshots and the sheet's PDF there.
class Financeira : public RegistroFixture {
protected:
    void SetUp() override
    {
        RegistroFixture::SetUp();
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 15));
        struct M {
            const char *mes, *bruto, *descto, *liquido;
        };
        // Net is gross less deductions: 2500 - 225 = 2275. Month 13 is the thirteenth salary, here
        // without deductions. The 2026 net adds up to 2366 + 2366 + 2600 = 7332, the total the
        // sheet's test expects, so changing a figure here changes that one too. The gross also
        // fills SALMES and the three tax bases.
        for (const M &m : {M{"112025", "2500", "225", "2275"}, M{"102026", "2600", "234", "2366"},
                           M{"112026", "2600", "234", "2366"}, M{"132026", "2600", "0", "2600"}})
            exec(QStringLiteral("insert into FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES, BRUTO, DESCTO, LIQUIDO, "
                                "BASINSS, BASFGTS, BASIRRF, CODSET, FUNCAO) values (1, 1, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "(select SETOR from FUNCIONARIOS where CODIGO = 1 and EMP = 1), "
                                "(select FUNCAO from FUNCIONARIOS where CODIGO = 1 and EMP = 1))"),
                 {QString::fromLatin1(m.mes), QString::fromLatin1(m.bruto), QString::fromLatin1(m.bruto),
                  QString::fromLatin1(m.descto), QString::fromLatin1(m.liquido), QString::fromLatin1(m.bruto),
                  QString::fromLatin1(m.bruto), QString::fromLatin1(m.bruto)});
        struct I {
            const char *mes, *cod, *valor, *descr;
        };
        // The items agree with the months above: 001 or 003 carries the gross and 601 the
        // deduction. 132026 has one item only, since its deduction is zero.
        for (const I &i : {I{"112025", "001", "2500", "SALARIO"}, I{"112025", "601", "225", "INSS"},
                           I{"102026", "001", "2600", "SALARIO"}, I{"102026", "601", "234", "INSS"},
                           I{"112026", "001", "2600", "SALARIO"}, I{"112026", "601", "234", "INSS"},
                           I{"132026", "003", "2600", "13 SALARIO"}})
            exec(QStringLiteral("insert into RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT, "
                                "DESCRDE) values (1, 1, ?, ?, 0, ?, 30, ?)"),
                 {QString::fromLatin1(i.mes), QString::fromLatin1(i.cod), QString::fromLatin1(i.valor),
                  QString::fromLatin1(i.descr)});
        abreRegistro(1);
        pag = tela->Financeira;
        ASSERT_NE(pag, nullptr);
        // Made current only after the history is in the database, so the page opens on these rows.
        tela->PageControl1->setCurrentWidget(tela->ANUAL);
    }
    ClientDataSet &fol() { return *DMDados->CDS_FolGeral; }
    // Lists the months in the data set's own order, which the tests compare too. It goes back to
    // the first row at the end, so a test that needs another month must locate it after calling
    // this.
    QStringList meses()
    {
        QStringList r;
        for (fol().first(); !fol().eof(); fol().next())
            r << fol().fieldByName(QStringLiteral("MESANO")).asString().trimmed();
        fol().first();
        return r;
    }
    // Does nothing unless the folder is given. The sub-tab is an index of PageControl5: 0 for the
    // sheet, 1 for the terminations.
    void captura(const char *nome, int subAba)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA");
        if (pasta.isEmpty())
            return;
        tela->resize(1366, 768);
        if (!tela->isVisible())
            tela->show();
        tela->PageControl1->setCurrentWidget(tela->ANUAL);
        tela->PageControl5->setCurrentIndex(subAba);
        // A few rounds of events let the layout and painting settle before the window is grabbed.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        tela->grab().save(QDir(pasta).filePath(QString::fromLatin1(nome)));
    }
    PaginaFinanceira *pag = nullptr;
};

TEST_F(Financeira, HistoryMonthsItemsAndYearFilter)
{
    // MESANO is month then year and sorts as text, so 112025 falls between 102026 and 112026.
    EXPECT_EQ(meses(), QStringList({"102026", "112025", "112026", "132026"}));
    // Moving the month's cursor is enough: the items' query follows it through its WMES parameter,
    // with no call to the page.
    fol().locate(QStringLiteral("MESANO"), {QStringLiteral("112026")});
    ClientDataSet &itens = *DMDados->CDS_RdeGeral;
    EXPECT_EQ(itens.recordCount(), 2) << "the current month's items";
    EXPECT_EQ(itens.paramByName(QStringLiteral("WMES")).value().toString(), QStringLiteral("112026"));
    // Every item reads with its description: the one it was stored with, or else the catalogue's.
    exec(QStringLiteral("insert into RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT) "
                        "values (1, 1, '112026', '110', 0, 150, 10)"));
    // The new item went in by SQL while the cursor stayed on 112026, so the handler is called to
    // read the items again.
    pag->MesMudou();
    ASSERT_EQ(itens.recordCount(), 3);
    QStringList descricoes;
    for (itens.first(); !itens.eof(); itens.next())
        descricoes << itens.fieldByName(QStringLiteral("DESC_RDE")).asString().trimmed();
    // In code order: 001, 110, 601. Item 110 was stored without DESCRDE, so its text can only come
    // from the catalogue.
    EXPECT_EQ(descricoes, QStringList({"SALARIO", "HORAS EXTRAS 50%", "INSS"}));
    ASSERT_NE(pag->DBGridItens->columnField(2), nullptr);
    // The grid must show the field that falls back on the catalogue, or item 110 would have an
    // empty cell.
    EXPECT_EQ(pag->DBGridItens->columnField(2)->fieldName(), QStringLiteral("DESC_RDE"));
    EXPECT_EQ(pag->DBGridItens->columnTitle(2), QStringLiteral("Descrição"));

    EXPECT_EQ(pag->EdAno->text(), QStringLiteral("2026")) << "starts at the processing month's year";
    // The typed year takes effect with the button. Only one of the four months belongs to 2025.
    pag->EdAno->setText(QStringLiteral("2025"));
    pag->BTAtivarClick();
    EXPECT_EQ(meses(), QStringList({"112025"}));
    captura("financeira-ficha.png", 0);
    pag->BTDesativarClick();
    EXPECT_EQ(meses().size(), 4);

    // The filter was switched off just above, so four months show that the refused year changed
    // nothing.
    pag->EdAno->setText(QStringLiteral("20"));
    pag->BTAtivarClick();
    EXPECT_EQ(prompter->messages().value(0), QString::fromUtf8("Informe o ano com quatro dígitos"));
    EXPECT_EQ(meses().size(), 4) << "a bad year filters nothing";
}

TEST_F(Financeira, PaySlipWithoutAMonthSaysSo)
{
    exec(QStringLiteral("delete from FOLGERAL"));
    // Leaving the tab and returning reloads the history, now empty, so the page has no current
    // month.
    tela->PageControl1->setCurrentWidget(tela->IDENT);
    tela->PageControl1->setCurrentWidget(tela->ANUAL);
    // Answers that the slip was printed, so the one message expected below can only come from the
    // page finding no month. The action is unregistered at the end so that later tests do not meet
    // it.
    registerAction(QStringLiteral("TFR_PrintCCheque"), [](QWidget *, const QVariantMap &) { return QVariant(true); });
    pag->BTContraChequeClick();
    EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8("Nenhum mês selecionado para impressão")});
    unregisterAction(QStringLiteral("TFR_PrintCCheque"));
}

TEST_F(Financeira, PaySlipAsksForTheMonthWithItsReference)
{
    // Filled by the action through a reference, so it is declared first and the action is
    // unregistered before it goes out of scope. The action answers false, as a slip with nothing
    // to print would.
    QVariantMap recebido;
    registerAction(QStringLiteral("TFR_PrintCCheque"), [&](QWidget *, const QVariantMap &a) {
        recebido = a;
        return QVariant(false);
    });
    fol().locate(QStringLiteral("MESANO"), {QStringLiteral("132026")});
    pag->BTContraChequeClick();
    unregisterAction(QStringLiteral("TFR_PrintCCheque"));
    EXPECT_EQ(recebido.value(QStringLiteral("MESANO")).toString(), QStringLiteral("132026"));
    EXPECT_EQ(recebido.value(QStringLiteral("MATFUN")).toInt(), 1);
    // The reference is worked out from the month: 13 gives the second instalment of the thirteenth
    // salary, and the last four digits give the year.
    EXPECT_EQ(recebido.value(QStringLiteral("REFERENCIA")).toString(),
              QString::fromUtf8(" Ref. II Parcela do Décimo Terceiro Salário..: 2026"));
    EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8("Nenhum mês selecionado para impressão")})
        << "the slip found no payroll row";
}

// The printed sheet of the demo employee: its rows are the history's, and the form lays them
// out (the PDF is written to look at).
TEST_F(Financeira, SheetPrintsTheHistory)
{
    // The double click keeps the current row's month for the sheet, so the cursor must be on it
    // first.
    fol().locate(QStringLiteral("MESANO"), {QStringLiteral("112025")});
    pag->MesDuploClique();
    EXPECT_EQ(pag->mesFicha(), QStringLiteral("112025"));
    const auto linhas = LeFichaFinanceira(DMDados->TOLV.connection(), 1, 1);
    QStringList chaves;
    for (const LinhaFicha &l : linhas)
        chaves << l.chave;
    EXPECT_EQ(chaves, QStringList({"2025001", "2025601", "2025999", "2026001", "2026003", "2026601", "2026999"}));
    // The last line is 2026999: 5200 of salary + 2600 of thirteenth - 468 of INSS = 7332.
    EXPECT_EQ(linhas.back().tot, *Currency::parse(QStringLiteral("7332")));

    // The form reads its rows from this data set, so it is filled before the report is prepared.
    PreencheFicha(*pag->CDS_Ficha, linhas);
    TFR_PrintFichaFin form(pag->CDS_Ficha, DMDados->CDS_Empresa);
    form.RLLabel2->setCaption(QString::fromUtf8("Funcionário..: 00001 - MARIA DAS DORES OLIVEIRA"));
    // The fixture copied the employee's SETOR and FUNCAO into each month's row, so both names are
    // expected to be found for 112025.
    const SetorCargoFicha sc = LeSetorCargoDoMes(DMDados->TOLV.connection(), 1, 1, QStringLiteral("112025"), 1);
    EXPECT_FALSE(sc.nomeSetor.isEmpty());
    EXPECT_FALSE(sc.nomeCargo.isEmpty());
    form.RLLabel3->setCaption(QString::fromUtf8("Setor..: ") + sc.nomeSetor + QString::fromUtf8("   Cargo..: ")
                              + sc.nomeCargo);
    // The report is laid out and dumped as text, which lets the printed figures be checked without
    // a printer or a file.
    const QString texto = form.RLReport1->prepare().dump();
    EXPECT_TRUE(texto.contains(QStringLiteral("7.332,00"))) << "the 2026 net pay total";
    EXPECT_TRUE(texto.contains(QString::fromUtf8("REMUNERAÇÕES")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DESCONTOS")));
    const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA");
    if (!pasta.isEmpty())
        form.RLReport1->saveToFile(QDir(pasta).filePath(QStringLiteral("ficha-financeira.pdf")));
}

TEST_F(Financeira, TerminationItemsFollowTheTermination)
{
    // Both terminations have the same employee and month and differ only in VIARES, so the items
    // have to be matched by it.
    for (int via : {1, 2})
        exec(QStringLiteral("insert into RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SAIDA, BRUTO, DESCTO, LIQUIDO) "
                            "values (1, 1, ?, '112026', '2026-11-30', 3000, 300, 2700)"),
             {via});
    // Another employee's termination with the same month and VIARES, which must stay out of the
    // list.
    exec(QStringLiteral("insert into RESCISOES (CODIGO, EMPRESA, VIARES, MESANO) values (2, 1, 1, '112026')"));
    struct I {
        int via;
        const char *cod;
    };
    // With the item added below, VIARES 1 has three items and VIARES 2 has one. Item 101 is in
    // both, so a mix-up would show in the counts.
    for (const I &i : {I{1, "101"}, I{1, "006"}, I{2, "101"}})
        exec(QStringLiteral("insert into RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, VALOR, DESCRDE) "
                            "values (1, 1, ?, ?, 0, 100, 'ITEM')"),
             {i.via, QString::fromLatin1(i.cod)});
    // an item stored without a description reads with the catalogue's
    exec(QStringLiteral("insert into RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, VALOR) "
                        "values (1, 1, 1, '007', 0, 33)"));
    tela->PageControl1->setCurrentWidget(tela->IDENT);
    tela->PageControl1->setCurrentWidget(tela->ANUAL);
    ClientDataSet &res = *DMDados->CDS_Rescisoes;
    ASSERT_EQ(res.recordCount(), 2) << "only the employee's terminations";
    ClientDataSet &itens = *DMDados->CDS_RdeRes;
    ASSERT_TRUE(res.locate(QStringLiteral("VIARES"), {1}));
    EXPECT_EQ(itens.recordCount(), 3);
    ASSERT_TRUE(itens.locate(QStringLiteral("CODRDE"), {QStringLiteral("007")}));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DESC_RDE")).asString().trimmed(),
              QStringLiteral("1/3 CONSTITUCIONAL DE FÉRIAS"));
    // A stored description wins over the catalogue's: 006 keeps "ITEM", while 007, stored without
    // one, took the catalogue's text.
    ASSERT_TRUE(itens.locate(QStringLiteral("CODRDE"), {QStringLiteral("006")}));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DESC_RDE")).asString().trimmed(), QStringLiteral("ITEM"));
    EXPECT_EQ(pag->DBGridItensRes->columnField(1)->fieldName(), QStringLiteral("DESC_RDE"));
    ASSERT_TRUE(res.locate(QStringLiteral("VIARES"), {2}));
    EXPECT_EQ(itens.recordCount(), 1);
    captura("financeira-rescisao.png", 1);
}

} // namespace
} // namespace zuzaz::test
