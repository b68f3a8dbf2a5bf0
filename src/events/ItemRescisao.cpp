#include "ItemRescisao.h"

#include "data/Dados.h"
#include "payroll/SalarioNivel.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/dataset/DataSetTypes.h"

namespace zuzaz {

int DomingosDoMes(const QDate &data, int ultimoDia)
{
    if (!data.isValid())
        return 0;
    int domingos = 0;
    const int fim = std::min(ultimoDia, data.daysInMonth());
    for (int dia = 1; dia <= fim; ++dia)
        if (QDate(data.year(), data.month(), dia).dayOfWeek() == Qt::Sunday)
            ++domingos;
    return domingos;
}

int RepousosDaSaida(db::Connection &conexao, const QDate &saida, bool ateSaida)
{
    if (!saida.isValid())
        return 0;
    const QDate inicio(saida.year(), saida.month(), 1);
    const QDate fim(saida.year(), saida.month(), saida.daysInMonth());
    const auto r = conexao.execute(QStringLiteral("select count(*) from feriados where data between ? and ?"),
                                   {inicio, fim});
    const int feriados = r.rows.empty() ? 0 : r.rows[0][0].toInt();
    return feriados + DomingosDoMes(saida, ateSaida ? saida.day() : saida.daysInMonth());
}

std::optional<Currency> ValorReflexo(const Currency &valor, int diaSaida, int repousos)
{
    const int uteis = diaSaida - repousos;
    if (uteis <= 0)
        return std::nullopt;
    return valor.mulDiv(repousos, uteis);
}

QString VerificaItemManual(int tipoItem, const QString &mesAnoRescisao, const QString &mesAnoAberto, bool exclusao)
{
    if (tipoItem == 0 && mesAnoRescisao.trimmed() == mesAnoAberto.trimmed())
        return exclusao ? TextoCalculadoExcluir : TextoCalculadoAlterar;
    return QString();
}

QString IdentificaFuncionario(db::Connection &conexao, int empresa, int matFun)
{
    const auto r = conexao.execute(QStringLiteral("select nome from funcionarios where codigo = ? and emp = ?"),
                                   {matFun, empresa});
    if (r.rows.empty())
        return QString::number(matFun);
    return QStringLiteral("%1 - %2").arg(matFun).arg(r.rows[0][0].toString().trimmed());
}

namespace {

// The items of the copy of one origin (TIPO: the calculation's, or the hand items whose
// reflex the hand save writes apart) whose rest-day reflex goes under codRef (catalogue
// RSR "S"), all together: overtime at 50 % (110) and at 100 % (125) share one reflex
// item, whose value is the reflex of their sum (Lei 605/1949 art. 7º; TST Súmula 172),
// never the last one's alone.
Currency somaComReflexo(db::Connection &conexao, int matFun, int empresa, int via, int tipo, const QString &codRef)
{
    const auto r = conexao.execute(
        QStringLiteral("select sum(r.valor) from rderes r join tabremdesc t on t.codigo = r.codrde "
                       "and t.empresa = r.empresa where r.codigo = ? and r.empresa = ? and r.viares = ? "
                       "and r.tipo = ? and t.rsr = 'S' and t.cod_ref = ?"),
        {matFun, empresa, via, tipo, codRef});
    return r.rows.empty() ? Currency() : Currency::fromVariant(r.rows[0][0]).value_or(Currency());
}

void gravaItem(TDMDados &dados, const QString &codigo, const QString &observacao, const Currency &quant,
               const Currency &valorCalculado, int tipoLan, int tipo, bool comReflexo)
{
    // In cents, half a cent up: as the month's and the 13th run's items are stored, so the
    // same amount (a 13th's twelfths) is the same cent wherever it is paid.
    const Currency valor = valorCalculado.rounded(2, Rounding::HalfAwayZero);
    if (valor <= Currency())
        return;
    ClientDataSet &cab = *dados.CDS_Rescisoes;
    if (!cab.active() || cab.isEmpty())
        return;
    const int matFun = int(cab.fieldByName(QStringLiteral("CODIGO")).asInteger());
    const int empresa = int(cab.fieldByName(QStringLiteral("EMPRESA")).asInteger());
    const int via = int(cab.fieldByName(QStringLiteral("VIARES")).asInteger());
    const QString mesAno = cab.fieldByName(QStringLiteral("MESANO")).asString();
    const QDate saida = cab.fieldByName(QStringLiteral("SAIDA")).asDate();
    db::Connection &conexao = dados.TOLV.connection();

    const auto cat = conexao.execute(
        QStringLiteral("select inss, fgts, ir, extra, rsr, cod_ref from tabremdesc where codigo = ? and empresa = ?"),
        {codigo, empresa});
    if (cat.rows.empty())
        throw RecusaRescisao(QStringLiteral("O código %1 não está na tabela de remunerações e descontos da empresa: "
                                            "cadastre-o antes de calcular a rescisão de %2.")
                                 .arg(codigo, IdentificaFuncionario(conexao, empresa, matFun)));
    auto flag = [&cat](int i) { return cat.rows[0][i].toString().trimmed(); };

    ClientDataSet &itens = *dados.CDS_RdeRes;
    if (!itens.active() || itens.paramByName(QStringLiteral("WMAT")).value().toInt() != matFun
        || itens.paramByName(QStringLiteral("WVIA")).value().toInt() != via
        || itens.paramByName(QStringLiteral("WEMP")).value().toInt() != empresa) {
        itens.close();
        itens.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
        itens.paramByName(QStringLiteral("WVIA")).setAsInteger(via);
        itens.paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
        itens.open();
    }
    if (itens.locate(QStringLiteral("CODRDE;TIPOLAN"), {codigo, tipoLan}))
        itens.edit();
    else
        itens.append();
    auto campo = [&itens](const char *nome) -> Field & { return itens.fieldByName(QString::fromLatin1(nome)); };
    campo("CODIGO").setAsInteger(matFun);
    campo("CODRDE").setAsString(codigo);
    campo("EMPRESA").setAsInteger(empresa);
    campo("VIARES").setAsInteger(via);
    campo("TIPOLAN").setAsInteger(tipoLan);
    campo("INCINSS").setAsString(flag(0));
    campo("INCFGTS").setAsString(flag(1));
    campo("INCIRRF").setAsString(flag(2));
    campo("INCEXTRA").setAsString(flag(3));
    campo("OBSERVACAO").setAsString(observacao);
    campo("QUANT").setAsCurrency(quant);
    campo("TIPO").setAsInteger(tipo);
    campo("VALOR").setAsCurrency(valor);
    if (codigo > QLatin1String("500"))
        campo("VALDES").setAsCurrency(valor);
    else
        campo("VALREM").setAsCurrency(valor);
    campo("MESANO").setAsString(mesAno);
    itens.post();
    if (itens.applyUpdates(0) > 0)
        throw Abort();

    if (comReflexo && flag(4) == QLatin1String("S")) {
        const QVariant pgDsr = [&] {
            const auto r = conexao.execute(QStringLiteral("select pgdsr from funcionarios where codigo = ? and emp = ?"),
                                           {matFun, empresa});
            return r.rows.empty() ? QVariant() : r.rows[0][0];
        }();
        const QString codRef = cat.rows[0][5].toString().trimmed();
        if (pgDsr.toInt() == 0 && !codRef.isEmpty() && saida.isValid()) {
            const int repousos = RepousosDaSaida(conexao, saida, false);
            const auto reflexo =
                ValorReflexo(somaComReflexo(conexao, matFun, empresa, via, tipo, codRef), saida.day(), repousos);
            if (!reflexo)
                throw RecusaRescisao(
                    QStringLiteral("A saída em %1 não deixa dias úteis no mês (%2 dias de repouso) para o reflexo "
                                   "do item %3 no repouso remunerado: rescisão de %4.")
                        .arg(saida.toString(QStringLiteral("dd/MM/yyyy")))
                        .arg(repousos)
                        .arg(codigo, IdentificaFuncionario(conexao, empresa, matFun)));
            gravaItem(dados, codRef, QString(), Currency::fromInt(1), *reflexo, 1, 0, false);
        }
    }
    cab.refresh();
}

} // namespace

void GravaRdeRes(TDMDados &dados, const QString &codigo, const QString &observacao, const Currency &quant,
                 const Currency &valor, int tipoLan, int tipo)
{
    gravaItem(dados, codigo, observacao, quant, valor, tipoLan, tipo, true);
}

Currency SalarioCargoRescisao(db::Connection &conexao, int empresa, int tabela, int matFun)
{
    const auto f = conexao.execute(
        QStringLiteral("select funcao, nivsal, tipo_salario from funcionarios where codigo = ? and emp = ?"),
        {matFun, empresa});
    if (f.rows.empty())
        return Currency();
    const int nivel = f.rows[0][1].toInt();
    if (nivel < 1 || nivel > 6)
        return Currency();
    const auto c = conexao.execute(
        QStringLiteral("select salario%1, carga_horaria from cargossalarios where codigo = ? and empresa = ? "
                       "and tabela = ?")
            .arg(nivel, 2, 10, QLatin1Char('0')),
        {f.rows[0][0].toString().trimmed(), empresa, tabela});
    if (c.rows.empty())
        return Currency();
    const Currency salario = Currency::fromVariant(c.rows[0][0]).value_or(Currency());
    const int carga = c.rows[0][1].toInt();
    if (f.rows[0][2].toInt() == 5 && carga > 0)
        return salario.mulDiv(30, carga);
    return salario;
}

std::optional<Currency> ValorFormulaItem(db::Connection &conexao, const QString &codigo, qint64 quantidade,
                                         int jornada, const Currency &salarioCargo, const Currency &fixos,
                                         const Currency &salarioMinimo)
{
    if (codigo.trimmed() > QLatin1String("500"))
        return std::nullopt;
    const auto r = conexao.execute(
        QStringLiteral("select base_calc, base_operacao, fator, extras from formulas where codrde = ?"),
        {codigo.trimmed()});
    if (r.rows.size() != 1)
        return std::nullopt;
    const auto &linha = r.rows[0];
    Currency base = salarioCargo;
    if (linha[0].toInt() == 1)
        base = salarioMinimo;
    else if (linha[0].toInt() == 3)
        base = salarioCargo + fixos;
    return ValorFormula(linha[1].toInt(), Currency::fromVariant(linha[2]).value_or(Currency()), linha[3].toInt(),
                        base, Currency::fromInt(quantidade), jornada);
}

bool GravaItemManual(TDMDados &dados, const QString &rsr)
{
    ClientDataSet &cab = *dados.CDS_Rescisoes;
    ClientDataSet &itens = *dados.CDS_RdeRes;
    if (itens.state() != DataSetState::Edit && itens.state() != DataSetState::Insert)
        return false;
    auto campo = [&itens](const char *nome) -> Field & { return itens.fieldByName(QString::fromLatin1(nome)); };
    const QString codigo = campo("CODRDE").asString().trimmed();
    const Currency valor = campo("VALOR").asCurrency();
    const QString mesAno = cab.fieldByName(QStringLiteral("MESANO")).asString();
    const QDate saida = cab.fieldByName(QStringLiteral("SAIDA")).asDate();
    const int empresa = int(cab.fieldByName(QStringLiteral("EMPRESA")).asInteger());
    if (codigo > QLatin1String("500"))
        campo("VALDES").setAsCurrency(valor);
    else
        campo("VALREM").setAsCurrency(valor);
    campo("MESANO").setAsString(mesAno);
    db::Connection &conexao = dados.TOLV.connection();
    db::TransactionScope transacao(conexao);
    itens.post();
    if (itens.applyUpdates(0) > 0)
        return false;
    if (rsr.trimmed() == QLatin1String("S")) {
        const auto cat = conexao.execute(
            QStringLiteral("select inss, fgts, ir, extra, cod_ref from tabremdesc where codigo = ? and empresa = ?"),
            {codigo, empresa});
        const QString codRef = cat.rows.empty() ? QString() : cat.rows[0][4].toString().trimmed();
        if (!codRef.isEmpty()) {
            if (itens.locate(QStringLiteral("CODRDE;TIPOLAN"), {codRef, 0})) {
                itens.deleteRecord();
                if (itens.applyUpdates(0) > 0)
                    return false;
            }
            const auto reflexo = ValorReflexo(valor, saida.day(), RepousosDaSaida(conexao, saida, true));
            if (saida.isValid() && reflexo && *reflexo > Currency()) {
                itens.append();
                campo("CODIGO").setAsInteger(cab.fieldByName(QStringLiteral("CODIGO")).asInteger());
                campo("EMPRESA").setAsInteger(empresa);
                campo("VIARES").setAsInteger(cab.fieldByName(QStringLiteral("VIARES")).asInteger());
                campo("CODRDE").setAsString(codRef);
                campo("TIPOLAN").setAsInteger(0);
                campo("INCINSS").setAsString(cat.rows[0][0].toString().trimmed());
                campo("INCFGTS").setAsString(cat.rows[0][1].toString().trimmed());
                campo("INCIRRF").setAsString(cat.rows[0][2].toString().trimmed());
                campo("INCEXTRA").setAsString(cat.rows[0][3].toString().trimmed());
                campo("QUANT").setAsCurrency(Currency::fromInt(1));
                campo("TIPO").setAsInteger(1);
                campo("VALOR").setAsCurrency(*reflexo);
                campo("VALREM").setAsCurrency(*reflexo);
                campo("MESANO").setAsString(mesAno);
                itens.post();
                if (itens.applyUpdates(0) > 0)
                    return false;
            }
        }
    }
    transacao.commit();
    cab.refresh();
    return true;
}

} // namespace zuzaz
