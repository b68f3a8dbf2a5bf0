// The general payment summary: its item totals equal the payroll list's, the bases split
// the terminations by how their FGTS is collected, the GPS and the employer charges follow
// the company's rates.
#include "RelatorioFixture.h"

#include "platform/report/Report.h"
#include "reports/ResumoGeral.h"
#include "reports/screens/PrintResGer.h"

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::Relatorio;
using zuzaz::test::dinheiro;

namespace {

class ResumoGeral : public Relatorio {
protected:
    Currency soma(const QString &sql, const std::vector<QVariant> &p = {})
    {
        return Currency::fromVariant(exec(sql, p).rows[0][0]).value_or(Currency());
    }
    static QString texto(const PreparedReport &p, const QString &elemento)
    {
        QString r;
        for (const TextEntry &t : p.textModel())
            if (t.element == elemento)
                r = t.text;
        return r;
    }
};

TEST_F(ResumoGeral, ItemTotalsEqualThePayrollListAndBasesSplitTheTerminations)
{
    // a second termination, its FGTS collected by the GRRF
    rescisao(8, "002001001", {{"101", "1000.00"}, {"501", "90.00"}});
    exec(QStringLiteral("UPDATE RESCISOES SET RECFGTS = 0, DECIMO = 250, INSSDEC = 20 WHERE CODIGO = 8"));
    exec(QStringLiteral("UPDATE FOLGERAL SET SALFAM = 65, SALMAT = 100 WHERE MATFUN = 4 AND MESANO = ?"), {Mes});

    dados->CDS_Empresa->open();
    dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
    TFR_PrintResGer form(*dados);
    form.abre(Mes, 1, Usuario, dinheiro("12.34"));
    const PreparedReport p = form.RLReport1->prepare();

    // the payroll group first, with the gross and deductions of the rows the sheets list
    ClientDataSet &z = abreZuzaz();
    const QStringList grupos = [&] {
        QStringList g;
        for (const TextEntry &t : p.textModel())
            if (t.element == QStringLiteral("RLDBText1"))
                g << t.text;
        return g;
    }();
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("ZUZAZ"), QString::fromUtf8("RESCISÃO")}));
    QStringList somas;
    for (const TextEntry &t : p.textModel())
        if (t.element == QStringLiteral("RLDBResult1") || t.element == QStringLiteral("RLDBResult2"))
            somas << t.text;
    ASSERT_EQ(somas.size(), 4) << p.dump().toStdString();
    EXPECT_EQ(somas[0], relat->TBRUTO().toBrazilian(2));
    EXPECT_EQ(somas[1], relat->TDESC().toBrazilian(2));
    const Currency remRes = soma(QStringLiteral("SELECT SUM(VALREM) FROM RDERES WHERE CODIGO IN (6, 8)"));
    EXPECT_EQ(somas[2], remRes.toBrazilian(2));
    EXPECT_EQ(texto(p, QStringLiteral("RLDBResult3")), (relat->TBRUTO() + remRes).toBrazilian(2));

    const ResumoGeralMes &r = form.resumo();
    EXPECT_EQ(r.folha.qtd, z.recordCount());
    EXPECT_EQ(r.rescisoesSefip.qtd, 1);
    EXPECT_EQ(r.rescisoesGrrf.qtd, 1);
    EXPECT_EQ(r.totais.qtd, z.recordCount() + 2);
    const Currency bfgtsFol = soma(QStringLiteral("SELECT SUM(BASFGTS) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"
                                                  " AND MATFUN IN (1, 4, 5)"), {Mes});
    EXPECT_EQ(r.folha.bfgts, bfgtsFol);
    const Currency bfgtsGrrf = soma(QStringLiteral("SELECT BASFGTS FROM RESCISOES WHERE CODIGO = 8"));
    const Currency bfgtsSef = soma(QStringLiteral("SELECT BASFGTS FROM RESCISOES WHERE CODIGO = 6"));
    EXPECT_EQ(r.bfgtsGrf, bfgtsGrrf);
    EXPECT_EQ(r.bdecGrf, dinheiro("250"));
    EXPECT_EQ(r.recGrf, (bfgtsGrrf + dinheiro("250")).percent(Currency::fromInt(8)));
    EXPECT_EQ(r.bfgtsSef, bfgtsFol + bfgtsSef);
    EXPECT_EQ(r.totais.inssDec, soma(QStringLiteral("SELECT SUM(INSSDEC) FROM RESCISOES WHERE CODIGO IN (6, 8)")));

    // GPS: employer 20 % and adjusted RAT 3 % of the FGTS base without the maternity pay
    // (STF RE 576.967, Tema 72), the harmful-agent RAT given, less family allowance and
    // maternity pay (each part in cents as printed, the total the sum of the printed parts)
    const Currency base = r.totais.bfgts - dinheiro("100");
    EXPECT_EQ(r.gpsEmp, base.percent(Currency::fromInt(20)).rounded(2, Rounding::HalfAwayZero));
    EXPECT_EQ(r.gpsAjus, base.percent(Currency::fromInt(3)).rounded(2, Rounding::HalfAwayZero));
    EXPECT_EQ(r.gpsRat, dinheiro("12.34"));
    EXPECT_EQ(r.gpsFam, dinheiro("65"));
    EXPECT_EQ(r.gpsMat, dinheiro("100"));
    EXPECT_EQ(r.gpsRec, r.gpsEmp + r.gpsAjus + r.gpsRat + r.totais.inss + r.totais.inssDec - dinheiro("165"));
    EXPECT_EQ(texto(p, QStringLiteral("Gps_6")), r.gpsRec.toBrazilian(2));
    Currency impressos;
    for (int c : {0, 1, 2, 3})
        impressos += *Currency::parseBrazilian(texto(p, QStringLiteral("Gps_%1").arg(c)).remove(QLatin1Char('.')));
    for (int c : {4, 5})
        impressos -= *Currency::parseBrazilian(texto(p, QStringLiteral("Gps_%1").arg(c)).remove(QLatin1Char('.')));
    EXPECT_EQ(texto(p, QStringLiteral("Gps_6")), impressos.toBrazilian(2)) << "the total is the sum of its printed parts";
    EXPECT_EQ(texto(p, QStringLiteral("Bases_3_0")), QString::number(r.totais.qtd));
}

