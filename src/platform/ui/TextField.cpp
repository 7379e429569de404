/*
 * A single-line editor that tracks editing through the shared first-responder state, not Qt focus,
 * so taps, keys and input-method commits each try becomeFirstResponder before they reach
 * QLineEdit. On the three pad keyboards, typed keys, commits and pastes are routed through
 * typeOnPad, which keeps only what the pad has keys for. Every change to side views, insets,
 * border or size goes through relayout, which sets the text margins and then calls applyFontSize.
 * applyFontSize shrinks the drawn font from m_declaredFont; m_applyingFont keeps changeEvent from
 * taking that smaller font as the new declared one.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/FirstResponder.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/View.h"

#include <QFocusEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace tk {

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setFont(Font::system(17));
    m_declaredFont = font();
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setTextColor(Qt::black);
    setPlaceholderColor(m_placeholderColor);
    QPalette pal = palette();
    // A transparent base lets the decoration's background, painted before QLineEdit::paintEvent,
    // show through.
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    connect(this, &QLineEdit::textEdited, this, &TextField::editingChanged);
    // textChanged also fires for setText, so the shrink is refitted for text set in code as well.
    connect(this, &QLineEdit::textChanged, this, [this] { applyFontSize(); });
}

TextField::~TextField()
{
    FirstResponder::clear(this);
}

void TextField::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::PlaceholderText, color);
    setPalette(pal);
}

void TextField::setTextColor(const QColor &color)
{
    m_textColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void TextField::setLeftView(QWidget *view)
{
    // Replacing a side view deletes the old one later; passing the same view again keeps it, and
    // passing nullptr removes and deletes it.
    if (m_leftView && m_leftView != view)
        m_leftView->deleteLater();
    m_leftView = view;
    if (view)
        view->setParent(this);
    relayout();
}

void TextField::setLeftViewMode(ViewMode mode)
{
    m_leftMode = mode;
    relayout();
}

void TextField::setRightView(QWidget *view)
{
    if (m_rightView && m_rightView != view)
        m_rightView->deleteLater();
    m_rightView = view;
    if (view)
        view->setParent(this);
    relayout();
}

void TextField::setRightViewMode(ViewMode mode)
{
    m_rightMode = mode;
    relayout();
}

namespace {
bool shows(TextField::ViewMode mode, bool editing)
{
    switch (mode) {
    case TextField::ViewMode::Always: return true;
    case TextField::ViewMode::WhileEditing: return editing;
    case TextField::ViewMode::UnlessEditing: return !editing;
    case TextField::ViewMode::Never: return false;
    }
    // Only reached for a value outside the enum.
    return false;
}

QSize sideSize(QWidget *view)
{
    // A side view keeps the size it was given; one never sized takes its size hint.
    QSize s = view->testAttribute(Qt::WA_Resized) ? view->size() : view->sizeHint();
    // An invalid size, such as a default size hint, counts as zero, so relayout adds no width for
    // it.
    return s.isValid() ? s : QSize(0, 0);
}
} // namespace

// "Editing" here is first-responder state; begin and resign both relayout, so side views follow
// it.
bool TextField::isLeftViewShown() const { return m_leftView && shows(m_leftMode, isFirstResponder()); }
bool TextField::isRightViewShown() const { return m_rightView && shows(m_rightMode, isFirstResponder()); }

void TextField::setTextInsets(const QMargins &insets)
{
    m_textInsets = insets;
    relayout();
}

void TextField::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    switch (style) {
    case BorderStyle::None:
        m_decoration.borderWidth = 0;
        m_decoration.cornerRadius = 0;
        break;
    case BorderStyle::Line:
    case BorderStyle::Bezel:
        m_decoration.borderWidth = 1;
        m_decoration.borderColor = Qt::black;
        m_decoration.cornerRadius = 0;
        break;
    // A rounded rect keeps any background colour set earlier and fills white only when none is
    // set.
    case BorderStyle::RoundedRect:
        m_decoration.borderWidth = 1;
        m_decoration.borderColor = QColor(0xCCCCCC);
        m_decoration.cornerRadius = 5;
        if (!m_decoration.backgroundColor.isValid())
            m_decoration.backgroundColor = Qt::white;
        break;
    }
    // Relayout is needed because a border turns on the default 7-pixel insets when no insets are
    // set.
    relayout();
    update();
}

void TextField::setBackgroundColor(const QColor &color)
{
    m_decoration.backgroundColor = color;
    update();
}

void TextField::setCornerRadius(qreal radius)
{
    m_decoration.cornerRadius = radius;
    update();
}

void TextField::setBorder(qreal width, const QColor &color)
{
    m_decoration.borderWidth = width;
    m_decoration.borderColor = color;
    update();
}

void TextField::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjusts = adjusts;
    applyFontSize();
}

void TextField::setMinimumFontSize(qreal size)
{
    m_minimumFontSize = size;
    applyFontSize();
}

qreal TextField::effectiveFontSize() const { return Font::sizeOf(font()); }

int TextField::tag() const { return View::tagOf(this); }
void TextField::setTag(int tag) { View::setTagOf(this, tag); }

bool TextField::isFirstResponder() const { return FirstResponder::current() == this; }

bool TextField::becomeFirstResponder()
{
    // Steps in order: already editing, disabled, delegate veto, resigning the current responder,
    // then state, focus, relayout for side views, signal and delegate.
    if (isFirstResponder())
        return true;
    if (!isEnabled())
        return false;
    if (auto *d = m_delegate.get()) {
        // Only an explicit false vetoes; std::nullopt compares unequal to false, so an
        // unimplemented answer allows editing.
        if (d->textFieldShouldBeginEditing(this) == false)
            return false;
    }
    // If the current responder refuses to resign, this field does not begin editing.
    if (!FirstResponder::resignCurrent())
        return false;
    FirstResponder::setCurrent(this);
    setFocus(Qt::OtherFocusReason);
    relayout();
    emit editingDidBegin();
    if (auto *d = m_delegate.get())
        d->textFieldDidBeginEditing(this);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    FirstResponder::clear(this);
    // Ending editing also ends a dropped fraction, so the next session starts fresh.
    m_droppingFraction = false;
    if (hasFocus())
        clearFocus();
    relayout();
    emit editingDidEnd();
    if (auto *d = m_delegate.get())
        d->textFieldDidEndEditing(this);
    return true;
}

void TextField::mousePressEvent(QMouseEvent *event)
{
    m_droppingFraction = false;
    // A tap that cannot begin editing is swallowed, so the line edit never places a caret or
    // selects text.
    if (!isFirstResponder() && !becomeFirstResponder()) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TextField::focusInEvent(QFocusEvent *event)
{
    // Qt moves focus on its own (a hidden or deleted widget hands it to the next one in the chain), so focus
    // alone never begins editing: taps, keys and code do.
    QLineEdit::focusInEvent(event);
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    if (!isFirstResponder() && !becomeFirstResponder()) {
        // Ignored, so the key goes on to the parent.
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!hasReturnKey()) {
            // A pad has no return key: Enter on a real keyboard stands for the bar's done button.
            KeyboardManager *keyboard = KeyboardManager::shared();
            if (keyboard->editingField() == this)
                keyboard->tapDone();
            else
                resignFirstResponder();
            return;
        }
        // The delegate's answer is discarded; the field stays the first responder either way.
        emit returnKeyPressed();
        if (auto *d = m_delegate.get())
            d->textFieldShouldReturn(this);
        return;
    }
    const QString typed = event->text();
    // Keys with Control or Meta (shortcuts such as copy) are not printable here and go to
    // QLineEdit unfiltered.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    // A paste goes through a number pad (a pasted "2.5" must not become 25); a phone pad pastes as it always has,
    // whatever the clipboard holds (a phone number is trimmed when it is sent).
    const bool pastedOnNumberPad = filtersPaste() && event->matches(QKeySequence::Paste);
    if (isPad() && (printable || pastedOnNumberPad)) {
        event->accept();
        // A printable key types its own text; a paste shortcut types the clipboard's text instead.
        typeOnPad(printable ? typed : QApplication::clipboard()->text());
        return;
    }
    // Any other key, such as an arrow or backspace, ends a dropped fraction.
    m_droppingFraction = false;
    QLineEdit::keyPressEvent(event);
}

QString TextField::wholeNumberMessage()
{
    return QStringLiteral("请输入整数");
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    m_droppingFraction = false;
    // A dropped text would bypass the pad.
    setAcceptDrops(!isPad());
}

namespace {
QChar halfWidth(QChar c)
{
    // Moves U+FF01–U+FF5E down to U+0021–U+007E; for example full-width five, U+FF15, becomes '5'
    // (U+0035).
    if (c >= QChar(0xFF01) && c <= QChar(0xFF5E)) // full-width forms of ASCII
        return QChar(c.unicode() - 0xFF01 + 0x21);
    if (c == QChar(0x3002)) // the ideographic full stop
        return u'.';
    return c;
}
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

void TextField::typeOnPad(const QString &typed)
{
    // Read-only fields take nothing, not even the fraction state change.
    if (isReadOnly())
        return;
    QString text;
    text.reserve(typed.size());
    for (QChar c : typed)
        text.append(halfWidth(c));
    QString kept;
    switch (m_keyboardType) {
    case KeyboardType::NumberPad: {
        qsizetype from = 0;
        // While dropping, the leading digits of this chunk belong to the refused fraction and are
        // skipped; any other character ends dropping, and the scan resumes there.
        if (m_droppingFraction) {
            while (from < text.size() && isDigit(text.at(from)))
                ++from;
            if (from < text.size())
                m_droppingFraction = false;
        }
        bool refused = false;
        // Example: pasting "2.5" keeps "2", refuses at '.', never reads "5", inserts "2" and
        // starts dropping; typing "7" next is then skipped.
        for (qsizetype i = from; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'.' || c == u',') {
                // What follows is a fraction: nothing of it may join the digits before.
                refused = true;
                break;
            }
            // Other characters (letters, spaces, signs) are dropped without a message.
            if (isDigit(c))
                kept.append(c);
        }
        if (refused) {
            m_droppingFraction = true;
            MessageOverlay::showError(wholeNumberMessage());
        }
        break;
    }
    case KeyboardType::DecimalPad: {
        // Points are counted without the selection, since the typed text replaces it: "1.5" with
        // ".5" selected, typing ".25" counts from "1", keeps ".25" and gives "1.25".
        QString rest = this->text();
        if (hasSelectedText())
            rest.remove(selectionStart(), selectedText().size());
        bool point = rest.contains(u'.');
        for (QChar c : text) {
            if (isDigit(c) || (c == u'.' && !point))
                kept.append(c);
            // A second point in the same chunk is dropped: "1.2.3" keeps "1.23".
            point = point || c == u'.';
        }
        break;
    }
    default:
        // Callers reach this branch only for the phone pad, because both the isPad and
        // filtersPaste gates exclude the other types.
        for (QChar c : text) {
            if (isDigit(c) || c == u'+' || c == u'*' || c == u'#')
                kept.append(c);
        }
        break;
    }
    // An empty result leaves the text and selection as they were.
    if (!kept.isEmpty())
        insert(kept);
}

bool TextField::filtersPaste() const
{
    // The phone pad is left out, so its paste is not filtered.
    return m_keyboardType == KeyboardType::NumberPad || m_keyboardType == KeyboardType::DecimalPad;
}

void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    if (!filtersPaste()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    // The menu's paste goes through the pad as a typed paste does.
    QMenu *menu = createStandardContextMenu();
    // The popup does not block, so the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        // The paste action is found by its translated label.
        if (!action->text().startsWith(QLineEdit::tr("&Paste")))
            continue;
        // Without this disconnect, both the line edit's paste and the pad's paste would run.
        QObject::disconnect(action, nullptr, this, nullptr); // the line edit's own paste
        connect(action, &QAction::triggered, this, [this] { typeOnPad(QApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

namespace {
// The line edit draws its caret as wide as the style says; this style says nothing.
class CaretlessStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *caretlessStyle()
{
    // One for every such field; it goes with the application, after the last widget.
    static QPointer<QProxyStyle> style;
    // The QPointer goes null if the style is destroyed, and then a new one is made.
    if (!style) {
        style = new CaretlessStyle;
        style->setParent(QApplication::instance());
    }
    return style;
}
} // namespace

void TextField::setCaretHidden(bool hidden)
{
    if (m_caretHidden == hidden)
        return;
    m_caretHidden = hidden;
    // Showing the caret again restores the application's style, not any style the widget had
    // before.
    setStyle(hidden ? caretlessStyle() : QApplication::style());
    update();
}

bool TextField::hasReturnKey() const
{
    return m_keyboardType != KeyboardType::NumberPad && m_keyboardType != KeyboardType::PhonePad
           && m_keyboardType != KeyboardType::DecimalPad;
}

bool TextField::keyboardAccepts(const QString &typed) const
{
    // An empty typed text is always accepted.
    auto onlyOf = [&typed](auto allowed) {
        return std::all_of(typed.begin(), typed.end(), allowed);
    };
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    switch (m_keyboardType) {
    case KeyboardType::NumberPad:
        return onlyOf(digit);
    case KeyboardType::PhonePad:
        return onlyOf([&](QChar c) { return digit(c) || c == u'+' || c == u'*' || c == u'#'; });
    case KeyboardType::DecimalPad: {
        if (!onlyOf([&](QChar c) { return digit(c) || c == u'.'; }))
            return false;
        // One point: the typed text replaces the selection.
        QString kept = text();
        if (hasSelectedText())
            kept.remove(selectionStart(), selectedText().size());
        // Example: with "3.1" and no selection, typing "." gives 1 + 1 = 2 points, so it is
        // refused.
        return kept.count(u'.') + typed.count(u'.') <= 1;
    }
    default:
        return true;
    }
}

void TextField::inputMethodEvent(QInputMethodEvent *event)
{
    // Qt sends an empty commit to the widget losing focus; that is no typing and must not begin editing.
    if (!isFirstResponder() && event->commitString().isEmpty() && event->preeditString().isEmpty()) {
        event->accept();
        return;
    }
    if (!isFirstResponder() && !becomeFirstResponder()) {
        event->ignore();
        return;
    }
    if (isPad()) {
        // A pad has no composing: a commit is typed as its keys would be.
        event->accept();
        if (!event->commitString().isEmpty())
            typeOnPad(event->commitString());
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // A new size re-centres the side views and refits the shrunk font.
    relayout();
}

void TextField::paintEvent(QPaintEvent *event)
{
    {
        // This painter is scoped so it ends before QLineEdit::paintEvent opens its own on the same
        // widget.
        QPainter painter(this);
        m_decoration.paintBackground(painter, rect());
    }
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    m_decoration.paintForeground(painter, rect());
}

void TextField::changeEvent(QEvent *event)
{
    // A font set by shrinking is not recorded; otherwise each shrink would become the declared
    // size and the text could never grow back.
    if (event->type() == QEvent::FontChange && !m_applyingFont) {
        m_declaredFont = font();
        applyFontSize();
    }
    QLineEdit::changeEvent(event);
}

void TextField::relayout()
{
    int left = m_textInsets.left();
    int right = m_textInsets.right();
    // The default 7-pixel insets apply only with a border and all insets zero.
    if (m_borderStyle != BorderStyle::None && m_textInsets.isNull()) {
        left = 7;
        right = 7;
    }
    if (m_leftView) {
        const bool visible = isLeftViewShown();
        m_leftView->setVisible(visible);
        if (visible) {
            const QSize s = sideSize(m_leftView);
            // Centred vertically: a 20-pixel view in a 44-pixel field sits at y = 12.
            m_leftView->setGeometry(0, (height() - s.height()) / 2, s.width(), s.height());
            left += s.width();
        }
    }
    if (m_rightView) {
        const bool visible = isRightViewShown();
        m_rightView->setVisible(visible);
        if (visible) {
            const QSize s = sideSize(m_rightView);
            m_rightView->setGeometry(width() - s.width(), (height() - s.height()) / 2, s.width(), s.height());
            right += s.width();
        }
    }
    setTextMargins(left, m_textInsets.top(), right, m_textInsets.bottom());
    // The margins changed the width available to the text, so the font is refitted.
    applyFontSize();
}

void TextField::applyFontSize()
{
    QFont wanted = m_declaredFont;
    if (m_adjusts && !text().isEmpty()) {
        const QMargins m = textMargins();
        const int available = width() - m.left() - m.right() - 4;
        const qreal declared = Font::sizeOf(m_declaredFont);
        // A minimum above the declared size is capped at it, and 0 means no shrinking: declared 17
        // with minimum 12 tries 17, 16 and so on down to 12.
        const qreal floor = m_minimumFontSize > 0 ? std::min(m_minimumFontSize, declared) : declared;
        qreal size = declared;
        // Secure text is measured as bullets, one per character, as it is drawn.
        const QString shown = isSecureTextEntry() ? QString(text().size(), QChar(0x2022)) : text();
        while (size > floor && QFontMetrics(Font::withSize(m_declaredFont, size)).horizontalAdvance(shown) > available)
            size -= 1;
        // Steps of 1 can pass a fractional floor, so the result is clamped: floor 12.5 steps 13,
        // then 12, and ends at 12.5.
        wanted = Font::withSize(m_declaredFont, std::max(size, floor));
    }
    // The font is set only when it differs, which keeps FontChange events from piling up.
    if (wanted != font()) {
        m_applyingFont = true;
        setFont(wanted);
        m_applyingFont = false;
    }
}

} // namespace tk

#include "moc_TextField.cpp"
