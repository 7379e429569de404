#pragma once
// The password row of the registration screen: the login screen's password row as it is.
#include "app/account/TNLoginPasswordCell.h"

class TNRegisterPasswordCell : public TNLoginPasswordCell
{
    Q_OBJECT
public:
    explicit TNRegisterPasswordCell(QWidget *parent = nullptr);
};
