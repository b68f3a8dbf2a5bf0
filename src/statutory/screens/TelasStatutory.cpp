/*
 * Puts the statutory dialogs and the two SIGA prints into the registry by name, so callers can
 * open them without including their headers. Both print actions run through one routine and differ
 * only in the layout flag; it either hands the job to the SIGA screen that asked or rebuilds the
 * rows from the month's table and runs the report itself. The global data module is looked up when
 * a screen or print is requested, not at registration, so registering does not need it to exist
 * yet.
 */
#include "TelasStatutory.h"

#include "CAGED.h"
#include "GRRF.h"
#include "ImpExp.h"
#include "Manad.h"
#include "PrintSiga.h"
#include "SalCont.h"
#include "Sefip.h"
#include "Siga.h"
#include "Siope.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "statutory/TabelaSIGA.h"
#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

namespace {

// The pay prints of a month's SIGA salary table ("MESANO"): from the SIGA screen that asks,
// over its rows as listed; from elsewhere, over every row of the month's ticked sectors.
// Previewed, or written to the PDF "ARQUIVO"; they answer how many employees printed.
QVariant imprimeSiga(bool padrao, QWidget *chamador, const QVariantMap &args)
{
    // The cast gives null for a null caller or another kind of widget, which then falls through to
    // the table read below. An absent "ARQUIVO" reaches the screen as an empty string.
    if (auto *tela = qobject_cast<TFR_Siga *>(chamador))
        return padrao ? tela->imprimePadraoSiga(args.value(QStringLiteral("ARQUIVO")).toString())
                      : tela->imprimeNossoPadrao(args.value(QStringLiteral("ARQUIVO")).toString());
    // Without the data module there is neither connection nor company data to print from. The
    // caller sees the same 0 as for a month without rows.
    if (!DMDados)
        return 0;
    db::Connection &con = DMDados->TOLV.connection();
    const int empresa = sessao().CodEmpresa;
    const QString mesAno = args.value(QStringLiteral("MESANO")).toString().trimmed();
    // Declared before the form, so it is destroyed after it and the report's rows outlive the
    // report.
    ClientDataSet linhas(QStringLiteral("SIGA_CDS"));
    linhas.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    linhas.addFieldDef(QStringLiteral("NOME"), FieldType::String, 50);
    linhas.addFieldDef(QStringLiteral("CPF"), FieldType::String, 11);
    linhas.addFieldDef(QStringLiteral("CLASSE"), FieldType::String, 1);
    linhas.addFieldDef(QStringLiteral("CARGO_SIGA"), FieldType::String, 10);
    linhas.addFieldDef(QStringLiteral("TIPO_CARGO"), FieldType::Integer);
    linhas.addFieldDef(QStringLiteral("TIPO_FUNCAO"), FieldType::Integer);
    linhas.addFieldDef(QStringLiteral("LIQUIDO"), FieldType::Currency);
    linhas.createDataSet();
    // Every field set here must be defined above, before createDataSet, under the same name. The
    // post closes each row before the next append.
    for (const LinhaSIGA &l : LeLinhasSIGA(con, empresa, mesAno)) {
        linhas.append();
        linhas.fieldByName(QStringLiteral("MATFUN")).setAsInteger(l.matfun);
        linhas.fieldByName(QStringLiteral("NOME")).setAsString(l.nome);
        linhas.fieldByName(QStringLiteral("CPF")).setAsString(l.cpf);
        linhas.fieldByName(QStringLiteral("CLASSE")).setAsString(l.classe);
        linhas.fieldByName(QStringLiteral("CARGO_SIGA")).setAsString(l.cargoSiga);
        linhas.fieldByName(QStringLiteral("TIPO_CARGO")).setAsInteger(l.tipoCargo);
        linhas.fieldByName(QStringLiteral("TIPO_FUNCAO")).setAsInteger(l.tipoFuncao);
        linhas.fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(l.liquido);
        linhas.post();
    }
    // Stops before the form is built, so an empty month opens no preview and writes no PDF.
    if (linhas.isEmpty())
        return 0;
    TFR_PrintSiga form(padrao ? TFR_PrintSiga::PadraoSiga : TFR_PrintSiga::NossoPadrao, linhas, con, empresa, mesAno,
                       DMDados->CDS_Empresa);
    const QString arquivo = args.value(QStringLiteral("ARQUIVO")).toString();
    // An absent "ARQUIVO" also reads as empty and so means preview.
    if (arquivo.isEmpty())
        form.RLReport1->preview();
    else
        form.RLReport1->saveToFile(arquivo);
    // Read after the preview or save has returned, while the form still exists.
    return form.funcionarios;
}

} // namespace

void registraTelasStatutory()
{
    registerActionOnce(QStringLiteral("TFR_PrintSigaPadrao"), [](QWidget *p, const QVariantMap &args) -> QVariant {
        return imprimeSiga(true, p, args);
    });
    registerActionOnce(QStringLiteral("TFR_PrintSigaNossoPadrao"),
                       [](QWidget *p, const QVariantMap &args) -> QVariant { return imprimeSiga(false, p, args); });
    // The connection is taken afresh at each opening, and is null when there is no data module.
    // The other screens that take a connection follow the same pattern.
    registerScreenOnce(QStringLiteral("TFR_CAGED"), [](QWidget *p) -> QDialog * {
        return new TFR_CAGED(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_GRRF"), [](QWidget *p) -> QDialog * {
        return new TFR_GRRF(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Manad"), [](QWidget *p) -> QDialog * {
        return new TFR_Manad(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Siga"), [](QWidget *p) -> QDialog * {
        return new TFR_Siga(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_SIOPE"), [](QWidget *p) -> QDialog * {
        return new TFR_SIOPE(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Sefip"), [](QWidget *p) -> QDialog * {
        return new TFR_Sefip(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    // No menu opens the pick list: it is reached by name only.
    registerScreenOnce(QStringLiteral("TFR_ImpExp"), [](QWidget *p) -> QDialog * { return new TFR_ImpExp(p); });
    registerScreenOnce(QStringLiteral("TFR_SalCont"), [](QWidget *p) -> QDialog * {
        return new TFR_SalCont(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
}

} // namespace zuzaz
