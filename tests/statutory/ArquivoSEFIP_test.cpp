#include "statutory/ArquivoSEFIP.h"

#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency R(const char *v)
{
    return *Currency::parse(QString::fromLatin1(v));
}

QString campo(const QString &registro, int de, int ate)
{
    return registro.mid(de - 1, ate - de + 1);
}

EmpresaSEFIP empresa()
{
    EmpresaSEFIP e;
    e.cnpj = QStringLiteral("13927581000153");
    e.nome = QStringLiteral("PREFEITURA DE SÃO JOÃO");
    e.responsavel = QStringLiteral("MARIA DAS GRAÇAS");
    e.endereco = QStringLiteral("PRAÇA DA MATRIZ");
    e.numero = QStringLiteral("100");
    e.bairro = QStringLiteral("CENTRO");
    e.cep = QStringLiteral("44990000");
    e.cidade = QStringLiteral("SÃO JOÃO");
    e.uf = QStringLiteral("BA");
    e.fone = QStringLiteral("7533331000");
    e.email = QStringLiteral("rh@saojoao.ba.gov.br");
    e.cnae = QStringLiteral("8411600");
    e.aliquotaRat = R("2");
    e.simples = 1;
    e.fpas = QStringLiteral("582");
    e.outrasEntidades = QStringLiteral("0000");
    e.pagamentoGps = QStringLiteral("2402");
    e.recolhimento = QStringLiteral("115");
    return e;
}

TrabalhadorSEFIP trabalhador(const char *nome, const char *pis)
{
    TrabalhadorSEFIP t;
    t.codigo = 12;
    t.nome = QString::fromUtf8(nome);
    t.pis = QString::fromLatin1(pis);
    t.admissao = QDate(2015, 2, 2);
    t.categoria = QStringLiteral("01");
    t.ctps = QStringLiteral("12345");
    t.serie = QStringLiteral("12");
    t.dataFgts = QDate(2015, 2, 2);
    t.nascimento = QDate(1985, 3, 14);
    t.cbo = QStringLiteral("411010");
    t.recolhe = QStringLiteral("Sim");
    t.basFgtsFol = R("3000");
    t.basInssFol = R("3000");
    t.inssFol = R("270");
    return t;
}

DadosSEFIP dados(int mes = 11)
{
    DadosSEFIP d;
    d.mes = mes;
    d.ano = 2026;
    d.indicadorFgts = QStringLiteral("1");
    d.indicadorPrevidencia = QStringLiteral("1");
    d.empresa = empresa();
    d.trabalhadores.push_back(trabalhador("ANA LÚCIA", "12073456180"));
    return d;
}

RescisaoSEFIP rescisao(const QDate &saida, int codaft, int recFgts = 1)
{
    RescisaoSEFIP r;
    r.saida = saida;
    r.codaft = codaft;
    r.status = 1;
    r.recFgts = recFgts;
    r.movimento = codaft == 2 ? QStringLiteral("I1") : QStringLiteral("J");
    return r;
}

