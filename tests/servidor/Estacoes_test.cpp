// Two workstations, two processes, one client database on the server.
#include "Estacao.h"
#include "payroll/TravaCalculo.h"
#include "data/TraduzErro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "support/ServidorTeste.h"

#include <QDate>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class DuasEstacoes : public ::testing::Test {
protected:
    std::unique_ptr<BancoNoServidor> banco;
    db::Connection aqui;

    void SetUp() override
    {
        ZUZAZ_EXIGE_SERVIDOR();
        banco = std::make_unique<BancoNoServidor>();
        aqui.open(banco->params());
    }

    QStringList args(const QString &comando, const QStringList &resto) const
    {
        return QStringList{comando, banco->caminho(), ServidorTeste::senha()} + resto;
    }

    QVariant escalar(const QString &sql, const std::vector<QVariant> &params = {})
    {
        const auto r = aqui.execute(sql, params);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
};

TEST_F(DuasEstacoes, TheCalculationLockIsHeldByOneAndAGoneHolderIsShownAsGone)
{
    Estacao outra(args(QStringLiteral("trava"), {QStringLiteral("5"), QStringLiteral("10.0.0.7")}));
    const QString resposta = outra.ouve();
    ASSERT_TRUE(resposta.startsWith(QLatin1String("TOMOU"))) << resposta.toStdString();
    const int codigo = resposta.section(QLatin1Char(' '), 1).toInt();

    TravaCalculo trava(aqui);
    EXPECT_FALSE(trava.toma(8, QStringLiteral("10.0.0.9")).has_value());
    auto detida = trava.detentor();
    ASSERT_TRUE(detida.has_value());
    EXPECT_EQ(detida->codigo, codigo);
    EXPECT_EQ(detida->codUsu, 5);
    EXPECT_TRUE(detida->conexaoAtiva);
    EXPECT_EQ(MensagemTravaDetida(*detida), QStringLiteral("Modulo de Cáculos aberto no ip - 10.0.0.7 Pelo Usuário - 5"));
    // A live holder's lock is never released by its attachment.
    EXPECT_FALSE(trava.liberaAbandonada(codigo));

    // The workstation is switched off holding it: the row stays held, and says its
    // attachment is gone.
    outra.derruba();
    QElapsedTimer espera;
    espera.start();
    do {
        detida = trava.detentor();
        if (detida && !detida->conexaoAtiva)
            break;
        QThread::msleep(100);
    } while (espera.elapsed() < 15000);
    ASSERT_TRUE(detida.has_value());
    EXPECT_FALSE(detida->conexaoAtiva);
    EXPECT_EQ(MensagemTravaDetida(*detida),
              QStringLiteral("Modulo de Cáculos aberto no ip - 10.0.0.7 Pelo Usuário - 5\n") + MensagemTravaSemConexao);
    EXPECT_FALSE(trava.toma(8, QStringLiteral("10.0.0.9")).has_value());

    // Its attachment gone from the server, the lock is released, and the next one gets it.
    EXPECT_TRUE(trava.liberaAbandonada(codigo));
    EXPECT_FALSE(trava.liberaAbandonada(codigo));  // released once
    EXPECT_EQ(escalar(QStringLiteral("select STATUS from CALCULOS where CODIGO = ?"), {codigo}).toString(),
              QStringLiteral("L"));
    EXPECT_TRUE(trava.toma(8, QStringLiteral("10.0.0.9")).has_value());
}

TEST_F(DuasEstacoes, ALockReleasedByItsHolderIsFreeForTheOther)
{
    Estacao outra(args(QStringLiteral("trava"), {QStringLiteral("5"), QStringLiteral("10.0.0.7")}));
    ASSERT_TRUE(outra.ouve().startsWith(QLatin1String("TOMOU")));
    TravaCalculo trava(aqui);
    EXPECT_FALSE(trava.toma(8, QStringLiteral("10.0.0.9")).has_value());
    outra.manda(QStringLiteral("libera"));
    EXPECT_EQ(outra.ouve(), QStringLiteral("LIBEROU"));
    EXPECT_TRUE(trava.toma(8, QStringLiteral("10.0.0.9")).has_value());
    // And now the other one is refused.
    Estacao terceira(args(QStringLiteral("trava"), {QStringLiteral("9"), QStringLiteral("10.0.0.11")}));
    EXPECT_EQ(terceira.ouve(), QStringLiteral("RECUSADO"));
}

class DuasEstacoesComFuncionario : public DuasEstacoes {
protected:
    void SetUp() override
    {
        DuasEstacoes::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::schema::apply(aqui, QStringLiteral("demo"));
        codigo = escalar(QStringLiteral("select min(CODIGO) from FUNCIONARIOS")).toInt();
    }
    int codigo = 0;

    std::unique_ptr<ClientDataSet> funcionario()
    {
        auto ds = std::make_unique<ClientDataSet>(QStringLiteral("Funcionario"));
        ds->setConnection(&aqui);
        ds->setCommandText(QStringLiteral("select * from FUNCIONARIOS where CODIGO = :wcod"));
        ds->setUpdateTable(QStringLiteral("FUNCIONARIOS"));
        ds->setKeyFields(QStringLiteral("CODIGO"));
        ds->paramByName(QStringLiteral("wcod")).setAsInteger(codigo);
        ds->open();
        return ds;
    }
};

