// The month close on the demo December carried through: the events of January applied,
// the month's working tables gone and MES_PROC moved on; the refusals that leave every
// table as it was; the backup copy.
#include "data/Dados.h"
#include "data/ModuloDadosFixture.h"
#include "events/ViraMes.h"
#include "events/screens/ViraMesTela.h"
#include "data/Sessao.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/FuncCalc.h"
#include "payroll/TravaCalculo.h"
#include "platform/db/Schema.h"
#include "support/DezembroDemo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

// The fixture prepares the demo December and the events due in January, but does not run the
// month's calculation. Tests that close the month call calculaELibera themselves, which lets each
// one alter sectors first, or add triggers and locks afterwards.
class ViradaDoMes : public ModuloDados {
protected:
    // Held by pointer because its constructor takes *dados, which is usable only once
    // ModuloDados::SetUp has run.
    std::unique_ptr<TFuncCalc_DM> calc;

    void SetUp() override
    {
        // The order matters: the base gives the connection, the schema must exist before the demo
        // data goes in, and the updates below change rows that preparaDezembroDemo has prepared.
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        test::preparaDezembroDemo(*dados);
        // the events of the new month
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET NIVSAL = 2, DATALT = '2027-01-20' WHERE CODIGO = 1"));
        // Level 6 with a January date checks the top of the scale: the close must move DATALT on
        // by five years to 05/01/2032 while NIVSAL stays at 6. Employee 1, at level 2, goes to 3
        // instead.
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET NIVSAL = 6, DATALT = '2027-01-05' WHERE CODIGO = 2"));
        // A date of 1 February is the first day outside the month being opened, so this row must
        // come through the close unchanged. It catches a comparison that reaches one day too far.
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET NIVSAL = 2, DATALT = '2027-02-01' WHERE CODIGO = 4"));
        // INTERV is in years and PERCTEMSERV is added to TEMPOSER: the close should give 10 + 5 =
        // 15 and move VENCATS from 15/01/2027 to 15/01/2032. Employee 4 below has the same figures
        // in February and must keep them.
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET VENCATS = '2027-01-15', INTERV = 5, PERCTEMSERV = 5, TEMPOSER = 10 "
                            "WHERE CODIGO = 3"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET VENCATS = '2027-02-15', INTERV = 5, PERCTEMSERV = 5, TEMPOSER = 10 "
                            "WHERE CODIGO = 4"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODAFT = 150, PAGDEC = 'M' WHERE CODIGO = 12"));
        // This dependant turns 14 on the BAIXA date, inside the month being closed, so the close
        // should set DEPSF to 1. Employee 14's other two dependants are still under the age and
        // must stay at 0.
        exec(QStringLiteral("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, NASCTO, BAIXA, DEPSF) "
                            "VALUES (14, 1, 'CAIO MOURA SANTOS', '2012-12-10', '2026-12-10', 0)"));
    }
    void calculaELibera()
    {
        // A fatal assertion inside a helper only returns from that helper. The macro stops this
        // function too, and the tests wrap their own call to calculaELibera for the same reason.
        ASSERT_NO_FATAL_FAILURE(test::calculaELiberaDezembroDemo(*dados, *calc, prompter));
        // fixed items posted after the month: one with an end, counted from the history
        for (const char *mes : {"102026", "112026"})
            exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, VALOR) "
                                "VALUES (5, ?, 1, '503', 0, 50)"),
                 {QString::fromLatin1(mes)});
        // NUMVEZ starts at 0 although two months of item 503 are in RDEGERAL, so the expected 2
        // can come only from counting those history rows, not from adding one to the stored
        // number.
        exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, OCORRE, NUMVEZ) "
                            "VALUES (5, 1, '503', 'V', 50, 10, 0)"));
        // OCORRE 999 marks an item without end. No history is posted for it here, so finding
        // NUMVEZ still at 3 shows that the stored number was left alone and not recounted.
        exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, OCORRE, NUMVEZ) "
                            "VALUES (7, 1, '503', 'V', 50, 999, 3)"));
    }
    // Turns a query result into one comparable text: columns joined by commas, rows by bars, and
    // an empty string when no row comes back. Expected values in the tests must follow this
    // format.
    QString linha(const QString &sql, const std::vector<QVariant> &p = {})
    {
        const auto r = exec(sql, p);
        QStringList partes;
        for (const auto &row : r.rows) {
            // Dates and Currency need their own branches to give a stable text. Currency is
            // written with two decimals and then loses its trailing zeros, so 0,00 becomes 0,
            // 50,00 becomes 50 and 10,50 becomes 10,5. The other values are trimmed because
            // fixed-length columns come padded with spaces.
            QStringList c;
            for (const QVariant &v : row)
                if (v.userType() == QMetaType::QDate)
                    c << v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
                else if (v.userType() == qMetaTypeId<Currency>())
                    c << v.value<Currency>().toBrazilianPlain(2).remove(QRegularExpression(QStringLiteral(",?0+$")));
                else
                    c << v.toString().trimmed();
            partes << c.join(QLatin1Char(','));
        }
        return partes.join(QLatin1Char('|'));
    }
    // A snapshot of what a close changes: the company's month, the working tables, MES_PROC, two
    // employees' events and next year's calendar and holidays. Refusal tests compare it before and
    // after, so a table missing here is not covered by them.
    QString estadoDoMes()
    {
        return linha(QStringLiteral("SELECT MESPROC FROM EMPRESA WHERE CODIGO = 1")) + QLatin1Char(';') +
               linha(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026'")) + QLatin1Char(';') +
               linha(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = '122026'")) + QLatin1Char(';') +
               linha(QStringLiteral("SELECT COUNT(*) FROM EXTMES WHERE MESANO = '122026'")) + QLatin1Char(';') +
               linha(QStringLiteral("SELECT MESANO, STATUS FROM MES_PROC ORDER BY MESANO")) + QLatin1Char(';') +
               linha(QStringLiteral("SELECT NIVSAL, DATALT FROM FUNCIONARIOS WHERE CODIGO = 1")) + QLatin1Char(';') +
               linha(QStringLiteral("SELECT TEMPOSER FROM FUNCIONARIOS WHERE CODIGO = 3")) + QLatin1Char(';') +
               linha(QStringLiteral("SELECT COUNT(*) FROM CALENDARIO WHERE MESANO LIKE '%2027'")) + QLatin1Char(';') +
               linha(QStringLiteral("SELECT COUNT(*) FROM FERIADOS WHERE ANO = '2027'"));
    }
    QString travasAbertas() { return linha(QStringLiteral("SELECT COUNT(*) FROM CALCULOS WHERE STATUS = 'A'")); }
    // Call this last, once the test has set up its reason for refusal, because the snapshot taken
    // on entry is the state the refused close must leave behind.
    void verificaRecusa(const char *trecho)
    {
        const QString antes = estadoDoMes();
        // Open locks are compared with their earlier number and not with zero, because one test
        // holds a lock of its own that must survive the refusal.
        const QString travas = travasAbertas();
        const ResultadoVirada r =
            ViraMes(dados->TOLV.connection(), 1, QStringLiteral("122026"), 3, QStringLiteral("10.0.0.1"));
        EXPECT_FALSE(r.virou);
        // The fragments carry accented letters and the source is UTF-8, so fromLatin1, which is
        // enough for the plain SQL texts, would never match here.
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(trecho))) << r.mensagem.toStdString();
        EXPECT_EQ(estadoDoMes(), antes);
        EXPECT_EQ(travasAbertas(), travas) << "the close lets its lock go";
    }
};

