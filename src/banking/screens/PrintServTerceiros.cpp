#include "PrintServTerceiros.h"

#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

TFR_PrintServTerceiros::TFR_PrintServTerceiros(ClientDataSet *recibos, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    using namespace report;
#define S QStringLiteral
    setObjectName(S("FR_PrintServTerceiros"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("Relação de Serviços Prestados"));
    RLReport1->setDataSource(recibos);
    ReportSource *src = RLReport1->source(recibos);

    StandardHeaderOptions opcoes;
    opcoes.title = S("RELAÇÃO DE SERVIÇOS PRESTADOS ");
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    opcoes.referenceLines = 0;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);

    struct Coluna {
        const char *legenda, *campo;
        double esquerda, largura;
        bool valor;
    };
    const Coluna colunas[] = {{"CPF", "CPF", 0, 22, false},          {"NOME", "NOME", 23, 62, false},
                              {"BRUTO", "VL_BRUTO", 86, 22, true},   {"ISS", "ISS_VALOR", 109, 19, true},
                              {"INSS", "INSS_VALOR", 129, 19, true}, {"IRRF", "IR_VALOR", 149, 19, true},
                              {"LÍQUIDO", "VL_LIQUIDO", 169, 21, true}};
    const QString mascara = S("#,##0.00");
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

    RLBand2 = RLReport1->addBand(btDetail, 4.5, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 8);
    RLBand3 = RLReport1->addBand(btSummary, 7, S("RLBand3"));
    RLBand3->setFont(S("Arial"), 8, true);
    RLBand3->addHLine(S("RLDraw1"), 0, 0.5, 190);
    RLBand3->addLabel(S("RLLabelTotais"), {23, 1.5, 60, 4.5}, S("TOTAIS"));
    int n = 1;
    for (const Coluna &c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const Qt::Alignment alinha = c.valor ? direita : Qt::AlignLeft | Qt::AlignVCenter;
        cab.addCaption(S("RLLabel") + QString::number(n), c.esquerda, c.largura, QString::fromUtf8(c.legenda), alinha);
        DBText *t = RLBand2->addDBText(S("RLDBText") + QString::number(n), {c.esquerda, 0, c.largura, 4.5}, src,
                                       campo, alinha);
        if (c.valor) {
            t->setDisplayMask(mascara);
            RLBand3->addDBResult(S("RLDBResult") + QString::number(n), {c.esquerda, 1.5, c.largura, 4.5}, src, campo)
                ->setDisplayMask(mascara);
        }
        ++n;
    }
#undef S
}

} // namespace zuzaz
