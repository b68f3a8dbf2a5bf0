// The payment event (S-1210) of a payroll, a vacation receipt and a termination in the
// layout in force: the file byte for byte per variant, the statement each names, the
// periods, the net, and the sends through the monitor with their log rows and situations.
#include "EventosPagamentoFixture.h"
#include "Golden.h"
#include "XsdESocial.h"
#include "esocial/PagamentoS1210.h"

#include <map>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

const XsdESocial &xsd()
{
    static const XsdESocial x(QStringLiteral(ZUZAZ_LAYOUT_DIR));
    return x;
}

class Pagamento : public EventosPagamento {
protected:
    void SetUp() override
    {
        EventosPagamento::SetUp();
        arquivoEvento = QStringLiteral("S1210.INI");
        funcionario(7, QStringLiteral("ANA PAULA SANTOS"));
        funcionario(8, QStringLiteral("BRUNO COSTA"));
    }
    PagamentoS1210 pagamento()
    {
        PagamentoS1210 p(*esocial, dados->TOLV.connection());
        p.empresa = 1;
        p.numTabParametros = 1;
        p.verProc = QStringLiteral("02_05_00");
        p.envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
        p.valida = validaContando();
        p.consulta = consultaFalsa();
        return p;
    }
    void folhaPaga(int matfun, const QString &mesAno, const char *liquido, const char *irrf)
    {
        folha(matfun, mesAno);
        exec(QStringLiteral("UPDATE FOLGERAL SET DATFIM = ?, IDEPG_ES = ?, LIQUIDO = ?, IRRF = ? WHERE MATFUN = ? "
                            "AND EMPRESA = 1 AND MESANO = ?"),
             {QDate(mesAno.mid(2).toInt(), mesAno.left(2).toInt(), 1).addMonths(1).addDays(-1), mesAno,
              QString::fromLatin1(liquido), QString::fromLatin1(irrf), matfun, mesAno});
    }
    LinhaFolhaES linha(int matfun, const char *nome)
    {
        LinhaFolhaES l;
        l.matFun = matfun;
        l.nome = QString::fromUtf8(nome);
        return l;
    }
    // ANA PAULA SANTOS (7) with a second link in the company, employee 20 (same CPF, SEQCPF
    // 2), and BRUNO COSTA (8) with one: the July payroll of the three, each link's statement
    // its own, and a dependant deducted kept on ANA's first link.
    void doisVinculos()
    {
        funcionario(20, QStringLiteral("ANA PAULA SANTOS"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET SEQCPF = 1 WHERE CODIGO = 7"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = ?, SEQCPF = 2 WHERE CODIGO = 20"), {cpfDoFuncionario(7)});
        folhaPaga(7, QStringLiteral("072026"), "2000", "87.45");
        folhaPaga(20, QStringLiteral("072026"), "1500", "0");
        folhaPaga(8, QStringLiteral("072026"), "1800", "0");
        exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = '072026-7' WHERE MATFUN = 7"));
        exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = '072026-8' WHERE MATFUN = 20"));
        exec(QStringLiteral("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, CPF, DEPIR, DEPSF, DEPPLANO, PER_PLANO) "
                            "VALUES (7, 1, 'LUCAS SANTOS', '72340815932', 0, 1, 0, 0)"));
    }
    QList<LinhaFolhaES> lista(const QList<int> &codigos)
    {
        QList<LinhaFolhaES> r;
        for (const int c : codigos)
            r << linha(c, c == 8 ? "BRUNO COSTA" : "ANA PAULA SANTOS");
        return r;
    }
    // What one of the three payments writes, through the send with the monitor.
    QByteArray enviado(const std::function<ResultadoPagamento(PagamentoS1210 &)> &envio)
    {
        PagamentoS1210 p = pagamento();
        const ResultadoPagamento r = envio(p);
        EXPECT_EQ(r.enviados, 1) << r.motivo.toStdString();
        return ultimoEvento;
    }
};

} // namespace

TEST_F(Pagamento, ArquivosPorTipoDePagamentoGolden)
{
    // December payroll with the first 13th-salary instalment paid with it: 2,000.00 + 500.00
    folhaPaga(7, QStringLiteral("122026"), "2000", "87.45");
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (7, 1, '142026', 500)"));
    QByteArray s = enviado([&](PagamentoS1210 &p) { return p.folha({linha(7, "ANA PAULA SANTOS")}, "122026"); });
    EXPECT_TRUE(confereGolden(QStringLiteral("S1210_folha.INI"), s));
    EXPECT_TRUE(s.contains("[infoPgto01]\r\ndtPgto=31/12/2026\r\ntpPgto=1\r\nperRef=2026-12\r\nideDmDev=122026\r\n"
                           "vrLiq=2500,00\r\n"))
        << s.toStdString();

    // A vacation receipt: 1,800.00 + 200.00 net and 90.00 + 10.00 tax; its statement is the
    // remuneration's (tpPgto 1), paid on the first day of enjoyment
    recibo(8, QStringLiteral("2026-07-06"), "1800", "200", "90", "10");
    s = enviado([&](PagamentoS1210 &p) { return p.ferias(8, QDate(2026, 7, 6), "072026"); });
    EXPECT_TRUE(confereGolden(QStringLiteral("S1210_ferias.INI"), s));
    EXPECT_TRUE(s.contains("perApur=2026-07\r\n"));
    EXPECT_TRUE(s.contains("tpPgto=1\r\nperRef=2026-07\r\nideDmDev=FER072026\r\nvrLiq=2100,00\r\n")) << s.toStdString();

    // A termination: net 1,000.00 less 50.00 tax, the termination's statement (tpPgto 2)
    rescisao(7, "1000", "50");
    s = enviado([&](PagamentoS1210 &p) { return p.rescisao(7, 1); });
    EXPECT_TRUE(confereGolden(QStringLiteral("S1210_rescisao.INI"), s));
    EXPECT_TRUE(s.contains("tpPgto=2\r\nperRef=2026-05\r\nideDmDev=052026\r\nvrLiq=950,00\r\n")) << s.toStdString();

    // The names are those of the layout in force: the statement is named in infoPgto itself.
    const QStringList nomes = nomesEscritos(s);
    EXPECT_EQ(nomes, (QStringList{"evtPgtos", "Sequencial", "ideEvento", "indRetif", "nrRecibo", "perApur", "tpAmb",
                                  "procEmi", "verProc", "ideEmpregador", "tpInsc", "nrInsc", "ideBenef", "cpfBenef",
                                  "infoPgto", "dtPgto", "tpPgto", "perRef", "ideDmDev", "vrLiq"}));
}

