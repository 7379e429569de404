#pragma once
// The member-menu row "意见反馈" (feedback), open without a login.
#include "ui/TNMineBaseCell.h"

class TNMineHelpCell : public TNMineBaseCell
{
    Q_OBJECT
public:
    explicit TNMineHelpCell(Style style = Style::Default, const QString &reuseIdentifier = QStringLiteral("TNMineHelpCell"),
                QWidget *parent = nullptr);
};
