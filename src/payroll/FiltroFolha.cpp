#include "FiltroFolha.h"

#include "platform/db/FbConnection.h"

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

int AlternaContrato(db::Connection &c, int empresa, int codigo)
{
    const auto r = c.execute(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = IIF(IMPRIM = 1, 0, 1) "
                                            "WHERE CODIGO = ? AND EMPRESA = ? RETURNING IMPRIM"),
                             {codigo, empresa});
    return r.rows.empty() || r.rows[0].empty() || r.rows[0][0].isNull() ? -1 : r.rows[0][0].toInt();
}

} // namespace zuzaz
