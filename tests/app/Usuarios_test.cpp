#include "ShellFixture.h"
#include "app/DireitosUsuario.h"
#include "app/Usuarios.h"
#include "data/Auditoria.h"
#include "data/Embaralha.h"
#include "data/SenhaUsuario.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class Rights : public test::ShellFixture {
protected:
    void acesso(int usuario, const QString &tabela, int incluir, int alterar, int excluir, int imprimir)
    {
        exec(QStringLiteral("INSERT INTO USUARIOS_ACESSO (CODUSU, TABELA, NOMETABELA, INCLUIR, ALTERAR, EXCLUIR, "
                            "IMPRIMIR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {usuario, tabela, tabela, incluir, alterar, excluir, imprimir});
    }
    void tabela(const QString &nome, const QString &completo, int sistema = 0)
    {
        exec(QStringLiteral("INSERT INTO TAB_SISTEMA (NOME, NOMECOMPLETO, SISTEMA) VALUES (?, ?, ?)"),
             {nome, completo, sistema});
    }
    void setor(const QString &codigo, int empresa, const QString &nome, int conta = 0, int lote = 0)
    {
        exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, CONTA_DEB, LOTE) VALUES (?, ?, ?, ?, ?)"),
             {codigo, empresa, nome, conta, lote});
    }
    void usuario(int codigo, const QString &nome, int nivel = 0, const QString &perfil = QStringLiteral("F"))
    {
        exec(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, SENHA, NIVEL, STATUS, ZUZAZ) VALUES (?, ?, ?, ?, 0, ?)"),
             {codigo, nome, Embaralha(QStringLiteral("antiga1")), nivel, perfil});
        geradorUsuariosAposOMaior();
    }
    void modulo(int usuario, int item, int subitem, const QString &liberado, const QString &descricao = QString())
    {
        exec(QStringLiteral("INSERT INTO SISTEMA_MODULOS (CODUSU, DESCRICAO, LIBERADO, ITEM, SUBITEM) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {usuario, descricao.isEmpty() ? QStringLiteral("entrada %1.%2").arg(item).arg(subitem) : descricao,
              liberado, item, subitem});
    }
    int count(const QString &sql, const std::vector<QVariant> &params = {}) { return scalar(sql, params).toInt(); }
};

