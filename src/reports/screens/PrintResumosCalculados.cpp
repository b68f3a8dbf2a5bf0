/*
 * Lays out four payroll reports and supplies the data each one prints. Three of them own a dataset
 * built from field definitions, which preenche refills from rows calculated elsewhere; the fourth
 * owns a query that abre runs with new parameters. The constructors only build the layout, so
 * preenche or abre has to come before printing. They share cabecalho for the title, data source
 * and page header, and handlers that run before a cell prints turn stored codes into readable
 * text, keeping looked-up names in a cache that lives with the report.
 */
#include "PrintResumosCalculados.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSource.h"
#include "platform/report/StandardPageHeader.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

// Display mask for the money columns and their sums: thousands are grouped and two decimals are
// kept, so a zero amount prints as a zero with decimals rather than as a blank.
const char *const Valor = "#,##0.00";

// Common start of the four reports. It binds the report to its dataset, gives the same title to
// the report and the page header, and returns the header so that the caller can add captions and
// take over its reference labels. A null empresa leaves the header without a company source.
// linhasReferencia has to cover the reference labels the caller goes on to use: one for most
// callers, two for the union report.
StandardPageHeader cabecalho(Report *r, ClientDataSet *dados, ClientDataSet *empresa, const QString &titulo,
                              int linhasReferencia = 1)
{
    r->setObjectName(QStringLiteral("RLReport1"));
    r->setTitle(titulo);
    r->setDataSource(dados);
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? r->source(empresa) : nullptr;
    opcoes.referenceLines = linhasReferencia;
    return addStandardPageHeader(*r, opcoes);
}

} // namespace

