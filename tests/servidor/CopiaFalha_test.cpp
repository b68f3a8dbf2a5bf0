// What the clerk reads when the backup copy or the database file fails on the server:
// Portuguese, saying what happened and what to do, never the engine's English.
#include "data/TraduzErro.h"
#include "events/ViraMes.h"
#include "platform/db/CopiaBanco.h"
#include "support/ServidorTeste.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// Engine texts that must not reach the clerk.
void semIngles(const QString &texto)
{
    for (const char *ingles : {"Error", "error", "exhausted", "Exiting", "connection", "permission", "access to"})
        EXPECT_FALSE(texto.contains(QLatin1String(ingles))) << ingles << " in: " << texto.toStdString();
}

class CopiaQueFalha : public ::testing::Test {
protected:
    ServidorProprio servidor;
    QString montada;

    void SetUp() override
    {
        ZUZAZ_EXIGE_SERVIDOR();
        ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
    }
    void TearDown() override
    {
        db::defineAoAvancarCopia(nullptr);
        if (!montada.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {montada});
    }
    db::ConnectionParams params(const QString &arquivo) const
    {
        db::ConnectionParams p;
        p.database = servidor.host() + QLatin1Char(':') + arquivo;
        p.password = servidor.senha();
        return p;
    }
    QString bancoEm(const QString &pasta)
    {
        QDir().mkpath(pasta);
        const QString arquivo = pasta + QStringLiteral("/DAVRIN.FDB");
        EXPECT_TRUE(QFile::copy(TestDatabase::templatePath(QStringLiteral("main")), arquivo));
        return arquivo;
    }
};

// The server restarted while it wrote the copy: said as a fall of the server during the
// copy, with the file it left there named as incomplete.
TEST_F(CopiaQueFalha, AServerRestartDuringTheCopyIsSaidAndTheHalfFileNamed)
{
    const QString arquivo = bancoEm(servidor.pastaDados());
    db::Connection c;
    c.open(params(arquivo));
    int linhas = 0;
    db::defineAoAvancarCopia([&]() {
        if (++linhas == 30)
            servidor.para();
    });
    try {
        db::copiaAntesDeAtualizar(c, QStringLiteral("1.0.0"), QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        FAIL() << "a copy cut by the server's stop was taken as made";
    } catch (const db::DbError &e) {
        const QString texto = e.message();
        EXPECT_TRUE(texto.contains(QStringLiteral("caiu durante a cópia"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("faça a cópia de novo"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("está incompleto: não o use para restaurar"))) << texto.toStdString();
        semIngles(texto.section(QLatin1Char('\n'), 1, -1));
    }
    db::defineAoAvancarCopia(nullptr);
    ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
}

// The disk of the database (a small file system of its own) cannot hold the copy: the
// month close's message says the disk is full and what to do, in plain Portuguese, not
// in capitals.
TEST_F(CopiaQueFalha, AFullDiskIsSaidAsSuchAtTheMonthClose)
{
    // A database that had a copy made before (so the copy's bookkeeping needs no new page).
    const QString origem = bancoEm(servidor.pastaDados() + QStringLiteral("/antes"));
    const ResultadoBackup antes =
        CopiaAntesDaVirada(params(origem), QStringLiteral("1.0.0"), QDateTime(QDate(2026, 11, 30), QTime(17, 0)));
    ASSERT_TRUE(antes.ok) << antes.mensagem.toStdString();
    const qint64 tamanhoCopia = QFileInfo(antes.arquivo).size();
    QFile::remove(antes.arquivo);
    const qint64 tamanho = QFileInfo(origem).size();
    ASSERT_GT(tamanhoCopia, 200 * 1024);

    // Its disk: a small file system of its own, with room for it and not for its copy.
    const QString pasta = servidor.pastaDados() + QStringLiteral("/cheio");
    QDir().mkpath(pasta);
    const QString opcoes = QStringLiteral("size=%1k").arg(tamanho / 1024 + 128);
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    opcoes, QStringLiteral("tmpfs"), pasta}) != 0)
        GTEST_SKIP() << "sem permissão para montar um sistema de arquivos pequeno";
    montada = pasta;
    const QString arquivo = pasta + QStringLiteral("/DAVRIN.FDB");
    ASSERT_TRUE(QFile::copy(origem, arquivo));

    const ResultadoBackup r = CopiaAntesDaVirada(params(arquivo), QStringLiteral("1.0.0"), QDateTime::currentDateTime());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("A cópia de segurança não foi feita:\n"))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("está cheio"))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Libere espaço nesse disco e faça a cópia de novo")))
        << r.mensagem.toStdString();
    EXPECT_NE(r.mensagem.section(QLatin1Char('\n'), 1), r.mensagem.section(QLatin1Char('\n'), 1).toUpper());
    semIngles(r.mensagem.section(QLatin1Char('\n'), 2, -1));
    // Nothing left under a copy's name.
    EXPECT_TRUE(QDir(pasta).entryList({QStringLiteral("*.fbk")}, QDir::Files).isEmpty());
}

// A database file that may not be written: said as a read-only file at login and at the
// month close's copy, with what to do; not as a user without rights.
TEST_F(CopiaQueFalha, AReadOnlyDatabaseFileIsSaidAsSuch)
{
    const QString arquivo = bancoEm(servidor.pastaDados());
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QString motivo;
    try {
        db::Connection c;
        c.open(params(arquivo));
        FAIL() << "a read-only file was opened";
    } catch (const db::DbError &e) {
        motivo = MotivoFalhaConexao(e.message(), e.gdsCode(), params(arquivo).database);
    }
    EXPECT_TRUE(motivo.contains(QStringLiteral("somente para leitura"))) << motivo.toStdString();
    EXPECT_TRUE(motivo.contains(QStringLiteral("libere a gravação"))) << motivo.toStdString();
    EXPECT_FALSE(motivo.contains(QStringLiteral("não tem permissão"))) << motivo.toStdString();

    const ResultadoBackup r = CopiaAntesDaVirada(params(arquivo), QStringLiteral("1.0.0"), QDateTime::currentDateTime());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("A cópia de segurança não foi feita:\n") + motivo);
}

} // namespace
