// The console's rebuilds, purges and comparison sheets: each pass asks before writing,
// writes in one transaction, answers what it changed, and a no, a refusal or a failure
// half-way leaves every table as it was.
#include "tools/ReconstrucoesRotinas.h"
#include "tools/screens/Rotinas.h"
#include "app/ShellFixture.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Builds the QString at compile time, so it takes string literals only. Text held in a const char*
// at run time, such as the amounts and the trigger bodies below, goes through QString::fromUtf8
// instead.
#define S QStringLiteral

// Gives each test two companies, 71 and 72, and four employees. Employee code 1 exists in both, so
// a pass that selects by code without the company touches the wrong person and the row comparisons
// show it.
class ReconstrucoesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests create the same exception E_TESTE_FALHA and never drop it, and SetUp inserts the
        // same companies again, so each test must start from a database of its own.
        m_db = std::make_unique<test::TestDatabase>();
        for (int e : {71, 72})
            exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (?, ?)"), {e, S("EMPRESA %1").arg(e)});
        exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('01', 71, 'PRODUÇÃO')"));
        exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('02', 71, 'ESCRITÓRIO')"));
        funcionario(1, 71, S("ANA SOUZA"), S("01"), 0);
        funcionario(2, 71, S("BRUNO LIMA"), S("01"), 0);
        funcionario(3, 71, S("CARLA DIAS"), S("02"), 5);  // terminated
        funcionario(1, 72, S("OUTRA ANA"), S("01"), 0);   // same code, other company
    }
    // Adds an employee. A codaft of 0 is a working employee, while 5 is what the tests use for a
    // terminated one. The CPF is ten fixed digits plus the code, so it has 11 digits only for
    // codes 1 to 9: code 1 gives 12345678901. Both employees with code 1 share that CPF.
    void funcionario(int codigo, int emp, const QString &nome, const QString &setor, int codaft)
    {
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, ADMISSAO, SETOR, FUNCAO, NIVSAL, CODAFT, SALARIO) "
               "VALUES (?, ?, ?, ?, '2020-03-02', ?, '01.001', 2, ?, 2000)"),
             {codigo, emp, nome, S("1234567890%1").arg(codigo), setor, codaft});
    }
    // Writes one month's header in the history. The month is text, month before year: 031990 is
    // March 1990. Amounts go in as text and the database converts them, so no binary floating
    // point is involved. IRRF is fixed at 10, a value the INSS/IRRF comparison relies on.
    void cabecalho(int mat, int emp, const QString &mes, const char *inss = "100", const char *liquido = "1500")
    {
        exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES, INSS, IRRF, LIQUIDO, BRUTO, STATUS) "
               "VALUES (?, ?, ?, 2000, ?, 10, ?, 2000, 2)"),
             {mat, emp, mes, QString::fromUtf8(inss), QString::fromUtf8(liquido)});
    }
    // Writes one history item without looking for its header, which is how the tests make orphans.
    // The tiporde argument tells apart two items with the same code in the same month.
    void item(int mat, int emp, const QString &mes, const QString &cod, const char *quant, const char *valor, int tiporde = 0)
    {
        exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) VALUES (?, ?, ?, ?, ?, 1, ?, ?)"),
             {mat, emp, mes, cod, tiporde, QString::fromUtf8(quant), QString::fromUtf8(valor)});
    }
    db::Connection &con() { return m_db->connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    // Reads the first column of the first row and throws if there is no row. A COUNT(*) always
    // gives one row, so it suits the counts used here.
    long n(const QString &sql, const std::vector<QVariant> &p = {}) { return long(exec(sql, p).rows.at(0)[0].toLongLong()); }
    // Turns each row into one line with the columns joined by a bar, so a whole result can be
    // compared with a list of literals. Row order is the query's own: expectations of more than
    // one row need an ORDER BY or a sort.
    QStringList linhas(const QString &sql, const std::vector<QVariant> &p = {})
    {
        QStringList l;
        const db::QueryResult q = exec(sql, p);
        for (const db::Row &r : q.rows) {
            QStringList c;
            for (size_t i = 0; i < r.size(); ++i) {
                const QVariant &v = r[i];
                // A NULL is written as a dash, which keeps a column never filled apart from a zero
                // or an empty text. Numeric columns print with every decimal of their scale (1900
                // at scale 4 is 1900.0000), and other values are trimmed, which drops CHAR
                // padding.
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
    // Every row of the tables, sorted per table: compared before and after a pass.
    QStringList retratoDe(const QStringList &tabelas)
    {
        QStringList r;
        for (const QString &t : tabelas) {
            QStringList l = linhas(S("SELECT * FROM ") + t);
            // Without an ORDER BY the database promises no row order, so the lines are sorted
            // before two snapshots are compared.
            l.sort();
            // The table name goes in front of its rows, so a mismatch can be placed and a row that
            // changes table is not mistaken for the same content.
            r << t << l;
        }
        return r;
    }
    // Answers the question with `resposta` and keeps its text.
    PerguntaPasse responde(bool resposta)
    {
        // The answer is fixed when the callback is made, but the text goes to the fixture and
        // stays there after the pass ends or throws. A later pass that asks nothing leaves the old
        // text, so tests clear it first when they need to prove silence.
        return [this, resposta](const QString &t) {
            m_pergunta = t;
            return resposta;
        };
    }
    // Owns the connection that con() hands out by reference, so con() and the helpers built on it
    // work only once SetUp has run.
    std::unique_ptr<test::TestDatabase> m_db;
    // Text of the last question asked. Empty after a clear means that no question came.
    QString m_pergunta;
};

TEST_F(ReconstrucoesTest, ExtrasOfTheHistoryFillOneRowPerEmployeeMonthAndARerunAddsNone)
{
    cabecalho(1, 71, S("031990"));
    item(1, 71, S("031990"), S("110"), "10", "150");
    item(1, 71, S("031990"), S("125"), "4", "80");
    item(1, 71, S("031990"), S("111"), "20", "60");
    item(1, 71, S("031990"), S("110"), "12", "180", 1);  // a second 110 overwrites the pair
    item(2, 71, S("031990"), S("118"), "3", "9");
    item(1, 72, S("031990"), S("110"), "99", "999");  // another company's
    const QString extras = S("SELECT MATFUN, MESANO, QTDEXT, VALEXT, QTDEXT1, VALEXT1, QTDADC, VALADC, QTADCH1, VALQTADCH1 "
                             "FROM EXTGERAL ORDER BY EMPRESA, MATFUN");
    // Each item code fills its own quantity and value pair: 110, 125, 111 and 118 in column order.
    // The second 110 replaces 10|150 with 12|180 and is not added to it. Pairs with no item are 0,
    // not NULL. Employee 2 has an item but no header and still gets a row.
    const QStringList esperado{S("1|031990|12|180|4|80|20|60|0|0"), S("2|031990|0|0|0|0|0|0|3|9")};

    // A no reaches the caller as RecusaLancamento, not as an empty result. The pass has already
    // counted its work by then, so the question can be checked even though nothing was written.
    EXPECT_THROW(GravaExtraGeral(con(), 71, responde(false)), RecusaLancamento);
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM EXTGERAL")), 0);
    // The 5 items are four of employee 1 and one of employee 2. Company 72's item is not counted.
    // They make 2 rows because the items of one employee and month share a row.
    EXPECT_EQ(m_pergunta, S("Gravar Extra Geral: a tabela EXTGERAL da empresa 71 receberá as horas extras e adicionais de 5 "
                            "lançamentos do histórico (RDEGERAL): 2 linhas incluídas e 0 linhas alteradas. Confirma?"));

    const ResultadoLancamento r = GravaExtraGeral(con(), 71, responde(true));
    EXPECT_EQ(r.incluidas.at(S("EXTGERAL")), 2);
    const QStringList primeira = linhas(extras);
    // Each line is copied because replace changes it in place. The list keeps its decimals for the
    // exact comparison after the second run.
    for (QString l : primeira)
        EXPECT_TRUE(esperado.contains(l.replace(S(".0000"), QString()))) << l.toStdString();

    // A second run finds nothing to do and says so without asking.
    m_pergunta.clear();
    const ResultadoLancamento r2 = GravaExtraGeral(con(), 71, responde(true));
    EXPECT_TRUE(m_pergunta.isEmpty()) << m_pergunta.toStdString();
    EXPECT_TRUE(r2.incluidas.empty() && r2.alteradas.empty());
    EXPECT_EQ(r2.mensagem(), S("Lançamento concluído.\nA tabela EXTGERAL da empresa 71 já tem as horas extras e adicionais do "
                               "histórico (2 meses conferidos): nada a fazer."));
    EXPECT_EQ(linhas(extras), primeira);

    // A changed item: only its row is altered.
    exec(S("UPDATE RDEGERAL SET VALOR = 10 WHERE MATFUN = 2 AND EMPRESA = 71 AND CODRDE = '118'"));
    // All 5 items are read again, but only the row whose value went from 9 to 10 counts as
    // altered. Employee 1's row is the same and is left out of the count.
    const ResultadoLancamento r3 = GravaExtraGeral(con(), 71, responde(true));
    EXPECT_EQ(m_pergunta, S("Gravar Extra Geral: a tabela EXTGERAL da empresa 71 receberá as horas extras e adicionais de 5 "
                            "lançamentos do histórico (RDEGERAL): 0 linhas incluídas e 1 linha alterada. Confirma?"));
    EXPECT_EQ(r3.alteradas.at(S("EXTGERAL")), 1);
}

TEST_F(ReconstrucoesTest, AMissingCompanySaysSoAndNothingIsAsked)
{
    // Records a failure if a pass asks anything. It still has to return an answer, and the yes
    // lets the pass go on to show what it would do next.
    const PerguntaPasse nunca = [](const QString &) -> bool {
        ADD_FAILURE() << "asked";
        return true;
    };
    // Each call is wrapped to drop its result, so passes with different parameters fit one list.
    // MudaEmpresa gets a source that exists and a target that does not, which shows that the
    // destination is checked too.
    const std::vector<std::function<void()>> passes{
        [&] { GravaExtraGeral(con(), 99, nunca); },
        [&] { CopiaHistoricoParaMes(con(), 99, 1990, nunca); },
        [&] { CriaFormulasFixas(con(), 99, nunca); },
        [&] { HistoricoSalarialInicial(con(), 99, nunca); },
        [&] { ExcluiItensSemCabecalho(con(), 99, nunca); },
        [&] { MudaEmpresa(con(), 71, 99, S("01"), nunca); },
        [&] { ComparaLiquido(con(), 99, S("031990"), S("MAR"), nunca); },
        [&] { ResumoExtras(con(), 99, nunca); },
    };
    for (const auto &passe : passes) {
        // The exception is caught by hand because the text matters as well as the type: every pass
        // must give the same sentence. Another type of exception would escape the loop and fail
        // the test.
        try {
            passe();
            ADD_FAILURE() << "not refused";
        } catch (const RecusaLancamento &e) {
            EXPECT_EQ(e.texto(), S("A empresa 99 não existe neste banco de dados; nada foi gravado."));
        }
    }
}

TEST_F(ReconstrucoesTest, AYearOfHistoryIsCopiedIntoTheMonthOrRefusedWhole)
{
    cabecalho(1, 71, S("031990"));
    // Month 13 belongs to 1990 like the others: the year is the last four digits, and the first
    // two need not be a calendar month.
    cabecalho(2, 71, S("131990"));
    cabecalho(1, 71, S("031991"));  // another year
    cabecalho(1, 72, S("031990"));  // another company
    item(1, 71, S("031990"), S("101"), "30", "2000");
    item(1, 71, S("031990"), S("110"), "10", "150");
    item(2, 71, S("131990"), S("101"), "12", "2000");

    // A failure half-way (the items) undoes the headers already copied.
    exec(S("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste'"));
    // The trigger lets the headers and the 101 items in and fails on the 110 item, so there is
    // written work to undo when the error comes.
    exec(S("CREATE TRIGGER T_TESTE_FALHA FOR RDEMES BEFORE INSERT AS BEGIN IF (NEW.CODRDE = '110') THEN "
           "EXCEPTION E_TESTE_FALHA; END"));
    // The error comes from the database and is not a RecusaLancamento, so any exception is
    // accepted. The two counts below carry the proof.
    EXPECT_ANY_THROW(CopiaHistoricoParaMes(con(), 71, 1990, responde(true)));
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM FOLMES")), 0);
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM RDEMES")), 0);
    exec(S("DROP TRIGGER T_TESTE_FALHA"));

    const ResultadoLancamento r = CopiaHistoricoParaMes(con(), 71, 1990, responde(true));
    EXPECT_EQ(m_pergunta, S("Grava Zuzaz Geral/Zuzaz Mes: o histórico de 1990 da empresa 71 será copiado para a folha do mês: "
                            "FOLMES 2 linhas incluídas, RDEMES 3 linhas incluídas. Confirma?"));
    EXPECT_EQ(r.incluidas.at(S("FOLMES")), 2);
    EXPECT_EQ(r.incluidas.at(S("RDEMES")), 3);
    // The history headers were written with no name or admission date, so those two columns can
    // only come from the employee record. STATUS and SALMES come from the header.
    EXPECT_EQ(linhas(S("SELECT MATFUN, MESANO, NOMEFUN, ADMISSAO, STATUS, SALMES FROM FOLMES ORDER BY MATFUN")),
              (QStringList{S("1|031990|ANA SOUZA|2020-03-02|2|2000.0000"), S("2|131990|BRUNO LIMA|2020-03-02|2|2000.0000")}));

    // Run again: everything is there, nothing to do and nothing asked.
    m_pergunta.clear();
    const ResultadoLancamento deNovo = CopiaHistoricoParaMes(con(), 71, 1990, responde(true));
    EXPECT_TRUE(m_pergunta.isEmpty()) << m_pergunta.toStdString();
    EXPECT_TRUE(deNovo.incluidas.empty());
    EXPECT_EQ(deNovo.mensagem(), S("Lançamento concluído.\nO histórico de 1990 da empresa 71 já está na folha do mês "
                                   "(FOLMES 2 linhas, RDEMES 3 linhas): nada a fazer."));
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM FOLMES")), 2);

    // Part of the year in the month and part not: refused naming the first month there.
    exec(S("DELETE FROM RDEMES WHERE MATFUN = 2"));
    // Employee 1's March stays in the month's tables and employee 2's month 13 is gone, so the
    // year is only partly there. The pass must refuse such a mix and not fill the gap, and the
    // count of 1 below confirms it.
    exec(S("DELETE FROM FOLMES WHERE MATFUN = 2"));
    try {
        CopiaHistoricoParaMes(con(), 71, 1990, responde(true));
        ADD_FAILURE() << "not refused";
    } catch (const RecusaLancamento &e) {
        EXPECT_EQ(e.texto(), S("O mês 03/1990 do funcionário 1 já está na folha do mês (FOLMES/RDEMES); nada foi gravado."));
    }
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM FOLMES")), 1);
}

TEST_F(ReconstrucoesTest, FormulasOfFixedItemsOncePerCodeAndTheVacationTableOnce)
{
    // Code 140 is fixed for two employees and must give one formula, not two. Code 141 has INCIDE
    // V and gives none.
    exec(S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, INCIDE) VALUES (1, 71, '140', 'D')"));
    exec(S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, INCIDE) VALUES (2, 71, '140', 'D')"));
    exec(S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, INCIDE) VALUES (2, 71, '141', 'V')"));
    const ResultadoLancamento r = CriaFormulasFixas(con(), 71, responde(true));
    EXPECT_EQ(r.incluidas.at(S("FORMULAS")), 1);
    // Two rows for one formula: each formula names the codes it is calculated on, here 101 and
    // 103.
    EXPECT_EQ(r.incluidas.at(S("FORMULAS_COD")), 2);
    EXPECT_EQ(linhas(S("SELECT CODRDE, BASE_CALC, BASE_OPERACAO, DEPEND_QTD, FATOR FROM FORMULAS")),
              QStringList{S("140|3|0|0|100.0000")});
    EXPECT_EQ(linhas(S("SELECT CODREF, CODIGO, DESCRICAO, TIPO FROM FORMULAS_COD ORDER BY CODIGO")),
              (QStringList{S("140|101|Salário Mensal|R"), S("140|103|Insalubridade|R")}));
    EXPECT_TRUE(CriaFormulasFixas(con(), 71, responde(true)).incluidas.empty());

    GeraTabelaFerias(con(), responde(true));
    // The ranges are 30 days wide and PAGAR runs from 2 to 59, which makes 58 of them. A range
    // starts at 16 + 30 * (PAGAR - 2): for 59 that is 16 + 1710 = 1726, ending at 1755. Checking
    // both ends and the count pins the whole series.
    EXPECT_EQ(linhas(S("SELECT FIRST 1 DE_DIAS, ATE_DIAS, PAGAR FROM FERIAS_TABELA ORDER BY DE_DIAS")), QStringList{S("16|45|2")});
    EXPECT_EQ(linhas(S("SELECT FIRST 1 DE_DIAS, ATE_DIAS, PAGAR FROM FERIAS_TABELA ORDER BY DE_DIAS DESC")),
              QStringList{S("1726|1755|59")});
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM FERIAS_TABELA")), 58);
    m_pergunta.clear();
    const ResultadoLancamento deNovo = GeraTabelaFerias(con(), responde(true));
    EXPECT_TRUE(m_pergunta.isEmpty()) << m_pergunta.toStdString();
    EXPECT_EQ(deNovo.mensagem(), S("Lançamento concluído.\nA tabela FERIAS_TABELA já tem as 58 faixas: nada a fazer."));
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM FERIAS_TABELA")), 58);
    // A table missing some ranges gets those only.
    exec(S("DELETE FROM FERIAS_TABELA WHERE PAGAR IN (2, 59)"));
    // The first and last ranges were deleted, so 58 - 2 = 56 remain. Only the missing two are
    // inserted, so the pass compares range by range and does not stop at finding the table filled.
    EXPECT_EQ(GeraTabelaFerias(con(), responde(true)).incluidas.at(S("FERIAS_TABELA")), 2);
    EXPECT_EQ(m_pergunta, S("Gerar Tab  Férias: 2 linhas incluídas na tabela FERIAS_TABELA (de 58 faixas; ela já tem 56 linhas). "
                            "Confirma?"));
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM FERIAS_TABELA")), 58);
}

TEST_F(ReconstrucoesTest, InitialSalaryHistoryFromTheFirstMonthAndNothingToDoWhenThereIsHistory)
{
    // April goes in before March and with another salary, so a pass that took the first row it met
    // would record 2100 and not 1900.
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES, DATINI) VALUES (1, 71, '041990', 2100, '1990-04-01')"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES, DATINI) VALUES (1, 71, '031990', 1900, '1990-03-01')"));
    cabecalho(3, 71, S("031990"));  // terminated: left out
    cabecalho(2, 72, S("031990"));  // another company
    const ResultadoLancamento r = HistoricoSalarialInicial(con(), 71, responde(true));
    EXPECT_EQ(r.incluidas.at(S("FUNCIONARIOS_SAL")), 1);
    // The salary comes from the earliest month of the history, but the date is the admission date
    // of the employee record, as are the function and level. Employee 2 of company 71 has no month
    // in the history and gets no row.
    EXPECT_EQ(linhas(S("SELECT MATFUN, EMPRESA, DATA, VL_SALARIO, MOTIVO, FUNCAO, NIVEL FROM FUNCIONARIOS_SAL")),
              QStringList{S("1|71|2020-03-02|1900.0000|Salaio Inicial - Admissão|01.001|2")});
    m_pergunta.clear();
    const ResultadoLancamento deNovo = HistoricoSalarialInicial(con(), 71, responde(true));
    EXPECT_TRUE(m_pergunta.isEmpty()) << m_pergunta.toStdString();
    EXPECT_TRUE(deNovo.incluidas.empty());
    // Reads the field and not mensagem(), so the expected text lacks the opening line that
    // mensagem() has in other tests.
    EXPECT_EQ(deNovo.nadaAFazer, S("Já existe lançamento de historico: o histórico salarial (FUNCIONARIOS_SAL) da empresa 71 "
                                   "já tem 1 linha: nada a fazer."));
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM FUNCIONARIOS_SAL")), 1);
}

