#include "TextoVerificado.h"
#include "TextFile.h"
#include "MotivoArquivo.h"

#include "Cp1252.h"
#include "Cp850.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

namespace zuzaz {

namespace {

int linhaDe(const QByteArray &dados, qsizetype pos)
{
    int linha = 1;
    for (qsizetype i = 0; i < pos; ++i)
        if (dados[i] == '\n' || (dados[i] == '\r' && (i + 1 >= dados.size() || dados[i + 1] != '\n')))
            ++linha;
    return linha;
}

QString decodifica(const QByteArray &bytes, CodigoPagina codigo)
{
    return codigo == CodigoPagina::Dos850 ? cp850::decode(bytes) : cp1252::decode(bytes);
}

bool indefinido1252(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// How unlikely a line's accented characters are in one reading: a sign or box-drawing
// character 3, a letter no Portuguese word has 2, a letter in the wrong case for its
// word or a tilde or cedilla before a letter Portuguese never puts there 1.
int estranheza(const QString &t, const QByteArray &bytes)
{
    static const QString portuguesas = QStringLiteral("áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ");
    static const QString outrasLetras = QStringLiteral("äèëìîïòöùûñÄÈËÌÎÏÒÖÙÛÑ");
    static const QString sinaisComuns = QStringLiteral("ºª°");
    int pontos = 0;
    for (qsizetype i = 0; i < bytes.size() && i < t.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80)
            continue;
        const QChar c = t[i];
        if (sinaisComuns.contains(c))
            continue;
        if (!portuguesas.contains(c)) {
            pontos += outrasLetras.contains(c) ? 2 : 3;
            continue;
        }
        const QChar antes = i > 0 ? t[i - 1] : QChar(u' ');
        const QChar depois = i + 1 < t.size() ? t[i + 1] : QChar(u' ');
        const bool letraAntes = antes.isLetter(), letraDepois = depois.isLetter();
        // Case: a small letter between capitals, a capital between small letters.
        if (letraAntes && letraDepois && antes.isUpper() == depois.isUpper() && c.isUpper() != antes.isUpper())
            ++pontos;
        else if (letraAntes && !letraDepois && c.isUpper() != antes.isUpper() && i > 1
                 && t[i - 2].isLetter() && t[i - 2].isUpper() == antes.isUpper())
            ++pontos;  // the last letter of a word in the other case
        else if (c.isUpper() && letraAntes && letraDepois && depois.isLower())
            ++pontos;  // a capital inside a word of small letters ("MÚdico")
        const QChar d = depois.toLower();
        if ((c.toLower() == QChar(u'ã') || c.toLower() == QChar(u'õ')) && letraDepois
            && !QStringLiteral("oesã").contains(d))
            ++pontos;  // "ão", "ãe", "ãs", "õe": a tilde before any other letter
        else if (c.toLower() == QChar(u'ç') && (!letraAntes || (letraDepois && !QStringLiteral("aouãõ").contains(d))))
            ++pontos;  // a cedilla opens no word and comes only before a, o, u
    }
    return pontos;
}

// The first line with an accented byte, for the message of an uncertain file.
qsizetype primeiraLinhaAcentuada(const QList<QByteArray> &linhas)
{
    for (qsizetype i = 0; i < linhas.size(); ++i)
        for (const char b : linhas[i])
            if (static_cast<unsigned char>(b) >= 0x80)
                return i;
    return -1;
}

QList<QByteArray> quebraLinhas(const QByteArray &dados)
{
    QList<QByteArray> out;
    qsizetype pos = 0;
    while (pos < dados.size()) {
        qsizetype fim = pos;
        while (fim < dados.size() && dados[fim] != '\n' && dados[fim] != '\r')
            ++fim;
        out << dados.mid(pos, fim - pos);
        pos = fim;
        if (pos < dados.size() && dados[pos] == '\r')
            ++pos;
        if (pos < dados.size() && dados[pos] == '\n')
            ++pos;
    }
    return out;
}

struct Lido {
    QByteArray dados;
    QString erro;
};

Lido leBytes(const QString &caminho, qint64 limite = 0)
{
    Lido out;
    std::optional<QByteArray> dados =
        textfile::leArquivoRecebido(caminho, limite > 0 ? limite : textfile::LimitePadraoLeitura, &out.erro);
    if (!dados)
        return out;
    out.dados = std::move(*dados);
    return out;
}

// The checks and the lines of bytes read in a known code page.
TextoVerificado verifica(const QString &caminho, const QByteArray &dados, CodigoPagina codigo,
                         qsizetype limiteLinha = 0)
{
    TextoVerificado out;
    out.codigo = codigo;
    const QString nome = NomeCodigoPagina(codigo);
    qsizetype primeiroAlto = -1;
    // One byte is one character in both code pages: a line's bytes are its characters.
    qsizetype inicioLinha = 0;
    int numeroLinha = 1;
    for (qsizetype i = 0; i < dados.size(); ++i) {
        const auto b = static_cast<unsigned char>(dados[i]);
        if (b == '\n' || b == '\r') {
            if (b == '\n' || i + 1 >= dados.size() || dados[i + 1] != '\n')
                ++numeroLinha;
            inicioLinha = i + 1;
            continue;
        }
        if (limiteLinha > 0 && i - inicioLinha >= limiteLinha) {
            out.erro = QStringLiteral("O arquivo %1 tem uma linha longa demais: a linha %2 passa de %3 caracteres.")
                           .arg(caminho)
                           .arg(numeroLinha)
                           .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(limiteLinha)));
            return out;
        }
        if (b == 0) {
            out.erro = QStringLiteral("O arquivo %1 não é um arquivo de texto: byte 0x00 na linha %2.")
                           .arg(caminho)
                           .arg(numeroLinha);
            return out;
        }
        if (codigo == CodigoPagina::Windows1252 && indefinido1252(b)) {
            out.erro = QStringLiteral("O arquivo %1 não está em %2: byte 0x%3 na linha %4.")
                           .arg(caminho, nome)
                           .arg(int(b), 2, 16, QLatin1Char('0'))
                           .arg(numeroLinha);
            return out;
        }
        if (b >= 0x80 && primeiroAlto < 0)
            primeiroAlto = i;
    }
    if (primeiroAlto >= 0) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texto = utf8.decode(dados);  // the decoder checks while it converts
        Q_UNUSED(texto);
        if (!utf8.hasError()) {
            out.erro = QStringLiteral("O arquivo %1 está em UTF-8, não em %2 (linha %3).")
                           .arg(caminho, nome)
                           .arg(linhaDe(dados, primeiroAlto));
            return out;
        }
    }
    for (const QByteArray &linha : quebraLinhas(dados))
        out.linhas << decodifica(linha, codigo);
    out.ok = true;
    return out;
}

} // namespace

