#include "app/ShellFixture.h"
#include "data/screens/Empresa.h"
#include "data/EmpresaRegras.h"
#include "app/ImageWin.h"
#include "app/Menu.h"
#include "data/screens/NatJuridica.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/system/Cofre.h"

#include <QTemporaryDir>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// --- rules -------------------------------------------------------------------------------

TEST(EmpresaRegras, TelephoneNeedsMoreThanSevenCharacters)
{
    const struct {
        const char *nome;
        const char *fone;
        bool valido;
    } casos[] = {
        {"empty", "", false},
        {"seven characters", "3333100", false},
        {"eight characters", "33331000", true},
        {"blanks around do not count", "  3333100  ", false},
        {"with area code", "(75)3333-1000", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FoneEmpresaValido(QString::fromUtf8(c.fone)), c.valido) << c.nome;
}

TEST(EmpresaRegras, ThirteenthSalaryShareWarnsOnlyAboveNinety)
{
    EXPECT_FALSE(PercentualDecimoExcede(Currency::fromInt(50)));
    EXPECT_FALSE(PercentualDecimoExcede(Currency::fromInt(90)));
    EXPECT_TRUE(PercentualDecimoExcede(*Currency::parse(QStringLiteral("90.0001"))));
    EXPECT_TRUE(PercentualDecimoExcede(Currency::fromInt(100)));
}

TEST(EmpresaRegras, RegistrationNumberIsCheckedByItsKind)
{
    const struct {
        const char *nome;
        QVariant tipo;
        const char *numero;
        QString erro;
    } casos[] = {
        {"valid CNPJ", 1, "13927581000153", {}},
        {"CNPJ with a wrong digit", 1, "13927581000154", TextoCNPJInvalido},
        {"CNPJ too short", 1, "1392758100015", TextoCNPJInvalido},
        {"valid CPF", 2, "52998224725", {}},
        {"CPF with a wrong digit", 2, "52998224726", TextoCPFInvalido},
        {"a CNPJ under the CPF kind", 2, "13927581000153", TextoCPFInvalido},
        {"CAEPF is not checked", 3, "123", {}},
        {"no kind is not checked", QVariant(), "123", {}},
        {"an empty number passes", 1, "", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(InscricaoEmpresaInvalida(c.tipo, QString::fromUtf8(c.numero)), c.erro) << c.nome;
    EXPECT_EQ(CPFInvalido(QStringLiteral("52998224725")), QString());
    EXPECT_EQ(CPFInvalido(QStringLiteral("52998224700")), TextoCPFInvalido);
}

TEST(EmpresaRegras, SessionTablesFollowOnlyTheSessionsCompany)
{
    Sessao s;
    s.CodEmpresa = 1;
    s.NumTabSalarios = 1;
    s.NumTabParametros = 1;
    EXPECT_FALSE(TabelasDaEmpresaNaSessao(s, 2, 7, 8));
    EXPECT_EQ(s.NumTabSalarios, 1);
    EXPECT_EQ(s.NumTabParametros, 1);
    EXPECT_TRUE(TabelasDaEmpresaNaSessao(s, 1, 3, 4));
    EXPECT_EQ(s.NumTabSalarios, 3);
    EXPECT_EQ(s.NumTabParametros, 4);
}

// --- the screen ------------------------------------------------------------------------------

class Empresa : public test::ShellFixture {
protected:
    std::unique_ptr<TFR_Empresa> tela;

    void SetUp() override
    {
        ShellFixture::SetUp();
        demo();
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.NumTabSalarios = 1;
        s.NumTabParametros = 1;
        tela = std::make_unique<TFR_Empresa>();
        tela->FormShow();
        tela->FormActivate();
    }
    void TearDown() override
    {
        tela.reset();
        ShellFixture::TearDown();
    }

    ClientDataSet &empresas() { return *DMDados->CDS_Empresa; }
    Field &campo(const char *nome) { return empresas().fieldByName(QString::fromLatin1(nome)); }
    QVariant noBanco(const char *coluna, int codigo = 1)
    {
        return scalar(QStringLiteral("SELECT %1 FROM EMPRESA WHERE CODIGO = ?").arg(QString::fromLatin1(coluna)),
                      {codigo});
    }
    void outraEmpresa()
    {
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, RSOCIAL, FONE, TABSALARIOS, TABPARAMETROS) "
                            "VALUES (5, 'FILIAL', 'FILIAL LTDA', '(75)3333-2000', 1, 1)"));
    }
};

