// The change log's lists: kept in a support database on the suite's private server when
// the system parameters name one (created there when missing), in the client's own
// database otherwise; the readers carry their names from the client's users.
#include "tools/AtualizacoesSistema.h"
#include "tools/screens/AtzSistema.h"

#include "support/ScriptedPrompter.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/db/FbConnection.h"
#include "support/ServidorTeste.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

TEST(AtualizacoesSistema, TheListsLiveInTheSupportDatabaseOnTheServerNamedInTheParameters)
{
    ZUZAZ_EXIGE_SERVIDOR();
    test::TestDatabase principal;
    db::Connection &con = principal.connection();
    EXPECT_EQ(BancoSuporteAtualizacoes(con), QString());  // none: the client's own database
    con.execute(S("INSERT INTO USUARIOS (CODUSU, NOME, NIVEL) VALUES (7, 'MARIA', 9)"));

    // A bare database on the server: the lists are created in it.
    const QString arquivo = test::ServidorTeste::pastaDados() + S("/SUPORTE_ATZ_%1.FDB").arg(QCoreApplication::applicationPid());
    db::ConnectionParams p = test::ServidorTeste::params(arquivo);
    db::Connection::createDatabase(p);
    struct Remove {
        db::ConnectionParams p;
        ~Remove() { db::Connection::dropDatabase(p); }
    } remove{p};
    DefineBancoSuporteAtualizacoes(con, p.database);
    DefineBancoSuporteAtualizacoes(con, p.database);  // the row is found, not added again
    EXPECT_EQ(BancoSuporteAtualizacoes(con), p.database);
    EXPECT_EQ(con.execute(S("SELECT COUNT(*) FROM PAR_SISTEMA WHERE PAR_ID = 'BANCO_ATZ'")).rows.at(0)[0].toInt(), 1);

    {
        db::Connection suporte;
        suporte.open(p);
        GaranteListasAtualizacao(suporte);
        GaranteListasAtualizacao(suporte);  // again: nothing to create
        suporte.execute(S("INSERT INTO ATZ_SISTEMAS (CODIGO, NOME, SIGLA, MODULO) VALUES (1, 'FOLHA', 'FL', 'Folha')"));

        // The change list as the screen edits it: append, post, apply, refresh.
        ClientDataSet manut;
        manut.setConnection(&suporte);
        manut.setCommandText(SqlAlteracoes());
        manut.setUpdateTable(S("ATZ_MANUTENCAO"));
        manut.setKeyFields(S("SISTEMA;DATA"));
        manut.paramByName(S("WSIS")).setAsInteger(1);
        manut.paramByName(S("WDAT")).setAsDate(QDate(2026, 1, 1));
        manut.open();
        manut.append();
        manut.fieldByName(S("SISTEMA")).setAsInteger(1);
        manut.fieldByName(S("DATA")).setAsDate(QDate(2026, 5, 4));
        manut.fieldByName(S("VERSAO")).setAsString(S("2.1.0.3"));
        manut.fieldByName(S("ALTERACAO")).setAsString(S("Cálculo do 13º revisto"));
        manut.fieldByName(S("DETALHES")).setAsString(S("Linha 1\nLinha 2"));
        manut.post();
        manut.applyUpdates(0);
        manut.refresh();
        EXPECT_EQ(manut.recordCount(), 1);
        manut.edit();
        manut.fieldByName(S("VERSAO")).setAsString(S("2.1.0.4"));
        manut.post();
        manut.applyUpdates(0);
        EXPECT_EQ(suporte.execute(S("SELECT VERSAO, ALTERACAO FROM ATZ_MANUTENCAO")).rows.at(0)[0].toString(), S("2.1.0.4"));

        suporte.execute(S("INSERT INTO ATZ_LIDO (SISTEMA, USUARIO, DATAATZ, DATALEITURA, HORALEITURA) VALUES (1, 7, '2026-05-04', "
                          "'2026-05-05', '09:30:00')"));
        suporte.execute(S("INSERT INTO ATZ_LIDO (SISTEMA, USUARIO, DATAATZ, DATALEITURA, HORALEITURA) VALUES (1, 8, '2026-05-04', "
                          "'2026-05-06', '10:00:00')"));
        const QList<LeitorAtualizacao> l = LeitoresAtualizacao(suporte, con, 1, QDate(2026, 5, 4));
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0].nome, S("MARIA"));
        EXPECT_EQ(l[0].hora, QTime(9, 30));
        EXPECT_EQ(l[1].nome, QString());  // a user this database does not have

        manut.deleteRecord();
        manut.applyUpdates(0);
        EXPECT_EQ(suporte.execute(S("SELECT COUNT(*) FROM ATZ_MANUTENCAO")).rows.at(0)[0].toInt(), 0);
    }
    // The client's own database has the lists and its received changes too.
    for (const char *t : {"ATZ_SISTEMAS", "ATZ_MANUTENCAO", "ATZ_LIDO", "ATUALIZACAO"})
        EXPECT_EQ(con.execute(S("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {QString::fromUtf8(t)}).rows.at(0)[0].toInt(), 1) << t;
}

TEST(AtualizacoesSistema, TheScreenKeysAChangeOfAModuleInTheClientsOwnDatabase)
{
    test::TestDatabase principal;
    db::Connection &con = principal.connection();
    con.execute(S("INSERT INTO ATZ_SISTEMAS (CODIGO, NOME, SIGLA, MODULO) VALUES (3, 'FOLHA DE PAGAMENTO', 'FP', 'Folha')"));
    con.execute(S("INSERT INTO ATUALIZACAO (DATA, TITULO, VERSAO) VALUES ('2026-05-04', 'Nova tabela do INSS', '2.1.0.3')"));
    test::ScopedPrompter prompts;
    TFR_AtzSistema tela(&con);
    ASSERT_EQ(tela.CBSistema->count(), 2);  // "Todos" and the module
    EXPECT_EQ(tela.CDS_AtzSistema->recordCount(), 1);
    tela.CBSistema->setCurrentIndex(1);
    tela.DtDesde->setDate(QDate(2000, 1, 1));
    tela.BitBtn1Click();
    tela.BTNovClick();
    EXPECT_TRUE(tela.BTSal->isVisibleTo(&tela));
    EXPECT_FALSE(tela.BTNov->isVisibleTo(&tela));
    tela.CDS_manut->fieldByName(S("ALTERACAO")).setAsString(S("Recibo de férias revisto"));
    tela.BTSalClick();
    EXPECT_TRUE(tela.BTNov->isVisibleTo(&tela));
    const db::QueryResult r = con.execute(S("SELECT SISTEMA, DATA, ALTERACAO FROM ATZ_MANUTENCAO"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 3);
    EXPECT_EQ(r.rows[0][1].toDate(), QDate::currentDate());
    EXPECT_EQ(r.rows[0][2].toString(), S("Recibo de férias revisto"));
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("AtzSistema.png")));
    }
}

