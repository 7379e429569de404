#pragma once
// The contact editor's province and city row: its field never takes the keyboard, a tap opens the picker.
#include "ui/TNTextFieldCell.h"

class TNContactCityCell : public TNTextFieldCell
{
    Q_OBJECT
public:
    explicit TNContactCityCell(QWidget *parent = nullptr);
};
