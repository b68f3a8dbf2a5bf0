#include "PrintAftMes.h"

#include "events/OcorrenciasMes.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QFont>

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintAftMes::TFR_PrintAftMes(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintAftMes"));
    CDS_Oco = new ClientDataSet(QStringLiteral("CDS_Oco"), this);
    CDS_Oco->setConnection(&conexao);
    CDS_Oco->setCommandText(SqlOcorrenciasAbertas);

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("TOLV - Ocorrências do Mês"));
    RLReport1->setDataSource(CDS_Oco);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(CDS_Oco);

    Band *titulo = RLReport1->addBand(btColumnHeader, 22, QStringLiteral("RLBand1"));
    poe(titulo, src, {
        texto("Titulo", {0, 0, 150, 7}, "", Esq, 12, true),
        sistema("RLSystemInfo1", {150, 0, 40, 4}, itDate, "Data...: ", Dir),
        sistema("RLSystemInfo2", {150, 4, 40, 4}, itPageNumber, "Pag....: ", Dir),
        linha("RLDraw1", 0, 9, 190),
        texto("RLLabel1", {132, 11, 30, 4}, "Inf. Para Calculos", Centro, 7, true),
        texto("RLLabel2", {163, 11, 27, 4}, "Inf. Para Décimo", Centro, 7, true),
        texto("RLLabel3", {0, 16, 12, 5}, "Matric", Dir, 8, true),
        texto("RLLabel4", {14, 16, 48, 5}, "Nome", Esq, 8, true),
        texto("RLLabel5", {62, 16, 35, 5}, "Ocorrência", Esq, 8, true),
        texto("RLLabel6", {98, 16, 17, 5}, "Início", Esq, 8, true),
        texto("RLLabel7", {115, 16, 17, 5}, "Fim", Esq, 8, true),
        texto("RLLabel8", {132, 16, 10, 5}, "Pagos", Dir, 8, true),
        texto("RLLabel9", {142, 16, 9, 5}, "FGTS", Dir, 8, true),
        texto("RLLabel10", {151, 16, 11, 5}, "Afast.", Dir, 8, true),
        texto("RLLabel11", {163, 16, 13, 5}, "Pagos", Dir, 8, true),
        texto("RLLabel12", {176, 16, 14, 5}, "FGTS", Dir, 8, true),
        linha("RLDraw2", 0, 21.5, 190),
    });
    Titulo = elemento<Label>(titulo, QStringLiteral("Titulo"));

    Band *det = RLReport1->addBand(btDetail, 4.5, QStringLiteral("RLBand2"));
    poe(det, src, {
        campo("RLDBText1", {0, 0, 12, 4.5}, "MATFUN", Dir),
        campo("RLDBText2", {14, 0, 48, 4.5}, "NOME"),
        campo("RLDBText3", {62, 0, 35, 4.5}, "DESCOCO20"),
        campo("RLDBText4", {98, 0, 17, 4.5}, "DATINI"),
        campo("RLDBText5", {115, 0, 17, 4.5}, "DATFIM"),
        campo("RLDBText6", {132, 0, 10, 4.5}, "DIAS_PG", Dir),
        campo("RLDBText7", {142, 0, 9, 4.5}, "DIAS_FGTS", Dir),
        campo("RLDBText8", {151, 0, 11, 4.5}, "DIAS_PGAFT", Dir),
        campo("RLDBText9", {163, 0, 13, 4.5}, "MES_DECPG", Dir),
        campo("RLDBText10", {176, 0, 14, 4.5}, "MES_DECFGTS", Dir),
    });
}

void TFR_PrintAftMes::abre(int empresa, const QString &mesAno)
{
    CDS_Oco->close();
    CDS_Oco->paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
    CDS_Oco->open();
    Titulo->setCaption(QStringLiteral("Funcionários com Ocorrências no mês..") + mesAno.left(2) + QLatin1Char('/') +
                       mesAno.mid(2));
}

} // namespace zuzaz
