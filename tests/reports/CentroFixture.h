#pragma once

// The payroll report centre's fixture: the report fixture with the process-wide modules the
// centre reaches, the session on December 2026, salary table 1, the months of the year and
// three payment batches.
#include "RelatorioFixture.h"

#include "data/Dados1.h"
#include "payroll/FuncCalc.h"
#include "reports/RegrasRelZuzaz.h"

namespace zuzaz::test {

class CentroRelatorio : public Relatorio {
protected:
    std::unique_ptr<TDMdados1> dados1;
    std::unique_ptr<TDadosTerc> terc;
    std::unique_ptr<TFuncCalc_DM> calc;

    void SetUp() override
    {
        Relatorio::SetUp();
        dados1 = std::make_unique<TDMdados1>(*dados);
        terc = std::make_unique<TDadosTerc>(*dados);
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        DMDados = dados.get();
        DMdados1 = dados1.get();
        DadosTerc = terc.get();
        FuncCalc_DM = calc.get();
        DMRelat = relat.get();
        sessao().MesAno = Mes;
        sessao().NumTabSalarios = 1;
        exec(QStringLiteral("INSERT INTO MESES (MESANO, NOME, MES) VALUES ('112026', 'NOVEMBRO', 11)"));
        exec(QStringLiteral("INSERT INTO MESES (MESANO, NOME, MES) VALUES ('122026', 'DEZEMBRO', 12)"));
        for (int lote : {1, 2, 7})
            exec(QStringLiteral("INSERT INTO LOTES (LOTE, DESCRICAO) VALUES (?, ?)"),
                 {lote, QStringLiteral("LOTE %1").arg(lote)});
        MesRelatorio.clear();
        NomeLocalizado.clear();
        FiltroLote = false;
    }
    void TearDown() override
    {
        DMRelat = nullptr;
        FuncCalc_DM = nullptr;
        DadosTerc = nullptr;
        DMdados1 = nullptr;
        DMDados = nullptr;
        calc.reset();
        terc.reset();
        dados1.reset();
        Relatorio::TearDown();
    }
};

} // namespace zuzaz::test
