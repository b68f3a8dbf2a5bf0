// The consigned-loan control: the recount of each loan from the payroll history (the
// creditor's codes, the instalment's value, the loan's period, items already paying another
// loan left alone, other companies never read), the skipped months, the level-9 correction,
// what each level sees, and the report by creditor.
#include "banking/ControleEmprestimos.h"
#include "banking/screens/ControleEmprestimos.h"
#include "data/ModuloDadosFixture.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/DBGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace zuzaz;

namespace {

class ControleEmprestimos : public test::ModuloDados {
protected:
    qint64 ana001 = 0, bruno001 = 0, ana104 = 0;

    void SetUp() override
    {
        ModuloDados::SetUp();
        sessao().MesAno = QStringLiteral("052026");
        funcionario(1, QStringLiteral("ANA LIMA"));
        funcionario(2, QStringLiteral("BRUNO COSTA"));
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (1, 2, 'OUTRA EMPRESA')"));
        for (const auto &[cod, desc] : {std::pair{"601", "EMPRESTIMO BB"}, std::pair{"602", "EMPRESTIMO CEF"}})
            exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES (?, 1, ?)"),
                 {QString::fromLatin1(cod), QString::fromLatin1(desc)});
        exec(QStringLiteral("INSERT INTO BANCOS (CODIGO, DESCRICAO) VALUES ('001', 'BANCO DO BRASIL')"));
        exec(QStringLiteral("INSERT INTO BANCOS (CODIGO, DESCRICAO) VALUES ('104', 'CAIXA')"));
        exec(QStringLiteral("INSERT INTO BANCOS_CONSIG (BANCO, CODRDE) VALUES ('001', '601')"));
        exec(QStringLiteral("INSERT INTO BANCOS_CONSIG (BANCO, CODRDE) VALUES ('104', '602')"));
        ana001 = emprestimo(1, "001", "601", "100.00", 10, 2);
        bruno001 = emprestimo(2, "001", "601", "50.00", 6, 0, QStringLiteral("2026-03-01"));
        ana104 = emprestimo(1, "104", "602", "100.00", 4, 0);
        struct {
            int empresa, matfun;
            const char *cod, *mes, *valor;
        } historico[] = {
            {1, 1, "601", "012026", "100.00"}, {1, 1, "601", "022026", "100.00"}, {1, 1, "601", "032026", "100.00"},
            {1, 1, "601", "042026", "90.00"},  // the instalment's value then: not this one's
            {1, 1, "602", "012026", "100.00"}, // another bank's code
            {2, 1, "601", "012026", "100.00"}, // the same code in another company
            {1, 2, "601", "022026", "50.00"},  // before the loan began
            {1, 2, "601", "032026", "50.00"},  {1, 2, "601", "042026", "50.00"},
        };
        for (const auto &h : historico)
            exec(QStringLiteral("INSERT INTO RDEGERAL (EMPRESA, MATFUN, CODRDE, MESANO, TIPORDE, VALOR, ORIGEM) "
                                "VALUES (?, ?, ?, ?, 0, ?, 0)"),
                 {h.empresa, h.matfun, QString::fromLatin1(h.cod), QString::fromLatin1(h.mes), QString::fromLatin1(h.valor)});
    }

    qint64 emprestimo(int matfun, const char *credor, const char *cod, const char *valor, int total, int pagas,
                      const QVariant &inicio = QVariant())
    {
        return exec(QStringLiteral("INSERT INTO EMPRESTIMOS (EMPRESA, MATFUN, CREDOR, CODRDE, VALOR_PAR, TOTAL_PAR, "
                                   "TOTAL_PAG, DATA_INI, STATUS) VALUES (1, ?, ?, ?, ?, ?, ?, ?, 'A') RETURNING CODIGO"),
                    {matfun, QString::fromLatin1(credor), QString::fromLatin1(cod), QString::fromLatin1(valor), total,
                     pagas, inicio})
            .rows[0][0]
            .toLongLong();
    }
    QString contagem(qint64 id)
    {
        const auto r = exec(QStringLiteral("SELECT PARC_CALC, TOTAL_APAG FROM EMPRESTIMOS WHERE CODIGO = ?"), {id});
        return r.rows[0][0].toString() + QLatin1Char('/') + r.rows[0][1].toString();
    }
    int marcados(qint64 id)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE ORIGEM = ?"), {id}).toInt();
    }
};

