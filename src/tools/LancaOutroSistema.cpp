#include "LancaOutroSistema.h"

#include "data/RegrasIRRF.h"
#include "data/RendimentoIRRF.h"
#include "payroll/RegrasINSS.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QDate>
#include <QStringList>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

Currency moeda(const QVariant &v) { return Currency::fromVariant(v).value_or(Currency()); }

// A pay item's value is money paid: cents, half away from zero.
Currency centavos(const Currency &v) { return v.rounded(2, Rounding::HalfAwayZero); }

struct ItemTabela {
    QString codigo;
    QString inss, ir, fgts, sindical, extra, rsr, adc, codRef;
};

class Passo {
public:
    Passo(db::Connection &c, const LancamentoOutroSistema &l, ResultadoLancamento &r)
        : m_c(c), m_l(l), m_r(r), m_mesAno(MesAnoDoLancamento(l.mes, l.ano))
    {
    }

    void executa();

private:
    QString quem() const
    {
        return S("funcionário %1, mês %2/%3").arg(m_l.matFun).arg(m_l.mes, 2, 10, QLatin1Char('0')).arg(m_l.ano);
    }
    db::Row linha(const QString &sql, const std::vector<QVariant> &p)
    {
        db::QueryResult q = m_c.execute(sql, p);
        return q.rows.empty() ? db::Row() : q.rows.front();
    }
    ItemTabela itemTabela(const QString &codigo, const QString &recusa);
    db::Row cabecalho()
    {
        return linha(S("SELECT STATUS, BASINSS, BASIRRF, CODSET FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                     {m_l.matFun, m_l.empresa, m_mesAno});
    }
    void grava(const ItemTabela &t, const Currency &quant, const Currency &valor);
    void criaMes();
    Currency cotaSalarioFamilia(const Currency &baseInss);
    void abreParametros();
    void lancaItem(const ItemOutroSistema &item);

    db::Connection &m_c;
    const LancamentoOutroSistema &m_l;
    ResultadoLancamento &m_r;
    QString m_mesAno;
    QString m_codSet;
    ClientDataSet m_par;
};

ItemTabela Passo::itemTabela(const QString &codigo, const QString &recusa)
{
    const db::Row r = linha(S("SELECT CODIGO, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, ADC, COD_REF FROM TABREMDESC "
                              "WHERE CODIGO = ? AND EMPRESA = ?"),
                            {codigo, m_l.empresa});
    if (r.empty())
        throw RecusaLancamento(recusa);
    auto t = [&](int i) { return r[size_t(i)].toString().trimmed(); };
    return ItemTabela{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)};
}

void Passo::grava(const ItemTabela &t, const Currency &quant, const Currency &valor)
{
    const db::Row existe = linha(S("SELECT 1 FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND CODRDE = ? AND TIPORDE = 0"),
                                 {m_l.matFun, m_l.empresa, m_mesAno, t.codigo});
    if (!existe.empty())
        throw RecusaLancamento(S("O código %1 já está lançado no %2. Altere o lançamento existente; nada foi gravado.")
                                   .arg(t.codigo, quem()));
    m_c.execute(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR, INCINSS, INCIRRF, "
                  "INCSINDICAL, INCFGTS, INCEXTRA, INCRSR, INCADC, CODSET) VALUES (?, ?, ?, ?, 0, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {m_l.matFun, m_l.empresa, m_mesAno, t.codigo, QVariant::fromValue(quant), QVariant::fromValue(centavos(valor)),
                 t.inss, t.ir, t.sindical, t.fgts, t.extra, t.rsr, t.adc, m_codSet});
    ++m_r.incluidas[S("RDEGERAL")];
}

void Passo::abreParametros()
{
    if (m_par.active())
        return;
    m_par.setConnection(&m_c);
    m_par.setCommandText(S("SELECT * FROM TABPARAMETROS WHERE NUMERO = :WNUM"));
    m_par.paramByName(S("WNUM")).setAsInteger(m_l.tabParametros);
    m_par.open();
    if (m_par.isEmpty())
        throw RecusaLancamento(S("A tabela de parâmetros %1 não existe; nada foi gravado.").arg(m_l.tabParametros));
}

