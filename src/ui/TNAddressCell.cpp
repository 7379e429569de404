/*
 * Sets up the address row's look and keeps its accessory in step with the leaf flag and the
 * selection.
 */
#include "ui/TNAddressCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNAddressCell)

TNAddressCell::TNAddressCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setAccessoryType(AccessoryType::DisclosureIndicator);
    textLabel()->setFont(tk::Font::system(14));
    textLabel()->setTextColor(QColor(102, 102, 102));
    TNBottomLine::addBottomLine(contentView(), QColor(221, 221, 221));
}

void TNAddressCell::setAddress(const std::shared_ptr<TNAddress> &address)
{
    m_address = address;
    textLabel()->setText(address ? address->fullname() : QString());
}

void TNAddressCell::setLeafCell(bool leafCell)
{
    m_leafCell = leafCell;
    // A leaf shows a checkmark only while selected, so setting the flag on a selected row checks
    // it at once; other rows keep the disclosure indicator.
    setAccessoryType(leafCell ? (isSelected() ? AccessoryType::Checkmark : AccessoryType::None)
                              : AccessoryType::DisclosureIndicator);
}

void TNAddressCell::setSelected(bool selected, bool animated)
{
    tk::TableViewCell::setSelected(selected, animated);
    // Non-leaf rows keep their indicator whatever the selection.
    if (m_leafCell)
        setAccessoryType(selected ? AccessoryType::Checkmark : AccessoryType::None);
}

#include "moc_TNAddressCell.cpp"
