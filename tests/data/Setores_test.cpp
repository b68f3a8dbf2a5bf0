#include "app/ShellFixture.h"
#include "app/Menu.h"
#include "data/screens/Setores.h"
#include "platform/report/Report.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"
#include "reports/screens/PrintSetores.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

TEST(SectorCodes, EachLevelTakesItsParentAndTheNextThreeDigits)
{
    const struct {
        const char *name;
        const char *pai;
        const char *ultimo;
        const char *esperado;
    } cases[] = {
        {"first secretariat", "", "", "001"},
        {"next secretariat", "", "007", "008"},
        {"first department", "001", "", "001001"},
        {"department after 009", "002", "002009", "002010"},
        {"first sector", "001001", "", "001001001"},
        {"sector after 009", "001001", "001001009", "001001010"},
        {"sector after 099", "001001", "001001099", "001001100"},
        {"trailing blanks of a fixed code", "001", "001004   ", "001005"},
        {"level full at 999", "001001", "001001999", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProximoCodigoNivel(QString::fromLatin1(c.pai), QString::fromLatin1(c.ultimo)),
                  QString::fromLatin1(c.esperado));
    }
}

class SectorsScreen : public test::ShellFixture {
protected:
    std::unique_ptr<TFR_Setores> tela;

    void TearDown() override
    {
        tela.reset();
        unregisterAction(QStringLiteral("TFR_PrintSetores"));
        test::ShellFixture::TearDown();
    }
    void empresa(int codigo, int orgaoPub)
    {
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, ORGAO_PUB) VALUES (?, ?, ?)"),
             {codigo, QStringLiteral("EMPRESA %1").arg(codigo), orgaoPub});
    }
    void usuario(int codigo, const QString &nome, int status = 0)
    {
        exec(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, NIVEL, STATUS, ZUZAZ) VALUES (?, ?, 0, ?, 'F')"),
             {codigo, nome, status});
        geradorUsuariosAposOMaior();
    }
    void abre(int codEmpresa)
    {
        sessao().CodEmpresa = codEmpresa;
        sessao().NumTabSalarios = 1;
        tela = std::make_unique<TFR_Setores>();
        tela->FormShow();
    }
    int count(const QString &sql, const std::vector<QVariant> &params = {}) { return scalar(sql, params).toInt(); }
    QString codigo(ClientDataSet *cds) { return cds->fieldByName(QStringLiteral("CODIGO")).asString().trimmed(); }
    QString mensagens() { return prompter->messages().join(QLatin1Char('|')); }

    // Adds a row at a level through its "Nova"/"Novo" and saves it with that name.
    QString novo(MaintenanceBar *barra, ClientDataSet *cds, const QString &campo, const QString &nome)
    {
        EXPECT_TRUE(barra->cadastro().click(CadastroPadrao::Novo)) << mensagens().toStdString();
        const QString novoCodigo = codigo(cds);
        cds->fieldByName(campo).setAsString(nome);
        EXPECT_TRUE(barra->cadastro().click(CadastroPadrao::Salvar)) << mensagens().toStdString();
        return novoCodigo;
    }
};

