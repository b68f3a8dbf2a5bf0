#include "PrintPerdaFerias.h"

#include "DataImpressa.h"

#include "data/Sessao.h"
#include "payroll/FaltasFerias.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QFont>

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PerdaFerias::TFR_PerdaFerias(db::Connection &conexao, QObject *owner)
    : QObject(owner)
    , m_c(conexao)
{
    setObjectName(QStringLiteral("FR_PerdaFerias"));
    Recibo_CDS = new ClientDataSet(QStringLiteral("Recibo_CDS"), this);
    Recibo_CDS->setConnection(&conexao);
    Recibo_CDS->setCommandText(QStringLiteral(
        "SELECT R.INIAQU, R.FIMAQU, R.INIG01, F.CODIGO, F.NOME, F.CTPS, F.SERIE, F.ADMISSAO, F.CPF, E.RSOCIAL, "
        "E.CIDADE FROM RECFER R "
        "JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
        "JOIN EMPRESA E ON E.CODIGO = R.EMPRESA "
        "WHERE R.MATFUN = :WMAT AND R.EMPRESA = :WEMP AND R.INIG01 = :WINI"));

    CDS_Faltas = new ClientDataSet(QStringLiteral("CDS_Faltas"), this);
    CDS_Faltas->addFieldDef(QStringLiteral("MES"), FieldType::String, 7);
    CDS_Faltas->addFieldDef(QStringLiteral("INICIO"), FieldType::Date);
    CDS_Faltas->addFieldDef(QStringLiteral("FIM"), FieldType::Date);
    CDS_Faltas->addFieldDef(QStringLiteral("QUANT"), FieldType::Currency, 4);
    CDS_Faltas->createDataSet();
    CDS_Faltas->fieldByName(QStringLiteral("QUANT")).setDisplayFormat(QStringLiteral("#,##0.00"));

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("COMUNICADO PERDA DE FÉRIAS"));
    RLReport1->setDataSource(Recibo_CDS);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(Recibo_CDS);

    Band *cabecalho = RLReport1->addBand(btDetail, 50, QStringLiteral("RLBand1"));
    poe(cabecalho, src, {
        texto("RLLabel1", {0, 0, 190, 7}, "COMUNICADO PERDA DE FÉRIAS", Centro, 12, true),
        linha("RLDraw1", 0, 8.5, 190),
        texto("RLLabel2", {0, 10, 25, 4.5}, "Empresa.....:"),
        campo("RLDBText1", {25, 10, 165, 4.5}, "RSOCIAL", Esq, 0, true),
        texto("RLLabel3", {0, 14.5, 25, 4.5}, "Funcionário..:"),
        campo("RLDBText2", {25, 14.5, 15, 4.5}, "CODIGO"),
        campo("RLDBText3", {40, 14.5, 100, 4.5}, "NOME", Esq, 0, true),
        texto("RLLabel4", {0, 19, 25, 4.5}, "CTPS/Série..:"),
        campo("RLDBText4", {25, 19, 25, 4.5}, "CTPS"),
        campo("RLDBText5", {50, 19, 15, 4.5}, "SERIE"),
        texto("RLLabel5", {70, 19, 18, 4.5}, "Admissão"),
        campo("RLDBText6", {88, 19, 22, 4.5}, "ADMISSAO"),
        texto("RLLabel6", {0, 23.5, 25, 4.5}, "CPF.............:"),
        campo("RLDBText7", {25, 23.5, 40, 4.5}, "CPF"),
        texto("RLLabel7", {0, 30, 45, 4.5}, "Período Aquisitivo", Esq, 0, true),
        campo("RLDBText8", {45, 30, 22, 4.5}, "INIAQU"),
        texto("RLLabel8", {67, 30, 6, 4.5}, "a", Centro),
        campo("RLDBText9", {73, 30, 22, 4.5}, "FIMAQU"),
        texto("RLLabel9", {0, 38, 190, 4.5}, "Faltas não justificadas no período aquisitivo:"),
        texto("RLLabel10", {0, 44, 30, 5}, "MÊS", Esq, 8, true),
        texto("RLLabel11", {30, 44, 60, 5}, "PERÍODO", Esq, 8, true),
        texto("RLLabel12", {90, 44, 30, 5}, "FALTAS (DIAS)", Dir, 8, true),
        linha("RLDraw2", 0, 49.5, 120),
    });

    SubDetail *meses = RLReport1->addSubDetail(CDS_Faltas, QStringLiteral("RLSubDetail1"));
    ReportSource *fsrc = RLReport1->source(CDS_Faltas);
    Band *linhaMes = meses->addBand(btDetail, 4.5, QStringLiteral("RLBand2"));
    poe(linhaMes, fsrc, {
        campo("RLDBText10", {0, 0, 30, 4.5}, "MES"),
        campo("RLDBText11", {30, 0, 25, 4.5}, "INICIO"),
        texto("RLLabel13", {55, 0, 6, 4.5}, "a", Centro),
        campo("RLDBText12", {61, 0, 25, 4.5}, "FIM"),
        campo("RLDBText13", {90, 0, 30, 4.5}, "QUANT", Dir),
    });

    m_rodape = RLReport1->addBand(btDetail, 110, QStringLiteral("RLBand3"));
    poe(m_rodape, src, {
        linha("RLDraw3", 0, 1, 120),
        texto("RLLabel14", {0, 2, 90, 4.5}, "Total de faltas", Esq, 8, true),
        texto("Total", {90, 2, 30, 4.5}, "", Dir, 8, true),
        texto("Texto1", {0, 12, 190, 4.5}, ""),
        texto("Texto2", {0, 16.5, 190, 4.5}, ""),
        texto("Texto3", {0, 21, 190, 4.5}, ""),
        texto("Data", {0, 32, 190, 4.5}, ""),
        linha("RLDraw4", 0, 55, 55),
        linha("RLDraw5", 67.5, 55, 55),
        linha("RLDraw6", 135, 55, 55),
        texto("RLLabel15", {0, 56, 55, 4}, "Empregador", Centro),
        texto("RLLabel16", {67.5, 56, 55, 4}, "Empregado", Centro),
        texto("RLLabel17", {135, 56, 55, 4}, "Resp. Quando Menor", Centro),
    });
}

