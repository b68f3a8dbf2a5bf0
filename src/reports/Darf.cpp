#include "Darf.h"

#include "platform/currency/DisplayMask.h"

namespace zuzaz {

namespace {

Currency dinheiro(const QVariantMap &linha, const char *campo)
{
    return Currency::fromVariant(linha.value(QString::fromLatin1(campo))).value_or(Currency());
}

QString texto(const QVariantMap &linha, const char *campo)
{
    return linha.value(QString::fromLatin1(campo)).toString().trimmed();
}

} // namespace

DadosDarf DarfDaGuia(const QVariantMap &guia, const QVariantMap &empresa, const QVariantMap &darf)
{
    DadosDarf d;
    d.nome = texto(empresa, "NOME");
    d.cnpj = texto(empresa, "CNPJ");
    d.apuracao = texto(guia, "APURACAO");
    d.codReceita = texto(guia, "COD_IRRF");
    d.vencimento = guia.value(QStringLiteral("IRRF_VENC")).toDate();
    d.principal = dinheiro(guia, "IRRF_VALOR");
    d.multa = dinheiro(guia, "IRRF_MULTA");
    d.juros = dinheiro(guia, "IRRF_JUROS");
    const QVariant total = guia.value(QStringLiteral("IRRF_TOTAL"));
    d.total = total.isNull() || !total.isValid() ? d.principal + d.multa + d.juros : dinheiro(guia, "IRRF_TOTAL");
    d.linha1 = texto(darf, "LINHA1");
    d.linha2 = texto(darf, "LINHA2");
    d.linha3 = texto(darf, "LINHA3");
    return d;
}

QString ValorDarf(const Currency &valor)
{
    return report::formatMask(valor, QStringLiteral("#,##0.00"));
}

} // namespace zuzaz
