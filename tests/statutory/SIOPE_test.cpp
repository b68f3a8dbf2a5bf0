#include "statutory/ArquivoSIOPE.h"
#include "statutory/LancamentosSIOPE.h"

#include "statutory/screens/PrintSIOPE.h"
#include "statutory/screens/Siope.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QAbstractButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency reais(const char *t)
{
    return *Currency::parseBrazilian(QString::fromLatin1(t));
}

ItemSIOPE item(const char *codigo, bool siope, const char *v, int tipo = 1)
{
    return {QString::fromLatin1(codigo), tipo, siope, reais(v)};
}

} // namespace

TEST(SomasSIOPE, GrossAndDeductionsOfTheMonthItems)
{
    const std::vector<ItemSIOPE> itens = {
        item("001", true, "3000,00"),       // SIOPE earning
        item("002", false, "400,00"),       // non-SIOPE earning: changes nothing
        item("501", true, "330,00"),        // SIOPE deduction
        item("520", false, "120,00"),       // non-SIOPE deduction: lowers the gross
        item("001", true, "500,00", 9),     // complementary payroll
        item("501", true, "55,00", 9),
    };
    const auto normal = CalcSiope(itens, SomaSIOPE::Normal);
    EXPECT_EQ(normal.bruto, reais("2880,00"));
    EXPECT_EQ(normal.descto, reais("330,00"));
    EXPECT_EQ(normal.liquido(), reais("2550,00"));
    const auto comp = CalcSiope(itens, SomaSIOPE::Complementar);
    EXPECT_EQ(comp.bruto, reais("500,00"));
    EXPECT_EQ(comp.descto, reais("55,00"));
    EXPECT_EQ(SomaNaoSIOPE(itens), reais("520,00"));

    // Deductions without earnings: a negative net.
    const auto soDesconto = CalcSiope({item("501", true, "80,00")}, SomaSIOPE::Normal);
    EXPECT_EQ(soDesconto.liquido(), reais("-80,00"));
}

