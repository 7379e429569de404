#pragma once
// The feedback row "联系电话" (optional; sent as typed, trimmed).
#include "member/TNAdviseEditBaseCell.h"

class TNAdviseEditPhoneCell : public TNAdviseEditBaseCell
{
    Q_OBJECT
public:
    explicit TNAdviseEditPhoneCell(QWidget *parent = nullptr);
};
