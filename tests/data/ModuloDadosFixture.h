#pragma once

// A main data module on fresh copies of a client database and of an audit-log
// database, with a company, salary table, user and minimum wage in the session and a
// fixed audit clock. Shared by the record-rule and audit tests.
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/db/FbConnection.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

namespace zuzaz::test {

// Restores the process-wide session when the test ends.
struct SessaoGuardada {
    Sessao salva = sessao();
    ~SessaoGuardada() { sessao() = salva; }
};

inline const QDateTime RelogioPadrao(QDate(2026, 3, 10), QTime(14, 30, 15));

class ModuloDados : public ::testing::Test {
protected:
    TestDatabase principal;
    TestDatabase log{QStringLiteral("log")};
    SessaoGuardada sessaoGuardada;
    ScopedPrompter prompter;
    std::unique_ptr<TDMDados> dados;

    void SetUp() override
    {
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.NumTabSalarios = 1;
        s.CodUsuario = 3;
        s.NomeUsuario = QStringLiteral("ANA PAULA");
        s.NivelUsuario = 9;
        s.SalarioMinimo = Currency::fromInt(1412);
        s.MesAno = QStringLiteral("032026");
        defineRelogioAuditoria([] { return RelogioPadrao; });
        dados = std::make_unique<TDMDados>();
        dados->TOLV.setDatabase(principal.path());
        dados->TOLV.connect();
        dados->TOLV_LOG.setDatabase(log.path());
        dados->TOLV_LOG.connect();
    }
    void TearDown() override
    {
        dados.reset();
        defineRelogioAuditoria(nullptr);
    }

    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return dados->TOLV.connection().execute(sql, params);
    }
    db::QueryResult execLog(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return dados->TOLV_LOG.connection().execute(sql, params);
    }
    QVariant valor(const QString &sql, const std::vector<QVariant> &params = {})
    {
        const auto r = exec(sql, params);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }

    // An employee of company 1.
    void funcionario(int codigo, const QString &nome, const QString &funcao = QStringLiteral("01001"),
                     const QVariant &nivel = 3, int tipoSalario = 1)
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, FUNCAO, NIVSAL, TIPO_SALARIO, JORNADA) "
                            "VALUES (?, 1, ?, ?, ?, ?, 220)"),
             {codigo, nome, funcao, nivel, tipoSalario});
    }
    // Opens the shared employee dataset on the company and goes to the employee.
    ClientDataSet &abreFuncionario(int codigo)
    {
        ClientDataSet &f = *dados->CDS_Funcionarios;
        f.close();
        f.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
        f.open();
        EXPECT_TRUE(f.locate(QStringLiteral("CODIGO"), {codigo}));
        return f;
    }
};

} // namespace zuzaz::test