// Detail rows hang on a group per LOTEREM, with two header bands above them, a summary below and a
// grand total at report level. descricaoLote is copied into a print handler, so whatever it refers
// to must stay valid for as long as the report can print. It may be empty, in which case the
// heading is composed with an empty description.
TFR_PrintDescIRLote::TFR_PrintDescIRLote(ClientDataSet *empresa, std::function<QString(qint64)> descricaoLote,
                                         QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintDescIRLote"));
    Resumo_CDS = new ClientDataSet(QStringLiteral("Resumo_CDS"), this);
    Resumo_CDS->addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    Resumo_CDS->addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
    Resumo_CDS->addFieldDef(QStringLiteral("LIQUIDO"), FieldType::Currency);
    Resumo_CDS->addFieldDef(QStringLiteral("IRRF"), FieldType::Currency);
    Resumo_CDS->addFieldDef(QStringLiteral("LOTE"), FieldType::Integer);
    Resumo_CDS->addFieldDef(QStringLiteral("NOMELOTE"), FieldType::String, 40);
    Resumo_CDS->addFieldDef(QStringLiteral("REMESSA"), FieldType::String, 15);
    Resumo_CDS->addFieldDef(QStringLiteral("LOTEREM"), FieldType::String, 20);
    Resumo_CDS->createDataSet();

    RLReport1 = new Report(this);
    StandardPageHeader cab = cabecalho(RLReport1, Resumo_CDS, empresa, QStringLiteral("IRRF RETIDO POR LOTE"));
    // The header's first reference line becomes a public member, so the caller can set its text
    // without knowing the header's structure; the caption given here stands until then.
    RLLabel22 = cab.reference1;
    RLLabel22->setObjectName(QStringLiteral("RLLabel22"));
    RLLabel22->setCaption(QStringLiteral("Empregado..:"));
    ReportSource *src = RLReport1->source(Resumo_CDS);

    // The group key is LOTEREM, while the heading shows LOTE and REMESSA. Two keys that share a
    // LOTE therefore print two headings, each with the REMESSA of its own rows.
    RLGroup1 = RLReport1->addGroup(QStringLiteral("LOTEREM"), QStringLiteral("RLGroup1"));
    Band *cabLote = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabLote->setFont(QStringLiteral("Calibri"), 10, true);
    poe(cabLote, src, {campo("RLDBText1", {0, 1.5, 190, 5}, "LOTE")});
    // the batch's heading, its description read once per batch
    auto nomes = std::make_shared<QHash<qint64, QString>>();
    // The cell is bound to LOTE only to give it a field; the handler replaces its text with the
    // full heading. The cache sits behind a shared_ptr because the lambda is const and could not
    // change a hash captured by value.
    elemento<DBText>(cabLote, QStringLiteral("RLDBText1"))
        ->setBeforePrint([src, nomes, descricaoLote](Element *, QString &text, bool &) {
            const qint64 lote = src->value(QStringLiteral("LOTE")).toLongLong();
            // An empty answer is stored too, so a batch without a description is not asked for
            // again. Nothing clears the cache: a description changed after the first print shows
            // up only in a new report object.
            if (!nomes->contains(lote))
                nomes->insert(lote, descricaoLote ? descricaoLote(lote) : QString());
            text = CabecalhoLoteIrrf(lote, nomes->value(lote), src->value(QStringLiteral("REMESSA")).toString());
        });
    Band *legendas = RLGroup1->addBand(btHeader, 5.5, QStringLiteral("RLBand3"));
    legendas->setFont(QStringLiteral("Calibri"), 9, true);
    poe(legendas, src, {texto("RLLabel2", {0, 0, 20, 4.5}, "CÓDIGO"), texto("RLLabel3", {22, 0, 100, 4.5}, "NOME "),
                        texto("RLLabel4", {122, 0, 34, 4.5}, "LÍQUIDO", Dir),
                        texto("RLLabel5", {158, 0, 32, 4.5}, "VL IRRF", Dir), linha("RLDraw1", 0, 5, 190)});
    Band *detalhe = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand4"));
    detalhe->setFont(QStringLiteral("Calibri"), 9);
    poe(detalhe, src, {campo("RLDBText2", {0, 0, 20, 4.5}, "MATFUN"), campo("RLDBText3", {22, 0, 100, 4.5}, "NOME"),
                       mascara(campo("RLDBText4", {122, 0, 34, 4.5}, "LIQUIDO", Dir), Valor),
                       mascara(campo("RLDBText5", {158, 0, 32, 4.5}, "IRRF", Dir), Valor)});
    // The sums sit at the same left edge and width as the detail columns, 122/34 and 158/32, so
    // each total lines up under its amounts. Moving a column means changing the captions, the
    // detail, this band and the grand total together.
    Band *totLote = RLGroup1->addBand(btSummary, 7, QStringLiteral("RLBand5"));
    totLote->setFont(QStringLiteral("Calibri"), 9, true);
    poe(totLote, src, {linha("RLDraw2", 100, 0.5, 90), texto("RLLabel6", {100, 1, 20, 4.5}, "TOTAL"),
                       mascara(soma("RLDBResult1", {122, 1, 34, 4.5}, "LIQUIDO"), Valor),
                       mascara(soma("RLDBResult2", {158, 1, 32, 4.5}, "IRRF"), Valor)});
    Band *totGeral = RLReport1->addBand(btSummary, 8, QStringLiteral("RLBand6"));
    totGeral->setFont(QStringLiteral("Calibri"), 10, true);
    poe(totGeral, src, {linha("RLDraw3", 0, 0.5, 190), texto("RLLabel7", {90, 1.5, 30, 5}, "TOTAL GERAL"),
                        mascara(soma("RLDBResult3", {122, 1.5, 34, 5}, "LIQUIDO"), Valor),
                        mascara(soma("RLDBResult4", {158, 1.5, 32, 5}, "IRRF"), Valor)});
}

