// The exclusion event (S-3000) of a remuneration or payment event from the payroll page:
// what it writes for each kind of excluded event, the file byte for byte, the log row,
// the payroll situation after the consult, and the refusals.
#include "Golden.h"
#include "RemuneracaoMonitor.h"
#include "esocial/EventoS3000.h"
#include "esocial/ExclusaoPeriodica.h"

using namespace zuzaz;
using namespace zuzaz::test;

TEST(EventoS3000, ValoresPorEventoExcluido)
{
    struct Caso {
        const char *arquivo, *mesAno, *categoria;
        const char *nis, *indApuracao, *perApur;
    } casos[] = {
        {"S-1200", "032019", "101", "12073456107", "1", "2019-03"},
        {"S-1200", "132019", "101", "12073456107", "2", "2019"},
        // the payment event: monthly, no indApuracao; its 13th salary in December
        {"S-1210", "112026", "101", "", "", "2026-11"},
        {"S-1210", "132026", "101", "", "", "2026-12"},
        // a termination is no periodic event: no period
        {"S-2299", "052026", "101", "12073456107", "", ""},
        {"S-2190", "052026", "101", "", "", ""},
        {"S-2230", "052026", "101", "12073456107", "", ""},
        {"S-1200", "052026", "901", "", "1", "2026-05"},
        // the servant's remuneration in his own regime: the S-1200's period
        {"S-1202", "032026", "301", "12073456107", "1", "2026-03"},
        {"S-1202", "132026", "301", "12073456107", "2", "2026"},
        {"S-2299", "052026", "904", "", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " " + c.mesAno + " " + c.categoria);
        const EventoS3000 ev = exclusaoDoEnvio(QLatin1String(c.arquivo), QStringLiteral(" 1.1.0000000000000000855 "),
                                               QLatin1String(c.mesAno), QStringLiteral("31847620507"),
                                               QStringLiteral("12073456107"), QLatin1String(c.categoria));
        EXPECT_EQ(ev.tpEvento, QLatin1String(c.arquivo));
        EXPECT_EQ(ev.nrRecEvt, QStringLiteral("1.1.0000000000000000855"));
        EXPECT_EQ(ev.cpfTrab, QStringLiteral("31847620507"));
        EXPECT_EQ(ev.nisTrab, QLatin1String(c.nis));
        EXPECT_EQ(ev.indApuracao, QLatin1String(c.indApuracao));
        EXPECT_EQ(ev.perApur, QLatin1String(c.perApur));
    }
}

namespace {

class Exclusao : public Remuneracao {
protected:
    int validacoes = 0;
    bool reciboNaConsulta = true;

    void SetUp() override
    {
        Remuneracao::SetUp();
        arquivoEvento = QStringLiteral("S3000.INI");
        funcionario(7, QStringLiteral("ANA PAULA SANTOS"));
        folha(7, QStringLiteral("122026"), QStringLiteral("1"));
    }
    // A send of the employee logged and consulted: protocol and receipt.
    void enviado(const char *arquivo, const QString &mesAno, const QVariant &recibo)
    {
        exec(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, MESANO, MATFUN, PROTOCOLO, RECIBO, SIT_ES) "
                            "VALUES (?, ?, 7, '1.2.202612.000000000000900', ?, '1')"),
             {QString::fromLatin1(arquivo), mesAno, recibo});
    }
    // The payroll page's history of the employee and period, on its last row.
    void historico(const QString &mesAno)
    {
        ClientDataSet &c = *esocial->Controle_CDS;
        c.close();
        c.setCommandText(QStringLiteral("select * from ES_CONTROLE where MATFUN = :wmat and MESANO = :wmes "
                                        "order by CODIGO"));
        c.paramByName(QStringLiteral("wmat")).setValue(7);
        c.paramByName(QStringLiteral("wmes")).setValue(mesAno);
        c.open();
        c.last();
    }
    ExclusaoPeriodica exclusao()
    {
        ExclusaoPeriodica x(*esocial, dados->TOLV.connection());
        x.empresa = 1;
        x.verProc = QStringLiteral("02_05_00");
        x.envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
        x.valida = [this] { return ++validacoes > 0; };
        // The screen's consult: the receipt of the S-3000 row just logged.
        x.consulta = [this] {
            ++consultas;
            if (reciboNaConsulta)
                estadoESocial().wRecibo = QStringLiteral("1.1.000000000999");
        };
        return x;
    }
    LinhaFolhaES ana() const
    {
        LinhaFolhaES l;
        l.matFun = 7;
        l.nome = QStringLiteral("ANA PAULA SANTOS");
        return l;
    }
};

} // namespace

