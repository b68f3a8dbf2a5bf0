// The closing (S-1299) and reopening (S-1298) of a period, the totalisation (S-1295)
// refused (eSocial no longer receives it): the files per kind of period, the refusal while
// employees of the period have no accepted remuneration or payment, what is sent twice, the
// log and the situation after a consult.
#include "EventosPagamentoFixture.h"
#include "Golden.h"
#include "esocial/EventoS1299.h"
#include "esocial/FechamentoPeriodico.h"
#include "esocial/LoteS1200.h"
#include "esocial/PeriodoFolha.h"

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

FechamentoPeriodo periodo(const char *mesAno)
{
    FechamentoPeriodo f;
    f.mesAno = QLatin1String(mesAno);
    f.nomeRes = QStringLiteral("MARIA RESPONSÁVEL");
    f.cpfRes = QStringLiteral("52998224725");
    f.fone = QStringLiteral("1133334444");
    f.email = QStringLiteral("rh@empresa.com.br");
    f.evtRemun = QStringLiteral("S");
    f.evtPgtos = QStringLiteral("S");
    return f;
}

QByteArray escrito(const std::function<void(ArquivoEvento &)> &grava, const char *evento)
{
    PastaTroca t;
    ArquivoEvento arq;
    EXPECT_TRUE(arq.abre(t.pasta(), QLatin1String(evento)));
    grava(arq);
    EXPECT_TRUE(arq.fecha());
    return t.le(QLatin1String(evento) + QStringLiteral(".INI"));
}

class Fechamento : public EventosPagamento {
protected:
    void SetUp() override
    {
        EventosPagamento::SetUp();
        arquivoEvento = QStringLiteral("S1299.INI");
        funcionario(7, QStringLiteral("ANA PAULA SANTOS"));
        funcionario(8, QStringLiteral("BRUNO COSTA"));
        funcionario(9, QStringLiteral("CARLA DIAS"));
    }
    // One send of the log: its event, employee, period and receipt (empty: not accepted);
    // an exclusion names the event it excludes.
    void enviado(const char *arquivo, int matFun, const char *mesAno, const char *recibo, const char *evento = "")
    {
        exec(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, MATFUN, MESANO, PROTOCOLO, RECIBO, EVENTO) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {QLatin1String(arquivo), matFun, QLatin1String(mesAno), QStringLiteral("P-%1").arg(QLatin1String(recibo)),
              QLatin1String(recibo), QLatin1String(evento)});
    }
    // A closing refused before anything was checked with the monitor, written or logged.
    void nadaEnviado(const ResultadoFechamento &r)
    {
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(prompter->messages(), QStringList{r.motivo});
        EXPECT_EQ(validacoes, 0);
        EXPECT_EQ(exchanges, 0);
        EXPECT_FALSE(troca.tem(QStringLiteral("S1299.INI")));
        EXPECT_EQ(logRows(QStringLiteral("S-1299")), 0);
    }
    EnvioFechamento envio()
    {
        EnvioFechamento e(*esocial, dados->TOLV.connection());
        e.empresa = 1;
        e.verProc = QStringLiteral("02_05_00");
        e.envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
        e.valida = validaContando();
        return e;
    }
};

} // namespace

