// The notice (S-2250) and termination (S-2299) events: the files byte for byte, the pay
// items' quantities and unit values, the health plan's shares, and the sends with the
// termination's workflow situation; the termination's exclusion (S-3000).
#include "EventosPagamentoFixture.h"
#include "Golden.h"
#include "esocial/Desligamento.h"

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class Desligamento : public EventosPagamento {
protected:
    void SetUp() override
    {
        EventosPagamento::SetUp();
        funcionario(7, QStringLiteral("ANA PAULA SANTOS"));
        rescisao(7, "3200", "50");
        verba(7, "101", "20", "2000");
        verba(7, "110", "10", "250");
        verba(7, "501", "9", "180");
        verba(7, "507", "0", "66.67");
        verba(7, "540", "1", "300");
        exec(QStringLiteral("INSERT INTO PLANO_SAUDE (CODIGO, CNPJ, NOME, CNES) VALUES (3, '44555666000177', "
                            "'SAUDE TOTAL', '123456')"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET PLANO_SAUDE = 3, RDE_PLANO = '540' WHERE CODIGO = 7"));
        dependente("JOAO SANTOS", "03", "25");
        dependente("LUCAS SANTOS", "03", "25");
    }
    void dependente(const char *nome, const char *tipo, const char *perc)
    {
        exec(QStringLiteral("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, TIPODEP, CPF, NASCTO, DEPPLANO, PER_PLANO) "
                            "VALUES (7, 1, ?, ?, '39053344705', '2015-03-10', 1, ?)"),
             {QString::fromLatin1(nome), QString::fromLatin1(tipo), QString::fromLatin1(perc)});
    }
    EnvioDesligamento envio()
    {
        EnvioDesligamento e(*esocial, dados->TOLV.connection());
        e.empresa = 1;
        e.verProc = QStringLiteral("02_05_00");
        e.envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
        e.valida = validaContando();
        e.consulta = consultaFalsa();
        return e;
    }
    void historico()
    {
        ClientDataSet &c = *esocial->Controle_CDS;
        c.close();
        c.setCommandText(QStringLiteral("select * from ES_CONTROLE where MATFUN = 7 order by CODIGO"));
        c.open();
        c.last();
    }
};

QByteArray s2299(const DesligamentoS2299 &d)
{
    PastaTroca t;
    ArquivoEvento arq;
    EXPECT_TRUE(arq.abre(t.pasta(), QStringLiteral("S2299")));
    gravaS2299(arq, d);
    EXPECT_TRUE(arq.fecha());
    return t.le(QStringLiteral("S2299.INI"));
}

} // namespace

TEST(EventoS2299, AvisoEPensaoPorValor)
{
    struct Caso {
        const char *aviso, *pensao, *esperado;
    } casos[] = {
        {"0", "0", "indPagtoAPI=N\r\ndtProjFimAPI=30/05/2026\r\npensAlim=0\r\npercAliment=0,00\r\nvrAlim=0,00\r\n"},
        {"1518", "0", "indPagtoAPI=S\r\ndtProjFimAPI=30/05/2026\r\npensAlim=0\r\npercAliment=0,00\r\nvrAlim=0,00\r\n"},
        {"0", "350.5", "indPagtoAPI=N\r\ndtProjFimAPI=30/05/2026\r\npensAlim=2\r\npercAliment=20,00\r\nvrAlim=350,50\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.aviso) + " " + c.pensao);
        DesligamentoS2299 d;
        d.dataPagVerbas = QDate(2026, 5, 30);
        d.vlAviso = *Currency::parse(QLatin1String(c.aviso));
        d.vlPensao = *Currency::parse(QLatin1String(c.pensao));
        if (d.vlPensao > Currency())
            d.percPensao = Currency::fromInt(20);
        const QByteArray s = s2299(d);
        EXPECT_TRUE(s.contains(c.esperado)) << s.toStdString();
        EXPECT_FALSE(s.contains("detOper")) << "no plan item, no operator group";
    }
    // twelve items: groups 001 to 012, each after an empty line
    DesligamentoS2299 d;
    for (int i = 0; i < 12; ++i) {
        ItemRemuneracao v;
        v.codRde = QString::number(101 + i);
        v.valor = Currency::fromInt(10);
        d.verbas << v;
    }
    const QByteArray s = s2299(d);
    EXPECT_TRUE(s.contains("\r\n\r\n[detVerbas0101001]\r\n"));
    EXPECT_TRUE(s.contains("\r\n\r\n[detVerbas0101012]\r\n"));
    EXPECT_FALSE(s.contains("[detVerbas0101013]"));
    // with a plan item but no dependants the holder gets the whole item
    d.temPlano = true;
    d.valorPlano = Currency::fromInt(300);
    EXPECT_TRUE(s2299(d).contains("[detOper010101]\r\ncnpjOper=\r\nregANS=\r\nvrPgTit=300,00\r\n"));
    EXPECT_FALSE(s2299(d).contains("detPlano"));
}

TEST_F(Desligamento, ArquivosDoAvisoEDoDesligamentoGolden)
{
    aviso(7);
    arquivoEvento = QStringLiteral("S2250.INI");
    ResultadoDesligamento r = envio().aviso(7, 1);
    ASSERT_TRUE(r.enviado) << r.motivo.toStdString();
    EXPECT_TRUE(confereGolden(QStringLiteral("S2250_aviso.INI"), ultimoEvento));

    exec(QStringLiteral("UPDATE RESCISOES SET SIT_ES = '2'"));
    arquivoEvento = QStringLiteral("S2299.INI");
    r = envio().desligamento(7, 1);
    ASSERT_TRUE(r.enviado) << r.motivo.toStdString();
    EXPECT_TRUE(confereGolden(QStringLiteral("S2299_desligamento.INI"), ultimoEvento));
    // hours: quantity and factor, value per hour; absences without quantity: the value
    EXPECT_TRUE(ultimoEvento.contains("codRubr=ZZ110\r\nideTabRubr=ZZ110\r\nqtdRubr=10,00\r\nfatorRubr=10,00\r\n"
                                      "vrUnit=25,00\r\nvrRubr=250,00\r\n"));
    EXPECT_TRUE(ultimoEvento.contains("codRubr=ZZ507\r\nideTabRubr=ZZ507\r\nqtdRubr=0,00\r\nfatorRubr=0,00\r\n"
                                      "vrUnit=66,67\r\n"));
    EXPECT_TRUE(ultimoEvento.contains("codRubr=ZZ101\r\nideTabRubr=ZZ101\r\nqtdRubr=0\r\nfatorRubr=0\r\n"
                                      "vrUnit=2000,00\r\n"));
    // plan item 300.00, two dependants at 25 %
    EXPECT_TRUE(ultimoEvento.contains("[detOper010101]\r\ncnpjOper=44555666000177\r\nregANS=123456\r\nvrPgTit=150,00\r\n"));
    EXPECT_EQ(ultimoEvento.count("vlrPgDep=75,00\r\n"), 2);
    const QStringList nomes = nomesEscritos(ultimoEvento);
    for (const char *n : {"cnpjSucessora", "infoSimples", "novoCPF"})
        EXPECT_TRUE(nomes.contains(QLatin1String(n))) << n;
    for (const char *n : {"cnpjEmpSucessora", "indSimples0101", "<sem '='>novoCPF"})
        EXPECT_FALSE(nomes.contains(QLatin1String(n))) << n;
}

TEST_F(Desligamento, SituacaoDoFluxoERecusaDoQueJaFoiAceito)
{
    aviso(7);
    arquivoEvento = QStringLiteral("S2250.INI");
    ResultadoDesligamento r = envio().aviso(7, 1);
    EXPECT_EQ(r.situacao, QStringLiteral("1"));
    EXPECT_EQ(rescisoes(7, "SIT_ES"), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MESANO FROM ES_CONTROLE WHERE ARQUIVO = 'S-2250'")).toString(),
              QStringLiteral("052026"));
    // the notice again: refused, nothing sent
    const int antes = exchanges;
    r = envio().aviso(7, 1);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.motivo, QStringLiteral("Aviso (S-2250) do funcionário 7 não enviado: o aviso já foi aceito pelo eSocial."));
    EXPECT_EQ(exchanges, antes);

    // the remuneration consulted from this page moves it to "2"
    exec(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, MESANO, MATFUN, PROTOCOLO) VALUES ('S-1200', '052026', 7, "
                        "'1.2.3')"));
    historico();
    r = envio().consultaLinha(7, 1);
    EXPECT_EQ(rescisoes(7, "SIT_ES"), QStringLiteral("2"));

    arquivoEvento = QStringLiteral("S2299.INI");
    exec(QStringLiteral("UPDATE RESCISOES SET IDEPG_ES = NULL"));
    r = envio().desligamento(7, 1);
    EXPECT_TRUE(r.enviado);
    EXPECT_EQ(rescisoes(7, "SIT_ES"), QStringLiteral("3"));
    EXPECT_EQ(rescisoes(7, "IDEPG_ES"), QStringLiteral("052026"));
    const QString recibo = rescisoes(7, "NRREC_ES");
    EXPECT_TRUE(recibo.startsWith(QStringLiteral("1.1."))) << recibo.toStdString();
    r = envio().desligamento(7, 1);
    EXPECT_FALSE(r.enviado);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("já foi aceito"))) << r.motivo.toStdString();
    EXPECT_EQ(logRows(QStringLiteral("S-2299")), 1);
}

