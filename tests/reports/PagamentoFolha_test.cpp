// What the report centre changes in a released month: payment confirmation and its
// reversal, the bank document of a batch, the post-closing item edits and the payroll
// row removed or added by hand, each with its audit record.
#include "CentroRelatorio.h"

#include "platform/dataset/Manutencao.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/PagamentoFolha.h"
#include "reports/screens/RelZuzaz.h"
#include "reports/screens/RelZuzazPagamento.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// Runs the payment functions against one released month and checks what they leave in the
// database, the client datasets and the audit log. SetUp writes batch and status straight into the
// tables and then loads the report list. A test then usually places the current row of the payroll
// list, the batch summary or a register, queues the prompter's answers and makes the call. Several
// of these functions take no row or batch number, so the current row is part of their input and
// must be set first. Payroll tables are read back through exec, audit tables through the
// connection of TOLV_LOG.
class Pagamento : public Centro {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the rows changed below and the modules used to load
        // them are its own.
        Centro::SetUp();
        // Batch 2 sent to the bank (remittance R1): ANA and DIEGO; ELISA in batch 2 still
        // to pay; the other rows in batch 1.
        situacao(1, 2, 8, QStringLiteral("R1"));
        situacao(4, 2, 8, QStringLiteral("R1"));
        // Row 5 shares batch 2 but not its status, so a confirmation that selected by batch number
        // alone would change three rows instead of two and be noticed.
        situacao(5, 2, 2);
        // Loaded after the updates above, which bypass the client datasets; a list loaded earlier
        // would still show the old batches and statuses.
        CarregaFolhaRelatorio(*relat, Mes);
    }

    // Reads status and date from the table and not from the loaded list, so a change that stayed
    // in memory is not taken for a saved one. The row must exist, as the first result is used
    // unchecked; a null date comes back as an empty string.
    std::pair<int, QString> statusData(int matfun)
    {
        const auto r = exec(QStringLiteral("SELECT STATUS, DATALT FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = 1"
                                           " AND MESANO = ?"),
                            {matfun, Mes});
        return {r.rows[0][0].toInt(), r.rows[0][1].toDate().toString(QStringLiteral("dd/MM/yyyy"))};
    }
    // "TABELA op matfun" of every audit record, in the order written.
    QStringList auditoria()
    {
        QStringList r;
        // Sorting by CODIGO gives the order of writing. In the expectations below the middle
        // number is 0 for a row added, 1 for one changed and 2 for one removed, so "FOLGERAL 1 4"
        // is a change to employee 4's payroll row.
        for (const auto &l : dados->TOLV_LOG.connection()
                                 .execute(QStringLiteral("SELECT NOMETABELA, TIPOMOV, MATFUN FROM TAB_LOG ORDER BY CODIGO"))
                                 .rows)
            r << QStringLiteral("%1 %2 %3").arg(l[0].toString().trimmed()).arg(l[1].toInt()).arg(l[2].toInt());
        return r;
    }
    // Text stored with the audit record at position ordem, counted from 0 in the same order as
    // auditoria. With fewer records the result is an empty string, so the caller's expectation
    // fails instead of an index running past the end.
    QString snapshot(int ordem)
    {
        const auto r = dados->TOLV_LOG.connection().execute(
            QStringLiteral("SELECT e.CONTEUDO FROM ESP_LOG e JOIN TAB_LOG t ON t.CODIGO = e.ID_LOG ORDER BY t.CODIGO"));
        return int(r.rows.size()) > ordem ? r.rows[size_t(ordem)][0].toString() : QString();
    }
    // Moves the batch summary to the row with this batch and status and leaves it there for the
    // next call to use. Both values are compared because a batch has one summary row per status:
    // batch 2 starts with one for 8 and another for 2. On false the cursor has run to the end.
    bool vaiParaLote(int lote, int status)
    {
        ClientDataSet &l = *relat->CDS_ResLotes;
        for (l.first(); !l.eof(); l.next())
            if (l.fieldByName(QStringLiteral("LOTE")).asInteger() == lote
                && l.fieldByName(QStringLiteral("STATUS")).asInteger() == status)
                return true;
        return false;
    }
};

// --- payment confirmation --------------------------------------------------------------