// The amounts of a worker row follow the competence, the mode, the leave and the
// termination; each case changes one input of a plain worker.
TEST(ValoresSEFIP, AmountsOfAWorkerFollowCompetenceModeLeaveAndTermination)
{
    struct Caso {
        const char *nome;
        int mes;
        bool estabelecimento;
        std::function<void(TrabalhadorSEFIP &)> altera;
        const char *e, *f, *g, *i, *j;
    };
    const std::vector<Caso> casos{
        {"folha simples", 11, false, [](TrabalhadorSEFIP &) {}, "3000", "0", "0", "0", "0"},
        {"folha mais rescisao", 11, false,
         [](TrabalhadorSEFIP &t) {
             t.basFgtsRes = R("1200");
             t.decimoRes = R("833.33");
             t.adiantamentoDecimo = R("500");
             t.rescisao = rescisao(QDate(2026, 11, 20), 4);
         },
         "4200", "1333.33", "833.33", "0", "0"},
        {"dezembro usa o decimo da folha", 12, false,
         [](TrabalhadorSEFIP &t) {
             t.decimoFol = R("1500");
             t.decimoRes = R("99");
             t.adiantamentoDecimo = R("1500");
         },
         "3000", "3000", "99", "0", "0"},
        {"decimo terceiro: sem remuneracao, base do 13 e a base da folha", 13, false,
         [](TrabalhadorSEFIP &t) { t.decimoRes = R("10"); },
         "0", "10", "3000", "0", "0"},
        {"sem justa causa zera a base do 13 na empresa", 11, false,
         [](TrabalhadorSEFIP &t) {
             t.decimoRes = R("900");
             t.rescisao = rescisao(QDate(2026, 11, 20), 2);
         },
         "3000", "900", "0", "0", "0"},
        {"sem justa causa mantem a base do 13 no estabelecimento", 11, true,
         [](TrabalhadorSEFIP &t) {
             t.decimoRes = R("900");
             t.rescisao = rescisao(QDate(2026, 11, 20), 2);
         },
         "3000", "900", "900", "0", "0"},
        {"janeiro com saida antes do dia 15", 1, false,
         [](TrabalhadorSEFIP &t) {
             t.decimoRes = R("250");
             t.rescisao = rescisao(QDate(2026, 1, 14), 4);
         },
         "3000", "250", "0", "0", "0"},
        {"janeiro com saida no dia 15", 1, false,
         [](TrabalhadorSEFIP &t) {
             t.decimoRes = R("250");
             t.rescisao = rescisao(QDate(2026, 1, 15), 4);
         },
         "3000", "250", "250", "0", "0"},
        {"admitido e desligado no mes com menos de 15 dias", 11, false,
         [](TrabalhadorSEFIP &t) {
             t.admissao = QDate(2026, 11, 3);
             t.decimoRes = R("100");
             t.rescisao = rescisao(QDate(2026, 11, 17), 4);
         },
         "3000", "100", "0", "0", "0"},
        {"admitido e desligado no mes com 15 dias", 11, false,
         [](TrabalhadorSEFIP &t) {
             t.admissao = QDate(2026, 11, 3);
             t.decimoRes = R("100");
             t.rescisao = rescisao(QDate(2026, 11, 18), 4);
         },
         "3000", "100", "100", "0", "0"},
        {"categoria 13 conta 30 dias", 11, false,
         [](TrabalhadorSEFIP &t) {
             t.categoria = QStringLiteral("13");
             t.admissao = QDate(2026, 11, 3);
             t.decimoRes = R("100");
             t.rescisao = rescisao(QDate(2026, 11, 5), 4);
         },
         "3000", "100", "100", "0", "0"},
        {"acidente de trabalho: base da previdencia", 11, false, [](TrabalhadorSEFIP &t) { t.codaft = 113; },
         "3000", "0", "0", "3000", "0"},
        {"maternidade com base: base da previdencia", 11, false, [](TrabalhadorSEFIP &t) { t.codaft = 115; },
         "3000", "0", "0", "3000", "0"},
        {"maternidade no decimo terceiro: sem base da previdencia", 13, false,
         [](TrabalhadorSEFIP &t) { t.codaft = 115; }, "0", "0", "3000", "0", "0"},
        {"maternidade no estabelecimento: sem base da previdencia", 11, true,
         [](TrabalhadorSEFIP &t) { t.codaft = 115; }, "3000", "0", "0", "0", "0"},
        {"acidente no estabelecimento sem base", 11, true,
         [](TrabalhadorSEFIP &t) {
             t.codaft = 113;
             t.basInssFol = Currency();
         },
         "3000", "0", "0", "0", "0"},
        {"estabelecimento: base do FGTS menor que a da previdencia", 11, true,
         [](TrabalhadorSEFIP &t) {
             t.basFgtsFol = R("1500");
             t.basInssFol = R("1800");
             t.basFgtsRes = R("200");
         },
         "2000", "0", "0", "0", "0"},
        {"empresa: base do FGTS menor que a da previdencia", 11, false,
         [](TrabalhadorSEFIP &t) {
             t.basFgtsFol = R("1500");
             t.basInssFol = R("1800");
             t.basFgtsRes = R("200");
         },
         "1700", "0", "0", "0", "0"},
        {"outro vinculo: valor descontado", 11, false, [](TrabalhadorSEFIP &t) { t.inssOutros = R("0.01"); },
         "3000", "0", "0", "0", "270"},
    };
    for (const Caso &c : casos) {
        TrabalhadorSEFIP t = trabalhador("ANA", "12073456180");
        c.altera(t);
        const ValoresSEFIP v = ValoresTrabalhadorSEFIP(t, c.mes, c.estabelecimento);
        EXPECT_EQ(v.remuneracao, R(c.e)) << c.nome;
        EXPECT_EQ(v.decimo, R(c.f)) << c.nome;
        EXPECT_EQ(v.baseDecimo, R(c.g)) << c.nome;
        EXPECT_EQ(v.basePrevidencia, R(c.i)) << c.nome;
        EXPECT_EQ(v.descontado, R(c.j)) << c.nome;
    }
}

