// The help desk: who sees which tickets, what a ticket and a follow-up need, closing a
// ticket with its last follow-up, attachments, subjects and the ticket's printout.
#include "tools/Suporte.h"
#include "tools/screens/PrintSuporte.h"
#include "tools/screens/Suporte.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace zuzaz;

namespace {

// Works on literals only; text arriving as const char * goes through QString::fromLatin1 or
// fromUtf8 instead.
#define S QStringLiteral

constexpr int Ana = 101;      // ordinary user
constexpr int Beto = 102;     // ordinary user
constexpr int Suporte = 103;  // support staff (level 9)

// Each test gets a new fixture object, hence its own database holding three users, three subjects
// and four tickets, one open and one closed for each ordinary user. The session, the action
// registry and the screen's static file picker belong to the whole process, so SetUp saves or
// replaces them and TearDown puts them back or removes them; otherwise one test's login or picker
// would reach the next.
class SuporteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to be taken before the company and the login are changed, because TearDown
        // writes it back whole.
        anterior = sessao();
        sessao().CodEmpresa = 1;
        entra(Ana, 0);
        auto &c = db.connection();
        c.execute(S("INSERT INTO USUARIOS (CODUSU, NOME, NIVEL) VALUES (?, 'ANA', 0)"), {Ana});
        c.execute(S("INSERT INTO USUARIOS (CODUSU, NOME, NIVEL) VALUES (?, 'BETO', 0)"), {Beto});
        c.execute(S("INSERT INTO USUARIOS (CODUSU, NOME, NIVEL) VALUES (?, 'MARIA DO SUPORTE TEC', 9)"), {Suporte});
        c.execute(S("INSERT INTO ASSUNTOS (DESCRICAO) VALUES ('FOLHA DE PAGAMENTO')"));
        c.execute(S("INSERT INTO ASSUNTOS (DESCRICAO) VALUES ('FERIAS')"));
        c.execute(S("INSERT INTO ASSUNTOS (DESCRICAO) VALUES ('RESCISAO')"));
        // The order of these four calls matters. Ticket numbers grow as rows are inserted, so
        // betoFechado holds the highest number, which lets a later test find new tickets with
        // ID_CHAMADO > betoFechado, and anaFechado counts as newer than anaAberto.
        anaAberto = chamado(Ana, "0");
        anaFechado = chamado(Ana, "1");
        betoAberto = chamado(Beto, "0");
        betoFechado = chamado(Beto, "1");
        unregisterAction(S("TFR_VerPDF"));
        // Takes the viewer's place: it notes the path it was asked to open and reports success, so
        // a test can check the document without a window. It captures this, which is why TearDown
        // has to unregister it before the fixture is destroyed.
        registerAction(S("TFR_VerPDF"), [this](QWidget *, const QVariantMap &args) -> QVariant {
            abertos << args.value(S("documento")).toString();
            return true;
        });
        // Kept because the attachment test installs a picker that refers to one of its own local
        // variables, which is gone once the test body ends.
        escolhaAnterior = TFR_Suporte::escolheArquivo;
    }
    void TearDown() override
    {
        unregisterAction(S("TFR_VerPDF"));
        TFR_Suporte::escolheArquivo = escolhaAnterior;
        sessao() = anterior;
    }

    // Changes only the user and the level; the company stays 1. Tests that need support call it
    // before building the screen, since what the screen shows depends on who is logged in.
    static void entra(int usuario, int nivel)
    {
        sessao().CodUsuario = usuario;
        sessao().NivelUsuario = nivel;
    }
    // Inserts a ticket directly, without the rules of the screen, and returns the number the
    // database gave it. Everything but the owner and the status is fixed: opened on 2 March at
    // 09:30, due two days later, subject FERIAS. Status "0" is open and "1" is closed; a ticket
    // inserted as closed here gets no closing date or time.
    int chamado(int usuario, const char *status)
    {
        return db.connection()
            .execute(S("INSERT INTO CHAMADOS (DATA_INI, HORA_INI, ID_USUARIO, STATUS, URGENCIA, DATA_LIMITE, ID_ASSUNTO) "
                       "VALUES (?, '09:30:00', ?, ?, 'B', ?, (SELECT ID_ASSUNTO FROM ASSUNTOS WHERE DESCRICAO = 'FERIAS')) "
                       "RETURNING ID_CHAMADO"),
                     {QDate(2026, 3, 2), usuario, QString::fromLatin1(status), QDate(2026, 3, 4)})
            .rows[0][0]
            .toInt();
    }
    // Walks the dataset to its end and leaves the cursor there, so a caller that reads a field
    // afterwards has to position it again. A set drops the order of the rows, which therefore
    // needs a check of its own.
    std::set<int> ids(ClientDataSet *c)
    {
        std::set<int> r;
        for (c->first(); !c->eof(); c->next())
            r.insert(c->fieldByName(S("ID_CHAMADO")).asInteger());
        return r;
    }
    // Gives the first column of the first row, or a null QVariant when nothing matches; toInt()
    // then yields 0 and toString() an empty text.
    QVariant valor(const QString &sql, const std::vector<QVariant> &p = {})
    {
        const auto r = db.connection().execute(sql, p);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
    // A follow-up dated 3 March at 10:00 with its last member left empty. The text is read as
    // UTF-8, so accents in the source survive.
    NovoDetalhe detalhe(int id, int usuario, const char *texto)
    {
        return {id, usuario, QDate(2026, 3, 3), QTime(10, 0), QString::fromUtf8(texto), {}};
    }

    Sessao anterior;
    // The screens are local to each test body and use this connection, so they are destroyed
    // before the database is.
    test::TestDatabase db;
    // Stands in for the dialogs: answers are queued before the click that will ask, and the
    // questions and messages are read back afterwards.
    test::ScopedPrompter prompts;
    QTemporaryDir pasta;
    QStringList abertos;
    std::function<QString(QWidget *)> escolhaAnterior;
    int anaAberto = 0, anaFechado = 0, betoAberto = 0, betoFechado = 0;
};