TEST_F(DuasEstacoesComFuncionario, TwoSavesOfOneEmployeeKeepBothChanges)
{
    // Both read the record; the other saves the name, this one the mother's name from
    // its older reading: each save writes only what it changed.
    auto meu = funcionario();
    Estacao outra(args(QStringLiteral("grava"), {QString::number(codigo), QStringLiteral("NOME"),
                                                  QStringLiteral("NOME DA OUTRA ESTACAO")}));
    ASSERT_EQ(outra.ouve(), QStringLiteral("LIDO"));
    outra.manda(QStringLiteral("grava"));
    ASSERT_EQ(outra.ouve(), QStringLiteral("GRAVOU"));

    meu->edit();
    meu->fieldByName(QStringLiteral("MAE")).setAsString(QStringLiteral("MAE DESTA ESTACAO"));
    meu->post();
    EXPECT_EQ(meu->applyUpdates(0), 0);

    const auto r = aqui.execute(QStringLiteral("select NOME, MAE from FUNCIONARIOS where CODIGO = ?"), {codigo});
    EXPECT_EQ(r.rows[0][0].toString().trimmed(), QStringLiteral("NOME DA OUTRA ESTACAO"));
    EXPECT_EQ(r.rows[0][1].toString().trimmed(), QStringLiteral("MAE DESTA ESTACAO"));
}

TEST_F(DuasEstacoesComFuncionario, ASaveWhileTheOtherIsWritingTheSameRecordIsRefusedAtOnceAndKept)
{
    Estacao outra(args(QStringLiteral("segura"), {QString::number(codigo)}));
    ASSERT_EQ(outra.ouve(), QStringLiteral("SEGURANDO"));

    auto meu = funcionario();
    meu->edit();
    meu->fieldByName(QStringLiteral("MAE")).setAsString(QStringLiteral("MAE DESTA ESTACAO"));
    meu->post();
    QElapsedTimer relogio;
    relogio.start();
    try {
        meu->applyUpdates(0);
        FAIL() << "a save over a record another workstation is writing was accepted";
    } catch (const db::DbError &e) {
        EXPECT_FALSE(e.conexaoPerdida());
        EXPECT_FALSE(TraduzMensagemErro(e).isEmpty());
    }
    // No wait on the other workstation: refused at once, the change still pending.
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(meu->changeCount(), 1);

    outra.manda(QStringLiteral("fim"));
    EXPECT_EQ(outra.ouve(), QStringLiteral("FIM"));
    EXPECT_EQ(meu->applyUpdates(0), 0);
    EXPECT_EQ(escalar(QStringLiteral("select MAE from FUNCIONARIOS where CODIGO = ?"), {codigo}).toString().trimmed(),
              QStringLiteral("MAE DESTA ESTACAO"));
}

TEST_F(DuasEstacoes, EachWorkstationKeepsItsOwnSessionRow)
{
    Estacao outra(args(QStringLiteral("sessao"), {QStringLiteral("1"), QStringLiteral("AA-AA-AA-AA-AA-01")}));
    const QString resposta = outra.ouve();
    ASSERT_TRUE(resposta.startsWith(QLatin1String("ABERTA"))) << resposta.toStdString();
    Estacao terceira(args(QStringLiteral("sessao"), {QStringLiteral("1"), QStringLiteral("AA-AA-AA-AA-AA-02")}));
    ASSERT_TRUE(terceira.ouve().startsWith(QLatin1String("ABERTA")));

    const QString abertas = QStringLiteral("select count(*) from USUARIOS_ACESSOS where CODUSU = 1 and STATUS = 'A'");
    EXPECT_EQ(escalar(abertas).toInt(), 2);

    outra.manda(QStringLiteral("fecha"));
    ASSERT_EQ(outra.ouve(), QStringLiteral("FECHADA"));
    EXPECT_EQ(escalar(abertas).toInt(), 1);
    EXPECT_EQ(escalar(QStringLiteral("select MACACESSO from USUARIOS_ACESSOS where STATUS = 'A'")).toString(),
              QStringLiteral("AA-AA-AA-AA-AA-02"));
    EXPECT_EQ(escalar(QStringLiteral("select STATUS from USUARIOS_ACESSOS where MACACESSO = 'AA-AA-AA-AA-AA-01'"))
                  .toString(),
              QStringLiteral("L"));
}

} // namespace

namespace {

// At login the workstation is told why the server refused it: a wrong password, a path
// the server does not have, a server that does not answer.
TEST(ConexaoRecusada, TheServersRefusalsAreSaidInPortuguese)
{
    ZUZAZ_EXIGE_SERVIDOR();
    BancoNoServidor banco;
    const auto motivo = [](db::ConnectionParams p) {
        db::Connection c;
        try {
            c.open(p);
        } catch (const db::DbError &e) {
            return MotivoFalhaConexao(e.message(), e.gdsCode(), QStringLiteral("X"));
        }
        return QString();
    };
    db::ConnectionParams p = banco.params();
    p.password = QStringLiteral("errada");
    EXPECT_EQ(motivo(p), QStringLiteral("Não foi possível conectar o banco de dados X: usuário ou senha do banco "
                                        "recusados pelo servidor (confira a senha do cliente no ConfVelmo.txt)."));
    p = banco.params();
    p.database = ServidorTeste::host() + QStringLiteral(":") + ServidorTeste::pastaDados() +
                 QStringLiteral("/NAO_EXISTE.FDB");
    EXPECT_EQ(motivo(p), QStringLiteral("Não foi possível conectar o banco de dados X: o arquivo não existe (confira a "
                                        "pasta do cliente no ConfVelmo.txt)."));
    p = banco.params();
    p.database = QStringLiteral("127.0.0.1/1:") + banco.arquivo();  // nothing listens on port 1
    EXPECT_EQ(motivo(p), QStringLiteral("Não foi possível conectar o banco de dados X: o servidor não responde "
                                        "(confira se ele está ligado e se a rede chega até ele)."));
}

} // namespace
