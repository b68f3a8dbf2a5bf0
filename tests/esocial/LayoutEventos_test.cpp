// Every event file the system writes follows the eSocial layout in force (S-1.3): the test
// reads each golden file and checks it against the published layout files
// (layout-S-1.3/S-NNNN.txt): each section is a group of that event under a parent that is
// written, each key a field of its group, the required fields present and filled, the
// listed values valid, the periods in the form their apuration asks.
#include "LayoutESocial.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zuzaz::test;

namespace {

const Layouts &layouts()
{
    static const Layouts l(QStringLiteral(ZUZAZ_LAYOUT_DIR));
    return l;
}


// Events still written in a form the layout does not take, each with what it lacks.
const QHash<QString, const char *> Pendentes = {};

} // namespace

TEST(LayoutESocial, TodoArquivoDeEventoSegueOLeiauteEmVigor)
{
    ASSERT_GE(layouts().quantos(), 15);
    const auto arquivos = arquivosDeEvento(QStringLiteral(ZUZAZ_GOLDEN_DIR));
    ASSERT_GE(arquivos.size(), 20);
    for (const auto &[n, ini] : arquivos) {
        const QStringList erros = layouts().confere(ini);
        if (Pendentes.contains(n)) {
            EXPECT_FALSE(erros.isEmpty()) << n.toStdString() << " now follows the layout: take it off the pending list";
            continue;
        }
        EXPECT_TRUE(erros.isEmpty()) << n.toStdString() << ":\n  " << erros.join(QStringLiteral("\n  ")).toStdString();
    }
}

// The check itself catches what the older layout wrote (a fixture of each kind of fault).
TEST(LayoutESocial, ConferenciaApontaOQueOLeiauteNaoTem)
{
    struct Caso {
        const char *nome;
        QByteArray ini;
        const char *erro;
    };
    const QByteArray cab = "[evtFechaEvPer]\r\nSequencial=0\r\n \r\n[ideEvento]\r\n";
    const QByteArray emp = "tpAmb=1\r\nprocEmi=1\r\nverProc=1.0\r\n \r\n[ideEmpregador]\r\ntpInsc=1\r\n"
                           "nrInsc=11222333000181\r\n \r\n[infoFech]\r\nevtRemun=S\r\nevtPgtos=S\r\n"
                           "evtComProd=N\r\nevtContratAvNP=N\r\nevtInfoComplPer=N\r\n";
    const Caso casos[] = {
        {"conforme", cab + "indApuracao=1\r\nperApur=2026-03\r\n" + emp, nullptr},
        {"decimo_com_mes_13", cab + "indApuracao=2\r\nperApur=2026-13\r\n" + emp, "perApur=2026-13"},
        {"decimo_apuracao_mensal", cab + "indApuracao=1\r\nperApur=2026\r\n" + emp, "perApur=2026"},
        {"grupo_removido", cab + "indApuracao=1\r\nperApur=2026-03\r\n" + emp + "[ideRespInf]\r\nnmResp=X\r\n",
         "no group ideRespInf"},
        {"chave_removida", cab + "indApuracao=1\r\nperApur=2026-03\r\n" + emp + "evtAqProd=N\r\n",
         "evtAqProd: not a field"},
        {"obrigatoria_vazia", cab + "indApuracao=1\r\nperApur=2026-03\r\n" + QByteArray(emp).replace("verProc=1.0", "verProc="),
         "verProc: required, written empty"},
        {"obrigatoria_ausente", cab + "indApuracao=1\r\nperApur=2026-03\r\n" + QByteArray(emp).replace("evtPgtos=S\r\n", ""),
         "evtPgtos: required field missing"},
        {"valor_fora_da_lista", cab + "indApuracao=3\r\nperApur=2026-03\r\n" + emp, "indApuracao=3: not one of"},
        {"secao_repetida", cab + "indApuracao=1\r\nperApur=2026-03\r\n" + emp + "[infoFech]\r\nevtRemun=N\r\n",
         "written twice"},
        {"evento_extinto", "[evtTotConting]\r\nSequencial=0\r\n", "not an event of the layout"},
    };
    for (const Caso &c : casos) {
        const QString erros = layouts().confere(c.ini).join(QLatin1Char('\n'));
        if (!c.erro)
            EXPECT_TRUE(erros.isEmpty()) << c.nome << ": " << erros.toStdString();
        else
            EXPECT_TRUE(erros.contains(QLatin1String(c.erro))) << c.nome << ": " << erros.toStdString();
    }
}
