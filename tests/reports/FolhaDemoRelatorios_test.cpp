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
#include "reports/screens/PrintComparaAnual.h"
#include "reports/screens/PrintConferencia.h"
#include "TextosRelatorio.h"
#include "RelatoriosDezembroDemo.h"
#include "support/DezembroDemo.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::ModuloDados;
using namespace zuzaz::test;
using Modelo = TFR_PrintFolhaAnalitica::Modelo;

namespace {

class FolhaDemoRelatorios : public RelatoriosDezembroDemo {
protected:
    Currency soma(const QString &sql)
    {
        return Currency::fromVariant(valor(sql)).value_or(Currency());
    }
    // Writes the report to <ZUZAZ_RELATORIOS_PDF>/<nome>.pdf when the folder is given.
    void grava(Report *r, const char *nome) { test::gravaPdfSePedido(r, nome); }
    // The sum of money texts ("1.234,56").
    static Currency somaTextos(const QStringList &l)
    {
        Currency c;
        for (const QString &t : l)
            c += *Currency::parseBrazilian(t);
        return c;
    }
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
        // The net's caption is spelled "LÍQUIDO".
        ASSERT_FALSE(textos(p, "RLLabel15").isEmpty());
        EXPECT_EQ(textos(p, "RLLabel15").first(), QString::fromUtf8("LÍQUIDO"));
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

// The employer's and the employee's INSS bases of every row of the centre's list.
TEST_F(FolhaDemoRelatorios, BasesDeINSSDiferenciadas)
{
    relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
    QStringList empresa, empregado;
    ASSERT_TRUE(imprimeFormConferencia(*dados, QStringLiteral("TFR_PrintINSSDif"),
                                       {{QStringLiteral("Lista"), QVariant::fromValue<QObject *>(relat->CDS_Zuzaz)},
                                        {QStringLiteral("Referencia"), QString::fromUtf8(" Ref. ao Mês..: 12/2026")}},
                                       [&](Report &r) {
                                           const PreparedReport p = r.prepare();
                                           empresa = textos(p, "TxtBASEMP");
                                           empregado = textos(p, "TxtBASINSS");
                                           grava(&r, "bases_inss_diferenciadas");
                                       }));
    EXPECT_EQ(empresa.size(), relat->CDS_Zuzaz->recordCount());
    EXPECT_EQ(somaTextos(empresa), soma(QStringLiteral("SELECT SUM(BASEMP) FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1")));
    EXPECT_EQ(somaTextos(empregado), soma(QStringLiteral("SELECT SUM(BASINSS) FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1")));
}

// The annual sheet as the report centre builds it (here December's gross of the demo and a
// November 100,00 lower), by secretariat and sector, and two of its months compared.
TEST_F(FolhaDemoRelatorios, ComparacoesDaPlanilhaAnual)
{
    ClientDataSet planilha(QStringLiteral("ResumoAnual1_CDS"));
    planilha.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    planilha.addFieldDef(QStringLiteral("NOME"), FieldType::String, 40);
    planilha.addFieldDef(QStringLiteral("ADMISSAO"), FieldType::Date);
    for (const char *f : {"SETOR", "CODSET", "CODSEC"})
        planilha.addFieldDef(QString::fromLatin1(f), FieldType::String, 30);
    for (int m = 0; m < 12; ++m)
        planilha.addFieldDef(TFR_PrintCompAnual::colunaDoMes(m), FieldType::Currency);
    planilha.addFieldDef(QStringLiteral("DIF"), FieldType::Currency);
    planilha.createDataSet();
    ClientDataSet &fol = *relat->CDS_Zuzaz;
    for (fol.first(); !fol.eof(); fol.next()) {
        const Currency bruto = fol.fieldByName(QStringLiteral("BRUTO")).asCurrency();
        const Currency novembro = bruto.isZero() ? bruto : bruto - *Currency::parse(QStringLiteral("100"));
        planilha.append();
        for (const char *f : {"MATFUN", "NOME", "ADMISSAO", "CODSET", "CODSEC"})
            planilha.fieldByName(QString::fromLatin1(f)).setValue(fol.fieldByName(QString::fromLatin1(f)).value());
        planilha.fieldByName(QStringLiteral("SETOR")).setValue(fol.fieldByName(QStringLiteral("NOMESETOR")).value());
        planilha.fieldByName(QStringLiteral("NOV")).setAsCurrency(novembro);
        planilha.fieldByName(QStringLiteral("DEZ")).setAsCurrency(bruto);
        planilha.fieldByName(QStringLiteral("DIF")).setAsCurrency(bruto - novembro);
        planilha.post();
    }
    planilha.setIndexFieldNames(QStringLiteral("CODSEC;CODSET;NOME"));
    const Currency dezembro = soma(QStringLiteral("SELECT SUM(BRUTO) FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1"));
    const int comBruto = valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1 "
                                              "AND BRUTO <> 0")).toInt();
    const Currency cem = *Currency::parse(QStringLiteral("100"));

    QStringList dezSecretarias, titulo;
    ASSERT_TRUE(imprimeFormConferencia(*dados, QStringLiteral("TFR_PrintCompara"),
                                       {{QStringLiteral("Lista"), QVariant::fromValue<QObject *>(&planilha)},
                                        {QStringLiteral("Referencia"), QStringLiteral("PLANILHA ZUZAZ DO ANO - 2026")},
                                        {QStringLiteral("Contratos"), QStringLiteral("TIPO DE CONTRATO >> ")}},
                                       [&](Report &r) {
                                           const PreparedReport p = r.prepare();
                                           dezSecretarias = textos(p, "RLSecDEZ");
                                           titulo = textos(p, "RLLabel22");
                                           grava(&r, "planilha_anual");
                                       }));
    EXPECT_EQ(titulo.value(0), QStringLiteral("PLANILHA ZUZAZ DO ANO - 2026"));
    EXPECT_EQ(somaTextos(dezSecretarias), dezembro);

    // November against December, then the same month twice
    const std::tuple<int, int, Currency, Currency, Currency> casos[] = {
        {10, 11, dezembro - cem * comBruto, dezembro, cem * comBruto},
        {11, 11, dezembro, dezembro, cem * comBruto},
    };
    for (const auto &[m1, m2, t1, t2, dif] : casos) {
        QStringList cabecalho, totais;
        imprimeFormConferencia(*dados, QStringLiteral("TFR_PrintComp"),
                               {{QStringLiteral("Lista"), QVariant::fromValue<QObject *>(&planilha)},
                                {QStringLiteral("Mes1"), m1},
                                {QStringLiteral("Mes2"), m2}},
                               [&](Report &r) {
                                   const PreparedReport p = r.prepare();
                                   cabecalho = textos(p, "RLLabel3");
                                   totais = textos(p, "RLDBResult1") + textos(p, "RLDBResult2") + textos(p, "RLDBResult3");
                                   if (m1 != m2)
                                       grava(&r, "comparativo_meses");
                               });
        EXPECT_EQ(cabecalho.value(0), QString::fromUtf8("Relatório Comparativo dos meses de: ") +
                                          dados->DescricaoMes(m1 + 1).trimmed() + QStringLiteral(" X ") +
                                          dados->DescricaoMes(m2 + 1).trimmed());
        EXPECT_EQ(totais, (QStringList{t1.toBrazilian(2), t2.toBrazilian(2), dif.toBrazilian(2)})) << m1 << m2;
    }
}

} // namespace
