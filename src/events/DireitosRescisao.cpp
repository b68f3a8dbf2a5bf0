#include "DireitosRescisao.h"

#include "CalculoRescisao.h"
#include "FeriasNaoGozadas.h"

#include "ImpostosRescisao.h"
#include "ItemRescisao.h"
#include "RegrasRescisao.h"
#include "Rescisao.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/SalarioNivel.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <algorithm>

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

QVariant primeiro(const db::QueryResult &r)
{
    return r.rows.empty() ? QVariant() : r.rows[0][0];
}

int inteiro(const Currency &c)
{
    return int(c.rounded(0, Rounding::HalfEven).raw() / 10000);
}

bool comeca(const QString &codRes, const char *prefixo)
{
    return codRes.startsWith(QLatin1String(prefixo));
}

} // namespace

int CalcDecimo(int dias)
{
    if (dias < 0 || dias >= 375)
        return 0;
    return (dias + 15) / 30;
}

int MesesDecimoNoAno(const QDate &admissao, const QDate &fim, int ano)
{
    return MesesDecimoComAfastamentos(admissao, fim, ano, {}).total();
}

int DecimoProporcional(const QDate &admissao, const QDate &saida, int pagosNaSegunda,
                       const std::vector<AfastamentoDecimo> &afastamentos)
{
    if (!saida.isValid())
        return 0;
    // The months of the exit year by the one count the December run makes too: the months
    // the INSS paid (a leave beyond its 15th day) are not the employer's.
    return std::max(0, MesesDecimoComAfastamentos(admissao, saida, saida.year(), afastamentos).total() -
                           pagosNaSegunda);
}

int DiasSalarioRescisao(const QDate &saida, int causa, int pagosNaFolha)
{
    if (!saida.isValid())
        return 0;
    int dias = saida.day();
    if (causa == 13 && dias > 1)
        dias = int(DivideArredondaPar(dias, 2));
    return std::max(0, dias - pagosNaFolha);
}

PeriodosFerias ContaPeriodosFerias(const QDate &inicio, const QDate &fim)
{
    PeriodosFerias p;
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        return p;
    // CLT art. 130: a period of right per twelve months of service.
    while (inicio.addYears(p.vencidas + 1).addDays(-1) <= fim)
        ++p.vencidas;
    const QDate atual = inicio.addYears(p.vencidas);
    // CLT art. 146 sole paragraph: 1/12 per month of service or fraction above 14 days.
    int meses = 0;
    while (meses < 12 && atual.addMonths(meses + 1).addDays(-1) <= fim)
        ++meses;
    if (meses < 12 && atual.addMonths(meses).daysTo(fim) + 1 >= 15)
        ++meses;
    p.proporcionais = meses;
    return p;
}

int PeriodosFeriasEmDobro(const QDate &inicio, const QDate &fim)
{
    const int vencidas = ContaPeriodosFerias(inicio, fim).vencidas;
    int dobro = 0;
    // CLT art. 134: the period's vacation is granted in the twelve months after it, so its
    // concession time ends two years after the period began, less a day.
    for (int k = 0; k < vencidas; ++k)
        if (inicio.addYears(k + 2).addDays(-1) < fim)
            ++dobro;
    return dobro;
}

QDate FimProjetadoAviso(const QDate &aviso, const QDate &saida, int diasAviso)
{
    // CLT art. 487 §1º: the indemnified notice's period counts as service; it runs from
    // the day after the notice (Súmula 380 TST), so it ends the notice's days later.
    if (!aviso.isValid() || !saida.isValid() || aviso != saida || diasAviso <= 0)
        return saida;
    return saida.addDays(diasAviso);
}

