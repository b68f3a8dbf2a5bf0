// The payroll report centre: the month it loads for the user, the batch filter, the batch
// assignment written and kept, the sector, contract and PDF marks, and the screen offscreen.
#include "CentroRelatorio.h"

#include "data/Dados1.h"
#include "data/RotinasTexto.h"
#include "payroll/FuncCalc.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "reports/ConsultasRelatorios.h"
#include "reports/RegrasRelZuzaz.h"
#include "reports/EntregaCredito.h"
#include "reports/screens/RelZuzaz.h"
#include "support/EmpresaGrande.h"

#include "platform/widgets/ScreenRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// --- month load -------------------------------------------------------------------------------

TEST_F(Centro, LoadsTheUsersSelectionOrderedByEmployeeWithoutComplementaryItems)
{
    item(1, 1, Mes, "700", "50.00", 9);  // complementary payroll item
    // A previous batch filter and another order do not survive the load.
    folha().setFilter(QStringLiteral("LOTE = 99"));
    folha().setFiltered(true);
    folha().setIndexFieldNames(QStringLiteral("NOME"));
    FiltroLote = true;

    EXPECT_EQ(CarregaFolhaRelatorio(*relat, MesRelatorioDe(12, QStringLiteral("2026"))), 3);
    EXPECT_EQ(MesRelatorio, QStringLiteral("122026"));
    EXPECT_FALSE(FiltroLote);
    EXPECT_EQ(visiveis(), (QList<qint64>{1, 4, 5}));  // ticked sectors and contracts, company 1
    EXPECT_EQ(TextoTotaisFolha(*relat),
              QString::fromUtf8("00003 Funcionários -> TOTAIS 6.929,30  643,87  6.285,43"));

    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {1}));
    ClientDataSet &itens = *relat->CDS_RdeGeral;
    QStringList codigos;
    for (itens.first(); !itens.eof(); itens.next())
        codigos << itens.fieldByName(QStringLiteral("CODRDE")).asString();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("101"), QStringLiteral("501")}));

    ClientDataSet &lotes = *relat->CDS_ResLotes;
    EXPECT_EQ(lotes.recordCount(), 1);
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("LOTE")).asInteger(), 1);

    EXPECT_EQ(MesRelatorioDe(3, QStringLiteral("2019")), QStringLiteral("032019"));
    EXPECT_EQ(CarregaFolhaRelatorio(*relat, QStringLiteral("032019")), 0);
}

// --- batch filter -----------------------------------------------------------------------------

TEST_F(Centro, BatchFilterText)
{
    const struct {
        qint64 lote, status;
        const char *remessa, *filtro;
    } casos[] = {
        {5, 2, "", "LOTE=5 and status = 2 and (remerssa='' or remerssa is null)"},
        {5, 8, "000123", "LOTE=5 and status = 8 and remerssa='000123'"},
        {1, 8, "R'01", "LOTE=1 and status = 8 and remerssa='R''01'"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FiltroDoLote(c.lote, c.status, QString::fromLatin1(c.remessa)), QString::fromLatin1(c.filtro));
}

TEST_F(Centro, BatchFilterWorksOnTheLoadedRowsAndTicksTheUsersSectors)
{
    situacao(1, 2, 8, QStringLiteral("000123"));
    situacao(4, 0, 2);
    CarregaFolhaRelatorio(*relat, Mes);
    ClientDataSet &lotes = *relat->CDS_ResLotes;
    QString totais = QStringLiteral("antes");

    ASSERT_TRUE(lotes.locate(QStringLiteral("LOTE"), {0}));
    EXPECT_FALSE(FiltraLoteFolha(*relat, *dados, calc->SetUsu_CDS, totais));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Lote Zero impossivel imprimir...")});
    EXPECT_EQ(totais, QStringLiteral("antes"));
    EXPECT_FALSE(FiltroLote);

    ASSERT_TRUE(lotes.locate(QStringLiteral("LOTE"), {2}));
    ASSERT_TRUE(FiltraLoteFolha(*relat, *dados, calc->SetUsu_CDS, totais));
    EXPECT_TRUE(FiltroLote);
    EXPECT_EQ(visiveis(), QList<qint64>{1});
    EXPECT_EQ(totais, QString::fromUtf8("00001 Funcionários Encontrados R$..: 2.158,02"));
    // Every sector of the user ticked in the database, but the list is not reloaded.
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM SETUSU WHERE CODUSU = ? AND IMPRIM <> 0"), {Usuario}),
              QStringLiteral("0"));

    // A batch not sent yet has no remittance: its rows are found all the same.
    ASSERT_TRUE(lotes.locate(QStringLiteral("LOTE"), {1}));
    ASSERT_TRUE(FiltraLoteFolha(*relat, *dados, calc->SetUsu_CDS, totais));
    EXPECT_EQ(visiveis(), QList<qint64>{5});
    EXPECT_EQ(relat->TOTAL(), dinheiro("2657.95"));
}

