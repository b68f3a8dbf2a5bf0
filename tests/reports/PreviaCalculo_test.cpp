// The look-ups of the calculation preview by sector: the line under an employee's totals
// (vacation, leave, or his termination, which wins) and an item's text with its kind.
#include "RelatorioFixture.h"

#include "reports/PreviaCalculo.h"

using namespace zuzaz;
using zuzaz::test::Relatorio;

namespace {

class PreviaCalculo : public Relatorio {
protected:
    void empregado(int codigo, int codAft)
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT, DNASCTO) VALUES (?, 1, ?, ?, ?)"),
             {codigo, QStringLiteral("EMPREGADO %1").arg(codigo), codAft,
              codigo == 901 ? QVariant(QDate(1980, 5, 17)) : QVariant()});
    }
};

TEST_F(PreviaCalculo, LinhaDeFeriasAfastamentoOuRescisao)
{
    exec(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO) VALUES (11, 'DEMISSAO SEM JUSTA CAUSA')"));
    // on vacation; on leave; terminated with a vacation receipt of the month; terminated
    // without a termination row yet; another company's termination
    empregado(901, 0);
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, MESPER1) "
                        "VALUES (901, 1, '2026-12-01', '2026-12-20', '122026')"));
    empregado(902, 116);
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, DESCRICAO, STATUS) "
                        "VALUES (902, 1, 116, '2026-11-03', '2027-01-31', 'AUXILIO DOENCA', 0)"));
    empregado(903, 11);
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, MESPER1) "
                        "VALUES (903, 1, '2026-12-01', '2026-12-10', '122026')"));
    exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA) VALUES (903, 1, 1, '2026-12-15')"));
    exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA) VALUES (903, 1, 2, '2026-12-28')"));
    empregado(904, 11);
    exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA) VALUES (905, 2, 1, '2026-12-15')"));

    const auto linhas = LinhasSituacaoPrevia(dados->TOLV.connection(), 1, Mes);
    EXPECT_EQ(linhas.value(901), QString::fromUtf8("Férias - 01/12/2026 - 20/12/2026"));
    EXPECT_EQ(linhas.value(902), QStringLiteral("AUXILIO DOENCA - 03/11/2026 - 31/01/2027"));
    // the first copy of the termination, even with a vacation receipt in the month
    EXPECT_EQ(linhas.value(903), QStringLiteral("DEMISSAO SEM JUSTA CAUSA 15/12/2026"));
    EXPECT_FALSE(linhas.contains(904));
    EXPECT_FALSE(linhas.contains(905));

    const auto nascimentos = DatasNascimento(dados->TOLV.connection(), 1);
    EXPECT_EQ(nascimentos.value(901), QDate(1980, 5, 17));
    EXPECT_FALSE(nascimentos.contains(902));
}

TEST_F(PreviaCalculo, DescricaoDoItemComOTipoDeLancamento)
{
    const QHash<qint64, QString> tipos{{0, QString::fromUtf8("SALÁRIO")}, {1, QString::fromUtf8("FÉRIAS")}, {3, QString()}};
    EXPECT_EQ(DescricaoItemPrevia(QStringLiteral("SALARIO BASE "), 0, tipos), QString::fromUtf8("SALARIO BASE-SALÁRIO"));
    EXPECT_EQ(DescricaoItemPrevia(QStringLiteral("INSS"), 1, tipos), QString::fromUtf8("INSS-FÉRIAS"));
    EXPECT_EQ(DescricaoItemPrevia(QStringLiteral("INSS"), 3, tipos), QStringLiteral("INSS"));
    EXPECT_EQ(DescricaoItemPrevia(QStringLiteral("INSS"), 9, tipos), QStringLiteral("INSS"));
}

} // namespace
