// The month's short lists printed over the demo client's December, calculated and released
// as a clerk would: each list's total is the sum of the items it covers. With
// ZUZAZ_RELATORIOS_PDF set to a folder, every form is also written there as PDF.
#include "data/Dados.h"
#include "data/ModuloDadosFixture.h"
#include "employees/screens/PrintContSin.h"
#include "payroll/FuncCalc.h"
#include "platform/currency/DisplayMask.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"
#include "reports/Darf.h"
#include "reports/PlanilhasRelZuzaz.h"
#include "platform/office/Spreadsheet.h"
#include "reports/DMRelatorios.h"
#include "reports/RegrasRelZuzaz.h"
#include "reports/screens/PrintDARF.h"
#include "reports/screens/PrintListasValores.h"
#include "reports/screens/PrintResumosPagamento.h"
#include "reports/ResumosSetorLote.h"
#include "reports/screens/PrintResumosAno.h"
#include "reports/screens/PrintResumosFuncionario.h"
#include "reports/screens/PrintResumosSetorLote.h"
#include "reports/screens/PrintResumosTipo.h"
#include "reports/screens/PrintResumosCalculados.h"
#include "RelatoriosDezembroDemo.h"
#include "support/DezembroDemo.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::ModuloDados;
using namespace zuzaz::test;

namespace {

// Prints lists, summaries and spreadsheets over one calculated month and checks the printed
// figures against the database. A typical block opens a dataset, builds the form on it, sets the
// captions, prepares the report and reads back the texts of one named element, which are then
// compared with a SQL sum put through the same number mask. Some tests first add unions, loans or
// flags to the demo data, so the order of blocks inside a test matters. Where a total depends on
// data that is hard to state in SQL, only the presence of a text or the page count is checked.
class ListasDemo : public RelatoriosDezembroDemo {
protected:
    // Returns the first column of the first row as printed text, so it can be compared directly
    // with a report element. The query must give at least one row, which a plain sum does even
    // when nothing matches; its NULL then becomes zero through value_or.
    QString soma(const QString &sql, const std::vector<QVariant> &params = {})
    {
        const auto r = dados->TOLV.connection().execute(sql, params);
        return formatMask(Currency::fromVariant(r.rows.at(0).at(0)).value_or(Currency()), QStringLiteral("#,##0.00"));
    }
    // Prepares the report, writes it to <ZUZAZ_RELATORIOS_PDF>/<nome>.pdf when the folder is given.
    PreparedReport prepara(Report *r, const char *nome)
    {
        // Without the variable nothing is written. The file is an extra: the checks use the report
        // returned by prepare, so they give the same result either way.
        const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
        if (!pasta.isEmpty()) {
            QDir().mkpath(pasta);
            r->saveToFile(QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".pdf")));
        }
        return r->prepare();
    }
    // Gathers every occurrence of the element in the order of the text model. Comparing the result
    // with a list of one therefore also checks that a grand total is printed exactly once.
    static QStringList textos(const PreparedReport &p, const char *elemento)
    {
        QStringList r;
        for (const TextEntry &t : p.textModel())
            if (t.element == QString::fromLatin1(elemento))
                r << t.text;
        return r;
    }
    void abre(ClientDataSet &cds, const QVariantMap &valores)
    {
        // Closing first lets the same dataset be opened again with other values, as the basic
        // basket loop does. Company 1 is set here for all callers; the map holds the remaining
        // parameters under their query names.
        cds.close();
        cds.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            cds.paramByName(it.key()).setValue(it.value());
        cds.open();
    }
};

