#include "RescisaoFixture.h"

#include "events/DireitosRescisao.h"
#include "events/FeriasNaoGozadas.h"
#include "events/screens/RescisaoDireitos.h"
#include "platform/widgets/DBGrid.h"

#include <QDir>
#include <QTabWidget>

namespace zuzaz::test {
namespace {

QString datas(const std::vector<PeriodoFeriasAberto> &l)
{
    QStringList r;
    for (const auto &p : l)
        r << p.iniAqu.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("-") +
                 p.fimAqu.toString(QStringLiteral("dd/MM/yyyy"));
    return r.join(QStringLiteral(" "));
}

// The list from plain inputs: the first acquisition year only without receipts and with
// more than a year of service; the receipts not calculated; the period used when nothing
// else is listed starts at the due date on the rights screen, a year before it for the
// averages.
TEST(FeriasNaoGozadas, ListFromAdmissionReceiptsAndDueDate)
{
    const QDate saida(2026, 3, 20);
    const PeriodoFeriasAberto aberto{QDate(2025, 2, 1), QDate(2026, 1, 31), QDate(2026, 4, 1), QDate(2026, 4, 30)};
    struct Caso {
        const char *nome;
        FeriasDoFuncionario f;
        InicioSemFerias inicio;
        const char *esperado;
    };
    const Caso casos[] = {
        // 300 days of service, no receipt: only the due-date period
        {"300 dias, direitos", {QDate(2025, 5, 24), QDate(2026, 5, 24), false, {}, {}}, InicioSemFerias::NoVencimento,
         "24/05/2026-20/03/2026"},
        {"300 dias, médias", {QDate(2025, 5, 24), QDate(2026, 5, 24), false, {}, {}},
         InicioSemFerias::AnoAntesDoVencimento, "24/05/2025-20/03/2026"},
        // exactly 365 days is not more than a year
        {"365 dias", {QDate(2025, 3, 20), QDate(2026, 3, 20), false, {}, {}}, InicioSemFerias::NoVencimento,
         "20/03/2026-20/03/2026"},
        {"366 dias", {QDate(2025, 3, 19), QDate(2026, 3, 19), false, {}, {}}, InicioSemFerias::NoVencimento,
         "19/03/2025-18/03/2026"},
        // a calculated receipt: the first year is not listed, nor the receipt
        {"recibo liberado", {QDate(2020, 1, 2), QDate(2026, 1, 2), true, QDate(2025, 1, 1), {}},
         InicioSemFerias::NoVencimento, "02/01/2026-20/03/2026"},
        {"recibo aberto", {QDate(2020, 1, 2), QDate(2026, 1, 2), true, QDate(2026, 1, 31), {aberto}},
         InicioSemFerias::NoVencimento, "01/02/2025-31/01/2026"},
        // no due date and nothing else: empty
        {"sem vencimento", {QDate(2025, 5, 24), QDate(), false, {}, {}}, InicioSemFerias::NoVencimento, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(datas(MontaFeriasNaoGozadas(c.f, saida, c.inicio)), QString::fromUtf8(c.esperado));
    }
    const auto l = MontaFeriasNaoGozadas(casos[5].f, saida, InicioSemFerias::NoVencimento);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].iniGozo, QDate(2026, 4, 1));
    EXPECT_EQ(l[0].fimGozo, QDate(2026, 4, 30));
}

class FeriasNaoGozadasBanco : public RescisaoFixture {
protected:
    void recibo(int matFun, int emp, const QDate &iniAqu, int sitrec)
    {
        exec(QStringLiteral("insert into recfer (matfun, empresa, inig01, fimg01, iniaqu, fimaqu, sitrec) "
                            "values (?, ?, ?, ?, ?, ?, ?)"),
             {matFun, emp, iniAqu.addYears(1).addMonths(1), iniAqu.addYears(1).addMonths(1).addDays(29), iniAqu,
              iniAqu.addYears(1).addDays(-1), sitrec});
    }
};

// Read from the database: receipts of the company only, in acquisition order, the
// calculated ones left out; the averages period starts at the latest receipt's end.
TEST_F(FeriasNaoGozadasBanco, ReceiptsOfTheCompanyNotCalculatedInOrder)
{
    funcionario(10, 1, QDate(2022, 2, 1), QDate(2025, 2, 1));
    funcionario(10, 2, QDate(2022, 2, 1), QDate(2025, 2, 1));
    recibo(10, 1, QDate(2023, 2, 1), 0);
    recibo(10, 1, QDate(2022, 2, 1), 2);
    recibo(10, 1, QDate(2024, 2, 1), 0);
    recibo(10, 2, QDate(2021, 2, 1), 0);  // another company

    const auto l = FeriasNaoGozadas(conexao(), 1, 10, QDate(2026, 3, 20), InicioSemFerias::NoVencimento);
    EXPECT_EQ(datas(l), QStringLiteral("01/02/2023-31/01/2024 01/02/2024-31/01/2025"));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].iniGozo, QDate(2024, 3, 1));

    const PeriodoMedia p = PeriodoMediasRescisao(conexao(), 1, 10, QDate(2026, 3, 20));
    EXPECT_EQ(p.inicio, QDate(2025, 1, 31));
    EXPECT_EQ(p.fimAquisitivo, QDate(2024, 1, 31));

    // every receipt calculated: the due-date period, from the due date on this screen
    exec(QStringLiteral("update recfer set sitrec = 2 where matfun = 10 and empresa = 1"));
    EXPECT_EQ(datas(FeriasNaoGozadas(conexao(), 1, 10, QDate(2026, 3, 20), InicioSemFerias::NoVencimento)),
              QStringLiteral("01/02/2025-20/03/2026"));
    EXPECT_EQ(PeriodoMediasRescisao(conexao(), 1, 10, QDate(2026, 3, 20)).fimAquisitivo, QDate(2026, 3, 20));
}

