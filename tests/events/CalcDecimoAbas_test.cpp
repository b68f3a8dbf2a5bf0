// The 13th-salary screen beyond the run itself, on the demo's second instalment of 2026:
// the contract toggle of "Filtro", the items spreadsheet (good and bad lines), the
// "Médias" and "Ficha Financeira" views, the arguments of the conference prints; the
// reference texts; and the processing month box of the month close.
#include "data/Dados.h"
#include "data/ModuloDadosFixture.h"
#include "events/ConsultasDecimo.h"
#include "events/screens/CalcDecimo.h"
#include "events/screens/ViraMesTela.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "support/PlanilhaItens.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/DezembroDemo.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

const QString Chave = QStringLiteral("132026");

// Keeps the screen as PNG in $ZUZAZ_SCREENSHOT_DIR, to be looked at.
void guardaTela(QWidget &w, const char *nome)
{
    if (const QString dir = qEnvironmentVariable("ZUZAZ_SCREENSHOT_DIR"); !dir.isEmpty())
        w.grab().save(QDir(dir).filePath(QString::fromLatin1(nome)));
}

TEST(ReferenciasDecimo, PrintCaptionsOfEachInstalment)
{
    const struct {
        const char *chave;
        const char *esperado;
    } resumo[] = {{"142026", "Ref. ao Mês - Dec. Parc I/2026"}, {"132025", "Ref. ao Mês - Dec. Parc II/2025"}};
    for (const auto &c : resumo)
        EXPECT_EQ(ReferenciaResumoDecimo(QString::fromLatin1(c.chave)), QString::fromUtf8(c.esperado));
    EXPECT_EQ(ReferenciaConferenciaDecimo(ParcelaDecimo::Primeira, 2026),
              QStringLiteral("Referente A Primeira parcela do Décimo do Ano..: 2026"));
    EXPECT_EQ(ReferenciaConferenciaDecimo(ParcelaDecimo::Segunda, 2026),
              QStringLiteral("Referente A Segunda parcela do Décimo do Ano..: 2026"));
    EXPECT_EQ(TituloMediasDecimo(QStringLiteral("110"), QStringLiteral("HORAS EXTRAS  ")),
              QStringLiteral("Código - 110 - HORAS EXTRAS"));
    EXPECT_EQ(TituloFichaFinanceira(12, QStringLiteral("ANA"), QDate(2024, 1, 2)),
              QStringLiteral("12 - ANA - Admissão..: 02/01/2024"));
}

class AbasDecimo : public ModuloDados {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;
    std::unique_ptr<TFR_CalcDecimo> tela;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        test::preparaDezembroDemo(*dados);
        tela = std::make_unique<TFR_CalcDecimo>(*dados, *calc);
        tela->SpinEdit1->setValue(2026);
        tela->Segunda->setChecked(true);
    }
    void TearDown() override
    {
        tela.reset();
        calc.reset();
        ModuloDados::TearDown();
    }
    int conta(const QString &sql, const std::vector<QVariant> &p = {}) { return valor(sql, p).toInt(); }
    QString planilha(const QList<QStringList> &linhas)
    {
        const QString arq = pasta.filePath(QStringLiteral("itens%1.xlsx").arg(linhas.size()));
        EXPECT_TRUE(test::gravaPlanilhaItens(arq, linhas));
        return arq;
    }
};

