#pragma once
// A province row of the picker (with the disclosure indicator) or a city row of the city list (a leaf: no
// accessory, a checkmark while selected).
#include <memory>

#include "model/TNAddress.h"
#include "platform/ui/TableViewCell.h"

class TNAddressCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNAddressCell(QWidget *parent = nullptr);

    std::shared_ptr<TNAddress> address() const { return m_address; }
    // Keeps the node and shows its full name.
    void setAddress(const std::shared_ptr<TNAddress> &address);
    bool leafCell() const { return m_leafCell; }
    void setLeafCell(bool leafCell);

    void setSelected(bool selected, bool animated) override;

private:
    std::shared_ptr<TNAddress> m_address;
    bool m_leafCell = false;
};
