// Two links of one person (the same CPF) in one company, released only with their INSS
// and IRRF: the first link is final on its own, a later link calculated before it (or
// before it was calculated again with other pay) is marked on its header and refused by
// the release, named, until it is calculated again with "Calcular Um"; the others of the
// month are released. A later link already released, or its termination, refuses the
// first link's calculation that would change what it withheld. On real Firebird, in the orders a clerk takes, and on a database an
// older version left.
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
// The hand figures of both links calculated, in the links' order: INSS of 9 on its own
// 6.000,00: 1.621 x 7,5 % + 1.281,84 x 9 % + 1.451,43 x 12 % + 1.645,73 x 14 % = 641,51;
// of 20 the ceiling 988,09 of 14.000,00 less 641,51: 346,58 (Lei 8.212/1991 art. 28 I and
// §5º); IRRF of 9 alone: (6.000 - 641,51) x 27,5 % - 908,73 = 564,8548, less the reduction
// 978,62 - 13,3145 % x 6.000 = 179,75: 385,10; of one paying source on 14.000,00 less
// 988,09: 2.669,55, 20: 2.284,45 (Lei 7.713/1988 art. 7º §1º). With 9 at 7.000,00: 9
// 781,51, 20 206,58.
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

    // One order of the clerk: "Todos", "Um <code>", "Liberar Todos", "Liberar <code>",
    // "Recalcular <code>" (its release undone), or "Salario 9 <value>" (the first link's job
    // paid otherwise).
    void faz(const QString &acao)
    {
        abreLista();
        const QString codigo = acao.section(QLatin1Char(' '), -1);
        if (acao.startsWith(QLatin1String("Salario 9 "))) {
            exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = ? WHERE CODIGO = '09009'"), {codigo.toInt()});
        } else if (acao == QLatin1String("Todos")) {
            run->CalculaTodos();
        } else if (acao == QLatin1String("Liberar Todos")) {
            prompter->answerConfirm(true);
            libera->LiberaTodos();
        } else {
            ASSERT_TRUE(vaiPara(codigo.toInt())) << acao.toStdString();
            if (acao.startsWith(QLatin1String("Um ")))
                run->CalculaUm();
            else if (acao.startsWith(QLatin1String("Recalcular "))) {
                prompter->answerConfirm(true);
                libera->Recalcular();
            } else {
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
    // Both links released with their shares, the history as the month; every net at or
    // above zero.
    void confereLiberadosComImpostos(const char *inss9 = "641,51", const char *inss20 = "346,58")
    {
        EXPECT_EQ(liberados(), (QList<int>{1, 9, 20}));
        EXPECT_EQ(historico("INSS", 9), QString::fromLatin1(inss9));
        EXPECT_EQ(historico("INSS", 20), QString::fromLatin1(inss20));
        if (QByteArray(inss9) == "641,51") {
            EXPECT_EQ(historico("IRRF", 9), QStringLiteral("385,10"));
            EXPECT_EQ(historico("IRRF", 20), QStringLiteral("2284,45"));
        }
        EXPECT_EQ(marca(9), QStringLiteral("-"));
        EXPECT_EQ(marca(20), QStringLiteral("-"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE LIQUIDO < 0")).toInt(), 0);
    }
};

const QString RecusaAguardandoNove = QStringLiteral(
    "Liberação interrompida no funcionário 20 - CLÁUDIO ROCHA:\no INSS e o IRRF aguardam o outro vínculo do mesmo "
    "CPF, 9 - CLÁUDIO ROCHA (empresa 1), ainda não calculado neste mês: calcule-o com \"Calcular Um\" e depois "
    "este funcionário de novo antes de liberar.");
const QString RecusaSegundoLiberado = QStringLiteral(
    "Cálculo interrompido no funcionário 9 - CLÁUDIO ROCHA:\no INSS e o IRRF do outro vínculo do mesmo CPF, 20 - "
    "CLÁUDIO ROCHA (empresa 1), já liberado neste mês, foram calculados sobre a folha deste funcionário como estava, "
    "e este cálculo a muda.\nDesfaça a liberação dele com \"Recalcular\", calcule este funcionário e depois aquele "
    "de novo com \"Calcular Um\".");
const QString AvisoVinteDepende = QStringLiteral(
    "O INSS e o IRRF de 20 - CLÁUDIO ROCHA (empresa 1) dependem deste vínculo do mesmo CPF: calcule-o de novo com "
    "\"Calcular Um\".");
const QString RecusaCalculadoDepois = QStringLiteral(
    "Liberação interrompida no funcionário 20 - CLÁUDIO ROCHA:\no INSS e o IRRF aguardam o outro vínculo do mesmo "
    "CPF, 9 - CLÁUDIO ROCHA (empresa 1), calculado depois dele: calcule este funcionário de novo com \"Calcular "
    "Um\" antes de liberar.");

// Each order, step by step: who is in the history after it, the mark of each link, and
// what the release said (its messages whole; none after a calculation is checked here).
TEST_F(VinculosPendentes, ReleaseRefusesALaterLinkWhoseTaxesWaitForAnEarlierOneInEveryOrder)
{
    struct Passo {
        const char *acao;
        QList<int> liberados;
        const char *marca9, *marca20;
        QStringList avisos;  // of a release, or when some are given: exactly these
    };
    struct Caminho {
        const char *nome;
        std::vector<Passo> passos;
        const char *inss9, *inss20;  // both released in the end with these; nullptr: not both released
    } caminhos[] = {
        {"Calcular Todos, then Liberar Todos: 9 is final on its own, 20 was never calculated",
         {{"Todos", {}, "-", "-", {}}, {"Liberar Todos", {1, 9}, "-", "-", {TextoNuncaCalculados + Nome20}}},
         nullptr, nullptr},
        {"the clerk's road: Todos, Um 20, Liberar Todos releases everyone, saying nothing",
         {{"Todos", {}, "-", "-", {}}, {"Um 20", {}, "-", "-", {}}, {"Liberar Todos", {1, 9, 20}, "-", "-", {}}},
         "641,51", "346,58"},
        {"Um 9, Um 20, Um 1, each released alone",
         {{"Um 9", {}, "-", "-", {}},
          {"Liberar 9", {9}, "-", "-", {}},
          {"Um 20", {9}, "-", "-", {}},
          {"Liberar 20", {9, 20}, "-", "-", {}},
          {"Um 1", {9, 20}, "-", "-", {}},
          {"Liberar 1", {1, 9, 20}, "-", "-", {}}},
         "641,51", "346,58"},
        {"20 first: Um 20 waits for 9, Um 9 leaves it marked, Um 20",
         {{"Um 20", {}, "-", "S", {}},
          {"Liberar 20", {}, "-", "S", {RecusaAguardandoNove}},
          {"Um 9", {}, "-", "S", {}},
          {"Um 1", {}, "-", "S", {}},
          {"Liberar Todos", {1, 9}, "-", "S", {TextoAguardando + Nome20}},
          {"Um 20", {1, 9}, "-", "-", {}},
          {"Liberar Todos", {1, 9, 20}, "-", "-", {}}},
         "641,51", "346,58"},
        {"the first link calculated again with other pay holds the second back until it is calculated again",
         {{"Todos", {}, "-", "-", {}},
          {"Um 20", {}, "-", "-", {}},
          {"Salario 9 7000", {}, "-", "-", {}},
          {"Um 9", {}, "-", "S", {}},
          {"Liberar 20", {}, "-", "S", {RecusaCalculadoDepois}},
          {"Liberar Todos", {1, 9}, "-", "S", {TextoAguardando + Nome20}},
          {"Um 20", {1, 9}, "-", "-", {}},
          {"Liberar Todos", {1, 9, 20}, "-", "-", {}}},
         "781,51", "206,58"},
        {"a released second link refuses the first link's calculation with other pay, nothing written, until "
         "its release is undone",
         {{"Um 9", {}, "-", "-", {}},
          {"Um 20", {}, "-", "-", {}},
          {"Liberar 20", {20}, "-", "-", {}},
          {"Salario 9 7000", {20}, "-", "-", {}},
          {"Um 9", {20}, "-", "-", {RecusaSegundoLiberado}},
          {"Recalcular 20", {}, "-", "-", {}},
          {"Um 9", {}, "-", "S", {AvisoVinteDepende}},
          {"Um 20", {}, "-", "-", {}},
          {"Um 1", {}, "-", "-", {}},
          {"Liberar Todos", {1, 9, 20}, "-", "-", {}}},
         "781,51", "206,58"},
        {"the first link calculated again on the same pay beside a released second goes through",
         {{"Todos", {}, "-", "-", {}},
          {"Um 20", {}, "-", "-", {}},
          {"Liberar 20", {20}, "-", "-", {}},
          {"Todos", {20}, "-", "-", {}},
          {"Um 9", {20}, "-", "-", {}},
          {"Liberar Todos", {1, 9, 20}, "-", "-", {}}},
         "641,51", "346,58"},
        {"the second link calculated again with other pay never holds the first",
         {{"Todos", {}, "-", "-", {}},
          {"Um 20", {}, "-", "-", {}},
          {"Um 20", {}, "-", "-", {}},
          {"Liberar Todos", {1, 9, 20}, "-", "-", {}}},
         "641,51", "346,58"},
    };
    for (const Caminho &c : caminhos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM RDEGERAL"));
        exec(QStringLiteral("DELETE FROM FOLGERAL"));
        exec(QStringLiteral("DELETE FROM RDEMES"));
        exec(QStringLiteral("DELETE FROM FOLMES"));
        exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 6000 WHERE CODIGO = '09009'"));
        PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
        for (const Passo &p : c.passos) {
            SCOPED_TRACE(p.acao);
            prompter->clear();
            faz(QString::fromUtf8(p.acao));
            EXPECT_EQ(liberados(), p.liberados);
            EXPECT_EQ(marca(9), QString::fromLatin1(p.marca9));
            EXPECT_EQ(marca(20), QString::fromLatin1(p.marca20));
            if (QByteArray(p.acao).startsWith("Liberar") || !p.avisos.isEmpty())
                EXPECT_EQ(prompter->messages(), p.avisos);
        }
        if (c.inss9)
            confereLiberadosComImpostos(c.inss9, c.inss20);
        else
            EXPECT_EQ(historico("INSS", 9), QStringLiteral("641,51")) << "the first link released alone, final";
    }
}

// Refused, the link leaves nothing of the release behind: no history header or item, the
// header still to release.
TEST_F(VinculosPendentes, ARefusedLinkLeavesNothingWritten)
{
    faz(QStringLiteral("Um 20"));
    faz(QStringLiteral("Liberar 20"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = 20")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = 20")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM FOLMES WHERE MATFUN = 20")).toInt(), 0);
}

// The refused calculation of the first link leaves his month as it was: the old pay, the
// INSS of his own 6.000,00 and nothing marked.
TEST_F(VinculosPendentes, ARefusedFirstLinkKeepsHisMonthAsItWas)
{
    for (const char *acao : {"Um 9", "Um 20", "Liberar 20", "Salario 9 7000", "Um 9"})
        faz(QString::fromLatin1(acao));
    auto cabecalho = [this](const char *coluna) {
        return Currency::fromVariant(valor(QStringLiteral("SELECT %1 FROM FOLMES WHERE MATFUN = 9 AND EMPRESA = 1 "
                                                          "AND MESANO = '032026'")
                                               .arg(QString::fromLatin1(coluna))))
            .value_or(Currency())
            .toBrazilianPlain(2);
    };
    EXPECT_EQ(cabecalho("BASINSS"), QStringLiteral("6000,00"));
    EXPECT_EQ(cabecalho("INSS"), QStringLiteral("641,51"));
    EXPECT_EQ(cabecalho("IRRF"), QStringLiteral("385,10"));
    EXPECT_EQ(marca(20), QStringLiteral("-"));
    EXPECT_EQ(historico("INSS", 20), QStringLiteral("346,58"));
}

// The first link (9) ended in the month: his header gone, his termination paid 2.000,00 and
// withheld 155,68 alone. The second link's month is his pay of the month too (Lei 8.212/1991
// art. 28 I and §5º): 20 withholds the INSS of the sum less what the termination withheld,
// in the order the clerk takes, never the INSS of his own pay alone.
//  - 20 at 8.000,00: the sum 10.000,00 passes the ceiling: 988,09 - 155,68 = 832,41 (alone
//    921,51);
//  - 20 at 3.000,00: INSS(5.000,00) = 121,575 + 115,3656 + 174,1716 + 645,73 x 14 % =
//    501,5144: 501,51 - 155,68 = 345,83 (alone 248,60).
// The termination is not worked out again; the person's IRRF is untouched (the termination's
// pay here has none).
TEST_F(VinculosPendentes, TheSecondLinksMonthCountsTheFirstLinksTerminationOfTheMonth)
{
    struct Caso {
        int salario20;
        const char *inss20;
    } casos[] = {{8000, "832.41"}, {3000, "345.83"}};
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS, EXTRA, RSR) "
                        "VALUES ('170', 1, 'SALDO', 'S', 'S', 'S', 'N', 'N')"));
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.salario20);
        for (const char *tabela : {"RDERES", "RESCISOES", "RDEGERAL", "FOLGERAL", "RDEMES", "FOLMES"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
        exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = ? WHERE CODIGO = '02002'"), {k.salario20});
        PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
        exec(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = 9"));
        exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SAIDA, STATUS) "
                            "VALUES (9, 1, 1, '032026', '2026-03-10', 1)"));
        for (const auto &[codigo, v] : {std::pair{"170", "2000"}, std::pair{"501", "155.68"}})
            exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, TIPO, VALOR, INCINSS, "
                                "INCIRRF) VALUES (9, 1, 1, ?, 0, 0, ?, ?, 'N')"),
                 {QString::fromLatin1(codigo), QVariant::fromValue(*Currency::parse(QString::fromLatin1(v))),
                  QString::fromLatin1(codigo == std::string("170") ? "S" : "N")});
        prompter->clear();
        faz(QStringLiteral("Um 20"));
        EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SUM(VALOR) FROM RDEMES WHERE MATFUN = 20 AND "
                                                             "EMPRESA = 1 AND MESANO = '032026' AND CODRDE = '501'")))
                      .value_or(Currency())
                      .toPlainText(2),
                  QString::fromLatin1(k.inss20))
            << prompter->messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(marca(20), QStringLiteral("-"));
        EXPECT_GE(Currency::fromVariant(valor(QStringLiteral("SELECT LIQUIDO FROM FOLMES WHERE MATFUN = 20")))
                      .value_or(Currency()),
                  Currency());
        EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SUM(VALOR) FROM RDERES WHERE CODIGO = 9 AND "
                                                             "CODRDE = '501'")))
                      .value_or(Currency())
                      .toPlainText(2),
                  QStringLiteral("155.68"))
            << "the termination as it was withheld";
    }
}

