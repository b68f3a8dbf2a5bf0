// The console's importers of other systems' files and of the DOS version's dBase tables:
// a good file imported and read back, damaged files refused with their lines and nothing
// written, a second import of the same file changing nothing.
#include "tools/ImportaOutraFolha.h"
#include "tools/ImportaPlanilhas.h"
#include "tools/ImportaTerceiros.h"
#include "tools/IntegraDos.h"
#include "tools/screens/IntDosWin.h"
#include "tools/screens/Rotinas.h"

#include "data/DigitosVerificadores.h"
#include "data/Sessao.h"
#include "support/ScriptedPrompter.h"
#include "platform/db/FbConnection.h"
#include "platform/office/WorkbookWriter.h"
#include "support/DbfTeste.h"
#include "support/TestDatabase.h"
#include "support/LinhasGravadas.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace zuzaz;
using test::CampoDbf;

namespace {

#define S QStringLiteral

QString U(const char *t) { return QString::fromUtf8(t); }
// A money column as plain text with two decimals.
QString m(const QVariant &v) { return Currency::fromVariant(v).value_or(Currency()).toPlainText(2); }

class Importadores : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('000000010', 1, 'ADMINISTRACAO')"));
        exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01, SALARIO02) "
               "VALUES ('00020', 1, 1, 'AUXILIAR', 1500, 1650.5)"));
        exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, ADC) "
               "VALUES ('101', 1, 'SALARIO', 'S', 'S', 'S', 'S', 'S', 'N', 'S')"));
        exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('501', 1, 'INSS')"));
    }

    db::Connection &con() { return db.connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    void funcionario(int codigo, const QString &nome)
    {
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, FUNCAO, CODCON) VALUES (?, 1, ?, '000000010', '00020', 1)"),
             {codigo, nome});
    }
    QString arquivo(const char *nome, const QByteArray &bytes)
    {
        const QString p = dir.filePath(QString::fromLatin1(nome));
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return p;
    }
    QString dbf(const char *nome, const std::vector<CampoDbf> &campos, const std::vector<std::vector<QByteArray>> &linhas,
                const char *cp = "LDID/2")
    {
        const QString p = dir.filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(test::CriaDbf(p, campos, linhas, cp));
        return p;
    }
    // Every row of the tables the importers write, as text.
    QStringList retrato()
    {
        QStringList l;
        for (const char *t : {"CIDADES_IBGE ORDER BY CODIGO", "DIRF_OCUPACAO ORDER BY COD_OCUPACAO",
                              "FOLGERAL ORDER BY MATFUN, MESANO", "RDEGERAL ORDER BY MATFUN, MESANO, CODRDE",
                              "INTEGDOSWIN ORDER BY CODIGO", "FUNCIONARIOS ORDER BY CODIGO", "RDEFIXAS ORDER BY MATFUN, CODRDE",
                              "TABREMDESC ORDER BY CODIGO", "DEPENDENTES ORDER BY MATFUN, NOME", "CRED_CONTA ORDER BY CONTA",
                              "RDE_OUTROS ORDER BY COD_OUTRO", "CEP_SEQ ORDER BY CEP_I"}) {
            for (const db::Row &r : exec(S("SELECT * FROM ") + QString::fromLatin1(t)).rows) {
                QStringList c;
                for (const QVariant &v : r)
                    c << test::textoExato(v);
                l << QString::fromLatin1(t).section(QLatin1Char(' '), 0, 0) + S(": ") + c.join(S("|"));
            }
        }
        return l;
    }
    QString motivos(const ResultadoImportador &r)
    {
        QStringList l;
        for (const LinhaRecusadaArquivo &x : r.recusadas)
            l << S("%1:%2: %3").arg(x.arquivo).arg(x.linha).arg(x.motivo);
        return r.erro + l.join(S("\n"));
    }

    test::TestDatabase db;
    QTemporaryDir dir;
};

TEST(GravaMes, MonthThenYear)
{
    const std::pair<const char *, const char *> casos[] = {
        {"JAN/98", "011998"},   {"MAR/2001", "032001"}, {"DEZ/99", "121999"}, {"DEZ/2002", "122002"},
        {"Dez/99", ""},         {"XYZ/99", ""},         {"", ""},             {"  JAN/98", ""},
    };
    for (const auto &[entrada, saida] : casos)
        EXPECT_EQ(GravaMes(QString::fromLatin1(entrada)), QString::fromLatin1(saida)) << entrada;
    // A two-digit year: the century that puts the month nearest before today.
    const QDate hoje(2026, 12, 14);
    const std::pair<const char *, const char *> curtos[] = {
        {"JAN/05", "012005"}, {"DEZ/26", "122026"}, {"JAN/27", "011927"}, {"MAR/20", "032020"}, {"MAR/2020", "032020"},
        {"JAN/9X", ""},
    };
    for (const auto &[entrada, saida] : curtos)
        EXPECT_EQ(GravaMes(QString::fromLatin1(entrada), hoje), QString::fromLatin1(saida)) << entrada;
}

TEST(DatasDeDoisDigitos, NearestCenturyNotInTheFutureAndDatesThatMakeNoSense)
{
    const QDate hoje(2026, 12, 14);
    const std::pair<const char *, QDate> casos[] = {
        {"150310", QDate(2010, 3, 15)}, {"010623", QDate(2023, 6, 1)},  {"150385", QDate(1985, 3, 15)},
        {"141226", QDate(2026, 12, 14)}, {"151226", QDate(1926, 12, 15)}, {"290200", QDate(2000, 2, 29)},
        {"15/03/10", QDate(2010, 3, 15)}, {"290201", QDate()},            {"311302", QDate()},
        {"1503101", QDate()},            {"15031O", QDate()},
    };
    for (const auto &[texto, data] : casos)
        EXPECT_EQ(importacao::dataAnoCurto(QString::fromLatin1(texto), hoje).value_or(QDate()), data) << texto;

    const std::tuple<QDate, QDate, const char *> sentido[] = {
        {QDate(1985, 3, 15), QDate(2010, 3, 15), ""},
        {QDate(2010, 3, 15), QDate(2005, 1, 1), "admissão em 01/01/2005 antes do nascimento em 15/03/2010"},
        {QDate(2012, 5, 1), QDate(2025, 1, 1), "admissão em 01/01/2025 antes dos 14 anos (nascimento em 01/05/2012)"},
        {QDate(1926, 12, 14), QDate(), "nascimento em 14/12/1926, há mais de um século"},
        {QDate(2027, 1, 1), QDate(), "nascimento em 01/01/2027, depois de hoje"},
        {QDate(), QDate(2027, 1, 1), "admissão em 01/01/2027, depois de hoje"},
    };
    for (const auto &[nascimento, admissao, motivo] : sentido)
        EXPECT_EQ(importacao::datasSemSentido(nascimento, admissao, hoje), U(motivo)) << motivo;

    const std::pair<const char *, const char *> nomes[] = {
        {"JOÃO DA CONCEIÇÃO", ""}, {"D'ÁVILA-NETO JR.", ""}, {"JOÇO DA CONCEI€ÇO", "€"}, {"ANA LéCIA ARAéJO", "é"},
        {"JOSÉ 2", "2"},           {"Joséfa", ""},          {"MARIA┤", "┤"},
    };
    for (const auto &[nome, estranho] : nomes)
        EXPECT_EQ(importacao::caractereEstranhoEmNome(U(nome)), U(estranho)) << nome;
}

// Columns: UF 3-4, code 8-14, name from 18 with a closing mark.
QByteArray cidade(const char *uf, const char *codigo, const QByteArray &nome)
{
    return QByteArray("  ") + uf + "   " + codigo + "   " + nome + ";\r\n";
}

TEST_F(Importadores, CidadesIBGE)
{
    const QByteArray bom = cidade("SP", "3550308", "S\xE3o Paulo") + cidade("RJ", "3304557", "Rio de Janeiro") + "\r\n";
    const QString p = arquivo("IBGE.TXT", bom);
    const auto r = ImportaCidadesIBGE(con(), p);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("CIDADES_IBGE")), 2);
    const auto sp = exec(S("SELECT UF, CIDADE FROM CIDADES_IBGE WHERE CODIGO = '3550308'"));
    ASSERT_EQ(sp.rows.size(), 1u);
    EXPECT_EQ(sp.rows[0][0].toString(), S("SP"));
    EXPECT_EQ(sp.rows[0][1].toString(), U("São Paulo"));

    const QStringList antes = retrato();
    const auto again = ImportaCidadesIBGE(con(), p);
    EXPECT_TRUE(again.gravou());
    EXPECT_EQ(again.repetidas, 2);
    EXPECT_TRUE(again.incluidas.empty());
    EXPECT_EQ(again.mensagem(), S("Importação concluída.\n2 linha(s) já importada(s), mantida(s) como estavam.\n"
                                  "Nenhuma linha nova ou diferente no arquivo: nada a fazer."));
    EXPECT_EQ(retrato(), antes);

    struct Caso {
        const char *nome;
        QByteArray bytes;
        const char *espera;
    };
    const Caso casos[] = {
        {"utf8", cidade("SP", "3509502", "Campinas") + cidade("SP", "3548708", "S\xC3\xA3o Carlos"),
         "está em UTF-8, não em Windows-1252 nem em DOS 850 (linha 2)"},
        {"uf", cidade("SP", "3509502", "Campinas") + cidade("XX", "3548708", "Carlos"), ":2: UF \"XX\" desconhecida"},
        {"codigo", cidade("MG", "3509502", "Campinas"), ":1: código 3509502 não é de MG"},
        {"curto", cidade("SP", "35095", ""), ":1: código \"35095  \" não tem 7 dígitos"},
        {"quebra", cidade("SP", "3509502", "Campi\rnas"), ":2: UF \"s;\" desconhecida"},
        {"repetida", cidade("SP", "3509502", "Campinas") + cidade("SP", "3509502", "Campinas"), ":2: código 3509502 repetido (linha 1)"},
    };
    for (const Caso &c : casos) {
        const auto rr = ImportaCidadesIBGE(con(), arquivo(c.nome, c.bytes));
        EXPECT_FALSE(rr.gravou()) << c.nome;
        EXPECT_TRUE(motivos(rr).contains(U(c.espera))) << c.nome << ": " << qPrintable(motivos(rr));
    }
    EXPECT_EQ(retrato(), antes);
}

TEST_F(Importadores, OcupacoesDIRF)
{
    const QString p = arquivo("OCUP.TXT", "001 Advogado\r\n002 M\xE9""dico\r\n");
    const auto r = ImportaOcupacoesDIRF(con(), p);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(exec(S("SELECT DESCRICAO FROM DIRF_OCUPACAO WHERE COD_OCUPACAO = '002'")).rows.at(0)[0].toString(), U("Médico"));
    const QStringList antes = retrato();
    EXPECT_EQ(ImportaOcupacoesDIRF(con(), p).repetidas, 2);
    EXPECT_EQ(retrato(), antes);
    const auto ruim = ImportaOcupacoesDIRF(con(), arquivo("OCUP2.TXT", "003 Contador\r\n0X4 Padeiro\r\n005\r\n"));
    EXPECT_EQ(motivos(ruim), U(":2: código \"0X4\" não tem 3 dígitos\n:3: ocupação sem descrição"));
    EXPECT_EQ(retrato(), antes);
}

const std::vector<CampoDbf> CamposFl = {{"MAT", 'C', 5},     {"NOME", 'C', 35},    {"MESANO", 'C', 6},  {"EMP", 'C', 3},
                                        {"SALARIO", 'N', 12, 2}, {"BINSS", 'N', 12, 2}, {"BIRRF", 'N', 12, 2},
                                        {"BFGTS", 'N', 12, 2},   {"TBRUTO", 'N', 12, 2}, {"TDESC", 'N', 12, 2},
                                        {"INSS", 'N', 12, 2},    {"FGTS", 'N', 12, 2},   {"IRRF", 'N', 12, 2},
                                        {"SALMAT", 'N', 12, 2},  {"SALFAM", 'N', 12, 2}, {"FPAG", 'C', 1},
                                        {"LIQUIDO", 'N', 12, 2}};
const std::vector<CampoDbf> CamposRd = {{"MAT", 'C', 5},      {"COD", 'C', 3},   {"MESANO", 'C', 6}, {"QUANT", 'N', 10, 2},
                                        {"VALOR", 'N', 12, 2}, {"EMP", 'C', 3},   {"FPAG", 'C', 1}};

std::vector<QByteArray> cabecalhoFl(const char *mat, const char *mesano)
{
    return {mat, "FULANO", mesano, "001", "2000.00", "2100.00", "1900.00", "2100.00", "2100.00", "350.10",
            "220.00", "168.00", "130.10", "0", "0", "M", "1749.90"};
}

