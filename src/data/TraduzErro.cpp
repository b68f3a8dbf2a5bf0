#include "TraduzErro.h"

#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <QRegularExpression>
#include <array>

namespace zuzaz {

namespace {

// Firebird status codes (first code of the status vector) and SQL codes.
constexpr long GdsArithmetic = 335544321;        // arithmetic exception, numeric overflow, or string truncation
constexpr long GdsConversion = 335544334;        // conversion error from string
constexpr long GdsNotValid = 335544347;          // validation error for column
constexpr long GdsDuplicateIndex = 335544349;    // attempt to store duplicate value in unique index
constexpr long GdsUniqueViolation = 335544665;   // violation of PRIMARY or UNIQUE KEY constraint
constexpr long GdsDeadlock = 335544336;          // deadlock (update conflicts with concurrent update)
constexpr long GdsLockConflict = 335544345;      // lock conflict on no wait transaction
constexpr long GdsConcurrentTransaction = 335544878;  // concurrent transaction number is ...
constexpr int SqlUniqueViolation = -803;
constexpr int SqlDeadlock = -913;
constexpr int SqlNotValid = -625;
constexpr int SqlArithmetic = -802;
constexpr int SqlConversion = -413;

// Copy(texto, inicio, quantos) with 1-based start, as the old routine counted:
// out-of-range parts give what is left (or nothing).
QString copia(const QString &texto, qsizetype inicio1, qsizetype quantos)
{
    if (inicio1 < 1)
        inicio1 = 1;
    if (quantos <= 0 || inicio1 > texto.size())
        return QString();
    return texto.mid(inicio1 - 1, quantos);
}

// Position (1-based, 0 when absent) of a key in the upper-cased message.
qsizetype posicao(const QString &maiusculo, const QString &chave)
{
    return maiusculo.indexOf(chave.toUpper()) + 1;
}

QString entreAspasSimples(const QString &mensagem)
{
    const qsizetype primeira = mensagem.indexOf(QLatin1Char('\''));
    if (primeira < 0)
        return QString();
    const qsizetype segunda = mensagem.indexOf(QLatin1Char('\''), primeira + 1);
    if (segunda < 0)
        return QString();
    return mensagem.mid(primeira + 1, segunda - primeira - 1);
}

// The column of Firebird's 'validation error for column "T"."NOME", value "*** null ***"'
// (or the older 'column NOME, value ...').
QString colunaDoFirebird(const QString &mensagem)
{
    static const QRegularExpression citada(QStringLiteral(R"re(column\s+(?:"[^"]*"\.)?"([^"]*)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression simples(QStringLiteral(R"re(column\s+([^\s,"]+))re"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto m = citada.match(mensagem);
    if (m.hasMatch())
        return m.captured(1);
    m = simples.match(mensagem);
    if (m.hasMatch())
        return m.captured(1).section(QLatin1Char('.'), -1);
    return QString();
}

// The table of texts the old clients raised, in its order.
QString traduzPelaTabela(const QString &mensagem)
{
    const QString maiusculo = mensagem.toUpper();

    // Each key in the words of the old clients and in those of our dataset layer
    // ("'x' não é uma data válida.", "Campo 'X' deve ter um valor.").
    if (posicao(maiusculo, QStringLiteral("is not a valid date")) > 0
        || posicao(maiusculo, QStringLiteral("não é uma data válida")) > 0
        || posicao(maiusculo, QStringLiteral("não é uma data e hora válida")) > 0)
        return TextoDataInvalida;
    if (posicao(maiusculo, QStringLiteral("must have a value")) > 0
        || posicao(maiusculo, QStringLiteral("deve ter um valor")) > 0)
        return TextoCampoObrigatorio + entreAspasSimples(mensagem) + QLatin1Char('.');
    if (posicao(maiusculo, QStringLiteral("field Value Required")) > 0) {
        const qsizetype coluna = posicao(maiusculo, QStringLiteral("COLUMN"));
        const qsizetype valor = posicao(maiusculo, QStringLiteral("VALUE"));
        return TextoValorObrigatorio + copia(mensagem, coluna + 7, valor - 1);
    }
    if (posicao(maiusculo, QStringLiteral("Key violation")) > 0)
        return TextoRegistroExistente;
    if (posicao(maiusculo, QStringLiteral("input value")) > 0)
        return TextoValorInvalido;
    if (posicao(maiusculo, QStringLiteral("is not a valid time")) > 0
        || posicao(maiusculo, QStringLiteral("não é uma hora válida")) > 0)
        return TextoHoraInvalida;
    return TextoErroGeral + maiusculo;
}

} // namespace

