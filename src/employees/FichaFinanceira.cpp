/*
 * Builds an employee's yearly pay sheet from the payroll history and loads it into an in-memory
 * dataset. LeFichaFinanceira runs the queries and turns their rows into items, descriptions and
 * net pay by month; MontaFichaFinanceira, which needs no database, groups them into rows by year
 * and code, totals and sorts them. PreencheFicha then writes those rows out in the order received.
 * Months travel as "MMYYYY" text and are cut by position, so both digits of the month must be
 * there.
 */
#include "FichaFinanceira.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <algorithm>
#include <map>

namespace zuzaz {

const std::array<QString, 12> &ColunasMesesFicha()
{
    // The position in this array is also the index into LinhaFicha::meses, so the order must not
    // change. The array is built once and the reference stays valid.
    static const std::array<QString, 12> nomes{
        QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
        QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
        QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};
    return nomes;
}

QString ReferenciaContraChequeHistorico(const QString &mesAno)
{
    // Cut by position without trimming: "032024" ends in "03/2024", while "132024" and "142024"
    // keep just the year "2024".
    const QString mes = mesAno.left(2);
    const QString ano = mesAno.mid(2, 4);
    if (mes == QStringLiteral("13"))
        return QString::fromUtf8(" Ref. II Parcela do Décimo Terceiro Salário..: ") + ano;
    if (mes == QStringLiteral("14"))
        return QString::fromUtf8(" Ref. I  Parcela do Décimo Terceiro Salário..: ") + ano;
    return QString::fromUtf8(" Ref. ao Mês..: ") + mes + QStringLiteral("/") + ano;
}

namespace {

// The cell of the month ("01".."12", "13"), or none.
Currency *celula(LinhaFicha &l, const QString &mes)
{
    bool ok = false;
    const int m = mes.toInt(&ok);
    // The length test turns away "3", which would convert but is not a two-digit month.
    if (!ok || mes.size() != 2)
        return nullptr;
    if (m >= 1 && m <= 12)
        return &l.meses[size_t(m - 1)];
    if (m == 13)
        return &l.dec;
    return nullptr;
}

} // namespace

std::vector<LinhaFicha> MontaFichaFinanceira(const std::vector<ItemFicha> &itens,
                                             const QHash<QString, QString> &descricoes,
                                             const QHash<QString, Currency> &liquidos)
{
    // A std::map keeps references to its elements valid while others are inserted. The loop relies
    // on this: it holds an item's row while opening the net-pay row.
    std::map<QString, LinhaFicha> porChave;
    // The row of the year and code, opened when missing.
    auto linha = [&](const QString &ano, const QString &codigo) -> LinhaFicha & {
        LinhaFicha &l = porChave[ano + codigo];
        if (l.chave.isEmpty()) {
            l.chave = ano + codigo;
            l.anoRef = ano;
            l.codRde = codigo;
        }
        return l;
    };
    for (const ItemFicha &item : itens) {
        const QString mesAno = item.mesAno.trimmed();
        const QString ano = mesAno.mid(2, 4);
        const QString mes = mesAno.left(2);
        const QString codigo = item.codRde.trimmed();
        LinhaFicha &l = linha(ano, codigo);
        if (l.desRde.isNull()) {
            const auto d = descricoes.constFind(codigo);
            l.desRde = d != descricoes.constEnd() ? *d : TextoCodigoNaoCadastrado;
        }
        // Values of the same code and month add up: 100.00 and 50.00 in "012024" give 150.00 in
        // JAN.
        if (Currency *c = celula(l, mes))
            *c += item.valor;
        // The codes are compared as text, which follows their numeric order for three-digit codes:
        // "500" is an earning and "501" a deduction.
        l.tipo = codigo < QStringLiteral("501") ? TipoRemuneracoesFicha : TipoDescontosFicha;

        LinhaFicha &liquido = linha(ano, CodigoLiquidoFicha);
        liquido.tipo = TipoLiquidoFicha;
        liquido.desRde = QLatin1String("");
        // Assigned, not added: this runs once for each item of the month, and adding would count
        // the net pay as many times as there are items. A month missing from liquidos gets a
        // default Currency.
        if (Currency *c = celula(liquido, mes))
            *c = liquidos.value(mesAno);
    }

    std::vector<LinhaFicha> linhas;
    linhas.reserve(porChave.size());
    for (auto &[chave, l] : porChave) {
        l.tot = l.dec;
        for (const Currency &m : l.meses)
            l.tot += m;
        linhas.push_back(std::move(l));
    }
    // The first letters of the kinds set their order as text: "AREMUNERAÇÕES", then "ZDESCONTOS",
    // then "ZLIQUIDO", which puts the net pay last in its year.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaFicha &a, const LinhaFicha &b) {
        if (a.anoRef != b.anoRef)
            return a.anoRef < b.anoRef;
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        return a.codRde < b.codRde;
    });
    return linhas;
}

