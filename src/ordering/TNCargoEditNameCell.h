#pragma once
// The cargo edit form's name row: "货物名称", default keyboard.
#include "ordering/TNCargoEditBaseCell.h"

class TNCargoEditNameCell : public TNCargoEditBaseCell
{
    Q_OBJECT
public:
    explicit TNCargoEditNameCell(QWidget *parent = nullptr);
};
