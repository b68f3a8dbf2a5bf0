// The employer's base on maternity pay (STF RE 576.967, Tema 72): every caller that computes
// or prints the employer's contribution takes one base, the INSS base less the maternity pay,
// header by header as the database keeps it (BASEMP); the employee's INSS base, the third
// parties and the SEFIP worker's salário de contribuição keep the maternity pay.
#include "SefipFixture.h"

#include "data/BasesEmpregador.h"
#include "payroll/ConferenciaCalculo.h"
#include "platform/dataset/ClientDataSet.h"
#include "reports/ResumoGeral.h"
#include "reports/ResumosCalculados.h"
#include "reports/ResumosSetorLote.h"
#include "statutory/ConferenciaGuiasSEFIP.h"
#include "statutory/SalarioContribuicao.h"
#include "statutory/ValoresLidos.h"

#include <functional>

using namespace zuzaz;

namespace {

Currency R(const char *v)
{
    return *Currency::parse(QString::fromLatin1(v));
}

// Rates: the employer's 20 %, third parties 5,8 %, RAT 2 % x FAP 1 (the guide's rate 22 %),
// adjusted RAT 3 %. December: ANA works part of the month and is on maternity leave for the
// rest (INSS base 3.000,00, of which 1.000,00 maternity pay), BRUNO works (2.000,00), both in
// sector 001001001; CARLA is on maternity leave the whole month (1.500,00, all maternity pay)
// in sector 001001002; DANI's released termination has 1.000,00 of INSS base, 400,00 of it
// maternity pay. The 13th-salary run: ANA's 13th 3.000,00, 4 of its 12 months on maternity
// leave (1.000,00), BRUNO's 2.000,00.
class BaseEmpregador : public test::SefipFixture {
protected:
    void SetUp() override
    {
        SefipFixture::SetUp();
        exec("UPDATE EMPRESA SET INCEMPRESA = 20, TERCEIROS = 5.8, ALQRAT = 2, ALQFAP = 1, ALQ_RATAJUST = 3 "
             "WHERE CODIGO = 1");
        exec("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, IMPRIM) VALUES ('001001001', 1, 'ESCOLA A', 0)");
        exec("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, IMPRIM) VALUES ('001001002', 1, 'ESCOLA B', 0)");
        exec("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES (1, 1, 'EFETIVO', 0)");
        funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
        funcionario(2, "BRUNO", "11952876340", "01", "2020-05-04");
        funcionario(3, "CARLA", "10845670023", "01", "2020-05-04");
        funcionario(4, "DANI", "12345678919", "01", "2021-03-01");
        for (const char *mes : {"122026", "132026"}) {
            folha(1, mes, "3000", "3000", "270", "0", "1000");
            folha(2, mes, "2000", "2000", "160");
        }
        folha(3, "122026", "1500", "1500", "120", "0", "1500", 0, "001001002");
        rescisao(4, "122026", "2026-12-10", 2, 1, 1, "1000", "1000", "80", "0", "0");
        exec("UPDATE RESCISOES SET SALMAT = 400 WHERE CODIGO = 4 AND EMPRESA = 1");
        // the open month's headers, as the calculation conference reads them
        const char *abertos[][4] = {{"1", "001001001", "3000", "1000"},
                                    {"2", "001001001", "2000", "0"},
                                    {"3", "001001002", "1500", "1500"}};
        for (const auto &a : abertos)
            db.connection().execute(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET, CODCON, "
                                                   "STATUS, BASINSS, SALMAT) VALUES (?, 1, '012027', ?, 1, 1, ?, ?)"),
                                    {QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), moeda(a[2]), moeda(a[3])});
    }

    Currency soma(const char *sql, const QString &mes)
    {
        return lido::valor(db.connection().execute(QString::fromLatin1(sql), {mes}).rows.at(0).at(0));
    }
    Currency baseSetor(const QString &mes, const char *setor, const char *coluna)
    {
        ClientDataSet cds;
        relat::abreBasesSetor(cds, db.connection(), mes, 1, QString::fromLatin1(setor));
        return cds.fieldByName(QString::fromLatin1(coluna)).asCurrency();
    }
    EncargoSetor encargos(const QString &mes, const char *setor)
    {
        for (const EncargoSetor &e : EncargosPorSetor(db.connection(), 1, mes))
            if (e.codSet == QLatin1String(setor))
                return e;
        return {};
    }
    Currency conferenciaSEFIP(const QString &mes, QuantidadeComparadaSEFIP q)
    {
        return CalculaComparacaoSEFIP(db.connection(), 1, mes)[q].sistema;
    }
    TotaisGps gps(const QString &mes)
    {
        return CalculaTotaisGps(db.connection(), 1, mes, TaxasDaEmpresa(db.connection(), 1), Currency());
    }
};