TEST_F(Pagamento, ConfirmingTheBatchTouchesOnlyItsRowsOfThatStatusAndAuditsEach)
{
    // The confirmation below is given no batch number; it works on the summary row selected here.
    ASSERT_TRUE(vaiParaLote(2, 8));
    prompter->answerConfirm(true);
    // The result is the number of rows confirmed: employees 1 and 4, but not 5.
    EXPECT_EQ(ConfirmaPagamento(*dados, *relat, ConfirmacaoPagamento::TodosLote, QDate(2026, 12, 23)), 2);
    EXPECT_EQ(prompter->questions().value(0), TextoConfirmaPagamento);

    // The payment date passed in ends up in DATALT, together with status 9.
    EXPECT_EQ(statusData(1), std::make_pair(9, QStringLiteral("23/12/2026")));
    EXPECT_EQ(statusData(4), std::make_pair(9, QStringLiteral("23/12/2026")));
    EXPECT_EQ(statusData(5).first, 2);  // same batch, other status
    EXPECT_EQ(statusData(2).first, 2);
    // One change record per confirmed row, and none for employee 5, who was left alone.
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("FOLGERAL 1 1"), QStringLiteral("FOLGERAL 1 4")}));
    // The stored text shows the row after the change, with 9 and not the earlier 8.
    EXPECT_TRUE(snapshot(0).contains(QStringLiteral("STATUS.....: 9")));
    // the list is loaded again, unfiltered, and the batch shows as paid
    EXPECT_FALSE(folha().filtered());
    EXPECT_FALSE(FiltroLote);
    // The summary groups by status, so the pair to look for has moved from 2 and 8 to 2 and 9.
    EXPECT_TRUE(vaiParaLote(2, 9));
}

TEST_F(Pagamento, ConfirmingOneRowAndItsReversal)
{
    // Employee 5 is at status 2, so this also shows that a single row can be confirmed without
    // having been sent to the bank.
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {5}));
    prompter->answerConfirm(true);
    EXPECT_EQ(ConfirmaPagamento(*dados, *relat, ConfirmacaoPagamento::ApenasUm, QDate(2026, 12, 28)), 1);
    EXPECT_EQ(statusData(5), std::make_pair(9, QStringLiteral("28/12/2026")));
    // Employee 1 is in the same batch and must not follow the single confirmation.
    EXPECT_EQ(statusData(1).first, 8);
    EXPECT_EQ(folha().fieldByName(QStringLiteral("STATUS")).asInteger(), 9);

    // a paid row is not confirmed again
    EXPECT_EQ(ConfirmaPagamento(*dados, *relat, ConfirmacaoPagamento::ApenasUm, QDate(2026, 12, 29)), 0);
    // The first date survives, which shows that the refused call did not rewrite the row with the
    // 29th.
    EXPECT_EQ(statusData(5).second, QStringLiteral("28/12/2026"));

    // the reversal returns to 2 whatever the status before, after its question
    prompter->answerConfirm(true);
    EXPECT_TRUE(DesmarcaPagamento(*dados, *relat));
    EXPECT_EQ(prompter->questions().last(), TextoDesmarcaPagamento);
    EXPECT_EQ(statusData(5).first, 2);
    // Two records for three successful or refused calls: the confirmation and the reversal each
    // leave one, the refused confirmation none.
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("FOLGERAL 1 5"), QStringLiteral("FOLGERAL 1 5")}));
    // only offered for a paid row
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {1}));
    // Employee 1 is at status 8, sent but not paid, so there is nothing to reverse.
    EXPECT_FALSE(DesmarcaPagamento(*dados, *relat));
    EXPECT_EQ(statusData(1).first, 8);
}

TEST_F(Pagamento, AnsweringNoChangesNothing)
{
    prompter->answerConfirm(false);
    // A refusal returns 0, the same result as a row that cannot be confirmed; the empty audit
    // below shows that nothing was written on the way.
    EXPECT_EQ(ConfirmaPagamento(*dados, *relat, ConfirmacaoPagamento::TodosLote, QDate(2026, 12, 23)), 0);
    EXPECT_EQ(statusData(1).first, 8);
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Pagamento, AnAuditDatabaseThatCannotBeWrittenLeavesTheRowUnpaid)
{
    // the audit record cannot be written: the confirmation of the row goes with it
    dados->TOLV_LOG.connection().execute(QStringLiteral("ALTER TABLE TAB_LOG ADD OBRIGATORIO INTEGER NOT NULL"));
    // An unpaid row is chosen so that the call gets as far as writing and the failure comes from
    // the audit record, not from an ineligible status.
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {5}));
    prompter->answerConfirm(true);
    // The added column is mandatory and has no default, so an audit insert that does not fill it
    // is rejected and the error reaches the caller.
    EXPECT_ANY_THROW(ConfirmaPagamento(*dados, *relat, ConfirmacaoPagamento::ApenasUm, QDate(2026, 12, 28)));
    EXPECT_EQ(statusData(5).first, 2);
    // Found again by employee, because the failed call may have left the list on another row.
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {5}));
    EXPECT_EQ(folha().fieldByName(QStringLiteral("STATUS")).asInteger(), 2);
    // No change may stay pending in the client dataset: a later save of the list would otherwise
    // write the paid status without its audit record.
    EXPECT_EQ(folha().changeCount(), 0);
}

