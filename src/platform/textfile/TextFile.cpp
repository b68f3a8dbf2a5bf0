#include "TextFile.h"
#include "MotivoArquivo.h"

#include "Cp1252.h"

#include <QFile>

namespace zuzaz {

namespace {

QString decodeBytes(const QByteArray &bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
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
        m_error = textfile::motivoArquivo(file);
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

TextFileWriter::TextFileWriter(TextEncoding encoding, LineEnding ending)
    : m_encoding(encoding)
    , m_ending(ending)
{
}

TextFileWriter::~TextFileWriter()
{
    cancel();
}

bool abreSomenteDono(QSaveFile &arquivo)
{
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    if (!arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        arquivo.cancelWriting();
        arquivo.commit();  // cancelled: discards the temporary file, the target untouched
        return false;
    }
    return true;
}

bool protegeArquivo(const QString &caminho)
{
    return QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool TextFileWriter::open(const QString &path)
{
    m_file = std::make_unique<QSaveFile>(path);
    m_lossless = true;
    if (!abreSomenteDono(*m_file)) {
        m_error = textfile::motivoArquivo(*m_file);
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
        m_error = textfile::motivoArquivo(*m_file);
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
