#pragma once
// A message-settings row: a grey title and an on/off switch 16 points from the right edge, a bottom line.
#include "platform/ui/Switch.h"
#include "ui/TNTitleControlCell.h"

class TNSettingBaseCell : public TNTitleControlCell
{
    Q_OBJECT
public:
    explicit TNSettingBaseCell(QWidget *parent = nullptr);

    tk::Switch *enableSwitch() const { return m_enableSwitch; }

private:
    tk::Switch *m_enableSwitch = nullptr;
};
