// The termination (S-2299) in the layout in force: the file byte for byte with the notice's
// date, the pay items' quantities, and the sends with the termination's workflow situation;
// the notice event (S-2250), refused since eSocial no longer receives it; the termination's
// exclusion (S-3000).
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
        exec(QStringLiteral("INSERT INTO PLANO_SAUDE (CODIGO, CNPJ, NOME, CNES) VALUES (3, '44555666000181', "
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
        std::vector<const char *> ausentes;
    } casos[] = {
        {"0", "0", "indPagtoAPI=N\r\npensAlim=0\r\n", {"dtProjFimAPI", "percAliment", "vrAlim"}},
        {"1518", "0", "indPagtoAPI=S\r\ndtProjFimAPI=30/05/2026\r\npensAlim=0\r\n", {"percAliment", "vrAlim"}},
        {"0", "350.5", "indPagtoAPI=N\r\npensAlim=2\r\nvrAlim=350,50\r\n", {"dtProjFimAPI", "percAliment"}},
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
        for (const char *a : c.ausentes)
            EXPECT_FALSE(s.contains(a)) << a;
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
    // the health plan is no longer declared in the termination
    d.temPlano = true;
    d.valorPlano = Currency::fromInt(300);
    EXPECT_FALSE(s2299(d).contains("detOper"));
    EXPECT_FALSE(s2299(d).contains("detPlano"));
}

TEST_F(Desligamento, AvisoRecusadoEDesligamentoGoldenComADataDoAviso)
{
    aviso(7);
    arquivoEvento = QStringLiteral("S2250.INI");
    ResultadoDesligamento r = envio().aviso(7, 1);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.motivo, QStringLiteral("O eSocial não recebe mais o evento S-2250 (Aviso Prévio): o aviso prévio é "
                                       "informado no desligamento (S-2299). Nada foi enviado."));
    EXPECT_EQ(exchanges, 0);
    EXPECT_FALSE(troca.tem(QStringLiteral("S2250.INI")));
    EXPECT_EQ(logRows(QStringLiteral("S-2250")), 0);

    exec(QStringLiteral("UPDATE RESCISOES SET SIT_ES = '2'"));
    arquivoEvento = QStringLiteral("S2299.INI");
    r = envio().desligamento(7, 1);
    ASSERT_TRUE(r.enviado) << r.motivo.toStdString();
    EXPECT_TRUE(confereGolden(QStringLiteral("S2299_desligamento.INI"), ultimoEvento));
    // the notice travels inside the termination
    EXPECT_TRUE(ultimoEvento.contains("\r\ndtDeslig=20/05/2026\r\ndtAvPrv=20/04/2026\r\n")) << ultimoEvento.toStdString();
    // hours and absences: quantity and factor (the company's overtime rate for item 110, as
    // the S-1200 declares it, never the quantity again); other items the value alone
    EXPECT_TRUE(ultimoEvento.contains("codRubr=ZZ110\r\nideTabRubr=ZZ110\r\nqtdRubr=10,00\r\nfatorRubr=50,00\r\n"
                                      "vrRubr=250,00\r\n"));
    EXPECT_FALSE(ultimoEvento.contains("Rubr=0,00")) << "zero quantities and factors are left out";
    EXPECT_TRUE(ultimoEvento.contains("codRubr=ZZ101\r\nideTabRubr=ZZ101\r\nvrRubr=2000,00\r\n"));
    const QStringList nomes = nomesEscritos(ultimoEvento);
    for (const char *n : {"nisTrab", "vrUnit", "detOper", "detPlano", "quarentena", "nrCertObito", "cnpjSucessora"})
        EXPECT_FALSE(nomes.contains(QLatin1String(n))) << n;
}

