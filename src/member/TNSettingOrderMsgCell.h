#pragma once
// The switch row "运单消息提醒" (orderMsgAlert).
#include "member/TNSettingBaseCell.h"

class TNSettingOrderMsgCell : public TNSettingBaseCell
{
    Q_OBJECT
public:
    explicit TNSettingOrderMsgCell(QWidget *parent = nullptr);
};
