#pragma once

#include <QString>
#include <vector>

// "Calcular Todos" reads the month's inputs of each employee (his registry row, his header
// as first read, his vacation receipts, the month's view of his items, his open occurrences,
// his other links' sums, his overtime of the month, his loans, his transport vouchers,
// his hand items, the count of his calculated items and his fixed items, as valued and as
// posted) for a block of employees at a time, one query each; the connection then answers each employee's own reads from memory until his calculation writes
// the rows behind them. While the helper lives, the connection of the data module holds the
// forms of these reads; when it goes, they go. "Liberar Todos" walks the month the same way
// with reads of its own.
namespace zuzaz {

class CabecalhoUnico;
class TDMDados;

namespace db {
class LeituraAntecipada;
struct FormaAntecipada;
} // namespace db

// The removal of an employee's calculated items of the month, the first write of his
// calculation (his code, the month, the company).
QString TextoRemoveCalculados();
// How many calculated items of the month he has (his code, the month, the company): none, and
// that removal leaves his header as it was read.
QString TextoContaCalculados();
// His fixed items still running, as the month posts them (his code, the company; named
// parameters, as the fixed items' dataset runs it): each with FORMULA_FIXA 1 for a formula
// item, in the walk of the employee's index (items of one code in the index's order).
QString TextoFixosLancados();

// The forms of those reads for the session's company and month (the header's as unico reads it).
std::vector<db::FormaAntecipada> FormasDoCalculo(TDMDados &dados, const CabecalhoUnico &unico);

class LeituraAntecipadaCalculo {
public:
    // The employees in the run's order; the header reads are unico's.
    LeituraAntecipadaCalculo(TDMDados &dados, const CabecalhoUnico &unico, std::vector<int> funcionarios);
    // Another run over the month's employees (the release) with reads of its own.
    LeituraAntecipadaCalculo(TDMDados &dados, std::vector<db::FormaAntecipada> formas, std::vector<int> funcionarios);
    ~LeituraAntecipadaCalculo();
    LeituraAntecipadaCalculo(const LeituraAntecipadaCalculo &) = delete;
    LeituraAntecipadaCalculo &operator=(const LeituraAntecipadaCalculo &) = delete;

    // The employee at this position of the run is about to be calculated (before his header
    // is opened): the block he starts is read, and he is the one answered. True when he
    // starts a block (read ahead or not): what the run reads once per block is read again.
    bool comeca(size_t posicao);
    // His calculation ended, whole or rolled back: his answers go.
    void termina(size_t posicao);

private:
    db::LeituraAntecipada &m_leitura;
    std::vector<int> m_funcionarios;
    size_t m_fimDoBloco = 0;
};

} // namespace zuzaz
