#pragma once

#include <QString>

namespace zuzaz {

// The scanned payroll sheets of the session company (ZUZAZ_DOC), in code order.
inline const QString ConsultaDocumentosFolha =
    QStringLiteral("select * from ZUZAZ_DOC where EMPRESA = :wemp order by CODIGO");

// The employee lines of one sheet (:wdoc) with each employee's name from ZUZAZ_CAD of
// the sheet's company.
inline const QString ConsultaPagamentosDocumento = QStringLiteral(
    "select p.*, c.NOME from ZUZAZ_PAG p"
    " inner join ZUZAZ_DOC d on (d.CODIGO = p.ID_DOC)"
    " left join ZUZAZ_CAD c on (c.MATFUN = p.MATFUN and c.EMPRESA = d.EMPRESA)"
    " where p.ID_DOC = :wdoc order by p.MATFUN");

// The month of a sheet: the month as two digits followed by the year ("13" the 13th
// salary): MesAnoDocumento(13, 2024) = "132024".
QString MesAnoDocumento(int mes, int ano);

// Why a sheet's month and year cannot be saved (month 1 to 13, a year of four
// digits), or empty when they can.
QString RecusaMesAnoDocumento(int mes, int ano);

} // namespace zuzaz
