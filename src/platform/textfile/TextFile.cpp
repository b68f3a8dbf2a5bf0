#include "TextFile.h"

#include "Cp1252.h"
#include "Cp850.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zuzaz {

namespace {

QString decodeBytes(const QByteArray &bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QString::fromUtf8(bytes);
    case TextEncoding::Cp850: return cp850::decode(bytes);
    case TextEncoding::Windows1252: break;
    }
    return cp1252::decode(bytes);
}

int lineOf(const QByteArray &data, qsizetype pos)
{
    int line = 1;
    for (qsizetype i = 0; i < pos; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= data.size() || data[i + 1] != '\n')))
            ++line;
    }
    return line;
}

} // namespace

TextFileReader::TextFileReader(TextEncoding encoding)
    : m_encoding(encoding)
{
}

bool TextFileReader::open(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    m_data = file.readAll();
    m_pos = 0;
    return true;
}

QString TextFileReader::readLine()
{
    const qsizetype start = m_pos;
    qsizetype end = start;
    while (end < m_data.size() && m_data[end] != '\n' && m_data[end] != '\r')
        ++end;
    const QByteArray line = m_data.mid(start, end - start);
    m_pos = end;
    if (m_pos < m_data.size() && m_data[m_pos] == '\r')
        ++m_pos;
    if (m_pos < m_data.size() && m_data[m_pos] == '\n')
        ++m_pos;
    return decodeBytes(line, m_encoding);
}

std::optional<QStringList> TextFileReader::readAll(const QString &path, TextEncoding encoding)
{
    TextFileReader reader(encoding);
    if (!reader.open(path))
        return std::nullopt;
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();
    return lines;
}

std::optional<QStringList> TextFileReader::readAhead(const QString &path, TextEncoding encoding)
{
    TextFileReader reader(encoding);
    if (!reader.open(path))
        return std::nullopt;
    QStringList lines;
    QString current = reader.readLine();
    while (!reader.atEnd()) {
        lines << current;
        current = reader.readLine();
    }
    return lines;
}

QString TextFileReader::encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Cp850: return QStringLiteral("DOS 850");
    case TextEncoding::Windows1252: break;
    }
    return QStringLiteral("Windows-1252");
}

TextFileReader::Checked TextFileReader::readChecked(const QString &path, TextEncoding encoding)
{
    Checked out;
    if (!QFileInfo::exists(path)) {
        out.error = QStringLiteral("Arquivo não encontrado: %1").arg(path);
        return out;
    }
    TextFileReader reader(encoding);
    if (!reader.open(path)) {
        out.error = QStringLiteral("Não foi possível abrir o arquivo: %1 (%2)").arg(path, reader.errorString());
        return out;
    }
    const QByteArray &data = reader.m_data;
    const QString nome = encodingName(encoding);
    qsizetype primeiroAlto = -1;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        const bool indefinido = encoding == TextEncoding::Windows1252
            && (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D);
        if (b == 0 || indefinido) {
            out.error = QStringLiteral("O arquivo %1 não está em %2: byte 0x%3 na linha %4.")
                            .arg(path, nome)
                            .arg(int(b), 2, 16, QLatin1Char('0'))
                            .arg(lineOf(data, i));
            return out;
        }
        if (b >= 0x80 && primeiroAlto < 0)
            primeiroAlto = i;
    }
    if (encoding != TextEncoding::Utf8 && primeiroAlto >= 0) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texto = utf8.decode(data);  // the decoder checks while it converts
        Q_UNUSED(texto);
        if (!utf8.hasError()) {
            out.error = QStringLiteral("O arquivo %1 está em UTF-8, não em %2 (linha %3).")
                            .arg(path, nome)
                            .arg(lineOf(data, primeiroAlto));
            return out;
        }
    } else if (encoding == TextEncoding::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texto = utf8.decode(data);
        Q_UNUSED(texto);
        if (utf8.hasError()) {
            out.error = QStringLiteral("O arquivo %1 não está em UTF-8 (linha %2).").arg(path).arg(lineOf(data, primeiroAlto));
            return out;
        }
    }
    while (!reader.atEnd())
        out.lines << reader.readLine();
    out.ok = true;
    return out;
}

TextFileWriter::TextFileWriter(TextEncoding encoding, LineEnding ending)
    : m_encoding(encoding)
    , m_ending(ending)
{
}

TextFileWriter::~TextFileWriter()
{
    cancel();
}

bool TextFileWriter::open(const QString &path)
{
    m_file = std::make_unique<QSaveFile>(path);
    m_lossless = true;
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = m_file->errorString();
        m_file.reset();
        return false;
    }
    // The temporary file gets the permissions before a byte is in it; the rename on
    // commit keeps them.
    if (m_ownerOnly && !m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = m_file->errorString();
        m_file->cancelWriting();
        m_file.reset();
        return false;
    }
    return true;
}

void TextFileWriter::write(const QString &text)
{
    if (!m_file)
        return;
    if (m_encoding == TextEncoding::Utf8) {
        m_file->write(text.toUtf8());
    } else {
        bool ok = true;
        m_file->write(cp1252::encode(text, &ok));
        m_lossless = m_lossless && ok;
    }
}

void TextFileWriter::writeLine(const QString &line)
{
    write(line);
    if (m_file)
        m_file->write(m_ending == LineEnding::CrLf ? "\r\n" : "\n");
}

bool TextFileWriter::commit()
{
    if (!m_file)
        return false;
    const bool ok = m_file->commit();
    if (!ok)
        m_error = m_file->errorString();
    m_file.reset();
    return ok;
}

void TextFileWriter::cancel()
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
}

QString TextFileWriter::errorString() const
{
    return m_error;
}

QString fixedField(const QString &line, int firstColumn, int width)
{
    if (firstColumn < 1 || width <= 0 || firstColumn > line.size())
        return QString();
    return line.mid(firstColumn - 1, width);
}

QString columns(const QString &line, int firstColumn, int lastColumn)
{
    return fixedField(line, firstColumn, lastColumn - firstColumn + 1);
}

} // namespace zuzaz
