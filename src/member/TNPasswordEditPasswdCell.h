#pragma once
// The password screen's row "新密码", typed hidden.
#include "member/TNPasswordEditBaseCell.h"

class TNPasswordEditPasswdCell : public TNPasswordEditBaseCell
{
    Q_OBJECT
public:
    explicit TNPasswordEditPasswdCell(QWidget *parent = nullptr);
};