TEST_F(Rights, VerificaAcessoRefusesEachOperationWithItsOwnText)
{
    logaUsuario(3, QStringLiteral("CLARA"), 0);
    tabela(QStringLiteral("FOLMES"), QStringLiteral("Folha do Mês"));
    const struct {
        const char *name;
        int incluir, alterar, excluir, imprimir;
        int operacao;
        const char *mensagem;  // empty: allowed
    } cases[] = {
        {"include denied", 1, 0, 0, 0, 0, "Seu Nível de usuário não permite incluir registro nesta tabela"},
        {"change denied", 0, 1, 0, 0, 1, "Seu Nível de usuário não permite alterar registro nesta tabela"},
        {"delete denied", 0, 0, 1, 0, 2, "Seu Nível de usuário não permite excluir registro nesta tabela"},
        {"print denied", 0, 0, 0, 1, 3, "Seu Nível de usuário não permite Imprimir este relatório"},
        {"another operation's denial does not count", 1, 1, 0, 1, 2, ""},
        {"all allowed", 0, 0, 0, 0, 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM USUARIOS_ACESSO"));
        prompter->clear();
        acesso(3, QStringLiteral("FOLMES"), c.incluir, c.alterar, c.excluir, c.imprimir);
        const bool esperado = *c.mensagem == 0;
        EXPECT_EQ(DMdados1->VerificaAcesso(c.operacao, QStringLiteral("FOLMES")), esperado);
        EXPECT_EQ(prompter->messages(),
                  esperado ? QStringList() : QStringList{QString::fromUtf8(c.mensagem)});
    }
    // The catalogue is left on the table's row.
    EXPECT_EQ(DMdados1->CDS_TabSistema->fieldByName(QStringLiteral("NOMECOMPLETO")).asString(),
              QStringLiteral("Folha do Mês"));
}

TEST_F(Rights, LevelNineMissingRowsAndOtherUsersRowsNeverRefuse)
{
    acesso(9, QStringLiteral("RDEMES"), 1, 1, 1, 1);
    acesso(3, QStringLiteral("RDEMES"), 1, 1, 1, 1);
    logaUsuario(9, QStringLiteral("SUPORTE2"), 9);  // level 9 with every flag 1
    for (int op = 0; op < 4; ++op)
        EXPECT_TRUE(DMdados1->VerificaAcesso(op, QStringLiteral("RDEMES")));
    logaUsuario(4, QStringLiteral("PEDRO"), 8);  // no row of his own
    for (int op = 0; op < 4; ++op)
        EXPECT_TRUE(DMdados1->VerificaAcesso(op, QStringLiteral("RDEMES")));
    // A table name is a value, never SQL.
    EXPECT_TRUE(DMdados1->VerificaAcesso(0, QStringLiteral("X' OR '1'='1")));
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(Rights, SectorRightsCompletionAddsOnlyWhatIsMissing)
{
    setor(QStringLiteral("001002003"), 1, QStringLiteral("ESCOLA MUNICIPAL"), 311, 2);
    setor(QStringLiteral("001002004"), 1, QStringLiteral("CRECHE"));
    setor(QStringLiteral("009009009"), 2, QStringLiteral("OUTRA EMPRESA"));
    EXPECT_EQ(CompletaSetoresUsuario(dados->TOLV.connection(), 5, 1), 2);
    EXPECT_EQ(CompletaSetoresUsuario(dados->TOLV.connection(), 5, 1), 0);  // saving twice: no duplicates
    const auto r = exec(QStringLiteral("select CODIGO, CODDEP, EMPRESA, NOMESETOR, CONTA_DEB, LOTE from SETUSU "
                                       "where CODUSU = 5 order by CODIGO"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("001002"));
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("ESCOLA MUNICIPAL"));
    EXPECT_EQ(r.rows[0][4].toInt(), 311);
    EXPECT_EQ(r.rows[0][5].toInt(), 2);
    setor(QStringLiteral("001002005"), 1, QStringLiteral("POSTO DE SAUDE"));
    EXPECT_EQ(CompletaSetoresUsuario(dados->TOLV.connection(), 5, 1), 1);
}

TEST_F(Rights, MenuRightsCopiedFromUserOneStartDeniedAndAreNeverDuplicated)
{
    modulo(1, 0, 0, QStringLiteral("S"), QStringLiteral("Empresa"));
    modulo(1, 0, 3, QStringLiteral("S"), QStringLiteral("Funcionários"));
    modulo(1, 6, 0, QStringLiteral("S"), QStringLiteral("Tabelas"));
    EXPECT_EQ(CopiaMenusDoUsuario1(dados->TOLV.connection(), 5), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from SISTEMA_MODULOS where CODUSU = 5 and LIBERADO = 'N'")), 3);
    EXPECT_EQ(scalar(QStringLiteral("select DESCRICAO from SISTEMA_MODULOS where CODUSU = 5 and ITEM = 0 and SUBITEM = 3"))
                  .toString(),
              QStringLiteral("Funcionários"));
    // Opening another group's page later copies only the entries he lacks.
    EXPECT_EQ(CopiaMenusDoUsuario1(dados->TOLV.connection(), 5), 0);
    modulo(1, 5, 2, QStringLiteral("S"));
    EXPECT_EQ(CopiaMenusDoUsuario1(dados->TOLV.connection(), 5), 1);
    EXPECT_EQ(CopiaMenusDoUsuario1(dados->TOLV.connection(), 1), 0);

    EXPECT_EQ(AlternaLiberado(QStringLiteral("S")), QStringLiteral("N"));
    EXPECT_EQ(AlternaLiberado(QStringLiteral("N")), QStringLiteral("S"));
    EXPECT_EQ(AlternaLiberado(QString()), QStringLiteral("S"));
    EXPECT_EQ(PerfilAoSalvar(QStringLiteral("P"), 8), QStringLiteral("F"));
    EXPECT_EQ(PerfilAoSalvar(QStringLiteral("P"), 9), QStringLiteral("P"));
    EXPECT_EQ(PerfilAoSalvar(QStringLiteral("C"), 0), QStringLiteral("C"));
}

// The users screen.
class UsersScreen : public Rights {
protected:
    std::unique_ptr<TFR_Usuarios> tela;

    void SetUp() override
    {
        Rights::SetUp();
        sessao().CodEmpresa = 1;
        setor(QStringLiteral("001001001"), 1, QStringLiteral("GABINETE"));
        usuario(2, QStringLiteral("CLARA"), 0);
    }
    void TearDown() override
    {
        tela.reset();
        Rights::TearDown();
    }
    void abre()
    {
        tela = std::make_unique<TFR_Usuarios>();
        tela->FormShow();
    }
    ClientDataSet &usuarios() { return *DMDados->CDS_Usuarios; }
    // The password is kept only as its salted hash; the scrambled column is cleared.
    bool senhaConfere(int codigo, const QString &senha)
    {
        const auto r = exec(QStringLiteral("select SENHA, SENHA_HASH from USUARIOS where CODUSU = ?"), {codigo});
        return r.rows.size() == 1 && r.rows[0][0].isNull() && SenhaHashConfere(senha, r.rows[0][1].toString());
    }
};

TEST_F(UsersScreen, ANewUserNeedsSixCharactersAndGetsHisSectorsOnSave)
{
    abre();
    EXPECT_FALSE(isPageVisible(tela->PageControl1, tela->TabSheet4));
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->TabSheet1);
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Novo));
    usuarios().fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("JOANA"));
    tela->Edit1->setText(QStringLiteral("12345"));
    EXPECT_FALSE(tela->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList{TextoSenhaCurta});
    EXPECT_EQ(usuarios().state(), DataSetState::Insert);

    tela->Edit1->setText(QStringLiteral("123456"));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const int novo = count(QStringLiteral("select CODUSU from USUARIOS where NOME = 'JOANA'"));
    EXPECT_GT(novo, 2);
    EXPECT_TRUE(senhaConfere(novo, QStringLiteral("123456")));
    EXPECT_EQ(scalar(QStringLiteral("select ZUZAZ from USUARIOS where CODUSU = ?"), {novo}).toString(),
              QStringLiteral("F"));
    // The new user and every listed user have the company's sector.
    for (int codigo : {1, 2, novo})
        EXPECT_EQ(count(QStringLiteral("select count(*) from SETUSU where CODUSU = ?"), {codigo}), 1) << codigo;
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from SETUSU")), 3);
}