TEST_F(ReconstrucoesTest, OrphanItemsAreDeletedAfterTheCountAndANoKeepsThem)
{
    cabecalho(1, 71, S("031990"));
    item(1, 71, S("031990"), S("101"), "30", "2000");
    item(1, 71, S("041990"), S("101"), "30", "2000");  // two orphans in a row
    item(1, 71, S("041990"), S("110"), "1", "15");
    item(2, 72, S("041990"), S("101"), "30", "2000");  // another company's orphan
    EXPECT_THROW(ExcluiItensSemCabecalho(con(), 71, responde(false)), RecusaLancamento);
    EXPECT_EQ(m_pergunta, S("Compara RDEGERAL/FOLGERAL: 2 linhas do histórico (RDEGERAL) da empresa 71 sem o cabeçalho do mês "
                            "(FOLGERAL) serão excluídas. Confirma?"));
    // All four items are still there: one with its header, two orphans of company 71 and one of
    // company 72.
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM RDEGERAL")), 4);
    QStringList excluidos;
    // The last argument is optional and receives one line for each deleted item. After the delete,
    // this list is what still tells which rows went.
    const ResultadoLancamento r = ExcluiItensSemCabecalho(con(), 71, responde(true), &excluidos);
    EXPECT_EQ(r.excluidas.at(S("RDEGERAL")), 2);
    // What went, for the audit record.
    EXPECT_EQ(excluidos, (QStringList{S("1;041990;101;0;30,00;2.000,00"), S("1;041990;110;0;1,00;15,00")}));
    EXPECT_EQ(linhas(S("SELECT MATFUN, EMPRESA, MESANO FROM RDEGERAL ORDER BY EMPRESA")),
              (QStringList{S("1|71|031990"), S("2|72|041990")}));
}