TEST_F(BaseEmpregador, EveryCallerTakesTheEmployerBaseWithoutMaternityPay)
{
    const QString dez = QStringLiteral("122026"), decimo = QStringLiteral("132026"), jan = QStringLiteral("012027");
    using Q = QuantidadeComparadaSEFIP;
    struct Caso {
        const char *caminho;
        std::function<Currency()> valor;
        const char *esperado;
    } casos[] = {
        // the stored base: 2.000 + 2.000 + 0 on the payroll, 600 on the termination
        {"BASEMP of December's payroll", [&] { return soma("SELECT SUM(BASEMP) FROM FOLGERAL WHERE MESANO = ?", dez); },
         "4000.00"},
        {"BASEMP of December's termination",
         [&] { return soma("SELECT SUM(BASEMP) FROM RESCISOES WHERE MESANO = ?", dez); }, "600.00"},
        {"BASINSS keeps the maternity pay",
         [&] { return soma("SELECT SUM(BASINSS) FROM FOLGERAL WHERE MESANO = ?", dez); }, "6500.00"},
        {"BASEMP of the 13th", [&] { return soma("SELECT SUM(BASEMP) FROM FOLGERAL WHERE MESANO = ?", decimo); },
         "4000.00"},
        // the contribution guide: payroll and terminations; 22 % of 4.600, 5,8 % of 7.500
        {"guide: employer's base", [&] { return AbreGuiaDoMes(db.connection(), 1, dez).baseInssEmpresa; }, "4600.00"},
        {"guide: employer's contribution", [&] { return AbreGuiaDoMes(db.connection(), 1, dez).inssEmpresa; },
         "1012.00"},
        {"guide: other entities on the whole base",
         [&] { return AbreGuiaDoMes(db.connection(), 1, dez).outrasEntidades; }, "435.00"},
        {"guide: employees' base", [&] { return AbreGuiaDoMes(db.connection(), 1, dez).baseInssFuncionario; },
         "7500.00"},
        {"13th's guide: employer's base", [&] { return AbreGuiaDoMes(db.connection(), 1, decimo).baseInssEmpresa; },
         "4000.00"},
        {"13th's guide: employer's contribution", [&] { return AbreGuiaDoMes(db.connection(), 1, decimo).inssEmpresa; },
         "880.00"},
        {"13th's guide: other entities", [&] { return AbreGuiaDoMes(db.connection(), 1, decimo).outrasEntidades; },
         "290.00"},
        // the SEFIP conference: 20 % and 3 % of 4.600, 5,8 % of 7.500, the base compared the INSS base
        {"SEFIP conference: base", [&] { return conferenciaSEFIP(dez, Q::Base); }, "7500.00"},
        {"SEFIP conference: employer's INSS", [&] { return conferenciaSEFIP(dez, Q::InssPatronal); }, "920.00"},
        {"SEFIP conference: other entities", [&] { return conferenciaSEFIP(dez, Q::OutrasEntidades); }, "435.00"},
        {"SEFIP conference: RAT", [&] { return conferenciaSEFIP(dez, Q::Rat); }, "138.00"},
        {"13th's SEFIP conference: employer's INSS", [&] { return conferenciaSEFIP(decimo, Q::InssPatronal); },
         "800.00"},
        {"13th's SEFIP conference: RAT", [&] { return conferenciaSEFIP(decimo, Q::Rat); }, "120.00"},
        // the GPS table of the analytic sheets and the general summary
        {"GPS: employer's INSS", [&] { return gps(dez).gr01; }, "920.00"},
        {"GPS: third parties", [&] { return gps(dez).gr03; }, "435.00"},
        {"GPS: adjusted RAT", [&] { return gps(dez).gr04; }, "138.00"},
        {"GPS: maternity pay recovered", [&] { return gps(dez).gr07; }, "2900.00"},
        {"13th's GPS: employer's INSS", [&] { return gps(decimo).gr01; }, "800.00"},
        {"13th's GPS: adjusted RAT", [&] { return gps(decimo).gr04; }, "120.00"},
        // the calculation conference over the open month's headers
        {"calculation conference: BEMP", [&] { return TotaisDaPrevia(db.connection(), 1, jan).baseEmpresa; },
         "4000.00"},
        {"calculation conference: BINSS", [&] { return TotaisDaPrevia(db.connection(), 1, jan).baseInss; },
         "6500.00"},
        // the sector summary with bases ("B. INSS EMP")
        {"sector summary: BEMP of 001001001", [&] { return baseSetor(dez, "001001001", "BEMP"); }, "4000.00"},
        {"sector summary: BEMP of 001001002", [&] { return baseSetor(dez, "001001002", "BEMP"); }, "0.00"},
        {"sector summary: BINSS of 001001002", [&] { return baseSetor(dez, "001001002", "BINSS"); }, "1500.00"},
        {"13th's sector summary: BEMP", [&] { return baseSetor(decimo, "001001001", "BEMP"); }, "4000.00"},
        // the charges summary by sector: 20 %, RAT 2 % and FAP 1 % of the employer's base,
        // third parties and FGTS on the INSS base
        {"charges by sector: employer's INSS of 001001001", [&] { return encargos(dez, "001001001").emp; }, "800.00"},
        {"charges by sector: RAT of 001001001", [&] { return encargos(dez, "001001001").rat; }, "80.00"},
        {"charges by sector: FAP of 001001001", [&] { return encargos(dez, "001001001").fap; }, "40.00"},
        {"charges by sector: third parties of 001001001", [&] { return encargos(dez, "001001001").ter; }, "290.00"},
        {"charges by sector: employer's INSS of 001001002", [&] { return encargos(dez, "001001002").emp; }, "0.00"},
        {"charges by sector: third parties of 001001002", [&] { return encargos(dez, "001001002").ter; }, "87.00"},
        {"charges by sector: FGTS of 001001002", [&] { return encargos(dez, "001001002").fgts; }, "120.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caminho);
        EXPECT_EQ(c.valor().toPlainText(4), R(c.esperado).toPlainText(4));
    }
}

// The stored base follows the rule header by header whoever writes it: the totals the database
// keeps from the month's items (a maternity item of kind 2), a header written by the program or
// another one, and a base that maternity pay would take below zero.
TEST_F(BaseEmpregador, TheStoredBaseIsTheRuleOfEachHeader)
{
    exec("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET, CODCON) VALUES (4, 1, '022027', '001001001', 1)");
    struct Item {
        const char *codigo;
        int tipoRde;
        const char *valor, *incideInss;
        const char *basInss, *salMat, *basEmp;  // the header after the item
    } itens[] = {
        {"101", 0, "1200.00", "S", "1200.00", "0.00", "1200.00"},
        {"101", 2, "1800.00", "S", "3000.00", "1800.00", "1200.00"},  // the maternity days, kind 2
        {"120", 0, "65.00", "N", "3000.00", "1800.00", "1200.00"},     // no INSS incidence
    };
    for (const Item &i : itens) {
        SCOPED_TRACE(std::string(i.codigo) + "/" + std::to_string(i.tipoRde));
        db.connection().execute(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, "
                                               "VALOR, INCINSS) VALUES (4, 1, '022027', ?, ?, 0, ?, ?)"),
                                {QString::fromLatin1(i.codigo), i.tipoRde, moeda(i.valor), QString::fromLatin1(i.incideInss)});
        const auto h = db.connection().execute(QStringLiteral("SELECT BASINSS, SALMAT, BASEMP FROM FOLMES WHERE "
                                                              "MATFUN = 4 AND EMPRESA = 1 AND MESANO = '022027'"));
        EXPECT_EQ(lido::valor(h.rows[0][0]), R(i.basInss));
        EXPECT_EQ(lido::valor(h.rows[0][1]), R(i.salMat));
        EXPECT_EQ(lido::valor(h.rows[0][2]), R(i.basEmp));
        EXPECT_EQ(lido::valor(h.rows[0][2]),
                  BasesDoEmpregador(lido::valor(h.rows[0][0]), lido::valor(h.rows[0][1])).patronal);
    }
    // written by a program: the figure it gives is replaced by the rule's
    struct Escrita {
        const char *basInss, *basEmp, *salMat, *esperado;
    } escritas[] = {{"2500", "2500", "500", "2000"}, {"800", "800", "900", "0"}, {"1000", "1234", "0", "1000"}};
    for (const Escrita &e : escritas) {
        SCOPED_TRACE(e.basInss);
        for (const char *sql : {"UPDATE FOLGERAL SET BASINSS = ?, BASEMP = ?, SALMAT = ? WHERE MATFUN = 1 AND "
                                "EMPRESA = 1 AND MESANO = '122026'",
                                "UPDATE RESCISOES SET BASINSS = ?, BASEMP = ?, SALMAT = ? WHERE CODIGO = 4 AND "
                                "EMPRESA = 1"}) {
            db.connection().execute(QString::fromLatin1(sql), {moeda(e.basInss), moeda(e.basEmp), moeda(e.salMat)});
        }
        EXPECT_EQ(soma("SELECT BASEMP FROM FOLGERAL WHERE MATFUN = 1 AND EMPRESA = 1 AND MESANO = ?", QStringLiteral("122026")),
                  R(e.esperado));
        EXPECT_EQ(soma("SELECT BASEMP FROM RESCISOES WHERE CODIGO = 4 AND EMPRESA = 1 AND MESANO = ?",
                       QStringLiteral("122026")),
                  R(e.esperado));
    }
}

} // namespace
