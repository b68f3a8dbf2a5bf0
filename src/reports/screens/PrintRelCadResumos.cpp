#include "PrintRelCadResumos.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSource.h"
#include "platform/report/StandardPageHeader.h"

#include <memory>

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const char *const Valor = "#,##0.00";

StandardPageHeader cabecalho(Report *r, ClientDataSet *dados, ClientDataSet *empresa, const QString &titulo,
                             const PageSetup &pagina, double alturaTitulos)
{
    r->setObjectName(QStringLiteral("RLReport1"));
    r->setTitle(titulo);
    r->setDataSource(dados);
    r->setPageSetup(pagina);
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? r->source(empresa) : nullptr;
    opcoes.referenceLines = 0;
    opcoes.captionHeight = alturaTitulos;
    return addStandardPageHeader(*r, opcoes);
}

} // namespace

TFR_PrintCustoOpe::TFR_PrintCustoOpe(ClientDataSet *empresa, std::function<QString(const QString &)> cabecalhoSecretaria,
                                     QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintCustoOpe"));
    Resumo_CDS = new ClientDataSet(QStringLiteral("Resumo_CDS"), this);
    Resumo_CDS->addFieldDef(QStringLiteral("CODSEC"), FieldType::String, 3);
    Resumo_CDS->addFieldDef(QStringLiteral("CODIGO"), FieldType::String, 9);
    Resumo_CDS->addFieldDef(QStringLiteral("NOMESETOR"), FieldType::String, 60);
    Resumo_CDS->addFieldDef(QStringLiteral("QTD"), FieldType::Integer);
    for (const char *c : {"BRUTO", "FGTS", "GPS", "PIS", "PROV", "TOTAL"})
        Resumo_CDS->addFieldDef(QString::fromLatin1(c), FieldType::Currency);
    Resumo_CDS->createDataSet();

    RLReport1 = new Report(this);
    PageSetup pagina = PageSetup::a4(poLandscape);
    cabecalho(RLReport1, Resumo_CDS, empresa, QString::fromUtf8("RELATÓRIO DE CUSTO OPERACIONAL POR UNIDADE"), pagina,
              0);
    ReportSource *src = RLReport1->source(Resumo_CDS);
    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODSEC"), QStringLiteral("RLGroup1"));
    Band *cabSec = RLGroup1->addBand(btHeader, 17, QStringLiteral("RLBand2"));
    cabSec->setFont(QStringLiteral("Calibri"), 10, true);
    poe(cabSec, src,
        {campo("RLDBText1", {0, 1, 270, 5}, "CODSEC"), texto("RLLabel1", {0, 8, 22, 4}, "CÓDIGO", Esq, 8),
         texto("RLLabel2", {23, 8, 80, 4}, "NOME DO SETOR", Esq, 8), texto("RLLabel3", {104, 8, 16, 4}, "NR FUNC", Dir, 8),
         texto("RLLabel4", {121, 8, 24, 4}, "VL. BRUTO", Dir, 8), texto("RLLabel5", {146, 8, 22, 4}, "FGTS", Dir, 8),
         texto("RLLabel6", {169, 8, 22, 4}, "GPS", Dir, 8), texto("RLLabel7", {192, 8, 20, 4}, "PIS", Dir, 8),
         texto("RLLabel8", {213, 8, 24, 4}, "PROVISÃO", Dir, 8),
         texto("RLLabel9", {213, 12, 24, 4}, "FÉRIAS/DÉC", Dir, 8),
         texto("RLLabel10", {238, 8, 29, 4}, "TOTAL", Dir, 8), linha("RLDraw1", 0, 16.5, 267)});
    auto cabecalhos = std::make_shared<QHash<QString, QString>>();
    elemento<DBText>(cabSec, QStringLiteral("RLDBText1"))
        ->setBeforePrint([src, cabecalhos, cabecalhoSecretaria](Element *, QString &t, bool &) {
            const QString codigo = src->value(QStringLiteral("CODSEC")).toString().trimmed();
            if (!cabecalhos->contains(codigo))
                cabecalhos->insert(codigo, cabecalhoSecretaria ? cabecalhoSecretaria(codigo)
                                                               : codigo + QStringLiteral(" - "));
            t = cabecalhos->value(codigo);
        });
    Band *det = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    det->setFont(QStringLiteral("Calibri"), 8.5);
    poe(det, src,
        {campo("RLDBText2", {0, 0, 22, 4.5}, "CODIGO"), campo("RLDBText3", {23, 0, 80, 4.5}, "NOMESETOR"),
         campo("RLDBText4", {104, 0, 16, 4.5}, "QTD", Dir),
         mascara(campo("RLDBText5", {121, 0, 24, 4.5}, "BRUTO", Dir), Valor),
         mascara(campo("RLDBText6", {146, 0, 22, 4.5}, "FGTS", Dir), Valor),
         mascara(campo("RLDBText7", {169, 0, 22, 4.5}, "GPS", Dir), Valor),
         mascara(campo("RLDBText8", {192, 0, 20, 4.5}, "PIS", Dir), Valor),
         mascara(campo("RLDBText9", {213, 0, 24, 4.5}, "PROV", Dir), Valor),
         mascara(campo("RLDBText10", {238, 0, 29, 4.5}, "TOTAL", Dir), Valor)});
    // The totals of a scope: sums of the lines it printed.
    auto totais = [src](Band *b, const char *rotulo, int n, const char *mascaraQtd) {
        auto nome = [n](int i) { return QByteArray("RLDBResult") + QByteArray::number(n * 10 + i); };
        const QByteArray r[] = {nome(1), nome(2), nome(3), nome(4), nome(5), nome(6), nome(7)};
        const QByteArray l = QByteArray("RLLabel") + QByteArray::number(n * 10);
        poe(b, src,
            {texto(l.constData(), {23, 1.5, 80, 4.5}, rotulo),
             mascara(soma(r[0].constData(), {104, 1.5, 16, 4.5}, "QTD"), mascaraQtd),
             mascara(soma(r[1].constData(), {121, 1.5, 24, 4.5}, "BRUTO"), Valor),
             mascara(soma(r[2].constData(), {146, 1.5, 22, 4.5}, "FGTS"), Valor),
             mascara(soma(r[3].constData(), {169, 1.5, 22, 4.5}, "GPS"), Valor),
             mascara(soma(r[4].constData(), {192, 1.5, 20, 4.5}, "PIS"), Valor),
             mascara(soma(r[5].constData(), {213, 1.5, 24, 4.5}, "PROV"), Valor),
             mascara(soma(r[6].constData(), {238, 1.5, 29, 4.5}, "TOTAL"), Valor)});
    };
    Band *totSec = RLGroup1->addBand(btSummary, 8, QStringLiteral("RLBand4"));
    totSec->setFont(QStringLiteral("Calibri"), 8.5, true);
    totSec->addHLine(QStringLiteral("RLDraw2"), 104, 0.5, 163);
    totais(totSec, "TOTAIS DA SECRETARIA/DIRETORIA", 1, "#0");
    Band *totGeral = RLReport1->addBand(btSummary, 9, QStringLiteral("RLBand5"));
    totGeral->setFont(QStringLiteral("Calibri"), 9, true);
    totGeral->addHLine(QStringLiteral("RLDraw3"), 0, 0.5, 267);
    totais(totGeral, "TOTAIS GERAL", 2, "#,##0");
}