TEST_F(AbasDecimo, ContractToggleTakesItsEmployeesOutOfTheRunAndBack)
{
    ClientDataSet &fol = *dados->CDS_FolMes;
    const int todos = fol.recordCount();
    const int contrato = int(fol.fieldByName(QStringLiteral("CODCON")).asInteger());
    const int doContrato = conta(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1 AND CODCON = ?"),
                                 {Chave, contrato});
    ASSERT_LT(doContrato, todos);
    exec(QStringLiteral("UPDATE OR INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES (?, 2, 'OUTRA', 0) "
                        "MATCHING (CODIGO, EMPRESA)"),
         {contrato});
    ASSERT_TRUE(tela->Contratos_CDS->locate(QStringLiteral("CODIGO"), {contrato}));
    tela->GradeContratosDblClick();
    EXPECT_EQ(tela->Contratos_CDS->fieldByName(QStringLiteral("CALCULAR")).asString(), QStringLiteral("Não"));
    EXPECT_EQ(fol.recordCount(), todos - doContrato);
    tela->PageControl1->setCurrentIndex(2);
    guardaTela(*tela, "decimo_filtro.png");
    tela->PageControl1->setCurrentIndex(0);
    tela->CalculaTodosClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES R JOIN FOLMES F ON F.MATFUN = R.MATFUN AND F.MESANO = "
                                   "R.MESANO AND F.EMPRESA = R.EMPRESA WHERE R.MESANO = ? AND F.CODCON = ?"),
                    {Chave, contrato}),
              0)
        << "a contract left out is not calculated";
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = ?"), {Chave}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT IMPRIM FROM TIPOCONTRATO WHERE CODIGO = ? AND EMPRESA = 2"), {contrato}), 0)
        << "another company's contract of the same code is not touched";
    tela->GradeContratosDblClick();
    EXPECT_EQ(tela->Contratos_CDS->fieldByName(QStringLiteral("CALCULAR")).asString(), QStringLiteral("Sim"));
    EXPECT_EQ(fol.recordCount(), todos);
}

TEST_F(AbasDecimo, SpreadsheetWritesEveryLineOrNoneNamingTheBadLines)
{
    ClientDataSet &fol = *dados->CDS_FolMes;
    fol.first();
    const int a = int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
    fol.next();
    const int b = int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
    const QString itensAntes = QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = ? AND EMPRESA = 1 AND TIPO = 1");
    ASSERT_EQ(conta(itensAntes, {Chave}), 0);

    // one good line, then a bad code, a value that is not a number and an employee out of the run
    ASSERT_TRUE(tela->CarregaPlanilha(planilha({{QString::number(a), QStringLiteral("A"), QStringLiteral("103"),
                                                 QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("120.5")},
                                                {QString::number(b), QStringLiteral("B"), QStringLiteral("999"),
                                                 QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("10")},
                                                {QString::number(b), QStringLiteral("B"), QStringLiteral("103"),
                                                 QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("dez")},
                                                {QStringLiteral("9999"), QStringLiteral("C"), QStringLiteral("103"),
                                                 QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("10")}})));
    tela->GravarClick();
    const QString recusa = prompter->messages().value(0);
    // lines as the spreadsheet numbers them (titles on line 1)
    EXPECT_TRUE(recusa.contains(QStringLiteral("Linha 3: código \"999\""))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("Linha 4: valor \"dez\""))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("Linha 5: funcionário 9999"))) << recusa.toStdString();
    EXPECT_FALSE(recusa.contains(QStringLiteral("Linha 2"))) << recusa.toStdString();
    EXPECT_EQ(conta(itensAntes, {Chave}), 0) << "nothing of a refused sheet is stored";

    // the good lines alone: written as hand items of the run, the tab "Calculados" shown
    tela->PageControl2->setCurrentIndex(2);
    ASSERT_TRUE(tela->CarregaPlanilha(planilha({{QString::number(a), QStringLiteral("A"), QStringLiteral("103"),
                                                 QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("120.5")},
                                                {QString::number(b), QStringLiteral("B"), QStringLiteral("103"),
                                                 QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("30")}})));
    tela->GravarClick();
    EXPECT_EQ(prompter->messages().value(1), QStringLiteral("Valores gravados com sucesso"));
    EXPECT_EQ(tela->PageControl2->currentIndex(), 0);
    EXPECT_EQ(conta(itensAntes, {Chave}), 2);
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT VALOR FROM RDEMES WHERE MESANO = ? AND EMPRESA = 1 "
                                                         "AND MATFUN = ? AND CODRDE = '103' AND TIPO = 1"),
                                          {Chave, a})),
              Currency::parse(QStringLiteral("120.5")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = '122026' AND TIPO = 1 AND CODRDE = '103' "
                                   "AND VALOR = 30")),
              0)
        << "written into the run, not the month";
    // the same sheet again: already there, refused whole
    tela->GravarClick();
    EXPECT_TRUE(prompter->messages().value(2).contains(QStringLiteral("Já lançado para A")));
    EXPECT_EQ(conta(itensAntes, {Chave}), 2);
}

