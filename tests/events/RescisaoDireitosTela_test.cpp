#include "RescisaoFixture.h"

#include "events/DireitosRescisao.h"
#include "events/screens/RescisaoDireitos.h"
#include "payroll/MediasVariaveis.h"
#include "platform/widgets/DBGrid.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace zuzaz::test {
namespace {

// Employee 10 with three copies of his termination in company 1 and one in company 2;
// employee 11 with a copy in company 1. Cause 2 pays two rights typed by hand.
class TelaDireitos : public RescisaoFixture {
protected:
    void SetUp() override
    {
        RescisaoFixture::SetUp();
        funcionario(10, 1, QDate(2024, 3, 1));
        funcionario(11, 1, QDate(2022, 5, 2));
        for (int via = 1; via <= 3; ++via)
            rescisao(10, 1, via, 0, QStringLiteral("032026"));
        rescisao(10, 2, 1, 0, QStringLiteral("032026"));
        rescisao(11, 1, 1, 0, QStringLiteral("032026"));
        for (const char *c : {"101", "110"})
            exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao) values (?, 1, ?)"),
                 {QString::fromLatin1(c), QStringLiteral("ITEM %1").arg(QString::fromLatin1(c))});
        exec(QStringLiteral("insert into tabremdesc (codigo, empresa, descricao) values ('101', 2, 'OUTRA')"));
        int chave = 1;
        for (const char *r : {"090", "091"})
            exec(QStringLiteral("insert into rescisoes_direitos (codigo, codaft, codres, codrde, descricao, tipo, "
                                "alterar, ded_pag) values (?, 2, ?, '110', 'DIREITO', 0, 0, 'N')"),
                 {chave++, QString::fromLatin1(r)});
    }
    void quantidade(int codigo, int emp, int via, const char *codRde, const char *quant)
    {
        exec(QStringLiteral("update rderes set quant = ? where codigo = ? and empresa = ? and viares = ? and codrde = ?"),
             {QVariant::fromValue(dinheiro(quant)), codigo, emp, via, QString::fromLatin1(codRde)});
    }
    void media(int codigo, int matFun, int emp, const char *mesAno, const char *codRde, const char *valor,
               const char *pagar, const QDate &ini)
    {
        exec(QStringLiteral("insert into medias (codigo, matfun, empresa, mesano, codrde, quant, valor, dataini, "
                            "datafim, pagar, media_para) values (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, '0')"),
             {codigo, matFun, emp, QString::fromLatin1(mesAno), QString::fromLatin1(codRde),
              QVariant::fromValue(dinheiro(valor)), ini, ini.addYears(1), QString::fromLatin1(pagar)});
    }
    std::unique_ptr<TFR_RescisaoDireitos> abre(int codigo, int via)
    {
        ClientDataSet &cds = abreRescisoes();
        EXPECT_TRUE(cds.locate(QStringLiteral("CODIGO;VIARES"), {codigo, via}));
        return std::make_unique<TFR_RescisaoDireitos>(*dados);
    }
};

QString texto(const Field &f)
{
    return f.asCurrency().toPlainText(2);
}

// "Já Pago" sums per code the items of the copies below the current one of this employee
// and company only: not the current or later copies, not another company or employee.
TEST_F(TelaDireitos, AlreadyPaidSumsOnlyEarlierCopiesOfThisEmployeeAndCompany)
{
    item(10, 1, 1, "101", "100.00");
    item(10, 1, 1, "110", "30.00");
    item(10, 1, 2, "101", "50.25");
    item(10, 1, 3, "101", "7000.00");  // the current copy
    item(10, 2, 1, "101", "900.00");   // another company
    item(11, 1, 1, "101", "800.00");   // another employee
    quantidade(10, 1, 1, "101", "2");
    quantidade(10, 1, 2, "101", "1.5");

    const auto pago = JaPagoViasAnteriores(conexao(), 1, 10, 3);
    ASSERT_EQ(pago.size(), 2u);
    struct Caso {
        const char *cod, *descricao, *valor, *quant;
    };
    const Caso casos[] = {{"101", "ITEM 101", "150.25", "3.50"}, {"110", "ITEM 110", "30.00", "0.00"}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(casos[i].cod);
        EXPECT_EQ(pago[i].codRde, QString::fromLatin1(casos[i].cod));
        EXPECT_EQ(pago[i].descricao, QString::fromLatin1(casos[i].descricao));
        EXPECT_EQ(pago[i].valor.toPlainText(2), QString::fromLatin1(casos[i].valor));
        EXPECT_EQ(pago[i].quant.toPlainText(2), QString::fromLatin1(casos[i].quant));
    }
    EXPECT_TRUE(JaPagoViasAnteriores(conexao(), 1, 10, 1).empty());
    ASSERT_EQ(JaPagoViasAnteriores(conexao(), 1, 10, 2).size(), 2u);
    EXPECT_EQ(JaPagoViasAnteriores(conexao(), 1, 10, 2)[0].valor.toPlainText(2), QStringLiteral("100.00"));

    auto tela = abre(10, 3);
    EXPECT_EQ(tela->PageControl1->tabText(tela->PageControl1->indexOf(tela->TabJaPago)), QStringLiteral("Já Pago"));
    ClientDataSet &j = *tela->JaPago_CDS;
    ASSERT_EQ(j.recordCount(), 2);
    j.first();
    EXPECT_EQ(j.fieldByName(QStringLiteral("CODRDE")).asString(), QStringLiteral("101"));
    EXPECT_EQ(texto(j.fieldByName(QStringLiteral("WVLP"))), QStringLiteral("150.25"));
    EXPECT_EQ(texto(j.fieldByName(QStringLiteral("WQTD"))), QStringLiteral("3.50"));
    EXPECT_TRUE(tela->DBGridJaPago->isReadOnly());
}

