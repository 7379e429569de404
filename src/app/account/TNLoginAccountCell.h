#pragma once
// The phone-number row of the login screen.
#include "app/account/TNLoginBaseCell.h"

class TNLoginAccountCell : public TNLoginBaseCell
{
    Q_OBJECT
public:
    explicit TNLoginAccountCell(Style style = Style::Default,
                             const QString &reuseIdentifier = QStringLiteral("TNLoginAccountCell"),
                             QWidget *parent = nullptr);
};
