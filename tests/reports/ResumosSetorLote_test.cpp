// Payment summaries by sector and by batch: each total equals the sum of the payroll items
// of the header rows it covers, and nothing outside them slips in.
#include "RelatorioFixture.h"
#include "TextosRelatorio.h"

#include "platform/currency/DisplayMask.h"
#include "reports/ResumosSetorLote.h"
#include "reports/screens/PrintResumosAno.h"
#include "reports/screens/PrintResumosFuncionario.h"
#include "reports/screens/PrintResumosSetorLote.h"
#include "reports/screens/PrintResumosTipo.h"

#include <QMap>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

struct Totais {
    Currency rem, des;
    bool operator==(const Totais &o) const { return rem == o.rem && des == o.des; }
};

class Resumos : public Relatorio {
protected:
    // The sums per sector of the summary, as the form groups them.
    QMap<QString, Totais> porSetor(ClientDataSet &cds)
    {
        QMap<QString, Totais> r;
        for (cds.first(); !cds.eof(); cds.next()) {
            Totais &t = r[cds.fieldByName(QStringLiteral("CODSET")).asString().trimmed()];
            t.rem += cds.fieldByName(QStringLiteral("REMMUN")).asCurrency();
            t.des += cds.fieldByName(QStringLiteral("DESCTO")).asCurrency();
        }
        return r;
    }
    // The sums of the items of the month's header rows of one sector, read straight.
    Totais dosCabecalhos(const QString &setor)
    {
        const auto q = exec(QStringLiteral("select sum(r.VALREM), sum(r.VALDES) from RDEGERAL r"
                                           " join FOLGERAL f on f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA"
                                           " and f.MESANO = r.MESANO where f.EMPRESA = 1 and f.MESANO = ?"
                                           " and f.CODSET = ?"),
                            {Mes, setor});
        return {Currency::fromVariant(q.rows[0][0]).value_or(Currency()),
                Currency::fromVariant(q.rows[0][1]).value_or(Currency())};
    }
};

