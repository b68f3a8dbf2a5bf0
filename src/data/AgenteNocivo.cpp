#include "AgenteNocivo.h"

#include <QRegularExpression>
#include <QSet>

namespace zuzaz {

bool ProcessoJudicialValido(const QString &numero)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{17}|\\d{20}|\\d{21})$"));
    return forma.match(numero).hasMatch();
}

QStringList CertificadosDoTexto(const QString &texto)
{
    QStringList l;
    for (const QString &linha : texto.split(QLatin1Char('\n'))) {
        const QString ca = linha.trimmed();
        if (!ca.isEmpty())
            l << ca;
    }
    return l;
}

std::optional<QString> ProblemaCertificadosEpi(const QStringList &certificados)
{
    if (certificados.size() > MaxCertificadosEpi)
        return QStringLiteral("até %1 CAs do EPI (informados %2)").arg(MaxCertificadosEpi).arg(certificados.size());
    QSet<QString> vistos;
    for (int i = 0; i < certificados.size(); ++i) {
        const QString &ca = certificados[i];
        if (ca.size() > 255)
            return QStringLiteral("CA do EPI nº %1 com até 255 caracteres").arg(i + 1);
        if (vistos.contains(ca))
            return QStringLiteral("CA do EPI %1 uma só vez").arg(ca);
        vistos.insert(ca);
    }
    return std::nullopt;
}

} // namespace zuzaz
