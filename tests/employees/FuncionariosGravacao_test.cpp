/*
 * Tests the saving, insertion and deletion of employees through the record screen, against the
 * demo database with 12/2026 as the processing month. The tests drive the screen's bar, queue the
 * answers to its questions, and compare the messages, the current tab and the dataset state with
 * what the tables hold. The dataset keeps its rows in memory, so changes made by direct SQL have
 * to be followed by a reload before the screen can see them. The last tests cover the reference
 * lists: their contents, the refusal of codes outside them, and the case of an empty list.
 */
#include "app/ShellFixture.h"
#include "support/SegundaEmpresa.h"
#include "employees/screens/Funcionarios.h"
#include "data/DigitosVerificadores.h"
#include "employees/GravaFuncionario.h"
#include "employees/ListasFuncionario.h"
#include "employees/RegrasFuncionarios.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "statutory/DadosSIGA.h"

#include <QPushButton>
#include <optional>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Literals with accents are read as UTF-8; through fromLatin1 each accented letter would become
// two characters and no message would match.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// Builds a CPF that passes the check-digit test by appending the two calculated digits to nine
// given ones: 111444777 gets 35 under the standard CPF rule.
QString cpfValido(const char *base9)
{
    const QString b = QString::fromLatin1(base9);
    return b + CalculaDigitosCPF(b);
}

// Holds the screen and the SIGA data module it works with. The screen is declared last so that it
// is also destroyed first, and TearDown keeps the same order.
class FuncionariosGravacao : public test::ShellFixture {
protected:
    std::unique_ptr<TDados_SIGA> siga;
    std::unique_ptr<TFR_Funcionarios> tela;

    void SetUp() override
    {
        ShellFixture::SetUp();
        demo();
        siga = std::make_unique<TDados_SIGA>(*dados);
        // The global pointer is set before the screen is built, so that code reached from the
        // screen finds the module. It does not own the module; siga does.
        Dados_SIGA = siga.get();
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        // The month and the day agree, both in December 2026: an admission dated in this month is
        // what makes the save offer the employee to the payroll.
        s.MesAno = QStringLiteral("122026");
        s.NumTabSalarios = 1;
        s.NumTabParametros = 1;
        s.DataHoje = QDate(2026, 12, 10);
        // Value 1 turns off the checks for public bodies; the tests that need them set 0
        // themselves.
        orgaoPublico(1);
        // The employees are loaded before the screen is created and its activate and show handlers
        // are called, in that order, by hand.
        carrega();
        tela = std::make_unique<TFR_Funcionarios>();
        tela->FormActivate();
        tela->FormShow();
    }
    void TearDown() override
    {
        // The screen goes first, while the module and the shell's data are still there; then the
        // global pointer is emptied before its object is freed, so that it does not dangle.
        tela.reset();
        Dados_SIGA = nullptr;
        siga.reset();
        ShellFixture::TearDown();
    }

    // Reads the company's employees again from the database. Call it after changing FUNCIONARIOS
    // by direct SQL, and then go back to the wanted employee, since the dataset has been closed
    // and reopened.
    void carrega()
    {
        ClientDataSet &f = func();
        f.close();
        f.setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP= :WEMP"));
        f.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
        f.open();
    }
    ClientDataSet &func() { return *DMDados->CDS_Funcionarios; }
    Field &campo(const char *nome) { return func().fieldByName(QString::fromLatin1(nome)); }
    // A failed ASSERT here returns from this helper only; the test would go on with whichever row
    // is current.
    void vaiPara(int codigo) { ASSERT_TRUE(func().locate(QStringLiteral("CODIGO"), {codigo})); }
    // 0 makes company 1 a public body, which brings in the SIGA checks; 1 takes them away.
    void orgaoPublico(int valor) { exec(QStringLiteral("update EMPRESA set ORGAO_PUB = ? where CODIGO = 1"), {valor}); }
    QString abaAtual() { return tela->PageControl1->currentWidget()->objectName(); }
    CadastroPadrao &bar() { return tela->cadastro(); }
    // Counts the employees of all companies, so a row added for company 2 raises it as well.
    int contaFuncionarios() { return scalar(QStringLiteral("select count(*) from FUNCIONARIOS")).toInt(); }
    // Reads what is stored, past the dataset and its unsaved edits, for company 1. The column name
    // is put into the SQL text because a name cannot be bound as a parameter, so pass literals. An
    // employee who does not exist gives an invalid QVariant, which the deletion test relies on.
    QVariant doBanco(const char *coluna, int codigo)
    {
        return scalar(QStringLiteral("select %1 from FUNCIONARIOS where CODIGO = ? and EMP = 1")
                          .arg(QString::fromLatin1(coluna)),
                      {codigo});
    }
    // Counts the month's payroll headers of an employee code without looking at the company.
    int folmes(int codigo, const char *mesAno)
    {
        return scalar(QStringLiteral("select count(*) from FOLMES where MATFUN = ? and MESANO = ?"),
                      {codigo, QString::fromLatin1(mesAno)})
            .toInt();
    }
    void poeNaFolha(int codigo, const char *mesAno)
    {
        exec(QStringLiteral("insert into FOLMES (MATFUN, EMPRESA, MESANO, NOMEFUN) values (?, 1, ?, 'X')"),
             {codigo, QString::fromLatin1(mesAno)});
    }
    // Puts the employee in the payroll history, in the month before the processing one. This is
    // what blocks his deletion and fixes his admission date for low-level users.
    void poeNoHistorico(int codigo)
    {
        exec(QStringLiteral("insert into FOLGERAL (MATFUN, EMPRESA, MESANO, NOMEFUN) values (?, 1, '112026', 'X')"),
             {codigo});
    }
    // Tries the save; true when it went through. The last message shown is kept.
    bool salva() { return bar().run(CadastroPadrao::Salvar); }
    // Gives an empty string when nothing was shown, as last() must not be called on an empty list;
    // the comparison then fails in the ordinary way.
    QString ultimaMensagem() { return prompter->messages().isEmpty() ? QString() : prompter->messages().last(); }
};