TEST_F(Desligamento, SituacaoDoFluxoERecusaDoQueJaFoiAceito)
{
    // a notice accepted under the older layout left the termination at "1"
    exec(QStringLiteral("UPDATE RESCISOES SET SIT_ES = '1'"));
    ResultadoDesligamento r;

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
    // no notice: the termination tells and goes on, without the notice's date
    ResultadoDesligamento r;
    arquivoEvento = QStringLiteral("S2299.INI");
    reciboNaConsulta = false;
    r = envio().desligamento(7, 1);
    EXPECT_TRUE(r.enviado);
    EXPECT_TRUE(prompter->messages().contains(QStringLiteral("Aviso prévio não localizado")));
    EXPECT_FALSE(ultimoEvento.contains("dtAvPrv"));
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
    EXPECT_FALSE(ultimoEvento.contains("ideFolhaPagto")) << "a termination is no periodic event";
    EXPECT_TRUE(ultimoEvento.contains("[ideTrabalhador]\r\ncpfTrab="));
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

// The company's CNPJ and the worker's CPF are checked before the termination is written: a
// wrong check digit and a number of one repeated digit alike, named with the employee,
// nothing written nor logged.
TEST_F(Desligamento, NumerosDeDocumentoConferidosAntesDeGravar)
{
    struct Caso {
        const char *sql;
        const char *falta;
    };
    const Caso casos[] = {
        {"UPDATE EMPRESA SET CNPJ = '12345678000190' WHERE CODIGO = 1",
         "CNPJ da empresa válido (o informado, 12345678000190, tem dígito verificador errado)"},
        {"UPDATE EMPRESA SET CNPJ = NULL WHERE CODIGO = 1", "CNPJ da empresa"},
        {"UPDATE FUNCIONARIOS SET CPF = '44444444444' WHERE CODIGO = 7",
         "CPF do funcionário válido (o informado, 44444444444, tem dígito verificador errado)"},
    };
    arquivoEvento = QStringLiteral("S2299.INI");
    exec(QStringLiteral("UPDATE RESCISOES SET SIT_ES = '2'"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '11222333000181' WHERE CODIGO = 1"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '31847620507' WHERE CODIGO = 7"));
        exec(QString::fromUtf8(c.sql));
        prompter->clear();
        const ResultadoDesligamento r = envio().desligamento(7, 1);
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(r.motivo, QStringLiteral("Desligamento (S-2299) do funcionário 7 - ANA PAULA SANTOS não enviado: "
                                           "preencha ")
                                + QString::fromUtf8(c.falta) + QLatin1Char('.'));
        EXPECT_EQ(prompter->messages(), QStringList{r.motivo});
        EXPECT_EQ(exchanges, 0);
        EXPECT_FALSE(troca.tem(QStringLiteral("S2299.INI")));
        EXPECT_EQ(logRows(QStringLiteral("S-2299")), 0);
    }
}

// infoSimples goes in the termination only for an employer whose S-1000 classification is
// the Simples Nacional's with the substituted contribution (table 08 code 03), where it is
// required; any other employer writes none of it, whatever the company record keeps.
TEST_F(Desligamento, InfoSimplesSoComAClassificacaoQueOAdmite)
{
    struct Caso {
        const char *classTrib;   // nullptr: not filled in
        const char *indSimples;  // nullptr: not filled in
        const char *esperado;    // the group written; "" none; nullptr refused
    } casos[] = {
        {"03", "1", "[infoSimples0101]\r\nindSimples=1\r\n"},
        {"03", "3", "[infoSimples0101]\r\nindSimples=3\r\n"},
        {"03", nullptr, nullptr},
        {"01", "2", ""},
        {"85", "2", ""},
        {"99", "1", ""},
        {nullptr, "2", ""},
    };
    arquivoEvento = QStringLiteral("S2299.INI");
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.classTrib ? c.classTrib : "-") + " " + (c.indSimples ? c.indSimples : "-"));
        exec(QStringLiteral("UPDATE EMPRESA SET ES1000_18 = ?, IND_SIMPLES = ? WHERE CODIGO = 1"),
             {c.classTrib ? QVariant(QString::fromLatin1(c.classTrib)) : QVariant(),
              c.indSimples ? QVariant(QString::fromLatin1(c.indSimples)) : QVariant()});
        exec(QStringLiteral("UPDATE RESCISOES SET SIT_ES = '2'"));
        prompter->clear();
        ultimoEvento.clear();
        const int antes = logRows(QStringLiteral("S-2299"));
        const ResultadoDesligamento r = envio().desligamento(7, 1);
        if (!c.esperado) {
            EXPECT_FALSE(r.enviado);
            EXPECT_EQ(r.motivo, QStringLiteral("Desligamento (S-2299) do funcionário 7 - ANA PAULA SANTOS não enviado: "
                                               "preencha o Enquadramento Simples eSocial no cadastro da empresa."));
            EXPECT_EQ(logRows(QStringLiteral("S-2299")), antes);
            continue;
        }
        ASSERT_TRUE(r.enviado) << r.motivo.toStdString();
        if (*c.esperado)
            EXPECT_TRUE(ultimoEvento.contains(c.esperado)) << ultimoEvento.toStdString();
        else
            EXPECT_FALSE(ultimoEvento.contains("infoSimples")) << ultimoEvento.toStdString();
    }
}