TEST_F(ViradaDoMes, DecemberClosesIntoJanuaryWithItsEvents)
{
    ASSERT_NO_FATAL_FAILURE(calculaELibera());
    db::Connection &c = dados->TOLV.connection();
    OpcoesDecimo o;
    o.empresa = 1;
    o.ano = 2026;
    ASSERT_GT(CriaFolhaDecimo(c, o), 0);
    // Counted before the close to compare afterwards. The 13th-salary runs share FOLMES with the
    // month under MESANO 132026, so a delete by company alone would take them too.
    const QString decimo = linha(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '132026'"));
    // A precondition of the close: with no unreleased header left, a refusal below would have to
    // come from something else.
    EXPECT_TRUE(CabecalhosSemLiberar(c, 1, QStringLiteral("122026")).isEmpty());

    const ResultadoVirada r = ViraMes(c, 1, QStringLiteral("122026"), 3, QStringLiteral("10.0.0.1"));
    ASSERT_TRUE(r.virou) << r.mensagem.toStdString();
    EXPECT_EQ(r.novoMes, QStringLiteral("012027"));

    EXPECT_EQ(linha(QStringLiteral("SELECT MESPROC FROM EMPRESA WHERE CODIGO = 1")), QStringLiteral("012027"));
    // MESANO is text in month-year order, so 012027 sorts before 122026 and the new month comes
    // first. It starts with zero totals and STATUS P, while the closed month turns to F.
    EXPECT_EQ(linha(QStringLiteral("SELECT MESANO, NRFUNC, BRUTO, DESCTO, LIQUIDO, STATUS, ATUAL, ALTERA, MESPROC "
                                   "FROM MES_PROC ORDER BY MESANO")),
              QStringLiteral("012027,0,0,0,0,P,S,S,0|122026,0,0,0,0,F,S,S,12"));
    for (const char *tabela : {"FOLMES", "RDEMES", "EXTMES"})
        EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MESANO = '122026'").arg(QString::fromLatin1(tabela))),
                  QStringLiteral("0"))
            << tabela;
    // Only the working copies may go. Without this check, a close that also emptied the month's
    // history would still pass the loop above.
    EXPECT_GT(linha(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026'")).toInt(), 0);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '132026'")), decimo)
        << "the 13th-salary runs stay";

    // Each case has a label for the failure message, a query, and the expected text as linha
    // writes it.
    struct Caso {
        const char *oque;
        const char *sql;
        const char *esperado;
    };
    // Most events come in pairs, one that falls due and one that must wait or stay, so a close
    // that applies too much fails as surely as one that applies nothing. In the calendar case, 31
    // days less 5 Sundays less 1 holiday gives 25, so Saturdays count as working days.
    const Caso casos[] = {
        {"level step in January", "SELECT NIVSAL, DATALT FROM FUNCIONARIOS WHERE CODIGO = 1", "3,20/01/2032"},
        {"level 6 keeps its level", "SELECT NIVSAL, DATALT FROM FUNCIONARIOS WHERE CODIGO = 2", "6,05/01/2032"},
        {"level step in February waits", "SELECT NIVSAL, DATALT FROM FUNCIONARIOS WHERE CODIGO = 4", "2,01/02/2027"},
        {"length of service in January", "SELECT VENCATS, TEMPOSER FROM FUNCIONARIOS WHERE CODIGO = 3",
         "15/01/2032,15"},
        {"length of service in February waits", "SELECT VENCATS, TEMPOSER FROM FUNCIONARIOS WHERE CODIGO = 4",
         "15/02/2027,10"},
        {"back from vacation", "SELECT CODAFT, PAGDEC FROM FUNCIONARIOS WHERE CODIGO = 12", "0,N"},
        {"dependant past the age", "SELECT DEPSF FROM DEPENDENTES WHERE NOME = 'CAIO MOURA SANTOS'", "1"},
        {"dependants under the age", "SELECT COUNT(*) FROM DEPENDENTES WHERE MATFUN = 14 AND DEPSF = 0", "2"},
        {"fixed item counted from the history", "SELECT NUMVEZ FROM RDEFIXAS WHERE MATFUN = 5 AND CODRDE = '503'", "2"},
        {"fixed item without end", "SELECT NUMVEZ FROM RDEFIXAS WHERE MATFUN = 7 AND CODRDE = '503'", "3"},
        // January 2027: 31 days, 5 Sundays, New Year's Day on a Friday
        {"January's calendar made", "SELECT DOMINGOS, FERIASDOS, UTIL FROM CALENDARIO WHERE MESANO = '012027' "
                                    "AND EMPRESA = 1", "5,1,25"},
        {"the new year's months", "SELECT COUNT(*) FROM CALENDARIO WHERE MESANO LIKE '%2027' AND EMPRESA = 1", "12"},
        {"the new year's holidays", "SELECT COUNT(*) FROM FERIADOS WHERE ANO = '2027'", "9"},
    };
    // EXPECT and not ASSERT, so one run reports every event that went wrong, each with its label.
    for (const Caso &k : casos)
        EXPECT_EQ(linha(QString::fromLatin1(k.sql)), QString::fromLatin1(k.esperado)) << k.oque;
    EXPECT_EQ(travasAbertas(), QStringLiteral("0"));
    EXPECT_EQ(r.mesesCalendario, 12);
    EXPECT_EQ(MensagemVirada(r).toStdString(),
              "Mês liberado... acesse o sistema novamente\n\nO calendário de 2027 foi criado com os feriados nacionais "
              "(12 meses, 9 feriados): confira os feriados locais em Tabelas, Feriados.");

    // a second close of the same month (another workstation) is refused
    const ResultadoVirada outra = ViraMes(c, 1, QStringLiteral("122026"), 3, QStringLiteral("10.0.0.2"));
    EXPECT_FALSE(outra.virou);
    // One row for January shows that the refused second close did not insert the month again.
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM MES_PROC WHERE MESANO = '012027'")), QStringLiteral("1"));
}

// Each refusal leaves the month, the events and the lock as they were.
TEST_F(ViradaDoMes, RefusedForAnUnreleasedHeaderOfAnUntickedSector)
{
    // the list shows only the ticked sectors: this one's employees stay unreleased
    exec(QStringLiteral("UPDATE SETORES SET IMPRIM = 1 WHERE CODIGO = '003001001' AND EMPRESA = 1"));
    // The sector mark must be set before this call, since the release inside it skips the
    // employees concerned. Employees 6 and 7 then keep unreleased headers, and the refusal has to
    // list both by code and name.
    ASSERT_NO_FATAL_FAILURE(calculaELibera());
    verificaRecusa("Existe(m) Funcionário(s) sem liberar calculos\n6 - PEDRO HENRIQUE ALVES\n7 - ANA CLÁUDIA RIBEIRO");
}

TEST_F(ViradaDoMes, InterruptedByARefusedWriteLeavesTheMonthAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(calculaELibera());
    // The exception has to exist before the trigger that raises it. Both are created after the
    // calculation, so nothing that calculaELibera writes can set them off.
    exec(QStringLiteral("CREATE EXCEPTION E_MES_PROC_TESTE 'gravação recusada'"));
    // The trigger makes the insert of January's MES_PROC row fail in the middle of the close. The
    // unchanged snapshot then proves that whatever was written earlier was rolled back with it.
    exec(QStringLiteral("CREATE TRIGGER MES_PROC_TESTE FOR MES_PROC ACTIVE BEFORE INSERT POSITION 5 AS "
                        "BEGIN EXCEPTION E_MES_PROC_TESTE; END"));
    verificaRecusa("A virada do mês foi interrompida e nada foi alterado");
}

TEST_F(ViradaDoMes, RefusedWhileTheCalculationLockIsHeldElsewhere)
{
    ASSERT_NO_FATAL_FAILURE(calculaELibera());
    // The TravaCalculo object is gone at the end of this statement, but the lock is a row in
    // CALCULOS and stays open. The refusal must name its holder's address and leave the row alone.
    ASSERT_TRUE(TravaCalculo(dados->TOLV.connection()).toma(99, QStringLiteral("10.0.0.9")));
    verificaRecusa("10.0.0.9");
}

// The close meets a lock left by a workstation that fell: its screen offers to release it,
// as the monthly calculation does. No leaves the lock and the month as they were; Yes
// releases it and the month closes. A live holder's lock is shown, never offered.
TEST_F(ViradaDoMes, TheScreenOffersToReleaseALockLeftByAFallenWorkstation)
{
    ASSERT_NO_FATAL_FAILURE(calculaELibera());
    // Drops whatever the calculation left in the prompter, so the lists checked below hold only
    // what the screen asked and showed.
    prompter->clear();
    // The screen is built from dados alone, so the company, the month and the user have to reach
    // it through the session.
    sessao().CodEmpresa = 1;
    sessao().MesAno = QStringLiteral("122026");
    sessao().CodUsuario = 3;
    int encerrou = 0;
    const auto encerraAntes = TFR_ViraMes::encerraPrograma;
    // A successful close ends the program, which would take the test run with it. A counter takes
    // its place and shows when the call was made.
    TFR_ViraMes::encerraPrograma = [&encerrou] { ++encerrou; };
    const QString confirma = QStringLiteral("Confirma virada de mês...");
    const QString pergunta = QStringLiteral("Modulo de Cáculos aberto no ip - 10.0.0.7 Pelo Usuário - 5\n") +
                             MensagemTravaSemConexao + QStringLiteral("\n\n") + PerguntaLiberaTrava;

    // A live holder: shown, nothing offered, nothing closed.
    {
        // A second attachment to the same database plays the other workstation. It stays open
        // until the end of this block, which is what makes its lock a live one.
        db::Connection viva;
        viva.open(dados->TOLV.connection().params());
        ASSERT_TRUE(TravaCalculo(viva).toma(6, QStringLiteral("10.0.0.8")).has_value());
        const QString antes = estadoDoMes();
        TFR_ViraMes tela(*dados);
        prompter->answerConfirm(true);
        tela.LiberaClick();
        // Only the first confirmation was asked: the waiting Yes answered it and no question about
        // the lock followed.
        EXPECT_EQ(prompter->questions(), QStringList{confirma});
        EXPECT_EQ(prompter->messages(),
                  QStringList{QStringLiteral("Modulo de Cáculos aberto no ip - 10.0.0.8 Pelo Usuário - 6")});
        EXPECT_EQ(estadoDoMes(), antes);
        EXPECT_EQ(travasAbertas(), QStringLiteral("1"));
    }  // its attachment ends without letting the lock go
    // The attachment that just ended left its row open. It is closed by hand so that the lock
    // taken next is the only one.
    exec(QStringLiteral("UPDATE CALCULOS SET STATUS = 'L' WHERE STATUS = 'A'"));
    {
        // The connection is destroyed at the end of this block without releasing the lock, which
        // leaves the database as a fallen workstation would.
        db::Connection caida;
        caida.open(dados->TOLV.connection().params());
        ASSERT_TRUE(TravaCalculo(caida).toma(5, QStringLiteral("10.0.0.7")).has_value());
    }

    const QString antes = estadoDoMes();
    TFR_ViraMes tela(*dados);
    prompter->clear();
    // Answers are used in the order of the questions: Yes to the close, then No to releasing the
    // lock.
    prompter->answerConfirm(true);
    prompter->answerConfirm(false);
    tela.LiberaClick();
    EXPECT_EQ(prompter->questions(), (QStringList{confirma, pergunta}));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(estadoDoMes(), antes);
    EXPECT_EQ(travasAbertas(), QStringLiteral("1"));
    EXPECT_EQ(encerrou, 0);

    prompter->clear();
    prompter->answerConfirm(true);
    prompter->answerConfirm(true);
    // The same screen is used again, so a declined release must leave it able to try once more.
    tela.LiberaClick();
    EXPECT_EQ(prompter->questions(), (QStringList{confirma, pergunta}));
    EXPECT_EQ(linha(QStringLiteral("SELECT MESPROC FROM EMPRESA WHERE CODIGO = 1")), QStringLiteral("012027"))
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(travasAbertas(), QStringLiteral("0"));
    EXPECT_EQ(encerrou, 1);
    // encerraPrograma is static and the lambda holds a reference to a local of this test, so it
    // must be put back before that local goes out of scope.
    TFR_ViraMes::encerraPrograma = encerraAntes;
}

TEST_F(ViradaDoMes, DifferencesBetweenNetAndItemsAreListed)
{
    ASSERT_NO_FATAL_FAILURE(calculaELibera());
    db::Connection &c = dados->TOLV.connection();
    EXPECT_TRUE(DiferencasLiquido(c, 1, QStringLiteral("122026")).empty());
    // Only the stored net is raised and the items stay as they are, so the difference for employee
    // 1 must be plus 10: net less items, in that order.
    exec(QStringLiteral("UPDATE FOLGERAL SET LIQUIDO = LIQUIDO + 10 WHERE MATFUN = 1 AND MESANO = '122026'"));
    const auto d = DiferencasLiquido(c, 1, QStringLiteral("122026"));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].matFun, 1);
    EXPECT_EQ(d[0].difLiq(), Currency::fromInt(10));
}

