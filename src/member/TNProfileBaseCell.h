#pragma once
// A profile row that shows one value (system 14 pt, 0x333333): a grey title on the left, the value from 80 points
// in, a bottom line.
#include "ui/TNTitleLabelCell.h"

class TNProfileBaseCell : public TNTitleLabelCell
{
    Q_OBJECT
protected:
    // A row titled `title`.
    TNProfileBaseCell(const QString &title, QWidget *parent);
};