TEST(ArquivoSIOPE, LinesOfTheMonth)
{
    LinhaSIOPE ana;
    ana.siopeLoc = 3;
    ana.tipo = 1;
    ana.cpf = QStringLiteral("3184762076");  // ten digits: a zero goes first
    ana.nome = QStringLiteral("ANA CONCEIÇÃO");
    ana.c06 = QStringLiteral("29000001");
    ana.c07 = QStringLiteral("ESCOLA MUNICIPAL");
    ana.c08 = ArquivoSIOPE::jornadaSemanal(150);
    ana.c10 = QStringLiteral("Profissionais do magistério");
    ana.c11 = 7;
    ana.c12 = QStringLiteral("PROFESSOR");
    ana.c13 = 1;
    ana.c14 = QStringLiteral("Efetivo");
    ana.bruto = ana.total = ana.fundeb60 = reais("2880,00");
    LinhaSIOPE zero = ana;
    zero.nome = QStringLiteral("SEM BRUTO");
    zero.bruto = reais("-10,00");
    LinhaSIOPE bia = ana;
    bia.nome = QStringLiteral("BIA");
    bia.fundeb60 = Currency();
    bia.fundeb40 = bia.bruto = bia.total = reais("1234,5");

    const QStringList l = ArquivoSIOPE::registros(13, {zero, ana, bia});
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], QStringLiteral("T;Dados;"));
    EXPECT_EQ(l[1], QStringLiteral("I;0;13;03184762076;ANA CONCEIÇÃO;29000001;ESCOLA MUNICIPAL;37,5;1;"
                                   "Profissionais do magistério;7;PROFESSOR;1;Efetivo;2880,00;2880,00;0,00;0,00;"
                                   "2880,00;"));
    EXPECT_TRUE(l[2].startsWith(QLatin1String("I;1;13;")));
    EXPECT_TRUE(l[2].endsWith(QLatin1String(";1234,50;0,00;1234,50;0,00;1234,50;")));
    EXPECT_EQ(ArquivoSIOPE::registros(2, {zero}), QStringList{QStringLiteral("T;Dados;")});
    EXPECT_EQ(ArquivoSIOPE::nomeArquivo(14, 2026), QStringLiteral("SIOPE_142026.csv"));
    EXPECT_EQ(ArquivoSIOPE::jornadaSemanal(220), QStringLiteral("55"));

    // Pending rows and a separator inside a text refuse the file; nothing is written.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("SIOPE_132026.csv"));
    QString erro;
    auto semLocal = bia;
    semLocal.siopeLoc = 0;
    EXPECT_FALSE(ArquivoSIOPE::grava(caminho, 13, {ana, semLocal}, &erro));
    EXPECT_EQ(erro, QStringLiteral("Existe(m) Pendência(s)"));
    auto ponto = bia;
    ponto.c07 = QStringLiteral("ESCOLA; ANEXO");
    EXPECT_FALSE(ArquivoSIOPE::grava(caminho, 13, {ana, ponto}, &erro));
    EXPECT_TRUE(erro.contains(QLatin1String("BIA"))) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(caminho));
    // A blank name, a blank CPF or a wrong check digit: refused, naming the professional.
    struct Caso {
        std::function<void(LinhaSIOPE &)> muda;
        const char *erro;
    } casos[] = {
        {[](LinhaSIOPE &l) { l.nome = QStringLiteral(" "); }, "sem nome. Arquivo não gerado."},
        {[](LinhaSIOPE &l) { l.cpf.clear(); }, ": sem CPF. Arquivo não gerado."},
        {[](LinhaSIOPE &l) { l.cpf = QStringLiteral("3184762050"); }, ": CPF inválido (informado \"3184762050\")."},
    };
    for (const Caso &c : casos) {
        auto errado = bia;
        c.muda(errado);
        EXPECT_FALSE(ArquivoSIOPE::grava(caminho, 13, {ana, errado}, &erro)) << c.erro;
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
        EXPECT_FALSE(QFile::exists(caminho));
    }
    ASSERT_TRUE(ArquivoSIOPE::grava(caminho, 13, {ana, bia}, &erro)) << erro.toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("T;Dados;\r\nI;0;13;03184762076;ANA CONCEI\xC7\xC3O;"));
}

namespace {

// A fund of company 1 paying March 2026: Ana (teacher, classified), Bia (classified),
// Caio (no SIOPE location: not a source row); another company's worker with the same
// number.
class LancamentosSIOPETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO SIOPE_LOCAIS (CODIGO, COD_SIOPE, DESCRICAO) VALUES (1, '29000001', 'ESCOLA A')"));
        c.execute(QStringLiteral("INSERT INTO SIOPE_LOCAIS (CODIGO, COD_SIOPE, DESCRICAO) VALUES (2, '29000002', 'ESCOLA B')"));
        c.execute(QStringLiteral("INSERT INTO SIOPE_CAT (CODIGO, ID_CAT, DESCRICAO) VALUES (7, '7', 'PROFESSOR')"));
        for (int emp : {1, 2}) {
            c.execute(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('0101', ?, 'EDUCACAO')"), {emp});
            for (const auto &[cod, siope] : {std::pair{"001", "S"}, std::pair{"002", "N"}, std::pair{"501", "S"},
                                             std::pair{"520", "N"}})
                c.execute(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INC_SIOPE) VALUES (?, ?, 'X', ?)"),
                          {QString::fromLatin1(cod), emp, QString::fromLatin1(siope)});
        }
        funcionario(1, 1, "ANA", 1, 7, 1, 1);
        funcionario(2, 1, "BIA", 2, 7, 2, 2);
        funcionario(3, 1, "CAIO", 0, 7, 1, 1);
        funcionario(1, 2, "OUTRA EMPRESA", 1, 7, 1, 1);
        itens(1, 1, {{"001", "3000"}, {"501", "330"}, {"520", "120"}});
        itens(2, 1, {{"001", "2000"}, {"501", "200"}, {"002", "100"}});
        itens(3, 1, {{"001", "1000"}});
        itens(1, 2, {{"001", "9999"}});
        c.execute(QStringLiteral("INSERT INTO SIOPE_CAPA (CODIGO, EMPRESA, MESANO, ORDEM, BRUTO, DESCTO, LIQUIDO, "
                                 "STATUS, MESPRO, RECURSO) VALUES (10, 1, '032026', '000123', 4880, 530, 4350, '0', "
                                 "'032026', '002')"));
    }
    void funcionario(int codigo, int emp, const char *nome, int local, int categoria, int tipo, int codcon)
    {
        auto &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, JORNADA, CODCON, SIOPE_LOC, "
                                 "SIOPE_TPCAT, SIOPE_CAT) VALUES (?, ?, ?, '31847620507', 220, ?, ?, ?, ?)"),
                  {codigo, emp, QString::fromLatin1(nome), codcon, local, categoria, tipo});
        c.execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, LOTE, REMERSSA, BRUTO) "
                                 "VALUES (?, ?, '032026', '0101', 1, 'R1', 3000)"),
                  {codigo, emp});
    }
    void itens(int matfun, int emp, std::initializer_list<std::pair<const char *, const char *>> lista)
    {
        for (const auto &[cod, v] : lista)
            db.connection().execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) "
                                                   "VALUES (?, ?, '032026', ?, ?)"),
                                    {matfun, emp, QString::fromLatin1(cod), QString::fromLatin1(v)});
    }
    QVariant coluna(const char *sql)
    {
        const auto r = db.connection().execute(QString::fromLatin1(sql));
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }

    test::TestDatabase db;
};

} // namespace

