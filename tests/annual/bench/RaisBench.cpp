// The RAIS table of a year for 1,000 and 10,000 employees (twelve released months each,
// the salary item every month), beside two raw Firebird pairs:
//   GravacaoBrutaRais: the year's history read grouped by employee and month, and one RAIS
//     row per employee of its monthly totals written with one prepared statement in one
//     transaction (the least a table of the year costs);
//   LeiturasEGravacaoBrutasRais: the build's own reads and writes run bare - the same
//     statements over the history, the terminations and the registry, every column of the
//     row bound and written by one prepared statement, and the year's rows read back as the
//     screen shows them - with the values held as the connection gives them.
//   ZUZAZ_DB_DIR=db build/tests/annual/bench/zuzaz_annual_bench

#include "annual/TabelaRais.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/Viagens.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

using namespace zuzaz;

namespace {

struct Ano {
    test::TestDatabase principal;
    test::TestDatabase log{QStringLiteral("log")};
    std::unique_ptr<TDMDados> dados;
};

Ano &ano(int funcionarios)
{
    static std::map<int, std::unique_ptr<Ano>> bancos;
    auto &k = bancos[funcionarios];
    if (k)
        return *k;
    k = std::make_unique<Ano>();
    db::Connection &c = k->principal.connection();
    const char *nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO",   "ABRIL",    "MAIO",     "JUNHO",          "JULHO",
                           "AGOSTO",  "SETEMBRO",  "OUTUBRO", "NOVEMBRO", "DEZEMBRO", "DECIMO TERCEIRO"};
    for (int m = 1; m <= 13; ++m)
        c.execute(QStringLiteral("INSERT INTO MESES (MESANO, NOME, MES) VALUES (?, ?, ?)"),
                  {QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), QString::fromUtf8(nomes[m - 1]), m});
    c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (1, 'PREFEITURA')"));
    c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01, CODCBO) "
                             "VALUES ('001', 1, 1, 'AUXILIAR', 1800, '411010')"));
    db::TransactionScope tr(c);
    db::PreparedStatement func(c, QStringLiteral(
        "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, ADMISSAO, PIS, FUNCAO, NIVSAL) "
        "VALUES (?, 1, ?, '52998224725', '2020-01-02', '12345678900', '001', 1)"));
    db::PreparedStatement folha(c, QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES) VALUES (?, 1, ?, 1800)"));
    db::PreparedStatement item(c, QStringLiteral(
        "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCINSS) VALUES (?, 1, ?, '101', 1800, 'S')"));
    for (int i = 0; i < funcionarios; ++i) {
        const int codigo = 1000 + i;
        func.execute({codigo, QStringLiteral("SERVIDOR %1").arg(codigo)});
        for (int m = 1; m <= 12; ++m) {
            const QString mes = QStringLiteral("%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(2025);
            folha.execute({codigo, mes});
            item.execute({codigo, mes});
        }
    }
    tr.commit();
    Sessao &s = sessao();
    s.CodEmpresa = 1;
    s.CodUsuario = 1;
    k->dados = std::make_unique<TDMDados>();
    k->dados->TOLV.setDatabase(k->principal.path());
    k->dados->TOLV.connect();
    k->dados->TOLV_LOG.setDatabase(k->log.path());
    k->dados->TOLV_LOG.connect();
    return *k;
}

void BM_TabelaRais(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ano &k = ano(n);
    test::ScopedPrompter prompter;
    int linhas = 0;
    double segundos = 0;
    long viagens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        k.principal.connection().execute(QStringLiteral("DELETE FROM RAIS"));
        state.ResumeTiming();
        const long v0 = db::viagensAoBanco();
        const auto t0 = std::chrono::steady_clock::now();
        TabelaRais t(*k.dados);
        t.executa({QStringLiteral("2025"), 1, 1, 11, 12, QString()});
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        viagens += db::viagensAoBanco() - v0;
        state.PauseTiming();
        linhas = k.principal.connection().execute(QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE ANO = '2025'")).rows[0][0].toInt();
        state.ResumeTiming();
    }
    if (linhas != n)
        state.SkipWithError(qPrintable(QStringLiteral("%1 RAIS rows for %2 employees: %3")
                                           .arg(linhas)
                                           .arg(n)
                                           .arg(prompter->messages().mid(0, 3).join(QLatin1Char('|')))));
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
    state.counters["viagens_por_funcionario"] = double(viagens) / double(state.iterations()) / n;
}

