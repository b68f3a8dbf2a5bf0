#include "platform/dataset/PackedRow.h"

#include "platform/currency/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstring>
#include <limits>

namespace zuzaz {

namespace {

enum Tipo : std::uint8_t {
    Nulo,         // QVariant()
    Inteiro8,     // qlonglong in 1, 2, 4 or 8 bytes
    Inteiro16,
    Inteiro32,
    Inteiro64,
    Moeda32,      // Currency, raw, in 4 or 8 bytes
    Moeda64,
    Real,         // double
    Falso,
    Verdadeiro,
    Data,         // QDate: julian day in 8 bytes
    DataNula,
    Hora,         // QTime: milliseconds of the day in 4 bytes
    HoraNula,
    DataHora,     // QDateTime in local time: julian day (8), milliseconds (4)
    DataHoraNula,
    TextoNulo,    // QString()
    TextoLatin1,  // length, blanks after it, one byte a character
    TextoUtf16,   // length, two bytes a character
    BytesNulos,   // QByteArray()
    Bytes,        // length, bytes
};

// Where each value starts, after the table: 16 bits each.
using Posicao = std::uint16_t;

thread_local std::vector<std::uint8_t> rascunho;

void poe(const void *p, size_t n)
{
    const auto *b = static_cast<const std::uint8_t *>(p);
    rascunho.insert(rascunho.end(), b, b + n);
}

template <typename T> void poeValor(T v) { poe(&v, sizeof v); }

void poeTamanho(std::uint64_t n)
{
    while (n >= 0x80) {
        rascunho.push_back(std::uint8_t(n | 0x80));
        n >>= 7;
    }
    rascunho.push_back(std::uint8_t(n));
}

template <typename T> T le(const std::uint8_t *&p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

std::uint64_t leTamanho(const std::uint8_t *&p)
{
    std::uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t b = *p++;
        n |= std::uint64_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return n;
    }
}

void poeInteiro(qint64 x)
{
    if (x >= std::numeric_limits<qint8>::min() && x <= std::numeric_limits<qint8>::max()) {
        rascunho.push_back(Inteiro8);
        poeValor(qint8(x));
    } else if (x >= std::numeric_limits<qint16>::min() && x <= std::numeric_limits<qint16>::max()) {
        rascunho.push_back(Inteiro16);
        poeValor(qint16(x));
    } else if (x >= std::numeric_limits<qint32>::min() && x <= std::numeric_limits<qint32>::max()) {
        rascunho.push_back(Inteiro32);
        poeValor(qint32(x));
    } else {
        rascunho.push_back(Inteiro64);
        poeValor(x);
    }
}

void poeTexto(const QString &s)
{
    if (s.isNull()) {
        rascunho.push_back(TextoNulo);
        return;
    }
    const qsizetype n = s.size();
    const QChar *c = s.constData();
    bool latin1 = true;
    for (qsizetype i = 0; i < n && latin1; ++i)
        latin1 = c[i].unicode() <= 0xFF;
    if (!latin1) {
        rascunho.push_back(TextoUtf16);
        poeTamanho(std::uint64_t(n));
        poe(c, size_t(n) * sizeof(QChar));
        return;
    }
    qsizetype fim = n;
    while (fim > 0 && c[fim - 1] == QLatin1Char(' '))
        --fim;
    rascunho.push_back(TextoLatin1);
    poeTamanho(std::uint64_t(fim));
    poeTamanho(std::uint64_t(n - fim));
    for (qsizetype i = 0; i < fim; ++i)
        rascunho.push_back(std::uint8_t(c[i].unicode()));
}

// Writes one value; false when its type is not one a row read from the database holds.
bool poeValorDe(const QVariant &v)
{
    if (!v.isValid()) {
        rascunho.push_back(Nulo);
        return true;
    }
    const QMetaType t = v.metaType();
    if (t == QMetaType::fromType<qlonglong>()) {
        poeInteiro(v.toLongLong());
    } else if (t == QMetaType::fromType<Currency>()) {
        const qint64 raw = v.value<Currency>().raw();
        if (raw >= std::numeric_limits<qint32>::min() && raw <= std::numeric_limits<qint32>::max()) {
            rascunho.push_back(Moeda32);
            poeValor(qint32(raw));
        } else {
            rascunho.push_back(Moeda64);
            poeValor(raw);
        }
    } else if (t == QMetaType::fromType<QString>()) {
        poeTexto(*static_cast<const QString *>(v.constData()));
    } else if (t == QMetaType::fromType<double>()) {
        rascunho.push_back(Real);
        poeValor(v.toDouble());
    } else if (t == QMetaType::fromType<bool>()) {
        rascunho.push_back(v.toBool() ? Verdadeiro : Falso);
    } else if (t == QMetaType::fromType<QDate>()) {
        const QDate d = v.toDate();
        if (!d.isValid()) {
            if (!d.isNull())
                return false;
            rascunho.push_back(DataNula);
        } else {
            rascunho.push_back(Data);
            poeValor(qint64(d.toJulianDay()));
        }
    } else if (t == QMetaType::fromType<QTime>()) {
        const QTime h = v.toTime();
        if (!h.isValid()) {
            if (!h.isNull())
                return false;
            rascunho.push_back(HoraNula);
        } else {
            rascunho.push_back(Hora);
            poeValor(qint32(h.msecsSinceStartOfDay()));
        }
    } else if (t == QMetaType::fromType<QDateTime>()) {
        const QDateTime dh = v.toDateTime();
        if (dh.isNull()) {
            rascunho.push_back(DataHoraNula);
        } else if (dh.isValid() && dh.timeSpec() == Qt::LocalTime) {
            rascunho.push_back(DataHora);
            poeValor(qint64(dh.date().toJulianDay()));
            poeValor(qint32(dh.time().msecsSinceStartOfDay()));
        } else {
            return false;
        }
    } else if (t == QMetaType::fromType<QByteArray>()) {
        const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
        if (b.isNull()) {
            rascunho.push_back(BytesNulos);
        } else {
            rascunho.push_back(Bytes);
            poeTamanho(std::uint64_t(b.size()));
            poe(b.constData(), size_t(b.size()));
        }
    } else {
        return false;
    }
    return true;
}

QVariant leValor(const std::uint8_t *p)
{
    switch (Tipo(*p++)) {
    case Nulo: return QVariant();
    case Inteiro8: return QVariant(qlonglong(le<qint8>(p)));
    case Inteiro16: return QVariant(qlonglong(le<qint16>(p)));
    case Inteiro32: return QVariant(qlonglong(le<qint32>(p)));
    case Inteiro64: return QVariant(qlonglong(le<qint64>(p)));
    case Moeda32: return QVariant::fromValue(Currency::fromRaw(le<qint32>(p)));
    case Moeda64: return QVariant::fromValue(Currency::fromRaw(le<qint64>(p)));
    case Real: return QVariant(le<double>(p));
    case Falso: return QVariant(false);
    case Verdadeiro: return QVariant(true);
    case Data: return QVariant(QDate::fromJulianDay(le<qint64>(p)));
    case DataNula: return QVariant(QDate());
    case Hora: return QVariant(QTime::fromMSecsSinceStartOfDay(le<qint32>(p)));
    case HoraNula: return QVariant(QTime());
    case DataHora: {
        const QDate d = QDate::fromJulianDay(le<qint64>(p));
        return QVariant(QDateTime(d, QTime::fromMSecsSinceStartOfDay(le<qint32>(p))));
    }
    case DataHoraNula: return QVariant(QDateTime());
    case TextoNulo: return QVariant(QString());
    case TextoLatin1: {
        const auto n = qsizetype(leTamanho(p));
        const auto brancos = qsizetype(leTamanho(p));
        QString s(n + brancos, Qt::Uninitialized);
        QChar *c = s.data();
        for (qsizetype i = 0; i < n; ++i)
            c[i] = QChar(char16_t(p[i]));
        for (qsizetype i = n; i < n + brancos; ++i)
            c[i] = QLatin1Char(' ');
        return QVariant(s);
    }
    case TextoUtf16: {
        const auto n = qsizetype(leTamanho(p));
        QString s(n, Qt::Uninitialized);
        std::memcpy(s.data(), p, size_t(n) * sizeof(QChar));
        return QVariant(s);
    }
    case BytesNulos: return QVariant(QByteArray());
    case Bytes: {
        const auto n = qsizetype(leTamanho(p));
        QByteArray b(n, Qt::Uninitialized);
        std::memcpy(b.data(), p, size_t(n));
        return QVariant(b);
    }
    }
    return QVariant();
}

} // namespace

PackedRow::PackedRow(const PackedRow &other)
    : m_count(other.m_count), m_size(other.m_size)
{
    if (other.m_data) {
        m_data = std::make_unique_for_overwrite<std::uint8_t[]>(m_size);
        std::memcpy(m_data.get(), other.m_data.get(), m_size);
    }
}

PackedRow &PackedRow::operator=(const PackedRow &other)
{
    if (this != &other)
        *this = PackedRow(other);
    return *this;
}

bool PackedRow::pack(const std::vector<QVariant> &values, size_t count)
{
    clear();
    count = std::min(count, values.size());
    const size_t tabela = count * sizeof(Posicao);
    rascunho.assign(tabela, 0);
    for (size_t i = 0; i < count; ++i) {
        const size_t onde = rascunho.size() - tabela;
        if (onde > std::numeric_limits<Posicao>::max())
            return false;
        const auto pos = Posicao(onde);
        std::memcpy(rascunho.data() + i * sizeof(Posicao), &pos, sizeof pos);
        if (!poeValorDe(values[i]))
            return false;
    }
    m_size = std::uint32_t(rascunho.size());
    m_count = std::uint32_t(count);
    m_data = std::make_unique_for_overwrite<std::uint8_t[]>(m_size);
    std::memcpy(m_data.get(), rascunho.data(), m_size);
    return true;
}

QVariant PackedRow::at(size_t slot) const
{
    if (slot >= m_count)
        return QVariant();
    Posicao pos;
    std::memcpy(&pos, m_data.get() + slot * sizeof(Posicao), sizeof pos);
    return leValor(m_data.get() + m_count * sizeof(Posicao) + pos);
}

void PackedRow::unpackInto(std::vector<QVariant> &out) const
{
    out.reserve(out.size() + m_count);
    for (size_t i = 0; i < m_count; ++i)
        out.push_back(at(i));
}

void PackedRow::clear()
{
    m_data.reset();
    m_count = 0;
    m_size = 0;
}

} // namespace zuzaz
