// The checks the calculation screen prints before a release, on real Firebird: the
// previews' totals and code summary, the conference sheet by lot, the entries and exits
// against the month before and the comparison with another month's released payroll.
#include "FolhaDoMesFixture.h"

#include "payroll/ConferenciaCalculo.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// "1.234,56"
Currency rs(const char *texto)
{
    // Dereferenced without a check, so the literal must be a number parseBrazilian accepts: a dot
    // for thousands, a comma before the cents.
    return *Currency::parseBrazilian(QString::fromLatin1(texto));
}

// Builds a small payroll for March 2026 next to the history of other months. cabecalho writes the
// month's side (FOLMES, RDEMES) and historico the released side (FOLGERAL, RDEGERAL); both insert
// through item. The tests then call the payroll functions on the same database and compare with
// sums worked out by hand or read back by SQL.
class ConferenciaCalculo : public FolhaDoMes {
protected:
    db::Connection &con() { return dados->TOLV.connection(); }

    void SetUp() override
    {
        // The base fixture goes first, because the rows changed and added below need its tables
        // and its company 1.
        FolhaDoMes::SetUp();
        // a second sector in lot 2 and a third one not marked in the filter
        exec(QStringLiteral("UPDATE SETORES SET LOTE = 1, NOMESETOR = 'ADMINISTRACAO' WHERE EMPRESA = 1"));
        // Inserted after the UPDATE, which names no sector code: in the other order this sector
        // would also end up in lot 1 as ADMINISTRACAO.
        exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, IMPRIM, LOTE, NOMESETOR) "
                            "VALUES ('001002001', 1, 0, 2, 'OBRAS')"));
        // IMPRIM = 1 is what leaves a sector out; the sectors that count as marked carry 0.
        exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, IMPRIM, LOTE, NOMESETOR) "
                            "VALUES ('002001001', 1, 1, 1, 'FORA DO FILTRO')"));
        // Lot 1 gets no row in LOTES, so that the heading of an unregistered lot can be tested as
        // well.
        exec(QStringLiteral("INSERT INTO LOTES (LOTE, DESCRICAO) VALUES (2, 'LOTE OBRAS')"));
        rubrica("120", "NNNNNNNNN");
    }
    // An employee with his header of the month in the sector given and his items.
    void cabecalho(int matfun, const char *nome, const char *setor, int status,
                   std::initializer_list<std::pair<const char *, const char *>> itens, int tipoRde = 0)
    {
        // Ten zeros and the number make eleven digits, so matfun has to stay between 1 and 9.
        empregado(matfun, QString::fromLatin1(nome), QStringLiteral("0000000000%1").arg(matfun));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET SETOR = ? WHERE CODIGO = ? AND EMP = 1"),
             {QString::fromLatin1(setor), matfun});
        // The header goes in without any totals; the amounts come only from the items added after
        // it.
        exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, NOMEFUN, EMPRESA, CODSET, MESANO, FUNCAO, CODCON, SALMES, "
                            "DIASTRAB) VALUES (?, ?, 1, ?, '032026', '01001', 1, 3000, 30)"),
             {matfun, QString::fromLatin1(nome), QString::fromLatin1(setor)});
        for (const auto &[codigo, v] : itens)
            item("RDEMES", "032026", matfun, codigo, v, tipoRde);
        // Set last, so the items are inserted while the header still has the status it was created
        // with. A status of 2 is what the tests treat as released.
        exec(QStringLiteral("UPDATE FOLMES SET STATUS = ? WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = '032026'"),
             {status, matfun});
    }
    // Adds one item to the month's table or to the history's, which share these columns. The table
    // name is pasted into the SQL because a parameter cannot stand for a name; everything that
    // varies besides it is bound. Only VALOR is written here, while the tests also sum VALREM and
    // VALDES, the earnings and deductions sides of the same item.
    void item(const char *tabela, const char *mes, int matfun, const char *codigo, const char *v, int tipoRde = 0)
    {
        exec(QStringLiteral("INSERT INTO %1 (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT) "
                            "VALUES (?, 1, ?, ?, ?, 0, ?, 0)")
                 .arg(QString::fromLatin1(tabela)),
             {matfun, QString::fromLatin1(mes), QString::fromLatin1(codigo), tipoRde, QVariant::fromValue(rs(v))});
    }
    // A released history header of another month with its items.
    void historico(int matfun, const char *nome, const char *mes, const char *setor,
                   std::initializer_list<std::pair<const char *, const char *>> itens)
    {
        // The salary is 2800 here against 3000 in cabecalho, so a comparison that mixed up the two
        // months would show. No FUNCIONARIOS row is made: a test that needs the employee
        // registered has to do it itself.
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, NOMEFUN, EMPRESA, CODSET, MESANO, FUNCAO, CODCON, SALMES, "
                            "STATUS) VALUES (?, ?, 1, ?, ?, '01001', 1, 2800, 2)"),
             {matfun, QString::fromLatin1(nome), QString::fromLatin1(setor), QString::fromLatin1(mes)});
        for (const auto &[codigo, v] : itens)
            item("RDEGERAL", mes, matfun, codigo, v);
    }
    // Three employees in the marked sectors (one of them released) and one outside.
    void mesDeTeste()
    {
        // Earnings 1000,00 + 50,00 + 200,00 = 1250,00 and deductions 90,00 + 10,00 + 25,50 =
        // 125,50.
        cabecalho(1, "CARLA", "001001001", 0, {{"101", "1000,00"}, {"120", "50,00"}, {"150", "200,00"},
                                               {"501", "90,00"}, {"502", "10,00"}, {"530", "25,50"}});
        // Earnings 2000,00 + 100,00 + 33,33 = 2133,33 and deductions 180,00 + 12,34 + 1,00 =
        // 193,34. Her sector is in lot 2, which puts her after the others on the sheet although
        // her name comes first.
        cabecalho(2, "ANA", "001002001", 0, {{"101", "2000,00"}, {"105", "100,00"}, {"110", "33,33"},
                                             {"501", "180,00"}, {"512", "12,34"}, {"530", "1,00"}});
        // Released, so the conference sheet lists him and the preview's totals do not.
        cabecalho(3, "BRUNO", "001001001", 2, {{"101", "3000,00"}, {"501", "270,00"}});
        cabecalho(4, "FORA", "002001001", 0, {{"101", "500,00"}});
        // a complementary item stays out of the header's totals and of every sum here
        item("RDEMES", "032026", 1, "150", "77,00", 9);
    }
};

