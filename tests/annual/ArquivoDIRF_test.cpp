#include "AnualFixture.h"

#include "annual/ArquivoDIRF.h"
#include "annual/ResumoAnual.h"
#include "platform/db/FbConnection.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace zuzaz::test {
namespace {

TEST(ConvValor, AmountInCentsZeroFilled)
{
    const struct {
        const char *nome;
        int largura;
        const char *valor;
        const char *esperado;
    } casos[] = {
        {"zero", 13, "0", "0000000000000"},
        {"negativeIsZeros", 13, "-150.25", "0000000000000"},
        {"cents", 13, "1234.5", "0000000123450"},
        {"halfCentRoundsUp", 9, "100.005", "000010001"},
        {"largestInt32", 13, "21474836.47", "0002147483647"},
        {"beyondInt32WrittenWhole", 9, "21474836.48", "2147483648"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ArquivoDIRF::ConvValor(c.largura, R(c.valor)), QLatin1String(c.esperado)) << c.nome;
}

TEST(ConvValor, LayoutsOfTheBaseYears)
{
    for (const char *ano : {"2010", "2011", "2012", "2013", "2014", "2016", "2017", "2018", "2019", "2020"})
        EXPECT_TRUE(ArquivoDIRF::temLeiaute(QLatin1String(ano))) << ano;
    for (const char *ano : {"2015", "2021", "2024"})
        EXPECT_FALSE(ArquivoDIRF::temLeiaute(QLatin1String(ano))) << ano;
    EXPECT_EQ(ArquivoDIRF::nomeArquivo(QStringLiteral("/tmp/x/"), QStringLiteral("2020")),
              QStringLiteral("/tmp/x/DIRF2020.TXT"));
}

class ArquivoDIRFTest : public AnualFixture {
protected:
    QTemporaryDir pasta;

    void SetUp() override
    {
        AnualFixture::SetUp();
        exec(QStringLiteral(
            "UPDATE EMPRESA SET CPFRES = '1234567890', NOMERES = 'JOSÉ DA SILVA', DDD_RESPONSAVEL = '11', "
            "FONE_RESPONSAVEL = '3333444', FAX_RESPONSAVEL = '', EMAIL_RESPONSAVEL = 'rh@alfa.com.br', "
            "RAMAL_RESPONSAVEL = '12', COD_NATUREZA_DIRF = '', OSTENSIVO = 'N', DEPOSITARIO = 'N', "
            "ADMINISTRADORA = 'N', PAGOU_RENDIMENTO = 'N', PLANOSAUDE = 'S', PAG_RELACIONADO_COPA = 'N', "
            "DECLARACAO_ESPECIAL = 'N', COD_RECEITA_DIRF = '561' WHERE CODIGO = 1"));
    }

    void montaAno()
    {
        anoExemplo();
        // ANA pays alimony to her son and has two dependants in the health plan.
        exec(QStringLiteral("INSERT INTO DEPENDENTES (CODIGO, MATFUN, EMP, NOME, NASCTO, CPF, TIPODEP, PENSAO, DEPPLANO) "
                            "VALUES (1, 1, 1, 'PEDRO SOUZA', '2010-05-04', '44444444525', '03', 'S', 0)"));
        exec(QStringLiteral("INSERT INTO DEPENDENTES (CODIGO, MATFUN, EMP, NOME, NASCTO, CPF, TIPODEP, PENSAO, DEPPLANO) "
                            "VALUES (2, 1, 1, 'MARIA SOUZA', '2012-07-08', '55555555636', '03', 'N', 1)"));
        exec(QStringLiteral("INSERT INTO DEPENDENTES (CODIGO, MATFUN, EMP, NOME, NASCTO, CPF, TIPODEP, PENSAO, DEPPLANO) "
                            "VALUES (3, 1, 1, 'JOÃO SOUZA', '2014-01-02', '66666666747', '03', 'N', 1)"));
        // The health-plan dependants are those with a plan in DEPPLANO; the database counts them.
        EXPECT_EQ(valor(QStringLiteral("SELECT DEPEND_PLANO FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 1")).toInt(), 2);
        // ANA's dental plan is paid to a service provider through the payroll.
        exec(QStringLiteral("INSERT INTO TERCEIROS (CODIGO, NOME, CNPJ) VALUES (1, 'ODONTO', '55666777000188')"));
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, COD_TERCEIRO) "
                            "VALUES ('570', 1, 'PLANO ODONTO', 1)"));
        item(1, 1, QStringLiteral("012024"), QStringLiteral("570"), QStringLiteral("45.50"));
        item(1, 1, QStringLiteral("022024"), QStringLiteral("570"), QStringLiteral("45.50"));
        ResumoAnual r(*dados);
        ASSERT_TRUE(r.executa({QStringLiteral("2024"), 1, 11, 12}));
    }

    // The writer takes the summary of its own base year: the sample year's summary and
    // the dental items move to the year of the layout being written.
    void moveParaAno(const QString &ano)
    {
        exec(QStringLiteral("UPDATE RESUMO_ANUAL SET ANO = ? WHERE EMPRESA = 1"), {ano});
        exec(QStringLiteral("UPDATE RDEGERAL SET MESANO = SUBSTRING(MESANO FROM 1 FOR 2) || ? WHERE CODRDE = '570'"),
             {ano});
    }

    QByteArray grava(const QString &anoBase, bool retificadora = false)
    {
        moveParaAno(anoBase);
        ArquivoDIRF arq(dados->TOLV.connection());
        const QString caminho = ArquivoDIRF::nomeArquivo(pasta.path() + QLatin1Char('/'), anoBase);
        EXPECT_TRUE(arq.grava({caminho, anoBase, anoBase, 1, retificadora, QStringLiteral("123456")}))
            << arq.errorString().toStdString();
        linhas = arq.linhas();
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QList<LinhaDIRF> linhas;
};

