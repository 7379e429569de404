#pragma once
// An about row: a dark title 8 points from the left and a grey value from 100 points in.
#include "ui/TNTitleLabelCell.h"

class TNAboutBaseCell : public TNTitleLabelCell
{
    Q_OBJECT
public:
    explicit TNAboutBaseCell(QWidget *parent = nullptr);

    tk::Label *descLabel() const { return valueLabel(); }
};
