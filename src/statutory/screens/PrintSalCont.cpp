/*
 * Builds the statement of contribution salaries of one worker: company and worker on the title
 * band, then the months in a grid two columns wide, then the place, date and signature line. Fixed
 * captions are placed without a data source, and fields are added only for the datasets that were
 * given, so a missing company or worker leaves blanks beside its captions. Some texts are composed
 * in callbacks while printing, which read the caller's datasets at that moment; these must still
 * exist then.
 */
#include "PrintSalCont.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

#define S QStringLiteral

namespace {

const double L = 190;
// Two columns and the gap fill the width: 94 + 2 + 94 = 190.
const double Coluna = 94;  // each of the two statement columns, 2 mm apart

// Gives an empty text for a dataset that is null, closed or without rows and for a field it lacks,
// so the callbacks below can compose their line without checks of their own.
QString campoTexto(ClientDataSet *ds, const char *nome)
{
    if (!ds || !ds->active() || ds->isEmpty() || !ds->findField(QString::fromLatin1(nome)))
        return QString();
    return ds->fieldByName(QString::fromLatin1(nome)).asString().trimmed();
}

} // namespace

TFR_PrintSalCont::TFR_PrintSalCont(ClientDataSet *extrato, ClientDataSet *empresa, ClientDataSet *funcionario,
                                   QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintSalCont"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("Relação dos Salários de Contribuição"));
    RLReport1->setDataSource(extrato);
    ReportSource *src = RLReport1->source(extrato);
    ReportSource *emp = empresa ? RLReport1->source(empresa) : nullptr;
    ReportSource *fun = funcionario ? RLReport1->source(funcionario) : nullptr;

    // The company and the worker, on the first page.
    RLBand1 = RLReport1->addBand(btTitle, 58, S("RLBand1"));
    RLBand1->setFont(S("Arial"), 9);
    if (emp) {
        RLBand1->addDBImage(S("RLDBImage1"), {0, 0, 22, 18}, emp, S("LOGO"));
        poe(RLBand1, emp, {
            campo("RLDBText1", {50, 8, 140, 5}, "RSOCIAL", Esq, 0, true),
            campo("RLDBText2", {50, 13, 140, 5}, "CNPJ"),
            campo("RLDBText3", {50, 18, 140, 5}, "ENDERECO"),
        });
    }
    poe(RLBand1, nullptr, {
        texto("RLLabel1", {25, 0, 165, 7}, "RELAÇÃO DOS SALÁRIOS DE CONTRIBUIÇÃO", Centro, 12, true),
        texto("RLLabel2", {25, 8, 25, 5}, "Empresa"),
        texto("RLLabel3", {25, 13, 25, 5}, "C N P J"),
        texto("RLLabel4", {25, 18, 25, 5}, "Endereço"),
        linha("RLDraw1", 0, 25, L),
        texto("RLLabel5", {0, 28, 35, 5}, "Nome do Segurado"),
        texto("RLLabel6", {0, 34, 35, 5}, "C P F"),
        texto("RLLabel7", {100, 34, 30, 5}, "PIS / PASEP"),
        texto("RLLabel8", {0, 40, 35, 5}, "CTPS Nr Série"),
        texto("RLLabel9", {0, 46, 35, 5}, "Admissão"),
        texto("RLLabel10", {100, 46, 30, 5}, "Desligamento"),
        linha("RLDraw2", 0, 53, L),
    });
    if (fun) {
        poe(RLBand1, fun, {
            campo("RLDBText4", {35, 28, 155, 5}, "NOME", Esq, 0, true),
            campo("RLDBText5", {35, 34, 60, 5}, "CPF"),
            campo("RLDBText6", {130, 34, 60, 5}, "PIS"),
            campo("RLDBText7", {35, 40, 100, 5}, "CTPS"),
            campo("RLDBText8", {35, 46, 60, 5}, "ADMISSAO"),
            campo("RLDBText9", {130, 46, 60, 5}, "DESLIG"),
        });
        // CTPS + " - " + series + " - " + the work card's state.
        elemento<DBText>(RLBand1, S("RLDBText7"))->setBeforePrint([funcionario](Element *, QString &t, bool &) {
            t = campoTexto(funcionario, "CTPS") + S(" - ") + campoTexto(funcionario, "SERIE") + S(" - ") +
                campoTexto(funcionario, "UFCTPS");
        });
    }

    // The captions of both columns, on every page.
    RLBand2 = RLReport1->addBand(btColumnHeader, 7, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 8, true);
    // The captions are repeated for each grid column, the second set shifted by 94 + 2 = 96 mm.
    // The digit appended to the names keeps the two sets apart.
    for (int c = 0; c < 2; ++c) {
        const double x = c * (Coluna + 2);
        const QString n = QString::number(c);
        RLBand2->addLabel(S("RLLabelMes") + n, {x, 1, 18, 5}, S("MÊS/ANO"));
        RLBand2->addLabel(S("RLLabelSal") + n, {x + 18, 1, 26, 5}, S("SAL. CONT."), Qt::AlignRight | Qt::AlignVCenter);
        RLBand2->addLabel(S("RLLabelCont") + n, {x + 45, 1, 26, 5}, S("CONTRIBUIÇÃO"),
                          Qt::AlignRight | Qt::AlignVCenter);
        RLBand2->addLabel(S("RLLabelPag") + n, {x + 73, 1, 21, 5}, S("DT. PAGTO"), Qt::AlignHCenter | Qt::AlignVCenter);
    }
    RLBand2->addHLine(S("RLDraw3"), 0, 6.5, L);

    RLDetailGrid1 = RLReport1->addDetailGrid(2, 4.5, S("RLDetailGrid1"));
    // Has to equal the 2 mm added to Coluna in the captions' loop, or the second column's values
    // drift away from their captions.
    RLDetailGrid1->setColSpacing(2);
    RLDetailGrid1->setFont(S("Arial"), 8);
    // Positions are relative to one grid column and repeat the offsets of its captions; the last
    // field ends at 73 + 21 = 94, the column's width.
    poe(RLDetailGrid1, src, {
        campo("RLDBText10", {0, 0, 18, 4.5}, "anomes"),
        mascara(campo("RLDBText11", {18, 0, 26, 4.5}, "salcont", Dir), "#,##0.00"),
        mascara(campo("RLDBText12", {45, 0, 26, 4.5}, "vlcont", Dir), "#,##0.00"),
        campo("RLDBText13", {73, 0, 21, 4.5}, "dtpag", Centro),
    });
    // "YYYYMM" printed as month/year.
    elemento<DBText>(RLDetailGrid1, S("RLDBText10"))->setBeforePrint([](Element *, QString &t, bool &) {
        // "202403" becomes "03/2024". A text of any other length, an empty one included, prints as
        // it is.
        if (t.size() == 6)
            t = t.right(2) + S("/") + t.left(4);
    });

    RLBand3 = RLReport1->addBand(btSummary, 40, S("RLBand3"));
    RLBand3->setFont(S("Arial"), 9);
    poe(RLBand3, nullptr, {
        linha("RLDraw4", 0, 1, L),
        texto("RLLabel11", {0, 8, L, 5}, ""),
        linha("RLDraw5", 60, 30, 70),
        texto("RLLabel12", {60, 31, 70, 5}, "Carimbo e Assinatura", Centro),
    });
    // A local copy of the pointer, so that the callback captures the report itself and not this
    // object.
    Report *r = RLReport1;
    elemento<Label>(RLBand3, S("RLLabel11"))->setBeforePrint([empresa, r](Element *, QString &t, bool &) {
        // The report's own print moment is preferred and the clock is used only when none is set.
        const QDateTime agora = r->printMoment().isValid() ? r->printMoment() : QDateTime::currentDateTime();
        // Without a company or its city the line starts with the separator, followed by the date.
        t = campoTexto(empresa, "CIDADE") + S(" , ") + agora.date().toString(S("dd/MM/yyyy"));
    });
}

} // namespace zuzaz
