#include "PrintFuncSet1.h"

#include "ImpressoFuncionario.h"

#include "employees/ImpressosFuncionario.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintFuncSet1::TFR_PrintFuncSet1(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintFuncSet1"));
    RLReport1 = novoRelatorio(this, QStringLiteral("Relação de Funcionários Por Setor"), lista, 8, true);
    ReportSource *src = RLReport1->source(lista);

    StandardPageHeader cab = cabecalhoPadrao(*RLReport1, empresa, QStringLiteral("Relação de Funcionários Por Setor"), 5);
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 16, QStringLiteral("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel3"), 16, 80, QStringLiteral("NOME DO FUNCIONÁRIO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 96, 20, QStringLiteral("ADMISSÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 116, 75, QStringLiteral("FUNÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel6"), 191, 24, QStringLiteral("SITUAÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel7"), 215, 35, QStringLiteral("HAB. PROF."));
    cab.addCaption(QStringLiteral("RLLabel8"), 250, 27, QStringLiteral("JORNADA SEM"), Qt::AlignRight | Qt::AlignVCenter);

    Group *secretaria = RLReport1->addGroup(QStringLiteral("CODSEC"), QStringLiteral("RLGroup1"));
    poe(secretaria->addBand(btHeader, 6, QStringLiteral("RLBand2")), src, {
        campo("RLDBText1", {0, 1, 16, 4.5}, "CODSEC", Esq, 9, true),
        campo("RLDBText2", {16, 1, 200, 4.5}, "NOMESEC", Esq, 9, true),
    });
    Group *departamento = secretaria->addGroup(QStringLiteral("CODDEP"), QStringLiteral("RLGroup2"));
    poe(departamento->addBand(btHeader, 5.5, QStringLiteral("RLBand3")), src, {
        campo("RLDBText3", {4, 0.5, 20, 4.5}, "CODDEP", Esq, 8.5, true),
        campo("RLDBText4", {24, 0.5, 200, 4.5}, "NOMEDEP", Esq, 8.5, true),
    });
    Group *setor = departamento->addGroup(QStringLiteral("SETOR"), QStringLiteral("RLGroup3"));
    poe(setor->addBand(btHeader, 5.5, QStringLiteral("RLBand4")), src, {
        campo("RLDBText5", {8, 0.5, 22, 4.5}, "SETOR", Esq, 8, true),
        campo("RLDBText6", {30, 0.5, 200, 4.5}, "NOMESETOR", Esq, 8, true),
    });
    Band *linhaFunc = setor->addBand(btDetail, 4.5, QStringLiteral("RLBand5"));
    poe(linhaFunc, src, {
        campo("RLDBText7", {0, 0, 16, 4.5}, "CODFUN"),
        campo("RLDBText8", {16, 0, 80, 4.5}, "NOME"),
        campo("RLDBText9", {96, 0, 20, 4.5}, "ADMISSAO"),
        campo("RLDBText10", {116, 0, 75, 4.5}, "NOMECARGO"),
        campo("RLDBText11", {191, 0, 24, 4.5}, "CODAFT"),
        campo("RLDBText12", {215, 0, 35, 4.5}, "HAPPROF"),
        campo("RLDBText13", {250, 0, 27, 4.5}, "CASE", Dir),
    });
    // "Ativo" in black, "Afastado(a)" in red
    elemento<DBText>(linhaFunc, QStringLiteral("RLDBText11"))->setBeforePrint([](Element *e, QString &t, bool &) {
        const int codaft = t.trimmed().toInt();
        t = SituacaoNoSetor(codaft);
        e->setColor(codaft > 0 ? QColor(255, 0, 0) : QColor(Qt::black));
    });
    poe(setor->addBand(btSummary, 6, QStringLiteral("RLBand6")), src, {
        linha("RLDraw1", 0, 0.5, 277),
        conta("RLDBResult1", {0, 1, 16, 4.5}, "CODFUN", Dir, 0, true),
        texto("RLLabel9", {18, 1, 80, 4.5}, "Funcionários neste Setor", Esq, 0, true),
    });
    poe(RLReport1->addBand(btSummary, 8, QStringLiteral("RLBand7")), src, {
        linha("RLDraw2", 0, 1, 277),
        conta("RLDBResult2", {0, 2, 16, 5}, "CODFUN", Dir, 9, true),
        texto("RLLabel10", {18, 2, 80, 5}, "Funcrionários Total", Esq, 9, true),
    });
}

} // namespace zuzaz
