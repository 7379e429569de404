/*
 * Draws a label's text on one of three paths chosen by drawsLines and drawsItself: its own
 * line-by-line layout, QLabel's own painting, or a single line that is measured, optionally shrunk
 * and cut at the tail. One-line widths come from a small cache keyed by text and font, shared by
 * the size hint, the font shrinking and the paint. Every paint draws the decoration background
 * first, then the text, then the decoration foreground.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <unordered_map>

namespace tk {

namespace {

// Widths of one-line texts by font: shaping is the dearest part of a label, layouts ask for a size hint several
// times a pass and the paint asks again, and many rows show the same texts. Kept small; cleared when full.
int textAdvance(const QString &text, const QFont &font)
{
    // Compares text and font by value, so equal fonts on different labels share entries.
    struct Key
    {
        QString text;
        QFont font;
        bool operator==(const Key &other) const { return text == other.text && font == other.font; }
    };
    struct KeyHash
    {
        size_t operator()(const Key &key) const { return qHashMulti(0, key.text, key.font); }
    };
    // One map shared by every label in the process.
    static std::unordered_map<Key, int, KeyHash> widths;
    Key key{text, font};
    if (auto it = widths.find(key); it != widths.end())
        return it->second;
    // At 4096 entries the whole map is dropped rather than one entry, and it fills again as texts
    // come back.
    if (widths.size() >= 4096)
        widths.clear();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    widths.emplace(std::move(key), width);
    return width;
}

} // namespace

Label::Label(QWidget *parent) : Label(QString(), parent) {}

Label::Label(const QString &text, QWidget *parent) : QLabel(parent)
{
    // Starts as plain text in system size 17 with black text, left and vertically centred.
    QLabel::setTextFormat(Qt::PlainText);
    QLabel::setFont(Font::system(17));
    // A label takes no press, whatever its text: the press goes to the view beneath, which a rich text's own
    // handling would otherwise keep.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColor(Qt::black);
    setText(text);
}

void Label::setText(const QString &text)
{
    // setText always goes back to plain format, so text set after setHtml shows literally.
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
    // Rich text is parsed into a throwaway document to get its text without markup.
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
    // An alignment with no vertical part gets vertical centring: AlignRight becomes AlignRight |
    // AlignVCenter.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    setAlignment(alignment);
}

void Label::setNumberOfLines(int lines)
{
    // Negatives become 0; word wrap is off only for exactly one line, so 0 and 2 or more wrap.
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
    // Kept within 0 to 1.
    m_minimumScale = std::clamp<qreal>(scale, 0, 1);
    update();
}

qreal Label::effectiveFontSize() const
{
    const qreal declared = Font::sizeOf(font());
    if (!m_adjusts || !drawsItself())
        return declared;
    // Shrinks by available over needed width, no lower than m_minimumScale: 17 pt, 150 px
    // available, 200 needed, minimum 0.5 gives 0.75 and floor(12.75) = 12.
    const int available = contentsRect().width();
    const int needed = textAdvance(text(), font());
    // needed <= 0 returns before the division below.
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
    // The cached one-line width and one font line's height, each plus the contents margins and
    // margin() on both sides.
    return QSize(textAdvance(text(), font()) + m.left() + m.right() + 2 * margin(),
                 fm.height() + m.top() + m.bottom() + 2 * margin());
}

QSize Label::minimumSizeHint() const
{
    if (!drawsItself())
        return QLabel::minimumSizeHint();
    // A one-line label may be squeezed: it truncates or shrinks its text.
    return QSize(0, sizeHint().height());
}

QStringList Label::shownLines() const
{
    QStringList lines;
    if (!drawsLines() || text().isEmpty())
        return lines;
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QFontMetrics metrics(font());
    // Lines that fit are (height + leading) / line spacing, at least 1: height 60, leading 2,
    // spacing 20 gives 3; m_lines lowers it, and when m_lines is 0 most is 0, so the tail check
    // below never fires.
    const int fitting = std::max(1, (r.height() + metrics.leading()) / std::max(1, metrics.lineSpacing()));
    const int most = std::min(m_lines, fitting);
    const int width = std::max(1, r.width());
    const QString whole = text();
    QTextLayout layout(whole, font());
    QTextOption option;
    // Breaks at words, or anywhere inside a word wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // On the last allowed line the rest of the text, newlines made spaces, is cut at the tail
        // to one line.
        if (int(lines.size()) == most - 1) {
            // The last line holds the rest, cut at the tail when it does not fit.
            QString rest = whole.mid(line.textStart());
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << metrics.elidedText(rest.trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << whole.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void Label::paintEvent(QPaintEvent *event)
{
    {
        // Each QPainter is scoped so only one is active at a time, as QLabel::paintEvent opens its
        // own.
        QPainter painter(this);
        m_decoration.paintBackground(painter, rect());
    }
    if (drawsLines()) {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(m_textColor);
        const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QFontMetrics metrics(font());
        const QStringList lines = shownLines();
        const int height = int(lines.size()) * metrics.lineSpacing();
        int y = r.top();
        // The block of lines is centred or bottom-aligned within r, else drawn from its top.
        if (alignment() & Qt::AlignVCenter)
            y += (r.height() - height) / 2;
        else if (alignment() & Qt::AlignBottom)
            y += r.height() - height;
        const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
        for (const QString &line : lines) {
            painter.drawText(QRect(r.left(), y, r.width(), metrics.height()), horizontal | Qt::TextSingleLine, line);
            y += metrics.lineSpacing();
        }
    } else if (!drawsItself()) {
        QLabel::paintEvent(event);
    } else {
        QPainter painter(this);
        // Resized to effectiveFontSize, so a shrunk font no longer equals font() and goes to
        // eliding below.
        QFont f = Font::withSize(font(), effectiveFontSize());
        painter.setFont(f);
        painter.setPen(m_textColor);
        const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        // A text that fits is drawn as it is, without shaping it once more to cut it.
        const bool fits = f == font() && !text().contains(QChar(0x9C)) && textAdvance(text(), f) <= r.width();
        const QString shown = fits ? text() : QFontMetrics(f).elidedText(text(), Qt::ElideRight, r.width());
        painter.drawText(r, int(alignment()) | Qt::TextSingleLine, shown);
    }
    QPainter painter(this);
    // The foreground decoration goes last, over whichever text path ran.
    m_decoration.paintForeground(painter, rect());
}

} // namespace tk

#include "moc_Label.cpp"
