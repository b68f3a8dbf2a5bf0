#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QFile;

namespace zuzaz {

namespace textfile {

// The bound of a text file another program or the clerk hands the system when its
// reader knows none closer: far above any list, table or return it reads.
inline constexpr qint64 LimitePadraoLeitura = 64LL * 1024 * 1024;
// The bound of a picture (a photo, a logo, a signature): a camera's photo is a few MB.
inline constexpr qint64 LimiteImagem = 16LL * 1024 * 1024;

// Why the file cannot be read whole within `limite` bytes, in Portuguese and naming it
// (empty when it can): a path longer than the system takes, not a regular file (a pipe, a
// device or a folder: reading one waits for ever or never ends), or larger than the bound.
// A file that is not there passes: the open says so.
QString motivoLeituraRecusada(const QString &caminho, qint64 limite);
// Opens the file for reading after that check; false with the reason (the check's, or
// the open's in Portuguese).
bool abreParaLeitura(QFile &arquivo, qint64 limite, QString *motivo);
// The file's bytes, whole, after that check; nullopt with the reason.
std::optional<QByteArray> leArquivo(const QString &caminho, qint64 limite, QString *motivo);
// Opens for reading a file the clerk or another program hands the system (a table, a
// workbook, a document, a list) after the same check; when it cannot, the message that
// every reader of such files gives, naming the file (as caminhoExibido shows it) and what
// happened, in Portuguese:
//   "Arquivo não encontrado: <caminho>"
//   "<abertura>: <caminho> (<motivo>)"   abertura "Não foi possível abrir o arquivo" unless given
// the reason being the path's length, a folder, not a regular file, the bound, or the
// open's own (motivoArquivo).
bool abreArquivoRecebido(QFile &arquivo, qint64 limite, QString *mensagem, const QString &abertura = {});
// Its bytes, whole, after that open; nullopt with the message.
std::optional<QByteArray> leArquivoRecebido(const QString &caminho, qint64 limite, QString *mensagem,
                                            const QString &abertura = {});

} // namespace textfile

enum class TextEncoding { Windows1252, Utf8 };
enum class LineEnding { CrLf, Lf };

// Reads a text file line by line. Line ends CR LF, LF or a lone CR are all taken. A file
// larger than the reader's bound, or not a regular file, is not opened (errorString says
// why).
class TextFileReader {
public:
    explicit TextFileReader(TextEncoding encoding = TextEncoding::Windows1252,
                            qint64 limite = textfile::LimitePadraoLeitura);

    bool open(const QString &path);
    QString errorString() const { return m_error; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    QString readLine();

    // Every line of the file.
    static std::optional<QStringList> readAll(const QString &path,
                                              TextEncoding encoding = TextEncoding::Windows1252,
                                              qint64 limite = textfile::LimitePadraoLeitura);
    // The lines a read-ahead reader interprets: it reads one line, then, while the
    // file has not ended, interprets the line in hand and reads the next. The last
    // line is therefore never interpreted, and a one-line file yields nothing.
    static std::optional<QStringList> readAhead(const QString &path,
                                                TextEncoding encoding = TextEncoding::Windows1252,
                                                qint64 limite = textfile::LimitePadraoLeitura);

private:
    TextEncoding m_encoding;
    qint64 m_limite;
    QByteArray m_data;
    qsizetype m_pos = 0;
    QString m_error;
};

// Every file this system writes holds pay data, personal data or passwords: it is
// readable and writable by its owner alone. The one place where a written file gets its
// mode: opens the file for writing (a QSaveFile: its temporary file, which the rename on
// commit keeps) with the owner-only mode set before a byte is in it; false, the file
// closed, when either fails (errorString says why).
bool abreSomenteDono(QSaveFile &arquivo);
// The same mode for a file another piece made (the database engine, a copy).
bool protegeArquivo(const QString &caminho);

// Writes a text file in full or not at all: lines go to a temporary file that
// replaces the target only on commit(); owner-only (abreSomenteDono).
class TextFileWriter {
public:
    explicit TextFileWriter(TextEncoding encoding = TextEncoding::Windows1252,
                            LineEnding ending = LineEnding::CrLf);
    ~TextFileWriter();

    bool open(const QString &path);
    // Kept for its callers: every file is written owner-only.
    void setOwnerOnly(bool) {}
    void writeLine(const QString &line);
    void write(const QString &text);  // no line end added
    // False when a character had no byte in the file's encoding (written as "?").
    bool lossless() const { return m_lossless; }
    bool commit();
    void cancel();
    QString errorString() const;

private:
    TextEncoding m_encoding;
    LineEnding m_ending;
    std::unique_ptr<QSaveFile> m_file;
    bool m_lossless = true;
    QString m_error;
};

// Fixed-column fields of a line: 1-based first column and width. A line that ends
// earlier gives what it has (possibly an empty string).
QString fixedField(const QString &line, int firstColumn, int width);
// Same, by first and last column (both 1-based, inclusive).
QString columns(const QString &line, int firstColumn, int lastColumn);

} // namespace zuzaz
