#include "employees/screens/ModeloDocx.h"

#include "employees/ModeloFormulario.h"
#include "employees/ReguaParagrafo.h"
#include "platform/office/PacoteZip.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QXmlStreamWriter>

namespace zuzaz {

namespace {

const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Points to twentieths of a point (the unit of WordprocessingML indents).
QString twips(int pontos) { return QString::number(pontos * 20); }

void paragrafo(QXmlStreamWriter &x, const QTextBlock &b)
{
    const QTextBlockFormat f = b.blockFormat();
    x.writeStartElement(W, QStringLiteral("p"));
    x.writeStartElement(W, QStringLiteral("pPr"));
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    const QString jc = a == Qt::AlignHCenter ? QStringLiteral("center")
                       : a == Qt::AlignJustify ? QStringLiteral("both")
                       : (a & Qt::AlignRight) ? QStringLiteral("right")
                                              : QString();
    if (!jc.isEmpty()) {
        x.writeEmptyElement(W, QStringLiteral("jc"));
        x.writeAttribute(W, QStringLiteral("val"), jc);
    }
    // The editor's indents: the lines after the first at left + first-line indent, the first
    // line moved by the left indent's opposite (a hanging first line when it is positive).
    const RecuosParagrafo r = recuosDasMargens({f.leftMargin(), f.textIndent(), f.rightMargin()});
    if (r != RecuosParagrafo()) {
        x.writeEmptyElement(W, QStringLiteral("ind"));
        x.writeAttribute(W, QStringLiteral("left"), twips(r.primeiraLinha + r.esquerdo));
        x.writeAttribute(W, QStringLiteral("right"), twips(r.direito));
        if (r.esquerdo > 0)
            x.writeAttribute(W, QStringLiteral("hanging"), twips(r.esquerdo));
        else
            x.writeAttribute(W, QStringLiteral("firstLine"), twips(-r.esquerdo));
    }
    x.writeEndElement();  // pPr
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const QTextCharFormat c = frag.charFormat();
        x.writeStartElement(W, QStringLiteral("r"));
        x.writeStartElement(W, QStringLiteral("rPr"));
        const QStringList familias = c.fontFamilies().toStringList();
        if (!familias.isEmpty()) {
            x.writeEmptyElement(W, QStringLiteral("rFonts"));
            x.writeAttribute(W, QStringLiteral("ascii"), familias.first());
            x.writeAttribute(W, QStringLiteral("hAnsi"), familias.first());
        }
        if (c.fontWeight() > QFont::Normal)
            x.writeEmptyElement(W, QStringLiteral("b"));
        if (c.fontItalic())
            x.writeEmptyElement(W, QStringLiteral("i"));
        if (c.fontUnderline()) {
            x.writeEmptyElement(W, QStringLiteral("u"));
            x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("single"));
        }
        if (c.foreground().style() != Qt::NoBrush) {
            x.writeEmptyElement(W, QStringLiteral("color"));
            x.writeAttribute(W, QStringLiteral("val"), c.foreground().color().name().mid(1).toUpper());
        }
        if (c.fontPointSize() > 0) {
            x.writeEmptyElement(W, QStringLiteral("sz"));
            x.writeAttribute(W, QStringLiteral("val"), QString::number(qRound(c.fontPointSize() * 2)));
        }
        x.writeEndElement();  // rPr
        // A line break inside a paragraph (Shift+Enter) is the word processor's <w:br/>.
        const QStringList partes = frag.text().split(QChar::LineSeparator);
        for (int i = 0; i < partes.size(); ++i) {
            if (i > 0)
                x.writeEmptyElement(W, QStringLiteral("br"));
            x.writeStartElement(W, QStringLiteral("t"));
            x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            x.writeCharacters(partes[i]);
            x.writeEndElement();
        }
        x.writeEndElement();  // r
    }
    x.writeEndElement();  // p
}

} // namespace

QList<office::PartePacote> pacoteDocxDoModelo(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(textoModeloParaHtml(html));
    QByteArray corpo;
    QXmlStreamWriter x(&corpo);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeNamespace(W, QStringLiteral("w"));
    x.writeStartElement(W, QStringLiteral("document"));
    x.writeStartElement(W, QStringLiteral("body"));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        paragrafo(x, b);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return office::pacoteDocx(corpo);
}

void gravaModeloDocx(const QString &html, const QString &arquivo)
{
    office::gravaPacote(arquivo, pacoteDocxDoModelo(html), false);
}

} // namespace zuzaz
