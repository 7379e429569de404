#pragma once
// The switch row "优惠消息提醒" (promotionMsgAlert).
#include "member/TNSettingBaseCell.h"

class TNSettingPromotionMsgCell : public TNSettingBaseCell
{
    Q_OBJECT
public:
    explicit TNSettingPromotionMsgCell(QWidget *parent = nullptr);
};
