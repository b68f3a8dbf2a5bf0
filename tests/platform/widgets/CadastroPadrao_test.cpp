#include "WidgetTestSupport.h"

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::pressKey;
using zuzaz::test::typeText;

namespace {

// The buttons a clerk sees (shown within the bar, whether or not the window is on screen).
QStringList shownButtons(const MaintenanceBar &bar)
{
    QStringList out;
    for (QPushButton *b : {bar.BTNovo, bar.BTAlterar, bar.BTExcluir, bar.BTSalvar, bar.BTCancelar})
        if (b->isVisibleTo(&bar))
            out << b->text();
    return out;
}

class Maintenance : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.add(1, QStringLiteral("ANA"));
        data.add(2, QStringLiteral("BRUNO"));
        data.cds.first();
    }
    void TearDown() override { setVerificaAcesso(nullptr); }

    test::ScopedPrompter prompter;
    test::Pessoas data;
    MaintenanceBar bar{&data.ds};
};

TEST_F(Maintenance, ButtonsFollowBrowseEditAndInsert)
{
    const QStringList browsing{QStringLiteral("Novo"), QStringLiteral("Alterar"), QStringLiteral("Excluir")};
    const QStringList editing{QStringLiteral("Salvar"), QStringLiteral("Cancelar")};
    EXPECT_EQ(shownButtons(bar), browsing);

    bar.BTAlterar->click();
    EXPECT_EQ(data.cds.state(), DataSetState::Edit);
    EXPECT_EQ(shownButtons(bar), editing);
    bar.BTCancelar->click();
    EXPECT_EQ(data.cds.state(), DataSetState::Browse);
    EXPECT_EQ(shownButtons(bar), browsing);

    bar.BTNovo->click();
    EXPECT_EQ(data.cds.state(), DataSetState::Insert);
    EXPECT_EQ(shownButtons(bar), editing);
    // The state changed by code is followed the same way.
    data.cds.cancel();
    EXPECT_EQ(shownButtons(bar), browsing);
    data.cds.edit();
    EXPECT_EQ(shownButtons(bar), editing);
}

TEST_F(Maintenance, ExtraWidgetsFollowTheState)
{
    QPushButton *fechar = bar.addFechar();
    QWidget lookup(&bar);
    QWidget grid(&bar);
    bar.cadastro().showWhileEditing(&lookup);
    bar.cadastro().enableWhileBrowsing(&grid);
    EXPECT_TRUE(fechar->isVisibleTo(&bar));
    EXPECT_FALSE(lookup.isVisibleTo(&bar));
    EXPECT_TRUE(grid.isEnabled());
    data.cds.edit();
    EXPECT_FALSE(fechar->isVisibleTo(&bar));
    EXPECT_TRUE(lookup.isVisibleTo(&bar));
    EXPECT_FALSE(grid.isEnabled());
}

TEST_F(Maintenance, SalvarWritesWhatWasTypedPostsAndApplies)
{
    DBEdit nome(&data.ds, QStringLiteral("NOME"));
    bar.BTAlterar->click();
    nome.selectAll();
    typeText(&nome, QStringLiteral("ANITA"));  // still in the box: Save writes it first
    bar.BTSalvar->click();
    EXPECT_EQ(data.cds.state(), DataSetState::Browse);
    EXPECT_EQ(data[QStringLiteral("NOME")].asString(), QStringLiteral("ANITA"));
    EXPECT_EQ(data.cds.changeCount(), 0);  // applied at once
}

TEST_F(Maintenance, SalvarStopsOnARefusedValueAndOnABeforeHook)
{
    DBEdit nasc(&data.ds, QStringLiteral("DNASCTO"));
    bar.BTAlterar->click();
    typeText(&nasc, QStringLiteral("30022026"));
    bar.BTSalvar->click();
    EXPECT_EQ(data.cds.state(), DataSetState::Edit);
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().front().contains(QStringLiteral("'30/02/2026'")));

    nasc.setCursorPosition(0);
    typeText(&nasc, QStringLiteral("28"));
    bool checked = false;
    bar.cadastro().setBefore(CadastroPadrao::Salvar, [&] {
        checked = true;
        // The hook sees the typed value already in the field.
        EXPECT_EQ(data[QStringLiteral("DNASCTO")].asDate(), QDate(2026, 2, 28));
        ShowMessage(QStringLiteral("Informe numero do telefone com DDD no formato (xx)nnnn-nnnn ..."));
        return false;
    });
    bar.BTSalvar->click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(data.cds.state(), DataSetState::Edit);
    bar.cadastro().setBefore(CadastroPadrao::Salvar, nullptr);
    bar.BTSalvar->click();
    EXPECT_EQ(data.cds.state(), DataSetState::Browse);
    EXPECT_EQ(data[QStringLiteral("DNASCTO")].asDate(), QDate(2026, 2, 28));
}

