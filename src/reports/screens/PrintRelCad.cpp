#include "PrintRelCad.h"

#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSource.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const char *const Valor = "#,##0.00";
const Qt::Alignment Direita = Qt::AlignRight | Qt::AlignVCenter;

// The report with the standard page header; the header's title label is returned.
StandardPageHeader montaRelatorio(Report *&r, QObject *dono, ClientDataSet *lista, ClientDataSet *empresa,
                                  const QString &titulo, const PageSetup &pagina, bool ultimaPagina = false,
                                  double alturaTitulos = 5)
{
    r = new Report(dono);
    r->setObjectName(QStringLiteral("RLReport1"));
    r->setTitle(titulo);
    r->setDataSource(lista);
    r->setPageSetup(pagina);
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? r->source(empresa) : nullptr;
    opcoes.lastPageNumber = ultimaPagina;
    opcoes.referenceLines = 0;
    opcoes.captionHeight = alturaTitulos;
    return addStandardPageHeader(*r, opcoes);
}

PageSetup paisagem(double margemEsquerda = 10)
{
    PageSetup p = PageSetup::a4(poLandscape);
    p.leftMargin = margemEsquerda;
    return p;
}

// Cuts the printed text of a field to its first n characters.
void corta(Band *banda, const char *elementoNome, int n)
{
    elemento<DBText>(banda, QString::fromLatin1(elementoNome))->setBeforePrint([n](Element *, QString &t, bool &) {
        t = t.left(n);
    });
}

// A count result followed by a text: "3 Funcionários nesta função".
void contaComTexto(Band *banda, const char *elementoNome, const QString &sufixo)
{
    elemento<DBResult>(banda, QString::fromLatin1(elementoNome))
        ->setBeforePrint([sufixo](Element *, QString &t, bool &) { t = t.trimmed() + sufixo; });
}

} // namespace

QString TituloDigitado(const QString &digitado, const QString &padrao)
{
    return digitado.trimmed().isEmpty() ? padrao : digitado.trimmed();
}

QString TextoSecretaria(db::Connection &connection, int empresa, const QString &codsec)
{
    const auto r = connection.execute(
        QStringLiteral("select secretarias.nomesec from secretarias where codigo = ? and empresa = ?"),
        {codsec, empresa});
    return codsec + QStringLiteral(" - ") + (r.rows.empty() ? QString() : r.rows[0][0].toString().trimmed());
}

TFR_PrintRelCad01::TFR_PrintRelCad01(ClientDataSet *lista, ClientDataSet *empresa, const QString &titulo,
                                     QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintRelCad01"));
    const QString t = TituloDigitado(titulo, QString::fromUtf8("Relação de Funcionários - Modelo 01"));
    StandardPageHeader cab = montaRelatorio(RLReport1, this, lista, empresa, t, paisagem());
    RLLabel1 = cab.title;
    RLLabel1->setObjectName(QStringLiteral("RLLabel1"));
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 14, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel3"), 15, 68, QString::fromUtf8("NOME DO FUNCIONÁRIO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 84, 18, QString::fromUtf8("ADMISSÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 103, 18, QStringLiteral("DESLIG"));
    cab.addCaption(QStringLiteral("RLLabel6"), 122, 50, QString::fromUtf8("FUNÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel7"), 173, 23, QStringLiteral("C P F"));
    cab.addCaption(QStringLiteral("RLLabel8"), 197, 24, QStringLiteral("PIS/PASEP"));
    cab.addCaption(QStringLiteral("RLLabel9"), 222, 14, QStringLiteral("JORNADA"), Direita);
    cab.addCaption(QStringLiteral("RLLabel10"), 237, 19, QString::fromUtf8("SALÁRIO"), Direita);
    cab.addCaption(QStringLiteral("RLLabel11"), 258, 19, QStringLiteral("NASCIMENTO"));

    ReportSource *src = RLReport1->source(lista);
    RLGroup1 = RLReport1->addGroup(QStringLiteral("DESCRICAO"), QStringLiteral("RLGroup1"));
    Band *cabTipo = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabTipo->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabTipo, src, {campo("RLDBText1", {0, 1.5, 200, 5}, "DESCRICAO")});
    Band *det = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    det->setFont(QStringLiteral("Arial"), 7.5);
    poe(det, src,
        {campo("RLDBText2", {0, 0, 14, 4.5}, "CODIGO"), campo("RLDBText3", {15, 0, 68, 4.5}, "NOME"),
         campo("RLDBText4", {84, 0, 18, 4.5}, "ADMISSAO"), campo("RLDBText5", {103, 0, 18, 4.5}, "DESLIG"),
         campo("RLDBText6", {122, 0, 50, 4.5}, "NOMECARGO"), campo("RLDBText7", {173, 0, 23, 4.5}, "CPF"),
         campo("RLDBText8", {197, 0, 24, 4.5}, "PIS"), campo("RLDBText9", {222, 0, 14, 4.5}, "JORNADA", Dir),
         mascara(campo("RLDBText10", {237, 0, 19, 4.5}, "SALARIO", Dir), Valor),
         campo("RLDBText11", {258, 0, 19, 4.5}, "DNASCTO")});
}

