#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zuzaz {

namespace db {
class Connection;
}

// The migration from the DOS version: the work list INTEGDOSWIN (one row per DOS
// employee) where each DOS sector gets a sector of this system and each DOS job and
// salary a job, level and salary, then the imports of the group "Importar". The DOS
// tables are read from the folder in EdPasta (tools/IntegraDos.h).
class TFR_IntDosWin : public QDialog {
    Q_OBJECT

public:
    TFR_IntDosWin(db::Connection *conexao, int empresa, QWidget *parent = nullptr);

    QLineEdit *EdPasta;          // the folder of the DOS tables
    QPushButton *BtAbrir;        // "Abrir": asks the starting code and builds the work list
    QTableWidget *DBGrid1;       // the work list
    QRadioButton *RbSemSetor, *RbSemFuncao, *RbTodos;    // "Filtrar"
    QRadioButton *RbOrdSetor, *RbOrdFuncao;              // "Ordem"
    QRadioButton *RbFTodos, *RbFAtivos, *RbFAImportar;   // " Filtro"
    QComboBox *CBSetorDos, *CBSetorNovo;  // "Setor Atual (DOS)", "Alterar Para Novo Setor (TOLV)"
    QComboBox *CBFuncaoNova;              // "Alterar Para Nova Função (TOLV)"
    QLabel *LbFuncaoDos;                  // "Função Atual (DOS)": the current row's job and salary
    QComboBox *CBNivel;                   // salary levels 1 to 6 of the chosen job
    QPushButton *BTProSet, *BTProFun;     // "Processar"
    QPushButton *BitBtn2, *BitBtn6, *BitBtn4, *BitBtn7, *BitBtn8, *BitBtn9;  // the imports
    QPushButton *BitBtn1;                 // "&Fechar"
    QPushButton *BitBtn5, *BitBtn10;      // "Tabela": the job and salary tables / the sectors

    void FormShow();  // the starting code, the work list and the pickers
    void recarrega();
    void BTProSetClick();
    void BTProFunClick();
    // A column title: the list ordered by that column, "Informe " + title asked in a box
    // titled "Localizar", the first row at or after the typed value (in capitals).
    void DBGrid1TitleClick(int coluna);
    void BitBtn5Click();
    void BitBtn10Click();

private:
    void carregaPickers();
    void mostraNiveis();
    db::Connection *m_conexao;
    int m_empresa;
    QString m_ordemColuna;  // a column title clicked orders the list by it
};

} // namespace zuzaz
