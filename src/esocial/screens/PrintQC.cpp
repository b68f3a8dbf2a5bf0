#include "PrintQC.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

TFR_PrintQC::TFR_PrintQC(ClientDataSet *erros, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    using namespace report;
    setObjectName(QStringLiteral("FR_PrintQC"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("TOLV - Qualificação Cadastral"));
    RLReport1->setDataSource(erros);
    ReportSource *src = RLReport1->source(erros);

    StandardHeaderOptions opcoes;
    opcoes.title = QStringLiteral("RELATÓRIOS DE INCOSSITÊNCIAS NA QUALIFICAÇÃO ");
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    cab.addCaption(QStringLiteral("RLLabel4"), 0, 25, QStringLiteral("C.P.F"));
    cab.addCaption(QStringLiteral("RLLabel5"), 26, 70, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel6"), 97, 93, QString());

    RLBand3 = RLReport1->addBand(btDetail, 5, QStringLiteral("RLBand3"));
    RLBand3->setFont(QStringLiteral("Arial"), 8);
    RLBand3->addDBText(QStringLiteral("RLDBText1"), {0, 0, 25, 5}, src, QStringLiteral("CPF"));
    RLBand3->addDBText(QStringLiteral("RLDBText2"), {26, 0, 70, 5}, src, QStringLiteral("NOME"));
    RLBand3->addDBText(QStringLiteral("RLDBText3"), {97, 0, 93, 5}, src, QStringLiteral("ERRO"));
}

} // namespace zuzaz