// Family allowance quota by the INSS base (Lei 8.213/1991 arts. 65-66; limits and quotas of
// the parameter row): up to MENORFX the larger quota, up to MAIORFX the smaller, above none.
Currency Passo::cotaSalarioFamilia(const Currency &baseInss)
{
    abreParametros();
    if (baseInss <= m_par.fieldByName(S("MENORFX")).asCurrency())
        return m_par.fieldByName(S("MAIORSF")).asCurrency();
    if (baseInss <= m_par.fieldByName(S("MAIORFX")).asCurrency())
        return m_par.fieldByName(S("MENORSF")).asCurrency();
    return Currency();
}

void Passo::criaMes()
{
    if (m_l.mes > 12)
        throw RecusaLancamento(S("O mês do 13º salário não é criado por aqui (%1): crie-o pelo cálculo do 13º.").arg(quem()));
    const db::Row f = linha(S("SELECT SETOR, CODCON, FUNCAO, SALARIO, DEPSF FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                            {m_l.matFun, m_l.empresa});
    const QDate ini(m_l.ano, m_l.mes, 1);
    const QDate fim(m_l.ano, m_l.mes, ini.daysInMonth());
    // The leave in force in the month: begun by its last day and not ended before its first.
    const db::Row oco = linha(S("SELECT FIRST 1 CODIGO FROM OCORRENCIAS WHERE MATFUN = ? AND EMPRESA = ? AND DATINI <= ? "
                                "AND (DATFIM IS NULL OR DATFIM >= ?) ORDER BY DATINI DESC"),
                              {m_l.matFun, m_l.empresa, fim, ini});
    const int codAft = oco.empty() ? 0 : oco[0].toInt();
    m_codSet = f[0].toString().trimmed();
    m_c.execute(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, CODCON, FUNCAO, STATUS, LOTE, CODAFT) "
                  "VALUES (?, ?, ?, ?, ?, ?, 2, ?, ?)"),
                {m_l.matFun, m_l.empresa, m_mesAno, m_codSet, f[1], f[2], m_l.mes, codAft});
    ++m_r.incluidas[S("FOLGERAL")];
    m_r.mesCriado = true;
    if (codAft > 0)
        return;  // a month under leave gets its items keyed, none generated

    const Currency salario = moeda(f[3]);
    const QString semCodigo = S("O código %1 não existe na tabela de proventos e descontos da empresa (%2); nada foi gravado.");
    grava(itemTabela(S("101"), semCodigo.arg(S("101"), quem())), Currency::fromInt(30), salario);

    abreParametros();
    const Currency salMin = m_par.fieldByName(S("SALMIN")).asCurrency();
    const db::QueryResult fixas = m_c.execute(
        S("SELECT CODRDE, TIPRDE, INCIDE, VALRDE FROM RDEFIXAS WHERE MATFUN = ? AND EMPRESA = ? "
          "AND COALESCE(INCIDE, '') <> 'D' AND NUMVEZ < OCORRE ORDER BY CODRDE"),
        {m_l.matFun, m_l.empresa});
    for (const db::Row &x : fixas.rows) {
        const QString cod = x[0].toString().trimmed();
        Currency valor = moeda(x[3]);
        if (x[1].toString().trimmed() == QLatin1String("P"))
            valor = (x[2].toString().trimmed() == QLatin1String("M") ? salMin : salario).percent(valor);
        grava(itemTabela(cod, semCodigo.arg(cod, quem())), Currency::fromInt(1), valor);
    }

    const int dependentes = f[4].toInt();
    if (dependentes > 0) {
        const Currency cota = cotaSalarioFamilia(moeda(cabecalho()[1]));
        if (cota > Currency())
            grava(itemTabela(S("120"), semCodigo.arg(S("120"), quem())), Currency::fromInt(1), cota * dependentes);
    }

    const db::Row cab = cabecalho();
    const FuncionarioINSS fi = funcionarioINSS(m_c, m_l.matFun, m_l.empresa, ini);
    const ResultadoINSS inss = regraINSS(moeda(cab[1]), tabelaINSS(m_par), fi);
    if (!inss.mensagem.isEmpty())
        throw RecusaLancamento(inss.mensagem);
    grava(itemTabela(S("501"), semCodigo.arg(S("501"), quem())), Currency::fromInt(1), inss.valor);
    // The income-tax base is read after the INSS item: the contribution is deducted from it
    // (Lei 9.250/1995 art. 4, IV), which the header's base does once the item is there. The
    // simplified discount is weighed against those deductions and the reduction measured on
    // the month's taxable income (Lei 9.250/1995 art. 3º-A, worded by Lei 15.270/2025), as
    // the calculation of the month does.
    const Currency base = moeda(cabecalho()[2]);
    const Currency rendimento =
        rendimentoIRRF(m_c, m_l.matFun, m_l.empresa, m_mesAno, base, OrigemRendimento::Historico);
    const ResultadoIRRF irrf = regraIRRF(base, tabelaIRRF(m_par), rendimento);
    grava(itemTabela(S("502"), semCodigo.arg(S("502"), quem())), Currency::fromInt(1), irrf.valor);
}

