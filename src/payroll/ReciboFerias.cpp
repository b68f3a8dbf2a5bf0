#include "payroll/ReciboFerias.h"

#include "data/ParametrosSistema.h"
#include "data/RegrasIRRF.h"
#include "data/Sessao.h"
#include "payroll/RegrasINSS.h"
#include "payroll/SalarioNivel.h"
#include "payroll/TempoServico.h"
#include "payroll/Vinculos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <algorithm>
#include <map>

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

// A pay item is money paid: stored in cents, half away from zero (as the month's items).
Currency centavos(const Currency &v)
{
    return v.rounded(2, Rounding::HalfAwayZero);
}

QString mmYYYY(const QDate &d)
{
    return d.toString(QStringLiteral("MMyyyy"));
}

QVariant col(const db::Row &r, size_t i)
{
    return i < r.size() ? r[i] : QVariant();
}

// A refusal of the calculation: the transaction is rolled back and the text shown.
struct Recusa {
    QString texto;
};

struct Rubrica {
    QString descricao, inss, ir, fgts, sindical, extra, ferias, decimo, umterco, codMedia;
    int tipo = 0;
};

// The value of a share of a period: total x dias / diasTotal, in cents.
Currency parte(const Currency &total, int dias, int diasTotal)
{
    if (dias <= 0 || diasTotal <= 0)
        return Currency();
    return centavos(total.mulDiv(dias, diasTotal));
}

class CalculoRecibo {
public:
    CalculoRecibo(db::Connection &c, int matFun, const QDate &inig01)
        : m_c(c), m_matFun(matFun), m_inig01(inig01), m_empresa(sessao().CodEmpresa)
    {
    }

    void calcula(const std::vector<ResumoMedia> &medias);
    QString funcionario() const { return m_nome; }
    // the person's later links whose month this receipt changed (to be calculated again)
    const QStringList &vinculosPosteriores() const { return m_posteriores; }

private:
    db::Row receita(const QString &sql, const std::vector<QVariant> &p)
    {
        const auto r = m_c.execute(sql, p);
        return r.rows.empty() ? db::Row() : r.rows.front();
    }
    Currency total(const char *coluna)
    {
        return moeda(col(receita(QStringLiteral("SELECT %1 FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?")
                                 .arg(QString::fromLatin1(coluna)),
                             {m_matFun, m_empresa, m_inig01}), 0));
    }
    Currency item(const QString &codigo, const char *coluna)
    {
        return moeda(col(receita(QStringLiteral("SELECT %1 FROM RDEFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ? "
                                            "AND CODRDE = ?")
                                 .arg(QString::fromLatin1(coluna)),
                             {m_matFun, m_empresa, m_inig01, codigo}), 0));
    }
    // The receipt's item writer: a value of 0 or below writes nothing; a code already on
    // the receipt refuses the whole calculation.
    void grava(const QString &codigo, const Currency &v1, const Currency &v2, const Currency &quant);
    void carregaRubricas();

    db::Connection &m_c;
    int m_matFun;
    QDate m_inig01;
    int m_empresa;
    QString m_nome;
    QStringList m_posteriores;
    std::map<QString, Rubrica> m_rubricas;
};

void CalculoRecibo::carregaRubricas()
{
    const auto r = m_c.execute(QStringLiteral("SELECT CODIGO, DESCRICAO, INSS, IR, FGTS, SINDICAL, EXTRA, FERIAS, "
                                              "DECIMO, UMTERCO, COD_MEDIA, TIPO FROM TABREMDESC WHERE EMPRESA = ?"),
                               {m_empresa});
    for (const auto &row : r.rows) {
        auto t = [&](int i) { return row[size_t(i)].toString().trimmed(); };
        m_rubricas[t(0)] = {t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), int(row[11].toLongLong())};
    }
}

