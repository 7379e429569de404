/*
 * Gives the WeChat row a constant account name as its value; the about screen gives this row no
 * tap action.
 */
#include "member/TNAboutWeixinCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNAboutWeixinCell)

TNAboutWeixinCell::TNAboutWeixinCell(QWidget *parent)
    : TNAboutBaseCell(QStringLiteral("微信公众号"), parent)
{
    descLabel()->setText(QStringLiteral("云驼物流"));
}

#include "moc_TNAboutWeixinCell.cpp"
