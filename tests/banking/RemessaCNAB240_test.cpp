/*
 * Checks a Bradesco salary remittance column by column and makes sure bad input is refused without
 * touching the file on disk. remessa() builds the sample data, with pessoa() supplying the people
 * to credit, and relogioFixo() freezes the clock so that the written date and time can be
 * compared. Two tests send the data through grava() and compare the bytes with a golden copy;
 * others take the records in memory and cut columns out with campo(). The sample comes in two
 * forms, and the record indexes used in a test depend on which one it asked for.
 */
#include "banking/RemessaCNAB240.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/Golden.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// This moment ends up in expected text: 10122026143015 in the file header and 143015 in segment A.
// Changing it means changing those strings and the golden copies too.
const QDateTime momento(QDate(2026, 12, 10), QTime(14, 30, 15));

// The lambda needs no capture because momento has static storage, so the clock can be called at
// any time after this function has returned.
RemessaCNAB240::Relogio relogioFixo()
{
    return [] { return momento; };
}

// Gives a person who passes validation, so a test can spoil one field and know which one caused
// the refusal. liquido must be a valid Brazilian number with a decimal comma, since the parse
// result is dereferenced unchecked.
FavorecidoRemessa pessoa(int matFun, const QString &nome, const char *liquido)
{
    FavorecidoRemessa f;
    f.matFun = matFun;
    f.nome = nome;
    // The check digits are correct (07 for 318476205), as validation recomputes them.
    f.cpf = QStringLiteral("31847620507");
    // Shorter than its column on purpose: four digits come out zero-filled to five, 00456.
    f.agencia = QStringLiteral("0456");
    f.dvAgencia = QStringLiteral("7");
    f.conta = QStringLiteral("0123456");
    f.dvConta = QStringLiteral("0");
    f.mesAno = QStringLiteral("122026");
    f.liquido = *Currency::parseBrazilian(QString::fromLatin1(liquido));
    f.endereco = QStringLiteral("RUA DAS FLORES");
    f.numero = QStringLiteral("125");
    f.complemento = QStringLiteral("CASA 2");
    f.bairro = QStringLiteral("CENTRO");
    f.cidade = QStringLiteral("VALE DO RIO CLARO");
    f.cep = QStringLiteral("44990000");
    f.uf = QStringLiteral("BA");
    return f;
}

// With a debit account the remittance has two people and gives eight records; without one it has a
// single person and gives six. The company data is the same in both forms, so differences between
// their headers come from the debit account.
DadosRemessaCNAB240 remessa(bool comContaDebito)
{
    DadosRemessaCNAB240 d;
    d.banco = QStringLiteral("237");
    d.nomeBanco = QStringLiteral("BANCO BRADESCO S.A.");
    d.arquivo = 12;
    d.layout = QStringLiteral("89");
    d.dataCredito = QDate(2026, 12, 20);
    EmpresaRemessa &e = d.empresa;
    e.cnpj = QStringLiteral("13927581000153");
    e.codPgSal = QStringLiteral("PGS123");
    // Three digits here against four in the debit account: both are written as 00456, which shows
    // that the filling depends on the column and not on the input.
    e.agencia = QStringLiteral("456");
    e.dvAgencia = QStringLiteral("7");
    e.conta = QStringLiteral("98765");
    e.dvConta = QStringLiteral("1");
    // Longer than the 30 columns of the header, and the cut falls exactly after CLARO.
    e.nome = QStringLiteral("MUNICÍPIO DE VALE DO RIO CLARO - PREFEITURA MUNICIPAL");
    e.endereco = QStringLiteral("PRAÇA DA MATRIZ");
    e.numero = QStringLiteral("1");
    e.complemento = QStringLiteral("PAÇO");
    e.cidade = QStringLiteral("VALE DO RIO CLARO");
    e.cep = QStringLiteral("44990000");
    e.uf = QStringLiteral("BA");
    if (comContaDebito) {
        ContaDebitoRemessa c;
        c.cnpj = QStringLiteral("13927581000153");
        c.convenio = QStringLiteral("0000123456");
        c.agencia = QStringLiteral("0456");
        c.dvAgencia = QStringLiteral("7");
        c.conta = QStringLiteral("0001234");
        c.dvConta = QStringLiteral("5");
        c.titular = QStringLiteral("MUNICIPIO DE VALE DO RIO CLARO - FOLHA");
        d.contaDebito = c;
        d.favorecidos.push_back(pessoa(1, QStringLiteral("MARIA DAS DORES OLIVEIRA"), "1593,90"));
        // The name has more than 30 letters to exercise the cut, and "4630,5" has a single decimal
        // to show that it counts as 4630,50.
        FavorecidoRemessa jose = pessoa(2, QStringLiteral("JOSÉ ROBERTO DA SILVA SANTOS FILHO NETO"), "4630,5");
        // Another CPF with correct check digits (97). The invalid-input test changes its last
        // digit to 8 to get a refusal.
        jose.cpf = QStringLiteral("40293751897");
        jose.numero = QString();  // no address number
        jose.complemento = QString();
        jose.bairro = QStringLiteral("SÃO JOSÉ");
        d.favorecidos.push_back(jose);
    } else {
        d.favorecidos.push_back(pessoa(5, QStringLiteral("ANA"), "7,00"));
    }
    return d;
}

