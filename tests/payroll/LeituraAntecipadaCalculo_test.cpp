// "Calcular Todos" reads each employee's month inputs for a block of employees: every form's
// answer is what the employee's own statement gives on the database, the block reads reach
// the employees' rows by an index, and the run takes its answers from memory.
#include "FolhaDoMesFixture.h"

#include "payroll/CabecalhoUnico.h"
#include "payroll/CalculoFolha.h"
#include "payroll/LeituraAntecipadaCalculo.h"
#include "payroll/PreparaMes.h"
#include "platform/db/LeituraAntecipada.h"
#include "platform/db/Viagens.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;

namespace {

class LeituraAntecipadaDoCalculo : public FolhaDoMes {
protected:
    // Employees 1 to 4 of company 1 and employee 2 of company 2: 1 has nothing but his
    // registry row and header, 2 (and 4, and 2 of company 2) one row of each input, 3 several.
    void SetUp() override
    {
        FolhaDoMes::SetUp();
        for (int m = 1; m <= 4; ++m)
            empregado(m, QStringLiteral("PESSOA %1").arg(m), QStringLiteral("%1").arg(m, 11, 10, QLatin1Char('0')));
        empregado(2, QStringLiteral("OUTRA EMPRESA"), QStringLiteral("00000000099"), 2);
        PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
        PreparaMes(dados->TOLV.connection(), 2, QStringLiteral("032026"));
        exec(QStringLiteral("UPDATE FOLMES SET STATUS = 1 WHERE EMPRESA = 2"));
        const struct {
            int matfun, empresa, vezes;
        } entradas[] = {{2, 1, 1}, {4, 1, 1}, {2, 2, 1}, {3, 1, 2}};
        for (const auto &e : entradas) {
            const std::vector<QVariant> me{e.matfun, e.empresa};
            for (int i = 0; i < e.vezes; ++i) {
                const QString dia = QStringLiteral("2026-03-%1").arg(10 + i * 10);
                exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, STATUS) "
                                    "VALUES (?, ?, %1, '%2', 0)")
                         .arg(115 + i)
                         .arg(dia),
                     me);
                exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SITREC) VALUES (?, ?, '%1', "
                                    "'032026', 2)")
                         .arg(dia),
                     me);
                // the same code twice for employee 3: the valuation's read orders them by the
                // key, the posting's leaves them to the index (he goes to the database)
                exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, OCORRE) "
                                    "VALUES (?, ?, '150', 'V', %1, 999)")
                         .arg(200 + i),
                     me);
                exec(QStringLiteral("INSERT INTO VALETRANSP (EMPRESA, MESANO, CODIGO, QUANT, QUANT2, CUSTO) "
                                    "VALUES (?, '032026', ?, 10, 10, %1)")
                         .arg(100 + i),
                     {e.empresa, e.matfun});
                exec(QStringLiteral("INSERT INTO EMPRESTIMOS (MATFUN, EMPRESA, CODRDE, VALOR_PAR, TOTAL_PAR, TOTAL_APAG, "
                                    "STATUS) VALUES (?, ?, '530', %1, 10, 2, 'A')")
                         .arg(100 + i),
                     me);
                exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                                    "VALUES (?, ?, '032026', '%1', 0, 1, 300)")
                         .arg(150 + i),
                     me);
                exec(QStringLiteral("INSERT INTO FUNCIONARIOS_VINC (MATFUN, EMPRESA, TIPOINSC, CNPJ, NOME, DATA_INI, "
                                    "DATA_FIM, ES1200_24, INSSDESC) VALUES (?, ?, '1', '11222333000181', 'OUTRA', "
                                    "'2026-01-01', '2026-12-31', 1000, %1)")
                         .arg(50 + i),
                     me);
            }
            exec(QStringLiteral("INSERT INTO EXTMES (MATFUN, EMPRESA, MESANO, QTDEXT, STATUS) VALUES (?, ?, '032026', 3, 9)"),
                 me);
        }
        abreLista();
    }

    db::Connection &conn() { return dados->TOLV.connection(); }
};

void esperaIguais(const db::QueryResult &a, const db::QueryResult &b, const std::string &caso)
{
    ASSERT_EQ(a.columns.size(), b.columns.size()) << caso;
    for (size_t i = 0; i < a.columns.size(); ++i) {
        EXPECT_EQ(a.columns[i].name, b.columns[i].name) << caso;
        EXPECT_EQ(a.columns[i].field, b.columns[i].field) << caso;
        EXPECT_EQ(a.columns[i].relation, b.columns[i].relation) << caso;
        EXPECT_EQ(a.columns[i].type, b.columns[i].type) << caso;
        EXPECT_EQ(a.columns[i].scale, b.columns[i].scale) << caso;
        EXPECT_EQ(a.columns[i].length, b.columns[i].length) << caso;
    }
    ASSERT_EQ(a.rows.size(), b.rows.size()) << caso;
    for (size_t r = 0; r < a.rows.size(); ++r)
        EXPECT_EQ(a.rows[r], b.rows[r]) << caso << " linha " << r;
}

