#pragma once

#include "FbConnection.h"

#include <QHash>
#include <QRegularExpression>
#include <optional>
#include <unordered_map>
#include <unordered_set>

// Reading ahead: a run over many employees reads, for a block of them, in one query each,
// what it would otherwise read employee by employee, and the connection answers each
// employee's own statement from memory while that answer still holds. On a server every
// statement is a round trip; a block's query costs about one for the whole block.
//
// A form is one per-employee statement, exactly as it reaches Connection::execute (its
// parameters "?"), with:
//   - which of its parameters is the employee's code, and the values of the others (the
//     company, the month...): the answer is given only to the same text with the same
//     values;
//   - the block statement: the same select list followed by one more column, the employee's
//     code (it groups the rows and is left out of the answers); the same conditions with the
//     employee's one written "IN {BLOCO}", where the layer puts the block's codes as
//     parameters; ORDER BY the employee's code first, then the per-employee statement's own
//     order, made total with the key where that order could tie. Its "?"s are the
//     per-employee statement's, in the same order, with "{BLOCO}" where the employee's was;
//   - the tables whose writes make an answer stale: the employee's own rows (a write while
//     employee m is calculated drops m's answers of the form and no one else's), and the
//     shared ones (a write drops every employee's answers of the form).
//
// An answer is given only to the employee being calculated now (calculando) and only once
// his answers are read; his answers go when his calculation ends (encerra). A write with no
// employee being calculated drops the form's answers of everybody. Statements other than
// SELECT/WITH are writes; an EXECUTE PROCEDURE, or an EXECUTE BLOCK that calls a procedure
// or runs a statement of its own, may write anything: it drops every form's answers.
namespace zuzaz::db {

// A write of one employee's rows: its text, which of its parameters is his code, and the
// values of the others.
struct EscritaDoFuncionario {
    QString texto;
    int parametroFuncionario = 0;
    std::vector<QVariant> outros;
};

struct FormaAntecipada {
    QString texto;
    int parametroFuncionario = 0;
    std::vector<QVariant> outros;  // the other parameters' values, in order
    QString bloco;
    QStringList tabelas;        // rows of the employee's own (his calculation writes only his)
    QStringList tabelasComuns;  // rows shared by employees
    // An aggregate without GROUP BY: one row for every employee, of NULLs when he has no
    // rows (the block statement groups by the employee and leaves him out).
    bool umaLinhaPorFuncionario = false;
    // The per-employee statement has no order of its own (the database gives its rows as it
    // finds them): only an employee with one row at most is answered from memory.
    bool semOrdem = false;
    // Writes (their exact text) that cannot change the form's answers: they drop nothing.
    QStringList escritasSemEfeito;
    // Columns of the per-employee statement's ORDER BY (as the statement names its columns)
    // past the employee: two of his rows equal in all of them come in an order of the
    // database's own, so an employee with such a tie is not answered from memory. The block
    // statement orders by them right after the employee's code.
    QStringList ordemSemEmpate;
    // The block reads what this write of the employee's leaves: his answers are given only
    // once it was seen while he is being calculated, with his code and these other values
    // (before it, his statement goes to the database). It drops none of the form's answers.
    std::optional<EscritaDoFuncionario> depoisDe;
    // How many codes this form's block statement carries, when fewer than TamanhoBloco: a
    // block of more employees holds none of its answers (they read at their turn).
    int tamanhoBloco = 0;
};

class LeituraAntecipada {
public:
    explicit LeituraAntecipada(Connection &connection);

    // How many codes one block statement carries (a shorter block repeats its last one,
    // so that the statement stays the same prepared one).
    static constexpr int TamanhoBloco = 50;

    // Throws DbError when the block statement's "?"s do not fit the per-employee one's (or
    // depoisDe's "?"s its values).
    void registra(FormaAntecipada forma);
    // Reads every form for these employees (at most TamanhoBloco), in one transaction of its
    // own when none is open. Answers held before are forgotten. A block statement the database
    // refuses holds nothing (its statements then go to the database as ever); a lost
    // connection leaves no answers and is thrown.
    void antecipa(const std::vector<int> &funcionarios);
    // The employee being calculated now; 0 for nobody.
    void calculando(int matFun) { m_atual = matFun; }
    // His calculation ended: his answers go.
    void encerra(int matFun);
    // Forms and answers go.
    void limpa();

    bool ativa() const { return !m_formas.empty(); }
    // The block statements as they run (for checking their plans).
    QStringList comandosDoBloco() const;
    // The answer held for this statement, or nothing (the statement goes to the database).
    // A write drops the answers it can make stale.
    std::optional<QueryResult> atende(const QString &sql, const std::vector<QVariant> &params);

private:
    struct Forma {
        FormaAntecipada def;
        QString blocoSql;                 // "{BLOCO}" replaced by TamanhoBloco markers
        std::vector<QRegularExpression> nomes, comuns;
        std::vector<ColumnInfo> colunas;  // the answers' description
        std::unordered_map<int, std::vector<Row>> respostas;
        std::unordered_set<int> liberados;  // those whose depoisDe was seen
    };
    // The forms a write text can make stale: every employee's answers, or the current one's.
    struct Alcance {
        std::vector<size_t> deTodos, doAtual;
    };
    const Alcance &alcance(const QString &sql);
    void invalida(const QString &sql);
    void libera(const QString &sql, const std::vector<QVariant> &params);

    Connection &m_c;
    std::vector<Forma> m_formas;
    QHash<QString, size_t> m_porTexto;
    QHash<QString, Alcance> m_alcances;
    int m_atual = 0;
};

// The read-ahead of a connection (made at first use, gone with the connection).
LeituraAntecipada &leituraAntecipada(Connection &connection);

// A run's use of a connection's read-ahead: it begins with no forms nor answers and leaves
// none behind, however the run ends.
class UsoDaLeitura {
public:
    explicit UsoDaLeitura(Connection &connection) : m_leitura(leituraAntecipada(connection)) { m_leitura.limpa(); }
    ~UsoDaLeitura() { m_leitura.limpa(); }
    UsoDaLeitura(const UsoDaLeitura &) = delete;
    UsoDaLeitura &operator=(const UsoDaLeitura &) = delete;
    LeituraAntecipada &operator*() { return m_leitura; }
    LeituraAntecipada *operator->() { return &m_leitura; }

private:
    LeituraAntecipada &m_leitura;
};

// Statements answered from memory instead of by the database, for the whole process
// (beside viagensAoBanco).
long respostasDaMemoria();

} // namespace zuzaz::db
