#pragma once
// A feedback row: a grey title, a text field from 80 points in and a grey hint 80 points wide at the right.
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

class TNAdviseEditBaseCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNAdviseEditBaseCell(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *descLabel() const { return m_descLabel; }
    tk::TextField *textField() const { return m_textField; }

protected:
    // An optional row: the title, "(选填)" at the right, the field's placeholder, name and keyboard, a bottom line.
    TNAdviseEditBaseCell(const QString &title, const QString &placeholder, const QString &fieldName,
                         tk::TextField::KeyboardType keyboard, QWidget *parent);

private:
    tk::Label *m_titleLabel = nullptr;
    tk::Label *m_descLabel = nullptr;
    tk::TextField *m_textField = nullptr;
};
