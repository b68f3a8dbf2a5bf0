#include "RescisaoFixture.h"

#include "events/AvisoPrevio.h"
#include "events/CalculoRescisao.h"
#include "events/DireitosRescisao.h"
#include "events/ItemRescisao.h"
#include "events/RegrasRescisao.h"
#include "events/Rescisao.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/MediasVariaveis.h"
#include "platform/db/FbConnection.h"

#include <map>

namespace zuzaz::test {
namespace {

// --- pure rules --------------------------------------------------------------------------

TEST(ContagensRescisao, ThirteenthTwelfthsByFifteenDaysOfEachMonth)
{
    // Lei 4.090/1962 art. 1º §2º: a calendar month with 15 days of work or more counts.
    const std::pair<int, int> decimo[] = {{14, 0}, {15, 1}, {224, 7}, {330, 11}, {360, 12}, {374, 12}, {375, 0}};
    for (const auto &[dias, meses] : decimo)
        EXPECT_EQ(CalcDecimo(dias), meses) << dias;
    struct Caso {
        const char *nome;
        QDate admissao, saida;
        int pagos, meses;
    } casos[] = {
        {"earlier admission, exit on the 14th: June does not count", QDate(2025, 9, 20), QDate(2026, 6, 14), 0, 5},
        {"exit on the 15th: June counts", QDate(2025, 9, 20), QDate(2026, 6, 15), 0, 6},
        // March 10-31 is 22 days, April-September 6, October 1-20 is 20 days: 8
        // (224 days by 30-day blocks gave 7)
        {"admitted in the year: each month by its own days", QDate(2026, 3, 10), QDate(2026, 10, 20), 0, 8},
        {"admitted on the 17th of a 31-day month: 15 days count", QDate(2026, 3, 17), QDate(2026, 5, 10), 0, 2},
        {"admitted on the 18th: 14 days do not", QDate(2026, 3, 18), QDate(2026, 5, 10), 0, 1},
        {"February of 28 days: 14 to 28 is 15 days", QDate(2026, 2, 14), QDate(2026, 2, 28), 0, 1},
        {"never below 0", QDate(2025, 9, 20), QDate(2026, 6, 15), 8, 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DecimoProporcional(c.admissao, c.saida, c.pagos), c.meses) << c.nome;
    // cause 13 pays half the days, halves to even
    EXPECT_EQ(DiasSalarioRescisao(QDate(2026, 3, 25), 13, 0), 12);
    EXPECT_EQ(DiasSalarioRescisao(QDate(2026, 3, 27), 13, 0), 14);
    EXPECT_EQ(DiasSalarioRescisao(QDate(2026, 3, 25), 2, 0), 25);
    EXPECT_EQ(DiasSalarioRescisao(QDate(2026, 3, 25), 2, 30), 0);
}

TEST(ContagensRescisao, VacationPeriodsAndTwelfthsByFifteenDays)
{
    // CLT art. 130 (a period per twelve months) and art. 146 sole paragraph (1/12 per
    // month of service or fraction above 14 days), from the start of the first period
    // not yet paid.
    struct Caso {
        const char *nome;
        QDate inicio, fim;
        int vencidas, proporcionais;
    } casos[] = {
        // 02/05/2026-01/01/2027 is 8 months, 02/01-22/01/2027 21 days: 9/12
        {"three due periods and the fourth's twelfths", QDate(2023, 5, 2), QDate(2027, 1, 22), 3, 9},
        {"a fraction of 14 days does not count", QDate(2025, 3, 1), QDate(2025, 10, 14), 0, 7},
        {"a fraction of 15 days counts", QDate(2025, 3, 1), QDate(2025, 10, 15), 0, 8},
        // 30-day blocks gave 11/12 here: 10 months to 31/12, 15/01 is the 15th day
        {"whole months by the calendar", QDate(2025, 3, 1), QDate(2026, 1, 14), 0, 10},
        {"the period's last day completes it", QDate(2025, 5, 2), QDate(2026, 5, 1), 1, 0},
        {"one day short of the period: 12/12 proportional", QDate(2025, 5, 2), QDate(2026, 4, 30), 0, 12},
        {"the first day only", QDate(2026, 5, 2), QDate(2026, 5, 2), 0, 0},
    };
    for (const Caso &c : casos) {
        const PeriodosFerias p = ContaPeriodosFerias(c.inicio, c.fim);
        EXPECT_EQ(p.vencidas, c.vencidas) << c.nome;
        EXPECT_EQ(p.proporcionais, c.proporcionais) << c.nome;
    }
}

TEST(ContagensRescisao, TheNoticeProjectionMovesTheEndDate)
{
    // CLT art. 487 §1º: the indemnified notice counts as service; the twelfths are counted
    // again on the projected date by the 15-day rule (not one per 30-day block of notice).
    struct Caso {
        const char *nome;
        QDate admissao, saida;
        int dias;
        QDate fim;
        int decimo, ferias;
    } casos[] = {
        // 13th: April 1 day at the exit (3/12), May 1 day at the end (4/12);
        // vacation: 11/12 at the exit, the whole period at the end
        {"11 months, 30 days", QDate(2025, 5, 2), QDate(2026, 4, 1), 30, QDate(2026, 5, 1), 1, 1},
        // 1 year: 33 days; the end 04/05 adds April (4/12), May has 4 days;
        // vacation 10/12 (02/06/2025-01/04/2026) to 11/12 (02/05-04/05 is 3 days)
        {"1 year 10 months, 33 days", QDate(2024, 6, 2), QDate(2026, 4, 1), 33, QDate(2026, 5, 4), 1, 1},
        // 3 years: 39 days; the end 12/05 adds April only (May 12 days);
        // vacation 5/12 (03/11/2025-02/04/2026, 1 day) to 6/12 (03/05-12/05 is 10 days)
        {"3 years 5 months, 39 days", QDate(2022, 11, 3), QDate(2026, 4, 3), 39, QDate(2026, 5, 12), 1, 1},
        // November 14 days at the exit; the end 13/01/2027 adds November and December,
        // January has 13 days
        {"60 days over the year's end", QDate(2020, 1, 6), QDate(2026, 11, 14), 60, QDate(2027, 1, 13), 2, 2},
        // December counts at the exit already; the end 22/01/2027 adds January
        {"into the next year's 13th", QDate(2020, 1, 6), QDate(2026, 12, 20), 33, QDate(2027, 1, 22), 1, 1},
    };
    for (const Caso &c : casos) {
        const QDate fim = FimProjetadoAviso(c.saida, c.saida, c.dias);
        EXPECT_EQ(fim, c.fim) << c.nome;
        const ProjecaoAviso p = DozeAvosProjecao(c.admissao, c.admissao, c.saida, fim, 0);
        EXPECT_EQ(p.decimo, c.decimo) << c.nome;
        EXPECT_EQ(p.ferias, c.ferias) << c.nome;
    }
    const QDate d(2026, 3, 20);
    EXPECT_EQ(FimProjetadoAviso(d.addDays(-30), d, 30), d) << "a worked notice projects nothing";
    EXPECT_EQ(FimProjetadoAviso(d, d, 0), d);
    // the second-instalment run paid the year: the projection adds no 13th of it
    EXPECT_EQ(DozeAvosProjecao(QDate(2020, 1, 6), QDate(2020, 1, 6), QDate(2026, 12, 10), QDate(2027, 1, 12), 12)
                  .decimo,
              0);
}

DireitoRescisao direito(const char *codRes, const char *codRde)
{
    DireitoRescisao d;
    d.codRes = QString::fromLatin1(codRes);
    d.codRde = QString::fromLatin1(codRde);
    return d;
}

TEST(ValorDireitos, RightsOnTheBaseAndTheThirdOfTheirVacation)
{
    // REMBAS 2,400.00, FERPRO 6, FERVEN 1, an indemnified notice of 30 days (p = 1)
    std::vector<DireitoRescisao> d{direito("065", "006"), direito("066.1", "005"), direito("068", "007"),
                                   direito("071", "008"), direito("050", "101")};
    BaseDireitos b;
    b.rembas = dinheiro("2400");
    b.ferPro = 6;
    b.ferVen = 1;
    b.diasAviso = 30;
    b.diasSalario = 20;
    b.aviso = b.saida = QDate(2026, 3, 20);
    // vacation from 10/09/2024: one period, then 6/12 at 20/03/2026 (10/03-20/03 is 11
    // days); the projected end 19/04/2026 makes it 7/12 (10/04-19/04 is 10 days): one
    // twelfth of projection
    b.admissao = b.inicioFerias = QDate(2024, 9, 10);
    ValoraDireitos(d, {{QStringLiteral("101"), QStringLiteral("Salário Base"), dinheiro("2400")}}, b);
    EXPECT_EQ(d[0].valorPg, dinheiro("1200"));
    EXPECT_EQ(d[1].valorPg, dinheiro("2400"));
    EXPECT_EQ(d[3].valorPg, dinheiro("200"));
    EXPECT_EQ(d[2].valorPg, dinheiro("1266.6667"));
    EXPECT_EQ(d[4].valorPg, dinheiro("1600"));  // the balance of salary: 20 days
    EXPECT_EQ(d[4].quant, dinheiro("20"));

    // a copy after the first deducts what the earlier ones paid under a DED_PAG right
    d[0].deduzPago = true;
    ValoraDireitos(d, {}, b, {{QStringLiteral("006"), dinheiro("1000")}});
    EXPECT_EQ(d[0].valor1, dinheiro("1000"));
    EXPECT_EQ(d[0].valorPg, dinheiro("200"));
    EXPECT_EQ(ValorDireitoPorQuantidade(QStringLiteral("063"), dinheiro("2400"), dinheiro("5")), dinheiro("1000"));
    EXPECT_EQ(ValorDireitoPorQuantidade(QStringLiteral("069"), dinheiro("2400"), dinheiro("5")), std::nullopt);
    // the 13th's typed twelfths keep its variable pay, as the valuation gives it
    b.decPro = 5;
    b.decimoVariavel = dinheiro("581.82");
    std::vector<DireitoRescisao> decimo{direito("063", "003")};
    ValoraDireitos(decimo, {}, b);
    EXPECT_EQ(decimo[0].valorPg, dinheiro("1581.82"));
    EXPECT_EQ(ValorDireitoPorQuantidade(QStringLiteral("063"), dinheiro("2400"), dinheiro("5"), dinheiro("581.82")),
              dinheiro("1581.82"));
    EXPECT_EQ(ValorDireitoPorQuantidade(QStringLiteral("063"), dinheiro("2400"), dinheiro("0"), dinheiro("581.82")),
              Currency());
}

TEST(ContagensRescisao, DuePeriodsWhoseTimeToGrantThemRanOutAreOwedInDouble)
{
    // CLT art. 134: a period's vacation is granted in the twelve months after it; arts.
    // 137 and 146: past that time it is owed in double.
    struct Caso {
        const char *nome;
        QDate inicio, fim;
        int dobro;
    } casos[] = {
        {"three periods, the first two past their time", QDate(2022, 11, 3), QDate(2026, 4, 3), 2},
        {"one period still within its time", QDate(2024, 6, 2), QDate(2026, 4, 1), 0},
        {"the time's last day: still single", QDate(2024, 1, 1), QDate(2025, 12, 31), 0},
        {"the day after: in double", QDate(2024, 1, 1), QDate(2026, 1, 1), 1},
        {"no whole period", QDate(2026, 1, 1), QDate(2026, 10, 1), 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PeriodosFeriasEmDobro(c.inicio, c.fim), c.dobro) << c.nome;

    // 4,000.00 a month, three due periods of which two in double: 2 x 8,000.00 + 4,000.00
    // = 20,000.00 (paid single, 12,000.00), and its third 6,666.67
    std::vector<DireitoRescisao> d{direito("066.1", "005"), direito("068", "007")};
    BaseDireitos b;
    b.rembas = dinheiro("4000");
    b.ferVen = 3;
    b.ferVenDobro = 2;
    b.aviso = QDate(2026, 3, 1);
    b.saida = QDate(2026, 4, 3);
    ValoraDireitos(d, {}, b);
    EXPECT_EQ(d[0].quant, dinheiro("3"));
    EXPECT_EQ(d[0].valorPg, dinheiro("20000"));
    EXPECT_EQ(d[1].valorPg, dinheiro("6666.6667"));
}

TEST(ValorDireitos, AnAgreementPaysHalfTheIndemnifiedNotice)
{
    // CLT art. 484-A I a: 5,200.00 a month, 30 days of notice indemnified: 2,600.00 (the
    // whole notice was paid, 5,200.00); a dismissal without cause pays it whole.
    std::vector<DireitoRescisao> acordo{direito("069", "001")};
    BaseDireitos b;
    b.rembas = dinheiro("5200");
    b.diasAviso = 30;
    b.aviso = b.saida = QDate(2026, 3, 20);
    b.avisoCausa = AvisoDaCausa::Acordo;
    ValoraDireitos(acordo, {}, b);
    EXPECT_EQ(acordo[0].valorPg, dinheiro("2600"));
    EXPECT_EQ(acordo[0].quant, dinheiro("15"));
    // 39 days: 5,200 / 30 x 39 / 2 = 3,380.00 for 19.5 days
    b.diasAviso = 39;
    ValoraDireitos(acordo, {}, b);
    EXPECT_EQ(acordo[0].valorPg, dinheiro("3380"));
    EXPECT_EQ(acordo[0].quant, dinheiro("19.5"));
    std::vector<DireitoRescisao> dispensa{direito("069", "001")};
    b.avisoCausa = AvisoDaCausa::Proporcional;
    ValoraDireitos(dispensa, {}, b);
    EXPECT_EQ(dispensa[0].valorPg, dinheiro("6760"));
}

TEST(ValorDireitos, AResignationsNoticeNotWorkedIsDeductedOnlyWhenTheClerkChoosesIt)
{
    // CLT art. 487 §2º: 3,000.00 a month, a resignation whose 30 days of notice were not
    // worked (exit on the notice date): the employer may deduct 3,000.00; he is never
    // made to.
    struct Caso {
        const char *nome;
        AvisoDaCausa causa;
        bool escolhido;
        QDate saida;
        const char *quant, *valor;
    } casos[] = {
        {"chosen, nothing worked", AvisoDaCausa::PedidoDemissao, true, QDate(2026, 12, 1), "30", "3000"},
        {"not chosen", AvisoDaCausa::PedidoDemissao, false, QDate(2026, 12, 1), "0", "0"},
        {"chosen, 10 days worked: 20 deducted", AvisoDaCausa::PedidoDemissao, true, QDate(2026, 12, 10), "20",
         "2000"},
        {"chosen, worked whole", AvisoDaCausa::PedidoDemissao, true, QDate(2026, 12, 30), "0", "0"},
        {"chosen on a dismissal: the employee owes no notice", AvisoDaCausa::Proporcional, true,
         QDate(2026, 12, 1), "0", "0"},
        {"chosen on an agreement", AvisoDaCausa::Acordo, true, QDate(2026, 12, 1), "0", "0"},
    };
    for (const Caso &c : casos) {
        std::vector<DireitoRescisao> d{direito("103", "509"), direito("069", "001")};
        BaseDireitos b;
        b.rembas = dinheiro("3000");
        b.causa = 4;
        b.diasAviso = 30;
        b.aviso = QDate(2026, 12, 1);
        b.saida = c.saida;
        b.avisoCausa = c.causa;
        b.descontaAvisoNaoCumprido = c.escolhido;
        ValoraDireitos(d, {}, b);
        EXPECT_EQ(d[0].quant, dinheiro(c.quant)) << c.nome;
        EXPECT_EQ(d[0].valorPg, dinheiro(c.valor)) << c.nome;
    }
}

TEST(ValorDireitos, TheProjectedTwelfthsOfThe13thCarryTheVariablePay)
{
    // 4,000.00 a month and 1,100.00 of variable pay a month (12,100.00 over January to
    // November): exit on 20/12/2026 with 33 days indemnified, projected to 22/01/2027,
    // adds January's twelfth: 4,000 / 12 + 1,100 / 12 = 425.00 (its salary alone,
    // 333.33, was paid). Decreto 57.155/1965 art. 2º.
    std::vector<DireitoRescisao> d{direito("070", "004")};
    BaseDireitos b;
    b.rembas = dinheiro("4000");
    b.diasAviso = 33;
    b.aviso = b.saida = QDate(2026, 12, 20);
    b.admissao = b.inicioFerias = QDate(2020, 1, 6);
    b.decimoVariavelAvo = dinheiro("12100").mulDiv(1, 11 * 12);
    ValoraDireitos(d, {}, b);
    EXPECT_EQ(d[0].quant, dinheiro("1"));
    EXPECT_EQ(d[0].valorPg.rounded(2, Rounding::HalfAwayZero), dinheiro("425"));
}

TEST(FeriasRescisao, AbsenceBandsAndFamilyAllowance)
{
    const std::vector<FaixaFaltas> faixas{{0, 5, 30}, {6, 14, 24}, {15, 23, 18}, {24, 32, 12}, {33, 9999, 0}};
    EXPECT_EQ(ValorFeriasPorFaltas(faixas, 0, dinheiro("1500")), dinheiro("1500"));
    EXPECT_EQ(ValorFeriasPorFaltas(faixas, 8, dinheiro("1500")), dinheiro("1200"));  // 24 days
    EXPECT_EQ(ValorFeriasPorFaltas(faixas, 40, dinheiro("1500")), dinheiro("0"));
    EXPECT_EQ(ValorFeriasPorFaltas({}, 8, dinheiro("1500")), std::nullopt);
    // bands of the base: up to MENORFX the larger amount, below MAIORFX the smaller, then none
    const Currency menorFx = dinheiro("1000"), maiorFx = dinheiro("1500");
    auto sf = [&](const char *base) {
        return SalarioFamiliaRescisao(2, dinheiro(base), menorFx, maiorFx, dinheiro("60"), dinheiro("40"), 15);
    };
    EXPECT_EQ(sf("1000"), dinheiro("60"));  // 2 x 60 / 30 x 15
    EXPECT_EQ(sf("1200"), dinheiro("40"));
    EXPECT_EQ(sf("1500"), dinheiro("0"));
}

TEST(AvisoPrevioDias, YearsOfServiceChooseTheRowOrNinetyDays)
{
    const QDate aviso(2026, 3, 2);
    const AvisoCalculado tres = AvisoPelosAnos(aviso, 3, LinhaAvisoDias{39, 9}, 60);
    EXPECT_EQ(tres.dias, 39);
    EXPECT_EQ(tres.saida, QDate(2026, 4, 10));
    EXPECT_EQ(tres.diasAntes, 9);
    const AvisoCalculado vinteDois = AvisoPelosAnos(aviso, 22, std::nullopt, 60);
    EXPECT_EQ(vinteDois.dias, 90);
    EXPECT_EQ(vinteDois.saida, aviso.addDays(90));
    EXPECT_EQ(vinteDois.diasAntes, 60);
    const AvisoCalculado semLinha = AvisoPelosAnos(aviso, 5, std::nullopt, 60);
    EXPECT_EQ(semLinha.dias, 0);
    EXPECT_EQ(semLinha.saida, aviso);
}

// --- on the database ---------------------------------------------------------------------

// Company 1 with a parameter row of the 2025 INSS and IRRF tables (no simplified discount),
// overtime at 50 %, one job paying 3,000.00 at level 1, the notice-days table of the law
// (30 days plus 3 per whole year, at most 90), a catalogue with the termination items and
// the rights of four causes: 1 just cause, 2 dismissal without cause, 3 end of a fixed
// term, 4 resignation.
class CalculoRescisaoTeste : public RescisaoFixture {
protected:
    void SetUp() override
    {
        RescisaoFixture::SetUp();
        sessao().NumTabParametros = 1;
        sessao().NumTabSalarios = 1;
        exec(QStringLiteral("update or insert into empresa (codigo, nome, extr110, extr125, qtdhsnotdia) "
                            "values (1, 'EMPRESA', 50, 100, 0) matching (codigo)"));
        exec(QStringLiteral(
            "insert into tabparametros (numero, dataini, maxinss, maxirrf, menorfx, maiorfx, maiorsf, menorsf, deddep, "
            "faixa1inss, alqinss1, faixa2inssf, alqinss2, faixa3inssf, alqinss3, faixa4inssf, alqinss4, "
            "faixa1irrf, alq1irrf, deduc1irrf, faixa2irrff, alq2irrf, deduc2irrf, faixa3irrff, alq3irrf, deduc3irrf, "
            "faixa4irrfi, faixa4irrff, alq4irrf, deduc4irrf, faixa5irrf, alq5irrf, deduc5irrf, aux_creche, vlaliment, "
            "percenaliment) values (1, '2025-01-01', 951.63, 10, 1819.26, "
            "1819.26, 65, 65, 189.59, 1518, 7.5, 2793.88, 9, 4190.83, 12, 8157.41, 14, 2428.80, 0, 0, 2826.65, 7.5, "
            "182.16, 3751.05, 15, 394.16, 3751.06, 4664.68, 22.5, 675.49, 4664.68, 27.5, 908.73, 0, 0, 0)"));
        exec(QStringLiteral("insert into cargossalarios (codigo, empresa, tabela, nomecargo, salario01) "
                            "values ('001', 1, 1, 'AUXILIAR', 3000)"));
        for (int anos = 0; anos <= 21; ++anos)
            exec(QStringLiteral("update or insert into aviso_dias (nranos, diaspg_desc, dias_antes) values (?, ?, ?) "
                                "matching (nranos)"),
                 {anos, std::min(30 + 3 * anos, 90), std::min(3 * anos, 60)});
        struct Item {
            const char *codigo, *inss, *ir, *fgts, *rsr, *codRef, *codMedia;
        };
        const Item catalogo[] = {
            {"001", "N", "N", "S", "N", nullptr, nullptr}, {"003", "S", "S", "S", "N", nullptr, nullptr},
            {"004", "N", "N", "S", "N", nullptr, nullptr}, {"005", "N", "N", "N", "N", nullptr, nullptr},
            {"006", "N", "N", "N", "N", nullptr, nullptr}, {"007", "N", "N", "N", "N", nullptr, nullptr},
            {"008", "N", "N", "N", "N", nullptr, nullptr}, {"101", "S", "S", "S", "N", nullptr, nullptr},
            {"110", "S", "S", "S", "N", nullptr, "143"},   {"143", "S", "S", "S", "N", nullptr, nullptr},
            {"120", "N", "N", "N", "N", nullptr, nullptr}, {"501", "N", "N", "N", "N", nullptr, nullptr},
            {"502", "N", "N", "N", "N", nullptr, nullptr}, {"507", "S", "S", "S", "N", nullptr, nullptr},
            {"522", "N", "N", "N", "N", nullptr, nullptr}, {"525", "N", "N", "N", "N", nullptr, nullptr},
            {"536", "N", "N", "N", "N", nullptr, nullptr}, {"545", "N", "N", "N", "N", nullptr, nullptr},
        };
        for (const Item &i : catalogo)
            exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts, extra, rsr, "
                                "cod_ref, cod_media) values (?, 1, 'ITEM', ?, ?, ?, 'N', ?, ?, ?)"),
                 {QString::fromLatin1(i.codigo), QString::fromLatin1(i.inss), QString::fromLatin1(i.ir),
                  QString::fromLatin1(i.fgts), QString::fromLatin1(i.rsr), texto(i.codRef), texto(i.codMedia)});
        struct Direito {
            const char *codRes, *codRde;
            std::vector<int> causas;
        };
        const Direito direitos[] = {{"050", "101", {1, 2, 3, 4}}, {"069", "001", {2}},        {"063", "003", {2, 3, 4}},
                                    {"070", "004", {2}},          {"066.1", "005", {1, 2, 3, 4}},
                                    {"065", "006", {2, 3, 4}},    {"068", "007", {1, 2, 3, 4}}, {"071", "008", {2}}};
        int chave = 1;
        for (int causa = 1; causa <= 4; ++causa)
            for (const Direito &d : direitos) {
                const bool paga = std::find(d.causas.begin(), d.causas.end(), causa) != d.causas.end();
                exec(QStringLiteral("insert into rescisoes_direitos (codigo, codaft, codres, codrde, descricao, tipo, "
                                    "alterar, ded_pag) values (?, ?, ?, ?, 'DIREITO', ?, 1, 'N')"),
                     {chave++, causa, QString::fromLatin1(d.codRes), QString::fromLatin1(d.codRde), paga ? 0 : 1});
            }
        // the causes' eSocial reasons as the standard table has them: just cause, without
        // cause, end of a fixed term, resignation
        const char *motivos[] = {"01", "02", "06", "07"};
        for (int causa = 1; causa <= 4; ++causa)
            exec(QStringLiteral("insert into taboco (codigo, descricao, cod_es) values (?, 'CAUSA', ?)"),
                 {causa, QString::fromLatin1(motivos[causa - 1])});
    }
    static QVariant texto(const char *t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(QMetaType(QMetaType::QString)); }

    // An employee of job 001 at level 1, 220 monthly hours, his rest days paid apart.
    void empregado(int codigo, const QDate &admissao, const char *salario = "3000")
    {
        funcionario(codigo, 1, admissao);
        exec(QStringLiteral("update funcionarios set funcao = '001', nivsal = 1, jornada = 220, pgdsr = 1, "
                            "salario = ?, fixos = 0, depir = 0, depsf = 0 where codigo = ? and emp = 1"),
             {QVariant::fromValue(dinheiro(salario)), codigo});
        exec(QStringLiteral("update cargossalarios set salario01 = ? where codigo = '001'"),
             {QVariant::fromValue(dinheiro(salario))});
    }
    void recibo(int codigo, const QDate &iniAqu, const QDate &fimAqu)
    {
        exec(QStringLiteral("insert into recfer (matfun, empresa, inig01, iniaqu, fimaqu, sitrec) values (?, 1, ?, ?, ?, 2)"),
             {codigo, fimAqu.addDays(1), iniAqu, fimAqu});
    }

    // The notice given, the termination made from it ("Gerar") with its cause, saved.
    void termina(int codigo, int causa, const QDate &dataAviso, bool indenizado)
    {
        const AvisoCalculado a = CalculaAvisoPrevio(conexao(), AdmissaoFuncionario(conexao(), 1, codigo), dataAviso);
        exec(QStringLiteral("insert into rescisao_aviso (matfun, empresa, data_aviso, data_saida, dias_aviso) "
                            "values (?, 1, ?, ?, ?)"),
             {codigo, dataAviso, a.saida, a.dias});
        ClientDataSet &cds = abreRescisoes();
        ASSERT_EQ(VerificaGerarRescisao(conexao(), 1, codigo), QString());
        AvisoParaRescisao p{codigo, dataAviso, indenizado ? dataAviso : a.saida, a.dias};
        AcrescentaRescisaoDoAviso(cds, 1, p, QStringLiteral("001001001"), dinheiro("0"), dinheiro("0"));
        cds.fieldByName(QStringLiteral("CODAFT")).setAsInteger(causa);
        const QDate saida = cds.fieldByName(QStringLiteral("SAIDA")).asDate();
        cds.fieldByName(QStringLiteral("DIASAVISO"))
            .setAsInteger(DiasAvisoCausa(conexao(), causa, dataAviso, saida, AdmissaoFuncionario(conexao(), 1, codigo)));
        ASSERT_TRUE(GravaRescisao(cds, conexao(), 1));
        cds.refresh();
        ASSERT_TRUE(cds.locate(QStringLiteral("CODIGO;VIARES"), {codigo, 1}));
    }

    // The rights of the cause as the rights screen settles them, written.
    void direitos(bool descontaAvisoNaoCumprido = false)
    {
        ClientDataSet &cds = *dados->CDS_Rescisoes;
        auto h = [&cds](const char *n) -> Field & { return cds.fieldByName(QString::fromLatin1(n)); };
        const int codigo = int(h("CODIGO").asInteger());
        const int causa = int(h("CODAFT").asInteger());
        const ContagensRescisao k = ContaDireitos(conexao(), 1, 1, codigo, causa, h("SAIDA").asDate(),
                                                  h("MESANO").asString(), 0, 0);
        const auto composicao = ComposicaoSalario(conexao(), 1, codigo, k.salario);
        std::vector<DireitoRescisao> d = DireitosDaCausa(conexao(), causa);
        BaseDireitos b = BaseDaRescisao(cds, k, SomaComposicao(composicao));
        b.descontaAvisoNaoCumprido = descontaAvisoNaoCumprido;
        ValoraDireitos(d, composicao, b);
        ASSERT_TRUE(GravaDireitosRescisao(*dados, k, b.rembas, d));
    }

    std::map<QString, QString> itens(int codigo)
    {
        std::map<QString, QString> m;
        for (const auto &r : exec(QStringLiteral("select codrde, valor from rderes where codigo = ? and empresa = 1 "
                                                 "and viares = 1 order by codrde"),
                                  {codigo})
                                 .rows)
            m[r[0].toString().trimmed()] = Currency::fromVariant(r[1])->toPlainText(4);
        return m;
    }
    QString cabecalho(int codigo, const char *coluna)
    {
        return Currency::fromVariant(scalar(QStringLiteral("select %1 from rescisoes where codigo = ? and empresa = 1 "
                                                           "and viares = 1")
                                                .arg(QString::fromLatin1(coluna)),
                                            {codigo}))
            ->toPlainText(2);
    }
    using Itens = std::map<QString, QString>;

    // The December run of 2026 (second instalment) of company 1 on parameter table 1.
    static OpcoesDecimo segundaParcela2026()
    {
        OpcoesDecimo o;
        o.empresa = 1;
        o.ano = 2026;
        o.parcela = ParcelaDecimo::Segunda;
        o.referencia = QDate(2026, 12, 31);
        o.tabParametros = 1;
        o.tabSalarios = 1;
        return o;
    }
};

TEST_F(CalculoRescisaoTeste, NoticeDaysComeFromTheYearsOfService)
{
    empregado(10, QDate(2023, 2, 1));
    // 1 March 2026: 1,124 days, 3.08 years, 3 whole years: 30 + 3 x 3 = 39 days
    AvisoCalculado a = CalculaAvisoPrevio(conexao(), QDate(2023, 2, 1), QDate(2026, 3, 1));
    EXPECT_EQ(a.dias, 39);
    EXPECT_EQ(a.saida, QDate(2026, 4, 9));
    // one year and two months: 33 days
    a = CalculaAvisoPrevio(conexao(), QDate(2025, 1, 1), QDate(2026, 3, 1));
    EXPECT_EQ(a.dias, 33);
    // a table that gives 33 days for three years is read as it is
    exec(QStringLiteral("update aviso_dias set diaspg_desc = 33 where nranos = 3"));
    a = CalculaAvisoPrevio(conexao(), QDate(2023, 2, 1), QDate(2026, 3, 1));
    EXPECT_EQ(a.dias, 33);
    EXPECT_EQ(a.saida, QDate(2026, 4, 3));
    // 21 whole years (and 7 months): 90 days
    a = CalculaAvisoPrevio(conexao(), QDate(2004, 8, 1), QDate(2026, 3, 1));
    EXPECT_EQ(a.dias, 90);
}

TEST_F(CalculoRescisaoTeste, ATerminationIsMadeOnceFromTheNoticeInTheSessionCompany)
{
    empregado(10, QDate(2023, 2, 1));
    funcionario(10, 2, QDate(2023, 2, 1));
    rescisao(10, 2, 1, 0, QStringLiteral("032026"));  // the same code in company 2
    EXPECT_EQ(VerificaGerarRescisao(conexao(), 1, 10), QString());
    termina(10, 4, QDate(2026, 2, 18), false);
    EXPECT_EQ(VerificaGerarRescisao(conexao(), 1, 10), TextoJaExisteRescisao);
    const auto r = exec(QStringLiteral("select aviso, saida, data_pag_verbas, data_grrf, diasaviso, mesano "
                                       "from rescisoes where codigo = 10 and empresa = 1"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toDate(), QDate(2026, 2, 18));
    EXPECT_EQ(r.rows[0][1].toDate(), QDate(2026, 3, 29));  // + 39 days
    EXPECT_EQ(r.rows[0][2].toDate(), QDate(2026, 3, 30));
    EXPECT_EQ(r.rows[0][3].toDate(), QDate(2026, 3, 29));
    EXPECT_EQ(r.rows[0][5].toString().trimmed(), QStringLiteral("032026"));
    // "Gerar Aviso": a notice of the days between the termination's dates
    ClientDataSet avisos;
    avisos.setConnection(&conexao());
    avisos.setCommandText(QString::fromLatin1(SqlAvisos));
    avisos.paramByName(QStringLiteral("WTAB")).setAsInteger(1);
    avisos.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    avisos.paramByName(QStringLiteral("WINI")).setAsDate(QDate(2026, 1, 1));
    avisos.paramByName(QStringLiteral("WFIM")).setAsDate(QDate(2026, 12, 31));
    avisos.open();
    EXPECT_EQ(avisos.recordCount(), 1);
    EXPECT_EQ(avisos.fieldByName(QStringLiteral("NOMECARGO")).asString().trimmed(), QStringLiteral("AUXILIAR"));
    AcrescentaAvisoDaRescisao(avisos, 1, 10, QDate(2026, 3, 1), QDate(2026, 3, 30));
    EXPECT_EQ(avisos.fieldByName(QStringLiteral("DIAS_AVISO")).asInteger(), 29);
    avisos.cancel();
}

// A notice given on 11/12/2026 and indemnified (3 years: 39 days, the notice's end
// 19/01/2027): the termination made from it ends the contract on the notice date, so
// its salary balance is December's 11 days, 3,000 / 30 x 11 = 1,100.00, never days of
// January; the 39 days are paid as notice and only projected (to 19/01/2027).
TEST_F(CalculoRescisaoTeste, AnIndemnifiedNoticeEndsTheContractOnItsDate)
{
    EXPECT_TRUE(AvisoIndenizado(QStringLiteral("0"), QString()));
    EXPECT_TRUE(AvisoIndenizado(QStringLiteral("1"), QString()));
    EXPECT_TRUE(AvisoIndenizado(QString(), QStringLiteral("4")));
    EXPECT_FALSE(AvisoIndenizado(QStringLiteral("2"), QStringLiteral("0")));
    EXPECT_FALSE(AvisoIndenizado(QStringLiteral("3"), QString()));

    empregado(10, QDate(2023, 2, 1));
    const QDate dataAviso(2026, 12, 11);
    const AvisoCalculado a = CalculaAvisoPrevio(conexao(), QDate(2023, 2, 1), dataAviso);
    ASSERT_EQ(a.saida, QDate(2027, 1, 19));
    exec(QStringLiteral("insert into rescisao_aviso (matfun, empresa, data_aviso, data_saida, dias_aviso, tipo_aviso, "
                        "ind_cump) values (10, 1, ?, ?, ?, '0', '4')"),
         {dataAviso, a.saida, a.dias});
    ClientDataSet &cds = abreRescisoes();
    AcrescentaRescisaoDoAviso(cds, 1, AvisoParaRescisao{10, dataAviso, a.saida, a.dias, true},
                              QStringLiteral("001001001"), dinheiro("3000"), dinheiro("0"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("SAIDA")).asDate(), dataAviso);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("DATA_GRRF")).asDate(), dataAviso);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("DIASAVISO")).asInteger(), 39);
    EXPECT_EQ(FimProjetadoAviso(dataAviso, dataAviso, 39), QDate(2027, 1, 19));
    cds.fieldByName(QStringLiteral("CODAFT")).setAsInteger(2);
    ASSERT_TRUE(GravaRescisao(cds, conexao(), 1));
    cds.refresh();
    ASSERT_TRUE(cds.locate(QStringLiteral("CODIGO;VIARES"), {10, 1}));
    direitos();
    ASSERT_TRUE(CalculaRescisao(*dados));
    const Itens i = itens(10);
    EXPECT_EQ(i.at(QStringLiteral("101")), QStringLiteral("1100.0000"));
    EXPECT_EQ(i.at(QStringLiteral("001")), QStringLiteral("3900.0000"));
    // a worked notice still ends on its own exit date
    AcrescentaRescisaoDoAviso(cds, 1, AvisoParaRescisao{11, dataAviso, a.saida, a.dias, false},
                              QStringLiteral("001001001"), dinheiro("3000"), dinheiro("0"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("SAIDA")).asDate(), QDate(2027, 1, 19));
    cds.cancel();
}

