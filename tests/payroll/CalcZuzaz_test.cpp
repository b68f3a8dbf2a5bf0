// The calculation screen on the demo client's December: opened, the month prepared and
// listed, "Calcular Todos", an employee's items and links, "Liberar Todos", "&Fechar".
#include "data/Dados.h"
#include "FolhaDemoNaTela.h"
#include "data/RotinasTexto.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FuncCalc.h"
#include "payroll/screens/CalcZuzaz.h"
#include "payroll/screens/CntAfastamentos.h"
#include "payroll/screens/FaltaZuzaz.h"
#include "payroll/FiltroFolha.h"
#include "payroll/PreparaMes.h"
#include "platform/db/Schema.h"
#include "platform/widgets/DBGrid.h"
#include "support/DezembroDemo.h"
#include "support/EmpresaGrande.h"
#include "support/LinhasGravadas.h"
#include "support/TextoInteiro.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

class TelaCalculo : public test::FolhaDemoNaTela {};

TEST_F(TelaCalculo, MonthCarriedThroughOnTheScreen)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    EXPECT_TRUE(tela.windowTitle().startsWith(QStringLiteral("TOLV - Calculos Zuzaz Mês - 12/2026")));
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), 19);
    EXPECT_EQ(tela.LabelTotal->text(), QStringLiteral("0019 funcionários"));
    EXPECT_TRUE(tela.GBLibera->isVisibleTo(&tela));

    tela.BTCalcTDClick();
    // Cláudio's first link (9) is calculated on his own, his INSS and IRRF final; the second
    // link (20) is left to "Calcular Um", and named
    EXPECT_EQ(prompter->messages(), test::mensagensDoCalcularTodosDemo());
    EXPECT_TRUE(TextoSegundosVinculos({QStringLiteral("20 - CLÁUDIO MARCOS ROCHA")})
                    .startsWith(QStringLiteral("Segundo vínculo do mesmo CPF, não calculado por \"Calcular Todos\": "
                                               "calcule cada um com \"Calcular Um\" antes de liberar o mês.")));
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {9}));
    EXPECT_GT(dados->CDS_RdeMes->recordCount(), 4);
    // the list's admission is the employee's; a loan instalment reads "number/total"
    EXPECT_EQ(dados->CDS_FolMes->fieldByName(QStringLiteral("ADMISSAO_1")).asDate(),
              valor(QStringLiteral("SELECT ADMISSAO FROM FUNCIONARIOS WHERE CODIGO = 9 AND EMP = 1")).toDate());
    ASSERT_TRUE(dados->CDS_RdeMes->locate(QStringLiteral("CODRDE"), {QStringLiteral("551")}));
    EXPECT_EQ(dados->CDS_RdeMes->fieldByName(QStringLiteral("TOTPARC")).displayText(), QStringLiteral("4/12"));  // stored "004012"
    ASSERT_TRUE(dados->CDS_RdeMes->locate(QStringLiteral("CODRDE"), {QStringLiteral("101")}));
    EXPECT_EQ(dados->CDS_RdeMes->fieldByName(QStringLiteral("TOTPARC")).displayText(), QString());
    EXPECT_TRUE(tela.Bases->text().contains(QStringLiteral("Salário Base")));
    EXPECT_EQ(tela.Label50->text(), QStringLiteral("000-Normal"));
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {11}));
    EXPECT_TRUE(tela.Label50->text().startsWith(QStringLiteral("116-"))) << tela.Label50->text().toStdString();

    // a second activation (after a child screen) makes no second header
    tela.FormActivate();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026'")).toInt(), 19);

    // The second link's sector released before he is calculated: "Liberar Todos" releases
    // the others of the list and names him: never calculated, he would go to the history and
    // his pay slip at 0,00
    tela.gModoSetor = MarcarUmaSec;
    ASSERT_TRUE(tela.Setores_CDS->locate(QStringLiteral("CODIGO"), {QStringLiteral("002001001")}));
    tela.RadioGroup1Click(FiltroTodos);
    ASSERT_FALSE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {9})) << "the first link is of another sector";
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {20}));
    const int doSetor = dados->CDS_FolMes->recordCount();
    prompter->clear();
    prompter->answerConfirm(true);
    tela.BitBtn5Click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026'")).toInt(), doSetor - 1);
    EXPECT_EQ(prompter->messages().last(),
              QStringLiteral("Não liberado(s), nunca calculado(s) neste mês: calcule cada um com \"Calcular Um\" e "
                             "libere-o.\n20 - CLÁUDIO MARCOS ROCHA"));
    // nor alone
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {20}));
    prompter->answerConfirm(true);
    tela.BitBtn2Click();
    EXPECT_EQ(prompter->messages().last(),
              QStringLiteral("Liberação interrompida no funcionário 20 - CLÁUDIO MARCOS ROCHA:\no funcionário não foi "
                             "calculado neste mês: calcule-o com \"Calcular Um\" antes de liberar."));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026' AND MATFUN = 20")).toInt(), 0);

    // the whole list again; "Calcular Um" on the second link: both have their INSS, the
    // first's as "Calcular Todos" left it
    tela.gModoSetor = 0;
    tela.RadioGroup1Click(FiltroTodos);
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), 19);
    prompter->clear();
    ASSERT_NO_FATAL_FAILURE(test::calculaVinculosDoCpfNaTela(*dados, tela));
    EXPECT_EQ(prompter->messages(), test::mensagensDoCalcularUmDemo());
    for (const int matFun : {9, 20}) {
        const auto cabecalho = exec(QStringLiteral("SELECT BRUTO, INSS FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1 "
                                                   "AND MATFUN = ?"),
                                    {matFun});
        EXPECT_GT(Currency::fromVariant(cabecalho.rows.at(0)[0]).value_or(Currency()), Currency()) << matFun;
        EXPECT_GT(Currency::fromVariant(cabecalho.rows.at(0)[1]).value_or(Currency()), Currency()) << matFun;
    }
    // then released with the rest
    prompter->clear();
    prompter->answerConfirm(true);
    tela.BitBtn5Click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '122026'")).toInt(), 19);
    EXPECT_EQ(prompter->messages(), QStringList());
    tela.RadioGroup1Click(2);
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), 19);

    tela.BTFecClick();
    EXPECT_EQ(tela.result(), QDialog::Accepted);
}

