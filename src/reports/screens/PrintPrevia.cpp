#include "PrintPrevia.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "reports/PreviaCalculo.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const double Linha = 3.8;
const int LinhasPorBanda = 30;  // code-summary lines per band, so a band always fits a page

QString texto(ReportSource *s, const char *campo)
{
    return s->value(QString::fromLatin1(campo)).toString().trimmed();
}

QString dinheiro(ClientDataSet *d, const char *campo)
{
    return d->fieldByName(QString::fromLatin1(campo)).asCurrency().toBrazilian(2);
}

// The summary by code: captions once, then the rows in bands of LinhasPorBanda, then the sums.
void resumoPorCodigo(Report *r, ClientDataSet *res)
{
    Band *cab = r->addBand(btSummary, 12, QStringLiteral("RLBandRes"));
    poe(cab, nullptr, {
        texto("RLLabel40", {0, 1, 190, 5}, "RESUMO POR CÓDIGO", Centro, 9, true),
        texto("RLLabel41", {0, 7, 12, 4}, "CÓDIGO", Esq, 7, true),
        texto("RLLabel42", {14, 7, 100, 4}, "DESCRIÇÃO", Esq, 7, true),
        texto("RLLabel43", {116, 7, 36, 4}, "REMUNERAÇÃO", Dir, 7, true),
        texto("RLLabel44", {154, 7, 36, 4}, "DESCONTO", Dir, 7, true),
        linha("RLDraw40", 0, 11.5, 190),
    });
    Currency rem, des;
    int n = 0;
    Band *b = nullptr;
    if (res && res->active()) {
        const auto volta = res->bookmark();
        for (res->first(); !res->eof(); res->next()) {
            if (n % LinhasPorBanda == 0) {
                const int resta = std::min(LinhasPorBanda, res->recordCount() - n);
                b = r->addBand(btSummary, resta * Linha + 0.5, QStringLiteral("RLBandRes%1").arg(n / LinhasPorBanda));
            }
            const double y = (n % LinhasPorBanda) * Linha;
            const Currency vr = res->fieldByName(QStringLiteral("VLREM")).asCurrency();
            const Currency vd = res->fieldByName(QStringLiteral("VLDES")).asCurrency();
            b->addLabel(QStringLiteral("ResCod%1").arg(n), {0, y, 12, Linha},
                        res->fieldByName(QStringLiteral("CODRDE")).asString().trimmed());
            b->addLabel(QStringLiteral("ResDesc%1").arg(n), {14, y, 100, Linha},
                        res->fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed());
            b->addLabel(QStringLiteral("ResRem%1").arg(n), {116, y, 36, Linha}, vr.isZero() ? QString() : vr.toBrazilian(2),
                        Qt::AlignRight | Qt::AlignVCenter);
            b->addLabel(QStringLiteral("ResDes%1").arg(n), {154, y, 36, Linha}, vd.isZero() ? QString() : vd.toBrazilian(2),
                        Qt::AlignRight | Qt::AlignVCenter);
            rem += vr;
            des += vd;
            ++n;
        }
        res->gotoBookmark(volta);
    }
    Band *soma = r->addBand(btSummary, 7, QStringLiteral("RLBandResSoma"));
    soma->addHLine(QStringLiteral("RLDraw41"), 116, 0.5, 74);
    soma->addLabel(QStringLiteral("RLLabel45"), {14, 1.5, 60, 5}, QStringLiteral("TOTAIS"))->setBold(true);
    soma->addLabel(QStringLiteral("RLLabel46"), {112, 1.5, 40, 5}, rem.toBrazilian(2), Qt::AlignRight | Qt::AlignVCenter)
        ->setBold(true);
    soma->addLabel(QStringLiteral("RLLabel47"), {150, 1.5, 40, 5}, des.toBrazilian(2), Qt::AlignRight | Qt::AlignVCenter)
        ->setBold(true);
}

