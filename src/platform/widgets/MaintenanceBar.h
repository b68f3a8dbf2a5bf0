#pragma once

#include "platform/widgets/CadastroPadrao.h"

#include <QWidget>

class QBoxLayout;
class QPushButton;

namespace zuzaz {

class DataSource;

// The maintenance bar most registry screens show: the buttons BTNovo "Novo",
// BTAlterar "Alterar", BTExcluir "Excluir", BTSalvar "Salvar" and BTCancelar "Cancelar"
// in a row (or a column), run by one CadastroPadrao. A screen renames or re-captions
// them as its text says, hooks its checks around the actions through cadastro(), and
// adds its own buttons, which can follow the state as well.
class MaintenanceBar : public QWidget {
    Q_OBJECT

public:
    enum class Shown { Always, WhileBrowsing, WhileEditing };

    explicit MaintenanceBar(DataSource *source, QWidget *parent = nullptr,
                            Qt::Orientation orientation = Qt::Horizontal);

    CadastroPadrao &cadastro() { return m_cadastro; }
    QPushButton *button(CadastroPadrao::Acao acao) const;

    // Adds a button after the standard ones (its click is the screen's).
    QPushButton *addButton(const QString &objectName, const QString &caption, Shown shown = Shown::Always);
    // Adds "&Fechar" at the far end (shown while browsing), which closes the bar's window
    // as cancelled (modal result 2).
    QPushButton *addFechar();

    QPushButton *BTNovo;
    QPushButton *BTAlterar;
    QPushButton *BTExcluir;
    QPushButton *BTSalvar;
    QPushButton *BTCancelar;

private:
    QPushButton *makeButton(const QString &objectName, const QString &caption);

    CadastroPadrao m_cadastro;
    QBoxLayout *m_layout;
};

} // namespace zuzaz
