#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace zuzaz {

class ClientDataSet;
class DataSource;

namespace db {
class Connection;
}

// One row of AJUDA_TOPICOS.
struct TopicoAjuda {
    int codigo = 0;
    QString descricao;
    int grupo = 0;
};

// What the help browser's caption ("001-Manual de Instruções") asks of the topic list.
struct EscolhaTopico {
    bool porCodigo = false;      // topics in CODIGO order (else in DESCRICAO order)
    std::optional<int> codigo;   // the topic to move to
    QString erro;                // the first three characters are not a number
};
// "000..." keeps the title order and selects nothing; otherwise the topics go into number
// order and the number in the first three characters is looked for. A prefix that is not
// a number leaves the topics in number order and gives the conversion's message.
EscolhaTopico escolhaTopicoAjuda(const QString &caption);

// The topic list as the help browser shows it: the topics in their order and the index
// of the current one (-1 when there are none). The topic first in title order is
// current unless the caption's number finds another.
struct OrdemTopicos {
    QList<TopicoAjuda> topicos;
    int atual = -1;
    QString erro;
};
OrdemTopicos ordenaTopicosAjuda(QList<TopicoAjuda> topicos, const QString &caption);

// The help-topic browser: topics, the current topic's group and the group's details, in
// three one-column grids in the left third of a maximised window. The caller sets the
// caption to a three-digit topic number, a dash and a title, shows it modally and
// releases it; "Retornar" closes it. Nothing is written.
class TFR_MostraPDF : public QDialog {
    Q_OBJECT

public:
    // tolv: the main database connection.
    explicit TFR_MostraPDF(db::Connection *tolv, QWidget *parent = nullptr);
    ~TFR_MostraPDF() override;

    ClientDataSet *CDS_Topicos = nullptr;   // every topic, by DESCRICAO
    ClientDataSet *CDS_Grupo = nullptr;     // the group of the current topic (:WGRUPO)
    ClientDataSet *CDS_Detalhes = nullptr;  // the details of that group (:WGRUPO)
    DataSource *DS_Topicos = nullptr;
    DataSource *DS_Grupo = nullptr;
    DataSource *DS_Detalhes = nullptr;

    QLabel *Label1 = nullptr;  // "Tópico"
    QTableView *DBGrid1 = nullptr;
    QLabel *Label2 = nullptr;  // "Sub. Tópico"
    QTableView *DBGrid2 = nullptr;
    QLabel *Label3 = nullptr;  // "Detalhes"
    QTableView *DBGrid3 = nullptr;
    QLabel *Titulo = nullptr;  // the title part of the caption, over the right side
    QPushButton *BTRetorna = nullptr;  // "Retornar"

    void FormShow();
    // The current topic changed: reload its group and the group's details.
    void CDS_TopicosAfterScroll();
    void BTRetornaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};

} // namespace zuzaz
