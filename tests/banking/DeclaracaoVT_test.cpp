// The transport-voucher declaration: the lines of the employee's latest month of entries,
// one page per employee of the list the caller filtered, and the action the employee
// record runs by name.
#include "banking/ValeTransporte.h"
#include "banking/screens/PrintDecVT.h"
#include "banking/screens/TelasBanking.h"
#include "employees/PesquisaFixture.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

class DeclaracaoVT : public test::PesquisaFixture {
protected:
    void SetUp() override
    {
        PesquisaFixture::SetUp();
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME, RSOCIAL, CNPJ, ENDERECO, NUMERO, BAIRRO, CIDADE, UF) VALUES "
               "(1, 'PREFEITURA', 'PREFEITURA MUNICIPAL DE SANTA RITA', '11222333000181', 'PRAÇA DA MATRIZ', '1', "
               "'CENTRO', 'SANTA RITA', 'PB')"));
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (2, 'CAMARA')"));
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, CTPS, SERIE, ENDERECO, NUMERO, BAIRRO, NOMCID, UF, "
               "NUMCEP) VALUES (1, 1, 'JOSÉ DA CONCEIÇÃO', '31847620507', '1234567', '0012', 'RUA DAS ACÁCIAS', '45', "
               "'JARDIM AMÉRICA', 'SANTA RITA', 'PB', '58300000')"));
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF) VALUES (2, 1, 'ANA LIMA', '52718409304')"));
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF) VALUES (1, 2, 'OUTRA EMPRESA', '99988877766')"));
        exec(S("INSERT INTO VALE_CONDUCAO (CODIGO, DESCRICAO, VALOR_UM) VALUES (1, 'ÔNIBUS 101 - CENTRO', 4.35)"));
        exec(S("INSERT INTO VALE_CONDUCAO (CODIGO, DESCRICAO, VALOR_UM) VALUES (2, 'METRÔ LINHA AZUL', 5.10)"));
        exec(S("INSERT INTO VALE_CONDUCAO (CODIGO, DESCRICAO, VALOR_UM) VALUES (3, 'LINHA ANTIGA', 3.00)"));
        // José: December 2026 with the old line, January 2027 with two lines both ways, and
        // an entry of January without a line; the same code in company 2 rides the old line.
        vale(1, "122026", 1, 3, '1', 2);
        vale(1, "012027", 1, 1, '1', 2);
        vale(1, "012027", 1, 2, '2', 2);
        vale(1, "012027", 1, 0, ' ', 0);
        vale(2, "022027", 1, 3, '1', 4);
    }

    void vale(int empresa, const char *mesAno, int codigo, int conducao, char percurso, int porDia)
    {
        exec(S("INSERT INTO VALETRANSP (EMPRESA, MESANO, CODIGO, QUANT, QUANT2, NDIAS, CUSTO, ID_CONDUCAO, PERCURSO, "
               "VALE_DIA) VALUES (?, ?, ?, 10, 10, 20, 87, ?, ?, ?)"),
             {empresa, QString::fromLatin1(mesAno), codigo, conducao ? QVariant(conducao) : QVariant(),
              QString(QChar::fromLatin1(percurso)), porDia});
    }

    // The shared employee list filtered as the employee record leaves it.
    ClientDataSet &lista(const QString &filtro)
    {
        ClientDataSet &f = *dados->CDS_Funcionarios;
        f.close();
        f.setCommandText(S("select * from funcionarios order by emp, codigo"));
        f.open();
        f.setFilter(filtro);
        f.setFiltered(!filtro.isEmpty());
        return f;
    }
};

TEST_F(DeclaracaoVT, LinesAreThoseOfTheLatestMonthOfTheEmployeeInTheCompany)
{
    const std::vector<ConducaoDeclaracaoVT> l = ConducoesDeclaracaoVT(dados->TOLV.connection(), 1, 1);
    ASSERT_EQ(l.size(), 2u) << "January 2027 comes after December 2026; the entry without a line is left out";
    EXPECT_EQ(l[0].conducao, S("ÔNIBUS 101 - CENTRO"));
    EXPECT_EQ(l[0].percurso, S("Residência Trabalho"));
    EXPECT_EQ(l[0].valesDia, 2);
    EXPECT_EQ(l[0].tarifa, *Currency::parse(QStringLiteral("4.35")));
    EXPECT_EQ(l[1].conducao, S("METRÔ LINHA AZUL"));
    EXPECT_EQ(l[1].percurso, S("Trabalho Residência"));

    const auto outra = ConducoesDeclaracaoVT(dados->TOLV.connection(), 2, 1);
    ASSERT_EQ(outra.size(), 1u);
    EXPECT_EQ(outra[0].conducao, S("LINHA ANTIGA"));
    EXPECT_TRUE(ConducoesDeclaracaoVT(dados->TOLV.connection(), 1, 2).empty());
}

