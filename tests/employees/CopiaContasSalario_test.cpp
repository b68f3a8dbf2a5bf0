// The one-off copy of the salary accounts into the employees' account lists ("CTASAL.TXT"):
// each account once, under the employee's own company, all or none.
#include "RegistroFixture.h"
#include "employees/screens/TelasEmployees.h"
#include "data/Dados1.h"
#include "employees/CopiaContasSalario.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuzaz::test {
namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

class CopiaContas : public RegistroFixture {
protected:
    void SetUp() override
    {
        RegistroFixture::SetUp();
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 15));
        registraTelasEmployees();
        // Company 2 has an employee with code 1 too: his account is his, not company 1's
        // employee 1's.
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (2, 'CAMARA')"));
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, BCOSAL, AGESAL, DVAGESAL, CTASAL, DIGCTA, TIPOCTADEP) "
               "VALUES (1, 2, 'OUTRA EMPRESA', '99988877766', '237', '0456', '7', '0099887', '1', '001')"));
    }
    int contas(const QString &onde = QString(), const std::vector<QVariant> &p = {})
    {
        return scalar(S("select count(*) from FUNCIONARIOS_CTASAL") + (onde.isEmpty() ? QString() : S(" where ") + onde), p)
            .toInt();
    }
    int comBanco() { return scalar(S("select count(*) from FUNCIONARIOS where BCOSAL <> '' and BCOSAL is not null")).toInt(); }
    ClientDataSet &lista() { return *DMdados1->CDS_FuncCtaSal; }
};

TEST_F(CopiaContas, EachSalaryAccountOnceUnderTheEmployeesOwnCompany)
{
    // Maria (1) already has her salary account in the list (104 1234 00021457); the same
    // account typed with blanks is still hers.
    exec(S("UPDATE FUNCIONARIOS SET AGESAL = ' 1234', CTASAL = '00021457 ' WHERE CODIGO = 1 AND EMP = 1"));
    const int antes = contas();
    const int funcionarios = comBanco();
    ASSERT_GT(funcionarios, 2);

    QList<std::pair<int, int>> passos;
    const ResultadoCopiaContas r =
        CopiaContasSalario(*dados, lista(), [&](int feitos, int total) { passos << std::make_pair(feitos, total); });
    EXPECT_EQ(r.comConta, funcionarios);
    EXPECT_EQ(r.copiadas, funcionarios - 1) << "Maria's account was already there";
    EXPECT_EQ(contas(), antes + funcionarios - 1);
    ASSERT_EQ(passos.size(), funcionarios);
    EXPECT_EQ(passos.last(), std::make_pair(funcionarios, funcionarios));

    EXPECT_EQ(contas(S("MATFUN = 1 AND EMPRESA = 1 AND BANCO = '104'")), 1);
    EXPECT_EQ(contas(S("MATFUN = 1 AND EMPRESA = 2 AND BANCO = '237' AND AGENCIA = '0456' AND DVAGENCIA = '7' "
                       "AND CONTA = '0099887' AND DIGITO = '1' AND TIPOCTA = '001'")),
              1)
        << "the other company's employee keeps his account under his company";
    EXPECT_EQ(contas(S("MATFUN = 1 AND EMPRESA = 1 AND BANCO = '237'")), 0);
    EXPECT_EQ(contas(S("MATFUN = 2 AND EMPRESA = 1 AND BANCO = '237' AND CONTA = '0123456'")), 1);

    // The file stays in place, so the copy runs again: nothing is added twice.
    const ResultadoCopiaContas outra = CopiaContasSalario(*dados, lista());
    EXPECT_EQ(outra.copiadas, 0);
    EXPECT_EQ(contas(), antes + funcionarios - 1);
    // A new salary account of an employee is the only one the next run adds.
    exec(S("UPDATE FUNCIONARIOS SET BCOSAL = '001', AGESAL = '3001', CTASAL = '5566' WHERE CODIGO = 2 AND EMP = 1"));
    EXPECT_EQ(CopiaContasSalario(*dados, lista()).copiadas, 1);
    EXPECT_EQ(contas(S("MATFUN = 2 AND EMPRESA = 1")), 2);
}

TEST_F(CopiaContas, ARefusedAccountLeavesEveryListAsItWasAndNamesTheEmployee)
{
    exec(S("CREATE EXCEPTION CONTA_RECUSADA 'conta recusada pelo banco de dados'"));
    exec(S("CREATE TRIGGER RECUSA_CONTA FOR FUNCIONARIOS_CTASAL BEFORE INSERT AS BEGIN "
           "IF (NEW.MATFUN = 3) THEN EXCEPTION CONTA_RECUSADA; END"));
    const int antes = contas();
    try {
        CopiaContasSalario(*dados, lista());
        FAIL() << "the refusal must reach the clerk";
    } catch (const std::exception &e) {
        const QString msg = QString::fromUtf8(e.what());
        EXPECT_TRUE(msg.contains(S("3 - JOANA D'ARC SILVA"))) << msg.toStdString();
        EXPECT_TRUE(msg.contains(S("Nenhuma conta foi copiada."))) << msg.toStdString();
    }
    EXPECT_EQ(contas(), antes) << "employees 1 and 2 were copied before 3 and rolled back with it";
    EXPECT_FALSE(lista().active());
}

TEST_F(CopiaContas, VerContasCopiesOnlyWhileTheFileIsThereAndShowsTheCurrentEmployee)
{
    QTemporaryDir pasta;
    abreRegistro(2);
    tela->setPastaTrabalho(pasta.path());
    const int antes = contas();
    const int filtradas = func().recordCount();
    QString telaAberta;
    prompter->answerModal([&](QObject *f) {
        telaAberta = f ? f->objectName() : QString();
        return int(mrCancel);
    });
    tela->BTCta1Click();
    EXPECT_EQ(contas(), antes) << "without the file nothing is copied";
    EXPECT_EQ(telaAberta, S("FR_CtaFunc"));

    QFile arquivo(pasta.filePath(S("CTASAL.TXT")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    prompter->answerModal([](QObject *) { return int(mrCancel); });
    tela->BTCta1Click();
    EXPECT_EQ(contas(), antes + comBanco() - 1) << "Maria's salary account was already in her list";
    EXPECT_TRUE(QFile::exists(pasta.filePath(S("CTASAL.TXT")))) << "the file is left in place";
    // The record stays on its list and its employee, and the accounts shown are his.
    EXPECT_EQ(func().recordCount(), filtradas);
    EXPECT_EQ(func().fieldByName(S("CODIGO")).asInteger(), 2);
    ASSERT_TRUE(lista().active());
    EXPECT_EQ(lista().recordCount(), 1);
    EXPECT_EQ(lista().fieldByName(S("MATFUN")).asInteger(), 2);
    EXPECT_EQ(tela->ProgressBar1->value(), 0) << "the bar goes back when the copy ends";
}

} // namespace
} // namespace zuzaz::test
