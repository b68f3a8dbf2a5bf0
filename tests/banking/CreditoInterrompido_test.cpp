// The credit file and its record stopped at any moment (the process killed): the file on
// disk and what the database says was sent always agree once the writer opens again.
#include "CreditoDemoFixture.h"
#include "data/ArquivosGravacao.h"
#include "support/ProcessoFilho.h"

#include <QDir>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>

using namespace zuzaz;
using test::CreditoDemo;

namespace {

const char *const BancoFilho = "ZUZAZ_TESTE_CREDITO_BANCO";
const char *const PastaFilho = "ZUZAZ_TESTE_CREDITO_PASTA";
const char *const MarcaFilho = "ZUZAZ_TESTE_CREDITO_MARCA";

// The credit of the December batch to Bradesco, killed when it runs the statement that
// holds the mark.
TEST(ChildProcess, WritesTheCreditAndDiesAtAStatement)
{
    const QString banco = qEnvironmentVariable(BancoFilho);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by the interruption tests only";
    db::Connection con;
    db::ConnectionParams params;
    params.database = banco;
    con.open(params);
    PedidoCredito p;
    p.empresa = 1;
    p.mesAno = QStringLiteral("122026");
    p.lote = 12;
    p.banco = QStringLiteral("237");
    for (const auto &l : con.execute(QStringLiteral("SELECT MATFUN FROM FOLGERAL WHERE MESANO = '122026'")).rows)
        p.marcados << l[0].toInt();
    p.sequencia = 1;
    p.dataCredito = QDate(2026, 12, 30);
    p.pasta = qEnvironmentVariable(PastaFilho);
    p.arquivo = NomeArquivoCredito(p.banco, QStringLiteral("BANCO BRADESCO S.A."), p.mesAno, p.lote);
    const QString marca = qEnvironmentVariable(MarcaFilho);
    con.setAoExecutar([marca](const QString &sql) {
        if (sql.contains(marca))
            std::raise(SIGKILL);
    });
    GravaCreditoConta(con, p, [] { return QDateTime(QDate(2026, 12, 28), QTime(9, 15, 0)); });
    ADD_FAILURE() << "the credit ended without meeting " << marca.toStdString();
}

TEST_F(CreditoDemo, AStopAtAnyMomentLeavesTheFileAndItsRecordInAgreement)
{
    const QString nome = QStringLiteral("BAN_122026_012.TXT");
    const QString antes = estado();
    struct Caso {
        const char *marca;   // the statement the workstation dies at
        bool registrado;     // the record had committed
    };
    for (const Caso &c : {Caso{"UPDATE BANCOS SET ARQUIVO", false}, Caso{"DELETE FROM ARQUIVOS_GRAVACAO", true}}) {
        SCOPED_TRACE(c.marca);
        dados->TOLV.disconnect();
        dados->TOLV_LOG.disconnect();
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(BancoFilho), principal.path());
        env.insert(QString::fromLatin1(PastaFilho), pasta.path());
        env.insert(QString::fromLatin1(MarcaFilho), QString::fromLatin1(c.marca));
        auto p = test::iniciaFilho(QStringLiteral("ChildProcess.WritesTheCreditAndDiesAtAStatement"), env);
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitStatus(), QProcess::CrashExit);
        dados->TOLV.connect();

        // Killed: at most the temporary copy is there, never the file under its name
        // without its record.
        EXPECT_FALSE(QFileInfo::exists(pasta.filePath(nome)) && !c.registrado);
        EXPECT_TRUE(QFileInfo::exists(pasta.filePath(nome + QStringLiteral(".gravando"))));

        // The next opening of the writer: the recorded file takes its name, a copy never
        // recorded goes.
        EXPECT_EQ(ConcluiArquivosPendentes(con(), {pasta.path()}, std::chrono::seconds(0)), QStringList());
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), c.registrado ? QStringList{nome} : QStringList());
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ARQUIVOS_GRAVACAO")).toInt(), 0);
        if (c.registrado) {
            EXPECT_NE(estado(), antes);
            EXPECT_EQ(valor(QStringLiteral("SELECT ARQUIVO FROM BANCOS WHERE CODIGO = '237'")).toInt(), 1);
            test::comparaComGolden(test::leArquivo(pasta.filePath(nome)), QStringLiteral(ZUZAZ_GOLDEN_DIR),
                                   QStringLiteral("cnab240_credito_dezembro_demo.rem"));
        } else {
            EXPECT_EQ(estado(), antes);
        }
    }
}

// A recorded file whose rename failed is finished by the next credit, before it writes;
// the new file is written for its owner alone.
TEST_F(CreditoDemo, TheNextCreditFinishesAFileLeftUnderItsTemporaryName)
{
    const QString destino = pasta.filePath(QStringLiteral("ANTERIOR.TXT"));
    QFile f(NomeProvisorio(destino));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteudo\r\n");
    f.close();
    {
        db::TransactionScope tx(con());
        RegistraArquivoGravado(con(), NomeProvisorio(destino), destino, QStringLiteral("teste"));
        tx.commit();
    }
    const ResultadoCredito r = GravaCreditoConta(con(), pedido(), relogio());
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("ANTERIOR.TXT"), QStringLiteral("BAN_122026_012.TXT")}));
    EXPECT_EQ(test::leArquivo(destino), QByteArray("conteudo\r\n"));
    // Pay data: readable by its owner alone.
    EXPECT_EQ(QFile::permissions(pasta.filePath(QStringLiteral("BAN_122026_012.TXT"))) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ARQUIVOS_GRAVACAO")).toInt(), 0);
}

} // namespace
