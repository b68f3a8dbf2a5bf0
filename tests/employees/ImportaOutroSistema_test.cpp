// The import of employees from another payroll system: the readers of its values, the row
// refused naming its line and column, the employee created whole with the site's fixed
// values, the CPF already registered, and the two screens that run it.
#include "RegistroFixture.h"
#include "employees/screens/TelasEmployees.h"
#include "employees/ImportaOutroSistema.h"
#include "employees/screens/ImpOutros.h"
#include "platform/db/FbConnection.h"
#include "platform/widgets/DBGrid.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuzaz::test {
namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

TEST(ImportaOutroSistemaLeitura, DatesNumbersMoneyAndDocumentsAreReadOrRefused)
{
    struct Data {
        QVariant valor;
        QDate esperada;  // invalid: no value
        bool ok;
    } datas[] = {
        {QDate(1980, 3, 15), QDate(1980, 3, 15), true},
        {QDateTime(QDate(2019, 2, 1), QTime(0, 0)), QDate(2019, 2, 1), true},
        {S("15/03/1980"), QDate(1980, 3, 15), true},
        {S("15.03.1980"), QDate(1980, 3, 15), true},
        {S("1980-03-15"), QDate(1980, 3, 15), true},
        {S("1980-03-15 00:00:00.000"), QDate(1980, 3, 15), true},
        {S("  "), QDate(), true},
        {QVariant(), QDate(), true},
        {S("31/02/2020"), QDate(), false},  // no such day
        {S("15-03-1980"), QDate(), false},
        {S("1980/03/15"), QDate(), false},
        {S("01/01/1850"), QDate(), false},  // before 1900
        {S("ontem"), QDate(), false},
    };
    for (const Data &d : datas) {
        bool ok = false;
        const auto lida = LeDataOutroSistema(d.valor, ok);
        EXPECT_EQ(ok, d.ok) << d.valor.toString().toStdString();
        EXPECT_EQ(lida.value_or(QDate()), d.esperada) << d.valor.toString().toStdString();
    }

    struct Inteiro {
        QVariant valor;
        std::optional<int> esperado;
        bool ok;
    } inteiros[] = {
        {2, 2, true}, {S("3"), 3, true}, {S(" 4 "), 4, true}, {S(""), std::nullopt, true},
        {QVariant(), std::nullopt, true}, {S("casado"), std::nullopt, false}, {2.5, std::nullopt, false},
        {-1, std::nullopt, false}, {S("1a"), std::nullopt, false},
    };
    for (const Inteiro &i : inteiros) {
        bool ok = false;
        EXPECT_EQ(LeInteiroOutroSistema(i.valor, ok), i.esperado) << i.valor.toString().toStdString();
        EXPECT_EQ(ok, i.ok) << i.valor.toString().toStdString();
    }

    struct Moeda {
        QVariant valor;
        const char *esperado;  // null: no value
        bool ok;
    } moedas[] = {
        {S("1.518,50"), "1518.50", true}, {S("1518,5"), "1518.50", true},   {S("1518.50"), "1518.50", true},
        {QVariant::fromValue(*Currency::parse(S("2500.1234"))), "2500.1234", true},
        {1518.5, "1518.50", true},        {3, "3", true},                   {S(""), nullptr, true},
        {S("-10,00"), nullptr, false},    {S("mil reais"), nullptr, false},
    };
    for (const Moeda &m : moedas) {
        bool ok = false;
        const auto lida = LeMoedaOutroSistema(m.valor, ok);
        EXPECT_EQ(ok, m.ok) << m.valor.toString().toStdString();
        if (m.esperado)
            EXPECT_EQ(lida, Currency::parse(QString::fromLatin1(m.esperado))) << m.valor.toString().toStdString();
        else
            EXPECT_FALSE(lida.has_value()) << m.valor.toString().toStdString();
    }

    struct Digitos {
        const char *valor, *esperado;
        bool ok;
    } documentos[] = {
        {"318.476.205-07", "31847620507", true},
        {"(75) 9912-0013", "7599120013", true},
        {"44.990/000", "44990000", true},
        {"", nullptr, true},
        {"12A45", nullptr, false},
    };
    for (const Digitos &d : documentos) {
        bool ok = false;
        const auto lido = LeDigitosOutroSistema(S(d.valor), ok);
        EXPECT_EQ(ok, d.ok) << d.valor;
        EXPECT_EQ(lido, d.esperado ? std::optional<QString>(S(d.esperado)) : std::nullopt) << d.valor;
    }
}

