#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>

// What a calculation run reads of the tables the calculation itself never writes: a job
// of the salary table, a union by its CNPJ, the eSocial category of a contract type, and
// which people have more than one payroll header in the month. Each reader below runs
// the same query the calculation of one employee runs; TabelasDaExecucao keeps what was
// read for the length of one "Calcular Todos", so that a company's job or union is read
// once per run instead of once per employee. Every key carries the company (or, for the
// links of a person, the month: they span every company).
namespace zuzaz {

namespace db {
class Connection;
}

// One job of a company's salary table: its working hours and the salary of each level.
struct CargoTabela {
    bool existe = false;
    int cargaHoraria = 0;                 // CARGA_HORARIA (0 when empty)
    std::array<Currency, 12> salarios{};  // SALARIO01 .. SALARIO12
    // The salary of the level; 0 for a level outside 1 to 12 or a job not found.
    Currency salario(int nivel) const;
};
CargoTabela LeCargoTabela(db::Connection &c, int empresa, int tabela, const QString &cargo);

// The employee's union by the CNPJ on his record: the first union (by CODIGO) with it.
struct SindicatoFuncionario {
    int tipo = 0;
    QString codrde;
    Currency percentual;
    Currency auxCreche;
};
std::optional<SindicatoFuncionario> LeSindicato(db::Connection &c, const QString &cnpj);

// CODTCM of a contract type of the company, trimmed; empty when the type or the value is
// missing.
QString LeCodigoTipoContrato(db::Connection &c, qint64 codcon, int empresa);

class TabelasDaExecucao {
public:
    explicit TabelasDaExecucao(db::Connection &c);

    const CargoTabela &cargo(int empresa, int tabela, const QString &codigo);
    std::optional<SindicatoFuncionario> sindicato(int empresa, const QString &cnpj);
    QString codigoTipoContrato(int empresa, qint64 codcon);

    // True when the person with this CPF (as the employee's record holds it) is known to
    // have at most one payroll header in the month and no other link ended in it: the
    // headers and terminations of the month were counted per CPF once in the run. False when he may have more, or when it cannot be
    // told from that count (another month, a CPF with blanks before it). A person's
    // header count only falls during a run (a terminated employee's header is removed);
    // none is added.
    bool umVinculoSo(const QString &mesAno, const QString &cpf);

private:
    db::Connection &m_c;
    std::map<std::tuple<int, int, QString>, CargoTabela> m_cargos;
    std::map<std::tuple<int, QString>, std::optional<SindicatoFuncionario>> m_sindicatos;
    std::map<std::tuple<int, qint64>, QString> m_tiposContrato;
    QString m_mesVinculos;                   // the month counted; empty before the first question
    std::set<QString> m_variosVinculos;      // the CPFs with more than one header in it
};

} // namespace zuzaz
