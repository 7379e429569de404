#pragma once
// The contact editor's mobile number row (phone pad).
#include "ui/TNTextFieldCell.h"

class TNContactPhoneCell : public TNTextFieldCell
{
    Q_OBJECT
public:
    explicit TNContactPhoneCell(Style style = Style::Default, const QString &reuseIdentifier = QStringLiteral("TNContactPhoneCell"),
                QWidget *parent = nullptr);
};
