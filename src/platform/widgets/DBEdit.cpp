#include "DBEdit.h"

#include "platform/textfile/CaracteresProibidos.h"

#include "platform/currency/BrDate.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

namespace zuzaz {

namespace {

// Whether the edit mask takes the character at the first position to be typed at or
// after pos: typed into an empty edit of the same mask, it shows.
bool mascaraAceita(const QString &mascara, int pos, QChar c)
{
    QLineEdit prova;
    prova.setInputMask(mascara);
    prova.setCursorPosition(pos);
    const QString antes = prova.displayText();
    prova.insert(QString(c));
    return prova.displayText() != antes;
}

const QString TextoValorInvalido = QStringLiteral("Campo preenchido com valor não válido. Proceda a correção.");

bool isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo;
}

QString withoutTrailingBlanks(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

// The field's value in the layout of its mask.
QString textForMask(const Field &f, const EditMask &mask)
{
    if (f.isNull())
        return QString();
    switch (f.dataType()) {
    case FieldType::Date:
        return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return f.asTime().toString(mask.editableCount() >= 6 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    case FieldType::DateTime:
        return f.asDateTime().toString(mask.editableCount() >= 14 ? QStringLiteral("dd/MM/yyyy HH:mm:ss")
                                                                  : QStringLiteral("dd/MM/yyyy HH:mm"));
    default:
        return f.text();
    }
}

// Money in the Brazilian form, "1.518,00": two decimals, more only when the value has
// them (a rate of "0,1234" keeps its four).
QString moneyText(const Field &f)
{
    const auto value = Currency::fromVariant(f.value());
    if (!value)
        return f.text();
    for (int decimals = 2; decimals < 4; ++decimals)
        if (value->rounded(decimals, Rounding::HalfAwayZero) == *value)
            return value->toBrazilian(decimals);
    return value->toBrazilian(4);
}

// What was typed into a money box, as the field reads it: the decimal comma, and dots
// that only group thousands ("1.518" is one thousand five hundred and eighteen, as a
// clerk means it) are dropped; a lone dot before one or two digits stays a decimal point.
QString moneyTyped(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.contains(QLatin1Char(',')))
        return t;
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    if (grouped.match(t).hasMatch())
        return QString(t).remove(QLatin1Char('.'));
    return t;
}

// A box as wide as what its field holds (its display width, or its mask), so that a
// layout never stretches a postal code across the window. A width the screen set itself
// stays.
void fitWidthToField(QLineEdit *edit, const Field &f, const EditMask &mask)
{
    static const char *const Propriedade = "zuzazLarguraDoCampo";
    if (edit->maximumWidth() != QWIDGETSIZE_MAX && !edit->property(Propriedade).isValid())
        return;
    const bool text = isTextType(f.dataType()) && mask.isEmpty();
    const int chars = std::clamp(mask.isEmpty() ? f.displayWidth() : mask.length(), 4, 60);
    const QFontMetrics fm = edit->fontMetrics();
    // Names are typed in capitals, wider than digits.
    const int perChar = fm.horizontalAdvance(text ? QLatin1Char('N') : QLatin1Char('0'));
    // Room for the buttons inside the box (the calendar of a date), shown or not.
    const int width = perChar * chars + 16 + 22 * int(edit->actions().size());
    edit->setMaximumWidth(std::max(width, edit->minimumSizeHint().width()));
    edit->setProperty(Propriedade, width);
}

QIcon calendarIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(70, 110, 170));
    p.setPen(QColor(120, 120, 120));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.drawPoint(x, y);
    return QIcon(pm);
}

} // namespace

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent), m_link(this)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onEditingChange = [this] { followState(); };
    m_link.onUpdateData = [this] { writeField(); };
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) { guarded([&] { typed(text); }); });
    followState();
}

DBEdit::DBEdit(DataSource *source, const QString &fieldName, QWidget *parent) : DBEdit(parent)
{
    m_link.setDataField(fieldName);
    m_link.setDataSource(source);
}

void DBEdit::setEditMask(const QString &mask)
{
    m_explicitMask = mask;
    showField();
}

void DBEdit::applyMask()
{
    QString maskText = m_explicitMask;
    Field *f = field();
    if (maskText.isEmpty() && f) {
        maskText = f->editMask();
        if (maskText.isEmpty() && f->dataType() == FieldType::Date)
            maskText = masks::Data;
        if (maskText.isEmpty() && f->dataType() == FieldType::Time)
            maskText = masks::Hora;
    }
    if (maskText != m_maskText) {
        m_maskText = maskText;
        m_mask = EditMask(maskText);
    }
}

