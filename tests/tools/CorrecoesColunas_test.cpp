// The console's column fixes: each copies or recomputes a column of the session company's
// rows, counts before asking, and a rerun finds nothing to change.
#include "tools/CorrecoesColunas.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

class CorrecoesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = std::make_unique<test::TestDatabase>();
        for (int e : {71, 72})
            exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (?, 'E')"), {e});
        auto func = [&](int cod, int emp, const char *nome, const char *adm, int codaft) {
            exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, FUNCAO, CODCON, ADMISSAO, CODAFT, DEPIR, DEPSF) "
                   "VALUES (?, ?, ?, '01', 'C01', 3, ?, ?, 0, 0)"),
                 {cod, emp, QString::fromUtf8(nome), QString::fromUtf8(adm), codaft});
        };
        func(1, 71, "ANA", "2015-03-10", 0);
        func(2, 71, "BRUNO", "2016-01-05", 0);
        func(3, 71, "CARLA", "2017-01-05", 5);  // terminated
        func(1, 72, "OUTRA ANA", "2015-03-10", 0);
    }
    db::Connection &con() { return m_db->connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    QStringList linhas(const QString &sql)
    {
        QStringList l;
        const db::QueryResult q = exec(sql);
        for (const db::Row &r : q.rows) {
            QStringList c;
            for (size_t i = 0; i < r.size(); ++i) {
                const QVariant &v = r[i];
                if (v.isNull())
                    c << S("-");
                else if (q.columns[i].type == db::ColumnType::Numeric)
                    c << Currency::fromVariant(v)->toPlainText(q.columns[i].scale);
                else
                    c << v.toString().trimmed();
            }
            l << c.join(S("|"));
        }
        return l;
    }
    ResultadoCorrecao corrige(CorrecaoColuna c, bool resposta = true)
    {
        m_pergunta.clear();
        return CorrigeColuna(con(), c, 71, S("031990"), 1, [&](const QString &t) {
            m_pergunta = t;
            return resposta;
        });
    }
    std::unique_ptr<test::TestDatabase> m_db;
    QString m_pergunta;
};