std::optional<CodigoPagina> DetectaCodigoPagina(const QByteArray &dados)
{
    bool alto = false;
    for (const char ch : dados) {
        const auto b = static_cast<unsigned char>(ch);
        if (indefinido1252(b))
            return CodigoPagina::Dos850;
        alto = alto || b >= 0x80;
    }
    if (!alto)
        return CodigoPagina::Windows1252;  // plain ASCII reads the same in both
    long p1252 = 0, p850 = 0;
    for (const QByteArray &linha : quebraLinhas(dados)) {
        p1252 += estranheza(cp1252::decode(linha), linha);
        p850 += estranheza(cp850::decode(linha), linha);
    }
    if (p1252 == p850)
        return std::nullopt;
    return p1252 < p850 ? CodigoPagina::Windows1252 : CodigoPagina::Dos850;
}

TextoVerificado LeTextoDeOutroPrograma(const QString &caminho)
{
    const Lido lido = leBytes(caminho);
    if (!lido.erro.isEmpty()) {
        TextoVerificado out;
        out.erro = lido.erro;
        return out;
    }
    // UTF-8 first: its two bytes per accented letter read as two signs in either code page.
    for (qsizetype i = 0; i < lido.dados.size(); ++i) {
        if (static_cast<unsigned char>(lido.dados[i]) < 0x80)
            continue;
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texto = utf8.decode(lido.dados);
        Q_UNUSED(texto);
        if (!utf8.hasError()) {
            TextoVerificado out;
            out.erro = QStringLiteral("O arquivo %1 está em UTF-8, não em Windows-1252 nem em DOS 850 (linha %2).")
                           .arg(caminho)
                           .arg(linhaDe(lido.dados, i));
            return out;
        }
        break;
    }
    const std::optional<CodigoPagina> codigo = DetectaCodigoPagina(lido.dados);
    if (codigo)
        return verifica(caminho, lido.dados, *codigo);
    TextoVerificado out;
    out.codigoIncerto = true;
    const QList<QByteArray> linhas = quebraLinhas(lido.dados);
    const qsizetype n = primeiraLinhaAcentuada(linhas);
    const QByteArray linha = n >= 0 ? linhas[n] : QByteArray();
    out.erro = QStringLiteral("Não foi possível saber se o arquivo %1 está em Windows-1252 ou em DOS 850: a linha %2 se lê "
                              "\"%3\" em um e \"%4\" no outro. Informe o código de página do arquivo.")
                   .arg(caminho)
                   .arg(n + 1)
                   .arg(cp1252::decode(linha).trimmed(), cp850::decode(linha).trimmed());
    return out;
}

QString NomeCodigoPagina(CodigoPagina codigo)
{
    return codigo == CodigoPagina::Dos850 ? QStringLiteral("DOS 850") : QStringLiteral("Windows-1252");
}

TextoVerificado LeTextoVerificado(const QString &caminho, CodigoPagina codigo, const LimitesTexto &limites)
{
    const Lido lido = leBytes(caminho, limites.tamanho);
    if (!lido.erro.isEmpty()) {
        TextoVerificado out;
        out.codigo = codigo;
        out.erro = lido.erro;
        return out;
    }
    return verifica(caminho, lido.dados, codigo, limites.linha);
}

} // namespace zuzaz
