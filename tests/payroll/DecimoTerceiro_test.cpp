// The thirteenth-salary runs on real Firebird: the months due, the two instalments of an
// employee admitted in the year with averages, INSS and IRRF, the release of each
// instalment to the history, and a refusal that leaves the employee as he was.
#include "FolhaDoMesFixture.h"

#include "payroll/CalculoFolha.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/ItensDecimo.h"
#include "payroll/LiberaFolha.h"
#include "platform/db/LeituraAntecipada.h"
#include "platform/db/Viagens.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <functional>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;

namespace {

struct CasoMeses {
    const char *nome;
    QDate admissao;
    ParcelaDecimo parcela;
    QDate referencia;
    bool proporcional;
    int meiosMeses;
};

TEST(MesesDecimo, AMonthCountsWithFifteenDaysWorked)
{
    const auto P = ParcelaDecimo::Primeira, S = ParcelaDecimo::Segunda;
    const QDate dez(2026, 12, 31);
    const CasoMeses casos[] = {
        {"admitido antes do ano", QDate(2020, 5, 4), S, dez, false, 24},
        {"10 de março: março conta", QDate(2026, 3, 10), S, dez, false, 20},
        {"20 de março: 12 dias, março não conta", QDate(2026, 3, 20), S, dez, false, 18},
        {"16 de janeiro: 16 dias", QDate(2026, 1, 16), S, dez, false, 24},
        {"17 de janeiro: 15 dias ainda contam", QDate(2026, 1, 17), S, dez, false, 24},
        {"18 de janeiro: 14 dias", QDate(2026, 1, 18), S, dez, false, 22},
        {"15 de fevereiro: 14 dias num mês de 28", QDate(2026, 2, 15), S, dez, false, 20},
        {"16 de abril: 15 dias num mês de 30", QDate(2026, 4, 16), S, dez, false, 18},
        {"admitido no ano seguinte", QDate(2027, 1, 4), S, dez, false, 0},
        {"proporcional à data de 30/09", QDate(2020, 5, 4), S, QDate(2026, 9, 30), true, 18},
        {"1ª parcela, 5 de abril, referência 20/11", QDate(2026, 4, 5), P, QDate(2026, 11, 20), false, 8},
        {"1ª parcela, referência 10/11: novembro não conta", QDate(2026, 4, 5), P, QDate(2026, 11, 10), false, 7},
        {"1ª parcela de quem tem o ano todo", QDate(2020, 5, 4), P, QDate(2026, 11, 20), false, 12},
        {"1ª parcela proporcional a 20/06", QDate(2020, 5, 4), P, QDate(2026, 6, 20), true, 6},
    };
    for (const CasoMeses &c : casos)
        EXPECT_EQ(meiosMesesDecimo(c.admissao, 2026, c.parcela, c.referencia, c.proporcional), c.meiosMeses) << c.nome;
}

TEST(MesesDecimo, ALeaveWithoutTypedMonthsCountsByTheLaw)
{
    // Lei 4.090/1962 art. 1º §2º: a month with 15 days paid by the employer counts; the
    // first 15 days of an illness leave are his (Lei 8.213/1991 art. 60 §3º); a maternity
    // leave's months are his to pay and recover (art. 72 §1º); an unpaid leave's are not.
    struct Caso {
        const char *nome;
        QDate admissao;
        std::vector<AfastamentoDecimo> afastamentos;
        int empregador, maternidade;
    } casos[] = {
        {"maternity from 15/10: October's 17 days of leave make it a maternity month", QDate(2018, 2, 5),
         {{115, QDate(2026, 10, 15), QDate(2027, 2, 12)}}, 9, 3},
        {"illness from 12/12: 11 days worked and 15 paid in December", QDate(2019, 1, 7),
         {{116, QDate(2026, 12, 12), QDate()}}, 12, 0},
        {"illness from 20/06: June counts, July's 4 paid days do not", QDate(2019, 1, 7),
         {{116, QDate(2026, 6, 20), QDate(2026, 9, 30)}}, 9, 0},
        {"illness from the year before: nothing", QDate(2019, 1, 7),
         {{116, QDate(2025, 11, 3), QDate(2027, 3, 1)}}, 0, 0},
        {"unpaid leave in March and April", QDate(2019, 1, 7),
         {{118, QDate(2026, 3, 1), QDate(2026, 4, 30)}}, 10, 0},
        {"admitted on 20/03 and on vacation in August", QDate(2026, 3, 20),
         {{101, QDate(2026, 8, 1), QDate(2026, 8, 30)}}, 9, 0},
    };
    for (const Caso &c : casos) {
        const MesesDecimoAfastado m = MesesDecimoComAfastamentos(c.admissao, QDate(2026, 12, 31), 2026, c.afastamentos);
        EXPECT_EQ(m.empregador, c.empregador) << c.nome;
        EXPECT_EQ(m.maternidade, c.maternidade) << c.nome;
    }
}

class Decimo : public FolhaDoMes {
public:
    // The payroll list on the run's headers of company 1 (the 13th's by default), as the
    // release reads it.
    void abreFolhaDoDecimo(const QString &chave = QStringLiteral("132026"))
    {
        ClientDataSet &fol = *dados->CDS_FolMes;
        fol.close();
        fol.paramByName(QStringLiteral("wmes")).setAsString(chave);
        fol.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        fol.open();
    }
    OpcoesDecimo opcoes(ParcelaDecimo p)
    {
        OpcoesDecimo o;
        o.empresa = 1;
        o.ano = 2026;
        o.parcela = p;
        o.referencia = p == ParcelaDecimo::Segunda ? QDate(2026, 12, 31) : QDate(2026, 11, 20);
        o.tabParametros = 1;
        o.tabSalarios = 1;
        return o;
    }
    void SetUp() override
    {
        FolhaDoMes::SetUp();
        sessao().NumTabSalarios = 1;
        rubrica("160", "SSSNNNNMN");  // a variable item averaged into the 13th
        rubrica("522", "NNNNNNNNN");
        exec(QStringLiteral("UPDATE EMPRESA SET MEDIA_MESES = 6, PGMEDIA_ADIANT = 1"));
        // the monthly simplified discount of the table must not reach the 13th; its reduction does
        exec(QStringLiteral("UPDATE TABPARAMETROS SET DESCSIMPIRRF = 564.80, REDIRRFISENTO = 5000, REDIRRFMAX = 312.89, "
                            "REDIRRFLIMITE = 7350, REDIRRFCONST = 978.62, REDIRRFPERC = 13.3145"));
        empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2026-03-10' WHERE CODIGO = 1"));
        // released April to November: 10 overtime hours and 240,00 of the variable item a month
        for (int mes = 4; mes <= 11; ++mes) {
            const QString mesAno = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QStringLiteral("2026");
            exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, QUANT, VALOR) "
                                "VALUES (1, ?, 1, '110', 0, 10, 204.55)"),
                 {mesAno});
            exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, QUANT, VALOR) "
                                "VALUES (1, ?, 1, '160', 0, 1, 240)"),
                 {mesAno});
        }
    }
    QStringList itensRun(const QString &chave, const char *tabela = "RDEMES")
    {
        QStringList r;
        for (const auto &row : exec(QStringLiteral("SELECT CODRDE, TIPORDE, QUANT, VALOR FROM %1 WHERE MATFUN = 1 "
                                                   "AND EMPRESA = 1 AND MESANO = ? ORDER BY CODRDE, TIPORDE")
                                        .arg(QString::fromLatin1(tabela)),
                                    {chave})
                                   .rows)
            r << QStringLiteral("%1 k%2 q%3 %4")
                     .arg(row[0].toString(), row[1].toString(),
                          Currency::fromVariant(row[2])->toBrazilianPlain(1),
                          Currency::fromVariant(row[3])->toBrazilianPlain(2));
        return r;
    }
    QString totais(const QString &chave, const char *tabela = "FOLMES")
    {
        const auto r = exec(QStringLiteral("SELECT STATUS, BRUTO, DESCTO, LIQUIDO FROM %1 WHERE MATFUN = 1 "
                                           "AND EMPRESA = 1 AND MESANO = ?")
                                .arg(QString::fromLatin1(tabela)),
                            {chave});
        if (r.rows.empty())
            return QStringLiteral("(nenhum)");
        return QStringLiteral("%1;%2;%3;%4")
            .arg(r.rows[0][0].toString(), Currency::fromVariant(r.rows[0][1])->toBrazilianPlain(2),
                 Currency::fromVariant(r.rows[0][2])->toBrazilianPlain(2),
                 Currency::fromVariant(r.rows[0][3])->toBrazilianPlain(2));
    }
    void liberaRun(const QString &chave)
    {
        abreFolhaDoDecimo(chave);
        LiberacaoFolha libera(*dados, *calc);
        ASSERT_EQ(LiberaDecimo(*dados, libera, {1}), 1);
    }
};

