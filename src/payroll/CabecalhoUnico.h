#pragma once

#include <QString>

// While a run works on one employee after another, the month list DMDados.CDS_FolMes holds
// only the header of the employee being worked on: every re-read of the header after an
// item (the totals the database keeps) then reads that one row, never the whole month's
// list, so the cost of a run grows linearly with the company. When the helper goes, the
// list is what it was (query, filter, order) and stands on the employee given last to
// voltaPara, or on its first row.
//
// For the month's calculation the employee's header also carries, as its column
// RENDIMENTO_IRRF, the taxable income the database gives beside the IRRF base
// (FOLHA_RENDIMENTO_IRRF of the header's employee, company and month) at the moment the row
// is read: the income tax step takes it from the header it has just read instead of asking
// the database once more. The list's own statement never has it; the column is an
// expression, never written back.
namespace zuzaz {

// The header column with the taxable income of the month for the IRRF.
inline constexpr char ColunaRendimentoIRRF[] = "RENDIMENTO_IRRF";

class ClientDataSet;
namespace db {
struct FormaAntecipada;
}

class CabecalhoUnico {
public:
    // Which statement reads the employee's header: the list's with his condition, and for the
    // month's calculation with the taxable income too.
    enum class Colunas { DaLista, ComRendimentoIRRF };

    explicit CabecalhoUnico(ClientDataSet &lista, Colunas colunas = Colunas::ComRendimentoIRRF);
    ~CabecalhoUnico();
    CabecalhoUnico(const CabecalhoUnico &) = delete;
    CabecalhoUnico &operator=(const CabecalhoUnico &) = delete;

    // Reopens the list on the employee's header alone; false when he has none.
    bool abre(int matFun);
    void voltaPara(int matFun) { m_volta = matFun; }
    // The read of one employee's header as abre runs it, and the read of a block of
    // employees' headers (the employee's condition widened to the block, his code as the
    // last column, ordered by it): for reading ahead a run's headers.
    db::FormaAntecipada formaDoBloco() const;

private:
    ClientDataSet &m_lista;
    QString m_texto, m_unico, m_filtro, m_indice;
    QString m_porChave;  // the list's text, its employee, sector and contract type joined inner
    QString m_ordem;  // the list's query order (setQueryOrder), given back with its text
    int m_aPedido = 0;  // the list's reading on demand, off while it holds one header
    QString m_colunas;  // the columns the employee's statement adds to the list's
    bool m_filtrado = false;
    int m_volta = 0;
};

} // namespace zuzaz
