#include "RescisaoFixture.h"

#include "events/RegrasRescisao.h"

namespace zuzaz::test {
namespace {

using RescisaoNova = RescisaoFixture;
using RescisaoGravacao = RescisaoFixture;
using RescisaoLiberacao = RescisaoFixture;
using RescisaoExclusao = RescisaoFixture;

// --- opening a termination -------------------------------------------------------------

TEST_F(RescisaoNova, RefusesWithoutNoticeWithAnOpenLeaveOrWithoutVacationDueDate)
{
    funcionario(10, 1, QDate(2020, 1, 6));
    EXPECT_EQ(VerificaNovaRescisao(conexao(), 1, 10), TextoFacaAviso);
    // a notice of the same code in another company does not count
    aviso(10, 2, QDate(2026, 3, 2), QDate(2026, 3, 31));
    EXPECT_EQ(VerificaNovaRescisao(conexao(), 1, 10), TextoFacaAviso);

    aviso(10, 1, QDate(2026, 3, 2), QDate(2026, 3, 31));
    exec(QStringLiteral("insert into ocorrencias (matfun, empresa, codigo, datini, status) values (10, 1, 116, ?, 0)"),
         {QDate(2026, 2, 1)});
    EXPECT_EQ(VerificaNovaRescisao(conexao(), 1, 10), TextoAfastamentoAtivo);
    exec(QStringLiteral("update ocorrencias set status = 1, datfim = ? where matfun = 10"), {QDate(2026, 2, 20)});
    EXPECT_EQ(VerificaNovaRescisao(conexao(), 1, 10), QString());

    funcionario(11, 1, QDate(2020, 1, 6), QVariant(QMetaType(QMetaType::QDate)));
    aviso(11, 1, QDate(2026, 3, 2), QDate(2026, 3, 31));
    EXPECT_EQ(VerificaNovaRescisao(conexao(), 1, 11), TextoInformeVencFerias);
}

TEST_F(RescisaoNova, FirstTerminationIsCopyOneAndALaterOneTheNextCopy)
{
    funcionario(10, 1, QDate(2020, 1, 6));
    funcionario(10, 2, QDate(2020, 1, 6));
    EXPECT_EQ(ProximaViaRescisao(conexao(), 1, 10), 1);
    rescisao(10, 1, 1, 1, QStringLiteral("022026"));
    rescisao(10, 2, 1, 0, QStringLiteral("022026"));
    rescisao(10, 2, 2, 0, QStringLiteral("022026"));
    EXPECT_EQ(ProximaViaRescisao(conexao(), 1, 10), 2);  // the other company's copies don't count

    ClientDataSet &cds = abreRescisoes();
    AcrescentaRescisao(cds, {1, 10, 2}, QStringLiteral("001001001"), dinheiro("2000.00"), dinheiro("150.00"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("RECFGTS")).asInteger(), 1);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("REMBAS")).asCurrency(), dinheiro("2150.00"));
    cds.fieldByName(QStringLiteral("SAIDA")).setAsDate(QDate(2026, 3, 20));
    cds.fieldByName(QStringLiteral("DATA_GRRF")).setAsDate(QDate(2026, 3, 25));
    ASSERT_TRUE(GravaRescisao(cds, conexao(), 1));
    EXPECT_EQ(statusRescisao(10, 1, 2), 0);
    EXPECT_EQ(scalar(QStringLiteral("select codset from rescisoes where codigo = 10 and empresa = 1 and viares = 2"))
                  .toString(),
              QStringLiteral("001001001"));
}

// --- notice days of the cause ------------------------------------------------------------

