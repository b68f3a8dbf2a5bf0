// The console's fixes whose values the clerk types, that go through the employee save rule
// or that read another database: each asks naming what it changes, a no or a failure
// half-way leaves every table as it was, the other company is untouched and a rerun asks
// nothing.
#include "tools/CorrecoesCliente.h"
#include "tools/Suporte.h"

#include "data/ModuloDadosFixture.h"
#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "tools/screens/Rotinas.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

// Rows of a query as "a|b|c" (numbers with four decimals, "-" for null).
QStringList linhasDe(db::Connection &c, const QString &sql)
{
    // Rows keep the order the query returns them in, so a query whose result has several rows
    // needs an ORDER BY to be compared with a fixed list.
    QStringList l;
    const db::QueryResult q = c.execute(sql);
    for (const db::Row &r : q.rows) {
        QStringList cols;
        for (size_t i = 0; i < r.size(); ++i) {
            const QVariant &v = r[i];
            // Null is tested first because the numeric branch dereferences the result of
            // Currency::fromVariant at once. The decimals come from the column's own scale, so
            // 1500 in a column of scale 4 reads "1500.0000". The last branch trims the padding of
            // CHAR columns; dates come out as 2020-03-10.
            if (v.isNull())
                cols << S("-");
            else if (q.columns[i].type == db::ColumnType::Numeric)
                cols << Currency::fromVariant(v)->toPlainText(q.columns[i].scale);
            else
                cols << v.toString().trimmed();
        }
        l << cols.join(S("|"));
    }
    return l;
}

// Company 71 is the one being fixed and 72 is the bystander. Employee 1 exists in both with the
// same admission date, so a statement that filters by employee code and forgets the company shows
// up in the rows of 72.
class CorrecoesClienteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new database for every test, which matters because one of the tests below leaves a
        // trigger behind that makes updates of FOLMES fail.
        m_db = std::make_unique<test::TestDatabase>();
        for (int e : {71, 72})
            exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (?, 'E')"), {e});
        func(1, 71, "ANA", "2015-03-10", 0);
        func(2, 71, "BRUNO", "2016-01-05", 0);
        func(3, 71, "CARLA", "2017-01-05", 5);  // terminated
        func(1, 72, "OUTRA ANA", "2015-03-10", 0);
    }
    // Sector, job and contract are fixed. CODCON 3 is the contract that the admission-year fix
    // works on, so an employee of another contract has to be inserted by hand, as the first case
    // below does.
    void func(int cod, int emp, const char *nome, const char *adm, int codaft)
    {
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, FUNCAO, CODCON, ADMISSAO, CODAFT) VALUES (?, ?, ?, '01', 'C01', 3, ?, ?)"),
             {cod, emp, QString::fromUtf8(nome), QString::fromUtf8(adm), codaft});
    }
    db::Connection &con() { return m_db->connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    QStringList linhas(const QString &sql) { return linhasDe(con(), sql); }
    // The recorded question is cleared when the callback is made, not when it is called. An empty
    // m_pergunta after a pass therefore means that this pass never asked, and not that an older
    // text was wiped.
    PerguntaPasse responde(bool sim)
    {
        m_pergunta.clear();
        return [this, sim](const QString &t) {
            m_pergunta = t;
            return sim;
        };
    }
    std::unique_ptr<test::TestDatabase> m_db;
    QString m_pergunta;
};

// A complete, valid set of values: item 130 is replaced in March 2026 by 131 for employees of the
// first union and by 132 for those of the third. Tests that need a faulty set copy this one and
// change a single value, so that the refusal can have one cause only.
ParametrosNoturno noturno()
{
    ParametrosNoturno p;
    p.mesAno = S("032026");
    p.codigo = S("130");
    p.cnpj1 = S("11111111000111");
    p.cnpj2 = S("22222222000122");
    p.codigo1 = S("131");
    p.cnpj3 = S("33333333000133");
    p.codigo2 = S("132");
    return p;
}

