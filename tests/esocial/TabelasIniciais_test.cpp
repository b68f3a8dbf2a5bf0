// The employer, establishment, tax allocation unit and process events (S-1000, S-1005,
// S-1020, S-1070): their files on small fixtures, the records refused for what they lack,
// the three actions, and the send's record and situation written together.
#include "ESocialFixture.h"
#include "Golden.h"

#include "esocial/EnvioEvento.h"
#include "esocial/EventoS1070.h"
#include "esocial/RegistroEnvioTabela.h"
#include "data/Dados.h"
#include "platform/dataset/ClientDataSet.h"
#include "esocial/PlanilhaS1000.h"
#include "platform/db/Schema.h"
#include "platform/office/Spreadsheet.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class TabelasIniciais : public ESocialFixture {
protected:
    void SetUp() override
    {
        ESocialFixture::SetUp();
        estadoESocial().wVerProc = QStringLiteral("02_05_00");
    }
    // The event written by `gera` into the exchange folder; its bytes, empty when refused.
    QByteArray escreve(const QString &evento, const std::function<bool()> &gera)
    {
        EXPECT_TRUE(esocial->Arquivo.abre(troca.pasta(), evento));
        if (!gera()) {
            esocial->Arquivo.cancela();
            return QByteArray();
        }
        EXPECT_TRUE(esocial->Arquivo.fecha());
        return troca.le(evento + QStringLiteral(".INI"));
    }
    void modo(const char *m) { estadoESocial().wModoLancamento = QString::fromLatin1(m); }

    // A municipal body with its eSocial registration; the contact name of the page (NOMERES)
    // differs from the company's responsible (RESPON), whom the file names.
    void empregadorCompleto()
    {
        exec(QStringLiteral(
            "INSERT INTO EMPRESA (CODIGO, NOME, RSOCIAL, CNPJ, CODIBGE, RESPON, NOMERES, CPFRES, FONE_RESPONSAVEL, "
            "EMAIL_RESPONSAVEL, ES1000_14, ES1000_15, ES1000_18, ES1000_19, ES1000_20, ES1000_21, ES1000_22, "
            "ES1000_23, ES1000_24, ES1000_25, ES1000_26, ES1000_28, ES1000_29, ES1000_30, ES1000_31, ES1000_32, "
            "ES1000_33, ES1000_34, ES1000_35, ES1000_40, ES1000_43, ES1000_45, ES1000_46, ES1000_48, ES1000_49, "
            "ES1000_50, ES1000_51, ES1000_52, ES1000_53, ES1000_55, ES1000_64, ES1000_66, SIT_ES) VALUES "
            "(1, 'PREFEITURA', 'PREFEITURA MUNICIPAL DE SÃO JOÃO', '13927581000153', '5208707', 'JOSÉ DA SILVA', "
            "'MARIA SOUZA', '12345678909', '6232121000', 'rh@saojoao.go.gov.br', '2026-01', NULL, '85', '1244', "
            "'0', '1', '1', '0', '1', 'N', NULL, 'MINISTÉRIO DA SAÚDE', 'CEBAS 123', '2025-06-30', '2028-06-30', NULL, "
            "NULL, NULL, NULL, "
            "'62999990000', "
            "'123456', '1', NULL, 'SÃO JOÃO', 'GO', '5208707', 'S', '1', NULL, NULL, '0', '2', '0')"));
        exec(QStringLiteral("INSERT INTO PAR_SISTEMA (PAR_ID, PAR_VLTEXTO) VALUES ('ES_SH_CNPJ', '11222333000181')"));
        exec(QStringLiteral("INSERT INTO PAR_SISTEMA (PAR_ID, PAR_VLTEXTO) VALUES ('ES_SH_NOME', 'ZUZAZ SISTEMAS')"));
        dados->CDS_Empresa->open();
    }

    void estabelecimento(int codigo, int empresa, const char *insc, const char *sit, const char *cnae,
                         const char *ini, const char *fap = nullptr, const char *codSuspFap = "1")
    {
        exec(QStringLiteral("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, TIPO_INSC, INSCRICAO, NOME, CNAE, ALQ_CNAE, "
                            "ALQ_FAP, ALQ_RAT, ES1005_16, ES1005_29, ES1005_30, ES1005_31, ES1005_37, ES1005_39, "
                            "ES1005_41, ES1005_45, SIT_ES) VALUES (?, ?, '1', ?, ?, ?, '2', 1.2345, 2.5, ?, ?, ?, ?, "
                            "'3', 'Obrigado', 'Não', '9', ?)"),
             {codigo, empresa, QString::fromLatin1(insc), QStringLiteral("ESTAB ") + QString::number(codigo),
              cnae ? QVariant(QString::fromLatin1(cnae)) : QVariant(), QString::fromLatin1(ini),
              fap ? QVariant(QString::fromLatin1(fap)) : QVariant(),
              fap ? QVariant(QStringLiteral("1234567890123456")) : QVariant(),
              fap && codSuspFap ? QVariant(QString::fromLatin1(codSuspFap)) : QVariant(), QString::fromLatin1(sit)});
    }
    ClientDataSet &estabelecimentosDaEmpresa()
    {
        ClientDataSet &c = *dados->CDS_CadCEI;
        c.close();
        c.setCommandText(QStringLiteral("SELECT * FROM SEFIP_CADCEI WHERE EMPRESA = 1 ORDER BY CODIGO"));
        c.open();
        return c;
    }

    void lotacao(int codigo, const char *ini, const char *tipo)
    {
        exec(QStringLiteral("INSERT INTO TAB_LOTTRIB (CODIGO, EMPRESA, DESCRICAO, ES1020_09, ES1020_10, ES1020_15, "
                            "ES1020_18, ES1020_19, ES1020_20, ES1020_22, ES1020_23, ES1020_24, ES1020_27, ES1020_28, "
                            "ES1020_29, SIT_ES) VALUES (?, 1, 'SAÚDE', '1', '13927581000153', ?, ?, '1', "
                            "'13927581000153', '582', '0079', NULL, '0002', '00012345620264010001', '1', '0')"),
             {codigo, QString::fromLatin1(ini), tipo ? QVariant(QString::fromLatin1(tipo)) : QVariant()});
        esocial->TabLotTrib_CDS->paramByName(QStringLiteral("wemp")).setValue(1);
        esocial->TabLotTrib_CDS->open();
        esocial->TabLotTrib_CDS->locate(QStringLiteral("CODIGO"), {codigo});
    }
    void prefixo(const char *p)
    {
        exec(QStringLiteral("UPDATE EMPRESA SET COD_ES = ? WHERE CODIGO = 1"), {QString::fromLatin1(p)});
    }
};

} // namespace

