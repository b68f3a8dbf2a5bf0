// The audit viewer: the period of one year, the year's database named by the
// client-database list, the records with their snapshots, the filters and the
// field-audit configuration of the support level.
#include "app/Auditoria.h"
#include "app/ConfVelmo.h"
#include "app/DemoClient.h"
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/FormHelpers.h"
#include "reports/DMRelatorios.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class TelaAuditoria : public ::testing::Test {
protected:
    test::TestDatabase principal;
    test::TestDatabase logAtual{QStringLiteral("log")};
    QTemporaryDir velmo;     // the install root: LOGS holds the viewed year's database
    QTemporaryDir trabalho;  // the working folder with the client-database list
    Sessao sessaoSalva = sessao();
    QByteArray velmoAnterior = qgetenv("VELMO_HOME");
    test::ScopedPrompter prompter;
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TDMdados1> dados1;
    std::unique_ptr<TDMRelat> relat;
    std::unique_ptr<TFR_Auditoria> tela;
    int encerrado = 0;

    void SetUp() override
    {
        qputenv("VELMO_HOME", velmo.path().toLocal8Bit());
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.NivelUsuario = 9;
        s.CodUsuario = 3;
        s.NomeUsuario = QStringLiteral("ANA");
        defineRelogioAuditoria([] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0, 0)); });

        dados = std::make_unique<TDMDados>();
        DMDados = dados.get();
        dados->TOLV.setDatabase(principal.path());
        dados->TOLV.connect();
        dados->TOLV_LOG.setDatabase(logAtual.path());
        dados->TOLV_LOG.connect();
        dados1 = std::make_unique<TDMdados1>(*dados);
        DMdados1 = dados1.get();
        relat = std::make_unique<TDMRelat>();
        DMRelat = relat.get();

        for (const auto &[codigo, nome] : {std::pair{1, "FUNCIONARIOS"}, std::pair{2, "USUARIOS"}, std::pair{3, "SETORES"}})
            principal.connection().execute(
                QStringLiteral("INSERT INTO TAB_SISTEMA (CODIGO, NOME, SISTEMA, NOMECOMPLETO) VALUES (?, ?, 0, ?)"),
                {codigo, QString::fromLatin1(nome), QStringLiteral("Tabela %1").arg(QString::fromLatin1(nome))});
        criaAnoVisto();
        escreveLista(true);

        tela = std::make_unique<TFR_Auditoria>();
        tela->setPastaTrabalho(trabalho.path());
        tela->encerraPrograma = [this] { ++encerrado; };
        tela->FormShow();
    }
    void TearDown() override
    {
        tela.reset();
        DMRelat = nullptr;
        relat.reset();
        DMdados1 = nullptr;
        dados1.reset();
        DMDados = nullptr;
        dados.reset();
        defineRelogioAuditoria(nullptr);
        sessao() = sessaoSalva;
        if (velmoAnterior.isEmpty())
            qunsetenv("VELMO_HOME");
        else
            qputenv("VELMO_HOME", velmoAnterior);
    }

    QString arquivoAnoVisto() const { return velmo.path() + QStringLiteral("/LOGS/TOLV_LOG2024.fdb"); }

    // The 2024 database: four records of two employees and two tables, each with its snapshot.
    void criaAnoVisto()
    {
        QDir().mkpath(velmo.path() + QStringLiteral("/LOGS"));
        ASSERT_TRUE(QFile::copy(test::TestDatabase::templatePath(QStringLiteral("log")), arquivoAnoVisto()));
        QFile::setPermissions(arquivoAnoVisto(), QFile::ReadOwner | QFile::WriteOwner);
        db::Connection c;
        db::ConnectionParams p;
        p.database = arquivoAnoVisto();
        c.open(p);
        const struct {
            int codigo;
            const char *tabela;
            QDate data;
            int tipo;
            int matfun;
        } linhas[] = {{1, "FUNCIONARIOS", QDate(2024, 3, 1), 0, 12},
                      {2, "FUNCIONARIOS", QDate(2024, 3, 2), 1, 15},
                      {3, "USUARIOS", QDate(2024, 3, 3), 2, 0},
                      {4, "FUNCIONARIOS", QDate(2024, 7, 1), 1, 12}};
        for (const auto &l : linhas) {
            c.execute(QStringLiteral("INSERT INTO TAB_LOG (CODIGO, NOMETABELA, DATAMOV, HORAMOV, TIPOMOV, NOMEUSU, MATFUN) "
                                     "VALUES (?, ?, ?, '08:00:00', ?, 'ANA', ?)"),
                      {l.codigo, QString::fromLatin1(l.tabela), l.data, l.tipo, l.matfun});
            c.execute(QStringLiteral("INSERT INTO ESP_LOG (ID_LOG, CONTEUDO) VALUES (?, ?)"),
                      {l.codigo, QStringLiteral("CODIGO.....: %1\r\n").arg(l.matfun)});
        }
    }
    void escreveLista(bool comLog)
    {
        QFile f(QDir(trabalho.path()).filePath(ConfVelmo::FileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString cliente = demo::confVelmoLine(QStringLiteral("Prefeitura01"), QStringLiteral("local"),
                                                    QStringLiteral("P"), QStringLiteral("segredo"),
                                                    QStringLiteral("C:\\Velmo\\LOGS"));
        const QString semTolv = QStringLiteral("CADASTRO SIMPLIFICADO");
        f.write((comLog ? cliente : semTolv).toLatin1() + "\r\n");
        f.write("ultima linha\r\n");  // never interpreted
    }
    void periodo(QDate de, QDate ate)
    {
        tela->DTInicial->setDate(de);
        tela->DTFinal->setDate(ate);
    }
    QList<qint64> ids()
    {
        QList<qint64> lista;
        ClientDataSet &c = *tela->CDS_Log;
        for (c.first(); !c.eof(); c.next())
            lista << c.fieldByName(QStringLiteral("CODIGO")).asInteger();
        return lista;
    }
    void escolheTabela(const char *nome)
    {
        ASSERT_TRUE(DMdados1->Tabelas_CDS->locate(QStringLiteral("NOME"), {QString::fromLatin1(nome)}));
        tela->GridTabelasClick();
    }
};

TEST_F(TelaAuditoria, APeriodAcrossTwoYearsIsRefused)
{
    periodo(QDate(2023, 12, 20), QDate(2024, 1, 5));
    tela->BTExecutarClick();
    EXPECT_EQ(prompter->messages(), QStringList{TFR_Auditoria::TextoPeriodo});
    EXPECT_FALSE(tela->CDS_Log->active());
    EXPECT_EQ(dados->TOLV_LOG.database(), logAtual.path());
}

TEST_F(TelaAuditoria, TheListMustNameTheLogDatabase)
{
    escreveLista(false);
    periodo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    tela->BTExecutarClick();
    EXPECT_EQ(prompter->messages(), QStringList{TFR_Auditoria::TextoSemBancoLog});
    EXPECT_EQ(encerrado, 0);

    prompter->clear();
    QFile::remove(QDir(trabalho.path()).filePath(ConfVelmo::FileName));
    tela->BTExecutarClick();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo ConfVelmo.txt não Localizado")});
    EXPECT_EQ(encerrado, 1);
}

TEST_F(TelaAuditoria, RecordsOfThePeriodWithTheirSnapshots)
{
    EXPECT_EQ(tela->DTInicial->date(), QDate(2025, 6, 15));
    periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    tela->BTExecutarClick();
    ASSERT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dados->TOLV_LOG.database(), QStringLiteral("local:C:\\Velmo\\LOGS\\TOLV_LOG2024.fdb"));
    EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3}));

    ClientDataSet &c = *tela->CDS_Log;
    ASSERT_TRUE(c.locate(QStringLiteral("CODIGO"), {2}));
    EXPECT_EQ(tela->MemoConteudo->toPlainText(), QStringLiteral("CODIGO.....: 15\n"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("TIPOMOV")).displayText(), QStringLiteral("Alteração"));
    ASSERT_TRUE(c.locate(QStringLiteral("CODIGO"), {3}));
    EXPECT_EQ(c.fieldByName(QStringLiteral("TIPOMOV")).displayText(), QStringLiteral("Exclusão "));
    EXPECT_EQ(tela->DBGrid1->columnTitle(4), QStringLiteral("Ação"));
    // the registers to choose from by the names the clerk knows
    QStringList registros;
    for (int r = 0; r < tela->GridTabelas->model()->rowCount(); ++r)
        registros << tela->GridTabelas->model()->index(r, 0).data().toString();
    EXPECT_TRUE(registros.contains(QStringLiteral("Tabela SETORES"))) << registros.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(registros.contains(QStringLiteral("SETORES")));

    // With the names support gave: the table's full name and the field's name beside its own.
    db::Connection &principal = dados->TOLV.connection();
    principal.execute(QStringLiteral("DELETE FROM TAB_SISTEMA WHERE NOME IN ('FUNCIONARIOS', 'USUARIOS')"));
    principal.execute(QStringLiteral("INSERT INTO TAB_SISTEMA (CODIGO, NOME, SISTEMA, NOMECOMPLETO) "
                                     "VALUES (901, 'FUNCIONARIOS', 0, ?)"),
                      {QString::fromUtf8("Funcionários")});
    principal.execute(QStringLiteral("INSERT INTO LOG_CAMPOS (CODIGO, TABELA, CAMPO, NOME) VALUES (901, 'FUNCIONARIOS', "
                                     "'CODIGO', ?)"),
                      {QString::fromUtf8("Matrícula")});
    tela->FormShow();
    periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    tela->BTExecutarClick();
    ASSERT_TRUE(c.locate(QStringLiteral("CODIGO"), {2}));
    EXPECT_EQ(c.fieldByName(QStringLiteral("NOMETABELA")).displayText(), QString::fromUtf8("Funcionários"));
    EXPECT_EQ(tela->MemoConteudo->toPlainText(), QString::fromUtf8("Matrícula (CODIGO).....: 15\n"));
    ASSERT_TRUE(c.locate(QStringLiteral("CODIGO"), {3}));
    EXPECT_EQ(c.fieldByName(QStringLiteral("NOMETABELA")).displayText(), QString::fromUtf8("Usuários"))
        << "a register the catalogue does not name shows its screen's name, never the table's";

    // closing points later records back at the current year's database
    tela->BTFecClick();
    EXPECT_EQ(dados->TOLV_LOG.database(), logAtual.path());
    EXPECT_TRUE(dados->TOLV_LOG.connected());
}