// "Apenas Com Valor" leaves only the rights with a value; closing lifts the filter, by
// "Fechar" or by any other way out.
TEST_F(TelaDireitos, ValuedRowsFilterIsLiftedOnClose)
{
    for (bool pelaTecla : {false, true}) {
        SCOPED_TRACE(pelaTecla ? "reject" : "Fechar");
        auto tela = abre(10, 1);
        tela->BTConfirmarClick();
        tela->BTCalcularClick();
        ClientDataSet &d = *tela->Direitos_CDS;
        ASSERT_EQ(d.recordCount(), 2);
        d.first();
        tela->BTAltDirClick();
        ASSERT_EQ(d.state(), DataSetState::Edit);
        d.fieldByName(QStringLiteral("VALORPG")).setAsCurrency(dinheiro("80.00"));
        tela->BTSalDirClick();

        tela->RBComValor->click();
        EXPECT_TRUE(d.filtered());
        ASSERT_EQ(d.recordCount(), 1);
        EXPECT_EQ(texto(d.fieldByName(QStringLiteral("VALORPG"))), QStringLiteral("80.00"));
        tela->RBTodos->click();
        EXPECT_EQ(d.recordCount(), 2);
        tela->RBComValor->click();
        ASSERT_EQ(d.recordCount(), 1);

        if (pelaTecla)
            tela->reject();
        else
            tela->BTFechar->click();
        EXPECT_EQ(tela->result(), pelaTecla ? int(QDialog::Rejected) : int(mrCancel));
        EXPECT_FALSE(d.filtered());
        EXPECT_EQ(d.recordCount(), 2);
        EXPECT_TRUE(tela->RBTodos->isChecked());
    }
}

// "Médias a Pagar": every MEDIAS row of the employee in the company with its value / 12,
// and the summary per code and PAGAR of every period, months left out included.
TEST_F(TelaDireitos, AveragesViewsListTheEmployeesRowsWithATwelfth)
{
    media(1, 10, 1, "202501", "110", "120.00", "V", QDate(2025, 1, 1));
    media(2, 10, 1, "202502", "110", "60.00", "N", QDate(2025, 1, 1));
    media(3, 10, 1, "202601", "110", "24.00", "P", QDate(2026, 1, 1));
    media(4, 10, 1, "202601", "125", "36.00", "P", QDate(2026, 1, 1));
    media(5, 10, 2, "202501", "110", "999.00", "V", QDate(2025, 1, 1));  // another company
    media(6, 11, 1, "202501", "110", "888.00", "V", QDate(2025, 1, 1));  // another employee

    const auto linhas = MediasDoFuncionario(conexao(), 1, 10);
    ASSERT_EQ(linhas.size(), 4u);
    const char *medias[] = {"10.00", "5.00", "2.00", "3.00"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(linhas[i].media().toPlainText(2), QString::fromLatin1(medias[i])) << i;

    struct Caso {
        const char *cod, *pagar;
        int meses;
        const char *valor, *media;
    };
    const Caso casos[] = {{"110", "N", 1, "60.00", "5.00"},
                          {"110", "P", 1, "24.00", "2.00"},
                          {"110", "V", 1, "120.00", "10.00"},
                          {"125", "P", 1, "36.00", "3.00"}};
    const auto resumo = ResumoTodasMedias(conexao(), 1, 10);
    ASSERT_EQ(resumo.size(), std::size(casos));
    for (size_t i = 0; i < resumo.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(resumo[i].codigo, QString::fromLatin1(casos[i].cod));
        EXPECT_EQ(resumo[i].pagar, QString::fromLatin1(casos[i].pagar));
        EXPECT_EQ(resumo[i].meses, casos[i].meses);
        EXPECT_EQ(resumo[i].valor.toPlainText(2), QString::fromLatin1(casos[i].valor));
        EXPECT_EQ(resumo[i].media().toPlainText(2), QString::fromLatin1(casos[i].media));
    }

    auto tela = abre(10, 2);
    EXPECT_EQ(tela->PageControl1->tabText(tela->PageControl1->indexOf(tela->TabMedias)),
              QStringLiteral("Médias a Pagar"));
    ClientDataSet &m = *tela->Medias_CDS;
    ASSERT_EQ(m.recordCount(), 4);
    m.first();
    EXPECT_EQ(texto(m.fieldByName(QStringLiteral("VALOR"))), QStringLiteral("120.00"));
    EXPECT_EQ(texto(m.fieldByName(QStringLiteral("MEDIA"))), QStringLiteral("10.00"));
    EXPECT_EQ(tela->ResumoMedias_CDS->recordCount(), 4);
    EXPECT_TRUE(tela->DBGridMedias->isReadOnly());
    EXPECT_TRUE(tela->DBGridResumoMedias->isReadOnly());
}

} // namespace
} // namespace zuzaz::test
