#include "CamposObrigatorios.h"

#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

bool textoVazio(const Field &f)
{
    if (f.isNull())
        return true;
    switch (f.dataType()) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return f.asString().trimmed().isEmpty();
    default:
        return false;
    }
}

// The name the messages give the field: its description, or the column when the
// description was never filled in (rows made by "Gerar Campos").
QString nomeDoCampo(ClientDataSet &camposObr)
{
    const QString descricao = camposObr.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed();
    return descricao.isEmpty() ? camposObr.fieldByName(QStringLiteral("CAMPO")).asString().trimmed() : descricao;
}

bool obrigatorio(ClientDataSet &camposObr)
{
    return camposObr.fieldByName(QStringLiteral("OBRIGA")).asString().trimmed() == QLatin1String("S");
}

// A quantity or money value typed as text counts as zero when empty or when it reads as
// the number zero ("0", "000", "0,00", "0.000,00"). Text that is no number is not zero.
bool valorZero(const QString &valor)
{
    const QString texto = valor.trimmed();
    if (texto.isEmpty())
        return true;
    const std::optional<Currency> numero = Currency::parseBrazilian(texto);
    return numero && *numero == Currency();
}

} // namespace

void AbreCamposObrig(ClientDataSet &camposObr, const QString &tabela)
{
    camposObr.close();
    camposObr.setIndexFieldNames(QString());  // in the query's order, by DESCRICAO
    camposObr.paramByName(QStringLiteral("wtb")).setAsString(tabela);
    camposObr.open();
}

bool ChecaCamposObrig(ClientDataSet &camposObr, const QString &tabela, ClientDataSet &registro)
{
    AbreCamposObrig(camposObr, tabela);
    bool faltou = false;
    camposObr.first();
    while (!camposObr.eof()) {
        const QString campo = camposObr.fieldByName(QStringLiteral("CAMPO")).asString().trimmed();
        if (obrigatorio(camposObr) && textoVazio(registro.fieldByName(campo))) {
            ShowMessage(TextoCampoObrigatorio + nomeDoCampo(camposObr));
            faltou = true;
        }
        camposObr.next();
    }
    return faltou;
}

bool ChecaCampoObrig(ClientDataSet &camposObr, const QString &tabela, const QString &campo, const QString &tipo,
                     const QString &valor)
{
    AbreCamposObrig(camposObr, tabela);
    camposObr.setIndexFieldNames(QStringLiteral("CAMPO;DESCRICAO"));
    if (!camposObr.findKey({campo}))
        return false;
    if (!obrigatorio(camposObr))
        return false;
    const QString kind = tipo.trimmed().toUpper();
    if (kind == QLatin1String("N")) {
        if (!valorZero(valor))
            return false;
        ShowMessage(TextoQuantidadeZero + nomeDoCampo(camposObr));
        return true;
    }
    if (kind == QLatin1String("V")) {
        if (!valorZero(valor))
            return false;
        ShowMessage(TextoValorZero + nomeDoCampo(camposObr));
        return true;
    }
    if (!valor.trimmed().isEmpty())
        return false;
    ShowMessage(TextoCampoObrigatorio + nomeDoCampo(camposObr));
    return true;
}

QString AlternaObriga(const QString &obriga)
{
    return obriga.trimmed() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
}

bool MarcaCampoObrig(ClientDataSet &camposObr)
{
    if (!camposObr.active() || camposObr.isEmpty())
        return false;
    if (camposObr.state() == DataSetState::Browse)
        camposObr.edit();
    Field &obriga = camposObr.fieldByName(QStringLiteral("OBRIGA"));
    obriga.setAsString(AlternaObriga(obriga.asString()));
    camposObr.post();
    if (camposObr.applyUpdates(0) > 0)
        throw Abort{};
    return true;
}

QStringList CamposDoDataSet(ClientDataSet &dataSet)
{
    if (dataSet.fieldCount() > 0 || !dataSet.connection())
        return dataSet.fieldNames();
    ClientDataSet consulta;
    consulta.setConnection(dataSet.connection());
    consulta.setCommandText(dataSet.commandText());
    for (int i = 0; i < dataSet.params().count(); ++i)
        if (Param *p = consulta.params().findParam(dataSet.params()[i].name()))
            p->setValue(dataSet.params()[i].value());
    consulta.open();
    return consulta.fieldNames();
}

int GravaCampoBr(ClientDataSet &camposObr, const QStringList &campos, const QString &tabela)
{
    int gravados = 0;
    for (const QString &campo : campos) {
        camposObr.append();
        camposObr.fieldByName(QStringLiteral("CAMPO")).setAsString(campo);
        camposObr.fieldByName(QStringLiteral("TABELA")).setAsString(tabela);
        camposObr.post();
        if (camposObr.applyUpdates(0) > 0)
            throw Abort{};
        camposObr.refresh();
        ++gravados;
    }
    return gravados;
}

QString DataSetDosCampos(const QString &tabela)
{
    static const QList<QPair<QString, QString>> dataSets = {
        {QStringLiteral("FUNCIONARIOS"), QStringLiteral("CDS_Funcionarios")},
        {QStringLiteral("SETORES"), QStringLiteral("CDS_Setores")},
        {QStringLiteral("RDEFIXAS"), QStringLiteral("CDS_RdeFix")},
        {QStringLiteral("TABREMDESC"), QStringLiteral("CDS_TabRde")},
        {QStringLiteral("DEPENDENTES"), QStringLiteral("CDS_Depend")},
        {QStringLiteral("CARGOSSALARIOS"), QStringLiteral("CDS_Cargos")},
        {QStringLiteral("LOTE_LANCTO"), QStringLiteral("CDS_Lotes")},
    };
    const QString nome = tabela.trimmed().toUpper();
    for (const auto &[t, ds] : dataSets)
        if (t == nome)
            return ds;
    return QString();
}

} // namespace zuzaz
