#include "CalculoRescisao.h"

#include "DireitosRescisao.h"

#include "ImpostosRescisao.h"
#include "ItemRescisao.h"
#include "Rescisao.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/SalarioNivel.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <algorithm>
#include <set>

namespace zuzaz {

std::optional<Currency> ValorFeriasPorFaltas(const std::vector<FaixaFaltas> &faixas, int faltas,
                                             const Currency &base)
{
    std::optional<Currency> valor;
    for (const FaixaFaltas &f : faixas)
        if (f.de <= faltas && faltas <= f.ate)
            valor = base.mulDiv(f.dias, 30);
    return valor;
}

Currency SalarioFamiliaRescisao(int dependentes, const Currency &baseINSS, const Currency &menorFx,
                                const Currency &maiorFx, const Currency &maiorSf, const Currency &menorSf,
                                int diasSalario)
{
    if (dependentes <= 0)
        return Currency();
    Currency cota;
    if (baseINSS <= menorFx)
        cota = maiorSf;
    else if (baseINSS < maiorFx)
        cota = menorSf;
    else
        return Currency();
    return (cota * dependentes).mulDiv(diasSalario, 30);
}

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

QVariant primeiro(const db::QueryResult &r)
{
    return r.rows.empty() ? QVariant() : r.rows[0][0];
}

// The calculation itself, inside the caller's transaction; refusals throw. Returns the
// person's later links whose month this termination changed.
QStringList calcula(TDMDados &dados, db::Connection &c)
{
    ClientDataSet &cab = *dados.CDS_Rescisoes;
    auto h = [&cab](const char *nome) -> Field & { return cab.fieldByName(QString::fromLatin1(nome)); };
    const int matFun = int(h("CODIGO").asInteger());
    const int empresa = int(h("EMPRESA").asInteger());
    const int via = int(h("VIARES").asInteger());
    const QString mesAno = h("MESANO").asString().trimmed();
    const QDate saida = h("SAIDA").asDate();

    const auto fun = c.execute(QStringLiteral("select jornada, admissao, depsf, depir, rde_plano, valor_plano, cpf, "
                                              "coalesce(seqcpf, 1) from funcionarios where codigo = ? and emp = ?"),
                               {matFun, empresa});
    if (fun.rows.empty())
        throw RecusaRescisao(TextoFuncionarioNaoLocalizado);
    const auto &f = fun.rows[0];
    const int jornada = f[0].toInt();
    if (jornada <= 0)
        throw RecusaRescisao(QStringLiteral("Informe a jornada mensal (horas) do funcionário %1 antes de calcular "
                                            "a rescisão: sem ela não há valor da hora.")
                                 .arg(IdentificaFuncionario(c, empresa, matFun)));
    // The person's other links of the CPF in this database: the termination withholds after
    // the links before its own in his order, the month's pay with their documents of the
    // month and the 13th share with their 13ths of the year (InssRescisao).
    const QString cpf = f[6].toString().trimmed();
    const int seqCpf = f[7].toInt();
    const std::vector<InssDoVinculo> noMes = InssDosVinculosNoMes(c, cpf, mesAno, matFun, empresa);
    // The month's INSS of the person is the one of all his pay of the month, up to the
    // ceiling (Lei 8.212/1991 art. 28 I and §5º, art. 20): a termination has no later month
    // to set its share right, so it is worked out only once every earlier link's pay of
    // the month is known, and never under a later link already released on sums without it.
    const QStringList antes = VinculosAnterioresPorCalcular(noMes, seqCpf, empresa, matFun);
    if (!antes.isEmpty())
        throw RecusaRescisao(TextoRescisaoAguardaVinculo(IdentificaFuncionario(c, empresa, matFun), antes));
    const QStringList liberados = VinculosPosterioresLiberados(noMes, seqCpf, empresa, matFun);
    if (!liberados.isEmpty())
        throw RecusaRescisao(TextoRescisaoAntesDeLiberado(IdentificaFuncionario(c, empresa, matFun), liberados));
    const QDate admissao = f[1].toDate();
    const int depSf = f[2].toInt();
    const int depIr = f[3].toInt();
    const QString rdePlano = f[4].toString().trimmed();
    const Currency valorPlano = moeda(f[5]);

    const Currency rembas = h("REMBAS").asCurrency();
    const int diasSalario = int(h("DIASSALARIO").asInteger());
    const int qtdFal = int(h("QTDFAL").asInteger());
    const int ferPro = int(h("FERPRO").asInteger());
    const int ferVen = int(h("FERVEN").asInteger());
    const Currency vlFerPro = h("VLFERPRO").asCurrency();
    const Currency vlFerVen = h("VLFERVEN").asCurrency();

    const auto emp = c.execute(QStringLiteral("select extr110, extr125, qtdhsnotdia from empresa where codigo = ?"),
                               {empresa});
    const Currency extr110 = emp.rows.empty() ? Currency() : moeda(emp.rows[0][0]);
    const Currency extr125 = emp.rows.empty() ? Currency() : moeda(emp.rows[0][1]);
    const Currency notDia = emp.rows.empty() ? Currency() : moeda(emp.rows[0][2]);

    const Currency horaria = rembas.mulDiv(1, jornada);
    const Currency diaria = rembas.mulDiv(1, 30);
    const Currency hora110 = horaria + horaria.percent(extr110);
    const Currency hora125 = horaria + horaria.percent(extr125);

    // Clean-up: calculated items and the vacation items, whatever their origin.
    c.execute(QStringLiteral("delete from rderes where codigo = ? and empresa = ? and viares = ? "
                             "and (tipo = 0 or codrde in ('005', '006', '007'))"),
              {matFun, empresa, via});
    ClientDataSet &itens = *dados.CDS_RdeRes;
    itens.close();
    itens.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    itens.paramByName(QStringLiteral("WVIA")).setAsInteger(via);
    itens.paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
    itens.open();
    cab.refresh();
    std::set<QString> manuais;
    for (const auto &r : c.execute(QStringLiteral("select codrde from rderes where codigo = ? and empresa = ? "
                                                  "and viares = ?"),
                                   {matFun, empresa, via})
                             .rows)
        manuais.insert(r[0].toString().trimmed());

    auto grava = [&dados](const char *codigo, const Currency &quant, const Currency &valor,
                          const QString &obs = QString()) {
        GravaRdeRes(dados, QString::fromLatin1(codigo), obs, quant, valor, 0, 0);
    };
    auto q = [](qint64 n) { return Currency::fromInt(n); };

    // The salary of the exit month's days (CLT arts. 459 and 477: the days worked up to
    // the exit are paid with the termination) follows the header's "Dias Salário", typed or
    // set by the rights: the item the rights wrote for the cause's salary right ("101")
    // is written again when its days differ (a value the clerk typed for the same days
    // stays). A right that deducts earlier copies' payments is left to the rights.
    const bool pagaSaldoSalario =
        !c.execute(QStringLiteral("select codigo from rescisoes_direitos where codaft = ? and tipo = 0 "
                                  "and trim(codrde) = '101' and (? = 1 or coalesce(ded_pag, 'N') <> 'S')"),
                   {int(h("CODAFT").asInteger()), via})
             .rows.empty();
    if (pagaSaldoSalario) {
        const auto saldo = c.execute(QStringLiteral("select quant from rderes where codigo = ? and empresa = ? "
                                                    "and viares = ? and codrde = '101' and tipolan = 0"),
                                     {matFun, empresa, via});
        const std::optional<Currency> diasItem =
            saldo.rows.empty() ? std::nullopt : std::optional<Currency>(moeda(saldo.rows[0][0]));
        if (diasItem != std::optional<Currency>(q(diasSalario)) && (diasItem || diasSalario > 0)) {
            c.execute(QStringLiteral("delete from rderes where codigo = ? and empresa = ? and viares = ? "
                                     "and codrde = '101' and tipolan = 0"),
                      {matFun, empresa, via});
            // the list read above still holds the row just deleted: the item is written anew
            itens.close();
            itens.open();
            const Currency salarioMes = h("SALARIO").asCurrency();
            if (diasSalario > 0)
                GravaRdeRes(dados, QStringLiteral("101"), QString(), q(diasSalario), salarioMes.mulDiv(diasSalario, 30),
                            0, 1);
            if (diasSalario > 0 && salarioMes > Currency())
                manuais.insert(QStringLiteral("101"));
            else
                manuais.erase(QStringLiteral("101"));
        }
    }

    // Fixed items valued on the job salary (a hand item of the same code wins).
    const Currency salarioBase = h("SALARIO").asCurrency() > Currency() ? h("SALARIO").asCurrency() : rembas;
    const auto fixos = c.execute(QStringLiteral("select codrde, tiprde, incide, valrde, narescisao from rdefixas "
                                                "where matfun = ? and empresa = ? and numvez < ocorre "
                                                "and coalesce(narescisao, '') <> 'N' order by codrde"),
                                 {matFun, empresa});
    for (const auto &r : fixos.rows) {
        const QString codigo = r[0].toString().trimmed();
        if (manuais.count(codigo))
            continue;
        Currency valor = ValorFixo(r[1].toString().trimmed(), r[2].toString().trimmed(), moeda(r[3]), salarioBase,
                                   sessao().SalarioMinimo, std::nullopt);
        if (r[4].toString().trimmed() == QLatin1String("P"))
            valor = valor.mulDiv(diasSalario, 30);
        GravaRdeRes(dados, codigo, QString(), q(diasSalario), valor, 0, 0);
    }

    // Month quantities: absences always; the rest only from the one released row of the month.
    grava("507", q(qtdFal), diaria * qtdFal);
    const auto ext = c.execute(QStringLiteral("select qtdatz, qtdadc, qtdrsr, qtdext, qtdext1 from extmes "
                                              "where matfun = ? and mesano = ? and empresa = ? and status = 9"),
                               {matFun, mesAno, empresa});
    if (ext.rows.size() == 1) {
        const auto &e = ext.rows[0];
        const Currency atz = moeda(e[0]), adc = moeda(e[1]), rsr = moeda(e[2]), ext1 = moeda(e[3]),
                       ext2 = moeda(e[4]);
        grava("508", atz, atz * horaria);
        if (notDia > Currency())
            grava("111", adc, (horaria * notDia) * adc);
        else
            grava("111", adc, (diaria * adc).percent(Currency::fromInt(20)));
        grava("112", adc, (rsr * 2) * diaria);
        grava("110", ext1, ext1 * hora110);
        grava("125", ext2, ext2 * hora125);
    }

    // Vacation: the absences of the reference acquisition period choose the band.
    const auto rec = c.execute(QStringLiteral("select first 1 iniaqu, fimaqu from recfer where matfun = ? "
                                              "and empresa = ? order by fimaqu desc"),
                               {matFun, empresa});
    const QDate iniPer = rec.rows.empty() ? admissao : rec.rows[0][0].toDate();
    const QDate fimPer = rec.rows.empty() ? saida : rec.rows[0][1].toDate();
    std::vector<FaixaFaltas> faixas;
    int faltas = 0;
    if (ferPro > 0 || ferVen > 0) {
        for (const auto &r : c.execute(QStringLiteral("select de, ate, dias from ferias_direitos")).rows)
            faixas.push_back({r[0].toInt(), r[1].toInt(), r[2].toInt()});
        const Currency anteriores = moeda(primeiro(
            c.execute(QStringLiteral("select sum(quant) from rdegeral where matfun = ? and empresa = ? "
                                     "and codrde = '507' and datini >= ? and datfim <= ?"),
                      {matFun, empresa, iniPer, fimPer})));
        faltas = int(anteriores.rounded(0, Rounding::HalfEven).raw() / 10000) + qtdFal;
    }
    const QString obsFaltas = QStringLiteral(" Faltas no periodo");
    // The band's days apply to the value the rights settled; before the rights ran
    // (value 0) to the value of the twelfths, so the vacation is never lost. The remark
    // is printed only when the absences took days off (a band of fewer than 30 days).
    auto diasDaFaixa = [&faixas, &faltas] {
        int dias = 30;
        for (const FaixaFaltas &f : faixas)
            if (f.de <= faltas && faltas <= f.ate)
                dias = f.dias;
        return dias;
    };
    // The value of count periods or twelfths after the absences, with its remark.
    auto porFaltas = [&](int quantidade, Currency valor, const Currency &valorDireitos, QString &obs) {
        if (quantidade <= 0)
            return valor;
        if (const auto v = ValorFeriasPorFaltas(faixas, faltas, valorDireitos > Currency() ? valorDireitos : valor)) {
            valor = *v;
            if (diasDaFaixa() < 30)
                obs = obsFaltas;
        }
        return valor;
    };
    QString obsPro, obsVen;
    const Currency proporcional = porFaltas(ferPro, rembas.mulDiv(ferPro, 12), vlFerPro, obsPro);
    grava("006", q(ferPro), proporcional, obsPro);
    // CLT arts. 137 and 146: the due periods whose concession time ran out by the exit are
    // paid in double (the first period not yet paid begins after the last receipt's).
    const QDate inicioFerias = rec.rows.empty() ? admissao : fimPer.addDays(1);
    const int emDobro = ferVen > 0 ? std::min(ferVen, PeriodosFeriasEmDobro(inicioFerias, saida)) : 0;
    const Currency vencidas = porFaltas(ferVen, rembas * (ferVen + emDobro), vlFerVen, obsVen);
    grava("005", q(ferVen), vencidas, obsVen);
    // One third of the due and the proportional vacation together, under its one code,
    // with the vacation of an indemnified notice's projection that the rights of the
    // cause wrote (right 071), whose third would otherwise be lost here.
    const Currency projecao = moeda(primeiro(c.execute(
        QStringLiteral("select sum(r.valor) from rderes r where r.codigo = ? and r.empresa = ? and r.viares = ? "
                       "and r.tipolan = 0 and r.codrde in (select d.codrde from rescisoes_direitos d "
                       "where d.codaft = ? and d.tipo = 0 and trim(d.codres) starting with '071')"),
        {matFun, empresa, via, int(h("CODAFT").asInteger())})));
    const Currency ferias =
        (ferPro > 0 ? proporcional : Currency()) + (ferVen > 0 ? vencidas : Currency()) + projecao;
    grava("007", q(ferPro > 0 ? ferPro : ferVen), ferias.mulDiv(1, 3), ferPro > 0 ? obsPro : obsVen);

    // Family allowance and taxes on the bases as the items left them.
    ParametrosRescisao par = LeParametrosRescisao(c);
    grava("120", q(depSf),
          SalarioFamiliaRescisao(depSf, h("BASINSS").asCurrency(), par.menorFx, par.maiorFx, par.maiorSf,
                                 par.menorSf, diasSalario));
    const QDate mesSaida(saida.year(), saida.month(), 1);
    // The termination withholds after the person's links before its own in his order, the
    // month's pay with their documents of the month (InssRescisao, `noMes` above); its 13th
    // share after every 13th of theirs in the year worked out so far (their runs, their
    // terminations' shares), INSS and income tax alike.
    const std::vector<DocumentoVinculo> decimos = DecimosDosVinculos(c, cpf, saida.year(), matFun, empresa);
    DocumentoVinculo decimo =
        DecimoDaRescisao(seqCpf, empresa, matFun, decimos.empty() ? QString() : RaizCnpjEmpresa(c, empresa),
                         h("BINSSDEC").asCurrency(), h("BIRDECIMO").asCurrency(), par.dedDep * depIr);
    grava("536", q(1), InssDecimoRescisao(c, par, mesSaida, decimo, decimos));
    grava("501", Currency(),
          InssRescisao(c, par, matFun, empresa, mesSaida, h("BASINSS").asCurrency(), noMes, seqCpf));
    grava("502", Currency(), IrrfRescisao(par, h("BASIRRF").asCurrency() - par.dedDep * depIr,
                                          h("BASIRRF").asCurrency() + h("INSS").asCurrency()));
    decimo.inssAssentado = h("INSSDEC").asCurrency();
    grava("545", Currency(), IrrfDecimoRescisao(par, decimo, decimos));
    if (!rdePlano.isEmpty())
        GravaRdeRes(dados, rdePlano, QString(), Currency(), valorPlano, 0, 0);

    // 13th-salary advances already paid in the exit year.
    const QString ano = QString::number(saida.year());
    Currency adiantado = moeda(primeiro(c.execute(
        QStringLiteral("select first 1 valor from rdegeral where matfun = ? and empresa = ? and codrde = '109' "
                       "and substring(mesano from 3 for 4) = ?"),
        {matFun, empresa, ano})));
    const QVariant primeira = primeiro(c.execute(
        QStringLiteral("select liquido from folgeral where matfun = ? and empresa = ? and mesano = ?"),
        {matFun, empresa, QStringLiteral("14") + ano}));
    if (!primeira.isNull() && primeira.isValid())
        adiantado += moeda(primeira);
    const QVariant deduzido = primeiro(c.execute(
        QStringLiteral("select sum(valor) from rderes where codigo = ? and empresa = ? and viares < ? "
                       "and codrde = '522'"),
        {matFun, empresa, via}));
    if (!deduzido.isNull() && deduzido.isValid())
        adiantado -= moeda(deduzido);
    const QVariant segunda = primeiro(c.execute(
        QStringLiteral("select liquido from folgeral where matfun = ? and empresa = ? and mesano = ?"),
        {matFun, empresa, QStringLiteral("13") + ano}));
    if (!segunda.isNull() && segunda.isValid())
        adiantado = Currency();
    grava("522", Currency(), adiantado);

    // Earlier payments of this termination.
    const QVariant anteriores = primeiro(c.execute(
        QStringLiteral("select sum(liquido) from rescisoes where codigo = ? and empresa = ? and viares < ?"),
        {matFun, empresa, via}));
    if (!anteriores.isNull() && anteriores.isValid())
        grava("525", Currency(), moeda(anteriores));

    // the 13th runs need nothing again: the share came after them as they stand
    return MarcaVinculosPosteriores(c, noMes, mesAno, seqCpf, empresa, matFun);
}

} // namespace

