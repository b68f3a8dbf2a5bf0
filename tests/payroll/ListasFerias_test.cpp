// What the vacation planning prints: the schedule's texts, the rows of the year grouped by
// sector or by month and cut by the screen's filter (session company only), the prints of
// the screen, and the credit tab's bank list, list of employees on vacation and file.
#include "data/ModuloDadosFixture.h"

#include "data/Dados.h"

#include "banking/CreditoFerias.h"
#include "banking/screens/TelasBanking.h"
#include "payroll/ListasFerias.h"
#include "payroll/screens/ProgFerias.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PreparedReport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Joins the texts of all pages, numbered from 1, with a bar between them. A null print gives an
// empty text, so a test looking for a phrase fails on its expectation instead of crashing.
QString texto(const report::PreparedReport *r)
{
    QStringList t;
    if (r)
        for (int p = 1; p <= r->pageCount(); ++p)
            t << r->pageTexts(p);
    return t.join(QLatin1Char('|'));
}

// Keeps a print as PDF where the run asks for it (to be looked at).
void guarda(const report::PreparedReport *r, const char *nome)
{
    // With the variable unset or empty nothing is written, so an ordinary run leaves no PDFs
    // behind; a null print is skipped too.
    if (const QString dir = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR"); !dir.isEmpty() && r)
        report::writePdf(*r, QDir(dir).filePath(QString::fromLatin1(nome)));
}

TEST(ListasFerias, TextsOfTheSchedule)
{
    EXPECT_EQ(TituloEscalaFerias(2026), QStringLiteral("Programação de Férias Para o Ano..: 2026"));
    EXPECT_EQ(TituloMesEscala(7, QStringLiteral("JULHO")), QStringLiteral("Para o Mês - JULHO"));
    // Month 0 stands for rows with no start date. The trailing space belongs to the expected text.
    EXPECT_EQ(TituloMesEscala(0, QString()), QStringLiteral("Periodo de Gozo não definido "));

    LinhaEscalaFerias tomada;
    tomada.inicio = QDate(2026, 2, 2);
    tomada.fim = QDate(2026, 3, 3);
    // Status 9 marks a vacation already taken and gives the OK after the start date; the planned
    // row below has 0 and gives PR.
    tomada.status = 9;
    // This text must not show up in the result: once a row has its dates, the observation column
    // prints the enjoyment as "Ult-start/end" instead.
    tomada.observacao = QStringLiteral("RECIBO");
    LinhaEscalaFerias planejada = tomada;
    planejada.inicio = QDate(2026, 7, 1);
    planejada.fim = QDate(2026, 7, 30);
    planejada.status = 0;
    // Without a start there is no enjoyment to print, so the first column is empty and the row's
    // own observation comes through unchanged.
    LinhaEscalaFerias semInicio;
    semInicio.observacao = QStringLiteral("AGUARDANDO");
    struct Caso {
        // The cases refer to the rows above by reference, so those must stay alive and unchanged
        // until the loop ends.
        const LinhaEscalaFerias &l;
        const char *gozo, *obs;
    } casos[] = {
        {tomada, "02/02/2026 OK", "Ult-02/02/2026/03/03/2026"},
        {planejada, "01/07/2026 PR", "Ult-01/07/2026/30/07/2026"},
        {semInicio, "", "AGUARDANDO"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(GozoEscala(c.l), QString::fromUtf8(c.gozo));
        EXPECT_EQ(ObservacaoEscala(c.l), QString::fromUtf8(c.obs));
    }

    // back the day after the last day of the enjoyment, the second period's when there is one
    EXPECT_EQ(RetornoFerias(QDate(2026, 12, 20), QDate()), QDate(2026, 12, 21));
    // The end of the first period is ignored here: 10/01/2027 plus one day gives 11/01/2027, not
    // 01/01/2027.
    EXPECT_EQ(RetornoFerias(QDate(2026, 12, 31), QDate(2027, 1, 10)), QDate(2027, 1, 11));
    // With neither end known the result must be an invalid date, which callers can tell apart from
    // a real return day.
    EXPECT_FALSE(RetornoFerias(QDate(), QDate()).isValid());
}

// Four planning rows of 2026 in two sectors of company 1 (one taken, two planned, one
// without a start), one of another company and one of another year.
class EscalaDoAno : public test::ModuloDados {
protected:
    void SetUp() override
    {
        ModuloDados::SetUp();
        exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('001', 1, 'LOJA')"));
        exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('002', 1, 'ADMINISTRAÇÃO')"));
        // Sector code 001 exists in both companies. A lookup by code alone would name ANA's sector
        // OUTRA or list her twice.
        exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('001', 2, 'OUTRA')"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO) VALUES ('10', 1, 1, "
                            "'VENDEDOR')"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO) VALUES ('20', 1, 1, "
                            "'GERENTE')"));
        // Job 10 exists in two salary tables of the same company, so the job name has to be looked
        // up by table as well; otherwise OUTRA TABELA would turn up beside or instead of VENDEDOR.
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO) VALUES ('10', 1, 2, "
                            "'OUTRA TABELA')"));
        const struct {
            int codigo, empresa;
            const char *nome, *setor, *funcao, *inicio, *fim;
            int status;
            const char *obs;
        } linhas[] = {
            {1, 1, "ANA", "001", "10", "2026-02-02", "2026-03-03", 9, ""},
            {2, 1, "BETO", "002", "20", "2026-07-01", "2026-07-30", 0, ""},
            {3, 1, "CAIO", "001", "10", nullptr, nullptr, 0, "AGUARDANDO"},
            {4, 1, "DANI", "002", "10", "2026-02-10", "2026-03-11", 0, ""},
            {5, 2, "EVA", "001", "10", "2026-02-10", "2026-03-11", 0, ""},
        };
        // Each entry becomes an employee and a planning row with the same code, company, sector
        // and job, so the schedule can find the name, sector and job that belong to it.
        for (const auto &l : linhas) {
            exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, FUNCAO, SETOR, ADMISSAO, NIVSAL, "
                                "TIPO_SALARIO, JORNADA) VALUES (?, ?, ?, ?, ?, '2020-05-04', 3, 1, 220)"),
                 {l.codigo, l.empresa, QString::fromLatin1(l.nome), QString::fromLatin1(l.funcao),
                  QString::fromLatin1(l.setor)});
            // A null pointer becomes an empty QVariant, bound as SQL NULL. That is how CAIO gets a
            // planning row with neither start nor end.
            auto data = [](const char *d) { return d ? QVariant(QDate::fromString(QString::fromLatin1(d), Qt::ISODate)) : QVariant(); };
            exec(QStringLiteral("INSERT INTO FERIAS_PROG (ANO, CODIGO, EMPRESA, SETOR, FUNCAO, INIAQU, FIMAQU, LIMITE, "
                                "INICIO, FINAL, STATUS, OBSERV) VALUES ('2026', ?, ?, ?, ?, '2025-01-01', "
                                "'2025-12-31', '2026-11-01', ?, ?, ?, ?)"),
                 {l.codigo, l.empresa, QString::fromLatin1(l.setor), QString::fromLatin1(l.funcao), data(l.inicio),
                  data(l.fim), l.status, QString::fromLatin1(l.obs)});
        }
        // ANA has a row in 2025 too; a query that forgot the year would list her twice, the second
        // time without a month.
        exec(QStringLiteral("INSERT INTO FERIAS_PROG (ANO, CODIGO, EMPRESA, SETOR, FUNCAO, STATUS) "
                            "VALUES ('2025', 1, 1, '001', '10', 0)"));
    }
    // Flattens each row to "name sector job month", for example "BETO ADMINISTRAÇÃO GERENTE 7", so
    // content and order are compared in one go. The year is fixed at 2026, and a row without a
    // start shows month 0.
    QStringList escala(const FiltroProgramacao &f, OrdemEscala o)
    {
        QStringList r;
        for (const LinhaEscalaFerias &l : EscalaFerias(dados->TOLV.connection(), 2026, f, o))
            r << QStringLiteral("%1 %2 %3 %4").arg(l.nome, l.setor, l.cargo).arg(l.mes);
        return r;
    }
};

