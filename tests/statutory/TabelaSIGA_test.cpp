#include "statutory/FolhaMesSIGA.h"
#include "statutory/TabelaSIGA.h"

#include "SigaFixture.h"
#include "support/Golden.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency reais(const char *t)
{
    return *Currency::parseBrazilian(QString::fromLatin1(t));
}

Currency valorDe(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

QString status(test::SigaFixture &f, int matfun)
{
    return f.um("SELECT STATUS FROM SIGA_SALARIO WHERE EMPRESA = 1 AND MATFUN = ?", {matfun}).toString();
}

std::vector<int> codigos(const std::vector<LinhaSIGA> &l)
{
    std::vector<int> r;
    for (const auto &x : l)
        r.push_back(x.codigo);
    return r;
}

const QDateTime Agora(QDate(2026, 4, 6), QTime(9, 30, 0));

} // namespace

TEST(TabelaSIGA, MonthMustBeClosedAndNotTheProcessingMonth)
{
    test::SigaFixture f;
    EXPECT_EQ(VerificaMesSIGA(f.c, QStringLiteral("042026"), QStringLiteral("042026")),
              QStringLiteral("Mês informado é igual ao mês em calculo"));
    EXPECT_EQ(VerificaMesSIGA(f.c, QStringLiteral("022026"), QStringLiteral("042026")),
              QStringLiteral("Mês solicitado ainda não foi liberado"));
    EXPECT_TRUE(VerificaMesSIGA(f.c, QStringLiteral("032026"), QStringLiteral("042026")).isEmpty());
}

TEST(TabelaSIGA, BuildsOneRowPerClassifiedEmployeeOnceWithTheResiduals)
{
    test::SigaFixture f;
    ASSERT_EQ(MontaTabelaSIGA(f.c, 1, 1, QStringLiteral("032026")), 2);  // CAIO (class Z) and DANI (table 2) left out
    const auto r = f.c.execute(QStringLiteral(
        "SELECT SAL_BASE, SAL_BRUTO, GRATIF, SALFAM, FERIAS, EXTRAS, DECIMO, DESCONTOS, INSS, IRRF, PENSAO, "
        "PLANO_SAUDE, CONSIG_01, CONSIG_B01, CONSIG_02, CONSIG_B02, CONSIG_03, CONSIG_B03, LIQUIDO, STATUS, IMPRIM, "
        "CARGO_SIGA, CLASSE, TIPO_FUNCAO, TIPO_CARGO, FUNCAO, CODSET, LOTE, DIAS_TRAB, JORNADA "
        "FROM SIGA_SALARIO WHERE EMPRESA = 1 AND MESANO = '032026' AND MATFUN = 17"));
    ASSERT_EQ(r.rows.size(), 1u);
    const auto &a = r.rows[0];
    const char *const esperados[] = {"3000", "200", "300", "65", "1000", "150", "500", "40", "330", "40", "200",
                                     "80", "10"};
    for (size_t i = 0; i < std::size(esperados); ++i)
        EXPECT_EQ(valorDe(a[i]), reais(esperados[i])) << r.columns[i].name.toStdString();
    EXPECT_EQ(a[13].toString().trimmed(), QStringLiteral("001"));
    EXPECT_EQ(valorDe(a[14]), reais("20"));
    EXPECT_EQ(a[15].toString().trimmed(), QStringLiteral("104"));
    EXPECT_EQ(valorDe(a[16]), reais("30"));
    EXPECT_EQ(a[17].toString().trimmed(), QStringLiteral("237"));  // bank 341's 40,00 is inside DESCONTOS
    EXPECT_EQ(valorDe(a[18]), reais("4465"));
    EXPECT_EQ(a[19].toString(), QStringLiteral("A"));
    EXPECT_EQ(a[20].toString(), QStringLiteral("N"));  // a fresh month has no row selected
    EXPECT_EQ(a[21].toString(), QStringLiteral("0000101001"));
    EXPECT_EQ(a[22].toString(), QStringLiteral("A"));
    EXPECT_EQ(a[23].toInt(), 2);
    EXPECT_EQ(a[24].toInt(), 1);
    EXPECT_EQ(a[25].toString().trimmed(), QStringLiteral("01001"));
    EXPECT_EQ(a[26].toString().trimmed(), QStringLiteral("010101"));
    EXPECT_EQ(a[27].toInt(), 3);
    EXPECT_EQ(a[28].toInt(), 30);
    EXPECT_EQ(a[29].toInt(), 200);

    // Every sector of the company selected; company 2's sector untouched.
    EXPECT_EQ(f.um("SELECT COUNT(*) FROM SETORES WHERE EMPRESA = 1 AND IMPRIM = 0").toInt(), 2);
    EXPECT_EQ(f.um("SELECT IMPRIM FROM SETORES WHERE EMPRESA = 2").toInt(), 1);

    // A second "Executar" after a payroll correction shows the rows as they were.
    f.x("UPDATE RDEGERAL SET VALOR = 999, VALREM = 999 WHERE MATFUN = 17 AND EMPRESA = 1 AND CODRDE = '130'");
    EXPECT_EQ(MontaTabelaSIGA(f.c, 1, 1, QStringLiteral("032026")), 0);
    EXPECT_EQ(valorDe(f.um("SELECT SAL_BRUTO FROM SIGA_SALARIO WHERE EMPRESA = 1 AND MATFUN = 17")), reais("200"));
    EXPECT_EQ(f.um("SELECT COUNT(*) FROM SIGA_SALARIO").toInt(), 2);
}

