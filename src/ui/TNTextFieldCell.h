#pragma once
// A form row: a grey title on the left and a text field from 80 points in. Subclasses set the title, the
// placeholder and the keyboard.
#include "platform/ui/TextField.h"
#include "ui/TNTitleControlCell.h"

class TNTextFieldCell : public TNTitleControlCell
{
    Q_OBJECT
public:
    static constexpr int kTitleLeft = 8;
    static constexpr int kFieldLeft = 80;
    static constexpr int kFieldRight = 8;

    TNTextFieldCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    explicit TNTextFieldCell(QWidget *parent = nullptr) : TNTextFieldCell(Style::Default, QString(), parent) {}

    tk::TextField *valueTextField() const { return m_valueTextField; }

private:
    tk::TextField *m_valueTextField;
};
