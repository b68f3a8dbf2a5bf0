#include "PrintFlSinterica.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const double Linha = 4.2;
const double Larg = 22.8;
const double Inicio = 140;  // left of the first money column (mm of the landscape 277)

struct Coluna {
    const char *campo, *titulo;
};
const Coluna Valores[] = {{"SALBASE", "SAL. BASE"}, {"FIXOS", "FIXOS"},       {"TOTAL", "TOTAL"},
                          {"VLBRUTO", "BRUTO"},     {"VLDESC", "DESCONTO"}, {"VLLIQUIDO", "LÍQUIDO"}};

} // namespace

TFR_PrintFlSinterica::TFR_PrintFlSinterica(ClientDataSet *zuzaz, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintFlSinterica"));
    const QString titulo = QString::fromUtf8("ZUZAZ DE PAGAMENTO SINTÉTICA POR SETOR");
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(titulo);
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    RLReport1->setDataSource(zuzaz);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(zuzaz);

    StandardHeaderOptions op;
    op.title = titulo;
    op.company = empresa ? RLReport1->source(empresa) : nullptr;
    op.lastPageNumber = true;
    op.referenceLines = 2;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    Referencia = cab.reference1;
    Referencia->setObjectName(QStringLiteral("RLLabel2"));
    cab.reference2->setCaption(QString::fromUtf8("ATENCÃO - APENAS FUNCIONÁRIOS COM CALCULOS NÃO LIBERADOS"));
    cab.reference2->setBold(true);
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 14, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 15, 62, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel5"), 78, 18, QString::fromUtf8("ADMISSÃO"));
    cab.addCaption(QStringLiteral("RLLabel6"), 97, 42, QString::fromUtf8("FUNÇÃO"));

    Group *g = RLReport1->addGroup(QStringLiteral("CODSET"), QStringLiteral("RLGroup1"));
    Band *cabSetor = g->addBand(btHeader, 6.5, QStringLiteral("RLBand2"));
    cabSetor->setColor(QColor(235, 235, 235));
    poe(cabSetor, src, {texto("RLLabel20", {0, 1, 277, 4.5}, "", Esq, 9, true)});
    elemento<Label>(cabSetor, QStringLiteral("RLLabel20"))->setBeforePrint([src](Element *, QString &t, bool &) {
        t = QStringLiteral("SETOR: ") + src->value(QStringLiteral("CODSET")).toString().trimmed() + QStringLiteral(" - ") +
            src->value(QStringLiteral("NOMESETOR")).toString().trimmed();
    });
    Band *det = g->addBand(btDetail, Linha, QStringLiteral("RLBand3"));
    poe(det, src, {
        mascara(campo("RLDBText1", {0, 0, 14, Linha}, "MATFUN"), "00000"),
        campo("RLDBText2", {15, 0, 62, Linha}, "NOME"),
        campo("RLDBText3", {78, 0, 18, Linha}, "ADMISSAO"),
        campo("RLDBText4", {97, 0, 42, Linha}, "NOMECARGO", Esq, 7),
    });
    // a long name or job is cut to what its column holds
    for (auto [nome, caracteres] : {std::pair{"RLDBText2", 36}, std::pair{"RLDBText4", 28}})
        elemento<DBText>(det, QString::fromLatin1(nome))->setBeforePrint([c = caracteres](Element *, QString &t, bool &) {
            t = t.trimmed().left(c);
        });
    Band *totSetor = g->addBand(btSummary, 7, QStringLiteral("RLBand4"));
    poe(totSetor, src, {linha("RLDraw1", 0, 0.5, 277), texto("RLLabel21", {15, 1.5, 40, 5}, "TOTAIS DO SETOR", Esq, 8, true),
                        conta("RLDBResult1", {56, 1.5, 40, 5}, "MATFUN", Esq, 8)});
    Band *totGeral = RLReport1->addBand(btSummary, 8, QStringLiteral("RLBand5"));
    poe(totGeral, src, {linha("RLDraw2", 0, 0.5, 277), linha("RLDraw3", 0, 1.2, 277),
                        texto("RLLabel22", {15, 2.5, 40, 5}, "TOTAIS GERAL", Esq, 8, true),
                        conta("RLDBResult2", {56, 2.5, 40, 5}, "MATFUN", Esq, 8)});
    for (auto [banda, nome] : {std::pair{totSetor, "RLDBResult1"}, std::pair{totGeral, "RLDBResult2"}})
        elemento<DBResult>(banda, QString::fromLatin1(nome))->setText(QString::fromUtf8("Funcionários: "));
    double esq = Inicio;
    for (const Coluna &c : Valores) {
        const QString campoC = QString::fromLatin1(c.campo);
        cab.addCaption(QStringLiteral("Cap%1").arg(campoC), esq, Larg, QString::fromUtf8(c.titulo),
                       Qt::AlignRight | Qt::AlignVCenter);
        det->addDBText(QStringLiteral("Txt%1").arg(campoC), {esq, 0, Larg, Linha}, src, campoC,
                       Qt::AlignRight | Qt::AlignVCenter)
            ->setDisplayMask(QStringLiteral("#,##0.00"));
        DBResult *somas[] = {
            totSetor->addDBResult(QStringLiteral("SumSet%1").arg(campoC), {esq - 3, 1.5, Larg + 3, 5}, src, campoC),
            totGeral->addDBResult(QStringLiteral("Sum%1").arg(campoC), {esq - 3, 2.5, Larg + 3, 5}, src, campoC)};
        for (DBResult *r : somas) {
            r->setDisplayMask(QStringLiteral("#,##0.00"));
            r->setBold(true);
        }
        esq += Larg;
    }
}

} // namespace zuzaz
