/*
 * The feedback header row: the big feedback picture and its caption in a fixed colour, with the
 * value label named "descLabel", registered by class name.
 */
#include "member/TNAdviseEditHeaderCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNAdviseEditHeaderCell)

TNAdviseEditHeaderCell::TNAdviseEditHeaderCell(QWidget *parent)
    : TNPictureCaptionCell(QStringLiteral("feedback_icon_big.png"), QStringLiteral("欢迎留下宝贵的建议"),
                           QStringLiteral("descLabel"), QColor::fromRgb(0xFF9800), parent)
{
}

#include "moc_TNAdviseEditHeaderCell.cpp"
