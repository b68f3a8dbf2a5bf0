#pragma once

#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The manual's subjects, filtered by the text typed in "Pesquisar por assunto": the
// subjects whose name holds the text, in capitals, anywhere. The text is bound as the
// parameter "wtexto" (see PadraoPesquisaAjuda).
extern const QString ConsultaGruposAjuda;
// The topics of one subject (parameter "wgr").
extern const QString ConsultaTopicosAjuda;

// The LIKE pattern of a typed search: "%" + the text in capitals + "%" (empty: every subject).
QString PadraoPesquisaAjuda(const QString &digitado);

// Why a subject cannot be removed: it still holds topics, which would be left pointing
// at nothing. Empty when it may go.
QString RecusaExclusaoGrupoAjuda(db::Connection &con, int grupo, const QString &descricao);

// Text shown when a topic's document is not where the topic says.
extern const QString TextoAjudaNaoLocalizada;

} // namespace zuzaz
