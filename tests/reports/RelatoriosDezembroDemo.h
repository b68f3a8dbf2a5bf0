#pragma once

// The demo company's December 2026 calculated and released, with the report data module
// loaded on the month's payroll: the base of the report tests on the demo.
#include "data/Dados.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/FuncCalc.h"
#include "platform/db/Schema.h"
#include "reports/DMRelatorios.h"
#include "reports/RegrasRelZuzaz.h"
#include "support/DezembroDemo.h"

#include <gtest/gtest.h>
#include <memory>

namespace zuzaz::test {

class RelatoriosDezembroDemo : public ModuloDados {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;
    std::unique_ptr<TDMRelat> relat;
    const QString Mes = QStringLiteral("122026");

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        preparaDezembroDemo(*dados);
        sessao().CodUsuario = 1;
        ASSERT_NO_FATAL_FAILURE(calculaELiberaDezembroDemo(*dados, *calc, prompter));

        relat = std::make_unique<TDMRelat>(*dados);
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
        ASSERT_GT(CarregaFolhaRelatorio(*relat, Mes), 0);
    }
    void TearDown() override
    {
        relat.reset();
        calc.reset();
        ModuloDados::TearDown();
    }
};

} // namespace zuzaz::test
