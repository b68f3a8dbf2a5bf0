#pragma once

// The federal registry's batch qualification check (Qualificação Cadastral): the batch
// file of the listed employees (CPF, NIS, name, birth date) and the registry's answer
// file, read back into FUNCIONARIOS_QC. No widget: the eSocial screen passes the list
// and the paths and shows what comes back.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuzaz {

namespace db {
class Connection;
}

// A worker of the batch file, as the employee row holds him.
struct TrabalhadorQualificacao {
    int matFun = 0;
    QString cpf, pis, nome;
    QDate nascimento;
};

// One line: CPF and PIS as stored, the name trimmed and cut or blank-filled to 70
// characters, the birth date as 8 digits (day, month, four-digit year), ";" between.
QString linhaQualificacao(const TrabalhadorQualificacao &t);

// The file's path: the exchange folder as this machine reaches it, the name typed and
// ".TXT".
QString arquivoQualificacao(const QString &pasta, const QString &nome);

// What keeps a worker out of the file (the registry refuses a line without its four
// data): "CPF", "NIS", "nome", "data de nascimento", a CPF or NIS that is not 11 digits,
// a ";" in the name. Empty when the line can be written.
QStringList faltasQualificacao(const TrabalhadorQualificacao &t);

// Writes the batch file, one line per worker in the order given (an empty list writes an
// empty file), whole or not at all. A worker missing data refuses the file: *erro names
// every such employee and what he lacks, and nothing is written.
bool gravaArquivoQualificacao(const QList<TrabalhadorQualificacao> &trabalhadores, const QString &caminho,
                              QString *erro);

// One answer line of the registry: its first 11 characters as CPF, the name (3rd field)
// and the first character of the 5th to 8th fields (NIS, CPF, name and birth date found
// invalid, "1").
struct RespostaQualificacao {
    QString cpf, nome;
    QString nisInvalido, cpfInvalido, nomeInvalido, nascimentoInvalido;
    bool temErro() const;
    // "NIS inválido; nome inválido", the codes that came "1"; empty when none.
    QString erros() const;
};

// The answer's lines: the first (the heading) and any line beginning "Numero" are
// skipped, as is a line whose first 11 characters are blank.
QList<RespostaQualificacao> interpretaRespostaQualificacao(const QStringList &linhas);
// The answer's bounds: one short line per worker of the file sent (CPF, NIS, name, birth
// date and five codes), so 16 MB holds far more workers than a company has.
inline constexpr qint64 LimiteRetornoQualificacao = 16LL * 1024 * 1024;
inline constexpr int MaximoLinhaRetornoQualificacao = 400;
// Reads the answer file; nullopt with *erro when it cannot be read, when it is larger than
// LimiteRetornoQualificacao, or when a worker's line is longer than
// MaximoLinhaRetornoQualificacao, holds a control character or does not begin with the
// CPF's 11 digits (its number said).
std::optional<QList<RespostaQualificacao>> leRespostaQualificacao(const QString &arquivo, QString *erro);

// Appends one FUNCIONARIOS_QC row per answer, in one transaction (all or none): the CPF,
// the four codes, the day read (DATA_RET) and the employee of the company with that CPF
// (MATFUN; null when none). Returns the rows written.
int gravaRespostaQualificacao(db::Connection &conn, int empresa, const QList<RespostaQualificacao> &respostas,
                              const QDate &hoje);

// An entry of the inconsistency list the report prints.
struct ErroQualificacao {
    QString nome, cpf, erro;
};
// The answers with a code "1", named by the employee's name (or the answer's name when
// no employee has the CPF).
QList<ErroQualificacao> errosQualificacao(db::Connection &conn, int empresa,
                                          const QList<RespostaQualificacao> &respostas);

} // namespace zuzaz