TEST_F(ArquivoDIRFTest, NewestLayoutMatchesTheGoldenFile)
{
    montaAno();
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0"));
    const QByteArray escrito = grava(QStringLiteral("2020"));
    const QString golden = QStringLiteral(ZUZAZ_GOLDEN_DIR "/DIRF2020.TXT");
    if (qEnvironmentVariableIsSet("ZUZAZ_ACEITA_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(escrito);
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << golden.toStdString();
    const QByteArray esperado = g.readAll();
    const QList<QByteArray> a = escrito.split('\n'), b = esperado.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        EXPECT_EQ(a.value(i).toStdString(), b.value(i).toStdString()) << "line " << i + 1;
    EXPECT_TRUE(escrito == esperado) << "the file differs from the golden file byte for byte";

    // One log entry per line, numbered as the file.
    EXPECT_EQ(linhas.size(), escrito.count("\r\n"));
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.first().tipoReg, QStringLiteral("Dirf"));
    EXPECT_EQ(linhas.last().tipoReg, QStringLiteral("FIMDirf"));
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].linha, i + 1);
}

TEST_F(ArquivoDIRFTest, NoSelectedBeneficiaryWritesOnlyTheFrame)
{
    montaAno();
    const QByteArray escrito = grava(QStringLiteral("2020"), true);
    const QList<QByteArray> l = escrito.split('\n');
    QStringList tipos;
    for (const QByteArray &x : l)
        if (!x.isEmpty())
            tipos << QString::fromLatin1(x).section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("Dirf"), QStringLiteral("RESPO"), QStringLiteral("DECPJ"),
                                  QStringLiteral("IDREC"), QStringLiteral("FIMDirf")}));
    EXPECT_TRUE(escrito.startsWith("Dirf|2021|2020|S|000000123456|VR4QLM8|\r\n"));  // rectifying
}

