#pragma once

#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/db/Schema.h"
#include "reports/DMRelatorios.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace zuzaz::test {

// The process-wide data modules of the application shell pointed at a fresh client
// database, a scripted prompter, and a logged user (1, level 9) in a clean session.
class ShellFixture : public ::testing::Test {
protected:
    TestDatabase db;
    ScopedPrompter prompter;
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TDMdados1> dados1;
    std::unique_ptr<TFuncCalc_DM> calc;
    std::unique_ptr<TDMRelat> relat;

    void SetUp() override
    {
        dados = std::make_unique<TDMDados>();
        dados->TOLV.setDatabase(db.path());
        dados->TOLV.connect();
        dados1 = std::make_unique<TDMdados1>(*dados);
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        relat = std::make_unique<TDMRelat>(*dados);
        DMDados = dados.get();
        DMdados1 = dados1.get();
        FuncCalc_DM = calc.get();
        DMRelat = relat.get();
        sessao() = Sessao();
        logaUsuario(1, QStringLiteral("SUPORTE"), 9);
    }

    void TearDown() override
    {
        DMRelat = nullptr;
        FuncCalc_DM = nullptr;
        DMdados1 = nullptr;
        DMDados = nullptr;
        relat.reset();
        calc.reset();
        dados1.reset();
        dados.reset();
        sessao() = Sessao();
    }

    // The demo client's rows (company 1, month 12/2026, sectors, employees ...).
    void demo() { db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo")); }

    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return dados->TOLV.connection().execute(sql, params);
    }
    QVariant scalar(const QString &sql, const std::vector<QVariant> &params = {})
    {
        const auto r = exec(sql, params);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }

    // Users written with their code keep the database's generator ahead of them, as an
    // installation's users are.
    void geradorUsuariosAposOMaior()
    {
        const int maior = scalar(QStringLiteral("select coalesce(max(CODUSU), 0) from USUARIOS")).toInt();
        exec(QStringLiteral("ALTER SEQUENCE GEN_USUARIOS RESTART WITH %1").arg(maior));
    }

    void logaUsuario(int codigo, const QString &nome, int nivel, const QString &perfil = QStringLiteral("F"))
    {
        if (scalar(QStringLiteral("select count(*) from USUARIOS where CODUSU = ?"), {codigo}).toInt() == 0) {
            exec(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, NIVEL, STATUS, ZUZAZ) VALUES (?, ?, ?, 0, ?)"),
                 {codigo, nome, nivel, perfil});
            geradorUsuariosAposOMaior();
        }
        Sessao &s = sessao();
        s.CodUsuario = codigo;
        s.NomeUsuario = nome;
        s.NivelUsuario = nivel;
        s.PerfilUsuario = perfil;
    }
};

} // namespace zuzaz::test