TEST_F(Decimo, AdmittedInTheYearFirstThenSecondInstalmentToTheCent)
{
    db::Connection &c = dados->TOLV.connection();
    const OpcoesDecimo primeira = opcoes(ParcelaDecimo::Primeira);
    ASSERT_EQ(CriaFolhaDecimo(c, primeira), 1);
    EXPECT_EQ(CriaFolhaDecimo(c, primeira), 0) << "the run's population is made once";
    CalculoDecimo(c, primeira).calcula(1);
    // March to November (reference 20/11) = 9 months, halved; averages only in the second
    EXPECT_EQ(itensRun(QStringLiteral("142026")), QStringList{QStringLiteral("101 k0 q4,5 1125,00")});
    EXPECT_EQ(totais(QStringLiteral("142026")), QStringLiteral("0;1125,00;0,00;1125,00"));
    ASSERT_NO_FATAL_FAILURE(liberaRun(QStringLiteral("142026")));
    EXPECT_EQ(totais(QStringLiteral("142026"), "FOLGERAL"), QStringLiteral("2;1125,00;0,00;1125,00"));
    const auto periodo = exec(QStringLiteral("SELECT DATINI, DATFIM FROM FOLGERAL WHERE MATFUN = 1 AND MESANO = '142026'"));
    EXPECT_EQ(periodo.rows.at(0).at(0).toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(periodo.rows.at(0).at(1).toDate(), QDate(2026, 12, 31));

    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    ASSERT_EQ(CriaFolhaDecimo(c, segunda), 1);
    CalculoDecimo(c, segunda).calcula(1);
    // 10 months (March counts: 22 days). Overtime: 80 h / 10 months x (3000 / 220 x 1,5)
    // = 163,6368 a month, / 12 x 10 = 136,36. Variable item: 1/11 of the 1920,00 due April
    // to November = 174,5455 -> 174,55. Gross 2810,91.
    // INSS on 2810,91 (progressive): 78,375 + 94,014 + 721,31 x 12 % = 258,9462 -> 258,95.
    // IRRF on the 13th alone: (2810,91 - 258,95) x 7,5 % - 142,80 = 48,597, taken whole by
    // the reduction (income 2810,91, up to 5000,00): nothing withheld.
    // The first instalment's net is deducted.
    EXPECT_EQ(itensRun(QStringLiteral("132026")),
              (QStringList{QStringLiteral("101 k0 q10,0 2500,00"), QStringLiteral("110 k7 q10,0 136,36"),
                           QStringLiteral("160 k7 q10,0 174,55"), QStringLiteral("501 k0 q0,0 258,95"),
                           QStringLiteral("522 k0 q10,0 1125,00")}));
    EXPECT_EQ(totais(QStringLiteral("132026")), QStringLiteral("0;2810,91;1383,95;1426,96"));

    // recalculating gives the same run; the item writes travel with the reads that follow
    // them (one header recompute per run of items), not one round trip each
    const long viagensAntes = db::viagensAoBanco();
    CalculoDecimo(c, segunda).calcula(1);
    const long viagens = db::viagensAoBanco() - viagensAntes;
    EXPECT_LE(viagens, 30) << "26 with the writes held; 38 with a trip for each of the five items";
    EXPECT_EQ(totais(QStringLiteral("132026")), QStringLiteral("0;2810,91;1383,95;1426,96"));
    ASSERT_NO_FATAL_FAILURE(liberaRun(QStringLiteral("132026")));
    EXPECT_EQ(itensRun(QStringLiteral("132026"), "RDEGERAL"), itensRun(QStringLiteral("132026")));
    EXPECT_EQ(totais(QStringLiteral("132026")).left(2), QStringLiteral("2;"));
}

// The second instalment of an employee admitted 10/04/2026 at 6000,00, on the 2026 table
// (INSS 7,5 % to 1621,00, 9 % to 2902,84, 12 % to 4354,27, 14 % above; IRRF bands of 2025,
// the reduction of Lei 15.270/2025 on the 13th's own income, no simplified discount).
// April counts (21 days): April to December, 9 months: 101 = 6000 / 12 x 9 = 4500,00.
//  no variable pay: INSS 121,575 + 115,3656 + 174,1716 + 145,73 x 14 % = 431,5144 -> 431,51;
//    IRRF (4500 - 431,51) x 22,5 % - 675,49 = 239,92, reduced by up to 312,89: 0.
//    Net 4068,49.
//  800,00 of variable pay in each of April-November: 1/11 of 6400,00 = 581,82 (divided by
//    the twelve months and paid by the nine due it was 533,33). Gross 5081,82; INSS
//    410,0872 + 727,55 x 14 % (101,857) = 512,97. IRRF: base 4568,85 x 22,5 % = 1027,9912
//    - 675,49 = 352,5012; reduction 978,62 - 5081,82 x 13,3145 % (676,6189) = 302,0011;
//    50,5001 -> 50,50. Net 5081,82 - 512,97 - 50,50 = 4518,35.
//  the same with 2 dependants: base 4568,85 - 2 x 189,59 = 4189,67 x 22,5 % - 675,49 =
//    267,1858, below the reduction: 0. Net 4568,85.
//  December's payroll released with its 800,00 too: the 13th is revised to 1/12 of the
//    year's 7200,00 = 600,00 (Decreto 57.155/1965 art. 2 sole paragraph). Gross 5100,00;
//    INSS 411,1122 + 745,73 x 14 % (104,4022) = 515,51. IRRF: 4584,49 x 22,5 % - 675,49 =
//    356,0203; reduction 978,62 - 5100 x 13,3145 % (679,0395) = 299,5805; 56,44.
//    Net 5100,00 - 515,51 - 56,44 = 4528,05.
TEST_F(Decimo, SecondInstalmentOfTheLawOf2026)
{
    db::Connection &c = dados->TOLV.connection();
    exec(QStringLiteral("UPDATE TABPARAMETROS SET FAIXA1INSS = 1621, FAIXA2INSSF = 2902.84, FAIXA3INSSF = 4354.27, "
                        "FAIXA4INSSF = 8475.55, MAXINSS = 988.09, FAIXA1IRRF = 2428.80, FAIXA2IRRFF = 2826.65, "
                        "DEDUC2IRRF = 182.16, DEDUC3IRRF = 394.16, DEDUC4IRRF = 675.49, FAIXA5IRRF = 4664.69, "
                        "DEDUC5IRRF = 908.73, DEDDEP = 189.59, DESCSIMPIRRF = 607.20"));
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 6000"));
    struct Caso {
        const char *nome;
        int codigo;
        bool variavel;
        int dependentes;
        QStringList itens;
        const char *totais;
        bool dezembro = false;
    } casos[] = {
        {"no variable pay", 11, false, 0,
         {QStringLiteral("101 k0 q9,0 4500,00"), QStringLiteral("501 k0 q0,0 431,51")}, "0;4500,00;431,51;4068,49"},
        {"800,00 of variable pay a month", 12, true, 0,
         {QStringLiteral("101 k0 q9,0 4500,00"), QStringLiteral("160 k7 q9,0 581,82"),
          QStringLiteral("501 k0 q0,0 512,97"), QStringLiteral("502 k0 q22,5 50,50")},
         "0;5081,82;563,47;4518,35"},
        {"the same with 2 dependants", 13, true, 2,
         {QStringLiteral("101 k0 q9,0 4500,00"), QStringLiteral("160 k7 q9,0 581,82"),
          QStringLiteral("501 k0 q0,0 512,97")},
         "0;5081,82;512,97;4568,85"},
        {"December released: revised to 1/12", 14, true, 0,
         {QStringLiteral("101 k0 q9,0 4500,00"), QStringLiteral("160 k7 q9,0 600,00"),
          QStringLiteral("501 k0 q0,0 515,51"), QStringLiteral("502 k0 q22,5 56,44")},
         "0;5100,00;571,95;4528,05", true},
    };
    for (const Caso &k : casos) {
        empregado(k.codigo, QStringLiteral("EMPREGADO"), QStringLiteral("9999999999%1").arg(k.codigo % 10));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2026-04-10', DEPIR = ? WHERE CODIGO = ?"),
             {k.dependentes, k.codigo});
        for (int mes = 4; k.variavel && mes <= 11; ++mes)
            exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, QUANT, VALOR) "
                                "VALUES (?, ?, 1, '160', 0, 1, 800)"),
                 {k.codigo, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QStringLiteral("2026")});
        if (k.dezembro) {
            exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (?, 1, '122026')"), {k.codigo});
            exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, QUANT, VALOR) "
                                "VALUES (?, '122026', 1, '160', 0, 1, 800)"),
                 {k.codigo});
        }
    }
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    ASSERT_EQ(CriaFolhaDecimo(c, segunda), 5);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CalculoDecimo(c, segunda).calcula(k.codigo);
        QStringList itens;
        QString totais;
        for (const auto &row : exec(QStringLiteral("SELECT CODRDE, TIPORDE, QUANT, VALOR FROM RDEMES WHERE MATFUN = ? "
                                                   "AND EMPRESA = 1 AND MESANO = '132026' ORDER BY CODRDE, TIPORDE"),
                                    {k.codigo})
                                   .rows)
            itens << QStringLiteral("%1 k%2 q%3 %4")
                         .arg(row[0].toString(), row[1].toString(), Currency::fromVariant(row[2])->toBrazilianPlain(1),
                              Currency::fromVariant(row[3])->toBrazilianPlain(2));
        EXPECT_EQ(itens, k.itens);
        const auto t = exec(QStringLiteral("SELECT STATUS, BRUTO, DESCTO, LIQUIDO FROM FOLMES WHERE MATFUN = ? "
                                           "AND EMPRESA = 1 AND MESANO = '132026'"),
                            {k.codigo});
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(QStringLiteral("%1;%2;%3;%4")
                      .arg(t.rows[0][0].toString(), Currency::fromVariant(t.rows[0][1])->toBrazilianPlain(2),
                           Currency::fromVariant(t.rows[0][2])->toBrazilianPlain(2),
                           Currency::fromVariant(t.rows[0][3])->toBrazilianPlain(2)),
                  QString::fromLatin1(k.totais));
    }
}

