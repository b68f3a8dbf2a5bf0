#include "statutory/ArquivoMANAD.h"

#include "support/Golden.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency reais(const char *texto)
{
    return *Currency::parseBrazilian(QString::fromLatin1(texto));
}

TrabalhadorMANAD trabalhador(int codigo, const char *nome, const QString &mesAno)
{
    TrabalhadorMANAD t;
    t.codigo = codigo;
    t.nome = QString::fromUtf8(nome);
    t.cpf = QStringLiteral("52998224725");
    t.pis = QStringLiteral("12073456180");
    t.categoria = QStringLiteral("1");
    t.admissao = QDate(2019, 3, 11);
    t.nascimento = QDate(1985, 7, 2);
    t.vinculo = QStringLiteral("1");
    t.tipoAto = QStringLiteral("2");
    t.numeroAto = 1234;
    t.dataAto = QDate(2019, 3, 1);
    t.setor = QStringLiteral("0101");
    t.mesAno = mesAno;
    t.cbo = QStringLiteral("411010");
    t.ocorrencia = QStringLiteral("01");
    t.nomeCargo = QStringLiteral("AUXILIAR ADMINISTRATIVO");
    t.dependentesIr = 1;
    t.dependentesSf = 2;
    return t;
}

ConteudoMANAD conteudo(int mes, int ano)
{
    ConteudoMANAD c;
    c.mes = mes;
    c.ano = ano;
    c.versao = 2;
    c.finalidade = QStringLiteral("61");
    c.empresa = {QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), QStringLiteral("13927581000153"),
                 QStringLiteral("BA"), QStringLiteral("2927408"), QStringLiteral(" 12345 "), QString()};
    c.contador.nome = QStringLiteral("CONTABILIDADE EXATA");
    c.contador.cnpj = QStringLiteral("4252011000110");  // thirteen digits: a zero goes first
    c.contador.cpf = QStringLiteral("1234567890");
    c.contador.crc = QStringLiteral("BA012345");
    c.contador.inicio = QDate(2020, 1, 1);
    c.contador.endereco = QStringLiteral("RUA DA PAZ");
    c.contador.numero = QStringLiteral("10");
    c.contador.bairro = QStringLiteral("CENTRO");
    c.contador.cep = QStringLiteral("44990000");
    c.contador.uf = QStringLiteral("BA");
    c.contador.fone = QStringLiteral("7533400000");
    c.contador.email = QStringLiteral("contato@exata.com.br");
    c.tecnico.razaoSocial = QStringLiteral("SISTEMAS DO SERTÃO LTDA");
    c.tecnico.cargo = QStringLiteral("ANALISTA");
    c.tecnico.inicio = QDate(2021, 6, 1);
    c.tecnico.cnpj = QStringLiteral("11222333000181");
    c.tecnico.cpf = QStringLiteral("11144477735");
    c.tecnico.email = QStringLiteral("suporte@sertao.com.br");
    c.setores = {{QStringLiteral("0101"), QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO")},
                 {QStringLiteral("0201"), QStringLiteral("SECRETARIA DE SAÚDE")}};
    c.rubricas = {{QStringLiteral("001"), QStringLiteral("SALARIO BASE")},
                  {QStringLiteral("119"), QStringLiteral("SALARIO MATERNIDADE")},
                  {QStringLiteral("120"), QStringLiteral("SALARIO FAMILIA")},
                  {QStringLiteral("501"), QStringLiteral("INSS")},
                  {QStringLiteral("502"), QStringLiteral("IRRF")}};
    return c;
}

// Two workers of March 2026: one with family allowance, INSS and IRRF; one on
// maternity pay, dismissed (a termination code below 100 writes the date).
ConteudoMANAD marco()
{
    auto c = conteudo(3, 2026);
    auto ana = trabalhador(7, "ANA PAULA CONCEIÇÃO", QStringLiteral("032026"));
    ana.itens = {{QStringLiteral("001"), reais("2500,00")},
                 {QStringLiteral("120"), reais("65,00")},
                 {QStringLiteral("501"), reais("212,00")},
                 {QStringLiteral("502"), reais("15,37")}};
    auto bia = trabalhador(1042, "BIA SANTOS", QStringLiteral("032026"));
    bia.desligamento = QDate(2026, 3, 31);
    bia.codAft = 11;
    bia.itens = {{QStringLiteral("001"), reais("1000,00")}, {QStringLiteral("119"), reais("1518,00")}};
    c.trabalhadores = {ana, bia};
    return c;
}

QStringList campos(const QString &linha)
{
    return linha.split(QLatin1Char('|'));
}

} // namespace

