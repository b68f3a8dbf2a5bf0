/*
 * Builds the rows and the texts of the vacation lists. EscalaFerias joins the year's planning rows
 * with sector and job names, filters and sorts them, and the title, GozoEscala and
 * ObservacaoEscala functions turn a finished row or its month into printed text. GozoDoMes works
 * apart from the schedule: it reads the receipts of a month and takes each return date from
 * RetornoFerias. The company, and for jobs the salary table, come from the session, which must be
 * set before either query function is called.
 */
#include "ListasFerias.h"

#include "data/Sessao.h"
#include "platform/db/FbConnection.h"

#include <QHash>
#include <algorithm>

namespace zuzaz {

namespace {

QString txt(const QVariant &v)
{
    return v.toString().trimmed();
}

// An invalid date prints as empty text.
QString dataBr(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

std::vector<LinhaEscalaFerias> EscalaFerias(db::Connection &c, int ano, const FiltroProgramacao &filtro,
                                            OrdemEscala ordem)
{
    const Sessao &s = sessao();
    // Names are loaded into maps keyed by the trimmed code, so padding in either table does not
    // stop a match and no row needs a query of its own.
    QHash<QString, QString> setores, cargos;
    for (const auto &r : c.execute(QStringLiteral("SELECT CODIGO, NOMESETOR FROM SETORES WHERE EMPRESA = ?"),
                                   {s.CodEmpresa})
                             .rows)
        setores.insert(txt(r[0]), txt(r[1]));
    for (const auto &r : c.execute(QStringLiteral("SELECT CODIGO, NOMECARGO FROM CARGOSSALARIOS WHERE EMPRESA = ? "
                                                  "AND TABELA = ?"),
                                   {s.CodEmpresa, s.NumTabSalarios})
                             .rows)
        cargos.insert(txt(r[0]), txt(r[1]));

    std::vector<LinhaEscalaFerias> linhas;
    // The left join keeps a planning row whose employee is not in the registry; it is listed with
    // an empty name and no admission date.
    const auto q = c.execute(
        QStringLiteral("SELECT P.CODIGO, F.NOME, F.ADMISSAO, P.INIAQU, P.FIMAQU, P.INICIO, P.FINAL, P.LIMITE, "
                       "P.SETOR, P.FUNCAO, P.OBSERV, P.STATUS FROM FERIAS_PROG P "
                       "LEFT JOIN FUNCIONARIOS F ON F.CODIGO = P.CODIGO AND F.EMP = P.EMPRESA "
                       "WHERE P.ANO = ? AND P.EMPRESA = ?"),
        {QString::number(ano), s.CodEmpresa});
    for (const auto &r : q.rows) {
        LinhaEscalaFerias l;
        l.matFun = r[0].toInt();
        l.nome = txt(r[1]);
        l.admissao = r[2].toDate();
        l.iniAqu = r[3].toDate();
        l.fimAqu = r[4].toDate();
        l.inicio = r[5].toDate();
        l.fim = r[6].toDate();
        l.limite = r[7].toDate();
        const QString setor = txt(r[8]), funcao = txt(r[9]);
        l.observacao = txt(r[10]);
        l.status = r[11].toInt();
        // The filter is given the codes, not the names, so it runs before they are looked up and a
        // rejected row costs no lookup.
        if (!PassaFiltroProgramacao(filtro, {setor, funcao, l.inicio, l.fim, l.status}))
            continue;
        // A code absent from the map gives an empty name, which puts the row ahead of the named
        // sectors when sorting by sector.
        l.setor = setores.value(setor);
        l.cargo = cargos.value(funcao);
        l.mes = l.inicio.isValid() ? l.inicio.month() : 0;
        linhas.push_back(l);
    }
    // The registration number settles equal names, so two employees called the same always print
    // in the same order.
    auto porNome = [](const LinhaEscalaFerias &a, const LinhaEscalaFerias &b) {
        return std::tie(a.nome, a.matFun) < std::tie(b.nome, b.matFun);
    };
    // Sectors are compared by name, so two codes sharing a name are mixed into one run of rows.
    if (ordem == OrdemEscala::Setor)
        std::stable_sort(linhas.begin(), linhas.end(), [&](const auto &a, const auto &b) {
            return a.setor != b.setor ? a.setor < b.setor : porNome(a, b);
        });
    else
        std::stable_sort(linhas.begin(), linhas.end(), [&](const auto &a, const auto &b) {
            return a.mes != b.mes ? a.mes < b.mes : porNome(a, b);
        });
    return linhas;
}

QString TituloEscalaFerias(int ano)
{
    return QStringLiteral("Programação de Férias Para o Ano..: ") + QString::number(ano);
}

QString TituloMesEscala(int mes, const QString &nomeMes)
{
    // EscalaFerias gives month 0 to a row without a start, and that is how it gets this heading;
    // nomeMes is then ignored.
    if (mes < 1 || mes > 12)
        return QStringLiteral("Periodo de Gozo não definido ");
    return QStringLiteral("Para o Mês - ") + nomeMes;
}

QString GozoEscala(const LinhaEscalaFerias &l)
{
    if (!l.inicio.isValid())
        return QString();
    // Status 9 is what counts as taken: a start on 1 July 2024 prints "01/07/2024 OK" with it and
    // "01/07/2024 PR" with any other status.
    return dataBr(l.inicio) + (l.status == 9 ? QStringLiteral(" OK") : QStringLiteral(" PR"));
}

QString ObservacaoEscala(const LinhaEscalaFerias &l)
{
    if (!l.inicio.isValid())
        return l.observacao;
    // From 1 to 30 July 2024 this gives "Ult-01/07/2024/30/07/2024". The row's own observation is
    // not printed in this case, and a missing end leaves the text ending in the slash.
    return QStringLiteral("Ult-") + dataBr(l.inicio) + QLatin1Char('/') + dataBr(l.fim);
}

std::vector<QString> NomesDosMeses(db::Connection &c)
{
    static const char *const padrao[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                         "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    // Thirteen places let the month number be the index; place 0 stays empty. The query's range of
    // 1 to 12 is what keeps the index inside the vector, so the two must change together.
    std::vector<QString> nomes(13);
    // The first name that is not blank wins when a month appears twice; a blank one leaves the
    // place open for a later row or the default.
    for (const auto &r : c.execute(QStringLiteral("SELECT MES, NOME FROM MESES WHERE MES BETWEEN 1 AND 12")).rows)
        if (nomes[r[0].toInt()].isEmpty())
            nomes[r[0].toInt()] = txt(r[1]);
    for (int m = 1; m <= 12; ++m)
        if (nomes[m].isEmpty())
            nomes[m] = QString::fromUtf8(padrao[m - 1]);
    return nomes;
}

// Counts calendar days, without skipping weekends or holidays: an end on 31 July returns 1 August.
// With neither end valid the result is an invalid date.
QDate RetornoFerias(const QDate &fimg01, const QDate &fimg02)
{
    if (fimg02.isValid())
        return fimg02.addDays(1);
    return fimg01.isValid() ? fimg01.addDays(1) : QDate();
}

// A list of pairs and not a map, so an employee with two receipts in the month keeps both, next to
// each other and in order of start.
std::vector<std::pair<int, GozoRecibo>> GozoDoMes(db::Connection &c, const QString &mesAno)
{
    std::vector<std::pair<int, GozoRecibo>> r;
    for (const auto &l : c.execute(QStringLiteral("SELECT MATFUN, INIAQU, FIMAQU, INIG01, FIMG01, FIMG02 FROM RECFER "
                                                  "WHERE EMPRESA = ? AND MESPER1 = ? ORDER BY MATFUN, INIG01"),
                                   {sessao().CodEmpresa, mesAno})
                             .rows)
        r.emplace_back(l[0].toInt(), GozoRecibo{l[1].toDate(), l[2].toDate(), l[3].toDate(),
                                                RetornoFerias(l[4].toDate(), l[5].toDate())});
    return r;
}

} // namespace zuzaz