// The menu reads the month's headers just before it opens the screen: the screen lists those
// rows without reading them again, unless opening it added headers (the month prepared
// now) or they are another month's.
TEST_F(TelaCalculo, TheMonthTheMenuJustReadIsListedWithoutASecondRead)
{
    const struct {
        const char *caso;
        bool preparadoAntes;
        const char *mesDoMenu;
        int leiturasEsperadas;
    } casos[] = {
        {"the month read by the menu", true, "122026", 0},
        {"the month prepared as the screen opens", false, "122026", 1},
        {"another month read by the menu", true, "112026", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db::Connection &con = dados->TOLV.connection();
        con.execute(QStringLiteral("DELETE FROM FOLMES WHERE EMPRESA = 1 AND MESANO = '122026'"));
        if (c.preparadoAntes)
            PreparaMes(con, 1, QStringLiteral("122026"));
        ClientDataSet &fol = *dados->CDS_FolMes;
        fol.close();
        fol.paramByName(QStringLiteral("wmes")).setAsString(QLatin1String(c.mesDoMenu));
        fol.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        fol.open();
        fol.setFiltered(false);
        fol.setIndexFieldNames(QStringLiteral("MATFUN"));

        const QString leitura = db::parseNamedParameters(fol.commandText()).sql;
        int leituras = 0;
        con.setAoExecutar([&](const QString &sql) { leituras += sql == leitura ? 1 : 0; });
        {
            TFR_CalcZuzaz tela(*dados, *calc);
            tela.show();
            con.setAoExecutar(nullptr);
            EXPECT_EQ(leituras, c.leiturasEsperadas);
            EXPECT_EQ(fol.recordCount(), 19);
            EXPECT_EQ(fol.paramByName(QStringLiteral("wmes")).value().toString(), QStringLiteral("122026"));
            EXPECT_EQ(tela.LabelTotal->text(), QStringLiteral("0019 funcionários"));
            tela.BTFecClick();
        }
        con.setAoExecutar(nullptr);
    }
}

// A large company's month: the screen lists its first headers and counts them without
// reading them all; the grid gets more as it scrolls, a search finds a header not read yet,
// and the list is, row for row, the one a whole read gives (the sector and contract marks
// keep their headers out of both).
TEST_F(TelaCalculo, ALargeCompanysMonthShowsItsFirstHeadersBeforeReadingThemAll)
{
    db::Connection &con = dados->TOLV.connection();
    test::multiplicaFuncionarios(con, 1500);
    con.execute(QStringLiteral("DELETE FROM FOLMES WHERE EMPRESA = 1 AND MESANO = '122026'"));
    PreparaMes(con, 1, QStringLiteral("122026"));
    con.execute(QStringLiteral("UPDATE SETORES SET IMPRIM = 1 WHERE EMPRESA = 1 AND CODIGO = (SELECT CODSET FROM "
                               "FOLMES WHERE EMPRESA = 1 AND MESANO = '122026' AND MATFUN = 2)"));
    const int noMes = valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE EMPRESA = 1 AND MESANO = '122026'")).toInt();

    ClientDataSet &fol = *dados->CDS_FolMes;
    const auto linha = [](ClientDataSet &d) {
        QStringList campos;
        for (const char *f : {"MATFUN", "NOMEFUN", "CODSET", "CPF", "LOTE", "ADMISSAO_1", "BRUTO"})
            campos << d.fieldByName(QLatin1String(f)).asString();
        return campos.join(QLatin1Char('|'));
    };
    const auto linhas = [&](ClientDataSet &d) {
        QStringList todas;
        for (d.first(); !d.eof(); d.next())
            todas << linha(d);
        return todas;
    };
    const auto parametros = [](ClientDataSet &d) {
        d.paramByName(QStringLiteral("wmes")).setAsString(QStringLiteral("122026"));
        d.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    };
    ClientDataSet inteira(QStringLiteral("CDS_Inteira"));
    inteira.setConnection(&con);
    inteira.setCommandText(fol.commandText());
    parametros(inteira);
    inteira.open();
    inteira.setIndexFieldNames(QStringLiteral("MATFUN"));
    const QStringList esperadas = linhas(inteira);
    ASSERT_GT(esperadas.size(), 1000);
    ASSERT_LT(esperadas.size(), noMes) << "a sector unmarked keeps its headers out";
    const QString rotulo = StrZero(esperadas.size(), 4) + QStringLiteral(" funcionários");

    // read as the menu reads it before the screen
    fol.close();
    parametros(fol);
    fol.open();
    fol.setFiltered(false);
    fol.setIndexFieldNames(QStringLiteral("MATFUN"));
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.resize(1366, 768);
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(u'|').toStdString();
    EXPECT_EQ(tela.LabelTotal->text(), rotulo);
    EXPECT_FALSE(fol.allFetched());
    QAbstractItemModel *grade = tela.DBGrid1->model();
    const int mostradas = grade->rowCount();
    EXPECT_GT(mostradas, 0);
    EXPECT_LT(mostradas, esperadas.size());
    EXPECT_EQ(linha(fol), esperadas.front());
    // a move in the list does not count the month again
    int contagens = 0;
    con.setAoExecutar([&](const QString &sql) { contagens += sql.startsWith(QLatin1String("SELECT COUNT(*) FROM (")) ? 1 : 0; });
    fol.next();
    fol.next();
    con.setAoExecutar(nullptr);
    EXPECT_EQ(contagens, 0);
    EXPECT_EQ(tela.LabelTotal->text(), rotulo);

    // scrolled to the end, the grid gets the next ones and keeps the clerk's row
    fol.setRecNo(5);
    tela.DBGrid1->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_GT(grade->rowCount(), mostradas);
    EXPECT_EQ(fol.recNo(), 5);
    EXPECT_EQ(linha(fol), esperadas[4]);
    EXPECT_EQ(tela.LabelTotal->text(), rotulo);

    // a search finds the last header, not read yet, and the grid shows it
    const int ultimo = esperadas.back().section(QLatin1Char('|'), 0, 0).toInt();
    ASSERT_TRUE(fol.locate(QStringLiteral("MATFUN"), {ultimo}));
    QCoreApplication::processEvents();
    EXPECT_EQ(grade->rowCount(), esperadas.size());
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), fol.recNo() - 1);
    EXPECT_EQ(linha(fol), esperadas.back());
    EXPECT_EQ(linhas(fol), esperadas);
    EXPECT_EQ(tela.LabelTotal->text(), rotulo);
    tela.BTFecClick();
}