// --- bank document of a batch ----------------------------------------------------------

TEST_F(Pagamento, BankDocumentStartsFromTheBatchAndIsKeptPerCompanyMonthAndBatch)
{
    ASSERT_TRUE(vaiParaLote(2, 8));
    // The second argument is the user's level. Level 1 is enough here because the batch is not yet
    // paid.
    ASSERT_TRUE(AbreDocumentoLote(*relat, 1));
    // Opening the document narrows the payroll list to the selected batch and status, so employee
    // 5 drops out although he is in batch 2.
    EXPECT_EQ(visiveis(), (QList<qint64>{1, 4}));
    ClientDataSet &doc = *relat->LotePag_CDS;
    // No document is stored for this batch yet, so a new one is begun and its quantity and amount
    // are filled from the rows.
    EXPECT_EQ(doc.state(), DataSetState::Insert);
    EXPECT_EQ(doc.fieldByName(QStringLiteral("QUANT_ENV")).asInteger(), 2);
    // Sum of the net pay of the two rows: 2345.67 - 187.65 = 2158.02 and 1518.33 + 65.00 - 113.87
    // = 1469.46, together 3627.48.
    EXPECT_EQ(doc.fieldByName(QStringLiteral("VALOR_ENV")).asCurrency(), dinheiro("2345.67") - dinheiro("187.65")
                                                                              + dinheiro("1518.33") + dinheiro("65.00")
                                                                              - dinheiro("113.87"));
    doc.fieldByName(QStringLiteral("BANCO")).setAsString(QStringLiteral("001"));
    GravaDocumentoLote(*relat);
    // another batch's document of the same month, then the first one completed
    exec(QStringLiteral("INSERT INTO LOTE_DOCPAG (EMPRESA, MESANO, LOTE, QUANT_ENV) VALUES (1, ?, 1, 5)"), {Mes});
    // Same month and batch number under company 2, so a search without the company would find two
    // documents.
    exec(QStringLiteral("INSERT INTO LOTE_DOCPAG (EMPRESA, MESANO, LOTE, QUANT_ENV) VALUES (2, ?, 2, 7)"), {Mes});
    ASSERT_TRUE(AbreDocumentoLote(*relat, 1));
    EXPECT_EQ(doc.recordCount(), 1);
    // The stored document is opened this time, so it has to be put into edit; the first opening
    // was already inserting.
    doc.edit();
    doc.fieldByName(QStringLiteral("DATA_PAG")).setAsDate(QDate(2026, 12, 24));
    doc.fieldByName(QStringLiteral("QUANT_ACEITA")).setAsInteger(2);
    GravaDocumentoLote(*relat);
    const auto r = exec(QStringLiteral("SELECT EMPRESA, LOTE, QUANT_ENV, QUANT_ACEITA, DATA_PAG, BANCO FROM LOTE_DOCPAG"
                                       " ORDER BY EMPRESA, LOTE"));
    // Sorted by company and batch: index 0 is company 1 batch 1, index 1 the document under test,
    // index 2 company 2 batch 2.
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][3].toInt(), 0);   // batch 1 untouched
    EXPECT_TRUE(r.rows[0][4].isNull());
    // The quantity sent and the bank come from the first save and must survive the second, which
    // filled in other fields.
    EXPECT_EQ(r.rows[1][2].toInt(), 2);
    EXPECT_EQ(r.rows[1][3].toInt(), 2);
    EXPECT_EQ(r.rows[1][4].toDate(), QDate(2026, 12, 24));
    EXPECT_EQ(r.rows[1][5].toString(), QStringLiteral("001"));
    EXPECT_TRUE(r.rows[2][4].isNull());   // the other company's
}

