/*
 * Registers the receiver row and gives the shared contact cell a factory that builds the
 * receiver's block inside the content widget it receives.
 */
#include "ordering/TNCargoReceiverContactInfoCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoReceiverContactInfoCell)

TNCargoReceiverContactInfoCell::TNCargoReceiverContactInfoCell(QWidget *parent)
    : TNCargoContactInfoCell([](QWidget *content) { return new TNCargoReceiverContactInfoView(content); }, parent)
{
}

#include "moc_TNCargoReceiverContactInfoCell.cpp"
