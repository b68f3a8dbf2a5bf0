#include "CorrecoesCliente.h"

#include "data/Dados.h"
#include "data/Regras.h"
#include "data/RegrasSalario.h"
#include "data/Sessao.h"
#include "payroll/RegrasINSS.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"

#include <QDate>
#include <QMap>
#include <QSet>

#include <map>
#include <memory>
#include <utility>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }
QString textoLinhas(long n) { return n == 1 ? S("1 linha") : S("%1 linhas").arg(n); }

Currency moeda(const QVariant &v) { return Currency::fromVariant(v).value_or(Currency()); }

bool nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Two values of one column read back the same (numbers by value, text as stored).
bool mesmoValor(const QVariant &a, const QVariant &b)
{
    if (nulo(a) || nulo(b))
        return nulo(a) == nulo(b);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    const std::optional<Currency> ca = Currency::fromVariant(a), cb = Currency::fromVariant(b);
    if (ca && cb)
        return *ca == *cb;
    return a == b;
}

// "Legenda: na empresa E[, extra] serão alteradas T n linhas, ... Confirma?"; nothing
// asked (and false) when no table changes.
bool pergunta(const PerguntaPasse &p, const QString &legenda, int empresa, const QString &extra,
              const std::map<QString, long> &contagens, ResultadoCorrecao &res)
{
    QStringList partes, tabelas;
    for (const auto &[tabela, n] : contagens) {
        tabelas << tabela;
        if (n > 0)
            partes << S("%1 %2").arg(tabela, textoLinhas(n));
    }
    if (partes.isEmpty()) {
        res.linhas.nadaAFazer =
            S("Na empresa %1%2 nenhuma linha de %3 precisa mudar: nada a fazer.").arg(empresa).arg(extra, tabelas.join(S(", ")));
        return false;
    }
    if (p && !p(S("%1: na empresa %2%3 serão alteradas %4. Confirma?").arg(legenda).arg(empresa).arg(extra, partes.join(S(", ")))))
        throw RecusaLancamento(TextoPasseCancelado());
    return true;
}

// The company's fixed-item values, to tell which the valuation changed.
std::map<std::pair<int, QString>, Currency> valoresFixos(db::Connection &con, int empresa)
{
    std::map<std::pair<int, QString>, Currency> m;
    for (const db::Row &r : con.execute(S("SELECT MATFUN, CODRDE, VALOR FROM RDEFIXAS WHERE EMPRESA = ?"), {empresa}).rows)
        m[{r[0].toInt(), r[1].toString().trimmed()}] = moeda(r[2]);
    return m;
}

long fixosAlterados(const std::map<std::pair<int, QString>, Currency> &antes,
                    const std::map<std::pair<int, QString>, Currency> &depois)
{
    long n = 0;
    for (const auto &[chave, valor] : depois) {
        const auto it = antes.find(chave);
        if (it == antes.end() || it->second != valor)
            ++n;
    }
    return n;
}

// Keeps a hook slot of the shared employee set empty while a fix walks it (the rights and
// audit hooks of a clerk's edit do not belong to a pass, which keeps its own audit record).
class HookSuspenso {
public:
    explicit HookSuspenso(ClientDataSet::Hook &slot)
        : m_slot(slot)
        , m_salvo(std::exchange(slot, {}))
    {
    }
    ~HookSuspenso() { m_slot = std::move(m_salvo); }
    HookSuspenso(const HookSuspenso &) = delete;
    HookSuspenso &operator=(const HookSuspenso &) = delete;

private:
    ClientDataSet::Hook &m_slot;
    ClientDataSet::Hook m_salvo;
};

// An employee's changed columns.
struct Alteracao {
    int codigo;
    QStringList colunas;
    std::vector<QVariant> valores;
};

enum class ModoSalario { RegraCadastro, SalarioNivel };

