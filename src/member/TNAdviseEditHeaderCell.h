#pragma once
// The feedback screen's first row: the feedback picture and "欢迎留下宝贵的建议".
#include "member/TNPictureCaptionCell.h"

class TNAdviseEditHeaderCell : public TNPictureCaptionCell
{
    Q_OBJECT
public:
    explicit TNAdviseEditHeaderCell(QWidget *parent = nullptr);
};
