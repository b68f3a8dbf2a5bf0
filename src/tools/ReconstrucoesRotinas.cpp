/*
 * Rebuilds and compares payroll tables from the payroll history, mostly for one company at a time.
 * The writing routines share one course: open a transaction, check, count what is missing or
 * different, ask with those counts, write, commit, and report the rows per table. A second run
 * therefore usually ends in a "nothing to do" text instead of repeating the work. Refusals and a
 * negative answer are thrown as RecusaLancamento before the commit. ComparaInssIrrf stands apart:
 * it only reads the database and writes a text file. Months travel as text with the month first,
 * "032023" being March 2023.
 */
#include "ReconstrucoesRotinas.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/textfile/TextFile.h"

#include <QStringList>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// NULL or a value that doesn't convert becomes zero. Where NULL must be told from a stored zero,
// the code calls Currency::fromVariant itself and keeps the optional.
Currency moeda(const QVariant &v) { return Currency::fromVariant(v).value_or(Currency()); }

// The worksheets keep cents (NUMERIC(9,2)): half away from zero.
Currency centavosComparacao(const Currency &v) { return v.rounded(2, Rounding::HalfAwayZero); }

// For COUNT queries: takes the first column of the first row, or 0 when no row comes.
long conta(db::Connection &con, const QString &sql, const std::vector<QVariant> &p)
{
    const db::QueryResult r = con.execute(sql, p);
    return r.rows.empty() ? 0 : long(r.rows[0][0].toLongLong());
}

// An empty function counts as consent. A negative answer throws, so the calling routine leaves
// before its commit and needs no test of its own.
void pergunta(const PerguntaPasse &p, const QString &texto)
{
    if (p && !p(texto))
        throw RecusaLancamento(TextoPasseCancelado());
}

QString linhas(long n) { return n == 1 ? S("1 linha") : S("%1 linhas").arg(n); }

// "1 linha incluída", "2 linhas incluídas".
QString linhas(long n, const char *participio)
{
    // Only 1 takes the singular, so a count of zero reads "0 linhas incluídas" in the questions.
    const QString p = S(participio);
    return n == 1 ? S("1 linha ") + p : S("%1 linhas %2s").arg(n).arg(p);
}

// Zero adds no entry, so a table appears in the result only when rows of it were touched.
void soma(std::map<QString, long> &m, const QString &tabela, long n)
{
    if (n > 0)
        m[tabela] += n;
}

// The pair of EXTGERAL each overtime or additional item fills.
struct Par {
    // The item code in RDEGERAL, followed by the EXTGERAL columns that take its quantity and its
    // value.
    const char *codigo;
    const char *quant;
    const char *valor;
};
// The codes must match the IN list of the query in GravaExtraGeral: a code only here would find no
// items, one only there would be read and not written. The order of the pairs also fixes the order
// of columns and values in both statements.
constexpr Par Pares[] = {{"110", "QTDEXT", "VALEXT"},   {"111", "QTDADC", "VALADC"},
                         {"112", "QTDRSR", "VALRSR"},   {"117", "QTADCHS", "VALQTADCHS"},
                         {"118", "QTADCH1", "VALQTADCH1"}, {"125", "QTDEXT1", "VALEXT1"}};

} // namespace

QString TextoPasseCancelado() { return S("Operação cancelada; nada foi gravado."); }

// Called inside the transaction by the routines that write, ahead of their counts, so that an
// unknown company is refused rather than reported as having nothing to do.
void ExigeEmpresa(db::Connection &con, int empresa)
{
    if (con.execute(S("SELECT 1 FROM EMPRESA WHERE CODIGO = ?"), {empresa}).rows.empty())
        throw RecusaLancamento(S("A empresa %1 não existe neste banco de dados; nada foi gravado.").arg(empresa));
}