TEST_F(CorrecoesClienteTest, EachFixAsksNamingWhatItChangesWritesOnceAndLeavesTheOtherCompany)
{
    // "SEFIP": the source database of another system's copy, made by its own script.
    test::TestDatabase origem(S("origem"));
    // The source numbers its company 1 while the target is 71, so employees are matched by code.
    // BRUNO's CODAFT of 101 still counts as active and his 5 is copied, whereas CARLA's CODAFT of
    // 5 keeps her 9 out. ZECA's code 9 has no employee in company 71.
    origem.connection().execute(S("CREATE TABLE FUNCIONARIOS (CODIGO INTEGER, EMP INTEGER, NOME VARCHAR(60), CODAFT INTEGER, "
                                  "RECFGTS INTEGER)"));
    for (const char *sql : {"INSERT INTO FUNCIONARIOS VALUES (1, 1, 'ANA', 0, 7)", "INSERT INTO FUNCIONARIOS VALUES (2, 1, 'BRUNO', 101, 5)",
                            "INSERT INTO FUNCIONARIOS VALUES (3, 1, 'CARLA', 5, 9)", "INSERT INTO FUNCIONARIOS VALUES (9, 1, 'ZECA', 0, 3)"})
        origem.connection().execute(QString::fromUtf8(sql));

    // "INSS": the 2026 progressive table (Portaria Interministerial MPS/MF 13/2026 bands).
    exec(S("INSERT INTO TABPARAMETROS (NUMERO, DATAINI, FAIXA1INSS, FAIXA2INSSF, FAIXA3INSSF, FAIXA4INSSF, ALQINSS1, ALQINSS2, "
           "ALQINSS3, ALQINSS4, MAXINSS, MAXIRRF, FAIXA1IRRF, ALQ1IRRF, DEDUC1IRRF, FAIXA2IRRFF, ALQ2IRRF, DEDUC2IRRF, "
           "FAIXA3IRRFF, ALQ3IRRF, DEDUC3IRRF, FAIXA4IRRFI, FAIXA4IRRFF, ALQ4IRRF, DEDUC4IRRF, FAIXA5IRRF, ALQ5IRRF, DEDUC5IRRF, "
           "AUX_CRECHE, VLALIMENT, PERCENALIMENT) VALUES (1, '2026-01-01', 1518, 2793.88, 4190.83, 8157.41, 7.5, 9, 12, 14, "
           "951.63, 10, 2428.80, 0, 0, 2826.65, 7.5, 182.16, 3751.05, 15, 394.16, 3751.06, 4664.68, 22.5, 675.49, 4664.69, 27.5, "
           "908.73, 0, 0, 0)"));

    // The night-item fix refuses a union or an item code that is not registered, so all three
    // unions and all three codes must be here before its case runs.
    for (const char *cnpj : {"11111111000111", "22222222000122", "33333333000133"})
        exec(S("INSERT INTO SINDICATOS (CNPJ, NOME) VALUES (?, 'S')"), {QString::fromUtf8(cnpj)});
    for (const char *cod : {"130", "131", "132"})
        exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES (?, 71, 'NOTURNO')"), {QString::fromUtf8(cod)});
    // Only 131 carries the INSS flag. The night-item case can then tell that a renamed item takes
    // the flag of its new code: Ana's item ends as 131 with S, Bruno's as 132 with N.
    exec(S("UPDATE TABREMDESC SET INSS = 'S' WHERE CODIGO = '131'"));

    struct Caso {
        const char *nome;
        // Run once, just before the case's first pass; the refused, accepted and repeated passes
        // all work on these rows. Their order matters in the deduction case: writing an item makes
        // the database recompute its header's base, so items follow their headers and the
        // hand-typed 999 is set by an UPDATE on a header without items.
        QStringList dados;
        // Takes the question callback as an argument so that the loop can run the same fix with a
        // no and then twice with a yes.
        std::function<ResultadoCorrecao(const PerguntaPasse &)> passe;
        const char *consulta;
        // The rows after the accepted pass, and again after the rerun. In the deduction case
        // employee 1 goes from 3000 to 3000 - 1500 = 1500, while employee 2 keeps 2000 because he
        // has no 142024 header. In the INSS case employee 2 stays within the first band: 1000 x
        // 7.5% = 75.
        QStringList esperado;
        // Compared as a whole, so the line counts are part of the check. The 4 lines of the first
        // case are employees 1, 2, 5 and 6.
        const char *pergunta;
        // Null means that the pass must return an empty notice.
        const char *aviso;
    };
    // The cases run in this order on one database and their rows pile up, which the queries allow
    // for. The SEFIP query stops at CODIGO < 4 because the first case adds employees 4 to 7, and
    // the INSS query takes months of 2026 because the deduction case leaves headers of 2024. A new
    // or moved case must keep such leftovers out of its result.
    const Caso casos[] = {
        // 2015 -> 2020; 2016 split at 31 July: before it 2018, after it 2019, on it nothing.
        {"Ajustar Niv",
         {S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODCON, ADMISSAO, CODAFT) VALUES (4, 71, 'D', 3, '2016-07-31', 0)"),
          S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODCON, ADMISSAO, CODAFT) VALUES (5, 71, 'E', 3, '2016-08-10', 0)"),
          S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODCON, ADMISSAO, CODAFT) VALUES (6, 71, 'F', 3, '2016-02-29', 0)"),
          S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODCON, ADMISSAO, CODAFT) VALUES (7, 71, 'G', 1, '2015-05-05', 0)")},
         [this](const PerguntaPasse &p) {
             // The columns are the admission year, the year that replaces it, and the replacement
             // for admissions before 31 July; the blank row is passed over. Employee 2, of
             // 2016-01-05, gets 2018 and employee 5, of 2016-08-10, gets 2019. Employee 6 was
             // admitted on 29 February, which 2018 does not have, so his date becomes 2018-02-28.
             // Employee 3 is terminated and employee 7 has contract 1, so both stay null.
             return AjustaNiveis(con(), 71, LeTabelaNiveis({{S("2015"), S("2020"), S("")}, {S(""), S(""), S("")},
                                                            {S("2016"), S("2019"), S("2018")}}),
                                 p);
         },
         "SELECT EMP, CODIGO, DATALT FROM FUNCIONARIOS ORDER BY EMP, CODIGO",
         {S("71|1|2020-03-10"), S("71|2|2018-01-05"), S("71|3|-"), S("71|4|-"), S("71|5|2019-08-10"), S("71|6|2018-02-28"),
          S("71|7|-"), S("72|1|-")},
         "Ajustar Niv: na empresa 71 (contrato 3) serão alteradas FUNCIONARIOS 4 linhas. Confirma?", nullptr},
        // The 13th's FGTS base less the first instalment's; a base typed by hand is named.
        {"dEDUZ pAR DEC",
         {S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '132024')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '142024')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCFGTS) VALUES (1, 71, '132024', '101', 3000, 'S')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCFGTS) VALUES (1, 71, '142024', '101', 1500, 'S')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (2, 71, '132024')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCFGTS) VALUES (2, 71, '132024', '101', 2000, 'S')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (3, 71, '132024')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASFGTS) VALUES (3, 71, '142024', 100)"),
          S("UPDATE FOLGERAL SET BASFGTS = 999 WHERE MATFUN = 3 AND MESANO = '132024'"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 72, '132024')"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 72, '142024')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCFGTS) VALUES (1, 72, '132024', '101', 3000, 'S')"),
          S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCFGTS) VALUES (1, 72, '142024', '101', 1500, 'S')")},
         [this](const PerguntaPasse &p) { return DeduzParcelaDecimo(con(), 71, 2024, p); },
         "SELECT EMPRESA, MATFUN, MESANO, BASFGTS FROM FOLGERAL ORDER BY EMPRESA, MATFUN, MESANO",
         {S("71|1|132024|1500.0000"), S("71|1|142024|1500.0000"), S("71|2|132024|2000.0000"), S("71|3|132024|999.0000"),
          S("71|3|142024|100.0000"), S("72|1|132024|3000.0000"), S("72|1|142024|1500.0000")},
         "dEDUZ pAR DEC: na empresa 71, mês 132024 menos a base do FGTS de 142024 serão alteradas FOLGERAL 1 linha. Confirma?",
         "Funcionários cuja base do FGTS de 132024 não é a dos seus itens ou ficaria negativa, não alterados: 3"},
        // 3 000,00: 1 518 x 7,5% + 1 275,88 x 9% + 206,12 x 12% = 113,85 + 114,8292 + 24,7344.
        {"INSS",
         {S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS) VALUES (1, 71, '032026', 3000)"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS) VALUES (2, 71, '032026', 1000)"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS) VALUES (2, 71, '022026', 1000)"),
          S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS) VALUES (1, 72, '032026', 3000)")},
         [this](const PerguntaPasse &p) { return InssComplementar(con(), 71, S("032026"), 1, p); },
         "SELECT EMPRESA, MATFUN, MESANO, BASINSSCOMP FROM FOLGERAL WHERE MESANO LIKE '__2026' ORDER BY EMPRESA, MATFUN, MESANO",
         {S("71|1|032026|253.4136"), S("71|2|022026|0.0000"), S("71|2|032026|75.0000"), S("72|1|032026|0.0000")},
         "INSS: na empresa 71, mês 032026 serão alteradas FOLGERAL 2 linhas. Confirma?", nullptr},
        // Active source employees by code; the terminated one's value and code 9 (not here) stay out.
        {"SEFIP", {S("UPDATE FUNCIONARIOS SET RECFGTS = 0")},
         [this, &origem](const PerguntaPasse &p) { return CopiaRecFgtsOrigem(con(), origem.connection(), 71, p); },
         "SELECT EMP, CODIGO, RECFGTS FROM FUNCIONARIOS WHERE CODIGO < 4 ORDER BY EMP, CODIGO",
         {S("71|1|7"), S("71|2|5"), S("71|3|0"), S("72|1|0")},
         "SEFIP: na empresa 71 (RECFGTS do banco de origem) serão alteradas FUNCIONARIOS 2 linhas. Confirma?", nullptr},
        // The night item by the employee's union: Ana's first number -> 131, Bruno's third -> 132,
        // Carla's union is none of them; their headers go back to be calculated.
        {"Adc. Not.",
         {S("UPDATE FUNCIONARIOS SET CNPJSIND = '11111111000111' WHERE CODIGO = 1"),
          S("UPDATE FUNCIONARIOS SET CNPJSIND = '33333333000133' WHERE CODIGO = 2 AND EMP = 71"),
          S("UPDATE FUNCIONARIOS SET CNPJSIND = '99999999000199' WHERE CODIGO = 3 AND EMP = 71"),
          S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 71, '032026', 2)"),
          S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (2, 71, '032026', 2)"),
          S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (3, 71, '032026', 2)"),
          S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 72, '032026', 2)"),
          S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 71, '032026', '130', 0, 1, 50)"),
          S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (2, 71, '032026', '130', 0, 1, 60)"),
          S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (3, 71, '032026', '130', 0, 1, 70)"),
          S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 72, '032026', '130', 0, 1, 80)")},
         [this](const PerguntaPasse &p) { return TrocaAdicionalNoturno(con(), 71, noturno(), p); },
         "SELECT 'I', R.EMPRESA, R.MATFUN, R.CODRDE || R.INCINSS FROM RDEMES R UNION ALL SELECT 'S', M.EMPRESA, M.MATFUN, CAST(M.STATUS AS CHAR(4)) FROM FOLMES M "
         "ORDER BY 1, 2, 3",
         {S("I|71|1|131S"), S("I|71|2|132N"), S("I|71|3|130N"), S("I|72|1|130N"), S("S|71|1|0"), S("S|71|2|0"), S("S|71|3|2"),
          S("S|72|1|2")},
         "Adc. Not.: na empresa 71, mês 032026, item 130 serão alteradas FOLMES 2 linhas, RDEMES 2 linhas. Confirma?", nullptr},
    };
    // For every fix the steps are the same: seed, answer no, answer yes, run again. The snapshot
    // is taken after the seeding, so it is the state a refusal has to restore.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString &sql : c.dados)
            exec(sql);
        const QString consulta = QString::fromUtf8(c.consulta);
        const QStringList antes = linhas(consulta);
        // A no reaches the caller as the same exception type as a refused value, not as an empty
        // result.
        EXPECT_THROW(c.passe(responde(false)), RecusaLancamento);
        EXPECT_EQ(linhas(consulta), antes);  // a no leaves everything as it was
        const ResultadoCorrecao r = c.passe(responde(true));
        EXPECT_EQ(m_pergunta, QString::fromUtf8(c.pergunta));
        EXPECT_EQ(linhas(consulta), c.esperado);
        EXPECT_EQ(r.aviso, c.aviso ? QString::fromUtf8(c.aviso) : QString());
        // The callback would say yes again, so the unchanged rows are not owed to a refusal. In
        // the deduction case a second subtraction would take 1500 down to 0.
        const ResultadoCorrecao de_novo = c.passe(responde(true));
        EXPECT_TRUE(de_novo.linhas.alteradas.empty());
        EXPECT_TRUE(m_pergunta.isEmpty()) << m_pergunta.toStdString();  // nothing left to change: nothing asked
        EXPECT_TRUE(de_novo.linhas.mensagem().contains(S("Na empresa 71")) &&
                    de_novo.linhas.mensagem().endsWith(S("precisa mudar: nada a fazer.")))
            << de_novo.linhas.mensagem().toStdString();
        EXPECT_EQ(linhas(consulta), c.esperado);
    }
}

