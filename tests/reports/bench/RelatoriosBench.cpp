// A month of 10,000 employees laid out to PDF: the sheet by sector and the pay slips (one
// document of 10,000 pages, and the first 1,000 slips as single files), on embedded Firebird.
// Each employee has eight items; the data are written once with prepared statements.
//   QT_QPA_PLATFORM=offscreen ZUZAZ_DB_DIR=db build/tests/reports/bench/zuzaz_reports_bench

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "reports/CadastroRelatorios.h"
#include "reports/DMRelatorios.h"
#include "reports/RegrasRelZuzaz.h"
#include "reports/screens/ImpressaoRelatorio.h"
#include "reports/screens/PrintCCheque.h"
#include "reports/screens/PrintFolhaAnalitica.h"
#include "reports/screens/PrintResGer.h"
#include "reports/screens/PrintFlPlan.h"
#include "reports/screens/PrintFolhaSiga.h"
#include "reports/screens/PrintRelCad.h"
#include "reports/screens/PrintRelCadResumos.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace zuzaz;

namespace {

const QString Mes = QStringLiteral("122026");
constexpr int Funcionarios = 10000;

struct Ambiente {
    test::TestDatabase principal;
    test::TestDatabase log{QStringLiteral("log")};
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TDMRelat> relat;
    QTemporaryDir pasta;
};

Ambiente &ambiente()
{
    static Ambiente *a = [] {
        auto *a = new Ambiente;
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.CodUsuario = 1;
        s.NumTabSalarios = 1;
        s.MesAno = Mes;
        a->dados = std::make_unique<TDMDados>();
        a->dados->TOLV.setDatabase(a->principal.path());
        a->dados->TOLV.connect();
        a->dados->TOLV_LOG.setDatabase(a->log.path());
        a->dados->TOLV_LOG.connect();
        db::Connection &c = a->dados->TOLV.connection();
        c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, INCEMPRESA, TERCEIROS, ALQ_RATAJUST)"
                                 " VALUES (1, 'PREFEITURA DE TESTE', '12345678000190', 20, 5.8, 2)"));
        c.execute(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES (1, 1, 'EFETIVO', 0)"));
        c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, IMPRIM)"
                                 " VALUES ('01001', 1, 1, 'AUXILIAR ADMINISTRATIVO', 0)"));
        for (int k = 1; k <= 20; ++k) {
            const QString setor = QStringLiteral("001001%1").arg(k, 3, 10, QLatin1Char('0'));
            c.execute(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, CODDEP, CODSEC, NOMESETOR, IMPRIM)"
                                     " VALUES (?, 1, '001001', '001', ?, 0)"),
                      {setor, QStringLiteral("SETOR %1").arg(k)});
            c.execute(QStringLiteral("INSERT INTO SETUSU (CODIGO, EMPRESA, CODUSU, NOMESETOR, IMPRIM) VALUES (?, 1, 1, ?, 0)"),
                      {setor, QStringLiteral("SETOR %1").arg(k)});
        }
        const char *itens[][2] = {{"101", "SALARIO BASE"}, {"103", "INSALUBRIDADE"}, {"110", "HORAS EXTRAS 50%"},
                                  {"120", "SALARIO FAMILIA"}, {"501", "INSS"}, {"502", "IRRF"},
                                  {"512", "MENSALIDADE SINDICAL"}, {"551", "EMPRESTIMO CONSIGNADO"}};
        for (const auto &i : itens)
            c.execute(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES (?, 1, ?)"),
                      {QString::fromLatin1(i[0]), QString::fromLatin1(i[1])});
        db::PreparedStatement func(c, QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, CODCON, FUNCAO,"
                                                     " NIVSAL, CPF) VALUES (?, 1, ?, ?, 1, '01001', 2, '12345678909')"));
        db::PreparedStatement fol(c, QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, CODCON, FUNCAO,"
                                                    " LOTE) VALUES (?, 1, ?, ?, 1, '01001', 1)"));
        db::PreparedStatement rde(c, QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR,"
                                                    " QUANT, INCINSS, INCFGTS, INCIRRF) VALUES (?, 1, ?, ?, 0, ?, ?, ?, ?, ?)"));
        const auto inicio = std::chrono::steady_clock::now();
        c.startTransaction();
        for (int m = 1; m <= Funcionarios; ++m) {
            const QString setor = QStringLiteral("001001%1").arg(m % 20 + 1, 3, 10, QLatin1Char('0'));
            func.execute({m, QStringLiteral("FUNCIONARIO %1").arg(m, 5, 10, QLatin1Char('0')), setor});
            fol.execute({m, Mes, setor});
            const Currency sal = Currency::fromInt(1500 + m % 700);
            const Currency valores[] = {sal, Currency::fromInt(282), Currency::fromInt(m % 50), Currency::fromInt(65),
                                        sal.percent(Currency::fromInt(9)), Currency::fromInt(m % 90),
                                        Currency::fromInt(30), Currency::fromInt(250)};
            for (int i = 0; i < 8; ++i) {
                const bool prov = i < 4;
                rde.execute({m, Mes, QString::fromLatin1(itens[i][0]), QVariant::fromValue(valores[i]),
                             QVariant::fromValue(Currency::fromInt(i == 0 ? 30 : 0)),
                             prov ? QStringLiteral("S") : QStringLiteral("N"),
                             prov ? QStringLiteral("S") : QStringLiteral("N"),
                             prov ? QStringLiteral("S") : QStringLiteral("N")});
            }
            if (m % 1000 == 0) {
                c.commit();
                c.startTransaction();
            }
        }
        c.commit();
        std::printf("dados: %d funcionarios, %d itens em %.1f s\n", Funcionarios, Funcionarios * 8,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        a->relat = std::make_unique<TDMRelat>(*a->dados);
        a->dados->CDS_Empresa->open();
        CarregaFolhaRelatorio(*a->relat, Mes);
        return a;
    }();
    return *a;
}

