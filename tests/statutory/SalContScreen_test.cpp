#include "statutory/screens/PrintSalCont.h"
#include "statutory/screens/SalCont.h"

#include "employees/PesquisaFixture.h"
#include "employees/screens/TelasPesquisa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace zuzaz;

namespace {

Currency R(const char *v)
{
    return *Currency::parse(QString::fromLatin1(v));
}

// The demo company (INCEMPRESA 20, RAT 1, FAP 1, no other entities) and its worker 2,
// JOSÉ ROBERTO DA SILVA, with three released months and the first 13th instalment.
class SalContScreen : public test::PesquisaFixture {
protected:
    std::unique_ptr<TFR_SalCont> tela;

    void SetUp() override
    {
        PesquisaFixture::SetUp();
        registraTelasPesquisa();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        sessao().MesAno = QStringLiteral("122026");
        folha(2, "102026", "2800", "252", "2800", "2800");
        folha(2, "112026", "2800", "252", "3000", "2800", "60");
        folha(2, "142026", "1400", "0", "1400", "1400");
        folha(2, "132026", "2800", "252", "2800", "2800");
        folha(4, "112026", "1000", "75", "1000", "1000");
        tela = std::make_unique<TFR_SalCont>(&dados->TOLV.connection());
    }
    void TearDown() override
    {
        tela.reset();
        PesquisaFixture::TearDown();
    }

    void folha(int matfun, const char *mesAno, const char *basInss, const char *inss, const char *basEmp,
               const char *basFgts, const char *salFam = "0")
    {
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS, INSS, BASEMP, BASFGTS, SALFAM) "
                            "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
             {matfun, QString::fromLatin1(mesAno), QVariant::fromValue(R(basInss)), QVariant::fromValue(R(inss)),
              QVariant::fromValue(R(basEmp)), QVariant::fromValue(R(basFgts)), QVariant::fromValue(R(salFam))});
    }

    // The look-up answered with the worker (0: cancelled); says which filter it was given.
    void respondePesquisa(int codigo, int *filtro)
    {
        prompter->answerModal([this, codigo, filtro](QObject *f) {
            if (auto *r = f->findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
                *filtro = r->itemIndex();
            if (codigo == 0)
                return int(mrCancel);
            dados->CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {codigo});
            return int(mrYes);
        });
    }

    bool visivel(QWidget *w) { return w->isVisibleTo(tela.get()); }

    bool posiciona(const char *anoMes)
    {
        return tela->Extrato_CDS->locate(QStringLiteral("anomes"), {QString::fromLatin1(anoMes)});
    }

    // Keeps the screen as PNG in $ZUZAZ_SCREENSHOT_DIR, to be looked at.
    void guardaTela(const char *nome)
    {
        if (const QString dir = qEnvironmentVariable("ZUZAZ_SCREENSHOT_DIR"); !dir.isEmpty()) {
            tela->show();
            tela->grab().save(QDir(dir).filePath(QString::fromLatin1(nome)));
        }
    }

    Field &guia(const char *campo) { return tela->Guias_CDS->fieldByName(QString::fromLatin1(campo)); }

    QVariant scalar(const QString &sql)
    {
        const auto r = exec(sql);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
};

TEST_F(SalContScreen, LocateListsTheActiveWorkerMonthsAndACancelledLookUpChangesNothing)
{
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Salário de Contribuição"));
    for (QPushButton *b : {tela->BtNov, tela->BtAlt, tela->BTSal, tela->BTCan, tela->BitBtn2})
        EXPECT_FALSE(visivel(b)) << b->text().toStdString();

    int filtro = -1;
    respondePesquisa(0, &filtro);
    tela->BitBtn1Click();
    EXPECT_EQ(filtro, 1);  // "Ativos"
    EXPECT_EQ(tela->funcionario(), 0);
    EXPECT_FALSE(visivel(tela->BtNov));

    respondePesquisa(2, &filtro);
    tela->BitBtn1Click();
    EXPECT_EQ(tela->funcionario(), 2);
    EXPECT_EQ(tela->LbFuncionario->text(), QStringLiteral("2 - JOSÉ ROBERTO DA SILVA"));
    EXPECT_EQ(coluna(*tela->Extrato_CDS, QStringLiteral("anomes")),
              (QStringList{QStringLiteral("202610"), QStringLiteral("202611"), QStringLiteral("202613")}));
    EXPECT_EQ(tela->Extrato_CDS->fieldByName(QStringLiteral("anomes")).displayText(), QStringLiteral("10/2026"));
    ASSERT_TRUE(posiciona("202611"));
    EXPECT_EQ(tela->Extrato_CDS->fieldByName(QStringLiteral("salcont")).asCurrency(), R("2800"));
    EXPECT_EQ(tela->Extrato_CDS->fieldByName(QStringLiteral("vlcont")).asCurrency(), R("252"));
    EXPECT_TRUE(tela->Extrato_CDS->fieldByName(QStringLiteral("dtpag")).isNull());
    for (QPushButton *b : {tela->BtNov, tela->BtAlt, tela->BitBtn2})
        EXPECT_TRUE(visivel(b)) << b->text().toStdString();
    EXPECT_FALSE(visivel(tela->BTSal));
}