TEST_F(Importadores, FolhaDosDeUmAno)
{
    funcionario(101, S("ANA"));
    funcionario(102, S("BETO"));
    dbf("fl2002.DBF", CamposFl, {cabecalhoFl("101", "200203"), cabecalhoFl("102", "200203")});
    dbf("Rd2002.dbf", CamposRd,
        {{"101", "101", "200203", "30", "2000.00"}, {"101", "501", "200203", "0", "220.00"}, {"102", "101", "200203", "30", "1234.56"}});
    const auto r = ImportaFolhaDos(con(), dir.path(), 2002, 1);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("FOLGERAL")), 2);
    EXPECT_EQ(r.incluidas.at(S("RDEGERAL")), 3);
    const auto h = exec(S("SELECT BASINSS, BASEMP, BASIRRF, LIQUIDO, SALMES, CODSET, NOME, FUNCAO, STATUS, LOTE FROM FOLGERAL "
                          "WHERE MATFUN = 101 AND EMPRESA = 1 AND MESANO = '032002'"));
    ASSERT_EQ(h.rows.size(), 1u);
    // The header's totals are kept by the database from its items (2000 earned, 220 INSS).
    EXPECT_EQ(m(h.rows[0][0]), S("2000.00"));
    EXPECT_EQ(m(h.rows[0][2]), S("1780.00"));
    EXPECT_EQ(m(h.rows[0][3]), S("1780.00"));
    EXPECT_EQ(m(h.rows[0][4]), S("2000.00"));
    EXPECT_EQ(h.rows[0][5].toString().trimmed(), S("000000010"));
    EXPECT_EQ(h.rows[0][6].toString(), S("ANA"));
    EXPECT_EQ(h.rows[0][8].toInt(), 2);
    EXPECT_EQ(h.rows[0][9].toInt(), 3) << "LOTE is the month, not the first two digits of the year";
    const auto it = exec(S("SELECT CODRDE, VALREM, VALDES, INCINSS, INCRSR FROM RDEGERAL WHERE MATFUN = 101 ORDER BY CODRDE"));
    ASSERT_EQ(it.rows.size(), 2u);
    EXPECT_EQ(m(it.rows[0][1]), S("2000.00"));
    EXPECT_EQ(m(it.rows[0][2]), S("0.00"));
    EXPECT_EQ(it.rows[0][3].toString(), S("S"));
    EXPECT_EQ(it.rows[0][4].toString(), S("N"));
    EXPECT_EQ(m(it.rows[1][1]), S("0.00"));
    EXPECT_EQ(m(it.rows[1][2]), S("220.00"));

    const QStringList antes = retrato();
    const auto again = ImportaFolhaDos(con(), dir.path(), 2002, 1);
    EXPECT_TRUE(again.gravou());
    EXPECT_EQ(again.repetidas, 5);
    EXPECT_EQ(retrato(), antes);

    // Damaged tables of another year: each refused with its record, nothing written.
    struct Caso {
        const char *nome;
        std::function<void(const QString &)> monta;
        const char *espera;
    };
    const QString ano = S("2003");
    auto fl = [&](const std::vector<std::vector<QByteArray>> &l, const char *cp = "LDID/2") {
        dbf("FL2003.DBF", CamposFl, l, cp);
    };
    auto rd = [&](const std::vector<std::vector<QByteArray>> &l) { dbf("RD2003.DBF", CamposRd, l); };
    const Caso casos[] = {
        {"mes", [&](const QString &) { fl({cabecalhoFl("101", "200313")}); rd({}); }, "FL2003.DBF:1: mês \"200313\" não é ano e mês"},
        {"funcionario", [&](const QString &) { fl({cabecalhoFl("101", "200301"), cabecalhoFl("777", "200301")}); rd({}); },
         "FL2003.DBF:2: funcionário 777 não cadastrado na empresa 1"},
        {"numero", [&](const QString &) {
             auto c = cabecalhoFl("101", "200301");
             c[6] = "1.900,00";
             fl({c});
             rd({});
         }, "FL2003.DBF:1: BIRRF \"1.900,00\" não é um número"},
        {"codigo", [&](const QString &) { fl({}); rd({{"101", "101", "200301", "30", "10"}, {"101", "999", "200301", "0", "5"}}); },
         "RD2003.DBF:2: código 999 não cadastrado"},
        {"repetido", [&](const QString &) { fl({}); rd({{"101", "101", "200301", "30", "10"}, {"101", "101", "200301", "0", "5"}}); },
         "RD2003.DBF:2: código 101 repetido do funcionário 101 no mês 200301 (registro 1)"},
        {"codigo de pagina", [&](const QString &) { fl({cabecalhoFl("101", "200301")}, "LDID/100"); rd({}); },
         "em código de página não suportado (LDID/100)"},
        {"truncada", [&](const QString &) {
             fl({cabecalhoFl("101", "200301"), cabecalhoFl("102", "200301")});
             QFile f(dir.filePath(S("FL2003.DBF")));
             f.resize(f.size() - 40);
             rd({});
         }, "Tabela dBase truncada"},
        {"faltando", [&](const QString &) { fl({}); QFile::remove(dir.filePath(S("RD2003.DBF"))); }, "Arquivo não encontrado"},
    };
    for (const Caso &c : casos) {
        c.monta(ano);
        const auto rr = ImportaFolhaDos(con(), dir.path(), 2003, 1);
        EXPECT_FALSE(rr.gravou()) << c.nome;
        EXPECT_TRUE(motivos(rr).contains(U(c.espera))) << c.nome << ": " << qPrintable(motivos(rr));
    }
    EXPECT_EQ(retrato(), antes);
}

const std::vector<CampoDbf> CamposFunc = {
    {"COD", 'N', 5},      {"NOME", 'C', 40},   {"CSETOR", 'C', 4}, {"CODF", 'C', 3},   {"AFT", 'N', 2},
    {"SALARIO", 'N', 12, 2}, {"ADMISSAO", 'D', 8}, {"DNASC", 'D', 8}, {"CIC", 'C', 11}, {"PIS", 'C', 11},
    {"EC", 'C', 2},       {"SEXO", 'C', 1},    {"END", 'C', 40},   {"CID", 'C', 30},   {"UF", 'C', 2},
    {"VENCFER", 'D', 8},  {"DESLIG", 'D', 8},  {"MENSIN", 'N', 10, 2}};
const std::vector<CampoDbf> CamposTabFun = {{"COD", 'C', 3}, {"NOME", 'C', 25}, {"CODCBO", 'C', 6},
                                            {"DESCBO", 'C', 40}, {"OBS", 'C', 1}, {"CODSEF", 'C', 5}};

QByteArray cpf(const char *base9) { return (QString::fromLatin1(base9) + CalculaDigitosCPF(QString::fromLatin1(base9))).toLatin1(); }
QByteArray pis(const char *base10) { return (QString::fromLatin1(base10) + CalculaDigitoPIS(QString::fromLatin1(base10))).toLatin1(); }

std::vector<QByteArray> empregado(const char *cod, const QByteArray &nome, const QByteArray &cic, const QByteArray &pisNum,
                                  const char *admissao = "19950302")
{
    return {cod, nome, "A1", "010", "0", "850.00", admissao, "19700521", cic, pisNum, "02", "F",
            "RUA DAS FLORES 10", "S\xC7O PAULO", "SP", "20020101", "", "12.50"};
}

TEST_F(Importadores, MigracaoDoDos)
{
    const PastaDos p{dir.path(), 1};
    dbf("TABFUN.DBF", CamposTabFun, {{"010", "AUXILIAR ESCRITORIO", "411005", "AUXILIAR", "", "41100"}});
    dbf("func.dbf", CamposFunc,
        {empregado("1", "JO\xC7O DA SILVA", cpf("529982247"), pis("1203025690")),
         empregado("2", "MARIA ROSA", cpf("111444777"), "")});
    // The work list: both DOS employees, then the sector and the job chosen.
    auto r = MontaListaDos(con(), p);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("INTEGDOSWIN")), 2);
    const auto w = exec(S("SELECT NOME, CODSET, CODFUN, SALARIO, CODCBO, CBOSEFIP FROM INTEGDOSWIN WHERE CODIGO = 1"));
    EXPECT_EQ(w.rows.at(0)[0].toString(), U("JOÃO DA SILVA"));
    EXPECT_EQ(w.rows.at(0)[5].toString(), S("41100"));
    EXPECT_EQ(AtribuiSetorDos(con(), 1, S("A1"), S("000000010")), 2);
    EXPECT_THROW(AtribuiSetorDos(con(), 1, S("A1"), S("999")), RecusaIntegracao);
    EXPECT_EQ(AtribuiFuncaoDos(con(), 1, S("010"), *Currency::parse(S("850")), S("00020"), 1, 2), 2);
    EXPECT_EQ(exec(S("SELECT CBOSEFIP FROM CARGOSSALARIOS WHERE CODIGO = '00020'")).rows.at(0)[0].toString(), S("41100"));

    const QDate hoje(2026, 12, 13);
    r = ImportaCadastroDos(con(), p, FiltroListaDos::AImportar, hoje);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("FUNCIONARIOS")), 2);
    const auto f = exec(S("SELECT NOME, SETOR, FUNCAO, NIVSAL, SALARIO, CPF, ADMISSAO, ESTCIV, SEXO, NOMCID, INCSIN, VENCFER "
                          "FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 1"));
    ASSERT_EQ(f.rows.size(), 1u);
    EXPECT_EQ(f.rows[0][0].toString(), U("JOÃO DA SILVA"));
    EXPECT_EQ(f.rows[0][1].toString().trimmed(), S("000000010"));
    EXPECT_EQ(f.rows[0][2].toString(), S("00020"));
    EXPECT_EQ(f.rows[0][3].toInt(), 2);
    EXPECT_EQ(m(f.rows[0][4]), S("1650.50"));
    EXPECT_EQ(f.rows[0][5].toString(), S("52998224725"));
    EXPECT_EQ(f.rows[0][6].toDate(), QDate(1995, 3, 2));
    EXPECT_EQ(f.rows[0][7].toInt(), 2);
    EXPECT_EQ(f.rows[0][8].toInt(), 1);
    EXPECT_EQ(f.rows[0][9].toString(), U("SÃO PAULO"));
    EXPECT_EQ(f.rows[0][10].toString(), S("1"));
    EXPECT_EQ(f.rows[0][11].toDate(), QDate(2002, 1, 1));
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM INTEGDOSWIN WHERE DATAIMP = '2026-12-13'")).rows[0][0].toInt(), 2);

    // Importing again changes nothing: the list, and every employee written from it.
    QStringList antes = retrato();
    EXPECT_EQ(MontaListaDos(con(), p).repetidas, 2);
    const auto denovo = ImportaCadastroDos(con(), p, FiltroListaDos::Todos, hoje.addDays(1));
    EXPECT_TRUE(denovo.gravou());
    EXPECT_EQ(denovo.repetidas, 2);
    EXPECT_TRUE(denovo.alteradas.empty());
    EXPECT_EQ(retrato(), antes);

    // Damaged FUNC tables: each refused naming its record, nothing written.
    struct Caso {
        const char *nome;
        std::vector<QByteArray> linha;
        const char *espera;
    };
    const Caso casos[] = {
        {"cpf", empregado("1", "JOAO", "52998224724", ""), "FUNC.dbf:1: CPF com dígito verificador inválido"},
        {"pis", empregado("1", "JOAO", "", "12030256901"), "FUNC.dbf:1: PIS com dígito verificador inválido"},
        {"data", empregado("1", "JOAO", "", "", "19950231"), "FUNC.dbf:1: ADMISSAO \"19950231\" não é uma data"},
        {"quebra", empregado("1", "JO\nAO", "", ""), "registro 1, campo NOME: texto que não está no código de página 850"},
    };
    for (const Caso &c : casos) {
        dbf("func.dbf", CamposFunc, {c.linha, empregado("2", "MARIA ROSA", cpf("111444777"), "")});
        const auto rr = ImportaCadastroDos(con(), p, FiltroListaDos::Todos, hoje);
        EXPECT_FALSE(rr.gravou()) << c.nome;
        EXPECT_TRUE(motivos(rr).contains(U(c.espera).replace(S("FUNC.dbf"), S("func.dbf")))) << c.nome << ": " << qPrintable(motivos(rr));
    }
    // A DOS job the job table lacks, and a work row without the system's sector.
    dbf("func.dbf", CamposFunc, {empregado("3", "PEDRO", "", "")});
    dbf("func.dbf", CamposFunc, {[] { auto e = empregado("3", "PEDRO", "", ""); e[3] = "077"; return e; }()});
    EXPECT_TRUE(motivos(MontaListaDos(con(), p)).contains(S("func.dbf:1: função 077 não cadastrada em TABFUN")));
    EXPECT_EQ(retrato(), antes);
    exec(S("INSERT INTO INTEGDOSWIN (CODIGO, EMPRESA, NOME, CODSET) VALUES (3, 1, 'PEDRO', 'B2')"));
    dbf("func.dbf", CamposFunc, {empregado("3", "PEDRO", "", "")});
    EXPECT_TRUE(motivos(ImportaCadastroDos(con(), p, FiltroListaDos::AImportar, hoje))
                    .contains(U("func.dbf:1: funcionário 3: setor do sistema não escolhido")));
    exec(S("DELETE FROM INTEGDOSWIN WHERE CODIGO = 3"));
    EXPECT_EQ(retrato(), antes);

    // "Atualizar": the DOS leave, termination and union fee of the employees written.
    dbf("func.dbf", CamposFunc,
        {[] { auto e = empregado("1", "JOAO", "", ""); e[4] = "3"; e[16] = "20021130"; return e; }(),
         empregado("2", "MARIA ROSA", "", "")});
    r = AtualizaDos(con(), p);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    const auto a = exec(S("SELECT CODAFT, DESLIG, MENSIN, INCSIN FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 1"));
    EXPECT_EQ(a.rows[0][0].toInt(), 3);
    EXPECT_EQ(a.rows[0][1].toDate(), QDate(2002, 11, 30));
    EXPECT_EQ(m(a.rows[0][2]), S("12.50"));
    EXPECT_EQ(a.rows[0][3].toString(), S("3"));
    antes = retrato();
    EXPECT_TRUE(AtualizaDos(con(), p).alteradas.empty());
    EXPECT_EQ(retrato(), antes);
}