TEST_F(TabelasIniciais, S1000DoEmpregador)
{
    empregadorCompleto();
    modo("inclusao");
    const QByteArray ini = escreve(QStringLiteral("S1000"), [&] { return esocial->GeraS1000(); });
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join('|').toStdString();
    // Contact from RESPON and city from CODIBGE; the empty subteto value as "0,00";
    // indSitPF "2" (end of an estate) as the layout's 1.
    EXPECT_TRUE(confereGolden(QStringLiteral("S1000_empregador.INI"), ini));
}

TEST_F(TabelasIniciais, S1000ExclusaoSoIdentificaOPeriodo)
{
    empregadorCompleto();
    modo("exclusao");
    EXPECT_TRUE(confereGolden(QStringLiteral("S1000_exclusao.INI"),
                              escreve(QStringLiteral("S1000"), [&] { return esocial->GeraS1000(); })));
}

TEST_F(TabelasIniciais, S1000RecusadoNomeiaOQueFalta)
{
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, RSOCIAL, ES1000_14, ES1000_15) "
                        "VALUES (1, 'X', 'EMPRESA X', '01/2026', '2026-13')"));
    dados->CDS_Empresa->open();
    modo("alteracao");
    EXPECT_TRUE(escreve(QStringLiteral("S1000"), [&] { return esocial->GeraS1000(); }).isEmpty());
    EXPECT_FALSE(troca.tem(QStringLiteral("S1000.INI")));
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Evento S-1000 não gerado.\n"
                                         "Empregador EMPRESA X: falta 10-Nr Inscrição, "
                                         "14-Dt Inicial \"01/2026\" deve estar na forma AAAA-MM, "
                                         "15-Dt. Final \"2026-13\" deve estar na forma AAAA-MM, "
                                         "falta 18-Classificação Tributária, falta 22-Desoneração, "
                                         "falta 23-Ponto Eletrônico")});
}

