#pragma once
// The contact editor's "分组" row: "发货人" (index 0, type "0") or "收货人" (index 1, type "1").
#include "ui/TNSegmentedControlCell.h"

class TNContactTypeCell : public TNSegmentedControlCell
{
    Q_OBJECT
public:
    explicit TNContactTypeCell(QWidget *parent = nullptr);
};