TEST_F(SuporteTest, EachUserSeesOnlyHisOwnTicketsAndSupportSeesEverybodys)
{
    using Sit = SituacaoChamados;
    const struct {
        const char *nome;
        int nivel;
        int logado;
        // Empty means that no particular user was picked in the filter.
        std::optional<int> escolhido;
        Sit situacao;
        std::set<int> esperados;
    } casos[] = {
        {"ordinary user, open", 0, Ana, {}, Sit::Abertos, {anaAberto}},
        {"ordinary user, all", 0, Ana, {}, Sit::Todos, {anaAberto, anaFechado}},
        {"ordinary user, closed", 0, Ana, {}, Sit::Fechados, {anaFechado}},
        {"ordinary user asking for another user still sees his own", 0, Ana, Beto, Sit::Todos, {anaAberto, anaFechado}},
        {"level 8 is not support", 8, Beto, {}, Sit::Todos, {betoAberto, betoFechado}},
        {"support, every open ticket", 9, Suporte, {}, Sit::Abertos, {anaAberto, betoAberto}},
        {"support, everything", 9, Suporte, {}, Sit::Todos, {anaAberto, anaFechado, betoAberto, betoFechado}},
        {"support, one user's closed", 9, Suporte, Beto, Sit::Fechados, {betoFechado}},
    };
    for (const auto &caso : casos) {
        // Checks the rule without a screen: the filter's condition goes into the real query and
        // the rows that come back are compared. The filter brings the parameters of its own
        // condition, and the company is added beside them.
        const FiltroChamados f = FiltroChamadosVisiveis(caso.nivel, caso.logado, caso.escolhido, caso.situacao);
        QVariantMap p = f.parametros;
        p.insert(S("WEMP"), 1);
        const auto r = db.connection().executeNamed(ConsultaChamados(f.condicao), p);
        std::set<int> achados;
        for (const auto &l : r.rows)
            achados.insert(l[0].toInt());
        // The case name is printed on failure, since all cases share this line.
        EXPECT_EQ(achados, caso.esperados) << caso.nome;
    }
}

