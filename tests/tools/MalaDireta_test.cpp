// The birthday list: who is listed for a month, in which order, and both prints.
#include "tools/screens/MalaDireta.h"
#include "tools/screens/PrintAniversariantes.h"

#include "employees/PesquisaFixture.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"

#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>

using namespace zuzaz;

namespace {

// Drives the birthday screen the way a user would and checks what it leaves behind. Each test
// inserts employees, opens the screen with FormShow, lists a month with BitBtn2Click and then
// reads CDS_Aniversario, the pages of a prepared report or the messages given to the prompter.
// Screen, report forms and tests share the datasets of relat and dados, so the list has to be
// filled before a report form is built on it.
#define S QStringLiteral

class MalaDiretaTest : public test::PesquisaFixture {
protected:
    // Owned here but also reachable through the global DMRelat, so the two are set and cleared
    // together.
    std::unique_ptr<TDMRelat> relat;

    void SetUp() override
    {
        PesquisaFixture::SetUp();
        relat = std::make_unique<TDMRelat>();
        DMRelat = relat.get();
        // MATCHING (CODIGO) makes this work whether or not a row of that company is already there.
        exec(S("UPDATE OR INSERT INTO EMPRESA (CODIGO, NOME) VALUES (1, 'PREFEITURA DE TESTE') MATCHING (CODIGO)"));
        exec(S("UPDATE OR INSERT INTO EMPRESA (CODIGO, NOME) VALUES (2, 'OUTRA EMPRESA') MATCHING (CODIGO)"));
        const char *meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                               "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
        // Month 2 becomes MESANO "02", NOME "FEVEREIRO" and MES 2; the names array starts at 0,
        // hence m - 1.
        for (int m = 1; m <= 12; ++m)
            exec(S("INSERT INTO MESES (MESANO, NOME, MES) VALUES (?, ?, ?)"),
                 {QString::asprintf("%02d", m), QString::fromUtf8(meses[m - 1]), m});
        // Both companies use the same sector code with different names, so a sector lookup that
        // ignored the company would show up as a wrong name or a doubled row.
        exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('001001001', 1, 'SETOR DE PESSOAL')"));
        exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('001001001', 2, 'SETOR DA OUTRA')"));
        // February 2024 as month then year; the first test expects the screen to open on month 2
        // because of it.
        sessao().MesAno = S("022024");
        dados->CDS_Empresa->open();
    }
    void TearDown() override
    {
        // The global is cleared before its object is destroyed, so it never points at a dead
        // module, and the module goes before the base fixture is torn down.
        DMRelat = nullptr;
        relat.reset();
        PesquisaFixture::TearDown();
    }
    void funcionario(int codigo, int emp, const QString &nome, const QDate &nascimento, int codaft)
    {
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, DNASCTO, CODAFT, SETOR) VALUES (?, ?, ?, ?, ?, '001001001')"),
             {codigo, emp, nome, nascimento, codaft});
    }
    // Finds the item by the month number stored as its data, not by position; a month that is
    // missing gives -1, which leaves nothing selected.
    void escolheMes(TFR_MalaDireta &tela, int mes)
    {
        tela.DBLookupComboBox1->setCurrentIndex(tela.DBLookupComboBox1->findData(mes));
    }
};

TEST_F(MalaDiretaTest, ListsTheMonthsEmployeesAtWorkOfTheCompanyInDayOrder)
{
    funcionario(1, 1, S("ANA BISSEXTA"), QDate(1996, 2, 29), 0);      // listed under day 29
    funcionario(2, 1, S("BRUNO D'ÁVILA"), QDate(1980, 2, 3), 0);      // listed first
    funcionario(3, 1, S("CARLA LICENCIADA"), QDate(1985, 2, 10), 5);  // on leave: out
    funcionario(4, 1, S("DIEGO FERIAS"), QDate(1990, 2, 10), 101);    // code above 100: at work
    funcionario(5, 1, S("EDU MARCO"), QDate(1990, 3, 1), 0);          // another month
    funcionario(6, 1, S("FABIO LIMITE"), QDate(1990, 2, 12), 100);    // 100 is still leave: out
    funcionario(1, 2, S("GABI OUTRA EMPRESA"), QDate(1990, 2, 5), 0); // another company

    TFR_MalaDireta tela(relat.get(), dados.get());
    tela.FormShow();
    ASSERT_EQ(tela.DBLookupComboBox1->count(), 12);
    EXPECT_EQ(tela.mesEscolhido(), 2) << "opens on the processing month";
    tela.BitBtn2Click();

    ClientDataSet &lista = *relat->CDS_Aniversario;
    // Neither the order of insertion nor that of the names: the days 3, 10 and 29 decide, whatever
    // the year of birth.
    EXPECT_EQ(coluna(lista, S("NOME")),
              (QStringList{S("BRUNO D'ÁVILA"), S("DIEGO FERIAS"), S("ANA BISSEXTA")}));
    EXPECT_EQ(coluna(lista, S("DIA")), (QStringList{S("3"), S("10"), S("29")}));
    EXPECT_EQ(coluna(lista, S("NOMESETOR")), QStringList(3, S("SETOR DE PESSOAL")));

    // A second listing on the same screen must replace February's rows, not add to them.
    escolheMes(tela, 3);
    tela.BitBtn2Click();
    EXPECT_EQ(coluna(lista, S("NOME")), QStringList{S("EDU MARCO")});

    tela.FormClose();
    EXPECT_FALSE(dados->CDS_Meses->active());
}