// The month's list and a sector's employees come as the server walks an index of the company
// and month, in the employee's and in the name's order: the first rows without a sort of the
// month, and the label's count sorts nothing. Row for row and in order they are those of the
// inner joins the screen read them with before (a header whose employee is gone, a sector
// and a contract type unmarked, another month, another company with the same codes).
TEST_F(TelaCalculo, TheMonthAndASectorComeInAnIndexOrderWithTheRowsOfInnerJoins)
{
    db::Connection &con = dados->TOLV.connection();
    const auto copia = [&](const QString &tabela, const QString &coluna, const QString &valorNovo, const QString &onde) {
        const QStringList destino = test::colunasDaTabela(con, tabela);
        QStringList origem;
        for (const QString &c : destino)
            origem << (c == coluna ? valorNovo : c);
        con.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                        .arg(tabela, destino.join(QStringLiteral(", ")), origem.join(QStringLiteral(", ")), onde));
    };
    // more headers than the screen reads at opening: the label's count is the server's
    test::multiplicaFuncionarios(con, 450);
    const QString dezembro = QStringLiteral("EMPRESA = 1 AND MESANO = '122026'");
    con.execute(QStringLiteral("DELETE FROM FOLMES WHERE ") + dezembro);
    PreparaMes(con, 1, QStringLiteral("122026"));
    copia(QStringLiteral("FOLMES"), QStringLiteral("MESANO"), QStringLiteral("'112026'"), dezembro);
    copia(QStringLiteral("FUNCIONARIOS"), QStringLiteral("EMP"), QStringLiteral("7"), QStringLiteral("EMP = 1"));
    copia(QStringLiteral("SETORES"), QStringLiteral("EMPRESA"), QStringLiteral("7"), QStringLiteral("EMPRESA = 1"));
    copia(QStringLiteral("TIPOCONTRATO"), QStringLiteral("EMPRESA"), QStringLiteral("7"), QStringLiteral("EMPRESA = 1"));
    copia(QStringLiteral("FOLMES"), QStringLiteral("EMPRESA"), QStringLiteral("7"), dezembro);
    exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET, CODCON, NOMEFUN) SELECT FIRST 1 9999, "
                        "EMPRESA, MESANO, CODSET, CODCON, 'SEM CADASTRO' FROM FOLMES WHERE ") + dezembro);
    exec(QStringLiteral("UPDATE SETORES SET IMPRIM = 1 WHERE EMPRESA = 1 AND CODIGO = (SELECT CODSET FROM FOLMES "
                        "WHERE ") + dezembro + QStringLiteral(" AND MATFUN = 2)"));
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 1 WHERE EMPRESA = 7 AND CODIGO = (SELECT CODCON FROM FOLMES "
                        "WHERE ") + dezembro + QStringLiteral(" AND MATFUN = 9)"));

    const QString listaInterna = QStringLiteral(
        "select folmes.*, funcionarios.CODCON as CODCON_FUN, funcionarios.FUNCAO as FUNCAO_FUN, "
        "funcionarios.ADMISSAO, funcionarios.codaft, funcionarios.cartao, funcionarios.jornada, "
        "funcionarios.depir, funcionarios.depsf, funcionarios.tipo_salario, funcionarios.pis, "
        "funcionarios.ctps, funcionarios.serie, funcionarios.cpf, funcionarios.seqcpf, "
        "funcionarios.cnpjsind, setores.lote from folmes "
        "inner join funcionarios on (funcionarios.codigo = folmes.matfun and funcionarios.emp = folmes.empresa) "
        "inner join setores on (setores.codigo = folmes.codset and setores.empresa = folmes.empresa) "
        "inner join tipocontrato on (tipocontrato.codigo = folmes.codcon and tipocontrato.empresa = folmes.empresa) "
        "where folmes.mesano= :wmes and folmes.empresa= :wemp and setores.imprim = 0 and tipocontrato.imprim = 0 "
        "order by folmes.matfun");
    const QString setorInterno = QStringLiteral(
        "SELECT FOLMES.MATFUN, FOLMES.NOMEFUN, FUNCIONARIOS.ADMISSAO FROM FOLMES INNER JOIN FUNCIONARIOS ON "
        "(FUNCIONARIOS.CODIGO = FOLMES.MATFUN AND FUNCIONARIOS.EMP = FOLMES.EMPRESA) WHERE FOLMES.MESANO = :wmes "
        "AND FOLMES.EMPRESA = :wemp AND FOLMES.CODSET = :wset ORDER BY FOLMES.NOMEFUN");
    // every row of a statement, every column, in the order the server gives them
    const auto le = [&](const QString &sql, int empresa, const QString &mes, const QString &setor = QString()) {
        const db::ParsedSql p = db::parseNamedParameters(sql);
        std::vector<QVariant> valores;
        for (const QString &nome : p.parameterNames)
            valores.push_back(nome == QLatin1String("WEMP")   ? QVariant(empresa)
                              : nome == QLatin1String("WMES") ? QVariant(mes)
                                                              : QVariant(setor));
        QStringList linhas;
        for (const auto &linha : con.execute(p.sql, valores).rows) {
            QStringList campos;
            for (const QVariant &v : linha)
                campos << test::textoExato(v);
            linhas << campos.join(QLatin1Char('|'));
        }
        return linhas;
    };

    // where two lists part (empty when they are equal)
    const auto diferenca = [](const QStringList &obtidas, const QStringList &esperadas) {
        for (qsizetype i = 0; i < std::max(obtidas.size(), esperadas.size()); ++i)
            if (obtidas.value(i) != esperadas.value(i))
                return QStringLiteral("linha %1 de %2/%3: %4 <> %5")
                    .arg(i + 1)
                    .arg(obtidas.size())
                    .arg(esperadas.size())
                    .arg(obtidas.value(i), esperadas.value(i))
                    .toStdString();
        return std::string();
    };

    ClientDataSet &fol = *dados->CDS_FolMes;
    fol.close();
    fol.paramByName(QStringLiteral("wmes")).setAsString(QStringLiteral("122026"));
    fol.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    fol.open();
    fol.setFiltered(false);
    fol.setIndexFieldNames(QStringLiteral("MATFUN"));
    QStringList contagens;
    con.setAoExecutar([&](const QString &sql) {
        if (sql.startsWith(QLatin1String("SELECT COUNT(*) FROM (")))
            contagens << sql;
    });
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    QCoreApplication::processEvents();
    con.setAoExecutar(nullptr);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(u'|').toStdString();

    const QStringList dezembroInterno = le(listaInterna, 1, QStringLiteral("122026"));
    EXPECT_EQ(tela.LabelTotal->text(), StrZero(int(dezembroInterno.size()), 4) + QStringLiteral(" funcionários"));
    EXPECT_EQ(fol.fieldByName(QStringLiteral("MATFUN")).asString(), dezembroInterno.front().section(u'|', 0, 0));
    EXPECT_FALSE(fol.allFetched());
    ASSERT_EQ(contagens.size(), 1);
    const QString planoContagem = con.plano(contagens.front());
    EXPECT_FALSE(planoContagem.contains(QLatin1String("Sort"))) << planoContagem.toStdString();

    const QString planoLista = con.plano(db::parseNamedParameters(fol.commandText()).sql);
    EXPECT_TRUE(test::lePelaChave(planoLista, QStringLiteral("FOLMES"), QStringLiteral("IDX_FOLMES_MES_MAT")))
        << planoLista.toStdString();
    EXPECT_TRUE(planoLista.contains(QLatin1String("Index \"IDX_FOLMES_MES_MAT\" Range Scan"))) << planoLista.toStdString();
    const QString planoSetor = con.plano(db::parseNamedParameters(tela.FuncSet_CDS->commandText()).sql);
    EXPECT_TRUE(test::lePelaChave(planoSetor, QStringLiteral("FOLMES"), QStringLiteral("IDX_FOLMES_MES_SETOR")))
        << planoSetor.toStdString();
    EXPECT_TRUE(planoSetor.contains(QLatin1String("Index \"IDX_FOLMES_MES_SETOR\" Range Scan"))) << planoSetor.toStdString();
    // the first sector's employees as the screen shows them
    QStringList naTela;
    for (tela.FuncSet_CDS->first(); !tela.FuncSet_CDS->eof(); tela.FuncSet_CDS->next())
        naTela << tela.FuncSet_CDS->fieldByName(QStringLiteral("MATFUN")).asString();
    QStringList primeiroSetor;
    for (const QString &l : le(setorInterno, 1, QStringLiteral("122026"), tela.Setores_CDS->fieldByName(QStringLiteral("CODIGO")).asString()))
        primeiroSetor << l.section(u'|', 0, 0);
    EXPECT_FALSE(naTela.isEmpty());
    EXPECT_EQ(diferenca(naTela, primeiroSetor), std::string());

    int setoresLidos = 0;
    for (const auto &[empresa, mes] : {std::pair{1, QStringLiteral("122026")}, std::pair{1, QStringLiteral("112026")},
                                       std::pair{7, QStringLiteral("122026")}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(empresa).arg(mes).toStdString());
        const QStringList esperadas = le(listaInterna, empresa, mes);
        EXPECT_GT(esperadas.size(), 10);
        EXPECT_EQ(diferenca(le(fol.commandText(), empresa, mes), esperadas), std::string());
        for (const auto &setor : con.execute(QStringLiteral("SELECT DISTINCT CODSET FROM FOLMES WHERE EMPRESA = ? AND "
                                                            "MESANO = ?"),
                                             {empresa, mes})
                                     .rows) {
            const QStringList doSetor = le(setorInterno, empresa, mes, setor[0].toString());
            setoresLidos += doSetor.size() > 1 ? 1 : 0;
            EXPECT_EQ(diferenca(le(tela.FuncSet_CDS->commandText(), empresa, mes, setor[0].toString()), doSetor),
                      std::string())
                << setor[0].toString().toStdString();
        }
    }
    EXPECT_GT(setoresLidos, 2) << "no sector with more than one employee to order";
    EXPECT_LT(le(listaInterna, 1, QStringLiteral("122026")).size(),
              valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE ") + dezembro).toInt() - 1)
        << "the unmarked sector keeps headers out";
    tela.BTFecClick();
}

