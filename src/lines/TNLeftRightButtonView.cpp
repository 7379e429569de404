/*
 * Lays two equal yellow buttons side by side on a light background and reports taps to a delegate
 * by button tag, 1 for the left and 2 for the right. Each setter keeps its title or picture in a
 * field and applies it to the button at once. The buttons are placed by hand and recomputed on
 * every resize.
 */
#include "lines/TNLeftRightButtonView.h"

#include <QPointer>

#include "ui/TNCornerClip.h"

TNLeftRightButtonView::TNLeftRightButtonView(const QRect &frame, QWidget *parent) : tk::View(parent)
{
    // An invalid rect, such as a default QRect, leaves the geometry to the parent.
    if (frame.isValid())
        setGeometry(frame);
    initView();
}

void TNLeftRightButtonView::initView()
{
    setBackgroundColor(QColor::fromRgb(0xF0F2F5));
    // The tag tells buttonTouchUp which delegate call to make; a button with any other tag reports
    // nothing.
    m_leftButton = button();
    m_leftButton->setObjectName(QStringLiteral("leftButton"));
    m_leftButton->setTag(1);
    m_leftButton->setTitle(QStringLiteral("立即发货"));
    m_rightButton = button();
    m_rightButton->setObjectName(QStringLiteral("rightButton"));
    m_rightButton->setTag(2);
    m_rightButton->setTitle(QStringLiteral("人工报价"));
    layoutButtons();
}

tk::Button *TNLeftRightButtonView::button()
{
    auto *made = new tk::Button(tk::Button::Type::Custom, this);
    made->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
    made->setTitleColor(Qt::white);
    // The phone dims a disabled custom button's picture; here the title shows that "立即发货" waits for a line.
    made->setTitleColor(QColor(255, 255, 255, 128), tk::Button::Disabled);
    made->setCornerRadius(5);
    // The background picture is square: clipped to the rounded outline, as the home's buttons are.
    TNCornerClip::apply(made, 5);
    // The closure holds a guarded pointer, not the raw button, and does nothing once the button is
    // gone.
    QPointer<tk::Button> self(made);
    made->addTarget(this, [this, self] {
        if (self)
            buttonTouchUp(self);
    });
    return made;
}

void TNLeftRightButtonView::buttonTouchUp(tk::Button *button)
{
    // Without a delegate or a button the tap is dropped.
    TNLeftRightViewDelegate *target = m_delegate.get();
    if (!target || !button)
        return;
    if (button->tag() == 1)
        target->didTouchUpLeftButton(button);
    else if (button->tag() == 2)
        target->didTouchUpRightButton(button);
}

void TNLeftRightButtonView::setLeftButtonTitle(const QString &title)
{
    // The field keeps the value for later reads; the button shows it at once, which relies on
    // initView having made the buttons in the constructor.
    m_leftButtonTitle = title;
    m_leftButton->setTitle(title);
}

void TNLeftRightButtonView::setRightButtonTitle(const QString &title)
{
    m_rightButtonTitle = title;
    m_rightButton->setTitle(title);
}

void TNLeftRightButtonView::setLeftButtonBackgroundImage(const tk::Image &image)
{
    m_leftButtonBackgroundImage = image;
    m_leftButton->setBackgroundImage(image);
}

void TNLeftRightButtonView::setRightButtonBackgroundImage(const tk::Image &image)
{
    m_rightButtonBackgroundImage = image;
    m_rightButton->setBackgroundImage(image);
}

void TNLeftRightButtonView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    // No layout manages the buttons, so every resize must recompute their frames.
    layoutButtons();
}

void TNLeftRightButtonView::layoutButtons()
{
    // 8 at each side and 8 between; both 6 short of the bottom.
    const int w = std::max(0, width() / 2 - 12);
    const int h = std::max(0, height() - 6);
    // With width 320, w is 148: the left button spans 8 to 156 and the right 164 to 312; max(0,
    // ...) keeps a very small view from getting negative sizes.
    m_leftButton->setGeometry(8, 0, w, h);
    m_rightButton->setGeometry(width() - 8 - w, 0, w, h);
}

#include "moc_TNLeftRightButtonView.cpp"