TEST_F(Empresa, OpensOnTheSessionsCompanyOnTheFirstPage)
{
    outraEmpresa();
    sessao().CodEmpresa = 5;
    tela->PageControl1->setCurrentIndex(3);
    tela->FormActivate();
    EXPECT_EQ(campo("CODIGO").asInteger(), 5);
    EXPECT_EQ(tela->PageControl1->currentIndex(), 0);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Cadastro de Empresas"));
    EXPECT_TRUE(tela->BTNovo->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->BTSalvar->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->BTLogo->isVisibleTo(tela.get()));
}

TEST_F(Empresa, ShortTelephoneStopsTheSaveAndNothingIsWritten)
{
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("FONE").setAsString(QStringLiteral("3333100"));
    campo("NOME").setAsString(QStringLiteral("OUTRO NOME"));
    EXPECT_FALSE(tela->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList{TextoFoneEmpresa});
    EXPECT_EQ(empresas().state(), DataSetState::Edit);
    EXPECT_EQ(noBanco("NOME").toString(), QStringLiteral("PREFEITURA DE VALE DO RIO CLARO"));
    EXPECT_TRUE(tela->BTSalvar->isVisibleTo(tela.get()));
}

TEST_F(Empresa, SaveWritesTheRowAndTheSessionTakesItsTables)
{
    exec(QStringLiteral("INSERT INTO TABCARGOS (TABELA, EMPRESA, ATIVA, DATAINI, DATAFIM) "
                        "VALUES (2, 1, 0, '2027-01-01', '2027-12-31')"));
    tela->FormShow();
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("NOME").setAsString(QStringLiteral("PREFEITURA D'ÁGUA"));
    campo("TABSALARIOS").setAsInteger(2);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(empresas().state(), DataSetState::Browse);
    EXPECT_EQ(noBanco("NOME").toString(), QStringLiteral("PREFEITURA D'ÁGUA"));
    EXPECT_EQ(noBanco("TABSALARIOS").toInt(), 2);
    EXPECT_EQ(sessao().NumTabSalarios, 2);
    EXPECT_EQ(sessao().NumTabParametros, 1);
    EXPECT_EQ(sessao().CodEmpresa, 1);
    EXPECT_EQ(tela->LBValidadeSalarios->text(), QStringLiteral("Validade: 01/01/2027 a 31/12/2027"));
}

// The e-mail password reaches the database sealed with the installation's key: a plain one
// stored before is still read and is sealed at the next save; saving again changes nothing.
TEST_F(Empresa, TheMailPasswordIsStoredSealed)
{
    QTemporaryDir instalacao;
    qputenv("VELMO_HOME", instalacao.path().toUtf8());
    exec(QStringLiteral("UPDATE EMPRESA SET SMTPSENHA = 'antiga' WHERE CODIGO = 1"));
    empresas().refresh();
    tela->FormShow();
    EXPECT_EQ(cofre::abre(noBanco("SMTPSENHA").toString()), QStringLiteral("antiga"));
    // Saved with another field changed: the old plain password is sealed.
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("SMTP").setAsString(QStringLiteral("smtp.prefeitura.gov.br"));
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Salvar));
    QString gravada = noBanco("SMTPSENHA").toString();
    EXPECT_TRUE(cofre::selado(gravada)) << gravada.toStdString();
    EXPECT_EQ(cofre::abre(gravada), QStringLiteral("antiga"));
    // A typed password, long as the old column allowed.
    const QString nova = QStringLiteral("Nov@ senha çã ").repeated(4) + QStringLiteral("fim");
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("SMTPSENHA").setAsString(nova);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Salvar));
    gravada = noBanco("SMTPSENHA").toString();
    EXPECT_FALSE(gravada.contains(QStringLiteral("senha")));
    EXPECT_EQ(cofre::abre(gravada), nova);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("NOME").setAsString(QStringLiteral("PREFEITURA NOVA"));
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(noBanco("SMTPSENHA").toString(), gravada) << "a sealed password is not sealed again";
    // No key can be made: the save is refused, saying why, and nothing is written.
    qputenv("VELMO_HOME", "/proc/sem-chave");
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("SMTPSENHA").setAsString(QStringLiteral("outra"));
    EXPECT_FALSE(tela->cadastro().run(CadastroPadrao::Salvar));
    ASSERT_FALSE(prompter->messages().isEmpty());
    EXPECT_TRUE(prompter->messages().last().startsWith(QStringLiteral("A senha do e-mail não foi gravada: ")))
        << prompter->messages().last().toStdString();
    EXPECT_EQ(noBanco("SMTPSENHA").toString(), gravada);
    qunsetenv("VELMO_HOME");
}

