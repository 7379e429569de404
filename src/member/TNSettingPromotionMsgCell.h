#pragma once
// The switch row "优惠消息提醒" (promotionMsgAlert).
#include "member/TNSettingBaseCell.h"

class TNSettingPromotionMsgCell : public TNSettingBaseCell
{
    Q_OBJECT
public:
    explicit TNSettingPromotionMsgCell(Style style = Style::Default, const QString &reuseIdentifier = QStringLiteral("TNSettingPromotionMsgCell"),
                QWidget *parent = nullptr);
};