// Gathers the overtime and additional items of the history by employee and month, compares them
// with EXTGERAL, and writes only the rows that are new or different. Columns whose item the
// history doesn't have in that month are left as they are in an existing row.
ResultadoLancamento GravaExtraGeral(db::Connection &con, int empresa, const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    using Chave = std::pair<int, QString>;  // employee, month
    // For each employee and month, the item code leads to its quantity and value.
    std::map<Chave, std::map<QString, std::pair<Currency, Currency>>> meses;
    const db::QueryResult itens = con.execute(
        S("SELECT MATFUN, MESANO, CODRDE, QUANT, VALOR FROM RDEGERAL WHERE EMPRESA = ? "
          "AND CODRDE IN ('110', '111', '112', '117', '118', '125') ORDER BY MATFUN, MESANO, CODRDE, TIPORDE"),
        {empresa});
    // Assigned, not added: when a code occurs more than once in a month, the item with the highest
    // TIPORDE stays, because the query sorts by it last.
    for (const db::Row &r : itens.rows)
        meses[{r[0].toInt(), r[1].toString()}][r[2].toString().trimmed()] = {moeda(r[3]), moeda(r[4])};
    // The rows already there with their pairs: a row whose pairs already hold the
    // history's figures is left alone, so that a second run finds nothing to do.
    QStringList todas;
    // Quantity and value alternate in the order of Pares: QTDEXT, VALEXT, QTDADC, VALADC and so
    // on.
    for (const Par &par : Pares)
        todas << QString::fromLatin1(par.quant) << QString::fromLatin1(par.valor);
    // Optional values keep NULL apart from zero; jaIgual takes a NULL column as different, so it
    // gets written even when the history's figure is 0.
    std::map<Chave, std::map<QString, std::optional<Currency>>> existentes;
    for (const db::Row &r : con.execute(S("SELECT MATFUN, MESANO, %1 FROM EXTGERAL WHERE EMPRESA = ?").arg(todas.join(S(", "))),
                                        {empresa})
                                .rows) {
        auto &linha = existentes[{r[0].toInt(), r[1].toString()}];
        // The first two columns of the row are the employee and the month, so todas[0], QTDEXT, is
        // read from r[2].
        for (int k = 0; k < todas.size(); ++k)
            linha[todas[k]] = Currency::fromVariant(r[size_t(k) + 2]);
    }
    // Compares only the items present in the history. A month with just item 110 is equal when
    // QTDEXT and VALEXT match, whatever the other ten columns hold.
    auto jaIgual = [&](const Chave &chave, const std::map<QString, std::pair<Currency, Currency>> &pares) {
        const auto e = existentes.find(chave);
        if (e == existentes.end())
            return false;
        for (const Par &par : Pares) {
            const auto it = pares.find(QString::fromLatin1(par.codigo));
            if (it == pares.end())
                continue;
            const auto &q = e->second.at(QString::fromLatin1(par.quant));
            const auto &v = e->second.at(QString::fromLatin1(par.valor));
            if (!q || !v || *q != it->second.first || *v != it->second.second)
                return false;
        }
        return true;
    };
    // Counted with the same tests the writing loop uses further down, so the question announces
    // the same inserts and updates that follow.
    long novas = 0, mudadas = 0;
    for (const auto &[chave, pares] : meses) {
        if (!existentes.count(chave))
            ++novas;
        else if (!jaIgual(chave, pares))
            ++mudadas;
    }
    ResultadoLancamento res;
    // An empty history and a table already up to date get different texts, though neither writes
    // anything.
    if (meses.empty()) {
        res.nadaAFazer = S("O histórico (RDEGERAL) da empresa %1 não tem horas extras nem adicionais: nada a fazer.").arg(empresa);
        return res;
    }
    if (novas == 0 && mudadas == 0) {
        res.nadaAFazer = S("A tabela EXTGERAL da empresa %1 já tem as horas extras e adicionais do histórico "
                           "(%2 meses conferidos): nada a fazer.")
                             .arg(empresa)
                             .arg(meses.size());
        return res;
    }
    pergunta(p, S("Gravar Extra Geral: a tabela EXTGERAL da empresa %1 receberá as horas extras e adicionais de %2 "
                  "lançamentos do histórico (RDEGERAL): %3 e %4. Confirma?")
                    .arg(empresa)
                    .arg(itens.rows.size())
                    .arg(linhas(novas, "incluída"), linhas(mudadas, "alterada")));
    // Two statements prepared once: a new row takes every pair (the missing ones 0, as their
    // defaults), a found row only the pairs of the items it has.
    QStringList colunas, sets;
    for (const Par &par : Pares)
        for (const char *c : {par.quant, par.valor}) {
            colunas << QString::fromLatin1(c);
            // A NULL parameter leaves the column at its present value, which lets one prepared
            // UPDATE serve every combination of items.
            sets << S("%1 = COALESCE(?, %1)").arg(QString::fromLatin1(c));
        }
    // Three keys and twelve pair columns: the text has three question marks of its own and the
    // repetition adds one for each column.
    db::PreparedStatement insere(con, S("INSERT INTO EXTGERAL (MATFUN, EMPRESA, MESANO, %1) VALUES (?, ?, ?%2)")
                                          .arg(colunas.join(S(", ")), S(", ?").repeated(int(colunas.size()))));
    db::PreparedStatement altera(con, S("UPDATE EXTGERAL SET %1 WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?").arg(sets.join(S(", "))));
    for (const auto &[chave, pares] : meses) {
        const bool existe = existentes.count(chave) > 0;
        if (existe && jaIgual(chave, pares))
            continue;
        std::vector<QVariant> valores;
        // The keys come first in the INSERT but last in the UPDATE, where they belong to the
        // WHERE; that is why they are added here for a new row and after the pairs for an existing
        // one.
        if (!existe)
            valores = {chave.first, empresa, chave.second};
        for (const Par &par : Pares) {
            const auto it = pares.find(QString::fromLatin1(par.codigo));
            if (it != pares.end()) {
                valores.push_back(QVariant::fromValue(it->second.first));
                valores.push_back(QVariant::fromValue(it->second.second));
            } else {
                // For a month with only item 110 of 10 hours and 250.00, an insert binds 10,
                // 250.00 and ten zeros; an update binds 10, 250.00 and ten NULLs, which change
                // nothing.
                valores.push_back(existe ? QVariant() : QVariant::fromValue(Currency()));
                valores.push_back(existe ? QVariant() : QVariant::fromValue(Currency()));
            }
        }
        if (existe) {
            valores.insert(valores.end(), {chave.first, empresa, chave.second});
            altera.execute(valores);
            ++res.alteradas[S("EXTGERAL")];
        } else {
            insere.execute(valores);
            ++res.incluidas[S("EXTGERAL")];
        }
    }
    tr.commit();
    return res;
}

