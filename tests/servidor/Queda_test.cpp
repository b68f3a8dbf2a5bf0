// A server stopped and started again under an open client.
#include "data/TraduzErro.h"
#include "payroll/TravaCalculo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Database.h"
#include "support/ServidorTeste.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class ServidorQueCai : public ::testing::Test {
protected:
    ServidorProprio servidor;
    db::Database tolv{QStringLiteral("TOLV")};
    int reconexoes = 0;

    void SetUp() override
    {
        ZUZAZ_EXIGE_SERVIDOR();
        ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
        const QString arquivo = servidor.pastaDados() + QStringLiteral("/QUEDA.FDB");
        ASSERT_TRUE(QFile::copy(TestDatabase::templatePath(QStringLiteral("main")), arquivo));
        tolv.setDatabase(servidor.host() + QLatin1Char(':') + arquivo);
        tolv.setPassword(servidor.senha());
        tolv.connect();
        const auto marca = [this](db::Connection &c) {
            ++reconexoes;
            c.execute(QStringLiteral("SELECT rdb$set_context('USER_SESSION','USULOGADO', 'SUPORTE') FROM RDB$DATABASE"));
        };
        marca(tolv.connection());
        reconexoes = 0;
        tolv.connection().setAoReconectar(marca);
        tolv.connection().execute(QStringLiteral(
            "INSERT INTO USUARIOS (CODUSU, NOME, SENHA, NIVEL, STATUS, ZUZAZ) VALUES (1, 'ANTES', '', 9, 0, 'F')"));
    }

    QVariant escalar(const QString &sql)
    {
        const auto r = tolv.connection().execute(sql);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
};

TEST_F(ServidorQueCai, TheClerksSaveIsRefusedInPortugueseKeptAndWrittenWhenTheServerIsBack)
{
    ClientDataSet usuario(QStringLiteral("Usuario"));
    usuario.setConnection(&tolv.connection());
    usuario.setCommandText(QStringLiteral("select * from USUARIOS where CODUSU = 1"));
    usuario.setUpdateTable(QStringLiteral("USUARIOS"));
    usuario.setKeyFields(QStringLiteral("CODUSU"));
    usuario.open();
    usuario.edit();
    usuario.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("DEPOIS"));
    usuario.post();

    servidor.para();
    try {
        usuario.applyUpdates(0);
        FAIL() << "a save with the server stopped was accepted";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.conexaoPerdida()) << e.message().toStdString();
        // The fall is met before the save starts: the server does not answer.
        EXPECT_TRUE(TraduzMensagemErro(e).startsWith(db::MensagemServidorFora)) << TraduzMensagemErro(e).toStdString();
    }
    // The change is still there, on the screen's dataset, waiting.
    EXPECT_EQ(usuario.changeCount(), 1);
    EXPECT_EQ(usuario.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("DEPOIS"));
    EXPECT_TRUE(tolv.connected());

    // Still away: said so again, nothing lost.
    try {
        usuario.applyUpdates(0);
        FAIL() << "a save with the server stopped was accepted";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(TraduzMensagemErro(e).startsWith(db::MensagemServidorFora)) << TraduzMensagemErro(e).toStdString();
    }
    EXPECT_EQ(usuario.changeCount(), 1);

    // Back: the same save goes through on a new attachment, marked like the first.
    ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
    EXPECT_EQ(usuario.applyUpdates(0), 0);
    EXPECT_EQ(reconexoes, 1);
    EXPECT_EQ(escalar(QStringLiteral("select NOME from USUARIOS where CODUSU = 1")).toString().trimmed(),
              QStringLiteral("DEPOIS"));
    EXPECT_EQ(escalar(QStringLiteral("select rdb$get_context('USER_SESSION', 'USULOGADO') from RDB$DATABASE")).toString(),
              QStringLiteral("SUPORTE"));

    // A server restarted while the workstation was idle: the next action just works.
    servidor.para();
    ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
    EXPECT_EQ(escalar(QStringLiteral("select NOME from USUARIOS where CODUSU = 1")).toString().trimmed(),
              QStringLiteral("DEPOIS"));
    EXPECT_EQ(reconexoes, 2);
}