// The screen on the suite's private server: the client's database names a support database
// there, and the modules, the changes and their readers shown come from it; a change keyed
// on the screen is written there, not in the client's database.
TEST(AtualizacoesSistema, TheScreenShowsTheThreeListsOfTheSupportDatabaseOnTheServer)
{
    ZUZAZ_EXIGE_SERVIDOR();
    test::BancoNoServidor banco;
    db::Connection con;
    con.open(banco.params());
    con.execute(S("INSERT INTO USUARIOS (CODUSU, NOME, NIVEL) VALUES (7, 'MARIA', 9)"));
    const QString arquivo = test::ServidorTeste::pastaDados() + S("/SUPORTE_ATZ_TELA_%1.FDB").arg(QCoreApplication::applicationPid());
    db::ConnectionParams p = test::ServidorTeste::params(arquivo);
    db::Connection::createDatabase(p);
    struct Remove {
        db::ConnectionParams p;
        ~Remove() { db::Connection::dropDatabase(p); }
    } remove{p};
    auto contaSuporte = [&p](const char *sql) {
        db::Connection s;
        s.open(p);
        return s.execute(QString::fromUtf8(sql)).rows.at(0)[0].toInt();
    };
    {
        db::Connection s;
        s.open(p);
        GaranteListasAtualizacao(s);
        s.execute(S("INSERT INTO ATZ_SISTEMAS (CODIGO, NOME, SIGLA, MODULO) VALUES (1, 'FOLHA DE PAGAMENTO', 'FP', 'Folha')"));
        s.execute(S("INSERT INTO ATZ_MANUTENCAO (SISTEMA, DATA, HORA, VERSAO, ALTERACAO) VALUES (1, '2026-05-04', '09:00:00', "
                    "'2.1.0.3', 'Cálculo do 13º revisto')"));
        s.execute(S("INSERT INTO ATZ_LIDO (SISTEMA, USUARIO, DATAATZ, DATALEITURA, HORALEITURA) VALUES (1, 7, '2026-05-04', "
                    "'2026-05-05', '09:30:00')"));
    }
    DefineBancoSuporteAtualizacoes(con, p.database);

    test::ScopedPrompter prompts;
    {
        TFR_AtzSistema tela(&con);
        ASSERT_EQ(tela.CBSistema->count(), 2);
        EXPECT_EQ(tela.CBSistema->itemText(1), S("Folha"));
        tela.DtDesde->setDate(QDate(2000, 1, 1));
        tela.BitBtn1Click();
        ASSERT_EQ(tela.CDS_manut->recordCount(), 1);
        EXPECT_EQ(tela.CDS_manut->fieldByName(S("ALTERACAO")).asString(), S("Cálculo do 13º revisto"));
        ASSERT_EQ(tela.GridLido->rowCount(), 1);
        EXPECT_EQ(tela.GridLido->item(0, 1)->text(), S("MARIA"));  // the name from the client's users
        EXPECT_EQ(tela.GridLido->item(0, 2)->text(), S("05/05/2026"));
        EXPECT_EQ(tela.GridLido->item(0, 3)->text(), S("09:30"));

        tela.CBSistema->setCurrentIndex(1);
        tela.BitBtn1Click();
        tela.BTNovClick();
        tela.CDS_manut->fieldByName(S("ALTERACAO")).setAsString(S("Recibo de férias revisto"));
        tela.BTSalClick();
        EXPECT_EQ(tela.CDS_manut->recordCount(), 2);
    }
    EXPECT_EQ(contaSuporte("SELECT COUNT(*) FROM ATZ_MANUTENCAO"), 2);
    EXPECT_EQ(con.execute(S("SELECT COUNT(*) FROM ATZ_MANUTENCAO")).rows.at(0)[0].toInt(), 0);
}

} // namespace
