#pragma once

#include <QString>
#include <vector>

namespace zuzaz {

class ClientDataSet;
namespace db {
struct QueryResult;
}

// The spreadsheet exports of the payroll and registry report centres ("1.08 - Em Excel",
// "Salvar Excel"): one sheet, row 1 the column titles (bold), then one row per row of the
// source in its order; texts as texts, numbers as numbers, money as numbers in a money
// format and dates as dates. A column without a field stays empty (for the user to fill).
struct ColunaPlanilha {
    enum Tipo { Texto, Inteiro, Dinheiro, Data };
    const char *titulo;   // UTF-8
    const char *campo;    // null: an empty column
    Tipo tipo;
    const char *junto = nullptr;   // a second text field written after the first, joined by "-"
};

// "1.08.1 - Resumo Geral" over TDMRelat.CDS_ResGer.
const std::vector<ColunaPlanilha> &ColunasPlanilhaResumoGeral();
// "1.08.2 - Resumo Setor" over TDMRelat.CDS_ResSet.
const std::vector<ColunaPlanilha> &ColunasPlanilhaResumoSetor();
// "1.08.3 - Zuzaz Alfa" over the payroll list (ordered by NOME).
const std::vector<ColunaPlanilha> &ColunasPlanilhaFolhaAlfa();

// "Salvar Excel" of the registry centre over TDMRelat.CDS_RelCad: the register's columns.
const std::vector<ColunaPlanilha> &ColunasPlanilhaCadastro();
// "Planilha RDE": code, name, job and sector of each listed employee, then the empty columns
// "COD_RDE", "TIPO" and "VALOR" the user fills with the pay items to post.
const std::vector<ColunaPlanilha> &ColunasPlanilhaRde();

// Writes every row of the dataset (from its first, in its order and filter) under the
// titles into a sheet of that name, saved as an .xlsx at the path, all or nothing; the
// dataset's current row is kept. The file holds pay data: it is readable by its owner
// only. False with a message in Portuguese when the file could
// not be written.
bool GravaPlanilha(ClientDataSet &dados, const std::vector<ColunaPlanilha> &colunas, const QString &nomePlanilha,
                   const QString &arquivo, QString *erro = nullptr);

// The rows of a query under its column names (a user report's result): integers, money,
// dates and texts as such. Owner-only, all or nothing, as above.
bool GravaPlanilhaConsulta(const db::QueryResult &dados, const QString &nomePlanilha, const QString &arquivo,
                           QString *erro = nullptr);

} // namespace zuzaz