TEST_F(SuporteTest, TheScreenShowsTheUsersOwnOpenTicketsAndItsFilterNeverWidensThem)
{
    TFR_Suporte tela(&db.connection());
    tela.show();
    EXPECT_EQ(ids(tela.Chamados_CDS), std::set<int>{anaAberto});
    EXPECT_TRUE(tela.CBUsuario->isHidden());
    // The enum value is used as the index in the radio group, so the enum and the items on the
    // screen must keep the same order.
    tela.RGSituacao->setItemIndex(int(SituacaoChamados::Todos));
    tela.BitBtn1Click();
    EXPECT_EQ(ids(tela.Chamados_CDS), (std::set<int>{anaAberto, anaFechado}));
    // Newest first.
    tela.Chamados_CDS->first();
    // Both tickets were opened on the same date at the same time, so date and hour cannot decide;
    // the higher number has to come first.
    EXPECT_EQ(tela.Chamados_CDS->fieldByName(S("ID_CHAMADO")).asInteger(), anaFechado);
    // displayText() gives the wording shown to the user, while asString() on the same field gives
    // the stored code, "0" or "1".
    EXPECT_EQ(tela.Chamados_CDS->fieldByName(S("STATUS")).displayText(), S("Fechado"));

    entra(Suporte, 9);
    TFR_Suporte suporte(&db.connection());
    suporte.show();
    EXPECT_EQ(ids(suporte.Chamados_CDS), (std::set<int>{anaAberto, betoAberto}));
    EXPECT_FALSE(suporte.CBUsuario->isHidden());
    // The combo is searched by the user code kept as item data, not by the name shown.
    suporte.CBUsuario->setCurrentIndex(suporte.CBUsuario->findData(Beto));
    suporte.RGSituacao->setItemIndex(int(SituacaoChamados::Todos));
    suporte.BitBtn1Click();
    EXPECT_EQ(ids(suporte.Chamados_CDS), (std::set<int>{betoAberto, betoFechado}));
}

// These functions touch neither screen nor database. Those named Recusa return the message to
// show, or an empty string when the value is accepted, so callers must test for empty and not for
// true or false.
TEST_F(SuporteTest, RulesBeforeSaving)
{
    const QDate d(2026, 3, 10);
    // The default is two days after the opening: the 10th gives the 12th.
    EXPECT_EQ(DataLimitePadrao(d), QDate(2026, 3, 12));
    EXPECT_EQ(RecusaDataLimite(d, d.addDays(-1)), S("Data limete não pode ser inferior da data de abertura do chamado"));
    EXPECT_EQ(RecusaDataLimite(d, d), QString());  // due the same day is fine
    // An invalid QDate stands for a ticket with no due date, which is accepted.
    EXPECT_EQ(RecusaDataLimite(d, QDate()), QString());
    EXPECT_EQ(RecusaUrgencia(QString()), S("Preencha o campo Urgência"));
    // A lone space counts as not filled in.
    EXPECT_EQ(RecusaUrgencia(S(" ")), S("Preencha o campo Urgência"));
    EXPECT_EQ(RecusaUrgencia(S("M")), QString());
    // -1 is the index of a radio group with nothing chosen. Both real answers, 0 and 1, pass; the
    // rule only demands that one was given.
    EXPECT_EQ(RecusaFechar(-1), S("Marque a opção Fechar ??"));
    EXPECT_EQ(RecusaFechar(0), QString());
    EXPECT_EQ(RecusaFechar(1), QString());
    // "/home/ana/" has 10 characters, so 90 more make exactly 100 and pass, while 91 make 101 and
    // are refused. The limit applies to the whole path, not to the file name alone.
    EXPECT_EQ(RecusaArquivoAnexo(S("/home/ana/") + QString(90, QLatin1Char('a'))), QString());  // exactly 100
    EXPECT_TRUE(RecusaArquivoAnexo(S("/home/ana/") + QString(91, QLatin1Char('a'))).contains(S("cabem 100")));
    // The text is put in capitals, accents included, and gets a trailing % so that it matches by
    // prefix.
    EXPECT_EQ(PadraoAssunto(S("fér")), S("FÉR%"));
}

