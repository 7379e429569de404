/*
 * Builds the two order buttons of a home row by hand, not with a layout. The constructor makes
 * both through button() and tags them, then initView sets the row height and places them;
 * resizeEvent places them again for each new width. Every button reports to buttonTouchUp, which
 * tells them apart by tag and hands the pressed button to the weak delegate.
 */
#include "lines/TNHomeOrderCell.h"

#include <QDebug>

#include "platform/ui/ClassRegistry.h"
#include "ui/TNCornerClip.h"

TK_REGISTER_CLASS(TNHomeOrderCell)

TNHomeOrderCell::TNHomeOrderCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_queryPriceButton = button();
    m_queryPriceButton->setObjectName(QStringLiteral("queryPriceButton"));
    m_queryPriceButton->setTag(kQueryPriceTag);
    m_queryPriceButton->setTitle(QStringLiteral("查询运价"));
    m_phoneCallButton = button();
    m_phoneCallButton->setObjectName(QStringLiteral("phoneCallButton"));
    m_phoneCallButton->setTag(kPhoneCallTag);
    m_phoneCallButton->setTitle(QStringLiteral("电话下单"));
    initView();
}

void TNHomeOrderCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    // The row ends at the buttons' bottom: the price note below keeps its own 30 above its text.
    contentView()->setMinimumHeight(kTop + kButtonHeight);
    layoutButtons();
}

tk::Button *TNHomeOrderCell::button()
{
    auto *made = new tk::Button(tk::Button::Type::Custom, contentView());
    made->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
    made->setTitleColor(Qt::white);
    made->setCornerRadius(5);
    TNCornerClip::apply(made, 5);
    // The lambda captures the button, so one handler serves both buttons.
    made->addTarget(this, [this, made] { buttonTouchUp(made); });
    return made;
}

void TNHomeOrderCell::buttonTouchUp(tk::Button *button)
{
    TNHomeOrderCellDelegate *delegate = m_delegate.get();
    switch (button->tag()) {
    case kQueryPriceTag:
        qInfo().noquote() << "query price";
        if (delegate)
            delegate->didTouchUpQueryLineButton(button);
        break;
    case kPhoneCallTag:
        if (delegate)
            delegate->didTouchUpPhoneCallButton(button);
        break;
    default:
        break;
    }
}

void TNHomeOrderCell::resizeEvent(QResizeEvent *event)
{
    tk::TableViewCell::resizeEvent(event);
    // Placement depends on the content view's width, so it is redone after every resize.
    layoutButtons();
}

void TNHomeOrderCell::layoutButtons()
{
    // Each half the content view less 12 wide, 8 from its side, 16 below the top.
    const int width = contentView()->width();
    // For a width of 375: 375 / 2 - 12 = 175, so the query button sits at x 8 and the phone button
    // at 375 - 8 - 175 = 192, 9 apart. Widths under 24 clamp to 0.
    const int buttonWidth = std::max(0, width / 2 - 12);
    m_queryPriceButton->setGeometry(kSide, kTop, buttonWidth, kButtonHeight);
    m_phoneCallButton->setGeometry(width - kSide - buttonWidth, kTop, buttonWidth, kButtonHeight);
}

#include "moc_TNHomeOrderCell.cpp"