TEST_F(RescisaoNova, CauseClearsItsRightsAndAddsTheTableDaysForTheYears)
{
    // the table the schema delivers: 30 days plus 3 per whole year, 90 from 20 years on
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from aviso_dias")).toInt(), 21);
    exec(QStringLiteral("insert into rescisoes_direitos (codigo, codaft, codrde, tipo, valorpg, valor_1, valor_2) "
                        "values (1, 3, '110', 0, 100, 50, 50)"));
    exec(QStringLiteral("insert into rescisoes_direitos (codigo, codaft, codrde, tipo, valorpg, valor_1, valor_2) "
                        "values (2, 3, '111', 1, 100, 50, 50)"));
    exec(QStringLiteral("insert into rescisoes_direitos (codigo, codaft, codrde, tipo, valorpg, valor_1, valor_2) "
                        "values (3, 2, '110', 0, 100, 50, 50)"));
    const QDate adm(2024, 1, 1);
    const QDate aviso = adm.addYears(2);  // the second anniversary: 2 whole years
    // the table's row is the whole notice: an indemnified notice is not 30 + 36
    EXPECT_EQ(DiasAvisoCausa(conexao(), 3, aviso, aviso, adm), 36);
    EXPECT_EQ(DiasAvisoCausa(conexao(), 3, aviso, aviso.addDays(29), adm), 36);
    // the cause's eSocial reason: the end of a fixed term has no notice, a resignation
    // (also a public servant's, reason 07) owes 30
    exec(QStringLiteral("update or insert into taboco (codigo, descricao, cod_es) values (3, 'TÉRMINO DE CONTRATO', "
                        "'06') matching (codigo)"));
    exec(QStringLiteral("update or insert into taboco (codigo, descricao, cod_es) values (9, 'EXONERAÇÃO A PEDIDO', "
                        "'07') matching (codigo)"));
    EXPECT_EQ(DiasAvisoCausa(conexao(), 3, aviso, aviso, adm), 0);
    EXPECT_EQ(DiasAvisoCausa(conexao(), 9, aviso, aviso.addDays(29), adm.addYears(-1)), 30);
    EXPECT_EQ(DiasAvisoCausa(conexao(), 2, aviso.addDays(-1), aviso.addDays(29), adm), 33);  // a day short: 1 year
    EXPECT_EQ(DiasAvisoCausa(conexao(), 2, adm.addDays(548), adm.addDays(560), adm), 33);  // 1 year 6 months
    EXPECT_EQ(DiasAvisoCausa(conexao(), 4, aviso, aviso, adm), 30);  // a resignation: 30 whatever the years
    // 26 years: the row of 20 years and more, 90 days
    EXPECT_EQ(DiasAvisoCausa(conexao(), 2, QDate(2026, 3, 2), QDate(2026, 3, 31), QDate(2000, 1, 3)), 90);

    const auto r = exec(QStringLiteral("select codigo, valorpg, valor_1, valor_2 from rescisoes_direitos order by codigo"));
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][1]), Currency());  // cause 3, TIPO 0: cleared
    EXPECT_EQ(Currency::fromVariant(r.rows[0][2]), Currency());
    EXPECT_EQ(Currency::fromVariant(r.rows[1][1]), dinheiro("100"));  // TIPO 1 kept
    EXPECT_EQ(Currency::fromVariant(r.rows[2][1]), Currency());       // cause 2, cleared by its own choice
}

// --- save ----------------------------------------------------------------------------------

TEST_F(RescisaoGravacao, RefusesNoExitDateAnExitAfterTheGrrfDateOrWithoutOne)
{
    funcionario(10, 1, QDate(2026, 1, 1));
    ClientDataSet &cds = abreRescisoes();
    AcrescentaRescisao(cds, {1, 10, 1}, QString(), Currency(), Currency());
    cds.fieldByName(QStringLiteral("DATA_GRRF")).setAsDate(QDate(2026, 3, 20));
    EXPECT_FALSE(GravaRescisao(cds, conexao(), 1));  // a termination without its month
    cds.fieldByName(QStringLiteral("DATA_GRRF")).clear();
    cds.fieldByName(QStringLiteral("SAIDA")).setAsDate(QDate(2026, 3, 20));
    EXPECT_FALSE(GravaRescisao(cds, conexao(), 1));  // no GRRF date counts as earlier
    cds.fieldByName(QStringLiteral("DATA_GRRF")).setAsDate(QDate(2026, 3, 19));
    EXPECT_FALSE(GravaRescisao(cds, conexao(), 1));
    EXPECT_EQ(prompter->messages(), QStringList({TextoInformeSaida, TextoGrrfAntesSaida, TextoGrrfAntesSaida}));
    EXPECT_EQ(cds.state(), DataSetState::Insert);
    EXPECT_EQ(statusRescisao(10, 1, 1), -1);  // nothing written
    cds.fieldByName(QStringLiteral("DATA_GRRF")).setAsDate(QDate(2026, 3, 20));
    EXPECT_TRUE(GravaRescisao(cds, conexao(), 1));
}

