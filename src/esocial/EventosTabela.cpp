#include "EventosTabela.h"

#include <QRegularExpression>

namespace zuzaz {

bool ehExclusao(const QString &modoLancamento)
{
    return modoLancamento.trimmed().compare(QLatin1String("exclusao"), Qt::CaseInsensitive) == 0;
}

void confereValidade(QStringList &faltas, const QString &nomeInicio, const QString &inicio, const QString &nomeFim,
                     const QString &fim)
{
    if (!validadeValida(inicio))
        faltas << nomeInicio + QStringLiteral(" (AAAA-MM)");
    if (fim.trimmed().isEmpty())
        return;
    if (!validadeValida(fim))
        faltas << nomeFim + QStringLiteral(" (AAAA-MM)");
    else if (validadeValida(inicio) && fim.trimmed() < inicio.trimmed())
        faltas << nomeFim + QStringLiteral(" não anterior ao início");
}

QString linhaRecusa(const QString &quem, const QStringList &faltas)
{
    return quem + QStringLiteral(": informe ") + faltas.join(QStringLiteral(", "));
}

QString mensagemRecusa(const QString &evento, const QStringList &linhas)
{
    return QStringLiteral("O ") + evento + QStringLiteral(" não foi gerado. Corrija antes de enviar:\n")
        + linhas.join(QLatin1Char('\n'));
}

} // namespace zuzaz
