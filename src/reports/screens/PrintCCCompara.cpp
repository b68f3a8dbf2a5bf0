/*
 * Builds and delivers the slip that compares an employee's previous and current pay codes.
 * imprimeCCCompara fills a local dataset with the comparison lines, builds the form over it, sets
 * the month label and hands the report to the caller's output function. The constructor only lays
 * out the bands; the name line, the CNPJ mask and the skipping of blank lines are callbacks that
 * run while the report prints.
 */
#include "PrintCCCompara.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "reports/FolhasPagamento.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "reports/LiberacaoCalculos.h"

#include <QVariantMap>

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintCC_Compara::TFR_PrintCC_Compara(ClientDataSet *linhas, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintCC_Compara"));
    // The report is a child of the form and is destroyed with it, so RLReport1 must not be used
    // after the form is gone.
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QString::fromUtf8("RELATÓRIO COMPARATIVO"));
    RLReport1->setDataSource(linhas);
    // The side margins of 10 leave 190 of the 210 mm width, which is the length of the rules drawn
    // across the heading.
    PageSetup pagina = PageSetup::custom(210, 279);
    pagina.setMargins(10, 8, 10, 8);
    RLReport1->setPageSetup(pagina);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(linhas);

    // one employee a page: his heading, his codes and their totals
    Group *g = RLReport1->addGroup(QStringLiteral("MATFUN"), QStringLiteral("RLGroup1"));
    g->setPageBreaking(pbAfterPrint);
    Band *cab = g->addBand(btHeader, 36, QStringLiteral("RLBand1"));
    cab->setBorders(bsAll, 0.3);
    // Without a company row the logo, name and CNPJ are left out, while the fixed "C.N.P.J -"
    // label below still prints.
    if (empresa) {
        ReportSource *emp = RLReport1->source(empresa);
        cab->addDBImage(QStringLiteral("RLDBImage1"), {1, 1, 18, 14}, emp, QStringLiteral("LOGO"));
        poe(cab, emp, {
            campo("RLDBText20", {21, 1.5, 100, 5}, "NOME", Esq, 10, true),
            campo("RLDBText21", {35, 7, 60, 4.5}, "CNPJ"),
        });
        // The mask is put on the text at printing time, so the company row keeps its CNPJ as
        // stored.
        elemento<DBText>(cab, QStringLiteral("RLDBText21"))->setBeforePrint([](Element *, QString &t, bool &) {
            t = TextoComMascara(t, "99.999.999/9999-99");
        });
    }
    poe(cab, src, {
        texto("RLLabel21", {21, 7, 14, 4.5}, "C.N.P.J -"),
        texto("RLLabel1", {110, 1.5, 79, 5.5}, "RELATÓRIO COMPARATIVO", Dir, 11, true),
        texto("RLLabel3", {110, 8, 79, 4.5}, "Mês/Ano...:", Dir, 9),
        linha("RLDraw1", 0, 16, 190),
        texto("RLLabel4", {1, 16.5, 60, 3.5}, "Matricula/Nome", Esq, 6),
        texto("RLLabel5", {1, 20, 188, 4.5}, "", Esq, 9, true),
        linha("RLDraw2", 0, 25, 190),
        texto("RLLabel10", {1, 25.5, 30, 3.5}, "Setor", Esq, 6),
        campo("RLDBText8", {1, 29, 90, 4.5}, "NOMESETOR"),
        texto("RLLabel11", {95, 25.5, 30, 3.5}, "Função ", Esq, 6),
        campo("RLDBText9", {95, 29, 94, 4.5}, "NOMECARGO"),
    });
    // Elements are looked up by the names given in the layout above, so renaming one there means
    // changing it here too. This label is kept in a member because its caption is set after
    // construction.
    RLLabel3 = elemento<Label>(cab, QStringLiteral("RLLabel3"));
    // The label is laid out empty and filled from the current row at each printing, which gives
    // every page its own employee.
    elemento<Label>(cab, QStringLiteral("RLLabel5"))->setBeforePrint([src](Element *, QString &t, bool &) {
        t = MatriculaNomeComparacao(src->value(QStringLiteral("MATFUN")).toLongLong(),
                                    src->value(QStringLiteral("NOME")).toString());
    });
    Band *caps = g->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    caps->setBorders(bsAll, 0.3);
    poe(caps, src, {
        texto("RLLabel13", {1, 1, 12, 5}, "CÓD", Esq, 8, true),
        texto("RLLabel14", {14, 1, 96, 5}, "DESCRIÇÃO", Esq, 8, true),
        texto("RLLabel15", {111, 1, 26, 5}, "ANTERIOR", Dir, 8, true),
        texto("RLLabel16", {138, 1, 26, 5}, "ATUAL", Dir, 8, true),
        texto("RLLabel17", {165, 1, 24, 5}, "DIFERENÇA", Dir, 8, true),
    });
    Band *det = g->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    poe(det, src, {
        campo("RLDBText10", {1, 0, 12, 4.5}, "CODRDE"),
        campo("RLDBText11", {14, 0, 96, 4.5}, "DESCRDE"),
        mascara(campo("RLDBText12", {111, 0, 26, 4.5}, "VL_ANT", Dir), "#,##0.00"),
        mascara(campo("RLDBText13", {138, 0, 26, 4.5}, "VL_ATU", Dir), "#,##0.00"),
        mascara(campo("RLDBText14", {165, 0, 24, 4.5}, "DIFERENCA", Dir), "#,##0.00"),
    });
    // an employee whose comparison holds no code prints his heading and zero totals
    det->setBeforePrint([src](Band *, bool &imprime) {
        // A code made only of blanks counts as no code, and the line is then not printed.
        imprime = !src->value(QStringLiteral("CODRDE")).toString().trimmed().isEmpty();
    });
    Band *tot = g->addBand(btSummary, 8, QStringLiteral("RLBand4"));
    tot->setBorders(bsAll, 0.3);
    // The sums start further left than the detail columns to give large bold totals more room, but
    // end at the same right edge: 105 + 32 and 111 + 26 both give 137, and the other two pairs
    // meet at 164 and 189.
    poe(tot, src, {
        texto("RLLabel18", {14, 1.5, 60, 5}, "TOTAIS", Esq, 8, true),
        mascara(soma("RLDBResult1", {105, 1.5, 32, 5}, "VL_ANT", Dir, 8, true), "#,##0.00"),
        mascara(soma("RLDBResult2", {132, 1.5, 32, 5}, "VL_ATU", Dir, 8, true), "#,##0.00"),
        mascara(soma("RLDBResult3", {159, 1.5, 30, 5}, "DIFERENCA", Dir, 8, true), "#,##0.00"),
    });
}

