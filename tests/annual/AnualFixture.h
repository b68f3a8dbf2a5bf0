#pragma once

// A small company year for the annual returns: month names, two companies, the
// released payroll history, a termination with its vacation receipt, a 13th
// salary and a health plan. Each helper writes what a released month or a
// termination leaves in the history; the database keeps the headers' totals.
#include "data/ModuloDadosFixture.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace zuzaz::test {

class AnualFixture : public ModuloDados {
protected:
    static QVariant moeda(const QString &texto) { return QVariant::fromValue(*Currency::parse(texto)); }

    void SetUp() override
    {
        ModuloDados::SetUp();
        const char *nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",    "MAIO",     "JUNHO",          "JULHO",
                               "AGOSTO",  "SETEMBRO",  "OUTUBRO",  "NOVEMBRO", "DEZEMBRO", "DECIMO TERCEIRO"};
        for (int m = 1; m <= 13; ++m)
            exec(QStringLiteral("INSERT INTO MESES (MESANO, NOME, MES) VALUES (?, ?, ?)"),
                 {QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), QString::fromUtf8(nomes[m - 1]), m});
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, COD_PENSAO) VALUES (1, 'ALFA LTDA', "
                            "'12345678000195', '540')"));
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, COD_PENSAO) VALUES (2, 'BETA SA', "
                            "'98765432000198', '540')"));
        exec(QStringLiteral("INSERT INTO PLANO_SAUDE (CODIGO, CNPJ, NOME, CNES, COD_RDE) "
                            "VALUES (1, '11222333000181', 'SAUDE BOA', '123456', '560')"));
    }

    void empregado(int empresa, int codigo, const QString &nome, const QString &cpf, const QVariant &plano = {})
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, PLANO_SAUDE, ADMISSAO, PIS) "
                            "VALUES (?, ?, ?, ?, ?, '2020-01-02', '12345678900')"),
             {codigo, empresa, nome, cpf, plano});
    }
    // A released month's header; its figures follow the items written after it.
    void folha(int empresa, int matfun, const QString &mesano, const QString &salario)
    {
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES) VALUES (?, ?, ?, ?)"),
             {matfun, empresa, mesano, moeda(salario)});
    }
    void item(int empresa, int matfun, const QString &mesano, const QString &codigo, const QString &valor,
              const QString &incIrrf = QStringLiteral("N"))
    {
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCIRRF) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {matfun, empresa, mesano, codigo, moeda(valor), incIrrf});
    }
    void rescisao(int matfun, const QString &mesano, const QString &salario)
    {
        exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SALARIO, STATUS, SAIDA) "
                            "VALUES (?, 1, 1, ?, ?, 1, '2024-02-15')"),
             {matfun, mesano, moeda(salario)});
    }
    void itemRescisao(int matfun, const QString &mesano, const QString &codigo, const QString &valor,
                      const QString &incIrrf = QStringLiteral("N"))
    {
        exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, MESANO, CODRDE, VALOR, INCIRRF) "
                            "VALUES (?, 1, 1, ?, ?, ?, ?)"),
             {matfun, mesano, codigo, moeda(valor), incIrrf});
    }

    // The year 2024 of company 1:
    //  ANA (1): January to March and November, a 13th salary, alimony, travel aid
    //           and a health plan;
    //  BRUNO (2): January's payroll, then a termination in February with a
    //           vacation cash allowance paid in the same month;
    //  company 2's employee 1 (another CPF) must stay out of company 1's summary.
    void anoExemplo()
    {
        empregado(1, 1, QStringLiteral("ANA SOUZA"), QStringLiteral("11111111200"), 1);
        empregado(1, 2, QStringLiteral("BRUNO LIMA"), QStringLiteral("22222222303"));
        empregado(2, 1, QStringLiteral("OUTRA EMPRESA"), QStringLiteral("99999999808"));
        for (const char *m : {"012024", "022024", "032024"}) {
            const QString mes = QLatin1String(m);
            folha(1, 1, mes, QStringLiteral("3000"));
            item(1, 1, mes, QStringLiteral("101"), QStringLiteral("3000"), QStringLiteral("S"));  // taxable
            item(1, 1, mes, QStringLiteral("501"), QStringLiteral("300"));                         // INSS
            item(1, 1, mes, QStringLiteral("502"), QStringLiteral("100"));                         // IRRF
            item(1, 1, mes, QStringLiteral("560"), QStringLiteral("100"));                         // health plan
        }
        item(1, 1, QStringLiteral("022024"), QStringLiteral("114"), QStringLiteral("50"));  // travel aid
        item(1, 1, QStringLiteral("032024"), QStringLiteral("540"), QStringLiteral("200")); // alimony
        folha(1, 1, QStringLiteral("112024"), QStringLiteral("3000"));
        item(1, 1, QStringLiteral("112024"), QStringLiteral("109"), QStringLiteral("1500"));  // 13th advance
        folha(1, 1, QStringLiteral("132024"), QStringLiteral("3000"));
        item(1, 1, QStringLiteral("132024"), QStringLiteral("101"), QStringLiteral("3000"), QStringLiteral("S"));
        item(1, 1, QStringLiteral("132024"), QStringLiteral("501"), QStringLiteral("330"));
        item(1, 1, QStringLiteral("132024"), QStringLiteral("502"), QStringLiteral("150"));
        folha(1, 1, QStringLiteral("142024"), QStringLiteral("3000"));  // first instalment: never read
        item(1, 1, QStringLiteral("142024"), QStringLiteral("101"), QStringLiteral("1500"), QStringLiteral("S"));

        folha(1, 2, QStringLiteral("012024"), QStringLiteral("2000"));
        item(1, 2, QStringLiteral("012024"), QStringLiteral("101"), QStringLiteral("2000"), QStringLiteral("S"));
        item(1, 2, QStringLiteral("012024"), QStringLiteral("501"), QStringLiteral("160"));
        rescisao(2, QStringLiteral("022024"), QStringLiteral("2000"));
        itemRescisao(2, QStringLiteral("022024"), QStringLiteral("050"), QStringLiteral("1000"), QStringLiteral("S"));
        itemRescisao(2, QStringLiteral("022024"), QStringLiteral("001"), QStringLiteral("2000"));  // notice
        itemRescisao(2, QStringLiteral("022024"), QStringLiteral("003"), QStringLiteral("333.33"));  // 13th
        itemRescisao(2, QStringLiteral("022024"), QStringLiteral("501"), QStringLiteral("80"));
        itemRescisao(2, QStringLiteral("022024"), QStringLiteral("502"), QStringLiteral("10"));
        itemRescisao(2, QStringLiteral("022024"), QStringLiteral("536"), QStringLiteral("20"));
        itemRescisao(2, QStringLiteral("022024"), QStringLiteral("545"), QStringLiteral("5"));
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1) VALUES (2, 1, '2024-02-01', '022024')"));
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) "
                            "VALUES (2, 1, '2024-02-01', '123', 400)"));

        folha(2, 1, QStringLiteral("012024"), QStringLiteral("9000"));
        item(2, 1, QStringLiteral("012024"), QStringLiteral("101"), QStringLiteral("9000"), QStringLiteral("S"));
        item(2, 1, QStringLiteral("012024"), QStringLiteral("114"), QStringLiteral("70"));
    }

    // The reads (SELECT or WITH) of the history tables named that a build ran, each with how
    // many times it ran and its plan; nothing when the build failed.
    struct LeituraDaHistoria {
        QString sql;
        int vezes;
        QString plano;
    };
    std::optional<std::vector<LeituraDaHistoria>> leiturasDaHistoria(db::Connection &c,
                                                                     const std::function<bool()> &constroi,
                                                                     const QStringList &tabelas)
    {
        QHash<QString, int> vezes;
        c.setAoExecutar([&](const QString &sql) { ++vezes[sql]; });
        const bool construiu = constroi();
        c.setAoExecutar(nullptr);
        if (!construiu)
            return std::nullopt;
        std::vector<LeituraDaHistoria> leituras;
        for (auto it = vezes.cbegin(); it != vezes.cend(); ++it) {
            const QString sql = it.key().toUpper();
            const bool leitura = sql.startsWith(QLatin1String("SELECT")) || sql.startsWith(QLatin1String("WITH"));
            if (leitura && std::any_of(tabelas.begin(), tabelas.end(), [&](const QString &t) { return sql.contains(t); }))
                leituras.push_back({it.key(), it.value(), c.plano(it.key())});
        }
        return leituras;
    }

    // Why a statement's plan reads more of a history table than months of a year, or empty:
    // a walk of a whole table or index ("Full Scan"; the one-row RDB$DATABASE that starts
    // the months' table aside), or an index range whose matched segments hold no MESANO
    // (an index of the company alone reads all its years; a unique look-up is one row).
    QString leituraAlemDoAno(const QString &plano)
    {
        static const QStringList historia{QStringLiteral("RDEGERAL"), QStringLiteral("RDERES"),
                                          QStringLiteral("FOLGERAL"), QStringLiteral("RESCISOES"),
                                          QStringLiteral("EXTGERAL")};
        static const QRegularExpression nomeTabela(QStringLiteral("Table \"([^\"]+)\""));
        static const QRegularExpression busca(
            QStringLiteral("Index \"([^\"]+)\" (?:Range Scan \\((?:full match|partial match: (\\d+)/\\d+|"
                           "lower bound: (\\d+)/\\d+))"));
        QString tabela;
        for (const QString &linha : plano.split(QLatin1Char('\n'))) {
            if (const auto t = nomeTabela.match(linha); t.hasMatch())
                tabela = t.captured(1);
            if (linha.contains(QLatin1String("Full Scan")) && tabela != QLatin1String("RDB$DATABASE"))
                return QStringLiteral("lê por inteiro: ") + linha.trimmed();
            const auto b = busca.match(linha);
            if (!b.hasMatch() || !historia.contains(tabela))
                continue;
            QStringList segmentos;
            for (const auto &r : exec(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE "
                                                     "RDB$INDEX_NAME = ? ORDER BY RDB$FIELD_POSITION"),
                                      {b.captured(1)})
                                     .rows)
                segmentos << r[0].toString();
            const QString parte = !b.captured(2).isEmpty() ? b.captured(2) : b.captured(3);
            if (!parte.isEmpty())
                segmentos = segmentos.mid(0, parte.toInt());
            if (!segmentos.contains(QLatin1String("MESANO")))
                return QStringLiteral("busca sem o mês: ") + linha.trimmed();
        }
        return {};
    }

    Currency resumo(const QString &cpf, const QString &coluna)
    {
        return Currency::fromVariant(valor(QStringLiteral("SELECT %1 FROM RESUMO_ANUAL WHERE ANO = '2024' AND "
                                                          "EMPRESA = 1 AND CPF = ?")
                                               .arg(coluna),
                                           {cpf}))
            .value_or(Currency::fromInt(-999999));
    }
};

inline Currency R(const char *s)
{
    return *Currency::parse(QLatin1String(s));
}

} // namespace zuzaz::test