TEST_F(Resumos, SectorTotalsEqualTheItemsOfTheSectorsHeaderRowsOfTheUsersSelection)
{
    const struct {
        int usuario;
        QStringList setores;   // the sectors the user ticked, with rows in the month of company 1
        const char *rem;       // the summary's total earnings
    } casos[] = {{Usuario, {QStringLiteral("001001001"), QStringLiteral("002001001")}, "16929.29"},
                 {4, {QStringLiteral("001001002")}, "9999.99"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        ClientDataSet cds;
        relat::abreResumoSetor(cds, dados->TOLV.connection(), Mes, 1, c.usuario);
        const auto setores = porSetor(cds);
        EXPECT_EQ(setores.keys(), c.setores);
        Currency rem;
        for (const QString &s : c.setores) {
            EXPECT_TRUE(setores.value(s) == dosCabecalhos(s)) << s.toStdString();
            rem += setores.value(s).rem;
        }
        EXPECT_EQ(rem, dinheiro(c.rem));
    }
}

TEST_F(Resumos, AnItemPrintsOncePerLaunchTypeAndBatchWithinItsSector)
{
    item(1, 5, Mes, "101", "10.00", 1);
    exec(QStringLiteral("UPDATE FOLGERAL SET LOTE = 2 WHERE MATFUN = 4 AND EMPRESA = 1 AND MESANO = ?"), {Mes});
    ClientDataSet cds;
    relat::abreResumoSetor(cds, dados->TOLV.connection(), Mes, 1, Usuario);
    QStringList escola;
    for (cds.first(); !cds.eof(); cds.next())
        if (cds.fieldByName(QStringLiteral("CODSET")).asString().trimmed() == QStringLiteral("002001001")
            && cds.fieldByName(QStringLiteral("CODRDE")).asString().trimmed() == QStringLiteral("101"))
            escola << cds.fieldByName(QStringLiteral("REMMUN")).asCurrency().toSqlText();
    escola.sort();
    EXPECT_EQ(escola, (QStringList{QStringLiteral("10.0000"), QStringLiteral("1518.3300"), QStringLiteral("3000.1000")}));
    EXPECT_TRUE(porSetor(cds).value(QStringLiteral("002001001")) == dosCabecalhos(QStringLiteral("002001001")));
}

TEST_F(Resumos, SectorFormPrintsOnePagePerSectorWithItsTotalsNetAndBases)
{
    // each row's employer base ("B. INSS EMP") is its INSS base less its maternity pay: 1100 - 100
    exec(QStringLiteral("UPDATE FOLGERAL SET BASINSS = 1100, SALMAT = 100, BASFGTS = 800, SALFAM = 65, INSS = 99"
                        " WHERE EMPRESA = 1 AND MESANO = ? AND CODSET = '002001001'"),
         {Mes});
    ClientDataSet cds;
    relat::abreResumoSetor(cds, dados->TOLV.connection(), Mes, 1, Usuario);
    {
        TFR_PrintResSet form(&cds, nullptr);
        const report::PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(textosDoElemento(p, "RLDBText1"),
                  (QStringList{QStringLiteral("001001001 - SAUDE"), QStringLiteral("002001001 - ESCOLA")}));
        EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), (QStringList{QStringLiteral("12.345,66"), QStringLiteral("4.583,63")}));
        EXPECT_EQ(textosDoElemento(p, "RLDBResult2"), (QStringList{QStringLiteral("187,65"), QStringLiteral("456,22")}));
        EXPECT_EQ(textosDoElemento(p, "RLDBResult3"), (QStringList{QStringLiteral("12.158,01"), QStringLiteral("4.127,41")}));
        EXPECT_EQ(p.pageCount(), 2);
        EXPECT_TRUE(textosDoElemento(p, "RLDBText6").isEmpty());
    }
    // one sector with its bases
    cds.setFilter(QStringLiteral("CODSET='002001001'"));
    cds.setFiltered(true);
    ClientDataSet bases;
    relat::abreBasesSetor(bases, dados->TOLV.connection(), Mes, 1, QStringLiteral("002001001"));
    TFR_PrintResSet form(&cds, nullptr, &bases);
    form.RLLabel10->setCaption(QString::fromUtf8("00002 funcionários neste setor"));
    const report::PreparedReport p = form.RLReport1->prepare();
    EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), QStringList{QStringLiteral("4.583,63")});
    EXPECT_EQ(textosDoElemento(p, "RLDBText6"), QStringList{QStringLiteral("2.000,00")});
    EXPECT_EQ(textosDoElemento(p, "RLDBText10"), QStringList{QStringLiteral("130,00")});
    EXPECT_EQ(textosDoElemento(p, "RLDBText11"), QStringList{QStringLiteral("198,00")});
    EXPECT_EQ(textosDoElemento(p, "RLLabel10"), QStringList{QString::fromUtf8("00002 funcionários neste setor")});
}