TEST(EventoS1299, ArquivosPorEventoEPeriodoGolden)
{
    const QString cnpj = QStringLiteral("11222333000181");
    EXPECT_TRUE(confereGolden(QStringLiteral("S1299_mensal.INI"),
                              escrito([&](ArquivoEvento &a) { gravaS1299(a, periodo("032026"), cnpj); }, "S1299")));
    const QByteArray anual = escrito([&](ArquivoEvento &a) { gravaS1299(a, periodo("132025"), cnpj); }, "S1299");
    EXPECT_TRUE(confereGolden(QStringLiteral("S1299_decimo.INI"), anual));
    EXPECT_TRUE(anual.contains("indApuracao=2\r\nperApur=2025\r\n"));
    EXPECT_FALSE(anual.contains("ideRespInf")) << "the layout in force has no responsible person";
    const QByteArray reab = escrito([&](ArquivoEvento &a) { gravaS1298(a, QStringLiteral("132025"), cnpj); }, "S1298");
    EXPECT_TRUE(confereGolden(QStringLiteral("S1298_decimo.INI"), reab));
    // the 13th salary's reopening: the year alone, annual apuration (never "2025-13")
    EXPECT_TRUE(reab.contains("indApuracao=2\r\nperApur=2025\r\n"));
    const QByteArray reabMes = escrito([&](ArquivoEvento &a) { gravaS1298(a, QStringLiteral("032026"), cnpj); }, "S1298");
    EXPECT_TRUE(reabMes.contains("indApuracao=1\r\nperApur=2026-03\r\n"));
    EXPECT_FALSE(reab.contains("\r\n \r\n")) << "the reopening's blank lines are empty";

    // all six declarations unticked
    FechamentoPeriodo nada = periodo("032026");
    nada.evtRemun = nada.evtPgtos = QStringLiteral("N");
    const QByteArray n = escrito([&](ArquivoEvento &a) { gravaS1299(a, nada, cnpj); }, "S1299");
    // leiaute S-1.3 infoFech: the five declarations, no rural-production acquisition (evtAqProd)
    EXPECT_TRUE(n.endsWith("[infoFech]\r\nevtRemun=N\r\nevtPgtos=N\r\nevtComProd=N\r\n"
                           "evtContratAvNP=N\r\nevtInfoComplPer=N\r\n"))
        << n.toStdString();
}