TEST_F(UsersScreen, EditingWithEmptyPasswordFieldsKeepsThePassword)
{
    abre();
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {2}));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    usuarios().fieldByName(QStringLiteral("FONE")).setAsString(QStringLiteral("7533331234"));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
    // untouched: still the scrambled value of before, until his next login
    EXPECT_TRUE(SenhaConfere(QStringLiteral("antiga1"),
                             scalar(QStringLiteral("select SENHA from USUARIOS where CODUSU = 2")).toString()));
    EXPECT_EQ(scalar(QStringLiteral("select FONE from USUARIOS where CODUSU = 2")).toString(),
              QStringLiteral("7533331234"));

    // A short password is accepted when changing an existing user.
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {2}));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    tela->Edit1->setText(QStringLiteral("abc"));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_TRUE(senhaConfere(2, QStringLiteral("abc")));
}

TEST_F(UsersScreen, TheConfirmationIsComparedWhenItIsLeftAndItsButtonSavesAtOnce)
{
    abre();
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {2}));
    tela->Edit1->setText(QStringLiteral("nova123"));
    tela->Edit2->setText(QStringLiteral("nova124"));
    tela->Edit2Exit();
    EXPECT_EQ(prompter->messages(), QStringList{TextoSegundaSenhaDifere});
    EXPECT_TRUE(tela->Edit2->text().isEmpty());
    EXPECT_FALSE(tela->BTAltSenha->isVisibleTo(tela.get()));

    tela->Edit2->setText(QStringLiteral("nova123"));
    tela->Edit2Exit();
    EXPECT_TRUE(tela->BTAltSenha->isVisibleTo(tela.get()));
    tela->BTAltSenha->click();
    EXPECT_EQ(usuarios().state(), DataSetState::Browse);
    EXPECT_TRUE(senhaConfere(2, QStringLiteral("nova123")));
}

