#pragma once

#include "app/Menu.h"
#include "app/ShellFixture.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/DMDados2.h"
#include "esocial/ESocialDM.h"
#include "platform/dataset/ClientDataSet.h"
#include "statutory/DadosSIGA.h"

#include <memory>

namespace zuzaz::test {

// The shell's fixture with every data module the program creates, on the demo client,
// with the registered screens, company 1 and the demo month.
class DemoCompleto : public test::ShellFixture {
protected:
    std::unique_ptr<TDados_SIGA> siga;
    std::unique_ptr<TDadosTerc> terc;
    std::unique_ptr<TDM_ESocial> esocial;
    std::unique_ptr<TDados2> dados2;

    void monta()
    {
        ShellFixture::SetUp();
        demo();
        terc = std::make_unique<TDadosTerc>(*dados);
        DadosTerc = terc.get();
        siga = std::make_unique<TDados_SIGA>(*dados);
        Dados_SIGA = siga.get();
        esocial = std::make_unique<TDM_ESocial>(*dados);
        DM_ESocial = esocial.get();
        dados2 = std::make_unique<TDados2>(*dados);
        Dados2 = dados2.get();
        registraTelasShell();
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.MesAno = QStringLiteral("122026");
        s.NumTabSalarios = 1;
        s.NumTabParametros = 1;
        s.DataHoje = QDate(2026, 12, 10);
        posicionaFuncionario();
    }
    void desmonta()
    {
        Dados2 = nullptr;
        DM_ESocial = nullptr;
        Dados_SIGA = nullptr;
        DadosTerc = nullptr;
        dados2.reset();
        esocial.reset();
        siga.reset();
        terc.reset();
        ShellFixture::TearDown();
    }
    // The employee list of the company, on the demo's employee 2.
    void posicionaFuncionario()
    {
        ClientDataSet &f = *DMDados->CDS_Funcionarios;
        f.close();
        f.setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP= :WEMP"));
        f.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
        f.open();
        f.locate(QStringLiteral("CODIGO"), {2});
    }
};

} // namespace zuzaz::test
