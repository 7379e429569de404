/*
 * Builds the start and end city picker of the home order form and keeps it in step with a shared
 * TNLine. Each subview is made on the first call of its getter, inside containerView, and is
 * placed by hand in layoutContainer, which the event filter reruns whenever the container resizes.
 * The text fields only show the line's cities; taps land on invisible select buttons above them
 * and go to the weak delegate. The swap button exchanges the line's cities, refreshes both fields
 * and animates the arrow between 0 and π.
 */
#include "lines/TNHomeOrderCityCell.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNHomeOrderCityCell)

TNHomeOrderCityCell::TNHomeOrderCityCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    initView();
}

void TNHomeOrderCityCell::initView()
{
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // containerView() is created here and gets its event filter before any resize reaches it.
    layout->addWidget(containerView());
    // Added in this order; the select buttons last, so they lie over the fields.
    startImageView();
    startLabel();
    startAddressTextField();
    endImageView();
    endLabel();
    endAddressTextField();
    transformButton();
    startAddressSelectButton();
    endAddressSelectButton();
    setSelectionStyle(SelectionStyle::None);
    // Runs once with the current width; later widths arrive through eventFilter.
    layoutContainer();
}

tk::View *TNHomeOrderCityCell::containerView()
{
    if (!m_containerView) {
        m_containerView = new tk::View(contentView());
        m_containerView->setObjectName(QStringLiteral("containerView"));
        m_containerView->setFixedHeight(kContainerHeight);
        // This cell watches the container's events, so a Resize re-places the children.
        m_containerView->installEventFilter(this);
    }
    return m_containerView;
}

tk::ImageView *TNHomeOrderCityCell::startImageView()
{
    if (!m_startImageView) {
        m_startImageView = new tk::ImageView(tk::Image::named(QStringLiteral("address_start.png")), containerView());
        m_startImageView->setObjectName(QStringLiteral("startImageView"));
        m_startImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    }
    return m_startImageView;
}

tk::Label *TNHomeOrderCityCell::makeLabel(const QString &name, const QString &text)
{
    auto *label = new tk::Label(text, containerView());
    label->setObjectName(name);
    label->setFont(tk::Font::system(13));
    label->setTextColor(TNColor::colorWithRGB(0xADADAD));
    return label;
}

tk::TextField *TNHomeOrderCityCell::makeField(const QString &name, const QString &placeholder,
                                              Qt::Alignment alignment)
{
    auto *field = new tk::TextField(containerView());
    field->setObjectName(name);
    field->setPlaceholder(placeholder);
    field->setFont(tk::Font::system(14));
    field->setTextColor(TNColor::colorWithRGB(0x666666));
    field->setAlignment(alignment | Qt::AlignVCenter);
    field->setDelegate(this);
    // Display only: the select button over it takes the taps.
    field->setEnabled(false);
    return field;
}

tk::Label *TNHomeOrderCityCell::startLabel()
{
    if (!m_startLabel)
        m_startLabel = makeLabel(QStringLiteral("startLabel"), QStringLiteral("发货地"));
    return m_startLabel;
}

tk::TextField *TNHomeOrderCityCell::startAddressTextField()
{
    if (!m_startAddressTextField) {
        m_startAddressTextField =
            makeField(QStringLiteral("startAddressTextField"), QStringLiteral("请选择发货地"), Qt::AlignLeft);
        // Shows the current line's city at creation, or nothing if no line is set yet.
        m_startAddressTextField->setText(startAddress());
    }
    return m_startAddressTextField;
}

tk::TextField *TNHomeOrderCityCell::endAddressTextField()
{
    if (!m_endAddressTextField) {
        m_endAddressTextField =
            makeField(QStringLiteral("endAddressTextField"), QStringLiteral("请选择收货地"), Qt::AlignRight);
        m_endAddressTextField->setText(endAddress());
    }
    return m_endAddressTextField;
}