void BM_FolhaPorSetor(benchmark::State &state)
{
    Ambiente &a = ambiente();
    a.relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("CODSET;NOME"));
    int paginas = 0;
    for (auto _ : state) {
        TFR_PrintFolhaAnalitica form(TFR_PrintFolhaAnalitica::Modelo::PrintFlSetor, *a.relat, *a.dados);
        GravaRelatorio(*form.RLReport1, a.dados->TOLV.connection(), a.pasta.filePath(QStringLiteral("folha_setor.pdf")));
        paginas = form.RLReport1->prepared().pageCount();
    }
    state.counters["paginas"] = paginas;
}

// The registry list of 10,000 employees loaded under the selection and printed by sector.
void BM_RelCadPorSetor(benchmark::State &state)
{
    Ambiente &a = ambiente();
    ClientDataSet &c = *a.relat->CDS_RelCad;
    int paginas = 0;
    for (auto _ : state) {
        c.close();
        c.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        c.paramByName(QStringLiteral("wtab")).setAsInteger(1);
        c.paramByName(QStringLiteral("wusu")).setAsInteger(1);
        c.open();
        c.setIndexFieldNames(QStringLiteral("SETOR;NOME"));
        TFR_PrintFuncSet form(&c, a.dados->CDS_Empresa);
        GravaRelatorio(*form.RLReport1, a.dados->TOLV.connection(), a.pasta.filePath(QStringLiteral("relcad_setor.pdf")));
        paginas = form.RLReport1->prepared().pageCount();
    }
    state.counters["paginas"] = paginas;
    state.counters["funcionarios"] = c.recordCount();
}

void BM_ContraCheques(benchmark::State &state)
{
    Ambiente &a = ambiente();
    a.relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
    int paginas = 0;
    for (auto _ : state) {
        TFR_PrintCCheque form(*a.relat, *a.dados);
        GravaRelatorio(*form.RLReport1, a.dados->TOLV.connection(), a.pasta.filePath(QStringLiteral("contra_cheques.pdf")));
        paginas = form.RLReport1->prepared().pageCount();
    }
    state.counters["paginas"] = paginas;
}

void BM_ContraChequesPdfPorFuncionario(benchmark::State &state)
{
    Ambiente &a = ambiente();
    ClientDataSet &z = *a.relat->CDS_Zuzaz;
    z.setFilter(QStringLiteral("MATFUN <= 1000"));
    z.setFiltered(true);
    int arquivos = 0;
    for (auto _ : state)
        arquivos = int(GravaContraChequesPdf(*a.relat, *a.dados, a.pasta.filePath(QStringLiteral("web")),
                                             QStringLiteral(" Ref. ao Mês..: Dezembro/2026"))
                           .size());
    z.setFiltered(false);
    z.setFilter(QString());
    state.counters["arquivos"] = arquivos;
}

void BM_ResumoGeral(benchmark::State &state)
{
    Ambiente &a = ambiente();
    for (auto _ : state) {
        TFR_PrintResGer form(*a.dados);
        form.abre(Mes, 1, 1, Currency());
        GravaRelatorio(*form.RLReport1, a.dados->TOLV.connection(), a.pasta.filePath(QStringLiteral("resumo.pdf")));
    }
}

