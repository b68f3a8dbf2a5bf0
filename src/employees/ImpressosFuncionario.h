#pragma once

// What the employee's printouts compute or look up: the texts they print for stored codes,
// and the names they read for the employee's codes (job, sector, schooling, birthplace ...),
// each read once per printout, with the fallback a printout shows when nothing is found.
#include "platform/currency/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace zuzaz {

namespace db { class Connection; }

// Marital status on the registration card: 1 "Solteiro", 2 "Casado", 3 "Outros", any
// other code nothing.
QString EstadoCivilFicha(int estciv);
// Marital status on the occupational-medicine list, after the record's list of codes:
// 1 "Solteiro(a)", 2 "Casado(a)", 3 "Divorciado(a)", 4 "Separado(a)", 5 "Viuvo(a)".
QString EstadoCivilLista(int estciv);
// A dependant's flag (DEPSF, DEPIR, PAG_AUXCRECHE): 0 "Sim", anything else "Não".
QString SimNaoDependente(int marca);
// The dependant's kind on the income-tax declaration: "03" "Conjuge / Companheiro(a)",
// "04" "Filho(a)", "06" "Enteado(a)", "08" "Pai/Mãe", "00" "Agregado/Outros", any other
// code as stored.
QString TipoDependenteIR(const QString &tipodep);
// The situation on the list by sector: "Ativo" for CODAFT 0, "Afastado(a)" above 0.
QString SituacaoNoSetor(int codaft);
// "00007 - NOME": the code in five digits before the name.
QString CodigoENome(int codigo, const QString &nome);
// The place and date of the loan authorisation: city + ",  " + day + " de " + month name +
// " de " + year ("VALE DO RIO CLARO,  05 de Março de 2026").
QString LocalDataAutorizacao(const QString &cidade, const QDate &hoje);
// A work period of a schedule: "07:00 às 11:00", empty without both times.
QString PeriodoHorario(const QVariant &entrada, const QVariant &saida);

// The names the registration card prints for the employee's codes. A name not found is
// empty except where the card prints the code instead (birthplace, schooling).
struct BuscasFicha {
    bool achado = false;          // the employee exists in the company
    QString nacionalidade;        // TABNACION.DESCRICAO; empty when absent
    QString naturalidade;         // the IBGE town of ES2200_25, else the code
    QString nomeSetor;            // the company's sector; empty when absent
    QString instrucao;            // GRAUINSTRUCAO.DESCRICAO, else the code
    QString nomeCargo;            // the job in the company's salary table; empty when absent
    QString formaPagto;           // the pay form's description, else the code
    QString banco;                // BANCOS.DESCRICAO of the salary bank; empty when absent
    QString periodo[3];           // the schedule's three work periods
    Currency salarioInicial;      // the first salary of the history, else the current salary
};

BuscasFicha LeBuscasFicha(db::Connection &conexao, int empresa, int matfun, int tabelaSalarios);

// The company's job names of one salary table, by job code (read once per printout).
QHash<QString, QString> NomesCargos(db::Connection &conexao, int empresa, int tabelaSalarios);

// The occupational-medicine list: the active employees (CODAFT 0) of the company :wemp with
// their job in salary table :wtab, sector name and marital status in words. An employee
// whose job or sector is missing from the tables is listed all the same.
QString ConsultaMedOcup();

} // namespace zuzaz
