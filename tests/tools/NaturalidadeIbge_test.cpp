// The console's tabs "TabSheet10" (the birthplace written as text turned into the IBGE code
// of every employee of the company born there) and "SPDATA" (a workbook shown while the
// city codes, the postal-code ranges or the anonymous names are written).
#include "tools/NaturalidadeIbge.h"
#include "tools/CorrecoesColunas.h"
#include "tools/screens/Rotinas.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/db/FbConnection.h"
#include "platform/office/WorkbookWriter.h"
#include "platform/widgets/DBGrid.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral
QString U(const char *t) { return QString::fromUtf8(t); }

class Naturalidade : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (1, 'PREFEITURA')"));
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (2, 'CAMARA')"));
        exec(S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES ('2927408', 'BA', 'SALVADOR')"));
        exec(S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES ('3550308', 'SP', 'SAO PAULO')"));
        exec(S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES ('2910800', 'BA', 'FEIRA DE SANTANA')"));
        // Company 1: two born in Salvador without a code (one NULL, one blank), one with a
        // code already chosen by hand, one from São Paulo, one without a birthplace.
        // Company 2 has an employee of the same code and birthplace.
        funcionario(10, 1, S("ANA"), S("SALVADOR"), QVariant());
        funcionario(11, 1, S("BIA"), S("SALVADOR"), S(" "));
        funcionario(12, 1, S("CAIO"), S("SALVADOR"), S("2910800"));
        funcionario(13, 1, S("DANI"), S("SAO PAULO"), QVariant());
        funcionario(14, 1, S("EDU"), QVariant(), QVariant());
        funcionario(10, 2, S("ZE"), S("SALVADOR"), QVariant());
        anterior = sessao();
    }
    void TearDown() override { sessao() = anterior; }

    db::Connection &con() { return db.connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    void funcionario(int codigo, int empresa, const QString &nome, const QVariant &naturalidade, const QVariant &ibge)
    {
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, NATURALIDADE, ES2200_25) VALUES (?, ?, ?, ?, ?)"),
             {codigo, empresa, nome, naturalidade, ibge});
    }
    // Every employee's code, company, birthplace, town code and state of birth.
    QStringList retrato()
    {
        QStringList l;
        for (const db::Row &r : exec(S("SELECT EMP, CODIGO, NATURALIDADE, ES2200_25, UFNAT FROM FUNCIONARIOS ORDER BY EMP, CODIGO")).rows)
            l << S("%1/%2 %3 [%4] %5").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString());
        return l;
    }
    QString planilha(const char *nome, const std::vector<std::vector<std::pair<int, QString>>> &linhas)
    {
        office::WorkbookWriter w;
        for (int i = 0; i < int(linhas.size()); ++i)
            for (const auto &[c, v] : linhas[size_t(i)])
                w.writeText(i, c, v);
        const QString p = dir.filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(w.save(p));
        return p;
    }

    test::TestDatabase db;
    QTemporaryDir dir;
    Sessao anterior;
};

