// The CNAB 240 salary credit of HSBC and Caixa: golden copies, the record counters the
// banks count, the fields each form takes, and the inputs refused before a byte.
#include "banking/RemessaCNAB240.h"

#include "support/Golden.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

const QDateTime momento(QDate(2026, 12, 10), QTime(14, 30, 15));

RemessaCNAB240::Relogio relogioFixo()
{
    return [] { return momento; };
}

FavorecidoRemessa pessoa(int matFun, const QString &nome, const char *liquido, const QString &banco)
{
    FavorecidoRemessa f;
    f.matFun = matFun;
    f.nome = nome;
    f.cpf = QStringLiteral("31847620507");
    f.banco = banco;
    f.agencia = QStringLiteral("0456");
    f.dvAgencia = QStringLiteral("7");
    f.conta = QStringLiteral("0123456");
    f.dvConta = QStringLiteral("0");
    f.mesAno = QStringLiteral("122026");
    f.liquido = *Currency::parseBrazilian(QString::fromLatin1(liquido));
    f.endereco = QStringLiteral("RUA DAS FLORES");
    f.numero = QStringLiteral("125");
    f.complemento = QStringLiteral("CASA 2 FUNDOS");
    f.bairro = QStringLiteral("CENTRO");
    f.cidade = QStringLiteral("VALE DO RIO CLARO");
    f.cep = QStringLiteral("44990000");
    f.uf = QStringLiteral("BA");
    return f;
}

EmpresaRemessa empresa()
{
    EmpresaRemessa e;
    e.cnpj = QStringLiteral("13927581000153");
    e.codPgSal = QStringLiteral("4521");
    e.agencia = QStringLiteral("456");
    e.dvAgencia = QStringLiteral("7");
    e.conta = QStringLiteral("98765");
    e.dvConta = QStringLiteral("1");
    e.nome = QStringLiteral("MUNICÍPIO DE VALE DO RIO CLARO - PREFEITURA MUNICIPAL");
    e.endereco = QStringLiteral("PRAÇA DA MATRIZ");
    e.numero = QStringLiteral("1");
    e.complemento = QStringLiteral("PAÇO");
    e.cidade = QStringLiteral("VALE DO RIO CLARO");
    e.cep = QStringLiteral("44990000");
    e.uf = QStringLiteral("BA");
    return e;
}

// Two people; the second with an accented name longer than 30 and no address number.
void duasPessoas(DadosRemessaCNAB240 &d, const QString &banco)
{
    d.favorecidos.push_back(pessoa(1, QStringLiteral("MARIA DAS DORES OLIVEIRA"), "1593,90", banco));
    FavorecidoRemessa jose = pessoa(2, QStringLiteral("JOSÉ ROBERTO DA SILVA SANTOS FILHO NETO"), "4630,5", banco);
    jose.cpf = QStringLiteral("40293751897");
    jose.numero = QString();
    jose.complemento = QString();
    jose.bairro = QStringLiteral("SÃO JOSÉ");
    d.favorecidos.push_back(jose);
}

DadosRemessaCNAB240 hsbc()
{
    DadosRemessaCNAB240 d;
    d.forma = FormaCNAB240::HSBC;
    d.banco = QStringLiteral("399");
    d.nomeBanco = QStringLiteral("HSBC BANK BRASIL S.A.");
    d.arquivo = 12;
    d.tipoServico = QStringLiteral("30");
    d.formaLancamento = QStringLiteral("01");
    d.dataCredito = QDate(2026, 12, 20);
    d.empresa = empresa();
    duasPessoas(d, QStringLiteral("399"));
    return d;
}

