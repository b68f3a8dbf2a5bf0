// The DARFs of a month (amounts by receipt code, due dates) and the collection rows of
// GUIAS_REC: one per company and month, generated for the year in one go, computed from
// the month's payroll.
#include "RelatorioFixture.h"

#include "reports/Darf.h"
#include "reports/GuiasRecolhimento.h"

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

const QVariantMap Empresa{{QStringLiteral("CNPJ"), QStringLiteral("13927581000153")},
                          {QStringLiteral("RSOCIAL"), QStringLiteral("MUNICIPIO DE VALE")},
                          {QStringLiteral("FONE"), QStringLiteral("(75)3333-1000")},
                          {QStringLiteral("PERC_PIS"), QVariant::fromValue(*Currency::parse(QStringLiteral("1")))}};

TEST(Darf, AmountCodeAndDueDateOfEachKind)
{
    SomasDarf somas;
    somas.irrf = dinheiro("150.00");
    somas.basePis = dinheiro("10000.55");
    somas.irTerceiros = dinheiro("33.00");
    const QString semDia;   // no such parameter
    const QString msgIrrf = QStringLiteral("Dia de Vencimento do IRRF não definido nos parametros do sistema");
    const QString msgPis = QStringLiteral("Dia de Vencimento do PIS não definido nos parametros do sistema");
    const QString msgTerc = QStringLiteral("Dia de Vencimento do IR Terceiros não definido nos parametros do sistema");
    const struct {
        const char *caso;
        TipoDarf tipo;
        QString dia, mes;
        const char *codigo, *valor;
        QDate periodo, vencto;
        QString linha1, aviso;
    } casos[] = {
        {"payroll IRRF, December: due in January", TipoDarf::IrrfFolha, QStringLiteral("20"), QStringLiteral("122026"),
         "0561", "150.00", QDate(2026, 12, 31), QDate(2027, 1, 20),
         QStringLiteral("Referente a Imposto de Renda Retido na Fonte Zuzaz Pagto"), QString()},
        {"13th IRRF: the same tax, its own line", TipoDarf::IrrfDecimo, QStringLiteral("20"), QStringLiteral("132026"),
         "0561", "150.00", QDate(2026, 12, 31), QDate(2027, 1, 20),
         QString::fromUtf8("Referente a Imposto de Renda Retido na Fonte Zuzaz Décimo"), QString()},
        {"PIS at the company's rate", TipoDarf::Pis, QStringLiteral("25"), QStringLiteral("012026"), "8301", "100.0055",
         QDate(2026, 1, 31), QDate(2026, 2, 25), QString(), QString()},
        {"a due day past the month's end: its last day", TipoDarf::Pis, QStringLiteral("31 "), QStringLiteral("012026"),
         "8301", "100.0055", QDate(2026, 1, 31), QDate(2026, 2, 28), QString(), QString()},
        {"providers' IRRF without its parameter", TipoDarf::IrrfPrestadores, semDia, QStringLiteral("052026"), "0588",
         "33.00", QDate(2026, 5, 31), QDate(), QString(), msgTerc},
        {"a day 0 is no day", TipoDarf::IrrfFolha, QStringLiteral("0"), QStringLiteral("052026"), "0561", "150.00",
         QDate(2026, 5, 31), QDate(), QStringLiteral("Referente a Imposto de Renda Retido na Fonte Zuzaz Pagto"), msgIrrf},
        {"an empty parameter", TipoDarf::Pis, QStringLiteral(""), QStringLiteral("052026"), "8301", "100.0055",
         QDate(2026, 5, 31), QDate(), QString(), msgPis},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const DarfPreparado d = PreparaDarf(c.tipo, somas, Empresa, c.dia, c.mes);
        EXPECT_EQ(d.codRec, QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.valor, dinheiro(c.valor));
        EXPECT_EQ(d.total, d.valor);
        EXPECT_EQ(d.periodo, c.periodo);
        EXPECT_EQ(d.vencto, c.vencto);
        EXPECT_EQ(d.linha1, c.linha1);
        EXPECT_EQ(d.aviso, c.aviso);
        EXPECT_EQ(d.nome, QStringLiteral("MUNICIPIO DE VALE - (75)3333-1000"));
        EXPECT_EQ(d.cnpj, QStringLiteral("13927581000153"));
    }
    EXPECT_EQ(ChaveVencimentoDarf(TipoDarf::IrrfDecimo), QStringLiteral("VENC_IRRF"));
    EXPECT_EQ(ChaveVencimentoDarf(TipoDarf::Pis), QStringLiteral("VENC_PIS"));
    EXPECT_EQ(ChaveVencimentoDarf(TipoDarf::IrrfPrestadores), QStringLiteral("VENC_IRTERC"));
}

