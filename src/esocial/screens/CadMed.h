#pragma once

#include <QDialog>
#include <QVariant>

class QPushButton;

namespace zuzaz {

class CadastroPadrao;
class ClientDataSet;
class DBGrid;
class DataSource;
class TDados2;

// "TOLV - Cadastro de Profissionais": the register of health professionals (MEDICOS,
// TDados2::Medicos_CDS), also the picker of the health and leave pages. "Selecionar"
// closes with the current row as the choice; "Fechar" closes the list and returns
// mrCancel (2).
class TFR_CadMed : public QDialog {
    Q_OBJECT

public:
    explicit TFR_CadMed(TDados2 *dados2, QWidget *parent = nullptr);

    DBGrid *DBGrid1;
    QWidget *PainelMedico;
    QPushButton *IncMed, *AltMed, *ExcMed, *SalMed, *CanMed, *SelMed, *BTFec;
    CadastroPadrao *Cadastro;

    void FormShow();
    void IncMedClick();
    void AltMedClick();
    void ExcMedClick();
    void SalMedClick();
    void CanMedClick();
    void SelMedClick();
    void BTFecClick();
    void CadProf_DSStateChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ClientDataSet *m_medicos = nullptr;
    DataSource *m_fonte = nullptr;
    bool m_shown = false;
};

// What a professional cannot be saved without: a name, a valid CPF when one is typed, the
// council and its registration number with its state. Empty: nothing missing.
QString recusaProfissional(const QString &nome, const QString &cpf, const QString &orgao, const QString &numero,
                           const QString &uf);

// The register as picker (registered "TFR_CadMed"): the chosen professional's code, or
// null when the clerk closed it. The register's list stays open for the pages' look-ups.
QVariant escolheProfissional(QWidget *parent);

} // namespace zuzaz