bool TFR_PerdaFerias::abre(int matFun, const QDate &inig01)
{
    ClientDataSet &r = *Recibo_CDS;
    r.close();
    r.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    r.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    r.paramByName(QStringLiteral("WINI")).setValue(inig01);
    r.open();
    const std::optional<FaltasDoPeriodo> f = FaltasDoPeriodoAquisitivo(m_c, matFun, inig01);
    if (r.isEmpty() || !f)
        return false;
    CDS_Faltas->emptyDataSet();
    for (const FaltasDoMes &m : f->meses) {
        CDS_Faltas->append();
        CDS_Faltas->fieldByName(QStringLiteral("MES")).setAsString(m.mesAno.left(2) + QLatin1Char('/') + m.mesAno.mid(2));
        CDS_Faltas->fieldByName(QStringLiteral("INICIO")).setAsDate(m.inicio);
        CDS_Faltas->fieldByName(QStringLiteral("FIM")).setAsDate(m.fim);
        CDS_Faltas->fieldByName(QStringLiteral("QUANT")).setAsCurrency(m.quantidade);
        CDS_Faltas->post();
    }
    CDS_Faltas->first();
    auto poeTexto = [&](const char *nome, const QString &texto) {
        elemento<Label>(m_rodape, QString::fromLatin1(nome))->setCaption(texto);
    };
    poeTexto("Total", QString::number(f->faltas));
    poeTexto("Texto1", QStringLiteral("       Comunicamos-lhe que, em razão das %1 falta(s) não justificada(s) no período "
                                      "aquisitivo de %2 a %3,")
                           .arg(f->faltas)
                           .arg(dataBr(f->iniAqu), dataBr(f->fimAqu)));
    poeTexto("Texto2", f->diasDireito > 0
                           ? QStringLiteral("suas férias serão de %1 dias corridos, com a perda de %2 dia(s).")
                                 .arg(f->diasDireito)
                                 .arg(f->diasPerdidos())
                           : QStringLiteral("o(a) senhor(a) perdeu o direito às férias deste período."));
    poeTexto("Texto3", QStringLiteral("Favor apresentar sua Carteira de Trabalho e Previdência Social para as devidas anotações."));
    poeTexto("Data", r.fieldByName(QStringLiteral("CIDADE")).asString().trimmed() +
                         QStringLiteral("   _______ de _________________ de __________."));
    return true;
}

} // namespace zuzaz
