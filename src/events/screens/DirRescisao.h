#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBCheckBox;
class DBEdit;
class DBGrid;
class MaintenanceBar;
namespace db {
class Connection;
}

// The rights-table editor (caption "TOLV - Direitos Rescisórios"): one row per
// occurrence code with the rights it gives (RESCISAODIREITOS). "&Novo", "&Alterar",
// "&Excluir" (the shared delete question), "&Salvar" (the row posted and applied at
// once, after the checks of events/TabelaDireitosOcorrencia.h), "&Cancelar", "&Fechar".
// No menu entry opens it: it is reached by name through the screen registry.
class TFR_DirRescisao : public QDialog {
    Q_OBJECT

public:
    // direitos: TDMDados.CDS_DirRes (its connection also answers the checks).
    explicit TFR_DirRescisao(ClientDataSet *direitos, QWidget *parent = nullptr);

    ClientDataSet *Direitos_CDS;
    DataSource *DS_Direitos;
    DBGrid *DBGrid1;
    DBEdit *EdCodigo;
    QLabel *LBDescricao;
    DBCheckBox *CKAviso, *CKDecIde, *CKDecPro, *CKFerVen, *CKFerPro, *CKFgts;
    DBEdit *EdSaldo, *EdDecProQt, *EdDecIdeQt, *EdFerVenQt, *EdFerProQt, *EdFgtsQt;
    MaintenanceBar *Barra;
    QPushButton *BTFechar;

    void FormShow();

private:
    bool antesDeSalvar();
    void mostraDescricao();

    db::Connection &m_c;
};

} // namespace zuzaz
