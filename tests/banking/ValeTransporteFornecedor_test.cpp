// The older voucher register by supplying company: an entry's quantity and cost at the
// supplier's fare, one entry per employee and month, the cost updated, the copy into an
// empty month, the supplier kept while entries name him, and the list of the month.
#include "banking/ValeTransporteFornecedor.h"
#include "banking/screens/CadVT.h"
#include "banking/screens/TelasBanking.h"
#include "app/ShellFixture.h"
#include "employees/PesquisaFixture.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Decodes as UTF-8 because some expected messages and labels carry accented letters.
QString S(const char *t) { return QString::fromUtf8(t); }

class ValeFornecedor : public test::PesquisaFixture {
protected:
    // The base set-up runs first, since the session, the data module and the inserts below rely on
    // the inherited fixture. The rows are chosen for their differences: employee 1 has a voucher
    // group, employee 2 has none, employee 3 left before the month entered, and company 2 reuses
    // employee code 1. The company dataset must stand on company 1 before a test builds the
    // screen.
    void SetUp() override
    {
        PesquisaFixture::SetUp();
        sessao().MesAno = S("112026");
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (1, 'PREFEITURA', '13927581000153')"));
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT, GRUPOVT) VALUES (1, 1, 'JOSE', 0, 'G1')"));
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT) VALUES (2, 1, 'ANA', 0)"));
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT, DESLIG) VALUES (3, 1, 'PEDRO', 5, '2026-10-15')"));
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT) VALUES (1, 2, 'OUTRA EMPRESA', 0)"));
        exec(S("INSERT INTO EMP_TRANSP (CODIGO, NOME, CUSTO) VALUES (7, 'VIACAO CENTRAL', 4.50)"));
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(S("CODIGO"), {1});
    }
    // First column of the first row, or an invalid QVariant when the query finds nothing; toInt()
    // would turn that into 0.
    QVariant valor(const QString &sql, const std::vector<QVariant> &p = {})
    {
        const auto r = exec(sql, p);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
    // One entry typed on the screen for the employee.
    bool lanca(TFR_CadVT &t, int matfun, int dias, int qtdDia)
    {
        // Replaces the employee picker with a fixed answer. It captures by value because the
        // screen keeps the function after this call returns.
        t.escolheFuncionario = [matfun] { return std::optional<int>(matfun); };
        if (!t.cadastroVales().run(CadastroPadrao::Novo))
            return false;
        t.Vales_CDS->fieldByName(S("DIAS")).setValue(dias);
        t.Vales_CDS->fieldByName(S("QTDDIA")).setValue(qtdDia);
        // Setting fields through the dataset moves no focus, so the exit handler of the quantity
        // field is called by hand before saving.
        t.EdQtdDiaExit();
        return t.cadastroVales().run(CadastroPadrao::Salvar);
    }
};

TEST(ValeFornecedorCusto, QuantityIsDaysTimesVouchersAndCostTheFareToTheCent)
{
    EXPECT_EQ(QuantidadeValesFornecedor(22, 2), 44);
    EXPECT_EQ(QuantidadeValesFornecedor(0, 4), 0);
    // The last two cases pin the rounding: 3 x 1.3333 = 3.9999 becomes 4.00, and 1 x 0.005 goes up
    // to 0.01, where rounding half to even would give 0.00.
    const struct {
        int quant;
        const char *fare, *cost;
    } casos[] = {{44, "4.50", "198.00"}, {0, "4.50", "0.00"}, {3, "1.3333", "4.00"}, {1, "0.005", "0.01"}};
    for (const auto &c : casos)
        EXPECT_EQ(CustoValeFornecedor(c.quant, *Currency::parse(S(c.fare))), *Currency::parse(S(c.cost))) << c.fare;
}

