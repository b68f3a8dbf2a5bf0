/*
 * Decides whether fixed pay items and payroll loans may be saved, deleted or paid off, and works
 * out loan amounts and display texts. The functions take plain column values and return a verdict,
 * an amount or a text, leaving messages and database work to the caller. None depends on an
 * earlier call.
 */
#include "RegrasFixos.h"

namespace zuzaz {

bool ItemAutomatico(const QString &tipoLanc)
{
    // The prefix is matched with case: "AUTO" followed by anything qualifies, "auto" does not.
    return tipoLanc.startsWith(QStringLiteral("AUTO"));
}

QString TextoItemNaoFixo(const QString &codigo, const QString &descricao)
{
    return QStringLiteral("Este Código - ") + codigo + QStringLiteral(" - ") + descricao +
           QStringLiteral(" Não Pode ser lançado como fixo");
}

RecusaFixo RecusaSalvarFixo(int ocorre, const QString &tipRde, const QString &incide)
{
    // The single occurrence is tested first, so an item that also lacks its incidence is reported
    // as UmaParcela.
    if (ocorre == 1)
        return RecusaFixo::UmaParcela;
    if (tipRde == QStringLiteral("P") && incide.trimmed().isEmpty())
        return RecusaFixo::SemIncidencia;
    return RecusaFixo::Nenhuma;
}

bool PodeExcluirFixo(int numVez)
{
    return numVez < 1;
}

QString TextoFixoJaPostado(int numVez)
{
    return QStringLiteral("Já houve lançamento(s) ") + QString::number(numVez) + QStringLiteral(" Imposivel excluir");
}

int PlanoSaudeDosFixos(const QStringList &codigos, int atual)
{
    // Starting from the current flag keeps it when neither code appears. The loop runs to the end
    // on purpose of order: "552" then "556" gives 2, the reverse gives 1.
    int plano = atual;
    for (const QString &c : codigos) {
        if (c.trimmed() == QStringLiteral("552"))
            plano = 1;
        else if (c.trimmed() == QStringLiteral("556"))
            plano = 2;
    }
    return plano;
}

ValoresEmprestimo CalculaValoresEmprestimo(int totalPar, int totalPag, const Currency &valorPar)
{
    ValoresEmprestimo v;
    v.total = valorPar * std::int64_t(totalPar);
    v.pago = valorPar * std::int64_t(totalPag);
    // With 10 instalments of 150.00 and 4 paid, the total is 1500.00, the paid part 600.00 and the
    // balance 900.00. More paid than due gives a negative balance.
    v.saldo = v.total - v.pago;
    return v;
}

bool EmprestimoImportado(const QString &observacao)
{
    return observacao.startsWith(QStringLiteral("Importado"));
}

bool QuitacaoPrecisaJustificativa(int totalPag, int totalPar, const QString &observacao)
{
    // A note made only of blanks does not count, and a fully paid loan needs none.
    return totalPag < totalPar && observacao.trimmed().isEmpty();
}

QString TextoParcelasPagas(int quantidade)
{
    // Five is a minimum width: 4 becomes "00004", while a longer number is shown whole.
    return QStringLiteral("%1 Parcelas Pagas").arg(quantidade, 5, 10, QLatin1Char('0'));
}

QString DescricaoStatusEmprestimo(const QString &status)
{
    if (status == QStringLiteral("A"))
        return QStringLiteral("Aberto");
    if (status == QStringLiteral("C"))
        return QStringLiteral("Checado");
    if (status == QStringLiteral("Q"))
        return QStringLiteral("Quitado");
    return QString();
}

Currency DisponivelEmprestimo(const Currency &bruto, const Currency &percentual, const Currency &comprometido)
{
    // 30 percent of 2000.00 is 600.00; with 450.00 committed, 150.00 is left. The result is not
    // floored at zero, so it turns negative when the commitments exceed the limit.
    return bruto.percent(percentual) - comprometido;
}

bool PodeExcluirPulaParcela(const QString &mesAnoPula, const QString &mesAnoProcessamento)
{
    return mesAnoPula.trimmed() == mesAnoProcessamento.trimmed();
}

} // namespace zuzaz