TEST_F(DeclaracaoVT, OnePagePerEmployeeOfTheFilteredList)
{
    ClientDataSet &f = lista(S("CODIGO = 1"));
    ASSERT_EQ(f.recordCount(), 2) << "code 1 of both companies";
    TFR_PrintDecVT form(&f, dados->TOLV.connection());
    const report::PreparedReport pronto = form.RLReport1->prepare();
    ASSERT_EQ(pronto.pageCount(), 2);

    const QStringList p1 = pronto.pageTexts(1);
    for (const char *t : {"DECLARAÇÃO DE VALE-TRANSPORTE", "PREFEITURA MUNICIPAL DE SANTA RITA", "11.222.333/0001-81",
                          "PRAÇA DA MATRIZ, 1 - CENTRO", "SANTA RITA / PB", "JOSÉ DA CONCEIÇÃO", "318.476.205-07",
                          "1234567 / 0012", "RUA DAS ACÁCIAS", "45", "JARDIM AMÉRICA", "58300-000",
                          "ÔNIBUS 101 - CENTRO", "METRÔ LINHA AZUL", "Residência Trabalho", "Trabalho Residência",
                          "4,35", "5,10", "Assinatura do Empregado",
                          "SANTA RITA, ______ de ___________________________ de _____________"})
        EXPECT_TRUE(p1.contains(S(t))) << t << "\n" << p1.join(QLatin1Char('|')).toStdString();
    for (const char *t : {OpcaoSimVT, OpcaoNaoVT, CompromissoVT})
        EXPECT_TRUE(p1.contains(S(t))) << t;
    EXPECT_FALSE(p1.contains(S("LINHA ANTIGA")));
    EXPECT_FALSE(p1.contains(S("ANA LIMA")));

    // the other company's employee: his own company (no corporate name: its name) and line
    const QStringList p2 = pronto.pageTexts(2);
    EXPECT_TRUE(p2.contains(S("OUTRA EMPRESA")));
    EXPECT_TRUE(p2.contains(S("CAMARA")));
    EXPECT_TRUE(p2.contains(S("LINHA ANTIGA")));
    EXPECT_FALSE(p2.contains(S("PREFEITURA MUNICIPAL DE SANTA RITA")));
    EXPECT_FALSE(p2.contains(S("ÔNIBUS 101 - CENTRO")));
}

TEST_F(DeclaracaoVT, WithoutEntriesTheTableIsLeftToFillByHand)
{
    ClientDataSet &f = lista(S("CODIGO = 2"));
    TFR_PrintDecVT form(&f, dados->TOLV.connection());
    const report::PreparedReport pronto = form.RLReport1->prepare();
    ASSERT_EQ(pronto.pageCount(), 1);
    const QStringList p = pronto.pageTexts(1);
    EXPECT_TRUE(p.contains(S("ANA LIMA")));
    EXPECT_TRUE(p.contains(S("Linha / Condução")));
    for (const char *t : {"ÔNIBUS 101 - CENTRO", "Residência Trabalho", "4,35"})
        EXPECT_FALSE(p.contains(S(t))) << t;
}

TEST_F(DeclaracaoVT, TheRegisteredActionWritesTheListsEmployees)
{
    unregisterAction(S("TFR_PrintDecVT"));
    registraTelasBanking();
    ASSERT_TRUE(isActionRegistered(S("TFR_PrintDecVT")));
    lista(S("CODIGO = 2"));
    QTemporaryDir dir;
    const QString pdf = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR").isEmpty()
                            ? dir.filePath(S("declaracao.pdf"))
                            : QDir(qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR")).filePath(S("declaracao_vt.pdf"));
    QFile::remove(pdf);
    EXPECT_TRUE(runAction(S("TFR_PrintDecVT"), nullptr, {{S("ARQUIVO"), pdf}}).toBool());
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.read(5).startsWith("%PDF"));
    EXPECT_EQ(dados->CDS_Funcionarios->recordCount(), 1) << "the caller's filter is left as it was";
}

} // namespace