// A row of the other system as its table holds it.
QVariantMap linhaBoa()
{
    return {{S("ID_FUNCIONARIO"), 17},
            {S("FU_NOME"), S("CÍCERO D'ÁVILA")},
            {S("FU_DTADMISSAO"), S("02/01/2019")},
            {S("FU_DTNASCIMENTO"), S("1980-03-15")},
            {S("FU_CPF"), S("111.444.777-35")},
            {S("FU_PIS"), S("120.73456.18-0")},
            {S("FU_CEP"), S("44990-000")},
            {S("FU_TEL1"), S("(75) 3340-0017")},
            {S("FU_ESTADO_CIVIL"), S("2")},
            {S("FU_COR"), 3},
            {S("FU_SALARIO"), S("1.518,00")},
            {S("FU_ENDERECO"), S("RUA DA PAZ")},
            {S("FU_TITULOELEITORAL_ZONA"), S("045")}};
}

LeituraOutroSistema le(const QVariantMap &linha, int numero = 4)
{
    return LeFuncionarioOutroSistema([&](const QString &c) { return linha.value(c); }, numero);
}

TEST(ImportaOutroSistemaLeitura, AGoodRowIsReadWhole)
{
    const LeituraOutroSistema l = le(linhaBoa());
    ASSERT_TRUE(l.ok()) << l.erro.toStdString();
    const FuncionarioOutroSistema &f = l.funcionario;
    EXPECT_EQ(f.id, S("17"));
    EXPECT_EQ(f.nome, S("CÍCERO D'ÁVILA"));
    EXPECT_EQ(f.admissao, QDate(2019, 1, 2));
    EXPECT_EQ(f.nascimento, QDate(1980, 3, 15));
    EXPECT_EQ(f.cpf, S("11144477735"));
    EXPECT_EQ(f.pis, S("12073456180"));
    EXPECT_EQ(f.cep, S("44990000"));
    EXPECT_EQ(f.fone, S("7533400017"));
    EXPECT_EQ(f.estadoCivil, 2);
    EXPECT_EQ(f.raca, 3);
    EXPECT_EQ(f.salario, *Currency::parse(S("1518")));
    EXPECT_EQ(f.zona, S("045"));
    EXPECT_TRUE(f.celular.isEmpty());
}

