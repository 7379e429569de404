#include "member/TNMineValuationCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineValuationCell)

TNMineValuationCell::TNMineValuationCell(QWidget *parent)
    : TNMineBaseCell(QStringLiteral("my_feedback_icon.png"), QStringLiteral("我的评价"), false, parent) {}

#include "moc_TNMineValuationCell.cpp"
