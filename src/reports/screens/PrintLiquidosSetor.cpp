#include "PrintLiquidosSetor.h"

#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSource.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const char *const Valor = "#,##0.00";

} // namespace

TFR_PrinLiqGer::TFR_PrinLiqGer(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner)
    : TFR_PrinLiqGer(lista, empresa, false, "FR_PrinLiqGer", owner)
{
}

TFR_PrinLiqGer::TFR_PrinLiqGer(ClientDataSet *lista, ClientDataSet *empresa, bool complementar, const char *nome,
                               QObject *owner)
    : QObject(owner)
{
    setObjectName(QString::fromLatin1(nome));
    const QString titulo = QString::fromUtf8("RELATÓRIO SINTÉTICO LOTE/SETOR/ALFABETICO ");
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(titulo);
    RLReport1->setDataSource(lista);
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel2 = cab.reference1;
    RLLabel2->setObjectName(QStringLiteral("RLLabel2"));
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 12.5, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 13, 53, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel5"), 67, 16, QString::fromUtf8("ADMISSÃO"));
    cab.addCaption(QStringLiteral("RLLabel6"), 84, 46, QString::fromUtf8("FUNÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel7"), 131, 19, QStringLiteral("BRUTO"), dir);
    cab.addCaption(QStringLiteral("RLLabel8"), 151, 19, QStringLiteral("DESCONTO"), dir);
    cab.addCaption(QStringLiteral("RLLabel9"), 171, 19, QString::fromUtf8("LÍQUIDO"), dir);
    const char *bruto = complementar ? "BRUTOCOMP" : "BRUTO";
    const char *desconto = complementar ? "DESCTOCOMP" : "DESCTO";
    const char *liquido = complementar ? "LIQUIDOCOMP" : "LIQUIDO";

    ReportSource *src = RLReport1->source(lista);
    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODSET"), QStringLiteral("RLGroup1"));
    Band *cabSetor = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabSetor->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabSetor, src, {texto("RLLabel10", {0, 1.5, 14, 5}, "SETOR"), campo("RLDBText1", {15, 1.5, 175, 5}, "NOMESETOR")});
    Band *detalhe = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 7.5);
    poe(detalhe, src, {campo("RLDBText2", {0, 0, 12, 4.5}, "MATFUN"), campo("RLDBText3", {13, 0, 53, 4.5}, "NOME"),
                     campo("RLDBText4", {67, 0, 16, 4.5}, "ADMISSAO"),
                     campo("RLDBText5", {84, 0, 46, 4.5}, "NOMECARGO"),
                     mascara(campo("RLDBText6", {131, 0, 19, 4.5}, bruto, Dir), Valor),
                     mascara(campo("RLDBText7", {151, 0, 19, 4.5}, desconto, Dir), Valor),
                     mascara(campo("RLDBText8", {171, 0, 19, 4.5}, liquido, Dir), Valor)});
    auto totais = [&](Band *b, const char *rotulo, int n) {
        auto nomeDe = [n](const char *base, int i) { return QByteArray(base) + QByteArray::number(n * 10 + i); };
        const QByteArray l = nomeDe("RLLabel", 1), r1 = nomeDe("RLDBResult", 1), r2 = nomeDe("RLDBResult", 2),
                         r3 = nomeDe("RLDBResult", 3);
        poe(b, src, {texto(l.constData(), {13, 1.2, 100, 4.5}, rotulo),
                     mascara(soma(r1.constData(), {131, 1.2, 19, 4.5}, bruto), Valor),
                     mascara(soma(r2.constData(), {151, 1.2, 19, 4.5}, desconto), Valor),
                     mascara(soma(r3.constData(), {171, 1.2, 19, 4.5}, liquido), Valor)});
    };
    Band *totSetor = RLGroup1->addBand(btSummary, 7, QStringLiteral("RLBand4"));
    totSetor->setFont(QStringLiteral("Arial"), 8, true);
    totSetor->addHLine(QStringLiteral("RLDraw1"), 131, 0.5, 59);
    totais(totSetor, "TOTAIS DESTE SETOR", 1);
    Band *totGeral = RLReport1->addBand(btSummary, 7.5, QStringLiteral("RLBand5"));
    totGeral->setFont(QStringLiteral("Arial"), 9, true);
    totGeral->addHLine(QStringLiteral("RLDraw2"), 0, 0.5, 190);
    totais(totGeral, "TOTAL GERAL", 2);
}

TFR_PrintLiqGerComp::TFR_PrintLiqGerComp(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner)
    : TFR_PrinLiqGer(lista, empresa, true, "FR_PrintLiqGerComp", owner)
{
}

} // namespace zuzaz