// The save's checks, in their order: each refusal names its own fault, leaves the row in
// edit as typed and writes nothing; once every fault is fixed the row is saved.
TEST_F(FuncionariosGravacao, SaveChecksRunInTheirOrderAndARefusalWritesNothing)
{
    orgaoPublico(0);
    // Makes ZONA obligatory for this test; the refusal quotes the description given here, not the
    // column name.
    exec(QStringLiteral("insert into CAMPOS_OBRIG (CODIGO, TABELA, DESCRICAO, CAMPO, OBRIGA) "
                        "values (900, 'FUNCIONARIOS', 'Zona Eleitoral', 'ZONA', 'S')"));
    vaiPara(2);
    const QString nomeAntes = doBanco("NOME", 2).toString();
    const QString cpf = campo("CPF").asString();
    const QString pisBom = campo("PIS").asString();
    ASSERT_TRUE(bar().run(CadastroPadrao::Alterar));

    // All the faults are planted together. Each refusal then proves that its check comes before
    // those whose faults are still in the row, which mending one fault at a time could not show.
    campo("CPF").setAsString(QStringLiteral("22222222222"));
    campo("TIPO_CARGO").setValue(0);
    campo("TIPO_SIGA").setValue(QVariant());
    campo("SIGA_CLASSE").setAsString(QStringLiteral(" "));
    campo("PIS").setAsString(doBanco("PIS", 1).toString());  // an active person's PIS under another CPF
    campo("NOME").setAsString(QString());
    campo("INSSDESC").setAsCurrency(*Currency::parseBrazilian(QStringLiteral("100")));
    campo("INSSPG_VALIDADE").clear();
    campo("ZONA").clear();
    campo("CCHEQUE_EMAIL").setValue(0);
    campo("EMAIL").clear();
    // The check digit has to be wrong whatever the right one is: 2 is taken when the right one is
    // 1, and 1 in all other cases.
    campo("BCOSAL").setAsString(QStringLiteral("237"));
    campo("CTASAL").setAsString(QStringLiteral("0123456"));
    campo("DIGCTA").setAsString(CalculaDigitoConta(QStringLiteral("0123456")) == QStringLiteral("1")
                                    ? QStringLiteral("2")
                                    : QStringLiteral("1"));

    // Tries the save and expects the given message. The last argument is the number of yeses
    // queued, for refusals that come after questions. An empty tab name means the tab is not
    // checked. The stored name and CPF are compared with their values from before the edit, to
    // show that nothing was written.
    auto recusada = [&](const QString &mensagem, const QString &aba, int sims = 0) {
        prompter->clear();
        for (int i = 0; i < sims; ++i)
            prompter->answerConfirm(true);
        EXPECT_FALSE(salva());
        EXPECT_EQ(ultimaMensagem(), mensagem);
        if (!aba.isEmpty()) {
            EXPECT_EQ(abaAtual(), aba);
        }
        EXPECT_EQ(func().state(), DataSetState::Edit);
        EXPECT_EQ(doBanco("NOME", 2).toString(), nomeAntes);
        EXPECT_EQ(doBanco("CPF", 2).toString(), cpf);
    };

    recusada(S("Nr do CPF não pode ser...: 22222222222"), AbaDocumentos);
    // This refusal also empties the field, so the right CPF has to be typed again before going on.
    EXPECT_TRUE(campo("CPF").isNull() || campo("CPF").asString().isEmpty());  // cleared
    campo("CPF").setAsString(cpf);
    recusada(TextoSigaTipo, AbaOrgaoPublico);
    // The SIGA fields are mended one by one: type of post, then function, then class. A class of
    // one blank counts as not filled in.
    campo("TIPO_CARGO").setValue(3);
    recusada(TextoSigaFuncao, AbaOrgaoPublico);
    campo("TIPO_SIGA").setValue(7);
    recusada(TextoSigaClasse, AbaOrgaoPublico);
    campo("SIGA_CLASSE").setAsString(QStringLiteral("A"));
    recusada(S("PIS já cadastrado para : ") + doBanco("CPF", 1).toString(), AbaDocumentos);
    // This PIS belongs to nobody else, so it passes the check for duplicates, but its last digit
    // is wrong. It stays in the row through the following refusals because the check digit is
    // looked at after the questions.
    const QString pisErrado = QStringLiteral("1239876501") +
                              (CalculaDigitoPIS(QStringLiteral("1239876501")) == QStringLiteral("1") ? QStringLiteral("2")
                                                                                                  : QStringLiteral("1"));
    campo("PIS").setAsString(pisErrado);
    recusada(S("O Nome do funcionário é obrigatório..."), QString());
    campo("NOME").setAsString(QStringLiteral("JOSE ROBERTO DA SILVA"));
    // A discount of 100 was given without the month and year up to which it holds.
    recusada(S("Voce informou INSS já descontado, informe Mês e Ano da validade"), QString());
    campo("INSSPG_VALIDADE").setAsString(QStringLiteral("122026"));
    recusada(S("É obrigatório o preenchimento do campo : Zona Eleitoral"), QString());
    campo("ZONA").setAsString(QStringLiteral("045"));
    recusada(S("Você marcou enviar contra cheque para email informe o email..."), AbaIdentificacao);
    campo("EMAIL").setAsString(QStringLiteral("jose@email.com.br"));

    // Questions: No to the confirmation stops with everything as typed.
    prompter->clear();
    // Being asked at all shows that the checks before the question have passed; the wrong account
    // and the wrong PIS digit are still in the row.
    prompter->answerConfirm(false);
    EXPECT_FALSE(salva());
    EXPECT_EQ(prompter->questions(), QStringList{S("Confirma Dados")});
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(func().state(), DataSetState::Edit);
    EXPECT_EQ(campo("EMAIL").asString(), QStringLiteral("jose@email.com.br"));
    EXPECT_EQ(doBanco("NOME", 2).toString(), nomeAntes);

    // Yes, then No to the doubtful bank 237 account: back on "Dados Funcionais".
    prompter->clear();
    prompter->answerConfirm(true);
    // Answers are used in the order they were queued: the first goes to the general confirmation,
    // the second to the account.
    prompter->answerConfirm(false);
    EXPECT_FALSE(salva());
    EXPECT_EQ(prompter->questions(),
              QStringList({S("Confirma Dados"), S("Conta Para crédito Invalida Continua assim Mesmo ??")}));
    EXPECT_EQ(abaAtual(), AbaDadosFuncionais);
    EXPECT_EQ(func().state(), DataSetState::Edit);

    // Going on with the account, the PIS check digit stops it.
    recusada(S("Numero do PIS esta errado corrija"), QString(), 2);

    // Everything right: saved, with the columns the save sets itself.
    campo("PIS").setAsString(pisBom);
    // Both dates are typed in order to be overruled: the save clears the termination date of an
    // active employee and takes the FGTS date from the admission.
    campo("DESLIG").setAsDate(QDate(2026, 12, 1));
    campo("DATAFGTS").setAsDate(QDate(2020, 1, 1));
    prompter->clear();
    // Two yeses again, since the account was left with its wrong digit and is asked about once
    // more.
    prompter->answerConfirm(true);
    prompter->answerConfirm(true);
    ASSERT_TRUE(salva());
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(func().state(), DataSetState::Browse);
    EXPECT_EQ(doBanco("EMAIL", 2).toString(), QStringLiteral("jose@email.com.br"));
    EXPECT_EQ(doBanco("ZONA", 2).toString(), QStringLiteral("045"));
    EXPECT_TRUE(doBanco("DESLIG", 2).isNull());                                  // active: no termination date
    EXPECT_EQ(doBanco("DATAFGTS", 2).toDate(), doBanco("ADMISSAO", 2).toDate());  // whatever was typed
    EXPECT_EQ(doBanco("SINDICALIZADO", 2).toString(), QStringLiteral("2"));       // no union CNPJ
}

