#pragma once

#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QVariant>
#include <vector>

// A public body's closed March 2026 for the SIGA tests: company 1 (court code "123")
// with two sectors, jobs in salary table 1 and one job in table 2, and four employees:
//   17 ANA   effective job, class A: every kind of item (base, bonus, overtime, family
//            allowance, vacation, 13th-salary item, alimony, loans at four banks)
//   18 BIA   temporary job (type 4) without her temporary function; no items
//   19 CAIO  class "Z", not in the court's list: never gets a salary row
//   20 DANI  job of salary table 2: absent from every SIGA list of table 1
// Company 2 has an employee 17 and a sector of the same codes, which nothing of company
// 1 may touch. April 2026 is the processing month.
namespace zuzaz::test {

struct SigaFixture {
    Sessao anterior = sessao();
    TestDatabase db;
    db::Connection &c = db.connection();

    void x(const char *sql, const std::vector<QVariant> &p = {}) { c.execute(QString::fromUtf8(sql), p); }

    void item(int matfun, const char *codigo, const char *valor, int tipo = 0, const char *mes = "032026",
              int empresa = 1)
    {
        const bool desconto = QString::fromLatin1(codigo) >= QLatin1String("501");
        const QVariant v = QVariant::fromValue(*Currency::parseBrazilian(QString::fromLatin1(valor)));
        const QVariant zero = QVariant::fromValue(Currency());
        x("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, VALREM, VALDES) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          {matfun, empresa, QString::fromLatin1(mes), QString::fromLatin1(codigo), tipo, v, desconto ? zero : v,
           desconto ? v : zero});
    }

