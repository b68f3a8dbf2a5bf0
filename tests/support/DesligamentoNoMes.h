#pragma once

// The month's termination of an employee keyed on the terminations screen before the month
// is calculated, as the clerk does it: he leaves the month's payroll first, as the release
// asks; the notice given and indemnified, the cause's rights confirmed, the termination
// calculated and released. For the tests that need a month with a termination made the
// clerk's way. Call through ASSERT_NO_FATAL_FAILURE.
#include "data/Sessao.h"
#include "employees/screens/TelasPesquisa.h"
#include "events/screens/TelasEvents.h"
#include "payroll/screens/TelasPayroll.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/RescisaoPelaTela.h"

namespace zuzaz::test {

inline void desligaNoMesPelaTela(TDMDados &dados, ScopedPrompter &prompter, int matFun, const QDate &data, int causa)
{
    registraTelasPesquisa();
    registraTelasEvents();
    // Saving the termination opens the averages screen when the payroll screens are
    // registered (an earlier test of the run may have done it), a dialog no one answers
    // here: it is left out for this road, as when it is not registered, and put back after.
    struct SemMedias {
        const bool registrada = isActionRegistered(QStringLiteral("TFR_CalcMedias"));
        SemMedias() { unregisterAction(QStringLiteral("TFR_CalcMedias")); }
        ~SemMedias()
        {
            if (registrada)
                registraTelasPayroll();
        }
    } semMedias;
    db::Connection &con = dados.TOLV.connection();
    con.execute(QStringLiteral("delete from FOLMES where MATFUN = ? and EMPRESA = ?"), {matFun, sessao().CodEmpresa});
    TFR_Rescisoes rescisoes;
    rescisoes.show();
    ASSERT_NO_FATAL_FAILURE(digitaRescisao(rescisoes, dados, prompter, matFun, data, causa));
    rescisoes.BtCal1Click();
    prompter->answerConfirm(true);  // the FGTS balance for the fine was not typed: go on
    prompter->answerConfirm(true);  // "Liberando não será possivel fazer alterações nem excluir"
    rescisoes.BTLibClick();
    ASSERT_EQ(con.execute(QStringLiteral("select STATUS from RESCISOES where CODIGO = ? and EMPRESA = ?"),
                          {matFun, sessao().CodEmpresa})
                  .rows.at(0)
                  .at(0)
                  .toInt(),
              1)
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    rescisoes.BTFecClick();
    prompter->clear();
}

} // namespace zuzaz::test
