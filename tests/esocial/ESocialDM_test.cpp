#include "ESocialFixture.h"
#include "platform/db/FbConnection.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

using ModuloESocial = ESocialFixture;

TEST_F(ModuloESocial, GravaControleAcrescentaUmaLinhaPorEnvio)
{
    sessao().CodUsuario = 1;
    estadoESocial().Memo1 = QStringLiteral("Protocolo=1.2.3\nMensagem=ok");
    esocial->Controle_CDS->open();
    esocial->GravaControle(QString(), QStringLiteral("ID1-S1030.xml"), QStringLiteral("S-1030"),
                           QStringLiteral("1.2.3"), QString(), 0);
    esocial->GravaControle(QStringLiteral("032026"), QStringLiteral("ID2-S1010.xml"), QStringLiteral("S-1010"),
                           QString(), QString(), 0);

    const auto r = exec(QStringLiteral("select ARQUIVO, NOME_XML, PROTOCOLO, MATFUN, MESANO, SIT_ES, PERAPUR, EVENTO, "
                                       "RETORNO, CODUSU, DATA_ENV, RECIBO, XML_RETORNO from ES_CONTROLE order by CODIGO"));
    ASSERT_EQ(r.rows.size(), 2u);
    const auto &a = r.rows[0];
    EXPECT_EQ(a[0].toString(), QStringLiteral("S-1030"));
    EXPECT_EQ(a[1].toString(), QStringLiteral("ID1-S1030.xml"));
    EXPECT_EQ(a[2].toString(), QStringLiteral("1.2.3"));
    EXPECT_EQ(a[3].toInt(), 0);
    EXPECT_TRUE(a[4].toString().isEmpty());
    EXPECT_EQ(a[5].toString(), QStringLiteral("0"));
    EXPECT_TRUE(a[6].toString().isEmpty());
    EXPECT_TRUE(a[7].toString().isEmpty());
    EXPECT_EQ(a[8].toString(), QStringLiteral("Protocolo=1.2.3\nMensagem=ok"));
    EXPECT_EQ(a[9].toInt(), 1);
    EXPECT_EQ(a[10].toDate(), QDate::currentDate());
    EXPECT_TRUE(a[11].toString().isEmpty());
    EXPECT_TRUE(a[12].toString().isEmpty());
    // An answer without a protocol logs an empty protocol.
    EXPECT_TRUE(r.rows[1][2].toString().isEmpty());
    EXPECT_EQ(r.rows[1][4].toString(), QStringLiteral("032026"));

    // The log ends on the new row.
    EXPECT_EQ(esocial->Controle_CDS->fieldByName(QStringLiteral("ARQUIVO")).asString(), QStringLiteral("S-1010"));
    EXPECT_GT(esocial->Controle_CDS->fieldByName(QStringLiteral("CODIGO")).asInteger(), 0);
}

