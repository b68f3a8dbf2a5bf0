// The terminations screen's bank credit, posting and import pages, driven as the clerk
// does: tab changes, double clicks and buttons.
#include "RescisaoFixture.h"

#include "banking/screens/TelasBanking.h"
#include "events/CreditoRescisao.h"
#include "events/ImportaRescisao.h"
#include "events/LancaRescisao.h"
#include "events/screens/Rescisoes.h"
#include "events/screens/RescisoesPaginas.h"
#include "events/screens/TelasEvents.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace zuzaz::test {
namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

class PaginasRescisoes : public RescisaoFixture {
protected:
    std::unique_ptr<TFR_Rescisoes> tela;

    void abreTela(const QDate &inicio, const QDate &fim)
    {
        tela = std::make_unique<TFR_Rescisoes>();
        tela->resize(1366, 768);
        tela->show();  // opening: the year's period, the terminations tab
        tela->DTIni->setDate(inicio);
        tela->DTFim->setDate(fim);
        tela->BTFiltrarClick();
    }
    void TearDown() override
    {
        tela.reset();
        RescisaoFixture::TearDown();
    }
    // The current page at the desktop size, saved when ZUZAZ_GRAB_DIR names a folder.
    void captura(const char *nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
        if (pasta.isEmpty())
            return;
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        tela->grab().save(QDir(pasta).filePath(S(nome)));
    }
};

// "Arq Banco" on the demo: every termination of the period is listed with its mark; an
// unreleased one refuses the mark, a released one unmarked by the clerk stays out of
// the printed list and of the file written for the chosen bank.
class ArqBancoTela : public PaginasRescisoes {
protected:
    QTemporaryDir pasta;
    void SetUp() override
    {
        PaginasRescisoes::SetUp();
        demo();
        sessao().MesAno = S("122026");
        registraTelasBanking();
        registraTelasEvents();
        exec(S("UPDATE BANCOS SET ARQUIVO = 17 WHERE CODIGO = '237'"));
        rescisao(8, 1, 1, 1, S("122026"), 2, QDate(2026, 12, 10));
        rescisao(2, 1, 1, 1, S("122026"), 2, QDate(2026, 12, 11));
        rescisao(1, 1, 1, 0, S("122026"), 2, QDate(2026, 12, 12));
        for (const auto &[codigo, valor] : {std::pair{8, "1204.30"}, {2, "8912.47"}, {1, "1500.00"}})
            exec(S("update rescisoes set liquido = ? where codigo = ? and empresa = 1"),
                 {QVariant::fromValue(dinheiro(valor)), codigo});
        abreTela(QDate(2026, 12, 1), QDate(2026, 12, 31));
        tela->PageControl1->setCurrentWidget(tela->TabArqBanco);
    }
    ClientDataSet &lista() { return *tela->PaginaArq->Arq_CDS; }
    QString marca(int codigo)
    {
        EXPECT_TRUE(lista().locate(S("CODIGO"), {codigo}));
        return lista().fieldByName(S("IMPRIM")).asString();
    }
};

TEST_F(ArqBancoTela, MarksRefuseUnreleasedAndOnlyTheMarkedReachListAndFile)
{
    PaginaArqBanco &p = *tela->PaginaArq;
    ASSERT_EQ(lista().recordCount(), 3);
    EXPECT_EQ(marca(2), MarcaCreditoSim);
    EXPECT_EQ(marca(1), MarcaCreditoNao);
    EXPECT_FALSE(p.BTGerarArq->isVisibleTo(&p));

    ASSERT_TRUE(lista().locate(S("CODIGO"), {1}));
    p.DBGridArqDblClick();
    EXPECT_EQ(prompter->messages(), QStringList{TextoRescisaoNaoLiberada});
    EXPECT_EQ(marca(1), MarcaCreditoNao);
    ASSERT_TRUE(lista().locate(S("CODIGO"), {8}));
    p.DBGridArqDblClick();
    EXPECT_EQ(marca(8), MarcaCreditoNao);
    captura("rescisoes-arq-banco.png");

    QString paginas;
    prompter->answerModal([&](QObject *form) {
        if (auto *r = qobject_cast<report::ReportPreview *>(form))
            paginas = r->report().pageTexts(1).join(QLatin1Char('|'));
        return 2;
    });
    p.BTBancoClick();
    EXPECT_TRUE(paginas.contains(S("Rescisões Período..: 01/12/2026 a 31/12/2026"))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(S("JOSÉ ROBERTO DA SILVA"))) << paginas.toStdString();
    EXPECT_FALSE(paginas.contains(S("LUÍS FERNANDO")));
    EXPECT_FALSE(paginas.contains(S("MARIA DAS DORES")));

    p.CBBanco->setCurrentIndex(p.CBBanco->findData(S("237")));
    p.filtraBanco();
    EXPECT_TRUE(p.BTGerarArq->isVisibleTo(&p));
    EXPECT_EQ(lista().recordCount(), 2);  // MARIA's account is in another bank
    p.EdLote->setText(S("0004"));
    p.EdPasta->setText(pasta.path());
    p.EdDataCredito->setDate(QDate(2026, 12, 30));
    const QString caminho = p.BTGerarArqClick();
    ASSERT_EQ(caminho, pasta.path() + S("/Rescisões0004.TXT")) << prompter->messages().join(QLatin1Char('|')).toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray arquivo = f.readAll();
    EXPECT_GE(arquivo.count("0000000891247"), 1);
    EXPECT_EQ(arquivo.count("0000000120430"), 0);  // unmarked
    EXPECT_EQ(arquivo.count("0000000150000"), 0);  // not released
}