// Dismissal without cause, notice indemnified on the exit day.
// Admitted 01/02/2023, last vacation acquired up to 31/01/2025, exit 20/03/2026 on the
// notice date; salary 3,000.00.
//  notice: 3 whole years, 39 days; the contract projected to 28/04/2026.
//  13th: January to March (20 days) 3 twelfths; April (28 days) adds 1 by the projection.
//  vacation from 01/02/2025: one due period, then 01/02-28/02 and 01/03-20/03 (20 days):
//  2 twelfths; 01/04-28/04 adds 1 by the projection. 20 days of salary.
//  101 balance        3,000 / 30 x 20  = 2,000.00
//  001 notice         3,000 / 30 x 39  = 3,900.00
//  003 13th           3,000 / 12 x 3   =   750.00
//  004 13th of notice 3,000 / 12 x 1   =   250.00
//  005 due vacation   1 x 3,000        = 3,000.00
//  006 proportional   3,000 / 12 x 2   =   500.00
//  008 notice vac.    3,000 / 12 x 1   =   250.00
//  007 one third      (500 + 3,000 + 250) / 3 = 1,250.00
//  501 INSS on 2,000.00 (the notice has none): 1,518 x 7.5 % + 482 x 9 % = 113.85 + 43.38 = 157.23
//  536 INSS on the 13th with INSS (003): 750 x 7.5 % = 56.25
//  502 IRRF on 2,000 - 157.23 = 1,842.77: exempt; 545 on 750 - 56.25: exempt
//  gross 11,900.00, net 11,900.00 - 213.48 = 11,686.52
TEST_F(CalculoRescisaoTeste, DismissalWithoutCauseWithIndemnifiedNotice)
{
    empregado(10, QDate(2023, 2, 1));
    recibo(10, QDate(2024, 2, 1), QDate(2025, 1, 31));
    termina(10, 2, QDate(2026, 3, 20), true);
    EXPECT_EQ(dados->CDS_Rescisoes->fieldByName(QStringLiteral("DIASAVISO")).asInteger(), 39);
    direitos();
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(itens(10), (Itens{{"001", "3900.0000"},
                                {"003", "750.0000"},
                                {"004", "250.0000"},
                                {"005", "3000.0000"},
                                {"006", "500.0000"},
                                {"007", "1250.0000"},
                                {"008", "250.0000"},
                                {"101", "2000.0000"},
                                {"501", "157.2300"},
                                {"536", "56.2500"}}));
    EXPECT_EQ(cabecalho(10, "BRUTO"), QStringLiteral("11900.00"));
    EXPECT_EQ(cabecalho(10, "LIQUIDO"), QStringLiteral("11686.52"));
    EXPECT_EQ(cabecalho(10, "VLFERPRO"), QStringLiteral("500.00"));
    // the calculation is repeatable
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(cabecalho(10, "LIQUIDO"), QStringLiteral("11686.52"));
}

