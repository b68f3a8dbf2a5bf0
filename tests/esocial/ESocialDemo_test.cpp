// The demo client's eSocial month, every event checked against the official XSDs of the
// layout in force (XsdESocial.h): the employer and its tables as the clerk sends them, and
// the admission (S-2200), registry change (S-2205) and contract change (S-2206) of every
// employee of the December payroll, and the work-environment conditions (S-2240) of every risk period kept. A demo registry that lacks what an event requires fails here by employee and
// field, as the clerk would be told.
#include "ESocialFixture.h"
#include "XsdESocial.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/Admissao.h"
#include "esocial/Desligamento.h"
#include "esocial/LoteS1200.h"
#include "esocial/PagamentoS1210.h"
#include "support/DesligamentoNoMes.h"
#include "esocial/SaudeOcupacional.h"
#include "payroll/FuncCalc.h"
#include "support/DezembroDemo.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <iostream>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

const XsdESocial &xsd()
{
    static const XsdESocial x(QStringLiteral(ZUZAZ_LAYOUT_DIR));
    return x;
}

class ESocialDemo : public ESocialFixture {
protected:
    void SetUp() override
    {
        ESocialFixture::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        test::preparaDezembroDemo(*dados);
        sessao().MesAno = QStringLiteral("122026");
        estadoESocial().wModoLancamento = QStringLiteral("inclusao");
        estadoESocial().wVerProc = QStringLiteral("S-1.3");
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    // The event written by `gera` into the exchange folder; empty when refused.
    QByteArray escreve(const QString &evento, const std::function<bool()> &gera)
    {
        EXPECT_TRUE(esocial->Arquivo.abre(troca.pasta(), evento));
        if (!gera()) {
            esocial->Arquivo.cancela();
            return QByteArray();
        }
        EXPECT_TRUE(esocial->Arquivo.fecha()) << esocial->Arquivo.erro().toStdString();
        return troca.le(evento + QStringLiteral(".INI"));
    }
    // A send that writes the event into the exchange folder and keeps it in `escritos`
    // (its event, the file), answered at once without protocol.
    LoteS1200::Enviador guardaEm(QList<QPair<QString, QByteArray>> &escritos)
    {
        return [this, &escritos](const QString &evento, const monitor::VarianteEnvio &,
                                 const std::function<bool(ArquivoEvento &)> &escreveEvento) {
            monitor::Envio e;
            e.resultado = monitor::ResultadoEnvio::NaoGravou;
            if (!esocial->Arquivo.abre(troca.pasta(), evento))
                return e;
            if (!escreveEvento(esocial->Arquivo)) {
                esocial->Arquivo.cancela();
                return e;
            }
            if (!esocial->Arquivo.fecha()) {
                ADD_FAILURE() << esocial->Arquivo.erro().toStdString();
                return e;
            }
            escritos.append({evento, troca.le(evento + QStringLiteral(".INI"))});
            e.resultado = monitor::ResultadoEnvio::Respondido;
            return e;
        };
    }
    // The released December's payroll list, by employee code.
    QList<LinhaFolhaES> folhaDeDezembro()
    {
        QList<LinhaFolhaES> linhas;
        for (const auto &l : con().execute(QStringLiteral("SELECT g.MATFUN, g.INSS, g.BRUTO, f.NOME FROM FOLGERAL g "
                                                          "JOIN FUNCIONARIOS f ON f.CODIGO = g.MATFUN AND f.EMP = "
                                                          "g.EMPRESA WHERE g.MESANO = '122026' AND g.EMPRESA = 1 "
                                                          "ORDER BY g.MATFUN"))
                                 .rows) {
            LinhaFolhaES f;
            f.matFun = l[0].toInt();
            f.inss = Currency::fromVariant(l[1]).value_or(Currency());
            f.bruto = Currency::fromVariant(l[2]).value_or(Currency());
            f.nome = l[3].toString();
            linhas << f;
        }
        return linhas;
    }
    QString cpf(int matFun)
    {
        return con()
            .execute(QStringLiteral("SELECT CPF FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = 1"), {matFun})
            .rows.at(0)
            .at(0)
            .toString()
            .trimmed();
    }
    void confere(const std::string &quem, const QByteArray &ini)
    {
        ASSERT_FALSE(ini.isEmpty()) << quem << ": not written; " << prompter->messages().join('|').toStdString();
        const QStringList erros = xsd().valida(ini);
        EXPECT_TRUE(erros.isEmpty()) << quem << ":\n  " << erros.join(QStringLiteral("\n  ")).toStdString();
    }
};

} // namespace

