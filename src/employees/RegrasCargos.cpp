#include "RegrasCargos.h"

#include "data/RegrasSalario.h"
#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

// The 0-based position of a field of the dataset (throws when it has none).
int posicao(const ClientDataSet &cds, const QString &nome)
{
    const Field *f = cds.findField(nome);
    if (!f)
        throw DataSetError(QStringLiteral("%1: campo %2 não encontrado").arg(cds.name(), nome));
    return f->fieldNo() - 1;
}

} // namespace

QString ProximoCodigoCargo(const QString &grupo, const QString &ultimoCodigo)
{
    const QString codigo = ultimoCodigo.trimmed();
    if (codigo.isEmpty())
        return grupo.trimmed() + QStringLiteral("001");
    return grupo.trimmed() + StrZero(codigo.mid(2, 3).toInt() + 1, 3);
}

Currency ValorReajustado(const Currency &valor, const Currency &percentual)
{
    return valor + valor.percent(percentual, Rounding::HalfEven);
}

int ReajustaSalariosCargos(ClientDataSet &cargos, const Currency &percentual)
{
    int alterados = 0;
    cargos.first();
    while (!cargos.eof()) {
        cargos.edit();
        for (int nivel = 1; nivel <= 6; ++nivel) {
            Field &f = cargos.fieldByName(colunaSalarioNivel(nivel));
            f.setAsCurrency(ValorReajustado(f.asCurrency(), percentual));
        }
        cargos.post();
        ++alterados;
        cargos.next();
    }
    return alterados;
}

QString ColunaReajusteSindicato(int nivel)
{
    return nivel >= 1 && nivel <= 5 ? colunaSalarioNivel(nivel) : QString();
}

bool CargoTemLancamentos(db::Connection &connection, const QString &cargo, int empresa)
{
    const auto r = connection.execute(
        QStringLiteral("select folgeral.matfun as codfun from folgeral where folgeral.funcao= ? and folgeral.empresa= ? "
                       "union all select folmes.matfun as codfun from folmes where folmes.funcao= ? and folmes.empresa= ?"),
        {cargo, empresa, cargo, empresa});
    return !r.rows.empty();
}

std::optional<QString> CargoComCodigoEsocial(db::Connection &connection, const QString &codigoEsocial,
                                             const QString &cargo)
{
    const auto r = connection.execute(
        QStringLiteral("select nomecargo from CARGOSSALARIOS where ES1030_14 = ? and codigo <> ?"),
        {codigoEsocial, cargo});
    if (r.rows.empty())
        return std::nullopt;
    return r.rows[0][0].toString();
}

bool CboCadastrado(db::Connection &connection, const QString &codigoCbo)
{
    const auto r = connection.execute(QStringLiteral("select codigo from cbo_cargos where codigo= ?"), {codigoCbo});
    return !r.rows.empty();
}

int OcupantesCargo(db::Connection &connection, int empresa, int tabela, const QString &cargo)
{
    const auto r = connection.execute(
        QStringLiteral("select count(funcionarios.funcao) as wqtd from funcionarios "
                       "inner join cargossalarios on (funcionarios.funcao = cargossalarios.codigo "
                       "and funcionarios.emp = cargossalarios.empresa) "
                       "where funcionarios.codaft = 0 and cargossalarios.tabela= ? and cargossalarios.empresa= ? "
                       "and funcionarios.funcao= ?"),
        {tabela, empresa, cargo});
    return r.rows.empty() || r.rows[0][0].isNull() ? 0 : r.rows[0][0].toInt();
}

void AtualizaOcupacaoCargos(db::Connection &connection, ClientDataSet &cargos)
{
    cargos.first();
    while (!cargos.eof()) {
        const int ocupados =
            OcupantesCargo(connection, int(cargos.fieldByName(QStringLiteral("EMPRESA")).asInteger()),
                           int(cargos.fieldByName(QStringLiteral("TABELA")).asInteger()),
                           cargos.fieldByName(QStringLiteral("CODIGO")).asString());
        cargos.edit();
        cargos.fieldByName(QStringLiteral("QTD_OCUP")).setAsInteger(ocupados);
        cargos.post();
        cargos.next();
    }
    cargos.applyUpdates(0);
    cargos.first();
}

