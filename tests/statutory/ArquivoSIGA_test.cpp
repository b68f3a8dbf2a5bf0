#include "statutory/ArquivoSIGA.h"

#include "data/RegistroFixo.h"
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

ArquivoSIGA arquivoMarco()
{
    return ArquivoSIGA({QStringLiteral("123"), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO")}, 3, 2026,
                       QDateTime(QDate(2026, 4, 6), QTime(14, 5, 9)));
}

std::vector<CargoSIGA> cargos()
{
    CargoSIGA professor{QStringLiteral("01001"), 1, QStringLiteral("PROFESSOR DE EDUCAÇÃO BÁSICA"), 40, 37,
                        QStringLiteral("1.234/2010"), QDate(2010, 5, 3), QDate(2010, 6, 1)};
    // A job whose law date was never typed: 8 blanks.
    CargoSIGA vigia{QStringLiteral("02003"), 3, QStringLiteral("VIGIA"), 0, 4, QString(), QDate(), QDate()};
    return {professor, vigia};
}

std::vector<AtoSIGA> atos()
{
    AtoSIGA nomeacao;
    nomeacao.matfun = 17;
    nomeacao.nome = QStringLiteral("ANA PAULA CONCEIÇÃO");
    nomeacao.cpf = QStringLiteral("529.982.247-25");
    nomeacao.admissao = QDate(2026, 3, 2);
    nomeacao.nascimento = QDate(1990, 8, 14);
    nomeacao.codSiga = QStringLiteral("0000101001");
    nomeacao.tipoAto = QStringLiteral("1");
    nomeacao.numAto = QStringLiteral("PORT 12/2026");
    nomeacao.imprensa = QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO");
    nomeacao.nrConcurso = QStringLiteral("001/2025");
    nomeacao.cargoEfetivo = QStringLiteral("1");
    nomeacao.fundamento = QStringLiteral("LEI MUNICIPAL 1.234/2010");
    nomeacao.regime = QStringLiteral("2");
    nomeacao.dataEfetivacao = QDate(2026, 3, 2);
    nomeacao.acumulo = QStringLiteral("2");
    nomeacao.orgao = QStringLiteral("SECRETARIA DE EDUCAÇÃO");
    nomeacao.funcao = QStringLiteral("PROFESSOR");
    nomeacao.funcaoDe = QStringLiteral("PROFESSOR");
    nomeacao.lotacao = QStringLiteral("ESCOLA MUNICIPAL SÃO JOSÉ");
    nomeacao.onusCedente = QStringLiteral("2");
    nomeacao.dataPublic = QDate(2026, 3, 1);
    nomeacao.concurso = QStringLiteral("S");
    nomeacao.antSiga = QStringLiteral("2");
    // A leave of another employee: an act type of two digits, the leave's act and date.
    AtoSIGA licenca;
    licenca.matfun = 1042;
    licenca.nome = QStringLiteral("BIA SANTOS");
    licenca.cpf = QStringLiteral("11144477735");
    licenca.admissao = QDate(2015, 2, 10);
    licenca.nascimento = QDate(1980, 1, 5);
    licenca.codSiga = QStringLiteral("0000302003");
    licenca.tipoAto = QStringLiteral("23");
    licenca.nrAtoAfast = QStringLiteral("45/2026");
    licenca.impAtoAfast = QStringLiteral("MURAL DA PREFEITURA");
    licenca.cargoEfetivo = QStringLiteral("2");
    licenca.regime = QStringLiteral("1");
    licenca.acumulo = QStringLiteral("2");
    licenca.onusCedente = QStringLiteral("2");
    licenca.dataAfast = QDate(2026, 3, 16);
    licenca.justifica = QStringLiteral("LICENÇA PARA TRATAMENTO DE SAÚDE");
    licenca.termCtr = QDate(2026, 4, 14);
    licenca.concurso = QStringLiteral("N");
    licenca.antSiga = QStringLiteral("1");
    return {nomeacao, licenca};
}

std::vector<SalarioSIGA> salarios()
{
    // Gross above the month's salary: the difference at position 46.
    SalarioSIGA ana{17, QStringLiteral("ANA PAULA CONCEIÇÃO"), QStringLiteral("52998224725"), QStringLiteral("A"),
                    QStringLiteral("2"), reais("3200,00"), reais("3650,50"), reais("120,00"), reais("0"),
                    reais("352,00"), reais("41,37")};
    // Gross equal to the month's salary: 16 zeros at position 46; the 13th salary paid.
    SalarioSIGA bia{1042, QStringLiteral("BIA SANTOS"), QStringLiteral("11144477735"), QStringLiteral("B"),
                    QStringLiteral("1"), reais("1518,00"), reais("1518,00"), reais("0"), reais("1518,00"),
                    reais("113,85"), reais("0")};
    return {ana, bia};
}

std::vector<Salario2SIGA> salarios2Mes()
{
    Salario2SIGA ana;
    ana.matfun = 17;
    ana.nome = QStringLiteral("ANA PAULA CONCEIÇÃO");
    ana.cpf = QStringLiteral("52998224725");
    ana.orgaoSiga = QStringLiteral("12");
    ana.tipoCargo = QStringLiteral("1");
    ana.tipoFuncao = QStringLiteral("2");
    ana.classe = QStringLiteral("A");
    ana.cargoSiga = QStringLiteral("101001");
    ana.jornada = 200;
    ana.valores[slot2::Base] = reais("3200,00");
    ana.valores[slot2::OutrosProventos] = reais("150,50");
    ana.valores[slot2::Gratificacao] = reais("300,00");
    ana.valores[slot2::OutrosDescontos] = reais("120,00");
    ana.valores[slot2::Irrf] = reais("41,37");
    ana.valores[slot2::Inss] = reais("352,00");
    ana.valores[slot2::PlanoSaude] = reais("85,90");
    ana.valores[slot2::Liquido] = reais("3051,23");
    // No history items: only the header's amounts.
    Salario2SIGA bia;
    bia.matfun = 1042;
    bia.nome = QStringLiteral("BIA SANTOS DE OLIVEIRA MACHADO PEREIRA DA SILVA COSTA");  // 54: cut to 50
    bia.cpf = QStringLiteral("11144477735");
    bia.orgaoSiga = QStringLiteral("7");
    bia.tipoCargo = QStringLiteral("3");
    bia.tipoFuncao = QStringLiteral("1");
    bia.classe = QStringLiteral("B");
    bia.cargoSiga = QStringLiteral("302003");
    bia.jornada = 220;
    bia.valores[slot2::Irrf] = reais("0");
    bia.valores[slot2::Liquido] = reais("1404,15");
    return {ana, bia};
}

std::vector<Salario2SIGA> salarios2017()
{
    std::map<QString, SomaTipoSIGA> anaTipos{{QStringLiteral("00001"), {reais("3200,00"), {}}},
                                             {QStringLiteral("00003"), {reais("300,00"), {}}},
                                             {QStringLiteral("00005"), {reais("99,99"), {}}},  // no slot
                                             {QStringLiteral("00501"), {{}, reais("352,00")}},
                                             {QStringLiteral("00502"), {{}, reais("41,37")}},
                                             {QStringLiteral("00509"), {{}, reais("85,90")}},
                                             {QStringLiteral("00512"), {{}, reais("20,00")}}};
    Salario2SIGA ana = salarios2Mes()[0];
    ana.valores = ValoresSIGA2017(anaTipos, reais("3000,73"));
    // A temporary job: no SIGA job code, the temporary function at position 442.
    Salario2SIGA caio;
    caio.matfun = 2001;
    caio.nome = QStringLiteral("CAIO RIBEIRO");
    caio.cpf = QStringLiteral("39053344705");
    caio.orgaoSiga = QStringLiteral("12");
    caio.tipoCargo = QStringLiteral("4");
    caio.tipoFuncao = QStringLiteral("3");
    caio.classe = QStringLiteral("A");
    caio.cargoSiga = QStringLiteral("401001");
    caio.temporario = true;
    caio.funcaoTemporaria = QStringLiteral("315");
    caio.jornada = 220;
    caio.valores = ValoresSIGA2017({{QStringLiteral("00001"), {reais("1518,00"), {}}}}, reais("1404,15"));
    return {ana, caio};
}

} // namespace

