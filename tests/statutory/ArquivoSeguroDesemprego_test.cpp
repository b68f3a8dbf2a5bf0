#include "statutory/ArquivoSeguroDesemprego.h"

#include "GRRFFixture.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::reais;

namespace {

QString campo(const QString &linha, int de, int ate)
{
    return linha.mid(de - 1, ate - de + 1);
}

ArquivoSeguroDesemprego arquivoSD()
{
    return ArquivoSeguroDesemprego(test::empresaGRRF(), {test::avisoTrabalhado(), test::semJustaCausa()});
}

TEST(ArquivoSeguroDesemprego, FileMatchesItsGoldenCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caminho = ArquivoSeguroDesemprego::caminho(dir.path() + QStringLiteral("/"),
                                                             QStringLiteral("SEGDES_07122026"));
    QString erro;
    ASSERT_TRUE(arquivoSD().grava(caminho, &erro)) << erro.toStdString();
    const QByteArray gerado = test::leArquivo(caminho);
    EXPECT_EQ(gerado.size(), 4 * 302);
    const QString nome = QStringLiteral("SEGDES_07122026.SD");
    const QString golden = QStringLiteral(ZUZAZ_GOLDEN_DIR) + QLatin1Char('/') + nome;
    if (qEnvironmentVariableIntValue("ZUZAZ_UPDATE_GOLDEN") == 1) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gerado);
        FAIL() << "golden file rewritten: " << golden.toStdString();
    }
    const QByteArray esperado = test::leArquivo(golden);
    ASSERT_FALSE(esperado.isEmpty()) << "missing golden file " << golden.toStdString();
    EXPECT_EQ(gerado, esperado);
}

TEST(ArquivoSeguroDesemprego, RequestsInListOrderCountedInTheTrailer)
{
    QString erro;
    const QStringList linhas = arquivoSD().registros(&erro);
    ASSERT_EQ(linhas.size(), 4) << erro.toStdString();
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 300);
    EXPECT_EQ(linhas[0].left(20), QStringLiteral("00113927581000153001"));
    EXPECT_EQ(campo(linhas[1], 3, 13), "58173402671");  // the list's order, not the PIS order
    EXPECT_EQ(campo(linhas[2], 3, 13), "31847620507");
    EXPECT_EQ(linhas[3], QStringLiteral("9900002") + QString(293, QLatin1Char(' ')));
}

