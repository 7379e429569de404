#pragma once
#include "platform/foundation/WeakTarget.h"
// What the cargo title rows tell the cargo step: a tap on the title row's select button or on the empty row's
// add button (both open the cargo list). The rows check for each operation before sending it.
namespace tk {
class Button;
class TableViewCell;
} // namespace tk

class TNCargoInfoTitleCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNCargoInfoTitleCellDelegate() = default;
    virtual void didTouchUpCargoSelectButton(tk::Button *button) = 0;
    virtual void didTouchUpCargoAddButton(tk::Button *button) = 0;
    // Sent by none of the current rows.
    virtual void didHeightChangeTableViewCell(tk::TableViewCell *cell) = 0;
};
