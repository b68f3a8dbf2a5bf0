#pragma once

#include <QString>

// The FGTS rate of a worker, one rule for every reader (reports, lists, the SEFIP
// conference): Lei 8.036/1990 art. 15, 8 % of the remuneration; 2 % for an apprentice
// (§7º) and a Lei 9.601/1998 contract; none for the categories without FGTS (directors
// without it, self-employed, public servants of their own regime). The worker's own typed
// rate (FUNCIONARIOS.PERFGTS) when he has one above 0, else his category's
// (SEFIPTABCAT.PERFGTS by FUNCIONARIOS.CODCAT), else 0.
namespace zuzaz {

// The rate as an SQL expression over the employee's alias and the category's alias
// (joined with JuntaCategoriaFGTS).
QString SqlAliquotaFGTS(const QString &funcionario, const QString &categoria);
// " left join SEFIPTABCAT <categoria> on (<categoria>.CODIGO = <funcionario>.CODCAT)"
QString JuntaCategoriaFGTS(const QString &funcionario, const QString &categoria);

} // namespace zuzaz