TEST_F(SectorsScreen, AnEmptyCompanyBuildsItsFirstCodesAndEveryUserGetsTheSector)
{
    empresa(2, 1);
    usuario(2, QStringLiteral("CLARA"));
    usuario(3, QStringLiteral("BENTO"), 1);  // inactive, but the department's save lists every user
    abre(2);
    EXPECT_EQ(tela->LbTotal->text(), QStringLiteral("00000 Funcionários ativos neste Setor"));

    EXPECT_EQ(novo(tela->BarraSec, DMDados->CDS_Secretarias, QStringLiteral("NOMESEC"), QStringLiteral("GABINETE")),
              QStringLiteral("001"));
    EXPECT_EQ(novo(tela->BarraDep, DMDados->CDS_Depart, QStringLiteral("NOMEDEP"), QStringLiteral("APOIO")),
              QStringLiteral("001001"));
    EXPECT_EQ(novo(tela->BarraSet, DMDados->CDS_Setores, QStringLiteral("NOMESETOR"), QStringLiteral("PROTOCOLO")),
              QStringLiteral("001001001"));
    EXPECT_TRUE(prompter->messages().isEmpty()) << mensagens().toStdString();

    EXPECT_EQ(count(QStringLiteral("select count(*) from SECRETARIAS where CODIGO = '001' and EMPRESA = 2")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from DEPARTAMENTO where CODIGO = '001001' and CODSEC = '001' "
                                   "and EMPRESA = 2")),
              1);
    const auto setor = exec(QStringLiteral("select CODDEP, CODSEC, EMPRESA, STATUS, IMPRIM from SETORES "
                                           "where CODIGO = '001001001'"));
    ASSERT_EQ(setor.rows.size(), 1u);
    EXPECT_EQ(setor.rows[0][0].toString(), QStringLiteral("001001"));
    EXPECT_EQ(setor.rows[0][1].toString(), QStringLiteral("001"));
    EXPECT_EQ(setor.rows[0][2].toInt(), 2);
    EXPECT_EQ(setor.rows[0][3].toInt(), 0);
    EXPECT_EQ(setor.rows[0][4].toInt(), 0);

    // One row per user, EMPRESA the constant 1, CODDEP the sector's department.
    const auto setUsu = exec(QStringLiteral("select CODUSU, EMPRESA, CODDEP, NOMESETOR, CONTA_DEB, LOTE from SETUSU "
                                            "where CODIGO = '001001001' order by CODUSU"));
    ASSERT_EQ(setUsu.rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(setUsu.rows[i][0].toInt(), i + 1);
        EXPECT_EQ(setUsu.rows[i][1].toInt(), 1);
        EXPECT_EQ(setUsu.rows[i][2].toString(), QStringLiteral("001001"));
        EXPECT_EQ(setUsu.rows[i][3].toString(), QStringLiteral("PROTOCOLO"));
        EXPECT_EQ(setUsu.rows[i][4].toInt(), 0);
        EXPECT_EQ(setUsu.rows[i][5].toInt(), 0);
    }

    // Saving the sector again adds nobody twice.
    ASSERT_TRUE(tela->BarraSet->cadastro().click(CadastroPadrao::Alterar));
    ASSERT_TRUE(tela->BarraSet->cadastro().click(CadastroPadrao::Salvar)) << mensagens().toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from SETUSU")), 3);
}

TEST_F(SectorsScreen, NewCodesFollowTheLastOneOfTheLevelNotTheCurrentRow)
{
    demo();
    // A department whose sectors jump to 009; the list's current row is the first one.
    exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, CODDEP, CODSEC, NOMESETOR) "
                        "VALUES ('001001009', 1, '001001', '001', 'ALMOXARIFADO')"));
    abre(1);
    ASSERT_EQ(codigo(DMDados->CDS_Secretarias), QStringLiteral("001"));
    ASSERT_EQ(codigo(DMDados->CDS_Depart), QStringLiteral("001001"));
    ASSERT_EQ(codigo(DMDados->CDS_Setores), QStringLiteral("001001001"));

    EXPECT_EQ(novo(tela->BarraSet, DMDados->CDS_Setores, QStringLiteral("NOMESETOR"), QStringLiteral("ARQUIVO")),
              QStringLiteral("001001010"));
    EXPECT_EQ(novo(tela->BarraDep, DMDados->CDS_Depart, QStringLiteral("NOMEDEP"), QStringLiteral("COMPRAS")),
              QStringLiteral("001003"));
    EXPECT_EQ(novo(tela->BarraSec, DMDados->CDS_Secretarias, QStringLiteral("NOMESEC"), QStringLiteral("OBRAS")),
              QStringLiteral("004"));
    // A department of another secretariat numbers on its own.
    ASSERT_TRUE(DMDados->CDS_Secretarias->locate(QStringLiteral("CODIGO"), {QStringLiteral("002")}));
    EXPECT_EQ(codigo(DMDados->CDS_Depart), QStringLiteral("002001"));
    EXPECT_EQ(novo(tela->BarraDep, DMDados->CDS_Depart, QStringLiteral("NOMEDEP"), QStringLiteral("MERENDA")),
              QStringLiteral("002002"));
}