TEST(Darf, DatesOfACollectionMonth)
{
    const struct {
        const char *mes;
        QDate apuracao, irrf, pis;
    } casos[] = {
        {"012026", QDate(2026, 1, 31), QDate(2026, 2, 20), QDate(2026, 2, 25)},
        {"022028", QDate(2028, 2, 29), QDate(2028, 3, 20), QDate(2028, 3, 25)},
        {"122026", QDate(2026, 12, 31), QDate(2027, 1, 20), QDate(2027, 1, 25)},
        {"132026", QDate(2026, 12, 31), QDate(2027, 1, 20), QDate(2027, 1, 25)},
        {"142026", QDate(2026, 11, 30), QDate(2026, 12, 20), QDate(2026, 12, 25)},
        {"002026", QDate(), QDate(), QDate()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        const DatasGuia d = DatasDaGuia(QString::fromLatin1(c.mes));
        EXPECT_EQ(d.apuracao, c.apuracao);
        EXPECT_EQ(d.irrfVenc, c.irrf);
        EXPECT_EQ(d.pisVenc, c.pis);
    }
}

// What the centre prints: the PIS column for the PIS, the prepared row for the providers,
// the IRRF column otherwise; the reference and free lines of the prepared row.
TEST(Darf, PrintedDocumentFollowsThePreparedKind)
{
    const QVariantMap guia{{QStringLiteral("APURACAO"), QDate(2026, 12, 31)},
                           {QStringLiteral("COD_IRRF"), QStringLiteral("0561")},
                           {QStringLiteral("COD_PIS"), QStringLiteral("8301")},
                           {QStringLiteral("IRRF_VENC"), QDate(2027, 1, 20)},
                           {QStringLiteral("PIS_VENC"), QDate(2027, 1, 25)},
                           {QStringLiteral("IRRF_VALOR"), QVariant::fromValue(dinheiro("500.00"))},
                           {QStringLiteral("IRRF_MULTA"), QVariant::fromValue(dinheiro("10.00"))},
                           {QStringLiteral("IRRF_TOTAL"), QVariant::fromValue(dinheiro("510.00"))},
                           {QStringLiteral("PIS_VALOR"), QVariant::fromValue(dinheiro("80.00"))},
                           {QStringLiteral("PIS_JUROS"), QVariant::fromValue(dinheiro("1.50"))}};
    const QVariantMap empresa{{QStringLiteral("NOME"), QStringLiteral("PREFEITURA")},
                              {QStringLiteral("CNPJ"), QStringLiteral("13927581000153")}};
    auto darf = [](const char *codigo) {
        return QVariantMap{{QStringLiteral("CODREC"), QString::fromLatin1(codigo)},
                           {QStringLiteral("NUMREF"), QStringLiteral("REF-77")},
                           {QStringLiteral("LINHA1"), QStringLiteral("LINHA LIVRE")},
                           {QStringLiteral("PERIODO"), QDate(2026, 12, 31)},
                           {QStringLiteral("VENCTO"), QDate(2027, 1, 10)},
                           {QStringLiteral("VALOR"), QVariant::fromValue(dinheiro("33.00"))}};
    };
    const struct {
        const char *codigo, *titulo, *receita, *total;
        QDate vencimento;
    } casos[] = {
        {"0561", "DARF", "0561", "510.00", QDate(2027, 1, 20)},
        {"8301", "DARF PIS - Zuzaz 12/2026", "8301", "81.50", QDate(2027, 1, 25)},
        {"0588", "DARF", "0588", "33.00", QDate(2027, 1, 10)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const DadosDarf d = DarfDoCentro(guia, empresa, darf(c.codigo), QStringLiteral("122026"));
        EXPECT_EQ(d.titulo, QString::fromLatin1(c.titulo));
        EXPECT_EQ(d.codReceita, QString::fromLatin1(c.receita));
        EXPECT_EQ(d.total, dinheiro(c.total));
        EXPECT_EQ(d.vencimento, c.vencimento);
        EXPECT_EQ(d.apuracao, QStringLiteral("31/12/2026"));
        EXPECT_EQ(d.referencia, QStringLiteral("REF-77"));
        EXPECT_EQ(d.linha1, QStringLiteral("LINHA LIVRE"));
        EXPECT_EQ(d.cnpj, QStringLiteral("13927581000153"));
    }
}

class Guias : public Relatorio {
protected:
    void SetUp() override
    {
        Relatorio::SetUp();
        exec(QStringLiteral("UPDATE TABREMDESC SET INC_PIS = 'S' WHERE CODIGO = '101'"));   // both companies
        item(1, 4, Mes, "502", "40.00");
        item(2, 1, Mes, "502", "99.99");       // the other company's tax
        exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, VALOR, MESANO)"
                            " VALUES (6, 1, 1, '502', 0, 45.00, ?)"),
             {Mes});
        exec(QStringLiteral("INSERT INTO TERCEIROS (CODIGO, NOME) VALUES (1, 'PRESTADOR')"));
        exec(QStringLiteral("INSERT INTO TERCEIROS_FIN (CODIGO, ID_TERCEIRO, EMPRESA, MESANO, VL_BRUTO, IR_VALOR)"
                            " VALUES (1, 1, 1, ?, 1000, 15.00)"),
             {Mes});
        exec(QStringLiteral("INSERT INTO TERCEIROS_FIN (CODIGO, ID_TERCEIRO, EMPRESA, MESANO, VL_BRUTO, IR_VALOR)"
                            " VALUES (2, 1, 2, ?, 1000, 77.00)"),
             {Mes});
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    QList<QString> meses(int empresa)
    {
        QList<QString> m;
        for (const auto &l : exec(QStringLiteral("SELECT MESANO FROM GUIAS_REC WHERE EMPRESA = ? ORDER BY MESANO"), {empresa}).rows)
            m << l[0].toString();
        return m;
    }
};

