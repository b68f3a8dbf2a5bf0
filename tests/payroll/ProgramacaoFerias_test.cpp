// The yearly vacation planning: the dates of a new row with or without receipts, the
// colours of the limit, and the year built and refreshed on real Firebird for the
// session's company only, once however often it runs.
#include "FolhaDoMesFixture.h"

#include "payroll/ProgramacaoFerias.h"
#include "payroll/screens/ProgFerias.h"
#include "platform/dataset/ClientDataSet.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;

namespace {

QString datas(const DatasProgramacao &p)
{
    auto d = [](const QDate &x) { return x.isValid() ? x.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-"); };
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(d(p.iniAqu), d(p.fimAqu), d(p.vencto), d(p.limite), d(p.inicio), d(p.fim))
        .arg(p.status);
}

TEST(ProgramacaoFerias, NewRowOfTheYear)
{
    // admitted 10/05/2023 without receipts: a year from the admission, limit 305 days on
    EXPECT_EQ(datas(NovaProgramacao(2024, QDate(2023, 5, 10), nullptr)),
              QStringLiteral("10/05/2023 08/05/2024 08/05/2024 09/03/2025 - - 0"));
    const UltimoRecibo r{QDate(2024, 4, 1), QDate(2025, 3, 31), QDate(2025, 6, 2), QDate(2025, 7, 1),
                         QStringLiteral("062025")};
    // the receipt starts in the year: taken, with its dates
    EXPECT_EQ(datas(NovaProgramacao(2025, QDate(2020, 1, 1), &r)),
              QStringLiteral("01/04/2024 31/03/2025 31/03/2025 30/01/2026 02/06/2025 01/07/2025 9"));
    // a receipt of an earlier year: the next period follows the previous one
    EXPECT_EQ(datas(NovaProgramacao(2026, QDate(2020, 1, 1), &r)),
              QStringLiteral("01/04/2025 30/03/2026 30/03/2026 29/01/2027 - - 0"));
}

TEST(ProgramacaoFerias, ColourOfTheLimit)
{
    const QDate hoje(2026, 3, 10);
    struct Caso {
        int status;
        int diasAteLimite;
        CorProgramacao cor;
    } casos[] = {{0, 45, CorProgramacao::Amarela}, {0, 60, CorProgramacao::Amarela}, {0, 61, CorProgramacao::Nenhuma},
                 {0, 0, CorProgramacao::Vermelha}, {0, -10, CorProgramacao::Vermelha}, {9, -10, CorProgramacao::Verde},
                 {9, 200, CorProgramacao::Verde}};
    for (const Caso &c : casos)
        EXPECT_EQ(CorDaProgramacao(c.status, hoje.addDays(c.diasAteLimite), hoje), c.cor)
            << c.status << " " << c.diasAteLimite;
    EXPECT_EQ(FimProgramado(QDate(2026, 7, 1)), QDate(2026, 7, 30));
}

TEST(ProgramacaoFerias, FiltersOfTheRows)
{
    using Por = FiltroProgramacao::Por;
    using Sit = SituacaoProgramacao;
    const QDate jan(2026, 1, 1), dez(2026, 12, 31);
    const LinhaProgramacao planejada{QStringLiteral("001001001"), QStringLiteral("10"), QDate(2026, 7, 1),
                                     QDate(2026, 7, 30), 0};
    const LinhaProgramacao gozada{QStringLiteral("001001001"), QStringLiteral("10"), QDate(2026, 2, 2),
                                  QDate(2026, 3, 3), 9};
    const LinhaProgramacao semData{QStringLiteral("001001002"), QStringLiteral("20"), QDate(), QDate(), 0};
    const LinhaProgramacao foraDoAno{QStringLiteral("001001001"), QStringLiteral("10"), QDate(2026, 12, 20),
                                     QDate(2027, 1, 18), 0};
    struct Caso {
        FiltroProgramacao f;
        bool planejada, gozada, semData, foraDoAno;
    } casos[] = {
        // the sector never looks at the situation
        {{Por::Setor, Sit::NaoGozadas, QStringLiteral("001001001"), {}, {}, {}}, true, true, false, true},
        {{Por::Setor, Sit::Gozadas, QStringLiteral("001001002"), {}, {}, {}}, false, false, true, false},
        // the job hides the taken rows unless "Gozadas" is chosen, "Todas" included
        {{Por::Funcao, Sit::Todas, {}, QStringLiteral("10"), {}, {}}, true, false, false, true},
        {{Por::Funcao, Sit::NaoGozadas, {}, QStringLiteral("10"), {}, {}}, true, false, false, true},
        {{Por::Funcao, Sit::Gozadas, {}, QStringLiteral("10"), {}, {}}, true, true, false, true},
        // the period: start and end inside it, then the situation
        {{Por::Periodo, Sit::Todas, {}, {}, jan, dez}, true, true, false, false},
        {{Por::Periodo, Sit::NaoGozadas, {}, {}, jan, dez}, true, false, false, false},
        {{Por::Periodo, Sit::Gozadas, {}, {}, jan, dez}, false, true, false, false},
        {{Por::Periodo, Sit::Todas, {}, {}, QDate(2026, 7, 1), QDate(2026, 7, 29)}, false, false, false, false},
        // the situation alone
        {{Por::Situacao, Sit::NaoGozadas, {}, {}, {}, {}}, true, false, true, true},
        {{Por::Situacao, Sit::Gozadas, {}, {}, {}, {}}, false, true, false, false},
        {{Por::Situacao, Sit::Todas, {}, {}, {}, {}}, true, true, true, true},
    };
    int n = 0;
    for (const Caso &c : casos) {
        EXPECT_EQ(PassaFiltroProgramacao(c.f, planejada), c.planejada) << n;
        EXPECT_EQ(PassaFiltroProgramacao(c.f, gozada), c.gozada) << n;
        EXPECT_EQ(PassaFiltroProgramacao(c.f, semData), c.semData) << n;
        EXPECT_EQ(PassaFiltroProgramacao(c.f, foraDoAno), c.foraDoAno) << n;
        ++n;
    }
}

class ProgramacaoDoAno : public FolhaDoMes {};

TEST_F(ProgramacaoDoAno, BuiltOnceForTheCompanyAndRefreshedFromTheReceipts)
{
    empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));       // receipt of 2026
    empregado(2, QStringLiteral("BETO"), QStringLiteral("22222222222"));      // receipt of 2025
    empregado(3, QStringLiteral("CAIO"), QStringLiteral("33333333333"));      // none
    empregado(4, QStringLiteral("DORA"), QStringLiteral("44444444444"), 1, 1, 5);  // terminated
    empregado(5, QStringLiteral("EVA"), QStringLiteral("55555555555"), 2);    // another company
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET VENCFER = '2026-03-31' WHERE CODIGO = 2 AND EMP = 1"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, MESPER1, SITREC) "
                        "VALUES (1, 1, '2025-01-01', '2025-12-31', '2026-02-02', '2026-03-03', '022026', 2)"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, MESPER1, SITREC) "
                        "VALUES (2, 1, '2024-04-01', '2025-03-31', '2025-06-02', '2025-07-01', '062025', 2)"));
    db::Connection &c = dados->TOLV.connection();
    EXPECT_EQ(ExecutaProgramacao(c, 2026), 3);
    EXPECT_EQ(ExecutaProgramacao(c, 2026), 3);
    QStringList linhas;
    for (const auto &r : exec(QStringLiteral("SELECT CODIGO, INIAQU, FIMAQU, LIMITE, INICIO, STATUS FROM FERIAS_PROG "
                                             "WHERE ANO = '2026' ORDER BY EMPRESA, CODIGO"))
                             .rows)
        linhas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(r[0].toString(), r[1].toDate().toString(Qt::ISODate), r[2].toDate().toString(Qt::ISODate),
                           r[3].toDate().toString(Qt::ISODate), r[4].toDate().toString(Qt::ISODate), r[5].toString());
    EXPECT_EQ(linhas, (QStringList{"1 2025-01-01 2025-12-31 2026-11-01 2026-02-02 9",
                                   // last year's vacation does not make this year's taken
                                   "2 2025-04-01 2026-03-30 2027-01-30  0",
                                   "3 2020-05-04 2021-05-03 2022-03-04  0"}))
        << linhas.join(QLatin1Char('|')).toStdString();
}

