// The data fixes of the console's "E_Social" tab: each pass asks naming its table, company
// and rows, writes the session company's rows only, a second run changes nothing, and a
// "Não" leaves every table as it was. The worksheet passes check every row first and
// name the refused ones with nothing written.
#include "tools/CorrecoesESocial.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

class CorrecoesESocialTest : public ::testing::Test {
protected:
    test::TestDatabase db;
    QStringList perguntas;
    bool resposta = true;
    PerguntaPasse pergunta = [this](const QString &t) {
        perguntas << t;
        return resposta;
    };

    db::Connection &con() { return db.connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    QString um(const QString &sql, const std::vector<QVariant> &p = {})
    {
        const auto r = exec(sql, p);
        return r.rows.empty() ? QString() : r.rows[0][0].toString().trimmed();
    }
    // Every column this file's passes may change, of both companies.
    QString estado()
    {
        QStringList l;
        for (const char *sql :
             {"SELECT EMPRESA, MATFUN, MESANO, CODSET, COD_CEI, CODAFT, REMERSSA FROM FOLGERAL ORDER BY 1, 2, 3",
              "SELECT EMPRESA, MATFUN, MESANO, CODSET FROM FOLMES ORDER BY 1, 2, 3",
              "SELECT EMP, CODIGO, CODCEI FROM FUNCIONARIOS ORDER BY 1, 2",
              "SELECT EMPRESA, CODIGO, CODSET FROM RDERES ORDER BY 1, 2",
              "SELECT EMPRESA, MATFUN, MESANO, CODRDE, INCINSS, VALOR FROM RDEGERAL ORDER BY 1, 2, 3, 4"})
            for (const auto &r : exec(QString::fromUtf8(sql)).rows) {
                QStringList c;
                for (const QVariant &v : r)
                    c << (v.typeId() == qMetaTypeId<Currency>() ? v.value<Currency>().toPlainText(2) : v.toString().trimmed());
                l << c.join(u',');
            }
        return l.join(u'|');
    }

    void SetUp() override
    {
        for (int e : {1, 2})
            exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (?, ?)"), {e, S("EMPRESA %1").arg(e)});
        for (int e : {1, 2}) {
            exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, FUNCAO, NIVSAL) VALUES (7, ?, 'ANA', '001001002', '01', 1)"), {e});
            exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, CODAFT, STATUS) VALUES (7, ?, '112026', '001001001', 0, 2)"), {e});
            exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, CODAFT, STATUS) VALUES (7, ?, '122026', '001001001', 0, 2)"), {e});
            exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET) VALUES (7, ?, '012027', '001001001')"), {e});
            exec(S("INSERT INTO RECFER (MATFUN, EMPRESA, MESPER1, INIAQU, FIMAQU, INIG01) VALUES (7, ?, '122026', '2025-01-01', '2025-12-31', '2026-12-01')"), {e});
            exec(S("INSERT INTO RECFER (MATFUN, EMPRESA, MESPER1, INIAQU, FIMAQU, INIG01) VALUES (7, ?, '112026', '2024-01-01', '2024-12-31', '2026-11-01')"), {e});
            exec(S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES) VALUES (7, ?, 1)"), {e});
            exec(S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN) VALUES (7, ?, 1, '101', 0)"), {e});
            exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS) VALUES ('101', ?, 'SALÁRIO', 'S')"), {e});
            exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCINSS) "
                   "VALUES (7, ?, '122026', '101', 0, 0, 1000, 'N')"), {e});
            exec(S("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, SETOR) VALUES (?, ?, '001001002')"), {e * 10, e});
        }
    }
};