// The log row a sender writes by a statement in its own transaction is the row the log
// dataset writes, column by column: NULLs, empty texts, texts cut to their columns, the
// situation and the user.
TEST_F(ModuloESocial, GravaControleNaTransacaoGravaALinhaQueOConjuntoGrava)
{
    sessao().CodUsuario = 7;
    db::Connection &c = dados->TOLV.connection();
    struct Caso {
        QString mesAno, nomeXml, arquivo, protocolo, evento, memo;
        int matFun;
    } casos[] = {
        {QStringLiteral("112026"), QStringLiteral("ID1-S1200.xml"), QStringLiteral("S-1200"),
         QStringLiteral("1.2.202612.000000000001001"), QString(), QStringLiteral("[ENVIO]\nProtocolo=1\nMensagem=ok"),
         3},
        // no protocol, no answer, an empty event of reference
        {QStringLiteral("132026"), QString(), QStringLiteral("S-1200"), QString(), QStringLiteral(""), QString(), 0},
        // longer than the columns: cut as the dataset cuts them
        {QStringLiteral("1220267"), QString(120, QLatin1Char('X')), QStringLiteral("S-1200-X"),
         QString(60, QLatin1Char('9')), QStringLiteral("S-1210-Y"), QString(5000, QLatin1Char('m')), 12},
    };
    const QString colunas = QStringLiteral(
        "ARQUIVO, DATA_ENV, NOME_XML, PROTOCOLO, RECIBO, MATFUN, MESANO, SIT_ES, PERAPUR, EVENTO, RETORNO, "
        "XML_RETORNO, PASTA_XML, CODUSU, MENS_RETORNO");
    for (const Caso &k : casos) {
        c.execute(QStringLiteral("delete from ES_CONTROLE"));
        estadoESocial().Memo1 = k.memo;
        esocial->Controle_CDS->close();
        esocial->GravaControle(k.mesAno, k.nomeXml, k.arquivo, k.protocolo, k.evento, k.matFun);
        {
            db::TransactionScope t(c);
            esocial->GravaControleNaTransacao(c, k.mesAno, k.nomeXml, k.arquivo, k.protocolo, k.evento, k.matFun);
            t.commit();
        }
        const auto r = exec(QStringLiteral("select %1 from ES_CONTROLE order by CODIGO").arg(colunas));
        ASSERT_EQ(r.rows.size(), 2u) << k.arquivo.toStdString();
        for (size_t i = 0; i < r.columns.size(); ++i) {
            EXPECT_EQ(r.rows[0][i].isNull(), r.rows[1][i].isNull()) << r.columns[i].name.toStdString();
            EXPECT_EQ(r.rows[0][i], r.rows[1][i]) << r.columns[i].name.toStdString();
        }
        // the time to the second, as the dataset writes it
        const auto horas = exec(QStringLiteral("select HORA_ENV from ES_CONTROLE order by CODIGO"));
        EXPECT_EQ(horas.rows[1][0].toTime().msec(), 0);
        EXPECT_LE(horas.rows[0][0].toTime().secsTo(horas.rows[1][0].toTime()), 2);
    }
}

TEST_F(ModuloESocial, TextosDosCodigos)
{
    exec(QStringLiteral("INSERT INTO EVENTOS (COD_EVENTO, NOME_EVENTO, TIPO_EVENTO, SIT_ES) VALUES "
                        "('S-1000', 'Empregador', '0', '1')"));
    exec(QStringLiteral("INSERT INTO EVENTOS (COD_EVENTO, NOME_EVENTO, TIPO_EVENTO, SIT_ES) VALUES "
                        "('S-2200', 'Admissão', '1', '2')"));
    exec(QStringLiteral("INSERT INTO EVENTOS (COD_EVENTO, NOME_EVENTO, TIPO_EVENTO, SIT_ES) VALUES "
                        "('S-1200', 'Remuneração', '2', '0')"));
    exec(QStringLiteral("INSERT INTO EVENTOS (COD_EVENTO, NOME_EVENTO, TIPO_EVENTO, SIT_ES) VALUES "
                        "('S-9999', 'Outro', '7', NULL)"));
    ClientDataSet &ev = *esocial->Eventos_CDS;
    ev.open();
    ev.setIndexFieldNames(QStringLiteral("COD_EVENTO"));
    struct Caso {
        const char *tipo;
        const char *sit;
    };
    const Caso esperados[] = {{"Iniciais      ", "A Enviar"}, {"Periodicos    ", ""}, {"Não Periodicos", "Enviado "},
                              {"", ""}};
    ev.first();
    for (const Caso &c : esperados) {
        EXPECT_EQ(ev.fieldByName(QStringLiteral("TIPO_EVENTO")).displayText(), QString::fromUtf8(c.tipo));
        EXPECT_EQ(ev.fieldByName(QStringLiteral("SIT_ES")).displayText(), QString::fromUtf8(c.sit));
        ev.next();
    }

    for (const char *v : {"0", "1", "2", "3", "4"})
        exec(QStringLiteral("INSERT INTO TABREMDESC_PROC (CODIGO, CODRDE, TIPO_PROC) VALUES (?, '101', ?)"),
             {QString::fromLatin1(v).toInt() + 1, QString::fromLatin1(v)});
    ClientDataSet &proc = *esocial->TabRdeProc_CDS;
    proc.paramByName(QStringLiteral("WCOD")).setValue(QStringLiteral("101"));
    proc.open();
    proc.setIndexFieldNames(QStringLiteral("CODIGO"));
    QStringList textos;
    for (proc.first(); !proc.eof(); proc.next())
        textos << proc.fieldByName(QStringLiteral("TIPO_PROC")).displayText();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("INSS"), QStringLiteral("IRRF"), QStringLiteral("FGTS"),
                                   QStringLiteral("C Sindical"), QString()}));
}