TEST_F(ConferenciaCalculo, CadaItemVaiParaSuaColunaDaPlanilha)
{
    // The column is a pointer to member, which lets one loop check a different field of the line
    // for each code.
    struct Caso {
        const char *codigo, *valor;
        Currency LinhaConferencia::*coluna;
        const char *esperado;
    };
    // The cases sit on the borders between columns: 500 is still an earning, 501 and 502 have
    // columns of their own, and 503 already falls among the other deductions.
    const Caso casos[] = {
        {"101", "1000,00", &LinhaConferencia::salario, "1000,00"},
        {"120", "50,00", &LinhaConferencia::salarioFamilia, "50,00"},
        {"150", "200,00", &LinhaConferencia::outrosPagamentos, "200,00"},
        {"500", "1,00", &LinhaConferencia::outrosPagamentos, "1,00"},
        {"501", "90,00", &LinhaConferencia::inss, "90,00"},
        {"502", "10,00", &LinhaConferencia::irrf, "10,00"},
        {"503", "7,00", &LinhaConferencia::outrosDescontos, "7,00"},
    };
    for (const Caso &c : casos) {
        // A new line for each case, so the amount found can only come from that one item.
        LinhaConferencia l;
        SomaItemConferencia(l, QString::fromLatin1(c.codigo), rs(c.valor));
        EXPECT_EQ(l.*c.coluna, rs(c.esperado)) << c.codigo;
    }
    // other earnings and other deductions add up
    LinhaConferencia l;
    // The same line takes both loops: three items of 10,00 must give 30,00 and two of 2,50 must
    // give 5,00, with nothing passing from one column to the other.
    for (const char *codigo : {"105", "150", "110"})
        SomaItemConferencia(l, QString::fromLatin1(codigo), rs("10,00"));
    for (const char *codigo : {"512", "530"})
        SomaItemConferencia(l, QString::fromLatin1(codigo), rs("2,50"));
    EXPECT_EQ(l.outrosPagamentos, rs("30,00"));
    EXPECT_EQ(l.outrosDescontos, rs("5,00"));
}