TEST_F(Importadores, MigracaoDoDosTabelas)
{
    funcionario(101, S("ANA"));
    const PastaDos p{dir.path(), 1};
    const QDate hoje(2026, 12, 13);
    // "Tab Rde": the codes the table lacks.
    dbf("TABRDE.DBF",
        {{"COD", 'C', 3}, {"DESCRICAO", 'C', 25}, {"INSS", 'C', 1}, {"IR", 'C', 1}, {"C_SINDICAL", 'C', 1}, {"DEC_TERC", 'C', 1},
         {"FGTS", 'C', 1}, {"RD", 'C', 1}, {"EXTR", 'C', 1}, {"RSR", 'C', 1}, {"ADC", 'C', 1}, {"PROD", 'C', 1}, {"SIGLA", 'C', 10}},
        {{"101", "SALARIO DOS", "S", "S", "S", "S", "S", "R", "S", "N", "N", "N", "SAL"},
         {"110", "HORAS EXTRAS", "S", "S", "N", "S", "S", "R", "N", "S", "N", "N", "HE"}});
    auto r = ImportaTabRdeDos(con(), p);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("TABREMDESC")), 1);
    EXPECT_EQ(r.repetidas, 1);
    const auto t = exec(S("SELECT DESCRICAO, RSR, SINDICAL, DECIMO, FERIAS FROM TABREMDESC WHERE CODIGO = '110' AND EMPRESA = 1"));
    EXPECT_EQ(t.rows.at(0)[0].toString(), S("HORAS EXTRAS"));
    EXPECT_EQ(t.rows[0][1].toString(), S("S"));
    EXPECT_EQ(t.rows[0][2].toString(), S("N"));
    EXPECT_EQ(t.rows[0][4].toString(), S("S"));

    // "Fixos": one per employee and code; an unknown code refuses the table.
    const std::vector<CampoDbf> camposFix = {{"MATFUN", 'N', 5}, {"CODRDE", 'C', 3}, {"TIPRDE", 'C', 1}, {"INCIDE", 'C', 1},
                                             {"RDEDEC", 'C', 1}, {"RDEFER", 'C', 1}, {"VALRDE", 'N', 12, 2}, {"OCORRE", 'N', 3},
                                             {"NUMVEZ", 'N', 3}, {"DATINI", 'D', 8}, {"DATATZ", 'D', 8}};
    dbf("RDEFIX.DBF", camposFix, {{"101", "110", "V", "N", "S", "P", "150.25", "999", "0", "", ""}});
    r = ImportaFixosDos(con(), p);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(m(exec(S("SELECT VALRDE, PAGDEC FROM RDEFIXAS WHERE MATFUN = 101 AND CODRDE = '110'")).rows.at(0)[0]), S("150.25"));
    // A second import updates nothing; a changed value updates the item, not a new one.
    QStringList antes = retrato();
    EXPECT_EQ(ImportaFixosDos(con(), p).repetidas, 1);
    EXPECT_EQ(retrato(), antes);
    dbf("RDEFIX.DBF", camposFix, {{"101", "110", "V", "N", "S", "P", "175.00", "999", "0", "", ""}});
    EXPECT_EQ(ImportaFixosDos(con(), p).alteradas.at(S("RDEFIXAS")), 1);
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM RDEFIXAS")).rows[0][0].toInt(), 1);
    dbf("RDEFIX.DBF", camposFix, {{"101", "110", "V", "N", "S", "P", "1", "999", "0", "", ""},
                                  {"101", "333", "V", "N", "S", "P", "1", "999", "0", "", ""}});
    EXPECT_EQ(motivos(ImportaFixosDos(con(), p)), S("RDEFIX.DBF:2: Codigo 333 Nao cadastrado"));

    // "Dependentes": once; past the cut-off date counts for neither allowance nor tax.
    const std::vector<CampoDbf> camposDep = {{"MAT", 'N', 5}, {"NOME", 'C', 30}, {"DAT", 'D', 8}, {"LOCAL", 'C', 20},
                                             {"CART", 'C', 20}, {"REG", 'C', 6}, {"LIVRO", 'C', 6}, {"ZUZAZ", 'C', 6},
                                             {"BAIXA", 'D', 8}};
    dbf("CADDEP.DBF", camposDep, {{"101", "LUCAS", "20150101", "SP", "1 CARTORIO", "123", "A1", "12", "20290101"},
                                  {"101", "LIA", "19990101", "SP", "", "", "", "", "20130101"}});
    r = ImportaDependentesDos(con(), p, hoje);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    const auto d = exec(S("SELECT NOME, DEPSF, DEPIR FROM DEPENDENTES WHERE MATFUN = 101 AND EMP = 1 ORDER BY NOME"));
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.rows[0][0].toString(), S("LIA"));
    EXPECT_EQ(d.rows[0][1].toInt(), 1);
    EXPECT_EQ(d.rows[1][1].toInt(), 0);
    antes = retrato();
    EXPECT_EQ(ImportaDependentesDos(con(), p, hoje).erro, U("Cadastro já foi importado"));
    EXPECT_EQ(retrato(), antes);

    // "Outros": credits at bank 237, the account's digit checked.
    const QString conta = S("1234567") + CalculaDigitoConta(S("1234567"));
    const std::vector<CampoDbf> camposCred = {{"REGIST", 'N', 5}, {"NOME", 'C', 35}, {"AGENC", 'C', 4}, {"CONTA", 'C', 10},
                                              {"VALOR", 'N', 12, 2}, {"ORIGEM", 'C', 5}};
    const QString errada = S("1234567") + QString::number((CalculaDigitoConta(S("1234567")).toInt() + 1) % 10);
    dbf("CREDCTA.DBF", camposCred, {{"1", "PENSIONISTA", "0123", conta.toLatin1(), "300.00", ""},
                                    {"2", "OUTRO", "0123", errada.toLatin1(), "10.00", ""}});
    EXPECT_EQ(motivos(ImportaCreditosDos(con(), p)), S("CREDCTA.DBF:2: conta \"%1\" com dígito verificador inválido").arg(errada));
    EXPECT_EQ(retrato(), antes);
    dbf("CREDCTA.DBF", camposCred, {{"1", "PENSIONISTA", "0123", conta.toLatin1(), "300.00", ""}});
    r = ImportaCreditosDos(con(), p);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    const auto c = exec(S("SELECT BANCO, AGENCIA, CONTA, CONTA_DIG, TIPO, VALOR FROM CRED_CONTA"));
    ASSERT_EQ(c.rows.size(), 1u);
    EXPECT_EQ(c.rows[0][0].toString(), S("0237"));
    EXPECT_EQ(c.rows[0][2].toString(), S("1234567"));
    EXPECT_EQ(c.rows[0][3].toString(), conta.right(1));
    EXPECT_EQ(c.rows[0][4].toString(), S("01051"));
    antes = retrato();
    EXPECT_EQ(ImportaCreditosDos(con(), p).repetidas, 1);
    EXPECT_EQ(retrato(), antes);
}

// A report line: each text placed at its column (from 1).
QByteArray linha(std::initializer_list<std::pair<int, QByteArray>> partes)
{
    QByteArray l;
    for (const auto &[coluna, texto] : partes) {
        if (l.size() < coluna - 1)
            l.append(QByteArray(coluna - 1 - l.size(), ' '));
        l = l.left(coluna - 1) + texto;
    }
    return l + "\r\n";
}

QByteArray registro(const char *reg, const QByteArray &nome, const QByteArray &cpfNum, const char *nasc = "21/05/70",
                    const char *setor = "10")
{
    return linha({{2, "Registro"}, {18, reg}}) + linha({{2, "Nome"}, {18, nome}, {61, "Data Nasc"}, {72, nasc}})
        + linha({{2, "Endereco"}, {18, "RUA A 10"}, {67, "Cep"}, {72, "01001000"}})
        + linha({{2, "Pis/Pasep"}, {35, "Cpf"}, {40, cpfNum}})
        + linha({{2, "Estado Civil"}, {18, "2"}, {60, "Local Trab"}, {72, setor}})
        + linha({{2, "Sexo"}, {40, "F"}, {61, "Instrucao"}, {72, "7"}}) + linha({{25, "Nacionalidade"}, {40, "10"}})
        + linha({{2, "Cargo"}, {18, "20"}}) + linha({{25, "Depen.Sal.Fam"}, {40, "1"}, {55, "Depen.Imp.Renda"}, {72, "2"}})
        + linha({{2, "Data Admissao"}, {18, "02/03/95"}}) + linha({{30, "Carteira"}, {40, "123456"}, {65, "Serie"}, {72, "00123"}})
        + linha({{35, "CBO"}, {40, "41100"}}) + linha({{2, "Local"}});
}

TEST_F(Importadores, RelatoriosDeOutroSistema)
{
    funcionario(7, S("JA CADASTRADO"));
    const QString cad = arquivo("CADASTRO1.TXT", linha({{20, "CADASTRO DE FUNCIONARIOS"}})
                                                      + registro("12.345-6", "JOS\xC9 DA SILVA", "529.982.247-25")
                                                      + registro("98.765-4", "MARIA", ""));
    auto r = ImportaCadastroRelatorio(con(), cad, 1);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("FUNCIONARIOS")), 2);
    const auto f = exec(S("SELECT CODIGO, NOME, EMAIL, CARTAO, DNASCTO, CPF, SETOR, FUNCAO, GRAU, ESTCIV, SEXO, DEPSF, DEPIR, "
                          "ADMISSAO, CTPS, SERIE, CBOSEFIP, NUMCEP FROM FUNCIONARIOS WHERE EMAIL = '12.345-6' AND EMP = 1"));
    ASSERT_EQ(f.rows.size(), 1u);
    const auto &v = f.rows[0];
    EXPECT_EQ(v[0].toInt(), 8);
    EXPECT_EQ(v[1].toString(), U("JOSÉ DA SILVA"));
    EXPECT_EQ(v[3].toInt(), 123456);
    EXPECT_EQ(v[4].toDate(), QDate(1970, 5, 21));
    EXPECT_EQ(v[5].toString(), S("52998224725"));
    EXPECT_EQ(v[6].toString().trimmed(), S("000000010"));
    EXPECT_EQ(v[7].toString(), S("00020"));
    EXPECT_EQ(v[8].toString(), S("07"));
    EXPECT_EQ(v[9].toInt(), 2);
    EXPECT_EQ(v[10].toInt(), 1);
    EXPECT_EQ(v[11].toInt(), 1);
    EXPECT_EQ(v[12].toInt(), 2);
    EXPECT_EQ(v[13].toDate(), QDate(1995, 3, 2));
    EXPECT_EQ(v[14].toString(), S("123456"));
    EXPECT_EQ(v[15].toString(), S("00123"));
    EXPECT_EQ(v[16].toString(), S("41100"));
    EXPECT_EQ(v[17].toString(), S("01001000"));
    QStringList antes = retrato();
    EXPECT_EQ(ImportaCadastroRelatorio(con(), cad, 1).repetidas, 2);
    EXPECT_EQ(retrato(), antes);

    struct Caso {
        const char *nome;
        QByteArray bytes;
        const char *espera;
    };
    QByteArray semLocal = registro("55.555-5", "ANA", "");
    semLocal.chop(QByteArray(" Local\r\n").size());
    const Caso casos[] = {
        {"cpf", registro("11.111-1", "ANA", "529.982.247-24"), ":4: CPF com dígito verificador inválido"},
        {"data", registro("11.111-1", "ANA", "", "31/02/70"), ":2: data de nascimento \"31/02/70\" inválida"},
        {"setor", registro("11.111-1", "ANA", "", "21/05/70", "99"), ":5: setor 000000099 não cadastrado"},
        {"truncado", registro("22.222-2", "BIA", "") + semLocal, ":14: funcionário sem a linha \"Local\" que o encerra"},
        {"utf8", registro("11.111-1", "JOS\xC3\x89", ""), "está em UTF-8, não em Windows-1252 nem em DOS 850 (linha 2)"},
        {"quebra", registro("11.111-1", "JO\rS\xC9", ""), ":1: funcionário sem DNASCTO"},
    };
    for (const Caso &c : casos) {
        const auto rr = ImportaCadastroRelatorio(con(), arquivo(c.nome, c.bytes), 1);
        EXPECT_FALSE(rr.gravou()) << c.nome;
        EXPECT_TRUE(motivos(rr).contains(U(c.espera))) << c.nome << ": " << qPrintable(motivos(rr));
    }
    EXPECT_EQ(retrato(), antes);

    // The cards: items by month of the employee the register stored as 12.345-6.
    exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALDES, VALOR) VALUES (8, 1, '011998', '501', 0, 200, 200)"));
    const QByteArray cartao =
        linha({{1, "SEGURADO"}, {16, "12.345-6"}})
        + linha({{1, "JAN/98"}, {15, "101"}, {19, "SALARIO"}, {68, "  1.234,56"}})
        + linha({{15, "501"}, {19, "INSS"}, {50, "    220,00"}})
        + linha({{15, " :5"}, {19, "ARREDONDAMENTO"}, {68, "      0,44"}})
        + linha({{1, "TOTAL"}, {15, "999"}, {68, "  9.999,99"}})
        + linha({{1, "FEV/98"}, {15, "101"}, {19, "SALARIO"}, {68, "  1.234,56"}})
        + linha({{1, "--"}});
    const QString ficha = arquivo("FICHA.TXT", cartao);
    r = ImportaFichasRelatorio(con(), ficha, 1);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("RDEGERAL")), 4);
    EXPECT_EQ(r.incluidas.at(S("TABREMDESC")), 1);
    const auto it = exec(S("SELECT MESANO, CODRDE, TIPORDE, VALREM, VALDES, STATUS, CODSET FROM RDEGERAL WHERE MATFUN = 8 "
                           "ORDER BY MESANO, CODRDE, TIPORDE"));
    QStringList l;
    for (const db::Row &row : it.rows)
        l << S("%1 %2 %3 %4 %5 %6").arg(row[0].toString(), row[1].toString()).arg(row[2].toInt()).arg(m(row[3]), m(row[4])).arg(row[5].toInt());
    EXPECT_EQ(l, (QStringList{S("011998 000 0 0.44 0.00 0"), S("011998 101 0 1234.56 0.00 101"), S("011998 501 0 0.00 200.00 0"),
                              S("011998 501 4 0.00 220.00 501"), S("021998 101 0 1234.56 0.00 101")}));
    EXPECT_EQ(exec(S("SELECT CODIGO FROM TABREMDESC WHERE COD_TERCEIRO = 0")).rows.at(0)[0].toString(), S("000"));
    antes = retrato();
    const auto again = ImportaFichasRelatorio(con(), ficha, 1);
    EXPECT_TRUE(again.gravou());
    EXPECT_EQ(again.repetidas, 4);
    EXPECT_EQ(retrato(), antes);
    const auto orfao = ImportaFichasRelatorio(con(), arquivo("F2.TXT", linha({{1, "SEGURADO"}, {16, "00.000-0"}})
                                                                          + linha({{1, "JAN/98"}, {15, "101"}, {68, "    100,00"}})),
                                              1);
    EXPECT_EQ(motivos(orfao), U(":1: segurado 00.000-0 não encontrado: importe o cadastro antes\n:2: item sem segurado: falta a "
                                "linha SEGURADO do funcionário ou o cadastro não foi importado"));
    EXPECT_EQ(retrato(), antes);
}

