#pragma once

#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace zuzaz::test {

// The data modules the look-up dialogs read, on a fresh client database (and a fresh
// auxiliary database), a scripted prompter, company 1 with salary table 1, and a
// logged user of level 9.
class PesquisaFixture : public ::testing::Test {
protected:
    TestDatabase db;
    TestDatabase out{QStringLiteral("out")};
    ScopedPrompter prompter;
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TDMdados1> dados1;
    std::unique_ptr<TDadosTerc> terc;

    void SetUp() override
    {
        dados = std::make_unique<TDMDados>();
        dados->TOLV.setDatabase(db.path());
        dados->TOLV.connect();
        dados->TOLV_OUT.setDatabase(out.path());
        dados->TOLV_OUT.connect();
        dados1 = std::make_unique<TDMdados1>(*dados);
        terc = std::make_unique<TDadosTerc>(*dados);
        DMDados = dados.get();
        DMdados1 = dados1.get();
        DadosTerc = terc.get();
        sessao() = Sessao();
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.NumTabSalarios = 1;
        s.CodUsuario = 1;
        s.NomeUsuario = QStringLiteral("SUPORTE");
        s.NivelUsuario = 9;
    }

    void TearDown() override
    {
        DadosTerc = nullptr;
        DMdados1 = nullptr;
        DMDados = nullptr;
        terc.reset();
        dados1.reset();
        dados.reset();
        sessao() = Sessao();
    }

    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return dados->TOLV.connection().execute(sql, params);
    }
    db::QueryResult execOut(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return dados->TOLV_OUT.connection().execute(sql, params);
    }

    // The values of one column over the rows a dataset shows, in its order.
    static QStringList coluna(ClientDataSet &cds, const QString &campo)
    {
        QStringList valores;
        if (!cds.active())
            return valores;
        for (int row = 0; row < cds.recordCount(); ++row)
            cds.withRow(row, [&] { valores << cds.fieldByName(campo).asString().trimmed(); });
        return valores;
    }
};

} // namespace zuzaz::test
