#include "DMRelatorios.h"

#include "data/Dados.h"

namespace zuzaz {

TDMRelat *DMRelat = nullptr;

TDMRelat::TDMRelat(QObject *parent)
    : DataModule(QStringLiteral("DMRelat"), parent)
{
    const QString logSql = QStringLiteral("SELECT * FROM ESP_LOG WHERE ID_LOG= :WID");
    if (DMDados) {
        const Chain log = namedChain(QStringLiteral("Log_CDS"), QStringLiteral("Log_DS"), DMDados->TOLV_LOG, logSql,
                                     QStringLiteral("ESP_LOG"), QStringLiteral("CODIGO"));
        Log_CDS = log.cds;
        Log_DS = log.ds;
    } else {
        // Without the main module (tests of other datasets) the chain exists unconnected.
        Log_CDS = new ClientDataSet(QStringLiteral("Log_CDS"), this);
        Log_CDS->setCommandText(logSql);
        Log_CDS->setUpdateTable(QStringLiteral("ESP_LOG"));
        Log_CDS->setKeyFields(QStringLiteral("CODIGO"));
        Log_DS = new DataSource(Log_CDS, this);
        Log_DS->setObjectName(QStringLiteral("Log_DS"));
    }
}

} // namespace zuzaz