// The file is compared byte for byte with its golden copy. With ZUZAZ_UPDATE_GOLDEN=1
// the copy is rewritten instead (see golden/README.md) and the test fails to say so.
void comparaComGolden(const DadosRemessaCNAB240 &dados, const QString &nome)
{
    // The directory and the file in it are removed when the helper returns, so the bytes must be
    // read before that.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caminho = dir.filePath(nome);
    QString erro;
    // Going through grava() rather than registros() brings the encoding and the line ends into the
    // comparison. The ASSERT macros leave this helper alone, not the calling test, so a caller
    // should have nothing after the call that relies on its success.
    ASSERT_TRUE(RemessaCNAB240(dados, relogioFixo()).grava(caminho, &erro)) << erro.toStdString();
    test::comparaComGolden(test::leArquivo(caminho), QStringLiteral(ZUZAZ_GOLDEN_DIR), nome);
}

TEST(BradescoCnab240, DebitAccountFileMatchesItsGoldenCopy)
{
    comparaComGolden(remessa(true), QStringLiteral("cnab240_bradesco_conta_debito.rem"));
}

TEST(BradescoCnab240, CompanyAccountFileMatchesItsGoldenCopy)
{
    comparaComGolden(remessa(false), QStringLiteral("cnab240_bradesco_empresa.rem"));
}

// Takes columns as the bank's layout states them, counted from 1 with both ends included, while
// mid() wants a start from 0 and a length. For example, campo(r, 9, 14) becomes mid(8, 6).
QString campo(const QString &registro, int de, int ate)
{
    return registro.mid(de - 1, ate - de + 1);
}

// The smallest remittance with a payment: file header, batch header, segments A and B, batch
// trailer, file trailer.
TEST(BradescoCnab240, OnePersonGivesSixRecordsWithTheirSequencesAndCounts)
{
    const QStringList r = RemessaCNAB240(remessa(false), relogioFixo()).registros();
    // An ASSERT, because the lines below index up to r[5] and would run past the end of a shorter
    // list.
    ASSERT_EQ(r.size(), 6);
    for (const QString &registro : r)
        EXPECT_EQ(registro.size(), 240) << registro.toStdString();
    // Column 8 holds the record type. Segments A and B share type 3 and are told apart by the
    // letter in column 14.
    const QStringList tipos{campo(r[0], 8, 8), campo(r[1], 8, 8), campo(r[2], 8, 8),
                            campo(r[3], 8, 8), campo(r[4], 8, 8), campo(r[5], 8, 8)};
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3"),
                                  QStringLiteral("5"), QStringLiteral("9")}));
    // Columns 9 to 13 number the segments inside the batch, so a person takes two numbers.
    EXPECT_EQ(campo(r[2], 9, 14), QStringLiteral("00001A"));
    EXPECT_EQ(campo(r[3], 9, 14), QStringLiteral("00002B"));
    // The batch trailer counts itself and the batch header along with the segments: 1 + 2 + 1 = 4.
    EXPECT_EQ(campo(r[4], 18, 23), QStringLiteral("000004"));
    // The file trailer adds the two file records to that count: 4 + 2 = 6.
    EXPECT_EQ(campo(r[5], 24, 29), QStringLiteral("000006"));
    // This count follows the people credited: 1 here and 2 in the test with two people.
    EXPECT_EQ(campo(r[5], 30, 35), QStringLiteral("000001"));
    // 7,00 is written as 700 after twelve zeros; the batch total the same on 18.
    EXPECT_EQ(campo(r[2], 120, 134), QStringLiteral("000000000000700"));
    // Amounts carry no decimal separator; the last two digits are the cents.
    EXPECT_EQ(campo(r[4], 24, 41), QStringLiteral("000000000000000700"));
    // FEBRABAN: the batches are numbered from 0001; the bank's file counter is the
    // header's sequence (NSA), which a "lote fora de sequência" refusal never sees.
    EXPECT_EQ(campo(r[0], 4, 7), QStringLiteral("0000"));
    EXPECT_EQ(campo(r[0], 158, 163), QStringLiteral("000012"));
    // Records 1 to 4 form the batch, from its header to its trailer. The file header and file
    // trailer stand outside it, so the loop leaves them out.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(campo(r[i], 4, 7), QStringLiteral("0001")) << i;
}

