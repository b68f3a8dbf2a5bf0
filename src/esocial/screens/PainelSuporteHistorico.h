#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace zuzaz {

// The support row below a send history of the eSocial screen, shown to users of level 9
// only: "Excluir" deletes the selected send-log row (ES_CONTROLE, with confirmation) and
// "Alterar Recibo" writes the receipt typed beside it into that row. Every history grid of
// the screen shares the send log, so the row is the one selected in the page's grid. The
// payroll, vacation-payment and termination pages carry one each.
class PainelSuporteHistorico : public QWidget {
    Q_OBJECT

public:
    // depois: what the page redoes once the log changed (its buttons follow the row).
    PainelSuporteHistorico(const QString &nome, std::function<void()> depois, QWidget *parent);

    QPushButton *Excluir;
    QPushButton *AltRecibo;
    QLineEdit *EditRecibo;  // initial text "1.1.000000000855"

    void ExcluirClick();
    void AltReciboClick();

private:
    std::function<void()> m_depois;
};

} // namespace zuzaz