// Copies one year of the history, headers and items, into the tables of the month. It is all or
// nothing: a year already copied in full is "nothing to do", while a year of which some month is
// already there is refused, naming the first employee and month found.
ResultadoLancamento CopiaHistoricoParaMes(db::Connection &con, int empresa, int ano, const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    // Compared with characters 3 to 6 of MESANO: "032023" gives "2023".
    const QString a = QString::number(ano);
    const long cab = conta(con, S("SELECT COUNT(*) FROM FOLGERAL WHERE EMPRESA = ? AND SUBSTRING(MESANO FROM 3 FOR 4) = ?"),
                           {empresa, a});
    const long itens = conta(con, S("SELECT COUNT(*) FROM RDEGERAL WHERE EMPRESA = ? AND SUBSTRING(MESANO FROM 3 FOR 4) = ?"),
                             {empresa, a});
    ResultadoLancamento res;
    if (cab == 0 && itens == 0) {
        res.nadaAFazer = S("A empresa %1 não tem histórico (FOLGERAL, RDEGERAL) de %2: nada a fazer.").arg(empresa).arg(ano);
        return res;
    }
    // Run again after a copy: every header of the year is in FOLMES and every item in RDEMES.
    const long faltamCab = conta(
        con, S("SELECT COUNT(*) FROM FOLGERAL G WHERE G.EMPRESA = ? AND SUBSTRING(G.MESANO FROM 3 FOR 4) = ? AND NOT EXISTS "
               "(SELECT 1 FROM FOLMES M WHERE M.MATFUN = G.MATFUN AND M.EMPRESA = G.EMPRESA AND M.MESANO = G.MESANO)"),
        {empresa, a});
    // An item is matched by employee, company, month, code and TIPORDE. IS NOT DISTINCT FROM lets
    // two NULLs match; with a plain equals sign, an item without TIPORDE would look missing after
    // every copy.
    const long faltamItens = conta(
        con, S("SELECT COUNT(*) FROM RDEGERAL R WHERE R.EMPRESA = ? AND SUBSTRING(R.MESANO FROM 3 FOR 4) = ? AND NOT EXISTS "
               "(SELECT 1 FROM RDEMES M WHERE M.MATFUN = R.MATFUN AND M.EMPRESA = R.EMPRESA AND M.MESANO = R.MESANO "
               "AND M.CODRDE = R.CODRDE AND M.TIPORDE IS NOT DISTINCT FROM R.TIPORDE)"),
        {empresa, a});
    if (faltamCab == 0 && faltamItens == 0) {
        res.nadaAFazer = S("O histórico de %1 da empresa %2 já está na folha do mês (FOLMES %3, RDEMES %4): nada a fazer.")
                             .arg(ano)
                             .arg(empresa)
                             .arg(linhas(cab), linhas(itens));
        return res;
    }
    // Something is still to be copied at this point, so a month already present in either table
    // means a partial or separate entry, and inserting over it would mix the two. The sort makes
    // the message name the lowest employee code.
    const db::QueryResult conflito = con.execute(
        S("SELECT FIRST 1 G.MATFUN, G.MESANO FROM FOLGERAL G WHERE G.EMPRESA = ? AND SUBSTRING(G.MESANO FROM 3 FOR 4) = ? "
          "AND (EXISTS (SELECT 1 FROM FOLMES M WHERE M.MATFUN = G.MATFUN AND M.EMPRESA = G.EMPRESA AND M.MESANO = G.MESANO) "
          "OR EXISTS (SELECT 1 FROM RDEMES R WHERE R.MATFUN = G.MATFUN AND R.EMPRESA = G.EMPRESA AND R.MESANO = G.MESANO)) "
          "ORDER BY G.MATFUN, G.MESANO"),
        {empresa, a});
    if (!conflito.rows.empty()) {
        // "032023" is shown as "03/2023".
        const QString mes = conflito.rows[0][1].toString();
        throw RecusaLancamento(S("O mês %1/%2 do funcionário %3 já está na folha do mês (FOLMES/RDEMES); nada foi gravado.")
                                   .arg(mes.left(2), mes.mid(2))
                                   .arg(conflito.rows[0][0].toInt()));
    }
    // The check before this one starts from the headers, so it can't see history items that have
    // no header in FOLGERAL. Those items are copied too, and their months need the same test.
    const db::QueryResult orfao = con.execute(
        S("SELECT FIRST 1 R.MATFUN, R.MESANO FROM RDEGERAL R WHERE R.EMPRESA = ? AND SUBSTRING(R.MESANO FROM 3 FOR 4) = ? "
          "AND EXISTS (SELECT 1 FROM RDEMES M WHERE M.MATFUN = R.MATFUN AND M.EMPRESA = R.EMPRESA AND M.MESANO = R.MESANO)"),
        {empresa, a});
    if (!orfao.rows.empty()) {
        const QString mes = orfao.rows[0][1].toString();
        throw RecusaLancamento(S("O mês %1/%2 do funcionário %3 já está na folha do mês (RDEMES); nada foi gravado.")
                                   .arg(mes.left(2), mes.mid(2))
                                   .arg(orfao.rows[0][0].toInt()));
    }
    pergunta(p, S("Grava Zuzaz Geral/Zuzaz Mes: o histórico de %1 da empresa %2 será copiado para a folha do mês: "
                  "FOLMES %3, RDEMES %4. Confirma?")
                    .arg(ano)
                    .arg(empresa)
                    .arg(linhas(cab, "incluída"), linhas(itens, "incluída")));
    // The LEFT JOIN keeps headers whose employee is no longer in FUNCIONARIOS; they are copied
    // with admission and name NULL. STATUS and BASFER don't come from the history: they are set to
    // 2 and 0.
    const db::QueryResult h = con.execute(
        S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, ADMISSAO, NOMEFUN, STATUS, BASFER, BASEMP, BASEXT, BASFGTS, BASINSS, "
          "BASIRRF, BASSIND, BRUTO, CODCON, CODSET, DESCTO, FUNCAO, INSS, IRRF, LIQUIDO, SALFAM, SALMAT, SALMES) "
          "SELECT G.MATFUN, G.EMPRESA, G.MESANO, F.ADMISSAO, F.NOME, 2, 0, G.BASEMP, G.BASEXT, G.BASFGTS, G.BASINSS, "
          "G.BASIRRF, G.BASSIND, G.BRUTO, G.CODCON, G.CODSET, G.DESCTO, G.FUNCAO, G.INSS, G.IRRF, G.LIQUIDO, G.SALFAM, "
          "G.SALMAT, G.SALMES FROM FOLGERAL G LEFT JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
          "WHERE G.EMPRESA = ? AND SUBSTRING(G.MESANO FROM 3 FOR 4) = ?"),
        {empresa, a});
    const db::QueryResult i = con.execute(
        S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR, VALREM, VALDES, INCADC, "
          "INCEXTRA, INCFGTS, INCINSS, INCIRRF, INCRSR, INCSINDICAL, TOTPARC) "
          "SELECT MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR, VALREM, VALDES, INCADC, INCEXTRA, "
          "INCFGTS, INCINSS, INCIRRF, INCRSR, INCSINDICAL, TOTPARC FROM RDEGERAL "
          "WHERE EMPRESA = ? AND SUBSTRING(MESANO FROM 3 FOR 4) = ?"),
        {empresa, a});
    // The result carries the rows the statements really inserted, not the counts shown in the
    // question.
    soma(res.incluidas, S("FOLMES"), long(h.rowsAffected));
    soma(res.incluidas, S("RDEMES"), long(i.rowsAffected));
    tr.commit();
    return res;
}

// Takes the company's fixed items with INCIDE 'D' whose code has no formula yet, and creates the
// formula and its two bases. FORMULAS is searched by code alone, so a code that got its formula
// through one company is not created again for another.
ResultadoLancamento CriaFormulasFixas(db::Connection &con, int empresa, const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    // DISTINCT gives each code once, however many employees have the fixed item.
    QStringList codigos;
    for (const db::Row &r : con.execute(S("SELECT DISTINCT CODRDE FROM RDEFIXAS X WHERE EMPRESA = ? AND INCIDE = 'D' "
                                          "AND NOT EXISTS (SELECT 1 FROM FORMULAS F WHERE F.CODRDE = X.CODRDE) ORDER BY CODRDE"),
                                        {empresa})
                                .rows)
        codigos << r[0].toString().trimmed();
    ResultadoLancamento res;
    if (codigos.isEmpty()) {
        res.nadaAFazer = S("Os itens fixos da empresa %1 com incidência \"D\" já têm fórmula (FORMULAS): nada a fazer.").arg(empresa);
        return res;
    }
    pergunta(p, S("Criar Formulas: os itens fixos da empresa %1 com incidência \"D\" sem fórmula (%2) receberão uma "
                  "fórmula cada (FORMULAS %3) e suas bases 101 e 103 (FORMULAS_COD). Confirma?")
                    .arg(empresa)
                    .arg(codigos.join(S(", ")), linhas(long(codigos.size()))));
    for (const QString &c : codigos) {
        con.execute(S("INSERT INTO FORMULAS (CODRDE, BASE_CALC, BASE_OPERACAO, DEPEND_QTD, FATOR) VALUES (?, 3, 0, 0, 100)"), {c});
        ++res.incluidas[S("FORMULAS")];
        static const char *const bases[][2] = {{"101", "Salário Mensal"}, {"103", "Insalubridade"}};
        for (const auto &b : bases) {
            // RDB$DATABASE is Firebird's system table with a single row, so this inserts one base
            // or, when the code already has it, none. Bases left from an earlier formula of the
            // same code are thereby kept and not counted.
            const db::QueryResult r = con.execute(
                S("INSERT INTO FORMULAS_COD (CODREF, CODIGO, DESCRICAO, TIPO) SELECT ?, ?, ?, 'R' FROM RDB$DATABASE "
                  "WHERE NOT EXISTS (SELECT 1 FROM FORMULAS_COD WHERE CODREF = ? AND CODIGO = ?)"),
                {c, S(b[0]), S(b[1]), c, S(b[0])});
            soma(res.incluidas, S("FORMULAS_COD"), long(r.rowsAffected));
        }
    }
    tr.commit();
    return res;
}

