#include "platform/ui/Label.h"

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <QTextDocument>

namespace tk {

Label::Label(QWidget *parent) : Label(QString(), parent) {}

Label::Label(const QString &text, QWidget *parent) : QLabel(parent)
{
    QLabel::setTextFormat(Qt::PlainText);
    QLabel::setFont(Font::system(17));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColor(Qt::black);
    setText(text);
}

void Label::setText(const QString &text)
{
    m_rich = false;
    QLabel::setTextFormat(Qt::PlainText);
    QLabel::setText(text);
}

void Label::setHtml(const QString &html)
{
    m_rich = true;
    QLabel::setTextFormat(Qt::RichText);
    QLabel::setText(html);
}

QString Label::plainText() const
{
    if (!m_rich)
        return text();
    QTextDocument doc;
    doc.setHtml(text());
    return doc.toPlainText();
}

void Label::setTextColor(const QColor &color)
{
    m_textColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    setAlignment(alignment);
}

void Label::setNumberOfLines(int lines)
{
    m_lines = std::max(0, lines);
    setWordWrap(m_lines != 1);
    updateGeometry();
    update();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjusts = adjusts;
    update();
}

void Label::setMinimumScaleFactor(qreal scale)
{
    m_minimumScale = std::clamp<qreal>(scale, 0, 1);
    update();
}

qreal Label::effectiveFontSize() const
{
    const qreal declared = Font::sizeOf(font());
    if (!m_adjusts || !drawsItself())
        return declared;
    const int available = contentsRect().width();
    const int needed = QFontMetrics(font()).horizontalAdvance(text());
    if (needed <= available || needed <= 0)
        return declared;
    const qreal scale = std::max(m_minimumScale, qreal(available) / needed);
    // Whole pixel sizes only: round down so the text fits.
    return std::max<qreal>(1, std::floor(declared * scale));
}

void Label::setBackgroundColor(const QColor &color)
{
    m_decoration.backgroundColor = color;
    update();
}

void Label::setCornerRadius(qreal radius)
{
    m_decoration.cornerRadius = radius;
    update();
}

void Label::setBorder(qreal width, const QColor &color)
{
    m_decoration.borderWidth = width;
    m_decoration.borderColor = color;
    update();
}

int Label::tag() const { return View::tagOf(this); }
void Label::setTag(int tag) { View::setTagOf(this, tag); }

QSize Label::sizeHint() const
{
    if (!drawsItself())
        return QLabel::sizeHint();
    QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    return QSize(fm.horizontalAdvance(text()) + m.left() + m.right() + 2 * margin(),
                 fm.height() + m.top() + m.bottom() + 2 * margin());
}

QSize Label::minimumSizeHint() const
{
    if (!drawsItself())
        return QLabel::minimumSizeHint();
    // A one-line label may be squeezed: it truncates or shrinks its text.
    return QSize(0, sizeHint().height());
}

void Label::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        m_decoration.paintBackground(painter, rect());
    }
    if (!drawsItself()) {
        QLabel::paintEvent(event);
    } else {
        QPainter painter(this);
        QFont f = Font::withSize(font(), effectiveFontSize());
        painter.setFont(f);
        painter.setPen(m_textColor);
        const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString shown = QFontMetrics(f).elidedText(text(), Qt::ElideRight, r.width());
        painter.drawText(r, int(alignment()) | Qt::TextSingleLine, shown);
    }
    QPainter painter(this);
    m_decoration.paintForeground(painter, rect());
}

} // namespace tk

#include "moc_Label.cpp"