// The receipt number the clerk types for a rectifying return is the one the header
// carries; an original return leaves the field as its layout has it.
TEST_F(ArquivoDIRFTest, RectifyingReturnKeepsTheReceiptNumberTyped)
{
    montaAno();
    EXPECT_TRUE(grava(QStringLiteral("2020"), true).startsWith("Dirf|2021|2020|S|000000123456|VR4QLM8|\r\n"));
    EXPECT_TRUE(grava(QStringLiteral("2020"), false).startsWith("Dirf|2021|2020|N||VR4QLM8|\r\n"));
    EXPECT_TRUE(grava(QStringLiteral("2017"), true).startsWith("Dirf|2018|2017|S|000000123456|Q84FV63|\r\n"));
    EXPECT_TRUE(grava(QStringLiteral("2016"), true).startsWith("Dirf|2017|2016|S|000000123456|P49VS72|\r\n"));
    EXPECT_TRUE(grava(QStringLiteral("2016"), false).startsWith("Dirf|2017|2016|N|000000000000|P49VS72|\r\n"));

    // A receipt that is not a number of up to 12 digits writes nothing.
    const QString caminho = ArquivoDIRF::nomeArquivo(pasta.path() + QLatin1Char('/'), QStringLiteral("2019"));
    moveParaAno(QStringLiteral("2019"));
    for (const char *recibo : {"", "12.345", "1234567890123"}) {
        ArquivoDIRF arq(dados->TOLV.connection());
        EXPECT_FALSE(arq.grava({caminho, QStringLiteral("2019"), QStringLiteral("2019"), 1, true,
                                QLatin1String(recibo)}))
            << recibo;
        EXPECT_TRUE(arq.errorString().startsWith(QStringLiteral("Número do recibo"))) << recibo;
        EXPECT_FALSE(QFile::exists(caminho)) << recibo;
    }
}

