#include "RegrasINSS.h"

#include "FuncCalc.h"
#include "TabelasDaExecucao.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

Currency campoMoeda(const ClientDataSet &ds, const char *nome)
{
    const Field *f = ds.findField(QString::fromLatin1(nome));
    return f ? f->asCurrency() : Currency();
}

QString campoTexto(const ClientDataSet &ds, const char *nome)
{
    const Field *f = ds.findField(QString::fromLatin1(nome));
    return f ? f->asString().trimmed() : QString();
}

bool temLinha(const ClientDataSet &ds)
{
    return ds.active() && (!ds.isEmpty() || ds.state() == DataSetState::Insert);
}

// Base x rate / 100, rounded once to 1/10000, ties to even.
Currency aplica(const Currency &base, const Currency &aliquota)
{
    return base.percent(aliquota, Rounding::HalfEven);
}

const Currency Zero;

} // namespace

TabelaINSS tabelaINSS(const ClientDataSet &parametros)
{
    TabelaINSS t;
    if (!temLinha(parametros))
        return t;
    if (const Field *f = parametros.findField(QStringLiteral("DATAINI")))
        t.dataIni = f->asDate();
    t.faixa = {campoMoeda(parametros, "FAIXA1INSS"), campoMoeda(parametros, "FAIXA2INSSF"),
               campoMoeda(parametros, "FAIXA3INSSF"), campoMoeda(parametros, "FAIXA4INSSF")};
    t.aliquota = {campoMoeda(parametros, "ALQINSS1"), campoMoeda(parametros, "ALQINSS2"),
                  campoMoeda(parametros, "ALQINSS3"), campoMoeda(parametros, "ALQINSS4")};
    t.maxInss = campoMoeda(parametros, "MAXINSS");
    return t;
}

bool usaINSSProgressivo(const QDate &dataIni)
{
    return dataIni.isValid() && dataIni.toString(QStringLiteral("yyyyMM")) > QLatin1String("202002");
}

Currency aliquotaINSSUnica(const Currency &base, const TabelaINSS &t)
{
    if (base <= t.faixa[0])
        return t.aliquota[0];
    if (base <= t.faixa[1])
        return t.aliquota[1];
    return t.aliquota[2];
}

Currency ParcelasINSS::total() const
{
    Currency soma;
    for (const auto &p : f)
        soma += p.value_or(Currency());
    return soma;
}

ParcelasINSS parcelasINSS(const Currency &base, const TabelaINSS &t)
{
    ParcelasINSS p;
    // The width of each tier the base reaches, whole or up to the base.
    const Currency t1 = base < t.faixa[0] ? base : t.faixa[0];
    p.f[0] = aplica(t1, t.aliquota[0]);
    Currency acumulado = t1;
    for (int n = 1; n < 4; ++n) {
        if (!(base > acumulado))
            break;
        Currency largura = t.faixa[n] - t.faixa[n - 1];
        if (base < acumulado + largura)
            largura = base - t.faixa[n - 1];
        p.f[n] = aplica(largura, t.aliquota[n]);
        acumulado += largura;
    }
    for (auto &v : p.f)
        if (v && *v < Zero)
            v = Zero;
    return p;
}

QString textoINSSSemValidade(const QString &nome)
{
    return QStringLiteral("Voce informou INSS já descontado para :") + nome +
           QStringLiteral("\n informe Mês e Ano da validade. O Cálculo deste funcionário foi interrompido");
}

ResultadoINSS inssProgressivo(const Currency &base, const TabelaINSS &t, const FuncionarioINSS &func)
{
    ResultadoINSS r;
    const Currency outros = func.inssOutros.value_or(Zero);
    if (outros > Zero && outros >= t.maxInss)
        return r;
    Currency b = base;
    if (outros > Zero)
        b += func.baseOutros.value_or(Zero);
    r.parcelas = parcelasINSS(b, t);
    Currency total = r.parcelas->total();
    if (total >= t.maxInss)
        total = t.maxInss;
    // What the other employers withheld comes off the contribution on the combined base;
    // they never make this employer's contribution negative.
    if (outros > Zero)
        total = std::max(total - outros, Zero);
    if (total > t.maxInss)
        total = t.maxInss;
    if (func.tipcon == 1)
        total = Zero;
    r.valor = total;
    return r;
}

ResultadoINSS regraINSS(const Currency &base, const TabelaINSS &t, const FuncionarioINSS &func)
{
    ResultadoINSS r;
    if (func.codtcm == QLatin1String("TA")) {
        r.aliquota = Currency::fromInt(11);
        // A base of 0 or less owes nothing: a contribution is never a negative deduction.
        r.valor = std::max(aplica(base, *r.aliquota), Zero);
        return r;
    }
    if (usaINSSProgressivo(t.dataIni))
        return inssProgressivo(base, t, func);

    if (func.inssDesc > Zero && func.inssPgValidade.trimmed().isEmpty()) {
        r.mensagem = textoINSSSemValidade(func.nome);
        return r;
    }
    const Currency outros = func.inssOutros.value_or(Zero);
    if (outros > Zero && outros >= t.maxInss)
        return r;

    r.aliquota = aliquotaINSSUnica(base, t);
    Currency inss = aplica(base, *r.aliquota);
    if (func.inssOutros) {
        if (inss + outros < t.maxInss)
            inss = inss - outros;
        else
            inss = t.maxInss - outros;
        // A link that withheld more than this band's amount leaves nothing to withhold
        // here, never a negative deduction.
        inss = std::max(inss, Zero);
    }
    if (func.prolabore == QLatin1String("108")) {
        r.aliquota = t.aliquota[2];
        inss = aplica(base, t.aliquota[2]);
    }
    if (func.tipcon == 1)
        inss = Zero;
    if (func.inssDesc > Zero && inss + outros > t.maxInss)
        inss = t.maxInss - outros;
    if (inss > t.maxInss)
        inss = t.maxInss;
    r.valor = std::max(inss, Zero);
    return r;
}

