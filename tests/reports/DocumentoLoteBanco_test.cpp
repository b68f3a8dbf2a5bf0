// The report centre's reversal of a payment by double click on the grids of the payroll
// list, and the list "Encontrados na Planilha (Banco)" of the tab "Doc Crédito Banco": its
// count, its two filters, the comparison with the payroll list and the divergence print.
#include "CentroRelatorio.h"
#include "TextosRelatorio.h"

#include "platform/report/Report.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "reports/ListaLoteBanco.h"
#include "reports/PagamentoFolha.h"
#include "reports/screens/PrintComparacoes.h"
#include "reports/screens/RelZuzaz.h"
#include "reports/screens/RelZuzazPagamento.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace zuzaz;
using namespace zuzaz::test;
using report::PreparedReport;

namespace {

struct LinhaLote {
    qint64 matfun;
    const char *nome, *conta, *enviado, *aceito, *situacao, *ok;
};

void preenche(ClientDataSet &lista, std::initializer_list<LinhaLote> linhas)
{
    for (const LinhaLote &l : linhas) {
        lista.append();
        lista.fieldByName(QStringLiteral("MATFUN")).setAsInteger(l.matfun);
        lista.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromUtf8(l.nome));
        lista.fieldByName(QStringLiteral("CONTA")).setAsString(QString::fromLatin1(l.conta));
        lista.fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(dinheiro(l.enviado));
        lista.fieldByName(QStringLiteral("LIQACEITO")).setAsCurrency(dinheiro(l.aceito));
        lista.fieldByName(QStringLiteral("VLDIF")).setAsCurrency(dinheiro(l.enviado) - dinheiro(l.aceito));
        lista.fieldByName(QStringLiteral("STATUS")).setAsString(QString::fromUtf8(l.situacao));
        lista.fieldByName(QStringLiteral("OK")).setAsString(QString::fromUtf8(l.ok));
        lista.post();
    }
}

QList<qint64> matriculas(ClientDataSet &lista)
{
    QList<qint64> r;
    for (lista.first(); !lista.eof(); lista.next())
        r << lista.fieldByName(QStringLiteral("MATFUN")).asInteger();
    return r;
}

TEST(ListaLoteBanco, EachFilterChoiceKeepsItsRows)
{
    ClientDataSet lista(QStringLiteral("LibLote"));
    CriaListaLote(lista);
    EXPECT_EQ(lista.fieldByName(QStringLiteral("LIQUIDO")).displayLabel(), QStringLiteral("Vl. Eviado"));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("OK")).displayLabel(), QStringLiteral("Loc"));
    preenche(lista, {{1, "ANA", "1", "100.00", "100.00", "Pago", "Sim"},
                     {4, "DIEGO", "2", "200.00", "150.00", "Divergente", "Não"},
                     {5, "ELISA", "3", "300.00", "0.00", "Rejeitado", "Não"}});
    const struct {
        QString filtro;
        QList<qint64> linhas;
    } casos[] = {
        {FiltroPlanilhaLote(0), {1, 4, 5}},  // "Todos"
        {FiltroPlanilhaLote(1), {4, 5}},     // "Com Dif"
        {FiltroPagamentoLote(0), {1, 4, 5}}, // "Todos"
        {FiltroPagamentoLote(1), {1}},       // "Pag = Sim"
        {FiltroPagamentoLote(2), {4, 5}},    // "Pag = Não"
    };
    for (const auto &c : casos) {
        FiltraListaLote(lista, c.filtro);
        EXPECT_EQ(matriculas(lista), c.linhas) << c.filtro.toStdString();
    }
}

class DocumentoLoteBanco : public Centro {
protected:
    std::unique_ptr<TFR_RelZuzaz> tela;
    PagamentoRelZuzaz *pag = nullptr;

