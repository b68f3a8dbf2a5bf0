#include "PrintMediasRescisao.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QFont>

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintMediasRescisao::TFR_PrintMediasRescisao(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintMediasRescisao"));
    CDS_Medias = new ClientDataSet(QStringLiteral("CDS_Medias"), this);
    CDS_Medias->setConnection(&conexao);
    CDS_Medias->setCommandText(QStringLiteral(
        "SELECT M.CODRDE, T.DESCRICAO, M.MESANO, SUBSTRING(M.MESANO FROM 5 FOR 2) || '/' || "
        "SUBSTRING(M.MESANO FROM 1 FOR 4) AS MES, M.QUANT, M.VALOR, F.CODIGO, F.NOME, E.NOME AS EMPRESA "
        "FROM MEDIAS M JOIN FUNCIONARIOS F ON F.CODIGO = M.MATFUN AND F.EMP = M.EMPRESA "
        "JOIN EMPRESA E ON E.CODIGO = M.EMPRESA "
        "LEFT JOIN TABREMDESC T ON T.CODIGO = M.CODRDE AND T.EMPRESA = M.EMPRESA "
        "WHERE M.MATFUN = :WMAT AND M.EMPRESA = :WEMP AND M.DATAINI = :WINI AND M.DATAFIM = :WFIM "
        "AND M.MEDIA_PARA = :WPARA AND M.PAGAR <> 'N' ORDER BY M.CODRDE, M.MESANO"));
    for (const char *v : {"QUANT", "VALOR"})
        CDS_Medias->persistentField(QString::fromLatin1(v)).setDisplayFormat(QStringLiteral("#,##0.00"));

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("TOLV - Médias Pagas na Rescisão"));
    RLReport1->setDataSource(CDS_Medias);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(CDS_Medias);

    Band *titulo = RLReport1->addBand(btColumnHeader, 34, QStringLiteral("RLBand1"));
    poe(titulo, src, {
        texto("RLLabel1", {0, 0, 150, 7}, "EXTRATO DETALHADO PARA APURAÇÃO DAS MÉDIAS", Esq, 12, true),
        sistema("RLSystemInfo1", {150, 0, 40, 4}, itDate, "Data...: ", Dir),
        sistema("RLSystemInfo2", {150, 4, 40, 4}, itPageNumber, "Pag....: ", Dir),
        linha("RLDraw1", 0, 8.5, 190),
        texto("RLLabel2", {0, 10, 25, 4.5}, "Empresa.....:"),
        texto("Empresa", {25, 10, 165, 4.5}, "", Esq, 0, true),
        texto("RLLabel3", {0, 14.5, 25, 4.5}, "Funcionário..:"),
        texto("Funcionario", {25, 14.5, 165, 4.5}, "", Esq, 0, true),
        texto("Periodo", {0, 19.5, 190, 4.5}, ""),
        texto("RLLabel4", {20, 28, 30, 5}, "Mês/Ano", Esq, 8, true),
        texto("RLLabel5", {60, 28, 30, 5}, "Quantidade", Dir, 8, true),
        texto("RLLabel6", {100, 28, 35, 5}, "Valor", Dir, 8, true),
        linha("RLDraw2", 0, 33.5, 190),
    });
    Periodo = elemento<Label>(titulo, QStringLiteral("Periodo"));
    m_titulo = titulo;

    Group *porItem = RLReport1->addGroup(QStringLiteral("CODRDE"), QStringLiteral("RLGroup1"));
    Band *cab = porItem->addBand(btHeader, 6, QStringLiteral("RLBand2"));
    poe(cab, src, {
        campo("RLDBText4", {0, 1, 15, 5}, "CODRDE", Esq, 9, true),
        campo("RLDBText5", {15, 1, 120, 5}, "DESCRICAO", Esq, 9, true),
    });
    Band *det = porItem->addBand(btDetail, 4.2, QStringLiteral("RLBand3"));
    poe(det, src, {
        campo("RLDBText6", {20, 0, 30, 4.2}, "MES"),
        campo("RLDBText7", {60, 0, 30, 4.2}, "QUANT", Dir),
        campo("RLDBText8", {100, 0, 35, 4.2}, "VALOR", Dir),
    });
    Band *soma = porItem->addBand(btSummary, 12, QStringLiteral("RLBand4"));
    poe(soma, src, {
        linha("RLDraw3", 60, 0.5, 75),
        texto("RLLabel7", {0, 1, 55, 4.5}, "Totais", Dir, 8, true),
        mascara(report::forma::soma("RLDBResult1", {60, 1, 30, 4.5}, "QUANT", Dir, 8, true), "#,##0.00"),
        mascara(report::forma::soma("RLDBResult2", {100, 1, 35, 4.5}, "VALOR", Dir, 8, true), "#,##0.00"),
        texto("RLLabel8", {0, 6, 55, 4.5}, "Média Quant/Valor a Pagar", Dir, 8, true),
        mascara(formula("RLDBResult3", {60, 6, 30, 4.5}, "SUM(QUANT)/12", Dir, 8, true), "#,##0.00"),
        mascara(formula("RLDBResult4", {100, 6, 35, 4.5}, "SUM(VALOR)/12", Dir, 8, true), "#,##0.00"),
    });
}

void TFR_PrintMediasRescisao::abre(const PeriodoMedia &p)
{
    ClientDataSet &m = *CDS_Medias;
    m.close();
    m.paramByName(QStringLiteral("WMAT")).setAsInteger(p.matFun);
    m.paramByName(QStringLiteral("WEMP")).setAsInteger(p.empresa);
    m.paramByName(QStringLiteral("WINI")).setValue(p.inicio);
    m.paramByName(QStringLiteral("WFIM")).setValue(p.fim);
    m.paramByName(QStringLiteral("WPARA")).setAsString(QString::number(int(p.para)));
    m.open();
    // the heading prints before the first row is current: its names are set here
    const bool vazio = m.isEmpty();
    m.first();
    elemento<Label>(m_titulo, QStringLiteral("Empresa"))
        ->setCaption(vazio ? QString() : m.fieldByName(QStringLiteral("EMPRESA")).asString().trimmed());
    elemento<Label>(m_titulo, QStringLiteral("Funcionario"))
        ->setCaption(vazio ? QString()
                           : QStringLiteral("%1  %2").arg(m.fieldByName(QStringLiteral("CODIGO")).asInteger())
                                 .arg(m.fieldByName(QStringLiteral("NOME")).asString().trimmed()));
    Periodo->setCaption(QStringLiteral("Período de Apuração..: ") + p.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                        QStringLiteral(" a ") + p.fim.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace zuzaz
