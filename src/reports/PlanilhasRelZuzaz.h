#pragma once

#include <QString>
#include <vector>

namespace zuzaz {

class ClientDataSet;

// The spreadsheet exports of the payroll report centre ("1.08 - Em Excel"): one sheet,
// row 1 the column titles (bold), then one row per row of the source in its order;
// texts as texts, numbers as numbers and money as numbers in a money format.
struct ColunaPlanilha {
    enum Tipo { Texto, Inteiro, Dinheiro };
    const char *titulo;   // UTF-8
    const char *campo;
    Tipo tipo;
};

// "1.08.1 - Resumo Geral" over TDMRelat.CDS_ResGer.
const std::vector<ColunaPlanilha> &ColunasPlanilhaResumoGeral();
// "1.08.2 - Resumo Setor" over TDMRelat.CDS_ResSet.
const std::vector<ColunaPlanilha> &ColunasPlanilhaResumoSetor();
// "1.08.3 - Zuzaz Alfa" over the payroll list (ordered by NOME).
const std::vector<ColunaPlanilha> &ColunasPlanilhaFolhaAlfa();

// Writes every row of the dataset (from its first, in its order and filter) under the
// titles into a sheet of that name, saved as an .xlsx at the path, all or nothing; the
// dataset's current row is kept. False with a message in Portuguese when the file could
// not be written.
bool GravaPlanilha(ClientDataSet &dados, const std::vector<ColunaPlanilha> &colunas, const QString &nomePlanilha,
                   const QString &arquivo, QString *erro = nullptr);

} // namespace zuzaz
