#pragma once
// The password confirmation row of the registration screen.
#include "app/account/TNLoginPasswordCell.h"

class TNRegisterPasswordConfirmCell : public TNLoginPasswordCell
{
    Q_OBJECT
public:
    explicit TNRegisterPasswordConfirmCell(QWidget *parent = nullptr);
};
