// The scanned payroll sheets: a new sheet from a chosen file, its month (13 included),
// the company scope, the employee lines of the current sheet, the viewer and deletion.
#include "tools/DocumentosFolha.h"
#include "tools/screens/GED.h"
#include "tools/screens/TelasTools.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

TEST(DocumentosFolha, MonthOfASheet)
{
    EXPECT_EQ(MesAnoDocumento(1, 2024), S("012024"));
    EXPECT_EQ(MesAnoDocumento(13, 2024), S("132024"));
    EXPECT_EQ(RecusaMesAnoDocumento(13, 2024), QString());
    EXPECT_EQ(RecusaMesAnoDocumento(0, 2024), S("Informe o mês da folha (01 a 13)."));
    EXPECT_EQ(RecusaMesAnoDocumento(14, 2024), S("Informe o mês da folha (01 a 13)."));
    EXPECT_EQ(RecusaMesAnoDocumento(1, 24), S("Informe o ano da folha com quatro dígitos."));
}

class GEDTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior = sessao();
        sessao().CodEmpresa = 1;
        sessao().MesAno = S("112024");
        escolhaAnterior = TFR_GED::escolheArquivo;
        unregisterAction(S("TFR_VerPDF"));
        registerAction(S("TFR_VerPDF"), [this](QWidget *, const QVariantMap &args) -> QVariant {
            abertos << args.value(S("documento")).toString();
            return true;
        });
        QFile f(pasta.filePath(S("folha.pdf")));
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4\n");
    }
    void TearDown() override
    {
        unregisterAction(S("TFR_VerPDF"));
        TFR_GED::escolheArquivo = escolhaAnterior;
        sessao() = anterior;
    }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return db.connection().execute(sql, params);
    }
    int documento(int empresa, const QString &mesano, const QString &arquivo)
    {
        return exec(S("INSERT INTO ZUZAZ_DOC (EMPRESA, MESANO, PASTA) VALUES (?, ?, ?) RETURNING CODIGO"),
                    {empresa, mesano, arquivo})
            .rows[0][0]
            .toInt();
    }

    Sessao anterior;
    QTemporaryDir pasta;
    test::TestDatabase db;
    test::ScopedPrompter prompts;
    QStringList abertos;
    std::function<QString(QWidget *)> escolhaAnterior;
};

