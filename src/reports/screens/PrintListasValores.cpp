#include "PrintListasValores.h"

#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const char *const Valor = "#,##0.00";

// A report over the data with the standard page header (no last page number).
StandardPageHeader novoRelatorio(QObject *form, Report *&relatorio, ClientDataSet *dados, ClientDataSet *empresa,
                                 const QString &titulo, int linhasReferencia)
{
    relatorio = new Report(form);
    relatorio->setObjectName(QStringLiteral("RLReport1"));
    relatorio->setTitle(titulo);
    relatorio->setDataSource(dados);
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? relatorio->source(empresa) : nullptr;
    opcoes.referenceLines = linhasReferencia;
    return addStandardPageHeader(*relatorio, opcoes);
}

} // namespace

TFR_PrintVlDesc::TFR_PrintVlDesc(ClientDataSet *valores, ClientDataSet *empresa, QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintVlDesc"));
    StandardPageHeader cab = novoRelatorio(this, RLReport1, valores, empresa,
                                           QStringLiteral("VALORES PAGOS/DESCONTADOS NO MES..: "), 1);
    RLLabel1 = cab.title;
    // The pay item under the title.
    CODIGO = cab.reference1;
    CODIGO->setObjectName(QStringLiteral("CODIGO"));
    DESCRICAO = cab.band->addLabel(QStringLiteral("DESCRICAO"), CODIGO->geometry().translated(14, 0), QString());
    DESCRICAO->setFont(CODIGO->font());
    CODIGO->setGeometry(QRectF(CODIGO->geometry().topLeft(), QSizeF(12, CODIGO->geometry().height())));
    ReportSource *src = RLReport1->source(valores);

    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODSET"), QStringLiteral("RLGroup1"));
    Band *cabSetor = RLGroup1->addBand(btHeader, 11, QStringLiteral("RLBand2"));
    cabSetor->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabSetor, src, {campo("RLDBText1", {0, 1, 24, 5}, "CODSET"), campo("RLDBText2", {26, 1, 164, 5}, "NOMESETOR"),
                        texto("RLLabel2", {0, 6, 20, 4.5}, "CÓDIGO", Esq, 8),
                        texto("RLLabel3", {22, 6, 120, 4.5}, "NOME DO FUNCIONÁRIO", Esq, 8),
                        texto("RLLabel4", {150, 6, 40, 4.5}, "VALOR", Dir, 8), linha("RLDraw1", 0, 10.7, 190)});
    Band *linhaItem = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    linhaItem->setFont(QStringLiteral("Arial"), 8);
    poe(linhaItem, src, {campo("RLDBText3", {0, 0, 20, 4.5}, "MATFUN"), campo("RLDBText4", {22, 0, 120, 4.5}, "NOME"),
                         mascara(campo("RLDBText5", {150, 0, 40, 4.5}, "VALOR", Dir), Valor)});
    Band *totSetor = RLGroup1->addBand(btSummary, 6, QStringLiteral("RLBand4"));
    totSetor->setFont(QStringLiteral("Arial"), 8, true);
    poe(totSetor, src, {linha("RLDraw2", 110, 0.5, 80), texto("RLLabel5", {110, 1, 36, 4.5}, "TOTAL SETOR"),
                        mascara(soma("RLDBResult1", {150, 1, 40, 4.5}, "VALOR"), Valor)});
    Band *totGeral = RLReport1->addBand(btSummary, 7, QStringLiteral("RLBand5"));
    totGeral->setFont(QStringLiteral("Arial"), 9, true);
    poe(totGeral, src, {linha("RLDraw3", 0, 0.5, 190), texto("RLLabel6", {110, 1.5, 36, 5}, "TOTAL GERAL"),
                        mascara(soma("RLDBResult2", {150, 1.5, 40, 5}, "VALOR"), Valor)});
}