TEST_F(TelaAuditoria, FiltersByEmployeeAndTable)
{
    periodo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    tela->BTExecutarClick();
    ASSERT_EQ(ids().size(), 4);

    // the employee look-up chooses employee 12
    principal.connection().execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (12, 1, 'JOSE')"));
    prompter->answerModal([](QObject *) {
        ClientDataSet &f = *DMDados->CDS_Funcionarios;
        f.close();
        f.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
        f.open();
        return int(mrYes);
    });
    tela->BTFuncionarioClick();
    EXPECT_EQ(tela->LBFuncionario->text(), QStringLiteral("00012 - JOSE"));

    tela->BTFiltrarClick();  // employee, every table
    EXPECT_EQ(ids(), (QList<qint64>{1, 4}));

    escolheTabela("USUARIOS");  // choosing a table selects "Selecionar"
    EXPECT_EQ(tela->RGTabela->itemIndex(), 1);
    tela->BTFiltrarClick();  // employee 12 and USUARIOS: nothing
    EXPECT_TRUE(ids().isEmpty());

    tela->LBFuncionario->setText(QStringLiteral("TODOS"));
    tela->BTFiltrarClick();  // every employee, USUARIOS
    EXPECT_EQ(ids(), (QList<qint64>{3}));

    tela->RGTabela->setItemIndex(0);
    tela->BTFiltrarClick();  // every employee, every table: the whole period again
    EXPECT_EQ(ids().size(), 4);

    tela->LBFuncionario->setText(QStringLiteral("00015 - MARIA"));
    tela->BTFiltrarClick();
    EXPECT_EQ(ids(), (QList<qint64>{2}));
    tela->BTDesativaClick();
    EXPECT_EQ(ids().size(), 4);
}

