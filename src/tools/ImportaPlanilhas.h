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

// Plain tables of a client's workbook, one record per row (the first sheet; every pass
// but IbgeZuzaz passes over the first row, a heading). Columns counted from 0.
enum class TabelaPlanilha {
    Setores,      // "Setores": code = departamento + column 7 (three characters, zeros on the left
                  // when the sheet kept a number); name = column 8, first letter kept, the rest in
                  // lower case; CODDEP = departamento, CODSEC its first three characters. Once a code.
    Ibge,         // "IBGE": CIDADES_IBGE, UF = column 1, CODIGO = column 2, CIDADE = column 3
    Insalubridade,// "Insabul": the fixed item "103" (INCIDE "M", 20 %, TIPRDE "P") of the employee of column 0
    PlanoSaude,   // "P. Saúde": the employee of column 0: RDE_PLANO = itemPlano, VALOR_PLANO = column 3, PLANO_SAUDE 1
    Niveis,       // "Imp Excel Niv": the employee of column 0: NIVSAL = column 6 when above 0
    IbgeZuzaz,    // "CODIBGE Zuzaz": CIDADES_IBGE from the first row, UF = column 0, CODIGO = column 7,
                  // CIDADE = column 8 in capitals without accents
};
struct ClientePlanilha {
    int empresa = 1;
    QString departamento;  // six characters (Setores, Funcionários)
    QString itemPlano;     // the health-plan item (PlanoSaude, Funcionários, Lab)
    QString itemCliente;   // the client's own percentage item (Funcionários, column 17)
    QString setorLab;      // the sector of "Lab"
};
// Each row checked first (codes of the right length, a UF known with its city codes, an
// employee of the company, amounts and levels that are numbers, item codes of the
// catalogue, names without control characters), refused rows listed and nothing written;
// then one transaction. A row already there (the sector or city code, the employee's
// fixed item, a register field already so) is passed over.
ResultadoImportador ImportaTabelaPlanilha(db::Connection &con, TabelaPlanilha qual, const QString &planilha,
                                          const ClientePlanilha &cliente);

// "Funcionários" and "Lab": one employee a row (from the second), with the sheet's code:
// CODIGO = column 0, CARTAO = column 1, NOME = column 2, FUNCAO = column 3 (a job of the
// company), level 1, ES2200_152 "101", and
//  - Funcionários: SETOR = departamento + column 7, ADMISSAO = column 9, JORNADA = column
//    10, the health plan from column 19; percentage fixed items (TIPRDE "P") for the
//    columns above 0: 13 -> "115" (INCIDE "S", 4), 14 -> "105" ("S", 10), 15 -> "103"
//    ("M", 20), 17 -> itemCliente ("S", 10);
//  - Lab: SETOR = setorLab, ADMISSAO = column 5, JORNADA = column 6, the health plan from
//    column 15; column 9 above 0 -> "103" ("M", 20).
// A health-plan amount above 0 sets RDE_PLANO = itemPlano, VALOR_PLANO and PLANO_SAUDE 1.
// Refused: a code or card that is not a number, a code repeated, an empty or broken
// name, a job or sector the company lacks, a bad date, hours or amount that are not
// numbers, an item the catalogue lacks. An employee code the company already has is
// kept as it is, his fixed items included.
enum class CadastroPlanilha { Funcionarios, Lab };
ResultadoImportador ImportaFuncionariosPlanilha(db::Connection &con, CadastroPlanilha qual, const QString &planilha,
                                                const ClientePlanilha &cliente);

} // namespace zuzaz