// Walks the company's employees on the shared set and collects, per employee, the columns
// to write; the fixed items are valued on the way (in the open transaction).
ResultadoCorrecao corrigeSalarios(TDMDados &dados, int empresa, ModoSalario modo, const QString &legenda,
                                  const PerguntaPasse &perguntaPasse)
{
    db::Connection &con = dados.TOLV.connection();
    // The salary rules read the session's company and salary table.
    if (empresa != sessao().CodEmpresa)
        throw RecusaLancamento(S("%1: só a empresa em uso (%2) pode ser atualizada; nada foi gravado.").arg(legenda).arg(sessao().CodEmpresa));
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    const auto fixosAntes = valoresFixos(con, empresa);

    ClientDataSet &f = *dados.CDS_Funcionarios;
    const HookSuspenso semEdit(f.beforeEdit);
    f.close();
    f.paramByName(S("WEMP")).setAsInteger(empresa);
    f.open();

    ResultadoCorrecao res;
    std::vector<Alteracao> mudam;
    QStringList semNivel, salarioZero;
    std::map<std::pair<QString, int>, Currency> salarioNivel;
    for (f.first(); !f.eof(); f.next()) {
        const int codigo = int(f.fieldByName(S("CODIGO")).asInteger());
        const int codaft = int(f.fieldByName(S("CODAFT")).asInteger());
        const int tipo = int(f.fieldByName(S("TIPO_SALARIO")).asInteger());
        if (modo == ModoSalario::RegraCadastro && !(codaft == 0 || codaft > 100))
            continue;
        if (modo == ModoSalario::SalarioNivel && tipo != 1)
            continue;
        if (tipo == 1) {
            // A salary the rule would take from nowhere: left to the clerk.
            const Field &nivel = f.fieldByName(S("NIVSAL"));
            if (nivel.isNull()) {
                semNivel << QString::number(codigo);
                continue;
            }
            // One look-up per job and level (the rule reads the job again for itself).
            const QString cargo = f.fieldByName(S("FUNCAO")).asString().trimmed();
            const auto chave = std::make_pair(cargo, int(nivel.asInteger()));
            auto salario = salarioNivel.find(chave);
            if (salario == salarioNivel.end())
                salario = salarioNivel.emplace(chave, dados.SalarioNivel(cargo, chave.second, true)).first;
            if (salario->second.isZero()) {
                salarioZero << QString::number(codigo);
                continue;
            }
        }
        std::vector<QVariant> antes;
        for (int i = 0; i < f.fieldCount(); ++i)
            antes.push_back(f.field(i).value());
        f.edit();
        try {
            if (modo == ModoSalario::RegraCadastro) {
                regraFuncionarioAntesGravar(dados, f);
            } else {
                const Currency salario =
                    salarioNivel.at({f.fieldByName(S("FUNCAO")).asString().trimmed(), int(f.fieldByName(S("NIVSAL")).asInteger())});
                const Currency fixos = SalarioNivelFixos(dados, codigo, 30);
                f.fieldByName(S("SALARIO")).setAsCurrency(salario);
                f.fieldByName(S("FIXOS")).setAsCurrency(fixos);
                f.fieldByName(S("SALTOTAL")).setAsCurrency(salario + fixos);
                f.fieldByName(S("ES2200_156")).setAsCurrency(salario);
            }
        } catch (...) {
            f.cancel();
            throw;
        }
        Alteracao a{codigo, {}, {}};
        for (int i = 0; i < f.fieldCount(); ++i) {
            const Field &c = f.field(i);
            if (c.isCalculated() || mesmoValor(antes[size_t(i)], c.value()))
                continue;
            a.colunas << c.fieldName();
            a.valores.push_back(c.value());
        }
        f.cancel();
        if (!a.colunas.isEmpty())
            mudam.push_back(std::move(a));
    }
    if (!semNivel.isEmpty())
        res.aviso = S("Funcionários sem nível salarial, não alterados: %1").arg(semNivel.join(S(", ")));
    if (!salarioZero.isEmpty())
        res.aviso += (res.aviso.isEmpty() ? QString() : S("\n")) +
                     S("Funcionários cujo cargo ou nível não tem salário na tabela, não alterados: %1").arg(salarioZero.join(S(", ")));

    const long fixos = fixosAlterados(fixosAntes, valoresFixos(con, empresa));
    if (!pergunta(perguntaPasse, legenda, empresa, QString(), {{S("FUNCIONARIOS"), long(mudam.size())}, {S("RDEFIXAS"), fixos}}, res))
        return res;  // nothing changed: the valuation's rewrites roll back with the scope
    std::map<QString, std::unique_ptr<db::PreparedStatement>> comandos;
    for (const Alteracao &a : mudam) {
        const QString chave = a.colunas.join(S(","));
        auto &cmd = comandos[chave];
        if (!cmd)
            cmd = std::make_unique<db::PreparedStatement>(
                con, S("UPDATE FUNCIONARIOS SET %1 = ? WHERE CODIGO = ? AND EMP = ?").arg(a.colunas.join(S(" = ?, "))));
        std::vector<QVariant> p = a.valores;
        p.push_back(a.codigo);
        p.push_back(empresa);
        res.linhas.alteradas[S("FUNCIONARIOS")] += cmd->execute(p);
    }
    if (fixos > 0)
        res.linhas.alteradas[S("RDEFIXAS")] = fixos;
    tr.commit();
    // The shared set shows what is stored now.
    f.close();
    f.open();
    return res;
}