TEST_F(TabelasIniciais, S1005UmEstabelecimentoPorEvento)
{
    empresa(QStringLiteral("13927581000153"));
    estabelecimento(1, 1, "13927581000153", "0", "8411600", "2026-01", "Administrativo");
    estabelecimento(2, 1, "13927581000234", "2", "8411600", "2026-01");  // already sent: left out
    estabelecimento(3, 1, "13927581000315", "0", "8513900", "2026-02");
    estabelecimento(4, 2, "99888777000166", "0", "8411600", "2026-01");  // another company's
    ClientDataSet &c = estabelecimentosDaEmpresa();
    c.setFilter(QStringLiteral("CODIGO > 0"));
    c.setFiltered(true);
    QList<qint64> enviados;
    modo("inclusao");
    const QByteArray ini = escreve(QStringLiteral("S1005"), [&] { return esocial->GeraS1005(c, &enviados); });
    // One establishment per event: the first pending one; the FAP process kept as its
    // caption "Administrativo" goes as the layout's code 1.
    EXPECT_TRUE(confereGolden(QStringLiteral("S1005_estabelecimento.INI"), ini));
    EXPECT_EQ(enviados, (QList<qint64>{1}));
    EXPECT_EQ(ini.count("[ideEstab]"), 1);
    EXPECT_EQ(c.filter(), QStringLiteral("CODIGO > 0"));  // the page's filter is back
    EXPECT_TRUE(c.filtered());
    EXPECT_EQ(c.recordCount(), 3);
}

TEST_F(TabelasIniciais, S1005RecusadoNomeiaCadaEstabelecimento)
{
    empresa(QStringLiteral("13927581000153"));
    estabelecimento(1, 1, "13927581000153", "0", nullptr, "2026-01");
    estabelecimento(2, 1, "13927581000234", "0", "8411600", "2026-1");
    estabelecimento(3, 1, "13927581000315", "0", "8513900", "2026-02");
    estabelecimento(4, 1, "13927581000404", "0", "8513900", "2026-02", "Administrativo", nullptr);
    ClientDataSet &c = estabelecimentosDaEmpresa();
    modo("inclusao");
    EXPECT_TRUE(escreve(QStringLiteral("S1005"), [&] { return esocial->GeraS1005(c); }).isEmpty());
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Evento S-1005 não gerado.\n"
                                         "Estabelecimento 13927581000153: falta 19-CNAE\n"
                                         "Estabelecimento 13927581000234: 16-Dt. Inicial \"2026-1\" deve estar "
                                         "na forma AAAA-MM\n"
                                         "Estabelecimento 13927581000404: falta 31-Código (processo FAP)")});
    EXPECT_FALSE(c.filtered());
}

// The event requires its establishment: with nothing pending nothing is written.
TEST_F(TabelasIniciais, S1005SemPendentesNaoGera)
{
    empresa(QStringLiteral("13927581000153"));
    estabelecimento(1, 1, "13927581000153", "3", "8411600", "2026-01");
    ClientDataSet &c = estabelecimentosDaEmpresa();
    modo("inclusao");
    EXPECT_TRUE(escreve(QStringLiteral("S1005"), [&] { return esocial->GeraS1005(c); }).isEmpty());
    EXPECT_FALSE(troca.tem(QStringLiteral("S1005.INI")));
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Evento S-1005 não gerado.\nNenhum estabelecimento \"A Enviar\".")});
}

TEST_F(TabelasIniciais, S1020DaLotacaoAtual)
{
    empresa(QStringLiteral("13927581000153"));
    prefixo("ZZ");
    lotacao(7, "2026-01", "01");
    modo("inclusao");
    const QByteArray ini = escreve(QStringLiteral("S1020"), [&] { return esocial->GeraS1020(*esocial->TabLotTrib_CDS); });
    // "codLotacao=ZZ00007"; the unit's own inscription (ES1020_09/10) is not written.
    EXPECT_TRUE(confereGolden(QStringLiteral("S1020_lotacao.INI"), ini));
}

TEST_F(TabelasIniciais, AcaoEscolhidaDecideOsGrupos)
{
    empresa(QStringLiteral("13927581000153"));
    prefixo("ZZ");
    lotacao(7, "2026-01", "01");
    struct Caso {
        const char *modo;
        bool dados;
    };
    for (const Caso c : {Caso{"inclusao", true}, Caso{"alteracao", true}, Caso{"exclusao", false}}) {
        SCOPED_TRACE(c.modo);
        modo(c.modo);
        const QByteArray ini =
            escreve(QStringLiteral("S1020"), [&] { return esocial->GeraS1020(*esocial->TabLotTrib_CDS); });
        EXPECT_TRUE(ini.contains(QByteArray("ModoLancamento=") + c.modo + "\r\n"));
        EXPECT_TRUE(ini.contains("[ideLotacao]\r\ncodLotacao=ZZ00007\r\niniValid=2026-01\r\n"));
        EXPECT_EQ(ini.contains("[dadosLotacao]"), c.dados);
        EXPECT_EQ(ini.contains("[fpasLotacao]"), c.dados);
    }
}