TEST_F(Importadores, TelasDiversasEMigracaoDoDos)
{
    const Sessao anterior = sessao();
    sessao().CodEmpresa = 1;
    test::ScopedPrompter prompts;
    {
        TFR_Rotinas tela(&con());
        ASSERT_EQ(tela.PageControl1->tabText(0), S("Diversas"));
        tela.EdPasta->setText(dir.path());
        arquivo("ibge.txt", cidade("SP", "3550308", "S\xE3o Paulo"));
        tela.BitBtn31Click();
        ASSERT_FALSE(prompts->messages().isEmpty());
        EXPECT_EQ(prompts->messages().last(), S("Importação concluída.\nCIDADES_IBGE: 1 incluída(s)"));
        // Without the occupations list the button does nothing.
        const qsizetype n = prompts->messages().size();
        tela.BitBtn94Click();
        EXPECT_EQ(prompts->messages().size(), n);
        tela.SpinEdit3->setValue(2002);
        tela.BitBtn51Click();
        EXPECT_TRUE(prompts->messages().last().startsWith(S("Arquivo não encontrado: "))) << qPrintable(prompts->messages().last());
        EXPECT_TRUE(prompts->messages().last().endsWith(S("Nada foi gravado.")));
    }
    dbf("TABFUN.DBF", CamposTabFun, {{"010", "AUXILIAR ESCRITORIO", "411005", "AUXILIAR", "", "41100"}});
    dbf("TABSET.DBF", {{"COD", 'C', 4}, {"NOME", 'C', 30}, {"OBS", 'C', 30}}, {{"A1", "ESCRITORIO", ""}});
    dbf("FUNC.DBF", CamposFunc,
        {empregado("1", "JO\xC7O DA SILVA", cpf("529982247"), ""), empregado("2", "MARIA ROSA", cpf("111444777"), "")});
    TFR_IntDosWin tela(&con(), 1);
    tela.EdPasta->setText(dir.path());
    prompts->answerInput(QString());
    tela.FormShow();
    ASSERT_EQ(tela.DBGrid1->rowCount(), 2);
    EXPECT_EQ(tela.DBGrid1->item(0, 1)->text(), U("JOÃO DA SILVA"));
    EXPECT_EQ(tela.CBSetorDos->currentData().toString(), S("A1"));
    EXPECT_EQ(tela.CBSetorNovo->currentData().toString(), S("000000010"));
    prompts->answerConfirm(true);
    tela.BTProSetClick();
    EXPECT_EQ(tela.DBGrid1->item(0, 3)->text(), S("000000010"));
    tela.DBGrid1->setCurrentCell(0, 0);
    tela.CBNivel->setCurrentIndex(1);
    prompts->answerConfirm(true);
    tela.BTProFunClick();
    EXPECT_EQ(tela.DBGrid1->item(1, 8)->text(), S("1.650,50"));
    // a column title orders the list by it and finds the typed value
    prompts->answerInput(S("ma"));
    tela.DBGrid1TitleClick(1);
    EXPECT_EQ(prompts->questions().last(), S("Informe NOME"));
    EXPECT_EQ(tela.DBGrid1->item(tela.DBGrid1->currentRow(), 1)->text(), S("MARIA ROSA"));
    prompts->answerInput(S("1"));
    tela.DBGrid1TitleClick(0);
    EXPECT_EQ(tela.DBGrid1->currentRow(), 0);
    // "Tabela" beside the sectors: the sector screen, then the sectors again
    registerScreen(S("TFR_Setores"), [](QWidget *pai) -> QDialog * { return new QDialog(pai); });
    prompts->answerModal([this](QObject *) {
        exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('000000020', 1, 'OFICINA')"));
        return 2;
    });
    tela.BitBtn10->click();
    unregisterScreen(S("TFR_Setores"));
    EXPECT_GE(tela.CBSetorNovo->findData(S("000000020")), 0);
    tela.RbFAImportar->setChecked(true);
    tela.BitBtn2->click();
    EXPECT_TRUE(prompts->messages().last().startsWith(S("Importação concluída.\nFUNCIONARIOS: 2 incluída(s)")))
        << qPrintable(prompts->messages().last());
    EXPECT_EQ(tela.DBGrid1->rowCount(), 0);
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.RbFTodos->setChecked(true);
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("IntDosWin.png")));
    }
    sessao() = anterior;
}

TEST_F(Importadores, ContraChequesDaFolhaAnterior)
{
    funcionario(101, S("ANA"));
    exec(S("UPDATE FUNCIONARIOS SET CARTAO = 1234567 WHERE CODIGO = 101 AND EMP = 1"));
    exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('110', 1, 'GRATIFICACAO')"));
    const QByteArray listagem = linha({{2, "PREFEITURA MUNICIPAL"}}) + linha({{1, "123.456-7"}, {12, "ANA"}})
        + linha({{2, "CARGO"}, {10, "AUXILIAR"}}) + linha({{1, "00101"}, {6, "GRATIFICACAO"}, {47, "  1.500,00"}})
        + linha({{1, "00510"}, {6, "INSS"}, {61, "    165,00"}}) + linha({{2, "PREF"}})
        + linha({{1, "00101"}, {6, "NAO E ITEM"}, {47, "  9.999,99"}});
    const QString p = arquivo("FOLHA.TXT", listagem);
    auto r = ImportaCodigosOutros(con(), p, 1);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("RDE_OUTROS")), 2);
    const auto mapa = exec(S("SELECT COD_OUTRO, DESCRICAO, TIPO FROM RDE_OUTROS ORDER BY COD_OUTRO"));
    ASSERT_EQ(mapa.rows.size(), 2u);
    EXPECT_EQ(mapa.rows[0][1].toString(), S("GRATIFICACAO"));
    EXPECT_EQ(mapa.rows[0][2].toString(), S("R"));
    EXPECT_EQ(mapa.rows[1][2].toString(), S("D"));
    EXPECT_EQ(ImportaCodigosOutros(con(), p, 1).repetidas, 2);

    exec(S("UPDATE RDE_OUTROS SET NOSSOCOD = '110', TIPO_FIXO = 'V', INCIDE = 'N' WHERE COD_OUTRO = 101"));
    exec(S("UPDATE RDE_OUTROS SET NOSSOCOD = '501' WHERE COD_OUTRO = 510"));
    r = ImportaContraCheque(con(), p, 1, QDate(2026, 12, 13));
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    const auto f = exec(S("SELECT CODRDE, VALRDE, INCIDE, TIPRDE, DATINI FROM RDEFIXAS WHERE MATFUN = 101 AND EMPRESA = 1"));
    ASSERT_EQ(f.rows.size(), 1u);
    EXPECT_EQ(f.rows[0][0].toString(), S("110"));
    EXPECT_EQ(m(f.rows[0][1]), S("1500.00"));
    EXPECT_EQ(f.rows[0][3].toString(), S("R"));
    EXPECT_EQ(f.rows[0][4].toDate(), QDate(2026, 12, 13));
    const QStringList antes = retrato();
    EXPECT_EQ(ImportaContraCheque(con(), p, 1, QDate(2026, 12, 14)).repetidas, 1);
    EXPECT_EQ(retrato(), antes);

    const QString ruim = arquivo("RUIM.TXT", linha({{1, "123.456-7"}, {12, "ANA"}}) + linha({{2, "CARGO"}})
                                                 + linha({{1, "00777"}, {6, "PREMIO"}, {47, "     10,00"}})
                                                 + linha({{1, "999.999-9"}, {12, "NINGUEM"}}));
    EXPECT_EQ(motivos(ImportaContraCheque(con(), ruim, 1, QDate(2026, 12, 13))),
              U(":3: Codigo - 777 - PREMIONão Cadastrado na Tabela RDE_OUTROS\n:4: funcionário de registro 9999999 (NINGUEM) não "
                "cadastrado"));
    EXPECT_EQ(retrato(), antes);
}

// The billing look-up: the parameter, a database that cannot be read, the range of the
// first patient's postal code.
TEST_F(Importadores, CepDoPacienteDoFaturamento)
{
    const Sessao anterior = sessao();
    sessao().CodEmpresa = 1;
    test::ScopedPrompter prompts;
    exec(S("INSERT INTO CEP_SEQ (CEP_I, CEP_F, CIDADE, UF, CODIBGE) VALUES ('40000', '42599', 'SALVADOR', 'BA', '2927408')"));
    exec(S("INSERT INTO CEP_SEQ (CEP_I, CEP_F, CIDADE, UF) VALUES ('01000', '05999', ?, 'SP')"), {U("SÃO PAULO")});
    TFR_Rotinas tela(&con());
    tela.BitBtn130->click();
    EXPECT_EQ(prompts->messages().last(), U("O banco do faturamento não foi informado nos parâmetros do sistema (BANCO_FAT)."));
    const QString nada = dir.filePath(S("FATURAMENTO.FDB"));
    exec(S("INSERT INTO PAR_SISTEMA (CODIGO, PAR_ID, PAR_NOME, PAR_TIPO, PAR_VLTEXTO) "
           "SELECT COALESCE(MAX(CODIGO), 0) + 1, 'BANCO_FAT', 'Banco do Faturamento', 'T', ? FROM PAR_SISTEMA"),
         {nada});
    tela.BitBtn130->click();
    EXPECT_TRUE(prompts->messages().last().startsWith(U("Não foi possível ler os pacientes do banco do faturamento ") + nada))
        << qPrintable(prompts->messages().last());
    test::TestDatabase faturamento;
    faturamento.connection().execute(S("CREATE TABLE PACIENTES (CODIGO INTEGER, NOME VARCHAR(40), CEP VARCHAR(9))"));
    faturamento.connection().execute(S("INSERT INTO PACIENTES (CODIGO, NOME, CEP) VALUES (1, 'ANA', '40110-100')"));
    exec(S("UPDATE PAR_SISTEMA SET PAR_VLTEXTO = ? WHERE PAR_ID = 'BANCO_FAT'"), {faturamento.path()});
    tela.BitBtn130->click();
    EXPECT_EQ(prompts->messages().last(), U("CEP do primeiro paciente: 40110100\n40000 a 42599  SALVADOR/BA  2927408"));
    sessao() = anterior;
}