// The income tax complement of the layout in force: the dependants deducted (DEDDEP each)
// and the collective health plan's discount split between the holder and his plan
// dependants (each his share), in the payment; a dependant without CPF refuses the send
// naming the employee and the field, nothing written.
TEST_F(Pagamento, DependentesEPlanoDeSaudeNoComplementoDoIR)
{
    rescisao(7, "1000", "50");
    verba(7, "540", "1", "300");
    exec(QStringLiteral("UPDATE RESCISOES SET LIQUIDO = 1000, IRRF = 50 WHERE CODIGO = 7 AND EMPRESA = 1"));
    exec(QStringLiteral("INSERT INTO PLANO_SAUDE (CODIGO, CNPJ, NOME, CNES, COD_RDE) "
                        "VALUES (3, '44555666000181', 'SAÚDE MAIS', '123456', '540')"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET PLANO_SAUDE = 3, RDE_PLANO = '540' WHERE CODIGO = 7"));
    auto dependente = [&](const char *nome, const char *cpf, int depIr, int depPlano) {
        exec(QStringLiteral("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, CPF, DEPIR, DEPSF, DEPPLANO, PER_PLANO) "
                            "VALUES (7, 1, ?, ?, ?, 1, ?, 25)"),
             {QString::fromUtf8(nome), cpf ? QVariant(QString::fromLatin1(cpf)) : QVariant(), depIr, depPlano});
    };
    dependente("LUCAS SANTOS", "72340815932", 0, 1);   // deducted and in the plan
    dependente("MARIA SANTOS", "39053344705", 1, 1);   // in the plan only
    dependente("JOSÉ SANTOS", "52998224725", 1, 0);    // neither
    const QByteArray s = enviado([&](PagamentoS1210 &p) { return p.rescisao(7, 1); });
    EXPECT_TRUE(confereGolden(QStringLiteral("S1210_rescisao_plano.INI"), s));
    EXPECT_TRUE(s.contains("vrLiq=950,00\r\n"));
    EXPECT_TRUE(s.contains("[infoIRCR01]\r\ntpCR=056107\r\n \r\n[dedDepen01001]\r\ntpRend=11\r\n"
                           "cpfDep=72340815932\r\nvlrDedDep=189,59\r\n"))
        << s.toStdString();
    // 300.00 of plan: 25 % for each plan dependant, the rest the holder's
    EXPECT_TRUE(s.contains("[planSaude01]\r\ncnpjOper=44555666000181\r\nregANS=123456\r\nvlrSaudeTit=150,00\r\n"));
    EXPECT_EQ(s.count("vlrSaudeDep=75,00\r\n"), 2);
    EXPECT_FALSE(s.contains("dedDepen01002"));

    dependente("ANA SANTOS", nullptr, 0, 0);
    exec(QStringLiteral("UPDATE RESCISOES SET SIT_ES = '0' WHERE CODIGO = 7"));
    QFile::remove(troca.arq(QStringLiteral("S1210.INI")));
    prompter->clear();
    const int antes = logRows(QStringLiteral("S-1210"));
    PagamentoS1210 p = pagamento();
    const ResultadoPagamento r = p.rescisao(7, 1);
    EXPECT_EQ(r.enviados, 0);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("CPF do dependente ANA SANTOS não informado (cpfDep)")))
        << r.motivo.toStdString();
    EXPECT_FALSE(troca.tem(QStringLiteral("S1210.INI")));
    EXPECT_EQ(logRows(QStringLiteral("S-1210")), antes);
}

// The period of the payment is the month it was paid; the statement's period is the
// remuneration's (the year alone for the 13th salary) or the termination's month.
TEST(EventoS1210, PeriodosDoPagamentoEDoDemonstrativo)
{
    struct Caso {
        const char *nome;
        TipoPagamentoS1210 tipo;
        const char *mesAno;
        QDate dtPgto;
        const char *perApur, *perRef;
    } casos[] = {
        {"folha_paga_no_mes_seguinte", TipoPagamentoS1210::Folha, "032026", QDate(2026, 4, 5), "2026-04", "2026-03"},
        {"decimo_terceiro", TipoPagamentoS1210::Folha, "132026", QDate(2026, 12, 18), "2026-12", "2026"},
        {"ferias", TipoPagamentoS1210::Ferias, "072026", QDate(2026, 7, 6), "2026-07", "2026-07"},
        {"rescisao", TipoPagamentoS1210::Rescisao, "052026", QDate(2026, 5, 30), "2026-05", "2026-05"},
        {"sem_data_decimo", TipoPagamentoS1210::Folha, "132026", QDate(), "2026-12", "2026"},
    };
    for (const Caso &c : casos) {
        EventoS1210 ev;
        ev.tipo = c.tipo;
        ev.mesAno = QLatin1String(c.mesAno);
        ev.dtPgto = c.dtPgto;
        EXPECT_EQ(perApurS1210(ev), QLatin1String(c.perApur)) << c.nome;
        EXPECT_EQ(perRefS1210(ev), QLatin1String(c.perRef)) << c.nome;
    }
    EventoS1210 ev;
    ev.cnpj = QStringLiteral("11222333000181");
    ev.cpfBenef = QStringLiteral("31847620507");
    ev.dtPgto = QDate(2026, 4, 5);
    EXPECT_EQ(faltaS1210(ev), QStringLiteral("a remuneração (S-1200) ainda não foi enviada: falta o demonstrativo "
                                             "(ideDmDev)"));
    ev.ideDmDev = QStringLiteral("032026");
    EXPECT_TRUE(faltaS1210(ev).isEmpty());
}