TEST_F(MalaDiretaTest, PrintWithoutPhotoHasOneLinePerEmployeeUnderTheMonthTitle)
{
    funcionario(1, 1, S("ANA"), QDate(1996, 2, 29), 0);
    funcionario(2, 1, S("BRUNO"), QDate(1980, 2, 3), 0);
    TFR_MalaDireta tela(relat.get(), dados.get());
    tela.FormShow();
    tela.BitBtn2Click();

    TFR_PrintAniversariantes2 form(relat->CDS_Aniversario, dados->CDS_Empresa, tela.nomeMesEscolhido());
    const report::PreparedReport pag = form.RLReport1->prepare();
    ASSERT_EQ(pag.pageCount(), 1) << pag.dump().toStdString();
    const QStringList textos = pag.pageTexts(1);
    const std::string tudo = textos.join(u'|').toStdString();
    // Each text must equal a whole item on the page, so "Dia" is not satisfied by a longer text
    // that merely contains it.
    for (const QString &t : {S("ANIVERSARIANTES DO MÊS: FEVEREIRO"), S("Dia"), S("Nome"), S("Setor"), S("BRUNO"),
                             S("ANA"), S("SETOR DE PESSOAL"), S("29")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " in " << tudo;
    EXPECT_LT(textos.indexOf(S("BRUNO")), textos.indexOf(S("ANA"))) << tudo;
    EXPECT_EQ(relat->CDS_Aniversario->recordCount(), 2) << "the print leaves the list as it was";
}

TEST_F(MalaDiretaTest, PrintWithPhotoGroupsByDayWithEachEmployeesOwnPicture)
{
    QTemporaryDir pasta;
    QImage foto(20, 30, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    const QString arquivo = pasta.filePath(S("ana.png"));
    ASSERT_TRUE(foto.save(arquivo));
    // ANA and BRUNO share day 10 and CAIO has day 20, which gives two day headings but three name
    // and sector labels.
    funcionario(1, 1, S("ANA"), QDate(1996, 2, 10), 0);
    funcionario(2, 1, S("BRUNO"), QDate(1980, 2, 10), 0);
    funcionario(3, 1, S("CAIO"), QDate(1980, 2, 20), 0);
    exec(S("UPDATE FUNCIONARIOS SET LOCAL_FOTO = ? WHERE CODIGO = 1 AND EMP = 1"), {arquivo});
    // The path lies in the temporary folder but no such file is created, so the print has to cope
    // with a picture that cannot be loaded.
    exec(S("UPDATE FUNCIONARIOS SET LOCAL_FOTO = ? WHERE CODIGO = 3 AND EMP = 1"), {pasta.filePath(S("sumiu.png"))});
    TFR_MalaDireta tela(relat.get(), dados.get());
    tela.FormShow();
    tela.BitBtn2Click();

    TFR_PrintAniversariantes form(relat->CDS_Aniversario, dados->CDS_Empresa, tela.nomeMesEscolhido());
    const report::PreparedReport pag = form.RLReport1->prepare();
    ASSERT_EQ(pag.pageCount(), 1) << pag.dump().toStdString();
    const QStringList textos = pag.pageTexts(1);
    EXPECT_EQ(textos.count(S("Aniversariantes Do Dia:")), 2) << textos.join(u'|').toStdString();
    EXPECT_EQ(textos.count(S("Nome:")), 3);
    EXPECT_EQ(textos.count(S("Setor:")), 3);
    EXPECT_TRUE(textos.contains(S("ANIVERSARIANTES DO MÊS: FEVEREIRO")));
    // Only ANA has a picture on file: BRUNO has none and CAIO's file is gone.
    int fotos = 0;
    // Counting just the RLImage1 items keeps any other picture on the page out of the total.
    for (const report::PageItem &item : pag.pages[0].items)
        if (item.kind == report::PageItem::Picture && item.element == S("RLImage1")) {
            ++fotos;
            EXPECT_EQ(item.image.pixelColor(5, 5), QColor(Qt::blue));
        }
    EXPECT_EQ(fotos, 1);
}

TEST_F(MalaDiretaTest, PrintingAsksForTheListOfTheChosenMonthFirst)
{
    funcionario(1, 1, S("ANA"), QDate(1996, 2, 10), 0);
    TFR_MalaDireta tela(relat.get(), dados.get());
    tela.FormShow();
    tela.BitBtn4Click();  // nothing listed yet
    escolheMes(tela, 2);
    tela.BitBtn2Click();
    // Changing the month does not refresh the list, so printing now would put May's title over
    // February's people; the screen must refuse.
    escolheMes(tela, 5);
    tela.BitBtn3Click();  // the list on screen is February's
    // Now the list does belong to May but is empty, so the refusal changes to the one that names
    // the month.
    tela.BitBtn2Click();
    tela.BitBtn4Click();  // nobody in May
    const QStringList esperadas{
        S("Clique em Executar para listar os aniversariantes do mês escolhido antes de imprimir."),
        S("Clique em Executar para listar os aniversariantes do mês escolhido antes de imprimir."),
        S("Nenhum aniversariante no mês de MAIO.")};
    EXPECT_EQ(prompter->messages(), esperadas);
    EXPECT_TRUE(prompter->modalForms().isEmpty());

    escolheMes(tela, 2);
    tela.BitBtn2Click();
    tela.BitBtn4Click();
    EXPECT_EQ(prompter->modalForms().size(), 1) << "the preview opens";
}

} // namespace
