#include "SefipFixture.h"

#include "statutory/screens/Sefip.h"
#include "statutory/screens/SefipConferencia.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace zuzaz;

namespace {

// The SEFIP screen's checks of a built competence: two workers of the payroll in
// two tax allocation units.
class SefipConferenciaScreen : public test::SefipFixture {
protected:
    void SetUp() override
    {
        SefipFixture::SetUp();
        anterior = sessao();
        sessao().CodEmpresa = Empresa;
        sessao().CodUsuario = Usuario;
        sessao().MesAno = QStringLiteral("112026");
        sessao().NumTabSalarios = Tabela;
        exec("UPDATE EMPRESA SET INCEMPRESA = 20, TERCEIROS = 5.8, ALQ_RATAJUST = 2 WHERE CODIGO = 1");
        exec("INSERT INTO TAB_LOTTRIB (CODIGO, EMPRESA, DESCRICAO, ES1020_10) "
             "VALUES (1, 1, 'ADMINISTRAÇÃO', '13927581000153')");
        exec("INSERT INTO TAB_LOTTRIB (CODIGO, EMPRESA, DESCRICAO, ES1020_10) "
             "VALUES (2, 1, 'EDUCAÇÃO', '13927581000234')");
        funcionario(1, "ANA", "12073456180", "01", "2015-02-02");
        funcionario(2, "BRUNO", "11952876340", "07", "2020-05-04");
        exec("UPDATE FUNCIONARIOS SET ES1200_47 = CODIGO, PERFGTS = 8");
        folha(1, "112026", "3000", "3000", "270");
        folha(2, "112026", "2000", "2000", "160");
        ASSERT_EQ(ConstroiSEFIP(db.connection(), parametros(11, 2026)).resultado,
                  ConstrucaoSEFIP::Resultado::Construida);
        tela = std::make_unique<TFR_Sefip>(&db.connection());
        tela->resize(1366, 768);
        tela->show();
    }
    void TearDown() override
    {
        tela.reset();
        sessao() = anterior;
    }

    // Keeps the screen on a tab as PNG in $ZUZAZ_SCREENSHOT_DIR, to be looked at.
    void guardaTela(QWidget *aba, const QString &nome)
    {
        tela->PageControl1->setCurrentWidget(aba);
        if (const QString dir = qEnvironmentVariable("ZUZAZ_SCREENSHOT_DIR"); !dir.isEmpty())
            tela->grab().save(QDir(dir).filePath(nome));
    }

    QString status()
    {
        return db.connection()
            .execute(QStringLiteral("SELECT LIST(DISTINCT STATUS) FROM SEFIP WHERE MESANO = '112026' AND EMPRESA = 1"))
            .rows[0][0]
            .toString();
    }

    Sessao anterior;
    std::unique_ptr<TFR_Sefip> tela;
};

TEST_F(SefipConferenciaScreen, TabsComeInTheirPlaces)
{
    QStringList abas;
    for (int i = 0; i < tela->PageControl1->count(); ++i)
        abas << tela->PageControl1->tabText(i);
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Funcionários"), QStringLiteral("Terceiros"),
                                 QStringLiteral("Confrência SEFIP"), QStringLiteral("Rescisões"),
                                 QStringLiteral("Resp Inf."), QStringLiteral("CEI_Tomador"),
                                 QStringLiteral("Não Recolher"), QStringLiteral("Comp com SEFIP"),
                                 QStringLiteral("Prestadores"), QStringLiteral("Falta Doc"), QStringLiteral("Guias"),
                                 QStringLiteral("Filtro")}));
}

TEST_F(SefipConferenciaScreen, ConferenceListsTheWorkersAndTheirPageTotal)
{
    AbaConferenciaSEFIP &aba = *tela->TabConferencia;
    aba.BitBtn7Click();
    EXPECT_EQ(aba.Conf_CDS->recordCount(), 3);
    aba.Conf_CDS->last();
    EXPECT_EQ(aba.Conf_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger(), SubtotalConferenciaSEFIP);
    EXPECT_EQ(aba.Conf_CDS->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral(" Pagina - 001"));
    EXPECT_EQ(aba.Conf_CDS->fieldByName(QStringLiteral("BFGTS")).asCurrency(), Currency::fromInt(5000));
    EXPECT_EQ(aba.Conf_CDS->fieldByName(QStringLiteral("FGTS")).asCurrency(), Currency::fromInt(400));
    guardaTela(&aba, QStringLiteral("sefip_conferencia.png"));
    aba.RBTotais->setChecked(true);
    EXPECT_EQ(aba.Conf_CDS->recordCount(), 1);
    aba.RBTodos->setChecked(true);
    EXPECT_EQ(aba.Conf_CDS->recordCount(), 3);

    // "Gerar Excel": a cancelled save dialog writes nothing; a chosen name gets the workbook.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("conferencia.xlsx"));
    aba.BitBtn10Click();
    EXPECT_FALSE(QFile::exists(caminho));
    prompts->answerModal([&](QObject *f) {
        auto *d = qobject_cast<QFileDialog *>(f);
        if (!d)
            return int(mrCancel);
        d->selectFile(caminho);
        return int(mrOk);
    });
    aba.BitBtn10Click();
    EXPECT_TRUE(QFile::exists(caminho));
}

