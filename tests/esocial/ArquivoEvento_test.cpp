#include "ESocialFixture.h"
#include "Golden.h"
#include "esocial/ArquivoEvento.h"
#include "platform/system/MachineInfo.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

TEST(ArquivoEvento, CabecalhoEConvencoes)
{
    PastaTroca t;
    ArquivoEvento arq;
    ASSERT_TRUE(arq.abre(t.pasta(), QStringLiteral("S-1010")));
    gravaCabecalhoEvento(arq, QStringLiteral("[evtTabRubrica]"), QStringLiteral("inclusao"),
                         QStringLiteral("11222333000181"));
    arq.secao(QStringLiteral("ideRubrica"));
    arq.chave(QStringLiteral("codRubr"), QStringLiteral("101"));
    arq.chave(QStringLiteral("ideTabRubr"), QString());
    arq.separador();
    arq.secao(QStringLiteral("dadosRubrica"));
    arq.chave(QStringLiteral("dscRubr"), QStringLiteral("Salário Mês"));
    arq.separador();
    arq.secao(QStringLiteral("procJudTerceiro01"));
    arq.chave(QStringLiteral("nrProcJud"), QString());
    arq.linhaVazia();
    EXPECT_FALSE(t.tem(QStringLiteral("S1010.INI")));  // nothing there until it is complete
    ASSERT_TRUE(arq.fecha());
    EXPECT_TRUE(confereGolden(QStringLiteral("S1010_cabecalho.INI"), t.le(QStringLiteral("S1010.INI"))));
}

TEST(ArquivoEvento, CriadoDeNovoACadaEnvio)
{
    PastaTroca t;
    t.escreve(QStringLiteral("s1020.ini"), "[antigo]\r\nresto=de outro envio\r\n");
    ArquivoEvento arq;
    ASSERT_TRUE(arq.abre(t.pasta(), QStringLiteral("S1020")));
    arq.secao(QStringLiteral("evtTabLotacao"));
    ASSERT_TRUE(arq.fecha());
    EXPECT_FALSE(t.tem(QStringLiteral("s1020.ini")));
    EXPECT_EQ(t.le(QStringLiteral("S1020.INI")), QByteArray("[evtTabLotacao]\r\n"));

    // A writer that stops leaves no event file: neither a partial one nor the last send's.
    ASSERT_TRUE(arq.abre(t.pasta(), QStringLiteral("S1020")));
    arq.secao(QStringLiteral("parcial"));
    arq.cancela();
    EXPECT_FALSE(t.tem(QStringLiteral("S1020.INI")));
}

using CabecalhoDoModulo = ESocialFixture;

TEST_F(CabecalhoDoModulo, AntesDeEscolherAcaoEEmpresaSemCnpj)
{
    empresa(QVariant());
    // verProc is the system's version from the start (a fixed one here, whatever the build's)
    estadoESocial().wVerProc = QStringLiteral("Zuzaz_1.0.0.0");
    ASSERT_TRUE(esocial->Arquivo.abre(troca.pasta(), QStringLiteral("S1005")));
    esocial->GravaCabecalho(QStringLiteral("[evtTabEstab]"));
    ASSERT_TRUE(esocial->Arquivo.fecha());
    EXPECT_TRUE(confereGolden(QStringLiteral("S1005_sem_acao.INI"), troca.le(QStringLiteral("S1005.INI"))));
}

TEST_F(CabecalhoDoModulo, ModoVersaoECnpjDaEmpresaAtual)
{
    empresa(QStringLiteral("11222333000181"));
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (2, 'OUTRA', '99999999000199')"));
    estadoESocial().wModoLancamento = QStringLiteral("alteracao");
    estadoESocial().wVerProc = QStringLiteral("02_04_02");
    // The company dataset left on another company is not taken for the current one.
    dados->CDS_Empresa->open();
    ASSERT_TRUE(dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {2}));
    sessao().CodEmpresa = 1;
    const QString esperado = QStringLiteral("11222333000181");
    ASSERT_TRUE(esocial->Arquivo.abre(troca.pasta(), QStringLiteral("S1030")));
    esocial->GravaCabecalho(QStringLiteral("[evtTabCargo]"));
    ASSERT_TRUE(esocial->Arquivo.fecha());
    const QStringList linhas = QString::fromLatin1(troca.le(QStringLiteral("S1030.INI"))).split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 13);
    EXPECT_EQ(linhas.at(0), QStringLiteral("[evtTabCargo]"));
    EXPECT_EQ(linhas.at(2), QStringLiteral("ModoLancamento=alteracao"));
    // The emitter's version, this program's, not the layout version picked on the screen.
    EXPECT_EQ(linhas.at(7), QStringLiteral("verProc=Zuzaz ") + machine::executableVersion());
    EXPECT_EQ(linhas.at(11), QStringLiteral("nrInsc=") + esperado);
}

