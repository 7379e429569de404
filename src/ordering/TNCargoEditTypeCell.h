#pragma once
// The cargo edit form's type row: "货物类型" with a disclosure indicator. A tap on the row outside the field opens
// the cargo-type picker; the field itself takes typed text. typeName() is the picked type's name, else the text.
#include <memory>

#include "model/TNCargoType.h"
#include "ordering/TNCargoEditBaseCell.h"

class TNCargoEditTypeCell : public TNCargoEditBaseCell
{
    Q_OBJECT
public:
    explicit TNCargoEditTypeCell(QWidget *parent = nullptr);

    std::shared_ptr<TNCargoType> cargoType() const { return m_cargoType; }
    // Keeps the type and shows its name in the field.
    void setCargoType(const std::shared_ptr<TNCargoType> &cargoType);

    // The picked type's id; a null text when none was picked on this screen.
    QString typeNo() const;
    // The picked type's name, else the field's text.
    QString typeName();

private:
    std::shared_ptr<TNCargoType> m_cargoType;
};
