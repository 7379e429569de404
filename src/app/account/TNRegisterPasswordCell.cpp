#include "app/account/TNRegisterPasswordCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNRegisterPasswordCell)

TNRegisterPasswordCell::TNRegisterPasswordCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNLoginPasswordCell(style, reuseIdentifier, parent)
{
}

#include "moc_TNRegisterPasswordCell.cpp"
