#include "QuadroGps.h"

#include "platform/report/FormLayout.h"
#include "platform/report/ReportBands.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

// Lines of the GPS table: caption and the three columns (payroll, self-employed, deductions).
struct LinhaGps {
    const char *titulo;
    Currency TotaisGps::*folha;
    Currency TotaisGps::*individual;
    Currency TotaisGps::*deducao;
};
const LinhaGps LinhasGps[] = {
    {"INSS Patronal", &TotaisGps::gr01, &TotaisGps::gr01p, nullptr},
    {"INSS Empregados", &TotaisGps::gr02, &TotaisGps::gr02p, nullptr},
    {"Terceiro", &TotaisGps::gr03, nullptr, nullptr},
    {"Rat Ajustado", &TotaisGps::gr04, nullptr, nullptr},
    {"RAT Agentes Nocivos", &TotaisGps::gr05, nullptr, nullptr},
    {"Salário familia", nullptr, nullptr, &TotaisGps::gr06},
    {"Slário Maternidade", nullptr, nullptr, &TotaisGps::gr07},
    {"TOTAL GPS", &TotaisGps::grTot, nullptr, nullptr},
    {"FGTS A RECOLHER", &TotaisGps::fgtsRecolher, nullptr, nullptr},
};
const int Linhas = int(std::size(LinhasGps));

} // namespace

void PoeQuadroGps(Band *band, double y0)
{
    band->addBox(QStringLiteral("RLDraw8"), {20, y0, 150, 52});
    band->addLabel(QStringLiteral("RLLabel40"), {22, y0 + 1, 146, 4.5}, QString::fromUtf8("ENCARGOS - GPS DO MÊS"),
                   Qt::AlignCenter)->setBold(true);
    const char *colunas[] = {"ZUZAZ PAGTO", "CONT. IND", "DEDUÇÕES"};
    for (int c = 0; c < 3; ++c)
        band->addLabel(QStringLiteral("RLLabel4%1").arg(c + 1), {75 + c * 31.0, y0 + 6, 30, 4}, QString::fromUtf8(colunas[c]),
                       Qt::AlignRight | Qt::AlignVCenter)->setBold(true);
    for (int l = 0; l < Linhas; ++l) {
        const double y = y0 + 11 + l * 4.5;
        band->addLabel(QStringLiteral("Gps_L%1").arg(l), {24, y, 50, 4.5}, QString::fromUtf8(LinhasGps[l].titulo))
            ->setBold(l >= 7);
        for (int c = 0; c < 3; ++c)
            band->addLabel(QStringLiteral("Gps_%1_%2").arg(l).arg(c), {75 + c * 31.0, y, 30, 4.5}, QString(),
                           Qt::AlignRight | Qt::AlignVCenter)->setBold(l >= 7);
    }
}

void PreencheQuadroGps(Band *band, const TotaisGps &totais, const TaxasEmpresa *taxas)
{
    for (int l = 0; l < Linhas; ++l) {
        const LinhaGps &g = LinhasGps[l];
        Currency TotaisGps::*colunas[] = {g.folha, g.individual, g.deducao};
        for (int k = 0; k < 3; ++k)
            elemento<Label>(band, QStringLiteral("Gps_%1_%2").arg(l).arg(k))
                ->setCaption(colunas[k] ? (totais.*colunas[k]).toBrazilian(2) : QString());
    }
    if (!taxas)
        return;
    const std::pair<int, QString> comTaxa[] = {
        {0, taxas->incEmpresa.toBrazilian(2) + QStringLiteral(" % INSS Patronal")},
        {2, taxas->terceiros.toBrazilian(2) + QStringLiteral(" % Terceiros")},
        {3, taxas->ratAjustado.toBrazilian(2) + QStringLiteral(" % RAT Ajustado")},
        {4, QStringLiteral("RAT Agentes Novicos")},
    };
    for (const auto &[l, t] : comTaxa)
        elemento<Label>(band, QStringLiteral("Gps_L%1").arg(l))->setCaption(t);
}

} // namespace zuzaz