TEST_F(ReconstrucoesTest, MovingASectorTakesItsRowsAlongAndRefusesACodeInUse)
{
    cabecalho(2, 71, S("031990"));
    item(2, 71, S("031990"), S("101"), "30", "2000");
    exec(S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME) VALUES (2, 71, 'FILHO')"));
    cabecalho(3, 71, S("031990"));  // sector 02 stays
    try {
        // Employee 2 could move alone, but one code already in use at the target refuses the whole
        // sector. Otherwise two people would share one code and company.
        MudaEmpresa(con(), 71, 72, S("01"), responde(true));  // employee 1 exists in 72
        ADD_FAILURE() << "not refused";
    } catch (const RecusaLancamento &e) {
        EXPECT_EQ(e.texto(), S("A empresa 72 já tem funcionários com os códigos 1; nada foi gravado."));
    }
    EXPECT_THROW(MudaEmpresa(con(), 71, 72, S("09"), responde(true)), RecusaLancamento);
    // Leaves employee 2 alone in sector 01. His code is free in company 72, so the same call now
    // goes through.
    exec(S("UPDATE FUNCIONARIOS SET SETOR = '02' WHERE CODIGO = 1 AND EMP = 71"));

    const ResultadoLancamento r = MudaEmpresa(con(), 71, 72, S("01"), responde(true));
    EXPECT_EQ(m_pergunta, S("Mudar Empresa: os funcionários do setor 01 da empresa 71 passarão para a empresa 72 com seus "
                            "lançamentos (FUNCIONARIOS 1 linha, FOLGERAL 1 linha, RDEGERAL 1 linha, DEPENDENTES 1 linha). Confirma?"));
    EXPECT_EQ(r.alteradas.at(S("FUNCIONARIOS")), 1);
    EXPECT_EQ(linhas(S("SELECT CODIGO, EMP FROM FUNCIONARIOS WHERE NOME = 'BRUNO LIMA'")), QStringList{S("2|72")});
    // Employee 3 is in sector 02 and his header stays in company 71, so the history follows the
    // employees who move and not the company as a whole.
    EXPECT_EQ(linhas(S("SELECT MATFUN, EMPRESA FROM FOLGERAL ORDER BY MATFUN")), (QStringList{S("2|72"), S("3|71")}));
    EXPECT_EQ(linhas(S("SELECT MATFUN, EMPRESA FROM RDEGERAL")), QStringList{S("2|72")});
    EXPECT_EQ(linhas(S("SELECT MATFUN, EMP FROM DEPENDENTES")), QStringList{S("2|72")});
}

