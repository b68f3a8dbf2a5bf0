#include "PrintVtransp.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintVtransp::TFR_PrintVtransp(ClientDataSet *vales, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintVtransp"));
    const QString titulo = QString::fromUtf8("RELAÇÃO DE VALE TRANSPORTE ");
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(titulo);
    RLReport1->setDataSource(vales);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(vales);

    StandardHeaderOptions op;
    op.title = titulo;
    op.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    RLLabel2 = cab.reference1;
    RLLabel2->setObjectName(QStringLiteral("RLLabel2"));
    RLLabel2->setCaption(QString::fromUtf8("PARA O MÊS:"));
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 16, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 18, 100, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel5"), 120, 20, QStringLiteral("QUANT"), dir);
    cab.addCaption(QStringLiteral("RLLabel6"), 142, 18, QStringLiteral("DIAS"), dir);
    cab.addCaption(QStringLiteral("RLLabel7"), 162, 28, QStringLiteral("CUSTO"), dir);

    Band *det = RLReport1->addBand(btDetail, 4.5, QStringLiteral("RLBand2"));
    poe(det, src, {
        mascara(campo("RLDBText1", {0, 0, 16, 4.5}, "CODIGO"), "00000"),
        campo("RLDBText2", {18, 0, 100, 4.5}, "NOME"),
        campo("RLDBText3", {120, 0, 20, 4.5}, "QUANT", Dir),
        campo("RLDBText4", {142, 0, 18, 4.5}, "DIAS", Dir),
        mascara(campo("RLDBText5", {162, 0, 28, 4.5}, "CUSTO", Dir), "#,##0.00"),
    });
    Band *tot = RLReport1->addBand(btSummary, 8, QStringLiteral("RLBand3"));
    poe(tot, src, {
        linha("RLDraw1", 0, 0.5, 190),
        texto("RLLabel8", {18, 1.5, 40, 5}, "TOTAL", Esq, 8, true),
        mascara(soma("RLDBResult1", {150, 1.5, 40, 5}, "CUSTO", Dir, 8, true), "#,##0.00"),
    });
}

} // namespace zuzaz
