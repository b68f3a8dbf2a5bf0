// The writers of many month items in one run (the items spreadsheet, the advance, an
// item generated for many, the differences) on real Firebird: the rows and each header's
// totals as writing item by item leaves them, each employee's header recomputed once for
// his items, the items sent in a few round trips, and a refusal of the database in the
// middle of a run leaving nothing of it.
#include "FolhaDoMesFixture.h"

#include "data/Sessao.h"
#include "payroll/Adiantamento.h"
#include "payroll/GeracaoItens.h"
#include "payroll/ItensManuais.h"
#include "payroll/PreparaMes.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Viagens.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;
using zuzaz::test::moeda;

namespace {

const QString Mes = QStringLiteral("032026");

// An item row of the spreadsheet: employee, code, kind, quantity, value.
struct Linha {
    int matfun;
    const char *codigo;
    int tipo;
    const char *quant;
    const char *valor;
};

// Employees 1 to 6 in companies 1 and 2 alike (the same headers, salaries and catalogue,
// and employee 5's hand item "150"), so that one company can be written in one run and
// the other item by item. The header updates of company 1 are counted.
class ItensEmLote : public FolhaDoMes {
public:
    void SetUp() override
    {
        FolhaDoMes::SetUp();
        sessao().MesAno = Mes;
        const char *nomes[] = {"ANA", "BRUNO", "CARLA", "DAVI", "EVA", "FABIO"};
        for (int empresa : {1, 2}) {
            // a catalogue item whose incidences were never filled in
            exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('111', ?, 'SEM INCID')"),
                 {empresa});
            for (int m = 1; m <= 6; ++m)
                empregado(m, QString::fromLatin1(nomes[m - 1]), QStringLiteral("%1%2").arg(empresa).arg(m, 10, 10, QLatin1Char('0')),
                          empresa);
            EXPECT_EQ(PreparaMes(con(), empresa, Mes), 6);
            exec(QStringLiteral("UPDATE FOLMES SET SALMES = 1000 + MATFUN * 250.55 WHERE EMPRESA = ? AND MESANO = ?"),
                 {empresa, Mes});
            GravaItemManual(con(), empresa, Mes, {5, QStringLiteral("150"), 0, moeda("1"), moeda("20"), QString()});
        }
        exec(QStringLiteral("CREATE SEQUENCE T_RECALCULOS"));
        exec(QStringLiteral("CREATE TRIGGER T_FOLMES_RECALCULO FOR FOLMES AFTER UPDATE AS DECLARE X BIGINT; "
                            "BEGIN IF (NEW.EMPRESA = 1) THEN X = GEN_ID(T_RECALCULOS, 1); END"));
    }
    db::Connection &con() { return dados->TOLV.connection(); }

    // How many times company 1's headers were written since the test began.
    int recalculos() { return valor(QStringLiteral("SELECT GEN_ID(T_RECALCULOS, 0) FROM RDB$DATABASE")).toInt(); }

    // Every column of the company's rows of the month but the company, row by row.
    QStringList linhas(const char *tabela, int empresa, const char *ordem)
    {
        const auto r = exec(QStringLiteral("SELECT * FROM %1 WHERE EMPRESA = ? AND MESANO = ? ORDER BY %2")
                                .arg(QString::fromLatin1(tabela), QString::fromLatin1(ordem)),
                            {empresa, Mes});
        QStringList out;
        for (const auto &row : r.rows) {
            QStringList campos;
            for (size_t i = 0; i < row.size(); ++i) {
                if (r.columns[i].name == QLatin1String("EMPRESA"))
                    continue;
                const QVariant &v = row[i];
                campos << r.columns[i].name + QLatin1Char('=')
                              + (v.isNull()                                      ? QStringLiteral("null")
                                 : v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toSqlText()
                                                                                   : v.toString());
            }
            out << campos.join(QLatin1Char(' '));
        }
        return out;
    }
    QStringList itensDe(int empresa) { return linhas("RDEMES", empresa, "MATFUN, CODRDE, TIPORDE, TIPO"); }
    QStringList cabecalhosDe(int empresa) { return linhas("FOLMES", empresa, "MATFUN"); }