void CalculoRecibo::grava(const QString &codigo, const Currency &v1, const Currency &v2, const Currency &quant)
{
    const Currency valor1 = centavos(v1), valor2 = centavos(v2);
    if (valor1 == Currency() && valor2 == Currency())
        return;
    const auto it = m_rubricas.find(codigo);
    if (it == m_rubricas.end())
        throw Recusa{QStringLiteral("Código - %1 não cadastrado na tabela de Remunerações e Descontos").arg(codigo)};
    const Rubrica &r = it->second;
    const auto ja = m_c.execute(QStringLiteral("SELECT COUNT(*) FROM RDEFER WHERE MATFUN = ? AND EMPRESA = ? "
                                               "AND INIG01 = ? AND CODRDE = ?"),
                                {m_matFun, m_empresa, m_inig01, codigo});
    if (ja.rows[0][0].toLongLong() > 0)
        throw Recusa{QStringLiteral("Código - ") + codigo + QStringLiteral("  ") + r.descricao +
                     QStringLiteral(" Já Lançado Corrija")};
    if (valor1 < Currency())
        return;
    m_c.execute(QStringLiteral("INSERT INTO RDEFER (MATFUN, INIG01, CODRDE, EMPRESA, TIPO, QUANT, VALOR01, VALOR02, "
                               "INCEXTRA, INCFGTS, INCINSS, INCIRRF, INCSINDICAL, INCFER, INCDEC) "
                               "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {m_matFun, m_inig01, codigo, m_empresa, QVariant::fromValue(quant), QVariant::fromValue(valor1),
                 QVariant::fromValue(valor2), r.extra, r.fgts, r.inss, r.ir, r.sindical, r.ferias, r.decimo});
}