TEST_F(ViradaDoMes, OtherOpenSessionsAreNamedButNotThisOne)
{
    exec(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, NIVEL) VALUES (77, 'CARLOS', 1)"));
    const char *insere = "INSERT INTO USUARIOS_ACESSOS (CODIGO, CODUSU, STATUS, MACACESSO) VALUES (?, ?, ?, ?)";
    exec(QString::fromLatin1(insere), {901, 3, QStringLiteral("A"), QStringLiteral("AA-AA")});  // this one
    exec(QString::fromLatin1(insere), {902, 77, QStringLiteral("A"), QStringLiteral("BB-BB")});
    exec(QString::fromLatin1(insere), {903, 3, QStringLiteral("A"), QStringLiteral("CC-CC")});  // same user elsewhere
    exec(QString::fromLatin1(insere), {904, 77, QStringLiteral("L"), QStringLiteral("BB-BB")});  // ended
    // A session is left out only when both user and machine match, so user 3 on another machine is
    // still listed. The row with STATUS L has ended and does not count. A user without a name to
    // show appears by number.
    EXPECT_EQ(OutrasSessoesAbertas(dados->TOLV.connection(), 3, QStringLiteral("AA-AA")),
              (QStringList{QStringLiteral("CARLOS (BB-BB)"), QStringLiteral("usuário 3 (CC-CC)")}));
}