TEST(ArquivoSEFIP, EveryLineHas360PositionsEndingInStar)
{
    DadosSEFIP d = dados();
    TrabalhadorSEFIP t = trabalhador("BRUNO", "11952876340");
    t.codaft = 115;
    t.movimento = QStringLiteral("Q1");
    t.deslig = QDate(2026, 9, 1);
    t.rescisao = rescisao(QDate(2026, 11, 20), 2, 0);
    d.trabalhadores.push_back(t);
    QString falha;
    const QStringList r = ArquivoSEFIP(d).registros(&falha);
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    ASSERT_EQ(r.size(), 7);  // 00, 10, 30, 30, 32 leave, 32 termination, 90
    for (const QString &l : r) {
        EXPECT_EQ(l.size(), 360);
        EXPECT_TRUE(l.endsWith(QLatin1Char('*')));
    }
    EXPECT_EQ(campo(r[0], 1, 2), QStringLiteral("00"));
    EXPECT_EQ(campo(r[1], 1, 2), QStringLiteral("10"));
    // Ascending PIS: BRUNO (119...) before ANA (120...).
    EXPECT_EQ(campo(r[2], 33, 43), QStringLiteral("11952876340"));
    // The leave: code left-aligned, the leave's start, no FGTS indicator.
    EXPECT_EQ(campo(r[3], 1, 2), QStringLiteral("32"));
    EXPECT_EQ(campo(r[3], 124, 134), QStringLiteral("Q101092026 "));
    // The termination: its own code right-aligned, its date, "S" for FGTS paid by the GRRF.
    EXPECT_EQ(campo(r[4], 124, 134), QStringLiteral("I120112026S"));
    EXPECT_EQ(campo(r[5], 33, 43), QStringLiteral("12073456180"));
    EXPECT_EQ(r[6], QStringLiteral("90") + QString(51, QLatin1Char('9')) + QString(306, QLatin1Char(' ')) +
                        QStringLiteral("*"));
}