TEST(TabelaSIGA, FamilyAllowanceOfItem120ReplacesTheHeadersOnlyWhenPresent)
{
    ValoresLinhaSIGA v;
    v.salfam = reais("50");
    v.bruto = reais("1000");
    EXPECT_EQ(CalculaLinhaSIGA(v).salfam, reais("50"));
    v.itens[QStringLiteral("120")] = reais("65");
    EXPECT_EQ(CalculaLinhaSIGA(v).salfam, reais("65"));
    EXPECT_EQ(CalculaLinhaSIGA(v).salBruto, reais("935"));
}

TEST(TabelaSIGA, SubmissionStatusGoesFromToSendToSentToAccepted)
{
    test::SigaFixture f;
    MontaTabelaSIGA(f.c, 1, 1, QStringLiteral("032026"));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("SIGA0326.TXT"));

    // Nothing selected: header and trailer only, no status changed.
    auto res = GeraArquivoSIGA2017(f.c, 1, QStringLiteral("032026"), caminho, Agora);
    ASSERT_TRUE(res.ok) << res.mensagem.toStdString();
    EXPECT_EQ(res.linhas, 0);
    EXPECT_TRUE(test::leArquivo(caminho).endsWith("92         \r\n"));
    QFile::remove(caminho);

    const auto linhas = LeLinhasSIGA(f.c, 1, QStringLiteral("032026"));
    ASSERT_EQ(linhas.size(), 2u);
    MarcaLinhasSIGA(f.c, 1, codigos(linhas), true);

    // BIA's temporary job has no temporary function: no file, no status.
    res = GeraArquivoSIGA2017(f.c, 1, QStringLiteral("032026"), caminho, Agora);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.mensagem, QStringLiteral("Funcionário - BIA SANTOS Falta definir função temporária"));
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(status(f, 17), QStringLiteral("A"));

    // Saving her row asks for it, then keeps it on the employee and the job.
    EdicaoLinhaSIGA e{linhas[1].codigo, 4, 1, 0, QStringLiteral("A"), QStringLiteral("0000402003")};
    EXPECT_EQ(SalvaLinhaSIGA(f.c, 1, 1, e), QStringLiteral("Informe o cargo temporario"));
    e.funcaoTmp = 315;
    e.cargoSiga = QStringLiteral("0000402099");
    EXPECT_TRUE(SalvaLinhaSIGA(f.c, 1, 1, e).isEmpty());
    EXPECT_EQ(f.um("SELECT SIGA_TMP FROM FUNCIONARIOS WHERE CODIGO = 18 AND EMP = 1").toString(), QStringLiteral("315"));
    EXPECT_EQ(f.um("SELECT COD_SIGA FROM CARGOSSALARIOS WHERE CODIGO = '02003' AND EMPRESA = 1").toString(),
              QStringLiteral("0000402099"));

    res = GeraArquivoSIGA2017(f.c, 1, QStringLiteral("032026"), caminho, Agora);
    ASSERT_TRUE(res.ok) << res.mensagem.toStdString();
    EXPECT_EQ(res.mensagem, QStringLiteral("Aquivos Gerado"));
    EXPECT_EQ(res.linhas, 2);
    EXPECT_EQ(status(f, 17), QStringLiteral("E"));
    EXPECT_EQ(status(f, 18), QStringLiteral("E"));
    const QString texto = QString::fromLatin1(test::leArquivo(caminho));
    const QStringList l = texto.split(QStringLiteral("\r\n"));
    ASSERT_EQ(l.size(), 5);  // header, two details, trailer, and the empty text after the last CR LF
    EXPECT_EQ(l[1].mid(94, 16), QStringLiteral("0000000000300000"));   // type 00001
    EXPECT_EQ(l[1].mid(110, 16), QStringLiteral("0000000000120000"));  // type 00002: other earnings and vacation
    EXPECT_EQ(l[1].mid(366, 16), QStringLiteral("0000000000010000"));  // type 00511: the four loans
    EXPECT_EQ(l[1].mid(398, 16), QStringLiteral("0000000000446500"));  // net pay
    EXPECT_EQ(l[2].mid(84, 10), QString(10, QLatin1Char(' ')));
    EXPECT_EQ(l[2].mid(441, 8), QStringLiteral("     315"));
    EXPECT_EQ(l[3], QStringLiteral("94         "));

    // "Aceitos" needs the protocol; then every row of the view is accepted once.
    EXPECT_EQ(AceitaLinhasSIGA(f.c, 1, codigos(linhas), QStringLiteral("  ")),
              QStringLiteral("Informe o nr do protocolo fornecedo pelo SIGA"));
    EXPECT_EQ(status(f, 17), QStringLiteral("E"));
    EXPECT_TRUE(AceitaLinhasSIGA(f.c, 1, codigos(linhas), QStringLiteral("2026/000123")).isEmpty());
    EXPECT_EQ(status(f, 17), QStringLiteral("C"));
    EXPECT_EQ(f.um("SELECT PROTOCOLO FROM SIGA_SALARIO WHERE MATFUN = 18").toString().trimmed(),
              QStringLiteral("2026/000123"));

    // Accepted rows are never written again.
    res = GeraArquivoSIGA2017(f.c, 1, QStringLiteral("032026"), caminho, Agora);
    EXPECT_TRUE(res.ok);
    EXPECT_EQ(res.linhas, 0);

    // "Reenviar" and the double click.
    MudaSituacaoSIGA(f.c, 1, linhas[0].codigo, SigaAEnviar);
    EXPECT_EQ(status(f, 17), QStringLiteral("A"));
    MudaSituacaoSIGA(f.c, 1, linhas[0].codigo, SigaEnviado, QString());
    EXPECT_EQ(status(f, 17), QStringLiteral("E"));
    EXPECT_TRUE(f.um("SELECT PROTOCOLO FROM SIGA_SALARIO WHERE MATFUN = 17").toString().trimmed().isEmpty());
    EXPECT_EQ(TextoSituacaoSIGA(QStringLiteral("C")), QStringLiteral("Aceito  "));
}