// The month's sums stay in their company: IRRF of payroll and terminations, PIS-liable
// items of both, the providers' tax.
TEST_F(Guias, SumsOfTheMonthStayInTheCompany)
{
    const SomasDarf s = SomaDarf(con(), 1, Mes);
    EXPECT_EQ(s.irrf, dinheiro("12.34") + dinheiro("40.00") + dinheiro("45.00"));
    // payroll 101 items of the company (2345.67 + 9999.99 + 9999.99 + 1518.33 + 3000.10) and
    // the terminations' 101 items (500.00 + 777.77)
    EXPECT_EQ(s.basePis, dinheiro("26864.08") + dinheiro("1277.77"));
    EXPECT_EQ(s.irTerceiros, dinheiro("15.00"));
    const SomasDarf outra = SomaDarf(con(), 2, Mes);
    EXPECT_EQ(outra.irrf, dinheiro("99.99"));
    EXPECT_EQ(outra.basePis, dinheiro("7777.77"));
    EXPECT_EQ(outra.irTerceiros, dinheiro("77.00"));
    const SomasDarf vazio = SomaDarf(con(), 1, QStringLiteral("012020"));
    EXPECT_EQ(vazio.irrf, Currency());
    EXPECT_EQ(vazio.basePis, Currency());
}

