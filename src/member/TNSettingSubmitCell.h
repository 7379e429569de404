#pragma once
// The message settings' button "保存".
#include "ui/TNSubmitButtonCell.h"

class TNSettingSubmitCell : public TNSubmitButtonCell
{
    Q_OBJECT
public:
    explicit TNSettingSubmitCell(QWidget *parent = nullptr);
};
