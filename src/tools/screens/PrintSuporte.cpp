/*
 * Prints one support ticket with its follow-ups from plain values instead of a database query. The
 * constructor copies the ticket into a one-row dataset and the follow-ups into a second one,
 * rewinds both, and then builds the report over them. The ticket is the main source and the
 * follow-ups are a sub-detail under it. Elements find their values by field name, so a field
 * renamed in a dataset must be renamed in the layout lists too.
 */
#include "PrintSuporte.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

#include <QFont>

namespace zuzaz {

using namespace report;
using namespace report::forma;

#define S QStringLiteral

TFR_PrintSuporte::TFR_PrintSuporte(const ChamadoImpresso &c, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintSuporte"));

    // Both datasets are children of this object, so they live as long as the report that reads
    // them.
    Chamado_CDS = new ClientDataSet(S("Chamado_CDS"), this);
    Chamado_CDS->addFieldDef(S("ID_CHAMADO"), FieldType::Integer);
    Chamado_CDS->addFieldDef(S("DATA_INI"), FieldType::Date);
    Chamado_CDS->addFieldDef(S("HORA_INI"), FieldType::Time);
    Chamado_CDS->addFieldDef(S("ABERTO_POR"), FieldType::String, 30);
    Chamado_CDS->addFieldDef(S("ASSUNTO"), FieldType::String, 60);
    Chamado_CDS->addFieldDef(S("SITUACAO"), FieldType::String, 10);
    Chamado_CDS->addFieldDef(S("DATA_FIM"), FieldType::Date);
    // The fields must be defined before the dataset is created, and the dataset created before a
    // row can be appended.
    Chamado_CDS->createDataSet();
    Chamado_CDS->append();
    Chamado_CDS->fieldByName(S("ID_CHAMADO")).setAsInteger(c.idChamado);
    // An invalid date or time is not written, which leaves the field unset. A ticket without a
    // closing day therefore keeps DATA_FIM empty.
    if (c.dataIni.isValid())
        Chamado_CDS->fieldByName(S("DATA_INI")).setValue(c.dataIni);
    if (c.horaIni.isValid())
        Chamado_CDS->fieldByName(S("HORA_INI")).setValue(c.horaIni);
    Chamado_CDS->fieldByName(S("ABERTO_POR")).setAsString(c.abertoPor);
    Chamado_CDS->fieldByName(S("ASSUNTO")).setAsString(c.assunto);
    Chamado_CDS->fieldByName(S("SITUACAO")).setAsString(c.situacao);
    if (c.dataFim.isValid())
        Chamado_CDS->fieldByName(S("DATA_FIM")).setValue(c.dataFim);
    Chamado_CDS->post();

    Detalhes_CDS = new ClientDataSet(S("Detalhes_CDS"), this);
    Detalhes_CDS->addFieldDef(S("DATA"), FieldType::Date);
    Detalhes_CDS->addFieldDef(S("HORA"), FieldType::Time);
    Detalhes_CDS->addFieldDef(S("USUARIO"), FieldType::String, 15);
    // A memo, because a note has no fixed length, unlike the sized text fields.
    Detalhes_CDS->addFieldDef(S("DETALHE"), FieldType::Memo);
    Detalhes_CDS->createDataSet();
    // One row per follow-up, in the order of the list. With an empty list the dataset stays open
    // without rows.
    for (const DetalheImpresso &d : c.detalhes) {
        Detalhes_CDS->append();
        if (d.data.isValid())
            Detalhes_CDS->fieldByName(S("DATA")).setValue(d.data);
        if (d.hora.isValid())
            Detalhes_CDS->fieldByName(S("HORA")).setValue(d.hora);
        Detalhes_CDS->fieldByName(S("USUARIO")).setAsString(d.usuario);
        Detalhes_CDS->fieldByName(S("DETALHE")).setAsString(d.detalhe);
        Detalhes_CDS->post();
    }
    // Appending leaves the cursor on the last row, so both datasets go back to the first before
    // the report uses them.
    Detalhes_CDS->first();
    Chamado_CDS->first();

    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("DETALHES DO CHAMADO"));
    // The main source has exactly one row, so the ticket band prints once and the follow-ups are
    // left to the sub-detail.
    RLReport1->setDataSource(Chamado_CDS);
    RLReport1->setFont(QFont(S("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(Chamado_CDS);
    ReportSource *det = RLReport1->source(Detalhes_CDS);

    StandardHeaderOptions o;
    o.title = S("DETALHES DO CHAMADO");
    o.company = empresa ? RLReport1->source(empresa) : nullptr;
    o.referenceLines = 0;
    o.captionHeight = 0;
    addStandardPageHeader(*RLReport1, o);

    Band *chamado = RLReport1->addBand(btDetail, 24, S("RLBand2"));
    // The positions are left, top, width and height in mm. The labels are fixed texts, and the
    // fields are read from the ticket source passed to this call.
    poe(chamado, src, {
        texto("RLLabel1", {0, 1, 28, 5}, "CHAMADO NR", Esq, 0, true),
        campo("RLDBText1", {28, 1, 25, 5}, "ID_CHAMADO"),
        texto("RLLabel2", {60, 1, 12, 5}, "DATA", Esq, 0, true),
        campo("RLDBText2", {72, 1, 25, 5}, "DATA_INI"),
        texto("RLLabel3", {105, 1, 12, 5}, "HORA", Esq, 0, true),
        campo("RLDBText3", {117, 1, 25, 5}, "HORA_INI"),
        texto("RLLabel4", {0, 7, 28, 5}, "ABEERTO POR", Esq, 0, true),
        campo("RLDBText4", {28, 7, 70, 5}, "ABERTO_POR"),
        texto("RLLabel5", {105, 7, 20, 5}, "Situação", Esq, 0, true),
        campo("RLDBText5", {125, 7, 25, 5}, "SITUACAO"),
        texto("RLLabel6", {150, 7, 20, 5}, "Fechado em", Esq, 0, true),
        campo("RLDBText6", {170, 7, 20, 5}, "DATA_FIM"),
        texto("RLLabel7", {0, 13, 28, 5}, "ASSUNTO", Esq, 0, true),
        campo("RLDBText7", {28, 13, 162, 5}, "ASSUNTO"),
        linha("RLDraw1", 0, 20, 190),
    });

    SubDetail *acompanhamentos = RLReport1->addSubDetail(Detalhes_CDS, S("RLSubDetail1"));
    // Heading and detail line use the same columns, starting at 0, 20, 35 and 65 mm and ending at
    // 190; change them together.
    poe(acompanhamentos->addBand(btHeader, 6, S("RLBand3")), det, {
        texto("RLLabel8", {0, 0.5, 20, 5}, "DATA", Esq, 0, true),
        texto("RLLabel9", {20, 0.5, 15, 5}, "HORA", Esq, 0, true),
        texto("RLLabel10", {35, 0.5, 30, 5}, "USUÁRIO", Esq, 0, true),
        texto("RLLabel11", {65, 0.5, 125, 5}, "DETALHES", Esq, 0, true),
        linha("RLDraw2", 0, 5.8, 190),
    });
    Band *linhaDet = acompanhamentos->addBand(btDetail, 6, S("RLBand4"));
    // 6 mm is the height for a short note. The band has to grow for a long one, which works
    // together with the word wrap set on the note below.
    linhaDet->setAutoExpand(true);
    poe(linhaDet, det, {
        campo("RLDBText8", {0, 0.5, 20, 5}, "DATA"),
        campo("RLDBText9", {20, 0.5, 15, 5}, "HORA"),
        campo("RLDBText10", {35, 0.5, 30, 5}, "USUARIO"),
        campo("RLDBText11", {65, 0.5, 125, 5}, "DETALHE"),
    });
    // The note field is found again by its name, so this name must match the one in the list
    // above.
    elemento<DBText>(linhaDet, S("RLDBText11"))->setWordWrap(true);
}

} // namespace zuzaz