// The second link (20) ended in the month: its header gone, its termination withheld the
// INSS of 8.000,00 (the first link's 6.000,00 and its own 2.000,00) less the first's
// 641,51: 921,51 - 641,51 = 280,00 (Lei 8.212/1991 art. 28 I and §5º). The first link
// calculated again:
//  - on the same pay: nothing changes for the termination, nothing said;
//  - with 7.000,00, the termination would withhold the ceiling 988,09 less 781,51 = 206,58:
//    released, it is not worked out again, and the first link's month is calculated all the
//    same ("Calcular Todos" as "Calcular Um"), the clerk told the 73,42 withheld too much;
//    still to release, the termination is named to be calculated again.
TEST_F(VinculosPendentes, TheFirstLinkAfterTheSecondLinksTerminationOfTheMonth)
{
    const QString diferenca = QStringLiteral(
        "A rescisão já liberada do outro vínculo do mesmo CPF, 20 - CLÁUDIO ROCHA (empresa 1), reteve INSS de 280,00 "
        "sobre a folha deste funcionário como estava; com a folha de agora reteria 206,58. A diferença (73,42 retidos a "
        "mais) fica para acertar por fora da folha: uma rescisão liberada não é calculada de novo.");
    const QString aviso = QStringLiteral("O INSS da rescisão de 20 - CLÁUDIO ROCHA (empresa 1) depende deste vínculo "
                                         "do mesmo CPF: calcule-a de novo antes de liberá-la.");
    struct Caso {
        const char *nome;
        int status;             // the termination's
        const char *salario9, *acao;
        const char *inss9;      // the first link's header after it
        QStringList avisos;
    } casos[] = {
        {"released, the same pay", 1, "6000", "Um 9", "641,51", {}},
        {"released, other pay: calculated, the difference told", 1, "7000", "Um 9", "781,51", {diferenca}},
        {"released, other pay, Calcular Todos: the same", 1, "7000", "Todos", "781,51", {diferenca}},
        {"to release, other pay: calculated, the termination named", 0, "7000", "Um 9", "781,51", {aviso}},
        {"to release, the same pay", 0, "6000", "Todos", "641,51", {}},
    };
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS, EXTRA, RSR) "
                        "VALUES ('170', 1, 'SALDO', 'S', 'S', 'S', 'N', 'N')"));
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        for (const char *tabela : {"RDERES", "RESCISOES", "RDEGERAL", "FOLGERAL", "RDEMES", "FOLMES"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
        exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 6000 WHERE CODIGO = '09009'"));
        PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
        exec(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = 20"));
        faz(QStringLiteral("Um 9"));
        exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SAIDA, STATUS) "
                            "VALUES (20, 1, 1, '032026', '2026-03-10', 0)"));
        for (const auto &[codigo, v] : {std::pair{"170", 2000}, std::pair{"501", 280}})
            exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, TIPO, VALOR, INCINSS, "
                                "INCIRRF) VALUES (20, 1, 1, ?, 0, 0, ?, ?, 'N')"),
                 {QString::fromLatin1(codigo), v, QString::fromLatin1(codigo == std::string("170") ? "S" : "N")});
        exec(QStringLiteral("UPDATE RESCISOES SET STATUS = ? WHERE CODIGO = 20"), {k.status});
        ASSERT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT BASINSS FROM RESCISOES WHERE CODIGO = 20")))
                      .value_or(Currency())
                      .toBrazilianPlain(2),
                  QStringLiteral("2000,00"));
        faz(QStringLiteral("Salario 9 ") + QString::fromLatin1(k.salario9));
        prompter->clear();
        faz(QString::fromLatin1(k.acao));
        EXPECT_EQ(prompter->messages(), k.avisos);
        EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT INSS FROM FOLMES WHERE MATFUN = 9")))
                      .value_or(Currency())
                      .toBrazilianPlain(2),
                  QString::fromLatin1(k.inss9));
    }
}

