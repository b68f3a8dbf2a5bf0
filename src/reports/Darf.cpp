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
    // the table keeps the period as a date
    const QVariant apuracao = guia.value(QStringLiteral("APURACAO"));
    d.apuracao = apuracao.typeId() == QMetaType::QDate ? apuracao.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                       : texto(guia, "APURACAO");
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

DadosDarf DarfDoCentro(const QVariantMap &guia, const QVariantMap &empresa, const QVariantMap &darf,
                       const QString &mesRelatorio)
{
    DadosDarf d = DarfDaGuia(guia, empresa, darf);
    d.referencia = texto(darf, "NUMREF");
    const QString codigo = texto(darf, "CODREC");
    if (codigo == QLatin1String("8301")) {
        d.titulo = QStringLiteral("DARF PIS - Zuzaz ") + mesRelatorio.left(2) + QLatin1Char('/') + mesRelatorio.mid(2, 4);
        d.codReceita = texto(guia, "COD_PIS");
        d.vencimento = guia.value(QStringLiteral("PIS_VENC")).toDate();
        d.principal = dinheiro(guia, "PIS_VALOR");
        d.multa = dinheiro(guia, "PIS_MULTA");
        d.juros = dinheiro(guia, "PIS_JUROS");
        d.total = d.principal + d.multa + d.juros;
    } else if (codigo == QLatin1String("0588")) {
        const QDate periodo = darf.value(QStringLiteral("PERIODO")).toDate();
        d.apuracao = periodo.isValid() ? periodo.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        d.codReceita = codigo;
        d.vencimento = darf.value(QStringLiteral("VENCTO")).toDate();
        d.principal = dinheiro(darf, "VALOR");
        d.multa = dinheiro(darf, "MULTA");
        d.juros = dinheiro(darf, "JUROS");
        d.total = d.principal + d.multa + d.juros;
    }
    return d;
}

QString ValorDarf(const Currency &valor)
{
    return report::formatMask(valor, QStringLiteral("#,##0.00"));
}

} // namespace zuzaz
