// The complementary payroll sheets read back through the kit's text model: which payments
// each lists, the complementary items only, the footers and the payment box.
#include "RelatorioFixture.h"

#include "platform/report/Report.h"
#include "reports/FolhasPagamento.h"
#include "reports/screens/PrintFolhaAnalitica.h"

#include <QDir>

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::Relatorio;
using Modelo = TFR_PrintFolhaAnalitica::Modelo;

namespace {

// ANA (batch 1, remittance R1) and DIEGO (batch 2, R2) have complementary items (kind 9);
// BRUNO too, in batch 1/R1, but his sector is unmarked in the sector register; ELISA has none.
class FolhaComplementar : public Relatorio {
protected:
    void SetUp() override
    {
        Relatorio::SetUp();
        sessao().NumTabSalarios = 1;
        sessao().MesAno = Mes;
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
        item(1, 1, Mes, "150", "300.00", 9);
        item(1, 1, Mes, "501", "33.00", 9);
        exec(QStringLiteral("UPDATE RDEGERAL SET OBSERVACAO = 'DIFERENCA NOVEMBRO' WHERE MATFUN = 1 AND CODRDE = '150'"));
        item(1, 4, Mes, "150", "100.00", 9);
        item(1, 2, Mes, "150", "50.00", 9);
        exec(QStringLiteral("UPDATE FOLGERAL SET REMERSSA = 'R1' WHERE EMPRESA = 1 AND MATFUN IN (1, 2)"));
        exec(QStringLiteral("UPDATE FOLGERAL SET LOTE = 2, REMERSSA = 'R2' WHERE EMPRESA = 1 AND MATFUN = 4"));
        exec(QStringLiteral("UPDATE SETORES SET IMPRIM = 1 WHERE EMPRESA = 1 AND CODIGO = '001001002'"));
    }
    // Writes the report to <ZUZAZ_RELATORIOS_PDF>/<nome>.pdf when the folder is given.
    static void grava(Report *r, const char *nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        r->saveToFile(QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".pdf")));
    }
    static QStringList textos(const PreparedReport &p, const char *elemento)
    {
        QStringList r;
        for (const TextEntry &t : p.textModel())
            if (t.element == QString::fromLatin1(elemento))
                r << t.text;
        return r;
    }
};

TEST_F(FolhaComplementar, BatchSheetListsThePaymentsOfTheBatchWithTheirOwnBox)
{
    const struct {
        bool soLote;
        QStringList nomes, brutos, caixa;
    } casos[] = {
        {true, {QStringLiteral("ANA")}, {QStringLiteral("300,00")},
         {QStringLiteral("300,00"), QStringLiteral("33,00"), QStringLiteral("267,00"), QStringLiteral("1")}},
        {false, {QStringLiteral("ANA"), QStringLiteral("DIEGO")}, {QStringLiteral("300,00"), QStringLiteral("100,00")},
         {QStringLiteral("400,00"), QStringLiteral("33,00"), QStringLiteral("367,00"), QStringLiteral("2")}},
    };
    for (const auto &c : casos) {
        TFR_PrintFolhaAnalitica form(Modelo::PrintFolRecursoComp, *relat, *dados);
        form.abreLote(Mes, 1, 1, c.soLote, 1, QStringLiteral("R1"));
        form.Referencia->setCaption(QString::fromUtf8("Complementar Ref. ao Mês..: Dezembro/2026"));
        const PreparedReport p = form.RLReport1->prepare();
        // The net's caption is spelled "LÍQUIDO".
        EXPECT_TRUE(textos(p, "RLLabel14").contains(QString::fromUtf8("LÍQUIDO")));
        if (!c.soLote)
            grava(form.RLReport1, "folha_complementar_lote");
        EXPECT_EQ(textos(p, "RLDBText2"), c.nomes) << c.soLote;
        EXPECT_EQ(textos(p, "RLDBText24"), c.brutos) << c.soLote;
        const QStringList caixa{textos(p, "RLDBResult1").value(0), textos(p, "RLDBResult2").value(0),
                                textos(p, "RLDBResult3").value(0), textos(p, "RLDBResult4").value(0)};
        EXPECT_EQ(caixa, c.caixa) << c.soLote;
        // only the complementary items, never the month's salary
        EXPECT_FALSE(textos(p, "RLDBText10").contains(QStringLiteral("101"))) << c.soLote;
        EXPECT_TRUE(textos(p, "RLDBText10").contains(QStringLiteral("150"))) << c.soLote;
        // the debit account of the sector under the title
        EXPECT_EQ(textos(p, "RLLabel20").value(0), QStringLiteral("12345 - FUNDO MUNICIPAL")) << c.soLote;
    }
}

