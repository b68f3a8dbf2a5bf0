#include "annual/ArquivoRAIS.h"
#include "annual/DeclaracaoRAIS.h"

#include "support/Golden.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// A company's 2020: Ana, unionised, dismissed in the year with four leaves inside it and
// one crossing into the next; Bruno, not unionised, on the 13th salary's two instalments;
// Carla's row left unmarked; another company's row of the same year.
class ArquivoRAISTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &c = db.connection();
        c.execute(QStringLiteral(
            "INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, NUMCEP, CODMUN, CIDADE, "
            "UF, FONE, EMAIL, CPFRES, NOMERES, ENDERECO_RESPONSAVEL, EMAIL_RESPONSAVEL, NASCTO_RESPONSAVEL, "
            "ATIVIDADE, NATUREZA, TIPOINSC, TIPO_RAIS, PORTE, SIMPLES, CNPJSIN_FUNC, CENTR_SIND, CNPJ_CENTRALIZ, "
            "FILIADA_SIND, TIPO_PONTO, CODIBGE) VALUES (1, 'PADARIA SÃO JOSÉ LTDA', '13927581000153', 'RUA DA "
            "CONCEIÇÃO', '120', 'SALA 2', 'CENTRO', '44990000', '2927408', 'Jacobina', 'BA', '7436211234', "
            "'rh@padaria.com.br', '31847620507', 'JOÃO DA SILVA', 'RUA DAS FLORES', 'joao@padaria.com.br', "
            "'1970-05-04', '1091101', '2062', 1, 0, 1, 1, '11222333000181', 2, NULL, 2, 1, '2917706')"));
        c.execute(QStringLiteral("INSERT INTO RAIS_CONTSIND (EMPRESA, ANOBASE, CNPJ_SINDPATRONAL, VALOR_SINDPATRONAL) "
                                 "VALUES (1, '2020', '44555666000181', 350.5)"));
        c.execute(QStringLiteral("INSERT INTO HORARIO (CODIGO, JORSEMANAL) VALUES (1, 44)"));
        c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO) "
                                 "VALUES ('101', 1, 1, 'PADEIRO', '848305')"));
        c.execute(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME, CODRDE) "
                                 "VALUES (1, '55666777000181', 'SIND PADEIROS', '512')"));
        c.execute(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO, CODRAIS) VALUES (1, 'SEM JUSTA CAUSA', '11')"));
        c.execute(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO, CODRAIS) VALUES (110, 'DOENCA', '40')"));
        c.execute(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO, CODRAIS) VALUES (111, 'FERIAS', 'NN')"));
        funcionario(1, 1, "ANA CONCEIÇÃO", "1", 1);
        funcionario(2, 1, "BRUNO LIMA", "2", 2);
        funcionario(3, 1, "CARLA", "2", 1);
        funcionario(1, 2, "OUTRA EMPRESA", "1", 1);
        rais(1, 1, 0, "2500", "0", "00", "0", "");
        rais(2, 1, 0, "1800", "900", "11", "900", "12");
        rais(3, 1, 1, "1000", "0", "00", "0", "");
        rais(1, 2, 0, "9999", "0", "00", "0", "");
        c.execute(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, STATUS, SAIDA, CODAFT) "
                                 "VALUES (1, 1, 1, '092020', 1, '2020-09-18', 1)"));
        for (const auto &[ini, fim] : {std::pair{"2020-01-10", "2020-01-14"}, std::pair{"2020-02-03", "2020-02-05"},
                                       std::pair{"2020-03-02", "2020-03-12"}, std::pair{"2020-04-06", "2020-04-08"},
                                       std::pair{"2020-12-20", "2021-01-10"}})
            ocorrencia(1, 110, ini, fim);
        ocorrencia(1, 111, "2020-06-01", "2020-06-30");  // not declared
        for (const char *mes : {"012020", "022020", "132020"})
            c.execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) "
                                     "VALUES (1, 1, ?, '512', 25)"),
                      {QString::fromLatin1(mes)});
    }
    void funcionario(int codigo, int emp, const char *nome, const char *sexo, int sindicalizado)
    {
        db.connection().execute(
            QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, PIS, DNASCTO, NACIONALIDADE, GRAU, CPF, CTPS, "
                           "SERIE, ADMISSAO, TIPOADMISSAO, HORARIO, FUNCAO, RAIS_VINC, RACA, TIPODEFIC, SEXO, "
                           "SINDICALIZADO, CNPJSIND, RAIS_GRAVIDA, RAIS_PARCIAL, RAIS_TELETRAB, RAIS_INTERMIT) "
                           "VALUES (?, ?, ?, '12073456180', '1990-02-01', '105', '07', '52998224725', '1234567', "
                           "'00012', '2015-03-02', 2, 1, '101', 10, 8, 0, ?, ?, '55666777000181', '2', '2', '2', '2')"),
            {codigo, emp, QString::fromUtf8(nome), QString::fromLatin1(sexo), QString::number(sindicalizado)});
    }
    void rais(int codigo, int emp, int imprim, const char *salario, const char *adi, const char *mesadi,
              const char *seg, const char *pagdec)
    {
        db.connection().execute(
            QStringLiteral("INSERT INTO RAIS (ANO, CODIGO, EMPRESA, IMPRIM, ULT_SAL, TOTJAN, TOTFEV, TOTDEZ, ADIDEC, "
                           "MESADI, SEGDEC, PAGDEC, RENDTOT, EXTRA_JAN, EXTRA_MAR, VAL_AVISO_PREVIO, NUMPIS) "
                           "VALUES ('2020', ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 1, 10, 3, 0, '12073456180')"),
            {codigo, emp, imprim, QString::fromLatin1(salario), QString::fromLatin1(salario),
             QString::fromLatin1(salario), QString::fromLatin1(adi), QString::fromLatin1(mesadi),
             QString::fromLatin1(seg), pagdec[0] ? QVariant(QString::fromLatin1(pagdec)) : QVariant()});
    }
    void ocorrencia(int matfun, int codigo, const char *ini, const char *fim)
    {
        db.connection().execute(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM) "
                                               "VALUES (?, 1, ?, ?, ?)"),
                                {matfun, codigo, QDate::fromString(QString::fromLatin1(ini), Qt::ISODate),
                                 QDate::fromString(QString::fromLatin1(fim), Qt::ISODate)});
    }
    DeclaracaoRAIS declaracao(const char *anoLayout = "2020")
    {
        OpcoesRAIS o;
        o.empresa = 1;
        o.anoLayout = QString::fromLatin1(anoLayout);
        o.anoBase = QStringLiteral("2020");
        o.dataBase = QStringLiteral("5");
        o.hoje = QDate(2021, 3, 15);
        return LeDeclaracaoRAIS(db.connection(), o);
    }

    test::TestDatabase db;
};

