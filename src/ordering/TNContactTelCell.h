#pragma once
// The contact editor's company telephone row (phone pad).
#include "ui/TNTextFieldCell.h"

class TNContactTelCell : public TNTextFieldCell
{
    Q_OBJECT
public:
    explicit TNContactTelCell(QWidget *parent = nullptr);
};