ProjecaoAviso DozeAvosProjecao(const QDate &admissao, const QDate &inicioFerias, const QDate &saida,
                               const QDate &fimProjetado, int pagosNaSegunda)
{
    ProjecaoAviso p;
    if (!saida.isValid() || !fimProjetado.isValid() || fimProjetado <= saida)
        return p;
    // 13th: the exit year's twelfths at the projected date less those the exit date
    // counts (or the run paid), then every later year the projection reaches.
    const int naSaida = std::max(MesesDecimoNoAno(admissao, saida, saida.year()), pagosNaSegunda);
    p.decimo = std::max(0, MesesDecimoNoAno(admissao, fimProjetado, saida.year()) - naSaida);
    for (int ano = saida.year() + 1; ano <= fimProjetado.year(); ++ano)
        p.decimo += MesesDecimoNoAno(admissao, fimProjetado, ano);
    // vacation: the twelfths at the projected date less those at the exit
    if (inicioFerias.isValid())
        p.ferias = std::max(0, ContaPeriodosFerias(inicioFerias, fimProjetado).dozeAvos() -
                                   ContaPeriodosFerias(inicioFerias, saida).dozeAvos());
    return p;
}

ContagensRescisao ContaDireitos(db::Connection &c, int empresa, int tabelaSalarios, int matFun, int causa,
                                const QDate &saida, const QString &mesAno, int ferVenAtual, int ferProAtual)
{
    ContagensRescisao r;
    r.ferVen = ferVenAtual;
    r.ferPro = ferProAtual;
    r.avisoCausa = LeAvisoDaCausa(c, causa);
    const auto fun = c.execute(
        QStringLiteral("select admissao, funcao, nivsal from funcionarios where codigo = ? and emp = ?"),
        {matFun, empresa});
    if (fun.rows.empty() || !saida.isValid())
        return r;
    const QDate admissao = fun.rows[0][0].toDate();
    const QDate fimAqu = primeiro(c.execute(QStringLiteral("select max(fimaqu) from recfer where matfun = ? "
                                                           "and empresa = ?"),
                                            {matFun, empresa}))
                             .toDate();
    // The first acquisition period not yet paid begins the day after the last one a
    // receipt paid, or on the admission.
    const QDate desde = fimAqu.isValid() ? fimAqu.addDays(1) : admissao;
    r.admissao = admissao;
    r.inicioFerias = desde;
    if (desde.isValid()) {
        const PeriodosFerias ferias = ContaPeriodosFerias(desde, saida);
        r.ferVen = ferias.vencidas;
        r.ferPro = ferias.proporcionais;
        r.ferVenDobro = PeriodosFeriasEmDobro(desde, saida);
    }
    const int pagosSegunda = inteiro(moeda(primeiro(c.execute(
        QStringLiteral("select sum(quant) from rdegeral where matfun = ? and codrde = '101' and empresa = ? "
                       "and mesano = ?"),
        {matFun, empresa, QStringLiteral("13") + QString::number(saida.year())}))));
    r.decPro = DecimoProporcional(admissao, saida, pagosSegunda,
                                  AfastamentosDoDecimo(c, empresa, matFun, saida.year()));
    r.decPagosSegunda = pagosSegunda;
    // The 13th of variable pay by the December run's own rule (Decreto 57.155/1965 art. 2,
    // carried into Decreto 10.854/2021): 1/11 of the amounts released in the exit year's
    // months before the exit month, each item in cents as the run writes it; so the 13th
    // of a termination in December is the December run's.
    // A twelfth the notice's projection adds carries the variable pay too: the month's
    // average of the amounts counted (over the months of the year before the exit's, from
    // the admission's), a twelfth of it per twelfth projected.
    const int mesesContados =
        saida.month() - 1 - (admissao.isValid() && admissao.year() == saida.year() ? admissao.month() - 1 : 0);
    if (r.decPro > 0 || mesesContados > 0) {
        const int mediaMeses =
            primeiro(c.execute(QStringLiteral("select media_meses from empresa where codigo = ?"), {empresa})).toInt();
        for (const VariavelDecimo &v : VariaveisDoDecimo(c, empresa, matFun, saida.year(), saida.month() - 1)) {
            if (v.meses < mediaMeses)
                continue;
            if (r.decPro > 0)
                r.decimoVariavel += v.valor().rounded(2, Rounding::HalfAwayZero);
            if (mesesContados > 0)
                r.decimoVariavelAvo += v.soma.mulDiv(1, qint64(mesesContados) * 12);
        }
    }
    // The days the exit month's payroll paid are deducted once that month is closed in the
    // history. While the employee still has a header in the month (calculated, or released
    // but not closed) the termination pays the days up to the exit, and its release waits
    // for his lines in the month to be deleted (LiberaRescisao): the salary days follow
    // the exit date whatever the order of the two.
    const bool naFolhaDoMes =
        !c.execute(QStringLiteral("select matfun from folmes where matfun = ? and empresa = ? and mesano = ?"),
                   {matFun, empresa, mesAno})
             .rows.empty();
    const int pagosMes = naFolhaDoMes ? 0
                                      : inteiro(moeda(primeiro(c.execute(
                                            QStringLiteral("select sum(quant) from rdegeral where matfun = ? "
                                                           "and codrde = '101' and empresa = ? and mesano = ?"),
                                            {matFun, empresa, mesAno}))));
    r.diasSalario = DiasSalarioRescisao(saida, causa, pagosMes);
    const int nivel = fun.rows[0][2].toInt();
    if (nivel >= 1 && nivel <= 12)
        r.salario = moeda(primeiro(c.execute(
            QStringLiteral("select salario%1 from cargossalarios where codigo = ? and empresa = ? and tabela = ?")
                .arg(nivel, 2, 10, QLatin1Char('0')),
            {fun.rows[0][1].toString().trimmed(), empresa, tabelaSalarios})));
    return r;
}

