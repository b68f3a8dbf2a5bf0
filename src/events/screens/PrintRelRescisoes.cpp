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
        "COALESCE(R.BASINSS, 0) + COALESCE(R.DECIMO, 0) AS TOTINSS, R.BASE_MULTAFGTS, R.MULTAFGTS, "
        "E.NOME AS EMPRESA "
        "FROM RESCISOES R JOIN FUNCIONARIOS F ON F.CODIGO = R.CODIGO AND F.EMP = R.EMPRESA "
        "JOIN EMPRESA E ON E.CODIGO = R.EMPRESA "
        "WHERE R.EMPRESA = :WEMP AND R.SAIDA >= :WINI AND R.SAIDA <= :WFIM ORDER BY F.NOME, R.CODIGO, R.VIARES"));
    for (const char *v : {"BRUTO", "DESCTO", "LIQUIDO", "BASINSS", "BASFGTS", "DECIMO", "BASEMP", "TOTINSS",
                          "BASE_MULTAFGTS", "MULTAFGTS"})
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
        texto("RLLabel10", {145, 14, 94, 4.5}, "B A S E S   P A R A   C A L C U L O S", Centro, 7, true),
        linha("RLDraw2", 145, 18.7, 94),
        // The FGTS fine of the termination (Lei 8.036/1990 art. 18): its base and amount.
        texto("RLLabel14", {239, 14, 37.6, 4.5}, "MULTA DO FGTS", Centro, 7, true),
        linha("RLDraw5", 240, 18.7, 36.6),
        texto("RLLabel1", {0, 20, 14, 5}, "CÓD", Esq, 7, true),
        texto("RLLabel2", {15, 20, 45, 5}, "NOME", Esq, 7, true),
        texto("RLLabel3", {61, 20, 17, 5}, "DT. SAÍDA", Esq, 7, true),
        texto("RLLabel4", {78, 20, 22, 5}, "VL. BRUTO", Dir, 7, true),
        texto("RLLabel5", {100, 20, 21, 5}, "DESCTO", Dir, 7, true),
        texto("RLLabel6", {121, 20, 22, 5}, "LÍQUIDO", Dir, 7, true),
        texto("RLLabel7", {145, 20, 18.8, 5}, "INSS FUNC", Dir, 7, true),
        texto("RLLabel8", {163.8, 20, 18.8, 5}, "FGTS", Dir, 7, true),
        texto("RLLabel9", {182.6, 20, 18.8, 5}, "DECIMO", Dir, 7, true),
        texto("RLLabel11", {201.4, 20, 18.8, 5}, "INSS EMP", Dir, 7, true),
        texto("RLLabel12", {220.2, 20, 18.8, 5}, "TOT INSS", Dir, 7, true),
        texto("RLLabel15", {239, 20, 18.8, 5}, "BASE", Dir, 7, true),
        texto("RLLabel16", {257.8, 20, 18.8, 5}, "VALOR", Dir, 7, true),
        linha("RLDraw3", 0, 26, 277),
    });
    Periodo = elemento<Label>(cab, S("Periodo"));
    m_empresa = elemento<Label>(cab, S("Empresa"));
    Band *det = RLReport1->addBand(btDetail, 4.2, S("RLBand2"));
    poe(det, src, {
        campo("RLDBText1", {0, 0, 14, 4.2}, "CODIGO"),
        campo("RLDBText2", {15, 0, 45, 4.2}, "NOME"),
        campo("RLDBText3", {61, 0, 17, 4.2}, "SAIDA"),
        campo("RLDBText4", {78, 0, 22, 4.2}, "BRUTO", Dir),
        campo("RLDBText5", {100, 0, 21, 4.2}, "DESCTO", Dir),
        campo("RLDBText6", {121, 0, 22, 4.2}, "LIQUIDO", Dir),
        campo("RLDBText7", {145, 0, 18.8, 4.2}, "BASINSS", Dir),
        campo("RLDBText8", {163.8, 0, 18.8, 4.2}, "BASFGTS", Dir),
        campo("RLDBText9", {182.6, 0, 18.8, 4.2}, "DECIMO", Dir),
        campo("RLDBText10", {201.4, 0, 18.8, 4.2}, "BASEMP", Dir),
        mascara(campo("RLDBText11", {220.2, 0, 18.8, 4.2}, "TOTINSS", Dir), "#,##0.00"),
        campo("RLDBText12", {239, 0, 18.8, 4.2}, "BASE_MULTAFGTS", Dir),
        campo("RLDBText13", {257.8, 0, 18.8, 4.2}, "MULTAFGTS", Dir),
    });
    Band *tot = RLReport1->addBand(btSummary, 8, S("RLBand3"));
    poe(tot, src, {
        linha("RLDraw4", 0, 0.5, 277),
        texto("RLLabel13", {15, 1.5, 45, 4.5}, "TOTAIS", Esq, 7, true),
        mascara(report::forma::soma("RLDBResult1", {78, 1.5, 22, 4.5}, "BRUTO", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult2", {100, 1.5, 21, 4.5}, "DESCTO", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult3", {121, 1.5, 22, 4.5}, "LIQUIDO", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult4", {145, 1.5, 18.8, 4.5}, "BASINSS", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult5", {163.8, 1.5, 18.8, 4.5}, "BASFGTS", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult6", {182.6, 1.5, 18.8, 4.5}, "DECIMO", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult7", {201.4, 1.5, 18.8, 4.5}, "BASEMP", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult8", {220.2, 1.5, 18.8, 4.5}, "TOTINSS", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult9", {239, 1.5, 18.8, 4.5}, "BASE_MULTAFGTS", Dir, 7, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult10", {257.8, 1.5, 18.8, 4.5}, "MULTAFGTS", Dir, 7, true), "#,##0.00"),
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
