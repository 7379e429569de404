/*
 * Fills the shared contact block's title, captions and empty-state texts with the sender's
 * wording, and gives both its select button and its empty-state add button the sender tag kTag, 1.
 */
#include "ordering/TNCargoSenderContactInfoView.h"

TNCargoSenderContactInfoView::TNCargoSenderContactInfoView(QWidget *parent) : TNCargoContactInfoBaseView(parent)
{
    // Called from this constructor, where the virtual call reaches this class's override.
    configView();
}

void TNCargoSenderContactInfoView::configView()
{
    titleLabel()->setText(QStringLiteral("发货信息"));
    nameView()->setTitle(QStringLiteral("发货人"));
    phoneView()->setTitle(QStringLiteral("联系电话"));
    companyView()->setTitle(QStringLiteral("发货公司"));
    addressView()->setTitle(QStringLiteral("发货地址"));
    selectButton()->setTag(kTag);
    emptyView()->titleLabel()->setText(QStringLiteral("发货信息"));
    emptyView()->addLabel()->setText(QStringLiteral("请添加发货信息"));
    emptyView()->addButton()->setTag(kTag);
}

#include "moc_TNCargoSenderContactInfoView.cpp"