TEST_F(ControleEmprestimos, TheRecountFindsTheLoansOwnInstalmentsOnly)
{
    db::Connection &con = dados->TOLV.connection();
    EXPECT_EQ(RecalculaEmprestimo(con, 1, ana001), 3);
    EXPECT_EQ(contagem(ana001), QStringLiteral("3/5")) << "two paid before the control plus three found";
    EXPECT_EQ(RecalculaEmprestimo(con, 1, bruno001), 2) << "February is before the loan began";
    EXPECT_EQ(RecalculaEmprestimo(con, 1, ana104), 1) << "only the other bank's code";
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE EMPRESA = 2 AND ORIGEM <> 0")).toInt(), 0);

    // again: the same counts, nothing counted twice
    EXPECT_EQ(RecalculaEmprestimo(con, 1, ana001), 3);
    EXPECT_EQ(contagem(ana001), QStringLiteral("3/5"));

    // a second loan of the same bank and instalment does not take the first one's items
    const qint64 outro = emprestimo(1, "001", "601", "100.00", 10, 0);
    EXPECT_EQ(RecalculaEmprestimo(con, 1, outro), 0);
    EXPECT_EQ(marcados(ana001), 3);

    // a loan of another company is not touched
    EXPECT_EQ(RecalculaEmprestimo(con, 2, ana001), -1);
}

