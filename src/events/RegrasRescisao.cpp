#include "RegrasRescisao.h"

#include <algorithm>

namespace zuzaz {

qint64 DivideArredondaPar(qint64 numerador, qint64 denominador)
{
    const bool negativo = numerador < 0;
    const qint64 n = negativo ? -numerador : numerador;
    qint64 q = n / denominador;
    const qint64 resto2 = (n % denominador) * 2;
    if (resto2 > denominador || (resto2 == denominador && (q % 2) == 1))
        ++q;
    return negativo ? -q : q;
}

QDate SaidaPeloAviso(const QDate &aviso)
{
    return aviso.isValid() ? aviso.addDays(29) : QDate();
}

QString ValidaDataSaida(const QDate &aviso, const QDate &saida, const QDate &admissao)
{
    if (!saida.isValid())
        return QString();
    if (aviso.isValid() && aviso > saida)
        return TextoSaidaAntesAviso;
    if (admissao.isValid() && admissao > saida)
        return TextoSaidaAntesAdmissao;
    return QString();
}

std::optional<int> DiasSalarioDaSaida(const QDate &aviso, const QDate &saida)
{
    if (saida.isValid() && aviso.isValid() && saida > aviso)
        return saida.day();
    return std::nullopt;
}

int AnosDeServico(const QDate &admissao, const QDate &aviso)
{
    if (!admissao.isValid() || !aviso.isValid() || aviso < admissao)
        return 0;
    // Lei 12.506/2011 art. 1º sole paragraph and the Labour Ministry's Nota Técnica
    // 184/2012: only whole years of service completed count (1 year 10 months is 1).
    int anos = aviso.year() - admissao.year();
    if (admissao.addYears(anos) > aviso)
        --anos;
    return std::max(0, anos);
}

int MesesTrabalhados(const QDate &admissao, const QDate &saida)
{
    if (!admissao.isValid() || !saida.isValid())
        return 0;
    return int(DivideArredondaPar(admissao.daysTo(saida), 30));
}

AvisoDaCausa AvisoPelaCausa(int causa, const QString &motivoEsocial)
{
    const QString motivo = motivoEsocial.trimmed();
    // eSocial table 19: 07 the employee's own initiative (a resignation, also a public
    // servant's "exoneração a pedido"); 01 just cause (CLT art. 482) and 06 the end of
    // a fixed-term contract (CLT art. 479-481) give no notice (CLT art. 487 caput: the
    // notice ends a contract of no fixed term without just cause).
    if (motivo == QLatin1String("07"))
        return AvisoDaCausa::PedidoDemissao;
    if (motivo == QLatin1String("01") || motivo == QLatin1String("06"))
        return AvisoDaCausa::SemAviso;
    if (motivo.isEmpty() && causa == 4)
        return AvisoDaCausa::PedidoDemissao;
    // 33: the agreement of both parties (CLT art. 484-A).
    if (motivo == QLatin1String("33"))
        return AvisoDaCausa::Acordo;
    return AvisoDaCausa::Proporcional;
}

int PercentualMultaFGTS(int causa, const QString &motivoEsocial)
{
    const QString motivo = motivoEsocial.trimmed();
    if (motivo == QLatin1String("33"))
        return 20;  // the agreement of both parties, CLT art. 484-A I b
    // eSocial table 19: 05 mutual fault, 27 force majeure (Lei 8.036/1990 art. 18 §2º).
    if (motivo == QLatin1String("05") || motivo == QLatin1String("27"))
        return 20;
    // 02 dismissal without just cause, 03 the employer's early end of a fixed term, 17 the
    // employee's rescission for the employer's fault (CLT art. 483), 26 and 47 the
    // establishment's closing (Lei 8.036/1990 art. 18 §1º; Decreto 99.684/1990 arts. 9º
    // and 14).
    for (const char *m : {"02", "03", "17", "26", "47"})
        if (motivo == QLatin1String(m))
            return 40;
    // A cause without a reason is read by its code in the standard table: 2, without cause.
    if (motivo.isEmpty() && causa == 2)
        return 40;
    return 0;
}

int DiasAvisoDaCausa(AvisoDaCausa causa, int anosServico, std::optional<int> diasTabela)
{
    switch (causa) {
    case AvisoDaCausa::PedidoDemissao:
        // Lei 12.506/2011 gives the proportional notice to the employee only: the notice
        // an employee owes or works when he resigns is the 30 days of CLT art. 487 II.
        return 30;
    case AvisoDaCausa::SemAviso:
        return 0;
    case AvisoDaCausa::Proporcional:
    case AvisoDaCausa::Acordo:
        break;
    }
    // The table holds the whole notice (30 days and the years' days): never 30 more.
    if (diasTabela)
        return *diasTabela;
    // Lei 12.506/2011 art. 1º: 30 days plus 3 per whole year of service, at most 90.
    return std::min(30 + 3 * std::max(0, anosServico), 90);
}

int DiasAvisoNaoCumpridos(const QDate &aviso, const QDate &saida, int diasAviso)
{
    if (!aviso.isValid() || !saida.isValid() || diasAviso <= 0 || saida < aviso)
        return 0;
    if (saida == aviso)
        return diasAviso;
    return int(std::max<qint64>(0, diasAviso - (aviso.daysTo(saida) + 1)));
}

MultaFGTS CalculaMultaFGTS(const Currency &saldo, const Currency &baseFgtsRescisao, const Currency &aliquotaFgts,
                           int percentual)
{
    MultaFGTS m;
    m.percentual = percentual;
    // The deposits are money owed to the account: each in cents.
    const Currency depositos =
        std::max(Currency(), baseFgtsRescisao).percent(aliquotaFgts).rounded(2, Rounding::HalfEven);
    m.base = std::max(Currency(), saldo) + depositos;
    m.valor = m.base.percent(Currency::fromInt(percentual)).rounded(2, Rounding::HalfEven);
    return m;
}

MesAnoRef MesAntes(const QDate &data, int antes)
{
    const int indice = data.year() * 12 + (data.month() - 1) - antes;
    return {indice % 12 + 1, indice / 12};
}

QString MesAnoDaData(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("MMyyyy")) : QString();
}

} // namespace zuzaz
