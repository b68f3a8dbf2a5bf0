#include "ShellFixture.h"
#include "app/Menu.h"
#include "app/MesesProcessamento.h"
#include "payroll/TravaCalculo.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDialog>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace zuzaz;

namespace {

// Two attachments to one client database, as two workstations.
class CalculationLock : public ::testing::Test {
protected:
    test::TestDatabase db;
    std::unique_ptr<db::Connection> estacaoB = db.newConnection();
    db::Connection &estacaoA() { return db.connection(); }

    int held()
    {
        return estacaoA().execute(QStringLiteral("select count(*) from CALCULOS where STATUS = 'A'")).rows[0][0].toInt();
    }
};

TEST_F(CalculationLock, ASecondWorkstationIsRefusedWithTheHoldersAddressAndUserUntilItIsReleased)
{
    TravaCalculo a(estacaoA());
    TravaCalculo b(*estacaoB);
    const auto codigo = a.toma(5, QStringLiteral("10.0.0.7"));
    ASSERT_TRUE(codigo.has_value());

    EXPECT_FALSE(b.toma(8, QStringLiteral("10.0.0.9")).has_value());
    const auto detentor = b.detentor();
    ASSERT_TRUE(detentor.has_value());
    EXPECT_EQ(detentor->codUsu, 5);
    EXPECT_EQ(detentor->ip, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(MensagemCalculoAberto(detentor->ip, detentor->codUsu),
              QStringLiteral("Modulo de Cáculos aberto no ip - 10.0.0.7 Pelo Usuário - 5"));
    // The same user at the same machine is refused like anybody else.
    EXPECT_FALSE(a.toma(5, QStringLiteral("10.0.0.7")).has_value());

    EXPECT_TRUE(a.libera(*codigo));
    const auto r = estacaoA().execute(QStringLiteral("select STATUS, DATASAIDA, HORASAIDA from CALCULOS where CODIGO = ?"),
                                      {*codigo});
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("L"));
    EXPECT_EQ(r.rows[0][1].toDate(), QDate::currentDate());
    EXPECT_TRUE(r.rows[0][2].toTime().isValid());

    EXPECT_TRUE(b.toma(8, QStringLiteral("10.0.0.9")).has_value());
    EXPECT_EQ(held(), 1);
}

TEST_F(CalculationLock, AWorkstationWritingItsHeldRowRightNowRefusesTheOtherAtOnce)
{
    // Both passed the "nobody holds it" look at the same moment: A's row is written but
    // not yet committed when B writes its own.
    TravaCalculo a(estacaoA());
    TravaCalculo b(*estacaoB);
    estacaoA().startTransaction();
    ASSERT_TRUE(a.toma(5, QStringLiteral("10.0.0.7")).has_value());
    EXPECT_FALSE(b.toma(8, QStringLiteral("10.0.0.9")).has_value());
    estacaoA().commit();
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(b.detentor()->codUsu, 5);
}

TEST_F(CalculationLock, OfTwoWorkstationsRacingOnlyOneTakesIt)
{
    for (int round = 0; round < 15; ++round) {
        std::atomic<int> prontos{0};
        std::optional<int> tomadas[2];
        auto corre = [&](db::Connection &c, int usuario, std::optional<int> &resultado) {
            TravaCalculo t(c);
            ++prontos;
            while (prontos.load() < 2) {
            }
            resultado = t.toma(usuario, QStringLiteral("10.0.0.%1").arg(usuario));
        };
        std::thread ta([&] { corre(estacaoA(), 1, tomadas[0]); });
        std::thread tb([&] { corre(*estacaoB, 2, tomadas[1]); });
        ta.join();
        tb.join();
        EXPECT_NE(tomadas[0].has_value(), tomadas[1].has_value()) << "round " << round;
        EXPECT_EQ(held(), 1) << "round " << round;
        const int codigo = tomadas[0] ? *tomadas[0] : tomadas[1] ? *tomadas[1] : 0;
        TravaCalculo(estacaoA()).libera(codigo);
    }
}

TEST_F(CalculationLock, ARunReleasesOnlyTheRowItTook)
{
    TravaCalculo a(estacaoA());
    TravaCalculo b(*estacaoB);
    const auto deA = a.toma(5, QStringLiteral("10.0.0.7"));
    ASSERT_TRUE(deA);
    // The system-parameters screen forces the lock free; B takes it.
    estacaoB->execute(QStringLiteral("update CALCULOS set STATUS = 'L' where STATUS = 'A'"));
    const auto deB = b.toma(8, QStringLiteral("10.0.0.9"));
    ASSERT_TRUE(deB);
    // A's calculation screen closes now: B keeps its lock.
    EXPECT_FALSE(a.libera(*deA));
    EXPECT_EQ(b.detentor()->codigo, *deB);
}

// The monthly calculation entry of the main menu.
class MonthlyEntry : public test::ShellFixture {
protected:
    std::unique_ptr<TFR_Menu> menu;