TEST_F(ResumoGeral, EmployerChargesOfTheAnalyticSheets)
{
    // bases with cents, so that the rates give fractions of a cent
    exec(QStringLiteral("UPDATE FOLGERAL SET BASINSS = 1000.03, INSS = 80, SALFAM = 10, SALMAT = 0, BASFGTS = 1000.07"
                        " WHERE EMPRESA = 1 AND MESANO = ?"), {Mes});
    exec(QStringLiteral("UPDATE RESCISOES SET BASINSS = 500, DECIMO = 100, INSS = 40, INSSDEC = 8, SALFAM = 5, SALMAT = 30"
                        " WHERE EMPRESA = 1"));
    exec(QStringLiteral("INSERT INTO TERCEIROS (CODIGO, NOME) VALUES (1, 'PRESTADOR')"));
    exec(QStringLiteral("INSERT INTO TERCEIROS_FIN (ID_TERCEIRO, EMPRESA, MESANO, VL_BRUTO, INSS_VALOR)"
                        " VALUES (1, 1, ?, 2000, 220)"), {Mes});
    const int folhas = exec(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"), {Mes})
                           .rows[0][0].toInt();
    const TotaisGps t = CalculaTotaisGps(dados->TOLV.connection(), 1, Mes, TaxasDaEmpresa(dados->TOLV.connection(), 1),
                                         dinheiro("7.50"));
    // B = payroll INSS base + terminations' base and 13th: 1000.03 x n + 2 x (500 + 100);
    // the employer's 20 % and the RAT without the terminations' maternity pay (2 x 30), the
    // third parties on the whole B; every line in cents as printed (half a cent up)
    const Currency b = dinheiro("1000.03") * folhas + Currency::fromInt(1200);
    const Currency semMaternidade = b - Currency::fromInt(60);
    const auto centavos = [](const Currency &c) { return c.rounded(2, Rounding::HalfAwayZero); };
    EXPECT_EQ(t.gr01, centavos(semMaternidade.percent(Currency::fromInt(20))));
    EXPECT_EQ(t.gr02, Currency::fromInt(80 * folhas + 96));
    EXPECT_EQ(t.gr03, centavos(b.percent(dinheiro("5.8"))));
    EXPECT_EQ(t.gr04, centavos(semMaternidade.percent(Currency::fromInt(3))));
    EXPECT_EQ(t.gr05, dinheiro("7.50"));
    EXPECT_EQ(t.gr06, Currency::fromInt(10 * folhas + 10));
    EXPECT_EQ(t.gr07, Currency::fromInt(60));
    EXPECT_EQ(t.gr01p, dinheiro("400"));
    EXPECT_EQ(t.gr02p, dinheiro("220"));
    EXPECT_EQ(t.grTot, t.gr01 + t.gr02 + t.gr03 + t.gr04 + t.gr05 + t.gr01p + t.gr02p - t.gr06 - t.gr07);
    EXPECT_EQ(t.fgtsRecolher, centavos((dinheiro("1000.07") * folhas).percent(Currency::fromInt(8))));
    // the table adds up as printed: no line carries a fraction of a cent
    for (const Currency &c : {t.gr01, t.gr02, t.gr03, t.gr04, t.gr05, t.gr06, t.gr07, t.gr01p, t.gr02p, t.grTot,
                              t.fgtsRecolher})
        EXPECT_EQ(c, centavos(c)) << c.toPlainText(4).toStdString();
}

// The employer's contribution on maternity pay (STF RE 576.967, Tema 72): the employer's
// 20 % and the RAT leave it out of their base, the third parties keep it, the employee's
// INSS stays as withheld and the maternity pay is still recovered on line 07. Rates: 20 %,
// third parties 5,8 %, adjusted RAT 3 % (the fixture's company). The month's headers: one
// on maternity leave the whole month (base 3.000,00, all of it maternity pay), one working
// (base 2.000,00); no termination. The 13th's guide takes the same rule over its run.
TEST_F(ResumoGeral, EmployerChargesLeaveMaternityPayOut)
{
    exec(QStringLiteral("DELETE FROM RESCISOES WHERE EMPRESA = 1"));
    struct Caso {
        const char *nome;
        const char *mesAno;
        const char *baseMaternidade, *maternidade, *baseOutro;
        const char *gr01, *gr03, *gr04, *gr07;
    } casos[] = {
        // 20 % x 2.000 = 400,00; 5,8 % x 5.000 = 290,00; 3 % x 2.000 = 60,00
        {"a whole month on maternity leave", "122026", "3000", "3000", "2000", "400.00", "290.00", "60.00", "3000.00"},
        // 10 days of leave: 20 % x (3.000 - 1.000 + 2.000) = 800,00; 5,8 % x 5.000; 3 % x 4.000
        {"part of the month", "122026", "3000", "1000", "2000", "800.00", "290.00", "120.00", "1000.00"},
        // the 13th of 12 months, 4 of them on maternity leave: 20 % x (3.000 - 1.000 + 2.000)
        {"the 13th's maternity share", "132026", "3000", "1000", "2000", "800.00", "290.00", "120.00", "1000.00"},
        {"no maternity pay: the whole base", "122026", "3000", "0", "2000", "1000.00", "290.00", "150.00", "0.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString mes = QString::fromLatin1(c.mesAno);
        exec(QStringLiteral("DELETE FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"), {mes});
        // the headers' totals as the database keeps them from their items
        for (int matFun : {1, 4})
            exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET) VALUES (?, 1, ?, '001001001')"),
                 {matFun, mes});
        exec(QStringLiteral("UPDATE FOLGERAL SET BASINSS = ?, BASEMP = ?, SALMAT = ?, INSS = 250 "
                            "WHERE MATFUN = 1 AND EMPRESA = 1 AND MESANO = ?"),
             {QString::fromLatin1(c.baseMaternidade), QString::fromLatin1(c.baseMaternidade),
              QString::fromLatin1(c.maternidade), mes});
        exec(QStringLiteral("UPDATE FOLGERAL SET BASINSS = ?, BASEMP = ?, SALMAT = 0, INSS = 160 "
                            "WHERE MATFUN = 4 AND EMPRESA = 1 AND MESANO = ?"),
             {QString::fromLatin1(c.baseOutro), QString::fromLatin1(c.baseOutro), mes});
        const TotaisGps t = CalculaTotaisGps(dados->TOLV.connection(), 1, mes,
                                             TaxasDaEmpresa(dados->TOLV.connection(), 1), Currency());
        EXPECT_EQ(t.gr01, dinheiro(c.gr01));
        EXPECT_EQ(t.gr02, dinheiro("410")) << "the employees' own INSS stays";
        EXPECT_EQ(t.gr03, dinheiro(c.gr03));
        EXPECT_EQ(t.gr04, dinheiro(c.gr04));
        EXPECT_EQ(t.gr07, dinheiro(c.gr07));
    }
}