// Every number the payment carries is checked before it is written: the company's CNPJ, the
// worker's CPF, the CPF of each dependant declared (income tax and health plan) and the
// plan operator's CNPJ; a wrong check digit and one repeated digit alike, each named.
TEST(EventoS1210, NumerosDeDocumentoConferidos)
{
    struct Caso {
        const char *nome;
        std::function<void(EventoS1210 &)> altera;
        const char *falta;  // empty: complete
    };
    const Caso casos[] = {
        {"completo", [](EventoS1210 &) {}, ""},
        {"cnpj_da_empresa", [](EventoS1210 &e) { e.cnpj = QStringLiteral("12345678000190"); },
         "CNPJ da empresa válido (o informado, 12345678000190, tem dígito verificador errado)"},
        {"cpf_repetido", [](EventoS1210 &e) { e.cpfBenef = QStringLiteral("33333333333"); },
         "CPF do funcionário válido (o informado, 33333333333, tem dígito verificador errado)"},
        {"dependente_do_ir", [](EventoS1210 &e) { e.dependentesIR[0].cpf = QStringLiteral("39053344700"); },
         "CPF do dependente JOÃO válido (o informado, 39053344700, tem dígito verificador errado)"},
        // a dependant whose deduction is not declared is not written, nor checked
        {"dependente_sem_deducao",
         [](EventoS1210 &e) {
             e.dependentesIR[0].cpf = QStringLiteral("39053344700");
             e.vrDedDep = Currency();
         },
         ""},
        {"operadora", [](EventoS1210 &e) { e.plano.cnpjOper = QStringLiteral("44555666000177"); },
         "CNPJ da operadora do plano de saúde válido (o informado, 44555666000177, tem dígito verificador errado)"},
        {"dependente_do_plano", [](EventoS1210 &e) { e.plano.dependentes[0].cpf = QStringLiteral("00000000000"); },
         "CPF do dependente LIA válido (o informado, 00000000000, tem dígito verificador errado)"},
    };
    for (const Caso &c : casos) {
        EventoS1210 ev;
        ev.cnpj = QStringLiteral("11222333000181");
        ev.cpfBenef = QStringLiteral("31847620507");
        ev.dtPgto = QDate(2026, 4, 5);
        ev.ideDmDev = QStringLiteral("032026");
        ev.dependentesIR = {{QString::fromUtf8("JOÃO"), QStringLiteral("39053344705")}};
        ev.vrDedDep = Currency::fromInt(189);
        ev.temPlano = true;
        ev.plano.cnpjOper = QStringLiteral("44555666000181");
        ev.plano.dependentes = {{QStringLiteral("LIA"), QStringLiteral("52998224725"), Currency::fromInt(75)}};
        c.altera(ev);
        EXPECT_EQ(faltaS1210(ev), QString::fromUtf8(c.falta)) << c.nome;
    }
}

TEST_F(Pagamento, FolhaSemRemuneracaoEnviadaParaNoFuncionario)
{
    folhaPaga(7, QStringLiteral("112026"), "2000", "0");
    exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = NULL WHERE MATFUN = 7"));
    const ResultadoPagamento r = pagamento().folha({linha(7, "ANA PAULA SANTOS")}, QStringLiteral("112026"));
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.motivo, QStringLiteral("Envio do S-1210 interrompido no funcionário 7 - ANA PAULA SANTOS: a "
                                       "remuneração (S-1200) ainda não foi enviada: falta o demonstrativo (ideDmDev). "
                                       "0 funcionários enviados antes dele."));
    EXPECT_EQ(exchanges, 0);
    EXPECT_EQ(logRows(QStringLiteral("S-1210")), 0);
}

// The payment of a servant whose remuneration goes in S-1202 pays that event's statement
// (leiaute S-1.3, infoPgto/tpPgto 4), his payroll and his vacation alike; before it was
// sent the refusal names the S-1202.
TEST_F(Pagamento, ServidorDoRegimeProprioPagaODemonstrativoDoS1202)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_152 = '301', ES2200_109 = '2', ES2200_110 = '2' "
                        "WHERE CODIGO = 8"));
    folhaPaga(8, QStringLiteral("112026"), "1500", "0");
    QByteArray s = enviado([&](PagamentoS1210 &p) { return p.folha({linha(8, "BRUNO COSTA")}, "112026"); });
    EXPECT_TRUE(s.contains("tpPgto=4\r\nperRef=2026-11\r\nideDmDev=112026\r\nvrLiq=1500,00\r\n")) << s.toStdString();
    recibo(8, QStringLiteral("2026-07-06"), "1800", "200", "90", "10");
    s = enviado([&](PagamentoS1210 &p) { return p.ferias(8, QDate(2026, 7, 6), "072026"); });
    EXPECT_TRUE(s.contains("tpPgto=4\r\n")) << s.toStdString();
    // the employee of the general regime still pays the S-1200's
    folhaPaga(7, QStringLiteral("112026"), "2000", "0");
    s = enviado([&](PagamentoS1210 &p) { return p.folha({linha(7, "ANA PAULA SANTOS")}, "112026"); });
    EXPECT_TRUE(s.contains("tpPgto=1\r\n")) << s.toStdString();

    exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = NULL WHERE MATFUN = 8"));
    const ResultadoPagamento r = pagamento().folha({linha(8, "BRUNO COSTA")}, QStringLiteral("112026"));
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("a remuneração (S-1202) ainda não foi enviada")))
        << r.motivo.toStdString();
}

TEST_F(Pagamento, FolhaDeOutroMesSoOLiquidoDoMes)
{
    folhaPaga(7, QStringLiteral("112026"), "2000", "0");
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (7, 1, '142026', 500)"));
    EventoS1210 ev;
    ASSERT_TRUE(pagamento().eventoFolha(7, QStringLiteral("112026"), ev));
    EXPECT_EQ(ev.vrLiq, Currency::fromInt(2000));
    EXPECT_EQ(ev.vrDedDep, *Currency::parse(QStringLiteral("189.59")));
    EXPECT_EQ(ev.ideDmDev, QStringLiteral("112026"));
}

TEST_F(Pagamento, LoteDaFolhaPerguntaRegistraESituacaoPelaConsulta)
{
    folhaPaga(7, QStringLiteral("112026"), "2000", "87.45");
    folhaPaga(8, QStringLiteral("112026"), "1500", "0");
    for (const bool consultar : {true, false}) {
        SCOPED_TRACE(consultar ? "consult on" : "consult off");
        exec(QStringLiteral("DELETE FROM ES_CONTROLE"));
        prompter->answerConfirm(true);
        PagamentoS1210 p = pagamento();
        p.consultar = consultar;
        const ResultadoPagamento r =
            p.folha({linha(7, "ANA PAULA SANTOS"), linha(8, "BRUNO COSTA")}, QStringLiteral("112026"));
        EXPECT_EQ(r.enviados, 2);
        EXPECT_FALSE(r.interrompido);
        EXPECT_EQ(prompter->questions().last(),
                  QStringLiteral("Confirma seleção de..: 00002 Funcionários Para envio ?"));
        const QString esperada = consultar ? QStringLiteral("9") : QStringLiteral("0");
        EXPECT_EQ(folgeral(7, QStringLiteral("112026"), "SIT_ES"), esperada);
        EXPECT_EQ(folgeral(8, QStringLiteral("112026"), "SIT_ES"), esperada);
        const auto log = exec(QStringLiteral("SELECT MATFUN, MESANO, PASTA_XML, EVENTO FROM ES_CONTROLE "
                                             "WHERE ARQUIVO = 'S-1210' ORDER BY CODIGO"));
        ASSERT_EQ(log.rows.size(), 2u);
        EXPECT_EQ(log.rows[0][0].toInt(), 7);
        EXPECT_EQ(log.rows[1][0].toInt(), 8);
        EXPECT_EQ(log.rows[0][1].toString(), QStringLiteral("112026"));
        EXPECT_EQ(log.rows[0][2].toString(),
                  QStringLiteral("C:\\ACBrMonitorPLUS\\Arqs\\11222333000181\\eSocial\\112026\\eSocial\\"));
        EXPECT_TRUE(log.rows[0][3].isNull() || log.rows[0][3].toString().trimmed().isEmpty());
    }

    // "No" sends nothing
    exchanges = 0;
    prompter->answerConfirm(false);
    const ResultadoPagamento r =
        pagamento().folha({linha(7, "ANA PAULA SANTOS"), linha(8, "BRUNO COSTA")}, QStringLiteral("112026"));
    EXPECT_TRUE(r.recusado);
    EXPECT_EQ(exchanges, 0);
}