// A database an older version left in the middle of the month: "Calcular Todos" ran there
// and left the first link (9) with his calculation without INSS and IRRF, nothing marking
// it. The login's upgrade adds the mark and sets it on such a header, so the release
// refuses 9 until he is calculated again.
TEST_F(VinculosPendentes, AnOlderVersionsMonthIsMarkedByTheUpgrade)
{
    faz(QStringLiteral("Todos"));
    dados->CDS_FolMes->close();
    db::Connection &c = dados->TOLV.connection();
    // what the older version left: 9 without his taxes
    exec(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = 9 AND CODRDE IN ('501', '502')"));
    // the database as the version before left it: no column, the script not recorded
    // The report view of the header as the older release made it (before these columns), so
    // that the columns can go; its script runs again with the others.
    c.execute(QStringLiteral("CREATE OR ALTER VIEW RU_FOLMES AS SELECT MATFUN, EMPRESA, MESANO FROM FOLMES"));
    c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '2198_'"));
    c.execute(QStringLiteral("ALTER TABLE FOLMES DROP IMPOSTOS_PENDENTES"));
    c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '2185_'"));
    ASSERT_TRUE(valor(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FOLMES' "
                                     "AND RDB$FIELD_NAME = 'IMPOSTOS_PENDENTES'"))
                    .isNull());
    EXPECT_EQ(db::schema::atualiza(c, db::schema::MainDatabase), 2);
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

// On the "Mensal" screen of the demo's December: "Calcular Todos" calculates Cláudio's first
// link (9) on his own, final; "Liberar Todos" then releases everyone but the second link
// (20), never calculated, and names it; the road of the screen, "Calcular Todos", "Calcular
// Um" on 20, "Liberar Todos", releases all 19 with the INSS of the sum and without a second
// calculation of 9.
class TelaVinculosPendentes : public test::FolhaDemoNaTela {
public:
    int historico(const QString &condicao)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1 ") + condicao)
            .toInt();
    }
    QString coluna(const char *nome, int matfun)
    {
        return Currency::fromVariant(valor(QStringLiteral("SELECT %1 FROM FOLMES WHERE MATFUN = ? AND EMPRESA = 1 "
                                                          "AND MESANO = '122026'")
                                               .arg(QString::fromLatin1(nome)),
                                           {matfun}))
            .value_or(Currency())
            .toBrazilianPlain();
    }
    void calculaUm(TFR_CalcZuzaz &tela, int matfun)
    {
        ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {matfun}));
        tela.BTCalcUMClick();
    }
    void liberaTodos(TFR_CalcZuzaz &tela)
    {
        prompter->clear();
        prompter->answerConfirm(true);
        tela.BitBtn5Click();
    }
};

