#include "PrintResGer.h"
#include "QuadroGps.h"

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
// The older summary's bases table, without the INSS on the 13th.
const Coluna ColunasBasesAntigas[] = {{"Nr FUNC", 62, 18},   {"REM SEM DEC", 80, 25}, {"REM DÉCIMO", 105, 22},
                                      {"S. MATERN", 127, 20}, {"S. FÁMILIA", 147, 20}, {"INSS DESC.", 167, 21}};
const Coluna ColunasGps[] = {{"SEGURADOS", 0, 27},    {"EMPRESA", 27, 27},       {"RAT", 54, 27},
                             {"RAT AJUST", 81, 27},   {"RET S FAMILIA", 108, 27}, {"RET S MATERN", 135, 27},
                             {"A RECOLHER", 162, 28}};

QString v(const Currency &c)
{
    return c.toBrazilian(2);
}

} // namespace

TFR_PrintResGer::TFR_PrintResGer(Modelo modelo, TDMDados &dados, QObject *owner)
    : QObject(owner), m_modelo(modelo), m_dados(dados)
{
    const bool antigo = modelo == Modelo::Antigo;
    setObjectName(antigo ? QStringLiteral("FR_PrinsResGer") : QStringLiteral("FR_PrintResGer"));
    ResRde_CDS = new ClientDataSet(QStringLiteral("ResRde_CDS"), this);
    ResRde_CDS->setConnection(&dados.TOLV.connection());
    // the payroll's kind first, then the terminations; items by code and launch kind
    ResRde_CDS->setCommandText(relat::sqlResGer()
                               + (antigo ? QStringLiteral(" order by 11 desc, 1, 7") : QStringLiteral(" order by 11 desc, 1, 8")));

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

    // The item columns: the older summary adds the INSS incidence and the employees of the line.
    struct ColunaItem {
        const char *titulo, *campo, *nome;
        double esq, larg;
        Alinha alinha;
        bool noAntigo, noGeral;
    };
    const ColunaItem colunas[] = {
        {"CÓD", "CODRDE", "RLDBText2", 0, 10, Esq, true, true},
        {"DESCRIÇÃO", "DESCRICAO", "RLDBText3", 10, antigo ? 84.0 : 98.0, Esq, true, true},
        {"INSS", "INCINSS", "RLDBText9", 94, 9, Centro, true, false},
        {"FGTS", "INCFGTS", "RLDBText4", antigo ? 103.0 : 108.0, antigo ? 9.0 : 10.0, Centro, true, true},
        {"IRRF", "INCIRRF", "RLDBText5", antigo ? 112.0 : 118.0, antigo ? 9.0 : 10.0, Centro, true, true},
        {"PIS", "INC_PIS", "RLDBText6", antigo ? 121.0 : 128.0, antigo ? 9.0 : 10.0, Centro, true, true},
        {"NR FUNC", "CODRDE", "RLDBText10", 130, 12, Dir, true, false},
        {"REMUNERA.", "REM", "RLDBText7", antigo ? 142.0 : 138.0, antigo ? 24.0 : 26.0, Dir, true, true},
        {"DESCONTOS", "DESCTO", "RLDBText8", antigo ? 166.0 : 164.0, antigo ? 24.0 : 26.0, Dir, true, true},
    };
    RLGroup1 = RLReport1->addGroup(QStringLiteral("TIPO"), QStringLiteral("RLGroup1"));
    Band *cabGrupo = RLGroup1->addBand(btHeader, 6, QStringLiteral("RLBand2"));
    poe(cabGrupo, src, {campo("RLDBText1", {0, 1, 80, 5}, "TIPO", Esq, 9, true)});
    Band *det = RLGroup1->addBand(btDetail, 4.2, QStringLiteral("RLBand3"));
    int n = 1;
    for (const ColunaItem &c : colunas) {
        if (!(antigo ? c.noAntigo : c.noGeral))
            continue;
        const Qt::Alignment a = c.alinha == Dir      ? Qt::AlignRight | Qt::AlignVCenter
                                : c.alinha == Centro ? Qt::AlignCenter
                                                     : Qt::AlignLeft | Qt::AlignVCenter;
        cab.addCaption(QStringLiteral("RLLabel%1").arg(n++), c.esq, c.larg, QString::fromUtf8(c.titulo), a);
        DBText *t = det->addDBText(QString::fromLatin1(c.nome), {c.esq, 0, c.larg, 4.2}, src,
                                   QString::fromLatin1(c.campo), a);
        if (c.alinha == Dir && QByteArray(c.campo) != "CODRDE")
            t->setDisplayMask(QStringLiteral("#,##0.00"));
    }
    // the launch kind tells apart the lines of one code (salary, vacation, previous month);
    // the older summary names it on every line
    elemento<DBText>(det, QStringLiteral("RLDBText3"))->setBeforePrint([src, antigo](Element *, QString &t, bool &) {
        if (antigo || src->value(QStringLiteral("TIPORDE")).toLongLong() > 0)
            t = t.trimmed() + QStringLiteral(" (") + src->value(QStringLiteral("RDETIPO")).toString().trimmed()
                + QLatin1Char(')');
    });
    for (const char *nome : {"RLDBText7", "RLDBText8"})
        elemento<DBText>(det, QString::fromLatin1(nome))->setBeforePrint([](Element *, QString &t, bool &p) {
            p = t != QStringLiteral("0,00");
        });
    if (DBText *qtd = elemento<DBText>(det, QStringLiteral("RLDBText10")))
        qtd->setBeforePrint([this, src](Element *, QString &t, bool &) {
            const qint64 q = m_antigo.funcionarios.value(ChaveLinhaResumo(
                src->value(QStringLiteral("TIPO")).toString(), src->value(QStringLiteral("TIPORDE")).toLongLong(),
                src->value(QStringLiteral("CODRDE")).toString()));
            t = QStringLiteral("%1").arg(q, 4, 10, QLatin1Char('0'));
        });

    const double esqValores = antigo ? 142.0 : 138.0, largValor = antigo ? 24.0 : 26.0;
    Band *somaGrupo = RLGroup1->addBand(btSummary, 7, QStringLiteral("RLBand4"));
    somaGrupo->addHLine(QStringLiteral("RLDraw1"), esqValores, 0.5, 2 * largValor);
    somaGrupo->addLabel(QStringLiteral("RLLabel8"), {40, 1, esqValores - 42, 5}, QStringLiteral("TOTAIS DESTE TIPO"),
                        Qt::AlignRight | Qt::AlignVCenter)->setBold(true);
    somaGrupo->addDBResult(QStringLiteral("RLDBResult1"), {esqValores, 1, largValor, 5}, src, QStringLiteral("REM"))
        ->setBold(true);
    somaGrupo->addDBResult(QStringLiteral("RLDBResult2"), {esqValores + largValor, 1, largValor, 5}, src,
                           QStringLiteral("DESCTO"))->setBold(true);

    Band *total = RLReport1->addBand(btSummary, antigo ? 13.0 : 8.0, QStringLiteral("RLBand5"));
    total->setFont(QStringLiteral("Arial"), 9, true);
    total->addHLine(QStringLiteral("RLDraw2"), 0, 0.5, 190);
    total->addLabel(QStringLiteral("RLLabel9"), {40, 1.5, esqValores - 42, 5}, antigo ? QStringLiteral("TOTAIS")
                                                                                      : QStringLiteral("TOTAIS "),
                    Qt::AlignRight | Qt::AlignVCenter);
    total->addDBResult(QStringLiteral("RLDBResult3"), {esqValores, 1.5, largValor, 5}, src, QStringLiteral("REM"));
    total->addDBResult(QStringLiteral("RLDBResult4"), {esqValores + largValor, 1.5, largValor, 5}, src,
                       QStringLiteral("DESCTO"));
    if (antigo) {
        poe(total, src, {
            texto("RLLabel30", {40, 7, esqValores + largValor - 42, 5}, "Liquido..: ", Dir, 9, true),
            formula("RLDBResult5", {esqValores + largValor, 7, largValor, 5}, "SUM(REM)-SUM(DESCTO)", Dir, 9, true),
        });
        poeQuadrosAntigos(src);
        return;
    }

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
    m_taxas = TaxasDaEmpresa(c, empresa);
    if (m_modelo == Modelo::Antigo) {
        m_antigo = CalculaResumoGeralAntigo(c, empresa, usuario, mesAno, m_taxas, nocivos);
        preencheQuadrosAntigos();
        return;
    }
    m_resumo = CalculaResumoGeral(c, empresa, usuario, mesAno, m_taxas, nocivos);
    preencheQuadros();
}