TEST(TabelaSIGA, CompareMarksTheFilesEmployeesSentOrRefusesTheWholeFile)
{
    test::SigaFixture f;
    MontaTabelaSIGA(f.c, 1, 1, QStringLiteral("032026"));
    const QString detalhe17 = QString(74, QLatin1Char('x')).replace(0, 1, QStringLiteral("1")) +
                              QStringLiteral("0000000017") + QStringLiteral("resto");
    const QString detalhe18 = QString(detalhe17).replace(74, 10, QStringLiteral("0000000018"));
    const QString ruim = QString(detalhe17).replace(74, 10, QStringLiteral("00000000AB"));

    int marcados = -1;
    const QString erro = ComparaArquivoSIGA(
        f.c, 1, QStringLiteral("032026"), {QStringLiteral("0Salario2"), detalhe17, ruim, detalhe18}, &marcados);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 3 do arquivo"))) << erro.toStdString();
    EXPECT_EQ(status(f, 17), QStringLiteral("A"));

    // The first line is skipped even when it starts with "1"; trailers change nothing.
    EXPECT_TRUE(ComparaArquivoSIGA(f.c, 1, QStringLiteral("032026"),
                                   {detalhe18, detalhe17, QStringLiteral("94")}, &marcados)
                    .isEmpty());
    EXPECT_EQ(marcados, 1);
    EXPECT_EQ(status(f, 17), QStringLiteral("E"));
    EXPECT_EQ(status(f, 18), QStringLiteral("A"));
}

