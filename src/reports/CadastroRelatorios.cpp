#include "CadastroRelatorios.h"

#include "data/RegrasFGTS.h"

#include "data/RegrasSalario.h"
#include "platform/db/FbConnection.h"

#include <array>
#include <map>

namespace zuzaz::relat {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

Currency centavos(const Currency &c)
{
    return c.rounded(2, Rounding::HalfEven);
}

} // namespace

std::vector<LinhaCustoOperacional> CustoOperacional(const std::vector<FuncionarioCusto> &funcionarios,
                                                    const TaxasCusto &taxas)
{
    struct Soma {
        QString nome;
        int qtd = 0;
        Currency bruto, base, fgts;
    };
    std::map<QString, Soma> setores;   // ordered by sector code: secretariat first
    for (const FuncionarioCusto &f : funcionarios) {
        Soma &s = setores[f.setor];
        s.nome = f.nomeSetor;
        ++s.qtd;
        s.bruto += f.salTotal;
        // Category 11 bears no employer charge on this cost.
        if (f.categoria.trimmed() != QLatin1String("11")) {
            s.base += f.salTotal;
            s.fgts += f.salTotal.percent(f.perFgts);
        }
    }
    std::vector<LinhaCustoOperacional> linhas;
    linhas.reserve(setores.size());
    for (const auto &[codigo, s] : setores) {
        LinhaCustoOperacional l;
        l.codigo = codigo;
        l.codSec = codigo.left(3);
        l.nomeSetor = s.nome;
        l.qtd = s.qtd;
        l.bruto = centavos(s.bruto);
        l.fgts = centavos(s.fgts);
        l.gps = centavos(s.base.percent(taxas.incEmpresa)) + centavos(s.base.percent(taxas.fap))
                + centavos(s.base.percent(taxas.terceiros)) + centavos(s.base.percent(taxas.rat))
                + centavos(s.base.percent(taxas.ratAjustado));
        l.pis = centavos(s.base.percent(taxas.pis));
        l.provisao = centavos((s.base / 12) * 2);
        l.total = l.bruto + l.gps + l.fgts + l.provisao;
        linhas.push_back(l);
    }
    return linhas;
}

std::vector<FuncionarioCusto> FuncionariosCusto(db::Connection &con, int empresa)
{
    const db::QueryResult r = con.execute(
        // the FGTS rate: the employee's own, else his category's (Lei 8.036/1990 art. 15)
        QStringLiteral("select fu.SETOR, st.NOMESETOR, fu.CODCAT, fu.SALTOTAL, ")
            + SqlAliquotaFGTS(QStringLiteral("fu"), QStringLiteral("cat"))
            + QStringLiteral(" from FUNCIONARIOS fu"
                             " inner join SETORES st on (st.CODIGO = fu.SETOR and st.EMPRESA = fu.EMP)")
            + JuntaCategoriaFGTS(QStringLiteral("fu"), QStringLiteral("cat"))
            + QStringLiteral(" where fu.EMP = ? and fu.CODAFT = 0"),
        {empresa});
    std::vector<FuncionarioCusto> f;
    f.reserve(r.rows.size());
    for (const db::Row &row : r.rows)
        f.push_back({row[0].toString().trimmed(), row[1].toString().trimmed(), row[2].toString().trimmed(),
                     moeda(row[3]), moeda(row[4])});
    return f;
}

TaxasCusto TaxasCustoEmpresa(db::Connection &con, int empresa)
{
    const db::QueryResult r = con.execute(
        QStringLiteral("select INCEMPRESA, TERCEIROS, ALQ_RATAJUST, ALQFAP, ALQRAT, PERC_PIS from EMPRESA"
                       " where CODIGO = ?"),
        {empresa});
    if (r.rows.empty())
        return {};
    const db::Row &l = r.rows[0];
    return {moeda(l[0]), moeda(l[1]), moeda(l[2]), moeda(l[3]), moeda(l[4]), moeda(l[5])};
}

