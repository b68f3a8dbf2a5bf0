#include "ItemMes.h"

#include "Dados.h"
#include "Sessao.h"

namespace zuzaz {

bool LocalizaRubrica(TDMDados &dados, const QString &codigo)
{
    ClientDataSet &tabRde = *dados.CDS_TabRde;
    if (!tabRde.active())
        tabRde.open();
    // The catalogue in code order; a list already in it is not sorted again (a run looks
    // up every item of every employee).
    if (tabRde.indexFieldNames() != QLatin1String("CODIGO") || !tabRde.indexName().isEmpty())
        tabRde.setIndexFieldNames(QStringLiteral("CODIGO"));
    // The catalogue holds every company's items under the same codes.
    return tabRde.locate(QStringLiteral("CODIGO;EMPRESA"), {codigo.trimmed(), sessao().CodEmpresa});
}

void CopiaIncidencias(const ClientDataSet *rubrica, ClientDataSet &item)
{
    static const struct {
        const char *catalogo;
        const char *item;
    } flags[] = {
        {"ADC", "INCADC"},     {"EXTRA", "INCEXTRA"}, {"FGTS", "INCFGTS"},
        {"INSS", "INCINSS"},   {"IR", "INCIRRF"},     {"RSR", "INCRSR"},
        {"SINDICAL", "INCSINDICAL"}, {"DECIMO", "DECIMO"}, {"FERIAS", "FERIAS"},
    };
    for (const auto &f : flags) {
        QString valor = QStringLiteral("N");
        if (rubrica) {
            const Field *campo = rubrica->findField(QString::fromLatin1(f.catalogo));
            if (campo && !campo->isNull())
                valor = campo->asString();
        }
        item.fieldByName(QString::fromLatin1(f.item)).setAsString(valor);
    }
}

int TipoRdeDoCodigo(const QString &codigo, int tipo)
{
    const QString c = codigo.trimmed();
    if (c == QLatin1String("003") || c == QLatin1String("004") || c == QLatin1String("107") ||
        c == QLatin1String("109"))
        return RdeDecimo;
    return tipo;
}

} // namespace zuzaz
