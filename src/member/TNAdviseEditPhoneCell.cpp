/*
 * The phone row: the base's optional-row constructor with the phone-pad keyboard and its own field
 * name, registered under its class name for the table.
 */
#include "member/TNAdviseEditPhoneCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNAdviseEditPhoneCell)

TNAdviseEditPhoneCell::TNAdviseEditPhoneCell(QWidget *parent)
    : TNAdviseEditBaseCell(QStringLiteral("联系电话"), QStringLiteral("请填写电话"), QStringLiteral("TNAdviseEditPhoneCellField"),
                           tk::TextField::KeyboardType::PhonePad, parent)
{
}

#include "moc_TNAdviseEditPhoneCell.cpp"
