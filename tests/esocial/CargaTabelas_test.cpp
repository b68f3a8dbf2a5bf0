// Loading the official eSocial code tables: fixed-column files, the risk-factor groups,
// the return codes and IBGE cities from spreadsheets, and another system's rubrics.
#include "esocial/CargaTabelasESocial.h"
#include "esocial/screens/TabelasESocial.h"

#include "platform/textfile/Cp1252.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

class CargaTabelas : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    test::TestDatabase db;
    test::ScopedPrompter prompts;

    db::Connection &con() { return db.connection(); }
    void arquivo(const QString &nome, const QStringList &linhas)
    {
        QFile f(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp1252::encode(linhas.join(S("\r\n")) + S("\r\n")));
    }
    QList<QStringList> linhas(const QString &sql, const std::vector<QVariant> &params = {})
    {
        QList<QStringList> r;
        for (const auto &row : con().execute(sql, params).rows) {
            QStringList l;
            for (const QVariant &v : row)
                l << v.toString().trimmed();
            r << l;
        }
        return r;
    }
    qlonglong conta(const QString &tabela)
    {
        return con().execute(S("SELECT COUNT(*) FROM ") + tabela).rows[0][0].toLongLong();
    }
    CargaTabelaES carrega(const char *botao)
    {
        const TabelaTextoES *t = TabelaTextoPorBotao(QString::fromUtf8(botao));
        EXPECT_NE(t, nullptr) << botao;
        return t ? CarregaTabelaTextoES(con(), *t, pasta.path()) : CargaTabelaES{};
    }
};

TEST_F(CargaTabelas, FixedColumnsOfEachTableReachTheirColumns)
{
    arquivo(S("TB08.TXT"), {S("01Empresa enquadrada no regime de tributação Simples Nacional"), S(""),
                            S("99Outros")});
    arquivo(S("TB21.TXT"), {S("101-5Órgão Público do Poder Executivo Federal")});
    arquivo(S("TB25.TXT"), {S("01Regime Geral de Previdência Social")});
    arquivo(S("TB10.TXT"), {S("01Nenhum")});
    arquivo(S("TB11.TXT"), {S("101") + S("Empregado - Geral").leftJustified(65) + S(" ") + S("SNSNSNSNSN") + S("SNSN")});
    arquivo(S("TB12.TXT"), {S("01SSSSNNNNNNNNNNNNNNS")});
    arquivo(S("Tab_Incid.TXT"), {S("P 00    Não é base de cálculo"), S("P 11    Base de cálculo mensal")});

    for (const char *botao : {"Tab 08", "Tab 21", "Tab 25", "Tab 10", "Tab 11", "Tab 12", "Incidências"}) {
        const CargaTabelaES r = carrega(botao);
        EXPECT_TRUE(r.ok) << botao << " " << r.mensagem.toStdString();
    }
    EXPECT_EQ(linhas(S("SELECT TB08_COD, TB08_DESC FROM TB08_CLASTRIB ORDER BY 1")),
              (QList<QStringList>{{S("01"), S("Empresa enquadrada no regime de tributação Simples Nacional")},
                                  {S("99"), S("Outros")}}));
    // The hyphen in column 4 is dropped: three digits and the check digit.
    EXPECT_EQ(linhas(S("SELECT TB21_COD, TB21_DESC FROM TB21_NATJUR")),
              (QList<QStringList>{{S("1015"), S("Órgão Público do Poder Executivo Federal")}}));
    EXPECT_EQ(linhas(S("SELECT TB25_COD FROM TB25_TBPREV")), (QList<QStringList>{{S("1")}}));
    EXPECT_EQ(linhas(S("SELECT TB10_NRINSC FROM TB10_TLT")), (QList<QStringList>{{S("Não preencher")}}));
    EXPECT_EQ(linhas(S("SELECT TB11_DESC, TB11_01, TB11_02, TB11_10, TB11_21, TB11_24, TB11_90, TB11_91 FROM TB11_CTCT")),
              (QList<QStringList>{{S("Empregado - Geral"), S("S"), S("N"), S("N"), S("S"), S("N"), S("S"), S("N")}}));
    EXPECT_EQ(linhas(S("SELECT TB12_01, TB12_04, TB12_06, TB12_99 FROM TB12_COMP")),
              (QList<QStringList>{{S("S"), S("S"), S("N"), S("S")}}));
    EXPECT_EQ(linhas(S("SELECT INCID_SIGLA, INCID_COD, INCID_DESC FROM TAB_INCIDENCIAS ORDER BY INCID_COD")),
              (QList<QStringList>{{S("P"), S("00"), S("Não é base de cálculo")},
                                  {S("P"), S("11"), S("Base de cálculo mensal")}}));
}

