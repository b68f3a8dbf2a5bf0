// What each statement of a month's run reads. A statement the run repeats for every
// employee must reach that employee's rows by an index that holds him: an index over
// the whole month (the month's items by code, the month's headers) or the walk of a whole
// table in key order makes every employee's calculation read what the employees before
// him wrote or what the company ever had, so the time per employee grows along the run.
// The database here is as small as a new client's (indexes without statistics), where
// Firebird's optimizer is most tempted to combine such an index with the key.
#include "FolhaDoMesFixture.h"

#include "payroll/CabecalhoUnico.h"
#include "payroll/CalculoFolha.h"
#include "payroll/PreparaMes.h"
#include "platform/db/LeituraAntecipada.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;

namespace {

// Tables a full read of which costs the same whatever the company's size or the month's
// progress: reference rows (contract types, sectors, unions, parameters, the catalogue).
const QStringList TabelasDeReferencia = {
    QStringLiteral("TIPOCONTRATO"), QStringLiteral("SETORES"),       QStringLiteral("SINDICATOS"),
    QStringLiteral("PAR_SISTEMA"),  QStringLiteral("TABREMDESC"),    QStringLiteral("TABPARAMETROS"),
    QStringLiteral("CALENDARIO"),   QStringLiteral("MON$"),
};

// Why the plan reads more than the employee's rows, or empty.
QString leituraLarga(const QString &plano)
{
    static const QRegularExpression indiceDoMes(QStringLiteral("Index \"(IDX_RDEMES_MES_COD|IDX_FOLMES_MES\\w*)\""));
    const auto m = indiceDoMes.match(plano);
    if (m.hasMatch())
        return QStringLiteral("usa o índice do mês inteiro ") + m.captured(1);
    // "-> Table "X" Full Scan", or the walk of an index in order: "-> Index "PK_X" Full Scan"
    // under "Table "X" Access By ID"
    const QStringList linhas = plano.split(QLatin1Char('\n'));
    QString tabela;
    static const QRegularExpression nomeTabela(QStringLiteral("Table \"([^\"]+)\""));
    for (const QString &linha : linhas) {
        const auto t = nomeTabela.match(linha);
        if (t.hasMatch())
            tabela = t.captured(1);
        if (!linha.contains(QLatin1String("Full Scan")))
            continue;
        const bool referencia = std::any_of(TabelasDeReferencia.cbegin(), TabelasDeReferencia.cend(),
                                            [&](const QString &r) { return tabela.startsWith(r); });
        if (!referencia)
            return QStringLiteral("lê a tabela inteira ") + tabela + QStringLiteral(": ") + linha.trimmed();
    }
    return {};
}

class PlanosDoCalculo : public FolhaDoMes {};

TEST_F(PlanosDoCalculo, StatementsRepeatedPerEmployeeReadOnlyThatEmployeesRows)
{
    // every step of the calculation with something to do: union dues, loans, a transport
    // voucher, a hand item with its rest-day reflex, the links of one person
    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME, PERCENTUAL, TIPO, CODRDE, AUX_CRECHE) "
                        "VALUES (1, '99888777000166', 'SIND', 2, 0, '512', 150)"));
    exec(QStringLiteral("UPDATE TABREMDESC SET RSR = 'S', COD_REF = '105' WHERE CODIGO = '150'"));
    const int n = 4;
    for (int matfun = 1; matfun <= n; ++matfun) {
        empregado(matfun, QStringLiteral("PESSOA %1").arg(matfun), QStringLiteral("%1").arg(matfun, 11, 10, QLatin1Char('0')));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '99888777000166', AUX_CRECHE = 1, PAGDEC = 'M' "
                            "WHERE CODIGO = ?"),
             {matfun});
        exec(QStringLiteral("INSERT INTO EMPRESTIMOS (MATFUN, EMPRESA, CODRDE, VALOR_PAR, TOTAL_PAR, TOTAL_APAG, "
                            "STATUS) VALUES (?, 1, '530', 100, 10, 2, 'A')"),
             {matfun});
        exec(QStringLiteral("INSERT INTO VALETRANSP (EMPRESA, MESANO, CODIGO, QUANT, QUANT2, CUSTO) "
                            "VALUES (1, '032026', ?, 10, 10, 100)"),
             {matfun});
    }
    empregado(10, QStringLiteral("PESSOA 1"), QStringLiteral("00000000001"), 2);
    PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
    PreparaMes(dados->TOLV.connection(), 2, QStringLiteral("032026"));
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 1 WHERE EMPRESA = 2"));
    for (int matfun = 1; matfun <= n; ++matfun)
        exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                            "VALUES (?, 1, '032026', '150', 0, 1, 300)"),
             {matfun});
    abreLista();

    db::Connection &c = dados->TOLV.connection();
    QMap<QString, int> vezes;
    c.setAoExecutar([&](const QString &sql) { ++vezes[sql]; });
    CalculoFolha run(*dados, *calc);
    const auto r = run.CalculaTodos();
    c.setAoExecutar(nullptr);
    ASSERT_EQ(r.calculados, n);
    ASSERT_FALSE(r.interrompido);

    int porFuncionario = 0;
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it) {
        if (it.value() < n)
            continue;  // once for the run
        ++porFuncionario;
        const QString plano = c.plano(it.key());
        const QString motivo = leituraLarga(plano);
        EXPECT_TRUE(motivo.isEmpty()) << it.key().toStdString() << "\n" << motivo.toStdString() << "\n"
                                      << plano.toStdString();
    }
    EXPECT_GT(porFuncionario, 20) << "the run's statements were not seen";
}

