/*
 * Lists employees with a written birthplace and no town code, and gives the code of a chosen town
 * to those who share one spelling of it. One SQL condition, SemCodigo, decides who lacks a code in
 * the list, in the count and in the update, so the three agree on who is meant. The routine looks
 * the town up, counts, asks, and then updates, all inside one transaction that is committed only
 * at the end.
 */
#include "NaturalidadeIbge.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

// No town code: never set, or left blank by an import.
const QString SemCodigo = S("(ES2200_25 IS NULL OR TRIM(ES2200_25) = '')");
} // namespace

// Only the SemCodigo condition is filled in here; :WEMP stays in the text as a named parameter for
// the caller to bind.
QString SqlFuncionariosSemCodigoNaturalidade()
{
    return S("SELECT CODIGO, NOME, NATURALIDADE FROM FUNCIONARIOS WHERE EMP = :WEMP AND %1 "
             "AND NATURALIDADE IS NOT NULL AND TRIM(NATURALIDADE) <> '' ORDER BY NATURALIDADE, NOME")
        .arg(SemCodigo);
}

ResultadoLancamento CodigoIbgeDaNaturalidade(db::Connection &con, int empresa, const QString &naturalidade,
                                             const QString &codigoCidade, const PerguntaPasse &pergunta)
{
    if (naturalidade.trimmed().isEmpty())
        throw RecusaLancamento(S("Escolha na lista da esquerda a naturalidade dos funcionários; nada foi gravado."));
    // Opened before the checks, so that the town, the count and the update belong to one
    // transaction; a refusal thrown further down leaves before the commit.
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    const db::QueryResult cidade =
        con.execute(S("SELECT CODIGO, CIDADE, UF FROM CIDADES_IBGE WHERE CODIGO = ?"), {codigoCidade.trimmed()});
    if (cidade.rows.empty())
        throw RecusaLancamento(S("Cidade de código IBGE \"%1\" não cadastrada; nada foi gravado.").arg(codigoCidade.trimmed()));
    const QString codigo = cidade.rows[0][0].toString().trimmed();
    const QString nomeCidade = cidade.rows[0][1].toString().trimmed();
    const QString uf = cidade.rows[0][2].toString().trimmed();

    // One query gives both figures: everyone with this spelling, and those of them without a code.
    // SUM over no rows is NULL, so COALESCE makes it 0. The spelling is bound as received; only
    // the messages trim it.
    const db::QueryResult contagem = con.execute(
        S("SELECT COUNT(*), COALESCE(SUM(IIF(%1, 1, 0)), 0) FROM FUNCIONARIOS WHERE EMP = ? AND NATURALIDADE = ?").arg(SemCodigo),
        {empresa, naturalidade});
    const long todos = long(contagem.rows.at(0)[0].toLongLong());
    const long semCodigo = long(contagem.rows.at(0)[1].toLongLong());
    ResultadoLancamento res;
    // Zero to change has two meanings: nobody has this birthplace, which is refused, or everybody
    // already has a code, which is an ordinary "nothing to do".
    if (semCodigo == 0) {
        if (todos == 0)
            throw RecusaLancamento(S("Nenhum funcionário da empresa %1 tem a naturalidade \"%2\"; nada foi gravado.")
                                       .arg(empresa)
                                       .arg(naturalidade.trimmed()));
        res.nadaAFazer = S("Os funcionários da empresa %1 com a naturalidade \"%2\" já têm o código IBGE (FUNCIONARIOS): "
                           "nada a fazer.")
                             .arg(empresa)
                             .arg(naturalidade.trimmed());
        return res;
    }
    QString texto = S("Naturalidade \"%1\", empresa %2: %3 o código IBGE %4 (%5/%6).")
                        .arg(naturalidade.trimmed())
                        .arg(empresa)
                        .arg(semCodigo == 1 ? S("1 funcionário receberá") : S("%1 funcionários receberão").arg(semCodigo))
                        .arg(codigo, nomeCidade, uf);
    // With 5 employees of the birthplace and 2 without a code, the text announces 2 changes and 3
    // kept.
    if (todos - semCodigo == 1)
        texto += S(" 1 funcionário com essa naturalidade já tem código e será mantido.");
    else if (todos > semCodigo)
        texto += S(" %1 funcionários com essa naturalidade já têm código e serão mantidos.").arg(todos - semCodigo);
    texto += semCodigo == 1 ? S(" Será alterada FUNCIONARIOS 1 linha.") : S(" Serão alteradas FUNCIONARIOS %1 linhas.").arg(semCodigo);
    // An empty question function means going ahead without asking.
    if (pergunta && !pergunta(texto + S(" Confirma?")))
        throw RecusaLancamento(TextoPasseCancelado());
    // The blank-code condition is repeated here, so an employee who already has a code keeps both
    // that code and the UFNAT that goes with it.
    const db::QueryResult r =
        con.execute(S("UPDATE FUNCIONARIOS SET ES2200_25 = ?, UFNAT = ? WHERE EMP = ? AND NATURALIDADE = ? AND %1").arg(SemCodigo),
                    {codigo, uf, empresa, naturalidade});
    if (r.rowsAffected > 0)
        res.alteradas[S("FUNCIONARIOS")] = long(r.rowsAffected);
    tr.commit();
    return res;
}

} // namespace zuzaz
