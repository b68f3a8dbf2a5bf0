#include "statutory/ArquivoCAGED.h"

#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

const QString linhaZ = QStringLiteral("Z") + QString(239, QLatin1Char('9'));

MovimentoCAGED admissao(int codigo, const QString &nome, const char *salario)
{
    MovimentoCAGED m;
    m.codigo = codigo;
    m.nome = nome;
    m.pis = QStringLiteral("12073456180");
    m.sexo = 1;
    m.nascimento = QDate(1984, 6, 17);
    m.grau = QStringLiteral("7");
    m.salario = *Currency::parseBrazilian(QString::fromLatin1(salario));
    m.admissao = QDate(2026, 11, 3);
    m.cagedAdmissao = QStringLiteral("10");
    m.ctps = QStringLiteral("0123456");
    m.serie = QStringLiteral("0012");
    m.ufCtps = QStringLiteral("BA");
    m.raca = QStringLiteral("3");
    m.cbo = QStringLiteral("411010");
    m.cpf = QStringLiteral("31847620507");
    m.cep = QStringLiteral("44990000");
    return m;
}

MovimentoCAGED desligamento()
{
    MovimentoCAGED m = admissao(8, QStringLiteral("LUIS FERNANDO COSTA"), "9500,00");
    m.sexo = 0;
    m.pis = QStringLiteral("11952876340");
    m.admissao = QDate(2025, 1, 2);
    m.desligamento = QDate(2026, 11, 28);
    m.cagedOcorrencia = QStringLiteral("31");
    m.cagedAdmissao = QStringLiteral("10");
    m.cbo = QStringLiteral("52110");  // five digits: zero-filled
    m.cpf = QStringLiteral("58173402671");
    return m;
}

DadosCAGED caged()
{
    DadosCAGED d;
    d.mes = 11;
    d.ano = 2026;
    EmpresaCAGED &e = d.empresa;
    e.cnpj = QStringLiteral("13927581000153");
    e.razaoSocial = QStringLiteral("MUNICÍPIO DE VALE DO RIO CLARO - PREFEITURA MUNICIPAL");
    e.endereco = QStringLiteral("PRAÇA DA MATRIZ");
    e.numero = QStringLiteral("1");
    e.bairro = QStringLiteral("CENTRO");
    e.cep = QStringLiteral("44990000");
    e.uf = QStringLiteral("BA");
    e.fone = QStringLiteral("7533400000");
    e.atividade = QStringLiteral("8411600");
    e.email = QStringLiteral("rh@valedoorioclaro.ba.gov.br");
    e.porte = QStringLiteral("3");
    e.registroZ = linhaZ;
    d.primeiroDia = QStringLiteral("00137");
    d.movimentos.push_back(admissao(21, QStringLiteral("JOÃO PEDRO CONCEIÇÃO"), "1518,00"));
    MovimentoCAGED fora = admissao(22, QStringLiteral("FORA DA SELECAO"), "2000,00");
    fora.selecionado = false;
    d.movimentos.push_back(fora);
    d.movimentos.push_back(desligamento());
    d.movimentos.push_back(admissao(23, QStringLiteral("ANA"), "3036,5"));
    return d;
}

QString campo(const QString &registro, int de, int ate)
{
    return registro.mid(de - 1, ate - de + 1);
}

QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

TEST(ArquivoCAGED, FileMatchesItsGoldenCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nome = ArquivoCAGED::nomeArquivo(11, 2026);
    ASSERT_EQ(nome, QStringLiteral("CAGED202611.TXT"));
    const QString caminho = dir.filePath(nome);
    QString erro;
    ASSERT_TRUE(ArquivoCAGED(caged()).grava(caminho, &erro)) << erro.toStdString();
    const QByteArray gerado = leArquivo(caminho);
    const QString golden = QStringLiteral(ZUZAZ_GOLDEN_DIR) + QLatin1Char('/') + nome;
    if (qEnvironmentVariableIntValue("ZUZAZ_UPDATE_GOLDEN") == 1) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gerado);
        FAIL() << "golden file rewritten: " << golden.toStdString();
    }
    const QByteArray esperado = leArquivo(golden);
    ASSERT_FALSE(esperado.isEmpty()) << "missing golden file " << golden.toStdString();
    EXPECT_EQ(gerado, esperado);
}

