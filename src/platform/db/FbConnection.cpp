#include "FbConnection.h"

#include "AtualizaEsquema.h"
#include "CursorMantido.h"
#include "LeituraAntecipada.h"
#include "Limbo.h"
#include "ComandosGuardados.h"
#include "ConsultaRestrita.h"
#include "LinhaALinha.h"
#include "EscritasAdiadas.h"
#include "TextoSql.h"
#include "StatusFirebird.h"
#include "PreparedStatement.h"
#include "ReconexaoSegura.h"
#include "Viagens.h"
#include "platform/textfile/TextFile.h"

#include "platform/currency/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ibase.h>
#include <list>
#include <optional>

namespace zuzaz::db {

namespace {

std::atomic<long> g_viagens{0};
std::atomic<long> g_escritas{0};

void contaViagem()
{
    g_viagens.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

long viagensAoBanco()
{
    return g_viagens.load(std::memory_order_relaxed);
}

long escritasAoBanco()
{
    return g_escritas.load(std::memory_order_relaxed);
}

namespace {

void contaEscrita(const QString &sql)
{
    if (!soLeitura(sql))
        g_escritas.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

} // namespace zuzaz::db

// Every call of the client below that sends a request to the server and waits for its
// answer is counted (Viagens.h). The name inside each macro is the client's own function.
#define ZUZAZ_CONTA(f) (::zuzaz::db::contaViagem(), ::f)
#define isc_attach_database(...) ZUZAZ_CONTA(isc_attach_database)(__VA_ARGS__)
#define isc_detach_database(...) ZUZAZ_CONTA(isc_detach_database)(__VA_ARGS__)
#define isc_start_transaction(...) ZUZAZ_CONTA(isc_start_transaction)(__VA_ARGS__)
#define isc_commit_transaction(...) ZUZAZ_CONTA(isc_commit_transaction)(__VA_ARGS__)
#define isc_rollback_transaction(...) ZUZAZ_CONTA(isc_rollback_transaction)(__VA_ARGS__)
#define isc_prepare_transaction(...) ZUZAZ_CONTA(isc_prepare_transaction)(__VA_ARGS__)
#define isc_dsql_prepare(...) ZUZAZ_CONTA(isc_dsql_prepare)(__VA_ARGS__)
#define isc_dsql_execute(...) ZUZAZ_CONTA(isc_dsql_execute)(__VA_ARGS__)
#define isc_dsql_execute2(...) ZUZAZ_CONTA(isc_dsql_execute2)(__VA_ARGS__)
#define isc_dsql_execute_immediate(...) ZUZAZ_CONTA(isc_dsql_execute_immediate)(__VA_ARGS__)
#define isc_create_blob2(...) ZUZAZ_CONTA(isc_create_blob2)(__VA_ARGS__)
#define isc_open_blob2(...) ZUZAZ_CONTA(isc_open_blob2)(__VA_ARGS__)
#define isc_get_segment(...) ZUZAZ_CONTA(isc_get_segment)(__VA_ARGS__)
#define isc_put_segment(...) ZUZAZ_CONTA(isc_put_segment)(__VA_ARGS__)
#define isc_close_blob(...) ZUZAZ_CONTA(isc_close_blob)(__VA_ARGS__)
#define isc_reconnect_transaction(...) ZUZAZ_CONTA(isc_reconnect_transaction)(__VA_ARGS__)

namespace zuzaz::db {

DbError::DbError(const QString &message, int sqlCode, long gdsCode)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlCode(sqlCode)
    , m_gdsCode(gdsCode)
{
}

QString textoStatus(const intptr_t *status)
{
    QStringList parts;
    const ISC_STATUS *p = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        parts << QString::fromUtf8(buffer);
    return parts.join(QLatin1Char('\n'));
}

bool ehCodigoDeConexaoPerdida(long gdsCode)
{
    switch (gdsCode) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_shutdown:
    case isc_att_shutdown:
        return true;
    default:
        return false;
    }
}

bool DbError::conexaoPerdida() const
{
    return ehCodigoDeConexaoPerdida(m_gdsCode);
}

namespace {

constexpr short CharsetUtf8 = 4;
constexpr short CharsetOctets = 1;
// The longest value a blob parameter takes as text inside the statement's message.
constexpr int MaximoTextoNoBlob = 32765;
constexpr int MjdOffset = 2400001;  // QDate julian day of 17/11/1858, Firebird's day zero

QString statusText(const ISC_STATUS *status)
{
    return textoStatus(status);
}

[[noreturn]] void throwStatus(const ISC_STATUS *status, const QString &context = QString())
{
    const int sqlCode = static_cast<int>(isc_sqlcode(status));
    const long gds = static_cast<long>(status[1]);
    QString text = statusText(status);
    if (!context.isEmpty())
        text = context + QLatin1Char('\n') + text;
    throw DbError(text, sqlCode, gds);
}

bool failed(const ISC_STATUS *status)
{
    return status[0] == 1 && status[1] != 0;
}

void check(const ISC_STATUS *status, const QString &context = QString())
{
    if (failed(status))
        throwStatus(status, context);
}

// Growable XSQLDA.
struct Sqlda {
    XSQLDA *da = nullptr;
    std::vector<QByteArray> buffers;
    std::vector<short> indicators;

    explicit Sqlda(int n = 20) { allocate(n); }
    ~Sqlda() { std::free(da); }
    Sqlda(const Sqlda &) = delete;
    Sqlda &operator=(const Sqlda &) = delete;

    void allocate(int n)
    {
        std::free(da);
        n = std::max(n, 1);
        da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
        da->version = SQLDA_VERSION1;
        da->sqln = static_cast<ISC_SHORT>(n);
    }
    int count() const { return da->sqld; }
    XSQLVAR &var(int i) { return da->sqlvar[i]; }
};

struct StatementHandle {
    isc_stmt_handle stmt = 0;
    ~StatementHandle()
    {
        if (stmt) {
            ISC_STATUS_ARRAY status;
            isc_dsql_free_statement(status, &stmt, DSQL_drop);
        }
    }
};

// A statement prepared on the attachment, kept for the next run of the same text: its
// handle, what it returns and how its parameters were described (binding a value
// changes a parameter's type, so each run starts again from the description).
struct Comando {
    isc_stmt_handle stmt = 0;
    int type = 0;
    std::vector<ColumnInfo> columns;
    Sqlda out;
    Sqlda in;
    struct Original {
        ISC_SHORT sqltype, sqlscale, sqlsubtype, sqllen;
    };
    std::vector<Original> originals;
    // An UPDATE ... RETURNING: the output that is a column of the row updated that cannot
    // be NULL, telling by itself whether a row matched (-1: none; -2: not looked for yet).
    int saidaNaoNula = -2;
    // How the statement goes inside a block of held writes, worked out once (declaracaoDe).
    struct Declaracao;
    std::shared_ptr<const Declaracao> declaracao;

    Comando() = default;
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;
    ~Comando()
    {
        if (stmt) {
            ISC_STATUS_ARRAY ignored;
            isc_dsql_free_statement(ignored, &stmt, DSQL_drop);
        }
    }
};

// A statement as a block of held writes takes it, from its text and its description: its
// parameters' declared types, its text cut at the markers, a held EXECUTE BLOCK as a
// routine, and a query's outputs declared as the block's own.
struct Comando::Declaracao {
    // one number per statement prepared, never reused: names it in a block's shape
    quint64 serie = 0;
    QStringList tipos;
    // every parameter declarable, none a blob (a blob parameter is written by the client
    // before its statement runs)
    bool declaraveis = true;
    int bytesEntrada = 0;
    QStringList pedacos;
    std::optional<adiadas::Bloco> bloco;
    bool saidaDeclaravel = false;
    QString returns;
    QString into;
    int saidas = 0;
    int bytesSaida = 0;
};

} // namespace

struct Connection::Handles {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    bool explicitTransaction = false;
    // What the attachment holds, re-claimed after a reconnect (ReconexaoSegura.h).
    std::vector<std::pair<QString, std::function<void(Connection &)>>> seguradas;
    // Reading a SELECT stops after this many rows (0: no limit); set when it stopped.
    long limiteLinhas = 0;
    bool limiteAtingido = false;
    // Likewise for the bytes of the values read (0: no limit), counted as they are read.
    qint64 limiteBytes = 0;
    qint64 bytesLidos = 0;

    // Statements kept for reuse by their text, most recently used first. They belong to
    // the attachment, not to a transaction: a statement prepared in one transaction runs
    // in the next. They are all dropped when the attachment goes (close, a lost server),
    // and when this connection runs a statement that changes the schema.
    std::list<std::pair<QString, std::unique_ptr<Comando>>> comandos;
    QHash<QString, decltype(comandos)::iterator> comandoPorTexto;
    // A schema change ran in the explicit transaction: nothing prepared until it ends is kept.
    bool ddlNaTransacao = false;
    // Answers read ahead for a run over many employees (LeituraAntecipada.h).
    std::unique_ptr<LeituraAntecipada> antecipada;
    long preparados = 0;
    long reaproveitados = 0;

    // Writes held on the connection (EscritasAdiadas.h): the AdiaEscritas alive, whether
    // the statement being run came through escreveSemContagem, the writes held in their
    // order with the types their statements describe, and the failure of a held write
    // that ends the transaction.
    struct Retida {
        QString sql;
        std::vector<QVariant> params;
        adiadas::Forma forma;
        // its parameters' types and its text as a block takes them
        std::shared_ptr<const Comando::Declaracao> declaracao;
        // the run of writes it goes in, when the AdiaEscritas alive groups it
        std::shared_ptr<const Agrupamento> grupo;
    };
    int adiamentos = 0;
    std::shared_ptr<const Agrupamento> agrupamento;
    bool semContagem = false;
    bool semContarLinhas = false;
    // Where the rows of the statement being run go as they are fetched
    // (executaLinhaALinha): pending until execute sends the statement itself, then taken
    // by that executeOnce alone.
    const std::function<void(Row &)> *linhasPendentes = nullptr;
    const std::function<void(Row &)> *recebeLinha = nullptr;
    bool enviando = false;
    std::vector<Retida> retidas;
    std::optional<DbError> falhaRetida;
    QHash<QString, adiadas::Forma> formas;
    QHash<QString, bool> atualizacoes;
    QSet<QString> blocosRecusados;
    // the text of each shape of block sent (Montagem::forma)
    QHash<QString, QString> textosDeBloco;
    // The columns of a table that cannot be NULL, by table, as the database declares them
    // (dropped with the prepared statements, on a schema change).
    QHash<QString, QSet<QString>> naoNulas;
    // The held cursors open on the attachment (CursorMantido.h): closed before it goes.
    std::vector<CursorMantido::Estado *> cursores;
    // The connection's statement observer (setAoExecutar): a held cursor's statement goes
    // to it as it opens, as any statement the connection runs.
    const std::function<void(const QString &)> *observador = nullptr;

    void largaRetidas()
    {
        retidas.clear();
        falhaRetida.reset();
    }

    void esqueceComandos()
    {
        comandoPorTexto.clear();
        comandos.clear();
        naoNulas.clear();
        textosDeBloco.clear();
    }
};

namespace {

ColumnType columnTypeOf(const XSQLVAR &v)
{
    const short t = v.sqltype & ~1;
    switch (t) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return v.sqlscale < 0 ? ColumnType::Numeric : ColumnType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TEXT:
        return ColumnType::FixedText;
    case SQL_VARYING:
        return ColumnType::Text;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_BLOB:
        return v.sqlsubtype == 1 ? ColumnType::TextBlob : ColumnType::Blob;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    default:
        return ColumnType::Unknown;
    }
}

int bytesPerChar(const XSQLVAR &v)
{
    return (v.sqlsubtype & 0xFF) == CharsetUtf8 ? 4 : 1;
}

ColumnInfo describeColumn(const XSQLVAR &v)
{
    ColumnInfo c;
    c.name = QString::fromUtf8(v.aliasname, v.aliasname_length);
    c.field = QString::fromUtf8(v.sqlname, v.sqlname_length);
    c.relation = QString::fromUtf8(v.relname, v.relname_length);
    c.type = columnTypeOf(v);
    c.scale = v.sqlscale < 0 ? -v.sqlscale : 0;
    if (c.type == ColumnType::Text || c.type == ColumnType::FixedText)
        c.length = v.sqllen / bytesPerChar(v);
    c.nullable = (v.sqltype & 1) != 0;
    return c;
}

void allocateOutput(Sqlda &out)
{
    const int n = out.count();
    out.buffers.assign(n, QByteArray());
    out.indicators.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &v = out.var(i);
        int size = v.sqllen;
        if ((v.sqltype & ~1) == SQL_VARYING)
            size += 2;
        out.buffers[i] = QByteArray(size + 8, '\0');
        v.sqldata = out.buffers[i].data();
        v.sqlind = &out.indicators[i];
        v.sqltype |= 1;
    }
}

Currency scaledToCurrency(qint64 value, int scale /* negative or zero */)
{
    const int decimals = -scale;
    if (decimals == 4)
        return Currency::fromRaw(value);
    if (decimals < 4) {
        qint64 factor = 1;
        for (int i = decimals; i < 4; ++i)
            factor *= 10;
        return Currency::fromRaw(value * factor);
    }
    __int128 denom = 1;
    for (int i = 4; i < decimals; ++i)
        denom *= 10;
    return Currency::fromRaw(divideRounded(value, denom, Rounding::HalfEven));
}

QByteArray readBlob(Connection::Handles &h, ISC_QUAD id)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    isc_open_blob2(status, &h.db, &h.tr, &blob, &id, 0, nullptr);
    check(status);
    QByteArray data;
    char segment[32768];
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS rc = isc_get_segment(status, &blob, &length, sizeof segment, segment);
        if (rc == 0 || rc == isc_segment) {
            data.append(segment, length);
            // Under a bound on the bytes read, a blob is read no further than past it.
            if (h.limiteBytes > 0 && h.bytesLidos + data.size() > h.limiteBytes)
                break;
            continue;
        }
        if (rc == isc_segstr_eof)
            break;
        ISC_STATUS_ARRAY ignored;
        isc_close_blob(ignored, &blob);
        throwStatus(status);
    }
    isc_close_blob(status, &blob);
    return data;
}

ISC_QUAD writeBlob(Connection::Handles &h, const QByteArray &data)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id;
    std::memset(&id, 0, sizeof id);
    isc_create_blob2(status, &h.db, &h.tr, &blob, &id, 0, nullptr);
    check(status);
    qsizetype pos = 0;
    while (pos < data.size()) {
        const auto chunk = static_cast<unsigned short>(std::min<qsizetype>(32000, data.size() - pos));
        isc_put_segment(status, &blob, chunk, data.constData() + pos);
        if (failed(status)) {
            ISC_STATUS_ARRAY ignored;
            isc_cancel_blob(ignored, &blob);
            throwStatus(status);
        }
        pos += chunk;
    }
    isc_close_blob(status, &blob);
    check(status);
    return id;
}

