/*
 * Builds the pay slip as a banded report and writes it to PDF. The protected constructor lays out
 * the bands over the payroll described by a FolhaDoContraCheque; the two public classes differ in
 * that description and in the width of the reference label. Values that depend on the employee are
 * worked out in before-print callbacks, which read the current payroll and item rows.
 * carregaConsultas runs when the report starts and fills the look-ups those callbacks use.
 * GravaContraChequesPdf narrows the filter of the shared payroll dataset row by row and calls
 * GravaContraChequePdf for each file.
 */
#include "PrintCCheque.h"
#include "ImpressaoRelatorio.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/LeituraEmBlocos.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "reports/ConsultasRelatorios.h"
#include "reports/ContraCheque.h"
#include "reports/DMRelatorios.h"
#include "reports/FolhasPagamento.h"

#include <QDir>
#include <QFileInfo>

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

// "004012" (instalment 4 of 12) as "004/012".
QString textoParcela(const QString &totParc)
{
    const QString t = totParc.trimmed();
    // toLongLong gives 0 for text that is not a number, so "000000" and "ABC" both leave the
    // column blank, as an empty field does.
    if (t.isEmpty() || t.toLongLong() == 0)
        return QString();
    // Only six characters with a positive value are split. Shorter text such as "12" has no fixed
    // halves and is returned trimmed but otherwise unchanged.
    if (t.size() == 6 && t.toLongLong() > 0)
        return t.left(3) + QLatin1Char('/') + t.mid(3);
    return t;
}

} // namespace

FolhaDoContraCheque FolhaDoContraCheque::mensal(TDMRelat &relat)
{
    // The values are matched to the struct by position: payroll, items, gross, deductions, net,
    // the INSS, FGTS and IRRF bases, then the block statement. Two column names in the wrong order
    // would still compile and would print amounts under the wrong captions.
    return {relat.CDS_Zuzaz, relat.CDS_RdeGeral, "BRUTO",   "DESCTO",
            "LIQUIDO",       "BASINSS",         "BASFGTS", "BASIRRF", relat::sqlRdeGeralEmBloco()};
}

FolhaDoContraCheque FolhaDoContraCheque::complementar(TDMRelat &relat)
{
    // The last member is left to its default, so carregaConsultas passes on an empty block
    // statement for this payroll.
    return {relat.CDS_ZuzazComp, relat.CDS_RdeComp, "BRUTOCOMP",   "DESCTOCOMP",
            "LIQUIDOCOMP",       "BASINSSCOMP",     "BASFGTSCOMP", "BASIRRFCOMP"};
}

TFR_PrintCCheque::TFR_PrintCCheque(TDMRelat &relat, TDMDados &dados, QObject *owner)
    : TFR_PrintCCheque(relat, dados, FolhaDoContraCheque::mensal(relat), owner)
{
}

TFR_PrintCChequeC::TFR_PrintCChequeC(TDMRelat &relat, TDMDados &dados, QObject *owner)
    : TFR_PrintCCheque(relat, dados, FolhaDoContraCheque::complementar(relat), owner)
{
    // The base constructor has already named the object and placed RLLabel3, so both are
    // overridden here, after it has run. The label starts 20 mm further left and is 20 mm wider,
    // which keeps its right edge at 189 mm (110 + 79 = 90 + 99).
    setObjectName(QStringLiteral("FR_PrintCChequeC"));
    // " Zuzaz Complementar Ref. ao Mês..: " and the month is longer than the monthly reference
    RLLabel3->setGeometry(90, 8, 99, 4.5);
}

