#include "employees/FichaFinanceira.h"
#include "employees/FiltroFuncionarios.h"
#include "employees/screens/PesquisaComum.h"
#include "platform/dataset/ClientDataSet.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency R(const char *v)
{
    return *Currency::parse(QString::fromLatin1(v));
}

const LinhaFicha *linha(const std::vector<LinhaFicha> &ls, const char *chave)
{
    for (const LinhaFicha &l : ls)
        if (l.chave == QString::fromLatin1(chave))
            return &l;
    return nullptr;
}

TEST(FichaFinanceira, MonthsThirteenthTotalsAndNetRow)
{
    const std::vector<ItemFicha> itens{
        {"012023", "001", R("1000")},  {"012023", "001", R("50.25")},  // two of one code add up
        {"022023", "001", R("1000")},  {"012023", "601", R("90")},
        {"132023", "003", R("800")},   {"142023", "004", R("400")},    // "14" opens the row, adds nothing
        {"122023", "777", R("10")},                                  // not in the catalogue
        {"012024", "001", R("1100")}};
    const QHash<QString, QString> descricoes{{"001", "SALARIO"}, {"601", "INSS"}, {"003", "13 SALARIO"},
                                             {"004", "ADIANT 13"}};
    const QHash<QString, Currency> liquidos{{"012023", R("960.25")}, {"022023", R("1000")}, {"132023", R("800")},
                                            {"142023", R("400")},    {"122023", R("-10")},  {"012024", R("1100")}};
    const auto ls = MontaFichaFinanceira(itens, descricoes, liquidos);

    QStringList ordem;
    for (const LinhaFicha &l : ls)
        ordem << l.chave;
    EXPECT_EQ(ordem, QStringList({"2023001", "2023003", "2023004", "2023601", "2023777", "2023999", "2024001",
                                  "2024999"}))
        << "each year: earnings, deductions, then the net pay";

    const LinhaFicha *sal = linha(ls, "2023001");
    ASSERT_TRUE(sal);
    EXPECT_EQ(sal->meses[0], R("1050.25"));
    EXPECT_EQ(sal->meses[1], R("1000"));
    EXPECT_EQ(sal->tot, R("2050.25"));
    EXPECT_EQ(sal->tipo, TipoRemuneracoesFicha);
    EXPECT_EQ(sal->desRde, QStringLiteral("SALARIO"));
    EXPECT_EQ(sal->anoRef, QStringLiteral("2023"));

    EXPECT_EQ(linha(ls, "2023003")->dec, R("800"));
    EXPECT_EQ(linha(ls, "2023003")->tot, R("800"));
    EXPECT_EQ(linha(ls, "2023004")->tot, Currency()) << "the first 13th instalment adds nothing";
    EXPECT_EQ(linha(ls, "2023601")->tipo, TipoDescontosFicha);
    EXPECT_EQ(linha(ls, "2023777")->desRde, TextoCodigoNaoCadastrado);
    EXPECT_EQ(linha(ls, "2023777")->tipo, TipoDescontosFicha);

    const LinhaFicha *liq = linha(ls, "2023999");
    ASSERT_TRUE(liq);
    EXPECT_EQ(liq->tipo, TipoLiquidoFicha);
    EXPECT_TRUE(liq->desRde.isEmpty());
    EXPECT_EQ(liq->meses[0], R("960.25")) << "set once, not added per item";
    EXPECT_EQ(liq->meses[1], R("1000"));
    EXPECT_EQ(liq->meses[11], R("-10"));
    EXPECT_EQ(liq->dec, R("800"));
    EXPECT_EQ(liq->tot, R("2750.25")) << "January, February, December and the 13th; month 14 ignored";
    EXPECT_EQ(linha(ls, "2024999")->meses[0], R("1100"));

    EXPECT_TRUE(MontaFichaFinanceira({}, descricoes, liquidos).empty());
}

TEST(FichaFinanceira, PaySlipReferenceOfAHistoryMonth)
{
    EXPECT_EQ(ReferenciaContraChequeHistorico(QStringLiteral("032025")), QString::fromUtf8(" Ref. ao Mês..: 03/2025"));
    EXPECT_EQ(ReferenciaContraChequeHistorico(QStringLiteral("132025")),
              QString::fromUtf8(" Ref. II Parcela do Décimo Terceiro Salário..: 2025"));
    EXPECT_EQ(ReferenciaContraChequeHistorico(QStringLiteral("142025")),
              QString::fromUtf8(" Ref. I  Parcela do Décimo Terceiro Salário..: 2025"));
}

