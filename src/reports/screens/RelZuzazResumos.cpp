// The report centre's payment summaries by sector and by batch.
#include "RelZuzaz.h"

#include "ImpressaoRelatorio.h"
#include "PrintResumosAno.h"
#include "PrintResumosFuncionario.h"
#include "PrintResumosSetorLote.h"
#include "PrintResumosTipo.h"
#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/currency/DisplayMask.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Prompter.h"
#include "reports/DMRelatorios.h"
#include "reports/RegrasRelZuzaz.h"
#include "reports/ResumosSetorLote.h"

#include <QLabel>
#include <QSpinBox>
#include <QSet>

namespace zuzaz {

namespace {

bool comLinha(ClientDataSet *cds)
{
    return cds && cds->active() && !cds->isEmpty();
}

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
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    ClientDataSet itens(QStringLiteral("ResumoSetor_CDS"));
    relat::abreResumoSetor(itens, DMDados->TOLV.connection(), mes, empresaAtual(), sessao().CodUsuario);
    TFR_PrintResSet form(&itens, DMDados->CDS_Empresa, nullptr, this);
    form.RLLabel2->setCaption(referenciaMes());
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::N103cSetorComBases1Click()
{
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
    itens.setFilter(QStringLiteral("CODSET='%1'").arg(setor));
    itens.setFiltered(true);
    ClientDataSet bases(QStringLiteral("BasesSet_CDS"));
    relat::abreBasesSetor(bases, DMDados->TOLV.connection(), mes, sessao().CodEmpresa, setor);
    ClientDataSet &folha = *DMRelat->CDS_Zuzaz;
    int funcionarios = 0;
    if (folha.active()) {
        folha.setFilter(QStringLiteral("CODSET='%1'").arg(setor));
        folha.setFiltered(true);
        funcionarios = folha.recordCount();
    }
    TFR_PrintResSet form(&itens, DMDados->CDS_Empresa, &bases, this);
    form.RLLabel2->setCaption(QStringLiteral(" Ref. ao Mês..: ")
                              + referenciaMes().mid(QStringLiteral(" Ref. ao Mês..: ").size()).remove(QLatin1Char('/')));
    form.RLLabel10->setCaption(StrZero(funcionarios, 5) + QStringLiteral(" funcionários neste setor"));
    form.RLLabel9->setCaption(QStringLiteral("         B. INSS EMP    B. INSS FUNC          BASE FGTS           "
                                             "S.MATERN        S. FAMILIA      INSS DESC."));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
    if (folha.active())
        folha.setFiltered(false);
}

void TFR_RelZuzaz::N103dPorLote1Click()
{
    if (!DMRelat || !DMDados)
        return;
    QString totais;
    if (!FiltraLoteFolha(*DMRelat, *DMDados, FuncCalc_DM ? FuncCalc_DM->SetUsu_CDS : nullptr, totais))
        return;
    if (!totais.isEmpty())
        Label13->setText(totais);
    // The filter stays: the centre's next operations work on this batch.
    ClientDataSet &folha = *DMRelat->CDS_Zuzaz;
    QSet<int> funcionarios;
    QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    for (folha.first(); !folha.eof(); folha.next()) {
        funcionarios.insert(int(folha.fieldByName(QStringLiteral("MATFUN")).asInteger()));
        mes = folha.fieldByName(QStringLiteral("MESANO")).asString();
    }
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
    if (!DMRelat || !DMDados || !comLinha(DMRelat->CDS_Zuzaz))
        return;
    const QString mes = DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString();
    ClientDataSet itens(QStringLiteral("Resumo_CDS"));
    relat::abreResumoTipoContrato(itens, DMDados->TOLV.connection(), mes, sessao().CodEmpresa);
    TFR_PrintResTipo form(&itens, DMDados->CDS_Empresa, this);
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
    contas.close();
    contas.paramByName(QStringLiteral("wano")).setAsString(ano);
    contas.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    contas.open();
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

} // namespace zuzaz
