// The employee's month view: his items of the month, the vacation or leave shown as
// his situation, and the actions offered for a header being calculated or released.
#include "ItensMesFixture.h"

#include "payroll/SituacaoMes.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::MesDoFuncionario;

namespace {

class VisaoMes : public MesDoFuncionario {
public:
    void SetUp() override
    {
        MesDoFuncionario::SetUp();
        exec(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO) VALUES (116, 'AUXÍLIO DOENÇA')"));
        exec(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO) VALUES (115, 'LICENÇA MATERNIDADE')"));
    }
    void recibo(QDate inicio, QDate fim2, const char *mesPer1, const char *mesPer2 = "")
    {
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG02, MESPER1, MESPER2) "
                            "VALUES (7, 1, ?, ?, ?, ?)"),
             {inicio, fim2, QString::fromLatin1(mesPer1), QString::fromLatin1(mesPer2)});
    }
    void ocorrencia(int codigo, QDate inicio, QDate fim, int status = 0, int empresa = 1)
    {
        exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, STATUS) "
                            "VALUES (7, ?, ?, ?, ?, ?)"),
             {empresa, codigo, inicio, fim.isValid() ? QVariant(fim) : QVariant(), status});
    }
    SituacaoMes mostra()
    {
        abreMes(7);
        const auto s = MostraSituacao(*dados);
        EXPECT_TRUE(s.has_value());
        return s.value_or(SituacaoMes{});
    }
};

TEST_F(VisaoMes, ActionsOfferedByHeaderStatusAndUserLevel)
{
    struct Caso {
        const char *nome;
        int status;
        int nivel;
        bool grupo, painel, excluir, recalcular;
    } casos[] = {
        {"calculating: items may be entered and deleted", 0, 9, true, true, true, false},
        {"complementary: as calculating", 1, 9, true, true, true, false},
        {"released: recalculation only", 2, 9, false, false, false, true},
        {"a level-2 user is offered recalculation on any header", 0, 2, true, true, true, true},
        {"a level-2 user on a released header", 2, 2, false, false, false, true},
    };
    for (const Caso &c : casos) {
        exec(QStringLiteral("UPDATE FOLMES SET STATUS = ? WHERE EMPRESA = 1"), {c.status});
        sessao().NivelUsuario = c.nivel;
        const SituacaoMes s = mostra();
        EXPECT_EQ(s.grupoCalcular, c.grupo) << c.nome;
        EXPECT_EQ(s.painelItens, c.painel) << c.nome;
        EXPECT_EQ(s.excluir, c.excluir) << c.nome;
        EXPECT_EQ(s.recalcular, c.recalcular) << c.nome;
    }
}

