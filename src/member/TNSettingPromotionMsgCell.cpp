#include "member/TNSettingPromotionMsgCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNSettingPromotionMsgCell)

TNSettingPromotionMsgCell::TNSettingPromotionMsgCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNSettingBaseCell(style, reuseIdentifier, parent)
{
    titleLabel()->setText(QStringLiteral("优惠消息提醒"));
    enableSwitch()->setObjectName(QStringLiteral("TNSettingPromotionMsgCellSwitch"));
}

#include "moc_TNSettingPromotionMsgCell.cpp"
