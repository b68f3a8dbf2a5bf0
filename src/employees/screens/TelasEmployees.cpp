#include "TelasEmployees.h"

#include "CargosSal.h"
#include "CtaFunc.h"
#include "FotoFunc.h"
#include "ModFormulario.h"
#include "ImpOutros.h"
#include "FuncEsocial.h"
#include "Funcionarios.h"
#include "PesqCEP.h"
#include "Recadastro.h"
#include "Sindicatos.h"
#include "TabEsocial.h"
#include "TabSal.h"
#include "TelasPesquisa.h"
#include "TelasImpressos.h"
#include "PrintContSin.h"

#include "esocial/ESocialDM.h"
#include "payroll/FuncCalc.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"
#include "data/Dados.h"
#include "data/RotinasDatas.h"
#include "employees/RegrasSindicatos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace zuzaz {

void registraTelasEmployees()
{
    // The union-fee list of a month ("mes" MMYYYY) for a pay item ("rde"), previewed: the
    // report centre's "Mensalidade Sindical" and "Contribuição Sindical(Anual)".
    registerActionOnce(QStringLiteral("ImprimeContribuicao"), [](QWidget *, const QVariantMap &args) -> QVariant {
        if (!DMRelat || !DMDados)
            return {};
        const QString mes = args.value(QStringLiteral("mes")).toString();
        ClientDataSet &contrib = *DMRelat->CDS_Contrib;
        contrib.close();
        contrib.paramByName(QStringLiteral("wmes")).setAsString(mes);
        contrib.paramByName(QStringLiteral("wcod")).setAsString(args.value(QStringLiteral("rde")).toString());
        contrib.open();
        {
            TFR_PrintContSin form(&contrib, DMDados->CDS_Empresa);
            form.RLLabel1->setCaption(TituloContribuicao(NomeMes(mes.left(2).toInt() - 1), mes.mid(2)));
            form.RLReport1->preview();
        }
        contrib.close();
        return true;
    });
    registerScreenOnce(QStringLiteral("TFR_Funcionarios"), [](QWidget *p) -> QDialog * { return new TFR_Funcionarios(p); });
    registerScreenOnce(QStringLiteral("TFR_FuncEsocial"), [](QWidget *p) -> QDialog * { return new TFR_FuncEsocial(p); });
    registerScreenOnce(QStringLiteral("TFR_CtaFunc"), [](QWidget *p) -> QDialog * { return new TFR_CtaFunc(p); });
    registerScreenOnce(QStringLiteral("TFR_ModFormulario"), [](QWidget *p) -> QDialog * { return new TFR_ModFormulario(p); });
    registerScreenOnce(QStringLiteral("TFR_FotoFunc"), [](QWidget *p) -> QDialog * { return new TFR_FotoFunc(p); });
    // Re-registration: the only screen of a profile "R" user, and the employee record's
    // "Simplificado".
    registerScreenOnce(QStringLiteral("TFR_Recadastro"), [](QWidget *p) -> QDialog * {
        return DMDados ? new TFR_Recadastro(*DMDados, p) : nullptr;
    });
    registerScreenOnce(QStringLiteral("TFR_ImpOutros"), [](QWidget *p) -> QDialog * { return new TFR_ImpOutros(p); });
    registraTelasPesquisa();
    registraImpressosFuncionario();
    registerScreenOnce(QStringLiteral("TFR_PesqCEP"), [](QWidget *p) -> QDialog * { return new TFR_PesqCEP(p); });
    registerScreenOnce(QStringLiteral("TFR_CargosSal"), [](QWidget *p) -> QDialog * { return new TFR_CargosSal(p); });
    registerScreenOnce(QStringLiteral("TFR_TabSal"), [](QWidget *p) -> QDialog * {
        return new TFR_TabSal(FuncCalc_DM->TabSal_CDS, FuncCalc_DM->TabSal1_CDS, p);
    });
    registerScreenOnce(QStringLiteral("TFR_TabEsocial"), [](QWidget *p) -> QDialog * { return new TFR_TabEsocial(DM_ESocial, p); });
    registerScreenOnce(QStringLiteral("TFR_Sindicatos"), [](QWidget *p) -> QDialog * {
        return new TFR_Sindicatos(DMRelat ? DMRelat->CDS_Associados : nullptr, DMRelat ? DMRelat->CDS_Contrib : nullptr,
                                  DMRelat ? DMRelat->CDS_RemDesc : nullptr, p);
    });
}

} // namespace zuzaz