TEST_F(Resumos, BatchTotalsEqualTheItemsOfItsEmployeesAndKeepComplementaryPaymentsApart)
{
    item(1, 1, Mes, "120", "50.00", 9);   // a complementary payment
    const struct {
        QSet<int> funcionarios;
        bool complementar;
        QStringList linhas;   // COD VALREM VALDES
    } casos[] = {
        {{1, 4, 5}, false,
         {QStringLiteral("101 SALARIO 6864.1000 0.0000"), QStringLiteral("110  0.2000 0.0000"),
          QStringLiteral("120  65.0000 0.0000"), QStringLiteral("501 INSS 0.0000 631.5300"),
          QStringLiteral("502  0.0000 12.3400")}},
        {{2}, false, {QStringLiteral("101 SALARIO 9999.9900 0.0000")}},
        {{1, 4, 5}, true, {QStringLiteral("120  50.0000 0.0000")}},
        {{}, false, {}},
    };
    for (const auto &c : casos) {
        ClientDataSet cds;
        relat::preencheResumoLote(cds, dados->TOLV.connection(), Mes, 1, c.funcionarios, c.complementar);
        QStringList linhas;
        Currency rem, des;
        for (cds.first(); !cds.eof(); cds.next()) {
            linhas << QStringLiteral("%1 %2 %3 %4")
                          .arg(cds.fieldByName(QStringLiteral("COD")).asString(),
                               cds.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                               cds.fieldByName(QStringLiteral("VALREM")).asCurrency().toSqlText(),
                               cds.fieldByName(QStringLiteral("VALDES")).asCurrency().toSqlText());
            rem += cds.fieldByName(QStringLiteral("VALREM")).asCurrency();
            des += cds.fieldByName(QStringLiteral("VALDES")).asCurrency();
        }
        EXPECT_EQ(linhas, c.linhas);
        if (linhas.isEmpty())
            continue;
        TFR_PrintResLote form(&cds, nullptr);
        const report::PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), QStringList{report::formatMask(rem, QStringLiteral("#,##0.00"))});
        EXPECT_EQ(textosDoElemento(p, "RLDBResult2"), QStringList{report::formatMask(des, QStringLiteral("#,##0.00"))});
    }
}

