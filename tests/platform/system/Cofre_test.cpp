// Sealed secrets: readable back only with the installation's key, the key file made
// once and owner-only, an old plain value still read.
#include "platform/system/Cofre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Each test gets a new fixture object and with it an empty root folder, so no key exists until the
// test seals something. The variable belongs to the whole process, hence the clean-up after each
// test.
class Cofre : public ::testing::Test {
protected:
    QTemporaryDir raiz;
    void SetUp() override { qputenv("VELMO_HOME", raiz.path().toUtf8()); }
    void TearDown() override { qunsetenv("VELMO_HOME"); }
};

TEST_F(Cofre, SealsWithAnOwnerOnlyKeyMadeOnceAndOpensBack)
{
    // Asking for the path must not create the file; the key appears with the first sealing.
    EXPECT_FALSE(QFileInfo::exists(cofre::arquivoChave()));
    const auto a = cofre::sela(QStringLiteral("s3nh@ çã"));
    ASSERT_TRUE(a.has_value());
    EXPECT_TRUE(cofre::selado(*a));
    EXPECT_FALSE(a->contains(QStringLiteral("s3nh")));
    const QFileInfo chave(cofre::arquivoChave());
    ASSERT_TRUE(chave.exists());
    EXPECT_EQ(chave.size(), 32);
    // Masks out the group and other read and write bits and expects none of them to be set; what
    // the owner may do is not compared.
    EXPECT_EQ(chave.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                     | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile f(chave.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Kept for comparison after the second sealing. The file is closed and opened again so that
    // the second read starts at the beginning and sees what is on disk by then.
    const QByteArray bytes = f.readAll();
    f.close();
    // The same text sealed twice gives two texts (a fresh nonce), both opened with the same key.
    const auto b = cofre::sela(QStringLiteral("s3nh@ çã"));
    ASSERT_TRUE(b.has_value());
    EXPECT_NE(*a, *b);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes) << "the key is made once";
    // An optional without a value is unequal to any text, so these lines also fail when opening
    // fails.
    EXPECT_EQ(cofre::abre(*a), QStringLiteral("s3nh@ çã"));
    EXPECT_EQ(cofre::abre(*b), QStringLiteral("s3nh@ çã"));
    // Sealing a sealed text and an empty one changes nothing.
    EXPECT_EQ(cofre::sela(*a), *a);
    EXPECT_EQ(cofre::sela(QString()), QString());
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("chave-instalacao.key")})
        << "no temporary copy of the key is left";
}

TEST_F(Cofre, WhatCannotBeOpenedIsToldInPortuguese)
{
    const auto selada = cofre::sela(QStringLiteral("segredo"));
    ASSERT_TRUE(selada.has_value());
    QString corrompida = *selada;
    // An 'A' becomes 'B' and anything else becomes 'A', so the text is certain to change while its
    // length stays the same.
    corrompida[corrompida.size() - 3] = corrompida[corrompida.size() - 3] == QLatin1Char('A') ? QLatin1Char('B')
                                                                                               : QLatin1Char('A');
    // Starts as a root without a key, so the third case below must report a key that cannot be
    // read, and opening must not make one.
    QTemporaryDir outra;
    const struct {
        const char *caso;
        QString gravado;
        QString home;
        bool apagaChave;
        QString inicioErro;
    } casos[] = {
        {"tampered", corrompida, raiz.path(), false, QStringLiteral("A senha gravada não pode ser lida")},
        {"cut short", QStringLiteral("cofre1:AAAA"), raiz.path(), false, QStringLiteral("A senha gravada está danificada")},
        {"another installation", *selada, outra.path(), false,
         QStringLiteral("Não foi possível ler a chave da instalação")},
        {"key lost", *selada, raiz.path(), true, QStringLiteral("Não foi possível ler a chave da instalação")},
    };
    // The case that removes the key has to stay last, because the tampered text must still meet
    // the key it was sealed with.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The root changes between calls, which works only while the key path is looked up afresh
        // each time.
        qputenv("VELMO_HOME", c.home.toUtf8());
        if (c.apagaChave)
            QFile::remove(cofre::arquivoChave());
        QString erro;
        EXPECT_FALSE(cofre::abre(c.gravado, &erro).has_value());
        EXPECT_TRUE(erro.startsWith(c.inicioErro)) << erro.toStdString();
    }
    // A key of another installation opens nothing sealed here.
    qputenv("VELMO_HOME", outra.path().toUtf8());
    // Sealing here creates a key in the other root. The next attempt therefore fails because the
    // key is the wrong one, no longer because it is missing, and the message has to say so.
    ASSERT_TRUE(cofre::sela(QStringLiteral("x")).has_value());
    QString erro;
    EXPECT_FALSE(cofre::abre(*selada, &erro).has_value());
    EXPECT_TRUE(erro.contains(QStringLiteral("chave desta instalação"))) << erro.toStdString();
    // A password stored before sealing existed is read as it is.
    EXPECT_EQ(cofre::abre(QStringLiteral("senha antiga")), QStringLiteral("senha antiga"));
}

} // namespace