// What a value read takes, for the bound on the bytes of a result.
qint64 bytesDoValor(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return qint64(v.toString().size()) * 2 + 16;
    case QMetaType::QByteArray:
        return v.toByteArray().size() + 16;
    default:
        return 16;
    }
}

QVariant readValue(Connection::Handles &h, const XSQLVAR &v)
{
    if ((v.sqltype & 1) && *v.sqlind < 0)
        return QVariant();
    const char *data = v.sqldata;
    const short t = v.sqltype & ~1;
    switch (t) {
    case SQL_SHORT: {
        qint16 x;
        std::memcpy(&x, data, sizeof x);
        return v.sqlscale < 0 ? QVariant::fromValue(scaledToCurrency(x, v.sqlscale)) : QVariant(qlonglong(x));
    }
    case SQL_LONG: {
        qint32 x;
        std::memcpy(&x, data, sizeof x);
        return v.sqlscale < 0 ? QVariant::fromValue(scaledToCurrency(x, v.sqlscale)) : QVariant(qlonglong(x));
    }
    case SQL_INT64: {
        qint64 x;
        std::memcpy(&x, data, sizeof x);
        return v.sqlscale < 0 ? QVariant::fromValue(scaledToCurrency(x, v.sqlscale)) : QVariant(qlonglong(x));
    }
    case SQL_FLOAT: {
        float x;
        std::memcpy(&x, data, sizeof x);
        return double(x);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double x;
        std::memcpy(&x, data, sizeof x);
        return x;
    }
    case SQL_TEXT: {
        const int charset = v.sqlsubtype & 0xFF;
        if (charset == CharsetOctets)
            return QByteArray(data, v.sqllen);
        QString s = QString::fromUtf8(data, v.sqllen);
        const int chars = v.sqllen / bytesPerChar(v);
        // Multi-byte padding fills bytes, not characters: keep the declared width.
        int end = s.size();
        while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
            --end;
        s.truncate(end);
        if (s.size() < chars)
            s += QString(chars - s.size(), QLatin1Char(' '));
        return s;
    }
    case SQL_VARYING: {
        quint16 len;
        std::memcpy(&len, data, sizeof len);
        if ((v.sqlsubtype & 0xFF) == CharsetOctets)
            return QByteArray(data + 2, len);
        return QString::fromUtf8(data + 2, len);
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, data, sizeof d);
        return QDate::fromJulianDay(qint64(d) + MjdOffset);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME tm;
        std::memcpy(&tm, data, sizeof tm);
        return QTime::fromMSecsSinceStartOfDay(int(tm / 10));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, data, sizeof ts);
        return QDateTime(QDate::fromJulianDay(qint64(ts.timestamp_date) + MjdOffset),
                         QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)));
    }
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, data, sizeof id);
        const QByteArray bytes = readBlob(h, id);
        if (v.sqlsubtype == 1)
            return QString::fromUtf8(bytes);
        return bytes;
    }
    case SQL_BOOLEAN: {
        return data[0] != 0;
    }
    default:
        return QVariant();
    }
}

struct ParamBinder {
    Connection::Handles &h;
    Sqlda &in;

    void setBuffer(int i, const void *bytes, int size)
    {
        in.buffers[i] = QByteArray(static_cast<const char *>(bytes), size);
        in.buffers[i].append(QByteArray(8, '\0'));
        in.var(i).sqldata = in.buffers[i].data();
    }

    void bindText(int i, const QString &text)
    {
        XSQLVAR &v = in.var(i);
        const QByteArray utf8 = text.toUtf8();
        if (utf8.size() > 32765)
            throw DbError(QStringLiteral("Texto longo demais para um parâmetro (%1 bytes)").arg(utf8.size()));
        v.sqltype = SQL_TEXT | 1;
        v.sqllen = static_cast<ISC_SHORT>(utf8.size());
        v.sqlscale = 0;
        v.sqlsubtype = CharsetUtf8;
        setBuffer(i, utf8.constData(), int(utf8.size()));
    }

    void bindInt64(int i, qint64 value, int scale)
    {
        XSQLVAR &v = in.var(i);
        v.sqltype = SQL_INT64 | 1;
        v.sqllen = sizeof(qint64);
        v.sqlscale = static_cast<ISC_SHORT>(scale);
        v.sqlsubtype = 0;
        setBuffer(i, &value, sizeof value);
    }

    void bindDouble(int i, double value)
    {
        XSQLVAR &v = in.var(i);
        v.sqltype = SQL_DOUBLE | 1;
        v.sqllen = sizeof(double);
        v.sqlscale = 0;
        v.sqlsubtype = 0;
        setBuffer(i, &value, sizeof value);
    }

    void bindDate(int i, const QDate &date)
    {
        XSQLVAR &v = in.var(i);
        const ISC_DATE d = static_cast<ISC_DATE>(date.toJulianDay() - MjdOffset);
        v.sqltype = SQL_TYPE_DATE | 1;
        v.sqllen = sizeof d;
        v.sqlscale = 0;
        v.sqlsubtype = 0;
        setBuffer(i, &d, sizeof d);
    }

    void bindTime(int i, const QTime &time)
    {
        XSQLVAR &v = in.var(i);
        const ISC_TIME t = static_cast<ISC_TIME>(time.msecsSinceStartOfDay()) * 10;
        v.sqltype = SQL_TYPE_TIME | 1;
        v.sqllen = sizeof t;
        v.sqlscale = 0;
        v.sqlsubtype = 0;
        setBuffer(i, &t, sizeof t);
    }

