#pragma once
// The name row of the registration screen.
#include "app/account/TNLoginBaseCell.h"

class TNRegisterNameCell : public TNLoginBaseCell
{
    Q_OBJECT
public:
    explicit TNRegisterNameCell(QWidget *parent = nullptr);
};
