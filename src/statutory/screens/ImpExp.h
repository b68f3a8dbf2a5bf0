#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class DBRadioGroup;

// "Kesh - Importar ou Exporta Cadastro": the choice of an import or an export of the
// employee registry and the list of employees picked for it (in memory; nothing is
// read or written outside the screen).
class TFR_ImpExp : public QDialog {
    Q_OBJECT

public:
    explicit TFR_ImpExp(QWidget *parent = nullptr);

    DBRadioGroup *RadioGroup1;  // " Ação": "Importar", "Exportar"
    QGroupBox *GroupBox2;       // " Funcionarios Selecionados "
    QLabel *Label1;             // the count
    ClientDataSet *Funcionarios;  // CODIGO, NOME
    DataSource *FuncionariosDS;
    DBGrid *DBGrid1;
    QPushButton *BitBtn1;  // "Incluir"
    QPushButton *BitBtn2;  // "Excluir"
    QPushButton *BitBtn3;  // "Importar"
    QPushButton *BitBtn4;  // "Exportar"
    QPushButton *BitBtn5;  // "Fechar"

    void RadioGroup1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn5Click();
    void FuncionariosDSDataChange();
};

} // namespace zuzaz
