#include "PrintResGer.h"

#include "data/Dados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "reports/ConsultasRelatorios.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

// Columns of the bases table: caption, left, width.
struct Coluna {
    const char *titulo;
    double esq, larg;
};
const Coluna ColunasBases[] = {{"Nr FUNC", 52, 14},     {"REM SEM DEC", 66, 22}, {"REM DÉCIMO", 88, 20},
                               {"S. MATERN", 108, 20},  {"S. FÁMILIA", 128, 20}, {"INSS DESC.", 148, 21},
                               {"INSS DÉC", 169, 21}};
const char *const LinhasBases[] = {"ZUZAZ/FÉRIAS- SEFIP", "RESCISÕES - SEFIP", "RESCISÕES - GRRF", "TOTAIS"};
const Coluna ColunasGps[] = {{"SEGURADOS", 0, 27},    {"EMPRESA", 27, 27},       {"RAT", 54, 27},
                             {"RAT AJUST", 81, 27},   {"RET S FAMILIA", 108, 27}, {"RET S MATERN", 135, 27},
                             {"A RECOLHER", 162, 28}};

QString v(const Currency &c)
{
    return c.toBrazilian(2);
}

} // namespace

TFR_PrintResGer::TFR_PrintResGer(TDMDados &dados, QObject *owner)
    : QObject(owner), m_dados(dados)
{
    setObjectName(QStringLiteral("FR_PrintResGer"));
    ResRde_CDS = new ClientDataSet(QStringLiteral("ResRde_CDS"), this);
    ResRde_CDS->setConnection(&dados.TOLV.connection());
    // the payroll's kind first, then the terminations; items by code and launch kind
    ResRde_CDS->setCommandText(relat::sqlResGer() + QStringLiteral(" order by 11 desc, 1, 8"));

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("RESUMO GERAL ZUZAZ  DE PAGAMENTO "));
    RLReport1->setDataSource(ResRde_CDS);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(ResRde_CDS);

    StandardHeaderOptions op;
    op.title = QStringLiteral("RESUMO GERAL ZUZAZ  DE PAGAMENTO ");
    op.company = RLReport1->source(dados.CDS_Empresa);
    op.lastPageNumber = true;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    MesAno = cab.reference1;
    cab.addCaption(QStringLiteral("RLLabel1"), 0, 12, QString::fromUtf8("CÓD"));
    cab.addCaption(QStringLiteral("RLLabel2"), 12, 96, QString::fromUtf8("DESCRIÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel3"), 108, 10, QStringLiteral("FGTS"), Qt::AlignCenter);
    cab.addCaption(QStringLiteral("RLLabel4"), 118, 10, QStringLiteral("IRRF"), Qt::AlignCenter);
    cab.addCaption(QStringLiteral("RLLabel5"), 128, 10, QStringLiteral("PIS"), Qt::AlignCenter);
    cab.addCaption(QStringLiteral("RLLabel6"), 138, 26, QStringLiteral("REMUNERA."), Qt::AlignRight | Qt::AlignVCenter);
    cab.addCaption(QStringLiteral("RLLabel7"), 164, 26, QStringLiteral("DESCONTOS"), Qt::AlignRight | Qt::AlignVCenter);

    RLGroup1 = RLReport1->addGroup(QStringLiteral("TIPO"), QStringLiteral("RLGroup1"));
    Band *cabGrupo = RLGroup1->addBand(btHeader, 6, QStringLiteral("RLBand2"));
    poe(cabGrupo, src, {campo("RLDBText1", {0, 1, 80, 5}, "TIPO", Esq, 9, true)});

    Band *det = RLGroup1->addBand(btDetail, 4.2, QStringLiteral("RLBand3"));
    poe(det, src, {
        campo("RLDBText2", {0, 0, 12, 4.2}, "CODRDE"),
        campo("RLDBText3", {12, 0, 96, 4.2}, "DESCRICAO"),
        campo("RLDBText4", {108, 0, 10, 4.2}, "INCFGTS", Centro),
        campo("RLDBText5", {118, 0, 10, 4.2}, "INCIRRF", Centro),
        campo("RLDBText6", {128, 0, 10, 4.2}, "INC_PIS", Centro),
        mascara(campo("RLDBText7", {138, 0, 26, 4.2}, "REM", Dir), "#,##0.00"),
        mascara(campo("RLDBText8", {164, 0, 26, 4.2}, "DESCTO", Dir), "#,##0.00"),
    });
    // the launch kind tells apart the lines of one code (salary, vacation, previous month)
    elemento<DBText>(det, QStringLiteral("RLDBText3"))->setBeforePrint([src](Element *, QString &t, bool &) {
        if (src->value(QStringLiteral("TIPORDE")).toLongLong() > 0)
            t = t.trimmed() + QStringLiteral(" (") + src->value(QStringLiteral("RDETIPO")).toString().trimmed()
                + QLatin1Char(')');
    });
    for (const char *n : {"RLDBText7", "RLDBText8"})
        elemento<DBText>(det, QString::fromLatin1(n))->setBeforePrint([](Element *, QString &t, bool &p) {
            p = t != QStringLiteral("0,00");
        });

    Band *somaGrupo = RLGroup1->addBand(btSummary, 7, QStringLiteral("RLBand4"));
    poe(somaGrupo, src, {
        linha("RLDraw1", 138, 0.5, 52),
        texto("RLLabel8", {60, 1, 76, 5}, "TOTAIS DESTE TIPO", Dir, 8, true),
        soma("RLDBResult1", {138, 1, 26, 5}, "REM", Dir, 8, true),
        soma("RLDBResult2", {164, 1, 26, 5}, "DESCTO", Dir, 8, true),
    });

    Band *total = RLReport1->addBand(btSummary, 8, QStringLiteral("RLBand5"));
    poe(total, src, {
        linha("RLDraw2", 0, 0.5, 190),
        texto("RLLabel9", {60, 1.5, 76, 5}, "TOTAIS ", Dir, 9, true),
        soma("RLDBResult3", {138, 1.5, 26, 5}, "REM", Dir, 9, true),
        soma("RLDBResult4", {164, 1.5, 26, 5}, "DESCTO", Dir, 9, true),
    });

    // Bases of the month.
    m_bases = RLReport1->addBand(btSummary, 35, QStringLiteral("RLBand6"));
    poe(m_bases, src, {
        caixa("RLDraw3", {0, 0, 190, 34}),
        texto("RLLabel10", {2, 1, 186, 5}, "INFORMAÇÕES DAS BASES DE CALCULOS - FGTS", Centro, 9, true),
        linha("RLDraw4", 0, 6.5, 190),
    });
    for (int c = 0; c < 7; ++c) {
        const Coluna &k = ColunasBases[c];
        m_bases->addLabel(QStringLiteral("Bases_T%1").arg(c), {k.esq, 7, k.larg - 1, 4.5}, QString::fromUtf8(k.titulo),
                          Qt::AlignRight | Qt::AlignVCenter)->setBold(true);
    }
    for (int l = 0; l < 4; ++l) {
        const double y = 12 + l * 5;
        m_bases->addLabel(QStringLiteral("Bases_L%1").arg(l), {2, y, 50, 4.5}, QString::fromUtf8(LinhasBases[l]))
            ->setBold(l == 3);
        for (int c = 0; c < 7; ++c) {
            const Coluna &k = ColunasBases[c];
            m_bases->addLabel(QStringLiteral("Bases_%1_%2").arg(l).arg(c), {k.esq, y, k.larg - 1, 4.5}, QString(),
                              Qt::AlignRight | Qt::AlignVCenter)->setBold(l == 3);
        }
    }
    m_bases->addHLine(QStringLiteral("RLDraw5"), 0, 26.7, 190);

    // GPS.
    m_gps = RLReport1->addBand(btSummary, 17, QStringLiteral("RLBand7"));
    poe(m_gps, src, {
        caixa("RLDraw6", {0, 2, 190, 14}),
        texto("RLLabel11", {2, 2.5, 186, 4.5}, "GPS - GUIA DA PREVIDÊNCIA SOCIAL", Centro, 8, true),
    });
    for (int c = 0; c < 7; ++c) {
        const Coluna &k = ColunasGps[c];
        m_gps->addLabel(QStringLiteral("Gps_T%1").arg(c), {k.esq, 7, k.larg - 1, 4}, QString::fromUtf8(k.titulo),
                        Qt::AlignRight | Qt::AlignVCenter)->setFontSize(7);
        m_gps->addLabel(QStringLiteral("Gps_%1").arg(c), {k.esq, 11, k.larg - 1, 4.5}, QString(),
                        Qt::AlignRight | Qt::AlignVCenter)->setBold(c == 6);
    }

    // FGTS.
    m_fgts = RLReport1->addBand(btSummary, 23, QStringLiteral("RLBand8"));
    poe(m_fgts, src, {
        caixa("RLDraw7", {0, 2, 190, 20}),
        texto("RLLabel12", {2, 2.5, 186, 4.5}, "FGTS", Centro, 8, true),
        texto("RLLabel13", {2, 7, 30, 4}, "SEFIP", Esq, 8, true),
        texto("RLLabel14", {40, 7, 40, 4}, "REM SEM DEC", Dir, 7),
        texto("RLLabel15", {85, 7, 40, 4}, "REM DÉCIMO", Dir, 7),
        texto("RLLabel16", {140, 7, 48, 4}, "A RECOLHER", Dir, 7),
        texto("Fgts_S0", {40, 11, 40, 4.5}, "", Dir),
        texto("Fgts_S1", {85, 11, 40, 4.5}, "", Dir),
        texto("Fgts_S2", {140, 11, 48, 4.5}, "", Dir, 8, true),
        texto("RLLabel17", {2, 15.5, 30, 4}, "GRRF", Esq, 8, true),
        texto("Fgts_G0", {40, 15.5, 40, 4.5}, "", Dir),
        texto("Fgts_G1", {85, 15.5, 40, 4.5}, "", Dir),
        texto("Fgts_G2", {140, 15.5, 48, 4.5}, "", Dir, 8, true),
    });
    // the GRRF captions sit on its own line, beside the values
    m_fgts->setHeight(23);
}

