#pragma once

#include <QStringList>

namespace zuzaz {

class ClientDataSet;

// An inserted row of the dataset is written without asking the server for the row as
// stored (no RETURNING), so that a connection holding writes can keep it: the record
// keeps the values it was posted with (a fixed-width text padded to its width, as the
// server gives it back). Only for a dataset whose posted rows already hold what the
// table stores: its rules give the values a trigger would, and the columns the table
// fills (defaults, trigger-given values) are named in tableFills; a row with one of them
// or a key field empty is still read back, and so is every change. Off by default.
void setInsertsWithoutReturning(ClientDataSet &ds, bool on, const QStringList &tableFills = {});
bool insertsWithoutReturning(const ClientDataSet &ds);

} // namespace zuzaz
