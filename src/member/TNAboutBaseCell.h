#pragma once
// An about row: a dark title 8 points from the left and a grey value from 100 points in.
#include "ui/TNTitleLabelCell.h"

class TNAboutBaseCell : public TNTitleLabelCell
{
    Q_OBJECT
public:
    tk::Label *descLabel() const { return valueLabel(); }

protected:
    // A row titled `title`.
    TNAboutBaseCell(const QString &title, QWidget *parent);
};
