// Audit log: the writer, the snapshot text, the hooks of the shared datasets and the
// audit database of each calendar year.
#include "ModuloDadosFixture.h"

#include "data/Auditoria.h"
#include "data/Dados1.h"
#include "data/RotinasSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

struct Registro {
    int codigo = 0;
    QString tabela;
    int operacao = -1;
    int matfun = -1;
    int codusu = 0;
    QString nomeusu;
    QDate data;
    QTime hora;
    QString ip, mac;
    QStringList snapshots;  // every ESP_LOG row of this record
};

QList<Registro> registros(db::Connection &log)
{
    QList<Registro> lista;
    const auto r = log.execute(QStringLiteral(
        "SELECT CODIGO, NOMETABELA, TIPOMOV, MATFUN, CODUSU, NOMEUSU, DATAMOV, HORAMOV, IPMOV, MACEQUIP "
        "FROM TAB_LOG ORDER BY CODIGO"));
    for (const db::Row &row : r.rows) {
        Registro reg;
        reg.codigo = row[0].toInt();
        reg.tabela = row[1].toString();
        reg.operacao = row[2].toInt();
        reg.matfun = row[3].toInt();
        reg.codusu = row[4].toInt();
        reg.nomeusu = row[5].toString();
        reg.data = row[6].toDate();
        reg.hora = row[7].toTime();
        reg.ip = row[8].toString();
        reg.mac = row[9].toString();
        const auto esp =
            log.execute(QStringLiteral("SELECT CONTEUDO FROM ESP_LOG WHERE ID_LOG = ? ORDER BY CODIGO"), {reg.codigo});
        for (const db::Row &e : esp.rows)
            reg.snapshots << e[0].toString();
        lista << reg;
    }
    return lista;
}

QList<int> operacoes(const QList<Registro> &lista)
{
    QList<int> ops;
    for (const Registro &r : lista)
        ops << r.operacao;
    return ops;
}

// --- the snapshot text ---------------------------------------------------------------------

TEST(TextoRegistroLog, OneLinePerFieldInTheBrazilianForms)
{
    ClientDataSet cds;
    cds.addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer);
    cds.addFieldDef(QStringLiteral("NOME"), FieldType::String, 30);
    cds.addFieldDef(QStringLiteral("ADMISSAO"), FieldType::Date);
    cds.addFieldDef(QStringLiteral("DESLIG"), FieldType::Date);
    cds.addFieldDef(QStringLiteral("SALARIO"), FieldType::Currency, 4);
    cds.addFieldDef(QStringLiteral("HORA"), FieldType::Time);
    cds.createDataSet();
    cds.append();
    cds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(7);
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("JOÃO D'ÁVILA"));
    cds.fieldByName(QStringLiteral("ADMISSAO")).setAsDate(QDate(2024, 2, 1));
    cds.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(*Currency::parse(QStringLiteral("12345.5")));
    cds.fieldByName(QStringLiteral("HORA")).setAsTime(QTime(8, 5, 0));
    cds.post();
    EXPECT_EQ(textoRegistroLog(cds), QStringLiteral("CODIGO.....: 7\r\n"
                                                    "NOME.....: JOÃO D'ÁVILA\r\n"
                                                    "ADMISSAO.....: 01/02/2024\r\n"
                                                    "DESLIG.....: \r\n"
                                                    "SALARIO.....: 12345,5\r\n"
                                                    "HORA.....: 08:05:00\r\n"));
}

TEST(TextoRegistroLog, ActionNames)
{
    EXPECT_EQ(textoOperacaoLog(0), QStringLiteral("Inclusão "));
    EXPECT_EQ(textoOperacaoLog(1), QStringLiteral("Alteração"));
    EXPECT_EQ(textoOperacaoLog(2), QStringLiteral("Exclusão "));
    EXPECT_EQ(textoOperacaoLog(3), QString());
}

// --- the writer and the employee hooks -------------------------------------------------------