int ano(const QString &texto, bool &ok)
{
    const QString t = texto.trimmed();
    bool numero = false;
    const int a = t.toInt(&numero);
    ok = numero && t.size() == 4 && a >= 1900 && a <= 2100;
    return a;
}

} // namespace

ResultadoCorrecao RegravaFuncionarios(TDMDados &dados, int empresa, const PerguntaPasse &pergunta)
{
    return corrigeSalarios(dados, empresa, ModoSalario::RegraCadastro, S("Atz Campo Salario]"), pergunta);
}

ResultadoCorrecao AtualizaSalariosNivel(TDMDados &dados, int empresa, const PerguntaPasse &pergunta)
{
    return corrigeSalarios(dados, empresa, ModoSalario::SalarioNivel, S("Atz Salarios"), pergunta);
}

QList<AnoNivel> LeTabelaNiveis(const QList<QStringList> &linhas)
{
    QList<AnoNivel> tabela;
    QSet<int> vistos;
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList &l = linhas[i];
        auto coluna = [&l](int c) { return c < l.size() ? l[c].trimmed() : QString(); };
        if (coluna(0).isEmpty() && coluna(1).isEmpty() && coluna(2).isEmpty())
            continue;
        bool ok1 = false, ok2 = false, ok3 = true;
        AnoNivel a;
        a.admissao = ano(coluna(0), ok1);
        a.alvo = ano(coluna(1), ok2);
        if (!coluna(2).isEmpty())
            a.alvoAntes = ano(coluna(2), ok3);
        if (!ok1 || !ok2 || !ok3)
            throw RecusaLancamento(S("Ajustar Niv: a linha %1 da tabela de anos (%2) não tem anos válidos (AAAA); nada foi gravado.")
                                       .arg(i + 1)
                                       .arg(QStringList{coluna(0), coluna(1), coluna(2)}.join(S(" / "))));
        if (vistos.contains(a.admissao))
            throw RecusaLancamento(
                S("Ajustar Niv: o ano de admissão %1 aparece mais de uma vez na tabela (linha %2); nada foi gravado.").arg(a.admissao).arg(i + 1));
        vistos.insert(a.admissao);
        tabela << a;
    }
    return tabela;
}