void CalculoRecibo::calcula(const std::vector<ResumoMedia> &medias)
{
    const Sessao &s = sessao();
    const db::Row rec = receita(QStringLiteral("SELECT SITREC, DIAS01, DIAS02, DIASABO FROM RECFER "
                                               "WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?"),
                                {m_matFun, m_empresa, m_inig01});
    const db::Row fun = receita(
        QStringLiteral("SELECT F.NOME, F.FUNCAO, F.NIVSAL, F.DEPSF, F.DEPIR, F.CSINDICAL, F.INCSIN, F.MENSIN, "
                       "F.VALOR_PLANO, F.RDE_PLANO, F.JORNADA, F.PROLABORE, F.TIPCON, T.CODTCM, F.CPF, "
                       "F.INCTEMPOSER, F.TEMPOSER, COALESCE(F.SEQCPF, 1) "
                       "FROM FUNCIONARIOS F LEFT JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMP "
                       "WHERE F.CODIGO = ? AND F.EMP = ?"),
        {m_matFun, m_empresa});
    m_nome = fun.empty() ? QString() : fun[0].toString().trimmed();
    if (rec.empty())
        throw Recusa{QStringLiteral("Recibo de férias não encontrado")};
    if (rec[0].toLongLong() != 0)
        throw Recusa{QStringLiteral("Férias liberada impossivel Calcular")};
    if (fun.empty())
        throw Recusa{QStringLiteral("Funcionário não cadastrado nesta empresa")};

    ClientDataSet par;
    par.setConnection(&m_c);
    par.setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS WHERE NUMERO = :WNUM"));
    par.paramByName(QStringLiteral("WNUM")).setAsInteger(s.NumTabParametros);
    par.open();
    if (par.isEmpty())
        throw Recusa{QStringLiteral("Data de Gozo das férias esta diferente da Tabela de Parametros em vigor")};
    auto parametro = [&](const char *campo) { return par.fieldByName(QString::fromLatin1(campo)).asCurrency(); };

    carregaRubricas();
    // Every averaged item needs the item that pays it; found before anything is written.
    std::map<QString, std::pair<Currency, Currency>> pagaMedias;  // COD_MEDIA -> (value, quantity)
    const db::Row emp = receita(QStringLiteral("SELECT EXTR110, EXTR125, PGSFFERIAS FROM EMPRESA WHERE CODIGO = ?"),
                                {m_empresa});
    const int dias1 = int(rec[1].toLongLong()), dias2 = int(rec[2].toLongLong()), diasAbono = int(rec[3].toLongLong());
    const int dias = dias1 + dias2;

    const QString cargo = fun[1].toString().trimmed();
    const QString colunaNivel = colunaSalarioNivel(int(fun[2].toLongLong()));
    const Currency salario =
        colunaNivel.isEmpty()
            ? Currency()
            : moeda(col(receita(QStringLiteral("SELECT %1 FROM CARGOSSALARIOS WHERE CODIGO = ? AND EMPRESA = ? AND TABELA = ?")
                                .arg(colunaNivel),
                            {cargo, m_empresa, s.NumTabSalarios}), 0));
    const Currency salarioMinimo = parametro("SALMIN");

    // The employee's fixed items not yet exhausted, valued for 30 days.
    // A formula item ("D") is its percentage of the month values of the items composing its
    // formula: "101" the salary, any other code the employee's own fixed items of that code.
    struct Fixo {
        QString codigo, pagfer, tiprde, incide;
        Currency valrde, valor, quant;
    };
    std::vector<Fixo> fixos;
    std::map<QString, Currency> mensais;
    for (const auto &row : m_c.execute(QStringLiteral("SELECT CODRDE, TIPRDE, INCIDE, VALRDE, QUANT, PAGFER FROM RDEFIXAS "
                                                      "WHERE MATFUN = ? AND EMPRESA = ? AND NUMVEZ < OCORRE "
                                                      "ORDER BY CODRDE"),
                                       {m_matFun, m_empresa})
                               .rows) {
        Fixo f{row[0].toString().trimmed(), row[5].toString().trimmed(), row[1].toString().trimmed(),
               row[2].toString().trimmed(), moeda(row[3]), Currency(), moeda(row[4])};
        if (f.incide != QLatin1String("D") || f.tiprde == QLatin1String("V")) {
            f.valor = ValorFixo(f.tiprde, f.incide, f.valrde, salario, salarioMinimo, std::nullopt);
            mensais[f.codigo] += f.valor;
        }
        fixos.push_back(f);
    }
    std::map<QString, Currency> basesFormula;
    for (const auto &row :
         m_c.execute(QStringLiteral("SELECT CODREF, CODIGO FROM FORMULAS_COD WHERE CODREF IN (SELECT CODRDE FROM "
                                    "RDEFIXAS WHERE MATFUN = ? AND EMPRESA = ? AND INCIDE = 'D' AND NUMVEZ < OCORRE)"),
                     {m_matFun, m_empresa})
             .rows) {
        const QString componente = row[1].toString().trimmed();
        const auto m = mensais.find(componente);
        basesFormula[row[0].toString().trimmed()] +=
            componente == QLatin1String("101") ? salario : (m == mensais.end() ? Currency() : m->second);
    }
    Currency fixosProventos;
    for (Fixo &f : fixos) {
        if (f.incide == QLatin1String("D") && f.tiprde != QLatin1String("V")) {
            const auto b = basesFormula.find(f.codigo);
            f.valor = ValorFixo(f.tiprde, f.incide, f.valrde, salario, salarioMinimo,
                                b == basesFormula.end() ? std::nullopt : std::optional<Currency>(b->second));
        }
        if (f.codigo < QLatin1String("501"))
            fixosProventos += f.valor;
    }

    const int jornada = int(fun[10].toLongLong());
    const Currency hora = jornada > 0 ? (salario + fixosProventos) / jornada : Currency();
    for (const ResumoMedia &m : medias) {
        const auto it = m_rubricas.find(m.codigo);
        const QString codMedia = it == m_rubricas.end() ? QString() : it->second.codMedia;
        if (codMedia.isEmpty())
            throw Recusa{QStringLiteral("Defina o Código para pagamento de medias do Código - ") + m.codigo};
        Currency valor;
        if (it->second.tipo != 0) {
            Currency taxa = hora;
            if (m.codigo == QLatin1String("110"))
                taxa = hora + hora.percent(moeda(col(emp, 0)));
            else if (m.codigo == QLatin1String("125"))
                taxa = hora + hora.percent(moeda(col(emp, 1)));
            valor = m.mediaQt() * taxa;
        } else {
            valor = m.media();
        }
        auto &acc = pagaMedias[codMedia];
        acc.first += valor;
        acc.second += m.mediaQt();
    }

    m_c.execute(QStringLiteral("DELETE FROM RDEFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ? AND TIPO = 0"),
                {m_matFun, m_empresa, m_inig01});

    // Averages, split between the periods like the salary.
    for (const auto &[codigo, vq] : pagaMedias) {
        const Currency v2 = parte(vq.first, dias2, dias);
        grava(codigo, centavos(vq.first) - v2, v2, vq.second);
    }

    // Salary of the days enjoyed: a whole month when the vacation has 30 days.
    {
        const Currency v2 = parte(salario, dias2, 30);
        const Currency v1 = dias >= 30 ? centavos(salario) - v2 : parte(salario, dias1, 30);
        grava(QStringLiteral("101"), v1, v2, Currency::fromInt(dias1));
    }

    // Length of service for the days enjoyed, split between the periods like the salary:
    // TEMPOSER % of the salary, of the minimum wage or of the receipt's items composing the
    // formula of "105" (the salary and the averages written so far).
    if (moeda(fun[16]) > Currency()) {
        const int incTempoSer = int(fun[15].toLongLong());
        std::optional<Currency> baseFormula;
        if (incTempoSer == 2) {
            const db::Row b = receita(QStringLiteral("SELECT SUM(VALOR01 + VALOR02) FROM RDEFER WHERE MATFUN = ? "
                                                     "AND EMPRESA = ? AND INIG01 = ? AND CODRDE IN (SELECT CODIGO "
                                                     "FROM FORMULAS_COD WHERE CODREF = '105')"),
                                      {m_matFun, m_empresa, m_inig01});
            if (!col(b, 0).isNull())
                baseFormula = moeda(col(b, 0));
        }
        auto tempo = [&](int quantidade) {
            return centavos(ValorTempoServico(incTempoSer, moeda(fun[16]), 30, quantidade, salario, salarioMinimo,
                                              baseFormula));
        };
        const Currency v2 = tempo(dias2);
        grava(QStringLiteral("105"), tempo(std::min(dias, 30)) - v2, v2, Currency::fromInt(dias1));
    }

    for (const Fixo &f : fixos) {
        if (f.pagfer == QLatin1String("N"))
            continue;
        const Currency v2 = f.pagfer == QLatin1String("P") ? parte(f.valor, dias2, 30) : Currency();
        grava(f.codigo, centavos(f.valor) - v2, v2, f.quant);
    }

    const Currency plano = moeda(fun[8]);
    if (plano > Currency())
        grava(fun[9].toString().trimmed(), plano, Currency(), Currency());

    // One third of the earnings that carry it, split by the days of each period. PAGA_UMTER
    // is seeded with its "S" in PAR_VLTEXTO; a value in PAR_VALOR prevails.
    const Currency baseTerco =
        moeda(col(receita(QStringLiteral("SELECT COALESCE(SUM(I.VALOR01 + I.VALOR02), 0) FROM RDEFER I "
                                     "JOIN TABREMDESC T ON T.CODIGO = I.CODRDE AND T.EMPRESA = I.EMPRESA "
                                     "WHERE I.MATFUN = ? AND I.EMPRESA = ? AND I.INIG01 = ? AND I.CODRDE < '501' "
                                     "AND T.UMTERCO = 'S'"),
                      {m_matFun, m_empresa, m_inig01}), 0));
    const Currency terco = centavos(baseTerco / 3);
    const Currency terco2 = parte(terco, dias2, dias);
    const Currency terco1 = terco - terco2;
    const QString pagaTerco =
        col(receita(QStringLiteral("SELECT COALESCE(NULLIF(TRIM(PAR_VALOR), ''), PAR_VLTEXTO) FROM PAR_SISTEMA WHERE PAR_ID = ?"),
                    {ChaveParametro(QStringLiteral("PAGA_UMTER"))}), 0)
            .toString()
            .trimmed();
    if (pagaTerco == QLatin1String("S"))
        grava(QStringLiteral("121"), terco1, terco2, Currency::fromInt(dias1));

    // Cash allowance for the days sold and its third.
    Currency deducao = terco1;
    if (diasAbono >= 1 && dias > 0) {
        const Currency diaria = (total("BFERIAS01") + total("BFERIAS02")) / dias;
        const Currency abono = centavos(diaria * diasAbono);
        grava(QStringLiteral("123"), abono, Currency(), Currency::fromInt(diasAbono));
        deducao = centavos(abono / 3);
        grava(QStringLiteral("142"), deducao, Currency(), Currency::fromInt(dias));
    }

    // Family allowance.
    const int depsf = int(fun[3].toLongLong());
    if (depsf > 0 && col(emp, 2).toLongLong() == 0) {
        const Currency renda = total("BINSS01") + total("BINSS02") - deducao;
        std::optional<Currency> cota;
        if (renda <= parametro("MENORFX"))
            cota = parametro("MAIORSF");
        else if (renda <= parametro("MAIORFX"))
            cota = parametro("MENORSF");
        if (cota)
            grava(QStringLiteral("120"), ((*cota * depsf) / 30) * dias, Currency(), Currency::fromInt(depsf));
    }

    // Union contribution (one day of the receipt without the third) in March.
    if (m_inig01.month() == 3 && fun[5].toLongLong() == 0)
        grava(QStringLiteral("504"),
              ((total("BRUTO1") + total("BRUTO2")) - (total("UMTER01") + total("UMTER02"))) / 30, Currency(),
              Currency::fromInt(30));

    // Union fee.
    const QString incsin = fun[6].toString().trimmed();
    const Currency mensin = moeda(fun[7]);
    std::optional<Currency> baseSindical;
    if (incsin == QLatin1String("1"))
        baseSindical = item(QStringLiteral("101"), "VALOR01");
    else if (incsin == QLatin1String("2"))
        baseSindical = salarioMinimo;
    else if (incsin == QLatin1String("3"))
        baseSindical = total("BRUTO1") + total("BRUTO2");
    if (baseSindical)
        grava(QStringLiteral("512"), baseSindical->percent(mensin), Currency(), mensin);

    // INSS on the receipt's base, split by the days of each period. The person's
    // contribution of a month is the one on all his pay of the month, in one or more
    // employers, up to the ceiling (Lei 8.212/1991 art. 28 I and §5º; EC 103/2019 art. 28):
    // his links elsewhere of the month of departure (FUNCIONARIOS_VINC) enter the rule, and
    // his links in this database withhold in his order (SEQCPF): the receipt withholds the
    // contribution on the documents of the month of the links before its own (payroll,
    // receipts, terminations) with the receipt, less what those withheld
    // (DivideImpostosVinculos, through InssDoDocumento).
    // What it withholds beyond the link's due once the month is whole is given back by the
    // link's payroll of the month.
    const QString mesSaida = mmYYYY(m_inig01);
    const FuncionarioINSS fi = funcionarioINSS(m_c, m_matFun, m_empresa, QDate(m_inig01.year(), m_inig01.month(), 1));
    const int seqCpf = int(fun[17].toLongLong());
    const std::vector<InssDoVinculo> vinculos =
        InssDosVinculosNoMes(m_c, fun[14].toString(), mesSaida, m_matFun, m_empresa);
    const Currency baseInss = total("BINSS01") + total("BINSS02");
    const ResultadoINSS inss = regraINSS(baseInss, tabelaINSS(par), fi);
    if (!inss.mensagem.isEmpty())
        throw Recusa{inss.mensagem};
    const Currency inssTotal =
        centavos(InssDoDocumento(vinculos, seqCpf, m_empresa, m_matFun, baseInss,
                                 ImpostosDaTabela(tabelaINSS(par), tabelaIRRF(par), fi)));
    m_posteriores = MarcaVinculosPosteriores(m_c, vinculos, mesSaida, seqCpf, m_empresa, m_matFun);
    const Currency inss2 = parte(inssTotal, dias2, dias);
    grava(QStringLiteral("506"), inssTotal - inss2, inss2, Currency::fromInt(dias1));

    // Income tax on the vacation alone: the taxable earnings less the receipt's INSS and the
    // dependants' deduction (BIRRF01 already holds the first period's INSS off).
    const Currency birrf = total("BIRRF01") + total("BIRRF02");
    const Currency base = birrf - (item(QStringLiteral("506"), "VALOR02") + parametro("DEDDEP") * fun[4].toLongLong());
    const Currency rendimento = birrf + item(QStringLiteral("506"), "VALOR01");
    grava(QStringLiteral("502"), regraIRRF(base, tabelaIRRF(par), rendimento).valor, Currency(),
          Currency::fromInt(dias1));

    m_c.execute(QStringLiteral("UPDATE RECFER SET SALMES = ? WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?"),
                {QVariant::fromValue(salario), m_matFun, m_empresa, m_inig01});
}

