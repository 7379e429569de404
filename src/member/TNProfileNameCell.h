#pragma once
// The profile row "姓名": the member's name, read once when the row is made.
#include "member/TNProfileBaseCell.h"

class TNProfileNameCell : public TNProfileBaseCell
{
    Q_OBJECT
public:
    explicit TNProfileNameCell(QWidget *parent = nullptr);
};