tk::Label *TNHomeOrderCityCell::endLabel()
{
    if (!m_endLabel) {
        m_endLabel = makeLabel(QStringLiteral("endLabel"), QStringLiteral("收货地"));
        // Right alignment mirrors the start side across the swap button.
        m_endLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return m_endLabel;
}

tk::ImageView *TNHomeOrderCityCell::endImageView()
{
    if (!m_endImageView) {
        m_endImageView = new tk::ImageView(tk::Image::named(QStringLiteral("address_dest.png")), containerView());
        m_endImageView->setObjectName(QStringLiteral("endImageView"));
        m_endImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    }
    return m_endImageView;
}

tk::Button *TNHomeOrderCityCell::transformButton()
{
    if (!m_transformButton) {
        m_transformButton = new tk::Button(tk::Button::Type::Custom, containerView());
        m_transformButton->setObjectName(QStringLiteral("transformButton"));
        // Kept unturned: every turned image is drawn from this original.
        m_arrowImage = tk::Image::named(QStringLiteral("address_switch_btn.png"));
        m_transformButton->setBackgroundImage(m_arrowImage);
        tk::Button *button = m_transformButton;
        // The captured pointer is the button itself, passed to transformAddress.
        m_transformButton->addTarget(this, [this, button] { transformAddress(button); });
    }
    return m_transformButton;
}

tk::Button *TNHomeOrderCityCell::startAddressSelectButton()
{
    if (!m_startAddressSelectButton) {
        m_startAddressSelectButton = new tk::Button(tk::Button::Type::Custom, containerView());
        m_startAddressSelectButton->setObjectName(QStringLiteral("startAddressSelectButton"));
        tk::Button *button = m_startAddressSelectButton;
        m_startAddressSelectButton->addTarget(this, [this, button] { didTouchUpSelectButton(button); });
    }
    return m_startAddressSelectButton;
}

tk::Button *TNHomeOrderCityCell::endAddressSelectButton()
{
    if (!m_endAddressSelectButton) {
        m_endAddressSelectButton = new tk::Button(tk::Button::Type::Custom, containerView());
        m_endAddressSelectButton->setObjectName(QStringLiteral("endAddressSelectButton"));
        tk::Button *button = m_endAddressSelectButton;
        m_endAddressSelectButton->addTarget(this, [this, button] { didTouchUpSelectButton(button); });
    }
    return m_endAddressSelectButton;
}

void TNHomeOrderCityCell::setLine(const std::shared_ptr<TNLine> &line)
{
    m_line = line;
    // The line is shared, not copied, so exchange() in transformAddress also changes the caller's
    // line.
    configView();
}

QString TNHomeOrderCityCell::startAddress() const { return m_line ? m_line->startCity() : QString(); }
QString TNHomeOrderCityCell::endAddress() const { return m_line ? m_line->endCity() : QString(); }

void TNHomeOrderCityCell::configView()
{
    startAddressTextField()->setText(startAddress());
    endAddressTextField()->setText(endAddress());
}

void TNHomeOrderCityCell::transformAddress(tk::Button *)
{
    // With no line the fields are still refreshed, the arrow still turns and the delegate is still
    // told.
    if (m_line)
        m_line->exchange();
    configView();
    // The flag alternates: the first tap turns the arrow to π, the second back to 0, and so on.
    if (m_transformButtonDidTouch) {
        rotateArrow(0);
        m_transformButtonDidTouch = false;
    } else {
        rotateArrow(kPi);
        m_transformButtonDidTouch = true;
    }
    // The delegate is told after the fields already show the swapped cities.
    if (TNHomeOrderCityCellDelegate *delegate = m_delegate.get())
        delegate->didAddressChanged(this);
}

void TNHomeOrderCityCell::didTouchUpSelectButton(tk::Button *sender)
{
    TNHomeOrderCityCellDelegate *delegate = m_delegate.get();
    if (!delegate)
        return;
    // Any sender other than the start button counts as the end button.
    if (sender == m_startAddressSelectButton)
        delegate->shouldSelectStartCity();
    else
        delegate->shouldSelectEndCity();
}

void TNHomeOrderCityCell::rotateArrow(float angle)
{
    // Stopping deletes the old animation, since it was started with DeleteWhenStopped. The new one
    // starts from m_arrowAngle, the angle already reached, so a quick second tap turns back from
    // wherever the arrow is.
    if (m_rotation)
        m_rotation->stop();
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(kRotationMs);
    animation->setStartValue(double(m_arrowAngle));
    animation->setEndValue(double(angle));
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyArrowAngle(float(value.toDouble())); });
    // finished is emitted only when the animation runs to its end, so a stopped animation does not
    // jump to its target.
    connect(animation, &QVariantAnimation::finished, this, [this, angle] { applyArrowAngle(angle); });
    m_rotation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TNHomeOrderCityCell::applyArrowAngle(float angle)
{
    m_arrowAngle = angle;
    // The angle is recorded even when there is no picture to turn.
    if (m_arrowImage.isNull())
        return;
    // The picture turned about its centre on a canvas of its own size, as a layer rotation draws it.
    // Turned in pixels; the picture's scale goes with it.
    QImage source = m_arrowImage.image();
    // A ratio of 1 makes the painter work in raw pixels; the scale is restored by the tk::Image
    // built with m_arrowImage.scale().
    source.setDevicePixelRatio(1);
    QImage turned(source.size(), QImage::Format_ARGB32_Premultiplied);
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(source.width() / 2.0, source.height() / 2.0);
    // π radians becomes 180 degrees, turning the arrow around.
    painter.rotate(qRadiansToDegrees(double(angle)));
    painter.drawImage(QPointF(-source.width() / 2.0, -source.height() / 2.0), source);
    painter.end();
    transformButton()->setBackgroundImage(tk::Image(turned, m_arrowImage.scale()));
}

