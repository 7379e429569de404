#include "member/TNOrderMessageListItemCell.h"

#include "platform/ui/ClassRegistry.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNOrderMessageListItemCell)

TNOrderMessageListItemCell::TNOrderMessageListItemCell(QWidget *parent)
    : TNOrderCardCell({.icon = QStringLiteral("wl_thumb_icon.png"),
                       .markName = QStringLiteral("statusLabel"),
                       .markColor = TNColor::colorWithRGB(0x008EFF),
                       .footName = QStringLiteral("orderNoLabel"),
                       .footSize = 13},
                      parent)
{
    orderNoLabel()->setNumberOfLines(0);
}

void TNOrderMessageListItemCell::setMessage(const std::shared_ptr<TNOrderMessage> &message)
{
    m_message = message;
    const std::shared_ptr<TNOrderInfo> order = message ? message->bizObject() : nullptr;
    showOrder(order.get());
    orderNoLabel()->setText(message ? message->content() : QString());
    statusLabel()->setText(order ? order->outer_status_name() : QString());
}

#include "moc_TNOrderMessageListItemCell.cpp"