std::vector<Nomeado> Nomeados(db::Connection &con, int empresa, int tabela, const QDate &de, const QDate &ate,
                              bool todos, const QString &mesAno)
{
    // The month's earnings per employee: those of his fixed items with DESVIO 0 apart.
    const db::QueryResult valores = con.execute(
        QStringLiteral("select r.MATFUN,"
                       " sum(case when exists (select 1 from RDEFIXAS x where x.MATFUN = r.MATFUN and x.EMPRESA = r.EMPRESA"
                       "   and x.CODRDE = r.CODRDE and coalesce(x.DESVIO, 0) = 0) then r.VALREM else 0 end),"
                       " sum(r.VALREM)"
                       " from RDEGERAL r where r.EMPRESA = ? and r.MESANO = ?"
                       " and r.MATFUN in (select n.MATFUN from FUNCIONARIOS_NOMEIA n where n.EMPRESA = ?)"
                       " group by r.MATFUN"),
        {empresa, mesAno, empresa});
    std::map<int, std::pair<Currency, Currency>> doMes;
    for (const db::Row &row : valores.rows)
        doMes[row[0].toInt()] = {moeda(row[1]), moeda(row[2])};

    const db::QueryResult r = con.execute(
        QStringLiteral("select n.MATFUN, f.NOME, ca.NOMECARGO, sa.NOMESETOR, cn.NOMECARGO, sn.NOMESETOR"
                       " from FUNCIONARIOS_NOMEIA n"
                       " join FUNCIONARIOS f on (f.CODIGO = n.MATFUN and f.EMP = n.EMPRESA)"
                       " left join CARGOSSALARIOS ca on (ca.CODIGO = f.FUNCAO and ca.EMPRESA = f.EMP and ca.TABELA = ?)"
                       " left join SETORES sa on (sa.CODIGO = f.SETOR and sa.EMPRESA = f.EMP)"
                       " left join CARGOSSALARIOS cn on (cn.CODIGO = n.FUNCAO and cn.EMPRESA = n.EMPRESA and cn.TABELA = ?)"
                       " left join SETORES sn on (sn.CODIGO = n.SETOR and sn.EMPRESA = n.EMPRESA)"
                       " where n.EMPRESA = ? and n.DATA_INI >= ? and (n.DATA_FIM is null or n.DATA_FIM <= ?)"
                       " and (? = 1 or n.STATUS = 'A')"
                       " order by f.NOME, n.MATFUN, n.DATA_INI"),
        {tabela, tabela, empresa, de, ate, todos ? 1 : 0});
    std::vector<Nomeado> lista;
    for (const db::Row &row : r.rows) {
        Nomeado n;
        n.matfun = row[0].toInt();
        n.nome = row[1].toString().trimmed();
        n.funAtual = row[2].toString().trimmed();
        n.setAtual = row[3].toString().trimmed();
        n.funNomeia = row[4].toString().trimmed();
        n.setNomeia = row[5].toString().trimmed();
        if (const auto it = doMes.find(n.matfun); it != doMes.end()) {
            n.valNomeia = it->second.first;
            n.valAtual = it->second.second - it->second.first;
        }
        n.diferenca = n.valAtual + n.valNomeia;
        lista.push_back(std::move(n));
    }
    return lista;
}

std::vector<ContagemTipo> ContagemPorTipoContrato(db::Connection &con, int empresa)
{
    const db::QueryResult r = con.execute(
        QStringLiteral("select tc.DESCRICAO, count(fu.CODIGO) from FUNCIONARIOS fu"
                       " inner join TIPOCONTRATO tc on (tc.CODIGO = fu.CODCON and tc.EMPRESA = fu.EMP and tc.IMPRIM = 0)"
                       " inner join SETORES st on (st.CODIGO = fu.SETOR and st.EMPRESA = fu.EMP and st.IMPRIM = 0)"
                       " where fu.EMP = ? and fu.CODAFT = 0 group by tc.DESCRICAO order by tc.DESCRICAO"),
        {empresa});
    std::vector<ContagemTipo> c;
    for (const db::Row &row : r.rows)
        c.push_back({row[0].toString().trimmed(), row[1].toInt()});
    return c;
}

std::vector<ContagemSecretaria> ContagemPorSecretaria(db::Connection &con, int empresa)
{
    // A sector whose secretariat has no row still counts (under an empty name), so that the
    // secretariats add up to the total by contract type.
    const db::QueryResult r = con.execute(
        QStringLiteral("select tc.DESCRICAO, substring(fu.SETOR from 1 for 3) as CODSEC, sc.NOMESEC,"
                       " count(fu.CODIGO) from FUNCIONARIOS fu"
                       " inner join TIPOCONTRATO tc on (tc.CODIGO = fu.CODCON and tc.EMPRESA = fu.EMP and tc.IMPRIM = 0)"
                       " inner join SETORES st on (st.CODIGO = fu.SETOR and st.EMPRESA = fu.EMP and st.IMPRIM = 0)"
                       " left join SECRETARIAS sc on (sc.CODIGO = substring(fu.SETOR from 1 for 3)"
                       " and sc.EMPRESA = fu.EMP)"
                       " where fu.EMP = ? and fu.CODAFT = 0"
                       " group by tc.DESCRICAO, substring(fu.SETOR from 1 for 3), sc.NOMESEC"
                       " order by 1, 2"),
        {empresa});
    std::vector<ContagemSecretaria> c;
    for (const db::Row &row : r.rows)
        c.push_back({row[0].toString().trimmed(), row[1].toString().trimmed(), row[2].toString().trimmed(),
                     row[3].toInt()});
    return c;
}

std::vector<LinhaResumoTipo> ResumoTipoContrato(const std::vector<ContagemTipo> &porTipo,
                                                const std::vector<ContagemSecretaria> &porSecretaria)
{
    std::vector<LinhaResumoTipo> l;
    int total = 0;
    for (const ContagemTipo &t : porTipo) {
        l.push_back({QString(), QString(), t.descricao, t.qtd});
        total += t.qtd;
    }
    l.push_back({QString(), QString(), QStringLiteral("TOTAL"), total});
    l.push_back({QString(), QString(), QStringLiteral("RESUMO POR SECRETARIA"), total});
    for (const ContagemSecretaria &s : porSecretaria)
        l.push_back({s.codSec, s.descricao, s.nomeSec, s.qtd});
    return l;
}

