#pragma once

#include "employees/ReguaParagrafo.h"

#include <QWidget>

namespace zuzaz {

// The template editor's paragraph ruler: a line across the editor's width and three drag
// markers, first-line ("MarcaPrimeira") and left ("MarcaEsquerda") indent at the left end,
// right indent ("MarcaDireita") at the right end. Pressing a marker centres it under the
// pointer; it follows the pointer while pressed; releasing it gives the paragraph's new
// indents (recuosAlterados). mostra() puts the markers where a paragraph's indents stand.
class ReguaEditor : public QWidget {
    Q_OBJECT

public:
    explicit ReguaEditor(QWidget *parent = nullptr);

    QWidget *MarcaPrimeira, *MarcaEsquerda, *MarcaDireita;

    void mostra(const RecuosParagrafo &r);
    RecuosParagrafo recuos() const { return m_recuos; }
    bool pressionado() const { return m_pressionado; }
    int deslocamento() const { return m_deslocamento; }
    int margemLinha() const { return 4; }  // the line's offset from each end

signals:
    void recuosAlterados(const RecuosParagrafo &r);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void poe();
    RecuosParagrafo m_recuos;
    bool m_pressionado = false;
    int m_deslocamento = 0;
    int m_larguraLinha = 0;
};

} // namespace zuzaz
