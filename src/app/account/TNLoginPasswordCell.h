#pragma once
// The password row of the login screen: secure entry.
#include "app/account/TNLoginBaseCell.h"

class TNLoginPasswordCell : public TNLoginBaseCell
{
    Q_OBJECT
public:
    explicit TNLoginPasswordCell(Style style = Style::Default,
                             const QString &reuseIdentifier = QStringLiteral("TNLoginPasswordCell"),
                             QWidget *parent = nullptr);
};