    SigaFixture()
    {
        auto &s = sessao();
        s.CodEmpresa = 1;
        s.MesAno = QStringLiteral("042026");
        s.NumTabSalarios = 1;
        s.NivelUsuario = 9;
        x("INSERT INTO EMPRESA (CODIGO, NOME, CODTCM, COD_PENSAO) VALUES (1, 'PREFEITURA MUNICIPAL DE SÃO JOÃO', "
          "'123', '540')");
        x("INSERT INTO EMPRESA (CODIGO, NOME, CODTCM) VALUES (2, 'CAMARA MUNICIPAL', '456')");
        x("INSERT INTO MES_PROC (CODIGO, MESANO, STATUS, ATUAL) VALUES (1, '032026', 'F', 'N')");
        x("INSERT INTO MES_PROC (CODIGO, MESANO, STATUS, ATUAL) VALUES (2, '042026', 'P', 'S')");
        for (int t = 1; t <= 4; ++t)
            x("INSERT INTO SIGA_TIPOCARGO (CODIGO, DESCRICAO) VALUES (?, ?)", {t, QStringLiteral("TIPO %1").arg(t)});
        x("INSERT INTO SIGA_FUNCAO (CODIGO, DESCRICAO, CODSEC) VALUES (1, 'ADMINISTRATIVA', '999')");
        x("INSERT INTO SIGA_FUNCAO (CODIGO, DESCRICAO, CODSEC) VALUES (2, 'MAGISTERIO', '999')");
        x("INSERT INTO SIGA_CLASSE (CODIGO, DESCRICAO, CODSEC) VALUES ('A', 'CLASSE A', '999')");
        x("INSERT INTO SIGA_CLASSE (CODIGO, DESCRICAO, CODSEC) VALUES ('A', 'CLASSE A', '010')");
        x("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, ORGAO_SIGA, IMPRIM) VALUES ('010101', 1, 'ESCOLA', '12', 1)");
        x("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, ORGAO_SIGA, IMPRIM) VALUES ('020101', 1, 'SAUDE', '7', 1)");
        x("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, ORGAO_SIGA, IMPRIM) VALUES ('010101', 2, 'PLENARIO', '9', 1)");
        x("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, TIPO_SIGA, COD_SIGA) "
          "VALUES ('01001', 1, 1, 'PROFESSOR', 1, '0000101001')");
        x("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, TIPO_SIGA, COD_SIGA) "
          "VALUES ('02003', 1, 1, 'AGENTE DE SAUDE', 4, '0000402003')");
        x("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, TIPO_SIGA) VALUES ('09009', 1, 2, 'OUTRA', 1)");
        x("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, TIPO_SIGA, COD_SIGA) "
          "VALUES ('01001', 2, 1, 'ASSESSOR', 2, '0000201001')");
        const char *const itens[][2] = {{"101", "00001"}, {"106", "00003"}, {"110", "00006"}, {"125", "00006"},
                                        {"120", "00004"}, {"130", "00002"}, {"109", "00007"}, {"145", "00002"},
                                        {"501", "00501"}, {"502", "00502"}, {"538", "00509"}, {"540", "00512"},
                                        {"560", "00511"}, {"561", "00511"}, {"562", "00511"}, {"563", "00511"}};
        for (const auto &i : itens) {
            x("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, CODOUT) VALUES (?, 1, ?, ?)",
              {QString::fromLatin1(i[0]), QStringLiteral("ITEM ") + QString::fromLatin1(i[0]),
               QString::fromLatin1(i[1])});
        }
        for (const char *t : {"00001", "00002", "00003", "00004", "00006", "00007", "00501", "00502", "00509",
                              "00511", "00512"})
            x("INSERT INTO SIGA_TIPORDE (COD_SIGA, DESCRICAO) VALUES (?, ?)",
              {QString::fromLatin1(t), QStringLiteral("SIGA ") + QString::fromLatin1(t)});
        const char *const bancos[][2] = {{"001", "560"}, {"104", "561"}, {"237", "562"}, {"341", "563"}};
        for (const auto &b : bancos)
            x("INSERT INTO BANCOS_CONSIG (BANCO, CODRDE) VALUES (?, ?)",
              {QString::fromLatin1(b[0]), QString::fromLatin1(b[1])});

        const auto func = [this](int codigo, int emp, const char *nome, int tipoCargo, int tipoSiga,
                                 const char *classe, const char *funcao, const char *setor, const char *cpf) {
            x("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, ADMISSAO, DNASCTO, TIPO_CARGO, TIPO_SIGA, "
              "SIGA_CLASSE, FUNCAO, SETOR, JORNADA, IMPRIM, CODAFT, REGIME) "
              "VALUES (?, ?, ?, ?, '2015-02-10', '1985-07-02', ?, ?, ?, ?, ?, 200, 'S', 0, 2)",
              {codigo, emp, QString::fromUtf8(nome), QString::fromLatin1(cpf), tipoCargo, tipoSiga,
               QString::fromLatin1(classe), QString::fromLatin1(funcao), QString::fromLatin1(setor)});
            x("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, LOTE, SALMES, DIASTRAB) "
              "VALUES (?, ?, '032026', ?, ?, 3, 3000, 30)",
              {codigo, emp, QString::fromLatin1(setor), QString::fromLatin1(funcao)});
        };
        func(17, 1, "ANA PAULA CONCEIÇÃO", 1, 2, "A", "01001", "010101", "52998224725");
        func(18, 1, "BIA SANTOS", 4, 1, "A", "02003", "020101", "11144477735");
        func(19, 1, "CAIO RIBEIRO", 1, 1, "Z", "01001", "010101", "39053344705");
        func(20, 1, "DANI LIMA", 1, 1, "A", "09009", "010101", "12345678909");
        func(17, 2, "OUTRA EMPRESA", 2, 2, "A", "01001", "010101", "98765432100");

        item(17, "101", "3000,00");
        item(17, "106", "300,00");
        item(17, "110", "100,00");
        item(17, "125", "50,00");
        item(17, "120", "65,00");
        item(17, "130", "200,00");
        item(17, "109", "500,00", 8);   // 13th-salary item of the month
        item(17, "145", "1000,00", 1);  // vacation
        item(17, "501", "330,00");
        item(17, "502", "40,00");
        item(17, "538", "80,00");
        item(17, "540", "200,00");  // the company's alimony item
        item(17, "560", "10,00");   // loans at banks 001, 104, 237 and 341: the fourth stays in DESCONTOS
        item(17, "561", "20,00");
        item(17, "562", "30,00");
        item(17, "563", "40,00");
        item(17, "101", "999,00", 0, "032026", 2);  // company 2's employee 17
        // BIA: a header of her own, no item.
        x("UPDATE FOLGERAL SET SALMES = 1518, BRUTO = 1518, DESCTO = 113.85, LIQUIDO = 1404.15, INSS = 113.85 "
          "WHERE MATFUN = 18 AND EMPRESA = 1");
    }

    ~SigaFixture() { sessao() = anterior; }

    QVariant um(const char *sql, const std::vector<QVariant> &p = {})
    {
        const auto r = c.execute(QString::fromUtf8(sql), p);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
};

} // namespace zuzaz::test
