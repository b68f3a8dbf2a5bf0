// Every event file the system writes is valid against the official XSD of the layout in
// force (S-1.3): each golden file is turned into the XML the monitor builds from it
// (XsdESocial.h) and validated with libxml2. The conversion itself is checked on small
// files: a valid event passes, and each kind of fault the schema refuses is named.
#include "XsdESocial.h"

#include <gtest/gtest.h>

using namespace zuzaz::test;

namespace {

const XsdESocial &xsd()
{
    static const XsdESocial x(QStringLiteral(ZUZAZ_LAYOUT_DIR));
    return x;
}

} // namespace

TEST(XsdESocial, TodoArquivoDeEventoValidaNoEsquemaOficial)
{
    const auto arquivos = arquivosDeEvento(QStringLiteral(ZUZAZ_GOLDEN_DIR));
    ASSERT_GE(arquivos.size(), 20);
    for (const auto &[n, ini] : arquivos) {
        const QStringList erros = xsd().valida(ini);
        EXPECT_TRUE(erros.isEmpty()) << n.toStdString() << ":\n  " << erros.join(QStringLiteral("\n  ")).toStdString()
                                     << "\n" << xsd().xml(ini).toStdString();
    }
}

// The conversion nests, orders and formats as the monitor does, and the schema refuses
// what the writers must never hand over.
TEST(XsdESocial, ConversaoEValidacaoApontamOQueOEsquemaRecusa)
{
    const QByteArray cab = "[evtFechaEvPer]\r\nSequencial=0\r\n \r\n[ideEvento]\r\nindApuracao=1\r\nperApur=2026-03\r\n"
                           "tpAmb=1\r\nprocEmi=1\r\nverProc=Zuzaz 1.0\r\n \r\n[ideEmpregador]\r\ntpInsc=1\r\n"
                           "nrInsc=11222333000181\r\n \r\n";
    const QByteArray fech = "[infoFech]\r\nevtRemun=S\r\nevtPgtos=S\r\nevtComProd=N\r\nevtContratAvNP=N\r\nevtInfoComplPer=N\r\n";
    struct Caso {
        const char *nome;
        QByteArray ini;
        const char *erro;  // null: valid
    };
    const Caso casos[] = {
        {"conforme", cab + fech, nullptr},
        // keys written out of the layout's order are put in it
        {"ordem_das_chaves", cab + "[infoFech]\r\nevtInfoComplPer=N\r\nevtContratAvNP=N\r\nevtComProd=N\r\nevtPgtos=S\r\nevtRemun=S\r\n",
         nullptr},
        {"obrigatoria_vazia", cab + QByteArray(fech).replace("evtPgtos=S", "evtPgtos="), "evtPgtos"},
        {"valor_fora_do_dominio", cab + QByteArray(fech).replace("evtPgtos=S", "evtPgtos=X"), "evtPgtos"},
        {"grupo_desconhecido", cab + fech + "[ideRespInf]\r\nnmResp=X\r\n", "ideRespInf"},
        {"mes_em_forma_de_data", QByteArray(cab).replace("perApur=2026-03", "perApur=01/03/2026") + fech, "perApur"},
    };
    for (const Caso &c : casos) {
        const QString erros = xsd().valida(c.ini).join(QLatin1Char('\n'));
        if (!c.erro)
            EXPECT_TRUE(erros.isEmpty()) << c.nome << ": " << erros.toStdString() << "\n" << xsd().xml(c.ini).toStdString();
        else
            EXPECT_TRUE(erros.contains(QLatin1String(c.erro))) << c.nome << ": " << erros.toStdString();
    }

    // Occurrences nest under the occurrence of their parent; dates and decimals take the XML's form.
    const QByteArray remun =
        "[evtRemun]\r\nSequencial=0\r\n \r\n[ideEvento]\r\nindRetif=1\r\nindApuracao=1\r\nperApur=2026-12\r\ntpAmb=1\r\n"
        "procEmi=1\r\nverProc=Zuzaz 1.0\r\n \r\n[ideEmpregador]\r\ntpInsc=1\r\nnrInsc=11222333000181\r\n \r\n"
        "[ideTrabalhador]\r\ncpfTrab=31847620507\r\n \r\n[dmDev001]\r\nideDmDev=A\r\ncodCateg=101\r\n \r\n"
        "[ideEstabLot001001]\r\ntpInsc=1\r\nnrInsc=11222333000181\r\ncodLotacao=L1\r\n \r\n"
        "[remunPerApur0010011]\r\nmatricula=M1\r\n \r\n[itensRemun0010011001]\r\ncodRubr=R1\r\nideTabRubr=T\r\n"
        "vrRubr=1.234,50\r\nindApurIR=0\r\n \r\n[itensRemun0010011002]\r\ncodRubr=R2\r\nideTabRubr=T\r\n"
        "vrRubr=10,00\r\nindApurIR=0\r\n \r\n[dmDev002]\r\nideDmDev=B\r\ncodCateg=101\r\n \r\n"
        "[ideEstabLot002001]\r\ntpInsc=1\r\nnrInsc=11222333000181\r\ncodLotacao=L1\r\n \r\n"
        "[remunPerApur0020011]\r\nmatricula=M1\r\n \r\n[itensRemun0020011001]\r\ncodRubr=R3\r\nideTabRubr=T\r\n"
        "vrRubr=5,00\r\nindApurIR=0\r\n";
    EXPECT_TRUE(xsd().valida(remun).isEmpty()) << xsd().valida(remun).join(QLatin1Char('\n')).toStdString();
    const QString x = QString::fromUtf8(xsd().xml(remun));
    EXPECT_TRUE(x.contains(QLatin1String("<codRubr>R2</codRubr><ideTabRubr>T</ideTabRubr><vrRubr>10.00</vrRubr>"))) << x.toStdString();
    EXPECT_TRUE(x.contains(QLatin1String("<vrRubr>1234.50</vrRubr>")));
    EXPECT_EQ(x.count(QLatin1String("<infoPerApur>")), 2) << x.toStdString();
    EXPECT_LT(x.indexOf(QLatin1String("R2")), x.indexOf(QLatin1String("<ideDmDev>B"))) << x.toStdString();
}