    void SetUp() override
    {
        Centro::SetUp();
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
        situacao(1, 1, StatusPago);
        situacao(4, 2, StatusPago);
        tela = std::make_unique<TFR_RelZuzaz>();
        tela->resize(1366, 768);
        tela->show();
        pag = tela->findChild<PagamentoRelZuzaz *>();
        ASSERT_NE(pag, nullptr);
        tela->DBLookupComboBox3->setCurrentIndex(1);
        emit tela->DBLookupComboBox3->activated(1);
        ASSERT_EQ(visiveis(), (QList<qint64>{1, 3, 4, 5}));
        prompter->clear();
    }
    void TearDown() override
    {
        if (tela)
            tela->BTFecClick();
        tela.reset();
        Centro::TearDown();
    }
    int status(int matfun)
    {
        return texto(QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ? AND MATFUN = ?"),
                     {Mes, matfun})
            .toInt();
    }
    int matriculaDaFolha() { return int(folha().fieldByName(QStringLiteral("MATFUN")).asInteger()); }
};

TEST_F(DocumentoLoteBanco, DoubleClickOnAnyPayrollGridReversesAPaidRowOnly)
{
    auto *checagem = tela->findChild<DBGrid *>(QStringLiteral("DBGrid11"));
    ASSERT_NE(checagem, nullptr);
    EXPECT_EQ(checagem->dataSet(), &folha());

    // the batch's grid of "Doc Crédito Banco" on ANA, answered No, then Yes
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {1}));
    prompter->answerConfirm(false);
    emit pag->DBGrid9->rowDoubleClicked();
    EXPECT_EQ(status(1), StatusPago);
    prompter->answerConfirm(true);
    emit pag->DBGrid9->rowDoubleClicked();
    EXPECT_EQ(prompter->questions(), (QStringList{TextoDesmarcaPagamento, TextoDesmarcaPagamento}));
    EXPECT_EQ(status(1), StatusAPagar);
    EXPECT_EQ(folha().fieldByName(QStringLiteral("STATUS")).asInteger(), StatusAPagar);

    // the payroll list of "Checagem" on DIEGO
    prompter->clear();
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {4}));
    prompter->answerConfirm(true);
    emit checagem->rowDoubleClicked();
    EXPECT_EQ(prompter->questions(), QStringList{TextoDesmarcaPagamento});
    EXPECT_EQ(status(4), StatusAPagar);

    // a row not paid is not offered: no question, nothing written
    prompter->clear();
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {5}));
    emit tela->DBGrid1->rowDoubleClicked();
    emit checagem->rowDoubleClicked();
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(status(5), 2);

    // their titles search the payroll list as the first tab's grid does
    prompter->answerInput(QStringLiteral("diego"));
    emit checagem->horizontalHeader()->sectionClicked(checagem->columnOf(QStringLiteral("NOME")));
    EXPECT_EQ(matriculaDaFolha(), 4);
    EXPECT_EQ(NomeLocalizado, QStringLiteral("DIEGO"));
    prompter->answerInput(QStringLiteral("1"));
    emit pag->DBGrid9->horizontalHeader()->sectionClicked(pag->DBGrid9->columnOf(QStringLiteral("MATFUN")));
    EXPECT_EQ(matriculaDaFolha(), 1);
}