TEST_F(FuncionariosGravacao, PisOfTheSamePersonOrOfATerminatedEmployeePasses)
{
    const QString pis = doBanco("PIS", 1).toString();
    // A second link of employee 1's person (same CPF, same PIS), and a terminated
    // employee of another CPF holding the PIS of employee 3.
    exec(QStringLiteral("update FUNCIONARIOS set CPF = ?, PIS = ? where CODIGO = 4 and EMP = 1"),
         {doBanco("CPF", 1), pis});
    // Any situation other than active is meant to free the PIS; here the holder of the copied
    // number has CODAFT 5.
    exec(QStringLiteral("update FUNCIONARIOS set CODAFT = 5, PIS = ? where CODIGO = 5 and EMP = 1"),
         {doBanco("PIS", 3)});
    db::Connection &con = DMDados->TOLV.connection();
    // The function gives the CPF of another active person who holds the PIS, or an empty string.
    // Asked with the owner's own CPF it finds nobody, even with two records; asked with employee
    // 2's CPF it gives employee 1's.
    EXPECT_EQ(OutroDonoDoPIS(con, pis, doBanco("CPF", 1).toString()), QString());
    EXPECT_EQ(OutroDonoDoPIS(con, doBanco("PIS", 3).toString(), doBanco("CPF", 3).toString()), QString());
    EXPECT_EQ(OutroDonoDoPIS(con, pis, doBanco("CPF", 2).toString()), doBanco("CPF", 1).toString());
    // A blank PIS is nobody's, even where other rows hold blanks.
    exec(QStringLiteral("update FUNCIONARIOS set PIS = '' where CODIGO = 6 and EMP = 1"));
    EXPECT_EQ(OutroDonoDoPIS(con, QString(), doBanco("CPF", 2).toString()), QString());

    // Employee 4 was changed by direct SQL, so the list is read again before the whole save is
    // tried with his shared PIS.
    carrega();
    vaiPara(4);
    ASSERT_TRUE(bar().run(CadastroPadrao::Alterar));
    campo("CCHEQUE_EMAIL").setValue(1);
    campo("EMAIL").clear();  // printed pay slip: no e-mail needed
    prompter->answerConfirm(true);
    // The question about the account comes up just when the account is doubtful, so its answer is
    // queued under the same condition as the screen uses.
    if (ContaCreditoInvalida(campo("BCOSAL").asString(), campo("CTASAL").asString(), campo("DIGCTA").asString()))
        prompter->answerConfirm(true);
    EXPECT_TRUE(salva()) << ultimaMensagem().toStdString();
}

