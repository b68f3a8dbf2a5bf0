#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zuzaz {

enum class TextEncoding { Windows1252, Utf8 };
enum class LineEnding { CrLf, Lf };

// Reads a text file line by line. Line ends CR LF, LF or a lone CR are all taken.
class TextFileReader {
public:
    explicit TextFileReader(TextEncoding encoding = TextEncoding::Windows1252);

    bool open(const QString &path);
    QString errorString() const { return m_error; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    QString readLine();

    // Every line of the file.
    static std::optional<QStringList> readAll(const QString &path,
                                              TextEncoding encoding = TextEncoding::Windows1252);
    // The lines a read-ahead reader interprets: it reads one line, then, while the
    // file has not ended, interprets the line in hand and reads the next. The last
    // line is therefore never interpreted, and a one-line file yields nothing.
    static std::optional<QStringList> readAhead(const QString &path,
                                                TextEncoding encoding = TextEncoding::Windows1252);

private:
    TextEncoding m_encoding;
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
