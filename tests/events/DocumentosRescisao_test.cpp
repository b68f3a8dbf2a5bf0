// The termination documents: their computed texts, and each form printed on a demo
// termination made through the header operations and the item writer. With
// ZUZAZ_RELATORIOS_PDF set to a folder each form is also written there as a PDF.
#include "RescisaoFixture.h"

#include "events/DocumentosRescisao.h"
#include "events/ItemRescisao.h"
#include "events/screens/PrintAvisoPrevio.h"
#include "events/screens/PrintRelRescisoes.h"
#include "events/screens/PrintRescisao.h"
#include "events/screens/PrintSeguro.h"
#include "events/screens/PrintTermosRescisao.h"
#include "events/screens/TelasEvents.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/report/Report.h"

namespace zuzaz::test {
namespace {

TEST(TextosTermo, TitleByStateAndCopy)
{
    const struct {
        int status, via;
        const char *texto;
        double esquerda;
    } casos[] = {
        {0, 1, "TERMO DE RESCISÃO DO CONTRATO DE TRABALHO", 0},
        {1, 1, "TERMO DE RESCISÃO DO CONTRATO DE TRABALHO", 0},
        {1, 2, "TERMO DE RESCISÃO COMPLEMENTAR DO CONTRATO DE TRABALHO", 60},
        {0, 2, "TERMO DE RESCISÃO DO CONTRATO DE TRABALHO", 0},
        {2, 1, "1 - TERMO DE ADIANTAMENTO RESCISÃO CONTRATO DE TRABALHO", 30},
        {2, 2, "2 - TERMO DE ADIANTAMENTO RESCISÃO CONTRATO DE TRABALHO", 30},
    };
    for (const auto &c : casos) {
        const TituloTermo t = TituloTermoRescisao(c.status, c.via);
        EXPECT_EQ(t.texto, QString::fromUtf8(c.texto)) << c.status << "/" << c.via;
        EXPECT_EQ(t.esquerda, c.esquerda) << c.status << "/" << c.via;
    }
}

TEST(TextosTermo, ItemTextReferenceAndHeading)
{
    EXPECT_EQ(CabecalhoGrupoItens(0), QStringLiteral("V E N C I M E N T O S"));
    EXPECT_EQ(CabecalhoGrupoItens(1), QStringLiteral("D E S C O N T O S"));
    EXPECT_EQ(TextoItemTermo(QStringLiteral("Saldo de Salário"), QStringLiteral("SALDO"), QString()),
              QStringLiteral("Saldo de Salário"));
    EXPECT_EQ(TextoItemTermo(QString(), QStringLiteral("HORAS EXTRAS"), QStringLiteral("MARÇO")),
              QStringLiteral("HORAS EXTRAS(MARÇO)"));
    EXPECT_EQ(ReferenciaItemTermo(dinheiro("20"), QStringLiteral("d")), QStringLiteral("20d"));
    EXPECT_EQ(ReferenciaItemTermo(dinheiro("5.75"), QString()), QStringLiteral("05"));
    EXPECT_EQ(ReferenciaItemTermo(dinheiro("120"), QStringLiteral("h")), QStringLiteral("120h"));
}

TEST(TextosTermo, CnpjCepAndAddressAsTheyAreRead)
{
    EXPECT_EQ(CnpjFormatado(QStringLiteral("13927581000153")), QStringLiteral("13.927.581/0001-53"));
    EXPECT_EQ(CnpjFormatado(QStringLiteral("13.927.581/0001-53")), QStringLiteral("13.927.581/0001-53"));
    EXPECT_EQ(CnpjFormatado(QStringLiteral("123456789012")), QStringLiteral("123456789012"));  // a CEI as stored
    EXPECT_EQ(CepFormatado(QStringLiteral("44990000")), QStringLiteral("44990-000"));
    EXPECT_EQ(CepFormatado(QStringLiteral("4499")), QStringLiteral("4499"));
    EXPECT_EQ(EnderecoComNumero(QStringLiteral("RUA A "), QStringLiteral(" 120")), QStringLiteral("RUA A, 120"));
    EXPECT_EQ(EnderecoComNumero(QStringLiteral("RUA A"), QString()), QStringLiteral("RUA A"));
}

TEST(TextosSeguro, MonthsHoursValuesAndCells)
{
    EXPECT_EQ(MesesSeguroDesemprego(QDate(2026, 1, 15)), (QStringList{"10", "11", "12"}));
    EXPECT_EQ(MesesSeguroDesemprego(QDate(2026, 3, 15)), (QStringList{"12", "01", "02"}));
    EXPECT_EQ(MesesSeguroDesemprego(QDate(2026, 7, 1)), (QStringList{"04", "05", "06"}));
    EXPECT_EQ(JornadaSeguroDesemprego(220), 44);
    EXPECT_EQ(JornadaSeguroDesemprego(8), 8);
    EXPECT_EQ(JornadaSeguroDesemprego(180), 36);
    EXPECT_EQ(ValorSeguroDesemprego(dinheiro("1000.00")), QStringLiteral("001000.00"));
    EXPECT_EQ(ValorSeguroDesemprego(dinheiro("1100.00") + dinheiro("1200.00") + dinheiro("1000.00")),
              QStringLiteral("003300.00"));
    EXPECT_EQ(EspacaTexto(QStringLiteral("AB")).size(), 240);
    EXPECT_TRUE(EspacaTexto(QStringLiteral("AB")).startsWith(QStringLiteral("A   B   ")));
    EXPECT_EQ(EspacaTexto(QString(70, QLatin1Char('X'))).count(QLatin1Char('X')), 60);
    EXPECT_EQ(AvisoSeguroDesemprego(QDate(2026, 3, 20), QDate(2026, 3, 20)), QStringLiteral("1"));
    EXPECT_EQ(AvisoSeguroDesemprego(QDate(2026, 2, 18), QDate(2026, 3, 20)), QStringLiteral("2"));
    EXPECT_EQ(FraseReducaoAviso(QStringLiteral("2"), 7), QStringLiteral("Redução de jornada de trabalho por 02 horas diárias"));
    EXPECT_EQ(FraseReducaoAviso(QStringLiteral("1"), 7),
              QStringLiteral("Ausência ao serviço por 07 dias, sem haver prejuizo do salário integral"));
}

// The fixture's catalogue rows replace the demo's of the same code.
// JOSÉ ROBERTO DA SILVA (2), admitted 01/08/2012, dismissed without cause on 15/12/2026
// with indemnified notice: the header saved through the header operations and the items
// written by the item writer, as the calculation would under the law of 2026:
//  001 balance 5,430.50 / 30 x 15 = 2,715.25
//  201 notice of 14 whole years: 30 + 42 = 72 days (Lei 12.506/2011), 5,430.50 / 30 x 72
//      = 13,033.20 (the 42 days of the years alone were not the notice)
//  202 13th 12/12 = 5,430.50; 203 vacation 5/12 = 2,262.71; 204 its third 754.24
//  501 INSS on the balance: 121.575 + 1,094.25 x 9 % = 220.0575 -> 220.06
//  536 INSS on the 13th alone: 121.575 + 115.3656 + 174.1716 + 1,076.23 x 14 % = 561.78
//  monthly IRRF: 2,715.25 - 607.20 (simplified discount) is exempt: none
//  545 IRRF on the 13th alone: (5,430.50 - 561.78) x 27.5 % - 908.73 = 430.168, less the
//      reduction of Lei 15.270/2025 978.62 - 5,430.50 x 13.3145 % = 255.576: 174.59
//  gross 24,195.90, deductions 956.43, net 23,239.47
class DocumentoDemo : public RescisaoFixture {
protected:
    void SetUp() override
    {
        RescisaoFixture::SetUp();
        demo();
        sessao().MesAno = QStringLiteral("122026");
        // the address as the demo has it (PRACA DA MATRIZ, number 100); a receipt code that
        // box 08 (the activity, CNAE 8411600) must not show
        exec(QStringLiteral("update empresa set cnpj = '13927581000153', bairro = 'CENTRO', numcep = '44990000', "
                            "codirrf = '0561' where codigo = 1"));
        // the fixture's own catalogue codes and form fields, in place of the demo's
        exec(QStringLiteral("delete from rescisoes_campos"));
        const struct {
            const char *codigo, *descricao, *campo, *desc, *tipo;
        } itens[] = {{"001", "SALDO DE SALÁRIO", "50", "Saldo de 15 dias Salário (líquido de 0 faltas e DSR)", "d"},
                     {"201", "AVISO PRÉVIO INDENIZADO", "69", "Aviso Prévio Indenizado", "d"},
                     {"202", "13º SALÁRIO PROPORCIONAL", "63", "13º Salário Proporcional", "/12"},
                     {"203", "FÉRIAS PROPORCIONAIS", "65", "Férias Proporcionais", "/12"},
                     {"204", "TERÇO DE FÉRIAS", "68", "Terço Constitucional de Férias", ""},
                     {"501", nullptr, "112.1", "Previdência Social", ""},
                     {"502", nullptr, "114.1", "IRRF", ""},
                     {"536", nullptr, "112.2", "Previdência Social - 13º Salário", ""},
                     {"545", nullptr, "114.2", "IRRF sobre 13º Salário", ""}};
        for (const auto &i : itens) {
            if (i.descricao)
                exec(QStringLiteral("update or insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts) "
                                    "values (?, 1, ?, 'S', 'S', 'S') matching (codigo, empresa)"),
                     {QString::fromLatin1(i.codigo), QString::fromUtf8(i.descricao)});
            exec(QStringLiteral("insert into rescisoes_campos (codres, descricao, codrde, tipo_pag) values (?, ?, ?, ?)"),
                 {QString::fromLatin1(i.campo), QString::fromUtf8(i.desc), QString::fromLatin1(i.codigo),
                  QString::fromLatin1(i.tipo)});
        }
        ClientDataSet &cds = abreRescisoes();
        AcrescentaRescisao(cds, {1, 2, 1}, QStringLiteral("001002001"), dinheiro("4630.50"), dinheiro("800.00"));
        cds.fieldByName(QStringLiteral("CODAFT")).setAsInteger(2);
        cds.fieldByName(QStringLiteral("AVISO")).setAsDate(QDate(2026, 12, 15));
        cds.fieldByName(QStringLiteral("SAIDA")).setAsDate(QDate(2026, 12, 15));
        cds.fieldByName(QStringLiteral("DATA_GRRF")).setAsDate(QDate(2026, 12, 15));
        ASSERT_TRUE(GravaRescisao(cds, conexao(), 1)) << prompter->messages().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(abreRescisoes().locate(QStringLiteral("CODIGO;VIARES"), {2, 1}));
        auto grava = [this](const char *c, const char *q, const char *v) {
            GravaRdeRes(*dados, QString::fromLatin1(c), QString(), dinheiro(q), dinheiro(v), 0, 0);
        };
        grava("001", "15", "2715.25");
        grava("201", "72", "13033.20");
        grava("202", "12", "5430.50");
        grava("203", "5", "2262.71");
        grava("204", "0", "754.24");
        grava("501", "0", "220.06");
        grava("536", "0", "561.78");
        grava("545", "0", "174.59");
    }
    QString texto(report::Report *r, int pagina = 1)
    {
        r->setPrintMoment(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        return r->prepare().pageTexts(pagina).join(QLatin1Char('|'));
    }
    void salva(report::Report *r, const char *nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
        if (!pasta.isEmpty())
            r->saveToFile(pasta + QLatin1Char('/') + QString::fromLatin1(nome));
    }
};

TEST_F(DocumentoDemo, TerminationFormPrintsTheBoxesItemsByKindAndNet)
{
    TFR_PrintRescisaoNovo f(conexao());
    EXPECT_FALSE(f.abre({1, 2, 2}));
    ASSERT_TRUE(f.abre({1, 2, 1}));
    EXPECT_EQ(f.RLReport1->title(), QStringLiteral("TOLV - Rescisão Contratual Modelo (2013)"));
    const report::PreparedReport p = f.RLReport1->prepare();
    ASSERT_EQ(p.pageCount(), 1) << p.dump().toStdString();
    const QString t = p.pageTexts(1).join(QLatin1Char('|'));
    for (const char *esperado :
         {"TERMO DE RESCISÃO DO CONTRATO DE TRABALHO", "01 - CNPJ/CEI", "|13.927.581/0001-53|", "2 - JOSÉ ROBERTO DA SILVA",
          "|PRACA DA MATRIZ, 100|", "|44990-000|", "|8411600|",
          "|RESCISÃO SEM JUSTA CAUSA|", "|EFETIVO (ESTATUTÁRIO)|", "|5.430,50|01/08/2012|15/12/2026|15/12/2026|01|",
          "V E N C I M E N T O S",
          "50|001|Saldo de 15 dias Salário (líquido de 0 faltas e DSR)|15d|2.715,25", "63|202|13º Salário Proporcional|12/12|5.430,50",
          "TOTAL|24.195,90", "D E S C O N T O S", "112.1|501|Previdência Social|00|220,06",
          "112.2|536|Previdência Social - 13º Salário|00|561,78", "114.2|545|IRRF sobre 13º Salário|00|174,59",
          "TOTAL|956,43", "LÍQUIDO|23.239,47", "A ASSISTÊNCIA NO ATO DE RESCISÃO CONTRATUAL É GRATUITA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << p.dump().toStdString();
    // box 25, the notice date, and box 26, the exit (the demo's dismissal prints its notice
    // date: it printed none)
    EXPECT_EQ(t.count(QStringLiteral("15/12/2026")), 2) << p.dump().toStdString();
    // box 08 is the company's activity, never its income-tax receipt code
    EXPECT_FALSE(t.contains(QStringLiteral("|0561|"))) << p.dump().toStdString();
    salva(f.RLReport1, "rescisao_2013.pdf");
}

TEST_F(DocumentoDemo, EarlierLayoutStoresEachItemsFormField)
{
    // a code without a form field keeps the field it has
    exec(QStringLiteral("delete from rescisoes_campos where codrde = '204'"));
    exec(QStringLiteral("update rderes set codres = '68' where codigo = 2 and empresa = 1 and codrde = '204'"));
    TFR_PrintRescisao f(conexao());
    ASSERT_TRUE(f.abre({1, 2, 1}));
    EXPECT_EQ(scalar(QStringLiteral("select codres from rderes where codigo = 2 and empresa = 1 and codrde = '204'"))
                  .toString(),
              QStringLiteral("68"));
    EXPECT_EQ(scalar(QStringLiteral("select codres from rderes where codigo = 2 and empresa = 1 and codrde = '201'"))
                  .toString(),
              QStringLiteral("69"));
    const QString t = texto(f.RLReport1);
    EXPECT_TRUE(t.contains(QStringLiteral("69|Aviso Prévio Indenizado|72d|13.033,20"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("LÍQUIDO|23.239,47"))) << t.toStdString();
    salva(f.RLReport1, "rescisao_anterior.pdf");
}

// The discharge and homologation terms: the blocks, the net in the statement and the
// signature boxes (the homologation term's own 153 to 155).
TEST_F(DocumentoDemo, TermsPrintTheBlocksTheNetAndTheirSignatureBoxes)
{
    TFR_PrintTermoQuitacaoRescisao q(conexao());
    ASSERT_TRUE(q.abre({1, 2, 1}));
    const QString tq = texto(q.RLReport1);
    TFR_PrintTermoHomologacaoRescisao h(conexao());
    ASSERT_TRUE(h.abre({1, 2, 1}));
    const QString th = texto(h.RLReport1);
    for (const char *comum : {"EMPREGADOR", "TRABALHADOR", "2 - JOSÉ ROBERTO DA SILVA", "RESCISÃO SEM JUSTA CAUSA",
                              "R$ 23.239,47", "150 Assinatura do Empregador ou Preposto", "151 Assinatura do Trabalhador",
                              "152 Assinatura do Responsável Legal do Trabalhador", "156 Informações à CAIXA:",
                              "A ASSISTÊNCIA NO ATO DE RESCISÃO CONTRATUAL É GRATUITA"}) {
        EXPECT_TRUE(tq.contains(QString::fromUtf8(comum))) << comum << "\n" << tq.toStdString();
        EXPECT_TRUE(th.contains(QString::fromUtf8(comum))) << comum << "\n" << th.toStdString();
    }
    EXPECT_TRUE(tq.contains(QStringLiteral("TERMO DE QUITAÇÃO DE RESCISÃO DO CONTRATO DE TRABALHO")));
    EXPECT_TRUE(th.contains(QStringLiteral("TERMO DE HOMOLOGAÇÃO DE RESCISÃO DO CONTRATO DE TRABALHO")));
    for (const char *so : {"153 Carimbo e Assinatura do Assistente", "154 Nome do Órgão Homologador", "155 Resalvas"}) {
        EXPECT_TRUE(th.contains(QString::fromUtf8(so))) << so;
        EXPECT_FALSE(tq.contains(QString::fromUtf8(so))) << so;
    }
    salva(q.RLReport1, "termo_quitacao.pdf");
    salva(h.RLReport1, "termo_homologacao.pdf");
}

// The period report: the company's terminations with exit in the period, the total INSS
// base as BASINSS + DECIMO, the FGTS fine's base and amount, and the totals; a termination
// of another company or outside the period is left out.
TEST_F(DocumentoDemo, PeriodReportListsThePeriodsTerminationsWithTotals)
{
    exec(QStringLiteral("update rescisoes set basinss = 10320.20, decimo = 5430.50, basemp = 10320.20, "
                        "base_multafgts = 10400, multafgts = 4160 where codigo = 2 and empresa = 1"));
    rescisao(8, 1, 1, 1, QStringLiteral("112026"), 2, QDate(2026, 11, 30));
    exec(QStringLiteral("insert into rescisoes (codigo, empresa, viares, status, saida, liquido) "
                        "values (2, 2, 1, 1, '2026-12-10', 99999)"));
    TFR_PrintRelrescisoes r(conexao());
    r.abre(1, QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(r.RLReport1->title(), QStringLiteral("TOLV - Relatório de Rescisões Período"));
    const QString t = texto(r.RLReport1);
    for (const char *esperado : {"Recisões do Período..: 01/12/2026 a 31/12/2026", "B A S E S   P A R A   C A L C U L O S",
                                 "|2|JOSÉ ROBERTO DA SILVA|15/12/2026|24.195,90|956,43|23.239,47|10.320,20|",
                                 "|5.430,50|10.320,20|15.750,70|10.400,00|4.160,00", "TOTAIS|24.195,90|956,43|23.239,47",
                                 "MULTA DO FGTS", "LÍQUIDO"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("LUÍS FERNANDO")));
    EXPECT_FALSE(t.contains(QStringLiteral("99.999")));
    EXPECT_FALSE(t.contains(QString::fromUtf8("LIQUÍDO")));
    salva(r.RLReport1, "relatorio_rescisoes.pdf");
}

// The unemployment-insurance request: the boxes spread over the cells, the months before
// the December exit, the weekly hours of a 200-hour month and the remunerations.
TEST_F(DocumentoDemo, UnemploymentRequestSpreadsTheBoxes)
{
    exec(QStringLiteral("update rescisoes set rem_ant = 1000, rem_penultimo = 1100, rem_atual = 1200, meses_trab = 7, "
                        "sal_ultimosmeses = 'S' where codigo = 2 and empresa = 1"));
    TFR_PrintSeguro s(conexao());
    ASSERT_TRUE(s.abre({1, 2, 1}));
    const QString t = texto(s.RLReport1);
    auto celulas = [](const char *v) { return EspacaTexto(QString::fromUtf8(v)).trimmed(); };
    for (const QString &esperado :
         {celulas("JOSÉ ROBERTO DA SILVA"), celulas("ANA LÚCIA DA SILVA"), celulas("AVENIDA GETÚLIO VARGAS1520  SÃO JOSÉ"),
          celulas("0234567"), celulas("0023"), celulas("151226"), celulas("031176"), celulas("40"), celulas("09"),
          celulas("10"), celulas("11"), celulas("001000.00"), celulas("001100.00"), celulas("001200.00"),
          celulas("003300.00"), celulas("237  0456"), celulas("07")})
        EXPECT_TRUE(t.contains(QLatin1Char('|') + esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("|1|")));  // sex: 0 prints 1; notice on the exit day: indemnified
    salva(s.RLReport1, "seguro_desemprego.pdf");
}

// The notice letters from the employee's latest notice: heading and sub-heading, the
// first words of the body, the days and exit date of a worked notice and its reduction.
TEST_F(DocumentoDemo, NoticeLettersPrintTheirHeadingsBodiesAndExtraFields)
{
    exec(QStringLiteral("insert into rescisao_aviso (matfun, empresa, data_aviso, data_saida, dias_aviso, dias_antes, "
                        "reducao) values (2, 1, '2026-11-13', '2026-12-15', 33, 7, '1')"));
    TFR_PrintAviso a1(conexao());
    EXPECT_FALSE(a1.abre(1, 5));  // no notice
    const struct {
        CartaAvisoBase *carta;
        const char *pdf;
        std::vector<const char *> esperados;
    } casos[] = {
        {new TFR_PrintAviso(conexao()), "aviso_1.pdf",
         {"AVISO PRÉVIO - INDENIZADO", "Empregador para Empregado",
          "Nos Termos do art 487 a 491 da CLT, comunicamos que descidimos rescidir seu contrato de trabalho a partir 13/11/2026"}},
        {new TFR_PrintAvso1(conexao()), "aviso_2.pdf",
         {"AVISO PRÉVIO - INDENIZADO", "Empregado para Empregador", "2 - JOSÉ ROBERTO DA SILVA",
          "Venho por meio desta, solicitar a rescisão do meu Contrato de Trabalho com essa Empresa/Entidade, pois por"}},
        {new TFR_PrintAviso2(conexao()), "aviso_3.pdf",
         {"AVISO PRÉVIO - TRABALHADO", "Empregado para Empregador", "O Empregado acima solicita ser dispensado ao fim de 33",
          "15/12/2026"}},
        {new TFR_PrintAviso3(conexao()), "aviso_4.pdf",
         {"AVISO PRÉVIO - TRABALHADO", "Empregador para Empregado",
          "O empregado acima fica notificado de que será dispensado ao fim de 33",
          "Ausência ao serviço por 07 dias, sem haver prejuizo do salário integral"}},
        {new TFR_PrintComTerCont(conexao()), "aviso_5.pdf",
         {"Comunicamos que seu contrato de experiência termina nesta data."}},
    };
    for (const auto &c : casos) {
        std::unique_ptr<CartaAvisoBase> dono(c.carta);
        ASSERT_TRUE(c.carta->abre(1, 2));
        const QString t = texto(c.carta->RLReport1);
        EXPECT_TRUE(t.contains(QStringLiteral("JOSÉ ROBERTO DA SILVA"))) << c.pdf;
        for (const char *e : c.esperados)
            EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << c.pdf << ": " << e << "\n" << t.toStdString();
        salva(c.carta->RLReport1, c.pdf);
    }
    TFR_PrintAvso1 a2(conexao());
    EXPECT_EQ(a2.RLReport1->title(), QStringLiteral("TOLV - Aviso Prèvio "));
}

// The terminations screen reaches every document and the credit by name.
TEST(RegistroDocumentos, EveryDocumentIsRegisteredByName)
{
    registraTelasEvents();
    for (const char *nome :
         {"TFR_PrintRescisaoNovo", "TFR_PrintRescisao", "TFR_PrintTermoQuitacaoRescisao", "TFR_PrintTermoHomologacaoRescisao",
          "TFR_PrintRelrescisoes", "TFR_PrintSeguro", "TFR_PrintAviso", "TFR_PrintAvso1", "TFR_PrintAviso2",
          "TFR_PrintAviso3", "TFR_PrintComTerCont", "RescisoesImprimeBanco", "RescisoesGeraArqBanco",
          "RescisaoGravaHistorico"})
        EXPECT_TRUE(isActionRegistered(QString::fromLatin1(nome))) << nome;
}

} // namespace
} // namespace zuzaz::test
