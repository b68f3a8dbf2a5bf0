#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <functional>
#include <map>

namespace zuzaz {

class ClientDataSet;
class Field;
class TDMDados;

// The RAIS table of a company and base year (RAIS): one row per employee with the
// remuneration and overtime of each month, the 13th-salary instalments, the
// contract salary, the union contributions and the termination's indemnities. It
// is built from the released payroll history and the terminations of the year,
// through the main module's CDS_Rais. The year's sources are read once, grouped by
// employee (a few statements for the whole company, not a few per employee and month),
// and each employee's row is saved once, when his months are filled.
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

    // Opens the year's rows (CDS_Rais, indexed on CODIGO); when there are some, asks
    // whether to build them again and, on Yes, deletes them. Builds the table when the
    // year is then empty. True when it was built now. CDS_Rais stays open on the year.
    bool executa(const Opcoes &opcoes);

    // Sum of the VALREM of the employee's termination items with the pay item, in
    // the base year, of terminations with STATUS 1; 0 when there is none.
    Currency PegaRes(int matfun, const QString &codigo);

private:
    struct Fontes;

    TDMDados &m_dados;
    Opcoes m_op;
    std::map<int, QString> m_sufixo;
    std::map<QString, Field *> m_campos;  // CDS_Rais's fields by name, while a build runs
    bool m_temExtGeral = false;

    QString sufixo(int mes);
    Field &campo(ClientDataSet &rais, const QString &nome);
    Currency soma(const QString &sql, const std::vector<QVariant> &params);
    void abre(ClientDataSet &rais);
    void leFontes(Fontes &f);
    void constroi(ClientDataSet &rais);
    void preencheLinha(ClientDataSet &rais, const Fontes &f, int matfun, const QString &mesano, const Currency &semente);
    void criaLinha(ClientDataSet &rais, const Fontes &f, int matfun);
};

} // namespace zuzaz