void BM_FolhaSiga(benchmark::State &state)
{
    Ambiente &a = ambiente();
    a.relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("CODSEC;CODSET;NOME"));
    int paginas = 0;
    for (auto _ : state) {
        TFR_PrintFLSIGA form(*a.relat, *a.dados);
        GravaRelatorio(*form.RLReport1, a.dados->TOLV.connection(), a.pasta.filePath(QStringLiteral("folha_siga.pdf")));
        paginas = form.RLReport1->prepared().pageCount();
    }
    state.counters["paginas"] = paginas;
}

void BM_FolhaResumida(benchmark::State &state)
{
    Ambiente &a = ambiente();
    a.relat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
    int paginas = 0;
    for (auto _ : state) {
        TFR_PrintFlPlan form(*a.relat, *a.dados);
        form.preenche();
        GravaRelatorio(*form.RLReport1, a.dados->TOLV.connection(), a.pasta.filePath(QStringLiteral("folha_resumida.pdf")));
        paginas = form.RLReport1->prepared().pageCount();
    }
    state.counters["paginas"] = paginas;
}

void BM_ResumoGeralAntigo(benchmark::State &state)
{
    Ambiente &a = ambiente();
    for (auto _ : state) {
        TFR_PrintResGer form(TFR_PrintResGer::Modelo::Antigo, *a.dados);
        form.abre(Mes, 1, 1, Currency());
        GravaRelatorio(*form.RLReport1, a.dados->TOLV.connection(), a.pasta.filePath(QStringLiteral("resumo_antigo.pdf")));
    }
}

// "Atz Salários" over the 10,000 listed employees, in one transaction: the salary of the
// level, the fixed items valued (none here) and the three salary columns written.
void BM_AtualizaSalarios(benchmark::State &state)
{
    Ambiente &a = ambiente();
    db::Connection &c = a.dados->TOLV.connection();
    c.execute(QStringLiteral("UPDATE CARGOSSALARIOS SET SALARIO02 = 1850 WHERE EMPRESA = 1 AND TABELA = 1"));
    QList<int> codigos;
    for (int m = 1; m <= Funcionarios; ++m)
        codigos << m;
    int atualizados = 0;
    for (auto _ : state)
        atualizados = relat::AtualizaSalarios(c, 1, 1, codigos, Currency::fromInt(1518)).atualizados;
    state.counters["funcionarios"] = atualizados;
}

// The raw Firebird cost of the same writes: one prepared UPDATE per employee, one transaction.
void BM_AtualizaSalariosFirebird(benchmark::State &state)
{
    Ambiente &a = ambiente();
    db::Connection &c = a.dados->TOLV.connection();
    for (auto _ : state) {
        c.startTransaction();
        db::PreparedStatement upd(c, QStringLiteral("UPDATE FUNCIONARIOS SET SALARIO = ?, FIXOS = ?, SALTOTAL = ?"
                                                    " WHERE EMP = 1 AND CODIGO = ?"));
        const Currency s = Currency::fromInt(1851);
        for (int m = 1; m <= Funcionarios; ++m)
            upd.execute({QVariant::fromValue(s), QVariant::fromValue(Currency()), QVariant::fromValue(s), m});
        c.commit();
    }
}

// The operating cost of the 20 sectors of 10,000 employees, read, computed and laid out to PDF.
void BM_CustoOperacional(benchmark::State &state)
{
    Ambiente &a = ambiente();
    db::Connection &c = a.dados->TOLV.connection();
    for (auto _ : state) {
        TFR_PrintCustoOpe form(a.dados->CDS_Empresa, nullptr);
        form.preenche(relat::CustoOperacional(relat::FuncionariosCusto(c, 1), relat::TaxasCustoEmpresa(c, 1)));
        GravaRelatorio(*form.RLReport1, c, a.pasta.filePath(QStringLiteral("custo_operacional.pdf")));
    }
}

BENCHMARK(BM_FolhaPorSetor)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RelCadPorSetor)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ContraCheques)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ContraChequesPdfPorFuncionario)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ResumoGeral)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FolhaSiga)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FolhaResumida)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ResumoGeralAntigo)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_AtualizaSalarios)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_AtualizaSalariosFirebird)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CustoOperacional)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    installPrompter(std::make_shared<test::ScriptedPrompter>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ambiente();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
