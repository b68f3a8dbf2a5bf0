// The analytic payroll sheets read back through the kit's text model: group sums equal to
// the headers of their rows, the heading and job texts of each member, the vacation or
// leave line of the alphabetical sheet.
#include "RelatorioFixture.h"

#include "platform/report/Report.h"
#include "reports/FolhasPagamento.h"
#include "reports/screens/PrintFolhaAnalitica.h"

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::Relatorio;
using Modelo = TFR_PrintFolhaAnalitica::Modelo;

namespace {

class FolhaAnalitica : public Relatorio {
protected:
    void SetUp() override
    {
        Relatorio::SetUp();
        sessao().NumTabSalarios = 1;
        sessao().MesAno = Mes;
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
    }
    PreparedReport imprime(Modelo modelo, const char *ordem)
    {
        ClientDataSet &z = abreZuzaz();
        z.setIndexFieldNames(QString::fromLatin1(ordem));
        TFR_PrintFolhaAnalitica form(modelo, *relat, *dados);
        form.Referencia->setCaption(QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026"));
        return form.RLReport1->prepare();
    }
    static QStringList textos(const PreparedReport &p, const char *elemento, int pagina = 0)
    {
        QStringList r;
        for (const TextEntry &t : p.textModel())
            if (t.element == QString::fromLatin1(elemento) && (pagina == 0 || t.page == pagina))
                r << t.text;
        return r;
    }
    Currency soma(const char *coluna, const char *setor)
    {
        return *Currency::fromVariant(exec(QStringLiteral("SELECT SUM(%1) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"
                                                          " AND CODSET = ? AND MATFUN IN (1, 4, 5)")
                                               .arg(QString::fromLatin1(coluna)),
                                           {Mes, QString::fromLatin1(setor)})
                                          .rows[0][0]);
    }
};

TEST_F(FolhaAnalitica, SectorSheetGroupSumsEqualTheHeadersOfItsRows)
{
    const PreparedReport p = imprime(Modelo::PrintFlSetor, "CODSET;NOME");
    ASSERT_EQ(p.pageCount(), 2) << "a new page after each sector\n" << p.dump().toStdString();
    EXPECT_EQ(textos(p, "RLLabel20"), (QStringList{QStringLiteral("001001001-SAUDE"), QStringLiteral("002001001-ESCOLA")}));
    EXPECT_EQ(textos(p, "RLDBResult1"), (QStringList{soma("BRUTO", "001001001").toBrazilian(2),
                                                     soma("BRUTO", "002001001").toBrazilian(2)}));
    EXPECT_EQ(textos(p, "RLDBResult2"), (QStringList{soma("DESCTO", "001001001").toBrazilian(2),
                                                     soma("DESCTO", "002001001").toBrazilian(2)}));
    EXPECT_EQ(textos(p, "RLDBResult3"), (QStringList{soma("LIQUIDO", "001001001").toBrazilian(2),
                                                     soma("LIQUIDO", "002001001").toBrazilian(2)}));
    EXPECT_EQ(textos(p, "RLDBResult4"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // the header's gross is the sum of the employee's earnings items
    EXPECT_EQ(textos(p, "RLDBText24", 2), (QStringList{QStringLiteral("1.583,33"), QStringLiteral("3.000,30")}));
    // items in two columns, with the launch kind on the vacation item
    EXPECT_TRUE(textos(p, "RLDBText11", 2).contains(QString::fromUtf8("->Férias")) ||
                !textos(p, "RLDBText11", 2).filter(QString::fromUtf8("->Férias")).isEmpty())
        << textos(p, "RLDBText11", 2).join(QLatin1Char('|')).toStdString();
    // a job missing from the salary table
    EXPECT_EQ(textos(p, "RLDBText6", 2), (QStringList{QStringLiteral("MOTORISTA"), QString::fromUtf8("Não Localizado")}));
    EXPECT_EQ(textos(p, "RLLabel18", 1), QStringList{QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026")});
}

TEST_F(FolhaAnalitica, ContractSheetsHeadingsAndJobs)
{
    const PreparedReport p = imprime(Modelo::PrintFlContrato, "CODCON;NOME");
    // contracts 1 (ANA, ELISA) and 3 (DIEGO); each heading shows the sector of its first employee
    EXPECT_EQ(textos(p, "RLLabel20"),
              (QStringList{QStringLiteral("001001001 - SAUDE"), QStringLiteral("002001001 - ESCOLA")}));
    EXPECT_EQ(textos(p, "RLDBText6"), (QStringList{QStringLiteral("01001"), QStringLiteral("09999"),
                                                   QStringLiteral("01002")}));
    const PreparedReport q = imprime(Modelo::PrintFolContrato, "CODCON;NOME");
    EXPECT_EQ(textos(q, "RLLabel20"), (QStringList{QStringLiteral("1 - EFETIVO"), QStringLiteral("3 - COMISSIONADO")}));
}

TEST_F(FolhaAnalitica, AlphabeticalSheetVacationOrLeaveLine)
{
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, MESPER1) VALUES (5, 1, '2026-12-01',"
                        " '2026-12-30', '122026')"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, MESPER1, MESPER2) VALUES (4, 1, '2026-11-20',"
                        " '2026-12-19', '112026', '122026')"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, MESPER1) VALUES (4, 1, '2026-12-21',"
                        " '2026-12-30', '122026')"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, MESPER1) VALUES (1, 1, '2026-12-01',"
                        " '2026-12-30', '122026')"));
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, STATUS, DESCRICAO)"
                        " VALUES (1, 1, 101, '2026-12-05', '2027-01-05', 0, 'LICENCA MEDICA')"));
    const PreparedReport p = imprime(Modelo::PrinFlAnalitica, "NOME");
    ASSERT_GE(p.pageCount(), 1);
    EXPECT_EQ(textos(p, "RLDBText2"), (QStringList{QStringLiteral("ANA"), QStringLiteral("DIEGO"), QStringLiteral("ELISA")}));
    // ANA: the open leave replaces her vacation; DIEGO: two receipts, no line; ELISA: her vacation
    EXPECT_EQ(textos(p, "RLLabel17"), (QStringList{QStringLiteral("LICENCA MEDICA - 05/12/2026 - 05/01/2027"),
                                                   QString::fromUtf8("Férias - 01/12/2026 - 30/12/2026")}));
    // the job of a code missing from the table is empty here
    EXPECT_EQ(textos(p, "RLDBText6"), (QStringList{QStringLiteral("AUXILIAR"), QStringLiteral("MOTORISTA")}));
    EXPECT_TRUE(textos(p, "RLDBResult1").isEmpty()) << "no payment box on the alphabetical sheet";
    // but a grand total of the whole sheet at its end
    const int ultima = p.pageCount() - 1;
    EXPECT_EQ(textos(p, "RLDBResult5", ultima), QStringList{QStringLiteral("3")});
    const Currency liquido = soma("LIQUIDO", "001001001") + soma("LIQUIDO", "002001001");
    EXPECT_EQ(textos(p, "RLDBResult8", ultima), QStringList{liquido.toBrazilian(2)});
    EXPECT_FALSE(textos(p, "UltimaPagina").isEmpty());
}

} // namespace