TEST_F(RescisaoGravacao, StoresMonthsWorkedRemunerationsMonthAndMinimumBases)
{
    const QDate saida(2026, 2, 16);
    funcionario(10, 1, saida.addDays(-75));  // 2.5 months -> 2
    funcionario(10, 2, saida.addDays(-75));
    auto historico = [this](int emp, const char *mes, const char *base) {
        exec(QStringLiteral("insert into folgeral (matfun, empresa, mesano, basinss) values (10, ?, ?, ?)"),
             {emp, QString::fromLatin1(mes), QVariant::fromValue(dinheiro(base))});
    };
    historico(1, "122025", "1800.00");
    historico(1, "012026", "1900.50");
    historico(2, "122025", "9999.00");  // same code in another company
    historico(2, "012026", "9999.00");
    ClientDataSet &cds = abreRescisoes();
    AcrescentaRescisao(cds, {1, 10, 1}, QString(), dinheiro("2000"), Currency());
    cds.fieldByName(QStringLiteral("AVISO")).setAsDate(saida.addDays(-29));
    cds.fieldByName(QStringLiteral("SAIDA")).setAsDate(saida);
    cds.fieldByName(QStringLiteral("DATA_GRRF")).setAsDate(saida);
    ASSERT_TRUE(GravaRescisao(cds, conexao(), 1));

    const auto r = exec(QStringLiteral("select meses_trab, rem_ant, rem_penultimo, rem_atual, mesano, basfgts, basinss "
                                       "from rescisoes where codigo = 10 and empresa = 1 and viares = 1"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 2);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][1]), dinheiro("1800.00"));  // December of the year before
    EXPECT_EQ(Currency::fromVariant(r.rows[0][2]), dinheiro("1900.50"));  // January
    EXPECT_EQ(Currency::fromVariant(r.rows[0][3]), Currency());           // FGTS base before the minimum
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("022026"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][5]), dinheiro("1.00"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][6]), dinheiro("1.00"));
}