QString campo(const QString &linha, int de, int ate)
{
    return linha.mid(de - 1, ate - de + 1);
}

} // namespace

TEST_F(ArquivoRAISTest, File2020MatchesItsGoldenCopy)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(ArquivoRAIS::nomeArquivo(QStringLiteral("2020")));
    QString erro;
    ASSERT_TRUE(ArquivoRAIS(declaracao()).grava(caminho, &erro)) << erro.toStdString();
    test::comparaComGolden(test::leArquivo(caminho), QStringLiteral(ZUZAZ_GOLDEN_DIR), QStringLiteral("RAIS2020.DEC"));
}

TEST_F(ArquivoRAISTest, EmployeeRecordsOf2020)
{
    QString falha;
    const QStringList l = ArquivoRAIS(declaracao()).registros(&falha);
    ASSERT_EQ(l.size(), 5) << falha.toStdString();  // Carla and the other company left out
    for (const QString &r : l)
        EXPECT_EQ(r.size(), 584);
    const QString ana = l[2], bruno = l[3];
    EXPECT_EQ(campo(ana, 95, 96), QStringLiteral("10"));  // the registry's Brazil
    EXPECT_EQ(campo(ana, 147, 148), QStringLiteral("44"));
    EXPECT_EQ(campo(ana, 149, 154), QStringLiteral("848305"));
    EXPECT_EQ(campo(ana, 157, 162), QStringLiteral("111809"));  // cause and day-month of the exit
    EXPECT_EQ(campo(ana, 163, 171), QStringLiteral("000250000"));
    // The first three leaves of the year, the days of all four; the leave crossing the
    // year and the vacation are not read.
    EXPECT_EQ(campo(ana, 307, 336), QStringLiteral("401001140140030205024002031203"));
    EXPECT_EQ(campo(ana, 337, 339), QStringLiteral("018"));
    EXPECT_EQ(campo(ana, 386, 407), QStringLiteral("55666777000181") + QStringLiteral("00007500"));
    EXPECT_EQ(campo(ana, 306, 306), QStringLiteral("2"));  // female
    EXPECT_EQ(campo(bruno, 306, 306), QStringLiteral("1"));
    EXPECT_EQ(campo(bruno, 386, 407), QString(22, QLatin1Char('0')));  // not unionised
    EXPECT_EQ(campo(bruno, 157, 162), QStringLiteral("000000"));
    EXPECT_EQ(campo(bruno, 271, 292), QStringLiteral("00009000011000090000") + QStringLiteral("12"));
    EXPECT_EQ(campo(bruno, 544, 576), QString(29, QLatin1Char('0')) + QStringLiteral("2000"));
    EXPECT_EQ(campo(l[3 + 0], 1, 6), QStringLiteral("000004"));
    EXPECT_TRUE(l[4].startsWith(QLatin1String("00000513927581000153009000001000002")));
    EXPECT_EQ(campo(l[1], 381, 389), QStringLiteral("000035050"));
    EXPECT_EQ(campo(l[1], 280, 281), QStringLiteral("05"));
    // The leave days were saved on the closed leaves.
    EXPECT_EQ(db.connection()
                  .execute(QStringLiteral("SELECT DIAS_AFTRAIS FROM OCORRENCIAS WHERE DATINI = '2020-03-02'"))
                  .rows[0][0]
                  .toInt(),
              10);
}