TEST(ArquivoSEFIP, HeaderAndCompanyRecordsCarryIndicatorsRatAndExemption)
{
    struct Caso {
        const char *nome;
        std::function<void(DadosSEFIP &)> altera;
        int registro, de, ate;
        const char *esperado;
    };
    const std::vector<Caso> casos{
        {"competencia", [](DadosSEFIP &) {}, 0, 292, 302, "2026111151 "},
        {"modalidade 9", [](DadosSEFIP &d) { d.modalidade = QStringLiteral("9"); }, 0, 301, 302, "19"},
        {"codigo 211 apaga o indicador do FGTS",
         [](DadosSEFIP &d) { d.empresa.recolhimento = QStringLiteral("211"); }, 0, 298, 301, "211 "},
        {"previdencia", [](DadosSEFIP &d) { d.indicadorPrevidencia = QStringLiteral("3"); }, 0, 311, 311, "3"},
        {"fornecedor da folha e a empresa", [](DadosSEFIP &) {}, 0, 327, 341, "113927581000153"},
        {"telefone com DDD zero", [](DadosSEFIP &) {}, 0, 220, 231, "007533331000"},
        {"nome sem acento", [](DadosSEFIP &) {}, 0, 70, 99, "PREFEITURA DE SAO JOAO        "},
        {"responsavel", [](DadosSEFIP &d) {
             d.responsavel = ResponsavelSEFIP{QStringLiteral("55666777000181"), QStringLiteral("CONTABILIDADE ÁGIL"),
                                              QStringLiteral("JOSÉ"), QStringLiteral("RUA A"), QStringLiteral("B"),
                                              QStringLiteral("40000000"), QStringLiteral("SALVADOR"),
                                              QStringLiteral("BA"), QStringLiteral("7130000000"),
                                              QStringLiteral("a@b.c")};
         },
         0, 55, 119, "155666777000181CONTABILIDADE AGIL            JOSE                "},
        {"RAT 2", [](DadosSEFIP &) {}, 1, 215, 218, "2001"},
        {"RAT 3", [](DadosSEFIP &d) { d.empresa.aliquotaRat = R("3"); }, 1, 215, 216, "30"},
        {"isencao de 100%", [](DadosSEFIP &d) { d.empresa.isencaoFpas = R("100"); }, 1, 230, 234, "10000"},
        {"sem isencao", [](DadosSEFIP &) {}, 1, 230, 234, "     "},
        {"CNAE preponderante", [](DadosSEFIP &) {}, 1, 206, 214, "N8411600P"},
        {"CNAE no decimo terceiro", [](DadosSEFIP &d) { d.mes = 13; }, 1, 214, 214, "N"},
        {"CNAE antes de dezembro de 2008",
         [](DadosSEFIP &d) {
             d.ano = 2008;
             d.mes = 11;
         },
         1, 214, 214, "N"},
        {"competencia do decimo terceiro", [](DadosSEFIP &d) { d.mes = 13; }, 0, 292, 297, "202613"},
    };
    for (const Caso &c : casos) {
        DadosSEFIP d = dados();
        c.altera(d);
        QString falha;
        const QStringList r = ArquivoSEFIP(d).registros(&falha);
        ASSERT_TRUE(falha.isEmpty()) << c.nome << ": " << falha.toStdString();
        EXPECT_EQ(campo(r[c.registro], c.de, c.ate), QString::fromUtf8(c.esperado)) << c.nome;
    }
}

TEST(ArquivoSEFIP, CompanyTotalsCountTheCollectedWorkersOnly)
{
    DadosSEFIP d = dados();
    d.trabalhadores[0].salarioFamilia = R("65");
    d.trabalhadores[0].salarioMaternidade = R("10");
    TrabalhadorSEFIP fora = trabalhador("FORA", "13579246800");
    fora.recolhe = QStringLiteral("Não");
    fora.salarioFamilia = R("1000");
    d.trabalhadores.push_back(fora);
    QStringList r = ArquivoSEFIP(d).registros();
    EXPECT_EQ(campo(r[1], 235, 264), QStringLiteral("000000000006500000000000001000"));
    EXPECT_EQ(r.size(), 4);  // the worker left out has no record 30

    d.empresa.recolhimento = QStringLiteral("211");
    r = ArquivoSEFIP(d).registros();
    EXPECT_EQ(campo(r[1], 235, 264), QString(30, QLatin1Char('0')));
}

TEST(ArquivoSEFIP, WorkerRecordFollowsTheCategory)
{
    DadosSEFIP d = dados();
    d.trabalhadores[0].categoria = QStringLiteral("13");
    d.trabalhadores[0].ocorrencia = QStringLiteral("2");
    QStringList r = ArquivoSEFIP(d).registros();
    const QString t = r[2];
    EXPECT_EQ(campo(t, 44, 53), QStringLiteral("        13"));  // no admission for category 13
    EXPECT_EQ(campo(t, 124, 154), QString(31, QLatin1Char(' ')));  // number, CTPS, series, option date
    EXPECT_EQ(campo(t, 155, 167), QStringLiteral("1403198504110"));  // birth, "0" + CBO's first four digits
    EXPECT_EQ(campo(t, 198, 201), QStringLiteral("  02"));

    d.trabalhadores[0].categoria = QStringLiteral("01");
    r = ArquivoSEFIP(d).registros();
    EXPECT_EQ(campo(r[2], 44, 53), QStringLiteral("0202201501"));
    EXPECT_EQ(campo(r[2], 124, 162), QStringLiteral("000000000120012345000120202201514031985"));
}