// Completes the table of ranges with whichever of the 58 expected rows it lacks. The rows carry no
// company, so none is asked for or checked.
ResultadoLancamento GeraTabelaFerias(db::Connection &con, const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    // A row counts as present only when both limits and PAGAR match. A range stored with another
    // PAGAR is treated as missing: the expected row is added and the stored one stays.
    std::set<std::tuple<int, int, int>> ja;
    for (const db::Row &r : con.execute(S("SELECT DE_DIAS, ATE_DIAS, PAGAR FROM FERIAS_TABELA"), {}).rows)
        ja.insert({r[0].toInt(), r[1].toInt(), r[2].toInt()});
    std::vector<std::tuple<int, int, int>> faltam;
    // Consecutive ranges of 30 days: k = 0 gives 16 to 45 with PAGAR 2, k = 1 gives 46 to 75 with
    // 3, and the last, k = 57, gives 1726 to 1755 with 59.
    for (int k = 0; k < 58; ++k) {
        const int de = 16 + 30 * k;
        if (!ja.count({de, de + 29, k + 2}))
            faltam.push_back({de, de + 29, k + 2});
    }
    ResultadoLancamento res;
    if (faltam.empty()) {
        res.nadaAFazer = S("A tabela FERIAS_TABELA já tem as 58 faixas: nada a fazer.");
        return res;
    }
    pergunta(p, S("Gerar Tab  Férias: %1 na tabela FERIAS_TABELA (de %2 faixas; ela já tem %3). Confirma?")
                    .arg(linhas(long(faltam.size()), "incluída"))
                    .arg(58)
                    .arg(linhas(long(ja.size()))));
    db::PreparedStatement ins(con, S("INSERT INTO FERIAS_TABELA (DE_DIAS, ATE_DIAS, PAGAR) VALUES (?, ?, ?)"));
    for (const auto &[de, ate, pagar] : faltam)
        ins.execute({de, ate, pagar});
    res.incluidas[S("FERIAS_TABELA")] = long(faltam.size());
    tr.commit();
    return res;
}

// Gives each active employee with history a first salary row, dated at admission and holding the
// SALMES of the earliest month, or 0 when that is NULL. Months without DATINI are sorted by year
// and then month, since MESANO as plain text would put "012023" before "122022".
ResultadoLancamento HistoricoSalarialInicial(db::Connection &con, int empresa, const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    ResultadoLancamento res;
    // One salary row of any employee in the company is enough to stop here; the routine starts an
    // empty history and doesn't complete a partial one.
    if (const long ja = conta(con, S("SELECT COUNT(*) FROM FUNCIONARIOS_SAL WHERE EMPRESA = ?"), {empresa}); ja > 0) {
        res.nadaAFazer = S("Já existe lançamento de historico: o histórico salarial (FUNCIONARIOS_SAL) da empresa %1 já tem %2: "
                           "nada a fazer.")
                             .arg(empresa)
                             .arg(linhas(ja));
        return res;
    }
    // Shared by the count and the INSERT, so the question speaks of the same employees that are
    // written. The alias F is used by the column list of the INSERT as well.
    const QString deQuem = S("FROM FUNCIONARIOS F WHERE F.EMP = ? AND F.CODAFT = 0 AND EXISTS "
                             "(SELECT 1 FROM FOLGERAL G WHERE G.MATFUN = F.CODIGO AND G.EMPRESA = F.EMP)");
    const long n = conta(con, S("SELECT COUNT(*) ") + deQuem, {empresa});
    if (n == 0) {
        res.nadaAFazer = S("A empresa %1 não tem funcionário ativo com histórico (FOLGERAL): nada a fazer.").arg(empresa);
        return res;
    }
    pergunta(p, S("Geral Hist Sal Inicial: o histórico salarial (FUNCIONARIOS_SAL) da empresa %1 receberá o salário inicial "
                  "dos funcionários ativos: %2. Confirma?")
                    .arg(empresa)
                    .arg(linhas(n, "incluída")));
    // The first month: by DATINI, months without it after; then by year and month.
    const db::QueryResult r = con.execute(
        S("INSERT INTO FUNCIONARIOS_SAL (MATFUN, EMPRESA, DATA, VL_SALARIO, MOTIVO, FUNCAO, NIVEL) "
          "SELECT F.CODIGO, F.EMP, F.ADMISSAO, COALESCE((SELECT FIRST 1 G.SALMES FROM FOLGERAL G "
          "WHERE G.MATFUN = F.CODIGO AND G.EMPRESA = F.EMP ORDER BY G.DATINI NULLS LAST, "
          "SUBSTRING(G.MESANO FROM 3 FOR 4), SUBSTRING(G.MESANO FROM 1 FOR 2)), 0), ?, F.FUNCAO, F.NIVSAL ")
            + deQuem,
        {S("Salaio Inicial - Admissão"), empresa});
    soma(res.incluidas, S("FUNCIONARIOS_SAL"), long(r.rowsAffected));
    tr.commit();
    return res;
}

