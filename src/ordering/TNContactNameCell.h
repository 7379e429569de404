#pragma once
// The contact editor's name row.
#include "ui/TNTextFieldCell.h"

class TNContactNameCell : public TNTextFieldCell
{
    Q_OBJECT
public:
    explicit TNContactNameCell(QWidget *parent = nullptr);
};
