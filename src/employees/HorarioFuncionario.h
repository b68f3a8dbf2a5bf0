#pragma once

// The employee's schedule per weekday (HORARIO_FUNC, "Horários" of the eSocial
// complement): each row is drawn from a work schedule (HORARIO) and stores its entry,
// exit, break and the spans between them; at most one row per employee and day.
#include <QString>
#include <QTime>
#include <optional>

namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

inline const QString TextoHorarioDiaExiste = QStringLiteral("Horário deste dia já existe");
inline const QString TituloGeraHorario = QStringLiteral("Horario");

// "Seg" .. "Dom" for 1 .. 7 and "Var" (variable) for 8; empty for another number.
QString NomeDiaSemana(int dia);
// "Gravar Horário Para : Seg"
QString TextoGravarHorarioPara(int dia);

// The times of a weekday drawn from a schedule's two pairs: the entry is ENTRADA01 and
// the exit SAIDA02, the break runs from SAIDA01 to ENTRADA02; the day's span runs from
// the entry to the exit, past midnight when the exit comes earlier. A schedule of one
// shift only (no second pair) has its exit at SAIDA01 and no break.
struct HorarioDia {
    std::optional<QTime> entrada, saida, interSai, interRet;
    std::optional<QTime> jorDia, interMin;
};
HorarioDia HorarioDoDia(const std::optional<QTime> &entrada01, const std::optional<QTime> &saida01,
                        const std::optional<QTime> &entrada02, const std::optional<QTime> &saida02);

// Fills the weekday row being inserted in dias (HORARIO_FUNC) from the schedule at the
// cursor of horarios (HORARIO): ID_HORARIO and the times of HorarioDoDia.
void PreencheHorarioDia(ClientDataSet &dias, ClientDataSet &horarios);

// Whether the employee of the company already has a stored row for the day (other than
// the row whose CODIGO is exceto).
bool HorarioDiaGravado(db::Connection &con, int matFun, int empresa, const QString &dia, int exceto = 0);

// The refusal of a weekday row before its save, or none: the day must be one of "1" to
// "8", the row must come from a schedule and have its entry and exit.
std::optional<QString> RecusaHorarioDia(ClientDataSet &dias);

// "Gerar Horários Do Funcionário": asks day by day, "Seg" to "Var", whether to store the
// day, and appends the days answered Yes, each drawn from the schedule at the cursor of
// horarios; a day already stored is not asked. The answered days are written together
// (all or none) and the list is read again. Returns how many days were written.
int GeraHorariosFuncionario(ClientDataSet &dias, ClientDataSet &horarios, int matFun, int empresa);

} // namespace zuzaz