// Deletes history items whose employee and month have no header in FOLGERAL. When excluidos is
// given, the deleted rows are also added to it as text; the list isn't cleared first.
ResultadoLancamento ExcluiItensSemCabecalho(db::Connection &con, int empresa, const PerguntaPasse &p, QStringList *excluidos)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    // The count, the listing and the DELETE are all built on this fragment, so they can't drift
    // apart in which rows they mean. The alias R has to stay, as the column list and the sort
    // refer to it.
    const QString orfaos = S("FROM RDEGERAL R WHERE R.EMPRESA = ? AND NOT EXISTS (SELECT 1 FROM FOLGERAL G "
                             "WHERE G.MATFUN = R.MATFUN AND G.MESANO = R.MESANO AND G.EMPRESA = R.EMPRESA)");
    const long n = conta(con, S("SELECT COUNT(*) ") + orfaos, {empresa});
    ResultadoLancamento res;
    if (n == 0) {
        res.nadaAFazer = S("Todas as linhas do histórico (RDEGERAL) da empresa %1 têm o cabeçalho do mês (FOLGERAL): nada a fazer.")
                             .arg(empresa);
        return res;
    }
    pergunta(p, S("Compara RDEGERAL/FOLGERAL: %1 do histórico (RDEGERAL) da empresa %2 sem o cabeçalho do mês (FOLGERAL) "
                  "serão excluídas. Confirma?")
                    .arg(linhas(n))
                    .arg(empresa));
    // Read before the DELETE, as the rows can't be queried afterwards, and after the question, so
    // a cancelled run adds nothing. Each line holds employee, month, code, TIPORDE, quantity and
    // value, parted by semicolons.
    if (excluidos) {
        for (const db::Row &l : con.execute(S("SELECT R.MATFUN, R.MESANO, R.CODRDE, R.TIPORDE, R.QUANT, R.VALOR ") + orfaos +
                                                S(" ORDER BY R.MATFUN, R.MESANO, R.CODRDE, R.TIPORDE"),
                                            {empresa})
                                    .rows)
            *excluidos << QStringList{l[0].toString(), l[1].toString().trimmed(), l[2].toString().trimmed(), l[3].toString(),
                                      moeda(l[4]).toBrazilian(), moeda(l[5]).toBrazilian()}
                              .join(QLatin1Char(';'));
    }
    const db::QueryResult r = con.execute(S("DELETE ") + orfaos, {empresa});
    soma(res.excluidas, S("RDEGERAL"), long(r.rowsAffected));
    tr.commit();
    return res;
}

// Moves all employees of one sector, with their rows in twelve other tables, from one company to
// another by changing the company column. The employee codes stay the same, so the move is refused
// when the destination already uses one of them.
ResultadoLancamento MudaEmpresa(db::Connection &con, int origem, int destino, const QString &setorTexto,
                                const PerguntaPasse &p)
{
    const QString setor = setorTexto.trimmed();
    if (origem == destino)
        throw RecusaLancamento(S("Informe duas empresas diferentes; nada foi gravado."));
    db::TransactionScope tr(con);
    ExigeEmpresa(con, origem);
    ExigeEmpresa(con, destino);
    if (con.execute(S("SELECT 1 FROM SETORES WHERE CODIGO = ? AND EMPRESA = ?"), {setor, origem}).rows.empty())
        throw RecusaLancamento(S("O setor %1 não existe na empresa %2; nada foi gravado.").arg(setor).arg(origem));
    QStringList usados;
    // Rows are tied to an employee by code and company; a code present in both would make the
    // entries of two people indistinguishable after the move. All such codes are collected for the
    // message.
    for (const db::Row &r : con.execute(S("SELECT F.CODIGO FROM FUNCIONARIOS F WHERE F.EMP = ? AND F.SETOR = ? AND EXISTS "
                                          "(SELECT 1 FROM FUNCIONARIOS D WHERE D.CODIGO = F.CODIGO AND D.EMP = ?) ORDER BY F.CODIGO"),
                                        {origem, setor, destino})
                                .rows)
        usados << r[0].toString();
    if (!usados.isEmpty())
        throw RecusaLancamento(S("A empresa %1 já tem funcionários com os códigos %2; nada foi gravado.")
                                   .arg(destino)
                                   .arg(usados.join(S(", "))));
    // Takes two parameters of its own, the company of origin and the sector, which must follow
    // those of the statement it is placed in.
    const QString deles = S("(SELECT CODIGO FROM FUNCIONARIOS WHERE EMP = ? AND SETOR = ?)");
    struct Tabela {
        const char *nome, *empresa, *codigo;
    };
    // The column names differ between tables: DEPENDENTES keeps the company in EMP, while
    // RESCISOES and RDERES keep the employee in CODIGO. A table added here is counted, announced
    // and moved with no other change.
    static const Tabela tabelas[] = {
        {"FUNCIONARIOS_CTASAL", "EMPRESA", "MATFUN"}, {"OCORRENCIAS", "EMPRESA", "MATFUN"}, {"RECFER", "EMPRESA", "MATFUN"},
        {"RDEFER", "EMPRESA", "MATFUN"},  {"FOLGERAL", "EMPRESA", "MATFUN"}, {"RDEGERAL", "EMPRESA", "MATFUN"},
        {"FOLMES", "EMPRESA", "MATFUN"},  {"RDEMES", "EMPRESA", "MATFUN"},   {"RDEFIXAS", "EMPRESA", "MATFUN"},
        {"DEPENDENTES", "EMP", "MATFUN"}, {"RESCISOES", "EMPRESA", "CODIGO"}, {"RDERES", "EMPRESA", "CODIGO"}};
    // The employees decide whether there is work: without them the subquery finds no code, and no
    // other table would have rows to move.
    const long funcionarios = conta(con, S("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = ? AND SETOR = ?"), {origem, setor});
    ResultadoLancamento res;
    if (funcionarios == 0) {
        res.nadaAFazer = S("O setor %1 da empresa %2 não tem funcionários (FUNCIONARIOS) a mudar: nada a fazer.").arg(setor).arg(origem);
        return res;
    }
    QStringList partes{S("FUNCIONARIOS %1").arg(linhas(funcionarios))};
    for (const Tabela &t : tabelas) {
        // The first value belongs to the table's own company column, the other two to the
        // subquery. Both conditions are needed, because the same employee code may exist in
        // another company.
        const long n = conta(con, S("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 IN %4").arg(S(t.nome), S(t.empresa), S(t.codigo), deles),
                             {origem, origem, setor});
        if (n > 0)
            partes << S("%1 %2").arg(S(t.nome), linhas(n));
    }
    pergunta(p, S("Mudar Empresa: os funcionários do setor %1 da empresa %2 passarão para a empresa %3 com seus "
                  "lançamentos (%4). Confirma?")
                    .arg(setor)
                    .arg(origem)
                    .arg(destino)
                    .arg(partes.join(S(", "))));
    // These tables go before FUNCIONARIOS. The subquery finds the employees by their company of
    // origin; once FUNCIONARIOS had moved, it would find none and the entries would stay behind.
    for (const Tabela &t : tabelas) {
        // %2 stands twice in the text and takes the same company column both times. The values are
        // the new company, the old one, and then the two of the subquery.
        const db::QueryResult r = con.execute(S("UPDATE %1 SET %2 = ? WHERE %2 = ? AND %3 IN %4").arg(S(t.nome), S(t.empresa), S(t.codigo), deles),
                                              {destino, origem, origem, setor});
        soma(res.alteradas, S(t.nome), long(r.rowsAffected));
    }
    const db::QueryResult f = con.execute(S("UPDATE FUNCIONARIOS SET EMP = ? WHERE EMP = ? AND SETOR = ?"), {destino, origem, setor});
    soma(res.alteradas, S("FUNCIONARIOS"), long(f.rowsAffected));
    tr.commit();
    return res;
}