TEST_F(Importadores, FaixasDeCepDeUmaPlanilha)
{
    exec(S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES ('3550308', 'SP', ?)"), {U("SÃO PAULO")});
    exec(S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES ('3509502', 'SP', 'CAMPINAS')"));
    exec(S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES ('1600212', 'AP', 'CAMPINAS')"));
    exec(S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES ('3518800', 'SP', 'GUARULHOS')"));
    auto planilha = [&](const char *nome, const std::vector<std::tuple<QVariant, QString, QString>> &linhas) {
        office::WorkbookWriter w;
        for (int i = 0; i < int(linhas.size()); ++i) {
            const auto &[cep, cidade, uf] = linhas[size_t(i)];
            if (cep.typeId() == QMetaType::Int)
                w.writeInteger(i, 0, cep.toInt());
            else
                w.writeText(i, 0, cep.toString());
            w.writeText(i, 1, cidade);
            w.writeText(i, 2, uf);
        }
        const QString p = dir.filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(w.save(p));
        return p;
    };
    const QString p = planilha("ceps.xlsx", {{S("01000"), U("SÃO PAULO"), S("SP")}, {1001, U("SÃO PAULO"), S("SP")},
                                             {S("13000"), S("CAMPINAS"), S("SP")}, {S("13001"), S("CAMPINAS"), S("SP")},
                                             {S("05999"), U("SÃO PAULO"), S("SP")}, {S("00100"), S("ABAIXO"), S("SP")},
                                             {S("07000"), S("Guarulhos"), S("SP")}, {S("08000"), S("Sao Paulo"), S("SP")}});
    auto r = ImportaFaixasCep(con(), p, S("00999"));
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    QStringList faixas;
    for (const db::Row &row : exec(S("SELECT CEP_I, CEP_F, CIDADE, UF, CODIBGE FROM CEP_SEQ ORDER BY CEP_I")).rows)
        faixas << S("%1-%2 %3/%4 %5").arg(row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString());
    // Names compared without case and accents, with the state: "Guarulhos" is GUARULHOS, and
    // CAMPINAS of SP is not CAMPINAS of AP.
    EXPECT_EQ(faixas, (QStringList{U("01000-05999 SÃO PAULO/SP 3550308"), S("07000-07000 Guarulhos/SP 3518800"),
                                   S("08000-08000 Sao Paulo/SP 3550308"), S("13000-13001 CAMPINAS/SP 3509502")}));
    const QStringList antes = retrato();
    EXPECT_EQ(ImportaFaixasCep(con(), p, S("00999")).repetidas, 4);
    EXPECT_EQ(retrato(), antes);
    const auto ruim = ImportaFaixasCep(con(), planilha("ruim.xlsx", {{S("13002"), S("CAMPINAS"), S("SP")}, {S("1300A"), S("X"), S("SP")},
                                                                      {S("13003"), S("CAMPINAS"), S("XX")}}));
    EXPECT_EQ(motivos(ruim), U(":2: CEP \"1300A\" não tem 5 dígitos\n:3: UF \"XX\" desconhecida"));
    EXPECT_EQ(retrato(), antes);
    EXPECT_TRUE(ImportaFaixasCep(con(), dir.filePath(S("nada.xlsx"))).erro.startsWith(U("Arquivo não encontrado")));
}

// The "Fixos" reading: quantity 38-43, earning 47-56, deduction 59-71.
TEST_F(Importadores, FixosEFichaDaFolhaAnterior)
{
    funcionario(101, S("ANA"));
    exec(S("UPDATE FUNCIONARIOS SET CARTAO = 1234567 WHERE CODIGO = 101 AND EMP = 1"));
    for (const char *c : {"110", "115", "130", "520", "530"})
        exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES (?, 1, 'ITEM')"), {QString::fromLatin1(c)});
    const QString cnpj = S("112223330001") + CalculaDigitosCNPJ(S("112223330001"));
    exec(S("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME) VALUES (1, ?, 'SIND')"), {cnpj});
    const std::tuple<int, const char *, const char *> mapa[] = {{10, "110", "V"}, {15, "115", "P"}, {20, "520", ""},
                                                                {30, "130", ""}, {40, "530", ""}};
    for (const auto &[outro, nosso, fixo] : mapa)
        exec(S("INSERT INTO RDE_OUTROS (COD_OUTRO, NOSSOCOD, TIPO_FIXO, INCIDE, TIPO, EMPRESA) VALUES (?, ?, ?, 'S', 'R', 1)"),
             {outro, QString::fromLatin1(nosso), *fixo ? QVariant(QString::fromLatin1(fixo)) : QVariant()});
    ItensCadastroFixos cad;
    cad.sindicato = S("530");
    cad.cnpjSindicato = cnpj;
    cad.planoSaude = S("520");
    cad.tempoServico = S("130");
    cad.percentualTempoServico = Currency::fromInt(1);
    cad.intervaloTempoServico = 1;
    cad.vencimentoTempoServico = QDate(2027, 3, 1);
    const QByteArray cab = linha({{1, "123.456-7"}, {12, "ANA"}}) + linha({{2, "CARGO"}});
    const QString p = arquivo("FIXOS.TXT", cab + linha({{1, "00010"}, {6, "GRATIFICACAO"}, {47, "  1.500,00"}})
                                               + linha({{1, "00015"}, {6, "INSALUBRIDADE"}, {38, "20,00"}, {47, "    264,00"}})
                                               + linha({{1, "00020"}, {6, "PLANO SAUDE"}, {59, "       150,00"}})
                                               + linha({{1, "00030"}, {6, "ANUENIO"}, {38, "3"}, {47, "     45,00"}})
                                               + linha({{1, "00040"}, {6, "SINDICATO"}, {59, "        30,00"}}));
    auto r = ImportaFixosContraCheque(con(), p, 1, QDate(2026, 12, 13), cad);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    QStringList fixos;
    for (const db::Row &row : exec(S("SELECT CODRDE, VALRDE FROM RDEFIXAS WHERE MATFUN = 101 AND EMPRESA = 1 ORDER BY CODRDE")).rows)
        fixos << row[0].toString() + S("=") + m(row[1]);
    EXPECT_EQ(fixos, (QStringList{S("110=1500.00"), S("115=20.00")}));  // a percentage from the quantity column
    const db::Row f = exec(S("SELECT CNPJSIND, PLANO_SAUDE, VALOR_PLANO, RDE_PLANO, TEMPOSER, PERCTEMSERV, INTERV, VENCATS "
                             "FROM FUNCIONARIOS WHERE CODIGO = 101 AND EMP = 1"))
                         .rows.at(0);
    EXPECT_EQ(f[0].toString(), cnpj);
    EXPECT_EQ(f[1].toInt(), 1);
    EXPECT_EQ(m(f[2]), S("150.00"));
    EXPECT_EQ(f[3].toString(), S("520"));
    EXPECT_EQ(m(f[4]), S("3.00"));
    EXPECT_EQ(m(f[5]), S("1.00"));
    EXPECT_EQ(f[6].toInt(), 1);
    EXPECT_EQ(f[7].toDate(), QDate(2027, 3, 1));
    const QStringList antes = retrato();
    r = ImportaFixosContraCheque(con(), p, 1, QDate(2026, 12, 14), cad);
    EXPECT_TRUE(r.gravou());
    EXPECT_EQ(r.repetidas, 3);  // two fixed items and the register
    EXPECT_EQ(retrato(), antes);

    // damaged listings: nothing written, the line named
    const std::pair<QByteArray, QString> ruins[] = {
        {cab + linha({{1, "00015"}, {6, "INSALUBRIDADE"}, {47, "    264,00"}}), U(":3: Codigo - 15 - INSALUBRIDADE sem o percentual na coluna da quantidade")},
        {cab + linha({{1, "00077"}, {6, "PREMIO"}, {47, "     10,00"}}), U(":3: Codigo - 77 - PREMIONão Cadastrado na Tabela RDE_OUTROS")},
        {cab + linha({{1, "00010"}, {6, "GRATIFICACAO"}, {47, "  1.5OO,00"}}), U(":3: provento \"1.5OO,00\" não é um valor")},
        {cab + linha({{1, "00020"}, {6, "PLANO"}, {59, "       150,00"}}) + linha({{1, "00020"}, {6, "PLANO"}, {59, "        90,00"}}),
         U(":4: VALOR_PLANO difere do da linha 3")},
        {linha({{1, "765.432-1"}, {12, "NINGUEM"}}), U(":1: funcionário de registro 7654321 (NINGUEM) não cadastrado")},
        {cab + "00010GRATIFICA\x01\x41O\r\n", U(":3: caractere de controle na linha")},
        {cab + linha({{1, "00010"}, {6, "GRATIFICA\xC3\x87\xC3\x83O"}}), U("O arquivo %1 está em UTF-8, não em Windows-1252 nem em DOS 850 (linha 3).")},
    };
    for (const auto &[bytes, esperado] : ruins) {
        const QString q = arquivo("RUIM.TXT", bytes);
        EXPECT_EQ(motivos(ImportaFixosContraCheque(con(), q, 1, QDate(2026, 12, 13), cad)), (esperado.contains(S("%1")) ? esperado.arg(q) : esperado)) << bytes.constData();
    }
    cad.cnpjSindicato = cnpj.left(13) + QChar(u'0' + (cnpj.back().digitValue() + 1) % 10);
    EXPECT_TRUE(ImportaFixosContraCheque(con(), p, 1, QDate(2026, 12, 13), cad).erro.startsWith(S("CNPJ do sindicato com dígito")));
    EXPECT_EQ(retrato(), antes);
}

// One employee a line: CARTAO;NOME;CPF;CTPS;PIS;RG;ENDERECO;BAIRRO;CEP;CIDADE;PAI;MAE;nascimento;admissão;salário
QByteArray cadastroOutro(const char *cartao, const QByteArray &nome, const QByteArray &cpfNum, const QByteArray &pisNum,
                         const char *nasc = "150370", const char *adm = "020395", const char *sal = "1.500,00")
{
    return QByteArray(cartao) + ";" + nome + ";" + cpfNum + ";12345;" + pisNum + ";1234567;RUA A 10;CENTRO;01001-000;S\xC3O PAULO;"
        + "JOSE;MARIA;" + nasc + ";" + adm + ";" + sal + "\r\n";
}

TEST_F(Importadores, CadastroDeOutroSistemaPorPontoEVirgula)
{
    exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('010001001', 1, 'IMPORTADOS')"));
    exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01) VALUES ('99001', 1, 1, 'IMPORTADO', 0)"));
    funcionario(7, S("JA CADASTRADO"));
    exec(S("UPDATE FUNCIONARIOS SET CARTAO = 3003 WHERE CODIGO = 7 AND EMP = 1"));
    const QString p = arquivo("CADASTRO.TXT", cadastroOutro("1001", "JO\xC3O DA SILVA", cpf("529982247"), pis("1203025690"))
                                                  + cadastroOutro("2002", "MARIA ROSA", "", "", "010181", "311299", "980,5")
                                                  + cadastroOutro("3003", "JA CADASTRADO", "", "") + "\r\n");
    auto r = ImportaCadastroOutroSistema(con(), p, 1, S("010"), QDate(2026, 12, 13));
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("FUNCIONARIOS")), 2);
    EXPECT_EQ(r.repetidas, 1);
    const db::Row f = exec(S("SELECT CODIGO, NOME, CPF, PIS, NUMCEP, NOMCID, DNASCTO, ADMISSAO, DATAFGTS, SALARIO, SETOR, FUNCAO, "
                             "IMPRIM, OBSERVACAO, DATACAD, JORNADA, CODCAT, NACIONALIDADE FROM FUNCIONARIOS WHERE CARTAO = 1001 AND EMP = 1"))
                         .rows.at(0);
    EXPECT_EQ(f[0].toInt(), 8);
    EXPECT_EQ(f[1].toString(), U("JOÃO DA SILVA"));
    EXPECT_EQ(f[2].toString(), QString::fromLatin1(cpf("529982247")));
    EXPECT_EQ(f[4].toString(), S("01001000"));
    EXPECT_EQ(f[5].toString(), U("SÃO PAULO"));
    EXPECT_EQ(f[6].toDate(), QDate(1970, 3, 15));
    EXPECT_EQ(f[7].toDate(), QDate(1995, 3, 2));
    EXPECT_EQ(f[8].toDate(), QDate(1995, 3, 2));
    EXPECT_EQ(m(f[9]), S("1500.00"));
    EXPECT_EQ(f[10].toString(), S("010001001"));
    EXPECT_EQ(f[11].toString(), S("99001"));
    EXPECT_EQ(f[12].toString(), S("N"));
    EXPECT_EQ(f[13].toString(), S("Importado Outro Sistema"));
    EXPECT_EQ(f[14].toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(f[15].toInt(), 220);
    EXPECT_EQ(f[16].toString(), S("01"));
    EXPECT_EQ(f[17].toString(), S("10"));
    const QStringList antes = retrato();
    EXPECT_EQ(ImportaCadastroOutroSistema(con(), p, 1, S("010"), QDate(2026, 12, 14)).repetidas, 3);
    EXPECT_EQ(retrato(), antes);

    QByteArray cpfRuim = cpf("529982247");
    cpfRuim[10] = cpfRuim[10] == '9' ? '0' : char(cpfRuim[10] + 1);
    const std::pair<QByteArray, QString> ruins[] = {
        {cadastroOutro("4004", "JO\xC3O\r\nDA SILVA", "", ""), U(":1: 2 campos, esperados 15 (linha quebrada?)\n:2: 14 campos, esperados 15 (linha quebrada?)")},
        {cadastroOutro("4004", "ANA", "", "", "310270"), U(":1: data de nascimento \"310270\" inválida")},
        {cadastroOutro("4004", "ANA", cpfRuim, ""), U(":1: CPF com dígito verificador inválido (informado \"%1\"), corrija no cadastro.").arg(QString::fromLatin1(cpfRuim))},
        {cadastroOutro("4004", "ANA", "", "12030256901"), U(":1: PIS com dígito verificador inválido (informado \"12030256901\"), corrija no cadastro.")},
        {cadastroOutro("4004", "ANA", "", "", "150370", "020395", "1.5OO,00"), U(":1: salário \"1.5OO,00\" não é um valor")},
        {cadastroOutro("4004", "ANA", "", "") + cadastroOutro("4004", "ANA MARIA", "", ""), U(":2: registro 4004 repetido (linha 1)")},
        {cadastroOutro("4X04", QByteArray(51, 'A'), "", ""), U(":1: registro \"4X04\" não é um número\n:1: NOME com 51 caracteres, máximo 50")},
        {cadastroOutro("4004", "ANA\tMARIA", "", ""), U(":1: caractere de controle na linha")},
        {"4004;JO\xC3\x83O;;12345;;1234567;RUA A 10;CENTRO;01001-000;SALVADOR;JOSE;MARIA;150370;020395;1.500,00\r\n",
         U("O arquivo %1 está em UTF-8, não em Windows-1252 nem em DOS 850 (linha 1).")},
    };
    for (const auto &[bytes, esperado] : ruins) {
        const QString q = arquivo("RUIM.TXT", bytes);
        EXPECT_EQ(motivos(ImportaCadastroOutroSistema(con(), q, 1, S("010"), QDate(2026, 12, 13))), (esperado.contains(S("%1")) ? esperado.arg(q) : esperado)) << bytes.constData();
    }
    EXPECT_EQ(motivos(ImportaCadastroOutroSistema(con(), p, 1, S("020"), QDate(2026, 12, 13))),
              U("Setor 020001001 não cadastrado na empresa: confira o campo Empresa."));
    EXPECT_EQ(retrato(), antes);

    // the jobs still to map, then one job group mapped; a regular employee of the same
    // code keeps his job
    exec(S("UPDATE FUNCIONARIOS SET FUNCAO = '99001' WHERE CODIGO = 7 AND EMP = 1"));
    EXPECT_EQ(FuncionariosAAtualizar(con(), 1), 2);
    const auto grupos = GruposCargosImportados(con(), 1);
    ASSERT_EQ(grupos.size(), 1);
    EXPECT_EQ(grupos[0].funcao, S("99001"));
    EXPECT_EQ(grupos[0].nomeCargo, S("IMPORTADO"));
    EXPECT_EQ(grupos[0].quantidade, 2);
    EXPECT_EQ(RemapeiaCargoImportado(con(), 1, S("99001"), S("00020"), 13).erro, U("Nível 13 fora de 1 a 12."));
    EXPECT_EQ(RemapeiaCargoImportado(con(), 1, S("99001"), S("00099"), 2).erro, U("Função 00099 não cadastrada na empresa."));
    EXPECT_EQ(RemapeiaCargoImportado(con(), 1, S("99001"), S("00020"), 2).funcionarios, 2);
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = 1 AND FUNCAO = '00020' AND NIVSAL = 2 AND IMPRIM = 'S'"))
                  .rows[0][0].toInt(), 2);
    EXPECT_EQ(exec(S("SELECT FUNCAO FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 7")).rows[0][0].toString(), S("99001"));
    EXPECT_TRUE(GruposCargosImportados(con(), 1).isEmpty());
}

// The register of another system in DOS 850 and in Windows-1252 (CR LF): names right in
// both, two-digit years in the nearest century not in the future, dates that make no
// sense refused naming the line; a second import adds nothing.
TEST_F(Importadores, CadastroDeOutroSistemaEmDosOuWindowsComAnosDeDoisDigitos)
{
    exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('010001001', 1, 'IMPORTADOS')"));
    exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01) VALUES ('99001', 1, 1, 'IMPORTADO', 0)"));
    const QDate hoje(2026, 12, 14);
    auto linhaCad = [](const char *cartao, const QByteArray &nome, const QByteArray &cidade, const char *nasc, const char *adm) {
        return QByteArray(cartao) + ";" + nome + ";;12345;;1234567;RUA A 10;CENTRO;01001-000;" + cidade + ";JOSE;MARIA;" + nasc
            + ";" + adm + ";1.500,00\r\n";
    };
    auto pessoas = [&](int de) {
        return exec(S("SELECT CARTAO, NOME, NOMCID, DNASCTO, ADMISSAO FROM FUNCIONARIOS WHERE EMP = 1 AND CARTAO >= ? ORDER BY CARTAO"),
                    {de})
            .rows;
    };
    // DOS 850: "JOÃO DA CONCEIÇÃO", "ANA LÚCIA ARAÚJO", "SÃO PAULO" (no byte Windows-1252 leaves undefined).
    const QString dos = arquivo("DOS.TXT", linhaCad("5001", "JO\xC7O DA CONCEI\x80\xC7O", "S\xC7O PAULO", "150385", "150310")
                                               + linhaCad("5002", "ANA L\xE9" "CIA ARA\xE9JO", "S\xC7O PAULO", "010690", "010623"));
    // The same names in Windows-1252.
    const QString win = arquivo("WIN.TXT", linhaCad("6001", "JO\xC3O DA CONCEI\xC7\xC3O", "S\xC3O PAULO", "150385", "150310")
                                               + linhaCad("6002", "ANA L\xDA" "CIA ARA\xDAJO", "S\xC3O PAULO", "010690", "010623"));
    for (const auto &[p, de] : {std::pair{dos, 5001}, std::pair{win, 6001}}) {
        const auto r = ImportaCadastroOutroSistema(con(), p, 1, S("010"), hoje);
        ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
        EXPECT_EQ(r.incluidas.at(S("FUNCIONARIOS")), 2);
        const auto f = pessoas(de);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[0][1].toString(), U("JOÃO DA CONCEIÇÃO")) << qPrintable(p);
        EXPECT_EQ(f[1][1].toString(), U("ANA LÚCIA ARAÚJO")) << qPrintable(p);
        EXPECT_EQ(f[0][2].toString(), U("SÃO PAULO"));
        EXPECT_EQ(f[0][3].toDate(), QDate(1985, 3, 15));
        EXPECT_EQ(f[0][4].toDate(), QDate(2010, 3, 15)) << "150310: 2010, not 1910";
        EXPECT_EQ(f[1][3].toDate(), QDate(1990, 6, 1));
        EXPECT_EQ(f[1][4].toDate(), QDate(2023, 6, 1)) << "010623: 2023, not 1923";
        if (de == 6001)
            break;
        // Run twice: nothing more.
        const QStringList antes = retrato();
        const auto again = ImportaCadastroOutroSistema(con(), p, 1, S("010"), hoje);
        EXPECT_TRUE(again.gravou());
        EXPECT_EQ(again.repetidas, 2);
        EXPECT_TRUE(again.incluidas.empty());
        EXPECT_EQ(retrato(), antes);
    }
    const QStringList antes = retrato();

    // The DOS file read as Windows-1252 (the clerk said so): its names hold characters no
    // name has, and nothing is written.
    const auto errado = ImportaCadastroOutroSistema(con(), ArquivoTexto(dos, CodigoPagina::Windows1252), 1, S("010"), hoje);
    EXPECT_EQ(motivos(errado),
              U(":1: nome \"JOÇO DA CONCEI€ÇO\" tem o caractere \"€\", que nenhum nome tem (o arquivo está em outro código de página?)\n"
                ":2: nome \"ANA LéCIA ARAéJO\" tem o caractere \"é\", que nenhum nome tem (o arquivo está em outro código de página?)"));

    // Dates that make no sense, each naming its line.
    const std::pair<QByteArray, QString> ruins[] = {
        {linhaCad("7001", "RITA", "SANTOS", "150310", "010105"), U(":1: admissão em 01/01/2005 antes do nascimento em 15/03/2010")},
        {linhaCad("7001", "RITA", "SANTOS", "150385", "010100") + linhaCad("7002", "RUI", "SANTOS", "010515", "010125"),
         U(":2: admissão em 01/01/2025 antes dos 14 anos (nascimento em 01/05/2015)")},
        {linhaCad("7001", "RITA", "SANTOS", "311385", "010105"), U(":1: data de nascimento \"311385\" inválida")},
    };
    for (const auto &[bytes, esperado] : ruins)
        EXPECT_EQ(motivos(ImportaCadastroOutroSistema(con(), arquivo("RUIM.TXT", bytes), 1, S("010"), hoje)), esperado)
            << bytes.constData();

    // "JOÃO" alone reads as a name in both code pages: the file is refused for the clerk to
    // say which, then read in the one he says.
    const QString incerto = arquivo("INCERTO.TXT", linhaCad("8001", "JO\xC7O", "SANTOS", "150385", "150310"));
    const auto r = ImportaCadastroOutroSistema(con(), incerto, 1, S("010"), hoje);
    EXPECT_TRUE(r.codigoIncerto);
    EXPECT_TRUE(r.erro.startsWith(U("Não foi possível saber se o arquivo"))) << qPrintable(r.erro);
    EXPECT_EQ(retrato(), antes);
    const auto dito = ImportaCadastroOutroSistema(con(), ArquivoTexto(incerto, CodigoPagina::Dos850), 1, S("010"), hoje);
    ASSERT_TRUE(dito.gravou()) << qPrintable(motivos(dito));
    EXPECT_EQ(pessoas(8001).at(0)[1].toString(), U("JOÃO"));
}