TEST(ArquivoSIGA, MonthlySheetFilesMatchTheirGoldenCopies)
{
    QTemporaryDir pasta;
    for (bool versao2 : {false, true}) {
        SCOPED_TRACE(versao2 ? "Salário 2" : "Salário");
        ArquivosMesSIGA dados{cargos(), atos(), salarios(), salarios2Mes(), versao2};
        QString erro;
        ASSERT_TRUE(GravaArquivosMesSIGA(arquivoMarco(), dados, pasta.path(), &erro)) << erro.toStdString();
        const QDir dir(pasta.path());
        test::comparaComGolden(test::leArquivo(dir.filePath(QStringLiteral("Cargo.TXT"))),
                               QStringLiteral(ZUZAZ_GOLDEN_DIR), QStringLiteral("SIGA_Cargo_032026.TXT"));
        test::comparaComGolden(test::leArquivo(dir.filePath(QStringLiteral("Pessoal.TXT"))),
                               QStringLiteral(ZUZAZ_GOLDEN_DIR), QStringLiteral("SIGA_Pessoal_032026.TXT"));
        // Only the salary file of the version chosen is filled; the other one exists, empty.
        const QString cheio = versao2 ? QStringLiteral("Salario2.TXT") : QStringLiteral("Salario.TXT");
        const QString vazio = versao2 ? QStringLiteral("Salario.TXT") : QStringLiteral("Salario2.TXT");
        test::comparaComGolden(test::leArquivo(dir.filePath(cheio)), QStringLiteral(ZUZAZ_GOLDEN_DIR),
                               QStringLiteral("SIGA_") + cheio.chopped(4) + QStringLiteral("_032026.TXT"));
        ASSERT_TRUE(QFile::exists(dir.filePath(vazio)));
        EXPECT_EQ(QFile(dir.filePath(vazio)).size(), 0);
    }
}