int ComparaInssIrrf(db::Connection &con, int empresa, const QString &mesAno, const QString &caminho)
{
    ExigeEmpresa(con, empresa);
    const db::QueryResult r = con.execute(
        S("SELECT M.MATFUN, M.NOMEFUN, M.INSS, M.IRRF, G.INSS, G.IRRF FROM FOLMES M LEFT JOIN FOLGERAL G "
          "ON G.MATFUN = M.MATFUN AND G.EMPRESA = M.EMPRESA AND G.MESANO = M.MESANO "
          "WHERE M.EMPRESA = ? AND M.MESANO = ? ORDER BY M.MATFUN"),
        {empresa, mesAno});
    TextFileWriter w(TextEncoding::Windows1252, LineEnding::CrLf);
    w.setOwnerOnly(true);
    if (!w.open(caminho))
        throw RecusaLancamento(S("Não foi possível gravar %1: %2").arg(caminho, w.errorString()));
    // An employee without that month in FOLGERAL comes with NULL from the LEFT JOIN, which moeda
    // turns into zero, so the difference shows the whole amount of the month.
    for (const db::Row &l : r.rows) {
        const Currency inss = moeda(l[2]), irrf = moeda(l[3]), inssH = moeda(l[4]), irrfH = moeda(l[5]);
        w.writeLine(QStringList{l[0].toString(), l[1].toString().trimmed(), inss.toBrazilian(), irrf.toBrazilian(),
                                inssH.toBrazilian(), irrfH.toBrazilian(), (inss - inssH).toBrazilian(),
                                (irrf - irrfH).toBrazilian()}
                        .join(QLatin1Char(';')));
    }
    if (!w.commit())
        throw RecusaLancamento(S("Não foi possível gravar %1: %2").arg(caminho, w.errorString()));
    return int(r.rows.size());
}

// Puts the month's net pay of each employee into one column of COMPARA, adding the employee's row
// when there is none. The rows are found by employee code alone, which is why the company a row
// belongs to is examined before anything is written.
ResultadoLancamento ComparaLiquido(db::Connection &con, int empresa, const QString &mesAno, const QString &coluna,
                                   const PerguntaPasse &p)
{
    // A column name can't be bound as a parameter and goes into the SQL text itself, so the name
    // is compared with this list before any statement is built.
    static const QStringList colunas{S("JAN"), S("FEV"), S("MAR")};
    if (!colunas.contains(coluna))
        throw RecusaLancamento(S("Coluna %1 inválida: use JAN, FEV ou MAR.").arg(coluna));
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    // The worksheet holds one row per code: -1 none yet, 0 a row of no known company, else
    // the company whose employee it is.
    const db::QueryResult h = con.execute(
        S("SELECT M.MATFUN, M.LIQUIDO, F.NOME, F.CPF, F.ADMISSAO, "
          "COALESCE((SELECT FIRST 1 COALESCE(C.EMPRESA, 0) FROM COMPARA C WHERE C.MATFUN = M.MATFUN), -1), "
          "(SELECT FIRST 1 C.%1 FROM COMPARA C WHERE C.MATFUN = M.MATFUN) "
          "FROM FOLMES M LEFT JOIN FUNCIONARIOS F ON F.CODIGO = M.MATFUN AND F.EMP = M.EMPRESA "
          "WHERE M.EMPRESA = ? AND M.MESANO = ? ORDER BY M.MATFUN")
            .arg(coluna),
        {empresa, mesAno});
    // A row of the company already holding the month's net pay in the column is left alone.
    auto jaIgual = [&](const db::Row &r) {
        // r[5] is the owner of the worksheet row and r[6] the column's present value. A NULL
        // column, or a row with owner 0, counts as different. The net pay is rounded first because
        // the column holds cents.
        const auto atual = Currency::fromVariant(r[6]);
        return r[5].toInt() == empresa && atual && *atual == centavosComparacao(moeda(r[1]));
    };
    ResultadoLancamento res;
    // A month without payroll rows returns an empty result: no counts and no text, and the
    // question isn't asked.
    if (h.rows.empty())
        return res;
    long novas = 0, mudadas = 0;
    QStringList deOutra;
    for (const db::Row &r : h.rows) {
        // Owner -1 means an insert; 0 or this company means an update unless the value already
        // matches; any other company puts the employee on the list that refuses the whole run.
        const int dono = r[5].toInt();
        novas += dono == -1 ? 1 : 0;
        mudadas += dono != -1 && !jaIgual(r) ? 1 : 0;
        if (dono > 0 && dono != empresa)
            deOutra << S("%1 (empresa %2)").arg(r[0].toInt()).arg(dono);
    }
    // The UPDATE below has only the employee code in its WHERE, so going on would overwrite the
    // row of another company's employee who has the same code.
    if (!deOutra.isEmpty())
        throw RecusaLancamento(S("Compara: a tabela COMPARA já tem linhas destes códigos de funcionários de outra empresa: %1; "
                                 "nada foi gravado.")
                                   .arg(deOutra.join(S(", "))));
    if (novas == 0 && mudadas == 0) {
        res.nadaAFazer = S("A coluna %1 da tabela COMPARA já tem o líquido de %2/%3 da empresa %4: nada a fazer.")
                             .arg(coluna, mesAno.left(2), mesAno.mid(2))
                             .arg(empresa);
        return res;
    }
    pergunta(p, S("Compara: o líquido de %1/%2 da empresa %3 irá para a coluna %4 da tabela COMPARA: %5 e %6. "
                  "Confirma?")
                    .arg(mesAno.left(2), mesAno.mid(2))
                    .arg(empresa)
                    .arg(coluna, linhas(novas, "incluída"), linhas(mudadas, "alterada")));
    for (const db::Row &r : h.rows) {
        if (r[5].toInt() != -1 && jaIgual(r))
            continue;
        // A net pay of 1234.565 is stored as 1234.57.
        const QVariant liquido = QVariant::fromValue(centavosComparacao(moeda(r[1])));
        if (r[5].toInt() == -1) {
            con.execute(S("INSERT INTO COMPARA (MATFUN, EMPRESA, NOME, CPF, ADMISSAO, %1) VALUES (?, ?, ?, ?, ?, ?)").arg(coluna),
                        {r[0], empresa, r[2], r[3], r[4], liquido});
            ++res.incluidas[S("COMPARA")];
        } else {
            // Writing EMPRESA too gives a row of no known company its owner, so the next run
            // recognises it as equal. Name, CPF and admission stay as they were.
            con.execute(S("UPDATE COMPARA SET %1 = ?, EMPRESA = ? WHERE MATFUN = ?").arg(coluna), {liquido, empresa, r[0]});
            ++res.alteradas[S("COMPARA")];
        }
    }
    tr.commit();
    return res;
}

