/*
 * Keeps the SQL texts behind the manual's subject and topic lists, builds the search pattern the
 * first one takes, and turns a subject's topic count into a refusal text.
 */
#include "ManualAjuda.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

#define S QStringLiteral

const QString ConsultaGruposAjuda = S("SELECT * FROM AJUDAS_GRUPO WHERE DESCRICAO LIKE :wtexto ORDER BY DESCRICAO");
const QString ConsultaTopicosAjuda = S("SELECT * FROM AJUDAS_SUBGR WHERE ID_GRUPO = :wgr ORDER BY DESCRICAO");
const QString TextoAjudaNaoLocalizada = S("Arquivo de Ajuda não localizado");

// Typing "fer" gives "%FER%", which finds subjects stored in capitals.
QString PadraoPesquisaAjuda(const QString &digitado)
{
    return QLatin1Char('%') + digitado.toUpper() + QLatin1Char('%');
}

QString RecusaExclusaoGrupoAjuda(db::Connection &con, int grupo, const QString &descricao)
{
    // Only the count decides; descricao goes just into the message.
    const auto r = con.execute(S("SELECT COUNT(*) FROM AJUDAS_SUBGR WHERE ID_GRUPO = ?"), {grupo});
    const qlonglong topicos = r.rows.empty() ? 0 : r.rows[0][0].toLongLong();
    if (topicos == 0)
        return {};
    return S("O assunto \"%1\" tem %2 tópico(s). Exclua os tópicos antes de excluir o assunto.")
        .arg(descricao.trimmed())
        .arg(topicos);
}

} // namespace zuzaz
