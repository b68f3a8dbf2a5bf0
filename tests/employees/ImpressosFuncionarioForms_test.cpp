// The employee's printouts on the demo company: what each prints for the stored values,
// and, with ZUZAZ_FUNCIONARIO_PDF=<folder>, every printout written there to look at.
#include "app/ShellFixture.h"
#include "employees/screens/PrintAutEmprest.h"
#include "employees/screens/PrintDecSF.h"
#include "employees/screens/PrintFicFuncional.h"
#include "employees/screens/PrintFicha.h"
#include "employees/screens/PrintFichaSF.h"
#include "employees/screens/PrintFuncDep.h"
#include "employees/screens/PrintFuncSet1.h"
#include "employees/screens/PrintMedOcup.h"
#include "employees/screens/RecEntCTPS.h"
#include "employees/screens/TelasImpressos.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

class ImpressosDemo : public test::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        demo();
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.NumTabSalarios = 1;
        s.DataHoje = QDate(2026, 12, 13);
        registraImpressosFuncionario();
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    QString todos(report::Report &r)
    {
        const auto p = r.prepare();
        QStringList t;
        for (int i = 1; i <= p.pageCount(); ++i)
            t += p.pageTexts(i);
        return t.join(QLatin1Char('\n'));
    }
};

TEST_F(ImpressosDemo, RegistrationCardPrintsTheLookedUpTextsAndTheDependants)
{
    con().execute(QStringLiteral("update DEPENDENTES set DEPIR = 1 where NOME = 'BEATRIZ OLIVEIRA SANTOS'"));
    TFR_PrintFicha f(con());
    ASSERT_TRUE(f.abre(1, 1, 1, QDate(2026, 12, 13)));
    const QString t = todos(*f.RLReport1);
    EXPECT_TRUE(t.contains(S("MARIA DAS DORES OLIVEIRA")));
    EXPECT_TRUE(t.contains(S("Casado"))) << "ESTCIV 2";
    EXPECT_TRUE(t.contains(S("LUCAS OLIVEIRA SANTOS")));
    const QStringList linhas = t.split(QLatin1Char('\n'));
    const int lucas = int(linhas.indexOf(S("LUCAS OLIVEIRA SANTOS")));
    const int beatriz = int(linhas.indexOf(S("BEATRIZ OLIVEIRA SANTOS")));
    ASSERT_GE(lucas, 0);
    ASSERT_GE(beatriz, 0);
    // name, birth, end of allowance, then the three flags
    EXPECT_EQ(linhas.mid(lucas + 3, 3), (QStringList{S("Sim"), S("Sim"), S("Não")}));
    EXPECT_EQ(linhas.mid(beatriz + 3, 3), (QStringList{S("Não"), S("Não"), S("Não")}));

    EXPECT_FALSE(f.abre(2, 1, 1, QDate(2026, 12, 13))) << "no employee 1 in company 2";
}

TEST_F(ImpressosDemo, RegistrationCardAgeAndFallbacks)
{
    con().execute(QStringLiteral(
        "update FUNCIONARIOS set DNASCTO = '1990-06-15', ESTCIV = 4, SETOR = '999999999' where CODIGO = 2"));
    con().execute(QStringLiteral("delete from FUNCIONARIOS_SAL where MATFUN = 2"));
    TFR_PrintFicha f(con());
    ASSERT_TRUE(f.abre(1, 2, 1, QDate(2020, 6, 14)));
    const QStringList t = f.RLReport1->prepare().pageTexts(1);
    const int idade = int(t.indexOf(S("Idade")));
    ASSERT_GE(idade, 0);
    EXPECT_EQ(t.at(idade + 1), S("29"));
    EXPECT_FALSE(t.contains(S("Separado"))) << "ESTCIV 4 prints no status";
    EXPECT_TRUE(t.contains(S("Setor"))) << "an unknown sector leaves the caption";
    const auto sal = con().execute(QStringLiteral("select SALARIO from FUNCIONARIOS where CODIGO = 2 and EMP = 1"));
    const int inicial = int(t.indexOf(S("Salário Inicial")));
    ASSERT_GE(inicial, 0);
    EXPECT_EQ(t.at(inicial + 1), Currency::fromVariant(sal.rows[0][0])->toBrazilian()) << "no history: the current salary";
}

