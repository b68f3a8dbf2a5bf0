#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QTableWidget;

namespace zuzaz {

// The refused-row dialog: shows the server's message and, field by field, the value
// that was sent and the one that was read, and returns the action the user picks
// (skip, abort, merge, correct, cancel, refresh).
class TReconcileErrorForm : public QDialog {
    Q_OBJECT

public:
    TReconcileErrorForm(ClientDataSet &dataSet, const QString &message, UpdateKind kind, QWidget *parent = nullptr);

    ReconcileAction action() const;

    QLabel *UpdateType;
    QLabel *ErrorMsg;
    QTableWidget *UpdateData;
    QRadioButton *ActionSkip, *ActionAbort, *ActionMerge, *ActionCorrect, *ActionCancel, *ActionRefresh;
};

// The callback the data modules use for refused rows: shows the dialog modally
// (through the prompter's ShowModal) and returns its action; a closed dialog aborts.
ReconcileAction reconcileWithDialog(ClientDataSet &dataSet, const db::DbError &error, UpdateKind kind);

} // namespace zuzaz
