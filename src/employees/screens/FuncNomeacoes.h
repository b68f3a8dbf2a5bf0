#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace zuzaz {

class CadastroPadrao;
class ClientDataSet;
class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;

// The group "Nomeação" of the employee record's "Orgão Público" tab: the acts of a
// public body that put the current employee in another job or sector for a period
// (table FUNCIONARIOS_NOMEIA), with the act's file. A nomination is stored active
// ("A") and closed by "Baixar" ("B", with its end date). Every save applies at once.
class PainelNomeacoes : public QWidget {
    Q_OBJECT

public:
    explicit PainelNomeacoes(QWidget *parent = nullptr);

    ClientDataSet *CDS_FuncNomeia, *Cargos_CDS, *Setores_CDS;
    DataSource *DS_FuncNomeia, *Cargos_DS, *Setores_DS;
    DBGrid *DBGridNomeia;
    DBDateEdit *EdDataIni, *EdDataFim;
    DBLookupComboBox *CBFuncao, *CBSetor;
    DBRadioGroup *RGNivel;
    DBEdit *EdPortaria, *EdMotivo;
    QPushButton *BTNova, *BTBaixar, *BTSalvar, *BTCancelar, *BTAnexar, *BTVer;
    CadastroPadrao *CadNomeia;

    // The file dialog of "Anexar" (tests answer here); empty = cancelled.
    std::function<QString()> escolheArquivo;

    void abre();  // the current employee's nominations, the jobs and the sectors
    void mostraNiveis();
    void BTAnexarClick();
    void BTVerClick();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace zuzaz