QString TraduzMensagemErro(const QString &mensagem)
{
    return TraduzMensagemErro(mensagem, 0, 0);
}

QString TraduzMensagemErro(const QString &mensagem, int sqlCode, long gdsCode)
{
    // A message already in the system's words (raised by a screen that translated
    // it itself) is shown as it is, never wrapped twice.
    for (const QString *pronta : {&TextoDataInvalida, &TextoRegistroExistente, &TextoValorInvalido, &TextoHoraInvalida,
                                  &TextoConflitoGravacao})
        if (mensagem == *pronta)
            return mensagem;
    // A command of the schema-update script keeps the line that names it.
    static const QRegularExpression linhaAtz(QStringLiteral(R"(^(ATZ_BANCO\.TXT, linha \d+) \(.*\): )"),
                                             QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = linhaAtz.match(mensagem); m.hasMatch())
        return m.captured(1) + QStringLiteral(": ") + TraduzMensagemErro(mensagem.mid(m.capturedLength(0)), sqlCode, gdsCode);
    for (const QString *inicio : {&TextoCampoObrigatorio, &TextoValorObrigatorio, &TextoErroGeral})
        if (mensagem.startsWith(*inicio))
            return mensagem;
    // A lost connection is said in the database layer's own Portuguese words, which
    // tell the user what became of the unsaved change.
    for (const QString *perda : {&db::MensagemConexaoPerdida, &db::MensagemServidorFora, &db::MensagemTransacaoPerdida})
        if (mensagem.startsWith(*perda))
            return mensagem;

    // Firebird puts the cause after a general code when the client refuses a
    // parameter ("Dynamic SQL Error ... string right truncation"), so its texts
    // are looked for as well as the first code.
    const auto tem = [&mensagem](const char *texto) {
        return mensagem.contains(QLatin1String(texto), Qt::CaseInsensitive);
    };

    if (gdsCode == GdsDeadlock || gdsCode == GdsLockConflict || gdsCode == GdsConcurrentTransaction
        || (gdsCode == 0 && sqlCode == SqlDeadlock) || tem("update conflicts with concurrent update")
        || tem("lock conflict on no wait transaction") || tem("deadlock"))
        return TextoConflitoGravacao;

    if (gdsCode == GdsUniqueViolation || gdsCode == GdsDuplicateIndex
        || (gdsCode == 0 && sqlCode == SqlUniqueViolation)
        || tem("violation of PRIMARY or UNIQUE KEY constraint") || tem("attempt to store duplicate value"))
        return TextoRegistroExistente;

    if (gdsCode == GdsNotValid || (gdsCode == 0 && sqlCode == SqlNotValid) || tem("validation error for column")) {
        // A null in a NOT NULL column names the column; any other value refused by
        // a column's domain is a value not valid.
        if (mensagem.contains(QLatin1String("*** null ***"))) {
            const QString coluna = colunaDoFirebird(mensagem);
            if (!coluna.isEmpty())
                return TextoValorObrigatorio + coluna;
        }
        return TextoValorInvalido;
    }

    if (gdsCode == GdsArithmetic || gdsCode == GdsConversion
        || (gdsCode == 0 && (sqlCode == SqlArithmetic || sqlCode == SqlConversion))
        || tem("arithmetic exception, numeric overflow, or string truncation") || tem("conversion error from string"))
        return TextoValorInvalido;

    return traduzPelaTabela(mensagem);
}