TEST_F(ArquivoRAISTest, OlderLayoutsAndRefusals)
{
    QString falha;
    const QStringList l = ArquivoRAIS(declaracao("2016")).registros(&falha);
    ASSERT_EQ(l.size(), 5) << falha.toStdString();
    for (const QString &r : l)
        EXPECT_EQ(r.size(), 551);
    // The union's CNPJ and the row's value at 430-451 for every employee.
    EXPECT_EQ(campo(l[3], 430, 443), QStringLiteral("55666777000181"));
    EXPECT_EQ(campo(l[3], 544, 551), QString(8, QLatin1Char(' ')));
    EXPECT_TRUE(l[4].startsWith(QLatin1String("00000513927581000153009000001000002")));

    // 2014: no arrival year, the RAIS row's union at 430-451, "2" at 539.
    const QStringList l14 = ArquivoRAIS(declaracao("2014")).registros(&falha);
    ASSERT_EQ(l14.size(), 5) << falha.toStdString();
    EXPECT_EQ(campo(l14[2], 97, 100), QStringLiteral("0000"));
    EXPECT_EQ(campo(l14[2], 348, 429), QString(82, QLatin1Char('0')));
    EXPECT_EQ(campo(l14[2], 539, 551), QStringLiteral("2") + QString(12, QLatin1Char(' ')));
    // 2013: no data-base month, the employer's contributions left out.
    const QStringList l13 = ArquivoRAIS(declaracao("2013")).registros(&falha);
    ASSERT_EQ(l13.size(), 5) << falha.toStdString();
    EXPECT_EQ(campo(l13[1], 276, 281), QStringLiteral("000000"));
    EXPECT_EQ(campo(l13[1], 367, 380), QStringLiteral("11222333000181"));
    EXPECT_EQ(campo(l13[1], 436, 452), QStringLiteral("12") + QString(14, QLatin1Char('0')) + QStringLiteral("2"));
    // 2012: the telephone in eleven digits, no leave days.
    const QStringList l12 = ArquivoRAIS(declaracao("2012")).registros(&falha);
    ASSERT_EQ(l12.size(), 5) << falha.toStdString();
    EXPECT_EQ(campo(l12[0], 213, 223), QStringLiteral("07436211234"));
    EXPECT_EQ(campo(l12[2], 337, 339), QStringLiteral("000"));
    for (const QStringList *ls : {&l14, &l13, &l12})
        for (const QString &r : *ls)
            EXPECT_EQ(r.size(), 551);

    auto d = declaracao();
    d.anoLayout = 2009;
    EXPECT_TRUE(ArquivoRAIS(d).registros(&falha).isEmpty());
    EXPECT_TRUE(falha.contains(QLatin1String("2009")));

    // A value longer than its field refuses the file, naming the employee; nothing written.
    d = declaracao();
    d.empregados[1].cbo = QStringLiteral("8483051");
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("RAIS2020.DEC"));
    QString erro;
    EXPECT_FALSE(ArquivoRAIS(d).grava(caminho, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("Funcionário 2 - BRUNO LIMA"))) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(caminho));
}

// The 2011 and 2010 layouts, written whole and compared with their golden copies; the
// union's March contribution of the 2010 layout comes from pay item 504.
TEST_F(ArquivoRAISTest, Files2011And2010MatchTheirGoldenCopies)
{
    db.connection().execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) "
                                           "VALUES (1, 1, '032020', '504', 42.17)"));
    for (const char *ano : {"2011", "2010"}) {
        SCOPED_TRACE(ano);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("RAIS%1.DEC").arg(QLatin1String(ano)));
        QString erro;
        ASSERT_TRUE(ArquivoRAIS(declaracao(ano)).grava(caminho, &erro)) << erro.toStdString();
        test::comparaComGolden(test::leArquivo(caminho), QStringLiteral(ZUZAZ_GOLDEN_DIR),
                               QStringLiteral("RAIS%1.DEC").arg(QLatin1String(ano)));
    }
}

