#pragma once
// The contact editor's street address row, the second line of "详细地址" (no title of its own).
#include "ui/TNTextFieldCell.h"

class TNContactAddressCell : public TNTextFieldCell
{
    Q_OBJECT
public:
    explicit TNContactAddressCell(QWidget *parent = nullptr);
};
