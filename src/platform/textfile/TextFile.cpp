#include "TextFile.h"
#include "MotivoArquivo.h"

#include "Cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace zuzaz {

namespace textfile {

namespace {

QString tamanhoLegivel(qint64 bytes)
{
    constexpr qint64 mega = 1024 * 1024;
    if (bytes >= mega)
        return QStringLiteral("%1 MB").arg((bytes + mega - 1) / mega);
    if (bytes >= 1024)
        return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

namespace {

enum class Impedimento { Nenhum, Ausente, CaminhoLongo, Pasta, NaoComum, Grande };

// What stops the file being read, and why without its name (empty with Nenhum and Ausente):
// the path's length, nothing there, a folder, not a regular file, past the bound.
Impedimento impedimento(const QString &caminho, qint64 limite, QString *motivo)
{
    *motivo = motivoCaminhoLongo(caminho);
    if (!motivo->isEmpty())
        return Impedimento::CaminhoLongo;
    struct stat st;
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Impedimento::Ausente : Impedimento::Nenhum;  // the open says why
    if (S_ISDIR(st.st_mode)) {
        *motivo = QStringLiteral("é uma pasta, não um arquivo");
        return Impedimento::Pasta;
    }
    if (!S_ISREG(st.st_mode)) {
        *motivo = QStringLiteral("não é um arquivo comum (é uma fila ou um dispositivo)");
        return Impedimento::NaoComum;
    }
    if (limite > 0 && st.st_size > limite) {
        *motivo = QStringLiteral("tem %1; o máximo aceito para ele é %2").arg(tamanhoLegivel(st.st_size), tamanhoLegivel(limite));
        return Impedimento::Grande;
    }
    return Impedimento::Nenhum;
}

} // namespace

QString motivoLeituraRecusada(const QString &caminho, qint64 limite)
{
    QString motivo;
    const QString nome = QFileInfo(caminho).fileName();
    switch (impedimento(caminho, limite, &motivo)) {
    case Impedimento::Nenhum:
    case Impedimento::Ausente:
        return {};
    case Impedimento::CaminhoLongo:
        return QStringLiteral("O arquivo \"%1\" não pode ser aberto: %2.").arg(caminhoExibido(caminho), motivo);
    case Impedimento::Pasta:
        return QStringLiteral("\"%1\" %2.").arg(nome, motivo);
    case Impedimento::NaoComum:
        return QStringLiteral("\"%1\" %2 e não foi lido.").arg(nome, motivo);
    case Impedimento::Grande:
        return QStringLiteral("O arquivo \"%1\" %2.").arg(nome, motivo);
    }
    return {};
}

bool abreParaLeitura(QFile &arquivo, qint64 limite, QString *motivo)
{
    QString erro = motivoLeituraRecusada(arquivo.fileName(), limite);
    if (erro.isEmpty() && !arquivo.open(QIODevice::ReadOnly))
        erro = motivoArquivo(arquivo);
    if (!erro.isEmpty() && motivo)
        *motivo = erro;
    return erro.isEmpty();
}

bool abreArquivoRecebido(QFile &arquivo, qint64 limite, QString *mensagem, const QString &abertura)
{
    const QString caminho = arquivo.fileName();
    QString motivo;
    const Impedimento i = caminho.isEmpty() ? Impedimento::Ausente : impedimento(caminho, limite, &motivo);
    if (i == Impedimento::Ausente) {
        if (mensagem)
            *mensagem = QStringLiteral("Arquivo não encontrado: ") + caminhoExibido(caminho);
        return false;
    }
    if (i == Impedimento::Nenhum && !arquivo.open(QIODevice::ReadOnly))
        motivo = motivoArquivo(arquivo);
    if (motivo.isEmpty())
        return true;
    if (mensagem)
        *mensagem = QStringLiteral("%1: %2 (%3)")
                        .arg(abertura.isEmpty() ? QStringLiteral("Não foi possível abrir o arquivo") : abertura,
                             caminhoExibido(caminho), motivo);
    return false;
}

namespace {

// The bytes of an open file, no further than the bound, should the file have grown since
// it was measured.
std::optional<QByteArray> leAteOLimite(QFile &arquivo, qint64 limite, QString *motivo)
{
    QByteArray dados = arquivo.read(limite > 0 ? limite + 1 : arquivo.size());
    if (limite > 0 && dados.size() > limite) {
        if (motivo)
            *motivo = QStringLiteral("O arquivo \"%1\" passou de %2 durante a leitura.")
                          .arg(QFileInfo(arquivo.fileName()).fileName(), tamanhoLegivel(limite));
        return std::nullopt;
    }
    if (arquivo.error() != QFileDevice::NoError) {
        if (motivo)
            *motivo = QStringLiteral("Não foi possível ler o arquivo: %1 (%2)")
                          .arg(caminhoExibido(arquivo.fileName()), motivoArquivo(arquivo));
        return std::nullopt;
    }
    return dados;
}

} // namespace

std::optional<QByteArray> leArquivo(const QString &caminho, qint64 limite, QString *motivo)
{
    QFile arquivo(caminho);
    if (!abreParaLeitura(arquivo, limite, motivo))
        return std::nullopt;
    return leAteOLimite(arquivo, limite, motivo);
}

std::optional<QByteArray> leArquivoRecebido(const QString &caminho, qint64 limite, QString *mensagem,
                                            const QString &abertura)
{
    QFile arquivo(caminho);
    if (!abreArquivoRecebido(arquivo, limite, mensagem, abertura))
        return std::nullopt;
    return leAteOLimite(arquivo, limite, mensagem);
}

} // namespace textfile

namespace {

QString decodeBytes(const QByteArray &bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
}

} // namespace

TextFileReader::TextFileReader(TextEncoding encoding, qint64 limite)
    : m_encoding(encoding)
    , m_limite(limite)
{
}

bool TextFileReader::open(const QString &path)
{
    std::optional<QByteArray> dados = textfile::leArquivo(path, m_limite, &m_error);
    if (!dados)
        return false;
    m_data = std::move(*dados);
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

std::optional<QStringList> TextFileReader::readAll(const QString &path, TextEncoding encoding, qint64 limite)
{
    TextFileReader reader(encoding, limite);
    if (!reader.open(path))
        return std::nullopt;
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();
    return lines;
}

std::optional<QStringList> TextFileReader::readAhead(const QString &path, TextEncoding encoding, qint64 limite)
{
    TextFileReader reader(encoding, limite);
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
    cancel();
    m_lossless = true;
    m_error = textfile::motivoCaminhoLongo(path);
    if (!m_error.isEmpty())
        return false;
    m_file = std::make_unique<QSaveFile>(path);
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
