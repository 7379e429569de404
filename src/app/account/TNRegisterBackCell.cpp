/*
 * A TNSubmitButtonCell given its return-to-login title and button tag kTag, 2, at construction.
 */
#include "app/account/TNRegisterBackCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNRegisterBackCell)

TNRegisterBackCell::TNRegisterBackCell(QWidget *parent)
    : TNSubmitButtonCell(parent)
{
    setSubmitTitle(QStringLiteral("已有帐号登录"));
    submitButton()->setTag(kTag);
}

#include "moc_TNRegisterBackCell.cpp"
