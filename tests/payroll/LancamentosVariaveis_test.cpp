// The month's variable pay items on real Firebird: overtime rows paid by the next
// calculation, the items spreadsheet checked whole before anything is written, the
// removal and inclusion of an employee, batch entries released into the month, the
// fixed items generated for many, and the headers of employees admitted later.
#include "FolhaDoMesFixture.h"

#include "data/Sessao.h"
#include "payroll/CalculoFolha.h"
#include "payroll/ExtrasMes.h"
#include "payroll/ItensManuais.h"
#include "payroll/LotesLancamento.h"
#include "payroll/PreparaMes.h"
#include "payroll/screens/GerarRDE.h"
#include "platform/dataset/ClientDataSet.h"
#include "support/PlanilhaItens.h"
#include "support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;
using zuzaz::test::moeda;

namespace {

const QString Mes = QStringLiteral("032026");

class LancamentosVariaveis : public FolhaDoMes {
public:
    void SetUp() override
    {
        FolhaDoMes::SetUp();
        sessao().MesAno = Mes;
        sessao().NumTabSalarios = 1;
        empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
        empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
        PreparaMes(con(), 1, Mes);
        abreLista();
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    bool calculaUm(int matfun)
    {
        abreLista();
        if (!vaiPara(matfun))
            return false;
        CalculoFolha run(*dados, *calc);
        return run.CalculaUm();
    }
    int conta(const QString &sql, const std::vector<QVariant> &p = {}) { return valor(sql, p).toInt(); }
    // An .xlsx with a title row and the given rows (texts; a number cell where it reads as one).
    QString planilha(const QList<QStringList> &linhas)
    {
        const QString arq = pasta.filePath(QStringLiteral("itens%1.xlsx").arg(++arquivos));
        EXPECT_TRUE(test::gravaPlanilhaItens(arq, linhas));
        return arq;
    }
    static EntradaLote entrada(int matfun, const char *nome, const char *codigo, int quant, const char *vl = "0")
    {
        EntradaLote e;
        e.matFun = matfun;
        e.empresa = 1;
        e.mesAno = Mes;
        e.nome = QString::fromUtf8(nome);
        e.codigo = QString::fromLatin1(codigo);
        e.quant = quant;
        e.valor = moeda(vl);
        return e;
    }
    static FixoGerado fixo(const char *codigo, const char *tipo, const char *incide, int ocorre, const char *vl)
    {
        FixoGerado f;
        f.codigo = QString::fromLatin1(codigo);
        f.tipo = QString::fromLatin1(tipo);
        f.incide = QString::fromLatin1(incide);
        f.ocorre = ocorre;
        f.valor = moeda(vl);
        return f;
    }
    QTemporaryDir pasta;
    int arquivos = 0;
    test::ScopedPrompter prompter;
};

TEST_F(LancamentosVariaveis, OvertimeSavedIsPaidByTheNextCalculation)
{
    ASSERT_TRUE(calculaUm(1));
    EXPECT_FALSE(itens(1).join(QLatin1Char(' ')).contains(QStringLiteral("110 ")));
    ExtrasFuncionario e;
    e.qtdExt = moeda("10");
    GravaExtras(con(), 1, Mes, 1, QStringLiteral("ANA"), e);
    ASSERT_TRUE(calculaUm(1));
    // 3000,00 / 220 h = 13,6364 an hour, + 50 % (company premium), 10 hours
    EXPECT_TRUE(itens(1).contains(QStringLiteral("110 k0 t0 204,55"))) << itens(1).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT STATUS FROM EXTMES WHERE MATFUN = 1")), 9);

    // saved again: the same row, changed
    e.qtdExt = moeda("0");
    e.qtdFalta = moeda("1");
    GravaExtras(con(), 1, Mes, 1, QStringLiteral("ANA"), e);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EXTMES")), 1);
    ExtrasFuncionario lido;
    ASSERT_TRUE(LeExtras(con(), 1, Mes, 1, lido));
    EXPECT_EQ(lido.qtdFalta, moeda("1"));
    EXPECT_FALSE(LeExtras(con(), 2, Mes, 1, lido)) << "another company's row is not his";
    ASSERT_TRUE(calculaUm(1));
    EXPECT_FALSE(itens(1).join(QLatin1Char(' ')).contains(QStringLiteral("110 ")));
}

TEST_F(LancamentosVariaveis, WeeklyRestDaysOnTheDaysWorked)
{
    struct Caso {
        const char *nome;
        int domingos, feriados, util;
        const char *folga, *adc, *rsr, *esperado;
    } casos[] = {
        {"four Sundays, one holiday, 5 days off of 25", 4, 1, 25, "5", "0", "0", "1"},
        {"the three day kinds add up", 4, 1, 25, "2", "2", "1", "1"},
        {"one rounding, exact until then", 4, 0, 26, "1", "0", "0", "0.1538"},
        {"no working day in the calendar", 4, 1, 0, "5", "0", "0", "0"},
    };
    for (const Caso &c : casos) {
        ExtrasFuncionario e;
        e.qtdFolga = moeda(c.folga);
        e.qtdAdc = moeda(c.adc);
        e.qtdRsr = moeda(c.rsr);
        EXPECT_EQ(DiasDSRExtras(c.domingos, c.feriados, c.util, e), moeda(c.esperado)) << c.nome;
    }
}

TEST_F(LancamentosVariaveis, ItemsSpreadsheetWithBadRowsWritesNothingAndNamesThem)
{
    GravaItemManual(con(), 1, Mes, {2, QStringLiteral("133"), 0, moeda("1"), moeda("50"), QString()});
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = 2"));
    empregado(3, QStringLiteral("CARLA"), QStringLiteral("33333333333"));  // no header this month
    const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES"));
    const QString arq = planilha({
        {"1", "ANA", "150", "0", "2", "150,00"},     // line 2: good
        {"9", "NINGUEM", "150", "0", "1", "10"},     // 3: no such employee
        {"3", "CARLA", "150", "0", "1", "10"},       // 4: not in this month's payroll
        {"2", "BRUNO", "150", "0", "1", "10"},       // 5: released
        {"1", "ANA", "777", "0", "1", "10"},         // 6: unknown code
        {"1", "ANA", "133", "X", "1", "10"},         // 7: kind not a number
        {"1", "ANA", "133", "0", "2,5", "10"},       // 8: quantity not whole
        {"1", "ANA", "133", "0", "1", "dez reais"},  // 9: value not a number
        {"", "", "", "", "", ""},                    // 10: blank, passed over
        {"1", "ANA", "150", "0", "1", "20"},         // 11: repeats line 2
    });
    const ResultadoImportacao r = ImportaItensPlanilha(con(), 1, Mes, arq);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES")), antes) << "nothing of a refused file";
    QStringList linhas;
    for (const LinhaRecusada &l : r.recusadas)
        linhas << QString::number(l.linha) + QLatin1Char(' ') + l.motivo;
    const QStringList esperado{
        QStringLiteral("3 funcionário 9 não consta na folha deste mês"),
        QStringLiteral("4 funcionário 3 não consta na folha deste mês"),
        QStringLiteral("5 cálculo do funcionário 2 já liberado"),
        QStringLiteral("6 código \"777\" não existe na tabela de Rem/Desc"),
        QStringLiteral("7 tipo \"X\" inválido"),
        QStringLiteral("8 quantidade \"2,5\" deve ser um número inteiro"),
        QStringLiteral("9 valor \"dez reais\" não é um número"),
        QStringLiteral("11 repete a linha 2"),
    };
    EXPECT_EQ(linhas, esperado) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.mensagem().contains(QStringLiteral("Linha 9: valor \"dez reais\" não é um número")));