TEST_F(FuncionariosGravacao, NewEmployeeStartsFromTheCompanyAndTheParameter)
{
    // The next code follows the highest one in the whole table, whatever the company.
    const int proximo = scalar(QStringLiteral("select max(CODIGO) + 1 from FUNCIONARIOS")).toInt();
    // Starts on the documents' tab, so that ending on the identification tab can be put down to
    // the button.
    tela->PageControl1->setCurrentWidget(tela->DOCTO);
    tela->BTNovoClick();
    ASSERT_EQ(func().state(), DataSetState::Insert);
    EXPECT_EQ(campo("CODIGO").asInteger(), proximo);
    EXPECT_EQ(campo("PAG_AUT").asString().trimmed(), QStringLiteral("N"));
    // From here to the company code, the values were not typed: the new row is expected to arrive
    // with them filled in.
    EXPECT_EQ(campo("NOMCID").asString(), QStringLiteral("VALE DO RIO CLARO"));
    EXPECT_EQ(campo("ES2200_166").asString(), QStringLiteral("13927581000153"));
    EXPECT_EQ(campo("UFNAT").asString(), QStringLiteral("BA"));
    EXPECT_EQ(campo("ES2200_167").asString(), QStringLiteral("MUNICIPIO DE VALE DO RIO CLARO"));
    EXPECT_EQ(campo("EMP").asInteger(), 1);
    EXPECT_EQ(abaAtual(), AbaIdentificacao);
    // isHidden() looks at the widget's own flag; isVisible() would also be false when a parent
    // window is not shown.
    EXPECT_FALSE(tela->EdCPFNovo->isHidden());
}

TEST_F(FuncionariosGravacao, NewIsRefusedWhenOpenedFromTheCalculation)
{
    // The session flag must stop both ways in, the button and the bar's own command, and leave the
    // dataset in browse.
    sessao().AbertoDoCalculo = QStringLiteral("S");
    tela->BTNovoClick();
    EXPECT_EQ(prompter->messages(), QStringList{S("Não é permitido incluir novo a partir da tela de cálculos")});
    EXPECT_EQ(func().state(), DataSetState::Browse);
    EXPECT_FALSE(bar().run(CadastroPadrao::Novo));
    EXPECT_EQ(func().state(), DataSetState::Browse);
}

TEST_F(FuncionariosGravacao, CpfOfANewEmployee)
{
    // Types a CPF and leaves the field. Without an answer no question is expected; with one, it is
    // queued for the question about a CPF already registered.
    auto digitaCPF = [&](const QString &cpf, std::optional<bool> resposta = std::nullopt) {
        prompter->clear();
        if (resposta)
            prompter->answerConfirm(*resposta);
        campo("CPF").setAsString(cpf);
        tela->EdCPFNovoExit();
    };
    ASSERT_TRUE(bar().run(CadastroPadrao::Novo));
    // Nine digits fail on length, before the check digits are looked at.
    digitaCPF(QStringLiteral("123456789"));
    EXPECT_EQ(prompter->messages(), QStringList{S("Numero do CPF está vazio ou com menos de 11 digitos")});
    // Eleven digits, but the check digits of 123456789 are 09 and not 00.
    digitaCPF(QStringLiteral("12345678900"));
    EXPECT_EQ(prompter->messages(), QStringList{S("O CPF informado é invalido")});
    digitaCPF(cpfValido("987654321"));  // a new person: nothing more
    EXPECT_TRUE(prompter->allTexts().isEmpty());
    EXPECT_EQ(func().state(), DataSetState::Insert);

    // Already registered, No: the insertion is cancelled.
    const QString existente = doBanco("CPF", 1).toString();
    digitaCPF(existente, false);
    EXPECT_EQ(prompter->questions(), QStringList{S("CPF já cadastrado, Deseja gerar outro registro ?")});
    EXPECT_EQ(func().state(), DataSetState::Browse);

    // Yes: a further link of the same person.
    const int antes = contaFuncionarios();
    // The No above ended the insertion, so a new one is needed before the same CPF can be tried
    // with Yes.
    ASSERT_TRUE(bar().run(CadastroPadrao::Novo));
    digitaCPF(existente, true);
    ASSERT_EQ(func().state(), DataSetState::Insert);
    // Name, PIS, account and branch come from the person's existing record, read here from the
    // database to compare.
    EXPECT_EQ(campo("NOME").asString(), doBanco("NOME", 1).toString());
    EXPECT_EQ(campo("PIS").asString(), doBanco("PIS", 1).toString());
    EXPECT_EQ(campo("CTASAL").asString(), doBanco("CTASAL", 1).toString());
    EXPECT_EQ(campo("AGESAL").asString(), doBanco("AGESAL", 1).toString());
    EXPECT_EQ(campo("CODCAT").asString().trimmed(), QStringLiteral("01"));
    EXPECT_EQ(campo("NACIONALIDADE").asString().trimmed(), QStringLiteral("10"));
    EXPECT_EQ(campo("RAIS_VINC").asInteger(), 10);
    // The registration date is the session's date, not the computer's clock.
    EXPECT_EQ(campo("DATACAD").asDate(), QDate(2026, 12, 10));
    EXPECT_EQ(campo("EMP").asInteger(), 1);
    EXPECT_EQ(contaFuncionarios(), antes);  // nothing written yet
}