TEST_F(Exclusao, RemuneracaoAceitaExcluidaVoltaAEnviarGolden)
{
    enviado("S-1200", QStringLiteral("122026"), QStringLiteral("1.1.0000000000000000855"));
    historico(QStringLiteral("122026"));
    const ResultadoExclusao r = exclusao().exclui(ana(), QStringLiteral("122026"));
    ASSERT_TRUE(r.enviado) << r.motivo.toStdString();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(confereGolden(QStringLiteral("S3000_remuneracao.INI"), ultimoEvento));
    EXPECT_EQ(simulado->comandosRecebidos,
              QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S3000.ini\",2)\r\n")});
    // The names the event writes are the official layout's, as the monitor reads them.
    EXPECT_EQ(nomesEscritos(ultimoEvento),
              (QStringList{"evtExclusao", "Sequencial", "ideEvento", "tpAmb", "procEmi", "verProc", "ideEmpregador",
                           "tpInsc", "nrInsc", "infoExclusao", "tpEvento", "nrRecEvt", "ideTrabalhador", "cpfTrab",
                           "ideFolhaPagto", "indApuracao", "perApur"}));
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(consultas, 1) << "the exclusion is consulted at once";
    const auto log = exec(QStringLiteral("SELECT ARQUIVO, EVENTO, MESANO, MATFUN, PROTOCOLO FROM ES_CONTROLE "
                                         "WHERE ARQUIVO = 'S-3000'"));
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows[0][1].toString().trimmed(), QStringLiteral("S-1200"));
    EXPECT_EQ(log.rows[0][2].toString(), QStringLiteral("122026"));
    EXPECT_EQ(log.rows[0][3].toInt(), 7);
    EXPECT_EQ(log.rows[0][4].toString(), QStringLiteral("1.2.202612.000000000001001"));
    EXPECT_EQ(r.situacaoFolha, QStringLiteral("0"));
    EXPECT_EQ(folgeral(7, QStringLiteral("122026"), "SIT_ES"), QStringLiteral("0"));
}

TEST_F(Exclusao, SituacaoDaFolhaPeloEventoExcluidoEPelaConsulta)
{
    struct Caso {
        const char *arquivo;
        bool recibo;
        const char *situacao;  // FOLGERAL.SIT_ES afterwards (it was "9")
    } casos[] = {
        {"S-1200", true, "0"},
        {"S-1210", true, "1"},
        {"S-1200", false, "9"},  // the consult found no receipt yet: unchanged
        {"S-1202", true, "0"},   // the servant's remuneration in his own regime, as an S-1200
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + (c.recibo ? " with receipt" : " without receipt"));
        exec(QStringLiteral("UPDATE FOLGERAL SET SIT_ES = '9' WHERE MATFUN = 7"));
        enviado(c.arquivo, QStringLiteral("122026"), QStringLiteral("1.1.0000000000000000855"));
        historico(QStringLiteral("122026"));
        reciboNaConsulta = c.recibo;
        const ResultadoExclusao r = exclusao().exclui(ana(), QStringLiteral("122026"));
        EXPECT_TRUE(r.enviado) << r.motivo.toStdString();
        EXPECT_EQ(folgeral(7, QStringLiteral("122026"), "SIT_ES"), QLatin1String(c.situacao));
        EXPECT_EQ(scalar(QStringLiteral("SELECT FIRST 1 EVENTO FROM ES_CONTROLE WHERE ARQUIVO = 'S-3000' "
                                        "ORDER BY CODIGO DESC"))
                      .toString()
                      .trimmed(),
                  QLatin1String(c.arquivo));
        // the worker by CPF alone; the payment's period without indApuracao
        EXPECT_TRUE(ultimoEvento.contains("[ideTrabalhador]\r\ncpfTrab=31847620507\r\n"));
        EXPECT_FALSE(ultimoEvento.contains("nisTrab"));
        EXPECT_EQ(ultimoEvento.contains("[ideFolhaPagto]\r\nperApur=2026-12\r\n"),
                  QLatin1String(c.arquivo) == QLatin1String("S-1210"));
        EXPECT_TRUE(ultimoEvento.contains("tpEvento=" + QByteArray(c.arquivo) + "\r\n"));
        if (QLatin1String(c.arquivo) != QLatin1String("S-1210"))
            EXPECT_TRUE(ultimoEvento.contains("[ideFolhaPagto]\r\nindApuracao=1\r\nperApur=2026-12\r\n"));
    }
}