TEST_F(Decimo, ARefusalNamesTheEmployeeAndLeavesHisRunAsItWas)
{
    db::Connection &c = dados->TOLV.connection();
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    CriaFolhaDecimo(c, segunda);
    CalculoDecimo(c, segunda).calcula(1);
    const QStringList antes = itensRun(QStringLiteral("132026"));
    ASSERT_FALSE(antes.isEmpty());
    // the advance item disappears from the catalogue: the employee cannot be finished
    exec(QStringLiteral("DELETE FROM TABREMDESC WHERE CODIGO = '522'"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, MESANO, EMPRESA, LIQUIDO, STATUS) VALUES (1, '142026', 1, 500, 2)"));
    const CalculoDecimo::Resultado r = CalculoDecimo(c, segunda).calculaTodos();
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.calculados, 0);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("1 - ANA"))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Código - 522"))) << r.mensagem.toStdString();
    EXPECT_EQ(itensRun(QStringLiteral("132026")), antes);
}

TEST_F(Decimo, ReleasedRunIsNotRecalculatedAndItsUndoKeepsPaidHistory)
{
    db::Connection &c = dados->TOLV.connection();
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    CriaFolhaDecimo(c, segunda);
    CalculoDecimo(c, segunda).calcula(1);
    ASSERT_NO_FATAL_FAILURE(liberaRun(QStringLiteral("132026")));
    EXPECT_THROW(CalculoDecimo(c, segunda).calcula(1), RecusaCalculo);
    exec(QStringLiteral("UPDATE FOLGERAL SET STATUS = 9 WHERE MESANO = '132026'"));
    EXPECT_EQ(DesfazLiberacaoDecimo(c, segunda, 1),
              QStringLiteral("Guias, Pagamento, ou informações sociais já foram efetuado<s>..."));
    EXPECT_EQ(totais(QStringLiteral("132026"), "FOLGERAL").left(2), QStringLiteral("9;"));
    exec(QStringLiteral("UPDATE FOLGERAL SET STATUS = 2 WHERE MESANO = '132026'"));
    EXPECT_EQ(DesfazLiberacaoDecimo(c, segunda, 1), QString());
    EXPECT_EQ(totais(QStringLiteral("132026"), "FOLGERAL"), QStringLiteral("(nenhum)"));
    EXPECT_TRUE(itensRun(QStringLiteral("132026"), "RDEGERAL").isEmpty());
    EXPECT_EQ(totais(QStringLiteral("132026")).left(2), QStringLiteral("0;"));
}

} // namespace

