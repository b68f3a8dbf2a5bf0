#include "RegistroFixture.h"
#include "employees/RegrasFuncEsocial.h"
#include "employees/screens/FuncEsocial.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

namespace zuzaz::test {
namespace {

// The eSocial complement over a demo employee: what it saves reaches the columns and table
// the admission event and the INSS calculation read, and a save it refuses writes nothing.
class FuncEsocial : public RegistroFixture {
protected:
    void SetUp() override
    {
        RegistroFixture::SetUp();
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 15));
        carrega();
        ASSERT_TRUE(func().locate(QStringLiteral("CODIGO"), {1}));
        es = std::make_unique<TFR_FuncEsocial>();
        es->FormShow();
    }
    void TearDown() override
    {
        es.reset();
        RegistroFixture::TearDown();
    }
    ClientDataSet &vinc() { return *es->Vinc_CDS; }
    void poe(const char *campo, const QVariant &v) { vinc().fieldByName(QString::fromLatin1(campo)).setValue(v); }
    int vinculos() { return scalar(QStringLiteral("select count(*) from FUNCIONARIOS_VINC where MATFUN = 1")).toInt(); }
    void captura(QWidget *aba, const char *nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA");
        if (pasta.isEmpty())
            return;
        es->resize(1366, 768);
        es->show();
        es->PageControl1->setCurrentWidget(aba);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        es->grab().save(QDir(pasta).filePath(QString::fromLatin1(nome)));
    }
    std::unique_ptr<TFR_FuncEsocial> es;
};

TEST_F(FuncEsocial, OtherEmploymentLinkIsCheckedThenStoredAsDigits)
{
    es->NovVinClick();
    EXPECT_TRUE(es->SalVin->isVisibleTo(es.get()));
    poe("TIPOINSC", QStringLiteral("1"));
    poe("CNPJ", QStringLiteral("12345678000195"));
    poe("NOME", QStringLiteral("OUTRA EMPRESA"));
    poe("DATA_INI", QDate(2026, 1, 1));
    poe("DATA_FIM", QDate(2026, 12, 31));
    poe("ES1200_24", QStringLiteral("1500"));
    es->SalVinClick();
    EXPECT_EQ(prompter->messages(), QStringList{TextoVinculoSemValores});
    EXPECT_EQ(vinc().state(), DataSetState::Insert) << "the edit stays open";
    EXPECT_EQ(vinculos(), 0);

    poe("INSSDESC", QStringLiteral("120"));
    es->SalVinClick();
    ASSERT_EQ(vinculos(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select CNPJ from FUNCIONARIOS_VINC where MATFUN = 1")).toString(),
              QStringLiteral("12345678000195"));
    EXPECT_EQ(vinc().state(), DataSetState::Browse);
    captura(es->TabAmbiente, "esocial-vinculos.png");
}

TEST_F(FuncEsocial, AdmissionDataSavedOnlyWhenConsistent)
{
    es->BtAltClick();
    ASSERT_EQ(func().state(), DataSetState::Edit);
    EXPECT_TRUE(es->BTSal->isVisibleTo(es.get()));
    EXPECT_FALSE(es->BtAlt->isVisibleTo(es.get()));
    func().fieldByName(QStringLiteral("ES2200_160")).setAsString(QStringLiteral("2"));
    func().fieldByName(QStringLiteral("ES2200_142")).setAsString(QStringLiteral("99"));
    es->BTSalClick();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(func().state(), DataSetState::Edit) << "refused: still in edit";
    EXPECT_TRUE(scalar(QStringLiteral("select ES2200_160 from FUNCIONARIOS where CODIGO = 1 and EMP = 1")).isNull()
                || scalar(QStringLiteral("select ES2200_160 from FUNCIONARIOS where CODIGO = 1 and EMP = 1"))
                           .toString()
                           .trimmed()
                       != QStringLiteral("2"));

    func().fieldByName(QStringLiteral("ES2200_161")).setAsDate(QDate(2027, 6, 30));
    es->BTSalClick();
    EXPECT_EQ(func().state(), DataSetState::Browse);
    const auto r = exec(QStringLiteral("select ES2200_160, ES2200_161, ES2200_142 from FUNCIONARIOS where CODIGO = 1 and EMP = 1"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(r.rows[0][1].toDate(), QDate(2027, 6, 30));
    EXPECT_EQ(r.rows[0][2].toString().trimmed(), QStringLiteral("99"));
    captura(es->TabTrabalhador, "esocial-trabalhador.png");
    captura(es->TabInformacoes, "esocial-informacoes.png");
}

} // namespace
} // namespace zuzaz::test