    void SetUp() override
    {
        ShellFixture::SetUp();
        menu = std::make_unique<TFR_Menu>();
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, RSOCIAL, MESPROC, TABSALARIOS, TABPARAMETROS) "
                            "VALUES (1, 'MUNICIPIO', '112026', 1, 1)"));
        sessao().CodEmpresa = 1;
        sessao().MesAno = QStringLiteral("112026");
    }
    void TearDown() override
    {
        menu.reset();
        ShellFixture::TearDown();
    }
    void mes(const QString &mesAno, const QString &status)
    {
        exec(QStringLiteral("INSERT INTO MES_PROC (MESANO, STATUS, MESPROC) VALUES (?, ?, ?)"),
             {mesAno, status, mesAno.left(2).toInt()});
    }
    void funcionario(int codigo)
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (?, 1, ?)"),
             {codigo, QStringLiteral("SERVIDOR %1").arg(codigo)});
    }
    QStringList statuses()
    {
        QStringList s;
        for (const auto &row : exec(QStringLiteral("select STATUS from CALCULOS order by CODIGO")).rows)
            s << row[0].toString();
        return s;
    }
};

TEST_F(MonthlyEntry, IsRefusedWhileAnotherUserHoldsTheLockAndOpensNothing)
{
    exec(QStringLiteral("INSERT INTO CALCULOS (CODUSU, IPACESSO, STATUS) VALUES (5, '10.0.0.7', 'A')"));
    mes(QStringLiteral("112026"), QStringLiteral("P"));
    funcionario(1);
    menu->Mensal1->trigger();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Modulo de Cáculos aberto no ip - 10.0.0.7 Pelo Usuário - 5")});
    EXPECT_TRUE(prompter->modalForms().isEmpty());
    EXPECT_EQ(statuses(), QStringList{QStringLiteral("A")});
}

// A workstation fell holding the lock: the server no longer has its attachment, so
// the refusal offers to release it; No leaves it held, Yes releases it and the run
// goes on. A lock whose attachment is alive is never offered.
TEST_F(MonthlyEntry, ALockLeftByAFallenWorkstationIsOfferedForRelease)
{
    mes(QStringLiteral("112026"), QStringLiteral("P"));
    {
        auto caida = db.newConnection();
        ASSERT_TRUE(TravaCalculo(*caida).toma(5, QStringLiteral("10.0.0.7")).has_value());
    }  // its attachment ends without letting the lock go
    const QString pergunta = QStringLiteral("Modulo de Cáculos aberto no ip - 10.0.0.7 Pelo Usuário - 5\n") +
                             MensagemTravaSemConexao + QStringLiteral("\n\n") + PerguntaLiberaTrava;

    prompter->answerConfirm(false);
    menu->Mensal1Click();
    EXPECT_EQ(prompter->questions(), QStringList{pergunta});
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(statuses(), QStringList{QStringLiteral("A")});

    prompter->clear();
    prompter->answerConfirm(true);
    menu->Mensal1Click();  // released; the run takes the lock and stops at the empty company
    EXPECT_EQ(prompter->questions(), QStringList{pergunta});
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Nenhum funcionário cadastrado")});
    EXPECT_EQ(statuses(), (QStringList{QStringLiteral("L"), QStringLiteral("L")}));

    // A live holder: refused, nothing offered, and the release by attachment refuses too.
    auto viva = db.newConnection();
    TravaCalculo estacao(*viva);
    const auto codigo = estacao.toma(6, QStringLiteral("10.0.0.8"));
    ASSERT_TRUE(codigo.has_value());
    prompter->clear();
    menu->Mensal1Click();
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Modulo de Cáculos aberto no ip - 10.0.0.8 Pelo Usuário - 6")});
    EXPECT_FALSE(TravaCalculo(dados->TOLV.connection()).liberaAbandonada(*codigo));
    EXPECT_EQ(statuses().constLast(), QStringLiteral("A"));
}

