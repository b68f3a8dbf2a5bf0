// Two links of one person (the same CPF) in one company, released only with their INSS
// and IRRF: a link calculated while the other was not calculated yet, or calculated
// before the other, is marked on its header and refused by the release, named, until it
// is calculated again with "Calcular Um"; the others of the month are released. On real
// Firebird, in the orders a clerk takes, and on a database an older version left.
#include "FolhaDoMesFixture.h"

#include "data/Dados.h"
#include "payroll/CalculoFolha.h"
#include "payroll/LiberaFolha.h"
#include "payroll/PreparaMes.h"
#include "payroll/screens/CalcZuzaz.h"
#include "FolhaDemoNaTela.h"
#include "platform/db/AtualizaEsquema.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;

namespace {

const QString Nome9 = QStringLiteral("9 - CLÁUDIO ROCHA");
const QString Nome20 = QStringLiteral("20 - CLÁUDIO ROCHA");

const QString TextoAguardando = QStringLiteral(
    "Não liberado(s), INSS e IRRF à espera do outro vínculo do mesmo CPF: calcule o outro vínculo e depois cada um "
    "de novo com \"Calcular Um\" e libere-o.\n");
const QString TextoNuncaCalculados = QStringLiteral(
    "Não liberado(s), nunca calculado(s) neste mês: calcule cada um com \"Calcular Um\" e libere-o.\n");

// Ana alone, and Cláudio's two links in company 1 (one legal entity): 9 the first (6000,00),
// 20 the second (SEQCPF 2, 8000,00). The INSS and IRRF bands of 2026.
//
// The hand figures of both links calculated (those of the one-company, over-the-ceiling
// case of the calculation's own two-link tests): INSS on 14.000,00 is the ceiling 988,09,
// 9: 988,09 x 6 / 14 = 423,467 -> 423,47, 20: 564,62 (EC 103/2019 art. 28; Lei
// 8.212/1991 art. 28 I and §5º); IRRF of one paying source on 14.000,00 less 988,09:
// 2.669,55, 9: 1.144,09, 20: 1.525,46 (Lei 7.713/1988 art. 7º §1º).
class VinculosPendentes : public FolhaDoMes {
public:
    std::unique_ptr<CalculoFolha> run;
    std::unique_ptr<LiberacaoFolha> libera;

    void SetUp() override
    {
        FolhaDoMes::SetUp();
        tabela2026();
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, SALARIO03) VALUES ('09009', 1, 1, 6000)"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, SALARIO03) VALUES ('02002', 1, 1, 8000)"));
        empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
        empregado(9, QStringLiteral("CLÁUDIO ROCHA"), QStringLiteral("33333333333"), 1, 1);
        empregado(20, QStringLiteral("CLÁUDIO ROCHA"), QStringLiteral("33333333333"), 1, 2);
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET FUNCAO = '09009' WHERE CODIGO = 9"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET FUNCAO = '02002' WHERE CODIGO = 20"));
        PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
        run = std::make_unique<CalculoFolha>(*dados, *calc);
        libera = std::make_unique<LiberacaoFolha>(*dados, *calc);
    }

    // One order of the clerk: "Todos", "Um <code>", "Liberar Todos", "Liberar <code>".
    void faz(const QString &acao)
    {
        abreLista();
        const QString codigo = acao.section(QLatin1Char(' '), -1);
        if (acao == QLatin1String("Todos")) {
            run->CalculaTodos();
        } else if (acao == QLatin1String("Liberar Todos")) {
            prompter->answerConfirm(true);
            libera->LiberaTodos();
        } else {
            ASSERT_TRUE(vaiPara(codigo.toInt())) << acao.toStdString();
            if (acao.startsWith(QLatin1String("Um ")))
                run->CalculaUm();
            else {
                prompter->answerConfirm(true);
                libera->LiberaUm();
            }
        }
    }
    // The employees with a history header of the month, in code order.
    QList<int> liberados()
    {
        QList<int> r;
        for (const auto &row : exec(QStringLiteral("SELECT MATFUN FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = '032026' "
                                                   "ORDER BY MATFUN"))
                                   .rows)
            r << row[0].toInt();
        return r;
    }
    QString marca(int matfun)
    {
        return valor(QStringLiteral("SELECT COALESCE(IMPOSTOS_PENDENTES, '-') FROM FOLMES WHERE MATFUN = ? AND "
                                    "EMPRESA = 1 AND MESANO = '032026'"),
                     {matfun})
            .toString()
            .trimmed();
    }
    QString historico(const char *coluna, int matfun)
    {
        return Currency::fromVariant(valor(QStringLiteral("SELECT %1 FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = 1 "
                                                          "AND MESANO = '032026'")
                                               .arg(QString::fromLatin1(coluna)),
                                           {matfun}))
            .value_or(Currency())
            .toBrazilianPlain(2);
    }
    // Both links released with their shares, the history as the month.
    void confereLiberadosComImpostos()
    {
        EXPECT_EQ(liberados(), (QList<int>{1, 9, 20}));
        EXPECT_EQ(historico("INSS", 9), QStringLiteral("423,47"));
        EXPECT_EQ(historico("INSS", 20), QStringLiteral("564,62"));
        EXPECT_EQ(historico("IRRF", 9), QStringLiteral("1144,09"));
        EXPECT_EQ(historico("IRRF", 20), QStringLiteral("1525,46"));
        EXPECT_EQ(marca(9), QStringLiteral("-"));
        EXPECT_EQ(marca(20), QStringLiteral("-"));
    }
};