namespace {

// The demo's December: a maternity leave since 15/10 and an illness leave since 12/12,
// their 13th months never typed, and an hourly employee of 100 hours on a 150-hour job
// (3.000,00 a month at level 3, as in the fixture).
//  maternity: 9 months of the employer 3.000 / 12 x 9 = 2.250,00 and 3 of maternity,
//             750,00, which the employer recovers (Lei 8.213/1991 art. 72 §1º): 3.000,00;
//  illness:   12 months, 3.000,00 (Lei 8.213/1991 art. 60 §3º);
//  hourly:    a month of 3.000 / 150 x 100 = 2.000,00, the 13th 2.000,00 (it was the
//             job's whole-time 3.000,00).
TEST_F(Decimo, LeavesWithoutTypedMonthsAndAnHourlyEmployeeGetTheir13thByTheLaw)
{
    db::Connection &c = dados->TOLV.connection();
    empregado(2, QStringLiteral("JOANA"), QStringLiteral("22222222222"));
    empregado(3, QStringLiteral("MARCOS"), QStringLiteral("33333333333"));
    empregado(4, QStringLiteral("RENATA"), QStringLiteral("44444444444"));
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, MES_DECPG, MES_DECINSS, "
                        "MES_DECFGTS) VALUES (2, 1, 115, '2026-10-15', '2027-02-12', 0, 0, 0)"));
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, MES_DECPG, MES_DECINSS, "
                        "MES_DECFGTS) VALUES (3, 1, 116, '2026-12-12', 0, 0, 0)"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET TIPO_SALARIO = 5, JORNADA = 100 WHERE CODIGO = 4"));
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET CARGA_HORARIA = 150 WHERE CODIGO = '01001'"));
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    CriaFolhaDecimo(c, segunda);
    auto itens = [&](int matFun) {
        QStringList r;
        for (const auto &row : exec(QStringLiteral("SELECT CODRDE, TIPORDE, QUANT, VALOR FROM RDEMES WHERE MATFUN = ? "
                                                   "AND EMPRESA = 1 AND MESANO = '132026' AND CODRDE < '500' "
                                                   "ORDER BY CODRDE, TIPORDE"),
                                    {matFun})
                                   .rows)
            r << QStringLiteral("%1 k%2 q%3 %4")
                     .arg(row[0].toString().trimmed(), row[1].toString(),
                          Currency::fromVariant(row[2])->toBrazilianPlain(1),
                          Currency::fromVariant(row[3])->toBrazilianPlain(2));
        return r;
    };
    for (int matFun : {2, 3, 4})
        CalculoDecimo(c, segunda).calcula(matFun);
    EXPECT_EQ(itens(2), (QStringList{QStringLiteral("101 k0 q9,0 2250,00"), QStringLiteral("101 k2 q3,0 750,00")}));
    EXPECT_EQ(itens(3), QStringList{QStringLiteral("101 k0 q12,0 3000,00")});
    EXPECT_EQ(itens(4), QStringList{QStringLiteral("101 k0 q12,0 2000,00")});
    EXPECT_GT(Currency::fromVariant(valor(QStringLiteral("SELECT BASINSS FROM FOLMES WHERE MATFUN = 2 AND "
                                                         "MESANO = '132026' AND EMPRESA = 1")))
                  .value_or(Currency()),
              Currency())
        << "the leave's months paid keep their bases";
}

TEST_F(Decimo, AnEmployeeOnLeaveAllYearGetsNoFeeAndANegativeNetIsNotReleased)
{
    db::Connection &c = dados->TOLV.connection();
    empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
    // union fee of 1 % of the salary; on leave the whole year with no month paid by the employer
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET INCSIN = '1', MENSIN = 1 WHERE CODIGO = 2"));
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, MES_DECPG) "
                        "VALUES (2, 1, 116, '2025-11-03', 0)"));
    exec(QStringLiteral("UPDATE OCORRENCIAS SET DATFIM = '2027-03-01' WHERE MATFUN = 2"));
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    CriaFolhaDecimo(c, segunda);
    CalculoDecimo(c, segunda).calcula(2);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(TRIM(CODRDE)) FROM RDEMES WHERE MATFUN = 2 AND MESANO = '132026'"))
                  .toString(),
              QStringLiteral("000"));
    // a hand deduction leaves the net negative: the release refuses it, naming him
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (2, 1, '132026', '512', 0, 1, 10)"));
    abreFolhaDoDecimo();
    LiberacaoFolha libera(*dados, *calc);
    EXPECT_EQ(LiberaDecimo(*dados, libera, {2}), 0);
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Líquido negativo: não liberado(s)\n2 - BRUNO")});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '132026'")).toInt(), 0);
}