DadosRemessaCNAB240 caixa()
{
    DadosRemessaCNAB240 d;
    d.forma = FormaCNAB240::Caixa;
    d.banco = QStringLiteral("104");
    d.nomeBanco = QStringLiteral("Caixa Econômica Federal");
    d.arquivo = 31;
    d.dataCredito = QDate(2026, 12, 5);
    d.empresa = empresa();
    ContaDebitoRemessa c;
    c.cnpj = QStringLiteral("13927581000153");
    c.convenio = QStringLiteral("123456");
    c.agencia = QStringLiteral("1234");
    c.dvAgencia = QStringLiteral("5");
    c.conta = QStringLiteral("00300000789");
    c.dvConta = QStringLiteral("2");
    c.parametro = QStringLiteral("01");
    c.compromisso = QStringLiteral("0001");
    d.contaDebito = c;
    duasPessoas(d, QStringLiteral("104"));
    return d;
}

void comparaComGolden(const DadosRemessaCNAB240 &dados, const QString &nome)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caminho = dir.filePath(nome);
    QString erro;
    ASSERT_TRUE(RemessaCNAB240(dados, relogioFixo()).grava(caminho, &erro)) << erro.toStdString();
    test::comparaComGolden(test::leArquivo(caminho), QStringLiteral(ZUZAZ_GOLDEN_DIR), nome);
}

QString campo(const QString &registro, int de, int ate)
{
    return registro.mid(de - 1, ate - de + 1);
}

TEST(HsbcCnab240, GoldenFileTwoPeople)
{
    comparaComGolden(hsbc(), QStringLiteral("cnab240_hsbc.rem"));
}

TEST(CaixaCnab240, GoldenFileTwoPeople)
{
    comparaComGolden(caixa(), QStringLiteral("cnab240_caixa.rem"));
}

// HSBC counts records, not the batch: A and B of a person share one number from 3 on,
// and the file has no batch trailer.
TEST(HsbcCnab240, SegmentsShareTheRecordNumberAndTheTrailerCountsRowsPlusThree)
{
    const QStringList r = RemessaCNAB240(hsbc(), relogioFixo()).registros();
    ASSERT_EQ(r.size(), 7);
    for (const QString &registro : r)
        EXPECT_EQ(registro.size(), 240);
    EXPECT_EQ(campo(r[2], 9, 13), QStringLiteral("00003"));
    EXPECT_EQ(campo(r[3], 9, 13), QStringLiteral("00003"));
    EXPECT_EQ(campo(r[4], 9, 13), QStringLiteral("00004"));
    EXPECT_EQ(campo(r[5], 9, 13), QStringLiteral("00004"));
    EXPECT_EQ(campo(r[6], 1, 29), QStringLiteral("39999999         000001000005"));
    EXPECT_EQ(campo(r[1], 4, 18), QStringLiteral("00121C3001020 1"));
    EXPECT_EQ(campo(r[2], 74, 89), QStringLiteral("FP00000001122026"));
    EXPECT_EQ(campo(r[2], 122, 134), QStringLiteral("0000000159390"));
    EXPECT_EQ(campo(r[3], 33, 47), QStringLiteral("CASA           "));  // the first 5 characters of the complement
}

// Caixa counts the batch: A and B numbered apart, batch trailer 2 × rows + 2 with the
// total, file trailer 2 × rows + 4; the environment letter and the day of the credit.
TEST(CaixaCnab240, BatchSequenceTrailersAndEnvironment)
{
    DadosRemessaCNAB240 d = caixa();
    const QStringList r = RemessaCNAB240(d, relogioFixo()).registros();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(campo(r[0], 41, 41), QStringLiteral("P"));
    EXPECT_EQ(campo(r[0], 103, 132), QStringLiteral("CAIXA ECONOMICA FEDERAL       "));  // no accents, as every text of the file
    EXPECT_EQ(campo(r[0], 73, 102), QStringLiteral("MUNICIPIO DE VALE DO RIO CLARO"));
    EXPECT_EQ(campo(r[2], 9, 13), QStringLiteral("00001"));
    EXPECT_EQ(campo(r[3], 9, 13), QStringLiteral("00002"));
    EXPECT_EQ(campo(r[5], 9, 13), QStringLiteral("00004"));
    EXPECT_EQ(campo(r[2], 151, 152), QStringLiteral("05"));
    EXPECT_EQ(campo(r[6], 18, 41), QStringLiteral("000006000000000000622440"));
    EXPECT_EQ(campo(r[7], 24, 29), QStringLiteral("000008"));
    // The batch is 0001 (FEBRABAN numbers a file's batches from 1); the file number 31
    // is the header's sequence (NSA).
    EXPECT_EQ(campo(r[0], 158, 163), QStringLiteral("000031"));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(campo(r[i], 4, 7), QStringLiteral("0001")) << i;
    d.ambienteTeste = true;
    EXPECT_EQ(campo(RemessaCNAB240(d, relogioFixo()).registros()[0], 41, 41), QStringLiteral("T"));
}