const QString RecusaAguardandoVinte = QStringLiteral(
    "Liberação interrompida no funcionário 9 - CLÁUDIO ROCHA:\no INSS e o IRRF aguardam o outro vínculo do mesmo "
    "CPF, 20 - CLÁUDIO ROCHA (empresa 1), ainda não calculado neste mês: calcule-o com \"Calcular Um\" e depois "
    "este funcionário de novo antes de liberar.");
const QString RecusaCalculadoDepois = QStringLiteral(
    "Liberação interrompida no funcionário 9 - CLÁUDIO ROCHA:\no INSS e o IRRF aguardam o outro vínculo do mesmo "
    "CPF, 20 - CLÁUDIO ROCHA (empresa 1), calculado depois dele: calcule este funcionário de novo com \"Calcular "
    "Um\" antes de liberar.");

// Each order, step by step: who is in the history after it, the mark of each link, and
// what the release said (its messages whole; none after a calculation is checked here).
TEST_F(VinculosPendentes, ReleaseRefusesALinkWhoseTaxesWaitForTheOtherInEveryOrder)
{
    struct Passo {
        const char *acao;
        QList<int> liberados;
        const char *marca9, *marca20;
        QStringList avisos;  // of a release: exactly these
    };
    struct Caminho {
        const char *nome;
        std::vector<Passo> passos;
        bool comImpostos;  // both released in the end with their hand figures
    } caminhos[] = {
        {"Calcular Todos, then Liberar Todos: 9 waits for 20, 20 was never calculated",
         {{"Todos", {}, "S", "-", {}},
          {"Liberar Todos", {1}, "S", "-", {TextoAguardando + Nome9, TextoNuncaCalculados + Nome20}}},
         false},
        {"Todos, Um 20, Liberar Todos (9 out of date), Um 9, Liberar Todos",
         {{"Todos", {}, "S", "-", {}},
          {"Um 20", {}, "S", "-", {}},
          {"Liberar Todos", {1, 20}, "S", "-", {TextoAguardando + Nome9}},
          {"Liberar 9", {1, 20}, "S", "-", {RecusaCalculadoDepois}},
          {"Um 9", {1, 20}, "-", "-", {}},
          {"Liberar Todos", {1, 9, 20}, "-", "-", {}}},
         true},
        {"the clerk's road: Todos, Um 20, Um 9, Liberar Todos releases everyone, saying nothing",
         {{"Todos", {}, "S", "-", {}},
          {"Um 20", {}, "S", "-", {}},
          {"Um 9", {}, "-", "-", {}},
          {"Liberar Todos", {1, 9, 20}, "-", "-", {}}},
         true},
        {"Um 9, Um 20, Um 9, each released alone",
         {{"Um 9", {}, "S", "-", {}},
          {"Liberar 9", {}, "S", "-", {RecusaAguardandoVinte}},
          {"Um 20", {}, "S", "-", {}},
          {"Liberar 9", {}, "S", "-", {RecusaCalculadoDepois}},
          {"Liberar 20", {20}, "S", "-", {}},
          {"Um 9", {20}, "-", "-", {}},
          {"Liberar 9", {9, 20}, "-", "-", {}},
          {"Um 1", {9, 20}, "-", "-", {}},
          {"Liberar 1", {1, 9, 20}, "-", "-", {}}},
         true},
        {"20 first: Um 20 waits for 9, Um 9 marks 20 out of date, Um 20",
         {{"Um 20", {}, "-", "S", {}},
          {"Um 9", {}, "-", "S", {}},
          {"Um 1", {}, "-", "S", {}},
          {"Liberar Todos", {1, 9}, "-", "S", {TextoAguardando + Nome20}},
          {"Um 20", {1, 9}, "-", "-", {}},
          {"Liberar Todos", {1, 9, 20}, "-", "-", {}}},
         true},
    };
    for (const Caminho &c : caminhos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM RDEGERAL"));
        exec(QStringLiteral("DELETE FROM FOLGERAL"));
        exec(QStringLiteral("DELETE FROM RDEMES"));
        exec(QStringLiteral("DELETE FROM FOLMES"));
        PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
        for (const Passo &p : c.passos) {
            SCOPED_TRACE(p.acao);
            prompter->clear();
            faz(QString::fromUtf8(p.acao));
            EXPECT_EQ(liberados(), p.liberados);
            EXPECT_EQ(marca(9), QString::fromLatin1(p.marca9));
            EXPECT_EQ(marca(20), QString::fromLatin1(p.marca20));
            if (QByteArray(p.acao).startsWith("Liberar"))
                EXPECT_EQ(prompter->messages(), p.avisos);
        }
        if (c.comImpostos)
            confereLiberadosComImpostos();
    }
}

