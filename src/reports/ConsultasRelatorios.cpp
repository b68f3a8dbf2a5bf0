#include "ConsultasRelatorios.h"

#include "data/RegrasFGTS.h"

#include <QStringList>

namespace zuzaz::relat {

namespace {

// The payroll history header's own columns, as "f.X" (its NOME and ADMISSAO come
// from the employee register instead).
QString colunasFolGeral()
{
    static const QStringList colunas = {
        QStringLiteral("MATFUN"), QStringLiteral("EMPRESA"), QStringLiteral("MESANO"), QStringLiteral("NOMEFUN"),
        QStringLiteral("CODSET"), QStringLiteral("FUNCAO"), QStringLiteral("CODCON"), QStringLiteral("CODAFT"),
        QStringLiteral("COD_CEI"), QStringLiteral("STATUS"), QStringLiteral("LOTE"), QStringLiteral("REMERSSA"),
        QStringLiteral("DATINI"), QStringLiteral("DATFIM"), QStringLiteral("DIASTRAB"), QStringLiteral("DIASINSS"),
        QStringLiteral("DIASFGTS"), QStringLiteral("PAG_AUT"), QStringLiteral("IMPRIM"), QStringLiteral("LIB_WEB"),
        QStringLiteral("INF_PAGTO"), QStringLiteral("SIT_ES"), QStringLiteral("IDEPG_ES"), QStringLiteral("ID_CONTROLE"),
        QStringLiteral("LINHA"), QStringLiteral("DATALT"), QStringLiteral("USUINC"), QStringLiteral("DATINC"),
        QStringLiteral("IPINC"), QStringLiteral("SALMES"), QStringLiteral("BRUTO"), QStringLiteral("DESCTO"),
        QStringLiteral("LIQUIDO"), QStringLiteral("INSS"), QStringLiteral("IRRF"), QStringLiteral("BASINSS"),
        QStringLiteral("BASIRRF"), QStringLiteral("BASFGTS"), QStringLiteral("BASEMP"), QStringLiteral("BASEXT"),
        QStringLiteral("BASSIND"), QStringLiteral("BASFER"), QStringLiteral("BASDEC"), QStringLiteral("SALMAT"),
        QStringLiteral("SALFAM"), QStringLiteral("DECIMO"), QStringLiteral("BRUTOCOMP"), QStringLiteral("DESCTOCOMP"),
        QStringLiteral("LIQUIDOCOMP"), QStringLiteral("INSSCOMP"), QStringLiteral("IRRFCOMP"),
        QStringLiteral("BASINSSCOMP"), QStringLiteral("BASIRRFCOMP"), QStringLiteral("BASFGTSCOMP"),
        QStringLiteral("VLDEPIR"), QStringLiteral("BASFGTS_AJUSTE"), QStringLiteral("PROV_FER"),
        QStringLiteral("PROV_DEC"), QStringLiteral("MULTA_FGTS"),
    };
    QStringList r;
    for (const QString &c : colunas)
        r << QStringLiteral("f.") + c;
    return r.join(QStringLiteral(", "));
}

// The joins that keep a row only when the user ticked its sector (SETUSU) and, for the
// second, its contract type; alias f is the header, x the table holding CODSET/CODCON.
// Joined "left", the query keeps the row itself (where su.CODIGO / tc.CODIGO is not null).
QString setoresDoUsuario(const QString &x, const char *juncao = "inner")
{
    return QStringLiteral(" %2 join SETUSU su on (su.CODIGO = %1.CODSET and su.EMPRESA = %1.EMPRESA"
                          " and su.CODUSU = :wusu and su.IMPRIM = 0)")
        .arg(x, QLatin1String(juncao));
}

QString contratosMarcados(const QString &x, const char *juncao = "inner")
{
    return QStringLiteral(" %2 join TIPOCONTRATO tc on (tc.CODIGO = %1.CODCON and tc.EMPRESA = %1.EMPRESA"
                          " and tc.IMPRIM = 0)")
        .arg(x, QLatin1String(juncao));
}

// Employees in the payroll: active or on leave/vacation.
const char *const Ativos = "(fu.CODAFT = 0 or fu.CODAFT > 100)";

QString texto(const char *s)
{
    return QString::fromUtf8(s);
}

// The employee and job columns of a payroll row, the CLASSE of the salary level and the
// debit account of the sector.
QString colunasFuncionarioFolha()
{
    return QStringLiteral(
        ", fu.NOME, fu.ADMISSAO, fu.DEPSF, fu.DEPIR, fu.DVAGESAL, fu.SEQCPF, fu.CPF, fu.CTPS, fu.SERIE,"
        " fu.JORNADA, fu.TIPO_SALARIO, fu.DNASCTO, fu.CTASAL, fu.AGESAL, fu.BCOSAL, fu.DIGCTA, fu.TIPOCTADEP,"
        " fu.NIVSAL, fu.CODCAT, fu.CCHEQUE_EMAIL, fu.EMAIL, fu.PIS,"
        " c.NOMECARGO, cd.CONTA, cd.TITULAR, tc.DESCRICAO as NOMCON,"
        " case fu.NIVSAL when 1 then cast('Classe A' as varchar(10)) when 2 then cast('Classe B' as varchar(10))"
        " when 3 then cast('Classe C' as varchar(10)) when 4 then cast('Classe D' as varchar(10))"
        " when 5 then cast('Classe E' as varchar(10)) when 6 then cast('Classe F' as varchar(10))"
        " else cast('' as varchar(10)) end as CLASSE");
}

const QString ColunasItens = QStringLiteral(
    "select r.*, t.DESCRICAO, t.TIPO_LANC, t.ES1010_14, t.ES1010_15, tl.DESCRICAO as TIPO_LAN,"
    " tl.DESCRICAO as DESTIPO");
const QString TabelasItens = QStringLiteral(
    " from RDEGERAL r"
    " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
    " left join TIPO_LANC tl on (tl.CODIGO = r.TIPORDE)");

QString itensDoRegistro(const QString &extra)
{
    return ColunasItens + TabelasItens +
           QStringLiteral(" where r.MATFUN = :wmat and r.MESANO = :wmes and r.EMPRESA = :wemp")
           // sorted after the key look-up: ordering by the bare column lets the server walk the
           // month's (MESANO, CODRDE) index instead, every row of the month for each employee
           + extra + QStringLiteral(" order by r.CODRDE || ''");
}

} // namespace

QString sqlZuzaz()
{
    // Every join is by its table's key, so a header comes once, in the employee's order. The
    // employee, the user's sector and the contract type are joined left and the header kept
    // only when all three are found (as inner joins keep it): the header stays the first
    // table read, and the server walks the month's entries of IDX_FOLGERAL_MES_MAT in the
    // employee's order, sending the first rows at once (a DISTINCT, or inner joins, sort the
    // whole month before the first row).
    return QStringLiteral("select ") + colunasFolGeral() + colunasFuncionarioFolha()
        + QStringLiteral(", su.NOMESETOR, sc.CODIGO as CODSEC"
                         " from FOLGERAL f"
                         " left join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)")
        + setoresDoUsuario(QStringLiteral("f"), "left") + contratosMarcados(QStringLiteral("f"), "left")
        + QStringLiteral(
            " left join CARGOSSALARIOS c on (c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMPRESA and c.TABELA = :wtab)"
            " left join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA)"
            " left join CONTA_DEB cd on (cd.CODIGO = st.CONTA_DEB)"
            " left join SECRETARIAS sc on (sc.CODIGO = substring(f.CODSET from 1 for 3) and sc.EMPRESA = f.EMPRESA)"
            " where f.MESANO = :wmes and f.EMPRESA = :wemp"
            " and fu.CODIGO is not null and su.CODIGO is not null and tc.CODIGO is not null"
            " order by f.EMPRESA, f.MESANO, f.MATFUN");
}

QString sqlRdeGeral()
{
    return itensDoRegistro(QString());
}

QString sqlRdeGeralEmBloco()
{
    // Each employee looked up by the key; left to itself the optimizer may take the month's
    // (MESANO, CODRDE) index and read the whole month for every block. Ordered by the
    // employee as an expression: by the bare column, leading the key, the server would walk
    // the key's index through the whole table.
    return ColunasItens + QStringLiteral(", r.MATFUN as MATFUN_BLOCO") + TabelasItens +
           QStringLiteral(" where r.MATFUN in {BLOCO} and r.MESANO = :wmes and r.EMPRESA = :wemp"
                          " plan sort (join (r index (PK_RDEGERAL), t index (PK_TABREMDESC),"
                          " tl index (PK_TIPO_LANC)))"
                          " order by r.MATFUN + 0, r.CODRDE || ''");
}

QString sqlRdeComp()
{
    return itensDoRegistro(QStringLiteral(" and r.TIPORDE = 9"));
}

QString sqlZuzazComp()
{
    return QStringLiteral("select distinct ") + colunasFolGeral() + colunasFuncionarioFolha()
        + QStringLiteral(", st.NOMESETOR"
                         " from FOLGERAL f"
                         " inner join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
                         " inner join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA and st.IMPRIM = 0)")
        + contratosMarcados(QStringLiteral("f"))
        + QStringLiteral(
            " left join CARGOSSALARIOS c on (c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMPRESA and c.TABELA = :wtab)"
            " left join CONTA_DEB cd on (cd.CODIGO = st.CONTA_DEB)"
            " where f.MESANO = :wmes and f.EMPRESA = :wemp and f.BRUTOCOMP > 0");
}

QString sqlSomaComp()
{
    return QStringLiteral(
        "select count(*) as QT, coalesce(sum(f.BRUTOCOMP), 0) as BT, coalesce(sum(f.DESCTOCOMP), 0) as DE,"
        " coalesce(sum(f.LIQUIDOCOMP), 0) as LI from FOLGERAL f"
        // the sectors the complementary sheets list
        " inner join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA and st.IMPRIM = 0)"
        " where f.MESANO = :wmes and f.EMPRESA = :wemp and f.BRUTOCOMP > 0"
        " and (cast(:wtodos as integer) = 1 or (f.LOTE = cast(:wlt as integer)"
        " and coalesce(f.REMERSSA, '') = cast(:wrem as varchar(15))))");
}

QString sqlFolComp()
{
    return QStringLiteral(
        "select fc.*, fu.NOME, fu.CPF, fu.BCOSAL, fu.AGESAL, fu.DVAGESAL, fu.CTASAL, fu.DIGCTA, st.NOMESETOR"
        " from FOLCOMP fc"
        " left join FUNCIONARIOS fu on (fu.CODIGO = fc.MATFUN and fu.EMP = fc.EMPRESA)"
        " left join SETORES st on (st.CODIGO = fc.CODSET and st.EMPRESA = fc.EMPRESA)"
        " where fc.MESANO = :wmes and fc.EMPRESA = :wemp and fc.DATPAG = :wdat");
}

QString sqlRelBco()
{
    return QStringLiteral("select ") + colunasFolGeral()
        + QStringLiteral(", fu.NOME, fu.ADMISSAO, fu.RG, fu.CPF, fu.BCOSAL, fu.AGESAL, fu.DVAGESAL, fu.CTASAL,"
                         " fu.DIGCTA, su.NOMESETOR, c.NOMECARGO"
                         " from FOLGERAL f"
                         " inner join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)")
        + setoresDoUsuario(QStringLiteral("f"))
        + QStringLiteral(
            " left join CARGOSSALARIOS c on (c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMPRESA and c.TABELA = :wtab)"
            " where f.MESANO = :wmes and f.EMPRESA = :wemp");
}

QString sqlResBases()
{
    return QStringLiteral(
        "select f.MESANO, sum(f.BASINSS) as BASINSS, sum(f.BASEMP) as BASEMP, sum(f.SALMAT) as SALMAT,"
        " sum(f.SALFAM) as SALFAM, sum(f.INSS) as INSS, sum(f.BASFGTS) as BASFGTS, sum(f.BASIRRF) as BASIRRF"
        " from FOLGERAL f where f.EMPRESA = :wemp group by f.MESANO");
}

QString sqlBasesRes()
{
    return QStringLiteral(
        "select r.MESANO, sum(r.BASINSS) as BASINSS, sum(r.BASEMP) as BASEMP, sum(r.SALFAM) as SALFAM,"
        " sum(r.INSS) as INSS, sum(r.BASFGTS) as BASFGTS, sum(r.BASIRRF) as BASIRRF"
        " from RESCISOES r where r.EMPRESA = :wemp and r.MESANO is not null group by r.MESANO");
}

QString sqlCesta()
{
    return QStringLiteral("select fu.CODIGO, fu.NOME, fu.SETOR, st.NOMESETOR from FUNCIONARIOS fu"
                          " left join SETORES st on (st.CODIGO = fu.SETOR and st.EMPRESA = fu.EMP)"
                          " where fu.EMP = :wemp and fu.CESTA = 1 and ")
        + texto(Ativos);
}

QString sqlAssociados()
{
    return QStringLiteral(
        "select fu.CODIGO, fu.NOME, fu.CNPJSIND, st.NOMESETOR, c.NOMECARGO from FUNCIONARIOS fu"
        " left join SETORES st on (st.CODIGO = fu.SETOR and st.EMPRESA = fu.EMP)"
        " left join CARGOSSALARIOS c on (c.CODIGO = fu.FUNCAO and c.EMPRESA = fu.EMP and c.TABELA = :wtab)"
        " where fu.EMP = :wemp and fu.CNPJSIND = :wcnpj order by fu.NOME");
}

QString sqlContrib()
{
    return QStringLiteral(
        "select r.MATFUN, fu.NOME, fu.CTPS, fu.SERIE, fu.ADMISSAO, fu.CNPJSIND, r.CODRDE, r.VALOR,"
        " s.NOME as SINDICATO, s.CNPJ from RDEGERAL r"
        " inner join FUNCIONARIOS fu on (fu.CODIGO = r.MATFUN and fu.EMP = r.EMPRESA)"
        " inner join SINDICATOS s on (s.CNPJ = fu.CNPJSIND)"
        // While no code was given, each union's own fee code.
        " where r.MESANO = :wmes and r.CODRDE = coalesce(cast(:wcod as char(3)), s.CODRDE) and r.EMPRESA = :wemp"
        " order by s.CNPJ, fu.NOME");
}

QString sqlRemDesc()
{
    return QStringLiteral("select * from TABREMDESC where EMPRESA = :wemp and CODIGO > '502' order by DESCRICAO");
}

QString sqlAniversario()
{
    // LOCAL_FOTO: the employee's picture, printed by the birthday list with photo.
    return QStringLiteral("select fu.CODIGO, fu.NOME, fu.DNASCTO, fu.SETOR, st.NOMESETOR,"
                          " extract(day from fu.DNASCTO) as DIA, fu.LOCAL_FOTO from FUNCIONARIOS fu"
                          " left join SETORES st on (st.CODIGO = fu.SETOR and st.EMPRESA = fu.EMP)"
                          " where fu.EMP = :wemp and extract(month from fu.DNASCTO) = :wm and ")
        + texto(Ativos) + QStringLiteral(" order by 6, 2");
}

QString sqlFuncSetor()
{
    return QStringLiteral(
               "select distinct fu.CODIGO as CODFUN, fu.NOME, fu.ADMISSAO, fu.SETOR, fu.CODAFT, fu.HAPPROF,"
               " st.NOMESETOR, substring(fu.SETOR from 1 for 6) as CODDEP, d.NOMEDEP,"
               " substring(fu.SETOR from 1 for 3) as CODSEC, sc.NOMESEC, c.NOMECARGO,"
               " case fu.JORNADA when 220 then '44' when 180 then '36' else '44' end"
               " from FUNCIONARIOS fu"
               " left join SETORES st on (st.CODIGO = fu.SETOR and st.EMPRESA = fu.EMP)"
               " left join DEPARTAMENTO d on (d.CODIGO = substring(fu.SETOR from 1 for 6)"
               " and d.CODSEC = substring(fu.SETOR from 1 for 3) and d.EMPRESA = fu.EMP)"
               " left join SECRETARIAS sc on (sc.CODIGO = substring(fu.SETOR from 1 for 3) and sc.EMPRESA = fu.EMP)"
               " left join CARGOSSALARIOS c on (c.CODIGO = fu.FUNCAO and c.EMPRESA = fu.EMP and c.TABELA = :wtab)"
               " where fu.EMP = :wemp and ")
        + texto(Ativos) + QStringLiteral(" order by 10, 8, 4, 2");
}

QString sqlResLotes()
{
    return QStringLiteral(
        "select f.LOTE, f.REMERSSA, f.STATUS, count(*) as WQTD, sum(f.LIQUIDO) as WLIQ,"
        " case f.STATUS when 2 then cast('A Pagar' as varchar(10)) when 3 then cast('Dep Aut' as varchar(10))"
        " when 8 then cast('Env Bco' as varchar(10)) when 9 then cast('Pag OK ' as varchar(10)) end as SITUACAO,"
        " l.DESCRICAO as NOMELOTE"
        " from FOLGERAL f left join LOTES l on (l.LOTE = f.LOTE)"
        " where f.MESANO = :wmes and f.EMPRESA = :wemp"
        " group by f.LOTE, f.REMERSSA, f.STATUS, l.DESCRICAO");
}

QString sqlResPrevSet()
{
    return QStringLiteral(
        "select substring(f.CODSET from 1 for 3) as CODSEC, sc.NOMESEC, f.CODSET, st.NOMESETOR,"
        " count(*) as NRFUNC, sum(f.BRUTO) as BRUTO, sum(f.DESCTO) as DESCTO, sum(f.LIQUIDO) as LIQUIDO"
        " from FOLMES f"
        " left join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA)"
        " left join SECRETARIAS sc on (sc.CODIGO = substring(f.CODSET from 1 for 3) and sc.EMPRESA = f.EMPRESA)"
        " where f.MESANO = :wmes and f.EMPRESA = :wemp"
        " group by 1, 2, 3, 4");
}

QString sqlRelCad()
{
    return texto(
        "select fu.*, tc.DESCRICAO, su.NOMESETOR, c.NOMECARGO, g.DESCRICAO as INSTRUCAO,"
        " substring(fu.SETOR from 1 for 3) as CODSEC, substring(fu.SETOR from 4 for 3) as CODDEP,"
        " case fu.ESTCIV when 1 then cast('Solteiro' as varchar(13)) when 2 then cast('Casado  ' as varchar(13))"
        " when 3 then cast('Outros  ' as varchar(13)) else cast('Não Informado' as varchar(13)) end as ESTADOCIVIL,"
        " case fu.SEXO when 0 then cast('Masculino' as varchar(13)) when 1 then cast('Feminino ' as varchar(13))"
        " else cast('Não Informado' as varchar(13)) end as DESCSEXO"
        " from FUNCIONARIOS fu"
        " inner join SETUSU su on (su.CODIGO = fu.SETOR and su.EMPRESA = fu.EMP and su.CODUSU = :wusu"
        " and su.IMPRIM = 0)"
        " inner join CARGOSSALARIOS c on (c.CODIGO = fu.FUNCAO and c.EMPRESA = fu.EMP and c.TABELA = :wtab"
        " and c.IMPRIM = 0)"
        " inner join TIPOCONTRATO tc on (tc.CODIGO = fu.CODCON and tc.EMPRESA = fu.EMP and tc.IMPRIM = 0)"
        " left join GRAUINSTRUCAO g on (g.CODIGO = fu.GRAU)"
        " where fu.EMP = :wemp");
}

QString sqlCodRdeSetor()
{
    return QStringLiteral(
        "select r.*, fu.NOME, f.CODSET as SETOR, st.NOMESETOR from RDEGERAL r"
        " inner join FUNCIONARIOS fu on (fu.CODIGO = r.MATFUN and fu.EMP = r.EMPRESA)"
        " left join FOLGERAL f on (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)"
        " left join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = r.EMPRESA)"
        " where r.MESANO = :wano and r.CODRDE = :wcod and r.EMPRESA = :wemp order by f.CODSET, fu.NOME");
}

QString sqlVlDesc()
{
    // Only the sectors the company prints (SETORES.IMPRIM = 0).
    return QStringLiteral(
        "select r.MATFUN, fu.NOME, r.VALOR, f.CODSET, st.NOMESETOR, f.LOTE from RDEGERAL r"
        " inner join FUNCIONARIOS fu on (fu.CODIGO = r.MATFUN and fu.EMP = r.EMPRESA)"
        " inner join FOLGERAL f on (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)"
        " inner join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = r.EMPRESA and st.IMPRIM = 0)"
        " where r.MESANO = :wmes and r.CODRDE = :wcod and r.EMPRESA = :wemp order by f.CODSET, fu.NOME");
}

QString sqlResSet()
{
    // Payroll items under the payroll row's sector, termination items under the termination's.
    return QStringLiteral(
        "select f.CODSET, st.NOMESETOR, r.MESANO, r.CODRDE, t.DESCRICAO, tl.DESCRICAO as TIPORDE,"
        " sum(r.VALREM) as REMUN, sum(r.VALDES) as DESCTO from RDEGERAL r"
        " inner join FOLGERAL f on (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)"
        " left join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = r.EMPRESA)"
        " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
        " left join TIPO_LANC tl on (tl.CODIGO = r.TIPORDE)"
        " where r.MESANO = :wmes and r.EMPRESA = :wemp"
        " group by f.CODSET, st.NOMESETOR, r.MESANO, r.CODRDE, t.DESCRICAO, tl.DESCRICAO"
        " union all "
        "select rc.CODSET, st.NOMESETOR, rc.MESANO, rr.CODRDE, t.DESCRICAO, tl.DESCRICAO,"
        " sum(rr.VALREM), sum(rr.VALDES) from RDERES rr"
        " inner join RESCISOES rc on (rc.CODIGO = rr.CODIGO and rc.EMPRESA = rr.EMPRESA and rc.VIARES = rr.VIARES)"
        " left join SETORES st on (st.CODIGO = rc.CODSET and st.EMPRESA = rr.EMPRESA)"
        " left join TABREMDESC t on (t.CODIGO = rr.CODRDE and t.EMPRESA = rr.EMPRESA)"
        " left join TIPO_LANC tl on (tl.CODIGO = rr.TIPOLAN)"
        " where rc.MESANO = :wmes and rc.EMPRESA = :wemp"
        " group by rc.CODSET, st.NOMESETOR, rc.MESANO, rr.CODRDE, t.DESCRICAO, tl.DESCRICAO"
        " order by 1, 4");
}

QString sqlMedFerias()
{
    return QStringLiteral(
        "select r.CODRDE, t.FERIAS, count(*) as WMES, sum(r.QUANT) as QTD, sum(r.VALOR) as VALOR"
        " from RDEGERAL r left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
        " where r.MATFUN = :wmat and r.EMPRESA = :wemp and r.CODRDE = :wcod"
        " and r.DATINI between :wdi and :wdf and substring(r.MESANO from 1 for 2) < '13'"
        " group by r.CODRDE, t.FERIAS");
}

QString sqlRdeAno()
{
    return QStringLiteral("select * from RDEGERAL where MATFUN = :WMAT and EMPRESA = :wemp");
}

QString sqlTabSal()
{
    return QStringLiteral("select * from CARGOSSALARIOS where EMPRESA = :wemp and TABELA = :wtab and CODIGO = :wcod");
}

QString sqlResPgAnual()
{
    return QStringLiteral("select f.CODSET, su.NOMESETOR, substring(f.MESANO from 1 for 2) as MES, count(*) as QTD,"
                          " sum(f.BRUTO) as BRUTO, sum(f.DESCTO) as DESCTO, sum(f.LIQUIDO) as LIQUIDO"
                          " from FOLGERAL f")
        + setoresDoUsuario(QStringLiteral("f")) + contratosMarcados(QStringLiteral("f"))
        + QStringLiteral(" where f.EMPRESA = :wemp and f.MESANO like :wano and f.MESANO < :wmesano"
                         " group by 1, 2, 3");
}

QString sqlDecimo()
{
    return QStringLiteral("select * from FOLGERAL where MATFUN = :wmat and MESANO = :wmesano and EMPRESA = :wemp");
}

QString sqlFuncDep()
{
    return QStringLiteral(
        "select fu.CODIGO, fu.NOME, fu.DEPIR, fu.DEPSF, fu.AUX_CRECHE, d.NOME as NOMFILHO, d.NASCTO, d.BAIXA,"
        " d.BAIXA_AUX, d.ES2200_93 from FUNCIONARIOS fu"
        " inner join DEPENDENTES d on (d.MATFUN = fu.CODIGO and d.EMP = fu.EMP)"
        " where fu.EMP = :wemp and (fu.CODAFT = 0 or fu.CODAFT > 10) order by fu.NOME, d.NOME");
}

QString sqlConfLiq()
{
    return QStringLiteral("select coalesce(sum(VALREM - VALDES), 0) as LIQ from RDEGERAL"
                          " where MATFUN = :wmat and MESANO = :wmes and EMPRESA = :wemp");
}

QString sqlResGer()
{
    return QStringLiteral(
               "select r.CODRDE, t.DESCRICAO, r.INCINSS, r.INCIRRF, r.INCFGTS, t.INC_PIS, tl.DESCRICAO as RDETIPO,"
               " r.TIPORDE, sum(r.VALREM) as REM, sum(r.VALDES) as DESCTO, cast('ZUZAZ' as varchar(10)) as TIPO"
               " from RDEGERAL r"
               " inner join FOLGERAL f on (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)")
        + setoresDoUsuario(QStringLiteral("f")) + contratosMarcados(QStringLiteral("f"))
        + texto(" left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
                " left join TIPO_LANC tl on (tl.CODIGO = r.TIPORDE)"
                " where r.MESANO = :wmes and r.EMPRESA = :wemp"
                " group by r.CODRDE, t.DESCRICAO, r.INCINSS, r.INCIRRF, r.INCFGTS, t.INC_PIS, tl.DESCRICAO, r.TIPORDE"
                " union all "
                "select rr.CODRDE, t.DESCRICAO, rr.INCINSS, rr.INCIRRF, rr.INCFGTS, t.INC_PIS, tl.DESCRICAO,"
                " rr.TIPOLAN, sum(rr.VALREM), sum(rr.VALDES), cast('RESCISÃO' as varchar(10))"
                " from RDERES rr"
                " inner join RESCISOES f on (f.CODIGO = rr.CODIGO and f.EMPRESA = rr.EMPRESA and f.VIARES = rr.VIARES)")
        + setoresDoUsuario(QStringLiteral("f"))
        + QStringLiteral(" left join TABREMDESC t on (t.CODIGO = rr.CODRDE and t.EMPRESA = rr.EMPRESA)"
                         " left join TIPO_LANC tl on (tl.CODIGO = rr.TIPOLAN)"
                         " where f.MESANO = :wmes and f.EMPRESA = :wemp"
                         " group by rr.CODRDE, t.DESCRICAO, rr.INCINSS, rr.INCIRRF, rr.INCFGTS, t.INC_PIS,"
                         " tl.DESCRICAO, rr.TIPOLAN");
}

QString sqlBases()
{
    return QStringLiteral(
               "select 1 as LINHA, coalesce(sum(f.BASFGTS), 0) as BEMP, coalesce(sum(f.INSS), 0) as INSS,"
               " coalesce(sum(f.SALMAT), 0) as SMAT, coalesce(sum(f.SALFAM), 0) as SFAM,"
               " cast(0 as numeric(18,4)) as DECTER, count(*) as TOT from FOLGERAL f")
        + setoresDoUsuario(QStringLiteral("f"))
        + QStringLiteral(" where f.MESANO = :wmesano and f.EMPRESA = :wemp"
                         " union all "
                         "select 2, coalesce(sum(f.BASFGTS), 0),"
                         " coalesce(sum(coalesce(f.INSS, 0) + coalesce(f.INSSDEC, 0)), 0),"
                         " coalesce(sum(f.SALMAT), 0), coalesce(sum(f.SALFAM), 0), coalesce(sum(f.DECIMO), 0),"
                         " count(*) from RESCISOES f")
        + setoresDoUsuario(QStringLiteral("f"))
        + QStringLiteral(" where f.MESANO = :wmesano and f.EMPRESA = :wemp order by 1");
}

QString sqlEmprestimo()
{
    return QStringLiteral("select * from EMPRESTIMOS where EMPRESA = :wemp");
}

QString sqlEmpParc()
{
    return QStringLiteral("select r.MATFUN, r.CODRDE, r.MESANO, r.VALOR, r.TOTPARC, t.DESCRICAO from RDEGERAL r"
                          " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
                          " where r.MATFUN = :wmat and r.ORIGEM = :wori and r.EMPRESA = :wemp order by r.TOTPARC");
}

QString sqlEmprestPP()
{
    return QStringLiteral("select * from EMPRESTIMO_PULA where ID_EMPREST = :wid");
}

QString sqlLotePag()
{
    return QStringLiteral("select * from LOTE_DOCPAG where MESANO = :WMES and LOTE = :WLOTE and EMPRESA = :wemp");
}

QString sqlConsig()
{
    return QStringLiteral(
        "select r.MATFUN, fu.NOME, f.CODSET, substring(f.CODSET from 1 for 3) as CODSEC, st.NOMESETOR, r.CODRDE,"
        " t.DESCRICAO, r.VALOR, r.TOTPARC, bc.BANCO, b.DESCRICAO as NOMEBANCO from RDEGERAL r"
        " inner join BANCOS_CONSIG bc on (bc.CODRDE = r.CODRDE)"
        " left join BANCOS b on (b.CODIGO = bc.BANCO)"
        " inner join FUNCIONARIOS fu on (fu.CODIGO = r.MATFUN and fu.EMP = r.EMPRESA)"
        " left join FOLGERAL f on (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)"
        " left join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = r.EMPRESA)"
        " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
        " where r.MESANO = :wmes and r.EMPRESA = :wemp");
}

QString sqlTipoCont()
{
    return QStringLiteral("select f.CODCON, tc.DESCRICAO, substring(f.CODSET from 1 for 3) as CODSEC, sc.NOMESEC,"
                          " count(*) as WQT, sum(f.BRUTO) as VLB, sum(f.DESCTO) as VLD, sum(f.LIQUIDO) as VLI"
                          " from FOLGERAL f")
        + setoresDoUsuario(QStringLiteral("f")) + contratosMarcados(QStringLiteral("f"))
        + QStringLiteral(
            " left join SECRETARIAS sc on (sc.CODIGO = substring(f.CODSET from 1 for 3) and sc.EMPRESA = f.EMPRESA)"
            " where f.MESANO = :wmes and f.EMPRESA = :wemp group by 1, 2, 3, 4");
}

QString sqlResRecurso()
{
    return QStringLiteral(
        "select substring(f.MESANO from 1 for 2) as MES, cd.CONTA, cd.TITULAR, count(*) as QTD,"
        " sum(f.BRUTO) as VLB, sum(f.DESCTO) as VLD, sum(f.LIQUIDO) as VLI from FOLGERAL f"
        " left join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA)"
        " left join CONTA_DEB cd on (cd.CODIGO = st.CONTA_DEB)"
        " where f.EMPRESA = :wemp and substring(f.MESANO from 3 for 4) = :wano group by 1, 2, 3");
}

QString sqlResRdeAno()
{
    return texto(
        "select substring(r.MESANO from 1 for 2) as MES, r.CODRDE, t.DESCRICAO, sum(r.VALOR) as VALOR,"
        " cast('ZUZAZ' as varchar(10)) as TIPO from RDEGERAL r"
        " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
        " where r.EMPRESA = :wemp and substring(r.MESANO from 3 for 4) = :wano group by 1, 2, 3"
        " union all "
        "select substring(rs.MESANO from 1 for 2), rr.CODRDE, t.DESCRICAO, sum(rr.VALOR),"
        " cast('RESCISÃO' as varchar(10)) from RDERES rr"
        " inner join RESCISOES rs on (rs.CODIGO = rr.CODIGO and rs.EMPRESA = rr.EMPRESA and rs.VIARES = rr.VIARES)"
        " left join TABREMDESC t on (t.CODIGO = rr.CODRDE and t.EMPRESA = rr.EMPRESA)"
        " where rs.EMPRESA = :wemp and substring(rs.MESANO from 3 for 4) = :wano group by 1, 2, 3");
}

QString sqlResSetEnc()
{
    return QStringLiteral(
        "select f.CODSET as CODIGO, substring(f.CODSET from 1 for 3) as WSEC, st.NOMESETOR, count(*) as WQT,"
        " sum(f.BRUTO) as BT, sum(f.BASINSS) as BINSS, sum(f.BASFGTS) as BFGTS,"
        " sum(f.BASFGTS * %1) as BFGTSPERC, sum(f.SALMAT) as SMAT,"
        " e.INCEMPRESA, e.TERCEIROS, e.ALQ_RATAJUST, e.ALQFAP, e.ALQRAT, e.PERC_PIS"
        " from FOLGERAL f"
        " inner join EMPRESA e on (e.CODIGO = f.EMPRESA)"
        " left join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
        "%2"
        " left join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA)"
        " where f.MESANO = :wmes and f.EMPRESA = :wemp"
        " group by f.CODSET, st.NOMESETOR, e.INCEMPRESA, e.TERCEIROS, e.ALQ_RATAJUST, e.ALQFAP, e.ALQRAT,"
        " e.PERC_PIS")
        .arg(SqlAliquotaFGTS(QStringLiteral("fu"), QStringLiteral("cat")),
             JuntaCategoriaFGTS(QStringLiteral("fu"), QStringLiteral("cat")));
}

} // namespace zuzaz::relat