// The rights screen lists the periods on opening and reads them again on every change of
// tab, so a receipt calculated meanwhile leaves the list.
TEST_F(FeriasNaoGozadasBanco, RightsScreenReadsTheListOnEveryTabChange)
{
    funcionario(10, 1, QDate(2025, 5, 24), QDate(2026, 5, 24));
    rescisao(10, 1, 1, 0, QStringLiteral("032026"));
    ClientDataSet &cds = abreRescisoes();
    ASSERT_TRUE(cds.locate(QStringLiteral("CODIGO;VIARES"), {10, 1}));
    TFR_RescisaoDireitos tela(*dados);
    ClientDataSet &f = *tela.Ferias_CDS;
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.fieldByName(QStringLiteral("INIAQU")).asDate(), QDate(2026, 5, 24));
    EXPECT_EQ(f.fieldByName(QStringLiteral("FIMAQU")).asDate(), QDate(2026, 3, 20));
    EXPECT_TRUE(f.fieldByName(QStringLiteral("INIGOZO")).isNull());

    recibo(10, 1, QDate(2025, 5, 24), 0);
    EXPECT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.fieldByName(QStringLiteral("INIAQU")).asDate(), QDate(2026, 5, 24));
    tela.PageControl1->setCurrentWidget(tela.TabMedias);
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.fieldByName(QStringLiteral("INIAQU")).asDate(), QDate(2025, 5, 24));
    EXPECT_EQ(f.fieldByName(QStringLiteral("FIMGOZO")).asDate(), QDate(2026, 7, 23));
    EXPECT_TRUE(tela.DBGridFerias->isReadOnly());
    // ZUZAZ_TELAS_PNG=<folder> keeps a picture of the tab to look at
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG"); !pasta.isEmpty()) {
        QDir().mkpath(pasta);
        tela.show();
        tela.grab().save(pasta + QStringLiteral("/TFR_RescisaoDireitos-medias.png"));
    }
}

} // namespace
} // namespace zuzaz::test