TEST_F(EscalaDoAno, RowsOfTheYearBySectorOrMonthAsTheFilterShowsThem)
{
    using Por = FiltroProgramacao::Por;
    using Sit = SituacaoProgramacao;
    struct Caso {
        const char *nome;
        // The filter is filled by position: what to filter by, situation, sector, job, then first
        // and last day of the period. An empty filter lets every 2026 row of the company through,
        // taken or not.
        FiltroProgramacao f;
        OrdemEscala ordem;
        // The order is part of the expectation. By month, ANA comes before DANI in February
        // although her sector sorts later, so the name decides within a month. The sector case
        // keeps ANA, who is taken, despite NaoGozadas, while the job case drops her despite Todas.
        QStringList esperado;
    } casos[] = {
        {"every row by sector name, then name",
         {},
         OrdemEscala::Setor,
         {"BETO ADMINISTRAÇÃO GERENTE 7", "DANI ADMINISTRAÇÃO VENDEDOR 2", "ANA LOJA VENDEDOR 2",
          "CAIO LOJA VENDEDOR 0"}},
        {"every row by month, those without a start first",
         {},
         OrdemEscala::Mes,
         {"CAIO LOJA VENDEDOR 0", "ANA LOJA VENDEDOR 2", "DANI ADMINISTRAÇÃO VENDEDOR 2",
          "BETO ADMINISTRAÇÃO GERENTE 7"}},
        {"a sector whatever the situation",
         {Por::Setor, Sit::NaoGozadas, QStringLiteral("001"), {}, {}, {}},
         OrdemEscala::Setor,
         {"ANA LOJA VENDEDOR 2", "CAIO LOJA VENDEDOR 0"}},
        {"a job hides the taken row with \"Todas\"",
         {Por::Funcao, Sit::Todas, {}, QStringLiteral("10"), {}, {}},
         OrdemEscala::Setor,
         {"DANI ADMINISTRAÇÃO VENDEDOR 2", "CAIO LOJA VENDEDOR 0"}},
        {"the period, not taken",
         {Por::Periodo, Sit::NaoGozadas, {}, {}, QDate(2026, 2, 1), QDate(2026, 3, 31)},
         OrdemEscala::Mes,
         {"DANI ADMINISTRAÇÃO VENDEDOR 2"}},
        {"taken alone",
         {Por::Situacao, Sit::Gozadas, {}, {}, {}, {}},
         OrdemEscala::Mes,
         {"ANA LOJA VENDEDOR 2"}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(escala(c.f, c.ordem), c.esperado) << c.nome << ": " << escala(c.f, c.ordem).join(QLatin1Char('|')).toStdString();
}

// "Imprimir": "Mês" groups the rows by month with the start marked OK or PR and the legend;
// "Setor" prints each row's own enjoyment in the observation and follows the filter shown.
TEST_F(EscalaDoAno, ScreenPrintsTheScheduleByMonthAndBySector)
{
    TFR_ProgFerias tela(dados->TOLV.connection());
    // The year has to be set before the click that loads the planning; the prints below work on
    // what that click brought in.
    tela.SpinEdit2->setValue(2026);
    tela.BTExecutarClick();
    // ANA, BETO, CAIO and DANI. EVA belongs to company 2 and ANA's 2025 row to another year.
    ASSERT_EQ(tela.ProgFerias_CDS->recordCount(), 4);

    // Button 1 of the group is the schedule by month and button 0, used further down, the one by
    // sector.
    tela.OrdemImp_BG->button(1)->setChecked(true);
    tela.BTImprimirClick();
    // The text is taken before the next print, because ultimaImpressao gives the latest one.
    const QString mes = texto(tela.ultimaImpressao());
    guarda(tela.ultimaImpressao(), "escala_por_mes.pdf");
    EXPECT_TRUE(mes.contains(QStringLiteral("Programação de Férias Para o Ano..: 2026"))) << mes.toStdString();
    const qsizetype semData = mes.indexOf(QStringLiteral("Periodo de Gozo não definido "));
    const qsizetype fevereiro = mes.indexOf(QStringLiteral("Para o Mês - FEVEREIRO"));
    const qsizetype julho = mes.indexOf(QStringLiteral("Para o Mês - JULHO"));
    // indexOf gives -1 for a missing heading, so this one condition proves that the three headings
    // exist and that they come in order, the undated group first.
    EXPECT_TRUE(semData >= 0 && semData < fevereiro && fevereiro < julho) << mes.toStdString();
    // ANA's vacation was taken (status 9) and DANI's is still planned (status 0); both fall in
    // February and differ in the mark.
    EXPECT_TRUE(mes.contains(QStringLiteral("02/02/2026 OK")));
    EXPECT_TRUE(mes.contains(QStringLiteral("10/02/2026 PR")));
    EXPECT_TRUE(mes.contains(QStringLiteral("Legenda Coluna DT. GOZO = OK Férias gozadas   PR Férias Programada ")));
    EXPECT_FALSE(mes.contains(QStringLiteral("EVA")));

    tela.CBSetor->setCurrentIndex(tela.CBSetor->findText(QStringLiteral("LOJA")));
    // Choosing the sector does not filter by itself in this test; the button is clicked so that
    // the print can follow the filter on the screen.
    tela.BTFiltrarSetor->click();
    tela.OrdemImp_BG->button(0)->setChecked(true);
    tela.BTImprimirClick();
    const QString setor = texto(tela.ultimaImpressao());
    guarda(tela.ultimaImpressao(), "escala_por_setor.pdf");
    EXPECT_TRUE(setor.contains(QStringLiteral("LOJA")));
    // ANA's row is taken and still printed, since filtering by sector does not look at the
    // situation.
    EXPECT_TRUE(setor.contains(QStringLiteral("Ult-02/02/2026/03/03/2026")));
    EXPECT_TRUE(setor.contains(QStringLiteral("AGUARDANDO")));
    EXPECT_TRUE(setor.contains(QStringLiteral("CAIO")));
    // BETO is in the other sector, so his absence shows that the print obeys the filter and not
    // the whole year loaded earlier.
    EXPECT_FALSE(setor.contains(QStringLiteral("BETO"))) << setor.toStdString();
}

// The demo's December: PATRÍCIA's released vacation, PEDRO's over December and January,
// CLÁUDIO's at Itaú without an account.
class CreditoPlanejamento : public test::ModuloDados {
protected:
    // Receives the credit file; the directory and its contents are removed when the fixture is
    // destroyed.
    QTemporaryDir pasta;

    // The order matters: demo data first, then the changes to employees and receipts, and last the
    // screen, which loads its credit list from them.
    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo_folha"));
        DMDados = dados.get();  // the bank list form is the banking screens' action
        registraTelasBanking();
        exec(QStringLiteral("UPDATE BANCOS SET ARQUIVO = 5 WHERE CODIGO = '341'"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET BCOSAL = '341', AGESAL = '3310', DVAGESAL = '2', "
                            "CTASAL = '0991234', DIGCTA = 'x' WHERE CODIGO = 12 AND EMP = 1"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET BCOSAL = '341', AGESAL = '3310', DVAGESAL = '2', "
                            "CTASAL = '0995555', DIGCTA = '4' WHERE CODIGO = 6 AND EMP = 1"));
        // PEDRO's vacation has two periods, paid under months 122026 and 012027. SITREC 2 passes
        // as released, while a receipt with 0 makes the file generation refuse the month.
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, INIG02, "
                            "FIMG02, DIAS02, MESPER1, MESPER2, SITREC) VALUES (6, 1, '2025-10-01', '2026-09-30', "
                            "'2026-12-22', '2026-12-31', 10, '2027-01-01', '2027-01-10', 10, '122026', '012027', 2)"));
        // The earnings line repeats the receipt's employee, company and first start date. Its two
        // values, 1000 and 500, count together as 1.500,00 in December's list.
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT, VALOR01, VALOR02) "
                            "VALUES (6, 1, '2026-12-22', '101', 20, 1000, 500)"));
        // CLÁUDIO gets the bank but no account number, so he appears in the lists to credit and is
        // left out of the file.
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET BCOSAL = '341' WHERE CODIGO = 9 AND EMP = 1"));
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, DIAS01, MESPER1, SITREC) "
                            "VALUES (9, 1, '2026-12-10', '2026-12-19', 10, '122026', 2)"));
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT, VALOR01) "
                            "VALUES (9, 1, '2026-12-10', '101', 10, 700)"));
        tela = std::make_unique<TFR_ProgFerias>(dados->TOLV.connection());
        // The clock is frozen so that two files written in the same test can be compared byte by
        // byte; a later call of the writer is given the same instant.
        tela->relogio = [] { return QDateTime(QDate(2026, 12, 16), QTime(17, 40, 5)); };
        tela->SEAnoPer->setValue(2026);
        tela->CBMes->setCurrentIndex(12);
        // Loads the credit list for the year and month chosen just above, so both must be set
        // first.
        tela->preencheCredito();
    }
    void TearDown() override
    {
        // The screen goes first because it works on the connection owned by the data module; the
        // global pointer is cleared before the base class tears that module down.
        tela.reset();
        DMDados = nullptr;
        ModuloDados::TearDown();
    }
    // Moves the list's cursor to the named employee. alternaImprim acts on the current row, so
    // tests assert this result first: on a failed search the mark would land on someone else.
    bool vaiPara(const QString &nome)
    {
        return tela->CDS_ArqBco->locate(QStringLiteral("NOME"), {nome});
    }
    // Fills in what generating the file needs: bank, batch, credit date and folder. The bank
    // filter is called explicitly after the choice. Tests then spoil one of these conditions at a
    // time.
    void escolheItau()
    {
        tela->CBBanco->setCurrentIndex(tela->CBBanco->findText(QStringLiteral("341")));
        tela->filtraBanco();
        tela->EdLote->setText(QStringLiteral("7"));
        tela->DTCredito->setDate(QDate(2026, 12, 18));
        tela->EdPasta->setText(pasta.path());
    }
    // The name carries the month and year of the credit, 12 and 2026, and not the credit date.
    QString arquivo() const { return QDir(pasta.path()).filePath(QStringLiteral("FERIAS_122026.TXT")); }
    std::unique_ptr<TFR_ProgFerias> tela;
};