TEST_F(Pagamento, BankDocumentOfAPaidBatchOnlyForLevelNine)
{
    situacao(1, 2, 9, QStringLiteral("R1"));
    situacao(4, 2, 9, QStringLiteral("R1"));
    // The list and its summary must be reloaded to show the new status; the selection of 2 and 9
    // below depends on it.
    CarregaFolhaRelatorio(*relat, Mes);
    ASSERT_TRUE(vaiParaLote(2, 9));
    EXPECT_FALSE(AbreDocumentoLote(*relat, 5));
    EXPECT_EQ(prompter->messages(), QStringList{TextoLoteConfirmado});
    // A refused opening must not leave the payroll list narrowed to the batch.
    EXPECT_FALSE(folha().filtered());
    ASSERT_TRUE(vaiParaLote(2, 9));
    EXPECT_TRUE(AbreDocumentoLote(*relat, 9));
}

// --- post-closing edits ----------------------------------------------------------------

TEST_F(Pagamento, ItemValueGoesToEarningOrDeductionByCode)
{
    // Codes 500 and 501 sit on either side of the line between earnings and deductions. Their INSS
    // flags are set to opposite values, so that INCINSS can be seen to follow the catalogue and
    // not a constant.
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS) VALUES ('500', 1, 'ULTIMO PROVENTO',"
                        " 'S', 'S', 'N')"));
    exec(QStringLiteral("UPDATE TABREMDESC SET INSS = 'N', IR = 'S' WHERE CODIGO = '501' AND EMPRESA = 1"));
    ClientDataSet &cat = *dados->CDS_TabRde;
    // The catalogue was changed directly in the database, so it is reopened to bring in the new
    // code and flags.
    cat.close();
    cat.open();
    const struct {
        const char *codigo;
        const char *valor;
        const char *valrem;
        const char *valdes;
        const char *inss;
    } casos[] = {{"500", "100.00", "100.00", "0", "S"}, {"501", "42.10", "0", "42.10", "N"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The code is not passed to NovoItemPosFechamento; it comes from the catalogue row
        // selected here.
        ASSERT_TRUE(cat.locate(QStringLiteral("CODIGO;EMPRESA"), {QString::fromLatin1(c.codigo), 1}));
        AbreItensPosFechamento(*dados, 2, Mes);
        NovoItemPosFechamento(*dados, 2, Mes, 1);
        ClientDataSet &itens = *dados->CDS_RdeGeral;
        itens.fieldByName(QStringLiteral("VALOR")).setAsCurrency(dinheiro(c.valor));
        itens.fieldByName(QStringLiteral("TIPORDE")).setAsInteger(0);
        ASSERT_TRUE(SalvaItemPosFechamento(*dados));
        const auto r = exec(QStringLiteral("SELECT VALREM, VALDES, QUANT, TIPO, INCINSS FROM RDEGERAL WHERE MATFUN = 2"
                                           " AND EMPRESA = 1 AND MESANO = ? AND CODRDE = ?"),
                            {Mes, QString::fromLatin1(c.codigo)});
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(Currency::fromVariant(r.rows[0][0]).value_or(Currency()), dinheiro(c.valrem));
        EXPECT_EQ(Currency::fromVariant(r.rows[0][1]).value_or(Currency()), dinheiro(c.valdes));
        // Quantity 30 and type 1 are not set by this loop; they are filled in while the item is
        // created or saved.
        EXPECT_EQ(Currency::fromVariant(r.rows[0][2]).value_or(Currency()), dinheiro("30"));
        EXPECT_EQ(r.rows[0][3].toInt(), 1);
        EXPECT_EQ(r.rows[0][4].toString().trimmed(), QString::fromLatin1(c.inss));
    }
    // the header follows its items; every save has its audit record
    const auto liquido = exec(QStringLiteral("SELECT LIQUIDO FROM FOLGERAL WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = ?"),
                              {Mes});
    // The new items add 100.00 and take away 42.10, a gain of 57.90, so 10057.89 leaves 9999.99
    // for what was there before.
    EXPECT_EQ(Currency::fromVariant(liquido.rows[0][0]).value_or(Currency()), dinheiro("10057.89"));
    EXPECT_EQ(auditoria().filter(QStringLiteral("RDEGERAL")).size(), 2);
}