TEST_F(Pagamento, LoteParadoDizQuemEPorque)
{
    folhaPaga(7, QStringLiteral("112026"), "2000", "0");
    funcionario(9, QStringLiteral("CARLA DIAS"));  // no payroll row in the period
    prompter->answerConfirm(true);
    const ResultadoPagamento r = pagamento().folha(
        {linha(7, "ANA PAULA SANTOS"), linha(9, "CARLA DIAS"), linha(8, "BRUNO COSTA")}, QStringLiteral("112026"));
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.matFunParada, 9);
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(r.motivo, QStringLiteral("Envio do S-1210 interrompido no funcionário 9 - CARLA DIAS: funcionário ou "
                                       "folha do período não encontrados. 1 funcionário enviado antes dele."));
    EXPECT_EQ(prompter->messages().last(), r.motivo);
    EXPECT_EQ(logRows(QStringLiteral("S-1210")), 1);
}

TEST_F(Pagamento, FeriasConsultadaMarcaConfirmadaENaoReenvia)
{
    recibo(8, QStringLiteral("2026-07-06"), "1800", "200", "90", "10");
    ResultadoPagamento r = pagamento().ferias(8, QDate(2026, 7, 6), QStringLiteral("072026"));
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(consultas, 1) << "a vacation payment is always consulted";
    EXPECT_EQ(r.situacao, QStringLiteral("9"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIT_ES FROM RECFER WHERE MATFUN = 8")).toString(), QStringLiteral("9"));

    // confirmed: not sent again
    const int antes = exchanges;
    r = pagamento().ferias(8, QDate(2026, 7, 6), QStringLiteral("072026"));
    EXPECT_TRUE(r.recusado);
    EXPECT_EQ(r.motivo, QStringLiteral("Pagamento de férias (S-1210) não enviado para o funcionário 8: o pagamento "
                                       "deste recibo já foi confirmado pelo eSocial."));
    EXPECT_EQ(exchanges, antes);
    EXPECT_EQ(logRows(QStringLiteral("S-1210")), 1);

    // without a receipt from the consult the receipt stays to send
    exec(QStringLiteral("UPDATE RECFER SET SIT_ES = '0'"));
    reciboNaConsulta = false;
    r = pagamento().ferias(8, QDate(2026, 7, 6), QStringLiteral("072026"));
    EXPECT_EQ(r.enviados, 1);
    EXPECT_TRUE(r.situacao.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIT_ES FROM RECFER WHERE MATFUN = 8")).toString(), QStringLiteral("0"));
}

// One S-1210 per worker and period (Manual de Orientação do eSocial, S-1210; leiaute S-1.3,
// infoPgto keyed by tpPgto, perRef and ideDmDev). The vacation of a worker with a payroll row
// in the period is paid by the month's S-1210: its net paid ahead (the payroll's item "521")
// goes with the payroll's net on the one statement; the vacation page sends nothing and says
// so, and once the month's S-1210 is confirmed marks the receipt paid. A vacation S-1210 an
// earlier version sent stops the batch at that worker, saying what to do.
TEST_F(Pagamento, UmSoS1210PorTrabalhadorEPeriodoComAsFerias)
{
    recibo(8, QStringLiteral("2026-07-06"), "1800", "200", "90", "10");
    exec(QStringLiteral("UPDATE RECFER SET IDEPG_ES = '072026' WHERE MATFUN = 8"));
    folhaPaga(8, QStringLiteral("072026"), "1500", "0");
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR) "
                        "VALUES (8, 1, '072026', '521', 0, 20, 1800)"));
    // the header's net as the payroll left it, after its items' totals
    exec(QStringLiteral("UPDATE FOLGERAL SET LIQUIDO = 1500 WHERE MATFUN = 8 AND EMPRESA = 1 AND MESANO = '072026'"));

    struct Caso {
        const char *nome;
        const char *situacaoFolha;   // the month's S-1210 as the payroll row holds it
        const char *situacaoRecibo;  // the vacation receipt's
        const char *motivo;          // what the vacation page says
        const char *reciboDepois;
    };
    const Caso casos[] = {
        {"month's S-1210 not yet confirmed", "0", "0",
         "Pagamento de férias (S-1210) não enviado para o funcionário 8: o eSocial recebe um só S-1210 por "
         "trabalhador e período, e o pagamento destas férias vai no S-1210 da folha de 07/2026 (página da folha, "
         "\"Pagamento S1210\").",
         "0"},
        {"month's S-1210 confirmed", "9", "0",
         "Pagamento de férias (S-1210) do funcionário 8: já declarado no S-1210 da folha de 07/2026, que o eSocial "
         "confirmou; o recibo fica como pago.",
         "9"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE FOLGERAL SET SIT_ES = ? WHERE MATFUN = 8"), {QString::fromLatin1(c.situacaoFolha)});
        exec(QStringLiteral("UPDATE RECFER SET SIT_ES = ? WHERE MATFUN = 8"), {QString::fromLatin1(c.situacaoRecibo)});
        prompter->clear();
        const int antes = exchanges;
        const ResultadoPagamento r = pagamento().ferias(8, QDate(2026, 7, 6), QStringLiteral("072026"));
        EXPECT_TRUE(r.recusado);
        EXPECT_EQ(r.enviados, 0);
        EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(prompter->messages(), QStringList{r.motivo});
        EXPECT_EQ(exchanges, antes);
        EXPECT_EQ(logRows(QStringLiteral("S-1210")), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SIT_ES FROM RECFER WHERE MATFUN = 8")).toString(),
                  QString::fromLatin1(c.reciboDepois));
    }

    // the month's one payment of the statement: the payroll's net and the vacation's paid ahead
    exec(QStringLiteral("UPDATE FOLGERAL SET SIT_ES = '0' WHERE MATFUN = 8"));
    exec(QStringLiteral("UPDATE RECFER SET SIT_ES = '0' WHERE MATFUN = 8"));
    prompter->answerConfirm(true);
    const QByteArray s = enviado([&](PagamentoS1210 &p) { return p.folha({linha(8, "BRUNO COSTA")}, "072026"); });
    EXPECT_TRUE(s.contains("[infoPgto01]\r\ndtPgto=31/07/2026\r\ntpPgto=1\r\nperRef=2026-07\r\nideDmDev=072026\r\n"
                           "vrLiq=3300,00\r\n"))
        << s.toStdString();
    EXPECT_FALSE(s.contains("infoPgto02"));

    // a vacation S-1210 of the period already confirmed while the month's was not: the batch
    // stops at him before anything is written
    exec(QStringLiteral("DELETE FROM ES_CONTROLE"));
    exec(QStringLiteral("UPDATE FOLGERAL SET SIT_ES = '0' WHERE MATFUN = 8"));
    exec(QStringLiteral("UPDATE RECFER SET SIT_ES = '9' WHERE MATFUN = 8"));
    folhaPaga(7, QStringLiteral("072026"), "2000", "0");
    const int antes = exchanges;
    prompter->answerConfirm(true);
    const ResultadoPagamento r =
        pagamento().folha({linha(7, "ANA PAULA SANTOS"), linha(8, "BRUNO COSTA")}, QStringLiteral("072026"));
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.matFunParada, 8);
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(r.motivo, QStringLiteral("Envio do S-1210 interrompido no funcionário 8 - BRUNO COSTA: o pagamento das "
                                       "férias dele neste período já foi enviado num S-1210 da página de férias, e o "
                                       "eSocial recebe um só S-1210 por trabalhador e período; exclua aquele S-1210 "
                                       "na página de férias (\"Excluir\") e envie este de novo. 1 funcionário "
                                       "enviado antes dele."));
    EXPECT_EQ(logRows(QStringLiteral("S-1210")), 1);
    EXPECT_GT(exchanges, antes);
}

