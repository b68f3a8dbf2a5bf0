#include "ReconcileDialog.h"

#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString kindText(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return QStringLiteral("Inclusão");
    case UpdateKind::Delete:
        return QStringLiteral("Exclusão");
    case UpdateKind::Modify:
        break;
    }
    return QStringLiteral("Alteração");
}

QString valueText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<nulo>");
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toBrazilian(4);
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

} // namespace

TReconcileErrorForm::TReconcileErrorForm(ClientDataSet &dataSet, const QString &message, UpdateKind kind,
                                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReconcileErrorForm"));
    setWindowTitle(QStringLiteral("Erro ao gravar o registro"));
    UpdateType = new QLabel(QStringLiteral("Tipo de atualização: %1 (%2)").arg(kindText(kind), dataSet.name()), this);
    ErrorMsg = new QLabel(message, this);
    ErrorMsg->setWordWrap(true);
    ErrorMsg->setStyleSheet(QStringLiteral("color: #a00000;"));

    const QVariantMap sent = dataSet.reconcileNewValues();
    const QVariantMap read = dataSet.reconcileOldValues();
    QStringList names = sent.keys();
    for (const QString &n : read.keys())
        if (!names.contains(n))
            names << n;
    UpdateData = new QTableWidget(int(names.size()), 3, this);
    UpdateData->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Valor enviado"),
                                           QStringLiteral("Valor original")});
    UpdateData->verticalHeader()->hide();
    UpdateData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < names.size(); ++i) {
        UpdateData->setItem(i, 0, new QTableWidgetItem(names[i]));
        UpdateData->setItem(i, 1, new QTableWidgetItem(valueText(sent.value(names[i]))));
        UpdateData->setItem(i, 2, new QTableWidgetItem(valueText(read.value(names[i]))));
    }
    UpdateData->horizontalHeader()->setStretchLastSection(true);

    auto *box = new QGroupBox(QStringLiteral("Ação"), this);
    auto *grid = new QGridLayout(box);
    ActionSkip = new QRadioButton(QStringLiteral("Pular"), box);
    ActionAbort = new QRadioButton(QStringLiteral("Interromper"), box);
    ActionMerge = new QRadioButton(QStringLiteral("Mesclar"), box);
    ActionCorrect = new QRadioButton(QStringLiteral("Corrigir"), box);
    ActionCancel = new QRadioButton(QStringLiteral("Cancelar alteração"), box);
    ActionRefresh = new QRadioButton(QStringLiteral("Reler o registro"), box);
    ActionSkip->setChecked(true);
    grid->addWidget(ActionSkip, 0, 0);
    grid->addWidget(ActionAbort, 0, 1);
    grid->addWidget(ActionMerge, 0, 2);
    grid->addWidget(ActionCorrect, 1, 0);
    grid->addWidget(ActionCancel, 1, 1);
    grid->addWidget(ActionRefresh, 1, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(mrOk); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(UpdateType);
    layout->addWidget(ErrorMsg);
    layout->addWidget(UpdateData, 1);
    layout->addWidget(box);
    layout->addWidget(buttons);
    resize(560, 420);
}

ReconcileAction TReconcileErrorForm::action() const
{
    if (ActionAbort->isChecked())
        return ReconcileAction::Abort;
    if (ActionMerge->isChecked())
        return ReconcileAction::Merge;
    if (ActionCorrect->isChecked())
        return ReconcileAction::Correct;
    if (ActionCancel->isChecked())
        return ReconcileAction::Cancel;
    if (ActionRefresh->isChecked())
        return ReconcileAction::Refresh;
    return ReconcileAction::Skip;
}

ReconcileAction reconcileWithDialog(ClientDataSet &dataSet, const db::DbError &error, UpdateKind kind)
{
    TReconcileErrorForm form(dataSet, error.message(), kind);
    if (ShowModal(&form) != mrOk)
        return ReconcileAction::Abort;
    return form.action();
}

} // namespace zuzaz
