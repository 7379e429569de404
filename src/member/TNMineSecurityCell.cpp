#include "member/TNMineSecurityCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNMineSecurityCell)

TNMineSecurityCell::TNMineSecurityCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNMineBaseCell(style, reuseIdentifier, parent)
{
    iconImageView()->setImageNamed(QStringLiteral("my_security_icon.png"));
    titleLabel()->setText(QStringLiteral("帐号安全"));
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
}

#include "moc_TNMineSecurityCell.cpp"