// The blocks share one database and later ones write to it. The loan items are inserted after the
// lists of the most common item have been checked, and the item chosen at the top is used up to
// the union fee.
TEST_F(ListasDemo, ListsOfTheMonthAddUpToTheItems)
{
    auto &con = dados->TOLV.connection();
    // the item most employees have
    const QString rde = con.execute(QStringLiteral("select first 1 CODRDE from RDEGERAL where MESANO = ? and EMPRESA = 1"
                                                   " group by CODRDE order by count(*) desc, CODRDE"),
                                    {Mes})
                            .rows.at(0).at(0).toString();
    // The inner join drops items whose employee has no payroll row in that company and month, so
    // the expected sum covers only employees who are on the payroll.
    const QString somaItem = soma(QStringLiteral("select sum(r.VALOR) from RDEGERAL r inner join FOLGERAL f on"
                                                 " (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)"
                                                 " where r.MESANO = ? and r.CODRDE = ? and r.EMPRESA = 1"),
                                  {Mes, rde});
    {
        abre(*relat->CDS_VlDesc, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wcod"), rde}});
        TFR_PrintVlDesc form(relat->CDS_VlDesc, dados->CDS_Empresa);
        form.RLLabel1->setCaption(QStringLiteral("VALORES PAGOS/DESCONTADOS NO MES..: DEZEMBRO/2026"));
        form.CODIGO->setCaption(rde);
        // This description is fixed text and need not match the item chosen above; only the total
        // is checked.
        form.DESCRICAO->setCaption(QStringLiteral("SALARIO BASE"));
        EXPECT_EQ(textos(prepara(form.RLReport1, "valores_pagos"), "RLDBResult2"), QStringList{somaItem});
    }
    {
        // The parameter is named wano but is given the full month here, not a year.
        abre(*relat->CDS_CodRDESetor, {{QStringLiteral("wano"), Mes}, {QStringLiteral("wcod"), rde}});
        TFR_PrintRDESetor form(relat->CDS_CodRDESetor, dados->CDS_Empresa);
        form.RLLabel18->setCaption(rde + QStringLiteral(" - SALARIO BASE Ref. ao Mês..: DEZEMBRO/2026"));
        // Totals by sector are only checked to be printed; their amounts are not compared.
        EXPECT_FALSE(textos(prepara(form.RLReport1, "valor_por_setor"), "RLDBResult1").isEmpty());
    }
    {
        // Only the order is set here; the dataset is not opened with abre, so the form prints the
        // rows it already holds.
        relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
        TFR_PrintVlBruto form(relat->CDS_Zuzaz, dados->CDS_Empresa);
        form.RLLabel2->setCaption(QStringLiteral(" Ref. ao Mês..: DEZEMBRO/2026"));
        EXPECT_EQ(textos(prepara(form.RLReport1, "valores_bruto"), "RLDBResult1"),
                  QStringList{soma(QStringLiteral("select sum(BRUTO) from FOLGERAL where MESANO = ? and EMPRESA = 1"),
                                   {Mes})});
    }
    // Flags every employee of company 1, so that the basket list has rows to print whatever the
    // demo data holds.
    con.execute(QStringLiteral("update FUNCIONARIOS set CESTA = 1 where EMP = 1"));
    for (const bool porSetor : {false, true}) {
        abre(*relat->CDS_Cesta, {});
        // In the grouped form the sector has to lead the index, because rows of one sector must
        // stand together for the grouping to hold; the name then orders people inside it.
        relat->CDS_Cesta->setIndexFieldNames(porSetor ? QStringLiteral("SETOR;NOME") : QStringLiteral("NOME"));
        TFR_PrintCestaBasica form(relat->CDS_Cesta, dados->CDS_Empresa, porSetor);
        form.RLLabel1->setCaption(porSetor ? QStringLiteral("Relatório cesta básica por setor no mês..: DEZEMBRO/2026")
                                           : QStringLiteral("Relatório cesta básica no mês..: DEZEMBRO/2026"));
        // RLDBText3 is printed once per employee, so its count must equal the number of records in
        // both layouts.
        EXPECT_EQ(textos(prepara(form.RLReport1, porSetor ? "cesta_basica_setor" : "cesta_basica"), "RLDBText3").size(),
                  relat->CDS_Cesta->recordCount());
    }
    // two unions, the fee of the most common item
    con.execute(QStringLiteral("insert into SINDICATOS (CODIGO, CNPJ, NOME) values (91, '11222333000181', 'SIND SERV PUBLICOS')"));
    con.execute(QStringLiteral("insert into SINDICATOS (CODIGO, CNPJ, NOME) values (92, '44555666000100', 'SIND PROFESSORES')"));
    // Splits the staff by the parity of the code: employee 4 goes to union 91 and employee 5 to
    // union 92. Everybody gets a union, so the report total can be compared with the item's sum
    // over the whole company.
    con.execute(QStringLiteral("update FUNCIONARIOS set CNPJSIND = iif(mod(CODIGO, 2) = 0, '11222333000181', '44555666000100')"
                               " where EMP = 1"));
    {
        abre(*relat->CDS_Contrib, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wcod"), rde}});
        TFR_PrintContSin form(relat->CDS_Contrib, dados->CDS_Empresa);
        form.RLLabel1->setCaption(QStringLiteral("Mensalidade Sindical Desc. Mês - DEZEMBRO/2026"));
        const PreparedReport p = prepara(form.RLReport1, "mensalidade_sindical");
        EXPECT_EQ(textos(p, "RLDBResult2"),
                  QStringList{soma(QStringLiteral("select sum(VALOR) from RDEGERAL where MESANO = ? and CODRDE = ?"
                                                  " and EMPRESA = 1"),
                                   {Mes, rde})});
        // Printed once per union, so two texts mean that both groups came out.
        EXPECT_EQ(textos(p, "RLDBText2").size(), 2);
    }
    // loans of two banks
    con.execute(QStringLiteral("update or insert into BANCOS (CODIGO, DESCRICAO) values ('104', 'CAIXA ECONOMICA FEDERAL') matching (CODIGO)"));
    // Update or insert, because the bank may already exist and a plain insert would then fail on a
    // duplicate code.
    con.execute(QStringLiteral("update or insert into BANCOS (CODIGO, DESCRICAO) values ('001', 'BANCO DO BRASIL') matching (CODIGO)"));
    // Ties a payroll item to the bank that lends: 560 to bank 104 here and 561 to bank 001 below.
    // The loans inserted next use the same two codes.
    con.execute(QStringLiteral("insert into BANCOS_CONSIG (BANCO, CODRDE) values ('104', '560')"));
    con.execute(QStringLiteral("insert into BANCOS_CONSIG (BANCO, CODRDE) values ('001', '561')"));
    // Even employee numbers get item 560 and odd ones 561, with an amount that differs per person:
    // employee 4 owes 154.25 and employee 5 owes 155.25. Without an order by, the six chosen are
    // up to the database; the check still holds because it sums whatever was stored.
    con.execute(QStringLiteral("insert into RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, TOTPARC)"
                               " select first 6 MATFUN, EMPRESA, MESANO, iif(mod(MATFUN, 2) = 0, '560', '561'), 1,"
                               " 150.25 + MATFUN, '03/24' from FOLGERAL where MESANO = ? and EMPRESA = 1"),
                {Mes});
    {
        abre(*relat->Consig_CDS, {{QStringLiteral("wmes"), Mes}});
        // Sector first, then bank, then name, so that the rows of each bank within a sector stay
        // together.
        relat->Consig_CDS->setIndexFieldNames(QStringLiteral("CODSET;BANCO;NOME"));
        TFR_PrintConsigMes form(relat->Consig_CDS, dados->CDS_Empresa);
        form.RLLabel1->setCaption(QStringLiteral("Consignados Descontados no mês de..: DEZEMBRO/2026"));
        EXPECT_EQ(textos(prepara(form.RLReport1, "consignados"), "RLDBResult3"),
                  QStringList{soma(QStringLiteral("select sum(VALOR) from RDEGERAL where MESANO = ? and EMPRESA = 1"
                                                  " and CODRDE in ('560', '561')"),
                                   {Mes})});
    }
    {
        // The tax is kept as the raw query value, not as formatted text, because it goes into the
        // guide's data.
        const auto irrf = con.execute(QStringLiteral("select sum(IRRF) from FOLGERAL where MESANO = ? and EMPRESA = 1"), {Mes});
        const QVariantMap guia{{QStringLiteral("APURACAO"), QStringLiteral("31/12/2026")},
                               {QStringLiteral("COD_IRRF"), QStringLiteral("0561")},
                               {QStringLiteral("IRRF_VENC"), QDate(2027, 1, 20)},
                               {QStringLiteral("IRRF_VALOR"), irrf.rows.at(0).at(0)}};
        QVariantMap empresa;
        // Copies the two fields from the current company record, so the dataset must already stand
        // on the right company.
        for (const char *c : {"NOME", "CNPJ"})
            empresa[QString::fromLatin1(c)] = dados->CDS_Empresa->fieldByName(QString::fromLatin1(c)).value();
        TFR_PrintDARF form(DarfDaGuia(guia, empresa,
                                      {{QStringLiteral("LINHA1"), QStringLiteral("IRRF retido na folha de dezembro/2026")}}));
        // Only the page count is checked; the amount on the form is not compared.
        EXPECT_EQ(prepara(form.RLReport1, "darf").pageCount(), 1);
    }
}

// The first summary is checked against its own dataset and the second against the payroll table.
TEST_F(ListasDemo, SummariesByContractAndSectorAddUpToThePayroll)
{
    {
        abre(*relat->TipoCont_CDS, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wusu"), 1}});
        relat->TipoCont_CDS->setIndexFieldNames(QStringLiteral("CODCON;CODSEC"));
        TFR_PrintFolTipCon form(relat->TipoCont_CDS, dados->CDS_Empresa);
        form.RLLabel3->setCaption(QStringLiteral("Resumo Por Tipo de Contrato/Secretarias Mês..: 12/2026"));
        Currency bruto;
        // Adds the dataset's own rows, so this compares the form's total with the data it was
        // given, not with FOLGERAL. The walk ends past the last row; the report is prepared after
        // it.
        for (relat->TipoCont_CDS->first(); !relat->TipoCont_CDS->eof(); relat->TipoCont_CDS->next())
            bruto += relat->TipoCont_CDS->fieldByName(QStringLiteral("VLB")).asCurrency();
        EXPECT_EQ(textos(prepara(form.RLReport1, "resumo_tipo_contrato"), "RLDBResult6"),
                  QStringList{formatMask(bruto, QStringLiteral("#,##0.00"))});
    }
    {
        abre(*relat->ResSetEnc_CDS, {{QStringLiteral("wmes"), Mes}});
        // Index by WSEC and then CODIGO, so the rows of one WSEC value are adjacent when the
        // report totals them.
        relat->ResSetEnc_CDS->setIndexFieldNames(QStringLiteral("WSEC;CODIGO"));
        TFR_PrintResSetEnc form(relat->ResSetEnc_CDS, dados->CDS_Empresa, &dados->TOLV.connection());
        form.RLLabel2->setCaption(QStringLiteral("DEZEMBRO/2026"));
        EXPECT_EQ(textos(prepara(form.RLReport1, "resumo_custo_setor"), "RLDBResult22"),
                  QStringList{soma(QStringLiteral("select sum(BRUTO) from FOLGERAL where MESANO = ? and EMPRESA = 1"), {Mes})});
    }
}

// Each block builds its own dataset, so a filter or an order set for one form cannot reach the
// next. The dataset is declared before the form that points to it and so outlives it.
TEST_F(ListasDemo, SummariesBySectorAndBatchAddUpToThePayroll)
{
    auto &con = dados->TOLV.connection();
    // Shared by several checks below. It ends inside the where clause, so a caller can append a
    // further condition, as the batch summary does.
    const QString remuneracao = QStringLiteral("select sum(r.VALREM) from RDEGERAL r inner join FOLGERAL f on"
                                               " (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)"
                                               " where r.MESANO = ? and r.EMPRESA = 1");
    {
        ClientDataSet itens;
        relat::abreResumoSetor(itens, con, Mes, 1, 1);
        TFR_PrintResSet form(&itens, dados->CDS_Empresa);
        form.RLLabel2->setCaption(QString::fromUtf8(" Ref. ao Mês..: DEZEMBRO/2026"));
        Currency rem;
        // This total appears once per sector, so the printed texts are turned back into numbers
        // and added. The mask writes 1.234,56: removing the dots gives 1234,56, and changing the
        // comma gives 1234.56, which parse can read.
        for (const QString &t : textos(prepara(form.RLReport1, "resumo_setor"), "RLDBResult1"))
            rem += *Currency::parse(QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
        EXPECT_EQ(formatMask(rem, QStringLiteral("#,##0.00")), soma(remuneracao, {Mes}));
    }
    {
        ClientDataSet itens;
        relat::abreResumoSetor(itens, con, Mes, 1, 1);
        // Takes the sector of the row the dataset stands on after opening, so the test needs no
        // fixed sector code.
        const QString setor = itens.fieldByName(QStringLiteral("CODSET")).asString();
        itens.setFilter(QStringLiteral("CODSET='%1'").arg(setor));
        itens.setFiltered(true);
        ClientDataSet bases;
        // The bases must be for the same sector as the filter above, since the form prints both
        // together.
        relat::abreBasesSetor(bases, con, Mes, 1, setor);
        TFR_PrintResSet form(&itens, dados->CDS_Empresa, &bases);
        form.RLLabel2->setCaption(QString::fromUtf8(" Ref. ao Mês..: DEZEMBRO2026"));
        // The head count is fixed text and is not taken from the filtered rows.
        form.RLLabel10->setCaption(QString::fromUtf8("00001 funcionários neste setor"));
        form.RLLabel9->setCaption(QStringLiteral("         B. INSS EMP    B. INSS FUNC          BASE FGTS           "
                                                 "S.MATERN        S. FAMILIA      INSS DESC."));
        // One sector with its bases has to fit on a single page.
        EXPECT_EQ(prepara(form.RLReport1, "resumo_setor_bases").pageCount(), 1);
    }
    {
        // The batch is given as a set of employee numbers. Putting in everybody on the month's
        // payroll makes its total comparable with the whole company's.
        QSet<int> todos;
        for (const auto &r : con.execute(QStringLiteral("select MATFUN from FOLGERAL where MESANO = ? and EMPRESA = 1"), {Mes}).rows)
            todos.insert(r.at(0).toInt());
        ClientDataSet itens;
        relat::preencheResumoLote(itens, con, Mes, 1, todos);
        TFR_PrintResLote form(&itens, dados->CDS_Empresa);
        form.RLLabel2->setCaption(QString::fromUtf8(" Ref. ao Mês..: DEZEMBRO/2026"));
        form.RLLabel7->setCaption(QStringLiteral("LOTE 1"));
        form.RLLabel8->setCaption(QString::fromUtf8("00010 Funcionários Líquido..R$ 1.234,56"));
        // The batch summary is expected to leave out items of type 9, so the same condition is
        // appended to the shared query. In SQL this comparison also drops rows whose TIPORDE is
        // NULL.
        EXPECT_EQ(textos(prepara(form.RLReport1, "resumo_lote"), "RLDBResult1"),
                  QStringList{soma(remuneracao + QStringLiteral(" and r.TIPORDE <> 9"), {Mes})});
    }
    {
        ClientDataSet itens;
        relat::preencheResumoAnual(itens, con, QStringLiteral("2026"), 1);
        TFR_PrintResAno form(&itens, dados->CDS_Empresa);
        form.RLLabel18->setCaption(QString::fromUtf8("Resumo Remunerações/Descontos - 2026"));
        // December's net line is the month's earnings less deductions
        const QStringList liquidos = textos(prepara(form.RLReport1, "resumo_anual_itens"), "RLDBResult12");
        // Calling last on an empty list is not allowed, so the test stops here if nothing was
        // printed.
        ASSERT_FALSE(liquidos.isEmpty());
        // Takes the last line printed, which is December's as the closing month of the year; the
        // expected value is VALREM less VALDES for that month.
        EXPECT_EQ(liquidos.last(), soma(QStringLiteral("select sum(VALREM) - sum(VALDES) from RDEGERAL"
                                                       " where MESANO = ? and EMPRESA = 1"),
                                        {Mes}));
    }
    {
        ClientDataSet itens;
        relat::abreResumoTipoContrato(itens, con, Mes, 1);
        TFR_PrintResTipo form(&itens, dados->CDS_Empresa);
        form.RLLabel2->setCaption(QString::fromUtf8("Ref. ao Mês..: DEZEMBRO/2026"));
        EXPECT_EQ(textos(prepara(form.RLReport1, "resumo_tipo_contrato_itens"), "RLDBResult3"),
                  QStringList{soma(remuneracao, {Mes})});
        // A second dataset and form in the same block: this one groups by type of entry, and only
        // the presence of its total is checked.
        ClientDataSet tipos;
        relat::abreResumoTipoLancamento(tipos, con, Mes, 1);
        TFR_PrintResgerFol geral(&tipos, dados->CDS_Empresa);
        geral.RLLabel2->setCaption(QString::fromUtf8("RefERENTE mês..: 122026"));
        EXPECT_FALSE(textos(prepara(geral.RLReport1, "resumo_tipo_lancamento"), "RLDBResult21").isEmpty());
    }
    {
        // This dataset and its form are set up first but printed at the end of the block, after
        // the provision and bases reports, which use datasets of their own.
        abre(*relat->ResRecurso_CDS, {{QStringLiteral("wano"), QStringLiteral("2026")}});
        relat->ResRecurso_CDS->setIndexFieldNames(QStringLiteral("MES;CONTA"));
        TFR_PrintResRecurso form(relat->ResRecurso_CDS, dados->CDS_Empresa, dados.get());
        form.AnoRef->setCaption(QStringLiteral("Referente ao Ano - 2026"));
        ClientDataSet provisoes, bases;
        relat::abreProvisoes(provisoes, con, Mes, 1);
        TFR_PrintProvFerDec provisao(&provisoes, dados->CDS_Empresa);
        provisao.Titulo->setCaption(QString::fromUtf8("Relatório Analitico de Provisão Férias e Décimo..: 122026"));
        // The provision report's first total is the FGTS base, not the gross pay used in the
        // checks around it.
        EXPECT_EQ(textos(prepara(provisao.RLReport1, "provisoes"), "RLDBResult1"),
                  QStringList{soma(QStringLiteral("select sum(BASFGTS) from FOLGERAL where MESANO = ? and EMPRESA = 1"), {Mes})});
        relat::abreBasesFuncionarios(bases, con, Mes, 1);
        TFR_PrintRelBases analitico(&bases, dados->CDS_Empresa);
        analitico.RLLabel16->setCaption(QString::fromUtf8("Referente ao Mês..: 12/2026"));
        EXPECT_EQ(textos(prepara(analitico.RLReport1, "bases_funcionarios"), "RLDBResult1"),
                  QStringList{soma(QStringLiteral("select sum(BRUTO) from FOLGERAL where MESANO = ? and EMPRESA = 1"), {Mes})});
        // The form covers the year 2026, yet its last total is compared with December's gross
        // alone, so the check relies on December being the month that total stands for.
        EXPECT_EQ(textos(prepara(form.RLReport1, "resumo_recurso"), "RLDBResult2").last(),
                  soma(QStringLiteral("select sum(BRUTO) from FOLGERAL where MESANO = ? and EMPRESA = 1"), {Mes}));
    }
}

// Writes each list to a file, reads the file back and compares headings, row count, number format
// and one money column with the dataset it came from.
TEST_F(ListasDemo, SpreadsheetExportsReadBackWithTheCentresTotals)
{
    // The folder is removed with its contents when this object is destroyed, so it must live until
    // the files have been read back. It is used only when no output folder is given.
    QTemporaryDir temporaria;
    const QString pasta =
        qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF").isEmpty() ? temporaria.path() : qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
    ClientDataSet &geral = *relat->CDS_ResGer;
    abre(geral, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wusu"), 1}});
    ClientDataSet &setor = *relat->CDS_ResSet;
    abre(setor, {{QStringLiteral("wmes"), Mes}});
    relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
    // Each case names the checked column twice: by field in the dataset and by zero-based position
    // in the sheet. The two must point to the same column, so a change in the column list needs a
    // change here too.
    const struct {
        ClientDataSet *dados;
        const std::vector<ColunaPlanilha> &colunas;
        const char *nome;
        const char *campo;   // the money column checked
        int coluna;
    } casos[] = {
        {&geral, ColunasPlanilhaResumoGeral(), "Resumo Geral", "REM", 4},
        {&setor, ColunasPlanilhaResumoSetor(), "Resumo Setor", "DESCTO", 6},
        {relat->CDS_Zuzaz, ColunasPlanilhaFolhaAlfa(), "Zuzaz Alfa", "LIQUIDO", 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Blanks become underscores in the file name only: Resumo Geral is saved as
        // Resumo_Geral.xlsx, while the sheet inside keeps its blank.
        const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(c.nome).replace(QLatin1Char(' '), QLatin1Char('_'))
                                                     + QStringLiteral(".xlsx"));
        QString erro;
        ASSERT_TRUE(GravaPlanilha(*c.dados, c.colunas, QString::fromLatin1(c.nome), arquivo, &erro)) << erro.toStdString();
        const office::ReadResult lida = office::readFirstSheet(arquivo);
        ASSERT_TRUE(lida.ok) << lida.error.toStdString();
        EXPECT_EQ(lida.sheet.name, QString::fromLatin1(c.nome));
        // Row 0 holds the headings, so the title at the checked position proves that the index in
        // the case table is right.
        EXPECT_EQ(lida.sheet.at(0, c.coluna).text, QString::fromUtf8(c.colunas[c.coluna].titulo));
        // One row per record plus the heading row.
        ASSERT_EQ(lida.sheet.rowCount(), c.dados->recordCount() + 1);
        // An empty dataset would let the totals match as zero against zero, so at least one record
        // is required.
        ASSERT_GT(c.dados->recordCount(), 0);
        Currency esperado, lido;
        for (c.dados->first(); !c.dados->eof(); c.dados->next())
            esperado += c.dados->fieldByName(QString::fromLatin1(c.campo)).asCurrency();
        // Starts at 1 to skip the headings.
        for (int r = 1; r < lida.sheet.rowCount(); ++r) {
            EXPECT_EQ(lida.sheet.at(r, c.coluna).numberFormat, QStringLiteral("#,##0.00"));
            // A cell that cannot be read as money adds zero, so a lost amount shows up as a
            // difference in the total.
            lido += lida.sheet.at(r, c.coluna).currency().value_or(Currency());
        }
        EXPECT_EQ(lido, esperado);
    }
}

} // namespace

// Turns the payroll dataset into plain lists of structures, groups them with the rule functions
// and prints the result. The last block prints the union deduction straight from the database.
TEST_F(ListasDemo, TaxByBatchAndDoubleLinkCoverThePayrollList)
{
    auto &con = dados->TOLV.connection();
    ClientDataSet &fol = *relat->CDS_Zuzaz;
    std::vector<LinhaIrrfLote> linhas;
    std::vector<FolhaVinculo> vinculos;
    // The tax line is added first because the link entry copies its number, name and net pay from
    // linhas.back(). The CPF depends on the size before the entry is added: sizes 0 and 1 get the
    // shared number, then the third employee gets 2, the fourth 3 and so on, all different.
    for (fol.first(); !fol.eof(); fol.next()) {
        linhas.push_back({fol.fieldByName(QStringLiteral("MATFUN")).asInteger(),
                          fol.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
                          fol.fieldByName(QStringLiteral("LIQUIDO")).asCurrency(),
                          fol.fieldByName(QStringLiteral("IRRF")).asCurrency(),
                          fol.fieldByName(QStringLiteral("LOTE")).asInteger(),
                          fol.fieldByName(QStringLiteral("REMERSSA")).asString().trimmed(), {}});
        // the first two employees share a CPF for the list to show something
        vinculos.push_back({linhas.back().matfun, linhas.back().nome,
                            vinculos.size() < 2 ? QStringLiteral("12345678909") : QString::number(vinculos.size()),
                            fol.fieldByName(QStringLiteral("NOMESETOR")).asString().trimmed(),
                            fol.fieldByName(QStringLiteral("FUNCAO")).asString().trimmed(), linhas.back().liquido,
                            int(fol.fieldByName(QStringLiteral("STATUS")).asInteger()), true});
    }
    {
        // The form asks for the batch's description through this function; a batch with no row in
        // LOTES gives an empty text instead of failing on rows[0]. The connection is captured by
        // reference and must outlive the form.
        TFR_PrintDescIRLote form(dados->CDS_Empresa, [&con](qint64 lote) {
            const auto r = con.execute(QStringLiteral("select DESCRICAO from LOTES where LOTE = ?"), {lote});
            return r.rows.empty() ? QString() : r.rows[0][0].toString();
        });
        form.preenche(IrrfPorLote(linhas));
        form.RLLabel22->setCaption(QStringLiteral("IRRF Mês..: DEZEMBRO/2026"));
        const PreparedReport p = prepara(form.RLReport1, "irrf_por_lote");
        // The query has two placeholders for the month, so it is passed twice.
        EXPECT_EQ(textos(p, "RLDBResult4"),
                  QStringList{soma(QStringLiteral("select sum(IRRF) from FOLGERAL where MESANO = ? and EMPRESA = 1"
                                                  " and MATFUN in (select MATFUN from FOLGERAL where MESANO = ?)"),
                                   {Mes, Mes})});
        // One line per employee on the payroll, so people without tax withheld are expected in the
        // list too.
        EXPECT_EQ(textos(p, "RLDBText2").size(), int(linhas.size()));
    }
    {
        // Looks up the name of a post by its code in company 1; first 1 keeps the answer to one
        // row if the code occurs more than once.
        TFR_PrintVinc form(dados->CDS_Empresa, [&con](const QString &cargo) {
            const auto r = con.execute(
                QStringLiteral("select first 1 NOMECARGO from CARGOSSALARIOS where EMPRESA = 1 and CODIGO = ?"), {cargo});
            return r.rows.empty() ? QString() : r.rows[0][0].toString();
        });
        form.preenche(DuploVinculo(vinculos));
        form.WMES->setCaption(QStringLiteral("12/2026"));
        // Only the two employees who share a CPF may be listed; everybody else has a number of his
        // own.
        EXPECT_EQ(textos(prepara(form.RLReport1, "duplo_vinculo"), "RLDBText1").size(), 2);
    }
    {
        // Picks a union and an item that really occur together in the month, taking the lowest
        // item code. The comparison with an empty text leaves out employees whose union is NULL or
        // blank.
        const auto sind = con.execute(QStringLiteral("select first 1 fu.CNPJSIND, r.CODRDE from RDEGERAL r inner join"
                                                     " FUNCIONARIOS fu on (fu.CODIGO = r.MATFUN and fu.EMP = r.EMPRESA)"
                                                     " where r.MESANO = ? and r.EMPRESA = 1 and fu.CNPJSIND > ''"
                                                     " order by r.CODRDE"),
                                      {Mes});
        TFR_PrintDescSind form(&con, dados->CDS_Empresa);
        const QString cnpj = sind.rows.empty() ? QString() : sind.rows[0][0].toString();
        // This form runs its own query through the connection. If no employee has a union, it is
        // opened with an empty one and code 101.
        form.abre(Mes, cnpj, sind.rows.empty() ? QStringLiteral("101") : sind.rows[0][1].toString());
        form.RLLabel1->setCaption(QStringLiteral("Relatório..: DEZEMBRO/2026"));
        form.CNPJ->setCaption(cnpj);
        form.NOME->setCaption(QStringLiteral("SINDICATO DOS SERVIDORES"));
        // The total has to be printed exactly once; its amount is not compared.
        EXPECT_EQ(textos(prepara(form.RLReport1, "desconto_sindical"), "RLDBResult1").size(), 1);
    }
}
