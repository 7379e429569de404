/*
 * The "分享给朋友" row adds a disclosure arrow and a bottom line; it is registered under its class
 * name, the id the about table lists.
 */
#include "member/TNAboutShareCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNAboutShareCell)

TNAboutShareCell::TNAboutShareCell(QWidget *parent)
    : TNAboutBaseCell(QStringLiteral("分享给朋友"), parent)
{
    setAccessoryType(AccessoryType::DisclosureIndicator);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNAboutShareCell.cpp"