// "Banco" prints the rows to credit by bank, its total the sum of the rows printed;
// "Relatório" the return dates; the "Por Periodo" print the month's receipts.
TEST_F(CreditoPlanejamento, BankListTotalsTheRowsPrintedAndTheOtherLists)
{
    // One row each for PATRÍCIA, PEDRO and CLÁUDIO; the totals below are built from these three.
    ASSERT_EQ(tela->CDS_ArqBco->recordCount(), 3);
    tela->BTBancoClick();
    QString banco = tela->ultimaRelacaoBanco().join(QLatin1Char('|'));
    EXPECT_TRUE(banco.contains(QStringLiteral("4.628,67"))) << banco.toStdString();  // 2.428,67 + 1.500,00 + 700,00
    EXPECT_TRUE(banco.contains(QStringLiteral("RELAÇÃO BANCÁRIA FÉRIAS DO MES : DEZEMBRO/2026")));
    // taken out by a double click: neither printed nor totalled
    ASSERT_TRUE(vaiPara(QStringLiteral("CLÁUDIO MARCOS ROCHA")));
    tela->alternaImprim();
    tela->BTBancoClick();
    banco = tela->ultimaRelacaoBanco().join(QLatin1Char('|'));
    // 4.628,67 less CLÁUDIO's 700,00.
    EXPECT_TRUE(banco.contains(QStringLiteral("3.928,67"))) << banco.toStdString();
    EXPECT_FALSE(banco.contains(QStringLiteral("CLÁUDIO")));
    EXPECT_EQ(tela->CDS_ArqBco->recordCount(), 3);  // the list as it was shown

    tela->BTRelatorioClick();
    const QString rel = texto(tela->ultimaImpressao());
    guarda(tela->ultimaImpressao(), "relacao_gozo_ferias.pdf");
    EXPECT_TRUE(rel.contains(QStringLiteral("RELAÇÃO DE FUNCIONÁRIOS EM GOZO DE FÉRIAS "))) << rel.toStdString();
    EXPECT_TRUE(rel.contains(QStringLiteral("21/12/2026")));  // PATRÍCIA: 01/12 to 20/12
    EXPECT_TRUE(rel.contains(QStringLiteral("11/01/2027")));  // PEDRO: back after the second period
    // Still the full total: the mark that took CLÁUDIO out of the bank list has no effect on this
    // report.
    EXPECT_TRUE(rel.contains(QStringLiteral("4.628,67")));

    tela->BTImprimirPerClick();
    const QString per = texto(tela->ultimaImpressao());
    guarda(tela->ultimaImpressao(), "ferias_gozadas.pdf");
    EXPECT_TRUE(per.contains(QStringLiteral("Relatório de Fperias Gozadas")));
    EXPECT_TRUE(per.contains(QStringLiteral("PATRÍCIA GOMES DE ALMEIDA")));
    EXPECT_TRUE(per.contains(QStringLiteral("12/2026")));
    EXPECT_TRUE(per.contains(QStringLiteral("01/01/2027")));  // PEDRO's second period
}

