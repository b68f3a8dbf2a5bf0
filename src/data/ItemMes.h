#pragma once

#include <QString>

// What every writer of a month pay item (RDEMES) shares: the pay item's catalogue row of
// the current company and the incidence flags copied from it, and the kind the
// 13th-salary items always take.
namespace zuzaz {

class ClientDataSet;
class TDMDados;

// Item kinds (RDEMES.TIPORDE).
enum TTipoRde {
    RdeSalario = 0,
    RdeFerias = 1,
    RdeMaternidade = 2,
    RdeAfastamento = 3,
    RdeMesAnterior = 4,
    RdeDecimo = 8,
    RdeComplementar = 9,
    RdeAcordo = 10,
};

// Origin of an item (RDEMES.TIPO): written by the calculation (rebuilt at every
// calculation) or entered by hand (kept).
enum TOrigemItem {
    ItemCalculado = 0,
    ItemDigitado = 1,
};

// Puts the catalogue DMDados.CDS_TabRde (opened when closed, indexed by CODIGO) on the
// code's row of the session's company. False when the company has no such code; the
// catalogue's current row is then of no meaning.
bool LocalizaRubrica(TDMDados &dados, const QString &codigo);

// Copies the nine catalogue flags into the item being written (ADC -> INCADC, EXTRA ->
// INCEXTRA, FGTS -> INCFGTS, INSS -> INCINSS, IR -> INCIRRF, RSR -> INCRSR, SINDICAL ->
// INCSINDICAL, DECIMO, FERIAS). Without a catalogue row (rubrica null) every flag is "N":
// an item the catalogue does not know enters no base.
void CopiaIncidencias(const ClientDataSet *rubrica, ClientDataSet &item);

// The kind an item of this code is stored with: the 13th-salary codes "003", "004",
// "107" and "109" are always kind 8; any other code keeps the kind given.
int TipoRdeDoCodigo(const QString &codigo, int tipo);

} // namespace zuzaz