TEST_F(TelaVinculosPendentes, TheScreensRoadReleasesEveryoneWithoutASecondCalculationOfTheFirstLink)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    tela.BTCalcTDClick();
    const QString inss9 = coluna("INSS", 9), irrf9 = coluna("IRRF", 9);
    EXPECT_NE(inss9, QStringLiteral("0,00")) << "the first link's INSS is final on its own";
    liberaTodos(tela);
    EXPECT_EQ(historico(QString()), 18);
    EXPECT_EQ(historico(QStringLiteral("AND MATFUN = 20")), 0);
    EXPECT_EQ(prompter->messages(), QStringList{TextoNuncaCalculados + QStringLiteral("20 - CLÁUDIO MARCOS ROCHA")});

    prompter->clear();
    calculaUm(tela, 20);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    liberaTodos(tela);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(historico(QString()), 19);
    EXPECT_EQ(coluna("INSS", 9), inss9);
    EXPECT_EQ(coluna("IRRF", 9), irrf9);
    EXPECT_EQ(historico(QStringLiteral("AND MATFUN IN (9, 20) AND INSS > 0")), 2);
}

// The road taken, the clerk keys overtime for the first link (9) and calculates him again
// with "Calcular Um": the second link (20) is named, "Liberar Todos" leaves it for another
// calculation, and once 20 is calculated again both are released on the same sums. Overtime
// keyed for the second link and its calculation never hold the first.
TEST_F(TelaVinculosPendentes, AFirstLinksNewPayHoldsTheSecondBackOnTheScreen)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    tela.BTCalcTDClick();
    calculaUm(tela, 20);

    // the second's new pay: nobody named, the first untouched
    exec(QStringLiteral("UPDATE OR INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDEXT, STATUS) "
                        "VALUES (20, 1, '122026', 10, 9) MATCHING (MATFUN, EMPRESA, MESANO)"));
    prompter->clear();
    calculaUm(tela, 20);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();

    exec(QStringLiteral("UPDATE OR INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDEXT, STATUS) "
                        "VALUES (9, 1, '122026', 20, 9) MATCHING (MATFUN, EMPRESA, MESANO)"));
    prompter->clear();
    calculaUm(tela, 9);
    ASSERT_EQ(prompter->messages().size(), 1) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("O INSS e o IRRF de 20 - CLÁUDIO MARCOS ROCHA")))
        << prompter->messages()[0].toStdString();

    liberaTodos(tela);
    EXPECT_EQ(historico(QString()), 18);
    EXPECT_EQ(historico(QStringLiteral("AND MATFUN = 20")), 0);
    EXPECT_EQ(prompter->messages(), QStringList{TextoAguardando + QStringLiteral("20 - CLÁUDIO MARCOS ROCHA")});

    prompter->clear();
    calculaUm(tela, 20);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    liberaTodos(tela);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(historico(QString()), 19);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026' AND LIQUIDO < 0")).toInt(), 0);
}

