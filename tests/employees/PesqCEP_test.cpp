// The postal-code look-up: where its database is found, the searches inside the
// employee's state, the three strings it hands back and the ways it ends cancelled.
#include "app/ShellFixture.h"
#include "app/Menu.h"
#include "employees/screens/PesqCEP.h"
#include "employees/PesqCEPRegras.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

void escreve(const QString &path, const QStringList &lines)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString &l : lines)
        f.write(l.toLatin1() + "\r\n");
}

// A "BCOCEP" line: host at column 25, password at 56, folder at 73.
QString linhaBcoCep(const QString &host, const QString &senha, const QString &pasta)
{
    return QStringLiteral("BCOCEP").leftJustified(24, QLatin1Char(' ')) + host.leftJustified(31, QLatin1Char(' '))
           + senha.leftJustified(17, QLatin1Char(' ')) + pasta;
}

TEST(PostalCodeList, TheBcoCepLineNamesTheDatabase)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("CONFVELMO.TXT"));
    EXPECT_FALSE(leBancoCep(arquivo).has_value());

    const struct {
        const char *name;
        QStringList linhas;
        const char *host, *senha, *pasta, *caminho;
    } cases[] = {
        {"no BCOCEP line", {QStringLiteral("TOLV0   QUALQUER"), QStringLiteral("FIM")}, "", "", "", ":\\CEP.FDB"},
        {"the last line is read too",
         {QStringLiteral("TOLV0"), linhaBcoCep(QStringLiteral("servidor"), QStringLiteral("chave"),
                                               QStringLiteral("D:\\DADOS\\CEP"))},
         "servidor", "chave      ", "D:\\DADOS\\CEP", "servidor:D:\\DADOS\\CEP\\CEP.FDB"},
        {"a later line replaces an earlier one",
         {linhaBcoCep(QStringLiteral("antigo"), QStringLiteral("x"), QStringLiteral("C:\\A")),
          linhaBcoCep(QStringLiteral("novo"), QStringLiteral("y"), QStringLiteral("C:\\B")), QStringLiteral("FIM")},
         "novo", "y          ", "C:\\B", "novo:C:\\B\\CEP.FDB"},
        {"password and folder are not trimmed, the host is",
         {linhaBcoCep(QStringLiteral("local"), QStringLiteral("masterkey"), QStringLiteral("C:\\Velmo\\CEP  "))},
         "local          ", "masterkey  ", "C:\\Velmo\\CEP  ", "local:C:\\Velmo\\CEP  \\CEP.FDB"},
        {"a password longer than eleven is cut",
         {linhaBcoCep(QStringLiteral("h"), QStringLiteral("123456789012345"), QStringLiteral("C:\\P"))},
         "h              ", "12345678901", "C:\\P", "h:C:\\P\\CEP.FDB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        escreve(arquivo, c.linhas);
        const auto banco = leBancoCep(arquivo);
        ASSERT_TRUE(banco.has_value());
        if (*c.host)
            EXPECT_EQ(banco->host.trimmed(), QString::fromLatin1(c.host).trimmed());
        else
            EXPECT_TRUE(banco->host.isEmpty());
        EXPECT_EQ(banco->senha, QString::fromLatin1(c.senha));
        EXPECT_EQ(banco->pasta, QString::fromLatin1(c.pasta));
        EXPECT_EQ(caminhoBancoCep(*banco), QString::fromLatin1(c.caminho));
    }
}

TEST(PostalCodeList, PostalCodesShowWithTheirMask)
{
    const struct {
        const char *cep, *shown;
    } cases[] = {
        {"40015970", "40015-970"}, {"40015970  ", "40015-970"}, {"4001597", "4001597"},
        {"40015-970", "40015-970"}, {"", ""}, {"4001A970", "4001A970"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cep);
        EXPECT_EQ(formataCep(QString::fromLatin1(c.cep)), QString::fromLatin1(c.shown));
    }
}

// A postal-code database under the install root, named by the working folder's list,
// and an employee of Bahia being edited.
class PostalCodeLookup : public test::ShellFixture {
protected:
    QTemporaryDir home;
    test::TestDatabase cep{QStringLiteral("cep")};
    std::unique_ptr<TFR_PesqCEP> tela;

    QString trabalho() const { return home.filePath(QStringLiteral("ZUZAZ")); }