ResultadoCorrecao AjustaNiveis(db::Connection &con, int empresa, const QList<AnoNivel> &tabela, const PerguntaPasse &perguntaPasse)
{
    if (tabela.isEmpty())
        throw RecusaLancamento(S("Ajustar Niv: preencha a tabela de anos de admissão; nada foi gravado."));
    QMap<int, AnoNivel> porAno;
    for (const AnoNivel &a : tabela)
        porAno.insert(a.admissao, a);
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    std::vector<std::pair<int, QDate>> mudam;
    for (const db::Row &r : con.execute(S("SELECT CODIGO, ADMISSAO, DATALT FROM FUNCIONARIOS WHERE EMP = ? AND CODCON = 3 "
                                          "AND ADMISSAO IS NOT NULL ORDER BY CODIGO"),
                                        {empresa})
                                .rows) {
        const QDate adm = r[1].toDate();
        const auto it = porAno.constFind(adm.year());
        if (it == porAno.constEnd())
            continue;
        int alvo = it->alvo;
        if (it->alvoAntes) {
            const QDate corte(adm.year(), 7, 31);
            if (adm == corte)
                continue;
            if (adm < corte)
                alvo = it->alvoAntes;
        }
        // 29 February into a year without it falls on the 28th.
        const QDate nova = adm.addYears(alvo - adm.year());
        if (nulo(r[2]) || r[2].toDate() != nova)
            mudam.emplace_back(r[0].toInt(), nova);
    }
    ResultadoCorrecao res;
    if (!pergunta(perguntaPasse, S("Ajustar Niv"), empresa, S(" (contrato 3)"), {{S("FUNCIONARIOS"), long(mudam.size())}}, res))
        return res;
    db::PreparedStatement upd(con, S("UPDATE FUNCIONARIOS SET DATALT = ? WHERE CODIGO = ? AND EMP = ?"));
    for (const auto &[codigo, data] : mudam)
        res.linhas.alteradas[S("FUNCIONARIOS")] += upd.execute({data, codigo, empresa});
    tr.commit();
    return res;
}

ResultadoCorrecao DeduzParcelaDecimo(db::Connection &con, int empresa, int anoDecimo, const PerguntaPasse &perguntaPasse)
{
    if (anoDecimo < 1900 || anoDecimo > 2100)
        throw RecusaLancamento(S("dEDUZ pAR DEC: informe o ano; nada foi gravado."));
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    const QString dez = S("13%1").arg(anoDecimo), primeira = S("14%1").arg(anoDecimo);
    // The header's own FGTS base is what the database keeps from its items: their FGTS
    // incidence plus the adjustment stored with the header.
    const db::QueryResult q = con.execute(
        S("SELECT D.MATFUN, D.BASFGTS, COALESCE(D.BASFGTS_AJUSTE, 0) + COALESCE((SELECT SUM(IIF(R.INCFGTS = 'S', R.VALREM - R.VALDES, 0)) "
          "FROM RDEGERAL R WHERE R.MATFUN = D.MATFUN AND R.EMPRESA = D.EMPRESA AND R.MESANO = D.MESANO), 0), P.BASFGTS "
          "FROM FOLGERAL D JOIN FOLGERAL P ON P.MATFUN = D.MATFUN AND P.EMPRESA = D.EMPRESA AND P.MESANO = ? "
          "WHERE D.EMPRESA = ? AND D.MESANO = ? ORDER BY D.MATFUN"),
        {primeira, empresa, dez});
    std::vector<std::pair<int, Currency>> mudam;
    QStringList deixados;
    for (const db::Row &r : q.rows) {
        const Currency atual = moeda(r[1]), propria = moeda(r[2]), parcela = moeda(r[3]);
        const Currency alvo = propria - parcela;
        if (!nulo(r[1]) && atual == alvo)
            continue;
        if (atual != propria || alvo < Currency()) {
            deixados << QString::number(r[0].toInt());
            continue;
        }
        mudam.emplace_back(r[0].toInt(), alvo);
    }
    ResultadoCorrecao res;
    if (!deixados.isEmpty())
        res.aviso = S("Funcionários cuja base do FGTS de %1 não é a dos seus itens ou ficaria negativa, não alterados: %2")
                        .arg(dez, deixados.join(S(", ")));
    if (!pergunta(perguntaPasse, S("dEDUZ pAR DEC"), empresa, S(", mês %1 menos a base do FGTS de %2").arg(dez, primeira),
                  {{S("FOLGERAL"), long(mudam.size())}}, res))
        return res;
    db::PreparedStatement upd(con, S("UPDATE FOLGERAL SET BASFGTS = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"));
    for (const auto &[mat, valor] : mudam)
        res.linhas.alteradas[S("FOLGERAL")] += upd.execute({QVariant::fromValue(valor), mat, empresa, dez});
    tr.commit();
    return res;
}

