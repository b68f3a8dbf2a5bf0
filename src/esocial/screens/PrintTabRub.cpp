#include "PrintTabRub.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

QString TFR_PrintTabRub::textoTipo(const QString &tipo)
{
    if (tipo == QLatin1String("1"))
        return QStringLiteral("Vencto");
    if (tipo == QLatin1String("2"))
        return QStringLiteral("Descto");
    if (tipo == QLatin1String("3"))
        return QStringLiteral("Intomat");
    if (tipo == QLatin1String("4"))
        return QStringLiteral("Inf Ded");
    return QString();
}

TFR_PrintTabRub::TFR_PrintTabRub(ClientDataSet *tabRde, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    using namespace report;
    setObjectName(QStringLiteral("FR_PrintTabRub"));
    ES1010 = new ClientDataSet(QStringLiteral("ES1010"), this);
    if (tabRde)
        ES1010->setConnection(tabRde->connection());
    ES1010->setCommandText(QStringLiteral("select * from ES_1010 where CODRDE = :wcod order by ID"));

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("TOLV - Tabela de Rubricas "));
    RLReport1->setDataSource(tabRde);
    ReportSource *src = RLReport1->source(tabRde);
    ReportSource *rub = RLReport1->source(ES1010);

    StandardHeaderOptions opcoes;
    opcoes.title = QStringLiteral("TABELA DE REMUNERAÇÕES E DESCONTOS");
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    opcoes.referenceLines = 1;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    cab.reference1->setCaption(QStringLiteral("COMPARATIVA COM TAB RUBRICAS ESOCIAL."));
    struct Coluna {
        const char *titulo;
        double x, w;
    };
    static const Coluna colunas[] = {{"CÓD", 0, 9},       {"DESCRIÇÃO", 10, 45},          {"ID RUB", 56, 14},
                                     {"COD ES", 71, 18},  {"NATUR", 90, 10},              {"DESCRIÇÃO ESOCIAL", 101, 45},
                                     {"INSS", 147, 8},    {"IRRF", 156, 8},               {"FGTS", 165, 8},
                                     {"SIND", 174, 8},    {"TIPO", 183, 12}};
    int n = 0;
    for (const Coluna &c : colunas)
        cab.addCaption(QStringLiteral("RLLabelC%1").arg(++n), c.x, c.w, QString::fromUtf8(c.titulo));

    RLBand3 = RLReport1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    RLBand3->setFont(QStringLiteral("Arial"), 7);
    RLBand3->addDBText(QStringLiteral("RLDBText1"), {colunas[0].x, 0, colunas[0].w, 4.5}, src, QStringLiteral("CODIGO"));
    RLBand3->addDBText(QStringLiteral("RLDBText2"), {colunas[1].x, 0, colunas[1].w, 4.5}, src,
                       QStringLiteral("DESCRICAO"));
    static const char *const camposRubrica[] = {"ES1010_15", "ES1010_14", "ES1010_20", "ES1010_19", "ES1010_22",
                                                "ES1010_23", "ES1010_24", "ES1010_25", "ES1010_21"};
    for (int i = 0; i < 9; ++i) {
        const Coluna &c = colunas[i + 2];
        DBText *t = RLBand3->addDBText(QStringLiteral("RLDBText%1").arg(i + 3), {c.x, 0, c.w, 4.5}, rub,
                                       QString::fromLatin1(camposRubrica[i]));
        if (i == 8)
            t->setBeforePrint([](Element *, QString &texto, bool &) { texto = textoTipo(texto); });
    }
    // Before each line: the rubric rows of the pay item.
    RLBand3->setBeforePrint([this, tabRde](Band *, bool &) {
        ES1010->close();
        ES1010->paramByName(QStringLiteral("wcod")).setValue(tabRde->fieldByName(QStringLiteral("CODIGO")).asString());
        ES1010->open();
        ES1010->first();
    });
}

} // namespace zuzaz