// Calls the saving rule directly. The flag says whether to close the ticket, the date and time are
// the moment of closing, and the last argument is the level of whoever is writing.
TEST_F(SuporteTest, AFollowUpClosesTheTicketWithItOrNotAtAll)
{
    auto &c = db.connection();
    const QDateTime quando(QDate(2026, 3, 3), QTime(11, 15));

    GravaDetalheChamado(c, detalhe(anaAberto, Ana, "primeiro"), false, quando, 0);
    EXPECT_EQ(valor(S("SELECT STATUS FROM CHAMADOS WHERE ID_CHAMADO = ?"), {anaAberto}).toString(), S("0"));

    // The closing moment comes from quando, 11:15, and not from the follow-up's own time, 10:00,
    // so the checks below tell the two apart.
    GravaDetalheChamado(c, detalhe(anaAberto, Suporte, "resolvido"), true, quando, 9);
    const auto r = c.execute(S("SELECT STATUS, DATA_FIM, HORA_FIM FROM CHAMADOS WHERE ID_CHAMADO = ?"), {anaAberto});
    EXPECT_EQ(r.rows[0][0].toString(), S("1"));
    EXPECT_EQ(r.rows[0][1].toDate(), quando.date());
    EXPECT_EQ(r.rows[0][2].toTime(), quando.time());
    // The follow-up that closes the ticket is stored as well, so there are two rows.
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM CHAMADOS_DET WHERE ID_CHAMADO = ?"), {anaAberto}).toInt(), 2);

    // Refusals write nothing: a closed ticket, another user's ticket, a ticket gone.
    const struct {
        const char *nome;
        NovoDetalhe d;
        int nivel;
        const char *mensagem;
    } recusas[] = {
        {"closed", detalhe(anaAberto, Ana, "mais um"), 0, "está fechado e não recebe novos acompanhamentos"},
        {"another user's", detalhe(betoAberto, Ana, "intrometido"), 0, "é de outro usuário"},
        {"gone", detalhe(99999, Ana, "nada"), 0, "não existe mais"},
    };
    // Each refused call also asks to close the ticket. If only half of it were undone, either this
    // count or the status of Beto's ticket would show it.
    const int antes = valor(S("SELECT COUNT(*) FROM CHAMADOS_DET")).toInt();
    for (const auto &caso : recusas) {
        try {
            GravaDetalheChamado(c, caso.d, true, quando, caso.nivel);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << caso.nome << ": not refused";
        } catch (const Recusa &e) {
            EXPECT_TRUE(e.mensagem.contains(QString::fromUtf8(caso.mensagem))) << caso.nome << ": " << e.what();
        }
    }
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM CHAMADOS_DET")).toInt(), antes);
    EXPECT_EQ(valor(S("SELECT STATUS FROM CHAMADOS WHERE ID_CHAMADO = ?"), {betoAberto}).toString(), S("0"));
    // The refusals must not leave a transaction open, because the next call uses the same
    // connection.
    EXPECT_FALSE(c.inTransaction());
    // Support answers anybody's ticket.
    EXPECT_GT(GravaDetalheChamado(c, detalhe(betoAberto, Suporte, "vou ver"), false, quando, 9), 0);
}