TEST_F(Pagamento, ChangingAnItemKeepsItAnEarning)
{
    AbreItensPosFechamento(*dados, 1, Mes);
    ClientDataSet &itens = *dados->CDS_RdeGeral;
    ASSERT_TRUE(itens.locate(QStringLiteral("CODRDE"), {QStringLiteral("101")}));
    itens.edit();
    // Only VALOR is edited; the save has to carry it over to VALREM.
    itens.fieldByName(QStringLiteral("VALOR")).setAsCurrency(dinheiro("2500.00"));
    ASSERT_TRUE(SalvaItemPosFechamento(*dados));
    const auto r = exec(QStringLiteral("SELECT VALREM, VALDES FROM RDEGERAL WHERE MATFUN = 1 AND EMPRESA = 1"
                                       " AND MESANO = ? AND CODRDE = '101'"),
                        {Mes});
    EXPECT_EQ(Currency::fromVariant(r.rows[0][0]).value_or(Currency()), dinheiro("2500.00"));
    // the database keeps an item an earning or a deduction, never both
    EXPECT_EQ(Currency::fromVariant(r.rows[0][1]).value_or(Currency()), Currency());
    EXPECT_FALSE(auditoria().filter(QStringLiteral("RDEGERAL 1 1")).isEmpty());
}

TEST_F(Pagamento, RemovingThePayrollRowAsksTwiceKeepsTheItemsAndIsAudited)
{
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {5}));
    // Both answers are queued beforehand because the two questions are asked inside one call.
    prompter->answerConfirm(true);
    prompter->answerConfirm(true);
    EXPECT_TRUE(ExcluiFolhaPosFechamento(*dados, *relat));
    EXPECT_EQ(prompter->questions().value(0), TextoExcluiFolha);
    EXPECT_EQ(prompter->questions().size(), 2);
    EXPECT_TRUE(texto(QStringLiteral("SELECT MATFUN FROM FOLGERAL WHERE MATFUN = 5 AND EMPRESA = 1 AND MESANO = ?"),
                      {Mes})
                    .isEmpty());
    // The four items of employee 5 stay in RDEGERAL after their payroll row is gone.
    EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FROM RDEGERAL WHERE MATFUN = 5 AND EMPRESA = 1 AND MESANO = ?"),
                    {Mes}),
              QStringLiteral("4"));
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("FOLGERAL 2 5")});

    // the second question answered No: nothing removed, no record
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {4}));
    prompter->answerConfirm(true);
    prompter->answerConfirm(false);
    EXPECT_FALSE(ExcluiFolhaPosFechamento(*dados, *relat));
    EXPECT_EQ(statusData(4).first, 8);
    // Still the single record of the first removal.
    EXPECT_EQ(auditoria().size(), 1);
}

TEST_F(Pagamento, RightsRefusalStopsTheRemoval)
{
    setVerificaAcesso([](Operacao, const QString &, ClientDataSet *) { return false; });
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {5}));
    EXPECT_FALSE(ExcluiFolhaPosFechamento(*dados, *relat));
    // Takes the refusing check out again once the call is over.
    setVerificaAcesso(nullptr);
    // Rights are checked before anything is asked, so a refused user sees no question.
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(statusData(5).first, 2);
}

TEST_F(Pagamento, AddingAnEmptyRowByHand)
{
    ClientDataSet &func = *dados->CDS_Funcionarios;
    // The company parameter takes effect when the query is opened, hence the close before and the
    // open after.
    func.close();
    func.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    func.open();

    // still in the open calculation, then already released
    exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO) VALUES (7, 1, ?)"), {Mes});
    ASSERT_TRUE(func.locate(QStringLiteral("CODIGO"), {7}));
    // The employee is the current row of the register. Employee 7 is refused for his FOLMES row,
    // and employee 1 below for the payroll row he already has in this month.
    EXPECT_FALSE(IncluiFolhaManual(*dados, Mes));
    ASSERT_TRUE(func.locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_FALSE(IncluiFolhaManual(*dados, Mes));
    EXPECT_EQ(prompter->messages(), (QStringList{TextoFuncionarioNoCalculo, TextoFuncionarioLancado}));

    ASSERT_TRUE(func.locate(QStringLiteral("CODIGO"), {6}));
    EXPECT_TRUE(IncluiFolhaManual(*dados, QStringLiteral("022026")));
    const auto r = exec(QStringLiteral("SELECT STATUS, LOTE, DATINI, DATFIM, CODSET, CODCON, FUNCAO, USUINC, BRUTO"
                                       " FROM FOLGERAL WHERE MATFUN = 6 AND EMPRESA = 1 AND MESANO = '022026'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 2);
    EXPECT_EQ(r.rows[0][1].toInt(), 2);
    EXPECT_EQ(r.rows[0][2].toDate(), QDate(2026, 2, 1));
    // February 2026 has 28 days, so the end date must be worked out from the month given.
    EXPECT_EQ(r.rows[0][3].toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("001001001"));
    EXPECT_EQ(r.rows[0][5].toInt(), 1);
    EXPECT_EQ(r.rows[0][6].toString().trimmed(), QStringLiteral("01001"));
    EXPECT_EQ(r.rows[0][7].toString(), QString::number(Usuario));
    // The fallback is 1 on purpose: a gross pay that is null and yields no amount would fail here,
    // so a stored zero is required.
    EXPECT_EQ(Currency::fromVariant(r.rows[0][8]).value_or(dinheiro("1")), Currency());
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("FOLGERAL 0 6")});
}

