#pragma once

// The demo company opened on December 2026 with its payroll data, as a clerk of level 9
// allowed to calculate sees it: the base of the calculation screen's tests.
#include "data/ModuloDadosFixture.h"

#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/db/Schema.h"

#include <memory>

namespace zuzaz::test {

class FolhaDemoNaTela : public ModuloDados {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo_folha"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.MesAno = QStringLiteral("122026");
        s.MesAnterior = QStringLiteral("112026");
        s.NumTabParametros = valor(QStringLiteral("SELECT TABPARAMETROS FROM EMPRESA WHERE CODIGO = 1")).toInt();
        s.NumTabSalarios = 1;
        s.NivelUsuario = 9;
        s.CodUsuario = 1;
        s.UsuCalculos = QStringLiteral("S");
    }
};

} // namespace zuzaz::test