TEST_F(ConferenciaCalculo, PlanilhaPorLoteSomaOsItensDeCadaCabecalho)
{
    mesDeTeste();
    const auto linhas = PlanilhaConferencia(con(), 1, QStringLiteral("032026"));
    // every header of the marked sectors, released or not, by lot and name
    ASSERT_EQ(linhas.size(), 3u);
    // Lot comes before name: BRUNO and CARLA are in lot 1 and ANA in lot 2. Sorted by name alone,
    // ANA would be first.
    EXPECT_EQ(linhas[0].nome, QStringLiteral("BRUNO"));
    EXPECT_EQ(linhas[1].nome, QStringLiteral("CARLA"));
    EXPECT_EQ(linhas[2].nome, QStringLiteral("ANA"));
    EXPECT_EQ(linhas[2].lote, 2);

    const LinhaConferencia &carla = linhas[1];
    EXPECT_EQ(carla.salario, rs("1000,00"));
    EXPECT_EQ(carla.salarioFamilia, rs("50,00"));
    EXPECT_EQ(carla.outrosPagamentos, rs("200,00"));  // the complementary 77,00 left out
    EXPECT_EQ(carla.inss, rs("90,00"));
    EXPECT_EQ(carla.irrf, rs("10,00"));
    EXPECT_EQ(carla.outrosDescontos, rs("25,50"));
    EXPECT_EQ(carla.dias, rs("30"));
    // The salary of the header, 3000, and not her item 101, which is 1000,00.
    EXPECT_EQ(carla.salMes, rs("3000"));

    // each line's columns add up to the header's totals, and the sheet's to the items'
    Currency bruto, descontos;
    // Over the three lines the gross is 1250,00 + 2133,33 + 3000,00 = 6383,33 and the deductions
    // 125,50 + 193,34 + 270,00 = 588,84.
    for (const LinhaConferencia &l : linhas) {
        EXPECT_EQ(l.salario + l.salarioFamilia + l.outrosPagamentos, l.bruto) << l.nome.toStdString();
        EXPECT_EQ(l.inss + l.irrf + l.outrosDescontos, l.descontos) << l.nome.toStdString();
        EXPECT_EQ(l.bruto - l.descontos, l.liquido) << l.nome.toStdString();
        bruto += l.bruto;
        descontos += l.descontos;
    }
    // Type 9 has to be excluded, or CARLA's complementary 77,00 would be summed; the list of
    // employees keeps FORA's 500,00 out.
    EXPECT_EQ(bruto, dinheiro(QStringLiteral("SELECT SUM(VALREM) FROM RDEMES WHERE EMPRESA = 1 AND TIPORDE <> 9 "
                                             "AND MATFUN IN (1, 2, 3)")));
    // No filter on the type is needed here, since the only complementary item is an earning.
    EXPECT_EQ(descontos, dinheiro(QStringLiteral("SELECT SUM(VALDES) FROM RDEMES WHERE EMPRESA = 1 AND MATFUN IN (1, 2, 3)")));

    const auto lotes = DescricoesLotes(con());
    // A lot missing from the descriptions still gets a heading, with its number padded to three
    // digits.
    EXPECT_EQ(CabecalhoLote(1, lotes), QString::fromUtf8("001 - Lote Não Cadastrado"));
    EXPECT_EQ(CabecalhoLote(2, lotes), QStringLiteral("002 - LOTE OBRAS"));
}

