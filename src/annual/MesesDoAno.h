#pragma once

#include <QString>

namespace zuzaz {

// A year's rows of the history tables through their indexes that lead with MESANO (or
// with EMPRESA and MESANO), instead of a read of the whole history, where the year alone
// would be SUBSTRING(MESANO FROM 3 FOR 4) = year and no index could serve it.
//
// MesesDoAno begins the statement with the year's month codes as a table of its own,
// MESES_ANO.MES from 0 to 99; MesDoAno is the "MMYYYY" code of such a month, "00" to
// "99" followed by the year, which is a parameter of its own where MesDoAno stands:
//
//   MesesDoAno + "SELECT ... FROM MESES_ANO JOIN RDEGERAL R ON R.MESANO = " + MesDoAno
//              + " WHERE R.EMPRESA = ?"
//
// so every month is looked up in the index, and a condition on MESES_ANO.MES narrows the
// months. A list of a hundred month parameters did the same but cost several milliseconds
// to prepare for each statement.
extern const QString MesesDoAno;
extern const QString MesDoAno;

} // namespace zuzaz