TEST(ArquivoSIGA, File2017MatchesItsGoldenCopy)
{
    QTemporaryDir pasta;
    QString falha;
    const QStringList linhas = arquivoMarco().salario2(salarios2017(), true, &falha);
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    const QString caminho = pasta.filePath(QStringLiteral("REMESSA0326.TXT"));
    ASSERT_TRUE(GravaLinhasArquivo(linhas, caminho, QString(), &falha)) << falha.toStdString();
    test::comparaComGolden(test::leArquivo(caminho), QStringLiteral(ZUZAZ_GOLDEN_DIR),
                           QStringLiteral("SIGA_Salario2017_032026.TXT"));
}

TEST(ArquivoSIGA, EveryLineHasItsWidthAndTheTrailersCountHeaderAndTrailer)
{
    QString falha;
    const ArquivoSIGA a = arquivoMarco();
    const QStringList c = a.cargos(cargos(), &falha);
    const QStringList p = a.pessoal(atos(), &falha);
    const QStringList s = a.salario(salarios(), &falha);
    const QStringList s2 = a.salario2(salarios2017(), true, &falha);
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    for (const auto &[linhas, largura] : {std::pair{c, 106}, std::pair{p, 922}, std::pair{s, 191},
                                          std::pair{s2, 459}}) {
        ASSERT_EQ(linhas.size(), 4);
        EXPECT_EQ(linhas[0].size(), 162);
        EXPECT_EQ(linhas[1].size(), largura);
        EXPECT_EQ(linhas[2].size(), largura);
    }
    EXPECT_EQ(c.last(), QStringLiteral("90000000004"));
    EXPECT_EQ(p.last(), QStringLiteral("94         "));
    // Jobs numbered from 1, the acts and the monthly salary file by line from 2, the 2017
    // file from 1.
    EXPECT_EQ(c[1].mid(96, 10), QStringLiteral("         1"));
    EXPECT_EQ(p[1].mid(912, 10), QStringLiteral("         2"));
    EXPECT_EQ(s[2].mid(181, 10), QStringLiteral("         3"));
    EXPECT_EQ(s[2].mid(9, 6), QStringLiteral("     2"));
    EXPECT_EQ(s2[1].mid(449, 10), QStringLiteral("         1"));
    // The temporary job of the 2017 file: blank job code, function at 442.
    EXPECT_EQ(s2[2].mid(84, 10), QString(10, QLatin1Char(' ')));
    EXPECT_EQ(s2[2].mid(441, 8), QStringLiteral("     315"));
    // A job without law date: 8 blanks at 75 and at 89.
    EXPECT_EQ(c[2].mid(74, 8), QString(8, QLatin1Char(' ')));
    EXPECT_EQ(c[2].mid(88, 8), QString(8, QLatin1Char(' ')));
}

TEST(ArquivoSIGA, EmptyListsGiveHeaderAndTrailerOfTwoLines)
{
    QString falha;
    const ArquivoSIGA a = arquivoMarco();
    EXPECT_EQ(a.cargos({}, &falha).last(), QStringLiteral("90000000002"));
    EXPECT_EQ(a.salario({}, &falha).last(), QStringLiteral("92         "));
    EXPECT_EQ(a.salario2({}, false, &falha).size(), 2);
    EXPECT_TRUE(falha.isEmpty());
}

