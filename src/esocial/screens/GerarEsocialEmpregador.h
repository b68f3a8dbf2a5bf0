#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

namespace zuzaz {

class CadastroPadrao;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class TFR_GerarEsocial;

// The page "Empreagador" of the eSocial screen: the employer's eSocial registration on
// the current company row (TDMDados.CDS_Empresa), its S-1000 send, the spreadsheet of
// its data and the help document.
class PaginaEmpregador : public QWidget {
    Q_OBJECT

public:
    explicit PaginaEmpregador(TFR_GerarEsocial &tela);
    ~PaginaEmpregador() override;

    DBRadioGroup *TipoInsc;                       // "09-Tipo Insc"
    DBEdit *NrInsc, *DtIni, *DtFim, *NomeEmp;     // 10, 14, 15, 17
    DBLookupComboBox *ListaClassTrib, *ListaNatJur;  // 18, 19
    DBEdit *ClassTrib, *NatJur;
    QPushButton *PesqClassTrib, *PesqNatJur, *PesqCidade;  // the three "..."
    DBRadioGroup *SitEmp;                         // "Situação eSocial"
    QPushButton *AltEmp, *SalEmp, *CanEmp, *LimEmp;  // "Alterar", "Salvar", "Cancelar", "Limpar"
    QPushButton *AjudaS1000, *ExcelS1000, *GerarS1000;  // "S1000", "Gerar Excel", "Gerar"

    void PesqClassTribClick();
    void PesqNatJurClick();
    void PesqCidadeClick();
    void LimEmpClick();
    void AjudaS1000Click();
    void ExcelS1000Click();
    void GerarS1000Click();
    CadastroPadrao &cadastro() { return *m_cadastro; }

    // The file name of the spreadsheet (a save dialog); tests replace it.
    static std::function<QString(QWidget *)> escolhePlanilha;

private:
    TFR_GerarEsocial &m_tela;
    CadastroPadrao *m_cadastro;
};

} // namespace zuzaz
