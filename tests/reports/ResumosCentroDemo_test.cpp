// The annual sector, charges, net-per-sector and complementary summaries printed over the
// demo client's December, calculated and released as a clerk would: each general total is the
// sum of the header rows or items it covers. With ZUZAZ_RELATORIOS_PDF set to a folder, every
// form is also written there as PDF, to be looked at.
#include "RelatoriosDezembroDemo.h"
#include "TextosRelatorio.h"

#include "platform/currency/DisplayMask.h"
#include "reports/ResumosCalculados.h"
#include "reports/ResumosSetorLote.h"
#include "reports/screens/PrintLiquidosSetor.h"
#include "reports/screens/PrintResumosAnualSetor.h"
#include "reports/screens/PrintResumosCalculados.h"
#include "reports/screens/PrintResumosSetorLote.h"
#include "reports/screens/PrintResumosTipo.h"

using namespace zuzaz;
using namespace zuzaz::test;
using report::PreparedReport;

namespace {

class ResumosDemo : public RelatoriosDezembroDemo {
protected:
    QString soma(const QString &sql, const std::vector<QVariant> &params = {})
    {
        const auto r = dados->TOLV.connection().execute(sql, params);
        return report::formatMask(Currency::fromVariant(r.rows.at(0).at(0)).value_or(Currency()),
                                  QStringLiteral("#,##0.00"));
    }
    PreparedReport prepara(report::Report *r, const char *nome)
    {
        gravaPdfSePedido(r, nome);
        return r->prepare();
    }
    // Two employees of the month get a complementary payment of the month's most common
    // earning, for the complementary forms to show something.
    QList<qint64> complementa()
    {
        auto &con = dados->TOLV.connection();
        const auto f = con.execute(QStringLiteral("select first 2 MATFUN from FOLGERAL where MESANO = ? and EMPRESA = 1"
                                                  " order by MATFUN"),
                                   {Mes});
        const QString rde = con.execute(QStringLiteral("select first 1 CODRDE from RDEGERAL where MESANO = ? and"
                                                       " EMPRESA = 1 and VALREM > 0 group by CODRDE"
                                                       " order by count(*) desc, CODRDE"),
                                        {Mes})
                                .rows.at(0)
                                .at(0)
                                .toString();
        QList<qint64> r;
        const char *valores[] = {"150.25", "89.90"};
        for (size_t i = 0; i < f.rows.size(); ++i) {
            r << f.rows[i][0].toLongLong();
            con.execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR)"
                                       " VALUES (?, 1, ?, ?, 9, ?)"),
                        {r.back(), Mes, rde, QVariant::fromValue(*Currency::parse(QString::fromLatin1(valores[i])))});
        }
        return r;
    }
};

TEST_F(ResumosDemo, YearBySectorAndChargesBySectorAddUpToTheHeaderRows)
{
    auto &con = dados->TOLV.connection();
    {
        ClientDataSet &fonte = *relat->CDS_ResPgAnual;
        fonte.close();
        fonte.paramByName(QStringLiteral("wano")).setAsString(QStringLiteral("%2026"));
        fonte.paramByName(QStringLiteral("wmesano")).setAsString(QStringLiteral("142026"));
        fonte.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        fonte.paramByName(QStringLiteral("wusu")).setAsInteger(1);
        fonte.open();
        std::vector<PagamentoSetorMes> pagamentos;
        for (fonte.first(); !fonte.eof(); fonte.next())
            pagamentos.push_back({fonte.fieldByName(QStringLiteral("CODSET")).asString().trimmed(),
                                  fonte.fieldByName(QStringLiteral("NOMESETOR")).asString().trimmed(),
                                  fonte.fieldByName(QStringLiteral("MES")).asString() + QStringLiteral("2026"),
                                  int(fonte.fieldByName(QStringLiteral("QTD")).asInteger()),
                                  fonte.fieldByName(QStringLiteral("BRUTO")).asCurrency(),
                                  fonte.fieldByName(QStringLiteral("DESCTO")).asCurrency(),
                                  fonte.fieldByName(QStringLiteral("LIQUIDO")).asCurrency()});
        TFR_PrintResPgAnual form(dados->CDS_Empresa);
        form.preenche(ResumoAnualSetor(pagamentos));
        const PreparedReport p = prepara(form.RLReport1, "resumo_anual_setor");
        // each sector's year: the sum of its header rows of the year
        const QStringList setores = textosDoElemento(p, "RLDBText1");
        ASSERT_FALSE(setores.isEmpty());
        QStringList esperado;
        for (const QString &s : setores)
            esperado << soma(QStringLiteral("select sum(BRUTO) from FOLGERAL where EMPRESA = 1 and CODSET = ?"
                                            " and MESANO like '%2026' and MESANO < '142026'"),
                             {s});
        EXPECT_EQ(textosDoElemento(p, "RLDBText31"), esperado);
    }
    {
        TFR_PrintResEncargos form(dados->CDS_Empresa, [&con](const QString &sec) {
            const auto r = con.execute(QStringLiteral("select NOMESEC from SECRETARIAS where CODIGO = ? and EMPRESA = 1"),
                                       {sec});
            return r.rows.empty() ? QString() : r.rows[0][0].toString();
        });
        const auto encargos = EncargosPorSetor(con, 1, Mes);
        form.preenche(ResumoEncargos(encargos, NomesSetores(con, 1)));
        form.RLLabel2->setCaption(QString::fromUtf8("Referente ao Mês...: DEZEMBRO/2026"));
        const PreparedReport p = prepara(form.RLReport1, "resumo_encargos");
        // FGTS at 8 % of each sector's INSS base: the general total within a cent per sector
        // of 8 % of the month's bases
        const Currency base = *Currency::fromVariant(
            con.execute(QStringLiteral("select coalesce(sum(BASINSS), 0) from FOLGERAL where MESANO = ? and EMPRESA = 1"),
                        {Mes})
                .rows[0][0]);
        Currency fgts;
        for (const EncargoSetor &e : encargos)
            fgts += e.fgts;
        EXPECT_EQ(textosDoElemento(p, "RLDBResult24"), QStringList{report::formatMask(fgts, QStringLiteral("#,##0.00"))});
        const Currency diferenca = fgts - base.percent(Currency::fromInt(8));
        EXPECT_LE(std::abs(diferenca.raw()), qint64(encargos.size()) * 50);
        EXPECT_FALSE(textosDoElemento(p, "RLDBResult25").isEmpty());
    }
}