// Discards the rows of an earlier call before loading, so repeated calls do not add up.
// Descriptions already looked up by the heading survive the reload.
void TFR_PrintDescIRLote::preenche(const std::vector<LinhaIrrfLote> &linhas)
{
    Resumo_CDS->emptyDataSet();
    for (const LinhaIrrfLote &l : linhas) {
        Resumo_CDS->append();
        Resumo_CDS->fieldByName(QStringLiteral("MATFUN")).setAsInteger(l.matfun);
        Resumo_CDS->fieldByName(QStringLiteral("NOME")).setAsString(l.nome);
        Resumo_CDS->fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(l.liquido);
        Resumo_CDS->fieldByName(QStringLiteral("IRRF")).setAsCurrency(l.irrf);
        Resumo_CDS->fieldByName(QStringLiteral("LOTE")).setAsInteger(l.lote);
        Resumo_CDS->fieldByName(QStringLiteral("REMESSA")).setAsString(l.remessa);
        Resumo_CDS->fieldByName(QStringLiteral("LOTEREM")).setAsString(l.loteRem);
        Resumo_CDS->post();
    }
    // LOTEREM comes first because the group needs its rows next to each other; otherwise one batch
    // could be split over several headings and subtotals. Within a batch the rows follow the name.
    Resumo_CDS->setIndexFieldNames(QStringLiteral("LOTEREM;NOME"));
    Resumo_CDS->first();
}

