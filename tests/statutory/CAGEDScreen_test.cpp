#include "statutory/screens/CAGED.h"
#include "statutory/screens/PrintCAGED.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class CAGEDScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior = sessao();
        sessao().CodEmpresa = 1;
        sessao().MesAno = QStringLiteral("112026");
        sessao().NumTabSalarios = 1;
        auto &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, CNPJ, RSOCIAL, NUMCEP, UF, FONE, ATIVIDADE, "
                                 "PORTE_CAGED, REGZ_CAGED) VALUES (1, '13927581000153', 'PREFEITURA', '44990000', "
                                 "'BA', '7533400000', '8411600', 3, 'Z FIM')"));
        c.execute(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO, CAGED) VALUES (1, 'SEM JUSTA CAUSA', '31')"));
        c.execute(QStringLiteral("UPDATE OR INSERT INTO TIPO_ADMISSAO (CODIGO, DESCRICAO, CAGED) VALUES (1, 'PRIMEIRO EMPREGO', '10') MATCHING (CODIGO)"));
        c.execute(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO) "
                                 "VALUES ('101', 1, 1, 'AUXILIAR', '411010')"));
        funcionario(1, 1, "BRUNO ADMITIDO", "2026-11-03", nullptr, 0);
        funcionario(2, 1, "CARLA DEMITIDA", "2020-02-01", "2026-11-28", 1);
        funcionario(3, 1, "ANA ADMITIDA", "2026-11-10", nullptr, 0);
        funcionario(4, 2, "ELSA OUTRA EMPRESA", "2020-02-01", "2026-11-15", 1);
        c.execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (2, 1, '112026')"));
    }
    void TearDown() override { sessao() = anterior; }

    void funcionario(int codigo, int emp, const char *nome, const char *admissao, const char *deslig, int codaft)
    {
        db.connection().execute(
            QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SEXO, ADMISSAO, DESLIG, CODAFT, CODCON, "
                           "TIPOADMISSAO, FUNCAO, SALARIO, PIS, GRAU, RACA, CPF) VALUES (?, ?, ?, 1, ?, ?, ?, 1, 1, "
                           "'101', 1518.5, '12073456180', '07', 3, '31847620507')"),
            {codigo, emp, QString::fromUtf8(nome), QDate::fromString(QString::fromLatin1(admissao), Qt::ISODate),
             deslig ? QVariant(QDate::fromString(QString::fromLatin1(deslig), Qt::ISODate)) : QVariant(), codaft});
    }

    QStringList linhas(const QString &caminho)
    {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    Sessao anterior;
    test::TestDatabase db;
    test::ScopedPrompter prompter;
};

TEST_F(CAGEDScreenTest, ExecuteListsTheMonthAndADeselectedRowStaysOutOfTheFile)
{
    TFR_CAGED tela(&db.connection());
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("CAGED-Cadastro Geral de Empregados e Desempregados"));
    EXPECT_EQ(tela.CBMes->currentIndex(), 10);  // the processing month
    EXPECT_EQ(tela.SpinEdit1->value(), 2026);
    EXPECT_FALSE(tela.BitBtn3->isVisibleTo(&tela));

    tela.BitBtn1Click();
    ClientDataSet &lista = *tela.Caged_CDS;
    ASSERT_EQ(lista.recordCount(), 3);  // the other company's dismissal is not listed
    EXPECT_EQ(tela.EdPrimeiroDia->text(), QStringLiteral("00001"));
    EXPECT_TRUE(tela.BitBtn3->isVisibleTo(&tela));

    // Ordered by code, BRUNO (1) is left out by a double click, then back in and out again.
    lista.setIndexFieldNames(QStringLiteral("CODIGO"));
    lista.first();
    ASSERT_EQ(lista.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    tela.DBGrid1DblClick();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("IMPRIM")).asString(), QStringLiteral("1"));
    tela.DBGrid1DblClick();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("IMPRIM")).asString(), QStringLiteral("0"));
    tela.DBGrid1DblClick();

    QTemporaryDir pasta;
    tela.EdPasta->setText(pasta.path());
    tela.BitBtn3Click();
    EXPECT_EQ(prompter->messages().value(0), QStringLiteral("Arquivo gerado em..: ")
                                                 + QDir::toNativeSeparators(pasta.path() + QStringLiteral("/CAGED202611.TXT")));
    const QStringList l = linhas(pasta.path() + QStringLiteral("/CAGED202611.TXT"));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0].mid(143, 5), QStringLiteral("00002"));  // two movements
    EXPECT_EQ(l[1].mid(138, 5), QStringLiteral("00001"));  // "Primeiro Dia"
    // In the list's order (by code): CARLA (2) dismissed, then ANA (3) admitted.
    EXPECT_EQ(l[2].mid(16, 5), QStringLiteral("00003"));
    EXPECT_EQ(l[2].mid(69, 40).trimmed(), QStringLiteral("CARLA DEMITIDA"));
    EXPECT_EQ(l[2].mid(65, 4), QStringLiteral("3128"));
    EXPECT_EQ(l[3].mid(16, 5), QStringLiteral("00004"));
    EXPECT_EQ(l[3].mid(69, 40).trimmed(), QStringLiteral("ANA ADMITIDA"));
    EXPECT_EQ(l[3].mid(65, 4), QStringLiteral("1000"));
    EXPECT_EQ(l[4], QStringLiteral("Z FIM"));
    for (const QString &linha : l)
        EXPECT_FALSE(linha.contains(QStringLiteral("BRUNO")));
    EXPECT_EQ(lista.recNo(), 1);  // back on the first row
}