// The older summary (no menu entry opens it): employees per line, bases, GPS with the
// company's rates, the terminations' FGTS at each employee's rate, taxes and provisions, all
// over the user's ticked sectors.
TEST_F(ResumoGeral, OlderSummaryOverTheTickedSectors)
{
    funcionario(1, 8, "HELENA", "002001001", 1, "01001", 1);
    rescisao(8, "002001001", {{"101", "1000.00"}, {"501", "90.00"}});
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET PERFGTS = CASE CODIGO WHEN 8 THEN 2 ELSE 8 END WHERE EMP = 1"));
    exec(QStringLiteral("UPDATE RESCISOES SET BASINSS = 500, SALMAT = 0, DECIMO = 100, IRRF = 7, BASFGTS = 500,"
                        " RECFGTS = IIF(CODIGO = 8, 0, 1) WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE RESCISOES SET BASFGTS = 1000 WHERE EMPRESA = 1 AND CODIGO = 8"));
    exec(QStringLiteral("UPDATE FOLGERAL SET BASINSS = 1000, SALMAT = 0, BASFGTS = 1000, IRRF = 5, PROV_FER = 100, PROV_DEC = 50"
                        " WHERE EMPRESA = 1 AND MESANO = ?"), {Mes});
    exec(QStringLiteral("UPDATE TABREMDESC SET INC_PIS = 'S' WHERE CODIGO = '101' AND EMPRESA = 1"));
    exec(QStringLiteral("INSERT INTO TERCEIROS (CODIGO, NOME) VALUES (1, 'PRESTADOR')"));
    exec(QStringLiteral("INSERT INTO TERCEIROS_FIN (ID_TERCEIRO, EMPRESA, MESANO, VL_BRUTO, IR_VALOR, ISS_VALOR)"
                        " VALUES (1, 1, ?, 2000, 30, 100)"), {Mes});
    dados->CDS_Empresa->open();
    dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});

    TFR_PrintResGer form(TFR_PrintResGer::Modelo::Antigo, *dados);
    form.abre(Mes, 1, Usuario, dinheiro("12.34"));
    const PreparedReport p = form.RLReport1->prepare();
    auto todos = [&](const char *elemento) {
        QStringList r;
        for (const TextEntry &t : p.textModel())
            if (t.element == QString::fromLatin1(elemento))
                r << t.text;
        return r;
    };
    // lines of the payroll (ticked sectors and contracts), then of the terminations (ticked sectors)
    EXPECT_EQ(todos("RLDBText2"), (QStringList{"101", "110", "120", "501", "502", "003", "101", "501", "536"}));
    EXPECT_EQ(todos("RLDBText10"),
              (QStringList{"0003", "0001", "0001", "0003", "0001", "0001", "0002", "0002", "0001"}));
    EXPECT_EQ(texto(p, QStringLiteral("RLDBResult5")),
              (*Currency::parseBrazilian(texto(p, QStringLiteral("RLDBResult3")))
               - *Currency::parseBrazilian(texto(p, QStringLiteral("RLDBResult4"))))
                  .toBrazilian(2));

    // bases: the payroll rows of the ticked sectors (CARLA's contract is unticked but counts
    // here, as on the GPS), terminations 6 and 8
    EXPECT_EQ(texto(p, QStringLiteral("Bases_0_0")), QStringLiteral("00004"));
    EXPECT_EQ(texto(p, QStringLiteral("Bases_1_0")), QStringLiteral("00002"));
    EXPECT_EQ(texto(p, QStringLiteral("Bases_2_0")), QStringLiteral("00006"));
    EXPECT_EQ(texto(p, QStringLiteral("Bases_2_1")), QStringLiteral("5.500,00"));

    const ResumoGeralAntigo &r = form.resumoAntigo();
    // B = 4 x 1000 + 2 x (500 + 100) = 5200
    EXPECT_EQ(r.gps.gr01, dinheiro("1040"));
    EXPECT_EQ(texto(p, QStringLiteral("Gps_0_0")), QStringLiteral("1.040,00"));
    EXPECT_EQ(texto(p, QStringLiteral("Gps_L0")), QStringLiteral("20,00 % INSS Patronal"));
    EXPECT_EQ(texto(p, QStringLiteral("Gps_L2")), QStringLiteral("5,80 % Terceiros"));
    EXPECT_EQ(texto(p, QStringLiteral("Gps_4_0")), QStringLiteral("12,34"));
    // 500 x 8 % on the SEFIP, 1000 x 2 % by the GRRF
    EXPECT_EQ(texto(p, QStringLiteral("Fgts_S")), QStringLiteral("40,000"));
    EXPECT_EQ(texto(p, QStringLiteral("Fgts_G")), QStringLiteral("20,000"));
    // PIS: 1 % of the salary items listed (payroll 6.864,10, terminations 500 + 1000)
    EXPECT_EQ(r.pis, dinheiro("83.641"));
    const QStringList impostos{texto(p, QStringLiteral("Imp_0")), texto(p, QStringLiteral("Imp_1")),
                               texto(p, QStringLiteral("Imp_2")), texto(p, QStringLiteral("Imp_3"))};
    EXPECT_EQ(impostos, (QStringList{"83,64", "34,00", "30,00", "100,00"}));
    const QStringList provisoes{texto(p, QStringLiteral("Prov_0")), texto(p, QStringLiteral("Prov_1")),
                                texto(p, QStringLiteral("Prov_2"))};
    EXPECT_EQ(provisoes, (QStringList{"400,00", "200,00", "310,00"}));
}

} // namespace