TEST(EventoS1299, SituacaoAposConsulta)
{
    struct Caso {
        const char *arquivo, *antes, *depois;
    } casos[] = {
        {"S-1299", "0", "9"}, {"S-1298", "9", "0"},
        {"S-1295", "9", "9"},  // a totalisation does not reopen a closed period
        {"S-1295", "0", "0"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(situacaoAposConsulta(QLatin1String(c.arquivo), QLatin1String(c.antes)), QLatin1String(c.depois))
            << c.arquivo << " " << c.antes;
    EXPECT_TRUE(fechamentoProtegido(QStringLiteral("9")));
    EXPECT_TRUE(fechamentoProtegido(QStringLiteral("1")));
    EXPECT_FALSE(fechamentoProtegido(QStringLiteral("0")));
}

TEST_F(Fechamento, RecusadoComFuncionariosSemRemuneracaoOuPagamentoAceitos)
{
    folha(7, QStringLiteral("032026"), QStringLiteral("9"));  // both accepted
    folha(8, QStringLiteral("032026"), QStringLiteral("1"));  // remuneration accepted, payment not
    folha(9, QStringLiteral("032026"), QStringLiteral("0"));  // nothing accepted
    for (int m = 7; m <= 9; ++m)
        item(m, QStringLiteral("032026"), "101", "30", "1800");
    const ResultadoFechamento r = envio().envia1(QStringLiteral("S1299"), periodo("032026"), QStringLiteral("0"));
    EXPECT_EQ(r.motivo, QStringLiteral("Fechamento (S-1299) de 03/2026 não enviado: 2 funcionários sem remuneração "
                                       "(S-1200 ou S-1202) ou pagamento (S-1210) aceito pelo eSocial:\n"
                                       "00008 - BRUNO COSTA: S-1210 não aceito\n"
                                       "00009 - CARLA DIAS: S-1200 e S-1210 não aceitos"));
    nadaEnviado(r);

    // another company's payroll of the period does not count
    exec(QStringLiteral("UPDATE FOLGERAL SET SIT_ES = '9' WHERE EMPRESA = 1"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SIT_ES) VALUES (7, 2, '032026', '0')"));
    EXPECT_TRUE(pendenciasFechamento(dados->TOLV.connection(), 1, QStringLiteral("032026")).isEmpty());
}

// The closing waits for whom the remuneration batch sends, by one rule: the employee paid
// nothing (or only what comes to 0,00) is left out of the batch and not waited for; the
// servant in a regime of his own is waited for his S-1202. Once the others are accepted the
// period closes though he was never sent anything.
TEST_F(Fechamento, EsperaQuemOLoteEnviaESoEle)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_152 = '301', ES2200_109 = '2', ES2200_110 = '2' "
                        "WHERE CODIGO = 9"));
    for (int m = 7; m <= 9; ++m)
        folha(m, QStringLiteral("032026"));
    item(7, QStringLiteral("032026"), "101", "30", "1800");
    item(8, QStringLiteral("032026"), "505", "1", "0.004");  // comes to 0,00
    item(9, QStringLiteral("032026"), "101", "30", "4200");

    db::Connection &c = dados->TOLV.connection();
    const QList<PendenciaFechamento> antes = pendenciasFechamento(c, 1, QStringLiteral("032026"));
    ASSERT_EQ(antes.size(), 2);
    EXPECT_EQ(mensagemPendencias(QStringLiteral("032026"), antes),
              QStringLiteral("Fechamento (S-1299) de 03/2026 não enviado: 2 funcionários sem remuneração (S-1200 ou "
                             "S-1202) ou pagamento (S-1210) aceito pelo eSocial:\n"
                             "00007 - ANA PAULA SANTOS: S-1200 e S-1210 não aceitos\n"
                             "00009 - CARLA DIAS: S-1202 e S-1210 não aceitos"));

    // the batch over the same list sends the two waited for and leaves out the third
    arquivoEvento = QStringLiteral("S1202.INI");
    prompter->answerConfirm(true);
    LoteS1200 l = lote();
    l.consultar = true;
    l.consulta = consultaFalsa();
    const ResultadoLote r = l.envia50(linhas(QStringLiteral("032026")), QStringLiteral("032026"));
    EXPECT_EQ(r.enviados, 2) << r.motivo.toStdString();
    EXPECT_EQ(r.semRemuneracao, QList<int>{8});
    EXPECT_TRUE(ultimoEvento.startsWith("[evtRmnRPPS]\r\n")) << "the servant, last";
    EXPECT_EQ(logRows(QStringLiteral("S-1202")), 1);
    QStringList restam;
    for (const PendenciaFechamento &p : pendenciasFechamento(c, 1, QStringLiteral("032026")))
        restam << QString::number(p.matFun)
                + (p.faltaS1200 ? QStringLiteral(" remuneração") : QStringLiteral(" pagamento"));
    EXPECT_EQ(restam, (QStringList{"7 pagamento", "9 pagamento"})) << "the consults accepted both remunerations";

    // their payments accepted, the period closes; employee 8 never had an event
    exec(QStringLiteral("UPDATE FOLGERAL SET SIT_ES = '9' WHERE MATFUN IN (7, 9)"));
    enviado("S-1210", 7, "032026", "1.1.7");
    enviado("S-1210", 9, "032026", "1.1.9");
    prompter->clear();
    arquivoEvento = QStringLiteral("S1299.INI");
    const ResultadoFechamento f = envio().envia1(QStringLiteral("S1299"), periodo("032026"), QStringLiteral("0"));
    EXPECT_TRUE(f.enviado) << f.motivo.toStdString();
    EXPECT_EQ(folgeral(8, QStringLiteral("032026"), "SIT_ES"), QStringLiteral("0"));
}