// An agreement of both parties (CLT art. 484-A, eSocial reason 33) on the employee of the
// dismissal above: its rights come from the rows every database gets for such a cause
// (none typed); the indemnified notice is paid by half, 3,000 / 30 x 39 / 2 = 1,950.00,
// and its whole period still projects (004 and 008). Everything else as above:
//  gross 11,900.00 - 1,950.00 = 9,950.00; net 9,950.00 - 213.48 = 9,736.52
//  FGTS base 2,000 + 1,950 + 750 + 250 = 4,950.00 (with the whole notice 6,900.00).
TEST_F(CalculoRescisaoTeste, AnAgreementOfBothPartiesGetsItsRightsAndPaysHalfTheNotice)
{
    exec(QStringLiteral("insert into taboco (codigo, descricao, cod_es) values (8, 'ACORDO', '33')"));
    exec(QStringLiteral("execute procedure rescisoes_direitos_acordo"));
    exec(QStringLiteral("execute procedure rescisoes_direitos_acordo"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rescisoes_direitos where codaft = 8 and tipo = 0")).toInt(), 8)
        << "once, however often it runs";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rescisoes_direitos where codaft = 2")).toInt(), 8)
        << "another cause's rows untouched";
    empregado(10, QDate(2023, 2, 1));
    recibo(10, QDate(2024, 2, 1), QDate(2025, 1, 31));
    termina(10, 8, QDate(2026, 3, 20), true);
    EXPECT_EQ(dados->CDS_Rescisoes->fieldByName(QStringLiteral("DIASAVISO")).asInteger(), 39);
    direitos();
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(itens(10), (Itens{{"001", "1950.0000"},
                                {"003", "750.0000"},
                                {"004", "250.0000"},
                                {"005", "3000.0000"},
                                {"006", "500.0000"},
                                {"007", "1250.0000"},
                                {"008", "250.0000"},
                                {"101", "2000.0000"},
                                {"501", "157.2300"},
                                {"536", "56.2500"}}));
    EXPECT_EQ(cabecalho(10, "BRUTO"), QStringLiteral("9950.00"));
    EXPECT_EQ(cabecalho(10, "LIQUIDO"), QStringLiteral("9736.52"));
    EXPECT_EQ(cabecalho(10, "BASFGTS"), QStringLiteral("4950.00"));
}

// A resignation on 20/03/2026 whose 30 days of notice were not worked (CLT art. 487 II
// and §2º): the right every database's resignation causes get deducts 3,000.00 / 30 x 30 =
// 3,000.00 as item 509 when the clerk chooses it, and touches no base; without the choice
// the termination is the same but for that item.
TEST_F(CalculoRescisaoTeste, AResignationsNoticeNotWorkedIsDeductedThroughTheShippedRight)
{
    exec(QStringLiteral("execute procedure rescisoes_aviso_nao_cumprido"));
    exec(QStringLiteral("execute procedure rescisoes_aviso_nao_cumprido"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rescisoes_direitos where codaft = 4 and codres = '103' "
                                    "and codrde = '509' and tipo = 0")).toInt(), 1)
        << "once, however often it runs";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rescisoes_direitos where codres = '103' and codaft <> 4"))
                  .toInt(), 0)
        << "only the resignation owes the notice";
    EXPECT_EQ(scalar(QStringLiteral("select tipo from tabremdesc where codigo = '509' and empresa = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select codres from rescisoes_campos where codrde = '509'")).toString().trimmed(),
              QStringLiteral("103"));
    empregado(10, QDate(2023, 2, 1));
    empregado(11, QDate(2023, 2, 1));
    for (int codigo : {10, 11}) {
        termina(codigo, 4, QDate(2026, 3, 20), true);
        EXPECT_EQ(dados->CDS_Rescisoes->fieldByName(QStringLiteral("DIASAVISO")).asInteger(), 30);
        direitos(codigo == 10);
        ASSERT_TRUE(CalculaRescisao(*dados));
    }
    Itens semDesconto = itens(11);
    EXPECT_EQ(semDesconto.count(QStringLiteral("509")), 0u);
    semDesconto[QStringLiteral("509")] = QStringLiteral("3000.0000");
    EXPECT_EQ(itens(10), semDesconto);
    for (const char *coluna : {"BRUTO", "BASINSS", "BASFGTS", "BASIRRF", "INSS", "IRRF"})
        EXPECT_EQ(cabecalho(10, coluna), cabecalho(11, coluna)) << coluna;
    EXPECT_EQ(*Currency::parse(cabecalho(10, "DESCTO")) - *Currency::parse(cabecalho(11, "DESCTO")), dinheiro("3000"));
}

