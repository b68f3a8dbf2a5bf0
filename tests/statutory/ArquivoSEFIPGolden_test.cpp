#include "SefipFixture.h"

// The SEFIP file of a competence, from the released history through the build and
// the rows the user's sectors show, compared byte for byte with its golden copy.

using namespace zuzaz;

namespace {

class ArquivoSEFIPGolden : public test::SefipFixture {
protected:
    void confere(int mes, int ano, const QString &indicadorFgts, const char *golden)
    {
        DadosSEFIP d = CarregaDadosSEFIP(db.connection(), Empresa, Usuario, mes, ano);
        d.indicadorFgts = indicadorFgts;
        d.indicadorPrevidencia = QStringLiteral("1");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString caminho = dir.filePath(ArquivoSEFIP::nomeArquivo());
        QString erro;
        ASSERT_TRUE(ArquivoSEFIP(d).grava(caminho, &erro)) << erro.toStdString();
        const QByteArray gerado = leArquivo(caminho);
        const QString copia = QStringLiteral(ZUZAZ_GOLDEN_DIR) + QLatin1Char('/') + QString::fromLatin1(golden);
        if (qEnvironmentVariableIntValue("ZUZAZ_UPDATE_GOLDEN") == 1) {
            QFile f(copia);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(gerado);
            FAIL() << "golden file rewritten: " << copia.toStdString();
        }
        const QByteArray esperado = leArquivo(copia);
        ASSERT_FALSE(esperado.isEmpty()) << "missing golden file " << copia.toStdString();
        EXPECT_EQ(gerado, esperado);
        // Every line: 360 positions, the last "*", then CR LF.
        for (const QByteArray &linha : gerado.split('\n')) {
            if (linha.isEmpty())
                continue;
            EXPECT_EQ(linha.size(), 361);
            EXPECT_TRUE(linha.endsWith("*\r"));
        }
    }