TEST_F(ReconstrucoesTest, TheInssIrrfFileComparesWithTheSameCompanysHistory)
{
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, NOMEFUN, INSS, IRRF) VALUES (1, 71, '031990', 'ANA SOUZA', 1234.5, 20)"));
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, NOMEFUN, INSS, IRRF) VALUES (2, 71, '031990', 'BRUNO LIMA', 80, 0)"));
    cabecalho(1, 71, S("031990"), "1000");
    cabecalho(2, 72, S("031990"), "70");  // another company's employee 2: not compared
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(S("DIFINSSIR.TXT"));
    // The return value is the number of lines written, one for each employee in the month,
    // including the one with no history.
    EXPECT_EQ(ComparaInssIrrf(con(), 71, S("031990"), arquivo), 2);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line has the month's INSS and IRRF, then the history's, then the differences: 1234.50 -
    // 1000 = 234.50 and 20 - 10 = 10. Employee 2 has no history in company 71, which counts as
    // zero, so his difference is the full 80. Using company 72's 70 would give 10. Lines end in CR
    // LF and the text is Latin-1.
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              S("1;ANA SOUZA;1.234,50;20,00;1.000,00;10,00;234,50;10,00\r\n2;BRUNO LIMA;80,00;0,00;0,00;0,00;80,00;0,00\r\n"));
    // Keeps only the read bits of group and others and expects both to be off, since the file
    // lists pay data by name.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(ReconstrucoesTest, TheNetPaySheetAndTheOvertimeSummary)
{
    // The third decimal is there to test rounding: the sheet must hold 1500.56, where cutting it
    // off would give 1500.55.
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (1, 71, '031990', 1500.555)"));
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (2, 71, '031990', 900)"));
    // A row already in the sheet, with January filled and no company. The pass must set March and
    // the company on it and leave January and the empty CPF alone.
    exec(S("INSERT INTO COMPARA (MATFUN, NOME, JAN) VALUES (2, 'BRUNO LIMA', 850)"));
    const ResultadoLancamento c = ComparaLiquido(con(), 71, S("031990"), S("MAR"), responde(true));
    EXPECT_EQ(c.incluidas.at(S("COMPARA")), 1);
    EXPECT_EQ(c.alteradas.at(S("COMPARA")), 1);
    EXPECT_EQ(linhas(S("SELECT MATFUN, NOME, CPF, JAN, MAR FROM COMPARA ORDER BY MATFUN")),
              (QStringList{S("1|ANA SOUZA|12345678901|-|1500.56"), S("2|BRUNO LIMA|-|850.00|900.00")}));
    // March 1990 is accepted with column MAR and refused with ABR, so a month cannot land in
    // another month's column.
    EXPECT_THROW(ComparaLiquido(con(), 71, S("031990"), S("ABR"), responde(true)), RecusaLancamento);
    EXPECT_EQ(linhas(S("SELECT MATFUN, EMPRESA FROM COMPARA ORDER BY MATFUN")), (QStringList{S("1|71"), S("2|71")}));
    // The sheet holds one row per code: company 72's employee 1 does not write over company 71's.
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (1, 72, '031990', 700)"));
    try {
        ComparaLiquido(con(), 72, S("031990"), S("MAR"), responde(true));
        ADD_FAILURE() << "not refused";
    } catch (const RecusaLancamento &e) {
        EXPECT_EQ(e.texto(), S("Compara: a tabela COMPARA já tem linhas destes códigos de funcionários de outra empresa: 1 "
                               "(empresa 71); nada foi gravado."));
    }
    EXPECT_EQ(linhas(S("SELECT MATFUN, NOME, MAR FROM COMPARA WHERE MATFUN = 1")), QStringList{S("1|ANA SOUZA|1500.56")});

    cabecalho(1, 71, S("031990"));
    // An item 102 or 111 is what lets a month into the summary, whatever its value. The amounts
    // themselves come from items 110 and 125.
    item(1, 71, S("031990"), S("102"), "1", "1");
    item(1, 71, S("031990"), S("110"), "10", "150");
    item(1, 71, S("031990"), S("125"), "2", "40");
    cabecalho(1, 71, S("041990"));
    item(1, 71, S("041990"), S("110"), "10", "150");  // no 102 nor 111: left out
    cabecalho(3, 71, S("031990"));
    item(3, 71, S("031990"), S("111"), "1", "1");
    item(3, 71, S("031990"), S("110"), "10", "150");  // terminated: left out
    const ResultadoLancamento r = ResumoExtras(con(), 71, responde(true));
    EXPECT_EQ(r.incluidas.at(S("RESUMO_EXTRAS")), 1);
    // The month is turned round to year and month, 031990 to 199003, so sorting the text also
    // sorts by time. CODIGO holds the company and MAT the employee.
    EXPECT_EQ(linhas(S("SELECT CODIGO, MAT, NOME, MESANO, VALOR110, VALOR125 FROM RESUMO_EXTRAS")),
              QStringList{S("71|1|ANA SOUZA|199003|150.00|40.00")});
    const ResultadoLancamento de2 = ResumoExtras(con(), 71, responde(true));
    EXPECT_TRUE(de2.alteradas.empty() && de2.incluidas.empty()) << "run twice: nothing to do";
    EXPECT_EQ(de2.nadaAFazer, S("O resumo de horas extras (RESUMO_EXTRAS) da empresa 71 já tem os itens 110 e 125 do histórico: "
                                "nada a fazer."));
}

