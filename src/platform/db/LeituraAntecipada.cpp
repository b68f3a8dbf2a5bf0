#include "LeituraAntecipada.h"
#include "TextoSql.h"

#include <algorithm>
#include <atomic>

namespace zuzaz::db {

namespace {

std::atomic<long> g_respostas{0};

const QString MarcaBloco = QStringLiteral("{BLOCO}");

// The "?" markers of a statement outside its quoted texts and names.
int marcadores(const QString &sql, int ate = -1)
{
    int n = 0;
    QChar aspas;
    const int fim = ate < 0 ? int(sql.size()) : ate;
    for (int i = 0; i < fim; ++i) {
        const QChar ch = sql[i];
        if (!aspas.isNull()) {
            if (ch == aspas)
                aspas = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            aspas = ch;
        } else if (ch == QLatin1Char('?')) {
            ++n;
        }
    }
    return n;
}

QRegularExpression nomeDeTabela(const QString &tabela)
{
    return QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_$])") + QRegularExpression::escape(tabela) +
                                  QStringLiteral("(?![A-Za-z0-9_$])"),
                              QRegularExpression::CaseInsensitiveOption);
}

bool nomeia(const std::vector<QRegularExpression> &nomes, const QString &sql)
{
    for (const auto &n : nomes)
        if (n.match(sql).hasMatch())
            return true;
    return false;
}

// The codes a form's block statement carries.
int tamanhoDe(const FormaAntecipada &f)
{
    return f.tamanhoBloco > 0 && f.tamanhoBloco < LeituraAntecipada::TamanhoBloco ? f.tamanhoBloco
                                                                                 : LeituraAntecipada::TamanhoBloco;
}

// The statement's parameters are the employee's code at position p and these values
// elsewhere, in order.
bool mesmosValores(const std::vector<QVariant> &params, int p, qlonglong matFun, const std::vector<QVariant> &outros)
{
    if (params.size() != outros.size() + 1)
        return false;
    bool ok = false;
    if (params[size_t(p)].toLongLong(&ok) != matFun || !ok)
        return false;
    for (size_t i = 0, j = 0; i < params.size(); ++i) {
        if (int(i) == p)
            continue;
        const QVariant &v = params[i];
        const QVariant &w = outros[j++];
        if (v.isNull() != w.isNull() || v != w)
            return false;
    }
    return true;
}

// Whether two of one employee's rows (in the block's order) tie in these columns.
bool empata(const std::vector<Row> &linhas, const std::vector<size_t> &colunas)
{
    for (size_t i = 1; i < linhas.size(); ++i) {
        bool iguais = true;
        for (size_t c : colunas) {
            const QVariant &a = linhas[i - 1][c];
            const QVariant &b = linhas[i][c];
            if (a.isNull() != b.isNull() || a != b) {
                iguais = false;
                break;
            }
        }
        if (iguais)
            return true;
    }
    return false;
}

} // namespace

long respostasDaMemoria()
{
    return g_respostas.load(std::memory_order_relaxed);
}

LeituraAntecipada::LeituraAntecipada(Connection &connection)
    : m_c(connection)
{
}

void LeituraAntecipada::registra(FormaAntecipada def)
{
    const int n = marcadores(def.texto);
    const qsizetype marca = def.bloco.indexOf(MarcaBloco);
    if (def.parametroFuncionario < 0 || def.parametroFuncionario >= n || size_t(n - 1) != def.outros.size() ||
        marca < 0 || marcadores(def.bloco) != n - 1 || marcadores(def.bloco, int(marca)) != def.parametroFuncionario ||
        (def.depoisDe && (def.depoisDe->parametroFuncionario < 0 ||
                          marcadores(def.depoisDe->texto) != int(def.depoisDe->outros.size()) + 1 ||
                          def.depoisDe->parametroFuncionario > int(def.depoisDe->outros.size()))))
        throw DbError(QStringLiteral("Leitura antecipada: os parâmetros do comando do bloco não correspondem aos do "
                                     "comando por funcionário:\n") +
                      def.texto);
    Forma f;
    QStringList lista;
    for (int i = 0; i < tamanhoDe(def); ++i)
        lista << QStringLiteral("?");
    f.blocoSql = QString(def.bloco).replace(MarcaBloco, QLatin1Char('(') + lista.join(QLatin1Char(',')) + QLatin1Char(')'));
    for (const QString &t : def.tabelas)
        f.nomes.push_back(nomeDeTabela(t));
    for (const QString &t : def.tabelasComuns)
        f.comuns.push_back(nomeDeTabela(t));
    // what the block reads is what that write leaves
    if (def.depoisDe && !def.escritasSemEfeito.contains(def.depoisDe->texto))
        def.escritasSemEfeito << def.depoisDe->texto;
    f.def = std::move(def);
    m_porTexto.insert(f.def.texto, m_formas.size());
    m_formas.push_back(std::move(f));
    m_alcances.clear();
}