QString comFuncionario(const QString &texto, int matFun, const QString &nome)
{
    return texto + QStringLiteral("\nFuncionário: %1 - %2").arg(matFun).arg(nome);
}

} // namespace

PeriodosGozo CalculaPeriodosGozo(const QDate &inicio, int diasDireito, bool pagaDia31)
{
    PeriodosGozo p;
    if (!inicio.isValid() || diasDireito <= 0)
        return p;
    const QDate ultimoDireito = inicio.addDays(diasDireito - 1);
    const QDate fimMes(inicio.year(), inicio.month(), inicio.daysInMonth());
    p.fim1 = std::min(ultimoDireito, fimMes);
    p.dias1 = int(inicio.daysTo(p.fim1)) + 1;
    p.mesPer1 = mmYYYY(inicio);
    if (p.dias1 < diasDireito) {
        p.inicio2 = p.fim1.addDays(1);
        p.fim2 = ultimoDireito;
        p.dias2 = diasDireito - p.dias1;
        p.mesPer2 = mmYYYY(p.inicio2);
        p.diasTrabIni = inicio.day() - 1;
        p.diasTrabFim = std::max(0, 30 - p.fim2.day());
        if (pagaDia31 && p.inicio2.daysInMonth() == 31)
            p.diasTrabFim += 1;
    } else {
        p.diasTrabIni = std::max(0, 30 - p.dias1);
    }
    return p;
}