TFR_PrintRDESetor::TFR_PrintRDESetor(ClientDataSet *valores, ClientDataSet *empresa, QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintRDESetor"));
    StandardPageHeader cab = novoRelatorio(this, RLReport1, valores, empresa,
                                           QStringLiteral("RELA´TORIO DDE VALOR PAGO OU DESCONTADO"), 1);
    RLLabel18 = cab.reference1;
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 20, QStringLiteral("MAT."));
    cab.addCaption(QStringLiteral("RLLabel3"), 22, 120, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel4"), 150, 40, QStringLiteral("VALOR"), Qt::AlignRight | Qt::AlignVCenter);
    ReportSource *src = RLReport1->source(valores);

    // The rows come ordered by the payroll row's sector (SETOR).
    RLGroup1 = RLReport1->addGroup(QStringLiteral("SETOR"), QStringLiteral("RLGroup1"));
    Band *cabSetor = RLGroup1->addBand(btHeader, 6.5, QStringLiteral("RLBand2"));
    cabSetor->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabSetor, src, {campo("RLDBText1", {0, 1, 190, 5}, "NOMESETOR")});
    Band *linhaItem = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    linhaItem->setFont(QStringLiteral("Arial"), 8);
    poe(linhaItem, src, {campo("RLDBText2", {0, 0, 20, 4.5}, "MATFUN"), campo("RLDBText3", {22, 0, 120, 4.5}, "NOME"),
                         mascara(campo("RLDBText4", {150, 0, 40, 4.5}, "VALOR", Dir), Valor)});
    Band *totSetor = RLGroup1->addBand(btSummary, 6, QStringLiteral("RLBand4"));
    totSetor->setFont(QStringLiteral("Arial"), 8, true);
    poe(totSetor, src, {linha("RLDraw1", 110, 0.5, 80), texto("RLLabel5", {110, 1, 38, 4.5}, "TOTAL DO SETOR"),
                        mascara(soma("RLDBResult1", {150, 1, 40, 4.5}, "VALOR"), Valor)});
}

TFR_PrintVlBruto::TFR_PrintVlBruto(ClientDataSet *folha, ClientDataSet *empresa, QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintVlBruto"));
    StandardPageHeader cab =
        novoRelatorio(this, RLReport1, folha, empresa, QStringLiteral("RELAÇÃO DE VALORES BRUTO "), 1);
    RLLabel2 = cab.reference1;
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 20, QStringLiteral("COD"));
    cab.addCaption(QStringLiteral("RLLabel4"), 22, 120, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel5"), 150, 40, QStringLiteral("BRUTO"), Qt::AlignRight | Qt::AlignVCenter);
    ReportSource *src = RLReport1->source(folha);
    Band *linhaItem = RLReport1->addBand(btDetail, 4.5, QStringLiteral("RLBand2"));
    linhaItem->setFont(QStringLiteral("Calibri"), 9);
    poe(linhaItem, src, {campo("RLDBText1", {0, 0, 20, 4.5}, "MATFUN"), campo("RLDBText2", {22, 0, 120, 4.5}, "NOME"),
                         mascara(campo("RLDBText3", {150, 0, 40, 4.5}, "BRUTO", Dir), Valor)});
    Band *total = RLReport1->addBand(btSummary, 7, QStringLiteral("RLBand3"));
    total->setFont(QStringLiteral("Calibri"), 9, true);
    poe(total, src, {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel6", {110, 1.5, 36, 5}, "TOTAL"),
                     mascara(soma("RLDBResult1", {150, 1.5, 40, 5}, "BRUTO"), Valor)});
}

TFR_PrintCestaBasica::TFR_PrintCestaBasica(ClientDataSet *cesta, ClientDataSet *empresa, bool porSetor,
                                           QObject *owner)
    : QObject(owner)
{
    setObjectName(porSetor ? QStringLiteral("FR_PrintCestaBasicaSetor") : QStringLiteral("FR_PrintCestaBasica"));
    StandardPageHeader cab = novoRelatorio(
        this, RLReport1, cesta, empresa,
        porSetor ? QStringLiteral("Relação de Funcionários Cesta Básica por setor")
                 : QStringLiteral("Relação de Funcionários Cesta Básica"),
        0);
    RLLabel1 = cab.title;
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 12, QStringLiteral("SEQ"));
    cab.addCaption(QStringLiteral("RLLabel3"), 14, 20, QStringLiteral("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 36, 90, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel5"), 130, 60, QStringLiteral("ASSINATURA"));
    ReportSource *src = RLReport1->source(cesta);

    Container *dono = RLReport1;
    if (porSetor) {
        RLGroup1 = RLReport1->addGroup(QStringLiteral("SETOR"), QStringLiteral("RLGroup1"));
        Band *cabSetor = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
        cabSetor->setFont(QStringLiteral("Arial"), 9, true);
        // The rows are numbered from 1 in every sector.
        cabSetor->setBeforePrint([this](Band *, bool &) { m_seq = 0; });
        poe(cabSetor, src, {campo("RLDBText1", {0, 1.5, 190, 5}, "NOMESETOR")});
        dono = RLGroup1;
    }
    Band *linhaItem = dono->addBand(btDetail, 8, QStringLiteral("RLBand3"));
    linhaItem->setFont(QStringLiteral("Arial"), 9);
    poe(linhaItem, src, {campo("RLDBText2", {0, 2.5, 12, 5}, "CODIGO"), campo("RLDBText3", {14, 2.5, 20, 5}, "CODIGO"),
                         campo("RLDBText4", {36, 2.5, 90, 5}, "NOME"), linha("RLDraw1", 130, 7, 60)});
    elemento<DBText>(linhaItem, QStringLiteral("RLDBText2"))
        ->setBeforePrint([this](Element *, QString &text, bool &) { text = QString::number(++m_seq); });
}