TEST_F(ESocialDemo, EmpregadorLotacoesEProcessoValidos)
{
    dados->CDS_Empresa->open();
    ASSERT_TRUE(dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1}));
    confere("S-1000", escreve(QStringLiteral("S1000"), [&] { return esocial->GeraS1000(); }));

    // The town hall's seat, its one establishment.
    ClientDataSet &estab = *dados->CDS_CadCEI;
    estab.close();
    estab.setCommandText(QStringLiteral("SELECT * FROM SEFIP_CADCEI WHERE EMPRESA = 1 ORDER BY CODIGO"));
    estab.open();
    ASSERT_EQ(estab.recordCount(), 1);
    confere("S-1005", escreve(QStringLiteral("S1005"), [&] { return esocial->GeraS1005(estab); }));
    ClientDataSet &lot = *esocial->TabLotTrib_CDS;
    lot.paramByName(QStringLiteral("wemp")).setValue(1);
    lot.open();
    ASSERT_FALSE(lot.isEmpty());
    for (lot.first(); !lot.eof(); lot.next())
        confere("S-1020 " + lot.fieldByName(QStringLiteral("CODIGO")).asString().toStdString(),
                escreve(QStringLiteral("S1020"), [&] { return esocial->GeraS1020(lot); }));

    esocial->ES1070_CDS->open();
    confere("S-1070", escreve(QStringLiteral("S1070"), [&] { return esocial->GeraS1070(*esocial->ES1070_CDS); }));
}

TEST_F(ESocialDemo, AdmissaoEAlteracaoCadastralDeCadaFuncionarioValidas)
{
    const auto r = con().execute(QStringLiteral("SELECT CODIGO FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO"));
    ASSERT_GE(r.rows.size(), 20u);
    for (const auto &l : r.rows) {
        const int matFun = l[0].toInt();
        AdmissaoS2200 adm;
        ASSERT_TRUE(leAdmissaoS2200(con(), 1, matFun, adm));
        const std::string quem = "employee " + std::to_string(matFun);
        EXPECT_EQ(faltasAdmissao(adm), QStringList()) << quem;
        EXPECT_EQ(faltasAlteracaoCadastral(adm), QStringList()) << quem;
        confere("S-2200 " + quem, escreve(QStringLiteral("S2200"), [&] {
                    gravaS2200(esocial->Arquivo, adm);
                    return true;
                }));
        confere("S-2205 " + quem, escreve(QStringLiteral("S2205"), [&] {
                    gravaS2205(esocial->Arquivo, adm, QDate(2026, 12, 10));
                    return true;
                }));
        // The contract change too: the statutory servants in the municipal regime with their plan.
        EXPECT_EQ(faltasAlteracaoContratual(adm), QStringList()) << quem;
        const QByteArray s2206 = escreve(QStringLiteral("S2206"), [&] {
            gravaS2206(esocial->Arquivo, adm, QDate(2026, 12, 10));
            return true;
        });
        confere("S-2206 " + quem, s2206);
        if (adm.campo("ES2200_109") == QLatin1String("2") && adm.campo("ES2200_110") == QLatin1String("2"))
            EXPECT_TRUE(s2206.contains("[infoEstatutario]\r\ntpPlanRP=0\r\nindTetoRGPS=N\r\nindAbonoPerm=N\r\n"))
                << quem;
    }
}

TEST_F(ESocialDemo, CondicoesAmbientaisDeCadaPeriodoValidas)
{
    const auto r = con().execute(QStringLiteral("SELECT p.CODIGO FROM ES_2240 p JOIN FUNCIONARIOS f ON f.CODIGO = "
                                                "p.MATFUN AND f.EMP = 1 ORDER BY p.CODIGO"));
    ASSERT_GE(r.rows.size(), 1u);
    for (const auto &l : r.rows) {
        CondicaoS2240 c;
        LeituraSaude leitura;
        ASSERT_TRUE(leCondicaoS2240(con(), 1, l[0].toInt(), c, leitura));
        const std::string quem = "period " + l[0].toString().toStdString();
        EXPECT_EQ(faltasS2240(c), QStringList()) << quem;
        confere("S-2240 " + quem, escreve(QStringLiteral("S2240"), [&] {
                    gravaS2240(esocial->Arquivo, c);
                    return true;
                }));
    }
}