TEST_F(FolhaComplementar, AlphabeticalSheetFollowsTheCallersFilter)
{
    ClientDataSet &z = *relat->CDS_ZuzazComp;
    z.paramByName(QStringLiteral("wmes")).setAsString(Mes);
    z.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    z.paramByName(QStringLiteral("wtab")).setAsInteger(1);
    z.setIndexFieldNames(QStringLiteral("NOME"));
    z.open();
    EXPECT_EQ(inteiros(z, QStringLiteral("MATFUN")), (QList<qint64>{1, 4}));
    z.setFilter(QStringLiteral("LOTE = 2"));
    z.setFiltered(true);
    TFR_PrintFolhaAnalitica form(Modelo::PritFlCompAlfa, *relat, *dados);
    form.Referencia->setCaption(QStringLiteral("COMPLEMENTAR - 12/2026"));
    const PreparedReport p = form.RLReport1->prepare();
    grava(form.RLReport1, "folha_complementar_alfa");
    EXPECT_EQ(textos(p, "RLDBText2"), QStringList{QStringLiteral("DIEGO")});
    EXPECT_EQ(textos(p, "RLDBText10"), QStringList{QStringLiteral("150")});
    EXPECT_EQ(textos(p, "RLDBText24"), QStringList{QStringLiteral("100,00")});
    EXPECT_EQ(textos(p, "RLDBText26"), QStringList{QStringLiteral("100,00")});
    EXPECT_FALSE(textos(p, "UltimaPagina").isEmpty());
    EXPECT_TRUE(textos(p, "RLDBResult1").isEmpty()) << "no payment box";
}

TEST_F(FolhaComplementar, EmployeeSheetPrintsTheHeaderLessHisPayment)
{
    exec(QStringLiteral("INSERT INTO FOLCOMP (MATFUN, EMPRESA, MESANO, DATPAG, BASINSS, BRUTO, DESCTO, LIQUIDO)"
                        " VALUES (1, 1, ?, '2026-12-28', 100, 300, 33, 267)"),
         {Mes});
    // another date and another company are not his payment of the date
    exec(QStringLiteral("INSERT INTO FOLCOMP (MATFUN, EMPRESA, MESANO, DATPAG, BRUTO) VALUES (1, 1, ?, '2026-12-29', 999)"),
         {Mes});
    exec(QStringLiteral("INSERT INTO FOLCOMP (MATFUN, EMPRESA, MESANO, DATPAG, BRUTO) VALUES (1, 2, ?, '2026-12-28', 888)"),
         {Mes});
    ClientDataSet &z = abreZuzaz();
    z.setFilter(QStringLiteral("MATFUN = 1"));
    z.setFiltered(true);
    const auto cab = exec(QStringLiteral("SELECT BASINSS, BRUTO, DESCTO, LIQUIDO FROM FOLGERAL WHERE EMPRESA = 1"
                                         " AND MATFUN = 1 AND MESANO = ?"),
                          {Mes});
    auto menos = [&](int col, const char *pago) {
        return (*Currency::fromVariant(cab.rows[0][col]) - zuzaz::test::dinheiro(pago)).toBrazilian(2);
    };
    TFR_PrintFolhaAnalitica form(Modelo::PrintFlCompSetor, *relat, *dados);
    form.setDataPagamento(QDate(2026, 12, 28));
    form.Referencia->setCaption(QString::fromUtf8("Complementar Ref. ao Mês..: Dezembro/2026"));
    const PreparedReport p = form.RLReport1->prepare();
    grava(form.RLReport1, "folha_complementar_funcionario");
    EXPECT_EQ(textos(p, "RLDBText2"), QStringList{QStringLiteral("ANA")});
    EXPECT_EQ(textos(p, "RLDBText20"), QStringList{menos(0, "100")});
    EXPECT_EQ(textos(p, "RLDBText24"), QStringList{menos(1, "300")});
    EXPECT_EQ(textos(p, "RLDBText25"), QStringList{menos(2, "33")});
    EXPECT_EQ(textos(p, "RLDBText26"), QStringList{menos(3, "267")});
    const QStringList descricoes = textos(p, "RLDBText11");
    ASSERT_EQ(descricoes.size(), 2);
    EXPECT_TRUE(descricoes[0].endsWith(QStringLiteral(" (DIFERENCA NOVEMBRO)"))) << descricoes[0].toStdString();
    EXPECT_FALSE(descricoes[1].contains(QLatin1Char('('))) << descricoes[1].toStdString();
    EXPECT_TRUE(textos(p, "RLDBText6").isEmpty()) << "no job line";
}

} // namespace