// Every refusal comes before a byte: the file is not created, the message says who and
// what.
TEST(Cnab240Bancos, RefusedInputsWriteNothing)
{
    struct Caso {
        const char *nome;
        std::function<void(DadosRemessaCNAB240 &)> muda;
        const char *trecho;
    };
    const Caso casos[] = {
        {"tab in a name", [](auto &d) { d.favorecidos[0].nome = QStringLiteral("MARIA\tDORES"); }, "MARIA\tDORES - Nome"},
        {"line break in the address", [](auto &d) { d.favorecidos[1].endereco = QStringLiteral("RUA A\r\nB"); },
         "Endereço"},
        {"CPF of ten digits", [](auto &d) { d.favorecidos[0].cpf = QStringLiteral("3184762050"); }, "CPF deve ter 11"},
        {"CPF with a wrong check digit", [](auto &d) { d.favorecidos[0].cpf = QStringLiteral("31847620508"); },
         "CPF com dígito verificador inválido (informado \"31847620508\")"},
        {"no account", [](auto &d) { d.favorecidos[0].conta.clear(); }, "Agência ou conta bancária não informada"},
        {"zero net", [](auto &d) { d.favorecidos[1].liquido = Currency(); }, "maior que zero"},
        {"address number too long", [](auto &d) { d.favorecidos[0].numero = QStringLiteral("123456"); },
         "Número do endereço com mais de 5"},
        {"agency too long", [](auto &d) { d.favorecidos[0].agencia = QStringLiteral("123456"); }, "Agência com mais de 5"},
        {"control character in the company's name", [](auto &d) { d.empresa.nome = QStringLiteral("PREFEITURA\tX"); },
         "Nome da empresa"},
    };
    for (const auto forma : {FormaCNAB240::HSBC, FormaCNAB240::Caixa}) {
        for (const Caso &c : casos) {
            DadosRemessaCNAB240 d = forma == FormaCNAB240::HSBC ? hsbc() : caixa();
            c.muda(d);
            QTemporaryDir dir;
            const QString caminho = dir.filePath(QStringLiteral("x.rem"));
            QString erro;
            EXPECT_FALSE(RemessaCNAB240(d, relogioFixo()).grava(caminho, &erro)) << c.nome;
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << erro.toStdString();
            EXPECT_FALSE(QFile::exists(caminho)) << c.nome;
        }
    }
    // Caixa without the covenant's debit account.
    DadosRemessaCNAB240 d = caixa();
    d.contaDebito.reset();
    EXPECT_EQ(RemessaCNAB240(d, relogioFixo()).valida(), QStringLiteral("Escolha a conta para débito (convênio) da Caixa."));
}

