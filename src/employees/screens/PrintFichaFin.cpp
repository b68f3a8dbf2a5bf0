/*
 * Lays out the yearly sheet as two nested groups over a dataset the caller has already filled: the
 * year outside, the kind of item inside, and one detail line per item. Groups follow changes of
 * value in the rows, so the dataset must arrive sorted by ANOREF and then by TIPO. The two heading
 * labels are handed out through RLLabel2 and RLLabel3 for the caller to fill. A flag set while a
 * kind's header prints decides later whether that kind's subtotal band prints.
 */
#include "PrintFichaFin.h"

#include "employees/FichaFinanceira.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

#include <memory>

namespace zuzaz {

namespace {

const QString mascaraValor = QStringLiteral("#,##0.00");

// Decodes as UTF-8 because captions such as "DESCRIÇÃO" carry accents, which fromLatin1 would
// garble.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// Landscape A4: 277 mm across. Code, description, twelve months, 13th, total.
constexpr double xCodigo = 0, wCodigo = 9, xDescricao = 10, wDescricao = 44, xMeses = 55, wMes = 16.2,
                 wTotal = 19.5;
constexpr double xDec = xMeses + 12 * wMes;
constexpr double xTot = xDec + wMes;

} // namespace

TFR_PrintFichaFin::TFR_PrintFichaFin(ClientDataSet *ficha, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    using namespace report;
    setObjectName(S("FR_PrintFichaFin"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("Ficha Financeira"));
    RLReport1->setDataSource(ficha);
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    ReportSource *src = RLReport1->source(ficha);

    StandardHeaderOptions opcoes;
    opcoes.title = S("FICHA FINANCEIRA");
    // The company is optional: with none, the header gets a null source and no source is requested
    // for a null dataset.
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    opcoes.referenceLines = 2;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel2 = cab.reference1;
    RLLabel3 = cab.reference2;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(S("RLLabel4"), xCodigo, wCodigo, S("CÓD"));
    cab.addCaption(S("RLLabel5"), xDescricao, wDescricao, S("DESCRIÇÃO"));
    const QStringList meses{S("JAN"), S("FEV"), S("MAR"), S("ABR"), S("MAI"), S("JUN"),
                            S("JUL"), S("AGO"), S("SET"), S("OUT"), S("NOV"), S("DEZ")};
    // Column i starts at xMeses + i * wMes, so FEV (i = 1) starts at 55 + 16.2 = 71.2. Taking 0.5
    // off the width keeps right-aligned figures of neighbouring months apart. The detail and
    // subtotal bands repeat this formula and must change with it.
    for (int i = 0; i < 12; ++i)
        cab.addCaption(S("RLLabelMes") + QString::number(i + 1), xMeses + i * wMes, wMes - 0.5, meses[i], dir);
    cab.addCaption(S("RLLabelDec"), xDec, wMes - 0.5, S("13º SAL"), dir);
    cab.addCaption(S("RLLabelTot"), xTot, wTotal, S("TOTAL"), dir);

    RLGroup1 = RLReport1->addGroup(S("ANOREF"), S("RLGroup1"));
    RLGroup1->setPageBreaking(pbBeforePrint);
    RLBand2 = RLGroup1->addBand(btHeader, 6, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 9, true);
    RLBand2->addLabel(S("RLLabel6"), {0, 1, 12, 5}, S("Ano..: "));
    RLBand2->addDBText(S("RLDBText1"), {12, 1, 30, 5}, src, S("ANOREF"));

    // Nested in the year's group rather than in the report, so the kinds start afresh with each
    // year.
    RLGroup2 = RLGroup1->addGroup(S("TIPO"), S("RLGroup2"));
    RLBand3 = RLGroup2->addBand(btHeader, 5, S("RLBand3"));
    RLBand3->setFont(S("Arial"), 8, true);
    // The kind without the letter that orders it: "REMUNERAÇÕES", "DESCONTOS", "LIQUIDO".
    // The kind's header prints with its first row current: it tells whether the kind is the net pay.
    auto liquido = std::make_shared<bool>(false);
    // The comparison uses the whole trimmed value and must come before mid(1) cuts the first
    // letter; the other way round the net pay would not be recognised. The flag is a shared_ptr
    // because both callbacks run after the constructor has returned, when a local variable would
    // be gone.
    RLBand3->addDBText(S("RLDBText2"), {xDescricao, 0.5, 80, 4.5}, src, S("TIPO"))
        ->setBeforePrint([liquido](Element *, QString &text, bool &) {
            *liquido = text.trimmed() == TipoLiquidoFicha;
            text = text.trimmed().mid(1);
        });

    RLBand4 = RLGroup2->addBand(btDetail, 4, S("RLBand4"));
    RLBand4->setFont(S("Arial"), 7);
    RLBand4->addDBText(S("RLDBText3"), {xCodigo, 0, wCodigo, 4}, src, S("CODRDE"));
    RLBand4->addDBText(S("RLDBText4"), {xDescricao, 0, wDescricao, 4}, src, S("DESRDE"));
    // The detail and subtotal bands take their month fields from this one list, by the same index
    // as the captions in meses, so its order must be January to December.
    const auto &colunas = ColunasMesesFicha();
    for (int i = 0; i < 12; ++i)
        RLBand4->addDBText(S("RLDBTextMes") + QString::number(i + 1), {xMeses + i * wMes, 0, wMes - 0.5, 4}, src,
                           colunas[size_t(i)], dir)
            ->setDisplayMask(mascaraValor);
    RLBand4->addDBText(S("RLDBTextDec"), {xDec, 0, wMes - 0.5, 4}, src, S("DEC"), dir)->setDisplayMask(mascaraValor);
    RLBand4->addDBText(S("RLDBTextTot"), {xTot, 0, wTotal, 4}, src, S("TOT"), dir)->setDisplayMask(mascaraValor);

    // The subtotal of the earnings and of the deductions; the net pay is its own line.
    RLBand5 = RLGroup2->addBand(btSummary, 5.5, S("RLBand5"));
    RLBand5->setFont(S("Arial"), 7, true);
    // Relies on the header of the same kind having run first, since that is where the flag is set.
    RLBand5->setBeforePrint([liquido](Band *, bool &imprime) { imprime = !*liquido; });
    RLBand5->addHLine(S("RLDraw1"), xMeses, 0.3, xTot + wTotal - xMeses);
    RLBand5->addLabel(S("RLLabel7"), {xDescricao, 1, wDescricao, 4}, S("TOTAL"));
    for (int i = 0; i < 12; ++i)
        RLBand5->addDBResult(S("RLDBResultMes") + QString::number(i + 1), {xMeses + i * wMes, 1, wMes - 0.5, 4}, src,
                             colunas[size_t(i)])
            ->setDisplayMask(mascaraValor);
    RLBand5->addDBResult(S("RLDBResultDec"), {xDec, 1, wMes - 0.5, 4}, src, S("DEC"))->setDisplayMask(mascaraValor);
    RLBand5->addDBResult(S("RLDBResultTot"), {xTot, 1, wTotal, 4}, src, S("TOT"))->setDisplayMask(mascaraValor);
}

} // namespace zuzaz
