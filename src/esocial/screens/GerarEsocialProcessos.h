#pragma once

#include "GerarEsocialCampos.h"

#include <QWidget>
#include <functional>

class QPushButton;

namespace zuzaz {

class CadastroPadrao;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class TFR_GerarEsocial;

// The page "Processos Adm/Juridico" of the eSocial screen: the company's administrative
// and judicial processes (TDM_ESocial.ES1070_CDS), the length check of a process number,
// the attached PDF document and the S-1070 send of the current process.
class PaginaProcessos : public QWidget {
    Q_OBJECT

public:
    explicit PaginaProcessos(TFR_GerarEsocial &tela);
    ~PaginaProcessos() override;

    DBGrid *GridProcessos;                 // "Cód", "Nr. Processo"
    DBRadioGroup *TipoProc;                // "14-Tipo de Processo"
    DBEdit *NrProc;                        // "15-Número Processo"
    DBRadioGroup *AssuntoProc;             // "20-Processo ou Alvará Judicial"
    DBRadioGroup *SitProc;                 // "Situação no eSocial" (captions stored)
    QPushButton *IncProc, *AltProc, *ExcProc, *SalProc, *CanProc, *GerarS1070, *VerPdf, *AnexaPdf;

    // Opens the company's processes (the shared dataset's query while the screen is open).
    void abre();
    void fecha();
    // Leaving the number box: its length by the type (the message, and the focus back).
    bool NrProcExit();
    void TipoProcClick();
    void GerarS1070Click();
    void VerPdfClick();
    void AnexaPdfClick();
    CadastroPadrao &cadastro() { return *m_cadastro; }

    // The PDF file chosen to attach (an open dialog); tests replace it.
    static std::function<QString(QWidget *)> escolhePdf;

private:
    TFR_GerarEsocial &m_tela;
    CadastroPadrao *m_cadastro;
    paginaES::ConsultaDaEmpresa m_consulta;
};

} // namespace zuzaz
