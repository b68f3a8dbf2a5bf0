#include "TelasReports.h"

#include "PrintCCCompara.h"
#include "PrintCCheque.h"
#include "PrintConferencia.h"
#include "PrintFolAnalitica.h"
#include "PrintFolhaAnalitica.h"
#include "PrintResRde.h"
#include "PrintListasValores.h"
#include "PrintRelCad.h"
#include "PrintSetores.h"
#include "RelCad.h"
#include "RelZuzaz.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/DMDados2.h"
#include "reports/DMRelatorios.h"
#include "reports/CalculoAberto.h"
#include "reports/ContraCheque.h"
#include "reports/RegrasRelZuzaz.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"

namespace zuzaz {

void registraTelasReports()
{
    // The registry report centre (main menu "2 - Cadastro").
    registerScreenOnce(QStringLiteral("TFR_RelCad"), [](QWidget *p) -> QDialog * {
        if (!DMDados || !DMRelat)
            return nullptr;
        return new TFR_RelCad(*DMDados, *DMRelat, p);
    });
    // The pay-slip PDF list of the web publication, when that module holds it.
    registerScreenOnce(QStringLiteral("TFR_RelZuzaz"), [](QWidget *p) -> QDialog * {
        return new TFR_RelZuzaz(Dados2 ? Dados2->dataSet(QStringLiteral("CCPDF_CDS")) : nullptr, p);
    });
    // The sector table of the sector register ("Imprimir"): previews its print list
    // ("ImpSet_CDS") and frees the form.
    registerActionOnce(QStringLiteral("TFR_PrintSetores"), [](QWidget *, const QVariantMap &args) -> QVariant {
        auto *setores = qobject_cast<ClientDataSet *>(args.value(QStringLiteral("ImpSet_CDS")).value<QObject *>());
        TFR_PrintSetores form(setores, DMDados ? DMDados->CDS_Empresa : nullptr,
                              DMDados ? &DMDados->TOLV.connection() : nullptr);
        form.RLReport1->preview();
        return true;
    });
    // "Funcionários do Setor" of the sector register: the registry list of the company's
    // employees (CDS_RelCad), by sector. The list is loaded for the session when no report
    // centre has loaded it.
    registerActionOnce(QStringLiteral("TFR_PrintFuncSet"), [](QWidget *, const QVariantMap &) -> QVariant {
        if (!DMDados || !DMRelat)
            return false;
        ClientDataSet &lista = *DMRelat->CDS_RelCad;
        if (!lista.active()) {
            const Sessao &s = sessao();
            lista.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
            lista.paramByName(QStringLiteral("wtab")).setAsInteger(s.NumTabSalarios);
            lista.paramByName(QStringLiteral("wusu")).setAsInteger(s.CodUsuario);
            lista.open();
            lista.setIndexFieldNames(QStringLiteral("SETOR;NOME"));
        }
        if (!DMDados->CDS_Empresa->active())
            DMDados->CDS_Empresa->open();
        DMDados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {sessao().CodEmpresa});
        // The register counts the active employees of a sector (CODAFT 0); its print lists
        // the same ones, within whatever selection the list holds. The list's own filter
        // comes back afterwards.
        struct Volta {
            ClientDataSet &l;
            QString texto = l.filter();
            bool filtrado = l.filtered();
            std::function<bool(ClientDataSet &)> regra = l.onFilterRecord;
            ~Volta()
            {
                l.setOnFilterRecord(regra);
                l.setFilter(texto);
                l.setFiltered(filtrado);
            }
        } volta{lista};
        if (!volta.filtrado)
            lista.setFilter(QString());
        lista.setOnFilterRecord([regra = volta.filtrado ? volta.regra : nullptr](ClientDataSet &d) {
            return d.fieldByName(QStringLiteral("CODAFT")).asInteger() == 0 && (!regra || regra(d));
        });
        lista.setFiltered(true);
        lista.first();
        TFR_PrintFuncSet form(&lista, DMDados->CDS_Empresa);
        form.RLReport1->preview();
        return true;
    });
    // The calculation screen's previews, conference sheets and comparisons.
    registraFormsConferencia();
    // The conference prints of the open calculation (a month's or a 13th-salary run's key in
    // "MESANO"), with the caller's reference text ("REFERENCIA"); previewed, or written to the
    // PDF file "ARQUIVO" when given. They answer how many rows they printed.
    auto imprime = [](report::Report &r, const QVariantMap &args) {
        const QString arquivo = args.value(QStringLiteral("ARQUIVO")).toString();
        if (arquivo.isEmpty())
            r.preview();
        else
            r.saveToFile(arquivo);
    };
    // The comparison slip of a month's stored comparison (the maintenance console's).
    registerActionOnce(QStringLiteral("TFR_PrintCC_Compara"), [imprime](QWidget *, const QVariantMap &args) -> QVariant {
        if (!DMDados)
            return 0;
        return imprimeCCCompara(*DMDados, args, [&](report::Report &r) { imprime(r, args); });
    });
    registerActionOnce(QStringLiteral("TFR_PrintPreviaAlfa"), [imprime](QWidget *, const QVariantMap &args) -> QVariant {
        if (!DMDados || !DMRelat)
            return 0;
        TFR_PrintFolhaAnalitica form(TFR_PrintFolhaAnalitica::Modelo::PrintPreviaAlfa, *DMRelat, *DMDados);
        const Sessao &s = sessao();
        const int n = form.Previa->abre(args.value(QStringLiteral("MESANO")).toString(), s.CodEmpresa, s.NumTabSalarios);
        form.Referencia->setCaption(args.value(QStringLiteral("REFERENCIA")).toString());
        imprime(*form.RLReport1, args);
        return n;
    });
    // The analytic sheet of a released month for a caller outside the report centre (the
    // maintenance console's "Zuzaz Alfabética"): MESANO, REFERENCIA; ARQUIVO writes a PDF
    // instead of the preview. Returns the employees printed (0: no released payroll).
    registerActionOnce(QStringLiteral("TFR_PrintFolAnalitica"), [imprime](QWidget *, const QVariantMap &args) -> QVariant {
        if (!DMDados || !DMRelat)
            return 0;
        const QString mesAno = args.value(QStringLiteral("MESANO")).toString();
        const int n = CarregaFolhaRelatorio(*DMRelat, mesAno);
        if (n == 0)
            return 0;
        DMRelat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
        DMRelat->CDS_Zuzaz->first();
        const Currency nocivos = FuncCalc_DM ? FuncCalc_DM->TotalAgNoc(mesAno, sessao().CodEmpresa) : Currency();
        TFR_PrintFolAnalitica form(false, *DMRelat, *DMDados, nocivos);
        form.RLLabel2->setCaption(args.value(QStringLiteral("REFERENCIA")).toString());
        imprime(*form.RLReport1, args);
        return n;
    });
    registerActionOnce(QStringLiteral("TFR_PrintFlConf"), [imprime](QWidget *, const QVariantMap &args) -> QVariant {
        if (!DMDados)
            return 0;
        TFR_PrintFolAnalitica form(*DMDados);
        const Sessao &s = sessao();
        const int n = form.Previa->abre(args.value(QStringLiteral("MESANO")).toString(), s.CodEmpresa, s.NumTabSalarios,
                                        args.value(QStringLiteral("SO_NAO_LIBERADOS"), true).toBool());
        form.RLLabel2->setCaption(args.value(QStringLiteral("REFERENCIA")).toString());
        imprime(*form.RLReport1, args);
        return n;
    });
    registerActionOnce(QStringLiteral("TFR_PrintResRde"), [imprime](QWidget *, const QVariantMap &args) -> QVariant {
        if (!DMDados || !DMRelat)
            return 0;
        TFR_PrintResRde form(*DMRelat, *DMDados);
        const int n = form.abre(args.value(QStringLiteral("MESANO")).toString(), sessao().CodEmpresa);
        form.RLLabel2->setCaption(args.value(QStringLiteral("REFERENCIA")).toString());
        imprime(*form.RLReport1, args);
        return n;
    });
    // The pay slip of one employee's history month (the employee record's "&Contra Cheque"):
    // "MESANO", "MATFUN" and the reference line "REFERENCIA". Every sector of the user's print
    // selection is ticked first, so the employee is never left out by it. Answers false when
    // the month has no payroll row of the employee.
    registerActionOnce(QStringLiteral("TFR_PrintCCheque"), [](QWidget *, const QVariantMap &args) -> QVariant {
        if (!DMDados || !DMRelat)
            return false;
        const Sessao &s = sessao();
        const QString mesAno = args.value(QStringLiteral("MESANO")).toString().trimmed();
        const qint64 matfun = args.value(QStringLiteral("MATFUN")).toLongLong();
        db::Connection &con = DMDados->TOLV.connection();
        con.execute(QStringLiteral("update SETUSU set IMPRIM = 0 where CODUSU = ?"), {s.CodUsuario});
        ClientDataSet &fol = *DMRelat->CDS_Zuzaz;
        fol.close();
        fol.setFiltered(false);
        fol.paramByName(QStringLiteral("wmes")).setAsString(mesAno);
        fol.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
        fol.paramByName(QStringLiteral("wusu")).setAsInteger(s.CodUsuario);
        fol.paramByName(QStringLiteral("wtab")).setAsInteger(s.NumTabSalarios);
        fol.open();
        ClientDataSet &itens = *DMRelat->CDS_RdeGeral;
        if (!itens.active())
            itens.open();
        // complementary items (kind 9) stay off the slip, as on the report centre's
        itens.setFilter(QStringLiteral("TIPORDE <> 9"));
        itens.setFiltered(true);
        fol.setFilter(QStringLiteral("MESANO = ") + db::quoted(mesAno) + QStringLiteral(" AND MATFUN=")
                      + QString::number(matfun));
        fol.setFiltered(true);
        const bool tem = !fol.isEmpty();
        if (tem) {
            TFR_PrintCCheque form(*DMRelat, *DMDados);
            form.RLLabel3->setCaption(args.value(QStringLiteral("REFERENCIA")).toString());
            form.RLReport1->preview();
        }
        fol.setFiltered(false);
        fol.setFilter(QString());
        return tem;
    });
    // The pay slips of the payroll rows TDMRelat.CDS_Zuzaz holds as the caller filtered it,
    // with their items as loaded, under the reference line "REFERENCIA"; the first 13th-salary
    // instalment condensed when the company asks for it (EMPRESA.RESUMIR_DECI 0). Previews them;
    // answers whether anything was shown.
    registerActionOnce(QStringLiteral("TFR_PrintCChequeAtual"), [](QWidget *, const QVariantMap &args) -> QVariant {
        if (!DMDados || !DMRelat)
            return false;
        ClientDataSet &fol = *DMRelat->CDS_Zuzaz;
        if (!fol.active() || fol.isEmpty())
            return false;
        const auto r = DMDados->TOLV.connection().execute(
            QStringLiteral("select RESUMIR_DECI from EMPRESA where CODIGO = ?"), {sessao().CodEmpresa});
        const qint64 resumir = r.rows.empty() || r.rows[0][0].isNull() ? 1 : r.rows[0][0].toLongLong();
        TFR_PrintCCheque form(*DMRelat, *DMDados);
        form.setResumeDecimo(ResumeDecimo(resumir, fol.fieldByName(QStringLiteral("MESANO")).asString()));
        form.RLLabel3->setCaption(args.value(QStringLiteral("REFERENCIA")).toString());
        return form.RLReport1->preview();
    });
    // The food-basket signature lists of the main menu over TDMRelat.CDS_Cesta as the menu
    // opened and ordered it; "titulo": the heading.
    for (const bool porSetor : {false, true}) {
        const QString nome = porSetor ? QStringLiteral("TFR_PrintCestaBasicaSetor") : QStringLiteral("TFR_PrintCestaBasica");
        registerActionOnce(nome, [porSetor](QWidget *, const QVariantMap &args) -> QVariant {
            if (!DMRelat || !DMDados)
                return {};
            TFR_PrintCestaBasica form(DMRelat->CDS_Cesta, DMDados->CDS_Empresa, porSetor);
            form.RLLabel1->setCaption(args.value(QStringLiteral("titulo")).toString());
            form.RLReport1->preview();
            return true;
        });
    }
}

} // namespace zuzaz