TEST_F(AbasDecimo, MediasAndFichaFinanceiraShowTheEmployeesHistoryOfTheYear)
{
    ClientDataSet &fol = *dados->CDS_FolMes;
    fol.first();
    const int mat = int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
    // his history: two months of 2026 with item 110, one of 2025, the 13th of 2026, another company
    for (const auto &[mes, emp, cod, vl] : {std::tuple{"032026", 1, "110", 100}, std::tuple{"112026", 1, "110", 150},
                                            std::tuple{"052025", 1, "110", 90}, std::tuple{"132026", 1, "110", 70},
                                            std::tuple{"072026", 2, "110", 60}, std::tuple{"072026", 1, "101", 50}}) {
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, MESANO, EMPRESA, CODRDE, TIPORDE, QUANT, VALOR) "
                            "VALUES (?, ?, ?, ?, 0, 1, ?)"),
             {mat, QString::fromLatin1(mes), emp, QString::fromLatin1(cod), vl});
        exec(QStringLiteral("UPDATE OR INSERT INTO FOLGERAL (MATFUN, MESANO, EMPRESA, NOMEFUN, LIQUIDO) VALUES "
                            "(?, ?, ?, 'X', ?) MATCHING (MATFUN, MESANO, EMPRESA)"),
             {mat, QString::fromLatin1(mes), emp, vl});
    }
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) "
                        "VALUES (?, 1, ?, '110', 8, 1, 1, 10)"),
         {mat, Chave});
    tela->AtualizaRdeDec();
    ASSERT_TRUE(tela->Itens_CDS->locate(QStringLiteral("CODRDE"), {QStringLiteral("110")}));
    tela->PageControl2->setCurrentIndex(1);
    QStringList meses;
    for (tela->Medias_CDS->first(); !tela->Medias_CDS->eof(); tela->Medias_CDS->next())
        meses << tela->Medias_CDS->fieldByName(QStringLiteral("MESANO")).asString();
    EXPECT_EQ(meses, (QStringList{QStringLiteral("032026"), QStringLiteral("112026")}));
    EXPECT_TRUE(tela->LbMedias->text().startsWith(QStringLiteral("Código - 110 - "))) << tela->LbMedias->text().toStdString();
    guardaTela(*tela, "decimo_medias.png");

    tela->PageControl1->setCurrentIndex(1);
    meses.clear();
    for (tela->Ficha_CDS->first(); !tela->Ficha_CDS->eof(); tela->Ficha_CDS->next())
        meses << tela->Ficha_CDS->fieldByName(QStringLiteral("MESANO")).asString();
    EXPECT_EQ(meses, (QStringList{QStringLiteral("032026"), QStringLiteral("072026"), QStringLiteral("112026"),
                                  QStringLiteral("132026")}));
    EXPECT_TRUE(tela->LbFicha->text().startsWith(QString::number(mat) + QStringLiteral(" - ")));
    ASSERT_TRUE(tela->Ficha_CDS->locate(QStringLiteral("MESANO"), {QStringLiteral("072026")}));
    ASSERT_EQ(tela->FichaItens_CDS->recordCount(), 1) << "the items of that month and company";
    EXPECT_EQ(tela->FichaItens_CDS->fieldByName(QStringLiteral("CODRDE")).asString(), QStringLiteral("101"));
    guardaTela(*tela, "decimo_ficha.png");
}