std::vector<LinhaFicha> LeFichaFinanceira(db::Connection &connection, int empresa, int matfun, const QString &ano)
{
    const bool doAno = !ano.trimmed().isEmpty();
    const QString filtroAno = doAno ? QStringLiteral(" and MESANO like ?") : QString();
    std::vector<QVariant> params{matfun, empresa};
    // The year ends MESANO, so "%2024" matches "012024" through "142024". It comes last in the
    // list because its placeholder is added at the end of both queries that share these
    // parameters.
    if (doAno)
        params.push_back(QStringLiteral("%") + ano.trimmed());

    std::vector<ItemFicha> itens;
    const db::QueryResult r = connection.execute(
        QStringLiteral("select MESANO, CODRDE, VALOR from RDEGERAL where MATFUN = ? and EMPRESA = ?") + filtroAno,
        params);
    itens.reserve(r.rows.size());
    for (const db::Row &row : r.rows)
        itens.push_back({row[0].toString(), row[1].toString(), Currency::fromVariant(row[2]).value_or(Currency())});

    QHash<QString, QString> descricoes;
    const db::QueryResult t = connection.execute(
        QStringLiteral("select CODIGO, DESCRICAO from TABREMDESC where EMPRESA = ?"), {empresa});
    // Code and description are trimmed because the lookup uses the trimmed item code; if a code
    // came twice, the later row would win.
    for (const db::Row &row : t.rows)
        descricoes.insert(row[0].toString().trimmed(), row[1].toString().trimmed());

    QHash<QString, Currency> liquidos;
    const db::QueryResult f = connection.execute(
        QStringLiteral("select MESANO, LIQUIDO from FOLGERAL where MATFUN = ? and EMPRESA = ?") + filtroAno, params);
    for (const db::Row &row : f.rows)
        liquidos.insert(row[0].toString().trimmed(), Currency::fromVariant(row[1]).value_or(Currency()));

    return MontaFichaFinanceira(itens, descricoes, liquidos);
}

SetorCargoFicha LeSetorCargoDoMes(db::Connection &connection, int empresa, int matfun, const QString &mesAno,
                                  int tabela)
{
    // The table number is bound first because its placeholder stands in the join, ahead of the
    // where clause. The left joins keep the month's row when the sector or job is not found.
    const db::QueryResult r = connection.execute(
        QStringLiteral("select s.NOMESETOR, c.NOMECARGO from FOLGERAL f "
                       "left join SETORES s on (s.CODIGO = f.CODSET and s.EMPRESA = f.EMPRESA) "
                       "left join CARGOSSALARIOS c on (c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMPRESA and c.TABELA = ?) "
                       "where f.MESANO = ? and f.MATFUN = ? and f.EMPRESA = ?"),
        {tabela, mesAno, matfun, empresa});
    if (r.rows.empty())
        return {};
    return {r.rows[0][0].toString().trimmed(), r.rows[0][1].toString().trimmed()};
}

void PreencheFicha(ClientDataSet &cds, const std::vector<LinhaFicha> &linhas)
{
    cds.close();
    cds.clearFieldDefs();
    // Seven characters hold the four of the year and the three of the code, as in "2024101".
    cds.addFieldDef(QStringLiteral("CHAVE"), FieldType::String, 7);
    cds.addFieldDef(QStringLiteral("ANOREF"), FieldType::String, 4);
    cds.addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("DESRDE"), FieldType::String, 40);
    cds.addFieldDef(QStringLiteral("TIPO"), FieldType::String, 13);
    for (const QString &m : ColunasMesesFicha())
        cds.addFieldDef(m, FieldType::Currency);
    cds.addFieldDef(QStringLiteral("DEC"), FieldType::Currency);
    cds.addFieldDef(QStringLiteral("TOT"), FieldType::Currency);
    cds.createDataSet();
    for (const LinhaFicha &l : linhas) {
        cds.append();
        cds.fieldByName(QStringLiteral("CHAVE")).setAsString(l.chave);
        cds.fieldByName(QStringLiteral("ANOREF")).setAsString(l.anoRef);
        cds.fieldByName(QStringLiteral("CODRDE")).setAsString(l.codRde);
        cds.fieldByName(QStringLiteral("DESRDE")).setAsString(l.desRde);
        cds.fieldByName(QStringLiteral("TIPO")).setAsString(l.tipo);
        for (size_t i = 0; i < 12; ++i)
            cds.fieldByName(ColunasMesesFicha()[i]).setAsCurrency(l.meses[i]);
        cds.fieldByName(QStringLiteral("DEC")).setAsCurrency(l.dec);
        cds.fieldByName(QStringLiteral("TOT")).setAsCurrency(l.tot);
        cds.post();
    }
    cds.first();
}

} // namespace zuzaz
