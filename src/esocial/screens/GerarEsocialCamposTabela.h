#pragma once

// What the table-event pages of jobs, schedules and environments build alike: a captioned
// edit in a grid of fields, a radio group bound to a column, and the send history with
// its answer memo.
#include <QString>
#include <QStringList>

class QGridLayout;
class QGroupBox;
class QPlainTextEdit;
class QWidget;

namespace zuzaz {

class DBEdit;
class DBGrid;
class DBRadioGroup;
class DataSource;

// "rotulo" at (linha, coluna) and the edit of `campo` beside it, spanning `colunas`.
DBEdit *campoTabela(QGridLayout *campos, QWidget *pai, DataSource *fonte, const char *campo, const QString &rotulo,
                    int linha, int coluna, int largura, int colunas = 1);
// A radio group "titulo" bound to `campo`: each item stores its value.
DBRadioGroup *radioTabela(QWidget *pai, DataSource *fonte, const char *campo, const QString &titulo,
                          const QStringList &itens, const QStringList &valores, int colunas);
// "Historico de Envios": the send log's grid (event, date, time, protocol, receipt) and
// the memo "Mensagem Envio/Retorno", named `nomeGrade` and `nomeMemo`.
QGroupBox *historicoTabela(QWidget *pai, DataSource *controle, DBGrid *&grade, QPlainTextEdit *&memo,
                           const char *nomeGrade, const char *nomeMemo);

} // namespace zuzaz
