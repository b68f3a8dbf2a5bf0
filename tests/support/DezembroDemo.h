#pragma once

// The demo client's December as a clerk leaves it: the December rows applied over the
// demo, the session on company 1 and 12/2026, the month prepared and its payroll list
// open, then (when asked) "Calcular Todos", each later link of a CPF with "Calcular Um",
// and "Liberar Todos". Shared by every test that needs a realistic released month.
#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FuncCalc.h"
#include "payroll/LiberaFolha.h"
#include "payroll/PreparaMes.h"
#include "platform/db/Schema.h"
#include "support/ScriptedPrompter.h"

#include <QList>
#include <gtest/gtest.h>

#include <functional>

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

// The month's later links of a CPF (SEQCPF above 1: "Calcular Todos" calculates the first
// links only), in the order the clerk calculates them with "Calcular Um" after it.
inline QList<int> vinculosDoCpf(db::Connection &con, int empresa, const QString &mesAno)
{
    const auto r = con.execute(
        QStringLiteral("SELECT m.MATFUN FROM FOLMES m JOIN FUNCIONARIOS f ON f.CODIGO = m.MATFUN AND "
                       "f.EMP = m.EMPRESA WHERE m.EMPRESA = ? AND m.MESANO = ? AND f.SEQCPF > 1 AND TRIM(f.CPF) <> '' "
                       "ORDER BY f.SEQCPF, m.MATFUN"),
        {empresa, mesAno});
    QList<int> codigos;
    for (const auto &linha : r.rows)
        codigos << linha[0].toInt();
    return codigos;
}

// Those links of the session's month, each given to `calculaUm` in that order: the engine's
// "Calcular Um" below, or a screen's row chosen and its button clicked.
inline void calculaVinculosDoCpf(TDMDados &dados, const std::function<void(int matFun)> &calculaUm)
{
    for (const int matFun : vinculosDoCpf(dados.TOLV.connection(), sessao().CodEmpresa, sessao().MesAno))
        calculaUm(matFun);
}

// The same through the engine: the payroll list on the link's row, then "Calcular Um".
inline void calculaVinculosDoCpf(TDMDados &dados, CalculoFolha &run)
{
    calculaVinculosDoCpf(dados, [&](int matFun) {
        if (dados.CDS_FolMes->locate(QStringLiteral("MATFUN"), {matFun}))
            EXPECT_TRUE(run.CalculaUm()) << "Calcular Um of " << matFun;
    });
}

// The same on the calculation screen: the link's row chosen in its list, then its
// "Calcular Um" clicked.
template <class TelaCalculo>
inline void calculaVinculosDoCpfNaTela(TDMDados &dados, TelaCalculo &tela)
{
    calculaVinculosDoCpf(dados, [&](int matFun) {
        ASSERT_TRUE(dados.CDS_FolMes->locate(QStringLiteral("MATFUN"), {matFun})) << matFun;
        tela.BTCalcUM->click();
    });
}

// What the screen's "Calcular Todos" says on the demo month: Cláudio's second link (20),
// left to "Calcular Um". His first link (9) is calculated, final, and says nothing.
inline QStringList mensagensDoCalcularTodosDemo()
{
    return {TextoSegundosVinculos({QStringLiteral("20 - CLÁUDIO MARCOS ROCHA")})};
}

// What "Calcular Um" says on the demo month's second link (20): nothing, its first link (9)
// being calculated already.
inline QStringList mensagensDoCalcularUmDemo()
{
    return {};
}

// "Calcular Todos", each later link of a CPF with "Calcular Um" as the clerk goes on, then
// "Liberar Todos" (its question answered Yes, the answer left scripted); *liberados gets how
// many headers were released. Call through ASSERT_NO_FATAL_FAILURE.
inline void calculaELiberaDezembroDemo(TDMDados &dados, TFuncCalc_DM &calc, ScopedPrompter &prompter,
                                       int *liberados = nullptr)
{
    CalculoFolha run(dados, calc);
    ASSERT_FALSE(run.CalculaTodos().interrompido);
    calculaVinculosDoCpf(dados, run);
    prompter->clear();
    LiberacaoFolha libera(dados, calc);
    prompter->answerConfirm(true);
    const int n = libera.LiberaTodos();
    ASSERT_GT(n, 0);
    if (liberados)
        *liberados = n;
}

} // namespace zuzaz::test