TEST_F(ModuloDados, EmployeeInsertChangeAndDeleteEachLeaveTheirRecordsWithSnapshots)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, TIPO_SALARIO) VALUES (1, 1, 'PRIMEIRO', 5)"));
    ClientDataSet &f = abreFuncionario(1);
    db::Connection &log = dados->TOLV_LOG.connection();

    // insert: the row current when the insert began (0), the new values (1), after saving (0)
    f.append();
    f.fieldByName(QStringLiteral("CODIGO")).setAsInteger(2);
    f.fieldByName(QStringLiteral("EMP")).setAsInteger(1);
    f.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("SEGUNDO"));
    f.fieldByName(QStringLiteral("TIPO_SALARIO")).setAsInteger(5);
    f.post();
    f.applyUpdates(0);
    const QList<Registro> inclusao = registros(log);
    ASSERT_EQ(operacoes(inclusao), (QList<int>{0, 1, 0}));
    EXPECT_EQ(inclusao[0].matfun, 1);
    EXPECT_TRUE(inclusao[0].snapshots.value(0).contains(QStringLiteral("NOME.....: PRIMEIRO\r\n")));
    EXPECT_EQ(inclusao[1].matfun, 2);
    EXPECT_TRUE(inclusao[2].snapshots.value(0).contains(QStringLiteral("NOME.....: SEGUNDO\r\n")));

    // change: the old values (1), the new values (1), after saving (0)
    log.execute(QStringLiteral("DELETE FROM ESP_LOG"));
    log.execute(QStringLiteral("DELETE FROM TAB_LOG"));
    ASSERT_TRUE(f.locate(QStringLiteral("CODIGO"), {2}));
    f.edit();
    f.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("SEGUNDO SILVA"));
    f.post();
    f.applyUpdates(0);
    const QList<Registro> alteracao = registros(log);
    ASSERT_EQ(operacoes(alteracao), (QList<int>{1, 1, 0}));
    EXPECT_TRUE(alteracao[0].snapshots.value(0).contains(QStringLiteral("NOME.....: SEGUNDO\r\n")));
    EXPECT_TRUE(alteracao[1].snapshots.value(0).contains(QStringLiteral("NOME.....: SEGUNDO SILVA\r\n")));

    // delete: one record of the row deleted
    log.execute(QStringLiteral("DELETE FROM ESP_LOG"));
    log.execute(QStringLiteral("DELETE FROM TAB_LOG"));
    f.deleteRecord();
    f.applyUpdates(0);
    const QList<Registro> exclusao = registros(log);
    ASSERT_EQ(operacoes(exclusao), (QList<int>{2}));
    EXPECT_EQ(exclusao[0].matfun, 2);
    EXPECT_TRUE(exclusao[0].snapshots.value(0).startsWith(QStringLiteral("CODIGO.....: 2\r\nEMP.....: 1\r\n")));

    // every record: one snapshot of every field, the session's user, the audit clock, this machine
    for (const QList<Registro> *lista : {&inclusao, &alteracao, &exclusao})
        for (const Registro &r : *lista) {
            ASSERT_EQ(r.snapshots.size(), 1);
            EXPECT_EQ(r.snapshots[0].count(QStringLiteral("\r\n")), f.fieldCount());
            EXPECT_EQ(r.tabela, QStringLiteral("FUNCIONARIOS"));
            EXPECT_EQ(r.codusu, 3);
            EXPECT_EQ(r.nomeusu, QStringLiteral("ANA PAULA"));
            EXPECT_EQ(r.data, QDate(2026, 3, 10));
            EXPECT_EQ(r.hora, QTime(14, 30, 15));
            EXPECT_EQ(r.ip, IPLocal().left(15));
            EXPECT_EQ(r.mac, EnderecoMAC().left(20));
        }
}

