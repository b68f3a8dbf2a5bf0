#pragma once

#include "employees/RegrasPesquisa.h"

#include <functional>

class QDialog;
class QLineEdit;
class QWidget;

namespace zuzaz {

class ClientDataSet;

// Pieces every look-up dialog shares.

// Closes the dataset, gives it the statement and its parameters and opens it.
void AbreConsulta(ClientDataSet &dataSet, const ConsultaPesquisa &consulta);
// Replaces the dataset's filter by the text (switched off first, on again after).
void AplicaFiltro(ClientDataSet &dataSet, const QString &filtro);
// What is typed into the edit shows in upper case.
void DigitaMaiusculas(QLineEdit *edit);
// Opens the job, sector and lot look-up (TFR_PesqFuncao) showing only the tab named `aba`;
// `depois` runs with the dialog when the user chose a row. Returns the dialog's result.
int abrePesqFuncao(QWidget *parent, const char *aba, const std::function<void(QDialog &)> &depois);

} // namespace zuzaz