std::optional<bool> TNHomeOrderCityCell::textFieldShouldBeginEditing(tk::TextField *) { return false; }

std::optional<bool> TNHomeOrderCityCell::textFieldShouldReturn(tk::TextField *field)
{
    return field->resignFirstResponder();
}

bool TNHomeOrderCityCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_containerView && event->type() == QEvent::Resize)
        layoutContainer();
    // Every event is passed on, so the filter only watches and never swallows.
    return tk::TableViewCell::eventFilter(watched, event);
}

void TNHomeOrderCityCell::layoutContainer()
{
    const int width = containerView()->width();
    const int height = kContainerHeight;
    // The icons and the swap button are centred vertically in the container.
    const int iconTop = (height - kIconSize) / 2;
    const QRect swap((width - kSwapSize) / 2, (height - kSwapSize) / 2, kSwapSize, kSwapSize);
    startImageView()->setGeometry(kInset, iconTop, kIconSize, kIconSize);
    endImageView()->setGeometry(width - kInset - kIconSize, iconTop, kIconSize, kIconSize);
    transformButton()->setGeometry(swap);

    const int labelHeight = startLabel()->sizeHint().height();
    const int startLeft = kInset + kIconSize + kInset;
    const int endRight = width - kInset - kIconSize - kInset;
    // swap.right() is left + width - 1, so adding 1 gives the first column after the button.
    const int endLeft = swap.right() + 1 + kInset;
    // The start text runs from after its icon up to the swap button. The clamp to 0 covers
    // containers too narrow to fit it.
    startLabel()->setGeometry(startLeft, kInset, std::max(0, swap.left() - startLeft), labelHeight);
    endLabel()->setGeometry(endLeft, kInset, std::max(0, endRight - endLeft), labelHeight);
    // Under the caption down to the bottom inset; 50 points leave no room for a second 8-point gap above a
    // 14-point text, so the field starts right under the caption.
    const int fieldTop = kInset + labelHeight;
    const int fieldHeight = std::max(0, height - kInset / 2 - fieldTop);
    const QRect startField(startLeft, fieldTop, std::max(0, swap.left() - startLeft), fieldHeight);
    const QRect endField(endLeft, fieldTop, std::max(0, endRight - endLeft), fieldHeight);
    startAddressTextField()->setGeometry(startField);
    endAddressTextField()->setGeometry(endField);
    // The select buttons take the fields' exact rectangles and were added later, so they lie on
    // top and receive any tap on a field.
    startAddressSelectButton()->setGeometry(startField);
    endAddressSelectButton()->setGeometry(endField);
}

#include "moc_TNHomeOrderCityCell.cpp"