std::vector<ItemComposicao> ComposicaoSalario(db::Connection &c, int empresa, int matFun, const Currency &salario)
{
    std::vector<ItemComposicao> lista{{QStringLiteral("101"), QStringLiteral("Salário Base"), salario}};
    const auto fixos = c.execute(
        QStringLiteral("select f.codrde, t.descricao, f.tiprde, f.incide, f.valrde from rdefixas f "
                       "left join tabremdesc t on t.codigo = f.codrde and t.empresa = f.empresa "
                       "where f.matfun = ? and f.empresa = ? and f.numvez <= f.ocorre and f.codrde < '501' "
                       "and coalesce(f.narescisao, '') <> 'N' order by f.codrde"),
        {matFun, empresa});
    for (const auto &r : fixos.rows)
        lista.push_back({r[0].toString().trimmed(), r[1].toString().trimmed(),
                         ValorFixo(r[2].toString().trimmed(), r[3].toString().trimmed(), moeda(r[4]), salario,
                                   sessao().SalarioMinimo, std::nullopt)});
    return lista;
}

Currency SomaComposicao(const std::vector<ItemComposicao> &composicao)
{
    Currency soma;
    for (const auto &i : composicao)
        soma += i.valor;
    return soma;
}

std::vector<DireitoRescisao> DireitosDaCausa(db::Connection &c, int causa)
{
    std::vector<DireitoRescisao> lista;
    const auto r = c.execute(QStringLiteral("select codigo, codres, codrde, descricao, alterar, ded_pag "
                                            "from rescisoes_direitos where codaft = ? and tipo = 0 "
                                            "order by codres, codigo"),
                             {causa});
    for (const auto &l : r.rows) {
        DireitoRescisao d;
        d.codigo = l[0].toInt();
        d.codRes = l[1].toString().trimmed();
        d.codRde = l[2].toString().trimmed();
        d.descricao = l[3].toString().trimmed();
        d.alterar = l[4].toInt() == 1;
        d.deduzPago = l[5].toString().trimmed() == QLatin1String("S");
        lista.push_back(d);
    }
    return lista;
}

bool DireitoPagavel(const std::vector<DireitoRescisao> &direitos, const QString &codRes)
{
    for (const auto &d : direitos)
        if (d.codRes == codRes.trimmed())
            return true;
    return false;
}

std::map<QString, Currency> PagoEmViasAnteriores(db::Connection &c, int empresa, int matFun, int via)
{
    std::map<QString, Currency> pago;
    const auto r = c.execute(QStringLiteral("select codrde, sum(valor) from rderes where codigo = ? and empresa = ? "
                                            "and viares < ? group by codrde"),
                             {matFun, empresa, via});
    for (const auto &l : r.rows)
        pago[l[0].toString().trimmed()] = moeda(l[1]);
    return pago;
}