// A month without its calendar: the clerk who says "Não" sees the screen close; "Sim"
// makes the year's missing months from the standard holidays and the screen opens.
TEST_F(TelaCalculo, MissingCalendarIsMadeWhenTheClerkSaysSoOrClosesTheScreen)
{
    exec(QStringLiteral("DELETE FROM CALENDARIO WHERE MESANO = '122026'"));
    {
        TFR_CalcZuzaz tela(*dados, *calc);
        prompter->answerConfirm(false);
        EXPECT_FALSE(tela.FormShow());
        EXPECT_EQ(prompter->messages(),
                  QStringList{QStringLiteral("Tabela de Feríados deste mês e ano não cadastrada cadastre antes")});
        EXPECT_TRUE(prompter->questions().last().contains(QStringLiteral("calendário de 2026")));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CALENDARIO WHERE MESANO = '122026'")).toInt(), 0);
    }
    prompter->clear();
    TFR_CalcZuzaz tela(*dados, *calc);
    prompter->answerConfirm(true);
    EXPECT_TRUE(tela.FormShow());
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(u'|').toStdString();
    // Christmas on a Friday: 31 days, 4 Sundays, 1 holiday
    EXPECT_EQ(valor(QStringLiteral("SELECT UTIL FROM CALENDARIO WHERE MESANO = '122026' AND EMPRESA = 1")).toInt(), 26);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CALENDARIO WHERE MESANO = '112026' AND EMPRESA = 1")).toInt(), 1)
        << "the months already there are kept";
}

