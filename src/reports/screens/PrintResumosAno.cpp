#include "PrintResumosAno.h"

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

} // namespace zuzaz
