#pragma once
// The password screen's row "验证码": the SMS code, on the phone pad.
#include "member/TNPasswordEditBaseCell.h"

class TNPasswordEditVerifyCodeCell : public TNPasswordEditBaseCell
{
    Q_OBJECT
public:
    explicit TNPasswordEditVerifyCodeCell(Style style = Style::Default, const QString &reuseIdentifier = QStringLiteral("TNPasswordEditVerifyCodeCell"),
                QWidget *parent = nullptr);
};
