#include "banking/RemessaBradesco200.h"
#include "platform/dataset/ClientDataSet.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/Golden.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

RemessaBradesco200::Relogio relogioFixo()
{
    return [] { return QDateTime(QDate(2026, 12, 10), QTime(14, 30, 15)); };
}

FavorecidoRemessa credito(int matFun, const QString &nome, const char *valor)
{
    FavorecidoRemessa f;
    f.matFun = matFun;
    f.nome = nome;
    f.agencia = QStringLiteral("0456");
    f.tipoConta = QStringLiteral("0001");
    f.conta = QStringLiteral("123456");
    f.dvConta = QStringLiteral("7");
    f.liquido = *Currency::parseBrazilian(QString::fromLatin1(valor));
    return f;
}

DadosRemessaBradesco200 remessa(bool comCreditos)
{
    DadosRemessaBradesco200 d;
    EmpresaRemessa &e = d.empresa;
    e.agencia = QStringLiteral("456");
    e.codPgSal = QStringLiteral("PG123");
    e.conta = QStringLiteral("0098765");
    e.dvConta = QStringLiteral("1");
    e.nome = QStringLiteral("PREFEITURA DE VALE");  // shorter than 25
    d.favorecidos.push_back(credito(17, QStringLiteral("MARIA DAS DORES OLIVEIRA"), "1593,90"));
    if (comCreditos) {
        d.favorecidos.push_back(
            credito(123456, QStringLiteral("JOSÉ ROBERTO DA SILVA SANTOS FILHO NETO DE ALMEIDA"), "4630,5"));
        FavorecidoRemessa extra = credito(0, QStringLiteral("CÂMARA MUNICIPAL"), "250,01");
        extra.agencia = QStringLiteral("12");
        extra.tipoConta = QStringLiteral("0002");
        extra.conta = QStringLiteral("98");
        extra.dvConta = QStringLiteral("X");
        d.creditosConta.push_back(extra);
    }
    return d;
}

QString campo(const QString &registro, int de, int ate)
{
    return registro.mid(de - 1, ate - de + 1);
}

// Byte for byte against the golden copy; ZUZAZ_UPDATE_GOLDEN=1 rewrites it (golden/README.md).
void comparaComGolden(const DadosRemessaBradesco200 &dados, const QString &nome)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caminho = dir.filePath(nome);
    QString erro;
    ASSERT_TRUE(RemessaBradesco200(dados, relogioFixo()).grava(caminho, &erro)) << erro.toStdString();
    test::comparaComGolden(test::leArquivo(caminho), QStringLiteral(ZUZAZ_GOLDEN_DIR), nome);
}

TEST(Bradesco200, FileMatchesItsGoldenCopy)
{
    comparaComGolden(remessa(true), QStringLiteral("bradesco200_folha_e_creditos.rem"));
}

TEST(Bradesco200, OneRowGivesHeaderDetailAndTrailerNumberedOneToThree)
{
    const QStringList r = RemessaBradesco200(remessa(false), relogioFixo()).registros();
    ASSERT_EQ(r.size(), 3);
    for (const QString &registro : r)
        EXPECT_EQ(registro.size(), 200) << registro.toStdString();
    EXPECT_EQ(campo(r[0], 195, 200), QStringLiteral("000001"));
    EXPECT_EQ(campo(r[1], 195, 200), QStringLiteral("000002"));
    EXPECT_EQ(campo(r[2], 195, 200), QStringLiteral("000003"));
    EXPECT_EQ(campo(r[2], 1, 14), QStringLiteral("90000000159390"));
    EXPECT_EQ(campo(r[1], 127, 139), QStringLiteral("0000000159390"));
    EXPECT_EQ(campo(r[2], 15, 194), QString(180, QLatin1Char(' ')));
}

TEST(Bradesco200, HeaderCarriesTheCompanyAccountCodeNameAndDate)
{
    const QString h = RemessaBradesco200(remessa(false), relogioFixo()).header();
    EXPECT_EQ(campo(h, 1, 26), QStringLiteral("01REMESSA03CREDITO C/C    "));
    EXPECT_EQ(campo(h, 27, 51), QStringLiteral("00456PG12300987651  PG123"));
    EXPECT_EQ(campo(h, 52, 76), QStringLiteral("PREFEITURA DE VALE       "));  // blank-filled to 25
    EXPECT_EQ(campo(h, 77, 118), QStringLiteral("237BRADESCO       1012202601600BPI10122026"));
    EXPECT_EQ(campo(h, 119, 120), QStringLiteral(" N"));
    DadosRemessaBradesco200 longo = remessa(false);
    longo.empresa.nome = QStringLiteral("MUNICÍPIO DE VALE DO RIO CLARO");
    EXPECT_EQ(campo(RemessaBradesco200(longo, relogioFixo()).header(), 52, 76),
              QStringLiteral("MUNICÍPIO DE VALE DO RIO "));  // cut at 25
}