TEST_F(CorrecoesClienteTest, WhatTheValuesNameMustExistAndAClashOrAFailureHalfWayWritesNothing)
{
    for (const char *cnpj : {"11111111000111", "22222222000122", "33333333000133"})
        exec(S("INSERT INTO SINDICATOS (CNPJ, NOME) VALUES (?, 'S')"), {QString::fromUtf8(cnpj)});
    for (const char *cod : {"130", "131"})
        exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES (?, 71, 'NOTURNO')"), {QString::fromUtf8(cod)});
    // There is no WHERE, so Ana and Bruno both belong to the first union and both of their items
    // are to become 131.
    exec(S("UPDATE FUNCIONARIOS SET CNPJSIND = '11111111000111'"));
    for (int m : {1, 2})
        exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (?, 71, '032026', 2)"), {m});
    exec(S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 71, '032026', '130', 0, 1, 50)"));
    exec(S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (2, 71, '032026', '130', 0, 1, 60)"));
    // Gives Bruno the target code beside his 130, which sets up the clash case.
    exec(S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (2, 71, '032026', '131', 0, 1, 5)"));
    // Without a third union its code is not looked up: 132 is missing from the catalogue here, yet
    // the clash case built on these values gets past the catalogue check.
    ParametrosNoturno semTerceiro = noturno();
    semTerceiro.cnpj3.clear();
    // Starts from the set without a third union so that the missing 132 cannot be what stops the
    // pass.
    ParametrosNoturno sindicatoDesconhecido = semTerceiro;
    sindicatoDesconhecido.cnpj2 = S("44444444000144");
    ParametrosNoturno codigoDesconhecido = noturno();  // 132 is not in the catalogue
    // Both sources are created under the same name, and this one is left without a FUNCIONARIOS
    // table.
    test::TestDatabase semTabela(S("origem"));
    test::TestDatabase texto(S("origem"));
    // RECFGTS is text in this source so that it can hold a value that is not a number. The table
    // also has no EMP column, and the refusal expected is still the one about the value.
    texto.connection().execute(S("CREATE TABLE FUNCIONARIOS (CODIGO INTEGER, NOME VARCHAR(60), CODAFT INTEGER, RECFGTS VARCHAR(5))"));
    texto.connection().execute(S("INSERT INTO FUNCIONARIOS VALUES (1, 'ANA', 0, 'X')"));

    struct Caso {
        const char *nome;
        std::function<void()> passe;
        // Null stands for the missing source table, where only the beginning of the message is
        // compared.
        const char *texto;
    };
    const Caso casos[] = {
        {"row", [] { LeTabelaNiveis({{S("2015"), S("20x0"), S("")}}); },
         "Ajustar Niv: a linha 1 da tabela de anos (2015 / 20x0 / ) não tem anos válidos (AAAA); nada foi gravado."},
        {"twice", [] { LeTabelaNiveis({{S("2015"), S("2020"), S("")}, {S("2015"), S("2021"), S("")}}); },
         "Ajustar Niv: o ano de admissão 2015 aparece mais de uma vez na tabela (linha 2); nada foi gravado."},
        {"empty", [this] { AjustaNiveis(con(), 71, {}, nullptr); },
         "Ajustar Niv: preencha a tabela de anos de admissão; nada foi gravado."},
        {"union", [&] { TrocaAdicionalNoturno(con(), 71, sindicatoDesconhecido, nullptr); },
         "Adc. Not.: o sindicato de CNPJ 44444444000144 não está cadastrado; nada foi gravado."},
        {"code", [&] { TrocaAdicionalNoturno(con(), 71, codigoDesconhecido, nullptr); },
         "Adc. Not.: o código 132 não está cadastrado na empresa 71; nada foi gravado."},
        // Bruno already has 131 in the month: renaming his 130 would give two rows one key.
        {"clash", [&] { TrocaAdicionalNoturno(con(), 71, semTerceiro, nullptr); },
         "Adc. Not.: o funcionário 2 já tem o item 131 no mês 032026; nada foi gravado."},
        {"source", [&] { CopiaRecFgtsOrigem(con(), semTabela.connection(), 71, nullptr); }, nullptr},
        {"value", [&] { CopiaRecFgtsOrigem(con(), texto.connection(), 71, nullptr); },
         "SEFIP: o RECFGTS \"X\" do funcionário 1 no banco de origem não é um número; nada foi gravado."},
        {"year", [this] { DeduzParcelaDecimo(con(), 71, 0, nullptr); }, "dEDUZ pAR DEC: informe o ano; nada foi gravado."},
        {"month", [this] { InssComplementar(con(), 71, S("132026"), 1, nullptr); }, "INSS: informe o mês como MMAAAA; nada foi gravado."},
        {"table", [this] { InssComplementar(con(), 71, S("032026"), 9, nullptr); },
         "INSS: a tabela de parâmetros 9 não está cadastrada; nada foi gravado."},
        {"company", [this] { AjustaNiveis(con(), 99, {{2015, 2020, 0}}, nullptr); }, "A empresa 99 não existe neste banco de dados; nada foi gravado."},
    };
    const QString itens = S("SELECT MATFUN, CODRDE FROM RDEMES ORDER BY MATFUN, CODRDE");
    const QStringList antes = linhas(itens);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // ADD_FAILURE records a missing refusal and lets the remaining cases run. An exception of
        // another type is not caught here and ends the test as a failure.
        try {
            c.passe();
            ADD_FAILURE() << "not refused";
        } catch (const RecusaLancamento &e) {
            if (c.texto)
                EXPECT_EQ(e.texto(), QString::fromUtf8(c.texto));
            else
                EXPECT_TRUE(e.texto().startsWith(S("SEFIP: o banco de origem não tem a tabela FUNCIONARIOS"))) << e.texto().toStdString();
        }
    }
    // Compared once after all the refusals, so a write by one of them would show here without
    // saying which case made it.
    EXPECT_EQ(linhas(itens), antes);

    // The items are renamed first; the headers' status then fails: the items come back too.
    exec(S("DELETE FROM RDEMES WHERE CODRDE = '131'"));
    // With Bruno's 131 deleted the clash no longer stops the pass, and it gets as far as writing.
    // The exception must be created before the trigger that names it.
    exec(S("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste'"));
    // Fails for employee 2 alone, so the failure comes from a single header and not from the whole
    // table.
    exec(S("CREATE TRIGGER T_TESTE_FALHA FOR FOLMES BEFORE UPDATE AS BEGIN IF (NEW.MATFUN = 2) THEN EXCEPTION E_TESTE_FALHA; END"));
    // The error is raised by the database and not by a check of the values, so the exception type
    // is left open.
    EXPECT_ANY_THROW(TrocaAdicionalNoturno(con(), 71, semTerceiro, nullptr));
    // Both items must be 130 again and both statuses 2, which holds only if the items and the
    // headers are written in one transaction.
    EXPECT_EQ(linhas(S("SELECT MATFUN, CODRDE FROM RDEMES ORDER BY MATFUN")), (QStringList{S("1|130"), S("2|130")}));
    EXPECT_EQ(linhas(S("SELECT MATFUN, STATUS FROM FOLMES ORDER BY MATFUN")), (QStringList{S("1|2"), S("2|2")}));
}

// The database recomputes a history header's FGTS base whenever one of its items is written
// (RDEGERAL_AIUD): the deduction is then made again from the new base, once.
TEST_F(CorrecoesClienteTest, The13thDeductionIsMadeOnceFromTheHeadersOwnBase)
{
    // The headers are inserted without a base. Writing the items fills it: 3000 for 132024 and
    // 1500 for 142024.
    for (const char *sql : {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '132024')",
                            "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '142024')",
                            "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCFGTS) VALUES (1, 71, '132024', '101', 3000, 'S')",
                            "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCFGTS) VALUES (1, 71, '142024', '101', 1500, 'S')"})
        exec(QString::fromUtf8(sql));
    const QString base = S("SELECT BASFGTS FROM FOLGERAL WHERE MESANO = '132024'");
    // With a null question the pass writes without asking. The first call makes 3000 - 1500 = 1500
    // and the second must leave that alone.
    DeduzParcelaDecimo(con(), 71, 2024, nullptr);
    DeduzParcelaDecimo(con(), 71, 2024, nullptr);
    EXPECT_EQ(linhas(base), QStringList{S("1500.0000")});
    // A new item of 200 makes the database add up the header again, 3000 + 200 = 3200, which wipes
    // out the earlier deduction. The next pair of calls must therefore deduct once more, 3200 -
    // 1500 = 1700, and again not twice.
    exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCFGTS) VALUES (1, 71, '132024', '102', 200, 'S')"));
    EXPECT_EQ(linhas(base), QStringList{S("3200.0000")});  // the item's write rebuilt the header
    DeduzParcelaDecimo(con(), 71, 2024, nullptr);
    DeduzParcelaDecimo(con(), 71, 2024, nullptr);
    EXPECT_EQ(linhas(base), QStringList{S("1700.0000")});
}