// The remuneration of a worker with two links was one event (a statement each), logged under
// both: excluding it from either one's history puts both payroll rows back; another worker's
// row, of another receipt, stays.
TEST_F(Exclusao, EventoDeDoisVinculosVoltaOsDois)
{
    funcionario(8, QStringLiteral("ANA PAULA SANTOS"));
    folha(8, QStringLiteral("122026"), QStringLiteral("9"));
    funcionario(9, QStringLiteral("BRUNO COSTA"));
    folha(9, QStringLiteral("122026"), QStringLiteral("9"));
    exec(QStringLiteral("UPDATE FOLGERAL SET SIT_ES = '9' WHERE MATFUN = 7"));
    enviado("S-1200", QStringLiteral("122026"), QStringLiteral("1.1.0000000000000000855"));
    exec(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, MESANO, MATFUN, PROTOCOLO, RECIBO, SIT_ES) "
                        "VALUES ('S-1200', '122026', 8, '1.2.202612.000000000000900', '1.1.0000000000000000855', '9')"));
    exec(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, MESANO, MATFUN, PROTOCOLO, RECIBO, SIT_ES) "
                        "VALUES ('S-1200', '122026', 9, '1.2.202612.000000000000901', '1.1.0000000000000000856', '9')"));
    historico(QStringLiteral("122026"));
    const ResultadoExclusao r = exclusao().exclui(ana(), QStringLiteral("122026"));
    ASSERT_TRUE(r.enviado) << r.motivo.toStdString();
    EXPECT_EQ(folgeral(7, QStringLiteral("122026"), "SIT_ES"), QStringLiteral("0"));
    EXPECT_EQ(folgeral(8, QStringLiteral("122026"), "SIT_ES"), QStringLiteral("0"));
    EXPECT_EQ(folgeral(9, QStringLiteral("122026"), "SIT_ES"), QStringLiteral("9"));
}

