#pragma once
// The profile row "手机号码": the member's phone, masked, read once when the row is made.
#include "member/TNProfileBaseCell.h"

class TNProfilePhoneCell : public TNProfileBaseCell
{
    Q_OBJECT
public:
    explicit TNProfilePhoneCell(QWidget *parent = nullptr);
};
