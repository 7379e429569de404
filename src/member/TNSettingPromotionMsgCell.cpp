/*
 * Registers the "优惠消息提醒" row and renames its switch so that the switch can be found by its own
 * name.
 */
#include "member/TNSettingPromotionMsgCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNSettingPromotionMsgCell)

TNSettingPromotionMsgCell::TNSettingPromotionMsgCell(QWidget *parent)
    : TNSettingBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("优惠消息提醒"));
    enableSwitch()->setObjectName(QStringLiteral("TNSettingPromotionMsgCellSwitch"));
}

#include "moc_TNSettingPromotionMsgCell.cpp"
