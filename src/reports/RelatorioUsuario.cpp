#include "RelatorioUsuario.h"

#include "platform/currency/DisplayMask.h"
#include "platform/db/ConsultaRestrita.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zuzaz::relat {

namespace {

// Firebird status codes (ibase.h) the refusals are told by.
constexpr long GdsSomenteLeitura = 335544361L;  // isc_read_only_trans
constexpr long GdsCancelado = 335544794L;       // isc_cancelled

// The statement with its comments and the insides of its quoted texts turned into blanks,
// position for position (line breaks kept), so that what is left is only the words the
// server reads; false when a comment or a quoted text is never closed.
bool semComentariosNemTextos(const QString &sql, QString &saida)
{
    saida = sql;
    const int n = int(sql.size());
    auto apaga = [&](int de, int ate) {
        for (int k = de; k < ate && k < n; ++k)
            if (saida[k] != QLatin1Char('\n'))
                saida[k] = QLatin1Char(' ');
    };
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int fim = int(sql.indexOf(QLatin1Char('\n'), i));
            if (fim < 0)
                fim = n;
            apaga(i, fim);
            i = fim;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int fim = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            if (fim < 0)
                return false;
            apaga(i, fim + 2);
            i = fim + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // '' (or "") inside is the quote itself.
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    return false;
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            apaga(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return true;
}

// The position of the statement's closing ";" (the last thing in it but blanks and
// comments), or -1 when it has none.
int pontoFinal(const QString &limpo)
{
    int k = int(limpo.size()) - 1;
    while (k >= 0 && limpo[k].isSpace())
        --k;
    return k >= 0 && limpo[k] == QLatin1Char(';') ? k : -1;
}

} // namespace

RelatorioRecusado::RelatorioRecusado(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

QString verificaComandoRelatorio(const QString &sql)
{
    QString limpo;
    if (!semComentariosNemTextos(sql, limpo))
        return QStringLiteral("O comando do relatório tem um comentário ou um texto entre aspas que não foi fechado.");
    const int fim = pontoFinal(limpo);
    if (fim >= 0)
        limpo.truncate(fim);
    limpo = limpo.trimmed();
    if (limpo.isEmpty())
        return QStringLiteral("Informe o comando SQL do relatório.");
    static const QRegularExpression palavra(QStringLiteral("^[A-Za-z_]+"));
    const QString primeira = palavra.match(limpo).captured(0).toUpper();
    if (primeira != QLatin1String("SELECT") && primeira != QLatin1String("WITH"))
        return QStringLiteral("O relatório aceita apenas uma consulta (comando SELECT); \"%1\" não é permitido.")
            .arg(primeira.isEmpty() ? limpo.left(20) : primeira);
    if (limpo.contains(QLatin1Char(';')))
        return QStringLiteral("O relatório aceita um único comando SELECT: retire o \";\" do meio do comando e o que "
                              "vem depois dele.");
    static const QRegularExpression gerador(QStringLiteral("\\bGEN_ID\\s*\\(|\\bNEXT\\s+VALUE\\s+FOR\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (gerador.match(limpo).hasMatch())
        return QStringLiteral("O relatório não pode avançar geradores (GEN_ID, NEXT VALUE FOR): isso altera o banco "
                              "de dados.");
    return {};
}

QVariantMap valoresParametros(const std::vector<ParametroRelatorio> &parametros)
{
    QVariantMap valores;
    for (const ParametroRelatorio &p : parametros) {
        const QString nome = p.nome.trimmed().toUpper();
        if (nome.isEmpty())
            continue;
        const QString texto = p.valor.trimmed();
        const char tipo = p.tipo.toUpper().toLatin1();
        if (texto.isEmpty() && tipo != 'V') {
            valores.insert(nome, QVariant());
        } else if (tipo == 'I') {
            bool ok = false;
            const qlonglong v = texto.toLongLong(&ok);
            if (!ok)
                throw RelatorioRecusado(
                    QStringLiteral("Parâmetro %1: informe um número inteiro (foi informado \"%2\").").arg(nome, texto));
            valores.insert(nome, v);
        } else if (tipo == 'D') {
            const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                throw RelatorioRecusado(
                    QStringLiteral("Parâmetro %1: informe uma data no formato dd/mm/aaaa (foi informado \"%2\").")
                        .arg(nome, texto));
            valores.insert(nome, d);
        } else {
            valores.insert(nome, p.valor);
        }
    }
    return valores;
}

QString motivoRecusaRelatorio(const db::DbError &erro, const LimitesRelatorio &limites)
{
    QString motivo;
    const long gds = erro.gdsCode();
    const int sqlCode = erro.sqlCode();
    const QString texto = erro.message();
    if (gds == GdsSomenteLeitura || sqlCode == -817)
        motivo = QStringLiteral("o comando tenta gravar no banco de dados, e um relatório apenas consulta.");
    else if (gds == GdsCancelado)
        motivo = QStringLiteral("o relatório passou do tempo máximo de %1 segundos e foi interrompido; restrinja a "
                                "consulta.").arg(limites.segundos);
    else if (sqlCode == -104)
        motivo = QStringLiteral("há um erro de escrita no comando SQL.");
    else if (sqlCode == -204)
        motivo = QStringLiteral("o comando cita uma tabela, procedimento ou objeto que não existe.");
    else if (sqlCode == -206)
        motivo = QStringLiteral("o comando cita uma coluna que não existe.");
    else if (sqlCode == -551)
        motivo = QStringLiteral("o usuário do banco de dados não tem permissão para o que o comando lê.");
    else if (sqlCode == -413 || sqlCode == -802)
        motivo = QStringLiteral("um valor do comando ou de um parâmetro não pôde ser convertido ou calculado.");
    else if (texto.startsWith(QStringLiteral("Parâmetro")))
        motivo = texto;
    else
        motivo = QStringLiteral("o banco de dados não aceitou o comando.");
    QString mensagem = QStringLiteral("O relatório não foi executado: ") + motivo;
    if (!texto.isEmpty() && texto != motivo)
        mensagem += QStringLiteral("\n\nResposta do banco de dados:\n") + texto;
    return mensagem;
}

ResultadoRelatorio executaRelatorioUsuario(db::Connection &conexao, const QString &sql,
                                           const std::vector<ParametroRelatorio> &parametros,
                                           const LimitesRelatorio &limites)
{
    const QString erro = verificaComandoRelatorio(sql);
    if (!erro.isEmpty())
        throw RelatorioRecusado(erro);
    // The closing ";" is the clerk's habit, not part of the statement the server reads.
    QString comando = sql;
    QString limpo;
    semComentariosNemTextos(sql, limpo);
    const int fim = pontoFinal(limpo);
    if (fim >= 0)
        comando[fim] = QLatin1Char(' ');
    const QVariantMap valores = valoresParametros(parametros);
    const db::ParsedSql analisado = db::parseNamedParameters(comando);
    for (const QString &nome : analisado.parameterNames)
        if (!valores.contains(nome))
            throw RelatorioRecusado(QStringLiteral("O comando usa o parâmetro :%1, que não foi declarado na aba "
                                                   "\"Parametros\".").arg(nome));
    if (conexao.inTransaction())
        throw RelatorioRecusado(QStringLiteral("Há uma gravação em andamento; execute o relatório depois dela."));

    // The server stops the statement when the time is up.
    std::mutex m;
    std::condition_variable cv;
    bool terminou = false;
    std::thread vigia([&] {
        std::unique_lock<std::mutex> lock(m);
        if (!cv.wait_for(lock, std::chrono::seconds(limites.segundos), [&] { return terminou; }))
            db::cancelaOperacao(conexao);
    });
    const auto encerraVigia = [&] {
        {
            std::lock_guard<std::mutex> lock(m);
            terminou = true;
        }
        cv.notify_all();
        vigia.join();
    };
    db::defineLimiteLinhas(conexao, limites.linhas);
    try {
        db::iniciaTransacaoSomenteLeitura(conexao);
        ResultadoRelatorio resultado;
        resultado.dados = conexao.executeNamed(comando, valores);
        encerraVigia();
        resultado.limiteAtingido = db::limiteLinhasAtingido(conexao);
        db::defineLimiteLinhas(conexao, 0);
        conexao.rollback();
        return resultado;
    } catch (const db::DbError &e) {
        if (vigia.joinable())
            encerraVigia();
        db::defineLimiteLinhas(conexao, 0);
        if (conexao.inTransaction()) {
            try {
                conexao.rollback();
            } catch (const db::DbError &) {
            }
        }
        if (e.conexaoPerdida())
            throw;
        throw RelatorioRecusado(motivoRecusaRelatorio(e, limites));
    } catch (...) {
        if (vigia.joinable())
            encerraVigia();
        db::defineLimiteLinhas(conexao, 0);
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

namespace {

enum class Celula { Inteiro, Texto, Data, Numero, Nenhuma };

Celula celulaDe(const db::ColumnInfo &c)
{
    switch (c.type) {
    case db::ColumnType::Integer:
    case db::ColumnType::Boolean:
        return Celula::Inteiro;
    case db::ColumnType::Text:
    case db::ColumnType::FixedText:
        return Celula::Texto;
    case db::ColumnType::Date:
        return Celula::Data;
    case db::ColumnType::Numeric:
    case db::ColumnType::Double:
        return Celula::Numero;
    default:
        return Celula::Nenhuma;
    }
}

// Trimmed, then padded to the width (left-aligned, or right-aligned); longer stays whole.
QString ajusta(const QString &texto, int largura, bool direita = false)
{
    const QString t = texto.trimmed();
    if (t.size() >= largura)
        return t;
    return direita ? t.rightJustified(largura) : t.leftJustified(largura);
}

QString textoDe(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

} // namespace

QStringList linhasRelatorioUsuario(const db::QueryResult &resultado)
{
    std::vector<int> colunas;
    for (int j = 0; j < int(resultado.columns.size()); ++j)
        if (resultado.columns[size_t(j)].name.compare(QLatin1String("ORDENAR"), Qt::CaseInsensitive) != 0)
            colunas.push_back(j);
    auto linha = [&](const db::Row *row) {
        QString l;
        for (int j : colunas) {
            const db::ColumnInfo &c = resultado.columns[size_t(j)];
            const QVariant v = row ? (*row)[size_t(j)] : QVariant();
            switch (celulaDe(c)) {
            case Celula::Inteiro:
                l += ajusta(row ? textoDe(v) : c.name.left(7), 7);
                break;
            case Celula::Texto: {
                const int n = std::max(c.length, 1);
                l += ajusta((row ? textoDe(v) : c.name).left(n), n) + QLatin1Char(' ');
                break;
            }
            case Celula::Data:
                l += ajusta((row ? textoDe(v) : c.name).left(10), 10) + QLatin1Char(' ');
                break;
            case Celula::Numero:
                if (!row)
                    l += ajusta(c.name.left(11), 11, true);
                else if (v.isNull())
                    l += QString(11, QLatin1Char(' '));
                else
                    l += ajusta(report::formatMask(Currency::fromVariant(v).value_or(Currency()), QStringLiteral("#,##0.00")),
                                11, true);
                l += QLatin1Char(' ');
                break;
            case Celula::Nenhuma:
                break;
            }
        }
        return l;
    };
    QStringList r{linha(nullptr)};
    for (const db::Row &row : resultado.rows)
        r << linha(&row);
    return r;
}

} // namespace zuzaz::relat
