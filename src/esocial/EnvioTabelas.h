#pragma once

#include <QString>

namespace zuzaz {

struct ResultadoTabela {
    int enviados = 0;          // rows whose event was answered and recorded
    bool recusado = false;     // nothing was sent
    bool interrompido = false; // the sends stopped at a row (`motivo` says which and why)
    QString motivo;            // as told to the clerk
};

// The table events of jobs, careers and functions (S-1030, S-1035, S-1040), schedules
// (S-1050) and work environments (S-1060): eSocial no longer receives them (leiaute S-1.x).
// Their registers stay, since the worker events carry their data now (S-2200, S-2206,
// S-2240); a send is refused before anything is checked, written or recorded, with a
// message that says where the data goes.
ResultadoTabela recusaEventoTabelaExtinto(const QString &evento);

} // namespace zuzaz