std::optional<int> DiasDeDireito(db::Connection &c, int faltas)
{
    const auto r = c.execute(QStringLiteral("SELECT DIAS FROM FERIAS_DIREITOS WHERE ? BETWEEN DE AND ATE ORDER BY DE"),
                             {faltas});
    if (r.rows.empty())
        return std::nullopt;
    return int(r.rows.front()[0].toLongLong());
}

bool CalculaReciboFerias(db::Connection &c, int matFun, const QDate &inig01, const std::vector<ResumoMedia> &medias)
{
    CalculoRecibo calculo(c, matFun, inig01);
    try {
        db::TransactionScope t(c);
        calculo.calcula(medias);
        t.commit();
        if (!calculo.vinculosPosteriores().isEmpty())
            ShowMessage(QStringLiteral("O INSS do mês de %1 depende destas férias do mesmo CPF: calcule-o de novo com "
                                       "\"Calcular Um\".")
                            .arg(calculo.vinculosPosteriores().join(QStringLiteral(", "))));
        return true;
    } catch (const Recusa &r) {
        ShowMessage(comFuncionario(r.texto, matFun, calculo.funcionario()));
        return false;
    }
}

bool LiberaReciboFerias(db::Connection &c, int matFun, const QDate &inig01)
{
    const int empresa = sessao().CodEmpresa;
    const auto r = c.execute(QStringLiteral("SELECT SITREC, FIMAQU FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? "
                                            "AND INIG01 = ?"),
                             {matFun, empresa, inig01});
    if (r.rows.empty())
        return false;
    if (r.rows[0][0].toLongLong() == 2) {
        ShowMessage(QStringLiteral("Recibo já foi liberado"));
        return false;
    }
    if (!prompter().confirm(QStringLiteral("Quer Realmente Liberar..."), QStringLiteral("Férias")))
        return false;
    const QDate fimAquisitivo = r.rows[0][1].toDate();
    db::TransactionScope t(c);
    const auto feito = c.execute(QStringLiteral("UPDATE RECFER SET SITREC = 2 WHERE MATFUN = ? AND EMPRESA = ? "
                                                "AND INIG01 = ? AND SITREC <> 2"),
                                 {matFun, empresa, inig01});
    if (feito.rowsAffected != 1) {
        ShowMessage(QStringLiteral("Recibo já foi liberado"));
        return false;
    }
    if (fimAquisitivo.isValid())
        c.execute(QStringLiteral("UPDATE FUNCIONARIOS SET VENCFER = ? WHERE CODIGO = ? AND EMP = ?"),
                  {fimAquisitivo.addDays(365), matFun, empresa});
    t.commit();
    return true;
}