TEST(PagamentoFolha, PeriodOfARowAddedByHand)
{
    // Month numbers 13 and 14 are not calendar months and take the period of December of the same
    // year; February 2024 covers the leap day.
    const struct {
        const char *mes;
        QDate inicio, fim;
    } casos[] = {{"022024", {2024, 2, 1}, {2024, 2, 29}},
                 {"122026", {2026, 12, 1}, {2026, 12, 31}},
                 {"132026", {2026, 12, 1}, {2026, 12, 31}},
                 {"142026", {2026, 12, 1}, {2026, 12, 31}}};
    for (const auto &c : casos) {
        const auto [inicio, fim] = PeriodoFolhaManual(QString::fromLatin1(c.mes));
        EXPECT_EQ(inicio, c.inicio) << c.mes;
        EXPECT_EQ(fim, c.fim) << c.mes;
    }
}

} // namespace

// --- the credit-in-account manual ------------------------------------------------------

namespace {

TEST_F(Pagamento, CreditManualShowsTheFileItLookedFor)
{
    QTemporaryDir raiz;
    // Kept so that the variable can be put back at the end, as the environment belongs to the
    // whole process.
    const QByteArray antes = qgetenv("VELMO_HOME");
    qputenv("VELMO_HOME", raiz.path().toUtf8());
    QVariantMap recebido;
    // Stands in for the PDF viewer and records the arguments it is called with. It holds a
    // reference to a local variable, so it has to be unregistered before the test returns.
    registerAction(QStringLiteral("TFR_VerPDF"), [&recebido](QWidget *, const QVariantMap &a) {
        recebido = a;
        return QVariant();
    });
    {
        TFR_RelZuzaz tela;
        auto *pag = tela.findChild<PagamentoRelZuzaz *>();
        ASSERT_NE(pag, nullptr);
        pag->BitBtn33Click();
        EXPECT_EQ(prompter->messages(), QStringList{TextoManualAusente});
        // With the file absent, the message replaces the viewer and the action is not run at all.
        EXPECT_TRUE(recebido.isEmpty());

        QDir(raiz.path()).mkpath(QStringLiteral("Manuais"));
        QFile manual(QDir(raiz.path()).filePath(QString::fromUtf8("Manuais/Manual de Instruções Credito em Conta1.pdf")));
        ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
        manual.write("%PDF-1.4\n");
        manual.close();
        pag->BitBtn33Click();
        // The file is looked for under VELMO_HOME, but the viewer receives the C:\Velmo form of
        // the path. The file name ends in Conta1.pdf while the description shown ends in
        // Conta.pdf.
        EXPECT_EQ(recebido.value(QStringLiteral("documento")).toString(),
                  QString::fromUtf8("C:\\Velmo\\Manuais\\Manual de Instruções Credito em Conta1.pdf"));
        EXPECT_EQ(recebido.value(QStringLiteral("descricao")).toString(),
                  QString::fromUtf8("Manual de Instruções Credito em Conta.pdf"));
    }
    unregisterAction(QStringLiteral("TFR_VerPDF"));
    // An empty value is taken as the variable not having been set, so it is removed rather than
    // left as an empty string.
    if (antes.isEmpty())
        qunsetenv("VELMO_HOME");
    else
        qputenv("VELMO_HOME", antes);
}

} // namespace