// A TAB or another control character inside a description of the official tables is
// stored as a blank: it would otherwise travel into reports and fixed-width files.
TEST_F(CargaTabelas, ControlCharactersInADescriptionBecomeBlanks)
{
    arquivo(S("TB08.TXT"), {S("01Empresa\tenquadrada no regime") + QChar(0x07) + S("Simples")});
    const CargaTabelaES r = carrega("Tab 08");
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(linhas(S("SELECT TB08_DESC FROM TB08_CLASTRIB")),
              (QList<QStringList>{{S("Empresa enquadrada no regime Simples")}}));
}

TEST_F(CargaTabelas, ASecondLoadKeepsTheCodesAndAddsOnlyNewOnes)
{
    arquivo(S("TB18.TXT"), {S("01Acidente/Doença do trabalho"), S("03Acidente/Doença não relacionada ao trabalho")});
    ASSERT_TRUE(carrega("Tab 18").ok);
    arquivo(S("TB18.TXT"), {S("01Acidente/Doença do trabalho"), S("03Acidente/Doença não relacionada ao trabalho"),
                            S("05Afastamento/licença de servidor público prevista em estatuto")});
    const CargaTabelaES r = carrega("Tab 18");
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.incluidas, 1);
    EXPECT_EQ(r.existentes, 2);
    EXPECT_EQ(conta(S("TB18_MOTAFT")), 3);
}

TEST_F(CargaTabelas, AMissingFileSaysSoAndWritesNothing)
{
    const CargaTabelaES r = carrega("Tab 17");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, S("Tabela 17 não Localizado"));
    EXPECT_EQ(conta(S("TB17_NATLESAO")), 0);
    const CargaTabelaES t23 = CarregaTabela23ES(con(), pasta.path());
    EXPECT_EQ(t23.mensagem, S("Tabela 23 não Localizado"));
}