ResultadoCorrecao InssComplementar(db::Connection &con, int empresa, const QString &mesAno, int numTabParametros,
                                   const PerguntaPasse &perguntaPasse)
{
    const QDate mes = QDate::fromString(S("01") + mesAno, S("ddMMyyyy"));
    if (!mes.isValid())
        throw RecusaLancamento(S("INSS: informe o mês como MMAAAA; nada foi gravado."));
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    ClientDataSet par;
    par.setConnection(&con);
    par.setCommandText(S("SELECT * FROM TABPARAMETROS WHERE NUMERO = :WNUM"));
    par.paramByName(S("WNUM")).setAsInteger(numTabParametros);
    par.open();
    if (par.isEmpty())
        throw RecusaLancamento(S("INSS: a tabela de parâmetros %1 não está cadastrada; nada foi gravado.").arg(numTabParametros));
    const TabelaINSS tabela = tabelaINSS(par);
    std::vector<std::pair<int, Currency>> mudam;
    QStringList fora;
    for (const db::Row &r : con.execute(S("SELECT MATFUN, BASINSS, BASINSSCOMP FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ? "
                                          "ORDER BY MATFUN"),
                                        {empresa, mesAno})
                                .rows) {
        const int mat = r[0].toInt();
        const ResultadoINSS inss = regraINSS(moeda(r[1]), tabela, funcionarioINSS(con, mat, empresa, mes));
        if (!inss.mensagem.isEmpty()) {
            fora << QString::number(mat);
            continue;
        }
        if (nulo(r[2]) || moeda(r[2]) != inss.valor)
            mudam.emplace_back(mat, inss.valor);
    }
    ResultadoCorrecao res;
    if (!fora.isEmpty())
        res.aviso = S("Funcionários deixados de fora pela regra do INSS, não alterados: %1").arg(fora.join(S(", ")));
    if (!pergunta(perguntaPasse, S("INSS"), empresa, S(", mês %1").arg(mesAno), {{S("FOLGERAL"), long(mudam.size())}}, res))
        return res;
    db::PreparedStatement upd(con, S("UPDATE FOLGERAL SET BASINSSCOMP = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"));
    for (const auto &[mat, valor] : mudam)
        res.linhas.alteradas[S("FOLGERAL")] += upd.execute({QVariant::fromValue(valor), mat, empresa, mesAno});
    tr.commit();
    return res;
}