TEST(ArquivoCAGED, SelectedMovementsGiveCountAndSequencesFromThree)
{
    const QStringList r = ArquivoCAGED(caged()).registros();
    ASSERT_EQ(r.size(), 6);  // A, B, three C, closing line
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r[i].size(), 240) << i;
    EXPECT_EQ(campo(r[0], 1, 22), QStringLiteral("AL2009   1120261000011"));
    EXPECT_EQ(campo(r[0], 144, 148), QStringLiteral("00003"));
    EXPECT_EQ(campo(r[1], 1, 23), QStringLiteral("B1139275810001530000211"));
    EXPECT_EQ(campo(r[2], 17, 21), QStringLiteral("00003"));
    EXPECT_EQ(campo(r[3], 17, 21), QStringLiteral("00004"));
    EXPECT_EQ(campo(r[4], 17, 21), QStringLiteral("00005"));
    EXPECT_EQ(campo(r[3], 70, 89), QStringLiteral("LUIS FERNANDO COSTA "));
    EXPECT_EQ(r[5], linhaZ);

    // Leaving out one more movement removes its record and lowers the count.
    DadosCAGED menos = caged();
    menos.movimentos[0].selecionado = false;
    const QStringList m = ArquivoCAGED(menos).registros();
    ASSERT_EQ(m.size(), 5);
    EXPECT_EQ(campo(m[0], 144, 148), QStringLiteral("00002"));
    EXPECT_EQ(campo(m[2], 17, 21), QStringLiteral("00003"));
    EXPECT_EQ(campo(m[2], 70, 89), QStringLiteral("LUIS FERNANDO COSTA "));
}

TEST(ArquivoCAGED, APhoneTypedWithItsPunctuationGivesItsDigits)
{
    DadosCAGED pontuado = caged();
    pontuado.empresa.fone = QStringLiteral("(75) 3340-0000");
    const ArquivoCAGED arquivo(pontuado);
    EXPECT_EQ(arquivo.valida(), QString());
    EXPECT_EQ(arquivo.registros(), ArquivoCAGED(caged()).registros());
}

TEST(ArquivoCAGED, MovementTypeDaySexAndSalaryFollowTheLayout)
{
    const DadosCAGED d = caged();
    const ArquivoCAGED a(d);
    const QString adm = a.registroC(d.movimentos[0], 3);
    const QString dem = a.registroC(d.movimentos[2], 4);
    // An admission: the admission type's code and "00"; a dismissal: the occurrence's
    // code and the dismissal day.
    EXPECT_EQ(campo(adm, 58, 69), QStringLiteral("031120261000"));
    EXPECT_EQ(campo(dem, 58, 69), QStringLiteral("020120253128"));
    // SEXO 1 gives "2", 0 gives "1".
    EXPECT_EQ(campo(adm, 33, 33), QStringLiteral("2"));
    EXPECT_EQ(campo(dem, 33, 33), QStringLiteral("1"));
    // Salary in cents on eight digits, then the weekly hours.
    EXPECT_EQ(campo(adm, 48, 57), QStringLiteral("0015180044"));
    EXPECT_EQ(campo(dem, 48, 57), QStringLiteral("0095000044"));
    EXPECT_EQ(campo(a.registroC(d.movimentos[3], 5), 48, 55), QStringLiteral("00303650"));
    // Birth date, schooling zero-filled, CBO zero-filled, CPF and CEP.
    EXPECT_EQ(campo(adm, 34, 47), QStringLiteral("1706198407    "));
    EXPECT_EQ(campo(dem, 129, 159), QStringLiteral("820521102BA05817340267144990000"));  // Parda: 8
    MovimentoCAGED semNascimento = d.movimentos[0];
    semNascimento.nascimento = QDate();
    EXPECT_EQ(campo(a.registroC(semNascimento, 3), 34, 41), QStringLiteral("00000000"));
}

