#include "member/TNSettingSystemMsgCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNSettingSystemMsgCell)

TNSettingSystemMsgCell::TNSettingSystemMsgCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNSettingBaseCell(style, reuseIdentifier, parent)
{
    titleLabel()->setText(QStringLiteral("系统消息提醒"));
    enableSwitch()->setObjectName(QStringLiteral("TNSettingSystemMsgCellSwitch"));
}

#include "moc_TNSettingSystemMsgCell.cpp"
