/*
 * Draws a push button whose title, title colour, picture and background picture are kept per
 * control state, in tables keyed by state flags. currentState combines enabled, held and selected
 * into those flags. lookup answers the entry for the exact state, else for one of its parts, else
 * for Normal. paintEvent draws the decoration, then the background picture, then the picture and
 * title side by side; drawAdjusted washes a custom button's picture for held and disabled states
 * that have no picture of their own. Taps become touchUpInside, which the actions added through
 * addTarget follow.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

namespace tk {

namespace {
const QColor kSystemTint(0x007AFF);

enum class Adjust { None, Darker, Lighter };

// As the phone's custom buttons do: a picture with no version of its own for the state is drawn darker while the
// button is held and lighter while it is disabled, so a disabled button does not look as if it could be tapped.
// The wash covers the picture's own pixels only: drawn apart first, so what lies around it, and behind it where it
// is clear, stays as it is.
void drawAdjusted(QPainter &painter, const Image &image, const QRect &target, Adjust adjust)
{
    if (adjust == Adjust::None || target.isEmpty()) {
        image.draw(painter, target);
        return;
    }
    // The picture is drawn apart at the device's pixel ratio, so it is as sharp as one drawn
    // straight onto the button; a painter without a device uses 1.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage apart((QSizeF(target.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    apart.setDevicePixelRatio(ratio);
    apart.fill(Qt::transparent);
    {
        QPainter inner(&apart);
        image.draw(inner, QRect(QPoint(0, 0), target.size()));
        // SourceAtop keeps the fill only where the picture already has alpha, so clear parts stay
        // clear; 77 of 255 darkens by about 30 percent and 128 lightens by about half.
        inner.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        inner.fillRect(QRect(QPoint(0, 0), target.size()),
                       adjust == Adjust::Darker ? QColor(0, 0, 0, 77) : QColor(255, 255, 255, 128));
    }
    painter.drawImage(target.topLeft(), apart);
}
} // namespace

Button::Button(Type type, QWidget *parent) : QAbstractButton(parent), m_type(type)
{
    // Custom buttons use 17-point system text, all other types 15.
    setFont(Font::system(type == Type::Custom ? 17 : 15));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, &Button::touchUpInside);
    // Pressing and releasing change the held look, so both repaint.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

template <typename T>
T Button::lookup(const QHash<int, T> &table, int state) const
{
    auto it = table.constFind(state);
    if (it != table.constEnd())
        return *it;
    // Fall back from the combined state to its parts, then to normal.
    for (int part : {int(Selected), int(Highlighted), int(Disabled)}) {
        if ((state & part) && table.contains(part))
            return table.value(part);
    }
    return table.value(Normal);
}

void Button::setTitle(const QString &title, int state)
{
    m_titles.insert(state, title);
    // The Normal title is also the QAbstractButton text, so text() matches it; titles of other
    // states live only in the table.
    if (state == Normal)
        QAbstractButton::setText(title);
    updateGeometry();
    update();
}

QString Button::title(int state) const { return lookup(m_titles, state); }

int Button::adjustment(const QHash<int, Image> &table, int state) const
{
    // Only custom buttons adjust; a picture set for the state itself (or for its disabled or held part) is drawn as
    // it is.
    if (m_type != Type::Custom || table.contains(state))
        return int(Adjust::None);
    if (state & Disabled)
        return int(table.contains(Disabled) ? Adjust::None : Adjust::Lighter);
    if (state & Highlighted)
        return int(table.contains(Highlighted) ? Adjust::None : Adjust::Darker);
    return int(Adjust::None);
}

void Button::setTitleColor(const QColor &color, int state)
{
    m_titleColors.insert(state, color);
    update();
}

QColor Button::titleColor(int state) const
{
    // Any colour set for this state or for Normal goes through lookup; only a button with neither
    // uses the type's default colours.
    if (m_titleColors.contains(state) || m_titleColors.contains(Normal))
        return lookup(m_titleColors, state);
    if (m_type != Type::Custom) {
        if (state & Disabled)
            return QColor(0x8E8E93);
        QColor c = kSystemTint;
        // A held button of a type other than Custom draws its tint at 20 percent opacity.
        if (state & Highlighted)
            c.setAlphaF(0.2f);
        return c;
    }
    return Qt::white;
}

void Button::setImage(const Image &image, int state)
{
    m_images.insert(state, image);
    updateGeometry();
    update();
}

Image Button::image(int state) const { return lookup(m_images, state); }

void Button::setBackgroundImage(const Image &image, int state)
{
    m_backgrounds.insert(state, image);
    updateGeometry();
    update();
}

Image Button::backgroundImage(int state) const { return lookup(m_backgrounds, state); }

void Button::setTitleFont(const QFont &font)
{
    setFont(font);
    updateGeometry();
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

int Button::currentState() const
{
    // A disabled button never reports Highlighted, even while held, so it cannot look pressed.
    if (!isEnabled())
        return Disabled | (m_selected ? Selected : 0);
    int state = Normal;
    if (isDown())
        state |= Highlighted;
    if (m_selected)
        state |= Selected;
    return state;
}

int Button::tag() const { return View::tagOf(this); }
void Button::setTag(int tag) { View::setTagOf(this, tag); }

void Button::setBackgroundColor(const QColor &color)
{
    m_decoration.backgroundColor = color;
    update();
}

void Button::setCornerRadius(qreal radius)
{
    m_decoration.cornerRadius = radius;
    update();
}

void Button::setBorder(qreal width, const QColor &color)
{
    m_decoration.borderWidth = width;
    m_decoration.borderColor = color;
    update();
}

QMetaObject::Connection Button::addTarget(QObject *receiver, std::function<void()> action)
{
    QObject *context = receiver ? receiver : this;
    auto connection = connect(this, &Button::touchUpInside, context, [action = std::move(action)] { action(); });
    // Each connection is recorded with its receiver so that removeTarget can find it; the
    // connection answered can also be disconnected directly.
    m_targets.append({QPointer<QObject>(receiver), connection});
    return connection;
}

void Button::removeTarget(QObject *receiver)
{
    // Walks backwards so removeAt does not skip the entry after a removed one. A target added
    // without a receiver, or one whose receiver has been destroyed, holds a null QPointer and is
    // removed by removeTarget(nullptr).
    for (int i = m_targets.size() - 1; i >= 0; --i) {
        if (m_targets[i].first.data() == receiver) {
            disconnect(m_targets[i].second);
            m_targets.removeAt(i);
        }
    }
}

void Button::removeAllTargets()
{
    for (auto &t : m_targets)
        disconnect(t.second);
    m_targets.clear();
}

QSize Button::sizeHint() const
{
    // Measured for the Normal state only, so the hint does not change while the button is held,
    // selected or disabled.
    const int state = Normal;
    const QString t = title(state);
    const QSizeF imageSize = image(state).size();
    QFontMetrics fm(font());
    // Picture and title lie side by side: a 20x20 picture and a title 40 wide and 18 high give
    // 60x20, and a system button rises to 60x30.
    int w = int(imageSize.width()) + (t.isEmpty() ? 0 : fm.horizontalAdvance(t));
    int h = std::max<int>(int(imageSize.height()), t.isEmpty() ? 0 : fm.height());
    const QSizeF bg = backgroundImage(state).size();
    w = std::max(w, int(bg.width()));
    h = std::max(h, int(bg.height()));
    if (m_type == Type::System)
        h = std::max(h, 30);
    if (m_type == Type::ContactAdd && image(state).isNull()) {
        w = std::max(w, 22);
        h = std::max(h, 22);
    }
    // At least 1x1, so a button with nothing to show still has a size.
    return QSize(std::max(w, 1), std::max(h, 1));
}

// Zero lets layouts squeeze the button below its hint; paintEvent then shortens the title.
QSize Button::minimumSizeHint() const { return QSize(0, 0); }

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int state = currentState();
    // Painted in this order: the decoration's background, the background picture stretched over
    // the whole button, the content, then the decoration's foreground on top.
    m_decoration.paintBackground(painter, rect());
    const Image bg = backgroundImage(state);
    if (!bg.isNull())
        drawAdjusted(painter, bg, rect(), Adjust(adjustment(m_backgrounds, state)));

    const Image img = image(state);
    const QString t = title(state);
    if (m_type == Type::ContactAdd && img.isNull()) {
        // The round plus sign, 22 points across, centred.
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor tint = titleColor(state);
        const QRectF circle(QPointF((width() - 20) / 2.0, (height() - 20) / 2.0), QSizeF(20, 20));
        painter.setPen(QPen(tint, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
        const QPointF c = circle.center();
        painter.drawLine(QPointF(c.x() - 5, c.y()), QPointF(c.x() + 5, c.y()));
        painter.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 5));
        m_decoration.paintForeground(painter, rect());
        return;
    }
    QFontMetrics fm(font());
    const QSize imgSize = img.size().toSize();
    // Measured as sizeHint measures it. The advance is rounded, so the exact text can be a fraction wider; eliding
    // to the rounded width would turn a title that fits into "…". Shorten only a title wider than the room.
    const int available = std::max(0, width() - imgSize.width());
    const int natural = t.isEmpty() ? 0 : fm.horizontalAdvance(t);
    const bool fits = natural <= available;
    // Example: at width 100, a 20-wide picture and a title 90 wide leave 80, so the title is
    // middle-elided to 80; with a 70-wide title it is drawn whole.
    const int textWidth = fits ? natural : available;
    const int total = imgSize.width() + textWidth;
    // Left or right alignment pins the picture-and-title block to that edge; any other alignment
    // centres it.
    int x = m_contentAlignment & Qt::AlignLeft ? 0
            : m_contentAlignment & Qt::AlignRight ? width() - total
                                                  : (width() - total) / 2;
    if (!img.isNull()) {
        QRect r(QPoint(x, (height() - imgSize.height()) / 2), imgSize);
        drawAdjusted(painter, img, r, Adjust(adjustment(m_images, state)));
        x += imgSize.width();
    }
    if (!t.isEmpty()) {
        painter.setPen(titleColor(state));
        painter.setFont(font());
        painter.drawText(QRect(x, 0, textWidth, height()), Qt::AlignCenter | Qt::TextSingleLine,
                         fits ? t : fm.elidedText(t, Qt::ElideMiddle, textWidth));
    }
    m_decoration.paintForeground(painter, rect());
}

void Button::setContentHorizontalAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept, so a vertical flag passed in has no effect on the left,
    // right or centre choice.
    m_contentAlignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Button::changeEvent(QEvent *event)
{
    // Enabling or disabling changes currentState and so the look; the base class still gets the
    // event.
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace tk

#include "moc_Button.cpp"
