#pragma once
// A profile row that shows one value: a grey title on the left and the value from 80 points in.
#include "platform/ui/Label.h"
#include "ui/TNTitleControlCell.h"

class TNProfileBaseCell : public TNTitleControlCell
{
    Q_OBJECT
public:
    explicit TNProfileBaseCell(QWidget *parent = nullptr);

    // System 14 pt, 0x333333.
    tk::Label *valueLabel() const { return m_valueLabel; }

private:
    tk::Label *m_valueLabel = nullptr;
};
