// Summaries and lists of the report module: what each one takes in and leaves out,
// with totals exact to the cent.
#include "RelatorioFixture.h"

#include <QMap>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

void parametros(ClientDataSet &cds, const QVariantMap &valores)
{
    cds.close();
    for (auto it = valores.begin(); it != valores.end(); ++it)
        cds.paramByName(it.key()).setValue(it.value());
    cds.open();
}

Currency valor(ClientDataSet &cds, const char *campo)
{
    return cds.fieldByName(QString::fromLatin1(campo)).asCurrency();
}

TEST_F(Relatorio, GeneralSummaryAddsPayrollOfTheSelectionAndTerminationsOfTickedSectors)
{
    ClientDataSet &r = *relat->CDS_ResGer;
    parametros(r, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wemp"), 1}, {QStringLiteral("wusu"), Usuario}});
    QMap<QString, QPair<Currency, Currency>> linhas;  // "TIPO/CODRDE/TIPORDE" -> (REM, DESCTO)
    for (r.first(); !r.eof(); r.next()) {
        const QString chave = r.fieldByName(QStringLiteral("TIPO")).asString().trimmed() + QLatin1Char('/')
            + r.fieldByName(QStringLiteral("CODRDE")).asString() + QLatin1Char('/')
            + r.fieldByName(QStringLiteral("TIPORDE")).asString();
        EXPECT_FALSE(linhas.contains(chave)) << chave.toStdString();
        linhas[chave] = {valor(r, "REM"), valor(r, "DESCTO")};
    }
    const QString rescisao = QString::fromUtf8("RESCISÃO");
    EXPECT_EQ(linhas.value(QStringLiteral("ZUZAZ/101/0")).first, dinheiro("6864.10"));
    EXPECT_EQ(linhas.value(QStringLiteral("ZUZAZ/120/0")).first, dinheiro("65.00"));
    EXPECT_EQ(linhas.value(QStringLiteral("ZUZAZ/110/1")).first, dinheiro("0.20"));
    EXPECT_EQ(linhas.value(QStringLiteral("ZUZAZ/501/0")).second, dinheiro("631.53"));
    EXPECT_EQ(linhas.value(QStringLiteral("ZUZAZ/502/8")).second, dinheiro("12.34"));
    EXPECT_EQ(linhas.value(rescisao + QStringLiteral("/101/0")).first, dinheiro("500.00"));
    EXPECT_EQ(linhas.value(rescisao + QStringLiteral("/003/0")).first, dinheiro("200.00"));
    EXPECT_EQ(linhas.value(rescisao + QStringLiteral("/501/0")).second, dinheiro("40.00"));
    EXPECT_EQ(linhas.size(), 9);
    EXPECT_EQ(r.sum(QStringLiteral("REM")), dinheiro("7629.30"));
    EXPECT_EQ(r.sum(QStringLiteral("DESCTO")), dinheiro("698.87"));
    r.first();
    EXPECT_TRUE(r.locate(QStringLiteral("CODRDE;TIPO"), {QStringLiteral("101"), QStringLiteral("ZUZAZ")}));
    EXPECT_EQ(r.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("SALARIO"));
    EXPECT_EQ(r.fieldByName(QStringLiteral("INCFGTS")).asString(), QStringLiteral("S"));
}

TEST_F(Relatorio, BasesOfThePayrollAndOfTheTerminationsOfTheTickedSectors)
{
    ClientDataSet &b = *relat->CDS_Bases;
    parametros(b, {{QStringLiteral("wmesano"), Mes}, {QStringLiteral("wemp"), 1}, {QStringLiteral("wusu"), Usuario}});
    ASSERT_EQ(b.recordCount(), 2);
    b.first();
    // Sector selection only: CARLA's unticked contract counts here.
    EXPECT_EQ(b.fieldByName(QStringLiteral("TOT")).asInteger(), 4);
    EXPECT_EQ(valor(b, "BEMP"), dinheiro("16864.09"));
    EXPECT_EQ(valor(b, "INSS"), dinheiro("631.53"));
    EXPECT_EQ(valor(b, "SFAM"), dinheiro("65.00"));
    EXPECT_EQ(valor(b, "SMAT"), Currency());
    EXPECT_EQ(valor(b, "DECTER"), Currency());
    b.next();
    EXPECT_EQ(b.fieldByName(QStringLiteral("TOT")).asInteger(), 1);
    EXPECT_EQ(valor(b, "BEMP"), dinheiro("500.00"));
    EXPECT_EQ(valor(b, "INSS"), dinheiro("55.00"));  // with the 13th-salary INSS
    EXPECT_EQ(valor(b, "DECTER"), dinheiro("200.00"));

    // A month without rows still gives the two lines, at zero.
    parametros(b, {{QStringLiteral("wmesano"), QStringLiteral("012027")}});
    ASSERT_EQ(b.recordCount(), 2);
    EXPECT_EQ(b.sum(QStringLiteral("BEMP")), Currency());
    EXPECT_EQ(b.sum(QStringLiteral("TOT")), Currency());
}

TEST_F(Relatorio, AnnualSummaryBySectorAndMonth)
{
    ClientDataSet &a = *relat->CDS_ResPgAnual;
    parametros(a, {{QStringLiteral("wano"), QStringLiteral("%2026")}, {QStringLiteral("wmesano"), QStringLiteral("132026")},
                   {QStringLiteral("wemp"), 1}, {QStringLiteral("wusu"), Usuario}});
    a.setIndexFieldNames(QStringLiteral("CODSET;MES"));
    ASSERT_EQ(a.recordCount(), 3);
    a.first();
    EXPECT_EQ(a.fieldByName(QStringLiteral("MES")).asString(), QStringLiteral("11"));
    EXPECT_EQ(valor(a, "BRUTO"), dinheiro("2000.00"));
    a.next();
    EXPECT_EQ(a.fieldByName(QStringLiteral("QTD")).asInteger(), 1);
    EXPECT_EQ(valor(a, "LIQUIDO"), dinheiro("2158.02"));
    a.next();
    EXPECT_EQ(a.fieldByName(QStringLiteral("CODSET")).asString().trimmed(), QStringLiteral("002001001"));
    EXPECT_EQ(a.fieldByName(QStringLiteral("QTD")).asInteger(), 2);
    EXPECT_EQ(valor(a, "BRUTO"), dinheiro("4583.63"));
    EXPECT_EQ(valor(a, "DESCTO"), dinheiro("456.22"));
    EXPECT_EQ(valor(a, "LIQUIDO"), dinheiro("4127.41"));

    // Months below the one given, as text.
    parametros(a, {{QStringLiteral("wmesano"), Mes}});
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.fieldByName(QStringLiteral("MES")).asString(), QStringLiteral("11"));
}

