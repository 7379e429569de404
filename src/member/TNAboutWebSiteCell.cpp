/*
 * Shows the address read from the TARN_WEB_SITE_URL setting when the row is built; the about
 * screen calls the same static reader on tap, which reads the setting again.
 */
#include "member/TNAboutWebSiteCell.h"

#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNAboutWebSiteCell)

TNAboutWebSiteCell::TNAboutWebSiteCell(QWidget *parent)
    : TNAboutBaseCell(QStringLiteral("官方网站"), parent)
{
    descLabel()->setText(webSiteAddress());
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

QString TNAboutWebSiteCell::webSiteAddress() { return fd::Settings::value("TARN_WEB_SITE_URL"); }

#include "moc_TNAboutWebSiteCell.cpp"