    void bindTimestamp(int i, const QDateTime &dt)
    {
        XSQLVAR &v = in.var(i);
        ISC_TIMESTAMP ts;
        ts.timestamp_date = static_cast<ISC_DATE>(dt.date().toJulianDay() - MjdOffset);
        ts.timestamp_time = static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay()) * 10;
        v.sqltype = SQL_TIMESTAMP | 1;
        v.sqllen = sizeof ts;
        v.sqlscale = 0;
        v.sqlsubtype = 0;
        setBuffer(i, &ts, sizeof ts);
    }

    void bindNull(int i)
    {
        XSQLVAR &v = in.var(i);
        v.sqltype |= 1;
        in.indicators[i] = -1;
        in.buffers[i] = QByteArray(std::max<int>(v.sqllen, 8) + 2, '\0');
        v.sqldata = in.buffers[i].data();
    }

    void bind(int i, const QVariant &value)
    {
        XSQLVAR &v = in.var(i);
        in.indicators[i] = 0;
        v.sqlind = &in.indicators[i];
        if (!value.isValid() || value.isNull()) {
            bindNull(i);
            return;
        }
        const short target = v.sqltype & ~1;
        const int targetScale = v.sqlscale;
        const int typeId = value.metaType().id();

        if (target == SQL_BLOB) {
            const QByteArray bytes = typeId == QMetaType::QByteArray ? value.toByteArray()
                                                                      : value.toString().toUtf8();
            if (bytes.size() <= MaximoTextoNoBlob) {
                // Sent inside the statement's message as text (the server makes the blob,
                // a text blob in the connection's character set as a blob written here
                // would be): no round trips to create, fill and close a blob first.
                const bool blobDeTexto = v.sqlsubtype == 1;  // (as described: the blob's subtype)
                v.sqltype = SQL_TEXT | 1;
                v.sqllen = static_cast<ISC_SHORT>(bytes.size());
                v.sqlscale = 0;
                v.sqlsubtype = blobDeTexto ? CharsetUtf8 : CharsetOctets;
                setBuffer(i, bytes.constData(), int(bytes.size()));
                return;
            }
            const ISC_QUAD id = writeBlob(h, bytes);
            v.sqltype = SQL_BLOB | 1;
            v.sqllen = sizeof(ISC_QUAD);
            setBuffer(i, &id, sizeof id);
            return;
        }
        if (value.metaType() == QMetaType::fromType<Currency>()) {
            const Currency c = value.value<Currency>();
            if (target == SQL_TEXT || target == SQL_VARYING)
                bindText(i, c.toSqlText());
            else
                bindInt64(i, c.raw(), -4);
            return;
        }
        switch (typeId) {
        case QMetaType::Bool:
            if (target == SQL_BOOLEAN) {
                v.sqltype = SQL_BOOLEAN | 1;
                v.sqllen = 1;
                const char b = value.toBool() ? 1 : 0;
                setBuffer(i, &b, 1);
            } else {
                bindInt64(i, value.toBool() ? 1 : 0, 0);
            }
            return;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
            if (target == SQL_TEXT || target == SQL_VARYING)
                bindText(i, QString::number(value.toLongLong()));
            else
                bindInt64(i, value.toLongLong(), 0);
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            if (targetScale < 0 && (target == SQL_SHORT || target == SQL_LONG || target == SQL_INT64))
                bindInt64(i, Currency::fromDouble(value.toDouble()).raw(), -4);
            else if (target == SQL_TEXT || target == SQL_VARYING)
                bindText(i, QString::number(value.toDouble(), 'g', 17));
            else
                bindDouble(i, value.toDouble());
            return;
        case QMetaType::QDate:
            if (target == SQL_TIMESTAMP)
                bindTimestamp(i, QDateTime(value.toDate(), QTime(0, 0)));
            else
                bindDate(i, value.toDate());
            return;
        case QMetaType::QTime:
            bindTime(i, value.toTime());
            return;
        case QMetaType::QDateTime:
            if (target == SQL_TYPE_DATE)
                bindDate(i, value.toDateTime().date());
            else if (target == SQL_TYPE_TIME)
                bindTime(i, value.toDateTime().time());
            else
                bindTimestamp(i, value.toDateTime());
            return;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            v.sqltype = SQL_TEXT | 1;
            v.sqllen = static_cast<ISC_SHORT>(bytes.size());
            v.sqlsubtype = CharsetOctets;
            setBuffer(i, bytes.constData(), int(bytes.size()));
            return;
        }
        default:
            break;
        }
        // Text: dates in the Brazilian form and exact decimals are converted here,
        // anything else goes to the server as text for it to convert.
        const QString text = value.toString();
        if (target == SQL_TYPE_DATE || target == SQL_TIMESTAMP) {
            const QString t = text.trimmed();
            if (t.isEmpty()) {
                bindNull(i);
                return;
            }
            const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
            if (d.isValid()) {
                bindDate(i, d);
                if (target == SQL_TIMESTAMP)
                    bindTimestamp(i, QDateTime(d, QTime(0, 0)));
                return;
            }
        }
        if (targetScale < 0 && (target == SQL_SHORT || target == SQL_LONG || target == SQL_INT64)) {
            auto c = Currency::parse(text);
            if (!c)
                c = Currency::parseBrazilian(text);
            if (c) {
                bindInt64(i, c->raw(), -4);
                return;
            }
        }
        bindText(i, text);
    }
};

long affectedRows(isc_stmt_handle &stmt)
{
    ISC_STATUS_ARRAY status;
    const char items[] = {isc_info_sql_records};
    char buffer[64];
    contaViagem();
    if (isc_dsql_sql_info(status, &stmt, sizeof items, items, sizeof buffer, buffer))
        return 0;
    long count = 0;
    if (buffer[0] != isc_info_sql_records)
        return 0;
    const char *p = buffer + 3;
    while (*p != isc_info_end) {
        const char item = *p++;
        const short len = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const long value = isc_vax_integer(p, len);
        p += len;
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count
            || item == isc_info_req_delete_count)
            count += value;
    }
    return count;
}

int statementType(isc_stmt_handle &stmt)
{
    ISC_STATUS_ARRAY status;
    const char items[] = {isc_info_sql_stmt_type};
    char buffer[16];
    isc_dsql_sql_info(status, &stmt, sizeof items, items, sizeof buffer, buffer);
    check(status);
    if (buffer[0] != isc_info_sql_stmt_type)
        return 0;
    const short len = static_cast<short>(isc_vax_integer(buffer + 1, 2));
    return static_cast<int>(isc_vax_integer(buffer + 3, len));
}

QByteArray buildDpb(const ConnectionParams &params)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    auto add = [&dpb](char tag, const QByteArray &value) {
        dpb.append(tag);
        dpb.append(char(value.size()));
        dpb.append(value);
    };
    add(char(isc_dpb_user_name), params.user.toUtf8());
    if (!params.password.isEmpty())
        add(char(isc_dpb_password), params.password.toUtf8());
    if (!params.role.isEmpty())
        add(char(isc_dpb_sql_role_name), params.role.toUtf8());
    add(char(isc_dpb_lc_ctype), QByteArrayLiteral("UTF8"));
    add(char(isc_dpb_utf8_filename), QByteArray());
    // What this program declares to the client's database, which stops at connect a
    // program older than itself (db/main/2110_conexao_versao.sql).
    add(char(isc_dpb_process_name), schema::processoDeclarado().toUtf8().left(255));
    return dpb;
}

// Attaches the handle; false, with the server's answer in status, when it refuses.
bool attach(Connection::Handles &h, const ConnectionParams &params, ISC_STATUS *status)
{
    const QByteArray path = params.database.toUtf8();
    const QByteArray dpb = buildDpb(params);
    isc_attach_database(status, static_cast<short>(path.size()), path.constData(), &h.db,
                        static_cast<short>(dpb.size()), dpb.constData());
    if (failed(status)) {
        h.db = 0;
        return false;
    }
    return true;
}

bool isRemote(const QString &database)
{
    const int colon = database.indexOf(QLatin1Char(':'));
    return colon > 1;  // "C:\..." is a drive, "host:path" a server
}

} // namespace

int QueryResult::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

ParsedSql parseNamedParameters(const QString &sql)
{
    ParsedSql out;
    const int n = sql.size();
    out.sql.reserve(n);
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // an unclosed text runs to the end; the server reports it
            const int fim = fimDoCitado(sql, i);
            const int stop = fim < 0 ? n : fim;
            out.sql += sql.mid(i, stop - i);
            i = stop;
        } else if (const int fimComentario = fimDoComentario(sql, i); fimComentario != i) {
            const int stop = fimComentario < 0 ? n : fimComentario;
            out.sql += sql.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char(':') && i + 1 < n
                   && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
                   && (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            out.parameterNames << sql.mid(i + 1, j - i - 1).toUpper();
            out.sql += QLatin1Char('?');
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

QString quoted(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

Connection::Connection()
    : m_h(std::make_unique<Handles>())
{
    m_h->observador = &m_aoExecutar;
}

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
}

Connection::Handles &Connection::handles()
{
    return *m_h;
}

void Connection::open(const ConnectionParams &params)
{
    close();
    m_perdida = false;
    m_transacaoPerdida = false;
    m_params = params;
    ISC_STATUS_ARRAY status;
    if (!attach(*m_h, params, status))
        throwStatus(status);
}

namespace {
void fechaCursores(Connection::Handles &h);
} // namespace

void Connection::close()
{
    if (m_h->antecipada)
        m_h->antecipada->limpa();
    m_perdida = false;
    m_transacaoPerdida = false;
    m_h->largaRetidas();
    if (!m_h->db)
        return;
    ISC_STATUS_ARRAY status;
    if (m_h->tr) {
        isc_rollback_transaction(status, &m_h->tr);
        encerraTransacao();
    }
    m_h->ddlNaTransacao = false;
    fechaCursores(*m_h);
    m_h->esqueceComandos();
    isc_detach_database(status, &m_h->db);
    m_h->db = 0;
}

bool Connection::isOpen() const
{
    return m_h->db != 0 || m_perdida;
}

namespace {

// Held writes (EscritasAdiadas.h): defined with them below.
bool escritasAdiadas(Connection &conexao, const QString &sql, const std::vector<QVariant> &params, QueryResult &result);
bool umaLinhaInserida(Connection::Handles &h, const QString &sql, int tipo);

// Read committed, no wait: a conflicting write fails at once instead of hanging.
const char TpbPadrao[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                          isc_tpb_nowait};

void startTr(Connection::Handles &h)
{
    const auto &tpb = TpbPadrao;
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &h.tr, 1, &h.db, static_cast<short>(sizeof tpb), tpb);
    check(status);
}

} // namespace

void Connection::garanteConexao()
{
    if (m_transacaoPerdida)
        throw DbError(MensagemTransacaoPerdida, 0, isc_conn_lost);
    if (!m_perdida || m_h->db)
        return;
    ISC_STATUS_ARRAY status;
    if (!attach(*m_h, m_params, status)) {
        const long gds = static_cast<long>(status[1]);
        // Still away: keep waiting. Anything else (a password changed meanwhile) is
        // the server's own answer.
        if (ehCodigoDeConexaoPerdida(gds) || gds == isc_io_error)
            throw DbError(MensagemServidorFora + QStringLiteral("\n\n") + statusText(status),
                          static_cast<int>(isc_sqlcode(status)), isc_network_error);
        throwStatus(status);
    }
    m_perdida = false;
    if (m_aoReconectar)
        m_aoReconectar(*this);
    // A copy: a re-claim may let its own hold go (its row was freed meanwhile).
    const auto seguradas = m_h->seguradas;
    for (const auto &segurada : seguradas)
        segurada.second(*this);
}

void seguraAoReconectar(Connection &connection, const QString &chave, std::function<void(Connection &)> reclama)
{
    soltaAoReconectar(connection, chave);
    if (reclama)
        connection.handles().seguradas.emplace_back(chave, std::move(reclama));
}

void soltaAoReconectar(Connection &connection, const QString &chave)
{
    std::erase_if(connection.handles().seguradas, [&](const auto &s) { return s.first == chave; });
}

bool segura(Connection &connection, const QString &chave)
{
    const auto &s = connection.handles().seguradas;
    return std::any_of(s.begin(), s.end(), [&](const auto &h) { return h.first == chave; });
}

void Connection::trataPerda(const DbError &error)
{
    descarta();
    throw DbError(MensagemConexaoPerdida + QStringLiteral("\n\n") + error.message(), error.sqlCode(),
                  error.gdsCode());
}

void Connection::descarta()
{
    ISC_STATUS_ARRAY ignored;
    if (m_h->tr) {
        isc_rollback_transaction(ignored, &m_h->tr);
        m_h->tr = 0;
    }
    m_h->ddlNaTransacao = false;
    m_h->esqueceComandos();
    m_h->largaRetidas();
    if (m_parceira) {
        // The transaction over both databases is gone on the other one too.
        Connection &outra = *m_parceira;
        outra.m_h->tr = 0;
        outra.m_h->explicitTransaction = false;
        outra.m_transacaoPerdida = true;
        outra.m_depoisDoCommit.clear();
        outra.m_parceira = nullptr;
        m_parceira = nullptr;
    }
    m_depoisDoCommit.clear();
    fechaCursores(*m_h);
    if (m_h->db) {
        isc_detach_database(ignored, &m_h->db);
        m_h->db = 0;
    }
    m_perdida = true;
    if (m_h->explicitTransaction) {
        m_h->explicitTransaction = false;
        m_transacaoPerdida = true;
    }
}

void Connection::iniciaTransacao()
{
    try {
        startTr(*m_h);
        return;
    } catch (const DbError &e) {
        if (!e.conexaoPerdida())
            throw;
    }
    // The attachment died while nothing was running (a server restarted meanwhile):
    // attaching again cannot repeat anything.
    descarta();
    garanteConexao();
    try {
        startTr(*m_h);
    } catch (const DbError &e) {
        if (e.conexaoPerdida())
            trataPerda(e);
        throw;
    }
}


void Connection::startTransaction()
{
    if (!isOpen())
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    if (m_h->explicitTransaction)
        throw DbError(QStringLiteral("Já existe uma transação em andamento"));
    garanteConexao();
    iniciaTransacao();
    m_h->explicitTransaction = true;
}

void Connection::startTransactionWith(Connection &other)
{
    if (&other == this) {
        startTransaction();
        return;
    }
    if (!isOpen() || !other.isOpen())
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    if (m_h->explicitTransaction || other.m_h->explicitTransaction)
        throw DbError(QStringLiteral("Já existe uma transação em andamento"));
    garanteConexao();
    other.garanteConexao();
    const auto &tpb = TpbPadrao;
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    const auto inicia = [&] {
        tr = 0;
        isc_start_transaction(status, &tr, 2, &m_h->db, static_cast<short>(sizeof tpb), tpb, &other.m_h->db,
                              static_cast<short>(sizeof tpb), tpb);
    };
    inicia();
    if (failed(status) && ehCodigoDeConexaoPerdida(static_cast<long>(status[1]))) {
        // An attachment died while nothing was running (a server restarted meanwhile):
        // both attach again, which repeats nothing, as a transaction on one database does.
        descarta();
        other.descarta();
        garanteConexao();
        other.garanteConexao();
        inicia();
        if (failed(status) && ehCodigoDeConexaoPerdida(static_cast<long>(status[1]))) {
            try {
                throwStatus(status);
            } catch (const DbError &e) {
                other.descarta();
                trataPerda(e);
            }
        }
    }
    check(status);
    m_h->tr = tr;
    other.m_h->tr = tr;
    m_h->explicitTransaction = true;
    other.m_h->explicitTransaction = true;
    m_parceira = &other;
    other.m_parceira = this;
}

namespace {
// Read committed, no wait, read-only: the server refuses any write in it.
const char TpbSomenteLeitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                  isc_tpb_nowait};
} // namespace