    // a damaged file: its reason, nothing written
    const QString estragado = pasta.filePath(QStringLiteral("estragado.xlsx"));
    QFile f(estragado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 not really a workbook");
    f.close();
    const ResultadoImportacao d = ImportaItensPlanilha(con(), 1, Mes, estragado);
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(d.erroArquivo.contains(QStringLiteral("danificado"))) << d.erroArquivo.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES")), antes);
}

TEST_F(LancamentosVariaveis, ItemsSpreadsheetPutsQuantityAndValueInTheirPlaces)
{
    // an item of the same code under another kind, and a 13th-salary code that always takes kind 8
    GravaItemManual(con(), 1, Mes, {1, QStringLiteral("150"), 1, moeda("1"), moeda("5"), QString()});
    const ResultadoImportacao r = ImportaItensPlanilha(
        con(), 1, Mes, planilha({{"1", "ANA", "150", "0", "3", "1.234,56"}, {"2", "BRUNO", "109", "0", "1", "75.5"}}));
    ASSERT_TRUE(r.ok()) << r.mensagem().toStdString();
    EXPECT_EQ(r.gravados, 2);
    const auto a = exec(QStringLiteral("SELECT QUANT, VALOR, TIPO, INCINSS, TOTPARC FROM RDEMES WHERE MATFUN = 1 "
                                       "AND CODRDE = '150' AND TIPORDE = 0"));
    ASSERT_EQ(a.rows.size(), 1u);
    EXPECT_EQ(Currency::fromVariant(a.rows[0][0]), moeda("3"));
    EXPECT_EQ(Currency::fromVariant(a.rows[0][1]), moeda("1234.56"));
    EXPECT_EQ(a.rows[0][2].toInt(), 1);
    EXPECT_EQ(a.rows[0][3].toString(), QStringLiteral("S"));
    EXPECT_EQ(a.rows[0][4].toString(), QStringLiteral("000000"));
    EXPECT_EQ(conta(QStringLiteral("SELECT TIPORDE FROM RDEMES WHERE MATFUN = 2 AND CODRDE = '109'")), 8);

    // the same file again: every row is already there
    const ResultadoImportacao de_novo = ImportaItensGrade(
        con(), 1, Mes,
        {{}, {QStringLiteral("MAT")},
         {QStringLiteral("1"), QStringLiteral("ANA"), QStringLiteral("150"), QStringLiteral("0"), QStringLiteral("3"),
          QStringLiteral("10")}});
    ASSERT_EQ(de_novo.recusadas.size(), 1u);
    EXPECT_EQ(de_novo.recusadas[0].motivo, QStringLiteral("Código - 150 Já lançado para ANA"));
    // titles only: nothing to write, not an error
    EXPECT_TRUE(ImportaItensGrade(con(), 1, Mes, {{}, {QStringLiteral("MAT")}}).ok());
}

TEST_F(LancamentosVariaveis, RemovingAnEmployeeTakesOnlyThatMonth)
{
    ASSERT_TRUE(calculaUm(1));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (1, 1, '132026', '003', 8, 0, 100)"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (1, 2, '032026', '150', 0, 1, 100)"));
    struct Caso {
        int statusHistorico;
        const char *recusa;
    } casos[] = {{9, "Guias, Pagamento, ou informações sociais já foram efetuado<s>..."},
                 {2, "Registro liberado recalcule antes de excluir"}};
    for (const Caso &c : casos) {
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 1, '032026', ?)"),
             {c.statusHistorico});
        EXPECT_EQ(RecusaRemocaoDoMes(con(), 1, Mes, 1), QString::fromUtf8(c.recusa));
        EXPECT_FALSE(RemoveFuncionarioDoMes(con(), 1, Mes, 1));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MATFUN = 1")), 1);
        EXPECT_EQ(RecusaInclusaoNoMes(con(), 1, Mes, 1), QStringLiteral("Funcionário já consta nesta folha"));
        exec(QStringLiteral("DELETE FROM FOLGERAL"));
    }
    EXPECT_TRUE(RemoveFuncionarioDoMes(con(), 1, Mes, 1));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MATFUN = 1 AND EMPRESA = 1")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = 1 AND EMPRESA = 1 AND MESANO = ?"), {Mes}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = 1 AND MESANO = '132026'")), 1)
        << "the 13th-salary run of the year stays";
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = 1 AND EMPRESA = 2")), 1)
        << "another company's items stay";
    EXPECT_EQ(RecusaInclusaoNoMes(con(), 1, Mes, 1), QString());
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 1, '032026', 2)"));
    EXPECT_EQ(RecusaInclusaoNoMes(con(), 1, Mes, 1), QStringLiteral("Funcionário Já lançado e liberado na folha do mês"));
}

