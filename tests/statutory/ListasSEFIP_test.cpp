#include "SefipFixture.h"

#include "statutory/ListasSEFIP.h"
#include "statutory/SegundoBancoSEFIP.h"
#include "statutory/screens/PrintSEFIP.h"

#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include <QDir>

using namespace zuzaz;

namespace {

Currency R(const char *v)
{
    return *Currency::parse(QString::fromLatin1(v));
}

// The lists the SEFIP screen prints, read from a competence's rows as the build
// leaves them: two units, a provider, a worker outside the collection, and rows of
// another company and of another month that never belong to the list.
class ListasSEFIP : public test::SefipFixture {
protected:
    void SetUp() override
    {
        SefipFixture::SetUp();
        exec("INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('002', 1, 'SECRETARIA DE SAÚDE')");
        exec("INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('002', 2, 'OUTRA SECRETARIA')");
        funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
        funcionario(2, "BRUNO", "11952876340", "01", "2020-05-04");
        funcionario(3, "CARLA", "10845670023", "07", "2021-03-01");
        exec("UPDATE FUNCIONARIOS SET PERFGTS = 8 WHERE CODIGO IN (1, 2)");
        exec("UPDATE FUNCIONARIOS SET PERFGTS = 2 WHERE CODIGO = 3");
        // ANA, health: a payroll base and a termination base in the month.
        linha(1, "112026", "12073456180", "ANA", "002001001", "Sim", "1234.56", "200.00", "1234.56", "200.00",
              "111.11", "18.00", "0", "0", "I1");
        linha(2, "112026", "11952876340", "BRUNO", "001001001", "Sim", "3.1875", "0", "3.19", "0", "0.26", "0",
              "0", "0", "XX");
        linha(3, "112026", "10845670023", "CARLA", "001001002", "Não", "1500.00", "0", "1500.00", "0", "120.00", "0",
              "0", "1500.00", "ZZ");
        // A provider: no registry, no sector.
        linha(0, "112026", "12345678919", "JOSÉ PRESTADOR", nullptr, "Sim", "800.00", "0", "800.00", "0", "88.00",
              "0", "0", "0", "XX");
        // Never in the list: another month, another company.
        linha(1, "102026", "12073456180", "ANA", "002001001", "Sim", "999.00", "0", "999.00", "0", "9.00", "0", "0",
              "0", "XX");
        linha(1, "112026", "12073456180", "ANA OUTRA", "002001001", "Sim", "777.00", "0", "777.00", "0", "7.00", "0",
              "0", "0", "XX", 2);
    }

