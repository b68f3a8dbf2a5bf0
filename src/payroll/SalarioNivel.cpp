#include "SalarioNivel.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/db/FbConnection.h"

#include <QHash>

namespace zuzaz {

namespace {

constexpr std::int64_t S = Currency::Scale;

// a x b x c / divisor, exact until one rounding to 1/10000, ties to even.
Currency produto3(const Currency &a, const Currency &b, const Currency &c, std::int64_t divisor)
{
    const __int128 num = __int128(a.raw()) * b.raw() * c.raw();
    return Currency::fromRaw(std::int64_t(divideRounded(num, __int128(S) * S * divisor, Rounding::HalfEven)));
}

// a x b / divisor, exact until one rounding.
Currency produto2(const Currency &a, const Currency &b, std::int64_t divisor)
{
    const __int128 num = __int128(a.raw()) * b.raw();
    return Currency::fromRaw(std::int64_t(divideRounded(num, __int128(S) * divisor, Rounding::HalfEven)));
}

ClientDataSet *funcionarioAtual(TDMDados &dados)
{
    ClientDataSet &f = *dados.CDS_Funcionarios;
    if (!f.active() || (f.isEmpty() && f.state() != DataSetState::Insert))
        return nullptr;
    return &f;
}

qint64 campoFuncionario(TDMDados &dados, const char *campo)
{
    ClientDataSet *f = funcionarioAtual(dados);
    const Field *c = f ? f->findField(QString::fromLatin1(campo)) : nullptr;
    return c ? c->asInteger() : 0;
}

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

void preparaCodDepend(ClientDataSet &lista)
{
    if (lista.active()) {
        lista.emptyDataSet();
        return;
    }
    if (lista.fieldCount() == 0) {
        lista.clearFieldDefs();
        lista.addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
        lista.addFieldDef(QStringLiteral("CODREF"), FieldType::String, 3);
        lista.addFieldDef(QStringLiteral("VALOR"), FieldType::Currency, 4);
    }
    lista.createDataSet();
}

} // namespace

Currency ValorFixo(const QString &tiprde, const QString &incide, const Currency &valrde, const Currency &salario,
                   const Currency &salarioMinimo, const std::optional<Currency> &baseFormula)
{
    if (tiprde == QLatin1String("V"))
        return valrde;
    if (incide == QLatin1String("M"))
        return salarioMinimo.percent(valrde);
    if (incide == QLatin1String("S"))
        return salario.percent(valrde);
    if (incide == QLatin1String("D"))
        return baseFormula ? baseFormula->percent(valrde) : Currency();
    return Currency();
}

Currency ValorFixo(const ClientDataSet &fixo, const Currency &salario, const std::optional<Currency> &baseFormula)
{
    auto campo = [&](const char *nome) -> const Field & {
        const Field *f = fixo.findField(QString::fromLatin1(nome));
        if (!f)
            throw DataSetError(QStringLiteral("%1: campo '%2' não encontrado.").arg(fixo.name(), QString::fromLatin1(nome)));
        return *f;
    };
    return ValorFixo(campo("TIPRDE").asString().trimmed(), campo("INCIDE").asString().trimmed(),
                     campo("VALRDE").asCurrency(), salario, sessao().SalarioMinimo, baseFormula);
}

std::optional<Currency> BaseFormulaMes(TDMDados &dados, const QString &codigo, int matFun, const QString &mesAno)
{
    const db::QueryResult r = dados.TOLV.connection().execute(
        QStringLiteral("SELECT SUM(RDEMES.VALOR) AS BASE FROM RDEMES "
                       "WHERE RDEMES.MATFUN = ? AND RDEMES.MESANO = ? AND RDEMES.EMPRESA = ? "
                       "AND RDEMES.CODRDE IN (SELECT FORMULAS_COD.CODIGO FROM FORMULAS_COD WHERE FORMULAS_COD.CODREF = ?)"),
        {matFun, mesAno, sessao().CodEmpresa, codigo});
    if (r.rows.empty() || r.rows[0][0].isNull())
        return std::nullopt;
    return Currency::fromVariant(r.rows[0][0]);
}

Currency ValorFixosNivel(TDMDados &dados, int matFun, int modo, const QString &cargo)
{
    if (modo != 0 && modo != 1)
        return Currency();
    const ClientDataSet &cargos = AbreCargoTabela(dados, cargo);
    const Currency salarioNivel = salarioDoNivel(cargos, int(campoFuncionario(dados, "NIVSAL")));
    const Currency salarioMinimo = sessao().SalarioMinimo;
    db::Connection &c = dados.TOLV.connection();
    const db::QueryResult fixos = c.execute(
        QStringLiteral("SELECT CODRDE, TIPRDE, INCIDE, VALRDE FROM RDEFIXAS "
                       "WHERE MATFUN = ? AND NUMVEZ <= OCORRE AND CODRDE < '501' AND EMPRESA = ? ORDER BY CODRDE"),
        {matFun, sessao().CodEmpresa});

    Currency resultado;
    if (modo == 0) {
        for (const db::Row &row : fixos.rows) {
            const QString codrde = texto(row[0]);
            const QString incide = texto(row[2]);
            std::optional<Currency> base;
            if (incide == QLatin1String("D"))
                base = BaseFormulaMes(dados, codrde, matFun, sessao().MesAno);
            resultado += ValorFixo(texto(row[1]), incide, dinheiro(row[3]), salarioNivel, salarioMinimo, base);
        }
        return resultado;
    }

    ClientDataSet &lista = *dados.CDS_CodDepend;
    preparaCodDepend(lista);
    QHash<QString, Currency> valores;
    for (const db::Row &row : fixos.rows) {
        const QString tiprde = texto(row[1]);
        const QString incide = texto(row[2]);
        const Currency valrde = dinheiro(row[3]);
        Currency valor;
        if (tiprde == QLatin1String("V"))
            valor = valrde;
        else if (tiprde == QLatin1String("P") && incide == QLatin1String("M"))
            valor = salarioMinimo.percent(valrde);
        else if (tiprde == QLatin1String("P") && incide == QLatin1String("S"))
            valor = salarioNivel.percent(valrde);
        if (valor > Currency()) {
            lista.append();
            lista.fieldByName(QStringLiteral("CODRDE")).setAsString(texto(row[0]));
            lista.fieldByName(QStringLiteral("VALOR")).setAsCurrency(valor);
            lista.post();
            valores[texto(row[0])] += valor;
        }
    }
    for (const db::Row &row : fixos.rows) {
        if (texto(row[2]) != QLatin1String("D"))
            continue;
        const db::QueryResult componentes = c.execute(
            QStringLiteral("select formulas_cod.codigo from formulas_cod where formulas_cod.codref = ?"), {texto(row[0])});
        for (const db::Row &comp : componentes.rows)
            resultado += valores.value(texto(comp[0]));
        resultado += resultado.percent(dinheiro(row[3]));
    }
    lista.mergeChangeLog();
    return resultado;
}

Currency SomaRdeFixas(TDMDados &dados)
{
    ClientDataSet *f = funcionarioAtual(dados);
    if (!f)
        return Currency();
    const int matFun = int(f->fieldByName(QStringLiteral("CODIGO")).asInteger());
    SalarioNivelFixos(dados, matFun, 30);
    const db::QueryResult r = dados.TOLV.connection().execute(
        QStringLiteral("SELECT SUM(VALOR) FROM RDEFIXAS WHERE MATFUN = ? AND NUMVEZ < OCORRE AND EMPRESA = ? "
                       "AND CODRDE < '501'"),
        {matFun, sessao().CodEmpresa});
    const Currency fixos = r.rows.empty() ? Currency() : dinheiro(r.rows[0][0]);
    const qint64 jornada = f->fieldByName(QStringLiteral("JORNADA")).asInteger();
    if (jornada <= 0)
        return Currency();
    return (f->fieldByName(QStringLiteral("SALARIO")).asCurrency() + fixos).mulDiv(1, jornada);
}

Currency ValorFormula(int baseOperacao, const Currency &fator, int extras, const Currency &base,
                      const Currency &quantidade, int jornada)
{
    switch (baseOperacao) {
    case 0: {
        if (jornada <= 0)
            return Currency();
        const Currency hora = base.mulDiv(1, jornada);
        return produto3(hora, quantidade, fator, 100);
    }
    case 1: {
        if (fator <= Currency())
            return Currency();
        const Currency dia = base.mulDiv(1, 30);
        if (extras == 0)
            return produto2(dia + produto2(base, fator, 3000), quantidade, 1);
        if (extras == 1)
            return produto3(dia, quantidade, fator, 100);
        return Currency();
    }
    case 2:
        return base.percent(fator);
    }
    return Currency();
}

Currency ValorFormula(TDMDados &dados, const ClientDataSet &formula, const Currency &base, const Currency &quantidade)
{
    auto campo = [&](const char *nome) -> const Field & {
        const Field *f = formula.findField(QString::fromLatin1(nome));
        if (!f)
            throw DataSetError(QStringLiteral("%1: campo '%2' não encontrado.").arg(formula.name(), QString::fromLatin1(nome)));
        return *f;
    };
    return ValorFormula(int(campo("BASE_OPERACAO").asInteger()), campo("FATOR").asCurrency(),
                        int(campo("EXTRAS").asInteger()), base, quantidade, int(campoFuncionario(dados, "JORNADA")));
}

} // namespace zuzaz
