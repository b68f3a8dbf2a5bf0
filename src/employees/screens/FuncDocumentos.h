#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace zuzaz {

class CadastroPadrao;
class ClientDataSet;
class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class MaintenanceBar;

// The employee record's "Documento_PDF" tab: the files of the current employee's
// documents (table FUNCIONARIOS_DOCTOS; the file stays where it is, its full path is
// kept) with their type, issue and expiry dates, and the document types (TIPO_DOCTO,
// common to all employees). Every save and delete applies at once.
class PainelDocumentos : public QWidget {
    Q_OBJECT

public:
    explicit PainelDocumentos(QWidget *parent = nullptr);

    ClientDataSet *FuncDoc_CDS, *TipoDoc_CDS;
    DataSource *FuncDoc_DS, *TipoDoc_DS;
    DBGrid *DBGridDoctos;
    DBLookupComboBox *CBTipoDoc;
    DBEdit *EdDescricao, *EdValidade;
    DBDateEdit *EdEmissao, *EdVencto;
    QLabel *LBArquivo;
    QPushButton *BTIncluir, *BTExcluir, *BTSalvar, *BTCancelar, *BTVisualizar;
    CadastroPadrao *CadDoctos;
    DBGrid *DBGridTipos;
    DBEdit *EdTipoDescricao, *EdTipoValidade;
    MaintenanceBar *BarraTipos;  // "Incluir", "Alterar", "Excluir", "Salvar", "Cancelar"

    // The file dialog of "Incluir" (tests answer here); empty = cancelled.
    std::function<QString()> escolheArquivo;

    void abre();  // the current employee's documents and the types
    void BTVisualizarClick();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace zuzaz
