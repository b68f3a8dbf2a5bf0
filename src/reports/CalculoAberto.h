#pragma once

// The open calculation as the conference prints read it (a month's or a 13th-salary run's
// headers in FOLMES, with their items in RDEMES): the headers of the company and run whose
// sector and contract type are selected (IMPRIM 0), in name order, with the employee's and
// job's columns the analytic sheets print, and the items of the header the prints stand on.
#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

namespace relat {
// :wmes run key ("MMYYYY", "13YYYY", "14YYYY"), :wemp company, :wtab salary table.
QString sqlPreviaFolha();
// :wmat, :wmes, :wemp: one header's items with their description and launch-type name.
QString sqlPreviaItens();
} // namespace relat

class CalculoAberto : public QObject {
public:
    explicit CalculoAberto(db::Connection &conexao, QObject *owner = nullptr);

    ClientDataSet *Folha_CDS;  // headers (NOME, ADMISSAO, NOMECARGO, NOMCON, JORNADA, ...)
    ClientDataSet *Itens_CDS;  // the current header's items (detail of Folha_CDS)

    // Opens the run's headers; with soNaoLiberados only those calculating or complementary
    // (STATUS 0 or 1). Returns how many.
    int abre(const QString &mesAno, int empresa, int tabela, bool soNaoLiberados = false);
};

} // namespace zuzaz
