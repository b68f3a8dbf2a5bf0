#include "PrintFerias.h"

#include "DataImpressa.h"

#include "data/Extenso.h"
#include "data/Sessao.h"
#include "payroll/ReciboFerias.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QColor>
#include <QFont>

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintFerias::TFR_PrintFerias(db::Connection &conexao, QObject *owner)
    : QObject(owner)
    , m_c(conexao)
{
    setObjectName(QStringLiteral("FR_PrintFerias"));
    Recibo_CDS = new ClientDataSet(QStringLiteral("Recibo_CDS"), this);
    Recibo_CDS->setConnection(&conexao);
    Recibo_CDS->setCommandText(QStringLiteral(
        "SELECT R.INIAQU, R.FIMAQU, R.INIG01, R.FIMG01, R.DIAS01, R.INIG02, R.FIMG02, R.DIAS02, R.FALTAS, R.SALMES, "
        "R.LIQU01, R.LIQU02, R.DATA_AVISO, F.CODIGO, F.NOME, F.CTPS, F.SERIE, F.ADMISSAO, F.CPF, F.BCOSAL, F.AGESAL, "
        "F.CTASAL, F.DIGCTA, E.RSOCIAL, E.CIDADE, E.UF FROM RECFER R "
        "JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
        "JOIN EMPRESA E ON E.CODIGO = R.EMPRESA "
        "WHERE R.MATFUN = :WMAT AND R.EMPRESA = :WEMP AND R.INIG01 = :WINI"));
    for (const char *v : {"SALMES", "LIQU01", "LIQU02"})
        Recibo_CDS->persistentField(QString::fromLatin1(v)).setDisplayFormat(QStringLiteral("#,##0.00"));

    CDS_RdeFerias = new ClientDataSet(QStringLiteral("CDS_RdeFerias"), this);
    CDS_RdeFerias->addFieldDef(QStringLiteral("COD"), FieldType::String, 3);
    CDS_RdeFerias->addFieldDef(QStringLiteral("DESC"), FieldType::String, 40);
    for (const char *v : {"VL01", "VL02", "VLTOT"})
        CDS_RdeFerias->addFieldDef(QString::fromLatin1(v), FieldType::Currency, 4);
    CDS_RdeFerias->createDataSet();
    for (const char *v : {"VL01", "VL02", "VLTOT"})
        CDS_RdeFerias->fieldByName(QString::fromLatin1(v)).setDisplayFormat(QStringLiteral("#,##0.00"));

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("AVISO E RECIBO DE FÉRIAS"));
    RLReport1->setDataSource(Recibo_CDS);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(Recibo_CDS);

    m_cabecalho = RLReport1->addBand(btDetail, 62, QStringLiteral("RLBand1"));
    poe(m_cabecalho, src, {
        texto("RLLabel1", {0, 0, 130, 7}, "AVISO E RECIBO DE FÉRIAS", Esq, 12, true),
        sistema("RLSystemInfo1", {140, 0, 50, 4}, itDate, "Data...: ", Dir),
        sistema("RLSystemInfo2", {140, 4, 50, 4}, itTime, "Hora...: ", Dir),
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
        texto("RLLabel6", {115, 19, 25, 4.5}, "Salário Mensal"),
        campo("RLDBText7", {140, 19, 30, 4.5}, "SALMES", Dir),
        texto("RLLabel7", {0, 23.5, 25, 4.5}, "CPF.............:"),
        campo("RLDBText8", {25, 23.5, 40, 4.5}, "CPF"),
        texto("RLLabel8", {70, 23.5, 25, 4.5}, "Conta Deposito"),
        texto("Conta", {95, 23.5, 95, 4.5}, ""),
        caixa("RLDraw2", {0, 30, 50, 18}),
        texto("RLLabel9", {1, 31, 48, 4.5}, "PERÍODO AQUISITIVO", Centro, 7, true),
        campo("RLDBText9", {2, 37, 22, 4.5}, "INIAQU"),
        campo("RLDBText10", {26, 37, 22, 4.5}, "FIMAQU"),
        caixa("RLDraw3", {52, 30, 90, 18}),
        texto("RLLabel10", {53, 31, 88, 4.5}, "PERÍODO DE GOZO", Centro, 7, true),
        texto("RLLabel11", {54, 36, 18, 4.5}, "1º Período"),
        campo("RLDBText11", {72, 36, 22, 4.5}, "INIG01"),
        campo("RLDBText12", {95, 36, 22, 4.5}, "FIMG01"),
        campo("RLDBText13", {118, 36, 10, 4.5}, "DIAS01", Dir),
        texto("RLLabel12", {129, 36, 12, 4.5}, "Dias"),
        texto("RLLabel13", {54, 41, 18, 4.5}, "2º Período"),
        campo("RLDBText14", {72, 41, 22, 4.5}, "INIG02"),
        campo("RLDBText15", {95, 41, 22, 4.5}, "FIMG02"),
        campo("RLDBText16", {118, 41, 10, 4.5}, "DIAS02", Dir),
        texto("RLLabel14", {129, 41, 12, 4.5}, "Dias"),
        caixa("RLDraw4", {144, 30, 24, 18}),
        texto("RLLabel15", {145, 31, 22, 4.5}, "RETORNO", Centro, 7, true),
        texto("Retorno", {145, 37, 22, 4.5}, "", Centro),
        caixa("RLDraw5", {170, 30, 20, 18}),
        texto("RLLabel16", {171, 31, 18, 4.5}, "FALTAS", Centro, 7, true),
        campo("RLDBText17", {171, 37, 18, 4.5}, "FALTAS", Centro),
        texto("RLLabel17", {0, 54, 15, 5}, "COD", Esq, 8, true),
        texto("RLLabel18", {15, 54, 95, 5}, "DESCRIÇÃO", Esq, 8, true),
        texto("RLLabel19", {110, 54, 26, 5}, "1º Período", Dir, 8, true),
        texto("RLLabel20", {136, 54, 26, 5}, "2º Período", Dir, 8, true),
        texto("RLLabel21", {162, 54, 28, 5}, "TOTAL", Dir, 8, true),
        linha("RLDraw6", 0, 60, 190),
    });

    SubDetail *itens = RLReport1->addSubDetail(CDS_RdeFerias, QStringLiteral("RLSubDetail1"));
    ReportSource *isrc = RLReport1->source(CDS_RdeFerias);
    Band *linhaItem = itens->addBand(btDetail, 4.5, QStringLiteral("RLBand2"));
    poe(linhaItem, isrc, {
        campo("RLDBText18", {0, 0, 15, 4.5}, "COD"),
        campo("RLDBText19", {15, 0, 95, 4.5}, "DESC"),
        campo("RLDBText20", {110, 0, 26, 4.5}, "VL01", Dir),
        campo("RLDBText21", {136, 0, 26, 4.5}, "VL02", Dir),
        campo("RLDBText22", {162, 0, 28, 4.5}, "VLTOT", Dir),
    });
    // the two totals stand out in grey
    linhaItem->setBeforePrint([isrc, linhaItem](Band *, bool &) {
        const QString cod = isrc->value(QStringLiteral("COD")).toString().trimmed();
        linhaItem->setColor(cod == QLatin1String("500") || cod == QLatin1String("998") ? QColor(192, 192, 192)
                                                                                         : QColor());
    });

    m_rodape = RLReport1->addBand(btDetail, 118, QStringLiteral("RLBand3"));
    poe(m_rodape, src, {
        linha("RLDraw7", 0, 1, 190),
        texto("RLLabel22", {15, 2, 95, 5}, "LÍQUIDO", Esq, 9, true),
        mascara(campo("RLDBText23", {110, 2, 26, 5}, "LIQU01", Dir, 9, true), "#,##0.00"),
        mascara(campo("RLDBText24", {136, 2, 26, 5}, "LIQU02", Dir, 9, true), "#,##0.00"),
        texto("Liquido", {162, 2, 28, 5}, "", Dir, 9, true),
        linha("RLDraw8", 0, 8, 190),
        texto("RLLabel23", {0, 12, 190, 4.5},
              "       Comunicamos-lhe que, de acôrdo com a lei, ser-lhe-ão concedidas férias relativa ao período acima descrito, "),
        texto("AvisoValor", {0, 16.5, 190, 4.5}, ""),
        texto("AvisoExtenso", {0, 21, 190, 4.5}, ""),
        texto("AvisoData", {0, 28, 190, 4.5}, ""),
        linha("RLDraw9", 0, 42, 55),
        linha("RLDraw10", 67, 42, 55),
        linha("RLDraw11", 135, 42, 55),
        texto("RLLabel24", {0, 43, 55, 4}, "Empregador", Centro),
        texto("RLLabel25", {67, 43, 55, 4}, "Empregado", Centro),
        texto("RLLabel26", {135, 43, 55, 4}, "Resp. Quando Menor", Centro),
        linha("RLDraw12", 0, 51, 190),
        texto("RLLabel27", {0, 54, 190, 6}, "RECIBO DE FÉRIAS", Centro, 11, true),
        texto("RLLabel28", {0, 62, 40, 4.5}, "Nome do Empregado....:"),
        campo("RLDBText25", {40, 62, 150, 4.5}, "NOME", Esq, 0, true),
        texto("ReciboValor", {0, 67, 190, 4.5}, ""),
        texto("ReciboExtenso", {0, 71.5, 190, 4.5}, ""),
        texto("RLLabel29", {0, 76, 190, 4.5},
              "correspondente as minhas férias ora concedidas e que vou gozar,  de  acôrdo  com  o  aviso  que  recebi   "),
        texto("RLLabel30", {0, 80.5, 190, 4.5},
              "em tempo hábil, ao qual dei meu ciente. Por ser verdade, firmo o presente recibo, dando plena e geral quitação."),
        texto("ReciboData", {0, 88, 190, 4.5}, ""),
        linha("RLDraw13", 20, 104, 65),
        linha("RLDraw14", 105, 104, 65),
        texto("RLLabel31", {20, 105, 65, 4}, "Empregado", Centro),
        texto("RLLabel32", {105, 105, 65, 4}, "Resp. Quando Menor", Centro),
    });
}

