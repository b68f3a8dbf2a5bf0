#pragma once

// The employee's periods of exposure to work-environment risks (ES_2240, eSocial S-2240)
// as the eSocial complement keeps them: checked before a save, never deleted once sent,
// closed ("Baixar") on a date.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuzaz {

namespace db {
class Connection;
}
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
// table 24 in the form "99.99.999"; the judicial process number, when given, only of the
// agent 05.01.001 and of 17, 20 or 21 digits; the EPI's certificates at most 50, each up
// to 255 characters, none twice.
std::optional<QString> RecusaAgenteRisco(const QString &codigo, const QString &nrProcJud = QString(),
                                         const QStringList &certificados = QStringList());

// The EPI certificates of an agent (ES_2240EPI of ES_2240AGENTE.CODIGO), in the order typed.
QStringList CertificadosAgenteRisco(db::Connection &conexao, int agente);

// Saves the agent being edited in `agentes` (ES2240Ag_CDS) with its EPI certificates,
// which replace the ones it had, in one transaction: checked first (the refusal is shown
// and the edit stays open: false), then the agent written, its certificates written, and
// both read again. Whole or nothing: a refusal of the database leaves neither written.
bool GravaAgenteRisco(ClientDataSet &agentes, const QStringList &certificados);

// Saves the environment or agent being edited in `linhas` (ES2240Amb_CDS, ES2240Ag_CDS),
// as one unit: checked first (the refusal is shown and the edit stays open: false), then
// posted, written and read again.
bool GravaLinhaPeriodoRisco(ClientDataSet &linhas);

// Deletes the environment or agent at the cursor, after the delete question. True when
// deleted.
bool ExcluiLinhaPeriodoRisco(ClientDataSet &linhas);

} // namespace zuzaz