// A database whose item 509 is some other item of the client's gets nothing from that
// procedure: neither the right nor a second meaning of the code.
TEST_F(CalculoRescisaoTeste, AClientsOwnItem509KeepsTheNoticeDeductionOut)
{
    exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao) values ('509', 1, 'PLANO ODONTOLÓGICO')"));
    exec(QStringLiteral("update or insert into empresa (codigo, nome) values (2, 'OUTRA') matching (codigo)"));
    exec(QStringLiteral("execute procedure rescisoes_aviso_nao_cumprido"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rescisoes_direitos where codres = '103'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from tabremdesc where codigo = '509'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select descricao from tabremdesc where codigo = '509'")).toString(),
              QStringLiteral("PLANO ODONTOLÓGICO"));
}

// Dismissals without cause with the notice indemnified on the exit day, on the 2026
// table (INSS 7.5 % to 1,621.00, 9 % to 2,902.84, 12 % to 4,354.27, 14 % above; IRRF
// bands of 2025 with the simplified discount of 607.20 and the reduction of Lei
// 15.270/2025), no vacation receipt (the first period begins on the admission).
// The notice: 30 days plus 3 per whole year (Lei 12.506/2011); the contract projected by
// the notice's days (CLT art. 487 §1º); twelfths by the 15-day rule on that date.
//
// A  admitted 02/05/2025, exit 01/04/2026 (11 months), 6,000.00: 0 years, 30 days, end
//    01/05/2026. 13th 3/12 (April 1 day) + 1 (April whole, May 1 day); vacation 11/12
//    (02/03-01/04 the 11th month) + 1 (the period completes on 01/05). 1 day of salary.
//    101 200.00; 001 6,000.00; 003 1,500.00; 004 500.00; 006 5,500.00; 008 500.00;
//    007 (5,500 + 500) / 3 = 2,000.00; gross 16,200.00.
//    501 on 200.00 x 7.5 % = 15.00; 536 on 1,500.00 x 7.5 % = 112.50; no IRRF.
//    net 16,200.00 - 127.50 = 16,072.50.
// B  admitted 02/06/2024, exit 01/04/2026 (1 year 10 months): 1 year, 33 days (rounded
//    years gave 2 and 36), end 04/05/2026. 13th 3 + 1 (May has 4 days: 30-day blocks
//    gave 2); vacation 1 due + 10/12 + 1 (02/05-04/05 is 3 days).
//    101 200.00; 001 6,000 / 30 x 33 = 6,600.00; 003 1,500.00; 004 500.00;
//    005 6,000.00; 006 5,000.00; 008 500.00; 007 (5,000 + 6,000 + 500) / 3 = 3,833.33;
//    gross 24,133.33; 501 15.00; 536 112.50; net 24,005.83.
// C  admitted 03/11/2022, exit 03/04/2026 (3 years 5 months): 3 years, 39 days, end
//    12/05/2026. 13th 3 (April 3 days) + 1 (May 12 days); vacation 3 due + 5/12 (03/04 is
//    1 day) + 1 (03/05-12/05 is 10 days). 3 days of salary. The first two periods' time
//    to grant them ran out on 02/11/2024 and 02/11/2025: they are owed in double (CLT
//    arts. 137 and 146), the third (to 02/11/2026) single.
//    101 600.00; 001 7,800.00; 003 1,500.00; 004 500.00; 005 6,000 x 5 = 30,000.00;
//    006 2,500.00; 008 500.00; 007 (2,500 + 30,000 + 500) / 3 = 11,000.00;
//    gross 54,400.00; 501 on 600 x 7.5 % = 45.00; 536 112.50; net 54,242.50.
// D  admitted 02/05/2023, exit 22/01/2027, 7,500.00: 3 years, 39 days, end 02/03/2027.
//    13th of 2027 1/12 (January 22 days) + 1 (February; March 2 days); vacation 3 due
//    periods to 01/05/2026 and 9/12 (02/01-22/01 is 21 days) + 1 (02/03 is 1 day).
//    22 days of salary. The first two periods' time to grant them ran out on 01/05/2025
//    and 01/05/2026: in double; the third (to 01/05/2027) single.
//    101 7,500 / 30 x 22 = 5,500.00; 001 7,500 / 30 x 39 = 9,750.00; 003 625.00;
//    004 625.00; 005 7,500 x 5 = 37,500.00; 006 7,500 / 12 x 9 = 5,625.00; 008 625.00;
//    007 (5,625 + 37,500 + 625) / 3 = 14,583.33; gross 74,833.33.
//    501 on 5,500: 121.575 + 115.3656 + 174.1716 + 1,145.73 x 14 % (160.4022) = 571.51
//    536 on 625 x 7.5 % = 46.875 -> 46.88
//    502: income 5,500.00; 5,500 - 607.20 = 4,892.80 is below 5,500 - 571.51: band 5,
//         4,892.80 x 27.5 % - 908.73 = 436.79, reduced by 978.62 - 5,500 x 13.3145 %
//         (732.2975) = 246.3225: 190.4675 -> 190.47
//    545 on 625 - 46.88: exempt. net 74,833.33 - 808.86 = 74,024.47.
TEST_F(CalculoRescisaoTeste, DismissalsWithIndemnifiedNoticeUnderTheLawOf2026)
{
    exec(QStringLiteral("update tabparametros set maxinss = 988.09, faixa1inss = 1621, faixa2inssf = 2902.84, "
                        "faixa3inssf = 4354.27, faixa4inssf = 8475.55, faixa5irrf = 4664.69, descsimpirrf = 607.20, "
                        "redirrfisento = 5000, redirrfmax = 312.89, redirrflimite = 7350, redirrfconst = 978.62, "
                        "redirrfperc = 13.3145 where numero = 1"));
    struct Caso {
        const char *nome;
        QDate admissao, saida;
        const char *salario;
        int diasAviso;
        Itens itens;
        const char *bruto, *liquido;
        int ferVen, ferPro, decPro;
    } casos[] = {
        {"A: 11 months", QDate(2025, 5, 2), QDate(2026, 4, 1), "6000", 30,
         {{"001", "6000.0000"}, {"003", "1500.0000"}, {"004", "500.0000"}, {"006", "5500.0000"},
          {"007", "2000.0000"}, {"008", "500.0000"}, {"101", "200.0000"}, {"501", "15.0000"}, {"536", "112.5000"}},
         "16200.00", "16072.50", 0, 11, 3},
        {"B: 1 year 10 months", QDate(2024, 6, 2), QDate(2026, 4, 1), "6000", 33,
         {{"001", "6600.0000"}, {"003", "1500.0000"}, {"004", "500.0000"}, {"005", "6000.0000"},
          {"006", "5000.0000"}, {"007", "3833.3300"}, {"008", "500.0000"}, {"101", "200.0000"},
          {"501", "15.0000"}, {"536", "112.5000"}},
         "24133.33", "24005.83", 1, 10, 3},
        {"C: 3 years 5 months", QDate(2022, 11, 3), QDate(2026, 4, 3), "6000", 39,
         {{"001", "7800.0000"}, {"003", "1500.0000"}, {"004", "500.0000"}, {"005", "30000.0000"},
          {"006", "2500.0000"}, {"007", "11000.0000"}, {"008", "500.0000"}, {"101", "600.0000"},
          {"501", "45.0000"}, {"536", "112.5000"}},
         "54400.00", "54242.50", 3, 5, 3},
        {"D: due and proportional periods", QDate(2023, 5, 2), QDate(2027, 1, 22), "7500", 39,
         {{"001", "9750.0000"}, {"003", "625.0000"}, {"004", "625.0000"}, {"005", "37500.0000"},
          {"006", "5625.0000"}, {"007", "14583.3300"}, {"008", "625.0000"}, {"101", "5500.0000"},
          {"501", "571.5100"}, {"502", "190.4700"}, {"536", "46.8800"}},
         "74833.33", "74024.47", 3, 9, 1},
    };
    int codigo = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        empregado(codigo, c.admissao, c.salario);
        termina(codigo, 2, c.saida, true);
        EXPECT_EQ(dados->CDS_Rescisoes->fieldByName(QStringLiteral("DIASAVISO")).asInteger(), c.diasAviso);
        direitos();
        ASSERT_TRUE(CalculaRescisao(*dados));
        EXPECT_EQ(itens(codigo), c.itens);
        EXPECT_EQ(cabecalho(codigo, "BRUTO"), QString::fromLatin1(c.bruto));
        EXPECT_EQ(cabecalho(codigo, "LIQUIDO"), QString::fromLatin1(c.liquido));
        const auto contagens = exec(QStringLiteral("select cast(ferven as integer), cast(ferpro as integer), "
                                                   "cast(decpro as integer) from rescisoes where codigo = ? "
                                                   "and empresa = 1 and viares = 1"),
                                    {codigo});
        ASSERT_EQ(contagens.rows.size(), 1u);
        EXPECT_EQ(contagens.rows[0][0].toInt(), c.ferVen);
        EXPECT_EQ(contagens.rows[0][1].toInt(), c.ferPro);
        EXPECT_EQ(contagens.rows[0][2].toInt(), c.decPro);
        ++codigo;
    }
}

