#include "data/Dados.h"
#include "data/Dados1.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// The main data module pointed at a fresh copy of the client database.
class MainDataModule : public ::testing::Test {
protected:
    test::TestDatabase database;
    TDMDados dados;

    void SetUp() override
    {
        dados.TOLV.setDatabase(database.path());
        dados.TOLV.connect();
    }
    void exec(const QString &sql) { dados.TOLV.connection().execute(sql); }
};

TEST_F(MainDataModule, NovoCodFollowsTheGreatestCodeOnlyWhileInserting)
{
    ClientDataSet &cds = *dados.CDS_Sindicatos;
    cds.open();
    cds.append();
    EXPECT_EQ(dados.NovoCod(QStringLiteral("SINDICATOS"), QStringLiteral("CODIGO"), cds.fieldByName(QStringLiteral("CODIGO"))), 1);
    cds.cancel();

    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME) VALUES (41, '11222333000181', 'SIND. DOS SERVIDORES')"));
    cds.close();
    cds.open();
    cds.append();
    EXPECT_EQ(dados.NovoCod(QStringLiteral("SINDICATOS"), QStringLiteral("CODIGO"), cds.fieldByName(QStringLiteral("CODIGO"))), 42);
    cds.cancel();

    cds.first();
    cds.edit();
    EXPECT_EQ(dados.NovoCod(QStringLiteral("SINDICATOS"), QStringLiteral("CODIGO"), cds.fieldByName(QStringLiteral("CODIGO"))), 1);
    cds.cancel();
}

TEST_F(MainDataModule, FolMesListsOnlySectorsAndContractsMarkedForPrinting)
{
    exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, IMPRIM) VALUES ('001001001', 1, 'SAUDE', 0)"));
    exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, IMPRIM) VALUES ('001001002', 1, 'OBRAS', 1)"));
    exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES (1, 1, 'EFETIVO', 0)"));
    exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES (2, 1, 'CONTRATADO', 1)"));
    const struct {
        int matfun;
        const char *setor;
        int contrato;
    } people[] = {{1, "001001001", 1}, {2, "001001002", 1}, {3, "001001001", 2}, {4, "001001001", 1}};
    for (const auto &p : people) {
        dados.TOLV.connection().execute(
            QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, CODCON) VALUES (?, 1, ?, ?, ?)"),
            {p.matfun, QStringLiteral("FUNC %1").arg(p.matfun), QString::fromLatin1(p.setor), p.contrato});
        dados.TOLV.connection().execute(
            QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET, CODCON) VALUES (?, 1, '122026', ?, ?)"),
            {p.matfun, QString::fromLatin1(p.setor), p.contrato});
    }
    // another company's month never shows
    exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET, CODCON) VALUES (4, 2, '122026', '001001001', 1)"));

    ClientDataSet &folMes = *dados.CDS_FolMes;
    folMes.paramByName(QStringLiteral("WMES")).setAsString(QStringLiteral("122026"));
    folMes.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    folMes.open();
    QList<qint64> listed;
    for (folMes.first(); !folMes.eof(); folMes.next())
        listed << folMes.fieldByName(QStringLiteral("MATFUN")).asInteger();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<qint64>{1, 4}));
}

TEST_F(MainDataModule, MovingInFeriasRefreshesItsItems)
{
    const QDate first(2026, 1, 10), second(2026, 7, 1);
    for (const QDate &d : {first, second})
        dados.TOLV.connection().execute(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01) VALUES (7, 1, ?)"), {d});
    dados.TOLV.connection().execute(
        QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) VALUES (7, 1, ?, '120', 100)"), {first});
    dados.TOLV.connection().execute(
        QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) VALUES (7, 1, ?, '121', 33.33)"), {first});
    dados.TOLV.connection().execute(
        QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) VALUES (7, 1, ?, '120', 200)"), {second});

    ClientDataSet &ferias = *dados.CDS_Ferias;
    ClientDataSet &itens = *dados.CDS_RdeFer;
    ferias.paramByName(QStringLiteral("WMAT")).setAsInteger(7);
    ferias.paramByName(QStringLiteral("WEMPRESA")).setAsInteger(1);
    ferias.open();
    itens.open();
    ferias.first();
    EXPECT_EQ(itens.recordCount(), 2);
    EXPECT_EQ(itens.sum(QStringLiteral("VALOR01")), *Currency::parse(QStringLiteral("133.33")));
    ferias.next();
    EXPECT_EQ(itens.recordCount(), 1);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VALOR01")).asCurrency(), Currency::fromInt(200));
}

TEST(DataModules, AuxiliaryModulesRunOnTheMainConnections)
{
    TDMDados dados;
    TDMdados1 dados1(dados);
    TDadosTerc terc(dados);
    EXPECT_EQ(dados1.CDS_ArqLog->connection(), &dados.TOLV_LOG.connection());
    EXPECT_EQ(dados1.CDS_TipoLanc->connection(), &dados.TOLV.connection());
    EXPECT_EQ(terc.CDS_TabCNAE->connection(), &dados.TOLV_OUT.connection());
    EXPECT_NE(dados.findChild<DataSource *>(QStringLiteral("DS_Funcionarios")), nullptr);
}

} // namespace
