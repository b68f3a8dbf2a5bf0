#include "AtualizaEsquema.h"

#include "Schema.h"

#include "platform/system/MachineInfo.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

namespace zuzaz::db::schema {

namespace {

std::function<void(const QString &, int)> &aposComando()
{
    static std::function<void(const QString &, int)> f;
    return f;
}

constexpr auto CI = QRegularExpression::CaseInsensitiveOption;
constexpr auto CIDot = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// A name as the catalogue keeps it: unquoted names in upper case.
QString nomeCatalogo(const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.size() >= 2 && n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')))
        return n.mid(1, n.size() - 2);
    return n.toUpper();
}

// Splits at the commas that are outside quotes and parentheses.
QStringList separaVirgulas(const QString &texto)
{
    QStringList partes;
    QString atual;
    int nivel = 0;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int inicio = i++;
            while (i < texto.size() && texto.at(i) != c)
                ++i;
            atual += texto.mid(inicio, i - inicio + 1);
            continue;
        }
        if (c == QLatin1Char('('))
            ++nivel;
        else if (c == QLatin1Char(')'))
            --nivel;
        if (c == QLatin1Char(',') && nivel == 0) {
            partes << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    if (!atual.trimmed().isEmpty())
        partes << atual.trimmed();
    return partes;
}

bool existe(Connection &c, const QString &sql, const QString &nome)
{
    return !c.execute(sql, {nome}).rows.empty();
}

bool existeTabela(Connection &c, const QString &tabela)
{
    return existe(c, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), tabela);
}

bool existeGerador(Connection &c, const QString &nome)
{
    return existe(c, QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"), nome);
}

bool existeIndice(Connection &c, const QString &nome)
{
    return existe(c, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"), nome);
}

bool existeRestricao(Connection &c, const QString &nome)
{
    return existe(c, QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = ?"), nome);
}

bool temChavePrimaria(Connection &c, const QString &tabela)
{
    return existe(c,
                  QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = ? "
                                 "AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                  tabela);
}

struct ColunaBanco {
    int tipo = 0;           // RDB$FIELD_TYPE
    int tamanhoTexto = 0;   // RDB$CHARACTER_LENGTH
};

QHash<QString, ColunaBanco> colunasDaTabela(Connection &c, const QString &tabela)
{
    QHash<QString, ColunaBanco> colunas;
    const auto r = c.execute(QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH "
                                            "FROM RDB$RELATION_FIELDS rf "
                                            "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                            "WHERE rf.RDB$RELATION_NAME = ?"),
                             {tabela});
    for (const auto &linha : r.rows)
        colunas.insert(linha[0].toString(), ColunaBanco{int(linha[1].toLongLong()), int(linha[2].toLongLong())});
    return colunas;
}

QStringList colunasEmOrdem(Connection &c, const QString &tabela)
{
    QStringList colunas;
    const auto r = c.execute(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                            "WHERE RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION"),
                             {tabela});
    for (const auto &linha : r.rows)
        colunas << linha[0].toString();
    return colunas;
}

QStringList chavePrimaria(Connection &c, const QString &tabela)
{
    QStringList colunas;
    const auto r = c.execute(QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS rc "
                                            "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
                                            "WHERE rc.RDB$RELATION_NAME = ? AND rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                            "ORDER BY s.RDB$FIELD_POSITION"),
                             {tabela});
    for (const auto &linha : r.rows)
        colunas << linha[0].toString();
    return colunas;
}

const QSet<QString> &palavrasDeRestricao()
{
    static const QSet<QString> p{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                 QStringLiteral("FOREIGN"), QStringLiteral("CHECK")};
    return p;
}

QString primeiraPalavra(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\"[^\"]+\"|[\\w$]+)"));
    const auto m = re.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The literal after DEFAULT in a column definition, or empty.
QString valorPadrao(const QString &definicao)
{
    static const QRegularExpression re(
        QStringLiteral("\\bDEFAULT\\s+('(?:[^']|'')*'|[-+]?[\\w.]+)"), CI);
    const auto m = re.match(definicao);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool naoNulo(const QString &definicao)
{
    static const QRegularExpression re(QStringLiteral("\\bNOT\\s+NULL\\b"), CI);
    return re.match(definicao).hasMatch();
}

// Adds one element of a table definition (a column or a table constraint) the table
// lacks; a column added with a DEFAULT is filled with it in the rows already there.
void adicionaElemento(Connection &c, const QString &tabela, const QString &elemento,
                      const QHash<QString, ColunaBanco> &colunas)
{
    const QString primeira = primeiraPalavra(elemento);
    const QString chave = primeira.toUpper();
    if (palavrasDeRestricao().contains(chave)) {
        if (chave == QLatin1String("CONSTRAINT")) {
            const QString resto = elemento.mid(elemento.indexOf(primeira) + primeira.size());
            if (existeRestricao(c, nomeCatalogo(primeiraPalavra(resto))))
                return;
            static const QRegularExpression pk(QStringLiteral("^\\s*\\S+\\s+PRIMARY\\s+KEY\\b"), CI);
            if (pk.match(resto).hasMatch() && temChavePrimaria(c, tabela))
                return;
        } else if (chave == QLatin1String("PRIMARY")) {
            if (temChavePrimaria(c, tabela))
                return;
        } else {
            // An unnamed UNIQUE, FOREIGN KEY or CHECK cannot be told apart from the
            // table's other constraints by name: the table made by the script has it.
            return;
        }
        c.execute(QStringLiteral("ALTER TABLE %1 ADD %2").arg(tabela, elemento));
        return;
    }
    const QString coluna = nomeCatalogo(primeira);
    const QString definicao = elemento.mid(elemento.indexOf(primeira) + primeira.size());
    const auto existente = colunas.constFind(coluna);
    if (existente != colunas.cend()) {
        // A text column the script declares wider than the database has it.
        static const QRegularExpression texto(
            QStringLiteral("^\\s*((?:VARCHAR|CHAR|CHARACTER(?:\\s+VARYING)?)\\s*\\(\\s*(\\d+)\\s*\\)"
                           "(?:\\s+CHARACTER\\s+SET\\s+\\w+)?)"),
            CI);
        const auto m = texto.match(definicao);
        if (m.hasMatch() && existente->tamanhoTexto > 0 && existente->tamanhoTexto < m.captured(2).toInt())
            c.execute(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(tabela, primeira, m.captured(1)));
        return;
    }
    c.execute(QStringLiteral("ALTER TABLE %1 ADD %2").arg(tabela, elemento));
    const QString padrao = valorPadrao(definicao);
    if (!padrao.isEmpty() && !naoNulo(definicao))
        c.execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL").arg(tabela, primeira, padrao));
}

void criaTabelaGuardada(Connection &c, const QString &comando, const QString &tabela, const QString &corpo)
{
    if (!existeTabela(c, tabela)) {
        c.execute(comando);
        return;
    }
    const auto colunas = colunasDaTabela(c, tabela);
    for (const QString &elemento : separaVirgulas(corpo))
        adicionaElemento(c, tabela, elemento, colunas);
}

void alteraTabelaGuardada(Connection &c, const QString &comando, const QString &tabela, const QString &clausulas)
{
    const QStringList partes = separaVirgulas(clausulas);
    static const QRegularExpression add(QStringLiteral("^ADD\\s+(.*)$"), CIDot);
    static const QRegularExpression drop(QStringLiteral("^DROP\\s+(CONSTRAINT\\s+)?(\"[^\"]+\"|[\\w$]+)\\s*$"), CI);
    bool simples = true;
    for (const QString &p : partes)
        if (!add.match(p).hasMatch() && !drop.match(p).hasMatch())
            simples = false;
    if (!simples) {
        // ALTER of a column's type or position: runs again as it is.
        c.execute(comando);
        return;
    }
    for (const QString &p : partes) {
        if (const auto m = add.match(p); m.hasMatch()) {
            adicionaElemento(c, tabela, m.captured(1).trimmed(), colunasDaTabela(c, tabela));
            continue;
        }
        const auto m = drop.match(p);
        const QString nome = nomeCatalogo(m.captured(2));
        const bool existeAinda = m.captured(1).isEmpty() ? colunasDaTabela(c, tabela).contains(nome)
                                                         : existeRestricao(c, nome);
        if (existeAinda)
            c.execute(QStringLiteral("ALTER TABLE %1 %2").arg(tabela, p));
    }
}

QString semEspacos(const QString &texto)
{
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    return QString(texto).replace(espacos, QStringLiteral(" ")).trimmed();
}

// Whether the trigger, procedure, function or view the statement makes is there with the same
// source (the catalogue keeps the text after the header).
bool mesmoCodigo(Connection &c, const QString &tipo, const QString &resto)
{
    const QString nome = nomeCatalogo(primeiraPalavra(resto));
    QString sql;
    if (tipo == QLatin1String("TRIGGER"))
        sql = QStringLiteral("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?");
    else if (tipo == QLatin1String("PROCEDURE"))
        sql = QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?");
    else if (tipo == QLatin1String("VIEW"))
        sql = QStringLiteral("SELECT RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
    else if (tipo == QLatin1String("FUNCTION"))
        sql = QStringLiteral("SELECT RDB$FUNCTION_SOURCE FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME = ?");
    else
        return false;
    const auto r = c.execute(sql, {nome});
    if (r.rows.empty() || r.rows[0][0].isNull())
        return false;
    const QString guardado = semEspacos(r.rows[0][0].toString());
    return !guardado.isEmpty() && semEspacos(resto).endsWith(guardado);
}

bool ehExpressaoVariavel(const QString &valor)
{
    static const QRegularExpression re(QStringLiteral("\\b(GEN_ID|NEXT\\s+VALUE|CURRENT_\\w+|NOW|TODAY)\\b"), CI);
    return re.match(valor).hasMatch();
}

// The condition that finds the row an INSERT ... VALUES adds: its primary key, or, for a
// table without one (or a key the statement does not give as a constant), its values.
QString condicaoDaLinha(Connection &c, const QString &tabela, const QString &listaColunas, const QString &valores,
                        const QStringList &chaveDada, QStringList &colunas, QStringList &vals)
{
    colunas.clear();
    if (listaColunas.trimmed().isEmpty())
        colunas = colunasEmOrdem(c, tabela);
    else
        for (const QString &col : separaVirgulas(listaColunas))
            colunas << nomeCatalogo(col);
    vals = separaVirgulas(valores);
    if (vals.size() != colunas.size())
        throw DbError(QStringLiteral("INSERT em %1 com %2 colunas e %3 valores").arg(tabela).arg(colunas.size()).arg(vals.size()));
    QStringList chave = chaveDada.isEmpty() ? chavePrimaria(c, tabela) : chaveDada;
    for (const QString &k : chave) {
        const int i = colunas.indexOf(k);
        if (i < 0 || ehExpressaoVariavel(vals[i])) {
            chave.clear();
            break;
        }
    }
    if (chave.isEmpty())
        for (int i = 0; i < colunas.size(); ++i)
            if (!ehExpressaoVariavel(vals[i]))
                chave << colunas[i];
    QStringList condicoes;
    for (const QString &k : chave)
        condicoes << QStringLiteral("\"%1\" IS NOT DISTINCT FROM %2").arg(k, vals[colunas.indexOf(k)]);
    return condicoes.isEmpty() ? QStringLiteral("1 = 1") : condicoes.join(QStringLiteral(" AND "));
}

void insereGuardado(Connection &c, const QString &tabela, const QString &listaColunas, const QString &valores)
{
    QStringList colunas, vals;
    const QString condicao = condicaoDaLinha(c, tabela, listaColunas, valores, {}, colunas, vals);
    QStringList nomes;
    for (const QString &col : colunas)
        nomes << QStringLiteral("\"%1\"").arg(col);
    c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM RDB$DATABASE WHERE NOT EXISTS "
                             "(SELECT 1 FROM %1 WHERE %4)")
                  .arg(tabela, nomes.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")), condicao));
}

// The statements the guards and the first upgrade tell apart.
const QRegularExpression &reCriaTabela()
{
    static const QRegularExpression re(QStringLiteral("^CREATE\\s+TABLE\\s+(\"[^\"]+\"|[\\w$]+)\\s*\\((.*)\\)\\s*$"), CIDot);
    return re;
}
const QRegularExpression &reCriaGerador()
{
    static const QRegularExpression re(
        QStringLiteral("^CREATE\\s+(?:GENERATOR|SEQUENCE)\\s+(\"[^\"]+\"|[\\w$]+)\\s*$"), CI);
    return re;
}
const QRegularExpression &reCriaIndice()
{
    static const QRegularExpression re(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+(\"[^\"]+\"|[\\w$]+)\\s"),
        CI);
    return re;
}
const QRegularExpression &reAlteraTabela()
{
    static const QRegularExpression re(QStringLiteral("^ALTER\\s+TABLE\\s+(\"[^\"]+\"|[\\w$]+)\\s+(.*)$"), CIDot);
    return re;
}
const QRegularExpression &reInsereValores()
{
    static const QRegularExpression re(
        QStringLiteral("^INSERT\\s+INTO\\s+(\"[^\"]+\"|[\\w$]+)\\s*(?:\\(([^)]*)\\))?\\s*VALUES\\s*\\((.*)\\)\\s*$"), CIDot);
    return re;
}
// A statement that adds rows to a table (captures the table).
const QRegularExpression &reAdicionaLinhas()
{
    static const QRegularExpression re(
        QStringLiteral("^(?:INSERT|UPDATE\\s+OR\\s+INSERT|MERGE)\\s+INTO\\s+(\"[^\"]+\"|[\\w$]+)"), CI);
    return re;
}

// Whether the database already has what one statement of a script makes.
bool jaFeito(Connection &c, const QString &s)
{
    static const QRegularExpression excecao(QStringLiteral("^CREATE\\s+(?:OR\\s+ALTER\\s+)?EXCEPTION\\s+(\"[^\"]+\"|[\\w$]+)"), CI);
    static const QRegularExpression procedimento(QStringLiteral("^CREATE\\s+PROCEDURE\\s+(\"[^\"]+\"|[\\w$]+)"), CI);
    static const QRegularExpression insereSelect(
        QStringLiteral("^INSERT\\s+INTO\\s+(\"[^\"]+\"|[\\w$]+)\\s*(?:\\([^)]*\\))?\\s*(SELECT\\b.*)$"), CIDot);
    static const QRegularExpression atualizaOuInsere(
        QStringLiteral("^UPDATE\\s+OR\\s+INSERT\\s+INTO\\s+(\"[^\"]+\"|[\\w$]+)\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\((.*)\\)"
                       "\\s*(?:MATCHING\\s*\\(([^)]*)\\))?\\s*$"),
        CIDot);
    static const QRegularExpression adiciona(QStringLiteral("^ADD\\s+(.*)$"), CIDot);
    if (const auto m = reCriaTabela().match(s); m.hasMatch())
        return existeTabela(c, nomeCatalogo(m.captured(1)));
    if (const auto m = reCriaGerador().match(s); m.hasMatch())
        return existeGerador(c, nomeCatalogo(m.captured(1)));
    if (const auto m = reCriaIndice().match(s); m.hasMatch())
        return existeIndice(c, nomeCatalogo(m.captured(1)));
    if (const auto m = excecao.match(s); m.hasMatch())
        return existe(c, QStringLiteral("SELECT 1 FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = ?"),
                      nomeCatalogo(m.captured(1)));
    // A plain CREATE PROCEDURE (not OR ALTER, which may redefine an earlier script's).
    if (const auto m = procedimento.match(s); m.hasMatch())
        return existe(c, QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?"),
                      nomeCatalogo(m.captured(1)));
    if (const auto m = reAlteraTabela().match(s); m.hasMatch()) {
        const QString tabela = nomeCatalogo(m.captured(1));
        for (const QString &parte : separaVirgulas(m.captured(2))) {
            const auto a = adiciona.match(parte);
            if (!a.hasMatch())
                continue;
            const QString elemento = a.captured(1).trimmed();
            const QString primeira = primeiraPalavra(elemento);
            if (primeira.toUpper() == QLatin1String("CONSTRAINT")) {
                if (existeRestricao(c, nomeCatalogo(primeiraPalavra(elemento.mid(primeira.size())))))
                    return true;
            } else if (!palavrasDeRestricao().contains(primeira.toUpper())
                       && colunasDaTabela(c, tabela).contains(nomeCatalogo(primeira))) {
                return true;
            }
        }
        return false;
    }
    QStringList colunas, vals;
    if (const auto m = reInsereValores().match(s); m.hasMatch()) {
        const QString tabela = nomeCatalogo(m.captured(1));
        return existeTabela(c, tabela)
               && !c.execute(QStringLiteral("SELECT 1 FROM %1 WHERE %2")
                                 .arg(tabela, condicaoDaLinha(c, tabela, m.captured(2), m.captured(3), {}, colunas, vals)))
                       .rows.empty();
    }
    if (const auto m = atualizaOuInsere.match(s); m.hasMatch()) {
        const QString tabela = nomeCatalogo(m.captured(1));
        QStringList chave;
        for (const QString &k : separaVirgulas(m.captured(4)))
            chave << nomeCatalogo(k);
        return existeTabela(c, tabela)
               && !c.execute(QStringLiteral("SELECT 1 FROM %1 WHERE %2")
                                 .arg(tabela, condicaoDaLinha(c, tabela, m.captured(2), m.captured(3), chave, colunas, vals)))
                       .rows.empty();
    }
    if (const auto m = insereSelect.match(s); m.hasMatch()) {
        // A row written "SELECT ... FROM RDB$DATABASE WHERE NOT EXISTS (...)": there when
        // the select gives nothing to add.
        const QString select = m.captured(2);
        if (!select.contains(QLatin1String("RDB$DATABASE"), Qt::CaseInsensitive) || !existeTabela(c, nomeCatalogo(m.captured(1))))
            return false;
        return c.execute(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(select)).rows.at(0).at(0).toLongLong() == 0;
    }
    return false;
}

QString versaoPrograma()
{
    return machine::executableVersion().left(20);
}

// Firebird's answers while another transaction holds the row.
bool conflito(const DbError &e)
{
    switch (e.gdsCode()) {
    case 335544345L:  // isc_lock_conflict
    case 335544336L:  // isc_deadlock
    case 335544451L:  // isc_update_conflict
    case 335544878L:  // isc_concurrent_transaction
        return true;
    default:
        return false;
    }
}

// Two workstations making the same object at once: the second is told it is there.
bool objetoJaFeito(const DbError &e)
{
    return e.gdsCode() == 335544351L /* isc_no_meta_update */ || e.gdsCode() == 335544665L
           || e.gdsCode() == 335544349L || conflito(e);
}

} // namespace

BancoMaisNovo::BancoMaisNovo(const QString &script, bool maisNovo)
    : DbError(maisNovo ? QStringLiteral("O banco de dados do cliente foi atualizado por uma versão mais nova do sistema "
                                        "(script %1, que esta versão não conhece). Instale neste computador a versão "
                                        "mais nova antes de entrar: esta não pode gravar nele.")
                             .arg(script)
                       : QStringLiteral("O banco de dados do cliente registra o script %1, que esta versão do sistema "
                                        "não traz: ele foi atualizado por outra versão. Instale neste computador a "
                                        "versão que o atualizou antes de entrar: esta não pode gravar nele.")
                             .arg(script))
    , m_script(script)
{
}

FalhaAtualizacao::FalhaAtualizacao(const QString &script, const DbError &causa)
    : DbError(QStringLiteral("Não foi possível atualizar o banco de dados do cliente.\nScript: %1\nMotivo: %2\n%3"
                             "O banco ficou como estava depois do último passo completo; o sistema não será aberto "
                             "nele até a atualização terminar.")
                  .arg(script, causa.message(),
                       causa.message().contains(QLatin1String("in use"))
                           ? QStringLiteral("Feche o sistema nas outras estações e entre de novo.\n")
                           : QString()),
              causa.sqlCode(), causa.gdsCode())
    , m_script(script)
    , m_motivo(causa.message())
{
}

namespace {

// The scripts of one folder, each named by its file name after `prefixo`.
QList<ScriptEsquema> scriptsDaPasta(const QString &pasta, const QString &prefixo)
{
    QList<ScriptEsquema> scripts;
    for (const QString &arquivo : scriptFiles(pasta)) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Não foi possível ler %1").arg(arquivo));
        QByteArray texto = f.readAll();
        texto.replace("\r\n", "\n");
        scripts.append({prefixo + QFileInfo(arquivo).fileName(), arquivo,
                        QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha1).toHex())});
    }
    return scripts;
}

QString prefixoComplemento(const QString &pasta)
{
    return pasta + QLatin1Char('/');
}

// What ATUALIZACAO_BANCO records: script name and hash.
QHash<QString, QString> registro(Connection &c)
{
    QHash<QString, QString> r;
    for (const auto &linha : c.execute(QStringLiteral("SELECT TRIM(SCRIPT), TRIM(HASH) FROM ATUALIZACAO_BANCO")).rows)
        r.insert(linha[0].toString(), linha[1].toString());
    return r;
}

} // namespace

QList<ScriptEsquema> scriptsDoBanco(const QString &database)
{
    return scriptsDaPasta(database, QString());
}

QList<ScriptEsquema> scriptsDoComplemento(const QString &pasta)
{
    return scriptsDaPasta(pasta, prefixoComplemento(pasta));
}

void garanteTabelaAtualizacao(Connection &c)
{
    for (int tentativa = 0;; ++tentativa) {
        try {
            if (!existeTabela(c, TabelaAtualizacao))
                c.execute(QStringLiteral("CREATE TABLE ATUALIZACAO_BANCO ("
                                         "SCRIPT VARCHAR(80) NOT NULL, HASH VARCHAR(40), DATA_HORA TIMESTAMP, "
                                         "VERSAO VARCHAR(20), CONSTRAINT PK_ATUALIZACAO_BANCO PRIMARY KEY (SCRIPT))"));
            if (!existeTabela(c, QStringLiteral("ATUALIZACAO_BANCO_TRAVA")))
                c.execute(QStringLiteral("CREATE TABLE ATUALIZACAO_BANCO_TRAVA ("
                                         "ID INTEGER NOT NULL, ESTACAO VARCHAR(60), INICIO TIMESTAMP, "
                                         "CONSTRAINT PK_ATUALIZACAO_BANCO_TRAVA PRIMARY KEY (ID))"));
            if (!existeTabela(c, QStringLiteral("ATUALIZACAO_BANCO_INICIO")))
                c.execute(QStringLiteral("CREATE TABLE ATUALIZACAO_BANCO_INICIO ("
                                         "TIPO CHAR(1) NOT NULL, NOME VARCHAR(80) NOT NULL, "
                                         "CONSTRAINT PK_ATUALIZACAO_BANCO_INICIO PRIMARY KEY (TIPO, NOME))"));
            c.execute(QStringLiteral("INSERT INTO ATUALIZACAO_BANCO_TRAVA (ID) SELECT 1 FROM RDB$DATABASE "
                                     "WHERE NOT EXISTS (SELECT 1 FROM ATUALIZACAO_BANCO_TRAVA WHERE ID = 1)"));
            return;
        } catch (const DbError &e) {
            if (tentativa >= 20 || !objetoJaFeito(e))
                throw;
            QThread::msleep(100);
        }
    }
}

void registraScript(Connection &c, const ScriptEsquema &script)
{
    c.execute(QStringLiteral("UPDATE OR INSERT INTO ATUALIZACAO_BANCO (SCRIPT, HASH, DATA_HORA, VERSAO) "
                             "VALUES (?, ?, CURRENT_TIMESTAMP, ?) MATCHING (SCRIPT)"),
              {script.nome, script.hash, versaoPrograma()});
}

QList<ScriptEsquema> scriptsPendentes(Connection &c, const QString &database)
{
    garanteTabelaAtualizacao(c);
    const QList<ScriptEsquema> conhecidos = scriptsDoBanco(database);
    if (conhecidos.isEmpty())
        throw DbError(QStringLiteral("Os scripts do banco \"%1\" não estão neste programa: ele está incompleto. "
                                     "Instale-o de novo.").arg(database));
    const QHash<QString, QString> registrados = registro(c);
    QSet<QString> nomes;
    for (const auto &s : conhecidos)
        nomes.insert(s.nome);
    QStringList desconhecidos;
    for (auto it = registrados.cbegin(); it != registrados.cend(); ++it)
        if (!nomes.contains(it.key()) && !it.key().contains(QLatin1Char('/')))  // a complement's are not its own
            desconhecidos << it.key();
    if (!desconhecidos.isEmpty()) {
        desconhecidos.sort();
        throw BancoMaisNovo(desconhecidos.last(), desconhecidos.last() > conhecidos.last().nome);
    }
    QList<ScriptEsquema> pendentes;
    for (const auto &s : conhecidos) {
        const auto it = registrados.constFind(s.nome);
        if (it == registrados.cend() || *it != s.hash)
            pendentes.append(s);
    }
    return pendentes;
}

QList<ScriptEsquema> complementosPendentes(Connection &c, const QStringList &pastas)
{
    if (pastas.isEmpty())
        return {};
    garanteTabelaAtualizacao(c);
    const QHash<QString, QString> registrados = registro(c);
    QList<ScriptEsquema> pendentes;
    for (const QString &pasta : pastas) {
        for (const ScriptEsquema &s : scriptsDoComplemento(pasta)) {
            const auto it = registrados.constFind(s.nome);
            if (it == registrados.cend() || *it != s.hash)
                pendentes.append(s);
        }
    }
    return pendentes;
}

bool temComplemento(Connection &c, const QStringList &pastas)
{
    if (!existeTabela(c, TabelaAtualizacao))
        return false;
    for (const QString &pasta : pastas)
        if (!c.execute(QStringLiteral("SELECT FIRST 1 1 FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH ?"),
                       {prefixoComplemento(pasta)})
                 .rows.empty())
            return true;
    return false;
}

void aplicaComplemento(Connection &c, const QString &pasta)
{
    garanteTabelaAtualizacao(c);
    apply(c, pasta);
    for (const ScriptEsquema &s : scriptsDoComplemento(pasta))
        registraScript(c, s);
}

void executaGuardado(Connection &c, const QString &comando)
{
    static const QRegularExpression criaCodigo(
        QStringLiteral("^CREATE(\\s+)(TRIGGER|PROCEDURE|VIEW|EXCEPTION|FUNCTION)\\b"), CI);
    const QRegularExpression &criaTabela = reCriaTabela();
    const QRegularExpression &criaGerador = reCriaGerador();
    const QRegularExpression &criaIndice = reCriaIndice();
    const QRegularExpression &alteraTabela = reAlteraTabela();
    const QRegularExpression &insere = reInsereValores();

    const QString s = comando.trimmed();
    if (const auto m = criaTabela.match(s); m.hasMatch()) {
        criaTabelaGuardada(c, s, nomeCatalogo(m.captured(1)), m.captured(2));
        return;
    }
    if (const auto m = criaGerador.match(s); m.hasMatch()) {
        if (!existeGerador(c, nomeCatalogo(m.captured(1))))
            c.execute(s);
        return;
    }
    if (const auto m = criaIndice.match(s); m.hasMatch()) {
        if (!existeIndice(c, nomeCatalogo(m.captured(1))))
            c.execute(s);
        return;
    }
    if (const auto m = criaCodigo.match(s); m.hasMatch()) {
        // One that is there with the same body is left alone: rewriting it would gain
        // nothing and is refused while another workstation has it in use.
        if (!mesmoCodigo(c, m.captured(2).toUpper(), s.mid(m.capturedEnd(2))))
            c.execute(QStringLiteral("CREATE OR ALTER ") + s.mid(m.capturedStart(2)));
        return;
    }
    if (const auto m = alteraTabela.match(s); m.hasMatch()) {
        alteraTabelaGuardada(c, s, nomeCatalogo(m.captured(1)), m.captured(2));
        return;
    }
    if (const auto m = insere.match(s); m.hasMatch()) {
        insereGuardado(c, nomeCatalogo(m.captured(1)), m.captured(2), m.captured(3));
        return;
    }
    c.execute(s);
}

void aplicaScript(Connection &c, const ScriptEsquema &script, const PrimeiraAtualizacao &primeira,
                  const std::function<void()> &antesDeCadaComando)
{
    QFile f(script.arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Não foi possível ler %1").arg(script.arquivo));
    const QStringList comandos = splitStatements(QString::fromUtf8(f.readAll()));
    const bool semLinhas = primeira.ativa() && primeira.conhecidos.contains(script.nome);
    int n = 0;
    for (const QString &comando : comandos) {
        const auto linhas = reAdicionaLinhas().match(comando.trimmed());
        // The rows of a reference table the client already keeps are his.
        // So is what a script's own procedure wrote when the script was first applied.
        static const QRegularExpression executa(QStringLiteral("^EXECUTE\\s+PROCEDURE\\b"), CI);
        const bool pula = semLinhas
                          && ((linhas.hasMatch() && primeira.tabelas.contains(nomeCatalogo(linhas.captured(1))))
                              || executa.match(comando.trimmed()).hasMatch());
        if (antesDeCadaComando)
            antesDeCadaComando();
        try {
            if (!pula)
                executaGuardado(c, comando);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("%1\n%2").arg(e.message(), comando.left(300)), e.sqlCode(), e.gdsCode());
        }
        if (aposComando())
            aposComando()(script.nome, ++n);
    }
    if (antesDeCadaComando)
        antesDeCadaComando();
    registraScript(c, script);
}

bool scriptJaAplicado(Connection &c, const ScriptEsquema &script)
{
    QFile f(script.arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Não foi possível ler %1").arg(script.arquivo));
    for (const QString &comando : splitStatements(QString::fromUtf8(f.readAll()))) {
        try {
            if (jaFeito(c, comando.trimmed()))
                return true;
        } catch (const DbError &) {
            // A statement that cannot be checked (a table of a later script) tells nothing.
        }
    }
    return false;
}

PrimeiraAtualizacao primeiraAtualizacao(Connection &c, const QList<ScriptEsquema> &pendentes)
{
    PrimeiraAtualizacao primeira;
    for (const auto &linha : c.execute(QStringLiteral("SELECT TIPO, TRIM(NOME) FROM ATUALIZACAO_BANCO_INICIO")).rows)
        (linha[0].toString() == QLatin1String("T") ? primeira.tabelas : primeira.conhecidos).insert(linha[1].toString());
    if (primeira.ativa())
        return primeira;  // a first upgrade stopped half-way: the view it began with
    if (!c.execute(QStringLiteral("SELECT FIRST 1 1 FROM ATUALIZACAO_BANCO")).rows.empty())
        return primeira;  // the database records its scripts
    for (const auto &linha : c.execute(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                      "AND RDB$RELATION_NAME NOT STARTING WITH 'ATUALIZACAO_BANCO'"))
                             .rows)
        primeira.tabelas.insert(linha[0].toString());
    if (!primeira.ativa())
        return primeira;  // a new database
    for (const ScriptEsquema &s : pendentes)
        if (scriptJaAplicado(c, s))
            primeira.conhecidos.insert(s.nome);
    TransactionScope transacao(c);
    for (const QString &t : std::as_const(primeira.tabelas))
        c.execute(QStringLiteral("INSERT INTO ATUALIZACAO_BANCO_INICIO (TIPO, NOME) VALUES ('T', ?)"), {t});
    for (const QString &s : std::as_const(primeira.conhecidos))
        c.execute(QStringLiteral("INSERT INTO ATUALIZACAO_BANCO_INICIO (TIPO, NOME) VALUES ('S', ?)"), {s});
    transacao.commit();
    return primeira;
}

namespace {

// The lock of the upgrade is gone: the server restarted (or the network fell) and took
// its transaction with the old attachment.
struct TravaPerdida {};

// Writes the lock's row in a transaction of the lock's own attachment, kept open: true
// when this workstation holds it now, false while another one does.
bool tentaTravar(Connection &trava)
{
    try {
        trava.startTransaction();
        trava.execute(QStringLiteral("UPDATE ATUALIZACAO_BANCO_TRAVA SET ESTACAO = ?, INICIO = CURRENT_TIMESTAMP "
                                     "WHERE ID = 1"),
                      {QSysInfo::machineHostName().left(60)});
        return true;
    } catch (const DbError &e) {
        if (trava.inTransaction())
            trava.rollback();
        if (!conflito(e))
            throw;
        return false;
    }
}

// Whether the lock's transaction is still the one on the server: after a restart its
// statements are refused (the connection attaches again, the transaction does not
// come back).
bool aindaTravado(Connection &trava)
{
    try {
        trava.execute(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        return true;
    } catch (const DbError &) {
        try {
            trava.rollback();  // also forgets a transaction lost with the attachment
        } catch (const DbError &) {
        }
        return false;
    }
}

// What an upgrade has to do: the database's own scripts, then the complements' (`scripts`
// from `proprios` on), and the complement scripts only to be recorded.
struct Pendencias {
    QList<ScriptEsquema> scripts;
    qsizetype proprios = 0;
    QList<ScriptEsquema> soRegistrar;
    bool vazia() const { return scripts.isEmpty() && soRegistrar.isEmpty(); }
};

Pendencias pendencias(Connection &c, const QString &database, const OpcoesAtualizacao &opcoes)
{
    Pendencias p;
    p.scripts = scriptsPendentes(c, database);
    p.proprios = p.scripts.size();
    for (const ScriptEsquema &s : complementosPendentes(c, opcoes.complementos)) {
        const bool antes = QFileInfo(s.arquivo).fileName() < opcoes.complementosDesde;
        (antes ? p.soRegistrar : p.scripts).append(s);
    }
    return p;
}

// A complement's script: its rows and its record commit together.
void aplicaScriptComplemento(Connection &c, const ScriptEsquema &script, const std::function<void()> &confere)
{
    TransactionScope transacao(c);
    aplicaScript(c, script, {}, confere);
    transacao.commit();
}

void registraSemAplicar(Connection &c, const QList<ScriptEsquema> &scripts, const std::function<void()> &confere)
{
    TransactionScope transacao(c);
    for (const ScriptEsquema &s : scripts) {
        confere();
        registraScript(c, s);
    }
    transacao.commit();
}

} // namespace

int atualiza(Connection &c, const QString &database, const OpcoesAtualizacao &opcoes)
{
    if (pendencias(c, database, opcoes).vazia())
        return 0;

    // The lock: the one row of ATUALIZACAO_BANCO_TRAVA, written and held uncommitted by
    // a transaction of an attachment of its own for the whole upgrade. Another
    // workstation's write of the row conflicts (no wait) until this one ends; a
    // workstation that dies takes its transaction, and so the lock, with it.
    Connection trava;
    trava.open(c.params());
    QDeadlineTimer prazo(opcoes.esperaMaximaMs);
    while (!tentaTravar(trava)) {
        if (prazo.hasExpired())
            throw DbError(QStringLiteral("Outra estação está atualizando o banco de dados do cliente há mais "
                                         "tempo do que o esperado. Tente entrar de novo mais tarde."));
        if (opcoes.aguardando)
            opcoes.aguardando();
        QThread::msleep(500);
    }
    struct Solta {
        Connection &trava;
        ~Solta()
        {
            try {
                if (trava.inTransaction())
                    trava.rollback();
                trava.close();
            } catch (...) {
            }
        }
    } solta{trava};

    // What the other workstation left to do, if it upgraded while this one waited.
    Pendencias pendentes = pendencias(c, database, opcoes);
    if (pendentes.vazia())
        return 0;
    if (opcoes.antesDaPrimeiraMudanca)
        opcoes.antesDaPrimeiraMudanca();
    PrimeiraAtualizacao primeira = primeiraAtualizacao(c, pendentes.scripts.first(pendentes.proprios));
    // Nothing runs without the lock: before each statement the lock's transaction is
    // checked. A server that restarted under the upgrade took the lock with it (and the
    // main connection attaches again by itself): the lock is taken again at once, and
    // the upgrade goes on from what is still pending, the script that was cut short run
    // again from its start. When another workstation took it first, this one stops
    // and leaves the upgrade to it.
    const auto confere = [&trava]() {
        if (!aindaTravado(trava))
            throw TravaPerdida{};
    };
    int aplicados = 0;
    for (qsizetype i = 0; i < pendentes.scripts.size() || !pendentes.soRegistrar.isEmpty();) {
        // The complement scripts only recorded go in before the first complement runs,
        // after the database's own scripts.
        const bool soRegistra = i == pendentes.proprios && !pendentes.soRegistrar.isEmpty();
        const QString nome = soRegistra ? pendentes.soRegistrar.first().nome : pendentes.scripts[i].nome;
        if (opcoes.progresso && !soRegistra)
            opcoes.progresso(aplicados + 1, aplicados + int(pendentes.scripts.size() - i), nome);
        bool perdida = false;
        DbError causa(QString{});
        try {
            if (soRegistra) {
                registraSemAplicar(c, pendentes.soRegistrar, confere);
                pendentes.soRegistrar.clear();
                continue;
            }
            if (i < pendentes.proprios)
                aplicaScript(c, pendentes.scripts[i], primeira, confere);
            else
                aplicaScriptComplemento(c, pendentes.scripts[i], confere);
            ++aplicados;
            ++i;
            continue;
        } catch (const TravaPerdida &) {
            perdida = true;
        } catch (const DbError &e) {
            if (!e.conexaoPerdida() || aindaTravado(trava))
                throw FalhaAtualizacao(nome, e);
            causa = e;
        }
        // The lock went with the server's restart.
        bool retomada = false;
        try {
            retomada = tentaTravar(trava);
        } catch (const DbError &e) {
            // The server is not back yet: nothing more runs; the next login resumes.
            throw FalhaAtualizacao(nome, perdida ? e : causa);
        }
        if (!retomada)
            throw DbError(TextoAtualizacaoRetomadaPorOutra);
        pendentes = pendencias(c, database, opcoes);
        primeira = primeiraAtualizacao(c, pendentes.scripts.first(pendentes.proprios));
        i = 0;
    }
    if (primeira.ativa())
        c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO_INICIO"));
    return aplicados;
}

void aplicaTodos(Connection &c, const QString &database)
{
    garanteTabelaAtualizacao(c);
    const QList<ScriptEsquema> scripts = scriptsDoBanco(database);
    if (scripts.isEmpty())
        throw DbError(QStringLiteral("Os scripts do banco \"%1\" não estão neste programa.").arg(database));
    for (const ScriptEsquema &s : scripts) {
        try {
            aplicaScript(c, s);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("%1: %2").arg(s.nome, e.message()), e.sqlCode(), e.gdsCode());
        }
    }
}

void defineAposComandoAtualizacao(std::function<void(const QString &, int)> f)
{
    aposComando() = std::move(f);
}

QString TextoAtualizando(int atual, int total)
{
    return QStringLiteral("Atualizando o banco de dados do cliente (%1 de %2)…").arg(atual).arg(total);
}

} // namespace zuzaz::db::schema