// A flat list without groups or totals. FUNCAO and STATUS are stored as codes and become words
// only at print time, so the dataset itself keeps the raw values. nomeCargo is copied into the
// handler and may be empty, which leaves the job column blank.
TFR_PrintVinc::TFR_PrintVinc(ClientDataSet *empresa, std::function<QString(const QString &)> nomeCargo,
                             QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintVinc"));
    Zuzaz = new ClientDataSet(QStringLiteral("Zuzaz"), this);
    Zuzaz->addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    Zuzaz->addFieldDef(QStringLiteral("NOME"), FieldType::String, 40);
    Zuzaz->addFieldDef(QStringLiteral("SETOR"), FieldType::String, 40);
    Zuzaz->addFieldDef(QStringLiteral("FUNCAO"), FieldType::String, 30);
    Zuzaz->addFieldDef(QStringLiteral("LIQUIDO"), FieldType::Currency);
    Zuzaz->addFieldDef(QStringLiteral("CPF"), FieldType::String, 113);
    Zuzaz->addFieldDef(QStringLiteral("STATUS"), FieldType::Integer);
    Zuzaz->createDataSet();

    RLReport1 = new Report(this);
    // The columns need the landscape width: the last one starts at 257 and is 20 wide, ending at
    // 277, where the portrait reports here stop at 190.
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    StandardPageHeader cab =
        cabecalho(RLReport1, Zuzaz, empresa, QStringLiteral("RELAÇÃO DE FUNCIONÁRIOS COM MAIS DE UM VINVLUO"));
    WMES = cab.reference1;
    WMES->setObjectName(QStringLiteral("WMES"));
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 18, QStringLiteral("MATRIC"));
    cab.addCaption(QStringLiteral("RLLabel3"), 19, 75, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel4"), 95, 50, QStringLiteral("SETOR"));
    cab.addCaption(QStringLiteral("RLLabel5"), 146, 28, QStringLiteral("CPF"));
    cab.addCaption(QStringLiteral("RLLabel6"), 175, 55, QStringLiteral("FUNÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel7"), 231, 24, QStringLiteral("LÍQUIDO"), dir);
    cab.addCaption(QStringLiteral("RLLabel8"), 257, 20, QStringLiteral("SITUAÇÃO"));
    ReportSource *src = RLReport1->source(Zuzaz);

    Band *detalhe = RLReport1->addBand(btDetail, 4.5, QStringLiteral("RLBand2"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    poe(detalhe, src, {campo("RLDBText1", {0, 0, 18, 4.5}, "MATFUN"), campo("RLDBText2", {19, 0, 75, 4.5}, "NOME"),
                       campo("RLDBText3", {95, 0, 50, 4.5}, "SETOR"), campo("RLDBText4", {146, 0, 28, 4.5}, "CPF"),
                       campo("RLDBText5", {175, 0, 55, 4.5}, "FUNCAO"),
                       mascara(campo("RLDBText6", {231, 0, 24, 4.5}, "LIQUIDO", Dir), Valor),
                       campo("RLDBText7", {257, 0, 20, 4.5}, "STATUS")});
    // Shortens only the printed text; the dataset still holds up to 40 characters of the sector's
    // name.
    elemento<DBText>(detalhe, QStringLiteral("RLDBText3"))->setBeforePrint([](Element *, QString &text, bool &) {
        text = text.left(25);
    });
    auto cargos = std::make_shared<QHash<QString, QString>>();
    elemento<DBText>(detalhe, QStringLiteral("RLDBText5"))
        ->setBeforePrint([src, cargos, nomeCargo](Element *, QString &text, bool &) {
            // Trimming makes padded and unpadded forms of a code share one cache entry and one
            // lookup.
            const QString codigo = src->value(QStringLiteral("FUNCAO")).toString().trimmed();
            // The name is trimmed before the cut, so leading blanks do not use up the 30
            // characters. It is stored already shortened, and empty results are kept as well, so
            // each code is looked up once per report object.
            if (!cargos->contains(codigo))
                cargos->insert(codigo, nomeCargo ? nomeCargo(codigo).trimmed().left(30) : QString());
            text = cargos->value(codigo);
        });
    // The text comes from the row's STATUS rather than from the incoming text, which is the plain
    // number. A value that cannot be read as a number reaches SituacaoPagamento as 0.
    elemento<DBText>(detalhe, QStringLiteral("RLDBText7"))->setBeforePrint([src](Element *, QString &text, bool &) {
        text = SituacaoPagamento(src->value(QStringLiteral("STATUS")).toInt());
    });
}

// Takes one entry per printed line and does no filtering: which employees count as having several
// links is decided before the call.
void TFR_PrintVinc::preenche(const std::vector<FolhaVinculo> &linhas)
{
    Zuzaz->emptyDataSet();
    for (const FolhaVinculo &f : linhas) {
        Zuzaz->append();
        Zuzaz->fieldByName(QStringLiteral("MATFUN")).setAsInteger(f.matfun);
        Zuzaz->fieldByName(QStringLiteral("NOME")).setAsString(f.nome);
        Zuzaz->fieldByName(QStringLiteral("SETOR")).setAsString(f.setor);
        Zuzaz->fieldByName(QStringLiteral("FUNCAO")).setAsString(f.funcao);
        Zuzaz->fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(f.liquido);
        Zuzaz->fieldByName(QStringLiteral("CPF")).setAsString(f.cpf);
        Zuzaz->fieldByName(QStringLiteral("STATUS")).setAsInteger(f.status);
        Zuzaz->post();
    }
    // Sorting by name brings one person's links together, since they carry the same NOME.
    // Different people with an identical name are also listed side by side and can be told apart
    // by MATFUN or CPF.
    Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
    Zuzaz->first();
}

// Sectors are listed inside a group per CODSEC, with a subtotal per group and a grand total.
// nomeSecretaria is kept by the print handler and called only while printing, so what it refers to
// has to outlive the last print; when it is empty, only the code and the dash appear.
TFR_PrintResEncargos::TFR_PrintResEncargos(ClientDataSet *empresa, std::function<QString(const QString &)> nomeSecretaria,
                                           QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintResEncargos"));
    Resumo_CDS = new ClientDataSet(QStringLiteral("Resumo_CDS"), this);
    Resumo_CDS->addFieldDef(QStringLiteral("CODSEC"), FieldType::String, 9);
    Resumo_CDS->addFieldDef(QStringLiteral("CODSET"), FieldType::String, 9);
    Resumo_CDS->addFieldDef(QStringLiteral("NOMESETOR"), FieldType::String, 50);
    // The five amounts share one type. Their names are repeated in the detail cells, in the totais
    // lambda and in preenche, so a new amount has to be added in each of these places.
    for (const char *c : {"INSSEMP", "TERCEIROS", "TOTINSS", "FGTS", "TOTAL"})
        Resumo_CDS->addFieldDef(QString::fromLatin1(c), FieldType::Currency);
    Resumo_CDS->createDataSet();
    RLReport1 = new Report(this);
    StandardPageHeader cab =
        cabecalho(RLReport1, Resumo_CDS, empresa, QString::fromUtf8("Relatório Sintético Ecargos Por Setor "));
    RLLabel2 = cab.reference1;
    RLLabel2->setObjectName(QStringLiteral("RLLabel2"));
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 20, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 21, 59, QStringLiteral("NOME DO SETOR"));
    cab.addCaption(QStringLiteral("RLLabel5"), 81, 21, QStringLiteral("INSS EMP"), dir);
    cab.addCaption(QStringLiteral("RLLabel6"), 103, 21, QStringLiteral("TERCEIROS"), dir);
    cab.addCaption(QStringLiteral("RLLabel7"), 125, 21, QStringLiteral("TOTAL INSS"), dir);
    cab.addCaption(QStringLiteral("RLLabel8"), 147, 21, QStringLiteral("FGTS"), dir);
    cab.addCaption(QStringLiteral("RLLabel9"), 169, 21, QStringLiteral("TOTAL"), dir);
    ReportSource *src = RLReport1->source(Resumo_CDS);
    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODSEC"), QStringLiteral("RLGroup1"));
    Band *cabSec = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabSec->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabSec, src, {campo("RLDBText1", {0, 1.5, 190, 5}, "CODSEC")});
    // the secretariat's code and name, read once per secretariat
    auto nomes = std::make_shared<QHash<QString, QString>>();
    // The whole cell text is replaced: code "001" with the name "SAUDE" prints as "001 - SAUDE".
    // The code is trimmed first, so padding neither shows up before the dash nor causes a second
    // lookup.
    elemento<DBText>(cabSec, QStringLiteral("RLDBText1"))
        ->setBeforePrint([src, nomes, nomeSecretaria](Element *, QString &text, bool &) {
            const QString codigo = src->value(QStringLiteral("CODSEC")).toString().trimmed();
            if (!nomes->contains(codigo))
                nomes->insert(codigo, nomeSecretaria ? nomeSecretaria(codigo).trimmed() : QString());
            text = codigo + QStringLiteral(" - ") + nomes->value(codigo);
        });
    Band *detalhe = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    poe(detalhe, src, {campo("RLDBText2", {0, 0, 20, 4.5}, "CODSET"), campo("RLDBText3", {21, 0, 59, 4.5}, "NOMESETOR"),
                     mascara(campo("RLDBText4", {81, 0, 21, 4.5}, "INSSEMP", Dir), Valor),
                     mascara(campo("RLDBText5", {103, 0, 21, 4.5}, "TERCEIROS", Dir), Valor),
                     mascara(campo("RLDBText6", {125, 0, 21, 4.5}, "TOTINSS", Dir), Valor),
                     mascara(campo("RLDBText7", {147, 0, 21, 4.5}, "FGTS", Dir), Valor),
                     mascara(campo("RLDBText8", {169, 0, 21, 4.5}, "TOTAL", Dir), Valor)});
    // Fills a summary band with a caption and the five sums, in the same columns as the detail. It
    // serves both the group and the report; the band passed in decides where the totals appear,
    // and n keeps the element names apart.
    auto totais = [src](Band *b, const char *rotulo, int n) {
        // Names are base plus n * 10 + i: n = 1 gives RLLabel10 and RLDBResult11 to 15, n = 2
        // gives RLLabel20 and RLDBResult21 to 25. Neither range meets the captions RLLabel3 to 9.
        auto nome = [n](const char *base, int i) { return QByteArray(base) + QByteArray::number(n * 10 + i); };
        // The byte arrays are held in locals because constData points into them; they have to live
        // until poe has returned.
        const QByteArray l = nome("RLLabel", 0);
        const QByteArray r[] = {nome("RLDBResult", 1), nome("RLDBResult", 2), nome("RLDBResult", 3),
                                nome("RLDBResult", 4), nome("RLDBResult", 5)};
        poe(b, src, {texto(l.constData(), {21, 1.2, 59, 4.5}, rotulo),
                     mascara(soma(r[0].constData(), {81, 1.2, 21, 4.5}, "INSSEMP"), Valor),
                     mascara(soma(r[1].constData(), {103, 1.2, 21, 4.5}, "TERCEIROS"), Valor),
                     mascara(soma(r[2].constData(), {125, 1.2, 21, 4.5}, "TOTINSS"), Valor),
                     mascara(soma(r[3].constData(), {147, 1.2, 21, 4.5}, "FGTS"), Valor),
                     mascara(soma(r[4].constData(), {169, 1.2, 21, 4.5}, "TOTAL"), Valor)});
    };
    Band *totSec = RLGroup1->addBand(btSummary, 7, QStringLiteral("RLBand4"));
    totSec->setFont(QStringLiteral("Arial"), 8, true);
    totSec->addHLine(QStringLiteral("RLDraw1"), 81, 0.5, 109);
    // The rule above starts at 81, the left edge of the first amount, and runs 109 to 190, so it
    // covers just the summed columns. The grand total's rule spans the full width.
    totais(totSec, "TOTAL DA SECRETARIA", 1);
    Band *totGeral = RLReport1->addBand(btSummary, 7.5, QStringLiteral("RLBand5"));
    totGeral->setFont(QStringLiteral("Arial"), 9, true);
    totGeral->addHLine(QStringLiteral("RLDraw2"), 0, 0.5, 190);
    totais(totGeral, "TOTAL  GERAL", 2);
}

