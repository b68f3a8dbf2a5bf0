#include "CorrecoesColunas.h"

#include "platform/db/FbConnection.h"

#include <QStringList>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// One UPDATE of a fix: the table (alias X), what it sets, which rows (those that would
// change) and the parameters of each part.
struct Passo {
    QString tabela;
    QString set;
    QString where;
    std::vector<QVariant> pSet, pWhere;
};

const QString FuncionarioDoMes = S("FROM FUNCIONARIOS F WHERE F.CODIGO = X.MATFUN AND F.EMP = X.EMPRESA");
const QString Ativo = S("(F.CODAFT = 0 OR F.CODAFT > 100)");
const QString UmRecibo = S("(SELECT COUNT(*) FROM RECFER R WHERE R.MATFUN = %1 AND R.EMPRESA = %2) = 1");

QList<Passo> passos(CorrecaoColuna c, int empresa, const QString &mesAno, int tab)
{
    switch (c) {
    case CorrecaoColuna::SalarioFamilia: {
        const QString ir = S("(SELECT COUNT(*) FROM DEPENDENTES D WHERE D.MATFUN = X.CODIGO AND D.EMP = X.EMP AND D.DEPIR = 0)");
        const QString sf = S("(SELECT COUNT(*) FROM DEPENDENTES D WHERE D.MATFUN = X.CODIGO AND D.EMP = X.EMP AND D.DEPSF = 0)");
        return {{S("FUNCIONARIOS"), S("DEPIR = %1, DEPSF = %2").arg(ir, sf),
                 S("X.EMP = ? AND (X.DEPIR IS DISTINCT FROM %1 OR X.DEPSF IS DISTINCT FROM %2)").arg(ir, sf), {}, {empresa}}};
    }
    case CorrecaoColuna::Cbo: {
        const QString cbo = S("(SELECT FIRST 1 C.CBOSEFIP FROM CARGOSSALARIOS C WHERE C.CODIGO = X.FUNCAO AND C.EMPRESA = X.EMP "
                              "AND C.TABELA = ?)");
        return {{S("FUNCIONARIOS"), S("CBOSEFIP = ") + cbo,
                 S("X.EMP = ? AND EXISTS (SELECT 1 FROM CARGOSSALARIOS C WHERE C.CODIGO = X.FUNCAO AND C.EMPRESA = X.EMP "
                   "AND C.TABELA = ?) AND X.CBOSEFIP IS DISTINCT FROM ") + cbo,
                 {tab}, {empresa, tab, tab}}};
    }
    case CorrecaoColuna::FuncaoVazia: {
        const QString f = S("(SELECT F.FUNCAO ") + FuncionarioDoMes + S(")");
        return {{S("FOLGERAL"), S("FUNCAO = ") + f,
                 S("X.EMPRESA = ? AND (X.FUNCAO IS NULL OR TRIM(X.FUNCAO) = '') AND TRIM(COALESCE(%1, '')) <> ''").arg(f),
                 {}, {empresa}}};
    }
    case CorrecaoColuna::FuncaoHistorico:
    case CorrecaoColuna::ContratoHistorico: {
        const QString col = c == CorrecaoColuna::FuncaoHistorico ? S("FUNCAO") : S("CODCON");
        const QString v = S("(SELECT F.%1 ").arg(col) + FuncionarioDoMes + S(")");
        return {{S("FOLGERAL"), S("%1 = %2").arg(col, v),
                 S("X.EMPRESA = ? AND %1 IS NOT NULL AND X.%2 IS DISTINCT FROM %1").arg(v, col), {}, {empresa}}};
    }
    case CorrecaoColuna::SetorItensMes: {
        const QString s = S("(SELECT M.CODSET FROM FOLMES M WHERE M.MATFUN = X.MATFUN AND M.EMPRESA = X.EMPRESA AND M.MESANO = X.MESANO)");
        return {{S("RDEMES"), S("CODSET = ") + s,
                 S("X.EMPRESA = ? AND X.MESANO = ? AND EXISTS (SELECT 1 FROM FOLMES M WHERE M.MATFUN = X.MATFUN "
                   "AND M.EMPRESA = X.EMPRESA AND M.MESANO = X.MESANO) AND X.CODSET IS DISTINCT FROM ") + s,
                 {}, {empresa, mesAno}}};
    }
    case CorrecaoColuna::SincronizaHistorico: {
        const QString ini = S("CAST(SUBSTRING(X.MESANO FROM 3 FOR 4) || '-' || SUBSTRING(X.MESANO FROM 1 FOR 2) || '-01' AS DATE)");
        const QString fim = S("DATEADD(-1 DAY TO DATEADD(1 MONTH TO %1))").arg(ini);
        const QString nome = S("COALESCE((SELECT F.NOME ") + FuncionarioDoMes + S("), X.NOME)");
        const QString setor = S("(SELECT F.SETOR ") + FuncionarioDoMes + S(")");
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
    }
    return {};
}

} // namespace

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
    };
    return lista;
}

ResultadoCorrecao CorrigeColuna(db::Connection &con, CorrecaoColuna correcao, int empresa, const QString &mesAno,
                                int tabSalarios, const PerguntaPasse &pergunta)
{
    QString legenda;
    for (const DescricaoCorrecao &d : CorrecoesColunas())
        if (d.correcao == correcao)
            legenda = S(d.legenda);
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    ResultadoCorrecao res;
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
    const QList<Passo> ps = passos(correcao, empresa, mesAno, tabSalarios);
    QStringList partes;
    std::vector<long> contagens;
    for (const Passo &p : ps) {
        const long n = long(con.execute(S("SELECT COUNT(*) FROM %1 X WHERE %2").arg(p.tabela, p.where), p.pWhere).rows.at(0)[0].toLongLong());
        contagens.push_back(n);
        if (n > 0)
            partes << S("%1 %2").arg(p.tabela).arg(n == 1 ? S("1 linha") : S("%1 linhas").arg(n));
    }
    if (partes.isEmpty())
        return res;
    if (pergunta && !pergunta(S("%1: na empresa %2 serão alteradas %3. Confirma?").arg(legenda).arg(empresa).arg(partes.join(S(", ")))))
        throw RecusaLancamento(TextoPasseCancelado());
    for (size_t i = 0; i < size_t(ps.size()); ++i) {
        if (contagens[i] == 0)
            continue;
        const Passo &p = ps[qsizetype(i)];
        std::vector<QVariant> params = p.pSet;
        params.insert(params.end(), p.pWhere.begin(), p.pWhere.end());
        const db::QueryResult r = con.execute(S("UPDATE %1 X SET %2 WHERE %3").arg(p.tabela, p.set, p.where), params);
        if (r.rowsAffected > 0)
            res.linhas.alteradas[p.tabela] += long(r.rowsAffected);
    }
    tr.commit();
    return res;
}

} // namespace zuzaz
