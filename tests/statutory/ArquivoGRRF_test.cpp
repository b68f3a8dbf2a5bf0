#include "statutory/ArquivoGRRF.h"

#include "GRRFFixture.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::reais;

namespace {

// Positions are 1-based as in the layout.
QString campo(const QString &linha, int de, int ate)
{
    return linha.mid(de - 1, ate - de + 1);
}

void comparaComGolden(const QByteArray &gerado, const QString &nome)
{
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

TEST(ArquivoGRRF, FileMatchesItsGoldenCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caminho = dir.filePath(ArquivoGRRF::nomeArquivo());
    QString erro;
    ASSERT_TRUE(ArquivoGRRF(test::dadosGRRF()).grava(caminho, &erro)) << erro.toStdString();
    const QByteArray gerado = test::leArquivo(caminho);
    EXPECT_EQ(gerado.size(), 5 * 362);
    comparaComGolden(gerado, QStringLiteral("GRRF_SEM_JUSTA_CAUSA.RE"));
}

TEST(ArquivoGRRF, RecordsComeInOrderOfPisWithTheTrailerLast)
{
    DadosGRRF d = test::dadosGRRF();
    RescindidoGRRF terceiro = test::semJustaCausa();
    terceiro.codigo = 30;
    terceiro.nome = QStringLiteral("CARLOS");
    terceiro.pis = QStringLiteral("11111111116");
    d.trabalhadores.push_back(terceiro);
    QString erro;
    const QStringList linhas = ArquivoGRRF(d).registros(&erro);
    ASSERT_EQ(linhas.size(), 6) << erro.toStdString();
    QStringList tipos, pis;
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 360);
        EXPECT_TRUE(l.endsWith(QLatin1Char('*')));
        tipos << l.left(2);
        if (l.startsWith(QStringLiteral("40")))
            pis << campo(l, 33, 43);
    }
    EXPECT_EQ(tipos, (QStringList{"00", "10", "40", "40", "40", "90"}));
    EXPECT_EQ(pis, (QStringList{"10987654320", "11111111116", "12073456180"}));
    EXPECT_EQ(linhas.last(), QStringLiteral("90") + QString(51, QLatin1Char('9')) + QString(306, QLatin1Char(' ')) +
                                 QStringLiteral("*"));
}