FuncionarioINSS funcionarioINSS(TDMDados &dados, TabelasDaExecucao *tabelas)
{
    FuncionarioINSS func;
    const ClientDataSet &f = *dados.CDS_Funcionarios;
    if (!temLinha(f))
        return func;
    const qint64 codigo = f.findField(QStringLiteral("CODIGO"))->asInteger();
    func.nome = campoTexto(f, "NOME");
    func.prolabore = campoTexto(f, "PROLABORE");
    if (const Field *c = f.findField(QStringLiteral("TIPCON")))
        func.tipcon = int(c->asInteger());
    func.inssDesc = campoMoeda(f, "INSSDESC");
    func.inssPgValidade = campoTexto(f, "INSSPG_VALIDADE");

    db::Connection &c = dados.TOLV.connection();
    if (const Field *codcon = f.findField(QStringLiteral("CODCON")); codcon && !codcon->isNull())
        func.codtcm = tabelas ? tabelas->codigoTipoContrato(sessao().CodEmpresa, codcon->asInteger())
                              : LeCodigoTipoContrato(c, codcon->asInteger(), sessao().CodEmpresa);

    const QString mesAno = sessao().MesAno;
    const QDate primeiroDia(mesAno.mid(2, 4).toInt(), mesAno.left(2).toInt(), 1);
    ClientDataSet &vinc = *dados.DuploVinc_CDS;
    vinc.close();
    vinc.paramByName(QStringLiteral("wmat")).setValue(codigo);
    vinc.paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    vinc.paramByName(QStringLiteral("wdata")).setValue(primeiroDia);
    vinc.open();
    if (!vinc.isEmpty()) {
        if (const Field *v = vinc.findField(QStringLiteral("INSS_DESC")); v && !v->isNull())
            func.inssOutros = v->asCurrency();
        if (const Field *v = vinc.findField(QStringLiteral("BASE_INSS")); v && !v->isNull())
            func.baseOutros = v->asCurrency();
    }
    return func;
}

FuncionarioINSS funcionarioINSS(db::Connection &c, int matFun, int empresa, const QDate &dia)
{
    FuncionarioINSS func;
    const db::QueryResult f = c.execute(
        QStringLiteral("SELECT F.NOME, F.PROLABORE, F.TIPCON, F.INSSDESC, F.INSSPG_VALIDADE, T.CODTCM "
                       "FROM FUNCIONARIOS F LEFT JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMP "
                       "WHERE F.CODIGO = ? AND F.EMP = ?"),
        {matFun, empresa});
    if (f.rows.empty())
        return func;
    const db::Row &r = f.rows.front();
    func.nome = r[0].toString().trimmed();
    func.prolabore = r[1].toString().trimmed();
    func.tipcon = int(r[2].toLongLong());
    func.inssDesc = Currency::fromVariant(r[3]).value_or(Currency());
    func.inssPgValidade = r[4].toString().trimmed();
    func.codtcm = r[5].toString().trimmed();
    const db::QueryResult v = c.execute(
        QStringLiteral("SELECT SUM(INSSDESC), SUM(ES1200_24) FROM FUNCIONARIOS_VINC "
                       "WHERE MATFUN = ? AND (EMPRESA = ? OR EMPRESA IS NULL) AND DATA_INI <= ? AND DATA_FIM >= ?"),
        {matFun, empresa, dia, dia});
    if (!v.rows.empty()) {
        if (!v.rows[0][0].isNull())
            func.inssOutros = Currency::fromVariant(v.rows[0][0]);
        if (!v.rows[0][1].isNull())
            func.baseOutros = Currency::fromVariant(v.rows[0][1]);
    }
    return func;
}

Currency CalculaINSS(TFuncCalc_DM &calc, int /*modo*/, const Currency &base)
{
    TDMDados &dados = calc.dados();
    const TabelaINSS tabela = tabelaINSS(*dados.CDS_Parametros);
    const FuncionarioINSS func = funcionarioINSS(dados, calc.tabelasDaExecucao);
    // Flat 11 %: checked before the method, as neither the row nor the links matter.
    if (func.codtcm == QLatin1String("TA") || !usaINSSProgressivo(tabela.dataIni)) {
        const ResultadoINSS r = regraINSS(base, tabela, func);
        if (r.aliquota)
            sessao().AliquotaAtual = *r.aliquota;
        if (!r.mensagem.isEmpty())
            ShowMessage(r.mensagem);
        return r.valor;
    }
    return CalculaINSSProgressivo(calc, base, func);
}

} // namespace zuzaz
