#pragma once
// The about row "服务热线": the hotline known when the row is made; a tap dials the one known then.
#include "member/TNAboutBaseCell.h"

class TNAboutTelCell : public TNAboutBaseCell
{
    Q_OBJECT
public:
    explicit TNAboutTelCell(QWidget *parent = nullptr);
};
