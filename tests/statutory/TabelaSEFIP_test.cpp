#include "SefipFixture.h"

#include <QDir>

using namespace zuzaz;

namespace {

using Resultado = ConstrucaoSEFIP::Resultado;

class TabelaSEFIP : public test::SefipFixture {
protected:
    ConstrucaoSEFIP constroi(int mes, int ano, bool zerar = false, bool atualizar = true)
    {
        ParametrosSEFIP p = parametros(mes, ano);
        p.zerar = zerar;
        p.atualizar = atualizar;
        return ConstroiSEFIP(db.connection(), p);
    }

    static Currency R(const char *v) { return *Currency::parse(QString::fromLatin1(v)); }
};

TEST_F(TabelaSEFIP, PayrollAndTerminationFillTheirOwnColumns)
{
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    folha(1, "112026", "3000", "3100", "270", "65", "10");
    funcionario(2, "BRUNO", "11952876340", "01", "2020-05-04");
    folha(2, "112026", "2000", "2000", "160", "40", "0", 0, "001001002");
    rescisao(2, "112026", "2026-11-20", 4, 1, 1, "2500", "2400", "220", "30", "1833.33", "12");

    const ConstrucaoSEFIP c = constroi(11, 2026);
    ASSERT_EQ(c.resultado, Resultado::Construida);
    EXPECT_EQ(c.folhas, 2);
    EXPECT_EQ(c.linhas, 2);
    EXPECT_EQ(valorDe("112026", "12073456180", "BASFGTS_FOL"), R("3000"));
    EXPECT_EQ(valorDe("112026", "12073456180", "BASINSS_FOL"), R("3100"));  // the employer base
    EXPECT_EQ(valorDe("112026", "12073456180", "SALFAM"), R("65"));
    EXPECT_EQ(coluna("112026", "12073456180", "CBOSEFIP").toString(), QStringLiteral("411010"));
    EXPECT_EQ(coluna("112026", "12073456180", "REC_FGTS").toString(), QStringLiteral("Sim"));
    EXPECT_EQ(coluna("112026", "12073456180", "STATUS").toString(), QStringLiteral("P"));
    EXPECT_EQ(coluna("112026", "12073456180", "CODMOV").toString(), QStringLiteral("XX"));
    // The terminated worker keeps the payroll's bases and gets the termination's;
    // family allowance and maternity pay become the termination's.
    EXPECT_EQ(valorDe("112026", "11952876340", "BASFGTS_FOL"), R("2000"));
    EXPECT_EQ(valorDe("112026", "11952876340", "BASFGTS_RES"), R("2500"));
    EXPECT_EQ(valorDe("112026", "11952876340", "BASINSS_RES"), R("2400"));
    EXPECT_EQ(valorDe("112026", "11952876340", "INSS_RES"), R("250"));
    EXPECT_EQ(valorDe("112026", "11952876340", "INSSDEC_RES"), R("30"));
    EXPECT_EQ(valorDe("112026", "11952876340", "DECIMO_RES"), R("1833.33"));
    EXPECT_EQ(valorDe("112026", "11952876340", "SALFAM"), R("12"));
    EXPECT_EQ(coluna("112026", "11952876340", "CODAFT").toInt(), 4);
    EXPECT_EQ(coluna("112026", "11952876340", "DESLIG").toDate(), QDate(2026, 11, 20));
    EXPECT_EQ(coluna("112026", "11952876340", "CODMOV").toString(), QStringLiteral("J"));
    EXPECT_EQ(ResumoSEFIP(db.connection(), Empresa, QStringLiteral("112026"), c.folhas),
              QStringLiteral("Total de Funcionários..: 00002 Na Zuzaz 00002 No SEFIP"));
}

TEST_F(TabelaSEFIP, RowsOfTheSamePisMergeAndWorkersWithoutPisStayApart)
{
    funcionario(1, "ANA PRIMEIRO VINCULO", "12073456180", "01", "2015-02-02");
    folha(1, "112026", "1000", "1000", "75", "30", "5");
    funcionario(2, "ANA SEGUNDO VINCULO", "12073456180", "01", "2019-02-02");
    folha(2, "112026", "2000", "2000", "160", "20", "7");
    funcionario(3, "SEM PIS UM", "", "01", "2019-02-02");
    folha(3, "112026", "1100", "1100", "80");
    funcionario(4, "SEM PIS DOIS", "", "01", "2019-02-02");
    folha(4, "112026", "1200", "1200", "90");
    prompts->answerConfirm(false);  // missing documents: go on without seeing them

    ASSERT_EQ(constroi(11, 2026).resultado, Resultado::Construida);
    EXPECT_EQ(linhasDe("112026"), 3);
    EXPECT_EQ(valorDe("112026", "12073456180", "SALFAM"), R("50"));
    EXPECT_EQ(valorDe("112026", "12073456180", "SALMAT"), R("12"));
    EXPECT_EQ(valorDe("112026", "12073456180", "BASFGTS_FOL"), R("2000"));  // the later row's
    EXPECT_EQ(coluna("112026", "12073456180", "NOME").toString(), QStringLiteral("ANA SEGUNDO VINCULO"));
    // Two workers without PIS keep a row each, out of the collection.
    const auto semPis = db.connection().execute(QStringLiteral("SELECT CODIGO, REC_FGTS, BASFGTS_FOL FROM SEFIP "
                                                               "WHERE NUMPIS IS NULL ORDER BY CODIGO"));
    ASSERT_EQ(semPis.rows.size(), 2u);
    EXPECT_EQ(semPis.rows[0][1].toString(), QStringLiteral("Não"));
    EXPECT_EQ(Currency::fromVariant(semPis.rows[1][2]), R("1200"));
}

TEST_F(TabelaSEFIP, LeaveCoveringTheWholeMonthCategory07AndCollectionFlags)
{
    funcionario(1, "ANA LICENCA", "12073456180", "01", "2015-02-02");
    ocorrencia(1, 101, "2026-10-20", nullptr);  // vacation: "NN", no SEFIP code
    ocorrencia(1, 116, "2026-10-25", nullptr);
    folha(1, "112026", "3000", "3000", "270", "0", "0", 116);
    funcionario(2, "BRUNO MEIO DO MES", "11952876340", "07", "2020-05-04");
    ocorrencia(2, 116, "2026-11-10", nullptr);  // started in the month: not a leave of the month
    folha(2, "112026", "2000", "2000", "160");
    funcionario(3, "CARLA SEM BASE", "10845670023", "01", "2018-08-01");
    folha(3, "112026", "0", "0", "0");
    funcionario(4, "DIEGO NAO OPTANTE", "13579246800", "01", "2019-01-07", "101", 1);
    folha(4, "112026", "1800", "1800", "144");

    ASSERT_EQ(constroi(11, 2026).resultado, Resultado::Construida);
    EXPECT_EQ(coluna("112026", "12073456180", "CODAFT").toInt(), 116);
    EXPECT_EQ(coluna("112026", "12073456180", "DESLIG").toDate(), QDate(2026, 10, 25));
    EXPECT_EQ(coluna("112026", "12073456180", "CODMOV").toString(), QStringLiteral("P1"));
    EXPECT_TRUE(coluna("112026", "11952876340", "CODAFT").isNull());
    EXPECT_EQ(coluna("112026", "11952876340", "CODMOV").toString(), QStringLiteral("ZZ"));
    EXPECT_EQ(coluna("112026", "10845670023", "REC_FGTS").toString(), QStringLiteral("Não"));
    EXPECT_EQ(coluna("112026", "13579246800", "REC_FGTS").toString(), QStringLiteral("Não"));

    const auto fora = NaoRecolhidosSEFIP(db.connection(), Empresa, QStringLiteral("112026"));
    ASSERT_EQ(fora.size(), 2u);
    EXPECT_EQ(fora[0].nome, QStringLiteral("CARLA SEM BASE"));
    EXPECT_EQ(fora[1].nome, QStringLiteral("DIEGO NAO OPTANTE"));
    EXPECT_EQ(fora[1].inss, R("144"));
}

TEST_F(TabelaSEFIP, AdvanceOfThe13thSalaryByMonth)
{
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    // October: the advance item paid in the month.
    folha(1, "102026", "3000", "3000", "270");
    item(1, "102026", "109", "1000");
    // November: the first-instalment run's FGTS base.
    folha(1, "112026", "3000", "3000", "270");
    folha(1, "142026", "1500", "1500", "0");
    // December: the second-instalment run's 13th-salary pay less the first instalment's base.
    folha(1, "122026", "3000", "3000", "270");
    folha(1, "132026", "3200", "3200", "0");
    item(1, "132026", "100", "3200", "S");

    ASSERT_EQ(constroi(10, 2026).resultado, Resultado::Construida);
    EXPECT_EQ(valorDe("102026", "12073456180", "ADIDEC_FOL"), R("1000"));
    exec("UPDATE SEFIP SET STATUS = 'L'");
    ASSERT_EQ(constroi(11, 2026).resultado, Resultado::Construida);
    EXPECT_EQ(valorDe("112026", "12073456180", "ADIDEC_FOL"), R("1500"));
    exec("UPDATE SEFIP SET STATUS = 'L'");
    ASSERT_EQ(constroi(12, 2026).resultado, Resultado::Construida);
    EXPECT_EQ(valorDe("122026", "12073456180", "ADIDEC_FOL"), R("0"));
    EXPECT_EQ(valorDe("122026", "12073456180", "DECIMO_FOL"), R("1700"));
}

TEST_F(TabelaSEFIP, DecemberTerminationTakesTheSecondInstalmentBase)
{
    funcionario(2, "BRUNO", "11952876340", "01", "2020-05-04");
    folha(2, "122026", "2000", "2000", "160");
    folha(2, "132026", "1900", "1900", "0");
    rescisao(2, "122026", "2026-12-20", 4, 1, 1, "2500", "2500", "220", "30", "1833.33");
    ASSERT_EQ(constroi(12, 2026).resultado, Resultado::Construida);
    EXPECT_EQ(valorDe("122026", "11952876340", "DECIMO_RES"), R("1900"));
}

TEST_F(TabelaSEFIP, ThirteenthSalaryCompetenceSkipsTerminationsAndFamilyAllowance)
{
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    folha(1, "132026", "3000", "3000", "300", "65", "20");
    ocorrencia(1, 115, "2026-03-01", nullptr);  // not the whole year
    funcionario(2, "BRUNO", "11952876340", "01", "2020-05-04");
    rescisao(2, "132026", "2026-12-20", 4, 1, 1, "2500", "2500", "220", "30", "1833.33");

    ASSERT_EQ(constroi(13, 2026).resultado, Resultado::Construida);
    EXPECT_EQ(linhasDe("132026"), 1);
    EXPECT_EQ(valorDe("132026", "12073456180", "SALFAM"), R("0"));
    EXPECT_EQ(valorDe("132026", "12073456180", "SALMAT"), R("20"));
    EXPECT_TRUE(coluna("132026", "12073456180", "CODAFT").isNull());
}

TEST_F(TabelaSEFIP, ProviderReceiptsOfTheCompanyAddUpByNis)
{
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    folha(1, "102026", "3000", "3000", "270");
    const int jose = prestador("JOSE", "19876543213");
    recibo(jose, "102026", "1000", "110");
    recibo(jose, "102026", "500", "55");
    recibo(jose, "092026", "700", "77");  // another month
    const int paula = prestador("PAULA", "12073456180");
    recibo(paula, "102026", "300", "33");
    recibo(jose, "102026", "999", "99", 2);  // another company

    ASSERT_EQ(constroi(10, 2026).resultado, Resultado::Construida);
    EXPECT_EQ(linhasDe("102026"), 2);
    EXPECT_EQ(valorDe("102026", "19876543213", "BASFGTS_FOL"), R("1500"));
    EXPECT_EQ(valorDe("102026", "19876543213", "INSS_FOL"), R("165"));
    EXPECT_TRUE(coluna("102026", "19876543213", "REC_FGTS").isNull());
    EXPECT_TRUE(coluna("102026", "19876543213", "CODIGO").isNull());
    EXPECT_EQ(coluna("102026", "19876543213", "CODCAT").toString(), QStringLiteral("13"));
    EXPECT_EQ(valorDe("102026", "12073456180", "BASFGTS_FOL"), R("3300"));
    EXPECT_EQ(valorDe("102026", "12073456180", "INSS_FOL"), R("303"));
    EXPECT_EQ(AlternaRecolhimentoSEFIP(QString()), QStringLiteral("Sim"));
    EXPECT_EQ(AlternaRecolhimentoSEFIP(QStringLiteral("Sim")), QStringLiteral("Não"));
    EXPECT_EQ(AlternaRecolhimentoSEFIP(QStringLiteral("Não")), QStringLiteral("Sim"));
}

// A pending competence of the company blocks every other one, before "Zerar" is even
// asked; another company's pending competence does not.
TEST_F(TabelaSEFIP, PendingCompetenceBlocksAnotherBuildBeforeAnythingIsDeleted)
{
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    folha(1, "112026", "3000", "3000", "270");
    exec("INSERT INTO SEFIP (MESANO, EMPRESA, NUMPIS, STATUS) VALUES ('102026', 1, '12073456180', 'P')");
    exec("INSERT INTO SEFIP (MESANO, EMPRESA, NUMPIS, STATUS) VALUES ('112026', 1, '99999999999', 'L')");
    exec("INSERT INTO SEFIP (MESANO, EMPRESA, NUMPIS, STATUS) VALUES ('092026', 2, '12073456180', 'P')");

    EXPECT_EQ(constroi(11, 2026, true).resultado, Resultado::MesPendente);
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Sefip do mês 102026 Não foi liberado")});
    EXPECT_TRUE(prompts->questions().isEmpty());
    EXPECT_EQ(linhasDe("112026"), 1);

    // The pending competence itself may be rebuilt; releasing it frees the others.
    prompts->clear();
    exec("UPDATE SEFIP SET STATUS = 'L' WHERE MESANO = '102026'");
    prompts->answerConfirm(true);
    EXPECT_EQ(constroi(11, 2026, true).resultado, Resultado::Construida);
    EXPECT_EQ(prompts->questions(), QStringList{QStringLiteral("Deseja zerar os arquivos")});
    EXPECT_EQ(linhasDe("112026"), 1);
    EXPECT_EQ(coluna("112026", "12073456180", "STATUS").toString(), QStringLiteral("P"));
    EXPECT_EQ(MesPendenteSEFIP(db.connection(), Empresa, QStringLiteral("122026")), QStringLiteral("112026"));
}

TEST_F(TabelaSEFIP, RefusalsChangeNothing)
{
    exec("INSERT INTO SEFIP (MESANO, EMPRESA, NUMPIS, STATUS) VALUES ('112026', 1, '99999999999', 'P')");
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");

    // No released payroll: told, nothing deleted.
    EXPECT_EQ(constroi(11, 2026).resultado, Resultado::SemFolha);
    EXPECT_EQ(prompts->messages(),
              QStringList{QStringLiteral("Tabela Vazia provalvelmente a folha solicitada ainda não foi liberada")});
    EXPECT_EQ(linhasDe("112026"), 1);

    // Declining "Zerar".
    folha(1, "112026", "3000", "3000", "270");
    prompts->clear();
    prompts->answerConfirm(false);
    EXPECT_EQ(constroi(11, 2026, true).resultado, Resultado::Desistiu);
    EXPECT_EQ(linhasDe("112026"), 1);

    // An open termination is listed and stops the build.
    funcionario(2, "BRUNO ABERTO", "11952876340", "01", "2020-05-04");
    rescisao(2, "112026", "2026-11-20", 4, 0, 1, "0", "0", "0", "0", "0");
    const ConstrucaoSEFIP aberta = constroi(11, 2026);
    EXPECT_EQ(aberta.resultado, Resultado::RescisoesAbertas);
    ASSERT_EQ(aberta.rescisoesAbertas.size(), 1u);
    EXPECT_EQ(aberta.rescisoesAbertas[0].nome, QStringLiteral("BRUNO ABERTO"));
    EXPECT_EQ(linhasDe("112026"), 1);
    exec("UPDATE RESCISOES SET STATUS = 1");

    // "Atualizar" = "Não" shows the stored rows as they are.
    EXPECT_EQ(constroi(11, 2026, false, false).resultado, Resultado::Mostrada);
    EXPECT_EQ(linhasDe("112026"), 1);

    // Missing documents, and the user asks to see them: they are listed and the build goes on
    // (seeing the list is no refusal).
    exec("UPDATE FUNCIONARIOS SET CTPS = NULL WHERE CODIGO = 1");
    prompts->clear();
    prompts->answerConfirm(true);
    const ConstrucaoSEFIP falta = constroi(11, 2026);
    EXPECT_EQ(falta.resultado, Resultado::Construida);
    EXPECT_EQ(prompts->questions(),
              QStringList{QStringLiteral("Existe 1 funcionário com documentos faltando (PIS, CTPS ou data de "
                                         "nascimento). Ele entra no SEFIP com esses campos em branco. Corrija o "
                                         "cadastro. Deseja visualizar")});
    ASSERT_EQ(falta.faltaDocumentos.size(), 1u);
    EXPECT_EQ(falta.faltaDocumentos[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(falta.faltaDocumentos[0].local, QStringLiteral("SECRETARIA DE EDUCAÇÃO"));
    EXPECT_GT(falta.linhas, 0);

    // The count says how many are listed, and a worker without PIS is told he collects no FGTS.
    std::vector<DocumentoFaltandoSEFIP> varios(3);
    varios[1].pis = QStringLiteral("12073456180");
    varios[2].pis = QStringLiteral("12073456181");
    EXPECT_EQ(TextoFaltaDocumentosSEFIP(varios),
              QStringLiteral("Existem 3 funcionários com documentos faltando (PIS, CTPS ou data de nascimento). Eles "
                             "entram no SEFIP com esses campos em branco; sem PIS não há recolhimento de FGTS. "
                             "Corrija o cadastro. Deseja visualizar"));
}

// A failure in the middle of the passes rolls the delete back: the rows of the
// earlier build stay as they were.
TEST_F(TabelaSEFIP, FailedBuildLeavesTheEarlierRows)
{
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    folha(1, "112026", "3000", "3000", "270");
    funcionario(2, "BRUNO", "11952876340", "01", "2020-05-04");
    folha(2, "112026", "2000", "2000", "160");
    ASSERT_EQ(constroi(11, 2026).resultado, Resultado::Construida);
    ASSERT_EQ(linhasDe("112026"), 2);

    exec("UPDATE FOLGERAL SET BASFGTS = 9999 WHERE MATFUN = 1");
    exec("CREATE EXCEPTION SEFIP_RECUSADA 'linha recusada'");
    exec("CREATE TRIGGER SEFIP_RECUSA FOR SEFIP ACTIVE BEFORE INSERT POSITION 5 AS BEGIN "
         "IF (NEW.NOME = 'BRUNO') THEN EXCEPTION SEFIP_RECUSADA; END");
    EXPECT_THROW(constroi(11, 2026), db::DbError);
    EXPECT_EQ(linhasDe("112026"), 2);
    EXPECT_EQ(valorDe("112026", "12073456180", "BASFGTS_FOL"), R("3000"));
}

TEST_F(TabelaSEFIP, FileRowsAreTheSelectedSectorsAndTheProviders)
{
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    folha(1, "102026", "3000", "3000", "270");
    funcionario(2, "BRUNO OUTRO SETOR", "11952876340", "01", "2020-05-04");
    folha(2, "102026", "2000", "2000", "160", "0", "0", 0, "001001002");
    const int jose = prestador("JOSE", "19876543213");
    recibo(jose, "102026", "1000", "110");
    ASSERT_EQ(constroi(10, 2026).resultado, Resultado::Construida);
    exec("UPDATE SETUSU SET IMPRIM = 1 WHERE CODIGO = '001001002'");

    const DadosSEFIP d = CarregaDadosSEFIP(db.connection(), Empresa, Usuario, 10, 2026);
    ASSERT_EQ(d.trabalhadores.size(), 2u);
    EXPECT_EQ(d.trabalhadores[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(d.trabalhadores[1].nome, QStringLiteral("JOSE"));
    EXPECT_EQ(d.empresa.cnpj, QStringLiteral("13927581000153"));
    EXPECT_FALSE(d.responsavel.has_value());
    EXPECT_TRUE(d.estabelecimentos.empty());
}

class SalvarArquivoSEFIP : public TabelaSEFIP {
protected:
    void SetUp() override
    {
        TabelaSEFIP::SetUp();
        funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
        folha(1, "112026", "3000", "3000", "270");
        ASSERT_EQ(constroi(11, 2026).resultado, Resultado::Construida);
        exec("INSERT INTO SEFIP (MESANO, EMPRESA, NUMPIS, STATUS) VALUES ('112026', 2, '11111111111', 'P')");
        DadosSEFIP d = CarregaDadosSEFIP(db.connection(), Empresa, Usuario, 11, 2026);
        d.indicadorFgts = QStringLiteral("1");
        d.indicadorPrevidencia = QStringLiteral("1");
        QString erro;
        ASSERT_TRUE(ArquivoSEFIP(d).grava(dir.filePath(QStringLiteral("SEFIP.RE")), &erro)) << erro.toStdString();
    }

    bool salva(int mes = 11)
    {
        return SalvaArquivoSEFIP(db.connection(), Empresa, mes, 2026, dir.path(), QStringLiteral("C:\\Velmo\\Zuzaz"));
    }

    QString status(int empresa)
    {
        return db.connection()
            .execute(QStringLiteral("SELECT STATUS FROM SEFIP WHERE MESANO = '112026' AND EMPRESA = ?"), {empresa})
            .rows[0][0]
            .toString();
    }

    QTemporaryDir dir;
};

TEST_F(SalvarArquivoSEFIP, RenamesTheFileAndThenReleasesTheCompanysRows)
{
    prompts->answerConfirm(true);
    EXPECT_TRUE(salva());
    EXPECT_EQ(prompts->questions(),
              QStringList{QStringLiteral("Atenção ao salvar o arquivo vc não poderá mais Fazer Alterações na folha ?")});
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Arquivo salvo com sucesso")});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("SEFIP.RE"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("SEFIP_112026.RE"))));
    EXPECT_EQ(status(1), QStringLiteral("L"));
    EXPECT_EQ(status(2), QStringLiteral("P"));
}

TEST_F(SalvarArquivoSEFIP, StopsWithoutReleasingWhenTheFileCannotBeSaved)
{
    // Another competence's file.
    EXPECT_FALSE(salva(10));
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Arquivo SEFIP.RE é do mês :202611")});
    EXPECT_EQ(status(1), QStringLiteral("P"));

    // The user declines.
    prompts->clear();
    prompts->answerConfirm(false);
    EXPECT_FALSE(salva());
    EXPECT_TRUE(prompts->messages().isEmpty());
    EXPECT_EQ(status(1), QStringLiteral("P"));

    // The saved name is taken: nothing renamed, nothing released, no success message.
    {
        QFile f(dir.filePath(QStringLiteral("SEFIP_112026.RE")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("salvo antes\r\n");
    }
    prompts->clear();
    prompts->answerConfirm(true);
    EXPECT_FALSE(salva());
    EXPECT_EQ(prompts->messages(),
              QStringList{QStringLiteral("Já existe o arquivo SEFIP_112026.RE em C:\\Velmo\\Zuzaz; o arquivo SEFIP.RE "
                                         "não foi salvo e a competência continua pendente.")});
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("SEFIP.RE"))));
    EXPECT_EQ(status(1), QStringLiteral("P"));

    // No file at all.
    QFile::remove(dir.filePath(QStringLiteral("SEFIP.RE")));
    prompts->clear();
    EXPECT_FALSE(salva());
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Arquivo SEFIP.RE não localizado em C:\\Velmo\\Zuzaz")});
}

TEST_F(TabelaSEFIP, EstablishmentsBySectorAndCboFixStayInTheCompany)
{
    funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
    folha(1, "112026", "3000", "3000", "270");
    exec("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR) VALUES (1, 2, 'ANA OUTRA EMPRESA', '001001001')");
    exec("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, SETOR, STATUS) VALUES (5, 1, '001001001', 'S')");
    exec("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, SETOR, STATUS) VALUES (6, 2, '001001001', 'S')");
    AtribuiEstabelecimentosSEFIP(db.connection(), Empresa, QStringLiteral("112026"));
    const auto f = db.connection().execute(QStringLiteral("SELECT EMP, CODCEI FROM FUNCIONARIOS ORDER BY EMP"));
    EXPECT_EQ(f.rows[0][1].toInt(), 5);
    EXPECT_TRUE(f.rows[1][1].isNull());
    EXPECT_EQ(db.connection().execute(QStringLiteral("SELECT COD_CEI FROM FOLGERAL")).rows[0][0].toInt(), 5);

    CorrigeCBOSEFIP(db.connection(), Empresa, Tabela, QStringLiteral("101"), QStringLiteral("411005"),
                    QStringLiteral("41100"));
    EXPECT_EQ(db.connection()
                  .execute(QStringLiteral("SELECT CODCBO FROM CARGOSSALARIOS WHERE CODIGO = '101' AND EMPRESA = 1"))
                  .rows[0][0]
                  .toString(),
              QStringLiteral("411005"));
}

} // namespace
