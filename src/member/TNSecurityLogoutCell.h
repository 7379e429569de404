#pragma once
// The account-security row with the red full-width button "退出登录".
#include "ui/TNSubmitButtonCell.h"

class TNSecurityLogoutCell : public TNSubmitButtonCell
{
    Q_OBJECT
public:
    explicit TNSecurityLogoutCell(QWidget *parent = nullptr);
};