TFR_PrintConsigMes::TFR_PrintConsigMes(ClientDataSet *consig, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintConsigMes"));
    StandardPageHeader cab =
        novoRelatorio(this, RLReport1, consig, empresa, QStringLiteral("CONSIGNADOS DESCONTADOS"), 1);
    RLLabel1 = cab.reference1;
    ReportSource *src = RLReport1->source(consig);

    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODSET"), QStringLiteral("RLGroup1"));
    RLGroup1->setPageBreaking(pbBeforePrint);
    RLBand5 = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand5"));
    RLBand5->setFont(QStringLiteral("Arial"), 10, true);
    poe(RLBand5, src, {texto("RLLabel2", {0, 1, 14, 5}, "Setor"), campo("RLDBText1", {15, 1, 24, 5}, "CODSET"),
                       campo("RLDBText2", {40, 1, 150, 5}, "NOMESETOR")});

    RLGroup2 = RLGroup1->addGroup(QStringLiteral("BANCO"), QStringLiteral("RLGroup2"));
    Band *cabBanco = RLGroup2->addBand(btHeader, 11.5, QStringLiteral("RLBand2"));
    cabBanco->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabBanco, src, {texto("RLLabel3", {0, 1, 14, 5}, "Banco"), campo("RLDBText3", {15, 1, 10, 5}, "BANCO"),
                        campo("RLDBText4", {26, 1, 164, 5}, "NOMEBANCO"),
                        texto("RLLabel4", {0, 6.5, 16, 4.5}, "MATRIC", Esq, 8),
                        texto("RLLabel5", {17, 6.5, 70, 4.5}, "NOME DO FUNCIONÁRIO", Esq, 8),
                        texto("RLLabel6", {88, 6.5, 56, 4.5}, "DESCRIÇÃO DESCONTO", Esq, 8),
                        texto("RLLabel7", {145, 6.5, 24, 4.5}, "VALOR", Dir, 8),
                        texto("RLLabel8", {171, 6.5, 19, 4.5}, "PARCELA", Dir, 8), linha("RLDraw1", 0, 11.2, 190)});
    Band *linhaItem = RLGroup2->addBand(btDetail, 5, QStringLiteral("RLBand3"));
    linhaItem->setFont(QStringLiteral("Arial"), 8);
    poe(linhaItem, src, {campo("RLDBText5", {0, 0.3, 16, 4.5}, "MATFUN"), campo("RLDBText6", {17, 0.3, 70, 4.5}, "NOME"),
                         campo("RLDBText7", {88, 0.3, 8, 4.5}, "CODRDE"),
                         campo("RLDBText8", {96, 0.3, 48, 4.5}, "DESCRICAO"),
                         mascara(campo("RLDBText9", {145, 0.3, 24, 4.5}, "VALOR", Dir), Valor),
                         campo("RLDBText10", {171, 0.3, 19, 4.5}, "TOTPARC", Dir), linha("RLDraw2", 0, 4.9, 190)});
    Band *totBanco = RLGroup2->addBand(btSummary, 6, QStringLiteral("RLBand4"));
    totBanco->setFont(QStringLiteral("Arial"), 8, true);
    poe(totBanco, src, {texto("RLLabel9", {88, 1, 50, 4.5}, "TOTAL DESTE BANCO"),
                        mascara(soma("RLDBResult1", {145, 1, 24, 4.5}, "VALOR"), Valor)});
    RLBand7 = RLGroup1->addBand(btSummary, 6.5, QStringLiteral("RLBand7"));
    RLBand7->setFont(QStringLiteral("Arial"), 9, true);
    poe(RLBand7, src, {linha("RLDraw3", 88, 0.5, 102), texto("RLLabel10", {88, 1.2, 50, 5}, "TOTAL DESTE SETOR"),
                       mascara(soma("RLDBResult2", {145, 1.2, 24, 5}, "VALOR"), Valor)});
    Band *totGeral = RLReport1->addBand(btSummary, 7, QStringLiteral("RLBand8"));
    totGeral->setFont(QStringLiteral("Arial"), 9, true);
    poe(totGeral, src, {linha("RLDraw4", 0, 0.5, 190), texto("RLLabel11", {88, 1.5, 50, 5}, "TOTAL GERAL"),
                        mascara(soma("RLDBResult3", {145, 1.5, 24, 5}, "VALOR"), Valor)});
}

} // namespace zuzaz
