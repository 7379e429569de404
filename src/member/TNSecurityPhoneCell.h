#pragma once
// The account-security row "已绑定手机": the member's phone, masked, read once when the row is made.
#include "member/TNSecurityBaseCell.h"

class TNSecurityPhoneCell : public TNSecurityBaseCell
{
    Q_OBJECT
public:
    explicit TNSecurityPhoneCell(QWidget *parent = nullptr);
};