TEST_F(Pagamento, RescisaoSemConsultaNemSituacaoERecusadaQuandoConfirmada)
{
    rescisao(7, "1000", "50", QStringLiteral("3"));
    ResultadoPagamento r = pagamento().rescisao(7, 1);
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(consultas, 0);
    EXPECT_EQ(rescisoes(7, "SIT_ES"), QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MESANO FROM ES_CONTROLE WHERE ARQUIVO = 'S-1210'")).toString(),
              QStringLiteral("052026"));

    exec(QStringLiteral("UPDATE RESCISOES SET SIT_ES = '9'"));
    r = pagamento().rescisao(7, 1);
    EXPECT_TRUE(r.recusado);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("já foi confirmado"))) << r.motivo.toStdString();
    EXPECT_EQ(logRows(QStringLiteral("S-1210")), 1);
}

TEST_F(Pagamento, MonitorSemRespostaNaoRegistraNada)
{
    rescisao(7, "1000", "50", QStringLiteral("3"));
    simulado->aposVerificacoes = 1000000;  // never answers
    espera.tempoMaximoMs = 50;
    const ResultadoPagamento r = pagamento().rescisao(7, 1);
    EXPECT_TRUE(r.recusado);
    EXPECT_EQ(logRows(QStringLiteral("S-1210")), 0);
    // The monitor may still send it: the payment stays "being sent" for the next send to ask.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ES_ENVIANDO WHERE ARQUIVO = 'S-1210' AND MATFUN = 7")).toInt(),
              1);
}

TEST_F(Pagamento, ExclusaoDoPagamentoDeFeriasVoltaAEnviar)
{
    recibo(8, QStringLiteral("2026-07-06"), "1800", "200", "90", "10");
    exec(QStringLiteral("UPDATE RECFER SET SIT_ES = '9'"));
    ClientDataSet &c = *esocial->Controle_CDS;
    auto historico = [&] {
        c.close();
        c.setCommandText(QStringLiteral("select * from ES_CONTROLE where MATFUN = 8 order by CODIGO"));
        c.open();
        c.last();
    };
    exec(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, MESANO, MATFUN, PROTOCOLO) VALUES ('S-1210', '072026', 8, "
                        "'1.2.3')"));
    historico();
    arquivoEvento = QStringLiteral("S3000.INI");

    // without a version, without the row's receipt, in a closed period: nothing is sent
    PagamentoS1210 p = pagamento();
    p.verProc.clear();
    EXPECT_TRUE(p.exclusaoFerias(8, QDate(2026, 7, 6), QStringLiteral("072026")).recusado);
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Marque a versão"));
    EXPECT_TRUE(pagamento().exclusaoFerias(8, QDate(2026, 7, 6), QStringLiteral("072026")).recusado);
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Numero do Recibo não localizado"));
    exec(QStringLiteral("UPDATE ES_CONTROLE SET RECIBO = '1.1.0000000000321'"));
    historico();
    exec(QStringLiteral("INSERT INTO S_1299 (MESANO, EMPRESA, SIT_ES) VALUES ('072026', 1, '9')"));
    EXPECT_TRUE(pagamento().exclusaoFerias(8, QDate(2026, 7, 6), QStringLiteral("072026")).recusado);
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Mês já esta fechado"));
    EXPECT_EQ(exchanges, 0);

    exec(QStringLiteral("DELETE FROM S_1299"));
    const ResultadoPagamento r = pagamento().exclusaoFerias(8, QDate(2026, 7, 6), QStringLiteral("072026"));
    EXPECT_EQ(r.enviados, 1);
    EXPECT_TRUE(ultimoEvento.contains("tpEvento=S-1210\r\nnrRecEvt=1.1.0000000000321\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT EVENTO FROM ES_CONTROLE WHERE ARQUIVO = 'S-3000'")).toString().trimmed(),
              QStringLiteral("S-1210"));
    EXPECT_EQ(r.situacao, QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIT_ES FROM RECFER WHERE MATFUN = 8")).toString(), QStringLiteral("0"));
}

