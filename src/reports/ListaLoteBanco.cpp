/*
 * Prepares and filters the in-memory list that sets a payment batch beside the bank's sheet, and
 * finds the matching employee in the payroll list. CriaListaLote must run before rows are added;
 * the two Filtro functions turn a screen choice into filter text, which FiltraListaLote applies.
 */
#include "ListaLoteBanco.h"

#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

void CriaListaLote(ClientDataSet &l)
{
    l.close();
    l.clearFieldDefs();
    l.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    l.addFieldDef(QStringLiteral("NOME"), FieldType::String, 50);
    l.addFieldDef(QStringLiteral("CONTA"), FieldType::String, 12);
    l.addFieldDef(QStringLiteral("LIQUIDO"), FieldType::Currency);
    l.addFieldDef(QStringLiteral("LIQACEITO"), FieldType::Currency);
    l.addFieldDef(QStringLiteral("VLDIF"), FieldType::Currency);
    l.addFieldDef(QStringLiteral("STATUS"), FieldType::String, 15);
    l.addFieldDef(QStringLiteral("OK"), FieldType::String, 3);
    l.addFieldDef(QStringLiteral("VLBCO"), FieldType::Currency);
    // VLBCO and MATFUN get no title here. The accented titles are UTF-8 and must be read as such,
    // unlike the field names, which are plain ASCII.
    const struct {
        const char *campo, *titulo;
    } rotulos[] = {{"NOME", "Nome"},     {"CONTA", "Conta"},     {"LIQUIDO", "Vl. Eviado"}, {"LIQACEITO", "Vl Zuzaz"},
                   {"VLDIF", "Diferença"}, {"STATUS", "Situação"}, {"OK", "Loc"}};
    for (const auto &r : rotulos)
        l.persistentField(QString::fromLatin1(r.campo)).setDisplayLabel(QString::fromUtf8(r.titulo));
    for (const char *c : {"LIQUIDO", "LIQACEITO", "VLDIF", "VLBCO"})
        l.persistentField(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral("#,##0.00"));
    l.createDataSet();
}

// Any choice other than 1 gives an empty text, which FiltraListaLote takes as no filter.
QString FiltroPlanilhaLote(int escolha)
{
    return escolha == 1 ? QString::fromUtf8("OK = 'Não'") : QString();
}

QString FiltroPagamentoLote(int escolha)
{
    switch (escolha) {
    case 1:
        return QStringLiteral("OK = 'Sim'");
    case 2:
        return QString::fromUtf8("OK = 'Não'");
    default:
        return QString();
    }
}

void FiltraListaLote(ClientDataSet &l, const QString &filtro)
{
    // The filter is switched off while its text changes and comes back on only when there is a
    // text.
    l.setFiltered(false);
    l.setFilter(filtro);
    l.setFiltered(!filtro.isEmpty());
    if (l.active())
        l.first();
}

// True does not mean that the employee was found: it is also returned after the move to the
// nearest name.
bool LocalizaFuncionarioLote(ClientDataSet &folha, qint64 matFun, const QString &nome)
{
    if (!folha.active() || folha.isEmpty())
        return false;
    if (folha.locate(QStringLiteral("MATFUN"), {matFun}))
        return true;
    // findNearest searches along the current index, so the list must be ordered by NOME first.
    // That order stays on the payroll list afterwards.
    folha.setIndexFieldNames(QStringLiteral("NOME"));
    folha.findNearest({nome});
    return true;
}

} // namespace zuzaz
