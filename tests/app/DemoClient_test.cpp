#include "app/DemoClient.h"
#include "app/EscCliente.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/ContratoWord.h"
#include "platform/office/PacoteZip.h"
#include "payroll/FuncCalc.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <algorithm>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// What ./run creates: the demo user logs in on it and the session row is written.
TEST(DemoInstallation, DemoUserLogsInOnTheEmbeddedDatabases)
{
    QTemporaryDir home;
    ASSERT_EQ(demo::create(home.path()), QString());
    // users added later take the codes after the demo user
    {
        db::Connection c;
        db::ConnectionParams p;
        p.database = home.filePath(QStringLiteral("DEMO/DAVRIN.FDB"));
        c.open(p);
        EXPECT_EQ(c.execute(QStringLiteral("INSERT INTO USUARIOS (NOME, NIVEL) VALUES ('NOVO', 0) RETURNING CODUSU")).rows[0][0].toLongLong(), 2);
    }
    // the contract run's template ships with the demo and carries every key the run fills
    {
        const QString modelo = home.filePath(QStringLiteral("DOC/CONTRATO.DOCX"));
        const QList<office::PartePacote> partes = office::lePacote(modelo);
        const auto doc = std::find_if(partes.begin(), partes.end(),
                                      [](const office::PartePacote &p) { return p.nome == QLatin1String("word/document.xml"); });
        ASSERT_NE(doc, partes.end());
        QString xml = QString::fromUtf8(doc->dados);
        EXPECT_TRUE(preencheDocumentoXml(xml, substituicoesContrato(FuncionarioContrato{}, TextoContrato{})).isEmpty());
    }
    // a second run leaves what exists alone
    ASSERT_EQ(demo::create(home.path()), QString());

    test::ScopedPrompter prompter;
    TDMDados dados;
    TFuncCalc_DM calc(dados);
    sessao() = Sessao();
    {
        TFR_EscCliente chooser(dados, calc);
        chooser.setPastaTrabalho(home.filePath(QStringLiteral("ZUZAZ")));
        chooser.FormShow();
        chooser.Edit1->setText(QStringLiteral("1"));
        chooser.Edit1Exit();
        chooser.Edit2->setText(QStringLiteral("1234"));
        chooser.BTSelClick();
        EXPECT_EQ(chooser.estado(), TFR_EscCliente::Estado::Logado) << prompter->messages().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(sessao().NivelUsuario, 9);
    EXPECT_EQ(sessao().CodEmpresa, 1);
    EXPECT_EQ(dados.TOLV.connection()
                  .execute(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS WHERE CODUSU = 1 AND STATUS = 'A'"))
                  .rows[0][0]
                  .toLongLong(),
              1);
    dados.disconnectAll();
    qunsetenv("VELMO_HOME");
}

} // namespace