// An employee whose 13th calculates to nothing but who keeps a hand item was calculated all
// the same: the run marks him with the empty item "000", and the release takes him instead of
// refusing him as never calculated.
TEST_F(Decimo, AHandItemAloneIsStillACalculatedRun)
{
    db::Connection &c = dados->TOLV.connection();
    empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, MES_DECPG) "
                        "VALUES (2, 1, 116, '2025-11-03', '2027-03-01', 0)"));
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    CriaFolhaDecimo(c, segunda);
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (2, 1, '132026', '170', 0, 1, 100)"));
    CalculoDecimo(c, segunda).calcula(2);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(TRIM(CODRDE), ',') FROM (SELECT CODRDE FROM RDEMES WHERE MATFUN = 2 "
                                   "AND MESANO = '132026' ORDER BY CODRDE)"))
                  .toString(),
              QStringLiteral("000,170"));
    abreFolhaDoDecimo();
    LiberacaoFolha libera(*dados, *calc);
    EXPECT_EQ(LiberaDecimo(*dados, libera, {2}), 1) << prompter->messages().join('|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '132026' AND MATFUN = 2")).toInt(), 1);
}

} // namespace

namespace {

// A 13th of 0,00 for someone with months of the year is named before the release: "Não"
// releases nobody, "Sim" releases every one. An employee on leave all year, whose 13th is
// rightly nothing, is not named.
TEST_F(Decimo, AZero13thWithMonthsWorkedIsNamedBeforeTheRelease)
{
    db::Connection &c = dados->TOLV.connection();
    empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, MES_DECPG) "
                        "VALUES (2, 1, 116, '2025-11-03', '2027-03-01', 0)"));
    empregado(3, QStringLiteral("CARLA"), QStringLiteral("33333333333"));
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    CriaFolhaDecimo(c, segunda);
    for (int matFun : {1, 2, 3})
        CalculoDecimo(c, segunda).calcula(matFun);
    // Ana's 13th comes to nothing: her items as the calculation leaves them then, the empty
    // item "000" alone; Carla's 13th stands
    exec(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = 1 AND MESANO = '132026'"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT) "
                        "VALUES (1, 1, '132026', '000', 0, 0, 0, 0)"));
    ASSERT_EQ(totais(QStringLiteral("132026")), QStringLiteral("0;0,00;0,00;0,00"));
    const QString pergunta = QStringLiteral("O 13º salário ficou em 0,00 para quem tem meses trabalhados no ano:\n"
                                            "1 - ANA (10 meses)\n\nLiberar assim mesmo? (Não: nada é liberado)");
    EXPECT_EQ(DecimosZeradosComMeses(c, 1, QStringLiteral("132026"), {3, 2, 1}),
              QStringList{QStringLiteral("1 - ANA (10 meses)")});

    abreFolhaDoDecimo();
    LiberacaoFolha libera(*dados, *calc);
    prompter->answerConfirm(false);
    EXPECT_EQ(LiberaDecimo(*dados, libera, {1, 2, 3}), 0);
    EXPECT_EQ(prompter->questions(), QStringList{pergunta});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '132026'")).toInt(), 0);
    // Carla alone: nothing to ask
    EXPECT_EQ(LiberaDecimo(*dados, libera, {3}), 1);
    EXPECT_EQ(prompter->questions().size(), 1);
    prompter->answerConfirm(true);
    EXPECT_EQ(LiberaDecimo(*dados, libera, {1, 2}), 2) << prompter->messages().join(u'|').toStdString();
    EXPECT_EQ(prompter->questions().size(), 2);
    EXPECT_EQ(prompter->questions().last(), pergunta);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '132026'")).toInt(), 3);
}

