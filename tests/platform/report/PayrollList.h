#pragma once

// The payroll list used by several report tests: employees in sectors, each
// with gross pay and deductions, grouped by sector with totals per sector and
// for the report, under the standard page header.

#include "TableSource.h"

#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

#include <QDateTime>
#include <map>

namespace zuzaz::test {

// Rows per sector, in sector order: one lone employee, big and small sectors.
inline const std::vector<int> SectorSizes = {1, 40, 3, 77, 12, 60, 2, 55};

struct PayrollData {
    TableSource table{QStringLiteral("CDS_Zuzaz"),
                      {QStringLiteral("MATFUN"), QStringLiteral("NOME"), QStringLiteral("SETOR"),
                       QStringLiteral("NOMESETOR"), QStringLiteral("BRUTO"), QStringLiteral("DESCTO")}};
    std::vector<QString> sectors;              // in order
    std::map<QString, Currency> gross, deductions;
    std::map<QString, int> heads;
    Currency totalGross, totalDeductions;
    int rows = 0;

    explicit PayrollData(const std::vector<int> &sizes = SectorSizes)
    {
        int matfun = 0;
        for (size_t s = 0; s < sizes.size(); ++s) {
            const QString setor = QStringLiteral("%1").arg(s + 1, 3, 10, QLatin1Char('0'));
            sectors.push_back(setor);
            for (int i = 0; i < sizes[s]; ++i) {
                ++matfun;
                // Cents that a binary floating sum would not keep: 0,10 0,20 0,30 ...
                const Currency bruto = Currency::fromRaw(10000000 + std::int64_t(matfun) * 133700 + (matfun % 10) * 1000);
                const Currency descto = Currency::fromRaw(std::int64_t(matfun % 7) * 3300 + 1000);
                table.addRow({matfun, QStringLiteral("FUNCIONÁRIO %1").arg(matfun, 3, 10, QLatin1Char('0')), setor,
                              QStringLiteral("SETOR %1").arg(setor), QVariant::fromValue(bruto),
                              QVariant::fromValue(descto)});
                gross[setor] += bruto;
                deductions[setor] += descto;
                heads[setor] += 1;
                totalGross += bruto;
                totalDeductions += descto;
            }
        }
        rows = matfun;
    }
};

// The report over that data: page header with "Pag....: n" and "/ last",
// group per SETOR (header, summary with sums, net formula and head count),
// detail line, report summary and a page footer "Página n/last".
struct PayrollReport {
    report::Report report;
    report::StandardPageHeader header;
    report::Group *group = nullptr;
    report::Band *detail = nullptr;
    report::Band *groupFooter = nullptr;
    report::Band *summary = nullptr;
    report::Band *footer = nullptr;

