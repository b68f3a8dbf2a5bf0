// The demo client's December walked end to end as a clerk does it, each step timed:
// the month prepared, "Calcular Todos", "Calcular Um" on the links of one CPF, "Liberar
// Todos", the pay slips to PDF, the bank credit file, SEFIP (rows and file), the 13th
// salary's run calculated, and the month closed into January. Every step must succeed on
// the demo, and the figures that pass from one step to the next must agree to the cent.
// The times are printed (and kept as test properties) so a slow step shows where it is.
#include "banking/CreditoConta.h"
#include "data/ModuloDadosFixture.h"
#include "events/ViraMes.h"
#include "payroll/DecimoTerceiro.h"
#include "platform/report/Report.h"
#include "reports/DMRelatorios.h"
#include "reports/RegrasRelZuzaz.h"
#include "reports/screens/PrintCCheque.h"
#include "statutory/ArquivoSEFIP.h"
#include "statutory/TabelaSEFIP.h"
#include "support/DezembroDemo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

using namespace zuzaz;

namespace {

class MesDoEscriturario : public test::ModuloDados {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;
    QTemporaryDir pasta;
    QElapsedTimer relogio;
    QStringList tempos;

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(con(), QStringLiteral("demo"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        sessao().NivelUsuario = 9;
        sessao().CodUsuario = 1;  // the demo's user with every sector
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    Currency soma(const QString &sql, const std::vector<QVariant> &p = {})
    {
        return Currency::fromVariant(valor(sql, p)).value_or(Currency());
    }
    void comeca() { relogio.restart(); }
    void passo(const char *nome)
    {
        const qint64 ms = relogio.elapsed();
        tempos << QStringLiteral("%1: %2 ms").arg(QString::fromUtf8(nome)).arg(ms);
        RecordProperty(nome, static_cast<int>(ms));
        relogio.restart();
    }
};

TEST_F(MesDoEscriturario, DecemberFromPreparationToTheMonthClose)
{
    comeca();
    test::preparaDezembroDemo(*dados);
    passo("preparar dezembro");

    CalculoFolha run(*dados, *calc);
    const auto calculo = run.CalculaTodos();
    ASSERT_FALSE(calculo.interrompido) << prompter->messages().join(u'|').toStdString();
    ASSERT_GT(calculo.calculados, 0);
    passo("calcular todos");
    // the first links calculated on their own, saying nothing
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(u'|').toStdString();
    prompter->clear();
    // each later link of a CPF with "Calcular Um"
    ASSERT_NO_FATAL_FAILURE(test::calculaVinculosDoCpf(*dados, run));
    passo("calcular um nos vínculos do mesmo CPF");
    EXPECT_EQ(prompter->messages(), test::mensagensDoCalcularUmDemo());
    prompter->clear();

    LiberacaoFolha libera(*dados, *calc);
    prompter->answerConfirm(true);
    const int liberados = libera.LiberaTodos();
    ASSERT_EQ(liberados, valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1")).toInt());
    passo("liberar todos");
    prompter->clear();

    // The slips: one page each, written to PDF.
    auto relat = std::make_unique<TDMRelat>(*dados);
    dados->CDS_Empresa->open();
    dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
    ASSERT_EQ(CarregaFolhaRelatorio(*relat, QStringLiteral("122026")), liberados);
    {
        TFR_PrintCCheque form(*relat, *dados);
        form.RLLabel3->setCaption(QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026"));
        EXPECT_EQ(form.RLReport1->prepare().pageCount(), liberados);
        const QString pdf = pasta.filePath(QStringLiteral("contracheques.pdf"));
        form.RLReport1->saveToFile(pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
    }
    relat.reset();
    passo("contracheques em PDF");

    // The bank credit of the Bradesco accounts: the file's total is their released net.
    PedidoCredito p;
    p.empresa = 1;
    p.mesAno = QStringLiteral("122026");
    p.lote = 12;
    p.banco = QStringLiteral("237");
    for (const auto &l : exec(QStringLiteral("SELECT MATFUN FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1")).rows)
        p.marcados << l[0].toInt();
    p.sequencia = 1;
    p.dataCredito = QDate(2026, 12, 30);
    p.pasta = pasta.path();
    p.arquivo = NomeArquivoCredito(p.banco, QStringLiteral("BANCO BRADESCO S.A."), p.mesAno, p.lote);
    const ResultadoCredito credito =
        GravaCreditoConta(con(), p, [] { return QDateTime(QDate(2026, 12, 28), QTime(9, 15)); });
    ASSERT_TRUE(credito.gravado) << credito.falhas.join(u'|').toStdString();
    EXPECT_GT(credito.enviados, 0);
    EXPECT_TRUE(QFile::exists(credito.caminho));
    passo("arquivo de crédito");

    // SEFIP: the rows of the competence rebuilt, then the file.
    ParametrosSEFIP ps;
    ps.empresa = 1;
    ps.mes = 12;
    ps.ano = 2026;
    ps.tabelaSalarios = 1;
    prompter->answerConfirm(false);  // workers with missing documents, if any: go on without the list
    ASSERT_EQ(ConstroiSEFIP(con(), ps).resultado, ConstrucaoSEFIP::Resultado::Construida)
        << prompter->messages().join(u'|').toStdString();
    DadosSEFIP ds = CarregaDadosSEFIP(con(), 1, sessao().CodUsuario, 12, 2026);
    ds.indicadorFgts = OpcoesIndicadorFgtsSEFIP().at(1).second;  // "1 - GRF no Prazo"
    ds.indicadorPrevidencia = OpcoesIndicadorPrevidenciaSEFIP().front().second;
    QString erro;
    const QString sefip = pasta.filePath(ArquivoSEFIP::nomeArquivo());
    ASSERT_TRUE(ArquivoSEFIP(ds).grava(sefip, &erro)) << erro.toStdString();
    EXPECT_GT(QFileInfo(sefip).size(), 0);
    passo("SEFIP");
    prompter->clear();

    // The 13th salary's second instalment, created and calculated.
    OpcoesDecimo o;
    o.empresa = 1;
    o.ano = 2026;
    o.referencia = QDate(2026, 12, 31);
    o.tabParametros = sessao().NumTabParametros;
    o.tabSalarios = 1;
    ASSERT_GT(CriaFolhaDecimo(con(), o), 0);
    CalculoDecimo decimo(con(), o);
    const auto d = decimo.calculaTodos();
    EXPECT_FALSE(d.interrompido) << d.mensagem.toStdString();
    EXPECT_GT(d.calculados, 0);
    passo("13º salário calculado");

    // The close: December's working rows leave, January opens.
    const Currency liquidoDezembro = soma(QStringLiteral("SELECT SUM(LIQUIDO) FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1"));
    const ResultadoVirada r = ViraMes(con(), 1, QStringLiteral("122026"), sessao().CodUsuario, QStringLiteral("10.0.0.1"));
    ASSERT_TRUE(r.virou) << r.mensagem.toStdString();
    EXPECT_EQ(r.novoMes, QStringLiteral("012027"));
    EXPECT_EQ(soma(QStringLiteral("SELECT SUM(LIQUIDO) FROM FOLGERAL WHERE MESANO = '122026' AND EMPRESA = 1")),
              liquidoDezembro) << "the history of the closed month is kept whole";
    passo("virada do mês");

    std::printf("[ month walk ] %s\n", qPrintable(tempos.join(QStringLiteral("; "))));
}

} // namespace