TEST(ArquivoMANAD, MonthlyFileMatchesItsGoldenCopy)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(ArquivoMANAD::nomeArquivo(3, 2026));
    EXPECT_TRUE(caminho.endsWith(QLatin1String("FL_CNPJ_032026.TXT")));
    std::vector<LinhaMANAD> log;
    QString erro;
    ASSERT_TRUE(ArquivoMANAD(marco()).grava(caminho, &erro, &log)) << erro.toStdString();
    test::comparaComGolden(test::leArquivo(caminho), QStringLiteral(ZUZAZ_GOLDEN_DIR),
                           QStringLiteral("FL_CNPJ_032026.TXT"));

    // The log leads each worker, sector and pay-item line back to its source.
    ASSERT_EQ(log.size(), 2u + 2u + 5u + 2u + 6u);
    EXPECT_EQ(log[0].linha, 9);
    EXPECT_EQ(log[0].bloco, QStringLiteral("K050"));
    EXPECT_EQ(log[0].matfun, 7);
    EXPECT_EQ(log[2].bloco, QStringLiteral("K100"));
    EXPECT_EQ(log[2].nome, QStringLiteral("TABELA DE SETORES"));
    EXPECT_EQ(log[4].nome, QStringLiteral("TABELA DE RUBRICAS"));
    EXPECT_EQ(log.back().bloco, QStringLiteral("K300"));
    EXPECT_EQ(log.back().matfun, 1042);
    EXPECT_EQ(log.back().linha, 8 + 17);
}

TEST(ArquivoMANAD, HeaderBasesAndCountsOfTheMonth)
{
    const QStringList l = ArquivoMANAD(marco()).registros();
    EXPECT_EQ(l[0], QStringLiteral("0000|PREFEITURA MUNICIPAL DE SÃO JOÃO|13927581000153||||BA||2927408|12345||2|"
                                   "01032026|31032026|003|61|2"));
    EXPECT_EQ(campos(l[2])[2], QStringLiteral("04252011000110"));
    EXPECT_EQ(campos(l[2])[3], QStringLiteral("01234567890"));
    // Ana: income-tax base = earnings (family allowance included) minus deductions other
    // than her INSS; social-security base = earnings without the family allowance.
    const QStringList k250 = campos(l[8 + 2 + 2 + 5]);
    EXPECT_EQ(k250[0], QStringLiteral("K250"));
    EXPECT_EQ(k250.mid(1, 6), (QStringList{QStringLiteral("13927581000153"), QStringLiteral("1"),
                                           QStringLiteral("0101"), QStringLiteral("000007"),
                                           QStringLiteral("032026"), QStringLiteral("05042026")}));
    EXPECT_EQ(k250[10], QStringLiteral("01"));
    EXPECT_EQ(k250[11], QStringLiteral("02"));
    EXPECT_EQ(k250[12], QStringLiteral("2549,63"));
    EXPECT_EQ(k250[13], QStringLiteral("2500,00"));
    // Bia: maternity pay is outside the social-security base, inside the income-tax base;
    // her dismissal date is written.
    const QStringList bia = campos(l[8 + 2 + 2 + 5 + 1]);
    EXPECT_EQ(bia[12], QStringLiteral("2518,00"));
    EXPECT_EQ(bia[13], QStringLiteral("1000,00"));
    EXPECT_EQ(campos(l[9])[10], QStringLiteral("31032026"));
    EXPECT_EQ(campos(l[8])[10], QString());
    EXPECT_EQ(l[8 + 17], QStringLiteral("K990|0019"));
    EXPECT_EQ(l.last(), QStringLiteral("9999|%1").arg(l.size(), 5, 10, QLatin1Char('0')));
    EXPECT_TRUE(l.contains(QStringLiteral("9900|K300|00006")));
    EXPECT_TRUE(l.contains(QStringLiteral("9900|K050|00002")));
}

TEST(ArquivoMANAD, ItemClassification)
{
    struct Caso {
        const char *codigo;
        bool decimo;
        const char *natureza, *ir, *inss;
    } casos[] = {
        {"001", false, "P", "1", "1"}, {"120", false, "P", "1", "4"}, {"119", false, "P", "1", "5"},
        {"501", false, "D", "1", "3"}, {"502", false, "D", "3", "8"}, {"999", false, "D", "3", "8"},
        {"500", false, "P", "1", "1"}, {"001", true, "P", "2", "2"},  {"120", true, "P", "2", "2"},
        {"501", true, "D", "2", "8"},  {"502", true, "D", "3", "8"},
    };
    for (const auto &c : casos) {
        const auto r = ArquivoMANAD::classifica(QString::fromLatin1(c.codigo), c.decimo);
        EXPECT_EQ(r.natureza, QString::fromLatin1(c.natureza)) << c.codigo << " " << c.decimo;
        EXPECT_EQ(r.indicadorIr, QString::fromLatin1(c.ir)) << c.codigo << " " << c.decimo;
        EXPECT_EQ(r.indicadorInss, QString::fromLatin1(c.inss)) << c.codigo << " " << c.decimo;
    }
}

