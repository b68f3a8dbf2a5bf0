/*
 * Reads and stores text parameters of PAR_SISTEMA, looked up by PAR_ID.
 */
#include "ParametrosConsole.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

QString ParametroTexto(db::Connection &principal, const QString &id)
{
    // A missing row and a blank value both come back as an empty string.
    const db::QueryResult r =
        principal.execute(QStringLiteral("SELECT PAR_VLTEXTO FROM PAR_SISTEMA WHERE PAR_ID = ?"), {id});
    return r.rows.empty() ? QString() : r.rows[0][0].toString().trimmed();
}

void DefineParametroTexto(db::Connection &principal, const QString &id, const QString &nome, const QString &valor)
{
    db::TransactionScope tr(principal);
    // The update is tried first and its row count tells whether the parameter exists. An existing
    // row keeps its PAR_NOME; nome serves only the insert.
    if (principal.execute(QStringLiteral("UPDATE PAR_SISTEMA SET PAR_VLTEXTO = ? WHERE PAR_ID = ?"), {valor.trimmed(), id})
            .rowsAffected == 0)
        // The key after the greatest: clients' parameter rows carry keys of their own.
        principal.execute(QStringLiteral("INSERT INTO PAR_SISTEMA (CODIGO, PAR_ID, PAR_NOME, PAR_TIPO, PAR_VLTEXTO) "
                                         "SELECT COALESCE(MAX(CODIGO), 0) + 1, ?, ?, 'T', ? FROM PAR_SISTEMA"),
                          {id, nome, valor.trimmed()});
    tr.commit();
}

} // namespace zuzaz