// A termination's 13th is the December run's 13th for the same employee and history: the
// same twelfths (15-day rule), the same 1/11 of the variable pay released up to November
// (Decreto 57.155/1965 art. 2), the same INSS on the 13th alone and the same IRRF on the
// 13th's own base with the reduction of Lei 15.270/2025 (Lei 9.250/1995 art. 3º-A §3º).
// The run is calculated first (it deducts what a termination withheld), then a
// resignation noticed on 20/11/2026 leaves on 20/12/2026 (December: 20 days, counts).
//  A admitted 10/04/2026 at 6,000.00: 9 twelfths, 4,500.00; INSS 431.51; IRRF 0.
//  B the same with 800.00 of variable pay in April-November: + 6,400 / 11 = 581.82;
//    5,081.82; INSS 512.97; IRRF 50.50.
//  C B with 2 dependants: IRRF 0.
//  D admitted 10/02/2026 at 4,630.50: February 10-28 is 19 days: 11 twelfths,
//    4,630.50 / 12 x 11 = 4,244.625 -> 4,244.63 (half a cent up, as the run stores it;
//    the termination rounded half to even, 4,244.62);
//    INSS 121.575 + 115.3656 + (4,244.63 - 2,902.84) x 12 % (161.0148) = 397.9554 -> 397.96
//    (on 4,244.62 it would be 397.95).
TEST_F(CalculoRescisaoTeste, ATerminationsThirteenthIsTheDecemberRunsThirteenth)
{
    exec(QStringLiteral("update tabparametros set maxinss = 988.09, faixa1inss = 1621, faixa2inssf = 2902.84, "
                        "faixa3inssf = 4354.27, faixa4inssf = 8475.55, faixa5irrf = 4664.69, descsimpirrf = 607.20, "
                        "redirrfisento = 5000, redirrfmax = 312.89, redirrflimite = 7350, redirrfconst = 978.62, "
                        "redirrfperc = 13.3145 where numero = 1"));
    exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts, extra, rsr, decimo) "
                        "values ('160', 1, 'VARIAVEL', 'S', 'S', 'S', 'N', 'N', 'M')"));
    // the company's parameter table, whose dependant deduction the run's header reads
    exec(QStringLiteral("update empresa set media_meses = 6, tabparametros = 1 where codigo = 1"));
    struct Caso {
        const char *nome;
        int codigo;
        QDate admissao;
        const char *salario;
        bool variavel;
        int dependentes;
        const char *decimo, *inss, *irrf;
    } casos[] = {
        {"A: 6,000.00, no variable pay", 30, QDate(2026, 4, 10), "6000", false, 0, "4500.00", "431.51", "0.00"},
        {"B: with variable pay", 31, QDate(2026, 4, 10), "6000", true, 0, "5081.82", "512.97", "50.50"},
        {"C: with 2 dependants", 32, QDate(2026, 4, 10), "6000", true, 2, "5081.82", "512.97", "0.00"},
        {"D: half a cent", 33, QDate(2026, 2, 10), "4630.50", false, 0, "4244.63", "397.96", "0.00"},
    };
    db::Connection &c = conexao();
    const OpcoesDecimo o = segundaParcela2026();
    auto soma = [this](const QString &sql, int codigo) {
        return Currency::fromVariant(scalar(sql, {codigo})).value_or(Currency()).toPlainText(2);
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        empregado(k.codigo, k.admissao, k.salario);
        exec(QStringLiteral("update funcionarios set depir = ? where codigo = ? and emp = 1"), {k.dependentes, k.codigo});
        for (int mes = 4; k.variavel && mes <= 11; ++mes)
            exec(QStringLiteral("insert into rdegeral (matfun, mesano, empresa, codrde, tiporde, quant, valor) "
                                "values (?, ?, 1, '160', 0, 1, 800)"),
                 {k.codigo, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QStringLiteral("2026")});
        ASSERT_EQ(IncluiNaFolhaDecimo(c, o, k.codigo), QString());
        CalculoDecimo(c, o).calcula(k.codigo);
        const QString run = QStringLiteral("from rdemes where matfun = ? and empresa = 1 and mesano = '132026'");
        EXPECT_EQ(soma(QStringLiteral("select sum(valor) ") + run + QStringLiteral(" and codrde < '500'"), k.codigo),
                  QString::fromLatin1(k.decimo));
        EXPECT_EQ(soma(QStringLiteral("select sum(valor) ") + run + QStringLiteral(" and codrde = '501'"), k.codigo),
                  QString::fromLatin1(k.inss));
        EXPECT_EQ(soma(QStringLiteral("select sum(valor) ") + run + QStringLiteral(" and codrde = '502'"), k.codigo),
                  QString::fromLatin1(k.irrf));

        termina(k.codigo, 4, QDate(2026, 11, 20), false);
        ASSERT_EQ(dados->CDS_Rescisoes->fieldByName(QStringLiteral("SAIDA")).asDate(), QDate(2026, 12, 20));
        direitos();
        ASSERT_TRUE(CalculaRescisao(*dados));
        const QString res = QStringLiteral("from rderes where codigo = ? and empresa = 1 and viares = 1");
        EXPECT_EQ(soma(QStringLiteral("select sum(valor) ") + res + QStringLiteral(" and codrde = '003'"), k.codigo),
                  QString::fromLatin1(k.decimo));
        EXPECT_EQ(soma(QStringLiteral("select sum(valor) ") + res + QStringLiteral(" and codrde = '536'"), k.codigo),
                  QString::fromLatin1(k.inss));
        EXPECT_EQ(soma(QStringLiteral("select sum(valor) ") + res + QStringLiteral(" and codrde = '545'"), k.codigo),
                  QString::fromLatin1(k.irrf));
    }
}

// The months the INSS paid (an illness leave beyond its 15th day: Lei 8.213/1991 arts. 40
// and 60 §3º) are not the employer's 13th (Lei 4.090/1962 art. 1º §§1º-2º, art. 3º), on
// the December run and on a termination alike. Salary 3,000.00, admitted 06/01/2020, on
// illness leave (116) from 10/03/2026 to 20/06/2026:
//  January, February: worked;
//  March: 9 days worked + the leave's first 15 days (10 to 24) = 24 days: counts;
//  April, May: the INSS's; June: 10 days worked (21 to 30): does not count;
//  July to December: worked.
// December run: 9 months, 101 = 3,000 / 12 x 9 = 2,250.00. A termination on 21/12
// (indemnified notice) counts the same 9 months: 003 = 2,250.00, not 12 months (3,000.00).
// An exit on 21/09: January to March and July to September (21 days), 6 months, not 9.
TEST_F(CalculoRescisaoTeste, MonthsOnIllnessBenefitAreLeftOutOfTheThirteenthByBothRoads)
{
    const std::vector<AfastamentoDecimo> doenca{{116, QDate(2026, 3, 10), QDate(2026, 6, 20)}};
    struct Caso {
        const char *nome;
        QDate saida;
        int meses;
    } casos[] = {
        {"exit on 21/09", QDate(2026, 9, 21), 6},
        {"exit on 21/12", QDate(2026, 12, 21), 9},
        {"exit on 24/03: March has its 24 days", QDate(2026, 3, 24), 3},
        {"exit on 30/06: June's 10 days do not count", QDate(2026, 6, 30), 3},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DecimoProporcional(QDate(2020, 1, 6), c.saida, 0, doenca), c.meses) << c.nome;
    EXPECT_EQ(DecimoProporcional(QDate(2020, 1, 6), QDate(2026, 9, 21), 0), 9) << "without the leave";

    empregado(40, QDate(2020, 1, 6));
    exec(QStringLiteral("insert into ocorrencias (matfun, empresa, codigo, datini, datfim, mes_decpg, mes_decinss, "
                        "mes_decfgts) values (40, 1, 116, '2026-03-10', '2026-06-20', 0, 0, 0)"));
    const OpcoesDecimo o = segundaParcela2026();
    ASSERT_EQ(IncluiNaFolhaDecimo(conexao(), o, 40), QString());
    CalculoDecimo(conexao(), o).calcula(40);
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("select sum(valor) from rdemes where matfun = 40 and "
                                                          "empresa = 1 and mesano = '132026' and codrde = '101'")))
                  ->toPlainText(2),
              QStringLiteral("2250.00"));

    termina(40, 2, QDate(2026, 12, 21), true);
    ASSERT_EQ(dados->CDS_Rescisoes->fieldByName(QStringLiteral("SAIDA")).asDate(), QDate(2026, 12, 21));
    direitos();
    EXPECT_EQ(itens(40)[QStringLiteral("003")], QStringLiteral("2250.0000"));
}

