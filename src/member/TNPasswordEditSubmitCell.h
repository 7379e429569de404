#pragma once
// The password screen's button "保存".
#include "ui/TNSubmitButtonCell.h"

class TNPasswordEditSubmitCell : public TNSubmitButtonCell
{
    Q_OBJECT
public:
    explicit TNPasswordEditSubmitCell(QWidget *parent = nullptr);
};
