#include "RiscosAmbiente.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

std::optional<QDate> data(ClientDataSet &cds, const char *campo)
{
    const Field &f = cds.fieldByName(QString::fromLatin1(campo));
    if (f.isNull() || !f.asDate().isValid())
        return std::nullopt;
    return f.asDate();
}

bool editando(const ClientDataSet &cds)
{
    return cds.state() == DataSetState::Edit || cds.state() == DataSetState::Insert;
}

} // namespace

std::optional<QString> RecusaPeriodoRisco(const std::optional<QDate> &inicio, const std::optional<QDate> &fim)
{
    if (!inicio)
        return QStringLiteral("Informe a data de início do período de exposição (19-Data)");
    if (fim && *fim < *inicio)
        return QStringLiteral("A data de baixa do período é anterior à data de início");
    return std::nullopt;
}

bool GravaPeriodoRisco(ClientDataSet &periodos)
{
    if (!editando(periodos))
        return false;
    if (const auto recusa = RecusaPeriodoRisco(data(periodos, "DATA_INI"), data(periodos, "DATA_FIM"))) {
        ShowMessage(*recusa);
        return false;
    }
    periodos.post();
    try {
        periodos.applyUpdates(0);
    } catch (...) {
        // Refused by the database: the clerk's period stays as typed, to be saved again.
        periodos.edit();
        throw;
    }
    periodos.refresh();
    return true;
}

bool ExcluiPeriodoRisco(ClientDataSet &periodos)
{
    if (!periodos.active() || periodos.isEmpty())
        return false;
    if (periodos.fieldByName(QStringLiteral("SIT_ES")).asString().trimmed() == QStringLiteral("A")) {
        ShowMessage(TextoRegistroJaLancado);
        return false;
    }
    if (!ConfirmaExclusao())
        return false;
    // The environments go with it (the table's foreign key), in the same statement.
    periodos.deleteRecord();
    try {
        periodos.applyUpdates(0);
    } catch (...) {
        periodos.cancelUpdates();
        throw;
    }
    return true;
}

bool BaixaPeriodoRisco(ClientDataSet &periodos, const QDate &hoje)
{
    if (!periodos.active() || periodos.isEmpty())
        return false;
    if (!editando(periodos))
        periodos.edit();
    periodos.fieldByName(QStringLiteral("DATA_FIM")).setAsDate(hoje);
    if (GravaPeriodoRisco(periodos))
        return true;
    periodos.cancel();
    return false;
}

} // namespace zuzaz
