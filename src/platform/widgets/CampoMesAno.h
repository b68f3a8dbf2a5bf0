#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace zuzaz {

// A month box as a clerk reads it, "mm/aaaa", holding the month given as MMAAAA (the form
// the tables keep).
QLineEdit *campoMesAno(QWidget *pai, const QString &mmaaaa);
// The month of such a box as MMAAAA (digits only; shorter when not filled in).
QString mesAnoDoCampo(const QLineEdit *campo);

} // namespace zuzaz
