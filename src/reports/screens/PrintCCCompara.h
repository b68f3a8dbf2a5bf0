#pragma once

// The comparison slip "RELATÓRIO COMPARATIVO" (pay-slip page, 210 x 279 mm): per employee of a
// month's stored comparison, the company (logo, name, CNPJ), the caller's month label
// (RLLabel3 "Mês/Ano...:"), "Matricula/Nome", "Função " and "Setor", his compared codes ("CÓD",
// "DESCRIÇÃO", "ANTERIOR", "ATUAL", "DIFERENÇA") and their "TOTAIS", a page each. It lists
// the lines of MontaComparacaoContraCheque (reports/LiberacaoCalculos.h).
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace zuzaz {

class ClientDataSet;
class TDMDados;

namespace report {
class Label;
class Report;
} // namespace report

class TFR_PrintCC_Compara : public QObject {
public:
    // linhas: one line per employee and code; empresa: the company row, may be null.
    TFR_PrintCC_Compara(ClientDataSet *linhas, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabel3;  // "Mês/Ano...:", set by the caller
};

// "Mês/Ano...: MM/YYYY" of a month "MMYYYY".
QString ReferenciaCCCompara(const QString &mesAno);

// The slip of the session company's stored comparison of the month "MesAno" (the month
// being calculated when not given), of one employee ("MATFUN") or all (none or 0), under
// the label "Referencia" (ReferenciaCCCompara of the month when not given), handed to
// `saida` (the registered action previews it, or writes the PDF "ARQUIVO"). Returns the
// employees printed; with none it says so and prints nothing.
int imprimeCCCompara(TDMDados &dados, const QVariantMap &args, const std::function<void(report::Report &)> &saida);

} // namespace zuzaz
