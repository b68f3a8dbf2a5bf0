#include "GeracaoItens.h"

#include "data/Dados.h"
#include "data/ItemMes.h"
#include "data/RegrasSalario.h"
#include "payroll/ItensManuais.h"
#include "payroll/TotaisPorLote.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"

#include <QHash>
#include <QSet>

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

template <typename F>
void emTransacao(db::Connection &c, F &&f)
{
    c.startTransaction();
    try {
        f();
        c.commit();
    } catch (...) {
        if (c.inTransaction())
            c.rollback();
        throw;
    }
}

// The header's STATUS of each employee of the month (absent: no header).
QHash<int, int> statusDoMes(db::Connection &c, int empresa, const QString &mesAno)
{
    QHash<int, int> s;
    for (const auto &l : c.execute(QStringLiteral("SELECT MATFUN, STATUS FROM FOLMES WHERE EMPRESA = ? AND MESANO = ?"),
                                   {empresa, mesAno})
                             .rows)
        s.insert(l[0].toInt(), l[1].toInt());
    return s;
}

// The pay item's description in the company's catalogue (empty when it has none).
QString descricaoItem(db::Connection &c, int empresa, const QString &codigo)
{
    const auto r = c.execute(QStringLiteral("SELECT DESCRICAO FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"),
                             {codigo, empresa});
    return r.rows.empty() ? QString() : r.rows[0][0].toString().trimmed();
}

// The employees with an item of the code and kind in the month (of any origin, or of the
// one the condition names), read once for a run that writes one item each.
QSet<int> comItem(db::Connection &c, int empresa, const QString &mesAno, const QString &codigo, int tipoRde,
                  const QString &condicao = QString())
{
    QSet<int> s;
    for (const auto &l : c.execute(QStringLiteral("SELECT DISTINCT MATFUN FROM RDEMES WHERE EMPRESA = ? AND MESANO = ? "
                                                  "AND CODRDE = ? AND TIPORDE = ?")
                                       + condicao,
                                   {empresa, mesAno, codigo, tipoRde})
                             .rows)
        s.insert(l[0].toInt());
    return s;
}

QString textoLiberado(const QString &codigo, const QString &descricao, const QString &nome)
{
    return QStringLiteral("Código - ") + codigo + QStringLiteral(" - ") + descricao + QStringLiteral(" Não Foi lançado para - ") +
           nome + QStringLiteral("\rPois o calculo deste funcionário ja foi liberado");
}

} // namespace

Currency ValorGerado(FormaGeracao forma, const Currency &percentualOuValor, const Currency &base)
{
    if (forma == FormaGeracao::Valor)
        return percentualOuValor;
    return base.percent(percentualOuValor);
}

bool MesCalculadoGeracao(db::Connection &c, int empresa, const QString &mesAno)
{
    return !c.execute(QStringLiteral("SELECT FIRST 1 1 FROM FOLMES WHERE EMPRESA = ? AND MESANO = ?"), {empresa, mesAno})
                .rows.empty();
}

std::vector<FuncionarioGeracao> PopulacaoGeracao(db::Connection &c, int empresa, const QString &mesAno,
                                                 int tabelaSalarios)
{
    std::vector<FuncionarioGeracao> lista;
    const auto r = c.execute(
        QStringLiteral("SELECT M.MATFUN, F.NOME, M.BRUTO, M.SALFAM, M.SALMES FROM FOLMES M "
                       "INNER JOIN FUNCIONARIOS F ON F.CODIGO = M.MATFUN AND F.EMP = M.EMPRESA "
                       "INNER JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP AND C.TABELA = ? "
                       "INNER JOIN SETORES S ON S.CODIGO = F.SETOR AND S.EMPRESA = F.EMP "
                       "INNER JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMP "
                       "WHERE M.EMPRESA = ? AND M.MESANO = ? AND COALESCE(C.IMPRIM, 0) = 0 "
                       "AND COALESCE(S.IMPRIM, 0) = 0 AND COALESCE(T.IMPRIM, 0) = 0 ORDER BY F.NOME, M.MATFUN"),
        {tabelaSalarios, empresa, mesAno});
    lista.reserve(r.rows.size());
    for (const auto &l : r.rows) {
        FuncionarioGeracao f;
        f.matFun = l[0].toInt();
        f.nome = l[1].toString().trimmed();
        f.bruto = moeda(l[2]);
        f.salFam = moeda(l[3]);
        f.salario = moeda(l[4]);
        lista.push_back(f);
    }
    return lista;
}