void TFR_PrintResGer::abre(const QString &mesAno, int empresa, int usuario, const Currency &nocivos)
{
    ResRde_CDS->close();
    ResRde_CDS->paramByName(QStringLiteral("wmes")).setAsString(mesAno);
    ResRde_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    ResRde_CDS->paramByName(QStringLiteral("wusu")).setAsInteger(usuario);
    ResRde_CDS->open();
    db::Connection &c = m_dados.TOLV.connection();
    m_resumo = CalculaResumoGeral(c, empresa, usuario, mesAno, TaxasDaEmpresa(c, empresa), nocivos);
    preencheQuadros();
}

void TFR_PrintResGer::preencheQuadros()
{
    const ResumoGeralMes &r = m_resumo;
    const LinhaBases *linhas[] = {&r.folha, r.temRescisaoSefip ? &r.rescisoesSefip : nullptr,
                                  r.temRescisaoGrrf ? &r.rescisoesGrrf : nullptr, &r.totais};
    for (int l = 0; l < 4; ++l) {
        const LinhaBases *b = linhas[l];
        const QString valores[] = {b ? QString::number(b->qtd) : QString(),
                                   b ? v(b->bfgts) : QString(),
                                   b ? v(b->decimo) : QString(),
                                   b ? v(b->smat) : QString(),
                                   b ? v(b->sfam) : QString(),
                                   b ? v(b->inss) : QString(),
                                   b && l > 0 ? v(b->inssDec) : QString()};
        for (int c = 0; c < 7; ++c)
            elemento<Label>(m_bases, QStringLiteral("Bases_%1_%2").arg(l).arg(c))->setCaption(valores[c]);
    }
    const Currency gps[] = {r.gpsSeg, r.gpsEmp, r.gpsRat, r.gpsAjus, r.gpsFam, r.gpsMat, r.gpsRec};
    for (int c = 0; c < 7; ++c)
        elemento<Label>(m_gps, QStringLiteral("Gps_%1").arg(c))->setCaption(v(gps[c]));
    const std::pair<const char *, Currency> fgts[] = {{"Fgts_S0", r.bfgtsSef}, {"Fgts_S1", r.bdecSef},
                                                      {"Fgts_S2", r.fgtsFolha}, {"Fgts_G0", r.bfgtsGrf},
                                                      {"Fgts_G1", r.bdecGrf},   {"Fgts_G2", r.recGrf}};
    for (const auto &[nome, valor] : fgts)
        elemento<Label>(m_fgts, QString::fromLatin1(nome))->setCaption(v(valor));
}

} // namespace zuzaz