TEST_F(ConferenciaCalculo, TotaisEResumoDaPreviaCobremOsCabecalhosNaoLiberados)
{
    mesDeTeste();
    const TotaisPrevia t = TotaisDaPrevia(con(), 1, QStringLiteral("032026"));
    const auto resumo = ResumoPorCodigoPrevia(con(), 1, QStringLiteral("032026"));
    // CARLA and ANA: BRUNO is released, FORA is in a sector not marked
    EXPECT_EQ(t.quantidade, 2);
    // CARLA's 1250,00 + ANA's 2133,33. The deductions below are 125,50 + 193,34 = 318,84.
    EXPECT_EQ(t.bruto, rs("3383,33"));
    EXPECT_EQ(t.descontos, rs("318,84"));
    EXPECT_EQ(t.liquido, t.bruto - t.descontos);
    Currency rem, des;
    QStringList codigos;
    // The summary by code is a second route to the same money, so its two columns must add up to
    // the totals exactly.
    for (const ResumoCodigoPrevia &r : resumo) {
        rem += r.remuneracao;
        des += r.desconto;
        codigos << r.codigo;
    }
    EXPECT_EQ(rem, t.bruto);
    EXPECT_EQ(des, t.descontos);
    // One row per code in ascending order: 101, 501 and 530 belong to both employees and still
    // appear once.
    EXPECT_EQ(codigos.join(QLatin1Char(' ')), QStringLiteral("101 105 110 120 150 501 502 512 530"));
    EXPECT_EQ(resumo.front().descricao, QStringLiteral("ITEM 101"));
    // 1000,00 of CARLA + 2000,00 of ANA; with BRUNO's item it would be 6000,00.
    EXPECT_EQ(resumo.front().remuneracao, rs("3000,00"));

    // another company's month is not counted
    EXPECT_EQ(TotaisDaPrevia(con(), 2, QStringLiteral("032026")).quantidade, 0);
}

TEST_F(ConferenciaCalculo, MesAnteriorViraOAnoEmJaneiro)
{
    // Months are text with the month first and then the year, so 012027 must go back to 122026,
    // changing both parts. The last pair checks that going from 10 to 9 keeps the leading zero.
    const std::pair<const char *, const char *> casos[] = {
        {"032026", "022026"}, {"012027", "122026"}, {"122026", "112026"}, {"102026", "092026"}};
    for (const auto &[mes, anterior] : casos)
        EXPECT_EQ(MesAnteriorDe(QString::fromLatin1(mes)), QString::fromLatin1(anterior)) << mes;
    EXPECT_EQ(MesAnoDe(2, 2026), QStringLiteral("022026"));
}