TEST_F(FuncionariosGravacao, NewEmployeeAdmittedInTheMonthIsOfferedToThePayroll)
{
    const int antes = contaFuncionarios();
    ASSERT_TRUE(bar().run(CadastroPadrao::Novo));
    // Remembers the code proposed at the start of the insertion, as it will be taken by someone
    // else before the save.
    const int codigoNovo = int(campo("CODIGO").asInteger());
    // A refused save of a new employee writes nothing.
    prompter->clear();
    // No answer is queued: the missing name must stop the save before the confirmation. The
    // insertion stays open and is completed below.
    EXPECT_FALSE(salva());
    EXPECT_EQ(ultimaMensagem(), S("O Nome do funcionário é obrigatório..."));
    EXPECT_EQ(func().state(), DataSetState::Insert);
    EXPECT_EQ(contaFuncionarios(), antes);

    // Someone else takes the code meanwhile: the save takes it anew.
    exec(QStringLiteral("insert into FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT) values (?, 2, 'OUTRO', 0)"),
         {codigoNovo});
    campo("NOME").setAsString(QStringLiteral("CARLOS NOVO"));
    campo("CPF").setAsString(cpfValido("111444777"));
    campo("PIS").clear();
    // The fifth lies within the processing month 12/2026, the condition for the offer to the
    // payroll.
    campo("ADMISSAO").setAsDate(QDate(2026, 12, 5));
    campo("SETOR").setAsString(QStringLiteral("001001001"));
    // The function and level are typed, while the salary is not; the amount checked after the save
    // has been found by the save itself.
    campo("FUNCAO").setAsString(QStringLiteral("01001"));
    campo("NIVSAL").setValue(2);
    campo("TIPO_SALARIO").setValue(1);
    campo("CODCON").setValue(1);
    campo("CCHEQUE_EMAIL").setValue(1);
    // With a union CNPJ the employee is stored as SINDICALIZADO 1; the earlier test, without one,
    // ends with 2.
    campo("CNPJSIND").setAsString(QStringLiteral("05714823000100"));
    prompter->clear();
    prompter->answerConfirm(true);  // "Confirma Dados"
    prompter->answerConfirm(true);  // the month's payroll
    ASSERT_TRUE(salva()) << ultimaMensagem().toStdString();
    EXPECT_EQ(prompter->questions(),
              QStringList({S("Confirma Dados"),
                           S("Funcionário não localizado na folha de cálculo do Mês - 12/2026 Deseja Incluir ?")}));
    // Read again after the save, because the code has moved on: if n was proposed and taken
    // meanwhile, the employee is stored as n + 1.
    const int codigo = int(campo("CODIGO").asInteger());
    EXPECT_EQ(codigo, codigoNovo + 1);
    // Two more than at the start: the row put in for company 2 and the new employee.
    EXPECT_EQ(contaFuncionarios(), antes + 2);
    // The holiday due date is set one year after the admission, and the FGTS date is the admission
    // itself.
    EXPECT_EQ(doBanco("VENCFER", codigo).toDate(), QDate(2027, 12, 5));
    EXPECT_EQ(doBanco("DATAFGTS", codigo).toDate(), QDate(2026, 12, 5));
    EXPECT_EQ(doBanco("SINDICALIZADO", codigo).toString(), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select SALARIO from FUNCIONARIOS where CODIGO = ? and EMP = 1"), {codigo})
                  .value<Currency>(),
              *Currency::parseBrazilian(QStringLiteral("1593,90")));
    // The accepted offer must write one header for the month, with the name, company, sector,
    // function and contract code copied from the employee.
    const auto folha = exec(QStringLiteral("select NOMEFUN, EMPRESA, CODSET, FUNCAO, CODCON from FOLMES "
                                           "where MATFUN = ? and MESANO = '122026'"),
                            {codigo});
    ASSERT_EQ(folha.rows.size(), 1u);
    EXPECT_EQ(folha.rows[0][0].toString(), QStringLiteral("CARLOS NOVO"));
    EXPECT_EQ(folha.rows[0][1].toInt(), 1);
    EXPECT_EQ(folha.rows[0][2].toString(), QStringLiteral("001001001"));
    EXPECT_EQ(folha.rows[0][3].toString(), QStringLiteral("01001"));
    EXPECT_EQ(folha.rows[0][4].toInt(), 1);

    // Saved again while already in the month's payroll: not offered (an unexpected
    // question would fail the prompter).
    ASSERT_TRUE(bar().run(CadastroPadrao::Alterar));
    prompter->clear();
    // Just one yes is queued, for the confirmation. A second offer would have no answer, and the
    // count below would show a duplicate header.
    prompter->answerConfirm(true);
    ASSERT_TRUE(salva());
    EXPECT_EQ(prompter->questions(), QStringList{S("Confirma Dados")});
    EXPECT_EQ(folmes(codigo, "122026"), 1);
}

// Another company's employee of the same code already has the month's header: company 1's
// employee admitted in the month has none, so he is still offered to the month's payroll.
TEST_F(FuncionariosGravacao, TheMonthsOfferIgnoresAnotherCompanysHeaderOfTheSameCode)
{
    test::criaSegundaEmpresa(dados->TOLV.connection(), 2, {5});
    // There is no filter on company, so employee 5 of both companies gets an admission within the
    // month.
    exec(QStringLiteral("update FUNCIONARIOS set ADMISSAO = '2026-12-03' where CODIGO = 5"));
    exec(QStringLiteral("insert into FOLMES (MATFUN, EMPRESA, MESANO, NOMEFUN) values (5, 2, '122026', 'OUTRO')"));
    // Brings the new admission date into the dataset, as the offer is given the dataset's current
    // row.
    carrega();
    vaiPara(5);
    prompter->answerConfirm(true);
    // Calls the offer by itself, without a save; true tells that the employee was included.
    EXPECT_TRUE(OfereceFolhaDoMes(*dados, func(), QStringLiteral("122026")));
    EXPECT_EQ(prompter->questions(),
              QStringList({S("Funcionário não localizado na folha de cálculo do Mês - 12/2026 Deseja Incluir ?")}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FOLMES where MATFUN = 5 and EMPRESA = 1 and "
                                    "MESANO = '122026'"))
                  .toInt(),
              1);
}