// Resignation with the notice worked: notice 18/02/2026, exit 29/03/2026 (39 days), salary
// 6,000.00, admitted 01/02/2023, vacation acquired up to 31/01/2025.
//  422 days since 31/01/2025: one due period and 2 twelfths; 13th 3 twelfths; 29 days.
//  101 balance      6,000 / 30 x 29 = 5,800.00
//  003 13th         6,000 / 12 x 3  = 1,500.00
//  005 due          6,000.00;  006 proportional 6,000 / 12 x 2 = 1,000.00
//  007 one third    (1,000 + 6,000) / 3 = 2,333.33
//  501 INSS on 5,800: 113.85 + 1,275.88 x 9 % + 1,396.95 x 12 % + 1,609.17 x 14 %
//      = 113.85 + 114.8292 + 167.634 + 225.2838 = 621.597 -> 621.60
//  536 INSS on 1,500: 112.50
//  502 IRRF on 5,800 - 621.60 = 5,178.40: 27.5 % - 908.73 = 1,424.06 - 908.73 = 515.33
//  545 IRRF on 1,500 - 112.50: exempt
TEST_F(CalculoRescisaoTeste, ResignationWithWorkedNotice)
{
    empregado(10, QDate(2023, 2, 1), "6000");
    recibo(10, QDate(2024, 2, 1), QDate(2025, 1, 31));
    termina(10, 4, QDate(2026, 2, 18), false);
    // the employee owes 30 days whatever his years (Lei 12.506/2011 is his right only)
    EXPECT_EQ(dados->CDS_Rescisoes->fieldByName(QStringLiteral("DIASAVISO")).asInteger(), 30);
    direitos();
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(itens(10), (Itens{{"003", "1500.0000"},
                                {"005", "6000.0000"},
                                {"006", "1000.0000"},
                                {"007", "2333.3300"},
                                {"101", "5800.0000"},
                                {"501", "621.6000"},
                                {"502", "515.3300"},
                                {"536", "112.5000"}}));
    // 16,633.33 - 1,249.43
    EXPECT_EQ(cabecalho(10, "LIQUIDO"), QStringLiteral("15383.90"));
}

// End of a fixed-term contract: admitted 22/12/2025, exit 20/03/2026 (notice of 19/02),
// salary 2,000.00, no vacation receipt.
//  88 days of service: 3 proportional twelfths, no due period; 13th: 3 twelfths (the exit
//  month of a later year); 20 days.
//  101 2,000 / 30 x 20 = 1,333.33;  003 2,000 / 12 x 3 = 500.00;  006 500.00
//  007 500 / 3 = 166.67;  501 1,333.33 x 7.5 % = 99.9998 -> 100.00;  536 500 x 7.5 % = 37.50
TEST_F(CalculoRescisaoTeste, EndOfFixedTermContract)
{
    empregado(10, QDate(2025, 12, 22), "2000");
    exec(QStringLiteral("delete from aviso_dias"));  // no notice days: the exit on the notice date
    termina(10, 3, QDate(2026, 3, 20), false);
    direitos();
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(itens(10), (Itens{{"003", "500.0000"},
                                {"006", "500.0000"},
                                {"007", "166.6700"},
                                {"101", "1333.3300"},
                                {"501", "100.0000"},
                                {"536", "37.5000"}}));
    EXPECT_EQ(cabecalho(10, "LIQUIDO"), QStringLiteral("2362.50"));
}

// Just cause: only the balance of salary and the due vacation with its third.
// Admitted 01/02/2023, vacation acquired up to 31/01/2025, exit 20/03/2026, 3,000.00.
//  101 2,000.00;  005 3,000.00;  007 1,000.00 (no proportional vacation for this cause,
//  though 2 twelfths have run);  501 157.23
TEST_F(CalculoRescisaoTeste, JustCause)
{
    empregado(10, QDate(2023, 2, 1));
    recibo(10, QDate(2024, 2, 1), QDate(2025, 1, 31));
    exec(QStringLiteral("delete from aviso_dias"));
    termina(10, 1, QDate(2026, 3, 20), false);
    direitos();
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(itens(10), (Itens{{"005", "3000.0000"}, {"007", "1000.0000"}, {"101", "2000.0000"}, {"501", "157.2300"}}));
    EXPECT_EQ(cabecalho(10, "LIQUIDO"), QStringLiteral("5842.77"));
}

// Overtime of 10 months, 1,200.00 in all, in the averaging period: 100.00 (divided by 12)
// paid under 110's averages item 143 as due-vacation averages, kept by the calculation
// and taxed with the rest.
TEST_F(CalculoRescisaoTeste, AveragesAreCarriedIntoTheTermination)
{
    empregado(10, QDate(2023, 2, 1));
    recibo(10, QDate(2024, 2, 1), QDate(2025, 1, 31));
    exec(QStringLiteral("delete from aviso_dias"));
    termina(10, 1, QDate(2026, 3, 20), false);
    for (int m = 0; m < 10; ++m) {
        const QDate ini = QDate(2025, 2, 1).addMonths(m);
        exec(QStringLiteral("insert into rdegeral (matfun, empresa, mesano, codrde, quant, valor, datini, datfim) "
                            "values (10, 1, ?, '110', 10, 120, ?, ?)"),
             {ini.toString(QStringLiteral("MMyyyy")), ini, ini.addMonths(1).addDays(-1)});
    }
    PeriodoMedia p = PeriodoMediasRescisao(conexao(), 1, 10, QDate(2026, 3, 20));
    EXPECT_EQ(p.inicio, QDate(2025, 1, 31));
    ApuraMedias(conexao(), p);
    const auto resumo = ResumoMedias(conexao(), p);
    ASSERT_EQ(resumo.size(), 1u);
    ASSERT_TRUE(GravaMediasRescisao(*dados, resumo));
    direitos();
    ASSERT_TRUE(CalculaRescisao(*dados));
    const Itens i = itens(10);
    EXPECT_EQ(i.at("143"), QStringLiteral("100.0000"));
    // INSS on 2,000 + 100: 113.85 + 582 x 9 % = 166.23
    EXPECT_EQ(i.at("501"), QStringLiteral("166.2300"));
    EXPECT_EQ(scalar(QStringLiteral("select tipolan from rderes where codigo = 10 and codrde = '143'")).toInt(),
              resumo[0].pagar.trimmed() == QLatin1String("P") ? 7 : 9);
    // a code without its averages item stops the writing, naming the code
    exec(QStringLiteral("update tabremdesc set cod_media = null where codigo = '110'"));
    EXPECT_FALSE(GravaMediasRescisao(*dados, resumo));
    EXPECT_EQ(prompter->messages().back(), QStringLiteral("Defina o Código para pagamento de medias do Código - 110"));
}

TEST_F(CalculoRescisaoTeste, MonthQuantitiesAbsencesAndOvertime)
{
    empregado(10, QDate(2023, 2, 1));
    termina(10, 1, QDate(2026, 3, 20), true);
    direitos();
    ClientDataSet &cds = *dados->CDS_Rescisoes;
    cds.edit();
    cds.fieldByName(QStringLiteral("QTDFAL")).setAsInteger(2);
    cds.fieldByName(QStringLiteral("DIASSALARIO")).setAsInteger(20);
    cds.post();
    ASSERT_EQ(cds.applyUpdates(0), 0);
    // absences without a row of month quantities: 2 x 3,000 / 30 = 200.00
    ASSERT_TRUE(CalculaRescisao(*dados));
    ASSERT_EQ(itens(10).count(QStringLiteral("507")), 1u) << cabecalho(10, "QTDFAL").toStdString();
    EXPECT_EQ(itens(10).at("507"), QStringLiteral("200.0000"));
    // one released row: 10 overtime hours x 13.6364 x 1.5 = 204.546 -> 204.55
    exec(QStringLiteral("insert into extmes (matfun, empresa, mesano, qtdext, status) values (10, 1, '032026', 10, 9)"));
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(itens(10).at("110"), QStringLiteral("204.5500"));
    // a row not released: no month quantity is taken
    exec(QStringLiteral("update extmes set status = 1"));
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(itens(10).count(QStringLiteral("110")), 0u);
    // 2 absences leave the 30 days of vacation (3 due periods of 3,000.00 since 2023, the
    // first two past their time to grant them on 31/01/2025 and 31/01/2026, in double: CLT
    // arts. 137 and 146) and no remark; 8 give 24 days: 15,000 / 30 x 24 = 12,000.00
    // "Faltas no periodo"
    auto feriasVencidas = [this] {
        return exec(QStringLiteral("select valor, observacao from rderes where codigo = 10 and codrde = '005'")).rows.at(0);
    };
    EXPECT_EQ(Currency::fromVariant(feriasVencidas()[0]), dinheiro("15000"));
    EXPECT_EQ(feriasVencidas()[1].toString().trimmed(), QString());
    exec(QStringLiteral("update rescisoes set qtdfal = 8 where codigo = 10"));
    cds.refresh();
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(Currency::fromVariant(feriasVencidas()[0]), dinheiro("12000"));
    EXPECT_EQ(feriasVencidas()[1].toString(), QStringLiteral(" Faltas no periodo"));
}

// Overtime at 50 % and at 100 % of the exit month share the reflex item 119: the reflex of
// both. 3,000.00 / 220 = 13.6364 an hour; 10 hours at 50 % = 204.546 -> 204.55, 4 hours at
// 100 % = 109.0912 -> 109.09; exit 20/03/2026, March's 5 Sundays as rest days, 15 working
// days to the exit: (204.55 + 109.09) / 15 x 5 = 104.5467 -> 104.55 (68.18 and 36.36 apart).
TEST_F(CalculoRescisaoTeste, BothKindsOfOvertimeGiveTheirRestDayReflex)
{
    exec(QStringLiteral("update tabremdesc set rsr = 'S', cod_ref = '119' where codigo in ('110', '125')"));
    exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts, extra, rsr) "
                        "values ('125', 1, 'ITEM', 'S', 'S', 'S', 'N', 'S')"));
    exec(QStringLiteral("update tabremdesc set cod_ref = '119' where codigo = '125'"));
    exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts, extra, rsr) "
                        "values ('119', 1, 'DSR', 'S', 'S', 'S', 'N', 'N')"));
    empregado(10, QDate(2023, 2, 1));
    exec(QStringLiteral("update funcionarios set pgdsr = 0 where codigo = 10 and emp = 1"));
    termina(10, 1, QDate(2026, 3, 20), true);
    direitos();
    exec(QStringLiteral("insert into extmes (matfun, empresa, mesano, qtdext, qtdext1, status) "
                        "values (10, 1, '032026', 10, 4, 9)"));
    ASSERT_TRUE(CalculaRescisao(*dados));
    const Itens i = itens(10);
    EXPECT_EQ(i.at("110"), QStringLiteral("204.5500"));
    EXPECT_EQ(i.at("125"), QStringLiteral("109.0900"));
    EXPECT_EQ(i.at("119"), QStringLiteral("104.5500"));
    // the calculation is repeatable, and a hand item (whose reflex the hand save writes
    // apart) is not counted again in the calculation's reflex
    exec(QStringLiteral("insert into rderes (codigo, empresa, viares, codrde, tipolan, tipo, quant, valor, valrem, "
                        "incinss, incfgts, incirrf, mesano) values (10, 1, 1, '110', 2, 1, 1, 300, 300, 'S', 'S', 'S', "
                        "'032026')"));
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(itens(10).at("119"), QStringLiteral("104.5500"));
}

// Calculated before the rights settled the vacation values (VLFERPRO 0): the absence band
// applies to the twelfths' value, so 6 twelfths of 3,000.00 still pay 1,500.00 and 500.00.
TEST_F(CalculoRescisaoTeste, VacationBeforeTheRightsRanIsNotLost)
{
    empregado(10, QDate(2023, 2, 1));
    termina(10, 2, QDate(2026, 3, 20), true);
    exec(QStringLiteral("update rescisoes set rembas = 3000, ferpro = 6, vlferpro = 0 where codigo = 10"));
    dados->CDS_Rescisoes->refresh();
    ASSERT_TRUE(CalculaRescisao(*dados));
    EXPECT_EQ(itens(10).at("006"), QStringLiteral("1500.0000"));
    EXPECT_EQ(itens(10).at("007"), QStringLiteral("500.0000"));
}

// "Dias Salário" typed after the rights wrote the salary of the exit month's days: each
// "Calcular" pays the days typed (3,000.00 / 30 a day), none when the days are 0, and the
// item list shown afterwards is the one stored.
TEST_F(CalculoRescisaoTeste, TheSalaryDaysTypedAfterTheRightsAreWhatCalcularPays)
{
    empregado(10, QDate(2023, 2, 1));
    termina(10, 2, QDate(2026, 3, 20), true);
    direitos();
    ASSERT_EQ(itens(10).at("101"), QStringLiteral("2000.0000"));
    ClientDataSet &cds = *dados->CDS_Rescisoes;
    struct Caso {
        int dias;
        const char *salario;  // nullptr: no salary item
    } casos[] = {{15, "1500.0000"}, {20, "2000.0000"}, {0, nullptr}, {9, "900.0000"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.dias);
        cds.edit();
        cds.fieldByName(QStringLiteral("DIASSALARIO")).setAsInteger(k.dias);
        cds.post();
        ASSERT_EQ(cds.applyUpdates(0), 0);
        ASSERT_TRUE(CalculaRescisao(*dados)) << prompter->messages().join(QLatin1Char('|')).toStdString();
        if (k.salario)
            EXPECT_EQ(itens(10)[QStringLiteral("101")], QString::fromLatin1(k.salario));
        else
            EXPECT_EQ(itens(10).count(QStringLiteral("101")), 0u);
        EXPECT_EQ(dados->CDS_RdeRes->locate(QStringLiteral("CODRDE"), {QStringLiteral("101")}), k.salario != nullptr);
    }
}