TEST_F(Decimo, HandItemsAreWrittenWithTheEmployeesRecalculationOrNotAtAll)
{
    db::Connection &c = dados->TOLV.connection();
    rubrica("175", "SSSNNNNSN");  // a bonus entering INSS, IRRF and FGTS
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    CriaFolhaDecimo(c, segunda);
    CalculoDecimo(c, segunda).calcula(1);
    const QString chave = QStringLiteral("132026");
    const QStringList calculado = itensRun(chave);

    ASSERT_EQ(IncluiItemDecimo(c, segunda, {1, QStringLiteral("175"), 0, Currency::fromInt(1), Currency::fromInt(300), QString()}),
              QString());
    const QStringList comBonus = itensRun(chave);
    EXPECT_TRUE(comBonus.contains(QStringLiteral("175 k0 q1,0 300,00"))) << comBonus.join(' ').toStdString();
    // the employee was recalculated: the bonus raised his INSS base (2796,36 + 300)
    EXPECT_FALSE(comBonus.contains(QStringLiteral("501 k0 q0,0 257,20"))) << comBonus.join(' ').toStdString();

    // refusals leave the run as it was
    struct Caso {
        const char *nome;
        std::function<QString()> faz;
        QString recusa;
    };
    const Caso casos[] = {
        {"the same hand item again",
         [&] { return IncluiItemDecimo(c, segunda, {1, QStringLiteral("175"), 0, Currency::fromInt(1), Currency::fromInt(5), {}}); },
         QStringLiteral("Código - 175 Já lançado para ANA")},
        {"a code the catalogue lacks",
         [&] { return IncluiItemDecimo(c, segunda, {1, QStringLiteral("999"), 0, Currency::fromInt(1), Currency::fromInt(5), {}}); },
         QStringLiteral("Código \"999\" não existe na tabela de Rem/Desc")},
        {"a zero value",
         [&] { return IncluiItemDecimo(c, segunda, {1, QStringLiteral("160"), 0, Currency::fromInt(1), Currency(), {}}); },
         QStringLiteral("Código - 160: o valor deve ser maior que zero")},
        {"an employee outside the run",
         [&] { return IncluiItemDecimo(c, segunda, {7, QStringLiteral("175"), 0, Currency::fromInt(1), Currency::fromInt(5), {}}); },
         QStringLiteral("Funcionário 7 não consta nesta folha de décimo terceiro")},
        {"changing a calculated item",
         [&] { return AlteraItemDecimo(c, segunda, {1, QStringLiteral("101"), 0, Currency::fromInt(1), Currency::fromInt(5), {}}); },
         QStringLiteral("Não é possivel alterar este lançamento")},
        {"deleting a calculated item", [&] { return ExcluiItemDecimo(c, segunda, 1, QStringLiteral("101"), 0); },
         QStringLiteral("Não é possivel excluir este lançamento")},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(k.faz(), k.recusa) << k.nome;
        EXPECT_EQ(itensRun(chave), comBonus) << k.nome;
    }

    // a recalculation that cannot finish takes the hand change back with it, naming him
    exec(QStringLiteral("DELETE FROM TABREMDESC WHERE CODIGO = '522'"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, MESANO, EMPRESA, LIQUIDO, STATUS) VALUES (1, '142026', 1, 500, 2)"));
    const QString recusa =
        AlteraItemDecimo(c, segunda, {1, QStringLiteral("175"), 0, Currency::fromInt(2), Currency::fromInt(900), QString()});
    EXPECT_TRUE(recusa.contains(QStringLiteral("1 - ANA"))) << recusa.toStdString();
    EXPECT_EQ(itensRun(chave), comBonus);
    exec(QStringLiteral("DELETE FROM FOLGERAL WHERE MESANO = '142026'"));
    rubrica("522", "NNNNNNNNN");

    ASSERT_EQ(AlteraItemDecimo(c, segunda, {1, QStringLiteral("175"), 0, Currency::fromInt(2), Currency::fromInt(450), QString()}),
              QString());
    EXPECT_TRUE(itensRun(chave).contains(QStringLiteral("175 k0 q2,0 450,00")));
    ASSERT_EQ(ExcluiItemDecimo(c, segunda, 1, QStringLiteral("175"), 0), QString());
    EXPECT_EQ(itensRun(chave), calculado) << "deleting the hand item recalculates him back";

    // released: no hand item, no removal
    ASSERT_NO_FATAL_FAILURE(liberaRun(chave));
    EXPECT_EQ(IncluiItemDecimo(c, segunda, {1, QStringLiteral("175"), 0, Currency::fromInt(1), Currency::fromInt(5), {}}),
              QStringLiteral("Registro já foi liberado..."));
    EXPECT_EQ(RemoveDaFolhaDecimo(c, segunda, 1), QStringLiteral("Registro já foi liberado..."));
    EXPECT_EQ(itensRun(chave), calculado);
    ASSERT_EQ(DesfazLiberacaoDecimo(c, segunda, 1), QString());
}

TEST_F(Decimo, RemovingAnEmployeeTakesHisHeaderAndItemsOfThatRunOnly)
{
    db::Connection &c = dados->TOLV.connection();
    const OpcoesDecimo primeira = opcoes(ParcelaDecimo::Primeira), segunda = opcoes(ParcelaDecimo::Segunda);
    CriaFolhaDecimo(c, primeira);
    CriaFolhaDecimo(c, segunda);
    CalculoDecimo(c, primeira).calcula(1);
    CalculoDecimo(c, segunda).calcula(1);
    ASSERT_EQ(RemoveDaFolhaDecimo(c, segunda, 1), QString());
    EXPECT_EQ(totais(QStringLiteral("132026")), QStringLiteral("(nenhum)"));
    EXPECT_TRUE(itensRun(QStringLiteral("132026")).isEmpty());
    EXPECT_FALSE(itensRun(QStringLiteral("142026")).isEmpty()) << "the other instalment stays";
    EXPECT_EQ(RemoveDaFolhaDecimo(c, segunda, 1), QStringLiteral("Funcionário 1 não consta nesta folha de décimo terceiro"));
}

} // namespace

namespace {

// Every item of the run and every header's totals, employee by employee.
QStringList retratoDoRun(FolhaDoMes &f, const QString &chave)
{
    QStringList r;
    for (const auto &row : f.exec(QStringLiteral("SELECT MATFUN, CODRDE, TIPORDE, TIPO, QUANT, VALOR FROM RDEMES "
                                                 "WHERE EMPRESA = 1 AND MESANO = ? ORDER BY MATFUN, CODRDE, TIPORDE, TIPO"),
                                  {chave})
                               .rows)
        r << QStringLiteral("%1 %2 k%3 t%4 q%5 %6")
                 .arg(row[0].toString(), row[1].toString().trimmed(), row[2].toString(), row[3].toString(),
                      Currency::fromVariant(row[4])->toBrazilianPlain(2), Currency::fromVariant(row[5])->toBrazilianPlain(2));
    for (const auto &row : f.exec(QStringLiteral("SELECT MATFUN, STATUS, BRUTO, DESCTO, LIQUIDO, BASINSS, BASIRRF, BASFGTS "
                                                 "FROM FOLMES WHERE EMPRESA = 1 AND MESANO = ? ORDER BY MATFUN"),
                                  {chave})
                               .rows) {
        QStringList campos{row[0].toString(), row[1].toString()};
        for (size_t i = 2; i < row.size(); ++i)
            campos << Currency::fromVariant(row[i]).value_or(Currency()).toBrazilianPlain(2);
        r << campos.join(QLatin1Char(';'));
    }
    return r;
}

// A company whose employees take the run's every path: overtime and variable averages,
// fixed items whole and by twelfths, the first instalment and an anniversary advance
// deducted, leaves counted by the law, INSS and IRRF withheld by a termination, a hand item
// of a variable code; and plain employees besides.
void empresaVariada(Decimo &f)
{
    // the INSS and IRRF a termination withheld above the 13th's own, given back
    f.rubrica("143", "NNNNNNNNN");
    f.rubrica("144", "NNNNNNNNN");
    f.rubrica("125", "SSSSSNNSS");
    const auto emp = [&](int codigo, const char *nome) {
        f.empregado(codigo, QString::fromLatin1(nome), QStringLiteral("%1").arg(codigo, 11, 10, QLatin1Char('0')));
    };
    emp(2, "BRUNO");
    f.exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, PAGDEC) "
                          "VALUES (2, 1, '133', 'V', ' ', 300, 'S')"));
    f.exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, PAGDEC) "
                          "VALUES (2, 1, '150', 'V', ' ', 1200, 'M')"));
    emp(3, "CARLA");
    f.exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, MESANO, EMPRESA, LIQUIDO, STATUS) VALUES (3, '142026', 1, 1500, 2)"));
    emp(4, "DIEGO");
    f.exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, MES_DECPG, MES_DECINSS, "
                          "MES_DECFGTS) VALUES (4, 1, 116, '2026-06-20', '2026-09-30', 0, 0, 0)"));
    emp(5, "ELISA");
    f.exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, MES_DECPG, MES_DECINSS, "
                          "MES_DECFGTS) VALUES (5, 1, 115, '2026-10-15', '2027-02-12', 0, 0, 0)"));
    emp(6, "FABIO");
    f.exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, VALOR, MESANO) "
                          "VALUES (6, 1, 1, '536', 0, 120, '072026')"));
    f.exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, VALOR, MESANO) "
                          "VALUES (6, 1, 1, '545', 0, 30, '072026')"));
    emp(7, "GABI");
    emp(8, "HUGO");
    f.exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, QUANT, VALOR) "
                          "VALUES (8, '062026', 1, '109', 0, 1, 400)"));
    for (int mes = 1; mes <= 11; ++mes)
        for (int codigo : {7, 9, 10}) {
            const QString mesAno = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QStringLiteral("2026");
            f.exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, QUANT, VALOR) "
                                  "VALUES (?, ?, 1, '160', 0, 1, ?)"),
                   {codigo, mesAno, 100 * codigo + mes});
            if (codigo != 7)
                f.exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, QUANT, VALOR) "
                                      "VALUES (?, ?, 1, '125', 0, ?, 50)"),
                       {codigo, mesAno, mes % 4 + 1});
        }
    for (int codigo = 9; codigo <= 24; ++codigo)
        emp(codigo, "EMPREGADO");
}