// Refused, the link leaves nothing of the release behind: no history header or item, the
// header still to release.
TEST_F(VinculosPendentes, ARefusedLinkLeavesNothingWritten)
{
    faz(QStringLiteral("Todos"));
    faz(QStringLiteral("Liberar 9"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = 9")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = 9")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM FOLMES WHERE MATFUN = 9")).toInt(), 0);
}

// A database an older version left in the middle of the month: "Calcular Todos" ran there
// (9 holds his calculation without INSS and IRRF, nothing marks it). The login's upgrade
// adds the mark and sets it on such a header, so the release refuses 9 as it does here.
TEST_F(VinculosPendentes, AnOlderVersionsMonthIsMarkedByTheUpgrade)
{
    faz(QStringLiteral("Todos"));
    dados->CDS_FolMes->close();
    db::Connection &c = dados->TOLV.connection();
    // the database as the version before left it: no column, the script not recorded
    c.execute(QStringLiteral("ALTER TABLE FOLMES DROP IMPOSTOS_PENDENTES"));
    c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '2185_'"));
    ASSERT_TRUE(valor(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FOLMES' "
                                     "AND RDB$FIELD_NAME = 'IMPOSTOS_PENDENTES'"))
                    .isNull());
    EXPECT_EQ(db::schema::atualiza(c, db::schema::MainDatabase), 1);
    EXPECT_EQ(marca(9), QStringLiteral("S"));
    EXPECT_EQ(marca(1), QStringLiteral("-"));
    EXPECT_EQ(marca(20), QStringLiteral("-"));

    prompter->clear();
    faz(QStringLiteral("Liberar Todos"));
    EXPECT_EQ(liberados(), QList<int>{1});
    EXPECT_EQ(prompter->messages(), (QStringList{TextoAguardando + Nome9, TextoNuncaCalculados + Nome20}));
    for (const char *acao : {"Um 20", "Um 9", "Liberar Todos"})
        faz(QString::fromLatin1(acao));
    confereLiberadosComImpostos();
}