std::vector<PagoAnterior> JaPagoViasAnteriores(db::Connection &c, int empresa, int matFun, int via)
{
    std::vector<PagoAnterior> pago;
    const auto r = c.execute(
        QStringLiteral("select sum(rderes.valor) as wvlp, sum(rderes.quant) as wqtd, rderes.codrde, "
                       "tabremdesc.descricao from rderes left join tabremdesc on tabremdesc.codigo = rderes.codrde "
                       "and tabremdesc.empresa = rderes.empresa where rderes.codigo = ? and rderes.empresa = ? "
                       "and rderes.viares < ? group by rderes.codrde, tabremdesc.descricao order by rderes.codrde"),
        {matFun, empresa, via});
    for (const auto &l : r.rows)
        pago.push_back({l[2].toString().trimmed(), l[3].toString().trimmed(), moeda(l[0]), moeda(l[1])});
    return pago;
}

BaseDireitos BaseDaRescisao(ClientDataSet &cab, const ContagensRescisao &k, const Currency &rembas)
{
    auto h = [&cab](const char *n) -> Field & { return cab.fieldByName(QString::fromLatin1(n)); };
    BaseDireitos b;
    b.rembas = rembas;
    b.causa = int(h("CODAFT").asInteger());
    b.diasSalario = k.diasSalario;
    b.diasAviso = int(h("DIASAVISO").asInteger());
    b.ferVen = k.ferVen;
    b.ferPro = k.ferPro;
    b.ferVenDobro = std::min(k.ferVenDobro, k.ferVen);
    b.decPro = k.decPro;
    b.aviso = h("AVISO").asDate();
    b.saida = h("SAIDA").asDate();
    b.admissao = k.admissao;
    b.inicioFerias = k.inicioFerias;
    b.decPagosSegunda = k.decPagosSegunda;
    b.avisoCausa = k.avisoCausa;
    b.decimoVariavel = k.decimoVariavel;
    b.decimoVariavelAvo = k.decimoVariavelAvo;
    return b;
}

void ValoraDireitos(std::vector<DireitoRescisao> &direitos, const std::vector<ItemComposicao> &composicao,
                    const BaseDireitos &b, const std::map<QString, Currency> &pagoAntes)
{
    // The projection is the employee's right when the employer indemnifies the notice; a
    // resignation's notice is owed by the employee, and a cause without notice has none:
    // neither projects anything.
    const bool avisoDoEmpregador =
        b.avisoCausa == AvisoDaCausa::Proporcional || b.avisoCausa == AvisoDaCausa::Acordo;
    const ProjecaoAviso projecao =
        !avisoDoEmpregador
            ? ProjecaoAviso{}
            : DozeAvosProjecao(b.admissao, b.inicioFerias, b.saida, FimProjetadoAviso(b.aviso, b.saida, b.diasAviso),
                               b.decPagosSegunda);
    for (DireitoRescisao &d : direitos) {
        d.quant = Currency();
        d.valorPg = Currency();
        d.valor1 = Currency();
        d.valor2 = Currency();
        for (const ItemComposicao &i : composicao)
            if (i.codigo == d.codRde) {
                d.quant = Currency::fromInt(b.diasSalario);
                d.valorPg = i.valor.mulDiv(b.diasSalario, 30);
            }
        auto poe = [&d](int quant, const Currency &valor) {
            d.quant = Currency::fromInt(quant);
            d.valorPg = valor;
        };
        if (d.codRes == QLatin1String("069") && b.diasAviso > 0 && b.avisoCausa == AvisoDaCausa::Acordo) {
            // CLT art. 484-A I a: in an agreement the indemnified notice is paid by half.
            d.quant = Currency::fromInt(b.diasAviso).mulDiv(1, 2);
            d.valorPg = b.rembas.mulDiv(b.diasAviso, 60);
        } else if (d.codRes == QLatin1String("069") && b.diasAviso > 0)
            poe(b.diasAviso, b.rembas.mulDiv(b.diasAviso, 30));
        else if (d.codRes == QLatin1String("103") && b.descontaAvisoNaoCumprido &&
                 b.avisoCausa == AvisoDaCausa::PedidoDemissao) {
            // CLT art. 487 §2º: the employee who resigns and does not work the notice
            // gives the employer the right to deduct the salary of its days.
            const int dias = DiasAvisoNaoCumpridos(b.aviso, b.saida, b.diasAviso);
            if (dias > 0)
                poe(dias, b.rembas.mulDiv(dias, 30));
        }
        else if (d.codRes == QLatin1String("066.1") && b.ferVen > 0)
            // CLT arts. 137 and 146: a period whose concession time ran out is paid in double.
            poe(b.ferVen, b.rembas * (b.ferVen + std::min(b.ferVenDobro, b.ferVen)));
        else if (d.codRes == QLatin1String("065") && b.ferPro > 0)
            poe(b.ferPro, b.rembas.mulDiv(b.ferPro, 12));
        else if (d.codRes == QLatin1String("063") && b.decPro > 0)
            poe(b.decPro, b.rembas.mulDiv(b.decPro, 12) + b.decimoVariavel);
        else if (d.codRes == QLatin1String("070") && projecao.decimo > 0)
            // The projected twelfths carry the variable pay as the proportional ones do
            // (Decreto 57.155/1965 art. 2º).
            poe(projecao.decimo, b.rembas.mulDiv(projecao.decimo, 12) + b.decimoVariavelAvo * projecao.decimo);
        else if (d.codRes == QLatin1String("071") && projecao.ferias > 0)
            poe(projecao.ferias, b.rembas.mulDiv(projecao.ferias, 12));
        if (d.deduzPago) {
            const auto pago = pagoAntes.find(d.codRde);
            if (pago != pagoAntes.end()) {
                d.valor1 = pago->second;
                d.valorPg = std::max(Currency(), d.valorPg - d.valor1);
            }
        }
    }
    TercoFeriasDireitos(direitos);
}

