#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/Database.h"

#include <QObject>
#include <QString>

namespace zuzaz {

// What every data module shares: creating its dataset chains (a client dataset
// CDS_X with its data source DS_X) with their tables, default selections, keys
// and update modes, and routing refused rows.
class DataModule : public QObject {
    Q_OBJECT

public:
    explicit DataModule(const QString &name, QObject *parent = nullptr);

    // Every dataset of the module, by object name.
    QList<ClientDataSet *> dataSets() const;
    ClientDataSet *dataSet(const QString &name) const;
    // Closes every dataset (before the connections are re-pointed).
    void closeAll();

protected:
    struct Chain {
        ClientDataSet *cds;
        DataSource *ds;
    };
    // "Funcionarios" -> CDS_Funcionarios and DS_Funcionarios. By default a chain writes
    // only where the columns it changes still hold what it read (WhereChanged): the
    // second of two workstations saving the same field of a record is refused (and keeps
    // what its clerk typed) instead of silently overwriting the first. A chain that
    // names another mode gets that mode.
    Chain chain(const QString &suffix, db::Database &database, const QString &sql, const QString &table,
                const QString &keyFields, UpdateMode mode = UpdateMode::WhereChanged);
    // A chain whose names do not follow the CDS_/DS_ prefixes ("Lotes_CDS", "Lotes_DS").
    Chain namedChain(const QString &cdsName, const QString &dsName, db::Database &database, const QString &sql,
                     const QString &table, const QString &keyFields, UpdateMode mode = UpdateMode::WhereChanged);
    // Refused rows of this dataset go to the reconcile dialog (the others reach the
    // application-wide handler with the server's message).
    static void useReconcileDialog(ClientDataSet *cds);
};

// The reconcile dialog for refused rows: installed by the program (a Qt dialog),
// by tests (a recorder). Without one, a refused row is reported through the
// prompter with the server's message and left unapplied.
using ReconcileDialog = ClientDataSet::ReconcileHandler;
void installReconcileDialog(ReconcileDialog dialog);
ReconcileAction showReconcileDialog(ClientDataSet &cds, const db::DbError &error, UpdateKind kind);

} // namespace zuzaz