void BM_GravacaoBrutaRais(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ano &k = ano(n);
    db::Connection &c = k.principal.connection();
    double segundos = 0;
    long viagens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM RAIS"));
        state.ResumeTiming();
        const long v0 = db::viagensAoBanco();
        const auto t0 = std::chrono::steady_clock::now();
        const auto meses = c.execute(QStringLiteral("SELECT MATFUN, MESANO, SUM(VALOR) FROM RDEGERAL WHERE EMPRESA = 1 AND "
                                                    "SUBSTRING(MESANO FROM 3 FOR 4) = '2025' GROUP BY MATFUN, MESANO"));
        std::map<int, Currency> total;
        for (const auto &r : meses.rows)
            total[r[0].toInt()] += Currency::fromVariant(r[2]).value_or(Currency());
        db::TransactionScope tr(c);
        db::PreparedStatement ins(c, QStringLiteral(
            "INSERT INTO RAIS (CODIGO, EMPRESA, ANO, TOTJAN, TOTFEV, TOTMAR, TOTABR, TOTMAI, TOTJUN, TOTJUL, TOTAGO, "
            "TOTSET, TOTOUT, TOTNOV, TOTDEZ) VALUES (?, 1, '2025', 1800, 1800, 1800, 1800, 1800, 1800, 1800, 1800, "
            "1800, 1800, 1800, 1800)"));
        for (const auto &[matfun, valor] : total)
            ins.execute({matfun});
        tr.commit();
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        viagens += db::viagensAoBanco() - v0;
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
    state.counters["viagens_por_funcionario"] = double(viagens) / double(state.iterations()) / n;
}

