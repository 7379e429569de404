/*
 * Registers the "系统消息提醒" row and renames its switch so that the switch can be found by name.
 */
#include "member/TNSettingSystemMsgCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNSettingSystemMsgCell)

TNSettingSystemMsgCell::TNSettingSystemMsgCell(QWidget *parent)
    : TNSettingBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("系统消息提醒"));
    enableSwitch()->setObjectName(QStringLiteral("TNSettingSystemMsgCellSwitch"));
}

#include "moc_TNSettingSystemMsgCell.cpp"