TEST_F(CorrecoesTest, EachFixChangesOnlyTheCompanysRowsAndARerunFindsNothing)
{
    exec(S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, DEPIR, DEPSF) VALUES (1, 71, 'A', 0, 0)"));
    exec(S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, DEPIR, DEPSF) VALUES (1, 71, 'B', 0, 1)"));
    exec(S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, DEPIR, DEPSF) VALUES (1, 72, 'C', 0, 0)"));
    // The counts drifted from the dependants (as an old import left them).
    exec(S("UPDATE FUNCIONARIOS SET DEPIR = 0, DEPSF = 0"));
    exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, CBOSEFIP) VALUES ('C01', 71, 1, '41105')"));
    exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, CBOSEFIP) VALUES ('C01', 71, 2, '99999')"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO, CODCON) VALUES (1, 71, '011990', NULL, 1)"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO, CODCON) VALUES (1, 71, '021990', 'X99', 3)"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO, CODCON) VALUES (1, 72, '011990', NULL, 1)"));
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET) VALUES (1, 71, '031990', '02')"));
    exec(S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, CODSET) VALUES (1, 71, '031990', '101', 0, 1, '01')"));
    exec(S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, CODSET) VALUES (1, 71, '021990', '101', 0, 1, '01')"));

    struct Caso {
        CorrecaoColuna correcao;
        const char *consulta;
        QStringList esperado;
        const char *pergunta;
    };
    const Caso casos[] = {
        {CorrecaoColuna::SalarioFamilia, "SELECT CODIGO, EMP, DEPIR, DEPSF FROM FUNCIONARIOS WHERE CODIGO = 1 ORDER BY EMP",
         {S("1|71|2|1"), S("1|72|0|0")}, "Atz. Sal. Familia: na empresa 71 serão alteradas FUNCIONARIOS 1 linha. Confirma?"},
        {CorrecaoColuna::Cbo, "SELECT CODIGO, CBOSEFIP FROM FUNCIONARIOS WHERE EMP = 71 ORDER BY CODIGO",
         {S("1|41105"), S("2|41105"), S("3|41105")}, nullptr},
        {CorrecaoColuna::FuncaoVazia, "SELECT EMPRESA, MESANO, FUNCAO FROM FOLGERAL ORDER BY EMPRESA, MESANO",
         {S("71|011990|C01"), S("71|021990|X99"), S("72|011990|-")}, nullptr},
        {CorrecaoColuna::FuncaoHistorico, "SELECT EMPRESA, MESANO, FUNCAO FROM FOLGERAL ORDER BY EMPRESA, MESANO",
         {S("71|011990|C01"), S("71|021990|C01"), S("72|011990|-")}, nullptr},
        {CorrecaoColuna::ContratoHistorico, "SELECT EMPRESA, MESANO, CODCON FROM FOLGERAL ORDER BY EMPRESA, MESANO",
         {S("71|011990|3"), S("71|021990|3"), S("72|011990|1")},
         "Por Tipo Cont Zuzaz: na empresa 71 serão alteradas FOLGERAL 1 linha. Confirma?"},
        {CorrecaoColuna::SetorItensMes, "SELECT MESANO, CODSET FROM RDEMES ORDER BY MESANO",
         {S("021990|01"), S("031990|02")}, nullptr},
    };
    for (const Caso &c : casos) {
        const ResultadoCorrecao r = corrige(c.correcao);
        EXPECT_FALSE(r.linhas.alteradas.empty()) << c.consulta;
        if (c.pergunta)
            EXPECT_EQ(m_pergunta, QString::fromUtf8(c.pergunta));
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)), c.esperado) << c.consulta;
        const ResultadoCorrecao de_novo = corrige(c.correcao);
        EXPECT_TRUE(de_novo.linhas.alteradas.empty()) << c.consulta;
        EXPECT_TRUE(m_pergunta.isEmpty()) << c.consulta;  // nothing to change: nothing asked
        EXPECT_TRUE(de_novo.linhas.nadaAFazer.startsWith(S("Na empresa 71 nenhuma linha de ")) &&
                    de_novo.linhas.nadaAFazer.endsWith(S(" precisa mudar: nada a fazer.")))
            << de_novo.linhas.nadaAFazer.toStdString();
    }
}

TEST_F(CorrecoesTest, TheHistorySyncSetsTheMonthBoundsAndLeavesThe13thAlone)
{
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, NOME, CODSET) VALUES (2, 71, '022024', 'NOME ANTIGO', NULL)"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, NOME, CODSET) VALUES (2, 71, '132024', 'NOME ANTIGO', NULL)"));
    // A no keeps everything.
    EXPECT_THROW(corrige(CorrecaoColuna::SincronizaHistorico, false), RecusaLancamento);
    EXPECT_EQ(linhas(S("SELECT NOME FROM FOLGERAL WHERE MESANO = '022024'")), QStringList{S("NOME ANTIGO")});
    corrige(CorrecaoColuna::SincronizaHistorico);
    EXPECT_EQ(linhas(S("SELECT MESANO, NOME, CODSET, DATINI, DATFIM FROM FOLGERAL ORDER BY MESANO")),
              (QStringList{S("022024|BRUNO|01|2024-02-01|2024-02-29"), S("132024|NOME ANTIGO|-|-|-")}));
}