// --- through the employee save rule ------------------------------------------------------------

class CorrecoesSalarioTest : public test::ModuloDados {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the statements below already run through what it
        // sets up.
        ModuloDados::SetUp();
        // Inserts a company only where it is missing, so it does not matter whether the base
        // fixture has already made it. RDB$DATABASE always holds one row, which turns the SELECT
        // into a single conditional insert; the number is bound twice, once for each question
        // mark.
        for (int e : {1, 2})
            exec(S("INSERT INTO EMPRESA (CODIGO, NOME) SELECT ?, 'E' FROM RDB$DATABASE WHERE NOT EXISTS "
                   "(SELECT 1 FROM EMPRESA WHERE CODIGO = ?)"),
                 {e, e});
        // SALARIO03 is the column read for level 3. The same job is worth 9999 in company 2, so a
        // lookup without the company would give an amount that stands out.
        exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO03) VALUES ('01001', 1, 1, 'AUX', 2345.67)"));
        exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO03) VALUES ('01001', 2, 1, 'AUX', 9999)"));
        // The level is a QVariant so that it can be null. With tipo 1 the salary follows the level
        // and with 2 it is typed. Everyone starts with salary and total at 1000, so a changed
        // employee is easy to spot.
        auto f = [&](int cod, int emp, const char *funcao, const QVariant &nivel, int tipo, int codaft) {
            exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, FUNCAO, NIVSAL, TIPO_SALARIO, CODAFT, JORNADA, SALARIO, FIXOS, "
                   "SALTOTAL, CODOCO, INSSDESC) VALUES (?, ?, 'F', ?, ?, ?, ?, 220, 1000, 0, 1000, '01', 0)"),
                 {cod, emp, QString::fromUtf8(funcao), nivel, tipo, codaft});
        };
        f(7, 1, "01001", 3, 1, 0);
        f(8, 1, "01001", QVariant(), 1, 0);   // no level
        f(9, 1, "09999", 3, 1, 0);            // job missing from the salary table
        f(10, 1, "01001", 3, 2, 0);           // salary typed; INSS withheld elsewhere without a second link
        f(11, 1, "01001", 3, 1, 5);           // terminated
        f(7, 2, "01001", 3, 1, 0);            // the other company
        exec(S("UPDATE FUNCIONARIOS SET INSSDESC = 50 WHERE CODIGO = 10"));
        // The value of -1 is one that the valuation must replace with 100, taken from VALRDE. The
        // twin row in company 2 has to keep its -1.
        exec(S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, OCORRE, VALOR) "
               "VALUES (7, 1, '120', 'V', ' ', 100, 0, 999, -1)"));
        exec(S("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, NUMVEZ, OCORRE, VALOR) "
               "VALUES (7, 2, '120', 'V', ' ', 100, 0, 999, -1)"));
    }
    QStringList linhas(const QString &sql) { return linhasDe(dados->TOLV.connection(), sql); }
    PerguntaPasse responde(bool sim)
    {
        m_pergunta.clear();
        return [this, sim](const QString &t) {
            m_pergunta = t;
            return sim;
        };
    }
    QString m_pergunta;
};