QString MesAnoAvisoFerias(const QDate &dataAviso)
{
    return dataAviso.toString(QStringLiteral("yyyyMM"));
}

} // namespace zuzaz

namespace zuzaz {

QString RecusaExclusaoFerias(const QString &mesPer1, int sitrec, const QString &mesAno)
{
    if (mesPer1.trimmed() != mesAno && sitrec != 0)
        return QStringLiteral("Férias não é do mês em calculos");
    return QString();
}

void ExcluiReciboFerias(db::Connection &c, int matFun, const QDate &inig01)
{
    const int empresa = sessao().CodEmpresa;
    db::TransactionScope t(c);
    c.execute(QStringLiteral("DELETE FROM RDEFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?"),
              {matFun, empresa, inig01});
    c.execute(QStringLiteral("DELETE FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?"),
              {matFun, empresa, inig01});
    t.commit();
}

QString RecusaInicioFerias(db::Connection &c, int matFun, const QDate &inicio, const QDate &inig01Atual)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND MESPER1 = ?");
    std::vector<QVariant> p{matFun, sessao().CodEmpresa, inicio.toString(QStringLiteral("MMyyyy"))};
    if (inig01Atual.isValid()) {
        sql += QStringLiteral(" AND INIG01 <> ?");
        p.push_back(inig01Atual);
    }
    const auto r = c.execute(sql, p);
    if (!r.rows.empty() && r.rows[0][0].toLongLong() > 0)
        return QStringLiteral("Já existe férias lançada neste período refaça");
    return QString();
}

} // namespace zuzaz

