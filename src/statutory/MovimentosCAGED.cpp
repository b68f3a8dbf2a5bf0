#include "MovimentosCAGED.h"

#include "statutory/ValoresLidos.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

using lido::texto;

// An admission row declares the admission only: it never carries the occurrence's
// code, whether the worker leaves in the same period (the dismissal branch lists him
// again) or in a later one (that month's file declares it).
const char *const SqlMovimentos =
    "SELECT F.CODIGO, F.NOME, F.PIS, F.SEXO, F.DNASCTO, F.GRAU, F.SALARIO, F.ADMISSAO, F.DESLIG, "
    "  CAST(NULL AS VARCHAR(3)), T.CAGED, F.CTPS, F.SERIE, F.UFCTPS, F.RACA, C.CODCBO, F.CPF, F.NUMCEP, 0 "
    "FROM FUNCIONARIOS F "
    "LEFT JOIN TIPO_ADMISSAO T ON T.CODIGO = F.TIPOADMISSAO "
    "LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP AND C.TABELA = ? "
    "WHERE F.EMP = ? AND F.ADMISSAO BETWEEN ? AND ? AND COALESCE(F.CODCON, 1) <> 2 "
    "UNION ALL "
    "SELECT F.CODIGO, F.NOME, F.PIS, F.SEXO, F.DNASCTO, F.GRAU, F.SALARIO, F.ADMISSAO, F.DESLIG, "
    "  O.CAGED, T.CAGED, F.CTPS, F.SERIE, F.UFCTPS, F.RACA, C.CODCBO, F.CPF, F.NUMCEP, 1 "
    "FROM FUNCIONARIOS F "
    "LEFT JOIN TABOCO O ON O.CODIGO = F.CODAFT "
    "LEFT JOIN TIPO_ADMISSAO T ON T.CODIGO = F.TIPOADMISSAO "
    "LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP AND C.TABELA = ? "
    "WHERE F.EMP = ? AND F.DESLIG BETWEEN ? AND ? AND F.CODAFT BETWEEN 1 AND 99 "
    "ORDER BY 2, 1, 19";

} // namespace

std::vector<MovimentoCAGED> ListaMovimentosCAGED(db::Connection &con, int empresa, const QDate &inicio,
                                                 const QDate &fim, int tabelaSalarios)
{
    const auto r = con.execute(QString::fromLatin1(SqlMovimentos),
                               {tabelaSalarios, empresa, inicio, fim, tabelaSalarios, empresa, inicio, fim});
    std::vector<MovimentoCAGED> lista;
    for (const auto &row : r.rows) {
        MovimentoCAGED m;
        m.codigo = row[0].toInt();
        m.nome = texto(row[1]);
        m.pis = texto(row[2]);
        m.sexo = row[3].toInt();
        m.nascimento = row[4].toDate();
        m.grau = texto(row[5]);
        m.salario = Currency::fromVariant(row[6]).value_or(Currency());
        m.admissao = row[7].toDate();
        m.desligamento = row[8].toDate();
        m.cagedOcorrencia = texto(row[9]);
        m.cagedAdmissao = texto(row[10]);
        m.ctps = texto(row[11]);
        m.serie = texto(row[12]);
        m.ufCtps = texto(row[13]);
        m.raca = texto(row[14]);
        m.cbo = texto(row[15]);
        m.cpf = texto(row[16]);
        m.cep = texto(row[17]);
        lista.push_back(m);
    }
    return lista;
}

EmpresaCAGED EmpresaCAGEDDe(db::Connection &con, int empresa)
{
    EmpresaCAGED e;
    const auto r = con.execute(QStringLiteral("SELECT CNPJ, RSOCIAL, ENDERECO, NUMERO, BAIRRO, NUMCEP, UF, FONE, "
                                              "ATIVIDADE, EMAIL_RESPONSAVEL, PORTE_CAGED, REGZ_CAGED "
                                              "FROM EMPRESA WHERE CODIGO = ?"),
                               {empresa});
    if (r.rows.empty())
        return e;
    const auto &row = r.rows[0];
    e.cnpj = texto(row[0]);
    e.razaoSocial = texto(row[1]);
    e.endereco = texto(row[2]);
    e.numero = texto(row[3]);
    e.bairro = texto(row[4]);
    e.cep = texto(row[5]);
    e.uf = texto(row[6]);
    e.fone = texto(row[7]);
    e.atividade = texto(row[8]);
    e.email = texto(row[9]);
    e.porte = texto(row[10]);
    e.registroZ = row[11].isNull() ? QString() : row[11].toString();  // as stored
    return e;
}

QString PrimeiroDiaCAGED(db::Connection &con, int empresa, const QString &mesAno)
{
    const auto r = con.execute(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?"),
                               {empresa, mesAno});
    return StrZero(r.rows.empty() ? 0 : r.rows[0][0].toLongLong(), 5);
}

} // namespace zuzaz