TEST_F(CorrecoesTest, TheVacationDueDateOfTheOnlyReceiptAndTheOnesWithSeveralNamed)
{
    exec(S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, INIAQU, FIMAQU) VALUES (1, 71, '2016-06-01', '2015-01-01', '2015-12-31')"));
    exec(S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01) VALUES (2, 71, '2017-02-01')"));
    exec(S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01) VALUES (2, 71, '2018-02-01')"));
    const ResultadoCorrecao r = corrige(CorrecaoColuna::VencimentoFerias);
    EXPECT_EQ(r.aviso, S("Funcionários com mais de um recibo de férias, não alterados: 2"));
    EXPECT_EQ(linhas(S("SELECT MATFUN, INIAQU, FIMAQU FROM RECFER ORDER BY MATFUN, INIG01")),
              (QStringList{S("1|2015-03-10|2016-03-09"), S("2|-|-"), S("2|-|-")}));
    EXPECT_EQ(linhas(S("SELECT CODIGO, EMP, VENCFER FROM FUNCIONARIOS ORDER BY EMP, CODIGO")),
              (QStringList{S("1|71|2017-03-09"), S("2|71|-"), S("3|71|-"), S("1|72|-")}));
}

} // namespace

namespace {

class CorrecoesConstantesTest : public CorrecoesTest {
protected:
    ResultadoCorrecao corrigeCom(CorrecaoColuna c, const ConstantesCorrecao &k, bool resposta = true)
    {
        m_pergunta.clear();
        return CorrigeColuna(con(), c, 71, k, [&](const QString &t) {
            m_pergunta = t;
            return resposta;
        });
    }
    void limpa()
    {
        for (const char *t : {"RDEGERAL", "FOLGERAL", "RDEFER", "RECFER", "RDERES", "RESCISOES", "MEDIAS", "EMPRESTIMOS",
                              "TABREMDESC", "DEPENDENTES", "RDEFIXAS"})
            exec(S("DELETE FROM %1").arg(QString::fromUtf8(t)));
        exec(S("UPDATE FUNCIONARIOS SET CODAFT = 0, DESLIG = NULL WHERE CODIGO <> 3"));
    }
    ConstantesCorrecao uniao(int funcionario, int ano)
    {
        ConstantesCorrecao c = k(funcionario, ano);
        c.codigo = S("530");
        c.cnpj = S("12345678000199");
        return c;
    }
    ConstantesCorrecao k(int funcionario = 0, int ano = 0, const char *mes = "")
    {
        ConstantesCorrecao c;
        c.mesAno = QString::fromUtf8(mes);
        c.tabSalarios = 1;
        c.funcionario = funcionario;
        c.ano = ano;
        return c;
    }
};

TEST_F(CorrecoesConstantesTest, EachFixChangesItsRowsOnceAndNamesWhatItChanges)
{
    exec(S("INSERT INTO SINDICATOS (CNPJ, NOME) VALUES ('12345678000199', 'SINDICATO')"));
    struct Caso {
        CorrecaoColuna correcao;
        ConstantesCorrecao k;
        QStringList dados;
        const char *consulta;
        QStringList esperado;
        const char *pergunta;
    };
    const Caso casos[] = {
        // Employee 1's history: the period of each month (13th in December), the salary of the
        // last salary item and the gross without the complementary item; employee 2 untouched.
        {CorrecaoColuna::PeriodoHistorico, k(1),
         {S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '022024')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '132024')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (2, 71, '022024')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 72, '022024')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '101', 1000)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '129', 1200)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, TIPORDE) VALUES (1, 71, '022024', '110', 99, 9)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '132024', '110', 300)"),
          S("UPDATE FOLGERAL SET SALMES = 5, BRUTO = 7")},
         "SELECT MATFUN, EMPRESA, MESANO, DATINI, DATFIM, SALMES, BRUTO FROM FOLGERAL ORDER BY EMPRESA, MATFUN, MESANO",
         {S("1|71|022024|2024-02-01|2024-02-29|1200.0000|2200.0000"), S("1|71|132024|2024-12-01|2024-12-31|0.0000|300.0000"),
          S("2|71|022024|-|-|5.0000|7.0000"), S("1|72|022024|-|-|5.0000|7.0000")},
         "Atz Periodo Zuzaz: na empresa 71, funcionário 1 serão alteradas RDEGERAL 4 linhas, FOLGERAL 2 linhas. Confirma?"},
        // Dependants whose company holds no employee of their code come to the session company,
        // unless another company has an employee of that code.
        {CorrecaoColuna::DependentesEmpresa, k(),
         {S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME) VALUES (2, 9, 'ORFAO')"),
          S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME) VALUES (1, 9, 'AMBIGUO')"),
          S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME) VALUES (1, 72, 'CERTO')")},
         "SELECT NOME, EMP FROM DEPENDENTES ORDER BY NOME", {S("AMBIGUO|9"), S("CERTO|72"), S("ORFAO|71")}, nullptr},
        {CorrecaoColuna::FuncaoDecimo, k(0, 2024),
         {S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (1, 71, '132024', 'X')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (1, 71, '142024', 'X')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (1, 71, '122024', 'X')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (1, 72, '132024', 'X')")},
         "SELECT EMPRESA, MESANO, FUNCAO FROM FOLGERAL ORDER BY EMPRESA, MESANO",
         {S("71|122024|X"), S("71|132024|C01"), S("71|142024|C01"), S("72|132024|X")},
         "Atz Setor em FOLMES: na empresa 71, ano 2024 serão alteradas FOLGERAL 2 linhas. Confirma?"},
        {CorrecaoColuna::ContaContabil, k(),
         {S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, CTACONTABIL) VALUES ('101', 71, '3.1.01')"),
          S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, CTACONTABIL) VALUES ('101', 72, '9.9.99')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '022024')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '101', 10)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '102', 10)"),
          S("INSERT INTO RDERES (CODIGO, EMPRESA, CODRDE, VALOR) VALUES (3, 71, '101', 10)")},
         "SELECT 'G', CODRDE, CTA_CONTABIL FROM RDEGERAL UNION ALL SELECT 'R', CODRDE, CTA_CONTABIL FROM RDERES ORDER BY 1, 2",
         {S("G|101|3.1.01"), S("G|102|-"), S("R|101|3.1.01")}, nullptr},
        {CorrecaoColuna::ItensRescisao, k(),
         {S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO) VALUES (3, 71, 1, '052024')"),
          S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO) VALUES (3, 71, 2, '062024')"),
          S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, VALOR, MESANO) VALUES (3, 71, 1, '101', 10, '012000')"),
          S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, VALOR, MESANO) VALUES (3, 71, 2, '501', 4, NULL)")},
         "SELECT VIARES, CODRDE, MESANO, VALREM, VALDES FROM RDERES ORDER BY VIARES",
         {S("1|101|052024|10.0000|0.0000"), S("2|501|062024|0.0000|4.0000")}, nullptr},
        // The latest termination's reason and date on the employee.
        {CorrecaoColuna::RescisaoFuncionario, k(),
         {S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, CODAFT) VALUES (2, 71, 1, '2023-01-10', 11)"),
          S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, CODAFT) VALUES (2, 71, 2, '2024-05-20', 12)"),
          S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, CODAFT) VALUES (1, 72, 1, '2024-05-20', 12)")},
         "SELECT CODIGO, EMP, CODAFT, DESLIG FROM FUNCIONARIOS WHERE CODIGO < 3 ORDER BY EMP, CODIGO",
         {S("1|71|0|-"), S("2|71|12|2024-05-20"), S("1|72|0|-")}, nullptr},
        {CorrecaoColuna::MediaPara, k(),
         {S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, ADMISSAO, SAIDA, CODAFT) VALUES (2, 71, 1, '2016-01-05', "
            "'2024-05-20', 12)"),
          S("INSERT INTO MEDIAS (MATFUN, EMPRESA, MEDIA_PARA) VALUES (2, 71, '1')"),
          S("INSERT INTO MEDIAS (MATFUN, EMPRESA, MEDIA_PARA) VALUES (1, 71, '1')")},
         "SELECT MATFUN, DATAINI, DATAFIM, MEDIA_PARA FROM MEDIAS ORDER BY MATFUN",
         {S("1|-|-|1"), S("2|2016-01-05|2024-05-20|0")}, nullptr},
        // 30 hours in the acquisition year (a month outside it and the 13th left out): 30 / 12 = 2,5 -> 3.
        {CorrecaoColuna::QtdExtrasFerias, k(),
         {S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, INIAQU, FIMAQU) VALUES (1, 71, '2024-03-01', '2023-01-01', "
            "'2023-12-31')"),
          S("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT) VALUES (1, 71, '2024-03-01', '110', 0)"),
          S("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT) VALUES (1, 71, '2024-03-01', '125', 7)"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '032023')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, QUANT, DATINI) VALUES (1, 71, '032023', '110', 20, "
            "'2023-03-01')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, QUANT, DATINI) VALUES (1, 71, '042023', '110', 10, "
            "'2023-04-01')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, QUANT, DATINI) VALUES (1, 71, '132023', '110', 50, "
            "'2023-12-01')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, QUANT, DATINI) VALUES (1, 71, '012024', '110', 50, "
            "'2024-01-01')")},
         "SELECT CODRDE, QUANT FROM RDEFER ORDER BY CODRDE", {S("110|3.0000"), S("125|7.0000")}, nullptr},
        {CorrecaoColuna::SalarioBaseFerias, k(0, 0, "032024"),
         {S("UPDATE FUNCIONARIOS SET SALARIO = 2500 WHERE CODIGO = 1"),
          S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SALMES) VALUES (1, 71, '2024-03-01', '032024', 1)"),
          S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SALMES) VALUES (1, 71, '2023-03-01', '032023', 1)")},
         "SELECT MESPER1, SALMES FROM RECFER ORDER BY INIG01", {S("032023|1.0000"), S("032024|2500.0000")},
         "Atz Sal Base Ferias: na empresa 71, mês 032024 serão alteradas RECFER 1 linha. Confirma?"},
        // Bruno, admitted 05/01/2016: his first receipt only.
        {CorrecaoColuna::InicioAquisitivo, k(0, 2017),
         {S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, INIAQU) VALUES (2, 71, '2017-10-01', '2017-02-01')"),
          S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, INIAQU) VALUES (2, 71, '2018-10-01', '2017-06-01')")},
         "SELECT INIG01, INIAQU, FIMAQU FROM RECFER ORDER BY INIG01",
         {S("2017-10-01|2016-01-05|2017-01-04"), S("2018-10-01|2017-06-01|-")}, nullptr},
        {CorrecaoColuna::BrutoDezembro, k(1, 2024),
         {S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '122024')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '122024', '101', 1000)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '122024', '520', 150)"),
          S("UPDATE FOLGERAL SET BRUTO = 1, DESCTO = 2, LIQUIDO = 3")},
         "SELECT BRUTO, DESCTO, LIQUIDO FROM FOLGERAL", {S("1000.0000|150.0000|850.0000")},
         "Bruto: na empresa 71, funcionário 1, ano 2024 serão alteradas FOLGERAL 1 linha. Confirma?"},
        // Three instalments of 100 in the history and three to pay: settled; the other loan has
        // two of its three.
        {CorrecaoColuna::Emprestimos, k(),
         {S("INSERT INTO EMPRESTIMOS (CODIGO, MATFUN, EMPRESA, CODRDE, VALOR_PAR, TOTAL_PAR, STATUS) VALUES (50, 1, 71, '540', "
            "100, 3, 'A')"),
          S("INSERT INTO EMPRESTIMOS (CODIGO, MATFUN, EMPRESA, CODRDE, VALOR_PAR, TOTAL_PAR, STATUS) VALUES (51, 2, 71, '540', "
            "80, 3, 'A')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '012024', '540', 100)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '540', 100)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '032024', '540', 100)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '042024', '540', 90)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (2, 71, '012024', '540', 80)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (2, 71, '022024', '540', 80)")},
         "SELECT CODIGO, TOTAL_APAG, STATUS FROM EMPRESTIMOS UNION ALL SELECT MATFUN, ORIGEM, MESANO FROM RDEGERAL ORDER BY 1, 3",
         {S("1|50|012024"), S("1|50|022024"), S("1|50|032024"), S("1|-|042024"), S("2|51|012024"), S("2|51|022024"),
          S("50|3|Q"), S("51|2|A")},
         nullptr},
        // Who paid the union item 530 in 2024 (not in 2023, not in the other company) gets its union.
        {CorrecaoColuna::SindicatoHistorico, uniao(0, 2024),
         {S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '032024', '530', 20)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (2, 71, '032023', '530', 20)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 72, '032024', '530', 20)")},
         "SELECT EMP, CODIGO, CNPJSIND FROM FUNCIONARIOS ORDER BY EMP, CODIGO",
         {S("71|1|12345678000199"), S("71|2|-"), S("71|3|-"), S("72|1|-")},
         "Por Sind Cadastro: na empresa 71, ano 2024, item 530, sindicato 12345678000199 serão alteradas FUNCIONARIOS 1 linha. "
         "Confirma?"},
        // Who has the fixed item, above code 1.
        {CorrecaoColuna::SindicatoFixos, uniao(1, 0),
         {S("UPDATE FUNCIONARIOS SET CNPJSIND = NULL"),
          S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE) VALUES (1, 71, '530')"),
          S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE) VALUES (2, 71, '530')"),
          S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE) VALUES (3, 71, '531')")},
         "SELECT EMP, CODIGO, CNPJSIND FROM FUNCIONARIOS ORDER BY EMP, CODIGO",
         {S("71|1|-"), S("71|2|12345678000199"), S("71|3|-"), S("72|1|-")}, nullptr},
        {CorrecaoColuna::NomesAnonimos, k(), {}, "SELECT EMP, CODIGO, NOME FROM FUNCIONARIOS ORDER BY EMP, CODIGO",
         {S("71|1|Funcionário Nr - 000001"), S("71|2|Funcionário Nr - 000002"), S("71|3|CARLA"), S("72|1|OUTRA ANA")},
         "Abrir Cad Func: na empresa 71 serão alteradas FUNCIONARIOS 2 linhas. Confirma?"},
    };
    for (const Caso &c : casos) {
        limpa();
        for (const QString &sql : c.dados)
            exec(sql);
        const QStringList antes = linhas(QString::fromUtf8(c.consulta));
        // A no leaves everything as it was.
        EXPECT_THROW(corrigeCom(c.correcao, c.k, false), RecusaLancamento) << c.consulta;
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)), antes);
        const ResultadoCorrecao r = corrigeCom(c.correcao, c.k);
        EXPECT_FALSE(r.linhas.alteradas.empty()) << c.consulta;
        if (c.pergunta)
            EXPECT_EQ(m_pergunta, QString::fromUtf8(c.pergunta));
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)), c.esperado) << c.consulta;
        const ResultadoCorrecao de_novo = corrigeCom(c.correcao, c.k);
        EXPECT_TRUE(de_novo.linhas.alteradas.empty()) << c.consulta;
        EXPECT_TRUE(m_pergunta.isEmpty()) << c.consulta << " " << m_pergunta.toStdString();
        // Said naming the company (and what the fix was given) and its tables.
        EXPECT_TRUE(de_novo.linhas.nadaAFazer.startsWith(S("Na empresa 71")) &&
                    de_novo.linhas.nadaAFazer.endsWith(S(" precisa mudar: nada a fazer.")))
            << de_novo.linhas.nadaAFazer.toStdString();
    }
}

