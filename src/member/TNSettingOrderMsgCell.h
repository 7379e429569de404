#pragma once
// The switch row "运单消息提醒" (orderMsgAlert).
#include "member/TNSettingBaseCell.h"

class TNSettingOrderMsgCell : public TNSettingBaseCell
{
    Q_OBJECT
public:
    explicit TNSettingOrderMsgCell(Style style = Style::Default, const QString &reuseIdentifier = QStringLiteral("TNSettingOrderMsgCell"),
                QWidget *parent = nullptr);
};