// With MARIA's bank chosen the list narrows to her unreleased termination and no file
// is written: the released ones of bank 237 stay out, marked or not.
TEST_F(ArqBancoTela, ChosenBankNarrowsListAndFile)
{
    PaginaArqBanco &p = *tela->PaginaArq;
    ASSERT_TRUE(lista().locate(S("CODIGO"), {1}));
    const int outro = p.CBBanco->findData(lista().fieldByName(S("BCOSAL")).asString().trimmed());
    ASSERT_GT(outro, 0);
    p.CBBanco->setCurrentIndex(outro);
    p.filtraBanco();
    ASSERT_EQ(lista().recordCount(), 1);
    EXPECT_EQ(lista().fieldByName(S("CODIGO")).asInteger(), 1);
    p.EdLote->setText(S("0005"));
    p.EdPasta->setText(pasta.path());
    EXPECT_EQ(p.BTGerarArqClick(), QString());
    EXPECT_FALSE(QFile::exists(pasta.path() + S("/Rescisões0005.TXT")));
}

// "Coletiva": the item's "OK" mark switches; "Gravar" without a month is refused and
// posts nothing; with March 2024 the item lands in the history and leaves the list.
class ColetivaTela : public PaginasRescisoes {
protected:
    void SetUp() override
    {
        PaginasRescisoes::SetUp();
        funcionario(10, 1, QDate(2020, 1, 6));
        for (const char *c : {"101", "501"})
            exec(S("insert into tabremdesc (codigo, empresa, descricao, inss, fgts) values (?, 1, 'ITEM', 'S', 'S')"),
                 {QString::fromLatin1(c)});
        rescisao(10, 1, 1, 1, S("032024"), 2, QDate(2024, 3, 20));
        item(10, 1, 1, "001", "700.00");
        item(10, 1, 1, "501", "85.50");
        abreTela(QDate(2024, 1, 1), QDate(2024, 12, 31));
        tela->PageControl1->setCurrentWidget(tela->TabColetiva);
    }
    ClientDataSet &itens() { return *dados->CDS_RdeRes; }
};

TEST_F(ColetivaTela, ItemPostedToTheChosenMonthLeavesTheList)
{
    PaginaColetiva &p = *tela->PaginaCol;
    EXPECT_EQ(p.EdAno->value(), 2026);  // the processing month's year (03/2026)
    ASSERT_EQ(itens().recordCount(), 2);
    ASSERT_TRUE(itens().locate(S("CODRDE"), {S("001")}));
    p.DBGridItensDblClick();
    EXPECT_EQ(scalar(S("select cta_contabil from rderes where codigo = 10 and codrde = '001'")).toString(), S("S"));
    ASSERT_TRUE(itens().locate(S("CODRDE"), {S("001")}));
    EXPECT_EQ(itens().fieldByName(S("CTA_CONTABIL")).asString(), S("S"));
    captura("rescisoes-coletiva.png");

    EXPECT_FALSE(p.BTGravarClick());  // no month chosen: refused before the question
    EXPECT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(contaItens(10, 1, 1), 2);
    EXPECT_EQ(scalar(S("select count(*) from rdegeral")).toInt(), 0);

    p.RGMes->button(3)->setChecked(true);
    p.EdAno->setValue(2024);
    ASSERT_TRUE(itens().locate(S("CODRDE"), {S("001")}));
    prompter->answerConfirm(true);
    ASSERT_TRUE(p.BTGravarClick()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter->questions().last(), TextoConfirmaGravacao);
    EXPECT_EQ(Currency::fromVariant(scalar(
                  S("select valor from rdegeral where matfun = 10 and empresa = 1 and mesano = '032024' and codrde = '101'"))),
              dinheiro("700.00"));
    ASSERT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(itens().fieldByName(S("CODRDE")).asString(), S("501"));
    EXPECT_EQ(dados->CDS_Rescisoes->fieldByName(S("CODIGO")).asInteger(), 10);

    // answered No: nothing posted
    prompter->answerConfirm(false);
    EXPECT_FALSE(p.BTGravarClick());
    EXPECT_EQ(contaItens(10, 1, 1), 1);
}

