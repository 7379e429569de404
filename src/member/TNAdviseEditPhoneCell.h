#pragma once
// The feedback row "联系电话" (optional; sent as typed, trimmed).
#include "member/TNAdviseEditBaseCell.h"

class TNAdviseEditPhoneCell : public TNAdviseEditBaseCell
{
    Q_OBJECT
public:
    explicit TNAdviseEditPhoneCell(Style style = Style::Default, const QString &reuseIdentifier = QStringLiteral("TNAdviseEditPhoneCell"),
                QWidget *parent = nullptr);
};