// "Liberar Um" on the second link (20), then overtime keyed for the first (9) and "Calcular
// Um" on him: refused, named, his month as it was. "Recalcular" on 20 undoes its release;
// 9 is then calculated and names 20, which "Calcular Um" and "Liberar Todos" settle.
TEST_F(TelaVinculosPendentes, AReleasedSecondLinkHoldsTheFirstLinksNewPayOnTheScreen)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    tela.BTCalcTDClick();
    calculaUm(tela, 20);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {20}));
    prompter->clear();
    prompter->answerConfirm(true);
    tela.BitBtn2Click();
    ASSERT_EQ(historico(QStringLiteral("AND MATFUN = 20")), 1);
    const QString inss9 = coluna("INSS", 9), liquido9 = coluna("LIQUIDO", 9), base9 = coluna("BASINSS", 9);

    exec(QStringLiteral("UPDATE OR INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDEXT, STATUS) "
                        "VALUES (9, 1, '122026', 20, 9) MATCHING (MATFUN, EMPRESA, MESANO)"));
    prompter->clear();
    calculaUm(tela, 9);
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral(
                  "Cálculo interrompido no funcionário 9 - CLÁUDIO MARCOS ROCHA:\no INSS e o IRRF do outro vínculo do "
                  "mesmo CPF, 20 - CLÁUDIO MARCOS ROCHA (empresa 1), já liberado neste mês, foram calculados sobre a "
                  "folha deste funcionário como estava, e este cálculo a muda.\nDesfaça a liberação dele com "
                  "\"Recalcular\", calcule este funcionário e depois aquele de novo com \"Calcular Um\".")});
    EXPECT_EQ(coluna("INSS", 9), inss9);
    EXPECT_EQ(coluna("LIQUIDO", 9), liquido9);
    EXPECT_EQ(coluna("BASINSS", 9), base9);

    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {20}));
    prompter->answerConfirm(true);
    tela.BTRecalcClick();
    EXPECT_EQ(historico(QStringLiteral("AND MATFUN = 20")), 0);
    prompter->clear();
    calculaUm(tela, 9);
    ASSERT_EQ(prompter->messages().size(), 1) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("O INSS e o IRRF de 20 - CLÁUDIO MARCOS ROCHA")))
        << prompter->messages()[0].toStdString();
    EXPECT_NE(coluna("BASINSS", 9), base9);
    prompter->clear();
    calculaUm(tela, 20);
    liberaTodos(tela);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(historico(QString()), 19);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026' AND LIQUIDO < 0")).toInt(), 0);
}

} // namespace
