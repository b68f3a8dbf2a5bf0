#pragma once

// The selection marks of the registry report centre (IMPRIM: 0 selected, 1 not on the
// sectors, jobs and contract types; 'S'/'N' on the employees), written with bound values.
#include <QString>

namespace zuzaz {
class ClientDataSet;
}
namespace zuzaz::db {
class Connection;
}

namespace zuzaz::relat {

// The user's sectors of the company: code "T" (or empty) every one, three characters the
// sectors of that secretariat, nine characters that sector.
void marcaSetoresUsuario(db::Connection &con, int empresa, int usuario, int marca, const QString &codigo);
// The jobs of the company's salary table: one job, or every one when the code is empty.
void marcaCargos(db::Connection &con, int empresa, int tabela, int marca, const QString &codigo = {});
// Flips a contract type between selected and not.
void inverteContrato(db::Connection &con, int empresa, int codigo);
// Flips a sector of the company (SETORES.IMPRIM) between selected and not.
void inverteSetor(db::Connection &con, int empresa, const QString &codigo);
// An employee's own mark ('S' or 'N'), or every employee of the company when codigo is 0.
// Kept within the company: an employee code is unique only there.
void marcaFuncionarios(db::Connection &con, int empresa, const QString &marca, int codigo = 0);
// The count label of the selected list: "00012 Funcionários Selecionados".
QString textoTotalSelecionados(int total);
// The filter of the list for "Ativos", "Afastados", "Desligados" and "Todos" (0-3):
// CODAFT 0 or above 111; above 111; 1 to 99 (the causes of leaving); none.
QString filtroSituacao(int indice);
// The released payroll rows of a month ("MMYYYY") of the company whose sector, job (in the
// salary table) and contract type are selected: MATFUN, NOME, NOMESETOR, NOMECARGO, SALMES,
// BRUTO, OUTROS (BRUTO - SALMES), LIQUIDO and the contract's DESCRICAO, by name.
void abreFolhaMesCadastro(ClientDataSet &cds, db::Connection &con, const QString &mes, int empresa, int tabela);

} // namespace zuzaz::relat
