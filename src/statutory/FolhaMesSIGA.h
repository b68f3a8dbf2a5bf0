#pragma once

#include "ArquivoSIGA.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// What the monthly sheet of the SIGA screen reads and keeps, every query on one
// company (the session's) and bound values.

// The company's court code and name.
EmpresaSIGA LeEmpresaSIGA(db::Connection &con, int empresa);

// The jobs of the company's salary table, by code.
std::vector<CargoSIGA> LeCargosSIGA(db::Connection &con, int empresa, int tabela);

// The month's act rows to send (FUNCIONARIOS_SIGA with STATUS 0) with the employee and
// his job of the salary table, in the act rows' order (employee, then row).
std::vector<AtoSIGA> LeAtosSIGA(db::Connection &con, int empresa, const QString &mesAno, int tabela);

// The personnel list of the month: the released headers whose employee's job belongs to
// the salary table, by employee number; `selecionado` is the employee's IMPRIM "S".
struct PessoalSIGA {
    int matfun = 0;
    QString nome, cpf;
    QDate admissao;
    Currency salMes, liquido;
    bool selecionado = false;
};
std::vector<PessoalSIGA> LePessoalSIGA(db::Connection &con, int empresa, const QString &mesAno, int tabela);

// The salary details of the selected employees (IMPRIM "S") of the personnel list, for
// both salary layouts, from the month's history headers and items read once for the
// whole month. `incluiDecimo`: "Incluir decimo?" = "Sim".
struct SalariosMesSIGA {
    std::vector<SalarioSIGA> salario;
    std::vector<Salario2SIGA> salario2;
};
SalariosMesSIGA LeSalariosMesSIGA(db::Connection &con, int empresa, const QString &mesAno, int tabela,
                                  bool incluiDecimo);

// "Executar" of the monthly sheet: the month's personnel movements (admissions,
// terminations and leaves in the month); when the month has no act row yet, one act row
// per movement, in one transaction: act type "23" for an occurrence code 1 to 19, "1"
// otherwise. Returns the number of movements.
struct MovimentoSIGA {
    int matfun = 0;
    QDate admissao;
    QDate data;
    int tipo = 0;
};
std::vector<MovimentoSIGA> LeMovimentosSIGA(db::Connection &con, int empresa, const QDate &inicio,
                                            const QDate &fim);
int PreparaAtosSIGA(db::Connection &con, int empresa, const QString &mesAno);

// The selection group: every employee of the company ("Marcar Todos"/"Desmarcar Todos"),
// or one of them (codigo); the other companies' selections are left as they are.
void MarcaFuncionariosSIGA(db::Connection &con, bool marca, int empresa, std::optional<int> codigo = {});

} // namespace zuzaz