TEST_F(ArquivoRAISTest, Layouts2011And2010FieldByField)
{
    db.connection().execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) "
                                           "VALUES (1, 1, '032020', '504', 42.17)"));
    QString falha;
    const QStringList l11 = ArquivoRAIS(declaracao("2011")).registros(&falha);
    ASSERT_EQ(l11.size(), 5) << falha.toStdString();
    for (const QString &r : l11)
        EXPECT_EQ(r.size(), 551);
    // Record 0: the telephone in ten positions, the rest one position earlier.
    EXPECT_EQ(campo(l11[0], 213, 223), QStringLiteral("74362112342"));
    EXPECT_EQ(campo(l11[0], 232, 239), QStringLiteral("15032021"));
    EXPECT_EQ(campo(l11[0], 357, 371), QStringLiteral("0551") + QStringLiteral("31847620507"));
    EXPECT_EQ(campo(l11[0], 384, 391), QStringLiteral("04051970"));
    // Record 1: complement, the year, the size and its indicator, the employees' union.
    EXPECT_EQ(campo(l11[1], 122, 142), QStringLiteral("SALA 2") + QString(15, QLatin1Char(' ')));
    EXPECT_EQ(campo(l11[1], 209, 218), QStringLiteral("7436211234"));
    EXPECT_EQ(campo(l11[1], 275, 301), QStringLiteral("01051000000000000000") + QStringLiteral("2020") +
                                           QStringLiteral("1") + QStringLiteral("1") + QStringLiteral("2"));
    EXPECT_EQ(campo(l11[1], 364, 377), QStringLiteral("11222333000181"));
    EXPECT_EQ(campo(l11[1], 433, 450), QStringLiteral("12") + QString(14, QLatin1Char('0')) + QStringLiteral("2 "));
    // Record 2: the RAIS row's union, no confederative contribution nor municipality; the
    // leave days as stored on the leaves (none saved by this layout).
    EXPECT_EQ(campo(l11[2], 452, 502), QString(51, QLatin1Char('0')));
    EXPECT_EQ(campo(l11[2], 503, 508), QStringLiteral("010000"));  // overtime of January and February
    EXPECT_EQ(campo(l11[2], 337, 339), QStringLiteral("000"));
    EXPECT_EQ(campo(l11[2], 539, 540), QStringLiteral("2 "));

    const QStringList l10 = ArquivoRAIS(declaracao("2010")).registros(&falha);
    ASSERT_EQ(l10.size(), 5) << falha.toStdString();
    EXPECT_EQ(l10[0].size(), 551);
    EXPECT_EQ(l10[1].size(), 551);
    EXPECT_EQ(l10[2].size(), 550);
    EXPECT_EQ(l10[4].size(), 550);
    // Record 0: the company first, then the company's responsible (not left empty).
    EXPECT_EQ(campo(l10[0], 21, 39), QStringLiteral("0001") + QStringLiteral("13927581000153") + QStringLiteral("1"));
    EXPECT_EQ(campo(l10[0], 40, 79), QStringLiteral("PADARIA SAO JOSE LTDA").leftJustified(40));
    EXPECT_EQ(campo(l10[0], 241, 285), QStringLiteral("joao@padaria.com.br").leftJustified(45));
    EXPECT_EQ(campo(l10[0], 286, 337), QStringLiteral("JOÃO DA SILVA").leftJustified(52));
    EXPECT_EQ(campo(l10[0], 358, 372), QStringLiteral("0550") + QStringLiteral("31847620507"));
    EXPECT_EQ(campo(l10[0], 385, 392), QStringLiteral("04051970"));
    // Record 1: the telephone as in 2020 and no size indicator.
    EXPECT_EQ(campo(l10[1], 209, 219), QStringLiteral("74036211234"));
    EXPECT_EQ(campo(l10[1], 300, 302), QStringLiteral("120"));
    // Record 2: admission type in one position; 13th months "00"; March's pay item 504.
    const QString ana = l10[2], bruno = l10[3];
    EXPECT_EQ(campo(ana, 135, 144), QStringLiteral("2") + QStringLiteral("000250000"));
    EXPECT_EQ(campo(bruno, 270, 291), QStringLiteral("00009000000000090000") + QStringLiteral("00"));
    EXPECT_EQ(campo(ana, 296, 304), QString(9, QLatin1Char('0')));
    EXPECT_EQ(campo(ana, 429, 450), QStringLiteral("55666777000181") + QStringLiteral("00004217"));
    EXPECT_EQ(campo(bruno, 429, 450), QString(22, QLatin1Char('0')));
    EXPECT_EQ(campo(ana, 538, 550), QStringLiteral("2000000000000"));
    EXPECT_EQ(campo(l10[4], 30, 35), QStringLiteral("000002"));

    // A responsible's CPF longer than its field refuses the file, as in every layout.
    auto d = declaracao("2010");
    d.empresa.cpfResponsavel = QStringLiteral("318476205071");
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("RAIS2010.DEC"));
    QString erro;
    EXPECT_FALSE(ArquivoRAIS(d).grava(caminho, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("Registro do responsável"))) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(caminho));

    // A worker without name, PIS or CPF is refused, never written as zeros.
    struct Caso {
        std::function<void(DeclaracaoRAIS &)> muda;
        const char *erro;
    } casos[] = {
        {[](DeclaracaoRAIS &d) { d.empregados[0].nome = QStringLiteral(" "); }, "sem nome."},
        {[](DeclaracaoRAIS &d) { d.empregados[0].pis.clear(); }, "PIS deve ter 11 dígitos (informado \"\")."},
        {[](DeclaracaoRAIS &d) { d.empregados[0].cpf = QStringLiteral("  "); }, "CPF deve ter 11 dígitos (informado \"\")."},
        // Numbers with a wrong check digit, refused naming who and which field.
        {[](DeclaracaoRAIS &d) { d.empregados[0].pis = QStringLiteral("120.73456.18-1"); },
         ": PIS com dígito verificador inválido (informado \"12073456181\"), corrija no cadastro."},
        {[](DeclaracaoRAIS &d) { d.empregados[0].cpf = QStringLiteral("52998224752"); },
         ": CPF com dígito verificador inválido (informado \"52998224752\"), corrija no cadastro."},
        {[](DeclaracaoRAIS &d) { d.empresa.cnpj = QStringLiteral("13927581000135"); },
         "Registro do responsável: CNPJ da empresa com dígito verificador inválido (informado \"13927581000135\")"},
        // The declaring company's CNPJ is never "none": zeros and blanks are refused too.
        {[](DeclaracaoRAIS &d) { d.empresa.cnpj = QStringLiteral("00000000000000"); },
         "Registro do responsável: CNPJ da empresa com dígito verificador inválido (informado \"00000000000000\")"},
        {[](DeclaracaoRAIS &d) { d.empresa.cnpj = QStringLiteral("00.000.000/0000-00"); },
         "Registro do responsável: CNPJ da empresa com dígito verificador inválido (informado \"00000000000000\")"},
        {[](DeclaracaoRAIS &d) { d.empresa.cnpj = QStringLiteral("0"); },
         "Registro do responsável: CNPJ da empresa com dígito verificador inválido (informado \"00000000000000\")"},
        {[](DeclaracaoRAIS &d) { d.empresa.cnpj = QStringLiteral("11111111111111"); },
         "Registro do responsável: CNPJ da empresa com dígito verificador inválido (informado \"11111111111111\")"},
        {[](DeclaracaoRAIS &d) { d.empresa.cnpj = QStringLiteral("  "); },
         "Registro do responsável: CNPJ da empresa não informado, corrija no cadastro da empresa."},
        {[](DeclaracaoRAIS &d) { d.empresa.cpfResponsavel = QStringLiteral("31847620570"); },
         "CPF do responsável com dígito verificador inválido (informado \"31847620570\")"},
        {[](DeclaracaoRAIS &d) { d.empregados[0].cnpjSindicato = QStringLiteral("55666777000188"); },
         "CNPJ do sindicato com dígito verificador inválido (informado \"55666777000188\")"},
    };
    for (const Caso &c : casos) {
        auto semDado = declaracao("2010");
        ASSERT_FALSE(semDado.empregados.empty());
        c.muda(semDado);
        EXPECT_FALSE(ArquivoRAIS(semDado).grava(caminho, &erro)) << c.erro;
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
        EXPECT_FALSE(QFile::exists(caminho));
    }
    // A CPF stored without its leading zero is checked as the file writes it, zero-filled.
    auto semZero = declaracao("2010");
    semZero.empresa.cpfResponsavel = QStringLiteral("1234567890");
    EXPECT_TRUE(ArquivoRAIS(semZero).grava(caminho, &erro)) << erro.toStdString();
}