void TFR_PrintCustoOpe::preenche(const std::vector<relat::LinhaCustoOperacional> &linhas)
{
    Resumo_CDS->emptyDataSet();
    for (const relat::LinhaCustoOperacional &l : linhas) {
        Resumo_CDS->append();
        Resumo_CDS->fieldByName(QStringLiteral("CODSEC")).setAsString(l.codSec);
        Resumo_CDS->fieldByName(QStringLiteral("CODIGO")).setAsString(l.codigo);
        Resumo_CDS->fieldByName(QStringLiteral("NOMESETOR")).setAsString(l.nomeSetor);
        Resumo_CDS->fieldByName(QStringLiteral("QTD")).setAsInteger(l.qtd);
        Resumo_CDS->fieldByName(QStringLiteral("BRUTO")).setAsCurrency(l.bruto);
        Resumo_CDS->fieldByName(QStringLiteral("FGTS")).setAsCurrency(l.fgts);
        Resumo_CDS->fieldByName(QStringLiteral("GPS")).setAsCurrency(l.gps);
        Resumo_CDS->fieldByName(QStringLiteral("PIS")).setAsCurrency(l.pis);
        Resumo_CDS->fieldByName(QStringLiteral("PROV")).setAsCurrency(l.provisao);
        Resumo_CDS->fieldByName(QStringLiteral("TOTAL")).setAsCurrency(l.total);
        Resumo_CDS->post();
    }
    Resumo_CDS->setIndexFieldNames(QStringLiteral("CODSEC;CODIGO"));
    Resumo_CDS->first();
}

