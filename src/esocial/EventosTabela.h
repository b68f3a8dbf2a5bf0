#pragma once

#include "CamposEvento.h"

#include <QString>
#include <QStringList>

namespace zuzaz {

// What the table events of jobs, schedules and work environments (S-1030 ... S-1060)
// share: the action chosen on the eSocial screen, the validity period and the refusal
// that names, row by row, what a clerk must fill in before the event can go.

// The action of the header ("inclusao", "alteracao", "exclusao"): an exclusion declares
// only the row's identification.
bool ehExclusao(const QString &modoLancamento);

// validadeValida (CamposEvento.h) tells a validity month "AAAA-MM".
// Adds to `faltas` the start of validity when missing or malformed, and the end when it is
// given malformed or before the start.
void confereValidade(QStringList &faltas, const QString &nomeInicio, const QString &inicio,
                     const QString &nomeFim, const QString &fim);

// One refused row: "<quem>: informe <falta>, <falta>".
QString linhaRecusa(const QString &quem, const QStringList &faltas);
// The message of a refused event: "O S-1040 não foi gerado. Corrija antes de enviar:"
// followed by one line per refused row.
QString mensagemRecusa(const QString &evento, const QStringList &linhas);

} // namespace zuzaz
