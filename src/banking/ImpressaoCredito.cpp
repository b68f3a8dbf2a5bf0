#include "ImpressaoCredito.h"

#include "CreditoConta.h"
#include "platform/dataset/ClientDataSet.h"

#include <QStringList>

namespace zuzaz {

int PreencheListaImpressaoCredito(ClientDataSet &folha, ClientDataSet &lista, const EscolhaImpressaoCredito &e)
{
#define S QStringLiteral
    lista.setFiltered(false);
    lista.emptyDataSet();
    if (!folha.active())
        return 0;
    int n = 0;
    for (folha.first(); !folha.eof(); folha.next()) {
        const Currency liquido = folha.fieldByName(S("LIQUIDO")).asCurrency();
        const Currency comp = folha.fieldByName(S("LIQUIDOCOMP")).asCurrency();
        if (liquido <= Currency())
            continue;
        if (e.aPagar && folha.fieldByName(S("IMPRIM")).asString() != MarcaCreditar)
            continue;
        if (!e.banco.isEmpty()) {
            if (folha.fieldByName(S("BCOSAL")).asString().trimmed() != e.banco.trimmed())
                continue;
            if (e.aPagar && folha.fieldByName(S("STATUS")).asInteger() >= StatusPago)
                continue;
        }
        lista.append();
        for (const char *c : {"AGESAL", "DVAGESAL", "BCOSAL", "NOME", "CTASAL", "CPF", "DIGCTA", "TIPOCTADEP"})
            lista.fieldByName(QString::fromLatin1(c)).setAsString(folha.fieldByName(QString::fromLatin1(c)).asString());
        lista.fieldByName(S("MATFUN")).setAsInteger(folha.fieldByName(S("MATFUN")).asInteger());
        lista.fieldByName(S("SETOR")).setAsString(folha.fieldByName(S("CODSET")).asString());
        lista.fieldByName(S("MESANO")).setAsString(folha.fieldByName(S("MESANO")).asString());
        lista.fieldByName(S("BRUTO")).setAsCurrency(folha.fieldByName(e.complementar ? S("BRUTOCOMP") : S("BRUTO")).asCurrency());
        lista.fieldByName(S("LIQUIDO")).setAsCurrency(e.complementar ? comp : liquido - comp);
        lista.post();
        ++n;
    }
    folha.first();
    lista.first();
    return n;
#undef S
}

QString TituloRelacaoBancaria(bool complementar, const QString &mesAno, const QString &remessa)
{
    static const QStringList meses{
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),
        QStringLiteral("MAIO"),    QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
        QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")};
    const int mes = mesAno.left(2).toInt();
    const QString nome = mes >= 1 && mes <= 12 ? meses[mes - 1] : mesAno.left(2);
    return (complementar ? QStringLiteral("RELAÇÃO BANCÁRIA COMPLEMENTAR ZUZAZ DO MES : ")
                         : QStringLiteral("RELAÇÃO BANCÁRIA ZUZAZ DO MES : ")) +
           nome + QLatin1Char('/') + mesAno.mid(2) + QStringLiteral(" Remerssa - ") + remessa.trimmed();
}

QString TituloRelacaoPorSetor(const QString &banco, const QString &nomeBanco)
{
    const QString t = QStringLiteral("Relação Bancária por setor para crédito em conta");
    if (banco.trimmed().isEmpty())
        return t;
    return t + QStringLiteral(" - ") + banco.trimmed() + QLatin1Char('-') + nomeBanco.trimmed();
}

} // namespace zuzaz
