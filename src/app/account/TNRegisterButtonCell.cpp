#include "app/account/TNRegisterButtonCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNRegisterButtonCell)

TNRegisterButtonCell::TNRegisterButtonCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNSubmitButtonCell(style, reuseIdentifier, parent)
{
    setSubmitTitle(QStringLiteral("注册"));
    submitButton()->setTag(kTag);
}

#include "moc_TNRegisterButtonCell.cpp"