TEST_F(LancamentosVariaveis, BatchEntryValuedByFormulaReleasedAndCalculated)
{
    // "133": the hour of (salary + item 120) at 150 %; the calculation values the item again
    // from the same formula
    exec(QStringLiteral("INSERT INTO FORMULAS (CODRDE, BASE_CALC, BASE_OPERACAO, FATOR, EXTRAS) VALUES ('133', 3, 0, 150, 0)"));
    exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO) VALUES ('133', '101')"));
    exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO) VALUES ('133', '120')"));
    exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE, OCORRE) "
                        "VALUES (1, 1, '120', 'V', ' ', 300, 999)"));
    ASSERT_TRUE(calculaUm(1));  // the month's salary the calculation values formula items on
    EntradaLote e = entrada(1, "ANA", "133", 10);
    EXPECT_EQ(RecusaLote(con(), e), QString());
    const int codigo = GravaLote(con(), e);
    ClientDataSet &l = *dados->CDS_Lotes;
    l.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    l.paramByName(QStringLiteral("WANO")).setAsString(Mes);
    l.open();
    ASSERT_TRUE(l.locate(QStringLiteral("CODIGO"), {codigo}));
    // (3000,00 + 300,00) / 220 = 15,0000 an hour x 10 x 150 %
    const Currency vl = calc->ValorFormulaLote();
    EXPECT_EQ(vl, moeda("225"));
    exec(QStringLiteral("UPDATE LOTE_LANCTO SET VALOR = ? WHERE CODIGO = ?"), {QVariant::fromValue(vl), codigo});
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRDE FROM LOTE_LANCTO WHERE CODIGO = ?"), {codigo}).toString(),
              QStringLiteral("ITEM 133"));

    // duplicates: the same entry again; a running fixed item with instalments
    EXPECT_EQ(RecusaLote(con(), e), QStringLiteral("Já existe um lançamento com este código para este funcionário"));
    EntradaLote fixo = entrada(1, "ANA", "120", 1);
    EXPECT_EQ(RecusaLote(con(), fixo), QString());
    fixo.parcelas = 3;
    EXPECT_EQ(RecusaLote(con(), fixo), QStringLiteral("Já existe um lançamento fixo com este código para este funcionário"));
    EntradaLote outraEmpresa = e;
    outraEmpresa.empresa = 2;
    EXPECT_EQ(RecusaLote(con(), outraEmpresa), QString()) << "duplicates are looked for in the company";

    std::vector<int> calculados;
    const ResultadoLiberacao r = LiberaLotes(con(), 1, Mes, 7, [&](int m) {
        calculados.push_back(m);
        ASSERT_TRUE(calculaUm(m));
    });
    EXPECT_EQ(r.liberados, 1);
    EXPECT_TRUE(r.recusas.isEmpty());
    EXPECT_EQ(calculados, std::vector<int>{1});
    EXPECT_TRUE(itens(1).contains(QStringLiteral("133 k0 t1 225,00"))) << itens(1).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT STATUS FROM LOTE_LANCTO WHERE CODIGO = ?"), {codigo}), 9);
    EXPECT_EQ(conta(QStringLiteral("SELECT LIBERADO_POR FROM LOTE_LANCTO WHERE CODIGO = ?"), {codigo}), 7);
    EXPECT_EQ(RecusaExclusaoLote(con(), codigo), QStringLiteral("Lançamento liberado..."));
    EXPECT_EQ(LiberaLotes(con(), 1, Mes, 7, {}).liberados, 0) << "a released entry is not released again";

    // an entry of an employee whose header is released stays waiting, named
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = 2"));
    GravaLote(con(), entrada(2, "BRUNO", "150", 1, "10"));
    const ResultadoLiberacao b = LiberaLotes(con(), 1, Mes, 7, {});
    EXPECT_EQ(b.liberados, 0);
    ASSERT_EQ(b.recusas.size(), 1);
    EXPECT_TRUE(b.recusas[0].startsWith(QStringLiteral("2 - BRUNO, código 150:")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = 2 AND CODRDE = '150'")), 0);
}

TEST_F(LancamentosVariaveis, UpdateCalculationsAfterABatchEntry)
{
    GravaLote(con(), entrada(1, "ANA", "150", 1, "80"));
    ASSERT_EQ(LiberaLotes(con(), 1, Mes, 1, [&](int m) { ASSERT_TRUE(calculaUm(m)); }).liberados, 1);
    empregado(5, QStringLiteral("EVA"), QStringLiteral("55555555555"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2026-03-10', TIPO_SALARIO = 5, JORNADA = 120 WHERE CODIGO = 5"));
    empregado(6, QStringLiteral("FABIO"), QStringLiteral("66666666666"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2026-03-31' WHERE CODIGO = 6"));  // last day
    empregado(7, QStringLiteral("GIL"), QStringLiteral("77777777777"), 1, 1, 5);                // terminated
    empregado(8, QStringLiteral("HUGO"), QStringLiteral("88888888888"), 1, 1, 116);             // on leave
    EXPECT_EQ(AtualizaCalculos(con(), 1, Mes), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(MATFUN, ',') FROM (SELECT MATFUN FROM FOLMES WHERE EMPRESA = 1 "
                                   "ORDER BY MATFUN)"))
                  .toString(),
              QStringLiteral("1,2,5,8"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT DIASTRAB FROM FOLMES WHERE MATFUN = 5")), moeda("120"));
    EXPECT_EQ(AtualizaCalculos(con(), 1, Mes), 0) << "never a second header";
    // the batch item and Ana's calculation are untouched
    EXPECT_TRUE(itens(1).contains(QStringLiteral("150 k0 t1 80,00")));
    ASSERT_TRUE(calculaUm(5));
    EXPECT_FALSE(itens(5).isEmpty());
}

TEST_F(LancamentosVariaveis, FixedItemsGeneratedForTheMarkedEmployees)
{
    struct Caso {
        FixoGerado f;
        const char *recusa;
    } recusas[] = {
        {fixo("150", "", "", 1, "10"), "Obrigatório preencher o campo Tipo"},
        {fixo("150", "V", "", 1, "0"), "Valor deve ser maior que zero"},
        {fixo("", "V", "", 1, "10"), "Código de Rem/Descto não informado"},
    };
    for (const Caso &c : recusas)
        EXPECT_EQ(RecusaFixo(c.f), QString::fromUtf8(c.recusa));

    empregado(3, QStringLiteral("CARLA"), QStringLiteral("33333333333"));
    AtualizaCalculos(con(), 1, Mes);
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = 2"));
    exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, OCORRE) VALUES (3, 1, '150', 'V', 5, 999)"));
    exec(QStringLiteral("UPDATE FOLMES SET NOMEFUN = 'CARLA' WHERE MATFUN = 3"));
    sessao().CodEmpresa = 2;
    exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, NOMEFUN, STATUS) VALUES (1, 2, '032026', 'ANA', 0)"));
    const FixoGerado f = fixo("150", "P", "S", 3, "10");
    const ResultadoFixos r2 = GeraFixos(con(), 2, Mes, f, {1});
    EXPECT_EQ(r2.gravados, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT EMPRESA FROM RDEFIXAS WHERE MATFUN = 1")), 2) << "the session's company";
    sessao().CodEmpresa = 1;
    const ResultadoFixos r = GeraFixos(con(), 1, Mes, f, {1, 2, 3});
    EXPECT_EQ(r.gravados, 1) << "Ana only: Bruno is released, Carla has the code";
    EXPECT_EQ(r.jaTinham, QStringList{QStringLiteral("Já existe um código lançado para - CARLA")});
    const auto ana = exec(QStringLiteral("SELECT TIPRDE, INCIDE, OCORRE, VALRDE FROM RDEFIXAS WHERE MATFUN = 1 AND EMPRESA = 1"));
    ASSERT_EQ(ana.rows.size(), 1u);
    EXPECT_EQ(ana.rows[0][0].toString(), QStringLiteral("P"));
    EXPECT_EQ(ana.rows[0][1].toString(), QStringLiteral("S"));
    EXPECT_EQ(ana.rows[0][2].toInt(), 3);
    ASSERT_TRUE(calculaUm(1));
    EXPECT_TRUE(itens(1).contains(QStringLiteral("150 k0 t0 300,00"))) << itens(1).join(QLatin1Char('|')).toStdString();
}

TEST_F(LancamentosVariaveis, BatchEntryMonthNames)
{
    EXPECT_EQ(NomeMesLote(1), QStringLiteral("Janeiro"));
    EXPECT_EQ(NomeMesLote(3), QStringLiteral("Março"));
    EXPECT_EQ(NomeMesLote(13), QStringLiteral("Décimo Parcela II"));
    EXPECT_EQ(NomeMesLote(14), QStringLiteral("Décimo Parcela I"));
}

TEST_F(LancamentosVariaveis, ImportDifferenceMarkedOncePerCodeAndMonth)
{
    struct Caso {
        int empresa;
        const char *mes, *codigo, *valor;
        bool gravado;
    } casos[] = {{1, "032026", "150", "1234.56", true},
                 {1, "032026", "150", "99", false},  // the same item again: the first mark stays
                 {1, "032026", "501", "10", true},
                 {1, "042026", "150", "5", true},
                 {2, "032026", "150", "7", true}};  // employee 1 of another company is another person
    for (const Caso &c : casos)
        EXPECT_EQ(MarcaDiferencaImportacao(con(), c.empresa, 1, QString::fromLatin1(c.mes), QString::fromLatin1(c.codigo),
                                           moeda(c.valor)),
                  c.gravado)
            << c.empresa << " " << c.mes << " " << c.codigo;
    const auto r = exec(QStringLiteral("SELECT NOSSO_VAL, VALOR_OUT, DIFERENCA FROM ERROS_IMPFOL WHERE MATFUN = 1 "
                                       "AND MESANO = '032026' AND CODRDE = '150' AND EMPRESA = 1"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][0]), moeda("1234.56"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][1]), Currency());
    EXPECT_EQ(Currency::fromVariant(r.rows[0][2]), moeda("-1234.56")) << "the other system's value less ours";
}

TEST_F(LancamentosVariaveis, TotalsByCodeOfTheCompanysMonth)
{
    exec(QStringLiteral("DELETE FROM RDEMES"));
    for (int empresa : {1, 2})
        for (const char *cod : {"188", "588"})
            exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES (?, ?, ?, ?)"),
                 {QString::fromLatin1(cod), empresa,
                  QStringLiteral("%1 DA EMPRESA %2").arg(QString::fromLatin1(cod)).arg(empresa), empresa - 1});
    struct Item {
        int matfun, empresa;
        const char *mes, *codigo;
        int tipoRde, tipo;
        const char *valor;
    } itens[] = {{1, 1, "032026", "188", 0, 1, "100.00"}, {1, 1, "032026", "188", 4, 0, "25.00"},
                 {2, 1, "032026", "188", 0, 1, "50.50"},  {1, 1, "032026", "588", 0, 0, "10.00"},
                 {1, 2, "032026", "188", 0, 1, "999.00"}, {2, 1, "042026", "188", 0, 1, "777.00"}};
    for (const Item &i : itens)
        exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {i.matfun, i.empresa, QString::fromLatin1(i.mes), QString::fromLatin1(i.codigo), i.tipoRde, i.tipo,
              QVariant::fromValue(moeda(i.valor))});

    const auto totais = TotaisPorCodigo(con(), 1, Mes);
    ASSERT_EQ(totais.size(), 2u);
    EXPECT_EQ(totais[0].codigo, QStringLiteral("188"));
    EXPECT_EQ(totais[0].descricao, QStringLiteral("188 DA EMPRESA 1"));
    EXPECT_EQ(totais[0].imprim, 0);
    EXPECT_EQ(totais[0].valor, moeda("175.50")) << "every kind and origin; not another company's or month's";
    EXPECT_EQ(totais[1].codigo, QStringLiteral("588"));
    EXPECT_EQ(totais[1].valor, moeda("10.00"));

    const auto funcs = FuncionariosDoCodigo(con(), 1, Mes, QStringLiteral("188"));
    ASSERT_EQ(funcs.size(), 2u);
    EXPECT_EQ(funcs[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(funcs[0].valor, moeda("125.00"));
    EXPECT_EQ(funcs[1].nome, QStringLiteral("BRUNO"));
    EXPECT_EQ(funcs[1].valor, moeda("50.50"));
    EXPECT_TRUE(FuncionariosDoCodigo(con(), 1, Mes, QStringLiteral("999")).empty());
}

TEST_F(LancamentosVariaveis, MonthDifferenceAlteredBeforeWriting)
{
    exec(QStringLiteral("DELETE FROM RDEMES"));
    for (const char *cod : {"188", "588"})
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS) VALUES (?, 1, 'ITEM', 'S')"),
             {QString::fromLatin1(cod)});
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 1, '022026', 9)"));
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                        "VALUES (1, 1, '022026', '188', 0, 100)"));
    for (const auto &[matfun, vl] : {std::pair{1, 150}, std::pair{2, 80}})
        exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                            "VALUES (?, 1, '032026', '188', 0, 1, ?)"),
             {matfun, vl});

    TFR_GerarRDE tela(*dados);
    tela.CBMesDif->setCurrentIndex(tela.CBMesDif->findData(2));
    tela.EdAnoDif->setValue(2026);
    tela.EdCodDif->setText(QStringLiteral("188"));
    tela.BTExecDifClick();
    ClientDataSet &dif = *tela.Dif_CDS;
    ASSERT_EQ(dif.recordCount(), 2);

    // Bruno's difference altered and then cancelled, Ana's altered and saved
    ASSERT_TRUE(dif.locate(QStringLiteral("MATFUN"), {2}));
    tela.BTAltDifClick();
    EXPECT_TRUE(tela.BTGravaDif->isHidden());
    tela.EdDifPg->setText(QStringLiteral("5,00"));
    tela.BTCanDifClick();
    EXPECT_FALSE(tela.BTGravaDif->isHidden());
    ASSERT_TRUE(dif.locate(QStringLiteral("MATFUN"), {1}));
    EXPECT_EQ(dif.fieldByName(QStringLiteral("DIF_PG")).asCurrency(), moeda("50"));
    tela.BTAltDifClick();
    tela.EdDifPg->setText(QStringLiteral("abc"));
    tela.BTSalDifClick();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Valor inválido: abc")});
    EXPECT_FALSE(tela.BTSalDif->isHidden()) << "still altering";
    tela.EdDifPg->setText(QStringLiteral("1.020,30"));
    tela.BTSalDifClick();
    EXPECT_EQ(dif.fieldByName(QStringLiteral("DIF_PG")).asCurrency(), moeda("1020.30"));

    tela.EdCodDifGravar->setText(QStringLiteral("588"));
    prompter->answerConfirm(true);
    tela.BTGravaDifClick();
    const auto r = exec(QStringLiteral("SELECT MATFUN, EMPRESA, MESANO, TIPO, VALOR FROM RDEMES WHERE CODRDE = '588' "
                                       "ORDER BY MATFUN"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][4]), moeda("1020.30"));
    EXPECT_EQ(r.rows[1][0].toInt(), 2);
    EXPECT_EQ(Currency::fromVariant(r.rows[1][4]), moeda("80")) << "the cancelled alteration changed nothing";
    for (const auto &l : r.rows) {
        EXPECT_EQ(l[1].toInt(), 1);
        EXPECT_EQ(l[2].toString(), Mes);
        EXPECT_EQ(l[3].toInt(), 1);
    }
}

} // namespace

namespace {

// "Gravar" on the gross base of a month that has not been calculated: there is no gross to
// generate from, the clerk is told to calculate first and nothing is written; with the month
// calculated the base goes on to its own checks.
TEST_F(LancamentosVariaveis, GrossBaseOfAMonthNotCalculatedAsksForTheCalculation)
{
    const QString calcule = QStringLiteral("Não existe calculos calcule antes de escolher Forma Bruto");
    exec(QStringLiteral("DELETE FROM FOLMES WHERE EMPRESA = 1 AND MESANO = ?"), {Mes});
    const int itens = valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES")).toInt();
    TFR_GerarRDE tela(*dados);
    tela.BTExecutarClick();
    tela.RGBase->button(2)->setChecked(true);  // "Bruto"
    tela.EdCodigo->setText(QStringLiteral("201"));
    tela.BTGravarClick();
    EXPECT_EQ(prompter->messages(), QStringList{calcule});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES")).toInt(), itens);

    exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO) VALUES (1, 1, ?)"), {Mes});
    prompter->clear();
    tela.BTGravarClick();
    EXPECT_FALSE(prompter->messages().contains(calcule)) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

} // namespace