TEST_F(CorrecoesConstantesTest, AMissingEmployeeOrYearIsRefusedAndAFailureHalfWayUndoesTheWholeFix)
{
    struct Caso {
        CorrecaoColuna correcao;
        ConstantesCorrecao k;
        const char *texto;
    };
    const Caso casos[] = {
        {CorrecaoColuna::PeriodoHistorico, k(0), "Atz Periodo Zuzaz: informe o funcionário; nada foi gravado."},
        {CorrecaoColuna::PeriodoHistorico, k(3), nullptr},  // terminated but still his company's: accepted
        {CorrecaoColuna::BrutoDezembro, k(9, 2024), "Funcionário 9 não cadastrado na empresa 71."},
        {CorrecaoColuna::FuncaoDecimo, k(0, 0), "Atz Setor em FOLMES: informe o ano; nada foi gravado."},
        {CorrecaoColuna::SalarioBaseFerias, k(0, 0, "132024"), "Atz Sal Base Ferias: informe o mês como MMAAAA; nada foi gravado."},
        {CorrecaoColuna::SindicatoFixos, uniao(0, 0), "Tirar C Sindical: o sindicato de CNPJ 12345678000199 não está cadastrado; "
                                                      "nada foi gravado."},
    };
    for (const Caso &c : casos) {
        if (!c.texto) {
            EXPECT_NO_THROW(corrigeCom(c.correcao, c.k));
            continue;
        }
        try {
            corrigeCom(c.correcao, c.k);
            ADD_FAILURE() << c.texto;
        } catch (const RecusaLancamento &e) {
            EXPECT_EQ(e.texto(), QString::fromUtf8(c.texto));
        }
    }
    // A company that does not exist in this database.
    EXPECT_THROW(CorrigeColuna(con(), CorrecaoColuna::Emprestimos, 99, k(), nullptr), RecusaLancamento);

    // The history items are written first; the header fails: the items' period is undone too.
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '022024')"));
    exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '101', 1000)"));
    exec(S("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste'"));
    exec(S("CREATE TRIGGER T_TESTE_FALHA FOR FOLGERAL BEFORE UPDATE AS BEGIN IF (NEW.DATINI IS NOT NULL) THEN "
           "EXCEPTION E_TESTE_FALHA; END"));
    EXPECT_ANY_THROW(corrigeCom(CorrecaoColuna::PeriodoHistorico, k(1)));
    EXPECT_EQ(linhas(S("SELECT DATINI FROM RDEGERAL")), QStringList{S("-")});
    exec(S("DROP TRIGGER T_TESTE_FALHA"));
}