void iniciaTransacaoSomenteLeitura(Connection &conexao)
{
    if (!conexao.isOpen())
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    if (conexao.inTransaction())
        throw DbError(QStringLiteral("Já existe uma transação em andamento"));
    if (conexao.perdida() || !conexao.handles().db)
        conexao.execute(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));  // attaches again
    Connection::Handles &h = conexao.handles();
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &h.tr, 1, &h.db, static_cast<short>(sizeof TpbSomenteLeitura), TpbSomenteLeitura);
    check(status);
    h.explicitTransaction = true;
}

void defineLimiteLinhas(Connection &conexao, long limite)
{
    conexao.handles().limiteLinhas = limite;
    conexao.handles().limiteAtingido = false;
}

void defineLimiteBytes(Connection &conexao, qint64 limite)
{
    conexao.handles().limiteBytes = limite;
    conexao.handles().bytesLidos = 0;
    conexao.handles().limiteAtingido = false;
}

bool limiteLinhasAtingido(Connection &conexao)
{
    return conexao.handles().limiteAtingido;
}

namespace {
void cancela(Connection &conexao, ISC_USHORT modo)
{
    isc_db_handle db = conexao.handles().db;
    if (!db)
        return;
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &db, modo);
}
} // namespace

void cancelaOperacao(Connection &conexao)
{
    cancela(conexao, fb_cancel_raise);
}

void abandonaConexao(Connection &conexao)
{
    cancela(conexao, fb_cancel_abort);
}

void Connection::afterCommit(std::function<void()> action)
{
    if (!m_h->explicitTransaction)
        throw DbError(QStringLiteral("Nenhuma transação em andamento"));
    m_depoisDoCommit.push_back(std::move(action));
}

std::vector<std::function<void()>> Connection::encerraTransacao()
{
    std::vector<std::function<void()>> depois = std::move(m_depoisDoCommit);
    m_depoisDoCommit.clear();
    m_h->tr = 0;
    m_h->explicitTransaction = false;
    m_h->largaRetidas();
    if (m_parceira) {
        Connection &outra = *m_parceira;
        for (auto &f : outra.m_depoisDoCommit)
            depois.push_back(std::move(f));
        outra.m_depoisDoCommit.clear();
        outra.m_h->tr = 0;
        outra.m_h->explicitTransaction = false;
        outra.m_transacaoPerdida = false;
        outra.m_parceira = nullptr;
        m_parceira = nullptr;
    }
    return depois;
}

namespace {
std::function<void()> g_entreFases;
} // namespace

void defineEntreFasesDoCommit(std::function<void()> acao)
{
    g_entreFases = std::move(acao);
}

std::vector<qlonglong> transacoesEmLimbo(Connection &c)
{
    // A statement first: it attaches again after a fall, as every statement does.
    c.execute(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    Connection::Handles &h = c.handles();
    const char item = isc_info_limbo;
    std::vector<qlonglong> ids;
    QByteArray buffer(8192, '\0');
    ISC_STATUS_ARRAY status;
    isc_database_info(status, &h.db, 1, &item, short(buffer.size()), buffer.data());
    check(status);
    const char *p = buffer.constData();
    const char *fim = p + buffer.size();
    while (p + 3 <= fim && *p != char(isc_info_end) && *p != char(isc_info_truncated)) {
        const int len = int(isc_vax_integer(p + 1, 2));
        if (*p == char(isc_info_limbo))
            ids.push_back(qlonglong(isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(p + 3), short(len))));
        p += 3 + len;
    }
    return ids;
}

void encerraTransacaoEmLimbo(Connection &c, qlonglong id, bool confirma)
{
    c.execute(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    Connection::Handles &h = c.handles();
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    // The id goes as the engine reads it: 4 bytes up to 2^31, 8 above.
    QByteArray idBytes;
    if (id <= 0x7fffffffLL) {
        const ISC_LONG curto = ISC_LONG(id);
        idBytes = QByteArray(reinterpret_cast<const char *>(&curto), sizeof curto);
    } else {
        const ISC_INT64 longo = ISC_INT64(id);
        idBytes = QByteArray(reinterpret_cast<const char *>(&longo), sizeof longo);
    }
    isc_reconnect_transaction(status, &h.db, &tr, short(idBytes.size()), idBytes.data());
    check(status);
    if (confirma)
        isc_commit_transaction(status, &tr);
    else
        isc_rollback_transaction(status, &tr);
    check(status);
}

void Connection::commit()
{
    if (m_transacaoPerdida) {
        m_transacaoPerdida = false;
        m_depoisDoCommit.clear();
        throw DbError(MensagemTransacaoPerdida, 0, isc_conn_lost);
    }
    if (m_h->tr && (!m_h->retidas.empty() || m_h->falhaRetida)) {
        // What is held goes first; when it fails nothing of the transaction stays.
        try {
            enviaEscritasRetidas(*this);
        } catch (const DbError &e) {
            if (e.conexaoPerdida()) {
                if (m_perdida)
                    throw;
                trataPerda(e);
            }
            ISC_STATUS_ARRAY ignored;
            isc_rollback_transaction(ignored, &m_h->tr);
            m_h->ddlNaTransacao = false;
            encerraTransacao();
            throw;
        }
    }
    m_h->ddlNaTransacao = false;
    if (!m_h->tr)
        return;
    ISC_STATUS_ARRAY status = {1, 0};
    // Over two databases the client library prepares both and then commits both.
    if (m_parceira && g_entreFases) {
        isc_prepare_transaction(status, &m_h->tr);
        if (!failed(status))
            g_entreFases();
    }
    if (!failed(status))
        isc_commit_transaction(status, &m_h->tr);
    if (failed(status)) {
        ISC_STATUS_ARRAY ignored;
        isc_rollback_transaction(ignored, &m_h->tr);
        encerraTransacao();
        if (ehCodigoDeConexaoPerdida(static_cast<long>(status[1]))) {
            // Whether the server committed before it went away cannot be known here.
            try {
                throwStatus(status);
            } catch (const DbError &e) {
                trataPerda(e);
            }
        }
        throwStatus(status);
    }
    for (auto &f : encerraTransacao())
        f();
}

void Connection::rollback()
{
    m_transacaoPerdida = false;
    m_h->ddlNaTransacao = false;
    m_depoisDoCommit.clear();
    m_h->largaRetidas();
    if (!m_h->tr)
        return;
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &m_h->tr);
    encerraTransacao();
    check(status);
}

bool Connection::inTransaction() const
{
    return m_h->explicitTransaction;
}

std::vector<ColumnInfo> Connection::describe(const QString &sql)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    garanteConexao();
    const bool own = !m_h->explicitTransaction;
    if (own)
        iniciaTransacao();
    try {
        enviaEscritasRetidas(*this);
        return describeOnce(sql, own);
    } catch (const DbError &e) {
        if (e.conexaoPerdida())
            trataPerda(e);
        throw;
    }
}

namespace {

// The answer read ahead for the statement, if one holds (the statement then makes no trip to
// the database; the observer still sees it). A write tells the read-ahead before anything else.
std::optional<QueryResult> respostaAntecipada(LeituraAntecipada *antecipada, const QString &sql,
                                              const std::vector<QVariant> &params, bool transacaoPerdida,
                                              const std::function<void(const QString &)> &observador)
{
    if (!antecipada || !antecipada->ativa())
        return std::nullopt;
    // a statement on a transaction that was lost fails like the others
    if (transacaoPerdida) {
        antecipada->limpa();
        return std::nullopt;
    }
    auto resposta = antecipada->atende(sql, params);
    if (resposta && observador)
        observador(sql);
    return resposta;
}

} // namespace

