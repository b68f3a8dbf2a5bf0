#include "BancosFixture.h"
#include "banking/RemessaBB.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/Golden.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

FavorecidoRemessa pessoa(int codigo, const QString &nome, const char *valor)
{
    FavorecidoRemessa f;
    f.matFun = codigo;
    f.nome = nome;
    f.cpf = QStringLiteral("31847620507");
    f.banco = QStringLiteral("001");
    f.agencia = QStringLiteral("2201");
    f.dvAgencia = QStringLiteral("8");
    f.conta = QStringLiteral("34567");
    f.dvConta = QStringLiteral("X");
    f.tipoConta = QStringLiteral("1");
    f.endereco = QStringLiteral("RUA DAS FLORES, 125");
    f.cidade = QStringLiteral("VALE DO RIO CLARO");
    f.cep = QStringLiteral("44990000");
    f.uf = QStringLiteral("BA");
    f.liquido = *Currency::parseBrazilian(QString::fromLatin1(valor));
    return f;
}

DadosRemessaBB remessa(FormaRemessaBB forma)
{
    DadosRemessaBB d;
    d.forma = forma;
    d.dataCredito = QDate(2026, 12, 20);
    d.favorecidos.push_back(pessoa(1, QStringLiteral("MARIA DAS DORES OLIVEIRA"), "7,00"));
    FavorecidoRemessa jose = pessoa(123, QStringLiteral("JOSÉ ROBERTO DA SILVA SANTOS FILHO NETO"), "4630,5");
    jose.cpf = QStringLiteral("40293751897");
    jose.endereco.clear();  // no address in the register
    jose.cidade.clear();
    jose.cep.clear();
    jose.uf.clear();
    d.favorecidos.push_back(jose);
    return d;
}

QString campo(const QString &registro, int de, int ate)
{
    return registro.mid(de - 1, ate - de + 1);
}

// Byte for byte against the golden copy; ZUZAZ_UPDATE_GOLDEN=1 rewrites it (golden/README.md).
void comparaComGolden(const DadosRemessaBB &dados, const QString &nome)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caminho = dir.filePath(nome);
    QString erro;
    ASSERT_TRUE(RemessaBB(dados).grava(caminho, &erro)) << erro.toStdString();
    test::comparaComGolden(test::leArquivo(caminho), QStringLiteral(ZUZAZ_GOLDEN_DIR), nome);
}

TEST(BancoBrasilFile, PaymentFileMatchesItsGoldenCopy)
{
    comparaComGolden(remessa(FormaRemessaBB::Pagamento), QStringLiteral("bb_pagamento.rem"));
}

TEST(BancoBrasilFile, RegistrationFileMatchesItsGoldenCopy)
{
    comparaComGolden(remessa(FormaRemessaBB::Completo), QStringLiteral("bb_completo.rem"));
}

TEST(BancoBrasilFile, PaymentLineFillsItsFields)
{
    const QStringList r = RemessaBB(remessa(FormaRemessaBB::Pagamento)).registros();
    ASSERT_EQ(r.size(), 2);  // no header, no trailer
    for (const QString &linha : r)
        EXPECT_EQ(linha.size(), 176);
    EXPECT_EQ(campo(r[0], 1, 45), QStringLiteral("MARIA DAS DORES OLIVEIRA      100031847620507"));
    EXPECT_EQ(campo(r[0], 46, 53), QStringLiteral("20122026"));
    EXPECT_EQ(campo(r[0], 54, 68), QStringLiteral("000000000000700"));  // 7,00
    EXPECT_EQ(campo(r[0], 69, 88), QStringLiteral("00000000000000000001"));
    EXPECT_EQ(campo(r[0], 89, 115), QStringLiteral("0106300012201800000034567X0"));
    EXPECT_EQ(campo(r[0], 116, 176),
              QStringLiteral("RUA DAS FLORES, 125           VALE DO RIO CLARO   44990000BA0"));
    EXPECT_EQ(campo(r[1], 1, 30), QStringLiteral("JOSÉ ROBERTO DA SILVA SANTOS F"));  // cut at 30
    EXPECT_EQ(campo(r[1], 54, 68), QStringLiteral("000000000463050"));
    // No address: blanks at 116-165 and eight zeros at 166-173.
    EXPECT_EQ(campo(r[1], 116, 165), QString(50, QLatin1Char(' ')));
    EXPECT_EQ(campo(r[1], 166, 176), QStringLiteral("00000000  0"));
}

