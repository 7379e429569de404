/*
 * Registers the sender row and gives the shared contact cell a factory that builds the sender's
 * block in its content widget.
 */
#include "ordering/TNCargoSenderContactInfoCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoSenderContactInfoCell)

TNCargoSenderContactInfoCell::TNCargoSenderContactInfoCell(QWidget *parent)
    : TNCargoContactInfoCell([](QWidget *content) { return new TNCargoSenderContactInfoView(content); }, parent)
{
}

#include "moc_TNCargoSenderContactInfoCell.cpp"