TEST_F(LancamentosSIOPETest, SourceRowsAddReleaseAndFile)
{
    auto &c = db.connection();
    const auto fontes = FontesSIOPE(c, 1, QStringLiteral("032026"), SomaSIOPE::Normal);
    ASSERT_EQ(fontes.size(), 2u);  // Caio has no location
    EXPECT_EQ(fontes[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(fontes[0].siope.bruto, Currency::fromInt(2880));
    EXPECT_EQ(fontes[0].c06, QStringLiteral("29000001"));
    EXPECT_EQ(fontes[0].c14, QStringLiteral("Efetivo"));
    EXPECT_EQ(fontes[1].c13, 2);
    EXPECT_EQ(fontes[1].valded, Currency::fromInt(100));

    const CapaSIOPE capa = CapaSIOPEDe(c, 1, 10);
    EXPECT_TRUE(IncluiServidorSIOPE(c, 1, capa, fontes[0]));
    EXPECT_FALSE(IncluiServidorSIOPE(c, 1, capa, fontes[0]));  // "Serv. Já Consta para envio"
    EXPECT_EQ(LancaServidoresSIOPE(c, 1, capa, fontes), 1);
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM SIOPE").toInt(), 2);
    EXPECT_EQ(Currency::fromVariant(coluna("SELECT FUNDEB60 FROM SIOPE WHERE MATFUN = 1")), Currency::fromInt(2880));
    EXPECT_EQ(Currency::fromVariant(coluna("SELECT TOTAL FROM SIOPE WHERE MATFUN = 1")), Currency::fromInt(2880));

    // The rows' net (2550 + 1800) must equal the cover's before it is released.
    c.execute(QStringLiteral("UPDATE SIOPE_CAPA SET LIQUIDO = 4000 WHERE CODIGO = 10"));
    EXPECT_EQ(MarcaOrdemSIOPE(c, 1, 10, 1), QStringLiteral("Valor dos Servidores lançados não batem com a capa corrija"));
    EXPECT_EQ(coluna("SELECT STATUS FROM SIOPE_CAPA").toString(), QStringLiteral("0"));
    c.execute(QStringLiteral("UPDATE SIOPE_CAPA SET LIQUIDO = 4350 WHERE CODIGO = 10"));
    EXPECT_EQ(MarcaOrdemSIOPE(c, 1, 10, 1), QString());
    EXPECT_EQ(coluna("SELECT STATUS FROM SIOPE_CAPA").toString(), QStringLiteral("1"));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM SIOPE WHERE STATUS = '1'").toInt(), 2);
    EXPECT_EQ(ExcluiCapaSIOPE(c, 1, 10), QStringLiteral("Lançamento já foi liberado"));

    const auto linhas = LinhasArquivoSIOPE(c, 1, QStringLiteral("032026"));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].c08, QStringLiteral("55"));
    EXPECT_TRUE(ArquivoSIOPE::pendencias(linhas).empty());
}