// The close's backup is the database's own copy made through its services, beside the
// database and readable by its owner alone; a copy that cannot be made says why.
TEST_F(ViradaDoMes, BackupIsTheDatabaseCopyBesideTheDatabase)
{
    const db::ConnectionParams banco = dados->TOLV.connection().params();
    // The time is passed in so that the file name can be predicted: 30 December 2026 at 17:05
    // gives 20261230-170500.
    const ResultadoBackup r =
        CopiaAntesDaVirada(banco, QStringLiteral("1.0.0"), QDateTime(QDate(2026, 12, 30), QTime(17, 5)));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(QFileInfo(r.arquivo).absolutePath(), QFileInfo(banco.database).absolutePath());
    EXPECT_TRUE(r.arquivo.endsWith(QStringLiteral("_20261230-170500_v1.0.0.fbk"))) << r.arquivo.toStdString();
    EXPECT_GT(QFileInfo(r.arquivo).size(), 0);
    EXPECT_EQ(QFile::permissions(r.arquivo) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(r.mensagem, QStringLiteral("Cópia de segurança concluída (") + r.arquivo + QStringLiteral(")."));
    // The copy lies beside the database and not in a temporary folder of this test, so it has to
    // be removed here.
    QFile::remove(r.arquivo);

    db::ConnectionParams semPasta = banco;
    semPasta.database = QStringLiteral("/nao/existe/DAVRIN.FDB");
    // The failure must come back as a result with its message; an exception escaping from the call
    // would fail the test.
    const ResultadoBackup falha = CopiaAntesDaVirada(semPasta, QStringLiteral("1.0.0"), QDateTime::currentDateTime());
    EXPECT_FALSE(falha.ok);
    EXPECT_TRUE(falha.mensagem.startsWith(QStringLiteral("A cópia de segurança não foi feita:"))) << falha.mensagem.toStdString();
}

} // namespace