// "R E SU M O - G E R A L" from the screen's one row of totals.
void resumoGeral(Report *r, ClientDataSet *tot)
{
    Band *b = r->addBand(btSummary, 32, QStringLiteral("RLBandGeral"));
    const bool tem = tot && tot->active() && !tot->isEmpty();
    auto v = [&](const char *campo) { return tem ? dinheiro(tot, campo) : Currency().toBrazilian(2); };
    const QString qtd = tem ? QString::number(tot->fieldByName(QStringLiteral("QTD")).asInteger()) : QStringLiteral("0");
    poe(b, nullptr, {
        caixa("RLDraw50", {0, 3, 190, 27}),
        texto("RLLabel50", {0, 4, 190, 5}, "R E SU M O - G E R A L", Centro, 9, true),
        texto("RLLabel51", {4, 10, 40, 4}, "NR FUNC", Esq, 7, true),
        texto("RLLabel52", {50, 10, 40, 4}, "VL. BRUTO", Dir, 7, true),
        texto("RLLabel53", {96, 10, 40, 4}, "DESCONTOS", Dir, 7, true),
        texto("RLLabel54", {142, 10, 44, 4}, "LIQUIDO", Dir, 7, true),
        texto("RLLabel55", {4, 19, 60, 4}, "BASES DE CÁLCULOS", Esq, 7, true),
        texto("RLLabel56", {40, 19, 34, 4}, "INSS", Dir, 7, true),
        texto("RLLabel57", {78, 19, 34, 4}, "IRRF", Dir, 7, true),
        texto("RLLabel58", {116, 19, 34, 4}, "FGTS", Dir, 7, true),
        texto("RLLabel59", {152, 19, 34, 4}, "EXC INSS", Dir, 7, true),
    });
    const std::tuple<const char *, QRectF, QString> valores[] = {
        {"RLLabel60", {4, 14, 40, 4.5}, qtd},           {"RLLabel61", {50, 14, 40, 4.5}, v("TBRUTO")},
        {"RLLabel62", {96, 14, 40, 4.5}, v("TDESC")},   {"RLLabel63", {142, 14, 44, 4.5}, v("LIQ")},
        {"RLLabel64", {40, 23, 34, 4.5}, v("BINSS")},   {"RLLabel65", {78, 23, 34, 4.5}, v("BIRRF")},
        {"RLLabel66", {116, 23, 34, 4.5}, v("BFGTS")},  {"RLLabel67", {152, 23, 34, 4.5}, v("INSSEX")},
    };
    for (const auto &[nome, mm, t] : valores)
        b->addLabel(QString::fromLatin1(nome), mm, t,
                    std::get<0>(valores[0]) == nome ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter)
            ->setBold(true);
}

} // namespace

