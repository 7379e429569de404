#pragma once
// The switch row "系统消息提醒" (systemMsgAlert).
#include "member/TNSettingBaseCell.h"

class TNSettingSystemMsgCell : public TNSettingBaseCell
{
    Q_OBJECT
public:
    explicit TNSettingSystemMsgCell(QWidget *parent = nullptr);
};
