// The termination documents: their computed texts, and each form printed on a demo
// termination made through the header operations and the item writer. With
// ZUZAZ_RELATORIOS_PDF set to a folder each form is also written there as a PDF.
#include "RescisaoFixture.h"

#include "events/DocumentosRescisao.h"
#include "events/ItemRescisao.h"
#include "events/screens/PrintRescisao.h"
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

// JOSÉ ROBERTO DA SILVA (2) dismissed without cause on 15/12/2026 with indemnified
// notice: the header saved through the header operations and the items written by the
// item writer, as the calculation would.
class DocumentoDemo : public RescisaoFixture {
protected:
    void SetUp() override
    {
        RescisaoFixture::SetUp();
        demo();
        sessao().MesAno = QStringLiteral("122026");
        exec(QStringLiteral("update empresa set cnpj = '13927581000153', endereco = 'PRAÇA DA MATRIZ, 1', "
                            "bairro = 'CENTRO', numcep = '44990000', codirrf = '841160' where codigo = 1"));
        const struct {
            const char *codigo, *descricao, *campo, *desc, *tipo;
        } itens[] = {{"001", "SALDO DE SALÁRIO", "50", "Saldo de 15 dias Salário (líquido de 0 faltas e DSR)", "d"},
                     {"201", "AVISO PRÉVIO INDENIZADO", "69", "Aviso Prévio Indenizado", "d"},
                     {"202", "13º SALÁRIO PROPORCIONAL", "63", "13º Salário Proporcional", "/12"},
                     {"203", "FÉRIAS PROPORCIONAIS", "65", "Férias Proporcionais", "/12"},
                     {"204", "TERÇO DE FÉRIAS", "68", "Terço Constitucional de Férias", ""},
                     {"501", nullptr, "112.1", "Previdência Social", ""},
                     {"502", nullptr, "114.1", "IRRF", ""}};
        for (const auto &i : itens) {
            if (i.descricao)
                exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao, inss, ir, fgts) "
                                    "values (?, 1, ?, 'S', 'S', 'S')"),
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
        grava("201", "42", "7603.70");
        grava("202", "12", "5430.50");
        grava("203", "5", "2262.71");
        grava("204", "0", "754.24");
        grava("501", "0", "951.63");
        grava("502", "0", "2105.10");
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
         {"TERMO DE RESCISÃO DO CONTRATO DE TRABALHO", "01 - CNPJ/CEI", "|13927581000153|", "2 - JOSÉ ROBERTO DA SILVA",
          "|RESCISÃO SEM JUSTA CAUSA|", "|EFETIVO (ESTATUTÁRIO)|", "|5.430,50|01/08/2012|15/12/2026|01|",
          "V E N C I M E N T O S",
          "50|001|Saldo de 15 dias Salário (líquido de 0 faltas e DSR)|15d|2.715,25", "63|202|13º Salário Proporcional|12/12|5.430,50",
          "TOTAL|18.766,40", "D E S C O N T O S", "112.1|501|Previdência Social|00|951,63", "TOTAL|3.056,73",
          "LIQUÍDO|15.709,67", "A ASSISTÊNCIA NO ATO DE RESCISÃO CONTRATUAL É GRATUITA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << p.dump().toStdString();
    // the cause prints no notice date (IMP_AVISO "N")
    EXPECT_EQ(t.count(QStringLiteral("15/12/2026")), 1) << p.dump().toStdString();
    salva(f.RLReport1, "rescisao_2013.pdf");
}

TEST_F(DocumentoDemo, EarlierLayoutStoresEachItemsFormField)
{
    TFR_PrintRescisao f(conexao());
    ASSERT_TRUE(f.abre({1, 2, 1}));
    EXPECT_EQ(scalar(QStringLiteral("select codres from rderes where codigo = 2 and empresa = 1 and codrde = '201'"))
                  .toString(),
              QStringLiteral("69"));
    const QString t = texto(f.RLReport1);
    EXPECT_TRUE(t.contains(QStringLiteral("69|Aviso Prévio Indenizado|42d|7.603,70"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("LIQUÍDO|15.709,67"))) << t.toStdString();
    salva(f.RLReport1, "rescisao_anterior.pdf");
}

} // namespace
} // namespace zuzaz::test