TFR_PrintTipoContR::TFR_PrintTipoContR(ClientDataSet *empresa, QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintTipoContR"));
    Relat_CDS = new ClientDataSet(QStringLiteral("Relat_CDS"), this);
    Relat_CDS->addFieldDef(QStringLiteral("CODIGO"), FieldType::String, 9);
    Relat_CDS->addFieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 40);
    Relat_CDS->addFieldDef(QStringLiteral("NOMESETOR"), FieldType::String, 40);
    Relat_CDS->addFieldDef(QStringLiteral("QUANT"), FieldType::Integer);
    Relat_CDS->createDataSet();
    RLReport1 = new Report(this);
    StandardPageHeader cab = cabecalho(RLReport1, Relat_CDS, empresa, QStringLiteral("RESUMO POR TIPO DE CONTRATO"),
                                       PageSetup::a4(), 5);
    cab.addCaption(QStringLiteral("RLLabel1"), 0, 18, QStringLiteral("SEC."));
    cab.addCaption(QStringLiteral("RLLabel2"), 19, 70, QStringLiteral("CONTRATO"));
    cab.addCaption(QStringLiteral("RLLabel3"), 90, 75, QStringLiteral("DESCRIÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 166, 24, QStringLiteral("QUANT."), Qt::AlignRight | Qt::AlignVCenter);
    ReportSource *src = RLReport1->source(Relat_CDS);
    Band *det = RLReport1->addBand(btDetail, 5, QStringLiteral("RLBand2"));
    det->setFont(QStringLiteral("Calibri"), 9);
    poe(det, src,
        {campo("RLDBText1", {0, 0, 18, 5}, "CODIGO"), campo("RLDBText2", {19, 0, 70, 5}, "DESCRICAO"),
         campo("RLDBText3", {90, 0, 75, 5}, "NOMESETOR"), campo("RLDBText4", {166, 0, 24, 5}, "QUANT", Dir)});
}

void TFR_PrintTipoContR::preenche(const std::vector<relat::LinhaResumoTipo> &linhas)
{
    Relat_CDS->emptyDataSet();
    for (const relat::LinhaResumoTipo &l : linhas) {
        Relat_CDS->append();
        Relat_CDS->fieldByName(QStringLiteral("CODIGO")).setAsString(l.codigo);
        Relat_CDS->fieldByName(QStringLiteral("DESCRICAO")).setAsString(l.descricao);
        Relat_CDS->fieldByName(QStringLiteral("NOMESETOR")).setAsString(l.nomeSetor);
        Relat_CDS->fieldByName(QStringLiteral("QUANT")).setAsInteger(l.quant);
        Relat_CDS->post();
    }
    Relat_CDS->first();
}

TFR_EtqCTPS::TFR_EtqCTPS(ClientDataSet *empresa, QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FR_EtqCTPS"));
    CTPS_CDS = new ClientDataSet(QStringLiteral("CTPS_CDS"), this);
    CTPS_CDS->addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer);
    CTPS_CDS->addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
    CTPS_CDS->addFieldDef(QStringLiteral("CARGO"), FieldType::String, 10);
    CTPS_CDS->addFieldDef(QStringLiteral("NOMECARGO"), FieldType::String, 60);
    CTPS_CDS->addFieldDef(QStringLiteral("CIDADE"), FieldType::String, 40);
    CTPS_CDS->addFieldDef(QStringLiteral("ENDERECO"), FieldType::String, 70);
    CTPS_CDS->addFieldDef(QStringLiteral("ADMISSAO"), FieldType::Date);
    for (const char *c : {"SALARIO", "FIXOS", "SALTOTAL"})
        CTPS_CDS->addFieldDef(QString::fromLatin1(c), FieldType::Currency);
    CTPS_CDS->createDataSet();

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("Etiquetas CTPS"));
    RLReport1->setDataSource(CTPS_CDS);
    RLReport1->setPageSetup(PageSetup::a4());
    ReportSource *src = RLReport1->source(CTPS_CDS);
    // Each label 93 x 80 mm, framed, its text 10 mm inside the frame; two per row.
    RLDetailGrid1 = RLReport1->addDetailGrid(2, 84, QStringLiteral("RLDetailGrid1"));
    RLDetailGrid1->setColSpacing(4);
    RLDetailGrid1->setFont(QStringLiteral("Calibri"), 9);
    const double e = 10, w = 73, h = 5.5;   // text left, width and line height
    auto y = [&](int linha) { return 10 + linha * h; };
    poe(RLDetailGrid1, src, {caixa("RLDraw1", {0, 0, 93, 80})});
    if (empresa) {
        ReportSource *emp = RLReport1->source(empresa);
        poe(RLDetailGrid1, emp,
            {texto("RLLabel1", {e, y(0), 22, h}, "Empregador", Esq, 0, true),
             campo("RLDBText1", {e + 22, y(0), w - 22, h}, "RSOCIAL"),
             texto("RLLabel2", {e, y(1), 22, h}, "CNPJ/MF", Esq, 0, true),
             campo("RLDBText2", {e + 22, y(1), w - 22, h}, "CNPJ"),
             texto("RLLabel3", {e, y(2), 22, h}, "End.", Esq, 0, true),
             campo("RLDBText3", {e + 22, y(2), w - 22, h}, "ENDERECO"),
             texto("RLLabel4", {e, y(3), 22, h}, "Municipio", Esq, 0, true),
             campo("RLDBText4", {e + 22, y(3), w - 22, h}, "CIDADE")});
        elemento<DBText>(RLDetailGrid1, QStringLiteral("RLDBText3"))->setBeforePrint([emp](Element *, QString &t, bool &) {
            t = emp->value(QStringLiteral("ENDERECO")).toString().trimmed() + QStringLiteral(" - ")
                + emp->value(QStringLiteral("NUMERO")).toString().trimmed();
        });
        elemento<DBText>(RLDetailGrid1, QStringLiteral("RLDBText4"))->setBeforePrint([emp](Element *, QString &t, bool &) {
            t = emp->value(QStringLiteral("CIDADE")).toString().trimmed() + QStringLiteral(" - ")
                + emp->value(QStringLiteral("UF")).toString().trimmed();
        });
    }
    poe(RLDetailGrid1, src,
        {texto("RLLabel5", {e, y(4), w, h}, "Esp. do Estabelecimento", Esq, 0, true),
         texto("RLLabel6", {e, y(5), 22, h}, "Cargo", Esq, 0, true),
         campo("RLDBText5", {e + 22, y(5), w - 22, h}, "NOMECARGO"),
         texto("RLLabel7", {e, y(6), 30, h}, "Data Admissão", Esq, 0, true),
         campo("RLDBText6", {e + 30, y(6), w - 30, h}, "ADMISSAO"),
         texto("RLLabel8", {e, y(7), 30, h}, "Registro", Esq, 0, true),
         campo("RLDBText7", {e + 30, y(7), w - 30, h}, "CODIGO"),
         texto("RLLabel9", {e, y(8), 30, h}, "Salário Base", Esq, 0, true),
         mascara(campo("RLDBText8", {e + 30, y(8), 30, h}, "SALARIO", Dir), Valor),
         texto("RLLabel10", {e, y(9), 30, h}, "Outros Fixos", Esq, 0, true),
         mascara(campo("RLDBText9", {e + 30, y(9), 30, h}, "FIXOS", Dir), Valor),
         texto("RLLabel11", {e, y(10), 30, h}, "Total", Esq, 0, true),
         mascara(campo("RLDBText10", {e + 30, y(10), 30, h}, "SALTOTAL", Dir), Valor)});
}