// The printed register with "dd/mm/yy" dates: the same two-digit rule, and the line of the
// admission named when it comes before the birth.
TEST_F(Importadores, CadastroRelatorioComAnosDeDoisDigitos)
{
    const QDate hoje(2026, 12, 14);
    auto reg = [](const char *numero, const char *nasc, const char *adm) {
        return registro(numero, "MARIA ROSA", "", nasc).replace("02/03/95", adm);
    };
    const QString p = arquivo("CADASTRO1.TXT", reg("11.111-1", "15/03/85", "15/03/10") + reg("22.222-2", "21/05/70", "01/06/23"));
    const auto r = ImportaCadastroRelatorio(con(), p, 1, hoje);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    const auto f = exec(S("SELECT DNASCTO, ADMISSAO FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CARTAO")).rows;
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0][0].toDate(), QDate(1985, 3, 15));
    EXPECT_EQ(f[0][1].toDate(), QDate(2010, 3, 15));
    EXPECT_EQ(f[1][0].toDate(), QDate(1970, 5, 21));
    EXPECT_EQ(f[1][1].toDate(), QDate(2023, 6, 1));
    const QStringList antes = retrato();
    EXPECT_EQ(ImportaCadastroRelatorio(con(), p, 1, hoje).repetidas, 2);
    EXPECT_EQ(retrato(), antes);

    const auto ruim = ImportaCadastroRelatorio(con(), arquivo("CADASTRO2.TXT", reg("33.333-3", "15/03/10", "02/03/95")), 1, hoje);
    EXPECT_EQ(motivos(ruim), U(":10: admissão em 02/03/1995 antes do nascimento em 15/03/2010"));
    EXPECT_EQ(retrato(), antes);
}

// Employee line: number in 1-8, name in 9-48; dependant: six blanks, name 26-55, birth ddmmyyyy 63-70.
QByteArray dependente(const QByteArray &nome, const char *nasc) { return linha({{1, "      "}, {26, nome}, {63, nasc}}); }

TEST_F(Importadores, DependentesDeOutroSistema)
{
    funcionario(101, S("ANA"));
    funcionario(102, S("BETO"));
    funcionario(103, S("CARLA"));
    funcionario(104, S("CARLA"));
    const QString p = arquivo("DEPEND.TXT", linha({{1, "RELACAO DE DEPENDENTES"}}) + linha({{1, "00101"}, {9, "ANA"}})
                                                + dependente("PEDRO", "10052000") + dependente("LUIZA", "15012020")
                                                + linha({{1, "   TOTAL 2"}}) + linha({{1, "00102"}, {9, "BETO"}})
                                                + dependente("JOAO", "01012010"));
    auto r = ImportaDependentesOutroSistema(con(), p, 1, QDate(2026, 12, 13));
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("DEPENDENTES")), 3);
    QStringList deps;
    for (const db::Row &row : exec(S("SELECT MATFUN, NOME, NASCTO, BAIXA, DEPSF, DEPIR, REGISTRO FROM DEPENDENTES ORDER BY MATFUN, NASCTO")).rows)
        deps << S("%1 %2 %3 %4 %5 %6 %7").arg(row[0].toString(), row[1].toString(), row[2].toDate().toString(Qt::ISODate),
                                              row[3].toDate().toString(Qt::ISODate), row[4].toString(), row[5].toString(), row[6].toString());
    EXPECT_EQ(deps, (QStringList{S("101 PEDRO 2000-05-10 2014-05-10 1 0 IMPORT"), S("101 LUIZA 2020-01-15 2034-01-15 0 0 IMPORT"),
                                 S("102 JOAO 2010-01-01 2024-01-01 1 0 IMPORT")}));
    const QStringList antes = retrato();
    EXPECT_EQ(ImportaDependentesOutroSistema(con(), p, 1, QDate(2026, 12, 13)).repetidas, 3);
    EXPECT_EQ(retrato(), antes);

    const std::pair<QByteArray, QString> ruins[] = {
        {linha({{1, "00999"}, {9, "NINGUEM"}}) + dependente("X", "01012010"), U(":1: funcionário NINGUEM não cadastrado")},
        {linha({{1, "00103"}, {9, "CARLA"}}), U(":1: dois funcionários com o nome CARLA: cadastre os dependentes na ficha")},
        {linha({{1, "00101"}, {9, "ANA"}}) + dependente("RITA", "31022010"), U(":2: data de nascimento \"31022010\" inválida")},
        {dependente("RITA", "01012010"), U(":1: dependente antes de qualquer funcionário")},
        {linha({{1, "00101"}, {9, "ANA"}}) + dependente("RI\x0BTA", "01012010"), U(":2: caractere de controle na linha")},
    };
    for (const auto &[bytes, esperado] : ruins)
        EXPECT_EQ(motivos(ImportaDependentesOutroSistema(con(), arquivo("RUIM.TXT", bytes), 1, QDate(2026, 12, 13))), esperado)
            << bytes.constData();
    EXPECT_EQ(retrato(), antes);
}

// "01.MATRICULA" at 1, the number in 19-30; "03.CARGO OCUPADO" at 91, the job's name from 110.
QByteArray ficha(const char *matricula, const QByteArray &cargo)
{
    return cargo.isNull() ? linha({{1, "01.MATRICULA"}, {19, matricula}})
                          : linha({{1, "01.MATRICULA"}, {19, matricula}, {91, "03.CARGO OCUPADO"}, {110, cargo}});
}

TEST_F(Importadores, CargosDaFicha2015)
{
    const std::pair<int, int> funcs[] = {{101, 1111}, {102, 2222}, {103, 3333}};
    for (const auto &[codigo, cartao] : funcs) {
        funcionario(codigo, S("F%1").arg(codigo));
        exec(S("UPDATE FUNCIONARIOS SET CARTAO = ? WHERE CODIGO = ? AND EMP = 1"), {cartao, codigo});
    }
    // a code the count would give is taken: the next free one
    exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, GRUPO, NOMECARGO) VALUES ('99003', 1, 1, '99', 'VIGIA')"));
    const QString p = arquivo("FICHA2015.TXT", linha({{1, "FICHA DE REGISTRO"}}) + ficha("1.111", "AUXILIAR")
                                                   + ficha("2.222", "MOTORISTA") + ficha("3.333", QByteArray())
                                                   + ficha("3.333", "MOTORISTA"));
    auto r = ImportaCargosFicha2015(con(), p, 1, 2);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("CARGOSSALARIOS")), 1);
    EXPECT_EQ(r.alteradas.at(S("FUNCIONARIOS")), 2);
    EXPECT_EQ(r.repetidas, 1);
    const db::Row c = exec(S("SELECT TABELA, GRUPO, NOMECARGO FROM CARGOSSALARIOS WHERE EMPRESA = 1 AND CODIGO = '99004'")).rows.at(0);
    EXPECT_EQ(c[0].toInt(), 2);
    EXPECT_EQ(c[1].toString(), S("99"));
    EXPECT_EQ(c[2].toString(), S("MOTORISTA"));
    QStringList f;
    for (const db::Row &row : exec(S("SELECT CODIGO, FUNCAO FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO")).rows)
        f << row[0].toString() + S("=") + row[1].toString();
    EXPECT_EQ(f, (QStringList{S("101=00020"), S("102=99004"), S("103=99004")}));
    const QStringList antes = retrato();
    const QStringList cargos = [&] {
        QStringList l;
        for (const db::Row &row : exec(S("SELECT CODIGO FROM CARGOSSALARIOS ORDER BY CODIGO")).rows)
            l << row[0].toString();
        return l;
    }();
    EXPECT_EQ(ImportaCargosFicha2015(con(), p, 1, 2).repetidas, 3);
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM CARGOSSALARIOS")).rows[0][0].toInt(), cargos.size());

    const std::pair<QByteArray, QString> ruins[] = {
        {ficha("9.999", "MOTORISTA"), U(":1: matrícula \"9.999\" não cadastrada")},
        {ficha("1.111", "MOTO\tRISTA"), U(":1: caractere de controle na linha")},
        {ficha("1.111", " "), U(":1: cargo sem nome")},
        {ficha("1.111", "MOTORISTA") + ficha("2.222", "CAIXA\xC3\x83O"), U("O arquivo %1 está em UTF-8, não em Windows-1252 nem em DOS 850 (linha 2).")},
    };
    for (const auto &[bytes, esperado] : ruins) {
        const QString q = arquivo("RUIM.TXT", bytes);
        EXPECT_EQ(motivos(ImportaCargosFicha2015(con(), q, 1, 2)), (esperado.contains(S("%1")) ? esperado.arg(q) : esperado)) << bytes.constData();
    }
    EXPECT_EQ(retrato(), antes);
}

