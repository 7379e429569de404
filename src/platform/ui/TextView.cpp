#include "platform/ui/TextView.h"

#include "platform/ui/FirstResponder.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

namespace tk {

TextView::TextView(QWidget *parent) : QPlainTextEdit(parent), m_placeholder(new QLabel(viewport()))
{
    setObjectName(QStringLiteral("textView"));
    m_placeholder->setObjectName(QStringLiteral("textViewPlaceholder"));
    m_placeholder->setWordWrap(true);
    m_placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    // On the viewport a label draws with the Text role, which the text's colour sets; its own role keeps it apart.
    m_placeholder->setForegroundRole(QPalette::WindowText);
    setPlaceholderColor(QColor(0xC7, 0xC7, 0xCD));
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        refreshPlaceholder();
        emit textDidChange(toPlainText());
    });
    refreshPlaceholder();
}

TextView::~TextView()
{
    FirstResponder::clear(this);
}

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!isEnabled() || isReadOnly())
        return false;
    if (!FirstResponder::resignCurrent())
        return false;
    FirstResponder::setCurrent(this);
    setFocus(Qt::OtherFocusReason);
    emit editingDidBegin();
    return true;
}

bool TextView::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    FirstResponder::clear(this);
    if (hasFocus())
        clearFocus();
    emit editingDidEnd();
    return true;
}

bool TextView::isFirstResponder() const
{
    return FirstResponder::current() == this;
}

void TextView::mousePressEvent(QMouseEvent *event)
{
    if (!isFirstResponder() && !becomeFirstResponder()) {
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void TextView::focusInEvent(QFocusEvent *event)
{
    // Focus alone never begins editing (Qt moves it on its own): taps, keys and code do.
    QPlainTextEdit::focusInEvent(event);
}

void TextView::keyPressEvent(QKeyEvent *event)
{
    if (!isFirstResponder() && !becomeFirstResponder()) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextView::inputMethodEvent(QInputMethodEvent *event)
{
    // The empty commit Qt sends to a widget losing focus is no typing.
    if (!isFirstResponder() && event->commitString().isEmpty() && event->preeditString().isEmpty()) {
        event->accept();
        return;
    }
    if (!isFirstResponder() && !becomeFirstResponder()) {
        event->ignore();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

QString TextView::placeholder() const
{
    return m_placeholder->text();
}

void TextView::setPlaceholder(const QString &placeholder)
{
    m_placeholder->setText(placeholder);
    refreshPlaceholder();
}

void TextView::setPlaceholderColor(const QColor &color)
{
    QPalette pal = m_placeholder->palette();
    pal.setColor(QPalette::WindowText, color);
    m_placeholder->setPalette(pal);
}

void TextView::setBorder(int width, const QColor &color)
{
    // A plain box draws with the frame's own foreground colour; the placeholder keeps its own.
    setFrameStyle(width > 0 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(width);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

int TextView::borderWidth() const { return frameShape() == QFrame::Box ? lineWidth() : 0; }

QColor TextView::borderColor() const { return palette().color(QPalette::WindowText); }

void TextView::setTextColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

bool TextView::isPlaceholderShown() const
{
    return !m_placeholder->isHidden();
}

void TextView::refreshPlaceholder()
{
    m_placeholder->setFont(font());
    m_placeholder->setHidden(!document()->isEmpty());
    // Same inset as the document's first line, so the hint sits where typing starts.
    const int margin = int(document()->documentMargin());
    m_placeholder->setGeometry(margin + 1, margin, qMax(0, viewport()->width() - 2 * margin - 1),
                               m_placeholder->heightForWidth(qMax(1, viewport()->width() - 2 * margin)));
}

void TextView::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    refreshPlaceholder();
}

void TextView::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    // The placeholder is drawn in the text's font, also when the font is set after the placeholder.
    if (event->type() == QEvent::FontChange)
        refreshPlaceholder();
}

} // namespace tk

#include "moc_TextView.cpp"
