#pragma once
// The feedback screen's button "提交".
#include "ui/TNSubmitButtonCell.h"

class TNAdviseSubmitCell : public TNSubmitButtonCell
{
    Q_OBJECT
public:
    explicit TNAdviseSubmitCell(QWidget *parent = nullptr);
};
