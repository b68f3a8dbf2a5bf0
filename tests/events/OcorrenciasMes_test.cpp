// The review of the month's open leave occurrences before the close: ending, changing
// and bringing them up to the new month, each whole or not at all, on the session
// company's rows only.
#include "data/ModuloDadosFixture.h"
#include "data/Sessao.h"
#include "events/OcorrenciasMes.h"
#include "events/screens/PrintAftMes.h"
#include "events/screens/ViraMesTela.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

class OcorrenciasDoMes : public ModuloDados {
protected:
    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        exec(QStringLiteral("DELETE FROM OCORRENCIAS"));
        // closing 12/2026, new month 01/2027
        ocorrencia(1, 1, 115, "2026-08-20", "2026-12-17");   // maternity ended in the closing month
        ocorrencia(2, 1, 115, "2026-09-14", "2027-01-12");   // maternity ending in the new month
        ocorrencia(3, 1, 115, "2026-10-03", "2027-01-31");   // ... on the 31st
        ocorrencia(4, 1, 115, "2026-11-02", "2027-03-01");   // ... after it
        ocorrencia(5, 1, 116, "2026-11-20", "2026-12-30");   // illness ended
        ocorrencia(6, 1, 116, "2026-12-01", nullptr);        // illness without an end
        ocorrencia(7, 1, 116, "2026-12-10", "2027-01-20");   // illness ending in the new month
        ocorrencia(8, 1, 113, "2026-10-01", "2026-11-30");   // work accident: not the rule's
        ocorrencia(1, 2, 115, "2026-08-20", "2026-12-17");   // another company's
    }
    void ocorrencia(int mat, int emp, int cod, const char *ini, const char *fim)
    {
        exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, STATUS, DIAS_PG, DIAS_PGAFT) "
                            "VALUES (?, ?, ?, ?, ?, 0, 9, 9)"),
             {mat, emp, cod, QDate::fromString(QString::fromLatin1(ini), Qt::ISODate),
              fim ? QVariant(QDate::fromString(QString::fromLatin1(fim), Qt::ISODate)) : QVariant()});
    }
    // "STATUS,DIAS_PG,DIAS_PGAFT,DATFIM" of an occurrence
    QString estado(int mat, int emp = 1)
    {
        const auto r = exec(QStringLiteral("SELECT STATUS, DIAS_PG, DIAS_PGAFT, DATFIM, DIAS_FGTS, MES_DECPG, MES_DECFGTS "
                                           "FROM OCORRENCIAS WHERE MATFUN = ? AND EMPRESA = ?"),
                            {mat, emp});
        const auto &l = r.rows.at(0);
        return QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
            .arg(l[0].toString(), l[1].toString(), l[2].toString(),
                 l[3].isNull() ? QStringLiteral("-") : l[3].toDate().toString(QStringLiteral("dd/MM/yyyy")),
                 l[4].toString(), l[5].toString(), l[6].toString());
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    ChaveOcorrencia chave(int mat, int cod, const char *ini)
    {
        return {mat, cod, QDate::fromString(QString::fromLatin1(ini), Qt::ISODate)};
    }
};

