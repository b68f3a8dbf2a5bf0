/*
 * Gives each test its own pair of databases, a connected data module and a payroll small enough to
 * add up by hand. SetUp writes the global session first, fixes the audit clock, connects both
 * databases, builds the report module over the data module and only then seeds the tables, since
 * the row helpers write through that connection. TearDown takes it down again, because the session
 * and the clock outlive the test object. Expected totals and row lists rest on the seeded amounts
 * and ticks, so a change to one of them moves the results of tests elsewhere.
 */
#pragma once

// The report data module on a fresh client database (and audit database) with a small
// payroll: two companies, sectors ticked and unticked for user 3, contract types ticked
// and unticked, a released month with its items and two terminations.
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "reports/DMRelatorios.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace zuzaz::test {

// Expects text that parses, with a point before the cents ("2345.67"). Amounts travel as Currency,
// so sums can be compared to the cent.
inline Currency dinheiro(const char *texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

class Relatorio : public ::testing::Test {
protected:
    TestDatabase principal;
    TestDatabase log{QStringLiteral("log")};
    ScopedPrompter prompter;
    // Copied while the fixture object is built, before SetUp overwrites the global session, so
    // TearDown can put back what was there.
    Sessao salva = sessao();
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TDMRelat> relat;

    static constexpr int Usuario = 3;
    // Month first, then the four digits of the year: December 2026. As text these keys do not sort
    // by date across years.
    static inline const QString Mes = QStringLiteral("122026");

    void SetUp() override
    {
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.CodUsuario = Usuario;
        s.NomeUsuario = QStringLiteral("ANA PAULA");
        s.NivelUsuario = 9;
        // A fixed clock keeps anything stamped through the audit routines the same on each run.
        defineRelogioAuditoria([] { return QDateTime(QDate(2026, 12, 20), QTime(10, 0, 0)); });
        dados = std::make_unique<TDMDados>();
        dados->TOLV.setDatabase(principal.path());
        dados->TOLV.connect();
        dados->TOLV_LOG.setDatabase(log.path());
        dados->TOLV_LOG.connect();
        relat = std::make_unique<TDMRelat>(*dados);
        cadastro();
    }
    void TearDown() override
    {
        // The report module was built on *dados, so it has to go before the data module does.
        relat.reset();
        dados.reset();
        defineRelogioAuditoria(nullptr);
        sessao() = salva;
    }

    // Binds params to the question marks by position. It needs the connection SetUp opens, so it
    // cannot be used in a constructor or after TearDown.
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return dados->TOLV.connection().execute(sql, params);
    }

    // PERFGTS is 8 for code 1 in whichever company and null for the rest, which gives both cases
    // to a report that reads it. GRAU is the '07' that cadastro makes sure exists.
    void funcionario(int emp, int codigo, const char *nome, const char *setor, int contrato, const char *funcao,
                     int nivel, int estciv = 1, int sexo = 0)
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, CODCON, FUNCAO, NIVSAL, ESTCIV, SEXO,"
                            " GRAU, PERFGTS, CPF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '07', ?, '12345678909')"),
             {codigo, emp, QString::fromUtf8(nome), QString::fromLatin1(setor), contrato, QString::fromLatin1(funcao),
              nivel, estciv, sexo, codigo == 1 ? QVariant(8) : QVariant()});
    }
    // Writes the header alone, in batch 1 and with no status given; the amounts come from item,
    // under the same employee, company and month.
    void folha(int emp, int matfun, const QString &mes, const char *setor, int contrato, const char *funcao)
    {
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, CODCON, FUNCAO, LOTE)"
                            " VALUES (?, ?, ?, ?, ?, ?, 1)"),
             {matfun, emp, mes, QString::fromLatin1(setor), contrato, QString::fromLatin1(funcao)});
    }
    // Only code 101 is flagged 'S' in INCFGTS. The amount is stored unsigned even for deductions
    // such as 501, so the sign comes from the code and not from the value.
    void item(int emp, int matfun, const QString &mes, const char *codigo, const char *valor, int tipoRde = 0)
    {
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, INCFGTS)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {matfun, emp, mes, QString::fromLatin1(codigo), tipoRde, QVariant::fromValue(dinheiro(valor)),
              QString::fromLatin1(codigo) == QStringLiteral("101") ? QStringLiteral("S") : QStringLiteral("N")});
    }
    // Company 1 and VIARES 1 are fixed in both inserts and tie the items to their header, so a
    // second call for the same employee would repeat the same key values.
    void rescisao(int matfun, const char *setor, const std::vector<std::pair<const char *, const char *>> &itens)
    {
        exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, CODSET, CODAFT)"
                            " VALUES (?, 1, 1, ?, ?, 11)"),
             {matfun, Mes, QString::fromLatin1(setor)});
        for (const auto &[codigo, valor] : itens)
            exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, VALOR, MESANO, INCFGTS)"
                                " VALUES (?, 1, 1, ?, 0, ?, ?, ?)"),
                 {matfun, QString::fromLatin1(codigo), QVariant::fromValue(dinheiro(valor)), Mes,
                  QString::fromLatin1(codigo) == QStringLiteral("101") ? QStringLiteral("S") : QStringLiteral("N")});
    }

    // Company 1: sectors 001001001 (ticked), 001001002 (unticked), 002001001 (ticked);
    // contracts 1 EFETIVO and 3 COMISSIONADO ticked, 2 CONTRATADO unticked.
    //   1 ANA     001001001 contract 1  -> listed
    //   2 BRUNO   001001002 contract 1  -> unticked sector
    //   3 CARLA   001001001 contract 2  -> unticked contract
    //   4 DIEGO   002001001 contract 3  -> listed (job unticked, level 7)
    //   5 ELISA   002001001 contract 1  -> listed (job missing from the table)
    // Company 2 has an employee 1 in a sector ticked there for the same user.
    void cadastro()
    {
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, INCEMPRESA, TERCEIROS, ALQRAT, ALQFAP, ALQ_RATAJUST,"
                            " PERC_PIS) VALUES (1, 'MUNICIPIO', 20, 5.8, 2, 1.5, 3, 1)"));
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (2, 'FUNDO')"));
        exec(QStringLiteral("INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('001', 1, 'ADMINISTRACAO')"));
        exec(QStringLiteral("INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('002', 1, 'EDUCACAO')"));
        exec(QStringLiteral("INSERT INTO CONTA_DEB (CODIGO, CONTA, TITULAR) VALUES (1, '12345', 'FUNDO MUNICIPAL')"));
        const struct {
            const char *codigo;
            int emp;
            const char *nome;
            // Goes into SETUSU.IMPRIM as it stands, where 0 means ticked and 1 unticked, the
            // reverse of what the name suggests.
            int marcado;
            // Only the first sector points at the CONTA_DEB row inserted above; 0 matches no
            // account seeded here.
            int conta;
        } setores[] = {{"001001001", 1, "SAUDE", 0, 1},
                       {"001001002", 1, "OBRAS", 1, 0},
                       {"002001001", 1, "ESCOLA", 0, 0},
                       {"001001001", 2, "SAUDE FUNDO", 0, 0}};
        // Department and secretariat are prefixes of the sector code: 002001001 gives 002001 and
        // 002. User 4 gets 1 - marcado, so a query that forgets the user would find every sector
        // ticked by somebody.
        for (const auto &s : setores) {
            exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, CODDEP, CODSEC, NOMESETOR, IMPRIM, CONTA_DEB)"
                                " VALUES (?, ?, ?, ?, ?, 0, ?)"),
                 {QString::fromLatin1(s.codigo), s.emp, QString::fromLatin1(s.codigo).left(6),
                  QString::fromLatin1(s.codigo).left(3), QString::fromLatin1(s.nome), s.conta});
            exec(QStringLiteral("INSERT INTO SETUSU (CODIGO, EMPRESA, CODUSU, NOMESETOR, IMPRIM) VALUES (?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(s.codigo), s.emp, Usuario, QString::fromLatin1(s.nome), s.marcado});
            // user 4 ticks only the sector user 3 left out
            exec(QStringLiteral("INSERT INTO SETUSU (CODIGO, EMPRESA, CODUSU, NOMESETOR, IMPRIM) VALUES (?, ?, 4, ?, ?)"),
                 {QString::fromLatin1(s.codigo), s.emp, QString::fromLatin1(s.nome), 1 - s.marcado});
        }
        exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES (1, 1, 'EFETIVO', 0)"));
        exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES (2, 1, 'CONTRATADO', 1)"));
        exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES (3, 1, 'COMISSIONADO', 0)"));
        // Same code as company 1's EFETIVO, so a join that leaves out the company would double
        // rows.
        exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES (1, 2, 'EFETIVO FUNDO', 0)"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, IMPRIM) VALUES ('01001', 1, 1, 'AUXILIAR', 0)"));
        // Job 01001 exists in two salary tables under different names, so a lookup must also go by
        // TABELA.
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, IMPRIM) VALUES ('01001', 1, 2, 'OUTRA TABELA', 0)"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, IMPRIM) VALUES ('01002', 1, 1, 'MOTORISTA', 1)"));
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('101', 1, 'SALARIO')"));
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('101', 2, 'SALARIO DO FUNDO')"));
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('501', 1, 'INSS')"));
        // Works whether or not the new database already holds code '07'.
        exec(QStringLiteral("UPDATE OR INSERT INTO GRAUINSTRUCAO (CODIGO, DESCRICAO) VALUES ('07', 'MEDIO COMPLETO') MATCHING (CODIGO)"));

        funcionario(1, 1, "ANA", "001001001", 1, "01001", 2, 2, 1);
        funcionario(1, 2, "BRUNO", "001001002", 1, "01001", 1);
        funcionario(1, 3, "CARLA", "001001001", 2, "01001", 1);
        funcionario(1, 4, "DIEGO", "002001001", 3, "01002", 7);
        funcionario(1, 5, "ELISA", "002001001", 1, "09999", 6, 9, 5);
        // FABIO and GUSTAVO get no payroll header below, only terminations.
        funcionario(1, 6, "FABIO", "001001001", 1, "01001", 1);
        funcionario(1, 7, "GUSTAVO", "001001002", 1, "01001", 1);
        funcionario(2, 1, "OUTRA EMPRESA", "001001001", 1, "01001", 1);

        folha(1, 1, Mes, "001001001", 1, "01001");
        // ANA nets 2345.67 - 187.65 = 2158.02.
        item(1, 1, Mes, "101", "2345.67");
        item(1, 1, Mes, "501", "187.65");
        folha(1, 2, Mes, "001001002", 1, "01001");
        // Large on purpose of contrast: if this unticked row slipped in, the listed gross of
        // 6929.30 would become 16929.29.
        item(1, 2, Mes, "101", "9999.99");
        folha(1, 3, Mes, "001001001", 2, "01001");
        item(1, 3, Mes, "101", "9999.99");
        folha(1, 4, Mes, "002001001", 3, "01002");
        // DIEGO nets 1518.33 + 65.00 - 113.87 = 1469.46.
        item(1, 4, Mes, "101", "1518.33");
        item(1, 4, Mes, "120", "65.00");
        item(1, 4, Mes, "501", "113.87");
        folha(1, 5, Mes, "002001001", 1, "09999");
        // ELISA nets 3000.10 + 0.20 - 330.01 - 12.34 = 2657.95, so items of types 1 and 8 count
        // too.
        item(1, 5, Mes, "101", "3000.10");
        item(1, 5, Mes, "110", "0.20", 1);
        item(1, 5, Mes, "501", "330.01");
        item(1, 5, Mes, "502", "12.34", 8);
        // another month and another company
        folha(1, 1, QStringLiteral("112026"), "001001001", 1, "01001");
        item(1, 1, QStringLiteral("112026"), "101", "2000.00");
        folha(2, 1, Mes, "001001001", 1, "01001");
        item(2, 1, Mes, "101", "7777.77");

        // One termination in a sector user 3 has ticked and one in a sector left unticked.
        rescisao(6, "001001001", {{"101", "500.00"}, {"003", "200.00"}, {"501", "40.00"}, {"536", "15.00"}});
        rescisao(7, "001001002", {{"101", "777.77"}});
    }

    // Reopens the module's own dataset and returns a reference to it, so a second call changes
    // what the first caller holds. It is closed before the parameters change so that the open runs
    // with the new ones. Month and company stay fixed; user 4 swaps the sector ticks, and table 2
    // gives job 01001 its other name.
    ClientDataSet &abreZuzaz(int usuario = Usuario, int tabela = 1)
    {
        ClientDataSet &z = *relat->CDS_Zuzaz;
        z.close();
        z.paramByName(QStringLiteral("wmes")).setAsString(Mes);
        z.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        z.paramByName(QStringLiteral("wusu")).setAsInteger(usuario);
        z.paramByName(QStringLiteral("wtab")).setAsInteger(tabela);
        z.setIndexFieldNames(QStringLiteral("MATFUN"));
        z.open();
        return z;
    }

    // Sorted, so a comparison does not depend on the dataset's order and cannot check it either.
    // Duplicates are kept, which lets a doubled join row show. The cursor is left at the end:
    // locate a row again before reading fields.
    static QList<qint64> inteiros(ClientDataSet &cds, const QString &campo)
    {
        QList<qint64> r;
        for (cds.first(); !cds.eof(); cds.next())
            r << cds.fieldByName(campo).asInteger();
        std::sort(r.begin(), r.end());
        return r;
    }
};

} // namespace zuzaz::test
