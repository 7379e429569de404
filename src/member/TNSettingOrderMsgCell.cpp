/*
 * Registers the "运单消息提醒" row and renames its switch so that the switch can be found by name.
 */
#include "member/TNSettingOrderMsgCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNSettingOrderMsgCell)

TNSettingOrderMsgCell::TNSettingOrderMsgCell(QWidget *parent)
    : TNSettingBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("运单消息提醒"));
    enableSwitch()->setObjectName(QStringLiteral("TNSettingOrderMsgCellSwitch"));
}

#include "moc_TNSettingOrderMsgCell.cpp"