namespace zuzaz {

QString GravaItemManualFerias(db::Connection &c, int matFun, const QDate &inig01, const QString &codigo,
                              const Currency &quant, const Currency &valor)
{
    const int empresa = sessao().CodEmpresa;
    db::TransactionScope t(c);
    const auto rec = c.execute(QStringLiteral("SELECT SITREC, DIAS01, DIAS02 FROM RECFER WHERE MATFUN = ? "
                                              "AND EMPRESA = ? AND INIG01 = ?"),
                               {matFun, empresa, inig01});
    if (rec.rows.empty())
        return QStringLiteral("Recibo de férias não encontrado");
    if (rec.rows[0][0].toLongLong() != 0)
        return QStringLiteral("Recibo já foi liberado");
    const auto rub = c.execute(QStringLiteral("SELECT DESCRICAO, EXTRA, FGTS, INSS, IR, SINDICAL, FERIAS, DECIMO "
                                              "FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"),
                               {codigo, empresa});
    if (rub.rows.empty())
        return QStringLiteral("Código - %1 não cadastrado na tabela de Remunerações e Descontos").arg(codigo);
    const db::Row &r = rub.rows.front();
    const auto ja = c.execute(QStringLiteral("SELECT COUNT(*) FROM RDEFER WHERE MATFUN = ? AND EMPRESA = ? "
                                             "AND INIG01 = ? AND CODRDE = ?"),
                              {matFun, empresa, inig01, codigo});
    if (ja.rows[0][0].toLongLong() > 0)
        return QStringLiteral("Código - ") + codigo + QStringLiteral("  ") + r[0].toString().trimmed() +
               QStringLiteral(" Já Lançado Corrija");
    if (!(valor > Currency()))
        return QStringLiteral("Informe o valor do código %1").arg(codigo);
    const int dias1 = int(rec.rows[0][1].toLongLong()), dias2 = int(rec.rows[0][2].toLongLong());
    Currency v1 = centavos(valor), v2;
    if (dias2 > 0) {
        v1 = centavos(valor.mulDiv(dias1, 30));
        v2 = centavos(valor) - v1;
    }
    auto flag = [&](int i) { return r[size_t(i)].toString().trimmed(); };
    c.execute(QStringLiteral("INSERT INTO RDEFER (MATFUN, INIG01, CODRDE, EMPRESA, TIPO, QUANT, VALOR01, VALOR02, "
                             "INCEXTRA, INCFGTS, INCINSS, INCIRRF, INCSINDICAL, INCFER, INCDEC) "
                             "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {matFun, inig01, codigo, empresa, QVariant::fromValue(quant), QVariant::fromValue(v1),
               QVariant::fromValue(v2), flag(1), flag(2), flag(3), flag(4), flag(5), flag(6), flag(7)});
    t.commit();
    return QString();
}

QString RecusaExclusaoItemFerias(int tipo, int sitrec)
{
    if (tipo == 0 || sitrec != 0)
        return QStringLiteral("Valor calculado não exclui");
    return QString();
}

void ExcluiItemFerias(db::Connection &c, int matFun, const QDate &inig01, const QString &codigo)
{
    c.execute(QStringLiteral("DELETE FROM RDEFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ? AND CODRDE = ?"),
              {matFun, sessao().CodEmpresa, inig01, codigo});
}

QString AjustaEsocialFerias(db::Connection &c, int matFun, const QDate &inig01)
{
    const int empresa = sessao().CodEmpresa;
    db::TransactionScope t(c);
    const auto rec = c.execute(QStringLiteral("SELECT MESPER1 FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?"),
                               {matFun, empresa, inig01});
    if (rec.rows.empty())
        return QStringLiteral("Recibo de férias não encontrado");
    const QString mes = rec.rows[0][0].toString().trimmed();
    const auto fol = c.execute(QStringLiteral("SELECT CODSET, DATINI, DATFIM FROM FOLGERAL WHERE MATFUN = ? "
                                              "AND EMPRESA = ? AND MESANO = ?"),
                               {matFun, empresa, mes});
    if (fol.rows.empty())
        return QStringLiteral("Folha de %1/%2 não liberada para este funcionário: não há histórico para ajustar")
            .arg(mes.left(2), mes.mid(2));
    const db::Row &f = fol.rows.front();
    c.execute(QStringLiteral("DELETE FROM RDEGERAL WHERE TIPORDE = 1 AND MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
              {matFun, empresa, mes});
    const auto itens = c.execute(QStringLiteral("SELECT CODRDE, QUANT, VALOR01, INCINSS, INCIRRF FROM RDEFER "
                                                "WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ? ORDER BY CODRDE"),
                                 {matFun, empresa, inig01});
    for (const db::Row &i : itens.rows) {
        const QString codigo = i[0].toString().trimmed();
        const Currency valor = moeda(i[2]);
        const bool provento = codigo < QLatin1String("501");
        const QString inss = i[3].toString().trimmed();
        c.execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, "
                                 "VALREM, VALDES, INCADC, INCEXTRA, INCFGTS, INCINSS, INCRSR, INCIRRF, CODSET, DATINI, "
                                 "DATFIM) VALUES (?, ?, ?, ?, 1, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {matFun, empresa, mes, codigo, QVariant::fromValue(valor), QVariant::fromValue(moeda(i[1])),
                   QVariant::fromValue(provento ? valor : Currency()), QVariant::fromValue(provento ? Currency() : valor),
                   inss, inss, inss, inss, inss, i[4].toString().trimmed(), f[0], f[1], f[2]});
    }
    t.commit();
    return QString();
}

} // namespace zuzaz