// The sheet read from the history equals the history rows: each month's items in their
// columns, the 13th, the totals, and the net row from the payroll headers; only the
// employee's rows of the company, of the year asked.
TEST(FichaFinanceira, ReadsTheEmployeesHistoryOfTheCompany)
{
    test::TestDatabase banco;
    db::Connection &c = banco.connection();
    auto item = [&](int mat, int emp, const char *mes, const char *cod, const char *valor) {
        c.execute(QStringLiteral("insert into RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                                 "values (?, ?, ?, ?, ?, ?)"),
                  {mat, emp, QString::fromLatin1(mes), QString::fromLatin1(cod),
                   QString::fromLatin1(mes).startsWith(QLatin1String("13")) ? 8 : 0, QString::fromLatin1(valor)});
    };
    auto folha = [&](int mat, int emp, const char *mes, const char *liquido) {
        c.execute(QStringLiteral("insert into FOLGERAL (MATFUN, EMPRESA, MESANO, LIQUIDO) values (?, ?, ?, ?)"),
                  {mat, emp, QString::fromLatin1(mes), QString::fromLatin1(liquido)});
    };
    c.execute(QStringLiteral("delete from TABREMDESC where EMPRESA = 1 and CODIGO in ('001', '601')"));
    c.execute(QStringLiteral("insert into TABREMDESC (CODIGO, EMPRESA, DESCRICAO) values ('001', 1, 'SALARIO BASE')"));
    item(5, 1, "012025", "001", "2000");
    item(5, 1, "012025", "601", "150.5");
    item(5, 1, "132025", "001", "2000");
    item(5, 1, "012024", "001", "1800");
    item(5, 2, "012025", "001", "9999");  // another company
    item(6, 1, "012025", "001", "7777");  // another employee
    folha(5, 1, "012025", "1849.5");
    folha(5, 1, "132025", "2000");
    folha(5, 1, "012024", "1800");
    folha(5, 2, "012025", "9999");

    const auto ano = LeFichaFinanceira(c, 1, 5, QStringLiteral("2025"));
    ASSERT_EQ(ano.size(), 3u);
    EXPECT_EQ(ano[0].chave, QStringLiteral("2025001"));
    EXPECT_EQ(ano[0].desRde, QStringLiteral("SALARIO BASE"));
    EXPECT_EQ(ano[0].meses[0], R("2000"));
    EXPECT_EQ(ano[0].dec, R("2000"));
    EXPECT_EQ(ano[0].tot, R("4000"));
    EXPECT_EQ(ano[1].chave, QStringLiteral("2025601"));
    EXPECT_EQ(ano[1].meses[0], R("150.5"));
    EXPECT_EQ(ano[2].chave, QStringLiteral("2025999"));
    EXPECT_EQ(ano[2].meses[0], R("1849.5"));
    EXPECT_EQ(ano[2].dec, R("2000"));
    EXPECT_EQ(ano[2].tot, R("3849.5"));

    EXPECT_EQ(LeFichaFinanceira(c, 1, 5).size(), 5u) << "every year: 2024 with its item and net row";

    ClientDataSet cds(QStringLiteral("CDS_Ficha"));
    PreencheFicha(cds, ano);
    ASSERT_EQ(cds.recordCount(), 3);
    cds.last();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("CODRDE")).asString(), QStringLiteral("999"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("JAN")).asCurrency(), R("1849.5"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("TOT")).asCurrency(), R("3849.5"));
}

// Each filter's list on a small company: situations by CODAFT, work units by the first three
// characters of the sector, both together, and never another company's employees.
TEST(FiltroFuncionarios, EachFilterListsItsEmployees)
{
    test::TestDatabase banco;
    db::Connection &c = banco.connection();
    c.execute(QStringLiteral("delete from FUNCIONARIOS"));
    struct F {
        int codigo, emp, codaft;
        const char *nome, *setor;
    };
    for (const F &f : {F{1, 1, 0, "ANA", "001001001"}, F{2, 1, 5, "BRUNO", "001002001"},
                       F{3, 1, 100, "CARLA", "002001001"}, F{4, 1, 101, "DANIEL", "002001001"},
                       F{5, 1, 0, "ANTONIO", "002001002"}, F{6, 2, 0, "ALICE", "001001001"},
                       F{12, 1, 99, "O'NEIL", "001001001"}})
        c.execute(QStringLiteral("insert into FUNCIONARIOS (CODIGO, EMP, CODAFT, NOME, SETOR) values (?, ?, ?, ?, ?)"),
                  {f.codigo, f.emp, f.codaft, QString::fromUtf8(f.nome), QString::fromLatin1(f.setor)});

    ClientDataSet lista(QStringLiteral("CDS_Funcionarios"));
    lista.setConnection(&c);
    auto codigos = [&](const ConsultaPesquisa &q) {
        AbreConsulta(lista, q);
        QList<int> r;
        for (lista.first(); !lista.eof(); lista.next())
            r << int(lista.fieldByName(QStringLiteral("CODIGO")).asInteger());
        std::sort(r.begin(), r.end());
        return r;
    };
    struct Caso {
        SituacaoLista situacao;
        const char *unidade;
        QList<int> esperado;
    };
    for (const Caso &k : {Caso{SituacaoLista::Todos, "", {1, 2, 3, 4, 5, 12}},
                          Caso{SituacaoLista::Ativos, "", {1, 5}},
                          Caso{SituacaoLista::Desligados, "", {2, 12}},
                          Caso{SituacaoLista::AfastadosFerias, "", {4}},
                          Caso{SituacaoLista::Todos, "001", {1, 2, 12}},
                          Caso{SituacaoLista::Ativos, "002", {5}},
                          Caso{SituacaoLista::Desligados, "001", {2, 12}},
                          Caso{SituacaoLista::AfastadosFerias, "002", {4}},
                          Caso{SituacaoLista::Ativos, "003", {}}})
        EXPECT_EQ(codigos(ConsultaListaFuncionarios(k.situacao, QString::fromLatin1(k.unidade), 1)), k.esperado)
            << int(k.situacao) << " " << k.unidade;

    struct Busca {
        PesquisaPor por;
        const char *texto;
        QList<int> esperado;
    };
    for (const Busca &b : {Busca{PesquisaPor::Nome, "an", {1, 5}}, Busca{PesquisaPor::Nome, "o'", {12}},
                           Busca{PesquisaPor::Nome, "", {1, 2, 3, 4, 5, 12}}, Busca{PesquisaPor::Codigo, "1", {1, 12}},
                           Busca{PesquisaPor::Codigo, "12", {12}}, Busca{PesquisaPor::Nome, "' or ''='", {}}})
        EXPECT_EQ(codigos(ConsultaPesquisaFuncionarios(b.por, QString::fromUtf8(b.texto), 1)), b.esperado)
            << b.texto;
}

} // namespace
