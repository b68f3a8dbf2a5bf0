#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace zuzaz {

class DBRadioGroup;
class TFR_Funcionarios;

// The employee list's filters on "Identificação" (employees/FiltroFuncionarios.h):
// "Filtro" by situation, "Local Trab" by work unit (chosen in TFR_Unidades), and the
// search box "Informe as Iniciais ou Código a Pesquisar" with "Pesquisar Por". The filters
// and the search replace the query of the shared employee list.
class FiltrosLista : public QObject {
    Q_OBJECT

public:
    explicit FiltrosLista(TFR_Funcionarios &tela);

    DBRadioGroup *RGFiltro, *RGLocalTrab, *RGPesquisa;
    QLineEdit *EdPesquisa;
    QString unidade() const { return m_unidade; }

    void RGFiltroClick();
    void RGLocalTrabClick();
    void EdPesquisaChange();

private:
    void aplicaFiltros();
    TFR_Funcionarios &m_tela;
    QString m_unidade;  // the work unit chosen, empty for "Todos"
    bool m_voltando = false;
};

} // namespace zuzaz
