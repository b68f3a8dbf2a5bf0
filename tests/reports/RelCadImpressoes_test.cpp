// The employee lists of the registry report centre printed over the demo client: every
// group's count and sums are those of the employees it covers, headings name the group, and
// the centre's print menu previews them. With ZUZAZ_RELATORIOS_PDF set to a folder, each form
// is also written there as PDF and its first page as PNG.
#include "data/ModuloDadosFixture.h"
#include "platform/currency/DisplayMask.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBGrid.h"
#include "platform/db/Schema.h"
#include "platform/report/PageRenderer.h"
#include "reports/DMRelatorios.h"
#include "reports/screens/PrintRelCad.h"
#include "reports/screens/RelCad.h"
#include "TextosRelatorio.h"

#include "platform/currency/Currency.h"

#include <QAction>
#include <QSpinBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QMap>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::report;
using namespace zuzaz::test;

namespace {

class RelCadDemo : public ModuloDados {
protected:
    std::unique_ptr<TDMRelat> relat;

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        sessao().CodUsuario = 1;
        relat = std::make_unique<TDMRelat>(*dados);
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
        ClientDataSet &c = *relat->CDS_RelCad;
        c.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        c.paramByName(QStringLiteral("wtab")).setAsInteger(1);
        c.paramByName(QStringLiteral("wusu")).setAsInteger(1);
        c.open();
    }
    void TearDown() override
    {
        relat.reset();
        ModuloDados::TearDown();
    }

    ClientDataSet &lista() { return *relat->CDS_RelCad; }

    PreparedReport prepara(Report *r, const char *nome)
    {
        gravaPdfSePedido(r, nome);
        PreparedReport p = r->prepare();
        const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
        if (!pasta.isEmpty() && p.pageCount() > 0)
            renderPage(p.pages[0], 110).save(QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".png")));
        return p;
    }

    // Per group key, in the list's order: how many rows and the sums of the fields, read
    // from the list itself.
    struct Grupo {
        QString chave;
        int quantos = 0;
        Currency salario, fixos, total;
    };
    QList<Grupo> grupos(const QString &ordem, const QString &chave)
    {
        ClientDataSet &c = lista();
        c.setIndexFieldNames(ordem);
        QList<Grupo> r;
        for (c.first(); !c.eof(); c.next()) {
            const QString k = c.fieldByName(chave).asString();
            if (r.isEmpty() || r.last().chave != k)
                r.append(Grupo{k, 0, {}, {}, {}});
            Grupo &g = r.last();
            ++g.quantos;
            g.salario += c.fieldByName(QStringLiteral("SALARIO")).asCurrency();
            g.fixos += c.fieldByName(QStringLiteral("FIXOS")).asCurrency();
            g.total += c.fieldByName(QStringLiteral("SALTOTAL")).asCurrency();
        }
        c.first();
        return r;
    }
    static QString texto(const Currency &c) { return formatMask(c, QStringLiteral("#,##0.00")); }
};