// The remuneration of every employee of the calculated and released December, each in the
// event his regime requires: S-1200, or S-1202 for the town hall's statutory servants of the
// municipal regime; whoever was paid nothing is left out, no event written for him.
TEST_F(ESocialDemo, RemuneracaoDoMesCalculadoValida)
{
    TFuncCalc_DM calc(*dados);
    ASSERT_NO_FATAL_FAILURE(calculaELiberaDezembroDemo(*dados, calc, prompter));
    prompter->clear();
    const QList<LinhaFolhaES> linhas = folhaDeDezembro();
    ASSERT_GE(linhas.size(), 15);
    QList<QPair<QString, QByteArray>> escritos;
    LoteS1200 lote(*esocial, con());
    lote.empresa = 1;
    lote.numTabParametros = sessao().NumTabParametros;
    lote.verProc = QStringLiteral("S-1.3");
    lote.envia = guardaEm(escritos);
    prompter->answerConfirm(true);  // "Confirma seleção de..: N Funcionários Para envio ?"
    const ResultadoLote r = lote.envia50(linhas, QStringLiteral("122026"));
    EXPECT_FALSE(r.recusado) << r.motivo.toStdString() << prompter->messages().join('|').toStdString();
    EXPECT_FALSE(r.interrompido) << r.motivo.toStdString();
    // one event per worker (cpfTrab) and period: the links of one CPF share it
    QSet<QString> trabalhadores;
    for (const LinhaFolhaES &l : linhas)
        if (!r.semRemuneracao.contains(l.matFun))
            trabalhadores << cpf(l.matFun);
    EXPECT_EQ(escritos.size(), trabalhadores.size()) << r.motivo.toStdString();
    EXPECT_LT(trabalhadores.size(), linhas.size() - r.semRemuneracao.size()) << "the demo has a worker of two links";
    QMap<QString, int> porEvento;
    for (const auto &[evento, ini] : escritos) {
        ++porEvento[evento];
        confere(evento.toStdString(), ini);
        EXPECT_FALSE(ini.contains("=0,00\r\n")) << evento.toStdString() << ": a value the layout takes above zero";
    }
    // the servants of the municipal regime paid in the month, in the event of their regime
    const int servidores = con().execute(QStringLiteral(
        "SELECT COUNT(*) FROM FOLGERAL g JOIN FUNCIONARIOS f ON f.CODIGO = g.MATFUN AND f.EMP = g.EMPRESA "
        "WHERE g.MESANO = '122026' AND g.EMPRESA = 1 AND g.BRUTO > 0 AND f.ES2200_110 = '2' "
        "AND f.ES2200_152 STARTING WITH '3'"))
                                .rows[0][0]
                                .toInt();
    EXPECT_GE(servidores, 1);
    EXPECT_EQ(porEvento.value(QStringLiteral("S1202")), servidores);
    EXPECT_GE(porEvento.value(QStringLiteral("S1200")), 1);
    std::cout << "[ demo ] December: " << linhas.size() << " employees, " << porEvento.value(QStringLiteral("S1200"))
              << " S-1200, " << porEvento.value(QStringLiteral("S1202")) << " S-1202, " << r.semRemuneracao.size()
              << " left out (nothing paid)\n";
}