TEST(Bradesco200, DetailsOfPayrollAndExtraCreditsAndTheirTotal)
{
    const RemessaBradesco200 remessaCompleta(remessa(true), relogioFixo());
    const QStringList r = remessaCompleta.registros();
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(campo(r[1], 1, 62), QStringLiteral("1") + QString(61, QLatin1Char(' ')));
    EXPECT_EQ(campo(r[1], 63, 82), QStringLiteral("004560001001234567  "));
    EXPECT_EQ(campo(r[1], 83, 126), QStringLiteral("MARIA DAS DORES OLIVEIRA              000017"));
    EXPECT_EQ(campo(r[1], 140, 142), QStringLiteral("298"));
    EXPECT_EQ(campo(r[2], 83, 120), QStringLiteral("JOSÉ ROBERTO DA SILVA SANTOS FILHO NET"));  // cut at 38
    EXPECT_EQ(campo(r[2], 121, 139), QStringLiteral("1234560000000463050"));
    // The extra credit: its own account, code 000000, numbered after the payroll rows.
    EXPECT_EQ(campo(r[3], 63, 80), QStringLiteral("00012000200000098X"));
    EXPECT_EQ(campo(r[3], 121, 139), QStringLiteral("0000000000000025001"));
    EXPECT_EQ(campo(r[3], 195, 200), QStringLiteral("000004"));
    // 1593,90 + 4630,50 + 250,01, and the trailer counts itself.
    EXPECT_EQ(campo(r[4], 1, 14), QStringLiteral("90000000647441"));
    EXPECT_EQ(campo(r[4], 195, 200), QStringLiteral("000005"));
    EXPECT_EQ(remessaCompleta.total(), *Currency::parseBrazilian(QStringLiteral("6474,41")));
}

struct CasoInvalido {
    const char *nome;
    std::function<void(DadosRemessaBradesco200 &)> altera;
    QString mensagem;
};

TEST(Bradesco200, AnInvalidInputWritesNothingAndSaysWhy)
{
    const QString maria = QStringLiteral("MARIA DAS DORES OLIVEIRA - ");
    const CasoInvalido casos[] = {
        {"no one to credit",
         [](DadosRemessaBradesco200 &d) {
             d.favorecidos.clear();
             d.creditosConta.clear();
         },
         TextoNenhumFuncionario},
        {"company agency with a letter", [](DadosRemessaBradesco200 &d) { d.empresa.agencia = QStringLiteral("45A"); },
         QStringLiteral("Empresa - Agência de salários deve ter apenas números (informado \"45A\").")},
        {"company account over 7 digits",
         [](DadosRemessaBradesco200 &d) { d.empresa.conta = QStringLiteral("12345678"); },
         QStringLiteral("Empresa - Conta de salários com mais de 7 dígitos (informado \"12345678\").")},
        {"company code over 5", [](DadosRemessaBradesco200 &d) { d.empresa.codPgSal = QStringLiteral("PGS123"); },
         QStringLiteral("Empresa - Código da empresa no banco com mais de 5 caracteres (informado \"PGS123\").")},
        {"employee agency empty", [](DadosRemessaBradesco200 &d) { d.favorecidos[0].agencia.clear(); },
         maria + QStringLiteral("Agência não informada.")},
        {"employee agency not a number",
         [](DadosRemessaBradesco200 &d) { d.favorecidos[0].agencia = QStringLiteral("04-56"); },
         maria + QStringLiteral("Agência deve ter apenas números (informado \"04-56\").")},
        {"account over 8 digits", [](DadosRemessaBradesco200 &d) { d.favorecidos[0].conta = QStringLiteral("123456789"); },
         maria + QStringLiteral("Conta com mais de 8 dígitos (informado \"123456789\").")},
        {"account type over 4", [](DadosRemessaBradesco200 &d) { d.favorecidos[0].tipoConta = QStringLiteral("00001"); },
         maria + QStringLiteral("Tipo de conta com mais de 4 caracteres (informado \"00001\").")},
        {"amount zero", [](DadosRemessaBradesco200 &d) { d.favorecidos[0].liquido = Currency(); },
         maria + QStringLiteral("Valor a creditar deve ser maior que zero.")},
        {"amount over 13 digits",
         [](DadosRemessaBradesco200 &d) { d.favorecidos[0].liquido = *Currency::parseBrazilian(QStringLiteral("100000000000,00")); },
         maria + QStringLiteral("Valor a creditar maior que o campo do arquivo.")},
        {"extra credit without account", [](DadosRemessaBradesco200 &d) { d.creditosConta[0].conta.clear(); },
         QStringLiteral("CÂMARA MUNICIPAL - Agência ou conta bancária não informada.")},
        {"tab in the company's name", [](DadosRemessaBradesco200 &d) { d.empresa.nome = QStringLiteral("PREFEITURA\tX"); },
         QStringLiteral("Empresa - Nome contém um caractere que não pode ir para os arquivos (TAB, na posição 11): "
                        "corrija o texto.")},
        {"name without a Windows-1252 letter",
         [](DadosRemessaBradesco200 &d) { d.favorecidos[0].nome = QStringLiteral("MARIA Ł"); },
         QStringLiteral("Há caracteres sem representação no arquivo (nome ou endereço); corrija o cadastro. "
                        "Arquivo não gerado.")},
    };
    for (const CasoInvalido &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("CREDITO.TXT"));
        {
            QFile anterior(caminho);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("ANTERIOR");
        }
        DadosRemessaBradesco200 d = remessa(true);
        c.altera(d);
        QString erro;
        EXPECT_FALSE(RemessaBradesco200(d, relogioFixo()).grava(caminho, &erro));
        EXPECT_EQ(erro, c.mensagem);
        EXPECT_EQ(test::leArquivo(caminho), QByteArray("ANTERIOR"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("CREDITO.TXT")});
    }
}

