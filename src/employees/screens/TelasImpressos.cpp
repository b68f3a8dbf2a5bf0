#include "TelasImpressos.h"

#include "ImpressoFuncionario.h"
#include "PrintAutEmprest.h"
#include "PrintDecSF.h"
#include "PrintFicFuncional.h"
#include "PrintFicha.h"
#include "PrintFichaSF.h"
#include "PrintFuncDep.h"
#include "PrintFuncSet1.h"
#include "PrintMedOcup.h"
#include "RecEntCTPS.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"

#include <QVariantMap>

namespace zuzaz {

namespace {

int empresaDe(const QVariantMap &a)
{
    return a.value(QStringLiteral("EMPRESA"), sessao().CodEmpresa).toInt();
}

int tabelaDe(const QVariantMap &a)
{
    return a.value(QStringLiteral("TABELA"), sessao().NumTabSalarios).toInt();
}

int matfunDe(const QVariantMap &a)
{
    return a.value(QStringLiteral("MATFUN")).toInt();
}

QDate hoje()
{
    return sessao().DataHoje.isValid() ? sessao().DataHoje : QDate::currentDate();
}

// Previews the report, or writes it to the file "ARQUIVO" when given.
QVariant mostra(report::Report &r, const QVariantMap &a)
{
    const QString arquivo = a.value(QStringLiteral("ARQUIVO")).toString();
    if (arquivo.isEmpty())
        return r.preview();
    r.saveToFile(arquivo);
    return true;
}

Currency moeda(const QVariant &v)
{
    if (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::parseBrazilian(v.toString()).value_or(Currency());
}

// A printout of one employee: the form's abre(empresa, matfun, ...) and the preview.
template <class Formulario, class Abre>
void registraDoFuncionario(const char *nome, Abre abre)
{
    registerActionOnce(QString::fromLatin1(nome), [abre](QWidget *, const QVariantMap &a) -> QVariant {
        if (!DMDados)
            return false;
        Formulario f(DMDados->TOLV.connection());
        if (!abre(f, a))
            return false;
        return mostra(*f.RLReport1, a);
    });
}

// A printout of one of the report module's lists of the company (and salary table).
template <class Formulario>
void registraLista(const char *nome, ClientDataSet *TDMRelat::*membro, const QString &ordem, bool comTabela)
{
    registerActionOnce(QString::fromLatin1(nome), [membro, ordem, comTabela](QWidget *, const QVariantMap &a) -> QVariant {
        if (!DMRelat || !DMDados)
            return false;
        ClientDataSet &lista = *(DMRelat->*membro);
        lista.close();
        lista.paramByName(QStringLiteral("wemp")).setAsInteger(empresaDe(a));
        if (comTabela)
            lista.paramByName(QStringLiteral("wtab")).setAsInteger(tabelaDe(a));
        lista.setIndexFieldNames(ordem);
        lista.open();
        QVariant r;
        {
            QObject dono;
            ClientDataSet *empresa = consultaEmpresa(&dono, DMDados->TOLV.connection());
            abreEmpresa(*empresa, empresaDe(a));
            Formulario f(&lista, empresa);
            r = mostra(*f.RLReport1, a);
        }
        lista.close();
        return r;
    });
}

} // namespace

void registraImpressosFuncionario()
{
    registraDoFuncionario<TFR_PrintFicha>("TFR_PrintFicha", [](TFR_PrintFicha &f, const QVariantMap &a) {
        return f.abre(empresaDe(a), matfunDe(a), tabelaDe(a), hoje());
    });
    registraDoFuncionario<TFR_PrintFicFuncional>("TFR_PrintFicFuncional", [](TFR_PrintFicFuncional &f, const QVariantMap &a) {
        return f.abre(empresaDe(a), matfunDe(a), tabelaDe(a));
    });
    registraDoFuncionario<TFR_PrintFichaSF>("TFR_PrintFichaSF", [](TFR_PrintFichaSF &f, const QVariantMap &a) {
        return f.abre(empresaDe(a), matfunDe(a));
    });
    registraDoFuncionario<TFR_PrintDecSF>("TFR_PrintDecSF", [](TFR_PrintDecSF &f, const QVariantMap &a) {
        return f.abre(empresaDe(a), matfunDe(a));
    });
    registraDoFuncionario<TFR_RecEntCTPS>("TFR_RecEntCTPS", [](TFR_RecEntCTPS &f, const QVariantMap &a) {
        return f.abre(empresaDe(a), matfunDe(a));
    });
    registraDoFuncionario<TFR_PrintAutEmprest>("TFR_PrintAutEmprest", [](TFR_PrintAutEmprest &f, const QVariantMap &a) {
        DadosAutorizacao d;
        d.empresa = empresaDe(a);
        d.matfun = matfunDe(a);
        d.banco = a.value(QStringLiteral("BANCO")).toString();
        d.rendaMensal = moeda(a.value(QStringLiteral("RENDA")));
        d.jaComprometido = a.value(QStringLiteral("JACOMP")).toString();
        d.disponivel = a.value(QStringLiteral("DISP")).toString();
        d.hoje = hoje();
        return f.abre(d);
    });
    registraDoFuncionario<TFR_PrintMedOcup>("TFR_PrintMedOcup", [](TFR_PrintMedOcup &f, const QVariantMap &a) {
        f.abre(empresaDe(a), tabelaDe(a));
        return true;
    });

    // The report module's lists, reopened for the company and closed after the print.
    registraLista<TFR_PrintFuncSet1>("TFR_PrintFuncSet1", &TDMRelat::CDS_FuncSetor, QStringLiteral("CODSEC;CODDEP;SETOR;NOME"),
                                     true);
    registraLista<TFR_PrintFuncDep>("TFR_PrintFuncDep", &TDMRelat::CDS_FuncDep, QStringLiteral("NOME;CODIGO;NOMFILHO"), false);
}

} // namespace zuzaz