TEST_F(CalculoRescisaoTeste, RefusalsNameTheEmployeeAndUndoTheWholeCalculation)
{
    empregado(10, QDate(2023, 2, 1));
    termina(10, 1, QDate(2026, 3, 20), false);
    direitos();
    const Itens antes = itens(10);

    exec(QStringLiteral("update funcionarios set jornada = 0 where codigo = 10"));
    EXPECT_FALSE(CalculaRescisao(*dados));
    EXPECT_TRUE(prompter->messages().back().contains(QStringLiteral("10 - FUNCIONARIO 10")));
    EXPECT_EQ(itens(10), antes);
    exec(QStringLiteral("update funcionarios set jornada = 220 where codigo = 10"));

    // a code the catalogue lacks is never written with another code's flags
    exec(QStringLiteral("delete from tabremdesc where codigo = '007'"));
    EXPECT_FALSE(CalculaRescisao(*dados));
    EXPECT_TRUE(prompter->messages().back().contains(QStringLiteral("007")));
    EXPECT_TRUE(prompter->messages().back().contains(QStringLiteral("10 - FUNCIONARIO 10")));
    EXPECT_EQ(itens(10), antes);
    exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts) "
                         "values ('007', 1, 'TERCO', 'N', 'N', 'N')"));

    // a rest-day item on an exit that leaves no working day: refused, nothing written
    exec(QStringLiteral("update funcionarios set pgdsr = 0 where codigo = 10"));
    exec(QStringLiteral("update tabremdesc set rsr = 'S', cod_ref = '101' where codigo = '101'"));
    exec(QStringLiteral("update rescisoes set saida = '2026-03-01', diassalario = 1 where codigo = 10"));
    dados->CDS_Rescisoes->refresh();
    EXPECT_THROW(GravaRdeRes(*dados, QStringLiteral("101"), QString(), dinheiro("1"), dinheiro("100"), 0, 1),
                 RecusaRescisao);

    // a reflex never reflects itself (101 pointing at 101): one reflex row, no recursion
    exec(QStringLiteral("update rescisoes set saida = '2026-03-20' where codigo = 10"));
    dados->CDS_Rescisoes->refresh();
    GravaRdeRes(*dados, QStringLiteral("101"), QString(), dinheiro("1"), dinheiro("1200"), 0, 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rderes where codigo = 10 and codrde = '101' "
                                    "and tipolan = 1"))
                  .toInt(),
              1);

    // a released termination is not calculated
    exec(QStringLiteral("update rescisoes set status = 1 where codigo = 10"));
    dados->CDS_Rescisoes->refresh();
    EXPECT_FALSE(CalculaRescisao(*dados));
    EXPECT_EQ(prompter->messages().back(), TextoJaLiberadaAlterar);
}

// A termination of one link of a person (the same CPF) while his other link is paid in the
// month: the month's INSS of both is the one on their sum, up to the ceiling (Lei
// 8.212/1991 art. 28 I and §5º), the first link (SEQCPF 1) alone, the later one the
// contribution of the sum less what the earlier withheld; the termination's 13th share
// likewise with the other link's 13th of the year (art. 28 §7º). 2026 table: 7,5 % to
// 1.621,00 (121,575), 9 % to 2.902,84 (115,3656), 12 % to 4.354,27, 14 % to 8.475,55,
// ceiling 988,09. The termination (code 40) pays a hand item of 1.901,09 with INSS.
//  - the other link (41) first, its March calculated on 2.000,00, withholding 155,68:
//    INSS(3.901,09) = 236,9406 + 998,25 x 12 % = 356,7306; the termination 201,05 (it
//    withheld 146,78 alone, 302,46 in all);
//  - the termination of the first link, the other's March calculated: alone, 146,7831 ->
//    146,78, and the other's March is marked to be calculated again;
//  - the other link first but not calculated (no item): alone, 146,78;
//  - the other link first alone at the ceiling (9.000,00, 988,09): nothing;
//  - December, the other link first with its 13th calculated on 4.000,00 (368,60) and the
//    termination's 13th share of 3.500,00: INSS(7.500) = 851,5144, 536 = 482,91; its
//    month's pay alone (the other has no December header): 146,78.
TEST_F(CalculoRescisaoTeste, ATerminationBesideTheOtherLinkWithholdsTheSumsInss)
{
    exec(QStringLiteral("update tabparametros set dataini = '2026-01-01', maxinss = 988.09, faixa1inss = 1621, "
                        "faixa2inssf = 2902.84, faixa3inssf = 4354.27, faixa4inssf = 8475.55 where numero = 1"));
    exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts, extra, rsr) "
                        "values ('170', 1, 'SALDO', 'S', 'S', 'S', 'N', 'N')"));
    struct Caso {
        const char *nome;
        int seqRescisao;      // the termination's link's SEQCPF; the other link has the other
        const char *outro;    // the other link's header: "MESANO;base;INSS[;2 released|;P its taxes waiting]"
        const char *mesano, *saida;
        const char *decimo;   // the termination's 13th share, nullptr for none
        const char *inss, *inssDecimo;
        const char *marcaOutro;
        QString recusa;       // the refusal of the calculation, nothing written; empty: calculated
    } casos[] = {
        {"o outro vínculo antes, calculado", 2, "032026;2000;155.68", "032026", "2026-03-20", nullptr, "201.05",
         "0.00", "-", {}},
        {"a rescisão do primeiro vínculo", 1, "032026;2000;155.68", "032026", "2026-03-20", nullptr, "146.78", "0.00",
         "S", {}},
        {"o outro vínculo antes, sem cálculo", 2, "032026;;", "032026", "2026-03-20", nullptr, "", "", "-",
         TextoRescisaoAguardaVinculo(QStringLiteral("40 - FUNCIONARIO 40"), {QStringLiteral("41 - FUNCIONARIO 41 (empresa 1)")})},
        {"o outro vínculo antes, à espera do seu INSS", 2, "032026;2000;0;P", "032026", "2026-03-20", nullptr, "", "",
         "S", TextoRescisaoAguardaVinculo(QStringLiteral("40 - FUNCIONARIO 40"), {QStringLiteral("41 - FUNCIONARIO 41 (empresa 1)")})},
        {"a rescisão do primeiro vínculo, o segundo já liberado", 1, "032026;2000;155.68;2", "032026", "2026-03-20",
         nullptr, "", "", "-",
         TextoRescisaoAntesDeLiberado(QStringLiteral("40 - FUNCIONARIO 40"), {QStringLiteral("41 - FUNCIONARIO 41 (empresa 1)")})},
        {"o outro vínculo antes, no teto", 2, "032026;9000;988.09", "032026", "2026-03-20", nullptr, "0.00", "0.00",
         "-", {}},
        {"o 13º do outro vínculo antes", 2, "132026;4000;368.60", "122026", "2026-12-20", "3500", "146.78", "482.91",
         "-", {}},
    };
    auto dinheiroVariante = [](const QString &t) { return QVariant::fromValue(*Currency::parse(t)); };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        for (const char *tabela : {"rderes", "rescisoes", "rdemes", "folmes", "funcionarios"})
            exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(tabela)));
        empregado(40, QDate(2020, 1, 6), "2000");
        funcionario(41, 1, QDate(2020, 1, 6));
        exec(QStringLiteral("update funcionarios set cpf = '44444444444', seqcpf = ? where codigo = 40"),
             {k.seqRescisao});
        exec(QStringLiteral("update funcionarios set cpf = '44444444444', seqcpf = ? where codigo = 41"),
             {3 - k.seqRescisao});
        const QStringList outro = QString::fromLatin1(k.outro).split(QLatin1Char(';'));
        exec(QStringLiteral("insert into folmes (matfun, empresa, mesano, status, impostos_pendentes) "
                            "values (41, 1, ?, ?, ?)"),
             {outro[0], outro.value(3) == QLatin1String("2") ? 2 : 0,
              outro.value(3) == QLatin1String("P") ? QVariant(QStringLiteral("S")) : QVariant()});
        if (!outro[1].isEmpty()) {
            exec(QStringLiteral("insert into rdemes (matfun, empresa, mesano, codrde, tiporde, tipo, valor, incinss) "
                                "values (41, 1, ?, '101', 0, 0, ?, 'S')"),
                 {outro[0], dinheiroVariante(outro[1])});
            exec(QStringLiteral("insert into rdemes (matfun, empresa, mesano, codrde, tiporde, tipo, valor) "
                                "values (41, 1, ?, '501', 0, 0, ?)"),
                 {outro[0], dinheiroVariante(outro[2])});
        }
        rescisao(40, 1, 1, 0, QString::fromLatin1(k.mesano), 2, QDate::fromString(QString::fromLatin1(k.saida),
                                                                                  Qt::ISODate));
        exec(QStringLiteral("update rescisoes set diassalario = 0, rembas = 0 where codigo = 40"));
        auto manual = [&](const char *codigo, const char *valor) {
            exec(QStringLiteral("insert into rderes (codigo, empresa, viares, codrde, tipolan, tipo, valor, incinss, "
                                "incirrf) values (40, 1, 1, ?, 0, 1, ?, 'S', 'S')"),
                 {QString::fromLatin1(codigo), dinheiroVariante(QString::fromLatin1(valor))});
        };
        manual("170", "1901.09");
        if (k.decimo)
            manual("003", k.decimo);
        ClientDataSet &cds = abreRescisoes();
        ASSERT_TRUE(cds.locate(QStringLiteral("CODIGO;VIARES"), {40, 1}));
        prompter->clear();
        if (!k.recusa.isEmpty()) {
            EXPECT_FALSE(CalculaRescisao(*dados));
            EXPECT_EQ(prompter->messages(), QStringList{k.recusa});
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from rderes where codigo = 40 and tipo = 0")).toInt(), 0)
                << "nothing of the calculation written";
            continue;
        }
        ASSERT_TRUE(CalculaRescisao(*dados)) << prompter->messages().join(QLatin1Char('|')).toStdString();
        const Itens i = itens(40);
        auto valorDe = [&i](const char *codigo) {
            const auto it = i.find(QString::fromLatin1(codigo));
            return it == i.end() ? QStringLiteral("0.00") : Currency::parse(it->second)->toPlainText(2);
        };
        EXPECT_EQ(valorDe("501"), QString::fromLatin1(k.inss));
        EXPECT_EQ(valorDe("536"), QString::fromLatin1(k.inssDecimo));
        EXPECT_GE(*Currency::parse(cabecalho(40, "LIQUIDO")), Currency());
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(impostos_pendentes, '-') from folmes where matfun = 41"))
                      .toString()
                      .trimmed(),
                  QString::fromLatin1(k.marcaOutro));
        EXPECT_EQ(prompter->messages().join(QLatin1Char('|')).contains(QStringLiteral("depende desta rescisão")),
                  QString::fromLatin1(k.marcaOutro) == QLatin1String("S"));
    }
}

