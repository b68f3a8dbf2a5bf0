#pragma once

// The employee's periods of exposure to work-environment risks (ES_2240, eSocial S-2240)
// as the eSocial complement keeps them: checked before a save, never deleted once sent,
// closed ("Baixar") on a date.
#include <QDate>
#include <QString>
#include <optional>

namespace zuzaz {

class ClientDataSet;

inline const QString TextoRegistroJaLancado = QStringLiteral("Registro já lançado no eSocial");

// The refusal of a period's save, or none: it needs its start ("19-Data"), and a closing
// date ("Dt. Baixa"), when given, on or after the start.
std::optional<QString> RecusaPeriodoRisco(const std::optional<QDate> &inicio, const std::optional<QDate> &fim);

// Saves the period being edited in periodos (ES_2240): checked first (the refusal is
// shown and the edit stays open: false), then posted, written and read again.
bool GravaPeriodoRisco(ClientDataSet &periodos);

// Deletes the period at the cursor with its environments, after the delete question:
// refused with "Registro já lançado no eSocial" when SIT_ES is "A". True when deleted.
bool ExcluiPeriodoRisco(ClientDataSet &periodos);

// Closes the period at the cursor on the date given ("Baixar"): DATA_FIM, then saved
// as above.
bool BaixaPeriodoRisco(ClientDataSet &periodos, const QDate &hoje);

// The refusal of an environment's save (ES_2240AMBIENTE), or none: it needs its name
// ("Nome do Ambiente"); an inscription, when given, has the digits of its type (CNPJ and
// CAEPF 14, CNO 12) and a CNPJ its check digits.
std::optional<QString> RecusaAmbienteRisco(const QString &nome, const QString &tpInsc, const QString &nrInsc);

// The refusal of a harmful agent's save (ES_2240AGENTE), or none: its code of eSocial
// table 24 in the form "99.99.999".
std::optional<QString> RecusaAgenteRisco(const QString &codigo);

// Saves the environment or agent being edited in `linhas` (ES2240Amb_CDS, ES2240Ag_CDS),
// as one unit: checked first (the refusal is shown and the edit stays open: false), then
// posted, written and read again.
bool GravaLinhaPeriodoRisco(ClientDataSet &linhas);

// Deletes the environment or agent at the cursor, after the delete question. True when
// deleted.
bool ExcluiLinhaPeriodoRisco(ClientDataSet &linhas);

} // namespace zuzaz