TEST_F(ServidorQueCai, AFallInTheMiddleOfAStatementIsSaidAsALostConnection)
{
    db::Connection &c = tolv.connection();
    c.startTransaction();
    c.execute(QStringLiteral("select count(*) from USUARIOS"));
    servidor.para();
    try {
        c.execute(QStringLiteral("UPDATE USUARIOS SET NOME = 'X' WHERE CODUSU = 1"));
        FAIL() << "a statement ran with the server stopped";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.conexaoPerdida());
        EXPECT_TRUE(TraduzMensagemErro(e).startsWith(db::MensagemConexaoPerdida)) << TraduzMensagemErro(e).toStdString();
    }
    c.rollback();
}

TEST_F(ServidorQueCai, AUnitOfWorkCutByTheFallWritesNothingAndIsNeverFinishedOnTheNewAttachment)
{
    db::Connection &c = tolv.connection();
    {
        db::TransactionScope unidade(c);
        c.execute(QStringLiteral("UPDATE USUARIOS SET NOME = 'METADE' WHERE CODUSU = 1"));
        servidor.para();
        ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
        // The rest of the unit would run on a new attachment, alone: refused.
        try {
            c.execute(QStringLiteral("UPDATE USUARIOS SET NIVEL = 1 WHERE CODUSU = 1"));
            FAIL() << "a statement ran after its transaction was lost";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.conexaoPerdida());
        }
        EXPECT_THROW(c.execute(QStringLiteral("UPDATE USUARIOS SET NIVEL = 2 WHERE CODUSU = 1")), db::DbError);
        EXPECT_THROW(unidade.commit(), db::DbError);
    }
    // Nothing of it is in the database; the connection works again.
    EXPECT_EQ(escalar(QStringLiteral("select NOME from USUARIOS where CODUSU = 1")).toString().trimmed(),
              QStringLiteral("ANTES"));
    EXPECT_EQ(escalar(QStringLiteral("select NIVEL from USUARIOS where CODUSU = 1")).toInt(), 9);
}

// An audited save (the change and its record, one transaction over the client's database
// and the audit database) meets the fall like a plain save: said in Portuguese, and
// saved on new attachments once the server is back, also after a restart while idle.
TEST_F(ServidorQueCai, AnAuditedSaveAfterTheFallIsSaidInPortugueseAndWorksWhenTheServerIsBack)
{
    db::Database log{QStringLiteral("TOLV_LOG")};
    const QString arquivo = servidor.pastaDados() + QStringLiteral("/QUEDA_LOG.FDB");
    ASSERT_TRUE(QFile::copy(TestDatabase::templatePath(QStringLiteral("log")), arquivo));
    log.setDatabase(servidor.host() + QLatin1Char(':') + arquivo);
    log.setPassword(servidor.senha());
    log.connect();
    db::Connection &c = tolv.connection();
    const auto salva = [&](const QString &nome) {
        db::TransactionScope t(c, log.connection());
        c.execute(QStringLiteral("UPDATE USUARIOS SET NOME = ? WHERE CODUSU = 1"), {nome});
        log.connection().execute(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"));
        t.commit();
    };

    // Restarted while the workstation was idle: the next audited save just works.
    servidor.para();
    ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
    ASSERT_NO_THROW(salva(QStringLiteral("DEPOIS DO REINICIO")));
    EXPECT_EQ(escalar(QStringLiteral("select NOME from USUARIOS where CODUSU = 1")).toString().trimmed(),
              QStringLiteral("DEPOIS DO REINICIO"));

    // Stopped: refused in Portuguese, as long as it is away.
    servidor.para();
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            salva(QStringLiteral("COM O SERVIDOR PARADO"));
            FAIL() << "an audited save with the server stopped was accepted";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.conexaoPerdida()) << e.message().toStdString();
            const QString texto = TraduzMensagemErro(e);
            EXPECT_TRUE(texto.startsWith(db::MensagemServidorFora) || texto.startsWith(db::MensagemConexaoPerdida))
                << texto.toStdString();
        }
    }
    // Back: saved.
    ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
    ASSERT_NO_THROW(salva(QStringLiteral("DE VOLTA")));
    EXPECT_EQ(escalar(QStringLiteral("select NOME from USUARIOS where CODUSU = 1")).toString().trimmed(),
              QStringLiteral("DE VOLTA"));
    log.disconnect();
}

