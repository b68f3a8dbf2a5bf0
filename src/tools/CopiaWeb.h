#pragma once

// The console's "Zuzaz WEB": this system's sectors, jobs, pay items, employees and
// confirmed payroll months copied into the web payroll mirror that the web pay-slip
// service reads, and the web employees' first passwords. Every copy only adds what the
// mirror lacks (looked up by the old code), so a second run adds nothing; each row (an
// employee's month with its items) is one transaction on the mirror, and a failure stops
// the copy at that row, naming it, with the rows already copied kept.
#include <QString>

#include <functional>

namespace zuzaz {

namespace db {
class Connection;
}

// The mirror database ("host:path" or a file) kept in the system parameter BANCO_WEB;
// empty when none is set.
QString BancoEspelhoWeb(db::Connection &principal);
void DefineBancoEspelhoWeb(db::Connection &principal, const QString &banco);
// Brings a mirror made before the copies of the pay-item table and the mirror's own sector
// and job codes up to date (the table, the code generators and their triggers), once:
// a mirror that has them is left as it is.
void PreparaEspelhoWeb(db::Connection &web);

struct CopiaWeb {
    int lidos = 0;       // rows of this system read
    int copiados = 0;    // rows added to the mirror
    int atualizados = 0; // rows of the mirror brought up to date
    QString falha;       // the row and reason the copy stopped at; empty when it ran whole
    QString aviso;       // said instead of the counts: nothing to do, or the clerk said no
    // "Setores: 12 lidos, 3 copiados." and the failure, if any.
    QString resumo(const QString &oque) const;
};

// The session company's sectors (web SETORES by CODANT).
CopiaWeb CopiaSetoresWeb(db::Connection &principal, db::Connection &web, int empresa);
// The jobs of the salary table (web FUNCIONARIOS_FUNCOES by CODANT), dated today.
CopiaWeb CopiaCargosWeb(db::Connection &principal, db::Connection &web, int empresa, int tabSalarios);
// The company's pay items (web TABREMDESC by CODRDE).
CopiaWeb CopiaRemDescWeb(db::Connection &principal, db::Connection &web, int empresa);
// The company's employees: added when absent, otherwise their occurrence code refreshed.
CopiaWeb CopiaFuncionariosWeb(db::Connection &principal, db::Connection &web, int empresa);
// The month's confirmed payroll rows (FOLGERAL STATUS 9) with their items, each employee's
// month once.
CopiaWeb ImportaFolhasWeb(db::Connection &principal, db::Connection &web, int empresa, const QString &mesAno);
// The month key of the "Importar" list's n-th choice (0 "Jan" ... 11 "Dez", 12 "13-I",
// 13 "13-II") and the year.
QString MesAnoEscolhaWeb(int indice, int ano);
// The first web password of the company's web employees without one (a password an
// employee chose is kept): the first six digits of his CPF (a CPF kept with its dots
// gives its digits; one without six digits gives none, counted apart). The question
// names the table, the company and how many employees; a no writes nothing.
CopiaWeb GeraSenhasWeb(db::Connection &web, int empresa, const std::function<bool(const QString &)> &pergunta);

} // namespace zuzaz