TEST_F(CorrecoesESocialTest, EachFixChangesTheSessionCompanyOnceAndANoNothing)
{
    const struct {
        const char *nome;
        std::function<ResultadoLancamento(db::Connection &, const PerguntaPasse &)> passe;
        const char *tabela;
        long linhas;
        const char *confere;  // a query over company 1 whose answer the pass sets
        const char *esperado;
    } casos[] = {
        {"Por Setor em RDERES", [](db::Connection &c, const PerguntaPasse &p) { return SetorNasVerbasRescisao(c, 1, p); },
         "RDERES", 1, "SELECT CODSET FROM RDERES WHERE EMPRESA = 1", "001001001"},
        {"Setor", [](db::Connection &c, const PerguntaPasse &p) { return SetorDoCadastroNaFolha(c, 1, p); }, "FOLGERAL", 2,
         "SELECT LIST(DISTINCT CODSET) FROM FOLGERAL WHERE EMPRESA = 1", "001001002"},
        {"Atz CEI Funcionarios",
         [](db::Connection &c, const PerguntaPasse &p) { return CeiDosFuncionarios(c, 1, S("122026"), p); }, "FOLGERAL", 1,
         "SELECT COD_CEI FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = '122026'", "10"},  // after "Setor"
        {"Colocar Código Férias",
         [](db::Connection &c, const PerguntaPasse &p) { return FeriasNaFolhaDoMes(c, 1, S("122026"), p); }, "FOLGERAL", 1,
         "SELECT CODAFT FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = '122026'", "21"},
        {"Atz Zuzaz c/ Férias", [](db::Connection &c, const PerguntaPasse &p) { return FeriasNaFolhaDoAno(c, 1, 2026, p); },
         "FOLGERAL", 1, "SELECT CODAFT FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = '112026'", "21"},
        {"Atz. IncINSS RDE", [](db::Connection &c, const PerguntaPasse &p) { return IncidenciaInssDoAno(c, 1, 2026, p); },
         "RDEGERAL", 1, "SELECT INCINSS FROM RDEGERAL WHERE EMPRESA = 1", "S"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antes = estado();
        resposta = false;
        perguntas.clear();
        EXPECT_THROW(c.passe(con(), pergunta), RecusaLancamento);
        ASSERT_EQ(perguntas.size(), 1);
        EXPECT_TRUE(perguntas[0].contains(QString::fromUtf8(c.tabela))) << perguntas[0].toStdString();
        EXPECT_TRUE(perguntas[0].contains(S("empresa 1"))) << perguntas[0].toStdString();
        EXPECT_EQ(estado(), antes);

        resposta = true;
        const ResultadoLancamento r = c.passe(con(), pergunta);
        long alteradas = 0;
        for (const auto &[t, n] : r.alteradas)
            alteradas += n;
        EXPECT_GE(alteradas, c.linhas);
        EXPECT_EQ(um(QString::fromUtf8(c.confere)), QString::fromUtf8(c.esperado));
        perguntas.clear();
        const ResultadoLancamento de_novo = c.passe(con(), pergunta);
        EXPECT_TRUE(de_novo.alteradas.empty()) << "a second run changes nothing";
        EXPECT_EQ(de_novo.nadaAFazer, S("Na empresa 1 nenhuma linha de %1 precisa mudar: nada a fazer.")
                                          .arg(c.nome == std::string("Setor") ? S("FOLGERAL, FOLMES")
                                               : c.nome == std::string("Atz CEI Funcionarios") ? S("FUNCIONARIOS, FOLGERAL")
                                                                                              : QString::fromUtf8(c.tabela)));
        EXPECT_TRUE(perguntas.isEmpty()) << "nothing to change, nothing asked";
    }
    // company 2 was never touched
    EXPECT_EQ(um(S("SELECT LIST(DISTINCT CODSET) FROM FOLGERAL WHERE EMPRESA = 2")), S("001001001"));
    EXPECT_EQ(um(S("SELECT MAX(CODAFT) FROM FOLGERAL WHERE EMPRESA = 2")), S("0"));
    EXPECT_EQ(um(S("SELECT INCINSS FROM RDEGERAL WHERE EMPRESA = 2")), S("N"));
    EXPECT_EQ(um(S("SELECT CODSET FROM RDERES WHERE EMPRESA = 2")), S(""));
}

TEST_F(CorrecoesESocialTest, TheEstablishmentFollowsTheSector)
{
    // the register's sector has the establishment 10: after "Setor", the month's rows carry it too
    SetorDoCadastroNaFolha(con(), 1, pergunta);
    CeiDosFuncionarios(con(), 1, S("122026"), pergunta);
    EXPECT_EQ(um(S("SELECT CODCEI FROM FUNCIONARIOS WHERE EMP = 1")), S("10"));
    EXPECT_EQ(um(S("SELECT COD_CEI FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = '122026'")), S("10"));
    EXPECT_EQ(um(S("SELECT COD_CEI FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = '112026'")), S("")) << "other months kept";
    EXPECT_THROW(CeiDosFuncionarios(con(), 1, S("2026"), pergunta), RecusaLancamento);
}

TEST_F(CorrecoesESocialTest, WorksheetRowsAreCheckedWholeFirst)
{
    const QString antes = estado();
    try {
        ItensDaPlanilha(con(), 1,
                        {{S("Funcionário"), S("Verba"), S("Mês"), S(""), S("Valor")},
                         {S("7"), S("101"), S("202612"), S(""), S("50,00")},
                         {S("X"), S("101"), S("202612"), S(""), S("1,00")},
                         {S("7"), S("999"), S("202612"), S(""), S("1,00")},
                         {S("7"), S("101"), S("202601"), S(""), S("1,00")}},
                        pergunta);
        ADD_FAILURE() << "refused rows must stop the pass";
    } catch (const RecusaLancamento &e) {
        EXPECT_TRUE(e.texto().contains(S("linha 3: funcionário \"X\" não é um número"))) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(S("linha 4: verba 999 não existe"))) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(S("linha 5: o funcionário 7 não tem folha em 01/2026"))) << e.texto().toStdString();
        EXPECT_FALSE(e.texto().contains(S("linha 1"))) << "the heading is not a row";
    }
    EXPECT_EQ(estado(), antes);

    const ResultadoLancamento r = ItensDaPlanilha(con(), 1, {{S("7"), S("101"), S("202612"), S(""), S("50,00")}}, pergunta);
    EXPECT_EQ(r.alteradas.at(S("RDEGERAL")), 1);
    EXPECT_EQ(um(S("SELECT CAST(VALOR AS INTEGER) FROM RDEGERAL WHERE EMPRESA = 1 AND CODRDE = '101'")), S("1050"));
    EXPECT_EQ(um(S("SELECT CAST(VALOR AS INTEGER) FROM RDEGERAL WHERE EMPRESA = 2 AND CODRDE = '101'")), S("1000"));

    // The same worksheet run again adds nothing a second time and says so without asking;
    // with its heading row too, and in another row order, it is the same worksheet.
    perguntas.clear();
    for (const QList<QStringList> &mesma : {QList<QStringList>{{S("7"), S("101"), S("202612"), S(""), S("50,00")}},
                                           QList<QStringList>{{S("Funcionário"), S("Verba"), S("Mês"), S(""), S("Valor")},
                                                              {S("7"), S("101"), S("202612"), S(""), S("50,00")}}}) {
        const ResultadoLancamento r2 = ItensDaPlanilha(con(), 1, mesma, pergunta);
        EXPECT_TRUE(r2.incluidas.empty() && r2.alteradas.empty());
        EXPECT_TRUE(r2.nadaAFazer.startsWith(S("Esta planilha (1 linha) já foi lançada no histórico da empresa 1 em ")))
            << r2.nadaAFazer.toStdString();
    }
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(um(S("SELECT CAST(VALOR AS INTEGER) FROM RDEGERAL WHERE EMPRESA = 1 AND CODRDE = '101'")), S("1050"));
    // Another worksheet (another amount) and another company are other worksheets.
    EXPECT_EQ(ItensDaPlanilha(con(), 1, {{S("7"), S("101"), S("202612"), S(""), S("5,00")}}, pergunta).alteradas.at(S("RDEGERAL")), 1);
    EXPECT_EQ(ItensDaPlanilha(con(), 2, {{S("7"), S("101"), S("202612"), S(""), S("50,00")}}, pergunta).alteradas.at(S("RDEGERAL")), 1);
    EXPECT_EQ(um(S("SELECT CAST(VALOR AS INTEGER) FROM RDEGERAL WHERE EMPRESA = 1 AND CODRDE = '101'")), S("1055"));
    EXPECT_EQ(um(S("SELECT CAST(VALOR AS INTEGER) FROM RDEGERAL WHERE EMPRESA = 2 AND CODRDE = '101'")), S("1050"));

    EXPECT_THROW(RemessasDaPlanilha(con(), 1, S("122026"), {{S("8"), S("77")}}, pergunta), RecusaLancamento);
    RemessasDaPlanilha(con(), 1, S("122026"), {{S("Mat"), S("Remessa")}, {S("7"), S("77")}}, pergunta);
    EXPECT_EQ(um(S("SELECT REMERSSA FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = '122026'")), S("77"));
    EXPECT_EQ(um(S("SELECT REMERSSA FROM FOLGERAL WHERE EMPRESA = 2 AND MESANO = '122026'")), S(""));
}

} // namespace
