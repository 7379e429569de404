#pragma once
// The member-menu row "帐号安全" (password and logout).
#include "ui/TNMineBaseCell.h"

class TNMineSecurityCell : public TNMineBaseCell
{
    Q_OBJECT
public:
    explicit TNMineSecurityCell(QWidget *parent = nullptr);
};