TEST_F(AbasDecimo, ConferencePrintsAreAskedByNameWithTheRunAndItsReference)
{
    std::vector<std::pair<QString, QVariantMap>> pedidos;
    const QStringList nomes{QStringLiteral("TFR_PrintPreviaAlfa"), QStringLiteral("TFR_PrintResRde"),
                            QStringLiteral("TFR_PrintFlConf")};
    for (const QString &n : nomes)
        registerAction(n, [&pedidos, n](QWidget *, const QVariantMap &a) -> QVariant {
            pedidos.push_back({n, a});
            return 1;
        });
    for (auto q : {TFR_CalcDecimo::Impressao::Analitica, TFR_CalcDecimo::Impressao::ResumoSetor,
                   TFR_CalcDecimo::Impressao::AlfaModII})
        tela->ImprimeClick(q);
    for (const QString &n : nomes)
        unregisterAction(n);
    ASSERT_EQ(pedidos.size(), 3u);
    for (size_t i = 0; i < pedidos.size(); ++i) {
        EXPECT_EQ(pedidos[i].first, nomes[int(i)]);
        EXPECT_EQ(pedidos[i].second.value(QStringLiteral("MESANO")).toString(), Chave);
    }
    EXPECT_EQ(pedidos[1].second.value(QStringLiteral("REFERENCIA")).toString(),
              QStringLiteral("Ref. ao Mês - Dec. Parc II/2026"));
    EXPECT_EQ(pedidos[2].second.value(QStringLiteral("REFERENCIA")).toString(),
              QStringLiteral("Referente A Segunda parcela do Décimo do Ano..: 2026"));
    EXPECT_TRUE(pedidos[2].second.value(QStringLiteral("SO_NAO_LIBERADOS")).toBool());
}

TEST_F(AbasDecimo, CadastroOpensTheEmployeeRecordThenRecalculatesHim)
{
    ClientDataSet &fol = *dados->CDS_FolMes;
    fol.first();
    fol.next();
    const int mat = int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
    int posicionado = 0;
    bool listaDesligada = false;
    registerScreen(QStringLiteral("TFR_Funcionarios"), [&](QWidget *p) -> QDialog * {
        posicionado = int(dados->CDS_Funcionarios->fieldByName(QStringLiteral("CODIGO")).asInteger());
        auto *d = new QDialog(p);
        (new QWidget(d))->setObjectName(QStringLiteral("DBGrid1"));
        return d;
    });
    prompter->answerModal([&listaDesligada](QObject *ficha) {
        const auto *lista = ficha->findChild<QWidget *>(QStringLiteral("DBGrid1"));
        listaDesligada = lista && !lista->isEnabled();
        return 1;
    });
    tela->CadastroClick();
    unregisterScreen(QStringLiteral("TFR_Funcionarios"));
    EXPECT_EQ(posicionado, mat);
    EXPECT_TRUE(listaDesligada);
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = ? AND MATFUN = ? AND TIPO = 0"), {Chave, mat}),
              0)
        << "calculated after the record closed";
}

TEST_F(AbasDecimo, MonthCloseShowsTheProcessingMonthToLevelNineOnly)
{
    exec(QStringLiteral("UPDATE EMPRESA SET MESPROC = '122026' WHERE CODIGO = 1"));
    for (const auto &[nivel, visivel] : {std::pair{9, true}, std::pair{0, false}, std::pair{8, false}}) {
        sessao().NivelUsuario = nivel;
        TFR_ViraMes vira(*dados);
        EXPECT_EQ(!vira.PnMesProc->isHidden(), visivel) << nivel;
        EXPECT_EQ(vira.EdMesProc->text(), visivel ? QStringLiteral("12/2026") : QString()) << nivel;
        EXPECT_TRUE(vira.EdMesProc->isReadOnly());
    }
}

} // namespace
