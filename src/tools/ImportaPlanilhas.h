#pragma once

#include "Importacao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// A client's registration forms printed to a workbook, one employee after another:
// each begins with a cell "Da firma:" and ends with a cell "Data Registro:"; the
// labels and their values sit in known cells of the first sheet (see the .cpp). Read in
// three steps: the forms into staging rows (checked), then their jobs, then the
// employees.

// Education texts of the form -> GRAU: "Ensino fundamental completo." -> "05" ...
// "Pós Doutorado." -> "11"; any other text -> empty.
QString ConvGrau(const QString &texto);
// "jan" .. "dez" (lower case) -> "01" .. "12"; any other text -> empty.
QString ConvMes(const QString &texto);
// "03 de nov de 2010": day = characters 1-2, month = ConvMes(characters 7-9), year =
// the digits among characters 7-30. An invalid date when they do not make one.
QDate DataAdmissaoFicha(const QString &texto);

struct FichaRegistro {
    int linha = 0;  // the workbook row of "Da firma:"
    QString nome, ctps, cpf, titulo, rg, orgemi, funcao, cbo, pai, mae, nascido, estcivel, conjuge, grau, endereco, nomcid, cep;
    QDate dataemi, admissao, dnascto;
    Currency salini;
    QString codfun;  // the job found or created for it (step 2)
};

// Step 1: the forms of the workbook, each checked when its "Data Registro:" closes it
// (name present and without control characters, CPF of 11 digits with its check
// digits — a CPF the sheet keeps as a number gets back its leading zeros —, dates of
// issue and birth dd/mm/yyyy, the admission as above, the salary an amount, the job's
// name present, every value within its column's width). A form not closed before the
// end is refused (a truncated sheet). Nothing is added to `fichas` when any is refused.
ResultadoImportador LeFichasRegistro(const QString &planilha, QList<FichaRegistro> &fichas);

// Step 2: each form's job by name (NOMECARGO of the company, salary table `tabela`);
// a name the company lacks becomes a job of that table, group "01", code "01" + a
// counter in three digits (the next code not taken), SALARIO01 = the lowest salary of
// its forms. Sets each form's `codfun`. One transaction; a second run creates nothing.
ResultadoImportador ImportaCargosFichas(db::Connection &con, int empresa, int tabela, QList<FichaRegistro> &fichas);

// Step 3: one employee per form (after step 2), with the next code of the company:
// NOME, NOMCID, RG, CTPS, ORGEMI, ENDERECO, TITTULO, FUNCAO = codfun, SETOR = `setor`
// (of the company), level 1, UF = `uf`, nationality "10", DATAEMI, category "01", CPF,
// RAIS link 10, ADMISSAO, DNASCTO, OBSERVACAO "Importado da Planilha". A form whose CPF
// (or, without CPF, name and birth date) the company already has is passed over, so
// importing the same forms twice adds nobody twice. One transaction.
ResultadoImportador ImportaCadastroFichas(db::Connection &con, int empresa, const QString &setor, const QString &uf,
                                          const QList<FichaRegistro> &fichas, const QDate &hoje);

} // namespace zuzaz