// The FGTS fine: saved with the header from the balance typed for the GRRF and the FGTS
// base, at the worker's FGTS rate and the rate of the cause's eSocial reason; stored again
// when the base or the cause changes (Lei 8.036/1990 art. 18; CLT art. 484-A I b).
TEST_F(RescisaoGravacao, TheFgtsFineAndItsBaseAreStoredByTheCause)
{
    funcionario(10, 1, QDate(2020, 1, 6));
    funcionario(10, 2, QDate(2020, 1, 6));
    exec(QStringLiteral("update funcionarios set perfgts = 8 where codigo = 10 and emp = 1"));
    exec(QStringLiteral("update funcionarios set perfgts = 2 where codigo = 10 and emp = 2"));  // same code elsewhere
    exec(QStringLiteral("insert into taboco (codigo, descricao, cod_es) values (8, 'ACORDO', '33')"));
    exec(QStringLiteral("insert into taboco (codigo, descricao, cod_es) values (4, 'PEDIDO DE DEMISSÃO', '07')"));
    exec(QStringLiteral("insert into taboco (codigo, descricao, cod_es) values (12, 'SEM JUSTA CAUSA', '02')"));
    ClientDataSet &cds = abreRescisoes();
    AcrescentaRescisao(cds, {1, 10, 1}, QString(), dinheiro("5000"), Currency());
    cds.fieldByName(QStringLiteral("CODAFT")).setAsInteger(12);
    cds.fieldByName(QStringLiteral("AVISO")).setAsDate(QDate(2026, 3, 2));
    cds.fieldByName(QStringLiteral("SAIDA")).setAsDate(QDate(2026, 3, 31));
    cds.fieldByName(QStringLiteral("DATA_GRRF")).setAsDate(QDate(2026, 3, 31));
    cds.fieldByName(QStringLiteral("SALDO_RESCISAO")).setAsCurrency(dinheiro("10000"));
    ASSERT_TRUE(GravaRescisao(cds, conexao(), 1));
    auto multa = [this] {
        const auto r = exec(QStringLiteral("select base_multafgts, multafgts from rescisoes "
                                           "where codigo = 10 and empresa = 1 and viares = 1"));
        return Currency::fromVariant(r.rows.at(0)[0])->toPlainText(2) + QLatin1Char(' ') +
               Currency::fromVariant(r.rows.at(0)[1])->toPlainText(2);
    };
    // no item yet: the base 1.00 the save stores owes no deposit; 40 % of 10,000.00
    EXPECT_EQ(multa(), QStringLiteral("10000.00 4000.00"));

    // the items leave an FGTS base of 5,000.00: 8 % is 400.00 more
    exec(QStringLiteral("update rescisoes set basfgts = 5000 where codigo = 10 and empresa = 1"));
    struct Caso {
        int causa;
        const char *esperado;
    } casos[] = {{12, "10400.00 4160.00"}, {8, "10400.00 2080.00"}, {4, "10400.00 0.00"}};
    for (const Caso &c : casos) {
        exec(QStringLiteral("update rescisoes set codaft = ? where codigo = 10 and empresa = 1"), {c.causa});
        const MultaFGTS m = AtualizaMultaFGTS(conexao(), {1, 10, 1});
        EXPECT_EQ(multa(), QString::fromLatin1(c.esperado)) << c.causa;
        EXPECT_EQ(m.base.toPlainText(2) + QLatin1Char(' ') + m.valor.toPlainText(2), QString::fromLatin1(c.esperado));
    }
}

// --- release and status change -----------------------------------------------------------

TEST_F(RescisaoLiberacao, RefusedWhileThePayrollOfTheMonthHoldsTheEmployee)
{
    funcionario(10, 1, QDate(2020, 1, 6));
    rescisao(10, 1, 1, 0, QStringLiteral("032026"), 2, QDate(2026, 3, 20));
    exec(QStringLiteral("insert into folmes (matfun, empresa, mesano) values (10, 1, '032026')"));
    EXPECT_FALSE(LiberaRescisao(conexao(), {1, 10, 1}));
    // who, which month and what to do there, then here
    EXPECT_EQ(prompter->messages(), QStringList{TextoExcluaFolhaDoMes(QStringLiteral("10 - FUNCIONARIO 10"),
                                                                      QStringLiteral("032026"), false)});
    EXPECT_TRUE(prompter->messages().value(0).startsWith(TextoExcluaFolha +
                                                         QStringLiteral(": 10 - FUNCIONARIO 10 ainda está na folha "
                                                                        "de 03/2026.")));
    EXPECT_TRUE(prompter->questions().isEmpty());
    // released there, the month is to be undone first
    exec(QStringLiteral("update folmes set status = 2 where matfun = 10 and empresa = 1"));
    EXPECT_FALSE(LiberaRescisao(conexao(), {1, 10, 1}));
    EXPECT_TRUE(prompter->messages().last().contains(QStringLiteral("pressione \"Recalcular\" (o mês dele já foi "
                                                                    "liberado), exclua-o em \"Funcionário na folha\"")))
        << prompter->messages().last().toStdString();
    EXPECT_EQ(statusRescisao(10, 1, 1), 0);
    EXPECT_EQ(codAft(10, 1), 0);
}