TEST_F(LeituraAntecipadaDoCalculo, EveryFormAnswersWhatTheEmployeesOwnStatementGives)
{
    CabecalhoUnico unico(*dados->CDS_FolMes);
    const auto formas = FormasDoCalculo(*dados, unico);
    ASSERT_GE(formas.size(), 9u);
    const auto params = [](const db::FormaAntecipada &f, int matfun) {
        std::vector<QVariant> p = f.outros;
        p.insert(p.begin() + f.parametroFuncionario, matfun);
        return p;
    };
    // a form read after a write of the employee's is asked after that write (here it changes
    // nothing: the fixture has no calculated items)
    const auto escritaAntes = [&](const db::FormaAntecipada &f, int m) {
        if (f.depoisDe) {
            std::vector<QVariant> p = f.depoisDe->outros;
            p.insert(p.begin() + f.depoisDe->parametroFuncionario, m);
            conn().execute(f.depoisDe->texto, p);
        }
    };
    // every employee of company 1 as the database answers him, before anything is read ahead
    std::vector<std::vector<db::QueryResult>> esperados;
    for (const auto &f : formas) {
        esperados.emplace_back();
        for (int m = 1; m <= 4; ++m) {
            escritaAntes(f, m);
            esperados.back().push_back(conn().execute(f.texto, params(f, m)));
        }
    }

    db::LeituraAntecipada &leitura = db::leituraAntecipada(conn());
    for (const auto &f : formas)
        leitura.registra(f);
    leitura.antecipa({3, 1, 2});
    for (size_t i = 0; i < formas.size(); ++i) {
        const auto &f = formas[i];
        for (int m = 1; m <= 4; ++m) {
            const std::string caso = f.texto.left(60).toStdString() + " / funcionário " + std::to_string(m);
            leitura.calculando(m);
            escritaAntes(f, m);
            const long antes = db::respostasDaMemoria();
            const db::QueryResult r = conn().execute(f.texto, params(f, m));
            // held: the block's employees, but not one with several rows in a statement without
            // order, nor one with two rows its statement's order leaves to the database
            const db::QueryResult &doBanco = esperados[i][size_t(m - 1)];
            bool empate = false;
            for (size_t r = 1; r < doBanco.rows.size() && !f.ordemSemEmpate.isEmpty(); ++r) {
                bool iguais = true;
                for (const QString &coluna : f.ordemSemEmpate) {
                    const int k = doBanco.columnIndex(coluna);
                    iguais = iguais && doBanco.rows[r][size_t(k)] == doBanco.rows[r - 1][size_t(k)];
                }
                empate = empate || iguais;
            }
            const bool esperado = m != 4 && !(m == 3 && f.semOrdem) && !empate;
            EXPECT_EQ(db::respostasDaMemoria() - antes, esperado ? 1 : 0) << caso;
            esperaIguais(r, esperados[i][size_t(m - 1)], caso);
        }
    }
    leitura.limpa();
}

