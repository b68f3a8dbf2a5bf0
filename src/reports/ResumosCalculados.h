#pragma once

#include "data/BasesEmpregador.h"
#include "platform/currency/Currency.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The report centre's summaries whose rows are computed before printing: each takes the
// rows its screen read (of the session's company) and gives the rows the form prints, in
// the form's order.

// One pay item of an employee's month (RDEGERAL, kind 9 left out by the caller).
struct ItemPago {
    QString codigo;
    Currency rem;
    Currency des;
};

// Summary of one batch: one row per item code, ordered by code.
struct LinhaResumoLote {
    QString cod;
    QString descricao;
    Currency valRem;
    Currency valDes;
};
std::vector<LinhaResumoLote> ResumoPorLote(const std::vector<ItemPago> &itens,
                                           const QHash<QString, QString> &descricoes);

// One month's value of one item in the year (payroll history or termination items).
struct ValorAnualItem {
    QString mesAno;   // MMYYYY
    QString codigo;
    QString descricao;
    Currency valor;
};

// A row of the annual item summary: the months "01" to "13" and the year's total.
struct LinhaResumoAnual {
    QString codRde;
    QString descRde;
    QString tipo;   // " REMUNERAÇÕES", "DESCONTOS" or "LÍQUIDO"
    std::array<std::optional<Currency>, 13> meses;
    std::optional<Currency> total;
};

// The item rows (earnings below "501", deductions above "500"; payroll and termination
// values of one month and item add up) and the "999" "TOTAIS" row of the month's nets
// (`liquidoPorMes`: month part "01".."13" and "99" to its net), ordered "TIPO;CODRDE".
// Month parts outside "01".."13" (the first 13th instalment, "14") are not shown.
std::vector<LinhaResumoAnual> ResumoAnualItens(const std::vector<ValorAnualItem> &valores,
                                               const QMap<QString, Currency> &liquidoPorMes);

// One sector's payment in one month (TDMRelat.CDS_ResPgAnual).
struct PagamentoSetorMes {
    QString codSet;
    QString nomeSet;
    QString mesAno;   // MMYYYY
    int qtd = 0;
    Currency bruto;
    Currency descontos;
    Currency liquido;
};

struct LinhaAnualSetor {
    QString codSet;
    QString nomeSet;
    std::array<int, 13> n{};
    std::array<Currency, 13> b{}, d{}, l{};
    int totN = 0;
    Currency totB, totD, totL;   // kept to the cent
};

// One row per sector ordered by code, months "01" to "13" (the 13th's second instalment
// included, month "14" not).
std::vector<LinhaAnualSetor> ResumoAnualSetor(const std::vector<PagamentoSetorMes> &pagamentos);

// A payroll row of the month with its employee's CPF and whether he is active.
struct FolhaVinculo {
    qint64 matfun = 0;
    QString nome;
    QString cpf;
    QString setor;
    QString funcao;   // job code
    Currency liquido;
    int status = 0;
    bool ativo = true;
};

// The active employees whose CPF has more than one payroll row in the month (inactive
// rows count for the CPF but are not listed), ordered by name.
std::vector<FolhaVinculo> DuploVinculo(const std::vector<FolhaVinculo> &folha);

// The situation column: 2 "Liberado", 3 "Reenviar", 8 "Env. Bco", 9 "Pag. OK.", else the number.
QString SituacaoPagamento(int status);

// The employer charges of one sector in the month.
struct EncargoSetor {
    QString codSet;
    Currency fgts, emp, ter, rat, fap;
};

struct LinhaResumoEncargos {
    QString codSec;
    QString codSet;
    QString nomeSetor;
    Currency fgts, inssEmp, terceiros, totInss, total;
};

// Third parties = third parties + RAT + FAP; total INSS = employer's INSS + third parties;
// total = total INSS + FGTS. Ordered "CODSEC;CODSET".
std::vector<LinhaResumoEncargos> ResumoEncargos(const std::vector<EncargoSetor> &encargos,
                                                const QHash<QString, QString> &nomesSetor);

// The company's rates applied to the bases of each sector's payroll rows of the month:
// employer's INSS (INCEMPRESA), RAT (ALQRAT) and FAP (ALQFAP) on the employer's base
// (maternity pay out), third parties (TERCEIROS) and FGTS at 8 % on the INSS base, each the
// sector's base times the rate, rounded once to the cent.
struct TaxasEncargos {
    Currency incEmpresa, terceiros, rat, fap;
};
std::vector<EncargoSetor> EncargosDosSetores(const std::vector<std::pair<QString, BasesEmpregador>> &basesPorSetor,
                                             const TaxasEncargos &taxas);

// A payroll row for the tax withheld by batch.
struct LinhaIrrfLote {
    qint64 matfun = 0;
    QString nome;
    Currency liquido;
    Currency irrf;
    qint64 lote = 0;
    QString remessa;
    QString loteRem;   // filled: StrZero(lote, 5) + remessa, the group key
};

// The rows with their group key, ordered "LOTEREM;NOME".
std::vector<LinhaIrrfLote> IrrfPorLote(std::vector<LinhaIrrfLote> folha);

// The batch heading: "Lote..." + StrZero(lote, 3) + " - " + description + " Remessa..:" + remittance.
QString CabecalhoLoteIrrf(qint64 lote, const QString &descricao, const QString &remessa);

// Readers of what the summaries cover, each one query in the company.

// The items (kind 9 left out) of the given employees in the month.
std::vector<ItemPago> ItensDosFuncionarios(db::Connection &con, qint64 empresa, const QString &mes,
                                           const QSet<qint64> &matfuns);
// The pay-item catalogue's descriptions by code.
QHash<QString, QString> DescricoesItens(db::Connection &con, qint64 empresa);
// The net (earnings less deductions of the items) of each month of the year, by MMYYYY.
QMap<QString, Currency> LiquidoPorMes(db::Connection &con, qint64 empresa, const QString &ano);
// The sectors' names by code.
QHash<QString, QString> NomesSetores(db::Connection &con, qint64 empresa);
// The employer charges of each sector of the company's month (EncargosDosSetores over the
// summed INSS and employer's bases of its payroll rows, BasesDasSomas, and the company's
// rates), ordered by sector.
std::vector<EncargoSetor> EncargosPorSetor(db::Connection &con, qint64 empresa, const QString &mes);

} // namespace zuzaz