// "Calcula Todos" reads each employee's inputs for a block of employees and the company's
// tables once: every employee ends exactly as when calculated alone, in a few round trips
// each.
TEST_F(Decimo, ARunOfTheCompanyEndsAsEachEmployeeCalculatedAloneInFewRoundTrips)
{
    db::Connection &c = dados->TOLV.connection();
    empresaVariada(*this);
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    ASSERT_EQ(CriaFolhaDecimo(c, segunda), 24);
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (7, 1, '132026', '160', 7, 1, 500)"));

    const long antes = db::viagensAoBanco();
    const CalculoDecimo::Resultado r = CalculoDecimo(c, segunda).calculaTodos();
    const double porFuncionario = double(db::viagensAoBanco() - antes) / 24;
    ASSERT_FALSE(r.interrompido) << r.mensagem.toStdString();
    EXPECT_EQ(r.calculados, 24);
    // 6.42 measured: 4 for each employee (his transaction's start and commit, and the reads
    // of his header's INSS and IRRF bases that carry his item writes), the rest for the run
    // (the company's tables and terminations of the year, a block read of each of his
    // inputs, their preparation); about 21 more each when his inputs are read at his turn,
    // and 1 more each when the terminations are
    EXPECT_LE(porFuncionario, 7.0) << "round trips per employee";
    const QStringList emLote = retratoDoRun(*this, QStringLiteral("132026"));

    exec(QStringLiteral("DELETE FROM RDEMES WHERE MESANO = '132026' AND TIPO = 0"));
    for (int matFun = 1; matFun <= 24; ++matFun)
        CalculoDecimo(c, segunda).calcula(matFun);
    EXPECT_EQ(emLote, retratoDoRun(*this, QStringLiteral("132026")));

    // the paths were taken: the first instalment and the anniversary advance deducted, the
    // hand item of a variable code kept in place of its average, the fixed items, the
    // overtime averages, the withheld INSS taken off
    for (const char *esperado : {"3 522 k0 t0 q12,00 1500,00", "8 522 k0 t0 q12,00 400,00", "7 160 k7 t1 q0,00 500,00",
                                 "2 133 k0 t0 q12,00 300,00", "2 150 k0 t0 q12,00 100,00"})
        EXPECT_TRUE(emLote.contains(QString::fromLatin1(esperado))) << esperado;
    EXPECT_FALSE(emLote.filter(QRegularExpression(QStringLiteral("^9 125 k7 t0 "))).isEmpty());
    EXPECT_TRUE(emLote.filter(QRegularExpression(QStringLiteral("^7 160 k7 t0 "))).isEmpty());
    if (HasFailure())
        ADD_FAILURE() << emLote.join(QLatin1Char('\n')).toStdString();
}

// A run reads the company's terminations of the year once, an employee calculated alone
// his own: both leave out the same employees (a termination of the run's year that ends
// the contract, of this company) and name each by his first exit of the year.
TEST_F(Decimo, ARunLeavesOutForATerminationWhomEachCalculatedAloneLeavesOut)
{
    db::Connection &c = dados->TOLV.connection();
    const char *nomes[] = {"BRUNO", "CARLA", "DIEGO", "ELISA", "FABIO"};
    for (int codigo = 2; codigo <= 6; ++codigo)
        empregado(codigo, QString::fromLatin1(nomes[codigo - 2]), QStringLiteral("%1").arg(codigo, 11, 10, QLatin1Char('0')));
    const auto rescisao = [&](int codigo, int empresa, int via, const char *saida, int status) {
        exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, STATUS) VALUES (?, ?, ?, ?, ?)"),
             {codigo, empresa, via, QDate::fromString(QString::fromLatin1(saida), Qt::ISODate), status});
    };
    rescisao(2, 1, 1, "2026-03-20", 1);  // Bruno left in March, released, and was taken back:
    rescisao(2, 1, 2, "2026-11-30", 0);  // his second exit is not the one named
    rescisao(3, 1, 1, "2025-08-14", 1);  // Carla's termination is of last year: she stays
    rescisao(4, 1, 1, "2026-09-01", 2);  // Diego's is an advance term: he stays
    rescisao(5, 2, 1, "2026-06-10", 1);  // code 5 of the other company: Elisa stays
    rescisao(6, 1, 1, "2026-12-11", 0);  // Fabio's is keyed, not released: he leaves
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    ASSERT_EQ(CriaFolhaDecimo(c, segunda), 6);

    const CalculoDecimo::Resultado r = CalculoDecimo(c, segunda).calculaTodos();
    ASSERT_FALSE(r.interrompido) << r.mensagem.toStdString();
    EXPECT_EQ(r.calculados, 4);
    const QStringList deixados{QStringLiteral("2 - BRUNO (saída em 20/03/2026)"),
                               QStringLiteral("6 - FABIO (saída em 11/12/2026)")};
    EXPECT_EQ(r.deixadosPorRescisao, deixados);
    const QStringList emLote = retratoDoRun(*this, QStringLiteral("132026"));
    EXPECT_TRUE(emLote.filter(QRegularExpression(QStringLiteral("^[26][ ;]"))).isEmpty()) << emLote.join(' ').toStdString();
    for (int matFun : {1, 3, 4, 5})
        EXPECT_FALSE(emLote.filter(QRegularExpression(QStringLiteral("^%1 101 ").arg(matFun))).isEmpty()) << matFun;

    // each alone, the two left out put back in the run first
    exec(QStringLiteral("DELETE FROM RDEMES WHERE MESANO = '132026' AND TIPO = 0"));
    QStringList sozinhos;
    for (int matFun = 1; matFun <= 6; ++matFun) {
        if (matFun == 2 || matFun == 6)
            ASSERT_EQ(IncluiNaFolhaDecimo(c, segunda, matFun), QString());
        CalculoDecimo calculo(c, segunda);
        EXPECT_EQ(calculo.calcula(matFun), matFun != 2 && matFun != 6) << matFun;
        sozinhos << calculo.deixadosPorRescisao();
    }
    EXPECT_EQ(sozinhos, deixados);
    EXPECT_EQ(retratoDoRun(*this, QStringLiteral("132026")), emLote);
}