// The S-1210 of a worker paid his link in the root's other company (one employer) and the
// termination of his link ended in the month: its exclusion puts back that company's payroll
// row and the termination (to its accepted S-2299), and nothing of another employer's.
TEST_F(Exclusao, PagamentoDaOutraEmpresaDaRaizEDaRescisaoVoltamJunto)
{
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (2, 'FILIAL', '11222333000262')"));
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (3, 'OUTRO EMPREGADOR', '98765432000198')"));
    exec(QStringLiteral("UPDATE FOLGERAL SET SIT_ES = '9' WHERE MATFUN = 7"));
    for (const int empresa : {2, 3}) {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF) SELECT 7, ?, NOME, CPF FROM FUNCIONARIOS "
                            "WHERE CODIGO = 7 AND EMP = 1"),
             {empresa});
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SIT_ES) VALUES (7, ?, '122026', '9')"),
             {empresa});
    }
    // his second link, ended in the month, paid by the same event and logged under its code
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF) SELECT 20, 1, NOME, CPF FROM FUNCIONARIOS "
                        "WHERE CODIGO = 7 AND EMP = 1"));
    exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SAIDA, SIT_ES, STATUS) "
                        "VALUES (20, 1, 1, '122026', '2026-12-10', '9', 1)"));
    enviado("S-1210", QStringLiteral("122026"), QStringLiteral("1.1.0000000000000000855"));
    exec(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, MESANO, MATFUN, PROTOCOLO, RECIBO, SIT_ES) "
                        "VALUES ('S-1210', '122026', 20, '1.2.202612.000000000000900', '1.1.0000000000000000855', '9')"));
    historico(QStringLiteral("122026"));
    const ResultadoExclusao r = exclusao().exclui(ana(), QStringLiteral("122026"));
    ASSERT_TRUE(r.enviado) << r.motivo.toStdString();
    const auto sit = exec(QStringLiteral("SELECT EMPRESA, SIT_ES FROM FOLGERAL WHERE MATFUN = 7 ORDER BY EMPRESA"));
    ASSERT_EQ(sit.rows.size(), 3u);
    EXPECT_EQ(sit.rows[0][1].toString(), QStringLiteral("1"));
    EXPECT_EQ(sit.rows[1][1].toString(), QStringLiteral("1"));
    EXPECT_EQ(sit.rows[2][1].toString(), QStringLiteral("9"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIT_ES FROM RESCISOES WHERE CODIGO = 20")).toString(), QStringLiteral("3"));
}

TEST_F(Exclusao, SemReciboRecusaDizendoQuemEPorQue)
{
    enviado("S-1200", QStringLiteral("122026"), QVariant());
    historico(QStringLiteral("122026"));
    const ResultadoExclusao r = exclusao().exclui(ana(), QStringLiteral("122026"));
    EXPECT_TRUE(r.recusado);
    EXPECT_FALSE(r.enviado);
    ASSERT_EQ(prompter->messages().size(), 1);
    const QString m = prompter->messages().first();
    EXPECT_EQ(m, r.motivo);
    EXPECT_TRUE(m.contains(QStringLiteral("funcionário 7 - ANA PAULA SANTOS"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Numero do Recibo não localizado no envio S-1200 de 12/2026")))
        << m.toStdString();
    EXPECT_EQ(validacoes, 0);
    EXPECT_EQ(exchanges, 0);
    EXPECT_FALSE(troca.tem(QStringLiteral("S3000.INI")));
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_EQ(logRows(QStringLiteral("S-3000")), 0);
    EXPECT_EQ(folgeral(7, QStringLiteral("122026"), "SIT_ES"), QStringLiteral("1"));
}

TEST_F(Exclusao, RecusasAntesDeEnviar)
{
    // an exclusion is not itself excluded from this page
    enviado("S-3000", QStringLiteral("122026"), QStringLiteral("1.1.0000000000000000855"));
    historico(QStringLiteral("122026"));
    ResultadoExclusao r = exclusao().exclui(ana(), QStringLiteral("122026"));
    EXPECT_TRUE(r.recusado);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("(S-3000) não é uma remuneração"))) << r.motivo.toStdString();

    // a period closed by an accepted S-1299
    enviado("S-1200", QStringLiteral("122026"), QStringLiteral("1.1.0000000000000000855"));
    historico(QStringLiteral("122026"));
    exec(QStringLiteral("INSERT INTO S_1299 (CODIGO, MESANO, SIT_ES) VALUES (1, '122026', '9')"));
    prompter->clear();
    r = exclusao().exclui(ana(), QStringLiteral("122026"));
    EXPECT_TRUE(r.recusado);
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Mês já esta fechado")});

    EXPECT_EQ(exchanges, 0);
    EXPECT_EQ(logRows(QStringLiteral("S-3000")), 1) << "only the row the test logged";
}

TEST_F(Exclusao, RespostaSemProtocoloRegistraSemConsultar)
{
    enviado("S-1200", QStringLiteral("122026"), QStringLiteral("1.1.0000000000000000855"));
    historico(QStringLiteral("122026"));
    comProtocolo = false;
    const ResultadoExclusao r = exclusao().exclui(ana(), QStringLiteral("122026"));
    EXPECT_TRUE(r.enviado);
    EXPECT_EQ(consultas, 0);
    EXPECT_EQ(logRows(QStringLiteral("S-3000")), 1);
    EXPECT_EQ(folgeral(7, QStringLiteral("122026"), "SIT_ES"), QStringLiteral("1")) << "unchanged";
}
