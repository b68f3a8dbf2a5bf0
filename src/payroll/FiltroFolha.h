#pragma once

#include <QString>

// The selection of the calculation screen's list: the general filter (" Filtro Geral ")
// and the sector marks ("Marcar"). The list shows only headers whose sector and contract
// type are marked 0 (SETORES.IMPRIM, TIPOCONTRATO.IMPRIM); the general filter narrows it
// further, to the current sector alone after "Marcar Uma Sec.".
namespace zuzaz {

namespace db {
class Connection;
}

// " Filtro Geral ": 0 "Todos", 1 "A Liberar", 2 "Liberados", 3 "Afastados".
enum FiltroGeral { FiltroTodos = 0, FiltroALiberar = 1, FiltroLiberados = 2, FiltroAfastados = 3 };

// "Marcar": the choice used last (gModoSetor); 0 also before any choice.
enum ModoSetor {
    MarcarTodos = 0,
    MarcarUmaSec = 1,
    MarcarUmSetor = 2,
    DesmarTodos = 3,
    DesmarUmaSec = 4,
    DesmarUmSetor = 5,
};

// The dataset filter of the list (empty: none). After "Marcar Uma Sec." every choice is
// restricted to the current sector (its code quoted as a filter literal).
QString FiltroListaFolha(int filtroGeral, int modoSetor, const QString &codSetor);

// The mark (0 selected, 1 not) and the code TFuncCalc_DM::MarcaSetores takes for a
// "Marcar" choice: "T  " every sector, the first three characters of the current sector
// (its "secretaria"), or the sector itself.
struct MarcacaoSetor {
    int marca = 0;
    QString codigo;
};
MarcacaoSetor MarcacaoDaEscolha(int modoSetor, const QString &codSetor);

// The contract toggle (a double click on the column "Calcular"): the company's contract
// type goes from included (IMPRIM 0) to left out (1) or back. Returns the new mark, or -1
// when the company has no such contract.
int AlternaContrato(db::Connection &c, int empresa, int codigo);

} // namespace zuzaz
