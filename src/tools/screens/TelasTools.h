#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace zuzaz {

// A month box of the tools' screens as a clerk reads it, "mm/aaaa", holding the month
// given as MMAAAA (the form the tables keep).
QLineEdit *campoMesAno(QWidget *pai, const QString &mmaaaa);
// The month of such a box as MMAAAA (digits only; shorter when not filled in).
QString mesAnoDoCampo(const QLineEdit *campo);

// Registers the screens of this subsystem (the maintenance tools: the help manual, the help desk, the birthday list, the sector comparison and the scanned payroll sheets, the help desk) in the screen registry under their
// form names; a name already registered is left as it is. The shell calls it at start-up.
void registraTelasTools();

} // namespace zuzaz