TEST_F(Relatorio, SummaryByContractTypeAndSecretariat)
{
    ClientDataSet &t = *relat->TipoCont_CDS;
    parametros(t, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wemp"), 1}, {QStringLiteral("wusu"), Usuario}});
    t.setIndexFieldNames(QStringLiteral("CODCON;CODSEC"));
    QStringList linhas;
    for (t.first(); !t.eof(); t.next())
        linhas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(t.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                           t.fieldByName(QStringLiteral("CODSEC")).asString(),
                           t.fieldByName(QStringLiteral("NOMESEC")).asString(),
                           t.fieldByName(QStringLiteral("WQT")).asString(), valor(t, "VLI").toSqlText());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("EFETIVO 001 ADMINISTRACAO 1 2158.0200"),
                                   QStringLiteral("EFETIVO 002 EDUCACAO 1 2657.9500"),
                                   QStringLiteral("COMISSIONADO 002 EDUCACAO 1 1469.4600")}));
}

TEST_F(Relatorio, SectorCostWithEmployerCharges)
{
    ClientDataSet &e = *relat->ResSetEnc_CDS;
    parametros(e, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wemp"), 1}});
    e.setIndexFieldNames(QStringLiteral("WSEC;CODIGO"));
    ASSERT_EQ(e.recordCount(), 3);
    e.first();
    EXPECT_EQ(e.fieldByName(QStringLiteral("WSEC")).asString(), QStringLiteral("001"));
    EXPECT_EQ(e.fieldByName(QStringLiteral("WQT")).asInteger(), 2);
    EXPECT_EQ(valor(e, "BT"), dinheiro("12345.66"));
    EXPECT_EQ(valor(e, "INSSEMP"), dinheiro("2469.132"));
    EXPECT_EQ(valor(e, "INSSTER"), dinheiro("716.0483"));
    EXPECT_EQ(valor(e, "RATAJUS"), dinheiro("370.3698"));
    EXPECT_EQ(valor(e, "INSSFAT"), dinheiro("185.1849"));
    EXPECT_EQ(valor(e, "RAT"), dinheiro("246.9132"));
    EXPECT_EQ(valor(e, "PISREC"), dinheiro("123.4566"));
    EXPECT_EQ(valor(e, "FGTSREC"), dinheiro("187.6536"));  // ANA's 8 %; CARLA has no rate
    EXPECT_EQ(e.fieldByName(QStringLiteral("INSSEMP")).displayText(), QStringLiteral("2.469,13"));
}

TEST_F(Relatorio, RegistryListKeepsTickedSectorsJobsAndContracts)
{
    ClientDataSet &c = *relat->CDS_RelCad;
    parametros(c, {{QStringLiteral("wemp"), 1}, {QStringLiteral("wtab"), 1}, {QStringLiteral("wusu"), Usuario}});
    EXPECT_EQ(inteiros(c, QStringLiteral("CODIGO")), (QList<qint64>{1, 6}));
    ASSERT_TRUE(c.locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_EQ(c.fieldByName(QStringLiteral("ESTADOCIVIL")).asString(), QStringLiteral("Casado  "));
    EXPECT_EQ(c.fieldByName(QStringLiteral("DESCSEXO")).asString(), QStringLiteral("Feminino "));
    EXPECT_EQ(c.fieldByName(QStringLiteral("INSTRUCAO")).asString(), QStringLiteral("MEDIO COMPLETO"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("CODSEC")).asString(), QStringLiteral("001"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("CODDEP")).asString(), QStringLiteral("001"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("EFETIVO"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("IMPRIM")).displayText(), QString::fromUtf8("Não"));
    ASSERT_TRUE(c.locate(QStringLiteral("CODIGO"), {6}));
    EXPECT_EQ(c.fieldByName(QStringLiteral("ESTADOCIVIL")).asString(), QStringLiteral("Solteiro"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("DESCSEXO")).asString(), QStringLiteral("Masculino"));

    exec(QStringLiteral("UPDATE FUNCIONARIOS SET FUNCAO = '01001', IMPRIM = 'S' WHERE CODIGO = 5 AND EMP = 1"));
    c.refresh();
    ASSERT_TRUE(c.locate(QStringLiteral("CODIGO"), {5}));
    EXPECT_EQ(c.fieldByName(QStringLiteral("ESTADOCIVIL")).asString(), QString::fromUtf8("Não Informado"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("DESCSEXO")).asString(), QString::fromUtf8("Não Informado"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("IMPRIM")).displayText(), QStringLiteral("Sim"));
}

TEST_F(Relatorio, BatchSummaryAndBankListOfTheMonth)
{
    exec(QStringLiteral("INSERT INTO LOTES (LOTE, DESCRICAO) VALUES (1, 'LOTE PRINCIPAL')"));
    exec(QStringLiteral("UPDATE FOLGERAL SET STATUS = 9 WHERE MATFUN = 3 AND EMPRESA = 1 AND MESANO = ?"), {Mes});
    ClientDataSet &l = *relat->CDS_ResLotes;
    parametros(l, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wemp"), 1}});
    l.setIndexFieldNames(QStringLiteral("STATUS"));
    ASSERT_EQ(l.recordCount(), 2);
    l.first();
    EXPECT_EQ(l.fieldByName(QStringLiteral("WQTD")).asInteger(), 4);
    EXPECT_EQ(valor(l, "WLIQ"), dinheiro("16285.42"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("SITUACAO")).asString(), QStringLiteral("A Pagar"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("NomeLote")).asString(), QStringLiteral("LOTE PRINCIPAL"));
    l.next();
    EXPECT_EQ(l.fieldByName(QStringLiteral("SITUACAO")).asString(), QStringLiteral("Pag OK "));
    EXPECT_EQ(valor(l, "WLIQ"), dinheiro("9999.99"));

    // Net-pay and bank lists: the ticked sectors, whatever the contract.
    ClientDataSet &b = *relat->CDS_RelBco;
    parametros(b, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wemp"), 1}, {QStringLiteral("wusu"), Usuario},
                   {QStringLiteral("wtab"), 1}});
    EXPECT_EQ(inteiros(b, QStringLiteral("MATFUN")), (QList<qint64>{1, 3, 4, 5}));
    EXPECT_EQ(b.sum(QStringLiteral("LIQUIDO")), dinheiro("16285.42"));
}

TEST_F(Relatorio, TypedValuesReachTheQueriesAsParameters)
{
    ClientDataSet &a = *relat->CDS_Associados;
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '11222333000181' WHERE CODIGO IN (1, 2)"));
    parametros(a, {{QStringLiteral("wcnpj"), QStringLiteral("' or '1'='1")}, {QStringLiteral("wtab"), 1},
                   {QStringLiteral("wemp"), 1}});
    EXPECT_TRUE(a.isEmpty());
    parametros(a, {{QStringLiteral("wcnpj"), QStringLiteral("11222333000181")}});
    EXPECT_EQ(inteiros(a, QStringLiteral("CODIGO")), (QList<qint64>{1, 2}));  // company 2's employee 1 is not
}

TEST_F(Relatorio, EveryChainRunsAgainstTheSchema)
{
    for (ClientDataSet *cds : relat->dataSets()) {
        if (cds->commandText().isEmpty())
            continue;
        SCOPED_TRACE(cds->name().toStdString());
        cds->close();
        for (int i = 0; i < cds->params().count(); ++i)
            cds->params()[i].clear();
        EXPECT_NO_THROW({
            cds->open();
            cds->close();
        });
    }
}

TEST_F(Relatorio, LoanInsertsAndSkipDeletesAreAudited)
{
    ClientDataSet &e = *relat->Emprestimo_CDS;
    parametros(e, {{QStringLiteral("wemp"), 1}});
    e.append();
    e.fieldByName(QStringLiteral("MATFUN")).setAsInteger(1);
    e.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(1);
    e.fieldByName(QStringLiteral("CODRDE")).setAsString(QStringLiteral("521"));
    e.post();
    ASSERT_EQ(e.applyUpdates(0), 0);
    EXPECT_EQ(e.fieldByName(QStringLiteral("STATUS")).displayText(), QStringLiteral("Aberto"));
    const qint64 emprestimo = e.fieldByName(QStringLiteral("CODIGO")).asInteger();

    ClientDataSet &p = *relat->EmprestPP_CDS;
    parametros(p, {{QStringLiteral("wid"), emprestimo}});
    p.append();
    p.fieldByName(QStringLiteral("ID_EMPREST")).setAsInteger(emprestimo);
    p.fieldByName(QStringLiteral("MATFUN")).setAsInteger(1);
    p.fieldByName(QStringLiteral("MESANO")).setAsString(Mes);
    p.post();
    ASSERT_EQ(p.applyUpdates(0), 0);
    p.deleteRecord();
    ASSERT_EQ(p.applyUpdates(0), 0);

    const auto r = dados->TOLV_LOG.connection().execute(
        QStringLiteral("SELECT NOMETABELA, TIPOMOV, MATFUN FROM TAB_LOG ORDER BY CODIGO"));
    QStringList registros;
    for (const auto &linha : r.rows)
        registros << QStringLiteral("%1 %2 %3").arg(linha[0].toString(), linha[1].toString(), linha[2].toString());
    EXPECT_EQ(registros, (QStringList{QStringLiteral("EMPRESTIMOS 0 0"), QStringLiteral("EMPRESTIMOS_PULA 0 0"),
                                      QStringLiteral("EMPRESTIMO_PULA 2 1")}));

    const struct {
        const char *status;
        const char *texto;
    } casos[] = {{"C", "Checado"}, {"Q", "Quitado"}, {"X", "Aberto"}, {"", "Aberto"}};
    for (const auto &c : casos) {
        exec(QStringLiteral("UPDATE EMPRESTIMOS SET STATUS = ?"), {QString::fromLatin1(c.status)});
        e.refresh();
        EXPECT_EQ(e.fieldByName(QStringLiteral("STATUS")).displayText(), QString::fromLatin1(c.texto)) << c.status;
    }
}

TEST_F(Relatorio, InMemoryListsOpenWithTheirFields)
{
    ClientDataSet &a = *relat->CDS_ArqBco;
    a.open();
    a.append();
    a.fieldByName(QStringLiteral("MATFUN")).setAsInteger(1);
    a.fieldByName(QStringLiteral("CPF")).setAsString(QStringLiteral("12345678909"));
    a.post();
    EXPECT_EQ(a.fieldByName(QStringLiteral("LIQUIDO")).asCurrency(), Currency());
    EXPECT_EQ(a.fieldByName(QStringLiteral("LIQUIDO")).displayLabel(), QString::fromUtf8("Líquido"));
    EXPECT_EQ(a.fieldCount(), 15);

    ClientDataSet &b = *relat->CDS_PrintResBases;
    b.open();
    EXPECT_EQ(b.fieldCount(), 3 + 7 * 3);
    EXPECT_NE(b.findField(QStringLiteral("IRRFTOT")), nullptr);
    relat->CDS_DifLiq->open();
    EXPECT_NE(relat->CDS_DifLiq->findField(QStringLiteral("DIFLIQ")), nullptr);
    relat->ResumoSet_CDS->open();
    EXPECT_NE(relat->ResumoSet_CDS->findField(QStringLiteral("VLLIQ")), nullptr);
}

} // namespace