void TercoFeriasDireitos(std::vector<DireitoRescisao> &direitos)
{
    Currency soma;
    for (const auto &d : direitos)
        if (comeca(d.codRes, "065") || comeca(d.codRes, "066.1") || comeca(d.codRes, "071"))
            soma += d.valorPg;
    if (soma <= Currency())
        return;
    for (auto &d : direitos)
        if (comeca(d.codRes, "068"))
            d.valorPg = soma.mulDiv(1, 3);
}

std::optional<Currency> ValorDireitoPorQuantidade(const QString &codRes, const Currency &rembas,
                                                  const Currency &quant, const Currency &decimoVariavel)
{
    const QString c = codRes.trimmed();
    if (comeca(c, "063") && quant > Currency())
        return (rembas * quant).mulDiv(1, 12) + decimoVariavel;
    if (comeca(c, "063") || comeca(c, "064.1") || comeca(c, "065") || comeca(c, "066.1"))
        return (rembas * quant).mulDiv(1, 12);
    return std::nullopt;
}

bool GravaDireitosRescisao(TDMDados &dados, const ContagensRescisao &k, const Currency &rembas,
                           const std::vector<DireitoRescisao> &direitos)
{
    ClientDataSet &cab = *dados.CDS_Rescisoes;
    if (!cab.active() || cab.isEmpty())
        return false;
    db::Connection &c = dados.TOLV.connection();
    const int matFun = int(cab.fieldByName(QStringLiteral("CODIGO")).asInteger());
    const int empresa = int(cab.fieldByName(QStringLiteral("EMPRESA")).asInteger());
    const int via = int(cab.fieldByName(QStringLiteral("VIARES")).asInteger());
    Currency vlFerVen, vlFerPro;
    for (const auto &d : direitos) {
        if (d.codRes == QLatin1String("066.1"))
            vlFerVen = d.valorPg;
        if (d.codRes == QLatin1String("065"))
            vlFerPro = d.valorPg;
    }
    // Counts of rights the cause does not pay are stored as 0, so the calculation, which
    // rebuilds the vacation from them, does not pay them either.
    const int ferVen = DireitoPagavel(direitos, QStringLiteral("066.1")) ? k.ferVen : 0;
    const int ferPro = DireitoPagavel(direitos, QStringLiteral("065")) ? k.ferPro : 0;
    const int decPro = DireitoPagavel(direitos, QStringLiteral("063")) ? k.decPro : 0;
    try {
        db::TransactionScope transacao(c);
        c.execute(QStringLiteral("update rescisoes set ferven = ?, ferpro = ?, decpro = ?, diassalario = ?, "
                                 "salario = ?, rembas = ?, vlferven = ?, vlferpro = ? "
                                 "where codigo = ? and empresa = ? and viares = ?"),
                  {ferVen, ferPro, decPro, k.diasSalario, QVariant::fromValue(k.salario),
                   QVariant::fromValue(rembas), QVariant::fromValue(vlFerVen.rounded(2, Rounding::HalfAwayZero)),
                   QVariant::fromValue(vlFerPro.rounded(2, Rounding::HalfAwayZero)), matFun, empresa, via});
        cab.refresh();
        for (const auto &d : direitos)
            if (d.valorPg > Currency() && !d.codRde.isEmpty())
                GravaRdeRes(dados, d.codRde, QString(), d.quant, d.valorPg, 0, 1);
        // Then the termination is calculated as "Calcular" calculates it (the taxes, the
        // family allowance, the vacation, the advances of the 13th): one result whichever
        // of the two the clerk pressed last.
        CalculaRescisaoNaTransacao(dados);
        transacao.commit();
    } catch (const RecusaRescisao &r) {
        if (dados.CDS_RdeRes->state() != DataSetState::Browse)
            dados.CDS_RdeRes->cancel();
        dados.CDS_RdeRes->close();
        cab.refresh();
        ShowMessage(r.mensagem());
        return false;
    }
    cab.refresh();
    return true;
}