TEST(ImportaOutroSistemaLeitura, ABadRowIsRefusedNamingItsLineAndColumn)
{
    struct Caso {
        const char *coluna;
        QVariant valor;
        const char *diz;  // what the refusal says of the value
    } casos[] = {
        {"FU_NOME", S(""), "vazio"},
        {"FU_NOME", S("JOSÉ DE ALENCAR CASTELO BRANCO FILHO E NETO DE PEDRO"), "mais que os 50"},
        {"FU_CPF", S("111.444.777-36"), "\"111.444.777-36\""},  // wrong check digits
        {"FU_CPF", S("1114447773"), "\"1114447773\""},          // ten digits
        {"FU_CPF", QVariant(), "vazio"},
        {"FU_DTADMISSAO", S(""), "vazia"},
        {"FU_DTADMISSAO", S("30/02/2019"), "\"30/02/2019\""},
        {"FU_DTNASCIMENTO", S("15/13/1980"), "\"15/13/1980\""},
        {"FU_ESTADO_CIVIL", S("CASADO"), "\"CASADO\""},
        {"FU_COR", S("PARDA"), "\"PARDA\""},
        {"FU_SALARIO", S("-1.518,00"), "\"-1.518,00\""},
        {"FU_CEP", S("44990-0001"), "mais que os 8"},
        {"FU_PIS", S("120.7345A.18-0"), "\"120.7345A.18-0\""},
        {"FU_CARTEIRA_TRAB_SERIE", S("001234"), "mais que os 5"},
        // the characters a clerk cannot type either
        {"FU_NOME", S("JOSÉ\nDA SILVA"), "(quebra de linha, na posição 5): \"JOSÉ DA SILVA\""},
        {"FU_NOME", S("JOSÉ\tDA SILVA"), "(TAB, na posição 5)"},
        {"FU_ENDERECO", S("RUA A | 10"), "(\"|\", na posição 7)"},
        {"FU_MAE", S("MARIA\r\nDAS DORES"), "(quebra de linha, na posição 6)"},
        {"FU_NOME", S("ŁUKASZ NOWAK"), "fora do alfabeto do cadastro"},
    };
    for (const Caso &c : casos) {
        QVariantMap linha = linhaBoa();
        linha[QString::fromLatin1(c.coluna)] = c.valor;
        const LeituraOutroSistema l = le(linha, 4);
        ASSERT_FALSE(l.ok()) << c.coluna;
        EXPECT_TRUE(l.erro.startsWith(S("Linha 4 do outro sistema (código 17"))) << l.erro.toStdString();
        EXPECT_TRUE(l.erro.contains(QStringLiteral("(") + QString::fromLatin1(c.coluna) + QStringLiteral(")")))
            << l.erro.toStdString();
        EXPECT_TRUE(l.erro.contains(S(c.diz))) << l.erro.toStdString();
        EXPECT_TRUE(l.erro.endsWith(S("Nenhum dado deste funcionário foi importado."))) << l.erro.toStdString();
    }
}

TEST(ImportaOutroSistemaLeitura, TheSwitchFileHoldsTheDatabaseAndTheCity)
{
    const ConfiguracaoImportacao c = LeConfiguracaoImportacao({S("  servidor:/dados/OUTRO.FDB "), S(" SANTA RITA ")});
    EXPECT_EQ(c.banco, S("servidor:/dados/OUTRO.FDB"));
    EXPECT_EQ(c.cidade, S("SANTA RITA"));
    const ConfiguracaoImportacao vazio = LeConfiguracaoImportacao({});
    EXPECT_TRUE(vazio.banco.isEmpty());
    EXPECT_TRUE(vazio.cidade.isEmpty());
    EXPECT_TRUE(LeArquivoImportacao(S("/nao/existe/IMPORTA.TXT")).banco.isEmpty());
    // A city the register cannot hold is refused, not cut.
    EXPECT_TRUE(RecusaCidadeImportacao(S("SANTA RITA")).isEmpty());
    EXPECT_TRUE(RecusaCidadeImportacao(QString(40, u'A')).isEmpty());
    EXPECT_TRUE(RecusaCidadeImportacao(QString(3000, u'A')).startsWith(S("A cidade da importação tem 3000 caracteres")));
    EXPECT_TRUE(RecusaCidadeImportacao(S("SANTA\x1bRITA")).contains(S("código 27")));
}

// The demo client and another system's database with its employee table.
class ImportaOutroSistema : public RegistroFixture {
protected:
    TestDatabase outro{QStringLiteral("out")};
    QTemporaryDir pasta;
    QString arquivoImporta;