// --- batch assignment -------------------------------------------------------------------------

TEST_F(Centro, BatchAssignmentAsksAndRefuses)
{
    CarregaFolhaRelatorio(*relat, Mes);
    EXPECT_EQ(GravaLoteFolha(folha(), AcaoLote::Nenhuma, 7), 0);
    EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8("Selecione o Tipo de Ação...")});
    EXPECT_TRUE(prompter->questions().isEmpty());

    prompter->answerConfirm(false);
    EXPECT_EQ(GravaLoteFolha(folha(), AcaoLote::TodosAcima, 7), 0);
    EXPECT_EQ(prompter->questions(), QStringList{QStringLiteral("Confirma Lote ?")});

    // A row already sent to the bank keeps its batch.
    situacao(4, 2, 8, QStringLiteral("000123"));
    folha().refresh();
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {4}));
    prompter->clear();
    prompter->answerConfirm(true);
    EXPECT_EQ(GravaLoteFolha(folha(), AcaoLote::Selecionado, 7), 0);
    EXPECT_EQ(prompter->messages(),
              QStringList{QString::fromUtf8("Situção não permite mudar lote. Para reenviar ao banco vá\n"
                                            "na tela de crédito conta e mude a coluna creditar para sim...")});
    EXPECT_EQ(loteGravado(4), 2);
    for (int m : {1, 5})
        EXPECT_EQ(loteGravado(m), 1);
}

TEST_F(Centro, BatchAssignmentIsWrittenAndKept)
{
    situacao(1, 0, 9);                            // paid without a batch
    situacao(5, 3, 8, QStringLiteral("000123"));  // sent to the bank in batch 3
    CarregaFolhaRelatorio(*relat, Mes);

    // "Selecionado": the current row only.
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {4}));
    prompter->answerConfirm(true);
    EXPECT_EQ(GravaLoteFolha(folha(), AcaoLote::Selecionado, 2), 1);
    EXPECT_EQ(loteGravado(4), 2);

    // "Todos Acima" from the first row: the paid row and the row already at the bank keep
    // theirs; company 2's row of the same employee is never touched.
    folha().first();
    prompter->answerConfirm(true);
    EXPECT_EQ(GravaLoteFolha(folha(), AcaoLote::TodosAcima, 7), 1);
    EXPECT_EQ(loteGravado(1), 0);
    EXPECT_EQ(loteGravado(4), 7);
    EXPECT_EQ(loteGravado(5), 3);
    EXPECT_EQ(loteGravado(1, 2), 1);

    // Kept: the next load reads it back from the database.
    CarregaFolhaRelatorio(*relat, Mes);
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {4}));
    EXPECT_EQ(folha().fieldByName(QStringLiteral("LOTE")).asInteger(), 7);
}