TEST_F(ModuloDados, SnapshotIsLinkedByTheKeyTheDatabaseGaveTheRecord)
{
    // another workstation's record with a greater key already in the year's database
    auto outra = log.newConnection();
    outra->execute(QStringLiteral("INSERT INTO TAB_LOG (CODIGO, NOMETABELA, TIPOMOV) VALUES (1000, 'SETORES', 1)"));
    exec(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, STATUS) VALUES (5, 'CARLOS', 0)"));
    ClientDataSet &u = *dados->CDS_Usuarios;
    u.open();
    u.deleteRecord();
    u.applyUpdates(0);

    const auto r = dados->TOLV_LOG.connection().execute(
        QStringLiteral("SELECT T.CODIGO, T.NOMETABELA, T.TIPOMOV, T.MATFUN, E.CONTEUDO FROM TAB_LOG T "
                       "JOIN ESP_LOG E ON E.ID_LOG = T.CODIGO ORDER BY T.CODIGO"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_NE(r.rows[0][0].toInt(), 1000);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("USUARIOS"));
    EXPECT_EQ(r.rows[0][2].toInt(), 2);
    EXPECT_EQ(r.rows[0][3].toInt(), 0);
    EXPECT_TRUE(r.rows[0][4].toString().contains(QStringLiteral("NOME.....: CARLOS\r\n")));
    EXPECT_EQ(textoOperacaoLog(r.rows[0][2].toInt()), QStringLiteral("Exclusão "));
}

TEST_F(ModuloDados, HooksNameTheirTableOperationAndEmployee)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, TIPO_SALARIO) VALUES (7, 1, 'JOAO', 5)"));
    exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE) VALUES (7, 1, '120', 'V', 10)"));
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) VALUES (7, 1, '022026', '120', 0, 10)"));
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('120', 1, 'GRATIFICACAO')"));
    abreFuncionario(7);
    db::Connection &log = dados->TOLV_LOG.connection();
    auto ultimo = [&]() { return registros(log).constLast(); };

    ClientDataSet &fix = *dados->CDS_RdeFix;
    fix.paramByName(QStringLiteral("WMAT")).setAsInteger(7);
    fix.paramByName(QStringLiteral("WCOD")).setAsString(QStringLiteral("120"));
    fix.paramByName(QStringLiteral("WEMPRESA")).setAsInteger(1);
    fix.open();
    fix.edit();
    fix.fieldByName(QStringLiteral("VALRDE")).setAsInteger(12);
    fix.post();
    fix.applyUpdates(0);
    ASSERT_GE(registros(log).size(), 2);
    EXPECT_EQ(registros(log).at(registros(log).size() - 2).operacao, 1);  // the values before
    EXPECT_EQ(ultimo().tabela, QStringLiteral("RDEFIXAS"));
    EXPECT_EQ(ultimo().operacao, 0);
    EXPECT_EQ(ultimo().matfun, 7);

    ClientDataSet &ger = *dados->CDS_RdeGeral;
    ger.paramByName(QStringLiteral("WMAT")).setAsInteger(7);
    ger.paramByName(QStringLiteral("WMES")).setAsString(QStringLiteral("022026"));
    ger.open();
    ger.deleteRecord();
    ger.applyUpdates(0);
    EXPECT_EQ(ultimo().tabela, QStringLiteral("RDEGERAL"));
    EXPECT_EQ(ultimo().operacao, 2);
    EXPECT_EQ(ultimo().matfun, 0);  // the history delete names no employee

    ClientDataSet &rde = *dados->CDS_TabRde;
    rde.open();
    rde.edit();
    rde.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("GRATIFICACAO ESPECIAL"));
    rde.post();
    rde.applyUpdates(0);
    EXPECT_EQ(ultimo().tabela, QStringLiteral("TABREMDESC"));
    EXPECT_EQ(ultimo().operacao, 1);

    ClientDataSet &dep = *dados->CDS_Depend;
    dep.paramByName(QStringLiteral("WMAT")).setAsInteger(7);
    dep.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    dep.open();
    const int antes = registros(log).size();
    dep.append();
    dep.cancel();
    ClientDataSet &oco = *dados->CDS_Ocorrencias;  // only its inserts are audited
    oco.paramByName(QStringLiteral("Wfun")).setAsInteger(7);
    oco.open();
    oco.append();
    oco.cancel();
    EXPECT_EQ(registros(log).size(), antes);  // an insert given up records nothing
}