// Summarises items 110 and 125 of the history by employee and month. Only months that have a
// header and also an item 102 or 111 are taken, and only employees whose CODAFT is 0 or above 99.
ResultadoLancamento ResumoExtras(db::Connection &con, int empresa, const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    // Last item of a code wins (TIPORDE order), as the history is walked.
    const db::QueryResult itens = con.execute(
        S("SELECT R.MATFUN, R.MESANO, R.CODRDE, R.VALOR, F.NOME FROM RDEGERAL R "
          "JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
          "WHERE R.EMPRESA = ? AND R.CODRDE IN ('110', '125') AND (F.CODAFT = 0 OR F.CODAFT > 99) "
          "AND EXISTS (SELECT 1 FROM FOLGERAL G WHERE G.MATFUN = R.MATFUN AND G.EMPRESA = R.EMPRESA AND G.MESANO = R.MESANO) "
          "AND EXISTS (SELECT 1 FROM RDEGERAL X WHERE X.MATFUN = R.MATFUN AND X.EMPRESA = R.EMPRESA "
          "AND X.MESANO = R.MESANO AND X.CODRDE IN ('102', '111')) ORDER BY R.MATFUN, R.MESANO, R.CODRDE, R.TIPORDE"),
        {empresa});
    // One summary row in the making; valores holds only the codes the month really has.
    struct Linha {
        QString nome;
        std::map<QString, Currency> valores;
    };
    using Chave = std::pair<int, QString>;  // employee, year then month
    std::map<Chave, Linha> linhasResumo;
    for (const db::Row &r : itens.rows) {
        const QString mes = r[1].toString();
        // Turns "032023" into "202303", so that the text sorts by time. RESUMO_EXTRAS stores the
        // month in this form, which is why the keys read from it below are used without turning
        // them round.
        Linha &l = linhasResumo[{r[0].toInt(), mes.mid(2, 4) + mes.left(2)}];
        l.nome = r[4].toString().trimmed();
        l.valores[r[2].toString().trimmed()] = moeda(r[3]);
    }
    ResultadoLancamento res;
    // With no item to summarise, the result goes back empty, without a text and without asking.
    if (linhasResumo.empty())
        return res;
    // The rows there with their values: a row already holding the history's figures is left alone.
    std::map<Chave, std::map<QString, std::optional<Currency>>> existentes;
    // In this table CODIGO is the company and MAT the employee.
    for (const db::Row &r : con.execute(S("SELECT MAT, MESANO, VALOR110, VALOR125 FROM RESUMO_EXTRAS WHERE CODIGO = ?"), {empresa}).rows)
        existentes[{r[0].toInt(), r[1].toString().trimmed()}] = {{S("110"), Currency::fromVariant(r[2])},
                                                                 {S("125"), Currency::fromVariant(r[3])}};
    // Only the codes found in the history are compared, rounded to cents as they are stored. A
    // NULL column counts as different, and a value whose item is no longer in the history doesn't
    // make the row different.
    auto jaIgual = [&](const Chave &chave, const Linha &l) {
        const auto e = existentes.find(chave);
        if (e == existentes.end())
            return false;
        for (const auto &[codigo, valor] : l.valores) {
            const auto &atual = e->second[codigo];
            if (!atual || *atual != centavosComparacao(valor))
                return false;
        }
        return true;
    };
    long novas = 0, mudadas = 0;
    for (const auto &[chave, l] : linhasResumo) {
        novas += existentes.count(chave) ? 0 : 1;
        mudadas += existentes.count(chave) && !jaIgual(chave, l) ? 1 : 0;
    }
    if (novas == 0 && mudadas == 0) {
        res.nadaAFazer = S("O resumo de horas extras (RESUMO_EXTRAS) da empresa %1 já tem os itens 110 e 125 do histórico: "
                           "nada a fazer.")
                             .arg(empresa);
        return res;
    }
    pergunta(p, S("Relatório: o resumo de horas extras (RESUMO_EXTRAS) da empresa %1 receberá os itens 110 e 125 do "
                  "histórico: %2 e %3. Confirma?")
                    .arg(empresa)
                    .arg(linhas(novas, "incluída"), linhas(mudadas, "alterada")));
    for (const auto &[chave, l] : linhasResumo) {
        if (existentes.count(chave) && jaIgual(chave, l))
            continue;
        if (!existentes.count(chave)) {
            // The insert brings only the keys and the name; the values follow in the updates
            // below, which new and existing rows share.
            con.execute(S("INSERT INTO RESUMO_EXTRAS (CODIGO, MAT, MESANO, NOME) VALUES (?, ?, ?, ?)"),
                        {empresa, chave.first, chave.second, l.nome});
            ++res.incluidas[S("RESUMO_EXTRAS")];
        } else {
            ++res.alteradas[S("RESUMO_EXTRAS")];
        }
        // The code is part of the column name, VALOR110 or VALOR125; the query lets no other code
        // through. A code the month doesn't have gets no update, so its column stays untouched.
        for (const auto &[codigo, valor] : l.valores)
            con.execute(S("UPDATE RESUMO_EXTRAS SET VALOR%1 = ? WHERE CODIGO = ? AND MAT = ? AND MESANO = ?").arg(codigo),
                        {QVariant::fromValue(centavosComparacao(valor)), empresa, chave.first, chave.second});
    }
    tr.commit();
    return res;
}