TEST_F(Naturalidade, TheTownCodeGoesToTheCompanysEmployeesOfThatBirthplaceWithoutACodeAfterTheQuestion)
{
    QStringList perguntas;
    bool resposta = false;
    auto pergunta = [&](const QString &t) {
        perguntas << t;
        return resposta;
    };
    const QStringList antes = retrato();
    EXPECT_THROW(CodigoIbgeDaNaturalidade(con(), 1, S("SALVADOR"), S("2927408"), pergunta), RecusaLancamento);
    EXPECT_EQ(perguntas, QStringList{U("Naturalidade \"SALVADOR\", empresa 1: 2 funcionários receberão o código IBGE 2927408 "
                                       "(SALVADOR/BA). 1 funcionário com essa naturalidade já tem código e será mantido. "
                                       "Serão alteradas FUNCIONARIOS 2 linhas. Confirma?")});
    EXPECT_EQ(retrato(), antes) << "\"Não\" changes nothing";

    resposta = true;
    const ResultadoLancamento r = CodigoIbgeDaNaturalidade(con(), 1, S("SALVADOR"), S("2927408"), pergunta);
    EXPECT_EQ(r.alteradas.at(S("FUNCIONARIOS")), 2);
    EXPECT_EQ(retrato(), (QStringList{S("1/10 SALVADOR [2927408] BA"), S("1/11 SALVADOR [2927408] BA"), S("1/12 SALVADOR [2910800] "),
                                      S("1/13 SAO PAULO [] "), S("1/14  [] "), S("2/10 SALVADOR [] ")}))
        << "only the session company's employees without a code change";

    // Run again: nobody left, nothing asked.
    perguntas.clear();
    const ResultadoLancamento de_novo = CodigoIbgeDaNaturalidade(con(), 1, S("SALVADOR"), S("2927408"), pergunta);
    EXPECT_TRUE(de_novo.alteradas.empty());
    EXPECT_TRUE(perguntas.isEmpty());

    // Refusals name what is missing and write nothing.
    const QStringList depois = retrato();
    const std::tuple<int, const char *, const char *, const char *> recusas[] = {
        {1, "SAO PAULO", "9999999", "Cidade de código IBGE \"9999999\" não cadastrada; nada foi gravado."},
        {1, "RECIFE", "2927408", "Nenhum funcionário da empresa 1 tem a naturalidade \"RECIFE\"; nada foi gravado."},
        {1, "  ", "2927408", "Escolha na lista da esquerda a naturalidade dos funcionários; nada foi gravado."},
        {9, "SAO PAULO", "3550308", nullptr},
    };
    for (const auto &[empresa, naturalidade, cidade, texto] : recusas) {
        try {
            CodigoIbgeDaNaturalidade(con(), empresa, U(naturalidade), U(cidade), pergunta);
            ADD_FAILURE() << naturalidade << " " << cidade;
        } catch (const RecusaLancamento &e) {
            if (texto)
                EXPECT_EQ(e.texto(), U(texto));
        }
    }
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(retrato(), depois);
}

TEST_F(Naturalidade, TheListHoldsTheCompanysEmployeesWithABirthplaceAndNoCode)
{
    ClientDataSet cds;
    cds.setConnection(&con());
    cds.setCommandText(SqlFuncionariosSemCodigoNaturalidade());
    cds.paramByName(S("WEMP")).setAsInteger(1);
    cds.open();
    QStringList l;
    for (cds.first(); !cds.eof(); cds.next())
        l << cds.fieldByName(S("CODIGO")).asString() + S(" ") + cds.fieldByName(S("NOME")).asString() + S(" ") +
                 cds.fieldByName(S("NATURALIDADE")).asString();
    EXPECT_EQ(l, (QStringList{S("10 ANA SALVADOR"), S("11 BIA SALVADOR"), S("13 DANI SAO PAULO")}));
}