// A file that is there but is no table of the system: it says what is wrong with the file,
// in Portuguese, and writes nothing (the table keeps the rows it had). The big inputs are
// made without their bytes: a sparse file of 1 GB and a single line of 1 MB.
TEST_F(CargaTabelas, ABadFileSaysWhatIsWrongWithItAndWritesNothing)
{
    arquivo(S("TB01.TXT"), {S("101Empregado - Geral")});
    ASSERT_TRUE(carrega("Tab 01").ok);
    enum class Forma { Bytes, Esparso };
    struct Caso {
        const char *nome, *botao, *arquivo;
        Forma forma;
        QByteArray bytes;  // the file's bytes (Esparso: none, its size 1 GB)
        QString motivo;    // after "A tabela do arquivo <file> não foi carregada. O arquivo <path> "
    };
    const Caso casos[] = {
        {"binário", "Tab 01", "TB01.TXT", Forma::Bytes, QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00" "101Emp", 16),
         S("não é um arquivo de texto: byte 0x00 na linha 1.")},
        {"fora do Windows-1252", "Tab 01", "TB01.TXT", Forma::Bytes, QByteArray("101Empregado\r\n102Rural\x81\r\n"),
         S("não está em Windows-1252: byte 0x81 na linha 2.")},
        {"uma linha de 1 MB", "Tab 01", "TB01.TXT", Forma::Bytes, QByteArray("102") + QByteArray(1024 * 1024, 'A'),
         S("tem uma linha longa demais: a linha 1 passa de 4.096 caracteres.")},
        {"1 GB", "Tab 01", "TB01.TXT", Forma::Esparso, {}, S("(tem 1024 MB; o máximo aceito para ele é 16 MB).")},
        {"vazio", "Tab 01", "TB01.TXT", Forma::Bytes, QByteArray(), S("está vazio.")},
        {"só linhas em branco", "Tab 23", "TB23.TXT", Forma::Bytes, QByteArray("\r\n   \r\n"), S("está vazio.")},
        {"binário na tabela 23", "Tab 23", "TB23.TXT", Forma::Bytes, QByteArray("01.01.000\x00\x00", 11),
         S("não é um arquivo de texto: byte 0x00 na linha 1.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = QDir(pasta.path()).filePath(QLatin1String(c.arquivo));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (c.forma == Forma::Esparso)
            ASSERT_TRUE(f.resize(1024LL * 1024 * 1024));
        else
            f.write(c.bytes);
        f.close();
        const CargaTabelaES r = QLatin1String(c.botao) == QLatin1String("Tab 23") ? CarregaTabela23ES(con(), pasta.path())
                                                                                  : carrega(c.botao);
        EXPECT_FALSE(r.ok);
        const QString inicio = S("A tabela do arquivo %1 não foi carregada. ").arg(QLatin1String(c.arquivo));
        const QString motivo = c.forma == Forma::Esparso
            ? S("Não foi possível abrir o arquivo: %1 ").arg(caminho) + c.motivo
            : S("O arquivo %1 ").arg(caminho) + c.motivo;
        EXPECT_EQ(r.mensagem, inicio + motivo + S(" Nada foi gravado."));
        EXPECT_EQ(r.incluidas, 0);
        EXPECT_EQ(conta(S("TB01_CATEGORIA")), 1);
        EXPECT_EQ(conta(S("TB23_GRUPO")) + conta(S("TB23_FRISCO")), 0);
        QFile::remove(caminho);
    }
}

// Another table's file under this table's name: most of its lines carry no code of this
// table's form (a code of more digits runs past the column; a shorter one leaves a letter
// in it), so nothing is written. A stray line in the right table is still loaded.
TEST_F(CargaTabelas, AnotherTablesFileIsRefused)
{
    struct Caso {
        const char *nome, *botao, *arquivo;
        QStringList linhas;
        const char *mensagem;  // null: loaded
    };
    const Caso casos[] = {
        {"a 01 no lugar da 08", "Tab 08", "TB08.TXT",
         {S("101Empregado - Geral"), S("102Empregado - Trabalhador rural"), S("103Empregado - Aprendiz")},
         "O arquivo TB08.TXT não é o da tabela 08: a linha 1 (\"101Empregado - Geral\") não começa com um código de 2 "
         "algarismos, como os dessa tabela. Nada foi gravado."},
        {"a 08 no lugar da 01", "Tab 01", "TB01.TXT", {S(""), S("01Simples Nacional"), S("02Lucro Presumido")},
         "O arquivo TB01.TXT não é o da tabela 01: a linha 2 (\"01Simples Nacional\") não começa com um código de 3 "
         "algarismos, como os dessa tabela. Nada foi gravado."},
        {"a 19 no lugar da 13", "Tab 13", "TB13.TXT", {S("01Rescisão com justa causa")},
         "O arquivo TB13.TXT não é o da tabela 13: a linha 1 (\"01Rescisão com justa causa\") não começa com um código "
         "de 9 algarismos, como os dessa tabela. Nada foi gravado."},
        {"uma linha estranha na tabela certa", "Tab 18", "TB18.TXT",
         {S("01Acidente/Doença do trabalho"), S("03Acidente/Doença não relacionada ao trabalho"), S("5 Outro")},
         nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo(QLatin1String(c.arquivo), c.linhas);
        const CargaTabelaES r = carrega(c.botao);
        EXPECT_EQ(r.ok, c.mensagem == nullptr) << r.mensagem.toStdString();
        if (c.mensagem) {
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        }
    }
    EXPECT_EQ(conta(S("TB08_CLASTRIB")) + conta(S("TB01_CATEGORIA")) + conta(S("TB13_PARTE_CORPO")), 0);
    EXPECT_EQ(conta(S("TB18_MOTAFT")), 3);
}

TEST_F(CargaTabelas, RiskFactorsHangUnderTheGroupListedBeforeThem)
{
    arquivo(S("TB23.TXT"), {S("01.01.000 Agentes físicos"), S("01.01.001 Infrassom e sons de baixa frequência"),
                            S("01.01.002 Ruído contínuo ou intermitente"), S("02.01.000 Agentes químicos"),
                            S("02.01.001 Arsênio")});
    const CargaTabelaES r = CarregaTabela23ES(con(), pasta.path());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(linhas(S("SELECT f.TB23_COD, g.TB23_GRUPO, g.TB23_GRDESC FROM TB23_FRISCO f "
                       "JOIN TB23_GRUPO g ON g.TB23_IDGR = f.TB23_IDGR ORDER BY 1")),
              (QList<QStringList>{{S("0101001"), S("0101000"), S("Agentes físicos")},
                                  {S("0101002"), S("0101000"), S("Agentes físicos")},
                                  {S("0201001"), S("0201000"), S("Agentes químicos")}}));
    // Loaded again: nothing doubled, the groups keep their numbers.
    ASSERT_TRUE(CarregaTabela23ES(con(), pasta.path()).ok);
    EXPECT_EQ(conta(S("TB23_GRUPO")), 2);
    EXPECT_EQ(conta(S("TB23_FRISCO")), 3);
}

TEST_F(CargaTabelas, AFactorBeforeAnyGroupRefusesTheWholeFile)
{
    arquivo(S("TB23.TXT"), {S("01.01.001 Infrassom"), S("01.01.000 Agentes físicos")});
    const CargaTabelaES r = CarregaTabela23ES(con(), pasta.path());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(S("linha 1"))) << r.mensagem.toStdString();
    EXPECT_EQ(conta(S("TB23_GRUPO")), 0);
    EXPECT_EQ(conta(S("TB23_FRISCO")), 0);
}

TEST_F(CargaTabelas, TerminationReasonsBecomeOccurrenceCodesOnce)
{
    con().execute(S("INSERT INTO TABOCO (CODIGO, DESCRICAO, COD_ES) VALUES (1, 'JUSTA CAUSA', '01')"));
    con().execute(S("INSERT INTO TABOCO (CODIGO, DESCRICAO, COD_ES) VALUES (2, 'SEM JUSTA CAUSA', '02')"));
    con().execute(S("INSERT INTO TABOCO (CODIGO, DESCRICAO) VALUES (4, 'OUTRA')"));
    con().execute(S("INSERT INTO TABOCO (CODIGO, DESCRICAO) VALUES (113, 'ACIDENTE DE TRABALHO')"));
    arquivo(S("TB19.TXT"), {S("01Rescisão com justa causa, por iniciativa do empregador"),
                            S("02Rescisão sem justa causa, por iniciativa do empregador"),
                            S("07Rescisão do contrato de trabalho por iniciativa do empregado"),
                            S("10Rescisão por falecimento do empregado")});
    const CargaTabelaES r = carrega("Tab 19");
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(conta(S("TB19_MOTDESL")), 4);
    EXPECT_EQ(r.ocorrencias, 2);
    // The free codes below 100, the description cut to the occurrence list's width.
    EXPECT_EQ(linhas(S("SELECT CODIGO, COD_ES, DESCRICAO FROM TABOCO WHERE CODIGO IN (3, 5) ORDER BY 1")),
              (QList<QStringList>{{S("3"), S("07"), S("Rescisão do contrato de trabalho por ini")},
                                  {S("5"), S("10"), S("Rescisão por falecimento do empregado")}}));
    ASSERT_TRUE(carrega("Tab 19").ok);
    EXPECT_EQ(conta(S("TABOCO")), 6);
    EXPECT_EQ(conta(S("TB19_MOTDESL")), 4);
}

TEST_F(CargaTabelas, ReturnCodesComeFromTheSpreadsheetThenTheFile)
{
    const QString longa = S("Descrição longa do retorno ").repeated(5);
    const QList<QStringList> planilha{{S("0")}, {S("101     CPF inválido")}, {S("  57    ") + longa}, {S("")}};
    // TbRet.TXT missing: nothing at all is written.
    CargaTabelaES r = CarregaRetornosES(con(), planilha, pasta.path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(conta(S("TAB_RETORNO")), 0);

    arquivo(S("TbRet.TXT"), {S("0101 repetido no arquivo"), S("0201 Evento recebido com advertência")});
    r = CarregaRetornosES(con(), planilha, pasta.path());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.incluidas, 3);
    EXPECT_EQ(r.existentes, 1);
    EXPECT_EQ(linhas(S("SELECT COD_RETORNO, DESC_RESUMIDA FROM TAB_RETORNO ORDER BY 1")),
              (QList<QStringList>{{S("0057"), longa.left(80).trimmed()},
                                  {S("0101"), S("CPF inválido")},
                                  {S("0201"), S("Evento recebido com advertência")}}));

    // A row that does not start with a number stops the load before anything is written.
    r = CarregaRetornosES(con(), {{S("0")}, {S("0301    Novo")}, {S("ABCD    errado")}}, pasta.path());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(S("linha 2"))) << r.mensagem.toStdString();
    EXPECT_EQ(conta(S("TAB_RETORNO")), 3);
}

TEST_F(CargaTabelas, CitiesFromTheSpreadsheet)
{
    con().execute(S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES ('3550308', 'SP', 'SAO PAULO')"));
    const QList<QStringList> grade{{S("0"), S("1"), S("2"), S("3")},
                                   {S("UF"), S("Cód UF"), S("Código"), S("Município")},
                                   {S("SP"), S("35"), S("3550308"), S("São Paulo")},
                                   {S("MG"), S("31"), S("3106200"), S("Belo Horizonte")},
                                   {S("BA"), S("29"), S("2927408"), S("Salvador")}};
    const CargaTabelaES r = CarregaCidadesIBGE(con(), grade);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.incluidas, 2);
    EXPECT_EQ(linhas(S("SELECT CODIGO, UF, CIDADE FROM CIDADES_IBGE ORDER BY 1")),
              (QList<QStringList>{{S("2927408"), S("BA"), S("Salvador")},
                                  {S("3106200"), S("MG"), S("Belo Horizonte")},
                                  {S("3550308"), S("SP"), S("SAO PAULO")}}));

    const CargaTabelaES ruim =
        CarregaCidadesIBGE(con(), {grade[0], grade[1], {S("PR"), S("41"), S("4106902"), S("Curitiba")},
                                   {S("XX"), S("99"), S("9999999"), S("Lugar nenhum")}});
    EXPECT_FALSE(ruim.ok);
    EXPECT_TRUE(ruim.mensagem.contains(S("\"99\""))) << ruim.mensagem.toStdString();
    EXPECT_EQ(conta(S("CIDADES_IBGE")), 3);
}

TEST_F(CargaTabelas, RubricsOfAnotherSystemAreCopiedOnce)
{
    test::TestDatabase outroBanco;
    auto &outro = outroBanco.connection();
    outro.execute(S("CREATE TABLE fpesocs1010 (CODRUBR VARCHAR(30), IDETABRUBR VARCHAR(8), DSCRUBR VARCHAR(100), "
                    "NATRUBR VARCHAR(4), TPRUBR VARCHAR(1), CODINCCP VARCHAR(2), CODINCIRRF VARCHAR(2), "
                    "CODINCFGTS VARCHAR(2), CODINCSIND VARCHAR(2))"));
    outro.execute(S("INSERT INTO fpesocs1010 VALUES ('001', 'TAB01', 'SALARIO BASE', '1000', '1', '11', '11', '11', '00')"));
    outro.execute(S("INSERT INTO fpesocs1010 VALUES ('050', 'TAB01', 'INSS', '9201', '2', '31', '00', '00', '00')"));
    CargaTabelaES r = CopiaRubricasOutroSistema(con(), outro);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(linhas(S("SELECT ES1010_14, ES1010_15, ES1010_19, ES1010_20, ES1010_21, ES1010_22, ES1010_25, "
                       "COALESCE(CODRDE, '') FROM ES_1010 ORDER BY 1")),
              (QList<QStringList>{{S("001"), S("TAB01"), S("SALARIO BASE"), S("1000"), S("1"), S("11"), S("00"), S("")},
                                  {S("050"), S("TAB01"), S("INSS"), S("9201"), S("2"), S("31"), S("00"), S("")}}));
    r = CopiaRubricasOutroSistema(con(), outro);
    EXPECT_EQ(r.incluidas, 0);
    EXPECT_EQ(conta(S("ES_1010")), 2);
}

TEST_F(CargaTabelas, TheScreensButtonLoadsItsTableAndSaysHowMany)
{
    arquivo(S("TB08.TXT"), {S("01Simples Nacional"), S("02Lucro Presumido")});
    TFR_EsocialTab tela(&con());
    tela.pasta = pasta.path();
    tela.show();
    tela.botoes.value(S("Tab 08"))->click();
    EXPECT_EQ(prompts->messages(), QStringList{S("Tab 08: 2 registro(s) incluído(s).")});
    tela.botoes.value(S("Tab 16"))->click();
    EXPECT_EQ(prompts->messages().last(), S("Tabela 16 não Localizado"));
    EXPECT_TRUE(tela.isVisible());
}

} // namespace
