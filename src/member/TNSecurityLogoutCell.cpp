/*
 * Registers the logout row: a TNSubmitButtonCell titled "退出登录" with the red background image for
 * the button's normal state.
 */
#include "member/TNSecurityLogoutCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNSecurityLogoutCell)

TNSecurityLogoutCell::TNSecurityLogoutCell(QWidget *parent)
    : TNSubmitButtonCell(parent)
{
    setSubmitTitle(QStringLiteral("退出登录"));
    submitButton()->setBackgroundImage(tk::Image::named(QStringLiteral("btn_red.png")), tk::Button::Normal);
}

#include "moc_TNSecurityLogoutCell.cpp"
