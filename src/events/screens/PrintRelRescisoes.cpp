#include "PrintRelRescisoes.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QFont>

namespace zuzaz {

using namespace report;
using namespace report::forma;

#define S QStringLiteral

TFR_PrintRelrescisoes::TFR_PrintRelrescisoes(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintRelrescisoes"));
    Rescisoes_CDS = new ClientDataSet(S("Rescisoes_CDS"), this);
    Rescisoes_CDS->setConnection(&conexao);
    Rescisoes_CDS->setCommandText(S(
        "SELECT R.CODIGO, F.NOME, R.SAIDA, R.BRUTO, R.DESCTO, R.LIQUIDO, R.BASINSS, R.BASFGTS, R.DECIMO, R.BASEMP, "
        "COALESCE(R.BASINSS, 0) + COALESCE(R.DECIMO, 0) AS TOTINSS, E.NOME AS EMPRESA "
        "FROM RESCISOES R JOIN FUNCIONARIOS F ON F.CODIGO = R.CODIGO AND F.EMP = R.EMPRESA "
        "JOIN EMPRESA E ON E.CODIGO = R.EMPRESA "
        "WHERE R.EMPRESA = :WEMP AND R.SAIDA >= :WINI AND R.SAIDA <= :WFIM ORDER BY F.NOME, R.CODIGO, R.VIARES"));
    for (const char *v : {"BRUTO", "DESCTO", "LIQUIDO", "BASINSS", "BASFGTS", "DECIMO", "BASEMP", "TOTINSS"})
        Rescisoes_CDS->persistentField(QString::fromLatin1(v)).setDisplayFormat(S("#,##0.00"));

    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("TOLV - Relatório de Rescisões Período"));
    RLReport1->setDataSource(Rescisoes_CDS);
    RLReport1->setFont(QFont(S("Liberation Sans"), 7));
    PageSetup ps = RLReport1->pageSetup();
    ps.orientation = poLandscape;
    RLReport1->setPageSetup(ps);
    ReportSource *src = RLReport1->source(Rescisoes_CDS);

    // landscape A4: 277 mm across
    Band *cab = RLReport1->addBand(btColumnHeader, 27, S("RLBand1"));
    poe(cab, src, {
        texto("Empresa", {0, 0, 200, 6}, "", Esq, 11, true),
        sistema("RLSystemInfo1", {227, 0, 50, 4}, itDate, "Data...: ", Dir),
        sistema("RLSystemInfo2", {227, 4, 50, 4}, itPageNumber, "Pag....: ", Dir),
        texto("Periodo", {0, 7, 200, 5}, "", Esq, 9, true),
        linha("RLDraw1", 0, 13, 277),
        texto("RLLabel10", {173, 14, 104, 4.5}, "B A S E S   P A R A   C A L C U L O S", Centro, 7, true),
        linha("RLDraw2", 173, 18.7, 104),
        texto("RLLabel1", {0, 20, 14, 5}, "CÓD", Esq, 7, true),
        texto("RLLabel2", {15, 20, 60, 5}, "NOME", Esq, 7, true),
        texto("RLLabel3", {76, 20, 20, 5}, "DT. SAÍDA", Esq, 7, true),
        texto("RLLabel4", {96, 20, 25, 5}, "VL. BRUTO", Dir, 7, true),
        texto("RLLabel5", {121, 20, 23, 5}, "DESCTO", Dir, 7, true),
        texto("RLLabel6", {144, 20, 25, 5}, "LÍQUIDO", Dir, 7, true),
        texto("RLLabel7", {173, 20, 20.8, 5}, "INSS FUNC", Dir, 7, true),
        texto("RLLabel8", {193.8, 20, 20.8, 5}, "FGTS", Dir, 7, true),
        texto("RLLabel9", {214.6, 20, 20.8, 5}, "DECIMO", Dir, 7, true),
        texto("RLLabel11", {235.4, 20, 20.8, 5}, "INSS EMP", Dir, 7, true),
        texto("RLLabel12", {256.2, 20, 20.8, 5}, "TOT INSS", Dir, 7, true),
        linha("RLDraw3", 0, 26, 277),
    });
    Periodo = elemento<Label>(cab, S("Periodo"));
    m_empresa = elemento<Label>(cab, S("Empresa"));
    Band *det = RLReport1->addBand(btDetail, 4.2, S("RLBand2"));
    poe(det, src, {
        campo("RLDBText1", {0, 0, 14, 4.2}, "CODIGO"),
        campo("RLDBText2", {15, 0, 60, 4.2}, "NOME"),
        campo("RLDBText3", {76, 0, 20, 4.2}, "SAIDA"),
        campo("RLDBText4", {96, 0, 25, 4.2}, "BRUTO", Dir),
        campo("RLDBText5", {121, 0, 23, 4.2}, "DESCTO", Dir),
        campo("RLDBText6", {144, 0, 25, 4.2}, "LIQUIDO", Dir),
        campo("RLDBText7", {173, 0, 20.8, 4.2}, "BASINSS", Dir),
        campo("RLDBText8", {193.8, 0, 20.8, 4.2}, "BASFGTS", Dir),
        campo("RLDBText9", {214.6, 0, 20.8, 4.2}, "DECIMO", Dir),
        campo("RLDBText10", {235.4, 0, 20.8, 4.2}, "BASEMP", Dir),
        mascara(campo("RLDBText11", {256.2, 0, 20.8, 4.2}, "TOTINSS", Dir), "#,##0.00"),
    });
    Band *tot = RLReport1->addBand(btSummary, 8, S("RLBand3"));
    poe(tot, src, {
        linha("RLDraw4", 0, 0.5, 277),
        texto("RLLabel13", {15, 1.5, 60, 4.5}, "TOTAIS", Esq, 7, true),
        mascara(report::forma::soma("RLDBResult1", {96, 1.5, 25, 4.5}, "BRUTO", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult2", {121, 1.5, 23, 4.5}, "DESCTO", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult3", {144, 1.5, 25, 4.5}, "LIQUIDO", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult4", {173, 1.5, 20.8, 4.5}, "BASINSS", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult5", {193.8, 1.5, 20.8, 4.5}, "BASFGTS", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult6", {214.6, 1.5, 20.8, 4.5}, "DECIMO", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult7", {235.4, 1.5, 20.8, 4.5}, "BASEMP", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult8", {256.2, 1.5, 20.8, 4.5}, "TOTINSS", Dir, 7, true), "#,##0.00"),
    });
}

void TFR_PrintRelrescisoes::abre(int empresa, const QDate &inicio, const QDate &fim)
{
    ClientDataSet &r = *Rescisoes_CDS;
    r.close();
    r.paramByName(S("WEMP")).setAsInteger(empresa);
    r.paramByName(S("WINI")).setValue(inicio);
    r.paramByName(S("WFIM")).setValue(fim);
    r.open();
    r.first();
    m_empresa->setCaption(r.isEmpty() ? QString() : r.fieldByName(S("EMPRESA")).asString().trimmed());
    Periodo->setCaption(S("Recisões do Período..: ") + inicio.toString(S("dd/MM/yyyy")) + S(" a ") +
                        fim.toString(S("dd/MM/yyyy")));
}

#undef S

} // namespace zuzaz