// January 2027 with the demo's parameter table valid to 31/12/2026: before anything is
// calculated the screen says which table is out of date; "Não" calculates nothing, "Sim"
// goes on with that table and is not asked again for the month. December 2026, within the
// table, asks nothing (the calculation screen's December tests).
TEST_F(TelaCalculo, AParameterTableOutOfDateForTheMonthIsToldBeforeTheCalculation)
{
    ASSERT_EQ(valor(QStringLiteral("SELECT DATAFIM FROM TABPARAMETROS WHERE NUMERO = ?"), {sessao().NumTabParametros})
                  .toDate(),
              QDate(2026, 12, 31));
    // January opened as the month close opens it.
    exec(QStringLiteral("UPDATE MES_PROC SET ATUAL = 'N'"));
    exec(QStringLiteral("INSERT INTO MES_PROC (CODIGO, MESANO, ATUAL, MESPROC) VALUES (2, '012027', 'S', 1)"));
    exec(QStringLiteral("UPDATE EMPRESA SET MESPROC = '012027' WHERE CODIGO = 1"));
    sessao().MesAno = QStringLiteral("012027");
    sessao().MesAnterior = QStringLiteral("122026");
    TFR_CalcZuzaz tela(*dados, *calc);
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CALENDARIO WHERE MESANO = '012027' AND EMPRESA = 1")).toInt() == 0)
        prompter->answerConfirm(true);  // the year's calendar, made now
    tela.show();
    ASSERT_GT(dados->CDS_FolMes->recordCount(), 0);
    prompter->clear();
    auto itens = [&] { return valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = '012027'")).toInt(); };
    const int antes = itens();

    prompter->answerConfirm(false);
    tela.BTCalcTDClick();
    ASSERT_EQ(prompter->questions().size(), 1);
    EXPECT_EQ(prompter->questions()[0],
              QStringLiteral("A tabela de parâmetros nº %1 (INSS, IRRF e salário mínimo) vale de 01/01/2026 a 31/12/2026 "
                             "e não vale para o mês 01/2027: a tabela do mês está desatualizada. Cadastre a tabela de "
                             "parâmetros em vigor em 01/2027.\n\nCalcular assim mesmo com a tabela nº %1?")
                  .arg(sessao().NumTabParametros));
    EXPECT_EQ(itens(), antes) << "nothing calculated";
    prompter->answerConfirm(false);
    tela.BTCalcUMClick();
    EXPECT_EQ(prompter->questions().size(), 2);
    EXPECT_EQ(itens(), antes);

    prompter->answerConfirm(true);
    tela.BTCalcTDClick();
    EXPECT_EQ(prompter->questions().size(), 3);
    EXPECT_GT(itens(), antes) << "calculated with the table the clerk accepted";
    tela.BTCalcUMClick();
    EXPECT_EQ(prompter->questions().size(), 3) << "the month's table was confirmed once";
}

// "Bases de Calculos" right after "Calcular Todos" at the clerk's 1366x768: the bases the run
// stored for the employee selected in the list, already while the run's messages are over the
// screen, the employee the clerk had chosen before the run included, and for each employee he
// clicks next.
TEST_F(TelaCalculo, TheBasesPanelShowsTheSelectedEmployeesBasesRightAfterCalculatingAll)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.resize(1366 - 16, 768 - 40);
    tela.show();
    QCoreApplication::processEvents();
    ClientDataSet &fol = *dados->CDS_FolMes;
    DBGrid &lista = *tela.DBGrid1;
    const auto clica = [&](int matFun) {
        const int coluna = lista.columnOf(QStringLiteral("MATFUN"));
        ASSERT_GE(coluna, 0);
        for (int r = 0; r < lista.model()->rowCount(); ++r)
            if (lista.model()->index(r, coluna).data().toInt() == matFun) {
                lista.setCurrentIndex(lista.model()->index(r, coluna));
                QCoreApplication::processEvents();
                ASSERT_EQ(fol.fieldByName(QStringLiteral("MATFUN")).asInteger(), matFun);
                return;
            }
        ADD_FAILURE() << "employee " << matFun << " not listed";
    };
    // The panel's lines, label and amount, as the stored header of the selected row holds them.
    const auto painelDoBanco = [&] {
        const int matFun = int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
        const auto r = exec(QStringLiteral("SELECT BASINSS, BASIRRF, BASFGTS, BASEMP, BASEXT, SALMES, SALMAT, DECIMO "
                                           "FROM FOLMES WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = '122026'"),
                            {matFun});
        QStringList linhas;
        const char *const rotulos[] = {"INSS", "IRRF", "FGTS", "Empresa", "Extras", "Salário Base", "Sal. Matern.",
                                       "13º Salário"};
        for (int i = 0; i < 8; ++i)
            linhas << QStringLiteral("<tr><td>%1</td><td align=right>%2</td></tr>")
                          .arg(QString::fromUtf8(rotulos[i]),
                               Currency::fromVariant(r.rows.at(0)[size_t(i)]).value_or(Currency()).toBrazilian(2));
        return linhas;
    };
    const auto confere = [&](const char *quando) {
        SCOPED_TRACE(quando);
        ASSERT_GE(lista.currentIndex().row(), 0);
        EXPECT_EQ(lista.currentIndex().row() + 1, fol.recNo()) << "the row selected is the list's";
        const QStringList esperado = painelDoBanco();
        EXPECT_NE(esperado.first(), QStringLiteral("<tr><td>INSS</td><td align=right>0,00</td></tr>"))
            << "an employee calculated with an INSS base";
        for (const QString &linha : esperado)
            EXPECT_TRUE(tela.Bases->text().contains(linha)) << linha.toStdString() << " in " << tela.Bases->text().toStdString();
        EXPECT_EQ(test::textosCortados(tela.Bases->parentWidget()), QStringList());
    };

    ASSERT_NO_FATAL_FAILURE(clica(5));
    EXPECT_TRUE(tela.Bases->text().contains(QStringLiteral("<td>INSS</td><td align=right>0,00</td>")))
        << "nothing calculated yet";
    // what the panel shows while each message of the run is over the screen
    struct Espiao : test::ScriptedPrompter {
        std::function<void()> aoMostrar;
        void showMessage(const QString &texto, Icon icone) override
        {
            aoMostrar();
            ScriptedPrompter::showMessage(texto, icone);
        }
    };
    QStringList paineis;
    auto espiao = std::make_shared<Espiao>();
    espiao->aoMostrar = [&] { paineis << tela.Bases->text(); };
    const auto anterior = installPrompter(espiao);
    tela.BTCalcTD->click();
    installPrompter(anterior);
    EXPECT_EQ(espiao->messages(), test::mensagensDoCalcularTodosDemo());
    ASSERT_EQ(paineis.size(), espiao->messages().size());
    ASSERT_FALSE(paineis.isEmpty());
    // the last message is said when the run has ended: the panel under it is the selected employee's
    for (const QString &linha : painelDoBanco())
        EXPECT_TRUE(paineis.last().contains(linha)) << "under the last message: " << linha.toStdString();
    confere("right after the run");
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR"); !pasta.isEmpty())
        tela.grab().save(QDir(pasta).filePath(QStringLiteral("calculo-bases.png")));
    ASSERT_NO_FATAL_FAILURE(clica(3));
    confere("the next employee clicked");
    ASSERT_NO_FATAL_FAILURE(clica(5));
    confere("the employee chosen before the run");
}