TEST_F(ProgramacaoDoAno, CreditRefusedWhileAReceiptOfTheMonthIsNotReleased)
{
    empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
    empregado(2, QStringLiteral("BETO"), QStringLiteral("22222222222"));
    db::Connection &c = dados->TOLV.connection();
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SITREC) VALUES (1, 1, '2026-03-02', "
                        "'032026', 2)"));
    EXPECT_EQ(RecusaCreditoFerias(c, QStringLiteral("032026")), QString());
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SITREC) VALUES (2, 1, '2026-03-10', "
                        "'032026', 0)"));
    EXPECT_EQ(RecusaCreditoFerias(c, QStringLiteral("032026")),
              QStringLiteral("Férias de..: BETO Não Liberada Exclua ou Libere"));
    EXPECT_EQ(RecusaCreditoFerias(c, QStringLiteral("042026")), QString());
}

// The screen: "Executar" lists the year, "Não Gozadas" hides the taken row, and a planned
// start typed on a row sets its end 29 days later and is saved.
TEST_F(ProgramacaoDoAno, ScreenPlansAStartAndSavesIt)
{
    empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
    empregado(3, QStringLiteral("CAIO"), QStringLiteral("33333333333"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, MESPER1, SITREC) "
                        "VALUES (1, 1, '2025-01-01', '2025-12-31', '2026-02-02', '2026-03-03', '022026', 2)"));
    TFR_ProgFerias tela(dados->TOLV.connection());
    tela.SpinEdit2->setValue(2026);
    tela.BTExecutarClick();
    ClientDataSet &p = *tela.ProgFerias_CDS;
    EXPECT_EQ(p.recordCount(), 2);
    tela.Situacao_BG->button(0)->setChecked(true);
    tela.aplicaSituacao();
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    tela.BTAlterarClick();
    p.fieldByName(QStringLiteral("INICIO")).setAsDate(QDate(2026, 7, 1));
    p.fieldByName(QStringLiteral("OBSERV")).setAsString(QStringLiteral("COMBINADO"));
    tela.BTSalvarClick();
    const auto r = exec(QStringLiteral("SELECT INICIO, FINAL, OBSERV FROM FERIAS_PROG WHERE CODIGO = 3"));
    EXPECT_EQ(r.rows.at(0).at(0).toDate(), QDate(2026, 7, 1));
    EXPECT_EQ(r.rows.at(0).at(1).toDate(), QDate(2026, 7, 30));
    EXPECT_EQ(r.rows.at(0).at(2).toString(), QStringLiteral("COMBINADO"));
}

