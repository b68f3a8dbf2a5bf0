#pragma once

#include <QString>
#include <exception>

// The Portuguese messages shown for database and conversion errors that reach the
// application-wide handler.
namespace zuzaz {

inline const QString TextoDataInvalida = QStringLiteral("Data inválida, proceda a correção");
inline const QString TextoCampoObrigatorio = QStringLiteral("É obrigatório o preenchimento do campo : ");
inline const QString TextoValorObrigatorio = QStringLiteral("Obrigatório o preenchimento do campo: ");
inline const QString TextoRegistroExistente = QStringLiteral("Atenção Já Existe um registro com este código.");
inline const QString TextoValorInvalido = QStringLiteral("Campo preenchido com valor não válido. Proceda a correção.");
inline const QString TextoHoraInvalida = QStringLiteral("Hora INVÁLIDA,proceda a correção");
inline const QString TextoErroGeral = QStringLiteral("Ocorreu o seguinte Erro:");
inline const QString TextoConflitoGravacao = QStringLiteral(
    "Este registro está sendo gravado por outro usuário neste momento. Aguarde e tente novamente.");

// The message for an error text: Firebird's own texts first (a duplicate key; a
// missing value of a NOT NULL column, named; a value too long, out of range or
// not convertible for its column), then the keys searched in the upper-cased text,
// first found first: "is not a valid date", "must have a value" (the field named
// between the first two single quotes), "field Value Required", "Key violation",
// "input value", "is not a valid time" (and the dataset layer's Portuguese forms of
// the date, time and required-field texts); otherwise "Ocorreu o seguinte Erro:" +
// the whole text in upper case. A text that is already one of these messages is
// returned as it is.
QString TraduzMensagemErro(const QString &mensagem);

// The same for a database error whose Firebird codes are known (SQLCODE and the
// first status code; 0 when not known): the codes are read before the texts.
QString TraduzMensagemErro(const QString &mensagem, int sqlCode, long gdsCode);

// Why a client's database could not be connected at login, as a clerk reads it:
// "Não foi possível conectar o banco de dados <banco>: " and the reason (the file
// missing, the file in use by another program, no rights to open it, the server not
// reachable, user or password refused, the database shut down, a file that is not a
// database of this Firebird), or the server's own text when none of these.
QString MotivoFalhaConexao(const QString &mensagem, long gdsCode, const QString &banco);

// The message for any exception (zuzaz::db::DbError carries Firebird's codes).
QString TraduzMensagemErro(const std::exception &erro);

// Shows the translated message of the error in one message box.
void TraduzErro(const std::exception &erro);
void TraduzErro(const QString &mensagem);

} // namespace zuzaz
