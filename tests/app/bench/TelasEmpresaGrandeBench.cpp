// The screens that open a whole company, on a company of many employees: the employee
// list (the company's employees loaded as the menu loads them, then "Funcionários"
// shown), the calculation screen (the month's headers and the employees, then the screen
// shown) and the report centre (the released month of the company, then the screen
// shown, which loads the company's employees too). Each screen is opened alone, after the one before was closed and its datasets
// emptied, and prints its time, the heap it holds once open, and the process's peak
// resident memory while it opened.
//
// Run by the test suite at 300 employees (it fails when a screen opens with no rows).
//
// The employees are the demo client's, copied with new codes, names and documents until
// the company has the size asked; the month is December prepared for all of them, and
// released by a copy of each header into the history.
//   ZUZAZ_DB_DIR=db build/tests/app/bench/zuzaz_app_bench                  (2,000 employees)
//   ZUZAZ_BENCH_FUNCIONARIOS=10000,50000 ZUZAZ_DB_DIR=db build/tests/app/bench/zuzaz_app_bench

#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "employees/screens/Funcionarios.h"
#include "payroll/FuncCalc.h"
#include "payroll/PreparaMes.h"
#include "payroll/screens/CalcZuzaz.h"
#include "platform/db/Schema.h"
#include "reports/DMRelatorios.h"
#include "reports/screens/RelZuzaz.h"
#include "statutory/DadosSIGA.h"
#include "support/EmpresaGrande.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <memory>
#include <thread>

using namespace zuzaz;

namespace {

const QString Mes = QStringLiteral("122026");

// Heap bytes in use (malloc's own count).
double heapMb()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// A line of /proc/self/status in MB ("VmHWM", "VmRSS").
double statusMb(const char *nome)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(nome))
            return linha.mid(qsizetype(qstrlen(nome)) + 1).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// Starts the peak resident memory again from the present one.
