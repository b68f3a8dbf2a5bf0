#include "PrintFolAnalitica.h"
#include "QuadroGps.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "reports/ContraCheque.h"
#include "reports/DMRelatorios.h"
#include "reports/CalculoAberto.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

QString texto(ReportSource *s, const char *campo)
{
    return s->value(QString::fromLatin1(campo)).toString().trimmed();
}

} // namespace

TFR_PrintFolAnalitica::TFR_PrintFolAnalitica(bool porSetor, TDMRelat &relat, TDMDados &dados, const Currency &nocivos,
                                             QObject *owner)
    : TFR_PrintFolAnalitica(porSetor, &relat, dados, nocivos, owner)
{
}

TFR_PrintFolAnalitica::TFR_PrintFolAnalitica(TDMDados &dados, QObject *owner)
    : TFR_PrintFolAnalitica(false, nullptr, dados, Currency(), owner)
{
}

TFR_PrintFolAnalitica::TFR_PrintFolAnalitica(bool porSetor, TDMRelat *relat, TDMDados &dados, const Currency &nocivos,
                                             QObject *owner)
    : QObject(owner), m_porSetor(porSetor), m_conferencia(relat == nullptr), m_dados(dados), m_nocivos(nocivos)
{
    const QString titulo = porSetor ? QString::fromUtf8("ZUZAZ DE PAGAMENTO ANALÍTICA POR SETOR")
                                    : QString::fromUtf8("ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA");
    setObjectName(m_conferencia ? QStringLiteral("FR_PrintFlConf")
                  : porSetor    ? QStringLiteral("FR_PrintFolAnalSetor")
                                : QStringLiteral("FR_PrintFolAnalitica"));
    if (m_conferencia) {
        Previa = new CalculoAberto(dados.TOLV.connection(), this);
        m_folha = Previa->Folha_CDS;
        m_itens = Previa->Itens_CDS;
    } else {
        m_folha = relat->CDS_Zuzaz;
        m_itens = relat->CDS_RdeGeral;
    }
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(titulo);
    RLReport1->setDataSource(m_folha);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 7));
    ReportSource *fol = RLReport1->source(m_folha);
    ReportSource *rde = RLReport1->source(m_itens);

    StandardHeaderOptions op;
    op.title = titulo;
    op.company = RLReport1->source(dados.CDS_Empresa);
    op.lastPageNumber = true;
    op.referenceLines = m_conferencia ? 2 : 1;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    RLLabel2 = cab.reference1;
    RLLabel2->setObjectName(QStringLiteral("RLLabel2"));
    if (m_conferencia) {
        cab.reference2->setObjectName(QStringLiteral("RLLabel37"));
        cab.reference2->setCaption(QString::fromUtf8("ATENCÃO - APENAS FUNCIONÁRIOS COM CALCULOS NÃO LIBERADOS"));
        cab.reference2->setBold(true);
    }
    cab.addCaption(QStringLiteral("RLLabel30"), 0, 10, QStringLiteral("COD"));
    cab.addCaption(QStringLiteral("RLLabel31"), 10, 78, QString::fromUtf8("DESCRIÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel32"), 88, 16, QStringLiteral("PARCELA"), Qt::AlignCenter);
    cab.addCaption(QStringLiteral("RLLabel33"), 104, 18, QStringLiteral("REF."), Qt::AlignRight | Qt::AlignVCenter);
    cab.addCaption(QStringLiteral("RLLabel34"), 124, 16, QStringLiteral("TIPO"), Qt::AlignCenter);
    cab.addCaption(QStringLiteral("RLLabel35"), 140, 25, QStringLiteral("PROVENTO"), Qt::AlignRight | Qt::AlignVCenter);
    cab.addCaption(QStringLiteral("RLLabel36"), 165, 25, QStringLiteral("DESCONTO"), Qt::AlignRight | Qt::AlignVCenter);

    Container *corpo = RLReport1;
    Group *setor = nullptr;
    if (porSetor) {
        setor = RLReport1->addGroup(QStringLiteral("CODSET"), QStringLiteral("RLGroup1"));
        setor->setPageBreaking(pbAfterPrint);
        corpo = setor;
        Band *cabSetor = setor->addBand(btHeader, 6.5, QStringLiteral("RLBand2"));
        poe(cabSetor, fol, {
            campo("RLDBText1", {0, 1, 20, 5}, "CODSET", Esq, 9, true),
            campo("RLDBText2", {20, 1, 170, 5}, "NOMESETOR", Esq, 9, true),
        });
    }

    // The employee.
    Band *func = corpo->addBand(btDetail, 13, QStringLiteral("RLBand3"));
    func->setColor(QColor(235, 235, 235));
    poe(func, fol, {
        texto("RLLabel3", {0, 0.5, 110, 4}, "", Esq, 8, true),
        texto("RLLabel4", {112, 0.5, 16, 4}, "Admissão..:"),
        campo("RLDBText3", {128, 0.5, 20, 4}, "ADMISSAO"),
        texto("RLLabel5", {150, 0.5, 40, 4}, ""),
        texto("RLLabel6", {0, 4.5, 20, 4}, "Tipo Contrato"),
        campo("RLDBText4", {20, 4.5, 50, 4}, "NOMCON"),
        texto("RLLabel7", {72, 4.5, 26, 4}, "Dependentes SF/IR"),
        campo("RLDBText5", {98, 4.5, 6, 4}, "DEPSF"),
        campo("RLDBText6", {104, 4.5, 6, 4}, "DEPIR"),
        texto("RLLabel8", {112, 4.5, 16, 4}, "Salário Base"),
        mascara(campo("RLDBText7", {128, 4.5, 22, 4}, "SALMES"), "#,##0.00"),
        texto("RLLabel9", {0, 8.5, 120, 4}, ""),
        texto("RLLabel10", {122, 8.5, 68, 4}, ""),
    });
    if (m_conferencia) {
        // the signature in place of the contract line
        for (const char *n : {"RLLabel6", "RLDBText4"})
            elemento<Element>(func, QString::fromLatin1(n))->setVisible(false);
        poe(func, fol, {texto("RLLabel38", {0, 4.5, 70, 4}, "Ass ______________________________")});
    }
    elemento<Label>(func, QStringLiteral("RLLabel3"))->setBeforePrint([fol](Element *, QString &t, bool &) {
        t = QString::fromUtf8("Funcionário..: ") + texto(fol, "MATFUN") + QStringLiteral(" - ") + texto(fol, "NOME");
    });
    Label *situacao = elemento<Label>(func, QStringLiteral("RLLabel5"));
    situacao->setBeforePrint([this, fol](Element *e, QString &t, bool &) {
        bool afastado = false;
        t = SituacaoDoFuncionario(fol->value(QStringLiteral("CODAFT")).toLongLong(), m_ocorrencias, &afastado);
        e->setColor(afastado ? Qt::red : Qt::black);
    });
    elemento<Label>(func, QStringLiteral("RLLabel9"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
        const QString codigo = texto(fol, "FUNCAO");
        const QString nome = m_porSetor ? texto(fol, "NOMECARGO") : m_cargos.value(codigo).nome;
        t = QString::fromUtf8("Cargo........: ") + nome + (m_conferencia ? QStringLiteral(" - ") : QStringLiteral(" "))
            + codigo;
    });
    elemento<Label>(func, QStringLiteral("RLLabel10"))->setBeforePrint([this, fol](Element *, QString &t, bool &p) {
        p = !m_porSetor;
        t = QStringLiteral("Jornada Mensal ")
            + JornadaDaFolha(texto(fol, "JORNADA"), fol->value(QStringLiteral("TIPO_SALARIO")).toLongLong(),
                             m_cargos.value(texto(fol, "FUNCAO")).codSiga);
    });

    // Items, one per line.
    SubDetail *itens = corpo->addSubDetail(rde, QStringLiteral("RLSubDetail1"));
    Band *item = itens->addBand(btDetail, 3.8, QStringLiteral("RLBand4"));
    poe(item, rde, {
        campo("RLDBText10", {0, 0, 10, 3.8}, "CODRDE"),
        campo("RLDBText11", {10, 0, 78, 3.8}, "DESCRICAO"),
        campo("RLDBText12", {88, 0, 16, 3.8}, "TOTPARC", Centro),
        campo("RLDBText13", {104, 0, 18, 3.8}, "QUANT", Dir),
        campo("RLDBText14", {124, 0, 16, 3.8}, "TIPO_LANC", Centro),
        mascara(campo("RLDBText15", {140, 0, 25, 3.8}, "VALREM", Dir), "#,##0.00"),
        mascara(campo("RLDBText16", {165, 0, 25, 3.8}, "VALDES", Dir), "#,##0.00"),
    });
    elemento<DBText>(item, QStringLiteral("RLDBText11"))->setBeforePrint([rde](Element *, QString &t, bool &) {
        t = DescricaoItemContraCheque(texto(rde, "DESCRICAO"), rde->value(QStringLiteral("TIPORDE")).toLongLong(),
                                      texto(rde, "TIPO_LAN"), texto(rde, "OBSERVACAO"));
    });
    elemento<DBText>(item, QStringLiteral("RLDBText12"))->setBeforePrint([](Element *, QString &t, bool &) {
        if (t.trimmed().toLongLong() == 0)
            t.clear();
    });
    elemento<DBText>(item, QStringLiteral("RLDBText13"))->setBeforePrint([this, rde, fol](Element *, QString &t, bool &p) {
        p = rde->currencyValue(QStringLiteral("QUANT")).value_or(Currency()) != Currency();
        t = RefItemComEncargos(texto(rde, "CODRDE"), rde->currencyValue(QStringLiteral("QUANT")).value_or(Currency()),
                               fol->value(QStringLiteral("JORNADA")).toLongLong(),
                               m_recibos.value(fol->value(QStringLiteral("MATFUN")).toLongLong()), texto(fol, "MESANO"));
    });
    elemento<DBText>(item, QStringLiteral("RLDBText14"))->setBeforePrint([this, rde, fol](Element *, QString &t, bool &) {
        t = TipoItemComEncargos(texto(rde, "CODRDE"), t, m_recibos.value(fol->value(QStringLiteral("MATFUN")).toLongLong()),
                                texto(fol, "MESANO"));
    });
    for (const char *n : {"RLDBText15", "RLDBText16"})
        elemento<DBText>(item, QString::fromLatin1(n))->setBeforePrint([](Element *, QString &t, bool &p) {
            p = t != QStringLiteral("0,00");
        });

    Band *rodape = itens->addBand(btSummary, 9, QStringLiteral("RLBand5"));
    poe(rodape, rde, {
        linha("RLDraw1", 140, 0.3, 50),
        texto("RLLabel11", {100, 0.5, 38, 4}, "TOTAIS", Dir, 7, true),
        soma("RLDBResult1", {140, 0.5, 25, 4}, "VALREM", Dir, 7, true),
        soma("RLDBResult2", {165, 0.5, 25, 4}, "VALDES", Dir, 7, true),
    });
    poe(rodape, fol, {
        texto("RLLabel12", {0, 4.5, 22, 4}, "BASES->  INSS"),
        mascara(campo("RLDBText20", {22, 4.5, 22, 4}, "BASINSS"), "#,##0.00"),
        texto("RLLabel13", {48, 4.5, 10, 4}, "FGTS"),
        mascara(campo("RLDBText21", {58, 4.5, 22, 4}, "BASFGTS"), "#,##0.00"),
        texto("RLLabel14", {84, 4.5, 10, 4}, "IRRF"),
        mascara(campo("RLDBText22", {94, 4.5, 22, 4}, "BASIRRF"), "#,##0.00"),
        texto("RLLabel15", {140, 4.5, 20, 4}, "LÍQUIDO", Dir, 7, true),
        mascara(campo("RLDBText23", {165, 4.5, 25, 4}, "LIQUIDO", Dir, 7, true), "#,##0.00"),
    });

    // Totals per sector and overall.
    auto totais = [fol](Band *b, const char *titulo, const char *prefixo) {
        const QString p = QString::fromLatin1(prefixo);
        b->addHLine(p + QStringLiteral("Linha"), 0, 0.5, 190);
        b->addLabel(p + QStringLiteral("Titulo"), {0, 1, 40, 4.5}, QString::fromUtf8(titulo))->setBold(true);
        const struct {
            const char *cap;
            double x;
        } cols[] = {{"MÉDIA BRUTO", 40}, {"NR FUNC", 70}, {"BRUTO", 90}, {"DESCONTO", 125}, {"LIQUIDO", 160}};
        for (const auto &c : cols)
            b->addLabel(p + QString::fromUtf8(c.cap).left(5), {c.x, 1, 30, 3}, QString::fromUtf8(c.cap),
                        Qt::AlignRight | Qt::AlignVCenter)->setFontSize(6);
        b->addDBResult(p + QStringLiteral("Media"), {40, 4, 30, 4}, fol, QStringLiteral("BRUTO"), riAverage);
        b->addDBResult(p + QStringLiteral("Qtd"), {70, 4, 30, 4}, fol, QStringLiteral("MATFUN"), riCount);
        b->addDBResult(p + QStringLiteral("Bruto"), {90, 4, 30, 4}, fol, QStringLiteral("BRUTO"))->setBold(true);
        b->addDBResult(p + QStringLiteral("Desconto"), {125, 4, 30, 4}, fol, QStringLiteral("DESCTO"))->setBold(true);
        b->addDBResult(p + QStringLiteral("Liquido"), {160, 4, 30, 4}, fol, QStringLiteral("LIQUIDO"))->setBold(true);
    };
    if (setor)
        totais(setor->addBand(btSummary, 9, QStringLiteral("RLBand6")), "TOTAIS DO SETOR ====>", "Setor");

    if (m_conferencia) {
        RLReport1->setBeforePrint([this](Report *, bool &) { carregaConsultas(); });
        return;
    }

    // The GPS table.
    m_gps = RLReport1->addBand(btSummary, 66, QStringLiteral("RLBand7"));
    if (porSetor)
        totais(m_gps, "TOTAL GERAL  ====>", "Geral");
    const double y0 = porSetor ? 12 : 2;
    PoeQuadroGps(m_gps, y0);

    RLReport1->setBeforePrint([this](Report *, bool &) { carregaConsultas(); });
}

void TFR_PrintFolAnalitica::carregaConsultas()
{
    db::Connection &c = m_dados.TOLV.connection();
    const Sessao &s = sessao();
    ClientDataSet &fol = *m_folha;
    const QString mes = fol.active() && !fol.isEmpty() ? fol.fieldByName(QStringLiteral("MESANO")).asString()
                                                       : s.MesAno;
    m_cargos = CargosDaTabela(c, s.CodEmpresa, s.NumTabSalarios);
    m_recibos = RecibosFeriasDoMes(c, s.CodEmpresa, mes);
    m_ocorrencias = DescricoesOcorrencias(c);
    if (m_gps) {
        m_totais = CalculaTotaisGps(c, s.CodEmpresa, mes, TaxasDaEmpresa(c, s.CodEmpresa), m_nocivos);
        PreencheQuadroGps(m_gps, m_totais);
    }
    if (!m_itens->active())
        m_itens->open();
}

} // namespace zuzaz
