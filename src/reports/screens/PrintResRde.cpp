#include "PrintResRde.h"

#include "data/Dados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "reports/DMRelatorios.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintResRde::TFR_PrintResRde(TDMRelat &relat, TDMDados &dados, QObject *owner)
    : QObject(owner), m_relat(relat)
{
    setObjectName(QStringLiteral("FR_PrintResRde"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QString::fromUtf8("RESUMO DA PRÉVIA DA ZUZAZ DE PAGAMENTO"));
    RLReport1->setDataSource(relat.CDS_ResPrevSet);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *res = RLReport1->source(relat.CDS_ResPrevSet);

    StandardHeaderOptions op;
    op.title = RLReport1->title();
    op.company = RLReport1->source(dados.CDS_Empresa);
    op.lastPageNumber = true;
    op.referenceLines = 2;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    RLLabel2 = cab.reference1;
    RLLabel2->setObjectName(QStringLiteral("RLLabel2"));
    cab.reference2->setObjectName(QStringLiteral("RLLabel3"));
    cab.reference2->setCaption(QString::fromUtf8("ATENCÃO - APENAS FUNCIONÁRIOS COM CALCULOS NÃO LIBERADOS"));
    cab.reference2->setBold(true);
    // captions over the detail columns (name, left, width in mm)
    cab.addCaption(QStringLiteral("RLLabel4"), 0, 20, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 21, 70, QString::fromUtf8("DESCRIÇÃO"));
    int n = 6;
    for (const auto &[titulo, esquerda] : {std::pair{"NR FUNC", 92.0}, std::pair{"VL. BRUTO", 110.0},
                                           std::pair{"DESCONTO", 137.0}, std::pair{"LÍQUIDO", 164.0}})
        cab.addCaption(QStringLiteral("RLLabel%1").arg(n++), esquerda, esquerda == 92.0 ? 16 : 26,
                       QString::fromUtf8(titulo), Qt::AlignRight | Qt::AlignVCenter);

    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODSEC"), QStringLiteral("RLGroup1"));
    Band *cabSec = RLGroup1->addBand(btHeader, 6.5, QStringLiteral("RLBand2"));
    poe(cabSec, res, {texto("RLLabel10", {0, 1, 190, 5}, "", Esq, 9, true)});
    elemento<Label>(cabSec, QStringLiteral("RLLabel10"))->setBeforePrint([res](Element *, QString &t, bool &) {
        t = res->value(QStringLiteral("CODSEC")).toString().trimmed() + QLatin1Char('-')
            + res->value(QStringLiteral("NOMESEC")).toString().trimmed();
    });

    Band *det = RLGroup1->addBand(btDetail, 4.2, QStringLiteral("RLBand3"));
    poe(det, res, {
        campo("RLDBText1", {0, 0, 20, 4}, "CODSET"),
        campo("RLDBText2", {21, 0, 70, 4}, "NOMESETOR"),
        mascara(campo("RLDBText3", {92, 0, 16, 4}, "NRFUNC", Dir), "#,##000"),
        mascara(campo("RLDBText4", {110, 0, 26, 4}, "BRUTO", Dir), "#,##0.00"),
        mascara(campo("RLDBText5", {137, 0, 26, 4}, "DESCTO", Dir), "#,##0.00"),
        mascara(campo("RLDBText6", {164, 0, 26, 4}, "LIQUIDO", Dir), "#,##0.00"),
    });

    auto totais = [res](Container *onde, const char *banda, const char *rotulo, const char *prefixo) {
        Band *b = onde->addBand(btSummary, 7, QString::fromLatin1(banda));
        const QString p = QString::fromLatin1(prefixo);
        poe(b, res, {
            linha("Linha", 92, 0.5, 98),
            texto("Rotulo", {21, 1.5, 70, 4.5}, rotulo, Esq, 8, true),
            mascara(soma("Nr", {92, 1.5, 16, 4.5}, "NRFUNC", Dir, 8, true), "#,##000"),
            soma("Bruto", {110, 1.5, 26, 4.5}, "BRUTO", Dir, 8, true),
            soma("Descto", {137, 1.5, 26, 4.5}, "DESCTO", Dir, 8, true),
            soma("Liquido", {164, 1.5, 26, 4.5}, "LIQUIDO", Dir, 8, true),
        });
        for (Element *e : b->elements())
            e->setObjectName(p + e->objectName());
    };
    totais(RLGroup1, "RLBand4", "TOTAIS DESTA SECRETARIA", "Sec");
    totais(RLReport1, "RLBand5", "TOTAIS GERAL", "Geral");
}

int TFR_PrintResRde::abre(const QString &mesAno, int empresa)
{
    ClientDataSet &r = *m_relat.CDS_ResPrevSet;
    r.close();
    r.paramByName(QStringLiteral("wmes")).setAsString(mesAno);
    r.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    r.setIndexFieldNames(QStringLiteral("CODSEC;CODSET"));
    r.open();
    r.first();
    return r.recordCount();
}

} // namespace zuzaz
