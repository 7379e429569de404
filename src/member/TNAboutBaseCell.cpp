#include "member/TNAboutBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNAboutBaseCell)

TNAboutBaseCell::TNAboutBaseCell(QWidget *parent)
    : TNTitleLabelCell(QStringLiteral("descLabel"), TNUIColors::titleGrey(), 100, parent)
{
    titleLabel()->setTextColor(TNUIColors::textGrey());
}

#include "moc_TNAboutBaseCell.cpp"