TEST_F(RelCadDemo, GroupTotalsAreThoseOfTheEmployeesTheyCover)
{
    ASSERT_GE(lista().recordCount(), 5);

    {   // by sector: count, average salary and the three sums of each sector
        const QList<Grupo> g = grupos(QStringLiteral("SETOR;NOME"), QStringLiteral("SETOR"));
        ASSERT_GE(g.size(), 2);
        TFR_PrintFuncSet form(&lista(), dados->CDS_Empresa);
        const PreparedReport p = prepara(form.RLReport1, "relcad-por-setor");
        QStringList contas, medias, somas, totais, setores;
        for (const Grupo &x : g) {
            setores << x.chave;
            contas << QString::fromUtf8("Funcionários - ") + QString::number(x.quantos);
            medias << QString::fromUtf8("Média Salárial - ")
                          + texto(x.salario / std::int64_t(x.quantos));
            somas << texto(x.salario);
            totais << texto(x.total);
        }
        EXPECT_EQ(textosDoElemento(p, "RLDBText1"), setores);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), contas);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult2"), medias);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult3"), somas);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult5"), totais);
        EXPECT_EQ(textosDoElemento(p, "RLDBText4").size(), lista().recordCount());
        EXPECT_EQ(textosDoElemento(p, "TituloRelatorio").value(0), QString::fromUtf8("Relação de Funcionários Setor"));
    }
    {   // by job: count with its text and the sums
        const QList<Grupo> g = grupos(QStringLiteral("FUNCAO;NOME"), QStringLiteral("FUNCAO"));
        TFR_PrintFxSalario form(&lista(), dados->CDS_Empresa);
        const PreparedReport p = prepara(form.RLReport1, "relcad-faixa-salarial");
        QStringList funcoes, contas, fixos;
        for (const Grupo &x : g) {
            funcoes << x.chave;
            contas << QString::number(x.quantos) + QString::fromUtf8(" Funcionários nesta função");
            fixos << texto(x.fixos);
        }
        EXPECT_EQ(textosDoElemento(p, "RLDBText1"), funcoes);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), contas);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult3"), fixos);
        for (const QString &setor : textosDoElemento(p, "RLDBText6"))
            EXPECT_LE(setor.size(), 30);
    }
    {   // by contract type: the heading is the description of the type grouped
        const QList<Grupo> g = grupos(QStringLiteral("CODCON;NOME"), QStringLiteral("CODCON"));
        TFR_PrintTipoCont form(&lista(), dados->CDS_Empresa);
        const PreparedReport p = prepara(form.RLReport1, "relcad-tipo-contrato");
        QStringList contas, descricoes;
        for (const Grupo &x : g) {
            contas << QString::number(x.quantos) + QString::fromUtf8(" Funcionários neste tipo de contrato");
            descricoes << valor(QStringLiteral("SELECT DESCRICAO FROM TIPOCONTRATO WHERE EMPRESA = 1 AND CODIGO = ?"),
                                {x.chave.toInt()}).toString();
        }
        EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), contas);
        EXPECT_EQ(textosDoElemento(p, "RLDBText1"), descricoes);
    }
    {   // by secretariat: its code and name, then each sector with its count
        const QList<Grupo> secs = grupos(QStringLiteral("CODSEC;SETOR;NOME"), QStringLiteral("CODSEC"));
        const QList<Grupo> setores = grupos(QStringLiteral("CODSEC;SETOR;NOME"), QStringLiteral("SETOR"));
        TFR_PrintRelSecrt form(&lista(), dados->CDS_Empresa, &dados->TOLV.connection());
        const PreparedReport p = prepara(form.RLReport1, "relcad-por-secretaria");
        QStringList cabecalhos, contas;
        for (const Grupo &x : secs)
            cabecalhos << x.chave + QStringLiteral(" - ")
                              + valor(QStringLiteral("SELECT NOMESEC FROM SECRETARIAS WHERE EMPRESA = 1 AND CODIGO = ?"),
                                      {x.chave}).toString().trimmed();
        for (const Grupo &x : setores)
            contas << QString::number(x.quantos) + QString::fromUtf8(" Funcionários Neste Setor");
        EXPECT_EQ(textosDoElemento(p, "RLDBText1"), cabecalhos);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), contas);
    }
}

TEST_F(RelCadDemo, ListsCarryTheTypedTitleAndEveryEmployee)
{
    const int n = lista().recordCount();
    lista().setIndexFieldNames(QStringLiteral("DESCRICAO;NOME"));
    {
        TFR_PrintRelCad01 form(&lista(), dados->CDS_Empresa, QStringLiteral("  QUADRO DE PESSOAL  "));
        const PreparedReport p = prepara(form.RLReport1, "relcad-modelo-01");
        EXPECT_EQ(textosDoElemento(p, "RLLabel1").value(0), QStringLiteral("QUADRO DE PESSOAL"));
        EXPECT_EQ(textosDoElemento(p, "RLDBText3").size(), n);
        const QList<Grupo> g = grupos(QStringLiteral("DESCRICAO;NOME"), QStringLiteral("DESCRICAO"));
        EXPECT_EQ(textosDoElemento(p, "RLDBText1").size(), g.size());
        EXPECT_EQ(p.pages[0].sizeMm.width() > p.pages[0].sizeMm.height(), true);
    }
    {   // an empty title box keeps the form's own title
        TFR_PrintRelCad01 form(&lista(), dados->CDS_Empresa, QStringLiteral("   "));
        EXPECT_EQ(textosDoElemento(form.RLReport1->prepare(), "RLLabel1").value(0),
                  QString::fromUtf8("Relação de Funcionários - Modelo 01"));
    }
    {   // numbered from 1 at every preparation
        lista().setIndexFieldNames(QStringLiteral("NOME"));
        TFR_PrintModelII form(&lista(), dados->CDS_Empresa);
        QStringList seq;
        for (int i = 1; i <= n; ++i)
            seq << QString::number(i);
        EXPECT_EQ(textosDoElemento(prepara(form.RLReport1, "relcad-modelo-03"), "RLDBText1"), seq);
        EXPECT_EQ(textosDoElemento(form.RLReport1->prepare(), "RLDBText1"), seq);
        EXPECT_EQ(textosDoElemento(form.RLReport1->prepare(), "NOMEREL").value(0),
                  QString::fromUtf8("RELAÇÃO DE FUNCIONÁRIOS "));
    }
    {   // the check sheet: one block per employee, pages numbered against the last one
        TFR_PrintFichaConf form(&lista(), dados->CDS_Empresa);
        const PreparedReport p = prepara(form.RLReport1, "relcad-ficha-conferencia");
        EXPECT_EQ(textosDoElemento(p, "RLDBText2").size(), n);
        EXPECT_EQ(textosDoElemento(p, "RLLabel8").size(), n);
        EXPECT_FALSE(textosDoElemento(p, "UltimaPagina").isEmpty());
        QStringList totais;
        for (lista().first(); !lista().eof(); lista().next())
            totais << texto(lista().fieldByName(QStringLiteral("SALTOTAL")).asCurrency());
        EXPECT_EQ(textosDoElemento(p, "RLDBText10"), totais);
    }
}