QueryResult Connection::execute(const QString &sql, const std::vector<QVariant> &params)
{
    // (held writes were counted when they were handed over, not again when they are sent)
    if (!m_h->enviando)
        contaEscrita(sql);
    // (the held writes' own block was seen by the read-ahead write by write, when each was held)
    if (!m_h->enviando)
        if (auto resposta = respostaAntecipada(m_h->antecipada.get(), sql, params, m_transacaoPerdida, m_aoExecutar))
            return std::move(*resposta);
    if (!isOpen())
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    garanteConexao();
    if (m_aoExecutar && !m_h->enviando)
        m_aoExecutar(sql);
    const bool own = !m_h->explicitTransaction;
    if (own)
        iniciaTransacao();
    try {
        if (QueryResult r; !own && escritasAdiadas(*this, sql, params, r))
            return r;
        m_h->recebeLinha = std::exchange(m_h->linhasPendentes, nullptr);
        return executeOnce(sql, params, own);
    } catch (const DbError &e) {
        // (a statement run while sending held writes has already dropped the connection)
        if (e.conexaoPerdida() && !m_perdida)
            trataPerda(e);
        throw;
    }
}

QueryResult executaLinhaALinha(Connection &conexao, const QString &sql, const std::vector<QVariant> &params,
                               const std::function<void(Row &)> &cadaLinha)
{
    struct Pendente {
        Connection::Handles &h;
        ~Pendente()
        {
            h.linhasPendentes = nullptr;
            h.recebeLinha = nullptr;
        }
    } pendente{conexao.handles()};
    pendente.h.linhasPendentes = &cadaLinha;
    return conexao.execute(sql, params);
}

LeituraAntecipada &leituraAntecipada(Connection &c)
{
    auto &a = c.handles().antecipada;
    if (!a)
        a = std::make_unique<LeituraAntecipada>(c);
    return *a;
}

QString Connection::plano(const QString &sql)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    garanteConexao();
    const bool own = !m_h->explicitTransaction;
    if (own)
        iniciaTransacao();
    try {
        enviaEscritasRetidas(*this);
        QString texto;
        describeOnce(sql, own, &texto);
        return texto;
    } catch (const DbError &e) {
        if (e.conexaoPerdida())
            trataPerda(e);
        throw;
    }
}

