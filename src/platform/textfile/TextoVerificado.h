#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zuzaz {

// Code pages of files other programs wrote.
enum class CodigoPagina {
    Windows1252,  // Windows-era reports and lists
    Dos850,       // DOS programs' files
};

// A file another program wrote, read whole in the code page it is known to use, or
// refused with the reason (Portuguese), naming the first line at fault:
//   "Arquivo não encontrado: <path>" / "Não foi possível abrir o arquivo: <path> (<reason>)"
//   "O arquivo <path> está em UTF-8, não em <code page> (linha n)."
//   "O arquivo <path> não é um arquivo de texto: byte 0x00 na linha n."
//   "O arquivo <path> não está em <code page>: byte 0xNN na linha n."
//   "O arquivo <path> tem uma linha longa demais: a linha n passa de N caracteres."
// Refused: a NUL byte (no text holds one: a program, a picture, a database or a
// compressed file does); a byte Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D); UTF-8 text with accents, whose letters would come out as two wrong characters
// each; and, when the reader bounds it, a line longer than it takes. Lines end with
// CR LF, LF or a lone CR (as TextFileReader).
struct TextoVerificado {
    bool ok = false;
    QString erro;
    QStringList linhas;
    CodigoPagina codigo = CodigoPagina::Windows1252;  // the code page read
    bool codigoIncerto = false;  // refused because both code pages read it as well
};
// The bounds a reader sets: the file's size (0: the text-file layer's default bound,
// LimitePadraoLeitura) and the characters of one line (0: none). A file past its size is
// refused before a byte is read.
struct LimitesTexto {
    qint64 tamanho = 0;
    qsizetype linha = 0;
};
TextoVerificado LeTextoVerificado(const QString &caminho, CodigoPagina codigo, const LimitesTexto &limites = {});

// A file another program wrote whose code page nobody knows: Windows-1252 or DOS 850, as
// its bytes tell. The accented letters of Portuguese names come out as letters in the
// right code page and as signs, box-drawing or letters in the wrong case in the other
// ("CONCEIÇÃO" in DOS 850 read as Windows-1252 is "CONCEI€ÇO", "LÚCIA" is "LéCIA"). A
// byte Windows-1252 leaves undefined tells DOS 850. When both readings are as likely
// ("JOÃO" in DOS 850 reads "JOÇO" in Windows-1252) the file is refused with
// codigoIncerto set, naming a line and both readings: the clerk says which it is and the
// file is read again with LeTextoVerificado. Refused as in LeTextoVerificado besides:
//   "O arquivo <path> está em UTF-8, não em Windows-1252 nem em DOS 850 (linha n)."
TextoVerificado LeTextoDeOutroPrograma(const QString &caminho);
// The same choice on bytes already read; nullopt when both are as likely.
std::optional<CodigoPagina> DetectaCodigoPagina(const QByteArray &dados);

// "Windows-1252", "DOS 850".
QString NomeCodigoPagina(CodigoPagina codigo);

} // namespace zuzaz
