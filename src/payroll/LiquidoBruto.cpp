/*
 * Turns a wanted net into a gross by trial: guess the item's value, recompute the month's taxes,
 * compare the net, narrow the range. LeMesSemItem and ImpostosDoMes read the database first, one
 * giving the month without the code's items and the other the two tax functions. BuscaBruto then
 * works on those alone and runs no query of its own, calling LiquidoComItem for each candidate.
 * Both inputs must be for the same employee, company and month, since nothing here compares them.
 */
#include "LiquidoBruto.h"

#include "data/RotinasTexto.h"
#include "payroll/InformacoesCalculo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <memory>

namespace zuzaz {

namespace {

// Halves go away from zero on both sides: 10.005 becomes 10.01 and -10.005 becomes -10.01.
Currency centavos(const Currency &v)
{
    return v.rounded(2, Rounding::HalfAwayZero);
}

// A value that does not convert to a currency counts as zero, so the sums go on without it.
Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace

// Leaves achou false even when the net is the wanted one: judging the result is left to
// BuscaBruto.
ResultadoLiquido LiquidoComItem(const MesSemItem &mes, const ImpostosMes &impostos, const Currency &valorItem)
{
    ResultadoLiquido r;
    r.valorItem = valorItem;
    const Currency baseINSS = mes.baseINSS + (mes.incideINSS ? valorItem : Currency());
    r.inss = centavos(impostos.inss(baseINSS));
    if (mes.descontaIRRF) {
        const Currency rendimento = mes.rendimentoIRRF + (mes.incideIRRF ? valorItem : Currency());
        // INSS comes off already rounded to cents, so it has to be computed before this line. With
        // a taxable income of 2000.00, INSS of 180.00 and deductions of 200.00 the base is
        // 1620.00; deductions larger than the income give a base of zero, not a negative one.
        Currency base = rendimento - r.inss - mes.deducaoDependentes;
        if (base < Currency())
            base = Currency();
        // The rounding comes before the one real test: 0.995 becomes 1.00 and is kept, while 0.99
        // is dropped to zero. The undiminished income goes along as the second argument because
        // the rule takes both.
        r.irrf = centavos(impostos.irrf(base, rendimento));
        // the calculation writes no income tax below one real
        if (r.irrf < Currency::fromInt(1))
            r.irrf = Currency();
    }
    r.liquido = mes.outrosProventos + valorItem - mes.outrosDescontos - r.inss - r.irrf;
    return r;
}

// The early refusals return recusa, which carries just the message and zero amounts. The refusal
// for an inexact net returns the nearest result with its amounts filled in, so callers must test
// achou and not valorItem.
ResultadoLiquido BuscaBruto(const MesSemItem &mes, const ImpostosMes &impostos, const Currency &liquidoDesejado,
                            const Currency &passo)
{
    ResultadoLiquido recusa;
    if (liquidoDesejado <= Currency()) {
        recusa.mensagem = QStringLiteral("Informe o valor líquido desejado");
        return recusa;
    }
    if (passo <= Currency()) {
        recusa.mensagem = QStringLiteral("O valor a acrescentar precisa ser maior que zero");
        return recusa;
    }
    const Currency alvo = centavos(liquidoDesejado);
    // Candidates are counted in whole steps, so every value tried is an exact multiple of passo
    // and no rounding builds up.
    auto liquido = [&](std::int64_t k) { return LiquidoComItem(mes, impostos, passo * k); };
    const ResultadoLiquido semItem = liquido(0);
    // This refusal also sets up the search below, which relies on zero steps giving a net under
    // the target.
    if (semItem.liquido >= alvo) {
        recusa.mensagem = QStringLiteral("O funcionário já recebe ") + semItem.liquido.toBrazilian(2) +
                          QStringLiteral(" líquido sem este código: nenhum valor dá o líquido de ") +
                          alvo.toBrazilian(2);
        return recusa;
    }
    // An upper end whose net reaches the wanted one: the taxes never take the whole of
    // an added real, so doubling ends after a few rounds.
    std::int64_t alto = std::max<std::int64_t>(1, (alvo - semItem.liquido).raw() / passo.raw());
    // The first guess is the missing net in steps, as if no tax were due: 100.00 missing at a step
    // of 0.01 gives 10000 steps, then 20000, 40000 and so on. The minimum of 1 covers a step
    // larger than the gap, where the division gives 0. The cap of 40 doublings ends the loop when
    // the net never reaches the target.
    int voltas = 0;
    while (liquido(alto).liquido < alvo) {
        if (++voltas > 40) {
            recusa.mensagem = QStringLiteral("Nenhum valor bruto dá o líquido de ") + alvo.toBrazilian(2);
            return recusa;
        }
        alto *= 2;
    }
    // The smallest value whose net reaches the wanted one.
    std::int64_t baixo = 0;  // its net is below the wanted one
    // On every round baixo has a net below the target and alto one that reaches it; the loop stops
    // when they are neighbours. From 0 and 8 it tries 4, then 2 or 6, and halves on.
    while (alto - baixo > 1) {
        const std::int64_t meio = baixo + (alto - baixo) / 2;
        if (liquido(meio).liquido >= alvo)
            alto = meio;
        else
            baixo = meio;
    }
    ResultadoLiquido r = liquido(alto);
    // Reaching the target is not enough, because a cent more of gross can move the net past it.
    // The message then quotes alto and its neighbour baixo, one step lower, so the user sees the
    // nets on either side.
    if (r.liquido != alvo) {
        r.achou = false;
        r.mensagem = QStringLiteral("Nenhum valor bruto dá exatamente o líquido de ") + alvo.toBrazilian(2) +
                     QStringLiteral(": com ") + r.valorItem.toBrazilian(2) + QStringLiteral(" o líquido é ") +
                     r.liquido.toBrazilian(2) + QStringLiteral(" e com ") + liquido(baixo).valorItem.toBrazilian(2) +
                     QStringLiteral(" é ") + liquido(baixo).liquido.toBrazilian(2);
        return r;
    }
    r.achou = true;
    return r;
}

std::optional<MesSemItem> LeMesSemItem(db::Connection &c, int empresa, const QString &mesAno, int matFun,
                                       const QString &codigo)
{
    // An employee without a registry row, or with a null DESC_IR, is read as "S", and any value
    // but "N" keeps income tax withheld.
    const auto cab = c.execute(QStringLiteral("SELECT COALESCE(F.VLDEPIR, 0), COALESCE(U.DESC_IR, 'S') FROM FOLMES F "
                                              "LEFT JOIN FUNCIONARIOS U ON U.CODIGO = F.MATFUN AND U.EMP = F.EMPRESA "
                                              "WHERE F.MATFUN = ? AND F.EMPRESA = ? AND F.MESANO = ?"),
                               {matFun, empresa, mesAno});
    if (cab.rows.empty())
        return std::nullopt;
    MesSemItem m;
    m.deducaoDependentes = dinheiro(cab.rows[0][0]);
    m.descontaIRRF = cab.rows[0][1].toString().trimmed() != QLatin1String("N");
    // The sums follow the header's totals (0615_folmes_totais.sql) without the code's
    // items; the taxes 501 and 502 are what the search recomputes.
    const auto itens = c.execute(
        QStringLiteral("SELECT CODRDE, VALREM, VALDES, INCINSS, INCIRRF FROM RDEMES "
                       "WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND CODRDE <> ? AND TIPORDE <> 9"),
        {matFun, empresa, mesAno, codigo});
    const auto pensao = c.execute(QStringLiteral("SELECT COD_PENSAO FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    const QString codPensao = pensao.rows.empty() ? QString() : pensao.rows[0][0].toString().trimmed();
    // Codes 501 and 502 stay out of the deductions and of both bases, otherwise the tax would be
    // taken twice, once from the stored item and once recomputed.
    for (const db::Row &i : itens.rows) {
        const QString cod = i[0].toString().trimmed();
        const Currency rem = dinheiro(i[1]), des = dinheiro(i[2]);
        const bool imposto = cod == QLatin1String("501") || cod == QLatin1String("502");
        m.outrosProventos += rem;
        if (!imposto)
            m.outrosDescontos += des;
        if (i[3].toString().trimmed() == QLatin1String("S") && !imposto)
            m.baseINSS += rem - des;
        // A deduction of 300.00 lowers the taxable income by 300.00, but when its code is the
        // company's COD_PENSAO it raises the deductions by 300.00 instead. The base comes out the
        // same; the income handed to the IRRF rule differs.
        if (i[4].toString().trimmed() == QLatin1String("S") && !imposto) {
            // the alimony item is a deduction of the base, not of the taxable income
            const bool pensao = !codPensao.isEmpty() && cod == codPensao;
            m.rendimentoIRRF += rem - (pensao ? Currency() : des);
            if (pensao)
                m.deducaoDependentes += des;
        }
    }
    const auto rub = c.execute(QStringLiteral("SELECT INSS, IR FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"),
                               {codigo, empresa});
    // Without a catalogue row both flags stay false, and the item then adds its whole value to the
    // net.
    if (!rub.rows.empty()) {
        m.incideINSS = rub.rows[0][0].toString().trimmed() == QLatin1String("S");
        m.incideIRRF = rub.rows[0][1].toString().trimmed() == QLatin1String("S");
    }
    return m;
}

// The parameter row and the employee's INSS data are read once, here. The returned functions hold
// their own copies, so they remain usable after the dataset is gone and cost no query per
// candidate.
ImpostosMes ImpostosDoMes(db::Connection &c, int empresa, const QString &mesAno, int matFun, int tabelaParametros)
{
    auto par = std::make_shared<ClientDataSet>();
    par->setConnection(&c);
    par->setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS WHERE NUMERO = :WNUM"));
    par->paramByName(QStringLiteral("WNUM")).setAsInteger(tabelaParametros);
    par->open();
    const TabelaINSS tInss = tabelaINSS(*par);
    const TabelaIRRF tIrrf = tabelaIRRF(*par);
    const FuncionarioINSS fi = funcionarioINSS(c, matFun, empresa, PrimeiroDiaDoMes(mesAno));
    ImpostosMes i;
    i.inss = [tInss, fi](const Currency &base) { return regraINSS(base, tInss, fi).valor; };
    i.irrf = [tIrrf](const Currency &base, const Currency &rendimento) {
        return regraIRRF(base, tIrrf, rendimento).valor;
    };
    return i;
}

} // namespace zuzaz
