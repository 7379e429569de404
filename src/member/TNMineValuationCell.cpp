#include "member/TNMineValuationCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNMineValuationCell)

TNMineValuationCell::TNMineValuationCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNMineBaseCell(style, reuseIdentifier, parent)
{
    iconImageView()->setImageNamed(QStringLiteral("my_feedback_icon.png"));
    titleLabel()->setText(QStringLiteral("我的评价"));
}

#include "moc_TNMineValuationCell.cpp"