// The CNPJ of the file and batch headers, in each of the five forms: a number the bank
// would refuse, or take for another company's, stops the file before its first byte and
// names the company (or the debit account's holder) whose register must be corrected.
TEST(Cnab240, TheHeadersCnpjIsCheckedInEveryFormBeforeAByteIsWritten)
{
    const QString prefeitura = QStringLiteral("MUNICÍPIO DE VALE DO RIO CLARO - PREFEITURA MUNICIPAL");
    auto bradesco = [] {
        DadosRemessaCNAB240 d;
        d.banco = QStringLiteral("237");
        d.nomeBanco = QStringLiteral("BANCO BRADESCO S.A.");
        d.arquivo = 12;
        d.layout = QStringLiteral("89");
        d.dataCredito = QDate(2026, 12, 20);
        d.empresa = empresa();
        duasPessoas(d, QStringLiteral("237"));
        return d;
    };
    struct Forma {
        const char *nome;
        std::function<DadosRemessaCNAB240()> monta;
        std::function<void(DadosRemessaCNAB240 &, const QString &)> poeCnpj;
        QString quem;
    };
    const auto daEmpresa = [](DadosRemessaCNAB240 &d, const QString &c) { d.empresa.cnpj = c; };
    const auto daConta = [](DadosRemessaCNAB240 &d, const QString &c) { d.contaDebito->cnpj = c; };
    const Forma formas[] = {
        {"Bradesco, the company's salary account", bradesco, daEmpresa, QStringLiteral("Empresa ") + prefeitura},
        {"Bradesco, a debit account",
         [&] {
             DadosRemessaCNAB240 d = bradesco();
             ContaDebitoRemessa c = caixa().contaDebito.value();
             c.convenio = QStringLiteral("0000123456");
             c.titular = QStringLiteral("MUNICIPIO DE VALE DO RIO CLARO - FOLHA");
             d.contaDebito = c;
             return d;
         },
         daConta, QStringLiteral("Conta para débito de MUNICIPIO DE VALE DO RIO CLARO - FOLHA")},
        {"the deposit list's reduced form",
         [&] {
             DadosRemessaCNAB240 d = bradesco();
             d.descricaoDeposito = QStringLiteral("SALARIO 12/2026");
             return d;
         },
         daEmpresa, QStringLiteral("Empresa ") + prefeitura},
        {"HSBC", hsbc, daEmpresa, QStringLiteral("Empresa ") + prefeitura},
        {"Caixa, its covenant's debit account without a holder", caixa, daConta,
         QStringLiteral("Conta para débito de ") + prefeitura},
    };
    const QString digito = QStringLiteral("CNPJ com dígito verificador inválido (informado \"%1\"), corrija no cadastro.");
    const QString largura = QStringLiteral("CNPJ deve ter 14 números (informado \"%1\").");
    const struct {
        const char *nome;
        QString cnpj, mensagem;
    } casos[] = {
        {"wrong check digit", QStringLiteral("13927581000154"), digito.arg(QStringLiteral("13927581000154"))},
        {"first check digit wrong", QStringLiteral("13927581000163"), digito.arg(QStringLiteral("13927581000163"))},
        {"one repeated digit", QStringLiteral("11111111111111"), digito.arg(QStringLiteral("11111111111111"))},
        {"all zeros", QStringLiteral("00000000000000"), digito.arg(QStringLiteral("00000000000000"))},
        {"empty", QStringLiteral("  "), QStringLiteral("CNPJ não informado, corrija no cadastro.")},
        {"thirteen digits", QStringLiteral("1392758100015"), largura.arg(QStringLiteral("1392758100015"))},
        {"with its punctuation", QStringLiteral("13.927.581/0001-53"), largura.arg(QStringLiteral("13.927.581/0001-53"))},
    };
    for (const Forma &f : formas) {
        SCOPED_TRACE(f.nome);
        ASSERT_EQ(RemessaCNAB240(f.monta(), relogioFixo()).valida(), QString()) << "the sound file of the form";
        for (const auto &c : casos) {
            SCOPED_TRACE(c.nome);
            DadosRemessaCNAB240 d = f.monta();
            f.poeCnpj(d, c.cnpj);
            QTemporaryDir dir;
            const QString caminho = dir.filePath(QStringLiteral("SALARIO.REM"));
            QString erro;
            EXPECT_FALSE(RemessaCNAB240(d, relogioFixo()).grava(caminho, &erro));
            EXPECT_EQ(erro, f.quem + QStringLiteral(" - ") + c.mensagem);
            EXPECT_FALSE(QFile::exists(caminho));
        }
    }
}

} // namespace