// "MESANO IN (?, ...)" over the year's hundred month codes, as the build reads the history.
QString mesesDoAno(std::vector<QVariant> &params, const QString &ano)
{
    QStringList marcas;
    for (int m = 0; m < 100; ++m) {
        params.push_back(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + ano);
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("MESANO IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void BM_LeiturasEGravacaoBrutasRais(benchmark::State &state)
{
    const int n = int(state.range(0));
    Ano &k = ano(n);
    db::Connection &c = k.principal.connection();
    const QString anoBase = QStringLiteral("2025");
    double segundos = 0;
    long viagens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute(QStringLiteral("DELETE FROM RAIS"));
        state.ResumeTiming();
        const long v0 = db::viagensAoBanco();
        const auto t0 = std::chrono::steady_clock::now();
        db::TransactionScope tr(c);
        std::vector<db::QueryResult> lidas;
        lidas.push_back(c.execute(QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE ANO = ? AND EMPRESA = ?"), {anoBase, 1}));
        lidas.push_back(c.execute(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EXTGERAL'")));
        const auto meses = c.execute(
            QStringLiteral("SELECT MATFUN, MESANO, SALMES, 0 AS RESCISAO FROM FOLGERAL "
                           "WHERE EMPRESA = ? AND SUBSTRING(MESANO FROM 3 FOR 4) = ? AND SUBSTRING(MESANO FROM 1 FOR 2) < '14' "
                           "UNION ALL "
                           "SELECT CODIGO, MESANO, SALARIO, 1 FROM RESCISOES "
                           "WHERE EMPRESA = ? AND SUBSTRING(MESANO FROM 3 FOR 4) = ? AND SUBSTRING(MESANO FROM 1 FOR 2) < '14' "
                           "ORDER BY 1, 2, 4"),
            {1, anoBase, 1, anoBase});
        const auto doAno = [&](const QString &sql, std::vector<QVariant> params) {
            const QString m = mesesDoAno(params, anoBase);
            return c.execute(QString(sql).replace(QStringLiteral("{MESES}"), m), params);
        };
        const auto itens = doAno(QStringLiteral("SELECT MATFUN, MESANO, CODRDE, INCINSS, VALREM, VALOR, QUANT FROM RDEGERAL "
                                                "WHERE EMPRESA = ? AND (INCINSS = 'S' OR CODRDE IN ('110', '125', '109') "
                                                "OR CODRDE = ?) AND {MESES}"),
                                 {1, QString()});
        lidas.push_back(doAno(QStringLiteral("SELECT MATFUN, MESANO, QTDEXT, QTDEXT1 FROM EXTGERAL WHERE EMPRESA = ? AND {MESES}"), {1}));
        lidas.push_back(c.execute(QStringLiteral("SELECT MATFUN, VALOR FROM RDEGERAL WHERE EMPRESA = ? AND MESANO = ? AND CODRDE = '504'"),
                                  {1, QStringLiteral("03") + anoBase}));
        lidas.push_back(c.execute(QStringLiteral("SELECT MATFUN, VALOR FROM RDEGERAL WHERE EMPRESA = ? AND MESANO = ? AND CODRDE = '522'"),
                                  {1, QStringLiteral("13") + anoBase}));
        lidas.push_back(c.execute(QStringLiteral("SELECT MATFUN, BASINSS FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?"),
                                  {1, QStringLiteral("13") + anoBase}));
        {
            std::vector<QVariant> params{1};
            const QString m = mesesDoAno(params, anoBase);
            lidas.push_back(c.execute(QStringLiteral("SELECT RDERES.CODIGO, RDERES.CODRDE, SUM(RDERES.VALREM) FROM RDERES "
                                                     "JOIN RESCISOES ON (RESCISOES.CODIGO = RDERES.CODIGO AND "
                                                     "RESCISOES.VIARES = RDERES.VIARES AND RESCISOES.EMPRESA = RDERES.EMPRESA) "
                                                     "WHERE RDERES.EMPRESA = ? AND RDERES.")
                                          + m
                                          + QStringLiteral(" AND RDERES.CODRDE IN ('001', '003', '004', '005', '006', "
                                                           "'007', '522') AND RESCISOES.STATUS = 1 "
                                                           "GROUP BY RDERES.CODIGO, RDERES.CODRDE"),
                                      params));
        }
        const auto cadastro = c.execute(QStringLiteral("SELECT CODIGO, PIS, CNPJSIND, NOME, FUNCAO, NIVSAL FROM FUNCIONARIOS WHERE EMP = ?"), {1});
        lidas.push_back(c.execute(QStringLiteral("SELECT CNPJSIN_FUNC FROM EMPRESA WHERE CODIGO = ?"), {1}));
        lidas.push_back(c.execute(QStringLiteral("SELECT MES, NOME FROM MESES")));

        // Every column of the row, the month totals from the history.
        std::map<int, std::array<Currency, 13>> totais;
        for (const auto &r : itens.rows)
            if (r[3].toString().trimmed() == QLatin1String("S"))
                totais[r[0].toInt()][size_t(r[1].toString().left(2).toInt() - 1)] += Currency::fromVariant(r[4]).value_or(Currency());
        std::map<int, QString> pis;
        for (const auto &r : cadastro.rows)
            pis[r[0].toInt()] = r[1].toString().trimmed();
        QStringList colunas{QStringLiteral("ANO"), QStringLiteral("CODIGO"), QStringLiteral("EMPRESA")};
        for (const char *m : {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "DEC"})
            colunas << QStringLiteral("TOT") + QLatin1String(m) << QStringLiteral("EXTRA_") + QLatin1String(m);
        colunas << QStringLiteral("RENDTOT") << QStringLiteral("TOTRAIS") << QStringLiteral("ADIDEC") << QStringLiteral("SEGDEC")
                << QStringLiteral("ULT_SAL") << QStringLiteral("VALOR_SINDICATO") << QStringLiteral("VAL_AVISO_PREVIO")
                << QStringLiteral("VAL_FERIAS_INDENIZADAS") << QStringLiteral("VALOR_SIND_CONT_CONFEDERATIVA")
                << QStringLiteral("IMPRIM") << QStringLiteral("MESADI") << QStringLiteral("PAGDEC")
                << QStringLiteral("CNPJ_SINDICATO") << QStringLiteral("CNPJ_SIND_CONT_CONFEDERATIVA") << QStringLiteral("NUMPIS");
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        db::PreparedStatement ins(c, QStringLiteral("INSERT INTO RAIS (%1) VALUES (%2)")
                                         .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        std::vector<QVariant> valores;
        for (const auto &[matfun, tot] : totais) {
            valores.clear();
            valores.push_back(anoBase);
            valores.push_back(QVariant::fromValue<qlonglong>(matfun));
            valores.push_back(QVariant::fromValue<qlonglong>(1));
            Currency soma;
            for (const Currency &t : tot) {
                valores.push_back(QVariant::fromValue(t));
                valores.push_back(QVariant::fromValue<qlonglong>(0));
                soma += t;
            }
            for (const Currency &v : {soma, Currency(), Currency(), Currency(), tot[11], Currency(), Currency(), Currency(), Currency()})
                valores.push_back(QVariant::fromValue(v));
            valores.push_back(QVariant::fromValue<qlonglong>(1));
            valores.push_back(QStringLiteral("11"));
            valores.push_back(QStringLiteral("12"));
            valores.push_back(QVariant());
            valores.push_back(QVariant());
            valores.push_back(pis[matfun].left(11));
            ins.execute(valores);
        }
        tr.commit();
        // The year's rows as the screen reads them.
        const db::ParsedSql tela = db::parseNamedParameters(k.dados->CDS_Rais->commandText());
        std::vector<QVariant> params;
        for (const QString &nome : tela.parameterNames)
            params.push_back(nome.compare(QLatin1String("WANO"), Qt::CaseInsensitive) == 0 ? QVariant(anoBase) : QVariant(1));
        lidas.push_back(c.execute(tela.sql, params));
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        viagens += db::viagensAoBanco() - v0;
        if (lidas.back().rows.size() != size_t(n))
            state.SkipWithError("the year's rows were not read back");
    }
    state.counters["us_por_funcionario"] = segundos / double(state.iterations()) / n * 1e6;
    state.counters["viagens_por_funcionario"] = double(viagens) / double(state.iterations()) / n;
}

BENCHMARK(BM_TabelaRais)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GravacaoBrutaRais)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LeiturasEGravacaoBrutasRais)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
