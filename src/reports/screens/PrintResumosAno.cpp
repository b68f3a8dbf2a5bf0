#include "PrintResumosAno.h"

#include "data/Dados.h"
#include "data/RotinasDatas.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSource.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const char *const Valor = "#,##0.00";
const char *const Meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",    "JULHO",
                             "AGOSTO",  "SETEMBRO",  "OUTUBRO", "NOVEMBRO", "DEZEMBRO", "13 SALÁRIO", "TOTAL"};
// Columns: code, description, then fourteen amounts of equal width across the landscape page.
constexpr double Codigo = 8, Descricao = 45, Largura = (277.0 - Codigo - Descricao) / 14;

QByteArray coluna(int i)
{
    return i < 13 ? QStringLiteral("M%1V").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1() : QByteArray("T99V");
}

double esquerda(int i)
{
    return Codigo + Descricao + i * Largura;
}

} // namespace

TFR_PrintResAno::TFR_PrintResAno(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintResAno"));
    const QString titulo = QStringLiteral("Zuzaz de pagamento mensal/anual");
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(titulo);
    RLReport1->setDataSource(itens);
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel18 = cab.reference1;
    RLLabel18->setObjectName(QStringLiteral("RLLabel18"));
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(QStringLiteral("RLLabel1"), 0, Codigo, QString::fromUtf8("CÓD"));
    cab.addCaption(QStringLiteral("RLLabel2"), Codigo, Descricao, QString::fromUtf8("DESCRIÇÃO"));
    for (int i = 0; i < 14; ++i)
        cab.addCaption(QStringLiteral("RLLabel%1").arg(i + 3), esquerda(i), Largura - 0.5, QString::fromUtf8(Meses[i]),
                       dir)
            ->setFontSize(6.5);
    ReportSource *src = RLReport1->source(itens);

    RLGroup1 = RLReport1->addGroup(QStringLiteral("TIPO"), QStringLiteral("RLGroup1"));
    Band *cabTipo = RLGroup1->addBand(btHeader, 6.5, QStringLiteral("RLBand2"));
    cabTipo->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabTipo, src, {campo("RLDBText1", {0, 1.5, 120, 4.5}, "TIPO")});

    Band *detalhe = RLGroup1->addBand(btDetail, 4, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 6.5);
    poe(detalhe, src, {campo("RLDBText2", {0, 0, Codigo, 4}, "CODRDE"), campo("RLDBText3", {Codigo, 0, Descricao - 1, 4}, "DESCRDE")});
    Band *totais = RLGroup1->addBand(btSummary, 6, QStringLiteral("RLBand4"));
    totais->setFont(QStringLiteral("Arial"), 6.5, true);
    poe(totais, src, {linha("RLDraw1", 0, 0.5, 277), texto("RLLabel17", {Codigo, 1.2, Descricao, 4}, "TOTAIS")});
    for (int i = 0; i < 14; ++i) {
        const QByteArray c = coluna(i);
        const QByteArray texto = "RLDBText" + QByteArray::number(i + 4);
        const QByteArray resultado = "RLDBResult" + QByteArray::number(i + 1);
        poe(detalhe, src, {mascara(campo(texto.constData(), {esquerda(i), 0, Largura - 0.5, 4}, c.constData(), Dir), Valor)});
        poe(totais, src, {mascara(soma(resultado.constData(), {esquerda(i), 1.2, Largura - 0.5, 4}, c.constData()), Valor)});
    }
}

TFR_PrintResRecurso::TFR_PrintResRecurso(ClientDataSet *contas, ClientDataSet *empresa, TDMDados *dados, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintResRecurso"));
    const QString titulo = QStringLiteral("RESUMO DE PAGAMENTO POR RECURSO");
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(titulo);
    RLReport1->setDataSource(contas);
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    AnoRef = cab.reference1;
    AnoRef->setObjectName(QStringLiteral("AnoRef"));
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(QStringLiteral("RLLabel1"), 0, 22, QStringLiteral("CONTA"));
    cab.addCaption(QStringLiteral("RLLabel2"), 23, 62, QString::fromUtf8("DESCRIÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel3"), 86, 16, QStringLiteral("NR FUNC"), dir);
    cab.addCaption(QStringLiteral("RLLabel4"), 103, 28, QStringLiteral("VL BRUTO"), dir);
    cab.addCaption(QStringLiteral("RLLabel5"), 132, 28, QStringLiteral("DESCONTO"), dir);
    cab.addCaption(QStringLiteral("RLLabel6"), 161, 29, QString::fromUtf8("LÍQUIDO"), dir);
    ReportSource *src = RLReport1->source(contas);

    RLGroup1 = RLReport1->addGroup(QStringLiteral("MES"), QStringLiteral("RLGroup1"));
    Band *cabMes = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabMes->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabMes, src, {campo("RLDBText1", {0, 1.5, 190, 5}, "MES")});
    elemento<DBText>(cabMes, QStringLiteral("RLDBText1"))->setBeforePrint([src, dados](Element *, QString &text, bool &) {
        const int mes = src->value(QStringLiteral("MES")).toString().toInt();
        // the months table's name; the built-in one when the table lacks the month
        text = dados ? dados->DescricaoMes(mes) : QString();
        if (text.isEmpty())
            text = NomeMes(mes - 1);
    });
    Band *detalhe = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    poe(detalhe, src, {campo("RLDBText2", {0, 0, 22, 4.5}, "CONTA"), campo("RLDBText3", {23, 0, 62, 4.5}, "TITULAR"),
                     campo("RLDBText4", {86, 0, 16, 4.5}, "QTD", Dir),
                     mascara(campo("RLDBText5", {103, 0, 28, 4.5}, "VLB", Dir), Valor),
                     mascara(campo("RLDBText6", {132, 0, 28, 4.5}, "VLD", Dir), Valor),
                     mascara(campo("RLDBText7", {161, 0, 29, 4.5}, "VLI", Dir), Valor)});
    Band *totais = RLGroup1->addBand(btSummary, 6.5, QStringLiteral("RLBand4"));
    totais->setFont(QStringLiteral("Arial"), 8, true);
    poe(totais, src, {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel7", {23, 1.2, 62, 4.5}, "TOTAIS"),
                      mascara(soma("RLDBResult1", {86, 1.2, 16, 4.5}, "QTD"), "#,##0"),
                      mascara(soma("RLDBResult2", {103, 1.2, 28, 4.5}, "VLB"), Valor),
                      mascara(soma("RLDBResult3", {132, 1.2, 28, 4.5}, "VLD"), Valor),
                      mascara(soma("RLDBResult4", {161, 1.2, 29, 4.5}, "VLI"), Valor)});
}

} // namespace zuzaz