    void SetUp() override
    {
        RegistroFixture::SetUp();
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 15));
        registraTelasEmployees();
        db::Connection &o = outro.connection();
        o.execute(S("CREATE TABLE funcionario_dados (ID_FUNCIONARIO INTEGER NOT NULL PRIMARY KEY, FU_NOME VARCHAR(80), "
                    "FU_SALARIO NUMERIC(15,2), FU_DTNASCIMENTO VARCHAR(20), FU_DTADMISSAO TIMESTAMP, FU_BAIRRO VARCHAR(40), "
                    "FU_CELULAR VARCHAR(20), FU_CPF VARCHAR(20), FU_CARTEIRA_TRAB VARCHAR(11), "
                    "FU_CARTEIRA_TRAB_SERIE VARCHAR(5), FU_ENDERECO VARCHAR(60), FU_ESTADO_CIVIL VARCHAR(5), "
                    "FU_TEL1 VARCHAR(20), FU_GRAU_INSTRUCAO VARCHAR(2), FU_MAE VARCHAR(60), FU_PAI VARCHAR(60), "
                    "FU_CEP VARCHAR(10), FU_PIS VARCHAR(20), FU_COR SMALLINT, FU_RG VARCHAR(15), "
                    "FU_TITULOELEITORAL VARCHAR(13), FU_TITULOELEITORAL_SECAO VARCHAR(4), "
                    "FU_TITULOELEITORAL_ZONA VARCHAR(4))"));
        // Two good rows, one with a date that is not a date, one already registered here (Maria).
        outroFuncionario(10, "CÍCERO D'ÁVILA", "111.444.777-35", "15/03/1980", "2250.75");
        outroFuncionario(11, "BEATRIZ NUNES", "529.982.247-25", "1990-07-01", "1518.00");
        outroFuncionario(12, "DANIEL DATA RUIM", "987.654.321-00", "31/04/1985", "1518.00");
        outroFuncionario(13, "MARIA DAS DORES OLIVEIRA", "318.476.205-07", "17/06/1984", "1593.90");
        arquivoImporta = pasta.filePath(S("IMPORTA.TXT"));
        escreveImporta({outro.path(), S("SANTA RITA")});
    }
    void TearDown() override
    {
        RegistroFixture::TearDown();
    }
    void outroFuncionario(int id, const char *nome, const char *cpf, const char *nascimento, const char *salario)
    {
        outro.connection().execute(
            S("INSERT INTO funcionario_dados (ID_FUNCIONARIO, FU_NOME, FU_CPF, FU_DTNASCIMENTO, FU_DTADMISSAO, "
              "FU_SALARIO, FU_ESTADO_CIVIL, FU_COR, FU_CEP, FU_ENDERECO, FU_BAIRRO, FU_GRAU_INSTRUCAO, FU_MAE) "
              "VALUES (?, ?, ?, ?, '2019-01-02 00:00:00', ?, '1', 1, '44990-000', 'RUA DA PAZ', 'CENTRO', '07', "
              "'MÃE DE TODOS')"),
            {id, S(nome), S(cpf), S(nascimento), S(salario)});
    }
    void escreveImporta(const QStringList &linhas)
    {
        QFile f(arquivoImporta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(S("\r\n")).toLatin1() + "\r\n");
    }
    ClientDataSet &outros() { return *OutroSistema(*DMDados).CDS_OutFunc; }
    int funcionarios() { return scalar(S("select count(*) from FUNCIONARIOS")).toInt(); }
    QVariant doImportado(const char *coluna, const QString &cpf)
    {
        return scalar(S("select %1 from FUNCIONARIOS where CPF = ?").arg(QString::fromLatin1(coluna)), {cpf});
    }
    std::unique_ptr<TFR_ImpOutros> abreLista()
    {
        auto t = std::make_unique<TFR_ImpOutros>();
        t->setArquivoImportacao(arquivoImporta);
        t->FormShow();
        return t;
    }
};