    void linha(int codigo, const char *mesAno, const char *pis, const char *nome, const char *setor,
               const char *recolhe, const char *basFgtsFol, const char *basFgtsRes, const char *basInssFol,
               const char *basInssRes, const char *inssFol, const char *inssRes, const char *salFam,
               const char *salMat, const char *codmov, int empresa = Empresa)
    {
        db.connection().execute(
            QStringLiteral("INSERT INTO SEFIP (MESANO, EMPRESA, CODIGO, STATUS, NUMPIS, NOME, CODSET, REC_FGTS, "
                           "BASFGTS_FOL, BASFGTS_RES, BASINSS_FOL, BASINSS_RES, INSS_FOL, INSS_RES, SALFAM, SALMAT, "
                           "CODMOV, CODCAT) VALUES (?, ?, ?, 'P', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '01')"),
            {QString::fromLatin1(mesAno), empresa, codigo ? QVariant(codigo) : QVariant(), QString::fromLatin1(pis),
             QString::fromUtf8(nome), setor ? QVariant(QString::fromLatin1(setor)) : QVariant(),
             QString::fromUtf8(recolhe), moeda(basFgtsFol), moeda(basFgtsRes), moeda(basInssFol), moeda(basInssRes),
             moeda(inssFol), moeda(inssRes), moeda(salFam), moeda(salMat), QString::fromLatin1(codmov)});
    }
};

TEST(FgtsRecolherSEFIP, RateOnTheBaseRoundedOnceToTheCent)
{
    struct Caso {
        const char *base, *percentual, *esperado;
    } casos[] = {
        {"1434.56", "8", "114.76"},  // 114.7648
        {"3.1875", "8", "0.26"},     // 0.255: half away from zero
        {"1500", "2", "30.00"},
        {"1000.0625", "8", "80.01"}, // 80.005
        {"2500", "0", "0"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FgtsRecolherSEFIP(R(c.base), R(c.percentual)), R(c.esperado)) << c.base << " x " << c.percentual;
    EXPECT_EQ(MovimentoImpressoSEFIP(QStringLiteral("ZZ")), QString());
    EXPECT_EQ(MovimentoImpressoSEFIP(QStringLiteral("XX")), QString());
    EXPECT_EQ(MovimentoImpressoSEFIP(QStringLiteral("I1")), QStringLiteral("I1"));
}

TEST_F(ListasSEFIP, ConferenceHoldsEveryRowOfTheCompetenceByUnit)
{
    const auto l = ConferenciaSEFIP(db.connection(), Empresa, QStringLiteral("112026"));
    ASSERT_EQ(l.size(), 4u);
    // By unit (the row without sector first), then movement, then name.
    EXPECT_EQ(l[0].nome, QStringLiteral("JOSÉ PRESTADOR"));
    EXPECT_EQ(l[0].unidade, QString());
    EXPECT_EQ(l[0].codigo, 0);
    EXPECT_EQ(l[0].pis, QStringLiteral("12345678919"));
    EXPECT_EQ(l[0].fgts, Currency());  // no registry: no FGTS rate
    EXPECT_EQ(l[1].nome, QStringLiteral("BRUNO"));
    EXPECT_EQ(l[2].nome, QStringLiteral("CARLA"));  // out of the collection, still listed
    EXPECT_EQ(l[2].recolhe, QStringLiteral("Não"));
    EXPECT_EQ(l[2].movimento, QStringLiteral("ZZ"));
    EXPECT_EQ(l[1].unidade, QStringLiteral("001"));
    EXPECT_EQ(l[1].nomeUnidade, QStringLiteral("SECRETARIA DE EDUCAÇÃO"));
    EXPECT_EQ(l[3].nomeUnidade, QStringLiteral("SECRETARIA DE SAÚDE"));

    // Payroll and termination add up; FGTS at the worker's rate on the whole base.
    const LinhaConferenciaSEFIP &ana = l[3];
    EXPECT_EQ(ana.basFgts, R("1434.56"));
    EXPECT_EQ(ana.basInss, R("1434.56"));
    EXPECT_EQ(ana.inss, R("129.11"));
    EXPECT_EQ(ana.fgts, R("114.76"));
    EXPECT_EQ(l[1].fgts, R("0.26"));
    EXPECT_EQ(l[2].fgts, R("30.00"));
    EXPECT_EQ(l[2].salMat, R("1500.00"));

    Currency base, fgts, inss;
    for (const auto &x : l) {
        base += x.basFgts;
        fgts += x.fgts;
        inss += x.inss;
    }
    EXPECT_EQ(base, R("3737.7475"));
    EXPECT_EQ(fgts, R("145.02"));
    EXPECT_EQ(inss, R("337.37"));

    // a worker without a rate of his own collects his category's (01: 8%), never 0,00
    exec("UPDATE FUNCIONARIOS SET PERFGTS = NULL WHERE CODIGO = 1");
    const auto sem = ConferenciaSEFIP(db.connection(), Empresa, QStringLiteral("112026"));
    ASSERT_EQ(sem.size(), 4u);
    EXPECT_EQ(sem[3].fgts, R("114.76"));
    EXPECT_EQ(sem[0].fgts, Currency());  // the provider still has none
}

TEST_F(ListasSEFIP, MissingDocumentsOfTheCollectingPayrollWorkers)
{
    funcionario(4, "DANIEL SEM CTPS", "13579246800", "01", "2019-01-07");
    exec("UPDATE FUNCIONARIOS SET CTPS = NULL WHERE CODIGO = 4");
    funcionario(5, "EVA SEM PIS", "", "01", "2019-01-07");
    exec("UPDATE FUNCIONARIOS SET DNASCTO = NULL WHERE CODIGO = 5");
    funcionario(6, "FABIO NAO OPTANTE", "", "01", "2019-01-07", "101", 1);
    funcionario(7, "GIL FORA DA FOLHA", "", "01", "2019-01-07");
    for (int m : {1, 4, 5, 6})
        folha(m, "112026", "1000", "1000", "75");
    folha(7, "102026", "1000", "1000", "75");

    const auto falta = FaltaDocumentosSEFIP(db.connection(), Empresa, QStringLiteral("112026"));
    ASSERT_EQ(falta.size(), 2u);
    EXPECT_EQ(falta[0].nome, QStringLiteral("DANIEL SEM CTPS"));
    EXPECT_EQ(falta[0].ctps, QString());
    EXPECT_EQ(falta[0].local, QStringLiteral("SECRETARIA DE EDUCAÇÃO"));
    EXPECT_EQ(falta[1].nome, QStringLiteral("EVA SEM PIS"));
    EXPECT_FALSE(falta[1].nascimento.isValid());
}

// Keeps a printout as PDF in $ZUZAZ_REPORT_PNG_DIR, to be looked at.
void guardaPdf(report::Report &r, const QString &nome)
{
    if (const QString dir = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR"); !dir.isEmpty())
        r.saveToFile(QDir(dir).filePath(nome));
}

TEST_F(ListasSEFIP, ConferencePrintoutGroupsByUnitWithItsTotals)
{
    TFR_PrintSEFIP form(ConferenciaSEFIP(db.connection(), Empresa, QStringLiteral("112026")), nullptr);
    form.RLLabel1->setCaption(QStringLiteral("Relação de Conferência SEFIP..: Novembro/2026"));
    const report::PreparedReport pronto = form.RLReport1->prepare();
    ASSERT_EQ(pronto.pageCount(), 1);
    const QStringList t = pronto.pageTexts(1);
    EXPECT_TRUE(t.contains(QStringLiteral("RELAÓRIO DE CONFERÊNCIA RECOLHIMENTO SEFIP POR UNIDADE"))) << pronto.dump().toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Relação de Conferência SEFIP..: Novembro/2026")));
    for (const char *c : {"CÓDIGO", "PIS", "NOME", "CAT", "% FGTS", "B. FGTS", "VL. FGTS", "B. INSS", "S. FAMILIA",
                          "S. MATERNID", "INSS", "MOV"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(c))) << c;
    EXPECT_TRUE(t.contains(QStringLiteral("001 - SECRETARIA DE EDUCAÇÃO")));
    EXPECT_TRUE(t.contains(QStringLiteral("002 - SECRETARIA DE SAÚDE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Sem unidade")));
    EXPECT_EQ(t.count(QStringLiteral("TOTAL DA UNIDADE")), 3);
    EXPECT_TRUE(t.contains(QStringLiteral("I1")));
    EXPECT_FALSE(t.contains(QStringLiteral("ZZ")));  // category 07 prints no movement
    EXPECT_FALSE(t.contains(QStringLiteral("ANA OUTRA")));
    EXPECT_FALSE(t.contains(QStringLiteral("999,00")));
    // Unit 001: FGTS bases 3.1875 + 1500, FGTS 0.26 + 30.00, contribution 0.26 + 120.00.
    EXPECT_TRUE(t.contains(QStringLiteral("1.503,19")));
    EXPECT_TRUE(t.contains(QStringLiteral("30,26")));
    EXPECT_TRUE(t.contains(QStringLiteral("120,26")));
    // Unit 002 is ANA alone: her line and her unit's total read the same.
    EXPECT_EQ(t.count(QStringLiteral("1.434,56")), 4);  // B. FGTS and B. INSS, line and total
    EXPECT_EQ(t.count(QStringLiteral("114,76")), 2);
    guardaPdf(*form.RLReport1, QStringLiteral("sefip_conferencia.pdf"));
}

// A second database of this system's schema with the payroll of the same competence.
class SegundoBanco : public test::SefipFixture {
protected:
    void SetUp() override
    {
        SefipFixture::SetUp();
        auto &o = outro.connection();
        o.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, PIS, CODCAT, ADMISSAO, CTPS, SERIE, "
                                 "DATAFGTS, DNASCTO, CODOCO, FUNCAO, RECFGTS) VALUES (10, 5, 'HELENA', "
                                 "'120.73456.18-1', '01', '2018-04-02', '0099887', '00031', '2018-04-02', "
                                 "'1990-06-30', '', '102', 0)"));
        o.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, PIS, CODCAT, ADMISSAO, FUNCAO, "
                                 "RECFGTS) VALUES (11, 5, 'IGOR', '', '01', '2019-04-02', '101', 0)"));
        for (const auto &[matfun, mesAno] : {std::pair{10, "112026"}, {11, "112026"}, {10, "102026"}})
            o.execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO, BASFGTS, BASEMP, "
                                     "BASINSS, INSS, SALFAM, SALMAT) VALUES (?, 5, ?, '102', 2345.67, 2400.10, "
                                     "2345.67, 201.33, 65.00, 0)"),
                      {matfun, QString::fromLatin1(mesAno)});
    }

    test::TestDatabase outro;
};