TEST_F(ReconstrucoesTest, TheBonusDifferenceGoesIntoTheMonthInProcessOnceAndWhole)
{
    // The parameters name only the month of the bonus. The month that receives the difference
    // comes from this field of the company.
    exec(S("UPDATE EMPRESA SET MESPROC = '032024' WHERE CODIGO = 71"));
    // The marks on each code are copied to the item the pass writes: 150 counts for INSS and FGTS,
    // 560 for IR only. Marks not set here come out as N.
    exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, INSS, FGTS) VALUES ('150', 71, 'S', 'S')"));
    exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, IR) VALUES ('560', 71, 'S')"));
    for (int mat : {1, 2, 3})
        cabecalho(mat, 71, S("022024"));
    cabecalho(1, 72, S("022024"));
    exec(S("UPDATE FOLGERAL SET CODSET = '01'"));
    exec(S("UPDATE FOLGERAL SET CODSET = '02' WHERE MATFUN = 3"));  // outside the range
    // 12% of 2000 is 240: paid 227,50 (12,50 short), 252,50 (12,50 over), 200 (outside the range).
    item(1, 71, S("022024"), S("150"), "0", "227.50");
    item(2, 71, S("022024"), S("150"), "0", "252.50");
    item(3, 71, S("022024"), S("150"), "0", "200");
    item(1, 72, S("022024"), S("150"), "0", "100");
    // Only employee 1 has the month open at first. The refusal below therefore lists employee code
    // 2. It is not a count, as just one employee is missing.
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 71, '032024', 0)"));
    // In order: month of the bonus, first and last sector, the code for a shortfall and the code
    // for an excess.
    ParametrosAbono par{S("022024"), S("01"), S("01"), S("150"), S("560")};

    // Returns the refusal's text, or an empty string if the pass went through, so an unexpected
    // success shows up as a text mismatch. The answer is yes, so a refusal can only come from the
    // pass's own checks.
    auto recusa = [&](const ParametrosAbono &pa) {
        try {
            DiferencaAbono(con(), 71, pa, responde(true));
            return QString();
        } catch (const RecusaLancamento &e) {
            return e.texto();
        }
    };
    EXPECT_EQ(recusa(par), S("Dif Abono: funcionários sem a folha do mês 032024: 2; nada foi gravado."));
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (2, 71, '032024', 0)"));
    ParametrosAbono semCodigo = par;
    semCodigo.codDesconto = S("599");
    EXPECT_EQ(recusa(semCodigo),
              S("Dif Abono: o código 599 não está na tabela de proventos e descontos da empresa 71; nada foi gravado."));

    EXPECT_THROW(DiferencaAbono(con(), 71, par, responde(false)), RecusaLancamento);
    EXPECT_EQ(m_pergunta, S("Dif Abono: na empresa 71 serão incluídas em RDEMES do mês 032024 2 linhas (abono de 022024). Confirma?"));
    // A failure on the second item undoes the first.
    exec(S("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste'"));
    // Employee 1's item has code 150 and passes, while employee 2's has code 560 and fails. The
    // count of 0 shows that the first insert was undone.
    exec(S("CREATE TRIGGER T_TESTE_FALHA FOR RDEMES BEFORE INSERT AS BEGIN IF (NEW.CODRDE = '560') THEN "
           "EXCEPTION E_TESTE_FALHA; END"));
    EXPECT_ANY_THROW(DiferencaAbono(con(), 71, par, responde(true)));
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM RDEMES")), 0);
    exec(S("DROP TRIGGER T_TESTE_FALHA"));

    const ResultadoLancamento r = DiferencaAbono(con(), 71, par, responde(true));
    EXPECT_EQ(r.incluidas.at(S("RDEMES")), 2);
    // Employee 1 was paid 227.50 of 240 and receives 12.50 under 150. Employee 2 was paid 252.50
    // and is charged 12.50 under 560. The amount is positive both times: the code says which way
    // it goes.
    EXPECT_EQ(linhas(S("SELECT MATFUN, EMPRESA, MESANO, CODRDE, TIPO, VALOR, INCINSS, INCFGTS, INCIRRF FROM RDEMES ORDER BY MATFUN")),
              (QStringList{S("1|71|032024|150|1|12.5000|S|S|N"), S("2|71|032024|560|1|12.5000|N|N|S")}));
    // Run again: every difference is there, nothing to do and nothing asked.
    m_pergunta.clear();
    const ResultadoLancamento deNovo = DiferencaAbono(con(), 71, par, responde(true));
    EXPECT_TRUE(m_pergunta.isEmpty()) << m_pergunta.toStdString();
    EXPECT_TRUE(deNovo.incluidas.empty());
    EXPECT_EQ(deNovo.nadaAFazer, S("Dif Abono: a diferença do abono de 022024 já está em RDEMES do mês 032024 da empresa 71 "
                                   "(2 funcionários): nada a fazer."));
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM RDEMES")), 2);
    // Only some of them there: refused, naming who already has it.
    exec(S("DELETE FROM RDEMES WHERE MATFUN = 2"));
    // The list again holds employee codes: employee 1 still has his item. The pass does not add
    // the one missing for employee 2, and the count below stays at 1.
    EXPECT_EQ(recusa(par), S("Dif Abono: a diferença já foi lançada no mês 032024 para os funcionários 1; nada foi gravado."));
    EXPECT_EQ(n(S("SELECT COUNT(*) FROM RDEMES")), 1);
}

