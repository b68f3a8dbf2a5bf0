#include "FiltroFolha.h"

namespace zuzaz {

namespace {

QString literal(const QString &texto)
{
    QString s = texto;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace

QString FiltroListaFolha(int filtroGeral, int modoSetor, const QString &codSetor)
{
    QString filtro;
    switch (filtroGeral) {
    case FiltroALiberar: filtro = QStringLiteral("(STATUS=0 or (STATUS=1))"); break;
    case FiltroLiberados: filtro = QStringLiteral("STATUS=2"); break;
    case FiltroAfastados: filtro = QStringLiteral("CODAFT>100"); break;
    default: break;
    }
    if (modoSetor != MarcarUmaSec)
        return filtro;
    const QString setor = QStringLiteral("CODSET=") + literal(codSetor);
    return filtro.isEmpty() ? setor : filtro + QStringLiteral(" AND ") + setor;
}

MarcacaoSetor MarcacaoDaEscolha(int modoSetor, const QString &codSetor)
{
    const int marca = modoSetor >= DesmarTodos ? 1 : 0;
    switch (modoSetor % 3) {
    case 0: return {marca, QStringLiteral("T  ")};
    case 1: return {marca, codSetor.left(3)};
    default: return {marca, codSetor};
    }
}

} // namespace zuzaz