TEST_F(SectorsScreen, ALevelWithCode999GetsNoNewCode)
{
    empresa(2, 1);
    exec(QStringLiteral("INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('999', 2, 'ULTIMA')"));
    abre(2);
    EXPECT_FALSE(tela->BarraSec->cadastro().click(CadastroPadrao::Novo));
    EXPECT_EQ(prompter->messages(), QStringList{TextoSemCodigoLivre});
    EXPECT_EQ(DMDados->CDS_Secretarias->state(), DataSetState::Browse);
    EXPECT_EQ(DMDados->CDS_Secretarias->recordCount(), 1);
}

TEST_F(SectorsScreen, ASectorIsNeverDeletedButDepartmentsAreAfterTheQuestion)
{
    demo();
    abre(1);
    EXPECT_FALSE(tela->BarraSet->cadastro().click(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->messages(), QStringList{TextoNaoExcluiSetor});
    EXPECT_EQ(count(QStringLiteral("select count(*) from SETORES where CODIGO = '001001001'")), 1);

    // A department nothing uses yet is deleted after the question.
    prompter->clear();
    const QString livre =
        novo(tela->BarraDep, DMDados->CDS_Depart, QStringLiteral("NOMEDEP"), QStringLiteral("SEM SETORES"));
    ASSERT_TRUE(DMDados->CDS_Depart->locate(QStringLiteral("CODIGO"), {livre}));
    prompter->answerConfirm(false);
    EXPECT_FALSE(tela->BarraDep->cadastro().click(CadastroPadrao::Excluir));
    EXPECT_EQ(count(QStringLiteral("select count(*) from DEPARTAMENTO where CODIGO = ?"), {livre}), 1);
    prompter->answerConfirm(true);
    EXPECT_TRUE(tela->BarraDep->cadastro().click(CadastroPadrao::Excluir)) << mensagens().toStdString();
    EXPECT_EQ(prompter->questions(), (QStringList{TextoExcluirRegistro, TextoExcluirRegistro}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from DEPARTAMENTO where CODIGO = ?"), {livre}), 0);
}

// A secretariat or a department that still has sectors or employees would leave them
// without their unit: the delete is refused, naming what uses it, before the question.
TEST_F(SectorsScreen, DeletingASecretariatOrDepartmentStillInUseIsRefused)
{
    demo();
    abre(1);
    ASSERT_TRUE(DMDados->CDS_Secretarias->locate(QStringLiteral("CODIGO"), {QStringLiteral("001")}));
    EXPECT_FALSE(tela->BarraSec->cadastro().click(CadastroPadrao::Excluir));
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("A secretaria 001 ainda tem ")))
        << mensagens().toStdString();
    EXPECT_TRUE(prompter->messages()[0].endsWith(QStringLiteral("; não pode ser excluída.")));
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from SECRETARIAS where CODIGO = '001' and EMPRESA = 1")), 1);

    prompter->clear();
    const QString dep = codigo(DMDados->CDS_Setores).left(6);
    ASSERT_TRUE(DMDados->CDS_Depart->locate(QStringLiteral("CODIGO"), {dep}));
    EXPECT_FALSE(tela->BarraDep->cadastro().click(CadastroPadrao::Excluir));
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("O departamento ") + dep + QStringLiteral(" ainda tem ")))
        << mensagens().toStdString();
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from DEPARTAMENTO where CODIGO = ?"), {dep}), 1);
}

TEST_F(SectorsScreen, OnlyAPublicBodyShowsTheSigaBody)
{
    demo();
    for (int orgaoPub : {0, 1}) {
        SCOPED_TRACE(orgaoPub);
        exec(QStringLiteral("update EMPRESA set ORGAO_PUB = ? where CODIGO = 1"), {orgaoPub});
        abre(1);
        EXPECT_EQ(tela->EdOrgaoSiga->isVisibleTo(tela.get()), orgaoPub == 0);
        EXPECT_EQ(tela->LbOrgaoSiga->isVisibleTo(tela.get()), orgaoPub == 0);
        tela.reset();
    }
}