std::vector<ColumnInfo> Connection::describeOnce(const QString &sql, bool own, QString *plano)
{
    std::vector<ColumnInfo> columns;
    try {
        StatementHandle st;
        ISC_STATUS_ARRAY status;
        isc_dsql_allocate_statement(status, &m_h->db, &st.stmt);
        check(status);
        Sqlda out;
        // In an EXECUTE BLOCK the ":NAME"s are the block's own variables, never
        // parameters: its text goes as it is (its parameters are "?").
        static const QRegularExpression bloco(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        const QByteArray text = (bloco.match(sql).hasMatch() ? sql : parseNamedParameters(sql).sql).toUtf8();
        isc_dsql_prepare(status, &m_h->tr, &st.stmt, 0, text.constData(), SQL_DIALECT_V6, out.da);
        check(status, sql);
        if (out.da->sqld > out.da->sqln) {
            out.allocate(out.da->sqld);
            isc_dsql_describe(status, &st.stmt, 1, out.da);
            check(status);
        }
        for (int i = 0; i < out.count(); ++i)
            columns.push_back(describeColumn(out.var(i)));
        if (plano) {
            const char items[] = {isc_info_sql_explain_plan};
            QByteArray buffer(32767, '\0');
            isc_dsql_sql_info(status, &st.stmt, sizeof items, items, short(buffer.size()), buffer.data());
            check(status);
            if (buffer[0] == char(isc_info_sql_explain_plan)) {
                const auto len = quint16(isc_vax_integer(buffer.constData() + 1, 2));
                *plano = QString::fromUtf8(buffer.constData() + 3, len).trimmed();
            }
        }
    } catch (...) {
        if (own) {
            ISC_STATUS_ARRAY ignored;
            isc_rollback_transaction(ignored, &m_h->tr);
            m_h->tr = 0;
        }
        throw;
    }
    if (own)
        commit();
    return columns;
}

namespace {

// How many statements a connection keeps prepared: more than one employee's
// calculation runs, few enough for the server's memory with many workstations.
constexpr size_t ComandosGuardados = 256;

// Statements worth keeping: queries and row writes. Schema changes, transaction
// control and the like are prepared for one run.
bool guardavel(int type)
{
    switch (type) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
    case isc_info_sql_stmt_insert:
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete:
    case isc_info_sql_stmt_exec_procedure:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<Comando> prepara(Connection::Handles &h, const QString &sql)
{
    auto c = std::make_unique<Comando>();
    ISC_STATUS_ARRAY status;
    isc_dsql_allocate_statement(status, &h.db, &c->stmt);
    check(status);
    const QByteArray text = sql.toUtf8();
    isc_dsql_prepare(status, &h.tr, &c->stmt, 0, text.constData(), SQL_DIALECT_V6, c->out.da);
    check(status);
    if (c->out.da->sqld > c->out.da->sqln) {
        c->out.allocate(c->out.da->sqld);
        isc_dsql_describe(status, &c->stmt, 1, c->out.da);
        check(status);
    }
    c->type = statementType(c->stmt);
    isc_dsql_describe_bind(status, &c->stmt, 1, c->in.da);
    check(status);
    if (c->in.da->sqld > c->in.da->sqln) {
        c->in.allocate(c->in.da->sqld);
        isc_dsql_describe_bind(status, &c->stmt, 1, c->in.da);
        check(status);
    }
    for (int i = 0; i < c->in.count(); ++i) {
        const XSQLVAR &v = c->in.var(i);
        c->originals.push_back({v.sqltype, v.sqlscale, v.sqlsubtype, v.sqllen});
    }
    for (int i = 0; i < c->out.count(); ++i)
        c->columns.push_back(describeColumn(c->out.var(i)));
    allocateOutput(c->out);
    return c;
}

// The statement for a text: the kept one, or a new one (kept when worth it). A statement
// not kept is handed over in avulso.
Comando &comandoPara(Connection::Handles &h, const QString &sql, std::unique_ptr<Comando> &avulso)
{
    const auto achado = h.comandoPorTexto.constFind(sql);
    if (achado != h.comandoPorTexto.cend()) {
        h.comandos.splice(h.comandos.begin(), h.comandos, achado.value());
        ++h.reaproveitados;
        return *h.comandos.front().second;
    }
    auto c = prepara(h, sql);
    ++h.preparados;
    if (c->type == isc_info_sql_stmt_ddl) {
        // Statements prepared before a schema change may describe what it changes, and
        // keep its objects in use: they go; so does whatever the transaction prepares
        // until it ends.
        h.esqueceComandos();
        if (h.explicitTransaction)
            h.ddlNaTransacao = true;
    }
    if (!guardavel(c->type) || h.ddlNaTransacao) {
        avulso = std::move(c);
        return *avulso;
    }
    h.comandos.emplace_front(sql, std::move(c));
    h.comandoPorTexto.insert(sql, h.comandos.begin());
    if (h.comandos.size() > ComandosGuardados) {
        h.comandoPorTexto.remove(h.comandos.back().first);
        h.comandos.pop_back();
    }
    return *h.comandos.front().second;
}

// The rows of one fetch request of the client: as many as fill its 32 KB of messages
// (the row's buffer, its null flags and some overhead), 10 to 1,000.
long linhasPorLote(const Sqlda &out)
{
    long linha = 8;
    for (int i = 0; i < out.count(); ++i)
        linha += long(out.da->sqlvar[i].sqllen) + 4;
    return std::clamp(32768L / linha, 10L, 1000L);
}

void fechaCursor(Comando &c)
{
    ISC_STATUS_ARRAY ignored;
    isc_dsql_free_statement(ignored, &c.stmt, DSQL_close);
}

} // namespace

bool Connection::naoNula(const QString &tabela, const QString &coluna)
{
    auto colunas = m_h->naoNulas.constFind(tabela);
    if (colunas == m_h->naoNulas.cend()) {
        // A table's columns declared NOT NULL (by themselves or by their domain), computed
        // ones apart; a view's never (its triggers may write anything). Read in the
        // statement's own transaction, once per table while the prepared statements last.
        static const QString sql = QStringLiteral(
            "SELECT RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF "
            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = ? AND R.RDB$VIEW_BLR IS NULL AND F.RDB$COMPUTED_BLR IS NULL "
            "AND (RF.RDB$NULL_FLAG = 1 OR F.RDB$NULL_FLAG = 1)");
        QSet<QString> lidas;
        for (const Row &r : executeOnce(sql, {tabela}, false).rows)
            lidas.insert(r[0].toString().trimmed());
        colunas = m_h->naoNulas.insert(tabela, lidas);
    }
    return colunas->contains(coluna);
}

QueryResult Connection::executeOnce(const QString &sql, const std::vector<QVariant> &params, bool own)
{
    // An UPDATE ... RETURNING: its output that is a column of the row updated that cannot be
    // NULL (-1: none), looked for once per prepared statement.
    const auto saidaNaoNula = [this](Comando &c, const QString &texto) {
        if (c.saidaNaoNula != -2)
            return c.saidaNaoNula;
        int k = -1;
        const auto a = adiadas::atualizacaoRetornando(texto);
        if (a && a->colunas.size() == qsizetype(c.columns.size()))
            for (int i = 0; i < int(c.columns.size()) && k < 0; ++i) {
                const ColumnInfo &col = c.columns[size_t(i)];
                if (col.relation == a->tabela && col.field == a->colunas[i] && naoNula(a->tabela, col.field))
                    k = i;
            }
        c.saidaNaoNula = k;
        return k;
    };
    // A block of held writes sent on its own: nobody reads its count.
    const bool contaLinhas = !std::exchange(m_h->semContarLinhas, false);
    const std::function<void(Row &)> *recebeLinha = std::exchange(m_h->recebeLinha, nullptr);
    QueryResult result;
    std::unique_ptr<Comando> avulso;
    try {
        Comando &c = comandoPara(*m_h, sql, avulso);
        ISC_STATUS_ARRAY status;
        Sqlda &in = c.in;
        Sqlda &out = c.out;
        const int nIn = in.count();
        if (size_t(nIn) != params.size())
            throw DbError(QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2").arg(nIn).arg(params.size()));
        in.buffers.assign(nIn, QByteArray());
        in.indicators.assign(nIn, 0);
        for (int i = 0; i < nIn; ++i) {
            XSQLVAR &v = in.var(i);
            const Comando::Original &o = c.originals[size_t(i)];
            v.sqltype = o.sqltype;
            v.sqlscale = o.sqlscale;
            v.sqlsubtype = o.sqlsubtype;
            v.sqllen = o.sqllen;
        }
        ParamBinder binder{*m_h, in};
        for (int i = 0; i < nIn; ++i)
            binder.bind(i, params[size_t(i)]);

        result.columns = c.columns;
        XSQLDA *inDa = nIn > 0 ? in.da : nullptr;

        if (c.type == isc_info_sql_stmt_select || c.type == isc_info_sql_stmt_select_for_upd) {
            isc_dsql_execute(status, &m_h->tr, &c.stmt, 1, inDa);
            check(status);
            try {
                // The client sends a cursor's execute with its first fetch: one round
                // trip for both; each further batch is one more.
                const long lote = linhasPorLote(out);
                for (long lidas = 0;; ++lidas) {
                    if (lidas > 0 && lidas % lote == 0)
                        contaViagem();
                    const ISC_STATUS rc = isc_dsql_fetch(status, &c.stmt, 1, out.da);
                    if (rc == 100)
                        break;
                    check(status);
                    if (m_h->limiteLinhas > 0 && lidas >= m_h->limiteLinhas) {
                        m_h->limiteAtingido = true;
                        break;
                    }
                    Row row;
                    row.reserve(size_t(out.count()));
                    for (int i = 0; i < out.count(); ++i) {
                        row.push_back(readValue(*m_h, out.var(i)));
                        if (m_h->limiteBytes > 0)
                            m_h->bytesLidos += bytesDoValor(row.back());
                    }
                    if (m_h->limiteBytes > 0 && m_h->bytesLidos > m_h->limiteBytes) {
                        m_h->limiteAtingido = true;
                        break;
                    }
                    if (recebeLinha)
                        (*recebeLinha)(row);
                    else
                        result.rows.push_back(std::move(row));
                }
            } catch (...) {
                fechaCursor(c);
                throw;
            }
            fechaCursor(c);
        } else if (out.count() > 0) {
            // EXECUTE PROCEDURE or a DML statement with RETURNING: one row at most.
            isc_dsql_execute2(status, &m_h->tr, &c.stmt, 1, inDa, out.da);
            check(status);
            Row row;
            bool any = false;
            for (int i = 0; i < out.count(); ++i) {
                row.push_back(readValue(*m_h, out.var(i)));
                any = any || !row.back().isNull();
            }
            // Under AdiaEscritas an INSERT ... VALUES wrote its one row: not asked again.
            if (umaLinhaInserida(*m_h, sql, c.type)) {
                result.rowsAffected = 1;
            } else if (const int k = saidaNaoNula(c, sql); k >= 0) {
                // An UPDATE ... RETURNING returns one row at most (more is an error), all
                // NULL when none matched: a column that cannot be NULL says which, with no
                // question to the server.
                result.rowsAffected = row[size_t(k)].isNull() ? 0 : 1;
            } else {
                result.rowsAffected = affectedRows(c.stmt);
            }
            if (any || result.rowsAffected > 0 || c.type == isc_info_sql_stmt_exec_procedure)
                result.rows.push_back(std::move(row));
        } else {
            isc_dsql_execute(status, &m_h->tr, &c.stmt, 1, inDa);
            check(status);
            if (contaLinhas)
                result.rowsAffected = affectedRows(c.stmt);
        }
    } catch (...) {
        avulso.reset();
        if (own && m_h->tr) {
            ISC_STATUS_ARRAY ignored;
            isc_rollback_transaction(ignored, &m_h->tr);
            m_h->tr = 0;
        }
        throw;
    }
    avulso.reset();
    if (own) {
        ISC_STATUS_ARRAY status;
        isc_commit_transaction(status, &m_h->tr);
        if (failed(status)) {
            ISC_STATUS_ARRAY ignored;
            isc_rollback_transaction(ignored, &m_h->tr);
            m_h->tr = 0;
            throwStatus(status);
        }
        m_h->tr = 0;
    }
    return result;
}

namespace {

using Retida = Connection::Handles::Retida;

adiadas::Forma formaDe(Connection::Handles &h, const QString &sql)
{
    const auto achada = h.formas.constFind(sql);
    if (achada != h.formas.cend())
        return achada.value();
    if (h.formas.size() > 4096)
        h.formas.clear();
    const adiadas::Forma f = adiadas::forma(sql);
    h.formas.insert(sql, f);
    return f;
}

bool umaLinhaInserida(Connection::Handles &h, const QString &sql, int tipo)
{
    // (with RETURNING the server describes it as a procedure's execution)
    return h.adiamentos > 0 && h.explicitTransaction
           && (tipo == isc_info_sql_stmt_insert || tipo == isc_info_sql_stmt_exec_procedure)
           && formaDe(h, sql) == adiadas::Forma::InsercaoRetornando;
}

QString tipoDe(const Comando::Original &o)
{
    return adiadas::tipoSql(o.sqltype, o.sqlscale, o.sqlsubtype, o.sqllen);
}

int bytesDe(const Comando::Original &o)
{
    return int(o.sqllen) + 4;
}

const std::shared_ptr<const Comando::Declaracao> &declaracaoDe(Comando &c, const QString &sql)
{
    if (c.declaracao)
        return c.declaracao;
    static std::atomic<quint64> series{0};
    auto d = std::make_shared<Comando::Declaracao>();
    d->serie = ++series;
    for (const Comando::Original &o : c.originals) {
        d->tipos << tipoDe(o);
        d->declaraveis = d->declaraveis && (o.sqltype & ~1) != SQL_BLOB && !d->tipos.back().isEmpty();
        d->bytesEntrada += bytesDe(o);
    }
    d->pedacos = adiadas::pedacosEntreMarcadores(adiadas::semPontoEVirgula(sql));
    if (adiadas::forma(sql) == adiadas::Forma::Bloco)
        d->bloco = adiadas::desmontaBloco(sql);
    d->saidas = c.out.count();
    d->saidaDeclaravel = d->saidas > 0;
    QStringList returns, into;
    for (int i = 0; d->saidaDeclaravel && i < c.out.count(); ++i) {
        const XSQLVAR &v = c.out.var(i);
        const QString tipo = adiadas::tipoSql(v.sqltype, v.sqlscale, v.sqlsubtype, v.sqllen);
        d->saidaDeclaravel = !tipo.isEmpty();
        returns << QStringLiteral("O") + QString::number(i + 1) + QLatin1Char(' ') + tipo;
        into << QStringLiteral(":O") + QString::number(i + 1);
        d->bytesSaida += int(v.sqllen) + 4;
    }
    d->returns = returns.join(QStringLiteral(", "));
    d->into = into.join(QStringLiteral(", "));
    c.declaracao = std::move(d);
    return c.declaracao;
}

// Held writes gathered into one EXECUTE BLOCK: its parameters (P0 ...), the held blocks
// as routines of its own, and its body. Within the server's limits for one statement
// (64 KB of text, of message, of compiled code), with room to spare.
struct Montagem {
    static constexpr int MaxEscritas = 60;
    static constexpr int MaxParametros = 800;
    static constexpr int MaxBytes = 24000;
    static constexpr int MaxTexto = 30000;

    std::vector<const Retida *> escritas;
    std::vector<QVariant> params;
    // What the text is made of (each write's statement, each run's opening and closing):
    // the same shape gives the same text, kept on the connection (textoDoBloco).
    QString forma;
    // the run of grouped writes open at the end of the body
    const Agrupamento *grupo = nullptr;
    int bytes = 0;
    int texto = 0;

    static int textoDe(const Retida &r) { return int(r.sql.size()) + 16 * int(r.params.size()) + 64; }

    bool cabe(const Retida &r) const
    {
        return escritas.empty()
               || (int(escritas.size()) < MaxEscritas && int(params.size() + r.params.size()) <= MaxParametros
                   && bytes + r.declaracao->bytesEntrada <= MaxBytes && texto + textoDe(r) <= MaxTexto);
    }

    void adiciona(const Retida &r)
    {
        escritas.push_back(&r);
        texto += textoDe(r);
        if (r.grupo.get() != grupo) {
            grupo = r.grupo.get();
            forma += QChar(1);
            if (grupo) {
                texto += int(grupo->abertura.size() + grupo->fecho.size());
                forma += grupo->abertura + QChar(2) + grupo->fecho + QChar(3);
            }
        }
        const Comando::Declaracao &d = *r.declaracao;
        forma += QString::number(d.serie) + QLatin1Char(',');
        params.insert(params.end(), r.params.begin(), r.params.end());
        bytes += d.bytesEntrada;
    }

    // The block's text: the writes; with a query, then its rows (FOR ... DO SUSPEND), or
    // with an update of a row, its row and count.
    QString monta(const Comando::Declaracao *consulta = nullptr, bool atualizacao = false) const
    {
        QStringList declaracoes, rotinas, corpo;
        QHash<const Comando::Declaracao *, QString> rotinaDe;
        int n = 0;
        const auto declara = [&](const Comando::Declaracao &d) {
            QString nomes;
            for (const QString &tipo : d.tipos) {
                const QString nome = QStringLiteral("P") + QString::number(n++);
                declaracoes << nome + QLatin1Char(' ') + tipo + QStringLiteral(" = ?");
                if (!nomes.isEmpty())
                    nomes += QStringLiteral(", ");
                nomes += QLatin1Char(':') + nome;
            }
            return nomes;
        };
        const Agrupamento *aberto = nullptr;
        for (const Retida *r : escritas) {
            if (r->grupo.get() != aberto) {
                if (aberto)
                    corpo << aberto->fecho;
                aberto = r->grupo.get();
                if (aberto)
                    corpo << aberto->abertura;
            }
            const Comando::Declaracao &d = *r->declaracao;
            if (r->forma != adiadas::Forma::Bloco) {
                corpo << adiadas::comMarcadores(d.pedacos, n) + QLatin1Char(';');
                declara(d);
                continue;
            }
            // A held block becomes a routine of this one, called with its parameters.
            QString &nome = rotinaDe[&d];
            if (nome.isEmpty()) {
                const auto &b = d.bloco;
                nome = QStringLiteral("W") + QString::number(rotinas.size() + 1);
                rotinas << QStringLiteral("DECLARE PROCEDURE ") + nome
                               + (b->parametros.isEmpty()
                                      ? QString()
                                      : QStringLiteral(" (") + b->parametros.join(QStringLiteral(", ")) + QLatin1Char(')'))
                               + QStringLiteral(" AS ") + b->corpo;
            }
            const QString argumentos = declara(d);
            corpo << QStringLiteral("EXECUTE PROCEDURE ") + nome
                         + (argumentos.isEmpty() ? QString() : QStringLiteral(" (") + argumentos + QLatin1Char(')'))
                         + QLatin1Char(';');
        }
        if (aberto)
            corpo << aberto->fecho;
        QString returns;
        if (consulta) {
            const QString comando = adiadas::comMarcadores(consulta->pedacos, n);
            declara(*consulta);
            // (the update's INTO on a line of its own: a comment ending it stays a comment)
            if (atualizacao) {
                returns = consulta->returns + QStringLiteral(", LINHAS INTEGER");
                corpo << comando + QStringLiteral("\nINTO ") + consulta->into
                             + QStringLiteral("; LINHAS = ROW_COUNT; SUSPEND;");
            } else {
                returns = consulta->returns;
                corpo << QStringLiteral("FOR ") + comando + QStringLiteral(" INTO ") + consulta->into
                             + QStringLiteral(" DO SUSPEND;");
            }
        }
        QString t = QStringLiteral("EXECUTE BLOCK");
        if (!declaracoes.isEmpty())
            t += QStringLiteral(" (") + declaracoes.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (!returns.isEmpty())
            t += QStringLiteral(" RETURNS (") + returns + QLatin1Char(')');
        t += QStringLiteral(" AS ");
        for (const QString &r : rotinas)
            t += r + QLatin1Char(' ');
        t += QStringLiteral("BEGIN ") + corpo.join(QLatin1Char(' '));
        t += QStringLiteral(" END");
        return t;
    }
};

// The text of a block of this shape, made once and kept with the prepared statements.
QString textoDoBloco(Connection::Handles &h, const Montagem &m, const Comando::Declaracao *consulta = nullptr,
                     bool atualizacao = false)
{
    const QString chave = m.forma + QLatin1Char('|')
                          + (consulta ? QString::number(consulta->serie) + (atualizacao ? QStringLiteral("U")
                                                                                         : QStringLiteral("S"))
                                      : QString());
    const auto achado = h.textosDeBloco.constFind(chave);
    if (achado != h.textosDeBloco.cend())
        return achado.value();
    if (h.textosDeBloco.size() > 512)
        h.textosDeBloco.clear();
    const QString texto = m.monta(consulta, atualizacao);
    h.textosDeBloco.insert(chave, texto);
    return texto;
}

bool enviaRetidas(Connection &conexao, const QString *consulta, const std::vector<QVariant> &paramsConsulta,
                  QueryResult *result, bool atualizacao = false);

// An UPDATE ... RETURNING of the row updated that can go in a block (adiadas::atualizacaoRetornando).
bool ehAtualizacaoRetornando(Connection::Handles &h, const QString &sql)
{
    const auto achada = h.atualizacoes.constFind(sql);
    if (achada != h.atualizacoes.cend())
        return achada.value();
    if (h.atualizacoes.size() > 1024)
        h.atualizacoes.clear();
    const bool e = adiadas::atualizacaoRetornando(sql).has_value();
    h.atualizacoes.insert(sql, e);
    return e;
}

// Holds a write, or sends what is held before another statement; true when the
// statement was answered here (held, or read inside the block).
bool escritasAdiadas(Connection &conexao, const QString &sql, const std::vector<QVariant> &params, QueryResult &result)
{
    Connection::Handles &h = conexao.handles();
    if (h.enviando)
        return false;
    if (h.falhaRetida)
        throw *h.falhaRetida;
    if (!h.explicitTransaction)
        return false;
    const bool semContagem = std::exchange(h.semContagem, false);
    if (h.adiamentos > 0 && !conexao.transactionPartner() && !h.ddlNaTransacao) {
        const adiadas::Forma f = formaDe(h, sql);
        if (f == adiadas::Forma::Insercao
            || (semContagem && (f == adiadas::Forma::Escrita || f == adiadas::Forma::Bloco))) {
            // Held when its statement, as the server describes it, is what the text says:
            // a write that returns nothing, with declarable parameters.
            std::unique_ptr<Comando> avulso;
            Comando &c = comandoPara(h, sql, avulso);
            const int esperado = f == adiadas::Forma::Insercao ? isc_info_sql_stmt_insert
                                 : f == adiadas::Forma::Bloco ? isc_info_sql_stmt_exec_procedure
                                                              : 0;
            const bool tipoCerto = esperado ? c.type == esperado
                                            : c.type == isc_info_sql_stmt_update || c.type == isc_info_sql_stmt_delete
                                                  || c.type == isc_info_sql_stmt_insert;  // UPDATE OR INSERT
            if (!avulso && tipoCerto && c.out.count() == 0 && size_t(c.in.count()) == params.size()
                && declaracaoDe(c, sql)->declaraveis) {
                h.retidas.push_back({sql, params, f, c.declaracao,
                                     h.agrupamento && h.agrupamento->aceita(sql) ? h.agrupamento : nullptr});
                result = QueryResult();
                result.rowsAffected = f == adiadas::Forma::Insercao ? 1 : 0;
                return true;
            }
        }
    }
    if (h.retidas.empty())
        return false;
    if (formaDe(h, sql) == adiadas::Forma::Consulta)
        return enviaRetidas(conexao, &sql, params, &result);
    // A row's UPDATE ... RETURNING goes in the same block too (the employee's items and his
    // header written in one round trip).
    if (ehAtualizacaoRetornando(h, sql))
        return enviaRetidas(conexao, &sql, params, &result, true);
    enviaRetidas(conexao, nullptr, {}, nullptr);
    return false;
}

bool enviaRetidas(Connection &conexao, const QString *consulta, const std::vector<QVariant> &paramsConsulta,
                  QueryResult *result, bool atualizacao)
{
    Connection::Handles &h = conexao.handles();
    if (h.falhaRetida)
        throw *h.falhaRetida;
    if (h.retidas.empty())
        return false;
    // Sent or failed, they are held no more.
    const std::vector<Retida> retidas = std::move(h.retidas);
    h.retidas.clear();
    // What is sent now runs as it is: never held again, never shown to the observer.
    struct Enviando {
        bool &flag;
        ~Enviando() { flag = false; }
    } enviando{h.enviando};
    h.enviando = true;
    const auto semContagem = [&](const QString &sql, const std::vector<QVariant> &params) {
        h.semContarLinhas = true;
        conexao.execute(sql, params);
        h.semContarLinhas = false;
    };

    // A block the server refuses to prepare (nothing of it ran) is not tried again: its
    // writes go one by one, as they would without being held.
    const auto preparaBloco = [&](const QString &texto) {
        if (h.blocosRecusados.contains(texto))
            return false;
        try {
            std::unique_ptr<Comando> avulso;
            comandoPara(h, texto, avulso);
            return true;
        } catch (const DbError &e) {
            if (e.conexaoPerdida())
                throw;
            if (h.blocosRecusados.size() > 256)
                h.blocosRecusados.clear();
            h.blocosRecusados.insert(texto);
            qWarning("Bloco de escritas recusado pelo servidor: %s", qPrintable(e.message()));
            return false;
        }
    };
    const auto umaAUma = [&](const Montagem &m) {
        for (const Retida *r : m.escritas)
            semContagem(r->sql, r->params);
    };
    const auto envia = [&](const Montagem &m) {
        if (m.escritas.size() == 1) {
            umaAUma(m);
            return;
        }
        const QString texto = textoDoBloco(h, m);
        if (preparaBloco(texto))
            semContagem(texto, m.params);
        else
            umaAUma(m);
    };

    try {
        // The query's own description (kept prepared) gives the block's rows their types
        // and the caller the columns exactly as the query alone returns them.
        std::vector<ColumnInfo> colunas;
        std::shared_ptr<const Comando::Declaracao> declaracaoConsulta;
        int bytesConsulta = 0;
        // an UPDATE ... RETURNING: one row at most, kept even all NULL when the server
        // describes the statement as a procedure's execution (as executeOnce does)
        bool linhaSempre = false;
        if (consulta) {
            std::unique_ptr<Comando> avulso;
            Comando &c = comandoPara(h, *consulta, avulso);
            const bool tipoCerto = atualizacao ? c.type == isc_info_sql_stmt_exec_procedure
                                                     || c.type == isc_info_sql_stmt_update
                                               : c.type == isc_info_sql_stmt_select;
            linhaSempre = c.type == isc_info_sql_stmt_exec_procedure;
            const auto &d = declaracaoDe(c, *consulta);
            const bool serve = !avulso && tipoCerto && size_t(c.in.count()) == paramsConsulta.size()
                               && d->declaraveis && d->saidaDeclaravel;
            if (serve) {
                colunas = c.columns;
                declaracaoConsulta = d;
                bytesConsulta = d->bytesSaida + d->bytesEntrada;
            } else {
                consulta = nullptr;
            }
        }

        std::vector<Montagem> lotes(1);
        for (const Retida &r : retidas) {
            if (!lotes.back().cabe(r))
                lotes.emplace_back();
            lotes.back().adiciona(r);
        }
        Montagem &ultimo = lotes.back();
        const bool comConsulta = consulta
                                 && ultimo.bytes + bytesConsulta <= Montagem::MaxBytes
                                 && int(ultimo.params.size() + paramsConsulta.size()) <= Montagem::MaxParametros
                                 && ultimo.texto + int(consulta->size()) + 32 * declaracaoConsulta->saidas
                                        <= Montagem::MaxTexto;
        for (size_t i = 0; i + 1 < lotes.size(); ++i)
            envia(lotes[i]);
        if (!comConsulta) {
            envia(ultimo);
            return false;
        }
        // The writes, then the query's rows (or the update and its row): one round trip.
        const Comando::Declaracao &dc = *declaracaoConsulta;
        const int quantos = int(dc.pedacos.size()) - 1;
        const QString texto = textoDoBloco(h, ultimo, &dc, atualizacao);
        std::vector<QVariant> params = ultimo.params;
        params.insert(params.end(), paramsConsulta.begin(), paramsConsulta.end());
        if (size_t(quantos) != paramsConsulta.size() || !preparaBloco(texto)) {
            envia(ultimo);
            return false;
        }
        *result = conexao.execute(texto, params);
        result->columns = std::move(colunas);
        result->rowsAffected = 0;
        if (atualizacao) {
            // The row as the UPDATE alone returns it, and its count.
            if (result->rows.size() != 1)
                throw DbError(QStringLiteral("O bloco de gravação não devolveu a linha atualizada"));
            Row linha = std::move(result->rows.front());
            result->rows.clear();
            result->rowsAffected = linha.back().toLongLong();
            linha.pop_back();
            const bool alguma = std::any_of(linha.begin(), linha.end(), [](const QVariant &v) { return !v.isNull(); });
            if (alguma || result->rowsAffected > 0 || linhaSempre)
                result->rows.push_back(std::move(linha));
        }
        return true;
    } catch (const DbError &e) {
        h.semContarLinhas = false;
        if (!e.conexaoPerdida() && conexao.inTransaction())
            h.falhaRetida = e;
        throw;
    }
}

} // namespace

void enviaEscritasRetidas(Connection &conexao)
{
    enviaRetidas(conexao, nullptr, {}, nullptr);
}

AdiaEscritas::AdiaEscritas(Connection &conexao, std::shared_ptr<const Agrupamento> agrupamento)
    : m_conexao(conexao)
{
    Connection::Handles &h = m_conexao.handles();
    ++h.adiamentos;
    // one inside another without its own keeps the grouping of the outer one
    m_anterior = h.agrupamento;
    if (agrupamento)
        h.agrupamento = std::move(agrupamento);
}

AdiaEscritas::~AdiaEscritas()
{
    Connection::Handles &h = m_conexao.handles();
    --h.adiamentos;
    h.agrupamento = std::move(m_anterior);
}

void escreveSemContagem(Connection &conexao, const QString &sql, const std::vector<QVariant> &params)
{
    Connection::Handles &h = conexao.handles();
    h.semContagem = h.adiamentos > 0;
    try {
        conexao.execute(sql, params);
    } catch (...) {
        h.semContagem = false;
        throw;
    }
    h.semContagem = false;
}

int escritasRetidas(Connection &conexao)
{
    return int(conexao.handles().retidas.size());
}

EstatisticasComandos estatisticasComandos(Connection &connection)
{
    const Connection::Handles &h = connection.handles();
    return {h.preparados, h.reaproveitados, int(h.comandos.size())};
}

void esqueceComandos(Connection &connection)
{
    connection.handles().esqueceComandos();
}

QueryResult Connection::executeNamed(const QString &sql, const QVariantMap &params)
{
    const ParsedSql parsed = parseNamedParameters(sql);
    QVariantMap upper;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    std::vector<QVariant> values;
    values.reserve(size_t(parsed.parameterNames.size()));
    for (const QString &name : parsed.parameterNames) {
        if (!upper.contains(name))
            throw DbError(QStringLiteral("Parâmetro %1 não informado").arg(name));
        values.push_back(upper.value(name));
    }
    return execute(parsed.sql, values);
}

void Connection::createDatabase(const ConnectionParams &params)
{
    QString sql = QStringLiteral("CREATE DATABASE %1 USER %2").arg(quoted(params.database), quoted(params.user));
    if (!params.password.isEmpty())
        sql += QStringLiteral(" PASSWORD %1").arg(quoted(params.password));
    sql += QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252");
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const QByteArray text = sql.toUtf8();
    isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), SQL_DIALECT_V6, nullptr);
    check(status);
    isc_detach_database(status, &db);
    check(status);
    // A database the program's own engine made holds pay data: its owner's alone.
    if (!isRemote(params.database))
        protegeArquivo(params.database);
}

void Connection::dropDatabase(const ConnectionParams &params)
{
    if (!isRemote(params.database)) {
        QFile::remove(params.database);
        return;
    }
    Connection c;
    c.open(params);
    ISC_STATUS_ARRAY status;
    isc_drop_database(status, &c.m_h->db);
    check(status);
    c.m_h->db = 0;
}

struct PreparedStatement::Impl {
    Connection &connection;
    StatementHandle st;
    Sqlda in;
    struct Original {
        ISC_SHORT sqltype, sqlscale, sqlsubtype, sqllen;
    };
    std::vector<Original> originals;
    explicit Impl(Connection &c)
        : connection(c)
    {
    }
};

PreparedStatement::PreparedStatement(Connection &connection, const QString &sql)
    : m(std::make_unique<Impl>(connection))
{
    if (!connection.isOpen())
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    enviaEscritasRetidas(connection);
    Connection::Handles &h = connection.handles();
    const bool own = !h.explicitTransaction;
    if (own)
        startTr(h);
    try {
        ISC_STATUS_ARRAY status;
        isc_dsql_allocate_statement(status, &h.db, &m->st.stmt);
        check(status);
        Sqlda out;
        const QByteArray text = sql.toUtf8();
        isc_dsql_prepare(status, &h.tr, &m->st.stmt, 0, text.constData(), SQL_DIALECT_V6, out.da);
        check(status);
        isc_dsql_describe_bind(status, &m->st.stmt, 1, m->in.da);
        check(status);
        if (m->in.da->sqld > m->in.da->sqln) {
            m->in.allocate(m->in.da->sqld);
            isc_dsql_describe_bind(status, &m->st.stmt, 1, m->in.da);
            check(status);
        }
        for (int i = 0; i < m->in.count(); ++i) {
            const XSQLVAR &v = m->in.var(i);
            m->originals.push_back({v.sqltype, v.sqlscale, v.sqlsubtype, v.sqllen});
        }
    } catch (...) {
        if (own && h.tr) {
            ISC_STATUS_ARRAY ignored;
            isc_rollback_transaction(ignored, &h.tr);
            h.tr = 0;
        }
        throw;
    }
    if (own) {
        ISC_STATUS_ARRAY status;
        isc_commit_transaction(status, &h.tr);
        h.tr = 0;
    }
}

PreparedStatement::~PreparedStatement() = default;

long PreparedStatement::execute(const std::vector<QVariant> &params)
{
    g_escritas.fetch_add(1, std::memory_order_relaxed);
    enviaEscritasRetidas(m->connection);
    Connection::Handles &h = m->connection.handles();
    const int nIn = m->in.count();
    if (size_t(nIn) != params.size())
        throw DbError(QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2").arg(nIn).arg(params.size()));
    const bool own = !h.explicitTransaction;
    if (own)
        startTr(h);
    long rows = 0;
    try {
        m->in.buffers.assign(nIn, QByteArray());
        m->in.indicators.assign(nIn, 0);
        for (int i = 0; i < nIn; ++i) {
            XSQLVAR &v = m->in.var(i);
            const Impl::Original &o = m->originals[size_t(i)];
            v.sqltype = o.sqltype;
            v.sqlscale = o.sqlscale;
            v.sqlsubtype = o.sqlsubtype;
            v.sqllen = o.sqllen;
        }
        ParamBinder binder{h, m->in};
        for (int i = 0; i < nIn; ++i)
            binder.bind(i, params[size_t(i)]);
        ISC_STATUS_ARRAY status;
        isc_dsql_execute(status, &h.tr, &m->st.stmt, 1, nIn > 0 ? m->in.da : nullptr);
        check(status);
        rows = affectedRows(m->st.stmt);
    } catch (...) {
        if (own && h.tr) {
            ISC_STATUS_ARRAY ignored;
            isc_rollback_transaction(ignored, &h.tr);
            h.tr = 0;
        }
        throw;
    }
    if (own) {
        ISC_STATUS_ARRAY status;
        isc_commit_transaction(status, &h.tr);
        if (failed(status)) {
            ISC_STATUS_ARRAY ignored;
            isc_rollback_transaction(ignored, &h.tr);
            h.tr = 0;
            throwStatus(status);
        }
        h.tr = 0;
    }
    return rows;
}

TransactionScope::TransactionScope(Connection &connection)
    : m_connection(connection)
{
    m_connection.startTransaction();
}

TransactionScope::TransactionScope(Connection &connection, Connection &other)
    : m_connection(connection)
{
    m_connection.startTransactionWith(other);
}

TransactionScope::~TransactionScope()
{
    if (!m_done) {
        try {
            m_connection.rollback();
        } catch (...) {
        }
    }
}

void TransactionScope::commit()
{
    m_done = true;
    m_connection.commit();
}


// ---------------------------------------------------------------------------------------
// held cursors

namespace {
// Read committed, read-only (started committed: holds back no garbage collection), no wait.
const char TpbCursorMantido[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_nowait};

// The connection's handles work in the cursor's transaction for a while (preparing,
// binding, reading blobs), then go back to their own.
struct NaTransacao {
    Connection::Handles &h;
    isc_tr_handle antes;
    NaTransacao(Connection::Handles &handles, isc_tr_handle tr) : h(handles), antes(handles.tr) { h.tr = tr; }
    ~NaTransacao() { h.tr = antes; }
};
} // namespace

struct CursorMantido::Estado {
    Connection::Handles *h = nullptr;  // null once closed
    isc_tr_handle tr = 0;
    std::unique_ptr<Comando> comando;
    std::vector<ColumnInfo> colunas;
    long lidas = 0;
    bool completo = false;      // the last row was read, or the owner closed it
    bool semConexao = false;    // the connection went first

    void encerra()
    {
        comando.reset();  // drops the statement (and its open cursor)
        if (tr) {
            ISC_STATUS_ARRAY ignored;
            isc_commit_transaction(ignored, &tr);
            if (tr)
                isc_rollback_transaction(ignored, &tr);
            tr = 0;
        }
        if (h)
            std::erase(h->cursores, this);
        h = nullptr;
    }
};

namespace {
void fechaCursores(Connection::Handles &h)
{
    const auto abertos = h.cursores;
    for (CursorMantido::Estado *e : abertos) {
        e->semConexao = !e->completo;
        e->encerra();
    }
}
} // namespace

CursorMantido::CursorMantido(Connection &connection, const QString &sql, const std::vector<QVariant> &params)
    : m_e(std::make_unique<Estado>())
{
    if (!connection.isOpen())
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    if (connection.perdida() || !connection.handles().db)
        connection.execute(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));  // attaches again
    Connection::Handles &h = connection.handles();
    if (h.observador && *h.observador)
        (*h.observador)(sql);
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &m_e->tr, 1, &h.db, static_cast<short>(sizeof TpbCursorMantido), TpbCursorMantido);
    check(status);
    m_e->h = &h;
    h.cursores.push_back(m_e.get());
    try {
        NaTransacao na(h, m_e->tr);
        m_e->comando = prepara(h, sql);
        Comando &c = *m_e->comando;
        if (c.type != isc_info_sql_stmt_select && c.type != isc_info_sql_stmt_select_for_upd)
            throw DbError(QStringLiteral("Só uma consulta (SELECT) é lida aos poucos."));
        const int nIn = c.in.count();
        if (size_t(nIn) != params.size())
            throw DbError(QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2").arg(nIn).arg(params.size()));
        c.in.buffers.assign(nIn, QByteArray());
        c.in.indicators.assign(nIn, 0);
        ParamBinder binder{h, c.in};
        for (int i = 0; i < nIn; ++i)
            binder.bind(i, params[size_t(i)]);
        m_e->colunas = c.columns;
        isc_dsql_execute(status, &h.tr, &c.stmt, 1, nIn > 0 ? c.in.da : nullptr);
        check(status);
    } catch (...) {
        m_e->encerra();
        throw;
    }
}

CursorMantido::~CursorMantido()
{
    m_e->encerra();
}

const std::vector<ColumnInfo> &CursorMantido::columns() const
{
    return m_e->colunas;
}

bool CursorMantido::fim() const
{
    return m_e->completo;
}

void CursorMantido::fecha()
{
    m_e->completo = true;
    m_e->encerra();
}

int CursorMantido::le(int n, const std::function<void(Row &)> &cadaLinha)
{
    Estado &e = *m_e;
    if (e.semConexao)
        throw DbError(QStringLiteral("A conexão com o banco de dados foi fechada antes de todas as linhas da consulta "
                                     "serem lidas: abra a consulta de novo."));
    if (e.completo || !e.h || n <= 0)
        return 0;
    Connection::Handles &h = *e.h;
    Comando &c = *e.comando;
    int dadas = 0;
    try {
        NaTransacao na(h, e.tr);
        const long lote = linhasPorLote(c.out);
        ISC_STATUS_ARRAY status;
        while (dadas < n) {
            // the execute went with the first fetch: one round trip per batch of the client
            if (e.lidas % lote == 0)
                contaViagem();
            const ISC_STATUS rc = isc_dsql_fetch(status, &c.stmt, 1, c.out.da);
            if (rc == 100) {
                e.completo = true;
                break;
            }
            check(status);
            Row row;
            row.reserve(size_t(c.out.count()));
            for (int i = 0; i < c.out.count(); ++i)
                row.push_back(readValue(h, c.out.var(i)));
            ++e.lidas;
            ++dadas;
            cadaLinha(row);
        }
    } catch (...) {
        e.completo = true;
        e.encerra();
        throw;
    }
    if (e.completo)
        e.encerra();
    return dadas;
}

} // namespace zuzaz::db

