#pragma once
// The about row "微信公众号": the name of the service's public account in WeChat; no bottom line (a gap row follows).
#include "member/TNAboutBaseCell.h"

class TNAboutWeixinCell : public TNAboutBaseCell
{
    Q_OBJECT
public:
    explicit TNAboutWeixinCell(QWidget *parent = nullptr);
};