TEST(ArquivoSIGA, AValueThatDoesNotFitRefusesTheFileNamingEmployeeAndField)
{
    struct Caso {
        const char *nome;
        std::function<void(std::vector<Salario2SIGA> &)> muda;
        const char *esperado;
    };
    const Caso casos[] = {
        {"negative other deductions",
         [](auto &l) { l[0].valores[slot2::OutrosDescontos] = reais("-10,00"); },
         "ANA PAULA CONCEIÇÃO - Outros descontos negativo"},
        {"amount beyond fourteen integer digits",
         [](auto &l) { l[1].valores[slot2::Liquido] = Currency::fromInt(100000000000000LL); },
         "BIA SANTOS DE OLIVEIRA MACHADO PEREIRA DA SILVA COSTA - Líquido maior que o campo"},
        {"SIGA job code of eleven characters",
         [](auto &l) { l[0].cargoSiga = QStringLiteral("12345678901"); },
         "ANA PAULA CONCEIÇÃO - Código SIGA do cargo"},
        {"job type of two digits", [](auto &l) { l[0].tipoCargo = QStringLiteral("12"); },
         "ANA PAULA CONCEIÇÃO - Tipo do cargo com mais de 1"},
        {"CPF with twelve digits", [](auto &l) { l[1].cpf = QStringLiteral("111444777350"); },
         "BIA SANTOS DE OLIVEIRA MACHADO PEREIRA DA SILVA COSTA - CPF com mais de 11"},
        {"line break in the name", [](auto &l) { l[0].nome = QStringLiteral("ANA\nPAULA"); },
         "ANA\nPAULA - Nome"},
        {"CPF with a wrong check digit", [](auto &l) { l[1].cpf = QStringLiteral("111.444.777-36"); },
         "BIA SANTOS DE OLIVEIRA MACHADO PEREIRA DA SILVA COSTA - CPF com dígito verificador inválido (informado "
         "\"11144477736\"), corrija no cadastro."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto lista = salarios2Mes();
        c.muda(lista);
        QString falha;
        EXPECT_TRUE(arquivoMarco().salario2(lista, false, &falha).isEmpty());
        EXPECT_TRUE(falha.startsWith(QString::fromUtf8(c.esperado))) << falha.toStdString();
    }
}

TEST(ArquivoSIGA, ARefusedMonthlySheetWritesNoFile)
{
    QTemporaryDir pasta;
    auto lista = atos();
    lista[1].regime = QStringLiteral("12");
    ArquivosMesSIGA dados{cargos(), lista, salarios(), salarios2Mes(), true};
    QString erro;
    EXPECT_FALSE(GravaArquivosMesSIGA(arquivoMarco(), dados, pasta.path(), &erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("BIA SANTOS - Regime"))) << erro.toStdString();
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// A CPF with a wrong check digit in the acts or in the salary file refuses the whole set;
// a blank CPF is written as blanks, as the layout allows.
TEST(ArquivoSIGA, ACpfWithAWrongCheckDigitRefusesTheSet)
{
    QTemporaryDir pasta;
    auto lista = atos();
    lista[1].cpf = QStringLiteral("11144477753");
    QString erro;
    EXPECT_FALSE(GravaArquivosMesSIGA(arquivoMarco(), {cargos(), lista, salarios(), salarios2Mes(), true},
                                      pasta.path(), &erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("BIA SANTOS - CPF com dígito verificador inválido"))) << erro.toStdString();
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());

    auto salario = salarios();
    salario[0].cpf = QStringLiteral("52998224752");
    QString falha;
    EXPECT_TRUE(arquivoMarco().salario(salario, &falha).isEmpty());
    EXPECT_TRUE(falha.contains(QStringLiteral("CPF com dígito verificador inválido (informado \"52998224752\")")))
        << falha.toStdString();

    lista = atos();
    lista[1].cpf.clear();
    falha.clear();
    EXPECT_FALSE(arquivoMarco().pessoal(lista, &falha).isEmpty()) << falha.toStdString();
}

// A name that the file's encoding cannot hold refuses the acts file after the jobs file
// was laid out: neither is left behind, and an earlier month's files stay as they were.
TEST(ArquivoSIGA, ARefusalWhileWritingLeavesNoFileOfTheSet)
{
    QTemporaryDir pasta;
    const QDir dir(pasta.path());
    {
        QFile antigo(dir.filePath(QStringLiteral("Cargo.TXT")));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("anterior\r\n");
    }
    auto lista = atos();
    lista[1].nome = QStringLiteral("BIA \u0141UKASZ");
    ArquivosMesSIGA dados{cargos(), lista, salarios(), salarios2Mes(), true};
    QString erro;
    EXPECT_FALSE(GravaArquivosMesSIGA(arquivoMarco(), dados, pasta.path(), &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("Pessoal.TXT"))) << erro.toStdString();
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList{QStringLiteral("Cargo.TXT")});
    EXPECT_EQ(test::leArquivo(dir.filePath(QStringLiteral("Cargo.TXT"))), QByteArray("anterior\r\n"));
}

TEST(ArquivoSIGA, ActsMarkerIsOneLineOfTheCompany)
{
    QString falha;
    const QString l = arquivoMarco().marcadorAtos(&falha);
    ASSERT_EQ(l.size(), 115);
    EXPECT_EQ(l.left(5), QStringLiteral("1 123"));
    EXPECT_EQ(l.mid(5, 32), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
    EXPECT_EQ(l.right(10), QStringLiteral("         1"));
}