QStringList LeituraAntecipada::comandosDoBloco() const
{
    QStringList comandos;
    for (const Forma &f : m_formas)
        comandos << f.blocoSql;
    return comandos;
}

void LeituraAntecipada::limpa()
{
    m_formas.clear();
    m_porTexto.clear();
    m_alcances.clear();
    m_atual = 0;
}

void LeituraAntecipada::encerra(int matFun)
{
    for (Forma &f : m_formas) {
        f.respostas.erase(matFun);
        f.liberados.erase(matFun);
    }
    if (m_atual == matFun)
        m_atual = 0;
}

void LeituraAntecipada::antecipa(const std::vector<int> &funcionarios)
{
    for (Forma &f : m_formas) {
        f.respostas.clear();
        f.colunas.clear();
        f.liberados.clear();
    }
    if (funcionarios.empty() || m_formas.empty())
        return;
    if (funcionarios.size() > size_t(TamanhoBloco))
        throw DbError(QStringLiteral("Leitura antecipada: bloco maior que %1 funcionários").arg(TamanhoBloco));
    std::vector<QVariant> codigos;
    codigos.reserve(size_t(TamanhoBloco));
    for (int m : funcionarios)
        codigos.emplace_back(m);
    while (codigos.size() < size_t(TamanhoBloco))
        codigos.push_back(codigos.back());

    // Its own short transaction: the employees' transactions stay one each, as they were, and
    // a block that cannot be read rolls nobody back. What another workstation changes in an
    // employee of the block after it was read is not seen by his calculation (it would have
    // been, had he been read at his turn); blocks are kept small to bound that time.
    const bool propria = !m_c.inTransaction();
    if (propria)
        m_c.startTransaction();
    try {
        for (Forma &f : m_formas) {
            const size_t tamanho = size_t(tamanhoDe(f.def));
            if (funcionarios.size() > tamanho)
                continue;
            std::vector<QVariant> params;
            params.reserve(f.def.outros.size() + tamanho);
            const auto meio = f.def.outros.begin() + f.def.parametroFuncionario;
            params.insert(params.end(), f.def.outros.begin(), meio);
            params.insert(params.end(), codigos.begin(), codigos.begin() + long(tamanho));
            params.insert(params.end(), meio, f.def.outros.end());
            QueryResult r;
            try {
                r = m_c.execute(f.blocoSql, params);
            } catch (const DbError &e) {
                // a block statement the database refuses holds nothing: its employees read at
                // their turn, the other forms still hold
                if (e.conexaoPerdida())
                    throw;
                continue;
            }
            if (r.columns.empty())
                continue;
            const size_t chave = r.columns.size() - 1;
            f.colunas.assign(r.columns.begin(), r.columns.end() - 1);
            for (int m : funcionarios)
                f.respostas[m];  // read: no rows is an answer too
            for (Row &linha : r.rows) {
                const int m = linha[chave].toInt();
                linha.pop_back();
                auto it = f.respostas.find(m);
                if (it != f.respostas.end())
                    it->second.push_back(std::move(linha));
            }
            if (f.def.semOrdem)
                for (auto it = f.respostas.begin(); it != f.respostas.end();)
                    it = it->second.size() > 1 ? f.respostas.erase(it) : std::next(it);
            if (!f.def.ordemSemEmpate.isEmpty()) {
                std::vector<size_t> ordem;
                for (const QString &nome : f.def.ordemSemEmpate) {
                    const auto c = std::find_if(f.colunas.begin(), f.colunas.end(),
                                                [&](const ColumnInfo &x) { return x.name == nome; });
                    if (c == f.colunas.end())
                        break;
                    ordem.push_back(size_t(c - f.colunas.begin()));
                }
                // a column the statement does not give: nothing is answered
                if (ordem.size() != size_t(f.def.ordemSemEmpate.size()))
                    f.respostas.clear();
                for (auto it = f.respostas.begin(); it != f.respostas.end();)
                    it = empata(it->second, ordem) ? f.respostas.erase(it) : std::next(it);
            }
            if (f.def.umaLinhaPorFuncionario)
                for (auto &[m, linhas] : f.respostas)
                    if (linhas.empty())
                        linhas.emplace_back(f.colunas.size());
        }
        if (propria)
            m_c.commit();
    } catch (...) {
        for (Forma &f : m_formas)
            f.respostas.clear();
        if (propria && m_c.inTransaction()) {
            try {
                m_c.rollback();
            } catch (...) {
            }
        }
        throw;
    }
}

