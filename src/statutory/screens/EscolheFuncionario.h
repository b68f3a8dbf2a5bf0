#pragma once

class QWidget;

namespace zuzaz {

// The employee look-up (TFR_PesquisaFunc, by name) over the session company's employees
// with its filter preset (0 "Todos", 1 "Ativos"). True when one was chosen:
// DMDados->CDS_Funcionarios is then on him.
bool EscolheFuncionario(QWidget *pai, int filtro);

} // namespace zuzaz
