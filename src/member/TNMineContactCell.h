#pragma once
// The member-menu row "联系地址" (the contacts book).
#include "ui/TNMineBaseCell.h"

class TNMineContactCell : public TNMineBaseCell
{
    Q_OBJECT
public:
    explicit TNMineContactCell(QWidget *parent = nullptr);
};