TEST_F(TelaCalculo, InformationBeforeTheFirstCalculation)
{
    TFR_CntAfastamentos tela(*dados);
    tela.show();
    EXPECT_EQ(tela.CDS_AdmDeslig->recordCount(), 2) << "the open leaves of the month";
    EXPECT_EQ(valor(QStringLiteral("SELECT DIAS_PG FROM OCORRENCIAS WHERE MATFUN = 11 AND STATUS = 0")).toInt(), 11);
    prompter->answerConfirm(false);
    tela.BTLiberaClick();
    EXPECT_EQ(tela.result(), 0);
    prompter->answerConfirm(true);
    tela.BTLiberaClick();
    EXPECT_EQ(tela.result(), int(mrOk));
}

TEST_F(TelaCalculo, SectorAndContractMarksSelectTheList)
{
    // another company's sector of the same code keeps its mark
    exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, IMPRIM) VALUES ('001001001', 2, 'OUTRA', 0)"));
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    const int todos = dados->CDS_FolMes->recordCount();
    auto setorDe = [&](int matFun) {
        return valor(QStringLiteral("SELECT CODSET FROM FOLMES WHERE MESANO = '122026' AND MATFUN = %1").arg(matFun))
            .toString();
    };
    auto noSetor = [&](const QString &prefixo) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES F JOIN SETORES S ON S.CODIGO = F.CODSET AND "
                                    "S.EMPRESA = F.EMPRESA WHERE F.MESANO = '122026' AND F.EMPRESA = 1 AND "
                                    "F.CODSET STARTING WITH '%1'")
                         .arg(prefixo))
            .toInt();
    };
    const QString primeiro = tela.Setores_CDS->fieldByName(QStringLiteral("CODIGO")).asString();
    EXPECT_EQ(tela.FuncSet_CDS->recordCount(), noSetor(primeiro)) << "the first sector's employees at opening";
    const QString setor = setorDe(9);
    ASSERT_TRUE(tela.Setores_CDS->locate(QStringLiteral("CODIGO"), {setor}));
    EXPECT_EQ(tela.FuncSet_CDS->recordCount(), noSetor(setor));

    tela.RadioGroup2Click(DesmarTodos);
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM SETORES WHERE EMPRESA = 2")).toInt(), 0);
    ASSERT_TRUE(tela.Setores_CDS->locate(QStringLiteral("CODIGO"), {setor}));
    tela.RadioGroup2Click(MarcarUmSetor);
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), noSetor(setor));
    EXPECT_EQ(tela.gModoSetor, int(MarcarUmSetor));
    EXPECT_EQ(tela.RadioGroup2->checkedId(), -1) << "the choice is cleared";

    // after "Marcar Uma Sec." every general filter keeps to the current sector
    tela.RadioGroup2Click(MarcarUmaSec);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SETORES WHERE EMPRESA = 1 AND IMPRIM = 0")).toInt(),
              valor(QStringLiteral("SELECT COUNT(*) FROM SETORES WHERE EMPRESA = 1 AND CODIGO STARTING WITH '%1'")
                        .arg(setor.left(3)))
                  .toInt());
    tela.RadioGroup1Click(FiltroTodos);
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), noSetor(setor));
    tela.RadioGroup2Click(MarcarTodos);
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), todos);

    // a contract type unmarked by a double click leaves the list on its next reopening
    const int contrato = valor(QStringLiteral("SELECT CODCON FROM FOLMES WHERE MESANO = '122026' AND MATFUN = 9")).toInt();
    const int doContrato =
        valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1 AND CODCON = %1")
                  .arg(contrato))
            .toInt();
    ASSERT_TRUE(tela.Contrato_CDS->locate(QStringLiteral("CODIGO"), {contrato}));
    tela.DBGrid7DblClick();
    EXPECT_EQ(tela.Contrato_CDS->fieldByName(QStringLiteral("IMPRIM")).asInteger(), 1);
    tela.RadioGroup2Click(MarcarTodos);
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), todos - doContrato);
    tela.DBGrid7DblClick();
    tela.PageControl1->setCurrentWidget(tela.TabFiltro);
    tela.PageControl1->setCurrentWidget(tela.TabNormal);
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), todos);
}