// The screen's filters: a job hides the taken row even with "Todas", a sector shows it, a
// period keeps the rows planned inside it; "Por Periodo" lists the company's receipts of a
// month or of the year.
TEST_F(ProgramacaoDoAno, ScreenFiltersAndReceiptsOfThePeriod)
{
    empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
    empregado(3, QStringLiteral("CAIO"), QStringLiteral("33333333333"));
    empregado(5, QStringLiteral("EVA"), QStringLiteral("55555555555"), 2);
    exec(QStringLiteral("UPDATE SETORES SET NOMESETOR = 'LOJA'"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, MESPER1, SITREC) "
                        "VALUES (1, 1, '2025-01-01', '2025-12-31', '2026-02-02', '2026-03-03', '022026', 2)"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, MESPER1, SITREC) "
                        "VALUES (5, 2, '2025-01-01', '2025-12-31', '2026-02-02', '2026-03-03', '022026', 2)"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, MESPER1, SITREC) "
                        "VALUES (3, 1, '2024-05-04', '2025-05-03', '2025-07-01', '2025-07-30', '072025', 2)"));
    TFR_ProgFerias tela(dados->TOLV.connection());
    tela.SpinEdit2->setValue(2026);
    tela.BTExecutarClick();
    ClientDataSet &p = *tela.ProgFerias_CDS;
    ASSERT_EQ(p.recordCount(), 2);
    ASSERT_GE(tela.CBFuncao->count(), 1);
    tela.BTFiltrarFuncao->click();
    EXPECT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    ASSERT_EQ(tela.CBSetor->count(), 1);
    EXPECT_EQ(tela.CBSetor->currentText(), QStringLiteral("LOJA"));
    tela.BTFiltrarSetor->click();
    EXPECT_EQ(p.recordCount(), 2);
    // a period of February holds only the taken vacation
    tela.DTInicioGozo->setDate(QDate(2026, 2, 1));
    tela.DTFimGozo->setDate(QDate(2026, 3, 31));
    tela.BTFiltrarPeriodo->click();
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    tela.BTDesativar->click();
    EXPECT_EQ(p.recordCount(), 2);

    ClientDataSet &r = *tela.Recibos_CDS;
    tela.SEAnoPer->setValue(2026);
    tela.CBMes->setCurrentIndex(2);
    tela.listaRecibos();
    ASSERT_EQ(r.recordCount(), 1);  // not the other company's
    EXPECT_EQ(r.fieldByName(QStringLiteral("MATFUN")).asInteger(), 1);
    tela.CBMes->setCurrentIndex(3);
    EXPECT_EQ(r.recordCount(), 0);
    tela.SEAnoPer->setValue(2025);
    tela.CBMes->setCurrentIndex(0);
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.fieldByName(QStringLiteral("MATFUN")).asInteger(), 3);
}

