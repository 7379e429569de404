/*
 * Adds nothing to TNLoginPasswordCell; it is only registered by its own name.
 */
#include "app/account/TNRegisterPasswordCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNRegisterPasswordCell)

TNRegisterPasswordCell::TNRegisterPasswordCell(QWidget *parent)
    : TNLoginPasswordCell(parent)
{
}

#include "moc_TNRegisterPasswordCell.cpp"
