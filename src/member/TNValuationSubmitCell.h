#pragma once
// The "发表评价" row of the valuation form.
#include "ui/TNSubmitButtonCell.h"

class TNValuationSubmitCell : public TNSubmitButtonCell
{
    Q_OBJECT
public:
    explicit TNValuationSubmitCell(QWidget *parent = nullptr);
};
