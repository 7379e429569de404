/*
 * Registers the "登录密码" row, with the grey hint "修改" at the right and a disclosure indicator.
 */
#include "member/TNSecurityPasswordCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNSecurityPasswordCell)

TNSecurityPasswordCell::TNSecurityPasswordCell(QWidget *parent)
    : TNSecurityBaseCell(QStringLiteral("登录密码"), QStringLiteral("descLabel"), TNUIColors::titleGrey(),
                         ValuePlace::AtRight, parent)
{
    valueLabel()->setText(QStringLiteral("修改"));
    // The indicator only marks the row as tappable; the push happens in
    // TNSecurityViewController::didSelectRowAtIndexPath.
    setAccessoryType(AccessoryType::DisclosureIndicator);
}

#include "moc_TNSecurityPasswordCell.cpp"
