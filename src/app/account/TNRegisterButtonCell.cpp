/*
 * A TNSubmitButtonCell given the registration title and button tag kTag, 1, at construction.
 */
#include "app/account/TNRegisterButtonCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNRegisterButtonCell)

TNRegisterButtonCell::TNRegisterButtonCell(QWidget *parent)
    : TNSubmitButtonCell(parent)
{
    setSubmitTitle(QStringLiteral("注册"));
    submitButton()->setTag(kTag);
}

#include "moc_TNRegisterButtonCell.cpp"