TEST_F(FuncionariosGravacao, AdmissionOfAnEmployeeWithHistoryIsFixedBelowLevelTwo)
{
    poeNoHistorico(2);
    // The last argument is the user's level: 1 here, then 2 and 9 further down.
    logaUsuario(7, QStringLiteral("OPERADOR"), 1);
    vaiPara(2);
    ASSERT_TRUE(bar().run(CadastroPadrao::Alterar));
    // Below level 2 the date of an employee with payroll history cannot be typed over, and the
    // button to clear it is shown in its place.
    EXPECT_TRUE(tela->DBADMISSAO->dataReadOnly());
    EXPECT_FALSE(tela->BTLimpAdmissao->isHidden());
    // The edit is cancelled before moving to another employee, so that no change is left pending
    // on this row.
    bar().run(CadastroPadrao::Cancelar);

    vaiPara(1);  // no history
    ASSERT_TRUE(bar().run(CadastroPadrao::Alterar));
    EXPECT_FALSE(tela->DBADMISSAO->dataReadOnly());
    EXPECT_TRUE(tela->BTLimpAdmissao->isHidden());
    bar().run(CadastroPadrao::Cancelar);

    logaUsuario(8, QStringLiteral("GERENTE"), 2);
    vaiPara(2);
    // The same employee with the same history: the higher level alone opens the date again.
    ASSERT_TRUE(bar().run(CadastroPadrao::Alterar));
    EXPECT_FALSE(tela->DBADMISSAO->dataReadOnly());
    bar().run(CadastroPadrao::Cancelar);

    // Level 9 may change the situation.
    logaUsuario(1, QStringLiteral("SUPORTE"), 9);
    // The lookup is locked by hand first, so that finding it open after the edit begins proves
    // that level 9 unlocks it.
    tela->LCCODAFT->setDataReadOnly(true);
    ASSERT_TRUE(bar().run(CadastroPadrao::Alterar));
    EXPECT_FALSE(tela->LCCODAFT->dataLink().readOnly());
}

TEST_F(FuncionariosGravacao, DeleteIsRefusedForTerminatedOrWithHistory)
{
    // Situation 98 is refused as already terminated, while employee 2 is active and is refused for
    // his history; each case has one reason.
    exec(QStringLiteral("update FUNCIONARIOS set CODAFT = 98 where CODIGO = 3 and EMP = 1"));
    poeNoHistorico(2);
    // The situation was changed by direct SQL, and the list must carry it before the deletion is
    // tried.
    carrega();
    const struct {
        int codigo;
        QString mensagem;
    } casos[] = {
        {3, S("Funcionário já foi desligado...")},
        {2, S("Já existe lançamentos impossivel excluir registro")},
    };
    for (const auto &c : casos) {
        prompter->clear();
        vaiPara(c.codigo);
        EXPECT_FALSE(bar().run(CadastroPadrao::Excluir));
        EXPECT_EQ(prompter->messages(), QStringList{c.mensagem});
        // The refusal comes before the question: nobody is asked to confirm a deletion that cannot
        // be done.
        EXPECT_TRUE(prompter->questions().isEmpty());
        EXPECT_EQ(doBanco("CODIGO", c.codigo).toInt(), c.codigo);
    }
}

TEST_F(FuncionariosGravacao, DeleteRemovesTheEmployeeAndHisMonthRowOrNothing)
{
    // Employee 4 has rows in two months, to show which one goes. Employee 5 has one, which will be
    // held back by the trigger.
    poeNaFolha(4, "122026");
    poeNaFolha(4, "112026");
    poeNaFolha(5, "122026");

    // No to the question: both stay.
    vaiPara(4);
    prompter->answerConfirm(false);
    EXPECT_FALSE(bar().run(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->questions(), QStringList{S("Excluir Este Registro ?")});
    EXPECT_EQ(doBanco("CODIGO", 4).toInt(), 4);
    EXPECT_EQ(folmes(4, "122026"), 1);

    // The month row cannot go: the employee stays too, in the database and in the list.
    exec(QStringLiteral("CREATE EXCEPTION E_FOLMES_PRESA 'folha presa'"));
    // The trigger stops the deletion for employee 5 alone, so the later deletion of employee 4
    // still works with it in place.
    exec(QStringLiteral("CREATE TRIGGER FOLMES_PRESA FOR FOLMES BEFORE DELETE AS BEGIN "
                        "IF (OLD.MATFUN = 5) THEN EXCEPTION E_FOLMES_PRESA; END"));
    vaiPara(5);
    prompter->answerConfirm(true);
    // The database error leaves the bar's command as an exception. The checks that follow show
    // that the employee and his month row go together or not at all, and that the list did not
    // lose him either.
    EXPECT_ANY_THROW(bar().run(CadastroPadrao::Excluir));
    EXPECT_EQ(doBanco("CODIGO", 5).toInt(), 5);
    EXPECT_EQ(folmes(5, "122026"), 1);
    EXPECT_TRUE(func().locate(QStringLiteral("CODIGO"), {5}));

    // Yes: the employee and his row of the processing month go; other months stay.
    vaiPara(4);
    prompter->answerConfirm(true);
    EXPECT_TRUE(bar().run(CadastroPadrao::Excluir));
    // No row is found any more, so the value read is invalid rather than empty.
    EXPECT_FALSE(doBanco("CODIGO", 4).isValid());
    EXPECT_EQ(folmes(4, "122026"), 0);
    EXPECT_EQ(folmes(4, "112026"), 1);
    EXPECT_FALSE(func().locate(QStringLiteral("CODIGO"), {4}));
    EXPECT_EQ(folmes(5, "122026"), 1);
}

} // namespace