// Compares the allowance paid in a past month with 12% of that month's salary and enters the
// difference in the month now being processed: under codAbono when too little was paid, under
// codDesconto when too much. The entries are made for all the employees concerned or for none.
ResultadoLancamento DiferencaAbono(db::Connection &con, int empresa, const ParametrosAbono &par, const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    // The row surely exists, as ExigeEmpresa has just found it. A month is six characters, so any
    // other length means that none is being processed.
    const QString mesProc = con.execute(S("SELECT MESPROC FROM EMPRESA WHERE CODIGO = ?"), {empresa}).rows.at(0)[0].toString().trimmed();
    if (mesProc.size() != 6)
        throw RecusaLancamento(S("Dif Abono: a empresa %1 não tem mês em processamento; nada foi gravado.").arg(empresa));
    // The catalogue's incidences of both codes.
    const char *incidencias[] = {"INCADC", "INCEXTRA", "INCFGTS", "INCINSS", "INCIRRF", "INCRSR", "INCSINDICAL", "DECIMO", "FERIAS"};
    // The values are kept in the order of the SELECT and later appended as they are to the INSERT,
    // whose columns follow incidencias. The two lists must match place by place: ADC with INCADC,
    // EXTRA with INCEXTRA, and so on to FERIAS.
    std::map<QString, std::vector<QVariant>> catalogo;
    // Both codes must be in the catalogue, even if the differences turn out to need only one of
    // them.
    for (const QString &codigo : {par.codAbono, par.codDesconto}) {
        const db::QueryResult c = con.execute(S("SELECT ADC, EXTRA, FGTS, INSS, IR, RSR, SINDICAL, DECIMO, FERIAS FROM TABREMDESC "
                                                "WHERE CODIGO = ? AND EMPRESA = ?"),
                                              {codigo, empresa});
        if (c.rows.empty())
            throw RecusaLancamento(S("Dif Abono: o código %1 não está na tabela de proventos e descontos da empresa %2; nada foi "
                                     "gravado.")
                                       .arg(codigo)
                                       .arg(empresa));
        catalogo[codigo] = std::vector<QVariant>(c.rows[0].begin(), c.rows[0].end());
    }
    // The value is positive in either case; the code tells whether it is paid or deducted.
    struct Diferenca {
        int matFun;
        QString codigo;
        Currency valor;
    };
    std::vector<Diferenca> difs;
    // Several allowance items in the same month are added together. The inner join leaves out
    // employees who had no such item, so somebody who was paid nothing isn't given the full 12%.
    const db::QueryResult abonos = con.execute(
        S("SELECT G.MATFUN, G.SALMES, SUM(R.VALOR) FROM FOLGERAL G "
          "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
          "JOIN RDEGERAL R ON R.MATFUN = G.MATFUN AND R.EMPRESA = G.EMPRESA AND R.MESANO = G.MESANO AND R.CODRDE = ? "
          "WHERE G.EMPRESA = ? AND G.MESANO = ? AND G.CODSET BETWEEN ? AND ? GROUP BY G.MATFUN, G.SALMES ORDER BY G.MATFUN"),
        {par.codAbono, empresa, par.mesAno, par.setorDe, par.setorAte});
    for (const db::Row &r : abonos.rows) {
        // Due: 12% of the month's salary; the difference in cents as every pay item.
        const Currency devido = moeda(r[1]).mulDiv(12, 100);
        // With a salary of 2000.00 the amount due is 240.00. If 200.00 was paid, 40.00 goes under
        // codAbono; if 250.00 was paid, 10.00 goes under codDesconto. Differences that round to
        // zero are dropped.
        const Currency dif = (devido - moeda(r[2])).rounded(2, Rounding::HalfAwayZero);
        if (dif.isZero())
            continue;
        difs.push_back({r[0].toInt(), dif > Currency() ? par.codAbono : par.codDesconto, dif > Currency() ? dif : -dif});
    }
    ResultadoLancamento res;
    if (difs.empty()) {
        res.nadaAFazer = S("Dif Abono: na empresa %1 nenhum abono de %2 difere de 12% do salário: nada a fazer.")
                             .arg(empresa)
                             .arg(par.mesAno);
        return res;
    }
    // The obstacles are collected for all employees before any refusal, so that a message can name
    // everyone it concerns.
    QStringList semMes, conferido, jaLancado;
    for (const Diferenca &d : difs) {
        const db::QueryResult cab =
            con.execute(S("SELECT STATUS FROM FOLMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"), {d.matFun, empresa, mesProc});
        if (cab.rows.empty())
            semMes << QString::number(d.matFun);
        else if (cab.rows[0][0].toInt() == 9)
            conferido << QString::number(d.matFun);
        // Looks for the code with TIPORDE 0 and TIPO 1, the same values the INSERT below writes.
        // Only its presence counts: an item with another value is still taken as already entered.
        if (conta(con, S("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND CODRDE = ? AND TIPORDE = 0 "
                         "AND TIPO = 1"),
                  {d.matFun, empresa, mesProc, d.codigo}) > 0)
            jaLancado << QString::number(d.matFun);
    }
    // Run again: every difference is already in the month.
    if (jaLancado.size() == qsizetype(difs.size())) {
        // Answered ahead of the refusals, so repeating the run after the month reached status 9
        // gives "nothing to do" and not an error. When only some employees have the entry, the run
        // is refused further down.
        res.nadaAFazer = S("Dif Abono: a diferença do abono de %1 já está em RDEMES do mês %2 da empresa %3 (%4): nada a fazer.")
                             .arg(par.mesAno, mesProc)
                             .arg(empresa)
                             .arg(difs.size() == 1 ? S("1 funcionário") : S("%1 funcionários").arg(difs.size()));
        return res;
    }
    if (!semMes.isEmpty())
        throw RecusaLancamento(S("Dif Abono: funcionários sem a folha do mês %1: %2; nada foi gravado.").arg(mesProc, semMes.join(S(", "))));
    if (!conferido.isEmpty())
        throw RecusaLancamento(
            S("Dif Abono: o mês %1 está conferido (status 9) para os funcionários %2; nada foi gravado.").arg(mesProc, conferido.join(S(", "))));
    if (!jaLancado.isEmpty())
        throw RecusaLancamento(S("Dif Abono: a diferença já foi lançada no mês %1 para os funcionários %2; nada foi gravado.")
                                   .arg(mesProc, jaLancado.join(S(", "))));
    pergunta(p, S("Dif Abono: na empresa %1 serão incluídas em RDEMES do mês %2 %3 (abono de %4). Confirma?")
                    .arg(empresa)
                    .arg(mesProc, linhas(long(difs.size())), par.mesAno));
    // Seven fixed columns and nine incidences; the question marks are made from the size of this
    // list, so the two can't differ in number.
    QStringList colunas{S("MATFUN"), S("EMPRESA"), S("MESANO"), S("CODRDE"), S("TIPORDE"), S("TIPO"), S("VALOR")};
    for (const char *c : incidencias)
        colunas << S(c);
    const QString sql = S("INSERT INTO RDEMES (%1) VALUES (%2)")
                            .arg(colunas.join(S(", ")), QStringList(colunas.size(), S("?")).join(S(", ")));
    db::PreparedStatement ins(con, sql);
    for (const Diferenca &d : difs) {
        // The order follows the first seven columns, with 0 for TIPORDE and 1 for TIPO; the
        // incidences of the code are added after them.
        std::vector<QVariant> v{d.matFun, empresa, mesProc, d.codigo, 0, 1, QVariant::fromValue(d.valor)};
        const std::vector<QVariant> &inc = catalogo.at(d.codigo);
        v.insert(v.end(), inc.begin(), inc.end());
        res.incluidas[S("RDEMES")] += ins.execute(v);
    }
    tr.commit();
    return res;
}

} // namespace zuzaz
