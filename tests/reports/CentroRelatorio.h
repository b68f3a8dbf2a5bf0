/*
 * Prepares a payroll month for report centre tests and gives them short ways to change it and look
 * at it. Some helpers go to the database through SQL, while others walk the in-memory payroll
 * list, so a change made through SQL does not by itself appear in a list already loaded.
 */
#pragma once

// The report fixture with the process-wide modules the payroll report centre reaches.
#include "ModulosCentro.h"
#include "RelatorioFixture.h"

#include "reports/RegrasRelZuzaz.h"

namespace zuzaz::test {

// The report fixture with the process-wide modules the centre reaches, the session on
// December 2026, salary table 1, the months of the year and three payment batches.
class Centro : public Relatorio {
protected:
    // Declared before modulos, which is built from *calc; TearDown releases them in the opposite
    // order.
    std::unique_ptr<TFuncCalc_DM> calc;
    std::unique_ptr<ModulosCentro> modulos;

    void SetUp() override
    {
        Relatorio::SetUp();
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        modulos = std::make_unique<ModulosCentro>(*dados, *relat, *calc);
        sessao().MesAno = Mes;
        sessao().NumTabSalarios = 1;
        exec(QStringLiteral("INSERT INTO MESES (MESANO, NOME, MES) VALUES ('112026', 'NOVEMBRO', 11)"));
        exec(QStringLiteral("INSERT INTO MESES (MESANO, NOME, MES) VALUES ('122026', 'DEZEMBRO', 12)"));
        for (int lote : {1, 2, 7})
            exec(QStringLiteral("INSERT INTO LOTES (LOTE, DESCRICAO) VALUES (?, ?)"),
                 {lote, QStringLiteral("LOTE %1").arg(lote)});
        // These are process-wide, so values left by an earlier test are wiped here.
        MesRelatorio.clear();
        NomeLocalizado.clear();
        FiltroLote = false;
    }
    void TearDown() override
    {
        modulos.reset();
        calc.reset();
        Relatorio::TearDown();
    }

    ClientDataSet &folha() { return *relat->CDS_Zuzaz; }
    // Leaving out remessa writes NULL to REMERSSA.
    void situacao(int matfun, int lote, int status, const QVariant &remessa = QVariant())
    {
        exec(QStringLiteral("UPDATE FOLGERAL SET LOTE = ?, STATUS = ?, REMERSSA = ? WHERE MATFUN = ? AND EMPRESA = 1"
                            " AND MESANO = ?"),
             {lote, status, remessa, matfun, Mes});
    }
    // The employee must have a row for the month, since the first row is read unchecked.
    int loteGravado(int matfun, int empresa = 1)
    {
        return exec(QStringLiteral("SELECT LOTE FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                    {matfun, empresa, Mes})
            .rows[0][0]
            .toInt();
    }
    // No row gives an empty string instead of failing.
    QString texto(const QString &sql, const std::vector<QVariant> &params = {})
    {
        const auto r = exec(sql, params);
        return r.rows.empty() ? QString() : r.rows[0][0].toString();
    }
    // Follows the list's current order and filter, and leaves the cursor at the end, so a test
    // must reposition before reading a row.
    QList<qint64> visiveis()
    {
        QList<qint64> r;
        for (folha().first(); !folha().eof(); folha().next())
            r << folha().fieldByName(QStringLiteral("MATFUN")).asInteger();
        return r;
    }
};

} // namespace zuzaz::test