TEST_F(PlanosDoCalculo, OneEmployeesHeaderIsReadFromItsKeyWhateverTheCompanysSectors)
{
    // A public body has hundreds of sectors: a header read that starts from the company's
    // sectors tries the employee under each of them, at every re-read of his totals.
    for (int k = 2; k <= 40; ++k)
        exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, IMPRIM) VALUES (?, 1, 0)"),
             {QStringLiteral("009009%1").arg(k, 3, 10, QLatin1Char('0'))});
    empregado(1, QStringLiteral("PESSOA 1"), QStringLiteral("00000000001"));
    PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
    abreLista();
    db::Connection &c = dados->TOLV.connection();
    for (const auto colunas : {CabecalhoUnico::Colunas::ComRendimentoIRRF, CabecalhoUnico::Colunas::DaLista}) {
        CabecalhoUnico unico(*dados->CDS_FolMes, colunas);
        ASSERT_TRUE(unico.abre(1));
        EXPECT_EQ(dados->CDS_FolMes->fieldByName(QStringLiteral("MATFUN")).asInteger(), 1);
        const QString plano = c.plano(unico.formaDoBloco().texto);
        // the outer query's first table is the header, by its key; the joined rows by theirs
        const qsizetype juncao = plano.indexOf(QLatin1String("Nested Loop Join"));
        ASSERT_GE(juncao, 0) << plano.toStdString();
        const QString primeira = plano.mid(juncao).section(QLatin1Char('\n'), 1, 4);
        EXPECT_TRUE(primeira.contains(QLatin1String("Table \"FOLMES\"")) && primeira.contains(QLatin1String("PK_FOLMES")))
            << plano.toStdString();
        for (const char *chave : {"PK_FUNCIONARIOS", "PK_SETORES", "PK_TIPOCONTRATO"})
            EXPECT_TRUE(plano.contains(QLatin1String(chave))) << chave << "\n" << plano.toStdString();
        EXPECT_FALSE(plano.contains(QLatin1String("IDX_SETORES_DEP"))) << plano.toStdString();
        // one row at most: read as it is found, without a sort
        EXPECT_FALSE(plano.contains(QLatin1String("Sort"))) << plano.toStdString();
    }
}

TEST_F(PlanosDoCalculo, TheMonthListGivenBackAfterOneHeaderIsReadFromTheMonthsHeadersByTheKeys)
{
    // With inner joins Firebird read the month list from the contract types, every employee
    // of the company once per type: the list given back at the end of a run (or of one
    // employee's release) is read from the company's month of headers instead, the same
    // rows in the same order, and keeps its own statement.
    for (int k = 2; k <= 20; ++k)
        exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, IMPRIM) VALUES (?, 1, 0)"), {k});
    for (int m = 1; m <= 3; ++m)
        empregado(m, QStringLiteral("PESSOA %1").arg(m), QStringLiteral("0000000000%1").arg(m));
    PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
    abreLista();
    ClientDataSet &lista = *dados->CDS_FolMes;
    const QString texto = lista.commandText();
    const auto codigos = [&] {
        std::vector<qint64> r;
        for (lista.first(); !lista.eof(); lista.next())
            r.push_back(lista.fieldByName(QStringLiteral("MATFUN")).asInteger());
        return r;
    };
    const std::vector<qint64> antes = codigos();
    ASSERT_EQ(antes, (std::vector<qint64>{1, 2, 3}));
    lista.locate(QStringLiteral("MATFUN"), {2});

    db::Connection &c = dados->TOLV.connection();
    QString lido;
    c.setAoExecutar([&](const QString &sql) { lido = sql; });
    {
        CabecalhoUnico unico(lista, CabecalhoUnico::Colunas::DaLista);
        ASSERT_TRUE(unico.abre(3));
        lido.clear();
    }
    c.setAoExecutar({});
    ASSERT_FALSE(lido.isEmpty());
    const QString plano = c.plano(lido);
    EXPECT_TRUE(plano.contains(QLatin1String("IDX_FOLMES_MES"))) << plano.toStdString();
    EXPECT_FALSE(plano.contains(QLatin1String("IDX_SETORES_DEP"))) << plano.toStdString();
    EXPECT_FALSE(plano.contains(QLatin1String("Table \"TIPOCONTRATO\" Full Scan"))) << plano.toStdString();

    EXPECT_TRUE(lista.active());
    EXPECT_EQ(lista.commandText(), texto);
    EXPECT_EQ(lista.fieldByName(QStringLiteral("MATFUN")).asInteger(), 2);
    EXPECT_EQ(codigos(), antes);
    // reopened by its own statement, as the clerk's screen does
    lista.close();
    lista.open();
    EXPECT_EQ(codigos(), antes);
}

} // namespace
