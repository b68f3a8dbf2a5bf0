/*
 * Repairs derived or copied columns of payroll tables, one chosen correction for one company per
 * call. CorrigeColuna takes caption and required inputs from the CorrecoesColunas list, validates
 * the inputs, and opens a transaction. For nearly all corrections passos then supplies UPDATE
 * steps as SQL text with parameters; the rows of each step are counted, the user confirms, and the
 * steps run in list order before a single commit. Provisions are the exception: corrigeProvisoes
 * computes them row by row in C++ under the same confirmation. The WHERE texts pick rows that
 * would change, so the counts shown match the work and a repeated run normally finds nothing.
 */
#include "CorrecoesColunas.h"

#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"

#include "platform/currency/Currency.h"

#include <QDate>
#include <QStringList>

#include <limits>
#include <optional>

namespace zuzaz {

namespace {

// Literals carry accents and go into both SQL and messages, so they are decoded as UTF-8
// explicitly.
QString S(const char *t) { return QString::fromUtf8(t); }

// One UPDATE of a fix: the table (alias X), what it sets, which rows (those that would
// change) and the parameters of each part.
struct Passo {
    QString tabela;
    // The set and where texts refer to the updated table as X, because the statements are built as
    // "UPDATE table X SET ... WHERE ...". Correlated subqueries depend on that alias.
    QString set;
    QString where;
    // One value per question mark, in the order the marks appear in the text. A fragment used
    // twice in a text needs its value twice here.
    std::vector<QVariant> pSet, pWhere;
};

// Tail of a scalar subquery: the caller writes "(SELECT F.column " before it and ")" after it. It
// fits tables that have MATFUN and EMPRESA, and relies on code plus company naming one employee,
// since Firebird raises an error when a scalar subquery returns two rows.
const QString FuncionarioDoMes = S("FROM FUNCIONARIOS F WHERE F.CODIGO = X.MATFUN AND F.EMP = X.EMPRESA");
// Needs the FUNCIONARIOS alias F. A null CODAFT satisfies neither test, so such an employee is
// left out.
const QString Ativo = S("(F.CODAFT = 0 OR F.CODAFT > 100)");
// True for exactly one receipt; none and several both fail. The two placeholders take the outer
// columns for employee and company, which differ between RECFER and FUNCIONARIOS.
const QString UmRecibo = S("(SELECT COUNT(*) FROM RECFER R WHERE R.MATFUN = %1 AND R.EMPRESA = %2) = 1");

// The first day of the month of X.MESANO; months 13 and 14 (the 13th salary) fall in December.
const QString InicioMes = S("CAST(SUBSTRING(X.MESANO FROM 3 FOR 4) || '-' || IIF(SUBSTRING(X.MESANO FROM 1 FOR 2) > '12', '12', "
                            "SUBSTRING(X.MESANO FROM 1 FOR 2)) || '-01' AS DATE)");
// Adding a month and stepping back a day gives the right month length: 022024 starts at 2024-02-01
// and ends at 2024-02-29, and 132023 becomes 2023-12-01 to 2023-12-31. It is built from InicioMes,
// so it must stay declared after it.
const QString FimMes = S("DATEADD(-1 DAY TO DATEADD(1 MONTH TO %1))").arg(InicioMes);
const QString MesValido = S("SUBSTRING(X.MESANO FROM 1 FOR 2) BETWEEN '01' AND '14'");

// The employee's latest termination in the company (X.%1 the employee code, X.%2 the company).
QString rescisao(const char *coluna, const char *cod, const char *emp)
{
    // Separate calls for different columns describe the same termination because they share this
    // filter and order; change one without the other and a date could come from another row.
    // VIARES breaks ties on SAIDA, and a termination without SAIDA is taken last. The result is
    // null when the employee has no termination with a CODAFT.
    return S("(SELECT FIRST 1 R.%1 FROM RESCISOES R WHERE R.CODIGO = X.%2 AND R.EMPRESA = X.%3 AND R.CODAFT IS NOT NULL "
             "ORDER BY R.SAIDA DESC NULLS LAST, R.VIARES DESC)")
        .arg(S(coluna), S(cod), S(emp));
}

// Translates a correction into its UPDATE steps without touching the database. The comparisons use
// IS DISTINCT FROM because a plain <> yields unknown against null and would skip columns still
// empty. Whatever a SET writes has to be tested in the matching WHERE, otherwise rows needing the
// change are missed or the same rows come back on the next run.
QList<Passo> passos(CorrecaoColuna c, int empresa, const ConstantesCorrecao &k)
{
    const QString &mesAno = k.mesAno;
    const int tab = k.tabSalarios;
    switch (c) {
    case CorrecaoColuna::SalarioFamilia: {
        // COUNT gives 0 rather than null when there are no matching dependants, so employees
        // without any get zeros in both columns.
        const QString ir = S("(SELECT COUNT(*) FROM DEPENDENTES D WHERE D.MATFUN = X.CODIGO AND D.EMP = X.EMP AND D.DEPIR = 0)");
        const QString sf = S("(SELECT COUNT(*) FROM DEPENDENTES D WHERE D.MATFUN = X.CODIGO AND D.EMP = X.EMP AND D.DEPSF = 0)");
        return {{S("FUNCIONARIOS"), S("DEPIR = %1, DEPSF = %2").arg(ir, sf),
                 S("X.EMP = ? AND (X.DEPIR IS DISTINCT FROM %1 OR X.DEPSF IS DISTINCT FROM %2)").arg(ir, sf), {}, {empresa}}};
    }
    case CorrecaoColuna::Cbo: {
        // This fragment holds a question mark for the salary table, so it consumes one parameter
        // wherever it is inserted: once in the SET and once at the end of the WHERE.
        const QString cbo = S("(SELECT FIRST 1 C.CBOSEFIP FROM CARGOSSALARIOS C WHERE C.CODIGO = X.FUNCAO AND C.EMPRESA = X.EMP "
                              "AND C.TABELA = ?)");
        // The EXISTS keeps employees whose FUNCAO has no row in the chosen salary table from
        // having their CBOSEFIP replaced by null. The WHERE parameters are the company, the table
        // for EXISTS and the table for the comparison.
        return {{S("FUNCIONARIOS"), S("CBOSEFIP = ") + cbo,
                 S("X.EMP = ? AND EXISTS (SELECT 1 FROM CARGOSSALARIOS C WHERE C.CODIGO = X.FUNCAO AND C.EMPRESA = X.EMP "
                   "AND C.TABELA = ?) AND X.CBOSEFIP IS DISTINCT FROM ") + cbo,
                 {tab}, {empresa, tab, tab}}};
    }
    case CorrecaoColuna::FuncaoVazia: {
        const QString f = S("(SELECT F.FUNCAO ") + FuncionarioDoMes + S(")");
        // Fills gaps only: a FUNCAO already present in the history stays, even if it differs from
        // the register. The register's value must be non-blank, or the row would still be blank
        // afterwards and be counted again.
        return {{S("FOLGERAL"), S("FUNCAO = ") + f,
                 S("X.EMPRESA = ? AND (X.FUNCAO IS NULL OR TRIM(X.FUNCAO) = '') AND TRIM(COALESCE(%1, '')) <> ''").arg(f),
                 {}, {empresa}}};
    }
    case CorrecaoColuna::FuncaoHistorico:
    case CorrecaoColuna::ContratoHistorico: {
        // Both corrections share one shape and differ in the column copied. Unlike FuncaoVazia,
        // they overwrite a filled history value; a null in the register leaves the history as it
        // is.
        const QString col = c == CorrecaoColuna::FuncaoHistorico ? S("FUNCAO") : S("CODCON");
        const QString v = S("(SELECT F.%1 ").arg(col) + FuncionarioDoMes + S(")");
        return {{S("FOLGERAL"), S("%1 = %2").arg(col, v),
                 S("X.EMPRESA = ? AND %1 IS NOT NULL AND X.%2 IS DISTINCT FROM %1").arg(v, col), {}, {empresa}}};
    }
    case CorrecaoColuna::SetorItensMes: {
        const QString s = S("(SELECT M.CODSET FROM FOLMES M WHERE M.MATFUN = X.MATFUN AND M.EMPRESA = X.EMPRESA AND M.MESANO = X.MESANO)");
        // EXISTS tests for the month's header rather than for a non-null sector. An item whose
        // header has a null CODSET therefore receives null, while an item without a header is left
        // alone.
        return {{S("RDEMES"), S("CODSET = ") + s,
                 S("X.EMPRESA = ? AND X.MESANO = ? AND EXISTS (SELECT 1 FROM FOLMES M WHERE M.MATFUN = X.MATFUN "
                   "AND M.EMPRESA = X.EMPRESA AND M.MESANO = X.MESANO) AND X.CODSET IS DISTINCT FROM ") + s,
                 {}, {empresa, mesAno}}};
    }
    case CorrecaoColuna::SincronizaHistorico: {
        // The month goes into the date unmapped, unlike in InicioMes, because the WHERE of this
        // step admits months 01 to 12 alone. Widening that filter would produce month 13 in the
        // CAST.
        const QString ini = S("CAST(SUBSTRING(X.MESANO FROM 3 FOR 4) || '-' || SUBSTRING(X.MESANO FROM 1 FOR 2) || '-01' AS DATE)");
        const QString fim = S("DATEADD(-1 DAY TO DATEADD(1 MONTH TO %1))").arg(ini);
        // Falling back to X.NOME keeps the stored name when the employee is no longer in the
        // register, and makes the comparison in the WHERE equal for that row.
        const QString nome = S("COALESCE((SELECT F.NOME ") + FuncionarioDoMes + S("), X.NOME)");
        const QString setor = S("(SELECT F.SETOR ") + FuncionarioDoMes + S(")");
        // The sector is filled in only where it is blank; a sector recorded in the history is kept
        // even if the employee has since moved.
        const QString vazio = S("(X.CODSET IS NULL OR TRIM(X.CODSET) = '')");
        return {{S("FOLGERAL"),
                 S("NOME = %1, CODSET = IIF(%2, %3, X.CODSET), DATINI = %4, DATFIM = %5").arg(nome, vazio, setor, ini, fim),
                 S("X.EMPRESA = ? AND SUBSTRING(X.MESANO FROM 1 FOR 2) BETWEEN '01' AND '12' AND (X.NOME IS DISTINCT FROM %1 "
                   "OR (%2 AND %3 IS NOT NULL) OR X.DATINI IS DISTINCT FROM %4 OR X.DATFIM IS DISTINCT FROM %5)")
                     .arg(nome, vazio, setor, ini, fim),
                 {}, {empresa}}};
    }
    case CorrecaoColuna::VencimentoFerias: {
        // The acquisition period is the admission plus 365 days, and the due date 365 more,
        // counted in days as the receipts have always been.
        const QString adm = S("(SELECT F.ADMISSAO FROM FUNCIONARIOS F WHERE F.CODIGO = X.MATFUN AND F.EMP = X.EMPRESA AND %1)").arg(Ativo);
        // Both steps demand a single receipt, so receipts and register change for the same kind of
        // employee. The second step repeats the Ativo condition with alias X, as the employee row
        // is itself the one being updated; keep the two in agreement.
        return {{S("RECFER"), S("INIAQU = %1, FIMAQU = DATEADD(365 DAY TO %1)").arg(adm),
                 S("X.EMPRESA = ? AND %1 IS NOT NULL AND %2 AND (X.INIAQU IS DISTINCT FROM %1 OR X.FIMAQU IS DISTINCT FROM "
                   "DATEADD(365 DAY TO %1))")
                     .arg(adm, UmRecibo.arg(S("X.MATFUN"), S("X.EMPRESA"))),
                 {}, {empresa}},
                {S("FUNCIONARIOS"), S("VENCFER = DATEADD(730 DAY TO X.ADMISSAO)"),
                 S("X.EMP = ? AND (X.CODAFT = 0 OR X.CODAFT > 100) AND X.ADMISSAO IS NOT NULL AND %1 AND "
                   "X.VENCFER IS DISTINCT FROM DATEADD(730 DAY TO X.ADMISSAO)")
                     .arg(UmRecibo.arg(S("X.CODIGO"), S("X.EMP"))),
                 {}, {empresa}}};
    }
    case CorrecaoColuna::PeriodoHistorico: {
        // The inner table must be aliased R. The text serves the header FOLGERAL as well as the
        // items RDEGERAL, since both carry employee, company and month.
        const QString doCabecalho = S("R.MATFUN = X.MATFUN AND R.EMPRESA = X.EMPRESA AND R.MESANO = X.MESANO");
        // The salary of the month is the last of the salary items in code order.
        const QString sal = S("COALESCE((SELECT FIRST 1 R.VALOR FROM RDEGERAL R WHERE %1 AND R.CODRDE IN ('101', '108', '129') "
                              "ORDER BY R.CODRDE DESC, R.TIPORDE DESC), 0)").arg(doCabecalho);
        // The gross as the database keeps it: complementary items (TIPORDE 9) apart.
        const QString bruto = S("COALESCE((SELECT SUM(IIF(R.TIPORDE <> 9, R.VALREM, 0)) FROM RDEGERAL R WHERE %1), 0)").arg(doCabecalho);
        // Items get dates only when their month has a header in FOLGERAL. The header step has no
        // such need; without items its salary and gross become 0 through COALESCE. Both steps are
        // held to one employee.
        return {{S("RDEGERAL"), S("DATINI = %1, DATFIM = %2").arg(InicioMes, FimMes),
                 S("X.MATFUN = ? AND X.EMPRESA = ? AND %1 AND EXISTS (SELECT 1 FROM FOLGERAL R WHERE %2) AND "
                   "(X.DATINI IS DISTINCT FROM %3 OR X.DATFIM IS DISTINCT FROM %4)")
                     .arg(MesValido, doCabecalho, InicioMes, FimMes),
                 {}, {k.funcionario, empresa}},
                {S("FOLGERAL"), S("DATINI = %1, DATFIM = %2, SALMES = %3, BRUTO = %4").arg(InicioMes, FimMes, sal, bruto),
                 S("X.MATFUN = ? AND X.EMPRESA = ? AND %1 AND (X.DATINI IS DISTINCT FROM %2 OR X.DATFIM IS DISTINCT FROM %3 "
                   "OR X.SALMES IS DISTINCT FROM %4 OR X.BRUTO IS DISTINCT FROM %5)")
                     .arg(MesValido, InicioMes, FimMes, sal, bruto),
                 {}, {k.funcionario, empresa}}};
    }
    // For company 2, a dependant of employee 50 recorded under company 9 moves to 2 if employee 50
    // exists in 2 alone; if company 3 also has a 50, the row stays. A dependant already in company
    // 2 fails the second test, so nothing is rewritten.
    case CorrecaoColuna::DependentesEmpresa:
        // Only dependants whose company holds no employee of their code, and only when no other
        // company has an employee of that code (the dependant could be his).
        return {{S("DEPENDENTES"), S("EMP = ?"),
                 S("EXISTS (SELECT 1 FROM FUNCIONARIOS F WHERE F.CODIGO = X.MATFUN AND F.EMP = ?) "
                   "AND NOT EXISTS (SELECT 1 FROM FUNCIONARIOS F WHERE F.CODIGO = X.MATFUN AND F.EMP = X.EMP) "
                   "AND NOT EXISTS (SELECT 1 FROM FUNCIONARIOS F WHERE F.CODIGO = X.MATFUN AND F.EMP <> ?)"),
                 {empresa}, {empresa, empresa}}};
    case CorrecaoColuna::FuncaoDecimo: {
        const QString f = S("(SELECT F.FUNCAO ") + FuncionarioDoMes + S(")");
        // The year is appended to the pseudo-months of the 13th salary: 2023 selects 132023 and
        // 142023, leaving the ordinary months alone.
        return {{S("FOLGERAL"), S("FUNCAO = ") + f,
                 S("X.EMPRESA = ? AND X.MESANO IN (?, ?) AND %1 IS NOT NULL AND X.FUNCAO IS DISTINCT FROM %1").arg(f),
                 {}, {empresa, S("13%1").arg(k.ano), S("14%1").arg(k.ano)}}};
    }
    case CorrecaoColuna::ContaContabil: {
        const QString conta = S("(SELECT TRIM(T.CTACONTABIL) FROM TABREMDESC T WHERE T.CODIGO = X.CODRDE AND T.EMPRESA = X.EMPRESA)");
        // One condition serves both tables, as each has EMPRESA, CODRDE and CTA_CONTABIL. A
        // missing or blank account has length 0 and is excluded, so it does not erase an existing
        // one; accounts over 20 characters are excluded too and reported by CorrigeColuna.
        const QString where = S("X.EMPRESA = ? AND CHAR_LENGTH(COALESCE(%1, '')) BETWEEN 1 AND 20 AND X.CTA_CONTABIL IS DISTINCT FROM %1")
                                  .arg(conta);
        return {{S("RDERES"), S("CTA_CONTABIL = ") + conta, where, {}, {empresa}},
                {S("RDEGERAL"), S("CTA_CONTABIL = ") + conta, where, {}, {empresa}}};
    }
    case CorrecaoColuna::ItensRescisao: {
        const QString mes = S("(SELECT R.MESANO FROM RESCISOES R WHERE R.CODIGO = X.CODIGO AND R.EMPRESA = X.EMPRESA "
                              "AND R.VIARES = X.VIARES)");
        // The codes are compared as text: '500' sends VALOR to VALREM, '501' sends it to VALDES,
        // and the other column keeps its content. The WHERE splits at the same point, so both must
        // change together. Items with no matching termination, or one without a month, are
        // skipped.
        return {{S("RDERES"),
                 S("MESANO = %1, VALREM = IIF(X.CODRDE < '501', X.VALOR, X.VALREM), VALDES = IIF(X.CODRDE > '500', X.VALOR, X.VALDES)")
                     .arg(mes),
                 S("X.EMPRESA = ? AND %1 IS NOT NULL AND (X.MESANO IS DISTINCT FROM %1 OR (X.CODRDE < '501' AND X.VALREM IS "
                   "DISTINCT FROM X.VALOR) OR (X.CODRDE > '500' AND X.VALDES IS DISTINCT FROM X.VALOR))")
                     .arg(mes),
                 {}, {empresa}}};
    }
    case CorrecaoColuna::RescisaoFuncionario: {
        const QString aft = rescisao("CODAFT", "CODIGO", "EMP"), saida = rescisao("SAIDA", "CODIGO", "EMP");
        // rescisao ignores terminations without CODAFT, so a null here means there is none and the
        // employee is left alone. SAIDA is not tested: a termination lacking it sets DESLIG to
        // null.
        return {{S("FUNCIONARIOS"), S("CODAFT = %1, DESLIG = %2").arg(aft, saida),
                 S("X.EMP = ? AND %1 IS NOT NULL AND (X.CODAFT IS DISTINCT FROM %1 OR X.DESLIG IS DISTINCT FROM %2)").arg(aft, saida),
                 {}, {empresa}}};
    }
    case CorrecaoColuna::MediaPara: {
        const QString saida = rescisao("SAIDA", "MATFUN", "EMPRESA"), adm = rescisao("ADMISSAO", "MATFUN", "EMPRESA");
        // Asking for CODIGO separates "no termination" from "termination with an empty date".
        // Testing the dates instead would skip employees whose latest termination lacks one.
        const QString existe = rescisao("CODIGO", "MATFUN", "EMPRESA");
        return {{S("MEDIAS"), S("DATAFIM = %1, DATAINI = %2, MEDIA_PARA = '0'").arg(saida, adm),
                 S("X.EMPRESA = ? AND %1 IS NOT NULL AND (X.DATAFIM IS DISTINCT FROM %2 OR X.DATAINI IS DISTINCT FROM %3 "
                   "OR X.MEDIA_PARA IS DISTINCT FROM '0')")
                     .arg(existe, saida, adm),
                 {}, {empresa}}};
    }
    case CorrecaoColuna::QtdExtrasFerias: {
        // A twelfth of the overtime hours of the acquisition period's months, in whole hours.
        const QString hist = S("FROM RDEGERAL G JOIN RECFER R ON R.MATFUN = X.MATFUN AND R.EMPRESA = X.EMPRESA AND R.INIG01 = X.INIG01 "
                               "WHERE G.MATFUN = X.MATFUN AND G.EMPRESA = X.EMPRESA AND G.CODRDE = X.CODRDE "
                               "AND G.DATINI BETWEEN R.INIAQU AND R.FIMAQU AND SUBSTRING(G.MESANO FROM 1 FOR 2) < '13'");
        // 100 hours over the period give 100 / 12 = 8.33, stored as 8. SUM over no rows is null,
        // so the EXISTS on the same rows protects receipts without any overtime history from
        // losing their QUANT.
        const QString q = S("(SELECT ROUND(SUM(G.QUANT) / 12, 0) %1)").arg(hist);
        return {{S("RDEFER"), S("QUANT = ") + q,
                 S("X.EMPRESA = ? AND X.CODRDE IN ('110', '125') AND EXISTS (SELECT 1 %1) AND X.QUANT IS DISTINCT FROM %2").arg(hist, q),
                 {}, {empresa}}};
    }
    case CorrecaoColuna::SalarioBaseFerias: {
        const QString sal = S("(SELECT F.SALARIO ") + FuncionarioDoMes + S(")");
        // MESPER1 limits the change to receipts of the requested month; receipts of other months
        // keep the salary they were issued with.
        return {{S("RECFER"), S("SALMES = ") + sal,
                 S("X.EMPRESA = ? AND X.MESPER1 = ? AND %1 IS NOT NULL AND X.SALMES IS DISTINCT FROM %1").arg(sal), {}, {empresa, mesAno}}};
    }
    case CorrecaoColuna::InicioAquisitivo: {
        // The employee's first receipt only, and only while its acquisition still starts in the
        // year: a second run finds nothing.
        const QString adm = S("(SELECT F.ADMISSAO ") + FuncionarioDoMes + S(")");
        // With year 2024, a first receipt starting in 2024 for someone admitted in 2023 is moved
        // to the 2023 admission date. INIAQU is then in 2023 and fails the year test, which is why
        // no IS DISTINCT FROM is needed here.
        return {{S("RECFER"), S("INIAQU = %1, FIMAQU = DATEADD(365 DAY TO %1)").arg(adm),
                 S("X.EMPRESA = ? AND EXTRACT(YEAR FROM X.INIAQU) = ? AND EXTRACT(YEAR FROM %1) = ? "
                   "AND X.INIG01 = (SELECT MIN(R.INIG01) FROM RECFER R WHERE R.MATFUN = X.MATFUN AND R.EMPRESA = X.EMPRESA)")
                     .arg(adm),
                 {}, {empresa, k.ano, k.ano - 1}}};
    }
    case CorrecaoColuna::BrutoDezembro: {
        // Summed as the database keeps the header's totals: complementary items (TIPORDE 9) apart.
        const QString soma = S("COALESCE((SELECT SUM(IIF(R.TIPORDE <> 9, R.%1, 0)) FROM RDEGERAL R WHERE R.MATFUN = X.MATFUN "
                               "AND R.EMPRESA = X.EMPRESA AND R.MESANO = X.MESANO), 0)");
        // The template already writes "R." before its placeholder, so the net passes "VALREM -
        // R.VALDES" to become "R.VALREM - R.VALDES". A month without items gives 0 in all three
        // totals.
        const QString rem = soma.arg(S("VALREM")), des = soma.arg(S("VALDES")), liq = soma.arg(S("VALREM - R.VALDES"));
        return {{S("FOLGERAL"), S("BRUTO = %1, DESCTO = %2, LIQUIDO = %3").arg(rem, des, liq),
                 S("X.MATFUN = ? AND X.EMPRESA = ? AND X.MESANO = ? AND (X.BRUTO IS DISTINCT FROM %1 OR X.DESCTO IS DISTINCT FROM %2 "
                   "OR X.LIQUIDO IS DISTINCT FROM %3)")
                     .arg(rem, des, liq),
                 {}, {k.funcionario, empresa, S("12%1").arg(k.ano)}}};
    }
    case CorrecaoColuna::Emprestimos: {
        // An item whose value is a loan's instalment belongs to that loan (the newest, should two match).
        const QString emp = S("(SELECT FIRST 1 E.CODIGO FROM EMPRESTIMOS E WHERE E.MATFUN = X.MATFUN AND E.EMPRESA = X.EMPRESA "
                              "AND E.CODRDE = X.CODRDE AND E.VALOR_PAR = X.VALOR AND E.STATUS IS DISTINCT FROM 'Q' ORDER BY E.CODIGO DESC)");
        // Instalments paid are counted as history items of the loan's code whose value equals the
        // instalment; items of another value do not count.
        const QString n = S("(SELECT COUNT(*) FROM RDEGERAL G WHERE G.MATFUN = X.MATFUN AND G.EMPRESA = X.EMPRESA "
                            "AND G.CODRDE = X.CODRDE AND G.VALOR = X.VALOR_PAR)");
        // The order matters: the first step looks for loans whose STATUS is not 'Q', and the
        // second may set it. Reversed, a loan settled in this run would no longer be found for its
        // items. With TOTAL_PAR 10 and ten matching items the loan gets TOTAL_APAG 10 and 'Q'; the
        // last OR also catches a loan whose count is already right but whose status is not.
        return {{S("RDEGERAL"), S("ORIGEM = ") + emp,
                 S("X.EMPRESA = ? AND %1 IS NOT NULL AND X.ORIGEM IS DISTINCT FROM %1").arg(emp), {}, {empresa}},
                {S("EMPRESTIMOS"), S("TOTAL_APAG = %1, STATUS = IIF(%1 = X.TOTAL_PAR, 'Q', X.STATUS)").arg(n),
                 S("X.EMPRESA = ? AND X.STATUS IS DISTINCT FROM 'Q' AND (X.TOTAL_APAG IS DISTINCT FROM %1 OR %1 = X.TOTAL_PAR)").arg(n),
                 {}, {empresa}}};
    }
    case CorrecaoColuna::NomesAnonimos: {
        // The CAST gives the parameter a type, which Firebird cannot infer inside a concatenation.
        // The prefix has 17 characters and must stay within 20; code 42 becomes "Funcionário Nr -
        // 000042".
        const QString nome = S("CAST(? AS VARCHAR(20)) || LPAD(CAST(X.CODIGO AS VARCHAR(10)), 6, '0')");
        const QString prefixo = S("Funcionário Nr - ");
        return {{S("FUNCIONARIOS"), S("NOME = ") + nome,
                 S("X.EMP = ? AND X.CODAFT = 0 AND X.NOME IS DISTINCT FROM ") + nome, {prefixo}, {empresa, prefixo}}};
    }
    case CorrecaoColuna::SindicatoHistorico:
        // One occurrence of the item in any month of the year is enough, pseudo-months included.
        // The year is passed as text because it is compared with a substring of MESANO.
        return {{S("FUNCIONARIOS"), S("CNPJSIND = ?"),
                 S("X.EMP = ? AND EXISTS (SELECT 1 FROM RDEGERAL R WHERE R.MATFUN = X.CODIGO AND R.EMPRESA = X.EMP AND R.CODRDE = ? "
                   "AND SUBSTRING(R.MESANO FROM 3 FOR 4) = ?) AND X.CNPJSIND IS DISTINCT FROM ?"),
                 {k.cnpj}, {empresa, k.codigo, QString::number(k.ano), k.cnpj}}};
    case CorrecaoColuna::SindicatoFixos:
        // Here the employee number is an exclusive lower bound, not a single employee: 100 starts
        // at code 101.
        return {{S("FUNCIONARIOS"), S("CNPJSIND = ?"),
                 S("X.EMP = ? AND X.CODIGO > ? AND EXISTS (SELECT 1 FROM RDEFIXAS R WHERE R.MATFUN = X.CODIGO AND R.EMPRESA = X.EMP "
                   "AND R.CODRDE = ?) AND X.CNPJSIND IS DISTINCT FROM ?"),
                 {k.cnpj}, {empresa, k.funcionario, k.codigo, k.cnpj}}};
    // Has no SQL steps, since its values need checked rounding in C++. CorrigeColuna hands it to
    // corrigeProvisoes before passos is reached.
    case CorrecaoColuna::Provisoes:
        break;
    }
    return {};
}

} // namespace

// The flags decide which inputs CorrigeColuna demands and which it names in the confirmation. A
// correction added to the enum but not here would run with an empty caption and no input checks.
// The list is built on the first call and lives until the program ends, so the reference stays
// valid.
const QList<DescricaoCorrecao> &CorrecoesColunas()
{
    static const QList<DescricaoCorrecao> lista{
        {CorrecaoColuna::SalarioFamilia, "BitBtn1", "Atz. Sal. Familia"},
        {CorrecaoColuna::Cbo, "BitBtn4", "Atz CBO"},
        {CorrecaoColuna::FuncaoVazia, "BitBtn5", "Atz Contrato, Função e setor"},
        {CorrecaoColuna::FuncaoHistorico, "BitBtn43", "Por Setor em RDEMES"},
        {CorrecaoColuna::ContratoHistorico, "BitBtn25", "Por Tipo Cont Zuzaz"},
        {CorrecaoColuna::SetorItensMes, "BitBtn42", "Compara Folmes/Folgeral"},
        {CorrecaoColuna::SincronizaHistorico, "BitBtn8", "Sincronizar FolGeral/RdeGeral"},
        {CorrecaoColuna::VencimentoFerias, "BitBtn12", "Atz Vencto de Férias"},
        {CorrecaoColuna::PeriodoHistorico, "BitBtn3", "Atz Periodo Zuzaz", PedeFuncionario},
        {CorrecaoColuna::DependentesEmpresa, "BitBtn40", "Atz Dep SF Por Empresa"},
        {CorrecaoColuna::FuncaoDecimo, "BitBtn92", "Atz Setor em FOLMES", PedeAno},
        {CorrecaoColuna::ContaContabil, "BitBtn70", "Atz Código Contabil"},
        {CorrecaoColuna::ItensRescisao, "BitBtn6", "Atz Itens Rescisão"},
        {CorrecaoColuna::RescisaoFuncionario, "BitBtn50", "Ajust Rescisoes/Funcionarios"},
        {CorrecaoColuna::MediaPara, "BitBtn98", "Atz Média Para"},
        {CorrecaoColuna::QtdExtrasFerias, "BitBtn16", "Gravar Qtd Extras RDEFER"},
        {CorrecaoColuna::SalarioBaseFerias, "BitBtn99", "Atz Sal Base Ferias", PedeMes},
        {CorrecaoColuna::InicioAquisitivo, "BitBtn15", "Férias Ini Aqu", PedeAno},
        {CorrecaoColuna::Provisoes, "BitBtn113", "Atz Provisões"},
        {CorrecaoColuna::BrutoDezembro, "BitBtn13", "Bruto", PedeFuncionario | PedeAno},
        {CorrecaoColuna::Emprestimos, "BitBtn110", "Ajustar Emprest"},
        {CorrecaoColuna::NomesAnonimos, "BitBtn116", "Abrir Cad Func"},
        {CorrecaoColuna::SindicatoHistorico, "BitBtn107", "Por Sind Cadastro", PedeAno | PedeCodigo | PedeCnpj},
        {CorrecaoColuna::SindicatoFixos, "BitBtn108", "Tirar C Sindical", PedeCodigo | PedeCnpj},
    };
    return lista;
}

ResultadoCorrecao CorrigeColuna(db::Connection &con, CorrecaoColuna correcao, int empresa, const QString &mesAno,
                                int tabSalarios, const PerguntaPasse &pergunta)
{
    // Year, employee, item code and CNPJ keep their defaults, so this form suits corrections that
    // need at most the month and the salary table.
    ConstantesCorrecao k;
    k.mesAno = mesAno;
    k.tabSalarios = tabSalarios;
    return CorrigeColuna(con, correcao, empresa, k, pergunta);
}

namespace {

QString textoLinhas(long n) { return n == 1 ? S("1 linha") : S("%1 linhas").arg(n); }

// value * numerator / denominator at four decimals, rounded half to even; nullopt when the
// result leaves the NUMERIC(18,4) range.
std::optional<Currency> produto(__int128 num, __int128 den)
{
    // Moves the sign to the numerator so the range check and the rounding see a positive divisor.
    // The divisor must not be zero: callers pass constants or a value already tested.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // The check uses the truncated quotient, before rounding. Stopping short of the 64-bit maximum
    // leaves room for rounding to add one unit without overflowing.
    const __int128 limite = __int128(std::numeric_limits<std::int64_t>::max()) - 1;
    if ((num < 0 ? -num : num) / den >= limite)
        return std::nullopt;
    return Currency::fromRaw(divideRounded(num, den, Rounding::HalfEven));
}

// "Atz Provisões": each history header of the company gets its vacation provision
// (BASFGTS x PROV_FER / 100), its 13th provision (BASFGTS / 12) and its FGTS fine
// (BASFGTS x MULTA_FGTS / DIV_MULTAFGTS) from the company's rates.
ResultadoCorrecao corrigeProvisoes(db::Connection &con, int empresa, const QString &legenda, const PerguntaPasse &pergunta)
{
    // at(0) throws if the company does not exist; CorrigeColuna has already called ExigeEmpresa.
    // Null rates are read as zero below.
    const db::Row taxas = con.execute(S("SELECT PROV_FER, MULTA_FGTS, DIV_MULTAFGTS FROM EMPRESA WHERE CODIGO = ?"), {empresa}).rows.at(0);
    const Currency provFer = Currency::fromVariant(taxas[0]).value_or(Currency());
    const Currency multa = Currency::fromVariant(taxas[1]).value_or(Currency());
    const Currency divisor = Currency::fromVariant(taxas[2]).value_or(Currency());
    // A null divisor has become zero by now and is refused here as well, before it can reach the
    // division in produto.
    if (divisor.isZero())
        throw RecusaLancamento(S("%1: o divisor da multa do FGTS da empresa %2 é zero; nada foi gravado.").arg(legenda).arg(empresa));
    struct Linha {
        int matFun;
        QString mesAno;
        Currency fer, dec, multa;
    };
    // All new values are worked out before the first write. An overflow in the last row therefore
    // refuses the whole run with nothing changed, and the confirmation can state the exact count.
    std::vector<Linha> mudam;
    const db::QueryResult cab = con.execute(S("SELECT MATFUN, MESANO, BASFGTS, PROV_FER, PROV_DEC, MULTA_FGTS FROM FOLGERAL "
                                              "WHERE EMPRESA = ? ORDER BY MATFUN, MESANO"),
                                            {empresa});
    for (const db::Row &r : cab.rows) {
        const Currency base = Currency::fromVariant(r[2]).value_or(Currency());
        // Both factors are raw values with four decimals, so one scale is divided out along with
        // the percentage: 1200.00 at 11.11 is 12000000 x 111100 / 1000000 = 1333200, that is
        // 133.3200. Multiplying in 128 bits keeps the product from overflowing.
        const std::optional<Currency> fer = produto(__int128(base.raw()) * provFer.raw(), __int128(100) * Currency::Scale);
        const std::optional<Currency> dec = produto(base.raw(), 12);
        // The raw rate and raw divisor carry the same scale, which cancels, so no further division
        // is needed.
        const std::optional<Currency> mul = produto(__int128(base.raw()) * multa.raw(), divisor.raw());
        if (!fer || !dec || !mul)
            throw RecusaLancamento(S("%1: a provisão do funcionário %2 no mês %3 (base do FGTS %4) não cabe no campo; nada foi gravado.")
                                       .arg(legenda)
                                       .arg(r[0].toInt())
                                       .arg(r[1].toString().trimmed(), base.toBrazilian()));
        // A null column counts as different even from zero, so empty provisions are filled with 0
        // instead of staying null.
        auto igual = [](const QVariant &v, const Currency &c) {
            const std::optional<Currency> atual = Currency::fromVariant(v);
            return !v.isNull() && atual && *atual == c;
        };
        if (!igual(r[3], *fer) || !igual(r[4], *dec) || !igual(r[5], *mul))
            mudam.push_back({r[0].toInt(), r[1].toString(), *fer, *dec, *mul});
    }
    ResultadoCorrecao res;
    if (mudam.empty()) {
        res.linhas.nadaAFazer = S("Na empresa %1 nenhuma linha de FOLGERAL precisa mudar: nada a fazer.").arg(empresa);
        return res;
    }
    // An empty pergunta means run without asking. Declining throws, so the caller's commit is not
    // reached.
    if (pergunta && !pergunta(S("%1: na empresa %2 serão alteradas FOLGERAL %3. Confirma?").arg(legenda).arg(empresa).arg(textoLinhas(long(mudam.size())))))
        throw RecusaLancamento(TextoPasseCancelado());
    db::PreparedStatement upd(con, S("UPDATE FOLGERAL SET PROV_FER = ?, PROV_DEC = ?, MULTA_FGTS = ? WHERE MATFUN = ? AND EMPRESA = ? "
                                     "AND MESANO = ?"));
    for (const Linha &l : mudam)
        res.linhas.alteradas[S("FOLGERAL")] +=
            upd.execute({QVariant::fromValue(l.fer), QVariant::fromValue(l.dec), QVariant::fromValue(l.multa), l.matFun, empresa, l.mesAno});
    return res;
}

} // namespace

// Inputs are checked first, without the database; existence checks, counts, confirmation and
// updates then share one transaction. Refusals and a declined confirmation leave by exception,
// before any update has run.
ResultadoCorrecao CorrigeColuna(db::Connection &con, CorrecaoColuna correcao, int empresa, const ConstantesCorrecao &k,
                                const PerguntaPasse &pergunta)
{
    QString legenda;
    unsigned pede = PedeNada;
    for (const DescricaoCorrecao &d : CorrecoesColunas())
        if (d.correcao == correcao) {
            legenda = S(d.legenda);
            pede = d.pede;
        }
    // The range also guarantees four digits, which the month keys built from the year, such as
    // 122024, depend on.
    if ((pede & PedeAno) && (k.ano < 1900 || k.ano > 2100))
        throw RecusaLancamento(S("%1: informe o ano; nada foi gravado.").arg(legenda));
    // Prefixing day 01 lets QDate check month and year together: 022024 passes, while 132024 is
    // refused, so the 13th salary months cannot be requested this way.
    if ((pede & PedeMes) && !QDate::fromString(S("01") + k.mesAno, S("ddMMyyyy")).isValid())
        throw RecusaLancamento(S("%1: informe o mês como MMAAAA; nada foi gravado.").arg(legenda));
    if ((pede & PedeFuncionario) && k.funcionario <= 0)
        throw RecusaLancamento(S("%1: informe o funcionário; nada foi gravado.").arg(legenda));
    if ((pede & PedeCodigo) && k.codigo.trimmed().size() != 3)
        throw RecusaLancamento(S("%1: informe o código do item (3 dígitos); nada foi gravado.").arg(legenda));
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    if (pede & PedeFuncionario)
        ExigeFuncionario(con, empresa, k.funcionario);
    if ((pede & PedeCnpj) && con.execute(S("SELECT 1 FROM SINDICATOS WHERE CNPJ = ?"), {k.cnpj}).rows.empty())
        throw RecusaLancamento(S("%1: o sindicato de CNPJ %2 não está cadastrado; nada foi gravado.").arg(legenda, k.cnpj));
    if (correcao == CorrecaoColuna::Provisoes) {
        ResultadoCorrecao res = corrigeProvisoes(con, empresa, legenda, pergunta);
        tr.commit();
        return res;
    }
    ResultadoCorrecao res;
    // These are the employees the single-receipt condition in passos leaves out. The notice is set
    // before the counting, so it is returned even when there is nothing to change.
    if (correcao == CorrecaoColuna::VencimentoFerias) {
        QStringList varios;
        for (const db::Row &r : con.execute(S("SELECT R.MATFUN FROM RECFER R JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
                                              "WHERE R.EMPRESA = ? AND (F.CODAFT = 0 OR F.CODAFT > 100) GROUP BY R.MATFUN "
                                              "HAVING COUNT(*) > 1 ORDER BY R.MATFUN"),
                                            {empresa})
                                    .rows)
            varios << r[0].toString();
        if (!varios.isEmpty())
            res.aviso = S("Funcionários com mais de um recibo de férias, não alterados: %1").arg(varios.join(S(", ")));
    }
    // The limit of 20 mirrors the length test in passos; if one changes, the other must follow, or
    // accounts would be skipped without notice.
    if (correcao == CorrecaoColuna::ContaContabil) {
        QStringList longas;
        for (const db::Row &r : con.execute(S("SELECT CODIGO FROM TABREMDESC WHERE EMPRESA = ? AND CHAR_LENGTH(TRIM(CTACONTABIL)) > 20 "
                                              "ORDER BY CODIGO"),
                                            {empresa})
                                    .rows)
            longas << r[0].toString().trimmed();
        if (!longas.isEmpty())
            res.aviso = S("Códigos com conta contábil de mais de 20 caracteres, não copiada para os itens: %1").arg(longas.join(S(", ")));
    }
    const QList<Passo> ps = passos(correcao, empresa, k);
    QStringList partes;
    std::vector<long> contagens;
    // Every step is counted before any is run, with the same WHERE and parameters as its UPDATE. A
    // new step must therefore not depend on rows that an earlier step would make eligible.
    for (const Passo &p : ps) {
        const long n = long(con.execute(S("SELECT COUNT(*) FROM %1 X WHERE %2").arg(p.tabela, p.where), p.pWhere).rows.at(0)[0].toLongLong());
        contagens.push_back(n);
        if (n > 0)
            partes << S("%1 %2").arg(p.tabela, textoLinhas(n));
    }
    QString alvo = S("na empresa %1").arg(empresa);
    if (pede & PedeFuncionario)
        alvo += S(", funcionário %1").arg(k.funcionario);
    if (pede & PedeAno)
        alvo += S(", ano %1").arg(k.ano);
    if (pede & PedeMes)
        alvo += S(", mês %1").arg(k.mesAno);
    if (pede & PedeCodigo)
        alvo += S(", item %1").arg(k.codigo);
    if (pede & PedeCnpj)
        alvo += S(", sindicato %1").arg(k.cnpj);
    if (partes.isEmpty()) {
        // Steps may repeat a table, so names are collected once each for the message, such as "Na
        // empresa 1 nenhuma linha de RDERES, RDEGERAL precisa mudar: nada a fazer."
        QStringList tabelas;
        for (const Passo &p : ps)
            if (!tabelas.contains(p.tabela))
                tabelas << p.tabela;
        QString onde = alvo;
        onde[0] = onde[0].toUpper();
        res.linhas.nadaAFazer = S("%1 nenhuma linha de %2 precisa mudar: nada a fazer.").arg(onde, tabelas.join(S(", ")));
        return res;
    }
    if (pergunta && !pergunta(S("%1: %2 serão alteradas %3. Confirma?").arg(legenda, alvo, partes.join(S(", ")))))
        throw RecusaLancamento(TextoPasseCancelado());
    for (size_t i = 0; i < size_t(ps.size()); ++i) {
        if (contagens[i] == 0)
            continue;
        const Passo &p = ps[qsizetype(i)];
        // SET comes before WHERE in the statement, so its parameters must come first; swapping
        // them would bind the company to a column value.
        std::vector<QVariant> params = p.pSet;
        params.insert(params.end(), p.pWhere.begin(), p.pWhere.end());
        const db::QueryResult r = con.execute(S("UPDATE %1 X SET %2 WHERE %3").arg(p.tabela, p.set, p.where), params);
        if (r.rowsAffected > 0)
            res.linhas.alteradas[p.tabela] += long(r.rowsAffected);
    }
    // The single commit covers all steps: if the second of two fails, it is not reached and the
    // first is not made permanent on its own.
    tr.commit();
    return res;
}

} // namespace zuzaz