// On the "Mensal" screen of the demo's December: "Liberar Todos" after "Calcular Todos"
// leaves Cláudio's first link (9), whose taxes wait for his second (20), and names it;
// once 20 and then 9 are calculated with "Calcular Um", "Liberar Todos" releases both.
class TelaVinculosPendentes : public test::FolhaDemoNaTela {};

TEST_F(TelaVinculosPendentes, ReleaseAllNamesTheFirstLinkUntilTheRoadIsTaken)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    const auto historico = [this](const QString &condicao) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1 ") + condicao)
            .toInt();
    };
    tela.BTCalcTDClick();
    prompter->clear();
    prompter->answerConfirm(true);
    tela.BitBtn5Click();
    EXPECT_EQ(historico(QString()), 17);
    EXPECT_EQ(historico(QStringLiteral("AND MATFUN IN (9, 20)")), 0);
    ASSERT_EQ(prompter->messages().size(), 2) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(prompter->messages()[0], TextoAguardando + QStringLiteral("9 - CLÁUDIO MARCOS ROCHA"));
    EXPECT_EQ(prompter->messages()[1], TextoNuncaCalculados + QStringLiteral("20 - CLÁUDIO MARCOS ROCHA"));

    for (int matfun : {20, 9}) {
        ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {matfun}));
        tela.BTCalcUMClick();
    }
    prompter->clear();
    prompter->answerConfirm(true);
    tela.BitBtn5Click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(historico(QString()), 19);
    EXPECT_EQ(historico(QStringLiteral("AND MATFUN IN (9, 20) AND INSS > 0")), 2);
}

// The road taken and both links calculated, the clerk keys overtime for the second link (20)
// and calculates him again with "Calcular Um": the first link (9) is named, "Liberar Todos"
// leaves it for another calculation, and once 9 is calculated again both are released on the
// same sums of the two links.
TEST_F(TelaVinculosPendentes, ASecondLinksNewPayHoldsTheFirstBackOnTheScreen)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    const auto historico = [this](const QString &condicao) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1 ") + condicao)
            .toInt();
    };
    const auto calculaUm = [&](int matfun) {
        ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {matfun}));
        tela.BTCalcUMClick();
    };
    const auto inss9 = [this] {
        return Currency::fromVariant(
                   valor(QStringLiteral("SELECT INSS FROM FOLMES WHERE MATFUN = 9 AND EMPRESA = 1 AND MESANO = '122026'")))
            ->toBrazilianPlain();
    };
    tela.BTCalcTDClick();
    calculaUm(20);
    calculaUm(9);
    const QString antes = inss9();

    exec(QStringLiteral("UPDATE OR INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDEXT, STATUS) "
                        "VALUES (20, 1, '122026', 20, 9) MATCHING (MATFUN, EMPRESA, MESANO)"));
    prompter->clear();
    calculaUm(20);
    ASSERT_EQ(prompter->messages().size(), 1) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("O INSS e o IRRF de 9 - CLÁUDIO MARCOS ROCHA")))
        << prompter->messages()[0].toStdString();

    prompter->clear();
    prompter->answerConfirm(true);
    tela.BitBtn5Click();
    EXPECT_EQ(historico(QString()), 18);
    EXPECT_EQ(historico(QStringLiteral("AND MATFUN = 9")), 0);
    ASSERT_EQ(prompter->messages().size(), 1) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(prompter->messages()[0], TextoAguardando + QStringLiteral("9 - CLÁUDIO MARCOS ROCHA"));

    calculaUm(9);
    EXPECT_NE(inss9(), antes) << "his share of the new sum";
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT BASES_VINCULOS) FROM FOLMES WHERE MATFUN IN (9, 20) "
                                   "AND EMPRESA = 1 AND MESANO = '122026'"))
                  .toInt(),
              1);
    prompter->clear();
    prompter->answerConfirm(true);
    tela.BitBtn5Click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(historico(QString()), 19);
}

} // namespace