// Stores the amounts as they come: TOTINSS and TOTAL are not recalculated from the other columns,
// so the rows must already be consistent for the printed totals to agree across.
void TFR_PrintResEncargos::preenche(const std::vector<LinhaResumoEncargos> &linhas)
{
    Resumo_CDS->emptyDataSet();
    for (const LinhaResumoEncargos &l : linhas) {
        Resumo_CDS->append();
        Resumo_CDS->fieldByName(QStringLiteral("CODSEC")).setAsString(l.codSec);
        Resumo_CDS->fieldByName(QStringLiteral("CODSET")).setAsString(l.codSet);
        Resumo_CDS->fieldByName(QStringLiteral("NOMESETOR")).setAsString(l.nomeSetor);
        Resumo_CDS->fieldByName(QStringLiteral("INSSEMP")).setAsCurrency(l.inssEmp);
        Resumo_CDS->fieldByName(QStringLiteral("TERCEIROS")).setAsCurrency(l.terceiros);
        Resumo_CDS->fieldByName(QStringLiteral("TOTINSS")).setAsCurrency(l.totInss);
        Resumo_CDS->fieldByName(QStringLiteral("FGTS")).setAsCurrency(l.fgts);
        Resumo_CDS->fieldByName(QStringLiteral("TOTAL")).setAsCurrency(l.total);
        Resumo_CDS->post();
    }
    // CODSEC leads the sort to keep each secretariat's sectors together for the group; CODSET then
    // orders the sectors inside it.
    Resumo_CDS->setIndexFieldNames(QStringLiteral("CODSEC;CODSET"));
    Resumo_CDS->first();
}

