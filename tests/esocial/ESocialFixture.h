#pragma once

// The shell's data modules with the eSocial module on a fresh client database, a
// temporary exchange folder and a clean eSocial state.
#include "MonitorFixture.h"
#include "app/ShellFixture.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"

namespace zuzaz::test {

class ESocialFixture : public ShellFixture {
protected:
    std::unique_ptr<TDM_ESocial> esocial;
    PastaTroca troca;

    void SetUp() override
    {
        ShellFixture::SetUp();
        esocial = std::make_unique<TDM_ESocial>(*dados);
        DM_ESocial = esocial.get();
        estadoESocial() = EstadoESocial();
        sessao().CodEmpresa = 1;
    }
    void TearDown() override
    {
        DM_ESocial = nullptr;
        esocial.reset();
        estadoESocial() = EstadoESocial();
        ShellFixture::TearDown();
    }
    void empresa(const QVariant &cnpj)
    {
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (1, 'EMPRESA TESTE', ?)"), {cnpj});
    }
};

} // namespace zuzaz::test