TEST_F(CorrecoesConstantesTest, TheProvisionsComeFromTheFgtsBaseAndAnOverflowIsRefusedNamingTheRow)
{
    exec(S("UPDATE EMPRESA SET PROV_FER = 11.11, MULTA_FGTS = 40, DIV_MULTAFGTS = 100 WHERE CODIGO = 71"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '022024')"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (2, 71, '022024')"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 72, '022024')"));
    exec(S("UPDATE FOLGERAL SET BASFGTS = 1234.56"));
    exec(S("UPDATE FOLGERAL SET BASFGTS = 0 WHERE MATFUN = 2"));  // already right: zero provisions
    const ConstantesCorrecao nada = k();
    const ResultadoCorrecao r = corrigeCom(CorrecaoColuna::Provisoes, nada);
    EXPECT_EQ(m_pergunta, S("Atz Provisões: na empresa 71 serão alteradas FOLGERAL 1 linha. Confirma?"));
    EXPECT_EQ(r.linhas.alteradas.at(S("FOLGERAL")), 1);
    // 1234,56 x 11,11% = 137,159616 -> 137,1596; / 12 = 102,88; x 40 / 100 = 493,824.
    EXPECT_EQ(linhas(S("SELECT EMPRESA, MATFUN, PROV_FER, PROV_DEC, MULTA_FGTS FROM FOLGERAL ORDER BY EMPRESA, MATFUN")),
              (QStringList{S("71|1|137.1596|102.8800|493.8240"), S("71|2|0.0000|0.0000|0.0000"), S("72|1|0.0000|0.0000|0.0000")}));
    EXPECT_TRUE(corrigeCom(CorrecaoColuna::Provisoes, nada).linhas.alteradas.empty());

    // A rate that makes one header's fine leave the column: refused naming it, nothing written.
    exec(S("UPDATE EMPRESA SET PROV_FER = 12, MULTA_FGTS = 90000000000000, DIV_MULTAFGTS = 1 WHERE CODIGO = 71"));
    exec(S("UPDATE FOLGERAL SET BASFGTS = 200000 WHERE MATFUN = 2"));
    try {
        corrigeCom(CorrecaoColuna::Provisoes, nada);
        ADD_FAILURE();
    } catch (const RecusaLancamento &e) {
        EXPECT_EQ(e.texto(), S("Atz Provisões: a provisão do funcionário 1 no mês 022024 (base do FGTS 1.234,56) não cabe no campo; "
                               "nada foi gravado."));
    }
    EXPECT_EQ(linhas(S("SELECT PROV_FER FROM FOLGERAL WHERE EMPRESA = 71 ORDER BY MATFUN")),
              (QStringList{S("137.1596"), S("0.0000")}));
    exec(S("UPDATE EMPRESA SET DIV_MULTAFGTS = 0 WHERE CODIGO = 71"));
    EXPECT_THROW(corrigeCom(CorrecaoColuna::Provisoes, nada), RecusaLancamento);
}

