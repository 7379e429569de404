#pragma once
// The cargo edit form's count row: "货物数量" on the number pad, with the unit "件" at the right.
#include "ordering/TNCargoEditBaseCell.h"

class TNCargoEditCountCell : public TNCargoEditBaseCell
{
    Q_OBJECT
public:
    explicit TNCargoEditCountCell(QWidget *parent = nullptr);
};
