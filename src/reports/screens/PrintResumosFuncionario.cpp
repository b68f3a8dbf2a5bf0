/*
 * Builds two one-line-per-employee payroll reports, a monthly provision list and a wider landscape
 * list of calculation bases. All layout happens in the constructors: each creates its report, adds
 * the standard page header, then hands both to a shared helper. That helper turns a list of
 * caption and field pairs into header captions, detail fields and column sums. The label kept from
 * the header is stored in a public member, so the caller can reach it after construction.
 */
#include "PrintResumosFuncionario.h"

#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSource.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const char *const Valor = "#,##0.00";

struct Coluna {
    // `legenda` is decoded as UTF-8 and `campo` names a dataset field, used for both the line and
    // its sum. Both pointers are only borrowed.
    const char *legenda, *campo;
};

// A list of one line per employee: code, name and amount columns of equal width from
// `inicio` to `fim`, with their sums in "TOTAIS".
void lista(Report *r, ReportSource *src, StandardPageHeader &cab, double nome, double inicio, double fim,
           std::initializer_list<Coluna> colunas, double fonte)
{
    // The amount columns share the space evenly: four columns from 96 to 190 are 23.5 wide each,
    // eleven from 67 to 277 about 19.1.
    const double largura = (fim - inicio) / double(colunas.size());
    // With more than four columns the name column is narrower, so the short captions are used.
    cab.addCaption(QStringLiteral("RLLabel1"), 0, 13, QString::fromUtf8(colunas.size() > 4 ? "COD" : "CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel2"), 14, nome,
                   QString::fromUtf8(colunas.size() > 4 ? "NOME" : "NOME DO FUNCIONÁRIO"));
    Band *detalhe = r->addBand(btDetail, 4, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), fonte);
    poe(detalhe, src, {campo("RLDBText1", {0, 0, 13, 4}, "MATFUN"), campo("RLDBText2", {14, 0, nome, 4}, "NOME")});
    Band *totais = r->addBand(btSummary, 7, QStringLiteral("RLBand4"));
    totais->setFont(QStringLiteral("Arial"), fonte, true);
    poe(totais, src, {linha("RLDraw1", 0, 0.5, fim), texto("RLLabel20", {14, 1.5, nome, 4.5}, "TOTAIS")});
    int i = 0;
    for (const Coluna &c : colunas) {
        // Computed before `i` advances, so the first column starts exactly at `inicio`. With a
        // width of 23.5 the second starts at 119.5; its box is 0.5 narrower, which leaves a gap
        // before the third.
        const double x = inicio + i * largura;
        ++i;
        cab.addCaption(QStringLiteral("RLLabel%1").arg(i + 2), x, largura - 0.5, QString::fromUtf8(c.legenda),
                       Qt::AlignRight | Qt::AlignVCenter);
        // Inside the loop this local hides the `texto` helper. Numbering continues after the two
        // fixed columns: the first amount is RLDBText3 under RLLabel3, but its sum is RLDBResult1.
        const QByteArray texto = "RLDBText" + QByteArray::number(i + 2);
        const QByteArray resultado = "RLDBResult" + QByteArray::number(i);
        poe(detalhe, src, {mascara(campo(texto.constData(), {x, 0, largura - 0.5, 4}, c.campo, Dir), Valor)});
        poe(totais, src, {mascara(soma(resultado.constData(), {x, 1.5, largura - 0.5, 4.5}, c.campo), Valor)});
    }
}

} // namespace

TFR_PrintProvFerDec::TFR_PrintProvFerDec(ClientDataSet *funcionarios, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintProvFerDec"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QString::fromUtf8("Provisão"));
    RLReport1->setDataSource(funcionarios);
    StandardHeaderOptions opcoes;
    opcoes.title = QString::fromUtf8("Provisão");
    // `empresa` may be null, in which case the header gets no company source; `funcionarios` is
    // used without a check.
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    opcoes.referenceLines = 0;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    Titulo = cab.title;
    Titulo->setObjectName(QStringLiteral("Titulo"));
    lista(RLReport1, RLReport1->source(funcionarios), cab, 80, 96, 190,
          {{"BASE CALC", "BASFGTS"}, {"FÉRIAS", "PROV_FER"}, {"DÉCIMO", "PROV_DEC"}, {"MULTA FGTS", "MULTA_FGTS"}}, 8);
}

TFR_PrintRelBases::TFR_PrintRelBases(ClientDataSet *funcionarios, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintRelBases"));
    const QString titulo = QString::fromUtf8("ANALITICO BASES DE CALCULOS (ENCARGOS/PROVISÕES)");
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(titulo);
    RLReport1->setDataSource(funcionarios);
    // The landscape page gives room for the amount columns, which run to 277 instead of 190.
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel16 = cab.reference1;
    RLLabel16->setObjectName(QStringLiteral("RLLabel16"));
    lista(RLReport1, RLReport1->source(funcionarios), cab, 52, 67, 277,
          {{"VL BRUTO", "BRUTO"}, {"B INSS PAT", "BASEMP"}, {"B INSS EMP", "BASINSS"}, {"B FGTS", "BASFGTS"},
           {"B IRRF", "BASIRRF"}, {"INSS", "INSS"}, {"IRRF", "IRRF"}, {"B FÉRIAS", "BASFER"}, {"B DÉCIMO", "BASDEC"},
           {"S FAMILIA", "SALFAM"}, {"S. MATE", "SALMAT"}},
          7);
}

} // namespace zuzaz
