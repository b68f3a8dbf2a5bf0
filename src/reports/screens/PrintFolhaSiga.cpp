#include "PrintFolhaSiga.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "reports/DMRelatorios.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

QString texto(ReportSource *s, const char *campo)
{
    return s->value(QString::fromLatin1(campo)).toString().trimmed();
}

// Columns: caption, left, width (mm of the landscape page's 282).
struct Coluna {
    const char *titulo;
    double esq, larg;
    Alinha alinha;
};
const Coluna Colunas[] = {
    {"CÓDIGO", 0, 14, Esq},      {"NOME", 15, 68, Esq},         {"ADMISSÃO", 84, 17, Esq},
    {"CARGO", 102, 62, Esq},     {"SETOR (Locação)", 165, 62, Esq}, {"BRUTO", 228, 18, Dir},
    {"DESCTO", 246, 18, Dir},    {"LIQUIDO", 264, 18, Dir},
};

} // namespace

TFR_PrintFLSIGA::TFR_PrintFLSIGA(TDMRelat &relat, TDMDados &dados, QObject *owner)
    : QObject(owner), m_relat(relat), m_dados(dados)
{
    setObjectName(QStringLiteral("FR_PrintFLSIGA"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QString::fromUtf8("ZUZAZ DE PAGAMENTO SINTÉTICA ALFABÉTICA"));
    PageSetup pagina = PageSetup::a4(poLandscape);
    pagina.leftMargin = 5;
    RLReport1->setPageSetup(pagina);
    RLReport1->setDataSource(relat.CDS_Zuzaz);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 7));
    ReportSource *fol = RLReport1->source(relat.CDS_Zuzaz);

    StandardHeaderOptions op;
    op.title = RLReport1->title();
    op.company = RLReport1->source(dados.CDS_Empresa);
    op.lastPageNumber = true;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    RLLabel2 = cab.reference1;
    RLLabel2->setObjectName(QStringLiteral("RLLabel2"));
    for (const Coluna &c : Colunas)
        cab.addCaption(QStringLiteral("Col_") + QString::fromUtf8(c.titulo), c.esq, c.larg, QString::fromUtf8(c.titulo),
                       c.alinha == Dir ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);

    Secretaria = RLReport1->addGroup(QStringLiteral("CODSEC"), QStringLiteral("RLGroup1"));
    Band *cabSec = Secretaria->addBand(btHeader, 6.5, QStringLiteral("RLBand2"));
    poe(cabSec, fol, {texto("RLLabel10", {0, 1, 282, 5}, "", Esq, 9, true)});
    elemento<Label>(cabSec, QStringLiteral("RLLabel10"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
        const QString sec = texto(fol, "CODSEC");
        t = sec + QStringLiteral(" - ") + m_secretarias.value(sec);
    });

    Setor = Secretaria->addGroup(QStringLiteral("CODSET"), QStringLiteral("RLGroup2"));
    Band *det = Setor->addBand(btDetail, 4, QStringLiteral("RLBand3"));
    poe(det, fol, {
        mascara(campo("RLDBText1", {0, 0, 14, 4}, "MATFUN"), "00000"),
        campo("RLDBText2", {15, 0, 68, 4}, "NOME"),
        campo("RLDBText3", {84, 0, 17, 4}, "ADMISSAO"),
        campo("RLDBText4", {102, 0, 62, 4}, "FUNCAO"),
        campo("RLDBText5", {165, 0, 62, 4}, "CODSET"),
        mascara(campo("RLDBText6", {228, 0, 18, 4}, "BRUTO", Dir), "#,##0.00"),
        mascara(campo("RLDBText7", {246, 0, 18, 4}, "DESCTO", Dir), "#,##0.00"),
        mascara(campo("RLDBText8", {264, 0, 18, 4}, "LIQUIDO", Dir), "#,##0.00"),
    });
    elemento<DBText>(det, QStringLiteral("RLDBText4"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
        t = m_cargos.value(texto(fol, "FUNCAO")).nome.left(40);
    });
    elemento<DBText>(det, QStringLiteral("RLDBText5"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
        t = m_setores.value(texto(fol, "CODSET")).left(40);
    });

    auto totais = [&](Container *grupo, const char *banda, const char *rotulo, const char *prefixo) {
        Band *b = grupo->addBand(btSummary, 6, QString::fromLatin1(banda));
        const QString p = QString::fromLatin1(prefixo);
        b->addHLine(p + QStringLiteral("Linha"), 228, 0.5, 54);
        b->addLabel(p + QStringLiteral("Rotulo"), {102, 1, 120, 4.5}, QString::fromUtf8(rotulo))->setBold(true);
        b->addDBResult(p + QStringLiteral("Bruto"), {222, 1, 24, 4.5}, fol, QStringLiteral("BRUTO"))->setBold(true);
        b->addDBResult(p + QStringLiteral("Descto"), {246, 1, 18, 4.5}, fol, QStringLiteral("DESCTO"))->setBold(true);
        b->addDBResult(p + QStringLiteral("Liquido"), {264, 1, 18, 4.5}, fol, QStringLiteral("LIQUIDO"))->setBold(true);
    };
    totais(Setor, "RLBand4", " TOTAIS DESTE SETOR", "Setor");
    totais(Secretaria, "RLBand5", " TOTAIS DESTA SECRETARIA", "Secretaria");

    RLReport1->setBeforePrint([this](Report *, bool &) { carregaConsultas(); });
}

void TFR_PrintFLSIGA::carregaConsultas()
{
    db::Connection &c = m_dados.TOLV.connection();
    const Sessao &s = sessao();
    m_cargos = CargosDaTabela(c, s.CodEmpresa, s.NumTabSalarios);
    m_setores = NomesDosSetores(c, s.CodEmpresa);
    m_secretarias = NomesDasSecretarias(c, s.CodEmpresa);
    ClientDataSet &fol = *m_relat.CDS_Zuzaz;
    if (fol.active() && !fol.isEmpty()) {
        // the month and batch of the first row the sheet prints
        const auto volta = fol.bookmark();
        fol.first();
        RLLabel2->setCaption(ReferenciaFolhaSiga(fol.fieldByName(QStringLiteral("MESANO")).asString(),
                                                 fol.fieldByName(QStringLiteral("LOTE")).asInteger()));
        fol.gotoBookmark(volta);
    }
}

} // namespace zuzaz
