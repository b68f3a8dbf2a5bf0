#pragma once

#include <QString>

class QWidget;

namespace zuzaz {

// Opens the job/sector look-up (TFR_PesqFuncao, by name) with only its sector tab and answers the chosen
// sector's code ("" when it was closed by "Fechar").
QString EscolheSetor(QWidget *parent);

} // namespace zuzaz