TEST_F(VisaoMes, SituationShownFromTheMonthsReceiptAndOpenLeave)
{
    struct Caso {
        const char *nome;
        std::function<void(VisaoMes &)> prepara;
        const char *situacao;
        const char *periodo;
        bool destaque;
    } casos[] = {
        {"neither: normal", [](VisaoMes &) {}, "000-Normal", " ", false},
        {"one receipt of the month: vacation",
         [](VisaoMes &t) { t.recibo(QDate(2026, 3, 2), QDate(2026, 3, 31), "032026"); }, "021-Férias",
         "02/03/2026 - 31/03/2026", true},
        {"a receipt whose second period is in the month",
         [](VisaoMes &t) { t.recibo(QDate(2026, 1, 5), QDate(2026, 3, 20), "012026", "032026"); }, "021-Férias",
         "05/01/2026 - 20/03/2026", true},
        {"a receipt of another month: normal",
         [](VisaoMes &t) { t.recibo(QDate(2026, 1, 5), QDate(2026, 1, 20), "012026"); }, "000-Normal", " ", false},
        {"two receipts in the month: normal",
         [](VisaoMes &t) {
             t.recibo(QDate(2026, 3, 2), QDate(2026, 3, 11), "032026");
             t.recibo(QDate(2026, 3, 20), QDate(2026, 3, 29), "032026");
         },
         "000-Normal", " ", false},
        {"one open leave: its code and description",
         [](VisaoMes &t) { t.ocorrencia(116, QDate(2026, 2, 10), QDate(2026, 4, 9)); }, "116-AUXÍLIO DOENÇA",
         "10/02/2026 - 09/04/2026", true},
        {"a leave replaces the vacation",
         [](VisaoMes &t) {
             t.recibo(QDate(2026, 3, 2), QDate(2026, 3, 31), "032026");
             t.ocorrencia(115, QDate(2026, 3, 5), QDate());
         },
         "115-LICENÇA MATERNIDADE", "05/03/2026 - ", true},
        {"two open leaves: the vacation stays",
         [](VisaoMes &t) {
             t.recibo(QDate(2026, 3, 2), QDate(2026, 3, 31), "032026");
             t.ocorrencia(115, QDate(2026, 3, 5), QDate());
             t.ocorrencia(116, QDate(2026, 1, 5), QDate());
         },
         "021-Férias", "02/03/2026 - 31/03/2026", true},
        {"closed leaves, codes up to 100 and other companies' leaves are not shown",
         [](VisaoMes &t) {
             t.ocorrencia(116, QDate(2026, 1, 5), QDate(2026, 1, 20), 1);
             t.ocorrencia(50, QDate(2026, 3, 5), QDate());
             t.ocorrencia(115, QDate(2026, 3, 5), QDate(), 0, 2);
         },
         "000-Normal", " ", false},
    };
    for (const Caso &c : casos) {
        for (const char *tabela : {"RECFER", "OCORRENCIAS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
        c.prepara(*this);
        const SituacaoMes s = mostra();
        EXPECT_EQ(s.situacao, QString::fromUtf8(c.situacao)) << c.nome;
        EXPECT_EQ(s.periodo, QString::fromUtf8(c.periodo)) << c.nome;
        EXPECT_EQ(s.destaque, c.destaque) << c.nome;
    }
}

TEST_F(VisaoMes, ItemsOfTheMonthWithoutTheComplementaryPayroll)
{
    item("501", 0, 0, "300");
    item("101", 0, 0, "3000");
    item("101", 9, 1, "500");   // complementary payroll: not shown
    item("110", 3, 1, "80");
    item("101", 0, 0, "999", 2); // another company's
    mostra();
    ClientDataSet &itens = *dados->CDS_RdeMes;
    QStringList vistos;
    for (itens.first(); !itens.eof(); itens.next())
        vistos << itens.fieldByName(QStringLiteral("CODRDE")).asString() + QLatin1Char('/') +
                      itens.fieldByName(QStringLiteral("TIPORDE")).asString();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("101/0"), QStringLiteral("110/3"), QStringLiteral("501/0")}));
    mostra();
    EXPECT_EQ(itens.recNo(), 1) << "left on the first item";
}

TEST_F(VisaoMes, ItemsShowTheCompanysDescriptionAndTheKindsDescription)
{
    rubrica("110", "SSSNSNNSS");
    rubrica("110", "SSSNSNNSS", 2);
    exec(QStringLiteral("UPDATE TABREMDESC SET DESCRICAO = 'HORAS EXTRAS 50%' WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE TABREMDESC SET DESCRICAO = 'OUTRA EMPRESA' WHERE EMPRESA = 2"));
    exec(QStringLiteral("INSERT INTO TIPO_LANC (CODIGO, DESCRICAO) VALUES (3, 'AFASTAMENTO')"));
    item("110", 3, 1, "80");
    dados->CDS_TabRde->open();
    dados1->CDS_TipoLanc->open();
    mostra();
    ClientDataSet &itens = *dados->CDS_RdeMes;
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DESCRDE")).asString(), QStringLiteral("HORAS EXTRAS 50%"));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("desc_tipo")).asString(), QStringLiteral("AFASTAMENTO"));
}

TEST_F(VisaoMes, EmptyHeaderListShowsNothing)
{
    ClientDataSet &fol = *dados->CDS_FolMes;
    fol.close();
    fol.paramByName(QStringLiteral("WMES")).setAsString(QStringLiteral("042026"));
    fol.open();
    EXPECT_FALSE(MostraSituacao(*dados).has_value());
}

} // namespace