    void constroi(int mes, int ano)
    {
        const ConstrucaoSEFIP c = ConstroiSEFIP(db.connection(), parametros(mes, ano));
        ASSERT_EQ(c.resultado, ConstrucaoSEFIP::Resultado::Construida) << prompts->allTexts().join(u'|').toStdString();
    }
};

// Company mode, November: a dismissal by the worker's request, a dismissal without
// cause whose FGTS goes through the GRRF, a maternity leave, a worker with another
// employment link and a worker out of the collection.
TEST_F(ArquivoSEFIPGolden, CompanyModeWithDismissalsAndALeave)
{
    funcionario(1, "ANA LÚCIA FERREIRA", "12073456180", "01", "2015-02-02");
    folha(1, "112026", "3000", "3000", "270", "65");
    folha(1, "142026", "1500", "1500", "0");  // first 13th-salary instalment: the advance
    exec("INSERT INTO FUNCIONARIOS_VINC (MATFUN, TIPOINSC, CNPJ, NOME, DATA_INI, DATA_FIM, INSSDESC) "
         "VALUES (1, '1', '55666777000188', 'HOSPITAL', '2026-01-01', '2026-12-31', 500)");
    funcionario(2, "BRUNO CONCEIÇÃO", "11952876340", "01", "2020-05-04");
    folha(2, "112026", "2000", "2000", "160");
    rescisao(2, "112026", "2026-11-20", 4, 1, 1, "2500", "2500", "220", "30", "1833.33");
    funcionario(3, "CARLA MATERNIDADE", "10845670023", "01", "2018-08-01", "102");
    ocorrencia(3, 115, "2026-09-01", nullptr);
    folha(3, "112026", "2800", "2800", "0", "0", "2800", 115);
    funcionario(4, "DIEGO SEM FGTS", "13579246800", "01", "2019-01-07", "101", 1);
    folha(4, "112026", "1800", "1800", "144");
    funcionario(5, "EDUARDO DISPENSADO", "14725836903", "01", "2021-03-01");
    folha(5, "112026", "1000", "1000", "75");
    rescisao(5, "112026", "2026-11-10", 2, 1, 0, "1200", "1200", "96", "10", "900");

    constroi(11, 2026);
    confere(11, 2026, QStringLiteral("1"), "SEFIP_EMPRESA_112026.RE");
}

// Establishment mode: a responsible party heads the file; two establishments of the
// company (the inactive one's workers' movements carry no taker) and one of another
// company, which stays out; a worker out of the collection is written under his
// establishment; a worker of no establishment is not written.
TEST_F(ArquivoSEFIPGolden, EstablishmentModeWithTwoEstablishments)
{
    exec("INSERT INTO SEFIP_RESPON (CNPJ, NOME, CONTATO, ENDERECO, BAIRRO, CEP, CIDADE, UF, FONE, HOME) "
         "VALUES ('55666777000181', 'CONTABILIDADE ÁGIL LTDA', 'JOSÉ ANTÔNIO', 'RUA DAS FLORES 20', 'CENTRO', "
         "'40010000', 'SALVADOR', 'BA', '7130001234', 'contato@agil.com.br')");
    exec("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, TIPO_INSC, INSCRICAO, NOME, ENDERECO, BAIRRO, CEP, CIDADE, UF, "
         "GPS, STATUS) VALUES (7, 1, '2', '512345678901', 'OBRA DA CRECHE', 'RUA NOVA S/N', 'SÃO PEDRO', '44990000', "
         "'SÃO JOÃO DO RIO CLARO', 'BA', '2208', 'N')");
    exec("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, TIPO_INSC, INSCRICAO, NOME, ENDERECO, BAIRRO, CEP, CIDADE, UF, "
         "GPS, STATUS) VALUES (3, 1, '1', '13927581000234', 'ESCOLA MUNICIPAL SÃO JOSÉ', 'RUA DA ESCOLA 5', "
         "'CENTRO', '44990000', 'SÃO JOÃO DO RIO CLARO', 'BA', '2402', 'S')");
    exec("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, TIPO_INSC, INSCRICAO, NOME, CEP, UF, GPS, STATUS) "
         "VALUES (4, 2, '1', '11222333000262', 'OUTRA EMPRESA FILIAL', '40000000', 'BA', '2100', 'S')");
    funcionario(1, "ANA LÚCIA FERREIRA", "12073456180", "01", "2015-02-02", "101", 0, 3);
    folha(1, "112026", "3000", "3000", "270", "65");
    funcionario(6, "FÁBIO NÃO RECOLHE", "15937428602", "01", "2022-06-01", "101", 1, 3);
    folha(6, "112026", "1500", "1800", "135");
    funcionario(3, "CARLA ACIDENTADA", "10845670023", "01", "2018-08-01", "102", 0, 7);
    ocorrencia(3, 113, "2026-10-15", nullptr);
    folha(3, "112026", "2800", "2800", "0", "0", "0", 113);
    funcionario(8, "GIL SEM ESTABELECIMENTO", "16482957308", "01", "2023-01-02");
    folha(8, "112026", "1600", "1600", "120");

    constroi(11, 2026);
    confere(11, 2026, QStringLiteral("1"), "SEFIP_ESTABELECIMENTOS_112026.RE");
}

// The 13th-salary competence: the second-instalment run, category 11 left out, no
// movement records, no maternity pay in the company record.
TEST_F(ArquivoSEFIPGolden, ThirteenthSalaryCompetence)
{
    funcionario(1, "ANA LÚCIA FERREIRA", "12073456180", "01", "2015-02-02");
    folha(1, "132026", "3000", "3000", "300", "0");
    funcionario(3, "CARLA MATERNIDADE", "10845670023", "01", "2018-08-01", "102");
    ocorrencia(3, 115, "2025-12-01", nullptr);
    folha(3, "132026", "2800", "2800", "0", "0", "500", 115);
    funcionario(9, "HELENA DIRETORA", "16273849502", "11", "2010-01-04");
    folha(9, "132026", "9000", "9000", "800");

    constroi(13, 2026);
    confere(13, 2026, QStringLiteral(" "), "SEFIP_DECIMO_132026.RE");
}

// October with self-employed providers: one provider with two receipts in one row,
// one whose NIS is an employee's PIS (added to the employee's row), one of another
// company (left out); the advance of the 13th salary paid in the month.
TEST_F(ArquivoSEFIPGolden, MonthWithSelfEmployedProviders)
{
    funcionario(1, "ANA LÚCIA FERREIRA", "12073456180", "01", "2015-02-02");
    folha(1, "102026", "3000", "3000", "270");
    item(1, "102026", "109", "1000");
    const int jose = prestador("JOSÉ DA SILVA PINTOR", "19876543213");
    recibo(jose, "102026", "1000", "110");
    recibo(jose, "102026", "500", "55");
    const int paula = prestador("PAULA PRESTADORA", "12073456180");
    recibo(paula, "102026", "300", "33");
    const int outro = prestador("OUTRO PRESTADOR", "17777777775");
    recibo(outro, "102026", "999", "99", 2);

    constroi(10, 2026);
    // The user marks the provider's row for the collection.
    exec("UPDATE SEFIP SET REC_FGTS = 'Sim' WHERE NUMPIS = '19876543213'");
    confere(10, 2026, QStringLiteral("1"), "SEFIP_PRESTADORES_102026.RE");
}

} // namespace