TEST_F(LancamentosSIOPETest, CheckFollowsTheShareAndTheEmployee)
{
    auto &c = db.connection();
    const auto fontes = FontesSIOPE(c, 1, QStringLiteral("032026"), SomaSIOPE::Normal);
    c.execute(QStringLiteral("UPDATE SIOPE_CAPA SET RECURSO = '001' WHERE CODIGO = 10"));
    LancaServidoresSIOPE(c, 1, CapaSIOPEDe(c, 1, 10), fontes);
    // The cover moves to the 60 % share; Bia loses her location.
    c.execute(QStringLiteral("UPDATE SIOPE_CAPA SET RECURSO = '002' WHERE CODIGO = 10"));
    c.execute(QStringLiteral("UPDATE FUNCIONARIOS SET SIOPE_LOC = 0 WHERE CODIGO = 2 AND EMP = 1"));
    EXPECT_EQ(ChecaSIOPE(c, 1, QStringLiteral("032026")), 2);
    const auto ana = c.execute(QStringLiteral("SELECT FUNDEB40, FUNDEB60, TOTAL, STATUS, C10 FROM SIOPE WHERE MATFUN = 1"));
    EXPECT_EQ(Currency::fromVariant(ana.rows[0][0]), Currency());  // not counted twice
    EXPECT_EQ(Currency::fromVariant(ana.rows[0][1]), Currency::fromInt(2880));
    EXPECT_EQ(Currency::fromVariant(ana.rows[0][2]), Currency::fromInt(2880));
    EXPECT_EQ(ana.rows[0][3].toString(), QStringLiteral("1"));
    EXPECT_EQ(ana.rows[0][4].toString(), QStringLiteral("Profissionais do magistério"));
    EXPECT_EQ(coluna("SELECT STATUS FROM SIOPE WHERE MATFUN = 2").toString(), QStringLiteral("0"));
    EXPECT_EQ(ArquivoSIOPE::pendencias(LinhasArquivoSIOPE(c, 1, QStringLiteral("032026"))).size(), 1u);

    // The classification saved from the "Cadastro" page completes Bia's row.
    const int bia = coluna("SELECT CODIGO FROM SIOPE WHERE MATFUN = 2").toInt();
    ClassificaServidorSIOPE(c, 1, bia, 2, 7, 2);
    EXPECT_EQ(coluna("SELECT SIOPE_LOC FROM FUNCIONARIOS WHERE CODIGO = 2 AND EMP = 1").toInt(), 2);
    const auto linhaBia = c.execute(QStringLiteral("SELECT STATUS, C06, SIOPE_LOC FROM SIOPE WHERE MATFUN = 2"));
    EXPECT_EQ(linhaBia.rows[0][0].toString(), QStringLiteral("1"));
    EXPECT_EQ(linhaBia.rows[0][1].toString(), QStringLiteral("29000002"));
    EXPECT_EQ(ItensDetalhadosSIOPE(c, 1, 2, QStringLiteral("032026")).size(), 3u);

    // Clearing the processing month takes the company's rows; an unreleased cover goes
    // with its rows.
    EXPECT_EQ(ZeraMesSIOPE(c, 1, QStringLiteral("032026")), 2);
    LancaServidoresSIOPE(c, 1, CapaSIOPEDe(c, 1, 10), fontes);
    EXPECT_EQ(ExcluiCapaSIOPE(c, 1, 10), QString());
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM SIOPE").toInt(), 0);
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM SIOPE_CAPA").toInt(), 0);
}