TEST_F(OcorrenciasDoMes, AtualizacaoParaONovoMes)
{
    const ResultadoOcorrencia r = AtualizaOcorrencias(con(), 1, QStringLiteral("012027"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.alteradas, 4);
    const struct {
        int mat;
        const char *esperado;
    } casos[] = {
        {1, "1,9,9,17/12/2026,0,0,0"},  // ended before the new month
        {2, "0,18,12,12/01/2027,0,0,0"},  // days of the new month: 12 on leave, 18 paid
        {3, "0,0,30,31/01/2027,0,0,0"},   // the month counts 30 days: never a negative paid count
        {4, "0,9,9,01/03/2027,0,0,0"},    // still on leave: untouched
        {5, "1,9,9,30/12/2026,0,0,0"},
        {6, "0,9,9,-,0,0,0"},
        {7, "0,9,9,20/01/2027,0,0,0"},    // illness day counts stay as typed
        {8, "0,9,9,30/11/2026,0,0,0"},    // only maternity and illness
    };
    for (const auto &c : casos)
        EXPECT_EQ(estado(c.mat).toStdString(), c.esperado) << "funcionário " << c.mat;
    EXPECT_EQ(estado(1, 2).toStdString(), "0,9,9,17/12/2026,0,0,0") << "another company's row";
}

TEST_F(OcorrenciasDoMes, AtualizacaoRecusaMesInvalido)
{
    const ResultadoOcorrencia r = AtualizaOcorrencias(con(), 1, QStringLiteral("132026"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(estado(1).toStdString(), "0,9,9,17/12/2026,0,0,0");
}

TEST_F(OcorrenciasDoMes, BaixaUmaVez)
{
    ResultadoOcorrencia r = BaixaOcorrencia(con(), 1, chave(6, 116, "2026-12-01"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(estado(6).toStdString(), "1,9,9,-,0,0,0");
    r = BaixaOcorrencia(con(), 1, chave(6, 116, "2026-12-01"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Baixa já foi realizada..."))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("6 - "))) << r.mensagem.toStdString();
}

// Ending with the values typed: a refused end date leaves it open; the accepted one ends
// it with its end date, in one write.
TEST_F(OcorrenciasDoMes, BaixaComOsValoresDigitados)
{
    EdicaoOcorrencia e;
    e.datFim = QDate(2026, 11, 1);  // before its start
    ResultadoOcorrencia r = BaixaOcorrencia(con(), 1, chave(6, 116, "2026-12-01"), e);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Funcionário 6 - "))) << r.mensagem.toStdString();
    EXPECT_EQ(estado(6).toStdString(), "0,9,9,-,0,0,0");
    e.datFim = QDate(2026, 12, 22);
    e.diasPg = 22;
    e.diasPgAft = 8;
    r = BaixaOcorrencia(con(), 1, chave(6, 116, "2026-12-01"), e);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(estado(6).toStdString(), "1,22,8,22/12/2026,0,0,0");
    r = BaixaOcorrencia(con(), 1, chave(6, 116, "2026-12-01"), e);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Baixa já foi realizada..."))) << r.mensagem.toStdString();
}

TEST_F(OcorrenciasDoMes, SoAsDaEmpresaDaSessao)
{
    // employee 2's occurrence exists in company 1 only
    const ResultadoOcorrencia b = BaixaOcorrencia(con(), 2, chave(2, 115, "2026-09-14"));
    EXPECT_FALSE(b.ok);
    EXPECT_TRUE(b.mensagem.contains(QStringLiteral("Funcionário 2"))) << b.mensagem.toStdString();
    EdicaoOcorrencia e;
    e.datFim = QDate(2027, 1, 5);
    EXPECT_FALSE(AlteraOcorrencia(con(), 2, chave(2, 115, "2026-09-14"), e).ok);
    EXPECT_EQ(estado(2).toStdString(), "0,9,9,12/01/2027,0,0,0");
}

TEST_F(OcorrenciasDoMes, Alteracao)
{
    EdicaoOcorrencia boa;
    boa.datFim = QDate(2027, 1, 5);
    boa.diasPg = 25;
    boa.diasFgts = 30;
    boa.diasPgAft = 5;
    boa.mesDecPg = 11;
    boa.mesDecFgts = 12;
    const struct {
        const char *nome;
        EdicaoOcorrencia edicao;
        bool aceita;
        const char *trecho;  // of the refusal
    } casos[] = {
        {"fim antes do início", [&] { auto e = boa; e.datFim = QDate(2026, 9, 13); return e; }(), false, "data final"},
        {"dias negativos", [&] { auto e = boa; e.diasPg = -1; return e; }(), false, "dias"},
        {"dias demais", [&] { auto e = boa; e.diasPgAft = 32; return e; }(), false, "dias"},
        {"meses demais", [&] { auto e = boa; e.mesDecFgts = 13; return e; }(), false, "meses"},
        {"sem fim", [&] { auto e = boa; e.datFim = QDate(); return e; }(), true, ""},
        {"completa", boa, true, ""},
    };
    for (const auto &c : casos) {
        const QString antes = estado(2);
        const ResultadoOcorrencia r = AlteraOcorrencia(con(), 1, chave(2, 115, "2026-09-14"), c.edicao);
        EXPECT_EQ(r.ok, c.aceita) << c.nome;
        if (!c.aceita) {
            EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Funcionário 2 - "))) << c.nome;
            EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << r.mensagem.toStdString();
            EXPECT_EQ(estado(2), antes) << c.nome;
        }
    }
    EXPECT_EQ(estado(2).toStdString(), "0,25,5,05/01/2027,30,11,12");
    // an ended occurrence is not changed any more
    ASSERT_TRUE(BaixaOcorrencia(con(), 1, chave(2, 115, "2026-09-14")).ok);
    const ResultadoOcorrencia r = AlteraOcorrencia(con(), 1, chave(2, 115, "2026-09-14"), boa);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("baixada"))) << r.mensagem.toStdString();
}

// The screen's review panel driven as a clerk would: end one, change one (only "Salvar"
// and "Cancelar" while editing), bring all up to the new month, print the list.
TEST_F(OcorrenciasDoMes, PainelDaTelaDeVirada)
{
    sessao().MesAno = QStringLiteral("122026");
    sessao().ArqBackup.clear();
    exec(QStringLiteral("UPDATE TABOCO SET DESCRICAO = 'AUXÍLIO DOENÇA PREVIDENCIÁRIO' WHERE CODIGO = 116"));
    TFR_ViraMes tela(*dados);
    tela.BackupClick();
    ASSERT_TRUE(tela.Oco_CDS->active());
    EXPECT_EQ(tela.Oco_CDS->recordCount(), 8) << "the company's open occurrences only";

    // "Baixar" on the first row (code 113 first), after its question
    prompter->answerConfirm(true);
    tela.BaixarClick();
    EXPECT_EQ(prompter->questions().last().toStdString(), "Quer realmente baixar este lançamento ?");
    EXPECT_TRUE(tela.BTSalvar->isVisibleTo(&tela));
    EXPECT_EQ(estado(8).left(2).toStdString(), "0,") << "ended only on \"Salvar\"";
    tela.EdDatFim->setText(QStringLiteral("28/11/2026"));
    tela.SalvarClick();
    EXPECT_EQ(estado(8).toStdString(), "1,9,9,28/11/2026,0,0,0");
    EXPECT_EQ(tela.Oco_CDS->recordCount(), 7);

    // "Alterar" the first maternity (employee 1): end moved into the new month
    tela.Oco_CDS->first();
    while (!tela.Oco_CDS->eof() && tela.Oco_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger() != 1)
        tela.Oco_CDS->next();
    ASSERT_EQ(tela.Oco_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger(), 1);
    tela.AlterarClick();
    EXPECT_FALSE(tela.BTBaixar->isVisibleTo(&tela));
    EXPECT_TRUE(tela.BTSalvar->isVisibleTo(&tela));
    EXPECT_TRUE(tela.BTCancelar->isVisibleTo(&tela));
    EXPECT_EQ(tela.EdDatFim->text().toStdString(), "17/12/2026");
    tela.EdDatFim->setText(QStringLiteral("32/01/2027"));
    tela.SalvarClick();
    EXPECT_TRUE(prompter->messages().last().startsWith(QStringLiteral("Data final inválida")));
    EXPECT_TRUE(tela.BTSalvar->isVisibleTo(&tela)) << "still editing after a refusal";
    tela.EdDatFim->setText(QStringLiteral("08/01/2027"));
    tela.SalvarClick();
    EXPECT_FALSE(tela.BTSalvar->isVisibleTo(&tela));
    EXPECT_TRUE(tela.BTAlterar->isVisibleTo(&tela));
    EXPECT_EQ(estado(1).toStdString(), "0,9,9,08/01/2027,0,0,0");

    // "Altualizar" against January 2027
    prompter->answerConfirm(true);
    tela.AtualizarClick();
    EXPECT_EQ(prompter->questions().last().toStdString(), "Confirma Atualização das Ocorrências");
    EXPECT_EQ(estado(1).toStdString(), "0,22,8,08/01/2027,0,0,0");
    EXPECT_EQ(tela.Oco_CDS->recordCount(), 6);  // employee 5 (illness) ended

    // "Imprimir"
    bool impresso = false;
    TFR_ViraMes::mostraImpressao = [&](TFR_PrintAftMes &p) {
        impresso = true;
        p.RLReport1->setPrintMoment(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
        const report::PreparedReport r = p.RLReport1->prepare();
        const QString t = r.pageTexts(1).join(QLatin1Char('|'));
        for (const char *esperado : {"Funcionários com Ocorrências no mês..12/2026", "AUXÍLIO DOENÇA PREVI|",
                                     "LICENÇA MATERNIDADE|", "08/01/2027|22|0|8"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << r.dump().toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("PREVIDENCI"))) << "the description is cut to 20 characters";
        const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
        if (!pasta.isEmpty())
            p.RLReport1->saveToFile(pasta + QStringLiteral("/ocorrencias_mes.pdf"));
    };
    tela.ImprimirClick();
    TFR_ViraMes::mostraImpressao = [](TFR_PrintAftMes &p) { p.RLReport1->preview(); };
    EXPECT_TRUE(impresso);
}

} // namespace