int CriaTabelaSalarios(db::Connection &connection, int empresa, int tabelaAtual, const QDate &dataIni,
                       const QDate &dataFim)
{
    db::TransactionScope transacao(connection);
    const auto nova = connection.execute(
        QStringLiteral("INSERT INTO TABCARGOS (EMPRESA, DATAINI, DATAFIM) VALUES (?, ?, ?) RETURNING TABELA"),
        {empresa, dataIni, dataFim});
    const int tabela = nova.rows.at(0).at(0).toInt();
    connection.execute(
        QStringLiteral(
            "INSERT INTO cargossalarios(codigo,empresa,tabela,grupo,nomecargo,salario01,salario02,salario03,"
            "salario04,salario05,salario06,codcbo,cbosefip,qtd_vagas,qtd_ocup,lei,data_lei,data_ini,tipo_siga,"
            "cod_siga,tipo_funcao,imprim) "
            "select cargossalarios.codigo,cargossalarios.empresa,?,cargossalarios.grupo,cargossalarios.nomecargo,"
            "cargossalarios.salario01,cargossalarios.salario02,cargossalarios.salario03,cargossalarios.salario04,"
            "cargossalarios.salario05,cargossalarios.salario06,cargossalarios.codcbo,cargossalarios.cbosefip,"
            "cargossalarios.qtd_vagas,cargossalarios.qtd_ocup,cargossalarios.lei,cargossalarios.data_lei,"
            "cargossalarios.data_ini,cargossalarios.tipo_siga,cargossalarios.cod_siga,cargossalarios.tipo_funcao,0 "
            "from cargossalarios where cargossalarios.tabela= ? and cargossalarios.empresa= ?"),
        {tabela, tabelaAtual, empresa});
    connection.execute(
        QStringLiteral("insert into grupocargos(codigo,empresa,tabela,descricao,reajus) "
                       "select grupocargos.codigo,?,?,grupocargos.descricao,0 from grupocargos "
                       "where grupocargos.empresa= ? and grupocargos.tabela= ?"),
        {empresa, tabela, empresa, tabelaAtual});
    transacao.commit();
    return tabela;
}

int GravaReajusteFixos(db::Connection &connection, const ClientDataSet &lista)
{
    const int pCodigo = posicao(lista, QStringLiteral("CODIGO"));
    const int pImprim = posicao(lista, QStringLiteral("IMPRIM"));
    const int pNovo = posicao(lista, QStringLiteral("VL_NOVO"));
    int gravados = 0;
    db::TransactionScope transacao(connection);
    for (int row = 0; row < lista.recordCount(); ++row) {
        const QVariant imprim = lista.valueAt(row, pImprim);
        if (!imprim.isNull() && imprim.toInt() == 1)
            continue;
        const auto novo = Currency::fromVariant(lista.valueAt(row, pNovo)).value_or(Currency());
        connection.execute(QStringLiteral("UPDATE RDEFIXAS SET VALRDE= ? WHERE CODIGO= ?"),
                           {QVariant::fromValue(novo), lista.valueAt(row, pCodigo)});
        ++gravados;
    }
    transacao.commit();
    return gravados;
}

int GravaReajusteSindicato(db::Connection &connection, const ClientDataSet &funcionarios, int empresa, int tabela)
{
    const int pFuncao = posicao(funcionarios, QStringLiteral("FUNCAO"));
    const int pNivel = posicao(funcionarios, QStringLiteral("NIVSAL"));
    const int pNovo = posicao(funcionarios, QStringLiteral("NOVOSAL"));
    int gravados = 0;
    db::TransactionScope transacao(connection);
    for (int row = 0; row < funcionarios.recordCount(); ++row) {
        const QVariant nivel = funcionarios.valueAt(row, pNivel);
        const QString coluna = nivel.isNull() ? QString() : ColunaReajusteSindicato(nivel.toInt());
        if (coluna.isEmpty())
            continue;
        const auto novo = Currency::fromVariant(funcionarios.valueAt(row, pNovo)).value_or(Currency());
        connection.execute(QStringLiteral("UPDATE CARGOSSALARIOS SET %1= ? WHERE CODIGO= ? AND TABELA= ? AND EMPRESA= ?")
                               .arg(coluna),
                           {QVariant::fromValue(novo), funcionarios.valueAt(row, pFuncao).toString().trimmed(), tabela,
                            empresa});
        ++gravados;
    }
    transacao.commit();
    return gravados;
}

