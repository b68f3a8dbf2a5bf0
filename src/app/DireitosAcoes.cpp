#include "DireitosAcoes.h"

#include "platform/widgets/ActionRights.h"

namespace zuzaz {

namespace {

QStringList telas(std::initializer_list<const char *> nomes)
{
    QStringList l;
    for (const char *n : nomes)
        l << QString::fromLatin1(n);
    return l;
}

} // namespace

const std::vector<DireitoAcao> &direitosAcoes()
{
    // The screens are the ones whose menu entries lead to the action: the employee record's
    // printouts belong to "Funcionários", a termination's documents to "Rescisões", the
    // checks of the calculation to "Zuzaz de Pagamento", and so on.
    const QStringList funcionarios = telas({"TFR_Funcionarios"});
    const QStringList rescisoes = telas({"TFR_Rescisoes"});
    const QStringList calculo = telas({"TFR_CalcZuzaz"});
    const QStringList relatorios = telas({"TFR_RelZuzaz"});
    static const std::vector<DireitoAcao> tabela{
        // The viewers: a manual, a page, a picture file; nothing of the client's data.
        {"TFR_VerPDF", {}},
        {"TFR_PagWeb", {}},
        {"TImageForm", {}},
        // The employee record's printouts.
        {"TFR_PrintFicha", funcionarios},
        {"TFR_PrintFicFuncional", funcionarios},
        {"TFR_PrintFichaSF", funcionarios},
        {"TFR_PrintDecSF", funcionarios},
        {"TFR_RecEntCTPS", funcionarios},
        {"TFR_PrintAutEmprest", funcionarios},
        {"TFR_PrintMedOcup", funcionarios},
        {"TFR_PrintFuncSet1", funcionarios},
        {"TFR_PrintFuncDep", funcionarios},
        {"TFR_PrintDecVT", funcionarios},
        {"TFR_PrintCCheque", funcionarios},
        // The averages of vacations and terminations.
        {"TFR_CalcMedias", telas({"TFR_Funcionarios", "TFR_Rescisoes"})},
        {"TFR_PrintMediasRescisao", telas({"TFR_Funcionarios", "TFR_Rescisoes"})},
        // A termination's documents, letters, lists and bank file.
        {"TFR_PrintRescisaoNovo", rescisoes},
        {"TFR_PrintRescisao", rescisoes},
        {"TFR_PrintTermoQuitacaoRescisao", rescisoes},
        {"TFR_PrintTermoHomologacaoRescisao", rescisoes},
        {"TFR_PrintSeguro", rescisoes},
        {"TFR_PrintAviso", rescisoes},
        {"TFR_PrintAvso1", rescisoes},
        {"TFR_PrintAviso2", rescisoes},
        {"TFR_PrintAviso3", rescisoes},
        {"TFR_PrintComTerCont", rescisoes},
        {"TFR_PrintRelrescisoes", rescisoes},
        {"RescisoesImprimeBanco", rescisoes},
        {"RescisoesGeraArqBanco", rescisoes},
        {"RescisaoGravaHistorico", rescisoes},
        // The bank list of a payment: advance and month, vacations, terminations.
        {"TFR_PrintRelBco", telas({"TFR_CalcZuzaz", "TFR_ProgFerias", "TFR_Rescisoes"})},
        // The checks of the calculation (monthly and 13th salary) and of the report centre.
        {"TFR_PlanPrevia", calculo},
        {"TFR_PrintResPrevia", calculo},
        {"TFR_PrintConfRDE", calculo},
        {"TFR_PrintCompMes", calculo},
        {"TFR_PrintFLComparaSint", calculo},
        {"TFR_PrintComparativo", calculo},
        {"TFR_PrintFolCompara", calculo},
        {"TFR_PrintPrevia", calculo},
        {"TFR_PrintFlSinterica", calculo},
        {"TFR_PrintPreviaAlfa", telas({"TFR_CalcZuzaz", "TFR_CalcDecimo"})},
        {"TFR_PrintResRde", telas({"TFR_CalcZuzaz", "TFR_CalcDecimo"})},
        {"TFR_PrintFlConf", telas({"TFR_CalcZuzaz", "TFR_CalcDecimo"})},
        {"TFR_PrintINSSDif", relatorios},
        {"TFR_PrintCompara", relatorios},
        {"TFR_PrintComp", relatorios},
        {"ImprimeContribuicao", relatorios},
        // The maintenance console's checks.
        {"TFR_PrintFolAnalitica", telas({"TFR_Rotinas"})},
        {"TFR_PrintCC_Compara", telas({"TFR_Rotinas"})},
        // The sectors' lists.
        {"TFR_PrintSetores", telas({"TFR_Setores"})},
        {"TFR_PrintFuncSet", telas({"TFR_Setores"})},
        // The food-basket lists are menu entries of their own.
        {"TFR_PrintCestaBasica", telas({"TFR_PrintCestaBasica"})},
        {"TFR_PrintCestaBasicaSetor", telas({"TFR_PrintCestaBasicaSetor"})},
        // SIGA's printouts.
        {"TFR_PrintSigaPadrao", telas({"TFR_Siga"})},
        {"TFR_PrintSigaNossoPadrao", telas({"TFR_Siga"})},
        // The paycheck of the cheque-clerk profile, whose one screen it is (that profile
        // never reaches the menu).
        {"TFR_PrintCChequeAtual", telas({"TFR_CCheque"})},
    };
    return tabela;
}

void declaraDireitosAcoes()
{
    for (const DireitoAcao &d : direitosAcoes())
        setActionRights(QString::fromLatin1(d.acao), d.telas);
}

} // namespace zuzaz
