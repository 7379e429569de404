#pragma once
// The member-menu row "个人资料" (profile).
#include "ui/TNMineBaseCell.h"

class TNMineProfileCell : public TNMineBaseCell
{
    Q_OBJECT
public:
    explicit TNMineProfileCell(QWidget *parent = nullptr);
};