TEST_F(Centro, BatchAssignmentOverABatchFilterVisitsEachRowOnce)
{
    situacao(1, 2, 2);
    situacao(4, 2, 2);
    CarregaFolhaRelatorio(*relat, Mes);
    QString totais;
    ASSERT_TRUE(relat->CDS_ResLotes->locate(QStringLiteral("LOTE"), {2}));
    ASSERT_TRUE(FiltraLoteFolha(*relat, *dados, calc->SetUsu_CDS, totais));
    ASSERT_EQ(visiveis(), (QList<qint64>{1, 4}));

    // The rows leave the filter as they get the new batch; both are still written once.
    prompter->answerConfirm(true);
    EXPECT_EQ(GravaLoteFolha(folha(), AcaoLote::TodosAcima, 7), 2);
    EXPECT_EQ(loteGravado(1), 7);
    EXPECT_EQ(loteGravado(4), 7);
    EXPECT_EQ(loteGravado(5), 1);
    EXPECT_TRUE(folha().isEmpty());
}

// --- marks ------------------------------------------------------------------------------------

TEST_F(Centro, SectorChoicesGiveTheMarkAndTheCode)
{
    const QString setor = QStringLiteral("002001001");
    const struct {
        EscolhaSetores escolha;
        int marca;
        const char *codigo;
    } casos[] = {
        {EscolhaSetores::MarcarTodos, 0, "T  "},          {EscolhaSetores::MarcarSecretaria, 0, "002"},
        {EscolhaSetores::MarcarSetor, 0, "002001001"},    {EscolhaSetores::DesmarcarTodos, 1, "T  "},
        {EscolhaSetores::DesmarcarSecretaria, 1, "002"},  {EscolhaSetores::DesmarcarSetor, 1, "002001001"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MarcaDaEscolha(c.escolha, setor), std::make_pair(c.marca, QString::fromLatin1(c.codigo)));
}

TEST_F(Centro, PdfFlagsAndContractMarksStayInTheirCompany)
{
    exec(QStringLiteral("UPDATE FOLGERAL SET IMPRIM = 'S'"));
    auto imprim = [&](int matfun, int empresa) {
        return texto(QStringLiteral("SELECT IMPRIM FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                     {matfun, empresa, Mes});
    };
    db::Connection &c = dados->TOLV.connection();
    InvertePdfFuncionario(c, 1, 1, Mes, QStringLiteral("S"));
    EXPECT_EQ(imprim(1, 1), QStringLiteral("N"));
    EXPECT_EQ(imprim(1, 2), QStringLiteral("S"));
    InvertePdfFuncionario(c, 1, 1, Mes, QStringLiteral("N"));
    EXPECT_EQ(imprim(1, 1), QStringLiteral("S"));
    InvertePdfFuncionario(c, 1, 4, Mes, QString());  // empty is not "N": becomes "N"
    EXPECT_EQ(imprim(4, 1), QStringLiteral("N"));

    MarcaPdfMes(c, 1, Mes, false);
    for (int m : {1, 2, 3, 4, 5})
        EXPECT_EQ(imprim(m, 1), QStringLiteral("N"));
    EXPECT_EQ(imprim(1, 2), QStringLiteral("S"));
    EXPECT_EQ(texto(QStringLiteral("SELECT IMPRIM FROM FOLGERAL WHERE MESANO = '112026'")), QStringLiteral("S"));

    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 1"));
    MarcaTodosContratos(c, 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT SUM(IMPRIM) FROM TIPOCONTRATO WHERE EMPRESA = 1")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT IMPRIM FROM TIPOCONTRATO WHERE EMPRESA = 2")), QStringLiteral("1"));
}

// --- the screen -------------------------------------------------------------------------------

TEST_F(Centro, ScreenLoadsTheChosenMonthAndKeepsTheSelections)
{
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 1 WHERE EMPRESA = 2"));
    TFR_RelZuzaz tela;
    tela.show();
    EXPECT_EQ(tela.windowTitle(), QString::fromUtf8("TOLV - Relatórios de folhas de pagamentos"));
    EXPECT_EQ(tela.SpinEdit1->value(), 2026);
    EXPECT_EQ(tela.messel->text(), QStringLiteral("0"));
    EXPECT_FALSE(tela.Panel3->isVisibleTo(&tela));
    EXPECT_FALSE(tela.BitBtn7->isVisibleTo(&tela));
    // Every contract type of the company ticked again at the opening, only this company's listed.
    EXPECT_EQ(texto(QStringLiteral("SELECT SUM(IMPRIM) FROM TIPOCONTRATO WHERE EMPRESA = 1")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT IMPRIM FROM TIPOCONTRATO WHERE EMPRESA = 2")), QStringLiteral("1"));
    EXPECT_EQ(dados->CDS_Contrato->recordCount(), 3);
    EXPECT_EQ(calc->SetUsu_CDS->recordCount(), 3);  // the user's sectors of company 1

    // Before a month is chosen in the box a sector choice does not load.
    ASSERT_TRUE(calc->SetUsu_CDS->locate(QStringLiteral("CODIGO"), {QStringLiteral("001001001")}));
    tela.RadioGroup2->setItemIndex(2);
    EXPECT_TRUE(MesRelatorio.isEmpty());
    EXPECT_FALSE(tela.Panel3->isVisibleTo(&tela));

    // Choosing December loads it: CARLA's contract is ticked again.
    ASSERT_EQ(tela.DBLookupComboBox3->count(), 2);
    tela.DBLookupComboBox3->setCurrentIndex(1);
    emit tela.DBLookupComboBox3->activated(1);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tela.messel->text(), QStringLiteral("1"));
    EXPECT_EQ(MesRelatorio, Mes);
    EXPECT_EQ(visiveis(), (QList<qint64>{1, 3, 4, 5}));
    EXPECT_TRUE(tela.Panel3->isVisibleTo(&tela));
    EXPECT_TRUE(tela.BitBtn7->isVisibleTo(&tela));
    EXPECT_TRUE(tela.DBGrid4->isVisibleTo(&tela));
    EXPECT_TRUE(tela.Label13->text().startsWith(QString::fromUtf8("00004 Funcionários -> TOTAIS ")));

    // "Desmar Uma Sec." on the school's secretariat reloads without its employees.
    ClientDataSet &setUsu = *calc->SetUsu_CDS;
    ASSERT_TRUE(setUsu.locate(QStringLiteral("CODIGO"), {QStringLiteral("002001001")}));
    tela.RadioGroup2->setItemIndex(4);
    EXPECT_EQ(tela.RadioGroup2->itemIndex(), -1);
    EXPECT_EQ(visiveis(), (QList<qint64>{1, 3}));
    EXPECT_EQ(texto(QStringLiteral("SELECT IMPRIM FROM SETUSU WHERE CODIGO = '002001001' AND EMPRESA = 1 "
                                   "AND CODUSU = ?"),
                    {Usuario}),
              QStringLiteral("1"));

    // A double click on a contract type flips its mark; the list follows at the next load.
    ASSERT_TRUE(dados->CDS_Contrato->locate(QStringLiteral("CODIGO"), {2}));
    tela.DBGrid17DblClick();
    EXPECT_EQ(texto(QStringLiteral("SELECT IMPRIM FROM TIPOCONTRATO WHERE CODIGO = 2 AND EMPRESA = 1")),
              QStringLiteral("1"));
    tela.BitBtn29Click();
    EXPECT_TRUE(tela.GRContrato->isVisibleTo(&tela));
    EXPECT_EQ(visiveis(), QList<qint64>{1});

    // The contract column cannot be searched; a search keeps the name it stands on.
    tela.DBGrid1TitleClick(tela.DBGrid1->columnOf(QStringLiteral("NOMCON")));
    EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8("Não é permitido pesquisar nesta coluna")});
    prompter->answerInput(QStringLiteral("ana"));
    tela.DBGrid1TitleClick(tela.DBGrid1->columnOf(QStringLiteral("NOME")));
    EXPECT_EQ(NomeLocalizado, QStringLiteral("ANA"));

    // A year without payroll: the message, the totals emptied, the panel stays.
    prompter->clear();
    tela.SpinEdit1->setValue(2019);
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Nenhum registro encontrado para estes parametros")});
    EXPECT_TRUE(tela.Label13->text().isEmpty());
    EXPECT_TRUE(tela.Panel3->isVisibleTo(&tela));

    // A year typed and "Executar" reached without leaving the box: the year typed is read.
    prompter->clear();
    QLineEdit *anoDigitado = tela.SpinEdit1->findChild<QLineEdit *>();
    ASSERT_NE(anoDigitado, nullptr);
    anoDigitado->setText(QStringLiteral("2026"));
    tela.BitBtn1Click();
    EXPECT_EQ(tela.SpinEdit1->value(), 2026);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(u'|').toStdString();
    EXPECT_FALSE(tela.Label13->text().isEmpty());

    tela.BTFecClick();
    EXPECT_FALSE(folha().active());
    EXPECT_FALSE(dados->CDS_Contrato->filtered());
    EXPECT_FALSE(calc->SetUsu_CDS->filtered());
}