const LeituraAntecipada::Alcance &LeituraAntecipada::alcance(const QString &sql)
{
    const auto feito = m_alcances.constFind(sql);
    if (feito != m_alcances.cend())
        return *feito;
    Alcance a;
    static const QRegularExpression outroComando(QStringLiteral("\\b(PROCEDURE|STATEMENT)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // a procedure may write anything (and so may a statement built at run time)
    const bool tudo = primeiraPalavra(sql) == QLatin1String("EXECUTE") &&
                      (!sql.contains(QLatin1String("BLOCK"), Qt::CaseInsensitive) || outroComando.match(sql).hasMatch());
    for (size_t i = 0; i < m_formas.size(); ++i) {
        const Forma &f = m_formas[i];
        if (f.def.escritasSemEfeito.contains(sql))
            continue;
        if (tudo || nomeia(f.comuns, sql))
            a.deTodos.push_back(i);
        else if (nomeia(f.nomes, sql))
            a.doAtual.push_back(i);
    }
    // the texts a run writes with are few: each is looked at once
    if (m_alcances.size() > 1000)
        m_alcances.clear();
    return *m_alcances.insert(sql, std::move(a));
}

void LeituraAntecipada::libera(const QString &sql, const std::vector<QVariant> &params)
{
    if (m_atual == 0)
        return;
    for (Forma &f : m_formas)
        if (f.def.depoisDe && f.def.depoisDe->texto == sql &&
            mesmosValores(params, f.def.depoisDe->parametroFuncionario, m_atual, f.def.depoisDe->outros))
            f.liberados.insert(m_atual);
}

void LeituraAntecipada::invalida(const QString &sql)
{
    const Alcance &a = alcance(sql);
    // The calculation of an employee writes his own rows alone (his items, his header, his
    // fixed items, his occurrences...; the item trigger keeps the totals of his own header):
    // his answers go, the others' still hold. Shared rows, or a write with no one being
    // calculated, may touch anyone.
    for (size_t i : a.deTodos)
        m_formas[i].respostas.clear();
    for (size_t i : a.doAtual) {
        if (m_atual == 0)
            m_formas[i].respostas.clear();
        else
            m_formas[i].respostas.erase(m_atual);
    }
}

std::optional<QueryResult> LeituraAntecipada::atende(const QString &sql, const std::vector<QVariant> &params)
{
    if (m_formas.empty())
        return std::nullopt;
    if (!soLeitura(sql)) {
        invalida(sql);
        libera(sql, params);
        return std::nullopt;
    }
    if (m_atual == 0)
        return std::nullopt;
    const auto pos = m_porTexto.constFind(sql);
    if (pos == m_porTexto.cend())
        return std::nullopt;
    Forma &f = m_formas[*pos];
    if (!mesmosValores(params, f.def.parametroFuncionario, m_atual, f.def.outros))
        return std::nullopt;
    const auto it = f.respostas.find(m_atual);
    if (it == f.respostas.end())
        return std::nullopt;
    if (f.def.depoisDe && !f.liberados.count(m_atual))
        return std::nullopt;
    QueryResult r;
    r.columns = f.colunas;
    r.rows = it->second;
    g_respostas.fetch_add(1, std::memory_order_relaxed);
    return r;
}

} // namespace zuzaz::db
