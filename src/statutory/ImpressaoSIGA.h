#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <map>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// What the two pay prints of the SIGA salary table read besides the rows themselves,
// each list in one query for the whole month (never one per employee).

// One line under an employee of the prints: a SIGA item type ("Padrão SIGA": code
// CODOUT and its description) or a history item ("Nosso Padrão": CODRDE, the item's
// own description and its SIGA type's).
struct ItemImpressaoSIGA {
    QString codigo, descricao, descricaoSiga;
    Currency provento, desconto;
};

// The month's items of every employee of the company, by employee number, in code order.
std::map<int, std::vector<ItemImpressaoSIGA>> ItensPadraoSIGA(db::Connection &con, int empresa, const QString &mesAno);
std::map<int, std::vector<ItemImpressaoSIGA>> ItensNossoPadraoSIGA(db::Connection &con, int empresa,
                                                                   const QString &mesAno);

// The descriptions the group heading shows: the SIGA class (the row's secretariat's own
// wording, else the general one "999", else any), the job type, the SIGA job
// (SIGA_CARGOS.SIGADESC by SIGACOD) and the function.
class DescricoesSIGA {
public:
    explicit DescricoesSIGA(db::Connection &con);
    QString classe(const QString &codigo, const QString &secretaria) const;
    QString tipoCargo(int codigo) const;
    QString cargo(const QString &codigoSiga) const;
    QString funcao(int codigo) const;

private:
    std::map<QString, QString> m_classe;  // code + "|" + secretariat
    std::map<int, QString> m_tipo, m_funcao;
    std::map<QString, QString> m_cargo;
};

} // namespace zuzaz
