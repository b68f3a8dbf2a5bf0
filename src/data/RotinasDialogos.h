#pragma once

#include <QString>
#include <optional>

// The Yes/No and delete confirmations and the grid-title search prompt, over the
// installed prompter.
namespace zuzaz {

inline const QString TextoArquivoVazio = QStringLiteral("Arquivo Vazio Excluir ???");
inline const QString TituloExclusaoRegistro = QStringLiteral("Exclusão de Registro");
inline const QString TituloLocalizar = QStringLiteral("Localizar");

// A question with Yes and No; true only for Yes.
bool ConfirmaSimNao(const QString &mensagem, const QString &titulo);

// The question before a delete. With no rows shows "Arquivo Vazio Excluir ???" and
// answers false; otherwise asks "Excluir Este Registro ?" titled "Exclusão de
// Registro" and answers true on Yes. The caller deletes the current row and applies
// it at once when the answer is true.
bool ConfirmaExclusaoRegistro(bool datasetVazio);

// The grid-title search prompt: "Localizar", "Informe " + the column's title, with
// an empty default. nullopt when cancelled.
std::optional<QString> PerguntaLocalizar(const QString &tituloColuna);

} // namespace zuzaz
