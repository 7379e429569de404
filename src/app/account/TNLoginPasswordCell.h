#pragma once
// The password row of the login screen: secure entry.
#include "app/account/TNLoginBaseCell.h"

class TNLoginPasswordCell : public TNLoginBaseCell
{
    Q_OBJECT
public:
    TNLoginPasswordCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    explicit TNLoginPasswordCell(QWidget *parent = nullptr) : TNLoginPasswordCell(Style::Default, QString(), parent) {}
};