// Every pass that writes fails on its last write, after the question: every table is as it
// was before it ran.
TEST_F(ReconstrucoesTest, AFailureOnTheLastWriteOfEachPassLeavesEveryTableAsBefore)
{
    // The data is chosen so that passes over this company have more than one row to write. A
    // failure on the last one then has earlier writes to undo.
    cabecalho(1, 71, S("031990"));
    cabecalho(2, 71, S("031990"));
    cabecalho(3, 71, S("031990"));
    item(1, 71, S("031990"), S("110"), "10", "150");
    item(1, 71, S("031990"), S("102"), "1", "1");
    item(1, 71, S("031990"), S("125"), "2", "40");
    item(2, 71, S("031990"), S("110"), "3", "45");
    item(2, 71, S("041990"), S("101"), "30", "2000");  // orphans
    item(2, 71, S("041990"), S("110"), "1", "15");
    exec(S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, INCIDE) VALUES (1, 71, '140', 'D')"));
    exec(S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME) VALUES (3, 71, 'FILHA')"));
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (1, 71, '031990', 1500)"));
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (2, 71, '031990', 900)"));
    exec(S("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste'"));
    // Holds the tables that the passes below write to. A pass added to the cases needs its tables
    // here, or rows it leaves behind go unseen.
    const QStringList tabelas{S("EXTGERAL"), S("FORMULAS"), S("FORMULAS_COD"), S("FERIAS_TABELA"), S("FUNCIONARIOS_SAL"),
                              S("FUNCIONARIOS"), S("FOLGERAL"), S("RDEGERAL"), S("DEPENDENTES"), S("FOLMES"),
                              S("COMPARA"), S("RESUMO_EXTRAS")};
    auto retrato = [&] { return retratoDe(tabelas); };
    struct Caso {
        // The trigger text after its name, from the table onwards. It is chosen to let the pass's
        // earlier writes in and fail on a late one.
        const char *gatilho;
        std::function<ResultadoLancamento(const PerguntaPasse &)> passe;
    };
    // The cases hold the passes by reference to this test's locals, so they must not outlive it.
    // For RESUMO_EXTRAS the trigger waits for an update with VALOR125 filled, because the row is
    // first inserted with the 110 value and 125 is added afterwards.
    const Caso casos[] = {
        {"FOR EXTGERAL BEFORE INSERT AS BEGIN IF (NEW.MATFUN = 2) THEN EXCEPTION E_TESTE_FALHA; END",
         [&](const PerguntaPasse &p) { return GravaExtraGeral(con(), 71, p); }},
        {"FOR FORMULAS_COD BEFORE INSERT AS BEGIN IF (NEW.CODIGO = '103') THEN EXCEPTION E_TESTE_FALHA; END",
         [&](const PerguntaPasse &p) { return CriaFormulasFixas(con(), 71, p); }},
        {"FOR FERIAS_TABELA BEFORE INSERT AS BEGIN IF (NEW.PAGAR = 59) THEN EXCEPTION E_TESTE_FALHA; END",
         [&](const PerguntaPasse &p) { return GeraTabelaFerias(con(), p); }},
        {"FOR FUNCIONARIOS_SAL BEFORE INSERT AS BEGIN IF (NEW.MATFUN = 2) THEN EXCEPTION E_TESTE_FALHA; END",
         [&](const PerguntaPasse &p) { return HistoricoSalarialInicial(con(), 71, p); }},
        {"FOR RDEGERAL BEFORE DELETE AS BEGIN IF (OLD.CODRDE = '110') THEN EXCEPTION E_TESTE_FALHA; END",
         [&](const PerguntaPasse &p) { return ExcluiItensSemCabecalho(con(), 71, p); }},
        // The employee row moves last, after his history, items and dependants.
        {"FOR FUNCIONARIOS BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_FALHA; END",
         [&](const PerguntaPasse &p) { return MudaEmpresa(con(), 71, 72, S("02"), p); }},
        {"FOR COMPARA BEFORE INSERT AS BEGIN IF (NEW.MATFUN = 2) THEN EXCEPTION E_TESTE_FALHA; END",
         [&](const PerguntaPasse &p) { return ComparaLiquido(con(), 71, S("031990"), S("MAR"), p); }},
        {"FOR RESUMO_EXTRAS BEFORE UPDATE AS BEGIN IF (NEW.VALOR125 IS NOT NULL) THEN EXCEPTION E_TESTE_FALHA; END",
         [&](const PerguntaPasse &p) { return ResumoExtras(con(), 71, p); }},
    };
    for (const Caso &c : casos) {
        const QStringList antes = retrato();
        exec(S("CREATE TRIGGER T_TESTE_FALHA ") + QString::fromUtf8(c.gatilho));
        m_pergunta.clear();
        EXPECT_ANY_THROW(c.passe(responde(true))) << c.gatilho;
        // A question means that the pass got beyond its checks, so the exception came from the
        // writing. Without this, an early refusal would also leave the tables unchanged and pass
        // the test.
        EXPECT_FALSE(m_pergunta.isEmpty()) << c.gatilho;
        EXPECT_EQ(retrato(), antes) << c.gatilho;
        // The next case uses the same trigger name, and a trigger left in place would also break
        // later passes that write to that table.
        exec(S("DROP TRIGGER T_TESTE_FALHA"));
    }
}

