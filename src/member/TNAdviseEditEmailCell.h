#pragma once
// The feedback row "邮箱" (optional; sent as typed, trimmed).
#include "member/TNAdviseEditBaseCell.h"

class TNAdviseEditEmailCell : public TNAdviseEditBaseCell
{
    Q_OBJECT
public:
    explicit TNAdviseEditEmailCell(QWidget *parent = nullptr);
};