// The record of a change is written in the same commit as the change (one
// transaction over the client's database and the audit database): a save that is
// refused or rolled back leaves no record, and a record that cannot be written
// leaves the row as it was, the typed values kept for a retry.
TEST_F(ModuloDados, AChangeAndItsRecordCommitTogetherOrNotAtAll)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, TIPO_SALARIO) VALUES (7, 1, 'JOAO', 5)"));
    ClientDataSet &f = abreFuncionario(7);
    db::Connection &log = dados->TOLV_LOG.connection();
    const auto nomeGravado = [&] { return valor(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = 7")).toString(); };

    // the change is refused by the database: no record
    f.edit();
    f.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("JOAO SILVA"));
    f.post();
    auto outra = principal.newConnection();
    outra->execute(QStringLiteral("UPDATE FUNCIONARIOS SET NOME = 'JOAO PEREIRA' WHERE CODIGO = 7"));
    EXPECT_EQ(f.applyUpdates(0), 1);  // refused, reported to the clerk
    EXPECT_TRUE(registros(log).isEmpty());
    EXPECT_EQ(nomeGravado(), QStringLiteral("JOAO PEREIRA"));

    // the record cannot be written (its table refuses the row): the change is not
    // written either, and stays pending with what was typed
    log.execute(QStringLiteral("ALTER TABLE ESP_LOG ADD CONSTRAINT CK_TESTE_RECUSA CHECK (ID_LOG < 0)"));
    dados->TOLV_LOG.disconnect();
    dados->TOLV_LOG.connect();
    EXPECT_THROW(f.applyUpdates(0), db::DbError);
    EXPECT_EQ(nomeGravado(), QStringLiteral("JOAO PEREIRA"));
    EXPECT_EQ(f.changeCount(), 1);
    EXPECT_EQ(f.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("JOAO SILVA"));
    EXPECT_FALSE(dados->TOLV.connection().inTransaction());
    EXPECT_FALSE(log.inTransaction());

    // the audit database takes records again: the retry writes both
    log.execute(QStringLiteral("ALTER TABLE ESP_LOG DROP CONSTRAINT CK_TESTE_RECUSA"));
    dados->TOLV_LOG.disconnect();
    dados->TOLV_LOG.connect();
    f.applyUpdates(0);
    EXPECT_EQ(nomeGravado(), QStringLiteral("JOAO SILVA"));
    const QList<Registro> lista = registros(log);
    // the values before, the row saved and the record after saving, once each
    ASSERT_EQ(operacoes(lista), (QList<int>{1, 1, 0}));
    EXPECT_TRUE(lista[0].snapshots.value(0).contains(QStringLiteral("NOME.....: JOAO\r\n")));
    EXPECT_TRUE(lista[1].snapshots.value(0).contains(QStringLiteral("NOME.....: JOAO SILVA\r\n")));
}

// An employee delete, his month row and the record of the delete: one transaction.
TEST_F(ModuloDados, ACallersTransactionOverBothDatabasesCarriesTheRecords)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, TIPO_SALARIO) VALUES (7, 1, 'JOAO', 5)"));
    ClientDataSet &f = abreFuncionario(7);
    db::Connection &log = dados->TOLV_LOG.connection();
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        iniciaTransacaoAuditada(*dados);
        f.deleteRecord();
        f.applyUpdates(0);
        if (confirma)
            dados->TOLV.connection().commit();
        else
            dados->TOLV.connection().rollback();
        EXPECT_EQ(registros(log).size(), confirma ? 1 : 0);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS WHERE CODIGO = 7")).toInt(), confirma ? 0 : 1);
        if (!confirma)
            abreFuncionario(7);
    }

    // a caller's transaction on the client's database alone: the records follow its commit
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, TIPO_SALARIO) VALUES (8, 1, 'MARIA', 5)"));
    ClientDataSet &g = abreFuncionario(8);
    dados->TOLV.connection().startTransaction();
    g.deleteRecord();
    g.applyUpdates(0);
    EXPECT_EQ(registros(log).size(), 1);
    dados->TOLV.connection().commit();
    EXPECT_EQ(registros(log).size(), 2);
}

// The company and the statutory parameter table are registry tables too: a change
// leaves the old values and the saved row, a delete the row deleted.
TEST_F(ModuloDados, CompanyAndStatutoryParameterChangesAreAudited)
{
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, RSOCIAL, MESPROC) VALUES (1, 'PREFEITURA', '122026')"));
    exec(QStringLiteral("INSERT INTO TABPARAMETROS (NUMERO, SALMIN, FAIXA4IRRFI, FAIXA4IRRFF, DEDUC4IRRF, "
                        "FAIXA5IRRF, DEDUC5IRRF, AUX_CRECHE, VLALIMENT, PERCENALIMENT) "
                        "VALUES (4, 1518, 0, 0, 0, 0, 0, 0, 0, 0)"));
    db::Connection &log = dados->TOLV_LOG.connection();
    const struct {
        ClientDataSet *cds;
        const char *tabela, *campo;
        QVariant valor;
    } casos[] = {
        {dados->CDS_Empresa, "EMPRESA", "RSOCIAL", QStringLiteral("PREFEITURA MUNICIPAL")},
        {dados->CDS_Parametros, "TABPARAMETROS", "SALMIN", 1600},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const int antes = int(registros(log).size());
        c.cds->close();
        c.cds->open();
        c.cds->edit();
        c.cds->fieldByName(QString::fromLatin1(c.campo)).setValue(c.valor);
        c.cds->post();
        c.cds->applyUpdates(0);
        const QList<Registro> lista = registros(log).mid(antes);
        ASSERT_EQ(operacoes(lista), (QList<int>{1, 1}));
        for (const Registro &r : lista)
            EXPECT_EQ(r.tabela, QString::fromLatin1(c.tabela));
        EXPECT_TRUE(lista[1].snapshots.value(0).contains(QStringLiteral("%1.....: %2").arg(QString::fromLatin1(c.campo), c.valor.toString())))
            << lista[1].snapshots.value(0).toStdString();
        c.cds->deleteRecord();
        c.cds->applyUpdates(0);
        EXPECT_EQ(registros(log).constLast().operacao, 2);
    }
}