namespace {

// The codes of the record that have reference lists: a code outside its list is refused
// on save with a message naming the field, on the field's tab, and nothing is written.
TEST_F(FuncionariosGravacao, CodeOutsideItsReferenceListIsRefusedNamingTheField)
{
    orgaoPublico(0);
    vaiPara(2);
    ASSERT_TRUE(bar().run(CadastroPadrao::Alterar));
    // One case for each field: a value outside its list, one inside it, the label the message must
    // quote and the tab it must open.
    struct Caso {
        const char *campo;
        QVariant fora;
        QVariant bom;
        const char *rotulo;
        QString aba;
    };
    // For example, GRAU runs from 01 to 11, so 12 is outside and 07 inside. The order of the cases
    // does not matter to the test, as each field is mended before the next is spoiled.
    const Caso casos[] = {
        {"GRAU", QStringLiteral("12"), QStringLiteral("07"), "Grau de Instrução", AbaIdentificacao},
        {"NACIONALIDADE", QStringLiteral("999"), QStringLiteral("105"), "Nacionalidade", AbaIdentificacao},
        {"TIPODEFIC", 9, 0, "Tipo de Deficiência", AbaIdentificacao},
        {"TIPOADMISSAO", 10, 2, "Tipo Admissão", AbaDadosFuncionais},
        {"CODOCO", QStringLiteral("09"), QStringLiteral("05"), "Ocorrência", AbaDocumentos},
        {"CODCAT", QStringLiteral("08"), QStringLiteral("07"), "Categoria(SEFIP)", AbaDocumentos},
        {"RAIS_VINC", 11, 55, "Vinculo", AbaDadosFuncionais},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        const QVariant antes = doBanco(c.campo, 2);
        campo(c.campo).setValue(c.fora);
        prompter->clear();
        // A yes is queued although no question is expected. Should the check let the code through,
        // the question is answered and then found in the list below, which makes the failure
        // plain.
        prompter->answerConfirm(true);
        EXPECT_FALSE(salva());
        const QString mensagem = ultimaMensagem();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("\"%1\"").arg(S(c.rotulo)))) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("\"%1\"").arg(c.fora.toString()))) << mensagem.toStdString();
        EXPECT_TRUE(prompter->questions().isEmpty());  // refused before the confirmation
        EXPECT_EQ(abaAtual(), c.aba);
        EXPECT_EQ(func().state(), DataSetState::Edit);
        EXPECT_EQ(doBanco(c.campo, 2), antes);
        // The good value replaces the bad one so that the next refusal can come from the next
        // field alone; these values are also what the final save stores.
        campo(c.campo).setValue(c.bom);
    }
    // A country of the full eSocial table that the nationality list does not carry.
    exec(QStringLiteral("update or insert into TB06_PAISES (TB06_COD, TB06_DESC) values ('741', 'Singapura') "
                        "matching (TB06_COD)"));
    campo("NACIONALIDADE").setAsString(QStringLiteral("741"));
    prompter->clear();
    // Queued for the confirmation and for further questions the save may put; the test does not
    // check how many were used.
    for (int i = 0; i < 3; ++i)
        prompter->answerConfirm(true);
    ASSERT_TRUE(salva()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(doBanco("GRAU", 2).toString(), QStringLiteral("07"));
    EXPECT_EQ(doBanco("NACIONALIDADE", 2).toString(), QStringLiteral("741"));
    EXPECT_EQ(doBanco("TIPOADMISSAO", 2).toInt(), 2);
    EXPECT_EQ(doBanco("CODOCO", 2).toString(), QStringLiteral("05"));
    EXPECT_EQ(doBanco("CODCAT", 2).toString(), QStringLiteral("07"));
    EXPECT_EQ(doBanco("RAIS_VINC", 2).toInt(), 55);
}

