#pragma once
// The contact editor's mobile number row (phone pad).
#include "ui/TNTextFieldCell.h"

class TNContactPhoneCell : public TNTextFieldCell
{
    Q_OBJECT
public:
    explicit TNContactPhoneCell(QWidget *parent = nullptr);
};