// Every pass run a second time finds nothing to do: it asks nothing, changes no row and
// says so (a result with nothing changed, or a refusal that names what is already there).
TEST_F(ReconstrucoesTest, EveryPassRunTwiceFindsNothingToDo)
{
    cabecalho(1, 71, S("031990"));
    cabecalho(2, 71, S("031990"));
    item(1, 71, S("031990"), S("110"), "10", "150");
    item(1, 71, S("031990"), S("102"), "1", "1");
    item(1, 71, S("031990"), S("125"), "2", "40");
    item(2, 71, S("031990"), S("110"), "3", "45");
    item(2, 71, S("041990"), S("110"), "1", "15");  // an orphan
    exec(S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, INCIDE) VALUES (1, 71, '140', 'D')"));
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (1, 71, '031990', 1500)"));
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (2, 71, '031990', 900)"));
    const QStringList tabelas{S("EXTGERAL"), S("FORMULAS"), S("FORMULAS_COD"), S("FERIAS_TABELA"), S("FUNCIONARIOS_SAL"),
                              S("FUNCIONARIOS"), S("FOLGERAL"), S("RDEGERAL"), S("FOLMES"), S("RDEMES"), S("COMPARA"),
                              S("RESUMO_EXTRAS")};
    auto retrato = [&] { return retratoDe(tabelas); };
    struct Caso {
        // Used only in the failure messages, to tell which pass went wrong.
        const char *nome;
        std::function<ResultadoLancamento(const PerguntaPasse &)> passe;
    };
    // The passes run on the same database, so each one sees what those before it left. Moving a
    // sector changes the company of employees and comes last. The history has no rows for 1991, so
    // that copy is tried on a year with nothing to take.
    const Caso casos[] = {
        {"Gravar Extra Geral", [&](const PerguntaPasse &p) { return GravaExtraGeral(con(), 71, p); }},
        {"Criar Formulas", [&](const PerguntaPasse &p) { return CriaFormulasFixas(con(), 71, p); }},
        {"Gerar Tab Férias", [&](const PerguntaPasse &p) { return GeraTabelaFerias(con(), p); }},
        {"Geral Hist Sal Inicial", [&](const PerguntaPasse &p) { return HistoricoSalarialInicial(con(), 71, p); }},
        {"Compara RDEGERAL/FOLGERAL", [&](const PerguntaPasse &p) { return ExcluiItensSemCabecalho(con(), 71, p); }},
        {"Compara", [&](const PerguntaPasse &p) { return ComparaLiquido(con(), 71, S("031990"), S("MAR"), p); }},
        {"Relatório", [&](const PerguntaPasse &p) { return ResumoExtras(con(), 71, p); }},
        {"Grava Zuzaz Geral/Zuzaz Mes", [&](const PerguntaPasse &p) { return CopiaHistoricoParaMes(con(), 71, 1991, p); }},
        {"Mudar Empresa", [&](const PerguntaPasse &p) { return MudaEmpresa(con(), 71, 72, S("02"), p); }},
    };
    for (const Caso &c : casos) {
        // The first run only brings the database to the state where the work is done. It may also
        // be refused, which is accepted, because the checks are all on the second run.
        try {
            c.passe(responde(true));
        } catch (const RecusaLancamento &) {
        }
        // Taken after the first run, so the comparison covers the second run alone.
        const QStringList antes = retrato();
        m_pergunta.clear();
        // Collects what the user would read, from the result or from the refusal. Either will do,
        // but it must not be empty.
        QString dito;
        try {
            const ResultadoLancamento r = c.passe(responde(true));
            EXPECT_TRUE(r.incluidas.empty() && r.alteradas.empty() && r.excluidas.empty()) << c.nome << ": " << r.mensagem().toStdString();
            dito = r.mensagem();
        } catch (const RecusaLancamento &e) {
            dito = e.texto();
        }
        EXPECT_TRUE(m_pergunta.isEmpty()) << c.nome << " asked again: " << m_pergunta.toStdString();
        EXPECT_FALSE(dito.isEmpty()) << c.nome;
        EXPECT_EQ(retrato(), antes) << c.nome;
    }
}