// The fixes that write more than one table: the first table is written, the second fails,
// and both are as they were (the question was asked first).
TEST_F(CorrecoesConstantesTest, AFixOverTwoTablesFailingOnTheSecondLeavesBothAsBefore)
{
    struct Caso {
        CorrecaoColuna correcao;
        QStringList dados;
        const char *gatilho;  // fails the second table's writes
        const char *consulta; // both tables
    };
    const Caso casos[] = {
        {CorrecaoColuna::VencimentoFerias,
         {S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01) VALUES (1, 71, '2016-06-01')")},
         "CREATE TRIGGER T_TESTE_FALHA FOR FUNCIONARIOS BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_FALHA; END",
         "SELECT 'R', MATFUN, EMPRESA, INIAQU, FIMAQU FROM RECFER UNION ALL SELECT 'F', CODIGO, EMP, VENCFER, VENCFER "
         "FROM FUNCIONARIOS ORDER BY 1, 2, 3"},
        {CorrecaoColuna::ContaContabil,
         {S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, CTACONTABIL) VALUES ('101', 71, '3.1.01')"),
          S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, VALOR) VALUES (1, 71, 1, '101', 10)"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '101', 10)")},
         "CREATE TRIGGER T_TESTE_FALHA FOR RDEGERAL BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_FALHA; END",
         "SELECT 'R', CODRDE, CTA_CONTABIL FROM RDERES UNION ALL SELECT 'G', CODRDE, CTA_CONTABIL FROM RDEGERAL ORDER BY 1"},
        {CorrecaoColuna::Emprestimos,
         {S("INSERT INTO EMPRESTIMOS (CODIGO, MATFUN, EMPRESA, CODRDE, VALOR_PAR, TOTAL_PAR, STATUS) VALUES (50, 1, 71, '540', "
            "100, 1, 'A')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '012024', '540', 100)")},
         "CREATE TRIGGER T_TESTE_FALHA FOR EMPRESTIMOS BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_FALHA; END",
         "SELECT 'E', CODIGO, TOTAL_APAG, STATUS FROM EMPRESTIMOS UNION ALL SELECT 'G', MATFUN, ORIGEM, MESANO FROM RDEGERAL "
         "ORDER BY 1"},
    };
    exec(S("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste'"));
    for (const Caso &c : casos) {
        limpa();
        for (const QString &sql : c.dados)
            exec(sql);
        const QStringList antes = linhas(QString::fromUtf8(c.consulta));
        exec(QString::fromUtf8(c.gatilho));
        EXPECT_ANY_THROW(corrigeCom(c.correcao, k())) << c.gatilho;
        EXPECT_FALSE(m_pergunta.isEmpty()) << c.gatilho;
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)), antes) << c.gatilho;
        exec(S("DROP TRIGGER T_TESTE_FALHA"));
        // Without the failure the fix writes both tables.
        const ResultadoCorrecao r = corrigeCom(c.correcao, k());
        EXPECT_EQ(r.linhas.alteradas.size(), 2u) << c.gatilho;
        EXPECT_NE(linhas(QString::fromUtf8(c.consulta)), antes) << c.gatilho;
    }
}

} // namespace