TEST_F(ConferenciaCalculo, MovimentacaoApontaEntradasESaidas)
{
    // The reason DANIEL is registered with further down; its text must reach his line of the
    // report.
    exec(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO) VALUES (11, 'DEMISSAO SEM JUSTA CAUSA')"));
    // in both months
    cabecalho(1, "CARLA", "001001001", 0, {{"101", "1000,00"}});
    // In both months with the same sector, CARLA counts in the two totals but must produce no
    // line.
    historico(1, "CARLA", "022026", "001001001", {{"101", "1000,00"}});
    // admitted in March; in the list without history though admitted long ago
    cabecalho(2, "ANA", "001001001", 0, {{"101", "1000,00"}});
    // The admission date inside the month is what separates ANA from BRUNO: both lack February's
    // history, but she is an admission and he is a case to check.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2026-03-10' WHERE CODIGO = 2"));
    cabecalho(3, "BRUNO", "001002001", 0, {{"101", "1000,00"}});
    // dismissed in March; gone without a dismissal
    empregado(4, QStringLiteral("DANIEL"), QStringLiteral("00000000004"), 1, 1, 11);
    // In the same way, the date in March makes DANIEL a dismissal, while EVA, who has none,
    // becomes a case to check.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET DESLIG = '2026-03-05' WHERE CODIGO = 4"));
    historico(4, "DANIEL", "022026", "001001001", {{"101", "900,00"}});
    empregado(5, QStringLiteral("EVA"), QStringLiteral("00000000005"));
    historico(5, "EVA", "022026", "001002001", {{"101", "900,00"}});
    // of a sector not marked: neither entry nor exit
    historico(6, "FORA", "022026", "002001001", {{"101", "900,00"}});
    // January of another company's history is not read
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, CODSET, MESANO) VALUES (7, 2, '001001001', '022026')"));

    const MovimentacaoMes m = ComparaMesAnterior(con(), 1, QStringLiteral("032026"), 1);
    EXPECT_EQ(m.mesAnterior, QStringLiteral("022026"));
    // February has CARLA, DANIEL and EVA; March has CARLA, ANA and BRUNO. The counts must agree
    // with the movements: 3 + 2 entries - 2 exits = 3.
    EXPECT_EQ(m.anteriores, 3);
    EXPECT_EQ(m.atuais, 3);
    EXPECT_EQ(m.inclusos, 2);
    EXPECT_EQ(m.retirados, 2);
    QStringList linhas;
    for (const MovimentoFolha &f : m.linhas)
        linhas << QStringLiteral("%1 %2 %3").arg(f.tipoMovimento).arg(f.matFun).arg(f.nome);
    // The lines come grouped by the text of the movement in alphabetical order, which mixes
    // entries and exits: EVA's exit stands between the entries of ANA and BRUNO.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("ADMITIDOS 2 ANA"),
                                   QString::fromUtf8("CHECAR ESTAVAM NÃO ZUZAZ ANTERIOR 5 EVA"),
                                   QString::fromUtf8("CHECAR NÃO ESTAVAM NA ZUZAZ ANTERIOR 3 BRUNO"),
                                   QStringLiteral("DESLIGADOS 4 DANIEL")}));
    // DANIEL is the last line in the order checked just above.
    const MovimentoFolha &daniel = m.linhas.back();
    EXPECT_EQ(daniel.desligamento, QDate(2026, 3, 5));
    EXPECT_EQ(daniel.codAft, 11);
    EXPECT_EQ(daniel.descricaoOcorrencia, QStringLiteral("DEMISSAO SEM JUSTA CAUSA"));
    // The sector's name comes from the sector of his February header, as he has none in March.
    EXPECT_EQ(daniel.nomeSetor, QStringLiteral("ADMINISTRACAO"));
    // Counts are padded to four digits, and the months are shown with a slash.
    EXPECT_EQ(m.linhasResumo(),
              (QStringList{QString::fromUtf8("0003 Funcionários Na folha do mês..: 02/2026"),
                           QString::fromUtf8("0003 Funcionários Na folha do mês..: 03/2026"),
                           QString::fromUtf8("Funcionários Inclusos...........: 0002"),
                           QString::fromUtf8("Funcionários Retirados..........: 0002")}));
    EXPECT_EQ(m.titulo(), QString::fromUtf8("Relatório Comparativo Folhas - 02/2026 - 03/2026"));
}

