/*
 * Validates eSocial data before a save and reports the first problem found as a message plus the
 * column to focus. RecusaVinculo checks a filled structure, while RecusaComplementoEsocial pulls
 * columns through a callback and so needs no dataset type. Both hand registration numbers to
 * recusaInscricao, which measures length only and not check digits. An empty optional means that
 * nothing was refused.
 */
#include "RegrasFuncEsocial.h"

#include "data/RotinasTexto.h"

#include <QVariant>

namespace zuzaz {

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// The refusal of a registration number of the kind given ("1" CNPJ, "2" CPF; others such
// as CAEPF and CNO are not measured), or none.
std::optional<QString> recusaInscricao(const QString &tipo, const QString &numero, const QString &onde)
{
    // Mask characters are dropped before counting, so a masked and a bare number measure the same.
    const QString digitos = SoDigitos(numero);
    if (tipo == QStringLiteral("1") && digitos.size() != 14)
        return S("O CNPJ ") + onde + S(" deve ter 14 dígitos");
    if (tipo == QStringLiteral("2") && digitos.size() != 11)
        return S("O CPF ") + onde + S(" deve ter 11 dígitos");
    return std::nullopt;
}

std::optional<QDate> data(const QVariant &v)
{
    // Null, invalid and unconvertible values all become nullopt, so callers compare only real
    // dates.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    const QDate d = v.toDate();
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace

std::optional<RecusaEsocial> RecusaVinculo(const VinculoEmprego &v)
{
    // The kind is trimmed once here because recusaInscricao compares it exactly; an untrimmed "1 "
    // would skip the length check.
    const QString tipo = v.tipoInsc.trimmed();
    if (tipo != QStringLiteral("1") && tipo != QStringLiteral("2"))
        return RecusaEsocial{S("Informe o tipo de inscrição do outro emprego (1 CNPJ, 2 CPF)"), S("TIPOINSC")};
    // Tested before the length, so that an empty number gets a request to fill it in instead of a
    // complaint about 14 or 11 digits.
    if (SoDigitos(v.inscricao).isEmpty())
        return RecusaEsocial{S("Informe o CNPJ/CPF do outro emprego"), S("CNPJ")};
    if (auto m = recusaInscricao(tipo, v.inscricao, S("do outro emprego")))
        return RecusaEsocial{*m, S("CNPJ")};
    if (v.nome.trimmed().isEmpty())
        return RecusaEsocial{S("Informe o nome da empresa do outro emprego"), S("NOME")};
    if (!v.dataIni)
        return RecusaEsocial{S("Informe a data de início do outro emprego"), S("DATA_INI")};
    if (!v.dataFim)
        return RecusaEsocial{S("Informe a data final do outro emprego"), S("DATA_FIM")};
    // Both optionals are known to hold a date by now, which makes the dereference valid; keep this
    // after the two presence checks. Equal dates pass.
    if (*v.dataFim < *v.dataIni)
        return RecusaEsocial{S("A data final do outro emprego é anterior à data de início"), S("DATA_FIM")};
    // One zero amount is enough to refuse, and the focus goes to the pay column whichever of the
    // two is zero.
    if (v.remuneracao.isZero() || v.inssDesc.isZero())
        return RecusaEsocial{TextoVinculoSemValores, S("ES1200_24")};
    return std::nullopt;
}

std::optional<RecusaEsocial> RecusaComplementoEsocial(const std::function<QVariant(const char *)> &campo)
{
    auto texto = [&](const char *c) { return campo(c).toString().trimmed(); };
    // The end date is examined only for kind "2"; for other kinds ES2200_161 is ignored, even when
    // filled.
    if (texto("ES2200_160") == QStringLiteral("2")) {
        const auto fim = data(campo("ES2200_161"));
        if (!fim)
            return RecusaEsocial{S("Contrato por prazo determinado: informe a data de término (161-Dt. Término)"),
                                 S("ES2200_161")};
        const auto admissao = data(campo("ADMISSAO"));
        // Without a known admission date the order cannot be judged and only the presence of the
        // end date is required. An end on the admission day passes.
        if (admissao && *fim < *admissao)
            return RecusaEsocial{S("A data de término do contrato (161) é anterior à admissão"), S("ES2200_161")};
    }
    // A number left empty is not measured: the groups are filled only where they apply.
    if (auto m = SoDigitos(texto("ES2200_131")).isEmpty()
                     ? std::nullopt
                     : recusaInscricao(texto("ES2200_130"), texto("ES2200_131"), S("do trabalho temporário (131)")))
        return RecusaEsocial{*m, S("ES2200_131")};
    // A number whose kind is blank or neither "1" nor "2" passes, since recusaInscricao has no
    // length to demand.
    if (auto m = SoDigitos(texto("ES2200_166")).isEmpty()
                     ? std::nullopt
                     : recusaInscricao(texto("ES2200_165"), texto("ES2200_166"), S("do local de trabalho (166)")))
        return RecusaEsocial{*m, S("ES2200_166")};
    return std::nullopt;
}

} // namespace zuzaz
