#include "TelasBanking.h"

#include "Bancos.h"
#include "CCheque.h"
#include "CadLotes.h"
#include "ControleEmprestimos.h"
#include "CredConta.h"
#include "CredFerias.h"
#include "LibCCWeb.h"
#include "NovoCrdCta.h"
#include "PagTec.h"
#include "PlanoSaude.h"
#include "PrintBanco.h"
#include "PrintDecVT.h"
#include "VTransp.h"
#include "CadVT.h"

#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "reports/DMRelatorios.h"

#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasBanking()
{
    registerScreenOnce(QStringLiteral("TFR_LibCCWeb"), [](QWidget *p) -> QDialog * {
        return new TFR_LibCCWeb(DMDados ? DMDados->CDS_FolGeral : nullptr, DMRelat ? DMRelat->CDS_Zuzaz : nullptr, p);
    });
    // The own pay slips of a profile "C" user, over the report module's payroll rows.
    registerScreenOnce(QStringLiteral("TFR_CCheque"), [](QWidget *p) -> QDialog * {
        if (!DMRelat)
            return nullptr;
        return new TFR_CCheque(DMRelat->CDS_Zuzaz, DMRelat->CDS_RdeGeral, DMDados ? DMDados->CDS_Carimbo : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_ControleEmprestimos"), [](QWidget *p) -> QDialog * {
        if (!DMDados)
            return nullptr;
        return new TFR_ControleEmprestimos(*DMDados, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Bancos"), [](QWidget *p) -> QDialog * { return new TFR_Bancos(p); });
    registerScreenOnce(QStringLiteral("TFR_CadLotes"), [](QWidget *p) -> QDialog * { return new TFR_CadLotes(p); });
    registerScreenOnce(QStringLiteral("TFR_PlanoSaude"), [](QWidget *p) -> QDialog * {
        if (!DadosTerc || !DMDados)
            return nullptr;
        return new TFR_PlanoSaude(DadosTerc->PlanoSaudeCDS, DMDados->CDS_TabRde, p);
    });
    registerScreenOnce(QStringLiteral("TFR_PagTec"), [](QWidget *p) -> QDialog * {
        if (!DMDados || !DMdados1)
            return nullptr;
        return new TFR_PagTec(&DMDados->TOLV.connection(), DMdados1->TerceiosCDS, p);
    });
    // The session's month; its batch is the month's number unless the company pays by
    // batches (the clerk changes both on the screen).
    registerScreenOnce(QStringLiteral("TFR_CredConta"), [](QWidget *p) -> QDialog * {
        if (!DMDados)
            return nullptr;
        const Sessao &s = sessao();
        return new TFR_CredConta(&DMDados->TOLV.connection(), s.CodEmpresa, s.MesAno, s.MesAno.left(2).toInt(), p);
    });
    registerScreenOnce(QStringLiteral("TFR_CredFerias"), [](QWidget *p) -> QDialog * {
        if (!DMDados)
            return nullptr;
        return new TFR_CredFerias(&DMDados->TOLV.connection(), sessao().CodEmpresa, sessao().MesAno, p);
    });
    // The deposit list by bank under the caller's title ("titulo"): the caller's "lista" (a
    // ClientDataSet as the caller filtered and ordered it) or, without one, the shared deposit
    // list (TDMRelat.CDS_ArqBco) by bank and name. Previews it and answers the texts of the
    // pages printed.
    registerActionOnce(QStringLiteral("TFR_PrintRelBco"), [](QWidget *, const QVariantMap &a) -> QVariant {
        auto *lista = qobject_cast<ClientDataSet *>(a.value(QStringLiteral("lista")).value<QObject *>());
        if (!lista && DMRelat && DMRelat->CDS_ArqBco) {
            lista = DMRelat->CDS_ArqBco;
            lista->setIndexFieldNames(QStringLiteral("BCOSAL;NOME"));
        }
        if (!DMDados || !lista)
            return {};
        ClientDataSet empresa(QStringLiteral("EmpresaRelBco"));
        empresa.setConnection(&DMDados->TOLV.connection());
        empresa.setCommandText(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = :wemp"));
        empresa.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
        empresa.open();
        TFR_PrintRelBco form(lista, &empresa, &DMDados->TOLV.connection());
        form.RLLabel1->setCaption(a.value(QStringLiteral("titulo")).toString());
        form.RLReport1->preview();
        QStringList textos;
        const report::PreparedReport &p = form.RLReport1->prepared();
        for (int i = 1; i <= p.pageCount(); ++i)
            textos << p.pageTexts(i);
        return textos;
    });
    registerScreenOnce(QStringLiteral("TFR_NovoCrdCta"), [](QWidget *p) -> QDialog * { return new TFR_NovoCrdCta(p); });
    // The transport-voucher declaration of the current rows of the shared employee list,
    // which the caller filters (the employee record: on its employee). Previews it, or writes
    // it to the file "ARQUIVO" when given.
    registerActionOnce(QStringLiteral("TFR_PrintDecVT"), [](QWidget *, const QVariantMap &a) -> QVariant {
        if (!DMDados || !DMDados->CDS_Funcionarios->active())
            return false;
        TFR_PrintDecVT form(DMDados->CDS_Funcionarios, DMDados->TOLV.connection());
        const QString arquivo = a.value(QStringLiteral("ARQUIVO")).toString();
        if (arquivo.isEmpty())
            return form.RLReport1->preview();
        form.RLReport1->saveToFile(arquivo);
        return true;
    });
    registerScreenOnce(QStringLiteral("TFR_VTransp"), [](QWidget *p) -> QDialog * {
        if (!DMDados)
            return nullptr;
        return new TFR_VTransp(*DMDados, p);
    });
    // The older voucher register by supplying company (no menu entry opens it).
    registerScreenOnce(QStringLiteral("TFR_CadVT"), [](QWidget *p) -> QDialog * {
        if (!DMDados)
            return nullptr;
        return new TFR_CadVT(*DMDados, p);
    });
}

} // namespace zuzaz