// The month's view of the items, as the calculation reads it right after removing the
// employee's calculated items: before that removal it goes to the database (the calculated
// items are still there), after it the answer is what the database gives; an employee with
// two items on one code (the view orders by code alone) goes to the database.
TEST_F(LeituraAntecipadaDoCalculo, TheMonthViewIsAnsweredAfterTheRemovalOfTheCalculatedItemsWithoutTies)
{
    // 2: a calculated item and a complementary-payroll one beside his hand item; 3: a
    // calculated item on the code of a hand item and one of his own; 4: vacation and
    // salary items on one code
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES "
                        "(2, 1, '032026', '101', 0, 0, 3000)"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES "
                        "(2, 1, '032026', '105', 9, 1, 50)"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES "
                        "(3, 1, '032026', '150', 0, 0, 10)"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES "
                        "(3, 1, '032026', '501', 0, 0, 20)"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES "
                        "(4, 1, '032026', '150', 1, 1, 40)"));

    CabecalhoUnico unico(*dados->CDS_FolMes);
    const auto formas = FormasDoCalculo(*dados, unico);
    const auto vista = std::find_if(formas.begin(), formas.end(),
                                    [](const db::FormaAntecipada &f) { return f.depoisDe.has_value(); });
    ASSERT_NE(vista, formas.end());
    ASSERT_TRUE(vista->texto.contains(QLatin1String("TIPORDE <> 9")));
    const auto params = [&](int m) { return std::vector<QVariant>{m, QStringLiteral("032026"), 1}; };

    db::LeituraAntecipada &leitura = db::leituraAntecipada(conn());
    for (const auto &f : formas)
        leitura.registra(f);
    leitura.antecipa({1, 2, 3, 4});
    struct Caso {
        int matfun;
        size_t antes;       // rows before the removal
        bool memoria;
        QStringList itens;  // code/kind/type of the rows after the removal
    } const casos[] = {
        {1, 0, true, {}},
        {2, 2, true, {QStringLiteral("150/0/1")}},
        {3, 4, true, {QStringLiteral("150/0/1"), QStringLiteral("151/0/1")}},
        {4, 2, false, {QStringLiteral("150/0/1"), QStringLiteral("150/1/1")}},
    };
    for (const Caso &c : casos) {
        const std::string caso = "funcionário " + std::to_string(c.matfun);
        leitura.calculando(c.matfun);
        // before the removal: the database, calculated items and all
        long antes = db::respostasDaMemoria();
        EXPECT_EQ(conn().execute(vista->texto, params(c.matfun)).rows.size(), c.antes) << caso;
        EXPECT_EQ(db::respostasDaMemoria(), antes) << caso;

        conn().execute(TextoRemoveCalculados(), params(c.matfun));
        antes = db::respostasDaMemoria();
        const db::QueryResult r = conn().execute(vista->texto, params(c.matfun));
        EXPECT_EQ(db::respostasDaMemoria() - antes, c.memoria ? 1 : 0) << caso;
        leitura.calculando(0);
        esperaIguais(r, conn().execute(vista->texto, params(c.matfun)), caso);
        QStringList itens;
        for (const auto &linha : r.rows)
            itens << QStringLiteral("%1/%2/%3")
                         .arg(linha[r.columnIndex(QStringLiteral("CODRDE"))].toString())
                         .arg(linha[r.columnIndex(QStringLiteral("TIPORDE"))].toInt())
                         .arg(linha[r.columnIndex(QStringLiteral("TIPO"))].toInt());
        if (c.matfun == 4)
            itens.sort();  // the database's own order
        EXPECT_EQ(itens, c.itens) << caso;
        leitura.calculando(c.matfun);
        // an item written for him: the database again
        if (c.matfun == 2) {
            exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES "
                                "(2, 1, '032026', '109', 0, 0, 5)"));
            antes = db::respostasDaMemoria();
            EXPECT_EQ(conn().execute(vista->texto, params(2)).rows.size(), 2u);
            EXPECT_EQ(db::respostasDaMemoria(), antes);
        }
        leitura.encerra(c.matfun);
    }
    leitura.limpa();
}