void Passo::lancaItem(const ItemOutroSistema &item)
{
    const QString nosso = CodigoNossoDoOutro(m_c, m_l.empresa, item.codigo, quem());
    const ItemTabela t = itemTabela(
        nosso, S("Codigo não localizado em nossa tabela: %1 -> %2 (%3). Nada foi gravado.").arg(item.codigo).arg(nosso, quem()));
    Currency valor = item.valor;
    if (item.codigo == 995)  // the other system's family allowance: quantity of dependants x quota
        valor = item.quant.multiply(cotaSalarioFamilia(moeda(cabecalho()[1])), Rounding::HalfEven);
    grava(t, item.quant, valor);
    LancaReflexoDSR(m_c, ItemMesOutroSistema{m_l.empresa, m_l.matFun, m_mesAno, t.codigo, 0}, m_codSet, Currency(), valor,
                    quem(), m_r);
}

void Passo::executa()
{
    if (m_l.mes < 1 || m_l.mes > 14)
        throw RecusaLancamento(S("Escolha o mês do lançamento."));
    if (m_l.ano < 1990 || m_l.ano > AnoMaximoLancamento())
        throw RecusaLancamento(S("Ano %1 fora do intervalo de 1990 a %2.").arg(m_l.ano).arg(AnoMaximoLancamento()));
    ExigeFuncionario(m_c, m_l.empresa, m_l.matFun);

    db::TransactionScope tr(m_c);
    const db::Row cab = linha(S("SELECT STATUS, CODSET FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? WITH LOCK"),
                              {m_l.matFun, m_l.empresa, m_mesAno});
    if (cab.empty()) {
        if (!m_l.criaMes)
            throw RecusaLancamento(S("Funcionário não Localizado no mês (%1).").arg(quem()));
        criaMes();
    } else {
        if (cab[0].toInt() == 9)
            throw RecusaLancamento(S("O mês está conferido (status 9) e não aceita lançamentos (%1).").arg(quem()));
        m_codSet = cab[1].toString().trimmed();
    }
    for (const ItemOutroSistema &item : m_l.itens)
        lancaItem(item);
    tr.commit();
}

QString linhas(long n, const char *verbo)
{
    return n == 1 ? S("1 linha %1").arg(S(verbo)) : S("%1 linhas %2s").arg(n).arg(S(verbo));
}

} // namespace

RecusaLancamento::RecusaLancamento(const QString &texto)
    : std::runtime_error(texto.toStdString()), m_texto(texto)
{
}