ResultadoCorrecao CopiaRecFgtsOrigem(db::Connection &con, db::Connection &origem, int empresa, const PerguntaPasse &perguntaPasse)
{
    db::QueryResult fonte;
    try {
        fonte = origem.execute(S("SELECT CODIGO, RECFGTS FROM FUNCIONARIOS WHERE CODAFT = 0 OR CODAFT > 100 ORDER BY NOME"));
    } catch (const db::DbError &e) {
        throw RecusaLancamento(S("SEFIP: o banco de origem não tem a tabela FUNCIONARIOS com CODIGO, RECFGTS e CODAFT (%1); "
                                 "nada foi gravado.")
                                   .arg(e.message()));
    }
    std::map<int, QVariant> valores;
    for (const db::Row &r : fonte.rows) {
        if (nulo(r[1]))
            continue;
        const int codigo = r[0].toInt();
        bool numero = false;
        const int valor = r[1].toString().trimmed().toInt(&numero);
        if (!numero)
            throw RecusaLancamento(S("SEFIP: o RECFGTS \"%1\" do funcionário %2 no banco de origem não é um número; nada foi gravado.")
                                       .arg(r[1].toString().trimmed())
                                       .arg(codigo));
        const auto [it, novo] = valores.emplace(codigo, valor);
        if (!novo && it->second.toInt() != valor)
            throw RecusaLancamento(
                S("SEFIP: o funcionário %1 aparece no banco de origem com dois valores de RECFGTS (%2 e %3); nada foi gravado.")
                    .arg(codigo)
                    .arg(it->second.toInt())
                    .arg(valor));
    }
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    std::vector<std::pair<int, int>> mudam;
    for (const db::Row &r : con.execute(S("SELECT CODIGO, RECFGTS FROM FUNCIONARIOS WHERE EMP = ? ORDER BY CODIGO"), {empresa}).rows) {
        const auto it = valores.find(r[0].toInt());
        if (it != valores.end() && (nulo(r[1]) || r[1].toInt() != it->second.toInt()))
            mudam.emplace_back(r[0].toInt(), it->second.toInt());
    }
    ResultadoCorrecao res;
    if (!pergunta(perguntaPasse, S("SEFIP"), empresa, S(" (RECFGTS do banco de origem)"), {{S("FUNCIONARIOS"), long(mudam.size())}}, res))
        return res;
    db::PreparedStatement upd(con, S("UPDATE FUNCIONARIOS SET RECFGTS = ? WHERE CODIGO = ? AND EMP = ?"));
    for (const auto &[codigo, valor] : mudam)
        res.linhas.alteradas[S("FUNCIONARIOS")] += upd.execute({valor, codigo, empresa});
    tr.commit();
    return res;
}