TEST_F(LancamentosSIOPETest, ScreenPostsReleasesPrintsAndWritesTheMonth)
{
    const Sessao anterior = sessao();
    sessao().CodEmpresa = 1;
    sessao().NumTabSalarios = 1;
    test::ScopedPrompter prompter;
    QTemporaryDir pasta;
    {
        TFR_SIOPE tela(&db.connection());
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("TOLV-Informações Educação SIOPE"));
        // Opening unselects the company's employees only.
        EXPECT_EQ(coluna("SELECT IMPRIM FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 1").toString(), QStringLiteral("N"));
        EXPECT_TRUE(coluna("SELECT IMPRIM FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 2").isNull());

        tela.BTExecutarClick();
        EXPECT_EQ(prompter->messages().value(0), QStringLiteral("Marque um mês"));
        emit tela.CBMesEnv->activated(2);
        tela.CBMesEnv->setCurrentIndex(2);
        tela.BTExecutarClick();
        ASSERT_EQ(tela.Capa_CDS->recordCount(), 1);
        EXPECT_TRUE(tela.LBSelecionado->text().startsWith(QStringLiteral("Lançamento Selecionado..: 000123")));
        ASSERT_EQ(tela.Fonte_CDS->recordCount(), 2);  // the cover's processing month

        prompter->answerConfirm(true);
        tela.BTLancarClick();
        EXPECT_EQ(tela.LBQtd->text(), QStringLiteral("0002"));

        tela.BTSomarClick();
        EXPECT_EQ(tela.Resumo_CDS->fieldByName(QStringLiteral("WQTD")).asInteger(), 2);

        prompter->answerConfirm(true);
        tela.BTMarcarClick();  // no situation chosen
        EXPECT_TRUE(prompter->messages().last().startsWith(QStringLiteral("Escolha a situação")));
        tela.RGMarcar->button(1)->setChecked(true);
        prompter->answerConfirm(true);
        tela.BTMarcarClick();
        EXPECT_EQ(coluna("SELECT STATUS FROM SIOPE_CAPA").toString(), QStringLiteral("1"));

        const QString caminho = pasta.filePath(QStringLiteral("SIOPE_032026.csv"));
        tela.escolheArquivo = [&](const QString &proposto) {
            EXPECT_EQ(proposto, QStringLiteral("SIOPE_032026.csv"));
            return caminho;
        };
        tela.BTGerarClick();
        EXPECT_TRUE(prompter->messages().last().startsWith(QStringLiteral("Arquivo gerado em..: ")));
        EXPECT_TRUE(QFile::exists(caminho));

        std::map<QString, CapaSIOPE> capas{{QStringLiteral("000123"), CapaSIOPEDe(db.connection(), 1, 10)}};
        for (auto forma : {TFR_PrintSIOPE::PorOrdem, TFR_PrintSIOPE::PorRecurso}) {
            TFR_PrintSIOPE impressao(*tela.Siope_CDS, capas, forma, nullptr);
            EXPECT_EQ(impressao.Relacao_CDS->recordCount(), 2);
            const QString fotos = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
            const QString pdf = (fotos.isEmpty() ? pasta.path() : fotos)
                                + QStringLiteral("/TFR_PrintSIOPE_%1.pdf").arg(int(forma));
            impressao.RLReport1->saveToFile(pdf);
            EXPECT_GT(QFileInfo(pdf).size(), 1000);
        }
        if (const QString fotos = qEnvironmentVariable("ZUZAZ_GRAB_DIR"); !fotos.isEmpty()) {
            tela.resize(1366, 768);
            tela.show();
            for (int i = 0; i < 3; ++i) {
                tela.PageControl2->setCurrentIndex(i);
                EXPECT_TRUE(tela.grab().save(fotos + QStringLiteral("/TFR_SIOPE_%1.png").arg(i)));
            }
        }
    }
    sessao() = anterior;
}
