/*
 * A logo-and-caption row whose caption joins "当前版本: " with the device's short version; its
 * background is made transparent. versionNumberDisplayString is static, so it can be called in the
 * base-class initialiser, before the cell exists.
 */
#include "member/TNAboutVersionCell.h"

#include "platform/foundation/DeviceInfo.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNAboutVersionCell)

TNAboutVersionCell::TNAboutVersionCell(QWidget *parent)
    : TNPictureCaptionCell(QStringLiteral("about_logo.png"),
                           QStringLiteral("当前版本: %1").arg(versionNumberDisplayString()),
                           QStringLiteral("versionLabel"), TNUIColors::titleGrey(), parent)
{
    setBackgroundColor(Qt::transparent);
}

QString TNAboutVersionCell::versionNumberDisplayString() { return fd::DeviceInfo::shortVersion(); }

#include "moc_TNAboutVersionCell.cpp"
