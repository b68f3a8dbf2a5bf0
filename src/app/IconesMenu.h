#pragma once

#include <QIcon>
#include <QString>

namespace zuzaz {

// The main form's toolbar pictures, drawn flat in the system's colours so that they
// look alike on every platform: "empresa", "setores", "cargos", "tabelas",
// "funcionarios", "calculos", "magneticos", "relatorios", "mudarempresa", "auditoria",
// "suporte", "sair". An unknown name gives an empty icon.
QIcon IconeMenu(const QString &nome);

} // namespace zuzaz
