#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QPushButton;

namespace zuzaz {

class TFR_Funcionarios;

// The employee record's printouts: the bar's "&Relatórios" menu and the dependants'
// "Imprimir" menu (group " Totais "). Each entry prepares what its form reads (the
// employee list filtered on the current employee, the salary history, the dependants,
// the report module's lists) and runs the form by name through the screen registry; a
// form not built yet says so under the entry's caption.
class MenusImpressao : public QObject {
    Q_OBJECT

public:
    explicit MenusImpressao(TFR_Funcionarios &tela);

    QMenu *MenuRelatorios, *MenuDependentes;
    QPushButton *BTImprimirDep;  // "Imprimir" of the dependants' totals

    // The names of the forms the menus open, in menu order.
    static QStringList formularios();

    void DadosCadastrais();
    void DeclaracaoValeTransporte();
    void FichaCadastral();
    void PorSetor();
    void Dependentes();
    void FichaFuncional();
    void ReciboCTPS();
    void MedicinaOcupacional();
    void FichaSalarioFamilia();
    void DeclaracaoIRRF();

private:
    // Runs the form by name; false when it is not built yet (the clerk is told so).
    bool imprime(const QString &nome, const QString &legenda);
    // Runs the form with the employee list filtered on the current employee, then gives
    // the list back its filter.
    void imprimeDoFuncionario(const QString &nome, const QString &legenda);
    TFR_Funcionarios &m_tela;
};

} // namespace zuzaz
