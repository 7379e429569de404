#include "member/TNSettingOrderMsgCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNSettingOrderMsgCell)

TNSettingOrderMsgCell::TNSettingOrderMsgCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNSettingBaseCell(style, reuseIdentifier, parent)
{
    titleLabel()->setText(QStringLiteral("运单消息提醒"));
    enableSwitch()->setObjectName(QStringLiteral("TNSettingOrderMsgCellSwitch"));
}

#include "moc_TNSettingOrderMsgCell.cpp"