TEST_F(TelaCalculo, MissingEmployeesOfferedOnceWhenTheCompanyAsks)
{
    exec(QStringLiteral("UPDATE EMPRESA SET CHECA_FOL = 'S' WHERE CODIGO = 1"));
    db::Connection &c = dados->TOLV.connection();
    // before the month is prepared nobody is missing
    EXPECT_TRUE(FuncionariosFaltando(c, 1, QStringLiteral("122026"), 1).empty());
    TFR_CalcZuzaz primeira(*dados, *calc);
    primeira.show();
    primeira.BTFecClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();

    // two admitted after the preparation: the day before the month's last day and on it
    auto admite = [&](int codigo, const char *nome, const char *data) {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, FUNCAO, CODCON, CODAFT, ADMISSAO) "
                            "SELECT ?, 1, ?, SETOR, FUNCAO, CODCON, 0, ? FROM FUNCIONARIOS WHERE CODIGO = 9 AND EMP = 1"),
             {codigo, QString::fromLatin1(nome), QDate::fromString(QString::fromLatin1(data), Qt::ISODate)});
    };
    admite(901, "NOVO DA VESPERA", "2026-12-30");
    admite(902, "NOVO DO ULTIMO DIA", "2026-12-31");
    const auto faltando = FuncionariosFaltando(c, 1, QStringLiteral("122026"), 1);
    ASSERT_EQ(faltando.size(), 1u);
    EXPECT_EQ(faltando[0].codigo, 901);
    EXPECT_FALSE(faltando[0].setor.isEmpty());

    QStringList vistos;
    prompter->answerModal([&](QObject *form) {
        auto *d = qobject_cast<TFR_FaltaZuzaz *>(form);
        if (!d)
            return int(mrCancel);
        vistos << d->Label1->text() << d->Label2->text();
        d->BTIncluirClick();
        return d->result();
    });
    {
        TFR_CalcZuzaz tela(*dados, *calc);
        tela.show();
        tela.FormActivate();  // after a child screen: not offered again
        tela.BTFecClick();
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Funcionário - 000901-NOVO DA VESPERA"),
                                   QStringLiteral("Admissão    - 30/12/2026")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026' AND MATFUN = 901")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODSET FROM FOLMES WHERE MESANO = '122026' AND MATFUN = 901")).toString(),
              valor(QStringLiteral("SELECT SETOR FROM FUNCIONARIOS WHERE CODIGO = 901")).toString());
    EXPECT_FALSE(IncluiCabecalho(c, 1, QStringLiteral("122026"), 901)) << "never a second header";
    EXPECT_TRUE(FuncionariosFaltando(c, 1, QStringLiteral("122026"), 1).empty());
}

} // namespace