TEST_F(UsersScreen, OnlyLevelNineLeavesAUserInFirstAccess)
{
    for (int nivel : {8, 9}) {
        SCOPED_TRACE(nivel);
        logaUsuario(1, QStringLiteral("SUPORTE"), nivel);
        exec(QStringLiteral("UPDATE USUARIOS SET ZUZAZ = 'F' WHERE CODUSU = 2"));
        abre();
        EXPECT_EQ(tela->BTSetores->isVisibleTo(tela.get()), nivel == 9);
        ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {2}));
        ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
        tela->RGZuzaz->setItemIndex(2);  // "1º Acesso"
        ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
        EXPECT_EQ(scalar(QStringLiteral("select ZUZAZ from USUARIOS where CODUSU = 2")).toString(),
                  nivel == 9 ? QStringLiteral("P") : QStringLiteral("F"));
    }
}

// A user given "Recadastro" logs in to the re-registration screen alone (profile "R").
TEST_F(UsersScreen, TheReRegistrationProfileIsGivenOnTheScreen)
{
    abre();
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {2}));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    tela->RGZuzaz->setItemIndex(3);
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(scalar(QStringLiteral("select ZUZAZ from USUARIOS where CODUSU = 2")).toString(), QStringLiteral("R"));
}

TEST_F(UsersScreen, RightsPagesFillTheUserOnFirstEntryAndToggleMenuEntries)
{
    tabela(QStringLiteral("FUNCIONARIOS"), QStringLiteral("Funcionários"));
    tabela(QStringLiteral("RDEMES"), QStringLiteral("Rem/Desc do Mês"));
    tabela(QStringLiteral("TABOCO"), QStringLiteral("Ocorrências"), 1);  // carries no rights
    exec(QStringLiteral("INSERT INTO ITEM_MENU (DESCRICAO, ITEMVER) VALUES ('Arquivos', 0)"));
    exec(QStringLiteral("INSERT INTO ITEM_MENU (DESCRICAO, ITEMVER) VALUES ('Magnéticos', 5)"));
    modulo(1, 0, 0, QStringLiteral("S"), QStringLiteral("Empresa"));
    modulo(1, 0, 3, QStringLiteral("S"), QStringLiteral("Funcionários"));
    modulo(1, 5, 2, QStringLiteral("S"), QStringLiteral("DIRF/RAIS"));
    abre();
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {2}));
    EXPECT_EQ(tela->LBNomeTab->text(), QStringLiteral("CLARA"));

    tela->PageControl1->setCurrentWidget(tela->TabSheet2);
    ClientDataSet &acessos = *DMdados1->CDS_NivUsuario;
    EXPECT_EQ(acessos.recordCount(), 2);
    EXPECT_EQ(acessos.fieldByName(QStringLiteral("NOMETABELA")).asString(), QStringLiteral("Funcionários"));
    EXPECT_EQ(acessos.fieldByName(QStringLiteral("INCLUIR")).displayText(), QStringLiteral("Sim"));
    ASSERT_TRUE(tela->cadastroTabelas().click(CadastroPadrao::Alterar));
    EXPECT_TRUE(tela->PanelDireitos->isVisibleTo(tela.get()));
    tela->RGExcluir->setItemIndex(1);  // "Não"
    ASSERT_TRUE(tela->cadastroTabelas().click(CadastroPadrao::Salvar));
    EXPECT_EQ(count(QStringLiteral("select EXCLUIR from USUARIOS_ACESSO where CODUSU = 2 and TABELA = 'FUNCIONARIOS'")), 1);

    tela->PageControl1->setCurrentWidget(tela->TabSheet3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from SISTEMA_MODULOS where CODUSU = 2 and LIBERADO = 'N'")), 3);
    EXPECT_EQ(tela->Modulos_CDS->recordCount(), 2);  // group "Arquivos" (ITEM 0)
    tela->Modulos_CDS->last();
    emit tela->DBGrid4->rowDoubleClicked();
    EXPECT_EQ(tela->Modulos_CDS->fieldByName(QStringLiteral("LIBERADO")).displayText(), QStringLiteral("Sim"));
    EXPECT_EQ(scalar(QStringLiteral("select LIBERADO from SISTEMA_MODULOS where CODUSU = 2 and ITEM = 0 and SUBITEM = 3"))
                  .toString(),
              QStringLiteral("S"));
    emit tela->DBGrid4->rowDoubleClicked();
    EXPECT_EQ(scalar(QStringLiteral("select LIBERADO from SISTEMA_MODULOS where CODUSU = 2 and ITEM = 0 and SUBITEM = 3"))
                  .toString(),
              QStringLiteral("N"));
    tela->ItemMenu_CDS->last();  // "Magnéticos"
    EXPECT_EQ(tela->Modulos_CDS->recordCount(), 1);
    EXPECT_EQ(tela->Modulos_CDS->fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("DIRF/RAIS"));
}