TEST_F(DocumentoLoteBanco, BankSheetListCountFiltersCompareAndDivergencePrint)
{
    ClientDataSet &lista = *pag->LibLote;
    EXPECT_EQ(pag->Label49->text(), QStringLiteral("00000"));
    EXPECT_EQ(pag->Compara->itemIndex(), 0);
    for (QPushButton *b : {pag->BTArqExcel, pag->BTFechaLote, pag->BTConfPagto})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    preenche(lista, {{1, "ANA", "11111-1", "2158.02", "2158.02", "Pago", "Sim"},
                     {4, "DIEGO", "22222-2", "1469.46", "1400.00", "Divergente", "Não"},
                     {99, "DANIEL", "33333-3", "500.00", "0.00", "Não Localizado", "Não"}});
    EXPECT_EQ(pag->Label49->text(), QStringLiteral("00003"));

    // "Lote x Zuzaz": each row of the list finds its employee in the payroll list
    lista.first();
    EXPECT_EQ(matriculaDaFolha(), 1);
    lista.next();
    EXPECT_EQ(matriculaDaFolha(), 4);
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {5}));
    lista.next();  // DANIEL is not in the payroll: the nearest name
    EXPECT_EQ(matriculaDaFolha(), 4);
    EXPECT_EQ(folha().indexFieldNames(), QStringLiteral("NOME"));
    // "Zuzaz x Lote" leaves the payroll list where it is
    pag->Compara->setItemIndex(1);
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {5}));
    lista.first();
    EXPECT_EQ(matriculaDaFolha(), 5);

    // the filters: the last one chosen holds, the count follows
    pag->FiltroPlanilha->setItemIndex(1);
    EXPECT_EQ(matriculas(lista), (QList<qint64>{4, 99}));
    EXPECT_EQ(pag->Label49->text(), QStringLiteral("00002"));
    pag->FiltroPagto->setItemIndex(1);
    EXPECT_EQ(matriculas(lista), QList<qint64>{1});
    EXPECT_EQ(pag->Label49->text(), QStringLiteral("00001"));
    EXPECT_EQ(pag->FiltroPlanilha->itemIndex(), -1);
    pag->FiltroPagto->setItemIndex(2);
    EXPECT_EQ(pag->Label49->text(), QStringLiteral("00002"));

    // 'Imprimir': the divergences of the list as filtered, with their totals
    const PreparedReport p = previaDe(*prompter, [&] { pag->BTImprimeDif->click(); });
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_TRUE(p.pageTexts(1).contains(QString::fromUtf8("DIVERGÊNCIAS ENCONTRADAS LOTE ENVIADO X PROCESSADO")));
    for (const char *c : {"CÓDIGO", "NOME", "CONTA", "VL. ENVIADO", "VL. ZUZAZ", "DIFERENÇA", "SITUAÇÃO", "TOTAIS"})
        EXPECT_TRUE(p.pageTexts(1).contains(QString::fromUtf8(c))) << c;
    EXPECT_EQ(textosDoElemento(p, "RLDBText1"), (QStringList{QStringLiteral("00004"), QStringLiteral("00099")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBText4"),
              (QStringList{QStringLiteral("Divergente"), QString::fromUtf8("Não Localizado")}));
    EXPECT_EQ(textosDoElemento(p, "SumLIQUIDO"), QStringList{QStringLiteral("1.969,46")});
    EXPECT_EQ(textosDoElemento(p, "SumLIQACEITO"), QStringList{QStringLiteral("1.400,00")});
    EXPECT_EQ(textosDoElemento(p, "SumVLDIF"), QStringList{QStringLiteral("569,46")});

    // 'Rejeitado' asks and changes nothing
    const auto registros = [this] {
        return dados->TOLV_LOG.connection().execute(QStringLiteral("SELECT count(*) FROM TAB_LOG")).rows[0][0].toInt();
    };
    const int antes = registros();
    prompter->clear();
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {4}));
    prompter->answerConfirm(true);
    pag->BTRejeitado->click();
    EXPECT_EQ(prompter->questions(), QStringList{TextoConfirmaRejeitado});
    EXPECT_EQ(status(4), StatusPago);
    EXPECT_EQ(registros(), antes);
}

TEST_F(DocumentoLoteBanco, ConfirmationBoxOfTheTabIsHiddenOnAPaidRow)
{
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {5}));
    EXPECT_FALSE(pag->ConfPagto->isHidden());
    ASSERT_TRUE(folha().locate(QStringLiteral("MATFUN"), {1}));
    EXPECT_TRUE(pag->ConfPagto->isHidden());
}

} // namespace