    void SetUp() override
    {
        ShellFixture::SetUp();
        qputenv("VELMO_HOME", home.path().toLocal8Bit());
        QDir().mkpath(trabalho());
        QDir().mkpath(home.filePath(QStringLiteral("CEP")));
        rua(1, "BA", "SALVADOR", "BARRA", "AVENIDA OCEANICA", "40170010");
        rua(2, "BA", "SALVADOR", "BARRIS", "RUA GENERAL LABATUT", "40070100");
        rua(3, "BA", "SALVADOR", "PITUBA", "AVENIDA PAULO VI", "41810001");
        rua(4, "BA", "SALINAS DA MARGARIDA", "CENTRO", "RUA DO PORTO", "44450000");
        rua(5, "BA", "SALINAS DA MARGARIDA", "BARRA DO PARAGUACU", "RUA DA BARRA", "44450001");
        rua(6, "SE", "SALGADO", "BARRA", "RUA SERGIPANA", "49390000");
        rua(7, "BA", "ARRAIAL D'AJUDA", "CENTRO", "RUA DO MUCUGE", "45816000");
        cep.connection().close();
        ASSERT_TRUE(QFile::copy(cep.path(), home.filePath(QStringLiteral("CEP/CEP.FDB"))));
        lista({QStringLiteral("TOLV0"),
               linhaBcoCep(QStringLiteral("local"), QStringLiteral("masterkey"), QStringLiteral("C:\\Velmo\\CEP"))});
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, UF, NUMCEP, NOMCID) "
                            "VALUES (1, 1, 'ANA', 'BA', '40000000', 'CIDADE ANTIGA')"));
        ClientDataSet &func = *DMDados->CDS_Funcionarios;
        func.close();
        func.setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP = 1"));
        func.open();
        CidadeEscolhidaCep().clear();
    }
    void TearDown() override
    {
        tela.reset();
        CidadeEscolhidaCep().clear();
        qunsetenv("VELMO_HOME");
        ShellFixture::TearDown();
    }
    void rua(int id, const char *uf, const char *cidade, const char *bairro, const char *logradouro, const char *codigo)
    {
        cep.connection().execute(
            QStringLiteral("INSERT INTO CEP (ID_CEP, UFE_SG, LOC_NO, BAI_NO, LOG_NO, CEP) VALUES (?, ?, ?, ?, ?, ?)"),
            {id, QString::fromLatin1(uf), QString::fromLatin1(cidade), QString::fromLatin1(bairro),
             QString::fromLatin1(logradouro), QString::fromLatin1(codigo)});
    }
    void lista(const QStringList &linhas) { escreve(trabalho() + QStringLiteral("/CONFVELMO.TXT"), linhas); }
    void abre()
    {
        tela = std::make_unique<TFR_PesqCEP>();
        tela->setPastaTrabalho(trabalho());
        tela->FormShow();
    }
    // The postal codes listed, in order.
    QStringList ceps()
    {
        QStringList r;
        ClientDataSet &cds = *tela->TabCEP_CDS;
        if (!cds.active())
            return r;
        for (cds.first(); !cds.eof(); cds.next())
            r << cds.fieldByName(QStringLiteral("CEP")).asString();
        cds.first();
        return r;
    }
    void digita(QLineEdit *edit, const QString &texto)
    {
        edit->setText(texto);
        Q_EMIT edit->textEdited(texto);
    }
};

TEST_F(PostalCodeLookup, TheMenuRegistryOpensTheDialog)
{
    registraTelasShell();
    auto screen = createScreen(QStringLiteral("TFR_PesqCEP"));
    auto *dialogo = qobject_cast<TFR_PesqCEP *>(screen.get());
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("TOLV - Pesquisa CEP"));
}

TEST_F(PostalCodeLookup, ACitySearchStaysInTheEmployeesStateAndTheDistrictInsideTheFirstCity)
{
    abre();
    ASSERT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tela->BCO_CEP.connected());
    EXPECT_EQ(tela->EdEstado->text(), QStringLiteral("BA"));

    digita(tela->EdCidade, QStringLiteral("sal"));
    EXPECT_EQ(tela->EdCidade->text(), QStringLiteral("SAL"));  // typed in upper case
    // Bahia only (not Sergipe's SALGADO), by postal code.
    EXPECT_EQ(ceps(), (QStringList{QStringLiteral("40070100"), QStringLiteral("40170010"), QStringLiteral("41810001"),
                                   QStringLiteral("44450000"), QStringLiteral("44450001")}));
    EXPECT_EQ(CidadeEscolhidaCep(), QStringLiteral("SALVADOR"));
    EXPECT_EQ(tela->DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("40070-100"));

    // "BARRA" inside SALVADOR: not SALINAS' "BARRA DO PARAGUACU" nor Sergipe's BARRA.
    digita(tela->EdBairro, QStringLiteral("BARR"));
    EXPECT_EQ(ceps(), (QStringList{QStringLiteral("40070100"), QStringLiteral("40170010")}));
    EXPECT_EQ(tela->Panel1->text(), QStringLiteral("RUA GENERAL LABATUT"));
    digita(tela->EdBairro, QStringLiteral("BARRA"));
    EXPECT_EQ(ceps(), QStringList{QStringLiteral("40170010")});
    EXPECT_EQ(tela->Panel1->text(), QStringLiteral("AVENIDA OCEANICA"));

    tela->BTSel->click();
    EXPECT_EQ(tela->result(), int(mrOk));
    EXPECT_EQ(tela->CepEscolhido, QStringLiteral("40170010"));
    EXPECT_EQ(tela->CidadeEscolhida, QStringLiteral("SALVADOR"));
    EXPECT_EQ(tela->UFEscolhida, QStringLiteral("BA"));
}