QString TextoRescisaoAguardaVinculo(const QString &funcionario, const QStringList &anteriores)
{
    return QStringLiteral("A rescisão de %1 não foi calculada: o INSS dela vem depois do outro vínculo do mesmo CPF, "
                          "%2, que ainda não tem a folha deste mês calculada.\nCalcule-o com \"Calcular Um\" no "
                          "cálculo da folha e depois calcule esta rescisão.")
        .arg(funcionario, anteriores.join(QStringLiteral(", ")));
}

QString TextoRescisaoAntesDeLiberado(const QString &funcionario, const QStringList &liberados)
{
    return QStringLiteral("A rescisão de %1 não foi calculada: o INSS e o IRRF do outro vínculo do mesmo CPF, %2, "
                          "já liberado neste mês, foram calculados sem ela.\nNo cálculo da folha, desfaça a "
                          "liberação dele com \"Recalcular\", calcule esta rescisão e depois calcule-o de novo com "
                          "\"Calcular Um\".")
        .arg(funcionario, liberados.join(QStringLiteral(", ")));
}

QStringList CalculaRescisaoNaTransacao(TDMDados &dados)
{
    ClientDataSet &cab = *dados.CDS_Rescisoes;
    db::Connection &c = dados.TOLV.connection();
    const QStringList posteriores = calcula(dados, c);
    const ChaveRescisao chave{int(cab.fieldByName(QStringLiteral("EMPRESA")).asInteger()),
                              int(cab.fieldByName(QStringLiteral("CODIGO")).asInteger()),
                              int(cab.fieldByName(QStringLiteral("VIARES")).asInteger())};
    // The FGTS fine and the exit month's pay follow the termination's FGTS base the items
    // just left.
    AtualizaMultaFGTS(c, chave);
    AtualizaRemuneracaoMesSaida(c, chave);
    GuardaAssinaturaCalculo(c, chave);
    return posteriores;
}