TEST_F(SalContScreen, IncluirCreatesTheMonthGuideOnceAndThenEditsOnlyItsPaymentDate)
{
    tela->mostraFuncionario(2, QStringLiteral("JOSÉ ROBERTO DA SILVA"));
    ASSERT_TRUE(posiciona("202611"));
    tela->BtNovClick();
    EXPECT_TRUE(visivel(tela->GBGuia));
    EXPECT_TRUE(visivel(tela->PnPagto));
    EXPECT_TRUE(visivel(tela->BTSal));
    EXPECT_FALSE(visivel(tela->BtNov));
    EXPECT_EQ(guia("DATA_REC").asDate(), QDate(2026, 12, 20));  // preset to the due date
    // both workers of the month: their INSS bases, 2800 + 1000 (the database keeps the employer's
    // base from the INSS base, whatever figure a row was written with)
    EXPECT_EQ(guia("BASE_INSSEMP").asCurrency(), R("3800"));
    EXPECT_EQ(guia("ALQ_EMPRESA").asCurrency(), R("21"));
    EXPECT_EQ(guia("INSS_EMPRESA").asCurrency(), R("798"));
    EXPECT_EQ(guia("TOTAL_GPS").asCurrency(), R("1065"));        // 327 + 798 - 60
    EXPECT_EQ(guia("FGTS_8").asCurrency(), R("304"));
    guardaTela("TFR_SalCont.png");

    tela->Guias_CDS->fieldByName(QStringLiteral("PROLABORE")).setAsCurrency(R("3500"));
    tela->BTSalClick();
    EXPECT_FALSE(visivel(tela->BTSal));
    EXPECT_FALSE(visivel(tela->GBGuia));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIASGPSFGTS")).toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT PROLABORE FROM GUIASGPSFGTS WHERE MESANO = '112026' "
                                                          "AND EMPRESA = 1"))),
              R("3500"));
    // The statement shows the payment date at once, on the same line.
    EXPECT_EQ(tela->Extrato_CDS->fieldByName(QStringLiteral("anomes")).asString(), QStringLiteral("202611"));
    EXPECT_EQ(tela->Extrato_CDS->fieldByName(QStringLiteral("dtpag")).asDate(), QDate(2026, 12, 20));

    // The stored guide: only the payment date, its totals kept although the payroll changed.
    folha(5, "112026", "9000", "900", "9000", "9000");
    tela->BtNovClick();
    EXPECT_FALSE(visivel(tela->GBGuia));
    EXPECT_TRUE(visivel(tela->PnPagto));
    EXPECT_EQ(guia("DATA_REC").asDate(), QDate(2026, 12, 20));
    EXPECT_EQ(guia("BASE_INSSEMP").asCurrency(), R("3800"));
    guia("DATA_REC").setAsDate(QDate(2026, 12, 18));
    tela->BTSalClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIASGPSFGTS")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA_REC FROM GUIASGPSFGTS")).toDate(), QDate(2026, 12, 18));
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT BASE_INSSEMP FROM GUIASGPSFGTS"))), R("3800"));
    EXPECT_EQ(tela->Extrato_CDS->fieldByName(QStringLiteral("dtpag")).asDate(), QDate(2026, 12, 18));
}