// The purge from the console: asked, done, and recorded in the audit log with who ran it
// and each item it deleted.
class PurgaAuditoriaTest : public test::ShellFixture {
protected:
    // A second database for the audit log, apart from the one with the payroll tables. The test
    // reads the record straight from it.
    test::TestDatabase log{QStringLiteral("log")};
    void SetUp() override
    {
        // Must come first: the lines below use dados and the session, which the base fixture
        // supplies. The log's path is then set before it is connected.
        ShellFixture::SetUp();
        dados->TOLV_LOG.setDatabase(log.path());
        dados->TOLV_LOG.connect();
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (71, 'EMPRESA 71')"));
        // The only header is for March, so the item of 041990 is the orphan that the purge has to
        // find.
        exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '031990')"));
        exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) "
               "VALUES (1, 71, '031990', '101', 0, 1, 30, 2000)"));
        exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) "
               "VALUES (1, 71, '041990', '110', 0, 1, 2, 30.5)"));
        // The click passes no company, so the screen takes it from the session.
        sessao().CodEmpresa = 71;
    }
};

TEST_F(PurgaAuditoriaTest, ThePurgeIsRecordedWithTheItemsItDeleted)
{
    TFR_Rotinas tela(&dados->TOLV.connection());
    // The answer is set before the click because the question comes up while the click is being
    // handled.
    prompter->answerConfirm(true);
    tela.BitBtn27Click();
    EXPECT_EQ(tela.LbDiversas->text(), S("Compara RDEGERAL/FOLGERAL: concluído.\nRDEGERAL: 1 linha excluída"));
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM RDEGERAL")).rows.at(0)[0].toInt(), 1);
    const db::QueryResult r = log.connection().execute(
        S("SELECT L.NOMETABELA, E.CONTEUDO FROM TAB_LOG L JOIN ESP_LOG E ON E.ID_LOG = L.CODIGO"));
    // Exactly one record for the whole purge. The assert stops the test here if there is none,
    // because the lines below read the first row.
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString().trimmed(), S("RDEGERAL"));
    // The record has the routine, the user, the same message the screen shows and then one line
    // for each deleted item. Line breaks are CR LF here, although the label uses a plain LF. The
    // item's 30.5 is written as 30,50.
    EXPECT_EQ(r.rows[0][1].toString(), S("Rotina: Compara RDEGERAL/FOLGERAL\r\nUsuário: SUPORTE\r\nCompara RDEGERAL/FOLGERAL: "
                                         "concluído.\r\nRDEGERAL: 1 linha excluída\r\n1;041990;110;0;2,00;30,50"));
}

} // namespace