TEST_F(GEDTest, NewSheetTakesTheChosenFileAndIsSavedWithMonth13AndTheYear)
{
    TFR_GED tela(&db.connection());
    tela.FormShow();
    const QString arquivo = pasta.filePath(S("folha.pdf"));
    TFR_GED::escolheArquivo = [&](QWidget *) { return arquivo; };
    tela.NovDocClick();
    EXPECT_FALSE(tela.SalDoc->isHidden());
    EXPECT_FALSE(tela.CanDoc->isHidden());
    EXPECT_EQ(tela.CanDoc->text(), S("Canclar"));
    EXPECT_TRUE(tela.NovDoc->isHidden());
    EXPECT_TRUE(tela.PanelFunc->isHidden());
    EXPECT_EQ(tela.ComboMes->currentText(), S("11")) << "starts on the processing month";

    tela.ComboMes->setCurrentIndex(tela.ComboMes->findData(13));
    tela.SpinAno->setValue(2024);
    tela.SalDocClick();
    const auto r = exec(S("SELECT EMPRESA, MESANO, PASTA, DATA, HORA FROM ZUZAZ_DOC"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toString(), S("132024"));
    EXPECT_EQ(r.rows[0][2].toString(), arquivo);
    EXPECT_EQ(r.rows[0][3].toDate(), QDate::currentDate());
    EXPECT_FALSE(r.rows[0][4].isNull());
    EXPECT_TRUE(tela.SalDoc->isHidden());
    EXPECT_FALSE(tela.NovDoc->isHidden());
    EXPECT_GT(tela.ZuzazDOC_CDS->fieldByName(S("CODIGO")).asInteger(), 0) << "key set by the database";

    // No file chosen: nothing is appended.
    TFR_GED::escolheArquivo = [](QWidget *) { return QString(); };
    tela.NovDocClick();
    EXPECT_TRUE(tela.SalDoc->isHidden());
    EXPECT_EQ(tela.ZuzazDOC_CDS->recordCount(), 1);
}

// With no sheet yet, the month and year offered are the processing month's, not the
// clock's year nor January.
TEST_F(GEDTest, OpensOnTheProcessingMonthAndYear)
{
    for (const char *mesAno : {"122026", "012027"}) {
        SCOPED_TRACE(mesAno);
        sessao().MesAno = QString::fromLatin1(mesAno);
        TFR_GED tela(&db.connection());
        tela.FormShow();
        EXPECT_EQ(tela.ComboMes->currentText(), QString::fromLatin1(mesAno).left(2));
        EXPECT_EQ(tela.SpinAno->value(), QString::fromLatin1(mesAno).mid(2).toInt());
    }
}

TEST_F(GEDTest, ListsTheCompanysSheetsEachWithItsOwnEmployeeLines)
{
    const int a = documento(1, S("012024"), S("a.pdf"));
    const int b = documento(1, S("022024"), S("b.pdf"));
    documento(2, S("012024"), S("outra.pdf"));
    exec(S("INSERT INTO ZUZAZ_CAD (EMPRESA, MATFUN, NOME) VALUES (1, 7, 'MARIA DA EMPRESA')"));
    exec(S("INSERT INTO ZUZAZ_CAD (EMPRESA, MATFUN, NOME) VALUES (2, 7, 'JOSE DA OUTRA')"));
    exec(S("INSERT INTO ZUZAZ_PAG (MATFUN, MESANO, ID_DOC, BRUTO) VALUES (7, '012024', ?, 1500.25)"), {a});
    exec(S("INSERT INTO ZUZAZ_PAG (MATFUN, MESANO, ID_DOC, BRUTO) VALUES (8, '022024', ?, 900)"), {b});
    exec(S("INSERT INTO ZUZAZ_PAG (MATFUN, MESANO, ID_DOC, BRUTO) VALUES (9, '022024', ?, 800)"), {b});

    TFR_GED tela(&db.connection());
    tela.FormShow();
    ClientDataSet &docs = *tela.ZuzazDOC_CDS;
    ClientDataSet &pag = *tela.ZuzazPAG_CDS;
    ASSERT_EQ(docs.recordCount(), 2) << "only the session company's sheets";
    docs.first();
    ASSERT_EQ(pag.recordCount(), 1);
    EXPECT_EQ(pag.fieldByName(S("NOME")).asString(), S("MARIA DA EMPRESA"));
    EXPECT_EQ(pag.fieldByName(S("BRUTO")).asCurrency().toPlainText(), S("1500.25"));
    EXPECT_EQ(tela.ComboMes->currentText(), S("01"));
    docs.next();
    EXPECT_EQ(pag.recordCount(), 2);
    EXPECT_EQ(tela.ComboMes->currentText(), S("02"));
    EXPECT_EQ(tela.SpinAno->value(), 2024);
}

TEST_F(GEDTest, ViewerOpensTheSheetsFileAndAMissingFileIsSaid)
{
    documento(1, S("012024"), pasta.filePath(S("folha.pdf")));
    documento(1, S("022024"), pasta.filePath(S("sumiu.pdf")));
    TFR_GED tela(&db.connection());
    tela.FormShow();
    tela.ZuzazDOC_CDS->first();
    tela.VerDocClick();
    EXPECT_EQ(abertos, QStringList{pasta.filePath(S("folha.pdf"))});
    tela.ZuzazDOC_CDS->next();
    tela.VerDocClick();
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(prompts->messages(),
              QStringList{S("Arquivo da folha digitalizada não encontrado:\n") + pasta.filePath(S("sumiu.pdf"))});
}

TEST_F(GEDTest, DeletingASheetAsksFirstAndTakesItsLinesWithIt)
{
    const int a = documento(1, S("012024"), S("a.pdf"));
    exec(S("INSERT INTO ZUZAZ_PAG (MATFUN, MESANO, ID_DOC) VALUES (7, '012024', ?)"), {a});
    TFR_GED tela(&db.connection());
    tela.FormShow();
    prompts->answerConfirm(false);
    tela.ExcDocClick();
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM ZUZAZ_DOC")).rows[0][0].toInt(), 1);
    prompts->answerConfirm(true);
    tela.ExcDocClick();
    EXPECT_EQ(prompts->questions(), QStringList(2, S("Excluir Este Registro ?")));
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM ZUZAZ_DOC")).rows[0][0].toInt(), 0);
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM ZUZAZ_PAG")).rows[0][0].toInt(), 0);
}

TEST_F(GEDTest, RegisteredScreensOpenByName)
{
    registraTelasTools();
    for (const QString &nome : {S("TFR_MalaDireta"), S("TFR_CompSetor"), S("TFR_GED")})
        EXPECT_TRUE(isScreenRegistered(nome)) << nome.toStdString();
}

} // namespace
