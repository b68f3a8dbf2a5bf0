#include "ReguaEditor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace zuzaz {

namespace {

// A marker: a small triangle pointing at the line (down for the first line, up for the
// others).
class Marca : public QWidget {
public:
    Marca(const char *nome, bool paraBaixo, const QString &dica, QWidget *pai)
        : QWidget(pai)
        , m_paraBaixo(paraBaixo)
    {
        setObjectName(QString::fromLatin1(nome));
        setToolTip(dica);
        setFixedSize(11, 8);
        setCursor(Qt::SizeHorCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(palette().color(QPalette::WindowText));
        const int w = width() - 1, h = height() - 1;
        p.drawPolygon(m_paraBaixo ? QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w / 2, h)})
                                  : QPolygon({QPoint(0, h), QPoint(w, h), QPoint(w / 2, 0)}));
    }

private:
    bool m_paraBaixo;
};

} // namespace

ReguaEditor::ReguaEditor(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Regua"));
    setFixedHeight(20);
    MarcaPrimeira = new Marca("MarcaPrimeira", true, QStringLiteral("Recuo da primeira linha"), this);
    MarcaEsquerda = new Marca("MarcaEsquerda", false, QStringLiteral("Recuo esquerdo"), this);
    MarcaDireita = new Marca("MarcaDireita", false, QStringLiteral("Recuo direito"), this);
    MarcaPrimeira->move(0, 0);
    MarcaEsquerda->move(0, height() - MarcaEsquerda->height());
    MarcaDireita->move(0, height() - MarcaDireita->height());
    for (QWidget *m : {MarcaPrimeira, MarcaEsquerda, MarcaDireita})
        m->installEventFilter(this);
}

void ReguaEditor::mostra(const RecuosParagrafo &r)
{
    m_recuos = r;
    poe();
}

// The markers where the current indents stand, with the offset of a marker's half width.
void ReguaEditor::poe()
{
    const int d = MarcaPrimeira->width() / 2;
    MarcaPrimeira->move(posicaoPrimeiraLinha(m_recuos, d), MarcaPrimeira->y());
    MarcaEsquerda->move(posicaoEsquerda(m_recuos, d), MarcaEsquerda->y());
    MarcaDireita->move(posicaoDireita(m_recuos, contentsRect().width(), d), MarcaDireita->y());
}

bool ReguaEditor::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *marca = qobject_cast<QWidget *>(objeto);
    if (!marca || (marca != MarcaPrimeira && marca != MarcaEsquerda && marca != MarcaDireita))
        return QWidget::eventFilter(objeto, evento);
    const auto tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove && tipo != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(objeto, evento);
    const int x = int(static_cast<QMouseEvent *>(evento)->position().x());
    if (tipo == QEvent::MouseButtonPress) {
        m_pressionado = true;
        m_deslocamento = marca->width() / 2;
        marca->move(x + marca->x() - m_deslocamento, marca->y());
        return true;
    }
    if (tipo == QEvent::MouseMove) {
        if (m_pressionado)
            marca->move(x + marca->x() - m_deslocamento, marca->y());
        return true;
    }
    if (!m_pressionado)
        return true;
    m_pressionado = false;
    if (marca == MarcaPrimeira) {
        m_recuos.primeiraLinha = recuoPrimeiraLinha(MarcaPrimeira->x(), m_deslocamento);
        m_recuos.esquerdo = recuoEsquerdo(MarcaEsquerda->x(), m_deslocamento, m_recuos.primeiraLinha);
    } else if (marca == MarcaEsquerda) {
        m_recuos.esquerdo = recuoEsquerdo(MarcaEsquerda->x(), m_deslocamento, m_recuos.primeiraLinha);
    } else {
        m_recuos.direito = recuoDireito(contentsRect().width(), m_deslocamento, MarcaDireita->x());
    }
    emit recuosAlterados(m_recuos);
    return true;
}

void ReguaEditor::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    m_larguraLinha = contentsRect().width() - 2 * margemLinha();
    poe();
}

void ReguaEditor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    const int y = height() / 2;
    p.drawLine(margemLinha(), y, margemLinha() + m_larguraLinha, y);
    // a tick every centimetre (about 38 pixels)
    for (int x = margemLinha(); x <= margemLinha() + m_larguraLinha; x += 38)
        p.drawLine(x, y - 2, x, y + 2);
}

} // namespace zuzaz
