/*
 * Shows the hotline from the remote configuration as read when the row is built; the text is not
 * refreshed afterwards, so the about screen reads it again on tap.
 */
#include "member/TNAboutTelCell.h"

#include "app/TNAPIConfigGetManager.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNAboutTelCell)

TNAboutTelCell::TNAboutTelCell(QWidget *parent)
    : TNAboutBaseCell(QStringLiteral("服务热线"), parent)
{
    descLabel()->setText(TNAPIConfigGetManager::instance()->configForHotLine());
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNAboutTelCell.cpp"