TFR_PrintRelcad02::TFR_PrintRelcad02(ClientDataSet *mes, ClientDataSet *empresa, QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintRelcad02"));
    StandardPageHeader cab = montaRelatorio(RLReport1, this, mes, empresa,
                                            QString::fromUtf8("Relação de Funcionários - Modelo 02"), paisagem());
    RLLabel1 = cab.title;
    RLLabel1->setObjectName(QStringLiteral("RLLabel1"));
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 14, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel3"), 15, 53, QString::fromUtf8("NOME DO FUNCIONÁRIO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 69, 50, QString::fromUtf8("FUNCÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 120, 38, QStringLiteral("CONTRATO"));
    cab.addCaption(QStringLiteral("RLLabel6"), 159, 19, QString::fromUtf8("SALÁRIO"), Direita);
    cab.addCaption(QStringLiteral("RLLabel7"), 179, 19, QStringLiteral("OUTROS"), Direita);
    cab.addCaption(QStringLiteral("RLLabel8"), 199, 19, QStringLiteral("TOTAL"), Direita);
    cab.addCaption(QStringLiteral("RLLabel9"), 220, 57, QStringLiteral("SETOR"));
    ReportSource *src = RLReport1->source(mes);
    Band *det = RLReport1->addBand(btDetail, 4.5, QStringLiteral("RLBand2"));
    det->setFont(QStringLiteral("Arial"), 7);
    poe(det, src,
        {campo("RLDBText1", {0, 0, 14, 4.5}, "MATFUN"), campo("RLDBText2", {15, 0, 53, 4.5}, "NOME"),
         campo("RLDBText3", {69, 0, 50, 4.5}, "NOMECARGO"), campo("RLDBText4", {120, 0, 38, 4.5}, "DESCRICAO"),
         mascara(campo("RLDBText5", {159, 0, 19, 4.5}, "SALMES", Dir), Valor),
         mascara(campo("RLDBText6", {179, 0, 19, 4.5}, "OUTROS", Dir), Valor),
         mascara(campo("RLDBText7", {199, 0, 19, 4.5}, "LIQUIDO", Dir), Valor),
         campo("RLDBText8", {220, 0, 57, 4.5}, "NOMESETOR")});
    for (const char *e : {"RLDBText3", "RLDBText4", "RLDBText8"})
        corta(det, e, 35);
    Band *tot = RLReport1->addBand(btSummary, 8, QStringLiteral("RLBand3"));
    tot->setFont(QStringLiteral("Arial"), 7.5, true);
    poe(tot, src,
        {linha("RLDraw1", 0, 0.5, 277), texto("RLLabel10", {15, 1.5, 40, 4.5}, "TOTAIS"),
         mascara(soma("RLDBResult1", {155, 1.5, 23, 4.5}, "SALMES"), Valor),
         mascara(soma("RLDBResult2", {175, 1.5, 23, 4.5}, "OUTROS"), Valor),
         mascara(soma("RLDBResult3", {195, 1.5, 23, 4.5}, "LIQUIDO"), Valor)});
}

TFR_PrintModelII::TFR_PrintModelII(ClientDataSet *lista, ClientDataSet *empresa, const QString &titulo,
                                   QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintModelII"));
    const QString t = TituloDigitado(titulo, QString::fromUtf8("RELAÇÃO DE FUNCIONÁRIOS "));
    StandardPageHeader cab = montaRelatorio(RLReport1, this, lista, empresa, t, PageSetup::a4());
    NOMEREL = cab.title;
    NOMEREL->setObjectName(QStringLiteral("NOMEREL"));
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 12, QStringLiteral("SEQ"));
    cab.addCaption(QStringLiteral("RLLabel3"), 14, 16, QStringLiteral("MAT."));
    cab.addCaption(QStringLiteral("RLLabel4"), 32, 110, QString::fromUtf8("NOME DO FUNCIONÁRIO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 145, 40, QStringLiteral("CPF"));
    // Numbered from 1 at every preparation (preview and file alike).
    RLReport1->setBeforePrint([this](Report *, bool &) { m_seq = 0; });
    ReportSource *src = RLReport1->source(lista);
    Band *det = RLReport1->addBand(btDetail, 5, QStringLiteral("RLBand2"));
    det->setFont(QStringLiteral("Arial"), 8.5);
    poe(det, src,
        {campo("RLDBText1", {0, 0, 12, 5}, "CODIGO"), campo("RLDBText2", {14, 0, 16, 5}, "CODIGO"),
         campo("RLDBText3", {32, 0, 110, 5}, "NOME"), campo("RLDBText4", {145, 0, 40, 5}, "CPF")});
    elemento<DBText>(det, QStringLiteral("RLDBText1"))
        ->setBeforePrint([this](Element *, QString &t, bool &) { t = QString::number(++m_seq); });
}

TFR_PrintFichaConf::TFR_PrintFichaConf(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintFichaConf"));
    PageSetup pagina = PageSetup::a4();
    pagina.leftMargin = 20;
    montaRelatorio(RLReport1, this, lista, empresa, QStringLiteral("DADOS ESSENCIAIS FICHA CADASTRAL"), pagina,
                   true, 0);
    ReportSource *src = RLReport1->source(lista);
    Band *det = RLReport1->addBand(btDetail, 23, QStringLiteral("RLBand2"));
    det->setFont(QStringLiteral("Arial"), 8.5);
    poe(det, src,
        {texto("RLLabel1", {0, 1, 10, 4.5}, "MAT.", Esq, 0, true), campo("RLDBText1", {10, 1, 15, 4.5}, "CODIGO"),
         texto("RLLabel2", {27, 1, 11, 4.5}, "NOME", Esq, 0, true), campo("RLDBText2", {38, 1, 92, 4.5}, "NOME"),
         texto("RLLabel3", {132, 1, 19, 4.5}, "ADMISSÃO", Esq, 0, true),
         campo("RLDBText3", {152, 1, 28, 4.5}, "ADMISSAO"),
         texto("RLLabel4", {0, 6, 10, 4.5}, "PIS", Esq, 0, true), campo("RLDBText4", {10, 6, 28, 4.5}, "PIS"),
         texto("RLLabel5", {40, 6, 9, 4.5}, "CPF", Esq, 0, true), campo("RLDBText5", {49, 6, 27, 4.5}, "CPF"),
         texto("RLLabel6", {78, 6, 15, 4.5}, "FUNÇÃO", Esq, 0, true),
         campo("RLDBText6", {93, 6, 14, 4.5}, "FUNCAO"), campo("RLDBText7", {108, 6, 72, 4.5}, "NOMECARGO"),
         texto("RLLabel7", {0, 11, 19, 4.5}, "SAL. BASE", Esq, 0, true),
         mascara(campo("RLDBText8", {19, 11, 24, 4.5}, "SALARIO", Dir), Valor),
         texto("RLLabel8", {50, 11, 13, 4.5}, "FUXOS", Esq, 0, true),
         mascara(campo("RLDBText9", {63, 11, 24, 4.5}, "FIXOS", Dir), Valor),
         texto("RLLabel9", {94, 11, 13, 4.5}, "TOTAL", Esq, 0, true),
         mascara(campo("RLDBText10", {107, 11, 24, 4.5}, "SALTOTAL", Dir), Valor),
         texto("RLLabel10", {0, 16, 13, 4.5}, "SETOR", Esq, 0, true), campo("RLDBText11", {13, 16, 22, 4.5}, "SETOR"),
         campo("RLDBText12", {36, 16, 144, 4.5}, "NOMESETOR"), linha("RLDraw1", 0, 22, 180)});
}

TFR_PrintFuncSet::TFR_PrintFuncSet(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintFuncSet"));
    montaRelatorio(RLReport1, this, lista, empresa, QString::fromUtf8("Relação de Funcionários Setor"), paisagem(20),
                   false, 0);
    ReportSource *src = RLReport1->source(lista);
    RLGroup1 = RLReport1->addGroup(QStringLiteral("SETOR"), QStringLiteral("RLGroup1"));
    Band *cabSetor = RLGroup1->addBand(btHeader, 13, QStringLiteral("RLBand2"));
    cabSetor->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabSetor, src,
        {campo("RLDBText1", {0, 1, 24, 5}, "SETOR"), campo("RLDBText2", {25, 1, 200, 5}, "NOMESETOR"),
         texto("RLLabel1", {0, 7, 15, 5}, "CÓDIGO", Esq, 8), texto("RLLabel2", {16, 7, 80, 5}, "NOME DO FUNCIONÁRIO", Esq, 8),
         texto("RLLabel3", {97, 7, 20, 5}, "ADMISSÃO", Esq, 8), texto("RLLabel4", {118, 7, 70, 5}, "FUNÇÃO", Esq, 8),
         texto("RLLabel5", {189, 7, 24, 5}, "SALÁRIO", Dir, 8), texto("RLLabel6", {214, 7, 24, 5}, "FIXOS", Dir, 8),
         texto("RLLabel7", {239, 7, 26, 5}, "TOTAL", Dir, 8), linha("RLDraw1", 0, 12.5, 267)});
    Band *det = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    det->setFont(QStringLiteral("Arial"), 8);
    poe(det, src,
        {campo("RLDBText3", {0, 0, 15, 4.5}, "CODIGO"), campo("RLDBText4", {16, 0, 80, 4.5}, "NOME"),
         campo("RLDBText5", {97, 0, 20, 4.5}, "ADMISSAO"), campo("RLDBText6", {118, 0, 70, 4.5}, "NOMECARGO"),
         mascara(campo("RLDBText7", {189, 0, 24, 4.5}, "SALARIO", Dir), Valor),
         mascara(campo("RLDBText8", {214, 0, 24, 4.5}, "FIXOS", Dir), Valor),
         mascara(campo("RLDBText9", {239, 0, 26, 4.5}, "SALTOTAL", Dir), Valor)});
    Band *tot = RLGroup1->addBand(btSummary, 8, QStringLiteral("RLBand4"));
    tot->setFont(QStringLiteral("Arial"), 8, true);
    poe(tot, src,
        {linha("RLDraw2", 0, 0.5, 267), texto("RLLabel8", {0, 1.5, 40, 4.5}, "TOTAIS DESTE SETOR"),
         conta("RLDBResult1", {45, 1.5, 40, 4.5}, "CODIGO", Esq), mascara(media("RLDBResult2", {90, 1.5, 90, 4.5}, "SALARIO", Esq), Valor),
         mascara(soma("RLDBResult3", {189, 1.5, 24, 4.5}, "SALARIO"), Valor),
         mascara(soma("RLDBResult4", {214, 1.5, 24, 4.5}, "FIXOS"), Valor),
         mascara(soma("RLDBResult5", {239, 1.5, 26, 4.5}, "SALTOTAL"), Valor)});
    elemento<DBResult>(tot, QStringLiteral("RLDBResult1"))->setText(QString::fromUtf8("Funcionários - "));
    elemento<DBResult>(tot, QStringLiteral("RLDBResult2"))->setText(QString::fromUtf8("Média Salárial - "));
}

TFR_PrintFxSalario::TFR_PrintFxSalario(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintFxSalario"));
    StandardPageHeader cab = montaRelatorio(RLReport1, this, lista, empresa,
                                            QString::fromUtf8("VALORES A INDIVIDUALIZAR POR FUNCIONÁRIOS"),
                                            PageSetup::a4());
    cab.addCaption(QStringLiteral("RLLabel1"), 0, 12, QStringLiteral("MAT."));
    cab.addCaption(QStringLiteral("RLLabel2"), 13, 62, QString::fromUtf8("NOME DO FUNCIONÁRIO"));
    cab.addCaption(QStringLiteral("RLLabel3"), 76, 17, QString::fromUtf8("ADMISSÃO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 94, 45, QStringLiteral("SETOR"));
    cab.addCaption(QStringLiteral("RLLabel5"), 140, 16, QString::fromUtf8("SALÁRIO"), Direita);
    cab.addCaption(QStringLiteral("RLLabel6"), 157, 15, QStringLiteral("FIXOS"), Direita);
    cab.addCaption(QStringLiteral("RLLabel7"), 173, 17, QStringLiteral("TOTAL"), Direita);
    ReportSource *src = RLReport1->source(lista);
    RLGroup1 = RLReport1->addGroup(QStringLiteral("FUNCAO"), QStringLiteral("RLGroup1"));
    Band *cabFuncao = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabFuncao->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabFuncao, src,
        {campo("RLDBText1", {0, 1.5, 16, 5}, "FUNCAO"), campo("RLDBText2", {17, 1.5, 170, 5}, "NOMECARGO")});
    Band *det = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    det->setFont(QStringLiteral("Arial"), 7.5);
    poe(det, src,
        {campo("RLDBText3", {0, 0, 12, 4.5}, "CODIGO"), campo("RLDBText4", {13, 0, 62, 4.5}, "NOME"),
         campo("RLDBText5", {76, 0, 17, 4.5}, "ADMISSAO"), campo("RLDBText6", {94, 0, 45, 4.5}, "NOMESETOR"),
         mascara(campo("RLDBText7", {140, 0, 16, 4.5}, "SALARIO", Dir), Valor),
         mascara(campo("RLDBText8", {157, 0, 15, 4.5}, "FIXOS", Dir), Valor),
         mascara(campo("RLDBText9", {173, 0, 17, 4.5}, "SALTOTAL", Dir), Valor)});
    corta(det, "RLDBText6", 30);
    Band *tot = RLGroup1->addBand(btSummary, 8, QStringLiteral("RLBand4"));
    tot->setFont(QStringLiteral("Arial"), 7.5, true);
    poe(tot, src,
        {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel8", {0, 1.5, 12, 4.5}, "TOTAIS"),
         conta("RLDBResult1", {13, 1.5, 80, 4.5}, "CODIGO", Esq),
         mascara(soma("RLDBResult2", {140, 1.5, 16, 4.5}, "SALARIO"), Valor),
         mascara(soma("RLDBResult3", {157, 1.5, 15, 4.5}, "FIXOS"), Valor),
         mascara(soma("RLDBResult4", {173, 1.5, 17, 4.5}, "SALTOTAL"), Valor)});
    contaComTexto(tot, "RLDBResult1", QString::fromUtf8(" Funcionários nesta função"));
}

TFR_PrintTipoCont::TFR_PrintTipoCont(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintTipoCont"));
    StandardPageHeader cab = montaRelatorio(RLReport1, this, lista, empresa,
                                            QString::fromUtf8("Funcionários por tipo de contrato"), paisagem());
    cab.addCaption(QStringLiteral("RLLabel1"), 0, 14, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel2"), 15, 80, QString::fromUtf8("NOME DO FUNCIONÁRIO"));
    cab.addCaption(QStringLiteral("RLLabel3"), 96, 25, QStringLiteral("C P F"));
    cab.addCaption(QStringLiteral("RLLabel4"), 122, 19, QString::fromUtf8("ADMISSÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 142, 66, QStringLiteral("SETOR"));
    cab.addCaption(QStringLiteral("RLLabel6"), 209, 68, QString::fromUtf8("FUNÇÃO"));
    ReportSource *src = RLReport1->source(lista);
    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODCON"), QStringLiteral("RLGroup1"));
    Band *cabTipo = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabTipo->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabTipo, src, {campo("RLDBText1", {0, 1.5, 200, 5}, "DESCRICAO")});
    Band *det = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    det->setFont(QStringLiteral("Arial"), 8);
    poe(det, src,
        {campo("RLDBText2", {0, 0, 14, 4.5}, "CODIGO"), campo("RLDBText3", {15, 0, 80, 4.5}, "NOME"),
         campo("RLDBText4", {96, 0, 25, 4.5}, "CPF"), campo("RLDBText5", {122, 0, 19, 4.5}, "ADMISSAO"),
         campo("RLDBText6", {142, 0, 66, 4.5}, "NOMESETOR"), campo("RLDBText7", {209, 0, 68, 4.5}, "NOMECARGO")});
    corta(det, "RLDBText6", 25);
    corta(det, "RLDBText7", 25);
    Band *tot = RLGroup1->addBand(btSummary, 8, QStringLiteral("RLBand4"));
    tot->setFont(QStringLiteral("Arial"), 8, true);
    poe(tot, src, {linha("RLDraw1", 0, 0.5, 277), conta("RLDBResult1", {15, 1.5, 120, 4.5}, "CODIGO", Esq)});
    contaComTexto(tot, "RLDBResult1", QString::fromUtf8(" Funcionários neste tipo de contrato"));
}

TFR_PrintRelSecrt::TFR_PrintRelSecrt(ClientDataSet *lista, ClientDataSet *empresa, db::Connection *connection,
                                     QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintRelSecrt"));
    montaRelatorio(RLReport1, this, lista, empresa, QString::fromUtf8("RELAÇÃO DE FUNCIONÁRIOS POR SETOR"),
                   PageSetup::a4(), false, 0);
    ReportSource *src = RLReport1->source(lista);
    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODSEC"), QStringLiteral("RLGroup1"));
    Band *cabSec = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabSec->setFont(QStringLiteral("Calibri"), 10, true);
    poe(cabSec, src, {campo("RLDBText1", {0, 1.5, 190, 5}, "CODSEC")});
    elemento<DBText>(cabSec, QStringLiteral("RLDBText1"))
        ->setBeforePrint([src, connection](Element *, QString &t, bool &) {
            const QString codsec = src->value(QStringLiteral("CODSEC")).toString().trimmed();
            t = connection ? TextoSecretaria(*connection, src->value(QStringLiteral("EMP")).toInt(), codsec)
                           : codsec + QStringLiteral(" - ");
        });
    RLGroup2 = RLGroup1->addGroup(QStringLiteral("SETOR"), QStringLiteral("RLGroup2"));
    Band *cabSetor = RLGroup2->addBand(btHeader, 12, QStringLiteral("RLBand3"));
    cabSetor->setFont(QStringLiteral("Calibri"), 9, true);
    poe(cabSetor, src,
        {campo("RLDBText2", {4, 0.5, 22, 5}, "SETOR"), campo("RLDBText3", {27, 0.5, 160, 5}, "NOMESETOR"),
         texto("RLLabel1", {4, 6, 16, 5}, "MATRIC"), texto("RLLabel2", {21, 6, 85, 5}, "NOME"),
         texto("RLLabel3", {107, 6, 20, 5}, "ADMISSÃO"), texto("RLLabel4", {128, 6, 62, 5}, "FUNÇÃO"),
         linha("RLDraw1", 4, 11.5, 186)});
    Band *det = RLGroup2->addBand(btDetail, 4.5, QStringLiteral("RLBand4"));
    det->setFont(QStringLiteral("Calibri"), 8.5);
    poe(det, src,
        {campo("RLDBText4", {4, 0, 16, 4.5}, "CODIGO"), campo("RLDBText5", {21, 0, 85, 4.5}, "NOME"),
         campo("RLDBText6", {107, 0, 20, 4.5}, "ADMISSAO"), campo("RLDBText7", {128, 0, 62, 4.5}, "NOMECARGO")});
    Band *tot = RLGroup2->addBand(btSummary, 7, QStringLiteral("RLBand5"));
    tot->setFont(QStringLiteral("Calibri"), 8.5, true);
    poe(tot, src, {conta("RLDBResult1", {21, 1, 100, 4.5}, "CODIGO", Esq)});
    contaComTexto(tot, "RLDBResult1", QString::fromUtf8(" Funcionários Neste Setor"));
}

TFR_PrintAniv::TFR_PrintAniv(ClientDataSet *aniversarios, ClientDataSet *empresa, const QString &nomeMes,
                             QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintAniv"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QString::fromUtf8("Aniversariantes do Mês"));
    RLReport1->setDataSource(aniversarios);
    ReportSource *src = RLReport1->source(aniversarios);
    Band *tituloEmpresa = RLReport1->addBand(btTitle, 10, QStringLiteral("RLBand1"));
    tituloEmpresa->setFont(QStringLiteral("Arial"), 12, true);
    if (empresa) {
        ReportSource *emp = RLReport1->source(empresa);
        poe(tituloEmpresa, emp, {campo("RLDBText1", {0, 2, 190, 6}, "NOME", Centro)});
    }
    Band *tituloMes = RLReport1->addBand(btTitle, 18, QStringLiteral("RLBand2"));
    tituloMes->setFont(QStringLiteral("Arial"), 11, true);
    poe(tituloMes, src,
        {texto("RLLabel1", {0, 1, 190, 6}, "Aniversariantes do Mês", Centro),
         texto("RLLabel3", {0, 8, 190, 6}, "", Centro), linha("RLDraw1", 0, 16, 190)});
    RLLabel3 = elemento<Label>(tituloMes, QStringLiteral("RLLabel3"));
    RLLabel3->setCaption(nomeMes);
    Band *det = RLReport1->addBand(btDetail, 6, QStringLiteral("RLBand3"));
    det->setFont(QStringLiteral("Arial"), 10);
    poe(det, src,
        {campo("RLDBText2", {0, 0.5, 12, 5}, "DIA"), campo("RLDBText3", {14, 0.5, 96, 5}, "NOME"),
         campo("RLDBText4", {112, 0.5, 78, 5}, "NOMESETOR")});
    elemento<DBText>(det, QStringLiteral("RLDBText2"))->setBeforePrint([src](Element *, QString &t, bool &) {
        t = StrZero(src->value(QStringLiteral("DIA")).toLongLong(), 2);
    });
}

} // namespace zuzaz