TEST_F(SegundoBanco, ItsPayrollOfTheCompetenceJoinsTheCompanyRows)
{
    const auto folha = FolhaSegundoBancoSEFIP(outro.connection(), QStringLiteral("112026"));
    ASSERT_EQ(folha.size(), 2u);
    EXPECT_EQ(folha[0].nome, QStringLiteral("HELENA"));
    EXPECT_EQ(folha[0].pis, QStringLiteral("12073456181"));

    EXPECT_EQ(ImportaSegundoBancoSEFIP(db.connection(), folha, Empresa, Tabela, 11, 2026), 2);
    EXPECT_EQ(linhasDe("112026"), 2);
    EXPECT_EQ(coluna("112026", "12073456181", "NOME").toString(), QStringLiteral("HELENA"));
    EXPECT_EQ(coluna("112026", "12073456181", "STATUS").toString(), QStringLiteral("P"));
    EXPECT_EQ(coluna("112026", "12073456181", "REC_FGTS").toString(), QStringLiteral("Sim"));
    EXPECT_EQ(valorDe("112026", "12073456181", "BASFGTS_FOL"), R("2345.67"));
    // the worker's contribution salary (BASINSS), maternity pay included, as the company's own rows
    EXPECT_EQ(valorDe("112026", "12073456181", "BASINSS_FOL"), R("2345.67"));
    EXPECT_EQ(valorDe("112026", "12073456181", "INSS_FOL"), R("201.33"));
    EXPECT_EQ(valorDe("112026", "12073456181", "SALFAM"), R("65.00"));
    EXPECT_EQ(coluna("112026", "12073456181", "CBOSEFIP").toString(), QStringLiteral("231210"));
    EXPECT_TRUE(coluna("112026", "12073456181", "CODSET").isNull());
    // Without PIS the worker stays out of the collection.
    const auto igor = db.connection().execute(
        QStringLiteral("SELECT REC_FGTS FROM SEFIP WHERE MESANO = '112026' AND EMPRESA = 1 AND CODIGO = 11"));
    ASSERT_EQ(igor.rows.size(), 1u);
    EXPECT_EQ(igor.rows[0][0].toString(), QStringLiteral("Não"));

    // A second run would put HELENA twice in the file: refused whole, naming her.
    EXPECT_EQ(ImportaSegundoBancoSEFIP(db.connection(), folha, Empresa, Tabela, 11, 2026), 0);
    EXPECT_EQ(prompts->messages().last(),
              QStringLiteral("O funcionário 10 - HELENA (PIS 12073456181) já está no SEFIP de 11/2026. "
                             "Nada foi importado."));
    EXPECT_EQ(linhasDe("112026"), 2);
}

TEST_F(SegundoBanco, The13thSalaryCarriesNoFamilyAllowance)
{
    outro.connection().execute(QStringLiteral("UPDATE FOLGERAL SET MESANO = '132026' WHERE MATFUN = 10 "
                                              "AND MESANO = '112026'"));
    EXPECT_EQ(ImportaSegundoBancoSEFIP(db.connection(),
                                       FolhaSegundoBancoSEFIP(outro.connection(), QStringLiteral("132026")), Empresa,
                                       Tabela, 13, 2026),
              1);
    EXPECT_EQ(valorDe("132026", "12073456181", "SALFAM"), Currency());
    EXPECT_EQ(valorDe("132026", "12073456181", "BASFGTS_FOL"), R("2345.67"));
}

} // namespace
