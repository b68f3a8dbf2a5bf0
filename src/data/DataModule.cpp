/*
 * Creates a module's datasets and data sources as its child objects and finds the datasets again
 * through Qt's object tree, so no separate list has to be kept in step. The prefixed form of a
 * chain only builds the two names and hands over to namedChain, which does the wiring. Refused
 * rows reach the installed dialog, or a plain message when there is none.
 */
#include "DataModule.h"

#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

ReconcileDialog &installedDialog()
{
    // Built on first use, so a dialog can be installed even during another file's static
    // initialisation.
    static ReconcileDialog dialog;
    return dialog;
}

} // namespace

void installReconcileDialog(ReconcileDialog dialog)
{
    installedDialog() = std::move(dialog);
}

ReconcileAction showReconcileDialog(ClientDataSet &cds, const db::DbError &error, UpdateKind kind)
{
    if (installedDialog())
        return installedDialog()(cds, error, kind);
    ShowMessage(error.message());
    return ReconcileAction::Skip;
}

DataModule::DataModule(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

QList<ClientDataSet *> DataModule::dataSets() const
{
    // Direct children only: datasets of a module nested under this one are left out, and closeAll
    // leaves them open.
    return findChildren<ClientDataSet *>(QString(), Qt::FindDirectChildrenOnly);
}

ClientDataSet *DataModule::dataSet(const QString &name) const
{
    return findChild<ClientDataSet *>(name, Qt::FindDirectChildrenOnly);
}

void DataModule::closeAll()
{
    for (ClientDataSet *cds : dataSets())
        cds->close();
}

DataModule::Chain DataModule::chain(const QString &suffix, db::Database &database, const QString &sql,
                                    const QString &table, const QString &keyFields, UpdateMode mode)
{
    return namedChain(QStringLiteral("CDS_") + suffix, QStringLiteral("DS_") + suffix, database, sql, table,
                      keyFields, mode);
}

DataModule::Chain DataModule::namedChain(const QString &cdsName, const QString &dsName, db::Database &database,
                                         const QString &sql, const QString &table, const QString &keyFields,
                                         UpdateMode mode)
{
    auto *cds = new ClientDataSet(cdsName, this);
    cds->setConnection(&database.connection());
    cds->setCommandText(sql);
    // An empty table name or key list is not passed on, which leaves the dataset's own default in
    // force.
    if (!table.isEmpty())
        cds->setUpdateTable(table);
    if (!keyFields.isEmpty())
        cds->setKeyFields(keyFields);
    cds->setUpdateMode(mode);
    auto *ds = new DataSource(cds, this);
    ds->setObjectName(dsName);
    return {cds, ds};
}

void DataModule::useReconcileDialog(ClientDataSet *cds)
{
    cds->setOnReconcileError(&showReconcileDialog);
}

} // namespace zuzaz
