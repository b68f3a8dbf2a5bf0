/*
 * Writes and reads the IMPRIM marks that choose which rows a registry report covers. The marking
 * functions each run one UPDATE kept within the company and with its values bound.
 * abreFolhaMesCadastro then reads the marks through its joins, so the sectors, jobs and contract
 * types have to be marked before it is opened. It looks at the marks in SETORES, CARGOSSALARIOS
 * and TIPOCONTRATO, not at those in SETUSU or FUNCIONARIOS.
 */
#include "SelecaoCadastro.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

namespace zuzaz::relat {

void marcaSetoresUsuario(db::Connection &con, int empresa, int usuario, int marca, const QString &codigo)
{
    // A code works as a prefix: "001" marks each of the user's sectors whose code begins with 001,
    // while a full code marks its own sector. The trim matters because a trailing blank would
    // become part of the prefix.
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c == QLatin1String("T"))
        con.execute(QStringLiteral("UPDATE SETUSU SET IMPRIM = ? WHERE EMPRESA = ? AND CODUSU = ?"),
                    {marca, empresa, usuario});
    else
        con.execute(QStringLiteral("UPDATE SETUSU SET IMPRIM = ? WHERE EMPRESA = ? AND CODUSU = ? AND CODIGO STARTING WITH ?"),
                    {marca, empresa, usuario, c});
}

void marcaCargos(db::Connection &con, int empresa, int tabela, int marca, const QString &codigo)
{
    // Unlike the sectors, a job code is matched whole, so "12" does not touch "120".
    if (codigo.trimmed().isEmpty())
        con.execute(QStringLiteral("UPDATE CARGOSSALARIOS SET IMPRIM = ? WHERE EMPRESA = ? AND TABELA = ?"),
                    {marca, empresa, tabela});
    else
        con.execute(QStringLiteral("UPDATE CARGOSSALARIOS SET IMPRIM = ? WHERE EMPRESA = ? AND TABELA = ? AND CODIGO = ?"),
                    {marca, empresa, tabela, codigo.trimmed()});
}

void inverteContrato(db::Connection &con, int empresa, int codigo)
{
    // The flip is done in the statement itself, with no read first. A null mark counts as 0 and
    // becomes 1.
    con.execute(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = CASE WHEN COALESCE(IMPRIM, 0) = 0 THEN 1 ELSE 0 END"
                               " WHERE EMPRESA = ? AND CODIGO = ?"),
                {empresa, codigo});
}

void inverteSetor(db::Connection &con, int empresa, const QString &codigo)
{
    con.execute(QStringLiteral("UPDATE SETORES SET IMPRIM = CASE WHEN COALESCE(IMPRIM, 0) = 0 THEN 1 ELSE 0 END"
                               " WHERE EMPRESA = ? AND CODIGO = ?"),
                {empresa, codigo});
}

void marcaFuncionarios(db::Connection &con, int empresa, const QString &marca, int codigo)
{
    if (codigo == 0)
        con.execute(QStringLiteral("UPDATE FUNCIONARIOS SET IMPRIM = ? WHERE EMP = ?"), {marca, empresa});
    else
        con.execute(QStringLiteral("UPDATE FUNCIONARIOS SET IMPRIM = ? WHERE EMP = ? AND CODIGO = ?"),
                    {marca, empresa, codigo});
}

QString textoTotalSelecionados(int total)
{
    // The width of 5 is a minimum: 12 gives "00012", and 123456 is printed whole.
    return QStringLiteral("%1 Funcionários Selecionados").arg(total, 5, 10, QLatin1Char('0'));
}

QString filtroSituacao(int indice)
{
    // The first two cases overlap: a row with CODAFT 112 passes both. Codes 100 to 111 pass none
    // of the three filters and show only when the filter is empty, as it is for any other index.
    switch (indice) {
    case 0:
        return QStringLiteral("CODAFT = 0 OR CODAFT > 111");
    case 1:
        return QStringLiteral("CODAFT > 111");
    case 2:
        return QStringLiteral("CODAFT > 0 AND CODAFT < 100");
    default:
        return {};
    }
}

void abreFolhaMesCadastro(ClientDataSet &cds, db::Connection &con, const QString &mes, int empresa, int tabela)
{
    cds.close();
    cds.setConnection(&con);
    // The joins are inner, so a row lacking its sector, job or contract type is left out. Without
    // :wtab a row would repeat for each salary table that holds its job code. MATFUN keeps
    // employees of the same name in a fixed order.
    cds.setCommandText(QStringLiteral(
        "select f.MATFUN, f.NOME, st.NOMESETOR, c.NOMECARGO, f.SALMES, f.BRUTO, f.BRUTO - f.SALMES as OUTROS,"
        " f.LIQUIDO, tc.DESCRICAO from FOLGERAL f"
        " inner join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA and st.IMPRIM = 0)"
        " inner join CARGOSSALARIOS c on (c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMPRESA and c.TABELA = :wtab"
        " and c.IMPRIM = 0)"
        " inner join TIPOCONTRATO tc on (tc.CODIGO = f.CODCON and tc.EMPRESA = f.EMPRESA and tc.IMPRIM = 0)"
        " where f.MESANO = :wmes and f.EMPRESA = :wemp order by f.NOME, f.MATFUN"));
    cds.paramByName(QStringLiteral("wmes")).setAsString(mes);
    cds.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    cds.paramByName(QStringLiteral("wtab")).setAsInteger(tabela);
    cds.open();
}

} // namespace zuzaz::relat