void DBEdit::showField()
{
    m_loading = true;
    applyMask();
    Field *f = field();
    // The mask and its blanks show only while the value may be typed; browsing shows the
    // value as the grids do (nothing at all for an empty one).
    m_shownEditable = m_link.canModify();
    const QString qtMask = m_shownEditable ? m_mask.qtInputMask() : QString();
    if (qtMask != m_qtMask) {
        m_qtMask = qtMask;
        setInputMask(qtMask);
    }
    QString text;
    if (f) {
        if (!m_mask.isEmpty()) {
            const QString value = textForMask(*f, m_mask);
            text = m_shownEditable ? m_mask.editText(value) : m_mask.formatText(value);
        } else if (f->dataType() == FieldType::Currency && !f->onGetText) {
            text = f->isNull()                                         ? QString()
                   : m_shownEditable || f->displayFormat().isEmpty() ? moneyText(*f)
                                                                     : f->displayText();
        } else {
            text = f->dataType() == FieldType::FixedChar ? withoutTrailingBlanks(f->text()) : f->text();
        }
        if (m_mask.isEmpty() && isTextType(f->dataType()) && f->size() > 0)
            setMaxLength(f->size());
        else
            setMaxLength(32767);
        setAlignment((f->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        fitWidthToField(this, *f, m_mask);
    }
    setText(text);
    setCursorPosition(0);
    m_loading = false;
}

void DBEdit::followState()
{
    const bool editable = m_link.canModify();
    if (editable != m_shownEditable && !m_link.modified())
        showField();
    setReadOnly(!editable);
    setReadOnlyLook(this, !editable);
    editableChanged(editable);
}

void DBEdit::typed(const QString &text)
{
    if (m_loading)
        return;
    if (!m_link.edit()) {
        showField();
        return;
    }
    if (m_mask.isEmpty() && m_charCase != CharCase::Normal) {
        const QString cased = m_charCase == CharCase::Upper ? text.toUpper() : text.toLower();
        if (cased != text) {
            const int pos = cursorPosition();
            m_loading = true;
            setText(cased);
            setCursorPosition(pos);
            m_loading = false;
        }
    }
    m_link.setModified(true);
}

QString DBEdit::valueText() const
{
    if (m_mask.isEmpty()) {
        switch (m_charCase) {
        case CharCase::Upper:
            return text().toUpper();
        case CharCase::Lower:
            return text().toLower();
        case CharCase::Normal:
            break;
        }
        return text();
    }
    const QString shown = displayText();
    QString stored = m_mask.storedText(shown);
    // A mask that keeps its literals on a column too short for them would cut the value:
    // the typed characters alone are stored then.
    if (Field *f = field(); f && m_mask.saveLiterals() && isTextType(f->dataType()) && f->size() > 0
                            && stored.size() > f->size())
        stored = m_mask.storedText(shown, false);
    return stored;
}

void DBEdit::writeField()
{
    Field *f = field();
    if (!f)
        return;
    if (!m_mask.isEmpty()) {
        const QString shown = displayText();
        if (!m_mask.isBlank(shown) && !m_mask.isComplete(shown))
            throw DataSetError(TextoValorInvalido);
    }
    const QString text = valueText();
    // A control character or a file layout's separator never reaches a stored text.
    if (isTextType(f->dataType()))
        if (const QString recusa = TextoCaractereProibido(f->displayLabel(), text, SeparadoresDigitacao);
            !recusa.isEmpty())
            throw DataSetError(recusa);
    // Dates and times are read here, so that one that does not exist is named as such.
    if (!f->onSetText && !text.trimmed().isEmpty()) {
        if (f->dataType() == FieldType::Date) {
            const auto date = brdate::parse(text.trimmed());
            if (!date)
                throw DataSetError(QStringLiteral("'%1' não é uma data válida.").arg(text));
            f->setAsDate(*date);
            return;
        }
        if (f->dataType() == FieldType::Time) {
            const auto time = brdate::parseTime(text.trimmed());
            if (!time)
                throw DataSetError(QStringLiteral("'%1' não é uma hora válida.").arg(text));
            f->setAsTime(*time);
            return;
        }
        if (f->dataType() == FieldType::Currency) {
            f->setText(moneyTyped(text));
            return;
        }
    }
    f->setText(text);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the box writes it; a window or popup coming up over it (a message box,
    // a menu) does not.
    if (exitWithoutChecks(this, *event))
        return;
    if (m_link.modified())
        m_link.commit();
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_link.modified())
            m_link.commit();
        break;
    case Qt::Key_Escape:
        if (m_link.modified()) {
            m_link.reset();
            event->accept();
            return;
        }
        break;
    default:
        // A character the mask refuses, typed over a selection, leaves the selection as it
        // is: without this the selected date would be wiped and the character dropped,
        // leaving the box empty.
        if (!m_mask.isEmpty() && hasSelectedText() && event->text().size() == 1 && event->text()[0].isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !mascaraAceita(inputMask(), selectionStart(), event->text()[0])) {
            event->accept();
            return;
        }
        break;
    }
    QLineEdit::keyPressEvent(event);
}

DBDateEdit::DBDateEdit(QWidget *parent) : DBEdit(parent)
{
    setEditMask(masks::Data);
    m_pick = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    m_pick->setToolTip(QStringLiteral("Calendário"));
    connect(m_pick, &QAction::triggered, this, [this] { guarded([&] { showCalendar(); }); });
    m_pick->setVisible(dataLink().canModify());
}

DBDateEdit::DBDateEdit(DataSource *source, const QString &fieldName, QWidget *parent) : DBDateEdit(parent)
{
    setDataField(fieldName);
    setDataSource(source);
}

void DBDateEdit::editableChanged(bool editable)
{
    if (m_pick)
        m_pick->setVisible(editable);
}

void DBDateEdit::showCalendar()
{
    if (!dataLink().canModify())
        return;
    auto *calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    if (Field *f = field(); f && !f->isNull())
        calendar->setSelectedDate(f->asDate());
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](QDate date) {
        calendar->close();
        guarded([&] {
            if (!dataLink().edit())
                return;
            setText(date.toString(QStringLiteral("dd/MM/yyyy")));
            dataLink().setModified(true);
            commit();
        });
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

} // namespace zuzaz
