#pragma once

#include "tools/ReconstrucoesRotinas.h"

#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The town of birth as a former system wrote it (FUNCIONARIOS.NATURALIDADE, a name) turned
// into the IBGE code the register keeps (ES2200_25, with the state of birth UFNAT).

// The employees of the company (parameter :WEMP) that have a birthplace written but no
// town code: CODIGO, NOME and NATURALIDADE, by NATURALIDADE and NOME.
QString SqlFuncionariosSemCodigoNaturalidade();

// The town code of CIDADES_IBGE given to every employee of the company whose birthplace
// is written as `naturalidade` and who has no town code yet (UFNAT becomes the town's
// state). An employee of that birthplace whose code is already set keeps it (the same
// name may be a town of another state); the question says how many. Counted, asked
// naming the town, the company and how many employees, one transaction. Refuses
// (RecusaLancamento) a company, a town code or a birthplace that is missing.
ResultadoLancamento CodigoIbgeDaNaturalidade(db::Connection &con, int empresa, const QString &naturalidade,
                                             const QString &codigoCidade, const PerguntaPasse &pergunta);

} // namespace zuzaz