// Text typed into a memo reaches the event file on one line: a line break, TAB or other
// control character becomes a blank, so a value can never add a section or key; a character
// the Windows code page cannot hold refuses the whole file, naming the key.
TEST(ArquivoEvento, TextoHostilAchatadoOuRecusado)
{
    struct Caso {
        const char *nome;
        QString valor;
        QByteArray linha;       // the key's line as written; empty: refused
    };
    const Caso casos[] = {
        {"crlf_com_secao", QStringLiteral("queda\r\n[ideEmpregador]\r\nnrInsc=99999999000199"),
         "observacao=queda [ideEmpregador] nrInsc=99999999000199"},
        {"lf_e_cr_sozinhos", QStringLiteral("a\nb\rc"), "observacao=a b c"},
        {"tab_e_controle", QStringLiteral("a\tb\x01" "c"), "observacao=a b c"},
        {"colchete_no_inicio", QStringLiteral("[infoFech]"), "observacao=[infoFech]"},
        {"acentos_e_euro", QStringLiteral("ação € 5"), QByteArray("observacao=a\xe7\xe3o \x80 5")},
        {"fora_do_windows_1252", QStringLiteral("seta → aqui"), QByteArray()},
        {"emoji", QStringLiteral("ok 😀"), QByteArray()},
        // a code point Windows-1252 has no character for, which would go out as its byte
        {"sem_caractere_no_windows_1252", QStringLiteral("a") + QChar(0x81) + QStringLiteral("b"), QByteArray()},
        {"controle_c1", QStringLiteral("a") + QChar(0x9D), QByteArray()},
        // longer than any field of the layout
        {"um_mega", QString(1024 * 1024, QLatin1Char('x')), QByteArray()},
        {"no_limite", QString(999, QLatin1Char('y')), QByteArray("observacao=") + QByteArray(999, 'y')},
    };
    for (const Caso &c : casos) {
        PastaTroca t;
        ArquivoEvento arq;
        ASSERT_TRUE(arq.abre(t.pasta(), QStringLiteral("S2230")));
        arq.secao(QStringLiteral("evtAfastTemp"));
        arq.secao(QStringLiteral("ideEmpregador"));
        arq.chave(QStringLiteral("nrInsc"), QStringLiteral("11222333000181"));
        arq.secao(QStringLiteral("iniAfastamento"));
        arq.chave(QStringLiteral("observacao"), c.valor);
        const bool ok = arq.fecha();
        if (c.linha.isEmpty()) {
            EXPECT_FALSE(ok) << c.nome;
            EXPECT_FALSE(t.tem(QStringLiteral("S2230.INI"))) << c.nome << ": nothing written";
            EXPECT_TRUE(arq.erro().startsWith(QStringLiteral("O campo observacao contém o caractere"))
                        || arq.erro() == QStringLiteral("O campo observacao tem 1048576 caracteres; o leiaute do "
                                                        "eSocial aceita no máximo 999: corrija o texto."))
                << c.nome << ": " << arq.erro().toStdString();
            continue;
        }
        ASSERT_TRUE(ok) << c.nome;
        EXPECT_EQ(t.le(QStringLiteral("S2230.INI")),
                  QByteArray("[evtAfastTemp]\r\n[ideEmpregador]\r\nnrInsc=11222333000181\r\n[iniAfastamento]\r\n")
                      + c.linha + "\r\n")
            << c.nome;
    }
}