TEST(LinhaMaisProxima, PrimeiraNaOuDepoisDoValor)
{
    const QList<QVariant> nomes{QVariant(), S("ANA"), S("BETO"), S("CARLA")};
    const QList<QVariant> numeros{QVariant::fromValue(Currency::fromInt(850)), QVariant::fromValue(Currency::fromInt(1500)),
                                  QVariant::fromValue(Currency::fromInt(2000))};
    const QList<QVariant> codigos{qlonglong(1), qlonglong(7), qlonglong(12)};
    const QList<QVariant> datas{QDate(2020, 1, 1), QDate(2024, 6, 30)};
    const std::tuple<const QList<QVariant> *, const char *, int> casos[] = {
        {&nomes, "B", 2},        {&nomes, "BETO", 2},    {&nomes, "Z", 3},      {&nomes, "", 0},
        {&numeros, "1.000,00", 1}, {&numeros, "1500", 1}, {&numeros, "9999", 2}, {&codigos, "8", 2},
        {&codigos, "1", 0},      {&datas, "01/02/2020", 1},
    };
    for (const auto &[valores, texto, linha] : casos)
        EXPECT_EQ(LinhaMaisProxima(*valores, QString::fromLatin1(texto)), linha) << texto;
    QString erro;
    EXPECT_EQ(LinhaMaisProxima(codigos, S("ABC"), S("CODIGO"), &erro), -1);
    EXPECT_EQ(erro, U("'ABC' não é um valor válido para CODIGO."));
    EXPECT_EQ(LinhaMaisProxima({}, S("A")), -1);
}

TEST_F(Importadores, TelaFolhaAnterior)
{
    const Sessao anterior = sessao();
    sessao().CodEmpresa = 1;
    test::ScopedPrompter prompts;
    exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('010001001', 1, 'IMPORTADOS')"));
    exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, GRUPO, NOMECARGO, SALARIO01) VALUES ('99001', 1, 1, '99', 'IMPORTADO', 0)"));
    exec(S("UPDATE CARGOSSALARIOS SET GRUPO = '00' WHERE CODIGO = '00020'"));
    TFR_Rotinas tela(&con());
    tela.EdArquivoFolha->setText(arquivo("CADASTRO.TXT", cadastroOutro("1001", "ANA", "", "") + cadastroOutro("2002", "BETO", "", "")));
    tela.EdPrefixo->setText(S("010"));
    tela.BtImportaCadastro->click();
    EXPECT_EQ(tela.LbQtdFunc->text(), U("00002 Funcionários"));
    tela.BtAtzSalario->click();
    EXPECT_EQ(tela.LbQtdFunc->text(), U("0002 Funcionários A atualizar"));
    ASSERT_EQ(tela.GridGruposCargo->rowCount(), 1);
    EXPECT_EQ(tela.GridGruposCargo->item(0, 0)->text(), S("99001"));
    EXPECT_EQ(tela.CBCargoNovo->count(), 1);  // groups below 98 only
    tela.CBNivelGravar->setCurrentIndex(2);
    tela.BtAtualizarCargo->click();
    EXPECT_EQ(prompts->messages().last(), U("2 funcionário(s) atualizado(s)."));
    EXPECT_EQ(tela.GridGruposCargo->rowCount(), 0);
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = 1 AND FUNCAO = '00020' AND NIVSAL = 3")).rows[0][0].toInt(), 2);
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.PageControl1->setCurrentWidget(tela.TabDiversas);
        tela.resize(1366, 740);
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("RotinasDiversasFolhaAnterior.png")));
    }
    sessao() = anterior;
}

TEST(FichaRegistro, GrauMesEAdmissao)
{
    EXPECT_EQ(ConvGrau(U("Ensino médio completo.")), S("07"));
    EXPECT_EQ(ConvGrau(U("Pós Doutorado.")), S("11"));
    EXPECT_EQ(ConvGrau(U("Ensino médio completo")), QString());  // without the point: not one of the eight
    EXPECT_EQ(ConvMes(S("nov")), S("11"));
    EXPECT_EQ(ConvMes(S("NOV")), QString());
    EXPECT_EQ(DataAdmissaoFicha(S("03 de nov de 2010")), QDate(2010, 11, 3));
    EXPECT_FALSE(DataAdmissaoFicha(S("03 de NOV de 2010")).isValid());
    EXPECT_FALSE(DataAdmissaoFicha(S("31 de fev de 2010")).isValid());
}

// One registration form from the row `r` on; `troca` replaces a label's value.
int ficha(office::WorkbookWriter &w, int r, const QString &nome, const QVariant &cpf, const QString &funcao,
          const QString &salario, const QString &admissao = S("03 de nov de 2010"), bool fecha = true)
{
    w.writeText(r++, 0, S("Da firma:"));
    w.writeText(r, 0, S("Nome:"));
    w.writeText(r++, 1, nome);
    w.writeText(r, 0, S("  C.P.F. / CIC n.:"));
    if (cpf.typeId() == QMetaType::LongLong)
        w.writeInteger(r, 1, cpf.toLongLong());
    else
        w.writeText(r, 1, cpf.toString());
    w.writeText(r, 5, S("portador da C.T.P.S."));
    w.writeText(r++, 7, S("12345"));
    w.writeText(r, 3, U("Título de Eleitor n:"));
    w.writeText(r, 4, S("123456789012"));
    w.writeText(r, 8, S("C. Identidade n.:"));
    w.writeText(r, 9, S("MG123"));
    w.writeText(r, 10, U("Órgão Emissor:"));
    w.writeText(r, 11, S("SSP"));
    w.writeText(r, 12, S("Data:"));
    w.writeText(r++, 13, S("10/05/2005"));
    w.writeText(r, 0, S("foi admitido em:"));
    w.writeText(r, 1, admissao);
    w.writeText(r, 5, U("para exercer a função de:"));
    w.writeText(r++, 7, funcao);
    w.writeText(r, 0, U("com o salário de: R$"));
    w.writeText(r++, 1, salario);
    w.writeText(r, 0, U("Grau de instrução"));
    w.writeText(r++, 1, U("Ensino médio completo."));
    w.writeText(r, 0, U("Residência"));
    w.writeText(r++, 1, S("RUA A 10"));
    w.writeText(r, 0, S("Cidade"));
    w.writeText(r++, 1, S("SALVADOR"));
    w.writeText(r, 0, S("a"));
    w.writeText(r++, 1, S("21/05/1990"));
    if (fecha)
        w.writeText(r++, 0, S("Data Registro:"));
    return r;
}

TEST_F(Importadores, FichasDeRegistroDeUmaPlanilha)
{
    exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, GRUPO, NOMECARGO) VALUES ('01001', 1, 1, '01', 'VIGIA')"));
    const QString base = S("012345678");
    const QString cpfAna = base + CalculaDigitosCPF(base);  // kept by the sheet as a number: no leading zero
    office::WorkbookWriter w;
    w.writeText(0, 0, S("FICHAS DE REGISTRO"));
    int r = ficha(w, 1, S("ANA SOUZA"), QVariant(cpfAna.toLongLong()), S("AUXILIAR"), S("1500,00"));
    ficha(w, r, S("BETO LIMA"), QString(), S("MOTORISTA"), S("2.000,00"), S("01 de fev de 2015"));
    const QString p = dir.filePath(S("fichas.xlsx"));
    ASSERT_TRUE(w.save(p));
    QList<FichaRegistro> fichas;
    auto lido = LeFichasRegistro(p, fichas);
    ASSERT_TRUE(lido.gravou()) << qPrintable(motivos(lido));
    ASSERT_EQ(fichas.size(), 2);
    EXPECT_EQ(fichas[0].linha, 2);
    EXPECT_EQ(fichas[0].cpf, cpfAna);
    EXPECT_EQ(fichas[0].grau, S("07"));
    auto cargos = ImportaCargosFichas(con(), 1, 1, fichas);
    ASSERT_TRUE(cargos.gravou()) << qPrintable(motivos(cargos));
    EXPECT_EQ(cargos.incluidas.at(S("CARGOSSALARIOS")), 1);
    EXPECT_EQ(fichas[0].codfun, S("00020"));
    EXPECT_EQ(fichas[1].codfun, S("01002"));  // 01001 is taken
    EXPECT_EQ(m(exec(S("SELECT SALARIO01 FROM CARGOSSALARIOS WHERE CODIGO = '01002' AND EMPRESA = 1")).rows.at(0)[0]), S("2000.00"));
    auto cad = ImportaCadastroFichas(con(), 1, S("000000010"), S("BA"), fichas, QDate(2026, 12, 13));
    ASSERT_TRUE(cad.gravou()) << qPrintable(motivos(cad));
    EXPECT_EQ(cad.incluidas.at(S("FUNCIONARIOS")), 2);
    const db::Row a = exec(S("SELECT CODIGO, CPF, ADMISSAO, DATAEMI, DNASCTO, FUNCAO, TITTULO, RG, ORGEMI, CTPS, NOMCID, SETOR, "
                             "UF, RAIS_VINC, OBSERVACAO FROM FUNCIONARIOS WHERE EMP = 1 AND NOME = 'ANA SOUZA'"))
                         .rows.at(0);
    EXPECT_EQ(a[0].toInt(), 1);
    EXPECT_EQ(a[1].toString(), cpfAna);
    EXPECT_EQ(a[2].toDate(), QDate(2010, 11, 3));
    EXPECT_EQ(a[3].toDate(), QDate(2005, 5, 10));
    EXPECT_EQ(a[4].toDate(), QDate(1990, 5, 21));
    EXPECT_EQ(a[5].toString(), S("00020"));
    EXPECT_EQ(a[6].toString(), S("123456789012"));
    EXPECT_EQ(a[7].toString(), S("MG123"));
    EXPECT_EQ(a[8].toString(), S("SSP"));
    EXPECT_EQ(a[9].toString(), S("12345"));
    EXPECT_EQ(a[10].toString(), S("SALVADOR"));
    EXPECT_EQ(a[11].toString(), S("000000010"));
    EXPECT_EQ(a[12].toString(), S("BA"));
    EXPECT_EQ(a[13].toInt(), 10);
    EXPECT_EQ(a[14].toString(), S("Importado da Planilha"));

    // the same workbook again: staged again, nothing created twice
    const QStringList antes = retrato();
    ASSERT_TRUE(LeFichasRegistro(p, fichas).gravou());
    EXPECT_EQ(fichas.size(), 4);
    EXPECT_EQ(ImportaCargosFichas(con(), 1, 1, fichas).repetidas, 4);
    EXPECT_EQ(ImportaCadastroFichas(con(), 1, S("000000010"), S("BA"), fichas, QDate(2026, 12, 14)).repetidas, 4);
    EXPECT_EQ(retrato(), antes);

    QString cpfRuim = cpfAna;
    cpfRuim[10] = QChar(u'0' + (cpfRuim[10].digitValue() + 1) % 10);
    const std::function<void(office::WorkbookWriter &)> ruins[] = {
        [&](office::WorkbookWriter &x) { ficha(x, 0, S("ANA"), cpfRuim, S("AUXILIAR"), S("1500,00")); },
        [&](office::WorkbookWriter &x) { ficha(x, 0, S("ANA"), QString(), S("AUXILIAR"), S("1500,00"), S("03 de NOV de 2010")); },
        [&](office::WorkbookWriter &x) { ficha(x, 0, S("ANA"), QString(), S("AUXILIAR"), S("mil")); },
        [&](office::WorkbookWriter &x) { ficha(x, 0, S("ANA\nSOUZA"), QString(), S("AUXILIAR"), S("1500,00")); },
        [&](office::WorkbookWriter &x) { ficha(x, 0, S("ANA"), QString(), S(""), S("1500,00")); },
        [&](office::WorkbookWriter &x) {
            const int fim = ficha(x, 0, S("ANA"), QString(), S("AUXILIAR"), S("1500,00"));
            ficha(x, fim, S("BETO"), QString(), S("AUXILIAR"), S("1500,00"), S("01 de fev de 2015"), false);
        },
    };
    const QString esperados[] = {
        U(":3: CPF com dígito verificador inválido (informado \"%1\"), corrija no cadastro.").arg(cpfRuim),
        U(":5: data de admissão \"03 de NOV de 2010\" inválida\n:11: ficha sem a data de admissão"),
        U(":6: salário \"mil\" não é um valor"),
        U(":2: caractere de controle em \"Nome:\"\n:11: ficha sem nome"),
        U(":11: ficha sem a função"),
        U(":12: ficha sem a célula \"Data Registro:\" que a encerra"),
    };
    for (size_t i = 0; i < std::size(ruins); ++i) {
        office::WorkbookWriter x;
        ruins[i](x);
        const QString q = dir.filePath(S("ruim%1.xlsx").arg(i));
        ASSERT_TRUE(x.save(q));
        QList<FichaRegistro> f;
        EXPECT_EQ(motivos(LeFichasRegistro(q, f)), esperados[i]) << i;
        EXPECT_TRUE(f.isEmpty());
    }
    EXPECT_TRUE(LeFichasRegistro(dir.filePath(S("nada.xlsx")), fichas).erro.startsWith(U("Arquivo não encontrado")));

    // the page: staged, jobs, employees (all there already)
    const Sessao anterior = sessao();
    sessao().CodEmpresa = 1;
    test::ScopedPrompter prompts;
    {
        TFR_Rotinas tela(&con());
        tela.carregaFichas(p);
        ASSERT_EQ(tela.DBGrid24->rowCount(), 2);
        tela.BitBtn125->click();
        EXPECT_EQ(tela.DBGrid24->item(1, 5)->text(), S("01002"));
        prompts->answerInput(S("b"));
        tela.DBGrid24TitleClick(0);
        EXPECT_EQ(tela.DBGrid24->item(tela.DBGrid24->currentRow(), 0)->text(), S("BETO LIMA"));
        prompts->answerInput(S("01/01/2012"));
        tela.DBGrid24TitleClick(2);  // by admission: ANA 2010, BETO 2015
        EXPECT_EQ(tela.DBGrid24->item(tela.DBGrid24->currentRow(), 0)->text(), S("BETO LIMA"));
        tela.EdFichaSetor->setText(S("000000010"));
        tela.EdFichaUF->setText(S("ba"));
        tela.BitBtn126->click();
        EXPECT_EQ(prompts->messages().last(), U("Importação concluída.\n2 linha(s) já importada(s), mantida(s) como estavam.\n"
                                                "Nenhuma linha nova ou diferente no arquivo: nada a fazer."));
        const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
        if (!pasta.isEmpty()) {
            tela.PageControl1->setCurrentWidget(tela.TabImportar);
            tela.resize(1366, 740);
            tela.show();
            tela.grab().save(QDir(pasta).filePath(S("RotinasImportarFichas.png")));
        }
    }
    sessao() = anterior;
    EXPECT_EQ(retrato(), antes);
}