// Another company's tables are not the session's: saving it leaves the session alone.
TEST_F(Empresa, SavingAnotherCompanyLeavesTheSessionsTables)
{
    outraEmpresa();
    tela->FormActivate();
    ASSERT_TRUE(empresas().findKey({5}));
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("TABSALARIOS").setAsInteger(9);
    campo("TABPARAMETROS").setAsInteger(9);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(noBanco("TABSALARIOS", 5).toInt(), 9);
    EXPECT_EQ(sessao().NumTabSalarios, 1);
    EXPECT_EQ(sessao().NumTabParametros, 1);
}

TEST_F(Empresa, NewCompanyTakesTheNextCode)
{
    outraEmpresa();
    tela->FormActivate();
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Novo));
    EXPECT_EQ(tela->PageControl1->currentIndex(), 0);
    campo("NOME").setAsString(QStringLiteral("NOVA"));
    campo("FONE").setAsString(QStringLiteral("(71)3000-0000"));
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(noBanco("NOME", 6).toString(), QStringLiteral("NOVA"));
    EXPECT_EQ(campo("CODIGO").asInteger(), 6);
    EXPECT_EQ(sessao().CodEmpresa, 1);
}

TEST_F(Empresa, LeavingTheCityCodeFillsStateCityAndPostalCode)
{
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    tela->LCCODIBGE->setKeyValue(QStringLiteral("2910800"));
    tela->DBCODIBGEExit();
    EXPECT_EQ(campo("CODIBGE").asString(), QStringLiteral("2910800"));
    EXPECT_EQ(campo("CIDADE").asString(), QStringLiteral("FEIRA DE SANTANA"));
    EXPECT_EQ(campo("UF").asString(), QStringLiteral("BA"));
    EXPECT_EQ(campo("NUMCEP").asString(), QStringLiteral("44000000"));

    campo("CODIBGE").setAsString(QStringLiteral("9999999"));  // not listed: nothing changes
    tela->DBCODIBGEExit();
    EXPECT_EQ(campo("CIDADE").asString(), QStringLiteral("FEIRA DE SANTANA"));
}

TEST_F(Empresa, ThirteenthSalaryShareAboveNinetyWarnsAndStays)
{
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    for (const auto &[texto, avisa] : {std::pair{"90", false}, std::pair{"90,5", true}}) {
        prompter->clear();
        tela->DBPERCEN_DEC->setText(QString::fromLatin1(texto));
        tela->DBPERCEN_DEC->dataLink().setModified();
        tela->DBPERCEN_DECExit();
        EXPECT_EQ(prompter->messages(), avisa ? QStringList{TextoPercentualDecimo} : QStringList()) << texto;
    }
    EXPECT_EQ(campo("PERCEN_DEC").asCurrency(), *Currency::parse(QStringLiteral("90.5")));
}

TEST_F(Empresa, InvalidCnpjOrCpfIsReportedOnLeaving)
{
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("TIPOINSC").setAsInteger(1);
    campo("CNPJ").setAsString(QStringLiteral("13927581000154"));
    tela->DBCNPJExit();
    campo("CNPJ").setAsString(QStringLiteral("13927581000153"));
    tela->DBCNPJExit();
    campo("CPFRES").setAsString(QStringLiteral("52831674020"));
    tela->DBCPFRESExit();
    campo("ES_CPF").setAsString(QStringLiteral("36190457800"));
    tela->DBES_CPFExit();
    EXPECT_EQ(prompter->messages(), (QStringList{TextoCNPJInvalido, TextoCPFInvalido}));
}

TEST_F(Empresa, CancelledLookupsLeaveTheRecordUnchanged)
{
    registraTelasShell();  // the picture chooser is the shell's
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    prompter->answerModal([](QObject *) { return int(mrCancel); });  // legal nature: "&Fechar"
    tela->BTNaturezaClick();
    prompter->answerModal([](QObject *form) {  // picture chooser: "&Fechar"
        static_cast<TImageForm *>(form)->BTFecClick();
        return int(mrCancel);
    });
    tela->BTLogoClick();
    tela->BTLocalizarClick();  // the CNAE look-up closed without a choice
    EXPECT_EQ(campo("NATUREZA").asString(), QStringLiteral("1244"));
    EXPECT_TRUE(campo("LOGO").isNull());
    EXPECT_EQ(campo("ATIVIDADE").asString(), QStringLiteral("8411600"));
    EXPECT_FALSE(empresas().modified());
}