bool EtiquetaDoFuncionario(db::Connection &con, int empresa, int tabela, int codigo, EtiquetaCarteira &e)
{
    const db::QueryResult r = con.execute(
        QStringLiteral("select fu.CODIGO, fu.NOME, fu.FUNCAO, fu.NOMCID, fu.ENDERECO, fu.NUMERO, fu.ADMISSAO,"
                       " fu.SALARIO, fu.FIXOS, fu.SALTOTAL, c.NOMECARGO from FUNCIONARIOS fu"
                       " left join CARGOSSALARIOS c on (c.CODIGO = fu.FUNCAO and c.EMPRESA = fu.EMP and c.TABELA = ?)"
                       " where fu.EMP = ? and fu.CODIGO = ?"),
        {tabela, empresa, codigo});
    if (r.rows.empty())
        return false;
    const db::Row &l = r.rows[0];
    e.codigo = l[0].toInt();
    e.nome = l[1].toString().trimmed();
    e.cargo = l[2].toString().trimmed();
    e.cidade = l[3].toString().trimmed();
    e.endereco = l[4].toString().trimmed() + QStringLiteral(" - ") + l[5].toString().trimmed();
    e.admissao = l[6].toDate();
    e.salario = moeda(l[7]);
    e.fixos = moeda(l[8]);
    e.salTotal = moeda(l[9]);
    e.nomeCargo = l[10].toString().trimmed();
    return true;
}

QString PerguntaAtualizaSalarios(const QString &nomeEmpresa, int empresa, int quantos)
{
    return QStringLiteral("Atualizar salário (SALARIO), fixos (FIXOS) e total (SALTOTAL) na tabela FUNCIONARIOS de "
                          "%1 funcionário(s) listado(s) da empresa %2 - %3, e os valores dos seus fixos (RDEFIXAS), "
                          "pela tabela de salários?")
        .arg(quantos)
        .arg(empresa)
        .arg(nomeEmpresa.trimmed());
}

ResultadoAtualizacao AtualizaSalarios(db::Connection &con, int empresa, int tabela, const QList<int> &codigos,
                                      const Currency &salarioMinimo, const std::function<void(int)> &progresso)
{
    ResultadoAtualizacao res;
    if (codigos.isEmpty())
        return res;
    // The salary table of the company, read once: job -> the twelve level salaries.
    QHash<QString, std::array<Currency, 12>> salarios;
    {
        QString colunas;
        for (int n = 1; n <= 12; ++n)
            colunas += QStringLiteral(", ") + colunaSalarioNivel(n);
        const db::QueryResult c = con.execute(
            QStringLiteral("select CODIGO") + colunas + QStringLiteral(" from CARGOSSALARIOS where EMPRESA = ? and TABELA = ?"),
            {empresa, tabela});
        for (const db::Row &row : c.rows) {
            std::array<Currency, 12> s;
            for (int n = 0; n < 12; ++n)
                s[size_t(n)] = moeda(row[size_t(n + 1)]);
            salarios.insert(row[0].toString().trimmed(), s);
        }
    }
    db::TransactionScope transacao(con);
    // The company's employees read once, in the transaction that writes them.
    const db::QueryResult f = con.execute(
        QStringLiteral("select CODIGO, NOME, FUNCAO, NIVSAL, TIPO_SALARIO, SALARIO from FUNCIONARIOS where EMP = ?"),
        {empresa});
    QHash<int, const db::Row *> porCodigo;
    for (const db::Row &row : f.rows)
        porCodigo.insert(row[0].toInt(), &row);
    int feitos = 0;
    for (int codigo : codigos) {
        if (progresso)
            progresso(++feitos);
        const db::Row *linha = porCodigo.value(codigo);
        if (!linha)
            continue;
        const db::Row l(linha->begin() + 1, linha->end());
        const int nivel = l[2].isNull() ? 0 : l[2].toInt();
        const auto tab = salarios.constFind(l[1].toString().trimmed());
        const Currency salarioNivel =
            (nivel >= 1 && nivel <= 12 && tab != salarios.constEnd()) ? (*tab)[size_t(nivel - 1)] : Currency();
        if (salarioNivel.isZero()) {
            res.semSalario << QString::number(codigo) + QStringLiteral(" - ") + l[0].toString().trimmed();
            continue;
        }
        const Currency salario = l[3].toInt() == 1 ? salarioNivel : moeda(l[4]);
        const Currency fixos = ValorizaFixos(con, empresa, codigo, salarioNivel, salarioMinimo, 30);
        con.execute(QStringLiteral("update FUNCIONARIOS set SALARIO = ?, FIXOS = ?, SALTOTAL = ?"
                                   " where EMP = ? and CODIGO = ?"),
                    {QVariant::fromValue(salario), QVariant::fromValue(fixos), QVariant::fromValue(salario + fixos),
                     empresa, codigo});
        ++res.atualizados;
    }
    transacao.commit();
    return res;
}

} // namespace zuzaz::relat
