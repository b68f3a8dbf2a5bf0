#pragma once

// Building blocks of the table-event pages of the eSocial screen: a caption over a
// data-aware box, a data-aware radio group, a named button, the scrolling body of a page,
// the maintenance buttons and the company's query of a shared dataset.
#include <QString>
#include <QStringList>

class QGridLayout;
class QPushButton;
class QScrollArea;
class QWidget;

namespace zuzaz {

class CadastroPadrao;
class ClientDataSet;
class DataSource;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;

namespace paginaES {

// The caption above the control in the grid cell (linha, coluna), spanning `colunas`.
void rotulado(QGridLayout *grade, int linha, int coluna, QWidget *controle, const QString &rotulo, int colunas = 1);
// A data-aware box with its caption above, in the grid cell.
DBEdit *edita(QGridLayout *grade, int linha, int coluna, DataSource *ds, const char *campo, const QString &rotulo,
              int colunas = 1);
// A data-aware list of the codes of `lista` (its `chave`, shown as `texto`), captioned.
DBLookupComboBox *escolhe(QGridLayout *grade, int linha, int coluna, DataSource *ds, const char *campo,
                          const QString &rotulo, DataSource *lista, const QString &chave, const QString &texto);
// A radio group over the field; `valores` empty stores the captions.
DBRadioGroup *opcoes(QWidget *pai, DataSource *ds, const char *campo, const QString &rotulo,
                     const QStringList &itens, const QStringList &valores, int colunas);
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto);
// The situation of a record: "A Enviar", "Não Enviar", "Enviado", "Aceito" (stored "0" to
// "3", or the captions when `valores` is false).
DBRadioGroup *situacao(QWidget *pai, DataSource *ds, const char *nome, bool valores = true);
// The body of a page that scrolls when the screen is small: the scroll area is made a
// child of `pagina` and returned in `rolagem`.
QWidget *corpoRolavel(QWidget *pagina, QScrollArea *&rolagem);
// Attaches the page's maintenance buttons (any may be null) to the pattern.
void ligaBotoes(CadastroPadrao &cadastro, QPushButton *novo, QPushButton *alterar, QPushButton *excluir,
                QPushButton *salvar, QPushButton *cancelar);

// A shared dataset that shows the current company's rows while the screen is open: its
// query is replaced by `sql` (parameter wemp, the company) and given back on fecha().
class ConsultaDaEmpresa {
public:
    void abre(ClientDataSet *dataSet, const QString &sql);
    void fecha(ClientDataSet *dataSet);

private:
    QString m_anterior;
};

} // namespace paginaES
} // namespace zuzaz