TEST(ArquivoSEFIP, ThirteenthSalaryCompetenceWritesNoMovementAndLeavesCategory11Out)
{
    DadosSEFIP d = dados(13);
    d.indicadorFgts = QStringLiteral(" ");
    d.trabalhadores[0].codaft = 115;
    d.trabalhadores[0].movimento = QStringLiteral("Q1");
    d.trabalhadores[0].salarioMaternidade = R("500");
    d.trabalhadores[0].rescisao = rescisao(QDate(2026, 12, 10), 4);
    TrabalhadorSEFIP diretor = trabalhador("DIRETOR", "10000000019");
    diretor.categoria = QStringLiteral("11");
    d.trabalhadores.push_back(diretor);
    const QStringList r = ArquivoSEFIP(d).registros();
    ASSERT_EQ(r.size(), 4);  // 00, 10, one 30, 90
    EXPECT_EQ(campo(r[1], 250, 264), QString(15, QLatin1Char('0')));
    EXPECT_EQ(campo(r[2], 168, 182), QString(15, QLatin1Char('0')));
    EXPECT_EQ(campo(r[2], 232, 246), QStringLiteral("000000000300000"));
}

TEST(ArquivoSEFIP, LeaveMovementOnlyForLeaveCodes)
{
    for (int codaft : {100, 101, 111, 121, 899, 900}) {
        DadosSEFIP d = dados();
        d.trabalhadores[0].codaft = codaft;
        d.trabalhadores[0].movimento = QStringLiteral("X");
        d.trabalhadores[0].deslig = QDate(2026, 11, 2);
        const bool movimento = codaft != 100 && codaft != 111 && codaft != 121 && codaft != 900;
        EXPECT_EQ(ArquivoSEFIP(d).registros().size(), movimento ? 5 : 4) << codaft;
    }
}

TEST(ArquivoSEFIP, EstablishmentModeWritesEachEstablishmentWithItsWorkers)
{
    DadosSEFIP d = dados();
    d.trabalhadores[0].estabelecimento = 2;
    d.trabalhadores[0].codaft = 113;
    d.trabalhadores[0].movimento = QStringLiteral("O1");
    d.trabalhadores[0].deslig = QDate(2026, 10, 15);
    TrabalhadorSEFIP fora = trabalhador("NAO RECOLHE", "13579246800");
    fora.recolhe = QStringLiteral("Não");
    fora.estabelecimento = 1;
    d.trabalhadores.push_back(fora);
    TrabalhadorSEFIP semEstab = trabalhador("SEM ESTABELECIMENTO", "14725836903");
    d.trabalhadores.push_back(semEstab);
    d.estabelecimentos.push_back({1, QStringLiteral("1"), QStringLiteral("13927581000234"), QStringLiteral("ESCOLA"),
                                  QString(), QString(), QStringLiteral("44990000"), QString(), QStringLiteral("BA"),
                                  QStringLiteral("2402"), QStringLiteral("S")});
    d.estabelecimentos.push_back({2, QStringLiteral("2"), QStringLiteral("512345678901"), QStringLiteral("OBRA"),
                                  QString(), QString(), QStringLiteral("44990000"), QString(), QStringLiteral("BA"),
                                  QStringLiteral("2402"), QStringLiteral("N")});
    const QStringList r = ArquivoSEFIP(d).registros();
    ASSERT_EQ(r.size(), 8);  // 00, 10, 20, 30, 20, 30, 32, 90
    EXPECT_EQ(campo(r[2], 1, 32), QStringLiteral("20113927581000153113927581000234"));
    EXPECT_EQ(campo(r[3], 18, 43), QStringLiteral("11392758100023413579246800"));  // written though "Não"
    EXPECT_EQ(campo(r[5], 18, 32), QStringLiteral("200512345678901"));
    // The inactive establishment's workers' movements carry no taker.
    EXPECT_EQ(campo(r[6], 18, 32), QString(15, QLatin1Char(' ')));
    EXPECT_EQ(campo(r[5], 217, 231), QStringLiteral("000000000300000"));
}