// A base year other than the summary's would write that summary's amounts under
// another year's name; it is refused and an earlier file stays as it was.
TEST_F(ArquivoDIRFTest, BaseYearOtherThanTheSummarysIsRefused)
{
    montaAno();
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0"));
    const QString caminho = ArquivoDIRF::nomeArquivo(pasta.path() + QLatin1Char('/'), QStringLiteral("2020"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    ArquivoDIRF arq(dados->TOLV.connection());
    EXPECT_FALSE(arq.grava({caminho, QStringLiteral("2020"), QStringLiteral("2024"), 1, false, QString()}));
    EXPECT_EQ(arq.errorString(), QStringLiteral("O ano base 2020 é diferente do ano do resumo aberto (2024): clique em "
                                                "Executar com o ano 2020 antes de gravar; arquivo não gerado."));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior\r\n"));
}

// A selected beneficiary without a name or with a CPF short of its 11 digits stops the
// file before its first byte, naming him.
TEST_F(ArquivoDIRFTest, BeneficiaryWithoutNameOrFullCpfIsRefused)
{
    montaAno();
    moveParaAno(QStringLiteral("2020"));
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0"));
    const QString caminho = ArquivoDIRF::nomeArquivo(pasta.path() + QLatin1Char('/'), QStringLiteral("2020"));
    auto grava = [&] {
        ArquivoDIRF arq(dados->TOLV.connection());
        EXPECT_FALSE(arq.grava({caminho, QStringLiteral("2020"), QStringLiteral("2020"), 1, false, QString()}));
        EXPECT_FALSE(QFile::exists(caminho));
        return arq.errorString();
    };
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET CPF = '2222222222' WHERE CPF = '22222222303'"));
    EXPECT_EQ(grava(), QStringLiteral("BRUNO LIMA - CPF deve ter 11 números (informado \"2222222222\"); arquivo não "
                                      "gerado."));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET NOME = '' WHERE CODIGO = 1 AND EMP = 1"));
    EXPECT_EQ(grava(), QStringLiteral("Funcionário 1 - Nome do beneficiário não informado; arquivo não gerado."));
}

// A CPF or CNPJ whose check digits do not match stops the file before its first byte,
// naming whose number and which one; blank dependants' CPFs are allowed.
TEST_F(ArquivoDIRFTest, NumbersWithAWrongCheckDigitAreRefused)
{
    montaAno();
    moveParaAno(QStringLiteral("2020"));
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0"));
    const QString caminho = ArquivoDIRF::nomeArquivo(pasta.path() + QLatin1Char('/'), QStringLiteral("2020"));
    struct Caso {
        const char *muda;
        const char *desfaz;
        const char *erro;
    } casos[] = {
        {"UPDATE RESUMO_ANUAL SET CPF = '22222222223' WHERE CPF = '22222222303'",
         "UPDATE RESUMO_ANUAL SET CPF = '22222222303' WHERE CPF = '22222222223'",
         "BRUNO LIMA - CPF com dígito verificador inválido (informado \"22222222223\"), corrija no cadastro. "
         "Arquivo não gerado."},
        {"UPDATE EMPRESA SET CNPJ = '12345678000199' WHERE CODIGO = 1",
         "UPDATE EMPRESA SET CNPJ = '12345678000195' WHERE CODIGO = 1",
         "Empresa - CNPJ com dígito verificador inválido (informado \"12345678000199\"), corrija no cadastro. "
         "Arquivo não gerado."},
        {"UPDATE EMPRESA SET CPFRES = '1234567891' WHERE CODIGO = 1",
         "UPDATE EMPRESA SET CPFRES = '1234567890' WHERE CODIGO = 1",
         "Empresa - CPF do responsável com dígito verificador inválido (informado \"01234567891\"), corrija no "
         "cadastro. Arquivo não gerado."},
        {"UPDATE DEPENDENTES SET CPF = '44444444445' WHERE CODIGO = 1",
         "UPDATE DEPENDENTES SET CPF = '44444444525' WHERE CODIGO = 1",
         "ANA SOUZA, dependente PEDRO SOUZA - CPF do dependente com dígito verificador inválido (informado "
         "\"44444444445\"), corrija no cadastro. Arquivo não gerado."},
        {"UPDATE PLANO_SAUDE SET CNPJ = '11222333000144' WHERE CODIGO = 1",
         "UPDATE PLANO_SAUDE SET CNPJ = '11222333000181' WHERE CODIGO = 1",
         "Plano de saúde SAUDE BOA - CNPJ da operadora com dígito verificador inválido (informado "
         "\"11222333000144\"), corrija no cadastro. Arquivo não gerado."},
    };
    for (const Caso &c : casos) {
        exec(QString::fromUtf8(c.muda));
        ArquivoDIRF arq(dados->TOLV.connection());
        EXPECT_FALSE(arq.grava({caminho, QStringLiteral("2020"), QStringLiteral("2020"), 1, false, QString()})) << c.muda;
        EXPECT_FALSE(QFile::exists(caminho)) << c.muda;
        EXPECT_EQ(arq.errorString(), QString::fromUtf8(c.erro)) << c.muda;
        exec(QString::fromUtf8(c.desfaz));
    }
    exec(QStringLiteral("UPDATE DEPENDENTES SET CPF = NULL WHERE CODIGO = 1"));
    ArquivoDIRF arq(dados->TOLV.connection());
    EXPECT_TRUE(arq.grava({caminho, QStringLiteral("2020"), QStringLiteral("2020"), 1, false, QString()}))
        << arq.errorString().toStdString();
}

// A text stored with a control character or the file's "|" (typed before the screens
// refused them) stops the file, naming the person and the field; an earlier file stays.
TEST_F(ArquivoDIRFTest, ControlCharacterOrSeparatorInAStoredTextIsRefused)
{
    montaAno();
    moveParaAno(QStringLiteral("2020"));
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0"));
    const QString caminho = ArquivoDIRF::nomeArquivo(pasta.path() + QLatin1Char('/'), QStringLiteral("2020"));
    {
        QFile anterior(caminho);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior\r\n");
    }
    const struct {
        const char *sql;
        const char *mensagem;
    } casos[] = {
        {"UPDATE FUNCIONARIOS SET NOME = 'BRUNO|LIMA' WHERE NOME = 'BRUNO LIMA'",
         "BRUNO|LIMA - Campo 3 do registro BPFDEC contém um caractere que não pode ir para os arquivos (\"|\", na "
         "posição 6): corrija o texto. Arquivo não gerado."},
        {"UPDATE FUNCIONARIOS SET NOME = 'BRUNO' || ASCII_CHAR(9) || 'LIMA' WHERE NOME = 'BRUNO|LIMA'",
         "BRUNO\tLIMA - Campo 3 do registro BPFDEC contém um caractere que não pode ir para os arquivos (TAB, na "
         "posição 6): corrija o texto. Arquivo não gerado."},
        {"UPDATE EMPRESA SET NOME = 'PREFEITURA' || ASCII_CHAR(10) || 'X' WHERE CODIGO = 1",
         "Empresa - Campo 3 do registro DECPJ contém um caractere que não pode ir para os arquivos (quebra de linha, "
         "na posição 11): corrija o texto. Arquivo não gerado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        exec(QString::fromUtf8(c.sql));
        ArquivoDIRF arq(dados->TOLV.connection());
        EXPECT_FALSE(arq.grava({caminho, QStringLiteral("2020"), QStringLiteral("2020"), 1, false, QString()}));
        EXPECT_EQ(arq.errorString(), QString::fromUtf8(c.mensagem));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("anterior\r\n"));
    }
}

// A base year the writer has no layout for writes no file at all.
TEST_F(ArquivoDIRFTest, YearWithoutLayoutIsRefusedBeforeWriting)
{
    montaAno();
    moveParaAno(QStringLiteral("2015"));
    const QString caminho = ArquivoDIRF::nomeArquivo(pasta.path() + QLatin1Char('/'), QStringLiteral("2015"));
    ArquivoDIRF arq(dados->TOLV.connection());
    EXPECT_FALSE(arq.grava({caminho, QStringLiteral("2015"), QStringLiteral("2015"), 1, false, QString()}));
    EXPECT_EQ(arq.errorString(), QStringLiteral("Não há leiaute da DIRF para o ano base 2015; arquivo não gerado."));
    EXPECT_FALSE(QFile::exists(caminho));
}

// The registry keeps the dependant's plan in DEPPLANO: those above 0 are in the plan,
// those at 0 are not, whatever else they are (PEDRO only receives alimony).
TEST_F(ArquivoDIRFTest, HealthPlanDependantsAreThoseWithAPlanInDepplano)
{
    montaAno();
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0 WHERE CPF = '11111111200'"));
    const QByteArray f2014 = grava(QStringLiteral("2014"));
    EXPECT_EQ(f2014.count("DTPSE|"), 2);
    EXPECT_TRUE(f2014.contains("DTPSE|55555555636|"));
    EXPECT_TRUE(f2014.contains("DTPSE|66666666747|"));
    EXPECT_FALSE(f2014.contains("DTPSE|44444444525|"));
    // The line log of the newest layout names the holder's first plan dependant.
    grava(QStringLiteral("2020"));
    bool achou = false;
    for (const LinhaDIRF &l : linhas)
        if (l.tipoReg == QStringLiteral("TPSE")) {
            achou = true;
            EXPECT_EQ(l.nomeDep, QStringLiteral("MARIA SOUZA"));
        }
    EXPECT_TRUE(achou);
}

TEST_F(ArquivoDIRFTest, OlderLayoutsDifferInHeaderAndHealthPlanRecords)
{
    montaAno();
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0 WHERE CPF = '11111111200'"));
    const QByteArray f2016 = grava(QStringLiteral("2016"));
    EXPECT_TRUE(f2016.startsWith("Dirf|2017|2016|N|000000000000|P49VS72|\r\n"));
    // Windows-1252 text; the extension kept in RESPO.
    EXPECT_TRUE(f2016.contains("RESPO|01234567890|JOS\xc9 DA SILVA" + QByteArray(47, ' ') +
                               "|11|903333444|000012|900000000|rh@alfa.com.br"));
    EXPECT_TRUE(f2016.contains("TPSE|11111111200|ANA SOUZA"));
    EXPECT_TRUE(f2016.contains("|0000000010000|\r\n"));  // share 100.00 as amount 13
    EXPECT_TRUE(linhas.isEmpty());                       // no line log before 2017
    EXPECT_TRUE(f2016.contains("DTPSE|55555555636|20120708|MARIA SOUZA"));
    EXPECT_TRUE(f2016.contains("DTPSE|66666666747|20140102|JO\xc3O SOUZA"));
    EXPECT_FALSE(f2016.contains("DTPSE|44444444525"));

    const QByteArray f2019 = grava(QStringLiteral("2019"));
    EXPECT_TRUE(f2019.startsWith("Dirf|2020|2019|N||AT65HD8|\r\n"));
    EXPECT_TRUE(f2019.contains("|000010000|\r\n"));  // share as amount 9
    EXPECT_FALSE(f2019.contains("DTPSE"));
    EXPECT_FALSE(linhas.isEmpty());
}

TEST_F(ArquivoDIRFTest, LayoutsOf2010To2014WriteTheirOwnRecords)
{
    montaAno();
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0, SEGDEC = 777 WHERE CPF = '11111111200'"));
    auto linha = [](const QByteArray &f, const char *tipo) {
        for (const QByteArray &l : f.split('\n'))
            if (l.startsWith(QByteArray(tipo) + '|'))
                return l.trimmed();
        return QByteArray();
    };

    const QByteArray f2010 = grava(QStringLiteral("2010"), true);
    EXPECT_TRUE(f2010.startsWith("DIRF|2011|2010|N||6E0E0AF|\r\n"));  // the year opened; never rectifying
    EXPECT_EQ(linha(f2010, "IDREC"), QByteArray("IDREC|561|"));
    EXPECT_EQ(linha(f2010, "BPFDEC"), "BPFDEC|11111111200|ANA SOUZA" + QByteArray(51, ' ') + "||");
    EXPECT_TRUE(linha(f2010, "RTRT").startsWith("RTRT|000000000300000|"));  // 15 digits
    EXPECT_FALSE(linha(f2010, "RTDP").isEmpty());                          // always written
    EXPECT_FALSE(f2010.contains("RIDAC") || f2010.contains("PSE|") || f2010.contains("INF|"));

    const QByteArray f2011 = grava(QStringLiteral("2011"), true);
    EXPECT_TRUE(f2011.startsWith("Dirf|2012|2011|S|123456      |1A4MA1R|\r\n"));
    EXPECT_TRUE(linha(f2011, "RTRT").endsWith("|0000000077700|"));  // 13th field from SEGDEC
    EXPECT_EQ(linha(f2011, "INF"),
              "INF|11111111200|" + QByteArray("55666777000188> PLANO ODONTO R$:91/ ").leftJustified(200, ' ') + "|");
    EXPECT_TRUE(f2011.indexOf("INF|") > f2011.indexOf("RTIRF|"));
    EXPECT_FALSE(f2011.contains("RTPA|"));

    const QByteArray f2014 = grava(QStringLiteral("2014"));
    EXPECT_TRUE(f2014.startsWith("Dirf|2015|2014|N|123456      |M1LB5V2|\r\n"));
    EXPECT_FALSE(linha(f2014, "RTPA").isEmpty());
    EXPECT_EQ(linha(f2014, "TPSE"), "TPSE|11111111200|ANA SOUZA" + QByteArray(51, ' ') + "|0000000010000|");
    // Every plan dependant, born after the base year or not, with a two-digit kind.
    EXPECT_TRUE(f2014.contains("DTPSE|55555555636|20120708|MARIA SOUZA"));
    EXPECT_TRUE(f2014.contains("DTPSE|66666666747|20140102|"));
    EXPECT_FALSE(f2014.contains("RIDAC"));

    // Every layout's header: the reference year is the base year + 1, with that year's
    // layout identifier.
    EXPECT_TRUE(grava(QStringLiteral("2013")).startsWith("Dirf|2014|2013|N|123456      |F8UCL6S|\r\n"));
    for (int base : {2010, 2011, 2012, 2013, 2014, 2016, 2017, 2018, 2019, 2020}) {
        const QList<QByteArray> cabecalho = grava(QString::number(base)).split('|');
        ASSERT_GT(cabecalho.size(), 2) << base;
        EXPECT_EQ(cabecalho[1].toInt(), base + 1) << base;
        EXPECT_EQ(cabecalho[2].toInt(), base) << base;
    }
}

// What a beneficiary paid to service providers is his company's year of the pay items that
// name a provider (every month code of the year), by provider and item in the order of the
// providers' CNPJ: the same employee code in another company and his other years never
// count. The year is read once for the file, not once for each beneficiary, and through
// the month index.
TEST_F(ArquivoDIRFTest, ProvidersPaidAreTheCompanysYearReadOnce)
{
    montaAno();
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0"));
    exec(QStringLiteral("INSERT INTO TERCEIROS (CODIGO, NOME, CNPJ) VALUES (2, 'FARMACIA', '11444777000161')"));
    for (int empresa : {1, 2})
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, COD_TERCEIRO) "
                            "VALUES ('571', ?, 'FARMACIA', 2)"),
             {empresa});
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, COD_TERCEIRO) "
                        "VALUES ('570', 2, 'PLANO ODONTO', 1)"));
    const struct {
        int empresa, matfun;
        const char *mesano, *codigo, *valor;
    } itens[] = {
        {1, 1, "032011", "571", "10"},  {1, 1, "132011", "571", "2.5"}, {1, 1, "152011", "571", "0.5"},
        {1, 1, "032010", "571", "100"}, {1, 1, "012012", "571", "100"},  // Ana's other years
        {2, 1, "032011", "571", "100"}, {2, 1, "042011", "570", "100"},  // company 2's employee 1
        {1, 2, "052011", "571", "20"},                                   // Bruno
    };
    for (const auto &i : itens)
        item(i.empresa, i.matfun, QLatin1String(i.mesano), QLatin1String(i.codigo), QLatin1String(i.valor));

    db::Connection &c = dados->TOLV.connection();
    QHash<QString, int> vezes;
    c.setAoExecutar([&](const QString &sql) { ++vezes[sql]; });
    const QByteArray f = grava(QStringLiteral("2011"));
    c.setAoExecutar(nullptr);

    QList<QByteArray> inf;
    for (const QByteArray &l : f.split('\n'))
        if (l.startsWith("INF|"))
            inf << l.trimmed();
    const QList<QByteArray> esperado{
        "INF|11111111200|"
            + QByteArray("11444777000161> FARMACIA R$:13/ 55666777000188> PLANO ODONTO R$:91/ ").leftJustified(200, ' ')
            + "|",
        "INF|22222222303|" + QByteArray("11444777000161> FARMACIA R$:20/ ").leftJustified(200, ' ') + "|",
    };
    EXPECT_EQ(inf, esperado);

    int leituras = 0;
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it) {
        if (!it.key().toUpper().contains(QLatin1String("TERCEIROS")))
            continue;
        ++leituras;
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        const QString plano = c.plano(it.key());
        EXPECT_EQ(leituraAlemDoAno(plano).toStdString(), "") << plano.toStdString();
    }
    EXPECT_EQ(leituras, 1);
}

} // namespace
} // namespace zuzaz::test