// Once a month is loaded, the items of the employee under the cursor show every column
// whole beside the batches, in a window that fits a 1366x768 desktop.
TEST_F(Centro, LoadedMonthShowsTheItemsWhole)
{
    TFR_RelZuzaz tela;
    tela.show();
    tela.DBLookupComboBox3->setCurrentIndex(1);
    emit tela.DBLookupComboBox3->activated(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(tela.DBGrid2->isVisible());
    const int colunas = tela.DBGrid2->horizontalHeader()->length();
    EXPECT_GE(colunas, 500);
    EXPECT_GE(tela.DBGrid2->viewport()->width(), colunas);
    EXPECT_LE(tela.width(), 1366 - 16);
}

// A company of 1,500 more employees: the centre opens with the first rows of the month the
// menu read and of the employees (by code), a search by code finds one not read yet, and the
// month chosen lists, column for column, what the month's query read whole with DISTINCT
// gives (its joins are by key: the rows and their order are the same).
TEST_F(Centro, ALargeCompanyOpensWithItsFirstRowsAndListsTheMonthAsAWholeDistinctRead)
{
    exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1001; DECLARE SETOR VARCHAR(9); DECLARE CONTRATO INTEGER; BEGIN "
        "WHILE (I <= 2500) DO BEGIN "
        "SETOR = IIF(MOD(I, 3) = 0, '001001002', IIF(MOD(I, 5) = 0, '002001001', '001001001')); "
        "CONTRATO = IIF(MOD(I, 7) = 0, 2, IIF(MOD(I, 4) = 0, 3, 1)); "
        "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, CODCON, FUNCAO, NIVSAL, ESTCIV, SEXO, GRAU, CPF) "
        "VALUES (:I, 1, 'SERVIDOR ' || (3500 - :I), :SETOR, :CONTRATO, IIF(MOD(:I, 2) = 0, '01001', '01002'), "
        "MOD(:I, 7), 1, 0, '07', LPAD(:I, 11, '0')); "
        "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, CODCON, FUNCAO, LOTE) "
        "VALUES (:I, 1, '122026', :SETOR, :CONTRATO, IIF(MOD(:I, 2) = 0, '01001', '01002'), 1); "
        "I = I + 1; END END"));
    // a header whose employee is gone, and one of a sector the user does not have: left out
    Relatorio::folha(1, 9999, Mes, "001001001", 1, "01001");
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, CODCON, FUNCAO, GRAU, CPF) "
                        "VALUES (2501, 1, 'SEM SETOR', '003001001', 1, '01001', '07', '00000002501')"));
    Relatorio::folha(1, 2501, Mes, "003001001", 1, "01001");
    const int empregados = texto(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = 1")).toInt();

    const auto parametros = [](ClientDataSet &d) {
        d.paramByName(QStringLiteral("wmes")).setAsString(Mes);
        d.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        d.paramByName(QStringLiteral("wusu")).setAsInteger(Usuario);
        d.paramByName(QStringLiteral("wtab")).setAsInteger(1);
    };
    const auto linhas = [](ClientDataSet &d) {
        QStringList todas;
        for (d.first(); !d.eof(); d.next()) {
            QStringList campos;
            for (int i = 0; i < d.fieldCount(); ++i)
                campos << d.field(i).fieldName() + QLatin1Char('=') + d.field(i).asString();
            todas << campos.join(QLatin1Char('|'));
        }
        return todas;
    };
    // the server walks the month's entries of an index in the employee's order: the first
    // rows come without a sort of the month, and no other month or company is passed
    const QString plano = dados->TOLV.connection().plano(relat::sqlZuzaz());
    EXPECT_TRUE(test::lePelaChave(plano, QStringLiteral("FOLGERAL"), QStringLiteral("IDX_FOLGERAL_MES_MAT")))
        << plano.toStdString();
    EXPECT_TRUE(plano.contains(QLatin1String("Index \"IDX_FOLGERAL_MES_MAT\" Range Scan"))) << plano.toStdString();
    // the month as the menu reads it before the screen
    folha().close();
    parametros(folha());
    folha().open();
    TFR_RelZuzaz tela;
    tela.resize(1366, 768);
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(folha().allFetched());
    ClientDataSet &func = *dados->CDS_Funcionarios;
    EXPECT_FALSE(func.allFetched());
    EXPECT_LT(func.fetchedCount(), empregados);
    EXPECT_TRUE(test::lePelaChave(dados->TOLV.connection().plano(func.commandText()), QStringLiteral("FUNCIONARIOS"),
                                  QStringLiteral("PK_FUNCIONARIOS")));
    EXPECT_EQ(func.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    ASSERT_TRUE(func.findKey({2500}));
    EXPECT_EQ(func.fieldByName(QStringLiteral("NOME")).asString().trimmed(), QStringLiteral("SERVIDOR 1000"));
    EXPECT_EQ(func.recNo(), texto(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO <= 2500")).toInt());
    EXPECT_EQ(func.recordCount(), empregados);
    qint64 antes = 0;
    for (func.first(); !func.eof(); func.next()) {
        EXPECT_GT(func.fieldByName(QStringLiteral("CODIGO")).asInteger(), antes);
        antes = func.fieldByName(QStringLiteral("CODIGO")).asInteger();
    }

    // the month's query as it was, inner joins and DISTINCT, read whole; a contract type
    // unticked after the opening ticked them all
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 1 WHERE CODIGO = 2 AND EMPRESA = 1"));
    QString distinta = relat::sqlZuzaz();
    const auto troca = [&](const QString &de, const QString &para) {
        ASSERT_TRUE(distinta.contains(de)) << de.toStdString();
        distinta.replace(de, para);
    };
    troca(QStringLiteral("select "), QStringLiteral("select distinct "));
    for (const char *tabela : {"FUNCIONARIOS fu", "SETUSU su", "TIPOCONTRATO tc"})
        troca(QStringLiteral(" left join %1 ").arg(QLatin1String(tabela)),
              QStringLiteral(" inner join %1 ").arg(QLatin1String(tabela)));
    troca(QStringLiteral(" and fu.CODIGO is not null and su.CODIGO is not null and tc.CODIGO is not null"), QString());
    troca(QStringLiteral(" order by f.EMPRESA, f.MESANO, f.MATFUN"), QString());
    ClientDataSet inteira(QStringLiteral("CDS_Inteira"));
    inteira.setConnection(&dados->TOLV.connection());
    inteira.setCommandText(distinta);
    parametros(inteira);
    inteira.open();
    const QStringList esperadas = linhas(inteira);
    ASSERT_GT(esperadas.size(), 600);
    EXPECT_FALSE(esperadas.join(QLatin1Char('\n')).contains(QStringLiteral("MATFUN=9999|")));
    EXPECT_FALSE(esperadas.join(QLatin1Char('\n')).contains(QStringLiteral("MATFUN=2501|")));
    EXPECT_FALSE(esperadas.join(QLatin1Char('\n')).contains(QStringLiteral("|CODCON=2|")));

    tela.DBLookupComboBox3->setCurrentIndex(1);
    emit tela.DBLookupComboBox3->activated(1);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tela.Label13->text().startsWith(StrZero(esperadas.size(), 5) + QString::fromUtf8(" Funcionários")))
        << tela.Label13->text().toStdString();
    const QStringList listadas = linhas(folha());
    ASSERT_EQ(listadas.size(), esperadas.size());
    for (qsizetype i = 0; i < listadas.size(); ++i)
        if (listadas[i] != esperadas[i]) {
            ADD_FAILURE() << "row " << i << ":\n" << listadas[i].toStdString() << "\n" << esperadas[i].toStdString();
            break;
        }
    tela.BTFecClick();
}

// The centre opens on the processing month, and loads the month shown in its box even
// when a screen opened from it (the credit screen) moved or reopened the shared month list.
TEST_F(Centro, ScreenOpensOnTheProcessingMonthAndKeepsItAfterAnotherScreen)
{
    TFR_RelZuzaz tela;
    tela.show();
    EXPECT_EQ(tela.DBLookupComboBox3->currentText(), QStringLiteral("DEZEMBRO"));
    emit tela.DBLookupComboBox3->activated(tela.DBLookupComboBox3->currentIndex());
    EXPECT_EQ(MesRelatorio, Mes);
    EXPECT_EQ(visiveis(), (QList<qint64>{1, 3, 4, 5}));

    ClientDataSet &meses = *dados->CDS_Meses;
    meses.close();
    meses.open();
    meses.first();  // NOVEMBRO
    prompter->clear();
    tela.BitBtn1Click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(MesRelatorio, Mes);
    EXPECT_EQ(visiveis(), (QList<qint64>{1, 3, 4, 5}));
    // the lots grid names the secretariat column in words
    bool achou = false;
    for (int c = 0; c < tela.DBGrid14->model()->columnCount(); ++c)
        achou = achou || tela.DBGrid14->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Secretaria");
    EXPECT_TRUE(achou);
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA"); !pasta.isEmpty()) {
        (&tela)->resize(1366, 768);
        (&tela)->show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        (&tela)->grab().save(pasta + QStringLiteral("/centro-dezembro.png"));
    }
}

TEST_F(Centro, ScreenBatchButtonsWorkOnTheLoadedList)
{
    TFR_RelZuzaz tela;
    tela.show();
    emit tela.DBLookupComboBox3->activated(0);  // November chosen in the box (it opens on December)
    ASSERT_EQ(visiveis(), QList<qint64>{1});
    emit tela.DBLookupComboBox3->activated(1);
    ASSERT_EQ(visiveis(), (QList<qint64>{1, 3, 4, 5}));  // every contract ticked at the opening

    // Batch summary: a double click filters, 'Desativa Filtro' shows all again.
    situacao(4, 2, 2);
    tela.BitBtn1Click();
    ASSERT_TRUE(relat->CDS_ResLotes->locate(QStringLiteral("LOTE"), {2}));
    tela.DBGrid4DblClick();
    EXPECT_EQ(visiveis(), QList<qint64>{4});
    EXPECT_EQ(tela.Label13->text(), QString::fromUtf8("00001 Funcionários Encontrados R$..: 1.469,46"));
    tela.BitBtn8Click();
    EXPECT_FALSE(FiltroLote);
    EXPECT_EQ(visiveis(), (QList<qint64>{1, 3, 4, 5}));

    // Only the batch column of the summary can be searched.
    tela.DBGrid4TitleClick(tela.DBGrid4->columnOf(QStringLiteral("WLIQ")));
    EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8("Não é permitido pesquisar nesta coluna")});

    // 'Marcar' with "Selecionado" on batch 7 of the batch grid.
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {5}));
    ASSERT_TRUE(modulos->terc->Lotes_CDS->locate(QStringLiteral("LOTE"), {7}));
    tela.RadioGroup1->setItemIndex(0);
    prompter->answerConfirm(true);
    tela.BitBtn4Click();
    EXPECT_EQ(loteGravado(5), 7);
    EXPECT_EQ(loteGravado(1), 1);
}