QString ReferenciaCCCompara(const QString &mesAno)
{
    // The month has no separator: "032024" is cut into "03" and "2024" and gives "Mês/Ano...:
    // 03/2024".
    return QStringLiteral("Mês/Ano...: ") + mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2, 4);
}

int imprimeCCCompara(TDMDados &dados, const QVariantMap &args, const std::function<void(report::Report &)> &saida)
{
    const Sessao &s = sessao();
    // The session's month is used only when the key is absent; a "MesAno" passed empty stays
    // empty.
    const QString mesAno = args.value(QStringLiteral("MesAno"), s.MesAno).toString();
    // A missing "MATFUN" converts to 0, which stands for all employees and also picks the general
    // wording of the message below.
    const qint64 matFun = args.value(QStringLiteral("MATFUN")).toLongLong();
    ClientDataSet linhas(QStringLiteral("CCCompara_CDS"));
    const int n = MontaComparacaoContraCheque(dados.TOLV.connection(), mesAno, s.CodEmpresa, s.NumTabSalarios, matFun,
                                              linhas);
    if (n == 0) {
        ShowMessage(matFun > 0 ? QStringLiteral("Nenhuma comparação gravada para o funcionário %1 no mês %2/%3.")
                                     .arg(matFun)
                                     .arg(mesAno.left(2), mesAno.mid(2, 4))
                               : QStringLiteral("Nenhuma comparação gravada no mês %1/%2.").arg(mesAno.left(2), mesAno.mid(2, 4)));
        return 0;
    }
    // The form keeps pointers to linhas, so linhas is declared first and outlives it. Both are
    // local, so saida has to finish with the report before it returns.
    TFR_PrintCC_Compara form(&linhas, dados.CDS_Empresa);
    // The caption must be set before saida runs, otherwise the heading would show the bare
    // "Mês/Ano...:" of the layout.
    form.RLLabel3->setCaption(args.value(QStringLiteral("Referencia"), ReferenciaCCCompara(mesAno)).toString());
    saida(*form.RLReport1);
    return n;
}

} // namespace zuzaz