TEST_F(ControleEmprestimos, SkippedMonthOncePerLoanAndMonth)
{
    db::Connection &con = dados->TOLV.connection();
    EXPECT_TRUE(PulaParcela(con, 1, ana001, QStringLiteral("052026"), QStringLiteral("3"), QDate(2026, 5, 10)));
    EXPECT_FALSE(PulaParcela(con, 1, ana001, QStringLiteral("052026"), QStringLiteral("3"), QDate(2026, 5, 11)));
    EXPECT_FALSE(PulaParcela(con, 2, bruno001, QStringLiteral("052026"), QStringLiteral("3"), QDate(2026, 5, 11)));
    const auto r = exec(QStringLiteral("SELECT ID_EMPREST, MATFUN, VALOR, USU_INC FROM EMPRESTIMO_PULA"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toLongLong(), ana001);
    EXPECT_EQ(r.rows[0][1].toInt(), 1);
    EXPECT_EQ(*Currency::fromVariant(r.rows[0][2]), Currency::fromInt(100)) << "the loan's instalment";
    EXPECT_EQ(TituloCredor(con, QStringLiteral("001")), QStringLiteral("001 - BANCO DO BRASIL"));
    EXPECT_EQ(TituloCredor(con, QStringLiteral("999")), QStringLiteral("999"));
}

TEST_F(ControleEmprestimos, TheScreenRecountsCorrectsSkipsAndPrintsForLevelNine)
{
    TFR_ControleEmprestimos tela(*dados);
    tela.show();
    EXPECT_FALSE(tela.DBGrid1->isVisibleTo(&tela)) << "hidden until Filtrar";
    EXPECT_TRUE(tela.BTCalc->isVisibleTo(&tela));
    tela.CBBanco->setCurrentIndex(tela.CBBanco->findData(QStringLiteral("001")));
    tela.BTFiltrarClick();
    EXPECT_TRUE(tela.DBGrid1->isVisibleTo(&tela));
    ASSERT_EQ(tela.Emprestimos_CDS->recordCount(), 2) << "the two loans of Banco do Brasil";
    EXPECT_EQ(tela.Emprestimos_CDS->fieldByName(QStringLiteral("NOME")).asString().trimmed(), QStringLiteral("ANA LIMA"));

    // "Todos" Sim: every loan of the list from the first
    tela.Emprestimos_CDS->last();
    tela.RBTodosSim->setChecked(true);
    tela.BTCalcClick();
    EXPECT_EQ(contagem(ana001), QStringLiteral("3/5"));
    EXPECT_EQ(contagem(bruno001), QStringLiteral("2/2"));
    EXPECT_EQ(contagem(ana104), QStringLiteral("0/0")) << "another creditor, out of the list";
    EXPECT_EQ(tela.LBQtdeParcelas->text(), QStringLiteral("3"));
    EXPECT_EQ(tela.EmpParc_CDS->recordCount(), 3);
    // the instalments' months read as the clerk reads them
    const QString mes = tela.EmpParc_CDS->fieldByName(QStringLiteral("MESANO")).asString().trimmed();
    EXPECT_EQ(tela.EmpParc_CDS->fieldByName(QStringLiteral("MESANO")).displayText(), mes.left(2) + u'/' + mes.mid(2));

    // the correction: whatever is typed into "Pagas", the total is paid before plus found
    tela.DBGrid1DblClick();
    EXPECT_TRUE(tela.BTSalvar->isVisibleTo(&tela));
    tela.Emprestimos_CDS->fieldByName(QStringLiteral("TOTAL_PAG")).setAsInteger(4);
    tela.Emprestimos_CDS->fieldByName(QStringLiteral("TOTAL_APAG")).setAsInteger(99);
    tela.BTSalvarClick();
    EXPECT_EQ(contagem(ana001), QStringLiteral("3/7"));
    EXPECT_FALSE(tela.BTSalvar->isVisibleTo(&tela));
    EXPECT_GE(execLog(QStringLiteral("SELECT COUNT(*) FROM TAB_LOG WHERE NOMETABELA = 'EMPRESTIMOS'")).rows[0][0].toInt(), 2);

    // the month's instalment skipped once
    tela.BTPulaParcClick();
    EXPECT_EQ(tela.EmprestPP_CDS->recordCount(), 1);
    tela.BTPulaParcClick();
    EXPECT_EQ(prompter->messages().last(), QString::fromUtf8("Pula parcela já lançada"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM EMPRESTIMO_PULA")).toInt(), 1);
    prompter->answerConfirm(true);
    tela.BTExcluirPulaClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM EMPRESTIMO_PULA")).toInt(), 0);
    EXPECT_EQ(execLog(QStringLiteral("SELECT COUNT(*) FROM TAB_LOG WHERE NOMETABELA = 'EMPRESTIMO_PULA'")).rows[0][0].toInt(),
              2) << "the skip entered and deleted";

    // the report: one group per creditor, instalments paid of the total
    QString paginas;
    prompter->answerModal([&](QObject *form) {
        if (auto *p = qobject_cast<report::ReportPreview *>(form))
            paginas = p->report().pageTexts(1).join(QLatin1Char('|'));
        return int(mrCancel);
    });
    tela.BTImprimirClick();
    EXPECT_TRUE(paginas.contains(QStringLiteral("CONTROLE DE EMPRESTIMOS CONSIGNADOS"))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("001 - BANCO DO BRASIL")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("7 / 10")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("BRUNO COSTA")));
    EXPECT_FALSE(paginas.contains(QStringLiteral("CAIXA")));
}

// Once filtered, the list of loans shows every column whole beside the instalments, in a
// window that still fits a 1366x768 desktop.
TEST_F(ControleEmprestimos, TheFilteredListShowsItsColumnsWhole)
{
    TFR_ControleEmprestimos tela(*dados);
    tela.show();
    tela.CBBanco->setCurrentIndex(tela.CBBanco->findData(QStringLiteral("001")));
    tela.BTFiltrarClick();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tela.DBGrid1->isVisible());
    EXPECT_GT(tela.DBGrid1->horizontalHeader()->length(), 600);
    EXPECT_GE(tela.DBGrid1->viewport()->width(), tela.DBGrid1->horizontalHeader()->length());
    EXPECT_LE(tela.width(), 1366 - 16);
}

// "Não": only the current loan. Below level 9 no recount nor correction; levels 0 and 1
// never see the list.
TEST_F(ControleEmprestimos, WhatEachLevelSeesAndTheRecountOfOneLoan)
{
    {
        TFR_ControleEmprestimos tela(*dados);
        tela.show();
        tela.CBBanco->setCurrentIndex(tela.CBBanco->findData(QStringLiteral("001")));
        tela.BTFiltrarClick();
        ASSERT_TRUE(tela.Emprestimos_CDS->locate(QStringLiteral("CODIGO"), {bruno001}));
        tela.RBTodosNao->setChecked(true);
        tela.BTCalcClick();
        EXPECT_EQ(contagem(bruno001), QStringLiteral("2/2"));
        EXPECT_EQ(contagem(ana001), QStringLiteral("0/0"));
    }
    struct {
        int nivel;
        bool lista, suporte;
    } casos[] = {{0, false, false}, {1, false, false}, {5, true, false}, {9, true, true}};
    for (const auto &c : casos) {
        sessao().NivelUsuario = c.nivel;
        TFR_ControleEmprestimos tela(*dados);
        tela.show();
        tela.BTFiltrarClick();
        EXPECT_EQ(tela.DBGrid1->isVisibleTo(&tela), c.lista) << c.nivel;
        EXPECT_EQ(tela.BTCalc->isVisibleTo(&tela), c.suporte) << c.nivel;
        EXPECT_EQ(tela.GBCorrecao->isVisibleTo(&tela), c.suporte) << c.nivel;
        EXPECT_TRUE(tela.BTImprimir->isVisibleTo(&tela)) << c.nivel;
    }
}

} // namespace