TEST(ArquivoGRRF, NoticeIndemnifiedOrWorkedFollowsTheNoticeItems)
{
    const ArquivoGRRF arquivo(test::dadosGRRF());
    QString erro;
    const QString indenizado = arquivo.registro40(test::semJustaCausa(), &erro);
    const QString trabalhado = arquivo.registro40(test::avisoTrabalhado(), &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(campo(indenizado, 176, 176), "2");
    EXPECT_EQ(campo(indenizado, 177, 184), QString(8, QLatin1Char(' ')));
    EXPECT_EQ(campo(indenizado, 239, 253), "000000000294000");
    EXPECT_EQ(campo(trabalhado, 176, 176), "1");
    EXPECT_EQ(campo(trabalhado, 177, 184), "31102026");
    EXPECT_EQ(campo(trabalhado, 239, 253), QString(15, QLatin1Char('0')));
    // A notice item summing to zero is still an indemnified notice.
    RescindidoGRRF zero = test::semJustaCausa();
    zero.avisoIndenizado = Currency();
    EXPECT_EQ(campo(arquivo.registro40(zero, &erro), 176, 176), "2");
}

TEST(ArquivoGRRF, WorkerFieldsFollowTheLayout)
{
    struct Caso {
        const char *nome;
        std::function<void(RescindidoGRRF &)> muda;
        int de, ate;
        QString esperado;
    };
    const std::vector<Caso> casos{
        {"220 monthly hours are 44 a week", [](RescindidoGRRF &) {}, 147, 148, "44"},
        {"180 monthly hours are 36 a week", [](RescindidoGRRF &t) { t.jornada = 180; }, 147, 148, "36"},
        {"200 monthly hours have no week", [](RescindidoGRRF &t) { t.jornada = 200; }, 147, 148, "00"},
        {"alimony by value and percentage", [](RescindidoGRRF &t) {
             t.valorPensao = reais("10,00");
             t.percentualPensao = reais("5,00");
         }, 254, 254, "V"},
        {"alimony by percentage", [](RescindidoGRRF &t) { t.percentualPensao = reais("12,50"); }, 254, 259, "P01250"},
        {"no alimony", [](RescindidoGRRF &) {}, 254, 259, "N00000"},
        {"female", [](RescindidoGRRF &t) { t.sexo = 1; }, 136, 136, "2"},
        {"male", [](RescindidoGRRF &) {}, 136, 136, "1"},
        {"job family of the CBO", [](RescindidoGRRF &) {}, 149, 154, "007632"},
        {"name without accents", [](RescindidoGRRF &) {}, 54, 73, "JOSE CARLOS AMANCIO "},
        {"work card zero-filled", [](RescindidoGRRF &) {}, 124, 135, "0012345" "00001"},
        {"no agreement date", [](RescindidoGRRF &) {}, 186, 193, QString(8, QLatin1Char(' '))},
        {"CPF without punctuation", [](RescindidoGRRF &) {}, 275, 285, "31847620507"},
        {"movement, date and withdrawal", [](RescindidoGRRF &) {}, 163, 175, "I130112026" "01 "},
        {"company is its own taker", [](RescindidoGRRF &) {}, 1, 32, "401" "13927581000153" "1" "13927581000153"},
    };
    const ArquivoGRRF arquivo(test::dadosGRRF());
    for (const Caso &c : casos) {
        RescindidoGRRF t = test::semJustaCausa();
        c.muda(t);
        QString erro;
        const QString linha = arquivo.registro40(t, &erro);
        ASSERT_EQ(linha.size(), 360) << c.nome << ": " << erro.toStdString();
        EXPECT_EQ(campo(linha, c.de, c.ate), c.esperado) << c.nome;
    }
}

TEST(ArquivoGRRF, CompanyRecordsTakeDigitsAndRemoveAccents)
{
    const ArquivoGRRF arquivo(test::dadosGRRF());
    QString erro;
    const QString h = arquivo.registro00(&erro);
    const QString e = arquivo.registro10(&erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(campo(h, 54, 69), "2113927581000153");
    EXPECT_EQ(campo(h, 70, 99), "CONFECCOES SAO JOAO LTDA      ");
    EXPECT_EQ(campo(h, 190, 197), "44990000");
    EXPECT_EQ(campo(h, 220, 231), "007533331000");
    EXPECT_EQ(campo(h, 292, 299), "07122026");
    EXPECT_EQ(campo(e, 1, 3), "101");
    // The CNAE typed with its punctuation keeps its seven digits.
    EXPECT_EQ(campo(e, 206, 216), "1412601" "1" "515");
}

// Every refusal names who and why and leaves no file behind (nor touches an earlier one).
TEST(ArquivoGRRF, FaultsWriteNothing)
{
    struct Caso {
        const char *nome;
        std::function<void(DadosGRRF &)> muda;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"company without CNPJ", [](DadosGRRF &d) { d.empresa.cnpj.clear(); }, "Empresa - CNPJ não informado."},
        {"CNPJ short", [](DadosGRRF &d) { d.empresa.cnpj = QStringLiteral("1392758100015"); },
         "Empresa - CNPJ deve ter 14 dígitos (informado \"1392758100015\")."},
        {"no collection date", [](DadosGRRF &d) { d.recolhimento = QDate(); },
         "Empresa - Data de recolhimento não informada."},
        {"worker without PIS", [](DadosGRRF &d) { d.trabalhadores[1].pis.clear(); },
         "ANA PAULA SOUZA - PIS não informado."},
        {"PIS with letters", [](DadosGRRF &d) { d.trabalhadores[0].pis = QStringLiteral("1207345618X"); },
         "JOSÉ CARLOS AMÂNCIO - PIS deve ter 11 dígitos (informado \"1207345618X\")."},
        {"worker without CPF", [](DadosGRRF &d) { d.trabalhadores[0].cpf.clear(); },
         "JOSÉ CARLOS AMÂNCIO - CPF não informado."},
        {"CNPJ with a wrong check digit", [](DadosGRRF &d) { d.empresa.cnpj = QStringLiteral("13.927.581/0001-54"); },
         "Empresa - CNPJ com dígito verificador inválido (informado \"13927581000154\"), corrija no cadastro."},
        {"PIS with a wrong check digit", [](DadosGRRF &d) { d.trabalhadores[1].pis = QStringLiteral("10987654321"); },
         "ANA PAULA SOUZA - PIS com dígito verificador inválido (informado \"10987654321\"), corrija no cadastro."},
        {"CPF with a wrong check digit", [](DadosGRRF &d) { d.trabalhadores[0].cpf = QStringLiteral("318.476.205-08"); },
         "JOSÉ CARLOS AMÂNCIO - CPF com dígito verificador inválido (informado \"31847620508\"), corrija no cadastro."},
        {"termination without movement code", [](DadosGRRF &d) { d.trabalhadores[0].movimento.clear(); },
         "JOSÉ CARLOS AMÂNCIO - Código de movimentação (SEFIP) da rescisão não informado."},
        {"termination without GRRF date", [](DadosGRRF &d) { d.trabalhadores[0].dataGrrf = QDate(); },
         "JOSÉ CARLOS AMÂNCIO - Data de movimentação da GRRF não informada na rescisão."},
        {"amount beyond its field", [](DadosGRRF &d) { d.trabalhadores[0].saldoRescisao = reais("10000000000000,00"); },
         "JOSÉ CARLOS AMÂNCIO - Saldo para fins rescisórios maior que o campo do arquivo (10.000.000.000.000,00)."},
        {"negative amount", [](DadosGRRF &d) { d.trabalhadores[0].remAtual = reais("-1,00"); },
         "JOSÉ CARLOS AMÂNCIO - Remuneração do mês da rescisão negativo (-1,00)."},
        {"work card beyond its field", [](DadosGRRF &d) { d.trabalhadores[0].ctps = QStringLiteral("12345678"); },
         "JOSÉ CARLOS AMÂNCIO - CTPS com mais de 7 dígitos (informado \"12345678\")."},
        {"name with a line break", [](DadosGRRF &d) { d.trabalhadores[0].nome = QStringLiteral("JOSÉ\nCARLOS"); },
         ""},
        {"empty list", [](DadosGRRF &d) { d.trabalhadores.clear(); },
         "Nenhum funcionário na lista para o arquivo GRRF."},
        {"schooling 12", [](DadosGRRF &d) { d.trabalhadores[0].grau = QStringLiteral("12"); },
         "JOSÉ CARLOS AMÂNCIO - Grau de instrução fora da tabela, de 01 a 11 (informado \"12\")."},
        {"schooling 00", [](DadosGRRF &d) { d.trabalhadores[0].grau = QStringLiteral("00"); },
         "JOSÉ CARLOS AMÂNCIO - Grau de instrução fora da tabela, de 01 a 11 (informado \"00\")."},
        {"CBO of zeros", [](DadosGRRF &d) { d.trabalhadores[0].cbo = QStringLiteral("0000-00"); },
         "JOSÉ CARLOS AMÂNCIO - CBO da função inválido (informado \"0000-00\")."},
    };
    QTemporaryDir dir;
    const QString caminho = dir.filePath(ArquivoGRRF::nomeArquivo());
    for (const Caso &c : casos) {
        DadosGRRF d = test::dadosGRRF();
        c.muda(d);
        QString erro;
        EXPECT_FALSE(ArquivoGRRF(d).grava(caminho, &erro)) << c.nome;
        EXPECT_FALSE(QFile::exists(caminho)) << c.nome;
        if (!c.mensagem.isEmpty())
            EXPECT_EQ(erro, c.mensagem) << c.nome;
        else
            EXPECT_FALSE(erro.isEmpty()) << c.nome;
    }
}

TEST(ArquivoGRRF, SaveCreatesTheFolderAndKeepsAnEarlierFileOnAFault)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("GRRF"));
    test::ScopedPrompter prompter;
    QStringList linhas;
    EXPECT_TRUE(GravaArquivoGRRF(test::dadosGRRF(), pasta, &linhas));
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Arquivo GRRF.RE Gravado com sucesso na pasta selecionada")});
    EXPECT_EQ(linhas.size(), 5);
    const QString arquivo = pasta + QStringLiteral("/GRRF.RE");
    const QByteArray antes = test::leArquivo(arquivo);
    EXPECT_EQ(antes.size(), 5 * 362);

    prompter->clear();
    DadosGRRF d = test::dadosGRRF();
    d.trabalhadores[0].pis.clear();
    EXPECT_FALSE(GravaArquivoGRRF(d, pasta));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("JOSÉ CARLOS AMÂNCIO - PIS não informado.")});
    EXPECT_EQ(test::leArquivo(arquivo), antes);

    prompter->clear();
    const QString semPai = dir.filePath(QStringLiteral("nao/existe"));
    EXPECT_FALSE(GravaArquivoGRRF(test::dadosGRRF(), semPai));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Não foi possivel criar o diretório ") + semPai +
                                                QStringLiteral(" para gravar o Arquivo. Crie Manualmente...")});
}

} // namespace