TEST_F(TabelasIniciais, S1020ExclusaoNaoExigeOsDados)
{
    empresa(QStringLiteral("13927581000153"));
    lotacao(3, "2026-01", nullptr);
    modo("inclusao");
    EXPECT_TRUE(escreve(QStringLiteral("S1020"), [&] { return esocial->GeraS1020(*esocial->TabLotTrib_CDS); })
                    .isEmpty());
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Evento S-1020 não gerado.\nLotação 3 - SAÚDE: falta 18-Tipo")});
    prompter->clear();
    modo("exclusao");
    EXPECT_FALSE(escreve(QStringLiteral("S1020"), [&] { return esocial->GeraS1020(*esocial->TabLotTrib_CDS); })
                     .isEmpty());
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(TabelasIniciais, S1070DoProcessoJudicial)
{
    empresa(QStringLiteral("13927581000153"));
    exec(QStringLiteral("INSERT INTO TAB_ES1070 (EMPRESA, ES1070_14, ES1070_15, ES1070_16, ES1070_19, ES1070_20, "
                        "ES1070_21, ES1070_23, ES1070_24, ES1070_25, ES1070_27, ES1070_28, ES1070_29, ES1070_30) "
                        "VALUES (1, '2', '00012345620264010001', '2026-01', '1', '1', ?, 'GO', '5208707', '0001', "
                        "'12345678901234', '04', '2026-03-15', 'N')"),
         {QStringLiteral("Liminar sobre a contribuição\r\nde terceiros")});
    ClientDataSet &p = *esocial->ES1070_CDS;
    p.open();
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);  // the greatest code plus one
    modo("inclusao");
    EXPECT_TRUE(confereGolden(QStringLiteral("S1070_judicial.INI"),
                              escreve(QStringLiteral("S1070"), [&] { return esocial->GeraS1070(p); })));
}

// What the layout requires of each table event and the registry lacks is refused, naming
// the record and the field, before anything is written: the employer's indicators, the
// establishment's FAP (0,5 to 2), a suspension without its indicator, date and deposit.
// A process without suspension writes no empty suspension group.
TEST_F(TabelasIniciais, CadastroIncompletoRecusadoPorCampo)
{
    empregadorCompleto();
    estabelecimento(1, 1, "13927581000153", "0", "8411600", "2026-01");
    exec(QStringLiteral("INSERT INTO TAB_ES1070 (EMPRESA, ES1070_14, ES1070_15, ES1070_16, ES1070_20, ES1070_27) "
                        "VALUES (1, '1', '12345678901234567', '2026-01', '1', '12345678901234')"));
    struct Caso {
        const char *evento;
        const char *sql;
        std::function<bool()> gera;
        const char *falta;
    };
    ClientDataSet &p = *esocial->ES1070_CDS;
    const Caso casos[] = {
        {"S1000", "UPDATE EMPRESA SET ES1000_22 = NULL, ES1000_23 = NULL", [&] { return esocial->GeraS1000(); },
         "falta 22-Desoneração, falta 23-Ponto Eletrônico"},
        {"S1005", "UPDATE SEFIP_CADCEI SET ALQ_FAP = 0",
         [&] { return esocial->GeraS1005(estabelecimentosDaEmpresa()); }, "22-FAP entre 0,5000 e 2,0000 (informado 0,000)"},
        {"S1005", "UPDATE SEFIP_CADCEI SET ALQ_FAP = 2.5",
         [&] { return esocial->GeraS1005(estabelecimentosDaEmpresa()); }, "22-FAP entre 0,5000 e 2,0000 (informado 2,500)"},
        {"S1070", nullptr,
         [&] {
             p.close();
             p.open();
             return esocial->GeraS1070(p);
         },
         "falta 28-Indicativo de suspensão de exigibilidade, falta 29-Data da Decisão, falta 30-Ind Depósito"},
        // the inscriptions' check digits (TS_cnpj)
        {"S1000", "UPDATE EMPRESA SET CNPJ = '13927581000154'", [&] { return esocial->GeraS1000(); },
         "10-Nr Inscrição válido (o informado, 13927581000154, tem dígito verificador errado)"},
        {"S1000", "UPDATE EMPRESA SET CNPJ = '00000000000000'", [&] { return esocial->GeraS1000(); },
         "10-Nr Inscrição válido (o informado, 00000000000000, tem dígito verificador errado)"},
        {"S1005", "UPDATE SEFIP_CADCEI SET INSCRICAO = '13927581000152'",
         [&] { return esocial->GeraS1005(estabelecimentosDaEmpresa()); },
         "15-Inscrição válido (o informado, 13927581000152, tem dígito verificador errado)"},
    };
    modo("inclusao");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.falta);
        dados->CDS_Empresa->close();
        if (c.sql)
            exec(QString::fromLatin1(c.sql));
        dados->CDS_Empresa->open();
        prompter->clear();
        EXPECT_TRUE(escreve(QString::fromLatin1(c.evento), c.gera).isEmpty());
        EXPECT_FALSE(troca.tem(QString::fromLatin1(c.evento) + QStringLiteral(".INI")));
        ASSERT_EQ(prompter->messages().size(), 1);
        EXPECT_TRUE(prompter->messages()[0].contains(QString::fromUtf8(c.falta))) << prompter->messages()[0].toStdString();
    }

    dados->CDS_Empresa->close();
    exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '13927581000153' WHERE CODIGO = 1"));
    dados->CDS_Empresa->open();
    exec(QStringLiteral("UPDATE TAB_ES1070 SET ES1070_27 = NULL"));
    p.close();
    p.open();
    prompter->clear();
    const QByteArray semSuspensao = escreve(QStringLiteral("S1070"), [&] { return esocial->GeraS1070(p); });
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join('|').toStdString();
    EXPECT_FALSE(semSuspensao.isEmpty());
    EXPECT_FALSE(semSuspensao.contains("[infoSusp01]"));
}