// Follows one ticket through the whole screen: pick or add a subject, choose the employee, be
// refused for want of an urgency, save, and land in the first follow-up, which is then cancelled.
TEST_F(SuporteTest, ANewTicketNeedsAnUrgencyThenStartsItsFirstFollowUp)
{
    TFR_Suporte tela(&db.connection());
    tela.show();
    tela.BTNovClick();
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabAssuntos);
    // The subject typed is listed by prefix and stored in capitals.
    tela.Edit1->setText(S("fe"));
    EXPECT_EQ(tela.Assuntos_CDS->recordCount(), 1);
    tela.Edit1->setText(S("' OR 1=1 --"));  // searched for as typed, never run
    EXPECT_EQ(tela.Assuntos_CDS->recordCount(), 0);
    tela.Edit1->setText(S("impressão de guias"));
    prompts->answerConfirm(true);
    tela.NovAssClick();
    EXPECT_EQ(prompts->questions(), QStringList{S("Confirma inclusão de assunto")});
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM ASSUNTOS WHERE DESCRICAO = 'IMPRESSÃO DE GUIAS'")).toInt(), 1);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabChamados);
    EXPECT_EQ(tela.Chamados_CDS->fieldByName(S("ASSUNTO")).asString(), S("IMPRESSÃO DE GUIAS"));
    EXPECT_FALSE(tela.BTSal->isHidden());
    EXPECT_TRUE(tela.BTNov->isHidden());
    EXPECT_TRUE(tela.NovD->isHidden());
    EXPECT_FALSE(tela.BTLocFun->isHidden());
    // The employee the ticket concerns, from the session company (a namesake code elsewhere is not him).
    db.connection().execute(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (7, 1, 'JOSE DA SILVA')"));
    db.connection().execute(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (7, 2, 'OUTRA EMPRESA')"));
    // TearDown does not restore this picker, so the test puts it back itself right after the
    // click.
    const auto escolhaFuncAnterior = TFR_Suporte::escolheFuncionario;
    TFR_Suporte::escolheFuncionario = [](QWidget *) { return 7; };
    tela.BTLocFunClick();
    TFR_Suporte::escolheFuncionario = escolhaFuncAnterior;
    EXPECT_EQ(tela.Chamados_CDS->fieldByName(S("NOMEFUNC")).asString(), S("JOSE DA SILVA"));

    // The refusal leaves the dataset in Insert, so what was filled in is kept and the same ticket
    // can be saved on the second try.
    tela.BTSalClick();
    EXPECT_EQ(prompts->messages(), QStringList{S("Preencha o campo Urgência")});
    EXPECT_EQ(tela.Chamados_CDS->state(), DataSetState::Insert);

    // Index 1 is stored as "M", as the query below confirms.
    tela.RGUrgencia->setItemIndex(1);
    tela.BTSalClick();
    // Numbers above betoFechado can only belong to tickets created in this test, so exactly one
    // row is expected.
    const auto r = db.connection().execute(
        S("SELECT C.ID_CHAMADO, C.URGENCIA, C.ID_USUARIO, C.STATUS, C.DATA_LIMITE, A.DESCRICAO FROM CHAMADOS C "
          "JOIN ASSUNTOS A ON A.ID_ASSUNTO = C.ID_ASSUNTO WHERE C.ID_CHAMADO > ?"),
        {betoFechado});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][1].toString(), S("M"));
    EXPECT_EQ(r.rows[0][2].toInt(), Ana);
    EXPECT_EQ(r.rows[0][3].toString(), S("0"));
    EXPECT_EQ(r.rows[0][4].toDate(), QDate::currentDate().addDays(2));
    EXPECT_EQ(valor(S("SELECT MATFUN FROM CHAMADOS WHERE ID_CHAMADO = ?"), {r.rows[0][0]}).toInt(), 7);
    EXPECT_EQ(tela.Chamados_CDS->fieldByName(S("NOMEFUNC")).asString().trimmed(), S("JOSE DA SILVA"));
    // The list is on the new ticket, and its first follow-up is being written.
    EXPECT_EQ(tela.Chamados_CDS->fieldByName(S("ID_CHAMADO")).asInteger(), r.rows[0][0].toInt());
    EXPECT_EQ(tela.ChamadosDet_CDS->state(), DataSetState::Insert);
    EXPECT_FALSE(tela.SalD->isHidden());
    EXPECT_TRUE(tela.PanelChamado->isHidden());

    // The ticket was already saved by BTSalClick, so cancelling drops only the unsaved follow-up:
    // one ticket remains, with no follow-ups.
    tela.CanDClick();
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM CHAMADOS WHERE ID_CHAMADO = ?"), {r.rows[0][0]}).toInt(), 1);
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM CHAMADOS_DET WHERE ID_CHAMADO = ?"), {r.rows[0][0]}).toInt(), 0);
}

// The list is filtered to Beto's tickets while the new one belongs to the support user, so the
// filter leaves it out. The follow-up must take the number of the ticket just saved and not that
// of a row the list happens to be on.
TEST_F(SuporteTest, ANewTicketHiddenByTheFilterStillGetsItsOwnFollowUp)
{
    entra(Suporte, 9);
    TFR_Suporte tela(&db.connection());
    tela.show();
    tela.CBUsuario->setCurrentIndex(tela.CBUsuario->findData(Beto));
    tela.BitBtn1Click();
    tela.BTNovClick();
    tela.BTFecClick();
    tela.RGUrgencia->setItemIndex(2);
    tela.BTSalClick();
    // The highest number is the ticket just saved, as numbers only grow here.
    const int novo = valor(S("SELECT MAX(ID_CHAMADO) FROM CHAMADOS")).toInt();
    EXPECT_EQ(tela.ChamadosDet_CDS->fieldByName(S("ID_CHAMADO")).asInteger(), novo);
}

