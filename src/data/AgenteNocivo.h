#pragma once

// What a harmful agent of a risk period carries beyond its code, checked alike where the
// clerk saves it and where the work-environment conditions event is written: the number of
// the judicial or administrative process that included it, and the approval certificates
// (CA) of the personal protective equipment (EPI) worn against it.
#include <QString>
#include <QStringList>
#include <optional>

namespace zuzaz {

// eSocial table 24: agents not in annex IV of Decreto 3.048/1999, included by a judicial
// or administrative decision. Only this code carries the process number.
inline const QString AgenteDecisaoJudicial = QStringLiteral("05.01.001");

// Leiaute S-1.3, S-2240 agNoc/epcEpi/epi: at most 50 EPIs per agent.
inline constexpr int MaxCertificadosEpi = 50;

// Leiaute S-1.3, S-2240 agNoc/nrProcJud (TS_nrProc_17_20_21): 17, 20 or 21 digits, nothing else.
bool ProcessoJudicialValido(const QString &numero);

// The certificates typed in the agent's box, one a line: blanks around each dropped, empty
// lines left out, in the order typed.
QStringList CertificadosDoTexto(const QString &texto);

// Why a list of certificates cannot be declared, or none (an empty list is none): more than
// 50; one longer than 255 characters (leiaute S-1.3, docAval TS_texto_255), named by its
// place; the same one twice (the EPI group's key is its docAval), named.
std::optional<QString> ProblemaCertificadosEpi(const QStringList &certificados);

} // namespace zuzaz
