#pragma once

#include "platform/currency/Currency.h"

#include <QList>
#include <QString>
#include <map>
#include <stdexcept>

namespace zuzaz {

namespace db {
class Connection;
}

// Keying another payroll system's results of one employee and month into this system's
// history (FOLGERAL / RDEGERAL), so that a month paid elsewhere stands as if it had been
// calculated and released here. The other system's item codes are translated through the
// code map RDE_OUTROS (COD_OUTRO -> NOSSOCOD).

// One item as the other system gave it.
struct ItemOutroSistema {
    int codigo = 0;  // the other system's code
    Currency quant;
    Currency valor;
};

// One pass of the console's "Lançar" tab.
struct LancamentoOutroSistema {
    int empresa = 0;
    int matFun = 0;
    int mes = 0;  // 1 to 12; 13 and 14 the two 13th-salary instalments
    int ano = 0;
    int tabParametros = 0;  // TABPARAMETROS.NUMERO for INSS, IRRF and family allowance
    // Create the month header (with salary, fixed items, family allowance, INSS and IRRF)
    // when the employee has none in the month; otherwise a missing header refuses the pass.
    bool criaMes = true;
    QList<ItemOutroSistema> itens;
};

// What a pass wrote: rows inserted, updated and deleted per table.
struct ResultadoLancamento {
    bool mesCriado = false;
    std::map<QString, long> incluidas;
    std::map<QString, long> alteradas;
    std::map<QString, long> excluidas;
    QString nadaAFazer;  // a pass that found nothing to change: why (in place of "Nenhuma linha foi alterada.")
    QString mensagem() const;  // "Lançamento concluído." and one line per table
};

// A pass refused: nothing was written. The text names who and why.
class RecusaLancamento : public std::runtime_error {
public:
    explicit RecusaLancamento(const QString &texto);
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

// One item of an employee's month in the payroll history (RDEGERAL's key).
struct ItemMesOutroSistema {
    int empresa = 0;
    int matFun = 0;
    QString mesAno;  // "MMYYYY"
    QString codRde;  // our item code
    int tipoRde = 0;
};

// The weekly-rest reflex of an item whose RSR is "S": the month's reflex item (the item's
// COD_REF) moves by the reflex of valorNovo less that of valorAnterior, and is created when
// the month lacks it. Nothing for an item without weekly rest. Refuses a month without
// calendar and a reflex code the catalogue lacks. Runs inside the caller's transaction.
void LancaReflexoDSR(db::Connection &con, const ItemMesOutroSistema &item, const QString &codSet, const Currency &valorAnterior,
                     const Currency &valorNovo, const QString &quem, ResultadoLancamento &r);

// "MMYYYY" of a month-list entry (1-based) and year.
QString MesAnoDoLancamento(int mes, int ano);

// The years a year box accepts: 1990 up to next year.
int AnoMaximoLancamento();

// Refuses (RecusaLancamento) an employee code the company lacks.
void ExigeFuncionario(db::Connection &con, int empresa, int matFun);

// Our item code for the other system's code: the company's map row, else the shared one.
// Refuses a code the map lacks ("Codigo não localizado") or mapped to an item the
// company's catalogue lacks ("Codigo não localizado em nossa tabela"); quem names the
// employee and month in the refusal.
QString CodigoNossoDoOutro(db::Connection &con, int empresa, int codOutro, const QString &quem);

// The pass, in one transaction: whole or nothing. Refuses (RecusaLancamento) a month
// whose header is checked (STATUS 9), an employee missing from the company, a code the
// map lacks ("Codigo não localizado") or mapped to an item the company's table lacks
// ("Codigo não localizado em nossa tabela"), an item already in the month, and the
// reflex of an item with weekly rest when the month has no calendar.
//  - Creating the month: header with STATUS 2, LOTE = the entry, the employee's sector,
//    contract and job, CODAFT = the leave in force in the month (no item is generated
//    then); otherwise "101" (30, SALARIO), the fixed items (RDEFIXAS whose INCIDE is not
//    "D" and NUMVEZ below OCORRE; "P" a percentage of the salary, or of the minimum wage
//    for INCIDE "M"), "120" (DEPSF x quota), then "501" and "502" on the bases the
//    database computed.
//  - Each keyed item: our code's flags from TABREMDESC; the other system's "995" (family
//    allowance) is valued at QUANT x quota; an item whose weekly rest flag (RSR) is "S"
//    brings its reflex under the item's COD_REF: (DOMINGOS + FERIASDOS) x VALOR / UTIL
//    of the company's calendar of the month, added to that reflex item when it exists.
ResultadoLancamento LancaOutroSistema(db::Connection &con, const LancamentoOutroSistema &l);

} // namespace zuzaz
