#pragma once
// A profile row that shows one value (system 14 pt, 0x333333): a grey title on the left and the value from 80
// points in.
#include "ui/TNTitleLabelCell.h"

class TNProfileBaseCell : public TNTitleLabelCell
{
    Q_OBJECT
public:
    explicit TNProfileBaseCell(QWidget *parent = nullptr);

protected:
    // A row titled `title`, with a bottom line.
    TNProfileBaseCell(const QString &title, QWidget *parent);
};