// The tab: the double click on a town asks, writes and reopens the list; a title click
// orders the towns and moves to the nearest one typed.
TEST_F(Naturalidade, TabSheet10FixesTheChosenBirthplaceFromTheTownsGrid)
{
    sessao().CodEmpresa = 1;
    sessao().NivelUsuario = 9;
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&con());
    tela.PageControl1->setCurrentWidget(tela.TabSheet10);
    ASSERT_TRUE(tela.Funcion_CDS->active());
    EXPECT_EQ(tela.Funcion_CDS->recordCount(), 3);
    EXPECT_EQ(tela.CDS_CodIbge->recordCount(), 3);

    // Title "Cidade": ordered by town, "sal" finds SALVADOR; "Código" then "3" the first code at or after it.
    prompts->answerInput(S("sal"));
    emit tela.DBGrid23->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(tela.CDS_CodIbge->fieldByName(S("CIDADE")).asString(), S("SALVADOR"));
    prompts->answerInput(S("3"));
    emit tela.DBGrid23->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(tela.CDS_CodIbge->fieldByName(S("CIDADE")).asString(), S("SAO PAULO"));
    prompts->answerInput(std::nullopt);  // Cancel stays where it was
    emit tela.DBGrid23->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(tela.CDS_CodIbge->fieldByName(S("CIDADE")).asString(), S("SAO PAULO"));
    EXPECT_EQ(prompts->questions(), (QStringList{S("Informe Cidade"), U("Informe Código"), S("Informe Cidade")}));
    prompts->clear();

    // Left row DANI (São Paulo), town São Paulo: "Não" first, then "Sim".
    ASSERT_TRUE(tela.Funcion_CDS->locate(S("NOME"), {S("DANI")}));
    const QStringList antes = retrato();
    prompts->answerConfirm(false);
    emit tela.DBGrid23->rowDoubleClicked();
    ASSERT_EQ(prompts->questions().size(), 1);
    EXPECT_EQ(prompts->questions().last(),
              U("Naturalidade \"SAO PAULO\", empresa 1: 1 funcionário receberá o código IBGE 3550308 (SAO PAULO/SP). Será alterada "
                "FUNCIONARIOS 1 linha. Confirma?"));
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(tela.Funcion_CDS->recordCount(), 3);
    prompts->answerConfirm(true);
    emit tela.DBGrid23->rowDoubleClicked();
    EXPECT_EQ(prompts->messages().last(), U("Naturalidade: concluído.\nFUNCIONARIOS: 1 linha alterada"));
    EXPECT_EQ(tela.Funcion_CDS->recordCount(), 2) << "the fixed employee leaves the list";
    EXPECT_TRUE(tela.Funcion_CDS->locate(S("NOME"), {S("ANA")}));
    EXPECT_EQ(exec(S("SELECT ES2200_25, UFNAT FROM FUNCIONARIOS WHERE CODIGO = 13 AND EMP = 1")).rows.at(0)[0].toString(),
              S("3550308"));

    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.resize(1366, 740);
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("Rotinas-TabSheet10.png")));
    }
}

TEST_F(Naturalidade, SPDATAButtonsShowTheWorkbookAndRunTheirPasses)
{
    sessao().CodEmpresa = 1;
    sessao().NivelUsuario = 9;
    test::ScopedPrompter prompts;
    QString escolhida;
    const auto escolheAntes = TFR_Rotinas::escolheArquivo;
    TFR_Rotinas::escolheArquivo = [&](QWidget *, bool) { return escolhida; };
    {
        TFR_Rotinas tela(&con());
        // The three passes live on this tab alone.
        EXPECT_EQ(tela.BitBtn116->parentWidget(), tela.TabSPDATA);
        EXPECT_EQ(tela.BitBtn116->text(), S("Abrir Cad Func"));
        EXPECT_EQ(tela.BitBtn128->parentWidget(), tela.TabSPDATA);
        EXPECT_EQ(tela.BitBtn129->parentWidget(), tela.TabSPDATA);
        for (QWidget *aba : {tela.TabDiversas, tela.TabImportar})
            for (const char *nome : {"BitBtn116", "BitBtn128", "BitBtn129"})
                EXPECT_EQ(aba->findChild<QPushButton *>(QString::fromLatin1(nome)), nullptr) << nome;

        // Cancel in the dialog: nothing shown, nothing written.
        tela.BitBtn129->click();
        EXPECT_EQ(tela.StringGrid2->rowCount(), 0);
        EXPECT_TRUE(prompts->messages().isEmpty());

        escolhida = planilha("ibge.xlsx", {{{0, S("PE")}, {7, S("2611606")}, {8, S("Recife")}}});
        tela.BitBtn129->click();
        ASSERT_EQ(tela.StringGrid2->rowCount(), 2);
        EXPECT_EQ(tela.StringGrid2->item(1, 8)->text(), S("Recife"));
        EXPECT_EQ(prompts->messages().last(), U("Importação concluída.\nCIDADES_IBGE: 1 incluída(s)"));
        EXPECT_EQ(exec(S("SELECT CIDADE FROM CIDADES_IBGE WHERE CODIGO = '2611606'")).rows.at(0)[0].toString(), S("RECIFE"));

        escolhida = planilha("ceps.xlsx", {{{0, S("50000")}, {1, S("RECIFE")}, {2, S("PE")}},
                                           {{0, S("50001")}, {1, S("RECIFE")}, {2, S("PE")}}});
        tela.BitBtn128->click();
        EXPECT_EQ(tela.StringGrid2->rowCount(), 3);
        EXPECT_EQ(prompts->messages().last(), U("Importação concluída.\nCEP_SEQ: 1 incluída(s)"));
        EXPECT_EQ(exec(S("SELECT CEP_I || '-' || CEP_F || ' ' || CODIBGE FROM CEP_SEQ")).rows.at(0)[0].toString(),
                  S("50000-50001 2611606"));

        // "Abrir Cad Func": the column fix asks first ("Não" here), then the workbook is shown.
        const QStringList antes = retrato();
        escolhida = planilha("qualquer.xlsx", {{{0, S("A")}}, {{0, S("B")}}, {{0, S("C")}}});
        prompts->answerConfirm(false);
        tela.BitBtn116->click();
        ASSERT_EQ(prompts->questions().size(), 1);
        EXPECT_TRUE(prompts->questions().last().startsWith(S("Abrir Cad Func: na empresa 1"))) << prompts->questions().last().toStdString();
        EXPECT_EQ(retrato(), antes);
        EXPECT_EQ(tela.StringGrid2->rowCount(), 4);

        const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
        if (!pasta.isEmpty()) {
            tela.resize(1366, 740);
            tela.show();
            tela.PageControl1->setCurrentWidget(tela.TabSPDATA);
            tela.grab().save(QDir(pasta).filePath(S("Rotinas-SPDATA.png")));
            tela.PageControl1->setCurrentWidget(tela.TabDiversas);
            tela.grab().save(QDir(pasta).filePath(S("Rotinas-Diversas-SemSPDATA.png")));
        }
    }
    TFR_Rotinas::escolheArquivo = escolheAntes;
}

} // namespace