QString SqlCargosDoGrupo(int filtro)
{
    QString sql = QStringLiteral("SELECT * FROM CARGOSSALARIOS WHERE GRUPO= :WGRUPO AND TABELA= :WTAB AND EMPRESA= :WEMP");
    if (filtro == 1)
        sql += QStringLiteral(" AND ATIVO='S'");
    else if (filtro == 2)
        sql += QStringLiteral(" AND ATIVO='N'");
    return sql + QStringLiteral(" ORDER BY CODIGO");
}

QString SqlFuncionariosCargo()
{
    return QStringLiteral(
        "select funcionarios.codigo, funcionarios.nome, funcionarios.funcao, funcionarios.admissao, "
        "funcionarios.salario, funcionarios.nivsal, funcionarios.codcon, funcionarios.codaft, "
        "cargossalarios.nomecargo, tipocontrato.descricao as nomcon, cast(0 as numeric(18,4)) as NOVOSAL "
        "from funcionarios "
        "inner join cargossalarios on (cargossalarios.codigo = funcionarios.funcao "
        "and cargossalarios.empresa = funcionarios.emp) "
        "left join tipocontrato on (tipocontrato.codigo = funcionarios.codcon "
        "and tipocontrato.empresa = funcionarios.emp) "
        "where cargossalarios.tabela= :WTAB and cargossalarios.codigo= :WCOD and funcionarios.emp= :WEMP "
        "and funcionarios.codaft >= 0 "
        "order by funcionarios.codigo");
}

QString SqlCargosImpressao()
{
    return QStringLiteral(
        "select cargossalarios.*, grupocargos.descricao as NOMGRU from cargossalarios "
        "left join grupocargos on (grupocargos.codigo = cargossalarios.grupo "
        "and grupocargos.empresa = cargossalarios.empresa and grupocargos.tabela = cargossalarios.tabela) "
        "where cargossalarios.tabela= :WTAB and cargossalarios.empresa= :WEMP");
}

QString SqlFixasValor()
{
    return QStringLiteral(
        "SELECT cast(COUNT(rdefixas.matfun) as integer) AS QTD,rdefixas.codrde,tabremdesc.descricao,rdefixas.imprim "
        "FROM rdefixas,tabremdesc "
        "WHERE rdefixas.tiprde='V' and rdefixas.codrde = tabremdesc.codigo "
        "and tabremdesc.empresa = rdefixas.empresa and rdefixas.empresa= :WEMP "
        "group by rdefixas.codrde,tabremdesc.descricao,rdefixas.imprim");
}

QString SqlFuncionariosFixa(bool porSindicato)
{
    QString sql = QStringLiteral(
        "select rdefixas.codigo, rdefixas.matfun, funcionarios.nome,rdefixas.valrde,rdefixas.codrde,"
        "rdefixas.imprim,funcionarios.cnpjsind, cast(0 as numeric(18,4)) as VL_NOVO "
        "from rdefixas inner join funcionarios on (rdefixas.matfun = funcionarios.codigo "
        "and funcionarios.emp = rdefixas.empresa) ");
    if (porSindicato)
        sql += QStringLiteral("inner join sindicatos on (sindicatos.cnpj = funcionarios.cnpjsind) ");
    sql += QStringLiteral("where rdefixas.codrde= :WCOD and rdefixas.empresa= :WEMP");
    if (porSindicato)
        sql += QStringLiteral(" and funcionarios.cnpjsind = :WCNPJ");
    return sql + QStringLiteral(" order by rdefixas.matfun");
}

} // namespace zuzaz