TEST_F(Fechamento, EnviaRegistraSemMudarSituacaoERecusaRepetido)
{
    folha(7, QStringLiteral("032026"), QStringLiteral("9"));
    enviado("S-1200", 7, "032026", "1.1.1");
    enviado("S-1210", 7, "032026", "1.1.2");
    exec(QStringLiteral("INSERT INTO S_1299 (MESANO, EMPRESA, SIT_ES) VALUES ('032026', 1, '0')"));
    ResultadoFechamento r = envio().envia1(QStringLiteral("S1299"), periodo("032026"), QStringLiteral("0"));
    ASSERT_TRUE(r.enviado) << r.motivo.toStdString();
    EXPECT_TRUE(confereGolden(QStringLiteral("S1299_mensal.INI"), ultimoEvento));
    EXPECT_EQ(simulado->comandosRecebidos.last(),
              QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1299.ini\",3)\r\n"));
    const auto log = exec(QStringLiteral("SELECT MESANO, MATFUN, PROTOCOLO, EVENTO FROM ES_CONTROLE WHERE ARQUIVO = "
                                         "'S-1299'"));
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows[0][0].toString(), QStringLiteral("032026"));
    EXPECT_EQ(log.rows[0][1].toInt(), 0);
    EXPECT_FALSE(log.rows[0][2].toString().isEmpty());
    EXPECT_EQ(consultas, 0) << "the closing is not consulted by itself";
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIT_ES FROM S_1299")).toString(), QStringLiteral("0"));

    // closed: a second closing and a totalisation-free reopening follow the situation
    prompter->clear();
    r = envio().envia1(QStringLiteral("S1299"), periodo("032026"), QStringLiteral("9"));
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.motivo, QStringLiteral("Fechamento (S-1299) de 03/2026 não enviado: o período já está fechado no "
                                       "eSocial."));
    r = envio().envia1(QStringLiteral("S1298"), periodo("032026"), QStringLiteral("0"));
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.motivo, QStringLiteral("Reabertura (S-1298) de 03/2026 não enviada: o período não está fechado."));
    EXPECT_EQ(logRows(QStringLiteral("S-1299")), 1);
    EXPECT_EQ(logRows(QStringLiteral("S-1298")), 0);

    arquivoEvento = QStringLiteral("S1298.INI");
    r = envio().envia1(QStringLiteral("S1298"), periodo("032026"), QStringLiteral("9"));
    EXPECT_TRUE(r.enviado);
    EXPECT_TRUE(ultimoEvento.startsWith("[evtReabreEvPer]\r\n"));
    EXPECT_EQ(logRows(QStringLiteral("S-1298")), 1);

    // the totalisation left the layout: refused with where its data went, nothing written
    const int comandos = int(simulado->comandosRecebidos.size());
    prompter->clear();
    r = envio().envia1(QStringLiteral("S1295"), periodo("032026"), QStringLiteral("9"));
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.motivo, QStringLiteral("O eSocial não recebe mais o evento S-1295 (Totalizador para Pagamento em "
                                       "Contingência): não há substituto, o fechamento dos periódicos (S-1299) "
                                       "basta. Nada foi enviado."));
    EXPECT_EQ(int(simulado->comandosRecebidos.size()), comandos);
    EXPECT_FALSE(troca.tem(QStringLiteral("S1295.INI")));
    EXPECT_EQ(logRows(QStringLiteral("S-1295")), 0);
}

TEST_F(Fechamento, PeriodoLancadoEFechadoPorEmpresa)
{
    auto &c = dados->TOLV.connection();
    exec(QStringLiteral("INSERT INTO S_1299 (MESANO, EMPRESA, SIT_ES) VALUES ('032026', 2, '9')"));
    EXPECT_FALSE(periodoJaLancado(c, 1, QStringLiteral("032026")));
    EXPECT_TRUE(periodoJaLancado(c, 2, QStringLiteral("032026")));
    EXPECT_TRUE(periodoAberto(c, QStringLiteral("032026"))) << "closed for company 2 only";
    // a row made before the company column closes the period for every company
    exec(QStringLiteral("INSERT INTO S_1299 (MESANO, SIT_ES) VALUES ('042026', '9')"));
    EXPECT_TRUE(periodoJaLancado(c, 1, QStringLiteral("042026")));
    EXPECT_FALSE(periodoAberto(c, QStringLiteral("042026")));
    EXPECT_GT(scalar(QStringLiteral("SELECT MIN(CODIGO) FROM S_1299")).toInt(), 0) << "the key is the database's";
}

