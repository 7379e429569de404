#pragma once
// The member-menu row "设置" (message settings).
#include "ui/TNMineBaseCell.h"

class TNMineSettingCell : public TNMineBaseCell
{
    Q_OBJECT
public:
    explicit TNMineSettingCell(QWidget *parent = nullptr);
};