// The older summary's tables: its bases, the GPS table, the terminations' FGTS, the taxes
// and the provisions.
void TFR_PrintResGer::poeQuadrosAntigos(ReportSource *src)
{
    m_bases = RLReport1->addBand(btSummary, 30, QStringLiteral("RLBand6"));
    poe(m_bases, src, {
        caixa("RLDraw3", {0, 2, 190, 27}),
        texto("RLLabel10", {2, 3, 186, 5}, "INFORMAÇÕES DAS BASES DE CALCULOS", Centro, 9, true),
        linha("RLDraw4", 0, 8.5, 190),
    });
    for (int c = 0; c < 6; ++c) {
        const Coluna &k = ColunasBasesAntigas[c];
        m_bases->addLabel(QStringLiteral("Bases_T%1").arg(c), {k.esq, 9, k.larg - 1, 4.5},
                          QString::fromUtf8(k.titulo), Qt::AlignRight | Qt::AlignVCenter)->setBold(true);
    }
    const char *linhas[] = {"ZUZAZ/FÉRIAS- SEFIP", "RESCISÕES - SEFIP", "TOTAIS"};
    for (int l = 0; l < 3; ++l) {
        const double y = 14 + l * 5;
        m_bases->addLabel(QStringLiteral("Bases_L%1").arg(l), {2, y, 60, 4.5}, QString::fromUtf8(linhas[l]))
            ->setBold(l == 2);
        for (int c = 0; c < 6; ++c) {
            const Coluna &k = ColunasBasesAntigas[c];
            m_bases->addLabel(QStringLiteral("Bases_%1_%2").arg(l).arg(c), {k.esq, y, k.larg - 1, 4.5}, QString(),
                              Qt::AlignRight | Qt::AlignVCenter)->setBold(l == 2);
        }
    }

    m_gps = RLReport1->addBand(btSummary, 55, QStringLiteral("RLBand7"));
    PoeQuadroGps(m_gps, 2);

    m_fgts = RLReport1->addBand(btSummary, 12, QStringLiteral("RLBand8"));
    poe(m_fgts, src, {
        caixa("RLDraw7", {0, 2, 190, 9}),
        texto("RLLabel12", {2, 4, 60, 4.5}, "FGTS RESCISÕES", Esq, 8, true),
        texto("RLLabel13", {62, 4, 30, 4.5}, "NA SEFIP", Dir, 8),
        texto("Fgts_S", {92, 4, 30, 4.5}, "", Dir, 8, true),
        texto("RLLabel14", {126, 4, 30, 4.5}, "GRRF", Dir, 8),
        texto("Fgts_G", {156, 4, 32, 4.5}, "", Dir, 8, true),
    });

    m_impostos = RLReport1->addBand(btSummary, 22, QStringLiteral("RLBand9"));
    poe(m_impostos, src, {
        caixa("RLDraw9", {0, 2, 190, 19}),
        texto("RLLabel15", {2, 3, 28, 4}, "IMPOSTOS  ==>", Esq, 8, true),
        texto("RLLabel16", {30, 3, 38, 4}, "P I S", Dir, 7),
        texto("RLLabel17", {70, 3, 38, 4}, "IRRF ZUZAZ/RESCISÕES", Dir, 7),
        texto("RLLabel18", {110, 3, 38, 4}, "IRRF C IND.", Dir, 7),
        texto("RLLabel19", {150, 3, 38, 4}, "ISS C IND", Dir, 7),
        texto("Imp_0", {30, 7, 38, 4.5}, "", Dir, 8, true),
        texto("Imp_1", {70, 7, 38, 4.5}, "", Dir, 8, true),
        texto("Imp_2", {110, 7, 38, 4.5}, "", Dir, 8, true),
        texto("Imp_3", {150, 7, 38, 4.5}, "", Dir, 8, true),
        linha("RLDraw10", 0, 12, 190),
        texto("RLLabel20", {2, 12.5, 28, 4}, "PROVISÕES ==>", Esq, 8, true),
        texto("RLLabel21", {30, 12.5, 38, 4}, "FÉRIAS", Dir, 7),
        texto("RLLabel22", {70, 12.5, 38, 4}, "DÉCIMO", Dir, 7),
        texto("RLLabel23", {110, 12.5, 38, 4}, "OUTROS IMPOSTOS", Dir, 7),
        texto("Prov_0", {30, 16, 38, 4.5}, "", Dir, 8, true),
        texto("Prov_1", {70, 16, 38, 4.5}, "", Dir, 8, true),
        texto("Prov_2", {110, 16, 38, 4.5}, "", Dir, 8, true),
    });
}

