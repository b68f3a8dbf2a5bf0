#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zuzaz {

// The rules of an employee's dependants, without widgets: the cut-off dates of the
// family allowance and of the day-care aid, the employment link that keeps the
// dependants, and the texts of the kinds of dependant for the income tax.

inline const QString TextoDependentesSequencia1 = QStringLiteral("Cadastre os dependentes no CPF sequencia 1");
inline const QString TextoSemDependente = QStringLiteral("Não existe nenhum dependente cadastrado...");

// --- cut-off dates ----------------------------------------------------------------------------
// The end of the family allowance: the 14th birthday (same day and month, year of birth
// + 14). A birth on 29 February reaches it on 1 March of a common year.
QDate BaixaSalarioFamilia(const QDate &nascimento);
// The end of the day-care aid: the same day in the sixth month after the month of birth
// (a birth in August gives February of the next year). When that month is shorter than
// the day of birth (31 August -> February, 31 March -> September) the term ends on the
// day after the month's last day, the 1st of the following month, as terms in months
// are counted when the day has no match.
QDate BaixaAuxilioCreche(const QDate &nascimento);
// A cut-off date already reached on the reference day (on or before it). An unknown
// date or reference day never counts as reached.
bool CorteAtingido(const QDate &corte, const QDate &hoje);

// What leaving the birth date writes into the dependant being edited.
struct CortesDependente {
    QDate baixa;           // BAIXA
    QDate baixaAux;        // BAIXA_AUX
    bool encerraSalarioFamilia = false;  // DEPSF := 1 ("Não")
    bool encerraAuxilioCreche = false;   // PAG_AUXCRECHE := 1 ("Não")
};
// Both cut-off dates of a birth date and whether each is already reached on the
// reference day (the session's DataHoje). An invalid birth date gives invalid dates and
// no flag. The flags only ever turn a benefit off: a later birthday never turns it on.
CortesDependente CalculaCortesDependente(const QDate &nascimento, const QDate &hoje);

// --- employment link --------------------------------------------------------------------------
// Dependants are kept on the person's first employment link: an employee row whose
// SEQCPF is 2 or more takes none (a null SEQCPF is the first link).
bool AceitaDependentes(const QVariant &seqCpf);

// --- kind of dependant for the income tax (TIPODEP) ----------------------------------------
// The items of the list ("03 Conjuge", "04 Filho(a)", ...); the column keeps the
// two digits.
QStringList ItensTipoDependenciaIR();
// The code of a chosen item (its first two characters; empty for an empty item).
QString CodigoTipoDependenciaIR(const QString &item);
// The long text the list shows for a stored code ("04" -> "04 - Filho(a)"); empty for an
// empty or unknown code.
QString DescricaoTipoDependenciaIR(const QString &codigo);

} // namespace zuzaz