TEST_F(MonthlyEntry, MonthCountChecksStopTheRunAndLeaveTheLockFree)
{
    const struct {
        const char *name;
        std::vector<std::pair<const char *, const char *>> meses;
        QString mensagem;
    } cases[] = {
        {"two open months", {{"102026", "P"}, {"112026", "P"}}, TextoMaisDeUmMesAberto},
        {"only closed months", {{"102026", "F"}}, TextoNenhumMesAberto},
        {"no month at all", {}, TextoNenhumMesAberto},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM MES_PROC"));
        exec(QStringLiteral("DELETE FROM CALCULOS"));
        prompter->clear();
        for (const auto &[mesAno, status] : c.meses)
            mes(QString::fromLatin1(mesAno), QString::fromLatin1(status));
        funcionario(100 + int(c.meses.size()));

        menu->Mensal1Click();
        EXPECT_EQ(prompter->messages(), QStringList{c.mensagem});
        EXPECT_TRUE(prompter->modalForms().isEmpty());
        EXPECT_EQ(statuses(), QStringList{QStringLiteral("L")});
        EXPECT_EQ(scalar(QStringLiteral("select DATASAIDA from CALCULOS")).toDate(), QDate::currentDate());

        // A later "Mensal" by anybody is not refused by the lock.
        logaUsuario(2, QStringLiteral("OUTRO"), 0);
        prompter->clear();
        menu->Mensal1Click();
        EXPECT_EQ(prompter->messages(), QStringList{c.mensagem});
        EXPECT_EQ(statuses(), (QStringList{QStringLiteral("L"), QStringLiteral("L")}));
        logaUsuario(1, QStringLiteral("SUPORTE"), 9);
    }
}

TEST_F(MonthlyEntry, ACompanyWithoutEmployeesStopsWithTheLockFree)
{
    mes(QStringLiteral("112026"), QStringLiteral("P"));
    menu->Mensal1Click();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Nenhum funcionário cadastrado")});
    EXPECT_EQ(statuses(), QStringList{QStringLiteral("L")});
}

TEST_F(MonthlyEntry, HoldsTheLockWhileTheCalculationScreenIsOpenOnTheOpenMonth)
{
    mes(QStringLiteral("102026"), QStringLiteral("F"));
    mes(QStringLiteral("112026"), QStringLiteral("P"));
    funcionario(1);
    sessao().MesAno = QStringLiteral("102026");  // the company's month may lag behind
    QStringList duranteATela;
    QString mesDuranteATela;
    prompter->answerModal([&](QObject *form) {
        duranteATela = statuses();
        mesDuranteATela = sessao().MesAno;
        // A second workstation is refused meanwhile.
        const auto estacaoB = db.newConnection();
        TravaCalculo outra(*estacaoB);
        EXPECT_FALSE(outra.toma(7, QStringLiteral("10.1.1.1")).has_value());
        auto *tela = qobject_cast<PlaceholderScreen *>(form);
        return tela && tela->screenName() == QLatin1String("TFR_CalcZuzaz") ? int(mrOk) : int(mrAbort);
    });
    menu->Mensal1Click();
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(duranteATela, QStringList{QStringLiteral("A")});
    EXPECT_EQ(mesDuranteATela, QStringLiteral("112026"));
    EXPECT_EQ(sessao().MesAnterior, QStringLiteral("102026"));
    // The lock dataset stays on the row taken, for the calculation screen's release.
    EXPECT_EQ(FuncCalc_DM->Calc_CDS->fieldByName(QStringLiteral("CODUSU")).asInteger(), 1);
    // Closed: free again (a placeholder does not release it itself).
    EXPECT_EQ(statuses(), QStringList{QStringLiteral("L")});
    EXPECT_EQ(DMDados->CDS_FolMes->indexFieldNames(), QStringLiteral("MATFUN"));
    EXPECT_EQ(DMDados->CDS_Funcionarios->recordCount(), 1);
}

// The 13th-salary run writes the month's items as the monthly calculation does: it takes
// the same lock, so two workstations never run it together.
TEST_F(MonthlyEntry, TheThirteenthRunTakesTheSameLock)
{
    exec(QStringLiteral("INSERT INTO CALCULOS (CODUSU, IPACESSO, STATUS) VALUES (5, '10.0.0.7', 'A')"));
    menu->abreTela(QStringLiteral("TFR_CalcDecimo"));
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Modulo de Cáculos aberto no ip - 10.0.0.7 Pelo Usuário - 5")});
    EXPECT_TRUE(prompter->modalForms().isEmpty());

    exec(QStringLiteral("UPDATE CALCULOS SET STATUS = 'L'"));
    prompter->clear();
    QStringList duranteATela;
    bool outraRecusada = false;
    prompter->answerModal([&](QObject *) {
        duranteATela = statuses();
        const auto estacaoB = db.newConnection();
        outraRecusada = !TravaCalculo(*estacaoB).toma(7, QStringLiteral("10.1.1.1")).has_value();
        return int(mrOk);
    });
    menu->abreTela(QStringLiteral("TFR_CalcDecimo"));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(duranteATela, (QStringList{QStringLiteral("L"), QStringLiteral("A")}));
    EXPECT_TRUE(outraRecusada);
    EXPECT_EQ(statuses(), (QStringList{QStringLiteral("L"), QStringLiteral("L")}));
    EXPECT_FALSE(travaDestaEstacao().has_value());
}

} // namespace
