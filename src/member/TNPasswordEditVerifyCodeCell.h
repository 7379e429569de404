#pragma once
// The password screen's row "验证码": the SMS code, on the phone pad.
#include "member/TNPasswordEditBaseCell.h"

class TNPasswordEditVerifyCodeCell : public TNPasswordEditBaseCell
{
    Q_OBJECT
public:
    explicit TNPasswordEditVerifyCodeCell(QWidget *parent = nullptr);
};