// 'Gerar': the year's thirteen rows, each with its month's dates; a month that has its row
// is refused whole; a month of the year already kept is left as it was.
TEST_F(Guias, GeneratesTheYearOnceWithEachMonthsDates)
{
    exec(QStringLiteral("INSERT INTO GUIAS_REC (EMPRESA, MESANO, IRRF_VALOR) VALUES (1, '052026', 123.45)"));
    EXPECT_EQ(GeraGuiasAno(con(), 1, Mes), QString());
    QList<QString> esperado;
    for (int i = 1; i <= 13; ++i)
        esperado << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + QStringLiteral("2026");
    EXPECT_EQ(meses(1), esperado);
    EXPECT_TRUE(meses(2).isEmpty());
    const auto r = exec(QStringLiteral("SELECT MESANO, APURACAO, IRRF_VENC, PIS_VENC, COD_IRRF, COD_PIS, IRRF_VALOR"
                                       " FROM GUIAS_REC WHERE EMPRESA = 1 AND MESANO IN ('032026', '052026', '122026', '132026')"
                                       " ORDER BY MESANO"));
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0][1].toDate(), QDate(2026, 3, 31));
    EXPECT_EQ(r.rows[0][2].toDate(), QDate(2026, 4, 20));
    EXPECT_EQ(r.rows[0][3].toDate(), QDate(2026, 4, 25));
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("0561"));
    EXPECT_EQ(r.rows[0][5].toString(), QStringLiteral("8301"));
    EXPECT_EQ(Currency::fromVariant(r.rows[1][6]), dinheiro("123.45"));   // kept
    EXPECT_FALSE(r.rows[1][1].toDate().isValid());
    EXPECT_EQ(r.rows[2][2].toDate(), QDate(2027, 1, 20));
    EXPECT_EQ(r.rows[3][1].toDate(), QDate(2026, 12, 31));

    const QString recusa = GeraGuiasAno(con(), 1, QStringLiteral("032026"));
    EXPECT_EQ(recusa, QString::fromUtf8("O mês 03/2026 já tem os dados de recolhimento: nada foi gerado."));
    EXPECT_EQ(meses(1).size(), 13);
}

// 'Calcular' on the month's row: PIS base from the PIS-liable payroll items of the
// company (earnings minus deductions), PIS at the company's rate, the payroll IRRF, totals
// with interest and fine; a month without values keeps what the row had.
TEST_F(Guias, ComputesTheRowFromTheCompanysPayroll)
{
    ASSERT_EQ(GeraGuiasAno(con(), 1, Mes), QString());
    ClientDataSet guias(QStringLiteral("Guias_CDS"));
    ConfiguraGuias(guias, &con());
    auto abre = [&](const QString &mes) {
        guias.close();
        guias.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        guias.paramByName(QStringLiteral("wmes")).setAsString(mes);
        guias.open();
    };
    abre(Mes);
    ASSERT_EQ(guias.recordCount(), 1);
    guias.edit();
    guias.fieldByName(QStringLiteral("IRRF_MULTA")).setAsCurrency(dinheiro("2.00"));
    guias.fieldByName(QStringLiteral("PIS_JUROS")).setAsCurrency(dinheiro("0.50"));
    AplicaValoresGuia(guias, CalculaValoresGuia(con(), 1, Mes, Mes), dinheiro("1"));
    guias.post();
    guias.applyUpdates(0);

    const auto r = exec(QStringLiteral("SELECT PIS_BASE, PIS_VALOR, PIS_TOTAL, IRRF_VALOR, IRRF_TOTAL FROM GUIAS_REC"
                                       " WHERE EMPRESA = 1 AND MESANO = ?"),
                        {Mes});
    const auto &l = r.rows.at(0);
    EXPECT_EQ(Currency::fromVariant(l[0]), dinheiro("26864.08"));
    EXPECT_EQ(Currency::fromVariant(l[1]), dinheiro("268.6408"));
    EXPECT_EQ(Currency::fromVariant(l[2]), dinheiro("269.1408"));
    EXPECT_EQ(Currency::fromVariant(l[3]), dinheiro("52.34"));
    EXPECT_EQ(Currency::fromVariant(l[4]), dinheiro("54.34"));

    // a month without payroll: the amounts typed stay
    abre(QStringLiteral("022026"));
    guias.edit();
    guias.fieldByName(QStringLiteral("IRRF_VALOR")).setAsCurrency(dinheiro("9.00"));
    guias.fieldByName(QStringLiteral("PIS_BASE")).setAsCurrency(dinheiro("100.00"));
    const ValoresGuia nada = CalculaValoresGuia(con(), 1, QStringLiteral("022026"), QStringLiteral("022026"));
    EXPECT_FALSE(nada.basePis);
    EXPECT_FALSE(nada.irrf);
    AplicaValoresGuia(guias, nada, dinheiro("1"));
    EXPECT_EQ(guias.fieldByName(QStringLiteral("IRRF_VALOR")).asCurrency(), dinheiro("9.00"));
    EXPECT_EQ(guias.fieldByName(QStringLiteral("IRRF_TOTAL")).asCurrency(), dinheiro("9.00"));
    EXPECT_EQ(guias.fieldByName(QStringLiteral("PIS_VALOR")).asCurrency(), dinheiro("1.00"));
    guias.cancel();
}

} // namespace