// Each fault stops the file before its first byte, naming the worker and the field,
// and leaves an earlier file as it was.
TEST(ArquivoSEFIP, InputsThatCannotFitAreRefusedBeforeTheFirstByte)
{
    struct Caso {
        const char *nome;
        std::function<void(DadosSEFIP &)> altera;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"pis com 12 digitos", [](DadosSEFIP &d) { d.trabalhadores[0].pis = QStringLiteral("120734561801"); },
         QStringLiteral("ANA LÚCIA - PIS deve ter 11 dígitos (informado \"120734561801\").")},
        {"ctps longa", [](DadosSEFIP &d) { d.trabalhadores[0].ctps = QStringLiteral("123456789"); },
         QStringLiteral("ANA LÚCIA - CTPS com mais de 7 dígitos (informado \"123456789\").")},
        {"serie com letra", [](DadosSEFIP &d) { d.trabalhadores[0].serie = QStringLiteral("12A"); },
         QStringLiteral("ANA LÚCIA - Série da CTPS deve ter apenas números (informado \"12A\").")},
        {"valor negativo", [](DadosSEFIP &d) { d.trabalhadores[0].basFgtsFol = R("-1"); },
         QStringLiteral("ANA LÚCIA - Remuneração sem 13º negativo (-1,00).")},
        {"valor acima de 32 bits ainda cabe", [](DadosSEFIP &d) { d.trabalhadores[0].basFgtsFol = R("21474836.48"); },
         QString()},
        {"valor maior que o campo",
         [](DadosSEFIP &d) { d.trabalhadores[0].basFgtsFol = R("10000000000000"); },
         QStringLiteral("ANA LÚCIA - Remuneração sem 13º maior que o campo do arquivo (10.000.000.000.000,00).")},
        {"categoria vazia", [](DadosSEFIP &d) { d.trabalhadores[0].categoria.clear(); },
         QStringLiteral("ANA LÚCIA - Categoria não informada.")},
        {"nome em branco", [](DadosSEFIP &d) { d.trabalhadores[0].nome = QStringLiteral("  "); },
         QStringLiteral("Funcionário 12 - Nome do trabalhador não informado.")},
        {"cbo em branco", [](DadosSEFIP &d) { d.trabalhadores[0].cbo.clear(); },
         QStringLiteral("ANA LÚCIA - CBO da função não informado.")},
        {"cep da empresa com letra", [](DadosSEFIP &d) { d.empresa.cep = QStringLiteral("4499O000"); },
         QStringLiteral("Empresa - CEP deve ter apenas números (informado \"4499O000\").")},
        {"telefone com 11 digitos", [](DadosSEFIP &d) { d.empresa.fone = QStringLiteral("75991234567"); },
         QStringLiteral("Empresa - Telefone com mais de 10 dígitos (informado \"75991234567\").")},
        {"RAT de 10%", [](DadosSEFIP &d) { d.empresa.aliquotaRat = R("10"); },
         QStringLiteral("Empresa - Alíquota RAT com mais de 2 dígitos (informado \"100\").")},
        {"sem CNPJ", [](DadosSEFIP &d) { d.empresa.cnpj.clear(); }, QStringLiteral("Empresa - CNPJ não informado.")},
        // Values the SEFIP program refuses: a CNPJ is never zero-filled into another one.
        {"CNPJ de 13 digitos", [](DadosSEFIP &d) { d.empresa.cnpj = QStringLiteral("1392758100015"); },
         QStringLiteral("Empresa - CNPJ deve ter 14 dígitos (informado \"1392758100015\").")},
        {"CNPJ com digito errado", [](DadosSEFIP &d) { d.empresa.cnpj = QStringLiteral("13.927.581/0001-54"); },
         QStringLiteral("Empresa - CNPJ com dígito verificador inválido (informado \"13927581000154\"), corrija no "
                        "cadastro.")},
        {"estabelecimento com CNPJ de digito errado",
         [](DadosSEFIP &d) {
             d.trabalhadores[0].estabelecimento = 1;
             d.estabelecimentos.push_back({1, QStringLiteral("1"), QStringLiteral("13927581000243"),
                                           QStringLiteral("ESCOLA"), QString(), QString(), QStringLiteral("44990000"),
                                           QString(), QStringLiteral("BA"), QStringLiteral("2402"),
                                           QStringLiteral("S")});
         },
         QStringLiteral("Estabelecimento 1 - CNPJ com dígito verificador inválido (informado \"13927581000243\"), "
                        "corrija no cadastro.")},
        {"PIS com digito errado", [](DadosSEFIP &d) { d.trabalhadores[0].pis = QStringLiteral("120.73456.18-1"); },
         QStringLiteral("ANA LÚCIA - PIS com dígito verificador inválido (informado \"12073456181\"), corrija no "
                        "cadastro.")},
        {"categoria 99", [](DadosSEFIP &d) { d.trabalhadores[0].categoria = QStringLiteral("99"); },
         QStringLiteral("ANA LÚCIA - Categoria fora da tabela do SEFIP (informado \"99\").")},
        {"empregado sem admissao", [](DadosSEFIP &d) { d.trabalhadores[0].admissao = QDate(); },
         QStringLiteral("ANA LÚCIA - Data de admissão não informada (categoria 01).")},
        {"sem indicadores", [](DadosSEFIP &d) { d.indicadorPrevidencia.reset(); },
         QStringLiteral("Marque os Indicadores de Rec. e GPS")},
        {"caractere fora do Windows-1252", [](DadosSEFIP &d) { d.trabalhadores[0].nome = QStringLiteral("ANA 漢"); },
         QStringLiteral("Há caracteres sem representação no arquivo (nomes, endereços ou e-mail); corrija o "
                        "cadastro. Arquivo não gerado.")},
    };
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("SEFIP.RE"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("arquivo anterior\r\n");
    }
    for (const Caso &c : casos) {
        DadosSEFIP d = dados();
        c.altera(d);
        QString erro;
        const bool ok = ArquivoSEFIP(d).grava(caminho, &erro);
        EXPECT_EQ(erro, c.mensagem) << c.nome;
        EXPECT_EQ(ok, c.mensagem.isEmpty()) << c.nome;
        if (!ok) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("arquivo anterior\r\n")) << c.nome;
        } else {
            QFile::remove(caminho);
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("arquivo anterior\r\n");
        }
    }
}