TEST_F(ResumosDemo, NetListsAndComplementarySummariesAddUpToTheMonth)
{
    auto &con = dados->TOLV.connection();
    const QList<qint64> comp = complementa();
    ClientDataSet &lista = *relat->CDS_RelBco;
    lista.close();
    lista.paramByName(QStringLiteral("wmes")).setAsString(Mes);
    lista.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    lista.paramByName(QStringLiteral("wusu")).setAsInteger(1);
    lista.paramByName(QStringLiteral("wtab")).setAsInteger(sessao().NumTabSalarios);
    lista.open();
    lista.setIndexFieldNames(QStringLiteral("CODSET;NOME"));
    const QString doMes = QStringLiteral("select sum(f.%1) from FOLGERAL f join SETUSU su on su.CODIGO = f.CODSET"
                                         " and su.EMPRESA = f.EMPRESA and su.CODUSU = 1 and su.IMPRIM = 0"
                                         " where f.MESANO = ? and f.EMPRESA = 1");
    {
        TFR_PrinLiqGer form(&lista, dados->CDS_Empresa);
        form.RLLabel2->setCaption(QString::fromUtf8(" Ref. ao Mês..: DEZEMBRO/2026"));
        const PreparedReport p = prepara(form.RLReport1, "liquidos_geral_setor");
        EXPECT_EQ(textosDoElemento(p, "RLDBResult23"), QStringList{soma(doMes.arg(QStringLiteral("LIQUIDO")), {Mes})});
        EXPECT_EQ(textosDoElemento(p, "RLDBResult21"), QStringList{soma(doMes.arg(QStringLiteral("BRUTO")), {Mes})});
    }
    {
        TFR_PrintLiqGerComp form(&lista, dados->CDS_Empresa);
        form.RLLabel2->setCaption(QString::fromUtf8(" Ref. ao Mês..: DEZEMBRO/2026"));
        const PreparedReport p = prepara(form.RLReport1, "liquidos_geral_setor_complementar");
        EXPECT_EQ(textosDoElemento(p, "RLDBResult23"), QStringList{QStringLiteral("240,15")});
    }
    const QString complementares = QStringLiteral("select sum(VALREM) from RDEGERAL where MESANO = ? and EMPRESA = 1"
                                                  " and TIPORDE = 9");
    {
        ClientDataSet itens;
        relat::abreResumoComplementar(itens, con, Mes, 1);
        TFR_PrintResComp form(&itens, dados->CDS_Empresa);
        form.RLLabel2->setCaption(QStringLiteral("COMPLEMENTAR - 12/2026"));
        const PreparedReport p = prepara(form.RLReport1, "resumo_geral_complementar");
        EXPECT_EQ(textosDoElemento(p, "RLDBResult11"), QStringList{soma(complementares, {Mes})});
        EXPECT_EQ(textosDoElemento(p, "RLDBResult11"), QStringList{QStringLiteral("240,15")});
    }
    {
        ClientDataSet itens;
        relat::preencheResumoLote(itens, con, Mes, 1, {int(comp.value(0))}, true);
        TFR_PrintResLotComp form(&itens, dados->CDS_Empresa);
        form.RLLabel2->setCaption(QString::fromUtf8(" Complementar Ref. ao Mês..: DEZEMBRO/2026"));
        form.RLLabel8->setCaption(QString::fromUtf8("00001 Funcionários Líquido..R$ 150,25"));
        const PreparedReport p = prepara(form.RLReport1, "resumo_lote_complementar");
        EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), QStringList{QStringLiteral("150,25")});
    }
}

} // namespace
