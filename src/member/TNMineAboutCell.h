#pragma once
// The member-menu row "关于" (about and share), open without a login.
#include "ui/TNMineBaseCell.h"

class TNMineAboutCell : public TNMineBaseCell
{
    Q_OBJECT
public:
    explicit TNMineAboutCell(QWidget *parent = nullptr);
};