TEST_F(LeituraAntecipadaDoCalculo, BlockReadsUseAnIndexOfTheEmployee)
{
    CabecalhoUnico unico(*dados->CDS_FolMes);
    db::LeituraAntecipada &leitura = db::leituraAntecipada(conn());
    for (const auto &f : FormasDoCalculo(*dados, unico))
        leitura.registra(f);
    const QStringList comandos = leitura.comandosDoBloco();
    leitura.limpa();
    ASSERT_GE(comandos.size(), 9);
    static const QRegularExpression lista(QStringLiteral("\\((\\?,)+\\?\\)"));
    for (QString sql : comandos) {
        // a block of three: the plan's tree of lookups (one per code) stays short
        sql.replace(lista, QStringLiteral("(?,?,?)"));
        QStringList plano;
        for (const QString &linha : conn().plano(sql).split(QLatin1Char('\n')))
            if (!linha.contains(QLatin1String("Bitmap Or")) && !plano.contains(linha.trimmed()))
                plano << linha.trimmed();
        for (const QString &linha : plano) {
            // the walk of a whole table or index, or an index of the whole month or company
            static const QRegularExpression larga(QStringLiteral("Full Scan|IDX_\\w*_(MES|SETOR|DEP|NOME)\\b"));
            if (larga.match(linha).hasMatch())
                ADD_FAILURE() << sql.left(70).toStdString() << "\n" << plano.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// The transport vouchers' block read looks each employee's entries up by the index that
// leads with the employee, with no walk of the company's or the month's entries beside it.
TEST_F(LeituraAntecipadaDoCalculo, TheVouchersBlockReadLooksUpEachEmployeeAlone)
{
    CabecalhoUnico unico(*dados->CDS_FolMes);
    db::LeituraAntecipada &leitura = db::leituraAntecipada(conn());
    for (const auto &f : FormasDoCalculo(*dados, unico))
        leitura.registra(f);
    const QStringList comandos = leitura.comandosDoBloco().filter(QStringLiteral("FROM VALETRANSP"));
    leitura.limpa();
    ASSERT_EQ(comandos.size(), 1);
    QString sql = comandos.front();
    sql.replace(QRegularExpression(QStringLiteral("\\((\\?,)+\\?\\)")), QStringLiteral("(?,?,?)"));
    const QString plano = conn().plano(sql);
    EXPECT_EQ(plano.count(QStringLiteral("Index \"IDX_VALETRANSP_FUNC\" Range Scan (full match)")), 3) << plano.toStdString();
    EXPECT_FALSE(plano.contains(QLatin1String("Bitmap And"))) << plano.toStdString();
}

TEST_F(LeituraAntecipadaDoCalculo, TheRunTakesTheEmployeesInputsFromMemory)
{
    std::vector<db::FormaAntecipada> formas;
    {
        CabecalhoUnico unico(*dados->CDS_FolMes);
        formas = FormasDoCalculo(*dados, unico);
    }
    // how often each statement ran, and how often it was answered from memory (counted just
    // before the observer sees it)
    std::map<QString, int> vistos, daMemoria;
    long ultima = db::respostasDaMemoria();
    conn().setAoExecutar([&](const QString &sql) {
        ++vistos[sql];
        if (db::respostasDaMemoria() != ultima)
            ++daMemoria[sql];
        ultima = db::respostasDaMemoria();
    });
    const long viagens = db::viagensAoBanco();
    CalculoFolha run(*dados, *calc);
    const auto r = run.CalculaTodos();
    conn().setAoExecutar(nullptr);
    ASSERT_EQ(r.calculados, 4);
    ASSERT_FALSE(r.interrompido);
    EXPECT_GT(db::viagensAoBanco(), viagens);
    // every read the run does is the form's text: each one was answered at least once
    for (const auto &f : formas) {
        EXPECT_GT(vistos[f.texto], 0) << "not run: " << f.texto.toStdString();
        EXPECT_GT(daMemoria[f.texto], 0) << "never answered: " << f.texto.toStdString();
    }
    // the four headers as first opened: the later re-reads, after his items, go to the database
    const QString cabecalho = formas.front().texto;
    EXPECT_EQ(daMemoria[cabecalho], 4);
    EXPECT_GT(vistos[cabecalho], 4);
    EXPECT_FALSE(db::leituraAntecipada(conn()).ativa()) << "the forms outlive the run";
}

// The removal of an employee's calculated items changes his header's totals only when he has
// some: the first run (none yet) keeps each header as read, the second (over the first's
// items) reads each one again after the removal, and both leave the same month.
TEST_F(LeituraAntecipadaDoCalculo, TheHeaderIsReadAgainAfterTheRemovalOnlyOverCalculatedItems)
{
    QString cabecalho;
    {
        CabecalhoUnico unico(*dados->CDS_FolMes);
        cabecalho = FormasDoCalculo(*dados, unico).front().texto;
    }
    const auto roda = [&] {
        int lidos = 0;
        long ultima = db::respostasDaMemoria();
        conn().setAoExecutar([&](const QString &sql) {
            if (sql == cabecalho && db::respostasDaMemoria() == ultima)
                ++lidos;
            ultima = db::respostasDaMemoria();
        });
        CalculoFolha run(*dados, *calc);
        const auto r = run.CalculaTodos();
        conn().setAoExecutar(nullptr);
        EXPECT_EQ(r.calculados, 4);
        EXPECT_FALSE(r.interrompido);
        return lidos;
    };
    const auto mes = [&] {
        auto linhas = conn().execute(QStringLiteral("SELECT MATFUN, CODRDE, TIPORDE, TIPO, VALOR, QUANT FROM RDEMES "
                                                    "WHERE EMPRESA = 1 AND MESANO = '032026' "
                                                    "ORDER BY MATFUN, CODRDE, TIPORDE, TIPO"))
                          .rows;
        const auto totais = conn().execute(QStringLiteral("SELECT MATFUN, SALMES, BRUTO, DESCTO, LIQUIDO, INSS, IRRF, "
                                                          "BASINSS, BASIRRF, BASFGTS FROM FOLMES WHERE EMPRESA = 1 "
                                                          "AND MESANO = '032026' ORDER BY MATFUN"))
                                .rows;
        linhas.insert(linhas.end(), totais.begin(), totais.end());
        return linhas;
    };
    const int primeira = roda();
    const auto calculado = mes();
    // the employees the first run left calculated items to
    const int comCalculados = conn()
                                  .execute(QStringLiteral("SELECT COUNT(DISTINCT MATFUN) FROM RDEMES WHERE EMPRESA = 1 "
                                                          "AND MESANO = '032026' AND TIPO = 0"))
                                  .rows[0][0]
                                  .toInt();
    ASSERT_GT(comCalculados, 0);
    const int segunda = roda();
    EXPECT_EQ(segunda, primeira + comCalculados);
    EXPECT_EQ(mes(), calculado);
}

} // namespace
