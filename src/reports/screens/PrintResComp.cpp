#include "PrintResComp.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {
const double Linha = 4.2;
}

TFR_PrintResComp::TFR_PrintResComp(ClientDataSet *resumo, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintResComp"));
    const QString titulo = QString::fromUtf8("RESUMO DA ZUZAZ COMPLEMENTAR");
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(titulo);
    RLReport1->setDataSource(resumo);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(resumo);

    StandardHeaderOptions op;
    op.title = titulo;
    op.company = empresa ? RLReport1->source(empresa) : nullptr;
    op.lastPageNumber = true;
    op.referenceLines = 1;
    op.captionHeight = 5;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    RLLabel2 = cab.reference1;
    RLLabel2->setObjectName(QStringLiteral("RLLabel2"));

    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 10, QStringLiteral("COD"));
    cab.addCaption(QStringLiteral("RLLabel4"), 11, 53, QString::fromUtf8("DESCRIÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 66, 40, QStringLiteral("TIPO"));
    cab.addCaption(QStringLiteral("RLLabel6"), 109, 9, QStringLiteral("INSS"), centro);
    cab.addCaption(QStringLiteral("RLLabel7"), 119, 9, QStringLiteral("IRRF"), centro);
    cab.addCaption(QStringLiteral("RLLabel8"), 129, 9, QStringLiteral("FGTS"), centro);
    cab.addCaption(QStringLiteral("RLLabel9"), 139, 25, QString::fromUtf8("REMUNERAÇÕES"), direita);
    cab.addCaption(QStringLiteral("RLLabel10"), 165, 25, QStringLiteral("DESCONTOS"), direita);

    Band *det = RLReport1->addBand(btDetail, Linha, QStringLiteral("RLBand2"));
    poe(det, src, {
        campo("RLDBText1", {0, 0, 10, Linha}, "CODRDE"),
        campo("RLDBText2", {11, 0, 53, Linha}, "DESCRICAO"),
        campo("RLDBText3", {66, 0, 40, Linha}, "RDETIPO"),
        campo("RLDBText4", {109, 0, 9, Linha}, "INCINSS", Centro),
        campo("RLDBText5", {119, 0, 9, Linha}, "INCIRRF", Centro),
        campo("RLDBText6", {129, 0, 9, Linha}, "INCFGTS", Centro),
        mascara(campo("RLDBText7", {139, 0, 25, Linha}, "REM", Dir), "#,##0.00"),
        mascara(campo("RLDBText8", {165, 0, 25, Linha}, "DESCTO", Dir), "#,##0.00"),
    });
    // an earning prints no deduction and the other way round
    for (const char *n : {"RLDBText7", "RLDBText8"}) {
        DBText *e = elemento<DBText>(det, QString::fromLatin1(n));
        e->setBeforePrint([src, f = e->dataField()](Element *, QString &, bool &p) {
            p = !src->currencyValue(f).value_or(Currency()).isZero();
        });
    }
    Band *tot = RLReport1->addBand(btSummary, 14, QStringLiteral("RLBand3"));
    poe(tot, src, {
        linha("RLDraw1", 0, 0.5, 190),
        texto("RLLabel11", {11, 1.5, 60, 5}, "TOTAIS", Esq, 8, true),
        soma("RLDBResult1", {134, 1.5, 30, 5}, "REM", Dir, 8, true),
        soma("RLDBResult2", {160, 1.5, 30, 5}, "DESCTO", Dir, 8, true),
        texto("RLLabel12", {11, 7, 60, 5}, "LÍQUIDO", Esq, 8, true),
        formula("RLDBResult3", {160, 7, 30, 5}, "SUM(REM)-SUM(DESCTO)", Dir, 8, true),
    });
}

} // namespace zuzaz