TEST_F(SefipConferenciaScreen, ComparisonShowsTheDifferenceTheClerkFinds)
{
    AbaComparacaoSEFIP &aba = *tela->TabComparacao;
    EXPECT_EQ(aba.LbSituacao->text(), QStringLiteral("Competência ainda não calculada."));
    aba.CalcSefClick();
    EXPECT_EQ(aba.EdSistema[0]->text(), QStringLiteral("5.000,00"));
    EXPECT_EQ(aba.EdSistema[2]->text(), QStringLiteral("1.000,00"));
    EXPECT_TRUE(aba.EdSefip[0]->isReadOnly());
    EXPECT_EQ(aba.LbSituacao->text(), QStringLiteral("Informe os valores do SEFIP em \"Editar\"."));

    aba.AltSefClick();
    EXPECT_TRUE(aba.SalSef->isVisibleTo(&aba));
    EXPECT_FALSE(aba.AltSef->isVisibleTo(&aba));
    EXPECT_FALSE(aba.EdSefip[0]->isReadOnly());
    const char *sefip[] = {"5.000,00", "430,00", "980,00", "290,00", "100,00", "0,00", "0,00"};
    for (int i = 0; i < QuantidadesComparadasSEFIP; ++i)
        aba.EdSefip[i]->setText(QString::fromLatin1(sefip[i]));
    aba.SalSefClick();
    EXPECT_FALSE(aba.SalSef->isVisibleTo(&aba));
    EXPECT_EQ(aba.EdDiferenca[0]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(aba.EdDiferenca[2]->text(), QStringLiteral("20,00"));
    EXPECT_TRUE(aba.LbSituacao->text().contains(QStringLiteral("Há diferenças entre a Zuzaz e o SEFIP.")));
    guardaTela(&aba, QStringLiteral("sefip_comparacao.png"));

    // A value that is not an amount is refused, naming the quantity.
    aba.AltSefClick();
    aba.EdSefip[1]->setText(QStringLiteral("quatro"));
    aba.SalSefClick();
    EXPECT_EQ(prompts->messages().last(), QStringLiteral("Valor inválido em INSS segurados: quatro"));
    EXPECT_TRUE(aba.SalSef->isVisibleTo(&aba));
    aba.CanSefClick();
    EXPECT_EQ(aba.EdSefip[1]->text(), QStringLiteral("430,00"));
}

TEST_F(SefipConferenciaScreen, GuidesOfTheCurrentUnit)
{
    AbaGuiasSEFIP &aba = *tela->TabGuias;
    EXPECT_EQ(aba.LotTrib_CDS->recordCount(), 2);
    aba.GerGuiaClick();
    aba.LotTrib_CDS->first();
    ASSERT_EQ(aba.Guias_CDS->recordCount(), 1);
    EXPECT_EQ(aba.Guias_CDS->fieldByName(QStringLiteral("BASE_FGTS8")).asCurrency(), Currency::fromInt(3000));
    aba.LotTrib_CDS->next();
    ASSERT_EQ(aba.Guias_CDS->recordCount(), 1);
    EXPECT_EQ(aba.Guias_CDS->fieldByName(QStringLiteral("BASE_FGTS2")).asCurrency(), Currency::fromInt(2000));
    EXPECT_EQ(aba.Guias_CDS->fieldByName(QStringLiteral("FGTS_2")).asCurrency(), Currency::fromInt(40));
    EXPECT_EQ(aba.Guias_CDS->fieldByName(QStringLiteral("INSCRICAO")).asString(), QStringLiteral("13927581000234"));
    guardaTela(&aba, QStringLiteral("sefip_guias.png"));
}

TEST_F(SefipConferenciaScreen, GuidePaymentReleasesTheCompetence)
{
    GrupoGuiaRecolhimentoSEFIP &g = *tela->GBGuia;
    EXPECT_FALSE(g.BTGuiaE->isEnabled());  // no guide of the month yet
    exec("INSERT INTO GUIASGPSFGTS (MESANO, EMPRESA, BASE_INSSEMP, BASE_FGTS8, BASE_FGTS2, ALQ_EMPRESA, DATA_VENC, "
         "NRFUNC) VALUES ('112026', 1, 5000, 3000, 2000, 22, '2026-12-20', 2)");
    g.mostra();
    EXPECT_TRUE(g.BTGuiaE->isEnabled());
    EXPECT_EQ(g.LbVencimento->text(), QStringLiteral("Vencimento: 20/12/2026"));
    g.BTGuiaEClick();
    EXPECT_TRUE(g.BTGuiaS->isVisibleTo(&g));
    EXPECT_TRUE(g.EdDataRec->isEnabled());

    // Without the date the payment is refused and the edit stays.
    prompts->answerConfirm(true);
    g.BTGuiaSClick();
    EXPECT_EQ(prompts->messages().last(), QStringLiteral("Informe a data de recolhimento"));
    EXPECT_TRUE(g.BTGuiaS->isVisibleTo(&g));
    EXPECT_EQ(status(), QStringLiteral("P"));

    g.EdDataRec->setDate(QDate(2026, 12, 18));
    prompts->answerConfirm(true);
    g.BTGuiaSClick();
    EXPECT_FALSE(g.BTGuiaS->isVisibleTo(&g));
    EXPECT_EQ(status(), QStringLiteral("L"));
    EXPECT_EQ(g.EdDataRec->date(), QDate(2026, 12, 18));
    guardaTela(tela->TabFuncionarios, QStringLiteral("sefip_guia_pagamento.png"));
}

} // namespace
