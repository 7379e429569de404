/*
 * Sets up the SMS code row on the shared login-row base with a placeholder, a left icon and a
 * phone-pad keyboard. It also builds, on demand, a done/cancel accessory bar; either of its
 * buttons only dismisses the keyboard.
 */
#include "app/account/TNRegisterVerifyCodeCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNRegisterVerifyCodeCell)

TNRegisterVerifyCodeCell::TNRegisterVerifyCodeCell(QWidget *parent)
    : TNLoginBaseCell(parent)
{
    setPlaceHolder(QStringLiteral("手机验证码"));
    valueTextField()->setLeftImg(tk::Image::named(QStringLiteral("icon_input_phone.png")));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::PhonePad);
}

TNInputDoneAccessoryView *TNRegisterVerifyCodeCell::doneAccessoryView()
{
    // QPointer turns null if the bar is destroyed, so a later call builds a fresh one with this
    // row as its delegate.
    if (!m_doneAccessoryView) {
        m_doneAccessoryView = new TNInputDoneAccessoryView(this);
        m_doneAccessoryView->setDelegate(this);
    }
    return m_doneAccessoryView;
}

void TNRegisterVerifyCodeCell::didTouchUpCancelButton(tk::BarButtonItem *) { valueTextField()->resignFirstResponder(); }
void TNRegisterVerifyCodeCell::didTouchUpDoneButton(tk::BarButtonItem *) { valueTextField()->resignFirstResponder(); }

#include "moc_TNRegisterVerifyCodeCell.cpp"