void CalculaGeracao(TDMDados &dados, int empresa, const QString &mesAno, int tabelaParametros, BaseGeracao base,
                    FormaGeracao forma, const Currency &percentualOuValor, std::vector<FuncionarioGeracao> &lista)
{
    db::Connection &c = dados.TOLV.connection();
    Currency minimo;
    const auto par = c.execute(QStringLiteral("SELECT SALMIN FROM TABPARAMETROS WHERE NUMERO = ?"), {tabelaParametros});
    if (!par.rows.empty())
        minimo = moeda(par.rows[0][0]);
    // the marked earnings of each employee in the month, read once
    QHash<int, Currency> marcados;
    if (base == BaseGeracao::Selecionar) {
        for (const auto &l : c.execute(QStringLiteral("SELECT R.MATFUN, SUM(R.VALOR) FROM RDEMES R "
                                                      "INNER JOIN TABREMDESC T ON T.CODIGO = R.CODRDE "
                                                      "AND T.EMPRESA = R.EMPRESA WHERE R.EMPRESA = ? AND R.MESANO = ? "
                                                      "AND R.CODRDE < '501' AND T.IMPRIM = 0 GROUP BY R.MATFUN"),
                                       {empresa, mesAno})
                                 .rows)
            marcados.insert(l[0].toInt(), moeda(l[1]));
    }
    ClientDataSet &func = *dados.CDS_Funcionarios;
    for (FuncionarioGeracao &f : lista) {
        if (!f.selecionado)
            continue;
        switch (base) {
        case BaseGeracao::Minimo: f.base = minimo; break;
        case BaseGeracao::SalarioBase: f.base = f.salario; break;
        case BaseGeracao::Bruto: f.base = f.bruto - f.salFam; break;
        case BaseGeracao::Selecionar: f.base = marcados.value(f.matFun); break;
        case BaseGeracao::SalBaseFixos: {
            func.close();
            func.paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
            func.open();
            func.setIndexFieldNames(QStringLiteral("CODIGO"));
            if (!func.findKey({f.matFun})) {
                f.base = Currency();
                break;
            }
            const Currency nivel =
                salarioDoNivel(AbreCargoTabela(dados, func.fieldByName(QStringLiteral("FUNCAO")).asString().trimmed()),
                               int(func.fieldByName(QStringLiteral("NIVSAL")).asInteger()));
            f.base = nivel + SalarioNivelFixos(dados, f.matFun, 30);
            break;
        }
        }
        f.valor = ValorGerado(forma, percentualOuValor, f.base);
    }
}

ResultadoGeracao GravaGeracao(db::Connection &c, int empresa, const QString &mesAno, const QString &codigo,
                              const std::vector<FuncionarioGeracao> &lista)
{
    ResultadoGeracao r;
    const int tipo = TipoRdeDoCodigo(codigo, 0);
    emTransacao(c, [&] {
        const QHash<int, int> status = statusDoMes(c, empresa, mesAno);
        const QString descricao = descricaoItem(c, empresa, codigo);
        // who has the hand item already (it is changed, otherwise written)
        QSet<int> temItem = comItem(c, empresa, mesAno, codigo, tipo, QStringLiteral(" AND TIPO = 1"));
        db::AdiaEscritas adia(c, totaisDoCabecalhoPorLote());
        for (const FuncionarioGeracao &f : lista) {
            if (!f.selecionado || f.valor <= Currency())
                continue;
            if (!status.contains(f.matFun) || status.value(f.matFun) != 0) {
                r.avisos << textoLiberado(codigo, descricao, f.nome);
                continue;
            }
            if (temItem.contains(f.matFun)) {
                db::escreveSemContagem(c,
                                       QStringLiteral("UPDATE RDEMES SET VALOR = ?, QUANT = 30 WHERE MATFUN = ? "
                                                      "AND EMPRESA = ? AND MESANO = ? AND CODRDE = ? "
                                                      "AND TIPORDE = ? AND TIPO = 1"),
                                       {QVariant::fromValue(f.valor), f.matFun, empresa, mesAno, codigo, tipo});
            } else {
                GravaItemManual(c, empresa, mesAno, {f.matFun, codigo, 0, Currency::fromInt(30), f.valor, QString()});
                temItem.insert(f.matFun);
            }
            ++r.gravados;
        }
    });
    return r;
}

