/*
 * Lays out a list of dependants grouped under their employee. Both datasets come from the caller,
 * and nothing is opened or filtered here. The group follows changes in CODIGO, so the list must
 * keep each employee's rows together; otherwise the same employee would get several headings.
 */
#include "PrintFuncDep.h"

#include "ImpressoFuncionario.h"

#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintFuncDep::TFR_PrintFuncDep(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintFuncDep"));
    RLReport1 = novoRelatorio(this, QStringLiteral("Relatório de Dependentes por Funcionário"), lista);
    ReportSource *src = RLReport1->source(lista);

    StandardPageHeader cab =
        cabecalhoPadrao(*RLReport1, empresa, QStringLiteral("Relatório de Dependentes por Funcionário"), 5);
    // These captions use the same positions and widths as the fields of RLBand3, so a column has
    // to be moved in both.
    cab.addCaption(QStringLiteral("RLLabel2"), 5, 80, QStringLiteral("NOME DO DEPENDENTE"));
    cab.addCaption(QStringLiteral("RLLabel3"), 85, 22, QStringLiteral("DT. NASCTO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 107, 22, QStringLiteral("BX S. FAM"));
    cab.addCaption(QStringLiteral("RLLabel5"), 129, 22, QStringLiteral("BX. CRECHE"));
    cab.addCaption(QStringLiteral("RLLabel6"), 151, 39, QStringLiteral("TIPO DEPENDENTE"));

    // one heading per employee (by code, so two namesakes stay apart)
    Group *funcionario = RLReport1->addGroup(QStringLiteral("CODIGO"), QStringLiteral("RLGroup1"));
    // The heading reads its name and three counts from the same list as the dependants, so each
    // row must carry the employee's data too.
    poe(funcionario->addBand(btHeader, 6, QStringLiteral("RLBand2")), src, {
        campo("RLDBText1", {0, 1, 95, 4.5}, "NOME", Esq, 8.5, true),
        texto("RLLabel7", {95, 1, 56, 4.5}, "Qtd. Dependentes   IR  /  SF / A Creche", Esq, 0, true),
        campo("RLDBText2", {151, 1, 8, 4.5}, "DEPIR", Centro, 0, true),
        texto("RLLabel8", {159, 1, 3, 4.5}, "/", Centro),
        campo("RLDBText3", {162, 1, 8, 4.5}, "DEPSF", Centro, 0, true),
        texto("RLLabel9", {170, 1, 3, 4.5}, "/", Centro),
        campo("RLDBText4", {173, 1, 8, 4.5}, "AUX_CRECHE", Centro, 0, true),
    });
    // The dependant's name is NOMFILHO, since NOME in this list is the employee. The indent of 5
    // sets these rows off from the heading, which starts at 0.
    poe(funcionario->addBand(btDetail, 4.5, QStringLiteral("RLBand3")), src, {
        campo("RLDBText5", {5, 0, 80, 4.5}, "NOMFILHO"),
        campo("RLDBText6", {85, 0, 22, 4.5}, "NASCTO"),
        campo("RLDBText7", {107, 0, 22, 4.5}, "BAIXA"),
        campo("RLDBText8", {129, 0, 22, 4.5}, "BAIXA_AUX"),
        campo("RLDBText9", {151, 0, 39, 4.5}, "ES2200_93"),
    });
}

} // namespace zuzaz