ResultadoCorrecao TrocaAdicionalNoturno(db::Connection &con, int empresa, const ParametrosNoturno &par, const PerguntaPasse &perguntaPasse)
{
    const QString legenda = S("Adc. Not.");
    if (!QDate::fromString(S("01") + par.mesAno, S("ddMMyyyy")).isValid())
        throw RecusaLancamento(S("%1: informe o mês como MMAAAA; nada foi gravado.").arg(legenda));
    // Union -> new code, for the numbers given.
    std::vector<std::pair<QString, QString>> mapa;
    auto junta = [&](const QString &cnpj, const QString &codigo) {
        if (!cnpj.trimmed().isEmpty())
            mapa.emplace_back(cnpj.trimmed(), codigo.trimmed());
    };
    junta(par.cnpj1, par.codigo1);
    junta(par.cnpj2, par.codigo1);
    junta(par.cnpj3, par.codigo2);
    if (par.codigo.trimmed().size() != 3 || mapa.empty())
        throw RecusaLancamento(S("%1: informe o item do adicional noturno e ao menos um CNPJ de sindicato com o novo código; "
                                 "nada foi gravado.")
                                   .arg(legenda));
    for (const auto &[cnpj, codigo] : mapa)
        if (codigo.size() != 3)
            throw RecusaLancamento(S("%1: informe o novo código (3 dígitos) do sindicato %2; nada foi gravado.").arg(legenda, cnpj));
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    QStringList codigos{par.codigo.trimmed()};
    for (const auto &[cnpj, codigo] : mapa) {
        if (con.execute(S("SELECT 1 FROM SINDICATOS WHERE CNPJ = ?"), {cnpj}).rows.empty())
            throw RecusaLancamento(S("%1: o sindicato de CNPJ %2 não está cadastrado; nada foi gravado.").arg(legenda, cnpj));
        codigos << codigo;
    }
    for (const QString &c : codigos)
        if (con.execute(S("SELECT 1 FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"), {c, empresa}).rows.empty())
            throw RecusaLancamento(S("%1: o código %2 não está cadastrado na empresa %3; nada foi gravado.").arg(legenda, c).arg(empresa));

    struct Item {
        int matFun;
        int tipoRde, tipo;
        QString novo;
    };
    std::vector<Item> itens;
    QSet<int> cabecalhos;
    const db::QueryResult q = con.execute(
        S("SELECT R.MATFUN, R.TIPORDE, R.TIPO, TRIM(F.CNPJSIND) FROM RDEMES R "
          "JOIN FOLMES M ON M.MATFUN = R.MATFUN AND M.EMPRESA = R.EMPRESA AND M.MESANO = R.MESANO "
          "JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
          "WHERE R.EMPRESA = ? AND R.MESANO = ? AND R.CODRDE = ? ORDER BY R.MATFUN, R.TIPORDE, R.TIPO"),
        {empresa, par.mesAno, par.codigo.trimmed()});
    for (const db::Row &r : q.rows) {
        const QString cnpj = r[3].toString();
        for (const auto &[c, novo] : mapa)
            if (c == cnpj && novo != par.codigo.trimmed()) {
                itens.push_back({r[0].toInt(), r[1].toInt(), r[2].toInt(), novo});
                cabecalhos.insert(r[0].toInt());
                break;
            }
    }
    // The new code already in the same employee's month, same kind of item: two rows
    // would hold one key.
    for (const Item &i : itens)
        if (!con.execute(S("SELECT 1 FROM RDEMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND CODRDE = ? AND TIPORDE = ? "
                           "AND TIPO = ?"),
                         {i.matFun, empresa, par.mesAno, i.novo, i.tipoRde, i.tipo})
                 .rows.empty())
            throw RecusaLancamento(S("%1: o funcionário %2 já tem o item %3 no mês %4; nada foi gravado.")
                                       .arg(legenda)
                                       .arg(i.matFun)
                                       .arg(i.novo, par.mesAno));
    ResultadoCorrecao res;
    if (!pergunta(perguntaPasse, legenda, empresa, S(", mês %1, item %2").arg(par.mesAno, par.codigo.trimmed()),
                  {{S("RDEMES"), long(itens.size())}, {S("FOLMES"), long(cabecalhos.size())}}, res))
        return res;
    // The renamed item takes the incidences of its new code, as an item written with it would.
    const QStringList flags{S("INCADC"), S("INCEXTRA"), S("INCFGTS"), S("INCINSS"), S("INCIRRF"), S("INCRSR"), S("INCSINDICAL"),
                            S("DECIMO"), S("FERIAS")};
    std::map<QString, std::vector<QVariant>> incidencias;
    for (const auto &[cnpj, codigo] : mapa) {
        const db::Row t = con.execute(S("SELECT COALESCE(ADC, 'N'), COALESCE(EXTRA, 'N'), COALESCE(FGTS, 'N'), COALESCE(INSS, 'N'), "
                                        "COALESCE(IR, 'N'), COALESCE(RSR, 'N'), COALESCE(SINDICAL, 'N'), COALESCE(DECIMO, 'N'), "
                                        "COALESCE(FERIAS, 'N') FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"),
                                      {codigo, empresa})
                              .rows.at(0);
        incidencias[codigo] = std::vector<QVariant>(t.begin(), t.end());
    }
    db::PreparedStatement troca(con, S("UPDATE RDEMES SET CODRDE = ?, %1 = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? "
                                       "AND CODRDE = ? AND TIPORDE = ? AND TIPO = ?")
                                         .arg(flags.join(S(" = ?, "))));
    for (const Item &i : itens) {
        std::vector<QVariant> p{i.novo};
        const std::vector<QVariant> &inc = incidencias.at(i.novo);
        p.insert(p.end(), inc.begin(), inc.end());
        p.insert(p.end(), {i.matFun, empresa, par.mesAno, par.codigo.trimmed(), i.tipoRde, i.tipo});
        res.linhas.alteradas[S("RDEMES")] += troca.execute(p);
    }
    db::PreparedStatement status(con, S("UPDATE FOLMES SET STATUS = 0 WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"));
    for (int mat : cabecalhos)
        res.linhas.alteradas[S("FOLMES")] += status.execute({mat, empresa, par.mesAno});
    tr.commit();
    return res;
}

} // namespace zuzaz