TEST(ArquivoCAGED, CompanyRecordsRemoveAccentsAndCarryTheFirstDayFigure)
{
    const ArquivoCAGED a(caged());
    const QString r = a.registroA(3);
    EXPECT_EQ(campo(r, 37, 71), QStringLiteral("MUNICIPIO DE VALE DO RIO CLARO - PR"));
    EXPECT_EQ(campo(r, 72, 88), QStringLiteral("PRACA DA MATRIZ 1"));
    EXPECT_EQ(campo(r, 112, 143), QStringLiteral("44990000BA0075334000000000000001"));
    const QString b = a.registroB();
    EXPECT_EQ(campo(b, 137, 163), QStringLiteral("BA0013738411600007533400000"));
    EXPECT_EQ(campo(b, 164, 213).trimmed(), QStringLiteral("rh@valedoorioclaro.ba.gov.br"));
}

// Each fault stops the file before its first byte, naming the person and the field.
TEST(ArquivoCAGED, FaultsStopTheFileBeforeItIsWritten)
{
    struct Caso {
        const char *nome;
        std::function<void(DadosCAGED &)> altera;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"salario de um milhao nao cabe",
         [](DadosCAGED &d) { d.movimentos[0].salario = *Currency::parseBrazilian(QStringLiteral("1000000,00")); },
         QStringLiteral("JOÃO PEDRO CONCEIÇÃO - Salário maior que o campo do arquivo (até 999.999,99).")},
        {"primeiro dia invalido",
         [](DadosCAGED &d) { d.primeiroDia = QStringLiteral("12a"); },
         QStringLiteral("Primeiro Dia: informe o número de empregados no primeiro dia do mês, até 5 dígitos "
                        "(informado \"12a\").")},
        {"mes do decimo terceiro",
         [](DadosCAGED &d) { d.mes = 13; },
         QStringLiteral("Mês de competência inválido para o CAGED (informado 13).")},
        {"pis longo demais",
         [](DadosCAGED &d) { d.movimentos[2].pis = QStringLiteral("119528763401"); },
         QStringLiteral("LUIS FERNANDO COSTA - PIS com mais de 11 dígitos (informado \"119528763401\").")},
        {"desligamento sem data",
         [](DadosCAGED &d) { d.movimentos[2].desligamento = QDate(); },
         QStringLiteral("LUIS FERNANDO COSTA - Data de desligamento não informada.")},
        {"admissao sem codigo caged",
         [](DadosCAGED &d) { d.movimentos[3].cagedAdmissao.clear(); },
         QStringLiteral("ANA - Código CAGED do tipo de admissão não informado.")},
        {"cnpj incompleto",
         [](DadosCAGED &d) { d.empresa.cnpj = QStringLiteral("1392758100015"); },
         QStringLiteral("Empresa - CNPJ deve ter 14 dígitos (informado \"1392758100015\").")},
        {"sem registro final",
         [](DadosCAGED &d) { d.empresa.registroZ.clear(); },
         QStringLiteral("Empresa - Registro final do CAGED (registro Z) não informado no cadastro da empresa.")},
        {"sem porte",
         [](DadosCAGED &d) { d.empresa.porte.clear(); },
         QStringLiteral("Empresa - Porte da empresa para o CAGED não informado.")},
        {"nome em branco",
         [](DadosCAGED &d) { d.movimentos[3].nome = QStringLiteral("  "); },
         QStringLiteral("Funcionário 23 - Nome não informado.")},
        {"pis em branco",
         [](DadosCAGED &d) { d.movimentos[3].pis.clear(); },
         QStringLiteral("ANA - PIS não informado.")},
        {"pis curto",
         [](DadosCAGED &d) { d.movimentos[3].pis = QStringLiteral("1207345618"); },
         QStringLiteral("ANA - PIS deve ter 11 dígitos (informado \"1207345618\").")},
        {"cpf em branco",
         [](DadosCAGED &d) { d.movimentos[3].cpf.clear(); },
         QStringLiteral("ANA - CPF não informado.")},
        {"cpf de dez digitos",
         [](DadosCAGED &d) { d.movimentos[3].cpf = QStringLiteral("3184762050"); },
         QStringLiteral("ANA - CPF deve ter 11 dígitos (informado \"3184762050\").")},
        {"cbo em branco",
         [](DadosCAGED &d) { d.movimentos[3].cbo.clear(); },
         QStringLiteral("ANA - CBO da função não informado.")},
        {"raca fora da tabela",
         [](DadosCAGED &d) { d.movimentos[3].raca = QStringLiteral("7"); },
         QStringLiteral("ANA - Raça/cor fora da tabela, de 1 a 6 (informado \"7\").")},
        {"raca em branco",
         [](DadosCAGED &d) { d.movimentos[3].raca.clear(); },
         QStringLiteral("ANA - Raça/cor fora da tabela, de 1 a 6 (informado \"\").")},
        {"grau fora da tabela",
         [](DadosCAGED &d) { d.movimentos[3].grau = QStringLiteral("12"); },
         QStringLiteral("ANA - Grau de instrução fora da tabela do CAGED, de 1 a 11 (informado \"12\").")},
        {"grau zero",
         [](DadosCAGED &d) { d.movimentos[3].grau = QStringLiteral("0"); },
         QStringLiteral("ANA - Grau de instrução fora da tabela do CAGED, de 1 a 11 (informado \"0\").")},
        {"desligamento de outro mes",
         [](DadosCAGED &d) { d.movimentos[2].desligamento = QDate(2026, 12, 10); },
         QStringLiteral("LUIS FERNANDO COSTA - Desligamento em 10/12/2026 fora da competência 11/2026.")},
        {"admissao de outro mes",
         [](DadosCAGED &d) { d.movimentos[3].admissao = QDate(2026, 10, 31); },
         QStringLiteral("ANA - Admissão em 31/10/2026 fora da competência 11/2026.")},
        // Text that would split a record, codes outside their tables, wrong check digits.
        {"quebra de linha no nome",
         [](DadosCAGED &d) { d.movimentos[3].nome = QStringLiteral("ANA\r\nLIMA"); },
         QStringLiteral("ANA\r\nLIMA - Nome contém um caractere que não pode ir para os arquivos (quebra de linha, "
                        "na posição 4): corrija o texto.")},
        {"TAB no bairro",
         [](DadosCAGED &d) { d.empresa.bairro = QStringLiteral("CEN\tTRO"); },
         QStringLiteral("Empresa - Bairro contém um caractere que não pode ir para os arquivos (TAB, na posição 4): "
                        "corrija o texto.")},
        {"quebra de linha no e-mail",
         [](DadosCAGED &d) { d.empresa.email = QStringLiteral("rh@vale.ba.gov.br\n"); },
         QStringLiteral("Empresa - E-mail do responsável contém um caractere que não pode ir para os arquivos "
                        "(quebra de linha, na posição 18): corrija o texto.")},
        {"registro final com duas linhas",
         [](DadosCAGED &d) { d.empresa.registroZ = QStringLiteral("Z999\r\nC1") + QString(232, QLatin1Char('9')); },
         QStringLiteral("Empresa - Registro final do CAGED (registro Z) contém um caractere que não pode ir para os "
                        "arquivos (quebra de linha, na posição 5): corrija o texto.")},
        {"tipo de admissao fora da tabela",
         [](DadosCAGED &d) { d.movimentos[3].cagedAdmissao = QStringLiteral("31"); },
         QStringLiteral("ANA - Código CAGED do tipo de admissão fora da tabela do CAGED (informado \"31\"; "
                        "admissão: 10, 20, 25, 35 ou 70).")},
        {"ocorrencia de desligamento fora da tabela",
         [](DadosCAGED &d) { d.movimentos[2].cagedOcorrencia = QStringLiteral("99"); },
         QStringLiteral("LUIS FERNANDO COSTA - Código CAGED da ocorrência fora da tabela do CAGED (informado \"99\"; "
                        "desligamento: 31, 32, 40, 43, 45, 50, 60, 80 ou 90).")},
        {"uf da empresa fora da tabela",
         [](DadosCAGED &d) { d.empresa.uf = QStringLiteral("XX"); },
         QStringLiteral("Empresa - UF fora da tabela de estados (informado \"XX\").")},
        {"uf da ctps fora da tabela",
         [](DadosCAGED &d) { d.movimentos[3].ufCtps = QStringLiteral("ZZ"); },
         QStringLiteral("ANA - UF da CTPS fora da tabela de estados (informado \"ZZ\").")},
        {"cpf com digito errado",
         [](DadosCAGED &d) { d.movimentos[3].cpf = QStringLiteral("31847620508"); },
         QStringLiteral("ANA - CPF com dígito verificador inválido (informado \"31847620508\").")},
        {"pis com digito errado",
         [](DadosCAGED &d) { d.movimentos[3].pis = QStringLiteral("12073456181"); },
         QStringLiteral("ANA - PIS com dígito verificador inválido (informado \"12073456181\").")},
        {"cnpj com digito errado",
         [](DadosCAGED &d) { d.empresa.cnpj = QStringLiteral("13927581000154"); },
         QStringLiteral("Empresa - CNPJ com dígito verificador inválido (informado \"13927581000154\").")},
    };
    for (const Caso &c : casos) {
        DadosCAGED d = caged();
        c.altera(d);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("CAGED202611.TXT"));
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("anterior\r\n");
        antigo.close();
        QString erro;
        EXPECT_FALSE(ArquivoCAGED(d).grava(caminho, &erro)) << c.nome;
        EXPECT_EQ(erro, c.mensagem) << c.nome;
        EXPECT_EQ(leArquivo(caminho), QByteArray("anterior\r\n")) << c.nome;
    }
    // A salary just under a million still fits.
    DadosCAGED d = caged();
    d.movimentos[0].salario = *Currency::parseBrazilian(QStringLiteral("999999,99"));
    EXPECT_EQ(ArquivoCAGED(d).valida(), QString());
    EXPECT_EQ(campo(ArquivoCAGED(d).registroC(d.movimentos[0], 3), 48, 55), QStringLiteral("99999999"));
}