namespace zuzaz {

std::vector<LinhaReciboFerias> LinhasReciboFerias(db::Connection &c, int matFun, const QDate &inig01)
{
    std::vector<LinhaReciboFerias> linhas;
    LinhaReciboFerias proventos{QStringLiteral("500"), QStringLiteral("TOTAL DE REMUNERAÇÕES"), {}, {}};
    LinhaReciboFerias descontos{QStringLiteral("998"), QStringLiteral("TOTAL DE DESCONTOS"), {}, {}};
    const auto r = c.execute(QStringLiteral("SELECT I.CODRDE, T.DESCRICAO, I.VALOR01, I.VALOR02 FROM RDEFER I "
                                            "LEFT JOIN TABREMDESC T ON T.CODIGO = I.CODRDE AND T.EMPRESA = I.EMPRESA "
                                            "WHERE I.MATFUN = ? AND I.EMPRESA = ? AND I.INIG01 = ? ORDER BY I.CODRDE"),
                             {matFun, sessao().CodEmpresa, inig01});
    for (const db::Row &row : r.rows) {
        LinhaReciboFerias l{row[0].toString().trimmed(), row[1].toString().trimmed(), moeda(row[2]), moeda(row[3])};
        LinhaReciboFerias &soma = l.cod < QLatin1String("500") ? proventos : descontos;
        soma.vl01 += l.vl01;
        soma.vl02 += l.vl02;
        linhas.push_back(l);
    }
    linhas.push_back(proventos);
    linhas.push_back(descontos);
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaReciboFerias &a, const LinhaReciboFerias &b) { return a.cod < b.cod; });
    return linhas;
}

QDate RetornoFerias(const QDate &fimg01, const QDate &fimg02, int dias02)
{
    return (dias02 != 0 && fimg02.isValid() ? fimg02 : fimg01).addDays(1);
}

} // namespace zuzaz