// The company's CNPJ is checked before the closing or the reopening is written: a wrong
// check digit, one repeated digit or none, told with the period, nothing written nor logged.
TEST_F(Fechamento, CnpjDaEmpresaConferidoAntesDeGravar)
{
    struct Caso {
        const char *cnpj;  // null: none
        const char *situacao, *evento, *motivo;
    };
    const Caso casos[] = {
        {"12345678000190", "0", "S1299",
         "Fechamento (S-1299) de 03/2026 não enviado: informe CNPJ da empresa válido (o informado, 12345678000190, tem "
         "dígito verificador errado) no cadastro da empresa."},
        {"99999999999999", "9", "S1298",
         "Reabertura (S-1298) de 03/2026 não enviada: informe CNPJ da empresa válido (o informado, 99999999999999, tem "
         "dígito verificador errado) no cadastro da empresa."},
        {nullptr, "0", "S1299",
         "Fechamento (S-1299) de 03/2026 não enviado: informe CNPJ da empresa no cadastro da empresa."},
    };
    folha(7, QStringLiteral("032026"), QStringLiteral("9"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.motivo);
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = ? WHERE CODIGO = 1"),
             {c.cnpj ? QVariant(QString::fromLatin1(c.cnpj)) : QVariant()});
        prompter->clear();
        EnvioFechamento e = envio();
        const ResultadoFechamento r =
            e.envia1(QString::fromLatin1(c.evento), periodo("032026"), QString::fromLatin1(c.situacao));
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(prompter->messages(), QStringList{r.motivo});
        EXPECT_EQ(validacoes, 0);
        EXPECT_TRUE(simulado->comandosRecebidos.isEmpty());
        EXPECT_EQ(logRows(QStringLiteral("S-1299")) + logRows(QStringLiteral("S-1298")), 0);
    }
}

// What the period holds, from the send log: only accepted sends (a receipt) of the
// company's employees count, an accepted exclusion undoes the send before it, the 13th
// salary's payment belongs to December and the 13th holds remuneration alone.
TEST_F(Fechamento, EventosDoPeriodoSaoOsAceitosDaEmpresa)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (50, 2, 'DE OUTRA EMPRESA')"));
    enviado("S-1200", 7, "122026", "1.1.1");   // accepted
    enviado("S-1200", 8, "122026", "");        // sent, never accepted
    enviado("S-1210", 7, "122026", "1.1.2");
    enviado("S-1210", 8, "132026", "1.1.3");   // the 13th's payment: December's S-1210
    enviado("S-1200", 8, "132026", "1.1.4");   // the 13th's remuneration
    enviado("S-1202", 9, "122026", "1.1.5");
    enviado("S-3000", 9, "122026", "1.1.6", "S-1202");  // excluded, accepted
    enviado("S-2299", 9, "112026", "1.1.7");   // the termination declares its pay
    enviado("S-1200", 50, "112026", "1.1.8");  // employee of another company
    enviado("S-1200", 7, "102026", "1.1.9");
    enviado("S-3000", 7, "102026", "1.1.10", "S-1200");
    enviado("S-1200", 7, "102026", "1.1.11");  // sent again after its exclusion
    enviado("S-1200", 8, "092026", "1.1.12");
    enviado("S-3000", 8, "092026", "", "S-1200");  // exclusion not accepted: still held
    enviado("S-1200", 9, "082026", "1.1.13");
    enviado("S-1200", 20, "082026", "1.1.13");  // the same event, copied to his other link

    struct Caso {
        const char *mesAno, *eventos, *remun, *pgtos;
    } casos[] = {
        {"122026", "S-1200: 1; S-1210: 2", "S", "S"},
        {"132026", "S-1200: 1", "S", "N"},
        {"112026", "S-2299: 1", "S", "N"},
        {"102026", "S-1200: 1", "S", "N"},
        {"092026", "S-1200: 1", "S", "N"},
        {"082026", "S-1200: 1", "S", "N"},
        {"072026", "nenhum", "N", "N"},
    };
    funcionario(20, QStringLiteral("CARLA DIAS (2º VÍNCULO)"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mesAno);
        const EventosDoPeriodo e = eventosDoPeriodo(dados->TOLV.connection(), 1, QLatin1String(c.mesAno));
        EXPECT_EQ(e.descricao(), QLatin1String(c.eventos));
        FechamentoPeriodo f = periodo(c.mesAno);
        f.evtComProd = f.evtContratAvNP = f.evtInfoComplPer = QStringLiteral("S");
        respostasDoPeriodo(f, e);
        EXPECT_EQ(f.evtRemun, QLatin1String(c.remun));
        EXPECT_EQ(f.evtPgtos, QLatin1String(c.pgtos));
        EXPECT_EQ(f.evtComProd + f.evtContratAvNP + f.evtInfoComplPer + f.evtAqProd, QStringLiteral("NNNN"));
        EXPECT_EQ(contradicoesFechamento(f, e), QString()) << "the answers the period gives agree with it";
    }
}

