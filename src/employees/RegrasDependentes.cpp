/*
 * Works out when a dependant's benefits end, whether an employee row may hold dependants, and the
 * list texts of the income-tax kinds. CalculaCortesDependente combines the two date rules with
 * CorteAtingido. The text functions share one constant table, and no state is kept between calls.
 */
#include "RegrasDependentes.h"

#include "data/Regras.h"

namespace zuzaz {

namespace {

struct TipoDependencia {
    const char *codigo;
    const char *item;
    const char *descricao;
};

// Each item must begin with its two-character code, because CodigoTipoDependenciaIR cuts the code
// out of the item instead of searching this table.
const TipoDependencia tiposDependencia[] = {
    {"03", "03 Conjuge", "03 - Conjuge / Companheiro(a)"},
    {"04", "04 Filho(a)", "04 - Filho(a)"},
    {"06", "06 Enteado(a)", "06 - Enteado(a)"},
    {"08", "08 Pai ou Mãe", "08 - Pai/Mãe"},
    {"10", "10 Agregado/Outro", "10 - Agregado/Outros"},
};

} // namespace

QDate BaixaSalarioFamilia(const QDate &nascimento)
{
    return dataDeCorte(nascimento, 14);
}

QDate BaixaAuxilioCreche(const QDate &nascimento)
{
    if (!nascimento.isValid())
        return QDate();
    // The six months are added to the 1st, which exists in each month, so that addMonths cannot
    // shorten the day. Born 31/08/2023: 01/02/2024 has 29 days, 31 is greater, and the result is
    // 01/03/2024.
    const QDate inicioDoMes = QDate(nascimento.year(), nascimento.month(), 1).addMonths(6);
    if (nascimento.day() > inicioDoMes.daysInMonth())
        return inicioDoMes.addMonths(1);
    return QDate(inicioDoMes.year(), inicioDoMes.month(), nascimento.day());
}

bool CorteAtingido(const QDate &corte, const QDate &hoje)
{
    // An invalid QDate sorts before the valid ones, so without the checks an unknown cut-off would
    // count as reached.
    return corte.isValid() && hoje.isValid() && corte <= hoje;
}

CortesDependente CalculaCortesDependente(const QDate &nascimento, const QDate &hoje)
{
    CortesDependente c;
    c.baixa = BaixaSalarioFamilia(nascimento);
    c.baixaAux = BaixaAuxilioCreche(nascimento);
    c.encerraSalarioFamilia = CorteAtingido(c.baixa, hoje);
    c.encerraAuxilioCreche = CorteAtingido(c.baixaAux, hoje);
    return c;
}

bool AceitaDependentes(const QVariant &seqCpf)
{
    // Zero, or text that does not convert to a number, also gives 0 and is accepted like the first
    // link.
    return seqCpf.isNull() || seqCpf.toInt() < 2;
}

QStringList ItensTipoDependenciaIR()
{
    QStringList itens;
    for (const TipoDependencia &t : tiposDependencia)
        itens << QString::fromUtf8(t.item);
    return itens;
}

QString CodigoTipoDependenciaIR(const QString &item)
{
    return item.left(2);
}

QString DescricaoTipoDependenciaIR(const QString &codigo)
{
    const QString c = codigo.trimmed();
    for (const TipoDependencia &t : tiposDependencia)
        if (c == QLatin1String(t.codigo))
            return QString::fromUtf8(t.descricao);
    return {};
}

} // namespace zuzaz
