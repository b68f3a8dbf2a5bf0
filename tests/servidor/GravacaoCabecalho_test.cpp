// A month header saved by a dataset on the server: its UPDATE ... RETURNING brings the row
// back in one round trip, and a header another workstation changed or deleted after it was
// read is still refused, with the values typed kept.
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Viagens.h"
#include "support/ServidorTeste.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class CabecalhoNoServidor : public ::testing::Test {
protected:
    std::unique_ptr<BancoNoServidor> banco;
    db::Connection aqui;
    db::Connection outra;

    void SetUp() override
    {
        ZUZAZ_EXIGE_SERVIDOR();
        banco = std::make_unique<BancoNoServidor>();
        aqui.open(banco->params());
        outra.open(banco->params());
        aqui.execute(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, SALMES, CODSET) "
                                    "VALUES (7, 1, '122026', 1000, 'A')"));
    }

    std::unique_ptr<ClientDataSet> cabecalho()
    {
        auto ds = std::make_unique<ClientDataSet>(QStringLiteral("CDS_FolMes"));
        ds->setConnection(&aqui);
        ds->setCommandText(
            QStringLiteral("SELECT * FROM FOLMES WHERE MATFUN = :WMAT AND EMPRESA = 1 AND MESANO = '122026'"));
        ds->paramByName(QStringLiteral("WMAT")).setAsInteger(7);
        ds->setUpdateTable(QStringLiteral("FOLMES"));
        ds->setKeyFields(QStringLiteral("MATFUN;EMPRESA;MESANO"));
        ds->setUpdateMode(UpdateMode::WhereChanged);
        ds->open();
        return ds;
    }

    static void poeSalario(ClientDataSet &ds, qint64 reais)
    {
        ds.edit();
        ds.fieldByName(QStringLiteral("SALMES")).setAsCurrency(Currency::fromRaw(reais * 10000));
        ds.post();
    }

    Currency salarioGravado()
    {
        return outra
            .execute(QStringLiteral("SELECT SALMES FROM FOLMES WHERE MATFUN = 7 AND EMPRESA = 1 AND MESANO = '122026'"))
            .rows.at(0)
            .at(0)
            .value<Currency>();
    }
};

TEST_F(CabecalhoNoServidor, ASaveIsStartWriteAndCommitAndBringsTheRowBack)
{
    auto ds = cabecalho();
    QString escrito;
    ds->setStatementLog([&](const QString &sql, const std::vector<QVariant> &) { escrito = sql; });
    poeSalario(*ds, 1500);
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_TRUE(escrito.contains(QLatin1String(" RETURNING "))) << escrito.toStdString();
    // The same statement again, prepared: no question about how many rows it changed.
    poeSalario(*ds, 1600);
    const long antes = db::viagensAoBanco();
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(db::viagensAoBanco() - antes, 3);
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("SALMES")).asCurrency(), Currency::fromRaw(1600 * 10000));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODSET")).asString().trimmed(), QStringLiteral("A"));
    EXPECT_EQ(salarioGravado(), Currency::fromRaw(1600 * 10000));
}

TEST_F(CabecalhoNoServidor, AHeaderChangedOrDeletedByAnotherWorkstationAfterItWasReadIsRefused)
{
    const QString recusa = QStringLiteral(
        "O registro FOLMES (MATFUN = 7, EMPRESA = 1, MESANO = 122026) foi alterado ou excluído por outro usuário "
        "depois de lido. Os valores digitados foram mantidos: confira e salve novamente.");
    // Warm: the statement prepared, its table's columns known.
    auto ds = cabecalho();
    poeSalario(*ds, 1100);
    ASSERT_EQ(ds->applyUpdates(0), 0);

    for (const bool excluido : {false, true}) {
        SCOPED_TRACE(excluido ? "excluído" : "alterado");
        auto lido = cabecalho();
        if (excluido)
            outra.execute(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = 7 AND EMPRESA = 1 AND MESANO = '122026'"));
        else
            outra.execute(QStringLiteral("UPDATE FOLMES SET SALMES = 2000 WHERE MATFUN = 7 AND EMPRESA = 1 "
                                         "AND MESANO = '122026'"));
        poeSalario(*lido, 1200);
        QStringList mensagens;
        lido->setOnReconcileError([&](ClientDataSet &, const db::DbError &e, UpdateKind) {
            mensagens << e.message();
            return ReconcileAction::Skip;
        });
        EXPECT_EQ(lido->applyUpdates(0), 1);
        EXPECT_EQ(mensagens, QStringList{recusa});
        EXPECT_EQ(lido->changeCount(), 1);  // the value typed stays, to be saved again
        EXPECT_EQ(lido->fieldByName(QStringLiteral("SALMES")).asCurrency(), Currency::fromRaw(1200 * 10000));
        const auto linhas = outra.execute(QStringLiteral("SELECT SALMES FROM FOLMES WHERE MATFUN = 7"));
        if (excluido)
            EXPECT_TRUE(linhas.rows.empty());
        else
            EXPECT_EQ(salarioGravado(), Currency::fromRaw(2000 * 10000));
    }
}

} // namespace