void LancaReflexoDSR(db::Connection &con, const ItemMesOutroSistema &item, const QString &codSet, const Currency &valorAnterior,
                     const Currency &valorNovo, const QString &quem, ResultadoLancamento &r)
{
    const db::QueryResult tab = con.execute(S("SELECT RSR, COD_REF FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"),
                                            {item.codRde, item.empresa});
    if (tab.rows.empty() || tab.rows[0][0].toString().trimmed() != QLatin1String("S"))
        return;
    const QString codRef = tab.rows[0][1].toString().trimmed();

    // Weekly paid rest on a variable item (Lei 605/1949 art. 7): Sundays and holidays over
    // working days of the month.
    const db::QueryResult cal = con.execute(S("SELECT DOMINGOS, FERIASDOS, UTIL FROM CALENDARIO WHERE MESANO = ? AND EMPRESA = ?"),
                                            {item.mesAno, item.empresa});
    if (cal.rows.empty() || cal.rows[0][2].toInt() <= 0)
        throw RecusaLancamento(S("O calendário do mês %1 da empresa não está cadastrado; o reflexo no DSR do código %2 "
                                 "não pode ser calculado (%3). Nada foi gravado.")
                                   .arg(item.mesAno, item.codRde, quem));
    const db::Row &c = cal.rows[0];
    auto dsr = [&](const Currency &v) { return centavos(centavos(v).mulDiv(c[0].toInt() + c[1].toInt(), c[2].toInt())); };
    const Currency diferenca = dsr(valorNovo) - dsr(valorAnterior);
    if (diferenca == Currency())
        return;
    const db::QueryResult ref = con.execute(
        S("SELECT INSS, IR, SINDICAL, FGTS, EXTRA, RSR, ADC FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"),
        {codRef, item.empresa});
    if (ref.rows.empty())
        throw RecusaLancamento(S("O código de reflexo no DSR \"%1\" do código %2 não existe na tabela de proventos e descontos (%3). "
                                 "Nada foi gravado.")
                                   .arg(codRef, item.codRde, quem));
    const db::QueryResult u = con.execute(S("UPDATE RDEGERAL SET VALOR = VALOR + ? WHERE MATFUN = ? AND EMPRESA = ? "
                                            "AND MESANO = ? AND CODRDE = ? AND TIPORDE = 0"),
                                          {QVariant::fromValue(diferenca), item.matFun, item.empresa, item.mesAno, codRef});
    if (u.rowsAffected > 0) {
        ++r.alteradas[S("RDEGERAL")];
        return;
    }
    const db::Row &f = ref.rows[0];
    con.execute(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR, INCINSS, INCIRRF, "
                  "INCSINDICAL, INCFGTS, INCEXTRA, INCRSR, INCADC, CODSET) VALUES (?, ?, ?, ?, 0, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {item.matFun, item.empresa, item.mesAno, codRef, QVariant::fromValue(diferenca), f[0], f[1], f[2], f[3], f[4],
                 f[5], f[6], codSet});
    ++r.incluidas[S("RDEGERAL")];
}

QString MesAnoDoLancamento(int mes, int ano)
{
    return QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
}

int AnoMaximoLancamento() { return QDate::currentDate().year() + 1; }

void ExigeFuncionario(db::Connection &con, int empresa, int matFun)
{
    if (con.execute(S("SELECT 1 FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {matFun, empresa}).rows.empty())
        throw RecusaLancamento(S("Funcionário %1 não cadastrado na empresa %2.").arg(matFun).arg(empresa));
}

QString CodigoNossoDoOutro(db::Connection &con, int empresa, int codOutro, const QString &quem)
{
    const db::QueryResult mapa = con.execute(
        S("SELECT FIRST 1 O.NOSSOCOD, T.CODIGO FROM RDE_OUTROS O LEFT JOIN TABREMDESC T ON T.CODIGO = O.NOSSOCOD "
          "AND T.EMPRESA = ? WHERE O.COD_OUTRO = ? AND (O.EMPRESA = ? OR O.EMPRESA IS NULL) ORDER BY O.EMPRESA NULLS LAST"),
        {empresa, codOutro, empresa});
    if (mapa.rows.empty())
        throw RecusaLancamento(S("Codigo não localizado: %1 (%2). Nada foi gravado.").arg(codOutro).arg(quem));
    const QString nosso = mapa.rows[0][0].toString().trimmed();
    if (mapa.rows[0][1].isNull())
        throw RecusaLancamento(
            S("Codigo não localizado em nossa tabela: %1 -> %2 (%3). Nada foi gravado.").arg(codOutro).arg(nosso, quem));
    return nosso;
}

QString ResultadoLancamento::mensagem() const
{
    QStringList l{S("Lançamento concluído.")};
    std::map<QString, QStringList> porTabela;
    for (const auto &[t, n] : incluidas)
        porTabela[t] << linhas(n, "incluída");
    for (const auto &[t, n] : alteradas)
        porTabela[t] << linhas(n, "alterada");
    for (const auto &[t, n] : excluidas)
        porTabela[t] << linhas(n, "excluída");
    for (const auto &[t, partes] : porTabela)
        l << S("%1: %2").arg(t, partes.join(S(", ")));
    if (porTabela.empty())
        l << (nadaAFazer.isEmpty() ? S("Nenhuma linha foi alterada.") : nadaAFazer);
    return l.join(QLatin1Char('\n'));
}

ResultadoLancamento LancaOutroSistema(db::Connection &con, const LancamentoOutroSistema &l)
{
    ResultadoLancamento r;
    Passo(con, l, r).executa();
    return r;
}

} // namespace zuzaz