TEST_F(ImportaOutroSistema, SelecionarImportsTheRowWithTheSitesValuesAndMovesOn)
{
    auto lista = abreLista();
    ASSERT_TRUE(outros().active());
    ASSERT_EQ(outros().recordCount(), 4);
    EXPECT_EQ(outros().fieldByName(S("FU_NOME")).asString(), S("BEATRIZ NUNES")) << "ordered by name";
    EXPECT_EQ(outros().fieldByName(S("FU_DTADMISSAO")).displayText(), S("02/01/2019"));

    // The name box finds by the first letters, an apostrophe included.
    lista->Edit1->setText(S("CÍCERO D'"));
    ASSERT_EQ(outros().recordCount(), 1);
    const int codigoEsperado = scalar(S("select max(CODIGO) + 1 from FUNCIONARIOS")).toInt();
    const int antes = funcionarios();
    lista->BitBtn2Click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(S("|")).toStdString();
    ASSERT_EQ(funcionarios(), antes + 1);
    const QString cpf = S("11144477735");
    EXPECT_EQ(doImportado("CODIGO", cpf).toInt(), codigoEsperado);
    EXPECT_EQ(doImportado("NOME", cpf).toString(), S("CÍCERO D'ÁVILA"));
    EXPECT_EQ(doImportado("ADMISSAO", cpf).toDate(), QDate(2019, 1, 2));
    EXPECT_EQ(doImportado("DATAFGTS", cpf).toDate(), QDate(2019, 1, 2));
    EXPECT_EQ(doImportado("DNASCTO", cpf).toDate(), QDate(1980, 3, 15));
    EXPECT_EQ(Currency::fromVariant(doImportado("SALARIO", cpf)), Currency::parse(S("2250.75")));
    EXPECT_EQ(doImportado("NUMCEP", cpf).toString(), S("44990000"));
    EXPECT_EQ(doImportado("ESTCIV", cpf).toInt(), 1);
    struct Fixo {
        const char *coluna;
        QVariant valor;
    } fixos[] = {{"EMP", 1},          {"FUNCAO", S("01001")}, {"SETOR", S("001001001")}, {"BCOSAL", S("001")},
                 {"AGESAL", S("1111")}, {"CODCAT", S("01")},    {"CODCON", 1},             {"JORNADA", 220},
                 {"NACIONALIDADE", S("10")}, {"RAIS_VINC", 10}, {"NOMCID", S("SANTA RITA")},
                 {"DATACAD", QDate(2026, 12, 15)}};
    for (const Fixo &f : fixos)
        EXPECT_EQ(doImportado(f.coluna, cpf), f.valor) << f.coluna;
    // The record's list stands on the new employee.
    EXPECT_EQ(func().fieldByName(S("CODIGO")).asInteger(), codigoEsperado);

    // Without a city in the file the import company's city is written.
    escreveImporta({outro.path()});
    lista->Edit1->clear();
    ASSERT_EQ(outros().recordCount(), 4);
    ASSERT_TRUE(outros().locate(S("ID_FUNCIONARIO"), {11}));
    lista->BitBtn2Click();
    EXPECT_EQ(doImportado("NOMCID", S("52998224725")), scalar(S("select CIDADE from EMPRESA where CODIGO = 1")));
    EXPECT_EQ(outros().fieldByName(S("ID_FUNCIONARIO")).asInteger(), 10) << "moved on to the next row";
}

TEST_F(ImportaOutroSistema, ARowThatCannotBeReadOrIsRegisteredIsRefusedAndNothingIsWritten)
{
    auto lista = abreLista();
    const int antes = funcionarios();
    ASSERT_TRUE(outros().locate(S("ID_FUNCIONARIO"), {12}));
    const int linha = outros().recNo();
    lista->BitBtn2Click();
    ASSERT_EQ(prompter->messages().size(), 1);
    const QString msg = prompter->messages().first();
    EXPECT_TRUE(msg.startsWith(S("Linha %1 do outro sistema (código 12 - DANIEL DATA RUIM)").arg(linha)))
        << msg.toStdString();
    EXPECT_TRUE(msg.contains(S("(FU_DTNASCIMENTO) com valor inválido \"31/04/1985\""))) << msg.toStdString();
    EXPECT_EQ(funcionarios(), antes);
    EXPECT_EQ(outros().fieldByName(S("ID_FUNCIONARIO")).asInteger(), 12) << "the refused row stays at the cursor";
    EXPECT_EQ(func().changeCount(), 0);

    prompter->clear();
    ASSERT_TRUE(outros().locate(S("ID_FUNCIONARIO"), {13}));
    lista->BitBtn2Click();
    EXPECT_EQ(prompter->messages(), QStringList{S("CPF já Cadastrado...")});
    EXPECT_EQ(funcionarios(), antes);
}

