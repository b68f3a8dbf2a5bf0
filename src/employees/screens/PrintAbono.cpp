#include "PrintAbono.h"

#include "DataImpressa.h"

#include "data/Extenso.h"
#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QFont>

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintAbono::TFR_PrintAbono(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintAbono"));
    Recibo_CDS = new ClientDataSet(QStringLiteral("Recibo_CDS"), this);
    Recibo_CDS->setConnection(&conexao);
    Recibo_CDS->setCommandText(QStringLiteral(
        "SELECT R.INIG01, R.FIMG01, R.INIABO, R.FIMABO, R.DIASABO, R.VLABONO, R.SALMES, F.CODIGO, F.NOME, F.CTPS, "
        "F.SERIE, F.ADMISSAO, E.NOME AS EMPRESA, E.CIDADE, E.UF FROM RECFER R "
        "JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
        "JOIN EMPRESA E ON E.CODIGO = R.EMPRESA "
        "WHERE R.MATFUN = :WMAT AND R.EMPRESA = :WEMP AND R.INIG01 = :WINI"));
    for (const char *v : {"SALMES", "VLABONO"})
        Recibo_CDS->persistentField(QString::fromLatin1(v)).setDisplayFormat(QStringLiteral("#,##0.00"));

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("ABONO PECUNIÁRIO DE FÉRIAS"));
    RLReport1->setDataSource(Recibo_CDS);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(Recibo_CDS);

    m_pagina = RLReport1->addBand(btDetail, 265, QStringLiteral("RLBand1"));
    auto cabecalho = [&](double y, const char *sufixo) {
        const QString s = QString::fromLatin1(sufixo);
        m_pagina->addLabel(QStringLiteral("LBEmpresa") + s, {0, y, 25, 4.5}, QStringLiteral("Empresa.....:"));
        m_pagina->addDBText(QStringLiteral("DBEmpresa") + s, {25, y, 165, 4.5}, src, QStringLiteral("EMPRESA"));
        m_pagina->addLabel(QStringLiteral("LBFunc") + s, {0, y + 4.5, 25, 4.5}, QStringLiteral("Funcionário..:"));
        m_pagina->addDBText(QStringLiteral("DBCodigo") + s, {25, y + 4.5, 15, 4.5}, src, QStringLiteral("CODIGO"));
        m_pagina->addDBText(QStringLiteral("DBNome") + s, {40, y + 4.5, 150, 4.5}, src, QStringLiteral("NOME"));
        m_pagina->addLabel(QStringLiteral("LBCtps") + s, {0, y + 9, 25, 4.5}, QStringLiteral("CTPS/Série..:"));
        m_pagina->addDBText(QStringLiteral("DBCtps") + s, {25, y + 9, 25, 4.5}, src, QStringLiteral("CTPS"));
        m_pagina->addDBText(QStringLiteral("DBSerie") + s, {50, y + 9, 15, 4.5}, src, QStringLiteral("SERIE"));
        m_pagina->addLabel(QStringLiteral("LBAdm") + s, {70, y + 9, 18, 4.5}, QStringLiteral("Admissão"));
        m_pagina->addDBText(QStringLiteral("DBAdm") + s, {88, y + 9, 22, 4.5}, src, QStringLiteral("ADMISSAO"));
        m_pagina->addLabel(QStringLiteral("LBSal") + s, {115, y + 9, 25, 4.5}, QStringLiteral("Salário Mensal"));
        m_pagina->addDBText(QStringLiteral("DBSal") + s, {140, y + 9, 30, 4.5}, src, QStringLiteral("SALMES"),
                            Qt::AlignRight | Qt::AlignVCenter);
    };
    poe(m_pagina, src, {
        texto("RLLabel1", {0, 0, 150, 7}, "SOLICITAÇÃO DE ABONO PECUNIÁRIO DE FÉRIAS", Esq, 12, true),
        sistema("RLSystemInfo1", {150, 0, 40, 4}, itDate, "Data...: ", Dir),
        linha("RLDraw1", 0, 8.5, 190),
    });
    cabecalho(10, "1");
    poe(m_pagina, src, {
        texto("RLLabel2", {0, 28, 190, 4.5},
              "       Venho pela presente solicitar a conversão de 1/3 (um terço) das minhas férias em abono pecuniário,"),
        texto("RLLabel3", {0, 32.5, 190, 4.5},
              "nos termos da lei, ficando as datas do gozo dos dias restantes a critério da empresa."),
        texto("Data1", {0, 42, 190, 4.5}, ""),
        linha("RLDraw2", 0, 60, 55),
        linha("RLDraw3", 67, 60, 55),
        linha("RLDraw4", 135, 60, 55),
        texto("RLLabel4", {0, 61, 55, 4}, "Assinatura Empregado", Centro),
        texto("RLLabel5", {67, 61, 55, 4}, "Ass. Responsasvél quando Menor", Centro),
        texto("RLLabel6", {135, 61, 55, 4}, "Assinatura do Empregador", Centro),
        texto("RLLabel7", {0, 75, 190, 4}, "- - - - - - - - - - - - - - - - - - - - Corte Aqui - - - - - - - - - - - - - - - - - - - -", Centro),
        texto("RLLabel8", {0, 85, 190, 7}, "RECIBO DE ABONO PECUNIÁRIO DE FÉRIAS", Esq, 12, true),
        linha("RLDraw5", 0, 93.5, 190),
    });
    cabecalho(95, "2");
    poe(m_pagina, src, {
        texto("RLLabel9", {0, 112, 50, 4.5}, "PERÍODO CONCEDIDO", Esq, 8, true),
        campo("RLDBText1", {66, 112, 22, 4.5}, "INIG01"),
        texto("RLLabel10", {89, 112, 5, 4.5}, "a"),
        campo("RLDBText2", {95, 112, 22, 4.5}, "FIMG01"),
        texto("RLLabel11", {0, 117, 64, 4.5}, "PERÍODO DE 1/3 EM ABONO PECUNIÁRIO", Esq, 8, true),
        campo("RLDBText3", {66, 117, 22, 4.5}, "INIABO"),
        texto("RLLabel12", {89, 117, 5, 4.5}, "a"),
        campo("RLDBText4", {95, 117, 22, 4.5}, "FIMABO"),
        texto("RLLabel13", {0, 122, 50, 4.5}, "VALOR DO ABONO", Esq, 8, true),
        mascara(campo("RLDBText5", {66, 122, 30, 4.5}, "VLABONO", Dir, 9, true), "#,##0.00"),
        texto("Extenso", {0, 127, 190, 4.5}, ""),
        texto("RLLabel14", {0, 134, 190, 4.5},
              "       Recebi a importância acima, referente ao abono pecuniário de 1/3 (um terço) das minhas férias,"),
        texto("RLLabel15", {0, 138.5, 190, 4.5}, "dando plena e geral quitação."),
        texto("Data2", {0, 146, 190, 4.5}, ""),
        linha("RLDraw6", 0, 164, 55),
        linha("RLDraw7", 67, 164, 55),
        linha("RLDraw8", 135, 164, 55),
        texto("RLLabel16", {0, 165, 55, 4}, "Assinatura do Empregado", Centro),
        texto("RLLabel17", {67, 165, 55, 4}, "Ass. Responsavél quando menor", Centro),
        texto("RLLabel18", {135, 165, 55, 4}, "Assinatura do Empregador", Centro),
    });
}

bool TFR_PrintAbono::abre(int matFun, const QDate &inig01)
{
    ClientDataSet &r = *Recibo_CDS;
    r.close();
    r.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    r.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    r.paramByName(QStringLiteral("WINI")).setValue(inig01);
    r.open();
    if (r.isEmpty())
        return false;
    auto f = [&](const char *n) -> Field & { return r.fieldByName(QString::fromLatin1(n)); };
    const QString lugar = f("CIDADE").asString().trimmed() + QLatin1Char('-') + f("UF").asString().trimmed() +
                          QStringLiteral(", ");
    const QDate fim1 = f("FIMG01").asDate();
    elemento<Label>(m_pagina, QStringLiteral("Data1"))->setCaption(lugar + dataBr(fim1));
    elemento<Label>(m_pagina, QStringLiteral("Data2"))->setCaption(lugar + dataBr(fim1.addDays(-2)));
    elemento<Label>(m_pagina, QStringLiteral("Extenso"))
        ->setCaption(QuebraExtenso(ValorExtenso(f("VLABONO").asCurrency())).Linha1);
    return true;
}

} // namespace zuzaz