// --- hand-over to the credit screen ------------------------------------------------------------

// 'Credito Conta' opens the credit screen by name with the month loaded, the batch of the
// current batch-summary row and the company's salary bank; with "Só  Lote" "Sim" an
// empty batch says so and opens nothing. The month is loaded again afterwards.
TEST_F(Centro, CreditHandOverPassesMonthBatchAndBank)
{
    struct Recebido {
        QString mes, banco;
        int lote = -1;
        int vezes = 0;
        int linhasVistas = -1;
    } recebido;
    registerScreen(QStringLiteral("TFR_CredConta"), [&](QWidget *p) -> QDialog * {
        auto *d = new QDialog(p);
        (new QLineEdit(d))->setObjectName(QStringLiteral("EdMesAno"));
        auto *lote = new QSpinBox(d);
        lote->setObjectName(QStringLiteral("EdLote"));
        lote->setRange(0, 9999);
        return d;
    });
    exec(QStringLiteral("UPDATE EMPRESA SET BCOSALARIO = '237' WHERE CODIGO = 1"));
    exec(QStringLiteral("UPDATE EMPRESA SET BCOSALARIO = '001' WHERE CODIGO = 2"));
    situacao(4, 2, 2);
    situacao(5, 2, 2);

    TFR_RelZuzaz tela;
    tela.show();
    // Nothing loaded yet: nobody to credit.
    tela.BTCredClick();
    EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8("Nenhum funcionário selecionado...")});
    EXPECT_EQ(recebido.vezes, 0);

    emit tela.DBLookupComboBox3->activated(1);
    ASSERT_TRUE(relat->CDS_ResLotes->locate(QStringLiteral("LOTE"), {2}));
    prompter->clear();
    prompter->answerModal([&](QObject *o) {
        auto *d = qobject_cast<QDialog *>(o);
        recebido.mes = d->findChild<QLineEdit *>(QStringLiteral("EdMesAno"))->text();
        recebido.lote = d->findChild<QSpinBox *>(QStringLiteral("EdLote"))->value();
        recebido.banco = d->property("wBanco").toString();
        recebido.linhasVistas = folha().recordCount();
        ++recebido.vezes;
        // While the credit screen is open a row is sent: the centre shows it once it closes.
        exec(QStringLiteral("UPDATE FOLGERAL SET STATUS = 8 WHERE MATFUN = 4 AND EMPRESA = 1 AND MESANO = ?"), {Mes});
        return 1;
    });
    tela.BTCredClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(recebido.vezes, 1);
    EXPECT_EQ(recebido.mes, Mes);
    EXPECT_EQ(recebido.lote, 2);
    EXPECT_EQ(recebido.banco, QStringLiteral("237"));  // this company's bank, not the other's
    EXPECT_EQ(recebido.linhasVistas, 2);              // "Só  Lote": the batch's two rows
    // Back in the centre: no filter, the month loaded again with the row sent.
    EXPECT_FALSE(folha().filtered());
    EXPECT_FALSE(FiltroLote);
    EXPECT_EQ(visiveis(), (QList<qint64>{1, 3, 4, 5}));
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {4}));
    EXPECT_EQ(folha().fieldByName(QStringLiteral("STATUS")).asInteger(), 8);

    unregisterScreen(QStringLiteral("TFR_CredConta"));
}

TEST(EntregaCredito, FilterOnBatchAndRemittance)
{
    EXPECT_EQ(FiltroEntregaCredito(2, QStringLiteral("15")), QStringLiteral("LOTE=2 and remerssa = '15'"));
    EXPECT_EQ(FiltroEntregaCredito(7, QStringLiteral(" ")),
              QStringLiteral("LOTE=7 and (remerssa='' or remerssa is null)"));
    EXPECT_EQ(FiltroEntregaCredito(1, QStringLiteral("O'1")), QStringLiteral("LOTE=1 and remerssa = 'O''1'"));
}

} // namespace