TEST(ArquivoMANAD, PeriodsOfDecemberAndThe13thSalary)
{
    auto dezembro = conteudo(12, 2026);
    dezembro.trabalhadores = {trabalhador(7, "ANA", QStringLiteral("122026"))};
    const QStringList d = ArquivoMANAD(dezembro).registros();
    EXPECT_EQ(campos(d[0]).mid(12, 2), (QStringList{QStringLiteral("01122026"), QStringLiteral("31122026")}));
    EXPECT_EQ(campos(d[8 + 1 + 2 + 5])[6], QStringLiteral("05122026"));  // the same year, not January

    auto decimo = conteudo(13, 2026);
    auto ana = trabalhador(7, "ANA", QStringLiteral("132026"));
    ana.itens = {{QStringLiteral("001"), reais("1250,00")}, {QStringLiteral("501"), reais("100,00")}};
    decimo.trabalhadores = {ana};
    EXPECT_TRUE(ArquivoMANAD::nomeArquivo(13, 2026).endsWith(QLatin1String("_132026.TXT")));
    const QStringList t = ArquivoMANAD(decimo).registros();
    EXPECT_EQ(campos(t[0]).mid(12, 2), (QStringList{QStringLiteral("01012026"), QStringLiteral("31122026")}));
    const QStringList k250 = campos(t[8 + 1 + 2 + 5]);
    EXPECT_EQ(k250[2], QStringLiteral("2"));
    EXPECT_EQ(k250[6], QStringLiteral("21122026"));
    EXPECT_EQ(t[8 + 1 + 2 + 5 + 1], QStringLiteral("K300|13927581000153|2|0101|000007|132026|001|1250,00|P|2|2"));
    EXPECT_EQ(t[8 + 1 + 2 + 5 + 2], QStringLiteral("K300|13927581000153|2|0101|000007|132026|501|100,00|D|2|8"));
}

TEST(ArquivoMANAD, NoWorkerStillWritesTheTables)
{
    const QStringList l = ArquivoMANAD(conteudo(3, 2026)).registros();
    EXPECT_EQ(l[8], QStringLiteral("K100|01032026|0101|13927581000153|SECRETARIA DE ADMINISTRAÇÃO|              "));
    EXPECT_TRUE(l.contains(QStringLiteral("K990|0009")));  // two sectors, five items, K001 and K990
    EXPECT_TRUE(l.contains(QStringLiteral("9900|K050|00000")));
    EXPECT_EQ(l.size(), 8 + 7 + 1 + 3 + 20 + 2);
}

// A field that would move the others, or a company without CNPJ, writes nothing and
// says who.
TEST(ArquivoMANAD, RefusedInputWritesNothing)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("FL_CNPJ_032026.TXT"));
    struct Caso {
        std::function<void(ConteudoMANAD &)> estraga;
        const char *trecho;
    } casos[] = {
        {[](ConteudoMANAD &c) { c.trabalhadores[1].nome = QStringLiteral("BIA|SANTOS"); }, "1042 - BIA|SANTOS"},
        {[](ConteudoMANAD &c) { c.setores[0].nome = QStringLiteral("ADM\nINISTRAÇÃO"); }, "Setor 0101"},
        {[](ConteudoMANAD &c) { c.empresa.cnpj.clear(); }, "CNPJ"},
        {[](ConteudoMANAD &c) { c.trabalhadores[0].categoria = QStringLiteral("X1"); }, "categoria SEFIP"},
        // The document numbers by their check digits; one repeated digit is no number.
        {[](ConteudoMANAD &c) { c.empresa.cnpj = QStringLiteral("13927581000154"); },
         "Empresa: CNPJ com dígito verificador inválido (informado \"13927581000154\")"},
        {[](ConteudoMANAD &c) { c.contador.cpf = QStringLiteral("11111111111"); },
         "Contador: CPF com dígito verificador inválido (informado \"11111111111\")"},
        {[](ConteudoMANAD &c) { c.contador.cnpj = QStringLiteral("00000000000000"); }, "Contador: CNPJ com dígito"},
        {[](ConteudoMANAD &c) { c.trabalhadores[0].pis = QStringLiteral("12073456181"); },
         "PIS com dígito verificador inválido (informado \"12073456181\")"},
        {[](ConteudoMANAD &c) { c.finalidade = QStringLiteral("70"); }, "finalidade"},
        {[](ConteudoMANAD &c) { c.trabalhadores[1].nome = QStringLiteral("  "); }, "Funcionário 1042 - : sem nome."},
        {[](ConteudoMANAD &c) { c.trabalhadores[1].cpf.clear(); }, "1042 - BIA SANTOS: sem CPF."},
        {[](ConteudoMANAD &c) { c.trabalhadores[1].cpf = QStringLiteral("52998224726"); },
         "CPF inválido (informado \"52998224726\")."},
    };
    for (const auto &caso : casos) {
        auto c = marco();
        caso.estraga(c);
        QString erro;
        std::vector<LinhaMANAD> log;
        EXPECT_FALSE(ArquivoMANAD(c).grava(caminho, &erro, &log)) << caso.trecho;
        EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.trecho))) << erro.toStdString();
        EXPECT_FALSE(QFile::exists(caminho));
        EXPECT_TRUE(log.empty());
    }
}
