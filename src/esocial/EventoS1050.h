#pragma once

#include "ArquivoEvento.h"

#include <QString>
#include <QStringList>
#include <QTime>

namespace zuzaz {

class ClientDataSet;

// One working-hour schedule (HORARIO) as the schedule event S-1050 declares it.
struct HorarioES {
    int codigo = 0;          // CODIGO
    QString descricao;       // DESCRICAO
    QString iniValid;        // ES1050_15
    QString fimValid;        // ES1050_16
    QTime entrada;           // ENTRADA01: start of the day
    QTime saida;             // SAIDA02: end of the day
    QString durJornada;      // ES1050_20: minutes of the working day
    QString perHorFlexivel;  // ES1050_21: S or N
    QString tpInterv;        // ES1050_23: 1 fixed, 2 variable
    QString durInterv;       // ES1050_24: minutes of the break
    QTime iniInterv;         // SAIDA01: start of the break
    QTime termInterv;        // ENTRADA02: end of the break
};

// The current row of a schedule dataset.
HorarioES horarioDaLinha(ClientDataSet &horarios);
// "Horário 3 - COMERCIAL": the schedule as a refusal names it.
QString nomeHorario(const HorarioES &horario);
// A time as the event writes it: four digits HHMM ("0800"); empty when there is none.
QString horaEvento(const QTime &hora);
// The schedule's code: the company's eSocial prefix and CODIGO in five digits.
QString codigoHorario(const QString &prefixoEmpresa, int codigo);
// The schedule has a break to declare: a kind, a length or break times.
bool temIntervalo(const HorarioES &horario);

// What the schedule event lacks: the validity and, unless it is an exclusion, the start
// and end of the day, the day's length in minutes, the flexible flag and, when there is
// a break, its kind and length. Empty when it can go.
QStringList faltasS1050(const HorarioES &horario, const QString &modoLancamento);

// The schedule blocks of "S1050.INI", after the common header: "[ideHorContratual]" with
// "codHorContrat=", "iniValid=", "fimValid=", " ", then "[dadosHorContratual]" with
// "hrEntr=", "hrSaida=", "durJornada=", "perHorFlexivel=", " " and, when the schedule has
// a break, "[horarioIntervalo01]" with "tpInterv=", "durInterv=", "iniInterv=",
// "termInterv=" (the data groups left out in an exclusion). The monitor reads one
// schedule from an event file, so every schedule goes in a file of its own.
void gravaS1050(ArquivoEvento &arq, const QString &prefixoEmpresa, const HorarioES &horario,
                const QString &modoLancamento);

} // namespace zuzaz
