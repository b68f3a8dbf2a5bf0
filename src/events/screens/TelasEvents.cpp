#include "TelasEvents.h"

#include "CalcDecimo.h"
#include "CalcFixos.h"
#include "DirRescisao.h"
#include "PrintAvisoPrevio.h"
#include "PrintRelRescisoes.h"
#include "PrintRescisao.h"
#include "PrintSeguro.h"
#include "PrintTermosRescisao.h"
#include "RescisaoDireitos.h"
#include "Rescisoes.h"
#include "ViraMesTela.h"

#include "banking/RemessaDeposito.h"
#include "data/Dados.h"
#include "events/CreditoRescisao.h"
#include "events/LancaRescisao.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"

namespace zuzaz {

namespace {

ChaveRescisao chaveDe(const QVariantMap &a)
{
    return {a.value(QStringLiteral("EMPRESA")).toInt(), a.value(QStringLiteral("CODIGO")).toInt(),
            a.value(QStringLiteral("VIARES"), 1).toInt()};
}

// A document of one termination copy: EMPRESA, CODIGO, VIARES. Shows the preview.
template <class Formulario>
void registraDocumento(const char *nome)
{
    registerActionOnce(QString::fromLatin1(nome), [](QWidget *, const QVariantMap &a) -> QVariant {
        if (!DMDados)
            return false;
        Formulario f(DMDados->TOLV.connection());
        if (!f.abre(chaveDe(a)))
            return false;
        return f.RLReport1->preview();
    });
}

// A notice letter of the employee's latest notice: EMPRESA, MATFUN.
template <class Formulario>
void registraCarta(const char *nome)
{
    registerActionOnce(QString::fromLatin1(nome), [](QWidget *, const QVariantMap &a) -> QVariant {
        if (!DMDados)
            return false;
        Formulario f(DMDados->TOLV.connection());
        if (!f.abre(a.value(QStringLiteral("EMPRESA")).toInt(), a.value(QStringLiteral("MATFUN")).toInt()))
            return false;
        return f.RLReport1->preview();
    });
}

// The terminations of the period with the marks the screen holds: MARCAS maps
// "codigo/via" to "Sim" or "Não"; a termination not in it keeps the mark it gets on
// entering the tab.
std::vector<RescisaoCredito> rescisoesMarcadas(const QVariantMap &a)
{
    auto r = RescisoesParaCredito(DMDados->TOLV.connection(), a.value(QStringLiteral("EMPRESA")).toInt(),
                                  a.value(QStringLiteral("DATAINI")).toDate(), a.value(QStringLiteral("DATAFIM")).toDate());
    const QVariantMap marcas = a.value(QStringLiteral("MARCAS")).toMap();
    for (RescisaoCredito &c : r) {
        const QString k = QStringLiteral("%1/%2").arg(c.codigo).arg(c.via);
        if (marcas.contains(k))
            c.marca = marcas.value(k).toString();
    }
    return r;
}

} // namespace

void registraTelasEvents()
{
    registerScreenOnce(QStringLiteral("TFR_Rescisoes"), [](QWidget *p) -> QDialog * { return new TFR_Rescisoes(p); });
    registerScreenOnce(QStringLiteral("TFR_RescisaoDireitos"),
                       [](QWidget *p) -> QDialog * { return new TFR_RescisaoDireitos(*DMDados, p); });
    // The rights-table editor: no menu entry opens it, only its name.
    registerScreenOnce(QStringLiteral("TFR_DirRescisao"),
                       [](QWidget *p) -> QDialog * { return new TFR_DirRescisao(DMDados->CDS_DirRes, p); });
    registerScreenOnce(QStringLiteral("TFR_CalcDecimo"),
                       [](QWidget *p) -> QDialog * { return new TFR_CalcDecimo(*DMDados, *FuncCalc_DM, p); });
    registerScreenOnce(QStringLiteral("TFR_ViraMes"), [](QWidget *p) -> QDialog * { return new TFR_ViraMes(*DMDados, p); });
    registerScreenOnce(QStringLiteral("TFR_CalcFixos"),
                       [](QWidget *p) -> QDialog * { return new TFR_CalcFixos(*DMDados, p); });

    // The termination documents.
    registraDocumento<TFR_PrintRescisaoNovo>("TFR_PrintRescisaoNovo");
    registraDocumento<TFR_PrintRescisao>("TFR_PrintRescisao");
    registraDocumento<TFR_PrintTermoQuitacaoRescisao>("TFR_PrintTermoQuitacaoRescisao");
    registraDocumento<TFR_PrintTermoHomologacaoRescisao>("TFR_PrintTermoHomologacaoRescisao");
    registraDocumento<TFR_PrintSeguro>("TFR_PrintSeguro");
    registraCarta<TFR_PrintAviso>("TFR_PrintAviso");
    registraCarta<TFR_PrintAvso1>("TFR_PrintAvso1");
    registraCarta<TFR_PrintAviso2>("TFR_PrintAviso2");
    registraCarta<TFR_PrintAviso3>("TFR_PrintAviso3");
    registraCarta<TFR_PrintComTerCont>("TFR_PrintComTerCont");
    // The period report: EMPRESA, DATAINI, DATAFIM.
    registerActionOnce(QStringLiteral("TFR_PrintRelrescisoes"), [](QWidget *, const QVariantMap &a) -> QVariant {
        if (!DMDados)
            return false;
        TFR_PrintRelrescisoes f(DMDados->TOLV.connection());
        f.abre(a.value(QStringLiteral("EMPRESA")).toInt(), a.value(QStringLiteral("DATAINI")).toDate(),
               a.value(QStringLiteral("DATAFIM")).toDate());
        return f.RLReport1->preview();
    });

    // "Arq Banco" of the terminations: EMPRESA, DATAINI, DATAFIM, MARCAS. "Banco" prints
    // the deposit list of the released terminations marked "Sim" (answers the texts of
    // the pages printed); "Gerar Arq." (also
    // BANCO, LOTE, PASTA, DATACREDITO) writes its file and answers the path written.
    registerActionOnce(QStringLiteral("RescisoesImprimeBanco"), [](QWidget *w, const QVariantMap &a) -> QVariant {
        if (!DMDados || !DMRelat)
            return false;
        ClientDataSet &lista = *DMRelat->CDS_ArqBco;
        PreencheListaCreditoRescisoes(DMDados->TOLV.connection(), a.value(QStringLiteral("EMPRESA")).toInt(),
                                      rescisoesMarcadas(a), lista, true);
        lista.setIndexFieldNames(QStringLiteral("BCOSAL;NOME"));
        lista.first();
        const QVariant r = runAction(QStringLiteral("TFR_PrintRelBco"), w,
                                     {{QStringLiteral("lista"), QVariant::fromValue<QObject *>(&lista)},
                                      {QStringLiteral("titulo"),
                                       TituloListaCreditoRescisoes(a.value(QStringLiteral("DATAINI")).toDate(),
                                                                   a.value(QStringLiteral("DATAFIM")).toDate())}});
        lista.setIndexFieldNames(QString());
        return r;
    });
    registerActionOnce(QStringLiteral("RescisoesGeraArqBanco"), [](QWidget *, const QVariantMap &a) -> QVariant {
        if (!DMDados || !DMRelat)
            return QString();
        const int empresa = a.value(QStringLiteral("EMPRESA")).toInt();
        ClientDataSet &lista = *DMRelat->CDS_ArqBco;
        PreencheListaCreditoRescisoes(DMDados->TOLV.connection(), empresa, rescisoesMarcadas(a), lista, true);
        return GravaArqBanco(DMDados->TOLV.connection(), empresa, lista, a.value(QStringLiteral("LOTE")).toString(),
                             DescricaoRemessaRescisoes, a.value(QStringLiteral("BANCO")).toString(),
                             a.value(QStringLiteral("PASTA")).toString(), a.value(QStringLiteral("DATACREDITO")).toDate());
    });
    // "Gravar" of "Coletiva": EMPRESA, CODIGO, VIARES, CODRDE, TIPOLAN, MES, ANO. True when posted.
    registerActionOnce(QStringLiteral("RescisaoGravaHistorico"), [](QWidget *, const QVariantMap &a) -> QVariant {
        if (!DMDados)
            return false;
        return LancaItemRescisaoHistorico(DMDados->TOLV.connection(), chaveDe(a), a.value(QStringLiteral("CODRDE")).toString(),
                                          a.value(QStringLiteral("TIPOLAN")).toInt(), a.value(QStringLiteral("MES")).toInt(),
                                          a.value(QStringLiteral("ANO")).toInt());
    });
}

} // namespace zuzaz
