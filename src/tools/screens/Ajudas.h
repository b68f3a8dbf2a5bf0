#pragma once

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;

// The system's manual (caption "TOLV - Manual de Instruções", menu "Ajudas" > "Manuais"):
// the subjects and, under the current one, its topics; a double click on a topic opens its
// document in the document viewer. A support user (level 9) also keeps the subjects and
// topics on the same screen.
class TFR_Ajudas : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Ajudas(db::Connection *conexao, QWidget *parent = nullptr);
    ~TFR_Ajudas() override;

    // The document file chosen for a new topic (a file dialog; tests answer it).
    static std::function<QString(QWidget *parent)> escolheArquivo;

    ClientDataSet *Ajudas_CDS;     // AJUDAS_GRUPO
    ClientDataSet *AjudasDet_CDS;  // AJUDAS_SUBGR of the current subject
    QLineEdit *Edit1;              // "Pesquisar por assunto"
    DBGrid *DBGrid1;
    DBGrid *DBGrid2;
    QGroupBox *PanelGrupo;
    QGroupBox *PanelTopico;
    DBEdit *EdGrupo;
    DBEdit *EdTopico;
    DBEdit *EdArquivo;
    QPushButton *IncG;
    QPushButton *ExcG;
    QPushButton *SalG;
    QPushButton *CanG;
    QPushButton *IncSub;
    QPushButton *ExcSub;
    QPushButton *SalSub;
    QPushButton *CanSub;
    QPushButton *BitBtn1;  // "Fechar"

    void FormShow();
    void Edit1Change();
    void DBGrid2DblClick();
    void IncGClick();
    void ExcGClick();
    void SalGClick();
    void CanGClick();
    void IncSubClick();
    void ExcSubClick();
    void SalSubClick();
    void CanSubClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraBotoes();
    db::Connection *m_conexao;
    DataSource *m_dsGrupos;
    DataSource *m_dsTopicos;
    bool m_shown = false;
};

} // namespace zuzaz