TEST_F(Maintenance, LeavingARefusedDateForSalvarShowsTheMessageOnce)
{
    DBEdit nasc(&data.ds, QStringLiteral("DNASCTO"));
    bar.BTAlterar->click();
    typeText(&nasc, QStringLiteral("30022026"));
    test::leave(&nasc);  // the click on Salvar takes the focus first
    bar.BTSalvar->click();
    EXPECT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(data.cds.state(), DataSetState::Edit);
}

TEST_F(Maintenance, CancelarDropsWhatWasTypedWithoutCheckingIt)
{
    DBEdit nasc(&data.ds, QStringLiteral("DNASCTO"));
    bar.BTAlterar->click();
    typeText(&nasc, QStringLiteral("3002"));
    bar.BTCancelar->click();
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(data.cds.state(), DataSetState::Browse);
    EXPECT_EQ(nasc.displayText(), QString());
}

TEST_F(Maintenance, RightsAreCheckedBeforeNewAlterAndDelete)
{
    std::vector<std::pair<Operacao, QString>> asked;
    setVerificaAcesso([&](Operacao op, const QString &tabela, ClientDataSet *ds) {
        asked.emplace_back(op, tabela);
        EXPECT_EQ(ds, &data.cds);
        if (op == Operacao::Incluir) {
            ShowMessage(QStringLiteral("Seu Nível de usuário não permite incluir registro nesta tabela"));
            return false;
        }
        return true;
    });
    bar.BTNovo->click();  // no table named: no check
    EXPECT_TRUE(asked.empty());
    data.cds.cancel();

    bar.cadastro().setTabela(QStringLiteral("FUNCIONARIOS"));
    bool beforeRan = false;
    bar.cadastro().setBefore(CadastroPadrao::Novo, [&] { return beforeRan = true; });
    bar.BTNovo->click();
    EXPECT_FALSE(beforeRan);
    EXPECT_EQ(data.cds.state(), DataSetState::Browse);
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Seu Nível de usuário não permite incluir registro nesta tabela")});

    bar.BTAlterar->click();
    EXPECT_EQ(data.cds.state(), DataSetState::Edit);
    data.cds.cancel();
    prompter->answerConfirm(false);
    bar.BTExcluir->click();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], std::make_pair(Operacao::Incluir, QStringLiteral("FUNCIONARIOS")));
    EXPECT_EQ(asked[1].first, Operacao::Alterar);
    EXPECT_EQ(asked[2].first, Operacao::Excluir);
}

TEST_F(Maintenance, ExcluirAsksThenDeletesAndAppliesAndSaysWhenEmpty)
{
    QStringList order;
    bar.cadastro().setBefore(CadastroPadrao::Excluir, [&] {
        order << QStringLiteral("audit");  // written before the question, whatever the answer
        return true;
    });
    prompter->answerConfirm(false);
    bar.BTExcluir->click();
    EXPECT_EQ(order, QStringList{QStringLiteral("audit")});
    EXPECT_EQ(prompter->questions(), QStringList{QStringLiteral("Excluir Este Registro ?")});
    EXPECT_EQ(data.cds.recordCount(), 2);

    prompter->answerConfirm(true);
    bar.BTExcluir->click();
    EXPECT_EQ(data.cds.recordCount(), 1);
    EXPECT_EQ(data.cds.changeCount(), 0);
    prompter->answerConfirm(true);
    bar.BTExcluir->click();
    EXPECT_EQ(data.cds.recordCount(), 0);

    prompter->clear();
    bar.BTExcluir->click();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo Vazio Excluir ???")});
    EXPECT_TRUE(prompter->questions().isEmpty());
}

TEST_F(Maintenance, HooksAroundAndInsteadOfTheActions)
{
    QStringList steps;
    CadastroPadrao &c = bar.cadastro();
    c.setAfter(CadastroPadrao::Novo, [&] {
        steps << QStringLiteral("after");
        data[QStringLiteral("CODIGO")].setAsInteger(3);
    });
    bar.BTNovo->click();
    EXPECT_EQ(steps, QStringList{QStringLiteral("after")});
    EXPECT_EQ(data[QStringLiteral("CODIGO")].asInteger(), 3);
    c.setAction(CadastroPadrao::Cancelar, [&] {
        steps << QStringLiteral("own cancel");
        data.cds.cancel();
    });
    bar.BTCancelar->click();
    EXPECT_EQ(steps.last(), QStringLiteral("own cancel"));
    EXPECT_EQ(data.cds.state(), DataSetState::Browse);
    // An Abort from a hook stops silently.
    c.setBefore(CadastroPadrao::Alterar, []() -> bool { throw Abort(); });
    EXPECT_FALSE(c.click(CadastroPadrao::Alterar));
    EXPECT_EQ(data.cds.state(), DataSetState::Browse);
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(Maintenance, AFailedPostReachesTheHandlerAndTheRowStaysInEdit)
{
    bar.BTNovo->click();  // CODIGO is required
    bar.BTSalvar->click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().front().contains(QStringLiteral("CODIGO")));
    EXPECT_EQ(data.cds.state(), DataSetState::Insert);
    EXPECT_TRUE(bar.BTSalvar->isVisibleTo(&bar));
}