TEST_F(Importadores, TabelasSimplesDePlanilhas)
{
    funcionario(101, S("ANA"));
    exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('103', 1, 'INSALUBRIDADE')"));
    exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('520', 1, 'PLANO DE SAUDE')"));
    using Linhas = std::vector<std::vector<std::pair<int, QVariant>>>;
    int k = 0;
    auto planilha = [&](const Linhas &linhas) {
        office::WorkbookWriter w;
        for (int i = 0; i < int(linhas.size()); ++i)
            for (const auto &[c, v] : linhas[size_t(i)]) {
                if (v.typeId() == QMetaType::Int)
                    w.writeInteger(i, c, v.toInt());
                else
                    w.writeText(i, c, v.toString());
            }
        const QString p = dir.filePath(S("tabela%1.xlsx").arg(++k));
        EXPECT_TRUE(w.save(p));
        return p;
    };
    ClientePlanilha cli;
    cli.departamento = S("000001");
    cli.itemPlano = S("520");
    const std::vector<std::pair<int, QVariant>> titulo{{0, S("TITULO")}};
    struct Caso {
        TabelaPlanilha qual;
        Linhas linhas;
        const char *tabela;
        long quantas;
    };
    const Caso casos[] = {
        {TabelaPlanilha::Setores, {titulo, {{7, 10}, {8, S("ADMINISTRACAO GERAL")}}, {{7, S("010")}, {8, S("ADM")}}, {{7, S("011")}, {8, S("oficina")}}}, "SETORES", 2},
        {TabelaPlanilha::Ibge, {titulo, {{1, S("SP")}, {2, S("3550308")}, {3, U("São Paulo")}}}, "CIDADES_IBGE", 1},
        {TabelaPlanilha::IbgeZuzaz, {{{0, S("BA")}, {7, S("2927408")}, {8, S("Salvador")}}, {{0, S("SP")}, {7, S("3548708")}, {8, U("São Bernardo")}}}, "CIDADES_IBGE", 2},
        {TabelaPlanilha::Insalubridade, {titulo, {{0, 101}}}, "RDEFIXAS", 1},
        {TabelaPlanilha::PlanoSaude, {titulo, {{0, 101}, {3, S("150,00")}}}, "FUNCIONARIOS", 1},
        {TabelaPlanilha::Niveis, {titulo, {{0, 101}, {6, 3}}}, "FUNCIONARIOS", 1},
    };
    for (const Caso &c : casos) {
        const QString p = planilha(c.linhas);
        const auto r = ImportaTabelaPlanilha(con(), c.qual, p, cli);
        ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r)) << c.tabela;
        const auto &contagem = c.qual == TabelaPlanilha::PlanoSaude || c.qual == TabelaPlanilha::Niveis ? r.alteradas : r.incluidas;
        EXPECT_EQ(contagem.at(QString::fromLatin1(c.tabela)), c.quantas) << c.tabela;
        const QStringList antes = retrato();
        EXPECT_EQ(ImportaTabelaPlanilha(con(), c.qual, p, cli).repetidas, c.quantas) << c.tabela;
        EXPECT_EQ(retrato(), antes);
    }
    QStringList setores;
    for (const db::Row &row : exec(S("SELECT CODIGO, CODDEP, CODSEC, NOMESETOR FROM SETORES WHERE CODDEP = '000001' ORDER BY CODIGO")).rows)
        setores << S("%1 %2 %3 %4").arg(row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString());
    EXPECT_EQ(setores, (QStringList{S("000001010 000001 000 Administracao geral"), S("000001011 000001 000 oficina")}));
    EXPECT_EQ(exec(S("SELECT CIDADE FROM CIDADES_IBGE WHERE CODIGO = '3548708'")).rows.at(0)[0].toString(), S("SAO BERNARDO"));
    const db::Row f = exec(S("SELECT RDE_PLANO, VALOR_PLANO, PLANO_SAUDE, NIVSAL FROM FUNCIONARIOS WHERE CODIGO = 101 AND EMP = 1")).rows.at(0);
    EXPECT_EQ(f[0].toString(), S("520"));
    EXPECT_EQ(m(f[1]), S("150.00"));
    EXPECT_EQ(f[2].toInt(), 1);
    EXPECT_EQ(f[3].toInt(), 3);

    const QStringList antes = retrato();
    const std::tuple<TabelaPlanilha, Linhas, QString> ruins[] = {
        {TabelaPlanilha::Ibge, {titulo, {{1, S("XX")}, {2, S("3550308")}, {3, S("X")}}}, U(":2: UF \"XX\" desconhecida")},
        {TabelaPlanilha::IbgeZuzaz, {{{0, S("SP")}, {7, S("35503")}, {8, S("X")}}}, U(":1: código \"35503\" não é de uma cidade de SP")},
        {TabelaPlanilha::Insalubridade, {titulo, {{0, 999}}}, U(":2: funcionário 999 não cadastrado na empresa")},
        {TabelaPlanilha::PlanoSaude, {titulo, {{0, 101}, {3, S("abc")}}}, U(":2: valor do plano \"abc\" não é um valor acima de zero")},
        {TabelaPlanilha::Niveis, {titulo, {{0, 101}, {6, 13}}, {{0, 101}, {6, 2}}}, U(":2: nível \"13\" fora de 1 a 12")},
        {TabelaPlanilha::Niveis, {titulo, {{0, 101}, {6, 2}}, {{0, 101}, {6, 4}}}, U(":3: 101 repetido (linha 2)")},
        {TabelaPlanilha::Setores, {titulo, {{7, S("012")}, {8, S("OFI\nCINA")}}}, U(":2: caractere de controle na linha")},
    };
    for (const auto &[qual, linhas, esperado] : ruins)
        EXPECT_EQ(motivos(ImportaTabelaPlanilha(con(), qual, planilha(linhas), cli)), esperado);
    cli.itemPlano = S("999");
    EXPECT_EQ(ImportaTabelaPlanilha(con(), TabelaPlanilha::PlanoSaude, planilha({titulo}), cli).erro,
              U("Item do plano de saúde \"999\" não cadastrado na tabela de proventos e descontos."));
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM SETORES WHERE CODDEP = '000001'")).rows[0][0].toInt(), 2);

    // the page: one workbook, a button per table
    const Sessao anterior = sessao();
    sessao().CodEmpresa = 1;
    test::ScopedPrompter prompts;
    {
        TFR_Rotinas tela(&con());
        tela.EdPlanilhaTabelas->setText(planilha({titulo, {{7, S("020")}, {8, S("ALMOXARIFADO")}}}));
        tela.EdDepartamento->setText(S("000001"));
        tela.BitBtn134->click();
        EXPECT_EQ(prompts->messages().last(), U("Importação concluída.\nSETORES: 1 incluída(s)"));
        tela.BitBtn137->click();
        EXPECT_EQ(prompts->messages().last(), U("Linha 2: UF \"\" desconhecida").prepend(U("Nada foi gravado: 1 linha(s) recusada(s).\n")));
    }
    sessao() = anterior;
}

TEST_F(Importadores, FuncionariosELabDePlanilha)
{
    for (const char *c : {"103", "115", "520"})
        exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES (?, 1, 'ITEM')"), {QString::fromLatin1(c)});
    int k = 0;
    auto planilha = [&](const std::vector<std::vector<std::pair<int, QString>>> &linhas) {
        office::WorkbookWriter w;
        w.writeText(0, 0, S("CODIGO"));
        for (int i = 0; i < int(linhas.size()); ++i)
            for (const auto &[c, v] : linhas[size_t(i)])
                w.writeText(i + 1, c, v);
        const QString p = dir.filePath(S("func%1.xlsx").arg(++k));
        EXPECT_TRUE(w.save(p));
        return p;
    };
    ClientePlanilha cli;
    cli.departamento = S("000000");
    cli.itemPlano = S("520");
    cli.setorLab = S("000000010");
    const QString func = planilha({{{0, S("201")}, {1, S("9001")}, {2, S("CARLOS")}, {3, S("00020")}, {7, S("010")},
                                    {9, S("01/02/2020")}, {10, S("220")}, {13, S("1")}, {15, S("1")}, {19, S("150,00")}}});
    auto r = ImportaFuncionariosPlanilha(con(), CadastroPlanilha::Funcionarios, func, cli);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    EXPECT_EQ(r.incluidas.at(S("RDEFIXAS")), 2);
    const QString lab = planilha({{{0, S("202")}, {1, S("9002")}, {2, S("DORA")}, {3, S("00020")}, {5, S("01/03/2021")},
                                   {6, S("180")}, {9, S("1")}}});
    r = ImportaFuncionariosPlanilha(con(), CadastroPlanilha::Lab, lab, cli);
    ASSERT_TRUE(r.gravou()) << qPrintable(motivos(r));
    QStringList l;
    for (const db::Row &row : exec(S("SELECT CODIGO, CARTAO, SETOR, ADMISSAO, JORNADA, RDE_PLANO, VALOR_PLANO, PLANO_SAUDE, "
                                     "ES2200_152 FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO")).rows)
        l << S("%1 %2 %3 %4 %5 %6 %7 %8 %9").arg(row[0].toString(), row[1].toString(), row[2].toString(),
                                                 row[3].toDate().toString(Qt::ISODate), row[4].toString(), row[5].toString(),
                                                 m(row[6]), row[7].toString(), row[8].toString());
    EXPECT_EQ(l, (QStringList{S("201 9001 000000010 2020-02-01 220 520 150.00 1 101"),
                              S("202 9002 000000010 2021-03-01 180  0.00 0 101")}));
    QStringList fixos;
    for (const db::Row &row : exec(S("SELECT MATFUN, CODRDE, INCIDE, VALRDE, TIPRDE FROM RDEFIXAS ORDER BY MATFUN, CODRDE")).rows)
        fixos << S("%1 %2 %3 %4 %5").arg(row[0].toString(), row[1].toString(), row[2].toString(), m(row[3]), row[4].toString());
    EXPECT_EQ(fixos, (QStringList{S("201 103 M 20.00 P"), S("201 115 S 4.00 P"), S("202 103 M 20.00 P")}));
    const QStringList antes = retrato();
    EXPECT_EQ(ImportaFuncionariosPlanilha(con(), CadastroPlanilha::Funcionarios, func, cli).repetidas, 1);
    EXPECT_EQ(ImportaFuncionariosPlanilha(con(), CadastroPlanilha::Lab, lab, cli).repetidas, 1);
    EXPECT_EQ(retrato(), antes);

    const QString ruim = planilha({{{0, S("203")}, {1, S("9003")}, {2, S("EVA")}, {3, S("00099")}, {7, S("010")},
                                    {9, S("31/02/2020")}, {10, S("220")}},
                                   {{0, S("ABC")}, {1, S("9004")}, {2, S("FABIO")}, {3, S("00020")}, {7, S("010")},
                                    {9, S("01/02/2020")}, {10, S("220")}, {14, S("1")}}});
    EXPECT_EQ(motivos(ImportaFuncionariosPlanilha(con(), CadastroPlanilha::Funcionarios, ruim, cli)),
              U(":2: função \"00099\" não cadastrada\n:2: data de admissão \"31/02/2020\" inválida\n"
                ":3: código \"ABC\" não é um número\n:3: item \"105\" não cadastrado"));
    EXPECT_EQ(retrato(), antes);
}

} // namespace
