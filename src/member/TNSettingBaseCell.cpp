#include "member/TNSettingBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

// Registers the base switch row: a switch named "enableSwitch" placed by setUpRow with the title 8
// points from the left and the control at the right, 16 points in.
TK_REGISTER_CLASS(TNSettingBaseCell)

TNSettingBaseCell::TNSettingBaseCell(QWidget *parent)
    : TNTitleControlCell(parent)
{
    m_enableSwitch = new tk::Switch(contentView());
    m_enableSwitch->setObjectName(QStringLiteral("enableSwitch"));
    contentView()->setMinimumHeight(44);
    // kAtRight places the control from the right edge, so controlRight, not controlLeft, sets its
    // distance.
    setUpRow(m_enableSwitch, {.titleLeft = 8, .controlLeft = kAtRight, .controlRight = 16});
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
}

#include "moc_TNSettingBaseCell.cpp"
