#pragma once
// The account-security row "登录密码" with the hint "修改" at the right; a tap opens the password change.
#include "member/TNSecurityBaseCell.h"

class TNSecurityPasswordCell : public TNSecurityBaseCell
{
    Q_OBJECT
public:
    explicit TNSecurityPasswordCell(QWidget *parent = nullptr);
};