TEST_F(Desligamento, SemAvisoEExclusaoSemRecibo)
{
    // no notice: the notice stops, the termination tells and goes on
    ResultadoDesligamento r = envio().aviso(7, 1);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.motivo, QStringLiteral("Aviso não localizado"));
    EXPECT_EQ(exchanges, 0);
    arquivoEvento = QStringLiteral("S2299.INI");
    reciboNaConsulta = false;
    r = envio().desligamento(7, 1);
    EXPECT_TRUE(r.enviado);
    EXPECT_TRUE(prompter->messages().contains(QStringLiteral("Aviso prévio não localizado")));
    EXPECT_EQ(rescisoes(7, "SIT_ES"), QStringLiteral("0")) << "no receipt: situation unchanged";

    // the termination's exclusion needs the receipt of the history row
    historico();
    prompter->clear();
    r = envio().exclusao(7, 1);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Numero do Recibo não localizado")});
    EXPECT_EQ(logRows(QStringLiteral("S-3000")), 0);

    exec(QStringLiteral("UPDATE ES_CONTROLE SET RECIBO = '1.1.0000000000555' WHERE ARQUIVO = 'S-2299'"));
    historico();
    arquivoEvento = QStringLiteral("S3000.INI");
    r = envio().exclusao(7, 1);
    EXPECT_TRUE(r.enviado);
    EXPECT_TRUE(ultimoEvento.contains("[infoExclusao]\r\ntpEvento=S-2299\r\nnrRecEvt=1.1.0000000000555\r\n"));
    EXPECT_TRUE(ultimoEvento.contains("[ideFolhaPagto]\r\nindApuracao=1\r\nperApur=2026-05\r\n"));
    EXPECT_EQ(logRows(QStringLiteral("S-3000")), 1);
    EXPECT_EQ(rescisoes(7, "SIT_ES"), QStringLiteral("0")) << "the exclusion changes no situation";
}

// The situations a clerk may type in the hand edit of a termination: the workflow's values
// and empty, blanks around ignored; anything else is refused.
TEST(SituacaoRescisao, ValoresAceitosNaAlteracaoManual)
{
    const struct {
        const char *valor;
        bool aceita;
    } casos[] = {{"", true},   {" ", true},  {"0", true},  {"1", true},  {"2", true},  {"3", true},
                 {"9", true},  {" 3 ", true}, {"4", false}, {"8", false}, {"X", false}, {"00", false},
                 {"39", false}, {"-1", false}};
    for (const auto &c : casos)
        EXPECT_EQ(situacaoRescisaoValida(QString::fromLatin1(c.valor)), c.aceita) << '"' << c.valor << '"';
}