TEST(TabelaSIGA, SectorActionsStayInTheCompanyAndHideRows)
{
    test::SigaFixture f;
    MontaTabelaSIGA(f.c, 1, 1, QStringLiteral("032026"));
    MarcaSetoresSIGA(f.c, 1, AcaoSetorSIGA::Desmarcar1, QStringLiteral("020101"));
    auto l = LeLinhasSIGA(f.c, 1, QStringLiteral("032026"));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].matfun, 17);
    MarcaSetoresSIGA(f.c, 1, AcaoSetorSIGA::DesmarcaSec, QStringLiteral("010999"));
    EXPECT_EQ(LeLinhasSIGA(f.c, 1, QStringLiteral("032026")).size(), 0u);
    EXPECT_EQ(f.um("SELECT IMPRIM FROM SETORES WHERE EMPRESA = 2").toInt(), 1);
    MarcaSetoresSIGA(f.c, 1, AcaoSetorSIGA::MarcarTodos, QString());
    EXPECT_EQ(LeLinhasSIGA(f.c, 1, QStringLiteral("032026")).size(), 2u);
    EXPECT_EQ(f.um("SELECT IMPRIM FROM SETORES WHERE EMPRESA = 2").toInt(), 1);
}

TEST(FolhaMesSIGA, SalaryDetailsOfTheSelectedEmployeesOfTheSalaryTable)
{
    test::SigaFixture f;
    f.x("UPDATE FUNCIONARIOS SET IMPRIM = 'N' WHERE CODIGO = 19 AND EMP = 1");
    // ANA's 13th salary run of the year.
    f.x("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO) VALUES (17, 1, '132026', '010101', '01001')");
    f.item(17, "101", "3000,00", 0, "132026");
    f.item(17, "501", "270,00", 0, "132026");
    f.item(17, "502", "12,50", 0, "132026");

    for (bool incluiDecimo : {false, true}) {
        SCOPED_TRACE(incluiDecimo ? "Sim" : "Não");
        const auto s = LeSalariosMesSIGA(f.c, 1, QStringLiteral("032026"), 1, incluiDecimo);
        ASSERT_EQ(s.salario.size(), 2u);  // CAIO unselected, DANI of table 2
        EXPECT_EQ(s.salario[0].matfun, 17);
        EXPECT_EQ(s.salario[0].decimo, reais("3000"));  // the 13th run's gross replaces item 109
        EXPECT_EQ(s.salario[0].outDesc, reais("380"));
        const auto &a = s.salario2[0].valores;
        EXPECT_EQ(a[slot2::OutrosProventos], reais("1700"));  // 5215 - 3000 - 300 - 65 - 150
        EXPECT_EQ(a[slot2::Extras], reais("150"));
        EXPECT_EQ(a[slot2::OutrosDescontos], reais("380"));  // 750 - 40 - 330
        EXPECT_EQ(a[slot2::Decimo], incluiDecimo ? reais("3000") : reais("500"));
        EXPECT_EQ(a[slot2::InssDecimo], incluiDecimo ? reais("270") : Currency());
        EXPECT_EQ(a[slot2::IrrfDecimo], incluiDecimo ? reais("12,50") : Currency());
        EXPECT_EQ(s.salario2[0].orgaoSiga, QStringLiteral("12"));
        EXPECT_EQ(s.salario2[0].tipoCargo, QStringLiteral("1"));
        // BIA has no items: item amounts zero, header amounts written.
        const auto &b = s.salario2[1].valores;
        EXPECT_EQ(b[slot2::Base], Currency());
        EXPECT_EQ(b[slot2::Liquido], reais("1404,15"));
        EXPECT_EQ(s.salario[1].inss, reais("113,85"));
    }
    EXPECT_EQ(LePessoalSIGA(f.c, 1, QStringLiteral("032026"), 1).size(), 3u);
    EXPECT_EQ(LeCargosSIGA(f.c, 1, 1).size(), 2u);
    EXPECT_EQ(LeEmpresaSIGA(f.c, 1).codTcm, QStringLiteral("123"));
}