// Answers that contradict the period, and what the clerk is told to answer.
TEST(EventoS1299, RespostasQueContradizemOPeriodo)
{
    EventosDoPeriodo dezembro;
    dezembro.aceitos = {{QStringLiteral("S-1200"), 20}, {QStringLiteral("S-2299"), 1}, {QStringLiteral("S-1210"), 21}};
    const EventosDoPeriodo vazio;
    EventosDoPeriodo decimo;
    decimo.aceitos = {{QStringLiteral("S-1200"), 20}};
    EventosDoPeriodo desonerado;
    desonerado.aceitos = {{QStringLiteral("S-1280"), 1}};
    const QString cabeca = QStringLiteral("Fechamento (S-1299) de 12/2026 não enviado: as respostas não conferem com "
                                          "os eventos do período aceitos pelo eSocial (");
    struct Caso {
        const char *nome, *mesAno, *remun, *pgtos, *desoneracao;
        const EventosDoPeriodo *eventos;
        QString motivo;  // empty: accepted
    } casos[] = {
        {"as respostas do período", "122026", "S", "S", "N", &dezembro, {}},
        {"N e N com o período cheio", "122026", "N", "N", "N", &dezembro,
         cabeca + QStringLiteral("S-1200: 20; S-2299: 1; S-1210: 21).\n"
                                 "- Remuneração de trabalhadores: o período tem S-1200, S-2299; marque a resposta.\n"
                                 "- Pagamento de rendimentos: o período tem S-1210; marque a resposta.")},
        {"S sem eventos", "122026", "S", "S", "N", &vazio,
         cabeca + QStringLiteral("nenhum).\n"
                                 "- Remuneração de trabalhadores: o período não tem S-1200 nem S-1202 nem S-2299 aceito "
                                 "pelo eSocial; desmarque a resposta.\n"
                                 "- Pagamento de rendimentos: o período não tem S-1210 aceito pelo eSocial; desmarque a "
                                 "resposta.")},
        {"13º com pagamentos", "132026", "S", "S", "N", &decimo,
         QStringLiteral("Fechamento (S-1299) de 13/2026 não enviado: as respostas não conferem com os eventos do "
                        "período aceitos pelo eSocial (S-1200: 20).\n"
                        "- Pagamento de rendimentos: o 13º salário não tem S-1210 próprio (o pagamento vai no S-1210 "
                        "do mês em que foi pago); desmarque a resposta.")},
        {"desoneração enviada por outro caminho: S aceito", "122026", "N", "N", "S", &vazio, {}},
        {"desoneração no registro e respondida N", "122026", "N", "N", "N", &desonerado,
         cabeca + QStringLiteral("S-1280: 1).\n- Desoneração da folha: o período tem S-1280; marque a resposta.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FechamentoPeriodo f = periodo(c.mesAno);
        f.evtRemun = QLatin1String(c.remun);
        f.evtPgtos = QLatin1String(c.pgtos);
        f.evtInfoComplPer = QLatin1String(c.desoneracao);
        EXPECT_EQ(contradicoesFechamento(f, *c.eventos), c.motivo);
    }
}

// A closing whose answers contradict the period is refused before anything is written or
// logged, saying which events the period holds.
TEST_F(Fechamento, RespostasContraOPeriodoRecusadasAntesDeGravar)
{
    folha(7, QStringLiteral("032026"), QStringLiteral("9"));
    enviado("S-1200", 7, "032026", "1.1.1");
    enviado("S-1210", 7, "032026", "1.1.2");
    FechamentoPeriodo f = periodo("032026");
    f.evtRemun = f.evtPgtos = QStringLiteral("N");
    const ResultadoFechamento r = envio().envia1(QStringLiteral("S1299"), f, QStringLiteral("0"));
    EXPECT_EQ(r.motivo, QStringLiteral("Fechamento (S-1299) de 03/2026 não enviado: as respostas não conferem com os "
                                       "eventos do período aceitos pelo eSocial (S-1200: 1; S-1210: 1).\n"
                                       "- Remuneração de trabalhadores: o período tem S-1200; marque a resposta.\n"
                                       "- Pagamento de rendimentos: o período tem S-1210; marque a resposta."));
    nadaEnviado(r);
}