// The demo's December with the second link of Cláudio's CPF (employee 20, whose first link is
// employee 9) ended in the month: 9's December calculated first ("Calcular Um": the
// termination's INSS comes after his link's month), the termination keyed and released on its
// screen, the month calculated and released, the termination's S-2299, the month's remuneration and payment
// batches. One S-1210 for the CPF and period (leiaute S-1.3, REGRA_CONTROLE_DUPLICIDADE),
// paying the payroll of 9 (tpPgto 1) and the termination of 20 (tpPgto 2); the termination
// page sends none of its own. Every file valid.
TEST_F(ESocialDemo, SegundoVinculoDesligadoNoMesNumSoS1210DoCpf)
{
    ASSERT_EQ(cpf(9), cpf(20));
    {
        CalculoFolha run(*dados, *calc);
        ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {9}));
        ASSERT_TRUE(run.CalculaUm()) << prompter->messages().join('|').toStdString();
    }
    prompter->clear();
    ASSERT_NO_FATAL_FAILURE(desligaNoMesPelaTela(*dados, prompter, 20, QDate(2026, 12, 10), 2));
    prompter->clear();
    ASSERT_NO_FATAL_FAILURE(calculaELiberaDezembroDemo(*dados, *calc, prompter));
    prompter->clear();
    const QList<LinhaFolhaES> linhas = folhaDeDezembro();
    ASSERT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const LinhaFolhaES &l) { return l.matFun == 9; }));
    ASSERT_FALSE(std::any_of(linhas.begin(), linhas.end(), [](const LinhaFolhaES &l) { return l.matFun == 20; }));

    QList<QPair<QString, QByteArray>> escritos;
    EnvioDesligamento desligamento(*esocial, con());
    desligamento.empresa = 1;
    desligamento.verProc = QStringLiteral("S-1.3");
    desligamento.envia = guardaEm(escritos);
    ASSERT_TRUE(desligamento.desligamento(20, 1).enviado) << prompter->messages().join('|').toStdString();

    LoteS1200 lote(*esocial, con());
    lote.empresa = 1;
    lote.numTabParametros = sessao().NumTabParametros;
    lote.verProc = QStringLiteral("S-1.3");
    lote.envia = guardaEm(escritos);
    prompter->answerConfirm(true);
    const ResultadoLote remuneracao = lote.envia50(linhas, QStringLiteral("122026"));
    ASSERT_FALSE(remuneracao.interrompido) << remuneracao.motivo.toStdString();

    PagamentoS1210 pagamento(*esocial, con());
    pagamento.empresa = 1;
    pagamento.numTabParametros = sessao().NumTabParametros;
    pagamento.verProc = QStringLiteral("S-1.3");
    pagamento.envia = guardaEm(escritos);
    const ResultadoPagamento daRescisao = pagamento.rescisao(20, 1);
    EXPECT_TRUE(daRescisao.recusado);
    EXPECT_TRUE(daRescisao.motivo.contains(QStringLiteral("vai no S-1210 da folha de 12/2026 com o do vínculo 9 - ")))
        << daRescisao.motivo.toStdString();
    QList<LinhaFolhaES> pagos;
    for (const LinhaFolhaES &l : linhas)
        if (!remuneracao.semRemuneracao.contains(l.matFun))
            pagos << l;
    prompter->answerConfirm(true);
    const ResultadoPagamento pagamentos = pagamento.folha(pagos, QStringLiteral("122026"));
    ASSERT_FALSE(pagamentos.interrompido) << pagamentos.motivo.toStdString();

    QList<QByteArray> doCpf;
    QSet<QString> cpfsPagos;
    for (const auto &[evento, ini] : escritos) {
        confere(evento.toStdString(), ini);
        if (evento != QLatin1String("S1210"))
            continue;
        const qsizetype i = ini.indexOf("cpfBenef=");
        cpfsPagos << QString::fromLatin1(ini.mid(i + 9, 11));
        if (ini.contains(("cpfBenef=" + cpf(9) + "\r\n").toLatin1()))
            doCpf << ini;
    }
    ASSERT_EQ(doCpf.size(), 1) << "one S-1210 for the CPF and period";
    const QByteArray &s1210 = doCpf.first();
    EXPECT_EQ(s1210.count("[infoPgto"), 2) << s1210.toStdString();
    EXPECT_TRUE(s1210.contains("tpPgto=1\r\nperRef=2026-12\r\nideDmDev=122026\r\n")) << s1210.toStdString();
    EXPECT_TRUE(s1210.contains("dtPgto=10/12/2026\r\ntpPgto=2\r\nperRef=2026-12\r\nideDmDev=122026\r\n"))
        << s1210.toStdString();
    int s1210s = 0;
    for (const auto &[evento, ini] : escritos)
        s1210s += evento == QLatin1String("S1210");
    EXPECT_EQ(s1210s, cpfsPagos.size()) << "one S-1210 per worker";
    std::cout << "[ demo ] December with employee 20 ended: " << escritos.size() << " files, " << s1210s
              << " S-1210, Cláudio's paying " << s1210.count("[infoPgto") << " statements\n";
}
