#pragma once

// A temporary exchange folder and a monitor played by the test: it answers by writing
// its files when the sender's wait has checked a given number of times.
#include "VelmoTemporario.h"
#include "esocial/TrocaMonitor.h"
#include "platform/textfile/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuzaz::test {

inline QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline void grava(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

struct PastaTroca {
    QTemporaryDir dir;
    QString pasta() const { return dir.path(); }
    QString arq(const QString &nome) const { return QDir(dir.path()).filePath(nome); }
    bool tem(const QString &nome) const { return QFile::exists(arq(nome)); }
    QByteArray le(const QString &nome) const { return conteudo(arq(nome)); }
    void escreve(const QString &nome, const QByteArray &bytes) const { grava(arq(nome), bytes); }
};

// The monitor: after `aposVerificacoes` unsuccessful checks of a wait it writes its
// answer files (name, bytes) and, when asked, takes the command (deletes ENT.TXT).
struct MonitorSimulado {
    explicit MonitorSimulado(PastaTroca &t)
        : troca(t)
    {
    }
    PastaTroca &troca;
    QList<QPair<QString, QByteArray>> respostas;
    qint64 aposVerificacoes = 3;
    bool apagaComando = false;
    // The folder it watches when not the temporary folder itself (a folder the send makes).
    QString pastaVigiada;
    QStringList comandosRecebidos;
    int respondeu = 0;

    void instala(monitor::Espera &espera)
    {
        espera.intervaloMs = 0;
        espera.estavelMs = 0;
        espera.aCadaVerificacao = [this](qint64 n) {
            if (n != aposVerificacoes)
                return;
            const QDir pasta(pastaVigiada.isEmpty() ? troca.pasta() : pastaVigiada);
            const QString comando = pasta.filePath(QStringLiteral("ENT.TXT"));
            if (apagaComando && QFile::exists(comando)) {
                comandosRecebidos << QString::fromLatin1(conteudo(comando));
                QFile::remove(comando);
            }
            for (const auto &r : respostas)
                grava(pasta.filePath(r.first), r.second);
            ++respondeu;
        };
    }
};

} // namespace zuzaz::test