TEST_F(CAGEDScreenTest, AnInvalidFirstDayFigureWritesNoFile)
{
    TFR_CAGED tela(&db.connection());
    tela.BitBtn1Click();
    tela.EdPrimeiroDia->setText(QStringLiteral("1a"));
    QTemporaryDir pasta;
    tela.EdPasta->setText(pasta.path());
    tela.BitBtn3Click();
    EXPECT_TRUE(prompter->messages().value(0).contains(QStringLiteral("Primeiro Dia")));
    EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/CAGED202611.TXT")));
}

// The printed list shows every row in the list's order, each with the movement type its
// record C declares: a dismissal its occurrence's code, an admission its admission type's.
TEST_F(CAGEDScreenTest, PrintedListShowsEachMovementWithTheTypeTheFileDeclares)
{
    TFR_CAGED tela(&db.connection());
    tela.BitBtn1Click();
    ClientDataSet &lista = *tela.Caged_CDS;
    lista.setIndexFieldNames(QStringLiteral("CODIGO"));
    lista.first();
    tela.DBGrid1DblClick();  // BRUNO left out of the file, still on the list

    TFR_PrintCAGED form(&lista, nullptr);
    form.RLLabel1->setCaption(QStringLiteral("Referente ao Mês..: 11/2026"));
    const report::PreparedReport pronto = form.RLReport1->prepare();
    const QStringList t = pronto.pageTexts(1);
    for (const char *c : {"Cadastro Geral de Empreagdos e Desempregados - CAGED", "Referente ao Mês..: 11/2026",
                          "CÓDIGO", "NOME DO FUNCIONÁRIO", "ADMISSÃO", "SAÍDA", "TIPO DE MOVIMENTO"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(c))) << c << "\n" << pronto.dump().toStdString();

    // Each detail line: code, name, admission, [dismissal,] type.
    QStringList linhas;
    QString linha;
    double topo = -1;
    for (const report::TextEntry &e : pronto.textModel()) {
        if (e.bandType != report::btDetail)
            continue;
        if (e.rect.top() != topo && !linha.isEmpty()) {
            linhas << linha;
            linha.clear();
        }
        topo = e.rect.top();
        linha += (linha.isEmpty() ? QString() : QStringLiteral("|")) + e.text;
    }
    linhas << linha;
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1|BRUNO ADMITIDO|03/11/2026|10"),
                                   QStringLiteral("2|CARLA DEMITIDA|01/02/2020|28/11/2026|31"),
                                   QStringLiteral("3|ANA ADMITIDA|10/11/2026|10")}))
        << pronto.dump().toStdString();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);  // the list's row is given back
    if (const QString dir = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR"); !dir.isEmpty())
        form.RLReport1->saveToFile(QDir(dir).filePath(QStringLiteral("caged_lista.pdf")));
}

TEST_F(CAGEDScreenTest, ImprimirPreviewsTheListUnderTheMonthRead)
{
    TFR_CAGED tela(&db.connection());
    tela.BitBtn1Click();
    tela.CBMes->setCurrentIndex(0);  // changed after "Executar": the list is still November's
    QString paginas;
    prompter->answerModal([&](QObject *form) {
        if (auto *p = qobject_cast<report::ReportPreview *>(form))
            paginas = p->report().pageTexts(1).join(QLatin1Char('|'));
        return int(mrCancel);
    });
    tela.BitBtn4Click();
    EXPECT_TRUE(paginas.contains(QStringLiteral("Referente ao Mês..: 11/2026"))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("CARLA DEMITIDA")));
}

} // namespace