PeriodoMedia PeriodoMediasRescisao(db::Connection &c, int empresa, int matFun, const QDate &saida)
{
    PeriodoMedia p;
    p.empresa = empresa;
    p.matFun = matFun;
    p.para = FinalidadeMedia::Rescisao;
    p.fim = saida;
    const FeriasDoFuncionario f = LeFeriasDoFuncionario(c, empresa, matFun);
    p.inicio = f.ultimoFimAqu.isValid() ? f.ultimoFimAqu : f.admissao;
    // The first vacation not yet enjoyed tells due months from proportional ones.
    const auto ferias = MontaFeriasNaoGozadas(f, saida, InicioSemFerias::AnoAntesDoVencimento);
    if (!ferias.empty())
        p.fimAquisitivo = ferias.front().fimAqu;
    return p;
}

bool GravaMediasRescisao(TDMDados &dados, const std::vector<ResumoMedia> &resumo)
{
    ClientDataSet &cab = *dados.CDS_Rescisoes;
    if (!cab.active() || cab.isEmpty())
        return false;
    db::Connection &c = dados.TOLV.connection();
    const int empresa = int(cab.fieldByName(QStringLiteral("EMPRESA")).asInteger());
    for (const ResumoMedia &r : resumo) {
        const QString codMedia =
            primeiro(c.execute(QStringLiteral("select cod_media from tabremdesc where codigo = ? and empresa = ?"),
                               {r.codigo, empresa}))
                .toString()
                .trimmed();
        if (codMedia.isEmpty()) {
            ShowMessage(QStringLiteral("Defina o Código para pagamento de medias do Código - ") + r.codigo);
            return false;
        }
        const bool proporcional = r.pagar.trimmed() == QLatin1String("P");
        try {
            db::TransactionScope transacao(c);
            GravaRdeRes(dados, codMedia,
                        proporcional ? QStringLiteral("Média Fer. Propor.") : QStringLiteral("Média Fer. Venc."),
                        Currency::fromInt(1), r.media(), proporcional ? 7 : 9, 1);
            transacao.commit();
        } catch (const RecusaRescisao &e) {
            if (dados.CDS_RdeRes->state() != DataSetState::Browse)
                dados.CDS_RdeRes->cancel();
            dados.CDS_RdeRes->close();
            cab.refresh();
            ShowMessage(e.mensagem());
            return false;
        }
    }
    return true;
}

} // namespace zuzaz