void TFR_EtqCTPS::preenche(const QList<relat::EtiquetaCarteira> &etiquetas)
{
    CTPS_CDS->emptyDataSet();
    for (const relat::EtiquetaCarteira &e : etiquetas) {
        CTPS_CDS->append();
        CTPS_CDS->fieldByName(QStringLiteral("CODIGO")).setAsInteger(e.codigo);
        CTPS_CDS->fieldByName(QStringLiteral("NOME")).setAsString(e.nome);
        CTPS_CDS->fieldByName(QStringLiteral("CARGO")).setAsString(e.cargo);
        CTPS_CDS->fieldByName(QStringLiteral("NOMECARGO")).setAsString(e.nomeCargo);
        CTPS_CDS->fieldByName(QStringLiteral("CIDADE")).setAsString(e.cidade);
        CTPS_CDS->fieldByName(QStringLiteral("ENDERECO")).setAsString(e.endereco);
        if (e.admissao.isValid())
            CTPS_CDS->fieldByName(QStringLiteral("ADMISSAO")).setAsDate(e.admissao);
        CTPS_CDS->fieldByName(QStringLiteral("SALARIO")).setAsCurrency(e.salario);
        CTPS_CDS->fieldByName(QStringLiteral("FIXOS")).setAsCurrency(e.fixos);
        CTPS_CDS->fieldByName(QStringLiteral("SALTOTAL")).setAsCurrency(e.salTotal);
        CTPS_CDS->post();
    }
    CTPS_CDS->first();
}