// With two people the segments take indexes 2 to 5, the batch trailer moves to 6 and the file
// trailer to 7.
TEST(BradescoCnab240, TwoPeopleCountTheirRecordsAndSumTheirAmounts)
{
    const QStringList r = RemessaCNAB240(remessa(true), relogioFixo()).registros();
    ASSERT_EQ(r.size(), 8);
    // The numbering runs on from the first person's 1 and 2 and does not restart for the second.
    EXPECT_EQ(campo(r[4], 9, 13), QStringLiteral("00003"));
    EXPECT_EQ(campo(r[5], 9, 13), QStringLiteral("00004"));
    // Two batch records plus four segments make 6; the file trailer below says 8.
    EXPECT_EQ(campo(r[6], 18, 23), QStringLiteral("000006"));
    EXPECT_EQ(campo(r[6], 24, 41), QStringLiteral("000000000000622440"));  // 1593,90 + 4630,50
    EXPECT_EQ(campo(r[7], 24, 29), QStringLiteral("000008"));
    EXPECT_EQ(campo(r[7], 30, 35), QStringLiteral("000002"));
}

TEST(BradescoCnab240, HeadersFollowTheDebitAccountOrTheCompany)
{
    const QStringList conta = RemessaCNAB240(remessa(true), relogioFixo()).registros();
    const QStringList empresa = RemessaCNAB240(remessa(false), relogioFixo()).registros();
    // Position 72 is "0" with a debit account and a blank without one.
    EXPECT_EQ(campo(conta[0], 72, 72), QStringLiteral("0"));
    EXPECT_EQ(campo(conta[1], 72, 72), QStringLiteral("0"));
    EXPECT_EQ(campo(empresa[0], 72, 72), QStringLiteral(" "));
    EXPECT_EQ(campo(empresa[1], 72, 72), QStringLiteral(" "));
    // Layout "040" with the debit account, "045" and "01" at 223-224 without.
    EXPECT_EQ(campo(conta[1], 8, 18), QStringLiteral("1C3001040 2"));
    // Columns 14 to 16 carry the layout number, and the 2 in column 18 announces the CNPJ that
    // starts in column 19.
    EXPECT_EQ(campo(empresa[1], 8, 18), QStringLiteral("1C3001045 2"));
    EXPECT_EQ(campo(empresa[1], 223, 224), QStringLiteral("01"));
    // Without the 01 mark, the 18 columns up to the end of the record stay blank.
    EXPECT_EQ(campo(conta[1], 223, 240), QString(18, QLatin1Char(' ')));
    // The debit account's convention and agency, the company's code and agency.
    EXPECT_EQ(campo(conta[0], 19, 58), QStringLiteral("139275810001530000123456          004567"));
    // The 40 columns are the CNPJ in 14, the convention or company code in 20, filled with blanks
    // on the right, and the agency in 5 with its check digit.
    EXPECT_EQ(campo(empresa[0], 19, 58), QStringLiteral("13927581000153PGS123              004567"));
    EXPECT_EQ(campo(empresa[0], 73, 102), QStringLiteral("MUNICÍPIO DE VALE DO RIO CLARO"));
    // Day, month, year, hour, minute and second, taken from the fixed clock and not from the
    // credit date.
    EXPECT_EQ(campo(conta[0], 144, 157), QStringLiteral("10122026143015"));
    // The sample's layout "89" shows here as 089, filled to three digits.
    EXPECT_EQ(campo(conta[0], 164, 171), QStringLiteral("08901600"));
    // "CPGY2K" only for an HSBC client.
    EXPECT_EQ(campo(conta[0], 172, 177), QString(6, QLatin1Char(' ')));
    // The flag is the sole change to the sample, and headerArquivo() is called directly because no
    // other record is looked at.
    DadosRemessaCNAB240 hsbc = remessa(true);
    hsbc.clienteHSBC = true;
    EXPECT_EQ(campo(RemessaCNAB240(hsbc, relogioFixo()).headerArquivo(), 172, 177), QStringLiteral("CPGY2K"));
}

