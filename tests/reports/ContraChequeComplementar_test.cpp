// The complementary pay slips of the report centre's "Complemento" tab: the slip form over
// the complementary payroll read back through the kit's text model, and the centre's
// 'Contra Cheque' for one employee and for the whole list.
#include "CentroRelatorio.h"
#include "TextosRelatorio.h"

#include "platform/report/Report.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "reports/ContraCheque.h"
#include "reports/screens/PrintCCheque.h"
#include "reports/screens/RelZuzaz.h"
#include "reports/screens/RelZuzazComplemento.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>

using namespace zuzaz;
using namespace zuzaz::test;
using report::PreparedReport;

namespace {

// ANA (batch 1) and DIEGO (batch 2) have complementary items (kind 9) beside their monthly
// ones; BRUNO too, but his sector is unmarked in the sector register; ELISA has none.
class ContraChequeComplementar : public Centro {
protected:
    void SetUp() override
    {
        Centro::SetUp();
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('150', 1, 'DIFERENCA SALARIAL')"));
        item(1, 1, Mes, "150", "300.00", 9);
        item(1, 1, Mes, "501", "33.00", 9);
        item(1, 4, Mes, "150", "100.00", 9);
        item(1, 2, Mes, "150", "50.00", 9);
        // the complementary earning counts for every base, so each *COMP base has a value
        exec(QStringLiteral("UPDATE RDEGERAL SET INCINSS = 'S', INCIRRF = 'S', INCFGTS = 'S'"
                            " WHERE TIPORDE = 9 AND CODRDE = '150'"));
        exec(QStringLiteral("UPDATE FOLGERAL SET LOTE = 2 WHERE EMPRESA = 1 AND MATFUN = 4"));
        exec(QStringLiteral("UPDATE SETORES SET IMPRIM = 1 WHERE EMPRESA = 1 AND CODIGO = '001001002'"));
    }
    ClientDataSet &abreComplemento()
    {
        ClientDataSet &c = *relat->CDS_ZuzazComp;
        c.close();
        c.paramByName(QStringLiteral("wmes")).setAsString(Mes);
        c.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        c.paramByName(QStringLiteral("wtab")).setAsInteger(1);
        c.setIndexFieldNames(QStringLiteral("NOME"));
        c.open();
        return c;
    }
    QString valor(const char *coluna, int matfun)
    {
        const auto r = exec(QStringLiteral("SELECT %1 FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ? AND MATFUN = ?")
                                .arg(QString::fromLatin1(coluna)),
                            {Mes, matfun});
        return Currency::fromVariant(r.rows[0][0]).value_or(Currency()).toBrazilian(2);
    }
    static QStringList textos(const PreparedReport &p, int pagina, const char *elemento)
    {
        QStringList r;
        for (const report::TextEntry &t : p.textModel())
            if (t.page == pagina && t.element == QString::fromLatin1(elemento))
                r << t.text;
        return r;
    }
};

TEST_F(ContraChequeComplementar, OneEmployeesSlipCarriesHisComplementaryItemsAndTotals)
{
    ClientDataSet &comp = abreComplemento();
    ASSERT_EQ(inteiros(comp, QStringLiteral("MATFUN")), (QList<qint64>{1, 4}));
    ASSERT_EQ(SelecionaContraChequesComplementares(comp, true, 1), 1);

    TFR_PrintCChequeC form(*relat, *dados);
    EXPECT_EQ(form.objectName(), QStringLiteral("FR_PrintCChequeC"));
    form.RLLabel3->setCaption(ReferenciaComplementar(QString::fromUtf8(" Ref. ao Mês..: DEZEMBRO/2026")));
    const PreparedReport p = form.RLReport1->prepare();
    gravaPdfSePedido(form.RLReport1, "contra-cheque-complementar");
    ASSERT_EQ(p.pageCount(), 1) << p.dump().toStdString();
    EXPECT_EQ(textos(p, 1, "RLLabel3"), QStringList{QString::fromUtf8(" Zuzaz Complementar Ref. ao Mês..: DEZEMBRO/2026")});
    EXPECT_EQ(textos(p, 1, "RLDBText2"), QStringList{QStringLiteral("ANA")});
    // only the complementary items: the month's salary "101" stays off
    EXPECT_EQ(textos(p, 1, "RLDBText11"), (QStringList{QStringLiteral("150"), QStringLiteral("501")}));
    EXPECT_EQ(textos(p, 1, "RLDBText16"), QStringList{QStringLiteral("300,00")});
    EXPECT_EQ(textos(p, 1, "RLDBText17"), QStringList{QStringLiteral("33,00")});
    // the header's complementary totals and bases, not the month's
    EXPECT_EQ(textos(p, 1, "RLDBText18"), QStringList{QStringLiteral("300,00")});
    EXPECT_EQ(textos(p, 1, "RLDBText19"), QStringList{QStringLiteral("33,00")});
    EXPECT_EQ(textos(p, 1, "RLDBText25"), QStringList{QStringLiteral("267,00")});
    EXPECT_EQ(valor("LIQUIDOCOMP", 1), QStringLiteral("267,00"));
    EXPECT_NE(valor("LIQUIDO", 1), QStringLiteral("267,00"));
    EXPECT_EQ(textos(p, 1, "RLDBText22"), QStringList{valor("BASINSSCOMP", 1)});
    EXPECT_EQ(textos(p, 1, "RLDBText23"), QStringList{valor("BASFGTSCOMP", 1)});
    EXPECT_EQ(textos(p, 1, "RLDBText24"), QStringList{valor("BASIRRFCOMP", 1)});
    EXPECT_EQ(valor("BASFGTSCOMP", 1), QStringLiteral("300,00"));
    EXPECT_EQ(textos(p, 1, "RLLabel25"), QStringList{QStringLiteral("24,00")});  // 8 % of 300,00

    // "Lote": every slip of the list, each with its own items
    ASSERT_EQ(SelecionaContraChequesComplementares(comp, false, 1), 2);
    const PreparedReport todos = form.RLReport1->prepare();
    ASSERT_EQ(todos.pageCount(), 2);
    EXPECT_EQ(textos(todos, 2, "RLDBText2"), QStringList{QStringLiteral("DIEGO")});
    EXPECT_EQ(textos(todos, 2, "RLDBText11"), QStringList{QStringLiteral("150")});
    EXPECT_EQ(textos(todos, 2, "RLDBText25"), QStringList{QStringLiteral("100,00")});
}

TEST_F(ContraChequeComplementar, CentrePrintsTheRowOnTheTabOrTheWholeListAndLeavesItUnfiltered)
{
    TFR_RelZuzaz tela;
    tela.resize(1366, 768);
    tela.show();
    auto *comp = tela.findChild<ComplementoRelZuzaz *>();
    ASSERT_NE(comp, nullptr);
    tela.DBLookupComboBox3->setCurrentIndex(1);
    emit tela.DBLookupComboBox3->activated(1);
    tela.PageControl1->setCurrentWidget(tela.COMP);
    ClientDataSet &lista = *relat->CDS_ZuzazComp;
    ASSERT_EQ(lista.recordCount(), 2);
    EXPECT_TRUE(comp->BitBtn19->isVisibleTo(&tela));

    auto imprime = [&] {
        const PreparedReport p = previaDe(*prompter, [&] { comp->BitBtn19->click(); });
        EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
        return p;
    };

    // "Funcionário": the employee the complementary grid stands on, whatever the payroll
    // list of the first tab stands on
    ASSERT_TRUE(lista.locate(QStringLiteral("MATFUN"), {4}));
    folha().locate(QStringLiteral("MATFUN"), {1});
    tela.FiltroComp->setItemIndex(1);
    PreparedReport p = imprime();
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(MatFunComp, 4);
    EXPECT_EQ(textos(p, 1, "RLDBText2"), QStringList{QStringLiteral("DIEGO")});
    EXPECT_EQ(textos(p, 1, "RLDBText11"), QStringList{QStringLiteral("150")});
    EXPECT_EQ(textos(p, 1, "RLLabel3"), QStringList{QString::fromUtf8(" Zuzaz Complementar Ref. ao Mês..: DEZEMBRO/2026")});
    EXPECT_FALSE(lista.filtered());
    EXPECT_EQ(lista.recordCount(), 2);
    EXPECT_EQ(lista.fieldByName(QStringLiteral("MATFUN")).asInteger(), 4);

    // "Lote": the list as it stands, from its first row
    tela.FiltroComp->setItemIndex(0);
    p = imprime();
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(textos(p, 1, "RLDBText2"), QStringList{QStringLiteral("ANA")});
    EXPECT_EQ(textos(p, 1, "RLDBText18"), QStringList{QStringLiteral("300,00")});
    EXPECT_EQ(textos(p, 2, "RLDBText2"), QStringList{QStringLiteral("DIEGO")});
    EXPECT_FALSE(lista.filtered());

    // a title click on the complementary grid searches its own rows
    prompter->answerInput(QStringLiteral("diego"));
    lista.first();
    emit tela.DBGrid20->horizontalHeader()->sectionClicked(tela.DBGrid20->columnOf(QStringLiteral("NOME")));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("MATFUN")).asInteger(), 4);
    tela.BTFecClick();
}

} // namespace