TEST_F(ModuloDados, AnUnreachableAuditDatabaseStopsTheAction)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, TIPO_SALARIO) VALUES (7, 1, 'JOAO', 5)"));
    ClientDataSet &f = abreFuncionario(7);
    dados->TOLV_LOG.disconnect();
    // a "folder" that is a file: the year's database can neither be opened nor created
    dados->TOLV_LOG.setDatabase(principal.path() + QStringLiteral("/TOLV_LOG2026.fdb"));
    f.edit();
    f.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("JOAO SILVA"));
    f.post();
    EXPECT_ANY_THROW(f.applyUpdates(0));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = 7")).toString(), QStringLiteral("JOAO"));
    EXPECT_EQ(f.changeCount(), 1);
    EXPECT_FALSE(dados->TOLV.connection().inTransaction());
}

// --- one database per calendar year -----------------------------------------------------------

TEST_F(ModuloDados, ChangesOnEitherSideOfNewYearLandInTwoYearlyDatabases)
{
    const QString pasta = QFileInfo(principal.path()).absolutePath();
    dados->TOLV_LOG.disconnect();
    dados->TOLV_LOG.setDatabase(pasta + QStringLiteral("/TOLV_LOG2025.fdb"));
    exec(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, STATUS) VALUES (5, 'CARLOS', 0)"));
    ClientDataSet &u = *dados->CDS_Usuarios;
    u.open();

    defineRelogioAuditoria([] { return QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)); });
    u.deleteRecord();
    u.applyUpdates(0);
    defineRelogioAuditoria([] { return QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1)); });
    exec(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, STATUS) VALUES (6, 'DORA', 0)"));
    u.close();
    u.open();
    u.deleteRecord();
    u.applyUpdates(0);

    EXPECT_EQ(dados->TOLV_LOG.database(), pasta + QStringLiteral("/TOLV_LOG2026.fdb"));
    dados->TOLV_LOG.disconnect();
    for (const auto &[ano, data] : {std::pair{2025, QDate(2025, 12, 31)}, std::pair{2026, QDate(2026, 1, 1)}}) {
        const QString arquivo = pasta + QStringLiteral("/TOLV_LOG%1.fdb").arg(ano);
        ASSERT_TRUE(QFileInfo::exists(arquivo)) << ano;
        db::Connection c;
        db::ConnectionParams p;
        p.database = arquivo;
        c.open(p);
        const QList<Registro> lista = registros(c);
        ASSERT_EQ(lista.size(), 1) << ano;
        EXPECT_EQ(lista[0].data, data);
        EXPECT_EQ(lista[0].snapshots.size(), 1);
    }
}

TEST(CaminhoLogDoAno, TheYearOfTheFileNameFollowsTheDate)
{
    const struct {
        const char *atual;
        const char *principal;
        const char *esperado;
    } casos[] = {
        {"srv:C:\\Velmo\\PREF\\TOLV_LOG2026.fdb", "", "srv:C:\\Velmo\\PREF\\TOLV_LOG2027.fdb"},
        {"srv:TOLV_LOG2026", "srv:ZUZAZ", "srv:TOLV_LOG2027"},
        {"", "srv:C:\\Velmo\\PREF\\DAVRIN.FDB", "srv:C:\\Velmo\\PREF\\TOLV_LOG2027.fdb"},
        {"", "local:/dados/cli/DAVRIN.FDB", "local:/dados/cli/TOLV_LOG2027.fdb"},
        {"", "srv:ZUZAZ", "srv:TOLV_LOG2027"},
        {"/tmp/x/auditoria.fdb", "/tmp/x/DAVRIN.FDB", "/tmp/x/auditoria.fdb"},  // not a yearly name: kept
        {"/velmo/tolv_log2026.FDB", "", "/velmo/tolv_log2027.FDB"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(caminhoLogDoAno(QString::fromLatin1(c.atual), QString::fromLatin1(c.principal), 2027),
                  QString::fromLatin1(c.esperado))
            << c.atual << " | " << c.principal;
}

} // namespace