// Calls the segment builders one by one. The caller passes the record's number in the batch, so
// the second person gets 3 and 4 as in a whole file.
TEST(BradescoCnab240, SegmentsFillTheirFieldsAsTheLayoutSays)
{
    const DadosRemessaCNAB240 d = remessa(true);
    const RemessaCNAB240 r(d, relogioFixo());
    const QString a1 = r.segmentoA(d.favorecidos[0], 1);
    // Bank 237, agency 00456 with digit 7, account filled to twelve digits (000000123456) with
    // digit 0, then a blank.
    EXPECT_EQ(campo(a1, 21, 43), QStringLiteral("2370045670000001234560 "));
    EXPECT_EQ(campo(a1, 44, 73), QStringLiteral("MARIA DAS DORES OLIVEIRA      "));  // blank-filled
    // The registration number in six digits, the month paid and the clock's time, separated by
    // slashes, then the credit date 20/12/2026 directly after the time.
    EXPECT_EQ(campo(a1, 74, 101), QStringLiteral("000001/122026/14301520122026"));
    EXPECT_EQ(campo(a1, 178, 193), QStringLiteral("Salario - 122026"));
    const QString a2 = r.segmentoA(d.favorecidos[1], 3);
    EXPECT_EQ(campo(a2, 44, 73), QStringLiteral("JOSÉ ROBERTO DA SILVA SANTOS F"));  // cut at 30
    const QString b2 = r.segmentoB(d.favorecidos[1], 4);
    // The 1 announces a CPF, where the headers have 2 for a CNPJ. The field is 14 wide, so the 11
    // digits of a CPF get three zeros in front.
    EXPECT_EQ(campo(b2, 14, 32), QStringLiteral("B   100040293751897"));
    EXPECT_EQ(campo(b2, 63, 67), QStringLiteral("00000"));  // no address number
    EXPECT_EQ(campo(b2, 83, 97), QStringLiteral("SÃO JOSÉ       "));
    EXPECT_EQ(campo(b2, 118, 127), QStringLiteral("44990000BA"));
}

// One refusal to provoke: altera spoils a valid remittance in one place, and mensagem is the full
// text expected back, so a change of wording fails the test.
struct CasoInvalido {
    const char *nome;
    std::function<void(DadosRemessaCNAB240 &)> altera;
    QString mensagem;
};

