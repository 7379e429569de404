#include "member/TNSettingBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNSettingBaseCell)

TNSettingBaseCell::TNSettingBaseCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNTitleControlCell(style, reuseIdentifier, parent)
{
    contentView()->setMinimumHeight(44);
    setUpRow(enableSwitch(), {.titleLeft = 8, .controlLeft = kAtRight, .controlRight = 16});
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
}

tk::Switch *TNSettingBaseCell::enableSwitch()
{
    if (!m_enableSwitch) {
        m_enableSwitch = new tk::Switch(contentView());
        m_enableSwitch->setObjectName(QStringLiteral("enableSwitch"));
    }
    return m_enableSwitch;
}

#include "moc_TNSettingBaseCell.cpp"
