// The demo client's December calculated and released as a clerk would, then printed from
// the report centre's data: the pay slips, the analytic sheets and the general summary, with
// their totals exact to the cent (the sheet's totals are the sums of the items, the summary's
// payroll totals are the sheet's). With ZUZAZ_RELATORIOS_PDF set to a folder, every form is
// also written there as PDF, to be looked at.
#include "data/Dados.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"
#include "reports/DMRelatorios.h"
#include "reports/RegrasRelZuzaz.h"
#include "reports/screens/PrintCCheque.h"
#include "reports/screens/PrintFolhaAnalitica.h"
#include "reports/screens/PrintFolAnalitica.h"
#include "reports/screens/PrintResGer.h"
#include "reports/screens/PrintFlPlan.h"
#include "reports/screens/PrintFolhaSiga.h"
#include "TextosRelatorio.h"
#include "support/DezembroDemo.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::ModuloDados;
using namespace zuzaz::test;
using Modelo = TFR_PrintFolhaAnalitica::Modelo;

namespace {

class FolhaDemoRelatorios : public ModuloDados {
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
    Currency soma(const QString &sql)
    {
        return Currency::fromVariant(valor(sql)).value_or(Currency());
    }
    // Writes the report to <ZUZAZ_RELATORIOS_PDF>/<nome>.pdf when the folder is given.
    void grava(Report *r, const char *nome) { test::gravaPdfSePedido(r, nome); }
    static QStringList textos(const PreparedReport &p, const char *elemento)
    {
        QStringList r;
        for (const TextEntry &t : p.textModel())
            if (t.element == QString::fromLatin1(elemento))
                r << t.text;
        return r;
    }
};

TEST_F(FolhaDemoRelatorios, SheetsSlipsAndSummaryAddUpToTheItems)
{
    const Currency proventos = soma(QStringLiteral("SELECT SUM(VALREM) FROM RDEGERAL WHERE MESANO = '122026'"
                                                   " AND EMPRESA = 1 AND TIPORDE <> 9"));
    const Currency descontos = soma(QStringLiteral("SELECT SUM(VALDES) FROM RDEGERAL WHERE MESANO = '122026'"
                                                   " AND EMPRESA = 1 AND TIPORDE <> 9"));
    ASSERT_GT(proventos, Currency());
    const int funcionarios = relat->CDS_Zuzaz->recordCount();
    EXPECT_EQ(relat->TBRUTO(), proventos);
    EXPECT_EQ(relat->TDESC(), descontos);

    // the sheet by sector: its group sums add up to the items
    relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("CODSET;NOME"));
    {
        TFR_PrintFolhaAnalitica form(Modelo::PrintFlSetor, *relat, *dados);
        form.Referencia->setCaption(QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026"));
        const PreparedReport p = form.RLReport1->prepare();
        Currency bruto, desconto;
        for (const QString &t : textos(p, "RLDBResult1"))
            bruto += *Currency::parseBrazilian(t);
        for (const QString &t : textos(p, "RLDBResult2"))
            desconto += *Currency::parseBrazilian(t);
        EXPECT_EQ(bruto, proventos);
        EXPECT_EQ(desconto, descontos);
        int func = 0;
        for (const QString &t : textos(p, "RLDBResult4"))
            func += t.toInt();
        EXPECT_EQ(func, funcionarios);
        grava(form.RLReport1, "folha_setor");
    }
    for (const auto &[modelo, ordem, nome] :
         {std::tuple{Modelo::PrinFlAnalitica, "NOME", "folha_alfabetica"},
          std::tuple{Modelo::PrintFolContrato, "CODCON;NOME", "folha_contrato"},
          std::tuple{Modelo::PrintFlContrato, "CODCON;NOME", "folha_contrato_2"},
          std::tuple{Modelo::PrintFolRecurso, "CONTA;NOME", "folha_recurso"}}) {
        relat->CDS_Zuzaz->setIndexFieldNames(QString::fromLatin1(ordem));
        TFR_PrintFolhaAnalitica form(modelo, *relat, *dados);
        form.Referencia->setCaption(QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026"));
        const PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(textos(p, "RLDBText2").size(), funcionarios) << nome;
        grava(form.RLReport1, nome);
    }

    // the analytic sheets with charges: the sector totals add up to the items
    for (const bool porSetor : {true, false}) {
        relat->CDS_Zuzaz->setIndexFieldNames(porSetor ? QStringLiteral("CODSET;NOME") : QStringLiteral("NOME"));
        TFR_PrintFolAnalitica form(porSetor, *relat, *dados, calc->TotalAgNoc(Mes, 1));
        form.RLLabel2->setCaption(QString::fromUtf8("Referente ao Mês..: Dezembro/2026"));
        const PreparedReport p = form.RLReport1->prepare();
        Currency itens;
        for (const QString &t : textos(p, "RLDBResult1"))
            itens += *Currency::parseBrazilian(t);
        EXPECT_EQ(itens, proventos);
        if (porSetor)
            EXPECT_EQ(textos(p, "GeralBruto"), QStringList{proventos.toBrazilian(2)});
        grava(form.RLReport1, porSetor ? "folha_encargos_setor" : "folha_encargos");
    }

    // the slips: one page each, the earnings column adding up to the items
    relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
    {
        TFR_PrintCCheque form(*relat, *dados);
        form.RLLabel3->setCaption(QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026"));
        const PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(p.pageCount(), funcionarios);
        Currency ganhos;
        for (const QString &t : textos(p, "RLDBText16"))
            ganhos += *Currency::parseBrazilian(t);
        EXPECT_EQ(ganhos, proventos);
        // every slip names the employee whose items it lists: its earnings add up to his gross
        for (int pagina = 1; pagina <= p.pageCount(); ++pagina) {
            Currency daPagina;
            QString nome, bruto;
            for (const TextEntry &t : p.textModel()) {
                if (t.page != pagina)
                    continue;
                if (t.element == QStringLiteral("RLDBText16"))
                    daPagina += *Currency::parseBrazilian(t.text);
                if (t.element == QStringLiteral("RLDBText1"))
                    nome = t.text;
                if (t.element == QStringLiteral("RLDBText18"))
                    bruto = t.text;
            }
            const Currency esperado = soma(QStringLiteral("SELECT COALESCE(SUM(VALREM), 0) FROM RDEGERAL WHERE"
                                                          " MESANO = '122026' AND TIPORDE <> 9 AND EMPRESA = 1"
                                                          " AND MATFUN = %1")
                                               .arg(nome.toInt()));
            EXPECT_EQ(daPagina, esperado) << nome.toStdString();
            EXPECT_EQ(bruto, esperado.toBrazilian(2)) << nome.toStdString();
        }
        grava(form.RLReport1, "contra_cheques");
    }

    // the general summary: its payroll group equals the sheet
    {
        TFR_PrintResGer form(*dados);
        form.abre(Mes, 1, 1, calc->TotalAgNoc(Mes, 1));
        form.MesAno->setCaption(QStringLiteral("Dezembro/2026"));
        const PreparedReport p = form.RLReport1->prepare();
        const QStringList somas = textos(p, "RLDBResult1");
        ASSERT_FALSE(somas.isEmpty());
        EXPECT_EQ(somas.first(), proventos.toBrazilian(2));
        EXPECT_EQ(textos(p, "RLDBResult2").first(), descontos.toBrazilian(2));
        EXPECT_EQ(form.resumo().folha.qtd, funcionarios);
        grava(form.RLReport1, "resumo_geral");
    }
}

TEST_F(FolhaDemoRelatorios, OneLineSheetsAndTheOlderSummaryAddUpToTheItems)
{
    const Currency proventos = soma(QStringLiteral("SELECT SUM(VALREM) FROM RDEGERAL WHERE MESANO = '122026'"
                                                   " AND EMPRESA = 1 AND TIPORDE <> 9"));
    const Currency descontos = soma(QStringLiteral("SELECT SUM(VALDES) FROM RDEGERAL WHERE MESANO = '122026'"
                                                   " AND EMPRESA = 1 AND TIPORDE <> 9"));
    auto somaDe = [](const QStringList &l) {
        Currency c;
        for (const QString &t : l)
            c += *Currency::parseBrazilian(t);
        return c;
    };
    // the SIGA sheet: its secretariat totals add up to the items
    relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("CODSEC;CODSET;NOME"));
    {
        TFR_PrintFLSIGA form(*relat, *dados);
        const PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(somaDe(textos(p, "SecretariaBruto")), proventos);
        EXPECT_EQ(somaDe(textos(p, "SecretariaDescto")), descontos);
        EXPECT_EQ(somaDe(textos(p, "SetorLiquido")), proventos - descontos);
        EXPECT_EQ(textos(p, "RLDBText2").size(), relat->CDS_Zuzaz->recordCount());
        grava(form.RLReport1, "folha_siga");
    }
    // the summarised sheet: salary and other earnings make the gross
    relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
    {
        TFR_PrintFlPlan form(*relat, *dados);
        form.preenche();
        form.Titulo->setCaption(QString::fromUtf8("ZUZAZ DE PAGAMENTO RESUMIDA MÊS 12/2026"));
        const PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(textos(p, "RLDBResult3"), QStringList{proventos.toBrazilian(2)});
        EXPECT_EQ(somaDe(textos(p, "RLDBResult1")) + somaDe(textos(p, "RLDBResult2")), proventos);
        EXPECT_EQ(textos(p, "RLDBResult7"), QStringList{descontos.toBrazilian(2)});
        EXPECT_EQ(somaDe(textos(p, "RLDBResult4")) + somaDe(textos(p, "RLDBResult5")) + somaDe(textos(p, "RLDBResult6")),
                  descontos);
        grava(form.RLReport1, "folha_resumida");
    }
    // the older summary: its payroll group equals the sheet
    {
        TFR_PrintResGer form(TFR_PrintResGer::Modelo::Antigo, *dados);
        form.abre(Mes, 1, 1, calc->TotalAgNoc(Mes, 1));
        form.MesAno->setCaption(QStringLiteral("Dezembro/2026"));
        const PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(textos(p, "RLDBResult1").value(0), proventos.toBrazilian(2));
        EXPECT_EQ(textos(p, "RLDBResult2").value(0), descontos.toBrazilian(2));
        EXPECT_EQ(form.resumoAntigo().folha.qtd, relat->CDS_Zuzaz->recordCount());
        grava(form.RLReport1, "resumo_geral_antigo");
    }
}

} // namespace
