#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
class DataSource;
class DBGrid;
class DBRadioGroup;

// The sector comparison ("TOLV - Comparativo Valores Por Setor"): for one year of the
// session company, each sector's payroll month by month beside its department and
// secretariat, printed grouped by secretariat, department and sector.
class TFR_CompSetor : public QDialog {
    Q_OBJECT

public:
    // empresa: the company list the print's header reads (logo, name).
    TFR_CompSetor(db::Connection *conexao, ClientDataSet *empresa, QWidget *parent = nullptr);
    ~TFR_CompSetor() override;

    ClientDataSet *CDS_CalcSet;  // the payroll summed per sector and month
    ClientDataSet *CDS_Setores;  // the comparison list (in memory)
    QSpinBox *SpinEdit1;         // "Informe o Ano"
    DBRadioGroup *RadioGroup1;   // "Calcular com Base"
    DBGrid *DBGrid1;
    QPushButton *BitBtn1;        // "&Executar"
    QPushButton *BitBtn3;        // "&Imprimir"
    QPushButton *BitBtn2;        // "&Fechar"

    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();

private:
    db::Connection *m_conexao;
    ClientDataSet *m_empresa;
    DataSource *DS_Setores;
    int m_anoCalculado = 0;
};

} // namespace zuzaz