TEST_F(SectorsScreen, TheEmployeeListHoldsTheSectorsActiveEmployeesByName)
{
    demo();
    exec(QStringLiteral("update FUNCIONARIOS set CODAFT = 1 where CODIGO = 8 and EMP = 1"));  // terminated
    abre(1);
    ASSERT_EQ(codigo(DMDados->CDS_Setores), QStringLiteral("001001001"));
    QStringList nomes;
    for (tela->FuncSet_CDS->first(); !tela->FuncSet_CDS->eof(); tela->FuncSet_CDS->next())
        nomes << tela->FuncSet_CDS->fieldByName(QStringLiteral("NOME")).asString().trimmed();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANTÔNIO CARLOS PEREIRA"), QStringLiteral("MARIA DAS DORES OLIVEIRA")}));
    EXPECT_EQ(tela->LbTotal->text(), QStringLiteral("00002 Funcionários ativos neste Setor"));

    // Moving to another secretariat reloads its departments, sectors and employees:
    // the only employee of the school is on leave.
    ASSERT_TRUE(DMDados->CDS_Secretarias->locate(QStringLiteral("CODIGO"), {QStringLiteral("002")}));
    EXPECT_EQ(codigo(DMDados->CDS_Depart), QStringLiteral("002001"));
    EXPECT_EQ(codigo(DMDados->CDS_Setores), QStringLiteral("002001001"));
    EXPECT_EQ(tela->LbTotal->text(), QStringLiteral("00000 Funcionários ativos neste Setor"));
    ASSERT_TRUE(DMDados->CDS_Setores->locate(QStringLiteral("CODIGO"), {QStringLiteral("002001002")}));
    EXPECT_EQ(tela->LbTotal->text(), QStringLiteral("00001 Funcionários ativos neste Setor"));
}

TEST_F(SectorsScreen, EditingALevelHidesTheOtherBarsAndClosing)
{
    demo();
    abre(1);
    ASSERT_TRUE(tela->BarraSet->cadastro().click(CadastroPadrao::Alterar));
    EXPECT_TRUE(tela->BarraSet->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->BarraSec->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->BarraDep->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->BTFechar->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->GridSec->isEnabled());
    ASSERT_TRUE(tela->BarraSet->cadastro().click(CadastroPadrao::Cancelar));
    EXPECT_TRUE(tela->BarraSec->isVisibleTo(tela.get()));
    EXPECT_TRUE(tela->BarraDep->isVisibleTo(tela.get()));
    EXPECT_TRUE(tela->BTFechar->isVisibleTo(tela.get()));
    EXPECT_TRUE(tela->GridSec->isEnabled());

    // "&Fechar" gives the picking caller the cancel result; "Selecionar" does not.
    tela->BTFechar->click();
    EXPECT_EQ(tela->result(), 2);
    EXPECT_FALSE(DMDados->CDS_Setores->active());
    abre(1);
    tela->BTSelecionar->click();
    EXPECT_NE(tela->result(), 2);
    EXPECT_EQ(codigo(DMDados->CDS_Setores), QStringLiteral("001001001"));
}

