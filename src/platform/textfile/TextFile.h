#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zuzaz {

// Cp850: the DOS code page 850 (files of DOS programs).
enum class TextEncoding { Windows1252, Utf8, Cp850 };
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

    // A file another program wrote, read whole in the code page it is known to use,
    // or refused with the reason (Portuguese), naming the first line at fault:
    //   "Arquivo não encontrado: <path>" / "Não foi possível abrir o arquivo: <path> (<reason>)"
    //   "O arquivo <path> está em UTF-8, não em <code page> (linha n)."
    //   "O arquivo <path> não está em <code page>: byte 0xNN na linha n."
    // A Windows-1252 file is refused for a byte Windows leaves undefined or a NUL;
    // any file for a NUL, and for being UTF-8 text with accents (its letters would
    // come out as two wrong characters each) when another code page was expected.
    struct Checked {
        bool ok = false;
        QString error;
        QStringList lines;
    };
    static Checked readChecked(const QString &path, TextEncoding encoding);
    // "Windows-1252", "UTF-8", "DOS 850".
    static QString encodingName(TextEncoding encoding);

private:
    TextEncoding m_encoding;
    QByteArray m_data;
    qsizetype m_pos = 0;
    QString m_error;
};

// Writes a text file in full or not at all: lines go to a temporary file that
// replaces the target only on commit(). Writes Windows-1252 or UTF-8 (a DOS 850
// writer is not needed: the DOS files are only read).
class TextFileWriter {
public:
    explicit TextFileWriter(TextEncoding encoding = TextEncoding::Windows1252,
                            LineEnding ending = LineEnding::CrLf);
    ~TextFileWriter();

    bool open(const QString &path);
    // Before open: the file is readable and writable by its owner alone (a file that
    // holds passwords).
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }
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
    bool m_ownerOnly = false;
    QString m_error;
};

// Fixed-column fields of a line: 1-based first column and width. A line that ends
// earlier gives what it has (possibly an empty string).
QString fixedField(const QString &line, int firstColumn, int width);
// Same, by first and last column (both 1-based, inclusive).
QString columns(const QString &line, int firstColumn, int lastColumn);

} // namespace zuzaz