TEST_F(ConferenciaCalculo, ComparacaoDeDoisMesesApontaDiferencasSemMexerNoStatus)
{
    // March calculated (CARLA) and released (BRUNO); January's released history
    cabecalho(1, "CARLA", "001001001", 0, {{"101", "1000,00"}, {"105", "100,00"}, {"501", "80,00"}});
    cabecalho(2, "BRUNO", "001001001", 2, {{"101", "2000,00"}, {"501", "160,00"}});
    cabecalho(3, "ANA", "001001001", 0, {{"101", "1500,00"}});
    historico(1, "CARLA", "012026", "001001001", {{"101", "1000,00"}, {"110", "40,00"}, {"501", "70,00"}});
    historico(2, "BRUNO", "012026", "001001001", {{"101", "1800,00"}, {"501", "150,00"}});
    historico(3, "ANA", "012026", "001001001", {{"101", "1500,00"}});
    // With this the three headers hold statuses 0, 2 and 3, so a comparison that wrote any of them
    // back as a fixed value would be noticed.
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 3 WHERE MATFUN = 3 AND MESANO = '032026'"));
    // Puts the statuses into one text, here "1=0 2=2 3=3". The ORDER BY matters: without it the
    // same rows could come back in another order and look like a change.
    const auto status = [&] {
        QStringList s;
        for (const auto &r : exec(QStringLiteral("SELECT MATFUN, STATUS FROM FOLMES WHERE EMPRESA = 1 ORDER BY MATFUN")).rows)
            s << r[0].toString() + QLatin1Char('=') + r[1].toString();
        return s.join(QLatin1Char(' '));
    };
    // Has to be taken before the comparison runs, or there would be nothing to compare with.
    const QString antes = status();

    const ComparacaoMeses c = ComparaMeses(con(), 1, QStringLiteral("032026"), MesAnoDe(1, 2026), 1);
    // Fatal on a wrong size, because the rows are read by index below.
    ASSERT_EQ(c.funcionarios.size(), 3u);
    QStringList funcs;
    for (const ComparacaoFuncionario &f : c.funcionarios)
        funcs << QStringLiteral("%1 %2 %3 %4").arg(f.nome, f.atual.toBrazilianPlain(2), f.anterior.toBrazilianPlain(2),
                                                f.diferenca.toBrazilianPlain(2));
    // Only earnings count, ordered by name. CARLA has 1000,00 + 100,00 = 1100,00 against 1000,00 +
    // 40,00 = 1040,00; her 501, which went from 70,00 to 80,00, changes nothing. ANA stays in the
    // list with a difference of zero.
    EXPECT_EQ(funcs, (QStringList{QStringLiteral("ANA 1500,00 1500,00 0,00"), QStringLiteral("BRUNO 2000,00 1800,00 200,00"),
                                  QStringLiteral("CARLA 1100,00 1040,00 60,00")}));
    // The salaries come from the two headers, not from the items 101 of 2000,00 and 1800,00.
    EXPECT_EQ(c.funcionarios[1].salarioAtual, rs("3000"));
    EXPECT_EQ(c.funcionarios[1].salarioAnterior, rs("2800"));
    QStringList codigos;
    for (const DiferencaCodigo &d : c.codigos)
        codigos << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(d.matFun)
                       .arg(d.codigo, d.anterior.toBrazilianPlain(2), d.atual.toBrazilianPlain(2),
                            d.diferenca.toBrazilianPlain(2));
    // earnings only, differences only: BRUNO's salary, CARLA's new 105 and her 110 gone
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("1 105 0,00 100,00 100,00"), QStringLiteral("1 110 40,00 0,00 -40,00"),
                                    QStringLiteral("2 101 1800,00 2000,00 200,00")}));
    EXPECT_EQ(c.codigos[0].descricao, QStringLiteral("ITEM 105"));
    // 1500,00 + 2000,00 + 1100,00 = 4600,00 now and 1500,00 + 1800,00 + 1040,00 = 4340,00 before,
    // which leaves 260,00.
    EXPECT_EQ(c.totalAtual, rs("4600,00"));
    EXPECT_EQ(c.totalAnterior, rs("4340,00"));
    EXPECT_EQ(c.totalDiferenca, rs("260,00"));
    // BRUNO and CARLA; ANA's equal months are not counted.
    EXPECT_EQ(c.comDiferenca, 2);

    // it only reads: statuses as they were, no comparison row stored
    EXPECT_EQ(status(), antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FLCOMP")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDCOMP")).toInt(), 0);
}

} // namespace
