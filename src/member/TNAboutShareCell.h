#pragma once
// The about row "分享给朋友": opens the share screen.
#include "member/TNAboutBaseCell.h"

class TNAboutShareCell : public TNAboutBaseCell
{
    Q_OBJECT
public:
    explicit TNAboutShareCell(QWidget *parent = nullptr);
};
