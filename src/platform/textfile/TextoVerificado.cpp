#include "TextoVerificado.h"
#include "MotivoArquivo.h"

#include "Cp1252.h"
#include "Cp850.h"

#include <QFile>
#include <QFileInfo>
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

} // namespace

QString NomeCodigoPagina(CodigoPagina codigo)
{
    return codigo == CodigoPagina::Dos850 ? QStringLiteral("DOS 850") : QStringLiteral("Windows-1252");
}

TextoVerificado LeTextoVerificado(const QString &caminho, CodigoPagina codigo)
{
    TextoVerificado out;
    if (!QFileInfo::exists(caminho)) {
        out.erro = QStringLiteral("Arquivo não encontrado: %1").arg(caminho);
        return out;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        out.erro = QStringLiteral("Não foi possível abrir o arquivo: %1 (%2)").arg(caminho, textfile::motivoArquivo(f));
        return out;
    }
    const QByteArray dados = f.readAll();
    const QString nome = NomeCodigoPagina(codigo);
    qsizetype primeiroAlto = -1;
    for (qsizetype i = 0; i < dados.size(); ++i) {
        const auto b = static_cast<unsigned char>(dados[i]);
        const bool indefinido = codigo == CodigoPagina::Windows1252
            && (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D);
        if (b == 0 || indefinido) {
            out.erro = QStringLiteral("O arquivo %1 não está em %2: byte 0x%3 na linha %4.")
                           .arg(caminho, nome)
                           .arg(int(b), 2, 16, QLatin1Char('0'))
                           .arg(linhaDe(dados, i));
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
    qsizetype pos = 0;
    while (pos < dados.size()) {
        qsizetype fim = pos;
        while (fim < dados.size() && dados[fim] != '\n' && dados[fim] != '\r')
            ++fim;
        const QByteArray linha = dados.mid(pos, fim - pos);
        out.linhas << (codigo == CodigoPagina::Dos850 ? cp850::decode(linha) : cp1252::decode(linha));
        pos = fim;
        if (pos < dados.size() && dados[pos] == '\r')
            ++pos;
        if (pos < dados.size() && dados[pos] == '\n')
            ++pos;
    }
    out.ok = true;
    return out;
}

} // namespace zuzaz