// "Crédito Em Conta": the month's receipts of the company with the whole receipt's net, a
// bank chosen shows only its rows, a double click marks a row not to credit, and "Gerar
// Arq." with a receipt not released refuses and leaves the list as it was; once all are
// released it makes the list again keeping the clerk's marks.
TEST_F(ProgramacaoDoAno, ScreenCreditListOfTheMonth)
{
    empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
    empregado(3, QStringLiteral("CAIO"), QStringLiteral("33333333333"));
    empregado(5, QStringLiteral("EVA"), QStringLiteral("55555555555"), 2);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET BCOSAL = '001', AGESAL = '1234', CTASAL = '5678' WHERE CODIGO = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET BCOSAL = '237', AGESAL = '4321', CTASAL = '8765' WHERE CODIGO = 3"));
    for (const char *sql :
         {"INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SITREC) VALUES (1, 1, '2026-03-20', '032026', 2)",
          "INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SITREC) VALUES (3, 1, '2026-03-02', '032026', 2)",
          "INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SITREC) VALUES (5, 2, '2026-03-02', '032026', 2)"})
        exec(QString::fromLatin1(sql));
    // the nets kept by the database from the items are set by hand here
    exec(QStringLiteral("UPDATE RECFER SET LIQU01 = 800, LIQU02 = 200 WHERE MATFUN = 1"));
    exec(QStringLiteral("UPDATE RECFER SET LIQU01 = 1500, LIQU02 = 0 WHERE MATFUN = 3"));
    TFR_ProgFerias tela(dados->TOLV.connection());
    tela.SEAnoPer->setValue(2026);
    tela.CBMes->setCurrentIndex(3);
    tela.preencheCredito();
    ClientDataSet &l = *tela.CDS_ArqBco;
    ASSERT_EQ(l.recordCount(), 2);
    QStringList linhas;
    for (l.first(); !l.eof(); l.next())
        linhas << l.fieldByName(QStringLiteral("NOME")).asString() + QLatin1Char(' ') +
                      l.fieldByName(QStringLiteral("LIQUIDO")).asCurrency().toBrazilianPlain(2) + QLatin1Char(' ') +
                      l.fieldByName(QStringLiteral("IMPRIM")).asString();
    EXPECT_EQ(linhas, (QStringList{"ANA 1000,00 S", "CAIO 1500,00 S"})) << linhas.join(QLatin1Char('|')).toStdString();
    tela.CBBanco->setCurrentText(QStringLiteral("237"));
    tela.filtraBanco();
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_FALSE(tela.BTGerarArq->isHidden());
    tela.alternaImprim();
    EXPECT_EQ(l.fieldByName(QStringLiteral("IMPRIM")).asString(), QStringLiteral("N"));
    exec(QStringLiteral("UPDATE RECFER SET SITREC = 0 WHERE MATFUN = 1"));
    tela.BTGerarArqClick();
    EXPECT_TRUE(prompter->messages().contains(QStringLiteral("Férias de..: ANA Não Liberada Exclua ou Libere")))
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.fieldByName(QStringLiteral("IMPRIM")).asString(), QStringLiteral("N"));
    exec(QStringLiteral("UPDATE RECFER SET SITREC = 2 WHERE MATFUN = 1"));
    tela.BTGerarArqClick();
    ASSERT_EQ(l.recordCount(), 1);
    // the list is made again, and the row the clerk took out stays out
    EXPECT_EQ(l.fieldByName(QStringLiteral("IMPRIM")).asString(), QStringLiteral("N"));
}

} // namespace