TEST(BancoBrasilFile, RegistrationLineFillsItsFields)
{
    const QStringList r = RemessaBB(remessa(FormaRemessaBB::Completo)).registros();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].size(), 125);
    EXPECT_EQ(campo(r[0], 31, 65), QStringLiteral("1000318476205070010220100000034567X"));
    EXPECT_EQ(campo(r[0], 66, 125),
              QStringLiteral("RUA DAS FLORES, 125           VALE DO RIO CLARO   44990000BA"));
}

TEST(BancoBrasilFile, FileNamesOfTheTwoForms)
{
    qputenv("VELMO_HOME", QByteArray("/tmp/velmo-teste"));
    EXPECT_EQ(NomeArquivoRemessaBB(FormaRemessaBB::Pagamento, QStringLiteral("/dados"), QStringLiteral("BB.TXT"),
                                   QStringLiteral("122026"), 3),
              QStringLiteral("/dados/BB.TXT"));
    EXPECT_TRUE(NomeArquivoRemessaBB(FormaRemessaBB::Completo, QString(), QString(), QStringLiteral("122026"), 3)
                    .endsWith(QStringLiteral("CAD122603.REM")));
    EXPECT_EQ(InfPagtoBancoBrasil(QStringLiteral("34567"), QDate(2026, 12, 20)),
              QStringLiteral("Crédito na Conta ->>>34567 Do Banco do Brasil Em ->>>20/12/2026"));
}

struct CasoInvalido {
    const char *nome;
    std::function<void(DadosRemessaBB &)> altera;
    QString mensagem;
};

TEST(BancoBrasilFile, AnInvalidInputWritesNothingAndSaysWhy)
{
    const QString maria = QStringLiteral("MARIA DAS DORES OLIVEIRA - ");
    const CasoInvalido casos[] = {
        {"no one to credit", [](DadosRemessaBB &d) { d.favorecidos.clear(); }, TextoNenhumFuncionario},
        {"no credit date", [](DadosRemessaBB &d) { d.dataCredito = QDate(); },
         QStringLiteral("Data do crédito não informada.")},
        {"missing CPF", [](DadosRemessaBB &d) { d.favorecidos[0].cpf.clear(); }, maria + QStringLiteral("CPF não informado.")},
        {"agency over 4 digits", [](DadosRemessaBB &d) { d.favorecidos[0].agencia = QStringLiteral("22018"); },
         maria + QStringLiteral("Agência com mais de 4 dígitos (informado \"22018\").")},
        {"account over 11 digits", [](DadosRemessaBB &d) { d.favorecidos[0].conta = QStringLiteral("123456789012"); },
         maria + QStringLiteral("Conta com mais de 11 dígitos (informado \"123456789012\").")},
        {"account type over 2 digits", [](DadosRemessaBB &d) { d.favorecidos[0].tipoConta = QStringLiteral("0001"); },
         maria + QStringLiteral("Tipo de conta com mais de 2 dígitos (informado \"0001\").")},
        {"two check digits", [](DadosRemessaBB &d) { d.favorecidos[0].dvConta = QStringLiteral("12"); },
         maria + QStringLiteral("Dígito da conta com mais de 1 caracteres (informado \"12\").")},
        {"amount zero", [](DadosRemessaBB &d) { d.favorecidos[0].liquido = Currency(); },
         maria + QStringLiteral("Valor a creditar deve ser maior que zero.")},
        {"postal code with a dash", [](DadosRemessaBB &d) { d.favorecidos[0].cep = QStringLiteral("44990-000"); },
         maria + QStringLiteral("CEP deve ter apenas números (informado \"44990-000\").")},
        {"blank beneficiary name", [](DadosRemessaBB &d) { d.favorecidos[0].nome = QStringLiteral(" "); },
         QStringLiteral("Funcionário 1 - Nome do favorecido não informado.")},
        {"CPF of ten digits", [](DadosRemessaBB &d) { d.favorecidos[0].cpf = QStringLiteral("3184762050"); },
         maria + QStringLiteral("CPF deve ter 11 números (informado \"3184762050\").")},
        {"CPF with a wrong check digit", [](DadosRemessaBB &d) { d.favorecidos[0].cpf = QStringLiteral("31847620508"); },
         maria + QStringLiteral("CPF com dígito verificador inválido (informado \"31847620508\"), corrija no cadastro.")},
        {"agency check digit a symbol", [](DadosRemessaBB &d) { d.favorecidos[0].dvAgencia = QStringLiteral("-"); },
         maria + QStringLiteral("Dígito da agência deve ser um número ou uma letra, como o X (informado \"-\").")},
        {"line break in the address", [](DadosRemessaBB &d) { d.favorecidos[0].endereco = QStringLiteral("RUA A\nCASA 2"); },
         maria + QStringLiteral("Endereço contém um caractere que não pode ir para os arquivos (quebra de linha, na "
                                "posição 6): corrija o texto.")},
    };
    for (const CasoInvalido &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("BB.TXT"));
        {
            QFile anterior(caminho);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("ANTERIOR");
        }
        DadosRemessaBB d = remessa(FormaRemessaBB::Pagamento);
        c.altera(d);
        QString erro;
        EXPECT_FALSE(RemessaBB(d).grava(caminho, &erro));
        EXPECT_EQ(erro, c.mensagem);
        EXPECT_EQ(test::leArquivo(caminho), QByteArray("ANTERIOR"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("BB.TXT")});
    }
}