// The reference lists hold the official codes and descriptions.
TEST_F(FuncionariosGravacao, ReferenceListsHoldTheOfficialCodes)
{
    // A query that gives one value, the code bound to it and the text expected, so that
    // descriptions and rates can share one table of cases.
    struct Linha {
        const char *sql;
        QVariant codigo;
        const char *descricao;
    };
    const Linha linhas[] = {
        {"select DESCRICAO from GRAUINSTRUCAO where CODIGO = ?", QStringLiteral("01"), "Analfabeto"},
        {"select DESCRICAO from GRAUINSTRUCAO where CODIGO = ?", QStringLiteral("05"), "Ensino Fundamental completo"},
        {"select DESCRICAO from GRAUINSTRUCAO where CODIGO = ?", QStringLiteral("11"), "Doutorado completo"},
        {"select DESCRICAO from TABNACION where CODIGO = ?", QStringLiteral("105"), "Brasil"},
        {"select DESCRICAO from TABNACION where CODIGO = ?", QStringLiteral("063"), "Argentina"},
        {"select DESCRICAO from TABNACION where CODIGO = ?", QStringLiteral("607"), "Portugal"},
        {"select DESCRICAO from TABNACION where CODIGO = ?", QStringLiteral("760"), "Sudão do Sul"},
        {"select DESCRICAO from TABNACION where CODIGO = ?", QStringLiteral("161"), "Formosa (Taiwan) (até 20/11/2022)"},
        {"select DESCRICAO from TIPO_DEFICIENTE where CODIGO = ?", 1, "Física"},
        {"select DESCRICAO from TIPO_DEFICIENTE where CODIGO = ?", 6, "Reabilitado"},
        {"select DESCRICAO || '/' || CAGED from TIPO_ADMISSAO where CODIGO = ?", 1, "Primeiro emprego/10"},
        {"select DESCRICAO || '/' || CAGED from TIPO_ADMISSAO where CODIGO = ?", 2, "Reemprego/20"},
        {"select DESCRICAO || '/' || CAGED from TIPO_ADMISSAO where CODIGO = ?", 5, "Reintegração/35"},
        {"select ALQ_RAT from SEFIPTABOCO where CODIGO = ?", QStringLiteral("02"), "12.00"},
        {"select ALQ_RAT from SEFIPTABOCO where CODIGO = ?", QStringLiteral("08"), "6.00"},
        {"select ALQ_RAT from SEFIPTABOCO where CODIGO = ?", QStringLiteral("05"), "0.00"},
        {"select DESCRICAO from SEFIPTABCAT where CODIGO = ?", QStringLiteral("01"), "Empregado"},
        {"select DESCRICAO from SEFIPTABCAT where CODIGO = ?", QStringLiteral("19"), "Agente político"},
        {"select PERFGTS from SEFIPTABCAT where CODIGO = ?", QStringLiteral("07"), "2.00"},
        {"select PERFGTS from SEFIPTABCAT where CODIGO = ?", QStringLiteral("01"), "8.00"},
        {"select DESCRICAO from RAIS_VINCULO where CODIGO = ?", 55, "Aprendiz (art. 428 da CLT)"},
        {"select DESCRICAO from RAIS_VINCULO where CODIGO = ?", 97,
         "Contrato por prazo determinado, regido por lei municipal"},
        {"select DESCRICAO from TB_ESTRANG where CODIGO = ?", QStringLiteral("4"), "Refugiado"},
        {"select DESCRICAO from TB_ESTRANG where CODIGO = ?", QStringLiteral("10"),
         "Beneficiado pelo acordo entre países do Mercosul"},
    };
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.sql);
        const QVariant v = scalar(QString::fromLatin1(l.sql), {l.codigo});
        // Rates come back as Currency and are written with two decimals before comparing, so 12
        // reads as 12.00; everything else is compared as plain text.
        const QString texto = v.canConvert<Currency>() ? v.value<Currency>().toPlainText(2) : v.toString();
        EXPECT_EQ(texto, S(l.descricao)) << l.codigo.toString().toStdString();
    }
    // The totals catch rows that are missing or too many, which the samples above cannot.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from GRAUINSTRUCAO")).toInt(), 11);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SEFIPTABOCO")).toInt(), 8);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TIPO_DEFICIENTE")).toInt(), 7);
    // SEFIP categories 01 to 07 and 11 to 26; the RAIS link types; the foreigner's conditions 1 to 12
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SEFIPTABCAT")).toInt(), 23);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SEFIPTABCAT where PERFGTS is not null")).toInt(), 7);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RAIS_VINCULO")).toInt(), 19);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TB_ESTRANG")).toInt(), 12);
    // every code of eSocial table 06, 196 of them current
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TABNACION")).toInt(), 281);
    // A code no longer in force carries its end date in the description, as in "(até 20/11/2022)".
    // Each underscore stands for one character, so the pattern matches any such date, and 281 -
    // 196 = 85 codes are ended ones.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TABNACION where DESCRICAO not like '%(até __/__/____)'")).toInt(),
              196);
    // Every demo employee's codes are in the lists.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FUNCIONARIOS f where not exists "
                                    "(select 1 from GRAUINSTRUCAO g where g.CODIGO = f.GRAU) "
                                    "or not exists (select 1 from TABNACION n where n.CODIGO = f.NACIONALIDADE) "
                                    "or not exists (select 1 from SEFIPTABOCO o where o.CODIGO = f.CODOCO) "
                                    "or not exists (select 1 from SEFIPTABCAT c where c.CODIGO = f.CODCAT) "
                                    "or not exists (select 1 from RAIS_VINCULO r where r.CODIGO = f.RAIS_VINC)"))
                  .toInt(),
              0);
}

} // namespace

namespace {

// A list left empty lets no code through: the save is refused saying so, on the field's
// tab, and nothing is written; once the lists are brought up to date (as the login does)
// the code is checked against the list again.
TEST_F(FuncionariosGravacao, EmptyReferenceListRefusesTheCodeUntilTheListsAreUpdated)
{
    orgaoPublico(0);
    // Emptied after the screen was opened, so the check has to look at the list as it is at the
    // time of the save.
    exec(QStringLiteral("delete from GRAUINSTRUCAO"));
    vaiPara(2);
    const QVariant antes = doBanco("GRAU", 2);
    ASSERT_TRUE(bar().run(CadastroPadrao::Alterar));
    // A code that belongs to the full list, so that the empty list is the one reason for refusing
    // it.
    campo("GRAU").setAsString(QStringLiteral("08"));
    prompter->clear();
    prompter->answerConfirm(true);
    EXPECT_FALSE(salva());
    const QString mensagem = ultimaMensagem();
    // The message has to tell an empty list from a wrong code, so that the user knows it is not
    // his typing that is at fault.
    EXPECT_TRUE(mensagem.contains(S("vazia"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(S("\"Grau de Instrução\""))) << mensagem.toStdString();
    EXPECT_EQ(abaAtual(), AbaIdentificacao);
    EXPECT_EQ(doBanco("GRAU", 2), antes);

    // Fills the list again while the employee is still in edit; the checks below go on with the
    // same edit, without reloading the screen.
    AtualizaListasFuncionario(dados->TOLV.connection());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from GRAUINSTRUCAO")).toInt(), 11);
    // A full list must not mean that anything passes: 12 is beyond its last code, and the message
    // now quotes the code.
    campo("GRAU").setAsString(QStringLiteral("12"));
    prompter->clear();
    prompter->answerConfirm(true);
    EXPECT_FALSE(salva());
    EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("\"12\""))) << ultimaMensagem().toStdString();
    // The very code refused while the list was empty is now saved.
    campo("GRAU").setAsString(QStringLiteral("08"));
    prompter->clear();
    for (int i = 0; i < 3; ++i)
        prompter->answerConfirm(true);
    ASSERT_TRUE(salva()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(doBanco("GRAU", 2).toString(), QStringLiteral("08"));
}

} // namespace
