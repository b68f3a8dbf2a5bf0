#pragma once

// Hostile user reports, run the same way on this machine's database and on the test
// server: statements that end Firebird 3's engine, blobs built in the database from a
// long-text column without a refused word, and what a lone CR once hid behind a "--"
// comment. Each comes with part of the refusal it must get.
#include <QString>
#include <QStringList>
#include <vector>

namespace zuzaz::test {

struct RelatorioHostil {
    QString sql;
    const char *motivo;
};

// A thousand sectors of company 1 (codes C1..C1000, NRFUNC 1..1000), written by the owner:
// what a report joins with itself to run for as long as a test needs.
inline QString cargaSetores()
{
    return QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NRFUNC) WITH RECURSIVE N AS (SELECT 1 AS I FROM"
                          " RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 1000) SELECT 'C' || I, 1, I FROM N");
}

// What the owner writes first: an employee of company 1 with an occurrence whose
// observation is a long text, and the sectors above.
inline QStringList cargaRelatoriosHostis()
{
    return {QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (1, 1, 'ANA')"),
            QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, OBSERVACAO)"
                           " VALUES (1, 1, 111, '2026-12-01', 'atestado')"),
            cargaSetores()};
}

inline std::vector<RelatorioHostil> relatoriosHostis()
{
    const QString n = QStringLiteral("WITH N AS (SELECT NRFUNC AS I FROM SETORES WHERE CODIGO STARTING WITH 'C') ");
    const QString muitosA = QString(60, QLatin1Char('a'));
    return {
        // the engine ends on these (known crashes of Firebird 3.0 with plain SQL)
        {QStringLiteral("SELECT CHAR_LENGTH(REPLACE(RPAD('', 8000, 'x'), 'x', RPAD('', 8000, 'y')))"
                        " FROM RDB$DATABASE"), "REPLACE"},
        {QStringLiteral("SELECT CHAR_LENGTH(REPLACE(RPAD('', 32000, 'x'), 'x', 'yyyy')) FROM RDB$DATABASE"), "REPLACE"},
        {QStringLiteral("select count(*) over (partition by (select 1 from rdb$database)) from rdb$database"),
         "janela"},
        {QStringLiteral("SELECT CODIGO FROM FUNCIONARIOS WHERE (1 NOT BETWEEN 'a' AND CODIGO)"), "BETWEEN"},
        {QStringLiteral("SELECT CODIGO FROM FUNCIONARIOS WHERE NOT (1 BETWEEN 'a' AND CODIGO)"), "BETWEEN"},
        {QStringLiteral("select cast(rdb$db_key as integer) from rdb$database"), "internas"},
        // a blob made in the database, row after row, from the long-text column
        {n + QStringLiteral("SELECT SUM(CHAR_LENGTH(REPLACE(RPAD(COALESCE(O.OBSERVACAO, ''), 32765, 'x'), 'x', 'y')))"
                            " FROM OCORRENCIAS O, N A, N B"), "texto longo"},
        {n + QStringLiteral("SELECT SUM(CHAR_LENGTH(RPAD(CASE WHEN A.I > 0 THEN (SELECT MAX(OBSERVACAO) FROM"
                            " OCORRENCIAS) END, 32765, 'x'))) FROM N A, N B"), "texto longo"},
        {n + QStringLiteral("SELECT SUM(CHAR_LENGTH(RPAD(CAST('x' AS TYPE OF COLUMN OCORRENCIAS.OBSERVACAO), 32765)))"
                            " FROM N A, N B"), "converte (CAST)"},
        // a lone CR ends a line comment for the engine: what follows it is read
        {QStringLiteral("SELECT 1 FROM RDB$DATABASE -- comentário\r WHERE '%1' SIMILAR TO '(a|a)*c'").arg(muitosA),
         "SIMILAR"},
        {QStringLiteral("SELECT 1 FROM RDB$DATABASE --\r WHERE 1 = ") + QString(7900, QLatin1Char('('))
             + QLatin1Char('1') + QString(7900, QLatin1Char(')')), "parênteses"},
    };
}

} // namespace zuzaz::test