#include "reports/screens/PrintFolAnalitica.h"

namespace {

TEST(FolhaComEncargos, ReferenceUnitAndSituationRules)
{
    const Currency trinta = Currency::fromInt(30), onze = Currency::fromInt(11);
    // "101" of an ordinary month without vacation: the hours worked
    EXPECT_EQ(RefItemComEncargos(QStringLiteral("101"), trinta, 220, 0, QStringLiteral("122026")), QStringLiteral("220"));
    EXPECT_EQ(RefItemComEncargos(QStringLiteral("101"), Currency::fromInt(15), 220, 0, QStringLiteral("122026")),
              QStringLiteral("110"));
    EXPECT_EQ(RefItemComEncargos(QStringLiteral("101"), trinta, 220, 1, QStringLiteral("122026")), QStringLiteral("30,00"));
    EXPECT_EQ(RefItemComEncargos(QStringLiteral("110"), Currency::fromInt(10), 220, 0, QStringLiteral("122026")),
              QStringLiteral("10,00"));
    // a 13th-salary run: the twelfths, "Avos"
    for (const char *mes : {"132026", "142026"}) {
        EXPECT_EQ(RefItemComEncargos(QStringLiteral("101"), onze, 220, 0, QString::fromLatin1(mes)), QStringLiteral("11,00"));
        EXPECT_EQ(TipoItemComEncargos(QStringLiteral("101"), QStringLiteral("Hs"), 0, QString::fromLatin1(mes)),
                  QStringLiteral("Avos"));
    }
    EXPECT_EQ(TipoItemComEncargos(QStringLiteral("101"), QStringLiteral("Hs"), 1, QStringLiteral("122026")), QStringLiteral("Dias"));
    EXPECT_EQ(TipoItemComEncargos(QStringLiteral("101"), QStringLiteral("Hs"), 2, QStringLiteral("122026")), QStringLiteral("Hs"));

    const QHash<qint64, QString> oco{{0, QStringLiteral("ZERO")}, {11, QStringLiteral("AUXILIO DOENCA")}};
    bool afastado = true;
    EXPECT_EQ(SituacaoDoFuncionario(0, oco, &afastado), QString::fromUtf8("Situação...: Ativo"));
    EXPECT_FALSE(afastado);
    EXPECT_EQ(SituacaoDoFuncionario(11, oco, &afastado), QString::fromUtf8("Situação...: AUXILIO DOENCA"));
    EXPECT_TRUE(afastado);
    EXPECT_EQ(SituacaoDoFuncionario(12, oco, &afastado), QString::fromUtf8("Situação...: Ativo"));
}

TEST_F(FolhaAnalitica, SheetWithChargesPrintsTheGpsTableOfTheMonth)
{
    exec(QStringLiteral("UPDATE FOLGERAL SET CODAFT = 11 WHERE MATFUN = 4"));
    exec(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO) VALUES (11, 'AUXILIO DOENCA')"));
    abreZuzaz().setIndexFieldNames(QStringLiteral("CODSET;NOME"));
    TFR_PrintFolAnalitica form(true, *relat, *dados, zuzaz::test::dinheiro("3.21"));
    const PreparedReport p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLLabel5"), (QStringList{QString::fromUtf8("Situação...: Ativo"),
                                                  QString::fromUtf8("Situação...: AUXILIO DOENCA"),
                                                  QString::fromUtf8("Situação...: Ativo")}));
    // sector totals, then the whole sheet
    EXPECT_EQ(textos(p, "SetorBruto"), (QStringList{soma("BRUTO", "001001001").toBrazilian(2),
                                                    soma("BRUTO", "002001001").toBrazilian(2)}));
    EXPECT_EQ(textos(p, "GeralBruto"),
              QStringList{(soma("BRUTO", "001001001") + soma("BRUTO", "002001001")).toBrazilian(2)});
    EXPECT_EQ(textos(p, "GeralQtd"), QStringList{QStringLiteral("3")});
    const TotaisGps &t = form.totais();
    EXPECT_EQ(t.gr05, zuzaz::test::dinheiro("3.21"));
    EXPECT_EQ(textos(p, "Gps_7_0"), QStringList{t.grTot.toBrazilian(2)});
    EXPECT_EQ(textos(p, "Gps_5_2"), QStringList{t.gr06.toBrazilian(2)});
    // the items' columns add up to the employee's totals
    EXPECT_EQ(textos(p, "RLDBResult1").value(0), soma("BRUTO", "001001001").toBrazilian(2));
}

} // namespace