TEST_F(RescisaoLiberacao, MarksTheEmployeeGoneAndTheTerminationReleasedTogether)
{
    funcionario(10, 1, QDate(2020, 1, 6));
    funcionario(10, 2, QDate(2020, 1, 6));
    rescisao(10, 1, 1, 0, QStringLiteral("032026"), 2, QDate(2026, 3, 20));
    // a payroll row of the same code in another company does not hold the release
    exec(QStringLiteral("insert into folmes (matfun, empresa, mesano) values (10, 2, '032026')"));

    // the balance for termination purposes typed: the release confirmation alone
    exec(QStringLiteral("update rescisoes set saldo_rescisao = 3000 where codigo = 10 and empresa = 1"));
    prompter->answerConfirm(false);
    EXPECT_FALSE(LiberaRescisao(conexao(), {1, 10, 1}));
    EXPECT_EQ(statusRescisao(10, 1, 1), 0);

    prompter->answerConfirm(true);
    EXPECT_TRUE(LiberaRescisao(conexao(), {1, 10, 1}));
    EXPECT_EQ(prompter->questions(), (QStringList{TextoConfirmaLiberacao, TextoConfirmaLiberacao}));
    EXPECT_EQ(statusRescisao(10, 1, 1), 1);
    EXPECT_EQ(codAft(10, 1), 2);
    EXPECT_EQ(deslig(10, 1), QDate(2026, 3, 20));
    EXPECT_EQ(codAft(10, 2), 0);  // the other company's employee is untouched
}

TEST_F(RescisaoLiberacao, ReleaseWithoutTheEmployeeChangesNothing)
{
    rescisao(10, 1, 1, 0, QStringLiteral("032026"));
    prompter->answerConfirm(true);  // the fine without the FGTS balance typed
    prompter->answerConfirm(true);
    EXPECT_FALSE(LiberaRescisao(conexao(), {1, 10, 1}));
    EXPECT_EQ(prompter->messages(), QStringList{TextoFuncionarioNaoLocalizado});
    EXPECT_EQ(statusRescisao(10, 1, 1), 0);
}

TEST_F(RescisaoLiberacao, StatusChangeMakesTheEmployeeActiveAndTheTerminationAnAdvanceTerm)
{
    funcionario(10, 1, QDate(2020, 1, 6));
    rescisao(10, 1, 1, 1, QStringLiteral("032026"));
    dispensado(10, 1, 2, QDate(2026, 3, 20));
    prompter->answerConfirm(true);
    EXPECT_TRUE(MudaStatusRescisao(conexao(), {1, 10, 1}));
    EXPECT_EQ(prompter->questions(), QStringList{TextoConfirmaMudaStatus});
    EXPECT_EQ(statusRescisao(10, 1, 1), 2);
    EXPECT_EQ(codAft(10, 1), 0);
    EXPECT_FALSE(deslig(10, 1).isValid());
}

TEST(RescisaoAlteracao, OnlyLevelNineAltersAReleasedTermination)
{
    EXPECT_EQ(VerificaAlteracaoRescisao(1, 5), TextoJaLiberadaAlterar);
    EXPECT_EQ(VerificaAlteracaoRescisao(1, 9), QString());
    EXPECT_EQ(VerificaAlteracaoRescisao(0, 5), QString());
    EXPECT_EQ(VerificaAlteracaoRescisao(2, 5), QString());
}

// --- delete --------------------------------------------------------------------------------

TEST_F(RescisaoExclusao, RefusesAReleasedTerminationOfTheOpenMonth)
{
    funcionario(10, 1, QDate(2020, 1, 6));
    rescisao(10, 1, 1, 1, QStringLiteral("032026"));
    item(10, 1, 1, "110", "500.00");
    EXPECT_FALSE(ExcluiRescisao(conexao(), {1, 10, 1}, QStringLiteral("032026")));
    EXPECT_EQ(prompter->messages(), QStringList{TextoJaLiberadaExcluir});
    EXPECT_EQ(statusRescisao(10, 1, 1), 1);
    EXPECT_EQ(contaItens(10, 1, 1), 1);
}