// Banco do Brasil writes a check digit of 10 as "X", for the agency as for the account:
// such an employee is paid through the file, the digit written in capitals.
TEST(BancoBrasilFile, AgencyCheckDigitXIsAccepted)
{
    for (const FormaRemessaBB forma : {FormaRemessaBB::Pagamento, FormaRemessaBB::Completo}) {
        DadosRemessaBB d = remessa(forma);
        d.favorecidos[0].dvAgencia = QStringLiteral("X");
        d.favorecidos[1].dvAgencia = QStringLiteral("x");
        d.favorecidos[1].dvConta = QStringLiteral("x");
        const RemessaBB r(d);
        EXPECT_EQ(r.valida(), QString());
        const QStringList linhas = r.registros();
        ASSERT_EQ(linhas.size(), 2);
        if (forma == FormaRemessaBB::Pagamento) {
            EXPECT_EQ(campo(linhas[0], 98, 103), QStringLiteral("2201X0"));
            EXPECT_EQ(campo(linhas[1], 98, 103), QStringLiteral("2201X0"));
            EXPECT_EQ(campo(linhas[1], 114, 114), QStringLiteral("X"));
        } else {
            EXPECT_EQ(campo(linhas[1], 65, 65), QStringLiteral("X"));
        }
    }
}

// The screen's payroll rows: the writer reads the register row of each and notes the
// credit on the payroll row.
class BancoBrasilCredit : public test::BancosFixture {
protected:
    ClientDataSet folha;