#include "app/ShellFixture.h"

namespace {

// In the application the town grid is the register's list: a search screen may have left
// it on a few towns (the tab shows them all), and the order the tab gives it goes back as
// it was when the console closes.
class NaturalidadeNaAplicacao : public test::ShellFixture {};

TEST_F(NaturalidadeNaAplicacao, TheTownGridIsTheRegistersListPutBackAsItWas)
{
    demo();
    sessao().CodEmpresa = 1;
    // The demo now carries the town code for the eSocial address; here the birthplaces
    // are still to be coded, as in a register brought from another system.
    dados->TOLV.connection().execute(S("UPDATE FUNCIONARIOS SET ES2200_25 = NULL WHERE EMP = 1"));
    ClientDataSet &ibge = *DMdados1->CDS_CodIbge;
    ibge.setCommandText(S("SELECT * FROM CIDADES_IBGE WHERE CIDADE = 'SALVADOR'"));
    ibge.open();
    ASSERT_EQ(ibge.recordCount(), 1);
    {
        TFR_Rotinas tela(&dados->TOLV.connection());
        EXPECT_EQ(tela.CDS_CodIbge, &ibge);
        tela.PageControl1->setCurrentWidget(tela.TabSheet10);
        EXPECT_EQ(ibge.recordCount(), scalar(S("SELECT COUNT(*) FROM CIDADES_IBGE")).toInt());
        // The demo's birthplaces written as text: SALVADOR twice, FEIRA DE SANTANA once.
        EXPECT_EQ(tela.Funcion_CDS->recordCount(), 3);
        prompter->answerInput(S("2"));
        emit tela.DBGrid23->horizontalHeader()->sectionClicked(0);
        EXPECT_EQ(ibge.indexFieldNames(), S("CODIGO"));

        // Support level only: anyone else is told so and nothing is asked.
        sessao().NivelUsuario = 5;
        prompter->clear();
        emit tela.DBGrid23->rowDoubleClicked();
        EXPECT_TRUE(prompter->questions().isEmpty());
        EXPECT_EQ(prompter->messages(), QStringList{U("Somente o nível de suporte executa estas rotinas.")});
        EXPECT_EQ(tela.Funcion_CDS->recordCount(), 3);

        const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
        if (!pasta.isEmpty()) {
            tela.resize(1366, 740);
            tela.show();
            tela.grab().save(QDir(pasta).filePath(S("Rotinas-TabSheet10-Demo.png")));
        }
    }
    EXPECT_EQ(ibge.indexFieldNames(), QString());
}

} // namespace