TEST_F(SectorsScreen, ThePrintoutListsActiveSectorsOfTheCompanyBySecretariatAndDepartment)
{
    demo();
    exec(QStringLiteral("INSERT INTO LOTES (LOTE, DESCRICAO) VALUES (7, 'SAUDE - FUNDO MUNICIPAL')"));
    exec(QStringLiteral("update SETORES set LOTE = 7 where CODIGO = '003001001'"));
    exec(QStringLiteral("update SETORES set LOTE = 4 where CODIGO = '001002001'"));  // batch with no row
    exec(QStringLiteral("update SETORES set STATUS = 1 where CODIGO = '002001002'"));  // inactive
    // Another company with the same codes stays out of this company's table.
    empresa(2, 1);
    exec(QStringLiteral("INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('001', 2, 'OUTRA SECRETARIA')"));
    exec(QStringLiteral("INSERT INTO DEPARTAMENTO (CODIGO, CODSEC, EMPRESA, NOMEDEP) VALUES ('001001', '001', 2, 'OUTRO')"));
    exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, CODDEP, CODSEC, NOMESETOR) "
                        "VALUES ('001001002', 2, '001001', '001', 'SETOR DA OUTRA')"));
    DMDados->CDS_Empresa->open();
    abre(1);

    report::PreparedReport pagina;
    int chamadas = 0;
    registerAction(QStringLiteral("TFR_PrintSetores"), [&](QWidget *, const QVariantMap &args) -> QVariant {
        ++chamadas;
        auto *setores = qobject_cast<ClientDataSet *>(args.value(QStringLiteral("ImpSet_CDS")).value<QObject *>());
        TFR_PrintSetores form(setores, DMDados->CDS_Empresa, &DMDados->TOLV.connection());
        pagina = form.RLReport1->prepare();
        return true;
    });
    tela->BTImprimirClick();
    ASSERT_EQ(chamadas, 1);
    EXPECT_EQ(tela->ImpSet_CDS->indexFieldNames(), QStringLiteral("CODSEC;CODDEP;CODIGO"));
    ASSERT_EQ(pagina.pageCount(), 1) << pagina.dump().toStdString();
    const QStringList textos = pagina.pageTexts(1);
    const QString tudo = textos.join(QLatin1Char('|'));
    EXPECT_TRUE(textos.contains(QStringLiteral("TABELA DE SETORES"))) << tudo.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("LOTE PARA PAGAMENTO"))) << tudo.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("007 - SAUDE - FUNDO MUNICIPAL"))) << tudo.toStdString();
    EXPECT_EQ(textos.count(TextoLoteNaoDefinido), 3) << tudo.toStdString();
    EXPECT_FALSE(tudo.contains(QStringLiteral("CRECHE"))) << tudo.toStdString();
    EXPECT_FALSE(tudo.contains(QStringLiteral("OUTRA"))) << tudo.toStdString();

    // Secretariat, then department, then its sectors, in code order.
    auto posicao = [&](const QString &texto) { return textos.indexOf(texto); };
    const QStringList ordem{QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO"), QStringLiteral("DEPARTAMENTO DE RECURSOS HUMANOS"),
                            QStringLiteral("SETOR DE PESSOAL"), QStringLiteral("DEPARTAMENTO DE FINANÇAS"),
                            QStringLiteral("TESOURARIA"), QStringLiteral("SECRETARIA DE EDUCAÇÃO"),
                            QStringLiteral("ESCOLA MUNICIPAL MONTEIRO LOBATO"), QStringLiteral("SECRETARIA DE SAÚDE"),
                            QStringLiteral("UNIDADE BÁSICA DE SAÚDE DO CENTRO")};
    for (int i = 0; i < ordem.size(); ++i) {
        SCOPED_TRACE(ordem[i].toStdString());
        ASSERT_GE(posicao(ordem[i]), 0) << tudo.toStdString();
        if (i > 0) {
            EXPECT_GT(posicao(ordem[i]), posicao(ordem[i - 1]));
        }
    }
}

