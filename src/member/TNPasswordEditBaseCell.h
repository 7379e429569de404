#pragma once
// A row of the password screen: a grey title and a text field from 80 points in, a bottom line.
#include "ui/TNTextFieldCell.h"

class TNPasswordEditBaseCell : public TNTextFieldCell
{
    Q_OBJECT
public:
    explicit TNPasswordEditBaseCell(QWidget *parent = nullptr);

    void setPlaceHolder(const QString &placeHolder);

protected:
    // A row with its title, placeholder and field name.
    TNPasswordEditBaseCell(const QString &title, const QString &placeHolder, const QString &fieldName, QWidget *parent);
};
