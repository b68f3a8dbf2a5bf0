#pragma once

#include <QStringList>

class QWidget;

namespace zuzaz::test {

// The texts a clerk cannot read whole in a shown screen: under `raiz` (itself included),
// every visible grid title and cell, combo box, label, push button and group box title
// that is narrower than its text, and every grid column that goes past its grid's edge,
// each named with its widget. Empty when every text
// reads whole. Lay the screen out first (show it at the clerk's size, process events).
QStringList textosCortados(QWidget *raiz);

} // namespace zuzaz::test