TFR_PrintCCheque::TFR_PrintCCheque(TDMRelat &relat, TDMDados &dados, const FolhaDoContraCheque &folha,
                                   QObject *owner)
    : QObject(owner), m_relat(relat), m_dados(dados), m_folha(folha)
{
    setObjectName(QStringLiteral("FR_PrintCCheque"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("COMPROVANTE DE PAGAMENTO"));
    RLReport1->setDataSource(folha.folha);
    // The 210 mm width less the two 10 mm side margins leaves 190 mm, the length of the full-width
    // rules and boxes below. A change of margin or paper width means moving the elements too.
    PageSetup pagina = PageSetup::custom(210, 279);
    pagina.setMargins(10, 8, 10, 8);
    RLReport1->setPageSetup(pagina);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    ReportSource *fol = RLReport1->source(folha.folha);
    ReportSource *emp = RLReport1->source(dados.CDS_Empresa);
    ReportSource *car = RLReport1->source(dados.CDS_Carimbo);
    ReportSource *rde = RLReport1->source(folha.itens);

    // 1-2. Heading: company, reference, employee; then the item captions. It prints with each
    // payroll row (not as a page header), so it always names the employee whose items follow.
    RLBand1 = RLReport1->addBand(btDetail, 45, QStringLiteral("RLBand1"));
    RLBand1->setBorders(bsAll, 0.3);
    RLBand1->addDBImage(QStringLiteral("RLDBImage1"), {1, 1, 18, 14}, emp, QStringLiteral("LOGO"));
    poe(RLBand1, emp, {
        campo("RLDBText20", {21, 1.5, 100, 5}, "NOME", Esq, 10, true),
        texto("RLLabel21", {21, 7, 14, 4.5}, "C.N.P.J -"),
        campo("RLDBText21", {35, 7, 60, 4.5}, "CNPJ"),
        texto("RLLabel1", {110, 1.5, 79, 5.5}, "COMPROVANTE DE PAGAMENTO", Dir, 11, true),
        texto("RLLabel3", {110, 8, 79, 4.5}, "Mês/Ano...:", Dir, 9),
        linha("RLDraw1", 0, 16, 190),
    });
    poe(RLBand1, fol, {
        texto("RLLabel4", {1, 16.5, 16, 3.5}, "Matricula", Esq, 6),
        campo("RLDBText1", {1, 20, 16, 4.5}, "MATFUN", Esq, 9, true),
        texto("RLLabel5", {18, 16.5, 60, 3.5}, "Nome", Esq, 6),
        campo("RLDBText2", {18, 20, 68, 4.5}, "NOME", Esq, 9, true),
        texto("RLLabel6", {87, 16.5, 18, 3.5}, "Admissão ", Esq, 6),
        campo("RLDBText3", {87, 20, 18, 4.5}, "ADMISSAO"),
        texto("RLLabel7", {106, 16.5, 22, 3.5}, "CTPS Nr/Série", Esq, 6),
        campo("RLDBText4", {106, 20, 13, 4.5}, "CTPS"),
        campo("RLDBText5", {119, 20, 8, 4.5}, "SERIE"),
        texto("RLLabel8", {128, 16.5, 22, 3.5}, "C.P.F", Esq, 6),
        campo("RLDBText6", {128, 20, 23, 4.5}, "CPF"),
        texto("RLLabel9", {152, 16.5, 37, 3.5}, "Contrato", Esq, 6),
        campo("RLDBText7", {152, 20, 37, 4.5}, "NOMCON", Esq, 7),
        linha("RLDraw2", 0, 25, 190),
        texto("RLLabel10", {1, 25.5, 30, 3.5}, "Setor", Esq, 6),
        campo("RLDBText8", {1, 29, 80, 4.5}, "NOMESETOR"),
        texto("RLLabel11", {82, 25.5, 30, 3.5}, "Função ", Esq, 6),
        campo("RLDBText9", {82, 29, 80, 4.5}, "FUNCAO"),
        texto("RLLabel12", {163, 25.5, 26, 3.5}, "Classe", Esq, 6),
        campo("RLDBText10", {163, 29, 26, 4.5}, "CLASSE"),
        linha("RLDraw3", 0, 34.5, 190),
        texto("RLLabel13", {1, 36, 10, 7}, "CÓD", Esq, 8, true),
        texto("RLLabel14", {12, 36, 78, 7}, "DESCRIÇÃO", Esq, 8, true),
        texto("RLLabel15", {91, 36, 16, 7}, "PARCELA", Centro, 8, true),
        texto("RLLabel16", {108, 36, 16, 7}, "REF.", Dir, 8, true),
        texto("RLLabel17", {126, 36, 14, 7}, "TIPO", Centro, 8, true),
        texto("RLLabel18", {141, 36, 23, 7}, "PROVENTO", Dir, 8, true),
        texto("RLLabel19", {166, 36, 23, 7}, "DESCONTO", Dir, 8, true),
    });
    // Kept as a member because the complementary slip resizes it and GravaContraChequePdf replaces
    // its caption with the reference text.
    RLLabel3 = elemento<Label>(RLBand1, QStringLiteral("RLLabel3"));
    elemento<DBText>(RLBand1, QStringLiteral("RLDBText21"))->setBeforePrint([](Element *, QString &t, bool &) {
        t = TextoComMascara(t, "99.999.999/9999-99");
    });
    elemento<DBText>(RLBand1, QStringLiteral("RLDBText6"))->setBeforePrint([](Element *, QString &t, bool &) {
        t = TextoComMascara(t, "999.999.999-99");
    });
    elemento<DBText>(RLBand1, QStringLiteral("RLDBText1"))->setDisplayMask(QStringLiteral("00000"));
    // FUNCAO holds the key of m_funcoes, and the trimmed text is replaced by the name found there.
    // A key without an entry prints as it stands. The map is read through this at print time,
    // because it is still empty while the constructor runs.
    elemento<DBText>(RLBand1, QStringLiteral("RLDBText9"))->setBeforePrint([this](Element *, QString &t, bool &) {
        t = m_funcoes.value(t.trimmed(), t.trimmed());
    });

    RLSubDetail1 = RLReport1->addSubDetail(rde, QStringLiteral("RLSubDetail1"));
    // The break after the items and their summary bands is what gives each employee a page of his
    // own.
    RLSubDetail1->setPageBreaking(pbAfterPrint);
    // Runs before an employee's items print, and its steps depend on their order. The first filter
    // keeps kind 9 out of the sum, the sum must exist before its line can be inserted, and the
    // last filter replaces the first to choose what the slip shows. Without setResumeDecimo(true)
    // the items are left as they are.
    RLSubDetail1->setBeforePrint([this](SubDetail *, bool &) {
        if (!m_resumeDecimo)
            return;
        // the month's items as the centre loads them, summed into the line "109"; the slip
        // then shows that line and the deductions
        ClientDataSet &itens = *m_relat.CDS_RdeGeral;
        itens.setFilter(QStringLiteral("TIPORDE <> 9"));
        itens.setFiltered(true);
        const ResumoDecimo resumo = ResumoDecimoDe(itens);
        InsereResumoDecimo(itens, *m_relat.CDS_Zuzaz, resumo);
        itens.setFilter(FiltroResumoDecimo());
        itens.setFiltered(true);
    });

    // 3. Item lines.
    RLBand3 = RLSubDetail1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    // VALOR is placed twice, once under PROVENTO and once under DESCONTO. The callbacks on
    // RLDBText16 and RLDBText17 decide which of the two prints.
    poe(RLBand3, rde, {
        campo("RLDBText11", {1, 0, 10, 4.5}, "CODRDE"),
        campo("RLDBText12", {12, 0, 78, 4.5}, "DESCRICAO"),
        campo("RLDBText13", {91, 0, 16, 4.5}, "TOTPARC", Centro),
        mascara(campo("RLDBText14", {108, 0, 16, 4.5}, "QUANT", Dir), "#,##0.00"),
        campo("RLDBText15", {126, 0, 14, 4.5}, "TIPO_LANC", Centro),
        mascara(campo("RLDBText16", {141, 0, 23, 4.5}, "VALOR", Dir), "#,##0.00"),
        mascara(campo("RLDBText17", {166, 0, 23, 4.5}, "VALOR", Dir), "#,##0.00"),
    });
    // The text is built from four fields of the current item, not from the field's own text in t,
    // so a change to the bound field alone would not change what prints.
    elemento<DBText>(RLBand3, QStringLiteral("RLDBText12"))->setBeforePrint([rde](Element *, QString &t, bool &) {
        t = DescricaoItemContraCheque(rde->value(QStringLiteral("DESCRICAO")).toString(),
                                      rde->value(QStringLiteral("TIPORDE")).toLongLong(),
                                      rde->value(QStringLiteral("TIPO_LAN")).toString(),
                                      rde->value(QStringLiteral("OBSERVACAO")).toString());
    });
    elemento<DBText>(RLBand3, QStringLiteral("RLDBText13"))->setBeforePrint([](Element *, QString &t, bool &) {
        t = textoParcela(t);
    });
    // A null quantity counts as zero, and a zero quantity is left blank instead of printing as
    // 0,00.
    elemento<DBText>(RLBand3, QStringLiteral("RLDBText14"))->setBeforePrint([rde](Element *, QString &, bool &p) {
        p = rde->currencyValue(QStringLiteral("QUANT")).value_or(Currency()) != Currency();
    });
    // The unit can depend on the employee's vacation receipt, so the map is looked up with the
    // MATFUN of the current payroll row. An employee without a receipt yields 0, the default of
    // the hash.
    elemento<DBText>(RLBand3, QStringLiteral("RLDBText15"))->setBeforePrint([this, rde, fol](Element *, QString &t, bool &) {
        t = UnidadeItemContraCheque(rde->value(QStringLiteral("CODRDE")).toString(), t,
                                    m_recibos.value(fol->value(QStringLiteral("MATFUN")).toLongLong()));
    });
    // This test and the negated one on RLDBText17 must stay exact opposites. Otherwise an item
    // would show its amount in both columns or in neither.
    elemento<DBText>(RLBand3, QStringLiteral("RLDBText16"))->setBeforePrint([rde](Element *, QString &, bool &p) {
        p = ItemDeProvento(rde->value(QStringLiteral("CODRDE")).toString());
    });
    elemento<DBText>(RLBand3, QStringLiteral("RLDBText17"))->setBeforePrint([rde](Element *, QString &, bool &p) {
        p = !ItemDeProvento(rde->value(QStringLiteral("CODRDE")).toString());
    });

    // 4-5. Totals from the header, bases, FGTS of the month, net and signature.
    RLBand4 = RLSubDetail1->addBand(btSummary, 27, QStringLiteral("RLBand4"));
    // These fields read the payroll row, not the item source, so the totals are the stored ones
    // and do not follow filters set on the items. With the condensed 13th-salary line they still
    // show what the header holds.
    poe(RLBand4, fol, {
        linha("RLDraw4", 0, 0.5, 190),
        texto("RLLabel20", {108, 1, 32, 5}, "TOTAIS", Dir, 8, true),
        mascara(campo("RLDBText18", {141, 1, 23, 5}, folha.bruto, Dir, 8, true), "#,##0.00"),
        mascara(campo("RLDBText19", {166, 1, 23, 5}, folha.descto, Dir, 8, true), "#,##0.00"),
        caixa("RLDraw5", {0, 7, 190, 11}),
        texto("RLLabel22", {2, 7.5, 30, 3.5}, "Base  INSS", Esq, 6),
        mascara(campo("RLDBText22", {2, 11.5, 30, 5}, folha.basInss, Esq), "#,##0.00"),
        texto("RLLabel23", {36, 7.5, 30, 3.5}, "Base FGTS", Esq, 6),
        mascara(campo("RLDBText23", {36, 11.5, 30, 5}, folha.basFgts, Esq), "#,##0.00"),
        texto("RLLabel24", {70, 7.5, 30, 3.5}, "FGTS Rec.", Esq, 6),
        texto("RLLabel25", {70, 11.5, 30, 5}, ""),
        texto("RLLabel26", {104, 7.5, 30, 3.5}, "Base IRRF", Esq, 6),
        mascara(campo("RLDBText24", {104, 11.5, 30, 5}, folha.basIrrf, Esq), "#,##0.00"),
        vertical("RLDraw6", 140, 7, 11),
        texto("RLLabel27", {142, 7.5, 46, 3.5}, "Líquido", Esq, 6),
        mascara(campo("RLDBText25", {142, 11.5, 46, 6}, folha.liquido, Dir, 11, true), "#,##0.00"),
        texto("RLLabel28", {2, 20, 60, 5}, "Assinatura    ___/___/___."),
        linha("RLDraw7", 64, 24, 124),
    });
    // The column name is copied into a QString for the callback to own. The parameter folha may
    // refer to a temporary of the delegating constructor, which is gone by the time the report
    // prints.
    const QString basFgts = QString::fromLatin1(folha.basFgts);
    // The FGTS amount is not a stored field here: it is worked out for each employee from the FGTS
    // base and the category in CODCAT. A null base is taken as zero.
    elemento<Label>(RLBand4, QStringLiteral("RLLabel25"))->setBeforePrint([fol, basFgts](Element *, QString &t, bool &) {
        t = FgtsDoMes(fol->currencyValue(basFgts).value_or(Currency()),
                      fol->value(QStringLiteral("CODCAT")).toString())
                .toBrazilian(2);
    });

    // 6. Stamp of the paying body and the company's message lines.
    RLBand5 = RLSubDetail1->addBand(btSummary, 26, QStringLiteral("RLBand5"));
    RLBand5->addDBImage(QStringLiteral("RLDBImage2"), {2, 1, 40, 10}, car, QStringLiteral("ASSINAT"));
    poe(RLBand5, car, {
        caixa("RLDraw8", {0, 0, 93, 24}),
        campo("RLDBText26", {2, 11.5, 89, 4}, "NOME", Centro, 8, true),
        campo("RLDBText27", {2, 15.5, 89, 4}, "CARGOS", Centro),
        campo("RLDBText28", {2, 19.5, 89, 4}, "PORTARIA", Centro, 7),
    });
    poe(RLBand5, emp, {
        caixa("RLDraw9", {97, 0, 93, 24}),
        texto("RLLabel29", {99, 2, 89, 9}, ""),
        texto("RLLabel30", {99, 12, 89, 9}, ""),
    });
    for (const char *n : {"RLLabel29", "RLLabel30"})
        elemento<Label>(RLBand5, QString::fromLatin1(n))->setWordWrap(true);
    // Three callbacks share this function, and it is evaluated again at each call because the
    // birth date and month come from the current payroll row. It captures the source pointers by
    // value, since the copies held by the callbacks outlive the constructor.
    auto mensagem = [emp, fol]() {
        return MensagemDoContraCheque(emp->value(QStringLiteral("MEN_CC")).toString(),
                                      emp->value(QStringLiteral("LIN1_MEN")).toString(),
                                      emp->value(QStringLiteral("LIN2_MEN")).toString(),
                                      fol->value(QStringLiteral("DNASCTO")).toDate(),
                                      fol->value(QStringLiteral("MESANO")).toString());
    };
    elemento<Label>(RLBand5, QStringLiteral("RLLabel29"))->setBeforePrint([mensagem](Element *, QString &t, bool &) {
        t = mensagem().linha1;
    });
    elemento<Label>(RLBand5, QStringLiteral("RLLabel30"))->setBeforePrint([mensagem](Element *, QString &t, bool &) {
        t = mensagem().linha2;
    });
    // visivel governs the frame alone. The two labels have no such test and print whatever linha1
    // and linha2 contain.
    elemento<Draw>(RLBand5, QStringLiteral("RLDraw9"))->setBeforePrint([mensagem](Element *, bool &p) {
        p = mensagem().visivel;
    });
    ClientDataSet *carimbo = dados.CDS_Carimbo;
    // The stamp is optional: with the dataset closed or empty, its box, image and texts are all
    // skipped. active() is tested first so that a closed dataset is not asked for its record
    // count.
    auto comCarimbo = [carimbo](Element *, bool &p) { p = carimbo->active() && carimbo->recordCount() > 0; };
    elemento<Draw>(RLBand5, QStringLiteral("RLDraw8"))->setBeforePrint(comCarimbo);
    elemento<DBImage>(RLBand5, QStringLiteral("RLDBImage2"))->setBeforePrint(comCarimbo);
    // Text fields take a callback with an extra text argument, so comCarimbo does not fit them and
    // the same condition is written out again. Keep the two in step.
    for (const char *n : {"RLDBText26", "RLDBText27", "RLDBText28"})
        elemento<DBText>(RLBand5, QString::fromLatin1(n))->setBeforePrint([carimbo](Element *, QString &, bool &p) {
            p = carimbo->active() && carimbo->recordCount() > 0;
        });

    // The look-ups are loaded at the start of printing, not in the constructor, so they follow the
    // payroll rows and month that the caller has selected by then.
    RLReport1->setBeforePrint([this](Report *, bool &) { carregaConsultas(); });
}

// The items dataset belongs to the shared data module and outlives the form, so the block reading
// set in carregaConsultas has to be undone here. As a destructor, it also runs when writing the
// PDF throws.
TFR_PrintCCheque::~TFR_PrintCCheque()
{
    // the items read in blocks only while a slip form prints
    setLeituraEmBlocos(*m_folha.itens, QString());
}

void TFR_PrintCCheque::meiaFolha()
{
    // Starting from the current setup keeps the margins chosen in the constructor; only the paper
    // size changes.
    PageSetup p = RLReport1->pageSetup();
    p.paperWidth = 210;
    p.paperHeight = 148.5;
    RLReport1->setPageSetup(p);
}

void TFR_PrintCCheque::carregaConsultas()
{
    db::Connection &c = m_dados.TOLV.connection();
    const int empresa = sessao().CodEmpresa;
    ClientDataSet &fol = *m_folha.folha;
    // The month is taken once, from the row that is current when printing starts, so the receipts
    // of a run are those of a single month. A closed or empty payroll gives an empty month.
    const QString mes = fol.active() && !fol.isEmpty() ? fol.fieldByName(QStringLiteral("MESANO")).asString()
                                                       : QString();
    m_recibos = RecibosFeriasDoMes(c, empresa, mes);
    m_funcoes = FuncoesDaEmpresa(c, empresa);
    // the slips walk every payroll row with its items: a block of employees' items is read
    // at a time (an employee whose items tie in the order reads his own)
    setLeituraEmBlocos(*m_folha.itens, m_folha.itensEmBloco, {QStringLiteral("CODRDE")});
    // Datasets that are already open are left alone, which preserves whatever the caller loaded or
    // filtered. The block statement is set before this point so that it is in place when the items
    // open.
    if (!m_folha.itens->active())
        m_folha.itens->open();
    if (!m_dados.CDS_Carimbo->active())
        m_dados.CDS_Carimbo->open();
}

void GravaContraChequePdf(TDMRelat &relat, TDMDados &dados, const QString &arquivo, const QString &referencia,
                          bool resumeDecimo)
{
    // The form lives only for this call. The options and the caption must be set before
    // GravaRelatorio, which runs the report. The rows printed are those the current filter of
    // CDS_Zuzaz lets through.
    TFR_PrintCCheque form(relat, dados);
    form.setResumeDecimo(resumeDecimo);
    form.RLLabel3->setCaption(referencia);
    GravaRelatorio(*form.RLReport1, dados.TOLV.connection(), arquivo);
}

QStringList GravaContraChequesPdf(TDMRelat &relat, TDMDados &dados, const QString &pasta, const QString &referencia)
{
    ClientDataSet &fol = *relat.CDS_Zuzaz;
    // Employee and month of each row are copied first, because the loop below changes the filter
    // of the very dataset being walked. An empty list writes no file and returns an empty result.
    QList<std::pair<qint64, QString>> linhas;
    for (fol.first(); !fol.eof(); fol.next())
        linhas.append({fol.fieldByName(QStringLiteral("MATFUN")).asInteger(),
                       fol.fieldByName(QStringLiteral("MESANO")).asString()});
    const QString filtroAntes = fol.filter();
    const bool filtradoAntes = fol.filtered();
    QStringList gravados;
    // Puts back both the filter text and its on/off state, and is called on the normal and on the
    // failing way out.
    auto devolve = [&] {
        fol.setFilter(filtroAntes);
        fol.setFiltered(filtradoAntes);
    };
    try {
        for (const auto &[matfun, mesAno] : linhas) {
            const QString arquivo = CaminhoPdfContraCheque(pasta, mesAno, matfun);
            // mkpath creates missing parent folders and also succeeds when the folder exists, so
            // failure here means the folder cannot be used and the whole run stops.
            if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
                throw ReportError(QString::fromUtf8("Não foi possível criar a pasta %1")
                                      .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath())));
            QString filtro = QStringLiteral("MATFUN=") + QString::number(matfun);
            // The employee is added to the caller's filter, not put in its place: "A=1 OR B=2"
            // with employee 45 becomes "(A=1 OR B=2) AND MATFUN=45". Without the brackets AND
            // would bind tighter than OR and let other employees in. A filter text that was
            // switched off is ignored.
            if (filtradoAntes && !filtroAntes.trimmed().isEmpty())
                filtro = QStringLiteral("(") + filtroAntes + QStringLiteral(") AND ") + filtro;
            fol.setFilter(filtro);
            fol.setFiltered(true);
            GravaContraChequePdf(relat, dados, arquivo, referencia);
            gravados << arquivo;
        }
    } catch (...) {
        // The caller's filter is restored before the error goes on. Files already written stay on
        // disk, but their names are lost with the exception.
        devolve();
        throw;
    }
    devolve();
    return gravados;
}

} // namespace zuzaz
