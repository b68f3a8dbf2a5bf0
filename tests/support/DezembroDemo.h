#pragma once

// The demo client's December as a clerk leaves it: the December rows applied over the
// demo, the session on company 1 and 12/2026, the month prepared and its payroll list
// open, then (when asked) "Calcular Todos" and "Liberar Todos". Shared by every test
// that needs a realistic released month.
#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FuncCalc.h"
#include "payroll/LiberaFolha.h"
#include "payroll/PreparaMes.h"
#include "platform/db/Schema.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace zuzaz::test {

// Applies the December rows (the base demo must be in already), sets the session and
// opens the month's payroll list, prepared once.
inline void preparaDezembroDemo(TDMDados &dados)
{
    db::Connection &con = dados.TOLV.connection();
    db::schema::apply(con, QStringLiteral("demo_folha"));
    Sessao &s = sessao();
    s.CodEmpresa = 1;
    s.MesAno = QStringLiteral("122026");
    s.MesAnterior = QStringLiteral("112026");
    s.NumTabParametros = con.execute(QStringLiteral("SELECT TABPARAMETROS FROM EMPRESA WHERE CODIGO = 1"))
                             .rows.at(0)
                             .at(0)
                             .toInt();
    s.NumTabSalarios = 1;
    PreparaMes(con, 1, s.MesAno);
    ClientDataSet &fol = *dados.CDS_FolMes;
    fol.paramByName(QStringLiteral("wmes")).setAsString(s.MesAno);
    fol.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    fol.open();
    fol.setIndexFieldNames(QStringLiteral("MATFUN"));
}

// "Calcular Todos" then "Liberar Todos" (its question answered Yes, the answer left
// scripted); *liberados gets how many headers were released. Call through
// ASSERT_NO_FATAL_FAILURE.
inline void calculaELiberaDezembroDemo(TDMDados &dados, TFuncCalc_DM &calc, ScopedPrompter &prompter,
                                       int *liberados = nullptr)
{
    CalculoFolha run(dados, calc);
    ASSERT_FALSE(run.CalculaTodos().interrompido);
    // The links of one CPF as the clerk calculates them after the run: each second link with
    // "Calcular Um", then its first link again (its INSS and IRRF wait for the other link).
    ClientDataSet &fol = *dados.CDS_FolMes;
    const auto r = dados.TOLV.connection().execute(
        QStringLiteral("SELECT m.MATFUN, f.SEQCPF FROM FOLMES m JOIN FUNCIONARIOS f ON f.CODIGO = m.MATFUN AND "
                       "f.EMP = m.EMPRESA WHERE m.EMPRESA = ? AND m.MESANO = ? AND EXISTS (SELECT 1 FROM FUNCIONARIOS o "
                       "WHERE o.CPF = f.CPF AND o.CODIGO <> f.CODIGO AND TRIM(f.CPF) <> '') ORDER BY f.SEQCPF DESC, m.MATFUN"),
        {sessao().CodEmpresa, sessao().MesAno});
    for (const auto &linha : r.rows)
        if (fol.locate(QStringLiteral("MATFUN"), {linha[0]}))
            run.CalculaUm();
    prompter->clear();
    LiberacaoFolha libera(dados, calc);
    prompter->answerConfirm(true);
    const int n = libera.LiberaTodos();
    ASSERT_GT(n, 0);
    if (liberados)
        *liberados = n;
}

} // namespace zuzaz::test