TEST_F(ImpressosDemo, CodeBeforeTheNameAndKindsOfDependants)
{
    con().execute(QStringLiteral(
        "insert into DEPENDENTES (MATFUN, EMP, NOME, NASCTO, TIPODEP) values (7, 1, 'MÃE DA ANA', '1950-01-01', '05')"));
    con().execute(QStringLiteral(
        "insert into DEPENDENTES (MATFUN, EMP, NOME, NASCTO, TIPODEP) values (7, 1, 'FILHO DA ANA', '2015-01-01', '04')"));
    TFR_PrintDecSF d(con());
    ASSERT_TRUE(d.abre(1, 7));
    const QStringList t = d.RLReport1->prepare().pageTexts(1);
    EXPECT_TRUE(t.contains(S("00007 - ANA CLÁUDIA RIBEIRO")));
    const int mae = int(t.indexOf(S("MÃE DA ANA")));
    const int filho = int(t.indexOf(S("FILHO DA ANA")));
    ASSERT_GE(mae, 1);
    ASSERT_GE(filho, 1);
    EXPECT_EQ(t.at(mae - 1), S("1"));
    EXPECT_EQ(t.at(mae + 1), S("05")) << "an unknown kind as stored";
    EXPECT_EQ(t.at(filho - 1), S("2"));
    EXPECT_EQ(t.at(filho + 1), S("Filho(a)"));

    TFR_RecEntCTPS r(con());
    ASSERT_TRUE(r.abre(1, 7));
    const QString rt = todos(*r.RLReport1);
    EXPECT_EQ(rt.count(S("00007 - ANA CLÁUDIA RIBEIRO")), 2) << "on both halves";
    EXPECT_TRUE(rt.contains(S("COMPROVANTE DE DEVOLUÇÃO DA CARTEIRA PROFISSIONAL")));
}

TEST_F(ImpressosDemo, FamilyAllowanceCardNumbersTheChildren)
{
    TFR_PrintFichaSF f(con());
    ASSERT_TRUE(f.abre(1, 1));
    const QStringList t = f.RLReport1->prepare().pageTexts(1);
    const int lucas = int(t.indexOf(S("LUCAS OLIVEIRA SANTOS")));
    const int beatriz = int(t.indexOf(S("BEATRIZ OLIVEIRA SANTOS")));
    ASSERT_GE(lucas, 1);
    ASSERT_GE(beatriz, 1);
    EXPECT_EQ(t.at(lucas - 1), S("1"));
    EXPECT_EQ(t.at(beatriz - 1), S("2"));
}

TEST_F(ImpressosDemo, FunctionalCardNamesTheJobOfEachSalary)
{
    con().execute(QStringLiteral(
        "insert into FUNCIONARIOS_SAL (MATFUN, EMPRESA, DATA, FUNCAO, MOTIVO, VL_SALARIO) values (1, 1, '2020-01-01', '01001', 'ADMISSAO', 1000)"));
    con().execute(QStringLiteral(
        "insert into FUNCIONARIOS_SAL (MATFUN, EMPRESA, DATA, FUNCAO, MOTIVO, VL_SALARIO) values (1, 1, '2021-01-01', 'X9', 'REAJUSTE', 1234.5)"));
    const auto cargo = con().execute(QStringLiteral(
        "select NOMECARGO from CARGOSSALARIOS where CODIGO = '01001' and EMPRESA = 1 and TABELA = 1"));
    ASSERT_FALSE(cargo.rows.empty());
    TFR_PrintFicFuncional f(con());
    ASSERT_TRUE(f.abre(1, 1, 1));
    const QStringList t = f.RLReport1->prepare().pageTexts(1);
    EXPECT_TRUE(t.contains(cargo.rows[0][0].toString().trimmed()));
    EXPECT_TRUE(t.contains(S("X9"))) << "a job not in the table prints its code";
    EXPECT_TRUE(t.contains(S("1.234,50")));
    EXPECT_TRUE(t.contains(S("HISTORICO SALÁRIAL")));
    EXPECT_TRUE(t.contains(S("MOVIMENTAÇÃO SETORIAL")));
}

TEST_F(ImpressosDemo, SectorListShowsTheSituationInColour)
{
    ClientDataSet &lista = *relat->CDS_FuncSetor;
    lista.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    lista.paramByName(QStringLiteral("wtab")).setAsInteger(1);
    lista.setIndexFieldNames(QStringLiteral("CODSEC;CODDEP;SETOR;NOME"));
    lista.open();
    TFR_PrintFuncSet1 f(&lista, nullptr);
    const auto p = f.RLReport1->prepare();
    int ativos = 0, afastados = 0;
    for (const auto &pagina : p.pages)
        for (const auto &item : pagina.items) {
            if (item.text == S("Ativo")) {
                ++ativos;
                EXPECT_EQ(item.color, QColor(Qt::black));
            } else if (item.text == S("Afastado(a)")) {
                ++afastados;
                EXPECT_EQ(item.color, QColor(255, 0, 0));
            }
        }
    EXPECT_EQ(afastados, 1) << "JOANA, on leave (115)";
    EXPECT_EQ(ativos, 7);
    EXPECT_TRUE(p.pageTexts(p.pageCount()).contains(S("Funcrionários Total")));
}