TEST_F(ValeFornecedor, ScreenEntersPricesCopiesAndPrintsTheSuppliersMonth)
{
    TFR_CadVT t(*dados);
    // The combo counts months from 0, so 11 is December, following the session's 112026.
    EXPECT_EQ(t.CBMes->currentIndex(), 11) << "the month after the one being calculated";
    EXPECT_EQ(t.SpinAno->value(), 2026);
    ASSERT_EQ(t.fornecedor(), 7);
    t.BTExecutarClick();
    // isHidden() is used because the form is never shown here: isVisible() would be false for its
    // children in either case.
    EXPECT_FALSE(t.GBDuplica->isHidden());

    ASSERT_TRUE(lanca(t, 1, 22, 2)) << prompter->messages().join(S("|")).toStdString();
    EXPECT_TRUE(t.GBDuplica->isHidden()) << "the month has an entry now";
    // Only the days and the vouchers per day were typed. The group comes from the employee's
    // GRUPOVT, CODEMP holds the supplier and EMPRESA the employer; the quantity is 22 x 2 = 44 and
    // the cost 44 x 4.50 = 198.00.
    const auto r = exec(S("SELECT QUANT, CUSTO, GRUPO, NDIAS, CODEMP, EMPRESA FROM VALETRANSP WHERE CODIGO = 1 AND "
                          "MESANO = '122026'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 44);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][1]).value(), *Currency::parse(S("198.00")));
    EXPECT_EQ(r.rows[0][2].toString(), S("G1"));
    EXPECT_EQ(r.rows[0][3].toInt(), 22);
    EXPECT_EQ(r.rows[0][4].toInt(), 7);
    EXPECT_EQ(r.rows[0][5].toInt(), 1);
    ASSERT_TRUE(lanca(t, 2, 20, 1));

    // the same employee twice in the month, and one who left
    EXPECT_FALSE(lanca(t, 1, 1, 1));
    EXPECT_FALSE(lanca(t, 3, 1, 1));
    // One message per refusal, in the order of the two calls; the assertion also guards the
    // indexing below.
    ASSERT_EQ(prompter->messages().size(), 2);
    EXPECT_EQ(prompter->messages()[0], S("Já existe lançamento para este mês"));
    EXPECT_TRUE(prompter->messages()[1].startsWith(S("Funcionário desligado em..: "))) << prompter->messages()[1].toStdString();
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM VALETRANSP")).toInt(), 2);

    // a new fare, in cents
    exec(S("UPDATE EMP_TRANSP SET CUSTO = 4.75 WHERE CODIGO = 7"));
    // The fare was changed directly in the table, so the stored costs move only through this
    // button: 44 x 4.75 = 209.00 and 20 x 4.75 = 95.00, together 304.00.
    t.BTAtualizaClick();
    EXPECT_EQ(Currency::fromVariant(valor(S("SELECT SUM(CUSTO) FROM VALETRANSP"))).value(), *Currency::parse(S("304.00")));

    // the list: a line per entry and their total
    QStringList textos;
    // The answer must be registered before the print button is clicked, because it runs while the
    // preview is open. Joining element name and text ties a figure to its place, so a line amount
    // can't pass for the total.
    prompter->answerModal([&](QObject *form) {
        if (auto *p = qobject_cast<report::ReportPreview *>(form))
            for (const report::TextEntry &e : p->report().textModel())
                textos << e.element + S("=") + e.text;
        return 1;
    });
    t.BTImprimirClick();
    EXPECT_TRUE(textos.contains(S("RLLabel2=PARA O MÊS: 12/2026")));
    EXPECT_TRUE(textos.contains(S("RLDBText5=209,00")));
    EXPECT_TRUE(textos.contains(S("RLDBText5=95,00")));
    EXPECT_TRUE(textos.contains(S("RLDBResult1=304,00")));
    // January is empty: December's entries copied into it once
    t.CBMes->setCurrentIndex(0);
    t.SpinAno->setValue(2027);
    // The new month and year are set first, then executed, so that the screen looks at January and
    // offers the copy.
    t.BTExecutarClick();
    ASSERT_FALSE(t.GBDuplica->isHidden());
    t.CBMesOrigem->setCurrentIndex(11);
    t.SpinAnoOrigem->setValue(2026);
    t.BTDuplicaClick();
    EXPECT_EQ(t.Vales_CDS->recordCount(), 2);
    EXPECT_TRUE(t.GBDuplica->isHidden());
    // A second copy from the same source must add nothing, as January now holds entries. The next
    // check finds a single G1 row there, so the group travelled with the copy and wasn't doubled.
    EXPECT_EQ(DuplicaValesFornecedor(dados->TOLV.connection(), 1, 7, S("122026"), S("012027")), 0);
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM VALETRANSP WHERE MESANO = '012027' AND GRUPO = 'G1'")).toInt(), 1);

    // the supplier stays while entries name him
    prompter->clear();
    // The deletion acts on the supplier dataset's current row, so that row is located first.
    t.Fornec_CDS->locate(S("CODIGO"), {7});
    EXPECT_FALSE(t.cadastroFornecedores().run(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->messages().value(0), S("Existe lançamentos para esta empresa impossivel excluir"));
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM EMP_TRANSP")).toInt(), 1);
}

TEST_F(ValeFornecedor, ScreenIsReachableByName)
{
    // Registration comes first, as createScreen() finds the screen by its name; the cast then
    // gives null for a missing or different screen.
    registraTelasBanking();
    std::unique_ptr<QDialog> tela = createScreen(S("TFR_CadVT"));
    EXPECT_NE(qobject_cast<TFR_CadVT *>(tela.get()), nullptr);
}

// On the demo: its supplier, two employees' entries of December priced at his fare, their
// groups, and the month's list (written to ZUZAZ_RELATORIOS_PDF when given, to be looked at).
class ValeFornecedorDemo : public test::ShellFixture {};

TEST_F(ValeFornecedorDemo, DecemberOfTheDemoSupplier)
{
    demo();
    sessao().CodEmpresa = 1;
    sessao().MesAno = S("112026");
    dados->CDS_Empresa->open();
    dados->CDS_Empresa->locate(S("CODIGO"), {1});
    TFR_CadVT t(*dados);
    // The expected total depends on this supplier's fare, so the test stops here if another one is
    // selected.
    ASSERT_EQ(t.CBFornecedor->currentText(), S("VIACAO RIO CLARO LTDA"));
    t.BTExecutarClick();
    for (const auto &[matfun, dias] : {std::pair{1, 22}, std::pair{2, 20}}) {
        // A structured binding can't be captured by its plain name before C++20, hence the copy
        // into m.
        t.escolheFuncionario = [m = matfun] { return std::optional<int>(m); };
        ASSERT_TRUE(t.cadastroVales().run(CadastroPadrao::Novo));
        t.Vales_CDS->fieldByName(S("DIAS")).setValue(dias);
        t.Vales_CDS->fieldByName(S("QTDDIA")).setValue(2);
        t.EdQtdDiaExit();
        ASSERT_TRUE(t.cadastroVales().run(CadastroPadrao::Salvar)) << prompter->messages().join(S("|")).toStdString();
    }
    EXPECT_EQ(scalar(S("SELECT COUNT(*) FROM VALETRANSP WHERE MESANO = '122026' AND GRUPO = 'URBANO'")).toInt(), 2);
    QStringList total;
    prompter->answerModal([&](QObject *form) {
        if (auto *p = qobject_cast<report::ReportPreview *>(form)) {
            // Collects only the total's element, so the later comparison with a one-item list also
            // fails if the total is printed twice or not at all.
            for (const report::TextEntry &e : p->report().textModel())
                if (e.element == QLatin1String("RLDBResult1"))
                    total << e.text;
            // The PDF has to be written inside this callback, while the preview still exists.
            // Without the variable nothing is saved and the checks are the same.
            const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
            if (!pasta.isEmpty()) {
                QDir().mkpath(pasta);
                p->saveTo(QDir(pasta).filePath(S("TFR_PrintVtransp.pdf")));
            }
        }
        return 1;
    });
    t.BTImprimirClick();
    EXPECT_EQ(total, QStringList{S("378,00")});  // (44 + 40) x 4,50

    // Optional picture of the filled screen, taken after the checks and skipped when the variable
    // is unset or empty.
    const QString fotos = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!fotos.isEmpty()) {
        QDir().mkpath(fotos);
        t.show();
        t.grab().save(QDir(fotos).filePath(S("CadVT.png")));
    }
}

} // namespace
