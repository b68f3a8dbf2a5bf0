#pragma once

// The employee's yearly financial sheet ("Ficha Financeira"): one row per year and pay item
// with its twelve months, the 13th salary and the total, the earnings before the deductions,
// and one net-pay row "999" per year with each month's net pay.
#include "platform/currency/Currency.h"

#include <QHash>
#include <QString>
#include <array>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;

// One history item (RDEGERAL): month "MMYYYY", item code and value.
struct ItemFicha {
    QString mesAno;
    QString codRde;
    Currency valor;
};

// One row of the sheet (CDS_Ficha).
struct LinhaFicha {
    QString chave;   // year + item code
    QString anoRef;  // "YYYY"
    QString codRde;  // "999" for the net pay
    QString desRde;  // the catalogue's description, "Código não cadastrado", empty for the net pay
    QString tipo;    // "AREMUNERAÇÕES", "ZDESCONTOS" or "ZLIQUIDO"
    std::array<Currency, 12> meses{};  // JAN .. DEZ
    Currency dec;    // month "13"
    Currency tot;    // the twelve months and the 13th
};

inline const QString CodigoLiquidoFicha = QStringLiteral("999");
inline const QString TipoRemuneracoesFicha = QString::fromUtf8("AREMUNERAÇÕES");
inline const QString TipoDescontosFicha = QStringLiteral("ZDESCONTOS");
inline const QString TipoLiquidoFicha = QStringLiteral("ZLIQUIDO");
inline const QString TextoCodigoNaoCadastrado = QString::fromUtf8("Código não cadastrado");

// The sheet of the items given. Each item's value goes to its month's column ("01" to "12",
// "13" to the 13th; any other month, such as the first 13th-salary instalment "14", adds
// nothing, though it still opens its item's row). Codes below "501" are earnings. A year
// with items has its net-pay row, whose month cells hold that month's net pay (liquidos,
// by "MMYYYY") in the months that have items. Ordered by year, kind and code.
std::vector<LinhaFicha> MontaFichaFinanceira(const std::vector<ItemFicha> &itens,
                                             const QHash<QString, QString> &descricoes,
                                             const QHash<QString, Currency> &liquidos);

// The sheet of one employee of the company read from the payroll history: his items
// (of the year "YYYY" when given, else all), the company's item catalogue and his net pay
// per month. Three queries.
std::vector<LinhaFicha> LeFichaFinanceira(db::Connection &connection, int empresa, int matfun,
                                          const QString &ano = QString());

// The sector and job of the employee in one history month ("MMYYYY"), printed on the sheet
// (empty when the month or its names are missing). tabela: the salary table.
struct SetorCargoFicha {
    QString nomeSetor;
    QString nomeCargo;
};
SetorCargoFicha LeSetorCargoDoMes(db::Connection &connection, int empresa, int matfun, const QString &mesAno,
                                  int tabela);

// Makes cds the in-memory sheet (CHAVE, ANOREF, CODRDE, DESRDE, TIPO, JAN..DEZ, DEC, TOT)
// holding the rows in their order.
void PreencheFicha(ClientDataSet &cds, const std::vector<LinhaFicha> &linhas);

// The reference line of the pay slip of a history month "MMYYYY": " Ref. ao Mês..: MM/YYYY";
// month "13" the second 13th-salary instalment, "14" the first.
QString ReferenciaContraChequeHistorico(const QString &mesAno);

// The column names of the months, "JAN" .. "DEZ".
const std::array<QString, 12> &ColunasMesesFicha();

} // namespace zuzaz