TEST_F(RelCadDemo, PrintMenuPreviewsEachListInItsOrder)
{
    TFR_RelCad tela(*dados, *relat);
    tela.show();
    tela.EdTitulo->setText(QStringLiteral("LISTA DO PREFEITO"));
    const struct {
        const char *item;
        const char *elemento;
        const char *texto;   // a text the preview must show (empty: any)
        const char *ordem;
    } casos[] = {
        {"Modelo - 01", "RLLabel1", "LISTA DO PREFEITO", "DESCRICAO;NOME"},
        {"Modelo - 03", "NOMEREL", "LISTA DO PREFEITO", nullptr},
        {"Ficha Conferência", "TituloRelatorio", "DADOS ESSENCIAIS FICHA CADASTRAL", nullptr},
        {"1.2 - Por Setor ", "TituloRelatorio", "Relação de Funcionários Setor", "SETOR;NOME"},
        {"1.3 - Por faixa salárial", "TituloRelatorio", "VALORES A INDIVIDUALIZAR POR FUNCIONÁRIOS", "FUNCAO;NOME"},
        {"1.4 - Por Tipo Contrato", "TituloRelatorio", "Funcionários por tipo de contrato", "CODCON;NOME"},
        {"1.5 - Por Secretária", "TituloRelatorio", "RELAÇÃO DE FUNCIONÁRIOS POR SETOR", "CODSEC;SETOR;NOME"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        QAction *acao = nullptr;
        for (QAction *a : tela.MenuImprimir->actions())
            if (a->text() == QString::fromUtf8(c.item))
                acao = a;
        ASSERT_NE(acao, nullptr);
        const PreparedReport p = previaDe(*prompter, [&] { acao->trigger(); });
        ASSERT_GT(p.pageCount(), 0);
        EXPECT_EQ(textosDoElemento(p, c.elemento).value(0), QString::fromUtf8(c.texto));
        if (c.ordem) {
            EXPECT_EQ(relat->CDS_RelCad->indexFieldNames(), QString::fromLatin1(c.ordem));
        }
    }
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(RelCadDemo, BirthdaysOfTheMonthByDayOfThePayrollPopulation)
{
    // Two of June, one of them dismissed (outside the payroll population), one on leave.
    const int junho = valor(QStringLiteral("SELECT EXTRACT(MONTH FROM DNASCTO) FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 1"))
                          .toInt();
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET DNASCTO = '1980-%1-05', CODAFT = 115 WHERE EMP = 1 AND CODIGO = 2")
             .arg(junho, 2, 10, QLatin1Char('0')));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET DNASCTO = '1990-%1-02', CODAFT = 15 WHERE EMP = 1 AND CODIGO = 3")
             .arg(junho, 2, 10, QLatin1Char('0')));
    const auto esperado = exec(QStringLiteral(
        "SELECT EXTRACT(DAY FROM DNASCTO), NOME FROM FUNCIONARIOS WHERE EMP = 1 AND EXTRACT(MONTH FROM DNASCTO) = ?"
        " AND (CODAFT = 0 OR CODAFT > 100) ORDER BY 1, 2"),
                               {junho});
    ASSERT_GE(esperado.rows.size(), 2u);
    QStringList dias, nomes;
    for (const auto &r : esperado.rows) {
        dias << QString::number(r[0].toInt()).rightJustified(2, QLatin1Char('0'));
        nomes << r[1].toString();
    }

    TFR_RelCad tela(*dados, *relat);
    tela.show();
    tela.PageControl1->setCurrentWidget(tela.TabAniversario);
    tela.CBMesAniv->setCurrentIndex(junho - 1);
    EXPECT_EQ(relat->CDS_Aniversario->recordCount(), int(esperado.rows.size()));
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR"); !pasta.isEmpty()) {
        tela.resize(1366, 768);
        tela.grab().save(QDir(pasta).filePath(QStringLiteral("relcad-aniversariantes-tela.png")));
    }
    const PreparedReport p = previaDe(*prompter, [&] { tela.BTImprimirAniv->click(); });
    ASSERT_GT(p.pageCount(), 0);
    EXPECT_EQ(textosDoElemento(p, "RLLabel3").value(0), dados->DescricaoMes(junho));
    EXPECT_FALSE(textosDoElemento(p, "RLLabel3").value(0).isEmpty());
    EXPECT_EQ(textosDoElemento(p, "RLDBText1").value(0), valor(QStringLiteral("SELECT NOME FROM EMPRESA WHERE CODIGO = 1")).toString());
    EXPECT_EQ(textosDoElemento(p, "RLDBText2"), dias);
    EXPECT_EQ(textosDoElemento(p, "RLDBText3"), nomes);
    EXPECT_TRUE(nomes.contains(valor(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 2")).toString()));
    EXPECT_FALSE(nomes.contains(valor(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 3")).toString()));
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF"); !pasta.isEmpty())
        renderPage(p.pages[0], 110).save(QDir(pasta).filePath(QStringLiteral("relcad-aniversariantes.png")));
}

TEST_F(RelCadDemo, MonthListTakesTheSelectedContractTypesOfThatMonth)
{
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, NOME, CODSET, FUNCAO, CODCON, SALMES, BRUTO,"
                        " DESCTO, LIQUIDO) SELECT CODIGO, EMP, '112026', NOME, SETOR, FUNCAO, CODCON, SALARIO,"
                        " SALTOTAL + 100.25, 50, SALTOTAL + 50.25 FROM FUNCIONARIOS WHERE EMP = 1"));
    // the contract type of employee 1 unticked: its rows leave the list
    const int tipo = valor(QStringLiteral("SELECT CODCON FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 1")).toInt();
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 1 WHERE EMPRESA = 1 AND CODIGO = ?"), {tipo});
    const auto esperado = exec(QStringLiteral(
        "SELECT COUNT(*), SUM(SALMES), SUM(BRUTO - SALMES), SUM(LIQUIDO) FROM FOLGERAL WHERE EMPRESA = 1"
        " AND MESANO = '112026' AND CODCON <> ?"),
                               {tipo});
    const int linhas = esperado.rows[0][0].toInt();
    ASSERT_GT(linhas, 0);
    ASSERT_LT(linhas, valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE EMPRESA = 1")).toInt());

    TFR_RelCad tela(*dados, *relat);
    tela.show();
    tela.CBMes->setCurrentIndex(10);
    tela.EdAno->setValue(2026);
    QAction *acao = nullptr;
    for (QAction *a : tela.MenuImprimir->actions())
        if (a->text() == QStringLiteral("Modelo - 02"))
            acao = a;
    ASSERT_NE(acao, nullptr);
    const PreparedReport p = previaDe(*prompter, [&] { acao->trigger(); });
    ASSERT_GT(p.pageCount(), 0);
    EXPECT_EQ(textosDoElemento(p, "RLLabel1").value(0), QStringLiteral("Relatório ref ao Mês..: 11/2026"));
    EXPECT_EQ(textosDoElemento(p, "RLDBText2").size(), linhas);
    auto dinheiroDe = [](const QVariant &v) { return texto(Currency::fromVariant(v).value_or(Currency())); };
    EXPECT_EQ(textosDoElemento(p, "RLDBResult1").value(0), dinheiroDe(esperado.rows[0][1]));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult2").value(0), dinheiroDe(esperado.rows[0][2]));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult3").value(0), dinheiroDe(esperado.rows[0][3]));
    for (const QString &t : textosDoElemento(p, "RLDBText3"))
        EXPECT_LE(t.size(), 35);
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF"); !pasta.isEmpty())
        renderPage(p.pages[0], 110).save(QDir(pasta).filePath(QStringLiteral("relcad-modelo-02.png")));

    // a month with no payroll says so and previews nothing
    tela.EdAno->setValue(2025);
    EXPECT_EQ(previaDe(*prompter, [&] { acao->trigger(); }).pageCount(), 0);
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(prompter->messages()[0], QStringLiteral("Nenhum registro encontrado para estes parametros"));
}

TEST_F(RelCadDemo, UserReportPrintsItsLinesUnderTheColumnNames)
{
    exec(QStringLiteral("INSERT INTO MEUS_RELATORIOS (TITULO, TIPO, TAM_FONTE, COMANDOSQL) VALUES ('LISTA V', 'V', 8,"
                        " 'SELECT CODIGO, NOME, SALARIO FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO')"));
    exec(QStringLiteral("INSERT INTO MEUS_RELATORIOS (TITULO, TIPO, TAM_FONTE, COMANDOSQL) VALUES ('LISTA H', 'F', 10,"
                        " 'SELECT CODIGO, NOME FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO')"));
    const int n = valor(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = 1")).toInt();
    const QString contratos = [&] {
        QString c = QStringLiteral("Tipo Contrato ");
        for (const auto &r : exec(QStringLiteral("SELECT DESCRICAO FROM TIPOCONTRATO WHERE EMPRESA = 1 AND IMPRIM = 0"
                                                 " ORDER BY CODIGO")).rows)
            c += r[0].toString().trimmed() + QStringLiteral(" - ");
        return c;
    }();

    TFR_RelCad tela(*dados, *relat);
    tela.show();
    tela.PageControl1->setCurrentWidget(tela.TabGerador);
    ClientDataSet *meus = tela.GridRelatorios->dataSet();
    // nothing run yet: nothing printed
    EXPECT_EQ(previaDe(*prompter, [&] { tela.BTImprimirGer->click(); }).pageCount(), 0);
    for (const char *titulo : {"LISTA V", "LISTA H"}) {
        SCOPED_TRACE(titulo);
        ASSERT_TRUE(meus->locate(QStringLiteral("TITULO"), {QString::fromLatin1(titulo)}));
        tela.executaRelatorio();
        const PreparedReport p = previaDe(*prompter, [&] { tela.BTImprimirGer->click(); });
        ASSERT_GT(p.pageCount(), 0);
        EXPECT_EQ(textosDoElemento(p, "RLLabel1").value(0), QString::fromLatin1(titulo));
        EXPECT_TRUE(textosDoElemento(p, "RLLabel3").value(0).startsWith(QStringLiteral("CODIGO NOME")));
        const QStringList linhas = textosDoElemento(p, "RLDBText1");
        ASSERT_EQ(linhas.size(), n);
        EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("1      ")));
        if (QByteArray(titulo) == "LISTA V") {
            EXPECT_EQ(textosDoElemento(p, "RLLabel2").value(0), contratos);
            EXPECT_EQ(p.pages[0].sizeMm.width(), 210);
        } else {
            EXPECT_TRUE(textosDoElemento(p, "RLLabel2").isEmpty());
            EXPECT_EQ(p.pages[0].sizeMm.width(), 297);
        }
        if (const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF"); !pasta.isEmpty())
            renderPage(p.pages[0], 110).save(QDir(pasta).filePath(QStringLiteral("relcad-gerador-%1.png")
                                                                      .arg(QString::fromLatin1(titulo).right(1))));
        EXPECT_EQ(p.title, QString::fromLatin1(titulo)) << "the preview window is named after the report";
    }
    // A report saved without a title: its preview is named by its code, never by the print form.
    exec(QStringLiteral("INSERT INTO MEUS_RELATORIOS (TITULO, TIPO, TAM_FONTE, COMANDOSQL) VALUES ('', 'V', 8,"
                        " 'SELECT CODIGO, NOME FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO')"));
    const QString codigo = valor(QStringLiteral("SELECT MAX(CODIGO) FROM MEUS_RELATORIOS")).toString();
    meus->refresh();
    ASSERT_TRUE(meus->locate(QStringLiteral("CODIGO"), {codigo.toInt()}));
    tela.executaRelatorio();
    EXPECT_EQ(previaDe(*prompter, [&] { tela.BTImprimirGer->click(); }).title, QStringLiteral("Relatório ") + codigo);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

} // namespace