TEST_F(UsersScreen, TheEmployeePickCopiesTheEmployeeCutToTheUsersColumns)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, EMAIL, DNASCTO, ENDERECO, FONE, SETOR) VALUES "
                        "(57, 1, 'MARIA APARECIDA DOS SANTOS OLIVEIRA', 'maria@prefeitura.ba.gov.br', '1980-05-17', "
                        "'RUA DAS FLORES, 10', '75999991234', '001001001')"));
    int filtro = -1;
    int resultado = 6;
    registerScreen(QStringLiteral("TFR_PesquisaFunc"), [&](QWidget *p) -> QDialog * {
        auto *d = new QDialog(p);
        d->setObjectName(QStringLiteral("FR_PesquisaFunc"));
        auto *rg = new DBRadioGroup(QStringLiteral("Filtro"), d);
        rg->setObjectName(QStringLiteral("RadioGroup1"));
        rg->setItems({QStringLiteral("Todos"), QStringLiteral("Ativos")});
        return d;
    });
    prompter->answerModal([&](QObject *form) {
        filtro = form->findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1"))->itemIndex();
        DMDados->CDS_Funcionarios->close();
        DMDados->CDS_Funcionarios->paramByName(QStringLiteral("WEMP")).setAsInteger(1);
        DMDados->CDS_Funcionarios->open();
        return resultado;
    });
    abre();
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {2}));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    EXPECT_TRUE(tela->BTFunc->isVisibleTo(tela.get()));
    tela->BTFunc->click();
    EXPECT_EQ(filtro, 1);  // "Ativos"
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
    const auto r = exec(QStringLiteral("select MATFUN, NOME, EMAIL, DATNAS, ENDERECO, FONE, SETOR, DATACAD "
                                       "from USUARIOS where CODUSU = 2"));
    EXPECT_EQ(r.rows[0][0].toInt(), 57);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("MARIA APARECIDA DOS "));  // 20 characters
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("maria@prefeitura.ba.gov.br"));
    EXPECT_EQ(r.rows[0][3].toDate(), QDate(1980, 5, 17));
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("RUA DAS FLORES, 10"));
    EXPECT_EQ(r.rows[0][5].toString(), QStringLiteral("7599999123"));
    EXPECT_EQ(r.rows[0][6].toString(), QStringLiteral("00"));
    EXPECT_EQ(r.rows[0][7].toDate(), QDate::currentDate());

    // Cancelled: nothing is copied.
    resultado = mrCancel;
    prompter->answerModal([&](QObject *) { return resultado; });
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {1}));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    tela->BTFunc->click();
    EXPECT_EQ(usuarios().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SUPORTE"));
    tela->cadastro().click(CadastroPadrao::Cancelar);
    unregisterScreen(QStringLiteral("TFR_PesquisaFunc"));
}