TEST(NumeroProcesso, TamanhoPeloTipo)
{
    struct Caso {
        const char *nome;
        const char *tipo;
        int tamanho;
        const char *mensagem;  // nullptr: accepted
    };
    const Caso casos[] = {
        {"administrativo_17", "1", 17, nullptr},
        {"administrativo_21", "1", 21, nullptr},
        {"administrativo_18_com_numero", "1", 18,
         "Numero do processo deve ter 17 ou 21 digitos para este tipo 123456789012345678"},
        {"judicial_20", "2", 20, nullptr},
        {"judicial_19", "2", 19, "Numero do processo deve ter 20 digitos para este tipo"},
        {"beneficio_10", "3", 10, nullptr},
        {"beneficio_11", "3", 11, "Numero do processo deve ter 10 digitos para este tipo"},
        {"fap_16", "4", 16, nullptr},
        {"fap_15", "4", 15, "Numero do processo deve ter 16 digitos para este tipo"},
        {"sem_tipo", "", 3, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QString numero;
        for (int i = 0; i < c.tamanho; ++i)
            numero += QString::number((i + 1) % 10);
        EXPECT_EQ(mensagemNumeroProcesso(QString::fromLatin1(c.tipo), numero),
                  c.mensagem ? QString::fromLatin1(c.mensagem) : QString());
    }
    EXPECT_EQ(assuntoForcadoDoTipo(QStringLiteral("3")), QStringLiteral("6"));
    EXPECT_TRUE(assuntoForcadoDoTipo(QStringLiteral("2")).isEmpty());
}

TEST(Validade, FormaAnoMes)
{
    for (const char *v : {"2026-01", "2026-12", "1999-07"})
        EXPECT_TRUE(validadeValida(QString::fromLatin1(v))) << v;
    for (const char *v : {"", "2026-13", "2026-00", "01/2026", "2026-1", "202601", "2026-01-01"})
        EXPECT_FALSE(validadeValida(QString::fromLatin1(v))) << v;
}

// The log row and the situation of the records sent are one unit: written together,
// or neither when one of them fails.
TEST_F(TabelasIniciais, RegistroDoEnvioEASituacaoJuntos)
{
    empresa(QStringLiteral("13927581000153"));
    estabelecimento(1, 1, "13927581000153", "0", "8411600", "2026-01");
    auto marca = [](db::Connection &c) {
        c.execute(QStringLiteral("update SEFIP_CADCEI set SIT_ES = '2' where CODIGO = 1"));
    };
    auto situacao = [&] { return scalar(QStringLiteral("select SIT_ES from SEFIP_CADCEI where CODIGO = 1")).toString(); };
    auto linhas = [&] { return scalar(QStringLiteral("select count(*) from ES_CONTROLE")).toInt(); };
    EstadoESocial &e = estadoESocial();

    // An answer without protocol: logged, the establishment still to send.
    e.Memo1 = QStringLiteral("Erro no certificado");
    EXPECT_FALSE(registraEnvioTabela(*esocial, dados->TOLV.connection(), QStringLiteral("S-1005"), marca));
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(situacao(), QStringLiteral("0"));

    // The situation cannot be written: the log row goes too.
    e.wProtocolo = QStringLiteral("1.2.202612.0000000000000001");
    EXPECT_THROW(registraEnvioTabela(*esocial, dados->TOLV.connection(), QStringLiteral("S-1005"),
                                     [](db::Connection &c) {
                                         c.execute(QStringLiteral("update SEFIP_CADCEI set SIT_ES = '2'"));
                                         c.execute(QStringLiteral("update TABELA_QUE_NAO_EXISTE set X = 1"));
                                     }),
                 std::exception);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(situacao(), QStringLiteral("0"));
    EXPECT_EQ(esocial->Controle_CDS->recordCount(), 1);

    // With a protocol: both.
    e.wXmlGerado = QStringLiteral("ID1-S1005.xml");
    EXPECT_TRUE(registraEnvioTabela(*esocial, dados->TOLV.connection(), QStringLiteral("S-1005"), marca));
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(situacao(), QStringLiteral("2"));
    const auto r = exec(QStringLiteral("select ARQUIVO, PROTOCOLO, NOME_XML, MATFUN, CODUSU from ES_CONTROLE "
                                       "order by CODIGO desc"));
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("S-1005"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("1.2.202612.0000000000000001"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("ID1-S1005.xml"));
    EXPECT_EQ(r.rows[0][3].toInt(), 0);
}

TEST_F(TabelasIniciais, PlanilhaDoS1000)
{
    empregadorCompleto();
    const QString arquivo = troca.arq(QStringLiteral("S1000.xlsx"));
    ASSERT_TRUE(exportaS1000Planilha(*dados->CDS_Empresa, QStringLiteral("alteracao"), arquivo));
    const office::ReadResult r = office::readFirstSheet(arquivo);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.sheet.columnCount(), 20);
    struct Coluna {
        int coluna;
        const char *cabecalho;
        const char *valor;
    };
    for (const Coluna c : {Coluna{0, "codOperação", "alteracao"}, Coluna{1, "IniValid", "2026-01"},
                           Coluna{3, "CNPJ", "13927581000153"}, Coluna{4, "TipoAmbiente", "1"},
                           Coluna{5, "RazãoSocial", "PREFEITURA MUNICIPAL DE SÃO JOÃO"},
                           Coluna{14, "brRegEtt", ""}, Coluna{15, "NomeContato", "MARIA SOUZA"},
                           Coluna{19, "EmailContato", "rh@saojoao.go.gov.br"}}) {
        SCOPED_TRACE(c.cabecalho);
        EXPECT_EQ(r.sheet.at(0, c.coluna).text, QString::fromUtf8(c.cabecalho));
        EXPECT_EQ(r.sheet.at(1, c.coluna).text, QString::fromUtf8(c.valor));
    }
}

// The script of the allocation units' and processes' columns runs again on a database
// that has them (the login applies it) and leaves the rows as they are.
TEST_F(TabelasIniciais, ScriptDasColunasRodaDeNovo)
{
    empresa(QStringLiteral("13927581000153"));
    lotacao(7, "2026-01", "01");
    exec(QStringLiteral("INSERT INTO TAB_ES1070 (CODIGO, EMPRESA, ES1070_15) VALUES (4, 1, '12345678901234567')"));
    db::schema::applyScripts(dados->TOLV.connection(), QStringLiteral("main"),
                             {QStringLiteral("1410_esocial_lotacoes_processos.sql")});
    EXPECT_EQ(scalar(QStringLiteral("select ES1020_22 from TAB_LOTTRIB where CODIGO = 7")).toString(),
              QStringLiteral("582"));
    exec(QStringLiteral("INSERT INTO TAB_ES1070 (EMPRESA, ES1070_15) VALUES (1, '76543210987654321')"));
    EXPECT_EQ(scalar(QStringLiteral("select max(CODIGO) from TAB_ES1070")).toInt(), 5);
}

// The demo town hall can send its initial table events as delivered.
TEST_F(TabelasIniciais, DemoProntaParaAsTabelasIniciais)
{
    demo();
    dados->CDS_Empresa->open();
    modo("inclusao");
    EXPECT_FALSE(escreve(QStringLiteral("S1000"), [&] { return esocial->GeraS1000(); }).isEmpty());
    esocial->TabLotTrib_CDS->paramByName(QStringLiteral("wemp")).setValue(1);
    esocial->TabLotTrib_CDS->open();
    EXPECT_EQ(esocial->TabLotTrib_CDS->recordCount(), 2);
    EXPECT_TRUE(escreve(QStringLiteral("S1020"), [&] { return esocial->GeraS1020(*esocial->TabLotTrib_CDS); })
                    .contains("codLotacao=VRC00001\r\n"));
    esocial->ES1070_CDS->open();
    EXPECT_TRUE(escreve(QStringLiteral("S1070"), [&] { return esocial->GeraS1070(*esocial->ES1070_CDS); })
                    .contains("[dadosProcJud]\r\nufVara=BA\r\n"));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join('|').toStdString();
}

// Every table event identifies the employer by his inscription, which S-1000 registered:
// a wrong, repeated-digit, all-zero or missing CNPJ is refused before anything is written,
// naming the company; a valid one lets each event go.
TEST_F(TabelasIniciais, InscricaoDoEmpregadorConferidaEmCadaEventoDeTabela)
{
    empresa(QStringLiteral("13927581000153"));
    exec(QStringLiteral("UPDATE EMPRESA SET RSOCIAL = 'MUNICIPIO DE SAO JOAO' WHERE CODIGO = 1"));
    prefixo("ZZ");
    estabelecimento(1, 1, "13927581000153", "0", "8411600", "2026-01");
    lotacao(7, "2026-01", "01");
    exec(QStringLiteral("INSERT INTO TAB_ES1070 (EMPRESA, ES1070_14, ES1070_15, ES1070_16, ES1070_19, ES1070_20, "
                        "ES1070_21, ES1070_23, ES1070_24, ES1070_25, ES1070_27, ES1070_28, ES1070_29, ES1070_30) "
                        "VALUES (1, '2', '00012345620264010001', '2026-01', '1', '1', 'Liminar', 'GO', '5208707', "
                        "'0001', '12345678901234', '04', '2026-03-15', 'N')"));
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, ATIVO, SIT_ES, ES1010_16, ES1010_20, "
                        "ES1010_21, ES1010_22, ES1010_23, ES1010_24) VALUES ('101', 1, 'SALARIO', 'S', '0', "
                        "'2026-01', '1000', '1', '11', '11', '11')"));
    ClientDataSet &rde = *dados->CDS_TabRde;
    rde.close();
    rde.setCommandText(QStringLiteral("SELECT * FROM TABREMDESC WHERE EMPRESA = 1"));
    rde.open();
    ClientDataSet &estab = estabelecimentosDaEmpresa();
    esocial->ES1070_CDS->open();
    modo("inclusao");

    const std::pair<const char *, std::function<bool()>> eventos[] = {
        {"S1005", [&] { return esocial->GeraS1005(estab); }},
        {"S1010", [&] { return esocial->GeraS1010(rde); }},
        {"S1020", [&] { return esocial->GeraS1020(*esocial->TabLotTrib_CDS); }},
        {"S1070", [&] { return esocial->GeraS1070(*esocial->ES1070_CDS); }},
    };
    struct Caso {
        const char *cnpj;  // nullptr: none stored
        const char *motivo; // nullptr: accepted
    } casos[] = {
        {"13927581000154", "informe CNPJ da empresa válido (o informado, 13927581000154, tem dígito verificador errado)"},
        {"11111111111111", "informe CNPJ da empresa válido (o informado, 11111111111111, tem dígito verificador errado)"},
        {"00000000000000", "informe CNPJ da empresa válido (o informado, 00000000000000, tem dígito verificador errado)"},
        {"1392758100015", "informe CNPJ da empresa válido (o informado, 1392758100015, tem dígito verificador errado)"},
        {nullptr, "informe CNPJ da empresa no cadastro da empresa"},
        {"13927581000153", nullptr},
    };
    for (const Caso &c : casos) {
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = ? WHERE CODIGO = 1"),
             {c.cnpj ? QVariant(QString::fromLatin1(c.cnpj)) : QVariant()});
        for (const auto &[evento, gera] : eventos) {
            SCOPED_TRACE(std::string(evento) + " " + (c.cnpj ? c.cnpj : "(none)"));
            prompter->clear();
            QFile::remove(troca.arq(QString::fromLatin1(evento) + QStringLiteral(".INI")));
            const QByteArray ini = escreve(QString::fromLatin1(evento), gera);
            if (!c.motivo) {
                EXPECT_FALSE(ini.isEmpty()) << prompter->messages().join('|').toStdString();
                EXPECT_TRUE(ini.contains("[ideEmpregador]\r\ntpInsc=1\r\nnrInsc=13927581000153\r\n"));
                continue;
            }
            EXPECT_TRUE(ini.isEmpty());
            EXPECT_FALSE(troca.tem(QString::fromLatin1(evento) + QStringLiteral(".INI")));
            const QString ev = QString::fromLatin1(evento).insert(1, QLatin1Char('-'));
            ASSERT_EQ(prompter->messages().size(), 1);
            const QString esperado = QStringLiteral("Evento ") + ev + QStringLiteral(" não gerado.\nEmpresa 1 - "
                                                                                   "MUNICIPIO DE SAO JOAO: ")
                                     + QString::fromUtf8(c.motivo);
            EXPECT_TRUE(prompter->messages()[0].startsWith(esperado)) << prompter->messages()[0].toStdString();
        }
    }
}