    // Each header is what its items make of it (what the items' trigger leaves after each
    // item written alone): recomputing all of them in full changes nothing.
    void totaisSaoOsDosItens(int empresa)
    {
        const QStringList antes = cabecalhosDe(empresa);
        for (int m = 1; m <= 6; ++m)
            exec(QStringLiteral("EXECUTE PROCEDURE FOLMES_TOTAIS(?, ?, ?)"), {m, empresa, Mes});
        EXPECT_EQ(cabecalhosDe(empresa), antes);
    }

    // The database refuses any item of the employee in company 1 (a trigger of the test's own).
    void recusaItensDe(int matfun)
    {
        exec(QStringLiteral("CREATE TRIGGER T_RDEMES_RECUSA FOR RDEMES BEFORE INSERT OR UPDATE AS BEGIN "
                            "IF (NEW.EMPRESA = 1 AND NEW.MATFUN = %1) THEN NEW.QUANT = 1 / (NEW.MATFUN - %1); END")
                 .arg(matfun));
    }

    static QList<QStringList> grade(const std::vector<Linha> &linhas)
    {
        QList<QStringList> g{{}, {QStringLiteral("MAT"), QStringLiteral("NOME")}};
        for (const Linha &l : linhas)
            g << QStringList{QString::number(l.matfun), QStringLiteral("X"), QString::fromLatin1(l.codigo),
                             QString::number(l.tipo), QString::fromLatin1(l.quant), QString::fromLatin1(l.valor)};
        return g;
    }
};

// Interleaved by code, as a clerk's sheet often is: deductions and earnings, a 13th-salary
// code (kind 8 whatever is typed), an item without incidences, a code already on the
// employee under another kind, values to the fourth decimal (stored in cents).
const std::vector<Linha> Planilha{
    {1, "133", 0, "2", "150,00"},   {2, "133", 0, "1", "99,99"},  {3, "150", 0, "1", "1.234,56"},
    {6, "111", 0, "1", "75,555"},   {1, "150", 1, "1", "10"},     {3, "150", 1, "3", "0,01"},
    {4, "501", 0, "1", "12,3449"},  {1, "109", 0, "1", "300"},    {5, "150", 4, "0", "8,005"},
    {2, "110", 4, "1", "5"},        {6, "530", 0, "1", "41,50"},  {3, "109", 0, "2", "1500,5"},
    {4, "105", 0, "1", "0,0051"},
};

// A row of a list for many employees (the generation's, the differences'): the employee,
// a name, and the value in the given member.
template <typename T>
T linhaDe(int matfun, const char *valor, Currency T::*campo)
{
    T t;
    t.matFun = matfun;
    t.nome = QStringLiteral("F%1").arg(matfun);
    t.*campo = moeda(valor);
    return t;
}

TEST_F(ItensEmLote, SpreadsheetWritesWhatItemByItemWritingWrites)
{
    // titles only: nothing written, the reads and the empty transaction alone
    const long vazio0 = db::viagensAoBanco();
    ASSERT_TRUE(ImportaItensGrade(con(), 1, Mes, grade({})).ok());
    const long vazio = db::viagensAoBanco() - vazio0;

    const int recalculos0 = recalculos();
    const long viagens0 = db::viagensAoBanco();
    const ResultadoImportacao r = ImportaItensGrade(con(), 1, Mes, grade(Planilha));
    const long viagens = db::viagensAoBanco() - viagens0;
    ASSERT_TRUE(r.ok()) << r.mensagem().toStdString();
    EXPECT_EQ(r.gravados, int(Planilha.size()));
    // once per employee with items in the sheet, not once per item
    QSet<int> funcionarios;
    for (const Linha &l : Planilha)
        funcionarios.insert(l.matfun);
    EXPECT_EQ(recalculos() - recalculos0, funcionarios.size());
    // the items go together: a few round trips more than the reads, not one per item
    EXPECT_LE(viagens, vazio + 4) << viagens << " round trips, " << vazio << " without items";

    // the same rows imported one by one into the other company
    for (const Linha &l : Planilha) {
        const ResultadoImportacao um = ImportaItensGrade(con(), 2, Mes, grade({l}));
        ASSERT_TRUE(um.ok()) << um.mensagem().toStdString();
    }
    EXPECT_EQ(itensDe(1), itensDe(2));
    EXPECT_EQ(cabecalhosDe(1), cabecalhosDe(2));
    totaisSaoOsDosItens(1);
}