// A server restarted while a workstation calculates: its next statement attaches again
// and its lock goes with it, so the next workstation is still refused and is never told
// the holder is gone. The session's own reconnect hook knows nothing of the lock.
TEST_F(ServidorQueCai, TheCalculationLockStaysWithItsRunAcrossARestart)
{
    TravaCalculo minha(tolv.connection());
    const std::optional<int> codigo = minha.toma(1, QStringLiteral("10.0.0.1"));
    ASSERT_TRUE(codigo);
    servidor.para();
    ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
    // The run goes on.
    EXPECT_EQ(escalar(QStringLiteral("select count(*) from CALCULOS where STATUS = 'A'")).toInt(), 1);

    db::Connection outra;
    outra.open(tolv.connection().params());
    TravaCalculo deles(outra);
    const auto detida = deles.detentor();
    ASSERT_TRUE(detida);
    EXPECT_EQ(detida->codigo, *codigo);
    EXPECT_TRUE(detida->conexaoAtiva);
    EXPECT_FALSE(deles.liberaAbandonada(*codigo));
    EXPECT_FALSE(deles.toma(2, QStringLiteral("10.0.0.2")).has_value());
    outra.close();
    EXPECT_GT(reconexoes, 0) << "the session's hook runs as before";
    EXPECT_TRUE(minha.libera(*codigo));
    EXPECT_FALSE(travaDestaEstacao().has_value());
}

// A connection opened directly (a command-line command, a tool, a test), with no reconnect
// hook of its own: the lock it took is the connection's, kept across a restart; once the
// lock is freed, by the run or by another workstation while this one was away, a
// reconnect claims nothing.
TEST_F(ServidorQueCai, AConnectionOpenedWithoutTheChooserKeepsItsLockAcrossARestart)
{
    const auto reinicia = [this] {
        servidor.para();
        ASSERT_TRUE(servidor.inicia()) << servidor.erro().toStdString();
    };
    const auto valor = [](db::Connection &c, const QString &sql, const std::vector<QVariant> &p = {}) {
        const auto r = c.execute(sql, p);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    };
    const QString conexaoDaLinha = QStringLiteral("select CONEXAO from CALCULOS where CODIGO = ?");
    const QString estaConexao = QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE");

    db::Connection direta;
    direta.open(tolv.connection().params());
    TravaCalculo minha(direta);
    const std::optional<int> codigo = minha.toma(1, QStringLiteral("10.0.0.3"));
    ASSERT_TRUE(codigo);
    const qlonglong antes = valor(direta, conexaoDaLinha, {*codigo}).toLongLong();
    ASSERT_GT(antes, 0);

    reinicia();
    const qlonglong depois = valor(direta, estaConexao).toLongLong();
    EXPECT_NE(depois, antes) << "a new attachment";
    EXPECT_EQ(valor(direta, conexaoDaLinha, {*codigo}).toLongLong(), depois);
    {
        db::Connection outra;
        outra.open(tolv.connection().params());
        TravaCalculo deles(outra);
        const auto detida = deles.detentor();
        ASSERT_TRUE(detida);
        EXPECT_EQ(detida->codigo, *codigo);
        EXPECT_TRUE(detida->conexaoAtiva);
        EXPECT_FALSE(deles.liberaAbandonada(*codigo));
        EXPECT_FALSE(deles.toma(2, QStringLiteral("10.0.0.4")).has_value());
    }

    // Restarted again, and freed by another workstation before this one came back (its
    // attachment was gone): its reconnect takes nothing back, and a lock taken since by
    // that workstation keeps recording its own attachment.
    reinicia();
    db::Connection outra;
    outra.open(tolv.connection().params());
    TravaCalculo deles(outra);
    ASSERT_TRUE(deles.liberaAbandonada(*codigo));
    const std::optional<int> delas = deles.toma(2, QStringLiteral("10.0.0.4"));
    ASSERT_TRUE(delas);
    const qlonglong deOutra = valor(outra, estaConexao).toLongLong();
    EXPECT_EQ(valor(direta, QStringLiteral("select STATUS from CALCULOS where CODIGO = ?"), {*codigo})
                  .toString()
                  .trimmed(),
              QStringLiteral("L"));
    EXPECT_EQ(valor(direta, conexaoDaLinha, {*delas}).toLongLong(), deOutra);
    EXPECT_FALSE(minha.libera(*codigo)) << "no longer held";
    EXPECT_TRUE(deles.libera(*delas));
    outra.close();
    direta.close();
}

} // namespace