TEST(ArquivoCAGED, CharactersOutsideTheFileEncodingWriteNothing)
{
    DadosCAGED d = caged();
    d.movimentos[0].nome = QStringLiteral("JOÃO \u0141UKASZ");
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("CAGED202611.TXT"));
    QString erro;
    EXPECT_FALSE(ArquivoCAGED(d).grava(caminho, &erro));
    EXPECT_FALSE(QFile::exists(caminho));
}

TEST(ArquivoCAGED, SaveCreatesTheFolderAndSaysWhereTheFileIs)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("ZUZAZ"));
    test::ScopedPrompter prompter;
    EXPECT_TRUE(GravaArquivoCAGED(caged(), pasta));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo gerado em..: ")
                                                + QDir::toNativeSeparators(pasta + QStringLiteral("/CAGED202611.TXT"))});
    EXPECT_EQ(leArquivo(pasta + QStringLiteral("/CAGED202611.TXT")).size(), 6 * 242);

    // A folder that cannot be created stops before anything is written.
    prompter->clear();
    const QString semPai = dir.filePath(QStringLiteral("nao/existe"));
    EXPECT_FALSE(GravaArquivoCAGED(caged(), semPai));
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Não foi possivel criar o diretório ") + QDir::toNativeSeparators(semPai)
                          + QStringLiteral(" para gravar o Arquivo Crie Manualmente...")});

    // A fault of the inputs is shown and the earlier file stays as it was.
    prompter->clear();
    DadosCAGED d = caged();
    d.primeiroDia = QStringLiteral("x");
    EXPECT_FALSE(GravaArquivoCAGED(d, pasta));
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("Primeiro Dia:")));
    EXPECT_EQ(leArquivo(pasta + QStringLiteral("/CAGED202611.TXT")).size(), 6 * 242);
}

} // namespace

namespace {

// The registry keeps race in the eSocial coding; the file writes the CAGED table's code.
TEST(ArquivoCAGED, RaceIsWrittenInTheCagedTableNotTheRegistryCoding)
{
    const struct {
        const char *registro;
        const char *arquivo;
    } casos[] = {{"1", "2"}, {"2", "4"}, {"3", "8"}, {"4", "6"}, {"5", "1"}, {"6", "9"}};
    for (const auto &c : casos) {
        DadosCAGED d = caged();
        d.movimentos[0].raca = QLatin1String(c.registro);
        const ArquivoCAGED a(d);
        EXPECT_EQ(a.valida(), QString()) << c.registro;
        EXPECT_EQ(campo(a.registroC(d.movimentos[0], 3), 129, 129), QLatin1String(c.arquivo)) << c.registro;
    }
}

} // namespace