// One S-1210 per beneficiary and period (Manual de Orientação do eSocial, S-1210): a worker
// with two links in the company (two employee codes of one CPF) has both statements paid in
// one event, one infoPgto each with that link's net, whichever of his rows the list holds and
// in whatever order; the income tax complement once. Each link is logged under its own code
// with the event's protocol and gets the consult's situation; the single-link worker beside
// him keeps his file as he would have it alone.
TEST_F(Pagamento, DoisVinculosDoMesmoCpfNumSoS1210)
{
    doisVinculos();
    const QByteArray sozinho =
        enviado([&](PagamentoS1210 &p) { return p.folha({linha(8, "BRUNO COSTA")}, QStringLiteral("072026")); });
    ASSERT_EQ(sozinho.count("[infoPgto"), 1);
    std::map<int, QByteArray> eventos;
    guardaEventos(eventos);

    struct Caso {
        const char *nome;
        QList<int> lista;
        int matFunDoEvento;  // the row that sends the event, under whose code it is logged
    };
    const Caso casos[] = {
        {"both links listed", {7, 8, 20}, 7},
        {"second link listed first", {20, 7, 8}, 20},
        {"only the first link listed", {7, 8}, 7},
        {"only the second link listed", {8, 20}, 20},
    };
    const QString cpfAna = cpfDoFuncionario(7);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM ES_CONTROLE"));
        exec(QStringLiteral("UPDATE FOLGERAL SET SIT_ES = '0'"));
        eventos.clear();
        consultas = 0;
        prompter->answerConfirm(true);
        PagamentoS1210 p = pagamento();
        p.consultar = true;
        QList<int> feitos;
        p.progresso = [&](int n) { feitos << n; };
        const ResultadoPagamento r = p.folha(lista(c.lista), QStringLiteral("072026"));
        EXPECT_FALSE(r.interrompido) << r.motivo.toStdString();
        EXPECT_EQ(r.enviados, 2);
        EXPECT_EQ(consultas, 2);
        QList<int> todos;
        for (int i = 1; i <= c.lista.size(); ++i)
            todos << i;
        EXPECT_EQ(feitos, todos) << "every row of the list counts for the progress";

        ASSERT_EQ(eventos.size(), 2u);
        QByteArray ana, bruno;
        for (const auto &[n, ini] : eventos)
            (ini.contains(("cpfBenef=" + cpfAna + "\r\n").toLatin1()) ? ana : bruno) = ini;
        EXPECT_EQ(bruno, sozinho);
        EXPECT_TRUE(confereGolden(QStringLiteral("S1210_folha_dois_vinculos.INI"), ana));
        EXPECT_TRUE(ana.contains("[infoPgto01]\r\ndtPgto=31/07/2026\r\ntpPgto=1\r\nperRef=2026-07\r\n"
                                 "ideDmDev=072026-7\r\nvrLiq=2000,00\r\n \r\n"
                                 "[infoPgto02]\r\ndtPgto=31/07/2026\r\ntpPgto=1\r\nperRef=2026-07\r\n"
                                 "ideDmDev=072026-8\r\nvrLiq=1500,00\r\n"))
            << ana.toStdString();
        EXPECT_EQ(ana.count("[infoPgto"), 2);
        EXPECT_EQ(ana.count("[infoIRComplem]"), 1);
        EXPECT_EQ(ana.count("cpfDep=72340815932"), 1);
        EXPECT_EQ(xsd().valida(ana), QStringList()) << xsd().xml(ana).toStdString();

        // one log row per link, the two of ANA with the event's protocol, XML and folder
        const auto log = exec(QStringLiteral("SELECT MATFUN, PROTOCOLO, NOME_XML, MESANO, PASTA_XML, RECIBO, SIT_ES "
                                             "FROM ES_CONTROLE WHERE ARQUIVO = 'S-1210' ORDER BY CODIGO"));
        ASSERT_EQ(log.rows.size(), 3u);
        std::map<int, std::vector<QVariant>> porLink;
        QList<int> ordem;
        for (const auto &l : log.rows) {
            porLink[l[0].toInt()] = l;
            ordem << l[0].toInt();
        }
        ASSERT_EQ(porLink.size(), 3u);
        EXPECT_LT(ordem.indexOf(c.matFunDoEvento), ordem.indexOf(c.matFunDoEvento == 7 ? 20 : 7))
            << "the event's own row first, the other link's copy with it";
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(porLink[7][col].toString(), porLink[20][col].toString()) << "column " << col;
        EXPECT_NE(porLink[7][1].toString(), porLink[8][1].toString());
        EXPECT_FALSE(porLink[20][1].toString().trimmed().isEmpty());
        EXPECT_EQ(porLink[20][3].toString(), QStringLiteral("072026"));
        EXPECT_FALSE(porLink[20][5].toString().trimmed().isEmpty()) << "the consult's receipt on every link's row";
        for (const int m : {7, 8, 20})
            EXPECT_EQ(folgeral(m, QStringLiteral("072026"), "SIT_ES"), QStringLiteral("9")) << m;
    }

    // Not consulted: every link of the event "0", both logged.
    exec(QStringLiteral("DELETE FROM ES_CONTROLE"));
    exec(QStringLiteral("UPDATE FOLGERAL SET SIT_ES = '9'"));
    prompter->answerConfirm(true);
    const ResultadoPagamento r = pagamento().folha(lista({20}), QStringLiteral("072026"));
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(folgeral(7, QStringLiteral("072026"), "SIT_ES"), QStringLiteral("0"));
    EXPECT_EQ(folgeral(20, QStringLiteral("072026"), "SIT_ES"), QStringLiteral("0"));
    EXPECT_EQ(folgeral(8, QStringLiteral("072026"), "SIT_ES"), QStringLiteral("9"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT PROTOCOLO) FROM ES_CONTROLE WHERE ARQUIVO = 'S-1210' "
                                    "AND MATFUN IN (7, 20)"))
                  .toInt(),
              1);
    EXPECT_EQ(logRows(QStringLiteral("S-1210")), 2);
}