// The rubric event declares one rubric and requires it: with none "A Enviar" a message
// says so and nothing is written, no command either.
TEST_F(TabelasIniciais, S1010SemRubricaPendenteNaoGera)
{
    empresa(QStringLiteral("13927581000153"));
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, ATIVO, SIT_ES, ES1010_16, ES1010_20, "
                        "ES1010_21, ES1010_22, ES1010_23, ES1010_24) VALUES ('101', 1, 'SALARIO', 'S', '3', "
                        "'2026-01', '1000', '1', '11', '11', '11')"));
    ClientDataSet &rde = *dados->CDS_TabRde;
    rde.close();
    rde.setCommandText(QStringLiteral("SELECT * FROM TABREMDESC WHERE EMPRESA = 1"));
    rde.open();
    modo("inclusao");
    PastaTroca outra;
    estadoESocial().PastaAcbr = outra.pasta();
    monitor::Espera espera;
    espera.intervaloMs = 0;
    const monitor::Envio e = monitor::enviaEvento(outra.pasta(), QStringLiteral("S1010"),
                                                  monitor::varianteTabela(QStringLiteral("S1010")), {},
                                                  esocial->Arquivo, [&](ArquivoEvento &) {
                                                      return esocial->GeraS1010(rde);
                                                  },
                                                  espera);
    EXPECT_EQ(e.resultado, monitor::ResultadoEnvio::NaoGravou);
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Evento S-1010 não gerado.\nNenhuma rubrica \"A Enviar\".")});
    EXPECT_FALSE(outra.tem(QStringLiteral("S1010.INI")));
    EXPECT_FALSE(outra.tem(QStringLiteral("ENT.TXT")));
}

// One establishment goes per event: the writer tells how many pending ones wait.
TEST_F(TabelasIniciais, S1005ContaOsQueAindaEsperam)
{
    empresa(QStringLiteral("13927581000153"));
    estabelecimento(1, 1, "13927581000153", "0", "8411600", "2026-01");
    estabelecimento(2, 1, "13927581000234", "0", "8411600", "2026-01");
    estabelecimento(3, 1, "13927581000315", "0", "8513900", "2026-02");
    ClientDataSet &c = estabelecimentosDaEmpresa();
    modo("inclusao");
    for (int esperam : {2, 1, 0}) {
        QList<qint64> enviados;
        int restantes = -1;
        ASSERT_FALSE(escreve(QStringLiteral("S1005"), [&] { return esocial->GeraS1005(c, &enviados, &restantes); })
                         .isEmpty());
        EXPECT_EQ(restantes, esperam);
        exec(QStringLiteral("UPDATE SEFIP_CADCEI SET SIT_ES = '2' WHERE CODIGO = ?"), {enviados.value(0)});
        c.refresh();
    }
}
