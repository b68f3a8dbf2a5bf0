#pragma once

#include "Report.h"

namespace zuzaz::report {

// What the standard page header shows.
struct StandardHeaderOptions {
    QString title;                     // the report's title, in capitals
    ReportSource *company = nullptr;   // the current company (LOGO, NOME); none: no logo, empty name
    bool lastPageNumber = false;       // "/ " and the last page number after the page number
    int referenceLines = 1;            // empty labels below the title for the caller's text (0..2)
    double captionHeight = 5;          // height of the column-captions line (0: none)
};

// The column-header band that opens every page of the payroll and personnel
// reports: the company logo and name, the title, one or two reference lines the
// caller fills (" Ref. ao Mês..: " + month + "/" + year), and at the right
// "Data...: ", "Hora...: " and "Pag....: " (with "/ " + last page on the long
// sheets); below, a line and the place for the column captions.
struct StandardPageHeader {
    Band *band = nullptr;
    DBImage *logo = nullptr;
    DBText *companyName = nullptr;
    Label *title = nullptr;
    Label *reference1 = nullptr;
    Label *reference2 = nullptr;
    SystemInfo *date = nullptr;
    SystemInfo *time = nullptr;
    SystemInfo *page = nullptr;
    SystemInfo *lastPage = nullptr;
    // Top (mm, in the band) of the column captions line and its height.
    double captionsTop = 0;
    double captionsHeight = 0;

    // A caption of the detail columns, on the captions line.
    Label *addCaption(const QString &name, double left, double width, const QString &text,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
};

// Adds the standard header as a column-header band of the report (the first
// band of every page). Element names: "LogoEmpresa", "NomeEmpresa",
// "TituloRelatorio", "Referencia1", "Referencia2", "DataImpressao",
// "HoraImpressao", "PaginaAtual", "UltimaPagina"; forms keep their own
// pointers under the names their callers use (RLLabel2 = header.reference1).
StandardPageHeader addStandardPageHeader(Report &report, const StandardHeaderOptions &options,
                                         const QString &bandName = QStringLiteral("RLBand1"));

} // namespace zuzaz::report
