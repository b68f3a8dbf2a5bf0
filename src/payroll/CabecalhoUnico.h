#pragma once

#include <QString>

// While a run works on one employee after another, the month list DMDados.CDS_FolMes holds
// only the header of the employee being worked on: every re-read of the header after an
// item (the totals the database keeps) then reads that one row, never the whole month's
// list, so the cost of a run grows linearly with the company. When the helper goes, the
// list is what it was (query, filter, order) and stands on the employee given last to
// voltaPara, or on its first row.
namespace zuzaz {

class ClientDataSet;
namespace db {
struct FormaAntecipada;
}

class CabecalhoUnico {
public:
    explicit CabecalhoUnico(ClientDataSet &lista);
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
    bool m_filtrado = false;
    int m_volta = 0;
};

} // namespace zuzaz
