#pragma once
// The member-menu row "消息中心" (the inbox) with its unread badge: a red round label 4 points right of the title,
// hidden while the count is below 1, else the count in full (150 shows as 150).
#include "platform/ui/Label.h"
#include "ui/TNMineBaseCell.h"

class TNMineMsgCell : public TNMineBaseCell
{
    Q_OBJECT
public:
    static constexpr int kBadgeSide = 20;

    explicit TNMineMsgCell(QWidget *parent = nullptr);

    tk::Label *numberLabel() const { return m_numberLabel; }
    void setCount(qint64 count);

private:
    tk::Label *m_numberLabel = nullptr;
};
