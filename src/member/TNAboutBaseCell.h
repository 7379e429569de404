#pragma once
// An about row: a dark title 8 points from the left and a grey value from 100 points in.
#include "platform/ui/Label.h"
#include "ui/TNTitleControlCell.h"

class TNAboutBaseCell : public TNTitleControlCell
{
    Q_OBJECT
public:
    explicit TNAboutBaseCell(QWidget *parent = nullptr);

    tk::Label *descLabel() const { return m_descLabel; }

private:
    tk::Label *m_descLabel = nullptr;
};