TFR_PrintPrevia::TFR_PrintPrevia(TDMDados &dados, ClientDataSet *folha, ClientDataSet *itens, ClientDataSet *resRdeSet,
                                 ClientDataSet *totais, QObject *owner)
    : QObject(owner), m_dados(dados), m_folha(folha)
{
    setObjectName(QStringLiteral("FR_PrintPrevia"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    // Grouped by sector: its title says so.
    RLReport1->setTitle(QString::fromUtf8("ZUZAZ DE PAGAMENTO ANALÍTICA POR SETOR"));
    RLReport1->setDataSource(folha);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 7));
    ReportSource *fol = RLReport1->source(folha);
    ReportSource *rde = RLReport1->source(itens);

    StandardHeaderOptions op;
    op.title = QString::fromUtf8("ZUZAZ DE PAGAMENTO ANALÍTICA POR SETOR");
    op.company = RLReport1->source(dados.CDS_Empresa);
    op.lastPageNumber = true;
    op.referenceLines = 2;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    Referencia = cab.reference1;
    Referencia->setObjectName(QStringLiteral("RLLabel2"));
    cab.reference2->setCaption(QString::fromUtf8("ATENCÃO - APENAS FUNCIONÁRIOS COM CALCULOS NÃO LIBERADOS"));
    cab.reference2->setBold(true);
    for (int c = 0; c < 2; ++c) {
        const double x = c * 96;
        cab.addCaption(QStringLiteral("Cod%1").arg(c), x, 8, QStringLiteral("COD"));
        cab.addCaption(QStringLiteral("Desc%1").arg(c), x + 8, 52, QString::fromUtf8("DESCRIÇÃO"));
        cab.addCaption(QStringLiteral("Qtd%1").arg(c), x + 60, 13, QStringLiteral("QTD"), Qt::AlignRight | Qt::AlignVCenter);
        cab.addCaption(QStringLiteral("Valor%1").arg(c), x + 73, 21, QStringLiteral("VALOR"), Qt::AlignRight | Qt::AlignVCenter);
    }

    // a new page before each sector, its code and name on top
    Group *setor = RLReport1->addGroup(QStringLiteral("CODSET"), QStringLiteral("RLGroup1"));
    setor->setPageBreaking(pbBeforePrint);
    Band *cabSetor = setor->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    poe(cabSetor, fol, {texto("RLLabel20", {0, 1, 190, 5}, "", Esq, 9, true), linha("RLDraw10", 0, 6.5, 190)});
    elemento<Label>(cabSetor, QStringLiteral("RLLabel20"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
        const QString codigo = texto(fol, "CODSET");
        t = codigo + QStringLiteral(" - ") + m_setores.value(codigo);
    });

    // one group per employee: his identification
    Group *func = setor->addGroup(QStringLiteral("MATFUN"), QStringLiteral("RLGroup2"));
    Band *ident = func->addBand(btHeader, 13.5, QStringLiteral("RLBand3"));
    ident->setColor(QColor(235, 235, 235));
    poe(ident, fol, {
        texto("RLLabel3", {0, 0.3, 12, 3}, "CÓDIGO", Esq, 5.5),
        mascara(campo("RLDBText1", {0, 3, 12, 4}, "MATFUN", Esq, 8, true), "00000"),
        texto("RLLabel4", {13, 0.3, 70, 3}, "NOME DO EMPREGADO", Esq, 5.5),
        campo("RLDBText2", {13, 3, 80, 4}, "NOMEFUN", Esq, 8, true),
        texto("RLLabel5", {95, 0.3, 18, 3}, "ADMISSÃO", Esq, 5.5),
        campo("RLDBText3", {95, 3, 18, 4}, "ADMISSAO_1"),
        texto("RLLabel6", {115, 0.3, 75, 3}, "FUNÇÃO", Esq, 5.5),
        campo("RLDBText4", {115, 3, 75, 4}, "FUNCAO"),
        texto("RLLabel7", {0, 7.3, 24, 3}, "PIS_PASEP", Esq, 5.5),
        campo("RLDBText5", {0, 9.6, 24, 4}, "PIS"),
        texto("RLLabel8", {26, 7.3, 18, 3}, "Dt. Nascto", Esq, 5.5),
        campo("RLDBText6", {26, 9.6, 18, 4}, "CTPS"),
        texto("RLLabel9", {46, 7.3, 22, 3}, "SALÁRIO", Dir, 5.5),
        mascara(campo("RLDBText7", {46, 9.6, 22, 4}, "SALMES", Dir), "#,##0.00"),
        texto("RLLabel10", {72, 7.3, 80, 3}, "VINCULO", Esq, 5.5),
        campo("RLDBText8", {72, 9.6, 80, 4}, "CODCON"),
        texto("RLLabel11", {156, 7.3, 34, 3}, "DEPENDENTES  SF - IR", Esq, 5.5),
        campo("RLDBText9", {160, 9.6, 8, 4}, "DEPSF"),
        campo("RLDBText10", {172, 9.6, 8, 4}, "DEPIR"),
    });
    elemento<DBText>(ident, QStringLiteral("RLDBText4"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
        t = m_cargos.value(texto(fol, "FUNCAO")).nome;
    });
    elemento<DBText>(ident, QStringLiteral("RLDBText6"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
        const auto i = m_nascimentos.find(fol->value(QStringLiteral("MATFUN")).toLongLong());
        if (i != m_nascimentos.end())
            t = i->toString(QStringLiteral("dd/MM/yyyy"));
    });
    elemento<DBText>(ident, QStringLiteral("RLDBText8"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
        t = m_contratos.value(fol->value(QStringLiteral("CODCON")).toLongLong());
    });

    // his items in two columns
    SubDetail *sub = func->addSubDetail(rde, QStringLiteral("RLSubDetail1"));
    DetailGrid *grade = sub->addDetailGrid(2, Linha, QStringLiteral("RLDetailGrid1"));
    grade->setColSpacing(2);
    poe(grade, rde, {
        campo("RLDBText11", {0, 0, 8, Linha}, "CODRDE"),
        campo("RLDBText12", {8, 0, 52, Linha}, "DESCRICAO"),
        mascara(campo("RLDBText13", {60, 0, 13, Linha}, "QUANT", Dir), "#,##0.00"),
        mascara(campo("RLDBText14", {73, 0, 21, Linha}, "VALOR", Dir), "#,##0.00"),
    });
    elemento<DBText>(grade, QStringLiteral("RLDBText12"))->setBeforePrint([this, rde](Element *, QString &t, bool &) {
        t = DescricaoItemPrevia(texto(rde, "DESCRICAO"), rde->value(QStringLiteral("TIPORDE")).toLongLong(), m_tipos);
    });
    elemento<DBText>(grade, QStringLiteral("RLDBText13"))->setBeforePrint([rde](Element *, QString &, bool &p) {
        p = !rde->currencyValue(QStringLiteral("QUANT")).value_or(Currency()).isZero();
    });

    // his bases and totals, salary, hours and the vacation, leave or termination line
    Band *rodape = func->addBand(btSummary, 13, QStringLiteral("RLBand4"));
    poe(rodape, fol, {
        linha("RLDraw1", 0, 0.3, 190),
        texto("RLLabel12", {0, 0.5, 24, 3.5}, "BASE INSS", Esq, 6),
        mascara(campo("RLDBText20", {0, 3.8, 24, 4}, "BASINSS"), "#,##0.00"),
        texto("RLLabel13", {25, 0.5, 24, 3.5}, "BASE FGTS", Esq, 6),
        mascara(campo("RLDBText21", {25, 3.8, 24, 4}, "BASFGTS"), "#,##0.00"),
        texto("RLLabel14", {50, 0.5, 24, 3.5}, "BASE IRRF", Esq, 6),
        mascara(campo("RLDBText22", {50, 3.8, 24, 4}, "BASIRRF"), "#,##0.00"),
        texto("RLLabel15", {75, 0.5, 24, 3.5}, "BASE EMP.", Esq, 6),
        mascara(campo("RLDBText23", {75, 3.8, 24, 4}, "BASEMP"), "#,##0.00"),
        texto("RLLabel16", {100, 0.5, 28, 3.5}, "BRUTO", Dir, 6),
        mascara(campo("RLDBText24", {100, 3.8, 28, 4}, "BRUTO", Dir, 7, true), "#,##0.00"),
        texto("RLLabel17", {130, 0.5, 28, 3.5}, "DESCONTO", Dir, 6),
        mascara(campo("RLDBText25", {130, 3.8, 28, 4}, "DESCTO", Dir, 7, true), "#,##0.00"),
        texto("RLLabel18", {160, 0.5, 30, 3.5}, "LÍQUIDO", Dir, 6),
        mascara(campo("RLDBText26", {160, 3.8, 30, 4}, "LIQUIDO", Dir, 7, true), "#,##0.00"),
        texto("RLLabel19", {0, 8.5, 18, 4}, "Salário Base", Esq, 6),
        mascara(campo("RLDBText27", {18, 8.5, 22, 4}, "SALMES"), "#,##0.00"),
        texto("RLLabel21", {42, 8.5, 18, 4}, "Jornada Mês", Esq, 6),
        campo("RLDBText28", {60, 8.5, 20, 4}, "JORNADA"),
        texto("RLLabel22", {82, 8.5, 108, 4}, ""),
    });
    elemento<DBText>(rodape, QStringLiteral("RLDBText28"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
        t = JornadaDaFolha(t, fol->value(QStringLiteral("TIPO_SALARIO")).toLongLong(),
                           m_cargos.value(texto(fol, "FUNCAO")).codSiga);
    });
    elemento<Label>(rodape, QStringLiteral("RLLabel22"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
        t = m_situacao.value(fol->value(QStringLiteral("MATFUN")).toLongLong());
    });

    resumoPorCodigo(RLReport1, resRdeSet);
    resumoGeral(RLReport1, totais);
    RLReport1->setBeforePrint([this](Report *, bool &) { carregaConsultas(); });
}

void TFR_PrintPrevia::carregaConsultas()
{
    db::Connection &c = m_dados.TOLV.connection();
    const Sessao &s = sessao();
    const QString mes = m_folha && m_folha->active() && !m_folha->isEmpty()
        ? m_folha->fieldByName(QStringLiteral("MESANO")).asString()
        : s.MesAno;
    m_cargos = CargosDaTabela(c, s.CodEmpresa, s.NumTabSalarios);
    m_setores = NomesDosSetores(c, s.CodEmpresa);
    m_situacao = LinhasSituacaoPrevia(c, s.CodEmpresa, mes);
    m_contratos = NomesDosContratos(c, s.CodEmpresa);
    m_nascimentos = DatasNascimento(c, s.CodEmpresa);
    m_tipos = TiposLancamento(c);
}

} // namespace zuzaz