TEST_F(ImportaOutroSistema, WithoutTheDatabaseTheListStaysEmptyAndSaysWhy)
{
    escreveImporta({});
    auto lista = abreLista();
    EXPECT_FALSE(outros().active());
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().contains(S("IMPORTA.TXT")));
    lista->BitBtn2Click();  // nothing to import
    EXPECT_EQ(prompter->messages().size(), 1);

    prompter->clear();
    escreveImporta({pasta.filePath(S("NAO_EXISTE.FDB"))});
    auto outra = abreLista();
    EXPECT_FALSE(outros().active());
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().startsWith(S("Não foi possível abrir o banco de dados do outro sistema")));

    // The switch file naming this system's own database: refused before anything is read.
    prompter->clear();
    escreveImporta({dados->TOLV.database()});
    auto propria = abreLista();
    EXPECT_FALSE(outros().active());
    EXPECT_EQ(prompter->messages(),
              QStringList{S("O arquivo \"C:\\VELMO\\IMPORTA.TXT\" aponta para o banco de dados deste sistema (%1): "
                            "escreva na primeira linha o banco do outro sistema.")
                              .arg(dados->TOLV.database())});
}

TEST_F(ImportaOutroSistema, TheRecordImportsTheChosenRowAfterTheClerkConfirms)
{
    abreRegistro(2);
    const int antes = funcionarios();
    // The list closed with "Fechar": nothing.
    prompter->answerModal([this](QObject *f) {
        auto *t = qobject_cast<TFR_ImpOutros *>(f);
        t->setArquivoImportacao(arquivoImporta);
        t->FormShow();
        t->BTFecharClick();
        return t->result();
    });
    tela->BitBtn28Click();
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(funcionarios(), antes);

    // Closed on a row: the clerk is asked, then the row is imported.
    prompter->answerModal([this](QObject *f) {
        auto *t = qobject_cast<TFR_ImpOutros *>(f);
        t->setArquivoImportacao(arquivoImporta);
        t->FormShow();
        outros().locate(S("ID_FUNCIONARIO"), {11});
        return int(mrOk);
    });
    prompter->answerConfirm(true);
    tela->BitBtn28Click();
    EXPECT_EQ(prompter->questions(), QStringList{S("Confirma Importação - BEATRIZ NUNES")});
    EXPECT_EQ(funcionarios(), antes + 1);

    // While the record is being edited nothing is imported.
    func().edit();
    prompter->clear();
    tela->BitBtn28Click();
    EXPECT_EQ(prompter->messages(), QStringList{S("Salve ou cancele as alterações do funcionário antes de importar.")});
    EXPECT_TRUE(prompter->modalForms().isEmpty());
    func().cancel();
}

TEST_F(ImportaOutroSistema, TheSwitchFileInTheInstallFolderShowsImportar)
{
    const QByteArray anterior = qgetenv("VELMO_HOME");
    qputenv("VELMO_HOME", pasta.path().toLocal8Bit());  // the install folder holds IMPORTA.TXT
    abreRegistro(2);
    const bool visivel = !tela->BitBtn28->isHidden();
    EXPECT_EQ(LeArquivoImportacao().banco, outro.path());

    // The record as the clerk sees it, with a photo attached, kept in $ZUZAZ_SCREENSHOT_DIR.
    if (const QString dir = qEnvironmentVariable("ZUZAZ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QImage imagem(240, 300, QImage::Format_RGB32);
        imagem.fill(QColor(70, 110, 150));
        imagem.save(pasta.filePath(S("jose.png")));
        exec(S("update FUNCIONARIOS set LOCAL_FOTO = ? where CODIGO = 2 and EMP = 1"), {pasta.filePath(S("jose.png"))});
        func().refresh();
        func().locate(S("CODIGO"), {2});
        tela->resize(1366, 768);
        tela->show();
        tela->grab().save(QDir(dir).filePath(S("registro_importar_foto.png")));
        auto lista = abreLista();
        lista->resize(760, 480);
        lista->show();
        lista->grab().save(QDir(dir).filePath(S("importar_outro_sistema.png")));
    }
    if (anterior.isNull())
        qunsetenv("VELMO_HOME");
    else
        qputenv("VELMO_HOME", anterior);
    EXPECT_TRUE(visivel);
}

} // namespace
} // namespace zuzaz::test