TEST_F(PostalCodeLookup, TheChosenCityOutlivesTheDialogUntilTheNextCitySearch)
{
    abre();
    digita(tela->EdBairro, QStringLiteral("CENTRO"));  // no city searched yet in the run
    EXPECT_TRUE(ceps().isEmpty());
    EXPECT_EQ(tela->Panel1->text(), QString());

    digita(tela->EdCidade, QStringLiteral("SALI"));
    EXPECT_EQ(CidadeEscolhidaCep(), QStringLiteral("SALINAS DA MARGARIDA"));
    tela->BTFec->click();
    EXPECT_EQ(tela->result(), int(mrCancel));

    abre();  // the next use of the dialog searches districts inside the same city
    digita(tela->EdBairro, QStringLiteral("CEN"));
    EXPECT_EQ(ceps(), QStringList{QStringLiteral("44450000")});
    digita(tela->EdCidade, QStringLiteral("XYZ"));
    EXPECT_TRUE(ceps().isEmpty());
    EXPECT_EQ(CidadeEscolhidaCep(), QString());
}

TEST_F(PostalCodeLookup, AnApostropheIsSearchedAsText)
{
    abre();
    digita(tela->EdCidade, QStringLiteral("ARRAIAL D'A"));
    EXPECT_EQ(ceps(), QStringList{QStringLiteral("45816000")});
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    digita(tela->EdCidade, QStringLiteral("X' OR '1'='1"));
    EXPECT_TRUE(ceps().isEmpty());
}

TEST_F(PostalCodeLookup, NothingListedOrFecharHandsNothingBack)
{
    abre();
    tela->BTSel->click();  // no search yet: stays open
    EXPECT_EQ(tela->result(), 0);
    digita(tela->EdCidade, QStringLiteral("NENHUMA"));
    tela->BTSel->click();
    EXPECT_EQ(tela->result(), 0);
    EXPECT_TRUE(tela->CepEscolhido.isEmpty());

    digita(tela->EdCidade, QStringLiteral("SALV"));
    tela->reject();  // the window's close box
    EXPECT_EQ(tela->result(), int(mrCancel));
    EXPECT_TRUE(tela->CepEscolhido.isEmpty());
    EXPECT_TRUE(tela->CidadeEscolhida.isEmpty());
    EXPECT_TRUE(tela->UFEscolhida.isEmpty());
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(PostalCodeLookup, AListWithoutAUsableLineClosesCancelled)
{
    const struct {
        const char *name;
        QStringList linhas;
    } cases[] = {
        {"no BCOCEP line", {QStringLiteral("TOLV0"), QStringLiteral("FIM")}},
        {"a folder without the database",
         {linhaBcoCep(QStringLiteral("local"), QStringLiteral("masterkey"), QStringLiteral("C:\\Velmo\\NADA"))}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompter->clear();
        lista(c.linhas);
        abre();
        EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Não foi possivel conectar o banco  de dados de CEP")});
        EXPECT_EQ(tela->result(), int(mrCancel));
        EXPECT_FALSE(tela->BCO_CEP.connected());
    }
}

TEST_F(PostalCodeLookup, ShownModallyAFailedConnectionEndsTheModalLoop)
{
    lista({QStringLiteral("TOLV0"), QStringLiteral("FIM")});
    tela = std::make_unique<TFR_PesqCEP>();
    tela->setPastaTrabalho(trabalho());
    EXPECT_EQ(tela->exec(), int(mrCancel));
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(prompter->messages(), QStringList{TextoSemBancoCep});
}

// The list missing closes the look-up alone, cancelled: the program goes on and the
// employee record it was opened from stays in edit with what was typed.
TEST_F(PostalCodeLookup, AMissingListClosesOnlyTheLookUp)
{
    QFile::remove(trabalho() + QStringLiteral("/CONFVELMO.TXT"));
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    func.close();
    func.setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP = 1"));
    func.open();
    func.edit();
    func.fieldByName(QStringLiteral("ENDERECO")).setAsString(QStringLiteral("RUA DIGITADA"));
    bool saiu = false;
    QObject guarda;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &guarda, [&] { saiu = true; });
    tela = std::make_unique<TFR_PesqCEP>();
    tela->setPastaTrabalho(trabalho());
    EXPECT_EQ(tela->exec(), int(mrCancel));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo ConfVelmo.txt não Localizado")});
    EXPECT_FALSE(saiu);
    EXPECT_EQ(func.state(), DataSetState::Edit);
    EXPECT_EQ(func.fieldByName(QStringLiteral("ENDERECO")).asString(), QStringLiteral("RUA DIGITADA"));
    func.cancel();
}

} // namespace