// The second link's termination (1.901,09) withheld after the first link's March as it stood
// (2.000,00, INSS 155,68): 356,73 - 155,68 = 201,05. The first link calculated again with
// 3.000,00 (INSS 248,60) makes the person's INSS of 4.901,09 = 121,575 + 115,3656 +
// 174,1716 + 546,82 x 14 % = 487,67 (Lei 8.212/1991 art. 28 I and §5º): the termination is
// refused to release or print until it is calculated again, then withholds 487,67 - 248,60
// = 239,07.
TEST_F(CalculoRescisaoTeste, ATerminationIsCalculatedAgainAfterItsEarlierLinksNewPay)
{
    exec(QStringLiteral("update tabparametros set dataini = '2026-01-01', maxinss = 988.09, faixa1inss = 1621, "
                        "faixa2inssf = 2902.84, faixa3inssf = 4354.27, faixa4inssf = 8475.55 where numero = 1"));
    exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts, extra, rsr) "
                        "values ('170', 1, 'SALDO', 'S', 'S', 'S', 'N', 'N')"));
    empregado(40, QDate(2020, 1, 6), "2000");
    funcionario(41, 1, QDate(2020, 1, 6));
    exec(QStringLiteral("update funcionarios set cpf = '44444444444', seqcpf = 2 where codigo = 40"));
    exec(QStringLiteral("update funcionarios set cpf = '44444444444', seqcpf = 1 where codigo = 41"));
    exec(QStringLiteral("insert into folmes (matfun, empresa, mesano, status) values (41, 1, '032026', 0)"));
    auto mesDo41 = [this](int base, const char *inss) {
        exec(QStringLiteral("delete from rdemes where matfun = 41"));
        exec(QStringLiteral("insert into rdemes (matfun, empresa, mesano, codrde, tiporde, tipo, valor, incinss) "
                            "values (41, 1, '032026', '101', 0, 0, ?, 'S')"),
             {base});
        exec(QStringLiteral("insert into rdemes (matfun, empresa, mesano, codrde, tiporde, tipo, valor) "
                            "values (41, 1, '032026', '501', 0, 0, ?)"),
             {QVariant::fromValue(*Currency::parse(QString::fromLatin1(inss)))});
    };
    mesDo41(2000, "155.68");
    rescisao(40, 1, 1, 0, QStringLiteral("032026"), 2, QDate(2026, 3, 20));
    exec(QStringLiteral("update rescisoes set diassalario = 0, rembas = 0 where codigo = 40"));
    exec(QStringLiteral("insert into rderes (codigo, empresa, viares, codrde, tipolan, tipo, valor, incinss, incirrf) "
                        "values (40, 1, 1, '170', 0, 1, 1901.09, 'S', 'S')"));
    auto calcula = [this] {
        ClientDataSet &cds = abreRescisoes();
        ASSERT_TRUE(cds.locate(QStringLiteral("CODIGO;VIARES"), {40, 1}));
        prompter->clear();
        ASSERT_TRUE(CalculaRescisao(*dados)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    };
    const ChaveRescisao chave{1, 40, 1};
    calcula();
    EXPECT_EQ(itens(40)["501"], QStringLiteral("201.0500"));
    EXPECT_EQ(VerificaCalculoEmDia(conexao(), chave, QStringLiteral("liberar")), QString());

    mesDo41(3000, "248.60");
    EXPECT_EQ(VerificaCalculoEmDia(conexao(), chave, QStringLiteral("liberar")),
              QStringLiteral("O INSS da rescisão de 40 - FUNCIONARIO 40 foi calculado sobre a folha de outro vínculo "
                             "do mesmo CPF que mudou depois: pressione \"Calcular\" antes de liberar."));
    calcula();
    EXPECT_EQ(itens(40)["501"], QStringLiteral("239.0700"));
    EXPECT_EQ(VerificaCalculoEmDia(conexao(), chave, QStringLiteral("liberar")), QString());
}

// The 13th share of a termination beside the other link's 13th of the year, the person's
// 13ths together (Lei 8.212/1991 art. 28 I, §5º and §7º: INSS on the sum up to the ceiling,
// whatever the company; Lei 7.713/1988 arts. 7º §1º and 26: income tax apart from the month,
// one CNPJ root's 13ths together). What was worked out first stands as it was withheld; the
// later one withholds the tax of the sum less it. 2026 INSS table; IRRF bands of 2025 with
// the reduction of Lei 15.270/2025 on the 13th's own income (all of the tax up to 312,89 to
// 5.000,00; none above 7.350,00).
//  Termination after the other link's run, the run as it stands:
//   run 4.000,00 (INSS 368,60, IRRF 0,00), share 3.500,00: INSS(7.500) = 851,5144, 536 =
//   851,51 - 368,60 = 482,91; one root: 7.500 - 851,51 = 6.648,49 x 27,5 % - 908,73 =
//   919,6048, 545 = 919,60 - 0,00 (income 7.500: no reduction); another root: alone on
//   3.500 - 482,91 = 3.017,09 x 15 % - 394,16 = 58,40, reduced to 0 (income 3.500).
//   run 6.000,00 (INSS 641,51, IRRF 385,10), share 8.000,00: 536 = 988,09 - 641,51 = 346,58;
//   one root: 14.000 - 988,09 = 13.011,91 x 27,5 % - 908,73 = 2.669,5452 -> 2.669,55 -
//   385,10 = 2.284,45; another root: 8.000 - 346,58 = 7.653,42 x 27,5 % - 908,73 = 1.195,96.
//   The termination's link first (SEQCPF 1) or second alike: the run is not marked.
//  Termination before the run (one company; the other link's December run calculated after):
//   share 3.500,00 alone: 536 = 308,60, 545 = 0 (3.191,40 x 15 % - 394,16 = 84,55, reduced);
//   run 4.000,00: 501 = 851,51 - 308,60 = 542,91, 502 = 919,60 - 0 = 919,60.
//   share 8.000,00 alone: 536 = 921,51 (921,5144), 545 = 7.078,49 x 27,5 % - 908,73 =
//   1.037,85; run 6.000,00: 501 = 988,09 - 921,51 = 66,58, 502 = 2.669,55 - 1.037,85 = 1.631,70.
TEST_F(CalculoRescisaoTeste, ATerminationsThirteenthAndTheOtherLinksThirteenthPayTheTaxOfTheirSum)
{
    exec(QStringLiteral("update tabparametros set dataini = '2026-01-01', maxinss = 988.09, faixa1inss = 1621, "
                        "faixa2inssf = 2902.84, faixa3inssf = 4354.27, faixa4inssf = 8475.55, faixa5irrf = 4664.69, "
                        "descsimpirrf = 607.20, redirrfisento = 5000, redirrfmax = 312.89, redirrflimite = 7350, "
                        "redirrfconst = 978.62, redirrfperc = 13.3145 where numero = 1"));
    exec(QStringLiteral("update empresa set cnpj = '11111111000191', media_meses = 6, tabparametros = 1 "
                        "where codigo = 1"));
    struct Caso {
        const char *nome;
        bool rescisaoAntes;     // the termination before the other link's run
        int empresaOutro;       // the other link's company
        const char *cnpjOutro;  // company 2's CNPJ
        int seqRescisao;        // the termination's link's SEQCPF; the other link has the other
        const char *decimoOutro, *inssOutro, *irrfOutro;  // the other link's 13th run
        const char *decimo;     // the termination's 13th share
        const char *inss, *irrf;  // the termination's 536 and 545
    } casos[] = {
        {"depois do 13º, uma empresa", false, 1, "", 2, "4000", "368.60", "0.00", "3500", "482.91", "919.60"},
        {"depois do 13º, o primeiro vínculo", false, 1, "", 1, "4000", "368.60", "0.00", "3500", "482.91", "919.60"},
        {"depois do 13º, mesma raiz", false, 2, "11111111000272", 2, "4000", "368.60", "0.00", "3500", "482.91",
         "919.60"},
        {"depois do 13º, duas raízes", false, 2, "22222222000191", 2, "4000", "368.60", "0.00", "3500", "482.91",
         "0.00"},
        {"depois do 13º, acima do teto", false, 2, "11111111000272", 1, "6000", "641.51", "385.10", "8000", "346.58",
         "2284.45"},
        {"depois do 13º, acima do teto, duas raízes", false, 2, "22222222000191", 2, "6000", "641.51", "385.10",
         "8000", "346.58", "1195.96"},
        {"antes do 13º", true, 1, "", 2, "4000", "542.91", "919.60", "3500", "308.60", "0.00"},
        {"antes do 13º, o primeiro vínculo", true, 1, "", 1, "4000", "542.91", "919.60", "3500", "308.60", "0.00"},
        {"antes do 13º, acima do teto", true, 1, "", 2, "6000", "66.58", "1631.70", "8000", "921.51", "1037.85"},
    };
    db::Connection &c = conexao();
    const OpcoesDecimo o = segundaParcela2026();
    auto dinheiroVariante = [](const char *t) { return QVariant::fromValue(dinheiro(t)); };
    auto soma = [this](const QString &sql, const std::vector<QVariant> &p) {
        return Currency::fromVariant(scalar(sql, p)).value_or(Currency()).toPlainText(2);
    };
    auto run = [&](int empresa, const char *codigo) {
        return soma(QStringLiteral("select sum(valor) from rdemes where matfun = 41 and empresa = ? and "
                                   "mesano = '132026' and codrde = ?"),
                    {empresa, QString::fromLatin1(codigo)});
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        for (const char *tabela : {"rderes", "rescisoes", "rdemes", "folmes", "funcionarios"})
            exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(tabela)));
        exec(QStringLiteral("update or insert into empresa (codigo, nome, cnpj) values (2, 'OUTRA', ?) "
                            "matching (codigo)"),
             {QString::fromLatin1(k.cnpjOutro)});
        empregado(40, QDate(2020, 1, 6), "2000");
        // the other link: on the job of his 13th when his run is calculated here
        if (k.rescisaoAntes)
            empregado(41, QDate(2020, 1, 6), k.decimoOutro);
        else
            funcionario(41, k.empresaOutro, QDate(2020, 1, 6));
        exec(QStringLiteral("update funcionarios set cpf = '44444444444', seqcpf = ? where codigo = 40"),
             {k.seqRescisao});
        exec(QStringLiteral("update funcionarios set cpf = '44444444444', seqcpf = ? where codigo = 41"),
             {3 - k.seqRescisao});
        if (!k.rescisaoAntes) {
            // the other link's run as it was calculated (not released)
            exec(QStringLiteral("insert into folmes (matfun, empresa, mesano, status) values (41, ?, '132026', 0)"),
                 {k.empresaOutro});
            for (const auto &[codigo, valor] : {std::pair{"101", k.decimoOutro}, std::pair{"501", k.inssOutro},
                                                std::pair{"502", k.irrfOutro}})
                exec(QStringLiteral("insert into rdemes (matfun, empresa, mesano, codrde, tiporde, tipo, valor, "
                                    "incinss, incirrf) values (41, ?, '132026', ?, 0, 0, ?, ?, ?)"),
                     {k.empresaOutro, QString::fromLatin1(codigo), dinheiroVariante(valor),
                      QString::fromLatin1(codigo[0] == '1' ? "S" : "N"),
                      QString::fromLatin1(codigo[0] == '1' ? "S" : "N")});
        }
        rescisao(40, 1, 1, 0, QStringLiteral("062026"), 2, QDate(2026, 6, 20));
        exec(QStringLiteral("update rescisoes set diassalario = 0, rembas = 0 where codigo = 40"));
        exec(QStringLiteral("insert into rderes (codigo, empresa, viares, codrde, tipolan, tipo, valor, incinss, "
                            "incirrf) values (40, 1, 1, '003', 0, 1, ?, 'S', 'S')"),
             {dinheiroVariante(k.decimo)});
        ClientDataSet &cds = abreRescisoes();
        ASSERT_TRUE(cds.locate(QStringLiteral("CODIGO;VIARES"), {40, 1}));
        prompter->clear();
        ASSERT_TRUE(CalculaRescisao(*dados)) << prompter->messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(prompter->messages(), QStringList()) << "no run to calculate again";
        auto rescisaoItem = [&](const char *codigo) {
            return soma(QStringLiteral("select sum(valor) from rderes where codigo = 40 and empresa = 1 and "
                                       "viares = 1 and codrde = ?"),
                        {QString::fromLatin1(codigo)});
        };
        EXPECT_EQ(rescisaoItem("536") + QLatin1Char(' ') + rescisaoItem("545"),
                  QString::fromLatin1(k.inss) + QLatin1Char(' ') + QString::fromLatin1(k.irrf));
        EXPECT_GE(*Currency::parse(cabecalho(40, "LIQUIDO")), Currency());
        if (k.rescisaoAntes) {
            ASSERT_EQ(IncluiNaFolhaDecimo(c, o, 41), QString());
            CalculoDecimo(c, o).calcula(41);
            EXPECT_GE(*Currency::fromVariant(scalar(QStringLiteral("select liquido from folmes where matfun = 41 "
                                                                   "and mesano = '132026'"))),
                      Currency());
        }
        EXPECT_EQ(run(k.empresaOutro, "101") + QLatin1Char(' ') + run(k.empresaOutro, "501") + QLatin1Char(' ') +
                      run(k.empresaOutro, "502"),
                  QStringList({dinheiro(k.decimoOutro).toPlainText(2), QString::fromLatin1(k.inssOutro),
                               QString::fromLatin1(k.irrfOutro)})
                      .join(QLatin1Char(' ')));
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(impostos_pendentes, '-') from folmes where matfun = 41"))
                      .toString()
                      .trimmed(),
                  QStringLiteral("-"));
    }
}

} // namespace
} // namespace zuzaz::test