TEST_F(SalContScreen, CancelStoresNothingAndTheThirteenthSalaryIsDueOnDecemberTwentieth)
{
    tela->mostraFuncionario(2, QStringLiteral("JOSÉ ROBERTO DA SILVA"));
    ASSERT_TRUE(posiciona("202613"));
    tela->BtNovClick();
    EXPECT_EQ(guia("DATA_REC").asDate(), QDate(2026, 12, 20));
    tela->BTCanClick();
    EXPECT_FALSE(visivel(tela->BTSal));
    EXPECT_TRUE(visivel(tela->BtNov));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIASGPSFGTS")).toInt(), 0);

    ASSERT_TRUE(posiciona("202610"));
    tela->BtNovClick();
    EXPECT_EQ(guia("DATA_REC").asDate(), QDate(2026, 11, 20));
}

TEST_F(SalContScreen, StatementPrintsCompanyWorkerAndTheMonthsInTwoColumns)
{
    exec(QStringLiteral("INSERT INTO GUIASGPSFGTS (MESANO, EMPRESA, DATA_REC) VALUES ('102026', 1, '2026-11-19')"));
    tela->mostraFuncionario(2, QStringLiteral("JOSÉ ROBERTO DA SILVA"));
    ClientDataSet &empresa = *dados->CDS_Empresa;
    empresa.open();
    ClientDataSet &func = *dados->CDS_Funcionarios;
    func.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    func.open();
    ASSERT_TRUE(func.locate(QStringLiteral("CODIGO"), {2}));

    TFR_PrintSalCont form(tela->Extrato_CDS, &empresa, &func);
    form.RLReport1->setPrintMoment(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    const report::PreparedReport pronto = form.RLReport1->prepare();
    ASSERT_EQ(pronto.pageCount(), 1);
    const QStringList t = pronto.pageTexts(1);
    for (const char *c : {"RELAÇÃO DOS SALÁRIOS DE CONTRIBUIÇÃO", "Empresa", "MUNICIPIO DE VALE DO RIO CLARO",
                          "C N P J", "13927581000153", "Endereço", "PRACA DA MATRIZ", "Nome do Segurado",
                          "JOSÉ ROBERTO DA SILVA", "C P F", "CTPS Nr Série", "0234567 - 0023 - BA", "Admissão",
                          "Desligamento", "PIS / PASEP", "MÊS/ANO", "SAL. CONT.", "CONTRIBUIÇÃO", "DT. PAGTO",
                          "10/2026", "11/2026", "13/2026", "2.800,00", "252,00", "19/11/2026",
                          "VALE DO RIO CLARO , 13/12/2026", "Carimbo e Assinatura"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(c))) << c << "\n" << pronto.dump().toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("14/2026")));
    // Two lines side by side: October and November on one line, the 13th salary below.
    int y10 = -1, y11 = -2, y13 = -3;
    for (const report::TextEntry &e : pronto.textModel()) {
        if (e.text == QLatin1String("10/2026"))
            y10 = int(e.rect.top());
        if (e.text == QLatin1String("11/2026"))
            y11 = int(e.rect.top());
        if (e.text == QLatin1String("13/2026"))
            y13 = int(e.rect.top());
    }
    EXPECT_EQ(y10, y11);
    EXPECT_GT(y13, y10);
    if (const QString dir = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR"); !dir.isEmpty())
        form.RLReport1->saveToFile(QDir(dir).filePath(QStringLiteral("salarios_contribuicao.pdf")));
}

// "Imprimir" prints the worker shown, whatever the shared employees list holds by then.
TEST_F(SalContScreen, ImprimirPrintsTheWorkerShownEvenWhenTheSharedListMovedOn)
{
    int filtro = -1;
    respondePesquisa(2, &filtro);
    tela->BitBtn1Click();
    ASSERT_EQ(tela->funcionario(), 2);
    ASSERT_TRUE(dados->CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {7}));  // another look-up since

    QString paginas;
    prompter->answerModal([&](QObject *form) {
        if (auto *p = qobject_cast<report::ReportPreview *>(form))
            paginas = p->report().pageTexts(1).join(QLatin1Char('|'));
        return int(mrCancel);
    });
    tela->BitBtn2Click();
    EXPECT_TRUE(paginas.contains(QStringLiteral("JOSÉ ROBERTO DA SILVA"))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("0234567 - 0023 - BA"))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("MUNICIPIO DE VALE DO RIO CLARO")));
    EXPECT_FALSE(paginas.contains(QStringLiteral("ANA CLÁUDIA RIBEIRO")));
}

} // namespace
