#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QPushButton;
class QTextCharFormat;
class QTextDocument;
class QFontComboBox;
class QTextEdit;
class QToolButton;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class MaintenanceBar;
class ReguaEditor;
struct MargensParagrafo;
struct RecuosParagrafo;

// The current company's document templates (caption "TOLV - Cadastro de modelo de
// formulario"): name, situation and the formatted text, edited with a formatting bar,
// beside the legend of the placeholders a template may carry, and a paragraph ruler for
// the indents. The text is saved as HTML; a template kept as RTF is shown converted (its
// paragraphs with their own indents) and saved as HTML from then on.
class TFR_ModFormulario : public QDialog {
    Q_OBJECT

public:
    explicit TFR_ModFormulario(QWidget *parent = nullptr);

    ClientDataSet *CDS_ModFormulario;
    DataSource *DS_ModFormulario;
    DBGrid *DBGrid1;
    DBEdit *EdNome;
    DBRadioGroup *RGSituacao;
    QTextEdit *Editor;
    // The paragraph ruler above the editor: its markers show the current paragraph's
    // indents and, dragged while the text is being edited, set those of the selected
    // paragraphs (kept in the HTML as the paragraphs' margins and first-line indent).
    ReguaEditor *Regua;
    QToolButton *BTCopiar, *BTColar, *BTDesfazer, *BTCor, *BTNegrito, *BTItalico, *BTSublinhado, *BTEsquerda,
        *BTCentro, *BTDireita, *BTJustificar;
    QFontComboBox *CBFonte;
    QComboBox *CBTamanho;
    MaintenanceBar *Barra;  // Novo, Alterar, Excluir, Salvar, Cancelar, Fechar
    // "Gerar .docx": the current template written as a word-processor file, by default
    // "C:\VELMO\DOC\" + its name; saved as CONTRATO.DOCX it is the contract run's template.
    QPushButton *BTDocx;
    static std::function<QString(QWidget *, const QString &sugestao)> escolheArquivoDocx;  // tests replace it
    void BTDocxClick();

    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraTexto();
    static void separaParagrafosRtf(QTextDocument &doc, const std::vector<MargensParagrafo> &paragrafos);
    void formata(const std::function<void(QTextCharFormat &)> &muda);
    void aplicaRecuos(const RecuosParagrafo &r);
    void mostraRecuos();
    bool m_shown = false;
    bool m_textoLido = true;  // the current row's text could be shown
};

} // namespace zuzaz