TEST_F(UsersScreen, BeforeAnyLoginOnlyTheFirstAccessUserIsOffered)
{
    usuario(5, QStringLiteral("NOVATO"), 0, QStringLiteral("P"));
    sessao() = Sessao();  // the chooser found user 5; nobody logged in yet
    usuarios().open();
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {5}));
    abre();
    EXPECT_EQ(usuarios().recordCount(), 1);
    EXPECT_EQ(usuarios().fieldByName(QStringLiteral("CODUSU")).asInteger(), 5);
    EXPECT_FALSE(isPageVisible(tela->PageControl1, tela->TabSheet2));
    EXPECT_FALSE(isPageVisible(tela->PageControl1, tela->TabSheet3));
    EXPECT_FALSE(tela->BTNovo->isVisibleTo(tela.get()));

    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    tela->Edit1->setText(QStringLiteral("minha1"));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
    // His own save leaves first access.
    EXPECT_EQ(scalar(QStringLiteral("select ZUZAZ from USUARIOS where CODUSU = 5")).toString(), QStringLiteral("F"));
    EXPECT_TRUE(senhaConfere(5, QStringLiteral("minha1")));

    tela->BTFechar->click();
    EXPECT_FALSE(usuarios().filtered());
    EXPECT_FALSE(usuarios().active());
    EXPECT_FALSE(DMdados1->CDS_NivUsuario->active());
}

// A first-access user, hostile: whatever he puts in the protected columns (even past
// the read-only controls), only his password and personal data are saved.
TEST_F(UsersScreen, AFirstAccessUserCannotRaiseHisLevelOrChangeHisRights)
{
    usuario(5, QStringLiteral("NOVATO"), 0, QStringLiteral("P"));
    sessao() = Sessao();
    usuarios().open();
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {5}));
    abre();
    EXPECT_FALSE(tela->BTFunc->isEnabled());
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    tela->RGNivel->setItemIndex(3);  // "Suporte": the control does not write
    EXPECT_EQ(usuarios().fieldByName(QStringLiteral("NIVEL")).asInteger(), 0);
    const struct {
        const char *campo;
        QVariant valor;
    } tentativas[] = {
        {"NIVEL", 9}, {"STATUS", 1}, {"CALCULOS", QStringLiteral("S")}, {"MATFUN", 77},
        {"ABA0", QStringLiteral("S")}, {"DATABAIXA", QDate(2026, 1, 1)}, {"ZUZAZ", QStringLiteral("C")},
    };
    for (const auto &t : tentativas)
        usuarios().fieldByName(QString::fromLatin1(t.campo)).setValue(t.valor);
    usuarios().fieldByName(QStringLiteral("FONE")).setAsString(QStringLiteral("7532321111"));
    tela->Edit1->setText(QStringLiteral("minha12"));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const auto r = exec(QStringLiteral("select NIVEL, STATUS, CALCULOS, MATFUN, ABA0, DATABAIXA, ZUZAZ, FONE "
                                       "from USUARIOS where CODUSU = 5"));
    EXPECT_EQ(r.rows[0][0].toInt(), 0);
    EXPECT_EQ(r.rows[0][1].toInt(), 0);
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("N"));
    EXPECT_EQ(r.rows[0][3].toInt(), 0);
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("N"));
    EXPECT_TRUE(r.rows[0][5].isNull());
    EXPECT_EQ(r.rows[0][6].toString(), QStringLiteral("F"));  // his own save leaves first access
    EXPECT_EQ(r.rows[0][7].toString(), QStringLiteral("7532321111"));
    EXPECT_TRUE(senhaConfere(5, QStringLiteral("minha12")));
}