TEST_F(RescisaoExclusao, AReleasedTerminationOfAClosedMonthGoesWithItsItemsAndTheDismissal)
{
    funcionario(10, 1, QDate(2020, 1, 6));
    rescisao(10, 1, 1, 1, QStringLiteral("022026"), 2, QDate(2026, 2, 20));
    item(10, 1, 1, "110", "500.00");
    item(10, 1, 1, "501", "40.00");
    dispensado(10, 1, 2, QDate(2026, 2, 20));
    aviso(10, 1, QDate(2026, 1, 22), QDate(2026, 2, 20));

    prompter->answerConfirm(false);
    EXPECT_FALSE(ExcluiRescisao(conexao(), {1, 10, 1}, QStringLiteral("032026")));
    EXPECT_EQ(contaItens(10, 1, 1), 2);

    prompter->answerConfirm(true);
    EXPECT_TRUE(ExcluiRescisao(conexao(), {1, 10, 1}, QStringLiteral("032026")));
    EXPECT_EQ(prompter->questions().last(), TextoConfirmaExclusao);
    EXPECT_EQ(statusRescisao(10, 1, 1), -1);
    EXPECT_EQ(contaItens(10, 1, 1), 0);
    EXPECT_EQ(codAft(10, 1), 0);
    EXPECT_FALSE(deslig(10, 1).isValid());
    // the notice stays
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rescisao_aviso where matfun = 10")).toInt(), 1);
}

TEST_F(RescisaoExclusao, DeletingALaterCopyKeepsTheFirstAndTheEmployeesDismissal)
{
    funcionario(10, 1, QDate(2020, 1, 6));
    funcionario(10, 2, QDate(2020, 1, 6));
    rescisao(10, 1, 1, 1, QStringLiteral("022026"), 2, QDate(2026, 2, 20));
    rescisao(10, 1, 2, 0, QStringLiteral("032026"), 2, QDate(2026, 2, 20));
    rescisao(10, 2, 2, 0, QStringLiteral("032026"), 2, QDate(2026, 2, 20));
    item(10, 1, 1, "110", "500.00");
    item(10, 1, 2, "110", "80.00");
    item(10, 2, 2, "110", "80.00");
    dispensado(10, 1, 2, QDate(2026, 2, 20));
    dispensado(10, 2, 7, QDate(2025, 5, 1));

    prompter->answerConfirm(true);
    EXPECT_TRUE(ExcluiRescisao(conexao(), {1, 10, 2}, QStringLiteral("032026")));
    EXPECT_EQ(statusRescisao(10, 1, 2), -1);
    EXPECT_EQ(contaItens(10, 1, 2), 0);
    EXPECT_EQ(statusRescisao(10, 1, 1), 1);  // copy 1 and its items stay
    EXPECT_EQ(contaItens(10, 1, 1), 1);
    EXPECT_EQ(codAft(10, 1), 2);  // still dismissed by the released first copy
    EXPECT_EQ(deslig(10, 1), QDate(2026, 2, 20));
    // company 2's termination, items and employee are untouched
    EXPECT_EQ(statusRescisao(10, 2, 2), 0);
    EXPECT_EQ(contaItens(10, 2, 2), 1);
    EXPECT_EQ(codAft(10, 2), 7);
}

TEST_F(RescisaoExclusao, WithoutTheEmployeeNothingIsDeleted)
{
    rescisao(10, 1, 1, 0, QStringLiteral("032026"));
    item(10, 1, 1, "110", "500.00");
    prompter->answerConfirm(true);
    EXPECT_FALSE(ExcluiRescisao(conexao(), {1, 10, 1}, QStringLiteral("032026")));
    EXPECT_EQ(prompter->messages(), QStringList{TextoFuncionarioNaoLocalizado});
    EXPECT_EQ(statusRescisao(10, 1, 1), 0);
    EXPECT_EQ(contaItens(10, 1, 1), 1);
}

} // namespace
} // namespace zuzaz::test