TEST(ArquivoSEFIP, GerarAsksForTheIndicatorsCreatesTheFolderAndSaysWhere)
{
    test::ScopedPrompter prompts;
    QTemporaryDir dir;
    DadosSEFIP d = dados();
    d.indicadorFgts.reset();
    const QString pasta = dir.filePath(QStringLiteral("ZUZAZ"));
    EXPECT_FALSE(GravaArquivoSEFIP(d, pasta));
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Marque os Indicadores de Rec. e GPS")});
    EXPECT_FALSE(QDir(pasta).exists());

    prompts->clear();
    d.indicadorFgts = QStringLiteral("1");
    EXPECT_TRUE(GravaArquivoSEFIP(d, pasta));
    // the file where it went, never the Windows folder it stands for
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Arquivo gerado em..: ")
                                               + QDir::toNativeSeparators(pasta + QStringLiteral("/SEFIP.RE"))});
    QFile f(QDir(pasta).filePath(QStringLiteral("SEFIP.RE")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 4 * 362);

    prompts->clear();
    EXPECT_FALSE(GravaArquivoSEFIP(d, dir.filePath(QStringLiteral("a/b/c"))));
    EXPECT_EQ(prompts->messages(),
              QStringList{QStringLiteral("Não foi possivel criar o diretório ")
                          + QDir::toNativeSeparators(dir.filePath(QStringLiteral("a/b/c")))
                          + QStringLiteral(" para gravar o Arquivo Crie Manualmente...")});
}

} // namespace