TEST_F(CorrecoesSalarioTest, TheSaveRuleAndTheLevelSalaryEachChangeTheirEmployeesOnce)
{
    const QString consulta = S("SELECT EMP, CODIGO, SALARIO, FIXOS, SALTOTAL, ES2200_156, INSSDESC FROM FUNCIONARIOS ORDER BY EMP, CODIGO");
    const QString fixos = S("SELECT EMPRESA, VALOR FROM RDEFIXAS ORDER BY EMPRESA");
    struct Caso {
        const char *nome;
        // A plain function pointer and not a std::function, because the loop compares it to tell
        // the two passes apart.
        ResultadoCorrecao (*passe)(TDMDados &, int, const PerguntaPasse &);
        QStringList esperado;
        const char *pergunta;
    };
    // Shared by both passes. Employee 8 has no level, and employee 9's job 09999 is not in the
    // salary table.
    const QString aviso = S("Funcionários sem nível salarial, não alterados: 8\n"
                            "Funcionários cujo cargo ou nível não tem salário na tabela, não alterados: 9");
    // Employee 7's total is the level salary plus the fixed item, 2345.67 + 100 = 2445.67. The two
    // employee lines are not the same in both questions: the first pass changes 7 and 10, the
    // second 7 and 11.
    const Caso casos[] = {
        // Active employees through the save rule: Ana's level salary and fixed item; the INSS
        // withheld elsewhere of employee 10 cleared (occurrence below "05"); 11 is terminated.
        {"Atz Campo Salario]", &RegravaFuncionarios,
         {S("1|7|2345.6700|100.0000|2445.6700|0.0000|0.0000"), S("1|8|1000.0000|0.0000|1000.0000|0.0000|0.0000"),
          S("1|9|1000.0000|0.0000|1000.0000|0.0000|0.0000"), S("1|10|1000.0000|0.0000|1000.0000|0.0000|0.0000"),
          S("1|11|1000.0000|0.0000|1000.0000|0.0000|0.0000"), S("2|7|1000.0000|0.0000|1000.0000|0.0000|0.0000")},
         "Atz Campo Salario]: na empresa 1 serão alteradas FUNCIONARIOS 2 linhas, RDEFIXAS 1 linha. Confirma?"},
        // Salary by level: 7 and the terminated 11, with the eSocial salary; 10 is not by level.
        {"Atz Salarios", &AtualizaSalariosNivel,
         {S("1|7|2345.6700|100.0000|2445.6700|2345.6700|0.0000"), S("1|8|1000.0000|0.0000|1000.0000|0.0000|0.0000"),
          S("1|9|1000.0000|0.0000|1000.0000|0.0000|0.0000"), S("1|10|1000.0000|0.0000|1000.0000|0.0000|0.0000"),
          S("1|11|2345.6700|0.0000|2345.6700|2345.6700|0.0000"), S("2|7|1000.0000|0.0000|1000.0000|0.0000|0.0000")},
         "Atz Salarios: na empresa 1 serão alteradas FUNCIONARIOS 2 linhas, RDEFIXAS 1 linha. Confirma?"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts every employee back to the starting values. Otherwise the second pass would find
        // employee 7 already at his level salary and its counts would differ from the question
        // expected.
        exec(S("UPDATE FUNCIONARIOS SET SALARIO = 1000, FIXOS = 0, SALTOTAL = 1000, ES2200_156 = 0"));
        exec(S("UPDATE FUNCIONARIOS SET INSSDESC = 50 WHERE CODIGO = 10"));
        exec(S("UPDATE RDEFIXAS SET VALOR = -1"));
        const QStringList antes = linhas(consulta);
        // The fixed item has been given its value by the time the question is put, so a no has to
        // undo work already done and not merely skip it.
        EXPECT_THROW(c.passe(*dados, 1, responde(false)), RecusaLancamento);
        EXPECT_EQ(linhas(consulta), antes);
        EXPECT_EQ(linhas(fixos), (QStringList{S("1|-1.0000"), S("2|-1.0000")}));  // the valuation rolled back
        const ResultadoCorrecao r = c.passe(*dados, 1, responde(true));
        EXPECT_EQ(m_pergunta, QString::fromUtf8(c.pergunta));
        EXPECT_EQ(r.aviso, aviso);
        QStringList esperado = c.esperado;
        // Only the save rule clears the INSS withheld elsewhere. For the level pass the row of
        // employee 10, at index 3, is replaced here by one that keeps 50, so the literal in the
        // table above is not what is compared. Keep the index in step if employees are added or
        // reordered.
        if (c.passe == &AtualizaSalariosNivel)
            esperado[3] = S("1|10|1000.0000|0.0000|1000.0000|0.0000|50.0000");
        EXPECT_EQ(linhas(consulta), esperado);
        EXPECT_EQ(linhas(fixos), (QStringList{S("1|100.0000"), S("2|-1.0000")}));
        const ResultadoCorrecao deNovo = c.passe(*dados, 1, responde(true));
        EXPECT_TRUE(deNovo.linhas.alteradas.empty());
        // The message names both tables that the pass may write, even when neither has anything to
        // change.
        EXPECT_EQ(deNovo.linhas.nadaAFazer, S("Na empresa 1 nenhuma linha de FUNCIONARIOS, RDEFIXAS precisa mudar: nada a fazer."));
        EXPECT_EQ(linhas(consulta), esperado);
        EXPECT_EQ(linhas(fixos), (QStringList{S("1|100.0000"), S("2|-1.0000")}));
        EXPECT_TRUE(m_pergunta.isEmpty()) << m_pergunta.toStdString();
        EXPECT_TRUE(prompter->messages().isEmpty());  // no level message per employee
    }

    // The second employee's row fails: the first one's salary and the fixed items stay as before.
    exec(S("UPDATE FUNCIONARIOS SET SALARIO = 1000, FIXOS = 0, SALTOTAL = 1000, ES2200_156 = 0"));
    // This is what gives the pass a reason to write employee 10. Left at 0, his row would need no
    // change and the trigger below would not fire.
    exec(S("UPDATE FUNCIONARIOS SET INSSDESC = 50 WHERE CODIGO = 10"));
    exec(S("UPDATE RDEFIXAS SET VALOR = -1"));
    const QStringList antes = linhas(consulta);
    exec(S("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste'"));
    // Employee 7 is saved before 10 fails, so the salary of 1000 checked afterwards shows that an
    // update already made was taken back.
    exec(S("CREATE TRIGGER T_TESTE_FALHA FOR FUNCIONARIOS BEFORE UPDATE AS BEGIN IF (NEW.CODIGO = 10) THEN EXCEPTION E_TESTE_FALHA; END"));
    EXPECT_ANY_THROW(RegravaFuncionarios(*dados, 1, nullptr));
    EXPECT_EQ(linhas(consulta), antes);
    EXPECT_EQ(linhas(fixos), (QStringList{S("1|-1.0000"), S("2|-1.0000")}));
}

// --- on the console ---------------------------------------------------------------------------

TEST_F(CorrecoesClienteTest, TheClientGroupReadsItsTableOnTheTabAndRunsForSupportAlone)
{
    // The session outlives this test, so the guard is set up before the first change to it.
    const test::SessaoGuardada guarda;
    sessao().CodEmpresa = 71;
    sessao().NivelUsuario = 5;
    {
        // The level is set before the screen is built, and this screen is gone before the level
        // changes. Each level is thus checked on a screen of its own.
        TFR_Rotinas tela(&con());
        EXPECT_FALSE(tela.BitBtn64->isEnabled());
        EXPECT_FALSE(tela.BitBtn82->isEnabled());
    }
    sessao().NivelUsuario = NivelSuporte;
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    ASSERT_TRUE(tela.BitBtn64->isEnabled());
    // The table takes ownership of the item and deletes the one it replaces, so writing the same
    // cell twice leaks nothing.
    auto poe = [&](int linha, int coluna, const char *texto) {
        tela.GradeNiveis->setItem(linha, coluna, new QTableWidgetItem(QString::fromUtf8(texto)));
    };
    poe(0, 0, "2015");
    // "20" is not a four-digit year. The third column is never filled, which is why the refusal
    // shows a blank after the second slash.
    poe(0, 1, "20");
    // The handler is called directly, which does not depend on the button being enabled; that is
    // why the enabled state has its own check above.
    tela.BitBtn64Click();
    // The refusal ends up on the tab's label and does not leave the handler as an exception.
    EXPECT_EQ(tela.LbDiversas->text(),
              S("Ajustar Niv: a linha 1 da tabela de anos (2015 / 20 / ) não tem anos válidos (AAAA); nada foi gravado."));
    EXPECT_TRUE(prompts->questions().isEmpty());
    poe(0, 1, "2020");
    // The answer is prepared before the click, because the question is put while the handler is
    // running.
    prompts->answerConfirm(true);
    tela.BitBtn64Click();
    // Checked with an ASSERT because last() needs a question to be there.
    ASSERT_EQ(prompts->questions().size(), 1);
    // One line: in company 71 only Ana was admitted in 2015. The employee of company 72 has the
    // same date, and the last query shows that hers stays null.
    EXPECT_EQ(prompts->questions().last(), S("Ajustar Niv: na empresa 71 (contrato 3) serão alteradas FUNCIONARIOS 1 linha. Confirma?"));
    EXPECT_EQ(tela.LbDiversas->text(), S("Ajustar Niv: concluído.\nFUNCIONARIOS: 1 linha alterada"));
    EXPECT_EQ(linhas(S("SELECT EMP, CODIGO, DATALT FROM FUNCIONARIOS WHERE DATALT IS NOT NULL")), QStringList{S("71|1|2020-03-10")});

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    // Saves a picture of the tab when the folder is given; the checks above do not depend on it.
    if (!pasta.isEmpty()) {
        tela.resize(1366, 740);
        tela.show();
        tela.PageControl1->setCurrentWidget(tela.TabDiversas);
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-Diversas-Clientes.png")));
    }
}

} // namespace