std::vector<DiferencaFuncionario> DiferencasReajuste(db::Connection &c, int empresa, const QString &mesRef,
                                                     const QString &codigo, const Currency &percentual,
                                                     const QString &cnpjSindicato)
{
    std::vector<DiferencaFuncionario> lista;
    QString sql = QStringLiteral(
        "SELECT R.MATFUN, F.NOME, SUM(R.VALOR), MAX(G.SALMES), MAX(T.DESCRICAO) FROM RDEGERAL R "
        "INNER JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
        "LEFT JOIN FOLGERAL G ON G.MATFUN = R.MATFUN AND G.EMPRESA = R.EMPRESA AND G.MESANO = R.MESANO "
        "LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
        "WHERE R.EMPRESA = ? AND R.MESANO = ? AND R.CODRDE = ? AND F.CODAFT = 0 ");
    std::vector<QVariant> params{empresa, mesRef, codigo};
    if (!cnpjSindicato.isEmpty()) {
        sql += QStringLiteral("AND F.CNPJSIND = ? ");
        params.push_back(cnpjSindicato);
    }
    sql += QStringLiteral("GROUP BY R.MATFUN, F.NOME ORDER BY F.NOME, R.MATFUN");
    for (const auto &l : c.execute(sql, params).rows) {
        DiferencaFuncionario d;
        d.matFun = l[0].toInt();
        d.nome = l[1].toString().trimmed();
        d.valorPago = moeda(l[2]);
        d.descricao = l[4].toString().trimmed();
        d.percentual = percentual;
        // the salary item is readjusted on the month's salary, not on what was paid
        const Currency base = codigo == QLatin1String("101") ? moeda(l[3]) : d.valorPago;
        d.diferenca = base.percent(percentual);
        lista.push_back(d);
    }
    return lista;
}

std::vector<DiferencaFuncionario> DiferencasEntreMeses(db::Connection &c, int empresa, const QString &mesAno,
                                                       const QString &mesRef, const QString &codigo)
{
    std::vector<DiferencaFuncionario> lista;
    const auto r = c.execute(
        QStringLiteral("SELECT R.MATFUN, M.NOMEFUN, SUM(R.VALOR), "
                       "(SELECT SUM(G.VALOR) FROM RDEGERAL G WHERE G.MATFUN = R.MATFUN AND G.EMPRESA = R.EMPRESA "
                       "AND G.MESANO = ? AND G.CODRDE = R.CODRDE), MAX(T.DESCRICAO) "
                       "FROM RDEMES R LEFT JOIN FOLMES M ON M.MATFUN = R.MATFUN AND M.EMPRESA = R.EMPRESA "
                       "AND M.MESANO = R.MESANO "
                       "LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                       "WHERE R.EMPRESA = ? AND R.MESANO = ? AND R.CODRDE = ? "
                       "GROUP BY R.MATFUN, M.NOMEFUN, R.EMPRESA, R.CODRDE ORDER BY M.NOMEFUN, R.MATFUN"),
        {mesRef, empresa, mesAno, codigo});
    for (const auto &l : r.rows) {
        DiferencaFuncionario d;
        d.matFun = l[0].toInt();
        d.nome = l[1].toString().trimmed();
        d.valorDevido = moeda(l[2]);
        d.valorPago = moeda(l[3]);
        d.descricao = l[4].toString().trimmed();
        d.diferenca = d.valorDevido - d.valorPago;
        lista.push_back(d);
    }
    return lista;
}

ResultadoGeracao GravaDiferencas(db::Connection &c, int empresa, const QString &mesAno, const QString &codigo,
                                 int tipoRde, const QString &observacao,
                                 const std::vector<DiferencaFuncionario> &lista)
{
    ResultadoGeracao r;
    const int tipo = TipoRdeDoCodigo(codigo, tipoRde);
    emTransacao(c, [&] {
        const QHash<int, int> status = statusDoMes(c, empresa, mesAno);
        const QString descricao = descricaoItem(c, empresa, codigo);
        QSet<int> temItem = comItem(c, empresa, mesAno, codigo, tipo);
        db::AdiaEscritas adia(c, totaisDoCabecalhoPorLote());
        for (const DiferencaFuncionario &d : lista) {
            if (d.diferenca <= Currency())
                continue;
            if (!status.contains(d.matFun) || status.value(d.matFun) != 0) {
                r.avisos << textoLiberado(codigo, descricao, d.nome);
                continue;
            }
            if (temItem.contains(d.matFun)) {
                r.avisos << QStringLiteral("Já existe um lançamento com este código para - ") + d.nome;
                continue;
            }
            GravaItemManual(c, empresa, mesAno, {d.matFun, codigo, tipo, Currency::fromInt(30), d.diferenca, observacao});
            temItem.insert(d.matFun);
            ++r.gravados;
        }
    });
    return r;
}

} // namespace zuzaz
