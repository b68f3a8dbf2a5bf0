#include "CalculoAberto.h"

#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

namespace relat {

QString sqlPreviaFolha()
{
    return QStringLiteral(
        "select f.MATFUN, f.EMPRESA, f.MESANO, f.NOMEFUN, f.NOMEFUN as NOME, f.CODSET, f.FUNCAO, f.CODCON, f.STATUS,"
        " f.SALMES, f.BRUTO, f.DESCTO, f.LIQUIDO, f.INSS, f.IRRF, f.BASINSS, f.BASIRRF, f.BASFGTS, f.BASEMP,"
        " f.BASEXT, fu.ADMISSAO, fu.CODAFT, fu.DEPSF, fu.DEPIR, fu.JORNADA, fu.TIPO_SALARIO, fu.PIS, fu.DNASCTO,"
        " c.NOMECARGO, tc.DESCRICAO as NOMCON, st.NOMESETOR"
        " from FOLMES f"
        " inner join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
        " inner join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA and st.IMPRIM = 0)"
        " inner join TIPOCONTRATO tc on (tc.CODIGO = f.CODCON and tc.EMPRESA = f.EMPRESA and tc.IMPRIM = 0)"
        " left join CARGOSSALARIOS c on (c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMPRESA and c.TABELA = :wtab)"
        " where f.MESANO = :wmes and f.EMPRESA = :wemp"
        " order by f.NOMEFUN, f.MATFUN");
}

QString sqlPreviaItens()
{
    return QStringLiteral(
        "select r.*, t.DESCRICAO, t.TIPO_LANC, tl.DESCRICAO as TIPO_LAN"
        " from RDEMES r"
        " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
        " left join TIPO_LANC tl on (tl.CODIGO = r.TIPORDE)"
        " where r.MATFUN = :wmat and r.MESANO = :wmes and r.EMPRESA = :wemp"
        // sorted after the key look-up, not by the month's (MESANO, CODRDE) index
        " order by r.CODRDE || '', r.TIPORDE");
}

} // namespace relat

CalculoAberto::CalculoAberto(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    Folha_CDS = new ClientDataSet(QStringLiteral("PreviaFolha_CDS"), this);
    Folha_CDS->setConnection(&conexao);
    Folha_CDS->setCommandText(relat::sqlPreviaFolha());
    Itens_CDS = new ClientDataSet(QStringLiteral("PreviaItens_CDS"), this);
    Itens_CDS->setConnection(&conexao);
    Itens_CDS->setCommandText(relat::sqlPreviaItens());
    const QString formato = QStringLiteral("#,##0.00");
    for (const char *c : {"SALMES", "BRUTO", "DESCTO", "LIQUIDO", "INSS", "IRRF", "BASINSS", "BASIRRF", "BASFGTS",
                          "BASEMP", "BASEXT"})
        Folha_CDS->persistentField(QString::fromLatin1(c)).setDisplayFormat(formato);
    for (const char *c : {"VALOR", "VALREM", "VALDES"})
        Itens_CDS->persistentField(QString::fromLatin1(c)).setDisplayFormat(formato);
    Itens_CDS->setIndexFieldNames(QStringLiteral("MATFUN;MESANO;EMPRESA"));
    Itens_CDS->setMasterSource(Folha_CDS, QStringLiteral("MATFUN;MESANO;EMPRESA"), QStringLiteral("WMAT;WMES;WEMP"));
}

int CalculoAberto::abre(const QString &mesAno, int empresa, int tabela, bool soNaoLiberados)
{
    ClientDataSet &f = *Folha_CDS;
    f.close();
    f.setFiltered(false);
    f.paramByName(QStringLiteral("wmes")).setAsString(mesAno);
    f.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    f.paramByName(QStringLiteral("wtab")).setAsInteger(tabela);
    f.open();
    if (soNaoLiberados) {
        f.setFilter(QStringLiteral("STATUS = 0 OR STATUS = 1"));
        f.setFiltered(true);
    }
    f.first();
    if (!Itens_CDS->active())
        Itens_CDS->open();
    return f.recordCount();
}

} // namespace zuzaz
