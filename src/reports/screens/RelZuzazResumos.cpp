// The report centre's payment summaries by sector and by batch.
#include "RelZuzaz.h"

#include "ImpressaoRelatorio.h"
#include "PrintLiquidosSetor.h"
#include "PrintResumosAnualSetor.h"
#include "PrintResumosAno.h"
#include "PrintResumosCalculados.h"
#include "PrintResumosFuncionario.h"
#include "PrintResumosSetorLote.h"
#include "PrintResumosTipo.h"
#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/currency/DisplayMask.h"
#include "platform/db/FbConnection.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBRadioGroup.h"
#include "reports/DMRelatorios.h"
#include "reports/EntregaCredito.h"
#include "reports/RegrasRelZuzaz.h"
#include "reports/ResumosCalculados.h"
#include "reports/ResumosSetorLote.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSet>

namespace zuzaz {

namespace {

// Runs the report centre's payment summaries: each click handler settles a month or year, loads
// the rows, hands them to a print form, sets its captions and shows it through VisualizaRelatorio.
// Rows come either from a local ClientDataSet filled by a relat:: function or from a DMRelat
// dataset that the screen shares. Filters and cursor positions on those shared datasets outlive a
// handler, so each one either clears its filter or leaves it on purpose, as the batch summary
// does. Months travel as six digits, month then year ("032024"), and are split only for captions.
bool comLinha(ClientDataSet *cds)
{
    return cds && cds->active() && !cds->isEmpty();
}

// The company register's current row wins over the session's company; the session serves when the
// register is closed or empty.
qint64 empresaAtual()
{
    if (DMDados && comLinha(DMDados->CDS_Empresa))
        return DMDados->CDS_Empresa->fieldByName(QStringLiteral("CODIGO")).asInteger();
    return sessao().CodEmpresa;
}

} // namespace

void TFR_RelZuzaz::N103bSetor1Click()
{
    if (!DMRelat || !DMDados)
        return;
    // The month chosen for reports comes first; an empty MesRelatorio falls back to the session's
    // working month. The other handlers that don't read the month from a payroll row use the same
    // fallback.
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    // Declared before the form, which receives its address: locals are destroyed in reverse order,
    // so the rows outlive the form that prints them. The other handlers keep this order too.
    ClientDataSet itens(QStringLiteral("ResumoSetor_CDS"));
    relat::abreResumoSetor(itens, DMDados->TOLV.connection(), mes, empresaAtual(), sessao().CodUsuario);
    // The null third argument is the place of the sector's calculation bases, which
    // N103cSetorComBases1Click passes to this same form.
    TFR_PrintResSet form(&itens, DMDados->CDS_Empresa, nullptr, this);
    form.RLLabel2->setCaption(referenciaMes());
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::N103cSetorComBases1Click()
{
    // A current sector row is required, because its code drives both filters and its name goes
    // into the question.
    if (!DMRelat || !DMDados || !FuncCalc_DM || !comLinha(FuncCalc_DM->SetUsu_CDS))
        return;
    ClientDataSet &setores = *FuncCalc_DM->SetUsu_CDS;
    const QString setor = setores.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    if (!prompter().confirm(QStringLiteral("Será Impresso apenas o Setor - ")
                                + setores.fieldByName(QStringLiteral("NOMESETOR")).asString().trimmed()
                                + QStringLiteral(" Continua ?"),
                            QStringLiteral("Relatórios")))
        return;
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    ClientDataSet itens(QStringLiteral("ResumoSetor_CDS"));
    relat::abreResumoSetor(itens, DMDados->TOLV.connection(), mes, empresaAtual(), sessao().CodUsuario);
    // The summary is loaded for all the sectors the call returns and narrowed here, so the form
    // sees the chosen sector's rows alone. The dataset is local, so this filter needs no undoing.
    itens.setFilter(QStringLiteral("CODSET='%1'").arg(setor));
    itens.setFiltered(true);
    ClientDataSet bases(QStringLiteral("BasesSet_CDS"));
    relat::abreBasesSetor(bases, DMDados->TOLV.connection(), mes, sessao().CodEmpresa, setor);
    // The shared payroll list is filtered only to count the sector's employees. The count must be
    // taken while the filter is on; with the list closed it stays 0 and the caption shows "00000".
    ClientDataSet &folha = *DMRelat->CDS_Zuzaz;
    int funcionarios = 0;
    if (folha.active()) {
        folha.setFilter(QStringLiteral("CODSET='%1'").arg(setor));
        folha.setFiltered(true);
        funcionarios = folha.recordCount();
    }
    TFR_PrintResSet form(&itens, DMDados->CDS_Empresa, &bases, this);
    // Cuts the fixed prefix off by its length, drops the slash from what is left and puts the
    // prefix back: " Ref. ao Mês..: 03/2024" becomes " Ref. ao Mês..: 032024". This relies on
    // referenciaMes() starting with exactly this prefix.
    form.RLLabel2->setCaption(QStringLiteral(" Ref. ao Mês..: ")
                              + referenciaMes().mid(QStringLiteral(" Ref. ao Mês..: ").size()).remove(QLatin1Char('/')));
    form.RLLabel10->setCaption(StrZero(funcionarios, 5) + QStringLiteral(" funcionários neste setor"));
    form.RLLabel9->setCaption(QStringLiteral("         B. INSS EMP    B. INSS FUNC          BASE FGTS           "
                                             "S.MATERN        S. FAMILIA      INSS DESC."));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
    // Gives the screen back its whole payroll list. A batch filter that was on before is not
    // restored, since the sector filter replaced its text.
    if (folha.active())
        folha.setFiltered(false);
}

void TFR_RelZuzaz::N103dPorLote1Click()
{
    if (!DMRelat || !DMDados)
        return;
    QString totais;
    // Puts the batch filter on the payroll list and fills the totals text. A false result ends the
    // handler before the label or the report is touched.
    if (!FiltraLoteFolha(*DMRelat, *DMDados, FuncCalc_DM ? FuncCalc_DM->SetUsu_CDS : nullptr, totais))
        return;
    if (!totais.isEmpty())
        Label13->setText(totais);
    // The filter stays: the centre's next operations work on this batch.
    ClientDataSet &folha = *DMRelat->CDS_Zuzaz;
    // A set, so an employee with several payroll rows in the batch counts once: rows for 10, 10
    // and 22 give "00002" in the caption.
    QSet<int> funcionarios;
    // Only a starting value: each row read below overwrites it, so the last row's MESANO is the
    // month summarised, and the chosen month serves when the filtered list is empty.
    QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    for (folha.first(); !folha.eof(); folha.next()) {
        funcionarios.insert(int(folha.fieldByName(QStringLiteral("MATFUN")).asInteger()));
        mes = folha.fieldByName(QStringLiteral("MESANO")).asString();
    }
    // The loop leaves the list past its end; going back to the first row gives the screen a
    // current row again.
    folha.first();
    ClientDataSet itens(QStringLiteral("ResumoLote"));
    relat::preencheResumoLote(itens, DMDados->TOLV.connection(), mes, sessao().CodEmpresa, funcionarios);
    TFR_PrintResLote form(&itens, DMDados->CDS_Empresa, this);
    form.RLLabel2->setCaption(referenciaMes());
    form.RLLabel7->setCaption(DMRelat->CDS_ResLotes->fieldByName(QStringLiteral("NOMELOTE")).asString().trimmed());
    form.RLLabel8->setCaption(StrZero(funcionarios.size(), 5) + QStringLiteral(" Funcionários Líquido..R$ ")
                              + report::formatMask(DMRelat->TOTAL(), QStringLiteral("#,##0.00")));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::N104f1Click()
{
    if (!DMDados)
        return;
    // The annual summaries take their year from the spin box and ignore MesRelatorio.
    const QString ano = QString::number(SpinEdit1->value());
    ClientDataSet itens(QStringLiteral("ResAnualRde_CDS"));
    relat::preencheResumoAnual(itens, DMDados->TOLV.connection(), ano, sessao().CodEmpresa);
    TFR_PrintResAno form(&itens, DMDados->CDS_Empresa, this);
    form.RLLabel18->setCaption(QStringLiteral("Resumo Remunerações/Descontos - ") + ano);
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::N104gApenasTipo1Click()
{
    if (!DMDados)
        return;
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    ClientDataSet itens(QStringLiteral("Resumo_CDS"));
    relat::abreResumoTipoLancamento(itens, DMDados->TOLV.connection(), mes, sessao().CodEmpresa);
    TFR_PrintResgerFol form(&itens, DMDados->CDS_Empresa, this);
    form.RLLabel2->setCaption(QStringLiteral("RefERENTE mês..: ") + mes);
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::N104hPorTipoContrato1Click()
{
    // An open payroll with at least one row is needed, because the month is read from its current
    // row and not from MesRelatorio.
    if (!DMRelat || !DMDados || !comLinha(DMRelat->CDS_Zuzaz))
        return;
    const QString mes = DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString();
    ClientDataSet itens(QStringLiteral("Resumo_CDS"));
    relat::abreResumoTipoContrato(itens, DMDados->TOLV.connection(), mes, sessao().CodEmpresa);
    TFR_PrintResTipo form(&itens, DMDados->CDS_Empresa, this);
    // Splits the six digits: "032024" gives 3 for the month's name and "2024" for the year.
    form.RLLabel2->setCaption(QStringLiteral("Ref. ao Mês..: ") + DMDados->DescricaoMes(mes.left(2).toInt())
                              + QLatin1Char('/') + mes.mid(2, 4));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::N103ePorresurso1Click()
{
    if (!DMRelat || !DMDados)
        return;
    const QString ano = QString::number(SpinEdit1->value());
    ClientDataSet &contas = *DMRelat->ResRecurso_CDS;
    // Closed first because the dataset is shared and may still hold another year's rows; the new
    // parameters take effect with the open() below.
    contas.close();
    contas.paramByName(QStringLiteral("wano")).setAsString(ano);
    contas.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    contas.open();
    // Orders the rows by month and then by account, before the form receives them.
    contas.setIndexFieldNames(QStringLiteral("MES;CONTA"));
    TFR_PrintResRecurso form(&contas, DMDados->CDS_Empresa, DMDados, this);
    form.AnoRef->setCaption(QStringLiteral("Referente ao Ano - ") + ano);
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::N19910ProvisodeFriase13o1Click()
{
    if (!DMRelat || !DMDados || !comLinha(DMRelat->CDS_Zuzaz))
        return;
    const QString mes = DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString();
    ClientDataSet funcionarios(QStringLiteral("Provisao_CDS"));
    relat::abreProvisoes(funcionarios, DMDados->TOLV.connection(), mes, sessao().CodEmpresa);
    TFR_PrintProvFerDec form(&funcionarios, DMDados->CDS_Empresa, this);
    form.Titulo->setCaption(QStringLiteral("Relatório Analitico de Provisão Férias e Décimo..: ") + mes);
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::N19912AnaliticocomEncargos1Click()
{
    if (!DMRelat || !DMDados || !comLinha(DMRelat->CDS_Zuzaz))
        return;
    const QString mes = DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString();
    ClientDataSet funcionarios(QStringLiteral("ClientDataSet1"));
    relat::abreBasesFuncionarios(funcionarios, DMDados->TOLV.connection(), mes, sessao().CodEmpresa);
    TFR_PrintRelBases form(&funcionarios, DMDados->CDS_Empresa, this);
    form.RLLabel16->setCaption(QStringLiteral("Referente ao Mês..: ") + mes.left(2) + QLatin1Char('/') + mes.mid(2, 4));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

QString TFR_RelZuzaz::mesDaFolha() const
{
    // The payroll on screen decides the month when it has a row, so the net pay reports follow
    // what the user is looking at; only then come MesRelatorio and the session's month.
    if (DMRelat && comLinha(DMRelat->CDS_Zuzaz))
        return DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString();
    return MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
}

namespace {

// The net pay per sector over the bank list of the month (the current batch-summary row's
// batch with "Só  Lote" "Sim"), ordered by sector and name; the list is left unfiltered.
template <class Form>
void imprimeLiquidosSetor(QWidget *pai, bool soLote, const QString &referencia, const QString &mes)
{
    if (!DMRelat || !DMDados)
        return;
    const Sessao &s = sessao();
    ClientDataSet &lista = *DMRelat->CDS_RelBco;
    lista.close();
    // Turned off before reopening, so that a filter left by an earlier use can't hide rows of the
    // new month.
    lista.setFiltered(false);
    lista.paramByName(QStringLiteral("wmes")).setAsString(mes);
    lista.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    lista.paramByName(QStringLiteral("wusu")).setAsInteger(s.CodUsuario);
    lista.paramByName(QStringLiteral("wtab")).setAsInteger(s.NumTabSalarios);
    lista.open();
    QString texto = referencia;
    ClientDataSet *lotes = DMRelat->CDS_ResLotes;
    // With the batch option on but no batch-summary row, no filter is applied: the whole month is
    // printed under the plain month caption.
    if (soLote && comLinha(lotes)) {
        const qint64 lote = lotes->fieldByName(QStringLiteral("LOTE")).asInteger();
        lista.setFilter(FiltroEntregaCredito(lote, lotes->fieldByName(QStringLiteral("REMERSSA")).asString()));
        lista.setFiltered(true);
        // Swaps the month prefix for one that names the batch: " Ref. ao Mês..: 03/2024" with
        // batch 7 becomes " Ref. ao Lote - 7 do Mês..: 03/2024". The cut is by length, so both
        // texts must keep the same prefix.
        texto = QStringLiteral(" Ref. ao Lote - ") + QString::number(lote) + QString::fromUtf8(" do Mês..: ")
            + referencia.mid(QString::fromUtf8(" Ref. ao Mês..: ").size());
    }
    lista.setIndexFieldNames(QStringLiteral("CODSET;NOME"));
    {
        // The inner block destroys the form before the filter is cleared below, so no form is
        // still attached to the list when its rows change.
        Form form(&lista, DMDados->CDS_Empresa, pai);
        form.RLLabel2->setCaption(texto);
        VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
    }
    lista.setFiltered(false);
    lista.setFilter(QString());
}

} // namespace

void TFR_RelZuzaz::LiquidosGeralSetor1Click()
{
    // Index 0 of RadioGroup4 restricts the report to the current batch; any other index prints the
    // whole month.
    imprimeLiquidosSetor<TFR_PrinLiqGer>(this, RadioGroup4->itemIndex() == 0, referenciaMes(), mesDaFolha());
}

void TFR_RelZuzaz::BitBtn14Click()
{
    // Same rows, order and captions as LiquidosGeralSetor1Click; only the form class differs.
    imprimeLiquidosSetor<TFR_PrintLiqGerComp>(this, RadioGroup4->itemIndex() == 0, referenciaMes(), mesDaFolha());
}

void TFR_RelZuzaz::N19904Resumoanualporsetor1Click()
{
    if (!DMRelat || !DMDados)
        return;
    const QString ano = QString::number(SpinEdit1->value());
    ClientDataSet &fonte = *DMRelat->CDS_ResPgAnual;
    fonte.close();
    // The leading % is SQL's wildcard: "%2024" fits any month-year text that ends in that year.
    fonte.paramByName(QStringLiteral("wano")).setAsString(QStringLiteral("%") + ano);
    fonte.paramByName(QStringLiteral("wmesano")).setAsString(QStringLiteral("14") + ano);
    fonte.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    fonte.paramByName(QStringLiteral("wusu")).setAsInteger(sessao().CodUsuario);
    fonte.open();
    // the sector's name from the sector register, read once for the report
    const QHash<QString, QString> nomes = NomesSetores(DMDados->TOLV.connection(), sessao().CodEmpresa);
    // The rows are copied into plain values, so ResumoAnualSetor groups them without touching the
    // dataset.
    std::vector<PagamentoSetorMes> pagamentos;
    for (fonte.first(); !fonte.eof(); fonte.next()) {
        const QString setor = fonte.fieldByName(QStringLiteral("CODSET")).asString().trimmed();
        // The register's name wins, and the row's own NOMESETOR covers a code the register lacks.
        // The code is trimmed before the lookup, and MES "03" with the year 2024 makes the usual
        // "032024".
        pagamentos.push_back({setor,
                              nomes.value(setor, fonte.fieldByName(QStringLiteral("NOMESETOR")).asString().trimmed()),
                              fonte.fieldByName(QStringLiteral("MES")).asString().trimmed() + ano,
                              int(fonte.fieldByName(QStringLiteral("QTD")).asInteger()),
                              fonte.fieldByName(QStringLiteral("BRUTO")).asCurrency(),
                              fonte.fieldByName(QStringLiteral("DESCTO")).asCurrency(),
                              fonte.fieldByName(QStringLiteral("LIQUIDO")).asCurrency()});
    }
    TFR_PrintResPgAnual form(DMDados->CDS_Empresa, this);
    form.preenche(ResumoAnualSetor(pagamentos));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::N19911ResumocomEncargos1Click()
{
    if (!DMDados)
        return;
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    const qint64 empresa = sessao().CodEmpresa;
    db::Connection &con = DMDados->TOLV.connection();
    // The form gets a lookup instead of a dataset: given a code, it returns the name from
    // SECRETARIAS, or empty text when no row matches. The connection is captured by reference, so
    // it must stay alive as long as the form.
    TFR_PrintResEncargos form(DMDados->CDS_Empresa, [&con, empresa](const QString &secretaria) {
        const auto r = con.execute(QStringLiteral("select NOMESEC from SECRETARIAS where CODIGO = ? and EMPRESA = ?"),
                                   {secretaria, empresa});
        return r.rows.empty() ? QString() : r.rows[0][0].toString();
    }, this);
    form.preenche(ResumoEncargos(EncargosPorSetor(con, empresa, mes), NomesSetores(con, empresa)));
    form.RLLabel2->setCaption(QString::fromUtf8("Referente ao Mês...: ") + DMDados->DescricaoMes(mes.left(2).toInt())
                              + QLatin1Char('/') + QString::number(SpinEdit1->value()));
    VisualizaRelatorio(*form.RLReport1, con);
}

void TFR_RelZuzaz::BitBtn24Click()
{
    if (!DMRelat || !DMDados || !DMRelat->CDS_ZuzazComp->active())
        return;
    ClientDataSet &comp = *DMRelat->CDS_ZuzazComp;
    // Index 1 limits the summary to the employee on the current row, so an empty list then has
    // nothing to print. Otherwise an empty but open list is accepted, and the month comes from the
    // usual fallback.
    const bool umFuncionario = FiltroComp->itemIndex() == 1;
    if (umFuncionario && comp.isEmpty())
        return;
    const QString mes = comp.isEmpty() ? (MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio)
                                       : comp.fieldByName(QStringLiteral("MESANO")).asString();
    // Left without a value, it asks for the summary of all employees; a value restricts it to one.
    std::optional<qint64> matfun;
    if (umFuncionario)
        matfun = comp.fieldByName(QStringLiteral("MATFUN")).asInteger();
    ClientDataSet itens(QStringLiteral("ClientDataSet1"));
    relat::abreResumoComplementar(itens, DMDados->TOLV.connection(), mes, sessao().CodEmpresa, matfun);
    TFR_PrintResComp form(&itens, DMDados->CDS_Empresa, this);
    form.RLLabel2->setCaption(QStringLiteral("COMPLEMENTAR - ") + mes.left(2) + QLatin1Char('/') + mes.mid(2, 4));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::BitBtn13Click()
{
    if (!DMRelat || !DMDados || !comLinha(DMRelat->CDS_ZuzazComp))
        return;
    ClientDataSet &comp = *DMRelat->CDS_ZuzazComp;
    // the current batch-summary row's batch (the complementary row's own when there is none)
    ClientDataSet &fonte = comLinha(DMRelat->CDS_ResLotes) ? *DMRelat->CDS_ResLotes : comp;
    const qint64 lote = fonte.fieldByName(QStringLiteral("LOTE")).asInteger();
    // Keeps the batch's rows that have complementary net pay; rows with zero or less enter neither
    // the count nor the total.
    const QString filtro = QStringLiteral("LIQUIDOCOMP > 0 and ")
        + FiltroDoLote(lote, fonte.fieldByName(QStringLiteral("STATUS")).asInteger(),
                       fonte.fieldByName(QStringLiteral("REMERSSA")).asString());
    // Read before the filter goes on, because the filter may leave no current row to read it from.
    const QString mes = comp.fieldByName(QStringLiteral("MESANO")).asString();
    comp.setFilter(filtro);
    comp.setFiltered(true);
    QSet<int> funcionarios;
    Currency liquido;
    for (comp.first(); !comp.eof(); comp.next()) {
        funcionarios.insert(int(comp.fieldByName(QStringLiteral("MATFUN")).asInteger()));
        liquido += comp.fieldByName(QStringLiteral("LIQUIDOCOMP")).asCurrency();
    }
    // Counts rows, unlike the set above: two rows of the same employee add 2 here and one entry
    // there. It must be read before the filter is removed.
    const int linhas = comp.recordCount();
    // The list can be released before printing, since the form works on its own summary rows. The
    // cursor goes to the first row, not back to where the user was.
    comp.setFiltered(false);
    comp.setFilter(QString());
    comp.first();
    ClientDataSet itens(QStringLiteral("ResumoLote"));
    // The final true is passed only for this complementary summary; N103dPorLote1Click leaves that
    // argument out.
    relat::preencheResumoLote(itens, DMDados->TOLV.connection(), mes, sessao().CodEmpresa, funcionarios, true);
    TFR_PrintResLotComp form(&itens, DMDados->CDS_Empresa, this);
    const QString ref = referenciaMes();
    form.RLLabel2->setCaption(QString::fromUtf8(" Complementar Ref. ao Mês..: ")
                              + ref.mid(QString::fromUtf8(" Ref. ao Mês..: ").size()));
    // The batch name is read only when the batch summary supplied the batch; with the
    // complementary row as the source, the label keeps the form's own text.
    if (&fonte == DMRelat->CDS_ResLotes)
        form.RLLabel7->setCaption(fonte.fieldByName(QStringLiteral("NOMELOTE")).asString().trimmed());
    form.RLLabel8->setCaption(StrZero(linhas, 5) + QString::fromUtf8(" Funcionários Líquido..R$ ")
                              + report::formatMask(liquido, QStringLiteral("#,##0.00")));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

} // namespace zuzaz
