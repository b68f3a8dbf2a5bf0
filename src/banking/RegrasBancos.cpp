#include "RegrasBancos.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

bool existe(db::Connection &con, const QString &sql, const std::vector<QVariant> &params)
{
    const auto r = con.execute(sql, params);
    return !r.rows.empty() && r.rows[0][0].toLongLong() > 0;
}

} // namespace

bool BancoTemFuncionarios(db::Connection &con, const QString &banco)
{
    return existe(con, QStringLiteral("select count(*) from funcionarios where bcosal = ?"), {banco.trimmed()});
}

bool ConsigCadastrado(db::Connection &con, const QString &banco, const QString &codRde)
{
    return existe(con, QStringLiteral("select count(*) from bancos_consig where banco = ? and codrde = ?"),
                  {banco.trimmed(), codRde.trimmed()});
}

int ContaDebSetor(db::Connection &con, int empresa, const QString &setor)
{
    const auto r = con.execute(QStringLiteral("select conta_deb from setores where codigo = ? and empresa = ?"),
                               {setor.trimmed(), empresa});
    return r.rows.empty() || r.rows[0][0].isNull() ? 0 : r.rows[0][0].toInt();
}

void DefineContaDebSetor(db::Connection &con, int empresa, const QString &setor, int conta)
{
    con.execute(QStringLiteral("update setores set setores.conta_deb = ? where codigo = ? and empresa = ?"),
                {conta, setor.trimmed(), empresa});
}

void DefineLoteSetor(db::Connection &con, int empresa, const QString &setor, int lote)
{
    con.execute(QStringLiteral("update setores set setores.lote = ? where codigo = ? and empresa = ?"),
                {lote, setor.trimmed(), empresa});
}

QString ConsultaSetoresConta()
{
    return QStringLiteral("SELECT * FROM SETORES WHERE CONTA_DEB = :wconta AND EMPRESA = :wemp ORDER BY CODIGO");
}

QString ConsultaFuncionariosConta()
{
    return QStringLiteral(
        "select funcionarios.codigo, funcionarios.nome, funcionarios.setor, setores.nomesetor "
        "from funcionarios "
        "inner join setores on (setores.codigo = funcionarios.setor and setores.empresa = funcionarios.emp) "
        "where setores.conta_deb = :wconta and funcionarios.emp = :wemp "
        "and (funcionarios.codaft = 0 or funcionarios.codaft > 100) "
        "order by funcionarios.nome");
}

QString ConsultaSetoresLote()
{
    return QStringLiteral("SELECT * FROM SETORES WHERE LOTE = :wlote AND EMPRESA = :wemp ORDER BY CODIGO");
}

QString ConsultaFuncionariosBanco()
{
    return QStringLiteral("select * from funcionarios where bcosal = :wbanco order by nome");
}

} // namespace zuzaz
