#include "Cofre.h"
#include "platform/textfile/MotivoArquivo.h"

#include "PathMapper.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sodium.h>
#include <unistd.h>

namespace zuzaz::cofre {

namespace {

const QString Prefixo = QStringLiteral("cofre1:");

bool iniciaSodium()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

void diz(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
}

std::optional<QByteArray> leChave(const QString &arquivo, QString *erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        diz(erro, QStringLiteral("Não foi possível ler a chave da instalação (%1): %2.").arg(arquivo, textfile::motivoArquivo(f)));
        return std::nullopt;
    }
    const QByteArray chave = f.read(crypto_secretbox_KEYBYTES + 1);
    if (chave.size() != int(crypto_secretbox_KEYBYTES)) {
        diz(erro, QStringLiteral("A chave da instalação (%1) está danificada.").arg(arquivo));
        return std::nullopt;
    }
    return chave;
}

// The installation's key, made when missing: written owner-only under another name and
// linked into place only when no other process made it first (the first key made wins;
// what it sealed stays readable).
std::optional<QByteArray> chave(bool cria, QString *erro)
{
    if (!iniciaSodium()) {
        diz(erro, QStringLiteral("A biblioteca de criptografia não pôde ser iniciada."));
        return std::nullopt;
    }
    const QString arquivo = arquivoChave();
    if (QFileInfo::exists(arquivo) || !cria)
        return leChave(arquivo, erro);
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath())) {
        diz(erro, QStringLiteral("Não foi possível criar a pasta da chave da instalação (%1).")
                      .arg(QFileInfo(arquivo).absolutePath()));
        return std::nullopt;
    }
    QTemporaryFile tmp(arquivo + QStringLiteral(".XXXXXX"));
    if (!tmp.open() || !tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        diz(erro, QStringLiteral("Não foi possível gravar a chave da instalação (%1): %2.").arg(arquivo, textfile::motivoArquivo(tmp)));
        return std::nullopt;
    }
    QByteArray nova(int(crypto_secretbox_KEYBYTES), '\0');
    randombytes_buf(nova.data(), size_t(nova.size()));
    if (tmp.write(nova) != nova.size() || !tmp.flush() || ::fsync(tmp.handle()) != 0) {
        diz(erro, QStringLiteral("Não foi possível gravar a chave da instalação (%1): %2.").arg(arquivo, textfile::motivoArquivo(tmp)));
        return std::nullopt;
    }
    sodium_memzero(nova.data(), size_t(nova.size()));
    // link() never replaces: a key another process made meanwhile is kept and read.
    if (::link(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(arquivo).constData()) != 0
        && !QFileInfo::exists(arquivo)) {
        diz(erro, QStringLiteral("Não foi possível gravar a chave da instalação (%1).").arg(arquivo));
        return std::nullopt;
    }
    return leChave(arquivo, erro);
}

} // namespace

QString arquivoChave()
{
    return paths::installRoot() + QStringLiteral("/chave-instalacao.key");
}

bool selado(const QString &gravado)
{
    return gravado.startsWith(Prefixo);
}

std::optional<QString> sela(const QString &texto, QString *erro)
{
    if (texto.isEmpty() || selado(texto))
        return texto;
    const auto k = chave(true, erro);
    if (!k)
        return std::nullopt;
    const QByteArray claro = texto.toUtf8();
    QByteArray caixa(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + claro.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(caixa.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(claro.constData()),
                          size_t(claro.size()), nonce, reinterpret_cast<const unsigned char *>(k->constData()));
    return Prefixo + QString::fromLatin1(caixa.toBase64());
}

std::optional<QString> abre(const QString &gravado, QString *erro)
{
    if (!selado(gravado))
        return gravado;
    const QByteArray caixa = QByteArray::fromBase64(gravado.mid(Prefixo.size()).toLatin1());
    const int minimo = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    if (caixa.size() < minimo) {
        diz(erro, QStringLiteral("A senha gravada está danificada: digite-a de novo."));
        return std::nullopt;
    }
    const auto k = chave(false, erro);
    if (!k)
        return std::nullopt;
    QByteArray claro(caixa.size() - minimo, '\0');
    const auto *nonce = reinterpret_cast<const unsigned char *>(caixa.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   size_t(caixa.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char *>(k->constData()))
        != 0) {
        diz(erro, QStringLiteral("A senha gravada não pode ser lida com a chave desta instalação (%1): digite-a de "
                                 "novo.")
                      .arg(arquivoChave()));
        return std::nullopt;
    }
    return QString::fromUtf8(claro);
}

} // namespace zuzaz::cofre