void TFR_PrintResGer::preencheQuadrosAntigos()
{
    const ResumoGeralAntigo &r = m_antigo;
    const LinhaBases *linhas[] = {&r.folha, &r.rescisoes, &r.totais};
    for (int l = 0; l < 3; ++l) {
        const LinhaBases &b = *linhas[l];
        const QString valores[] = {QStringLiteral("%1").arg(b.qtd, 5, 10, QLatin1Char('0')),
                                   v(b.bfgts), v(b.decimo), v(b.smat), v(b.sfam), v(b.inss)};
        for (int c = 0; c < 6; ++c)
            elemento<Label>(m_bases, QStringLiteral("Bases_%1_%2").arg(l).arg(c))->setCaption(valores[c]);
    }
    PreencheQuadroGps(m_gps, r.gps, &m_taxas);
    // the terminations' FGTS at each employee's rate, to three decimals
    elemento<Label>(m_fgts, QStringLiteral("Fgts_S"))->setCaption(r.fgtsRescSefip.toBrazilian(3));
    elemento<Label>(m_fgts, QStringLiteral("Fgts_G"))->setCaption(r.fgtsRescGrrf.toBrazilian(3));
    const Currency impostos[] = {r.pis, r.irrf, r.irrfIndividual, r.issIndividual};
    for (int i = 0; i < 4; ++i)
        elemento<Label>(m_impostos, QStringLiteral("Imp_%1").arg(i))->setCaption(v(impostos[i]));
    const Currency provisoes[] = {r.provFerias, r.provDecimo, r.outrosImpostos};
    for (int i = 0; i < 3; ++i)
        elemento<Label>(m_impostos, QStringLiteral("Prov_%1").arg(i))->setCaption(v(provisoes[i]));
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
