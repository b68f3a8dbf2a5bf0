#include "MesesProcessamento.h"

#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

MesEmProcessamento MesEmProcessamentoUnico(db::Connection &connection)
{
    const auto r = connection.execute(QStringLiteral("select MESANO from mes_proc where mes_proc.status <>'F'"));
    MesEmProcessamento m;
    if (r.rows.size() > 1)
        m.erro = TextoMaisDeUmMesAberto;
    else if (r.rows.empty())
        m.erro = TextoNenhumMesAberto;
    else
        m.mesAno = r.rows[0][0].toString().trimmed();
    return m;
}

QString MesAnoDe(int mes, const QString &ano)
{
    return StrZero(mes, 2) + ano.trimmed();
}

bool MesAnoLancado(db::Connection &connection, const QString &mesAno, int exceto)
{
    const auto r = connection.execute(QStringLiteral("select CODIGO from mes_proc where mesano = ? and CODIGO <> ?"),
                                      {mesAno, exceto});
    return !r.rows.empty();
}

} // namespace zuzaz