TEST_F(SectorsScreen, BatchAndDebitAccountAreChosenByTheirNames)
{
    demo();
    exec(QStringLiteral("INSERT INTO LOTES (LOTE, DESCRICAO) VALUES (3, 'ADMINISTRACAO')"));
    exec(QStringLiteral("INSERT INTO CONTA_DEB (CODIGO, BANCO, TITULAR) VALUES (5, '001', 'FUNDO GERAL')"));
    abre(1);
    ASSERT_EQ(tela->CBLote->count(), 1);
    EXPECT_EQ(tela->CBLote->itemText(0), QStringLiteral("ADMINISTRACAO"));
    EXPECT_EQ(tela->CBContaDeb->itemText(0), QStringLiteral("FUNDO GERAL"));

    ASSERT_TRUE(tela->BarraSet->cadastro().click(CadastroPadrao::Alterar));
    tela->CBLote->setKeyValue(3);
    tela->CBContaDeb->setKeyValue(5);
    ASSERT_TRUE(tela->BarraSet->cadastro().click(CadastroPadrao::Salvar)) << mensagens().toStdString();
    const auto r = exec(QStringLiteral("select LOTE, CONTA_DEB from SETORES where CODIGO = '001001001' and EMPRESA = 1"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 3);
    EXPECT_EQ(r.rows[0][1].toInt(), 5);
}

TEST_F(SectorsScreen, TheBatchTextReadsTheBatchDescription)
{
    exec(QStringLiteral("INSERT INTO LOTES (LOTE, DESCRICAO) VALUES (12, 'EDUCACAO')"));
    db::Connection &con = DMDados->TOLV.connection();
    EXPECT_EQ(TextoLoteSetor(con, 12), QStringLiteral("012 - EDUCACAO"));
    EXPECT_EQ(TextoLoteSetor(con, 0), TextoLoteNaoDefinido);
    EXPECT_EQ(TextoLoteSetor(con, 13), TextoLoteNaoDefinido);
    EXPECT_EQ(TextoLoteSetor(con, QVariant()), TextoLoteNaoDefinido);
}

// "Imprimir" offers the sector table and the employees by sector; the latter previews the
// company's employees grouped under their sectors.
TEST_F(SectorsScreen, ImprimirOffersTheSectorTableAndTheEmployeesOfTheSector)
{
    demo();
    registraTelasShell();
    abre(1);
    ASSERT_NE(tela->BTImprimir->menu(), nullptr);
    QStringList entradas;
    for (QAction *a : tela->BTImprimir->menu()->actions())
        entradas << a->text();
    EXPECT_EQ(entradas, (QStringList{QStringLiteral("Tabela de Setores"), QString::fromUtf8("Funcionários do Setor")}));
    EXPECT_TRUE(isActionRegistered(QStringLiteral("TFR_PrintFuncSet")));

    QStringList textos;
    prompter->answerModal([&](QObject *form) {
        if (auto *p = qobject_cast<report::ReportPreview *>(form))
            for (int i = 1; i <= p->report().pageCount(); ++i)
                textos << p->report().pageTexts(i);
        return int(mrCancel);
    });
    tela->FuncionariosSetor->trigger();
    const QString tudo = textos.join(QLatin1Char('|'));
    EXPECT_TRUE(textos.contains(QString::fromUtf8("ANTÔNIO CARLOS PEREIRA"))) << tudo.toStdString();
    EXPECT_TRUE(textos.contains(QString::fromUtf8("MARIA DAS DORES OLIVEIRA"))) << tudo.toStdString();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

// The register counts the active employees of a sector; "Funcionários do Setor" prints the
// same ones: an employee away or dismissed (CODAFT above 0) is not listed, and the list is
// left as the print found it.
TEST_F(SectorsScreen, EmployeesOfTheSectorPrintListsTheActiveOnes)
{
    demo();
    registraTelasShell();
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODAFT = 11 WHERE EMP = 1 AND NOME = ?"),
         {QString::fromUtf8("MARIA DAS DORES OLIVEIRA")});
    abre(1);
    QStringList textos;
    prompter->answerModal([&](QObject *form) {
        if (auto *p = qobject_cast<report::ReportPreview *>(form))
            for (int i = 1; i <= p->report().pageCount(); ++i)
                textos << p->report().pageTexts(i);
        return int(mrCancel);
    });
    tela->FuncionariosSetor->trigger();
    const QString tudo = textos.join(QLatin1Char('|'));
    EXPECT_TRUE(textos.contains(QString::fromUtf8("ANTÔNIO CARLOS PEREIRA"))) << tudo.toStdString();
    EXPECT_FALSE(textos.contains(QString::fromUtf8("MARIA DAS DORES OLIVEIRA"))) << tudo.toStdString();
    ASSERT_NE(DMRelat, nullptr);
    EXPECT_FALSE(DMRelat->CDS_RelCad->filtered());
}

TEST_F(SectorsScreen, TheMenuEntryOpensTheSectorScreen)
{
    registraTelasShell();
    ASSERT_TRUE(isScreenRegistered(QStringLiteral("TFR_Setores")));
    EXPECT_TRUE(isActionRegistered(QStringLiteral("TFR_PrintSetores")));
}

} // namespace