TEST_F(Resumos, YearlyItemsAddThePayrollAndTerminationsOfEachMonthAndTheNetIsTheCompanysOwn)
{
    ClientDataSet cds;
    relat::preencheResumoAnual(cds, dados->TOLV.connection(), QStringLiteral("2026"), 1);
    auto celula = [&](const char *codigo, const char *coluna) {
        EXPECT_TRUE(cds.locate(QStringLiteral("CODRDE"), {QString::fromLatin1(codigo)})) << codigo;
        return cds.fieldByName(QString::fromLatin1(coluna)).asCurrency();
    };
    const struct {
        const char *codigo, *coluna, *valor;
    } casos[] = {
        {"101", "M11V", "2000.00"},
        {"101", "M12V", "28141.85"},   // every employee's payroll item and both terminations' items
        {"101", "T99V", "30141.85"},
        {"003", "M12V", "200.00"},     // a termination-only item
        {"501", "M12V", "671.53"},     // deductions add up as values too
        {"999", "M11V", "2000.00"},
        {"999", "M12V", "26285.41"},   // company 2's 7,777.77 of the same month stays out
        {"999", "T99V", "0"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(celula(c.codigo, c.coluna), dinheiro(c.valor)) << c.codigo << " " << c.coluna;
    QStringList tipos;
    for (cds.first(); !cds.eof(); cds.next())
        tipos << cds.fieldByName(QStringLiteral("TIPO")).asString() + QLatin1Char(' ')
                     + cds.fieldByName(QStringLiteral("CODRDE")).asString();
    EXPECT_EQ(tipos, (QStringList{QString::fromUtf8(" REMUNERAÇÕES 003"), QString::fromUtf8(" REMUNERAÇÕES 101"),
                                  QString::fromUtf8(" REMUNERAÇÕES 110"), QString::fromUtf8(" REMUNERAÇÕES 120"),
                                  QStringLiteral("DESCONTOS 501"), QStringLiteral("DESCONTOS 502"),
                                  QStringLiteral("DESCONTOS 536"), QString::fromUtf8("LÍQUIDO 999")}));

    TFR_PrintResAno form(&cds, nullptr);
    const report::PreparedReport p = form.RLReport1->prepare();
    EXPECT_EQ(textosDoElemento(p, "RLDBResult12"),
              (QStringList{QStringLiteral("28.407,05"), QStringLiteral("698,87"), QStringLiteral("26.285,41")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult11"), (QStringList{QStringLiteral("2.000,00"), QStringLiteral("0,00"),
                                                                QStringLiteral("2.000,00")}));
}

TEST_F(Resumos, LaunchTypeAndContractTotalsEqualTheItemsOfTheHeaderRowsTheyCover)
{
    auto direto = [&](const QString &grupo, const QString &junta) {
        QMap<QString, Totais> r;
        const auto q = exec(QStringLiteral("select %1, sum(r.VALREM), sum(r.VALDES) from RDEGERAL r"
                                           " join FOLGERAL f on f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA"
                                           " and f.MESANO = r.MESANO %2 where f.EMPRESA = 1 and f.MESANO = ?"
                                           " group by 1")
                                .arg(grupo, junta),
                            {Mes});
        for (const auto &l : q.rows)
            r[l[0].toString().trimmed()] = {Currency::fromVariant(l[1]).value_or(Currency()),
                                            Currency::fromVariant(l[2]).value_or(Currency())};
        return r;
    };
    auto somados = [](ClientDataSet &cds, const char *grupo, const char *rem) {
        QMap<QString, Totais> r;
        for (cds.first(); !cds.eof(); cds.next()) {
            Totais &t = r[cds.fieldByName(QString::fromLatin1(grupo)).asString().trimmed()];
            t.rem += cds.fieldByName(QString::fromLatin1(rem)).asCurrency();
            t.des += cds.fieldByName(QStringLiteral("DESCTO")).asCurrency();
        }
        return r;
    };
    // by launch type: the ticked contracts only (CARLA's contract 2 stays out), every sector
    ClientDataSet tipos;
    relat::abreResumoTipoLancamento(tipos, dados->TOLV.connection(), Mes, 1);
    const auto porTipo = somados(tipos, "TIPO", "REM");
    EXPECT_TRUE(porTipo == direto(QStringLiteral("r.TIPORDE"),
                                  QStringLiteral("join TIPOCONTRATO tc on tc.CODIGO = f.CODCON and tc.EMPRESA = f.EMPRESA"
                                                 " and tc.IMPRIM = 0")));
    EXPECT_EQ(porTipo.keys(), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("8")}));
    EXPECT_EQ(porTipo.value(QStringLiteral("0")).rem, dinheiro("16929.09"));
    // by contract type: every contract; an item once per sector within its contract
    ClientDataSet contratos;
    relat::abreResumoTipoContrato(contratos, dados->TOLV.connection(), Mes, 1);
    EXPECT_TRUE(somados(contratos, "CODCON", "REMMUN") == direto(QStringLiteral("f.CODCON"), QString()));
    int salarioEfetivo = 0;
    for (contratos.first(); !contratos.eof(); contratos.next())
        salarioEfetivo += contratos.fieldByName(QStringLiteral("CODCON")).asInteger() == 1
                          && contratos.fieldByName(QStringLiteral("CODRDE")).asString().trimmed() == QStringLiteral("101");
    EXPECT_EQ(salarioEfetivo, 3);

    TFR_PrintResgerFol geral(&tipos, nullptr);
    report::PreparedReport p = geral.RLReport1->prepare();
    EXPECT_EQ(textosDoElemento(p, "RLDBResult11"),
              (QStringList{QStringLiteral("16.929,09"), QStringLiteral("0,20"), QStringLiteral("0,00")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult23"), QStringList{QStringLiteral("16.285,42")});
    TFR_PrintResTipo porContrato(&contratos, nullptr);
    p = porContrato.RLReport1->prepare();
    EXPECT_EQ(p.pageCount(), 3);
    EXPECT_EQ(textosDoElemento(p, "RLDBText1"), (QStringList{QStringLiteral("1 - EFETIVO"), QStringLiteral("2 - CONTRATADO"),
                                                              QStringLiteral("3 - COMISSIONADO")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult3"), QStringList{QStringLiteral("26.929,28")});
}

TEST_F(Resumos, FundingAccountTotalsPerMonthEqualTheMonthsHeaderRows)
{
    ClientDataSet &contas = *relat->ResRecurso_CDS;
    contas.close();
    contas.paramByName(QStringLiteral("wano")).setAsString(QStringLiteral("2026"));
    contas.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    contas.open();
    contas.setIndexFieldNames(QStringLiteral("MES;CONTA"));
    TFR_PrintResRecurso form(&contas, nullptr, dados.get());
    const report::PreparedReport p = form.RLReport1->prepare();
    QStringList brutos, liquidos;
    for (const char *mes : {"112026", "122026"}) {
        const auto q = exec(QStringLiteral("select sum(BRUTO), sum(LIQUIDO) from FOLGERAL where EMPRESA = 1 and MESANO = ?"),
                            {QString::fromLatin1(mes)});
        brutos << report::formatMask(Currency::fromVariant(q.rows[0][0]).value_or(Currency()), QStringLiteral("#,##0.00"));
        liquidos << report::formatMask(Currency::fromVariant(q.rows[0][1]).value_or(Currency()), QStringLiteral("#,##0.00"));
    }
    EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult2"), brutos);
    EXPECT_EQ(textosDoElemento(p, "RLDBResult4"), liquidos);
    EXPECT_EQ(textosDoElemento(p, "RLDBText1"), (QStringList{QStringLiteral("Novembro"), QStringLiteral("Dezembro")}));
}

TEST_F(Resumos, ProvisionsAndBasesListTheCompanysEmployeesOfTheMonthAndSumThem)
{
    exec(QStringLiteral("UPDATE FOLGERAL SET PROV_FER = MATFUN * 10, PROV_DEC = MATFUN, BASIRRF = 100 WHERE MESANO = ?"), {Mes});
    const QString somas = QStringLiteral("select sum(%1) from FOLGERAL where MESANO = ? and EMPRESA = 1");
    auto soma = [&](const char *coluna) {
        const auto q = exec(somas.arg(QString::fromLatin1(coluna)), {Mes});
        return report::formatMask(Currency::fromVariant(q.rows[0][0]).value_or(Currency()), QStringLiteral("#,##0.00"));
    };
    {
        ClientDataSet cds;
        relat::abreProvisoes(cds, dados->TOLV.connection(), Mes, 1);
        // company 2's employee 1 of the same month stays out
        QStringList nomes;
        for (cds.first(); !cds.eof(); cds.next())
            nomes << cds.fieldByName(QStringLiteral("NOME")).asString();
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANA"), QStringLiteral("BRUNO"), QStringLiteral("CARLA"),
                                      QStringLiteral("DIEGO"), QStringLiteral("ELISA")}));
        TFR_PrintProvFerDec form(&cds, nullptr);
        const report::PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(textosDoElemento(p, "RLDBResult2"), QStringList{QStringLiteral("150,00")});
        EXPECT_EQ(textosDoElemento(p, "RLDBResult3"), QStringList{QStringLiteral("15,00")});
        EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), QStringList{soma("BASFGTS")});
    }
    ClientDataSet cds;
    relat::abreBasesFuncionarios(cds, dados->TOLV.connection(), Mes, 1);
    EXPECT_EQ(cds.recordCount(), 5);
    TFR_PrintRelBases form(&cds, nullptr);
    const report::PreparedReport p = form.RLReport1->prepare();
    const struct {
        const char *resultado, *coluna;
    } colunas[] = {{"RLDBResult1", "BRUTO"}, {"RLDBResult2", "BASEMP"}, {"RLDBResult3", "BASINSS"},
                   {"RLDBResult5", "BASIRRF"}, {"RLDBResult6", "INSS"}, {"RLDBResult10", "SALFAM"}};
    for (const auto &c : colunas)
        EXPECT_EQ(textosDoElemento(p, c.resultado), QStringList{soma(c.coluna)}) << c.coluna;
}

} // namespace