// "Gerar Arq." writes, through the vacation credit's writer, the very file the credit
// screen's writer makes of the same rows (the row taken out is not paid, the one without
// an account is left out); a receipt not released, or no batch, writes nothing.
TEST_F(CreditoPlanejamento, GeneratedFileIsTheVacationCreditFileOfTheRowsMarked)
{
    escolheItau();
    ASSERT_TRUE(vaiPara(QStringLiteral("PEDRO HENRIQUE ALVES")));
    // PEDRO is unmarked before the refused attempts, so the test also shows that his mark survives
    // them and the final run.
    tela->alternaImprim();

    // no batch: asked for, nothing written
    tela->EdLote->clear();
    tela->BTGerarArqClick();
    EXPECT_TRUE(prompter->messages().contains(TextoInformeLote));
    EXPECT_FALSE(QFile::exists(arquivo()));

    // a receipt of the month not released: refused before anything is touched
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SITREC) VALUES (1, 1, '2026-12-05', "
                        "'122026', 0)"));
    // The batch is put back so that the unreleased receipt is the one remaining reason to refuse.
    tela->EdLote->setText(QStringLiteral("7"));
    const int antes = tela->CDS_ArqBco->recordCount();
    tela->BTGerarArqClick();
    EXPECT_TRUE(prompter->messages().last().endsWith(QStringLiteral(" Não Liberada Exclua ou Libere")))
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_EQ(tela->CDS_ArqBco->recordCount(), antes);
    // Removes just the receipt inserted above, which clears the way for the run that must succeed.
    exec(QStringLiteral("DELETE FROM RECFER WHERE MATFUN = 1 AND SITREC = 0"));

    tela->BTGerarArqClick();
    ASSERT_TRUE(QFile::exists(arquivo())) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter->messages().last().startsWith(QStringLiteral("Arquivo gerado com sucesso na pasta ")));
    // A missing account does not stop the file: the row is skipped and the success message names
    // the employee.
    EXPECT_TRUE(prompter->messages().last().contains(QStringLiteral("CLÁUDIO MARCOS ROCHA sem nr de conta")));
    // the mark outlived the new list
    ASSERT_TRUE(vaiPara(QStringLiteral("PEDRO HENRIQUE ALVES")));
    EXPECT_EQ(tela->CDS_ArqBco->fieldByName(QStringLiteral("IMPRIM")).asString(), QStringLiteral("N"));

    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tela_ = f.readAll();
    f.close();
    // A second folder, because both files have the same name and the second would otherwise
    // replace the one being compared.
    QTemporaryDir outra;
    // The request repeats by hand what the screen was given: same bank, month, batch, credit date
    // and file name. Any difference here would show up as a difference in the bytes.
    PedidoCreditoFerias p;
    p.empresa = 1;
    p.banco = QStringLiteral("341");
    p.mesAno = QStringLiteral("122026");
    p.lote = 7;
    p.dataCredito = QDate(2026, 12, 18);
    p.pasta = outra.path();
    p.arquivo = QStringLiteral("FERIAS_122026.TXT");
    p.linhas = CarregaCreditoFerias(dados->TOLV.connection(), 1, p.mesAno);
    // Repeats the mark made on the screen. CLÁUDIO stays marked to be paid, so leaving him out is
    // up to the writer.
    for (LinhaCreditoFerias &l : p.linhas)
        l.pagar = l.f.nome == QLatin1String("PEDRO HENRIQUE ALVES") ? PagarNao : PagarSim;
    const ResultadoCredito r =
        GravaCreditoFerias(dados->TOLV.connection(), p, [] { return QDateTime(QDate(2026, 12, 16), QTime(17, 40, 5)); });
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    // Three rows go in and one payment comes out: PEDRO is not to be paid and CLÁUDIO has no
    // account, which leaves PATRÍCIA.
    EXPECT_EQ(r.enviados, 1);
    QFile g(r.caminho);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(tela_, g.readAll());
    // The search uses the unaccented part of PATRÍCIA's name, so it does not depend on how the
    // file encodes the Í.
    EXPECT_TRUE(tela_.contains("GOMES DE ALMEIDA"));
    EXPECT_FALSE(tela_.contains("PEDRO"));
}