void zeraPico()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Each header of the month copied into the history, as "Liberar Todos" leaves it.
void liberaPorCopia(db::Connection &c)
{
    const QStringList gerais = test::colunasDaTabela(c, QStringLiteral("FOLGERAL"));
    QStringList comuns;
    for (const QString &col : test::colunasDaTabela(c, QStringLiteral("FOLMES")))
        if (gerais.contains(col))
            comuns << col;
    const QString lista = comuns.join(QStringLiteral(", "));
    c.execute(QStringLiteral("INSERT INTO FOLGERAL (%1) SELECT %1 FROM FOLMES WHERE EMPRESA = 1 AND MESANO = ?").arg(lista),
              {Mes});
    c.execute(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE EMPRESA = 1 AND MESANO = ?"), {Mes});
}

struct Shell {
    test::TestDatabase db;
    test::ScopedPrompter prompter;
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TDMdados1> dados1;
    std::unique_ptr<TFuncCalc_DM> calc;
    std::unique_ptr<TDMRelat> relat;
    std::unique_ptr<TDados_SIGA> siga;

    explicit Shell(int n)
    {
        dados = std::make_unique<TDMDados>();
        dados->TOLV.setDatabase(db.path());
        dados->TOLV.connect();
        db::Connection &c = dados->TOLV.connection();
        db::schema::apply(c, QStringLiteral("demo"));
        db::schema::apply(c, QStringLiteral("demo_folha"));
        test::multiplicaFuncionarios(c, n);
        PreparaMes(c, 1, Mes);
        liberaPorCopia(c);
        // Every table read once, and the engine given time to clean what the generation left,
        // so that no screen pays for it.
        for (const char *tabela : {"FUNCIONARIOS", "FOLMES", "FOLGERAL", "SETORES", "CARGOSSALARIOS"})
            c.execute(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(tabela)));
        std::this_thread::sleep_for(std::chrono::seconds(3));
        dados1 = std::make_unique<TDMdados1>(*dados);
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        relat = std::make_unique<TDMRelat>(*dados);
        siga = std::make_unique<TDados_SIGA>(*dados);
        DMDados = dados.get();
        DMdados1 = dados1.get();
        FuncCalc_DM = calc.get();
        DMRelat = relat.get();
        Dados_SIGA = siga.get();
        Sessao &s = sessao();
        s = Sessao();
        s.CodEmpresa = 1;
        s.MesAno = Mes;
        s.MesAnterior = QStringLiteral("112026");
        s.NumTabSalarios = 1;
        s.NumTabParametros =
            c.execute(QStringLiteral("SELECT TABPARAMETROS FROM EMPRESA WHERE CODIGO = 1")).rows.at(0).at(0).toInt();
        s.CodUsuario = 1;  // the demo's user with every sector
        s.NomeUsuario = QStringLiteral("SUPORTE");
        s.NivelUsuario = 9;
    }
    ~Shell()
    {
        Dados_SIGA = nullptr;
        DMRelat = nullptr;
        FuncCalc_DM = nullptr;
        DMdados1 = nullptr;
        DMDados = nullptr;
    }
    int funcionarios()
    {
        return dados->TOLV.connection()
            .execute(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = 1"))
            .rows.at(0)
            .at(0)
            .toInt();
    }
};

// What the menu loads before these screens: the company's employees; for the calculation
// also the month's headers.
void carregaFuncionarios(Shell &s)
{
    ClientDataSet &funcionarios = *s.dados->CDS_Funcionarios;
    funcionarios.close();
    funcionarios.setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP= :WEMP"));
    funcionarios.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    funcionarios.open();
}

void preparaCalculo(Shell &s)
{
    const Sessao &ss = sessao();
    ClientDataSet &sindicatos = *s.dados->CDS_Sindicatos;
    if (!sindicatos.active())
        sindicatos.open();
    sindicatos.setIndexFieldNames(QStringLiteral("CNPJ"));
    ClientDataSet &folMes = *s.dados->CDS_FolMes;
    folMes.close();
    folMes.paramByName(QStringLiteral("wmes")).setAsString(ss.MesAno);
    folMes.paramByName(QStringLiteral("wemp")).setAsInteger(ss.CodEmpresa);
    folMes.open();
    folMes.setFiltered(false);
    folMes.setIndexFieldNames(QStringLiteral("MATFUN"));
    carregaFuncionarios(s);
}

// The datasets of the menu's loads closed, and what they held given back.
void fechaTudo(Shell &s)
{
    for (ClientDataSet *cds : {s.dados->CDS_Funcionarios, s.dados->CDS_FolMes})
        cds->close();
    if (ClientDataSet *z = s.relat->dataSet(QStringLiteral("CDS_Zuzaz")))
        z->close();
    QCoreApplication::processEvents();
}

// The raw reads under a screen: the statements of the datasets it opened, run bare and their
// rows held as the connection gives them.
void medeBruto(Shell &s, int n, const char *tela, const std::vector<ClientDataSet *> &lidos)
{
    std::vector<std::pair<QString, std::vector<QVariant>>> comandos;
    for (ClientDataSet *cds : lidos) {
        const db::ParsedSql parsed = db::parseNamedParameters(cds->commandText());
        std::vector<QVariant> valores;
        for (const QString &nome : parsed.parameterNames)
            valores.push_back(cds->paramByName(nome).value());
        comandos.emplace_back(parsed.sql, valores);
    }
    fechaTudo(s);
    zeraPico();
    const double heapAntes = heapMb();
    QElapsedTimer relogio;
    relogio.start();
    std::vector<db::QueryResult> lidas;
    for (const auto &[sql, valores] : comandos)
        lidas.push_back(s.dados->TOLV.connection().execute(sql, valores));
    const qint64 ms = relogio.elapsed();
    const double heap = heapMb() - heapAntes;
    std::printf("%-22s %6d func.  %7lld ms  heap %7.1f MB (%6.0f bytes/func.)  RSS %7.1f MB, pico %7.1f MB\n",
                (QByteArray("  bruto: ") + tela).constData(), n, static_cast<long long>(ms), heap,
                heap * 1024 * 1024 / n, statusMb("VmRSS:"), statusMb("VmHWM:"));
    std::fflush(stdout);
}

void mede(Shell &s, int n, const char *tela, const std::function<std::unique_ptr<QWidget>()> &abre,
          const std::vector<ClientDataSet *> &lidos)
{
    fechaTudo(s);
    zeraPico();
    const double heapAntes = heapMb(), rssAntes = statusMb("VmRSS:");
    QElapsedTimer relogio;
    relogio.start();
    std::unique_ptr<QWidget> w = abre();
    w->resize(1366, 768);
    w->show();
    QCoreApplication::processEvents();
    const qint64 ms = relogio.elapsed();
    const double heap = heapMb() - heapAntes;
    const int linhas = lidos.front()->recordCount();
    std::printf("%-22s %6d func.  %7lld ms  heap %7.1f MB (%6.0f bytes/func.)  RSS %7.1f MB, pico %7.1f MB "
                "(antes %6.1f), %d linhas\n",
                tela, n, static_cast<long long>(ms), heap, heap * 1024 * 1024 / n, statusMb("VmRSS:"),
                statusMb("VmHWM:"), rssAntes, linhas);
    std::fflush(stdout);
    if (linhas == 0) {
        std::fprintf(stderr, "%s: nenhuma linha lida\n", tela);
        std::exit(1);
    }
    w.reset();
    medeBruto(s, n, tela, lidos);
    fechaTudo(s);
}

void roda(int n)
{
    Shell s(n);
    n = s.funcionarios();
    mede(s, n, "lista de funcionarios", [&] {
        carregaFuncionarios(s);
        auto t = std::make_unique<TFR_Funcionarios>();
        t->FormActivate();
        t->FormShow();
        return t;
    }, {s.dados->CDS_Funcionarios});
    mede(s, n, "tela de calculo", [&] {
        preparaCalculo(s);
        return std::make_unique<TFR_CalcZuzaz>(*s.dados, *s.calc);
    }, {s.dados->CDS_FolMes, s.dados->CDS_Funcionarios});
    mede(s, n, "central de relatorios", [&] {
        ClientDataSet &zuzaz = *s.relat->dataSet(QStringLiteral("CDS_Zuzaz"));
        const Sessao &ss = sessao();
        zuzaz.close();
        zuzaz.paramByName(QStringLiteral("wmes")).setAsString(ss.MesAno);
        zuzaz.paramByName(QStringLiteral("wemp")).setAsInteger(ss.CodEmpresa);
        zuzaz.paramByName(QStringLiteral("wusu")).setAsInteger(ss.CodUsuario);
        zuzaz.paramByName(QStringLiteral("wtab")).setAsInteger(ss.NumTabSalarios);
        zuzaz.open();
        return std::make_unique<TFR_RelZuzaz>();
    }, {s.relat->dataSet(QStringLiteral("CDS_Zuzaz")), s.dados->CDS_Funcionarios});
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString tamanhos = qEnvironmentVariable("ZUZAZ_BENCH_FUNCIONARIOS", QStringLiteral("2000"));
    for (const QString &t : tamanhos.split(QLatin1Char(','), Qt::SkipEmptyParts))
        roda(t.toInt());
    return 0;
}