// The screen's payroll rows under its filter and the whole extra-credit table become
// the details, in their order, with the complementary amount when asked.
TEST(Bradesco200, InputsComeFromThePayrollRowsAndTheExtraCredits)
{
    ClientDataSet folha;
    for (const char *nome : {"NOME", "MESANO", "AGESAL", "TIPOCTADEP", "CTASAL", "DIGCTA"})
        folha.addFieldDef(QLatin1String(nome), FieldType::String, 40);
    folha.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    folha.addFieldDef(QStringLiteral("LIQUIDO"), FieldType::Currency);
    folha.addFieldDef(QStringLiteral("LIQUIDOCOMP"), FieldType::Currency);
    folha.createDataSet();
    for (const auto &[mat, liq, comp] : {std::tuple{3, "10,00", "1,50"}, std::tuple{8, "20,00", "2,50"},
                                          std::tuple{9, "30,00", "3,50"}}) {
        folha.append();
        folha.fieldByName(QStringLiteral("MATFUN")).setValue(mat);
        folha.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("PESSOA %1").arg(mat));
        folha.fieldByName(QStringLiteral("AGESAL")).setValue(QStringLiteral("0456"));
        folha.fieldByName(QStringLiteral("TIPOCTADEP")).setValue(QStringLiteral("0001"));
        folha.fieldByName(QStringLiteral("CTASAL")).setValue(QStringLiteral("1234"));
        folha.fieldByName(QStringLiteral("DIGCTA")).setValue(QStringLiteral("5"));
        folha.fieldByName(QStringLiteral("LIQUIDO")).setValue(QVariant::fromValue(*Currency::parseBrazilian(QString::fromLatin1(liq))));
        folha.fieldByName(QStringLiteral("LIQUIDOCOMP")).setValue(QVariant::fromValue(*Currency::parseBrazilian(QString::fromLatin1(comp))));
        folha.post();
    }
    folha.setFilter(QStringLiteral("MATFUN <> 8"));
    folha.setFiltered(true);
    folha.last();

    ClientDataSet creditos;
    for (const char *nome : {"NOME", "AGENCIA", "TIPO", "CONTA", "CONTA_DIG", "MESANO"})
        creditos.addFieldDef(QLatin1String(nome), FieldType::String, 40);
    creditos.addFieldDef(QStringLiteral("VALOR"), FieldType::Currency);
    creditos.createDataSet();
    creditos.append();
    creditos.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("CAMARA"));
    creditos.fieldByName(QStringLiteral("AGENCIA")).setValue(QStringLiteral("12"));
    creditos.fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("0002"));
    creditos.fieldByName(QStringLiteral("CONTA")).setValue(QStringLiteral("98"));
    creditos.fieldByName(QStringLiteral("CONTA_DIG")).setValue(QStringLiteral("1"));
    creditos.fieldByName(QStringLiteral("MESANO")).setValue(QStringLiteral("011999"));  // any month
    creditos.fieldByName(QStringLiteral("VALOR")).setValue(QVariant::fromValue(*Currency::parseBrazilian(QStringLiteral("0,99"))));
    creditos.post();

    DadosRemessaBradesco200 d = remessa(false);
    d.favorecidos = FavorecidosDaFolha(folha, true);
    d.creditosConta = CreditosEmConta(&creditos);
    EXPECT_EQ(folha.fieldByName(QStringLiteral("MATFUN")).asInteger(), 9);  // left where it was
    ASSERT_EQ(d.favorecidos.size(), 2u);
    ASSERT_EQ(d.creditosConta.size(), 1u);
    const QStringList r = RemessaBradesco200(d, relogioFixo()).registros();
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(campo(r[1], 121, 139), QStringLiteral("0000030000000000150"));
    EXPECT_EQ(campo(r[2], 121, 139), QStringLiteral("0000090000000000350"));
    EXPECT_EQ(campo(r[3], 63, 80), QStringLiteral("000120002000000981"));
    EXPECT_EQ(campo(r[4], 1, 14), QStringLiteral("90000000000599"));

    test::ScopedPrompter prompter;
    QTemporaryDir dir;
    EXPECT_TRUE(GravaRemessaBradesco200(d, dir.path(), QStringLiteral("CREDITO.TXT"), relogioFixo()));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo gerado com sucesso")});
    EXPECT_EQ(test::leArquivo(dir.filePath(QStringLiteral("CREDITO.TXT"))).size(), 5 * 202);
}

} // namespace
