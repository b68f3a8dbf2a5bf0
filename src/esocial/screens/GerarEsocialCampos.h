#pragma once

// Building blocks of the table-event pages of the eSocial screen: a caption over a
// data-aware box, a data-aware radio group, a named button.
#include <QString>
#include <QStringList>

class QGridLayout;
class QPushButton;
class QWidget;

namespace zuzaz {

class DataSource;
class DBEdit;
class DBRadioGroup;

namespace paginaES {

// The caption above the box in the grid cell (linha, coluna), spanning `colunas`.
DBEdit *edita(QGridLayout *grade, int linha, int coluna, DataSource *ds, const char *campo, const QString &rotulo,
              int colunas = 1);
// A radio group over the field; `valores` empty stores the captions.
DBRadioGroup *opcoes(QWidget *pai, DataSource *ds, const char *campo, const QString &rotulo,
                     const QStringList &itens, const QStringList &valores, int colunas);
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto);
// The situation of a record: "A Enviar", "Não Enviar", "Enviado", "Aceito" (stored "0" to
// "3", or the captions when `valores` is false).
DBRadioGroup *situacao(QWidget *pai, DataSource *ds, const char *nome, bool valores = true);

} // namespace paginaES
} // namespace zuzaz