// The screen on the demo company: the year planned and its two schedules, and the tab of
// the credit with its folder and batch (looked at as pictures when the run asks).
TEST_F(CreditoPlanejamento, DemoScheduleAndScreen)
{
    tela->SpinEdit2->setValue(2026);
    tela->BTExecutarClick();
    ClientDataSet &p = *tela->ProgFerias_CDS;
    ASSERT_GT(p.recordCount(), 2);
    // two starts planned by hand
    int n = 0;
    // Plans the first two rows that are not taken, one from 1 July and the other from 1 September.
    // The counter moves on edited rows alone, so a skipped row does not use up a date.
    for (p.first(); !p.eof() && n < 2; p.next()) {
        if (p.fieldByName(QStringLiteral("STATUS")).asInteger() == 9)
            continue;
        // The row is opened for change before its field is written and saved before the cursor
        // moves on, as a user would do it.
        tela->BTAlterarClick();
        p.fieldByName(QStringLiteral("INICIO")).setAsDate(QDate(2026, n == 0 ? 7 : 9, 1));
        tela->BTSalvarClick();
        ++n;
    }
    for (int ordem : {0, 1}) {
        tela->OrdemImp_BG->button(ordem)->setChecked(true);
        tela->BTImprimirClick();
        ASSERT_TRUE(tela->ultimaImpressao());
        EXPECT_GE(tela->ultimaImpressao()->pageCount(), 1);
        const QString t = texto(tela->ultimaImpressao());
        // Just the start was typed in; the sector print must also show the end, 30/07/2026, which
        // is the thirtieth day counting 1 July.
        EXPECT_TRUE(t.contains(ordem == 0 ? QStringLiteral("Ult-01/07/2026/30/07/2026")
                                          : QStringLiteral("01/07/2026 PR")))
            << t.toStdString();
        guarda(tela->ultimaImpressao(), ordem == 0 ? "demo_escala_setor.pdf" : "demo_escala_mes.pdf");
    }
    // Pictures are made on request alone, one per tab, named progferias_0.png onwards by tab
    // index. Nothing is asserted about them.
    if (const QString dir = qEnvironmentVariable("ZUZAZ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        auto *abas = tela->findChild<QTabWidget *>();
        tela->resize(1100, 650);
        tela->show();
        for (int i = 0; i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            tela->grab().save(QDir(dir).filePath(QStringLiteral("progferias_%1.png").arg(i)));
        }
    }
}

} // namespace
