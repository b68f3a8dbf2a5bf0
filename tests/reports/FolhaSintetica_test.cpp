// The one-line-per-employee sheets read back through the kit's text model: the SIGA sheet's
// secretariat and sector totals and its texts, the summarised sheet's split of gross and
// deductions and its totals.
#include "RelatorioFixture.h"

#include "platform/report/Report.h"
#include "reports/FolhasPagamento.h"
#include "reports/screens/PrintFlPlan.h"
#include "reports/screens/PrintFolhaSiga.h"

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::Relatorio;

namespace {

class FolhaSintetica : public Relatorio {
protected:
    void SetUp() override
    {
        Relatorio::SetUp();
        sessao().NumTabSalarios = 1;
        sessao().MesAno = Mes;
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
    }
    static QStringList textos(const PreparedReport &p, const char *elemento)
    {
        QStringList r;
        for (const TextEntry &t : p.textModel())
            if (t.element == QString::fromLatin1(elemento))
                r << t.text;
        return r;
    }
    QString soma(const char *coluna, const char *filtro)
    {
        return Currency::fromVariant(exec(QStringLiteral("SELECT SUM(%1) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"
                                                         " AND MATFUN IN (1, 4, 5) AND %2")
                                              .arg(QString::fromLatin1(coluna), QString::fromLatin1(filtro)),
                                          {Mes})
                                         .rows[0][0])
            ->toBrazilian(2);
    }
};

TEST_F(FolhaSintetica, SigaSheetTotalsBySectorAndSecretariat)
{
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET NOMECARGO = 'MOTORISTA DE VEICULOS PESADOS E MAQUINAS AGRICOLAS'"
                        " WHERE CODIGO = '01002' AND EMPRESA = 1 AND TABELA = 1"));
    exec(QStringLiteral("UPDATE FOLGERAL SET LOTE = 7 WHERE EMPRESA = 1 AND MATFUN = 1"));
    abreZuzaz().setIndexFieldNames(QStringLiteral("CODSEC;CODSET;NOME"));
    TFR_PrintFLSIGA form(*relat, *dados);
    form.RLLabel2->setCaption(QString::fromUtf8("Referente ao Mês..: Dezembro/2026"));
    const PreparedReport p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBText2"), (QStringList{QStringLiteral("ANA"), QStringLiteral("DIEGO"), QStringLiteral("ELISA")}));
    EXPECT_EQ(textos(p, "RLLabel10"), (QStringList{QStringLiteral("001 - ADMINISTRACAO"), QStringLiteral("002 - EDUCACAO")}));
    // job and sector names kept to 40 characters; a job missing from the table prints empty
    EXPECT_EQ(textos(p, "RLDBText4"), (QStringList{QStringLiteral("AUXILIAR"),
                                                   QStringLiteral("MOTORISTA DE VEICULOS PESADOS E MAQUINAS")}));
    EXPECT_EQ(textos(p, "RLDBText5"), (QStringList{QStringLiteral("SAUDE"), QStringLiteral("ESCOLA"), QStringLiteral("ESCOLA")}));
    // one sector per secretariat here: each sector's totals are its secretariat's
    for (const char *coluna : {"Bruto", "Descto", "Liquido"}) {
        const char *campo = QByteArray(coluna) == "Bruto" ? "BRUTO" : QByteArray(coluna) == "Descto" ? "DESCTO" : "LIQUIDO";
        const QStringList esperado{soma(campo, "CODSET = '001001001'"), soma(campo, "CODSET = '002001001'")};
        EXPECT_EQ(textos(p, (QByteArray("Setor") + coluna).constData()), esperado) << coluna;
        EXPECT_EQ(textos(p, (QByteArray("Secretaria") + coluna).constData()), esperado) << coluna;
    }
    // the reference names the month and batch of the first row, replacing the caller's
    EXPECT_EQ(textos(p, "RLLabel2").value(0), QString::fromUtf8("Referente ao Mês..: 12/2026 Lote - 7"));
}

TEST_F(FolhaSintetica, SummarisedSheetSplitsGrossAndDeductions)
{
    ClientDataSet &z = abreZuzaz();
    z.setIndexFieldNames(QStringLiteral("NOME"));
    TFR_PrintFlPlan form(*relat, *dados);
    form.preenche();
    form.Titulo->setCaption(QString::fromUtf8("ZUZAZ DE PAGAMENTO RESUMIDA MÊS 12/2026"));
    const PreparedReport p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBText2"), (QStringList{QStringLiteral("ANA"), QStringLiteral("DIEGO"), QStringLiteral("ELISA")}));
    // salary = item 101; the vacation item and the additional are other earnings; 502 is the IRRF
    const struct {
        const char *elemento;
        QStringList linhas;
    } colunas[] = {
        {"RLDBText3", {QStringLiteral("2.345,67"), QStringLiteral("1.518,33"), QStringLiteral("3.000,10")}},
        {"RLDBText4", {QStringLiteral("0,00"), QStringLiteral("65,00"), QStringLiteral("0,20")}},
        {"RLDBText5", {QStringLiteral("2.345,67"), QStringLiteral("1.583,33"), QStringLiteral("3.000,30")}},
        {"RLDBText6", {QStringLiteral("187,65"), QStringLiteral("113,87"), QStringLiteral("330,01")}},
        {"RLDBText7", {QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("12,34")}},
        {"RLDBText8", {QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")}},
        {"RLDBText9", {QStringLiteral("187,65"), QStringLiteral("113,87"), QStringLiteral("342,35")}},
    };
    for (const auto &c : colunas)
        EXPECT_EQ(textos(p, c.elemento), c.linhas) << c.elemento;
    EXPECT_EQ(textos(p, "RLDBResult1"), QStringList{QStringLiteral("6.864,10")});
    EXPECT_EQ(textos(p, "RLDBResult3"), QStringList{relat->TBRUTO().toBrazilian(2)});
    EXPECT_EQ(textos(p, "RLDBResult7"), QStringList{relat->TDESC().toBrazilian(2)});
    EXPECT_EQ(textos(p, "RLDBResult8"), QStringList{relat->TOTAL().toBrazilian(2)});
    EXPECT_EQ(z.fieldByName(QStringLiteral("NOME")).asString().trimmed(), QStringLiteral("ANA")) << "the list is given back";
}

} // namespace
