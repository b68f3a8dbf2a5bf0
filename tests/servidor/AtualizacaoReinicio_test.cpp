// The server restarted in the middle of a schema upgrade, while a second workstation
// logs in: never two upgraders. The upgrading workstation takes its lock again before
// its next statement, and the other waits; or the other took it first, and the first
// stops without another statement and leaves the upgrade to it.
#include "Estacao.h"
#include "platform/db/AtualizaEsquema.h"
#include "platform/db/Schema.h"
#include "support/ServidorTeste.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;
namespace schema = zuzaz::db::schema;

namespace {

class AtualizacaoComReinicio : public ::testing::Test {
protected:
    ServidorProprio servidor;
    QString arquivo;
    db::ConnectionParams params;

    void SetUp() override
    {
        ZUZAZ_EXIGE_SERVIDOR();
        ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
        arquivo = servidor.pastaDados() + QStringLiteral("/REINICIO.FDB");
        ASSERT_TRUE(QFile::copy(TestDatabase::templatePath(QStringLiteral("main")), arquivo));
        params.database = servidor.host() + QLatin1Char(':') + arquivo;
        params.password = servidor.senha();
        db::Connection c;
        c.open(params);
        // As the previous version left it: nothing recorded, every script to apply.
        c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO"));
    }
    void TearDown() override { schema::defineAposComandoAtualizacao(nullptr); }

    // The server restarts under the upgrade, and another workstation logs in at once;
    // it starts its upgrade when the test says "vai".
    void reiniciaEEntraOutra(std::unique_ptr<Estacao> &outra)
    {
        servidor.para();
        ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
        outra = std::make_unique<Estacao>(
            QStringList{QStringLiteral("atualiza"), params.database, servidor.senha(), QStringLiteral("0")});
        ASSERT_EQ(outra->ouve(120000), QStringLiteral("PRONTO"));
    }
    int registrados()
    {
        db::Connection c;
        c.open(params);
        return c.execute(QStringLiteral("SELECT COUNT(*) FROM ATUALIZACAO_BANCO")).rows.at(0).at(0).toInt();
    }
    static int totalDeScripts() { return int(schema::scriptFiles(schema::MainDatabase).size()); }
};

TEST_F(AtualizacaoComReinicio, TheUpgraderTakesItsLockAgainAndTheOtherWaits)
{
    db::Connection c;
    c.open(params);
    std::unique_ptr<Estacao> outra;
    int comandos = 0;
    int depoisDoReinicio = 0;
    QString respostaDaOutra;
    schema::defineAposComandoAtualizacao([&](const QString &, int) {
        ++comandos;
        if (outra) {
            // The statement just run came after the lock was taken again: the other
            // workstation, logging in now, finds it held.
            if (++depoisDoReinicio == 1) {
                outra->manda(QStringLiteral("vai"));
                respostaDaOutra = outra->ouve(120000);
            }
            return;
        }
        if (comandos == 40)
            reiniciaEEntraOutra(outra);
    });
    int aplicados = -1;
    try {
        aplicados = schema::atualiza(c, schema::MainDatabase);
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    schema::defineAposComandoAtualizacao(nullptr);
    ASSERT_TRUE(outra);
    EXPECT_EQ(respostaDaOutra, QStringLiteral("AGUARDANDO"));
    EXPECT_GT(depoisDoReinicio, 1);
    EXPECT_EQ(aplicados, totalDeScripts());
    // The other one, once the upgrade ended, had nothing left to do.
    EXPECT_EQ(outra->ouve(120000), QStringLiteral("APLICADOS 0"));
    EXPECT_EQ(registrados(), totalDeScripts());
}

TEST_F(AtualizacaoComReinicio, WhenTheOtherTookTheLockFirstTheUpgraderStopsAndTheOtherEndsIt)
{
    db::Connection c;
    c.open(params);
    std::unique_ptr<Estacao> outra;
    int comandos = 0;
    int depoisDoReinicio = 0;
    schema::defineAposComandoAtualizacao([&](const QString &, int) {
        if (outra) {
            ++depoisDoReinicio;
            return;
        }
        if (++comandos == 40) {
            // The other workstation starts upgrading before this one's next statement.
            reiniciaEEntraOutra(outra);
            ASSERT_TRUE(outra);
            outra->manda(QStringLiteral("vai"));
            ASSERT_EQ(outra->ouve(120000), QStringLiteral("TRAVADO"));
        }
    });
    QString erro;
    try {
        schema::atualiza(c, schema::MainDatabase);
        ADD_FAILURE() << "both workstations upgraded";
    } catch (const db::DbError &e) {
        erro = e.message();
    }
    schema::defineAposComandoAtualizacao(nullptr);
    ASSERT_TRUE(outra);
    EXPECT_EQ(erro, schema::TextoAtualizacaoRetomadaPorOutra);
    EXPECT_EQ(depoisDoReinicio, 0) << "a statement ran without the lock";
    const QString fim = outra->ouve(300000);
    EXPECT_TRUE(fim.startsWith(QLatin1String("APLICADOS "))) << fim.toStdString();
    EXPECT_GT(fim.section(QLatin1Char(' '), 1).toInt(), 0);
    EXPECT_EQ(registrados(), totalDeScripts());

    // The next login of the first one finds nothing left.
    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), 0);
}

} // namespace