// Unlike the other reports it reads its rows straight from the database. The constructor sets the
// connection and the statement but does not open the query, and connection has to remain usable
// for every later call of abre.
TFR_PrintDescSind::TFR_PrintDescSind(db::Connection *connection, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintDescSind"));
    ClientDataSet1 = new ClientDataSet(QStringLiteral("ClientDataSet1"), this);
    ClientDataSet1->setConnection(connection);
    // The join matches the employee by number and company together, because the number alone need
    // not be unique across companies. Being an inner join, it drops items that have no matching
    // employee. MATFUN settles the order of employees with equal names.
    ClientDataSet1->setCommandText(QStringLiteral(
        "select r.CODRDE, r.VALOR, fu.NOME, fu.ADMISSAO, fu.CTPS, fu.SERIE, r.CODSET,"
        " substring(r.CODSET from 1 for 3) as CODSEC, r.MATFUN from RDEGERAL r"
        " inner join FUNCIONARIOS fu on (fu.CODIGO = r.MATFUN and fu.EMP = r.EMPRESA)"
        " where r.MESANO = :wmes and fu.CNPJSIND = :wcnpj and r.CODRDE = :wcod and r.EMPRESA = :wemp"
        " order by fu.NOME, r.MATFUN"));

    RLReport1 = new Report(this);
    // Two reference lines are requested because reference2 is used below for the union's details.
    StandardPageHeader cab = cabecalho(RLReport1, ClientDataSet1, empresa, QStringLiteral("DESCONTO SINDICAL"), 2);
    RLLabel1 = cab.reference1;
    RLLabel1->setObjectName(QStringLiteral("RLLabel1"));
    // under the caller's line, the union's CNPJ and name
    const QRectF ref = cab.reference2->geometry();
    CNPJ = cab.reference2;
    CNPJ->setObjectName(QStringLiteral("CNPJ"));
    CNPJ->setGeometry(QRectF(ref.topLeft(), QSizeF(30, ref.height())));
    NOME = cab.band->addLabel(QStringLiteral("NOME"),
                              QRectF(ref.left() + 31, ref.top(), std::max(20.0, ref.width() - 31), ref.height()),
                              QString());
    // Both labels take the font of the first reference line, so the two parts of the second line
    // match it and each other.
    CNPJ->setFont(RLLabel1->font());
    NOME->setFont(RLLabel1->font());
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 16, QStringLiteral("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel3"), 17, 80, QStringLiteral("NOME DO FUNCIONÁRIO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 98, 22, QStringLiteral("ADMISSÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 121, 20, QStringLiteral("CTPS"));
    cab.addCaption(QStringLiteral("RLLabel6"), 142, 14, QStringLiteral("SERIE"));
    cab.addCaption(QStringLiteral("RLLabel7"), 157, 33, QStringLiteral("VALOR"), dir);
    ReportSource *src = RLReport1->source(ClientDataSet1);

    Band *detalhe = RLReport1->addBand(btDetail, 4.5, QStringLiteral("RLBand2"));
    detalhe->setFont(QStringLiteral("Calibri"), 9);
    poe(detalhe, src, {campo("RLDBText1", {0, 0, 16, 4.5}, "MATFUN"), campo("RLDBText2", {17, 0, 80, 4.5}, "NOME"),
                       campo("RLDBText3", {98, 0, 22, 4.5}, "ADMISSAO"), campo("RLDBText4", {121, 0, 20, 4.5}, "CTPS"),
                       campo("RLDBText5", {142, 0, 14, 4.5}, "SERIE"),
                       mascara(campo("RLDBText6", {157, 0, 33, 4.5}, "VALOR", Dir), Valor)});
    // The sum shares the position and width of the VALOR column, 157 and 33. The statement selects
    // a single item code, so this total covers one kind of deduction only.
    Band *total = RLReport1->addBand(btSummary, 8, QStringLiteral("RLBand3"));
    total->setFont(QStringLiteral("Calibri"), 10, true);
    poe(total, src, {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel8", {121, 1.5, 30, 5}, "TOTAL"),
                     mascara(soma("RLDBResult1", {157, 1.5, 33, 5}, "VALOR"), Valor)});
}

// Can be called again for another union, month or item; each call replaces the result of the last.
// The values are compared for equality, so mes and cnpj must be written exactly as MESANO and
// CNPJSIND store them. The labels are not touched here and have to be set by the caller.
void TFR_PrintDescSind::abre(const QString &mes, const QString &cnpj, const QString &codRde)
{
    // The query is closed first so that open runs it again with the new parameters instead of
    // keeping the earlier rows.
    ClientDataSet1->close();
    ClientDataSet1->paramByName(QStringLiteral("wmes")).setAsString(mes);
    ClientDataSet1->paramByName(QStringLiteral("wcnpj")).setAsString(cnpj);
    ClientDataSet1->paramByName(QStringLiteral("wcod")).setAsString(codRde);
    // The company is read from the session at the time of the call, so a change of company takes
    // effect at the next abre and not in a result that is already open.
    ClientDataSet1->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    ClientDataSet1->open();
}

} // namespace zuzaz
