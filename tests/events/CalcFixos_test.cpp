// The readjustment of fixed items: the list of the session company, "Calcular" in the
// list only, "Gravar" for value items alone.
#include "data/Dados.h"
#include "data/ModuloDadosFixture.h"
#include "events/screens/CalcFixos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

class ReajusteDeFixos : public ModuloDados {
protected:
    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        exec(QStringLiteral("UPDATE RDEFIXAS SET VALRDE = 150 WHERE MATFUN = 2 AND CODRDE = '104'"));
        // the same employee code in another company, with a value item of its own
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (2, 'OUTRA')"));
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (2, 2, 'OUTRO JOSÉ')"));
        exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE) VALUES (2, 2, '104', 'V', 150)"));
    }
    QString valores()
    {
        QStringList r;
        for (const auto &row : exec(QStringLiteral("SELECT EMPRESA, MATFUN, CODRDE, VALRDE FROM RDEFIXAS "
                                                   "ORDER BY EMPRESA, MATFUN, CODRDE"))
                                   .rows)
            r << QStringLiteral("%1/%2/%3=%4").arg(row[0].toString(), row[1].toString(), row[2].toString().trimmed(),
                                                    Currency::fromVariant(row[3])->toBrazilianPlain(2));
        return r.join(QLatin1Char(' '));
    }
};

TEST_F(ReajusteDeFixos, CalculatesInTheListAndStoresValueItemsOfTheCompanyOnly)
{
    const QString antes = valores();
    EXPECT_EQ(antes, QStringLiteral("1/2/104=150,00 1/5/103=20,00 2/2/104=150,00"));
    TFR_CalcFixos tela(*dados);
    EXPECT_EQ(tela.Lista_CDS->recordCount(), 2) << "the session company's items only";
    tela.EdPercentual->setText(QStringLiteral("10"));
    tela.CalcularClick();
    EXPECT_EQ(valores(), antes) << "Calcular changes the list only";
    ASSERT_TRUE(tela.Lista_CDS->locate(QStringLiteral("CODRDE"), {QStringLiteral("104")}));
    EXPECT_EQ(tela.Lista_CDS->fieldByName(QStringLiteral("VALRDE")).asCurrency(), Currency::fromInt(165));
    tela.CalcularClick();  // twice: the percentage twice
    prompter->answerConfirm(true);
    tela.GravarClick();
    // 150 x 1,1 x 1,1 = 181,50; the percentage item and the other company's item untouched
    EXPECT_EQ(valores(), QStringLiteral("1/2/104=181,50 1/5/103=20,00 2/2/104=150,00"));
}

} // namespace
