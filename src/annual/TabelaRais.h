#pragma once

#include "platform/currency/Currency.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zuzaz {

class ClientDataSet;
class TDMDados;

// The RAIS table of a company and base year (RAIS): one row per employee with the
// remuneration and overtime of each month, the 13th-salary instalments, the
// contract salary, the union contributions and the termination's indemnities. It
// is built from the released payroll history and the terminations of the year,
// and shown through the main module's CDS_Rais. The year's sources are read once,
// grouped by employee (a few statements for the whole company, not a few per employee
// and month); each employee's row is filled in memory from his months and written once,
// by one prepared statement for the whole year.
// A year that already has rows is rebuilt only when the user agrees to delete them.
class TabelaRais {
public:
    struct Opcoes {
        QString ano;                  // base year, "2024"
        int empresa = 0;              // company
        int tabela = 1;               // the company's salary table
        int mesPrimeiraParcela = 11;  // month of the 13th-salary advance (MESADI)
        int mesSegundaParcela = 12;   // month of the final instalment (PAGDEC)
        QString codContribuicao;      // pay item of the confederative contribution
    };

    explicit TabelaRais(TDMDados &dados);

    // Shown while the source rows are read: position and number of rows.
    std::function<void(int posicao, int total)> progresso;

    // When the year has rows, asks whether to build them again and, on Yes, deletes
    // them. Builds the table when the year is then empty. True when it was built now.
    // CDS_Rais is left open on the year (indexed on CODIGO) either way.
    bool executa(const Opcoes &opcoes);

    // Sum of the VALREM of the employee's termination items with the pay item, in
    // the base year, of terminations with STATUS 1; 0 when there is none.
    Currency PegaRes(int matfun, const QString &codigo);

private:
    struct Fontes;
    struct Linha;

    TDMDados &m_dados;
    Opcoes m_op;
    bool m_temExtGeral = false;
    QHash<QString, std::array<Currency, 12>> m_cargos;  // the session's salary table: job -> level salaries
    bool m_cargosLidos = false;

    Currency soma(const QString &sql, const std::vector<QVariant> &params);
    void abre(ClientDataSet &rais);
    void leFontes(Fontes &f);
    void constroi();
    void preencheLinha(Linha &l, const Fontes &f, int matfun, int mes, const Currency &semente);
    void criaLinha(Linha &l, const Fontes &f, int matfun);
    QStringList nomesDosMeses();
    Currency salarioDaTabela(const QString &nome, const QString &funcao, std::optional<int> nivel);
};

} // namespace zuzaz
