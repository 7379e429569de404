#pragma once
// The phone-number row of the login screen.
#include "app/account/TNLoginBaseCell.h"

class TNLoginAccountCell : public TNLoginBaseCell
{
    Q_OBJECT
public:
    explicit TNLoginAccountCell(QWidget *parent = nullptr);
};
