// The one approval certificate an agent of a risk period kept in its own column becomes the
// first of the agent's list of certificates when a database is brought to this version; an
// agent without one gets none, and the column keeps what it had.
#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;
namespace schema = zuzaz::db::schema;

TEST(CertificadosEpi, TheAgentsCertificateBecomesTheFirstOfItsList)
{
    // A database of the version before: no list, no process number.
    test::TestDatabase banco;
    db::Connection &c = banco.connection();
    for (const char *sql : {"DROP TRIGGER ES_2240EPI_BI", "DROP TABLE ES_2240EPI", "DROP SEQUENCE GEN_ES_2240EPI",
                            "ALTER TABLE ES_2240AGENTE DROP NR_PROC_JUD"})
        c.execute(QString::fromLatin1(sql));
    c.execute(QStringLiteral("INSERT INTO ES_2240 (CODIGO, MATFUN, DATA_INI) VALUES (1, 5, '2026-03-02')"));
    struct Agente {
        int codigo;
        QVariant certificado;
    };
    for (const Agente &a : {Agente{1, QStringLiteral(" CA 5745 ")}, Agente{2, QVariant()}, Agente{3, QStringLiteral("  ")}})
        c.execute(QStringLiteral("INSERT INTO ES_2240AGENTE (CODIGO, ID_2240, MATFUN, COD_AGNOC, DOC_AVAL) VALUES (?, 1, 5, "
                                 "'02.01.001', ?)"),
                  {a.codigo, a.certificado});

    schema::applyScripts(c, schema::MainDatabase, {QStringLiteral("2178_es_2240_processo_epis.sql")});
    const auto r = c.execute(QStringLiteral("SELECT ID_AGENTE, MATFUN, DOC_AVAL FROM ES_2240EPI ORDER BY CODIGO"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toInt(), 5);
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("CA 5745"));
    EXPECT_EQ(c.execute(QStringLiteral("SELECT DOC_AVAL FROM ES_2240AGENTE WHERE CODIGO = 1")).rows[0][0].toString(),
              QStringLiteral(" CA 5745 "));
}
