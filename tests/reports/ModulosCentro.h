#pragma once

// The process-wide data modules the payroll report centre reaches, made over a test's
// main and report modules and set as the process-wide instances for the test's life.
#include "data/Dados.h"
#include "data/Dados1.h"
#include "esocial/DMDados2.h"
#include "payroll/FuncCalc.h"
#include "reports/DMRelatorios.h"

#include <memory>

namespace zuzaz::test {

struct ModulosCentro {
    std::unique_ptr<TDMdados1> dados1;
    std::unique_ptr<TDadosTerc> terc;
    std::unique_ptr<TDados2> dados2;

    ModulosCentro(TDMDados &dados, TDMRelat &relat, TFuncCalc_DM &calc)
        : dados1(std::make_unique<TDMdados1>(dados))
        , terc(std::make_unique<TDadosTerc>(dados))
        , dados2(std::make_unique<TDados2>(dados))
    {
        DMDados = &dados;
        DMdados1 = dados1.get();
        DadosTerc = terc.get();
        Dados2 = dados2.get();
        FuncCalc_DM = &calc;
        DMRelat = &relat;
    }
    ~ModulosCentro()
    {
        DMRelat = nullptr;
        FuncCalc_DM = nullptr;
        Dados2 = nullptr;
        DadosTerc = nullptr;
        DMdados1 = nullptr;
        DMDados = nullptr;
    }
};

} // namespace zuzaz::test