TEST_F(Empresa, ClearsTheEmployersUnionAndTicksStoreTheirValues)
{
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("SIND_PATRONAL").setAsString(QStringLiteral("SINDICATO PATRONAL"));
    tela->BTLimparClick();
    EXPECT_TRUE(campo("SIND_PATRONAL").isNull());

    auto *orgao = tela->findChild<DBCheckBox *>(QStringLiteral("CKORGAO_PUB"));
    auto *jornada = tela->findChild<DBCheckBox *>(QStringLiteral("CKJOR_CCHEQUE"));
    ASSERT_TRUE(orgao && jornada);
    EXPECT_TRUE(orgao->isChecked());  // the demo company, a public body, stores 0
    orgao->click();
    jornada->click();
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(noBanco("ORGAO_PUB").toInt(), 1);
    EXPECT_EQ(noBanco("JOR_CCHEQUE").toString(), QStringLiteral("S"));
    EXPECT_TRUE(noBanco("SIND_PATRONAL").isNull());
}

TEST_F(Empresa, StampIsAddedAndTheDatabaseGivesItsCode)
{
    EXPECT_FALSE(tela->BTCarExclui->isHidden());
    EXPECT_TRUE(tela->BTCarLocalizar->isHidden());
    ASSERT_TRUE(tela->cadastroCarimbo().run(CadastroPadrao::Novo));
    EXPECT_FALSE(tela->BTCarLocalizar->isHidden());
    EXPECT_TRUE(tela->BTCarExclui->isHidden());
    ClientDataSet &carimbos = *DMDados->CDS_Carimbo;
    carimbos.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("MARIA DAS GRAÇAS SOUZA"));
    carimbos.fieldByName(QStringLiteral("CARGOS")).setAsString(QStringLiteral("SECRETÁRIA"));
    carimbos.fieldByName(QStringLiteral("COD_SEC")).setAsString(QStringLiteral("001"));
    ASSERT_TRUE(tela->cadastroCarimbo().run(CadastroPadrao::Salvar));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARIMBO WHERE CODIGO > 0 AND NOME = ?"),
                     {QStringLiteral("MARIA DAS GRAÇAS SOUZA")})
                  .toInt(),
              1);
    EXPECT_GT(carimbos.fieldByName(QStringLiteral("CODIGO")).asInteger(), 0);

    tela->BTCarExcluiClick();  // in browse it deletes nothing
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARIMBO")).toInt(), 1);
}

TEST_F(Empresa, ClosingWhileEditingDropsThePendingChange)
{
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("NOME").setAsString(QStringLiteral("NÃO GRAVAR"));
    tela->reject();
    EXPECT_EQ(empresas().state(), DataSetState::Browse);
    EXPECT_EQ(campo("NOME").asString(), QStringLiteral("PREFEITURA DE VALE DO RIO CLARO"));
}

TEST_F(Empresa, MenuEntryOpensTheScreen)
{
    registraTelasShell();
    EXPECT_TRUE(isScreenRegistered(QStringLiteral("TFR_Empresa")));
    auto screen = createScreen(QStringLiteral("TFR_Empresa"));
    EXPECT_NE(dynamic_cast<TFR_Empresa *>(screen.get()), nullptr);
}

// The legal natures live in the auxiliary database.
TEST_F(Empresa, LegalNatureChosenInTheLookupIsStored)
{
    test::TestDatabase out(QStringLiteral("out"));
    out.connection().execute(
        QStringLiteral("INSERT INTO TAB_NATUREZA (CODIGO, DESCRICAO, CODDIRF) VALUES ('1031', 'Órgão Público do "
                       "Poder Executivo Municipal', '2')"));
    out.connection().execute(QStringLiteral(
        "INSERT INTO TAB_NATUREZA (CODIGO, DESCRICAO, CODDIRF) VALUES ('2062', 'Sociedade Empresária Limitada', '0')"));
    dados->TOLV_OUT.setDatabase(out.path());
    dados->TOLV_OUT.connect();
    TDadosTerc terc(*dados);
    DadosTerc = &terc;
    tela = std::make_unique<TFR_Empresa>();
    tela->FormShow();
    tela->FormActivate();
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    prompter->answerModal([](QObject *form) {
        EXPECT_NE(dynamic_cast<TFR_NatJuridica *>(form), nullptr);
        DadosTerc->CDS_NatJuridica->locate(QStringLiteral("CODIGO"), {QStringLiteral("2062")});
        return int(mrOk);
    });
    tela->BTNaturezaClick();
    EXPECT_EQ(campo("NATUREZA").asString(), QStringLiteral("2062"));
    EXPECT_EQ(tela->LCNATUREZA->currentText(), QStringLiteral("Sociedade Empresária Limitada"));
    tela.reset();
    DadosTerc = nullptr;
}

} // namespace