bool CalculaRescisao(TDMDados &dados)
{
    ClientDataSet &cab = *dados.CDS_Rescisoes;
    if (!cab.active() || cab.isEmpty())
        return false;
    if (cab.fieldByName(QStringLiteral("STATUS")).asInteger() != 0) {
        ShowMessage(TextoJaLiberadaAlterar);
        return false;
    }
    db::Connection &c = dados.TOLV.connection();
    QStringList posteriores;
    try {
        db::TransactionScope transacao(c);
        posteriores = CalculaRescisaoNaTransacao(dados);
        transacao.commit();
    } catch (const RecusaRescisao &r) {
        if (dados.CDS_RdeRes->state() != DataSetState::Browse)
            dados.CDS_RdeRes->cancel();
        dados.CDS_RdeRes->close();
        dados.CDS_RdeRes->open();
        cab.refresh();
        ShowMessage(r.mensagem());
        return false;
    }
    dados.CDS_RdeRes->close();
    dados.CDS_RdeRes->open();
    cab.refresh();
    if (!posteriores.isEmpty())
        ShowMessage(QStringLiteral("O INSS de %1 depende desta rescisão do mesmo CPF: calcule-o de novo com "
                                   "\"Calcular Um\".")
                        .arg(posteriores.join(QStringLiteral(", "))));
    return true;
}

} // namespace zuzaz