// "Importar": their terminations of the period from a stand-in database; an unmapped
// code keeps "Importar" hidden until the clerk associates our item; the import writes
// the termination, and once it exists "Importar" is not offered again.
class ImportarTela : public PaginasRescisoes {
protected:
    std::unique_ptr<TestDatabase> outroBanco;
    void SetUp() override
    {
        PaginasRescisoes::SetUp();
        funcionario(10, 1, QDate(2020, 1, 6));
        exec(S("update funcionarios set cpf = '11122233344' where codigo = 10"));
        for (const char *c : {"101", "501"})
            exec(S("insert into tabremdesc (codigo, empresa, descricao, inss, fgts) values (?, 1, 'ITEM', 'S', 'S')"),
                 {QString::fromLatin1(c)});
        exec(S("insert into tabremdepara (cod_out, nosso_cod) values ('9001', '101')"));
        exec(S("insert into taboco (codigo, descricao, codaft) values (7, 'DISPENSA', 'I1')"));
        outroBanco = std::make_unique<TestDatabase>(S("out"));
        db::Connection &outro = outroBanco->connection();
        for (const char *sql :
             {"create table fpfunc (cod_func integer, nome varchar(60), nro_cpf varchar(11))",
              "create table fpremessa (id_remessa integer, mes_proc integer, ano_proc integer)",
              "create table fprescisao (cod_func integer, id_remessa integer, dta_av_previo date, dta_demissao date, "
              "cod_afa varchar(5))",
              "create table fpevento (cod_evento integer, nome varchar(40), tipo integer)",
              "create table fpficha_evento (cod_func integer, id_remessa integer, cod_evento integer, "
              "referencia numeric(18,4), vr_processado numeric(18,4))"})
            outro.execute(QString::fromLatin1(sql));
        for (const char *sql : {"insert into fpfunc values (1, 'ZULMIRA', '11122233344')",
                                "insert into fpremessa values (7, 3, 2026)",
                                "insert into fprescisao values (1, 7, '2026-02-18', '2026-03-20', 'I1')",
                                "insert into fpevento values (9001, 'SALDO', 0)",
                                "insert into fpevento values (9002, 'INSS', 1)",
                                "insert into fpficha_evento values (1, 7, 9001, 20, 1500)",
                                "insert into fpficha_evento values (1, 7, 9002, 0, 120)"})
            outro.execute(QString::fromLatin1(sql));
        sessao().BancoOutroSistema = outroBanco->path();
        abreTela(QDate(2026, 1, 1), QDate(2026, 12, 31));
        tela->PageControl1->setCurrentWidget(tela->TabImportar);
    }
};

TEST_F(ImportarTela, UnmappedCodeIsAssociatedThenImported)
{
    PaginaImportar &p = *tela->PaginaImp;
    ASSERT_EQ(p.Terceiro_CDS->recordCount(), 1) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p.Terceiro_CDS->fieldByName(S("NOME")).asString(), S("ZULMIRA"));
    ClientDataSet &comp = *p.Comparacao_CDS;
    ASSERT_EQ(comp.recordCount(), 2);
    EXPECT_EQ(prompter->messages(), QStringList{TextoCodigoNaoLocalizado});
    EXPECT_FALSE(p.BTImportar->isVisibleTo(&p));

    ASSERT_TRUE(comp.locate(S("COD_OUT"), {S("9002")}));
    EXPECT_EQ(comp.fieldByName(S("DIFERECA")).asCurrency(), dinheiro("120.00"));
    ASSERT_TRUE(p.Tabela_CDS->locate(S("CODIGO"), {S("501")}));
    p.DBGridTabelaDblClick();
    ASSERT_TRUE(comp.locate(S("COD_OUT"), {S("9002")}));
    EXPECT_EQ(comp.fieldByName(S("NOSSOCOD")).asString(), S("501"));
    EXPECT_EQ(comp.fieldByName(S("DIFERECA")).asCurrency(), Currency());
    EXPECT_TRUE(p.BTImportar->isVisibleTo(&p));
    captura("rescisoes-importar.png");

    prompter->answerConfirm(true);
    ASSERT_TRUE(p.BTImportarClick()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(p.BTImportar->isVisibleTo(&p));
    EXPECT_EQ(scalar(S("select motivo1 from rescisoes where codigo = 10 and empresa = 1")).toString(), MotivoImportado);
    EXPECT_EQ(contaItens(10, 1, 1), 2);
    EXPECT_TRUE(dados->CDS_Rescisoes->locate(S("CODIGO"), {10}));  // the list shows it

    // with the code mapped the differences settle, but the employee has his termination now
    exec(S("insert into tabremdepara (cod_out, nosso_cod) values ('9002', '501')"));
    p.entra();
    EXPECT_EQ(p.Comparacao_CDS->recordCount(), 2);
    EXPECT_FALSE(p.BTImportar->isVisibleTo(&p));
}

} // namespace
} // namespace zuzaz::test