// The hand item keeps what it took from the header and from the catalogue when each row
// was written on its own: the sector, the nine flags ("N" where the catalogue has none or
// no row), the kind of a 13th-salary code, the note cut to 40 characters.
TEST_F(ItensEmLote, HandItemTakesTheHeaderSectorAndTheCatalogueFlags)
{
    exec(QStringLiteral("UPDATE FOLMES SET CODSET = '001001009' WHERE MATFUN = 2 AND EMPRESA = 1"));
    exec(QStringLiteral("UPDATE TABREMDESC SET RSR = 'S', ADC = NULL WHERE CODIGO = '133' AND EMPRESA = 1"));
    struct Caso {
        ItemManual item;
        const char *esperado;  // CODSET TIPORDE INCADC INCEXTRA INCFGTS INCINSS INCIRRF INCRSR INCSINDICAL DECIMO FERIAS OBSERVACAO
    } casos[] = {
        {{1, QStringLiteral("133"), 0, moeda("1"), moeda("10"), QString()}, "001001001 0 N S S S S S S S S null"},
        {{2, QStringLiteral("133"), 0, moeda("1"), moeda("10"), QStringLiteral("DIF")}, "001001009 0 N S S S S S S S S DIF"},
        {{3, QStringLiteral("111"), 4, moeda("1"), moeda("10"), QString()}, "001001001 4 N N N N N N N N N null"},
        {{4, QStringLiteral("777"), 0, moeda("1"), moeda("10"), QString()}, "001001001 0 N N N N N N N N N null"},
        {{5, QStringLiteral("109"), 0, moeda("1"), moeda("10"), QString(50, QLatin1Char('x'))},
         "001001001 8 N S S S S N S S S xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {{9, QStringLiteral("501"), 0, moeda("1"), moeda("10"), QString()}, "null 0 N N N N N N N N N null"},
    };
    for (const Caso &c : casos) {
        GravaItemManual(con(), 1, Mes, c.item);
        const auto r = exec(QStringLiteral("SELECT CODSET, TIPORDE, INCADC, INCEXTRA, INCFGTS, INCINSS, INCIRRF, INCRSR, "
                                           "INCSINDICAL, DECIMO, FERIAS, OBSERVACAO, TIPO, TOTPARC FROM RDEMES "
                                           "WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = ? AND CODRDE = ?"),
                            {c.item.matFun, Mes, c.item.codigo});
        ASSERT_EQ(r.rows.size(), 1u) << c.esperado;
        QStringList valores;
        for (int i = 0; i < 12; ++i)
            valores << (r.rows[0][size_t(i)].isNull() ? QStringLiteral("null") : r.rows[0][size_t(i)].toString());
        EXPECT_EQ(valores.join(QLatin1Char(' ')), QString::fromLatin1(c.esperado));
        EXPECT_EQ(r.rows[0][12].toInt(), 1);
        EXPECT_EQ(r.rows[0][13].toString(), QStringLiteral("000000"));
    }
}

TEST_F(ItensEmLote, SpreadsheetRefusedByTheDatabaseInTheMiddleWritesNothing)
{
    recusaItensDe(3);
    const QStringList itens = itensDe(1), cabecalhos = cabecalhosDe(1);
    EXPECT_THROW(ImportaItensGrade(con(), 1, Mes, grade(Planilha)), db::DbError);
    EXPECT_FALSE(con().inTransaction());
    EXPECT_EQ(itensDe(1), itens);
    EXPECT_EQ(cabecalhosDe(1), cabecalhos);

    // in a caller's transaction the refusal comes from the import too, and the caller's
    // rollback takes everything
    con().startTransaction();
    exec(QStringLiteral("UPDATE FOLMES SET CODCON = 2 WHERE MATFUN = 1 AND EMPRESA = 1"));
    EXPECT_THROW(ImportaItensGrade(con(), 1, Mes, grade(Planilha)), db::DbError);
    con().rollback();
    EXPECT_EQ(itensDe(1), itens);
    EXPECT_EQ(cabecalhosDe(1), cabecalhos);
}

TEST_F(ItensEmLote, AdvanceWritesEachHeaderOnceAndAsItsItems)
{
    // nobody listed: the check, the removal, the headers, the start and the commit alone
    const long vazio0 = db::viagensAoBanco();
    ASSERT_EQ(GeraAdiantamento(con(), 1, Mes, {}, BaseAdiantamento::SalarioBase, ModoAdiantamento::Dias, 10).gravados, 0);
    const long vazio = db::viagensAoBanco() - vazio0;

    const int recalculos0 = recalculos();
    const long viagens0 = db::viagensAoBanco();
    const ResultadoAdiantamento r =
        GeraAdiantamento(con(), 1, Mes, {6, 1, 2, 3, 4, 5, 9}, BaseAdiantamento::SalarioBase, ModoAdiantamento::Dias, 10);
    const long viagens = db::viagensAoBanco() - viagens0;
    ASSERT_TRUE(r.recusa.isEmpty());
    EXPECT_EQ(r.gravados, 6);
    EXPECT_EQ(recalculos() - recalculos0, 6);
    // the items go together: a few round trips more, not one per employee
    EXPECT_LE(viagens, vazio + 4) << viagens << " round trips, " << vazio << " without items";
    QStringList valores;
    for (const auto &l : exec(QStringLiteral("SELECT MATFUN, VALOR, QUANT, TIPO, CODSET FROM RDEMES WHERE EMPRESA = 1 "
                                             "AND MESANO = ? AND CODRDE = '141' ORDER BY MATFUN"),
                              {Mes})
                             .rows)
        valores << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(l[0].toString(), Currency::fromVariant(l[1])->toBrazilianPlain(2),
                            Currency::fromVariant(l[2])->toBrazilianPlain(0), l[3].toString(), l[4].toString());
    // SALMES 1000 + 250,55 x MATFUN, ten days of thirty, in cents
    EXPECT_EQ(valores, (QStringList{QStringLiteral("1 416,85 10 1 001001001"), QStringLiteral("2 500,37 10 1 001001001"),
                                    QStringLiteral("3 583,88 10 1 001001001"), QStringLiteral("4 667,40 10 1 001001001"),
                                    QStringLiteral("5 750,92 10 1 001001001"), QStringLiteral("6 834,43 10 1 001001001")}));
    totaisSaoOsDosItens(1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE EMPRESA = 2 AND CODRDE = '141'")).toInt(), 0);
}

TEST_F(ItensEmLote, AdvanceRefusedByTheDatabaseInTheMiddleKeepsTheEarlierOnes)
{
    ASSERT_EQ(GeraAdiantamento(con(), 1, Mes, {1, 2, 3, 4, 5, 6}, BaseAdiantamento::SalarioBase, ModoAdiantamento::Dias, 10)
                  .gravados,
              6);
    const QStringList itens = itensDe(1), cabecalhos = cabecalhosDe(1);
    recusaItensDe(4);
    EXPECT_THROW(GeraAdiantamento(con(), 1, Mes, {1, 2, 3, 4, 5, 6}, BaseAdiantamento::SalarioBase,
                                  ModoAdiantamento::Percentual, 40),
                 db::DbError);
    EXPECT_FALSE(con().inTransaction());
    EXPECT_EQ(itensDe(1), itens);
    EXPECT_EQ(cabecalhosDe(1), cabecalhos);
}

// The generation for many: an employee's hand item of the code is overwritten (employee
// 5's, and employee 2's written earlier in the same run), others get one; a header
// missing or released is passed over. The differences: one who has the code already
// (employee 3's, employee 2's of earlier in the run) is passed over. The same as one run
// per employee.
TEST_F(ItensEmLote, GenerationAndDifferencesWriteWhatOneRunPerEmployeeWrites)
{
    const auto gerado = [](int m, const char *valor) { return linhaDe(m, valor, &FuncionarioGeracao::valor); };
    const std::vector<FuncionarioGeracao> geracao{gerado(1, "100.10"), gerado(2, "200"),  gerado(5, "55.555"),
                                                  gerado(9, "10"),     gerado(3, "0"),    gerado(2, "222.22"),
                                                  gerado(6, "0.004"),  gerado(4, "4444.44")};
    const auto diferenca = [](int m, const char *valor) { return linhaDe(m, valor, &DiferencaFuncionario::diferenca); };
    const std::vector<DiferencaFuncionario> diferencas{diferenca(1, "10.01"), diferenca(5, "5"),   diferenca(2, "20"),
                                                       diferenca(9, "9"),     diferenca(4, "0"),   diferenca(2, "21"),
                                                       diferenca(3, "33.335")};
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = 6 AND EMPRESA IN (1, 2)"));
    for (int empresa : {1, 2})
        GravaItemManual(con(), empresa, Mes, {3, QStringLiteral("133"), 0, moeda("1"), moeda("7"), QString()});

    // nobody listed: the reads, the start and the commit alone
    const long vazio0 = db::viagensAoBanco();
    GravaGeracao(con(), 1, Mes, QStringLiteral("150"), {});
    GravaDiferencas(con(), 1, Mes, QStringLiteral("133"), 0, QString(), {});
    const long vazio = db::viagensAoBanco() - vazio0;

    const int recalculos0 = recalculos();
    const long viagens0 = db::viagensAoBanco();
    const ResultadoGeracao g = GravaGeracao(con(), 1, Mes, QStringLiteral("150"), geracao);
    const ResultadoGeracao d = GravaDiferencas(con(), 1, Mes, QStringLiteral("133"), 0, QStringLiteral("DIF FEV"), diferencas);
    const long viagens = db::viagensAoBanco() - viagens0;
    // one item each: a header written once per item, as before
    EXPECT_EQ(recalculos() - recalculos0, g.gravados + d.gravados);
    // the items of each run go together, with no question per employee
    EXPECT_LE(viagens, vazio + 8) << viagens << " round trips, " << vazio << " without items";

    ResultadoGeracao g2, d2;
    for (const FuncionarioGeracao &f : geracao) {
        const ResultadoGeracao um = GravaGeracao(con(), 2, Mes, QStringLiteral("150"), {f});
        g2.gravados += um.gravados;
        g2.avisos << um.avisos;
    }
    for (const DiferencaFuncionario &f : diferencas) {
        const ResultadoGeracao um = GravaDiferencas(con(), 2, Mes, QStringLiteral("133"), 0, QStringLiteral("DIF FEV"), {f});
        d2.gravados += um.gravados;
        d2.avisos << um.avisos;
    }
    EXPECT_EQ(g.gravados, 5);
    EXPECT_EQ(g.avisos.size(), 2) << g.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g.gravados, g2.gravados);
    EXPECT_EQ(g.avisos, g2.avisos);
    EXPECT_EQ(d.gravados, 3);
    EXPECT_EQ(d.gravados, d2.gravados);
    EXPECT_EQ(d.avisos, d2.avisos);
    EXPECT_EQ(d.avisos.size(), 3) << d.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(itensDe(1), itensDe(2));
    EXPECT_EQ(cabecalhosDe(1), cabecalhosDe(2));
    EXPECT_EQ(*Currency::fromVariant(valor(QStringLiteral("SELECT VALOR FROM RDEMES WHERE MATFUN = 2 AND EMPRESA = 1 "
                                                          "AND MESANO = ? AND CODRDE = '150' AND TIPO = 1"),
                                           {Mes})),
              moeda("222.22"));
    totaisSaoOsDosItens(1);
}

TEST_F(ItensEmLote, GenerationRefusedByTheDatabaseInTheMiddleWritesNothing)
{
    std::vector<FuncionarioGeracao> lista;
    std::vector<DiferencaFuncionario> diferencas;
    for (int m = 1; m <= 6; ++m) {
        lista.push_back(linhaDe(m, "10", &FuncionarioGeracao::valor));
        diferencas.push_back(linhaDe(m, "5", &DiferencaFuncionario::diferenca));
    }
    const QStringList itens = itensDe(1), cabecalhos = cabecalhosDe(1);
    recusaItensDe(5);  // his is an UPDATE of his hand item "150"
    EXPECT_THROW(GravaGeracao(con(), 1, Mes, QStringLiteral("150"), lista), db::DbError);
    EXPECT_THROW(GravaDiferencas(con(), 1, Mes, QStringLiteral("133"), 0, QString(), diferencas), db::DbError);
    EXPECT_FALSE(con().inTransaction());
    EXPECT_EQ(itensDe(1), itens);
    EXPECT_EQ(cabecalhosDe(1), cabecalhos);
}

} // namespace
