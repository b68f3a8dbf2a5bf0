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
//   "O arquivo <path> não está em <code page>: byte 0xNN na linha n."
// Refused: a NUL byte; a byte Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D); and UTF-8 text with accents, whose letters would come out as two wrong
// characters each. Lines end with CR LF, LF or a lone CR (as TextFileReader).
struct TextoVerificado {
    bool ok = false;
    QString erro;
    QStringList linhas;
    CodigoPagina codigo = CodigoPagina::Windows1252;  // the code page read
    bool codigoIncerto = false;  // refused because both code pages read it as well
};
TextoVerificado LeTextoVerificado(const QString &caminho, CodigoPagina codigo);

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