TEST_F(SuporteTest, ADueDateBeforeTheOpeningIsResetAndAnUnsavedTicketIsNotDroppedOnClose)
{
    TFR_Suporte tela(&db.connection());
    tela.show();
    tela.BTNovClick();
    tela.BTFecClick();
    tela.Chamados_CDS->fieldByName(S("DATA_LIMITE")).setValue(QDate::currentDate().addDays(-1));
    // Called directly because the test never moves the focus out of the field. The date is put
    // back to the default, today plus two days, and the ticket stays in insertion.
    tela.DBEdit2Exit();
    EXPECT_EQ(prompts->messages(), QStringList{S("Data limete não pode ser inferior da data de abertura do chamado")});
    EXPECT_EQ(tela.Chamados_CDS->fieldByName(S("DATA_LIMITE")).asDateTime().date(), QDate::currentDate().addDays(2));
    EXPECT_EQ(tela.Chamados_CDS->state(), DataSetState::Insert);

    // Closing the screen with the ticket unsaved asks first; No keeps it.
    prompts->answerConfirm(false);
    tela.BitBtn10Click();
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(tela.Chamados_CDS->state(), DataSetState::Insert);
    prompts->answerConfirm(true);
    // Closing by way of reject() has to ask the same question as the button, which is why two
    // questions are counted below.
    tela.reject();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(prompts->questions().size(), 2);
    // Four is the number of tickets SetUp made, so the abandoned one left nothing behind.
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM CHAMADOS")).toInt(), 4);
}

TEST_F(SuporteTest, FollowUpsAskWhetherToCloseAndAClosedTicketTakesNoMore)
{
    TFR_Suporte tela(&db.connection());
    tela.show();
    // A follow-up is written for the current ticket, so the cursor has to be placed first.
    ASSERT_TRUE(tela.Chamados_CDS->locate(S("ID_CHAMADO"), {anaAberto}));

    tela.NovDClick();
    tela.DBMemo1->setPlainText(S("A folha não fecha"));
    // No option is chosen yet, so RecusaFechar receives -1; the follow-up stays in insertion with
    // its text.
    tela.SalDClick();
    EXPECT_EQ(prompts->messages(), QStringList{S("Marque a opção Fechar ??")});
    EXPECT_EQ(tela.ChamadosDet_CDS->state(), DataSetState::Insert);

    tela.RGFechar->setItemIndex(1);  // "Não"
    tela.SalDClick();
    EXPECT_EQ(tela.ChamadosDet_CDS->recordCount(), 1);
    EXPECT_EQ(tela.ChamadosDet_CDS->fieldByName(S("DETALHE")).asString(), S("A folha não fecha"));
    EXPECT_EQ(tela.Chamados_CDS->fieldByName(S("STATUS")).asString(), S("0"));
    EXPECT_FALSE(tela.NovD->isHidden());
    EXPECT_FALSE(tela.BtExc->isHidden());

    tela.NovDClick();
    tela.DBMemo1->setPlainText(S("Resolvido"));
    // Index 0 means close and 1 means leave open, the reverse of how a 0/1 flag usually reads.
    tela.RGFechar->setItemIndex(0);  // "Sim"
    tela.SalDClick();
    EXPECT_EQ(tela.ChamadosDet_CDS->recordCount(), 2);
    EXPECT_EQ(valor(S("SELECT STATUS FROM CHAMADOS WHERE ID_CHAMADO = ?"), {anaAberto}).toString(), S("1"));
    // Still the current ticket (closed now), with neither follow-up buttons nor "Exclui".
    EXPECT_EQ(tela.Chamados_CDS->fieldByName(S("ID_CHAMADO")).asInteger(), anaAberto);
    for (QPushButton *b : {tela.NovD, tela.ExcD, tela.SalD, tela.BtExc})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_FALSE(tela.BTNov->isHidden());
}

TEST_F(SuporteTest, AnAttachedFileOpensInTheViewer)
{
    const QString arquivo = pasta.filePath(S("erro.pdf"));
    QFile f(arquivo);
    // A real file is needed because the viewer button looks for it on disk before opening it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    TFR_Suporte::escolheArquivo = [&](QWidget *) { return arquivo; };

    TFR_Suporte tela(&db.connection());
    tela.show();
    // No locate is needed: Ana's list of open tickets holds a single row.
    tela.NovDClick();
    EXPECT_FALSE(tela.BTAnexa->isHidden());
    EXPECT_TRUE(tela.BTVer->isHidden());
    tela.BTAnexaClick();
    tela.RGFechar->setItemIndex(1);
    tela.SalDClick();
    // The path is stored just as it was picked and the file is not copied, so the attachment
    // depends on the original staying where it is.
    EXPECT_EQ(valor(S("SELECT PASTA_ARQUIVO FROM CHAMADOS_DET WHERE ID_CHAMADO = ?"), {anaAberto}).toString(), arquivo);
    EXPECT_FALSE(tela.BTVer->isHidden());
    tela.BTVerClick();
    EXPECT_EQ(abertos, QStringList{arquivo});

    QFile::remove(arquivo);
    // With the file gone the viewer is not called, so the list of opened documents keeps its one
    // entry and the user gets a message with the path.
    tela.BTVerClick();
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(prompts->messages(), QStringList{S("Arquivo não localizado: ") + arquivo});
}

