#pragma once
// The member-menu row "我的评价" (valuations); no bottom line: the gap row follows.
#include "ui/TNMineBaseCell.h"

class TNMineValuationCell : public TNMineBaseCell
{
    Q_OBJECT
public:
    explicit TNMineValuationCell(QWidget *parent = nullptr);
};