// A link of the worker that cannot be paid stops the batch at him, naming that link, before
// anything of his is written: the event must be whole.
TEST_F(Pagamento, VinculoQueNaoPodeSerPagoParaOLote)
{
    doisVinculos();
    struct Caso {
        const char *nome;
        std::function<void()> prepara, desfaz;
        QList<int> lista;
        int parada;
        const char *motivo;
    };
    const Caso casos[] = {
        {"second link's remuneration not sent",
         [&] { exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = NULL WHERE MATFUN = 20")); },
         [&] { exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = '072026-8' WHERE MATFUN = 20")); }, {8, 7}, 20,
         "Envio do S-1210 interrompido no funcionário 20 - ANA PAULA SANTOS: a remuneração (S-1200) ainda não foi "
         "enviada: falta o demonstrativo (ideDmDev). 1 funcionário enviado antes dele."},
        {"both links naming one statement",
         [&] { exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = '072026' WHERE MATFUN IN (7, 20)")); },
         [&] {
             exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = '072026-7' WHERE MATFUN = 7"));
             exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = '072026-8' WHERE MATFUN = 20"));
         },
         {7, 8}, 7,
         "Envio do S-1210 interrompido no funcionário 7 - ANA PAULA SANTOS: funcionários 7 e 20, do mesmo CPF: o "
         "mesmo demonstrativo (ideDmDev 072026) nos dois vínculos. 0 funcionários enviados antes dele."},
        {"second link paid in another month",
         [&] { exec(QStringLiteral("UPDATE FOLGERAL SET DATFIM = '2026-08-05' WHERE MATFUN = 20")); },
         [&] { exec(QStringLiteral("UPDATE FOLGERAL SET DATFIM = '2026-07-31' WHERE MATFUN = 20")); }, {7}, 7,
         "Envio do S-1210 interrompido no funcionário 7 - ANA PAULA SANTOS: funcionário 20: data do pagamento "
         "05/08/2026 fora do mês dos pagamentos dos outros vínculos do CPF (perApur 2026-07). 0 funcionários "
         "enviados antes dele."},
        {"second link's vacation paid by a vacation S-1210",
         [&] {
             recibo(20, QStringLiteral("2026-07-06"), "1800", "200", "90", "10");
             exec(QStringLiteral("UPDATE RECFER SET SIT_ES = '9' WHERE MATFUN = 20"));
         },
         [&] {
             exec(QStringLiteral("DELETE FROM RDEFER WHERE MATFUN = 20"));
             exec(QStringLiteral("DELETE FROM RECFER WHERE MATFUN = 20"));
         },
         {7}, 20,
         "Envio do S-1210 interrompido no funcionário 20 - ANA PAULA SANTOS: o pagamento das férias dele neste "
         "período já foi enviado num S-1210 da página de férias, e o eSocial recebe um só S-1210 por trabalhador e "
         "período; exclua aquele S-1210 na página de férias (\"Excluir\") e envie este de novo. 0 funcionários "
         "enviados antes dele."},
        {"second link still to release in the period",
         [&] { exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (20, 1, '072026', 0)")); },
         [&] { exec(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = 20")); }, {7}, 7,
         "Envio do S-1210 interrompido no funcionário 7 - ANA PAULA SANTOS: o outro vínculo dele do mesmo CPF, 20 - "
         "ANA PAULA SANTOS, ainda não foi liberado neste período: libere-o antes, para que os dois vão num só S-1210 "
         "(o eSocial recebe um só por trabalhador e período). 0 funcionários enviados antes dele."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM ES_CONTROLE"));
        c.prepara();
        prompter->answerConfirm(true);
        const ResultadoPagamento r = pagamento().folha(lista(c.lista), QStringLiteral("072026"));
        EXPECT_TRUE(r.interrompido);
        EXPECT_EQ(r.matFunParada, c.parada);
        EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ES_CONTROLE WHERE MATFUN IN (7, 20)")).toInt(), 0);
        EXPECT_EQ(logRows(QStringLiteral("S-1210")), r.enviados);
        EXPECT_EQ(folgeral(7, QStringLiteral("072026"), "SIT_ES"), QStringLiteral("0"));
        EXPECT_EQ(folgeral(20, QStringLiteral("072026"), "SIT_ES"), QStringLiteral("0"));
        c.desfaz();
    }
}

// A link ended in the month beside the month's payroll of the other link of the CPF: one
// S-1210 for the worker and period (leiaute S-1.3, REGRA_CONTROLE_DUPLICIDADE), the payroll's
// statement (tpPgto 1) and the termination's (tpPgto 2, the S-2299's), the termination logged
// and confirmed with it; the termination page sends no S-1210 of its own and says where it
// goes. A termination of another month keeps its own.
TEST_F(Pagamento, RescisaoDoOutroVinculoNoS1210DaFolhaDoMes)
{
    funcionario(20, QStringLiteral("ANA PAULA SANTOS"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = ?, SEQCPF = 2 WHERE CODIGO = 20"), {cpfDoFuncionario(7)});
    folhaPaga(7, QStringLiteral("072026"), "2000", "87.45");
    folhaPaga(8, QStringLiteral("072026"), "1800", "0");
    rescisao(20, "1000", "50", QStringLiteral("3"));
    exec(QStringLiteral("UPDATE RESCISOES SET MESANO = '072026', SAIDA = '2026-07-10', IDEPG_ES = '072026', "
                        "STATUS = 1 WHERE CODIGO = 20"));
    const QString cpfAna = cpfDoFuncionario(7);
    const QString aindaNaFolha = QStringLiteral(
        "Pagamento da rescisão (S-1210) não enviado para o funcionário 20: o eSocial recebe um só S-1210 por "
        "trabalhador e período, e o pagamento desta rescisão vai no S-1210 da folha de 07/2026 com o do vínculo "
        "7 - ANA PAULA SANTOS, do mesmo CPF (página da folha, \"Pagamento S1210\").");

    // What stops the payroll's batch at the worker, nothing of his written.
    struct Parada {
        const char *nome, *prepara, *desfaz, *motivo;
    } paradas[] = {
        {"termination not sent (no S-2299 statement)", "UPDATE RESCISOES SET IDEPG_ES = NULL",
         "UPDATE RESCISOES SET IDEPG_ES = '072026'",
         "Envio do S-1210 interrompido no funcionário 7 - ANA PAULA SANTOS: funcionário 20: o desligamento (S-2299) "
         "ainda não foi enviado: falta o demonstrativo (ideDmDev). 0 funcionários enviados antes dele."},
        {"termination paid by an S-1210 of its own", "UPDATE RESCISOES SET SIT_ES = '9'",
         "UPDATE RESCISOES SET SIT_ES = '3'",
         "Envio do S-1210 interrompido no funcionário 20 - ANA PAULA SANTOS: o pagamento da rescisão dele neste "
         "período já foi enviado num S-1210 da página de desligamentos, e o eSocial recebe um só S-1210 por "
         "trabalhador e período; exclua aquele S-1210 na página de desligamentos (\"Excluir\") e envie este de "
         "novo. 0 funcionários enviados antes dele."},
    };
    for (const Parada &c : paradas) {
        SCOPED_TRACE(c.nome);
        exec(QString::fromLatin1(c.prepara));
        prompter->answerConfirm(true);
        const ResultadoPagamento r = pagamento().folha(lista({7, 8}), QStringLiteral("072026"));
        EXPECT_TRUE(r.interrompido);
        EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(logRows(QStringLiteral("S-1210")), 0);
        exec(QString::fromLatin1(c.desfaz));
    }

    // The termination page first: it sends nothing, naming the payroll that pays it.
    ResultadoPagamento r = pagamento().rescisao(20, 1);
    EXPECT_TRUE(r.recusado);
    EXPECT_EQ(r.motivo, aindaNaFolha);
    EXPECT_EQ(logRows(QStringLiteral("S-1210")), 0);

    std::map<int, QByteArray> eventos;
    guardaEventos(eventos);
    prompter->answerConfirm(true);
    PagamentoS1210 p = pagamento();
    p.consultar = true;
    r = p.folha(lista({7, 8}), QStringLiteral("072026"));
    EXPECT_FALSE(r.interrompido) << r.motivo.toStdString();
    ASSERT_EQ(eventos.size(), 2u);
    QList<QByteArray> daAna;
    for (const auto &[n, ini] : eventos)
        if (ini.contains(("cpfBenef=" + cpfAna + "\r\n").toLatin1()))
            daAna << ini;
    ASSERT_EQ(daAna.size(), 1) << "one S-1210 for the worker and period";
    const QByteArray &ana = daAna.first();
    EXPECT_TRUE(ana.contains("perApur=2026-07\r\n"));
    EXPECT_TRUE(ana.contains("[infoPgto01]\r\ndtPgto=31/07/2026\r\ntpPgto=1\r\nperRef=2026-07\r\n"
                             "ideDmDev=072026\r\nvrLiq=2000,00\r\n \r\n"
                             "[infoPgto02]\r\ndtPgto=10/07/2026\r\ntpPgto=2\r\nperRef=2026-07\r\n"
                             "ideDmDev=072026\r\nvrLiq=950,00\r\n"))
        << ana.toStdString();
    EXPECT_EQ(ana.count("[infoPgto"), 2);
    EXPECT_EQ(xsd().valida(ana), QStringList()) << xsd().xml(ana).toStdString();
    // the termination's link logged with the event and confirmed by its consult
    const auto log = exec(QStringLiteral("SELECT MATFUN, PROTOCOLO, RECIBO FROM ES_CONTROLE WHERE ARQUIVO = 'S-1210' "
                                         "AND MATFUN IN (7, 20) ORDER BY CODIGO"));
    ASSERT_EQ(log.rows.size(), 2u);
    EXPECT_EQ(log.rows[0][0].toInt(), 7);
    EXPECT_EQ(log.rows[1][0].toInt(), 20);
    EXPECT_EQ(log.rows[0][1].toString(), log.rows[1][1].toString());
    EXPECT_EQ(log.rows[0][2].toString(), log.rows[1][2].toString());
    EXPECT_EQ(folgeral(7, QStringLiteral("072026"), "SIT_ES"), QStringLiteral("9"));
    EXPECT_EQ(rescisoes(20, "SIT_ES"), QStringLiteral("9"));
    r = pagamento().rescisao(20, 1);
    EXPECT_TRUE(r.recusado);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("já foi confirmado pelo eSocial"))) << r.motivo.toStdString();

    // A termination of another month is not this period's: the payroll pays its own
    // statement alone, and the termination page sends the termination's S-1210.
    exec(QStringLiteral("UPDATE RESCISOES SET MESANO = '082026', SAIDA = '2026-08-10', SIT_ES = '3'"));
    eventos.clear();
    r = pagamento().folha(lista({7}), QStringLiteral("072026"));
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos.begin()->second.count("[infoPgto"), 1);
    EXPECT_EQ(pagamento().rescisao(20, 1).enviados, 1);
}

// Two companies of one CNPJ root are one employer: a worker's payroll in both is paid in one
// S-1210 (one payment per company's statement), each company's row marked by the consult; a
// payroll in a company of another root is another employer's.
TEST_F(Pagamento, VinculosDeDuasEmpresasDaMesmaRaizNumSoS1210)
{
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (2, 'FILIAL', '11222333000262')"));
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (3, 'OUTRO EMPREGADOR', '98765432000198')"));
    folhaPaga(7, QStringLiteral("072026"), "2000", "87.45");
    exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = '072026-1-7' WHERE MATFUN = 7"));
    for (const int empresa : {2, 3}) {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, SEQCPF) SELECT 7, ?, NOME, CPF, 2 "
                            "FROM FUNCIONARIOS WHERE CODIGO = 7 AND EMP = 1"),
             {empresa});
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SIT_ES, DATFIM, IDEPG_ES, LIQUIDO, IRRF) "
                            "VALUES (7, ?, '072026', '0', '2026-07-31', ?, 1500, 0)"),
             {empresa, QStringLiteral("072026-%1-7").arg(empresa)});
    }
    std::map<int, QByteArray> eventos;
    guardaEventos(eventos);
    PagamentoS1210 p = pagamento();
    p.consultar = true;
    const ResultadoPagamento r = p.folha(lista({7}), QStringLiteral("072026"));
    EXPECT_FALSE(r.interrompido) << r.motivo.toStdString();
    ASSERT_EQ(eventos.size(), 1u);
    const QByteArray &ana = eventos.begin()->second;
    EXPECT_TRUE(ana.contains("nrInsc=11222333000181\r\n"));
    EXPECT_TRUE(ana.contains("[infoPgto01]\r\ndtPgto=31/07/2026\r\ntpPgto=1\r\nperRef=2026-07\r\n"
                             "ideDmDev=072026-1-7\r\nvrLiq=2000,00\r\n \r\n"
                             "[infoPgto02]\r\ndtPgto=31/07/2026\r\ntpPgto=1\r\nperRef=2026-07\r\n"
                             "ideDmDev=072026-2-7\r\nvrLiq=1500,00\r\n"))
        << ana.toStdString();
    EXPECT_EQ(ana.count("[infoPgto"), 2);
    EXPECT_EQ(xsd().valida(ana), QStringList()) << xsd().xml(ana).toStdString();
    const auto sit = exec(QStringLiteral("SELECT EMPRESA, SIT_ES FROM FOLGERAL WHERE MATFUN = 7 ORDER BY EMPRESA"));
    ASSERT_EQ(sit.rows.size(), 3u);
    EXPECT_EQ(sit.rows[0][1].toString(), QStringLiteral("9"));
    EXPECT_EQ(sit.rows[1][1].toString(), QStringLiteral("9")) << "the root's other company's row, with the event";
    EXPECT_EQ(sit.rows[2][1].toString(), QStringLiteral("0")) << "another employer's row is not his";
    EXPECT_EQ(logRows(QStringLiteral("S-1210")), 1) << "one log row for the code both links share";
}