// A run's block reads reach each employee of the block by his key: never through the
// company's or the month's index, nor by walking a table in key order (every employee's
// history of every company), whatever the block.
TEST_F(Decimo, ARunsBlockReadsReachTheBlocksEmployeesByTheirKeys)
{
    db::Connection &c = dados->TOLV.connection();
    empresaVariada(*this);
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    ASSERT_EQ(CriaFolhaDecimo(c, segunda), 24);
    QStringList blocos;
    c.setAoExecutar([&](const QString &sql) {
        if (sql.contains(QLatin1String("MATFUN_BLOCO")) && !blocos.contains(sql))
            blocos << sql;
    });
    const CalculoDecimo::Resultado r = CalculoDecimo(c, segunda).calculaTodos();
    c.setAoExecutar({});
    ASSERT_FALSE(r.interrompido) << r.mensagem.toStdString();
    EXPECT_GE(blocos.size(), 10);
    static const QRegularExpression largo(
        QStringLiteral("Index \"(IDX_FUNCIONARIOS_\\w+|IDX_FOLGERAL_MES\\w*|IDX_RDEGERAL_MES\\w*)\"|"
                       "Table \"(FUNCIONARIOS|FOLGERAL|FOLMES|RDEGERAL|RDEMES)\"[^\\n]* Full Scan|"
                       "Index \"PK_\\w+\" Full Scan"));
    for (const QString &sql : blocos) {
        const QString plano = c.plano(sql);
        EXPECT_FALSE(largo.match(plano).hasMatch()) << sql.left(120).toStdString() << "\n" << plano.toStdString();
    }
}

// A run reads ahead, for each instalment, only what its calculation asks: every block read
// answers some employee's own statement from memory.
TEST_F(Decimo, EachInstalmentsRunReadsAheadOnlyWhatItsCalculationAsks)
{
    db::Connection &c = dados->TOLV.connection();
    empresaVariada(*this);
    for (const ParcelaDecimo parcela : {ParcelaDecimo::Primeira, ParcelaDecimo::Segunda}) {
        SCOPED_TRACE(parcela == ParcelaDecimo::Primeira ? "primeira" : "segunda");
        const OpcoesDecimo o = opcoes(parcela);
        ASSERT_GT(CriaFolhaDecimo(c, o), 0);
        QSet<QString> blocos, daMemoria;
        long respostas = db::respostasDaMemoria();
        c.setAoExecutar([&](const QString &sql) {
            if (sql.contains(QLatin1String("MATFUN_BLOCO")))
                blocos << sql;
            if (db::respostasDaMemoria() != respostas)
                daMemoria << sql;
            respostas = db::respostasDaMemoria();
        });
        const CalculoDecimo::Resultado r = CalculoDecimo(c, o).calculaTodos();
        c.setAoExecutar({});
        ASSERT_FALSE(r.interrompido) << r.mensagem.toStdString();
        EXPECT_GE(blocos.size(), 5);
        EXPECT_EQ(blocos.size(), daMemoria.size()) << QStringList(daMemoria.values()).join(QLatin1Char('\n')).toStdString();
    }
}

// A failure on one employee of a run, after his first items reached the database, takes
// back every write of his: his items and totals stay as they were, those calculated before
// him stay calculated, and the run stops there naming him.
TEST_F(Decimo, AFailureOnOneEmployeeOfARunLeavesHimWholeAndStopsThere)
{
    db::Connection &c = dados->TOLV.connection();
    empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
    empregado(3, QStringLiteral("CARLA"), QStringLiteral("33333333333"));
    const OpcoesDecimo segunda = opcoes(ParcelaDecimo::Segunda);
    ASSERT_EQ(CriaFolhaDecimo(c, segunda), 3);
    ASSERT_FALSE(CalculoDecimo(c, segunda).calculaTodos().interrompido);
    const QStringList antes = retratoDoRun(*this, QStringLiteral("132026"));

    // a raise for all; Bruno's first instalment is to be deducted with a code the catalogue
    // no longer has: his last item fails, after his salary and INSS reached the database
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO03 = 3300"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, MESANO, EMPRESA, LIQUIDO, STATUS) VALUES (2, '142026', 1, 900, 2)"));
    exec(QStringLiteral("DELETE FROM TABREMDESC WHERE CODIGO = '522'"));
    const CalculoDecimo::Resultado r = CalculoDecimo(c, segunda).calculaTodos();
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.calculados, 1);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("2 - BRUNO"))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Código - 522"))) << r.mensagem.toStdString();

    const QStringList depois = retratoDoRun(*this, QStringLiteral("132026"));
    const auto doFuncionario = [](const QStringList &l, int m) {
        return l.filter(QRegularExpression(QStringLiteral("^%1[ ;]").arg(m)));
    };
    EXPECT_NE(doFuncionario(depois, 1), doFuncionario(antes, 1)) << "Ana was recalculated with the raise";
    EXPECT_TRUE(doFuncionario(depois, 1).contains(QStringLiteral("1 101 k0 t0 q10,00 2750,00")))
        << doFuncionario(depois, 1).join(' ').toStdString();
    EXPECT_EQ(doFuncionario(depois, 2), doFuncionario(antes, 2)) << "Bruno as before the run";
    EXPECT_EQ(doFuncionario(depois, 3), doFuncionario(antes, 3)) << "Carla not reached";
}

} // namespace
