#pragma once

#include <QString>
#include <QStringList>

// A refusal that lists the lines of a file it refused: a clerk reads the first lines and
// how many there are; a file of a hundred thousand bad lines does not become a message
// box of a hundred thousand lines.
namespace zuzaz {

// How many refused lines a message shows.
inline constexpr int LinhasRecusaMostradas = 20;

// The header, then the lines. Past LinhasRecusaMostradas lines the message shows the
// first ones, how many are left, and the file that holds the whole list: written
// (owner-only) as "<install root>/Recusas/<nome>.txt", replaced at each refusal of that
// kind. When that file cannot be written the message says so.
QString mensagemRecusas(const QString &cabecalho, const QStringList &linhas, const QString &nome);

// Where the whole list of a refusal of that kind is kept.
QString arquivoRecusas(const QString &nome);

} // namespace zuzaz