QString TraduzMensagemErro(const std::exception &erro)
{
    if (const auto *db = dynamic_cast<const db::DbError *>(&erro))
        return TraduzMensagemErro(db->message(), db->sqlCode(), db->gdsCode());
    return TraduzMensagemErro(QString::fromUtf8(erro.what()));
}

void TraduzErro(const std::exception &erro)
{
    ShowMessage(TraduzMensagemErro(erro));
}

void TraduzErro(const QString &mensagem)
{
    ShowMessage(TraduzMensagemErro(mensagem));
}

QString MotivoFalhaConexao(const QString &mensagem, long gdsCode, const QString &banco)
{
    // Firebird's codes (ibase.h): I/O error, bad database format, unsupported on-disk
    // structure, no permission, unavailable, login refused, lock time-out, shutdown,
    // network error.
    constexpr long IoError = 335544344L, BadDbFormat = 335544323L, WrongOds = 335544379L, NoPriv = 335544352L,
                   Unavailable = 335544375L, Login = 335544472L, LockTimeout = 335544510L, Shutdown = 335544528L,
                   NetworkError = 335544721L, NetReadErr = 335544726L, NetWriteErr = 335544727L,
                   ConnectReject = 335544421L;
    const QString texto = mensagem.toLower();
    const auto contem = [&](const char *t) { return texto.contains(QLatin1String(t)); };
    QString motivo;
    if (texto.contains(QLatin1String("zuzaz_versao_antiga")))
        // The database's own refusal of a program older than it (db/main/2110).
        motivo = QStringLiteral("ele foi atualizado por uma versão mais nova do Zuzaz. Instale neste computador a "
                                "versão mais nova antes de entrar: esta não pode gravar nele.");
    switch (motivo.isEmpty() ? gdsCode : 0) {
    case Login:
        motivo = QStringLiteral("usuário ou senha do banco recusados pelo servidor (confira a senha do cliente no "
                                "ConfVelmo.txt).");
        break;
    case NetworkError:
    case NetReadErr:
    case NetWriteErr:
    case ConnectReject:
    case Unavailable:
        motivo = QStringLiteral("o servidor não responde (confira se ele está ligado e se a rede chega até ele).");
        break;
    case NoPriv:
        // The engine opens a file it may not write only for reading, and refuses it then.
        if (contem("read-write") || contem("read_write"))
            motivo = QStringLiteral("o arquivo do banco está somente para leitura (ele, ou a pasta onde está, não "
                                    "permite gravar), e o sistema precisa gravar nele. Peça a quem cuida do "
                                    "servidor que libere a gravação no arquivo e na pasta e entre de novo.");
        else
            motivo = QStringLiteral("o usuário do banco não tem permissão para abri-lo.");
        break;
    case Shutdown:
        motivo = QStringLiteral("o banco está fechado para manutenção (shutdown).");
        break;
    case BadDbFormat:
    case WrongOds:
        motivo = QStringLiteral("o arquivo não é um banco de dados desta versão do Firebird.");
        break;
    case LockTimeout:
        motivo = QStringLiteral("o arquivo está em uso por outro programa.");
        break;
    case IoError:
        if (contem("no such file") || contem("not found") || contem("errno = 2"))
            motivo = QStringLiteral("o arquivo não existe (confira a pasta do cliente no ConfVelmo.txt).");
        else if (contem("permission denied") || contem("access is denied") || contem("errno = 13"))
            motivo = QStringLiteral("o usuário do banco não tem permissão para abrir o arquivo (confira as "
                                    "permissões da pasta e do arquivo).");
        else if (contem("lock") || contem("busy") || contem("in use") || contem("another"))
            motivo = QStringLiteral("o arquivo está em uso por outro programa.");
        break;
    default:
        break;
    }
    if (motivo.isEmpty() && (contem("unable to complete network request") || contem("connection refused")))
        motivo = QStringLiteral("o servidor não responde (confira se ele está ligado e se a rede chega até ele).");
    const QString inicio = QStringLiteral("Não foi possível conectar o banco de dados %1: ").arg(banco);
    if (motivo.isEmpty())
        return inicio + QStringLiteral("o servidor respondeu:\n") + mensagem;
    return inicio + motivo;
}

} // namespace zuzaz