TEST(BradescoCnab240, AnInvalidInputWritesNothingAndSaysWhy)
{
    // Faults in a person's data are reported with the full name in front, even though the file
    // itself cuts that name at 30 letters.
    const QString jose = QStringLiteral("JOSÉ ROBERTO DA SILVA SANTOS FILHO NETO - ");
    // Some cases sit on an edge. An agency of one blank counts as missing. The agency "004567" is
    // refused for its six characters although its first digits are zeros. Positions in messages
    // count from 1: "RUA DAS FLORES" has 14 letters, so the line break is at 15. A letter that
    // Windows-1252 lacks is reported without naming the person.
    const CasoInvalido casos[] = {
        {"no one to credit", [](DadosRemessaCNAB240 &d) { d.favorecidos.clear(); }, TextoNenhumFuncionario},
        {"address number over 5", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].numero = QStringLiteral("123456"); },
         jose + QStringLiteral("Número do endereço com mais de 5 caracteres (informado \"123456\"), "
                               "corrija no cadastro do funcionário.")},
        {"missing account", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].conta.clear(); },
         jose + QStringLiteral("Agência ou conta bancária não informada.")},
        {"missing agency", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].agencia = QStringLiteral(" "); },
         jose + QStringLiteral("Agência ou conta bancária não informada.")},
        {"amount zero", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].liquido = Currency(); },
         jose + QStringLiteral("Valor a creditar deve ser maior que zero.")},
        {"negative amount", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].liquido = Currency::fromInt(-1); },
         jose + QStringLiteral("Valor a creditar deve ser maior que zero.")},
        {"agency over 5 digits", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].agencia = QStringLiteral("123456"); },
         jose + QStringLiteral("Agência com mais de 5 dígitos (informado \"123456\").")},
        {"account with a dash", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].conta = QStringLiteral("1234-5"); },
         jose + QStringLiteral("Conta deve ter apenas números (informado \"1234-5\").")},
        {"two check digits", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].dvConta = QStringLiteral("12"); },
         jose + QStringLiteral("Dígito da conta com mais de 1 caracteres (informado \"12\").")},
        {"missing CPF", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].cpf.clear(); },
         jose + QStringLiteral("CPF não informado.")},
        {"CPF with a wrong check digit", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].cpf = QStringLiteral("40293751898"); },
         jose + QStringLiteral("CPF com dígito verificador inválido (informado \"40293751898\"), corrija no cadastro.")},
        {"postal code over 8", [](DadosRemessaCNAB240 &d) { d.favorecidos[1].cep = QStringLiteral("449900001"); },
         jose + QStringLiteral("CEP com mais de 8 dígitos (informado \"449900001\").")},
        {"debit account agency over 5", [](DadosRemessaCNAB240 &d) { d.contaDebito->agencia = QStringLiteral("004567"); },
         QStringLiteral("Conta para débito - Agência com mais de 5 dígitos (informado \"004567\").")},
        {"file sequence over 9999", [](DadosRemessaCNAB240 &d) { d.arquivo = 10000; },
         QStringLiteral("Número da remessa do banco fora do intervalo de 0 a 9999 (informado 10000).")},
        {"company address number over 5", [](DadosRemessaCNAB240 &d) { d.empresa.numero = QStringLiteral("S/N 123"); },
         QStringLiteral("Empresa - Número do endereço com mais de 5 caracteres (informado \"S/N 123\").")},
        {"line break stored in an address",
         [](DadosRemessaCNAB240 &d) { d.favorecidos[1].endereco = QStringLiteral("RUA DAS FLORES\r\nCASA 2"); },
         jose + QStringLiteral("Endereço contém um caractere que não pode ir para os arquivos (quebra de linha, na "
                               "posição 15): corrija o texto.")},
        {"tab in the company's name", [](DadosRemessaCNAB240 &d) { d.empresa.nome = QStringLiteral("PREFEITURA\tX"); },
         QStringLiteral("Empresa - Nome contém um caractere que não pode ir para os arquivos (TAB, na posição 11): "
                        "corrija o texto.")},
        {"name without a Windows-1252 letter",
         [](DadosRemessaCNAB240 &d) { d.favorecidos[0].nome = QStringLiteral("MARIA Ł"); },
         QStringLiteral("Há caracteres sem representação no arquivo (nome ou endereço); corrija o cadastro. "
                        "Arquivo não gerado.")},
    };
    for (const CasoInvalido &c : casos) {
        // Puts the case's name into failure messages, which would otherwise all point at the same
        // lines.
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("SALARIO.REM"));
        {
            QFile anterior(caminho);  // a file from an earlier remittance stays as it was
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            // The file is closed at the end of this block, so its bytes are on disk before grava()
            // is given the same path.
            anterior.write("ANTERIOR");
        }
        // Built anew for each case, so that one alteration does not carry over into the next.
        DadosRemessaCNAB240 d = remessa(true);
        c.altera(d);
        QString erro;
        EXPECT_FALSE(RemessaCNAB240(d, relogioFixo()).grava(caminho, &erro));
        EXPECT_EQ(erro, c.mensagem);
        EXPECT_EQ(test::leArquivo(caminho), QByteArray("ANTERIOR"));
        // Listing the directory also shows that no partial or temporary file was left beside the
        // old one.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("SALARIO.REM")});
    }
}

} // namespace

namespace {

// A check digit "X" (a remainder of 10) is accepted for agencies and accounts, the
// person's and the company's, and written in capitals; a symbol is refused.
TEST(BradescoCnab240, CheckDigitXIsAcceptedInEveryAccount)
{
    // Starts from the form with a debit account because the header then takes its agency digit
    // from there.
    DadosRemessaCNAB240 d = remessa(true);
    d.contaDebito->dvAgencia = QStringLiteral("x");
    d.favorecidos[0].dvAgencia = QStringLiteral("X");
    d.favorecidos[0].dvConta = QStringLiteral("x");
    const RemessaCNAB240 r(d, relogioFixo());
    // An empty text from valida() means that nothing was refused.
    EXPECT_EQ(r.valida(), QString());
    const QStringList linhas = r.registros();
    // The lower-case x of the debit account comes out as a capital after the agency.
    EXPECT_EQ(campo(linhas[0], 53, 58), QStringLiteral("00456X"));
    // The first person's segment A: agency and digit, twelve account digits and their digit, and a
    // closing blank.
    EXPECT_EQ(campo(linhas[2], 24, 43), QStringLiteral("00456X000000123456X "));

    d.favorecidos[0].dvConta = QStringLiteral("/");
    // Validated through a new object built after the change. The clock is left out because the
    // expected message has no time in it.
    EXPECT_EQ(RemessaCNAB240(d).valida(),
              QStringLiteral("MARIA DAS DORES OLIVEIRA - Dígito da conta deve ser um número ou uma letra, como o X "
                             "(informado \"/\")."));
}

} // namespace