    explicit PayrollReport(PayrollData &data)
    {
        using namespace report;
        report.setObjectName(QStringLiteral("RLReport1"));
        report.setTitle(QStringLiteral("Folha de Teste"));
        report.setDataSource(&data.table);
        report.setPrintMoment(QDateTime(QDate(2026, 3, 31), QTime(14, 5, 9)));
        ReportSource *src = &data.table;

        StandardHeaderOptions options;
        options.title = QStringLiteral("RELAÇÃO DE TESTE POR SETOR");
        options.lastPageNumber = true;
        header = addStandardPageHeader(report, options);
        header.reference1->setCaption(QStringLiteral(" Ref. ao Mês..: Março/2026"));
        header.addCaption(QStringLiteral("CapMatr"), 0, 15, QStringLiteral("MATR."));
        header.addCaption(QStringLiteral("CapNome"), 17, 80, QStringLiteral("NOME"));
        header.addCaption(QStringLiteral("CapBruto"), 100, 30, QStringLiteral("BRUTO"), Qt::AlignRight | Qt::AlignVCenter);
        header.addCaption(QStringLiteral("CapDescto"), 132, 28, QStringLiteral("DESCONTO"), Qt::AlignRight | Qt::AlignVCenter);
        header.addCaption(QStringLiteral("CapLiq"), 162, 28, QStringLiteral("LÍQUIDO"), Qt::AlignRight | Qt::AlignVCenter);

        group = report.addGroup(QStringLiteral("SETOR"), QStringLiteral("RLGroup1"));
        Band *gh = group->addBand(btHeader, 6, QStringLiteral("RLBand2"));
        gh->setColor(QColor(230, 230, 230));
        gh->addDBText(QStringLiteral("GrpSetor"), {0, 0.5, 15, 5}, src, QStringLiteral("SETOR"))->setBold(true);
        gh->addDBText(QStringLiteral("GrpNomeSetor"), {17, 0.5, 100, 5}, src, QStringLiteral("NOMESETOR"))->setBold(true);

        detail = group->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
        detail->setFont(QStringLiteral("Arial"), 8);
        detail->addDBText(QStringLiteral("DetMatfun"), {0, 0, 15, 4.5}, src, QStringLiteral("MATFUN"));
        detail->addDBText(QStringLiteral("DetNome"), {17, 0, 80, 4.5}, src, QStringLiteral("NOME"));
        detail->addDBText(QStringLiteral("DetBruto"), {100, 0, 30, 4.5}, src, QStringLiteral("BRUTO"), Qt::AlignRight | Qt::AlignVCenter);
        detail->addDBText(QStringLiteral("DetDescto"), {132, 0, 28, 4.5}, src, QStringLiteral("DESCTO"), Qt::AlignRight | Qt::AlignVCenter);

        groupFooter = group->addBand(btSummary, 7, QStringLiteral("RLBand4"));
        groupFooter->setFont(QStringLiteral("Arial"), 8, true);
        groupFooter->addHLine(QStringLiteral("LinhaSetor"), 100, 0.3, 90);
        groupFooter->addDBText(QStringLiteral("FimNomeSetor"), {0, 1, 60, 4.5}, src, QStringLiteral("NOMESETOR"));
        groupFooter->addDBResult(QStringLiteral("QtdSetor"), {62, 1, 36, 4.5}, src, QString(), riCount)
            ->setText(QStringLiteral("Func.: "));
        groupFooter->addDBResult(QStringLiteral("TotBrutoSetor"), {100, 1, 30, 4.5}, src, QStringLiteral("BRUTO"));
        groupFooter->addDBResult(QStringLiteral("TotDesctoSetor"), {132, 1, 28, 4.5}, src, QStringLiteral("DESCTO"));
        groupFooter->addDBResult(QStringLiteral("TotLiqSetor"), {162, 1, 28, 4.5}, src, QString())
            ->setDataFormula(QStringLiteral("SUM(BRUTO)-SUM(DESCTO)"));

        summary = report.addBand(btSummary, 8, QStringLiteral("RLBand5"));
        summary->setFont(QStringLiteral("Arial"), 9, true);
        summary->setBorders(bsTop | bsBottom, 0.4);
        summary->addLabel(QStringLiteral("LblTotal"), {0, 1.5, 40, 5}, QStringLiteral("TOTAL GERAL"));
        summary->addDBResult(QStringLiteral("QtdGeral"), {62, 1.5, 36, 5}, src, QString(), riCount)
            ->setText(QStringLiteral("Func.: "));
        summary->addDBResult(QStringLiteral("TotBrutoGeral"), {100, 1.5, 30, 5}, src, QStringLiteral("BRUTO"));
        summary->addDBResult(QStringLiteral("TotDesctoGeral"), {132, 1.5, 28, 5}, src, QStringLiteral("DESCTO"));
        summary->addDBResult(QStringLiteral("TotLiqGeral"), {162, 1.5, 28, 5}, src, QString())
            ->setDataFormula(QStringLiteral("SUM(BRUTO)-SUM(DESCTO)"));

        footer = report.addBand(btFooter, 6, QStringLiteral("RLBand6"));
        footer->setFont(QStringLiteral("Arial"), 7);
        footer->setBorders(bsTop);
        footer->addSystemInfo(QStringLiteral("Rodape"), {150, 1, 40, 4}, itPagePreview, QStringLiteral("Página "),
                              Qt::AlignRight | Qt::AlignVCenter);
    }
};

// Texts of one element, in print order.
inline QStringList textsOf(const report::PreparedReport &r, const QString &element)
{
    QStringList out;
    for (const report::TextEntry &e : r.textModel())
        if (e.element == element)
            out << e.text;
    return out;
}

inline QList<report::TextEntry> entriesOf(const report::PreparedReport &r, const QString &element)
{
    QList<report::TextEntry> out;
    for (const report::TextEntry &e : r.textModel())
        if (e.element == element)
            out << e;
    return out;
}

} // namespace zuzaz::test