namespace {

// "Mês Anterior": the current employee's released items of November, of his own company only,
// following the list while the tab is shown.
TEST_F(TelaCalculo, PreviousMonthTabShowsTheEmployeesItemsOfTheMonthBefore)
{
    for (const auto &[empresa, matfun, cod, valorItem] :
         {std::tuple{1, 9, "101", "2500.00"}, std::tuple{1, 9, "501", "210.00"}, std::tuple{2, 9, "101", "999.00"},
          std::tuple{1, 11, "101", "1800.00"}})
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT) "
                            "VALUES (?, ?, '112026', ?, 0, ?, 30)"),
             {matfun, empresa, QString::fromLatin1(cod), QVariant::fromValue(*Currency::parse(QString::fromLatin1(valorItem)))});
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *aba = tela.findChild<QWidget *>(QStringLiteral("TabMesAnterior"));
    ASSERT_NE(aba, nullptr);
    EXPECT_EQ(tela.PageControl2->tabText(tela.PageControl2->indexOf(aba)), QString::fromUtf8("Mês Anterior"));
    auto *lista = aba->findChild<DBGrid *>(QStringLiteral("DBGridMesAnterior"));
    ASSERT_NE(lista, nullptr);
    ClientDataSet &itens = *lista->dataSet();

    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {9}));
    tela.PageControl2->setCurrentWidget(aba);
    ASSERT_EQ(itens.recordCount(), 2) << "his own company's November only";
    itens.first();
    EXPECT_EQ(itens.fieldByName(QStringLiteral("CODRDE")).asString().trimmed(), QStringLiteral("101"));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VALOR")).displayText(), QStringLiteral("2.500,00"));
    EXPECT_EQ(itens.sum(QStringLiteral("VALOR")), *Currency::parse(QStringLiteral("2710.00")));

    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {11}));
    EXPECT_EQ(itens.recordCount(), 1) << "the tab follows the list";
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {12}));
    EXPECT_EQ(itens.recordCount(), 0);
}

} // namespace