TFR_PrintNomeados::TFR_PrintNomeados(ClientDataSet *empresa, QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintNomeados"));
    FuncNomeia_CDS = new ClientDataSet(QStringLiteral("FuncNomeia_CDS"), this);
    FuncNomeia_CDS->addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    for (const char *c : {"NOME", "FUNATUAL", "SETATUAL", "FUNNOMEIA", "SETNOMEIA"})
        FuncNomeia_CDS->addFieldDef(QString::fromLatin1(c), FieldType::String, 60);
    for (const char *c : {"VALATUAL", "VALNOMEIA", "DIFERENCA"})
        FuncNomeia_CDS->addFieldDef(QString::fromLatin1(c), FieldType::Currency);
    FuncNomeia_CDS->createDataSet();

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    const QString titulo = QString::fromUtf8("RELAÇÃO DE SERVIDORES NOMEADOS");
    RLReport1->setTitle(titulo);
    RLReport1->setDataSource(FuncNomeia_CDS);
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    opcoes.referenceLines = 1;
    opcoes.captionHeight = 5;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    VLMES = cab.reference1;
    cab.addCaption(QStringLiteral("RLLabel1"), 0, 16, QStringLiteral("MATRIC"));
    cab.addCaption(QStringLiteral("RLLabel2"), 17, 60, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel3"), 78, 50, QString::fromUtf8("FUNÇÃO/SETOR - CADASTRO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 130, 58, QString::fromUtf8("FUNÇÃO/SETOR - NOMEAÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 190, 29, QStringLiteral("VL. CADASTRO"), Qt::AlignRight | Qt::AlignVCenter);
    cab.addCaption(QStringLiteral("RLLabel6"), 220, 25, QString::fromUtf8("VL. NOMEAÇÃO"), Qt::AlignRight | Qt::AlignVCenter);
    cab.addCaption(QStringLiteral("RLLabel7"), 246, 21, QStringLiteral("VL. TOTAL"), Qt::AlignRight | Qt::AlignVCenter);
    ReportSource *src = RLReport1->source(FuncNomeia_CDS);
    Band *det = RLReport1->addBand(btDetail, 9, QStringLiteral("RLBand2"));
    det->setFont(QStringLiteral("Calibri"), 8.5);
    poe(det, src,
        {campo("RLDBText1", {0, 0, 16, 4.5}, "MATFUN"), campo("RLDBText2", {17, 0, 60, 4.5}, "NOME"),
         campo("RLDBText3", {78, 0, 50, 4.5}, "FUNATUAL"), campo("RLDBText4", {78, 4.5, 50, 4.5}, "SETATUAL"),
         campo("RLDBText5", {130, 0, 58, 4.5}, "FUNNOMEIA"), campo("RLDBText6", {130, 4.5, 58, 4.5}, "SETNOMEIA"),
         mascara(campo("RLDBText7", {190, 0, 29, 4.5}, "VALATUAL", Dir), Valor),
         mascara(campo("RLDBText8", {220, 0, 25, 4.5}, "VALNOMEIA", Dir), Valor),
         mascara(campo("RLDBText9", {246, 0, 21, 4.5}, "DIFERENCA", Dir), Valor)});
    Band *tot = RLReport1->addBand(btSummary, 8, QStringLiteral("RLBand3"));
    tot->setFont(QStringLiteral("Calibri"), 9, true);
    tot->addHLine(QStringLiteral("RLDraw1"), 0, 0.5, 267);
    poe(tot, src,
        {texto("RLLabel8", {130, 1.5, 58, 4.5}, "TOTAIS"),
         mascara(soma("RLDBResult1", {190, 1.5, 29, 4.5}, "VALATUAL"), Valor),
         mascara(soma("RLDBResult2", {220, 1.5, 25, 4.5}, "VALNOMEIA"), Valor),
         mascara(soma("RLDBResult3", {246, 1.5, 21, 4.5}, "DIFERENCA"), Valor)});
}

void TFR_PrintNomeados::preenche(const std::vector<relat::Nomeado> &nomeados, const QString &mesAno)
{
    FuncNomeia_CDS->emptyDataSet();
    for (const relat::Nomeado &n : nomeados) {
        FuncNomeia_CDS->append();
        FuncNomeia_CDS->fieldByName(QStringLiteral("MATFUN")).setAsInteger(n.matfun);
        FuncNomeia_CDS->fieldByName(QStringLiteral("NOME")).setAsString(n.nome);
        FuncNomeia_CDS->fieldByName(QStringLiteral("FUNATUAL")).setAsString(n.funAtual);
        FuncNomeia_CDS->fieldByName(QStringLiteral("SETATUAL")).setAsString(n.setAtual);
        FuncNomeia_CDS->fieldByName(QStringLiteral("FUNNOMEIA")).setAsString(n.funNomeia);
        FuncNomeia_CDS->fieldByName(QStringLiteral("SETNOMEIA")).setAsString(n.setNomeia);
        FuncNomeia_CDS->fieldByName(QStringLiteral("VALATUAL")).setAsCurrency(n.valAtual);
        FuncNomeia_CDS->fieldByName(QStringLiteral("VALNOMEIA")).setAsCurrency(n.valNomeia);
        FuncNomeia_CDS->fieldByName(QStringLiteral("DIFERENCA")).setAsCurrency(n.diferenca);
        FuncNomeia_CDS->post();
    }
    FuncNomeia_CDS->first();
    if (VLMES)
        VLMES->setCaption(QString::fromUtf8("VALORES BASEADOS NO MÊS - ") + mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2));
}

} // namespace zuzaz