TEST_F(ImpressosDemo, DependantsListKeepsNamesakesApart)
{
    con().execute(QStringLiteral("insert into FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT, DEPIR) "
                                 "values (90, 1, 'MARIA DAS DORES OLIVEIRA', 0, 1)"));
    // a child whose name sorts between the other MARIA's children
    con().execute(QStringLiteral("insert into DEPENDENTES (MATFUN, EMP, NOME, NASCTO) values (90, 1, 'CARLA', '2019-01-01')"));
    ClientDataSet &lista = *relat->CDS_FuncDep;
    lista.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    lista.setIndexFieldNames(QStringLiteral("NOME;CODIGO;NOMFILHO"));
    lista.open();
    TFR_PrintFuncDep f(&lista, nullptr);
    const QStringList t = f.RLReport1->prepare().pageTexts(1);
    EXPECT_EQ(t.count(S("MARIA DAS DORES OLIVEIRA")), 2) << "one heading per employee";
}

TEST_F(ImpressosDemo, LoanAuthorisationDatesInWords)
{
    TFR_PrintAutEmprest f(con());
    DadosAutorizacao d;
    d.empresa = 1;
    d.matfun = 1;
    d.banco = S("BANCO DO VALE");
    d.rendaMensal = Currency::fromInt(3000);
    d.jaComprometido = S("150,00");
    d.disponivel = S("750,00");
    d.hoje = QDate(2026, 3, 5);
    ASSERT_TRUE(f.abre(d));
    const QStringList t = f.RLReport1->prepare().pageTexts(1);
    EXPECT_TRUE(t.contains(S("Ao banco BANCO DO VALE")));
    EXPECT_TRUE(t.contains(S("3.000,00")));
    EXPECT_TRUE(t.contains(S("150,00")));
    EXPECT_TRUE(t.contains(S("750,00")));
    const auto cidade = con().execute(QStringLiteral("select CIDADE from EMPRESA where CODIGO = 1"));
    EXPECT_TRUE(t.contains(cidade.rows[0][0].toString().trimmed() + S(",  05 de Março de 2026")));
}

// Every printout through its registered name, written as a PDF: into
// ZUZAZ_FUNCIONARIO_PDF when set, else into a temporary folder.
TEST_F(ImpressosDemo, EveryPrintoutByNameWritesItsPdf)
{
    QTemporaryDir temp;
    const QString pasta = qEnvironmentVariableIsSet("ZUZAZ_FUNCIONARIO_PDF")
                              ? qEnvironmentVariable("ZUZAZ_FUNCIONARIO_PDF")
                              : temp.path();
    QDir().mkpath(pasta);
    con().execute(QStringLiteral(
        "insert into FUNCIONARIOS_SAL (MATFUN, EMPRESA, DATA, FUNCAO, MOTIVO, VL_SALARIO) values (1, 1, '2020-01-01', '01001', 'ADMISSAO', 1000)"));
    const std::pair<const char *, QVariantMap> casos[] = {
        {"TFR_PrintFicha", {{"MATFUN", 1}}},
        {"TFR_PrintFicFuncional", {{"MATFUN", 1}}},
        {"TFR_PrintFichaSF", {{"MATFUN", 1}}},
        {"TFR_PrintDecSF", {{"MATFUN", 1}}},
        {"TFR_RecEntCTPS", {{"MATFUN", 1}}},
        {"TFR_PrintFuncSet1", {}},
        {"TFR_PrintFuncDep", {}},
        {"TFR_PrintMedOcup", {}},
        {"TFR_PrintAutEmprest",
         {{"MATFUN", 1}, {"BANCO", S("BANCO DO VALE")}, {"RENDA", S("3.000,00")}, {"JACOMP", S("150,00")},
          {"DISP", S("750,00")}}},
    };
    for (const auto &[nome, args] : casos) {
        QVariantMap a = args;
        const QString arquivo = pasta + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".pdf");
        a.insert(QStringLiteral("ARQUIVO"), arquivo);
        EXPECT_TRUE(runAction(QString::fromLatin1(nome), nullptr, a).toBool()) << nome;
        EXPECT_GT(QFileInfo(arquivo).size(), 1000) << nome;
    }
    EXPECT_FALSE(runAction(QStringLiteral("TFR_PrintFicha"), nullptr, {{"MATFUN", 999}}).toBool())
        << "an employee not in the company prints nothing";
}

} // namespace
