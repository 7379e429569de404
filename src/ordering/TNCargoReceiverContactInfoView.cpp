/*
 * Turns the shared contact block into the receiver's block: it sets the heading and field captions
 * and adds the placeholder's text and button. Both the select button and the placeholder's add
 * button get tag 2, so taps from either identify the receiver.
 */
#include "ordering/TNCargoReceiverContactInfoView.h"

TNCargoReceiverContactInfoView::TNCargoReceiverContactInfoView(QWidget *parent)
    : TNCargoContactInfoBaseView(parent)
{
    // Called from this constructor, where the language guarantees that this class's override of
    // the virtual configView is the one that runs.
    configView();
}

void TNCargoReceiverContactInfoView::configView()
{
    titleLabel()->setText(QStringLiteral("收货信息"));
    nameView()->setTitle(QStringLiteral("收货人"));
    phoneView()->setTitle(QStringLiteral("联系电话"));
    companyView()->setTitle(QStringLiteral("收货公司"));
    addressView()->setTitle(QStringLiteral("收货地址"));
    selectButton()->setTag(kTag);
    // The receiver's placeholder has no heading of its own.
    emptyView()->addLabel()->setText(QStringLiteral("请添加收货信息"));
    emptyView()->addButton()->setTag(kTag);
}

#include "moc_TNCargoReceiverContactInfoView.cpp"