void TFR_PrintFerias::mostra(const char *nome, const QString &t)
{
    for (Band *b : {m_cabecalho, m_rodape})
        if (Label *l = elemento<Label>(b, QString::fromLatin1(nome)))
            l->setCaption(t);
}

bool TFR_PrintFerias::abre(int matFun, const QDate &inig01)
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

    ClientDataSet &l = *CDS_RdeFerias;
    l.emptyDataSet();
    for (const LinhaReciboFerias &linha : LinhasReciboFerias(m_c, matFun, inig01)) {
        l.append();
        l.fieldByName(QStringLiteral("COD")).setAsString(linha.cod);
        l.fieldByName(QStringLiteral("DESC")).setAsString(linha.desc.left(40));
        l.fieldByName(QStringLiteral("VL01")).setAsCurrency(linha.vl01);
        l.fieldByName(QStringLiteral("VL02")).setAsCurrency(linha.vl02);
        l.fieldByName(QStringLiteral("VLTOT")).setAsCurrency(linha.total());
        l.post();
    }
    l.first();

    const Currency liquido = f("LIQU01").asCurrency() + f("LIQU02").asCurrency();
    const QString valor = liquido.toBrazilian(2);
    const QString extenso = QuebraExtenso(ValorExtenso(liquido)).Linha1;
    const QString lugar = f("CIDADE").asString().trimmed() + QLatin1Char('-') + f("UF").asString().trimmed() +
                          QStringLiteral(", ");
    const QDate aviso = f("DATA_AVISO").isNull() ? inig01.addDays(-30) : f("DATA_AVISO").asDate();
    mostra("Conta", QStringLiteral("Banco.. ") + f("BCOSAL").asString().trimmed() + QStringLiteral(" Agência.: ") +
                       f("AGESAL").asString().trimmed() + QStringLiteral(" Conta.: ") + f("CTASAL").asString().trimmed() +
                       QLatin1Char('-') + f("DIGCTA").asString().trimmed());
    mostra("Retorno", dataBr(RetornoFerias(f("FIMG01").asDate(), f("FIMG02").asDate(), int(f("DIAS02").asInteger()))));
    mostra("Liquido", valor);
    mostra("AvisoValor", QStringLiteral("ficando a sua disposição a importância de R$ ") + valor);
    mostra("AvisoExtenso", extenso);
    mostra("AvisoData", lugar + dataBr(aviso));
    mostra("ReciboValor", QStringLiteral("Recebí de ") + f("RSOCIAL").asString().trimmed() + QStringLiteral(" R$ ") + valor);
    mostra("ReciboExtenso", extenso);
    mostra("ReciboData", lugar + dataBr(inig01.addDays(-2)));
    return true;
}

} // namespace zuzaz
