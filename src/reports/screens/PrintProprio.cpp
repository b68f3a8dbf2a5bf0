#include "PrintProprio.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const QString Fixa = QStringLiteral("Courier New");

// The standard header with the title (and a second line when asked), then the header line
// on every page and one detail line per row.
StandardPageHeader monta(QObject *dono, Report *&r, ClientDataSet *linhas, ClientDataSet *empresa, const QString &cabecalho,
             PageOrientation orientacao, double tamanho, Label **contratos = nullptr)
{
    r = new Report(dono);
    r->setObjectName(QStringLiteral("RLReport1"));
    r->setDataSource(linhas);
    r->setPageSetup(PageSetup::a4(orientacao));
    StandardHeaderOptions opcoes;
    opcoes.title = QStringLiteral(" ");
    opcoes.company = empresa ? r->source(empresa) : nullptr;
    opcoes.referenceLines = 0;
    opcoes.captionHeight = 0;
    StandardPageHeader cab = addStandardPageHeader(*r, opcoes);
    const double largura = PageSetup::a4(orientacao).printableRect().width();
    const double altura = tamanho * 0.3528 * 1.25 + 0.5;
    // The contract types (when asked) in two lines at most above the header line.
    const double topo = contratos ? 8 : 0;
    Band *titulos = r->addBand(btColumnHeader, topo + altura + 1, QStringLiteral("RLBand2"));
    titulos->setFont(Fixa, tamanho);
    if (contratos) {
        *contratos = titulos->addLabel(QStringLiteral("RLLabel2"), {0, 0.5, largura, 7}, QString());
        (*contratos)->setFont(QStringLiteral("Arial"), 7);
        (*contratos)->setWordWrap(true);
    }
    titulos->addLabel(QStringLiteral("RLLabel3"), {0, topo, largura, altura}, cabecalho);
    titulos->addHLine(QStringLiteral("RLDraw1"), 0, topo + altura + 0.5, largura);
    Band *det = r->addBand(btDetail, altura, QStringLiteral("RLBand3"));
    det->setFont(Fixa, tamanho);
    poe(det, r->source(linhas), {campo("RLDBText1", {0, 0, largura, altura}, "LINHA")});
    // The text keeps its blanks: the columns are made of them.
    elemento<DBText>(det, QStringLiteral("RLDBText1"))->setWordWrap(false);
    return cab;
}

} // namespace

void carregaLinhasProprio(ClientDataSet &linhas, const QStringList &texto)
{
    linhas.close();
    linhas.clearFieldDefs();
    linhas.addFieldDef(QStringLiteral("LINHA"), FieldType::String, 4000);
    linhas.createDataSet();
    for (qsizetype i = 1; i < texto.size(); ++i) {
        linhas.append();
        linhas.fieldByName(QStringLiteral("LINHA")).setAsString(texto[i]);
        linhas.post();
    }
    linhas.first();
}

TFR_PrintProprioVert::TFR_PrintProprioVert(ClientDataSet *linhas, ClientDataSet *empresa, const QString &cabecalho,
                                           QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintProprioVert"));
    RLLabel1 = monta(this, RLReport1, linhas, empresa, cabecalho, poPortrait, 8, &RLLabel2).title;
    RLLabel1->setObjectName(QStringLiteral("RLLabel1"));
}

TFR_PrintProprioHor::TFR_PrintProprioHor(ClientDataSet *linhas, ClientDataSet *empresa, const QString &cabecalho,
                                         double tamanhoFonte, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintProprioHor"));
    RLLabel1 = monta(this, RLReport1, linhas, empresa, cabecalho, poLandscape, tamanhoFonte > 0 ? tamanhoFonte : 8).title;
    RLLabel1->setObjectName(QStringLiteral("RLLabel1"));
}

} // namespace zuzaz
