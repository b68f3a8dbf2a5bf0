#pragma once

#include "data/ItemMes.h"
#include "platform/currency/Currency.h"

#include <QString>

// The calculation's writers of the month pay items (RDEMES). Each item is written on
// DMDados.CDS_RdeMes, posted and applied at once; the database brings the payroll
// header's totals up to date (the program never sums them) and the writer reads the
// header back, so the next step of the calculation sees totals that include the item.
//
// Expected in place: DMDados.CDS_FolMes on the employee's header of the month,
// CDS_Funcionarios on the employee, CDS_Calend open on the company's calendar,
// CDS_Ocorrencias as the calculation left it; the catalogue CDS_TabRde is opened and
// indexed by CODIGO here.
namespace zuzaz {

class ClientDataSet;
class TDMDados;

class LancamentoRde {
public:
    explicit LancamentoRde(TDMDados &dados);

    // Instalment being paid and the count, "NNNCCC" ("000000" without one): set by the
    // loan and fixed-item steps before they write, copied into RDEMES.TOTPARC.
    QString Parcela = QStringLiteral("000000");
    // The loan the loan step is on (its current row: CODIGO, CODRDE); an item of the
    // loan's code gets the loan's CODIGO as ORIGEM. None by default.
    ClientDataSet *Emprestimos = nullptr;
    // The item list DMDados.CDS_RdeMes read again after each write (the item as stored).
    // The month's calculation turns it off: it reads no item from the list between two
    // writes (each write reopens it on its own key), and reopens the list when it ends.
    bool ReleItem = true;
    // The month's run: the item being written is looked for among the employee's items of
    // the month, read once into DMDados.CDS_RdeMes (and read again only when another
    // reader reopened that list), and the header is not read back after each write;
    // AtualizaCabecalho reads it when a total is wanted. Off by default.
    bool ItensEmMemoria = false;

    // Reads the header back when an item was written since it was last read, so that its
    // totals are those the database keeps. Nothing to do outside the month's run.
    void AtualizaCabecalho();
    // Reads the header back: always outside the month's run, in it only when an item was
    // written since the last read.
    void ReleCabecalho();
    // True in the month's run when an item was written since the header was last read.
    bool cabecalhoDesatualizado() const { return m_cabecalhoDesatualizado; }
    // True when the header was last read here and nothing at all has been written since (by
    // anyone, on any connection of the program): every column of the header row, those the
    // statement computes included, is what the database would give now.
    bool cabecalhoSemEscritaDepois() const;

    // Writes one item of the employee in the header's month and the session's company.
    // proRata above 0: value / 30 x quantity, rounded once to the fourth decimal; the item
    // is stored in cents (the record rule of RDEMES). A value not above 0 or that rounds
    // to 0,00 writes nothing (an existing item keeps its value). Maternity items (catalogue SALMAT 1) of an employee whose first open
    // occurrence is 115 take kind 0 unless written as vacation (1); the 13th-salary codes
    // take kind 8. The item of the same employee, month, company, code and kind is
    // overwritten (a calculated one before one entered by hand, which then stays marked as
    // entered by hand); otherwise one is added. A catalogue item with the rest-day reflex
    // (RSR "S") of an employee whose rest days are not paid apart (PGDSR 0) also writes
    // its reflex: the item's value / working days x (Sundays + holidays) of the month's
    // calendar, under the catalogue's COD_REF, quantity 0, the item's kind.
    void LancaRde(int matFun, int proRata, int tipo, const QString &codigo, const Currency &quant,
                  const Currency &valor);

    // The kind an item of the code written with this kind is stored under: the maternity
    // rule and the 13th-salary kind of LancaRde. A caller that pays one item in two parts
    // (the days worked and the leave days) writes them as one item when both land under
    // the same kind, so that the second part does not replace the first.
    int TipoGravado(const QString &codigo, int tipo);

    // Writes one item as given, without proration, zero test, kind rules or reflex
    // (zero and negative values are written).
    void LancaRdeSimples(int matFun, int tipo, const QString &codigo, const Currency &quant, const Currency &valor);

private:
    // The kind after the maternity rule (the catalogue row current when found) and the
    // 13th-salary kind.
    int tipoGravado(bool achouRubrica, const QString &codigo, int tipo);
    // Puts CDS_RdeMes on the item of the key; true when one was found (the calculated one
    // first).
    bool abreItem(int matFun, const QString &mesAno, const QString &codigo, int tipo);
    // The employee's items of the month in CDS_RdeMes (the month's run) for a look-up of
    // the kind, read when the list holds another employee's or another reader's rows.
    void abreItensDoFuncionario(int matFun, const QString &mesAno, int tipo);
    // The item was written: the header is read back now, or when a total is wanted.
    void cabecalhoAlterado();
    // Reads the header back, noting when.
    void leCabecalho();
    // Edits the found item or appends a new one with its key, then sets VALOR.
    void posicionaItem(bool achou, int matFun, const QString &mesAno, const QString &codigo, int tipo,
                       const Currency &valor);
    // The reflex of an item on the month's calendar; nothing when the calendar has no
    // row for the month or no working day.
    bool reflexoDSR(const QString &mesAno, const Currency &valor, Currency &reflexo) const;
    // The month's items of the kind, as stored, whose rest-day reflex goes under codRef.
    Currency somaComReflexo(int matFun, const QString &mesAno, int tipo, const QString &codRef) const;

    TDMDados &m_dados;
    bool m_cabecalhoDesatualizado = false;
    long m_escritasAoLerCabecalho = -1;  // db::escritasAoBanco() when leCabecalho last read it
};

// Reopens DMDados.CDS_Funcionarios on the employee of the current payroll header, in
// the session's company.
void AbreFuncionario(TDMDados &dados);

// While on, an item the writers add to DMDados.CDS_RdeMes is inserted without reading the
// row back (so a connection holding writes keeps it): the writers set every column the
// table would fill on a new row, and the item rule rounds the value and splits it into
// earning and deduction as the table's trigger does, so the list holds the row stored.
// A row missing one of those columns is still read back.
void ItensSemReleitura(TDMDados &dados, bool ligado);

} // namespace zuzaz