TEST(FolhaMesSIGA, ActRowsOfTheMonthsMovementsAreMadeOnce)
{
    test::SigaFixture f;
    f.x("INSERT INTO TABOCO (CODIGO, DESCRICAO) VALUES (11, 'DISPENSA')");
    f.x("INSERT INTO TABOCO (CODIGO, DESCRICAO) VALUES (115, 'LICENCA')");
    f.x("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, CODAFT) VALUES (17, 1, 1, '2026-03-31', 11)");
    f.x("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI) VALUES (17, 1, 115, '2026-03-10')");
    f.x("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI) VALUES (17, 2, 115, '2026-03-10')");
    f.x("UPDATE FUNCIONARIOS SET ADMISSAO = '2026-03-02' WHERE CODIGO = 18 AND EMP = 1");

    EXPECT_EQ(PreparaAtosSIGA(f.c, 1, QStringLiteral("032026")), 3);
    const auto r = f.c.execute(QStringLiteral(
        "SELECT CODIGO, TIPOATO, ANTSIGA, CARGOEFETIVO, ONUSCEDENTE, ACUMULO, CONCURSO, STATUS FROM FUNCIONARIOS_SIGA "
        "WHERE EMPRESA = 1 AND MESANO = '032026' ORDER BY CODIGO, TIPOATO"));
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][0].toInt(), 17);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("1"));   // leave of code 115
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("23"));  // termination of cause 11
    EXPECT_EQ(r.rows[2][0].toInt(), 18);
    EXPECT_EQ(r.rows[2][1].toString(), QStringLiteral("1"));  // admission of an active employee (0)
    EXPECT_EQ(r.rows[2][2].toInt(), 2);
    EXPECT_EQ(r.rows[2][6].toString(), QStringLiteral("N"));
    EXPECT_EQ(r.rows[2][7].toInt(), 0);

    // A second "Executar" adds nothing.
    EXPECT_EQ(PreparaAtosSIGA(f.c, 1, QStringLiteral("032026")), 3);
    EXPECT_EQ(f.um("SELECT COUNT(*) FROM FUNCIONARIOS_SIGA").toInt(), 3);

    // The acts to send go into "Pessoal.TXT" with the job of the salary table.
    const auto atos = LeAtosSIGA(f.c, 1, QStringLiteral("032026"), 1);
    ASSERT_EQ(atos.size(), 3u);
    EXPECT_EQ(atos[0].codSiga, QStringLiteral("0000101001"));
    EXPECT_EQ(atos[0].regime, QStringLiteral("2"));  // the act has none: the employee's regime
}

TEST(FolhaMesSIGA, SelectionMarksOneEmployeeOrAllOfTheCompanyAlone)
{
    test::SigaFixture f;
    MarcaFuncionariosSIGA(f.c, false, 1, 17);
    EXPECT_EQ(f.um("SELECT IMPRIM FROM FUNCIONARIOS WHERE CODIGO = 17 AND EMP = 1").toString(), QStringLiteral("N"));
    EXPECT_EQ(f.um("SELECT IMPRIM FROM FUNCIONARIOS WHERE CODIGO = 17 AND EMP = 2").toString(), QStringLiteral("S"));
    // "Desmarcar Todos" and "Marcar Todos" leave the other companies' employees as they were.
    const int outras = f.um("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP <> 1 AND IMPRIM = 'S'").toInt();
    ASSERT_GT(outras, 0);
    MarcaFuncionariosSIGA(f.c, false, 1);
    EXPECT_EQ(f.um("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = 1 AND IMPRIM = 'S'").toInt(), 0);
    EXPECT_EQ(f.um("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP <> 1 AND IMPRIM = 'S'").toInt(), outras);
    f.x("UPDATE FUNCIONARIOS SET IMPRIM = 'N' WHERE EMP = 2 AND CODIGO = 17");
    MarcaFuncionariosSIGA(f.c, true, 1);
    EXPECT_EQ(f.um("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = 1 AND IMPRIM <> 'S'").toInt(), 0);
    EXPECT_EQ(f.um("SELECT IMPRIM FROM FUNCIONARIOS WHERE CODIGO = 17 AND EMP = 2").toString(), QStringLiteral("N"));
}

TEST(TabelaSIGA, ADatabaseWithoutTheSigaTablesGetsThemKeepingTheOthersRows)
{
    test::SigaFixture f;
    MontaTabelaSIGA(f.c, 1, 1, QStringLiteral("032026"));
    f.x("DROP TABLE SIGA_MOVATOS");
    f.x("DROP TABLE FUNCIONARIOS_SIGA");
    GaranteTabelasSIGA(f.c);
    EXPECT_EQ(f.um("SELECT COUNT(*) FROM SIGA_SALARIO").toInt(), 2);
    EXPECT_EQ(PreparaAtosSIGA(f.c, 1, QStringLiteral("032026")), 0);
    f.x("INSERT INTO SIGA_MOVATOS (EMPRESA, MATFUN, TIPOATO) VALUES (1, 17, '01')");
    EXPECT_GT(f.um("SELECT CODIGO FROM SIGA_MOVATOS").toInt(), 0);  // the key still given by the database
}