TEST_F(UsersScreen, NobodyGivesALevelAboveHisOwn)
{
    logaUsuario(3, QStringLiteral("GESTORA"), 8);
    abre();
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {2}));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    tela->RGNivel->setItemIndex(3);  // "Suporte"
    EXPECT_FALSE(tela->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList{TextoNivelAcimaDoSeu});
    EXPECT_EQ(count(QStringLiteral("select NIVEL from USUARIOS where CODUSU = 2")), 0);
    tela->RGNivel->setItemIndex(2);  // "Gestão", her own level
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(count(QStringLiteral("select NIVEL from USUARIOS where CODUSU = 2")), 8);

    const struct {
        int novo, anterior, logado;
        bool aceito;
    } casos[] = {{9, 0, 9, true}, {9, 0, 8, false}, {8, 0, 8, true}, {9, 9, 8, true}, {1, 0, 0, false}, {0, 8, 1, true}};
    for (const auto &c : casos)
        EXPECT_EQ(NivelPodeSerGravado(c.novo, c.anterior, c.logado), c.aceito) << c.novo << "/" << c.anterior << "/" << c.logado;
}

TEST_F(UsersScreen, ANewUserStartsWithUsersRoutinesAndParametersClosed)
{
    exec(QStringLiteral("INSERT INTO ITEM_MENU (DESCRICAO, ITEMVER) VALUES ('Arquivos', 0)"));
    modulo(1, 0, 0, QStringLiteral("S"), QStringLiteral("Empresa"));
    modulo(1, 0, 10, QStringLiteral("S"), QStringLiteral("Usuarios"));
    abre();
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Novo));
    usuarios().fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("JOANA"));
    tela->Edit1->setText(QStringLiteral("123456"));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
    const int novo = count(QStringLiteral("select CODUSU from USUARIOS where NOME = 'JOANA'"));
    const auto r = exec(QStringLiteral("select ITEM, SUBITEM, LIBERADO from SISTEMA_MODULOS where CODUSU = ? "
                                       "order by ITEM, SUBITEM"),
                        {novo});
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][0].toInt() * 100 + r.rows[0][1].toInt(), 10);   // Usuarios
    EXPECT_EQ(r.rows[1][0].toInt() * 100 + r.rows[1][1].toInt(), 201);  // Rotinas
    EXPECT_EQ(r.rows[2][0].toInt() * 100 + r.rows[2][1].toInt(), 204);  // Paramentos Sistema
    for (const auto &row : r.rows)
        EXPECT_EQ(row[2].toString(), QStringLiteral("N"));
    // His menu-rights page, opened later by a level-9 user, still copies the rest.
    tela->PageControl1->setCurrentWidget(tela->TabSheet3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from SISTEMA_MODULOS where CODUSU = ?"), {novo}), 4);
    EXPECT_EQ(FechaMenusNovoUsuario(dados->TOLV.connection(), novo), 0);
}

// Reading the audit of a user change: no password, scrambled or hashed, is in it.
TEST_F(UsersScreen, TheAuditOfAUserChangeHoldsNoPassword)
{
    abre();
    ASSERT_TRUE(usuarios().locate(QStringLiteral("CODUSU"), {2}));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Alterar));
    tela->Edit1->setText(QStringLiteral("segredo9"));
    ASSERT_TRUE(tela->cadastro().click(CadastroPadrao::Salvar));
    const auto r = dados->TOLV_LOG.connection().execute(QStringLiteral(
        "select E.CONTEUDO from TAB_LOG T join ESP_LOG E on E.ID_LOG = T.CODIGO where T.NOMETABELA = 'USUARIOS'"));
    ASSERT_GE(r.rows.size(), 2u);
    for (const auto &row : r.rows) {
        const QString conteudo = row[0].toString();
        EXPECT_TRUE(conteudo.contains(QStringLiteral("NOME.....: CLARA")));
        EXPECT_FALSE(conteudo.contains(QStringLiteral("SENHA"))) << conteudo.toStdString();
    }
    // Snapshots written before keep their text; the viewer leaves the password out.
    const QString antigo = QStringLiteral("CODUSU.....: 2\r\nSENHA.....: \u00e1\u00b3\r\nSENHA_HASH.....: x\r\nNIVEL.....: 0\r\n");
    EXPECT_EQ(ocultaSenhasDoRegistro(antigo), QStringLiteral("CODUSU.....: 2\r\nNIVEL.....: 0\r\n"));
}

} // namespace