TEST_F(TelaAuditoria, CancelledLookUpKeepsTheLabel)
{
    tela->BTFuncionarioClick();  // the look-up (or its placeholder) closed without a choice
    EXPECT_EQ(tela->LBFuncionario->text(), QStringLiteral("TODOS"));
}

TEST_F(TelaAuditoria, FieldAuditColumnsOfATable)
{
    ASSERT_TRUE(isPageVisible(tela->PageControl1, tela->TabManutencao));
    ClientDataSet &sistema = *DMdados1->CDS_TabSistema;
    ASSERT_TRUE(sistema.locate(QStringLiteral("NOME"), {QStringLiteral("SETORES")}));
    tela->BTGerarClick();
    ClientDataSet &trabalho = *tela->CDS_Trabalho;
    ASSERT_TRUE(trabalho.locate(QStringLiteral("CAMPO"), {QStringLiteral("NOMESETOR")}));
    trabalho.edit();
    trabalho.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Nome do setor"));
    trabalho.post();
    // every other column is marked to be left out
    for (trabalho.first(); !trabalho.eof(); trabalho.next())
        if (trabalho.fieldByName(QStringLiteral("CAMPO")).asString() != QLatin1String("NOMESETOR")) {
            trabalho.edit();
            trabalho.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("*"));
            trabalho.post();
        }
    tela->BTSalvarClick();
    tela->BTSalvarClick();  // saving again does not list the column twice

    const auto r = principal.connection().execute(QStringLiteral("SELECT TABELA, CAMPO, NOME FROM LOG_CAMPOS"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("SETORES"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("NOMESETOR"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("Nome do setor"));
    EXPECT_EQ(tela->Campo_CDS->recordCount(), 1);
}

TEST_F(TelaAuditoria, MaintenanceIsForTheSupportLevelOnly)
{
    sessao().NivelUsuario = 5;
    TFR_Auditoria outra;
    outra.FormShow();
    EXPECT_FALSE(isPageVisible(outra.PageControl1, outra.TabManutencao));
}

// A user below management level who reaches the viewer another way than its button
// cannot list the log.
TEST_F(TelaAuditoria, BelowManagementLevelTheLogIsNotListed)
{
    sessao().NivelUsuario = 1;
    periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    tela->BTExecutarClick();
    EXPECT_EQ(prompter->messages(), QStringList{TextoAuditoriaNegada});
    EXPECT_FALSE(tela->CDS_Log->active());
    EXPECT_EQ(dados->TOLV_LOG.database(), logAtual.path());
}

} // namespace