TEST(ArquivoSeguroDesemprego, RequestFieldsFollowTheLayout)
{
    const ArquivoSeguroDesemprego arquivo = arquivoSD();
    QString erro;
    const QString indenizado = arquivo.registro01(test::semJustaCausa(), &erro);
    const QString trabalhado = arquivo.registro01(test::avisoTrabalhado(), &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    struct Caso {
        const char *nome;
        const QString &linha;
        int de, ate;
        QString esperado;
    };
    const std::vector<Caso> casos{
        // Each file in its own coding: "2" in the GRRF, "1" here.
        {"notice indemnified", indenizado, 264, 264, "1"},
        {"notice worked", trabalhado, 264, 264, "2"},
        {"name keeps its accents", indenizado, 14, 33, "JOSÉ CARLOS AMÂNCIO "},
        {"name without leading blanks", trabalhado, 14, 28, "ANA PAULA SOUZA"},
        {"address and number", indenizado, 54, 72, "RUA DAS ACÁCIAS 45 "},
        {"postcode and phone digits", indenizado, 110, 129, "44001120" "BA" "7532214455"},
        {"weekly hours of the schedule", indenizado, 229, 230, "44"},
        {"three last salaries", indenizado, 231, 260, "0000245000" "0000245000" "0000261235"},
        {"months worked", indenizado, 261, 263, "360"},
        {"CBO whole", trabalhado, 196, 201, "411010"},
        {"admission, dismissal, sex", trabalhado, 202, 218, "12082019" "30112026" "2"},
        {"bank and blanks", indenizado, 265, 300, "00000000" + QString(28, QLatin1Char(' '))},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(campo(c.linha, c.de, c.ate), c.esperado) << c.nome;
}

TEST(ArquivoSeguroDesemprego, FaultsWriteNothing)
{
    struct Caso {
        const char *nome;
        std::function<void(EmpresaGRRF &, std::vector<RescindidoGRRF> &)> muda;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"company without CNPJ", [](EmpresaGRRF &e, auto &) { e.cnpj.clear(); }, "Empresa - CNPJ não informado."},
        {"worker without CPF", [](EmpresaGRRF &, auto &l) { l[1].cpf.clear(); },
         "JOSÉ CARLOS AMÂNCIO - CPF não informado."},
        {"worker without PIS", [](EmpresaGRRF &, auto &l) { l[0].pis = QStringLiteral("  "); },
         "ANA PAULA SOUZA - PIS não informado."},
        {"CNPJ with a wrong check digit", [](EmpresaGRRF &e, auto &) { e.cnpj = QStringLiteral("13927581000135"); },
         "Empresa - CNPJ com dígito verificador inválido (informado \"13927581000135\"), corrija no cadastro."},
        {"PIS with a wrong check digit", [](EmpresaGRRF &, auto &l) { l[0].pis = QStringLiteral("109.87654.32-1"); },
         "ANA PAULA SOUZA - PIS com dígito verificador inválido (informado \"10987654321\"), corrija no cadastro."},
        {"CPF with a wrong check digit", [](EmpresaGRRF &, auto &l) { l[1].cpf = QStringLiteral("31847620570"); },
         "JOSÉ CARLOS AMÂNCIO - CPF com dígito verificador inválido (informado \"31847620570\"), corrija no cadastro."},
        {"worker without schedule", [](EmpresaGRRF &, auto &l) { l[0].horasSemanais.reset(); },
         "ANA PAULA SOUZA - Horário de trabalho do funcionário não localizado (horas semanais)."},
        {"termination without exit date", [](EmpresaGRRF &, auto &l) { l[1].saida = QDate(); },
         "JOSÉ CARLOS AMÂNCIO - Data de saída da rescisão não informada."},
        {"salary beyond ten digits", [](EmpresaGRRF &, auto &l) { l[1].remAtual = reais("100000000,00"); },
         "JOSÉ CARLOS AMÂNCIO - Salário do último mês maior que o campo do arquivo (100.000.000,00)."},
        {"months worked beyond two digits", [](EmpresaGRRF &, auto &l) { l[1].mesesTrabalhados = 100; },
         "JOSÉ CARLOS AMÂNCIO - Meses trabalhados com mais de 2 dígitos (informado \"100\")."},
        {"character outside Windows-1252", [](EmpresaGRRF &, auto &l) { l[1].mae = QStringLiteral("MARIA Ł"); },
         ""},
        {"empty list", [](EmpresaGRRF &, auto &l) { l.clear(); },
         "Nenhum funcionário na lista para o arquivo do Seguro Desemprego."},
        {"schooling 12", [](EmpresaGRRF &, auto &l) { l[1].grau = QStringLiteral("12"); },
         "JOSÉ CARLOS AMÂNCIO - Grau de instrução fora da tabela, de 01 a 11 (informado \"12\")."},
        {"schooling 00", [](EmpresaGRRF &, auto &l) { l[1].grau = QStringLiteral("00"); },
         "JOSÉ CARLOS AMÂNCIO - Grau de instrução fora da tabela, de 01 a 11 (informado \"00\")."},
        {"CBO of zeros", [](EmpresaGRRF &, auto &l) { l[1].cbo = QStringLiteral("000000"); },
         "JOSÉ CARLOS AMÂNCIO - CBO da função inválido (informado \"000000\")."},
        {"no CBO", [](EmpresaGRRF &, auto &l) { l[1].cbo.clear(); }, "JOSÉ CARLOS AMÂNCIO - CBO da função não informado."},
    };
    QTemporaryDir dir;
    const QString caminho = ArquivoSeguroDesemprego::caminho(dir.path(), QStringLiteral("SEGDES_07122026"));
    for (const Caso &c : casos) {
        EmpresaGRRF e = test::empresaGRRF();
        std::vector<RescindidoGRRF> lista{test::avisoTrabalhado(), test::semJustaCausa()};
        c.muda(e, lista);
        QString erro;
        EXPECT_FALSE(ArquivoSeguroDesemprego(e, lista).grava(caminho, &erro)) << c.nome;
        EXPECT_FALSE(QFile::exists(caminho)) << c.nome;
        if (!c.mensagem.isEmpty())
            EXPECT_EQ(erro, c.mensagem) << c.nome;
        else
            EXPECT_FALSE(erro.isEmpty()) << c.nome;
    }
}

TEST(ArquivoSeguroDesemprego, PathJoinsFolderNameAndExtension)
{
    const struct {
        QString pasta, nome, esperado;
    } casos[]{
        {"C:\\VELMO\\ZUZAZ\\SD\\", "SEGDES_13122026", "C:\\VELMO\\ZUZAZ\\SD\\SEGDES_13122026.SD"},
        {"/tmp/sd/", "SEGDES_13122026", "/tmp/sd/SEGDES_13122026.SD"},
        // A folder typed without its separator no longer glues the name to the folder's.
        {"/tmp/sd", "SEGDES_13122026", "/tmp/sd/SEGDES_13122026.SD"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ArquivoSeguroDesemprego::caminho(c.pasta, c.nome), c.esperado);
    EXPECT_EQ(ArquivoSeguroDesemprego::nomeProposto(QDate(2026, 12, 13)), "SEGDES_13122026");
}

TEST(ArquivoSeguroDesemprego, SaveSaysItWasGenerated)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("SD"));
    test::ScopedPrompter prompter;
    EXPECT_TRUE(GravaArquivoSeguroDesemprego(test::empresaGRRF(), {test::semJustaCausa()}, pasta,
                                             QStringLiteral("SEGDES_07122026")));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo Gerado com sucesso...")});
    EXPECT_EQ(test::leArquivo(pasta + QStringLiteral("/SEGDES_07122026.SD")).size(), 3 * 302);
}

} // namespace

namespace {

// The request's phone has ten positions (area code and eight digits): a mobile number
// of eleven digits is refused by name rather than cut.
TEST(ArquivoSeguroDesemprego, AMobileNumberBeyondThePhoneFieldIsRefused)
{
    RescindidoGRRF t = test::semJustaCausa();
    t.fone = QStringLiteral("(75)98811-2233");
    QString erro;
    EXPECT_TRUE(ArquivoSeguroDesemprego(test::empresaGRRF(), {t}).registros(&erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("JOSÉ CARLOS AMÂNCIO - Telefone com mais de 10 dígitos (informado \"75988112233\")."));
}

} // namespace
