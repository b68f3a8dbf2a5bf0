#include "PrintFlPlan.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "reports/DMRelatorios.h"
#include "reports/FolhasPagamento.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

// The money columns: field, caption, left (mm of the landscape page's 277).
struct Coluna {
    const char *campo, *titulo;
    double esq;
};
const double Largura = 22;
const Coluna Colunas[] = {
    {"SALBASE", "SALÁRIO", 83},   {"OUTREM", "OUTROS", 105},   {"TOTREM", "BRUTO", 127},
    {"INSS", "INSS", 153},        {"IRRF", "IRRF", 175},       {"OUTDES", "OUTROS", 197},
    {"TOTDES", "DESCONTOS", 219}, {"LIQUIDO", "LÍQUIDO", 249},
};

} // namespace

TFR_PrintFlPlan::TFR_PrintFlPlan(TDMRelat &relat, TDMDados &dados, QObject *owner)
    : QObject(owner), m_relat(relat), m_dados(dados)
{
    setObjectName(QStringLiteral("FR_PrintFlPlan"));
    Plan_CDS = new ClientDataSet(QStringLiteral("Plan_CDS"), this);
    Plan_CDS->addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    Plan_CDS->addFieldDef(QStringLiteral("NOME"), FieldType::String, 50);
    for (const Coluna &c : Colunas)
        Plan_CDS->addFieldDef(QString::fromLatin1(c.campo), FieldType::Currency);
    for (const Coluna &c : Colunas)
        Plan_CDS->persistentField(QString::fromLatin1(c.campo)).setDisplayFormat(QStringLiteral("#,##0.00"));
    Plan_CDS->createDataSet();

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QString::fromUtf8("ZUZAZ DE PAGAMENTO RESUMIDA"));
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    RLReport1->setDataSource(Plan_CDS);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(Plan_CDS);

    StandardHeaderOptions op;
    op.company = RLReport1->source(dados.CDS_Empresa);
    op.lastPageNumber = true;
    op.referenceLines = 0;
    op.captionHeight = 9;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    Titulo = cab.title;
    Titulo->setObjectName(QStringLiteral("RLLabel1"));
    // the groups' captions over their columns, the columns' below
    const double meio = cab.captionsTop;
    cab.captionsHeight = 4.5;
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 14, QStringLiteral("MATR."));
    cab.addCaption(QStringLiteral("RLLabel3"), 15, 66, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel4"), 83, 3 * Largura, QString::fromUtf8("REMUNERAÇÕES"), Qt::AlignCenter);
    cab.addCaption(QStringLiteral("RLLabel5"), 153, 4 * Largura, QStringLiteral("DESCONTOS"), Qt::AlignCenter);
    cab.captionsTop = meio + 4.5;
    int n = 6;
    for (const Coluna &c : Colunas)
        cab.addCaption(QStringLiteral("RLLabel%1").arg(n++), c.esq, Largura, QString::fromUtf8(c.titulo),
                       Qt::AlignRight | Qt::AlignVCenter);
    cab.band->addHLine(QStringLiteral("RLDraw1"), 83, meio + 4.3, 3 * Largura);
    cab.band->addHLine(QStringLiteral("RLDraw2"), 153, meio + 4.3, 4 * Largura);

    Band *det = RLReport1->addBand(btDetail, 4.2, QStringLiteral("RLBand2"));
    poe(det, src, {
        mascara(campo("RLDBText1", {0, 0, 14, 4.2}, "MATFUN"), "00000"),
        campo("RLDBText2", {15, 0, 66, 4.2}, "NOME"),
    });
    Band *total = RLReport1->addBand(btSummary, 7, QStringLiteral("RLBand3"));
    poe(total, src, {
        linha("RLDraw3", 83, 0.5, 194),
        texto("RLLabel20", {15, 1.5, 66, 5}, "TOTAIS", Esq, 8, true),
    });
    n = 3;
    for (const Coluna &c : Colunas) {
        det->addDBText(QStringLiteral("RLDBText%1").arg(n), {c.esq, 0, Largura, 4.2}, src, QString::fromLatin1(c.campo),
                       Qt::AlignRight | Qt::AlignVCenter);
        total->addDBResult(QStringLiteral("RLDBResult%1").arg(n - 2), {c.esq - 4, 1.5, Largura + 4, 5}, src,
                           QString::fromLatin1(c.campo))
            ->setBold(true);
        ++n;
    }
}

void TFR_PrintFlPlan::preenche()
{
    ClientDataSet &fol = *m_relat.CDS_Zuzaz;
    Plan_CDS->emptyDataSet();
    if (!fol.active() || fol.isEmpty())
        return;
    const auto volta = fol.bookmark();
    fol.first();
    const QHash<qint64, Currency> salarios = SalariosDoMes(
        m_dados.TOLV.connection(), sessao().CodEmpresa, fol.fieldByName(QStringLiteral("MESANO")).asString());
    auto v = [&](const char *c) { return fol.fieldByName(QString::fromLatin1(c)).asCurrency(); };
    for (; !fol.eof(); fol.next()) {
        const qint64 mat = fol.fieldByName(QStringLiteral("MATFUN")).asInteger();
        const LinhaFolhaResumida l = LinhaResumida(mat, fol.fieldByName(QStringLiteral("NOME")).asString(),
                                                   salarios.value(mat), v("BRUTO"), v("DESCTO"), v("INSS"), v("IRRF"),
                                                   v("LIQUIDO"));
        Plan_CDS->append();
        Plan_CDS->fieldByName(QStringLiteral("MATFUN")).setValue(l.matfun);
        Plan_CDS->fieldByName(QStringLiteral("NOME")).setValue(l.nome);
        const std::pair<const char *, Currency> valores[] = {
            {"SALBASE", l.salBase}, {"OUTREM", l.outRem}, {"TOTREM", l.totRem}, {"INSS", l.inss},
            {"IRRF", l.irrf},       {"OUTDES", l.outDes}, {"TOTDES", l.totDes}, {"LIQUIDO", l.liquido}};
        for (const auto &[campo, valor] : valores)
            Plan_CDS->fieldByName(QString::fromLatin1(campo)).setAsCurrency(valor);
        Plan_CDS->post();
    }
    fol.gotoBookmark(volta);
    Plan_CDS->first();
}

} // namespace zuzaz
