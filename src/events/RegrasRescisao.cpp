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

bool CausaComAvisoIndenizado(int causa)
{
    return causa == 3 || causa == 4 || causa == 19;
}

bool CausaPedidoDemissao(int causa)
{
    return causa == 4;
}

int DiasAvisoDaCausa(int causa, const QDate &aviso, const QDate &saida, int anosServico,
                     std::optional<int> diasTabela)
{
    // Lei 12.506/2011 gives the proportional notice to the employee only: the notice an
    // employee owes or works when he resigns is the 30 days of CLT art. 487 II.
    if (CausaPedidoDemissao(causa))
        return 30;
    int dias = 0;
    if (CausaComAvisoIndenizado(causa) && aviso.isValid() && aviso == saida)
        dias = 30;
    if (diasTabela)
        dias += *diasTabela;
    else if (anosServico >= 22)
        dias += 90;  // Lei 12.506/2011 art. 1º: at most 90 days, reached after 20 years
    return dias;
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