    void SetUp() override
    {
        BancosFixture::SetUp();
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, BCOSAL, AGESAL, DVAGESAL, CTASAL, "
                            "DIGCTA, TIPOCTADEP, ENDERECO, NOMCID, NUMCEP, UF) VALUES (1, 1, 'MARIA DAS DORES', "
                            "'31847620507', '001', '2201', '8', '34567', 'X', '1', 'RUA DAS FLORES', 'VALE', "
                            "'44990000', 'BA')"));
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, BCOSAL, AGESAL, DVAGESAL, CTASAL, "
                            "DIGCTA, TIPOCTADEP) VALUES (2, 1, 'JOANA LIMA', '52718409304', '001', '3302', '1', "
                            "'7788', '2', '1')"));
        for (const auto &[mat, liq, comp] : {std::tuple{1, "1500.25", "10.00"}, std::tuple{2, "7.00", "0"}})
            exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, LOTE, LIQUIDO, LIQUIDOCOMP) "
                                "VALUES (?, 1, '122026', 3, ?, ?)"),
                 {mat, QString::fromLatin1(liq), QString::fromLatin1(comp)});
        folha.setConnection(&dados->TOLV.connection());
        folha.setCommandText(QStringLiteral("select f.MATFUN, f.EMPRESA, f.MESANO, f.LOTE, f.LIQUIDO, f.LIQUIDOCOMP, "
                                            "f.INF_PAGTO, f.LINHA, fu.CTASAL from FOLGERAL f inner join FUNCIONARIOS "
                                            "fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA) order by f.MATFUN desc"));
        folha.setUpdateTable(QStringLiteral("FOLGERAL"));
        folha.setKeyFields(QStringLiteral("MATFUN;EMPRESA;MESANO"));
        folha.open();
    }
    void TearDown() override
    {
        folha.close();
        BancosFixture::TearDown();
    }
    QString infPagto(int mat)
    {
        return scalar(QStringLiteral("SELECT INF_PAGTO FROM FOLGERAL WHERE MATFUN = ?"), {mat}).toString();
    }
    int linha(int mat) { return scalar(QStringLiteral("SELECT LINHA FROM FOLGERAL WHERE MATFUN = ?"), {mat}).toInt(); }
};

TEST_F(BancoBrasilCredit, WritesOneLinePerRowInOrderAndNotesEachRow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(GravaRemessaBancoBrasil(dados->TOLV.connection(), 1, folha, false, FormaRemessaBB::Pagamento,
                                        QDate(2026, 12, 20), dir.path(), QStringLiteral("BB.TXT")));
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Arquivo gerado em :") + dir.path() + QStringLiteral("/BB.TXT")});
    const QList<QByteArray> linhas = test::leArquivo(dir.filePath(QStringLiteral("BB.TXT"))).split('\n');
    ASSERT_EQ(linhas.size(), 3);  // two lines, each ending in CR LF
    EXPECT_TRUE(linhas[0].startsWith("JOANA LIMA"));
    EXPECT_EQ(linhas[0].mid(53, 15), QByteArray("000000000000700"));
    EXPECT_EQ(linhas[1].mid(53, 15), QByteArray("000000000150025"));
    EXPECT_EQ(infPagto(2), QStringLiteral("Crédito na Conta ->>>7788 Do Banco do Brasil Em ->>>20/12/2026"));
    EXPECT_EQ(linha(2), 1);
    EXPECT_EQ(linha(1), 2);

    // A second run notes the new date; the complementary payroll credits its own amount.
    folha.setFilter(QStringLiteral("MATFUN = 1"));
    folha.setFiltered(true);
    ASSERT_TRUE(GravaRemessaBancoBrasil(dados->TOLV.connection(), 1, folha, true, FormaRemessaBB::Pagamento,
                                        QDate(2026, 12, 22), dir.path(), QStringLiteral("BB.TXT")));
    const QByteArray segunda = test::leArquivo(dir.filePath(QStringLiteral("BB.TXT")));
    EXPECT_EQ(segunda.mid(53, 15), QByteArray("000000000001000"));
    EXPECT_EQ(infPagto(1), QStringLiteral("Crédito na Conta ->>>34567 Do Banco do Brasil Em ->>>22/12/2026"));
    EXPECT_EQ(linha(1), 1);
}

TEST_F(BancoBrasilCredit, AFaultWritesNothingAndTouchesNoRow)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CTASAL = '12345-6' WHERE CODIGO = 1"));
    QTemporaryDir dir;
    EXPECT_FALSE(GravaRemessaBancoBrasil(dados->TOLV.connection(), 1, folha, false, FormaRemessaBB::Pagamento,
                                         QDate(2026, 12, 20), dir.path(), QStringLiteral("BB.TXT")));
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("MARIA DAS DORES - Conta deve ter apenas números (informado \"12345-6\").")});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("BB.TXT"))));
    EXPECT_TRUE(infPagto(1).isEmpty());
    EXPECT_TRUE(infPagto(2).isEmpty());
}

} // namespace