TEST_F(SuporteTest, DeletingATicketTakesItsFollowUpsAndAClosedOneStays)
{
    auto &c = db.connection();
    // Written before the screen is built, so the screen loads the ticket with its follow-ups
    // already in place.
    GravaDetalheChamado(c, detalhe(anaAberto, Ana, "um"), false, QDateTime::currentDateTime(), 0);
    GravaDetalheChamado(c, detalhe(anaAberto, Ana, "dois"), false, QDateTime::currentDateTime(), 0);

    TFR_Suporte tela(&db.connection());
    tela.show();
    ASSERT_TRUE(tela.Chamados_CDS->locate(S("ID_CHAMADO"), {anaAberto}));
    prompts->answerConfirm(true);
    tela.BtExcClick();
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM CHAMADOS WHERE ID_CHAMADO = ?"), {anaAberto}).toInt(), 0);
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM CHAMADOS_DET WHERE ID_CHAMADO = ?"), {anaAberto}).toInt(), 0);

    // A closed ticket is not in the initial list, so the filter has to change before it can be
    // located.
    tela.RGSituacao->setItemIndex(int(SituacaoChamados::Fechados));
    tela.BitBtn1Click();
    ASSERT_TRUE(tela.Chamados_CDS->locate(S("ID_CHAMADO"), {anaFechado}));
    // Cleared so that questions() holds only what the next click asks. An empty list then shows
    // that the refusal comes before any confirmation.
    prompts->clear();
    tela.BtExcClick();  // the button is hidden; the rule holds all the same
    EXPECT_TRUE(prompts->questions().isEmpty());
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM CHAMADOS WHERE ID_CHAMADO = ?"), {anaFechado}).toInt(), 1);
}

TEST_F(SuporteTest, ThePrintoutShowsTheTicketAndEachFollowUp)
{
    auto &c = db.connection();
    const QDateTime fim(QDate(2026, 3, 5), QTime(16, 0));
    GravaDetalheChamado(c, detalhe(anaAberto, Ana, "A guia do FGTS saiu sem o 13º"), false, fim, 0);
    // The follow-up is timed 15:59 and the closing 16:00.
    GravaDetalheChamado(c, {anaAberto, Suporte, QDate(2026, 3, 5), QTime(15, 59), S("Corrigido na versão nova."), {}},
                        true, fim, 9);

    const ChamadoImpresso dados = LeChamadoImpresso(c, anaAberto);
    EXPECT_EQ(dados.abertoPor, S("ANA"));
    EXPECT_EQ(dados.assunto, S("FERIAS"));
    EXPECT_EQ(dados.situacao, S("Fechado"));
    EXPECT_EQ(dados.dataFim, fim.date());
    ASSERT_EQ(dados.detalhes.size(), 2u);
    EXPECT_EQ(dados.detalhes[1].usuario, S("MARIA DO SUPORT"));  // first 15 characters

    TFR_PrintSuporte impresso(dados, nullptr);
    // Lays the report out in memory, so its text can be read without a printer. The separator
    // keeps a match from running across two neighbouring pieces of text.
    const report::PreparedReport p = impresso.RLReport1->prepare();
    const QString texto = p.pageTexts(1).join(S(" | "));
    for (const QString &t : {S("DETALHES DO CHAMADO"), S("CHAMADO NR"), QString::number(anaAberto), S("ABEERTO POR"),
                             S("ANA"), S("ASSUNTO"), S("FERIAS"), S("Fechado"), S("05/03/2026"), S("USUÁRIO"),
                             S("DETALHES"), S("A guia do FGTS saiu sem o 13º"), S("MARIA DO SUPORT"),
                             S("Corrigido na versão nova.")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // "MARIA DO SUPORT" is 15 characters; finding the sixteenth, the E, would mean that the name
    // was not cut.
    EXPECT_FALSE(texto.contains(S("MARIA DO SUPORTE")));

    // A ticket that does not exist is refused with an exception instead of giving an empty
    // printout.
    EXPECT_THROW(LeChamadoImpresso(c, 99999), Recusa);
}

} // namespace