// Against the database: Save writes the row at once, a key the database refuses is
// shown and the row stays pending.
TEST(MaintenanceDatabase, SalvarAppliesAtOnceAndARefusalIsShown)
{
    test::ScopedPrompter prompter;
    test::TestDatabase db;
    ClientDataSet cds(QStringLiteral("CDS_Secretarias"));
    cds.setConnection(&db.connection());
    cds.setCommandText(QStringLiteral("SELECT * FROM SECRETARIAS WHERE EMPRESA = :WEMP ORDER BY CODIGO"));
    cds.setKeyFields(QStringLiteral("CODIGO;EMPRESA"));
    cds.paramByName(QStringLiteral("WEMP")).setValue(7);
    cds.open();
    DataSource ds(&cds);
    MaintenanceBar bar(&ds);
    DBEdit nome(&ds, QStringLiteral("NOMESEC"));

    bar.cadastro().setAfter(CadastroPadrao::Novo, [&] {
        cds.fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("001"));
        cds.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(7);
    });
    bar.BTNovo->click();
    typeText(&nome, QStringLiteral("EDUCACAO"));
    bar.BTSalvar->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join('|').toStdString();
    const auto result = db.newConnection()->execute(
        QStringLiteral("SELECT NOMESEC FROM SECRETARIAS WHERE CODIGO = ? AND EMPRESA = ?"), {QStringLiteral("001"), 7});
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0][0].toString(), QStringLiteral("EDUCACAO"));

    // The same key again: the database refuses it and the user is told.
    bar.BTNovo->click();
    typeText(&nome, QStringLiteral("SAUDE"));
    bar.BTSalvar->click();
    EXPECT_EQ(prompter->messages().size(), 1);
    EXPECT_GT(cds.changeCount(), 0);
}

// A save the database refused keeps what was typed in the row, not written: closing
// the screen then asks before dropping it (No keeps the screen open for a retry), and
// the retry writes it.
TEST(MaintenanceDatabase, ARefusedSaveIsNotDroppedSilentlyWhenTheScreenCloses)
{
    test::ScopedPrompter prompter;
    test::TestDatabase db;
    db.connection().execute(QStringLiteral("INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('001', 7, 'EDUCACAO')"));
    ClientDataSet cds(QStringLiteral("CDS_Secretarias"));
    cds.setConnection(&db.connection());
    cds.setCommandText(QStringLiteral("SELECT * FROM SECRETARIAS WHERE EMPRESA = :WEMP ORDER BY CODIGO"));
    cds.setKeyFields(QStringLiteral("CODIGO;EMPRESA"));
    cds.setUpdateMode(UpdateMode::WhereChanged);
    cds.paramByName(QStringLiteral("WEMP")).setValue(7);
    cds.open();
    DataSource ds(&cds);
    QDialog tela;
    auto *layout = new QVBoxLayout(&tela);
    auto *nome = new DBEdit(&ds, QStringLiteral("NOMESEC"), &tela);
    auto *bar = new MaintenanceBar(&ds, &tela);
    layout->addWidget(nome);
    layout->addWidget(bar);
    tela.show();

    // Another workstation changes the same field meanwhile: this save is refused.
    bar->BTAlterar->click();
    nome->selectAll();
    typeText(nome, QStringLiteral("EDUCACAO E CULTURA"));
    db.newConnection()->execute(QStringLiteral("UPDATE SECRETARIAS SET NOMESEC = 'ENSINO' WHERE CODIGO = '001'"));
    bar->BTSalvar->click();
    ASSERT_EQ(prompter->messages().size(), 1);
    ASSERT_EQ(cds.changeCount(), 1);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NOMESEC")).asString(), QStringLiteral("EDUCACAO E CULTURA"));

    // Closing asks; No keeps the screen and the typed value.
    prompter->answerConfirm(false);
    pressKey(nome, Qt::Key_Escape);
    EXPECT_EQ(prompter->questions(), QStringList{TextoAbandonaAlteracoes});
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(cds.changeCount(), 1);
    prompter->answerConfirm(false);
    EXPECT_FALSE(tela.close());
    EXPECT_EQ(cds.changeCount(), 1);

    // The retry writes what was typed over the other workstation's value.
    bar->BTAlterar->click();
    bar->BTSalvar->click();
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(db.newConnection()->execute(QStringLiteral("SELECT NOMESEC FROM SECRETARIAS WHERE CODIGO = '001'"))
                  .rows[0][0].toString(),
              QStringLiteral("EDUCACAO E CULTURA"));

    // Refused again and the clerk chooses to drop it: the screen closes, the row is the
    // stored one.
    bar->BTAlterar->click();
    nome->selectAll();
    typeText(nome, QStringLiteral("SAUDE"));
    db.newConnection()->execute(QStringLiteral("UPDATE SECRETARIAS SET NOMESEC = 'ESPORTE' WHERE CODIGO = '001'"));
    bar->BTSalvar->click();
    ASSERT_EQ(cds.changeCount(), 1);
    prompter->answerConfirm(true);
    pressKey(nome, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(cds.changeCount(), 0);
}

} // namespace
